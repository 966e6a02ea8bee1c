/*
 * Feeds numbered items into the shared calculation data, runs box-1 steps on them and compares the
 * items they leave behind. Items, state flags and fiscal parameters live outside the fixture, so
 * they are rebuilt before a test and cleared after it. The longest test runs a chain in which the
 * later steps build on item 109 from the first.
 */
#include "calc/steps/inkomenbox1.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "calc/rekenvariabelen.h"

#include <gtest/gtest.h>

namespace {

class InkomenBox1Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetRekenGegevens();
        MaakRekenvariabelen();
        InitFiscDat();
    }
    void TearDown() override
    {
        WisFiscaleParameters();
        ResetRekenGegevens();
    }
};

TEST_F(InkomenBox1Test, ReisaftrekNooitNegatief)
{
    // The ceiling is read from the loaded parameters, so the third case keeps testing the cap when
    // the amount changes.
    const int32_t maximum = FiscaleParameters().ReisaftrekMaximum;
    struct Geval {
        int32_t voor, vergoed, aftrek;
    };
    // 1000 - 200 leaves 800; 1000 - 1200 would be -200 and becomes 0; an excess of 500 over the
    // maximum is cut off.
    const Geval gevallen[] = {{1000, 200, 800}, {1000, 1200, 0}, {maximum + 500, 0, maximum}};
    for (const Geval& g : gevallen) {
        Item(0, 0, 58) = g.voor;
        Item(0, 0, 59) = g.vergoed;
        VerwerkReisaftrek(0, 0);
        EXPECT_EQ(Item(0, 0, 57), g.voor);
        EXPECT_EQ(Item(0, 0, 55), g.aftrek) << g.voor << " " << g.vergoed;
    }
}

TEST_F(InkomenBox1Test, Item64AlleenNaInitialisatie)
{
    // Before initialisation the entered 500 stands and item 61 is 500 - 5 = 495. Afterwards item
    // 64 is replaced by 10 + 20 = 30, which gives 30 - 5 = 25.
    Item(0, 0, 64) = 500;
    Item(0, 0, 68) = 10;
    Item(0, 0, 69) = 20;
    Item(0, 0, 65) = 5;
    BerekenInkomenBox1Blok(0, 0);
    EXPECT_EQ(Item(0, 0, 64), 500);
    EXPECT_EQ(Item(0, 0, 61), 495);
    RekenToestand().AangifteGeinitialiseerd = true;
    BerekenInkomenBox1Blok(0, 0);
    EXPECT_EQ(Item(0, 0, 64), 30);
    EXPECT_EQ(Item(0, 0, 61), 25);
}

TEST_F(InkomenBox1Test, StapTotDrempelinkomen)
{
    RekenToestand().FiscalePartnerStatus = 2;
    Item(0, 0, 41) = 30000;  // wages
    Item(0, 0, 66) = 1000;   // making assets available: proceeds
    Item(0, 0, 67) = 200;    // and costs
    Item(0, 0, 55) = 100;    // travel deduction
    Item(0, 1, 92) = 12000;  // partner's pension
    Item(0, 0, 51) = 7;
    Item(0, 0, 399) = 300;   // remaining deduction of last year
    Item(0, 1, 399) = 100;
    Item(0, 3, 399) = 50;    // requested shift to the partner
    Item(0, 10, 109) = 123;  // block 10 keeps what it had
    BerekenInkomenBox1();
    // Item 60 is taken as the step computed it; the checks below prove how it is deducted, not its
    // amount.
    const int32_t twaalf = Item(0, 0, 60);
    EXPECT_EQ(Item(0, 0, 54), 800);
    EXPECT_EQ(Item(0, 0, 62), 800 - twaalf);
    EXPECT_EQ(Item(0, 0, 107), 30000 + 800 - twaalf);
    EXPECT_EQ(Item(0, 0, 109), 30000 + 800 - twaalf - 100);
    EXPECT_EQ(Item(1, 1, 42), 12000);
    EXPECT_EQ(Item(1, 2, 109), Item(1, 0, 109) + Item(1, 1, 109));
    EXPECT_EQ(Item(0, 10, 109), 123);
    // The shift of 50 moves between the persons: 300 - 50 = 250 and 100 + 50 = 150.
    EXPECT_EQ(Item(1, 0, 399), 250);
    EXPECT_EQ(Item(1, 1, 399), 150);
    EXPECT_EQ(Item(1, 2, 51), 7);

    Item(0, 0, 139) = 1000;
    Item(0, 0, 148) = 100;
    Item(0, 0, 193) = 40;
    Item(0, 0, 280) = 60;
    Item(0, 0, 524) = 5;
    Item(0, 0, 415) = 2;
    BerekenInkomenVoorAftrekAlle();
    BerekenInkomenAlleBoxenAlle();
    BerekenDrempelinkomenAlle();
    // 900 is 1000 (item 139) less 100 (item 148), on top of item 109 from the earlier run.
    const int32_t b418 = Item(0, 0, 109) + 900;
    EXPECT_EQ(Item(0, 0, 418), b418);
    EXPECT_EQ(Item(0, 0, 449), b418 + 7);
    EXPECT_EQ(Item(0, 0, 419), b418 + 100);
    EXPECT_EQ(Item(0, 0, 416), b418 + 35);
    EXPECT_EQ(Item(0, 0, 422), b418 + 107);
    EXPECT_EQ(Item(0, 0, 420), b418 + 109);
}

TEST_F(InkomenBox1Test, OverigeInvoerNaarSectie1)
{
    RekenToestand().FiscalePartnerStatus = 2;
    Item(0, 1, 401) = 8;
    Item(0, 0, 462) = 4;
    Item(0, 0, 178) = 1;
    Item(0, 1, 178) = 2;
    KopieerOverigeInvoer();
    EXPECT_EQ(Item(1, 1, 401), 8);
    EXPECT_EQ(Item(2, 0, 462), 4);
    // The persons' 1 and 2 are added to 3, and that total appears in section 0 as well as section
    // 1.
    EXPECT_EQ(Item(0, 2, 178), 3);
    EXPECT_EQ(Item(1, 2, 178), 3);
}

}  // namespace
