/*
 * Tests the replacement of year codes in a text, with and without codes supplied by the caller,
 * and the arithmetic and light or dark tests on colours.
 */
#include "foundation/belastingjaar.h"
#include "foundation/jaarcodes.h"
#include "foundation/kleuren.h"

#include <gtest/gtest.h>

namespace {

TEST(VervangJaarCodes, YearCodes)
{
    // The character after ### picks the year, counted from 2021: + adds 1, - takes 1 off and 2
    // adds 2. In ##### the first four signs are used up and one stays; ### without a fourth
    // character is left alone.
    struct Geval {
        const char* in;
        const char* uit;
    } gevallen[] = {
        {"Aangifte ####", "Aangifte 2021"},
        {"###+ en ###- en ###2", "2022 en 2020 en 2023"},
        {"#####", "2021#"},
        {"###x blijft", "###x blijft"},
        {"eind ###", "eind ###"},
        {"", ""},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(VervangJaarCodes(QString::fromLatin1(g.in), nullptr), QString::fromLatin1(g.uit)) << g.in;
    // A return screen supplies its own codes.
    EXPECT_EQ(VervangJaarCodes(QStringLiteral("###x/###y"),
                               [](QChar c) { return c == u'x' ? QStringLiteral("2019") : QStringLiteral("###") + c; }),
              QStringLiteral("2019/###y"));
}

TEST(Kleuren, ComponentsStayInRange)
{
    const TKleur wit = MaakKleur(255, 255, 255), zwart = 0;
    EXPECT_EQ(KleurBijstellen(wit, 10), wit);
    EXPECT_EQ(KleurBijstellen(zwart, -10), zwart);
    // Each component stops at its own limit: 250 + 10 becomes 255 while 5 + 10 becomes 15.
    EXPECT_EQ(KleurBijstellen(MaakKleur(250, 5, 100), 10), MaakKleur(255, 15, 110));
    EXPECT_EQ(KleurGemiddelde(MaakKleur(255, 0, 3), MaakKleur(0, 0, 0)), MaakKleur(127, 0, 1));
    EXPECT_TRUE(IsDonkereKleur(MaakKleur(128, 128, 128)));
    // One component above 128 is enough to be no longer dark, and one of 128 to be not light, so a
    // colour can be neither.
    EXPECT_FALSE(IsDonkereKleur(MaakKleur(129, 0, 0)));
    EXPECT_TRUE(IsLichteKleur(MaakKleur(129, 129, 129)));
    EXPECT_FALSE(IsLichteKleur(MaakKleur(255, 255, 128)));
}

}  // namespace
