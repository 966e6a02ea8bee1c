#pragma once

// The short overview of the current annual accounts: the balance-sheet
// totals and the result, commercial and fiscal, this year and last, and each
// category that holds negative amounts.

#include <QStringList>

// The lines of the overview after a recalculation.
QStringList JaarstukOverzichtRegels();
// Shows them in the result window with the caption "Overzicht jaarstukken".
void ToonJaarstukOverzicht();
