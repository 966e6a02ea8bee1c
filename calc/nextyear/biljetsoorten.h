#pragma once

// Form kinds of the income-tax return (0 none, 3 P, 4 W, 5 F, 6 C, 7 M), the
// profit tests built on them and the check of the personal numbers of a
// person and his partner.
//
// The form kind of a person is item 674 of his block in his calculation
// section. Two facts come from the form-section step of the next-year
// package; until that package registers them the tests fall back to what the
// calculation state holds (see TBiljetDiensten).

#include "foundation/checkedint.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

// One row of the form-kind table.
struct TBiljetSoortRij {
    int32_t Code;
    const char* Letter;
    const char* Omschrijving;
};
// The six rows (codes 0, 3, 4, 5, 6, 7).
const std::array<TBiljetSoortRij, 6>& BiljetSoortTabel();

int32_t BiljetSoortUitKeuze(const QString& keuze);
QString BiljetOmschrijving(int32_t soort);
QString BiljetLetter(int32_t soort);

// Services of the form-section step.
struct TBiljetDiensten {
    // The form-section flag for enterprise items of the person in section s.
    // Unregistered: false.
    std::function<bool(int persoon, int sectie)> OndernemingsvlagGezet;
    // The section that holds the person's figures. Unregistered: the
    // person's calculation section (Berekeningsvariant).
    std::function<int(int persoon)> SectieVanPersoon;
    // The person's partner-present mark of the form sections. Unregistered:
    // a partner is present in the calculation.
    std::function<bool(int persoon)> PartnerMarkering;
};
TBiljetDiensten& BiljetDiensten();
void HerstelBiljetDiensten();

int SectieVanPersoon(int persoon);
// Form kind of the person: item 674 of his block in his section.
int32_t BiljetsoortVanPersoon(int persoon);

bool HeeftWinstgegevens(int persoon);
bool IsCBiljetMetWinst(int persoon);
bool IsMBiljetMetWinst(int persoon);
bool IsWOfFBiljetMetWinst(int persoon);
bool IsWinstaangifte(int persoon);

// The six check flags per person of the personal-number check:
// 1 own number invalid, 2 partner's number invalid, 3 form kind above P,
// 5 both partners have the same number; 0 and 4 are only cleared.
using TBSNVlaggen = ib::BereikArray<bool, 0, 5>;
TBSNVlaggen& BSNControleVlaggen(int persoon);
void WisBSNControleVlaggen();

// True when none of the person's flags is set after the check.
bool ControleerBSNsPersoon(int persoon, bool controleerBiljet);
