#pragma once

// Workflow rows of a return: status lines (TavStatusRegel) and tasks
// (TavTaken). A new status moves the return to its next task in one
// transaction: the line, the task links and the return-info row together.

#include "foundation/datums.h"

#include <QList>
#include <QString>

class TTavAdoQuery;
class TTavDataModule;

struct TTavStatusRegelRec {
    bool Nieuw = false;
    qint32 ID = 0;
    qint32 AangifteID = 0;
    QString Datum;  // "ddmmyyyy"
    qint32 StatusCode = 0;
    QString StatusOmschrijving;  // filled on reading
    qint32 GebruikerID = 0;
    QString Opmerking;
    qint32 TaakCode = 0;
    TDatumTijd DatumInvoer = 0;
};

struct TTavTaakRec {
    bool Nieuw = false;
    qint32 AangifteID = 0;
    qint32 TaakCode = 0;
    QString TaakOmschrijving;  // filled on reading
    qint32 StatusID = 0;
    bool InWorkFlow = false;
    qint32 ToegewezenAanID = 0;
    QString PlanningsDatum;  // "ddmmyyyy"
    qint32 Werklast = 0;
};

struct TTavOpvraagRec {
    bool Nieuw = false;
    qint32 ID = 0;
    qint32 AangifteID = 0;
    qint32 GebruikerID = 0;
    qint32 OpvraagStatus = 0;
    QString OpvragenBij;
    QString GegKlantGevr;  // "ddmmyyyy"
    QString GegKlantOntv;
    QString DatumDeadline;
    qint32 TaakCode = 0;
    QString OpvraagOmschr;
    QString Samenvatting;
    TDatumTijd DatumMutatie = 0;
};

// The task a new status line belongs to, from the status and the return's
// current task.
int TaakVanStatus(int huidigeTaak, int statusCode);

// ---- status lines ----
qint32 AddStatusregel(TTavDataModule& dm, qint32 aangifteID, qint16 statusCode, const QString& datum,
                      qint32 gebruikerID, const QString& opmerking);
int GetHuidgeTaakCode(TTavDataModule& dm, qint32 aangifteID, qint16 statusCode);
int GetHuidigeStatusCode(TTavDataModule& dm, qint32 aangifteID);
int GetAangifteTaakCode(TTavDataModule& dm, qint32 aangifteID);
bool SelectStatusregel(TTavDataModule& dm, TTavAdoQuery& query, qint32 id, bool ookVerwijderd);
qint32 ZoekStatusregel(TTavDataModule& dm, qint32 aangifteID, qint32 statusCode, qint32 gebruikerID, const QString& datum);
bool GetStatusregel(TTavDataModule& dm, qint32 id, TTavStatusRegelRec& rec);
void LeesStatusregelRec(TTavDataModule& dm, const TTavAdoQuery& query, TTavStatusRegelRec& rec);
void BergStatusregel(TTavDataModule& dm, TTavStatusRegelRec& rec);
qint32 GetLaatsteStatusregelID(TTavDataModule& dm, qint32 aangifteID);
// MAX(veld) of the table with the checked condition; 0 for no row or NULL.
qint64 GetHoogsteWaarde(TTavDataModule& dm, const QString& tabel, const QString& veld, const QString& conditie);
// The highest date of the column among the rows of the condition; 0 when
// there is no row or only NULL.
TDatumTijd GetHoogsteDatum(TTavDataModule& dm, const QString& tabel, const QString& veld, const QString& conditie);

// ---- tasks ----
bool TaakInWorkflow(TTavDataModule& dm, qint32 aangifteID, qint32 taakCode);
bool SelectTaak(TTavDataModule& dm, TTavAdoQuery& query, qint32 aangifteID, qint32 taakCode);
bool GetTaak(TTavDataModule& dm, qint32 aangifteID, qint32 taakCode, TTavTaakRec& rec);
// Every task row of the return, whatever its task code, in the order read.
QList<TTavTaakRec> GetTakenVanAangifte(TTavDataModule& dm, qint32 aangifteID);
bool TaakBestaat(TTavDataModule& dm, qint32 aangifteID, qint32 taakCode);
void LeesTaakRec(TTavDataModule& dm, const TTavAdoQuery& query, TTavTaakRec& rec);
// One INSERT; answers its success (shown and kept in LaatsteFout).
bool VoegTaakToe(TTavDataModule& dm, const TTavTaakRec& rec);
void BergTaak(TTavDataModule& dm, TTavTaakRec& rec);
void BijwerkenPlanning(TTavDataModule& dm, qint32 aangifteID, qint32 taakCode, TDatumTijd planningsDatum,
                       qint32 toegewezenAanID);

// ---- information requests ----
bool SelectOpvraag(TTavDataModule& dm, TTavAdoQuery& query, qint32 id);
bool GetOpvraag(TTavDataModule& dm, qint32 id, TTavOpvraagRec& rec);
void LeesOpvraagRec(TTavDataModule& dm, const TTavAdoQuery& query, TTavOpvraagRec& rec);
void BergOpvraag(TTavDataModule& dm, TTavOpvraagRec& rec);
// The open (20) and started (30) requests of a return: true when there are
// any, with the parties asked, each once in the order of the rows, joined by
// ", ", and kind 7 when one of them is needed by the given task or an
// earlier one, otherwise 2.
bool ZoekOpvragen(TTavDataModule& dm, qint32 aangifteID, int taakCode, QString& namen, int32_t& soort);
