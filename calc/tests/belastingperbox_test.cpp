/*
 * Runs the tax per box on a store of numbered items: a test writes the input items, runs the
 * premium base and then the tax, and reads the result items back. Items are kept per section and
 * person, and they stay in place between two runs within a test, so a second scenario has to reset
 * what it no longer wants. The store, person data, registered steps, fractions and fiscal
 * parameters are global, so the fixture clears them before and after each test.
 */
#include "calc/steps/belastingperbox.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "returndoc/persoonrecords.h"

#include <gtest/gtest.h>

namespace {

class BelastingPerBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reset also wipes the fiscal parameters, so it has to come before InitFiscDat.
        Reset();
        InitFiscDat();
        MaakRekenvariabelen();
        MaakPersoonRecords();
        for (int p = 0; p <= 1; ++p) {
            Codetotalen().Leeftijd[p] = 50;
            RekenToestand().AOWCode[p] = 49;
            auto& r = RekenGegevens().Zij.PremiePeriodes[p];
            // Both persons are covered for the whole year by default; a test changes only what it
            // is about.
            r.Periode1 = r.Periode2 = QStringLiteral("0101-3112");
        }
    }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        ResetRekenGegevens();
        ResetPersoonGegevens();
        ResetRekenStappen();
        BelastingPerBoxGegevens().Wis();
        WisFiscaleParameters();
    }
    // Returns a reference, so the same call writes input and reads results. The item number comes
    // first because section and person are mostly 0, the reverse of the order Item takes.
    static int32_t& I(int n, int s = 0, int p = 0) { return Item(s, p, n); }
    static void Bereken(int s = 0, int p = 0)
    {
        // The premium base is settled before the tax is computed.
        BepaalPremiegrondslag(s, p);
        BerekenBelastingPerBox(s, p);
    }
};

TEST_F(BelastingPerBoxTest, SchijvenPremiesEnBoxen)
{
    I(430) = 50000;
    I(439) = 100000;
    I(443) = 1000;
    I(30) = -500;  // base-reducing items count only when positive
    Bereken();
    EXPECT_EQ(I(677), 50000);
    EXPECT_EQ(I(676), 50000);
    EXPECT_TRUE(BelastingPerBoxGegevens().VolledigePremieplicht(0, 0));
    EXPECT_EQ(I(601), 50000);
    EXPECT_EQ(I(602), 8836);
    EXPECT_EQ(I(641), 35129);
    EXPECT_EQ(I(646), 5517);
    EXPECT_EQ(I(628), 0);
    EXPECT_EQ(I(630), 68507);
    EXPECT_EQ(I(599), 8836);
    // 35,129 x 27.65% = 9,713; with the 8,836 tax this makes the 18,549 in item 605.
    EXPECT_EQ(I(603), 9713);
    EXPECT_EQ(I(687), 35129);
    EXPECT_EQ(I(697), 9713);
    EXPECT_EQ(BelastingPerBoxGegevens().PremiePercentages[0].Totaal, 27.65L);
    EXPECT_EQ(I(508), 0);  // no treaty-rate income
    EXPECT_EQ(I(509), 0);
    EXPECT_EQ(I(605), 18549);
    EXPECT_EQ(I(612), 26900);
    EXPECT_EQ(I(613), 26900);
    EXPECT_EQ(I(621), 310);
    EXPECT_EQ(I(609), 8836 + 26900 + 310);
    EXPECT_EQ(I(607), 18549);
    EXPECT_EQ(I(625), 18549 + 26900 + 310);
    EXPECT_EQ(RekenGegevens().Zij.PremiePeriodes[0].DagenDekking, 360);

    // Premium answer 1: no premium base.
    I(682) = 1;
    Bereken();
    EXPECT_EQ(I(676), 0);
    EXPECT_FALSE(BelastingPerBoxGegevens().VolledigePremieplicht(0, 0));
    EXPECT_EQ(I(603), 0);
    EXPECT_EQ(I(697), 9713);  // the whole-year premium ignores the answer

    // Section 2 takes the whole-year premium of section 0.
    I(430, 2) = 50000;
    I(682, 2) = 1;
    // A recognisable value: computed from its own 50,000, section 2 would arrive at 9,713. Section
    // 0 is not run again, as that would overwrite it.
    I(697) = 1234;
    Bereken(2);
    EXPECT_EQ(I(697, 2), 1234);
}

TEST_F(BelastingPerBoxTest, RateAdjustmentAndTreatyRate)
{
    I(430) = 70000;
    I(138) = 5000;
    Bereken();
    // 70,000 + 5,000 lies 6,493 above the bracket limit of 68,507. The adjustment covers the
    // smaller of the excess and the 5,000: 6.5% of 5,000 is 325.
    EXPECT_EQ(I(624), 75000);
    EXPECT_EQ(I(631), 6493);
    EXPECT_EQ(I(622), 5000);
    EXPECT_EQ(I(629), 325);
    EXPECT_EQ(I(599), I(602) + 325);

    RekenToestand().KwalificatieKandidaat[0] = true;
    I(430) = 50000;
    // The items of the first half are still in the store, so the 5,000 has to be cleared here.
    I(138) = 0;
    I(688) = 50000;
    I(518) = 10000;
    I(520) = 1000;
    I(439) = 1000;
    I(519) = 400;
    I(521) = 100;
    Bereken();
    EXPECT_EQ(I(677), 50000);
    EXPECT_EQ(I(508), 1767);  // 10,000 x 8,836 / 50,000
    // Of the 1,767 tax on this income, 1,000 may stay, so 767 comes off the total.
    EXPECT_EQ(I(509), 767);
    EXPECT_EQ(I(605), 8836 + 9713 - 767);
    EXPECT_EQ(I(611), 600);
    // The 400 is taken out of the box-2 income; the other 600 is taxed at 26.9%, cut to 161, and
    // the 100 is added.
    EXPECT_EQ(I(613), 161 + 100);
}

TEST_F(BelastingPerBoxTest, VoorkomingNooitNegatief)
{
    I(430) = 50000;
    I(418) = 50000;
    I(531) = 60000;  // more foreign income than the base: the whole box-1 tax
    I(575) = 5000;
    I(439) = 100000;
    I(556) = 100000;
    I(542) = 50000;
    I(280) = 1000;
    I(443) = 1000;
    Bereken();
    EXPECT_EQ(I(546), I(599));
    EXPECT_EQ(I(550), 0);
    // Nothing is left of the box-1 tax, so the 5,000 comes through unused.
    EXPECT_EQ(I(561), 5000);
    EXPECT_EQ(I(559), 26900);  // limited to the box-2 tax
    EXPECT_EQ(I(562), 23100);  // the rest is carried forward
    EXPECT_EQ(I(614), 0);
    EXPECT_EQ(I(547), 0);
    EXPECT_EQ(I(549), I(546) + I(548));
    EXPECT_EQ(I(607), 9713);  // the premiums remain
    EXPECT_GE(I(623), 0);
    EXPECT_EQ(BelastingPerBoxGegevens().Verminderingsbreuk(0, 0, 3), 1);

    TelVerminderingenOp(0);
    EXPECT_EQ(I(565), 26900);
    EXPECT_EQ(I(567), 26900);
}

TEST_F(BelastingPerBoxTest, AflopendVerliesBox2)
{
    I(430) = 50000;
    I(194) = 100000;  // credit 26,900 exceeds the 18,549 due
    Bereken();
    EXPECT_EQ(I(610), 26900);
    EXPECT_EQ(I(606), 18549);
    // The amount used is turned back into the part of the loss it stands for, so 100,000 - 68,955
    // = 31,045 of the loss remains, and 26,900 - 18,549 = 8,351 of the credit.
    EXPECT_EQ(I(199), 68955);  // 18,549 / 26.9%
    EXPECT_EQ(I(615), 31045);
    EXPECT_EQ(I(600), 8351);
    EXPECT_EQ(I(597), -18549);
    EXPECT_EQ(I(607), 0);

    // At the 25% rate of variant "1" (person answer 117).
    ZetPersoonAntwoord(0, 12118, QStringLiteral("1"));
    I(194) = 1000;
    Bereken();
    EXPECT_EQ(I(610), 250);
    // The credit of 250 stays below the tax due, so the whole loss is used up.
    EXPECT_EQ(I(199), 1000);
    EXPECT_EQ(I(615), 0);
    EXPECT_EQ(I(607), 18549 - 250);
}

TEST_F(BelastingPerBoxTest, DagenVoorAOWEnStap)
{
    RekenToestand().AOWCode[0] = 64;
    RekenToestand().AOWMaand[0] = 4;
    RekenGegevens().Zij.PremiePeriodes[0].Dagen1 = 360;
    BerekenDagenVoorAOW(0);
    // Pension age in month 4 leaves three whole months of 30 days before it.
    EXPECT_EQ(RekenGegevens().Zij.PremiePeriodes[0].DagenVoorAOW, 90);
    RekenToestand().AOWCode[0] = 65;
    BerekenDagenVoorAOW(0);
    EXPECT_EQ(RekenGegevens().Zij.PremiePeriodes[0].DagenVoorAOW, 0);

    // The registered step computes every section for both persons; the
    // clearing of the store clears the fractions.
    RegistreerBelastingPerBoxStappen(RekenStappen());
    // Back to the fixture's value, since the lines above left code 65.
    RekenToestand().AOWCode[0] = 49;
    I(430, 1, 1) = 50000;
    RekenStappen().Voer(TStap::BerekenBelastingStap);
    EXPECT_EQ(I(625, 1, 1), 18549);
    BelastingPerBoxGegevens().Verminderingsbreuk(1, 1, 0) = 0.5L;
    WisRekenvariabelen();
    EXPECT_EQ(BelastingPerBoxGegevens().Verminderingsbreuk(1, 1, 0), 0);
    EXPECT_EQ(I(625, 1, 1), 0);
}

}  // namespace
