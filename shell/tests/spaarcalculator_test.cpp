/*
 * Checks the savings calculator, which works out one quantity of a savings plan from the others.
 * Plan fills a TSpaarWaarden; BerekenSpaarplan overwrites the quantity chosen by TeBerekenen in
 * that same record and returns a TSpaarUitkomst with the state of the labels. The tests therefore
 * look at both the changed record and the result. They share no state, and a calculation that
 * fails is expected to leave 0 in the chosen quantity.
 */
#include "shell/spaarcalculator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The chosen quantity is mostly passed as 0. Where a test passes another value, such as a term of
// 5 or a rate of 7, it shows that the old value is overwritten.
TSpaarWaarden Plan(int te, int32_t begin, int32_t storting, long double rente, int32_t looptijd, int32_t eind)
{
    TSpaarWaarden w;
    w.TeBerekenen = te;
    w.Beginkapitaal = begin;
    w.Spaarbedrag = storting;
    w.Rente = rente;
    w.Looptijd = looptijd;
    w.Eindkapitaal = eind;
    return w;
}

TEST(SpaarCalculator, MaandFactorIsOneAtZeroAndReciprocalForNegativeRates)
{
    EXPECT_EQ(MaandFactor(0), 1.0L);
    EXPECT_NEAR(static_cast<double>(MaandFactor(-3) * MaandFactor(3)), 1.0, 1e-15);
    // The yearly rate is compounded: twelve monthly factors multiply to 1.12. Simply taking 1 % a
    // month would give about 1.127.
    EXPECT_NEAR(static_cast<double>(std::pow(static_cast<double>(MaandFactor(12)), 12)), 1.12, 1e-12);
}

TEST(SpaarCalculator, EachQuantityIsComputedBackFromTheOthers)
{
    TSpaarWaarden w = Plan(spaar::Eindkapitaal, 1000, 100, 0, 12, 0);
    TSpaarUitkomst u = BerekenSpaarplan(w);
    // Without interest this is 1000 + 12 * 100.
    EXPECT_EQ(w.Eindkapitaal, 2200);
    EXPECT_TRUE(u.LabelAan);
    EXPECT_EQ(u.KanNiet, false);

    // 4 % a year over ten years, then every other quantity back from it.
    w = Plan(spaar::Eindkapitaal, 5000, 150, 4, 120, 0);
    BerekenSpaarplan(w);
    const int32_t eind = w.Eindkapitaal;
    // The plain sum of the deposits and the start is 23000, so anything above it is interest.
    EXPECT_GT(eind, 5000 + 150 * 120);

    TSpaarWaarden b = Plan(spaar::Beginkapitaal, 0, 150, 4, 120, eind);
    BerekenSpaarplan(b);
    // The end capital was stored as a whole number, so calculating back from it may differ
    // slightly. That is why the capital has a margin of 1 and the rate one of 0.05.
    EXPECT_NEAR(b.Beginkapitaal, 5000, 1);
    TSpaarWaarden s = Plan(spaar::Spaarbedrag, 5000, 0, 4, 120, eind);
    EXPECT_EQ(BerekenSpaarplan(s).KanNiet, false);
    EXPECT_EQ(s.Spaarbedrag, 150);
    TSpaarWaarden r = Plan(spaar::Rente, 5000, 150, 0, 120, eind);
    EXPECT_EQ(BerekenSpaarplan(r).KanNiet, false);
    EXPECT_NEAR(static_cast<double>(r.Rente), 4.0, 0.05);
    TSpaarWaarden l = Plan(spaar::Looptijd, 5000, 150, 4, 0, eind);
    EXPECT_EQ(BerekenSpaarplan(l).KanNiet, false);
    EXPECT_EQ(l.Looptijd, 120);
}

TEST(SpaarCalculator, FailuresShowTheFailureLabel)
{
    // Term with a deposit of 0, even when interest alone would get there.
    TSpaarWaarden w = Plan(spaar::Looptijd, 1000, 0, 10, 5, 1100);
    TSpaarUitkomst u = BerekenSpaarplan(w);
    // At 10 % a year 1000 grows to 1100 in twelve months, yet a deposit of 0 counts as a failure.
    EXPECT_EQ(u.KanNiet, true);
    EXPECT_FALSE(u.LabelAan);
    EXPECT_EQ(w.Looptijd, 0);

    // A target that needs more than 999 months.
    w = Plan(spaar::Looptijd, 0, 1, 0, 0, 5000);
    // One a month without interest would take 5000 months.
    EXPECT_EQ(BerekenSpaarplan(w).KanNiet, true);
    EXPECT_EQ(w.Looptijd, 0);

    // A deposit outside -100000..100000.
    w = Plan(spaar::Spaarbedrag, 0, 0, 0, 1, 500000);
    u = BerekenSpaarplan(w);
    // KanNiet has three states. Here it holds no value, which differs from both false and true, so
    // it must be tested with has_value.
    EXPECT_FALSE(u.KanNiet.has_value());
    EXPECT_FALSE(u.LabelAan);
    EXPECT_EQ(w.Spaarbedrag, 0);

    // An end capital beyond 32 bits.
    w = Plan(spaar::Eindkapitaal, 2000000000, 100000, 10, 120, 0);
    u = BerekenSpaarplan(w);
    // Ten years at 10 % alone bring 2000000000 above 5 billion, while 32 bits signed end at
    // 2147483647. The result becomes 0 instead of wrapping round.
    EXPECT_EQ(w.Eindkapitaal, 0);
    EXPECT_EQ(u.KanNiet, true);
    EXPECT_FALSE(u.CorrectieZichtbaar);
}

TEST(SpaarCalculator, InterestWithTermZeroIsZeroWithoutFailure)
{
    TSpaarWaarden w = Plan(spaar::Rente, 1000, 100, 7, 0, 3000);
    const TSpaarUitkomst u = BerekenSpaarplan(w);
    EXPECT_EQ(w.Rente, 0);
    // A third combination: no failure is reported, yet LabelAan is off, so the one cannot be
    // derived from the other.
    EXPECT_EQ(u.KanNiet, false);
    EXPECT_FALSE(u.LabelAan);
}

TEST(SpaarCalculator, InflationCorrection)
{
    TSpaarWaarden w = Plan(spaar::Eindkapitaal, 1000, 100, 0, 12, 0);
    BerekenSpaarplan(w);
    // With no inflation set, the corrected amount equals the end capital.
    EXPECT_EQ(w.EindkapitaalGecorrigeerd, 2200);
    w.Inflatie = 10;
    EXPECT_TRUE(BerekenSpaarplan(w).CorrectieZichtbaar);
    EXPECT_EQ(w.EindkapitaalGecorrigeerd, 2000);  // 2200 / 1.10 after one year
}

}  // namespace
