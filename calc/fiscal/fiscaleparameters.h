#pragma once

// The fiscal parameters of tax year 2021: one process-wide record filled by
// InitFiscDat (always the 2021 values, built in code) and read through the
// getters below; and the box-3 category yields of 2021 and 2022 that the unit
// start-up fills once (VulFiscaleFactoren). Amounts are whole euros;
// percentages are plain numbers (9.45 means 9.45%) unless marked fraction.

#include "foundation/checkedint.h"

#include <QString>

#include <array>
#include <cstdint>

// One row of the public-transport travel deduction: one-way distance up to
// and including, amount a year.
struct TReisaftrekRij {
    int32_t Afstand;
    int32_t Bedrag;
};

// One row of the dwelling value table: value up to and including; percentage
// x 100 of the notional value of an own dwelling 2021; percentage x 100 of the
// addition for living in business premises 2021; the same for 2020.
struct TWoningwaardeRij {
    int32_t WaardeTot;
    int32_t EigenWoning2021;
    int32_t Bedrijfspand2021;
    int32_t Bedrijfspand2020;
};

struct TFiscaleParameters {
    // Box-1 brackets of persons of pension age.
    int32_t Schijf1AOW = 0;
    int32_t Schijf2OmvangAOW = 0;
    int32_t Schijf1AOWVoor1946 = 0;
    int32_t Schijf2OmvangAOWVoor1946 = 0;

    // Tax credits.
    int32_t AHKMaximum = 0;
    int32_t AKMaximum = 0;
    int32_t AKOpbouw1Maximum = 0;
    int32_t AKOpbouw2Grens = 0;
    int32_t AKOpbouw2Maximum = 0;
    int32_t AKOpbouw3Grens = 0;
    int32_t AKOpbouw3Maximum = 0;
    int32_t IACKGrens = 0;
    int32_t IACKBasis = 0;
    int32_t IACKMaximum = 0;
    long double IACKPercentage = 0;  // fraction
    int32_t JGKBedrag = 0;
    int32_t OKGrensinkomen = 0;
    int32_t OKBedrag = 0;
    int32_t AOKBedrag = 0;
    int32_t LVKBedragPerJaar = 0;

    // Premium room for annuity premiums, by year.
    ib::BereikArray<int32_t, 2000, 2021> Franchise;
    ib::BereikArray<int32_t, 2000, 2021> MaxPremiegrondslag;
    ib::BereikArray<long double, 2000, 2021> JaarruimtePercentage;  // fraction
    ib::BereikArray<long double, 2000, 2021> FactorAVermenigvuldiger;
    ib::BereikArray<long double, 2016, 2021> Jaardeler;
    int32_t Franchise2021 = 0;
    int32_t MaxPremiegrondslag2021 = 0;
    int32_t ReserveringsruimteMaximum = 0;
    int32_t ReserveringsruimteMaximumOuderen = 0;

    // Specific health-care costs, family help and weekend care.
    int32_t ZorgkostenDrempelMinimum = 0;
    int32_t ZorgkostenDrempelInkomensgrens = 0;
    int32_t GezinshulpGrens1 = 0;
    int32_t GezinshulpGrens2 = 0;
    int32_t GezinshulpGrens3 = 0;
    int32_t ZorgkostenVerhoging = 0;
    int32_t ZorgkostenVerhogingAOW = 0;
    int32_t ZorgkostenVerhogingInkomensgrens = 0;
    int32_t WeekenduitgavenDagbedrag = 0;
    int32_t WeekenduitgavenKilometertarief = 0;  // cents

    // Study costs, gifts, green investments.
    int32_t ScholingsuitgavenDrempel = 0;
    int32_t ScholingsuitgavenMaximum = 0;
    int32_t GiftenDrempelMinimum = 0;
    int32_t GroeneBeleggingenVrijstelling = 0;

    // Assessment thresholds.
    int32_t AanslagDrempel = 0;
    int32_t TeruggaafDrempel = 0;
    int32_t AanslagBovengrens = 0;

    // Entrepreneurs and investments.
    int32_t ArbeidsbeloningMinimum = 0;
    int32_t StartersaftrekBedrag = 0;
    int32_t StartersaftrekBedragHalf = 0;
    int32_t SenOBedrag = 0;
    int32_t SenOStartersBedrag = 0;
    int32_t StakingsaftrekMaximum = 0;
    int32_t FORMaximum = 0;
    int32_t ZelfstandigenaftrekBedrag = 0;
    int32_t InvesteringMinimumKIA = 0;
    int32_t InvesteringMinimumMEA = 0;
    int32_t KIADrempel = 0;
    int32_t KIABovengrens2021 = 0;
    int32_t KIABovengrens2020 = 0;

    // Travel deduction for public transport.
    int32_t ReisaftrekKilometertarief = 0;  // cents
    int32_t ReisaftrekMaximum = 0;
    std::array<TReisaftrekRij, 10> ReisaftrekTabel{};

    std::array<TWoningwaardeRij, 5> WoningwaardeTabel{};

    // Box 3 and allowances.
    int32_t SchuldenDrempel = 0;
    int32_t HeffingsvrijVermogenBedrag = 0;
    int32_t HeffingsvrijVermogenPartners = 0;
    int32_t HeffingsvrijVermogenToeslagenBedrag = 0;
    int32_t HeffingsvrijVermogenToeslagenPartners = 0;

    // Tonnage tax: cents per day per 1,000 net tons for the bands up to
    // 1,000, 1,000-10,000, 10,000-25,000 and 25,000-50,000 net tons.
    std::array<int32_t, 4> TonnageTarieven{};
};

// Box-3 category yields (percentages) of a year: savings, other assets, debts.
struct TForfaitairRendement {
    long double Sparen = 0;
    long double Beleggen = 0;
    long double Schulden = 0;
};

struct TFiscaleFactoren {
    ib::BereikArray<TForfaitairRendement, 2021, 2022> ForfaitairRendementCategorieen;
};

// The single records; zero until InitFiscDat / VulFiscaleFactoren.
TFiscaleParameters& FiscaleParameters();
TFiscaleFactoren& FiscaleFactoren();
// Both records back to zero (tests).
void WisFiscaleParameters();

// Fills every parameter with the 2021 values. A failure (only the overflow
// checks of derived sums can fail) is reported as "Fout in InitFiscDat: ..."
// and leaves the remaining fields unchanged.
void InitFiscDat();
// Fills the box-3 category yields of 2021 and 2022.
void VulFiscaleFactoren();

// Getters.
int32_t DrempelScholingsuitgaven();
int32_t MaximumScholingsuitgaven();
int32_t JaarmaximumDotatieFOR();
int32_t MinimumInvesteringKIA();
int32_t MinimumInvesteringMEA();
int32_t MinimumArbeidsbeloning();
int32_t Aanslaggrens();
int32_t Teruggaafgrens();
int32_t MinimumDrempelGiften();
int32_t MinimumDrempelZorgkosten();
int32_t InkomensgrensDrempelZorgkosten();
int32_t StandaardbedragAlgemeneHeffingskorting();
int32_t StandaardbedragOuderenkorting();
int32_t GrensinkomenOuderenkorting();
int32_t MaximumArbeidskorting();
int32_t Franchise2021();
int32_t EindeTweedeSchijf();
int32_t EersteSchijfgrensAOW(int32_t leeftijd);  // age at 1 January
int32_t LeeftijdsgrensVoor1946();
int32_t DrempelSchulden(bool partners);
int32_t HeffingsvrijVermogen(bool partners);
int32_t HeffingsvrijVermogenToeslagen(bool partners);
int32_t AfbouwgrensArbeidskorting();
int32_t GrensinkomenAlgemeneHeffingskorting();
long double AfbouwpercentageAlgemeneHeffingskorting();
long double AfbouwpercentageArbeidskorting();
int32_t MaximumBijdrageinkomenZvw();
long double TopTarief();
long double LaagPercentageDrempelZorgkosten();
long double HoogPercentageDrempelZorgkosten();
long double DrempelpercentageGiften();
long double MaximumpercentageGiften();
int32_t MiddelingsDrempel(int32_t soort);

// Rate texts.
QString TekstTariefSchijf1();
QString TekstTariefSchijf2();
QString TekstTariefSchijf3();
QString TekstPercentage1333();
QString TekstTariefBox2();
QString TekstTariefBox2Variant(const QString& variant);
QString TekstTariefBox3();
QString TekstTariefsaanpassing();
QString TekstPercentageZvw();
QString TekstTariefAanmerkelijkBelang();
QString TekstAfbouwpercentageOuderenkorting();
QString TekstTariefEersteSchijven(bool vlag1, bool vlag2);
