#pragma once

// Print part 3, the adviser's checklist: per person the levy rebates that
// are not obvious from the return, answers that look wrong, losses still to
// be set off and withholding taxes, then the fiscal-partner situation with
// an allocation suggestion, the landlord levy and the allowance indications.
// Everything is read; the calculation is not changed.

#include <QByteArray>

// The content of part 3 for the whole return.
void SchrijfAandachtspunten();
// Part 3 as its own job for the person.
void DrukAandachtspunten(int persoon);

void SchrijfChecklistPersoon(int persoon);
// The heading and two lines when the person meets the conditions of a
// rebate (item a above 0) whose amount (item b) is nil for the income.
void SchrijfNulKorting(int sectie, int persoon, int a, const QByteArray& label, int b);
// The compensation schemes of Belgium and Germany; with the total rule
// (the assessment print) nothing is printed when the refunds cancel out.
void SchrijfCompensatieregelingen(int persoon, bool metTotaalstreep);
void SchrijfPartnersituatie();
// Both persons above 64 or both below it.
bool ZelfdeLeeftijdsgroep();
void SchrijfVerhuurderheffing(int persoon);

// Registers the compensation schemes with the expected assessments, where
// they close with the total rule.
void RegistreerCompensatieSectie();
