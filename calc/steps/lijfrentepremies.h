#pragma once

// The annuity-premium step of the main pass: the annual room of 2021, the
// reservation room built from the unused annual rooms of 2014..2020, the
// deductible premiums within both rooms and the room that is left for the
// next year.
//
// Layout of the per-person annual-room table (stream block 1031): per person
// eight rows of 21 signed 32-bit amounts, row 0 is 2013 and row 7 is 2020.
// The rows of 2014..2020 are computed from the figures of the row itself and
// of the row of the year before. Fields entered by the user: f0 income,
// f1 pension accrual, f2 increase of the old-age reserve, f3 premiums
// deducted in the annual room of the year, f12 reservation room used earlier,
// f14 entered remainder (replaces the computed one when positive), f17 net
// pension premiums. Fields written by the step: f4 franchise, f5 premium base,
// f6 gross room, f7 pension-accrual part, f8 total reduction, f9 room after
// reductions, f10 used now, f11 remainder, f13 unused room carried forward,
// f15 unused room as computed (before an entered remainder), f16 over-age
// mark, f18 net pension premiums divided by the year's divisor. f19 and f20
// are not used. The 2021 annual room takes its amounts A..D from the 2020
// row: A = f0, B = f1, C = f2, D = f17.

#include <cstdint>

class TRekenStappen;

namespace lr {
constexpr int Rijen = 8;
constexpr int Velden = 21;
constexpr int EersteJaar = 2013;
constexpr int Inkomen = 0, Pensioenaangroei = 1, ToenameFOR = 2, PremiesJaarruimte = 3, Franchise = 4,
              Premiegrondslag = 5, BrutoRuimte = 6, AangroeiDeel = 7, TotaleVermindering = 8, Ruimte = 9,
              Benut = 10, Restant = 11, EerderBenut = 12, NietBenut = 13, IngevoerdRestant = 14,
              Resultaat = 15, BovenAOW = 16, NettoPensioenpremies = 17, Omgerekend = 18;
}  // namespace lr

// Field `veld` of row `rij` (0 = 2013) of person p's annual-room table.
int32_t JaarruimteVeld(int persoon, int rij, int veld);
void ZetJaarruimteVeld(int persoon, int rij, int veld, int32_t waarde);

void BerekenLijfrentePremies(int persoon);
void BerekenJaarruimte(int persoon);
void BepaalReserveringsruimte(int persoon);

void RegistreerLijfrenteStappen(TRekenStappen& stappen);
