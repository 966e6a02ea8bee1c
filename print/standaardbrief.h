#pragma once

// The program's own covering letter ("Aanbiedingsbrief.rtf"): a plain Dutch
// letter with the merge fields of the covering-letter print (name, address,
// the amounts to pay or to receive), placed in the letters folder when that
// folder holds none, so that the first print of a letter works.

#include <QByteArray>
#include <QString>

// The letter as an RTF template.
QByteArray StandaardAanbiedingsbrief();

// Places the letter in `brievenMap` (made when missing) unless a file of its
// name is there: an office's own letter is never replaced, only the letter an
// earlier version placed, while it is unchanged. False with the reason in
// `fout` when it could not be written.
bool PlaatsStandaardAanbiedingsbrief(const QString& brievenMap, QString& fout);
