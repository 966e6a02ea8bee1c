/*
 * Turns incomes, contributions and asset bases into whole-euro amounts of tax, premium and yield.
 * The total comes back as the return value, while the larger rules also write their intermediate
 * parts to reference arguments, so that a caller can show how the total arose. Nothing is stored
 * here: limits are read at call time from FiscaleParameters() and FiscaleFactoren(). Amounts are
 * cut to euros by ChkTrunc, often after a tiny addend that stops a product lying a hair below a
 * whole euro from losing that euro; larger addends round to nearest or upwards.
 */
#include "calc/fiscal/belastingregels.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "calc/fiscal/leeftijden.h"
#include "foundation/checkedint.h"

#include <algorithm>

using ib::ChkAdd;
using ib::ChkSub;
using ib::ChkTrunc;

namespace {

// Rates of the rules, as fractions.
constexpr long double kTariefSchijf1AOW = 0.0945L;  // tax part of the first bracket
constexpr long double kTariefSchijf2 = 0.371L;
constexpr long double kTariefSchijf3 = 0.495L;
constexpr long double kTariefsaanpassing = 0.065L;
// A percentage, unlike the fractions around it: BijdrageZvw multiplies by 0.01, and
// BijdrageinkomenUitBijdrage expects its rate in this form.
constexpr long double kPercentageZvw = 5.75L;
constexpr long double kTariefBox2 = 0.269L;
constexpr long double kTariefBox3 = 0.31L;
// The two limits are widths of bands, not end points: band 2 runs from 50000 to 950000 and band 3
// starts above that.
constexpr int32_t kRendementSchijf1 = 50000;
constexpr int32_t kRendementSchijf2 = 900000;
constexpr long double kLaagRendement = 0.0003L;   // 0.03 per cent
constexpr long double kHoogRendement = 0.0569L;   // 5.69 per cent
// Share of a band that counts at the low yield; the remainder counts at the high yield.
constexpr long double kLaagAandeelSchijf1 = 0.67L;
constexpr long double kLaagAandeelSchijf2 = 0.21L;

}  // namespace

// ---------------------------------------------------------------------------
// Box-1 brackets
// ---------------------------------------------------------------------------

long double MarginaalTarief(int32_t inkomen, bool aowLeeftijd)
{
    // No age is needed for this test, because both sets of pension-age brackets end at the same
    // income, 68507. The results are percentages, not fractions like the constants above.
    if (inkomen > EindeTweedeSchijf()) return TopTarief();
    if (aowLeeftijd && inkomen <= FiscaleParameters().Schijf1AOW) return 19.2L;
    return 37.1L;
}

// Splits the income over three brackets and taxes each part separately. With income 80000 and age
// 70 the parts are 35129, 33378 and 11493, the taxes 3319, 12383 and 5689, and the result 21391. A
// negative income counts as 0.
int32_t BelastingSchijvenAOW(int32_t inkomen, int32_t leeftijd, TSchijfDelen& d)
{
    inkomen = std::max(0, inkomen);
    const TFiscaleParameters& f = FiscaleParameters();
    const bool voor1946 = leeftijd > LeeftijdsgrensVoor1946();
    const int32_t grens1 = voor1946 ? f.Schijf1AOWVoor1946 : f.Schijf1AOW;
    const int32_t breedte2 = voor1946 ? f.Schijf2OmvangAOWVoor1946 : f.Schijf2OmvangAOW;
    d.Deel1 = std::min(grens1, inkomen);
    d.Belasting1 = ChkTrunc(d.Deel1 * kTariefSchijf1AOW + 0.0001L);
    // Below the first limit the difference is negative; the outer max turns that into an empty
    // second part.
    d.Deel2 = std::max(0, std::min(breedte2, ChkSub(inkomen, grens1)));
    d.Belasting2 = ChkTrunc(d.Deel2 * kTariefSchijf2 + 0.0001L);
    d.Deel3 = std::max(0, ChkSub(ChkSub(inkomen, grens1), breedte2));
    d.Belasting3 = ChkTrunc(d.Deel3 * kTariefSchijf3 + 0.0001L);
    // Each bracket is cut to euros before adding, so the sum can be lower than one truncation of
    // the total tax would give.
    return ib::ChkSom({d.Belasting1, d.Belasting2, d.Belasting3});
}

int32_t BelastingSchijvenAOW(int32_t inkomen, int32_t leeftijd)
{
    TSchijfDelen delen;
    return BelastingSchijvenAOW(inkomen, leeftijd, delen);
}

// ---------------------------------------------------------------------------
// Rate adjustment
// ---------------------------------------------------------------------------

int32_t BerekenTariefsaanpassing(int32_t inkomen, int32_t posten, int32_t& overschot, int32_t& aangepastePosten)
{
    // A negative total of items counts as none, so the adjustment cannot become negative.
    posten = std::max(0, posten);
    // The items are added back to the income to see how much of them lay above the second bracket.
    // Income 60000 with items of 10000 gives an excess of 70000 - 68507 = 1493; only that part is
    // adjusted, for 97 euros.
    overschot = std::max(0, ChkSub(ChkAdd(inkomen, posten), EindeTweedeSchijf()));
    aangepastePosten = std::min(posten, overschot);
    return ChkTrunc(aangepastePosten * kTariefsaanpassing + 0.0001L);
}

// Amounts of 10 or less give false, whatever they are compared with.
bool TariefsaanpassingLager(int32_t bedrag, int32_t vergeleken)
{
    return bedrag > 10 && ChkTrunc(bedrag * kTariefsaanpassing) < vergeleken;
}

// ---------------------------------------------------------------------------
// National-insurance premiums
// ---------------------------------------------------------------------------

long double AfkappenTweeDecimalen(long double x) { return ChkTrunc(x * 100 + 0.0001L) / 100.0L; }

// Adds the three rates into one percentage and truncates once. Only the AOW rate is scaled by a
// share: a full share gives 27.65 per cent, so 35129 yields 9713; share 0 leaves 9.75 per cent.
int32_t PremieVolksverzekeringenSchijf(int32_t grondslag, long double aandeelAOW)
{
    const long double percentage = AfkappenTweeDecimalen(aandeelAOW * PercentageAOW) + PercentageAnw + PercentageWlz;
    return std::max(0, ChkTrunc(percentage / 100 * grondslag + 0.0001L));
}

// Returns an unrounded amount, so that the caller can add the Wlz part before cutting to euros.
// Each rate is scaled by its share and cut to two decimals first: a third of 17.9 counts as 5.96.
long double PremieAOWAnw(int32_t grondslag, long double aandeelAnw, long double aandeelAOW)
{
    return std::max(0, grondslag) *
           (AfkappenTweeDecimalen(aandeelAOW * PercentageAOW) + AfkappenTweeDecimalen(aandeelAnw * PercentageAnw)) / 100;
}

long double PremieWlz(int32_t grondslag, long double aandeelWlz)
{
    return std::max(0, grondslag) * AfkappenTweeDecimalen(aandeelWlz * PercentageWlz) / 100;
}

long double Verhouding(long double a, long double b)
{
    // The zero test comes first and also keeps the division below from dividing by zero. Two
    // negative values pass and give a positive ratio.
    if (a == 0 || b == 0 || (a < 0) != (b < 0)) return 0;
    return std::clamp(a / b, 0.0L, 1.0L);
}

long double DeelVanJaar360(const QString& periode)
{
    const QString p = periode.left(40);
    // A full calendar year is answered without counting days; an empty period counts as no part of
    // the year.
    if (p == QStringLiteral("0101-3112")) return 1;
    if (p.isEmpty()) return 0;
    return std::min(1.0L, Periode360Dagen(p) / 360.0L);
}

long double AOWFractieJaar(int32_t aowCode, int32_t maand, const QString& datum)
{
    // The month matters only for code 64; for other codes, or without a month, the whole year
    // counts.
    if (aowCode != 64 || maand == 0) return 1;
    long double dagen = 360;
    // A date in 2021 replaces the 360 days by the days from 1 January up to that date, so the
    // share is then taken of that shorter span. A count of 0 is ignored, which keeps the divisor
    // non-zero.
    if (datum.size() == 8 && datum.mid(4, 4) == QStringLiteral("2021")) {
        const int32_t d = Periode360Dagen(QStringLiteral("0101-") + datum.left(4));
        if (d != 0) dagen = d;
    }
    // Only the full months before the given one count, at 30 days each: month 7 gives 180 / 360 =
    // 0.5 and month 1 gives 0.
    return std::clamp(std::max(0, maand - 1) * 30 / dagen, 0.0L, 1.0L);
}

// Determines a base, a limit and a share for AOW/Anw and for Wlz, then charges the lower of base
// and limit. Persons insured all year for both go through one combined percentage; as soon as
// either differs, the two are worked out apart.
int32_t BerekenPremieVolksverzekeringen(const TPremieInvoer& in, TPremieUitkomst& uit)
{
    // Clears results of an earlier call and puts the shares back to 1, the value that remains
    // wherever no branch below changes it.
    uit = TPremieUitkomst{};
    const int32_t inkomen = std::max(0, in.Inkomen);
    uit.GrondslagAOWAnw = inkomen;
    uit.GrondslagWlz = inkomen;
    uit.SchijfAOWAnw = EersteSchijfgrensAOW(in.Leeftijd);
    uit.SchijfWlz = uit.SchijfAOWAnw;
    // Codes below 64 keep the full AOW share; above 64 no AOW premium is due.
    if (in.AOWCode == 64)
        uit.AandeelAOW = AOWFractieJaar(in.AOWCode, in.AOWMaand, in.AOWDatum);
    else if (in.AOWCode > 64)
        uit.AandeelAOW = 0;

    int32_t premie = 0;
    if (in.WijzeAOWAnw == premie::HeelJaarVerzekerd && in.WijzeWlz == premie::HeelJaarVerzekerd) {
        const int32_t grondslag = std::min(inkomen, EersteSchijfgrensAOW(in.AOWCode));
        uit.BegrensdAOWAnw = grondslag;
        uit.BegrensdWlz = grondslag;
        premie = PremieVolksverzekeringenSchijf(grondslag, uit.AandeelAOW);
        uit.PremieWlz = ChkTrunc(PremieWlz(grondslag, uit.AandeelWlz) + 0.0001L);
        uit.PremieVolleSchijf = PremieVolksverzekeringenSchijf(uit.SchijfAOWAnw, uit.AandeelAOW);
    } else {
        if (in.WijzeAOWAnw == premie::DeelsVerzekerd) {
            // Partial insurance narrows both sides: income from outside the period leaves the
            // base, and the limit shrinks with the period. A period share of 0.5 brings a limit of
            // 35129 down to 17564.
            uit.GrondslagAOWAnw = std::max(0, ChkSub(inkomen, in.InkomenBuitenPeriode));
            uit.SchijfAOWAnw = ChkTrunc(uit.SchijfAOWAnw * DeelVanJaar360(in.PeriodeAOWAnw));
            // For code 64 the ratio always replaces the share derived from the month, and a zero
            // Noemer then gives 0. For other codes a numerator not below the denominator leaves
            // the share as it was.
            if (in.AOWCode == 64 || in.TellerAOW < in.Noemer) uit.AandeelAOW = Verhouding(in.TellerAOW, in.Noemer);
            if (in.TellerAnw < in.Noemer) uit.AandeelAnw = Verhouding(in.TellerAnw, in.Noemer);
        } else if (in.WijzeAOWAnw == premie::NietVerzekerd) {
            // Base and limit go to 0 but the share stays, so the percentages reported at the end
            // are still filled for someone who is not insured.
            uit.GrondslagAOWAnw = 0;
            uit.SchijfAOWAnw = 0;
        }
        if (in.WijzeWlz == premie::DeelsVerzekerd) {
            uit.GrondslagWlz = std::max(0, ChkSub(inkomen, in.InkomenBuitenPeriode));
            uit.SchijfWlz = ChkTrunc(uit.SchijfWlz * DeelVanJaar360(in.PeriodeWlz));
            if (in.TellerWlz < in.Noemer) uit.AandeelWlz = Verhouding(in.TellerWlz, in.Noemer);
        } else if (in.WijzeWlz == premie::NietVerzekerd) {
            uit.GrondslagWlz = 0;
            uit.SchijfWlz = 0;
        }
        uit.BegrensdAOWAnw = std::min(uit.GrondslagAOWAnw, uit.SchijfAOWAnw);
        uit.BegrensdWlz = std::min(uit.GrondslagWlz, uit.SchijfWlz);
        // Both premiums are added unrounded and cut once. The Wlz amount below is cut on its own,
        // so the total minus PremieWlz can hold a euro made up of both fractions.
        premie = ChkTrunc(PremieAOWAnw(uit.BegrensdAOWAnw, uit.AandeelAnw, uit.AandeelAOW) +
                          PremieWlz(uit.BegrensdWlz, uit.AandeelWlz) + 0.0001L);
        uit.PremieWlz = ChkTrunc(PremieWlz(uit.BegrensdWlz, uit.AandeelWlz) + 0.0001L);
        uit.PremieVolleSchijf = ChkTrunc(PremieAOWAnw(uit.SchijfAOWAnw, uit.AandeelAnw, uit.AandeelAOW) +
                                         PremieWlz(uit.SchijfWlz, uit.AandeelWlz) + 0.0001L);
    }
    uit.PercentageAOW = AfkappenTweeDecimalen(uit.AandeelAOW * PercentageAOW);
    uit.PercentageAnw = AfkappenTweeDecimalen(uit.AandeelAnw * PercentageAnw);
    uit.PercentageWlz = AfkappenTweeDecimalen(uit.AandeelWlz * PercentageWlz);
    return premie;
}

// ---------------------------------------------------------------------------
// Health-insurance contribution
// ---------------------------------------------------------------------------

int32_t BijdrageZvw(int32_t bedrag) { return ChkTrunc(bedrag * kPercentageZvw * 0.01L + 0.0001L); }

// Wages use up the maximum contribution income first and other income fills what is left. Wages of
// 50000 leave 8311 of room, so other income of 20000 is limited to 8311 and the contribution is
// 477. The result is what verrekenbedrag exceeds that by: 500 gives 23.
int32_t BerekenTeBetalenBijdrageZvw(int32_t looninkomen, int32_t overigInkomen, int32_t verrekenbedrag,
                                    int32_t& bijdrage, int32_t& begrensdInkomen, int32_t& ruimte)
{
    looninkomen = std::max(0, looninkomen);
    overigInkomen = std::max(0, overigInkomen);
    ruimte = std::max(0, ChkSub(MaximumBijdrageinkomenZvw(), looninkomen));
    begrensdInkomen = std::min(overigInkomen, ruimte);
    bijdrage = BijdrageZvw(begrensdInkomen);
    const int32_t teBetalen = std::max(0, ChkSub(verrekenbedrag, bijdrage));
    // A difference of a single euro is dropped as well.
    return teBetalen <= 1 ? 0 : teBetalen;
}

namespace {
// Recovers an income from a contribution, but keeps the given income when it lies within 10 euros
// of it. At 5.75 per cent a contribution of 477 leads to 8296: an income of 8300 is kept, 8320 is
// replaced by 8296.
int32_t BijdrageinkomenUitBijdrage(int32_t inkomen, int32_t bijdrage, long double percentage)
{
    // The added euro makes up for the truncation: 8295 would give a contribution of 476, while
    // 8296 gives 477 again.
    const int32_t afgeleid = ChkAdd(ChkTrunc(bijdrage / percentage * 100), 1);
    const int32_t verschil = ChkSub(inkomen, afgeleid);
    return (verschil > 10 || verschil < -10) ? afgeleid : inkomen;
}
}  // namespace

int32_t BijdrageinkomenUitBijdrage7(int32_t inkomen, int32_t bijdrage)
{
    return BijdrageinkomenUitBijdrage(inkomen, bijdrage, 7);
}

int32_t BijdrageinkomenUitBijdrage575(int32_t inkomen, int32_t bijdrage)
{
    return BijdrageinkomenUitBijdrage(inkomen, bijdrage, kPercentageZvw);
}

// ---------------------------------------------------------------------------
// Box 2 and box 3
// ---------------------------------------------------------------------------

int32_t BelastingBox2(int32_t bedrag) { return std::max(0, ChkTrunc(std::max(0, bedrag) * kTariefBox2 + 0.0001L)); }

long double TariefBox2Variant(const QString& variant)
{
    if (variant == QStringLiteral("1")) return 0.25L;
    if (variant == QStringLiteral("2")) return 0.2625L;
    return kTariefBox2;
}

int32_t BelastingBox2Variant(int32_t bedrag, const QString& variant)
{
    return std::max(0, ChkTrunc(std::max(0, bedrag) * TariefBox2Variant(variant) + 0.0001L));
}

// Inverse of BelastingBox2Variant, though not exact because both truncate: 10001 at the standard
// rate gives tax 2690, which leads back to 10000.
int32_t InkomenUitBelastingBox2(int32_t belasting, const QString& variant)
{
    return std::max(0, ChkTrunc(std::max(0, belasting) / TariefBox2Variant(variant) + 0.0001L));
}

int32_t BelastingBox3(int32_t rendement) { return std::max(0, ChkTrunc(rendement * kTariefBox3 + 0.0001L)); }

// Cuts the basis into three bands and applies the low or high yield to each part. A basis of
// 100000 gives two bands of 50000, split into 33500 / 16500 and 10500 / 39500; the yields 10, 938,
// 3 and 2247 add up to 3198.
int32_t ForfaitairRendementDelen(int32_t grondslag, TForfaitairRendementDelen& d)
{
    d = TForfaitairRendementDelen{};
    // Most returns have no basis above the exemption: every part is zero.
    if (grondslag == 0) return 0;
    d.Schijf1 = std::min(grondslag, kRendementSchijf1);
    d.Schijf2 = std::min(std::max(0, ChkSub(grondslag, d.Schijf1)), kRendementSchijf2);
    d.Schijf3 = std::max(0, ChkSub(ChkSub(grondslag, d.Schijf2), d.Schijf1));
    // The low part is rounded to the nearest euro and the high part is the remainder, so the two
    // always add up to the band.
    d.Schijf1Laag = ChkTrunc(d.Schijf1 * kLaagAandeelSchijf1 + 0.5L);
    d.Schijf1Hoog = ChkSub(d.Schijf1, d.Schijf1Laag);
    d.Schijf2Laag = ChkTrunc(d.Schijf2 * kLaagAandeelSchijf2 + 0.5L);
    d.Schijf2Hoog = ChkSub(d.Schijf2, d.Schijf2Laag);
    auto rendement = [](int32_t deel, long double tarief) { return ChkTrunc(deel * tarief + 0.001L); };
    d.Rendement1Laag = rendement(d.Schijf1Laag, kLaagRendement);
    d.Rendement1Hoog = rendement(d.Schijf1Hoog, kHoogRendement);
    d.Rendement2Laag = rendement(d.Schijf2Laag, kLaagRendement);
    d.Rendement2Hoog = rendement(d.Schijf2Hoog, kHoogRendement);
    d.Rendement3 = rendement(d.Schijf3, kHoogRendement);
    return ib::ChkSom({d.Rendement1Laag, d.Rendement1Hoog, d.Rendement2Laag, d.Rendement2Hoog, d.Rendement3});
}

int32_t BerekenForfaitairRendement(int32_t grondslag)
{
    TForfaitairRendementDelen delen;
    return ForfaitairRendementDelen(grondslag, delen);
}

int32_t brintern::ForfaitairRendementNietNul(int32_t bedrag, int jaar, int categorie)
{
    // Admits just the years that VulFiscaleFactoren fills; a new year has to be added in both
    // places.
    if (jaar != 2021 && jaar != 2022) return 0;
    const TForfaitairRendement& r = FiscaleFactoren().ForfaitairRendementCategorieen[jaar];
    switch (categorie) {
    case 1: return ChkTrunc(bedrag * r.Sparen / 100);
    // The factors are percentages. Savings and other assets are rounded down, debts up: a debt of
    // 1010 at 2.46 per cent is 24.846 and becomes 25.
    case 2: return ChkTrunc(bedrag * r.Beleggen / 100);
    case 3: return ChkTrunc(bedrag * r.Schulden / 100 + 0.999999L);
    default: return 0;
    }
}

long double VerhoudingAfgerond(int32_t a, int32_t b, int soort)
{
    if (a <= 0 || b <= 0) return 0;
    // Verhouding would limit the outcome to 1, so it serves only ratios below 1; 5 to 2 must stay
    // 2.5.
    const long double x = a < b ? Verhouding(a, b) : static_cast<long double>(a) / b;
    // Six decimals for kind 4 and four for the others: 1 to 3 becomes 0.333333 or 0.3333.
    const long double schaal = soort == 4 ? 1000000.0L : 10000.0L;
    return ChkTrunc(x * schaal + 0.000001L) / schaal;
}

long double MaalHonderd(long double x) { return 100 * x; }

bool BovenBox3Drempels(int32_t a, int32_t b, int32_t c) { return a > 0 || b > 2499 || c > 2499; }

// A threshold, not an exemption: 2499 gives 0, but 2500 counts in full.
int32_t WaardeBovenDrempel2500(int32_t waarde) { return waarde < 2500 ? 0 : waarde; }

int32_t BeperkTotDrempelSchulden(int32_t bedrag, bool partners)
{
    return std::max(0, std::min(bedrag, DrempelSchulden(partners)));
}

// Kind 1 has the single exemption of 60429, kind 2 twice that; another kind has none and gives 0.
int32_t VrijstellingGroeneBeleggingen(int32_t bedrag, int soort)
{
    const int32_t vrijstelling = FiscaleParameters().GroeneBeleggingenVrijstelling;
    const int32_t grens = soort == 1 ? vrijstelling : soort == 2 ? ib::ChkMul(vrijstelling, 2) : 0;
    return std::max(0, std::min(bedrag, grens));
}

int32_t HeffingOverschotTienmaalGemiddelde(int32_t overschot) { return ChkTrunc(overschot * 0.00562L + 0.001L); }

// Rounds up: nine tenths of a whole amount has at most one decimal, so the addend lifts any real
// fraction to the next euro. 101 gives 90.9 and so 91.
int32_t NegentigProcent(int32_t bedrag) { return ChkTrunc(bedrag * 0.9L + 0.9999L); }

int32_t VierProcentNaarWeken(int32_t bedrag, int32_t weken)
{
    // Weeks are limited to 0 to 13, so at most a quarter of the yearly 4 per cent counts: 30010
    // over 20 weeks gives 300.
    return ChkTrunc(std::max(0, bedrag) * 0.04L * std::max(0, std::min(weken, 13)) / 52);
}
