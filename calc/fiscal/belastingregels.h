#pragma once

// Rules that turn an income into tax and premium: box-1 tax over the
// brackets, the rate adjustment of base-reducing items, the national-insurance
// premiums with their part-year shares, the income-related health-insurance
// contribution, and the flat taxes of box 2 and box 3 with the box-3 deemed
// yield. Pure functions of their arguments and of the fiscal parameters
// (InitFiscDat / VulFiscaleFactoren must have run).
//
// Amounts are whole euros in signed 32-bit integers, rates long double. Every
// rounding is written out as int(x + addend) with the addend of the rule;
// overflow raises EIntOverflow, a float outside 32 bits ERangeError.
//
// The tax credits are in heffingskortingen.h.

#include <QString>

#include <cstdint>

// ---------------------------------------------------------------------------
// Box-1 brackets
// ---------------------------------------------------------------------------

// 49.5 above the end of the second bracket; otherwise 19.2 for a person of
// pension age within the first bracket, else 37.1.
long double MarginaalTarief(int32_t inkomen, bool aowLeeftijd);

struct TSchijfDelen {
    int32_t Deel1 = 0, Deel2 = 0, Deel3 = 0;
    int32_t Belasting1 = 0, Belasting2 = 0, Belasting3 = 0;
};
// The tax part of box 1 for a person of pension age (age at 1 January).
int32_t BelastingSchijvenAOW(int32_t inkomen, int32_t leeftijd, TSchijfDelen& delen);
int32_t BelastingSchijvenAOW(int32_t inkomen, int32_t leeftijd);

// ---------------------------------------------------------------------------
// Rate adjustment of base-reducing items
// ---------------------------------------------------------------------------
int32_t BerekenTariefsaanpassing(int32_t inkomen, int32_t posten, int32_t& overschot, int32_t& aangepastePosten);
bool TariefsaanpassingLager(int32_t bedrag, int32_t vergeleken);

// ---------------------------------------------------------------------------
// National-insurance premiums (AOW 17.9, Anw 0.1, Wlz 9.65 per cent over the
// first bracket)
// ---------------------------------------------------------------------------
constexpr long double PercentageAOW = 17.9L;
constexpr long double PercentageAnw = 0.1L;
constexpr long double PercentageWlz = 9.65L;

long double AfkappenTweeDecimalen(long double x);
int32_t PremieVolksverzekeringenSchijf(int32_t grondslag, long double aandeelAOW);
long double PremieAOWAnw(int32_t grondslag, long double aandeelAnw, long double aandeelAOW);
long double PremieWlz(int32_t grondslag, long double aandeelWlz);
// a / b limited to 0..1; 0 when either is 0 or their signs differ.
long double Verhouding(long double a, long double b);
// Share of the year of a period "ddmm-ddmm" on a 360-day basis.
long double DeelVanJaar360(const QString& periode);
// Share of the year before pension age of a person who reaches it in 2021.
long double AOWFractieJaar(int32_t aowCode, int32_t maand, const QString& datum);

// Insurance modes of the premium computation.
namespace premie {
constexpr int32_t HeelJaarVerzekerd = 0;
constexpr int32_t NietVerzekerd = 1;
constexpr int32_t DeelsVerzekerd = 2;
}  // namespace premie

struct TPremieInvoer {
    int32_t Inkomen = 0;
    int32_t InkomenBuitenPeriode = 0;
    int32_t Leeftijd = 0;  // age at 1 January
    int32_t AOWCode = 0;
    int32_t AOWMaand = 0;
    int32_t TellerAOW = 0;
    int32_t TellerAnw = 0;
    int32_t TellerWlz = 0;
    int32_t Noemer = 0;
    int32_t WijzeAOWAnw = premie::HeelJaarVerzekerd;
    int32_t WijzeWlz = premie::HeelJaarVerzekerd;
    QString AOWDatum;        // "ddmmyyyy": date for the pension-age share
    QString PeriodeAOWAnw;   // "ddmm-ddmm"
    QString PeriodeWlz;
};

struct TPremieUitkomst {
    int32_t GrondslagAOWAnw = 0;
    int32_t GrondslagWlz = 0;
    int32_t BegrensdAOWAnw = 0;  // min(base, limit)
    int32_t BegrensdWlz = 0;
    int32_t SchijfAOWAnw = 0;    // bracket limit used (prorated)
    int32_t SchijfWlz = 0;
    int32_t PremieWlz = 0;
    int32_t PremieVolleSchijf = 0;  // premium on the two limits
    long double AandeelAOW = 1, AandeelAnw = 1, AandeelWlz = 1;
    // The percentages applied: AfkappenTweeDecimalen(share x rate).
    long double PercentageAOW = 0, PercentageAnw = 0, PercentageWlz = 0;
};

// The premiums of one person; the result is the total premium.
int32_t BerekenPremieVolksverzekeringen(const TPremieInvoer& invoer, TPremieUitkomst& uit);

// ---------------------------------------------------------------------------
// Income-related health-insurance contribution (5.75 per cent)
// ---------------------------------------------------------------------------
int32_t BijdrageZvw(int32_t bedrag);
int32_t BerekenTeBetalenBijdrageZvw(int32_t looninkomen, int32_t overigInkomen, int32_t verrekenbedrag,
                                    int32_t& bijdrage, int32_t& begrensdInkomen, int32_t& ruimte);
int32_t BijdrageinkomenUitBijdrage7(int32_t inkomen, int32_t bijdrage);
int32_t BijdrageinkomenUitBijdrage575(int32_t inkomen, int32_t bijdrage);

// ---------------------------------------------------------------------------
// Box 2 and box 3
// ---------------------------------------------------------------------------
int32_t BelastingBox2(int32_t bedrag);
// Rate 26.9 per cent, 25 for variant "1" and 26.25 for variant "2".
long double TariefBox2Variant(const QString& variant);
int32_t BelastingBox2Variant(int32_t bedrag, const QString& variant);
int32_t InkomenUitBelastingBox2(int32_t belasting, const QString& variant);
int32_t BelastingBox3(int32_t rendement);

struct TForfaitairRendementDelen {
    int32_t Schijf1 = 0, Schijf2 = 0, Schijf3 = 0;
    // Band 1 and band 2 each split into a part at the low and a part at the
    // high yield; band 3 is wholly at the high yield.
    int32_t Schijf1Laag = 0, Schijf1Hoog = 0, Schijf2Laag = 0, Schijf2Hoog = 0;
    int32_t Rendement1Laag = 0, Rendement1Hoog = 0, Rendement2Laag = 0, Rendement2Hoog = 0, Rendement3 = 0;
};
int32_t ForfaitairRendementDelen(int32_t grondslag, TForfaitairRendementDelen& delen);
int32_t BerekenForfaitairRendement(int32_t grondslag);
// Category 1 savings, 2 other assets, 3 debts, for 2021 and 2022. Inline:
// the yield step asks it for every asset of every block, and most are nil.
namespace brintern {
int32_t ForfaitairRendementNietNul(int32_t bedrag, int jaar, int categorie);
}  // namespace brintern
inline int32_t ForfaitairRendementCategorie(int32_t bedrag, int jaar, int categorie)
{
    // No amount yields nothing in every category.
    return bedrag == 0 ? 0 : brintern::ForfaitairRendementNietNul(bedrag, jaar, categorie);
}

long double VerhoudingAfgerond(int32_t a, int32_t b, int soort);
long double MaalHonderd(long double x);

bool BovenBox3Drempels(int32_t a, int32_t b, int32_t c);
int32_t WaardeBovenDrempel2500(int32_t waarde);
int32_t BeperkTotDrempelSchulden(int32_t bedrag, bool partners);
int32_t VrijstellingGroeneBeleggingen(int32_t bedrag, int soort);
int32_t HeffingOverschotTienmaalGemiddelde(int32_t overschot);
int32_t NegentigProcent(int32_t bedrag);
int32_t VierProcentNaarWeken(int32_t bedrag, int32_t weken);
