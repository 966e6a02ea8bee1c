// Fiscal partners whose figures tie: the elder partner keeps what cannot be
// divided by the figures, recalculated from what the user enters.
#include "calc/rekenvariabelen.h"
#include "returndoc/persoonveldnamen.h"
#include "testsupport/testaangifte.h"

#include <gtest/gtest.h>

namespace {

using ibtest::TTestAangifte;

// Married all year with a child of six and the same wage: with equal work
// income the elder keeps the income-dependent combination credit (469,
// 484); with equal collective income and savings below the couple's tax-free
// assets, the unused tax-free assets (283) go to the elder as well.
TEST(PartnerGelijkspel, DeOudsteKrijgtHetOndeelbare)
{
    const struct {
        const char* aangever;
        const char* partner;
        int oudste;
    } gevallen[] = {
        {"01061975", "01061970", 1},
        {"01061970", "01061975", 0},
        {"20031975", "10031975", 1},  // the same age at 1 January: the earlier birthday
    };
    for (const auto& g : gevallen) {
        TTestAangifte a;
        a.Aangever(QString::fromLatin1(g.aangever)).Partner(QString::fromLatin1(g.partner));
        a.PersoonVeld(0, pveld::K_GebDatJongste, QStringLiteral("01022015"));
        a.Kaart(QStringLiteral("0110.00"), 0, {{2, 6000}, {3, 30000}});
        a.Kaart(QStringLiteral("0110.00"), 1, {{2, 6000}, {3, 30000}});
        a.Kaart(QStringLiteral("3010.00"), 0, {{2, 20000}, {3, 20000}});
        a.Kaart(QStringLiteral("3010.00"), 1, {{2, 20000}, {3, 20000}});
        a.Herbereken();
        const std::string wat = std::string(g.aangever) + " " + g.partner;
        ASSERT_EQ(RekenToestand().Berekeningsvariant[0], 1) << wat;
        ASSERT_EQ(Item(1, 0, 637), Item(1, 1, 637)) << wat;
        ASSERT_EQ(Item(1, 0, 444), Item(1, 1, 444)) << wat;
        ASSERT_EQ(Item(1, 2, 279), 0) << wat;
        const int ander = 1 - g.oudste;
        for (int s = 0; s <= 1; ++s) {
            EXPECT_EQ(Item(s, g.oudste, 469), 1) << wat << " sectie " << s;
            EXPECT_EQ(Item(s, ander, 469), 0) << wat << " sectie " << s;
            EXPECT_GT(Item(s, g.oudste, 484), 0) << wat << " sectie " << s;
            EXPECT_EQ(Item(s, ander, 484), 0) << wat << " sectie " << s;
        }
        EXPECT_EQ(Item(1, g.oudste, 283), Item(1, 2, 283)) << wat;
        EXPECT_GT(Item(1, g.oudste, 283), 0) << wat;
        EXPECT_EQ(Item(1, ander, 283), 0) << wat;
    }
}

}  // namespace
