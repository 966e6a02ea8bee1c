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

TEST_F(KortingsuitbetalingTest, VerzilveringVanaf16Euro)
{
    for (auto [verschil, verwacht] : {std::pair{15, 0}, {16, 16}}) {
        I(0, 0, 625) = 5000;
        I(0, 0, 776) = 1000;
        I(0, 0, 775) = 1000 + verschil;
        BerekenVerzilvering();
        EXPECT_EQ(I(0, 0, 773), verwacht) << verschil;
        EXPECT_EQ(I(0, 0, 774), 5000);
    }
    EXPECT_EQ(I(0, 3, 773), 0);
    EXPECT_EQ(I(1, 3, 773), 1);
}

TEST_F(KortingsuitbetalingTest, VerzilveringGaatNaarDePartnerMetHetHoogsteInkomen)
{
    RekenToestand().FiscalePartnerStatus = 2;
    for (int p = 0; p <= 1; ++p) {
        I(1, p, 363) = 500;
        I(1, p, 625) = 3000;
        I(1, p, 776) = 1000;
        I(1, p, 775) = 1100;
    }
    I(1, 0, 444) = 20000;
    I(1, 1, 444) = 30000;
    BerekenVerzilvering();
    EXPECT_EQ(I(1, 1, 773), 200);
    EXPECT_EQ(I(1, 0, 773), 0);

    I(1, 1, 363) = 0;  // only the declarant has medical costs
    BerekenVerzilvering();
    EXPECT_EQ(I(1, 0, 773), 200);
    EXPECT_EQ(I(1, 1, 773), 0);
}

TEST_F(KortingsuitbetalingTest, VerzilveringNodigEnVoorbereiding)
{
    RegistreerKortingsuitbetalingStappen(RekenStappen());
    I(0, 0, 363) = 100;
    EXPECT_FALSE(RekenStappen().Toets(TToets::VerzilveringNodig));
    I(0, 0, 502) = 50;
    EXPECT_TRUE(RekenStappen().Toets(TToets::VerzilveringNodig));

    RekenToestand().FiscalePartnerStatus = 1;
    I(0, 0, 363) = 0;
    EXPECT_FALSE(VerzilveringNodig());
    I(1, 1, 363) = 100;
    I(1, 1, 502) = 10;
    EXPECT_TRUE(VerzilveringNodig());

    I(0, 0, 424) = 1000;
    I(0, 0, 363) = 300;
    I(0, 0, 503) = 40;
    I(0, 0, 625) = 40;
    RekenStappen().Voer(TStap::BereidVerzilveringVoor);
    EXPECT_EQ(I(0, 0, 424), 700);
    EXPECT_EQ(I(0, 0, 775), 90);
    EXPECT_EQ(I(0, 0, 776), 40);
}

}  // namespace
