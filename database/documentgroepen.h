#pragma once

// Moving documents (and the send files that share their storage rows) to the
// storage table of another document group, and the searches that find
// documents by name and kind, by client, or by the database they came from.
// A move leaves the old storage row in place with every column but ID
// emptied. Storage-table names are checked (form and existence) and quoted;
// every value is bound.

#include "database/documenten.h"
#include "database/sqlbuilders.h"

#include <QString>

class TTavDataModule;

// ---- document groups ----
QString GetBlobtabelVanDocument(TTavDataModule& dm, qint64 documentID);
// Raises when the document is missing or claimed by another user; the whole
// move is one transaction.
bool WijzigDocumentgroep(TTavDataModule& dm, qint64 documentID, const QString& nieuweTabel, bool ookVerwijderd,
                         qint64 gebruikerID);
void MoveDocumentBlob(TTavDataModule& dm, qint64 documentID, const QString& nieuweTabel);
void UpdBlobtblDocRec(TTavDataModule& dm, const QString& oudeTabel, qint64 oudBlobID, qint64 nieuwBlobID,
                      const QString& nieuweTabel);
void MoveVerzendInfoBlobs(TTavDataModule& dm, qint64 verzendID, const QString& nieuweTabel);
// Copies the storage row into the new table and empties the old one; false
// (and nieuwBlobID 0 for an empty blob) when nothing was moved.
bool MoveBlob(TTavDataModule& dm, const QString& oudeTabel, qint64 oudBlobID, qint64& nieuwBlobID,
              const QString& nieuweTabel);

// ---- searches ----
// The flags 1 and 3: the active documents.
TByteSet ActieveDocumentFlags();
qint64 ZoekDocumentOpNaam(TTavDataModule& dm, const QString& bestandsnaam, const QString& soortDocument,
                          const TByteSet& flags, int& aantal);
qint64 ZoekDocumentID(TTavDataModule& dm, const QString& bestandsnaam, const QString& soortDocument,
                      const TByteSet& flags);
qint64 ZoekKlantDocumentID(TTavDataModule& dm, qint32 klantID, const QString& soortDocument, const TByteSet& flags,
                           const QString& kenmerk);
qint64 ZoekActiefDocumentID(TTavDataModule& dm, qint32 klantID, const QString& soortDocument, const QString& kenmerk);
QString GetDocumentBestandsnaam(TTavDataModule& dm, qint64 documentID);
// The name, or base + "#02" ... "#99" + extension for the first one that no
// active document of the kind has (base#100 when all are taken).
QString MaakUniekeBestandsnaam(TTavDataModule& dm, const QString& bestandsnaam, const QString& soortDocument);
// The identity of this database (TavDatabaseInfo), read when not yet known.
QString DatabaseGUID(TTavDataModule& dm);
bool IsKlantVanDezeDatabase(TTavDataModule& dm, qint32 klantID, const QString& databaseGUID);
bool IsDocumentVanDezeDatabase(TTavDataModule& dm, const QString& databaseGUID, qint64 documentID,
                               TTavDocumentRec& rec, const QString& soortDocument);
bool IsDocumentVanDezeDatabase(TTavDataModule& dm, const QString& databaseGUID, qint64 documentID,
                               const QString& soortDocument);
// The annual-accounts document a return refers to: kept when it is of this
// database and kind, otherwise looked up by name, with a warning when none
// or several are found.
void ZoekJaarstukDocument(TTavDataModule& dm, const QString& databaseGUID, qint64& documentID,
                          const QString& soortDocument, const QString& bestandsnaam, bool korteMelding);
