#pragma once

// Registers the remaining sections of the return form with the form's main
// routine: the box-3 yield, the personal deductions, the levy rebates,
// separated private assets and preserved income, foreign income, the world
// income, the insurance duty and the Zvw contribution.
void RegistreerAangifteSlotSecties();
