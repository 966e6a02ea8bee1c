/*
 * Checks the rules for the care, childcare, rent and child allowances against fixed expected
 * amounts. Cases that share one call stand in a table; the rest are single assertions. Several
 * functions return the amount and also fill a result struct, whose interim figures can differ from
 * the amount returned. Many inputs lie on both sides of a limit, so a shifted comparison makes a
 * test fail. The child budget test is the one that loads the fiscal parameters, and it clears them
 * at its end.
 */
#include "calc/fiscal/toeslagregels.h"

#include "calc/fiscal/fiscaleparameters.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Zero months stands for the whole year: it gives the full 1287, where six months give half.
// Rounding to the nearest euro comes last: 1705 - 418.14 = 1286.86 becomes 1287.
TEST(Toeslagregels, ZorgtoeslagAlleenstaande)
{
    struct Geval {
        int32_t inkomen, maanden, vermogen;
        const char* soort;
        long double aandeel;
        int32_t toeslag;
        bool vlag;
    };
    const Geval gevallen[] = {
        {21835, 0, 0, "", 1, 1287, false},
        {30000, 0, 0, "", 1, 178, false},
        {21835, 0, 87139, "", 1, 1287, false},   // exactly at the asset limit
        {21835, 0, 87140, "", 1, 0, true},       // one euro above it
        {21835, 0, 0, "n", 1, 0, false},         // not insured
        {21835, 6, 0, "", 1, 644, false},        // 1287 x 6 / 12 = 643.5, rounded up
        {21835, 14, 0, "", 1, 0, false},         // more months than the year
        {21835, 0, 0, "v", 0.5L, 435, false},    // half a standard premium: 853 - 418.14
        {21835, 0, 0, "v", 3, 1287, false},      // share above 1 counts as 1
    };
    for (const Geval& g : gevallen) {
        // A new result for each row, so that the flag set by the row above the asset limit cannot
        // carry over into later rows.
        TZorgtoeslagUitkomst uit;
        EXPECT_EQ(ZorgtoeslagAlleenstaande(g.inkomen, g.maanden, g.vermogen, QString::fromLatin1(g.soort), g.aandeel,
                                           uit),
                  g.toeslag)
            << g.inkomen << " " << g.maanden << " " << g.vermogen << " " << g.soort;
        // The flag tells a refusal on assets from other zeros: not insured and 14 months also give
        // 0, but leave it false.
        EXPECT_EQ(uit.VermogenVlag, g.vlag) << g.vermogen;
    }
    TZorgtoeslagUitkomst uit;
    ZorgtoeslagAlleenstaande(30000, 0, 0, QString(), 1, uit);
    // Reported in whole euros, while the allowance uses the unrounded norm premium: 1705 -
    // 1526.947 = 178.05 gives the 178 in the table; 1705 - 1526 would give 179.
    EXPECT_EQ(uit.Normpremie, 1526);  // int(1526.947 + 0.05)
    EXPECT_EQ(uit.Standaardpremie1, 1705);
}

TEST(Toeslagregels, ZorgtoeslagBedragOnderMinimum)
{
    int32_t norm = 0;
    // Standard premium minus norm premium of 23.99 falls away, 24 stays.
    EXPECT_EQ(ZorgtoeslagBedrag(2400, 100, 100, 0, 2376, norm), 24);
    EXPECT_EQ(ZorgtoeslagBedrag(2400, 100, 100, 0, 2376.01L, norm), 0);
    // The norm premium is not cleared when the allowance falls away.
    EXPECT_EQ(norm, 2376);
}

TEST(Toeslagregels, ZorgtoeslagMetPartner)
{
    TZorgtoeslagUitkomst uit;
    // Both insured: 3410 - 21835 x 4.225% (922.53) = 2487.47.
    EXPECT_EQ(ZorgtoeslagMetPartner(21835, 0, 0, QString(), 1, QString(), 1, uit), 2487);
    EXPECT_EQ(uit.Deler, 1);
    // One partner not insured: the premium doubles, the allowance is halved.
    EXPECT_EQ(ZorgtoeslagMetPartner(21835, 0, 0, QStringLiteral("n"), 1, QString(), 1, uit),
              (2487 + 1) / 2);
    EXPECT_EQ(uit.Deler, 2);
    // Toeslag keeps the joint amount before the division; only the return value is halved, 1243.5
    // rounded up to 1244.
    EXPECT_EQ(uit.Toeslag, 2487);
    EXPECT_EQ(ZorgtoeslagMetPartner(21835, 0, 0, QStringLiteral("n"), 1, QStringLiteral("n"), 1, uit), 0);
    EXPECT_EQ(ZorgtoeslagMetPartner(21835, 0, 87140, QString(), 1, QString(), 1, uit), 0);
    EXPECT_TRUE(uit.VermogenVlag);
    // Toeslag is also the amount from before the asset test, so the amount payable is the return
    // value, here 0.
    EXPECT_EQ(uit.Toeslag, 2487);
}

// The function returns euros, not hours: the hours that count times the capped rate. Without a
// kind, 140% of 100 hours worked is 140, so the 120 hours of care count: 120 x 6.49 = 778.80,
// rounded to 779.
TEST(Toeslagregels, Kinderopvang)
{
    struct Geval {
        char soort;
        long double prijs, gewerkt, opvang;
        int32_t vergoed, kosten;
    };
    const Geval gevallen[] = {
        {'d', 9.00L, 100, 120, 1015, 1080},  // rate capped at 8.46, 120 hours
        {'b', 7.00L, 100, 120, 490, 840},    // 0.7 x hours worked = 70 hours
        {'g', 6.00L, 500, 300, 1380, 1800},  // at most 230 hours
        {' ', 9.00L, 100, 120, 779, 1080},   // no kind given: the childminder's 6.49 and 140%
    };
    for (const Geval& g : gevallen) {
        TKinderopvangUren uit;
        EXPECT_EQ(VergoedeUrenKinderopvang(QLatin1Char(g.soort), g.prijs, g.gewerkt, g.opvang, uit), g.vergoed) << g.soort;
        // Kosten is the full bill without either cap: 9.00 x 120 = 1080, against 1015 compensated.
        EXPECT_EQ(uit.Kosten, g.kosten) << g.soort;
    }

    // Percentages are in hundredths, so 9600 is 96.00%.
    EXPECT_EQ(PercentageKinderopvangtoeslag(KinderopvangJaar2021, 20302, true), 9600);
    EXPECT_EQ(PercentageKinderopvangtoeslag(KinderopvangJaar2021, 61618, false), 9360);
    EXPECT_EQ(PercentageKinderopvangtoeslag(KinderopvangJaar2021, 132729, true), 3330);
    // The largest income must still find a percentage, so the last step of the scale has to be
    // open-ended.
    EXPECT_EQ(PercentageKinderopvangtoeslag(KinderopvangJaar2021, std::numeric_limits<int32_t>::max(), false), 6760);
    EXPECT_EQ(PercentageKinderopvangtoeslag(KinderopvangJaar2022, 20584, true), 9600);
    EXPECT_EQ(PercentageKinderopvangtoeslag(KinderopvangJaar2022, 500000, false), 6710);
    EXPECT_THROW(PercentageKinderopvangtoeslag(2, 0, true), ERangeError);
}

TEST(Toeslagregels, Basishuur)
{
    struct Geval {
        int32_t huishouden, inkomen, leeftijd;
        long double huur;
    };
    // These are compared exactly, so the fixed amounts must come back unchanged; the computed rent
    // further down gets a tolerance.
    const Geval gevallen[] = {
        {0, 10000, 40, 237.62L}, {0, 90801, 40, 0}, {-1, 10000, 40, 0},
        {1, 10000, 70, 233.99L}, {0, 10000, 65, 235.80L},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(BerekenBasishuur(g.huishouden, g.inkomen, g.leeftijd), g.huur) << g.huishouden << " " << g.inkomen;
    // Above the income point: a x y^2 + b x y + 16.94 = 561.05 + 73.59 + 16.94.
    EXPECT_NEAR(static_cast<double>(BerekenBasishuur(0, 30000, 40)), 651.58, 0.0001);
    // Together with the 90801 row this pins the income ceiling to the euro.
    EXPECT_GT(BerekenBasishuur(0, 90800, 40), 0);
}

TEST(Toeslagregels, KindgebondenBudget)
{
    InitFiscDat();
    TKindgebondenBudgetDelen d;
    EXPECT_EQ(BerekenKindgebondenBudgetBedrag(0, 0, 4, 1, 0, 0, d), 7306);
    EXPECT_EQ(d.Basisbedrag, 4064);
    // The three counts of children add up for the basic amount, 3145 for three; 441 and 247 come
    // on top for the last two counts.
    EXPECT_EQ(BerekenKindgebondenBudgetBedrag(0, 0, 1, 0, 1, 1, d), 3145 + 441 + 247);  // three children
    EXPECT_EQ(BerekenKindgebondenBudgetBedrag(0, 0, 0, 0, 0, 0, d), 0);  // no child
    // Assets: two exemptions for a couple, one for a single parent.
    EXPECT_GT(BerekenKindgebondenBudgetBedrag(0, 31340 * 2 + 87139, 1, 0, 0, 0, d), 0);
    EXPECT_EQ(BerekenKindgebondenBudgetBedrag(0, 31340 * 2 + 87140, 1, 0, 0, 0, d), 0);
    EXPECT_EQ(BerekenKindgebondenBudgetBedrag(0, 31340 + 87140, 1, 1, 0, 0, d), 0);
    // Income reduction 6.75% above 38,853: (55,000 - 38,853) x 0.0675 = 1089.92.
    EXPECT_EQ(BerekenKindgebondenBudgetBedrag(55000, 0, 1, 0, 0, 0, d), 1204 - 1090);
    // The reduction is rounded to whole euros before it is subtracted.
    EXPECT_EQ(d.Inkomensafbouw, 1090);
    // 23 or less falls away.
    EXPECT_EQ(BerekenKindgebondenBudgetBedrag(38853 + 17481, 0, 1, 0, 0, 0, d), 24);
    // 17,496 x 6.75% = 1180.98, rounded to 1181, leaves 1204 - 1181 = 23; the case before it
    // leaves 24.
    EXPECT_EQ(BerekenKindgebondenBudgetBedrag(38853 + 17496, 0, 1, 0, 0, 0, d), 0);
    WisFiscaleParameters();
}

}  // namespace
