#pragma once

// The closing sections of the "Specificaties" part and the report: the
// dividend tax to be set off, the withheld Dutch dividend and gambling tax,
// the other data to be sent with the return, and the calculation aid of the
// pro-rata rule for residents of Belgium.

#include <QByteArray>

// The report section of block `blok` of calculation section `sectie`.
void SchrijfTeVerrekenenDividendbelasting(int sectie, int persoon, int blok);
void SchrijfIngehoudenDividendbelasting(int persoon);
// The person byte: the low 7 bits are the person.
void SchrijfOverigeGegevens(int persoonByte);
void SchrijfProRataBelgie(int persoon);
// A line of the calculation aid with the world-income row's amount taxed in
// the Netherlands and its amount of all income; the second negates both.
void SchrijfBelgieRegel(const QByteArray& label, int persoon, int rij);
void SchrijfBelgieRegelNegatief(const QByteArray& label, int persoon, int rij);
