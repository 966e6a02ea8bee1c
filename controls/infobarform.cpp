/*
 * Draws a bar with a row of equally wide labels, which two panels, one for a special text and one
 * for a message, can cover completely. A panel without text is not hidden but has width 0.
 * Stacking order decides what is seen: the message lies above the special text, and both lie above
 * the labels. Setting a text, changing the number of labels and resizing must all keep to this.
 */
#include "controls/infobarform.h"

#include "controls/kleurenfontform.h"

#include <QMouseEvent>

namespace {

void ZetFontKleur(QWidget* w, TKleur k)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, NaarQKleur(k));
    w->setPalette(p);
}

QLabel* MaakPaneel(QWidget* ouder, const QString& naam)
{
    auto* paneel = new QLabel(naam, ouder);
    paneel->setObjectName(naam);
    paneel->setAlignment(Qt::AlignCenter);
    paneel->setAutoFillBackground(true);
    // Width 0 keeps the panel out of sight, with its name as text, until ZetPaneel gives it a
    // size.
    paneel->setGeometry(0, 0, 0, ouder->height());
    ZetFontKleur(paneel, MaakKleur(255, 255, 255));
    return paneel;
}

}  // namespace

TInfoPanel::TInfoPanel(QWidget* ouder) : QFrame(ouder)
{
    setObjectName(QStringLiteral("InfoPanel"));
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

// The palette is the only place where the colour is kept, so SetColor and this getter cannot
// disagree.
TKleur TInfoPanel::Color() const { return VanQKleur(palette().color(QPalette::Window)); }

void TInfoPanel::SetColor(TKleur k)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, NaarQKleur(k));
    setPalette(p);
}

void TInfoPanel::SetFontColor(TKleur k) { ZetFontKleur(this, k); }

TInfoLabel::TInfoLabel(TInfoBar* eigenaar) : TNewLabel(eigenaar) { SetAutoSize(false); }

// Only the height follows the font; the width is the share that Herschik hands out.
void TInfoLabel::PasGrootteAan() { resize(width(), fontMetrics().height()); }

TInfoLabel* TLblList::GetLabel(int index) const
{
    return index >= 0 && index < Count() ? m_labels[index] : nullptr;
}

void TLblList::Clear()
{
    // Deleting a label also removes it from its parent widget, so the bar does not delete it
    // again.
    for (TInfoLabel* label : m_labels) delete label;
    m_labels.clear();
}

TInfoBar::TInfoBar(QWidget* ouder)
    : TInfoPanel(ouder), m_speciaalPaneel(MaakPaneel(this, QStringLiteral("Speciaal"))),
      m_meldingPaneel(MaakPaneel(this, QStringLiteral("Melding")))
{
    QFont vet = m_meldingPaneel->font();
    vet.setBold(true);
    m_meldingPaneel->setFont(vet);
}

TInfoBar::~TInfoBar() = default;

QSize TInfoBar::sizeHint() const { return {200, fontMetrics().height() + 4}; }

void TInfoBar::ZetPaneel(QLabel* paneel, const QString& tekst)
{
    if (!tekst.isEmpty()) {
        paneel->setText(tekst);
        paneel->setGeometry(rect());
        paneel->raise();
        // Raising the special panel would cover a message that is showing, so the message goes
        // back on top. Once the message is cleared, the special text below it appears again.
        if (paneel == m_speciaalPaneel && !m_melding.isEmpty()) m_meldingPaneel->raise();
    } else {
        paneel->setGeometry(0, 0, 0, height());
    }
}

void TInfoBar::SetMelding(const QString& tekst)
{
    if (tekst != m_melding) {
        ZetPaneel(m_meldingPaneel, tekst);
        m_melding = tekst;
    }
    update();
}

void TInfoBar::SetSpeciaal(const QString& tekst)
{
    if (tekst != m_speciaal) {
        ZetPaneel(m_speciaalPaneel, tekst);
        m_speciaal = tekst;
    }
    update();
}

void TInfoBar::SetMeldingKleur(TKleur k)
{
    if (k == m_meldingKleur) return;
    m_meldingKleur = k;
    ZetFontKleur(m_meldingPaneel, k);
}

void TInfoBar::SetSpeciaalKleur(TKleur k)
{
    if (k == m_speciaalKleur) return;
    m_speciaalKleur = k;
    ZetFontKleur(m_speciaalPaneel, k);
}

void TInfoBar::SetAantal(int n)
{
    if (n == m_aantal) return;
    // All labels are deleted and rebuilt, even when only one is added, so pointers from GetLabel
    // and the labels' texts are lost.
    m_labels.Clear();
    for (int i = 0; i < n; ++i) {
        auto* label = new TInfoLabel(this);
        label->setObjectName(QStringLiteral("List") + QString::number(i));
        label->setGeometry(m_labelLeft, m_labelTop, 0, label->fontMetrics().height());
        // A child added to a parent that is already visible stays hidden without this.
        label->show();
        m_labels.Voeg(label);
    }
    m_aantal = n;
    // The panels stay above the labels.
    m_speciaalPaneel->raise();
    // Raised last, so that the message also stays above the special text.
    m_meldingPaneel->raise();
    Herschik();
}

void TInfoBar::SetLabelLeft(int n)
{
    if (n == m_labelLeft) return;
    m_labelLeft = n;
    Herschik();
}

void TInfoBar::SetLabelTop(int n)
{
    if (n == m_labelTop) return;
    // Herschik keeps each label's y, so the labels must be moved here.
    for (int i = 0; i < m_labels.Count(); ++i) m_labels.GetLabel(i)->move(m_labels.GetLabel(i)->x(), n);
    m_labelTop = n;
}

void TInfoBar::Herschik()
{
    const int k = m_labels.Count();
    if (k == 0) return;
    // The division rounds down: 195 pixels over 4 labels gives 48 each and leaves 3 unused at the
    // right. The check on 0 above prevents a division by zero.
    const int aandeel = (width() - m_labelLeft) / k;
    for (int i = 0; i < k; ++i) {
        TInfoLabel* label = m_labels.GetLabel(i);
        label->setGeometry(m_labelLeft + i * aandeel, label->y(), aandeel, label->height());
    }
}

void TInfoBar::resizeEvent(QResizeEvent* e)
{
    TInfoPanel::resizeEvent(e);
    // Only a panel with text is stretched; an empty one would otherwise cover the labels.
    if (!m_melding.isEmpty()) m_meldingPaneel->setGeometry(rect());
    if (!m_speciaal.isEmpty()) m_speciaalPaneel->setGeometry(rect());
    Herschik();
}

void TInfoBar::mouseDoubleClickEvent(QMouseEvent* e)
{
    TInfoPanel::mouseDoubleClickEvent(e);
    emit DubbelKlik();
}
