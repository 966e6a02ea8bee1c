#pragma once

// The figures of the enterprise link record that the return, the filing and
// the reports take from the annual accounts, derived from the current data
// areas after a recalculation: name, legal form, owner, the statement level,
// the capital, reserve and result amounts, and figures 0..56 and 58 (the
// checks and the counts of negative amounts). Figures 57, 59 and 60 and the
// entered fields are left alone; figures 61..120 are cleared for the
// investment-deduction figures.

#include "returndoc/ondernemingen.h"

void LeidOndernemingsrecordAf(TOnderneming& onderneming);
