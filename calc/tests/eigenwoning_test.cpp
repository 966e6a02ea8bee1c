#include "calc/steps/eigenwoning.h"

#include "calc/rekenvariabelen.h"

#include <gtest/gtest.h>

namespace {

class EigenWoningTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetRekenGegevens();
        MaakRekenvariabelen();
    }
    void TearDown() override { ResetRekenGegevens(); }
    static int32_t& I(int n, int s = 0, int b = 0) { return Item(s, b, n); }
};

TEST_F(EigenWoningTest, AftrekGeringeSchuldRondtOp)
{
    struct Geval {
        int32_t forfait, aftrek;
    };
    for (const Geval g : {Geval{10, 9}, Geval{1, 1}, Geval{0, 0}, Geval{100, 90}}) {
        I(131) = g.forfait;
        BerekenEigenWoningEnSaldo(0, 0);
        EXPECT_EQ(I(330), g.forfait);
        EXPECT_EQ(I(148), g.aftrek) << g.forfait;
        EXPECT_EQ(I(149), g.forfait - g.aftrek);
    }
}

TEST_F(EigenWoningTest, NegatieveRente)
{
    I(131) = 1000;
    I(150) = 500;
    I(136) = 50;
    BerekenEigenWoningBlok(0, 0);
    EXPECT_EQ(I(138), 550);
    EXPECT_EQ(I(330), 450);
    I(831) = -700;  // interest balance -200
    BerekenEigenWoningBlok(0, 0);
    EXPECT_EQ(I(833), 0);
    EXPECT_EQ(I(884), 200);
    EXPECT_EQ(I(138), 50 - 200);
    EXPECT_EQ(I(139), 1000 + 150);
    EXPECT_EQ(I(330), 1000 + 200 - 50);
}

TEST_F(EigenWoningTest, Eigenwoningreserve)
{
    // Sold for 300000 with 10000 costs and a debt of 200000; bought for
    // 250000 + 5000 with an upper limit of 180000.
    auto Vul = [](int32_t jaar, int32_t ingevoerd) {
        I(156) = 300000;
        I(157) = 10000;
        I(158) = 200000;
        I(172) = 7000;
        I(174) = jaar;
        I(160) = 250000;
        I(161) = 5000;
        I(170) = 180000;
        I(171) = ingevoerd;
    };
    Vul(2021, 0);
    BerekenEigenwoningreserve();
    EXPECT_EQ(I(175), 90000);
    EXPECT_EQ(I(167), 97000);  // with the reserve of 1 January
    EXPECT_EQ(I(154), 255000);
    EXPECT_EQ(I(162), 158000);
    EXPECT_EQ(I(169), 0);      // the surplus is used up in the new home
    EXPECT_EQ(I(155), 0);

    Vul(2019, 0);  // sold in another year: no reserve of 1 January
    BerekenEigenwoningreserve();
    EXPECT_EQ(I(167), 90000);

    I(160) = 50000;  // a cheaper home leaves a reserve
    I(170) = 0;
    BerekenEigenwoningreserve();
    EXPECT_EQ(I(162), 0);
    EXPECT_EQ(I(169), 35000);
    EXPECT_EQ(I(155), 35000);
    I(171) = -1;
    BerekenEigenwoningreserve();
    EXPECT_EQ(I(155), 0);
    I(171) = 1234;
    BerekenEigenwoningreserve();
    EXPECT_EQ(I(155), 1234);
}

TEST_F(EigenWoningTest, VerdelingVolgtSaldo)
{
    RekenToestand().FiscalePartnerStatus = 2;
    // Joint balance 0 with deductions: the section-0 shares of 138 count.
    for (int n : {134, 138, 330, 148}) I(n, 1, 2) = 1000;
    I(138, 0, 1) = 250;
    I(138, 0, 2) = 1000;
    VerdeelEigenWoningPosten(0);
    EXPECT_EQ(I(134, 0, 3), 250);
    EXPECT_EQ(I(134, 1, 1), 250);
    EXPECT_EQ(I(134, 1, 0), 750);
}

TEST_F(EigenWoningTest, BeidenMBiljetBegrenstAftrek)
{
    TRekenToestand& t = RekenToestand();
    t.IsMBiljet[0] = t.IsMBiljet[1] = true;
    // Each person on his own gets the full deduction; the joint block less.
    I(131, 1, 4) = 100;
    I(131, 1, 5) = 100;
    I(131, 1, 6) = 100;
    BerekenEigenWoning();
    EXPECT_EQ(I(148, 1, 4), 0);
    EXPECT_EQ(I(148, 1, 5), 90);
    EXPECT_EQ(I(148, 1, 1), 90);  // periods summed
    EXPECT_EQ(I(149, 1, 5), 10);
}

}  // namespace
