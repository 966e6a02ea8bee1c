/*
 * Drives a header with tabs and breadcrumbs, an info bar and a gradient toolbar as real widgets,
 * and checks their geometry, painted pixels and callbacks. Tests that send mouse events first wait
 * until the window is exposed. Many expected positions are computed from neighbouring rectangles
 * or font metrics. The colour scheme is shared by the whole program, so a test that changes it
 * puts a saved copy back at its end.
 */
#include "controls/actiontoolbarform.h"
#include "controls/infobarform.h"
#include "controls/kleurenfontform.h"
#include "controls/tavheaderform.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Each call renders the widget afresh. The point is in widget coordinates, which match the image
// as long as the device pixel ratio is 1.
QColor Pixel(QWidget& w, const QPoint& p) { return w.grab().toImage().pixelColor(p); }

}  // namespace

TEST(TavHeader, BreadcrumbsFollowTheCaptionAndOnlyLinksClick)
{
    TTavHeader kop;
    kop.resize(600, 60);
    kop.SetCaption(QStringLiteral("Jansen - IB 2021"));
    kop.SetKruimelpad(QStringLiteral("\\Persoon\\Algemeen\\Adres\\"));
    QStringList gevraagd;
    // Accepts every address, so that a part which still does not click was ruled out by the header
    // itself and not by this callback.
    kop.OnCheckAdress = [&gevraagd](const QString& adres, int&) {
        gevraagd << adres;
        return true;
    };
    QStringList geklikt;
    kop.OnKruimelClick = [&geklikt](const QString& pad) { geklikt << pad; };
    kop.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kop));

    // Three path parts give five boxes; the one at index 2 leads to the path up to and including
    // its own part, without the outer backslashes.
    ASSERT_EQ(kop.KruimelBoxen().size(), 5);
    EXPECT_EQ(kop.KruimelBoxen()[2].Doel, QStringLiteral("Persoon\\Algemeen"));
    EXPECT_EQ(kop.KruimelRect(0).left(), kop.CaptionRect().right() + 1);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(kop.KruimelRect(i).left(), kop.KruimelRect(i - 1).right() + 1);
    EXPECT_EQ(kop.KruimelRect(2).top(), 4);

    QTest::mouseMove(&kop, kop.KruimelRect(2).center());
    EXPECT_EQ(kop.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(&kop, kop.KruimelRect(0).center());
    EXPECT_EQ(kop.cursor().shape(), Qt::ArrowCursor);

    for (int i : {0, 1, 2, 3, 4}) QTest::mouseClick(&kop, Qt::LeftButton, {}, kop.KruimelRect(i).center());
    EXPECT_EQ(geklikt, QStringList{QStringLiteral("Persoon\\Algemeen")});
    EXPECT_TRUE(gevraagd.contains(QStringLiteral("Persoon\\Algemeen")));

    // The link's text is drawn underlined; the caption area is a gradient.
    EXPECT_NE(Pixel(kop, QPoint(2, 1)), Pixel(kop, QPoint(2, 58)));
}

TEST(TavHeader, TabsSelectExactlyAndEnableByCaption)
{
    TTavHeader kop;
    kop.resize(500, 41);
    QStringList tabs{QStringLiteral("Persoon"), QStringLiteral(" Algemeen "), QStringLiteral("Aangifte")};
    kop.SetTabs(tabs);
    EXPECT_EQ(kop.Tabs(), tabs);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(kop.TabSelected(i));

    // The index and the active tab are separate: index 3 of three tabs ends at 0 and still makes
    // no tab active.
    kop.SetTabIndex(3);  // beyond the last tab
    EXPECT_EQ(kop.TabIndex(), 0);
    EXPECT_TRUE(kop.ActiveTab().isEmpty());

    // Matching ignores case and outer spaces, and ActiveTab() returns the tab's own spelling,
    // trimmed. The unknown name further down changes neither index nor active tab.
    kop.SetActiveTab(QStringLiteral("  aLGEMEEN "));
    EXPECT_EQ(kop.TabIndex(), 1);
    EXPECT_EQ(kop.ActiveTab(), QStringLiteral("Algemeen"));
    EXPECT_TRUE(kop.TabSelected(1));
    kop.SetActiveTab(QStringLiteral("Jaarstukken"));
    EXPECT_EQ(kop.TabIndex(), 1);
    EXPECT_EQ(kop.ActiveTab(), QStringLiteral("Algemeen"));

    // Only the line equal to the active tab is selected again.
    kop.SetTabs({QStringLiteral("Persoon"), QStringLiteral(" Algemeen")});
    EXPECT_FALSE(kop.TabSelected(1));
    // The << operator appends to tabs itself, so the header has four tabs from here on. Index 1
    // holds the text with spaces around it and index 3 the exact text, which is why only 3 is
    // selected.
    kop.SetTabs(tabs << QStringLiteral("Algemeen"));
    EXPECT_FALSE(kop.TabSelected(1));
    EXPECT_TRUE(kop.TabSelected(3));

    // ZetUitgeschakeldeTabs trims and lowercases the caller's own list in place, so the captions
    // are found whatever their case or outer spaces.
    QStringList uit{QStringLiteral(" AANGIFTE "), QStringLiteral("Persoon")};
    kop.ZetUitgeschakeldeTabs(&uit);
    EXPECT_EQ(uit, (QStringList{"aangifte", "persoon"}));
    EXPECT_FALSE(kop.TabEnabled(0));
    EXPECT_TRUE(kop.TabEnabled(1));
    EXPECT_FALSE(kop.TabEnabled(2));
    kop.SetTabIndex(2);  // disabled: the index only
    EXPECT_EQ(kop.TabIndex(), 2);
    EXPECT_EQ(kop.ActiveTab(), QStringLiteral("Algemeen"));
    EXPECT_TRUE(kop.TabSelected(3));

    QStringList geklikt, geweigerd;
    kop.OnTabClick = [&geklikt](const QString& tab) { geklikt << tab; };
    // A click on a disabled tab goes to its own handler, which can say why.
    kop.OnUitgeschakeldeTabClick = [&geweigerd](const QString& tab) { geweigerd << tab; };
    kop.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kop));
    QTest::mouseClick(&kop, Qt::LeftButton, {}, kop.TabRect(2).center());  // disabled
    QTest::mouseClick(&kop, Qt::LeftButton, {}, kop.TabRect(1).center());
    EXPECT_EQ(geklikt, QStringList{QStringLiteral("Algemeen")});
    EXPECT_EQ(geweigerd, QStringList{QStringLiteral("Aangifte")});
    // The click selects by position: tab 1 becomes selected although tab 3 has the same trimmed
    // caption, and the handler receives the trimmed text.
    EXPECT_TRUE(kop.TabSelected(1));
    EXPECT_FALSE(kop.TabSelected(3));
    EXPECT_EQ(kop.TabIndex(), 2);  // left to the handler

    kop.ZetUitgeschakeldeTabs(nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(kop.TabEnabled(i));
}

TEST(TavHeader, TabRowPaintsTabsAlongTheBottom)
{
    TTavHeader kop;
    kop.SetTabSetOnly(true);
    kop.resize(400, 30);
    kop.SetTabs({QStringLiteral("Aangever"), QStringLiteral("Echt\r\ngenoot")});
    kop.SetActiveTab(QStringLiteral("Aangever"));
    const QRect tab = kop.TabRect(0);
    // One line of text takes the font height plus 8, with a minimum of 20: a font height of 10
    // gives 18 and so 20, a height of 15 gives 23 and 46 for the two-line tab.
    const int enkel = QFontMetrics(QFont(QStringLiteral("Arial"), 9)).height() + 8;
    EXPECT_EQ(tab.height(), std::max(enkel, 20));
    EXPECT_EQ(kop.TabRect(1).height(), 2 * enkel);
    EXPECT_EQ(tab.bottom(), kop.height() - 1);
    // Starting at 1 leaves column 0 free for the edge, which is read back below at tab.left() - 1.
    EXPECT_EQ(tab.left(), 1);
    EXPECT_EQ(kop.TabRect(1).left(), tab.right() + 1);

    kop.SetColorTabSelected(MaakKleur(200, 220, 255));
    kop.SetEdgeColor(MaakKleur(255, 0, 0));
    const QImage beeld = kop.grab().toImage();
    EXPECT_EQ(beeld.pixelColor(kop.width() - 2, 2), QColor(200, 220, 255));  // the bar itself
    // The edge runs along the tabs' base and up round the selected tab.
    EXPECT_EQ(beeld.pixelColor(kop.width() - 2, tab.bottom()), QColor(255, 0, 0));
    EXPECT_EQ(beeld.pixelColor(tab.left() - 1, tab.center().y()), QColor(255, 0, 0));
    EXPECT_EQ(beeld.pixelColor(tab.center().x(), tab.top() - kop.TopInflation()), QColor(255, 0, 0));
}

TEST(TavHeader, ColourPassSetsTabColours)
{
    QWidget venster;
    auto* kop = new TTavHeader(&venster);
    // s refers to the shared scheme and oud is a copy of it. The checks are EXPECT, which carry on
    // after a failure, so that the restoring last line is still reached.
    TKleurSchema& s = KleurSchema();
    const TKleurSchema oud = s;
    s.KleurTab = MaakKleur(1, 2, 3);
    s.KleurRand = MaakKleur(4, 5, 6);
    s.KleurGeselecteerd = MaakKleur(7, 8, 9);
    PasKleurenEnLettertypeToe(&venster, 9, QStringLiteral("Arial"));
    EXPECT_EQ(kop->ColorTab(), MaakKleur(1, 2, 3));
    EXPECT_EQ(kop->EdgeColor(), MaakKleur(4, 5, 6));
    EXPECT_EQ(kop->ColorTabSelected(), MaakKleur(7, 8, 9));
    s = oud;
}

TEST(InfoBar, LabelsShareTheWidthAndPanelsCoverTheBar)
{
    QWidget venster;
    auto* balk = new TInfoBar(&venster);
    EXPECT_EQ(balk->objectName(), QStringLiteral("InfoPanel"));
    EXPECT_EQ(balk->Color(), MaakKleur(255, 255, 255));
    balk->resize(745, 20);
    balk->SetAantal(4);
    ASSERT_EQ(balk->Labels().Count(), 4);
    // The step is the width less a left margin of 5, divided by the count: (745 - 5) / 4 = 185.
    // After the resize to 405 it is 100, which puts label 3 at 305.
    const int links[] = {5, 190, 375, 560};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(balk->GetLabel(i)->objectName(), QStringLiteral("List%1").arg(i));
        EXPECT_EQ(balk->GetLabel(i)->x(), links[i]);
        EXPECT_EQ(balk->GetLabel(i)->y(), -2);
    }
    balk->GetLabel(1)->SetCaption(QStringLiteral("F1 - Help"));
    EXPECT_EQ(balk->GetLabel(1)->width(), 185);
    balk->SetFontColor(MaakKleur(255, 255, 0));  // the labels follow the bar
    EXPECT_EQ(balk->GetLabel(1)->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    // Qt holds back resize events for hidden widgets, so the window must be visible before the
    // next resize can move the labels.
    venster.show();
    balk->SetLabelTop(1);
    EXPECT_EQ(balk->GetLabel(3)->y(), 1);
    balk->resize(405, 20);
    EXPECT_EQ(balk->GetLabel(3)->x(), 5 + 3 * 100);

    balk->SetMelding(QStringLiteral("Bezig met berekenen"));
    EXPECT_EQ(balk->MeldingPaneel()->geometry(), balk->rect());
    EXPECT_EQ(balk->MeldingPaneel()->text(), QStringLiteral("Bezig met berekenen"));
    EXPECT_TRUE(balk->MeldingPaneel()->font().bold());
    // Shrinking the panel by hand would expose a new layout: with unchanged text the width must
    // stay 10, and an empty text then brings it to 0.
    balk->MeldingPaneel()->resize(10, 10);
    balk->SetMelding(QStringLiteral("Bezig met berekenen"));  // the same text: only a repaint
    EXPECT_EQ(balk->MeldingPaneel()->width(), 10);
    balk->SetMelding(QString());
    EXPECT_EQ(balk->MeldingPaneel()->width(), 0);
    balk->SetSpeciaal(QStringLiteral("Esc - sluit venster"));
    EXPECT_EQ(balk->SpeciaalPaneel()->geometry(), balk->rect());

    // The colour pass leaves the bar and its labels alone.
    const QFont voor = balk->GetLabel(0)->font();
    PasKleurenEnLettertypeToe(&venster, 14, QStringLiteral("Courier New"));
    EXPECT_EQ(balk->GetLabel(0)->font(), voor);
}

TEST(ActionToolBar, GradientBehindTransparentButtons)
{
    QWidget venster;
    auto* balk = new TTavActionToolBar(&venster);
    balk->resize(300, 40);
    balk->SetColorHigh(MaakKleur(250, 250, 250));
    balk->SetColorLow(MaakKleur(10, 10, 10));
    EXPECT_EQ(balk->Kleur(), KleurGemiddelde(MaakKleur(250, 250, 250), MaakKleur(10, 10, 10)));
    auto* actie = balk->addAction(QStringLiteral("Openen"));
    auto* knop = qobject_cast<QToolButton*>(balk->widgetForAction(actie));
    ASSERT_NE(knop, nullptr);
    EXPECT_TRUE(knop->autoRaise());

    balk->SetGradient(true);
    const QImage beeld = balk->grab().toImage();
    EXPECT_GT(beeld.pixelColor(balk->width() - 2, 0).red(), 240);
    EXPECT_LT(beeld.pixelColor(balk->width() - 2, balk->height() - 1).red(), 20);

    TKleurSchema& s = KleurSchema();
    const TKleurSchema oud = s;
    // Switched off first, to show that the colour pass itself turns the gradient on.
    balk->SetGradient(false);
    PasKleurenEnLettertypeToe(&venster, 10, QStringLiteral("Arial"));
    EXPECT_TRUE(balk->Gradient());
    EXPECT_EQ(balk->ColorHigh(), s.KleurTab);
    EXPECT_EQ(balk->ColorLow(), s.KleurTabUit);
    EXPECT_EQ(balk->font().pointSize(), 10);
    s = oud;
}
