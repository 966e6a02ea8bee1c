#pragma once

// The software identification that the XBRL writer puts into every
// instance: the program's code, its version, the kind letter, a second code
// and its version. The main form fills them at start.

#include <QString>

struct TXbrlSoftwareTeksten {
    QString Code;
    QString Versie;
    QString Soort;
    QString Code2;
    QString Versie2;
};

TXbrlSoftwareTeksten& XbrlSoftwareTeksten();
