#pragma once

// The box-3 sections of the tax step of the expected assessments: the relief
// for immovable property abroad, by the statutory system or by the savings
// variant of the restored box-3 yield, and the comparison of the box-3
// benefit and tax by the statutory system, the actual yield and the savings
// variant.

#include <cstdint>

// The person's box-3 yield follows the savings variant.
bool Rechtsherstel(int persoon);

void SchrijfAftrekOnroerendBox3(int sectie, int persoon);
void SchrijfAftrekOnroerendSpaarvariant(int sectie, int persoon);
void SchrijfBox3Spaarvariant(int sectie, int persoon);

// The person's share of the actual yield and its tax: the yield (taken as
// zero when negative) times the share of the yield base, truncated; nothing
// when the base is not positive.
struct TRendementsaandeel {
    int32_t Aandeel = 0;
    int32_t Belasting = 0;
};
TRendementsaandeel RendementsaandeelBox3(int32_t rendement, int32_t aandeel, int32_t grondslag);
