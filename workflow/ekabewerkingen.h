#pragma once

// What a list of electronic assessment copies does to one copy of its
// selection: mark it read or unread, change its review status (carried into
// the return's workflow and its assessment), delete it, or print its message
// (without the authority's explanation if asked). The lists run these per
// row and refresh themselves afterwards. Also what the copy window stores for
// a shown copy and how it steps through its list.

#include <QByteArray>
#include <QString>

#include <functional>

class TTavDataModule;

// Prints an RTF document under a job title; raises when printing fails.
using TRtfAfdrukker = std::function<void(const QByteArray& rtf, const QString& titel)>;

// Marks the copy read (true) or unread; its review status stays.
void ZetEKAGelezen(TTavDataModule& dm, qint32 id, bool gelezen);

// Whether a review status may not be set on a copy whose assessment belongs
// to the return: only 1, 3, 5, 6, 20 and 999 may, and not while the return
// is at the objection task (900).
bool StatusWijzigingGeblokkeerd(TTavDataModule& dm, int status, qint32 aangifteID);

// Sets the review status of an active copy in one transaction: the copy
// becomes read unless the status is 1 ("Te beoordelen"); a linked assessment
// takes the status and carries it into its return's workflow. Answers false,
// changing nothing, when there is no active copy or the change is blocked
// (StatusWijzigingGeblokkeerd), so that a list can name the rows left as they
// were. Raises on a database error, after rolling back.
bool WijzigEKAStatus(TTavDataModule& dm, qint32 id, int status);

// Sets a whole-number column of the active copy; raises
// "Kopieaanslag <id> niet gevonden" when there is none.
void ZetEKAveld(TTavDataModule& dm, qint32 id, const QString& veld, qint64 waarde);

// Deletes the copy (Flag 0); raises "Kopieaanslag <id> niet gevonden" when
// there is no active copy of that id.
void VerwijderEKA(TTavDataModule& dm, qint32 id);

// Cuts the message text at the first line with "Toelichting\par" or
// "Uiterste betaling\par": that line and all after it go. A text without
// either stays as it is.
void VerwijderToelichting(QByteArray& rtf);

// Prints the copy's message under its assessment number, without the
// explanation when zonderToelichting is 1 (a service message always prints
// whole), and marks the copy read. Raises "Kopieaanslag <id> niet gevonden"
// when the copy is missing.
void DrukEKAAf(TTavDataModule& dm, qint32 id, int zonderToelichting, const TRtfAfdrukker& drukAf);

// True when the copy's row is there, a deleted one included.
bool EKARijBestaat(TTavDataModule& dm, qint32 id);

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
