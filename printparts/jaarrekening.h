#pragma once

// The commercial annual report ("Jaarrekening") of the current enterprise:
// the balance sheet at the end of this and of the previous financial year,
// the profit and loss account for this and the previous year in one of three
// layouts, and optionally the explanations of the boxes and the VAT
// calculation. Only the commercial columns of the annual accounts appear:
// columns 1 and 4 of the statement rows, items b and b+3 of a box.

#include <QByteArray>
#include <QString>

#include <functional>

// The options of the report.
struct TJaarrekeningOpties {
    bool MetVoorblad = false;    // "Apart voorblad": a page end after the title
    bool MetFor = false;         // "Vermelding oudedagsreserve": the old-age reserve on a line of its own
    bool MetSpecs = false;       // "Inclusief specificaties ": the explanations
    bool MetBtw = false;         // "Inclusief BTW-berekening"
    int WelkeVorm = 0;           // profit and loss: 0 standard, 1 model E, 2 model F
    bool MetPercentage = false;  // "Jaarstukken: Comm+Fiscaal": the percentage-change column
};
// Where the report takes its options; registered at start-up from the report
// settings. Unregistered every option is off.
std::function<TJaarrekeningOpties()>& JaarrekeningOptiesBron();

// The whole report.
void DrukJaarrekening();

// "" unless both amounts are non-zero, the percentage option is on and they
// have the same sign; then the change against last year in percent with two
// decimals and a decimal comma, followed by "%".
QString MutatiePercentage(int64_t ditJaar, int64_t vorigJaar);

// A box line: its title (split at a blank when it would reach the amounts)
// with items b and b+3 at 55 and 67, and with `percentage` the change at 43.
// Nothing when both amounts are zero.
void SchrijfRapportCode(const QString& code, bool percentage);
// Columns 1 and 4 of a statement row; as a total only after two or more
// counted lines, under addition rules.
void SchrijfRapportPost(const QByteArray& label, int rij, bool alsTotaal);
// As SchrijfRapportPost, but printed also when zero (as the zero word).
void SchrijfRapportTotaal(const QByteArray& label, int rij, bool alsTotaal);
