#pragma once

// Offices (TavKantoren), users (TavGebruikers) and per-program user settings
// (TavProgrammaGebruikers) of the client database.

#include "database/gebruikers.h"
#include "database/klanten.h"

#include <QByteArray>
#include <QString>

class TIDstringlist;
class TTavAdoQuery;
class TTavDataModule;

struct TTavKantoorRec {
    bool Nieuw = false;
    qint32 ID = 0;
    QString BECONnr;
    QString Kantoornaam;
    TTavAdresRec BezoekAdres;
    TTavAdresRec PostAdres;
    QString Telefoon;
    QString Fax;
    QString Email;
    QString EKAblobTabel;
    qint32 KiParticulierenNr = 0;
    qint32 KiOndernemersNr = 0;
    QString KiParticulierenTekst;  // place, a blank and the kind of that tax office; filled on reading
    QString KiOndernemersTekst;
    QString MtvBijzUitstel;
    qint32 RvxID = 0;
    QString BSNofFiConsulent;
    QString BSNvoorToeslagen;
    QString HandelsRegisterNummer;
    QString KoepelOrganisatie;
    QString VexilorTenant;
    TDatumTijd DatumInvoer = 0;
    TDatumTijd DatumMutatie = 0;
};

struct TTavProgrammaGebruikerRec {
    bool Nieuw = false;
    qint32 GebruikerID = 0;
    QString Programma;
    QString OpslagTabel;
};

// ---- offices through the global data module ----
QString GetKantoorOmschrijving(qint32 kantoorID);
QString GetKantoorVeld(const QString& kolom, qint32 kantoorID);
QString GetKantoorBECONnr(qint32 kantoorID);
QString GetKantoorEKAblobTabel(qint32 kantoorID);
QString GetKantoorTenant(qint32 kantoorID);
QString GetKantoornaam(qint32 kantoorID);

// ---- offices ----
bool SelectKantoor(TTavDataModule& dm, TTavAdoQuery& query, qint32 id);
bool KantoorBestaat(TTavDataModule& dm, qint32 id);
bool GetKantoor(TTavDataModule& dm, qint32 id, TTavKantoorRec& rec);
void LeesKantoorRec(TTavDataModule& dm, const TTavAdoQuery& query, TTavKantoorRec& rec);
void BergKantoor(TTavDataModule& dm, TTavKantoorRec& rec);
// The line of an office in the office list: BECONnr right-aligned in six
// characters, two blanks, the name as entered.
QString KantoorRegel(const QString& beconnr, const QString& kantoornaam);
// Only a checked condition (names, numbers, quoted literals) is accepted.
void GetKantoren(TTavDataModule& dm, TIDstringlist& lijst, bool legeEerste, const QString& conditie);
void VulKantorenLijst(TTavDataModule& dm, bool legeEerste);
TIDstringlist& GetKantorenLijst(TTavDataModule& dm);
qint32 GetHoofdkantoorID(TTavDataModule& dm);
// A new office named "Uw (standaard) kantoornaam"; returns its ID.
qint32 MaakStandaardKantoor(TTavDataModule& dm);
bool GetKantoorBECONnrVanKlant(TTavDataModule& dm, qint32 klantID, QString& beconnr);
bool GetRvxIDVanKlant(TTavDataModule& dm, qint32 klantID, qint32& rvxID);
QString GetKantoorKvKnummer(TTavDataModule& dm, qint32 klantID);
void ZetKantoorVanGebruiker(TTavDataModule& dm, qint32 kantoorID);
int TelAdresGebruik(TTavDataModule& dm, qint32 adresID);

// ---- users ----
bool SelectGebruiker(TTavDataModule& dm, TTavAdoQuery& query, qint64 id);
bool GetGebruiker(TTavDataModule& dm, qint64 id, TTavGebruikerRec& rec);
void LeesGebruikerRec(TTavDataModule& dm, const TTavAdoQuery& query, TTavGebruikerRec& rec);
void BergGebruiker(TTavDataModule& dm, TTavGebruikerRec& rec);
bool GebruikerActief(TTavDataModule& dm, qint64 id);
qint64 SelectGebruikerOpNaam(TTavDataModule& dm, TTavAdoQuery& query, const QString& gebruikersnaam);
qint64 ZoekGebruikerOpNaam(TTavDataModule& dm, const QString& gebruikersnaam);
void ZetBijwerkenNodig(TTavDataModule& dm, qint64 gebruikerID, bool waarde);
void VulFunctieLijst(TTavDataModule& dm, TIDstringlist& lijst);
int GetEersteJaar(TTavDataModule& dm);

// ---- program users ----
bool SelectProgrammaGebruiker(TTavDataModule& dm, TTavAdoQuery& query, qint32 gebruikerID, const QString& programma);
void LeesProgrammaGebruikerRec(TTavDataModule& dm, const TTavAdoQuery& query, TTavProgrammaGebruikerRec& rec,
                               QByteArray* stream);
void BergProgrammaGebruiker(TTavDataModule& dm, TTavProgrammaGebruikerRec& rec, const QByteArray* stream);
