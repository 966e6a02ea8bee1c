#pragma once

// What the return keeps of electronic filing: the folder of the send files
// (set by the filing subsystem from its settings) and the file names of the
// two persons' send reports, which the return document stores.
//
// A send-report name read from a return document may come from another
// database, another workstation or a damaged file, and is opened later. It is
// therefore never taken as it stands: only its base name is kept, resolved
// inside the send folder (VeiligVerzendverslagPad).

#include <QString>

QString VerzendbestandenMap();
void ZetVerzendbestandenMap(const QString& map);

// The send-report file name of person 0 or 1 (empty when none).
QString VerzendverslagBestand(int persoon);
void ZetVerzendverslagBestand(int persoon, const QString& pad);

// Back to the start state: no folder, no names (tests).
void ResetVerzendgegevens();

// The send folder joined with the base name of `naam` (a stored name may use
// backslashes). Empty when `naam` has no usable base name ("", ".", "..")
// or no send folder is set, so that a stored name can never lead outside
// the send folder.
QString VeiligVerzendverslagPad(const QString& naam);
