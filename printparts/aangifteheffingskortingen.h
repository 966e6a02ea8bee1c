#pragma once

// The levy-rebate sections of the return form: the labour rebate settled in
// the wage tax (P, W, F) or the work-income statement (C, M), the payment and
// the special increase of the general rebate, the combination, life-course
// leave, elderly, young-disabled and green-investment rebates.

// Calculation section, form kind and person.
void SchrijfArbeidskortingLoonheffing(int sectie, int biljet, int persoon);
void SchrijfOpgaafArbeidsinkomen(int sectie, int biljet, int persoon);
void SchrijfUitbetalingAHK(int sectie, int biljet, int persoon);
void SchrijfVerhogingHeffingskorting(int sectie, int biljet, int persoon);
void SchrijfCombinatiekorting(int sectie, int biljet, int persoon);
void SchrijfLevensloopverlofkorting(int sectie, int biljet, int persoon);
void SchrijfOuderenkorting(int sectie, int biljet, int persoon);
void SchrijfJonggehandicaptenkorting(int sectie, int biljet, int persoon);
void SchrijfGroeneBeleggingen(int sectie, int biljet, int persoon);

void RegistreerAangifteHeffingskortingSecties();
