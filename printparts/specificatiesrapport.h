#pragma once

// Print part 5 ("Specificaties") and print part 8 ("Rapport"): for one
// person a long run of sections that explain the figures of the return, per
// box the entered cards and a worked listing for the boxes that need
// more. Both walk fixed ranges of the box table (rubriekenreeks.h) and call
// further sections in between; the report prints a few sections more.

// The content routines of the parts, for OnderdeelStaat().AfdrukPersoon.
// The print kind they set (1 and 2) holds while the part is written and is
// put back when it ends, so that it does not reach the next part.
void SchrijfSpecificaties();
void SchrijfRapport();
// Print the part for the person in one job on the current output kind.
void DrukSpecificaties(int persoon);
void DrukRapport(int persoon);

// The content sequences; the person is the low 7 bits of the person byte.
void SchrijfSpecificatieRubrieken(int persoonByte, int afdrukSoort);
void SchrijfRapportRubrieken(int persoonByte, int afdrukSoort);
