#pragma once

// The recycle bin of documents as the file-management dialogs use it. A
// return goes there with its sub-documents (its next-year document, the
// annual accounts of its enterprises) and comes back with them. A document
// that another user has open is never moved to the bin nor deleted for
// good: his next save would otherwise undo the move, or store over a
// document that is gone. Each operation is one transaction that holds the
// rows it checks until its end, so no claim comes between check and change.

#include <QtGlobal>

class QString;
class TTavDataModule;

// Moves the document to the bin with its sub-documents that no other active
// document has as sub-document. Raises ETavFout naming the user when anyone
// but gebruikerID holds one of them; nothing is moved then.
void NaarPrullenbak(TTavDataModule& dm, qint64 documentID, qint64 gebruikerID);

// Brings the document back from the bin with its sub-documents that are in
// the bin, as they were before.
void UitPrullenbak(TTavDataModule& dm, qint64 documentID);

// Deletes the document for good, unless anyone but gebruikerID holds it
// (ETavFout naming him). False when the deletion failed (reported).
bool VerwijderPermanent(TTavDataModule& dm, qint64 documentID, qint64 gebruikerID);

// Inside the caller's transaction: holds the document's row until the end of
// the transaction and raises ETavFout, "Document <name> is in gebruik bij
// <user>. " followed by `gevolg`, when anyone but gebruikerID holds it.
void WeigerDocumentVanAnder(TTavDataModule& dm, qint64 documentID, qint64 gebruikerID, const QString& gevolg);
