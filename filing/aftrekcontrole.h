#pragma once

// Rules of the pre-send check on the deductions of the return: annuity
// premiums and their room, the own home (forfait, mortgage account numbers,
// loans from other lenders, the borrowing rule, a future sale date), the
// half allocation of a capital-insurance payment to the partner, care at
// home of the severely handicapped, negative deduction totals, study costs,
// gifts, the performance grant and former partners.

#include <QString>

#include <cstdint>

class TAangifteControle;

// Annuities, then the own home; per person.
void ControleerLijfrenten(TAangifteControle& controle, int persoon);
void ControleerEigenWoning(TAangifteControle& controle, int persoon);
// The pair's half-allocation requests, then box 1433.00 per person.
void ControleerKapitaalverzekeringEnVerblijf(TAangifteControle& controle);
// Per person: negative deduction totals, study costs, gifts; the
// declarant's performance grant.
void ControleerAftrekposten(TAangifteControle& controle, int persoon);
// Per person: the borrowing-rule tip and a future sale date of the home.
void ControleerBijleenregeling(TAangifteControle& controle, int persoon);
// Per person: former partners.
void ControleerExPartners(TAangifteControle& controle, int persoon);

// The person's gift total of a box item; for an M-form filer with the cards
// of his Dutch period, which also sets the check's Dutch-period suffix.
int32_t GiftenTotaal(TAangifteControle& controle, int persoon, int item);
// The explanation of an error code of the former-partner check.
QString ExPartnerMelding(int32_t code);

// Registers the rules above at their place in the check; the group 8/9
// rules after those already registered there. The own-home tips of group 18
// are registered by the caller with the high-Zvw rule that follows them.
void RegistreerAftrekControles();
