#include "calc/steps/aftrekperperiode.h"

#include "calc/aangiftetabellen.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/rekenvariabelen.h"
#include "returndoc/persoonrecords.h"

#include <gtest/gtest.h>

namespace {

class AftrekPerPeriodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Herstel();
        InitFiscDat();
        MaakRekenvariabelen();
        MaakPersoonRecords();
    }
    void TearDown() override { Herstel(); }
    static void Herstel()
    {
        ResetRekenGegevens();
        ResetPersoonGegevens();
        ResetAangifteTabellen();
    }
};

TEST_F(AftrekPerPeriodeTest, ScholingsStapTeltStudiekostenOpVoorPartners)
{
    // Study costs 1,250 and 600 minus the threshold of 250 each.
    Item(0, 0, 804) = 1250;
    Item(0, 1, 804) = 600;
    RekenToestand().FiscalePartnerStatus = 2;
    BerekenScholingsStap();
    EXPECT_EQ(Item(0, 0, 384), 1000);
    EXPECT_EQ(Item(0, 1, 384), 350);
    EXPECT_EQ(Item(0, 2, 384), 1350);
    EXPECT_EQ(Item(1, 2, 384), 1350);

    // Without a fiscal partner the joint block holds only the declarant.
    RekenToestand().FiscalePartnerStatus = 0;
    BerekenScholingsStap();
    EXPECT_EQ(Item(0, 2, 384), 1000);
}

TEST_F(AftrekPerPeriodeTest, ReisaftrekPerPeriodeGemaximeerdEnOpgeteld)
{
    // Resident: the deduction is capped (2,185) and the reimbursed part subtracted.
    Item(0, 1, 58) = 3000;
    Item(0, 1, 59) = 500;
    BerekenReisaftrekPersoon(1);
    EXPECT_EQ(Item(0, 1, 57), 3000);
    EXPECT_EQ(Item(0, 1, 58), 2185);
    EXPECT_EQ(Item(0, 1, 55), 1685);

    // M-form filer: each period on its own, the whole year is their sum.
    RekenToestand().IsMBiljet[0] = true;
    const int nl = rv::OffsetNederland, bl = rv::OffsetBuitenland;
    for (int s = 0; s < rv::AantalSecties; ++s) {
        Item(s, 0, 58) = 9999;
        Item(s, nl, 58) = 2500;
        Item(s, bl, 58) = 1000;
        Item(s, bl, 59) = 200;
    }
    BerekenReisaftrekPersoon(0);
    for (int s = 0; s < rv::AantalSecties; ++s) {
        EXPECT_EQ(Item(s, nl, 58), 2185) << s;
        EXPECT_EQ(Item(s, 0, 57), 3500) << s;
        EXPECT_EQ(Item(s, 0, 58), 3185) << s;
        EXPECT_EQ(Item(s, 0, 59), 200) << s;
        EXPECT_EQ(Item(s, 0, 55), 2985) << s;
    }
}

TEST_F(AftrekPerPeriodeTest, AftrekBlokNaarVerhoudingGesplitst)
{
    RekenToestand().IsMBiljet[1] = true;
    const int nl = 1 + rv::OffsetNederland, bl = 1 + rv::OffsetBuitenland;
    // A quarter of the item-365 and item-367 amounts falls in the Dutch period.
    Item(0, 1, 365) = 1000;
    Item(0, nl, 365) = 250;
    Item(0, bl, 365) = 750;
    Item(0, 1, 367) = 800;
    Item(0, nl, 367) = 200;
    Item(0, bl, 367) = 600;
    Item(0, 1, 371) = 400;
    Item(0, 1, 372) = 80;
    Item(0, 1, 390) = 880;
    Item(0, 1, 393) = 100;
    SplitsAftrekBlok(0, 1);
    EXPECT_EQ(Item(0, nl, 371), 100);
    EXPECT_EQ(Item(0, bl, 371), 300);
    EXPECT_EQ(Item(0, nl, 372), 20);
    EXPECT_EQ(Item(0, bl, 372), 60);
    EXPECT_EQ(Item(0, nl, 391), 350);
    EXPECT_EQ(Item(0, bl, 390), 660);
    EXPECT_EQ(Item(0, nl, 393), 25);
    EXPECT_EQ(Item(0, bl, 393), 75);
    EXPECT_EQ(Item(0, nl, 375), 195);
    EXPECT_EQ(Item(0, bl, 392), 1050 + 585);

    // A resident's block is left whole.
    Item(0, 0, 371) = 400;
    SplitsAftrekBlok(0, 0);
    EXPECT_EQ(Item(0, rv::OffsetNederland, 371), 0);
}

}  // namespace
