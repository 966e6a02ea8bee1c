#pragma once

// What the user can do to one electronic assessment copy taken from a list:
// mark it read or unread, give it a review status, delete it, or print its
// message. The lists run these per row (one row after the other) and refresh
// themselves afterwards. Every routine works on the global data module.

#include <QByteArray>
#include <QString>

#include <functional>

class TTavDataModule;

// Prints an RTF document under a job title; raises when printing fails.
using TRtfAfdrukker = std::function<void(const QByteArray& rtf, const QString& titel)>;

// Marks the copy read (true) or unread; its review status stays.
void ZetEKAGelezen(TTavDataModule& dm, qint32 id, bool gelezen);

// Whether a review status may not be given to a copy whose assessment
// belongs to the return aangifteID: only 1, 3, 5, 6, 20 and 999 may be
// given, and none once that return is at task 900.
bool StatusWijzigingGeblokkeerd(TTavDataModule& dm, int status, qint32 aangifteID);

// Gives the active copy the review status (and marks it read, except for
// status 1), carries the status into the workflow of its assessment's return
// and into the assessment, in one transaction. Answers false, changing
// nothing, when there is no active copy or the change is blocked
// (StatusWijzigingGeblokkeerd). Errors roll back and are raised.
bool WijzigEKAStatus(TTavDataModule& dm, qint32 id, int status);

// Sets a whole-number column of the active copy; raises
// "Kopieaanslag <id> niet gevonden" when there is none.
void ZetEKAveld(TTavDataModule& dm, qint32 id, const QString& veld, qint64 waarde);

// Deletes the copy by clearing its Flag.
void VerwijderEKA(TTavDataModule& dm, qint32 id);

// Cuts the explanation from a copy's RTF message: from the first line that
// holds "Toelichting\par" or "Uiterste betaling\par" to the end. Without
// such a line the text stays as it is.
void VerwijderToelichting(QByteArray& rtf);

// Prints the copy's message under its assessment number, without the
// explanation when zonderToelichting is 1 (a service message always prints
// whole), and marks the copy read. Raises "Kopieaanslag <id> niet gevonden"
// when the copy is missing.
void DrukEKAAf(TTavDataModule& dm, qint32 id, int zonderToelichting, const TRtfAfdrukker& drukAf);
