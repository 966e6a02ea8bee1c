/*
 * Checks the arithmetic that adds, copies, limits and divides one item over sections and blocks,
 * and the ratio and rounding helpers beside it. Inputs for a division are mostly written in
 * section 0 and the outcome is read in section 1. The items and the partner state are global, so
 * each test starts from a reset, but values set earlier within a test stay in place and later
 * steps may build on them.
 */
#include "calc/steps/blokrekenen.h"

#include "calc/rekenvariabelen.h"

#include <gtest/gtest.h>

namespace {

constexpr int N = 17;  // an item number used throughout

class BlokRekenenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetRekenGegevens();
        MaakRekenvariabelen();
    }
    void TearDown() override { ResetRekenGegevens(); }
    // Takes the section first, then the block. Blocks go in groups of four: declarant, partner,
    // their joint amount and a requested shift or share.
    static int32_t& I(int s, int b) { return Item(s, b, N); }
};

TEST_F(BlokRekenenTest, OptellenEnKopieren)
{
    I(0, 0) = 100;
    I(0, 1) = 30;
    EXPECT_EQ(TelPersonenOp(N, false), N);
    EXPECT_EQ(I(0, 2), 100);  // the partner's value is not added
    TelPersonenOp(N, true);
    EXPECT_EQ(I(0, 2), 130);

    // Status 0 keeps the partner out of the joint block of section 0 (100), while sections 1 and 2
    // still get the sum of both persons (130).
    RekenToestand().FiscalePartnerStatus = 0;
    VulAlleSecties(N);
    EXPECT_EQ(I(0, 2), 100);
    EXPECT_EQ(I(1, 0), 100);
    EXPECT_EQ(I(1, 1), 30);
    EXPECT_EQ(I(1, 2), 130);
    EXPECT_EQ(I(2, 1), 30);
    EXPECT_EQ(I(2, 2), 130);

    RekenToestand().FiscalePartnerStatus = 1;
    TelOpEnKopieerGezamenlijk(N);
    EXPECT_EQ(I(1, 2), 130);

    I(0, 0) = 7;
    I(0, 1) = 8;
    KopieerPersonenNaarSecties(N);
    EXPECT_EQ(I(2, 0), 7);
    EXPECT_EQ(I(1, 1), 8);

    WisItemOveral(N);
    for (int s = 0; s < 3; ++s)
        for (int b = 0; b < 12; ++b) EXPECT_EQ(I(s, b), 0);
}

TEST_F(BlokRekenenTest, OptellenVolgensPartnerschap)
{
    for (uint32_t status : {0u, 2u, 4u}) {
        // Without this the joint amounts of status 2 would still stand when status 4 is tried,
        // which must leave both at 0.
        WisItemOveral(N);
        I(0, 0) = 5;
        I(0, 1) = 6;
        I(1, 0) = 1;
        I(1, 1) = 2;
        RekenToestand().PartnerKeuzeStatus = status;
        TelOpVolgensPartnerschap(N);
        // Status 0 takes the declarant alone in section 0; status 2 adds both persons, 5 + 6 here
        // and 1 + 2 in section 1.
        EXPECT_EQ(I(0, 2), status == 0 ? 5 : status <= 3 ? 11 : 0) << status;
        EXPECT_EQ(I(1, 2), status >= 1 && status <= 3 ? 3 : 0) << status;
    }
}

TEST_F(BlokRekenenTest, BlokkenEnPerioden)
{
    I(1, 0) = 1;
    I(1, 1) = 2;
    I(1, 4) = 3;
    I(1, 5) = 4;
    I(1, 8) = 5;
    I(1, 9) = 6;
    TelBlokkenOp(1, N);
    EXPECT_EQ(I(1, 2), 3);
    EXPECT_EQ(I(1, 6), 7);
    EXPECT_EQ(I(1, 10), 11);
    TelPeriodenOp(1, 1, N);
    // The first period block is replaced by the sum of the same person's blocks in the two later
    // groups: 4 + 6 = 10, so its old value 2 does not count.
    EXPECT_EQ(I(1, 1), 10);
    EXPECT_THROW(TelPeriodenOp(1, 3, N), ERangeError);
    ZetVlag(2, 11, N, true);
    EXPECT_EQ(I(2, 11), 1);
    EXPECT_THROW(ZetVlag(3, 0, N, true), ERangeError);
    EXPECT_THROW(TelPersonenOp(1001, true), ERangeError);
    I(0, 0) = INT32_MAX;
    I(0, 1) = 1;
    // A sum past the 32-bit range must throw rather than wrap to a negative amount.
    EXPECT_THROW(TelPersonenOp(N, true), EIntOverflow);
}

TEST_F(BlokRekenenTest, Verschuiving)
{
    // A positive shift moves an amount from declarant to partner and cannot exceed the declarant's
    // 30; a negative one goes the other way, up to the partner's 20.
    EXPECT_EQ(BegrensVerschuiving(50, 30, 20), 30);
    EXPECT_EQ(BegrensVerschuiving(-50, 30, 20), -20);
    EXPECT_EQ(BegrensVerschuiving(10, 30, 20), 10);

    I(0, 0) = 30;
    I(0, 1) = 20;
    I(0, 3) = 50;
    VerdeelMetVerschuiving(N);
    // The limited shift is stored beside the shares: 50 becomes 30, which leaves 30 - 30 = 0 and
    // 20 + 30 = 50.
    EXPECT_EQ(I(1, 3), 30);
    EXPECT_EQ(I(1, 0), 0);
    EXPECT_EQ(I(1, 1), 50);
}

// Every applied shift leaves both persons between 0 and the joint amount.
TEST_F(BlokRekenenTest, VerschuivingMetTekenBlijftBinnenGezamenlijk)
{
    const int32_t waarden[] = {-40, -7, 0, 5, 30};
    const int32_t verzoeken[] = {-100, -10, 0, 3, 100};
    for (int32_t a : waarden)
        for (int32_t p : waarden)
            for (int32_t w : verzoeken) {
                const int32_t v = BegrensVerschuivingMetTeken(w, a, p);
                const int32_t e = a + p;
                // The shift leaves the declarant and reaches the partner, so the sum stays the
                // same. With a negative joint amount the bounds turn round: both shares lie
                // between that amount and 0.
                for (int32_t deel : {a - v, p + v}) {
                    EXPECT_GE(deel, std::min(0, e)) << a << " " << p << " " << w;
                    EXPECT_LE(deel, std::max(0, e)) << a << " " << p << " " << w;
                }
            }
    EXPECT_EQ(BegrensVerschuivingMetTeken(5, 0, 0), 0);
    // Any shift from 4 to 10 would keep both shares within 0 to 6. The result is 7 and not the
    // nearest limit 4, because the request 3 is met as the partner's share: -4 + 7 = 3.
    EXPECT_EQ(BegrensVerschuivingMetTeken(3, 10, -4), 7);  // partner brought to 3 of the joint 6

    I(0, 8) = 10;
    I(0, 9) = -4;
    I(0, 11) = 3;
    VerdeelMetVerschuivingMetTeken(N, 8);
    EXPECT_EQ(I(1, 11), 7);
    EXPECT_EQ(I(1, 8), 3);
    EXPECT_EQ(I(1, 9), 3);
}

TEST_F(BlokRekenenTest, VerdeelGezamenlijk)
{
    EXPECT_EQ(BegrensDeel(50, 30), 30);
    EXPECT_EQ(BegrensDeel(-5, 30), 0);
    EXPECT_EQ(BegrensDeel(10, -30), 0);  // negative joint amount, positive request
    EXPECT_EQ(BegrensDeel(-10, -30), -10);
    EXPECT_EQ(BegrensDeel(-50, -30), -30);

    I(1, 6) = 30;
    // The request is the partner's share. It is cut to the joint 30, and the declarant gets what
    // remains, 0.
    I(0, 7) = 50;
    VerdeelGezamenlijk(N, 4);
    EXPECT_EQ(I(1, 7), 30);
    EXPECT_EQ(I(1, 5), 30);
    EXPECT_EQ(I(1, 4), 0);

    I(1, 2) = -30;
    I(0, 3) = 10;
    VerdeelGezamenlijk(N, 0);
    EXPECT_EQ(I(1, 1), 0);
    EXPECT_EQ(I(1, 0), -30);
}

TEST_F(BlokRekenenTest, DelenNaarVerhouding)
{
    I(1, 2) = 5;
    DeelNaarVerhouding(N, 0.5L);
    // Halves round upward: 2.5 becomes 3 and -2.5 becomes -2. The partner gets the remainder
    // instead of a rounded share of their own, so the two still add up to the joint amount.
    EXPECT_EQ(I(1, 0), 3);
    EXPECT_EQ(I(1, 1), 2);
    I(1, 2) = -5;
    DeelNaarVerhouding(N, 0.5L);
    EXPECT_EQ(I(1, 0), -2);
    EXPECT_EQ(I(1, 1), -3);
    I(1, 0) = 10;
    I(1, 1) = 0;
    // The amount divided is the sum of the persons' blocks, 10 + 0; the joint block still holds -5
    // and is not used.
    HerverdeelNaarVerhouding(N, 0.25L);
    EXPECT_EQ(I(1, 0), 3);
    EXPECT_EQ(I(1, 1), 7);
}

TEST_F(BlokRekenenTest, BlokHulpen)
{
    // Only the person blocks 4, 5, 8 and 9 lead to the joint block of their own group; the others,
    // even 6 and 10, lead to block 2.
    const int gezamenlijk[12] = {2, 2, 2, 2, 6, 6, 2, 2, 10, 10, 2, 2};
    for (int b = 0; b < 12; ++b) {
        EXPECT_EQ(GezamenlijkBlok(b), gezamenlijk[b]) << b;
        EXPECT_EQ(PersoonInGroep(b), b % 4);
        EXPECT_EQ(IsPartnerBlok(b), b == 1 || b == 5 || b == 9);
    }
    EXPECT_EQ(BlokVoorVerhouding(1, 0), 2);
    EXPECT_EQ(BlokVoorVerhouding(0, 4), 4);
    RekenToestand().PartnerAanwezig = true;
    // A partner being present turns block 5 of section 0 into joint block 6, but leaves block 8 as
    // it is.
    EXPECT_EQ(BlokVoorVerhouding(0, 5), 6);
    EXPECT_EQ(BlokVoorVerhouding(0, 8), 8);
    EXPECT_EQ(AnderePersoonBerekening(0), 1);
}

TEST_F(BlokRekenenTest, VerhoudingenEnAfronding)
{
    EXPECT_EQ(BegrensdeVerhouding(15, 10), 1);
    EXPECT_EQ(BegrensdeVerhouding(5, 0), 0);
    EXPECT_EQ(BegrensdeVerhouding(-5, 10), 0);
    EXPECT_EQ(BegrensdeVerhouding(-5, -10), 0.5L);
    // The total comes first here and the part second, the reverse of the function above.
    EXPECT_EQ(VerhoudingBegrensdReeel(10, 5), 0.5L);
    EXPECT_EQ(VerhoudingBegrensdReeel(10, -5), 0);
    // A total of 0 gives the full share 1, where BegrensdeVerhouding gives 0.
    EXPECT_EQ(AandeelOfEen(5, 0), 1);
    EXPECT_EQ(AandeelOfEen(-5, 10), 0);
    EXPECT_EQ(VermenigvuldigNietNegatief(-10, 0.5L), 0);
    EXPECT_EQ(VermenigvuldigNietNegatief(11, 0.5L), 5);
    EXPECT_EQ(VerhoudingMaalNaarBoven(100, 1, 3), 34);
    EXPECT_EQ(VerhoudingMaalNaarBoven(100, 0, 3), 0);
    EXPECT_EQ(DeelNaarBoven(1, 3, 100), 34);
    EXPECT_EQ(DeelNaarBoven(0, 3, 100), 0);
    EXPECT_EQ(PeriodeDeelNaMinderen(1200, 3, 1, 6), 400);  // 6/12 of (1200 - 400)
    EXPECT_EQ(PercentageBegrensd(150, 100), 100);
    EXPECT_EQ(PercentageBegrensd(1, 3), 33);
    EXPECT_EQ(PercentageBegrensd(0, 3), 0);
    EXPECT_EQ(PercentageVanTotaal(5, -3), 100);
    EXPECT_EQ(PercentageVanTotaal(-5, 3), 0);
    EXPECT_EQ(PercentageVanTotaal(-1, -4), 25);
    EXPECT_EQ(PercentageVanTotaal(29, 100), 29);  // 0.29 * 100 is just below 29 in binary
    EXPECT_EQ(AfrondenMetMarge(2.9995L), 3);
    EXPECT_EQ(AfrondenMetMarge(-2.9995L), -3);
    // The margin works away from zero on both sides, but 2.5 lies outside it and drops to 2.
    EXPECT_EQ(AfrondenMetMarge(2.5L), 2);
}

TEST_F(BlokRekenenTest, KopieerPercentages)
{
    TRekenZijArrays& zij = RekenGegevens().Zij;
    // Slot 4 is filled in the source too, so the 0 expected at the end shows that copying stops
    // after slot 3.
    for (int slot = 0; slot < 5; ++slot) zij.Percentage(0, 6, slot) = slot + 1;
    KopieerPercentages(1, 2, 0, 4);
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(zij.Percentage(2, 5, slot), slot + 1);
    EXPECT_EQ(zij.Percentage(2, 5, 4), 0);
}

}  // namespace
