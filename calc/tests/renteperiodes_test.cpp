#include "calc/fiscal/renteperiodes.h"

#include <gtest/gtest.h>

namespace {

class RenteperiodesTest : public ::testing::Test {
protected:
    void SetUp() override { VulRenteperioden(); }
    void TearDown() override { ResetRentePeriodeTabel(); }
};

TEST_F(RenteperiodesTest, TabelVanNegenenvijftigPerioden)
{
    TRentePeriodeTabel& t = RentePeriodeTabel();
    EXPECT_EQ(t.Slot(1).Begindatum, "01041987");
    EXPECT_EQ(t.Slot(44).Einddatum, "31032008");
    EXPECT_EQ(t.Slot(59).Einddatum, "31122025");
    EXPECT_EQ(static_cast<double>(t.Slot(5).Percentage), static_cast<double>(7.9L));
    EXPECT_TRUE(t.Slot(60).Begindatum.isEmpty());
    // Consecutive: every period starts the day after the previous ended.
    for (int n = 2; n <= AantalRenteperioden; ++n)
        EXPECT_EQ(Dagnummer360Begin(t.Slot(n).Begindatum), Dagnummer360Eind(t.Slot(n - 1).Einddatum) + 1) << n;
}

TEST_F(RenteperiodesTest, Dagnummers)
{
    EXPECT_EQ(Dagnummer360Begin(u"15031989"), 3315);
    EXPECT_EQ(Dagnummer360Begin(u"31011990"), 3631);  // the 31st starts on 1 February
    EXPECT_EQ(Dagnummer360Begin(u"29022000"), 7261);  // 1 March
    EXPECT_EQ(Dagnummer360Begin(u"01001990"), 3601);  // month 0 counts as January
    EXPECT_EQ(Dagnummer360Begin(u"01011975"), 1);
    EXPECT_EQ(Dagnummer360Begin(u""), 30000);
    EXPECT_EQ(Dagnummer360Eind(u"31121989"), 3600);
    EXPECT_EQ(Dagnummer360Eind(u"29022000"), 7258);
    EXPECT_EQ(Dagnummer360Eind(u""), 0);
}

TEST_F(RenteperiodesTest, RenteOverDePerioden)
{
    TRentePeriodeTabel& t = RentePeriodeTabel();
    // A whole year ending on the 31st: 360 + 1 days at 4%.
    EXPECT_NEAR(static_cast<double>(BerekenRenteOverPerioden("01012020", "31122020", 10000)), 401.11, 1e-9);
    EXPECT_EQ(static_cast<double>(t.Slot(59).Dagen), 361.0);
    EXPECT_EQ(static_cast<double>(t.RenteTot2008), 0.0);

    // Across two periods.
    EXPECT_NEAR(static_cast<double>(BerekenRenteOverPerioden("15031989", "15011990", 10000)), 677.21, 1e-9);
    EXPECT_EQ(static_cast<double>(t.Slot(1).Dagen), 286.0);
    EXPECT_NEAR(static_cast<double>(t.Slot(1).Rente), 635.55, 1e-9);
    EXPECT_EQ(static_cast<double>(t.Slot(2).Dagen), 15.0);
    EXPECT_NEAR(static_cast<double>(t.RenteTot2008), 677.21, 1e-9);

    // Before the first period, an end before the start, and a recomputation
    // that clears what the previous span left.
    EXPECT_EQ(static_cast<double>(BerekenRenteOverPerioden("01011985", "31031987", 10000)), 0.0);
    EXPECT_EQ(static_cast<double>(BerekenRenteOverPerioden("01012021", "01012020", 10000)), 0.0);
    EXPECT_EQ(static_cast<double>(t.Slot(1).Dagen), 0.0);
}

// The recalculation's interest over the constant periods equals the
// computation over the filled table, to the last bit.
TEST_F(RenteperiodesTest, ZonderTabelGelijkAanDeTabel)
{
    const struct {
        const char* van;
        const char* tot;
        long double bedrag;
    } gevallen[] = {
        {"01012020", "31122020", 10000},  {"15031989", "15011990", 10000}, {"01011985", "31031987", 10000},
        {"01012021", "01012020", 10000},  {"", "31122020", 10000},         {"01012020", "", 10000},
        {"29021992", "31032008", 123457}, {"31011990", "29022000", -5000}, {"01041987", "31122025", 1},
        {"1x011999", "3112200", 77777},   {"00001980", "31121979", 10},    {"01102009", "30062011", 2500.5L},
    };
    for (const auto& g : gevallen) {
        const QString van = QString::fromLatin1(g.van), tot = QString::fromLatin1(g.tot);
        const long double metTabel = BerekenRenteOverPerioden(van, tot, g.bedrag);
        EXPECT_EQ(RenteOverPerioden(van, tot, g.bedrag), metTabel) << g.van << " " << g.tot;
    }
}

}  // namespace
