#pragma once

// The opening sections of the printed return form: the caption with the
// person's personal data, the signature and the office block; the
// representative; and the questions on residence outside the Netherlands
// of the C and M forms. SchrijfJaNeeVraag is the yes/no line that every
// section of the form uses.

#include <QByteArray>

// One line: the label (cut to 79 characters) padded to the column, then the
// shaded yes or no text of the current language.
void SchrijfJaNeeVraag(const QByteArray& label, bool antwoord, int kolom);

// Calculation section s, form kind k (3 P .. 7 M) and person p (0, 1).
void SchrijfPersoonsgegevens(int sectie, int biljet, int persoon);
// Always the declarant's representative, whatever person is printed.
void SchrijfVertegenwoordiger();
void SchrijfWonenBuitenNederland(int sectie, int biljet, int persoon);

// Registers the three sections above with the return form.
void RegistreerAangiftePersoonSecties();
