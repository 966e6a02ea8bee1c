#pragma once

// Income averaging (print part 15, "Middeling IB") and the next-year
// indication (print part 18) of the print control's current person. The
// averaging print recalculates the person's averaging and lays out the
// figures per year before and after averaging and the refund.

// The content routine of part 15. Kinds other than two- and three-year
// averaging print nothing; a year outside 2016-2022 raises a range error.
void SchrijfMiddeling();
void SchrijfMiddelingDriejaars(int persoon);
void SchrijfMiddelingTweejaars(int persoon);

// The content routine of part 18: the indication is calculated, then the
// statement of the print control's current person is printed.
void SchrijfIndicatie();
