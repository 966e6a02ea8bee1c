/*
 * Gives labels, multi-line labels and total rules their look, size, mouse behaviour and painting.
 * A change of caption, lines, layout kind or autosize calls PasGrootteAan, which measures with the
 * current font; a layout change then moves the label so that its aligned edge or centre stays put.
 * Number labels take their width from a sample text instead of the value, and multi-line labels
 * keep their broken lines in getoond_ for painting. Calc labels and total rules can be tied to a
 * column grid; Adjust corrects the column number and drops the tie when the grid throws.
 */
#include "controls/labelsform.h"

#include "controls/kleurenfontform.h"
#include "controls/kolomgridform.h"
#include "controls/tekstbreedte.h"
#include "foundation/formhulp.h"

#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QPicture>
#include <QStyle>

#include <algorithm>

namespace {

QColor NaarQColor(TKleur k) { return QColor(Rood(k), Groen(k), Blauw(k)); }

TKleur VanQColor(const QColor& c) { return MaakKleur(c.red(), c.green(), c.blue()); }

TFontStijl StijlVan(const QFont& f) { return {f.bold(), f.italic(), f.underline()}; }

void ZetStijl(QFont& f, const TFontStijl& s)
{
    f.setBold(s.Vet);
    f.setItalic(s.Cursief);
    f.setUnderline(s.Onderstreept);
}

// The lines as shown within `maxBreedte` pixels (0: as they are): a line
// that is too wide is wrapped, narrower by the blank MaxTekstBreedte adds
// after an italic line.
QStringList BreekRegels(const QStringList& regels, const QFont& font, int maxBreedte)
{
    if (maxBreedte <= 0) return regels;
    const int schuin = font.italic() ? QFontMetrics(font).horizontalAdvance(u' ') : 0;
    QStringList uit;
    for (const QString& regel : regels) {
        if (MaxTekstBreedte({regel}, font) <= maxBreedte)
            uit << regel;
        else
            uit << Ombreek(regel, font, maxBreedte - schuin);
    }
    return uit;
}

enum class TAnker { Links, Rechts, Midden };

TAnker AnkerVan(const QLabel& l)
{
    // Any alignment other than right or horizontally centred, justified included, counts as left.
    const Qt::Alignment a = l.alignment();
    if (a & Qt::AlignRight) return TAnker::Rechts;
    if (a & Qt::AlignHCenter) return TAnker::Midden;
    return TAnker::Links;
}

}  // namespace

// ---- The size of a caption -------------------------------------------------------------

namespace {

// Only a label without a text control, picture or shortcut measures its text
// with the font alone.
bool GewoneTekst(const QLabel& label)
{
    return label.textFormat() == Qt::PlainText &&
           !(label.textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)) &&
           !label.buddy() && !label.movie() && label.pixmap().isNull() && label.picture().isNull();
}

}  // namespace

QSize TekstMaat(const QLabel& label)
{
    // QLabel's size hint measures the text three times or more (also for its
    // minimum size, which a fitted label does not use): for a plain text the
    // preferred size alone is measured here, as QLabel measures it.
    label.ensurePolished();
    const QString tekst = label.text();
    // An empty text (QLabel may treat it as no text at all) costs QLabel nothing to measure.
    if (tekst.isEmpty() || !GewoneTekst(label)) return label.sizeHint();
    const QFontMetrics fm = label.fontMetrics();
    const QMargins marges = label.contentsMargins();
    const int margeBreedte = marges.left() + marges.right();
    const int richting = tekst.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    // Left and right are swapped for a right-to-left text, and the wrap flag travels in the same
    // integer because TekstVak takes alignment and text flags together.
    const int uitlijning = int(QStyle::visualAlignment(Qt::LayoutDirection(richting),
                                                      Qt::Alignment(int(label.alignment()) | (label.wordWrap() ? int(Qt::TextWordWrap) : 0))));
    int extraBreed = 2 * label.margin();
    int extraHoog = extraBreed;
    int inspringing = label.indent();
    // A negative indent means that the label picks its own: with a frame that is the width of an
    // "x" less twice the margin. Without a frame it stays negative and adds nothing.
    if (inspringing < 0 && label.frameWidth()) inspringing = fm.horizontalAdvance(QLatin1Char('x')) - label.margin() * 2;
    if (inspringing > 0) {
        if (uitlijning & (Qt::AlignLeft | Qt::AlignRight)) extraBreed += inspringing;
        if (uitlijning & (Qt::AlignTop | Qt::AlignBottom)) extraHoog += inspringing;
    }
    // QLabel always expands tabs.
    const int vlaggen = (uitlijning & ~(Qt::AlignVCenter | Qt::AlignHCenter)) | Qt::TextExpandTabs;
    // A minimum width fixes the width to break within, which BreekBinnen relies on. Without one, a
    // text that does not wrap gets 2000 pixels.
    int breedte = label.minimumWidth() > 0 ? label.minimumWidth() : -1;
    // A wrapped text without a minimum width is first tried at about 80 average characters. If it
    // then takes fewer than four lines and more than half that width, it is tried at half; if it
    // is still under two lines and wider than a quarter, at a quarter. With 400 pixels available
    // the tries are 400, 200 and 100.
    const bool probeerBreedte = breedte < 0 && (uitlijning & Qt::TextWordWrap);
    if (probeerBreedte) breedte = std::min(fm.averageCharWidth() * 80, label.maximumSize().width());
    else if (breedte < 0) breedte = 2000;
    breedte -= extraBreed + margeBreedte;
    const QFont& font = label.font();
    QRect vak = TekstVak(font, breedte, vlaggen, tekst);
    if (probeerBreedte && vak.height() < 4 * fm.lineSpacing() && vak.width() > breedte / 2)
        vak = TekstVak(font, breedte / 2, vlaggen, tekst);
    if (probeerBreedte && vak.height() < 2 * fm.lineSpacing() && vak.width() > breedte / 4)
        vak = TekstVak(font, breedte / 4, vlaggen, tekst);
    // The margins and indent taken off before measuring are added back here, so the result is the
    // size of the whole label.
    const QSize inhoud(vak.width() + extraBreed + margeBreedte, vak.height() + extraHoog + marges.top() + marges.bottom());
    return inhoud.expandedTo(label.minimumSize());
}

// ---- TTavCustomLabel -----------------------------------------------------------------

TTavCustomLabel::TTavCustomLabel(QWidget* parent) : QLabel(parent)
{
    // Plain text shows markup characters literally and lets TekstMaat take its short route.
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TTavCustomLabel::SetCanChangeColors(bool aan)
{
    canChangeColors_ = aan;
    // canChangeColors_ is already false here, so PasOpmaakToe leaves the font and colours as they
    // are and only the recorded kind goes back to loGeen.
    if (!aan && labelOpmaak_ != loCustom) SetLabelOpmaak(loGeen);
}

void TTavCustomLabel::SetEind(int eind)
{
    // Moves without resizing, so that the right edge lands on `eind`; the width must be final
    // before this call.
    if (eind != Eind()) move(eind - width(), y());
}

void TTavCustomLabel::SetLabelOpmaak(TLabelOpmaak soort)
{
    // Setting the current kind again does nothing, so a new OpmaakGrootte or colour scheme is not
    // picked up through this call.
    if (soort == labelOpmaak_) return;
    // The look is applied before the kind is recorded: while OnChangeLabelOpmaak runs,
    // labelOpmaak_ still holds the previous kind.
    PasOpmaakToe(soort, OpmaakGrootte, font().family());
    labelOpmaak_ = canChangeColors_ || soort == loCustom ? soort : loGeen;
}

void TTavCustomLabel::PasOpmaakToe(TLabelOpmaak soort, int grootte, const QString& naam)
{
    if (!canChangeColors_) return;
    const TAnker anker = AnkerVan(*this);
    // The anchor must be taken before the font changes, since resizing moves the right edge and
    // the centre. A right-aligned label at x 100, 50 wide, ends at 150; if it grows to 80 wide it
    // moves to x 70.
    const int ankerX = anker == TAnker::Links ? x() : (anker == TAnker::Rechts ? Eind() : x() + width() / 2);
    if (soort != loCustom) {
        // Keeps the base size, not the size of the look. A heading of base 10 shows at 12, and the
        // next change of kind starts from 10 again instead of growing further.
        OpmaakGrootte = grootte;
        const TOpmaakLook look = OpmaakLook(soort, grootte, naam, StandaardLettergrootte(), KleurSchema());
        QFont f = font();
        f.setFamily(look.FontNaam);
        f.setPointSize(look.FontGrootte);
        // The underline is cleared along with setting bold and italic; loTotaal skips this and
        // keeps the style the font has.
        if (!look.StijlOngewijzigd) ZetStijl(f, {look.Vet, look.Cursief, false});
        setFont(f);
        SetFontKleur(look.Kleur);
        setAutoFillBackground(look.Ondoorzichtig);
        if (look.Ondoorzichtig) {
            QPalette p = palette();
            p.setColor(QPalette::Window, NaarQColor(look.Achtergrond));
            ZetPalet(this, p);
        }
        MouseOverColor = KleurSchema().KleurMouseOver;
    }
    // Runs after the font is set, because the size is measured with it, and before the switch
    // below, which needs the new width. For loCustom this is the only change made before the label
    // is anchored.
    PasGrootteAan();
    if (OnChangeLabelOpmaak) OnChangeLabelOpmaak();
    switch (anker) {
    case TAnker::Links:
        move(ankerX, y());
        break;
    case TAnker::Rechts:
        SetEind(ankerX);
        break;
    case TAnker::Midden:
        move(ankerX - width() / 2, y());
        break;
    }
}

void TTavCustomLabel::SetAutoSize(bool aan)
{
    autoSize_ = aan;
    PasGrootteAan();
}

void TTavCustomLabel::SetCaption(const QString& tekst)
{
    // setText alone would leave an autosized label at its old size.
    setText(tekst);
    PasGrootteAan();
}

void TTavCustomLabel::BreekBinnen(int breedte)
{
    // A text that fits is left unwrapped. Once wrapping is on, this test is skipped, so a later
    // call with another width breaks the lines anew.
    if (!wordWrap() && TekstMaat(*this).width() <= breedte) return;
    setWordWrap(true);
    // The minimum width is the width the lines are broken within.
    setMinimumWidth(breedte);
    PasGrootteAan();
}

TKleur TTavCustomLabel::FontKleur() const { return VanQColor(palette().color(QPalette::WindowText)); }

void TTavCustomLabel::SetFontKleur(TKleur kleur)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, NaarQColor(kleur));
    ZetPalet(this, p);
}

void TTavCustomLabel::Click()
{
    // A hyperlink with a handler takes the click and OnClick is not called; without a handler the
    // click falls through to OnClick.
    if (!hyperlink_.isEmpty() && OnHyperlink) {
        OnHyperlink(hyperlink_);
        return;
    }
    if (OnClick) OnClick();
}

void TTavCustomLabel::PasGrootteAan()
{
    if (autoSize_) resize(TekstMaat(*this));
}

void TTavCustomLabel::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    // Releasing the button outside the label cancels the click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Click();
}

void TTavCustomLabel::enterEvent(QEnterEvent* e)
{
    QLabel::enterEvent(e);
    if (labelOpmaak_ == loHtml) HotTrack = true;
    if (HotTrack || OnClick) {
        // Colour and style are saved before they are overwritten, for leaveEvent to put back. The
        // label is not resized for the hover style.
        bewaardeKleur_ = FontKleur();
        bewaardeStijl_ = StijlVan(font());
        QFont f = font();
        ZetStijl(f, MouseOverStyle);
        setFont(f);
        SetFontKleur(MouseOverColor);
    }
}

void TTavCustomLabel::leaveEvent(QEvent* e)
{
    QLabel::leaveEvent(e);
    if (HotTrack || OnClick) {
        QFont f = font();
        ZetStijl(f, bewaardeStijl_);
        setFont(f);
        SetFontKleur(bewaardeKleur_);
    }
}

// ---- TCustomCalcLabel -----------------------------------------------------------------

TCustomCalcLabel::TCustomCalcLabel(QWidget* parent) : TTavCustomLabel(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignTop);
    SetAutoSize(false);
    SetLabelOpmaak(loGetal);
    SetCaption(MaskerTekst());
}

void TCustomCalcLabel::SetHetType(TvalType soort)
{
    if (soort == hetType_) return;
    hetType_ = soort;
    // Text kinds fit their caption; the others keep the width of the sample text. The range test
    // relies on the order of TvalType from val1KarStr to valJaarStr.
    SetAutoSize((soort >= val1KarStr && soort <= valJaarStr) || soort == valTekstMetAcc);
}

int TCustomCalcLabel::MaxLength() const { return StandaardLengte(maxLength_, hetType_); }

// A length equal to the kind's default is stored as 0, so that it follows the default of a kind
// set later.
void TCustomCalcLabel::SetMaxLength(int lengte) { maxLength_ = lengte == StandaardLengte(0, hetType_) ? 0 : lengte; }

QString TCustomCalcLabel::MaskerTekst() const
{
    return CalcMaskerTekst(hetType_, MaxLength(), Decimalen, ValutaDisp, ValutaStr());
}

void TCustomCalcLabel::SetKolomGrid(TKolomGrid* grid)
{
    kolomGrid_ = grid;
    if (!grid) kolomNr_ = -1;
}

void TCustomCalcLabel::Adjust()
{
    if (!kolomGrid_ || kolomNr_ < 0) return;
    try {
        // A grid without columns makes the number -1, after which later calls return at the check
        // above.
        if (kolomNr_ >= kolomGrid_->KolomCount()) kolomNr_ = kolomGrid_->KolomCount() - 1;
        kolomGrid_->SetSizeGridGoed();
    } catch (...) {
        // A failing grid is let go instead of passing the exception on, so it is not asked again
        // until a new one is set.
        SetKolomGrid(nullptr);
    }
}

void TCustomCalcLabel::ToonWaarde(const TWaardeRecord& waarde)
{
    // The text is made first: when the kind does not fit, EvalFout leaves this method and the old
    // caption stays.
    SetCaption(CalcLabelTekst(waarde, hetType_, MaxLength(), Decimalen, ValutaDisp, ValutaStr()));
}

void TCustomCalcLabel::PasGrootteAan()
{
    // Without autosize the width follows the sample text plus 4 pixels, whatever the value, and
    // the height is kept.
    if (AutoSize())
        TTavCustomLabel::PasGrootteAan();
    else
        resize(TekstBreedte(font(), MaskerTekst()) + 4, height());
}

void TCustomCalcLabel::paintEvent(QPaintEvent* e)
{
    // Text kinds are painted by QLabel; numbers go to TekenBedragInCel, which gets the currency
    // text separately.
    if (!IsGetalLabelSoort(hetType_)) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    TekenBedragInCel(text(), rect(), p, ValutaStr(), ValutaDisp, hetType_, 0, 2);
}

// ---- TTavCustomEtiket -----------------------------------------------------------------

TTavCustomEtiket::TTavCustomEtiket(QWidget* parent) : TTavCustomLabel(parent) {}

void TTavCustomEtiket::SetLines(const QStringList& regels)
{
    lines_ = regels;
    Herbouw();
}

void TTavCustomEtiket::VervangTeksten(const std::function<QString(const QString&)>& vervang)
{
    setText(vervang(text()));
    // Works on a copy, so that lines which do not change cause no rebuild.
    QStringList regels = lines_;
    for (QString& r : regels) r = vervang(r);
    if (regels != lines_) SetLines(regels);
}

void TTavCustomEtiket::SetLineSpacing(int n)
{
    lineSpacing_ = n;
    Herbouw();
}

void TTavCustomEtiket::SetMaxBreedte(int breedte)
{
    if (breedte == maxBreedte_) return;
    maxBreedte_ = breedte;
    Herbouw();
}


int TTavCustomEtiket::RegelHoogte() const
{
    const QFontMetrics fm(font());
    const int hoogte = fm.height() + fm.leading();
    // For a font that reports no height, a sample with a ring above and descenders is measured.
    if (hoogte > 0) return hoogte;
    return fm.boundingRect(QStringLiteral("Åp)j")).height();
}

int TTavCustomEtiket::RegelAfstand() const
{
    // The leading "::" is needed to reach the free function, since this method hides it.
    return ::RegelAfstand(lineSpacing_, font().pointSize());
}

void TTavCustomEtiket::Herbouw()
{
    // The label's own text stays empty because paintEvent draws the lines itself.
    setText(QString());
    PasGrootteAan();
    update();
}

void TTavCustomEtiket::PasOpmaakToe(TLabelOpmaak soort, int grootte, const QString& naam)
{
    TTavCustomLabel::PasOpmaakToe(soort, grootte, naam);
    // The lines have to be broken again, as a new font changes their widths.
    Herbouw();
}

void TTavCustomEtiket::PasGrootteAan()
{
    // The broken lines are kept so that paintEvent draws exactly what was measured here.
    getoond_ = BreekRegels(lines_, font(), maxBreedte_);
    const QStringList& regels = getoond_;
    const int n = static_cast<int>(regels.size());
    const int breedte = MaxTekstBreedte(regels, font());
    // There is one gap fewer than there are lines: 3 lines of 15 with gaps of 3 give 51. The max
    // keeps an empty list at 0.
    const int hoogte = n * RegelHoogte() + std::max(0, n - 1) * RegelAfstand();
    const Qt::Alignment a = alignment();
    // Keeps the right edge or the centre in place: a centred label at x 100 that goes from 60 to
    // 40 wide moves to 110.
    int links = x();
    if (a & Qt::AlignRight)
        links = Eind() - breedte;
    else if (a & Qt::AlignHCenter)
        links = x() + (width() - breedte) / 2;
    setGeometry(links, y(), breedte, hoogte);
}

void TTavCustomEtiket::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const int hoogte = RegelHoogte();
    const int afstand = RegelAfstand();
    const Qt::Alignment horizontaal = alignment() & Qt::AlignHorizontal_Mask;
    int boven = 0;
    for (const QString& regel : getoond_) {
        p.drawText(QRect(0, boven, width(), hoogte), horizontaal | Qt::AlignTop | Qt::TextSingleLine, regel);
        // The step must match the height worked out in PasGrootteAan, or the last lines fall
        // outside the label.
        boven += hoogte + afstand;
    }
}

// ---- TTavLijn ---------------------------------------------------------------------------

TTavLijn::TTavLijn(QWidget* parent) : QWidget(parent) { resize(width(), LijnDikte()); }

void TTavLijn::SetColor(TKleur kleur)
{
    if (kleur == kleur_) return;
    kleur_ = kleur;
    update();
}

void TTavLijn::SetStyle(TStreepStyle stijl)
{
    if (stijl == stijl_) return;
    stijl_ = stijl;
    update();
}

void TTavLijn::SetVet(bool vet)
{
    if (vet == vet_) return;
    vet_ = vet;
    update();
    // LijnDikte reads vet_, so the flag is set first; the height goes from 7 to 8 or back.
    resize(width(), LijnDikte());
}

void TTavLijn::SetKolomGrid(TKolomGrid* grid)
{
    kolomGrid_ = grid;
    if (!grid) kolomNr_ = -1;
}

void TTavLijn::Adjust()
{
    if (!kolomGrid_) return;
    try {
        // A line tied to a grid without a column number takes the first column, whereas a calc
        // label does nothing in that case.
        if (kolomNr_ < 0) kolomNr_ = 0;
        if (kolomNr_ >= kolomGrid_->KolomCount()) kolomNr_ = kolomGrid_->KolomCount() - 1;
        const int onder = kolomGrid_->y() + kolomGrid_->height();
        // The snap uses the grid's bottom as it is before SetSizeGridGoed runs.
        if (LijnSnaptNaarGrid(y(), onder)) move(x(), onder);
        kolomGrid_->SetSizeGridGoed();
    } catch (...) {
        SetKolomGrid(nullptr);
    }
}

void TTavLijn::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(NaarQColor(kleur_), 1));
    p.setBrush(Qt::NoBrush);
    const int l = LijnDikte();
    // Each stroke leaves out its end point.
    auto streep = [&p](int x1, int y1, int x2, int y2) {
        // The direction per axis is used to stop one pixel short: 0 to 7 paints pixels 0 to 6. A
        // stroke of length one becomes a single point.
        const int dx = x2 > x1 ? 1 : (x2 < x1 ? -1 : 0);
        const int dy = y2 > y1 ? 1 : (y2 < y1 ? -1 : 0);
        if (x1 == x2 - dx && y1 == y2 - dy)
            p.drawPoint(x1, y1);
        else
            p.drawLine(x1, y1, x2 - dx, y2 - dy);
    };
    // The rule starts 5 pixels past the sign's square, at x 12 for a thickness of 7. That space is
    // kept free even without a sign.
    streep(l + 5, 3, width(), 3);
    if (vet_) streep(l + 5, 4, width(), 4);
    // The horizontal bar is shared by plus, minus and divide; a bold rule gets a second row below
    // it.
    auto min = [&] {
        streep(0, 3, l, 3);
        if (vet_) streep(0, 4, l, 4);
    };
    switch (stijl_) {
    case ssPlus:
        min();
        streep(3, 0, 3, l);
        if (vet_) streep(4, 0, 4, l);
        break;
    case ssMin:
        min();
        break;
    case ssMaal:
        // Both diagonals run upwards, so the pixel left out is at the top of each and they end
        // level on row 1.
        streep(l, l, 0, 0);
        streep(0, l, l, 0);
        break;
    case ssDeel:
        // Each dot is a one-pixel stroke, on rows 1 and 5 at thickness 7, evenly spaced around the
        // bar on row 3.
        streep(3, 1, 4, 1);
        streep(3, l - 2, 4, l - 2);
        min();
        break;
    case ssGeen:
        break;
    }
}
