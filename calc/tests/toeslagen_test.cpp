/*
 * Tests the rent, child, care and childcare allowances with most of the statutory formulas
 * replaced by simple functions. A test installs such a function in ToeslagRegels(), fills inputs
 * and person fields, runs a calculation and reads the results from the same global stores. The
 * round amounts the replacements return make visible what the surrounding steps do themselves:
 * choosing incomes, counting months, adding up and subtracting what was already received. Answer
 * 11019 decides whether the return is linked, and with it whether entered or calculated incomes
 * are used.
 */
#include "calc/toeslagen.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "calc/rekenvariabelen.h"
#include "calc/toeslagregels.h"
#include "returndoc/persoonrecords.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ToeslagenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Herstel();
        MaakPersoonRecords();
        MaakRekenvariabelen();
        InitFiscDat();
    }
    void TearDown() override { Herstel(); }
    // Also resets the rule table, because a function installed by one test may capture local
    // variables by reference and must not be called after that test has ended.
    static void Herstel()
    {
        ResetRekenGegevens();
        ResetPersoonGegevens();
        ResetToeslagRegels();
        ResetToeslagGegevens();
    }
    // Returns a reference, so the tests use it both to enter rent (slot 0) and service costs (slot
    // 1) and to read the results that the calculation stores in the other slots of that year.
    static long double& Huur(int jaar, int slot) { return RekenGegevens().Extended.Huurtoeslag(jaar, slot); }
};

TEST_F(ToeslagenTest, HulpformulesHuurtoeslag)
{
    // The result is the smaller of the first and third value less the second, and never below 0:
    // 400 - 300 = 100, while 200 - 300 gives 0.
    EXPECT_EQ(DeelTussenGrenzen(442.46L, 300, 400), 100);
    EXPECT_EQ(DeelTussenGrenzen(442.46L, 300, 200), 0);
    EXPECT_EQ(RondAfOpCentenReeel(1.005L * 10), 10.05L);
    EXPECT_EQ(RondAfOpCentenReeel(2.344L), 2.34L);
}

TEST_F(ToeslagenTest, ServicekostenEnKleinDeelA)
{
    // A fixed basic rent of 400 makes part A simply the counted rent less 400, so the threshold of
    // 3 can be approached to the cent with the rent alone.
    ToeslagRegels().berekenBasishuur = [](int32_t, int32_t, int32_t) -> long double { return 400.0L; };
    ZetAlgemeenAntwoord(11019, QStringLiteral("n"));
    ZetPersoonVeld(0, 10150, QStringLiteral("01011980"));

    // Service costs of 60 count as 48.
    Huur(0, 0) = 400;
    Huur(0, 1) = 60;
    BerekenHuurtoeslagJaar(0);
    EXPECT_EQ(Huur(0, 3), 448.0L);
    EXPECT_EQ(Huur(0, 1), 60.0L);  // the entry itself is kept

    // Part A of 2.99 counts as 0; 3.00 counts.
    Huur(0, 0) = 402.99L;
    Huur(0, 1) = 0;
    BerekenHuurtoeslagJaar(0);
    EXPECT_EQ(Huur(0, 7), 0.0L);
    Huur(0, 0) = 403.00L;
    BerekenHuurtoeslagJaar(0);
    EXPECT_NEAR(static_cast<double>(Huur(0, 7)), 3.0, 1e-9);
    EXPECT_NEAR(static_cast<double>(ToeslagGegevens().HuurTotaal[0]), 3.0, 1e-9);
}

TEST_F(ToeslagenTest, InkomenVanHuisgenoten)
{
    ZetAlgemeenAntwoord(11019, QStringLiteral("n"));
    ZetPersoonVeld(0, 10150, QStringLiteral("01011980"));
    ZetPersoonVeld(0, 10032, QStringLiteral("01012005"));  // under 23: a child unless said otherwise
    ZetPersoonVeld(0, 10033, QStringLiteral("01011990"));  // 31: full income
    Invoer(0, 6618) = 20000;
    Invoer(0, 6628) = 6000;
    Invoer(0, 6629) = 10000;

    // For amounts such as 6613 the first index is the year here, 0 for 2021 and 1 for 2022. For
    // the member fields it separates the birth date (0) from the child answer (1). The 16-year-old
    // counts as a child, so the exemption comes off that income: 6000 - 5044 = 956 for 2021 and
    // 6000 - 5110 = 890 for 2022.
    BerekenHuurtoeslag();

    EXPECT_EQ(PersoonVeld(1, 10032), QStringLiteral("j"));
    EXPECT_TRUE(PersoonVeld(1, 10033).isEmpty());
    EXPECT_EQ(Invoer(0, 6633), 2);
    EXPECT_EQ(Invoer(0, 6613), 20000 + (6000 - 5044) + 10000);
    EXPECT_EQ(Invoer(1, 6613), 20000 + (6000 - 5110) + 10000);  // the 2022 exemption
    EXPECT_EQ(Huur(0, 5), 678.66L);  // three persons: the higher capping limit

    // A young member who is no child counts in full.
    ZetPersoonVeld(1, 10032, QStringLiteral("n"));
    BerekenHuurtoeslag();
    EXPECT_EQ(Invoer(0, 6613), 36000);
}

TEST_F(ToeslagenTest, HuurscanNooitBovenDeMaximaleHuur)
{
    int aanroepen = 0;
    // The counter shows how often the rent calculation runs, since it asks for the basic rent once
    // per run. With 300 as basic rent, 300 itself gives nothing and the next step of 5 gives the
    // first allowance, which is why the message starts at 305.
    ToeslagRegels().berekenBasishuur = [&](int32_t, int32_t, int32_t) -> long double {
        ++aanroepen;
        return 300.0L;
    };
    ZetAlgemeenAntwoord(11019, QStringLiteral("n"));
    ZetPersoonVeld(0, 10027, QStringLiteral("01011980"));
    Huur(0, 0) = 0;

    BerekenHuurtoeslag();

    EXPECT_EQ(ToeslagGegevens().HuurMelding,
              QStringLiteral("Mogelijk recht op huurtoeslag bij huurprijs (incl. servicekosten) tussen ca. € 305 en € 750"));
    // One run before, rents 100, 105, ..., 750 (131 runs), one run after.
    EXPECT_EQ(aanroepen, 1 + 131 + 1);
    // The scan tries its rents in the entry field itself, so it has to put the original value
    // back. Otherwise the last trial rent would remain as if it had been entered.
    EXPECT_EQ(Huur(0, 0), 0.0L);  // restored
    EXPECT_EQ(AlgemeenAntwoord(11019), QStringLiteral("n"));

    // No scan for a linked return.
    ZetAlgemeenAntwoord(11019, QStringLiteral("j"));
    BerekenHuurtoeslag();
    // The message was filled by the previous run, so this also shows that a run without a scan
    // clears it.
    EXPECT_TRUE(ToeslagGegevens().HuurMelding.isEmpty());
}

TEST_F(ToeslagenTest, KindGeborenOpDeEersteTeltVanafDeVolgendeMaand)
{
    ZetPersoonVeld(0, 10004, QStringLiteral("01032021"));
    ZetPersoonVeld(0, 10005, QStringLiteral("15012009"));  // 12 in January 2021
    // Born on the first: still 17 on 1 January 2021 (ages count a birthday on
    // the first of a month from the next month), 18 in February.
    ZetPersoonVeld(0, 10006, QStringLiteral("01012003"));
    TelKinderenPerMaand(0);
    TelKinderenPerMaand(1);
    // The indexes are year, month counted from 1, and age group. The child born on 1 March 2021 is
    // absent in March and counts from April, and is still in group 0 in January 2022. The child of
    // 2009 moves into group 1 in February, the month after the twelfth birthday.
    TRekenBewaarArrays& b = RekenGegevens().Bewaard;
    EXPECT_EQ(b.KgbMaand(0, 3, 0), 0);
    EXPECT_EQ(b.KgbMaand(0, 4, 0), 1);
    EXPECT_EQ(b.KgbMaand(0, 1, 1), 0);  // 11 on 1 January
    EXPECT_EQ(b.KgbMaand(0, 2, 1), 1);  // 12 on 1 February
    EXPECT_EQ(b.KgbMaand(0, 1, 2), 1);
    EXPECT_EQ(b.KgbMaand(0, 2, 2), 0);
    EXPECT_EQ(b.KgbMaand(1, 1, 0), 1);  // 2022
}

TEST_F(ToeslagenTest, KindgebondenBudgetPerMaand)
{
    // A yearly amount of 1200 per child under 12 is 100 a month. August up to and including
    // December gives 500, and less the 100 already received in 6699 there is 400 left. The 16 in
    // 6470 is an old result that has to be cleared.
    ToeslagRegels().berekenKindgebondenBudgetBedrag = [](int32_t, int32_t, int32_t onder12, int32_t, int32_t, int32_t,
                                                         std::array<int32_t, 5>&) { return 1200 * onder12; };
    ZetAlgemeenAntwoord(11019, QStringLiteral("n"));
    ZetPersoonVeld(0, 10004, QStringLiteral("01072021"));  // counts from August
    Invoer(0, 6699) = 100;
    Invoer(0, 6470) = 16;
    BerekenKindgebondenBudget();
    EXPECT_EQ(Invoer(0, 6470), 0);
    EXPECT_EQ(Invoer(0, 6472), 500);  // five months of 100
    EXPECT_EQ(Invoer(0, 6474), 1);
    EXPECT_EQ(Invoer(0, 6473), 400);
}

TEST_F(ToeslagenTest, IndicatieZorgtoeslagNaOverlijden)
{
    ToeslagRegels().zorgtoeslagFormuleAlleen = [](int32_t, int32_t, int32_t, int32_t&, long double, const QString&) {
        return 500;
    };
    ZetAlgemeenAntwoord(11019, QStringLiteral("j"));
    BerekenZorgtoeslag();
    EXPECT_EQ(Invoer(0, 6617), 500);
    EXPECT_EQ(PersoonAntwoord(0, 12089), QStringLiteral("j"));  // empty counts as insured

    // Death in May leaves 12 - 5 = 7 months without insurance, which is the value expected in
    // 6619. The allowance of 500 from the first run must be replaced by 0.
    Item(0, 0, 2) = 5;  // died in May
    Invoer(0, 6022) = 5;
    BerekenZorgtoeslag();
    EXPECT_EQ(Invoer(0, 6617), 0);
    EXPECT_EQ(PersoonAntwoord(0, 12105), QStringLiteral("j"));
    EXPECT_EQ(Invoer(0, 6619), 7);
}

TEST_F(ToeslagenTest, ZorgtoeslagVanHetPaar)
{
    // The second argument is the number of months without entitlement, so this returns 100 for
    // each month that counts. The declarant's 500 for five months alone therefore means the step
    // passed 7.
    ToeslagRegels().zorgtoeslagAlleenstaande = [](int32_t, int32_t maanden, int32_t, const QString&, long double,
                                                  TZorgtoeslagUit&) { return 100 * (12 - maanden); };
    // Starts at -1, a value no month count can have, so a formula that is not called shows up in
    // the check below.
    int32_t maandenPaar = -1;
    ToeslagRegels().zorgtoeslagMetPartner = [&](int32_t, int32_t maanden, int32_t, const QString&, const QString&,
                                                long double, long double, TZorgtoeslagUit& uit) {
        maandenPaar = maanden;
        uit.Deeldoor = 1;
        return 1000;
    };
    TRekenToestand& t = RekenToestand();
    t.FiscalePartnerStatus = 2;
    t.PartnerAanwezig = true;
    t.Berekeningsvariant[0] = 1;
    t.Berekeningsvariant[1] = 1;
    Codetotalen().Leeftijd[0] = 40;
    Codetotalen().Leeftijd[1] = 17;  // insured from the month after turning 18
    // Turns 18 on 15 May 2021 and is insured from June, which leaves January up to and including
    // May as five uninsured months.
    ZetPersoonVeld(1, 10027, QStringLiteral("15052003"));
    ZetAlgemeenAntwoord(11019, QStringLiteral("j"));
    Item(1, 0, 417) = 20000;
    Item(1, 1, 417) = 5000;
    Invoer(0, 6609) = 300;
    Invoer(1, 6609) = 200;

    BerekenZorgtoeslag();

    EXPECT_EQ(AlgemeenAntwoord(11005), QStringLiteral("j"));
    EXPECT_EQ(Invoer(1, 6619), 5);
    EXPECT_EQ(Item(1, 2, 701), 25000);
    EXPECT_EQ(maandenPaar, 5);
    EXPECT_EQ(Item(1, 2, 709), 1000);
    // The declarant is insured alone for the 5 months the partner is not.
    EXPECT_EQ(Item(1, 0, 704), 500);
    EXPECT_EQ(Item(1, 1, 704), 0);
    // The total for the couple is 500 for the declarant alone plus 1000 together. Less the 300 and
    // 200 already received, 1000 remains in item 706.
    EXPECT_EQ(Item(1, 2, 704), 1500);
    EXPECT_EQ(Item(1, 2, 706), 1000);
    EXPECT_EQ(Invoer(0, 6622), 1);
}

TEST_F(ToeslagenTest, OngekoppeldBlijvenDeIngevoerdeBedragen)
{
    std::vector<int32_t> inkomenGezien;
    ToeslagRegels().zorgtoeslagAlleenstaande = [&](int32_t inkomen, int32_t, int32_t, const QString&, long double,
                                                   TZorgtoeslagUit& uit) {
        inkomenGezien.push_back(inkomen);
        uit.Normpremie = 321;
        return 1000;
    };
    ZetAlgemeenAntwoord(11019, QStringLiteral("n"));
    Invoer(0, 6615) = 12345;
    // Deliberately far from the entered 12345: in an unlinked return this calculated income must
    // neither replace the entry nor reach the formula.
    Item(0, 0, 417) = 99999;
    Invoer(0, 6609) = 400;
    BerekenZorgtoeslag();
    EXPECT_EQ(Invoer(0, 6615), 12345);
    // Stops the test here if the formula was never called, because reading element 0 of an empty
    // vector is undefined.
    ASSERT_FALSE(inkomenGezien.empty());
    EXPECT_EQ(inkomenGezien[0], 12345);  // the declarant alone
    EXPECT_EQ(Item(0, 0, 704), 1000);
    EXPECT_EQ(Item(0, 0, 706), 600);
    EXPECT_EQ(Invoer(0, 6623), 321);
}

TEST_F(ToeslagenTest, EersteKindBijGelijkeUren)
{
    ToeslagRegels().vergoedeUrenKinderopvang = [](QChar, long double prijs, long double, long double uren, TOpvangUit& uit) {
        uit.Kosten = static_cast<int32_t>(prijs * uren + 0.5L);
        return static_cast<int32_t>(prijs * uren + 0.5L);
    };
    ToeslagRegels().percentageKinderopvangtoeslag = [](int, int32_t, bool eerste) { return eerste ? 9600 : 5000; };
    auto& rijen = RekenGegevens().Extended.Kinderopvang;
    struct Rij {
        long double uren, prijs;
    };
    // The first child is the one with the most hours, then the highest costs, then the earliest
    // row. Rows 0 to 2 tie on 100 hours, rows 1 and 2 also on costs of 800, so row 1 wins.
    // Percentages are in hundredths: 9600 is 96 %, and the other rows get 50 %, giving 250, 400
    // and 225. The empty last row adds nothing.
    const Rij rij[] = {{100, 5}, {100, 8}, {100, 8}, {50, 9}, {0, 0}};
    for (int i = 0; i < 5; ++i) {
        rijen[i].Uren = rij[i].uren;
        rijen[i].Uurprijs = rij[i].prijs;
        rijen[i].Soort = 'd';
    }
    ZetAlgemeenAntwoord(11019, QStringLiteral("n"));
    ZetPersoonAntwoord(0, 12005, QStringLiteral("j"));
    Invoer(0, 6635) = 120;

    BepaalToetsingsinkomen();

    const auto& g = ToeslagGegevens().Opvang;
    EXPECT_FALSE(g[0].EersteKind);
    EXPECT_TRUE(g[1].EersteKind);  // equal hours, larger costs, earlier row
    EXPECT_FALSE(g[2].EersteKind);
    EXPECT_EQ(g[1].Toeslag2021, 768);  // 800 x 96 %
    EXPECT_EQ(g[2].Toeslag2021, 400);
    EXPECT_EQ(Invoer(0, 6465), 250 + 768 + 400 + 225);
    EXPECT_EQ(Invoer(0, 6710), 12 * Invoer(0, 6465));

    // A household that does not work gets nothing.
    ZetPersoonAntwoord(0, 12005, QStringLiteral("x"));
    BepaalToetsingsinkomen();
    EXPECT_EQ(Invoer(0, 6465), 0);
}

}  // namespace
