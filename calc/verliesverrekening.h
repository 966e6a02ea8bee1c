#pragma once

// Loss set-off per person, after the tax of the year is known: the box-1 loss
// of 2021 is carried back against the income of the three preceding years,
// the earlier box-1 losses set off this year are spread over the years they
// come from (oldest first), the box-2 loss of 2021 is carried back one year
// and the earlier box-2 losses set off this year are spread likewise. The
// results are inputs of the person (shown by the assessment screen and
// stored with the return) and the loss tables of the return.
//
// Items are read from the person's own section and block. A loss item of
// -2147483648 cannot be negated and stops the pass with the overflow error.

#include <array>

class TRekenStappen;

// The years of the rows of the loss tables of earlier years (rows 0..8,
// oldest first: the losses of 2012..2020) and the last year in which each
// loss can still be set off: nine years after the loss for the losses up to
// 2018, six years for the losses from 2019 on.
struct TVerliesjaar {
    int Jaar;
    int VerrekenbaarTot;
};
constexpr int AantalVerliesjaren = 9;
const std::array<TVerliesjaar, AantalVerliesjaren>& Verliesjaren();

// The set-off of one person (0 declarant, 1 partner).
void BerekenVerliesverrekeningPersoon(int persoon);

// Both persons, then item 11 of the foreign-period block of every section.
void BerekenVerliesverrekening();

// Registers BerekenVerliesverrekening as step 13 of the full recalculation.
void RegistreerVerliesverrekeningStappen(TRekenStappen& stappen);
