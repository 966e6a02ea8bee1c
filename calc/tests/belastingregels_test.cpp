/*
 * Checks the tax rules as plain functions, without a store of items: bracket tax, national
 * insurance premiums, the health care contribution, boxes 2 and 3, and the tax credits. The
 * fixture loads the fiscal parameters and then fills the factors before each test. Larger
 * computations take an input record and fill an output record, and the tests change a few inputs
 * and run again on the same records, so every run has to overwrite the earlier results. Expected
 * amounts are whole euros, and whether a rule cuts off or rounds up is part of what is pinned.
 */
#include "calc/fiscal/belastingregels.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/fiscal/heffingskortingen.h"

#include <gtest/gtest.h>

namespace {

class BelastingregelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitFiscDat();
        VulFiscaleFactoren();
    }
    void TearDown() override { WisFiscaleParameters(); }
};

TEST_F(BelastingregelsTest, SchijvenEnMarginaalTarief)
{
    TSchijfDelen d;
    // 35,129 x 9.45% = 3,319.7 and 14,871 x 37.1% = 5,517.1; each bracket is cut to whole euros,
    // and together they give 8,836.
    EXPECT_EQ(BelastingSchijvenAOW(50000, 70, d), 8836);
    EXPECT_EQ(d.Deel1, 35129);
    EXPECT_EQ(d.Belasting1, 3319);
    EXPECT_EQ(d.Deel2, 14871);
    EXPECT_EQ(d.Belasting2, 5517);
    EXPECT_EQ(d.Deel3, 0);
    EXPECT_EQ(BelastingSchijvenAOW(-100, 70), 0);
    // An income above both bracket lengths, so Deel1 shows the full width of the bracket.
    BelastingSchijvenAOW(40000, 75, d);  // born before 1946: longer first bracket
    EXPECT_EQ(d.Deel1, 35941);
    BelastingSchijvenAOW(100000, 60, d);
    // The second bracket is 68,507 - 35,129 wide; the rest falls into the third.
    EXPECT_EQ(d.Deel2, 33378);
    EXPECT_EQ(d.Deel3, 100000 - 68507);

    // Each limit still belongs to the lower bracket. The flag takes the 17.9 points of AOW premium
    // off the first bracket, 37.1 - 17.9 = 19.2, and makes no difference above it.
    EXPECT_EQ(MarginaalTarief(68508, false), 49.5L);
    EXPECT_EQ(MarginaalTarief(68507, false), 37.1L);
    EXPECT_EQ(MarginaalTarief(35129, true), 19.2L);
    EXPECT_EQ(MarginaalTarief(35130, true), 37.1L);
}

TEST_F(BelastingregelsTest, Tariefsaanpassing)
{
    int32_t overschot = 0, aangepast = 0;
    // The adjustment is 6.5% of the smaller of the deduction and the excess over 68,507: 75,000 -
    // 68,507 = 6,493 exceeds 5,000, so 5,000 counts. A negative deduction gives 0.
    EXPECT_EQ(BerekenTariefsaanpassing(70000, 5000, overschot, aangepast), 325);
    EXPECT_EQ(overschot, 6493);
    EXPECT_EQ(aangepast, 5000);
    EXPECT_EQ(BerekenTariefsaanpassing(60000, -5, overschot, aangepast), 0);
    // 6.5% of 1,000 is 65; the answer is true from one euro above that. For an amount as small as
    // 10 it stays false.
    EXPECT_TRUE(TariefsaanpassingLager(1000, 66));
    EXPECT_FALSE(TariefsaanpassingLager(1000, 65));
    EXPECT_FALSE(TariefsaanpassingLager(10, 100));
}

TEST_F(BelastingregelsTest, PremiesHeelJaar)
{
    EXPECT_EQ(PremieVolksverzekeringenSchijf(35129, 1), 9713);
    EXPECT_EQ(PremieVolksverzekeringenSchijf(35129, 0), 3425);  // 9.75% without AOW
    // The value must survive the cut: a tiny binary rounding error below 8.95 would otherwise turn
    // it into 8.94.
    EXPECT_EQ(AfkappenTweeDecimalen(0.5L * 17.9L), 8.95L);
    // The ratio is kept between 0 and 1.
    EXPECT_EQ(Verhouding(3, 4), 0.75L);
    EXPECT_EQ(Verhouding(-3, 4), 0);
    EXPECT_EQ(Verhouding(5, 4), 1);
    EXPECT_EQ(DeelVanJaar360(QStringLiteral("0101-3112")), 1);
    EXPECT_EQ(DeelVanJaar360(QString()), 0);
    // Months count as 30 days, so July to December is exactly half a year although it has 184
    // calendar days.
    EXPECT_EQ(DeelVanJaar360(QStringLiteral("0107-3112")), 0.5L);

    EXPECT_EQ(AOWFractieJaar(65, 3, QString()), 1);
    EXPECT_EQ(AOWFractieJaar(64, 0, QString()), 1);
    EXPECT_EQ(AOWFractieJaar(64, 4, QString()), 0.25L);  // 90 of 360 days
    // Died on 30 June 2021: 1 January to 30 June counts 180 days (both ends).
    EXPECT_EQ(AOWFractieJaar(64, 4, QStringLiteral("30062021")), 0.5L);

    TPremieInvoer in;
    in.Inkomen = 50000;
    in.Leeftijd = 40;
    in.AOWCode = 40;
    TPremieUitkomst uit;
    EXPECT_EQ(BerekenPremieVolksverzekeringen(in, uit), 9713);
    EXPECT_EQ(uit.BegrensdAOWAnw, 35129);
    // 9.65% of 35,129 is 3,389.9, cut to 3,389.
    EXPECT_EQ(uit.PremieWlz, 3389);
    EXPECT_EQ(uit.PercentageAOW, 17.9L);

    // The same input with another pension code: the 17.9% AOW premium drops out and 9.75% remains.
    in.AOWCode = 66;  // pension age before the year
    EXPECT_EQ(BerekenPremieVolksverzekeringen(in, uit), 3425);
    EXPECT_EQ(uit.AandeelAOW, 0);
}

TEST_F(BelastingregelsTest, PremiesDeelVanHetJaar)
{
    TPremieInvoer in;
    in.Inkomen = 50000;
    in.InkomenBuitenPeriode = 10000;
    in.Leeftijd = 40;
    in.AOWCode = 40;
    in.TellerAOW = 180;
    in.TellerAnw = 180;
    in.TellerWlz = 360;
    in.Noemer = 360;
    in.WijzeAOWAnw = premie::DeelsVerzekerd;
    // This choice outweighs the full counter above: with 360 of 360 days the Wlz base is still 0.
    in.WijzeWlz = premie::NietVerzekerd;
    in.PeriodeAOWAnw = QStringLiteral("0101-3006");  // 180 days, both ends counted
    TPremieUitkomst uit;
    const int32_t premie = BerekenPremieVolksverzekeringen(in, uit);
    EXPECT_EQ(uit.GrondslagAOWAnw, 40000);
    EXPECT_EQ(uit.SchijfAOWAnw, 17564);  // int(35,129 x 0.5)
    EXPECT_EQ(uit.BegrensdAOWAnw, 17564);
    EXPECT_EQ(uit.BegrensdWlz, 0);
    EXPECT_EQ(uit.AandeelAOW, 0.5L);
    // The part of the year counts twice: the bracket was already halved, and the percentages are
    // halved too, giving 8.95 + 0.05 = 9.00.
    EXPECT_EQ(uit.PercentageAOW, 8.95L);
    EXPECT_EQ(uit.PercentageAnw, 0.05L);
    EXPECT_EQ(premie, 1580);  // 17,564 x 9.00%
    EXPECT_EQ(uit.PremieWlz, 0);
}

TEST_F(BelastingregelsTest, BijdrageZvw)
{
    int32_t bijdrage, begrensd, ruimte;
    // The room is the maximum contribution income less the 50,000 already counted. It limits the
    // 20,000 to 8,311; 5.75% of that is 477, and 1,000 - 477 = 523 is left.
    EXPECT_EQ(BerekenTeBetalenBijdrageZvw(50000, 20000, 1000, bijdrage, begrensd, ruimte), 523);
    EXPECT_EQ(ruimte, 8311);
    EXPECT_EQ(begrensd, 8311);
    EXPECT_EQ(bijdrage, 477);
    // A difference of exactly 1 is not charged; 2 is.
    EXPECT_EQ(BerekenTeBetalenBijdrageZvw(50000, 20000, 478, bijdrage, begrensd, ruimte), 0);
    EXPECT_EQ(BerekenTeBetalenBijdrageZvw(50000, 20000, 479, bijdrage, begrensd, ruimte), 2);

    EXPECT_EQ(BijdrageinkomenUitBijdrage7(1000, 70), 1000);   // 1,001 derived: within 10
    // More than 10 away from the derived income, so the derived 1,001 replaces the 1,020 passed
    // in.
    EXPECT_EQ(BijdrageinkomenUitBijdrage7(1020, 70), 1001);
    EXPECT_EQ(BijdrageinkomenUitBijdrage575(0, 575), 10001);
}

TEST_F(BelastingregelsTest, Box2EnBox3)
{
    EXPECT_EQ(BelastingBox2(100000), 26900);
    EXPECT_EQ(BelastingBox2(-5), 0);
    EXPECT_EQ(BelastingBox2Variant(100000, QStringLiteral("1")), 25000);
    EXPECT_EQ(BelastingBox2Variant(100000, QStringLiteral("2")), 26250);
    // The inverse of the line above, with the same variant.
    EXPECT_EQ(InkomenUitBelastingBox2(26250, QStringLiteral("2")), 100000);
    EXPECT_EQ(BelastingBox3(1000), 310);

    TForfaitairRendementDelen d;
    // 50,000: 33,500 at 0.03% (10) and 16,500 at 5.69% (938).
    EXPECT_EQ(ForfaitairRendementDelen(50000, d), 948);
    EXPECT_EQ(d.Schijf1Laag, 33500);
    // Each part is cut separately: between 50,000 and 950,000, 189,000 x 0.03% = 56 and 711,000 x
    // 5.69% = 40,455; the last 50,000 at 5.69% gives 2,845.
    EXPECT_EQ(BerekenForfaitairRendement(1000000), 948 + 56 + 40455 + 2845);
    EXPECT_EQ(BerekenForfaitairRendement(0), 0);

    EXPECT_EQ(ForfaitairRendementCategorie(100000, 2020, 2), 0);
    EXPECT_EQ(ForfaitairRendementCategorie(12345, 2021, 2), 702);
    EXPECT_EQ(ForfaitairRendementCategorie(100001, 2021, 3), 2461);  // debts round up
    EXPECT_EQ(ForfaitairRendementCategorie(100000, 2021, 4), 0);

    // The third argument sets the precision, six decimals for 4 and four decimals for 1. Unlike
    // Verhouding, this ratio may exceed 1.
    EXPECT_EQ(VerhoudingAfgerond(1, 3, 4), 0.333333L);
    EXPECT_EQ(VerhoudingAfgerond(1, 3, 1), 0.3333L);
    EXPECT_EQ(VerhoudingAfgerond(3, 2, 1), 1.5L);
    EXPECT_EQ(VerhoudingAfgerond(0, 2, 1), 0);
    EXPECT_TRUE(BovenBox3Drempels(0, 2500, 0));
    // The amounts are tested one by one: two of 2,499 do not pass the threshold together.
    EXPECT_FALSE(BovenBox3Drempels(0, 2499, 2499));
    EXPECT_EQ(WaardeBovenDrempel2500(2499), 0);
    // The expected value is taken from the parameter itself, so this check follows a change of the
    // threshold.
    EXPECT_EQ(BeperkTotDrempelSchulden(10000, true), std::min(10000, DrempelSchulden(true)));
    EXPECT_EQ(VrijstellingGroeneBeleggingen(200000, 2), 120858);
    EXPECT_EQ(VrijstellingGroeneBeleggingen(200000, 3), 0);
    EXPECT_EQ(NegentigProcent(1001), 901);
    // 4% of 10,150 is 406, and 13/52 of it is 101.5, cut to 101. Five weeks of 404 give 38.
    EXPECT_EQ(VierProcentNaarWeken(10150, 20), 101);  // at most 13 weeks
    EXPECT_EQ(VierProcentNaarWeken(10100, 5), 38);
}

TEST_F(BelastingregelsTest, Heffingskortingen)
{
    int32_t afbouw = 0;
    EXPECT_EQ(BerekenAlgemeneHeffingskorting(21043, afbouw), 2837);
    EXPECT_EQ(BerekenAlgemeneHeffingskorting(30000, afbouw), 2302);
    EXPECT_EQ(afbouw, 535);
    EXPECT_EQ(BerekenAlgemeneHeffingskorting(100000, afbouw), 0);

    EXPECT_EQ(BerekenArbeidskorting(30000, 4205, afbouw), 4055);  // the caps are cumulative
    EXPECT_EQ(BerekenArbeidskorting(0, 4205, afbouw), 0);
    EXPECT_EQ(BerekenArbeidskorting(35652, 4205, afbouw), 4205);
    EXPECT_EQ(afbouw, 0);
    // With a maximum of 0 only the phase-out is left: 6% of 40,000 - 35,652 is 260, and the result
    // is not raised to 0.
    EXPECT_EQ(BerekenArbeidskorting(40000, 0, afbouw), -260);

    EXPECT_EQ(MaximumArbeidskortingAOW(64, 0), 4205);
    EXPECT_EQ(MaximumArbeidskortingAOW(63, 5), 4205);
    EXPECT_EQ(MaximumArbeidskortingAOW(65, 7), 2177);
    // The gap between both maxima is spread over the year: with pension month 7, the 5 months
    // after it count at the lower maximum.
    EXPECT_EQ(MaximumArbeidskortingAOW(64, 7), 4205 - 845);  // 2,028.85 x 5/12

    // 15% of the 2,030 above 37,970 comes off the 1,703.
    EXPECT_EQ(BerekenOuderenkorting(40000), 1399);
    EXPECT_EQ(BerekenOuderenkorting(37970), 1703);
    EXPECT_EQ(BerekenCombinatiekorting(10000, 0), 555);
    EXPECT_EQ(BerekenCombinatiekorting(5153, 0), 0);
    EXPECT_EQ(BerekenCombinatiekorting(5153, 1), 0);  // condition met, nothing built up
    // Three years at 223 make 669, less the 100 already used; the 1,000 does not limit it.
    EXPECT_EQ(BerekenLevensloopverlofkorting(1000, 100, 3), 569);
    EXPECT_EQ(HeffingskortingGroeneBeleggingen(10000), 70);
    int32_t vlag = -1;
    EXPECT_EQ(BeperkUitbetaling1333(1000, QStringLiteral("31121962"), vlag), 1000);
    EXPECT_EQ(vlag, 0);
    // Born in 1963 or later, 13.33% of 1,000 is paid out, rounded up to 134, and the flag reports
    // the limit. One day older keeps the full amount.
    EXPECT_EQ(BeperkUitbetaling1333(1000, QStringLiteral("01011963"), vlag), 134);
    EXPECT_EQ(vlag, 1);
}

TEST_F(BelastingregelsTest, KortingRecordSplitsing)
{
    THeffingskortingRecord r;
    r[5].Bedrag = 99;  // cleared by the computation
    THeffingskortingInvoer in;
    in.InkomenAlgemeen = 30000;
    in.Arbeidsinkomen = 30000;
    in.AOWCode = 65;
    in.InkomenOuderen = 40000;
    in.AlleenstaandeOuder = true;
    BerekenHeffingskortingen(r, in);
    EXPECT_EQ(r[5].Bedrag, 0);
    EXPECT_EQ(r[hk::Algemeen].Bedrag, 2302);
    EXPECT_EQ(r[hk::AfbouwAlgemeen].Bedrag, 535);
    EXPECT_EQ(r[hk::MaximumArbeid].Bedrag, 2177);
    EXPECT_EQ(r[hk::Arbeid].Bedrag, 2177);  // capped at the pension-age maximum
    EXPECT_EQ(r[hk::Ouderen].Bedrag, 1399);
    EXPECT_EQ(r[hk::AlleenstaandeOuderen].Bedrag, 443);

    // Unrounded parts: 37.1% shares for the general credit, 19.2% for the senior credit.
    EXPECT_NEAR(static_cast<double>(r[hk::Algemeen].Belasting), 2302 * 9.45 / 37.1, 1e-9);
    EXPECT_NEAR(static_cast<double>(r[hk::Ouderen].Belasting), 1399 * 63.0 / 128, 1e-9);
    // With pension code 65 no AOW premium is due, so the credit has no AOW part and the combined
    // AOW/Anw part equals the Anw part.
    EXPECT_EQ(r[hk::Ouderen].AOW, 0);
    EXPECT_EQ(r[hk::Ouderen].AOWAnw, r[hk::Ouderen].Anw);
    long double belasting = 0;
    // Slots 0 to 12 are the separate credits; the totals slot has to equal their sum.
    for (int i = 0; i <= 12; ++i) belasting += r[i].Belasting;
    EXPECT_NEAR(static_cast<double>(r[hk::Totalen].Belasting), static_cast<double>(belasting), 1e-9);
    // The maximum of the labour credit gets rounded parts.
    EXPECT_EQ(r[hk::MaximumArbeid].Belasting, 555);  // 2,177 x 27/106 = 554.5
    EXPECT_EQ(r[hk::MaximumArbeid].AOW, 1050);

    // Code 64 without the senior condition: no senior credits.
    in.AOWCode = 64;
    in.OuderenVoorwaarde = 0;
    BerekenHeffingskortingen(r, in);
    EXPECT_EQ(r[hk::Ouderen].Bedrag, 0);
    EXPECT_EQ(r[hk::AlleenstaandeOuderen].Bedrag, 0);

    // Scaling the labour credit up to an amount.
    in.AOWCode = 40;
    in.Arbeidsinkomen = 100;
    BerekenHeffingskortingen(r, in);
    // ASSERT, because the scaling below is meant to start from a labour credit of 5, lower than
    // the 53 asked for.
    ASSERT_EQ(r[hk::Arbeid].Bedrag, 5);
    BeperkHeffingskortingen(53, r);
    const THeffingskorting& a = r[hk::Arbeid];
    // The scaled parts go into the copy fields, and together they make up the requested amount.
    // The totals then follow the copies instead of the original parts.
    EXPECT_NEAR(static_cast<double>(a.KopieBelasting + a.KopieAOW + a.KopieAnw + a.KopieWlz), 53, 1e-9);
    long double kopie = 0;
    for (int i = 0; i <= 12; ++i) kopie += r[i].KopieBelasting;
    EXPECT_NEAR(static_cast<double>(r[hk::Totalen].Belasting), static_cast<double>(kopie), 1e-9);
}

}  // namespace
