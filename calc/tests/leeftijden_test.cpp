#include "calc/fiscal/leeftijden.h"

#include <gtest/gtest.h>

namespace {

TEST(LeeftijdenTest, LeeftijdBeginJaar)
{
    struct {
        const char* datum;
        int32_t leeftijd;
    } const gevallen[] = {
        {"15061955", 65}, {"01012021", -1}, {"01012022", -2}, {"0101202", -3},
        {"0101abcd", -3}, {"01011900", -2}, {"01011901", 119}, {"31122020", 0},
    };
    for (const auto& g : gevallen) EXPECT_EQ(LeeftijdBeginJaar(QString::fromLatin1(g.datum), 2021), g.leeftijd) << g.datum;
    EXPECT_EQ(LeeftijdTekst(QStringLiteral("15061955")), QStringLiteral("Leeftijd op 01-01-2021 is 65 jaar"));
    EXPECT_EQ(LeeftijdTekst(QStringLiteral("01012022")), QStringLiteral("Foutieve datum"));
    EXPECT_EQ(LeeftijdTekst(QStringLiteral("05052021")), QStringLiteral("Geboren in 2021"));
    EXPECT_EQ(LeeftijdTekst(QString()), QString());
}

TEST(LeeftijdenTest, SplitsEnVerschil)
{
    int32_t j, m, d;
    SplitsDatum(QStringLiteral("15x01955"), j, m, d);  // month not a number: the day is not read either
    EXPECT_EQ(j, 1955);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(d, 0);

    VerschilDatums(QStringLiteral("01011955"), QStringLiteral("01012021"), j, d, m);
    EXPECT_EQ(j, 65);
    EXPECT_EQ(m, 11);
    EXPECT_EQ(d, 30);
    VerschilDatums(QStringLiteral("15101954"), QStringLiteral("01012021"), j, d, m);
    EXPECT_EQ(j, 66);
    EXPECT_EQ(m, 2);
    EXPECT_EQ(d, 16);
}

TEST(LeeftijdenTest, AOWTabelEnCode)
{
    ASSERT_EQ(AOWLeeftijdTabelGrootte(), 13);
    EXPECT_EQ(AOWLeeftijdTabel(2012).Jaren, 65);
    EXPECT_EQ(AOWLeeftijdTabel(2021).Maanden, 4);
    EXPECT_EQ(AOWLeeftijdTabel(2023).Maanden, 10);
    EXPECT_EQ(AOWLeeftijdTabel(2024).Jaren, 67);

    EXPECT_EQ(AOWLeeftijdInJaren(66, 3, 2021), 64);
    EXPECT_EQ(AOWLeeftijdInJaren(66, 4, 2021), 65);
    EXPECT_EQ(AOWLeeftijdInJaren(59, 0, 2021), 59);  // below 60 unchanged
    EXPECT_EQ(AOWLeeftijdInJaren(66, 0, 2011), 66);  // outside the table
    EXPECT_EQ(AOWLeeftijdInJaren(67, 0, 2024), 65);

    EXPECT_FALSE(AOWLeeftijdBereikt(2011, 70, 0));
    EXPECT_TRUE(AOWLeeftijdBereikt(2021, 66, 4));
    EXPECT_FALSE(AOWLeeftijdBereikt(2021, 66, 3));
}

TEST(LeeftijdenTest, AOWDatum)
{
    int32_t code, maand;
    EXPECT_TRUE(AOWDatum(QStringLiteral("15101954"), QString(), 2021, code, maand));
    EXPECT_EQ(code, 64);
    EXPECT_EQ(maand, 2);

    // Reached before the year: the age in years, no month.
    EXPECT_FALSE(AOWDatum(QStringLiteral("15061950"), QString(), 2021, code, maand));
    EXPECT_EQ(code, 70);
    EXPECT_EQ(maand, 0);

    // Dies in 2021 before reaching pension age.
    EXPECT_FALSE(AOWDatum(QStringLiteral("15101954"), QStringLiteral("01022021"), 2021, code, maand));
    EXPECT_EQ(code, 64);
    EXPECT_EQ(maand, 0);

    // Years up to 2011 use the plain age.
    EXPECT_TRUE(AOWDatum(QStringLiteral("15061946"), QString(), 2011, code, maand));
    EXPECT_EQ(code, 64);
    EXPECT_EQ(maand, 6);
}

TEST(LeeftijdenTest, MaandEnPeriode360)
{
    EXPECT_EQ(MaandIn2021(QStringLiteral("15062021")), 6);
    EXPECT_EQ(MaandIn2021(QStringLiteral("15062020")), 0);
    EXPECT_EQ(MaandIn2021(QStringLiteral("15xx2021")), 0);

    EXPECT_EQ(Periode360Dagen(QStringLiteral("0101-3112")), 360);
    EXPECT_EQ(Periode360Dagen(QStringLiteral("3112-0101")), 0);
    EXPECT_EQ(Periode360Dagen(QStringLiteral("0101")), 0);
    EXPECT_EQ(Periode360Dagen(QStringLiteral("0107-3112")), 180);
    EXPECT_EQ(Periode360Dagen(QStringLiteral("01/07 - 31/12")), 180);  // only the digits count
    EXPECT_EQ(Periode360Dagen(QStringLiteral("1506-1006")), 0);       // same month, end before start
}

// The 30/360 count of a part of the year counts both its first and its last
// day: a month is 30 days, the 31st counts as the 30th and the last day of
// February as the 30th, so the parts of a year split anywhere add up to 360.
TEST(LeeftijdenTest, Periode360TeltBeideEinden)
{
    struct Geval {
        const char* periode;
        int32_t dagen;
    };
    const Geval gevallen[] = {
        {"0101-3006", 180},  // first half year: 6 x 30
        {"0107-3112", 180},  // second half year
        {"0101-3112", 360},
        {"0101-3101", 30},   // a 31-day month is 30 days
        {"0103-3103", 30},
        {"0102-2802", 30},   // February to its last day is a whole month
        {"0101-2802", 60},
        {"0103-3112", 300},  // 0101-2802 + 0103-3112 = 360
        {"0101-2702", 57},   // 30 + 27
        {"2802-3112", 303},  // 0101-2702 + 2802-3112 = 360: 3 + 300
        {"1503-1503", 1},    // one day
        {"3103-3103", 1},    // one day on the 31st
        {"3101-0102", 2},    // 31 January and 1 February
        {"1601-1501", 0},    // ends before it starts
    };
    for (const Geval& g : gevallen) EXPECT_EQ(Periode360Dagen(QString::fromLatin1(g.periode)), g.dagen) << g.periode;

    // The days before the month of pension age end with the month before it.
    EXPECT_EQ(Periode360DagenVoorMaand(QStringLiteral("0101-3112"), 4), 90);
    EXPECT_EQ(Periode360DagenVoorMaand(QStringLiteral("0101-3112"), 3), 60);
    EXPECT_EQ(Periode360DagenVoorMaand(QStringLiteral("0101-1502"), 4), 45);
    EXPECT_EQ(Periode360DagenVoorMaand(QStringLiteral("0104-3112"), 4), 0);
    EXPECT_EQ(Periode360DagenVoorMaand(QStringLiteral("0101-3112"), 1), 0);
}

}  // namespace
