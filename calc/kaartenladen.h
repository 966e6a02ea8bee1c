#pragma once

// Loading the box cards into the calculation: every filled card runs its
// box's routine and its amounts are added into the card-column totals under
// the column codes of its box; then the whole return is recalculated. Also
// the card-letter conversions that belong with it (cards of an M-form filer,
// the conversion of last year's return) and the release of cards that do
// not apply.
//
// A released card (state 0) keeps its contents in its slot but is neither
// saved nor loaded again: every load visits the slots 1 .. next-free - 1
// whose state is not 0 when the load reaches them.

#include <QString>

#include <cstdint>

// The flags of the return that the card load sets.
struct TKaartLaadToestand {
    bool Laden = false;          // cleared at the end of every card pass
    bool MerkGezien = false;     // a filled card with the "*" marker was loaded
    uint8_t AangifteStatus = 0;  // read by the main window's action enabling
    uint8_t PersoonVlag[2] = {0, 0};
    uint8_t VolgVlag = 1;
};
TKaartLaadToestand& KaartLaadToestand();
void ResetKaartLaadToestand();

// Releases B/F cards of boxes that take no B/F cards, loads the cards and
// recalculates the whole return.
void LaadKaartenEnHerbereken();

// Rebuilds the code totals and runs the box routine of every filled card.
void LeesKaartenInBerekening();

// Releases "B" and "F" cards of boxes whose letters hold no "C".
void VerwijderOngeldigeBFKaarten();

// The person's filled cards of M-form boxes take the M-form letter ("A" to
// "C" for the declarant, "E" to "G" for the partner); raises the person's
// conversion counter (input 6709).
void ZetKaartenOpMBiljet(int persoon);

// Filled "C" cards become "A", "G" cards become "E".
void ZetKaartSoortenOm();

// Releases every "C" and "G" card.
void VerwijderKaartenCenG();

// Releases "A", "B" and "E" cards of boxes whose letters contain "M".
void VerwijderMKaarten();
