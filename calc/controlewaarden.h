#pragma once

// Values of the last recalculation that the pre-send check reads besides the
// items: the division of the box-3 base between fiscal partners, whether
// that division or the green-investment exemption matters for the
// allowances and credits, the box-3 redress recalculation with debts, and
// the allowance results. They read the calculation's state and change
// nothing.

#include <QString>

#include <cstdint>

// The partners divided the joint box-3 base themselves (their own division
// stands in the fiscal-partner section), and the declarant's share of it.
bool Box3VerdelingGekozen();
long double Box3VerdelingAandeel();
// The joint yield base was divided by the allowance threshold rule, so the
// division the partners choose changes the allowances.
bool VerdelingGrondslagVanBelang();
// Fiscal partners with a joint green-investment exemption who left its
// division to the calculation.
bool VrijstellingGroenVanBelang();
// The persons are fiscal partners for part of the year only, where the
// partner rules of the allowances differ from those of the income tax.
bool PartnerregelsToeslagen();
// The box-3 redress recalculation ran on a return with debts.
bool SchuldenRechtsherstel();
// The rent-range message of the rent allowance; empty when none.
QString HuurtoeslagMelding();
bool ZorgtoeslagBerekend();
// The computed rent allowance per month (2021).
long double HuurtoeslagPerMaand();
// With a non-zero total: the box code is a code of the box table, so its
// cards belong to the person the total was taken for. False for a zero total.
bool CodeToegestaanVoorPersoon(int32_t totaal, const QString& code, int persoon);

// The marriage state and the partner situation of the last recalculation,
// as texts.
QString HuwelijkseStaatTekst();
QString PartnersituatieTekst();
// Per person: the person's name, the name of the fiscal partner (empty
// without fiscal partnership) and of the marriage partner (empty when not
// married in the year).
struct TPartnerGegevens {
    QString Naam;
    QString FiscalePartner;
    QString HuwelijksPartner;
};
TPartnerGegevens PartnerGegevens(int persoon);
