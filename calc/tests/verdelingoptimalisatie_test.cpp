// The search for the division between fiscal partners with the lowest joint
// tax: the grid per precision level, and whole searches over a return with
// divisible own-home and box-3 figures.
#include "calc/verdelingoptimalisatie.h"

#include "calc/partnerverdeling.h"
#include "calc/rekenvariabelen.h"
#include "returndoc/persoonrecords.h"
#include "testsupport/testaangifte.h"

#include <gtest/gtest.h>

namespace {

using Aan = std::array<bool, verdeling::AantalPosten>;

TEST(VerdelingZoekrooster, GrootteOnderDeGrensVanElkNiveau)
{
    TVerdelingGewichten g;
    g.Gewicht = {1200, 300, 0, 5000, 40, 0};
    g.N = 4;
    g.S = 6540;
    const Aan aan = {true, true, true, true, true, false};
    int64_t vorige = 0;
    for (int niveau = 0; niveau <= verdeling::HoogsteNiveau; ++niveau) {
        const TZoekrooster r = BouwZoekrooster(niveau, g, aan);
        EXPECT_LT(r.Grootte, MaxRoosterGrootte(niveau)) << niveau;
        EXPECT_GE(r.Grootte, vorige) << niveau;
        EXPECT_EQ(r.VoortgangMax, r.Grootte + 5 * 1001) << niveau;
        vorige = r.Grootte;
        int64_t product = 1;
        for (std::size_t i = 0; i < aan.size(); ++i) {
            if (!aan[i]) {
                EXPECT_EQ(r.Stappen[i], 0);
                continue;
            }
            ASSERT_EQ(r.Waarden[i].size(), static_cast<std::size_t>(r.Stappen[i] + 1));
            EXPECT_EQ(r.Waarden[i].front(), 0);
            EXPECT_EQ(r.Waarden[i].back(), 1000);
            product *= r.Stappen[i] + 1;
        }
        EXPECT_EQ(product, r.Grootte);
        // An allowed group without weight still gets one step; the heavier
        // group gets more steps than the lighter.
        EXPECT_EQ(r.Stappen[2], 1);
        EXPECT_GT(r.Stappen[3], r.Stappen[0]);
    }
    EXPECT_EQ(MaxRoosterGrootte(0), 2000);
    EXPECT_EQ(MaxRoosterGrootte(10), 64000);

    // Fewer than two weighted allowed groups: no grid, only the sweep.
    g.N = 1;
    const TZoekrooster r = BouwZoekrooster(5, g, {false, false, true, true, false, false});
    EXPECT_EQ(r.Grootte, 0);
    EXPECT_EQ(r.VoortgangMax, 2 * 1001);
}

class VerdelingZoekerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ibtest::BouwBenchmarkAangifte(a);
        a.Herbereken();
        ResetVerdelingsToestand();
    }
    void TearDown() override { ResetVerdelingsToestand(); }
    static void Sta(int post) { ZetAlgemeenAntwoord(verdeling::EersteToestaan + post, QStringLiteral("j")); }
    static int32_t Aandeel(int persoon, int post) { return Invoer(persoon, verdeling::EersteAandeel + post); }
    ibtest::TTestAangifte a;
};

TEST_F(VerdelingZoekerTest, ZoektEenLagereTotaleBelastingEnLaatDeBesteStaan)
{
    TVerdelingZoeker z;
    z.Start();
    for (int i = 0; i < verdeling::AantalPosten; ++i) EXPECT_TRUE(AlgemeenAntwoord(verdeling::EersteToestaan + i).isEmpty());
    EXPECT_FALSE(EenVerdelingPostToegestaan());
    const int32_t begin = z.Laatste;

    // Nothing allowed: nothing searched, the shares do not change.
    const int32_t eigenWoning = Aandeel(0, 1);
    ASSERT_TRUE(z.Optimaliseer(0));
    EXPECT_EQ(Aandeel(0, 1), eigenWoning);
    EXPECT_EQ(z.Beste, begin);

    Sta(1);
    Sta(4);
    ASSERT_TRUE(EenVerdelingPostToegestaan());
    const TVerdelingGewichten g = BepaalGewichten();
    ASSERT_EQ(g.N, 2);
    int64_t stappen = 0;
    z.voortgang = [&stappen] { ++stappen; };
    ASSERT_TRUE(z.Optimaliseer(0));
    const TZoekrooster r = BouwZoekrooster(0, g, ToegestaneVerdelingPosten());
    EXPECT_EQ(stappen, r.VoortgangMax);
    EXPECT_LE(z.Beste, begin);
    // The best shares are kept, and the objective is theirs.
    EXPECT_LE(z.Beste, z.Laatste);
    HerstelBesteVerdeling();
    PasVerdelingToe();
    EXPECT_EQ(TotaleBelastingVerdeling(), z.Beste);
}

TEST_F(VerdelingZoekerTest, StopInDeRoosterfaseSlaatDeVeegOverEnHerstelt)
{
    TVerdelingZoeker z;
    z.Start();
    Sta(1);
    Sta(4);
    int stappen = 0;
    bool herladen = false;
    z.voortgang = [&stappen] { ++stappen; };
    z.stopGevraagd = [&stappen] { return stappen >= 3; };
    // A second start from inside the search is refused.
    bool tweedeGeweigerd = false;
    z.verwerkBerichten = [&] {
        if (!herladen) tweedeGeweigerd = !z.Optimaliseer(0);
        herladen = true;
    };
    ASSERT_TRUE(z.Optimaliseer(0));
    EXPECT_TRUE(tweedeGeweigerd);
    EXPECT_EQ(stappen, 3);
    EXPECT_FALSE(z.Bezig());
    HerstelBesteVerdeling();
    PasVerdelingToe();
    EXPECT_EQ(TotaleBelastingVerdeling(), z.Beste);
}

}  // namespace
