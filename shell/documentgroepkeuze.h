#pragma once

// The document-group choice of the dialogs that place a new or converted
// return in a secured database: the login's groups, with the group given
// selected (compared without regard to case, added when the login's list
// lacks it).

#include <QString>
#include <QStringList>

class TTavDataModule;

struct TDocumentgroepKeuze {
    QStringList Groepen;
    int Index = -1;   // the group given
    QString Fout;     // set when the groups could not be read
};
TDocumentgroepKeuze DocumentgroepenVoorKeuze(TTavDataModule& dm, const QString& groep);
