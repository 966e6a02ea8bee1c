// Each tax credit has a tax part and premium parts: the tax part is used
// against the tax only, the premium parts against the national-insurance
// premiums only, and a part that finds no levy of its own is lost. Shown
// from what the user enters: a return's cards, and the figures typed on the
// next-year indication.
#include "calc/fiscal/volgjaarregels.h"
#include "calc/nextyear/indicatieberekening.h"
#include "calc/nextyear/indicatiegegevens.h"
#include "calc/rekenvariabelen.h"
#include "testsupport/testaangifte.h"

#include <gtest/gtest.h>

namespace {

// A director born in 1970 whose only income is a dividend of 40,000 from his
// own company, with dividend tax of 6,000 withheld:
//   box-2 tax 26.9% x 40,000 = 10,760; no box-1 income, so no premiums;
//   general credit 2,837 (no income to phase it out), of which the tax part
//     9.45 / 37.10 x 2,837 = 722.63, used as 723; the premium part 2,114
//     finds no premium and is lost;
//   10,760 - 723 - 6,000 withheld = 4,037 to pay.
TEST(KortingenGebruik, DirecteurMetAlleenDividend)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061970")).Kaart(QStringLiteral("2020.00"), 0, {{1, 6000}, {3, 40000}}).Herbereken();
    EXPECT_EQ(Item(0, 0, 613), 10760);
    EXPECT_EQ(Item(0, 0, 603), 0);
    EXPECT_EQ(Item(0, 0, 500), 2837);
    EXPECT_EQ(Item(0, 0, 503), 723);
    EXPECT_EQ(Item(0, 0, 502), 2837 - 723);
    EXPECT_EQ(Item(0, 0, 505), 10760 - 723);
    EXPECT_EQ(Item(0, 0, 655), 5);  // assessed
    EXPECT_EQ(Item(0, 0, 659), 4037);
}

// The same dividend typed on the 2022 indication, for a single person born
// in 1980: only the tax part of the 2022 credits is used against the box-2
// tax of 10,760; the premium parts stay unused.
TEST(KortingenGebruik, IndicatieVolgendJaar)
{
    InitIndicatieParameters();
    InitIndicatie();
    TIndicatieGegevens& g = IndicatieGegevens();
    g.Teksten[ind::TekstGeboorteAangever] = QStringLiteral("15061980");
    g.Teksten[ind::TekstPartners] = QStringLiteral("n");
    g.Gemeen(509 - 468) = 40000;
    BerekenIndicatie();
    const TIndicatieKortingen& k = g.Kortingen[0];
    EXPECT_EQ(g.Waarde(0, 101), 10760);
    EXPECT_EQ(g.Waarde(0, 132), 0);
    ASSERT_GT(k.Belasting, 0);
    ASSERT_LT(k.Belasting, k.Totaal);
    EXPECT_EQ(g.Waarde(0, 121), k.Belasting);
    EXPECT_EQ(g.Waarde(0, 113), k.Totaal - k.Belasting);
    EXPECT_EQ(g.Waarde(0, 122), 10760 - k.Belasting);
    InitIndicatie();
    ResetIndicatieParameters();
}

}  // namespace
