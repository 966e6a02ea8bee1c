#pragma once

// The rules of the small shared windows without their window: the range and
// position of a progress bar, the lines of the results window, the options
// and answer of the choice dialog and the dates of the date picker.

#include "foundation/tekstfuncties.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The range a progress bar gets for a wished minimum and maximum.
struct TVoortgangBereik {
    int Minimum = 0;
    int Maximum = 1;
};
TVoortgangBereik VoortgangBereik(int minimum, int maximum);
// The position a bar holds after a step: 0 is one step further; the bar
// keeps every position within its range.
int VoortgangPositie(int positie, int huidige, int minimum, int maximum);
// The width of the progress window when its message changes width: never
// below 224 pixels.
int VoortgangVensterBreedte(int breedte, int oudeLabelBreedte, int nieuweLabelBreedte);

// The lines shown by the results window: the header lines that are not
// empty, then every line without control characters other than CR, split at
// each CR.
QStringList ResultaatRegels(const QStringList& regels, const QString& kop1, const QString& kop2);
// The message shown after the results were copied.
QString GekopieerdMelding();

// The options of the choice dialog: an empty one becomes "(niet gekozen)".
QStringList KeuzeOpties(const QStringList& opties);
// Every printable character: blank and above, accented letters and the
// euro sign included.
TTekenSet AfdrukbareTekens();
// The options of a text with one option per line: printable characters
// only, trimmed, empty lines skipped.
QStringList KeuzeOptiesUitTekst(const QString& tekst);
// The option selected when the dialog opens.
int KeuzeVoorselectie(bool geforceerd, int standaard, int aantal);
// The answer: the selected index after OK or in forced mode, else -1.
int KeuzeAntwoord(bool ok, bool geforceerd, int geselecteerd);

// The date of a date text ("ddmmyy" or "ddmmyyyy" digits; none gives
// 30-12-1899). A malformed text raises the date routine's error.
QDate DatumVanTekst(const QString& tekst);
// The date as "DDMMYYYY", cut to the maximum length.
QString DatumAlsTekst(const QDate& datum, int maxLengte);
// One month on or back in the real calendar; a day past the end of the
// target month becomes its last day.
QDate MaandVerder(const QDate& datum);
QDate MaandTerug(const QDate& datum);
