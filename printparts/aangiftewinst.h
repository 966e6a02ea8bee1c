#pragma once

// The profit-from-enterprise part of the return form: ten numbered
// sub-sections from the exempt profit components to the taxable profit,
// each printed only when its figures apply.

// Calculation section 0 and the person's block; prints nothing when the
// person has no profit (flag 13). The sub-sections are numbered from a base
// per form kind: P and W 2, F 3, C 10, M 14.
void SchrijfWinstUitOnderneming(int biljet, int persoon);

void RegistreerAangifteWinstSectie();
