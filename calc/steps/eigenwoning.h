#pragma once

// Own home: the income from the own home of each person and of the joint
// block, the deductible costs and their balance, the deduction for no or a
// small own-home debt (90 per cent of the difference), and the home reserve
// and own-home debt of a home bought after one was sold. Fiscal partners
// divide the joint own-home balance freely; the other own-home items follow
// that division.

class TRekenStappen;

// Items 134, 833, 883, 884, 138, 139, 152, 330, 148 and 836 of the block.
void BerekenEigenWoningBlok(int sectie, int blok);
// Item 149 := 139 - 148.
void BerekenSaldoEigenWoning(int sectie, int blok);
void BerekenEigenWoningEnSaldo(int sectie, int blok);
// Limits the small-debt deductions of the group starting at person block
// `blok` (4 or 8) to the joint one.
void BegrensAftrekGeringeSchuld(int sectie, int blok);
void BerekenEigenwoningreserve();
// The pass step.
void BerekenEigenWoning();
// Divides the own-home items of the group g (0, 4, 8) in section 1 by the
// partner's share of the joint balance.
void VerdeelEigenWoningPosten(int groep);
void VerdeelEigenWoning();
// Item 2 of declarant and partner in section 0 does not add up to zero.
bool SomItem2NietNul();

void RegistreerEigenWoningStappen(TRekenStappen& stappen);
