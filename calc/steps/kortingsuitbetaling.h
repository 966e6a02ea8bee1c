#pragma once

// Payout of tax credits through the partner, and the cash-out of credits that
// the medical-costs deduction makes unusable.
//
// A partner with little or no income cannot use all his credits; their
// payable part (item 501) is paid out, limited by the tax after credits of
// the other partner (456) and reduced by the person's double-taxation
// reductions. The cash-out: when the medical-costs deduction can leave
// credits unused, the pass is run once without that deduction and the
// credits it would then use beyond those used with the deduction are granted
// (item 773), unless that is 15 euros or less. Each part of the credits is
// set against its own levy, the tax part against the tax and the premium
// part against the premiums, as the credits are used.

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
