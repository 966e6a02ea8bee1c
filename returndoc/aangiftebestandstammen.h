#pragma once

// The extension stems of the return kinds: each kind's letter, the two-digit
// year and, for some kinds, a suffix ("B21", "C22T", "L21B", "R22a"), for
// this tax year and the program year, plus the two-digit texts of the
// previous and this tax year. Formed once by the start-up work from the year
// constants.

#include <QStringList>

// The stems in their fixed order; empty until InitAangifteBestandStammen.
const QStringList& AangifteBestandStammen();
void InitAangifteBestandStammen();
