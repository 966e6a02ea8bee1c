// The conversion of the return's own data: person fields and answers, the
// inputs, the client items of a return from another database, the M-form.
#include "calc/aangiftegegevens.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/orvrekenkoppeling.h"
#include "calc/rekenstappen.h"
#include "calc/rekenstart.h"
#include "calc/rekenvariabelen.h"
#include "clients/conversie.h"
#include "returndoc/doostabel.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/orvrekendata.h"
#include "returndoc/persoonrecords.h"

#include <gtest/gtest.h>

namespace {

// Fills a complete return for persons 0 and 1 in the global stores, with values that the
// conversion should partly keep and partly clear.
class ConversieTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The level test calls SetUp again itself, so leftovers of the previous round have to go
        // first.
        Herstel();
        BouwDoostabel();
        InitRekenkern();
        RegistreerOrvRekenKoppeling();
        MaakPersoonRecords();
        MaakRekenvariabelen();
        MaakKaarten();
        InitAangifteGegevens();
        // Field 10040 holds the id of the database the return belongs to. The tests pass the same
        // or another id to the conversion, and that comparison decides whether links to clients
        // survive.
        ZetPersoonVeld(0, 10040, QStringLiteral("{deze-database}"));
        for (int p = 0; p <= 1; ++p) {
            ZetPersoonVeld(p, 10021, QStringLiteral("Jansen"));
            ZetPersoonVeld(p, 10001, QStringLiteral("123456782"));
            ZetPersoonAntwoord(p, 12007, QStringLiteral("j"));
            ZetPersoonAntwoord(p, 12029, QStringLiteral("j"));
            ZetPersoonAntwoord(p, 12053, QStringLiteral("j"));
            // The value differs per person, 77 and 78, so that a mix-up between the two would
            // show.
            Invoer(p, 6389) = 77 + p;
            Invoer(p, 6498) = 5;
            Invoer(p, 6499) = 6;
            Invoer(p, 6001) = 1000;
            Invoer(p, 6420) = 2000;
        }
        ZetAlgemeenAntwoord(11035, QStringLiteral("j"));
        ZetAlgemeenAntwoord(11036, QStringLiteral("2"));
    }
    void TearDown() override
    {
        Herstel();
        WisFiscaleParameters();
    }
    // Shared by SetUp and TearDown, and therefore run several times in a row; resetting stores
    // that are already empty must do no harm.
    static void Herstel()
    {
        ResetRekenGegevens();
        ResetRekenStappen();
        ResetPersoonGegevens();
        ResetKaartenbak();
        ResetDoostabel();
        ResetOrvRekenData();
        ResetInvesteringsregister();
    }
};

// What stays depends on the level: at 0 the database id and most answers go, at 1 the answers stay
// but the amounts go, and at 2 input 6420 stays as well. Input 6001 is cleared at all three
// levels.
TEST_F(ConversieTest, PersoonsgegevensEnInvoerPerNiveau)
{
    struct Geval {
        int niveau;
        const char* guid;  // field 10040 after
        const char* a12029;
        const char* a11035;
        int32_t i6001, i6420;
    };
    for (const Geval& g : {Geval{0, "", "", "", 0, 0}, Geval{1, "{deze-database}", "j", "j", 0, 0},
                           Geval{2, "{deze-database}", "j", "j", 0, 2000}}) {
        // The conversion changes the global data, so each level needs a freshly filled return. The
        // framework's own SetUp and TearDown simply run around these.
        SetUp();
        int32_t document = 12;
        DoOrvORVConvert(g.niveau, document, QStringLiteral("{deze-database}"));
        EXPECT_EQ(PersoonVeld(0, 10040), QString::fromLatin1(g.guid)) << g.niveau;
        EXPECT_EQ(PersoonVeld(0, 10021), QStringLiteral("Jansen")) << g.niveau;  // the name stays
        EXPECT_EQ(PersoonAntwoord(1, 12007), QStringLiteral("j")) << g.niveau;  // kept at every level
        EXPECT_EQ(PersoonAntwoord(1, 12029), QString::fromLatin1(g.a12029)) << g.niveau;
        EXPECT_EQ(PersoonAntwoord(0, 12053), QString()) << g.niveau;
        EXPECT_EQ(AlgemeenAntwoord(11035), QString::fromLatin1(g.a11035)) << g.niveau;
        EXPECT_EQ(AlgemeenAntwoord(11036), QString()) << g.niveau;  // "2" is emptied
        EXPECT_EQ(Invoer(0, 6001), g.i6001) << g.niveau;
        EXPECT_EQ(Invoer(1, 6420), g.i6420) << g.niveau;
        EXPECT_EQ(Invoer(1, 6389), 78) << g.niveau;  // same database: the client stays
        // This input is not emptied but set to -1, whatever the level.
        EXPECT_EQ(Invoer(0, 6215), -1);
        EXPECT_EQ(document, 12);
        TearDown();
    }
}

// Document number and client inputs refer to records in the database where the return was saved.
// In another database they could point to someone else's records, so they are cleared even at
// level 2, as is the database id.
TEST_F(ConversieTest, AangifteUitAndereDatabase)
{
    int32_t document = 12;
    DoOrvORVConvert(2, document, QStringLiteral("{andere-database}"));
    EXPECT_EQ(document, 0);
    EXPECT_EQ(PersoonVeld(0, 10040), QString());
    for (int p = 0; p <= 1; ++p)
        for (int n : {6389, 6498, 6499})
            EXPECT_EQ(Invoer(p, n), 0) << p << " " << n;
}

// Person 0 has "m" with "e" in 12080 and becomes "c"; the "e" is then used up and emptied. Person
// 1 loses the "m" without getting a "c", while 12014 and 12015 become "n" for both.
TEST_F(ConversieTest, MBiljetMetEWordtCBiljet)
{
    ZetPersoonAntwoord(0, 12010, QStringLiteral("m"));
    ZetPersoonAntwoord(0, 12080, QStringLiteral("e"));
    ZetPersoonAntwoord(1, 12010, QStringLiteral("m"));
    int32_t document = 0;
    DoOrvORVConvert(1, document, QStringLiteral("{deze-database}"));
    EXPECT_EQ(PersoonAntwoord(0, 12010), QStringLiteral("c"));
    EXPECT_EQ(PersoonAntwoord(1, 12010), QString());
    EXPECT_EQ(PersoonAntwoord(0, 12080), QString());
    for (int p = 0; p <= 1; ++p) {
        EXPECT_EQ(PersoonAntwoord(p, 12014), QStringLiteral("n"));
        EXPECT_EQ(PersoonAntwoord(p, 12015), QStringLiteral("n"));
    }
}

// Runs the whole conversion through Converteer, so that the investment register and the removal of
// the partner are covered together with the return's own data.
TEST_F(ConversieTest, HeleConversieZonderPartner)
{
    Investeringsregister().InitInvesteringen();
    TInvesteringsRegel& regel = Investeringsregister().Regel(0, 260);
    regel.ZetTekst(3, 21, QStringLiteral("Bestelauto"));
    regel.ZetInt32(67, 400);
    regel.ZetInt32(95, 1000);
    regel.ZetInt32(47, 100);
    regel.ZetInt32(107, 3);
    // SetUp gave person 1 a name; with this flag off the conversion must clear that person, so the
    // empty name below is a real result.
    RekenToestand().PartnerAanwezig = false;
    int32_t document = 12;
    Converteer(2, document, QStringLiteral("{deze-database}"));
    EXPECT_EQ(Investeringsregister().Regel(0, 251).Tekst(3, 21), QStringLiteral("Bestelauto"));
    // Book value 400 plus the 100 paid, which fits within the open 1000 - 400 = 600, gives 500.
    EXPECT_EQ(Investeringsregister().Regel(0, 251).Int32(67), 500);
    // The row moved from 260 to 251, the first converted row, so the old place must be empty.
    EXPECT_EQ(Investeringsregister().Regel(0, 260).Int32(107), 0);
    EXPECT_EQ(AlgemeenAntwoord(11029), QString());
    EXPECT_EQ(PersoonVeld(1, 10021), QString());  // the partner is removed
    EXPECT_EQ(ConversieStaat().volgendeRegel[0], 0);  // the conversion's state ends with it
}

}  // namespace
