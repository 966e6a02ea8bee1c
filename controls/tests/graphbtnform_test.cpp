/*
 * Drives the small controls with setters and simulated mouse and wheel events, and checks their
 * sizes, states, signals and pixels. Strook paints image k of a strip in grey k * 50 and Grijs
 * reads a grey back from a widget, so one pixel tells which image is on show. Tests that click on
 * a child control first show its parent and wait until it is exposed. The colour test changes the
 * shared scheme and has to put it back.
 */
#include "controls/graphbtnform.h"
#include "controls/kleinecontrolsform.h"
#include "controls/kleurschema.h"

#include <QApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// A strip of five images, each filled with its own grey.
QPixmap Strook(int breedte, int hoogte, bool naastElkaar)
{
    QPixmap strook(naastElkaar ? 5 * breedte : breedte, naastElkaar ? hoogte : 5 * hoogte);
    QPainter p(&strook);
    for (int k = 0; k < 5; ++k) {
        // Image k starts k widths to the right or k heights down: with images of 30 by 20, image 2
        // starts at x = 60 or at y = 40.
        const QRect r = naastElkaar ? QRect(k * breedte, 0, breedte, hoogte) : QRect(0, k * hoogte, breedte, hoogte);
        p.fillRect(r, QColor(k * 50, k * 50, k * 50));
    }
    return strook;
}

// Red alone is enough, because the three channels of a grey are equal.
int Grijs(QWidget& w) { return w.grab().toImage().pixelColor(w.width() / 2, w.height() / 2).red(); }

}  // namespace

TEST(GraphBtn, StripGivesSizeAndStateImage)
{
    QWidget ouder;
    auto* knop = new TCustomGraphBtn(&ouder);
    EXPECT_EQ(knop->size(), QSize(25, 25));
    // A strip of 150 by 20 holds five images of 30 side by side, so the direction becomes 1 and
    // the button takes the size of one image.
    knop->ZetBeeld(Strook(30, 20, true));
    EXPECT_EQ(knop->Richting(), 1);
    EXPECT_EQ(knop->size(), QSize(30, 20));
    knop->ZetBeeld(Strook(30, 20, false));
    EXPECT_EQ(knop->Richting(), 0);
    EXPECT_EQ(knop->size(), QSize(30, 20));
    ouder.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ouder));

    QSignalSpy klik(knop, &TCustomGraphBtn::clicked);
    EXPECT_EQ(Grijs(*knop), knop->Staat() * 50);  // normal, or hot under the mouse
    QTest::mousePress(knop, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(knop->Staat(), knopstaat::Ingedrukt);
    // Ingedrukt shows image 2, hence 2 * 50 = 100.
    EXPECT_EQ(Grijs(*knop), 100);
    // Released below the bottom edge: no click.
    QTest::mouseRelease(knop, Qt::LeftButton, {}, QPoint(5, knop->height() + 3));
    EXPECT_EQ(klik.count(), 0);
    EXPECT_EQ(knop->Staat(), knopstaat::Normaal);
    QTest::mousePress(knop, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(knop, Qt::LeftButton, {}, QPoint(5, knop->height()));  // the bottom edge still counts
    EXPECT_EQ(klik.count(), 1);
    // This release counted as on the button, so it ends up hot; the one further below left it
    // normal.
    EXPECT_EQ(knop->Staat(), knopstaat::Heet);

    knop->setEnabled(false);
    EXPECT_EQ(knop->Staat(), knopstaat::Uit);
    EXPECT_EQ(Grijs(*knop), 50);
    QTest::mouseClick(knop, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(klik.count(), 1);
    knop->setEnabled(true);
    // Enabling starts again from normal, not from the hot state the button had before it was
    // disabled.
    EXPECT_EQ(knop->Staat(), knopstaat::Normaal);
}

TEST(GraphBtn, GroupBehavesLikeRadioButtons)
{
    QWidget ouder;
    TSpecBtn* knoppen[3];
    for (auto*& k : knoppen) {
        k = new TSpecBtn(&ouder);
        k->SetGroupIndex(1);
    }
    auto* los = new TSpecBtn(&ouder);
    los->SetDown(true);  // without a group a button cannot go down
    EXPECT_FALSE(los->Down());

    knoppen[0]->SetDown(true);
    knoppen[1]->SetDown(true);
    EXPECT_FALSE(knoppen[0]->Down());
    EXPECT_TRUE(knoppen[1]->Down());
    EXPECT_EQ(knoppen[1]->Staat(), knopstaat::Omlaag);
    knoppen[1]->SetDown(false);  // AllowAllUp off
    EXPECT_TRUE(knoppen[1]->Down());

    knoppen[2]->SetAllowAllUp(true);  // spreads to the group
    EXPECT_TRUE(knoppen[0]->AllowAllUp());
    EXPECT_TRUE(knoppen[1]->AllowAllUp());
    knoppen[1]->SetDown(false);
    EXPECT_FALSE(knoppen[1]->Down());

    ouder.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ouder));
    knoppen[2]->move(40, 0);
    // Button 0 goes down first so that the click has something to lift: a mouse click must follow
    // the same group rule as SetDown.
    knoppen[0]->SetDown(true);
    QTest::mouseClick(knoppen[2], Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(knoppen[2]->Down());
    EXPECT_FALSE(knoppen[0]->Down());
}

TEST(SpecBtn, FiveImagesInTheirColours)
{
    TSpecBtn knop;
    knop.resize(75, 25);
    knop.SetColor(MaakKleur(255, 255, 255));
    knop.SetButtoncolor(MaakKleur(200, 200, 200));
    knop.SetButtonDownColor(MaakKleur(0, 0, 160));
    knop.SetTextColor(MaakKleur(0, 0, 0));
    knop.SetGrayTextColor(MaakKleur(128, 128, 128));
    knop.SetMoveOverTextColor(MaakKleur(255, 0, 0));
    knop.SetCaption(QStringLiteral("Terug"));
    // The key identifies the pixmap's contents and is kept to tell later whether the strip was
    // built anew.
    const qint64 sleutel = knop.Strook().cacheKey();
    ASSERT_EQ(knop.Strook().size(), QSize(75, 125));

    const QImage strook = knop.Strook().toImage();
    // The border is placed from the text height, so the test has to measure the font too. With a
    // text 15 high, y is (25 - 15) / 2 = 5, and the border lies Tightness pixels further out.
    const int y = (25 - QFontMetrics(knop.font()).boundingRect(QStringLiteral("Åp)j")).height()) / 2;
    const int d = y - knop.Tightness();
    const QColor vulling[5] = {QColor(200, 200, 200), QColor(200, 200, 200), QColor(0, 0, 160), QColor(0, 0, 160),
                               QColor(200, 200, 200)};
    const QColor rand[5] = {Qt::black, QColor(128, 128, 128), Qt::red, Qt::black, Qt::red};
    for (int k = 0; k < 5; ++k) {
        // k * 25 moves down to image k and 12 is its middle row, so image 2 is read at row 62.
        EXPECT_EQ(strook.pixelColor(d + 3, k * 25 + 12), vulling[k]) << k;
        EXPECT_EQ(strook.pixelColor(37, k * 25 + d), rand[k]) << k;  // the top border
        EXPECT_EQ(strook.pixelColor(d, k * 25 + d), rand[k]) << k;   // a square corner
        EXPECT_EQ(strook.pixelColor(1, k * 25 + 1), Qt::white) << k;
    }

    knop.SetRoundNess(12);
    EXPECT_EQ(knop.Strook().toImage().pixelColor(d, d), Qt::white);  // the corner is rounded off
    knop.SetBorderSize(0);
    EXPECT_EQ(knop.Strook().toImage().pixelColor(37, d), QColor(200, 200, 200));  // no border
    EXPECT_NE(knop.Strook().cacheKey(), sleutel);
    const qint64 na = knop.Strook().cacheKey();
    knop.SetBorderSize(0);  // unchanged: not rebuilt
    EXPECT_EQ(knop.Strook().cacheKey(), na);
}

TEST(KleineControls, IndicatorStaysSixteenSquare)
{
    TTavGevuld gevuld;
    gevuld.resize(20, 20);
    EXPECT_EQ(gevuld.size(), QSize(16, 16));
    const QImage leeg = gevuld.Beeld();
    gevuld.SetGevuld(true);
    const QImage vol = gevuld.Beeld();
    EXPECT_NE(vol, leeg);
    gevuld.SetMode(gmBall);
    EXPECT_NE(gevuld.Beeld(), vol);
    const QImage bal = gevuld.Beeld();
    gevuld.SetMode(static_cast<TGevuldMode>(7));  // keeps the pictures
    EXPECT_EQ(gevuld.Beeld(), bal);
    QSignalSpy klik(&gevuld, &TTavGevuld::clicked);
    QTest::mouseClick(&gevuld, Qt::LeftButton);
    EXPECT_EQ(klik.count(), 1);
}

TEST(KleineControls, CreditsScrollOnePixelAStep)
{
    TTavKrediet krediet;
    krediet.setGeometry(0, 0, 200, 40);
    krediet.SetLines({QStringLiteral("Regel een"), QStringLiteral("Regel twee")});
    EXPECT_EQ(krediet.size(), QSize(200, 40));  // not auto-sized
    // The speed is kept within 1 to 500: 0 becomes 1 here and 1000 becomes 500 below. Speed 1
    // gives a timer of 500 ms, speed 500 one of 1 ms.
    krediet.SetScrollSpeed(0);
    EXPECT_EQ(krediet.ScrollSpeed(), 1);
    krediet.SetScrolling(true);
    ASSERT_NE(krediet.Timer(), nullptr);
    EXPECT_EQ(krediet.Timer()->interval(), 500);
    krediet.SetScrollSpeed(1000);
    EXPECT_EQ(krediet.ScrollSpeed(), 500);
    EXPECT_EQ(krediet.Timer()->interval(), 1);
    EXPECT_EQ(krediet.BlokHoogte(), 2 * krediet.RegelHoogte() + krediet.LineSpacing());
    // Minus the control's height: the text starts just below the bottom edge, and each step moves
    // it up one pixel.
    EXPECT_EQ(krediet.Offset(), -40);
    krediet.Stap();
    EXPECT_EQ(krediet.Offset(), -39);
    while (krediet.Offset() < krediet.BlokHoogte()) krediet.Stap();
    krediet.Stap();  // past the block: the text starts below again
    EXPECT_EQ(krediet.Offset(), -40);
    krediet.SetScrolling(false);
    EXPECT_EQ(krediet.Timer(), nullptr);
}

TEST(KleineControls, ArrowKeepsItsHeadAndFitsItsStyle)
{
    QWidget ouder;
    auto* pijl = new TTavArrow(&ouder);
    EXPECT_EQ(pijl->size(), QSize(50, 25));
    ouder.show();
    pijl->SetHeadSize(1);
    EXPECT_EQ(pijl->HeadSize(), 4);
    pijl->SetHeadSize(0);
    EXPECT_EQ(pijl->HeadSize(), 4);
    // A horizontal arrow fixes its height and leaves its length free, so 50 stays and 25 becomes
    // 8; arUp fixes the width instead.
    pijl->SetArrowStyle(arLeft);
    EXPECT_EQ(pijl->size(), QSize(50, 8));
    pijl->resize(50, 30);  // a horizontal arrow keeps its height
    EXPECT_EQ(pijl->height(), 8);
    pijl->SetArrowStyle(arUp);
    EXPECT_EQ(pijl->width(), 8);
    pijl->move(10, 0);
    // The end is the right edge: with a width of 8 the arrow moves to x = 100 - 8 = 92.
    pijl->SetEind(100);
    EXPECT_EQ(pijl->x(), 92);

    pijl->SetArrowStyle(arRight);
    pijl->resize(60, 8);
    pijl->SetLineColor(MaakKleur(0, 128, 0));
    const QImage beeld = pijl->grab().toImage();
    EXPECT_EQ(beeld.pixelColor(10, 4), QColor(0, 128, 0));   // the shaft
    EXPECT_EQ(beeld.pixelColor(55, 4), QColor(0, 128, 0));   // the head
    EXPECT_NE(beeld.pixelColor(10, 0), QColor(0, 128, 0));   // above the shaft
}

TEST(KleineControls, NewsListWheelMovesTheSelection)
{
    TListView lijst;
    for (int i = 0; i < 5; ++i) lijst.addItem(QStringLiteral("Bericht %1").arg(i));
    // One notch of a common mouse wheel is 120, positive for a turn up. The event goes to the
    // viewport, where a scroll area receives its wheel input, and sendEvent handles it before
    // returning, so the row can be checked at once.
    const auto wiel = [&lijst](int delta) {
        QWheelEvent e(QPointF(5, 5), lijst.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(lijst.viewport(), &e);
    };
    // With no current row a turn up changes nothing, while a turn down picks the first row.
    lijst.setCurrentRow(-1);
    wiel(120);
    EXPECT_EQ(lijst.currentRow(), -1);
    wiel(-120);
    EXPECT_EQ(lijst.currentRow(), 0);
    lijst.setCurrentRow(4);
    wiel(-120);
    EXPECT_EQ(lijst.currentRow(), 4);
    wiel(120);
    EXPECT_EQ(lijst.currentRow(), 3);
}

TEST(KleineControls, ColourPassRecoloursWhatMayChange)
{
    // This is a reference to the shared scheme, so the assignments below reach beyond this test;
    // hence the copy.
    TKleurSchema& s = KleurSchema();
    const TKleurSchema oud = s;
    s.KleurVlak = MaakKleur(11, 22, 33);
    s.KleurTekst = MaakKleur(44, 55, 66);
    s.KleurMouseOver = MaakKleur(77, 88, 99);
    QWidget venster;
    auto* vlak = new TTavVlak(&venster);
    auto* vast = new TTavVlak(&venster);
    vast->AutoColor = false;
    auto* pijl = new TTavArrow(&venster);
    auto* knop = new TSpecBtn(&venster);
    auto* eigen = new TSpecBtn(&venster);
    eigen->SetCanChangeColors(false);
    const TKleur eigenTekst = eigen->TextColor();
    PasKleurenEnLettertypeToe(&venster, 9, QStringLiteral("Arial"));
    EXPECT_EQ(vlak->Color(), MaakKleur(11, 22, 33));
    EXPECT_EQ(vast->Color(), MaakKleur(224, 224, 224));
    EXPECT_EQ(pijl->LineColor(), MaakKleur(44, 55, 66));
    EXPECT_EQ(knop->TextColor(), MaakKleur(44, 55, 66));
    EXPECT_EQ(knop->MoveOverTextColor(), MaakKleur(77, 88, 99));
    EXPECT_EQ(eigen->TextColor(), eigenTekst);
    // EXPECT carries on after a failure, so the old scheme also comes back when a check above
    // fails.
    s = oud;
}
