#pragma once

// The per-person summaries that close the input print: the collected income,
// tax and health-insurance figures, and the income overview by box (also
// printed with the other data to be sent).

// "AANG" for the declarant (0), "PART" for the partner (1).
const char* PersoonKenmerk(int persoon);
void DrukBelastingOverzicht(int persoon);
void DrukInkomensOverzicht(int persoon);
