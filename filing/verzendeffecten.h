#pragma once

// What a changed send status means for the client's per-year records, by
// message kind: estimates and provisional assessments fill their columns of
// the client-year row, extension requests the office year, allowances their
// situation letters, mandate requests the mandate row, assessment-copy
// statuses their status row, returns their send date or last VAT period,
// and an accepted income or corporate return plans the tasks that wait for
// its assessments. Every effect runs inside the caller's transaction; one
// that cannot be made sets the send record's BijwerkenNodig again, so that
// a later refresh retries it. Failures go to the error list the caller
// passes.

#include "database/aanslagen.h"
#include "database/verzendstatusrec.h"

#include <QString>
#include <QStringList>

class TTavDataModule;

// Client-year send columns of an estimate or provisional assessment.
void UpdateUitschatveldenRec(TTavDataModule& dm, TVerzendStatusRec& rec, const QString& idVeld,
                             const QString& statusVeld, const QString& datumVeld, QStringList& fouten);
// Office-year run number and date of extension requests and partner
// notifications. Raises on failure (with BijwerkenNodig set).
void BijwerkenKantorenJaren(TTavDataModule& dm, TVerzendStatusRec& rec, const QString& nummerVeld,
                            const QString& datumVeld);
// BijwerkenKantorenJaren with the columns of the message kind and id.
void BijwerkenKantorenJarenVoorSoort(TTavDataModule& dm, TVerzendStatusRec& rec);
// The office of a consultant number; 0 when none.
qint32 KantoorVanFiNummer(TTavDataModule& dm, const QString& fiNummer);
void BijwerkenToeslagen(TTavDataModule& dm, const TVerzendStatusRec& rec);
void VerwerkEKAstatus(TTavDataModule& dm, TVerzendStatusRec& rec, QStringList& fouten);

// "SBA_IH_2021", "VIA_2021", "Beconuitstel"...; raises for a kind without a
// service.
QString GetSBAdienst(int jaar, int belastingMiddel);
// Fills rec with the mandate row of client, year, kind and sub-number
// (a new, stored row when there is none). Raises on a refused key.
void OpenSBAstatus(TTavDataModule& dm, qint32 klantID, qint32 jaar, qint32 belastingMiddel, qint32 subNummer,
                   TTavSBAstatusRec& rec);
void VerwerkSBAstatus(TTavDataModule& dm, TVerzendStatusRec& rec);

// False when the update failed (reported and BijwerkenNodig set).
bool BijwerkenDatumVerzonden(TTavDataModule& dm, TVerzendStatusRec& rec, QStringList& fouten);
bool BijwerkenBTW(TTavDataModule& dm, TVerzendStatusRec& rec, QStringList& fouten);
void MaakTaakWachtopVoorlAansl(TTavDataModule& dm, qint32 aangifteID, const TVerzendStatusRec& rec,
                               QStringList& fouten);

// The tax number with its suffix ("L01", "B02", "V"), normalised to nine
// digits or formatted "1234 56 789".
QString FiscaalNummerMetToevoeging(const QString& nummer, int belastingMiddel, int subNummer, bool normaliseer);

// Planning of task 700 (and the date of task 800) after an accepted return:
// false for a period without planning.
struct TWachtOpAanslagPlanning {
    TDatumTijd Taak700 = 0;
    QString Taak800;  // "ddmmyyyy"; empty for a provisional return
};
bool PlanningWachtOpAanslag(int periode, int belastingJaar, TDatumTijd verzonden, TWachtOpAanslagPlanning& uit);
