#pragma once

// The rules of an action or request of a return (one TavOpvraag row): the
// defaults of a new one from the return's task rows, the status it gets when
// the user confirms it, and the dates that deserve a warning.

#include <QDate>

struct TTavOpvraagRec;
class TTavDataModule;

namespace opvraagstatus {
constexpr int Prullenbak = 10, Open = 20, Gestart = 30, Voltooid = 40;
}  // namespace opvraagstatus

// Fills a new request's deadline and responsible user from the task rows of
// its return, walking from its own task up through the task table until both
// are found; the logged-in user is responsible when no task names one. An
// empty start date becomes today.
void VulNieuweOpvraag(TTavDataModule& dm, TTavOpvraagRec& rec, qint32 ingelogdeGebruiker, const QDate& vandaag);

// What "Ok" stores: open, started with a start date, done with a done date
// (so confirming also takes a request out of the recycle bin); description
// and remarks trimmed.
void BevestigOpvraag(TTavOpvraagRec& rec);

// A start date ("ddmmyyyy") that is no valid date or lies after today.
bool IsStartDatumAfwijkend(const QString& start, const QDate& vandaag);
// A done date that is no valid date, lies after today or before the start date.
bool IsVoltooidDatumAfwijkend(const QString& voltooid, const QString& start, const QDate& vandaag);
