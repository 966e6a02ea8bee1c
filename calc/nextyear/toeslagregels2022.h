#pragma once

// The allowance formulas of 2022 as the allowance steps call them for the
// next-year indication. The formulas themselves are the rules of the following
// year (calc/fiscal/volgjaarregels); this adds the rent-allowance parts in the
// form the steps use and puts everything into the steps' table.

#include "calc/toeslagregels.h"

// The parts A, B and C of the 2022 rent allowance of a household; a young
// household without children gets nothing above the quality-discount limit,
// and part C counts only for one person or a household of elderly persons.
void BerekenHuurtoeslagDelen(const THuurDelenIn& in, THuurDelenUit& uit);

// Puts the 2022 formulas into the allowance steps' table.
void RegistreerToeslagFormules2022(TToeslagRegels& regels);
