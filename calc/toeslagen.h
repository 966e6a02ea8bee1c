#pragma once

// Allowance indications: the health-care allowance, the rent allowance, the
// childcare allowance and the child budget a household may claim, for 2021
// and as an indication for 2022. The steps collect the formulas' inputs from
// the return (when the link answer is "j"), decide which household members
// and months count, call the formulas (toeslagregels.h) and put the results
// into the calculation inputs and items, where they are stored with the
// return and may be overridden by hand. The health-care and rent allowances
// run at the end of every full recalculation; the assessment screen runs all
// four.

#include <QString>

#include <array>
#include <cstdint>

class TRekenStappen;

// Results of the allowance steps that are not calculation inputs.
struct TToeslagGegevens {
    struct TOpvangRij {
        long double MaxUurprijs = 0;
        long double VergoedeUren = 0;
        int32_t Vergoed2021 = 0;  // reimbursable costs per month
        int32_t Vergoed2022 = 0;
        int32_t Toeslag2021 = 0;
        int32_t Toeslag2022 = 0;
        int32_t KostenPerMaand = 0;
        long double Percentage2021 = 0;  // of the reimbursable costs, per cent
        long double Percentage2022 = 0;
        bool EersteKind = false;
    };
    std::array<TOpvangRij, 5> Opvang;
    // Rent allowance per year (0 = 2021, 1 = 2022): the total per month, the
    // maximum rent used, and the room value.
    std::array<long double, 2> HuurTotaal{};
    std::array<long double, 2> HuurMaximaal{};
    long double Kamerwaarde = 0;
    // The rent-range message; it lives until the next run.
    QString HuurMelding;
    // The health-care allowance was computed from the return's figures.
    bool ZorgtoeslagBerekend = false;
};
TToeslagGegevens& ToeslagGegevens();
void ResetToeslagGegevens();

// min(max(0, a - b), max(0, c - b)).
long double DeelTussenGrenzen(long double a, long double b, long double c);
// Half up to cents.
long double RondAfOpCentenReeel(long double x);
bool JongeHuurder(int32_t leeftijdAangever, int32_t leeftijdPartner, bool metKind);

void TelKindInMaand(int jaar, int maand, const QString& geboortedatum);
void TelKinderenPerMaand(int jaar);

void BepaalToetsingsinkomen();
// The kind of care of the five childcare rows ("b", "d", "g" or "h") is
// typed into the return answers 11009..11013 and stored with them; the rows
// that the estimate and the print read hold it as one lower-case letter (a
// blank when empty). These copy it from the answers into the rows and back.
void KinderopvangSoortenUitAntwoorden();
void KinderopvangSoortenNaarAntwoorden();
void BerekenKindgebondenBudget();
void BerekenZorgtoeslag();
void BerekenHuurtoeslagJaar(int jaar);
void BerekenHuurtoeslag();

// What the assessment screen and its print part run: test income and
// childcare, child budget, health care, rent.
void BerekenAlleToeslagen();

// Registers rows 14 and 15 of the full recalculation.
void RegistreerToeslagStappen(TRekenStappen& stappen);
