#pragma once

// The small step routines of the drivers' own unit.

#include <cstdint>

// Items 320 to 325 of person p (0, 1): the correction for the German company
// pension (input 6012) and social-security benefits (input 6013) of an
// M-form filer; item 325 is copied to input 6015.
void BerekenPosten320tot325(int persoon);

// Item 458 (foreign tax liability) of declarant and partner in every section.
void ZetBuitenlandsePlichtVlag();

// In every section: block p+4 item n := block p+8 item n; block p+8 item n := 0.
void VerplaatsNaarNederlandsePeriode(int persoon, int item);

// Items 926 and 280 of the block: the box-3 income the partners may divide.
void BepaalVerdeelbaarBox3(int sectie, int blok);

// The person's assets for the allowance asset tests: item 270 + item 243 of
// block persoon + offset of the section, at least 0.
int32_t VermogenVoorToeslagen(int sectie, int persoon, int blokOffset);

// Block offset (0 or 4) of the person (0..2) for the allowances of an M-form filer.
int BlokOffsetMBiljet(int persoon);

// Clears the partner-present marks that do not apply in foreign-liability cases.
void WisPartnerVlaggenBuitenland();
