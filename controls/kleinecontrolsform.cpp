/*
 * Paints the small controls and ties them to the rules for arrow size, scroll speed and wheel
 * steps. Setters of colours, pictures and arrow shape store their value and ask for a repaint, and
 * the paint handlers draw from that stored state. The credits own a timer that exists only while
 * scrolling is on; it moves an offset from which painting derives the height of the first line.
 * The arrow refits its size after a change of style, line or head and on each resize, so the head
 * has room when it is painted.
 */
#include "controls/kleinecontrolsform.h"

#include "controls/tavimages.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

// ---- TTavVlak

TTavVlak::TTavVlak(QWidget* ouder) : QWidget(ouder)
{
    // The area lies behind the controls placed on it.
    lower();
}

void TTavVlak::SetColor(TKleur k)
{
    if (k == m_kleur) return;
    m_kleur = k;
    update();
}

void TTavVlak::PasKleurenEnLettertypeToe(int, const QString&)
{
    if (AutoColor) SetColor(KleurSchema().KleurVlak);
}

void TTavVlak::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), NaarQKleur(m_kleur));
}

// ---- TTavGevuld

TTavGevuld::TTavGevuld(QWidget* ouder) : QWidget(ouder)
{
    setFixedSize(16, 16);
    SetMode(gmPaper);
}

void TTavGevuld::SetGevuld(bool aan)
{
    m_gevuld = aan;
    update();
}

void TTavGevuld::SetMode(TGevuldMode mode)
{
    static const char* const namen[][2] = {{"FILLED", "EMPTY"}, {"LED_ON", "LED_OFF"}, {"BALLGREEN", "BALLRED"}};
    m_mode = mode;
    // The mode can be any int, so it is tested before it indexes the table; an unknown one is
    // still stored in m_mode.
    if (mode >= gmPaper && mode <= gmBall) {
        m_vol = BitmapResource(QString::fromLatin1(namen[mode][0]));
        m_leeg = BitmapResource(QString::fromLatin1(namen[mode][1]));
    }
    update();
}

void TTavGevuld::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, Beeld());
}

void TTavGevuld::mouseReleaseEvent(QMouseEvent* e)
{
    QWidget::mouseReleaseEvent(e);
    // A release after dragging off the indicator is not a click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}

// ---- TTavKrediet

TTavKrediet::TTavKrediet(QWidget* ouder) : TTavCustomEtiket(ouder)
{
    setAutoFillBackground(true);
    // The label's own size is the opening the text scrolls through, so it must not follow the
    // text.
    SetAutoSize(false);
}

void TTavKrediet::SetScrollSpeed(int n)
{
    m_snelheid = KredietSnelheid(n);
    if (m_timer) m_timer->setInterval(KredietInterval(m_snelheid));
}

void TTavKrediet::SetScrolling(bool aan)
{
    m_scrolling = aan;
    if (aan) {
        if (!m_timer) {
            m_timer = new QTimer(this);
            connect(m_timer, &QTimer::timeout, this, &TTavKrediet::Stap);
        }
        m_timer->setInterval(KredietInterval(m_snelheid));
        const int n = static_cast<int>(Lines().size());
        // Measured when scrolling is switched on, so lines changed later count from the next
        // switch. Three lines of 16 with a spacing of 2 give 52.
        m_blokHoogte = n * RegelHoogte() + (n - 1) * LineSpacing();
        m_offset = -height();
        m_timer->start();
    } else {
        // The offset stays as it is, so the text remains where it stopped.
        delete m_timer;
        m_timer = nullptr;
        update();
    }
}

void TTavKrediet::Stap()
{
    // The timer rests during the step, so the interval counts from the step's end. A direct call
    // without a timer still moves the text one pixel.
    if (m_timer) m_timer->stop();
    ++m_offset;
    // With a height of 100 and a block of 52, the offset runs from -100 to 52 and then starts
    // over.
    if (m_offset > m_blokHoogte) m_offset = -height();
    update();
    if (m_timer) m_timer->start();
}

void TTavKrediet::PasGrootteAan()
{
    if (AutoSize()) TTavCustomEtiket::PasGrootteAan();
}

void TTavKrediet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setClipRect(rect());
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const int hoogte = RegelHoogte();
    const int afstand = RegelAfstand();
    const Qt::Alignment horizontaal = alignment() & Qt::AlignHorizontal_Mask;
    // An offset of -100 draws the first line at 100, just below a label of that height.
    int boven = -m_offset;
    for (const QString& regel : Lines()) {
        p.drawText(QRect(0, boven, width(), hoogte), horizontaal | Qt::AlignTop | Qt::TextSingleLine, regel);
        boven += hoogte + afstand;
    }
}

// ---- TTavArrow

TTavArrow::TTavArrow(QWidget* ouder) : QWidget(ouder)
{
    resize(50, 25);
    Pas();
}

void TTavArrow::SetEind(int eind)
{
    // With a width of 50, an end of 120 puts the left side at 70.
    if (eind != Eind()) move(eind - width(), y());
}

void TTavArrow::SetLineColor(TKleur k)
{
    m_lijnKleur = k;
    update();
}

void TTavArrow::SetLineSize(int n)
{
    m_lijnDikte = PijlLijnDikte(n);
    Pas();
}

void TTavArrow::SetHeadSize(int n)
{
    // The minimum comes from the line width in force now, so set the line size before the head
    // size.
    m_kopMaat = PijlKopMaat(m_kopMaat, n, m_lijnDikte);
    Pas();
}

void TTavArrow::SetArrowStyle(TArrowStyle stijl)
{
    m_stijl = stijl;
    Pas();
}

void TTavArrow::PasKleurenEnLettertypeToe(int, const QString&) { SetLineColor(KleurSchema().KleurTekst); }

void TTavArrow::PasMaatAan()
{
    int w = width(), h = height();
    PasPijlMaatAan(m_stijl, m_kopMaat, w, h);
    // A resize comes back here through resizeEvent; the fitted size then comes out unchanged, and
    // this test ends the round.
    if (w != width() || h != height()) resize(w, h);
}

void TTavArrow::Pas()
{
    PasMaatAan();
    update();
}

void TTavArrow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    PasMaatAan();
}

void TTavArrow::paintEvent(QPaintEvent*)
{
    if (width() <= 0 || height() <= 0) return;
    QPainter p(this);
    const QColor kleur = NaarQKleur(m_lijnKleur);
    const TPijlVorm vorm = PijlVorm(m_stijl, width(), height(), m_kopMaat);
    // Flat caps end the shaft at the border of the head's square instead of inside the triangle.
    p.setPen(QPen(kleur, m_lijnDikte, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(kleur);
    p.drawPolyline(vorm.Schacht.constData(), static_cast<int>(vorm.Schacht.size()));
    // A thin outline keeps the head within its square; the shaft's pen would thicken it beyond the
    // margin.
    p.setPen(QPen(kleur, 1));
    p.drawPolygon(vorm.Punt.data(), 3);
}

// ---- TListView

void TListView::wheelEvent(QWheelEvent* e)
{
    e->accept();
    const int delta = e->angleDelta().y();
    // WielIndex counts 0 as a step up, so a purely horizontal wheel movement has to stop here.
    if (delta == 0) return;
    const int index = WielIndex(currentRow(), count(), delta);
    if (index != currentRow()) setCurrentRow(index);
}
