#pragma once

// The box-1 sections of the return form after the employment income: the
// travel deduction for public transport, income from other work, the result
// of making assets available and the value of the assets used in that work
// with the question whether the activities ended.

// Calculation section, form kind and person.
void SchrijfReisaftrek(int sectie, int biljet, int persoon);
void SchrijfOverigWerk(int sectie, int biljet, int persoon);
void SchrijfTerBeschikkingStelling(int sectie, int biljet, int persoon);
void SchrijfWaardeVermogensbestanddelen(int sectie, int biljet, int persoon);

void RegistreerAangifteWerkSecties();
