#pragma once

// Box-2 income (income from a substantial interest) and the set-off over the
// boxes: the personal deductions go against box 1 first, then box 3, then
// box 2; then the income the Netherlands may not tax and the losses of
// earlier years are taken off; the same step forms the collective income
// (verzamelinkomen) on which the tax credits depend. Also the box step group
// that runs box 2, box 3 and the gifts after the sections are settled.

class TRekenStappen;

// Items 189, 192, 193 of the block.
void BerekenBox2Blok(int sectie, int blok);
// The box-2 step: every block, the joint sums, the partners' division.
void BerekenBox2();

void VerrekenAftrekOverBoxen(int sectie, int blok);
// The pass step: threshold income, the set-off of every section and block,
// and the partners' shares of the box-3 base remainders.
void VerrekenAftrekOverBoxenStap();
// The same without the threshold income first: the set-off of every section
// and block and the partners' shares, on the threshold incomes as they stand.
void VerrekenAftrekOverBoxenAlle();

// The box step group: own-home division, income before deductions, box 2,
// box 3, income of all boxes, threshold income, gifts and the division of the
// joint personal deductions.
void VoerBoxstappenUit();

// The main-pass step that settles the sections again after the inputs are
// known, places the requested divisions into block 3 and runs the box steps.
void HerbepaalSecties();

void RegistreerBox2VerrekeningStappen(TRekenStappen& stappen);
