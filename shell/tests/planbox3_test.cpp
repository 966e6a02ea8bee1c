/*
 * Runs the box-3 plan without a window. BerekenPlanBox3 reads the input p and writes the tax for
 * its own year back into it, while the outcomes per year are kept outside p and fetched with
 * PlanBox3Resultaat. PlanBox3Opmaak turns an input and one such outcome into label texts and
 * switches, and OptimaliseerPlanBox3 changes the partner percentage in p itself.
 */
#include "shell/planbox3.h"

#include "calc/box3vergelijking.h"

#include <gtest/gtest.h>

namespace {

class PlanBox3 : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The year parameters are loaded before anything is calculated or laid out; p then gets
        // its starting values.
        InitBox3Jaarparameters();
        WisPlanBox3(p);
    }
    TPlanBox3Invoer p;
};

TEST_F(PlanBox3, TaxLeftIsTheStatutoryTaxLessTheRefund)
{
    p.Spaargeld = 200000;
    p.OverigBezit = 50000;
    p.MetPartner = QStringLiteral("n");
    BerekenPlanBox3(p);
    const TPlanBox3Resultaat r = PlanBox3Resultaat(Box3Jaren(2021));
    EXPECT_GT(r.Teruggaaf, 0);  // savings yield far less than the deemed mix
    // Jaar is not set in this test, so the comparison with 2021 leans on the year the cleared
    // input starts with.
    EXPECT_EQ(p.EindBelasting, r.Belasting - r.Teruggaaf);
    EXPECT_EQ(r.SpaarBelasting, r.Belasting - r.Teruggaaf);
    // Every year is compared, not only the chosen one.
    EXPECT_GT(PlanBox3Resultaat(Box3Jaren(2017)).Belasting, 0);
}

TEST_F(PlanBox3, LayoutFollowsYearAndPartner)
{
    struct Geval {
        int jaar;
        bool voorlopig;
        const char* belasting;
    };
    for (const Geval g : {Geval{2017, false, "Belasting 30%"}, Geval{2020, false, "Belasting 30%"},
                          Geval{2021, false, "Belasting 31%"}, Geval{2022, true, "Belasting 31%"}}) {
        p.Jaar = g.jaar;
        // No calculation runs in this test: the expected texts follow from the year, not from
        // amounts.
        const TPlanBox3Opmaak o = PlanBox3Opmaak(p, PlanBox3Resultaat(Box3Jaren(g.jaar)));
        EXPECT_EQ(o.Voorlopig, g.voorlopig) << g.jaar;
        EXPECT_EQ(o.BelastingRegel, QLatin1String(g.belasting)) << g.jaar;
        EXPECT_EQ(o.KopRechtsherstel, QStringLiteral("Rechtsherstel ") + QString::number(g.jaar));
    }
    p.Jaar = 2021;
    EXPECT_EQ(PlanBox3Opmaak(p, PlanBox3Resultaat(Box3Jaren(2021))).RendementSpaargeld,
              QStringLiteral("Rendement spaargeld  0,01%"));
    EXPECT_FALSE(PlanBox3Opmaak(p, {}).PerPersoon);
    p.MetPartner = QStringLiteral("j");
    // The amount can be entered only while no percentage is given: with 25 filled in, BedragAan
    // goes off and PercAan stays on.
    EXPECT_TRUE(PlanBox3Opmaak(p, {}).BedragAan);
    p.PercNaarPartner = 25;
    const TPlanBox3Opmaak o = PlanBox3Opmaak(p, {});
    EXPECT_TRUE(o.PerPersoon);
    EXPECT_TRUE(o.PercAan);
    EXPECT_FALSE(o.BedragAan);
}

TEST_F(PlanBox3, OptimiserFindsTheLowestTaxOrKeepsZero)
{
    p.MetPartner = QStringLiteral("j");
    p.Jaar = 2019;
    OptimaliseerPlanBox3(p);
    EXPECT_EQ(p.PercNaarPartner, 0);  // nothing to divide: no tax below 0

    // A large base: splitting it over the two brackets pays off.
    p.Spaargeld = 100000;
    p.OverigBezit = 1500000;
    OptimaliseerPlanBox3(p);
    const int32_t best = p.EindBelasting;
    EXPECT_GT(p.PercNaarPartner, 0);
    for (long double perc : {0.0L, 10.0L, 90.0L}) {
        // Works on a copy, so that recalculating at another percentage leaves the optimum in p
        // alone.
        TPlanBox3Invoer q = p;
        q.PercNaarPartner = perc;
        BerekenPlanBox3(q);
        // Equal is allowed, since several splits may give the same lowest tax.
        EXPECT_LE(best, q.EindBelasting) << static_cast<double>(perc);
    }
}

}  // namespace
