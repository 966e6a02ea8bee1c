/*
 * Checks the deduction rules, from travel and housing to care costs, gifts and annuity room,
 * against amounts worked out by hand. The fixture loads the fiscal parameters before each test and
 * wipes them afterwards, so no test leans on another. Several rules return the main amount and
 * hand back side results through reference arguments, which the checks read right after the call
 * that filled them. Many cases sit on either side of a threshold or at a cap, and the expected
 * numbers also pin whether a rule cuts fractions off or rounds them up.
 */
#include "calc/fiscal/aftrekregels.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "calc/fiscal/landen.h"
#include "calc/fiscal/ondernemersregels.h"
#include "foundation/tavfout.h"

#include <gtest/gtest.h>

namespace {

class AftrekregelsTest : public ::testing::Test {
protected:
    // The rules take no parameter table as an argument, so this load has to run before the first
    // call.
    void SetUp() override { InitFiscDat(); }
    void TearDown() override { WisFiscaleParameters(); }
};

TEST_F(AftrekregelsTest, Reisaftrek)
{
    struct Geval {
        int32_t afstand, dagen;
        const char* periode;
        int32_t verwacht, reisdagen;
    };
    // 10 km gives nothing and 11 km the first amount. The number of travel days is reported as 0
    // where the table applies and filled where the amount is worked out per kilometre: 3 days a
    // week give 3 x 52 = 156, and 2 days over half a year give 104 x 181/365 = 51.57, cut to 51.
    const Geval gevallen[] = {
        {10, 5, "0101-3112", 0, 0},
        {11, 4, "0101-3112", 471, 0},
        {11, 4, "0101-3006", 234, 0},        // 471 x 181/365, rounded up
        {85, 3, "0101-3112", 1639, 0},       // table: 2,185 x 3/4 rounded up
        {95, 3, "0101-3112", 2185, 156},     // 95 x 156 x 0.24 = 3,557, capped
        {91, 2, "0101-3006", 1114, 51},      // 91 x 51 x 0.24 rounded up
        {95, 4, "0101-3112", 2185, 0},       // more than 3 days: the table
    };
    for (const Geval& g : gevallen) {
        // Start at -1, which no case expects, so a result that is not written cannot pass as a
        // valid 0.
        int32_t dagen = -1, reisdagen = -1;
        EXPECT_EQ(BerekenReisaftrek(g.afstand, g.dagen, QString::fromLatin1(g.periode), dagen, reisdagen), g.verwacht)
            << g.afstand << " km " << g.dagen << " dagen " << g.periode;
        EXPECT_EQ(reisdagen, g.reisdagen) << g.afstand;
    }
    int32_t bedrag = 3000;
    // Caps in place: the argument is both input and result. The cap is the same 2,185 that limits
    // the long distances above.
    MaximeerReisaftrek(bedrag);
    EXPECT_EQ(bedrag, 2185);
    // Both results fit 365 less the days of the second period: 365 - 184 = 181 and 365 - 31 = 334.
    // The second case shows that the result is not simply the length of the first period.
    EXPECT_EQ(MaximumDagen(QStringLiteral("0101-3006"), QStringLiteral("0107-3112")), 181);
    EXPECT_EQ(MaximumDagen(QStringLiteral("0101-3101"), QStringLiteral("0101-3101")), 334);
}

TEST_F(AftrekregelsTest, Bijtelling)
{
    struct Geval {
        int variant;
        const char* soort;
        int32_t verwacht;
    };
    // Neither argument decides alone: soort 3 gives 4, 15, 21 and 21 for variants 1 to 4, while
    // variant 1 gives 4, 8, 12 or 35 depending on soort.
    const Geval gevallen[] = {{1, "5", 35}, {2, "3", 15}, {1, "6", 4}, {3, "3", 21}, {4, "3", 21},
                              {1, "7", 8},  {1, "8", 12}, {2, "8", 22}, {2, "1", 25}, {1, "3", 4}};
    for (const Geval& g : gevallen)
        EXPECT_EQ(BijtellingPercentage(g.variant, QString::fromLatin1(g.soort)), g.verwacht)
            << g.variant << " " << g.soort;

    int32_t meerwaarde = -1;
    // 12% of 30,001 is 3,600.12, cut to 3,600. The value stays under the limit, so no excess is
    // reported.
    EXPECT_EQ(BijtellingNulEmissieAuto(2021, 30001, meerwaarde), 3600);
    EXPECT_EQ(meerwaarde, 0);
    // The excess is 55,001 - 45,000 = 10,001. The amount fits 8% of 45,000 plus 22% of the excess:
    // 3,600 + 2,200.22, cut to 5,800.
    EXPECT_EQ(BijtellingNulEmissieAuto(2020, 55001, meerwaarde), 5800);
    EXPECT_EQ(meerwaarde, 10001);
    // A year without this rule gives 0 and must also reset the excess, which still holds 10,001
    // from the call before.
    EXPECT_EQ(BijtellingNulEmissieAuto(2018, 55000, meerwaarde), 0);
    EXPECT_EQ(meerwaarde, 0);
}

TEST_F(AftrekregelsTest, Woningforfait)
{
    // Up to 1,110,000 the rate is 0.5%; above it 2.35% applies to the excess alone. One euro over
    // the limit therefore adds nothing after cutting, and 100,000 over adds 2,350.
    EXPECT_EQ(WoningforfaitTabel2021(1110000, 365), 5550);
    EXPECT_EQ(WoningforfaitTabel2021(1110001, 365), 5550);
    EXPECT_EQ(WoningforfaitTabel2021(1210000, 365), 5550 + 2350);
    EXPECT_EQ(WoningforfaitTabel2021(300000, 365), 1500);
    // Part of a year is prorated and cut: 1,500 x 181/365 = 743.8 becomes 743, whereas the travel
    // deduction rounds the same kind of fraction up.
    EXPECT_EQ(WoningforfaitTabel2021(300000, 181), 743);
    EXPECT_EQ(WoningforfaitTabel2021(20000, 365), 40);  // second row: 0.20%
    EXPECT_EQ(WoningforfaitTabel2021(-1, 365), 0);
    EXPECT_EQ(WoningforfaitTabelB2021(100000, 365), 1450);
    EXPECT_EQ(WoningforfaitTabelB2021(0, 365), 0);
    EXPECT_EQ(WoningforfaitTabelB2021(1110001, 365), 16095);
    // A full year is 366 days here because 2020 is a leap year; 1.55% of 1,090,000 is 16,895.
    EXPECT_EQ(WoningforfaitTabel2020(1090000, 366), 16895);
    EXPECT_EQ(WoningforfaitTabel2020(10000, 366), 90);
    EXPECT_EQ(WoningforfaitVast2021(500000, QStringLiteral("0101-3112")), 4000);
    // The flat 0.8% also stops at 1,110,000 (8,880), after which the same 2.35% applies to the
    // remaining 100,000.
    EXPECT_EQ(WoningforfaitVast2021(1210000, QStringLiteral("0101-3112")), 8880 + 2350);
    EXPECT_EQ(WoningforfaitVast2021(0, QStringLiteral("0101-3112")), 0);
    EXPECT_EQ(TachtigProcent(101), 81);
}

TEST_F(AftrekregelsTest, VerhuurdeWoning)
{
    // The rent is passed in and also comes back through this argument, because the rule may
    // replace it.
    int32_t huur = -1;
    EXPECT_EQ(LeegwaardeRatio(0, 100000, QStringLiteral("n"), huur), 0);
    EXPECT_EQ(LeegwaardeRatio(1000, 100000, QStringLiteral("n"), huur), 45);  // exactly 10 per mille
    // The rent as a share of the value picks the row, and a row includes its upper limit: exactly
    // 1% gives 45, one euro more gives 51. The same holds at 7%, where 78 becomes 85.
    EXPECT_EQ(LeegwaardeRatio(1001, 100000, QStringLiteral("n"), huur), 51);
    EXPECT_EQ(LeegwaardeRatio(7000, 100000, QStringLiteral("n"), huur), 78);
    EXPECT_EQ(LeegwaardeRatio(7001, 100000, QStringLiteral("n"), huur), 85);
    // A value of 0 has no rent share, so the result is 0.
    EXPECT_EQ(LeegwaardeRatio(1000, 0, QStringLiteral("n"), huur), 0);
    // With "j" the rent passed in is ignored: 35 per mille of 100,000 gives the 3,500 reported
    // back.
    EXPECT_EQ(LeegwaardeRatio(0, 100000, QStringLiteral("j"), huur), 62);  // fixed at 35 per mille
    EXPECT_EQ(huur, 3500);
    EXPECT_EQ(WaardeVerhuurdeWoning(1000, 100000, QStringLiteral("n"), huur), 45000);
    EXPECT_EQ(huur, 1000);

    // Above 1,345 the amount falls by 2.5 for each euro and is rounded up: 1,700 gives 1,345 - 2.5
    // x 355 = 457.5, so 458. At 1,883 the reduction is 2.5 x 538 = 1,345 and nothing is left;
    // negative input gives 0.
    const std::pair<int32_t, int32_t> afbouw[] = {{-1, 0},      {0, 0},      {1345, 1345}, {1346, 1343},
                                                   {1700, 458}, {1882, 3},   {1883, 0}};
    for (auto [bedrag, verwacht] : afbouw) EXPECT_EQ(AfgebouwdBedrag1345(bedrag), verwacht) << bedrag;
}

TEST_F(AftrekregelsTest, Zorgkosten)
{
    // The minimum is 139 per person, and a negative income falls back on that minimum.
    EXPECT_EQ(BerekenDrempelZorgkosten(0, 2), 278);
    EXPECT_EQ(BerekenDrempelZorgkosten(-500, 1), 139);
    EXPECT_EQ(BerekenDrempelZorgkosten(50000, 1), 700 + 435);

    // A negative income belongs to the lowest class, and 32,770 is the first income of class 1.
    EXPECT_EQ(InkomensKlasse(-5), 0);
    EXPECT_EQ(InkomensKlasse(32769), 0);
    EXPECT_EQ(InkomensKlasse(32770), 1);
    EXPECT_EQ(InkomensKlasse(49153), 2);
    EXPECT_EQ(InkomensKlasse(65528), 3);
    EXPECT_EQ(DrempelGezinshulp(50000), 1000);

    int32_t soort = -1;
    // The increase is 40% at age 60 and 113% at age 65, and soort tells which rate was used. One
    // euro of income more removes the increase altogether and sets soort back to 0.
    EXPECT_EQ(VerhogingZorgkosten(1000, 35941, 60, soort), 400);
    EXPECT_EQ(soort, 1);
    EXPECT_EQ(VerhogingZorgkosten(1000, 35941, 65, soort), 1130);
    EXPECT_EQ(soort, 2);
    EXPECT_EQ(VerhogingZorgkosten(1000, 35942, 65, soort), 0);
    EXPECT_EQ(soort, 0);
    EXPECT_EQ(DagenMaalDagbedrag(3), 33);
    EXPECT_EQ(KilometersMaalTarief(100), 19);
    // 101 km x 0.19 = 19.19 is rounded up to 20.
    EXPECT_EQ(KilometersMaalTarief(101), 20);
}

TEST_F(AftrekregelsTest, StudieEnStudiefinanciering)
{
    int32_t niet = -1;
    // The 250 threshold comes off before the 15,000 cap: 20,000 - 250 = 19,750 is limited to
    // 15,000. What is not deductible is measured from the full 20,000, hence 5,000. Without the
    // cap 19,750 remains.
    EXPECT_EQ(AftrekScholingsuitgaven(20000, true, niet), 15000);
    EXPECT_EQ(niet, 5000);
    EXPECT_EQ(AftrekScholingsuitgaven(20000, false, niet), 19750);
    EXPECT_EQ(AftrekScholingsuitgaven(100, true, niet), 0);
    EXPECT_EQ(niet, 100);
    EXPECT_EQ(OpleidingsNiveau(QStringLiteral("m")), QStringLiteral("MBO"));
    EXPECT_EQ(OpleidingsNiveau(QStringLiteral("h")), QStringLiteral("HBO/WO"));

    // Months are counted with both ends included, so September to June is 10. A range of three
    // years, a reversed range and a date that is not eight digits long all give 0.
    EXPECT_EQ(AantalMaandenTussen(QStringLiteral("01092020"), QStringLiteral("30062021")), 10);
    EXPECT_EQ(AantalMaandenTussen(QStringLiteral("01012021"), QStringLiteral("31122021")), 12);
    EXPECT_EQ(AantalMaandenTussen(QStringLiteral("01012019"), QStringLiteral("31122021")), 0);
    EXPECT_EQ(AantalMaandenTussen(QStringLiteral("01012021"), QStringLiteral("31122020")), 0);
    EXPECT_EQ(AantalMaandenTussen(QStringLiteral("010121"), QStringLiteral("31122021")), 0);

    // The results fit a study year from 1 September to 31 August for "h" and from 1 August to 31
    // July for "m": 1 reports a start that is too early, 2 an end that is too late, and 0 no
    // objection.
    EXPECT_EQ(StudiejaarGrens(2012, QStringLiteral("01082012"), QStringLiteral("31082013"), QStringLiteral("h")), 1);
    EXPECT_EQ(StudiejaarGrens(2012, QStringLiteral("01092012"), QStringLiteral("01092013"), QStringLiteral("h")), 2);
    EXPECT_EQ(StudiejaarGrens(2012, QStringLiteral("01082012"), QStringLiteral("31072013"), QStringLiteral("m")), 0);
    EXPECT_EQ(StudiejaarGrens(0, QStringLiteral("01082012"), QStringLiteral("31072013"), QStringLiteral("m")), 0);

    TStudieRecord studie;
    studie.Niveau = QStringLiteral("w");
    studie.Beginjaar = 2012;
    studie.Begindatum = QStringLiteral("01092012");
    studie.Einddatum = QStringLiteral("30062013");
    // A leftover amount, to show that the computation replaces it.
    studie.Bedrag = 99;
    BepaalStudiefinancieringsjaren(studie);
    EXPECT_EQ(studie.Maanden, 10);
    EXPECT_EQ(studie.Jaartekst, QStringLiteral("/2013"));
    EXPECT_EQ(studie.Soort, 0);
    EXPECT_EQ(studie.Bedrag, 2036);
    // The same record is reused with its dates unchanged, so the begin year alone moves it to
    // another soort, and the earlier 2,036 has to be cleared.
    studie.Beginjaar = 2009;
    BepaalStudiefinancieringsjaren(studie);
    EXPECT_EQ(studie.Soort, 3);
    EXPECT_EQ(studie.Bedrag, 0);
    studie.Beginjaar = 2015;
    BepaalStudiefinancieringsjaren(studie);
    EXPECT_EQ(studie.Soort, 4);
    // Without an end date there are no months, and the soort 4 of the call before must not
    // survive.
    studie.Einddatum.clear();
    BepaalStudiefinancieringsjaren(studie);
    EXPECT_EQ(studie.Maanden, 0);
    EXPECT_EQ(studie.Soort, 0);
}

TEST_F(AftrekregelsTest, Giften)
{
    // 1% of the income with a minimum of 60, so 1,000 gives 60 rather than 10.
    EXPECT_EQ(DrempelGiften(1000), 60);
    EXPECT_EQ(DrempelGiften(10000), 100);
    EXPECT_EQ(MaximumGiften(10001), 1001);
    EXPECT_EQ(MaximumGiften(-10), 0);
    // 25% of the gifts, at most 1,250 per person, less what was already used: 2 x 1,250 - 1,000 =
    // 1,500. An earlier use of 3,000 exceeds the limit of 2,500 and gives 0, not a negative
    // amount.
    EXPECT_EQ(VerhogingCultureleGiften(8000, 0, 1), 1250);
    EXPECT_EQ(VerhogingCultureleGiften(8000, 1000, 2), 1500);
    EXPECT_EQ(VerhogingCultureleGiften(401, 0, 2), 101);
    EXPECT_EQ(VerhogingCultureleGiften(8000, 3000, 2), 0);
}

TEST_F(AftrekregelsTest, Lijfrenteruimte)
{
    // The base is the income between 12,672 and 112,189; below it the base is 0, above it the base
    // stops growing.
    EXPECT_EQ(Premiegrondslag2021(12672 + 1000), 1000);
    EXPECT_EQ(Premiegrondslag2021(1000), 0);
    EXPECT_EQ(Premiegrondslag2021(500000), 112189 - 12672);
    EXPECT_EQ(DeelDoorJaardeler(1011, 2021), 2001);
    EXPECT_EQ(DeelDoorJaardeler(1011, 2015), 0);

    int32_t omgerekend, vermindering, bruto, factorA;
    EXPECT_EQ(BerekenJaarruimte2021(60, 50000, 0, 0, 0, omgerekend, vermindering, bruto, factorA), 4965);
    // The three reductions add up: 2,001 converted from 1,011, plus 500, plus 62 for factor A make
    // 2,563, and 4,965 - 2,563 = 2,402.
    EXPECT_EQ(BerekenJaarruimte2021(60, 50000, 1011, 500, 10, omgerekend, vermindering, bruto, factorA), 2402);
    EXPECT_EQ(omgerekend, 2001);
    EXPECT_EQ(factorA, 62);
    EXPECT_EQ(vermindering, 2563);
    EXPECT_EQ(bruto, 4965);
    // From this age there is no room at all, and the gross room of the call before is reset as
    // well.
    EXPECT_EQ(BerekenJaarruimte2021(65, 50000, 0, 0, 0, omgerekend, vermindering, bruto, factorA), 0);
    EXPECT_EQ(bruto, 0);

    TJaarruimteInvoer invoer;
    invoer.Inkomen = 12472 + 10000;
    invoer.EerderBenut = 300;
    TJaarruimteJaar jaar;
    BerekenJaarruimteJaar(jaar, invoer, 2020);
    // 13.3% of the 10,000 above the 2020 franchise is 1,330, and the 300 used earlier leaves
    // 1,030. That is what carries over as long as no amount has been entered.
    EXPECT_EQ(jaar.BrutoRuimte, 1330);
    EXPECT_EQ(jaar.Onbenut, 1030);
    EXPECT_EQ(jaar.OvergebrachteRuimte, 1030);
    invoer.IngevoerdeRuimte = 700;
    BerekenJaarruimteJaar(jaar, invoer, 2020);
    EXPECT_EQ(jaar.OvergebrachteRuimte, 700);
    EXPECT_EQ(BenutRuimte(jaar, 600), 0);
    EXPECT_EQ(jaar.Restruimte, 100);
    // The return value is the part that did not fit. It is measured against the carried-over 700
    // and not against the 100 left by the previous call: 1,500 - 700 = 800.
    EXPECT_EQ(BenutRuimte(jaar, 1500), 800);
    EXPECT_EQ(jaar.Restruimte, 0);
    // A year without parameters raises an error instead of giving 0.
    EXPECT_THROW(BerekenJaarruimteJaar(jaar, invoer, 1999), ETavFout);
}

TEST_F(AftrekregelsTest, Reserveringsruimte)
{
    int32_t vlag = -1;
    // The result is the lowest of the amount itself, 17% of the base and a maximum that depends on
    // the birth date. The flag names the limit that decided: 3 and 2 for the higher and lower
    // maximum, 1 for the 17%, 0 for the amount itself.
    EXPECT_EQ(BerekenReserveringsruimte(QStringLiteral("01061960"), 20000, 100000, vlag), 14785);
    EXPECT_EQ(vlag, 3);
    EXPECT_EQ(BerekenReserveringsruimte(QStringLiteral("01061990"), 20000, 100000, vlag), 7489);
    EXPECT_EQ(vlag, 2);
    EXPECT_EQ(BerekenReserveringsruimte(QStringLiteral("01061990"), 20000, 10000, vlag), 1700);
    EXPECT_EQ(vlag, 1);
    EXPECT_EQ(BerekenReserveringsruimte(QStringLiteral("01061990"), 1000, 10000, vlag), 1000);
    EXPECT_EQ(vlag, 0);
}

TEST_F(AftrekregelsTest, Verrekenhulpen)
{
    int32_t rest = -1;
    // Returns the smaller of the two amounts, at least 0, and leaves the unused part of the second
    // one in rest.
    EXPECT_EQ(Verreken(500, 300, rest), 300);
    EXPECT_EQ(rest, 0);
    EXPECT_EQ(Verreken(-5, 300, rest), 0);
    EXPECT_EQ(rest, 300);

    int32_t overschot = -1;
    // 1,000 - 200 = 800 is cut to the limit of 500, which puts 300 in overschot; the final 100
    // then comes off the 500.
    EXPECT_EQ(BeperkTotRuimte(1000, 200, 500, 100, overschot), 400);
    EXPECT_EQ(overschot, 300);
    EXPECT_EQ(BeperkTotRuimte(100, 200, 500, 0, overschot), 0);
    EXPECT_EQ(overschot, 0);
    EXPECT_EQ(BeperkTotRuimte(300, 0, 500, 400, overschot), 0);

    EXPECT_EQ(EvenredigVerschil(0, 0, 0), 0);
    EXPECT_EQ(EvenredigVerschil(100, 0, 30), 70);
    EXPECT_EQ(EvenredigVerschil(100, 40, 0), 60);
    // The two deductions work proportionally, not as a plain subtraction: (90 - 40) x (90 - 30) /
    // 90 = 33.3, cut to 33. A first amount of 0 would divide by zero, hence the case of zeros
    // above.
    EXPECT_EQ(EvenredigVerschil(90, 40, 30), 33);
    EXPECT_EQ(EvenredigVerschil(100, 150, 0), 0);
}

}  // namespace
