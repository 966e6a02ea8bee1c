#pragma once

// Return-info rows (TavAangifte): one row per return the office keeps for a
// client, keyed by client, year, period, tax kind and sub-number, carrying
// the return's document and its current workflow position.

#include <QString>

class TTavAdoQuery;
class TTavDataModule;

struct TTavAangifteRec {
    bool Nieuw = false;
    qint32 ID = 0;
    qint32 KlantID = 0;
    qint32 Jaar = 0;
    qint32 Periode = 0;
    QString PeriodeTekst;  // filled on reading only
    qint32 BelastingMiddel = 0;
    qint32 SubNummer = 0;
    qint32 HuidigeStatusID = 0;
    qint32 HuidigeTaakCode = 0;
    qint32 DocumentID = 0;  // 0 stands for NULL
};

// Raises on an invalid key; false for KlantID 0 without touching the query.
bool SelectAangifteInfo(TTavDataModule& dm, TTavAdoQuery& query, qint32 klantID, qint32 jaar, qint32 periode,
                        qint32 belastingMiddel, qint32 subNummer);
bool SelectAangifteInfoOpID(TTavDataModule& dm, TTavAdoQuery& query, qint32 id);
qint32 GetAangifteID(TTavDataModule& dm, qint32 klantID, qint32 jaar, qint32 periode, qint32 belastingMiddel,
                     qint32 subNummer);
void LeesAangifteInfoRec(TTavDataModule& dm, const TTavAdoQuery& query, TTavAangifteRec& rec);
bool GetAangifteInfo(TTavDataModule& dm, qint32 id, TTavAangifteRec& rec);
bool GetAangifteInfoOpSleutel(TTavDataModule& dm, qint32 klantID, qint32 jaar, qint32 periode, qint32 belastingMiddel,
                              qint32 subNummer, TTavAangifteRec& rec);
bool ControleerPeriodeCode(TTavDataModule& dm, qint32& periode);
// One INSERT; answers its success (the failure is shown and kept in
// LaatsteFout). Writers that run it inside a transaction raise on false.
bool VoegAangifteInfoToe(TTavDataModule& dm, const TTavAangifteRec& rec);
void BergAangifteInfo(TTavDataModule& dm, TTavAangifteRec& rec);
bool SelectKlantDocument(TTavDataModule& dm, TTavAdoQuery& query, qint32 klantID, qint32 documentID, bool ookAndereFlags);
// The ID of a return on the global data module; Jaar 0 means the tax year.
// The first row by ID counts.
qint32 ZoekAangifteID(qint32 klantID, qint32 belastingMiddel, qint32 periode, qint32 jaar, qint32 subNummer);
