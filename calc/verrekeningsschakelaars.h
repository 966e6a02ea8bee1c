#pragma once

// Whether the relief for box-2 and box-3 income taxed abroad of fiscal
// partners is computed jointly, and the declarant's share of the joint box-3
// relief; the filing divides the joint foreign rows by them. Cleared with
// the calculation's side arrays.

struct TVerrekeningsSchakelaars {
    bool Box2Gezamenlijk = false;
    bool Box3Gezamenlijk = false;
    long double Box3AandeelAangever = 0;
};

TVerrekeningsSchakelaars& VerrekeningsSchakelaars();
