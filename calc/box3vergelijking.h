#pragma once

// Box-3 levy by year, 2017 to 2022: the statutory method (fixed deemed yields
// per bracket) against the actual method (savings, other assets and debts at
// their own rates), and the difference that may be claimed back. The box-3
// planning calculator and the assessment print call the comparison per year;
// the return's own box-3 step is a different one.
//
// The year table is filled once at start-up (InitBox3Jaarparameters); each
// calculation overwrites the result fields of its year, which the callers
// then read for display and print. Only the six years exist; any other year
// raises ERangeError.

#include <cstdint>

struct TBox3Jaar {
    // Parameters.
    int32_t Tarief = 0;            // levy rate, whole percent
    int32_t Schuldendrempel = 0;   // debt threshold
    int32_t Reserve = 0;           // spare
    int32_t Vrijstelling = 0;      // exemption
    int32_t EindeSchijf1 = 0;      // end of bracket 1, exemption included
    int32_t BreedteSchijf2 = 0;    // width of bracket 2
    long double ForfaitairSparen = 0;    // deemed savings yield %
    long double ForfaitairBeleggen = 0;  // deemed investment yield %
    long double WerkelijkSparen = 0;     // actual savings rate %
    long double WerkelijkOverig = 0;     // other-assets rate %
    long double WerkelijkSchulden = 0;   // debts rate %

    // Results of the statutory method.
    int32_t Bezittingen = 0;
    int32_t SchuldenBovenDrempel = 0;
    int32_t NettoVermogen = 0;
    int32_t Grondslag = 0;
    int32_t GrondslagAangever = 0;
    int32_t GrondslagPartner = 0;
    int32_t RendementAangever = 0;
    int32_t RendementPartner = 0;
    int32_t HeffingAangever = 0;
    int32_t HeffingPartner = 0;
    int32_t TotaalRendement = 0;
    int32_t TotaalHeffing = 0;

    // Results of the actual method.
    int32_t RendementSparenWerkelijk = 0;
    int32_t RendementOverigWerkelijk = 0;
    int32_t SchuldenBovenDrempelWerkelijk = 0;
    int32_t RendementSchuldenWerkelijk = 0;
    int32_t WerkelijkRendement = 0;
    long double EffectiefPercentage = 0;
    int32_t WerkelijkRendementAangever = 0;
    int32_t WerkelijkRendementPartner = 0;
    int32_t WerkelijkeHeffingAangever = 0;
    int32_t WerkelijkeHeffingPartner = 0;
    int32_t WerkelijkeTotaalHeffing = 0;

    // Results of the comparison.
    int32_t VerschilAangever = 0;
    int32_t VerschilPartner = 0;
    int32_t VerschilTotaal = 0;
};

constexpr int Box3EersteJaar = 2017;
constexpr int Box3LaatsteJaar = 2022;

// The record of a year (2017..2022).
TBox3Jaar& Box3Jaren(int jaar);

// Fills the parameters of the six years and clears their results.
void InitBox3Jaarparameters();

// The statutory yield of a base above the exemption.
int32_t Box3ForfaitairRendement(int jaar, int32_t grondslag, bool partners);

// Levy by the statutory and by the actual method.
int32_t Box3HeffingForfaitair(int jaar, int32_t spaargeld, int32_t overigeBezittingen, int32_t partnerDeel,
                              long double partnerPercentage, bool partners, int32_t schulden);
int32_t Box3HeffingWerkelijk(int jaar, int32_t spaargeld, int32_t overigeBezittingen, int32_t partnerDeel,
                             long double partnerPercentage, bool partners, int32_t schulden);

// The levy difference (statutory minus actual, never negative), with a
// partner's part of 0 resp. with the given partner's part.
int32_t VerschilBox3Heffing(int jaar, int32_t spaargeld, int32_t overigeBezittingen, long double partnerPercentage,
                            bool partners, int32_t schulden);
int32_t VerschilBox3Rendement(int jaar, int32_t spaargeld, int32_t overigeBezittingen, int32_t partnerDeel,
                              long double partnerPercentage, bool partners, int32_t schulden);
