// Whole returns recalculated from their cards and person answers, checked
// against the figures a tax professional works out by hand from the 2021
// rates, brackets, credits and thresholds. The sum behind each figure is in
// the comment beside it.
//
// Rates 2021: box 1 below state-pension age 37.10% up to 68,507 (of which
// national-insurance premiums 27.65% up to 35,129: AOW 17.90, Anw 0.10,
// Wlz 9.65) and 49.50% above; at pension age born 1946 or later 19.20% up to
// 35,129, born before 1946 19.20% up to 35,941. General credit 2,837 less
// 5.977% of the income above 21,043 (pension age 1,469 less 3.093%); labour
// credit 4.581% up to 10,108, +28.771% up to 21,835 (3,837), +2.663% up to
// 35,652 (4,205), less 6% above; senior credit 1,703 up to 37,970, less 15%
// above; single senior credit 443. Box 2 26.9%. Box 3: tax-free 50,000 a
// person; deemed yield 1.898% on the first 50,000 of the base and 4.501%
// above, taxed at 31%. Zvw 5.75% up to 58,311.
//
// The credits are split into a tax part and a part per premium in the
// proportion of the rates; each part is rounded up to whole euros on its own,
// so a credit can be one euro above the rounded sum.
#include "calc/aangiftegegevens.h"
#include "calc/invoernummers.h"
#include "calc/nextyear/indicatiegegevens.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/persoonsteksten.h"
#include "calc/tests/heleaangiftetabel.h"
#include "calc/winstoverdracht.h"
#include "returndoc/doostabel.h"
#include "testsupport/testaangifte.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using ibtest::TTestAangifte;

// Person answers and the allocation screen's input.
constexpr int kWettelijkRendementKeuze = 12094;
constexpr int kAlleenstaandeOudere = 12066;
constexpr int kBox3NaarPartner = 6327;
constexpr int kGeboortedatumJongsteKind = 10038;

// The figures of one person, from the section of his calculation variant.
struct TCijfers {
    int32_t Box1Belasting;  // 599: over the brackets, with the rate adjustment
    int32_t Premies;        // 603
    int32_t Algemeen;       // 481
    int32_t Arbeid;         // 482
    int32_t Combinatie;     // 484
    int32_t Ouderen;        // 488
    int32_t AlleenOuderen;  // 489
    int32_t Box2;           // 613
    int32_t Box3;           // 621
    int32_t Zvw;            // 742
    int32_t Verzamel;       // 444
    int32_t TeBetalen;      // 658
    int32_t ZvwSaldo;       // 746
};

TCijfers Lees(int p)
{
    const int s = RekenToestand().Berekeningsvariant[p];
    auto i = [&](int n) { return Item(s, p, n); };
    return {i(599), i(603), i(481), i(482), i(484), i(488), i(489), i(613), i(621), i(742), i(444), i(658), i(746)};
}

std::string Tekst(const TCijfers& c)
{
    return "box1 " + std::to_string(c.Box1Belasting) + " premies " + std::to_string(c.Premies) + " ahk " +
           std::to_string(c.Algemeen) + " ak " + std::to_string(c.Arbeid) + " iack " + std::to_string(c.Combinatie) +
           " ok " + std::to_string(c.Ouderen) + " aok " + std::to_string(c.AlleenOuderen) + " box2 " +
           std::to_string(c.Box2) + " box3 " + std::to_string(c.Box3) + " zvw " + std::to_string(c.Zvw) + " vi " +
           std::to_string(c.Verzamel) + " 658 " + std::to_string(c.TeBetalen) + " 746 " + std::to_string(c.ZvwSaldo);
}

struct TGeval {
    const char* naam;
    std::function<void(TTestAangifte&)> bouw;
    TCijfers aangever;
    bool metPartner = false;
    TCijfers partner{};
};

// Wage card 0110.00: column 2 wage tax withheld, column 3 wage.
void Loon(TTestAangifte& a, int p, int32_t loon, int32_t loonheffing = 0)
{
    a.Kaart(QStringLiteral("0110.00"), p, {{2, loonheffing}, {3, loon}});
}

// clang-format off
const TGeval kGevallen[] = {
    {"loon in de eerste schijf",
     [](TTestAangifte& a) { a.Aangever("01061980"); Loon(a, 0, 30000); },
     {2835,   // 9.45% x 30,000
      8295,   // 27.65% x 30,000
      2302,   // 2,837 - 5.977% x (30,000 - 21,043) = 2,301.64
      4055,   // 3,837 + 2.663% x (30,000 - 21,835) = 4,054.43
      0, 0, 0, 0, 0, 0,
      30000,
      4773,   // 2,835 + 8,295 - 2,302 - 4,055, no wage tax withheld
      0}},
    {"loon in de tweede schijf",
     [](TTestAangifte& a) { a.Aangever("01061980"); Loon(a, 0, 80000, 30000); },
     {21391,  // 9.45% x 35,129 + 37.10% x 33,378 + 49.50% x 11,493 = 3,319.69 + 12,383.24 + 5,689.04
      9713,   // 27.65% x 35,129 = 9,713.17
      0,      // income above 68,507
      1545,   // 4,205 - 6% x (80,000 - 35,652) = 1,544.12
      0, 0, 0, 0, 0, 0,
      80000,
      -441,   // 21,391 + 9,713 - 1,545 - 30,000 withheld
      0}},
    {"loon boven de afbouw van de arbeidskorting",
     [](TTestAangifte& a) { a.Aangever("01061980"); Loon(a, 0, 110000, 45000); },
     {36241,  // 3,319.69 + 12,383.24 + 49.50% x 41,493 = 20,539.04
      9713,   // 27.65% x 35,129
      0,      // income above 68,507
      0,      // 4,205 - 6% x (110,000 - 35,652) is below 0 from 105,736 on
      0, 0, 0, 0, 0, 0,
      110000,
      954,    // 36,241 + 9,713 - 45,000 withheld
      0}},
    {"AOW-gerechtigde geboren in 1950, alleenstaand",
     [](TTestAangifte& a) {
         a.Aangever("01011950").PersoonAntwoord(0, kAlleenstaandeOudere, "j");
         a.Kaart("0111.00", 0, {{2, 40000}});
     },
     {5126,   // 9.45% x 35,129 + 37.10% x 4,871 = 3,319.69 + 1,807.14
      3425,   // (0.10% + 9.65%) x 35,129 = 3,425.08, no AOW premium
      883,    // 1,469 - 3.093% x (40,000 - 21,043) = 882.66
      0, 0,
      1399,   // 1,703 - 15% x (40,000 - 37,970) = 1,398.50
      443,
      0, 0, 0,
      40000,
      5826,   // 5,126 + 3,425 - 883 - 1,399 - 443
      0}},
    {"AOW-gerechtigde geboren voor 1946, alleenstaand",
     [](TTestAangifte& a) {
         a.Aangever("01011940").PersoonAntwoord(0, kAlleenstaandeOudere, "j");
         a.Kaart("0111.00", 0, {{2, 40000}});
     },
     {4901,   // 9.45% x 35,941 + 37.10% x 4,059 = 3,396.42 + 1,505.89
      3504,   // 9.75% x 35,941 = 3,504.25
      883, 0, 0, 1399, 443,
      0, 0, 0,
      40000,
      5680,   // 4,901 + 3,504 - 883 - 1,399 - 443
      0}},
    {"fiscale partners met verdeeld spaargeld",
     [](TTestAangifte& a) {
         a.Aangever("01061980").Partner("01061982");
         a.PersoonAntwoord(0, kWettelijkRendementKeuze, "j");
         Loon(a, 0, 40000);
         Loon(a, 1, 20000);
         a.Kaart("3010.00", 0, {{2, 200000}, {3, 200000}});
         a.Kaart("3010.00", 1, {{2, 100000}, {3, 100000}});
         // Of the joint base of 300,000 - 2 x 50,000 = 200,000 the partner takes half.
         a.Invoer(0, kBox3NaarPartner, 100000);
     },
     {5126,   // 3,319.69 + 37.10% x 4,871
      9713,
      1704,   // 2,837 - 5.977% x (40,000 - 21,043) = 1,703.94: the taper reads box-1 income only
      3945,   // 4,205 - 6% x (40,000 - 35,652) = 3,944.12
      0, 0, 0, 0,
      991,    // 31% x 3,198 = 991.38; yield 0.67 x 50,000 x 0.03% + 0.33 x 50,000 x 5.69%
              //   + 0.21 x 50,000 x 0.03% + 0.79 x 50,000 x 5.69% = 10.05 + 938.85 + 3.15 + 2,247.55
              //   = 3,199.60, each part truncated: 3,198 (published rounded rate: 1.898% and 4.501%)
      0,
      43198,  // 40,000 + 3,198
      10181,  // 5,126 + 9,713 + 991 - 1,704 - 3,945
      0},
     true,
     {1890,   // 9.45% x 20,000
      5530,   // 27.65% x 20,000
      2837,   // box-1 income below 21,043
      3310,   // 463 + 28.771% x (20,000 - 10,108) = 3,309.03
      0, 0, 0, 0,
      991,
      0,
      23198,  // 20,000 + 3,198
      2264,   // 1,890 + 5,530 + 991 - 2,837 - 3,310
      0}},
    {"dividend uit aanmerkelijk belang",
     [](TTestAangifte& a) {
         a.Aangever("01061980");
         Loon(a, 0, 30000);
         a.Kaart("2020.00", 0, {{1, 3000}, {3, 20000}});
     },
     {2835, 8295,
      2302,   // the taper reads box-1 income (30,000), not the collective income of 50,000
      4055,
      0, 0, 0,
      5380,   // 26.9% x 20,000
      0, 0,
      50000,
      7153,   // 2,835 + 8,295 + 5,380 - 2,302 - 4,055 - 3,000 dividend tax withheld
      0}},
    {"eigen woning met hypotheekrente en eigenwoningforfait",
     [](TTestAangifte& a) {
         a.Aangever("01061975");
         Loon(a, 0, 50000);
         a.Kaart("1110.00", 0, {{1, 300000}, {2, 100}}, "0101-3112");
         a.Kaart("1150.00", 0, {{1, 200000}, {3, 8000}, {4, 205000}});
     },
     {6424,   // income 50,000 + 0.50% x 300,000 - 8,000 = 43,500: 3,319.69 + 37.10% x 8,371 = 3,105.64
      9713,
      1495,   // 2,837 - 5.977% x (43,500 - 21,043) = 1,494.74
      3345,   // 4,205 - 6% x (50,000 - 35,652) = 3,344.12
      0, 0, 0, 0, 0, 0,
      43500,
      11297,  // 6,424 + 9,713 - 1,495 - 3,345
      0}},
    {"eigen woning met de aftrek in de hoogste schijf",
     [](TTestAangifte& a) {
         a.Aangever("01061975");
         Loon(a, 0, 100000, 35000);
         a.Kaart("1110.00", 0, {{1, 300000}, {2, 100}}, "0101-3112");
         a.Kaart("1150.00", 0, {{1, 300000}, {3, 10000}, {4, 300000}});
     },
     {27733,  // income 100,000 + 1,500 - 10,000 = 91,500: 3,319.69 + 12,383.24 + 49.50% x 22,993
              //   = 11,381.54; deductions only at 43%: + 6.5% x 10,000 = 650, taken over the
              //   own-home deductions themselves, not over their balance with the flat rate
      9713,
      0,      // box-1 income above 68,507
      345,    // 4,205 - 6% x (100,000 - 35,652) = 344.12
      0, 0, 0, 0, 0, 0,
      91500,
      2101,   // 27,733 + 9,713 - 345 - 35,000 withheld
      0}},
    {"overleden op 30 juni 2021",
     [](TTestAangifte& a) {
         a.Aangever("01061960").Overleden(0, "30062021");
         Loon(a, 0, 20000);
     },
     // The year of liability ends at death: brackets, premium base and credits
     // are those of a whole year, not prorated.
     {1890,   // 9.45% x 20,000
      5530,   // 27.65% x 20,000
      2837,   // income below 21,043
      3310,   // 463 + 28.771% x (20,000 - 10,108) = 3,309.03
      0, 0, 0, 0, 0, 0,
      20000,
      1273,   // 1,890 + 5,530 - 2,837 - 3,310
      0}},
    {"alleenstaande ouder met kind onder 12 en freelance inkomsten",
     [](TTestAangifte& a) {
         a.Aangever("01061985").PersoonVeld(0, kGeboortedatumJongsteKind, "01012015");
         Loon(a, 0, 25000);
         a.Kaart("0310.00", 0, {{3, 5000}});
     },
     {2835,   // 9.45% x 30,000
      8295,   // 27.65% x 30,000
      2302,   // 2,837 - 5.977% x (30,000 - 21,043) = 2,301.64
      4055,   // work income 30,000: 3,837 + 2.663% x 8,165 = 4,054.43
      2815,   // 11.45% x (30,000 - 5,153) = 2,844.98, at most 2,815
      0, 0, 0, 0,
      287,    // 5.75% x 5,000 = 287.50: freelance income without contribution withheld
      30000,
      1958,   // 2,835 + 8,295 - 2,302 - 4,055 - 2,815
      287}},
};
// clang-format on

}  // namespace

std::vector<THeleAangifteBouwer> HeleAangifteTabelBouwers()
{
    std::vector<THeleAangifteBouwer> bouwers;
    for (const TGeval& g : kGevallen) bouwers.push_back({g.naam, g.bouw});
    return bouwers;
}

namespace {

TEST(HeleAangifteTabel, TegenDeGepubliceerdeCijfersVan2021)
{
    for (const TGeval& g : kGevallen) {
        TTestAangifte a;
        g.bouw(a);
        a.Herbereken();
        EXPECT_EQ(Tekst(Lees(0)), Tekst(g.aangever)) << g.naam;
        if (g.metPartner) {
            EXPECT_EQ(Tekst(Lees(1)), Tekst(g.partner)) << g.naam << " (partner)";
        }
    }
}

// A loss from a substantial interest (art. 4.49 Wet IB 2001) is set off only
// against box-2 income of other years: in the collective income (art. 2.18)
// the box-2 income counts as nil, and so it does in the collective income
// the credits read. With a wage of 40,000 and a sale of shares bought for
// 30,000 for 10,000 (a loss of 20,000):
//   collective income 40,000 + max(0, -20,000) = 40,000 (item 444), and for
//   the credits 40,000 (item 417);
//   the loss of the year, 20,000, is carried back and forward as before.
TEST(HeleAangifteTabel, VerliesAanmerkelijkBelangNietInVerzamelinkomen)
{
    TTestAangifte a;
    a.Aangever("01061980");
    Loon(a, 0, 40000);
    a.Kaart("2030.00", 0, {{1, 30000}, {2, 10000}});
    a.Herbereken();
    EXPECT_EQ(Item(0, 0, 193), -20000);  // box-2 income of the year
    EXPECT_EQ(Item(0, 0, 444), 40000);
    EXPECT_EQ(Item(0, 0, 417), 40000);
    EXPECT_EQ(Item(0, 0, 430), 40000);  // box 1 unchanged
    EXPECT_EQ(Invoer(0, b_verliesABditjaar), 20000);
    EXPECT_EQ(Invoer(0, b_verliesDItJaarNaCBenCF_AB), 20000);
}

// The threshold income for medical costs and gifts (art. 6.2 Wet IB 2001) is
// the collective income before personal deductions: a box-2 loss counts as
// nil there too, so it neither lowers the thresholds nor raises the
// deductions. A wage of 50,000 (no wage tax withheld), the same box-2 loss of
// 20,000, prescribed medicines of 3,000 and an ordinary gift of 2,000:
//   threshold income 50,000 + max(0, -20,000) = 50,000 (items 419, 422, 420);
//   medical-costs threshold 1.65% x 42,434 = 700.16 + 5.75% x (50,000 -
//     42,434) = 435.04, each truncated: 1,135; no increase of the costs, the
//     threshold income is above 35,941; deduction 3,000 - 1,135 = 1,865;
//   gifts threshold 1% x 50,000 = 500, ceiling 10% = 5,000; deduction
//     2,000 - 500 = 1,500;
//   personal deductions 1,865 + 1,500 = 3,365; taxable income from work and
//     home 50,000 - 3,365 = 46,635, the collective income the same;
//   box-1 tax 9.45% x 35,129 + 37.10% x (46,635 - 35,129) = 3,319.69 +
//     4,268.72, each bracket truncated: 7,587; premiums 27.65% x 35,129 =
//     9,713;
//   general credit 2,837 - 5.977% x (46,635 - 21,043) = 1,307.37, labour
//     credit 4,205 - 6% x (50,000 - 35,652) = 3,344.12, each part rounded up:
//     1,308 and 3,345;
//   to pay 7,587 + 9,713 - 1,308 - 3,345 = 12,647.
// Counting the loss would give a threshold income of 30,000: thresholds 495
// and 300, the costs raised by 40% (1,200), deductions 3,705 and 1,700 and a
// taxable income of 44,595.
TEST(HeleAangifteTabel, VerliesAanmerkelijkBelangNietInDrempelinkomen)
{
    TTestAangifte a;
    a.Aangever("01061980");
    Loon(a, 0, 50000);
    a.Kaart("2030.00", 0, {{1, 30000}, {2, 10000}});
    a.Kaart("1430.10", 0, {{3, 3000}});
    a.Kaart("1471.00", 0, {{2, 2000}});
    a.Herbereken();
    EXPECT_EQ(Item(0, 0, 193), -20000);
    EXPECT_EQ(Item(0, 0, 419), 50000);
    EXPECT_EQ(Item(0, 0, 422), 50000);
    EXPECT_EQ(Item(0, 0, 420), 50000);
    EXPECT_EQ(Item(0, 0, 362), 1135);  // medical-costs threshold
    EXPECT_EQ(Item(0, 0, 360), 0);     // no increase of the costs
    EXPECT_EQ(Item(0, 0, 363), 1865);  // medical-costs deduction
    EXPECT_EQ(Item(0, 0, 388), 500);   // gifts threshold
    EXPECT_EQ(Item(0, 0, 373), 5000);  // gifts ceiling
    EXPECT_EQ(Item(0, 0, 392), 1500);  // gifts deduction
    EXPECT_EQ(Item(0, 0, 424), 3365);
    EXPECT_EQ(Item(0, 0, 430), 46635);
    EXPECT_EQ(Item(0, 0, 444), 46635);
    const TCijfers c = Lees(0);
    EXPECT_EQ(c.Box1Belasting, 7587);
    EXPECT_EQ(c.Premies, 9713);
    EXPECT_EQ(c.Algemeen, 1308);
    EXPECT_EQ(c.Arbeid, 3345);
    EXPECT_EQ(c.Box2, 0);
    EXPECT_EQ(c.TeBetalen, 12647);
    EXPECT_EQ(Invoer(0, b_verliesABditjaar), 20000);

    // Fiscal partners: the joint threshold income is the formula over the
    // joint items, so the couple's box-2 loss counts as nil there as well:
    // 50,000 + 20,000 = 70,000 (not 50,000).
    TTestAangifte b;
    b.Aangever("01061980").Partner("01061982");
    Loon(b, 0, 50000);
    Loon(b, 1, 20000);
    b.Kaart("2030.00", 0, {{1, 30000}, {2, 10000}});
    b.Herbereken();
    EXPECT_EQ(Item(1, 2, 420), 70000);
    EXPECT_EQ(Item(1, 0, 420) + Item(1, 1, 420), 70000);
}

// Each amount column's heading names what the calculation makes of the
// amount typed under it. Freelance work (box 0310.00): proceeds 5,000, costs
// 1,000 and wage tax withheld 300 give an income from other work of 5,000 -
// 1,000 = 4,000 (item 61) and 300 wage tax to credit (item 63), not costs of
// 300 and 1,000 credited. Income taxed abroad under the exemption method
// (4110.00) is income (item 531); for an artist's income taxed abroad
// (4110.10) and box-2 income taxed abroad (4120.00) the "Belasting" column is
// the foreign tax (items 541 and 569). For maintenance of the own home
// (1230.00) the loan is the debt for the maintenance (item 164) and the own
// money the repayment on the own-home debt (item 165). Study costs without
// study finance (1440.30): the costs are item 804, the reimbursement item 805.
TEST(HeleAangifteTabel, KolomkopNoemtWatDeBerekeningErVanMaakt)
{
    const auto kolom = [](const char* box, const char* kop) {
        const TCode& regel = Doostabel().Regel(ZoekCodeIndex(QLatin1String(box)));
        for (int k = 1; k <= 18; ++k)
            if (regel.KolomKop[k].Tekst() == QLatin1String(kop)) return k;
        return 0;
    };
    {
        TTestAangifte a;
        a.Aangever("01061980");
        Loon(a, 0, 25000);
        a.Kaart("0310.00", 0,
                {{kolom("0310.00", "Inkomsten"), 5000}, {kolom("0310.00", "Kosten"), 1000}, {kolom("0310.00", "Loonhef."), 300}});
        a.Herbereken();
        EXPECT_EQ(Item(0, 0, 68), 5000);
        EXPECT_EQ(Item(0, 0, 65), 1000);
        EXPECT_EQ(Item(0, 0, 61), 4000);
        EXPECT_EQ(Item(0, 0, 63), 300);
    }
    struct Geval {
        const char* box;
        const char* kop;
        int item;
    };
    for (const Geval& g : {Geval{"4110.00", "Inkomen", 531}, {"4110.10", "Belasting", 541}, {"4120.00", "Belasting", 569},
                           {"1230.00", "Lening", 164}, {"1230.00", "Eigen geld", 165}, {"1440.30", "Kosten", 804},
                           {"1440.30", "Vergoeding", 805}}) {
        TTestAangifte a;
        a.Aangever("01061980");
        Loon(a, 0, 25000);
        const int k = kolom(g.box, g.kop);
        ASSERT_NE(k, 0) << g.box << " " << g.kop;
        a.Kaart(QLatin1String(g.box), 0, {{k, 1000}});
        a.Herbereken();
        EXPECT_EQ(Item(0, 0, g.item), 1000) << g.box << " " << g.kop;
    }
}

// The recalculation keeps each person's own home at the end of the year: the
// last flat-rate card whose period runs to 31 December. The next-year figures
// take its WOZ value with the take-over, and on a copy its value for the next
// year (its WOZ value when that was left open).
TEST(HeleAangifteTabel, EigenWoningEindeJaar)
{
    {
        TTestAangifte a;
        a.Aangever("01061975").Partner("01061977");
        a.Kaart("1110.00", 0, {{1, 200000}, {2, 100}, {5, 210000}}, "0101-3006");
        a.Kaart("1110.00", 0, {{1, 300000}, {2, 100}, {5, 320000}}, "0107-3112");
        a.Kaart("1110.00", 1, {{1, 250000}, {2, 100}}, "0101-3112");
        a.Herbereken();

        EXPECT_EQ(EindejaarWoning(0).Periode, QStringLiteral("0107-3112"));
        EXPECT_EQ(EindejaarWoning(0).Waarde, 300000);
        EXPECT_EQ(EindejaarWoning(0).WaardeVolgendJaar, 320000);
        EXPECT_EQ(EindejaarWoning(1).Waarde, 250000);

        VulIndicatieGegevens(true);
        EXPECT_EQ(IndicatieGegevens().Waarden[0][31], 300000);
        VulIndicatieGegevens(false);
        EXPECT_EQ(IndicatieGegevens().Waarden[0][31], 320000);

        // Starting a new return forgets the previous return's home.
        InitAangifteGegevens();
        EXPECT_TRUE(EindejaarWoning(0).Periode.isEmpty());
        EXPECT_EQ(EindejaarWoning(0).Waarde, 0);
        EXPECT_EQ(EindejaarWoning(1).Waarde, 0);
    }

    // A person without such a card has none.
    TTestAangifte b;
    b.Aangever("01061975").Kaart("1110.00", 0, {{1, 200000}, {2, 100}}, "0101-3006").Herbereken();
    EXPECT_TRUE(EindejaarWoning(0).Periode.isEmpty());
    EXPECT_EQ(EindejaarWoning(0).Waarde, 0);
}

}  // namespace
