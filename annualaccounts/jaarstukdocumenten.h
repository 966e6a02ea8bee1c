#pragma once

// The annual accounts of an enterprise as a document of the client database:
// finding the document among the return's documents (through the client
// links, by bound values), opening it into the enterprise's stream with its
// lock state, and storing the stream as the document, linked to the owner's
// clients. JaarstukOpenen and JaarstukBewaren choose between the database
// document and the file by the link record's storage flag.

#include "returndoc/ondernemingen.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class TTavDataModule;

namespace jaarstukdoc {
// The document kinds of this year's and last year's annual accounts.
inline QString Soort() { return QStringLiteral("Bswkvk9661-JS"); }
inline QString SoortVorigJaar() { return QStringLiteral("Kalvor2021-JS"); }
// Enterprise states beyond those of the return: claimed by another user,
// read-only, and read-only while claimed.
constexpr int InGebruik = 2;
constexpr int AlleenLezen = 3;
constexpr int AlleenLezenInGebruik = 4;
}  // namespace jaarstukdoc

// What opening and storing need of the open return and the main window.
struct TJaarstukOmgeving {
    // The return's name (a file return's path without extension) and folder.
    QString aangifteNaam;
    QString aangifteMap;
    // The database the return belongs to (the declarant's field 10040) and
    // the database that is open.
    QString aangifteDatabase;
    QString huidigeDatabase;
    // The client ids of declarant and partner; 0 when not known.
    std::array<qint32, 2> klanten{0, 0};
    // The return's own document, whose document group new annual accounts join.
    qint64 aangifteDocumentID = 0;
    qint64 gebruikerID = 0;
    bool alleenLezen = false;   // the return is read-only
    bool ontgrendelen = false;  // the main window is unlocking the return
    bool vergrendelen = false;  // the main window is locking the return
    bool conversie = false;     // a converted or split-off return is first saved
    bool zonderClaim = false;   // the return was opened without claims
    bool stil = false;          // errors go to the log only
};

struct TJaarstukDocumentDiensten {
    // The open return's circumstances. Default: an empty environment.
    std::function<TJaarstukOmgeving()> omgeving;
    // A choice among options (one a line) with an explanation and a
    // question: the 0-based index chosen, -1 when cancelled. Default: -1.
    std::function<int(const QString& toelichting, const QString& vraag, const QStringList& opties)> kies;
};
TJaarstukDocumentDiensten& JaarstukDocumentDiensten();

// ZoekJaarstukDocument: the id of the enterprise's annual-accounts document
// among the listed documents of the return (0 when none is identified):
// its stored id when it is listed and the return is of this database, then
// the client link with the enterprise's sequence number, then the document
// name.
qint32 ZoekJaarstukDocumentInLijst(TTavDataModule& dm, const TOnderneming& onderneming,
                                   const QList<TSubDocument>& documenten, const TJaarstukOmgeving& omgeving);

// OpenJaarstuk for a database document: the document is looked up, read
// into the enterprise's stream (claimed for editing when it is free) and the
// enterprise's state set: 1 editable, 2 in use by another user, 3 read-only,
// 4 read-only and claimed, 0 without a document, 5 when it could not be read
// (with a message). True when the stream was loaded.
bool OpenJaarstukDocument(TTavDataModule& dm, TOnderneming& onderneming, const TJaarstukOmgeving& omgeving);

// VraagJaarstukActie for a database document: stores the enterprise's
// stream as its document (a new one under the first free name when it has
// none), in the document group of the return, and links it to the owner's
// clients. False when not stored (state 0 or 5, or a failure, reported).
// Raises "Converteren jaarstukken geannuleerd." when the conversion choice
// is cancelled.
bool BewaarJaarstukDocument(TTavDataModule& dm, TOnderneming& onderneming, const TJaarstukOmgeving& omgeving);

// The document or the file, as the link record's storage flag says. The data
// module may be absent for a file.
bool JaarstukOpenen(TTavDataModule* dm, TOnderneming& onderneming, const TJaarstukOmgeving& omgeving);
bool JaarstukBewaren(TTavDataModule* dm, TOnderneming& onderneming, const TJaarstukOmgeving& omgeving);
