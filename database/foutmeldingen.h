#pragma once

// The database error log (TavFoutMeldingen): every error the program reports
// while a connection is open becomes one row, and the log can be exported as
// a ";"-separated text file for a spreadsheet. Export fields that begin with
// "=", "+", "-" or "@" get a leading single quote, so that a spreadsheet
// never takes an error text for a formula.

#include "foundation/datums.h"

#include <QString>

#include <functional>

class TTavDataModule;

// What the main window tells about itself for an error row. It registers this
// when it exists; without it the row has no screen, dialog or document.
struct THoofdvensterFoutInfo {
    QString SubForm;       // name of the section screen shown
    QString ActiveDialog;  // name of the dialog open
    qint64 DocumentID = 0;  // the open document
    QString Bestandsnaam;   // file name of the open return
};
void RegistreerHoofdvensterFoutInfo(std::function<bool(THoofdvensterFoutInfo&)> info);

// True while an error row is being written and while the schema upgrade runs:
// no error row is written then.
bool FoutMeldingBezig(TTavDataModule& dm);
void ZetFoutMeldingBezig(TTavDataModule& dm, bool bezig);

// Writes one error row; true when the INSERT succeeded. A failure of its own
// is shown once, in a plain dialog, and gives false.
bool InsertFoutmelding(TTavDataModule& dm, const QString& programma, const QString& versie, TDatumTijd moment,
                       const QString& melding);
// The error routine's database hook: records the error on the data module
// when one exists and is connected.
void RegistreerFoutmeldingInDatabase(const QString& programma, const QString& versie, const QString& melding);

// Writes the whole log, newest first, to the file (replacing it). Raises on
// errors.
void FoutmeldingenAlsTekst(TTavDataModule& dm, const QString& bestandsnaam);
// One field of that file: printable ASCII only, trimmed, inner double quotes
// doubled, between double quotes.
QString CsvVeld(const QString& tekst);
