#pragma once

// The person-related deductions of the return form: alimony paid with the
// data of the recipients, specific health-care costs, the stay at home of
// seriously disabled persons, study costs, gifts and the remainder of
// earlier years. Each prints only when the calculation set its flag.

// Calculation section, form kind and person.
void SchrijfBetaaldeAlimentatie(int sectie, int biljet, int persoon);
void SchrijfSpecifiekeZorgkosten(int sectie, int biljet, int persoon);
void SchrijfVerblijfGehandicapten(int sectie, int biljet, int persoon);
void SchrijfStudiekosten(int sectie, int biljet, int persoon);
void SchrijfGiften(int sectie, int biljet, int persoon);
void SchrijfRestantPGA(int sectie, int biljet, int persoon);

void RegistreerAangifteAftrekSecties();
