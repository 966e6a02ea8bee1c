#pragma once

// Print part 1, "Invoer aangifte": everything entered in the return, box by
// box in the order of the box table, for the declarant and then the partner,
// followed per person by the income, tax and health-insurance summaries.

// Prints part 1 for the person (page header of that person).
void DrukInvoerAangifte(int persoon);
// The content routine of the part.
void SchrijfInvoerAangifte();
// Runs the box routine of the number for the current person; a number
// without a routine prints nothing.
void InvoerRubriekRoutine(int routineNummer);
// The routine of the further letters (B, C, F, G): a box printed through a
// routine prints only under A and E.
void GeenRubriekRoutine(int routineNummer);
