#pragma once

// The allowance formulas of 2022 for the next-year indication: health-care
// allowance alone and for a couple, child budget, the maximum childcare
// costs, the basic rent and the parts of the rent allowance. Whole euros in
// 32-bit integers; each formula keeps its own rounding.

#include "calc/toeslagregels.h"

#include <QChar>
#include <QString>

#include <array>
#include <cstdint>

// Standard premium minus the norm premium (threshold x rate on the
// threshold + the income above it x rate above, truncated); 0 below 24.
int32_t ToeslagNaNormpremie(long double standaardpremie, int32_t inkomen, int32_t drempel, int32_t& normpremie,
                            long double percentageBoven, long double percentageDrempel);

int32_t ZorgtoeslagFormuleAlleen(int32_t inkomen, int32_t maanden, int32_t vermogen, int32_t& normpremie,
                                 long double factor, const QString& verzekerd);
int32_t ZorgtoeslagFormulePartners(int32_t inkomen, int32_t maanden, int32_t vermogen, int32_t& normpremie,
                                   long double factor1, long double factor2, const QString& verzekerd1,
                                   const QString& verzekerd2);

// Outputs: 0 income reduction, 1 single-parent supplement, 2 supplement
// 16-17, 3 supplement 12-15, 4 base amount. `alleenstaand` 1 for a single
// parent; the assets are before the exemption.
int32_t KindgebondenBudgetBedrag(int32_t inkomen, int32_t vermogen, int32_t onder12, std::array<int32_t, 5>& uit,
                                 int32_t alleenstaand, int32_t van16tot17, int32_t van12tot15);

int32_t MaximaleOpvangkosten(QChar soort, long double uurprijs, long double urenGewerkt, long double urenOpvang);

// Household: members besides the declarant (negative: 0).
long double BasishuurHuurtoeslag(int32_t huishouden, int32_t inkomen, int32_t leeftijd);
long double DeelBoven(long double grens, long double vloer, long double huur);
void BerekenHuurtoeslagDelen(const THuurDelenIn& in, THuurDelenUit& uit);

// Puts the formulas above into the allowance steps' table.
void RegistreerToeslagFormules2022(TToeslagRegels& regels);
