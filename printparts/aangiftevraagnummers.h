#pragma once

// The printed question numbers of the return-form sections of the first
// half (wages to box 3) per form kind, and the small helpers those sections
// share: a Dutch/English label with a shaded amount and the flag test.

#include <QByteArray>

#include <array>
#include <cstdint>

// The columns of the return form's amounts.
namespace ak {
constexpr int Kolom2 = 43;
constexpr int Kolom3 = 55;
constexpr int Kolom4 = 67;
}  // namespace ak

// The question number of table row `rij` for form kind 3 (P) .. 7 (M); the
// rows are those of the form's order table (13 wages .. 32 debts, 39 the
// small-debt deduction). An unknown row or form kind raises ERangeError.
QByteArray VraagNummer(int rij, int biljet);
// The number of rows in the table (tests).
int AantalVraagNummerRijen();

// The question number of form kind 3 (P) .. 7 (M) from the numbers given
// in the order P, W, F, C, M; an unknown form kind raises ERangeError.
QByteArray KiesVraagNummer(const std::array<const char*, 5>& nummers, int biljet);

// The number text read as a whole number (a text that is no number counts
// as 0) plus the offset, written back as a whole number.
QByteArray RubriekNummerPlus(const QByteArray& nummer, int plus);

// The Dutch text or, in English mode, the English one.
QByteArray AangifteTekst(const char* nl, const char* en);
// A label of the current language with a shaded amount at the column.
void SchrijfAangifteBedrag(const char* nl, const char* en, int64_t bedrag, int kolom = ak::Kolom4);
// A plain line of the current language.
void SchrijfAangifteRegel(const char* nl, const char* en);
// The section heading: the question number directly followed by the text.
void SchrijfAangifteKop(const QByteArray& nummer, const char* nl, const char* en);
// The section's flag of the calculation section and block is set.
bool AangifteVlag(int sectie, int blok, int vlag);
