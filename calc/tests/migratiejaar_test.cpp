// A migration year (M-form): the amounts typed on the person's and the box
// screens' "NLD periode" tab (cards with letter "C", "G" for the partner)
// belong to the Dutch period, those of the foreign-period tab (the own
// letter "A"/"E") to the foreign period and those of the tab for qualifying
// ("B"/"F") to the foreign period only when the person qualifies. Figures
// worked out from the 2021 rates (see heleaangiftetabel_test.cpp).
#include "calc/rekenvariabelen.h"
#include "calc/steps/variantantwoorden.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "foundation/checkedint.h"
#include "testsupport/testaangifte.h"

#include <gtest/gtest.h>

namespace {

using ib::ChkAdd;
using ibtest::TTestAangifte;

constexpr int kLoon = 41;
constexpr int kNederland = rv::OffsetNederland;     // block 4: the Dutch period
constexpr int kBuitenland = rv::OffsetBuitenland;  // block 8: the foreign period

// The letter of the card just added, as the tab it was typed on gives it.
void OpTab(const char* letter)
{
    TKaartenbak& bak = Kaartenbak();
    bak.Kaart(bak.VolgendeVrij() - 1).ZetLetter(QString::fromLatin1(letter));
}

// A declarant born in 1980 who files an M-form: emigrated after 30 June
// ("e", Dutch period 1 January - 30 June) or immigrated on 1 July ("i",
// Dutch period 1 July - 31 December), insured for the national insurances
// during the Dutch period only, living in `land` during the foreign period.
void Migrant(TTestAangifte& a, const char* richting, bool kwalificerend, const char* land)
{
    const bool emigratie = QLatin1String(richting) == QLatin1String("e");
    const QString nederlands = emigratie ? QStringLiteral("0101-3006") : QStringLiteral("0107-3112");
    a.Aangever("01061980").Biljet(0, "m");
    a.PersoonAntwoord(0, variantantw::kRgMigratieA, QString::fromLatin1(richting));
    a.PersoonAntwoord(0, variantantw::kRgBinBelPlichtAaang, kwalificerend ? "j" : "n");
    a.PersoonVeld(0, pveld::p_datumEmigratieNw, emigratie ? "30062021" : "01072021");
    a.PersoonVeld(0, pveld::p_buitenlandsLandcodeN1, QString::fromLatin1(land));
    a.PersoonAntwoord(0, pantw::JaNeeDeelAOWAnw, "d").PersoonVeld(0, pveld::p_PeriodeAowAnwplicht, nederlands);
    a.PersoonAntwoord(0, pantw::JaNeeDeelAwbzZvw, "d").PersoonVeld(0, pveld::p_PeriodeAWBZzvwplicht, nederlands);
}

// The card of each tab reaches its own period, in every section (section 2
// is the calculation of a person who does not qualify).
TEST(Migratiejaar, ElkeTabInZijnPeriode)
{
    for (const char* richting : {"e", "i"}) {
        TTestAangifte a;
        Migrant(a, richting, false, "USA");
        a.Kaart("0110.00", 0, {{3, 36000}});
        OpTab("C");
        a.Kaart("0110.00", 0, {{3, 4000}});
        a.Herbereken();
        ASSERT_TRUE(RekenToestand().IsMBiljet[0]) << richting;
        for (int s = 0; s < rv::AantalSecties; ++s) {
            EXPECT_EQ(Item(s, kNederland, kLoon), 36000) << richting << s;
            EXPECT_EQ(Item(s, kBuitenland, kLoon), 4000) << richting << s;
            EXPECT_EQ(Item(s, 0, kLoon), 40000) << richting << s;
        }
    }
}

// An emigrant and an immigrant with a wage of 36,000 typed on the Dutch-
// period tab, once qualifying (section 0) and once not (section 2, living in
// the United States or in Belgium). The wage is the whole year's income:
//   box 1 over the brackets: 9.45% x 35,129 + 37.10% x 871 = 3,319.69 +
//     323.14 = 3,642 (each part truncated);
//   premiums over the insured half year: the ceiling 35,129 x 180 / 360 =
//     17,564 (30/360, both ends of 1 January - 30 June or 1 July -
//     31 December counted), 27.65% x 17,564 = 4,856.45;
//   labour credit 4,205 - 6% x (36,000 - 35,652) = 4,184.12, of which the
//     tax part 9.45 / 37.10 = 1,065.75 and the premium part 3,118.37, the
//     latter for the insured half year: 1,559.19. The tax part is whole when
//     qualifying; without qualifying it is for the Dutch half year only
//     (532.87), after moving to Belgium too, as there is no Dutch work
//     income in the foreign period: 1,066 + 1,560 = 2,626 and 533 + 1,560 =
//     2,093 (each part rounded up);
//   general credit 2,837 - 5.977% x (36,000 - 21,043) = 1,943.02: tax part
//     494.92, premium part 1,448.10 of which half 724.05; without qualifying
//     the tax part for the Dutch half year (247.46): 495 + 726 = 1,221 and
//     248 + 725 = 973.
TEST(Migratiejaar, LoonInDeNederlandsePeriode)
{
    struct Geval {
        const char* richting;
        bool kwalificerend;
        const char* land;
        int sectie;
        int32_t arbeidskorting, algemeen;
    };
    const Geval gevallen[] = {
        {"e", false, "USA", 2, 2093, 973},
        {"e", false, "BEL", 2, 2093, 973},
        {"e", true, "USA", 0, 2626, 1221},
        {"i", false, "USA", 2, 2093, 973},
        {"i", true, "BEL", 0, 2626, 1221},
    };
    for (const Geval& g : gevallen) {
        TTestAangifte a;
        Migrant(a, g.richting, g.kwalificerend, g.land);
        a.Kaart("0110.00", 0, {{3, 36000}});
        OpTab("C");
        a.Herbereken();
        const std::string naam = std::string(g.richting) + (g.kwalificerend ? " kwalificerend " : " ") + g.land;
        const int s = RekenToestand().Berekeningsvariant[0];
        ASSERT_EQ(s, g.sectie) << naam;
        EXPECT_EQ(Item(s, kNederland, kLoon), 36000) << naam;
        EXPECT_EQ(Item(s, kBuitenland, kLoon), 0) << naam;
        EXPECT_EQ(Item(s, 0, 444), 36000) << naam;  // collective income
        EXPECT_EQ(Item(s, 0, 417), 36000) << naam;  // its figure for the credits
        EXPECT_EQ(Item(s, 0, 599), 3642) << naam;
        EXPECT_EQ(Item(s, 0, 698), 17564) << naam;  // prorated premium ceiling
        EXPECT_EQ(Item(s, 0, 603), 4856) << naam;
        EXPECT_EQ(Item(s, 0, 482), g.arbeidskorting) << naam;
        EXPECT_EQ(Item(s, 0, 481), g.algemeen) << naam;
    }
}

// Without qualifying, the tax part of the labour credit for the foreign
// period is kept in an EU/EEA state only with Dutch work income in that
// period (the own tab): then more credit than after moving to the United
// States; with the same wage in the Dutch period only, the same credit.
TEST(Migratiejaar, ArbeidskortingMetWerkInDeBuitenlandsePeriode)
{
    const auto arbeidskorting = [](const char* land, const char* tab) {
        TTestAangifte a;
        Migrant(a, "e", false, land);
        a.Kaart("0110.00", 0, {{3, 30000}});
        OpTab("C");
        a.Kaart("0110.00", 0, {{3, 6000}});
        OpTab(tab);
        a.Herbereken();
        EXPECT_EQ(RekenToestand().Berekeningsvariant[0], 2) << land << tab;
        return Item(2, 0, 482);
    };
    EXPECT_GT(arbeidskorting("BEL", "A"), arbeidskorting("USA", "A"));
    EXPECT_EQ(arbeidskorting("BEL", "C"), arbeidskorting("USA", "C"));
}

// Deductions and withheld amounts typed on the Dutch-period tab count in the
// whole year of an M-form filer in every section, the fiscal-partner section
// included: alimony paid (1410.00, item 397), the health-insurance
// contribution withheld on a pension (0111.00, item 722) and annuity
// premiums (0610.20, item 119 of the Dutch period).
TEST(Migratiejaar, PeriodepostenVanDeNederlandsePeriode)
{
    // A qualifying emigrant with a resident partner: fiscal partners, and the
    // alimony paid in the Dutch period is the whole year's deduction.
    {
        TTestAangifte a;
        Migrant(a, "e", true, "BEL");
        a.Partner("01061982").Biljet(1, "p");
        a.Kaart("0110.00", 0, {{3, 30000}});
        OpTab("C");
        a.Kaart("1410.00", 0, {{2, 6000}});
        OpTab("C");
        a.Kaart("0110.00", 1, {{3, 20000}});
        a.Herbereken();
        const int s = RekenToestand().Berekeningsvariant[0];
        ASSERT_EQ(s, 1);
        EXPECT_EQ(Item(1, kNederland, 397), 6000);
        EXPECT_EQ(Item(1, 0, 397), 6000);
        EXPECT_EQ(Item(1, 2, 397), 6000);  // the joint deduction that is divided
        EXPECT_EQ(Item(0, 0, 397), 6000);
    }
    // A pensioner who emigrated, with contribution withheld on his pension in
    // the Dutch period: the withheld amount counts for the year.
    {
        TTestAangifte a;
        Migrant(a, "e", false, "USA");
        a.Kaart("0111.00", 0, {{2, 20000}, {3, 1100}});
        OpTab("C");
        a.Herbereken();
        const int s = RekenToestand().Berekeningsvariant[0];
        ASSERT_GT(Item(s, kNederland, 722), 0);
        EXPECT_EQ(Item(s, 0, 722), Item(s, kNederland, 722));
        EXPECT_EQ(Item(0, 0, 722), Item(0, kNederland, 722));
    }
}

// Annuity premiums typed on the Dutch-period tab ("C") are the premiums of
// the Dutch period; those on the foreign-period tab ("A") are not.
TEST(Migratiejaar, LijfrentepremieVanDeNederlandsePeriode)
{
    struct Geval {
        const char* tab;
        int32_t nederland, buitenland;
    } gevallen[] = {{"C", 3000, 0}, {"A", 0, 3000}};
    for (const Geval& g : gevallen) {
        TTestAangifte a;
        Migrant(a, "e", false, "USA");
        a.Kaart("0110.00", 0, {{3, 40000}});
        OpTab("C");
        a.Kaart("0610.20", 0, {{3, 3000}});
        OpTab(g.tab);
        // The deductible premium typed on the premium screen (no room computed).
        a.PersoonAntwoord(0, pantw::jn_GebruikRuimtes, "x").Invoer(0, 6360, 3000);
        a.Herbereken();
        const int32_t premie = ChkAdd(Item(0, 0, 118), Item(0, 0, 119));
        ASSERT_EQ(premie, 3000) << g.tab;
        EXPECT_EQ(ChkAdd(Item(0, kNederland, 118), Item(0, kNederland, 119)), g.nederland) << g.tab;
        EXPECT_EQ(ChkAdd(Item(0, kBuitenland, 118), Item(0, kBuitenland, 119)), g.buitenland) << g.tab;
        // A non-qualifying person is computed in section 2: the Dutch period only.
        EXPECT_EQ(ChkAdd(Item(2, 0, 118), Item(2, 0, 119)), g.nederland) << g.tab;
    }
}

}  // namespace
