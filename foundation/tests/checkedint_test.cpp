/*
 * Tests 32-bit arithmetic that raises an exception where plain integers would overflow, truncation
 * of long double values, and an array with its own index range. The cases sit on both sides of
 * each limit. Arithmetic reports EIntOverflow, while truncation and indexing report ERangeError.
 */
#include "foundation/checkedint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// One calculation with its outcome. It is stored as a function so that it runs inside the check
// and its exception is caught there; verwacht is not looked at when overloop is true.
struct Geval {
    const char* naam;
    std::function<int32_t()> doe;
    bool overloop;
    int32_t verwacht;
};

TEST(CheckedInt, GrenzenVan32Bits)
{
    // The limits in numbers: 46340 squared is 2147395600 and fits, 46341 squared is 2147488281 and
    // does not. The lowest value has no positive counterpart, so negating it, its absolute value
    // and dividing it by -1 all overflow. A sum is checked after each step: the maximum plus 1
    // minus 2 would end in range but fails at the first addition. Division by zero gives the same
    // exception.
    const Geval gevallen[] = {
        {"add tot max", [] { return ib::ChkAdd(kMax - 1, 1); }, false, kMax},
        {"add over max", [] { return ib::ChkAdd(kMax, 1); }, true, 0},
        {"add onder min", [] { return ib::ChkAdd(kMin, -1); }, true, 0},
        {"sub tot min", [] { return ib::ChkSub(kMin + 1, 1); }, false, kMin},
        {"sub onder min", [] { return ib::ChkSub(kMin, 1); }, true, 0},
        {"sub over max", [] { return ib::ChkSub(0, kMin); }, true, 0},
        {"mul grens", [] { return ib::ChkMul(46340, 46340); }, false, 2147395600},
        {"mul over", [] { return ib::ChkMul(46341, 46341); }, true, 0},
        {"mul negatief", [] { return ib::ChkMul(-65536, 32768); }, false, kMin},
        {"neg min", [] { return ib::ChkNeg(kMin); }, true, 0},
        {"abs min", [] { return ib::ChkAbs(kMin); }, true, 0},
        {"div min door -1", [] { return ib::ChkDiv(kMin, -1); }, true, 0},
        {"div naar nul", [] { return ib::ChkDiv(-7, 2); }, false, -3},
        {"div door nul", [] { return ib::ChkDiv(1, 0); }, true, 0},
        {"som in stappen", [] { return ib::ChkSom({kMax, 1, -2}); }, true, 0},
        {"som binnen bereik", [] { return ib::ChkSom({kMax, -1, 1}); }, false, kMax},
        {"naar32 boven", [] { return ib::ChkNaar32(static_cast<long long>(kMax) + 1); }, true, 0},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        if (g.overloop)
            EXPECT_THROW(g.doe(), EIntOverflow);
        else
            EXPECT_EQ(g.doe(), g.verwacht);
    }
}

TEST(CheckedInt, TruncEnBereik)
{
    EXPECT_EQ(ib::ChkTrunc(2.9999L), 2);
    EXPECT_EQ(ib::ChkTrunc(-2.9999L), -2);
    // The fraction is cut off before the range is judged, so values less than one beyond either
    // limit still fit.
    EXPECT_EQ(ib::ChkTrunc(2147483647.9L), kMax);
    EXPECT_EQ(ib::ChkTrunc(-2147483648.9L), kMin);
    EXPECT_THROW(ib::ChkTrunc(2147483648.0L), ERangeError);
    EXPECT_THROW(ib::ChkTrunc(-2147483649.0L), ERangeError);
    EXPECT_THROW(ib::ChkTrunc(std::nanl("")), ERangeError);
    // int(x + 0.5) rounds half up, the addend is the rule's own
    EXPECT_EQ(ib::ChkTrunc(0.1L * 25 + 0.5L), 3);
    // Extended values just short of a whole number, which the nearest double
    // would round onto it, still truncate towards zero.
    EXPECT_EQ(ib::ChkTrunc(1235.0L - 1e-15L), 1234);
    EXPECT_EQ(ib::ChkTrunc(-1235.0L + 1e-15L), -1234);
    // Just below this limit doubles lie about 0.00000024 apart, so a double would become
    // 2147483648 and be refused.
    EXPECT_EQ(ib::ChkTrunc(2147483648.0L - 1e-9L), kMax);
    EXPECT_EQ(ib::ChkTrunc(1235.0L + 1e-15L), 1235);
    EXPECT_THROW(ib::ChkTrunc(std::numeric_limits<long double>::infinity()), ERangeError);
}

TEST(CheckedInt, BereikArrayControleertIndex)
{
    // Both bounds belong to the range: 6001 to 6800 makes 800 elements, with 6001 at offset 0 and
    // 6800 at offset 799.
    ib::BereikArray<int32_t, 6001, 6800> invoer;
    invoer[6001] = 1;
    invoer[6800] = 2;
    EXPECT_EQ(invoer.data()[0], 1);
    EXPECT_EQ(invoer.data()[799], 2);
    EXPECT_THROW(invoer[6000], ERangeError);
    EXPECT_THROW(invoer[6801], ERangeError);
    try {
        // Called again to read the message, which must name the wrong index; that it throws is
        // checked above.
        invoer[6801];
    } catch (const ERangeError& e) {
        EXPECT_TRUE(e.Melding().contains(QStringLiteral("6801")));
    }
}

}  // namespace
