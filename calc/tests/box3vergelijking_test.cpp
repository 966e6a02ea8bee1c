#include "calc/box3vergelijking.h"

#include "foundation/tavfout.h"

#include <gtest/gtest.h>

namespace {

class Box3VergelijkingTest : public ::testing::Test {
protected:
    void SetUp() override { InitBox3Jaarparameters(); }
};

TEST_F(Box3VergelijkingTest, AlleenstaandeMetSpaargeld2021)
{
    // 150,000 of savings: the statutory method deems 3,198 of yield over the
    // 100,000 above the exemption, the actual method 0.01 %.
    EXPECT_EQ(Box3HeffingForfaitair(2021, 150000, 0, 0, 0, false, 0), 991);
    EXPECT_EQ(Box3Jaren(2021).TotaalRendement, 3198);
    EXPECT_EQ(Box3HeffingWerkelijk(2021, 150000, 0, 0, 0, false, 0), 3);
    EXPECT_EQ(VerschilBox3Heffing(2021, 150000, 0, 0, false, 0), 988);
    EXPECT_EQ(Box3Jaren(2021).VerschilTotaal, 988);
    EXPECT_EQ(Box3Jaren(2021).VerschilAangever, 0);
}

TEST_F(Box3VergelijkingTest, NegatiefSpaarrendement2022RondtNaarBeneden)
{
    // Bracket 1 only: savings part 6,700 at -0.01 % gives -1 (not 0), the
    // investments 3,300 at 5.53 % give 182.
    EXPECT_EQ(Box3ForfaitairRendement(2022, 10000, false), 181);
    // With partners the base is halved and the yield doubled.
    EXPECT_EQ(Box3ForfaitairRendement(2022, 20000, true), 362);
}

TEST_F(Box3VergelijkingTest, SchuldenTotDeDrempelGevenGeenSchuldrendement)
{
    Box3HeffingWerkelijk(2021, 100000, 0, 0, 0, false, 3200);
    EXPECT_EQ(Box3Jaren(2021).SchuldenBovenDrempelWerkelijk, 0);
    EXPECT_EQ(Box3Jaren(2021).RendementSchuldenWerkelijk, 0);

    // Above the threshold only the part above counts: 3,300 x 2.46 % x 100/3,300, rounded up.
    Box3HeffingWerkelijk(2021, 100000, 0, 0, 0, false, 3300);
    EXPECT_EQ(Box3Jaren(2021).SchuldenBovenDrempelWerkelijk, 100);
    EXPECT_EQ(Box3Jaren(2021).RendementSchuldenWerkelijk, 3);
}

TEST_F(Box3VergelijkingTest, VerschilNooitNegatiefEnNulOnderVrijstelling)
{
    struct Geval {
        int32_t spaar, overig;
    };
    // Below the exemption; and other assets only, where the actual yield is
    // higher than the deemed yield.
    for (const Geval g : {Geval{40000, 0}, Geval{0, 200000}}) {
        EXPECT_EQ(VerschilBox3Heffing(2021, g.spaar, g.overig, 0, false, 0), 0) << g.spaar << " " << g.overig;
    }
    EXPECT_EQ(Box3HeffingForfaitair(2021, 40000, 0, 0, 0, false, 0), 0);
    EXPECT_GT(Box3HeffingWerkelijk(2021, 0, 200000, 0, 0, false, 0), Box3HeffingForfaitair(2021, 0, 200000, 0, 0, false, 0));
}

TEST_F(Box3VergelijkingTest, PartnerdeelOfPercentageBepaaltDeVerdeling)
{
    struct Geval {
        int32_t deel;
        long double percentage;
        int32_t grondslagPartner;
    };
    // Base 300,000 - 2 x 50,000 = 200,000.
    for (const Geval g : {Geval{30000, 0, 30000}, Geval{30000, 25, 50000}, Geval{250000, 0, 200000}}) {
        Box3HeffingForfaitair(2021, 0, 300000, g.deel, g.percentage, true, 0);
        EXPECT_EQ(Box3Jaren(2021).GrondslagPartner, g.grondslagPartner) << g.deel << " " << static_cast<double>(g.percentage);
        EXPECT_EQ(Box3Jaren(2021).GrondslagAangever, 200000 - g.grondslagPartner);
    }
    // The actual method splits the same way: 5.69 % of 30,000 and of 170,000,
    // or of 50,000 and 150,000 with a percentage of 25.
    struct Werkelijk {
        long double percentage;
        int32_t aangever, partner;
    };
    for (const Werkelijk w : {Werkelijk{0, 9673, 1707}, Werkelijk{25, 8535, 2845}}) {
        Box3HeffingWerkelijk(2021, 0, 300000, 30000, w.percentage, true, 0);
        const TBox3Jaar& j = Box3Jaren(2021);
        EXPECT_EQ(j.WerkelijkRendementAangever, w.aangever);
        EXPECT_EQ(j.WerkelijkRendementPartner, w.partner);
        EXPECT_EQ(j.WerkelijkeTotaalHeffing, j.WerkelijkeHeffingAangever + j.WerkelijkeHeffingPartner);
    }

    // With partners the person differences are kept and summed.
    const int32_t verschil = VerschilBox3Rendement(2021, 300000, 0, 100000, 0, true, 0);
    const TBox3Jaar& j = Box3Jaren(2021);
    EXPECT_EQ(verschil, j.VerschilAangever + j.VerschilPartner);
    EXPECT_GT(j.VerschilAangever, 0);
    EXPECT_GT(j.VerschilPartner, 0);
}

TEST_F(Box3VergelijkingTest, AlleenDeZesJarenBestaan)
{
    EXPECT_EQ(Box3Jaren(2017).Vrijstelling, 25000);
    EXPECT_EQ(Box3Jaren(2022).BreedteSchijf2, 911700);
    EXPECT_THROW(Box3Jaren(2016), ERangeError);
    EXPECT_THROW(Box3Jaren(2023), ERangeError);
}

}  // namespace
