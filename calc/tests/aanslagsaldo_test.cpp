/*
 * Checks the end of the calculation, where tax due and amounts already withheld or paid become a
 * balance, a kind of assessment and an amount to pay or refund. It starts with the bare threshold
 * rules, goes on to the balance of one block, and then runs the registered steps across partners
 * and sections. A positive balance is to be paid and a negative one refunded. The prepayments are
 * worked out before the balance, since the balance subtracts their total, and the joint figures
 * are added up last.
 */
#include "calc/steps/aanslagsaldo.h"

#include "calc/fiscal/aanslagregels.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/herberekening.h"
#include "calc/rekenstappen.h"
#include "calc/steps/heffingskortingenstap.h"
#include "calc/steps/kortingsuitbetaling.h"
#include "calc/rekenvariabelen.h"
#include "returndoc/persoonrecords.h"

#include <gtest/gtest.h>

namespace {

class AanslagsaldoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetRekenGegevens();
        ResetRekenStappen();
        ResetDrempelKeuze();
        MaakRekenvariabelen();
        InitFiscDat();
    }
    void TearDown() override
    {
        ResetRekenGegevens();
        ResetRekenStappen();
        ResetDrempelKeuze();
        WisFiscaleParameters();
    }
    // Gives a reference, so the same call sets an input and reads a result. It is tied to section
    // 0 and block 0, which match the arguments (0, 0) of the calculations.
    static int32_t& I(int n) { return Item(0, 0, n); }
};

TEST(Aanslagregels, Aanslagsoort)
{
    // This test does not use the fixture, so it loads the fiscal parameters itself and wipes them
    // at the end.
    InitFiscDat();
    struct Geval {
        int32_t saldo, modus;
        bool vlag;
        const char* keuze;
        int32_t soort, uitkomst;
    };
    // The threshold itself is not assessed: 48 gives nothing and 49 is charged. A refund starts at
    // 16, as -15 is dropped. A choice of "2" lowers the threshold to 46, so 47 is charged and 46
    // is not; with "3" it is 45 and 46 is charged. Modus 1 gives kind 0 and no amount.
    const Geval gevallen[] = {
        {48, 0, false, "", 1, 0},   {49, 0, false, "", 4, 49},  {53, 0, false, "", 5, 53},
        {-15, 0, false, "", 2, 0},  {-16, 0, false, "", 3, -16}, {0, 0, false, "", 1, 0},
        {49, 1, false, "", 0, 0},   {53, 1, false, "", 0, 0},    {47, 0, true, "2", 4, 47},
        {46, 0, true, "2", 1, 0},   {46, 0, true, "3", 4, 46},   {48, 0, true, "0", 1, 0},
    };
    for (const Geval& g : gevallen) {
        int32_t soort = -1;
        EXPECT_EQ(BepaalAanslagsoort(false, g.modus, g.saldo, QString::fromLatin1(g.keuze), g.vlag, soort), g.uitkomst)
            << g.saldo << " " << g.keuze;
        EXPECT_EQ(soort, g.soort) << g.saldo << " " << g.keuze;
    }
    int32_t soort = -1;
    // With the first argument true the threshold is passed over: 10 comes back unchanged with kind
    // 6, even though modus is 1.
    EXPECT_EQ(BepaalAanslagsoort(true, 1, 10, QString(), false, soort), 10);
    EXPECT_EQ(soort, 6);
    EXPECT_EQ(BovenAanslaggrens(48), 0);
    EXPECT_EQ(BovenAanslaggrens(49), 49);
    EXPECT_EQ(AanslagKeuzeTekst(3), QStringLiteral("Geen aanslag (alles terug te ontvangen)"));
    EXPECT_EQ(AanslagKeuzeTekst(8), QString());
    WisFiscaleParameters();
}

TEST_F(AanslagsaldoTest, SaldoBinnenDeDrempelWordtNietGeheven)
{
    I(626) = 40;
    I(650) = 13;
    BerekenAanslagsaldo(0, 0);
    // The computed 40 stays visible in item 656, while item 657 drops to 0 and item 667 holds the
    // opposite amount. No interest is charged either, despite the 13 weeks.
    EXPECT_EQ(I(656), 40);
    EXPECT_EQ(I(657), 0);
    EXPECT_EQ(I(655), 1);
    EXPECT_EQ(I(667), -40);
    EXPECT_EQ(I(593), 0);
}

TEST_F(AanslagsaldoTest, BelastingrenteEnEindsaldo)
{
    I(626) = 3000;
    I(581) = 2000;   // payroll tax
    I(582) = 100;    // dividend tax
    I(779) = 50;     // treaty compensation
    I(653) = 200;    // provisional refund
    I(652) = 40;     // paid on the provisional assessment
    I(773) = 70;     // cash-out
    I(746) = 30;     // health-insurance contribution balance
    BerekenVoorheffingen(0, 0);
    EXPECT_EQ(I(584), 100);
    // 2000 + 100 + 50 = 2150, the total that BerekenAanslagsaldo subtracts below.
    EXPECT_EQ(I(580), 2150);
    for (auto [weken, rente] : {std::pair{13, 10}, {20, 10}, {26, 10}, {0, 0}, {-4, 0}, {6, 4}}) {
        I(650) = weken;
        BerekenAanslagsaldo(0, 0);
        // A full year would cost 40.40. Thirteen weeks make 10.10, cut to 10, and six weeks make
        // 4.66, cut to 4; zero or negative weeks cost nothing.
        EXPECT_EQ(I(593), rente) << weken;  // 4% of 1,010 for at most 13 of 52 weeks
    }
    EXPECT_EQ(I(632), 50);
    // 3000 - 2150 = 850; the provisional refund of 200 has to be paid back as well, which brings
    // the balance to 1050.
    EXPECT_EQ(I(587), 850);
    EXPECT_EQ(I(656), 1050);
    EXPECT_EQ(I(657), 1050);
    EXPECT_EQ(I(655), 5);
    EXPECT_EQ(I(658), 1050 - 70);
    EXPECT_EQ(I(659), 1050 - 70 + 30);
    EXPECT_EQ(I(660), 1010);
    EXPECT_EQ(I(588), -160);
}

TEST_F(AanslagsaldoTest, StapVerdeeltGezamenlijkeVoorheffingEnTeltOp)
{
    RegistreerAanslagsaldoStappen(RekenStappen());
    RekenToestand().FiscalePartnerStatus = 2;
    RekenToestand().PartnerKeuzeStatus = 2;
    Item(0, 0, 583) = 300;
    Item(0, 1, 583) = 100;
    Item(0, 3, 583) = 200;  // requested shift from declarant to partner
    Item(1, 0, 626) = 1000;
    Item(1, 1, 626) = 1000;
    RekenStappen().Voer(TStap::BerekenAanslagStap);
    // The shift of 200 turns 300 and 100 into 100 and 300, so the joint 400 does not change. The
    // input stands in section 0 and the result in section 1, which leaves the entered amounts
    // intact.
    EXPECT_EQ(Item(1, 0, 583), 100);
    EXPECT_EQ(Item(1, 1, 583), 300);
    EXPECT_EQ(Item(1, 0, 580), 100);
    EXPECT_EQ(Item(1, 2, 584), 400);
    EXPECT_EQ(Item(1, 0, 659), 900);
    EXPECT_EQ(Item(1, 1, 659), 700);

    // The joint block is filled by this separate step, 900 + 700 = 1600, so it has to run after
    // the balances of both persons.
    RekenStappen().Voer(TStap::TelAanslagOp);
    EXPECT_EQ(Item(1, 2, 659), 1600);
}

// The finishing steps end in credits, payout and the tax payable.
TEST_F(AanslagsaldoTest, SlotstappenEindigenInTeBetalenBelasting)
{
    // The fixture makes no person records, so this test creates them and clears them again at its
    // end.
    ResetPersoonGegevens();
    MaakPersoonRecords();
    RegistreerHeffingskortingenStappen(RekenStappen());
    RegistreerKortingsuitbetalingStappen(RekenStappen());
    RegistreerAanslagsaldoStappen(RekenStappen());
    for (int s = 0; s <= 2; ++s) {
        Item(s, 0, 625) = 5000;  // tax and premiums due, of which premiums 3,000
        Item(s, 0, 603) = Item(s, 0, 607) = 3000;
        Item(s, 0, 638) = 30000;
        Item(s, 0, 802) = 360;
        Item(s, 0, 581) = 4000;  // payroll tax withheld
    }
    BerekenSlotstappen();
    for (int s = 0; s <= 2; ++s) {
        EXPECT_EQ(Item(s, 0, 481), 2302) << s;
        EXPECT_EQ(Item(s, 0, 626), 5000 - 2302) << s;
        // 5000 - 2302 = 2698 of tax remains, and 4000 was withheld, so 1302 is refunded; kind 3 is
        // the refund kind from the table of the first test.
        EXPECT_EQ(Item(s, 0, 659), 5000 - 2302 - 4000) << s;
        EXPECT_EQ(Item(s, 0, 655), 3) << s;
    }
    TelAanslagOp();
    EXPECT_EQ(Item(0, 2, 659), -1302);
    ResetPersoonGegevens();
}

}  // namespace
