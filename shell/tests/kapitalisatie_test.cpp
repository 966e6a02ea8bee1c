// Valuing a usufruct or a periodic payment by the factor tables.
#include "foundation/tavfout.h"
#include "shell/kapitalisatie.h"

#include <gtest/gtest.h>

namespace {

// The cases below hold references to these strings, so they must live longer than the table.
const QString Man = QStringLiteral("m");
const QString Vrouw = QStringLiteral("v");

TEST(Kapitalisatie, Tabellen)
{
    ASSERT_EQ(kapitalisatie::TijdelijkLevenTabel.size(), 17u);
    EXPECT_EQ(kapitalisatie::TijdelijkLevenTabel.front().procent[12], 3);
    EXPECT_EQ(kapitalisatie::TijdelijkLevenTabel[9].totLeeftijd, 64);
    EXPECT_EQ(kapitalisatie::TijdelijkLevenTabel[9].procent[1], 62);
    EXPECT_EQ(kapitalisatie::TijdelijkLevenTabel.back().procent[0], 20);
    EXPECT_EQ(kapitalisatie::TijdelijkVastTabel[0], 91);
    EXPECT_EQ(kapitalisatie::TijdelijkVastTabel[12], 9);
    // Pairs such as 24/25, 64/65 and 94/95 pin the edges of the age bands. Ages outside the table,
    // even negative ones, take the first or last factor.
    const std::pair<int32_t, int32_t> factoren[] = {{-3, 22}, {24, 22}, {25, 21}, {60, 11}, {64, 11}, {65, 9},
                                                    {94, 2},  {95, 1},  {130, 1}};
    for (const auto& [leeftijd, factor] : factoren) EXPECT_EQ(LevensFactor(leeftijd), factor) << leeftijd;
}

TEST(Kapitalisatie, Waarden)
{
    // A usufruct counts for 4 percent a year: 100000 x 4% x factor 11 at age 60 gives 44000. A
    // periodic payment counts in full, so 1000 x 11 gives 11000. Seven fixed years give 5 x 91 + 2
    // x 75 = 605 percent, or 6050.
    const struct {
        const char* wat;
        int32_t bedrag, soort, jaren;
        const QString& geslacht;
        bool vruchtgebruik, langstlevende;
        int32_t leeftijdAnder, leeftijd, waarde;
    } gevallen[] = {
        {"man van 60, levenslang", 100000, 1, 0, Man, true, false, 0, 60, 44000},
        {"vrouw van 60 telt als 55", 100000, 1, 0, Vrouw, true, false, 0, 60, 52000},
        {"langstlevende van 70 en 75: leeftijd 60", 1000, 2, 0, Man, false, true, 75, 70, 11000},
        {"tot de eerste sterft, 70 en 75: leeftijd 80", 1000, 2, 0, Man, false, false, 75, 70, 4000},
        {"7 jaar, niet van het leven afhankelijk", 1000, 0, 7, Man, false, false, 0, 0, 6050},
        {"zonder einde, niet van het leven afhankelijk", 1000, 0, 0, Man, false, false, 0, 0, 24000},
        {"onbekende soort", 1000, 5, 0, Man, false, false, 0, 0, 0},
        // 90 years at age 20: the bands of 60 years and 30 at the last column,
        // capped at the lifelong value.
        {"tijdelijk leven nooit boven levenslang", 1000, 1, 90, Man, false, false, 0, 20, 22000},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(WaardeVruchtgebruik(g.bedrag, g.soort, g.jaren, g.geslacht, g.vruchtgebruik, g.langstlevende,
                                      g.leeftijdAnder, g.leeftijd),
                  g.waarde)
            << g.wat;
    // Years are taken in bands of five: the first five at 90 percent, the remaining two at the 73
    // of the next column.
    EXPECT_EQ(PercentageTijdelijkLeven(40, 7), 5 * 90 + 2 * 73);
    EXPECT_EQ(PercentageTijdelijkLeven(200, 3), 3 * 20);  // above 120 as 120: the last row
    // Twelve full bands cover 60 years; the last two fall in the thirteenth column, at 9 percent.
    EXPECT_EQ(PercentageTijdelijkVast(62), 5 * (91 + 75 + 61 + 50 + 41 + 34 + 28 + 23 + 19 + 16 + 13 + 11) + 2 * 9);
    EXPECT_EQ(PercentageTijdelijkVast(0), 0);
    // Without an end the factor is 24, and 24 x 200000000 = 4800000000 does not fit in 32 bits.
    // The function must throw and not return a wrapped amount.
    EXPECT_THROW(WaardeVruchtgebruik(200000000, 0, 0, Man, false, false, 0, 0), EIntOverflow);
}

}  // namespace
