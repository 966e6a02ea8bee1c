#pragma once

// The investment-deduction tables: print part 16 ("Investeringen"), per
// enterprise of the person this year's investments with their deductions
// and the enterprise's earlier-year assets still being deducted, the
// person's own earlier-year assets not yet in use and a summary over all
// enterprises; print part 17 ("Desinvesteringen"), the person's
// disinvestments with the addition; and the energy and environment
// investments per enterprise that the "Specificaties" sections print. Each
// routine writes for OnderdeelStaat().AfdrukPersoon into the running job.
// Enterprises are made current in turn; the one current before is current
// again afterwards.

void SchrijfInvesteringen();
void SchrijfDesinvesteringen();
void SchrijfMilieuEnergieInvesteringen();

// Registers parts 16 and 17 with the print control.
void RegistreerInvesteringsOnderdelen();
