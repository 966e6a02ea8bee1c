#pragma once

// Client-year records: per client and year the workflow data of that year's
// return outside the return itself (book year, extension, estimate, filing
// and receipt dates, statuses, assistants, allowance situations, remarks),
// with an optional blob and a notes memo. Rows of the program year live in
// TavUitSchatVelden, rows of other years in TavUitExtraJaar (same columns).
// Date texts are "ddmmyyyy", empty for no date.

#include "foundation/datums.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class TTavAdoQuery;
class TTavDataModule;

struct TUitschatveldenRec {
    bool NieuwRecord = true;
    qint32 KlantID = 0;
    qint32 Jaar = 0;
    QString Blobtabel;
    qint32 BlobID = 0;
    QString UitstelRegeling, InBeconRegeling, SchattingsRegeling, Diskgeschikt, UitstelMedium, SchattingMedium,
        Buitenlander;
    QString BeginBoekJaar, EindeBoekJaar, UitstelTot;
    qint32 PlanMaand = 0;
    qint32 UitstelStatus = 0;
    QString StatusOmsch;
    QString UitstelVerzonden;
    QString SchattingMsgId;
    qint32 SchattingStatus = 0;
    QString SchattingVerzonden, AangiBijKlant, TerugkopUit, GegsOntvKlant, TerugKopSchat, BezwaarIn, BeroepIn,
        InCassatie;
    qint32 AangifteStatus = 0;
    qint32 Waarschuwingen = 0;
    QString AangifteVerzonden, DatumOntvangst;
    QString AangifteMedium, AanwijsPost;
    qint32 AanwijsStatus = 0;
    QString BijzInciUitstel;
    qint32 AanslagStatus = 0, BezwaarStatus = 0, AangOfEcht = 0;
    qint32 AssistentID = 0, Assistent2ID = 0, AccordantID = 0, LockGebruikerID = 0;
    QString OpmerkingUSJaarAfh, OpmerkingUS, Motivering;
    qint32 VaVtStatusVol = 0;
    QString VaVtMsgIdVol;
    QString VaVtVerzondenOpVol;
    qint32 VaVtAangOfEchtVol = 0, VaVtPartnerIDVol = 0, VaVtGevuldVol = 0;
    QString VaVtFoutVol;
    qint32 VaVtStatusNu = 0;
    QString VaVtMsgIdNu;
    QString VaVtVerzondenOpNu;
    qint32 VaVtAangOfEchtNu = 0, VaVtPartnerIDNu = 0, VaVtGevuldNu = 0;
    QString VaVtFoutNu, RecordInBatchJN;
    qint32 BiljetType = 0;
    QString InUitstelZichtbaar, InToeslagZichtbaar, ZorgToeslagSitu, HuurToeslagSitu, KindOpvangSitu, KindBudgetSitu,
        VerborgenPersoon;
    qint32 UitGevraagdDoor = 0, VaVerzondenDoor = 0;
    QString OpParkeerLijst, XtraJaar;
    TDatumTijd DatumInvoer = 0, DatumMutatie = 0;
    bool Verwijderd = false;
    QString Tabel;  // "TavUitSchatVelden" or "TavUitExtraJaar"
    QString Aang1eXVerzon;
    QString BlokRegJN, C_VoorVA;
};

// Only the two client-year tables are accepted; any other name raises.
bool SelectUitSchatVelden(TTavDataModule& dm, TTavAdoQuery& query, qint32 klantID, const QString& tabel, qint32 jaar);
bool UitSchatVeldenBestaat(TTavDataModule& dm, qint32 klantID, qint32 jaar, const QString& tabel);
bool GetUitSchatVeldenAlgemeen(TTavDataModule& dm, qint32 klantID, qint32 jaar, QStringList* notities,
                               QByteArray* stream, TUitschatveldenRec& rec, const QString& tabel);
bool GetUitSchatVeldenTabel(TTavDataModule& dm, qint32 klantID, qint32 jaar, TUitschatveldenRec& rec,
                            const QString& tabel);
bool GetUitSchatVelden(TTavDataModule& dm, qint32 klantID, qint32 jaar, TUitschatveldenRec& rec);
bool GetUitSchatVeldenMetNotitie(TTavDataModule& dm, qint32 klantID, qint32 jaar, QStringList& notities,
                                 QByteArray& stream, TUitschatveldenRec& rec);
void LeesUitSchatVeldenVolledig(TTavDataModule& dm, const TTavAdoQuery& query, TUitschatveldenRec& rec,
                                QStringList* notities, QByteArray* stream);
void LeesUitSchatVeldenMetBlob(TTavDataModule& dm, const TTavAdoQuery& query, TUitschatveldenRec& rec,
                               QByteArray& stream);
void LeesUitSchatVeldenRec(TTavDataModule& dm, const TTavAdoQuery& query, TUitschatveldenRec& rec);

// One transaction: the row, a new blob when a stream is given and the row
// has none, the notes; storing releases the row's lock.
void BergUitSchatVeldenMetNotitie(TTavDataModule& dm, TUitschatveldenRec& rec, const QByteArray* stream,
                                  const QStringList* notities);
void BergUitSchatVeldenRec(TTavDataModule& dm, TUitschatveldenRec& rec, const QByteArray* stream);
void BergUitSchatVelden(TTavDataModule& dm, TUitschatveldenRec& rec);

// Fills a new year's record from last year's row for a client kind ("v",
// "p", "o" or "d"); false when nothing was converted. Never raises.
bool ConverteerUitschatveldenrec(TTavDataModule& dm, TUitschatveldenRec& rec, const QString& soort);
void NeemUitstelOver(TTavDataModule& dm, const TUitschatveldenRec& vorig, TUitschatveldenRec& rec);
// Makes (or, while converting, converts again) the client's row of the year
// and its return-info row. Never raises: false with the reason in LaatsteFout.
bool MaakUitSchatVeldenJaar(TTavDataModule& dm, qint32 klantID, qint32 jaar, const QString& tabel);
