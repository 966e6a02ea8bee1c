#pragma once

// The rules behind setting a new workflow status of a return: which statuses
// fit the current task and the direction (finishing or breaking off the
// task), which are normally set automatically, which need no confirmation,
// which unlock the return or offer to lock it, which are set for the partner
// too, which send medium a filing status records, and the writing of the
// status lines of the return and its partner in one transaction.

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

class TTavDataModule;

// The statuses offered for the current task, in the order shown.
std::vector<int> AangebodenStatussen(int taakCode, bool vooruit);

bool IsAutomatischeStatus(int status);
bool IsStatusZonderBevestiging(int status);
bool IsOntgrendelStatus(int status);
bool BiedtVergrendelen(int status);
bool IsPartnerStatus(int status);
// 6150, 6200, 6400, 6500, 6600: the send date and medium are recorded.
bool IsAangifteStatus(int status);
// 2900, 6300 and 6350 clear the send date; 3900 only after the user agrees.
bool WistVerzenddatum(int status);

// The send medium a filing status records, given the current medium.
QString VerzendMediumVoorStatus(int status, const QString& huidigMedium);

// The chosen status date lies more than 21 days before or more than 3 days
// after today: the dialog then shows a warning but still accepts the date.
bool IsStatusDatumAfwijkend(const QDate& datum, const QDate& vandaag);

// The question asked before a status that needs confirmation.
QString BevestigStatusTekst(int status, const QString& statusTekst, bool alleenLezen, bool vergrendelen);

// The steps of a status change that belong to other subsystems: recording or
// clearing the send date of the person, and clearing the partner's.
struct TNieuweStatusStappen {
    std::function<void()> verzenddatum;
    std::function<void()> partnerVerzenddatum;
};

// The return of the partner's client (income tax, the full year, sub-number
// 0) in the given year; 0 when there is none.
qint32 PartnerAangifteID(TTavDataModule& dm, qint32 partnerKlantID, int jaar);

// Writes the status line of the return and, for a status of the partner class
// when partnerAangifteID is not 0, the partner's line, together with the send
// date steps, in one transaction: a failure stores nothing and is raised.
void ZetNieuweStatus(TTavDataModule& dm, qint32 aangifteID, qint32 partnerAangifteID, int status,
                     const QString& opmerking, qint32 gebruikerID, const QString& datum,
                     const TNieuweStatusStappen& stappen);
