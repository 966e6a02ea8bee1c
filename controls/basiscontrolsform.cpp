/*
 * Gives the basic controls their key handling, focus moves, value exchange and painting. Key
 * handlers pass a direction, 1 forward or 2 back, to VerplaatsFocus, which stores it in
 * InvoerRichting and moves the focus. On gaining the focus, button, check box and memo set the
 * direction back to 0 and report themselves through MeldFocusAanActieveForm; the list box only
 * reports. ZetWaarde loads a value without a report, while a user's change goes out through
 * VerwerkWijziging once the control holds the new state.
 */
#include "controls/basiscontrolsform.h"
#include "controls/focusverplaatsen.h"

#include "controls/kleurschema.h"
#include "foundation/tavberichten.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>

namespace {
constexpr int FocusBericht = 418;

QColor NaarQColor(TKleur k) { return QColor(Rood(k), Groen(k), Blauw(k)); }


// Direction of Tab and the arrow keys; 0 for other keys.
int RichtingVanToets(const QKeyEvent* e)
{
    switch (e->key()) {
        case Qt::Key_Tab:
            return (e->modifiers() & Qt::ShiftModifier) ? 2 : 1;
        case Qt::Key_Backtab:
            return 2;
        case Qt::Key_Left:
        case Qt::Key_Up:
            return 2;
        case Qt::Key_Right:
        case Qt::Key_Down:
            return 1;
        default:
            return 0;
    }
}
}  // namespace

// Follows Qt's focus chain from w until a widget fits: it accepts Tab, is visible and enabled,
// lies in the same window and is not inside w. The chain is a ring, so arriving back at w means
// that nothing fits and the focus stays.
void VerplaatsFocus(QWidget* w, int richting)
{
    // Stored before setFocus, because the focus handlers can run inside that call: the control
    // being left still finds the direction and the new one may reset it.
    InvoerRichting() = richting;
    if (QWidget* f = w->window()) {
        QWidget* volgende = richting == 2 ? w->previousInFocusChain() : w->nextInFocusChain();
        while (volgende && volgende != w &&
               (!(volgende->focusPolicy() & Qt::TabFocus) || !volgende->isVisible() || !volgende->isEnabled() ||
                volgende->window() != f || w->isAncestorOf(volgende)))
            volgende = richting == 2 ? volgende->previousInFocusChain() : volgende->nextInFocusChain();
        if (volgende && volgende != w)
            volgende->setFocus(richting == 2 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    }
}

// The receiver gets the address of the local pointer ref. sendEvent returns after the form has
// handled the message, so the address is valid during the handling and must not be kept.
void MeldFocusAanActieveForm(QWidget* control)
{
    QObject* form = ActieveForm();
    if (!form) return;
    QWidget* ref = control;
    TTavBericht bericht(FocusBericht, reinterpret_cast<intptr_t>(&ref));
    QCoreApplication::sendEvent(form, &bericht);
}

void TekenVerloop(QPainter& p, const QRect& r, TKleur boven, TKleur onder)
{
    const int h = r.height();
    if (h <= 0) return;
    for (int n = 1; n <= h; ++n) {
        p.setPen(NaarQColor(VerloopKleur(boven, onder, n, h)));
        p.drawLine(r.left(), r.top() + n - 1, r.right() - 1, r.top() + n - 1);
    }
}

void TTavButton::keyPressEvent(QKeyEvent* e)
{
    if (!(e->modifiers() & Qt::AltModifier)) {
        int richting = RichtingVanToets(e);
        // Ctrl+Tab is no focus move here: with direction 0 it falls through to QPushButton, as a
        // key with Alt does.
        if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) && (e->modifiers() & Qt::ControlModifier))
            richting = 0;
        if (richting != 0) {
            VerplaatsFocus(this, richting);
            return;
        }
    }
    QPushButton::keyPressEvent(e);
}

void TTavButton::focusInEvent(QFocusEvent* e)
{
    InvoerRichting() = 0;
    QPushButton::focusInEvent(e);
    MeldFocusAanActieveForm(this);
}

TTavBitBtn::TTavBitBtn(const QString& caption, QWidget* parent, TKnopSoort soort) : TTavButton(caption, parent), soort_(soort)
{
}

void TTavBitBtn::SetGlyphSoort(TTavGlyphSoort soort)
{
    glyph_ = soort;
    update();
}

void TTavBitBtn::Geladen()
{
    // The caption is set first, because a Custom button derives its glyph from the resulting text.
    // A glyph that was already set is kept here.
    setText(BitBtnCaption(text()));
    if (glyph_ != gsNotSet) return;
    glyph_ = soort_ == TKnopSoort::Custom ? GlyphVoorCaption(text()) : GlyphVoorKnopSoort(soort_);
}

void TTavBitBtn::paintEvent(QPaintEvent* e)
{
    if (soort_ != TKnopSoort::Custom && GlyphVoorKnopSoort(soort_) != glyph_) glyph_ = GlyphVoorKnopSoort(soort_);
    if (glyph_ != gsNotSet && glyph_ != gsAnders) {
        const QIcon beeld = KnopAfbeelding(glyph_);
        // setIcon asks for a new paint, so it is called only when the cache keys differ; an
        // unconditional call would let each paint cause the next.
        if (!beeld.isNull() && icon().cacheKey() != beeld.cacheKey()) setIcon(beeld);
    }
    QPushButton::paintEvent(e);
}

QIcon StandaardKnopAfbeelding(int index)
{
    QStyle::StandardPixmap beeld;
    switch (index) {
    case 34: beeld = QStyle::SP_DialogOkButton; break;
    case 7: beeld = QStyle::SP_DialogCancelButton; break;
    case 29: beeld = QStyle::SP_DialogNoButton; break;
    case 19: beeld = QStyle::SP_DialogHelpButton; break;
    case 45: beeld = QStyle::SP_DialogCloseButton; break;
    case 10: beeld = QStyle::SP_BrowserReload; break;
    case 54: beeld = QStyle::SP_TrashIcon; break;
    case 16: beeld = QStyle::SP_BrowserStop; break;
    case 31: beeld = QStyle::SP_FileIcon; break;
    case 38: beeld = QStyle::SP_DialogOpenButton; break;
    case 11: beeld = QStyle::SP_DirIcon; break;
    case 58: beeld = QStyle::SP_ArrowForward; break;
    case 61: beeld = QStyle::SP_ArrowBack; break;
    default: return QIcon();
    }
    return QApplication::style()->standardIcon(beeld);
}

TTavCheckBox::TTavCheckBox(const QString& tekst, QWidget* parent) : QCheckBox(tekst, parent) { resize(100, 18); }

// Qt fills a child widget with this Window colour when autoFillBackground is on, which is left to
// the caller.
void ZetTavVlakAchtergrond(QWidget* control)
{
    QPalette p = control->palette();
    const TKleur vlak = KleurSchema().KleurVlak;
    p.setColor(QPalette::Window, QColor(Rood(vlak), Groen(vlak), Blauw(vlak)));
    control->setPalette(p);
}

void TTavCheckBox::SetStaatOpTavVlak(bool aan)
{
    staatOpTavVlak_ = aan;
    setAutoFillBackground(aan);
    if (aan) {
        ZetTavVlakAchtergrond(this);
    } else {
        setPalette(QPalette());  // the parent's colours again
    }
}

// The box is enabled when it is not read-only and wens_ allows it: after SetEnabled(false),
// switching read-only on and off leaves it disabled. While negeer_ is set the call changes
// nothing, not even alleenLezen_.
void TTavCheckBox::ZetAlleenLezen(bool waarde)
{
    if (negeer_) return;
    alleenLezen_ = waarde;
    setEnabled(!alleenLezen_ && wens_);
}

void TTavCheckBox::SetEnabled(bool aan)
{
    if (alleenLezen_) return;
    wens_ = aan;
    setEnabled(aan);
}

void TTavCheckBox::SetNegeerAlleenLezen(bool aan)
{
    // Must come before negeer_ is set, since ZetAlleenLezen returns at once after that and a
    // read-only box would stay locked.
    if (aan) ZetAlleenLezen(false);
    negeer_ = aan;
}

// Keeps the type so that GeefWaarde answers in the same one. A text value checks the box only when
// it is a lower-case "j"; a type not handled here leaves the check mark alone. setChecked bypasses
// nextCheckState, so loading reports no change.
void TTavCheckBox::ZetWaarde(const TWaardeRecord& waarde)
{
    soort_ = waarde.Type;
    const QSignalBlocker stil(this);
    if (waarde.Type == val1KarStr || waarde.Type == valJN)
        setChecked(waarde.Tekst == QStringLiteral("j"));
    else if (waarde.Type == valInt)
        setChecked(waarde.Int != 0);
    update();
}

// An unchecked box gives an empty text or 0. A valInt loaded as 5 checks the box and comes back as
// 1.
TWaardeRecord TTavCheckBox::GeefWaarde() const
{
    TWaardeRecord w;
    w.Type = soort_;
    if (soort_ == val1KarStr || soort_ == valJN)
        w.Tekst = isChecked() ? QStringLiteral("j") : QString();
    else if (soort_ == valInt)
        w.Int = isChecked() ? 1 : 0;
    return w;
}

// Qt calls this on a click and keyPressEvent uses it too, so that both are reported. The state
// changes first, so that GeefWaarde already gives the new value when VerwerkWijziging is called.
void TTavCheckBox::nextCheckState()
{
    QCheckBox::nextCheckState();
    VerwerkWijziging(itemNr_, this);
}

void TTavCheckBox::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        VerplaatsFocus(this, 1);
        return;
    }
    if (const int richting = RichtingVanToets(e); richting != 0) {
        InvoerRichting() = richting;
        if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
            VerplaatsFocus(this, richting);
            return;
        }
    }
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) {
        if (isChecked()) nextCheckState();
        return;
    }
    const QString t = e->text();
    // The range starts after the space, which is left to QCheckBox. J checks, N clears and another
    // character toggles: "j" on a checked box does nothing, "x" clears it. The key is used up
    // either way.
    if (t.size() == 1 && t[0].unicode() >= u'!' && t[0].unicode() <= u'}') {
        const QChar c = t[0].toUpper();
        if ((c == u'J' && !isChecked()) || (c == u'N' && isChecked()) || (c != u'J' && c != u'N')) nextCheckState();
        return;
    }
    QCheckBox::keyPressEvent(e);
}

void TTavCheckBox::focusInEvent(QFocusEvent* e)
{
    InvoerRichting() = 0;
    QCheckBox::focusInEvent(e);
    MeldFocusAanActieveForm(this);
}

void TTavListBox::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown) {
        if (parentWidget()) QCoreApplication::sendEvent(parentWidget(), e);
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        emit DubbelKlik();
        return;
    }
    QListWidget::keyPressEvent(e);
}

void TTavListBox::focusInEvent(QFocusEvent* e)
{
    QListWidget::focusInEvent(e);
    if (selectedItems().isEmpty() && count() > 0) setCurrentRow(0);
    MeldFocusAanActieveForm(this);
}

void TTavListBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    QListWidget::mouseDoubleClickEvent(e);
    emit DubbelKlik();
}

void TTavMemo::ZetWaarde(const TWaardeRecord& waarde)
{
    setPlainText(waarde.Tekst);
    onthouden_ = waarde.Tekst;
}

TWaardeRecord TTavMemo::GeefWaarde() const
{
    TWaardeRecord w;
    w.Type = valTekst;
    w.Tekst = toPlainText().left(255);
    return w;
}

void TTavMemo::BevestigInvoer()
{
    if (toPlainText() == onthouden_) return;
    VerwerkWijziging(itemNr_, this);
    // Read again after VerwerkWijziging, so that a text altered during that call becomes the new
    // baseline for the next comparison.
    onthouden_ = toPlainText();
}

void TTavMemo::focusInEvent(QFocusEvent* e)
{
    InvoerRichting() = 0;
    QPlainTextEdit::focusInEvent(e);
    MeldFocusAanActieveForm(this);
}

void TTavMemo::focusOutEvent(QFocusEvent* e)
{
    BevestigInvoer();
    QPlainTextEdit::focusOutEvent(e);
}

TTavPanel::TTavPanel(QWidget* parent) : QFrame(parent)
{
    setAutoFillBackground(false);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
}

void TTavPanel::SetGradient(bool aan)
{
    gradient_ = aan;
    update();
}

void TTavPanel::SetColorHigh(TKleur k)
{
    hoog_ = k;
    kleur_ = KleurGemiddelde(hoog_, laag_);
    update();
}

void TTavPanel::SetColorLow(TKleur k)
{
    laag_ = k;
    kleur_ = KleurGemiddelde(hoog_, laag_);
    update();
}

void TTavPanel::paintEvent(QPaintEvent* e)
{
    if (!gradient_) {
        QFrame::paintEvent(e);
        return;
    }
    QPainter p(this);
    const QRect r = rect();
    p.setPen(palette().light().color());
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(palette().dark().color());
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    // Leaves the one-pixel edge free: a panel of 100 by 20 has an inner area of 98 by 18, filled
    // with 18 colour lines.
    const QRect binnen = r.adjusted(1, 1, -1, -1);
    TekenVerloop(p, binnen, hoog_, laag_);
    p.setPen(palette().windowText().color());
    QString regel = Caption;
    regel.replace(u'\t', QStringLiteral("        "));
    p.drawText(binnen, Qt::AlignCenter | Qt::TextSingleLine, regel);
}

void TTavSpeedButton::ZetActie(QAction* actie)
{
    // Undoes the link to an earlier action, as a click would otherwise trigger both. With a null
    // action the button keeps its last look.
    disconnect(klik_);
    disconnect(wijziging_);
    actie_ = actie;
    if (!actie) return;
    klik_ = connect(this, &QToolButton::clicked, actie, &QAction::trigger);
    wijziging_ = connect(actie, &QAction::changed, this, &TTavSpeedButton::VolgActie);
    VolgActie();
}

void TTavSpeedButton::VolgActie()
{
    if (!actie_) return;
    if (!text().isEmpty()) setText(actie_->text());
    setIcon(actie_->icon());
    setToolTip(actie_->toolTip());
    setEnabled(actie_->isEnabled());
}

void TTavSpeedButton::enterEvent(QEnterEvent* e)
{
    QToolButton::enterEvent(e);
    emit MuisErin();
}

void TTavSpeedButton::leaveEvent(QEvent* e)
{
    QToolButton::leaveEvent(e);
    update();
    emit MuisEruit();
}

TTavSpinEdit::TTavSpinEdit(QWidget* parent) : QSpinBox(parent)
{
    // Puts the minimum back in an emptied field: with a minimum of 1, clearing it shows 1. setText
    // can emit textChanged again, but the text is then not empty and the nested call ends without
    // a change.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString& t) {
        if (minimum() == maximum()) {
            if (value() != minimum() || t.isEmpty()) {
                setValue(minimum());
                lineEdit()->setText(QString::number(minimum()));
            }
            return;
        }
        if (t.trimmed().isEmpty()) {
            setValue(minimum());
            lineEdit()->setText(QString::number(minimum()));
        }
    });
}

void TTavSpinEdit::keyPressEvent(QKeyEvent* e)
{
    // Up and down move between controls instead of stepping the value. Left and right step it, and
    // their key then still reaches QSpinBox.
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            VerplaatsFocus(this, 1);
            return;
        case Qt::Key_Up:
            VerplaatsFocus(this, 2);
            return;
        case Qt::Key_Left:
            stepBy(-1);
            break;
        case Qt::Key_Right:
            stepBy(1);
            break;
        default:
            break;
    }
    QSpinBox::keyPressEvent(e);
}

void TTavStatusBar::SetColor(const QColor& kleur)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kleur);
    setPalette(pal);
    setAutoFillBackground(true);
}
