#pragma once

// Finding clients and offices by their tax numbers, the tax number of a
// client for a tax kind, the names under which a client is shown, and clients
// with more than one active return document of a kind. Tax kinds are the
// numbers 1..13 (1 income tax, 2 payroll tax, 3 VAT, 4 corporate tax, ...).
// Every value travels as a bound parameter.

#include <QString>
#include <QStringList>

class TTavDataModule;

// ---- client by tax number ----
// The KlantID of the company client with that fiscal number; with deleted-too
// also deleted clients, an active one winning. aantal counts the rows.
qint32 ZoekBedrijfOpFiNummerAantal(TTavDataModule& dm, const QString& fiNummer, QString& bedrijfsnaam,
                                   bool ookVerwijderd, int& aantal);
qint32 ZoekBedrijfOpFiNummer(TTavDataModule& dm, const QString& fiNummer, QString& bedrijfsnaam, bool ookVerwijderd);
qint32 ZoekPersoonOpSofiNummerAantal(TTavDataModule& dm, const QString& soFiNummer, QString& naam, bool ookVerwijderd,
                                     int& aantal);
qint32 ZoekPersoonOpSofiNummer(TTavDataModule& dm, const QString& soFiNummer, QString& naam, bool ookVerwijderd);
qint32 GetBedrijfKlantID(TTavDataModule& dm, const QString& fiNummer);
qint32 GetPersoonKlantID(TTavDataModule& dm, const QString& soFiNummer);
// The client of a number text (dots and blanks allowed) for a tax kind:
// persons for 1, 6, 7, 8; companies for 4; otherwise companies, then persons.
qint32 ZoekKlantOpNummer(TTavDataModule& dm, const QString& nummer, int belastingMiddel, QString& naam,
                         bool& isBedrijf, bool ookVerwijderd);
qint32 ZoekKlantOpFiscaalNummer(TTavDataModule& dm, const QString& nummer, int belastingMiddel, bool ookVerwijderd);

// The tax number of a client for a tax kind, padded to 9 digits; empty (and
// the error shown) when the client has no row of that kind.
void ZoekFiNummer(TTavDataModule& dm, qint32 klantID, int belastingMiddel, QString& fiNummer);

// ---- names ----
void GeefBedrijfsnaam(TTavDataModule& dm, qint32 klantID, QString& naam);
void GeefPersoonNamen(TTavDataModule& dm, qint32 klantID, QString& achternaam, QString& volledigeNaam);
void GeefPersoonNaam(TTavDataModule& dm, qint32 klantID, QString& volledigeNaam);
void GeefSubBedrijfsnaam(TTavDataModule& dm, qint32 klantID, qint32 subNummer, int belastingMiddel, QString& naam);
void GetKlantNaam(TTavDataModule& dm, qint32 klantID, QString& naam);
void GeefKlantNamenVoorMiddel(TTavDataModule& dm, qint32 klantID, int belastingMiddel, qint32 subNummer,
                              QString& sorteerNaam, QString& weergaveNaam);
// The same with the sort name cut to maxLengte characters.
void GeefKlantNamenVoorMiddelKort(TTavDataModule& dm, qint32 klantID, int belastingMiddel, qint32 subNummer,
                                  QString& sorteerNaam, int maxLengte, QString& weergaveNaam);

// ---- office by number ----
// The office whose column veld (a plain column name of TavKantoren) holds the
// value, highest RvxID first. With an empty name the first office with a name
// wins; otherwise the one whose name equals it without accents, case and
// punctuation. kantoornaam gets the name found.
qint32 ZoekKantoorOpVeld(TTavDataModule& dm, const QString& veld, const QString& waarde, QString& kantoornaam);
qint32 ZoekKantoorOpBECONnr(TTavDataModule& dm, const QString& beconNr, QString& kantoornaam);
qint32 ZoekKantoorOpBSNofFiConsulent(TTavDataModule& dm, const QString& nummer, QString& kantoornaam);

// ---- duplicate returns ----
// Adds, per client with more than one active document of the kind, an empty
// line, "<client name>:" and one numbered line per document; true when a
// client was listed.
bool ZoekDubbeleAangiften(TTavDataModule& dm, const QString& soortDocument, QStringList& lijst);
