#pragma once

// World income and the qualifying test for non-residents. For the declarant
// (0), the partner (1) and the couple (2) the world-income table holds rows
// 101..170 in three columns: 0 taxed in the Netherlands (N), 1 abroad (B)
// and 2 the world total (W). The table lives in the stored person results
// (slot kolom * 70 + rij - 100) and is saved with the return.

#include "calc/rekenvariabelen.h"

#include <QString>

#include <array>
#include <cstdint>

class TRekenStappen;

namespace wi {
constexpr int N = 0;
constexpr int B = 1;
constexpr int W = 2;
constexpr int EersteRij = 101;
constexpr int LaatsteRij = 170;
}  // namespace wi

// Row r of column k of person p (0..2); ERangeError outside the table. The
// table lies in the person result figures (slot kolom * 70 + rij - 100 of
// 1..210): with the three numbers checked the slot is within range, so the
// figure is read without checking it again. Always inline: the world-income
// step reads and writes a few hundred figures per recalculation.
[[gnu::always_inline]] inline int32_t& Wereldwaarde(int persoon, int kolom, int rij)
{
    ib::ChkIndex(persoon, 0, 2);
    ib::ChkIndex(kolom, 0, 2);
    ib::ChkIndex(rij, wi::EersteRij, wi::LaatsteRij);
    const int slot = kolom * 70 + (rij - wi::EersteRij) + 1;
    return RekenGegevens().Bewaard.PersoonResultatenData()[persoon * 210 + slot - 1];
}

void TelWereldRij(int persoon, int rij, int bron, bool optellen);
void WisWereldRij(int persoon, int rij);
// W := N + B for a person with the qualifying candidacy, otherwise N.
void TelWereldKolommen(int persoon, int rij);

struct TWereldinkomenGegevens {
    // "    = 95% van " per person and for the couple (at most 40 characters).
    std::array<QString, 3> Teksten;
    // Per person: the savings variant replaced the yield (0 in N/B, 1 in W).
    std::array<std::array<bool, 2>, 2> SpaarvariantWereld{};
    // Per person the other person's amounts of income taxed in another
    // country: 0 wage and pension, 1 sportsmen and artists, 2 dividend,
    // interest and royalties, 3 other (M-form), 4 the box-1 total, 6 the
    // box-2 amount (otherwise); read by the partner part of the instance.
    std::array<std::array<int32_t, 11>, 2> Afdruk{};
    // The box-3 yield method ("a", "b" or "c").
    QString Box3Rendementsmethode = QStringLiteral("a");
};
TWereldinkomenGegevens& WereldinkomenGegevens();
void ResetWereldinkomenGegevens();

void BerekenWereldinkomen();
// Row 121 of an M-form filer again, on row 120 as the last run left it: what
// a second run of BerekenWereldinkomen on unchanged inputs changes.
void BerekenWereldRij121();
void VerwerkWereldinkomen();

void RegistreerWereldinkomenStappen(TRekenStappen& stappen);
