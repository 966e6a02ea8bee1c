/*
 * Checks the tax, premium, deduction and allowance rules for the following year against fixed
 * amounts. The functions read shared indication parameters, which the fixture loads before each
 * test and resets after it. Most tests call one function on both sides of a limit, with zero or
 * negative input beside it. Rounding differs per rule, up, down or to the nearest euro, and
 * several expected values are written as sums to show which parts are rounded on their own.
 */
#include "calc/fiscal/volgjaarregels.h"

#include "foundation/tavfout.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class Volgjaarregels : public ::testing::Test {
protected:
    // The parameters must be loaded before a rule is called; the tests themselves never do this.
    void SetUp() override { InitIndicatieParameters(); }
    void TearDown() override { ResetIndicatieParameters(); }
};

// Box-1 tax rounds each bracket down separately: the top one is 10,602 x 49.5% = 5247.99 and
// counts as 5247. Rounding only the total would give one euro more.
TEST_F(Volgjaarregels, SchijvenEnTariefsaanpassing)
{
    EXPECT_EQ(EersteSchijfgrensVolgjaar(75), 35472);
    // Age 76 is the first with the higher bracket limit.
    EXPECT_EQ(EersteSchijfgrensVolgjaar(76), 36409);
    EXPECT_EQ(BovengrensTweedeSchijf(), 69398);

    int32_t b = 0, c = 0;
    // The excess is 60,000 + 20,000 - 69,398 = 10,602. The adjustment applies to the smaller of
    // the excess (b) and the deductible items (c).
    EXPECT_EQ(Tariefsaanpassing(60000, 20000, b, c), 1007);  // 9.5% of 10,602
    EXPECT_EQ(b, 10602);
    EXPECT_EQ(c, 10602);
    EXPECT_EQ(Tariefsaanpassing(80000, 5000, b, c), 475);  // the items are smaller than the excess
    EXPECT_EQ(c, 5000);
    EXPECT_EQ(Tariefsaanpassing(30000, 5000, b, c), 0);
    // An income that stays below the limit gives an excess of 0, not a negative one.
    EXPECT_EQ(b, 0);

    // 9.42% of 35,472 + 37.07% of 33,926 + 49.5% of 10,602
    EXPECT_EQ(BelastingBox1Volgjaar(80000, 40), 3341 + 12576 + 5247);
    EXPECT_EQ(BelastingBox1Volgjaar(-100, 40), 0);
    EXPECT_EQ(BelastingBox2Volgjaar(-100), 0);
    EXPECT_EQ(BelastingBox2Volgjaar(1000), 269);
    EXPECT_EQ(BelastingBox3Volgjaar(-1000), 0);
}

TEST_F(Volgjaarregels, Box3Voordeel)
{
    // The savings part has a negative yield. Rounding down makes it more negative, and it is
    // rounded apart from the invested part, so the two cannot be merged into one rate.
    EXPECT_EQ(VoordeelBox3Volgjaar(50650), -4 + 924);
    EXPECT_EQ(VoordeelBox3Volgjaar(0), 0);
    EXPECT_EQ(VoordeelBox3Volgjaar(-5), 0);
    // Second bracket: 21% of 100,000 saved (-3 rounded down), the rest invested.
    EXPECT_EQ(VoordeelBox3Volgjaar(150650), -4 + 924 - 3 + 4368);
    EXPECT_EQ(HeffingVrijVermogenVolgjaar(true), 101300);
    // The threshold is never more than the debt itself: with the flag set, the whole 5,000 falls
    // under it; without it the threshold stops at 3,200.
    EXPECT_EQ(SchuldendrempelVolgjaar(5000, false), 3200);
    EXPECT_EQ(SchuldendrempelVolgjaar(5000, true), 5000);
    EXPECT_EQ(SchuldendrempelVolgjaar(-5, true), 0);
}

TEST_F(Volgjaarregels, Aftrekposten)
{
    int32_t drempel = 0;
    // The threshold is 1% of the income but at least 60, so 100 - 60 = 40 is deductible.
    EXPECT_EQ(AftrekbareGiften(3000, 100, drempel), 40);
    EXPECT_EQ(drempel, 60);  // 1% would be 30
    // 9,000 - 500 = 8,500 is above the cap, so 10% of 50,000 remains.
    EXPECT_EQ(AftrekbareGiften(50000, 9000, drempel), 5000);  // at most 10% of the income
    EXPECT_EQ(drempel, 500);
    EXPECT_EQ(AftrekbareGiften(-10, 100, drempel), 0);

    EXPECT_EQ(DrempelZorgkosten(-500, 1), 141);
    // The second argument is the number of persons; the minimum threshold doubles for two.
    EXPECT_EQ(DrempelZorgkosten(1000, 2), 282);
    EXPECT_EQ(DrempelZorgkosten(52986, 1), 709 + 575);

    // 36,409 is the last income with an increase. Below age 65 it is 40% of the costs, from 65 on
    // 113%.
    EXPECT_EQ(VerhogingZorgkostenVolgjaar(1000, 36410, 1, 0, 70), 0);
    EXPECT_EQ(VerhogingZorgkostenVolgjaar(1000, 36409, 1, 0, 64), 400);
    EXPECT_EQ(VerhogingZorgkostenVolgjaar(1000, 36409, 1, 0, 65), 1130);
    // The fourth argument is the partner's age. It counts only with two persons, which is why the
    // next line falls back to 400.
    EXPECT_EQ(VerhogingZorgkostenVolgjaar(1000, 36409, 2, 65, 40), 1130);
    EXPECT_EQ(VerhogingZorgkostenVolgjaar(1000, 36409, 1, 65, 40), 400);

    EXPECT_EQ(BegrensReisaftrek(3000), 2214);
    EXPECT_EQ(AftrekGeenOfGeringeSchuld(1000), 867);
    EXPECT_EQ(DrempelStudiekosten(), 250);
}

TEST_F(Volgjaarregels, OndernemersEnForfait)
{
    EXPECT_EQ(ZelfstandigenaftrekVolgjaar(true), 6310);
    EXPECT_EQ(ZelfstandigenaftrekVolgjaar(false), 3155);
    EXPECT_EQ(StartersaftrekVolgjaar(true, "j", true), 2123);
    // Half of 2123 is 1061.50, rounded up.
    EXPECT_EQ(StartersaftrekVolgjaar(true, "j", false), 1062);
    EXPECT_EQ(StartersaftrekVolgjaar(true, "n", true), 0);
    EXPECT_EQ(StartersaftrekVolgjaar(false, "j", true), 0);
    // The exemption rounds away from zero on both sides, so profit and loss of the same size give
    // the same figure.
    EXPECT_EQ(MKBWinstvrijstellingVolgjaar(1001), 141);   // 140.14 up
    EXPECT_EQ(MKBWinstvrijstellingVolgjaar(-1001), -141); // down for a loss
    EXPECT_EQ(TerbeschikkingsvrijstellingVolgjaar(1001), 121);

    EXPECT_EQ(EigenwoningforfaitVolgjaar(12500, 365), 0);
    EXPECT_EQ(EigenwoningforfaitVolgjaar(300000, 365), 1350);
    // 73 of 365 days is one fifth of 1350.
    EXPECT_EQ(EigenwoningforfaitVolgjaar(300000, 73), 270);
    // Above 1,130,000 a higher rate applies to the excess only: 0.45% of 1,130,000 is 5085 and
    // 2.35% of the other 100,000 is 2350.
    EXPECT_EQ(EigenwoningforfaitVolgjaar(1230000, 365), 5085 + 2350);
    EXPECT_EQ(EigenwoningforfaitVolgjaar(-1, 365), 0);
}

TEST_F(Volgjaarregels, Kortingen)
{
    EXPECT_EQ(AlgemeneHeffingskortingVolgjaar(21317), 2888);
    EXPECT_EQ(AlgemeneHeffingskortingVolgjaar(31317), 2888 - 600);
    EXPECT_EQ(AlgemeneHeffingskortingVolgjaar(200000), 0);

    EXPECT_EQ(ArbeidskortingVolgjaar(10000, 4260), 455);
    EXPECT_EQ(ArbeidskortingVolgjaar(36649, 4260), 4260);
    // The second argument is the maximum credit, and a lower one caps the result.
    EXPECT_EQ(ArbeidskortingVolgjaar(36649, 4000), 4000);
    EXPECT_EQ(ArbeidskortingVolgjaar(200000, 4260), 0);
    EXPECT_EQ(ArbeidskortingVolgjaar(-5, 4260), 0);

    EXPECT_EQ(CombinatiekortingVolgjaar(5219, 0), 0);
    EXPECT_EQ(CombinatiekortingVolgjaar(6219, 0), 115);
    EXPECT_EQ(CombinatiekortingVolgjaar(100000, 0), 2534);
    EXPECT_EQ(OuderenkortingVolgjaar(38464), 1726);
    // 10,000 above the limit costs 15%: 1726 - 1500 = 226. At 60,000 the reduction exceeds the
    // credit, which then stops at 0.
    EXPECT_EQ(OuderenkortingVolgjaar(48464), 226);
    EXPECT_EQ(OuderenkortingVolgjaar(60000), 0);

    // Full payment needs both a birth date before 1963 and the flag; if either is missing, 67 of
    // the 1000 remains. Dates are written day, month, year without separators.
    EXPECT_EQ(UitbetaalbaarDeelKorting(1000, "31121962", true), 1000);
    EXPECT_EQ(UitbetaalbaarDeelKorting(1000, "31121962", false), 67);
    EXPECT_EQ(UitbetaalbaarDeelKorting(1000, "01011963", true), 67);

    for (bool aow : {false, true}) {
        const TKortingDelen d = VerdeelKortingen(2888, aow);
        // The parts must add up to the credit exactly, so rounding them may not gain or lose a
        // euro.
        EXPECT_EQ(d.Belasting + d.AOW + d.ANW + d.WLZ, 2888);
        EXPECT_EQ(d.AOW == 0, aow);
    }
    EXPECT_EQ(VerdeelKortingen(2888, false).WLZ, 752);
}

TEST_F(Volgjaarregels, PremiesEnBijdrage)
{
    EXPECT_EQ(PremieVolksverzekeringenVolgjaar(10000, 1), 2765);
    // Without the AOW part 9.75% remains of the 27.65%.
    EXPECT_EQ(PremieVolksverzekeringenVolgjaar(10000, 0), 975);
    EXPECT_EQ(PremieVolksverzekeringenVolgjaar(-10, 1), 0);
    // The days are counted in a year of 360, so 180 halves the AOW base. The income is first cut
    // to the bracket limit of 35,472.
    const TPremies p = PremiesMetPeriodes(100000, 40, TPremieDagen{180, 360, 360});
    EXPECT_EQ(p.AOW, 3174);  // 17.9% of half of 35,472
    EXPECT_EQ(p.ANW, 35);
    EXPECT_EQ(p.WLZ, 3423);
    EXPECT_EQ(BijdrageZvwVolgjaar(10000), 550);
    EXPECT_EQ(MaximumBijdrageinkomenZvwVolgjaar(), 59706);
}

TEST_F(Volgjaarregels, Lijfrenteruimten)
{
    // The income is capped at 102,029 before the 12,837 is subtracted.
    EXPECT_EQ(PremiegrondslagVolgjaar(200000), 102029 - 12837);
    EXPECT_EQ(JaarruimteVolgjaar(65, 50000, 0, 0), 0);
    // (50,000 - 12,837) x 13.3% = 4942.68 becomes 4943. Then 6.27 x 100 for pension growth and the
    // 50 are subtracted.
    EXPECT_EQ(JaarruimteVolgjaar(40, 50000, 100, 50), 4943 - 627 - 50);
    EXPECT_EQ(JaarruimteVolgjaar(40, 10000, 0, 0), 0);
    EXPECT_EQ(ReserveringsruimteLijfrente("01011980", 100000, 100000), 7356);
    EXPECT_EQ(ReserveringsruimteLijfrente("01011960", 100000, 100000), 14643);
    EXPECT_EQ(ReserveringsruimteLijfrente("01011980", 500, 100000), 500);
    // The third argument is the base: 17% of 1001 is 170.17, rounded up. In the cases before it
    // the age-dependent maximum or the unused room of 500 is lower and decides.
    EXPECT_EQ(ReserveringsruimteLijfrente("01011980", 100000, 1001), 171);
    EXPECT_EQ(TekstFactorJaarruimte(), "0,133");
    EXPECT_EQ(TekstFactorPensioenaangroei(), "6,27");
    EXPECT_EQ(TekstPercentageTariefsaanpassing(), "9,50");
    EXPECT_EQ(TekstTariefBox2Volgjaar(), "26,90%");
}

TEST_F(Volgjaarregels, Zorgtoeslag)
{
    int32_t norm = 0;
    EXPECT_EQ(ZorgtoeslagFormuleAlleen(22356, 0, 0, norm, 1, ""), 1749 - 413);
    EXPECT_EQ(norm, 413);
    // An allowance that would be 20 is 0: 1,749 - 1,729.
    EXPECT_EQ(ZorgtoeslagFormuleAlleen(32025, 0, 0, norm, 1, ""), 0);
    EXPECT_EQ(norm, 1729);
    EXPECT_EQ(ZorgtoeslagFormuleAlleen(31975, 0, 0, norm, 1, ""), 27);  // norm 1,722
    // As with the current-year rule, 0 months means the whole year, so 6 gives half of 1336.
    EXPECT_EQ(ZorgtoeslagFormuleAlleen(22356, 6, 0, norm, 1, ""), 668);
    EXPECT_EQ(ZorgtoeslagFormuleAlleen(22356, 0, 88273, norm, 1, ""), 1336);
    EXPECT_EQ(ZorgtoeslagFormuleAlleen(22356, 0, 88274, norm, 1, ""), 0);
    EXPECT_EQ(ZorgtoeslagFormuleAlleen(22356, 0, 0, norm, 1, "n"), 0);
    EXPECT_EQ(ZorgtoeslagFormulePartners(22356, 0, 0, norm, 1, 1, "", ""), 3498 - 944);
    EXPECT_EQ(ZorgtoeslagFormulePartners(22356, 0, 0, norm, 1, 1, "", "n"), 403);  // (1,749 - 944) / 2
    EXPECT_EQ(ZorgtoeslagFormulePartners(22356, 0, 88274, norm, 1, 1, "", ""), 0);
    const TZorgtoeslagIndicatie z = ZorgtoeslagIndicatie(22356, 0, 0, 88274);
    // The last amount is above the asset limit and takes away the partner's and the joint
    // allowance, but not the declarant's own.
    EXPECT_EQ(z.Aangever, 1336);
    EXPECT_EQ(z.Partner, 0);
    EXPECT_EQ(z.Samen, 0);
    EXPECT_EQ(VermogensgrensIndicatie(true), 50467);
    EXPECT_EQ(VermogensgrensIndicatie(false), 69370);
}

TEST_F(Volgjaarregels, KindgebondenBudgetEnOpvang)
{
    TKindgebondenBudget uit;
    // 1,220 - 6.75% of the income above 39,596.
    EXPECT_EQ(KindgebondenBudgetBedrag(39596 + 17719, 0, 1, uit, false, 0, 0), 24);
    // 17,733 x 6.75% = 1196.98, rounded to 1197, leaves 1220 - 1197 = 23, and an amount that small
    // is not paid.
    EXPECT_EQ(KindgebondenBudgetBedrag(39596 + 17733, 0, 1, uit, false, 0, 0), 0);  // 23
    EXPECT_EQ(KindgebondenBudgetBedrag(0, 0, 0, uit, false, 0, 0), 0);
    // 2 + 1 + 1 makes four children: 1001 comes on top of 3327, then 251 and 447 for the last two
    // counts and 3285 for the flag.
    EXPECT_EQ(KindgebondenBudgetBedrag(0, 0, 2, uit, true, 1, 1), 3327 + 1001 + 251 + 447 + 3285);
    EXPECT_EQ(KindgebondenBudgetBedrag(0, 31747 + 88274, 1, uit, true, 0, 0), 0);
    EXPECT_EQ(KindgebondenBudgetBedrag(0, 31747 + 88273, 1, uit, true, 0, 0), 1220 + 3285);

    // The price of 10 is cut to a maximum rate of 8.50 for this kind.
    EXPECT_EQ(MaximaleOpvangkosten('d', 10, 100, 100), 850);
    EXPECT_EQ(MaximaleOpvangkosten('b', 5, 10, 100), 70);      // 140% of the hours worked
    EXPECT_EQ(MaximaleOpvangkosten('x', 10, 1000, 1000), 1500); // at most 230 hours: 6.52 x 230
}

TEST_F(Volgjaarregels, Huurtoeslag)
{
    EXPECT_NEAR(static_cast<double>(BasishuurHuurtoeslag(1, 10000, 40)), 237.62, 1e-9);
    EXPECT_EQ(BasishuurHuurtoeslag(1, 3 * 22700 + 1, 40), 0);
    EXPECT_EQ(BasishuurHuurtoeslag(-1, 10000, 40), 0);
    // Gives the part of 300 that lies above 237.62, with 442.46 as the upper bound.
    EXPECT_NEAR(static_cast<double>(DeelBoven(442.46L, 237.62L, 300)), 62.38, 1e-9);

    THuurtoeslagInvoer in;
    in.Huishouden = 1;
    in.Inkomen = 10000;
    in.Huur = 700;
    in.Leeftijd1 = 30;
    THuurtoeslagDelen d = BerekenHuurtoeslagDelen(in);
    // The rent of 700 is cut into layers: 237.62 to 442.46 counts in full (A), up to 633.25 for
    // 65% (B), and the last 66.75 for 40% (C).
    EXPECT_NEAR(static_cast<double>(d.A), 204.84, 1e-9);
    EXPECT_NEAR(static_cast<double>(d.B), 124.01, 1e-9);  // 65% of 190.79
    EXPECT_NEAR(static_cast<double>(d.C), 26.70, 1e-9);   // 40% of 66.75
    // (204.84 + 124.01 + 26.70) x 12 = 4266.60, rounded only after the twelve months.
    EXPECT_EQ(d.Jaar, 4267);

    in.Leeftijd1 = 21;  // a young household counts only up to 442.46
    d = BerekenHuurtoeslagDelen(in);
    EXPECT_EQ(d.B, 0);
    EXPECT_EQ(d.C, 0);
    // The same input struct is used again, so the age goes back to 30; otherwise the youth rule
    // would already make part C zero.
    in.Leeftijd1 = 30;
    in.Huishouden = 3;  // several persons: part C only with the special mark
    EXPECT_EQ(BerekenHuurtoeslagDelen(in).C, 0);
    // A rent above the limit is not cut down to it: the whole allowance is lost.
    in.Huur = 800;  // above the counting limit
    EXPECT_EQ(BerekenHuurtoeslagDelen(in).Jaar, 0);
}

TEST_F(Volgjaarregels, OverloopGeeftBereikfout)
{
    int32_t b = 0, c = 0;
    // The income and the items together exceed the int32 range, which must give an exception
    // instead of a wrapped sum.
    EXPECT_THROW(Tariefsaanpassing(std::numeric_limits<int32_t>::max(), 1, b, c), std::exception);
}

}  // namespace
