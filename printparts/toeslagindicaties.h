#pragma once

// The allowance indications at the end of the checklist: the health-care
// allowance, the rent allowance, the child budget and the childcare allowance for this year and the next, with the
// figures they were computed from. The allowance calculations run first.

#include <QByteArray>

// Runs the allowance calculations, then prints the sections.
void SchrijfToeslagen();
// The sections on the figures in place.
void SchrijfZorgtoeslagIndicatie();
void SchrijfHuurtoeslagIndicatie();
void SchrijfKindgebondenBudgetIndicatie();
void SchrijfKinderopvangIndicatie();
// The name of a kind of childcare; empty for an unknown letter.
QByteArray OpvangSoortTekst(char soort);
// "(a/b/c)": the three child counts of the month (year 0 this year, 1 the
// next), cut to 15 characters.
QByteArray KinderAantallenTekst(int jaar, int maand);
