#pragma once

// The gifts section of the "Specificaties" part and the report: periodic
// and ordinary gifts with the cultural increase, threshold and maximum, the
// partner's share, the calculation per period of an M-form filer and the
// lists of the entered gifts. Also the three-period lines (Dutch period,
// foreign period, whole year) that the personal-deduction sections share.

#include <QByteArray>

void SchrijfGiften(int sectie, int persoon);
void SchrijfGiftenPerPeriode(int sectie, int persoon);
void SchrijfGiftenLijst(int sectie, int blok);

// "Nederlandse / periode", "Buitenl. / periode", "Jaar- / totaal" at Kolom2.
void SchrijfPeriodeKop();
// The item of the Dutch-period block (b + 4), the foreign-period block
// (b + 8) and the whole-year block b; left out when all three are zero.
void SchrijfPeriodeRegel(const QByteArray& label, int sectie, int blok, int item);
// The same, printed also when zero, but only when the test item of the
// whole-year block is not zero.
void SchrijfPeriodeRegelAls(const QByteArray& label, int sectie, int blok, int toetsItem, int item);
