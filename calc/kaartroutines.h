#pragma once

// The per-box card routines. Some boxes derive part of a card from what the
// user typed (a deduction from days and distance, a taxable part from a
// value and a percentage, a marker when a required field is missing); the
// box's row names the routine by number (TCode::Routine). BerekenKaart runs
// it on the current card HuidigeKaart(); the caller has loaded the card and
// the box's row (HuidigeCode()) and writes the card back afterwards.
//
// The routines live in the calculation because they call its tax rules
// (calc/fiscal) and read its per-person state; the box screen and the
// loading of the cards both call them from here.
//
// A routine keeps no state: running it twice on a card gives the same card.
// Guarded sums raise EIntOverflow; text comparisons are case-sensitive.

#include <QString>

#include <cstdint>

class TKaart;

// Runs routine `routine` on HuidigeKaart(); numbers without a routine do
// nothing.
void BerekenKaart(uint8_t routine);

// The same on a given card (the routines never look at another card).
void BerekenKaartOp(TKaart& kaart, uint8_t routine);

// Sale correction of box-3 real estate: the part of value v that stays for
// a sale in month m (1..12) of the year, for the card's person (1 for owner
// letter "E", otherwise 0). 0 unless the person is a qualifying candidate.
int32_t VerkoopCorrectie(int32_t waarde, int maand, int persoon);
