#pragma once

// Claims on documents and rows. A claim is the ID of the user who has the
// row open, in its LockGebruikerID column; a checked-out document also has
// AlleenLezen set. A claim is taken with one conditional UPDATE that changes
// only a free row, so two workstations can never both hold the same row.

#include "foundation/datums.h"
#include "foundation/tavfout.h"

#include <QSqlDatabase>
#include <QStringList>

class TTavDataModule;
class TTavAdoQuery;

// Raised by the editors of rows that another user holds, and of rows that do
// not exist for the key asked.
class ERecordIsLocked : public ETavFout {
public:
    using ETavFout::ETavFout;
};
class EIDnotFound : public ETavFout {
public:
    using ETavFout::ETavFout;
};

// Claims a free document; false with the holder when it is claimed (also by
// the asking user).
bool LockDocument(TTavDataModule& dm, qint64 documentID, qint64 gebruikerID, qint64& houder);
void VrijgevenDocument(TTavDataModule& dm, qint64 documentID);
// Takes over the claim that oudeHouder holds (a claim left behind by a crash
// or an interrupted session), in one conditional UPDATE: false when the row
// no longer has that holder (someone else took or released it meanwhile).
bool NeemClaimOver(TTavDataModule& dm, qint64 documentID, qint64 oudeHouder, qint64 nieuweHouder);
// Before a store, inside the caller's transaction: makes sure the document is
// free or held by the user and holds it for him until the commit. False with
// the holder when another user holds it; raises EIDnotFound when the row is gone.
bool ClaimVoorOpslag(TTavDataModule& dm, qint64 documentID, qint64 gebruikerID, qint64& houder);
// The last user other than `behalve` who stored the document (every store
// stamps its use); 0 when no other user did.
qint64 LaatsteAndereOpslagger(TTavDataModule& dm, qint64 documentID, qint64 behalve);
// Gives up the user's own claim on a document (not a taking out) in one
// conditional UPDATE, so that a claim another user took meanwhile stays:
// true when the user held it. Taking out a return the user has open goes
// through here first, as CheckOutDocument refuses every claim.
bool VrijgevenEigenClaim(TTavDataModule& dm, qint64 documentID, qint64 gebruikerID);
void CheckOutDocument(TTavDataModule& dm, qint64 documentID, qint64 gebruikerID);
bool CheckInDocument(TTavDataModule& dm, qint64 documentID);
bool CheckInDocumentMetSubs(TTavDataModule& dm, qint64 documentID);

// Claims the current row of a query on a table with a LockGebruikerID column.
bool LockRecord(TTavDataModule& dm, TTavAdoQuery& query, qint64 gebruikerID, qint64& houder);
void UnLockRecord(TTavDataModule& dm, TTavAdoQuery& query);

// Claims a client row for editing its personal data: taken when the row is
// free or already held by the same user (a claim left by an interrupted
// session of that user); false with the holder when another user holds it.
// Raises EIDnotFound ("Klant met ID = ... niet gevonden") when the client
// does not exist.
bool LockKlant(TTavDataModule& dm, qint32 klantID, qint64 gebruikerID, qint64& houder);
// Releases the claim; raises EIDnotFound ("Klant met id = ... niet gevonden
// in database") when the client is gone.
void UnLockKlant(TTavDataModule& dm, qint32 klantID);
// Releases the claims this session took (documents, clients, rows) that
// are still held by the user who took them, except documents taken out; for
// the normal end of the program. The errors, one a line; empty when none.
QString GeefSessieClaimsVrij(TTavDataModule& dm);
// After a run of the user that ended without closing (a crash, a killed
// process): releases every client claim that user still holds, so that
// other users no longer meet the in-use warning for them. The number of
// clients released; raises ETavFout when the statement fails.
int GeefKlantClaimsVrijNaCrash(TTavDataModule& dm, qint64 gebruikerID);
// The same for the document that run had open: the user's claims on it and
// on all its sub-documents (next-year document, annual accounts) are given
// up, except those taken out. Raises ETavFout when a statement fails.
void GeefDocumentClaimsVrijNaCrash(TTavDataModule& dm, qint64 documentID, qint64 gebruikerID);
// Inside the caller's transaction: holds off, until that transaction ends,
// every other workstation that places a client with one of these personal
// numbers, so that a client is found or made once. A second placing waits
// here until the first is committed, and then finds the client, his return
// and its next-year document that the first made. On the server a lock of
// the transaction per number, taken in ascending order so that two placings
// of a couple never wait for each other; the file database has one writer,
// whose lock is taken here before anything is read. Numbers that are not
// valid personal numbers hold nothing. Raises ETavFout outside a
// transaction and when the database refuses.
void ClaimSofinummers(TTavDataModule& dm, const QStringList& sofinummers);
// The warning for a client whose data another user is editing: the client's
// name, a line break and the holder's name.
QString KlantInGebruikMelding(TTavDataModule& dm, qint32 klantID, const QString& houderNaam);
// The choice text for a return that another user holds: the return and its
// client, then who holds it.
QString DocumentInGebruikMelding(TTavDataModule& dm, qint64 documentID, const QString& houderNaam);

void RegistreerDocumentGebruik(TTavDataModule& dm, qint64 documentID, qint64 gebruikerID);
// Records that the user used the document: one row per user and document,
// made with eersteGebruik as its first use and moved to laatsteGebruik by
// every later stamp, in one statement that is safe when many workstations
// stamp at once. Nothing for an ID 0; raises ETavFout when the statement fails.
void StempelDocumentGebruik(TTavDataModule& dm, qint64 documentID, qint64 gebruikerID, TDatumTijd laatsteGebruik,
                            TDatumTijd eersteGebruik);
// The same on a connection of another thread (see
// TTavDataModule::MaakEigenVerbinding); false with the reason.
bool StempelDocumentGebruikOpVerbinding(QSqlDatabase db, int providerSoort, qint64 documentID, qint64 gebruikerID,
                                        TDatumTijd laatsteGebruik, TDatumTijd eersteGebruik, QString& fout);
bool SelectDocumentGebruiker(TTavDataModule& dm, TTavAdoQuery& query, qint64 documentID, qint64 gebruikerID);
