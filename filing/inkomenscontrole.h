#pragma once

// Rules of the pre-send check on box-1 income and what depends on it: the
// youngest child of the combination credit, revision interest, negative
// totals, wage and benefit rows, the labour tax credit, annuity and
// life-course surrenders, the Zvw contribution, the elderly credits, world
// income in the taxable income and the premium liability. Each routine adds
// its warnings to the running check; RegistreerInkomensControles puts them
// at their place in the check.

class TAangifteControle;

// Declarant only: the youngest child of the income-dependent combination credit.
void ControleerJongsteKind(TAangifteControle& controle);
// Per person: revision interest (the counter-proof dates for the declarant
// only) and negative income totals.
void ControleerRevisierenteEnNegatieveTotalen(TAangifteControle& controle, int persoon);
// Per person: the high Zvw contribution not yet marked.
void ControleerHogeZvwBijdrage(TAangifteControle& controle, int persoon);
// Per person, each its own rule: tips, combination credit, elderly credits,
// world income in the taxable income.
void ControleerFooien(TAangifteControle& controle, int persoon);
void ControleerCombinatiekorting(TAangifteControle& controle, int persoon);
void ControleerOuderenkorting(TAangifteControle& controle, int persoon);
void ControleerWereldinkomenInBelastbaar(TAangifteControle& controle, int persoon);
// Per person: wage and benefit rows, the labour credit, surrenders.
void ControleerLoonEnUitkeringen(TAangifteControle& controle, int persoon);
// Per person, in the check's final loop: Zvw contribution too high; the
// premium liability.
void ControleerZvwTeHoog(TAangifteControle& controle, int persoon);
void ControleerPremieplicht(TAangifteControle& controle, int persoon);

// Registers the rules of the groups 2, 8/9, 20 and 22. The high-Zvw rule
// (group 18) and the two final-loop rules are registered by the caller, as
// their places depend on rules of other groups.
void RegistreerInkomensControles();
