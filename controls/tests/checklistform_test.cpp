/*
 * Checks the check list widget: the item limit, the picture, label and help link of an item,
 * wrapping, and emptying. Adding an item returns a pointer to it, through which the tests reach
 * its panel and labels. Clicks on item texts come out through the OnHyperLinkCall callback, while
 * a help link sets the topic in the binding status. Expected heights are computed from the list's
 * own font, so they do not depend on the fonts installed.
 */
#include "controls/checklistform.h"
#include "controls/labelsform.h"
#include "controls/tavimages.h"
#include "foundation/varbinding.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

int RegelHoogte(const TTavCheckList& lijst) { return QFontMetrics(lijst.font(), &lijst).height(); }

}  // namespace

TEST(CheckList, AtMost256Items)
{
    TTavCheckList lijst;
    for (int i = 0; i < MaxCheckItems; ++i) ASSERT_NE(lijst.VoegItemToe(QStringLiteral("Regel"), i, 8, false, {}), nullptr);
    // Kept from before the refused item, to show that a refusal adds no empty space at the bottom.
    const int hoogte = lijst.TotaleHoogte();
    EXPECT_EQ(lijst.VoegItemToe(QStringLiteral("Te veel"), 999, 8, false, {}), nullptr);
    EXPECT_EQ(lijst.Count(), MaxCheckItems);
    EXPECT_EQ(lijst.TotaleHoogte(), hoogte);
}

TEST(CheckList, LinksPicturesHintsAndHelp)
{
    TTavCheckList lijst;
    lijst.resize(500, 300);
    TImageList beelden(16, 16);
    for (int i = 0; i < 12; ++i) {
        QImage b(16, 16, QImage::Format_ARGB32);
        b.fill(QColor(i * 20, 0, 0));
        beelden.Voeg(b);
    }
    lijst.SetImages(&beelden);
    // Twelve entries of which only number 2 is filled: the item of kind 2 shows it, and the item
    // of kind 8 finds an empty entry.
    QStringList hints(12);
    hints[2] = QStringLiteral("Lees dit");
    lijst.SetImageHints(hints);
    QList<std::pair<int, QString>> links;
    lijst.OnHyperLinkCall = [&links](int id, const QString& link) { links.append({id, link}); };

    // An id of -1 without a link text makes a plain label; 0 is a real id and does make a link.
    const TCheckItem* tekst = lijst.VoegItemToe(QStringLiteral("Alleen tekst"), -1, 8, false, {});
    const TCheckItem* nul = lijst.VoegItemToe(QStringLiteral("Naar box 0"), 0, 2, false, {});
    const TCheckItem* link = lijst.VoegItemMetHintToe(QStringLiteral("Naar de box"), QStringLiteral("Persoon\\Box 5"), 11,
                                                      true, QStringLiteral("aangifte.htm#box5"));
    ASSERT_TRUE(tekst && nul && link);
    EXPECT_EQ(TTavCheckList::BeeldKolom(), 16);
    EXPECT_EQ(tekst->Beeld->toolTip(), QStringLiteral("Waarschuwing"));  // empty entry: the standard hint
    EXPECT_EQ(nul->Beeld->toolTip(), QStringLiteral("Lees dit"));
    EXPECT_EQ(link->Beeld->toolTip(), QString());  // kind 11: a picture, no hint
    EXPECT_FALSE(link->Beeld->pixmap().isNull());
    EXPECT_EQ(tekst->TekstLabel->LabelOpmaak(), loNormaal);
    EXPECT_EQ(nul->TekstLabel->LabelOpmaak(), loHtml);
    EXPECT_TRUE(link->TekstLabel->autoFillBackground());  // highlighted
    EXPECT_EQ(link->TekstLabel->palette().color(QPalette::Window), QColor(240, 240, 176));

    lijst.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lijst));
    // Three clicks give two calls, as the plain text reports nothing. The first link passes its id
    // with an empty text, the second -1 with its link text.
    QTest::mouseClick(tekst->TekstLabel, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseClick(nul->TekstLabel, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseClick(link->TekstLabel, Qt::LeftButton, {}, QPoint(2, 2));
    // A fatal check, because the next lines index into the list.
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[0], (std::pair<int, QString>{0, QString()}));
    EXPECT_EQ(links[1], (std::pair<int, QString>{-1, QStringLiteral("Persoon\\Box 5")}));

    // The help link under the text shows the item's topic.
    ASSERT_NE(link->HelpLabel, nullptr);
    EXPECT_EQ(link->HelpLabel->text(), QStringLiteral("Meer info in de help ..."));
    // The height of a one-line item without help. With a line of 15 and a spacing of 6 this is 21;
    // the help label then starts at 16 and the panel is 36 high.
    const int t = RegelHoogte(lijst) + lijst.VerticalSpacing;
    EXPECT_EQ(link->HelpLabel->y(), t - lijst.VerticalSpacing + 1);
    EXPECT_EQ(link->Paneel->height(), t + RegelHoogte(lijst));
    QTest::mouseClick(link->HelpLabel, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(BindingStatus().HelpOnderwerp, QStringLiteral("aangifte.htm#box5"));
    // Still two: the help link does not pass through the callback.
    EXPECT_EQ(links.size(), 2);
}

TEST(CheckList, WrapsToTheWidthAndReflowsWhenNarrowed)
{
    TTavCheckList lijst;
    lijst.resize(700, 300);
    lijst.show();
    const QString lang = QStringLiteral("De aftrek voor de eigen woning is hoger dan het eigenwoningforfait, "
                                        "controleer of de rente en de kosten van de lening juist zijn ingevuld.");
    // The pair "\n\r" starts a new paragraph, while a single "\r" in the next item does not break
    // the line.
    lijst.VoegItemToe(QStringLiteral("Eerste alinea\n\rTweede alinea"), -1, 9, false, {});
    lijst.VoegItemToe(QStringLiteral("Een\rregel"), -1, 9, false, {});
    lijst.VoegItemToe(lang, -1, 9, false, {});
    EXPECT_EQ(lijst.GetoondeRegels(0), (QStringList{"Eerste alinea", "Tweede alinea"}));
    EXPECT_EQ(lijst.GetoondeRegels(1).size(), 1);
    const int breed = static_cast<int>(lijst.GetoondeRegels(2).size());
    const int hoogte = lijst.TotaleHoogte();
    EXPECT_EQ(lijst.Item(2)->Paneel->height(), breed * RegelHoogte(lijst) + lijst.VerticalSpacing);

    lijst.resize(250, 300);
    const int smal = static_cast<int>(lijst.GetoondeRegels(2).size());
    EXPECT_GT(smal, breed);
    EXPECT_GT(lijst.TotaleHoogte(), hoogte);
    // After narrowing, the panels are stacked again: each starts where the one above ends, even
    // though their heights changed.
    EXPECT_EQ(lijst.Item(2)->Paneel->y(), lijst.Item(1)->Paneel->y() + lijst.Item(1)->Paneel->height());
    // Measured with the same font and device as the list, since the lines must fit in pixels: with
    // a picture column of 16 that is 250 - 16 - 64 = 170.
    const QFontMetrics fm(lijst.font(), &lijst);
    for (const QString& regel : lijst.GetoondeRegels(2))
        EXPECT_LE(fm.horizontalAdvance(regel), 250 - TTavCheckList::BeeldKolom() - 64) << regel.toStdString();
    // Wrapping only replaces spaces by line ends, so joining the lines with single spaces gives
    // the text back.
    EXPECT_EQ(lijst.GetoondeRegels(2).join(u' '), lang);

    QStringList regels;
    EXPECT_TRUE(lijst.AlsTekst(regels));
    // The text form keeps the item's own breaks and puts a mark in front: "X " for kind 9 here,
    // two spaces for kind 3 below.
    EXPECT_EQ(regels.first(), QStringLiteral("X Eerste alinea\n\rTweede alinea"));

    lijst.Leeg();
    EXPECT_EQ(lijst.Count(), 0);
    EXPECT_EQ(lijst.TotaleHoogte(), 0);
    EXPECT_EQ(lijst.widget()->height(), 0);
    const TCheckItem* nieuw = lijst.VoegItemToe(QStringLiteral("Opnieuw"), -1, 3, false, {});
    // Leeg also resets the position for the next item; otherwise the new one would start below the
    // removed ones.
    EXPECT_EQ(nieuw->Paneel->y(), 0);
    EXPECT_TRUE(lijst.AlsTekst(regels));
    // The list still held the earlier lines, so this also shows that AlsTekst replaces its
    // contents and does not append.
    EXPECT_EQ(regels, (QStringList{"  Opnieuw", ""}));
}
