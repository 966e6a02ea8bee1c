#pragma once

// Personal deductions: specific medical costs (with the increase for some
// cost kinds and the income-dependent threshold), the stay at home of a
// disabled person, study costs, gifts (with the increase for cultural
// institutions, threshold and maximum) and their total, per section and block.
// Thresholds are based on the threshold income (item 420); fiscal partners are
// computed on their joint block in section 1, where the minimum threshold and
// the cultural-gift ceiling are doubled.

#include <QString>

class TRekenStappen;

void BerekenGezinshulp(int sectie, int blok);
void BerekenZorgkosten(int sectie, int blok);
void BerekenAftrekZorgkosten(int sectie, int blok);
void BerekenAftrekGehandicapten(int sectie, int blok);
void TelZorgEnGehandicapten(int sectie, int blok);
// Also called by the study-costs box screen while the user types.
void BerekenScholingsuitgaven(int sectie, int blok);
void BerekenGiftenTotalen(int sectie, int blok);
void BerekenGiften(int sectie, int blok);
// The gifts pass step.
void BerekenGiftenStap();
void BerekenPersoonsgebondenAftrek(int sectie, int blok);
// Sections 0-2, blocks 0-9.
void BerekenPersoonsgebondenAftrekAlle();

// The explanation of the medical-costs threshold (item 362) for the
// assessment print.
QString TekstDrempelZorgkosten(int sectie, int blok);

void RegistreerPersoonsgebondenAftrekStappen(TRekenStappen& stappen);
