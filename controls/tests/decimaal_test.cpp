/*
 * Checks TDecimaal, a decimal number with thirty decimals, in arithmetic, reading and rounding.
 * Numbers go in through Lees and results are compared as text from Tekst, so each digit counts and
 * no floating point value comes between.
 */
#include "controls/decimaal.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <utility>

namespace {
// ASSERT cannot be used in a function that returns a value, so a text that cannot be read reports
// a failure and the test goes on with a default number.
TDecimaal D(const char* tekst)
{
    const std::optional<TDecimaal> d = TDecimaal::Lees(QString::fromLatin1(tekst));
    EXPECT_TRUE(d.has_value()) << tekst;
    return d.value_or(TDecimaal());
}
}  // namespace

// Each case has a last digit (or more) that extended precision gets wrong.
TEST(Decimaal, RekentExactOpDertigDecimalen)
{
    struct Geval {
        const char* a;
        char op;
        const char* b;
        const char* uitkomst;
    };
    // Rounding works on the size and then restores the sign: -2/3 ends in 7. The product of 1e-15
    // and 5e-16 is 5e-31, half of the last decimal, and goes up; 4e-31 falls away to 0, which has
    // no sign.
    const Geval gevallen[] = {
        {"1", '/', "3", "0,333333333333333333333333333333"},
        {"-2", '/', "3", "-0,666666666666666666666666666667"},
        {"214748364", '/', "7", "30678337,714285714285714285714285714286"},
        {"100", '/', "2,20371", "45,378021609013890212414519151794"},
        {"1,0000000001", '*', "1,0000000001", "1,000000000200000000010000000000"},
        {"0,1", '+', "0,2", "0,300000000000000000000000000000"},
        {"2147483647", '-', "0,000000000000000000000000000001", "2147483646,999999999999999999999999999999"},
        {"0,000000000000001", '*', "0,0000000000000005", "0,000000000000000000000000000001"},  // a half: away from zero
        {"-0,000000000000001", '*', "0,0000000000000004", "0,000000000000000000000000000000"},  // no "-0"
        {"-1,5", '-', "-1,5", "0,000000000000000000000000000000"},
    };
    for (const Geval& g : gevallen) {
        const TDecimaal a = D(g.a), b = D(g.b);
        const TDecimaal r = g.op == '+' ? a + b : g.op == '-' ? a - b : g.op == '*' ? a * b : a / b;
        EXPECT_EQ(r.Tekst(), QLatin1String(g.uitkomst)) << g.a << ' ' << g.op << ' ' << g.b;
    }
}

TEST(Decimaal, Lezen)
{
    // The last value has twenty digits and is larger than an unsigned 64-bit integer can hold.
    const std::pair<const char*, const char*> goed[] = {
        {"1.5", "1,500000000000000000000000000000"},  // a point when there is no comma
        {",5", "0,500000000000000000000000000000"},
        {"5,", "5,000000000000000000000000000000"},
        {"-0", "0,000000000000000000000000000000"},
        {"0,0000000000000000000000000000005", "0,000000000000000000000000000001"},  // 31st decimal rounds
        {"-0,00000000000000000000000000000049", "0,000000000000000000000000000000"},
        {"99999999999999999999", "99999999999999999999,000000000000000000000000000000"},
    };
    for (const auto& [tekst, uitkomst] : goed) EXPECT_EQ(D(tekst).Tekst(), QLatin1String(uitkomst)) << tekst;
    // With a comma present a point is refused, so "1.234,5" is not read as a thousand and more.
    // Signs other than a minus, spaces and exponents are refused too.
    for (const char* fout : {"", "-", ",", "1,2,3", "1.234,5", "12a", "+1", " 1", "1e5"})
        EXPECT_FALSE(TDecimaal::Lees(QString::fromLatin1(fout)).has_value()) << fout;
}

TEST(Decimaal, AfrondenEnGrens)
{
    // Cutting off goes towards zero and NaarBoven towards the larger number, so -2,5 gives -2 in
    // both. The last value has 31 nines and is already rounded to a whole number while being read.
    const std::tuple<const char*, const char*, const char*> gevallen[] = {
        // value, cut off, next whole number up
        {"2,000000000000000000000000000001", "2", "3"},
        {"-2,5", "-2", "-2"},
        {"-0,9", "0", "0"},
        {"7", "7", "7"},
        {"2147483646,9999999999999999999999999999999", "2147483647", "2147483647"},
    };
    const auto heel = [](const char* t) { return QLatin1String(t) + QStringLiteral(",") + QString(30, u'0'); };
    for (const auto& [tekst, afgekapt, boven] : gevallen) {
        EXPECT_EQ(D(tekst).Afgekapt().Tekst(), heel(afgekapt)) << tekst;
        EXPECT_EQ(D(tekst).NaarBoven().Tekst(), heel(boven)) << tekst;
    }
    // The largest signed 32-bit integer as a limit. The comparison ignores the sign and is strict:
    // the limit itself is not greater, one unit in the thirtieth decimal beyond it is.
    const TDecimaal grens = TDecimaal::Geheel(2147483647);
    EXPECT_FALSE(D("2147483647").AbsGroterDan(grens));
    EXPECT_TRUE(D("-2147483647,000000000000000000000000000001").AbsGroterDan(grens));
    EXPECT_EQ(TDecimaal::Geheel(-12).Tekst(), heel("-12"));
}
