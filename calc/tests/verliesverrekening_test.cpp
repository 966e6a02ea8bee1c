/*
 * Checks how losses are set off against income of other years, for box 1 and box 2. Each test puts
 * incomes and losses into the global items, input fields and loss tables, makes one call to
 * BerekenVerliesverrekening and reads the results back from the same globals. Because all data is
 * shared, the fixture resets it before and after each test. Table rows stand for years and columns
 * for the amount, the part set off and the remainder.
 */
#include "calc/verliesverrekening.h"

#include "calc/aangiftetabellen.h"
#include "calc/invoernummers.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "foundation/tavfout.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using T = TAangifteTabellen;

class VerliesverrekeningTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetRekenGegevens();
        ResetRekenStappen();
        ResetAangifteTabellen();
        // Comes after the resets, so that the variables are made on cleared data.
        MaakRekenvariabelen();
    }
    void TearDown() override
    {
        ResetRekenGegevens();
        // A step registered by a test may hold references to that test's local variables, so it
        // must not outlive the test.
        ResetRekenStappen();
        ResetAangifteTabellen();
    }
    // Reads the box-1 table of person 0 only; the test on person 1 calls VerliesWaarde itself.
    static int32_t Terug(int rij, int kolom) { return T::VerliesWaarde(AangifteTabellen().VerliesBox1, 0, rij, kolom); }
};

TEST_F(VerliesverrekeningTest, VerliesWordtTeruggewenteldOpDeOudsteJarenEerst)
{
    // Loss of 10,000 in 2021; incomes 4,000 (2018), 0 (2019), 9,000 (2020).
    Item(0, 0, 430) = -10000;
    // Row 0 is 2018. Its income is put straight into the table, while that of 2020 comes from the
    // previous-year input field and is copied to row 2 by the calculation.
    T::ZetVerliesWaarde(AangifteTabellen().VerliesBox1, 0, 0, at::VerliesKolomBedrag, 4000);
    Invoer(0, b_VJ_belInk_werk_woning) = 9000;

    BerekenVerliesverrekening();

    // The loss goes in as a negative income and is kept as a positive amount.
    EXPECT_EQ(Invoer(0, b_verliesDitjaar), 10000);
    struct Rij {
        int rij, jaar, bedrag, verrekend, restant;
    };
    // 2018 takes 4,000 of the 10,000 and 2019 has no income, so 6,000 is left for 2020, which
    // keeps 9,000 - 6,000 = 3,000.
    for (const Rij r : {Rij{0, 2018, 4000, 4000, 0}, Rij{1, 2019, 0, 0, 0}, Rij{2, 2020, 9000, 6000, 3000}}) {
        EXPECT_EQ(Terug(r.rij, at::VerliesKolomJaar), r.jaar);
        EXPECT_EQ(Terug(r.rij, at::VerliesKolomBedrag), r.bedrag);
        EXPECT_EQ(Terug(r.rij, at::VerliesKolomVerrekend), r.verrekend) << r.jaar;
        EXPECT_EQ(Terug(r.rij, at::VerliesKolomRestant), r.restant) << r.jaar;
    }
    // Row 3 is the loss year itself: it holds the total carried back, 4,000 + 6,000, and so has no
    // remainder.
    EXPECT_EQ(Terug(3, at::VerliesKolomJaar), 2021);
    EXPECT_EQ(Terug(3, at::VerliesKolomTeruggewenteld), 10000);
    EXPECT_EQ(Terug(3, at::VerliesKolomRestant), 0);
    EXPECT_EQ(Terug(8, at::VerliesKolomJaar), 2026);
    EXPECT_EQ(Invoer(0, b_verliesDItJaarNaCBenCF), 0);
}

TEST_F(VerliesverrekeningTest, ZonderVerliesBlijvenDeBedragenStaan)
{
    T::ZetVerliesWaarde(AangifteTabellen().VerliesBox1, 0, 0, at::VerliesKolomBedrag, -700);  // made non-negative
    T::ZetVerliesWaarde(AangifteTabellen().VerliesBox1, 0, 1, at::VerliesKolomBedrag, 2500);
    T::ZetVerliesWaarde(AangifteTabellen().VerliesBox1, 0, 1, at::VerliesKolomVerrekend, 99);  // reset
    // A negative income of last year counts as 0 in row 2, since a loss cannot be set off against
    // it.
    Invoer(0, b_VJ_belInk_werk_woning) = -300;

    BerekenVerliesverrekening();

    for (int rij = 0; rij <= 8; ++rij) {
        EXPECT_EQ(Terug(rij, at::VerliesKolomVerrekend), 0);
        EXPECT_EQ(Terug(rij, at::VerliesKolomTeruggewenteld), 0);
        // With nothing set off the remainder must equal the amount, also in the rows that were
        // never filled.
        EXPECT_EQ(Terug(rij, at::VerliesKolomRestant), Terug(rij, at::VerliesKolomBedrag));
    }
    EXPECT_EQ(Terug(0, at::VerliesKolomBedrag), 0);
    EXPECT_EQ(Terug(1, at::VerliesKolomBedrag), 2500);
    EXPECT_EQ(Terug(2, at::VerliesKolomBedrag), 0);
}

// Uses person 1, so that a mix-up of the person index shows. Of the 2,500 set off, row 0 takes its
// full 1,000 and row 1 the other 1,500 of its 2,000, leaving 500 there.
TEST_F(VerliesverrekeningTest, EerdereVerliezenVanDeOudsteRijenEerst)
{
    ib::TRecordBytes& oud = AangifteTabellen().VerliesOverig;
    ib::TRecordBytes& ab = AangifteTabellen().VerliesRecAB;
    for (int rij = 0; rij < 3; ++rij) {
        T::ZetVerliesWaarde(oud, 1, rij, at::VerliesKolomBedrag, 1000 * (rij + 1));  // 1,000 2,000 3,000
        T::ZetVerliesWaarde(ab, 1, rij, at::VerliesKolomBedrag, 1000 * (rij + 1));
    }
    RekenToestand().Berekeningsvariant[1] = 1;
    Item(1, 1, 428) = 2500;  // earlier box-1 losses set off this year
    Item(1, 1, 429) = 700;
    Item(1, 1, 199) = 500;   // earlier box-2 losses set off this year

    BerekenVerliesverrekening();

    EXPECT_EQ(T::VerliesWaarde(oud, 1, 0, at::VerliesKolomRestant), 0);
    EXPECT_EQ(T::VerliesWaarde(oud, 1, 1, at::VerliesKolomVerrekend), 1500);
    EXPECT_EQ(T::VerliesWaarde(oud, 1, 1, at::VerliesKolomRestant), 500);
    // The oldest box-1 row is used up, so nothing is left in it to expire.
    EXPECT_EQ(Invoer(1, b_VerdampendVerlies), 0);
    EXPECT_EQ(Invoer(1, b_verliesDItJaarNaCBenCF), 700);

    // Box 2: the oldest row keeps 500, which expires next year.
    EXPECT_EQ(Invoer(1, b_VerrekendVerliesABditjaar), 500);
    EXPECT_EQ(Invoer(1, b_VerdampendVerliesABVolgendJaar), 500);
    // The total still includes the 500 that expires next year.
    EXPECT_EQ(Invoer(1, b_NogTeVerrekenenABverliesOudeJaren), 500 + 2000 + 3000);
    EXPECT_EQ(Invoer(1, b_verliesDItJaarNaCBenCF_AB), 5500 - 500);
}

// The carry-back stops at last year's income: 2,000 of the 5,000 is set off, 3,000 remains and
// that income drops to 0.
TEST_F(VerliesverrekeningTest, Box2VerliesGroterDanVorigJaarsInkomen)
{
    Item(0, 0, 439) = -5000;
    Invoer(0, b_VJ_belInk_AB) = 2000;
    BerekenVerliesverrekening();
    EXPECT_EQ(Invoer(0, b_verliesABditjaar), 5000);
    EXPECT_EQ(Invoer(0, b_VerliesAbCarryBack), 2000);
    EXPECT_EQ(Invoer(0, b_ResteertVerliesABnaCarryback), 3000);
    EXPECT_EQ(Invoer(0, b_ResteertINkomenAbVorigJaar), 0);
}

TEST_F(VerliesverrekeningTest, NogTeVerrekenenTeltZelfstandigenaftrekTweemaal)
{
    // Kept as it is: the input is only tested for being non-zero.
    Item(0, 0, 198) = 1;
    Item(0, 0, 437) = 10;
    Invoer(0, b_NogNietVerrekendeZelfstandigenaftrekNaDitJaar) = 100;
    BerekenVerliesverrekening();
    EXPECT_EQ(Invoer(0, b_ErzijnNaditjaarnogVerliezen), 1 + 10 + 200);
}

TEST_F(VerliesverrekeningTest, BuitenlandsePeriodeEnEindejaarstap)
{
    int aanroepen[2] = {0, 0};
    // The lambda counts calls per person through a reference to the local array, so it is only
    // valid during this test.
    RekenStappen().Registreer(TStap::BepaalEindejaar, std::function<void(int)>([&](int p) { ++aanroepen[p]; }));
    Item(2, 1, 11) = 900;
    Item(2, 1 + rv::OffsetNederland, 11) = 250;
    BerekenVerliesverrekening();
    // The foreign part is not entered but derived: the total of 900 less the Dutch 250.
    EXPECT_EQ(Item(2, 1 + rv::OffsetBuitenland, 11), 650);
    // The year-end step runs once for each person, also for person 0, who has no data here.
    EXPECT_EQ(aanroepen[0], 1);
    EXPECT_EQ(aanroepen[1], 1);
}

TEST_F(VerliesverrekeningTest, OnomkeerbaarVerliesStoptDeBerekening)
{
    // The loss is made positive, and 2,147,483,648 is one more than an int32 can hold. The error
    // must reach the caller instead of a wrapped amount.
    Item(0, 0, 430) = INT32_MIN;
    EXPECT_THROW(BerekenVerliesverrekening(), EIntOverflow);
}

}  // namespace
