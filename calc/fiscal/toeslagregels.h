#pragma once

// Rules of the income-dependent allowances that the program indicates beside
// the return: health-care allowance, childcare allowance, the basic rent of
// the rent allowance and the child-related budget (2021 figures). Pure
// functions of their arguments; amounts are whole euros in 32-bit integers,
// rates long double, every rounding written as int(x + addend).

#include <QString>

#include <cstdint>

// ---------------------------------------------------------------------------
// Health-care allowance
// ---------------------------------------------------------------------------
constexpr int32_t ZorgtoeslagStandaardpremie = 1705;  // per insured adult
constexpr int32_t ZorgtoeslagDrempelinkomen = 21835;
constexpr int32_t ZorgtoeslagVermogensgrens = 87139;  // assets above the exemption still allowed
// The largest yield base (before the allowances' exemption) that still gives
// the allowance: the exemption of a single person or of partners plus the
// limit above it, as the calculation tests it.
int32_t ZorgtoeslagMaximumVermogen(bool partners);

// Norm premium = threshold x rate on threshold / 100 + the income above the
// threshold x rate above / 100 (out: int(norm + 0.05)). Allowance = standard
// premium - norm, 0 when below 24; result int(allowance + 0.5).
int32_t ZorgtoeslagBedrag(int32_t standaardpremie, int32_t inkomen, int32_t drempelinkomen, long double percentageBoven,
                          long double percentageDrempel, int32_t& normpremie);

// The standard premium of one insured person: 0 for kind "n" (not insured),
// int(min(1, share) x 1705 + 0.5) for kind "v", 1705 for any other kind.
int32_t ZorgtoeslagPremieVoorSoort(const QString& soort, long double aandeel);

struct TZorgtoeslagUitkomst {
    bool VermogenVlag = false;  // the allowance fell away because of the assets
    int32_t Toeslag = 0;        // the allowance before the asset test and the months
    int32_t Normpremie = 0;
    int32_t Deler = 1;  // partners only: 2 when exactly one of them is not insured
    int32_t Standaardpremie1 = 0;
    int32_t Standaardpremie2 = 0;
};

// A person without allowance partner. The result is the allowance prorated
// over the months with entitlement (rounded up), or 0 with the asset flag
// when the assets above the exemption are 87,140 or more.
int32_t ZorgtoeslagAlleenstaande(int32_t inkomen, int32_t maandenZonder, int32_t vermogenBoven, const QString& soort,
                                 long double aandeel, TZorgtoeslagUitkomst& uit);

// Two allowance partners on their household income.
int32_t ZorgtoeslagMetPartner(int32_t inkomen, int32_t maandenZonder, int32_t vermogenBoven, const QString& soort1,
                              long double aandeel1, const QString& soort2, long double aandeel2,
                              TZorgtoeslagUitkomst& uit);

// ---------------------------------------------------------------------------
// Childcare allowance
// ---------------------------------------------------------------------------
struct TKinderopvangUren {
    long double Tarief = 0;  // hourly rate allowed
    long double Uren = 0;    // hours allowed
    int32_t Kosten = 0;      // the costs of all hours of care
};
// The reimbursable costs of one kind of care: int(hours x rate + 0.5).
int32_t VergoedeUrenKinderopvang(QChar soort, long double uurprijs, long double urenGewerkt, long double urenOpvang,
                                 TKinderopvangUren& uit);

struct TKinderopvangRegel {
    int32_t InkomenTot;  // toetsingsinkomen up to and including
    int32_t EersteKind;  // percentage x 100
    int32_t VolgendKind;
};
constexpr int KinderopvangJaar2021 = 0;
constexpr int KinderopvangJaar2022 = 1;
// The table of a year (0 = 2021, 1 = 2022), in rising income order; the last
// row has the largest integer as its limit. ERangeError for another year.
const TKinderopvangRegel* KinderopvangTabel(int jaar, int& aantal);
// The percentage x 100 of the first row whose limit is at least the income:
// the first-child column with `eersteKind`, otherwise the further-children column.
int32_t PercentageKinderopvangtoeslag(int jaar, int32_t toetsingsinkomen, bool eersteKind);

// ---------------------------------------------------------------------------
// Rent allowance
// ---------------------------------------------------------------------------
long double RondAfOpCenten(long double x);  // int(x x 100 + 0.5) / 100
// Basic rent per month. Household kind 0 a single person, above 0 more
// persons, below 0 gives 0; age 65 or more counts as pension age.
long double BerekenBasishuur(int32_t huishouden, int32_t toetsingsinkomen, int32_t leeftijd);

// ---------------------------------------------------------------------------
// Child-related budget
// ---------------------------------------------------------------------------
struct TKindgebondenBudgetDelen {
    int32_t Inkomensafbouw = 0;
    int32_t AlleenstaandeOuderKop = 0;
    int32_t Toeslag1617 = 0;
    int32_t Toeslag1215 = 0;
    int32_t Basisbedrag = 0;
};
int32_t BerekenKindgebondenBudgetBedrag(int32_t inkomen, int32_t vermogen, int32_t kinderenOnder12,
                                        int32_t alleenstaandeOuder, int32_t kinderen1617, int32_t kinderen1215,
                                        TKindgebondenBudgetDelen& delen);

// Registers the 2021 formulas above with the allowance steps (calc/toeslagregels.h).
struct TToeslagRegels;
void RegistreerToeslagFormules2021(TToeslagRegels& regels);
