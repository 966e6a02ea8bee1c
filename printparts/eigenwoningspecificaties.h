#pragma once

// The own-home sections of the "Specificaties" part and the report: the
// notional rental value and the deductible items with the partner's share,
// the notional value per dwelling, the own-home card tables, the own-home
// debts to lenders other than banks (one block per loan), the deduction for
// no or a small own-home debt and the borrowing scheme after a sale.

#include <QByteArray>
#include <QString>

void SchrijfEigenWoning(int sectie, int persoon);
void SchrijfBijleenregeling(int sectie, int persoon);
// The person byte's low 7 bits are the person.
void SchrijfEigenWoningKaarten(int afdrukSoort, int persoonByte);
// Loan 1..20 of the person.
void SchrijfEigenwoningschuldAnderen(int persoon, int lening);
void SchrijfTotaalEigenwoningschuld(int persoon);
// Every entered loan of the person, whether it goes into the return or not
// (input print).
void SchrijfAlleLeningen(int persoon);
// "a" Annuiteit, "l" Lineair, "r" Rest; only the first character counts.
QByteArray AflossingsvormTekst(const QString& letter);
