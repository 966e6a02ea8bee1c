#pragma once

// Documents and their contents. A document is a row of TavDocumenten that
// points to one row of a storage table ("Standaardopslagtabel" or "TavB_" +
// group) holding the content as a blob. Contents travel whole, as byte
// arrays. Storage-table names come from data: every one is checked (its form
// and its existence) before it goes into a statement, and every value is
// bound.

#include "foundation/datums.h"

#include <QByteArray>
#include <QString>

class TTavDataModule;
class TTavAdoQuery;

struct TTavDocumentRec {
    bool Nieuw = false;
    qint64 ID = 0;
    int Flag = 0;
    qint64 BlobID = 0;
    QString Blobtabel;
    QString Bestandsnaam;
    QString Omschrijving;
    bool AlleenLezen = false;
    QString SoortDocument;
    qint64 LockGebruikerID = 0;
    TDatumTijd DatumInvoer = 0;
    TDatumTijd DatumMutatie = 0;
};

// ---- row preparation ----
void OpenVoorToevoegen(TTavDataModule& dm, TTavAdoQuery& query, const QString& tabel);
void BereidRijVoor(TTavDataModule& dm, bool nieuw, TTavAdoQuery& query, const QString& tabel);

// ---- storage rows ----
bool SelectBlob(TTavDataModule& dm, TTavAdoQuery& query, const QString& tabel, qint64 blobID);
bool LeesBlob(TTavDataModule& dm, TTavAdoQuery& query, const QString& tabel, QByteArray& stream, qint64 blobID);
bool LeesBlobInStream(TTavDataModule& dm, const QString& tabel, qint64 blobID, QByteArray& stream);
bool LeesBlobMetSleutels(TTavDataModule& dm, const QString& tabel, qint64 blobID, QByteArray& stream,
                         qint64& documentID, qint64& klantID, int& jaar);
// Never raises: failures give false with the message in LaatsteFout.
bool HaalBlobOp(TTavDataModule& dm, const QString& tabel, qint64 blobID, QByteArray& stream);
void BergNieuweBlob(TTavDataModule& dm, const QString& tabel, qint64& blobID, const QByteArray& stream,
                    qint64 documentID, qint64 klantID, int jaar);
bool BergBlob(TTavDataModule& dm, const QString& tabel, qint64 blobID, const QByteArray& stream);
void BergOfNieuweBlob(TTavDataModule& dm, const QString& tabel, qint64& blobID, const QByteArray& stream);
bool VerwijderBlob(TTavDataModule& dm, const QString& tabel, qint64 blobID, bool rijVerwijderen);
// The storage row belongs to the document: its DocumentID set, KlantID and Jaar emptied.
void KoppelBlobAanDocument(TTavDataModule& dm, const QString& tabel, qint64 blobID, qint64 documentID);

// ---- document rows ----
bool SelectDocument(TTavDataModule& dm, TTavAdoQuery& query, qint64 documentID, bool ookVerwijderd);
bool DocumentBestaat(TTavDataModule& dm, qint64 documentID, bool ookVerwijderd);
qint64 SelectDocumentOpBlob(TTavDataModule& dm, TTavAdoQuery& query, qint64 blobID, const QString& tabel);
qint64 GetDocumentIDVanBlob(TTavDataModule& dm, qint64 blobID, const QString& tabel);
void LeesDocumentRec(const TTavAdoQuery& query, TTavDocumentRec& rec);
bool GetDocument(TTavDataModule& dm, qint64 documentID, TTavDocumentRec& rec, bool ookVerwijderd);
void BergDocumentInfo(TTavDataModule& dm, TTavDocumentRec& rec);
void BergOvrDocumentInfo(TTavDataModule& dm, const TTavDocumentRec& rec);

// Stores a document from a file (bestandspad) or from a stream (exactly one
// of them). (The established name has a leading underscore, which C++
// reserves; hence the trailing one.)
void BergDocument_(TTavDataModule& dm, TTavDocumentRec& rec, const QString& bestandspad, const QByteArray* stream);
void BergDocument(TTavDataModule& dm, const QString& bestandspad, const QByteArray* stream, TTavDocumentRec& rec);
void BergDocumentUitStream(TTavDataModule& dm, const QByteArray& stream, TTavDocumentRec& rec);
void BergDocumentUitBestand(TTavDataModule& dm, const QString& bestandspad, TTavDocumentRec& rec);
// The content and the document row in one transaction. An existing document
// without a storage row gets a new one, so its content is never lost.
void BergDocumentMetBlob(TTavDataModule& dm, TTavDocumentRec& rec, const QByteArray& stream);

// ---- document kinds ----
// With `alleenAlsNieuw` an existing kind is left as it is, unless its
// description is `vervangbaar` (a description the program once gave it).
void BergSoortDocument(TTavDataModule& dm, const QString& code, const QString& toepassing, bool alleenAlsNieuw,
                       const QString& omschrijving, const QString& jaar, const QString& extentie,
                       const QString& vervangbaar = {});
void RegistreerSoortDocument(TTavDataModule& dm, const QString& code, const QString& toepassing,
                             const QString& omschrijving, const QString& jaar, const QString& extentie);
// The kind of a document from its recognised content and, when nothing was
// recognised, its name's extension ("BLOB" when none fits).
QString BepaalSoortDocument(int herkend, const QString& bestandsnaam);
// A name of more than 50 characters cut to 50, keeping its extension.
QString KortBestandsnaamIn(const QString& naam);
// The document's name as the user typed it, without the extension. The
// stored file name is kept in lower case; the description holds the name as
// typed unless the user gave the document a description of its own, and then
// the file name is all there is.
QString DocumentNaamZoalsGetypt(const QString& bestandsnaam, const QString& omschrijving);
