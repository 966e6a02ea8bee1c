#pragma once

// Rules of the pre-send check on the personal data that go into the send
// file: personal numbers, names, initials, birth dates, addresses, the
// representative of a deceased person, the form kind the calculation chose,
// the partner situation and the refund account numbers. Each routine adds
// its warnings to the running check; they register into their group at
// start-up (RegistreerPersoonsControles).

#include <QString>

class TAangifteControle;

// The person screen's page a warning links to: kind 4 the situation page;
// kind 2 the other person's page; any other kind the person's own page.
QString PersoonPad(int persoon, int soort);

// Per person: the flags of the personal-number check.
void ControleerBSNMeldingen(TAangifteControle& controle, int persoon);
// Form kind used, birth date, names, representative, e-mail, addresses,
// divorce.
void ControleerPersoonsgegevens(TAangifteControle& controle);
// Marriage period, the M-form combination, death.
void ControleerHuwelijksperiodeEnOverlijden(TAangifteControle& controle);
// Refund account numbers.
void ControleerRekeningnummers(TAangifteControle& controle);

// Registers the four routines above at their place in the check.
void RegistreerPersoonsControles();
