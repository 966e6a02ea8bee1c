/*
 * Draws a tool bar with a gradient between two colours and keeps the average of them in its
 * palette. The colour setters do nothing for an unchanged value; otherwise they recompute that
 * average and repaint. PasKleurenEnLettertypeToe takes the colours from the current scheme and
 * always turns the gradient on.
 */
#include "controls/actiontoolbarform.h"

#include "controls/basiscontrolsform.h"
#include "controls/kleurenfontform.h"

#include <QActionEvent>
#include <QPainter>
#include <QToolButton>

TTavActionToolBar::TTavActionToolBar(QWidget* ouder) : QToolBar(ouder), m_kleur(KleurGemiddelde(m_colorHigh, m_colorLow))
{
    setAutoFillBackground(false);
}

void TTavActionToolBar::SetGradient(bool aan)
{
    if (aan == m_gradient) return;
    m_gradient = aan;
    update();
}

void TTavActionToolBar::SetColorHigh(TKleur k)
{
    if (k == m_colorHigh) return;
    m_colorHigh = k;
    ZetEigenKleur();
}

void TTavActionToolBar::SetColorLow(TKleur k)
{
    if (k == m_colorLow) return;
    m_colorLow = k;
    ZetEigenKleur();
}

void TTavActionToolBar::ZetEigenKleur()
{
    m_kleur = KleurGemiddelde(m_colorHigh, m_colorLow);
    QPalette p = palette();
    p.setColor(QPalette::Window, NaarQKleur(m_kleur));
    p.setColor(QPalette::Button, NaarQKleur(m_kleur));
    setPalette(p);
    update();
}

void TTavActionToolBar::PasKleurenEnLettertypeToe(int grootte, const QString& naam)
{
    const TKleurSchema& s = KleurSchema();
    QFont f = font();
    f.setFamily(naam);
    f.setPointSize(grootte);
    setFont(f);
    QPalette p = palette();
    // The text colours are set before the setters below, which start from the current palette and
    // so keep them.
    for (QPalette::ColorRole rol : {QPalette::WindowText, QPalette::ButtonText}) p.setColor(rol, NaarQKleur(s.KleurTekst));
    setPalette(p);
    SetGradient(true);
    SetColorHigh(s.KleurTab);
    SetColorLow(s.KleurTabUit);
}

void TTavActionToolBar::paintEvent(QPaintEvent* e)
{
    QToolBar::paintEvent(e);
    if (!m_gradient) return;
    QPainter p(this);
    // Drawn after the base class, so the gradient covers the bar's own background.
    TekenVerloop(p, rect(), m_colorHigh, m_colorLow);
}

void TTavActionToolBar::actionEvent(QActionEvent* e)
{
    QToolBar::actionEvent(e);
    if (e->type() != QEvent::ActionAdded) return;
    // The base class has made the button by now. Separators and actions with another widget fail
    // the cast and are skipped.
    if (auto* knop = qobject_cast<QToolButton*>(widgetForAction(e->action()))) {
        knop->setAutoRaise(true);
        knop->setAutoFillBackground(false);
    }
}
