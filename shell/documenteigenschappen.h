#pragma once

// What the document-properties dialog shows and checks of one database
// document: the characters a document name may hold, the state line, the
// line that counts the active documents of the same name and kind, the
// history of its users, and the checks before a new name is stored.

#include <QString>
#include <QStringList>

class TTavDataModule;
struct TTavDocumentRec;

// The name with only the characters a document name may hold: blank,
// letters, digits and a subset of the punctuation (no path separators,
// quotes, "*", "?", "<", ">", "|" or ":").
QString ToegestaneNaamTekens(const QString& naam);
bool IsToegestaanNaamTeken(QChar teken);

// The state line for a document's Flag.
QString DocumentStatusTekst(int flag);
// "" below two, otherwise "Komt <n>x voor".
QString DubbelTekst(int aantal);

// The name field of a file name: without its extension, allowed characters only.
QString DocumentNaamVeld(const QString& bestandsnaam);
// The new file name: the field's allowed characters, trimmed, plus the
// extension of the current name.
QString NieuweDocumentNaam(const QString& veld, const QString& huidigeNaam);
// Whether the new name is another name than the current one (case and
// surrounding blanks ignored).
bool IsAndereDocumentNaam(const QString& nieuw, const QString& huidig);

// The duplicate line after an edit of the name field.
QString NaamControleTekst(TTavDataModule& dm, const TTavDocumentRec& rec, const QString& veld);

// One line per user of the document, the latest first: the user's name
// padded to 30, the first use and three blanks and the last use (dd-mm-yyyy).
QStringList DocumentGebruikersRegels(TTavDataModule& dm, qint64 documentID);

// The name checks of OK (empty, taken by another document): the message
// that keeps the dialog open, or empty.
QString DocumentNaamFout(TTavDataModule& dm, const TTavDocumentRec& rec, const QString& veld);
// The check of OK: the message that keeps the dialog open, or empty. On
// success rec holds the new name and description, stored with the row.
QString BergDocumentEigenschappen(TTavDataModule& dm, TTavDocumentRec& rec, const QString& veld,
                                  const QString& omschrijving);

// Moves the document and each of its sub-documents to another document
// group (storage table), as the logged-in user.
void VerplaatsNaarDocumentgroep(TTavDataModule& dm, qint64 documentID, const QString& tabel);
