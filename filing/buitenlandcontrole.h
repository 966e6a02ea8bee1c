#pragma once

// Rules of the pre-send check for a taxpayer who lived abroad for (part of)
// the year or claims to be a qualifying foreign taxpayer: countries of
// nationality and residence, the Dutch tax liability, the world-income and
// premium-income table, deviating tax rates, periods of qualification and
// migration. Registered into the foreign-situation group at start-up.

#include <QString>

class TAangifteControle;

// " (XXX alleen in utzonderlijke situaties toegestaan)" for "XXX", else empty.
QString XXXOpmerking(const QString& landcode);

// Per person: every rule of a person with a foreign situation, or the one
// rule of a person without.
void ControleerBuitenlandsePersoon(TAangifteControle& controle, int persoon);
// After both persons: the pair's qualifying claim without Dutch income.
void ControleerBuitenlandsPaar(TAangifteControle& controle);
// In the final per-person loop: the special payment of the general tax
// credit to a person abroad needs the partner's data sent along.
void ControleerUitbetalingAHK(TAangifteControle& controle, int persoon);

void RegistreerBuitenlandControles();
