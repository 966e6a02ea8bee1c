#pragma once

// The figures of the enterprise link record that the return, the filing and
// the reports take from the annual accounts, derived from the current data
// areas after a recalculation: name, legal form, owner, the statement level,
// the capital, reserve and result amounts, and figures 0..56 and 58 (the
// checks and the counts of negative amounts), and the persons'
// investment-deduction figures 61..102 from the enterprise's investment
// deduction, which is computed first. Figures 57, 59 and 60 and the entered
// fields are left alone.

#include "returndoc/ondernemingen.h"

void LeidOndernemingsrecordAf(TOnderneming& onderneming);
