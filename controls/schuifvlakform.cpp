/*
 * Brings the control that has just received keyboard focus into view, using the content widget's
 * coordinates for both the control and the visible area.
 */
#include "controls/schuifvlakform.h"

#include <QApplication>
#include <QScrollBar>

void TSchuifVlak::ToonControl(QWidget* control)
{
    if (!control || !widget() || !widget()->isAncestorOf(control)) return;
    const QRect r(control->mapTo(widget(), QPoint(0, 0)), control->size());
    const QRect zicht(horizontalScrollBar()->value(), verticalScrollBar()->value(), viewport()->width(),
                      viewport()->height());
    auto schuif = [](QScrollBar* balk, int begin, int eind, int zichtBegin, int zichtEind) {
        if (begin >= zichtBegin && eind <= zichtEind) return;
        // Too large to show whole: its start shows.
        if (begin < zichtBegin || eind - begin > zichtEind - zichtBegin)
            balk->setValue(begin);
        else
            balk->setValue(balk->value() + eind - zichtEind);
    };
    // QRect::right() is the last pixel inside, so + 1 makes the ends exclusive: with 0 to 100
    // visible, a control from 90 to 130 moves the bar by 30.
    schuif(horizontalScrollBar(), r.left(), r.right() + 1, zicht.left(), zicht.right() + 1);
    schuif(verticalScrollBar(), r.top(), r.bottom() + 1, zicht.top(), zicht.bottom() + 1);
}

bool TSchuifVlak::focusNextPrevChild(bool volgende)
{
    // Passes over QScrollArea's own version, which would scroll by itself, even with a mouse
    // button down.
    if (!QWidget::focusNextPrevChild(volgende)) return false;
    if (QApplication::mouseButtons() == Qt::NoButton) ToonControl(QApplication::focusWidget());
    return true;
}
