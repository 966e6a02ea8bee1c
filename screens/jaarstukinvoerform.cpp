/*
 * Lets Ctrl+L in a country field open the country list: event claims the key before a window
 * shortcut can take it, keyPressEvent then calls KiesLand.
 */
#include "screens/jaarstukinvoerform.h"

#include "controls/kolomgridform.h"

#include <QKeyEvent>

namespace {
bool IsLandToets(const QKeyEvent* e)
{
    return e->key() == Qt::Key_L && (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}
}  // namespace

void TLandInvoer::KiesLand()
{
    QString code = text();
    if (!KiesLandCode(window(), code)) return;
    setText(code);
    // setText does not emit editingFinished, so without this the chosen code would stay unsaved.
    emit editingFinished();
}

bool TLandInvoer::event(QEvent* e)
{
    // The key is the field's before it is the window's.
    if (e->type() == QEvent::ShortcutOverride && IsLandToets(static_cast<QKeyEvent*>(e))) {
        e->accept();
        return true;
    }
    return QLineEdit::event(e);
}

void TLandInvoer::keyPressEvent(QKeyEvent* e)
{
    if (IsLandToets(e)) {
        KiesLand();
        return;
    }
    QLineEdit::keyPressEvent(e);
}
