#pragma once

// Main-pass steps of the personal deductions that work on whole blocks: the
// study-costs step (medical costs, stay at home of a disabled person and
// study costs), the split of the deductions over the Dutch and the foreign
// period for C- and M-form filers, and the public-transport travel deduction
// of a person.

class TRekenStappen;

void BerekenScholingsStap();
// Splits the deduction items of the block over its two period blocks by the
// ratio of their amounts, and totals both period blocks.
void SplitsAftrekBlok(int sectie, int blok);
// Splits the medical-cost thresholds (items 361, 362) by item 357 and
// computes the deductible medical costs of both period blocks.
void SplitsZorgkosten(int sectie, int blok);
void BerekenAftrekPerPeriode();
void BerekenReisaftrekPersoon(int persoon);

void RegistreerAftrekPerPeriodeStappen(TRekenStappen& stappen);
