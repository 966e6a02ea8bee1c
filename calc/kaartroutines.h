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
#include <span>

class TKaart;

// Runs routine `routine` on HuidigeKaart(); numbers without a routine do
// nothing.
void BerekenKaart(uint8_t routine);

// The same on a given card (the routines never look at another card).
void BerekenKaartOp(TKaart& kaart, uint8_t routine);

// The amount columns (0..18, as bits 1 << column) that a routine writes and
// those it computes from. A column the routine only brings into range (a
// percentage set to 100, days capped at 7) counts as read, not written: it
// stays the user's input. The box table shows a written column as computed
// (read-only) and a read column as editable; the table test holds the box
// table to this.
struct TKaartRoutineKolommen {
    uint8_t routine;
    uint32_t schrijft;
    uint32_t leest;
};

// The columns of `routine`; a number without a routine gives empty sets.
TKaartRoutineKolommen KolommenVanKaartRoutine(uint8_t routine);

// Every routine that the box table may select, in number order.
std::span<const TKaartRoutineKolommen> KaartRoutineKolommen();

// Sale correction of box-3 real estate: the part of value v that stays for
// a sale in month m (1..12) of the year, for the card's person (1 for owner
// letter "E", otherwise 0). 0 unless the person is a qualifying candidate.
int32_t VerkoopCorrectie(int32_t waarde, int maand, int persoon);
