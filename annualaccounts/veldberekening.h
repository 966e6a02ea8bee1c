#pragma once

// The card formulas of the annual accounts: the formula character of a box
// row completes the card in the current-card buffer while it is edited and
// when the cards are totalled (registered as the calculation's field routine).
//
//   25  column 3 = 1 when the first text is filled
//   "7" column 4 = 0 for an empty card or one with both year and description, else 1
//   "8" column 1 = column 3
//   "<" fiscal end (5) and start (6) from the commercial values and adjustments
//   "=" as "<" after columns 1 and 3 are the negated columns 4 and 2
//   "?" reserve: the balance, never below 0, in columns 3 and 5
//   "@" as "<", then the positive and negative change in columns 7 and 8
//   "B" columns 1 and 3 are 0
//   "C" fixed asset: fiscal values and depreciation in columns 3, 6, 12 and 15
//   "E" column 2 = column 4; column 3 = column 1, not below 0; column 5 = column 3
//   "F" column 4 = column 3 when the answer is "j", else 0
// Any other character leaves the card as it is. Sums are checked (overflow raises).

void JaarstukVeldBerekening(int formule);
