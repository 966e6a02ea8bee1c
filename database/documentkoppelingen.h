#pragma once

// Documents as they belong to clients and to each other: client links
// (TavKlantenDocumenten, flag 1 active, 0 in the recycle bin), sub-document
// links (TavSubDocumenten), previous-year conversion pairs (TavConversie);
// loading a document for a caller with its rights and claim checks, showing
// a document as a temporary file, storing a file the user picks, and the
// recycle bin and permanent deletion.
//
// Shown documents are written only inside a private folder of this run
// (mode 0700, removed with the data module), under a plain base name of the
// stored name with mode 0600, and opened with the desktop only for known
// document kinds; any other kind is offered for saving instead.

#include "database/documenten.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TTavDataModule;
class TTavAdoQuery;

struct TTavConversieRec {
    bool Nieuw = false;
    qint32 DocumentID_VJ = 0;
    qint32 DocumentID_DJ = 0;
};

struct TTavSubDocumentRec {
    qint32 ID = 0;
    QString Bestandsnaam;
    QString SoortDocument;
};
using TTavSubDocumentList = QList<TTavSubDocumentRec>;

// What storing a picked file and showing a document ask of the user. The
// dialogs live above this folder's logic and are registered at start-up;
// tests register fakes. Without a registration a picker gives nothing (the
// store ends with false) and nothing is opened.
struct TDocumentKeuzeDiensten {
    // File-open dialog: title, filter ("Name|*.a;*.b|Name|..."), the file
    // preselected (may be empty). The chosen path, empty when cancelled.
    std::function<QString(const QString& titel, const QString& filter, const QString& startBestand)> kiesBestand;
    // Choice of a document group: caption, question, names. False when cancelled.
    std::function<bool(const QString& titel, const QString& vraag, const QStringList& namen, QString& gekozen)>
        kiesDocumentgroep;
    // "Opslaan als" for a kind that is not opened: the proposed name; the
    // chosen path, empty when cancelled.
    std::function<QString(const QString& voorstel)> kiesOpslaanAls;
};
void RegistreerDocumentKeuzeDiensten(TDocumentKeuzeDiensten diensten);
const TDocumentKeuzeDiensten& DocumentKeuzeDiensten();

// The file dialog's title and filter for storing a picked file.
QString DocumentKiesTitel();
QString DocumentKiesFilter();

// ---- client links ----
void CreateKlantenDocumentenRec(TTavDataModule& dm, qint32 klantID, qint64 documentID, const QString& kenmerk);
bool DeleteKlantenDocumentenRec(TTavDataModule& dm, qint32 klantID, qint64 documentID);
int TelKlantenVanDocument(TTavDataModule& dm, qint64 documentID);
// The client that a client no longer active became for this document: the
// active client that the document's link of that kind ("A" declarant, "E"
// partner) names instead. Merging duplicate clients ("Dubbele sofinummers
// verwijderen") moves the links of the duplicate's documents to the kept
// client, so a return that still holds the duplicate finds the kept client
// here. 0 while the client is active, or when no other client took his place.
qint32 KlantNaSamenvoeging(TTavDataModule& dm, qint32 klantID, qint64 documentID, const QString& kenmerk);

// ---- loading and showing ----
// Never raises: false with the reason in melding. A claim made by this call
// is released again when reading the content fails.
bool LaadDocument(TTavDataModule& dm, qint64 documentID, QByteArray& stream, bool ookVerwijderd, QString& melding,
                  bool claim, TTavDocumentRec& rec);
void ShowDocument(TTavDataModule& dm, qint64 documentID);
bool GetGetoondBestand(TTavDataModule& dm, qint64 documentID, QString& pad);
// The private folder of the shown documents of this run.
QString GetoondeDocumentenMap(TTavDataModule& dm);
// A stored name reduced to a plain file name: no folders, no "..", no
// control characters; "document" when nothing is left.
QString VeiligeBestandsnaam(const QString& naam);
// True for the extensions of document kinds that may be opened with the desktop.
bool IsTeOpenenExtensie(const QString& extensie);

// ---- storing files ----
bool StoreDocumentInDatabase(TTavDataModule& dm, qint64& documentID, const QList<qint32>& klantIDs,
                             qint64 hoofdDocumentID, QString& bestandsdatum);
bool StoreDocument(TTavDataModule& dm, qint64& documentID, const QList<qint32>& klantIDs, qint64 hoofdDocumentID);
// A document of the record's name among the clients (and under the main
// document): active matches come before deleted ones. True when the match
// found is active; the record then carries its ID.
bool ZoekBestaandDocument(TTavDataModule& dm, TTavDocumentRec& rec, const QList<qint32>& klantIDs,
                          qint64 hoofdDocumentID);
bool BergBestandAlsDocument(TTavDataModule& dm, const QString& bestandspad, TTavDocumentRec& rec,
                            const QList<qint32>& klantIDs, qint64 hoofdDocumentID, QString& bestandsdatum);

// ---- conversion pairs ----
bool SelectConversie(TTavDataModule& dm, TTavAdoQuery& query, qint64 documentIDVJ);
void BergConversie(TTavDataModule& dm, TTavConversieRec& rec);
qint64 GetConversieDocumentID(TTavDataModule& dm, qint64 documentIDVJ);
void UpdateConversie(TTavDataModule& dm, qint64 documentIDVJ, qint64 documentIDDJ);

// ---- sub-documents ----
bool SelectSubDocument(TTavDataModule& dm, TTavAdoQuery& query, qint64 hoofdDocumentID, qint64 subDocumentID);
void KoppelSubDocument(TTavDataModule& dm, qint64 hoofdDocumentID, qint64 subDocumentID);
bool GetSubDocumenten(TTavDataModule& dm, qint64 hoofdDocumentID, const QString& soortDocument,
                      TTavSubDocumentList& lijst);

// ---- flags and deletion ----
// A key of 0 changes nothing and gives false: it would otherwise reach
// every row of the table.
bool ZetFlagWaarde(TTavDataModule& dm, const QString& tabel, const QString& sleutelVeld, int waarde, qint64 sleutel);
bool ZetFlagOpID(TTavDataModule& dm, const QString& tabel, qint64 id, int waarde);
void ZetDocumentFlag(TTavDataModule& dm, qint64 documentID, int waarde);
void HerstelDocument(TTavDataModule& dm, qint64 documentID);
bool DeleteDocumentPermanent(TTavDataModule& dm, qint64 documentID);
