#pragma once

// The employment-income sections of the return form: wages and sick pay,
// pensions and benefits with the lump sums of annuities, exempt income from
// international organisations, wages from abroad and foreign benefits. Each
// lists the box cards that make up the amount and then the calculation's
// totals; an M-form filer gets the amounts per period as well.

// Calculation section, form kind and person.
void SchrijfLoon(int sectie, int biljet, int persoon);
void SchrijfUitkeringen(int sectie, int biljet, int persoon);
void SchrijfInternationaleOrganisatie(int biljet, int persoon);
void SchrijfBuitenlandsLoon(int sectie, int biljet, int persoon);
void SchrijfBuitenlandseUitkeringen(int sectie, int biljet, int persoon);

void RegistreerAangifteLoonSecties();
