/*
 * Runs card routines by number on a single card and compares the card's columns, texts and marks
 * with the expected outcome. Most tests go straight to the routine without tray or box table;
 * expected amounts are either worked out by hand or taken from the fiscal rule function that
 * belongs to the routine. The closing tests tie three things together: the column table must agree
 * with what the routines really change, and the box table with the column table and the routine
 * numbers.
 */
#include "calc/kaartroutines.h"

#include "calc/fiscal/aftrekregels.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/fiscal/ondernemersregels.h"
#include "foundation/checkedint.h"
#include "calc/rekenvariabelen.h"
#include "foundation/tavfout.h"
#include "returndoc/doostabel.h"
#include "returndoc/kaartenbak.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

class KaartRoutinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetRekenGegevens();
        InitFiscDat();
    }
    void TearDown() override
    {
        WisFiscaleParameters();
        ResetRekenGegevens();
    }

    // Each test gets a new card, but within a test amounts and texts stay from one Run to the next
    // unless LeegKaart is called. Several tests rely on that and change just one field between
    // runs.
    TKaart k;
    int32_t A(int i) const { return k.Bedrag(i); }
    void Zet(std::initializer_list<std::pair<int, int32_t>> bedragen)
    {
        for (auto [i, v] : bedragen) k.ZetBedrag(i, v);
    }
    // Picks the routine directly, so the card needs no box code.
    void Run(uint8_t routine) { BerekenKaartOp(k, routine); }
};

TEST_F(KaartRoutinesTest, ReisaftrekBegrenstDagenEnAfstand)
{
    k.ZetPeriode2(QStringLiteral("0101-3112"));
    // 9 days a week is limited to 7 and the distance of -40 to 0; the -1 in column 4 has to be
    // overwritten by the days in the period.
    Zet({{1, 9}, {2, -40}, {4, -1}});
    Run(1);
    EXPECT_EQ(A(1), 7);
    EXPECT_EQ(A(2), 0);
    int32_t dagen = 0, reisdagen = 0;
    // The rule is called with the limited values 0 and 7, so the routine has to correct its input
    // before it computes.
    EXPECT_EQ(A(3), BerekenReisaftrek(0, 7, QStringLiteral("0101-3112"), dagen, reisdagen));
    EXPECT_EQ(A(4), 365);
    EXPECT_EQ(A(5), 0);
}

// Routines that work only on the card's own amounts and flag.
TEST_F(KaartRoutinesTest, EenvoudigeRoutines)
{
    struct Geval {
        uint8_t routine;
        const char* indicator;
        std::initializer_list<std::pair<int, int32_t>> invoer;
        std::initializer_list<std::pair<int, int32_t>> verwacht;
    };
    // Some of the sums: routine 7 truncates 1001 x 0.7 = 700.7 to 700 but takes over a negative
    // amount whole. Routine 44 makes 20 of 101 and clears negative input. In routine 43, 100 - 150
    // becomes 0, while 80 - 30 gives 50. Routine 60 gives 100 - 40 = 60 and 80 - 30 = 50. Routine
    // 14 repeats its sum 1 + 2 + 3 = 6 in column 0 when the flag is "j".
    const Geval gevallen[] = {
        {7, "", {{2, -100}}, {{3, -100}}},
        {7, "", {{2, 1001}}, {{3, 700}}},
        {28, "j", {{1, 1000}, {2, 5}}, {{3, 200}, {2, 0}, {4, 0}}},
        {28, "J", {{1, 1000}}, {{3, 1000}}},  // upper case is not "j"
        {44, "j", {{2, 101}}, {{4, 20}, {3, 101}}},
        {44, "n", {{2, 101}, {3, 5}, {4, 5}}, {{4, 0}, {3, 0}}},
        {44, "j", {{2, -10}}, {{2, 0}, {4, 0}, {3, 0}}},
        {2, "", {{1, 10}, {4, 1}, {5, 2}, {6, 3}, {7, 4}}, {{8, 0}}},
        {14, "j", {{1, 1}, {2, 2}, {4, 3}}, {{3, 6}, {0, 6}}},
        {14, "n", {{1, 1}, {2, 2}, {4, 3}}, {{3, 6}, {0, 0}}},
        {26, "s", {{2, 50}}, {{3, 0}, {4, 50}, {5, 0}}},
        {26, "", {{2, 50}}, {{3, 0}, {4, 0}, {5, 50}}},
        {43, "", {{6, 100}, {7, 150}, {11, 80}, {12, 30}}, {{8, 0}, {13, 50}, {3, 180}}},
        {60, "j", {{5, 9}, {6, 100}, {7, 40}, {11, 80}, {12, 30}}, {{14, 9}, {15, 60}, {16, 50}}},
        {59, "", {{1, 3}}, {{4, 1}}},
        {61, "j", {{2, 4}, {3, 10}}, {{4, 6}}},
        {62, "j", {{2, 4}, {3, 10}}, {{1, 4}, {4, 10}}},
        {62, "", {{1, 4}, {2, 4}, {4, 10}}, {{1, 0}, {4, 0}}},
    };
    for (const Geval& g : gevallen) {
        // Without emptying, columns of the previous case would count as input for this one.
        LeegKaart(k);
        k.ZetIndicator(QString::fromLatin1(g.indicator));
        Zet(g.invoer);
        Run(g.routine);
        // Only the listed columns are compared. The routine number is cast to int because a
        // uint8_t would be printed as a character.
        for (auto [i, v] : g.verwacht) EXPECT_EQ(A(i), v) << "routine " << int(g.routine) << " kolom " << i;
    }
}

TEST_F(KaartRoutinesTest, Routine34VergelijktHoofdlettergevoelig)
{
    k.ZetOmschrijving(QStringLiteral("Lening"));
    k.ZetOmschrijving2(QStringLiteral("X"));
    Zet({{1, 500}});
    // Upper case "A" gives nothing, lower case "a" copies the 500 to column 2. Here, unlike in a
    // load, nothing converts the flag beforehand.
    k.ZetIndicator(QStringLiteral("A"));
    Run(34);
    EXPECT_EQ(A(2), 0);
    EXPECT_EQ(A(4), 0);
    k.ZetIndicator(QStringLiteral("a"));
    Run(34);
    EXPECT_EQ(A(2), 500);
    k.ZetIndicator(QString());
    Run(34);
    EXPECT_EQ(A(4), 1);  // a missing flag is marked
}

TEST_F(KaartRoutinesTest, GuardedSomGooitBijOverloop)
{
    // The sum is one above the 32-bit range; it has to throw instead of wrapping round to a
    // negative amount.
    Zet({{4, INT32_MAX}, {5, 1}});
    EXPECT_THROW(Run(2), EIntOverflow);
    // Routine 2's amounts would otherwise still be on the card when routine 41 runs.
    LeegKaart(k);
    Zet({{1, INT32_MAX}, {2, 1}});
    k.ZetIndicator(QStringLiteral("j"));
    EXPECT_THROW(Run(41), EIntOverflow);
}

TEST_F(KaartRoutinesTest, NummersZonderRoutineLatenKaartOngemoeid)
{
    Zet({{1, 5}, {2, 6}, {3, 7}});
    k.ZetOmschrijving2(QStringLiteral("abc"));
    const TKaart voor = k;
    for (uint8_t nr : {0, 3, 4, 6, 8, 9, 13, 23, 24, 37, 42, 63, 200}) {
        Run(nr);
        // Compares the raw bytes of the whole card, so a changed text or mark is noticed as well
        // as a changed amount.
        EXPECT_EQ(k.Bytes(), voor.Bytes()) << int(nr);
    }
}

TEST_F(KaartRoutinesTest, Tonnagewinst)
{
    k.ZetPeriode2(QStringLiteral("0101-3112"));
    Zet({{2, 60000}, {11, 3}});
    int32_t dagen = 0, centen = 0;
    // The rule function supplies the expected profit, and through its last two arguments the days
    // and cents that should land in columns 4 and 10.
    const int32_t x = StaffelBedragNaarDagen(QString(), 60000, QStringLiteral("0101-3112"), dagen, centen);
    // With a profit of 0 the comparisons below would prove little.
    ASSERT_GT(x, 0);
    Run(27);
    EXPECT_EQ(A(5), x);
    EXPECT_EQ(A(3), x);  // no share given: the whole profit
    EXPECT_EQ(A(4), dagen);
    EXPECT_EQ(A(10), centen);
    EXPECT_EQ(A(11), 0);
    Zet({{1, 500}});
    Run(27);
    // Column 1 is a share in thousandths, so 500 is half. The 0.01 added before truncating keeps a
    // product that comes out just under a whole number from losing 1.
    EXPECT_EQ(A(3), ib::ChkTrunc(x / 2.0L + 0.01L));
    Zet({{1, 4000}});
    Run(27);
    // A share above 1000 is set back to 1000, which again gives the whole profit.
    EXPECT_EQ(A(1), 1000);
    EXPECT_EQ(A(3), x);
}

TEST_F(KaartRoutinesTest, WinstTegenKoersRondtHalvenNaarEven)
{
    k.ZetOmschrijving2(QStringLiteral("BEL"));
    Zet({{1, 1234}});
    // For a euro country the routine fills in the rate "1,0" itself and takes the amount over
    // unchanged.
    Run(36);
    EXPECT_EQ(k.Periode2(), QStringLiteral("1,0"));
    EXPECT_EQ(A(2), 1234);

    struct Geval {
        const char* koers;
        int32_t a1;
        int32_t a2;
        const char* tekstNa;
    };
    // Halves go to the even neighbour: 5 x 0.5 = 2.5 becomes 2, 7 x 0.5 = 3.5 becomes 4, and 3 x
    // 1.5 = 4.5 becomes 4. 1000 x 3000000 does not fit in 32 bits and gives 0, with the rate text
    // left in place.
    const Geval gevallen[] = {
        {"1,2345", 1000, 1234, "1,2345"},  // 1234.5 to even
        {"0,5", 5, 2, "0,5"},
        {"0,5", 7, 4, "0,5"},
        {"x1,5", 3, 4, "x1,5"},  // other characters are ignored when reading
        {"abc", 100, 0, ""},      // unreadable: rate cleared
        {"3000000", 1000, 0, "3000000"},  // beyond 32 bits
    };
    k.ZetOmschrijving2(QStringLiteral("USA"));  // currency other than the euro
    for (const Geval& g : gevallen) {
        k.ZetPeriode2(QString::fromLatin1(g.koers));
        // The -1 in column 2 is not among the expected results, so a routine that leaves the
        // column alone fails.
        Zet({{1, g.a1}, {2, -1}});
        Run(36);
        EXPECT_EQ(A(2), g.a2) << g.koers;
        EXPECT_EQ(k.Periode2(), QString::fromLatin1(g.tekstNa)) << g.koers;
    }
}

TEST_F(KaartRoutinesTest, EigenWoningforfaitEnAdrescontrole)
{
    k.ZetPeriode2(QStringLiteral("0101-3112"));
    k.ZetPeriode1(QStringLiteral("x"));
    k.ZetOmschrijving2(QStringLiteral("12-34 ab"));
    k.ZetStraat(QStringLiteral("Dorpsstraat"));
    k.ZetHuisnr(QStringLiteral("12a"));
    k.ZetPostcode(QStringLiteral("1234ab"));
    k.ZetPlaats(QStringLiteral("Ede"));
    // The share of 150 has to come back as 100 percent, and the 9 in column 6 as 0.
    Zet({{1, 300000}, {2, 150}, {6, 9}});
    Run(5);
    EXPECT_EQ(k.Periode1(), QString());
    EXPECT_EQ(A(2), 100);
    EXPECT_EQ(A(3), ib::ChkTrunc(WoningforfaitTabel2021(300000, 365) * 0.01L * 100 + 0.01L));
    EXPECT_GT(A(3), 0);
    EXPECT_EQ(A(6), 0);
    k.ZetPeriode2(QStringLiteral("0107-3112"));  // half a year at half the share
    // 1 July to 31 December is 184 days; the days go into the table function and the 50 percent
    // share is applied to its outcome.
    Zet({{2, 50}});
    Run(5);
    EXPECT_EQ(A(3), ib::ChkTrunc(WoningforfaitTabel2021(300000, 184) * 0.01L * 50 + 0.01L));
    // The hyphen, space and letters are dropped from "12-34 ab"; likewise the house number "12a"
    // keeps its digits only.
    EXPECT_EQ(k.Omschrijving2(), QStringLiteral("1234"));
    EXPECT_EQ(k.Huisnr(), QStringLiteral("12"));
    EXPECT_EQ(k.Postcode(), QStringLiteral("1234AB"));
    EXPECT_EQ(k.PostcodeMerk(), QString());
    EXPECT_EQ(k.AdresMerk(), QString());

    k.ZetPeriode1(QStringLiteral("tl"));  // "T" wins
    Run(5);
    EXPECT_EQ(k.Periode1(), QStringLiteral("T"));
    // With "T" the amount comes from another rule function, which gets the period text instead of
    // a number of days.
    EXPECT_EQ(A(3), ib::ChkTrunc(WoningforfaitVast2021(300000, k.Periode2()) * 0.01L * 50 + 0.01L));

    // With "l" the amount becomes 0 and column 6 is set to 1.
    k.ZetPeriode1(QStringLiteral("l"));
    Run(5);
    EXPECT_EQ(A(3), 0);
    EXPECT_EQ(A(6), 1);

    // A postcode starting with 0 is marked, and a missing street sets the separate address mark.
    k.ZetPostcode(QStringLiteral("0234 AB"));
    k.ZetStraat(QString());
    Run(5);
    EXPECT_EQ(k.PostcodeMerk(), QStringLiteral("?"));
    EXPECT_EQ(k.AdresMerk(), QStringLiteral("?"));

    k.ZetLand(QStringLiteral("bel"));  // with a country there is no address check
    Run(5);
    EXPECT_EQ(k.Land(), QStringLiteral("BEL"));
    EXPECT_EQ(k.PostcodeMerk(), QString());
    EXPECT_EQ(k.AdresMerk(), QStringLiteral("?"));
}

TEST_F(KaartRoutinesTest, AutoVanDeZaak)
{
    struct Geval {
        const char* kenteken;
        const char* periode;
        int32_t a11;
    };
    const Geval gevallen[] = {
        {"12abc3", "0101-3112", 0},
        {"12abc3", "", 1},        // a period of 0 days
        {"12abcd3", "0101-3112", 1},  // seven letters and digits
    };
    for (const Geval& g : gevallen) {
        LeegKaart(k);
        // Routine 55 reads the registration number from Periode2 and the period from Periode1, the
        // other way round from the routines above that take their period from Periode2.
        k.ZetPeriode2(QString::fromLatin1(g.kenteken));
        k.ZetPeriode1(QString::fromLatin1(g.periode));
        Zet({{1, 30000}, {2, 0}, {3, 1000}, {4, 9}});
        Run(55);
        EXPECT_EQ(A(11), g.a11) << g.kenteken << " " << g.periode;
    }
    // Whole year 2021: the addition percentage of 30000 less the own contribution.
    LeegKaart(k);
    k.ZetPeriode1(QStringLiteral("0101-3112"));
    k.ZetOmschrijving2(QStringLiteral("x"));
    k.ZetIndicator(QStringLiteral("2"));
    // Out-of-range choices are brought back: 9 in column 4 becomes 5, 4 in column 8 becomes 1. The
    // flag "2" becomes a space.
    Zet({{1, 30000}, {3, 1000}, {4, 9}, {8, 4}});
    Run(55);
    EXPECT_EQ(k.Omschrijving2(), QString());
    EXPECT_EQ(k.Indicator(), QStringLiteral(" "));
    EXPECT_EQ(A(4), 5);
    EXPECT_EQ(A(8), 1);
    EXPECT_EQ(A(6), 365);
    EXPECT_EQ(A(7), 1);
    // Looked up with the corrected values 5 and a space, not with the 9 and "2" that were entered.
    const int32_t p = BijtellingPercentage(5, QStringLiteral(" "));
    EXPECT_EQ(A(10), p);
    const int32_t bijtelling = ib::ChkTrunc(p / 100.0L * 30000 * (365 / 365.0L));
    EXPECT_GT(bijtelling, 0);
    EXPECT_EQ(A(5), bijtelling);
    // Column 5 keeps the full addition; the 1000 from column 3 is taken off in column 9.
    EXPECT_EQ(A(9), bijtelling - 1000);

    // Zero-emission car of 2020 over the whole year.
    k.ZetIndicator(QStringLiteral("7"));
    // The card is not emptied, so the full-year period and the own contribution still apply.
    Zet({{1, 60000}, {4, 1}, {8, 0}});
    Run(55);
    int32_t overschot = 0;
    EXPECT_EQ(A(5), BijtellingNulEmissieAuto(2020, 60000, overschot));
    EXPECT_EQ(A(12), overschot);
    EXPECT_GT(overschot, 0);
}

TEST_F(KaartRoutinesTest, VerkoopCorrectie)
{
    // This test uses Item(), for which the variables must exist; the fixture does not create them.
    MaakRekenvariabelen();
    TRekenToestand& t = RekenToestand();
    EXPECT_EQ(VerkoopCorrectie(1200, 4, 0), 0);  // no qualifying candidate
    t.KwalificatieKandidaat[0] = true;
    EXPECT_EQ(VerkoopCorrectie(1200, 0, 0), 0);
    // From month 4 there are 13 - 4 = 9 months left in the year, counting month 4 itself.
    EXPECT_EQ(VerkoopCorrectie(1200, 4, 0), 900);  // 1200 x 9 / 12
    t.KwalificatieKandidaat[1] = true;
    t.IsMBiljet[1] = true;
    // The 6 limits the months and is also the divisor: the next check gives 1200 x 3 / 6 = 600.
    Item(2, 9, 204) = 6;
    EXPECT_EQ(VerkoopCorrectie(1200, 4, 1), 600);  // n = min(3, 6)
    t.EmigratieRichting = true;
    // With this direction the results fit 1200 x (6 - n) / 6: n = 0 leaves the full 1200, n = 3
    // gives 600.
    EXPECT_EQ(VerkoopCorrectie(1200, 4, 1), 1200);  // n = max0(4 + 6 - 13)
    EXPECT_EQ(VerkoopCorrectie(1200, 10, 1), 600);  // n = 10 + 6 - 13
    // A period of 0 months gives 0; there is nothing to divide by.
    Item(2, 9, 204) = 0;
    EXPECT_EQ(VerkoopCorrectie(1200, 10, 1), 0);
}

// The column table against the routines themselves: on a card full of
// amounts a routine changes no column outside its table, and overwrites
// every column the table says it writes.
TEST_F(KaartRoutinesTest, KolommentabelKloptMetDeRoutines)
{
    // A marker value placed in the columns a routine should write. If it is still there after the
    // run, the column was not written.
    constexpr int32_t kOud = 424242;
    uint8_t vorige = 0;
    for (const TKaartRoutineKolommen& r : KaartRoutineKolommen()) {
        // Strictly rising from 0, so this also rules out duplicate numbers and an entry for
        // routine 0.
        EXPECT_GT(r.routine, vorige) << "table not in number order";
        vorige = r.routine;
        EXPECT_EQ(r.schrijft & r.leest, 0u) << int(r.routine);
        LeegKaart(k);
        // A full-year period, so that routines that depend on days have something to compute with.
        k.ZetPeriode2(QStringLiteral("0101-3112"));
        // The shift goes before the &, so this tests bit c of the mask. The other columns get
        // different amounts (100, 107, 114 and so on), so that a value moved to another column
        // stands out.
        for (int c = 0; c <= 18; ++c) k.ZetBedrag(c, (r.schrijft >> c & 1u) ? kOud : 100 + 7 * c);
        const TKaart voor = k;
        Run(r.routine);
        for (int c = 0; c <= 18; ++c) {
            const uint32_t bit = 1u << c;
            if (r.schrijft & bit) {
                EXPECT_NE(A(c), kOud) << "routine " << int(r.routine) << " leaves column " << c;
            } else if (!(r.leest & bit)) {
                // Columns that are read are not checked, because a routine may correct its own
                // input, as routine 1 does with 9 days. Those in neither mask must stay as they
                // were.
                EXPECT_EQ(A(c), voor.Bedrag(c)) << "routine " << int(r.routine) << " writes column " << c;
            }
        }
    }
    EXPECT_EQ(KolommenVanKaartRoutine(45).schrijft, KolommenVanKaartRoutine(22).schrijft);
    // A number without a routine gives two empty masks instead of an error.
    EXPECT_EQ(KolommenVanKaartRoutine(3).schrijft | KolommenVanKaartRoutine(3).leest, 0u);
}

// The box table against the column table: a column that the box's routine
// writes is shown as computed (read-only), every other shown column takes
// input, and a box whose routine computes from amounts shows at least one
// of them. A box without a routine has no computed columns. Every box that
// differs is named.
TEST_F(KaartRoutinesTest, DoostabelToontBerekendeKolommenAlleenLezen)
{
    BouwDoostabel();
    const auto tabel = KaartRoutineKolommen();
    QStringList fouten;
    for (int i = 1; i <= Doostabel().Aantal(); ++i) {
        const TCode& r = Doostabel().Regel(i);
        const TKaartRoutineKolommen kolommen = KolommenVanKaartRoutine(r.Routine);
        const auto bekend = [&r](const TKaartRoutineKolommen& t) { return t.routine == r.Routine; };
        // Looked up in the table itself, since an unknown number would give empty masks and pass
        // for a routine without columns.
        if (r.Routine != 0 && std::none_of(tabel.begin(), tabel.end(), bekend))
            fouten << r.Code + QStringLiteral(": routine %1 niet in de kolommentabel").arg(r.Routine);
        QStringList verschil;
        bool invoerGetoond = false;
        bool berekendGetoond = false;
        for (int c = 1; c <= 18; ++c) {
            const bool getoond = r.KolomLengte[c] != 0;
            // A column that is written but not shown does not count as computed, and so must not
            // be marked read-only.
            const bool berekend = getoond && (kolommen.schrijft >> c & 1u);
            // Catches both directions: a computed column open to input and an input column that is
            // locked.
            if ((r.KolomAlleenLezen[c] == 1) != berekend)
                verschil << QStringLiteral("kolom %1 %2").arg(c).arg(berekend ? "berekend" : "invoer");
            invoerGetoond = invoerGetoond || (getoond && (kolommen.leest >> c & 1u));
            berekendGetoond = berekendGetoond || berekend;
        }
        if (kolommen.leest != 0 && !invoerGetoond) verschil << QStringLiteral("geen invoerkolom");
        // The explanation speaks of grey columns only when there are some.
        if (r.Toelichting.contains(QStringLiteral("Grijze kolommen")) && !berekendGetoond)
            verschil << QStringLiteral("toelichting");
        if (!verschil.isEmpty()) fouten << r.Code + QStringLiteral(": ") + verschil.join(QStringLiteral(", "));
    }
    // Differences are collected over the whole table, so one failing run names all the boxes
    // concerned.
    EXPECT_TRUE(fouten.isEmpty()) << fouten.join(u'\n').toStdString();
    ResetDoostabel();
}

// The box table selects the routines by number.
TEST_F(KaartRoutinesTest, DoostabelKiestRoutines)
{
    BouwDoostabel();
    const std::pair<const char*, int> rijen[] = {
        {"0220.00", 1}, {"1110.00", 5}, {"1130.00", 7}, {"0930.00", 28}, {"0992.00", 36},
        {"0820.10", 55}, {"4580.00", 34}, {"3040.00", 30}, {"0111.10", 44}, {"0330.00", 62},
    };
    for (auto [code, routine] : rijen) {
        const int i = ZoekCodeIndex(QString::fromLatin1(code));
        // An index of 0 or less means the code was not found; rows start at 1, so reading on would
        // be pointless.
        ASSERT_GT(i, 0) << code;
        EXPECT_EQ(Doostabel().Regel(i).Routine, routine) << code;
    }
    ResetDoostabel();
}

}  // namespace
