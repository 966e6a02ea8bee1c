#pragma once

// Typing into a line edit as a user does: the field emptied, the cursor at
// its start (a masked field fills from there), the keys, and then the key
// that leaves the field, when one is given.

#include <QCoreApplication>
#include <QLineEdit>
#include <QString>
#include <QTest>

namespace ibtest {

inline void TypInVeld(QLineEdit* veld, const QString& tekst, Qt::Key verlaat = Qt::Key_unknown)
{
    veld->setFocus();
    veld->selectAll();
    QTest::keyClick(veld, Qt::Key_Delete);
    veld->setCursorPosition(0);
    QTest::keyClicks(veld, tekst);
    if (verlaat != Qt::Key_unknown) QTest::keyClick(veld, verlaat);
    QCoreApplication::processEvents();
}

}  // namespace ibtest
