/*
 * Pins down how numbers are rounded, written as text and read back. The functions share state that
 * outlives a call: an overflow flag and the language notation, which decides the separators and
 * the word for zero. The fixture resets the state on both sides of each test, because a switched
 * notation left behind would change the next results. Tables hold the exact expected texts, so
 * padding and separators are checked to the last character.
 */
#include "foundation/getallen.h"

#include <gtest/gtest.h>

namespace {

class GetallenTest : public ::testing::Test {
protected:
    void SetUp() override { HerstelGetalStatus(); }
    void TearDown() override { HerstelGetalStatus(); }
};

TEST_F(GetallenTest, Afronden)
{
    struct Geval {
        long double x;
        int32_t rondAf, kapAf, rondOmlaag;
    };
    // RondAf sends halves upward: 2.5 gives 3 but -2.5 gives -2. KapAf cuts toward zero and
    // RondOmlaag goes down, both with a margin just below a whole number: 2.999999995 gives 3 in
    // each. At 2.999995 KapAf gives 2 and RondOmlaag, with the wider margin, 3.
    const Geval gevallen[] = {
        {2.5L, 3, 2, 2},          {-2.5L, -2, -2, -3},       {-2.6L, -3, -2, -3},
        {2.999999995L, 3, 3, 3},  {-2.999999995L, -3, -3, -3}, {2.999995L, 3, 2, 3},
        {-2.0L, -2, -2, -2},      {-1.5L, -1, -1, -2},       {-0.5L, 0, 0, -1},
        {0.0L, 0, 0, 0},          {2147483647.0L, 2147483647, 2147483647, 2147483647},
        {-2147483647.0L, -2147483647, -2147483647, -2147483647},
    };
    for (const Geval& g : gevallen) {
        EXPECT_EQ(RondAf(g.x), g.rondAf) << static_cast<double>(g.x);
        EXPECT_EQ(KapAf(g.x), g.kapAf) << static_cast<double>(g.x);
        EXPECT_EQ(RondOmlaag(g.x), g.rondOmlaag) << static_cast<double>(g.x);
        EXPECT_FALSE(OverloopVlag());
    }
}

TEST_F(GetallenTest, OverloopVlagGezetEnGewist)
{
    // A value out of range returns 0 and sets the flag, and the next good call clears it, so a
    // caller must read the flag before converting again.
    for (auto afronding : {RondAf, KapAf, RondOmlaag}) {
        EXPECT_EQ(afronding(3000000000.0L), 0);
        EXPECT_TRUE(OverloopVlag());
        EXPECT_EQ(afronding(1), 1);
        EXPECT_FALSE(OverloopVlag());
        EXPECT_EQ(afronding(-2147483648.5L), 0);
        EXPECT_TRUE(OverloopVlag());
    }
}

TEST_F(GetallenTest, MachtEnMarge)
{
    EXPECT_EQ(Macht(-8, 0.5L), 0);
    EXPECT_NEAR(static_cast<double>(Macht(1.005L, -360)), 0.166, 0.001);
    EXPECT_NEAR(static_cast<double>(Macht(2, 10)), 1024, 1e-9);
    EXPECT_TRUE(GelijkAan(1.0L, 1.000000005L));
    EXPECT_FALSE(GelijkAan(1.0L, 1.00000002L));
    EXPECT_EQ(NegatiefDeel(-5), 5);
    EXPECT_EQ(NegatiefDeel(5), 0);
    // INT32_MIN has no positive counterpart in 32 bits, so it throws.
    EXPECT_THROW(NegatiefDeel(INT32_MIN), EIntOverflow);
    EXPECT_EQ(NietNegatief(-3), 0);
}

TEST_F(GetallenTest, IntNaarTekstPunten)
{
    struct Geval {
        long long i;
        int breedte;
        const char* int32, *int64;
    };
    // Dots appear only when the result fits the width: 1.234.567 takes 9 places, so at 7 the bare
    // digits are returned. The 32-bit form sets at most two dots, hence 1234.567.890.
    const Geval gevallen[] = {
        {1234567, 10, " 1.234.567", " 1.234.567"},
        {1234567, 7, "1234567", "1234567"},
        {1234567890, 15, "   1234.567.890", "  1.234.567.890"},
        {-1234, 6, "-1.234", "-1.234"},
        {-123, 6, "  -123", "  -123"},
        {-123456, 9, " -123.456", " -123.456"},
        {-1234567, 12, "  -1.234.567", "  -1.234.567"},
        {-123456789, 15, "   -123.456.789", "   -123.456.789"},
        {5, 3, "  5", "  5"},
    };
    for (const Geval& g : gevallen) {
        EXPECT_EQ(IntNaarTekstPunten(static_cast<int32_t>(g.i), g.breedte), QString::fromLatin1(g.int32)) << g.i;
        EXPECT_EQ(Int64NaarTekstPunten(g.i, g.breedte), QString::fromLatin1(g.int64)) << g.i;
    }
    EXPECT_EQ(BedragTekst10(0), QString(10, QLatin1Char(' ')));
    EXPECT_EQ(BedragTekst10(5), QStringLiteral("         5"));
}

TEST_F(GetallenTest, RealTeksten)
{
    EXPECT_EQ(RealNaarTekstPunten(12, 2, 1234567.891L), QStringLiteral("1.234.567,89"));
    // 999.9999 rounds up to 1000 and still gets no dot, unlike 1000 itself.
    EXPECT_EQ(RealNaarTekstPunten(12, 2, 999.9999L), QStringLiteral("     1000,00"));
    EXPECT_EQ(RealNaarTekstPunten(10, 2, 1000), QStringLiteral("  1.000,00"));
    // Here the width is a minimum: the text of 9 places keeps its dot at width 4.
    EXPECT_EQ(RealNaarTekstPunten(4, 2, -1234.5L), QStringLiteral("-1.234,50"));
    EXPECT_EQ(RealNaarTekstPunten(4, 2, 9.45L), QStringLiteral("9,45"));
    EXPECT_EQ(RealNaarTekstPunten(0, 0, 2.5L), QStringLiteral("3"));  // halves away from zero
    EXPECT_EQ(RealNaarTekstKomma(5, 2, 26.9L), QStringLiteral("26,90"));
    EXPECT_EQ(RealNaarTekstKomma(8, 1, -0.04L), QStringLiteral("     0,0"));
    EXPECT_EQ(RealNaarTekstSep(3, QLatin1Char(';'), 1234.5678L), QStringLiteral("1234;568"));
    EXPECT_EQ(RealNaarTekstSep(0, QLatin1Char(','), -2.5L), QStringLiteral("-3"));
    EXPECT_EQ(RealNaarTekstSep(8, QLatin1Char(','), 12345678901234.5L), QStringLiteral("12345678901234,50000000"));
    EXPECT_EQ(RealNaarTekstAlgemeen(0.1L), QStringLiteral("0.1"));
    EXPECT_EQ(RealNaarTekstAlgemeen(1.5e20L), QStringLiteral("1.5E20"));
    EXPECT_EQ(RealNaarTekstAlgemeen(1e-5L), QStringLiteral("1E-5"));
    EXPECT_EQ(RealNaarTekstAlgemeen(2.0L / 3), QStringLiteral("0.66666666666667"));
    EXPECT_EQ(ZetDuizendtallen(QStringLiteral("1234567.5")), QStringLiteral("1.234.567,5"));
    EXPECT_EQ(ZetDuizendtallen(QStringLiteral("-1234")), QStringLiteral("-1.234"));
    EXPECT_EQ(ZetDuizendtallen(QStringLiteral("123.45")), QStringLiteral("123,45"));
    EXPECT_EQ(ZetDuizendtallen(QStringLiteral("1.5")), QStringLiteral("1.5"));
    EXPECT_EQ(ZetDuizendtallen(QStringLiteral("12.5")), QStringLiteral("12,5"));

    ZetTaalNotatie(false);
    EXPECT_EQ(RealNaarTekstPunten(12, 2, 1234567.891L), QStringLiteral("1,234,567.89"));
    EXPECT_EQ(IntNaarTekstPunten(1234567, 10), QStringLiteral(" 1,234,567"));
    EXPECT_EQ(NulWoord(), QStringLiteral("NIL"));
    ZetTaalNotatie(true);
    EXPECT_EQ(NulWoord(), QStringLiteral("NIHIL"));
    EXPECT_EQ(DecimaalTeken(), QLatin1Char(','));
}

TEST_F(GetallenTest, TekstNaarGetal)
{
    int32_t w = 0;
    EXPECT_TRUE(TekstNaarIntOk(QStringLiteral(" 12 "), w));
    EXPECT_EQ(w, 12);
    // On failure w holds no value but the 1-based place where reading stopped: the a is the 3rd
    // character, and in 2147483648 the 10th digit passes the limit.
    EXPECT_FALSE(TekstNaarIntOk(QStringLiteral("12a"), w));
    EXPECT_EQ(w, 3);
    EXPECT_TRUE(TekstNaarIntOk(QStringLiteral("-2147483648"), w));
    EXPECT_EQ(w, INT32_MIN);
    EXPECT_FALSE(TekstNaarIntOk(QStringLiteral("2147483648"), w));
    EXPECT_EQ(w, 10);
    EXPECT_FALSE(TekstNaarIntOk(QStringLiteral("-"), w));
    EXPECT_EQ(TekstNaarInt(QStringLiteral("  7")), 7);
    // Unlike TekstNaarIntOk, this one gives 0 for a trailing blank.
    EXPECT_EQ(TekstNaarInt(QStringLiteral("7 ")), 0);

    EXPECT_EQ(TekstNaarReal(QStringLiteral(" 12,5 ")), 12.5L);
    EXPECT_THROW(TekstNaarReal(QStringLiteral("12.5")), EConversieFout);
    EXPECT_THROW(TekstNaarReal(QString()), EConversieFout);

    struct Geval {
        const char* tekst;
        long double waarde;
    };
    // The last separator is the decimal one and earlier ones are dropped: 1.2.3 reads as 12.3. A
    // trailing minus or an empty text gives 0.
    const Geval gevallen[] = {{"1.234,56", 1234.56L}, {"1,234.56", 1234.56L}, {",5", 0.5L}, {"12-", 0},
                              {"1.2.3", 12.3L},       {"", 0},                {"-,5", -0.5L}, {"€ -12", -12}};
    // QString::number writes 6 significant digits by default, so the expected value of a new case
    // may not have more.
    for (const Geval& g : gevallen)
        EXPECT_EQ(LeesGetal(QString::fromUtf8(g.tekst)), TekstNaarReal(QString::number(static_cast<double>(g.waarde)).replace('.', ',')))
            << g.tekst;
    EXPECT_THROW(LeesGetal(QStringLiteral("-")), EConversieFout);

    // Reading stops at the first point or comma, so 1.234,56 gives 1; blanks between digits are
    // skipped.
    EXPECT_EQ(TekstNaarInt64(QStringLiteral("1.234,56")), 1);
    EXPECT_EQ(TekstNaarInt64(QStringLiteral("-1234,56")), -1234);
    EXPECT_EQ(TekstNaarInt64(QStringLiteral("abc")), 0);
    EXPECT_EQ(TekstNaarInt64(QStringLiteral("12 345 678 901")), 12345678901LL);
}

}  // namespace
