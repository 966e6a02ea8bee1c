// The scrolling panel of a page: the keyboard moves the focus without
// moving the page under the pointer.

#include "controls/schuifvlakform.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

// A column of fields 24 pixels apart in a panel that shows about eight.
// Tab to a field in view leaves the page where it is, also near the lower
// edge; Tab to a field out of view scrolls just far enough to show it; a
// focus move while a mouse button is down never scrolls.
TEST(SchuifVlak, ScroltAlleenNaarEenControlBuitenBeeld)
{
    QWidget venster;
    auto* vlak = new TSchuifVlak(&venster);
    auto* inhoud = new QWidget;
    QList<QLineEdit*> velden;
    for (int i = 0; i < 20; ++i) {
        auto* veld = new QLineEdit(inhoud);
        veld->setGeometry(0, i * 24, 100, 20);
        velden << veld;
    }
    inhoud->resize(110, 20 * 24);
    vlak->setWidget(inhoud);
    vlak->setGeometry(0, 0, 160, 200);
    venster.resize(200, 200);
    venster.show();
    QApplication::setActiveWindow(&venster);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&venster));
    QScrollBar* balk = vlak->verticalScrollBar();
    auto inBeeld = [&](const QWidget* w) {
        return vlak->viewport()->rect().contains(QRect(w->mapTo(vlak->viewport(), QPoint(0, 0)), w->size()));
    };
    velden[0]->setFocus();
    int i = 0;
    for (; inBeeld(velden[i + 1]); ++i) {
        QTest::keyClick(velden[i], Qt::Key_Tab);
        ASSERT_TRUE(velden[i + 1]->hasFocus()) << i;
        EXPECT_EQ(balk->value(), 0) << i;
    }
    ASSERT_GE(i, 5);
    QTest::keyClick(velden[i], Qt::Key_Tab);
    ASSERT_TRUE(velden[i + 1]->hasFocus());
    EXPECT_TRUE(inBeeld(velden[i + 1]));
    EXPECT_EQ(velden[i + 1]->mapTo(vlak->viewport(), QPoint(0, 0)).y() + 20, vlak->viewport()->height());
    const int stand = balk->value();
    // Backwards to a field in view: nothing moves.
    QTest::keyClick(velden[i + 1], Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(balk->value(), stand);

    // The button is held down beside the panel.
    QTest::mousePress(&venster, Qt::LeftButton, {}, QPoint(190, 5));
    QTest::keyClick(velden[i], Qt::Key_Tab);
    QTest::keyClick(velden[i + 1], Qt::Key_Tab);
    EXPECT_TRUE(velden[i + 2]->hasFocus());
    EXPECT_EQ(balk->value(), stand);
    QTest::mouseRelease(&venster, Qt::LeftButton, {}, QPoint(190, 5));
}
