#pragma once

// The page-header labels of the print parts in three languages, and the
// start-up work of the print content.
//
// BladLabel is the page label laid out for a header line: outside RTF one
// right-aligned field holding the label and the page-number marker "###"
// ("Blad: ###"); in RTF the label alone in a right-aligned field with the
// marker behind it, outside the field. BladLabelLengte is the width it takes
// on the line, the three marker characters included.

#include <QByteArray>
#include <QString>

#include <array>

struct TKoplabels {
    QByteArray BladLabel;
    int BladLabelLengte = 0;
    QString NummerLabel;                         // label of the personal number
    std::array<int, 6> ControlelijstKolommen{};  // column positions of the checklist print
};

TKoplabels& Koplabels();

// Lays out the page label for the current output kind.
void ZetBladLabel(const QString& tekst);
void ZetNummerLabel(const QString& tekst);

// The label sets: "Blad: " / "Burgerservicenummer", "Page: " / "Fiscal
// number", "Seite: " / "Bürgerservicenummer".
void ZetNederlandseKoplabels();
void ZetEngelsKoplabels();
void ZetDuitsKoplabels();

// Start-up work of the print content: the Dutch labels, the column
// positions 31, 43, 55, 67, 75 and 77 of the checklist, and the print
// engine's standard columns Kolom1-Kolom5 and line width 77.
void InitControlelijstAfdruk();
