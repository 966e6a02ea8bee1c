// The lines of the warnings dialog: the warnings about the page on screen
// first and as plain lines, then the others in list order with their links.

#include "shell/waarschuwingenlijst.h"

#include "foundation/waarschuwingen.h"

#include <gtest/gtest.h>

namespace {

TEST(WaarschuwingRegels, HuidigePaginaEerstEnZonderLink)
{
    TWarningList lijst;
    lijst.VoegToe(8, QStringLiteral("a"), QString(), uint8_t{0}, 0, QStringLiteral("0110.00"), -1);
    lijst.VoegToe(7, QStringLiteral("b"), QString(), uint8_t{0}, 0, QString(), 3);
    lijst.VoegToe(2, QStringLiteral("c"), QString(), uint8_t{0}, 0, QString(), 5);
    lijst.VoegToe(9, QStringLiteral("d"), QString(), uint8_t{0}, 1, QString(), 3);
    lijst.VoegToe(2, QStringLiteral("e"), QString(), uint8_t{0}, 0, QString(), -1);
    const QList<TWaarschuwingRegel> regels = WaarschuwingRegels(lijst, 3);
    ASSERT_EQ(regels.size(), 5);
    const int volgorde[] = {1, 3, 0, 2, 4};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(regels[i].Index, volgorde[i]) << i;
    EXPECT_FALSE(regels[0].IsLink());
    EXPECT_FALSE(regels[1].IsLink());
    EXPECT_EQ(regels[2].Link, QStringLiteral("0110.00"));
    EXPECT_EQ(regels[2].TocIndex, -1);
    EXPECT_EQ(regels[3].TocIndex, 5);
    EXPECT_TRUE(regels[3].Link.isEmpty());
    EXPECT_FALSE(regels[4].IsLink());
}

}  // namespace
