// Box 3 of a person who files as a non-resident or who moved during the
// year, recalculated from the cards and answers the user enters.
#include "calc/rekenvariabelen.h"
#include "calc/steps/box3.h"
#include "calc/steps/variantantwoorden.h"
#include "calc/steps/wereldinkomen.h"
#include "returndoc/persoonveldnamen.h"
#include "testsupport/testaangifte.h"

#include <gtest/gtest.h>

namespace {

using ibtest::TTestAangifte;

// A qualifying C-form declarant, married all year to a resident partner, sold
// a house in the Netherlands on 30 June: the yield on the months after the
// sale is left out of his box-3 income (284), computed on the couple's joint
// figures in the fiscal-partner section. The resident partner, who is no
// candidate for the qualifying question, keeps her whole yield.
TEST(BuitenlandBox3, NietBelastDeelAlleenVoorDeKandidaatVanHetBlok)
{
    TTestAangifte a;
    a.Aangever(QStringLiteral("01061970")).Biljet(0, QStringLiteral("c"));
    a.PersoonAntwoord(0, variantantw::kRgBinBelPlichtAaang, QStringLiteral("j"));
    a.Partner(QStringLiteral("01061972")).Biljet(1, QStringLiteral("p"));
    // The person screen is left (a recalculation) before the cards are typed:
    // the house's card corrects its value for the months after the sale only
    // for a person known to be a candidate.
    a.Herbereken();
    a.Kaart(QStringLiteral("3040.00"), 0, {{6, 400000}}, QStringLiteral("30062021"));
    a.Kaart(QStringLiteral("3010.00"), 1, {{2, 300000}, {3, 300000}});
    a.Herbereken();
    const TRekenToestand& t = RekenToestand();
    ASSERT_TRUE(t.KwalificatieKandidaat[0]);
    ASSERT_FALSE(t.KwalificatieKandidaat[1]);
    ASSERT_EQ(t.Berekeningsvariant[0], 1);
    ASSERT_GT(Item(1, 2, 228), 0);  // the couple's assets whose yield is left out

    EXPECT_GT(Item(1, 0, 284), 0);
    EXPECT_EQ(Item(1, 0, 268), Item(1, 0, 278) - Item(1, 0, 284));
    EXPECT_EQ(Item(1, 1, 284), 0);
    EXPECT_EQ(Item(1, 1, 268), Item(1, 1, 278));
}

// An emigrant with savings in the Netherlands who keeps the statutory yield
// (answer 12094 "j"): box 3 and the world-income table both take the deemed
// yield; without that answer both take the lower savings variant.
TEST(BuitenlandBox3, WettelijkRendementOokInHetWereldinkomen)
{
    for (const char* keuze : {"j", "n"}) {
        TTestAangifte a;
        a.Aangever(QStringLiteral("01061980")).Biljet(0, QStringLiteral("m"));
        a.PersoonAntwoord(0, variantantw::kRgMigratieA, QStringLiteral("e"));
        a.PersoonAntwoord(0, variantantw::kRgBinBelPlichtAaang, QStringLiteral("j"));
        a.PersoonVeld(0, pveld::p_datumEmigratieNw, QStringLiteral("30062021"));
        a.PersoonVeld(0, pveld::p_buitenlandsLandcodeN1, QStringLiteral("BEL"));
        a.PersoonAntwoord(0, kAntwoordWettelijkRendement, QString::fromLatin1(keuze));
        a.Kaart(QStringLiteral("3010.00"), 0, {{2, 400000}, {3, 400000}});
        a.Herbereken();
        ASSERT_TRUE(RekenToestand().IsMBiljet[0]) << keuze;
        const bool wettelijk = QLatin1String(keuze) == QLatin1String("j");
        const TWereldinkomenGegevens& w = WereldinkomenGegevens();
        for (int k : {wi::N, wi::B, wi::W}) {
            const int32_t forfaitair = Wereldwaarde(0, k, 167), spaar = Wereldwaarde(0, k, 166);
            if (forfaitair == 0) continue;
            ASSERT_LT(spaar, forfaitair) << keuze << k;
            EXPECT_EQ(Wereldwaarde(0, k, 159), wettelijk ? forfaitair : spaar) << keuze << k;
        }
        EXPECT_EQ(w.SpaarvariantWereld[0][0], !wettelijk) << keuze;
        EXPECT_EQ(w.SpaarvariantWereld[0][1], !wettelijk) << keuze;
    }
}

}  // namespace
