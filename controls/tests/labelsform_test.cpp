/*
 * Exercises the label widgets on real forms: how a caption, a kind or a font changes their size,
 * and which edge stays put while that happens. Calculated labels and rules take their place, and
 * the labels also their number format, from a grid column, and the grid's border widget is
 * followed through moves, a new parent, hiding and deletion. Expected sizes come from Qt itself,
 * through sizeHint and QFontMetrics, so the checks do not depend on the fonts installed. A
 * QApplication must exist before the tests run, since they create widgets and measure fonts.
 */
#include "controls/labelsform.h"

#include "controls/kolomgridform.h"
#include "controls/kolomwaarden.h"
#include "controls/tekstbreedte.h"
#include "foundation/errormessage.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

TEST(LabelsForm, LayoutKindKeepsAnchorAndObeysCanChangeColors)
{
    QWidget form;
    TNewLabel rechts(&form);
    rechts.setAlignment(Qt::AlignRight);
    rechts.SetCaption(QStringLiteral("Totaal inkomen"));
    rechts.move(50, 10);
    // Taken after the move and before the kind changes: a right-aligned label must keep this right
    // edge when bold, larger text widens it.
    const int eind = rechts.Eind();
    int wijzigingen = 0;
    rechts.OnChangeLabelOpmaak = [&] { ++wijzigingen; };
    rechts.SetLabelOpmaak(loGroteKop);
    EXPECT_EQ(rechts.font().pointSize(), 11);  // 9 + 2
    EXPECT_TRUE(rechts.font().bold());
    EXPECT_EQ(rechts.Eind(), eind);
    EXPECT_NE(rechts.x(), 50);  // the wider text grew to the left
    EXPECT_EQ(wijzigingen, 1);
    rechts.SetLabelOpmaak(loGroteKop);  // the same kind does nothing
    EXPECT_EQ(wijzigingen, 1);

    TNewLabel midden(&form);
    midden.setAlignment(Qt::AlignHCenter);
    midden.SetCaption(QStringLiteral("Kop"));
    midden.move(100, 40);
    const int centrum = midden.x() + midden.width() / 2;
    // Passes the base size and font name directly instead of using the label's own; 18 points
    // becomes 22, as for loGroteKop in the look calculation.
    midden.PasOpmaakToe(loGroteKop, 18, QStringLiteral("Arial"));
    EXPECT_EQ(midden.font().pointSize(), 22);
    // Halving an odd width drops half a pixel, so the centre may shift by one without being wrong.
    EXPECT_LE(std::abs(midden.x() + midden.width() / 2 - centrum), 1);

    TNewLabel vast(&form);
    vast.SetCaption(QStringLiteral("Vast"));
    const QFont voor = vast.font();
    vast.SetCanChangeColors(false);
    EXPECT_EQ(vast.LabelOpmaak(), loGeen);
    // With colour changes switched off a built-in kind is refused entirely: neither the stored
    // kind nor the font may change.
    vast.SetLabelOpmaak(loAttentie);
    EXPECT_EQ(vast.LabelOpmaak(), loGeen);
    EXPECT_EQ(vast.font(), voor);
    // loCustom is the exception and is still stored while colour changes are off.
    vast.SetLabelOpmaak(loCustom);
    EXPECT_EQ(vast.LabelOpmaak(), loCustom);
}

TEST(LabelsForm, AlarmIsTheOnlyOpaqueKind)
{
    QWidget form;
    TNewLabel label(&form);
    label.SetCaption(QStringLiteral("Update mislukt"));
    label.SetLabelOpmaak(loAlarm);
    EXPECT_TRUE(label.autoFillBackground());
    EXPECT_EQ(label.palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(label.FontKleur(), MaakKleur(255, 255, 255));
    // Leaving loAlarm has to switch the background fill off again, or the red box would stay
    // behind the new kind.
    label.SetLabelOpmaak(loAttentie);
    EXPECT_FALSE(label.autoFillBackground());
}

TEST(LabelsForm, HyperlinkClickGoesOnlyToTheLinkHandler)
{
    QWidget form;
    TNewLabel label(&form);
    label.SetCaption(QStringLiteral("Kantoorgegevens"));
    form.show();
    QStringList links;
    int klikken = 0;
    label.OnClick = [&] { ++klikken; };
    label.SetHyperlink(QStringLiteral("Kantoorgegevens"));
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(klikken, 1);  // a link without a handler is an ordinary label
    // From here the click has two possible receivers. The link handler gets the link text and
    // OnClick is skipped, so klikken stays at 1.
    label.OnHyperlink = [&](const QString& l) { links << l; };
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(links, QStringList{QStringLiteral("Kantoorgegevens")});
    EXPECT_EQ(klikken, 1);
    // An empty link makes the label ordinary again although OnHyperlink is still set, so this
    // click raises klikken to 2.
    label.SetHyperlink(QString());
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(klikken, 2);
}

// A fitted label takes the size QLabel itself would give it, for every kind
// of text, font and box; a label whose text is never set keeps QLabel's size.
TEST(LabelsForm, FittedSizeIsQLabelsSizeHint)
{
    const QString lang = QStringLiteral(
        "Vul hier de gegevens in van de partner. Deze tekst is lang genoeg om over meerdere regels te lopen "
        "wanneer het label zijn tekst laat teruglopen, ook bij een kleine letter.");
    // One row per layout property that QLabel weighs in its size hint. An indent of -1 is QLabel's
    // default, and QWIDGETSIZE_MAX means no maximum width.
    struct Geval {
        const char* naam;
        QString tekst;
        bool terugloop;
        Qt::Alignment uitlijning;
        int marge;
        int inspringing;
        QFrame::Shape kader;
        QMargins inhoud;
        QSize minimum;
        int maximumBreedte;
    };
    const Geval gevallen[] = {
        {"kort", QStringLiteral("Aangever"), false, Qt::AlignLeft | Qt::AlignTop, 0, -1, QFrame::NoFrame, {}, {0, 0}, QWIDGETSIZE_MAX},
        {"rechts en midden", QStringLiteral("Totaal € 1.234"), false, Qt::AlignRight | Qt::AlignVCenter, 0, -1, QFrame::NoFrame, {}, {0, 0}, QWIDGETSIZE_MAX},
        {"regels", QStringLiteral("Eerste regel\nTweede, langere regel"), false, Qt::AlignHCenter, 0, -1, QFrame::NoFrame, {}, {0, 0}, QWIDGETSIZE_MAX},
        {"terugloop", lang, true, Qt::AlignLeft | Qt::AlignTop, 0, -1, QFrame::NoFrame, {}, {0, 0}, QWIDGETSIZE_MAX},
        {"terugloop smal", lang, true, Qt::AlignLeft, 0, -1, QFrame::NoFrame, {}, {0, 0}, 150},
        {"terugloop kort", QStringLiteral("Kort"), true, Qt::AlignLeft, 0, -1, QFrame::NoFrame, {}, {0, 0}, QWIDGETSIZE_MAX},
        {"marge en inspringing", QStringLiteral("Box 3"), false, Qt::AlignLeft | Qt::AlignBottom, 3, 5, QFrame::NoFrame, {}, {0, 0}, QWIDGETSIZE_MAX},
        {"kader", QStringLiteral("Met kader"), false, Qt::AlignLeft, 1, -1, QFrame::Box, {}, {0, 0}, QWIDGETSIZE_MAX},
        {"inhoudsmarges", QStringLiteral("Marges"), true, Qt::AlignRight, 0, -1, QFrame::NoFrame, {2, 3, 4, 5}, {0, 0}, QWIDGETSIZE_MAX},
        {"minimum", QStringLiteral("Min"), false, Qt::AlignLeft, 0, -1, QFrame::NoFrame, {}, {120, 30}, QWIDGETSIZE_MAX},
        {"minimum met terugloop", lang, true, Qt::AlignLeft, 0, -1, QFrame::NoFrame, {}, {200, 0}, QWIDGETSIZE_MAX},
        {"tab en ampersand", QStringLiteral("Naam\tA&B"), false, Qt::AlignLeft, 0, -1, QFrame::NoFrame, {}, {0, 0}, QWIDGETSIZE_MAX},
    };
    QWidget form;
    for (const QFont& font : {QFont(QStringLiteral("Arial"), 7), QFont(QStringLiteral("Courier New"), 9, QFont::Bold),
                              QFont(QStringLiteral("Sans Serif"), 12)}) {
        for (const Geval& g : gevallen) {
            // A fresh label for each case, so no margin, frame or limit carries over from the
            // previous row.
            TNewLabel label(&form);
            label.setFont(font);
            label.setWordWrap(g.terugloop);
            label.setAlignment(g.uitlijning);
            label.setMargin(g.marge);
            label.setIndent(g.inspringing);
            label.setFrameShape(g.kader);
            label.setContentsMargins(g.inhoud);
            label.setMinimumSize(g.minimum);
            label.setMaximumWidth(g.maximumBreedte);
            // Comes last because setting the caption is what fits the label; a property set
            // afterwards would not be in the size compared below.
            label.SetCaption(g.tekst);
            EXPECT_EQ(label.size(), label.sizeHint()) << g.naam << " " << font.family().toStdString();
            // TekstMaat returns the size without applying it, and must agree with the same
            // reference as the fitted label.
            EXPECT_EQ(TekstMaat(label), label.sizeHint()) << g.naam;
        }
    }
    // Never given a text, set to an empty one, selectable or rich: QLabel's own answer.
    TNewLabel leeg(&form);
    leeg.SetCaption(QString());
    EXPECT_EQ(leeg.size(), leeg.sizeHint());
    // Going from a text back to none must not leave the old width behind, which a label that
    // starts out empty cannot show.
    TNewLabel geleegd(&form);
    geleegd.SetCaption(QStringLiteral("Iets"));
    geleegd.SetCaption(QString());
    EXPECT_EQ(geleegd.size(), geleegd.sizeHint());
    TNewLabel selecteerbaar(&form);
    selecteerbaar.setTextInteractionFlags(Qt::TextSelectableByMouse);
    selecteerbaar.SetCaption(lang);
    EXPECT_EQ(selecteerbaar.size(), selecteerbaar.sizeHint());
    QLabel rijk(QStringLiteral("<b>Vet</b> en gewoon"), &form);
    rijk.setTextFormat(Qt::RichText);
    EXPECT_EQ(TekstMaat(rijk), rijk.sizeHint());
}

// The remembered width (and laid-out box) of a text is what QFontMetrics
// measures, for the font, the text and the resolution the font was made for.
TEST(LabelsForm, RememberedTextWidthIsTheMeasuredWidth)
{
    QFont vet(QStringLiteral("Arial"), 9);
    vet.setBold(true);
    QImage drukbeeld(10, 10, QImage::Format_RGB32);
    drukbeeld.setDotsPerMeterX(23622);  // 600 dpi
    drukbeeld.setDotsPerMeterY(23622);
    // The last font has the family and size of the first but is made for the 600 dpi image.
    // Remembering widths by family and size alone would return the screen width for it.
    const QFont fonts[] = {QFont(QStringLiteral("Arial"), 9), vet, QFont(QStringLiteral("Courier New"), 7),
                           QFont(QFont(QStringLiteral("Arial"), 9), &drukbeeld)};
    const QString teksten[] = {QString(), QStringLiteral("X"), QStringLiteral("9.999.999.999"),
                               QStringLiteral("Inkomsten uit werk en woning"), QStringLiteral("€ 1.234,56")};
    // The second round asks for the same combinations again, so a remembered answer is compared
    // with a fresh measurement as well.
    for (int ronde = 0; ronde < 2; ++ronde)
        for (const QFont& f : fonts)
            for (const QString& t : teksten) {
                EXPECT_EQ(TekstBreedte(f, t), QFontMetrics(f).horizontalAdvance(t)) << f.toString().toStdString() << " " << t.toStdString();
                // The laid-out box likewise, per width and flags.
                for (int breedte : {2000, 60})
                    for (int vlaggen : {int(Qt::AlignLeft | Qt::TextExpandTabs), int(Qt::AlignRight | Qt::TextWordWrap)})
                        EXPECT_EQ(TekstVak(f, breedte, vlaggen, t), QFontMetrics(f).boundingRect(0, 0, breedte, 2000, vlaggen, t))
                            << f.toString().toStdString() << " " << t.toStdString() << " " << breedte << " " << vlaggen;
            }
}

TEST(LabelsForm, CalcLabelShowsFittingValuesOnly)
{
    QWidget form;
    TCalcLabel label(&form);
    EXPECT_EQ(label.LabelOpmaak(), loGetal);
    EXPECT_EQ(label.font().family(), QStringLiteral("Courier New"));
    EXPECT_FALSE(label.AutoSize());
    label.SetHetType(valPosInt);
    TWaardeRecord w;
    w.Type = valInt;
    w.Int = 48250;
    label.ToonWaarde(w);
    EXPECT_EQ(label.text().trimmed(), QStringLiteral("48.250"));
    label.SetHetType(valExt);
    try {
        label.ToonWaarde(w);
        FAIL() << "an integer on an extended label";
    } catch (const EvalFout& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("Type fout bij het brengen van berekende waarden naar scherm."));
    }
    // The refused value must leave the label as it was: neither the type change nor the exception
    // may clear or replace the earlier text.
    EXPECT_EQ(label.text().trimmed(), QStringLiteral("48.250"));

    // A length equal to the kind's default is stored as 0 and follows the kind.
    label.SetHetType(valInt);
    // Storing the number itself would freeze the integer default; stored as 0, the length becomes
    // the text default once the type changes to valTekst.
    label.SetMaxLength(StandaardLengte(0, valInt));
    EXPECT_EQ(label.OpgeslagenMaxLength(), 0);
    EXPECT_EQ(label.MaxLength(), StandaardLengte(0, valInt));
    label.SetHetType(valTekst);
    EXPECT_EQ(label.MaxLength(), StandaardLengte(0, valTekst));
    // AutoSize was off for the number label at the start; the change to a text type turned it on.
    EXPECT_TRUE(label.AutoSize());
    label.SetMaxLength(7);
    EXPECT_EQ(label.MaxLength(), 7);
}

TEST(LabelsForm, MultiLineLabelFitsItsLines)
{
    QWidget form;
    TTavEtiket etiket(&form);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(9);
    etiket.setFont(f);
    etiket.SetLines({QStringLiteral("Een regel")});
    // One line has no gap, so the height is exactly one line height.
    EXPECT_EQ(etiket.height(), etiket.RegelHoogte());
    EXPECT_EQ(etiket.width(), QFontMetrics(f).horizontalAdvance(QStringLiteral("Een regel")));
    etiket.SetTekstHoogte(40);
    EXPECT_EQ(etiket.TekstHoogte(), 0);
    EXPECT_EQ(etiket.RegelAfstand(), 3);
    f.setPointSize(10);
    // The gap follows the font without new lines being set: 3 pixels at 9 points, 4 at 10.
    etiket.setFont(f);
    EXPECT_EQ(etiket.RegelAfstand(), 4);

    etiket.setAlignment(Qt::AlignRight);
    etiket.move(200, 0);
    const int eind = etiket.Eind();
    // The empty last line counts too: three line heights and two gaps. The longer second line
    // widens the label, which must grow to the left.
    etiket.SetLines({QStringLiteral("Eerste regel"), QStringLiteral("Een veel langere tweede regel"), QString()});
    EXPECT_EQ(etiket.height(), 3 * etiket.RegelHoogte() + 2 * etiket.RegelAfstand());
    EXPECT_EQ(etiket.Eind(), eind);
}

namespace {

// A grid of two columns with a calc label and a total rule under column 1.
struct GridMetLabels {
    // Declared first because the initialisers below use it as parent. It owns the grid, label and
    // rule through Qt's parent link, so they are not deleted here.
    QWidget form;
    TKolomGrid* grid = new TKolomGrid(&form);
    TCalcLabel* totaal = new TCalcLabel(&form);
    TTavLijn* lijn = new TTavLijn(&form);
    GridMetLabels()
    {
        grid->move(10, 10);
        // The one fixed row is the heading; the border test relies on it for the strip in the
        // fixed colour.
        grid->Maten().SetFixedRows(1);
        grid->ZetAfmetingen(2, 2, 2, 2);
        grid->SetKolomKopRegel(0, QStringLiteral("Omschrijving"));
        grid->SetKolomValidatie(0, valTekst);
        grid->Kolom(0).SetMaxKars(20);
        grid->SetKolomKopRegel(1, QStringLiteral("Bedrag"));
        // Type, decimals and currency text of this column are what a calc label placed under it
        // has to take over.
        grid->SetKolomValidatie(1, valExt);
        grid->Kolom(1).SetDecs(2);
        grid->Kolom(1).ValutaDisp = vdSpeciaal;
        grid->Kolom(1).SetValutaStr(QStringLiteral("EUR"));
        grid->SetSizeGridGoed();
    }
};

}  // namespace

TEST(LabelsForm, CalcLabelAndRuleAlignUnderTheirColumn)
{
    GridMetLabels g;
    const int onder = g.grid->y() + g.grid->height();
    // 3 pixels below the grid lies within the snapping range, so Adjust must pull the rule up to
    // the grid's bottom.
    g.lijn->move(0, onder + 3);
    g.lijn->SetKolomGrid(g.grid);
    g.lijn->SetKolomNr(1);
    g.lijn->Adjust();
    g.totaal->move(0, onder + 12);
    g.totaal->SetKolomGrid(g.grid);
    g.totaal->SetKolomNr(5);  // beyond the columns: the last one
    g.totaal->Adjust();
    EXPECT_EQ(g.totaal->KolomNr(), 1);
    EXPECT_EQ(g.totaal->HetType(), valExt);
    EXPECT_EQ(g.totaal->Decimalen, 2);
    EXPECT_EQ(g.totaal->ValutaStr(), QStringLiteral("EUR"));

    const int w = g.grid->Maten().LijnBreedte();
    // Left edge of column 1: the grid's x, its left line, column 0 and the line between the
    // columns.
    const int links = g.grid->x() + w + g.grid->Maten().ColWidth(0) + w;
    const int breedte = g.grid->Maten().ColWidth(1);
    EXPECT_EQ(g.totaal->Eind(), links + breedte - w);
    // The rule is inset by the text margin on both sides and stops one line width short of the
    // column. Its y has moved from onder + 3 to onder, and 7 is the thickness of a rule that is
    // not bold.
    EXPECT_EQ(g.lijn->geometry(), QRect(links + g.grid->TextMarge, onder, breedte - w - 2 * g.grid->TextMarge, 7));

    // A rule 25 pixels below the grid stays where it is.
    TTavLijn ver(&g.form);
    // Snapping ends before 20 pixels, so at 25 Adjust leaves y alone.
    ver.move(0, onder + 25);
    ver.SetKolomGrid(g.grid);
    ver.Adjust();
    EXPECT_EQ(ver.KolomNr(), 0);
    EXPECT_EQ(ver.y(), onder + 25);
    ver.SetVet(true);
    EXPECT_EQ(ver.height(), 8);
}

TEST(LabelsForm, GridBorderFollowsTheGridAndDrawsTheFrameStrip)
{
    GridMetLabels g;
    g.form.resize(400, 200);
    // Pure blue and pure green, so a single pixel tells which of the two colours was drawn.
    g.grid->BorderColor = MaakKleur(0, 0, 255);
    g.grid->FixedColor = MaakKleur(0, 255, 0);
    g.form.show();
    TGridBorder* rand = g.grid->Border();
    ASSERT_NE(rand, nullptr);
    const int w = g.grid->Maten().LijnBreedte();
    // The border is a sibling of the grid, not a child: Qt clips a child to its parent, and this
    // strip lies outside the grid.
    EXPECT_EQ(rand->parentWidget(), &g.form);
    // It starts one line width to the left and above, and is one line width smaller than the grid
    // both ways.
    EXPECT_EQ(rand->geometry(), QRect(g.grid->x() - w, g.grid->y() - w, g.grid->width() - w, g.grid->height() - w));
    EXPECT_TRUE(rand->isVisible());
    g.grid->move(30, 40);
    EXPECT_EQ(rand->pos(), QPoint(30 - w, 40 - w));

    // With a heading row the strip above the grid and beside the heading is
    // in the fixed colour; beside the body rows it is in the border colour.
    const QImage beeld = g.form.grab().toImage();
    EXPECT_EQ(QColor(beeld.pixel(g.grid->x() + 5, g.grid->y() - w)), QColor(0, 255, 0));
    EXPECT_EQ(QColor(beeld.pixel(g.grid->x() - w, g.grid->y() + g.grid->height() - 5)), QColor(0, 0, 255));

    QWidget anderVlak(&g.form);
    anderVlak.show();
    // Qt hides a widget when its parent changes, hence the show() that follows. The border has to
    // move along to the new parent.
    g.grid->setParent(&anderVlak);
    g.grid->show();
    EXPECT_EQ(rand->parentWidget(), &anderVlak);
    g.grid->SetBorderVisible(false);
    EXPECT_FALSE(rand->isVisible());
    // Switched on again first, so that the check after hide() proves the border follows the grid's
    // visibility and not its own setting.
    g.grid->SetBorderVisible(true);
    g.grid->hide();
    EXPECT_FALSE(rand->isVisible());
    delete g.grid;
    // findChildren searches nested widgets too, so a border left behind on anderVlak would also be
    // found.
    EXPECT_TRUE(g.form.findChildren<TGridBorder*>().isEmpty());
}

TEST(LabelsForm, CaptionBrokenWithinAWidthFollowsItsFont)
{
    TNewLabel kort;
    kort.SetCaption(QStringLiteral("Naam"));
    kort.BreekBinnen(200);
    EXPECT_FALSE(kort.wordWrap());  // a caption that fits keeps its one line

    TNewLabel lang;
    lang.SetCaption(QStringLiteral("Een bijschrift dat te lang is voor de ruimte naast zijn invoerveld"));
    lang.BreekBinnen(120);
    EXPECT_TRUE(lang.wordWrap());
    EXPECT_EQ(lang.width(), 120);
    const int hoogte = lang.height();
    // More than twice the font height less one pixel, so the caption takes at least two lines.
    EXPECT_GT(hoogte, 2 * lang.fontMetrics().height() - 1);
    // A larger font: the refitted caption grows with its lines, not clipped.
    QFont f = lang.font();
    f.setPointSizeF(f.pointSizeF() * 2);
    lang.setFont(f);
    // Sets the same text on purpose: the caption must be fitted again for the new font, so an
    // early return on unchanged text would break this.
    lang.SetCaption(lang.text());
    EXPECT_GT(lang.height(), hoogte);
}
