#pragma once

// Learning back what the communication module did with the sends: in classic
// mode from its list files and approval files, in database mode from the
// TavVerzendInfo rows it flags with BijwerkenNodig. Every changed send gets
// its record updated, the matching workflow line and the effect of its
// message kind (verzendeffecten.h), one transaction per send. Failures are
// collected in one process-wide list and shown together.

#include "database/verzendstatusrec.h"
#include "filing/verzendstatusrec.h"

#include <QString>
#include <QStringList>

class TTavDataModule;

// The process-wide error list of the refresh.
QStringList& StatusFoutLijst();
// Shows the list under "FOUTMELDINGEN" and empties it; true when it showed
// something.
bool ShowStatusErrorList();

// Fills a cleared send record from a list record; false (shown) on a refused
// status.
bool StatusRecToVerzendInfo(TTavDataModule& dm, const rvx::TVerzendStatusRec& s, TVerzendStatusRec& rec);
// Updates one send record: effects of its kind, workflow lines, stored in
// one transaction. Failures go to the error list.
void UpdateVerzendStatus(TTavDataModule& dm, TVerzendStatusRec& rec);
// Updates every flagged row of the instance (0 = all); the number of rows
// that no longer need an update.
int UpdateVerzendStatussen(TTavDataModule& dm, qint32 instantie);
// Workflow line of a send record with its follow-ups (5200 → 6000, 5300 → 3900).
void StatusregelVoorVerzendInfo(TTavDataModule& dm, const TVerzendStatusRec& rec, int code, TDatumTijd datum);
void StatusregelVoorVerzendStatus(TTavDataModule& dm, const TVerzendStatusRec& rec);

// One list record: true when it led to an update; `klaar` false when the
// record stays in its list.
bool VerwerkStatuslijstRecord(TTavDataModule& dm, const rvx::TVerzendStatusRec& s, bool& klaar);
bool VerwerkStatuslijstBestand(TTavDataModule& dm, const QString& bestand, const QString& fiNummer = QString());
bool VerwerkProcessingLijst(TTavDataModule& dm);
bool UpdateAlleAangifteStatussen(TTavDataModule& dm);
void UpdateVerzendStatussenKlant(TTavDataModule& dm, const QString& fiNummer);
// The approval files of the send folder, only when the marker "UpdateNodig" is there.
void VerwerkStatusbestanden(TTavDataModule& dm);
// The refresh after the module ran; true when anything changed.
bool BijwerkenVerzendStatussen();
// Repairs the send dates of the program year's client-year rows: a row
// without a send date whose client has an accepted income-tax return of that
// year gets the date and medium of that send (as its refresh writes them).
// Rows with a date are left alone; failures go to the error list. The number
// of sends whose date was written.
int CorrigeerVerzenddatums(TTavDataModule& dm);
// Repair run over the accepted sends of an instance and year (0 = all).
void HerstelVerzenddata(TTavDataModule& dm, qint32 instantie, qint32 jaar);
// The estimate in minutes of a repair over `aantal` rows.
int HerstelSchatting(int aantal);
