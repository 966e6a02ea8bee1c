#pragma once

// A country-code field of the annual-accounts pages: Ctrl+L opens the
// country list with the field's code chosen, as a grid's "Land&code" does;
// the code chosen with OK replaces the text and is committed at once.

#include <QLineEdit>

class TLandInvoer : public QLineEdit {
public:
    explicit TLandInvoer(QWidget* ouder) : QLineEdit(ouder) {}
    void KiesLand();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};
