#pragma once

// The code vocabulary of electronic assessment copies: the tax code of a
// copy's message with its long and short name, the assessment tax code a
// copy stands for, the definitive code of a provisional one, and the
// workflow status that a copy's review status leads to.

#include <QString>

struct TTavEKARec;

// The assessment tax code of a copy (110 income tax, 125 its provisional
// assessment, 180 health-care contribution, ...); 99 when the copy's tax kind
// has none. The copy's tax code is compared without regard to case.
int EKAMiddelcode(const TTavEKARec& eka);

// 125, 190 and 210 (provisional) become 110, 180 and 200; every other code
// stays as it is.
int DefinitieveMiddelcode(int code);

// The long and short name of a copy's tax code ("IB", "VZ", ...). Both
// compare with regard to case; an unknown code gives
// "onbekende belastingsoort (<code>)" and is its own short name.
QString BelastingCodeOmschrijving(const QString& code);
QString BelastingCodeAfkorting(const QString& code);

// The workflow status code that a review status of a copy of the given
// assessment kind leads to, for a return whose current task code is given;
// 999 for none.
int EKAStatusNaarStatusCode(int status, const QString& aanslagCode, int taakCode);
