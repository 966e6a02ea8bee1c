#pragma once

// What a list of electronic assessment copies does to one copy of its
// selection: mark it read or unread, change its review status (carried into
// the return's workflow and its assessment), delete it, and cut the
// authority's explanation from its message text for printing.

#include <QByteArray>
#include <QString>

class TTavDataModule;

void ZetEKAGelezen(TTavDataModule& dm, qint32 id, bool gelezen);

// Whether a review status may not be set on a copy whose assessment belongs
// to the return: only 1, 3, 5, 6, 20 and 999 may, and not while the return
// is at the objection task (900).
bool StatusWijzigingGeblokkeerd(TTavDataModule& dm, int status, qint32 aangifteID);

// Sets the review status of an active copy in one transaction: the copy
// becomes read unless the status is 1 ("Te beoordelen"); a linked assessment
// takes the status and carries it into its return's workflow. A blocked
// change leaves everything as it is. Raises on a database error.
void WijzigEKAStatus(TTavDataModule& dm, qint32 id, int status);

// Deletes the copy (Flag 0); raises "Kopieaanslag <id> niet gevonden" when
// there is no active copy of that id.
void VerwijderEKA(TTavDataModule& dm, qint32 id);

// Cuts the message text at the first line with "Toelichting\par" or
// "Uiterste betaling\par": that line and all after it go. A text without
// either stays as it is.
void VerwijderToelichting(QByteArray& rtf);

// Stores what the user set for a shown copy, in one transaction: its client,
// read flag and review status. Raises "EKA record (id=<id>) niet gevonden"
// when the row (deleted ones included) is gone.
void BergEKAStatus(TTavDataModule& dm, qint32 id, qint32 klantID, bool gelezen, int status);

// Whether the logged-in user may open the copy: always in an unsecured
// database, otherwise by the right on the copy's document. The warning of
// a refusal goes into melding.
bool RechtOpEKA(TTavDataModule& dm, qint32 id, QString& melding);

// The copy shown after the one at index when stepping forward or back
// through count copies; the ends wrap around.
int VolgendeEKAIndex(int index, int aantal, bool vooruit);
