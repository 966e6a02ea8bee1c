#pragma once

// The closing checks of the allocation between fiscal partners: for a
// declarant calculated in the fiscal-partner section with values there, a
// return whose automatic optimisation was not run (or was undone by a later
// change, see the main form's recalculation) is reported, and so is an
// allocation that lands exactly on the assessment threshold. They run as the
// last group of the pre-send check.

class TAangifteControle;

void ControleerOptimalisatie(TAangifteControle& controle);
