#pragma once

// What the printed return form and the filing message need after the main
// pass: which sections of the form apply to each person (68 one-byte flags
// per calculation section and block), the form kind the person finally files
// (items 672, 673 and 674), the rate text of the first brackets and the
// partner marks of the print.

#include "foundation/checkedint.h"

#include <array>
#include <cstdint>

class TRekenStappen;

constexpr int AantalRubriekVlaggen = 68;
constexpr int AantalRubriekBlokken = 10;

struct TAangifteRubrieken {
    // Section 0..2 x block 0..9 x flag 0..67.
    std::array<uint8_t, 3 * AantalRubriekBlokken * AantalRubriekVlaggen> Vlaggen{};
    // Per person the M-form summary: two flags and a copy of the first.
    std::array<std::array<uint8_t, 3>, 2> MBiljetSamenvatting{};
    // Per person the section whose figures the form shows (-1: not yet set).
    std::array<int, 2> FigurenSectie{-1, -1};

    void Wis();
};
// The table and its reset (tests). Inline, as the flags are set one by one.
namespace arintern {
extern TAangifteRubrieken* Rubrieken;  // the table once it exists
TAangifteRubrieken& MaakRubrieken();
}  // namespace arintern
inline TAangifteRubrieken& AangifteRubrieken()
{
    return arintern::Rubrieken ? *arintern::Rubrieken : arintern::MaakRubrieken();
}
void ResetAangifteRubrieken();

// Flag f of block b of section s; range checked.
inline uint8_t& RubriekVlag(int s, int b, int f)
{
    ib::ChkIndex(s, 0, 2);
    ib::ChkIndex(b, 0, AantalRubriekBlokken - 1);
    ib::ChkIndex(f, 0, AantalRubriekVlaggen - 1);
    return AangifteRubrieken().Vlaggen[static_cast<std::size_t>((s * AantalRubriekBlokken + b) * AantalRubriekVlaggen + f)];
}

// Fills the flags of sections 0 up to `laatsteSectie` and the form kind of
// both persons, then the return-form texts and M-form summary that follow.
void BepaalAangifteRubrieken(int laatsteSectie);
// Per person the rate text of the first brackets and the partner marks.
void ZetTariefTeksten();
void WisPartnerAanwezigMarkering(int persoon);

// The section whose figures the form shows for the person, as ZetTariefTeksten
// recorded it; the person's calculation section before that.
int FigurenSectie(int persoon);

// Registers BepaalAangifteRubrieken, ZetTariefTeksten and
// WisPartnerAanwezigMarkering, the clearing of the flag table, and the
// services that the form-kind tests and the check predicates ask of this
// step (enterprise flag, section of the figures, partner mark, section flags).
void RegistreerAangifteRubriekStappen(TRekenStappen& stappen);
