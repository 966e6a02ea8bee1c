#pragma once

// Tax per box: the box-1 tax part over the brackets with the rate adjustment
// of base-reducing items, the national-insurance premiums over the premium
// base and the person's periods, the reduction for income taxed at a treaty
// rate, the box-2 and box-3 tax, the relief for income taxed abroad, the
// deduction of foreign tax of the year and of earlier years per box, the
// credit for an expiring box-2 loss, and the total tax and premiums due
// before tax credits. Section s (0..2), person p (0 declarant, 1 partner).

#include "foundation/checkedint.h"

#include <cstdint>

class TRekenStappen;

// The premium percentages a person's premiums were computed with.
struct TPremiePercentages {
    long double Totaal = 0;
    long double AOW = 0;
    long double Anw = 0;
    long double Wlz = 0;
};

// Working results of the step, cleared with the calculation store.
struct TBelastingPerBoxGegevens {
    ib::BereikArray<TPremiePercentages, 0, 1> PremiePercentages;
    // The relief fractions per section and person: 0 box-1 share of the
    // taxable income, 2 box-3 share of the joint yield base, 3 relief box 1,
    // 5 relief box 3, 6..8 foreign income per box.
    long double& Verminderingsbreuk(int sectie, int persoon, int nummer);
    // Set when neither income outside the insured period nor a premium
    // answer applies, so that the premiums follow from the base alone.
    bool& VolledigePremieplicht(int sectie, int persoon);

    void Wis();

private:
    long double m_breuken[3][2][10] = {};
    bool m_volledig[3][2] = {};
};

TBelastingPerBoxGegevens& BelastingPerBoxGegevens();

void BerekenDagenVoorAOW(int persoon);
void BepaalPremiegrondslag(int sectie, int persoon);
void BerekenBelastingPerBox(int sectie, int persoon);
void BerekenVoorkomingDubbeleBelasting(int sectie, int persoon);
void TelVerminderingenOp(int sectie);
void BerekenBelastingStap();

// Registers the steps above and the clearing of the working results.
void RegistreerBelastingPerBoxStappen(TRekenStappen& stappen);
