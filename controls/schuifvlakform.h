#pragma once

// The scrolling panel of a page. Moving the focus with the keyboard scrolls
// only as far as needed to show the new focus control, and not at all when it
// is already in view or while a mouse button is down: a page that moves by
// itself would let a click land on another control than the one the user
// aimed at.

#include <QScrollArea>

class TSchuifVlak : public QScrollArea {
    Q_OBJECT
public:
    using QScrollArea::QScrollArea;

    // Scrolls the least needed to show the control whole (as much of it as
    // fits); nothing when it is in view already.
    void ToonControl(QWidget* control);

protected:
    bool focusNextPrevChild(bool volgende) override;
};
