#pragma once

// The box-3 yield sections of the return form: the yield from savings and
// investments per period kind, the time-proportional yield of the M form and
// the foreign bank accounts.

#include <QByteArray>

// " 67% van schijf 1 a 0,03%": the share in three positions, the bracket and
// the rate with two decimals (Dutch, or English when the form is).
QByteArray Box3SchijfTekst(int aandeel, int schijf, long double tarief);

// `tweede` when the flag is set, otherwise `eerste`: with the person's
// restoration-of-rights flag it picks the item of the restored yield.
int KiesItemNummer(bool vlag, int eerste, int tweede);

// Calculation section, form kind, person and period kind (0 whole year,
// 4 Dutch period, 8 foreign period).
void SchrijfSparenBeleggen(int sectie, int biljet, int persoon, int periode);
// The M form only.
void SchrijfSparenBeleggenTijdsevenredig(int sectie, int biljet, int persoon);
void SchrijfBuitenlandseBankrekeningen(int sectie, int biljet, int persoon);

void RegistreerAangifteBox3Secties();
