/*
 * Tests the small questions and helpers that other calculation steps build on: who is calculated
 * with whom, in which section, how a period text is split, how an amount is divided between
 * partners, and whether a related person's data is complete. Most answers come from flags in the
 * global calculation state, so the tests change one flag at a time and ask again. The
 * related-person check writes its verdict into the record it examines.
 */
#include "calc/steps/rekenvragen.h"

#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "foundation/tavfout.h"

#include <gtest/gtest.h>

namespace {

class RekenvragenTest : public ::testing::Test {
protected:
    // The person text tables are reset separately from the calculation data, and the store is
    // allocated last because the tests write items directly.
    void SetUp() override
    {
        ResetRekenGegevens();
        ResetPersoonTekstTabellen();
        MaakRekenvariabelen();
    }
    void TearDown() override
    {
        ResetRekenGegevens();
        ResetPersoonTekstTabellen();
    }
};

TEST_F(RekenvragenTest, GezamenlijkeKeuzeEnSecties)
{
    TRekenToestand& t = RekenToestand();
    // The result is 1 for alone, 2 for jointly and 0 where the section doesn't apply to the
    // person. Section 0 becomes joint only through the combined-figures flag, which is switched
    // off again before section 2 is tried.
    EXPECT_EQ(GezamenlijkeKeuze(0, 1), 1);  // alone in section 0, no combined figures
    EXPECT_EQ(GezamenlijkeKeuze(1, 0), 2);
    t.GecombineerdeCijfers = true;
    EXPECT_EQ(GezamenlijkeKeuze(0, 0), 2);
    t.GecombineerdeCijfers = false;
    t.IsMBiljet[0] = t.IsMBiljet[1] = true;
    t.Berekeningsvariant[0] = t.Berekeningsvariant[1] = 2;
    EXPECT_EQ(GezamenlijkeKeuze(2, 0), 0);  // both M-forms in section 2, but no partner present
    t.PartnerAanwezig = true;
    EXPECT_EQ(GezamenlijkeKeuze(2, 0), 2);
    t.Berekeningsvariant[1] = 0;
    EXPECT_EQ(GezamenlijkeKeuze(2, 0), 0);  // the partner is not in section 2
    t.Berekeningsvariant[1] = 2;

    for (uint32_t status : {0u, 1u, 2u, 3u, 4u}) {
        t.PartnerKeuzeStatus = status;
        const bool partners = status == 2 || status == 3;
        EXPECT_EQ(ZijnFiscalePartners(), partners) << status;
        EXPECT_EQ(GetoondeSectie(), partners ? 1 : 0) << status;
    }
    // This question looks at the calculation variant and not at the partner status, which is still
    // 4 from the loop. Variant 1 gives true for person 0, variant 2 gives false for person 1.
    t.Berekeningsvariant[0] = 1;
    EXPECT_TRUE(BerekendAlsFiscalePartners(0));
    EXPECT_FALSE(BerekendAlsFiscalePartners(1));
    // An empty country code counts as the Netherlands, so a missing entry never makes an address
    // foreign.
    EXPECT_FALSE(IsBuitenland(QString()));
    EXPECT_FALSE(IsBuitenland(QStringLiteral("NLD")));
    EXPECT_TRUE(IsBuitenland(QStringLiteral("BEL")));
    EXPECT_EQ(TekstGezamenlijkeMethode(1), QStringLiteral("Gez.meth."));
    EXPECT_TRUE(TekstGezamenlijkeMethode(2).isEmpty());
}

TEST_F(RekenvragenTest, KanBinnBuit)
{
    TRekenToestand& t = RekenToestand();
    // The flags are set on different persons to tell the kinds apart. Kind 2 follows the candidate
    // flag and kind 4 the M-form flag of the person asked, while kind 0 is true for person 0, who
    // is no candidate.
    t.KwalificatieKandidaat[1] = true;
    t.IsMBiljet[0] = true;
    EXPECT_TRUE(KanBinnBuit(0, 0));
    EXPECT_FALSE(KanBinnBuit(0, 2));
    EXPECT_TRUE(KanBinnBuit(1, 2));
    EXPECT_TRUE(KanBinnBuit(0, 4));
    EXPECT_FALSE(KanBinnBuit(1, 4));
    for (int soort : {1, 3, 5, -1}) {
        try {
            KanBinnBuit(0, soort);
            // ADD_FAILURE lets the loop go on to the remaining kinds, where FAIL would leave the
            // test at once.
            ADD_FAILURE() << soort;
        } catch (const ETavFout& e) {
            EXPECT_EQ(e.Melding(), QStringLiteral("Foute waarde nweBob in KanBinnBuit"));
        }
    }
}

TEST_F(RekenvragenTest, Periodeteksten)
{
    struct Geval {
        const char* tekst;
        const char* begin;
        const char* eind;
    };
    // Only a text of exactly nine characters is split. One character fewer or more gives two empty
    // parts.
    const Geval gevallen[] = {
        {"0101-3112", "0101", "3112"}, {"0101-311", "", ""}, {"0101-31122", "", ""}, {"", "", ""},
    };
    for (const Geval& g : gevallen) {
        // Both outputs start with a dummy text, so the test sees whether a rejected period really
        // clears them.
        QString begin = QStringLiteral("x"), eind = QStringLiteral("x");
        SplitsPeriode(QString::fromLatin1(g.tekst), begin, eind);
        EXPECT_EQ(begin, QString::fromLatin1(g.begin)) << g.tekst;
        EXPECT_EQ(eind, QString::fromLatin1(g.eind)) << g.tekst;
    }
    EXPECT_EQ(KoppelPeriodeTekst(QStringLiteral("0101"), QStringLiteral("3006")), QStringLiteral("0101-3006"));
    // A missing begin leaves the dash in place. The result has five characters, so SplitsPeriode
    // can't turn it back into its parts.
    EXPECT_EQ(KoppelPeriodeTekst(QString(), QStringLiteral("3006")), QStringLiteral("-3006"));
    EXPECT_TRUE(KoppelPeriodeTekst(QString(), QString()).isEmpty());
}

TEST_F(RekenvragenTest, KortingBeperktEnWaardeVoorPersoon)
{
    // The credit of 10 is fully used by 5 + 5, so it is not limited. With 5 + 4 one unit is left
    // unused and it is. A credit of 0 is never limited here, although the used amounts are then
    // higher.
    Item(1, 0, 450) = 10;
    Item(1, 0, 502) = 5;
    Item(1, 0, 507) = 5;
    EXPECT_FALSE(IsKortingBeperkt(1, 0));
    Item(1, 0, 507) = 4;
    EXPECT_TRUE(IsKortingBeperkt(1, 0));
    Item(1, 0, 450) = 0;
    EXPECT_FALSE(IsKortingBeperkt(1, 0));

    // The person's variant selects the section, so the item is read from section 2 for person 1.
    RekenToestand().Berekeningsvariant[1] = 2;
    Item(2, 1, 417) = 1234;
    EXPECT_EQ(WaardeVoorPersoon(true, 417, 0, 1), 1234);
    // The saved results hold columns of 70 rows, counted from 1, with row 101 first. Column 2, row
    // 105 is therefore element 2 * 70 + 4 + 1 = 145.
    RekenGegevens().Bewaard.PersoonResultaat(1, 2 * 70 + (105 - 101) + 1) = 77;  // world column, row 105
    EXPECT_EQ(WaardeVoorPersoon(false, 0, 105, 1), 77);
    // There is no person 2; the answer is 0 and not a range error.
    EXPECT_EQ(WaardeVoorPersoon(true, 417, 0, 2), 0);
}

TEST_F(RekenvragenTest, VerdeelOverPartners)
{
    // Equal incomes: c in two equal halves (rounded down), d's difference part to person 0.
    TPartnerDelen d = VerdeelOverPartnersDelen(1000, 1000, 101, 51);
    // Halving 101 gives 50 and 50, so the two shares together can be one less than the amount.
    EXPECT_EQ(d.C0, 50);
    EXPECT_EQ(d.C1, 50);
    EXPECT_EQ(d.D0, 25);
    EXPECT_EQ(d.D1, 25);
    // Person 1 earns more: c first fills the gap of person 0, d first lowers person 1.
    d = VerdeelOverPartnersDelen(1000, 1300, 500, 0);
    // The first 300 of the 500 closes the gap for person 0, and the remaining 200 is halved, 100
    // each.
    EXPECT_EQ(d.C0, 300 + 100);
    EXPECT_EQ(d.C1, 100);
    d = VerdeelOverPartnersDelen(1000, 1300, 0, 400);
    // Here the order is reversed: 300 goes to person 1 to bring the incomes level, and the
    // remaining 100 is halved.
    EXPECT_EQ(d.D1, 300 + 50);
    EXPECT_EQ(d.D0, 50);
    // This form returns the shares of person 1 as percentages instead of amounts. The amount for d
    // comes last in the call, after the two outputs.
    int32_t uit2 = 0, uit1 = 0;
    VerdeelOverPartners(1000, 1300, 500, uit2, uit1, 400);
    EXPECT_EQ(uit2, 20);  // person 1 got 100 of 500
    EXPECT_EQ(uit1, 50);  // after c the incomes are 1400 / 1400: 200 of 400
}

TEST_F(RekenvragenTest, ControleerGerelateerdePersoon)
{
    // Builds a record that passes every test, so that each case below can spoil one field and the
    // error code can only come from that field.
    auto Goed = [] {
        TGerelateerdePersoon r;
        r.F[gp::Voorletters] = QStringLiteral("J.");
        r.F[gp::Achternaam] = QStringLiteral("Jansen");
        r.F[gp::Adres] = QStringLiteral("Dorpsstraat");
        r.F[gp::Huisnummer] = QStringLiteral("1");
        r.F[gp::Postcode] = QStringLiteral("1234 AB");
        r.F[gp::Plaats] = QStringLiteral("Ergens");
        r.F[gp::Geboortedatum] = QStringLiteral("01011980");
        r.F[gp::Land] = QStringLiteral("NLD");
        return r;
    };
    struct Geval {
        const char* naam;
        int veld;
        const char* waarde;
        bool geldig;
        int32_t fout;
    };
    // A field of -1 leaves the record whole. The number 111222333 passes the eleven test because
    // its weighted sum is 66, while 123456789 gives 147, which 11 does not divide.
    const Geval gevallen[] = {
        {"compleet", -1, "", true, 0},
        {"land ongeldig", gp::Land, "XXQ", false, 1},
        {"bsn ongeldig", gp::BSN, "123456789", false, 2},
        {"bsn geldig", gp::BSN, "111222333", true, 0},
        {"adres leeg", gp::Adres, "", false, 3},
        {"huisnummer leeg", gp::Huisnummer, "", false, 4},
        {"postcode leeg", gp::Postcode, "", false, 5},
        {"postcode ongeldig", gp::Postcode, "0123 AB", false, 6},
        {"plaats leeg", gp::Plaats, "", false, 7},
        {"achternaam leeg", gp::Achternaam, "", false, 13},
        {"voorletters leeg", gp::Voorletters, "", false, 14},
        {"geboortedatum leeg", gp::Geboortedatum, "", false, 15},
        {"te jong", gp::Geboortedatum, "01012015", false, 15},
        {"te oud", gp::Geboortedatum, "01011890", false, 15},
    };
    for (const Geval& g : gevallen) {
        TGerelateerdePersoon& r = GerelateerdePersoon(1, 0);
        // The whole record is replaced, which also removes the verdict and error code of the
        // previous case. The reference r points into the global table, so it shows what the check
        // writes there.
        r = Goed();
        if (g.veld >= 0) r.F[static_cast<std::size_t>(g.veld)] = QString::fromLatin1(g.waarde);
        ControleerGerelateerdePersoon(1, 0);
        EXPECT_TRUE(r.Gevuld) << g.naam;
        EXPECT_EQ(r.Geldig, g.geldig) << g.naam;
        EXPECT_EQ(r.Fout, g.fout) << g.naam;
    }

    // The last failing test sets the code: with a personal number the address is not checked.
    TGerelateerdePersoon r = Goed();
    r.F[gp::Adres].clear();
    r.F[gp::Plaats].clear();
    ControleerGerelateerdeRecord(r);
    // Both address (3) and town (7) are empty, and the later test overwrites the earlier code.
    EXPECT_EQ(r.Fout, 7);
    r.F[gp::BSN] = QStringLiteral("111222333");
    ControleerGerelateerdeRecord(r);
    EXPECT_EQ(r.Fout, 0);
    EXPECT_TRUE(r.Geldig);

    // Only a country: not filled, no error.
    TGerelateerdePersoon alleenLand;
    alleenLand.F[gp::Land] = QStringLiteral("XXQ");
    // An old error code is planted to show that the check resets it even when the record counts as
    // not filled.
    alleenLand.Fout = 9;
    ControleerGerelateerdeRecord(alleenLand);
    EXPECT_FALSE(alleenLand.Gevuld);
    EXPECT_FALSE(alleenLand.Geldig);
    EXPECT_EQ(alleenLand.Fout, 0);
}

TEST_F(RekenvragenTest, WisZijtabellenMetDeStore)
{
    GerelateerdePersoon(0, 1).F[0] = QStringLiteral("A");
    AangifteTekst(1, at::Naam) = QStringLiteral("B");
    PersoonTekstTabellen().NaamAdresAfdruk[0][0].Fout = 3;
    // Registration has to come before the clearing: these tables lie outside the item store, and
    // WisRekenvariabelen reaches such tables through the routines registered with it.
    RegistreerRekenvragen(RekenStappen());
    WisRekenvariabelen();
    EXPECT_TRUE(GerelateerdePersoon(0, 1).F[0].isEmpty());
    EXPECT_TRUE(AangifteTekst(1, at::Naam).isEmpty());
    EXPECT_EQ(PersoonTekstTabellen().NaamAdresAfdruk[0][0].Fout, 0);
    // The number of texts is itself not a valid index; the last text is one below it.
    EXPECT_THROW(AangifteTekst(0, at::Aantal), ERangeError);
}

}  // namespace
