#include "calc/steps/kortingsuitbetaling.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "returndoc/persoonrecords.h"

#include <gtest/gtest.h>

namespace {

class KortingsuitbetalingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetRekenGegevens();
        ResetRekenStappen();
        ResetPersoonGegevens();
        MaakRekenvariabelen();
        MaakPersoonRecords();
        InitFiscDat();
    }
    void TearDown() override
    {
        ResetRekenGegevens();
        ResetRekenStappen();
        ResetPersoonGegevens();
        WisFiscaleParameters();
    }
    static int32_t& I(int s, int b, int n) { return Item(s, b, n); }

    // Credits of person p in section s with their tax part, the tax and
    // premiums due, and the premiums among them.
    static void ZetKortingen(int s, int p, int32_t kortingen, int32_t belastingdeel, int32_t heffing, int32_t premies)
    {
        I(s, p, 500) = kortingen;
        I(s, p, 510) = belastingdeel;
        I(s, p, 625) = heffing;
        I(s, p, 603) = I(s, p, 607) = premies;
    }

    // The partner (person 1) has payable credits 1,000 of which 200 are used;
    // the declarant owes 300 after credits.
    static void ZetPartnerMetKortingen(int s)
    {
        I(s, 1, 466) = 4;
        I(s, 1, 501) = 1000;
        I(s, 1, 503) = 200;
        I(s, 0, 505) = 300;
    }
};

TEST_F(KortingsuitbetalingTest, ZonderPartnerBlijftAllesNul)
{
    ZetPartnerMetKortingen(0);
    I(0, 1, 456) = 5;
    I(0, 1, 507) = 7;
    BerekenOverdrachtHeffingskortingAlle();
    for (int n : {456, 507, 450, 497, 506}) EXPECT_EQ(I(0, 1, n), 0) << n;
}

TEST_F(KortingsuitbetalingTest, UitbetalingBinnenDeRuimteVanDePartner)
{
    RekenToestand().FiscalePartnerStatus = 2;
    ZetPartnerMetKortingen(0);
    BerekenOverdrachtHeffingskorting(0);
    EXPECT_EQ(I(0, 1, 450), 1);
    EXPECT_EQ(I(0, 1, 456), 300);
    EXPECT_EQ(I(0, 1, 497), 800);
    EXPECT_EQ(I(0, 1, 507), 300);
    EXPECT_EQ(I(0, 1, 506), 500);
    EXPECT_EQ(I(0, 1, 499), 300);
    EXPECT_EQ(I(0, 0, 450), 0);  // no partner code for the declarant

    // Double-taxation reductions are taken off the payout.
    I(0, 1, 549) = 40;
    I(0, 1, 567) = 10;
    BerekenOverdrachtHeffingskorting(0);
    EXPECT_EQ(I(0, 1, 507), 250);

    // Excluded, too much exempt income, or not partners long enough: no payout.
    for (auto [n, waarde] : {std::pair{451, 1}, {51, 101}, {466, 1}}) {
        const int32_t oud = I(0, 1, n);
        I(0, 1, n) = waarde;
        BerekenOverdrachtHeffingskorting(0);
        EXPECT_EQ(I(0, 1, 507), 0) << n;
        I(0, 1, n) = oud;
    }

    TelKortingenGebruikt(0);
    EXPECT_EQ(I(0, 1, 504), 200);
    ZetOverdrachtVlag();
    EXPECT_EQ(I(0, 1, 664), 0);
}

TEST_F(KortingsuitbetalingTest, HerberekeningMetPremiedelen)
{
    RekenToestand().FiscalePartnerStatus = 2;
    ZetPartnerMetKortingen(1);
    I(1, 0, 505) = 5000;
    I(1, 1, 682) = 1;     // not liable for premiums
    I(1, 5, 501) = 400;   // payable premium parts
    I(1, 1, 697) = 100;
    BerekenOverdrachtHeffingskorting(1);
    EXPECT_EQ(I(1, 1, 689), 1);
    EXPECT_EQ(I(1, 1, 507), 1000 + 400 - 100 - 200);
    EXPECT_EQ(I(1, 1, 499), 800);

    I(1, 1, 682) = 0;  // liable: no recomputation
    BerekenOverdrachtHeffingskorting(1);
    EXPECT_EQ(I(1, 1, 689), 0);
    EXPECT_EQ(I(1, 1, 507), 800);
}

// The cash-out is what the credits use of the levy without the medical-costs
// deduction less what they use of it with the deduction; 15 or less is not
// granted. Credits of 2,000, all of them tax part; the levy with the
// deduction 1,000 and without it 1,000 plus the difference.
TEST_F(KortingsuitbetalingTest, VerzilveringVanaf16Euro)
{
    for (auto [verschil, verwacht] : {std::pair{15, 0}, {16, 16}}) {
        ZetKortingen(0, 0, 2000, 2000, 1000, 0);
        BereidVerzilveringVoor();
        I(0, 0, 625) = 1000 + verschil;
        BerekenVerzilvering();
        EXPECT_EQ(I(0, 0, 773), verwacht) << verschil;
        EXPECT_EQ(I(0, 0, 774), 1000 + verschil);
        EXPECT_EQ(I(0, 0, 775), 2000);
        EXPECT_EQ(I(0, 0, 776), 1000);
    }
    EXPECT_EQ(I(0, 3, 773), 0);
    EXPECT_EQ(I(1, 3, 773), 1);
}

// Both partners have medical costs and credits of 1,100 that the levy of
// 1,000 with the deduction leaves 100 unused each; without the deduction the
// levy of 3,000 each takes them all: 200 together, to the higher income.
TEST_F(KortingsuitbetalingTest, VerzilveringGaatNaarDePartnerMetHetHoogsteInkomen)
{
    RekenToestand().FiscalePartnerStatus = 2;
    for (int p = 0; p <= 1; ++p) {
        I(1, p, 363) = 500;
        ZetKortingen(1, p, 1100, 1100, 1000, 0);
    }
    BereidVerzilveringVoor();
    for (int p = 0; p <= 1; ++p) I(1, p, 625) = 3000;
    I(1, 0, 444) = 20000;
    I(1, 1, 444) = 30000;
    BerekenVerzilvering();
    EXPECT_EQ(I(1, 2, 774), 6000);
    EXPECT_EQ(I(1, 2, 775), 2200);
    EXPECT_EQ(I(1, 2, 776), 2000);
    EXPECT_EQ(I(1, 1, 773), 200);
    EXPECT_EQ(I(1, 0, 773), 0);

    I(1, 1, 363) = 0;  // only the declarant has medical costs
    BerekenVerzilvering();
    EXPECT_EQ(I(1, 0, 773), 200);
    EXPECT_EQ(I(1, 1, 773), 0);
}

// The rerun without the deduction starts only when the deduction can cost
// credits: a tax part that finds less tax than itself, or a premium part
// that finds fewer premiums while personal deductions lowered the box-1
// income. Credits of 500, tax part 200; tax and premiums due 1,000.
TEST_F(KortingsuitbetalingTest, VerzilveringNodigEnVoorbereiding)
{
    RegistreerKortingsuitbetalingStappen(RekenStappen());
    ZetKortingen(0, 0, 500, 200, 1000, 300);
    EXPECT_FALSE(RekenStappen().Toets(TToets::VerzilveringNodig));  // no medical costs
    I(0, 0, 363) = 100;
    EXPECT_FALSE(RekenStappen().Toets(TToets::VerzilveringNodig));  // every credit used

    ZetKortingen(0, 0, 500, 200, 1000, 100);  // the premium part finds 100 of its 300
    EXPECT_FALSE(VerzilveringNodig());         // premiums the deduction did not lower
    I(0, 0, 425) = 50;
    EXPECT_TRUE(VerzilveringNodig());
    I(0, 0, 425) = 0;
    ZetKortingen(0, 0, 500, 200, 250, 100);  // the tax part finds 150 of its 200
    EXPECT_TRUE(VerzilveringNodig());

    RekenToestand().FiscalePartnerStatus = 1;
    I(0, 0, 363) = 0;
    EXPECT_FALSE(VerzilveringNodig());
    I(1, 1, 363) = 100;
    ZetKortingen(1, 1, 500, 200, 150, 0);
    EXPECT_TRUE(VerzilveringNodig());

    // The normal run's figures are kept and the deduction is taken out.
    I(0, 0, 424) = 1000;
    I(0, 0, 363) = 300;
    RekenStappen().Voer(TStap::BereidVerzilveringVoor);
    EXPECT_EQ(I(0, 0, 424), 700);
    EXPECT_EQ(I(0, 0, 775), 500);
    EXPECT_EQ(I(0, 4, 775), 300);
    EXPECT_EQ(I(0, 0, 776), 150 + 100);  // the credits meet the tax of 150 and the premiums of 100
}

}  // namespace
