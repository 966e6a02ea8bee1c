#pragma once

// The return-form sections of separated private assets, dividend and gaming
// tax to settle, revision interest and income to be preserved (with its
// variants for the F, C and M forms).

#include <QByteArray>

// Calculation section, form kind and person.
void SchrijfAfgezonderdVermogen(int sectie, int biljet, int persoon);
void SchrijfDividendbelasting(int sectie, int biljet, int persoon);
void SchrijfRevisierente(int sectie, int biljet, int persoon);
void SchrijfTeConserverenInkomen(int sectie, int biljet, int persoon);   // P and W forms
void SchrijfTeConserverenInkomenF(int sectie, int biljet, int persoon);  // F form
void SchrijfTeConserverenInkomenC(int persoon);
void SchrijfTeConserverenInkomenM(int persoon);

// The kind of a pension claim: 1 "E" (own management company), 2 "W"
// (value in economic traffic), 3 "P" (premiums paid), otherwise empty.
QByteArray PensioenSoortLetter(int soort);
// The insurer lines of the collected rows among the first `aantal` whose
// third text is the letter.
void SchrijfVerzekeraarRegels(const QString& letter, int aantal);

void RegistreerAangifteConserverenSecties();
