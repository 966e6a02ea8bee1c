#pragma once

// The steps that carry the person records into the calculation and into the
// text blocks of the return form: the periods of national-insurance premium
// liability, the name-and-address blocks of both persons, the return-form
// person blocks with the partner block and the representative, and a few
// per-person marks in the code totals.
//
// The full recalculation runs BepaalPremieperiodes for both persons before
// the main pass and VulAangifteTeksten after it; the person screen runs
// VulInvoerUitPersonen when it is left.

#include <QString>

#include <cstdint>

class TRekenStappen;

// The default period of the premium liability: "0101-3112", or up to the day
// and month of death for a person who died.
QString StandaardPremieperiode(int persoon);
// Premium answers "n", "j" (an empty or other answer counts as "j") or "d"
// into the period fields 10109 / 10110, the liability codes (items 683, 684,
// 682), the premium-period record and items 680, 681, 608 and 666, in every
// section; item 756 := 0 afterwards.
void BepaalPremieperiodes(int persoon);

// "Ja" for 0, "Nee" for 1, "Deels" for 2, otherwise empty.
QString JaNeeDeelsTekst(int32_t code);
// Upper case; a valid Dutch postcode keeps only its digits and capitals,
// anything else gives an empty text.
QString NormaliseerPostcode(const QString& tekst);
bool LeegTekst(const QString& tekst);

void VulNaamAdresBlok(int persoon);
void KopieerNaamAdresBlokken();
void VulInvoerUitPersonen();

// The partner block of the person's return-form texts (when it applies).
void VulPartnerBlok(int persoon);
void VulAlgemeneTeksten();
void ZetCodeMarkeringen(int persoon);
void ZetCodeMarkeringenBeide();
void ZetPremieMarkering(int persoon);
void VulAangifteTeksten();

// Code-total mark 1252: the person's activities were transferred or stopped.
void BepaalBijtelling(int persoon);

// The person's own home at the end of the year: the last of the person's
// "1110.00" cards whose period ends on 31 December, with its WOZ value and
// its value for the next year. Kept by BepaalEindejaar in every full
// recalculation; empty when the person has no such card.
struct TEindejaarWoning {
    QString Periode;
    int32_t Waarde = 0;
    int32_t WaardeVolgendJaar = 0;
};
const TEindejaarWoning& EindejaarWoning(int persoon);
void WisEindejaarWoningen();
void BepaalEindejaar(int persoon);
// The declarant's end-of-year own-home amount for the next-year figures:
// with the take-over flag the value of the end-of-year card, otherwise the
// card's value of the other kind (its value for the next year), or its value
// when no value for the next year was given.
int32_t EindejaarWoningBedrag(bool overname);

// Registers BepaalEindejaar, BepaalPremieperiodes, VulAangifteTeksten and
// BepaalBijtelling, and the end-of-year own-home amount of the next-year figures.
void RegistreerPersoonstekstStappen(TRekenStappen& stappen);
