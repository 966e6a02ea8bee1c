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

// Start-up work of the print content: the Dutch labels, the column
// positions 31, 43, 55, 67, 75 and 77 of the checklist, and the print
// engine's standard columns Kolom1-Kolom5 and line width 77.
void InitControlelijstAfdruk();

// The English switch of the print content: yes/no texts "Yes"/"No" and the
// English number notation; ZetEngelsUit puts back "Ja "/"Nee" and the
// Dutch notation.
void ZetEngelsAan();
void ZetEngelsUit();
