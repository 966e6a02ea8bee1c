/*
 * Checks how calculated items are turned into the form kind, the section flags and the texts of a
 * return. Most tests set items straight in the shared calculation state, run
 * BepaalAangifteRubrieken or ZetTariefTeksten and read the outcome from that same state. The last
 * test goes through HerberekenAlles instead, to show that the step also gives its results inside a
 * complete recalculation. The fixture loads the fiscal parameters first, because rates and
 * exemptions decide part of the outcome.
 */
#include "calc/steps/aangifterubrieken.h"

#include "calc/aangiftegegevens.h"
#include "calc/controlepredicaten.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/herberekening.h"
#include "calc/nextyear/biljetsoorten.h"
#include "calc/rekenstappen.h"
#include "calc/rekenstart.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/rekenvragen.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/persoonrecords.h"

#include <gtest/gtest.h>

namespace {

class AangifteRubriekenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Herstel();
        MaakRekenvariabelen();
        MaakPersoonRecords();
        InitFiscDat();
    }
    void TearDown() override
    {
        Herstel();
        WisFiscaleParameters();
    }
    // Runs before and after each test. The fiscal parameters are left out, because SetUp loads
    // them afterwards and only TearDown has to wipe them.
    static void Herstel()
    {
        ResetRekenGegevens();
        ResetPersoonGegevens();
        ResetPersoonTekstTabellen();
        ResetAangifteRubrieken();
        ResetRekenStappen();
        ResetKaartenbak();
        HerstelBiljetDiensten();
        HerstelControleBronnen();
    }
};

TEST_F(AangifteRubriekenTest, Biljetsoort)
{
    struct Geval {
        const char* naam;
        int32_t gekozen;
        int item;  // an item of the person's block set to 1 (0: none)
        bool overleden, cBiljet, mBiljet;
        int32_t soort, verhoogd;
    };
    // In these cases verhoogd is 1 exactly when the resulting kind differs from the chosen one. A
    // choice of 3 with item 40 or 12 becomes 4, so 1; a choice of 6 stays 6, so 0. No choice
    // counts as a difference as well, since 0 becomes 3.
    const Geval gevallen[] = {
        {"geen keuze", 0, 0, false, false, false, 3, 1},
        {"P met onderneming", 3, 40, false, false, false, 4, 1},
        {"P met item 12", 3, 12, false, false, false, 4, 1},
        {"W zonder onderneming", 4, 0, false, false, false, 4, 0},
        {"P overleden", 3, 0, true, false, false, 5, 1},
        {"C-biljet koos W", 4, 0, false, true, false, 6, 1},
        {"M-biljet", 3, 0, false, false, true, 7, 1},
        {"zelf C gekozen", 6, 0, false, false, false, 6, 0},
    };
    for (const Geval& g : gevallen) {
        // Numbers and texts are both cleared for each case; a date of death left from the
        // fourth-last case could otherwise still steer the cases after it.
        WisRekenvariabelen();
        ResetPersoonTekstTabellen();
        TRekenToestand& t = RekenToestand();
        t.IsCBiljet[1] = g.cBiljet;
        t.IsMBiljet[1] = g.mBiljet;
        for (int s = 0; s < 3; ++s) {
            Item(s, 1, 5) = g.gekozen;
            if (g.item) Item(s, 1, g.item) = 1;
        }
        if (g.overleden) AangifteTekst(1, at::Overlijdensdatum) = QStringLiteral("15032021");
        // One call with argument 2 has to fill sections 0, 1 and 2 alike, which is why the input
        // is set in all three.
        BepaalAangifteRubrieken(2);
        for (int s = 0; s < 3; ++s) {
            EXPECT_EQ(Item(s, 1, 674), g.soort) << g.naam << " sectie " << s;
            EXPECT_EQ(Item(s, 1, 673), g.verhoogd) << g.naam << " sectie " << s;
        }
        EXPECT_EQ(RubriekVlag(0, 1, 13), g.item ? 1 : 0) << g.naam;
        // Items 40 and 12 both switch on flag 13, but only item 40 switches on flag 9.
        EXPECT_EQ(RubriekVlag(0, 1, 9), g.item == 40 ? 1 : 0) << g.naam;  // flag 13 before the form kind
    }
}

TEST_F(AangifteRubriekenTest, Vlaggen)
{
    TRekenToestand& t = RekenToestand();
    Item(0, 0, 757) = 10;  // contribution income adjustment: W without flag 13
    Item(0, 0, 62) = 100;
    Item(0, 0, 77) = 1;
    Item(0, 0, 683) = 1;
    Item(0, 1, 683) = 1;
    Item(0, 1, 682) = 1;
    t.IsCBiljet[1] = true;
    Item(0, 0, 271) = 40000;  // above the allowance exemption, below the box-3 exemption
    // Both persons hold the same 40000, so the difference in flag 32 below comes from the C-form
    // mark of person 1 alone.
    Item(0, 1, 271) = 40000;
    BepaalAangifteRubrieken(0);
    EXPECT_EQ(Item(0, 0, 674), 4);
    EXPECT_EQ(RubriekVlag(0, 0, 13), 0);
    // Each flag is 0 or 1, so a sum of 3 means that all three are on.
    EXPECT_EQ(RubriekVlag(0, 0, 0) + RubriekVlag(0, 0, 2) + RubriekVlag(0, 0, 3), 3);
    EXPECT_EQ(RubriekVlag(0, 0, 21), 1);
    EXPECT_EQ(RubriekVlag(0, 0, 22), 1);
    EXPECT_EQ(RubriekVlag(0, 0, 61), 1);
    EXPECT_EQ(RubriekVlag(0, 1, 61), 0);  // a C-form filer without premium liability
    EXPECT_EQ(RubriekVlag(0, 0, 32), 1);
    EXPECT_EQ(RubriekVlag(0, 0, 33), 0);
    EXPECT_EQ(RubriekVlag(0, 1, 32), 0);  // the C-form filer has the higher exemption
    EXPECT_EQ(RubriekVlag(0, 0, 67), 0);

    // An M-form filer also gets the box-3 flags of his two period blocks.
    t.IsCBiljet[1] = false;
    t.IsMBiljet[1] = true;
    t.Berekeningsvariant[1] = 1;
    // Only block 5 gets assets. Block 9 stays empty, so its flag has to remain 0 although it
    // belongs to the same filer.
    Item(1, 5, 271) = 40000;
    Item(1, 5, 272) = 5;
    BepaalAangifteRubrieken(1);
    EXPECT_EQ(RubriekVlag(1, 5, 32), 1);
    EXPECT_EQ(RubriekVlag(1, 5, 33), 1);
    EXPECT_EQ(RubriekVlag(1, 9, 32), 0);
    const auto& samenvatting = AangifteRubrieken().MBiljetSamenvatting[1];
    EXPECT_EQ(samenvatting[0], 1);
    EXPECT_EQ(samenvatting[1], 1);
    EXPECT_EQ(samenvatting[2], 1);
}

TEST_F(AangifteRubriekenTest, AfwijkendeRekening)
{
    AangifteTekst(0, at::Bankrekening) = QStringLiteral("NL01BANK0123456789");
    // The old text shows that the field is really emptied when the question has no answer "j", and
    // not merely left unfilled.
    AangifteTekst(0, at::AfwijkendeRekening) = QStringLiteral("oud");
    BepaalAangifteRubrieken(2);
    EXPECT_TRUE(AangifteTekst(0, at::AfwijkendeRekening).isEmpty());
    ZetPersoonAntwoord(0, pantw::jn_wijktafRekening, QStringLiteral("j"));
    BepaalAangifteRubrieken(2);
    EXPECT_EQ(AangifteTekst(0, at::AfwijkendeRekening), QStringLiteral("NL01BANK0123456789"));
}

TEST_F(AangifteRubriekenTest, TariefteksenEnPartnermarkeringen)
{
    TRekenToestand& t = RekenToestand();
    // The item that is filled decides which rate is shown: 646 leads to 37,10% and 647 to 9,45%,
    // written with a decimal comma.
    Item(0, 0, 646) = 100;
    Item(1, 1, 647) = 100;
    ZetTariefTeksten();
    EXPECT_EQ(AangifteTekst(0, at::TariefEersteSchijven), QStringLiteral("37,10%"));
    EXPECT_EQ(AangifteTekst(1, at::TariefEersteSchijven), QStringLiteral("9,45%"));
    EXPECT_FALSE(t.PartnerAanwezigMarkering[0]);

    // With both partner statuses set, the unchanged amounts give person 1 another rate, and the
    // partner marks go on for both persons.
    t.PartnerKeuzeStatus = 3;
    t.FiscalePartnerStatus = 2;
    ZetTariefTeksten();
    EXPECT_EQ(AangifteTekst(1, at::TariefEersteSchijven), QStringLiteral("49,50%"));
    EXPECT_TRUE(t.PartnerAanwezigMarkering[1]);
    EXPECT_TRUE(t.JaarpartnerGekozenMarkering[1]);
    // Clearing works per person: the mark of person 0 has to survive.
    WisPartnerAanwezigMarkering(1);
    EXPECT_FALSE(t.PartnerAanwezigMarkering[1]);
    EXPECT_TRUE(t.PartnerAanwezigMarkering[0]);
}

TEST_F(AangifteRubriekenTest, VolledigeHerberekening)
{
    InitRekenkern();
    MaakKaarten();
    InitAangifteGegevens();
    // The answer is given after InitAangifteGegevens, because that call empties the person fields.
    ZetPersoonAntwoord(0, pantw::JaNeeDeelAwbzZvw, QStringLiteral("n"));
    HerberekenAlles();

    // No form chosen: P, raised above the choice.
    EXPECT_EQ(Item(0, 0, 674), 3);
    EXPECT_EQ(Item(0, 0, 673), 1);
    EXPECT_EQ(BiljetsoortVanPersoon(0), 3);
    EXPECT_FALSE(HeeftWinstgegevens(0));
    EXPECT_EQ(PersoonVeld(0, pveld::p_PeriodeAowAnwplicht), QStringLiteral("0101-3112"));
    EXPECT_EQ(Item(0, 0, 684), 1);
    EXPECT_EQ(RubriekVlag(0, 0, 61), 1);
    // The control predicates get their flags through this source, which other tests replace by a
    // lambda. After a full recalculation it has to report the same as RubriekVlag.
    EXPECT_TRUE(ControleBronnen().sectieVlag(0, 0, 61));
    EXPECT_EQ(AangifteTekst(0, at::TariefEersteSchijven), QStringLiteral("9,45%"));
    EXPECT_EQ(FigurenSectie(0), 0);
}

}  // namespace
