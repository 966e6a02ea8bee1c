#pragma once

// Finding a return to open: the quick search on a surname, a personal
// number, a file name or a client number, and the list of this program's
// active returns that the open dialog shows.
//
// What the user types never becomes statement text: every value goes into
// the statement as a quoted literal, which the data module binds as a
// parameter; a document id is a strict positive whole number; a LIKE
// pattern matches the typed "%" and "_" as themselves.

#include "foundation/datums.h"

#include <QList>
#include <QString>

class TTavDataModule;

// The search kinds of the quick search.
namespace zoeksoort {
inline const QString Achternaam = QStringLiteral("Achternaam");
inline const QString Bsn = QStringLiteral("BSN/Sofinr");
inline const QString Bestandsnaam = QStringLiteral("Bestandsnaam");
inline const QString Klantnummer = QStringLiteral("Klantnummer");
}  // namespace zoeksoort

enum class TZoekPas { Exact, Like };

struct TSnelZoekVraag {
    QString soort;
    QString tekst;
    QString extensie;       // the program's return extension ("A22a")
    QString soortDocument;  // the program's document kind ("Bswkvk9661")
    QString blobFilter;     // the user's storage tables (MaakBlobtabelFilter)
    bool klantFilter = false;  // the data module's client-list filter flag
    bool autoFilter = false;   // the client-list filter is in force for the user
    qint32 gebruikerID = 0;
};

// The search text as the quick search dialog hands it over. For a personal
// number only the digits stay and 8 digits get a leading "0"; 9 digits must
// pass the 11-test, otherwise `fout` holds the warning and the dialog stays
// open. Other kinds and other lengths pass unchanged.
QString SnelZoekTekstBijSluiten(const QString& soort, const QString& tekst, QString& fout);

// The "#" form of a file name: a strict positive whole number after the "#";
// 0 for any other text.
qint32 DocumentIdUitZoektekst(const QString& tekst);

// The condition of one pass; `overslaan` when the pass does not run (the
// exact pass on a personal number that is not 9 characters long). Raises
// "Foutieve zoekvoorwaarde in dlgSnelzoeken" for an unknown kind.
QString SnelZoekConditie(const TSnelZoekVraag& vraag, TZoekPas pas, bool& overslaan);
// The statement of one pass (empty when it is skipped).
QString SnelZoekQuery(const TSnelZoekVraag& vraag, TZoekPas pas);

struct TSnelZoekUitkomst {
    enum Soort {
        Gevonden,        // one return: id and flag
        Meerdere,        // more than one: the open dialog with the search
        GeenBsn,         // a 9-character personal number without an exact hit
        Geen,            // nothing in either pass
    } soort = Geen;
    qint32 id = 0;
    int flag = 0;
};
// Runs the passes on the data module of the moment.
TSnelZoekUitkomst VoerSnelZoekenUit(const TSnelZoekVraag& vraag);
// The information shown when a search found nothing.
QString GeenAangiftenMelding(const TSnelZoekVraag& vraag, TSnelZoekUitkomst::Soort soort);

// ---- the open dialog's list
struct TAangifteDocumentRij {
    qint32 ID = 0;
    int Flag = 0;
    QString Bestandsnaam;
    QString Omschrijving;
    TDatumTijd DatumMutatie = 0;
    bool Vergrendeld = false;    // somebody holds it
    bool AlleenLezen = false;
    bool Geconverteerd = false;  // a conversion started from it
};
// The program's documents that are not deleted, in the user's storage
// tables, by file name; with a search kind and text only those that the
// quick search's LIKE pass would find.
QList<TAangifteDocumentRij> ActieveAangiften(const TSnelZoekVraag& vraag);
// The number of the program's documents in the database that are not deleted.
int TelAangiften(const TSnelZoekVraag& vraag);
