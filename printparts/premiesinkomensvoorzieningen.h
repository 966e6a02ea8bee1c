#pragma once

// Sections of the "Specificaties" part and the report on annuity premiums
// and related items: the premiums for income provisions, negative expenses
// for income provisions, negative personal deductions and the worked
// calculations of the annual margin 2021 and the possible margin 2022.

// The report prints its premiums and other-income headings only for a
// person who has them.
bool HeeftPremiesInkomensvoorzieningen(int persoon);
bool HeeftOverigeInkomsten(int persoon);

void SchrijfPremiesInkomensvoorzieningen(int persoon);
void SchrijfNegatieveUitgaven(int persoon);
void SchrijfNegatievePersoonsgebondenAftrek(int persoon);
void SchrijfBerekeningJaarruimte2021(int persoon);
void SchrijfMogelijkeJaarruimte2022(int persoon);
