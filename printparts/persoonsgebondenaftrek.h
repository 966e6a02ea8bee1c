#pragma once

// The personal-deduction sections of the "Specificaties" part and the
// report: the overview, maintenance obligations with the recipients of
// alimony, specific care costs with the threshold, the temporary stay at
// home of the seriously disabled, and study costs with their division
// between fiscal partners. Gifts have their own sections (giften.h).

#include <QByteArray>

void SchrijfPersoonsgebondenAftrek(int sectie, int persoon);
// `rij` is the box-table row that called the section.
void SchrijfOnderhoudsverplichtingen(int sectie, int persoon, int rij);
void SchrijfAlimentatieOntvanger(int persoon);
void SchrijfZorgkostenRubriek(int persoon);
void SchrijfAftrekSpecifiekeZorgkosten(int sectie, int persoon, int blok);
void SchrijfVerblijfThuisGehandicapten(int sectie, int persoon, int blok);
// The threshold of the specific care costs (input print).
void SchrijfDrempelinkomen(int persoon);
// "(n% van drempelinkomen)" with n the income class of the threshold income.
QByteArray DrempelPercentageTekst(int sectie, int blok);
void SchrijfVerdelingStudiekosten(int afdrukSoort, int persoon);
// Figures of person `f`, printed for person `p`.
void SchrijfAftrekStudiekosten(int sectie, int f, int p, int afdrukSoort);
