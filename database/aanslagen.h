#pragma once

// Assessments (TavAanslagen), electronic assessment copies (TavEKA) and who
// receives them (TavEkaStatus), the mandate and pre-fill status per client,
// year and tax kind (TavSBAstatus), and the VAT and ICP position per client
// and year (TavBtwJaar).
//
// Amounts with cents are kept exactly with four decimals: the program rounds
// them itself, a half to the even neighbour, and the money columns receive
// the rounded decimal value, so both engines store the same amount.

#include "foundation/datums.h"

#include <QByteArray>
#include <QVariant>
#include <QString>

#include <vector>

class TTavAdoQuery;
class TTavDataModule;

struct TAanslagRec {
    bool Nieuw = false;
    qint32 ID = 0;
    qint32 KlantID = 0;
    qint32 Jaar = 0;
    qint32 BelastingSoort = 0;  // always above 99
    QString AanslagCode;        // "CALC": computed by the program
    QString Omschrijving;
    qint32 BelastbaarBedrag = 0;
    qint32 Belasting = 0;
    TDatumTijd Datum = 0;
    qint32 EkaID = 0;
    QString Aanslagnummer;
    qint32 Belastbaar2 = 0;
    qint32 Belasting2 = 0;
    qint32 Belastbaar3 = 0;
    qint32 Belasting3 = 0;
    qint32 HeffingsKortingen = 0;
    qint32 HeffingsRente = 0;
    qint32 Tariefaanpassing = 0;
    qint32 AftrekEldersBlst = 0;
    qint32 Boetes = 0;
    qint32 Betaald = 0;
    qint32 Flag = 0;
    qint32 WijktAf = 0;
    QString Toelichting;
    qint32 AangifteID = 0;
    long double BelastbaarBedragExt = 0;
    long double BelastingExt = 0;
};

using TAanslagenPerKlant = std::vector<TAanslagRec>;

struct TTavEKARec {
    bool Nieuw = false;
    qint32 ID = 0;
    qint32 KlantID = 0;
    qint32 Bestelnummer = 0;
    qint32 BelastingSoort = 0;
    QString Aanslagsoort;
    QString BelastingCode;
    QString Aanslagnummer;
    qint32 Belastingjaar = 0;
    TDatumTijd Dagtekening = 0;
    QString Aanslagperiode;
    qint32 Inspectiecode = 0;
    QString FiNummer;
    QString BECONnr;
    QString TeamDossierNr;
    bool Gelezen = false;
    TDatumTijd DatumInvoer = 0;
    qint32 Status = 0;
    QString Trefnaam;
    QString UitersteBetDtm;
    bool IsSBA = false;
    qint32 BerichtSoort = 0;
    qint32 VolgNummer = 0;
    qint32 Periode = 0;
    qint32 OntvangstInfoID = 0;
};

struct TTavSBAstatusRec {
    qint32 KlantID = 0;
    qint32 Jaar = 0;
    qint32 BelastingMiddel = 0;
    qint32 SubNummer = 0;
    QString BelastingNummer;
    QString SBA_dienst;
    QString HandelsRegisterNummer;
    TDatumTijd MuMaDatum = 0;
    qint32 MuMaActie = 0;
    qint32 MuMaStatus = 0;
    QString BerichtGUID;
    qint32 MachtigingsToestand = 0;
    TDatumTijd MachtigingsDatum = 0;
    qint32 MachtigingsActor = 0;
    QString MachtigingsReden;
    TDatumTijd MachtigingOpvragenOp = 0;
    QString Foutmelding;
    bool SBAsNIETophalen = false;
    QString Toestemming;
    TDatumTijd DatumMutatie = 0;
    bool Verwijderd = false;
};

struct TTavBtwJaarRec {
    bool Nieuw = false;
    qint32 KlantID = 0;
    qint32 Jaar = 0;
    qint32 SubNummer = 0;
    qint32 LaatsteBTWperiode = 0;
    TDatumTijd LaatsteBTWdatum = 0;
    qint32 LaatsteICPperiode = 0;
    TDatumTijd LaatsteICPdatum = 0;
    qint32 HuidigeBTWperiode = 0;
    qint32 HuidigeICPperiode = 0;
    qint32 AssistentID = 0;
    qint32 Assistent2ID = 0;
    qint32 AccordantID = 0;
    qint32 DocumentID = 0;
    TDatumTijd DatumInvoer = 0;
    TDatumTijd DatumMutatie = 0;
};

// ---- exact amounts ----
// The value rounded to the given number of decimals, a half to the even
// neighbour, as a whole number of 10^-decimals units. A decimal half that
// the binary value misses by a hair counts as a half.
qint64 RondHalfEven(long double waarde, int decimalen);
// A money column's value as ten-thousandths; NULL gives 0.
qint64 GeldVeldTienduizendsten(const QVariant& waarde);

// ---- assessments ----
bool SelectAanslag(TTavDataModule& dm, TTavAdoQuery& query, qint32 id, bool ookVerwijderd);
bool AanslagBestaat(TTavDataModule& dm, qint32 id, bool ookVerwijderd);
bool SelectAanslagVanSoort(TTavDataModule& dm, TTavAdoQuery& query, qint32 klantID, qint32 jaar, qint32 belastingSoort,
                           const QString& aanslagCode);
bool SelectAanslagOpEkaID(TTavDataModule& dm, TTavAdoQuery& query, qint32 ekaID);
qint32 GetEkaIDvanAanslag(TTavDataModule& dm, qint32 id);
bool GetAanslag(TTavDataModule& dm, qint32 id, TAanslagRec& rec);
bool GetAanslagOpEkaID(TTavDataModule& dm, qint32 ekaID, TAanslagRec& rec);
bool GetAanslagVanSoort(TTavDataModule& dm, qint32 klantID, qint32 jaar, qint32 belastingSoort,
                        const QString& aanslagCode, TAanslagRec& rec);
bool GetBerekendeAanslag(TTavDataModule& dm, qint32 klantID, qint32 jaar, qint32 belastingSoort, TAanslagRec& rec);
void LeesAanslagRec(TTavDataModule& dm, const TTavAdoQuery& query, TAanslagRec& rec);
void BergAanslag(TTavDataModule& dm, TAanslagRec& rec);
void ZetBerekendeAanslag2003Om(TTavDataModule& dm, TAanslagRec& rec);
// Repair step of the maintenance run; reports a failure and returns.
void repareerAanslagen(TTavDataModule& dm);

// ---- electronic copies ----
bool OntvangtEKA(TTavDataModule& dm, const QString& fiNummer);
bool SelectEKA(TTavDataModule& dm, TTavAdoQuery& query, qint32 id, bool ookInactief);
bool GetEKA(TTavDataModule& dm, qint32 id, TTavEKARec& rec, QByteArray* stream);
void LeesEKARec(TTavDataModule& dm, const TTavAdoQuery& query, TTavEKARec& rec);
// Raises when the message document cannot be loaded.
void LeesEKARecMetBericht(TTavDataModule& dm, const TTavAdoQuery& query, TTavEKARec& rec, QByteArray& stream);

// ---- mandate and pre-fill status ----
bool SelectSBAstatus(TTavDataModule& dm, TTavAdoQuery& query, qint32 klantID, qint32 belastingMiddel, qint32 jaar);
bool SelectSBAstatusOpNummer(TTavDataModule& dm, TTavAdoQuery& query, const QString& belastingNummer,
                             const QString& sbaDienst);
bool GetSBAstatus(TTavDataModule& dm, qint32 klantID, qint32 belastingMiddel, qint32 jaar, TTavSBAstatusRec& rec);
bool GetSBAstatusOpNummer(TTavDataModule& dm, const QString& belastingNummer, const QString& sbaDienst,
                          TTavSBAstatusRec& rec);
void LeesSBAstatusRec(TTavDataModule& dm, const TTavAdoQuery& query, TTavSBAstatusRec& rec);
void bergSBAstatus(TTavDataModule& dm, TTavSBAstatusRec& rec);

// ---- VAT years ----
bool SelectBtwJaar(TTavDataModule& dm, TTavAdoQuery& query, qint32 klantID, qint32 jaar, qint32 subNummer);
bool GetBtwJaar(TTavDataModule& dm, qint32 klantID, qint32 jaar, qint32 subNummer, TTavBtwJaarRec& rec);
void LeesBtwJaarRec(TTavDataModule& dm, const TTavAdoQuery& query, TTavBtwJaarRec& rec);
void BergBtwJaar(TTavDataModule& dm, TTavBtwJaarRec& rec);
