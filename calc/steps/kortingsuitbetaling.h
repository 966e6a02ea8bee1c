#pragma once

// Payout of tax credits through the partner, and the cash-out of credits that
// the medical-costs deduction makes unusable.
//
// A partner with little or no income cannot use all his credits; their
// payable part (item 501) is paid out, limited by the tax after credits of
// the other partner (456) and reduced by the person's double-taxation
// reductions. The cash-out: when the medical-costs deduction leaves credits
// unused, the pass is run once without that deduction and the difference in
// tax is granted (item 773), unless it is 15 euros or less.

#include <cstdint>

class TRekenStappen;

// The payout for section s, or for every section.
void BerekenOverdrachtHeffingskorting(int s);
void BerekenOverdrachtHeffingskortingAlle();
void BepaalHerberekeningUitbetaling(int s, int p);
void TelKortingenGebruikt(int s);
void ZetOverdrachtVlag();

bool VerzilveringNodig();
void BereidVerzilveringVoor();
void BerekenVerzilvering();

// Registers the steps above and the VerzilveringNodig test.
void RegistreerKortingsuitbetalingStappen(TRekenStappen& stappen);
