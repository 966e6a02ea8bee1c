#pragma once

// The outcome of the assessment: the tax after credits less the taxes
// already withheld (payroll tax, dividend tax, the treaty compensations with
// Belgium and Germany), the provisional refund, the assessment threshold and
// kind, the tax interest, the revision interest, the provisional assessment
// already paid, the cash-out of unusable credits and the balance of the
// income-related health-insurance contribution.

class TRekenStappen;

void VerdeelGezamenlijkeVoorheffing();
void BerekenVoorheffingen(int s, int b);
void TelVoorheffingPartners();
void BerekenAanslagsaldo(int s, int p);
void BerekenAanslagStap();
void TelAanslagOp();

// Registers BerekenAanslagStap, BerekenAanslagsaldo and TelAanslagOp.
void RegistreerAanslagsaldoStappen(TRekenStappen& stappen);
