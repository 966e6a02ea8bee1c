#pragma once

// Personal client lists (TavKlantenGebruikers): the clients a user handles
// as accordant or assistant, plus those added by hand ("j"), minus those
// struck off ("n"); "a" marks a client on the list automatically and "x"
// (Flag 0) one no longer on it. Next to it: who handles a return, the
// current year of the sibling program's documents, undoing a document's
// migration, and the notes users attach to a page of a return (TavNotitie).

#include "foundation/datums.h"

#include <QString>

class TTavAdoQuery;
class TTavDataModule;

struct TTavNotitieRec {
    bool Nieuw = false;
    qint32 AangifteID = 0;
    QString SubForm;
    QString Pagina;
    qint32 Kenmerk = 0;
    QString Titel;
    QString Tekst;  // any length
    qint32 Severity = 0;
    QString DatumDeadline;  // "ddmmyyyy"
    TDatumTijd DatumInvoer = 0;
    TDatumTijd DatumMutatie = 0;
};

// ---- client-user rows ----
bool SelectKlantGebruiker(TTavDataModule& dm, TTavAdoQuery& query, qint32 klantID, bool ookInactief,
                          qint32 gebruikerID);
bool KlantInLijstGebruiker(TTavDataModule& dm, qint32 klantID, qint32 gebruikerID);
// Whether a document belongs to a client of the user's list: true when one
// of its active client links is to such a client, or when it has none.
bool DocumentInLijstGebruiker(TTavDataModule& dm, qint64 documentID, qint32 gebruikerID);
// The inner join of TavKlanten with the user's active rows that are not "n".
QString MaakJoinKlantenGebruiker(qint32 gebruikerID);
// "x" (lower case only) removes the row; any other letter is stored.
void KoppelKlantenGebruikers(TTavDataModule& dm, qint32 klantID, qint32 gebruikerID, const QString& relatie);
// Raises for a 0 key, so that no call can remove more than one row.
bool OntkoppelKlantGebruiker(TTavDataModule& dm, qint32 klantID, qint32 gebruikerID);
// Rebuilds the user's list from the client-year and VAT-year rows of this
// and last year. Errors are reported, not raised.
void BijwerkenKlantenlijst(TTavDataModule& dm, qint32 gebruikerID);
// True when the logged-in user's list was rebuilt in this run and the user's
// row does not ask for another rebuild.
bool KlantenlijstActueel(TTavDataModule& dm);
// Whether the user is accordant or assistant of the client in that year, on
// the global data module; errors are reported and answer false.
bool IsAssistentOfAccordant(qint32 klantID, qint32 jaar, qint32 gebruikerID);

// ---- who handles a return ----
bool GetTaakToegewezenAan(TTavDataModule& dm, qint32 aangifteID, qint32 taakCode, qint32& gebruikerID);
qint32 BepaalBehandelaar(TTavDataModule& dm, qint32 aangifteID, qint32 taakCode);

// ---- current year and migration ----
// The current year of the personal client lists: the year before the newest
// year of the "Dorlin" document kinds when the database has them; otherwise
// the tax year of this program, whose own document kind carries the year
// after it. Asked once per run.
int GetHuidigJaar(TTavDataModule& dm);
bool MaakMigratieOngedaan(TTavDataModule& dm, qint32 migratieID, qint32 documentID);

// ---- notes ----
// Cuts the text to at most 50 characters, before the first character above
// 127, trimmed; true when it stayed unchanged.
bool MaakNotitieSleutel(QString& tekst);
bool SelectNotities(TTavDataModule& dm, TTavAdoQuery& query, qint32 aangifteID, qint32 kenmerk, const QString& pagina,
                    const QString& subForm);
bool NotitieBestaat(TTavDataModule& dm, qint32 aangifteID, const QString& subForm, qint32 kenmerk,
                    const QString& pagina);
void LeesNotitieRec(TTavDataModule& dm, const TTavAdoQuery& query, TTavNotitieRec& rec);
void BergNotitie(TTavDataModule& dm, TTavNotitieRec& rec);
