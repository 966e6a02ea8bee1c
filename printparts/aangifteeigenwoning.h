#pragma once

// The own-home part of the return form: the purchase, sale and maintenance
// of the home; the own-home debts (bank debts per loan and the loans of
// lenders without administration duty), the residual debt of a former home,
// the income from the home with the WOZ values per period, the deductions
// and the person's share; then the deduction for no or a small own-home
// debt. With fiscal partners the figures come from the joint block.

#include <QByteArray>
#include <QString>

// "overlijdensdatum" / "date of death" for a date of death, otherwise
// "op 31 december 2021" / "on 31 December 2021".
QByteArray PeildatumTekst(bool overlijdensdatum);
// Day and month "ddmm" with 2021 appended as dd-mm-yyyy in a shaded field
// of 10 positions; an empty text gives an empty shaded field.
QByteArray DatumVeld2021(const QString& dagMaand);
// The lines of loan 1..20 of the person's loans from lenders without
// administration duty.
void SchrijfEigenWoningLening(int biljet, int persoon, int lening, bool schuldRegel);

// Calculation section, form kind and person.
void SchrijfEigenWoningTransacties(int sectie, int biljet, int persoon);
void SchrijfEigenWoning(int sectie, int biljet, int persoon);
void SchrijfAftrekKleineEigenwoningschuld(int sectie, int biljet, int persoon);

void RegistreerAangifteEigenWoningSecties();
