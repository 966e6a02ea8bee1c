/*
 * Draws a button as one of five state images cut from a strip, and lets a subclass paint that
 * strip itself from caption, font and colours. Mouse, enable and group changes set m_staat and ask
 * for a repaint; paintEvent turns the state into a source rectangle. Buttons with the same nonzero
 * group index under one parent reach each other through MeldGroep and KnopIngedrukt. In the
 * subclass a changed property, font, palette or size leads to Herbouw, which hands a new strip to
 * ZetBeeld.
 */
#include "controls/graphbtnform.h"

#include "controls/kleurschema.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

// ---- TCustomGraphBtn

TCustomGraphBtn::TCustomGraphBtn(QWidget* ouder) : QWidget(ouder)
{
    resize(25, 25);
    // Without tracking, move events would arrive only while a mouse button is held, and
    // mouseMoveEvent could not bring back the hot image.
    setMouseTracking(true);
    // Qt no longer erases the background, so paintEvent has to fill the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TCustomGraphBtn::ZetBeeld(const QPixmap& strook)
{
    m_strook = strook;
    // A strip of 100 by 20 is read as five images of 20 by 20 side by side; a square one counts as
    // stacked.
    if (!m_richtingVast) m_richting = strook.width() > strook.height() ? 1 : 0;
    if (m_richting == 0)
        resize(strook.width(), strook.height() / 5);
    else
        resize(strook.width() / 5, strook.height());
    update();
}

// Neither resizes nor repaints, so it belongs before ZetBeeld. From here on ZetBeeld no longer
// derives the orientation from the picture.
void TCustomGraphBtn::ZetRichting(int richting)
{
    m_richting = richting;
    m_richtingVast = true;
}

void TCustomGraphBtn::SetGroupIndex(int groep)
{
    if (groep == m_groupIndex) return;
    m_groupIndex = groep;
    MeldGroep();
}

void TCustomGraphBtn::SetAllowAllUp(bool aan)
{
    if (aan == m_allowAllUp) return;
    m_allowAllUp = aan;
    MeldGroep();
}

void TCustomGraphBtn::SetHighlight(bool aan)
{
    if (aan == m_highlight) return;
    m_highlight = aan;
    update();
}

void TCustomGraphBtn::SetDown(bool aan)
{
    if (m_groupIndex == 0) aan = false;
    if (aan == m_down) return;
    // This holds for a request from outside. KnopIngedrukt clears m_down directly, since otherwise
    // a group without AllowAllUp could never pass from one button to another.
    if (m_down && !m_allowAllUp) return;
    // Enabling sends a change event that moves the state from Uit to Normaal, so it comes before
    // the new state is set.
    if (!isEnabled()) setEnabled(true);
    m_down = aan;
    m_staat = aan ? knopstaat::Omlaag : knopstaat::Normaal;
    if (aan) MeldGroep();
    update();
}

void TCustomGraphBtn::MeldGroep()
{
    if (m_groupIndex == 0 || !parentWidget()) return;
    // The list contains the sender too; KnopIngedrukt drops it by comparing pointers.
    for (auto* ander : parentWidget()->findChildren<TCustomGraphBtn*>(Qt::FindDirectChildrenOnly))
        ander->KnopIngedrukt(m_groupIndex, this);
}

void TCustomGraphBtn::KnopIngedrukt(int groep, TCustomGraphBtn* zender)
{
    if (groep != m_groupIndex || zender == this) return;
    // Only a sender that is down releases this button. A sender that is up merely passes on its
    // AllowAllUp.
    if (zender->m_down && m_down) {
        m_down = false;
        m_staat = knopstaat::Normaal;
        update();
    }
    // Written directly, because SetAllowAllUp would start another round of messages from each
    // receiver.
    m_allowAllUp = zender->m_allowAllUp;
}

void TCustomGraphBtn::VolgIngeschakeld()
{
    if (!isEnabled()) {
        m_staat = knopstaat::Uit;
        // Disabling a button in mid-press forgets the press, so the later release does not count
        // as a click.
        m_muisIngedrukt = false;
    } else if (m_staat == knopstaat::Uit) {
        m_staat = knopstaat::Normaal;
    }
}

void TCustomGraphBtn::paintEvent(QPaintEvent*)
{
    VolgIngeschakeld();
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    if (m_strook.isNull()) return;
    const int bw = m_richting == 0 ? m_strook.width() : m_strook.width() / 5;
    const int bh = m_richting == 0 ? m_strook.height() / 5 : m_strook.height();
    // With stacked images of 30 by 20, state Omlaag (3) takes the source rectangle from y = 60.
    const QRect bron = m_richting == 0 ? QRect(0, m_staat * bh, bw, bh) : QRect(m_staat * bw, 0, bw, bh);
    // An image 25 wide in a widget 45 wide starts at x = 10.
    const QPoint doel = bw != width() ? QPoint((width() - bw) / 2, (height() - bh) / 2) : QPoint(0, 0);
    p.drawPixmap(doel, m_strook, bron);
}

void TCustomGraphBtn::mousePressEvent(QMouseEvent* e)
{
    QWidget::mousePressEvent(e);
    if (e->button() != Qt::LeftButton || !isEnabled()) return;
    if (!m_down) {
        m_staat = knopstaat::Ingedrukt;
        update();
    }
    m_muisIngedrukt = true;
}

void TCustomGraphBtn::mouseReleaseEvent(QMouseEvent* e)
{
    QWidget::mouseReleaseEvent(e);
    if (m_staat == knopstaat::Omlaag || !m_muisIngedrukt) return;
    m_muisIngedrukt = false;
    const QPoint punt = e->position().toPoint();
    const bool binnen = punt.x() >= 0 && punt.x() < width() && punt.y() >= 0 && punt.y() <= height();
    m_staat = binnen && m_highlight ? knopstaat::Heet : knopstaat::Normaal;
    // Outside a group the state set above is final. Within one, SetDown decides the state when the
    // release falls inside, and it also informs the other buttons.
    if (m_groupIndex == 0) {
        update();
    } else if (binnen) {
        SetDown(!m_down);
    } else if (m_down) {
        m_staat = knopstaat::Omlaag;
        update();
    }
    // Sent last, so that a connected slot already reads the new Down and Staat.
    if (binnen) emit clicked();
}

void TCustomGraphBtn::mouseMoveEvent(QMouseEvent* e)
{
    QWidget::mouseMoveEvent(e);
    // The pressed image stays while the mouse button is held.
    if (m_muisIngedrukt) return;
    const int staat = m_down ? knopstaat::Omlaag : (m_highlight ? knopstaat::Heet : knopstaat::Normaal);
    // Moves come in quick succession; only a real change of state costs a repaint.
    if (staat == m_staat) return;
    m_staat = staat;
    update();
}

void TCustomGraphBtn::enterEvent(QEnterEvent* e)
{
    QWidget::enterEvent(e);
    if (IsVrij() && isVisible() && m_highlight) {
        m_staat = knopstaat::Heet;
        update();
    }
}

void TCustomGraphBtn::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    if (IsVrij() && isVisible()) {
        m_staat = knopstaat::Normaal;
        update();
    }
}

void TCustomGraphBtn::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // Qt also sends this event when the parent is enabled or disabled, so the image follows that
    // too.
    if (e->type() == QEvent::EnabledChange) {
        VolgIngeschakeld();
        update();
    }
}

// ---- TCustomSpecBtn

namespace {
TKleur Systeem(QPalette::ColorGroup groep, QPalette::ColorRole rol)
{
    return VanQKleur(QApplication::palette().color(groep, rol));
}
}  // namespace

// The colours start from the application palette. While this constructor runs, the virtual
// MaakBeeld resolves to this class's version; an override in a derived class first takes part at a
// later rebuild.
TCustomSpecBtn::TCustomSpecBtn(QWidget* ouder)
    : TCustomGraphBtn(ouder), m_buttoncolor(Systeem(QPalette::Active, QPalette::Button)),
      m_buttonDownColor(Systeem(QPalette::Active, QPalette::Base)),
      m_moveOverTextColor(Systeem(QPalette::Active, QPalette::HighlightedText)),
      m_textColor(Systeem(QPalette::Active, QPalette::ButtonText)),
      m_grayTextColor(Systeem(QPalette::Disabled, QPalette::Text))
{
    Herbouw();
}

void TCustomSpecBtn::SetCaption(const QString& tekst) { Zet(m_caption, tekst); }
void TCustomSpecBtn::SetButtoncolor(TKleur k) { Zet(m_buttoncolor, k); }
void TCustomSpecBtn::SetButtonDownColor(TKleur k) { Zet(m_buttonDownColor, k); }
void TCustomSpecBtn::SetMoveOverTextColor(TKleur k) { Zet(m_moveOverTextColor, k); }
void TCustomSpecBtn::SetTextColor(TKleur k) { Zet(m_textColor, k); }
void TCustomSpecBtn::SetGrayTextColor(TKleur k) { Zet(m_grayTextColor, k); }
void TCustomSpecBtn::SetBorderSize(int n) { Zet(m_borderSize, n); }
void TCustomSpecBtn::SetRoundNess(int n) { Zet(m_roundNess, n); }
void TCustomSpecBtn::SetTightness(int n) { Zet(m_tightness, n); }

TKleur TCustomSpecBtn::Color() const { return VanQKleur(palette().color(QPalette::Window)); }

void TCustomSpecBtn::SetColor(TKleur k)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, NaarQKleur(k));
    // No call to Herbouw is needed: the palette change arrives in changeEvent, which rebuilds the
    // strip.
    setPalette(p);
}

void TCustomSpecBtn::Herbouw()
{
    // ZetBeeld resizes the widget, which can lead through resizeEvent back to here; the flag stops
    // such a nested rebuild.
    if (m_bouwt) return;
    m_bouwt = true;
    ZetBeeld(MaakBeeld());
    m_bouwt = false;
}

QPixmap TCustomSpecBtn::MaakBeeld()
{
    // Fixed before ZetBeeld sees the strip: a button of 200 by 25 yields a strip of 200 by 125,
    // which would otherwise pass for images side by side.
    ZetRichting(0);
    // At least one pixel each way, since a pixmap without size cannot be painted on.
    const int w = std::max(1, width());
    const int h = std::max(1, height());
    m_gebouwd = QSize(w, h);
    QPixmap strook(w, 5 * h);
    strook.fill(NaarQKleur(Color()));
    QPainter p(&strook);
    p.setFont(font());
    const QFontMetrics fm(font());
    const int tekstBreedte = fm.horizontalAdvance(m_caption);
    const int x = (w - tekstBreedte) / 2;
    // Measured on a sample with high and low strokes, so the baseline does not shift with the
    // caption.
    const int y = (h - fm.boundingRect(QStringLiteral("Åp)j")).height()) / 2;
    // The rectangle's distance from the edge follows the text. With h = 25, a sample height of 15
    // and tightness 1, y is 5 and d is 4; a larger tightness lets the rectangle grow outward.
    const int d = y - m_tightness;
    struct TBeeld {
        TKleur vulling, tekst;
    };
    // The rows follow the order of the knopstaat values, because the row number becomes the
    // image's place in the strip.
    const TBeeld beelden[5] = {{m_buttoncolor, m_textColor},
                               {m_buttoncolor, m_grayTextColor},
                               {m_buttonDownColor, m_moveOverTextColor},
                               {m_buttonDownColor, m_textColor},
                               {m_buttoncolor, m_moveOverTextColor}};
    for (int k = 0; k < 5; ++k) {
        const int boven = k * h;
        const TBeeld& b = beelden[k];
        // Without a border the pen takes the fill colour at thickness 1, so the outline vanishes
        // into the rectangle.
        const int dikte = m_borderSize > 0 ? m_borderSize : 1;
        p.setPen(QPen(NaarQKleur(m_borderSize > 0 ? b.tekst : b.vulling), dikte, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(NaarQKleur(b.vulling));
        // A pen straddles its line, hence the inset by half its thickness: the outer edge of the
        // border then falls exactly at d.
        const QRectF vak(d + dikte / 2.0, boven + d + dikte / 2.0, w - 2 * d - dikte, h - 2 * d - dikte);
        // Square corners are drawn without smoothing, so that they stay sharp.
        p.setRenderHint(QPainter::Antialiasing, m_roundNess > 0);
        if (m_roundNess > 0)
            p.drawRoundedRect(vak, m_roundNess / 2.0, m_roundNess / 2.0);
        else
            p.drawRect(vak);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(NaarQKleur(b.tekst));
        p.drawText(QRect(x, boven + y, tekstBreedte + 1, fm.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   m_caption);
    }
    return strook;
}

void TCustomSpecBtn::PasKleurenEnLettertypeToe(int, const QString& naam)
{
    if (!m_canChangeColors) return;
    const TKleurSchema& s = KleurSchema();
    // The fields are assigned directly instead of through the setters, which would each rebuild
    // the strip.
    m_buttoncolor = Systeem(QPalette::Active, QPalette::Button);
    m_buttonDownColor = s.KleurGeselecteerd;
    m_moveOverTextColor = s.KleurMouseOver;
    m_textColor = s.KleurTekst;
    m_grayTextColor = s.KleurGrijsTekst;
    // Only a font set on the button itself gets the new family; otherwise the button goes on
    // inheriting its font.
    if (testAttribute(Qt::WA_SetFont)) {
        QFont f = font();
        f.setFamily(naam);
        setFont(f);
    }
    Herbouw();
}

void TCustomSpecBtn::changeEvent(QEvent* e)
{
    TCustomGraphBtn::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange) Herbouw();
}

void TCustomSpecBtn::resizeEvent(QResizeEvent* e)
{
    TCustomGraphBtn::resizeEvent(e);
    // A resize to the size the images were painted for needs no new strip.
    if (size() != m_gebouwd) Herbouw();
}
