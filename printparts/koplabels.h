#pragma once

// The page-header labels and column positions of the return's print content.

#include <QString>

#include <array>

struct TKoplabels {
    QString Blad;                 // "Blad: "
    QString Burgerservicenummer;  // "Burgerservicenummer"
    std::array<int, 6> ControlelijstKolommen{};  // column positions of the checklist print
};

TKoplabels& Koplabels();

// Sets the Dutch page-header labels.
void ZetNederlandseKoplabels();

// Start-up work of the checklist print: the Dutch labels and the column
// positions 31, 43, 55, 67, 75 and 77.
void InitControlelijstAfdruk();
