#include "calc/steps/wereldinkomen.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "calc/rekenvariabelen.h"

#include <gtest/gtest.h>

namespace {

using namespace wi;

class WereldinkomenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Herstel();
        InitFiscDat();
        MaakRekenvariabelen();
    }
    void TearDown() override { Herstel(); }
    static void Herstel()
    {
        ResetRekenGegevens();
        ResetWereldinkomenGegevens();
    }
    // A non-resident declarant with Dutch wages and foreign income.
    static void Kandidaat(int p, int32_t nederlands, int32_t buitenlands)
    {
        RekenToestand().KwalificatieKandidaat[p] = true;
        RekenToestand().Berekeningsvariant[p] = 2;
        Item(0, p, 11) = nederlands;
        Wereldwaarde(p, B, 102) = buitenlands;
    }
};

TEST_F(WereldinkomenTest, KwalificatieStatus)
{
    const struct {
        int32_t nederlands, buitenlands, item477;
        int32_t procent, status;
    } gevallen[] = {
        {90000, 10000, 0, 90, 1},  // exactly 90%
        {89999, 10001, 0, 89, 4},
        {89999, 10001, 1, 89, 2},
        {50000, -50000, 0, 100, 1},  // world income 0 with positive Dutch income
        {0, 10000, 0, 0, 4},
        {-100, 10000, 0, 0, 4},
    };
    for (const auto& g : gevallen) {
        Kandidaat(0, g.nederlands, g.buitenlands);
        Item(0, 0, 477) = g.item477;
        BerekenWereldinkomen();
        EXPECT_EQ(Wereldwaarde(0, W, 136), g.procent) << g.nederlands << " " << g.buitenlands;
        EXPECT_EQ(Item(0, 0, 478), g.status) << g.nederlands << " " << g.buitenlands;
        EXPECT_EQ(WereldinkomenGegevens().Teksten[0],
                  QStringLiteral("    = %1% van ").arg(g.procent));
    }
}

TEST_F(WereldinkomenTest, BuitenlandsInkomenInDrempelinkomen)
{
    Kandidaat(0, 60000, 5000);
    BerekenWereldinkomen();
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(Item(s, 0, 415), 5000) << s;
        EXPECT_EQ(Item(s, 2, 415), 5000) << s;
    }
    EXPECT_EQ(Wereldwaarde(0, W, 138), 65000);

    VerwerkWereldinkomen();
    EXPECT_EQ(Item(1, 0, 710), 5000);
    EXPECT_EQ(Item(1, 0, 688), 65000);
}

// A Dutch box-2 loss counts as nil in the world threshold income, as it does
// in item 422: Dutch wages 60,000, foreign income 5,000 and a box-2 loss of
// 20,000 give a threshold income of 60,000 + 5,000 = 65,000 (not 45,000),
// the foreign part 5,000 (item 415) and, without personal deductions, a world
// collective income of 65,000. The loss stays in the income for the
// qualifying percentage: 60,000 - 20,000 = 40,000 of 45,000.
TEST_F(WereldinkomenTest, VerliesAanmerkelijkBelangNietInDrempelinkomen)
{
    Kandidaat(0, 60000, 5000);
    Item(0, 0, 193) = -20000;
    BerekenWereldinkomen();
    EXPECT_EQ(Wereldwaarde(0, N, 114), -20000);
    EXPECT_EQ(Wereldwaarde(0, N, 138), 60000);
    EXPECT_EQ(Wereldwaarde(0, B, 138), 5000);
    EXPECT_EQ(Wereldwaarde(0, W, 138), 65000);
    EXPECT_EQ(Item(0, 0, 415), 5000);
    EXPECT_EQ(Wereldwaarde(0, N, 135), 40000);
    EXPECT_EQ(Wereldwaarde(0, W, 135), 45000);
    VerwerkWereldinkomen();
    EXPECT_EQ(Wereldwaarde(0, W, 141), 65000);
}

TEST_F(WereldinkomenTest, ZonderBuitenlandsePeriode)
{
    Item(0, 0, 11) = 40000;
    Wereldwaarde(0, B, 102) = 7000;  // left on the screen; does not count
    BerekenWereldinkomen();
    EXPECT_EQ(Item(0, 0, 478), 0);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(Item(s, 0, 415), 0);
    EXPECT_EQ(Wereldwaarde(0, W, 135), 40000);
    EXPECT_EQ(Wereldwaarde(0, B, 142), 0);
}

TEST_F(WereldinkomenTest, PartnersSamenBovenNegentigProcent)
{
    RekenToestand().FiscalePartnerStatus = 2;
    Kandidaat(0, 80000, 20000);       // 80% alone
    Item(0, 1, 11) = 100000;          // the resident partner
    RekenToestand().Berekeningsvariant[1] = 1;
    BerekenWereldinkomen();
    EXPECT_EQ(Wereldwaarde(2, W, 136), 90);
    EXPECT_EQ(Item(0, 0, 478), 3);
    EXPECT_EQ(WereldinkomenGegevens().Teksten[2], QStringLiteral("    = 90% van "));
}

TEST_F(WereldinkomenTest, RijHulpjes)
{
    Wereldwaarde(1, N, 150) = 3;
    Wereldwaarde(1, B, 150) = 4;
    Wereldwaarde(1, N, 151) = 10;
    TelWereldRij(1, 151, 150, true);
    EXPECT_EQ(Wereldwaarde(1, N, 151), 13);
    EXPECT_EQ(Wereldwaarde(1, B, 151), 4);
    TelWereldKolommen(1, 151);
    EXPECT_EQ(Wereldwaarde(1, W, 151), 13);  // not a candidate: N only
    RekenToestand().KwalificatieKandidaat[1] = true;
    TelWereldKolommen(1, 151);
    EXPECT_EQ(Wereldwaarde(1, W, 151), 17);
    WisWereldRij(1, 151);
    EXPECT_EQ(Wereldwaarde(1, B, 151), 0);
    EXPECT_THROW(Wereldwaarde(0, 0, 171), std::exception);
    EXPECT_THROW(Wereldwaarde(3, 0, 101), std::exception);
}

}  // namespace
