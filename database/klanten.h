#pragma once

// Clients of the office and what hangs on them: the client row (TavKlanten),
// its person row (TavPersonen) or company row (TavBedrijven), the company's
// sub-companies per tax kind (TavSubBedrijven) and addresses (TavAdressen).
// Records are plain values copied whole; the stores write each field only
// when it differs, and every value is bound.

#include "foundation/datums.h"

#include <QString>

class TTavDataModule;
class TTavAdoQuery;

struct TavKlantenRec {
    bool NieuweKlant = false;
    qint32 ID = 0;
    qint32 KantoorID = 0;
    QString Klantnummer;
    qint32 Inspectiecode = 0;
    QString TypeKlant;  // "*" marks a deleted client
    QString TeamDossierNr;
    QString DatumKlantTot;  // "ddmmyyyy", empty when not set
    QString DatumKlantSinds;
    QString VolMachtOntvangen;
    QString KlantGUID;
    qint32 Flag = 0;
};

struct TavPersonenRec {
    bool NieuwPersoon = false;
    qint32 KlantID = 0;
    qint32 AdresID = 0;
    qint32 PartnerID = 0;
    QString Titel;
    QString Voornaam;
    QString Voorvoegsels;
    QString Tussenvoegsels;
    QString Achternaam;
    QString Achtervoegsels;
    QString Functie;
    QString Afdeling;
    QString Telefoon;
    QString TelefoonWerk;
    QString TelefoonMobiel;
    QString Fax;
    QString Email;
    QString GeboorteDatum;  // "ddmmyyyy"
    QString DatumOverlijden;
    QString SoFiNummer;
    QString Geslacht;
    TDatumTijd DatumInvoer = 0;
    TDatumTijd DatumMutatie = 0;
};

struct TavBedrijvenRec {
    bool Nieuw = false;
    qint32 KlantID = 0;
    QString Bedrijfsnaam;
    qint32 BezoekAdresID = 0;
    qint32 HeeftPostAdres = 0;  // not a column: not 0 when the company has a postal address
    qint32 PostAdresID = 0;
    QString Telefoon;
    QString Fax;
    QString Website;
    QString Email;
    qint32 Vennootschap = 0;
    qint32 BetaaltVPB = 0;
    qint32 BetaaltBTW = 0;
    qint32 BetaaltLB = 0;
    QString FiNummer;
    QString KvKNummer;
    qint32 ContactPersoonID = 0;
    TDatumTijd DatumInvoer = 0;
    TDatumTijd DatumMutatie = 0;
};

struct TTavSubBedrijfRec {
    bool Nieuw = false;
    qint32 KlantID = 0;
    QString SubKlantGUID;
    qint32 SubNummer = 0;
    qint32 BelastingMiddel = 0;
    QString Bedrijfsnaam;
    QString Telefoon;
    qint32 AdresID = 0;
    qint32 Flag = 0;
};

struct TTavAdresRec {
    bool Nieuw = false;
    qint32 ID = 0;
    QString StraatPostbus;
    QString Huisnr;
    QString Huisnr2;
    QString Postcode;
    QString Plaats;
    QString Land;
    QString Locatie;
    TDatumTijd DatumInvoer = 0;
    TDatumTijd DatumMutatie = 0;
};

// ---- record helpers ----
// The display name: title, prefixes, infixes, surname and suffixes, each
// trimmed and separated by one blank; the first name is not part of it.
QString MaakVolledigeNaam(const TavPersonenRec& rec);
// A P.O. box or reply-number street text without house numbers: its digits
// move from the street text into Huisnr2.
void CorrigeerPostbusAdres(TTavAdresRec& rec);
// A new identifier "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case.
void MaakGUID(QString& guid);

// ---- clients ----
bool SelectKlant(TTavDataModule& dm, TTavAdoQuery& query, qint32 klantID);
bool KlantBestaat(TTavDataModule& dm, qint32 klantID, bool ookInactief);
void LeesKlantRec(TTavDataModule& dm, const TTavAdoQuery& query, TavKlantenRec& rec);
bool GetKlant(TTavDataModule& dm, qint32 klantID, TavKlantenRec& rec);
void BergKlant(TTavDataModule& dm, TavKlantenRec& rec);
qint32 BergKlantID(TTavDataModule& dm, TavKlantenRec& rec);
void ZetFlag(TTavDataModule& dm, TTavAdoQuery& query, qint32 waarde);
qint32 ZoekKlantOpNaam(TTavDataModule& dm, const QString& voorvoegsels, const QString& tussenvoegsels,
                       const QString& achternaam, bool ookInactief);
qint32 ZoekActievePersoon(TTavDataModule& dm, const QString& soFiNummer);
qint32 ZoekActiefBedrijf(TTavDataModule& dm, const QString& fiNummer);

// ---- persons ----
bool SelectPersoon(TTavDataModule& dm, TTavAdoQuery& query, qint32 klantID);
bool PersoonBestaat(TTavDataModule& dm, qint32 klantID);
void LeesPersoonRec(TTavDataModule& dm, const TTavAdoQuery& query, TavPersonenRec& rec);
bool GetPersoon(TTavDataModule& dm, qint32 klantID, TavPersonenRec& rec);
void BergPersoon(TTavDataModule& dm, TavPersonenRec& rec);
void OpenPersoon(TTavDataModule& dm, qint32 klantID, TavKlantenRec& klant, TavPersonenRec& persoon, TTavAdresRec& adres);
void SavePersoon(TTavDataModule& dm, TavKlantenRec& klant, TavPersonenRec& persoon, TTavAdresRec& adres);
qint32 KoppelAdresAanPersoon(TTavDataModule& dm, qint32 klantID, qint32& adresID);
void Koppelpartners(TTavDataModule& dm, qint32 klantA, qint32 klantB);
void OntkoppelPartner(TTavDataModule& dm, qint32 klantID, qint32 partnerID);

// ---- companies ----
bool SelectBedrijf(TTavDataModule& dm, TTavAdoQuery& query, qint32 klantID);
void LeesBedrijfRec(TTavDataModule& dm, const TTavAdoQuery& query, TavBedrijvenRec& rec);
bool GetBedrijf(TTavDataModule& dm, qint32 klantID, TavBedrijvenRec& rec);
void BergBedrijf(TTavDataModule& dm, TavBedrijvenRec& rec);
void OpenBedrijf(TTavDataModule& dm, qint32 klantID, TavKlantenRec& klant, TavBedrijvenRec& bedrijf,
                 TTavAdresRec& bezoekAdres, TTavAdresRec& postAdres);
void SaveBedrijf(TTavDataModule& dm, TavKlantenRec& klant, TavBedrijvenRec& bedrijf, TTavAdresRec& bezoekAdres,
                 TTavAdresRec& postAdres);

// ---- sub-companies ----
bool SelectSubBedrijf(TTavDataModule& dm, TTavAdoQuery& query, qint32 klantID, bool ookVerwijderd,
                      qint32 belastingMiddel, qint32 subNummer);
bool SubBedrijfBestaat(TTavDataModule& dm, qint32 klantID, qint32 subNummer, bool ookVerwijderd,
                       qint32 belastingMiddel);
void LeesSubBedrijfRec(TTavDataModule& dm, const TTavAdoQuery& query, TTavSubBedrijfRec& rec);
bool GetSubBedrijf(TTavDataModule& dm, qint32 klantID, qint32 subNummer, qint32 belastingMiddel,
                   TTavSubBedrijfRec& rec, bool ookVerwijderd);
void BergSubBedrijf(TTavDataModule& dm, TTavSubBedrijfRec& rec);

// ---- addresses ----
bool SelectAdres(TTavDataModule& dm, TTavAdoQuery& query, qint32 adresID);
void LeesAdresRec(TTavDataModule& dm, const TTavAdoQuery& query, TTavAdresRec& rec);
bool GetAdres(TTavDataModule& dm, qint32 adresID, TTavAdresRec& rec);
qint32 ZoekAdres(TTavDataModule& dm, const QString& straatPostbus, const QString& huisnr, const QString& huisnr2,
                 const QString& postcode, const QString& plaats);
void BergAdres(TTavDataModule& dm, TTavAdresRec& rec);
qint32 BergAdresID(TTavDataModule& dm, TTavAdresRec& rec);
