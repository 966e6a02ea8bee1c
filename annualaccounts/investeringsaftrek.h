#pragma once

// The investment deductions of the 2021 tax year: the small-scale (KIA),
// energy (EIA) and environment (MIA) deductions over an enterprise's
// investment records and BVO rows, the disinvestment addition over a
// person's disinvestments and the part of earlier years' deductions that
// falls in this year. The enterprise pass collects its totals in
// Investeringstotalen; the person passes write the person's inputs
// 6231-6236, 6238 and 6239.

#include "returndoc/ondernemingen.h"

#include <functional>

// BerekenInvesteringsaftrek: the enterprise pass over the current
// enterprise's rows 1-100, its BVO rows 101-200 and its earlier years' rows
// 301-350 (the annual accounts of `onderneming` must be in the areas).
void BerekenInvesteringsaftrek(TOnderneming& onderneming);
// BerekenDesinvesteringen: the person's rows 201-250.
void BerekenDesinvesteringen(int persoon);
// BerekenVoorgaandeJaren: the person's rows 251-300.
void BerekenVoorgaandeJaren(int persoon);
// The three passes for one person (0 declarant, 1 partner).
void BerekenInvesteringsaftrekVoorPersoon(TOnderneming& onderneming, int persoon);

// The calculation the main window runs, set at start-up. While it is not
// set, nothing is computed and the inputs keep their values.
using TInvesteringsaftrekBerekening = std::function<void(TOnderneming& onderneming, int persoon)>;
TInvesteringsaftrekBerekening& InvesteringsaftrekBerekening();

// The row previews of the entry dialog. An enterprise's earlier-years
// record (element 2, the enterprise as a whole): this year's and next
// year's part of its deduction, as the enterprise pass computes them; true
// when it was taken into use within the financial year.
bool BerekenVoorgaandJaarRegelOnderneming(ib::TRecordBytes& record);
// A person's earlier-years row: taken into use before 2022 (the year of its
// date a number not above 2021), the open deduction falls in this year;
// otherwise up to the amount paid, the rest next year.
void BerekenVoorgaandJaarRegelPersoon(TInvesteringsRegel& regel);
// A BVO row's share: 100 % unless its kind is "a".
void ZetBVOAandeel(TInvesteringsRegel& regel);

// Person 0 declarant, 1 partner.
void BerekenInvesteringsaftrekPersoon(TOnderneming& onderneming, int persoon);
