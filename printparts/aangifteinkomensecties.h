#pragma once

// Registers the income sections of the return form with the form's main
// routine: profit, wages and benefits, other work, own home, alimony and
// income provisions, substantial interest and the box-3 assets and debts.
void RegistreerAangifteInkomenSecties();
