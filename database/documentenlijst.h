#pragma once

// The document list of the database mode: the parameter record that a caller
// fills, the SELECT that lists the documents it asks for, the text of the
// search conditions, and the actions on chosen documents (to the recycle bin,
// permanently deleted, put back, released).
//
// Every value reaches the database bound (the data module binds the quoted
// literals of the text); only integers and names from code go into the text.
// A typed name or description matches literally: "%" and "_" in it are no
// wildcards. The personal client list limits the documents in every mode,
// release included. A claim of another user is released only by a manager
// (qx_vtoop or administrator); each such release is logged.

#include <QList>
#include <QString>

#include <array>
#include <bitset>

class TTavDataModule;

struct TOpenDocumentRec {
    QString HelpOnderwerp;  // empty: no help button
    bool SelecteerModus = false;
    bool VerwijderModus = false;
    bool PrullenbakModus = false;
    bool VrijgeefModus = false;
    bool ClassicKnop = false;
    bool GeenFilter = false;
    QString Caption;
    std::bitset<4> Flags;  // allowed TavDocumenten.Flag values; none set = every flag
    bool VasteSoorten = false;
    std::array<QString, 10> Soorten;  // SoortDocument values with VasteSoorten; empty entries skipped
    qint32 DocumentID = 0;            // out: the chosen document
    qint32 KlantID = 0;               // only documents of this client; 0 = every client
    QString Bestandsnaam;             // out: the chosen document's file name
    // The search conditions.
    QString FilterBestandsnaam;
    QString FilterOmschrijving;
    QString GewijzigdVan;  // "ddmmyyyy"
    QString GewijzigdTot;
    QString AangemaaktVan;
    QString AangemaaktTot;
    QString FilterGebruiker;  // a Gebruikersnaam
    QString FilterSoort;      // a TavSoortDocumenten.Code, without VasteSoorten
};

// The tasks for which the main window runs the list, each with the settings
// it makes in the record (all others zero or empty).
enum class TDocumentLijstTaak {
    OpenAangifte,
    Prullenbak,
    VrijgevenAangiften,
    VerwijderJaarstukken,
    KoppelJaarstukken,
    OpnieuwConverteren,
};
// The record of a task; klantID is the current client (used by OpnieuwConverteren).
TOpenDocumentRec DocumentLijstRecord(TDocumentLijstTaak taak, qint32 klantID = 0);
int AantalDocumentLijstTaken();

// What the list query takes of the database and the login.
struct TDocumentLijstOmgeving {
    QString opslagConditie;         // the login's storage tables; empty for an administrator
    qint64 filterGebruikerID = 0;   // the user named in the user filter; 0 when empty or unknown
    bool klantlijstBeperking = false;  // only clients of the user's personal list
    qint64 gebruikerID = 0;         // the logged-in user
};
TDocumentLijstOmgeving BepaalDocumentLijstOmgeving(TTavDataModule& dm, const TOpenDocumentRec& rec);

QString DocumentSoortConditie(const TOpenDocumentRec& rec);
QString DocumentFlagConditie(const TOpenDocumentRec& rec);
// The SELECT of the list, without ORDER BY.
QString MaakDocumentenLijstSQL(const TOpenDocumentRec& rec, const TDocumentLijstOmgeving& omgeving);

// "Zoekvoorwaarden: Gebr=..; ..." of the filled search conditions; empty
// without any.
QString ZoekvoorwaardenTekst(const TOpenDocumentRec& rec);
bool HeeftZoekvoorwaarden(const TOpenDocumentRec& rec);
void WisZoekvoorwaarden(TOpenDocumentRec& rec);

enum class TDocumentActie { NaarPrullenbak, PermanentVerwijderen, Terugplaatsen, Vrijgeven };
// The question asked before the action; empty when none is asked.
QString DocumentActieVraag(TDocumentActie actie);
// The heading of the result message, followed by the names.
QString DocumentActieKop(TDocumentActie actie);

struct TLijstDocument {
    qint64 ID = 0;
    QString Bestandsnaam;
};
// Runs the action on each document in order and gives CR LF + name for each
// one done. Each document is committed by itself: an error ends the run and
// leaves the ones before it done. A return goes to the bin and comes back
// with its sub-documents; a document another user holds is neither moved to
// the bin nor deleted (the error names him).
QString VoerDocumentActieUit(TTavDataModule& dm, TDocumentActie actie, const QList<TLijstDocument>& documenten);
// Releases a claimed document: the holder may, and a manager may release
// another user's claim (logged with both names). Raises ETavFout otherwise.
void GeefDocumentVrij(TTavDataModule& dm, qint64 documentID);
