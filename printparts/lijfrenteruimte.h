#pragma once

// The annual and reservation margin of deductible annuity premiums: a short
// statement in the "Specificaties" part and the input print, and in the
// report the worked calculation of this year's annual margin, of the
// reservation margin from the unutilised margins of the seven previous
// years (with each year's calculation) and of next year's possible margin.

void SchrijfLijfrenteRuimte(int persoon);
void SchrijfSpecificatieJaarruimte(int persoon);
void SchrijfBerekeningReserveringsruimte(int persoon);
// The room calculation of the annuity premiums with the entered year
// figures (input print).
void SchrijfRuimteberekeningLijfrenten(int persoon);
