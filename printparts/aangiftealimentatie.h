#pragma once

// The box-1 sections of the return form on personal items: alimony
// received, periodic payments, payments from a capital sum insurance,
// negative personal deductions, expenditure on income provisions and
// negative expenditure on income provisions. An M-form filer gets the
// amounts per period after an empty line.

// Calculation section, form kind and person.
void SchrijfOntvangenAlimentatie(int sectie, int biljet, int persoon);
void SchrijfPeriodiekeUitkeringen(int sectie, int biljet, int persoon);
void SchrijfKapitaalverzekering(int sectie, int biljet, int persoon);
void SchrijfNegatievePGA(int sectie, int biljet, int persoon);
void SchrijfInkomensvoorzieningen(int sectie, int biljet, int persoon);
void SchrijfNegatieveInkomensvoorzieningen(int sectie, int biljet, int persoon);

void RegistreerAangifteAlimentatieSecties();
