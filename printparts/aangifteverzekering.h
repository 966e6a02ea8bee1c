#pragma once

// The insurance sections of the return form: the insurance duty for the
// national insurance schemes with the corrections of the premium income,
// the compulsorily-insured income, deductions and premium income of the C
// and M forms, and the income-related Zvw contribution.

// Form kind and person.
void SchrijfVerzekeringsplicht(int biljet, int persoon);
void SchrijfPremieInkomenCorrecties(int persoon, int biljet);
void SchrijfVerplichtVerzekerdInkomsten(int persoon, int biljet);
void SchrijfVerplichtVerzekerdAftrekposten(int persoon, int biljet);
void SchrijfVerplichtVerzekerdPremieInkomen(int persoon, int biljet);
// The four sections above for a C-form filer, unless he was insured under
// neither scheme.
void SchrijfVolksverzekeringenC(int persoon);
void SchrijfVolksverzekeringenM(int persoon);

void SchrijfBijdrageZvw(int biljet, int persoon);

void RegistreerAangifteVerzekeringSecties();
