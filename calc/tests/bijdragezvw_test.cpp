#include "calc/steps/bijdragezvw.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "calc/rekenvariabelen.h"

#include <gtest/gtest.h>

namespace {

class BijdrageZvwTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetRekenGegevens();
        MaakRekenvariabelen();
        InitFiscDat();
    }
    void TearDown() override
    {
        ResetRekenGegevens();
        WisFiscaleParameters();
    }
    static int32_t& I(int p, int n) { return Item(0, p, n); }
};

TEST_F(BijdrageZvwTest, AlleenBovenDeAanslaggrens)
{
    // Profit 800: 5.75% = 46, not above the threshold of 48.
    I(0, 11) = 800;
    // Profit 900: 51.75 -> 51 is charged; 20 was charged already.
    I(1, 11) = 900;
    I(1, 745) = 20;
    BerekenBijdrageZvw();
    EXPECT_EQ(I(0, 739), 800);
    EXPECT_EQ(I(0, 742), 46);
    EXPECT_EQ(I(0, 744), 0);
    EXPECT_EQ(I(1, 744), 51);
    EXPECT_EQ(I(1, 746), 31);
    for (int s = 1; s <= 2; ++s) {
        EXPECT_EQ(Item(s, 1, 744), 51) << s;
        EXPECT_EQ(Item(s, 1, 746), 31) << s;
    }
    EXPECT_EQ(Item(2, 2, 744), 51);
}

TEST_F(BijdrageZvwTest, DeeljaarVerzekerd)
{
    const int32_t maximum = MaximumBijdrageinkomenZvw();
    I(0, 11) = 100000;
    I(0, 752) = 182;
    TPremiePeriodeRecord& periode = RekenGegevens().Zij.PremiePeriodes[0];
    periode.Begin2 = QStringLiteral("0101");
    periode.Eind2 = QStringLiteral("3006");  // 180 days on the 360-day count, both ends counted
    BerekenBijdrageZvwPersoon(0);
    EXPECT_EQ(I(0, 748), maximum / 2);  // half the year on the 360-day count
    EXPECT_EQ(I(0, 741), maximum / 2);
    EXPECT_EQ(I(0, 759), 1);

    // By days of 365: 219 days off leaves 146 / 365 = 0.4 of the maximum.
    periode.Dagen365 = true;
    I(0, 752) = 219;
    I(0, 717) = 99000;  // the further deduction leaves 1,000 to charge
    BerekenBijdrageZvwPersoon(0);
    EXPECT_EQ(I(0, 748), static_cast<int32_t>(maximum * 0.4L + 0.01L));
    EXPECT_EQ(I(0, 754), 1000);
    EXPECT_EQ(I(0, 741), 1000);
    EXPECT_EQ(I(0, 742), 57);
}

TEST_F(BijdrageZvwTest, MaximumAlAanDeBronBelast)
{
    const int32_t maximum = MaximumBijdrageinkomenZvw();
    I(0, 41) = maximum + 1000;
    I(0, 11) = 5000;
    BerekenBijdrageZvwPersoon(0);
    EXPECT_EQ(I(0, 721), 1);
    EXPECT_EQ(I(0, 738), 0);
    EXPECT_EQ(I(0, 741), 0);
    EXPECT_EQ(I(0, 744), 0);
    // The deducted amount counts against the own-contribution income from 61 on.
    I(0, 827) = 300;
    Codetotalen().Leeftijd[0] = 61;
    BerekenBijdrageZvwPersoon(0);
    EXPECT_EQ(I(0, 829), 300);
    EXPECT_EQ(I(0, 828), 0);
    EXPECT_EQ(I(0, 726), maximum + 700);
}

TEST_F(BijdrageZvwTest, PercentageVoorBuitenlandseKandidaat)
{
    RekenToestand().KwalificatieKandidaat[0] = true;
    I(0, 11) = 10000;  // 575
    I(0, 756) = 5000;  // 50.00%
    BerekenBijdrageZvwPersoon(0);
    EXPECT_EQ(I(0, 753), 287);
    EXPECT_EQ(I(0, 742), 287);
    EXPECT_EQ(I(0, 744), 287);
}

}  // namespace
