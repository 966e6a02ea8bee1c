#pragma once

// Objections and appeals of a return (TavBezwaar, one row per return and
// kind), the migration rows of return documents moved to the cloud product
// (TavMigratie), and the document of a return found by its key.

#include "foundation/datums.h"

#include <QString>

class TTavDataModule;
class TTavAdoQuery;

struct TTavBezwaarRec {
    qint32 AangifteID = 0;
    qint32 BezwBerpCode = 0;
    QString BezwaarStatus;  // "j" while active
    qint32 GebruikerID = 0;
    qint32 AanslagID = 0;
    qint32 AanslagUitsprID = 0;
    QString Dagtekening;  // "ddmmyyyy", empty for none
    QString DatumProForma;
    QString IndienenVoor;
    QString DatumIngediend;
    QString UitspraakVoor;
    QString DatumUitspraak;
    qint32 ResultaatCode = -1;  // -1: none (NULL)
    qint32 ProFormaBezwaarID = 0;
    qint32 BezwaarschriftID = 0;
    qint32 UitspraakID = 0;
    QString Notitie;
};

struct TTavMigratieRec {
    qint32 ID = 0;
    TDatumTijd DatumGemaakt = 0;
    qint32 MigratieStatus = 0;
    qint32 AangifteDocID = 0;
    TDatumTijd DatumMigratie = 0;
    QString ServerResponse;
};

// ---- objections and appeals ----
bool SelectBezwaar(TTavDataModule& dm, TTavAdoQuery& query, qint32 aangifteID, qint32 bezwBerpCode);
bool SelectActiefBezwaar(TTavDataModule& dm, TTavAdoQuery& query, qint32 aangifteID);
void LeesBezwaarRec(TTavDataModule& dm, const TTavAdoQuery& query, TTavBezwaarRec& rec);
bool GetBezwaarVanAangifte(TTavDataModule& dm, qint32 aangifteID, qint32 bezwBerpCode, TTavBezwaarRec& rec);
// The active objection or appeal of a return with the highest kind.
bool GetBezwaar(TTavDataModule& dm, qint32 aangifteID, TTavBezwaarRec& rec);
void BergBezwaar(TTavDataModule& dm, const TTavBezwaarRec& rec);

// ---- migration rows ----
bool SelectMigratie(TTavDataModule& dm, TTavAdoQuery& query, qint32 id);
void LeesMigratieRec(TTavDataModule& dm, const TTavAdoQuery& query, TTavMigratieRec& rec);
bool GetMigratie(TTavDataModule& dm, qint32 id, TTavMigratieRec& rec);
void BergMigratie(TTavDataModule& dm, TTavMigratieRec& rec);
qint32 ZoekMigratieVanDocument(TTavDataModule& dm, qint32 documentID);

// ---- the document of a return ----
// True when the return's document may be opened. A return whose current
// status is 2900 (to be made again) gets its document marked deleted and
// answers false.
bool GetAangifteDocument(TTavDataModule& dm, qint32 klantID, qint32 jaar, qint32 periode, qint32 belastingMiddel,
                         qint32 subNummer, qint32& documentID, QString& bestandsnaam);
