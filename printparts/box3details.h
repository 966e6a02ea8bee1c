#pragma once

// The box-3 detail tables: box by box the entered rows of the assets and
// debts of one person (or of both partners when their box 3 is shown
// together), with description or address, a second text, the yield or
// interest and the values at 1 January and 31 December, and column totals.

// The report shows the partners per person when the declarant asked so.
void SchrijfBox3Details(int persoon, bool rapport);
