#pragma once

// The open return outside the main window: its name and folder, the changed
// and refresh flags, the emptying of the whole return in memory, and the
// small rules on return-file names, document ids in parameter texts and the
// list of recently opened documents. The main window (tavhoofdform.h) holds
// the open return and runs the user's operations on it with these.

#include <QString>
#include <QStringList>

#include <functional>

// The open return's file name: the full path without extension; empty when
// no return is open (or a database document without a name is open).
QString& HuidigBestand();
// The folder of the open return file.
QString& HuidigeMap();
// The open return has changes that are not saved (the binding layer sets it).
bool& AangifteGewijzigd();
// A refresh of the screens is due: set with every stored bound value (the
// binding layer), by a reset and by saving; the refresh of a form clears it.
bool& VerversNodig();
// Back to the start state (tests).
void HerstelOpenAangifte();

// Empties everything the open return keeps process-wide: the calculation
// data of a new return (InitAangifteGegevens: person records, calculation
// store, inputs, next-year indication, averaging, the filing copy of the
// annual accounts), the card store, the enterprises (one blank enterprise
// remains, so there is always a current one), the investments register and
// the send-report names. Every new return and every load runs it first, so
// nothing of the previous client survives.
void LeegOpenAangifte();

// The name without its return extension: in conversion mode any extension
// is removed; otherwise only a trailing "." + extension, compared without
// regard to case.
QString ZonderExtensie(const QString& naam, const QString& extensie, bool conversie);

// The backup (lock) extension of a return extension: its first three
// characters followed by "$" (A22a gives A22$).
QString BackupExtensie(const QString& extensie);

// A name chosen for a return file (without extension): warns and answers
// false when it is empty or its last component holds a point.
bool ControleerBestandsnaam(const QString& naam);

// The name of a return stored in the database for the first time, already
// turned into its document file name (name + "." + extension, lower case):
// empty gives "U moet een aangiftenaam opgeven", the name of an active
// document of the kind gives "Aangiftenaam bestaat al." and "Kies een andere
// naam.". Answers the message, or an empty text when the name may be used.
class TTavDataModule;
QString ControleerAangifteNaam(TTavDataModule& dm, const QString& naam, const QString& documentBestandsnaam,
                               const QString& soortDocument);

// The document id after the last "/d" of a text: the following '-' and
// digits, converted. False (id 0) when the text has no "/d".
bool DocIdUitParameter(const QString& tekst, qint64& id);

// The look-ups HaalDocID needs of the client database.
struct TDocIdZoeker {
    // Whether the active document exists (deleted rows do not count).
    std::function<bool(qint64 documentID)> documentBestaat;
    // The client with the fiscal number for tax kind 1; 0 when none.
    std::function<qint32(const QString& fiscaalNummer)> zoekKlantOpFiscaalNummer;
    // The client's active return document of this program without a
    // distinguishing mark; 0 when none.
    std::function<qint64(qint32 klantID)> zoekActiefDocumentID;
};
// The look-ups on the open data module.
TDocIdZoeker DataModuleDocIdZoeker();

// The document a parameter text or recent-list entry names: "/d" with an
// existing document id, or "/f" with up to nine digits of a fiscal number
// whose client has an active return document. Errors are reported
// ("Fout in HaalDocID:") and give false.
bool HaalDocID(const QString& tekst, qint64& id);
bool HaalDocID(const QString& tekst, qint64& id, const TDocIdZoeker& zoeker);

// ---- the list of recently opened documents (entries "name/d<id>", newest first)

// The number of settings keys "Bestandsnaam0" .. "Bestandsnaam9".
constexpr int AantalRecenteBestanden = 10;
// The entry of a document: the file name without folder, "/d" and the id.
QString RecentEntry(const QString& bestand, qint64 documentID);
// Puts an entry in front: replaces an empty first entry, otherwise inserted.
void ZetRecentVooraan(QStringList& lijst, const QString& entry);
// For each entry, every later entry with the same "/d" id is deleted.
void VerwijderDubbeleBestandsnamen(QStringList& lijst);
// From the last entry down to the second: an entry is deleted when it is
// empty, has no "/d" id, or the document does not exist. The first entry
// always stays.
void VerwijderOngeldigeBestandsnamen(QStringList& lijst, const std::function<bool(qint64)>& documentBestaat);

// The window caption of the open return: title, version, the name (or
// "(naamloos)") and why a read-only return is read-only (0 locked, 1 taken
// out, 2 in use).
QString CaptionTekst(const QString& titel, const QString& versie, const QString& bestand, bool alleenLezen,
                     int vergrendeling);
