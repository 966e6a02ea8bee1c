#pragma once

// The totals of the annual-accounts cards of the current enterprise.
//
// The annual accounts keep their own card store, laid out like the return's
// (1600 slots of a 16-bit state and a 311-byte card), their own box table of
// at most 175 rows (a code, a field-routine number and 18 column item
// numbers) and 1001 totals. The annual-accounts subsystem sits above the
// calculation, so these data live here: it fills the box table and the cards
// of the current enterprise and registers the routine that completes a card
// by its row's formula (VoerVeldBerekeningUit); BerekenJaarstukTotalen turns
// the cards into the totals.

#include "foundation/checkedint.h"
#include "returndoc/kaartenbak.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace js {
constexpr int MaxDoostabelRegels = 175;
constexpr int AantalKolommen = 18;
constexpr int EersteTotaal = 1;
constexpr int LaatsteTotaal = 1001;
}  // namespace js

struct TJaarstukRegel {
    QString Code;
    int32_t VeldRoutine = 0;
    // Per column 1..18 (index 0..17) the total that its amounts go to; 0 none.
    std::array<int32_t, js::AantalKolommen> Kolommen{};
};

struct TJaarstukGegevens {
    // JaarstukKaartenbak: its next-free-slot number is the position counter
    // (one more than the number of filled cards).
    TKaartenbak Kaarten;
    // JaarstukDoostabel, built once at start-up by the annual accounts.
    std::vector<TJaarstukRegel> Doostabel;
    // JaarstukTotalen: total n at position n; total 1 is the marker.
    ib::BereikArray<int32_t, js::EersteTotaal, js::LaatsteTotaal> Totalen;
    // Three values kept beside the totals, cleared with them.
    std::array<int32_t, 3> Bijwaarden{};
    // The current row of the box table (-1 none) and the state word of the
    // card in the current-card buffer (HuidigeKaart).
    int HuidigeRegel = -1;
    int16_t HuidigeStatus = 0;
    // The field routine of the annual accounts; runs routine n of the current
    // row on the current card and may change its amounts.
    std::function<void(int)> VeldBerekening;
};

TJaarstukGegevens& JaarstukGegevens();
// Everything back to the start state, the registered field routine included (tests).
void ResetJaarstukGegevens();

// Runs the registered field routine; nothing when none is registered.
void VoerVeldBerekeningUit(int routine);

// Recomputes the totals from the cards of the current enterprise: each card
// is completed by its row's field routine and every column with an item
// number adds the card's amount to that total. The current-card buffer is
// restored afterwards.
void BerekenJaarstukTotalen();
