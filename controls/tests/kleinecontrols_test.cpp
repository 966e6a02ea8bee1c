/*
 * Pins down the calculations behind several small controls by calling free functions directly, so
 * no widget is created. A path is cut into breadcrumb boxes, an arrow is sized and then turned
 * into shaft and head points, and speeds, wheel steps and check-list texts are held to their
 * limits. The tests share no state and may run in any order. Tables of cases stream the input into
 * the failure message, which identifies the failing row.
 */
#include "controls/checklijst.h"
#include "controls/kleinecontrols.h"
#include "controls/kruimelpad.h"

#include <gtest/gtest.h>

TEST(Kruimelpad, OnlyInnerLevelsLeadSomewhere)
{
    const QString sep = KruimelScheiding();
    struct Geval {
        QString pad;
        QList<TKruimel> boxen;
    };
    // The second string of a box is its target path, empty when the box leads nowhere: separators,
    // the outermost level and the last one. In "\A\B\C\" only B gets a target, "A\B", without the
    // leading backslash. Outer blanks and backslashes yield no boxes.
    const Geval gevallen[] = {
        {QStringLiteral("\\A\\B\\C\\"), {{"A", ""}, {sep, ""}, {"B", "A\\B"}, {sep, ""}, {"C", ""}}},
        {QStringLiteral(" A\\B\\C\\D "), {{"A", ""}, {sep, ""}, {"B", "A\\B"}, {sep, ""}, {"C", "A\\B\\C"}, {sep, ""}, {"D", ""}}},
        {QStringLiteral("Persoon"), {{"Persoon", ""}}},
        {QStringLiteral("A\\B"), {{"A", ""}, {sep, ""}, {"B", ""}}},
        {QStringLiteral("\\\\\\"), {}},
        {QStringLiteral("   "), {}},
    };
    for (const Geval& g : gevallen) EXPECT_EQ(KruimelBoxen(g.pad), g.boxen) << g.pad.toStdString();
}

TEST(Pijl, LineAndHeadSizesAndFit)
{
    EXPECT_EQ(PijlLijnDikte(1), 2);
    EXPECT_EQ(PijlLijnDikte(3), 3);
    EXPECT_EQ(PijlKopMaat(6, 1, 2), 4);  // at least twice the line
    EXPECT_EQ(PijlKopMaat(6, 0, 2), 6);  // 0 changes nothing
    EXPECT_EQ(PijlKopMaat(6, 9, 2), 9);

    struct Geval {
        TArrowStyle stijl;
        int w, h, breedte, hoogte;
    };
    // Across its direction a straight arrow is forced to twice the head size, here 8; along it, 8
    // is only a minimum. So arLeft 50x25 becomes 50x8, and arRight 5x25 becomes 8x8. A bent arrow
    // has just the minimum on both sides.
    for (const Geval& g : {Geval{arLeft, 50, 25, 50, 8}, Geval{arRight, 5, 25, 8, 8}, Geval{arUp, 50, 25, 8, 25},
                           Geval{arDown, 50, 3, 8, 8}, Geval{arDownRight, 5, 30, 8, 30}}) {
        int w = g.w, h = g.h;
        PasPijlMaatAan(g.stijl, 4, w, h);
        EXPECT_EQ(w, g.breedte) << g.stijl;
        EXPECT_EQ(h, g.hoogte) << g.stijl;
    }
}

TEST(Pijl, ShaftEndsInHeadPointingTheLastWay)
{
    // With head size 4 the tip lies one pixel inside the edge (49 of 50), the head's base six
    // pixels back at 43, and the shaft stops one pixel before that, at 42.
    const TPijlVorm rechts = PijlVorm(arRight, 50, 8, 4);
    EXPECT_EQ(rechts.Schacht, (QList<QPoint>{{0, 4}, {42, 4}}));
    EXPECT_EQ(rechts.Punt, (std::array<QPoint, 3>{QPoint(43, 1), QPoint(49, 4), QPoint(43, 7)}));

    // The bend sits 4 from the edges it runs along: x = 40 - 4 = 36, y = 30 - 4 = 26.
    const TPijlVorm linksOnder = PijlVorm(arDownLeft, 40, 30, 4);
    EXPECT_EQ(linksOnder.Schacht, (QList<QPoint>{{36, 0}, {36, 26}, {8, 26}}));
    EXPECT_EQ(linksOnder.Punt, (std::array<QPoint, 3>{QPoint(7, 23), QPoint(1, 26), QPoint(7, 29)}));

    const TPijlVorm rechtsOp = PijlVorm(arRightUp, 40, 30, 4);
    EXPECT_EQ(rechtsOp.Schacht, (QList<QPoint>{{0, 26}, {36, 26}, {36, 8}}));
    EXPECT_EQ(rechtsOp.Punt, (std::array<QPoint, 3>{QPoint(33, 7), QPoint(36, 1), QPoint(39, 7)}));

    const TPijlVorm linksNeer = PijlVorm(arLeftDown, 40, 30, 4);
    EXPECT_EQ(linksNeer.Schacht, (QList<QPoint>{{40, 4}, {4, 4}, {4, 22}}));
    EXPECT_EQ(linksNeer.Punt, (std::array<QPoint, 3>{QPoint(7, 23), QPoint(4, 29), QPoint(1, 23)}));
}

TEST(Krediet, SpeedHeldWithinOneAndFiveHundred)
{
    struct Geval {
        int gevraagd, snelheid, interval;
    };
    // The interval is 500 divided by the speed after clamping, so a request of 0 gives 500 / 1 and
    // never divides by zero.
    for (const Geval& g : {Geval{0, 1, 500}, Geval{-5, 1, 500}, Geval{10, 10, 50}, Geval{500, 500, 1},
                           Geval{1000, 500, 1}}) {
        EXPECT_EQ(KredietSnelheid(g.gevraagd), g.snelheid) << g.gevraagd;
        EXPECT_EQ(KredietInterval(g.gevraagd), g.interval) << g.gevraagd;
    }
}

TEST(NieuwsLijst, WheelMovesSelectionWithinTheList)
{
    struct Geval {
        int index, delta, nieuw;
    };
    // Five entries; a positive delta is a step away from the user.
    for (const Geval& g : {Geval{4, -120, 4}, Geval{4, 120, 3}, Geval{0, 120, 0}, Geval{-1, 120, -1},
                           Geval{-1, -120, 0}, Geval{2, -120, 3}})
        EXPECT_EQ(WielIndex(g.index, 5, g.delta), g.nieuw) << g.index << " " << g.delta;
}

TEST(CheckLijst, KindsHintsAndText)
{
    ASSERT_EQ(CheckSoorten.size(), 11u);
    EXPECT_EQ(StandaardCheckHint(8), QStringLiteral("Waarschuwing"));
    EXPECT_EQ(StandaardCheckHint(6), QStringLiteral("Geconverteerde gegevens zijn nog niet op het scherm getoond"));
    EXPECT_EQ(StandaardCheckHint(11), QString());
    const char merken[] = "  i   c?!X-";
    for (int soort = 0; soort <= 10; ++soort) EXPECT_EQ(CheckMerk(soort), QString(QLatin1Char(merken[soort])));
    EXPECT_EQ(CheckMerk(12), QStringLiteral(" "));

    // Hints are indexed by kind. Entry 0 is ignored even when filled, and an empty or absent entry
    // falls back to the standard hint.
    QStringList hints(11);
    hints[2] = QStringLiteral("Zie toelichting");
    hints[0] = QStringLiteral("nooit");
    EXPECT_EQ(CheckHint(hints, 8), QStringLiteral("Waarschuwing"));  // empty entry
    EXPECT_EQ(CheckHint(hints, 2), QStringLiteral("Zie toelichting"));
    EXPECT_EQ(CheckHint(hints, 0), QString());
    EXPECT_EQ(CheckHint({}, 11), QString());

    // Only the pair "\n\r" separates paragraphs; a lone "\r" stays inside the text.
    EXPECT_EQ(CheckAlineas(QStringLiteral("Een\n\rTwee")), (QStringList{"Een", "Twee"}));
    EXPECT_EQ(CheckAlineas(QStringLiteral("Een\rTwee")).size(), 1);

    EXPECT_EQ(CheckLijstAlsTekst({{9, QStringLiteral("Fout in box 1")}, {3, QStringLiteral("In orde")}}),
              (QStringList{"X Fout in box 1", "", "  In orde", ""}));
}
