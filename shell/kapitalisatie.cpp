/*
 * Turns a yearly amount, or a full-ownership value through its annual yield, into a capitalised
 * value. WaardeVruchtgebruik picks the calculation by kind and duration: without a duration the
 * amount is multiplied by an age factor or by 24, with one by a summed percentage from the tables.
 * Ages are adjusted for sex or for two lives before any table is read, and are clamped only at the
 * lookup. The value for a limited number of years is capped at the corresponding unlimited one.
 * The functions share nothing but the two constant tables.
 */
#include "shell/kapitalisatie.h"

#include "foundation/checkedint.h"

#include <algorithm>

using ib::ChkAdd;
using ib::ChkMul;
using ib::ChkSub;
using ib::ChkTrunc;

namespace kapitalisatie {

// Rows must stay in ascending order of totLeeftijd, because the lookup takes the first row whose
// upper age is not below the given age: age 30 uses row 34. The last row also serves every age
// above 95.
const std::array<TTijdelijkRij, 17> TijdelijkLevenTabel{{
    {19, {91, 74, 61, 50, 41, 33, 27, 21, 17, 13, 9, 6, 3}},
    {24, {91, 74, 61, 50, 40, 33, 26, 20, 15, 11, 7, 4, 2}},
    {29, {91, 74, 61, 49, 40, 32, 25, 19, 13, 9, 5, 2, 1}},
    {34, {91, 74, 60, 49, 39, 30, 23, 16, 11, 6, 3, 1, 0}},
    {39, {90, 74, 59, 48, 37, 28, 20, 13, 7, 3, 1, 0, 0}},
    {44, {90, 73, 58, 46, 35, 25, 16, 9, 4, 1, 0, 0, 0}},
    {49, {90, 72, 56, 43, 30, 20, 11, 5, 1, 0, 0, 0, 0}},
    {54, {89, 70, 53, 38, 24, 14, 6, 2, 0, 0, 0, 0, 0}},
    {59, {88, 67, 48, 31, 17, 8, 2, 0, 0, 0, 0, 0, 0}},
    {64, {87, 62, 40, 22, 10, 3, 0, 0, 0, 0, 0, 0, 0}},
    {69, {84, 54, 30, 14, 4, 1, 0, 0, 0, 0, 0, 0, 0}},
    {74, {80, 45, 20, 6, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
    {79, {74, 33, 10, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {84, {65, 20, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {89, {54, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {94, {40, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {95, {20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
}};

const std::array<int32_t, 13> TijdelijkVastTabel{91, 75, 61, 50, 41, 34, 28, 23, 19, 16, 13, 11, 9};

}  // namespace kapitalisatie

namespace {

// The age adjustments can go below zero: a woman of 3 counts as -2, which is looked up as 0.
int32_t BegrensdeLeeftijd(int32_t leeftijd) { return std::clamp(leeftijd, 0, 120); }

// The sum over the duration's bands of one row of percentages: five times a
// band's percentage for each whole band, the rest of the years at the next
// column; beyond 60 years the extra years at the last column.
int32_t PercentageVanRij(const std::array<int32_t, 13>& procent, int32_t jaren)
{
    // No duration gives 0 percent here, so callers for whom 0 years means "without limit" must
    // branch off before this.
    if (jaren <= 0) return 0;
    int32_t banden = 12, rest = 0;
    if (jaren <= 60) {
        banden = jaren / 5;
        // For 12 years in the first life row: two whole bands and 2 years left, so 5*91 + 5*74 +
        // 2*61 = 947 percent of one year's amount.
        rest = jaren % 5;
    } else {
        rest = ChkSub(jaren, 60);
    }
    int32_t som = 0;
    for (int32_t b = 0; b < banden; ++b) som = ChkAdd(som, ChkMul(5, procent[static_cast<std::size_t>(b)]));
    // Beyond 60 years banden is 12, so the extra years use the last column; 63 years adds three
    // times that percentage to the twelve full bands.
    if (rest > 0) som = ChkAdd(som, ChkMul(rest, procent[static_cast<std::size_t>(std::min(banden, 12))]));
    return som;
}

// Percent of the amount, truncated after adding a cent, as the tables are applied.
int32_t ProcentVan(int32_t procent, int32_t bedrag)
{
    // Without the added cent, a product that should be whole but comes out a fraction too low in
    // floating point would lose a full euro.
    return ChkTrunc(static_cast<long double>(procent) / 100.0L * bedrag + 0.01L);
}

int32_t LeeftijdTweeLevens(int32_t leeftijd, int32_t leeftijdAnder, bool langstlevende)
{
    // For ages 70 and 60 the longest living counts as 60 - 10 = 50, and the first death as 70 + 5
    // = 75, giving factors 15 and 6.
    return langstlevende ? ChkSub(std::min(leeftijd, leeftijdAnder), 10) : ChkAdd(std::max(leeftijd, leeftijdAnder), 5);
}

bool IsVrouw(const QString& geslacht) { return geslacht == QLatin1String("v"); }

}  // namespace

// The result is cut to whole euros: 24 gives 0.96 and so 0, 25 gives 1. The small addition only
// absorbs floating-point error, as it is too small to lift .96 to the next euro.
int32_t JaarlijksVruchtgebruik(int32_t waarde) { return ChkTrunc(static_cast<long double>(waarde) * 0.04L + 0.001L); }

int32_t LevensFactor(int32_t leeftijd)
{
    // Upper age of each band with its factor.
    static constexpr std::pair<int32_t, int32_t> banden[] = {{24, 22}, {29, 21}, {34, 20}, {39, 19}, {44, 18},
                                                             {49, 16}, {54, 15}, {59, 13}, {64, 11}, {69, 9},
                                                             {74, 8},  {79, 6},  {84, 4},  {89, 3},  {94, 2}};
    const int32_t a = BegrensdeLeeftijd(leeftijd);
    // The first band that reaches the age wins, so the bands must stay ascending: 24 gives 22, 25
    // gives 21, and from 95 on the factor is 1.
    for (const auto& [tot, factor] : banden)
        if (a <= tot) return factor;
    return 1;
}

int32_t WaardeEenLeven(int32_t bedrag, int32_t leeftijd, const QString& geslacht)
{
    // At 65 a man has factor 9, while a woman counts as 60 and has factor 11.
    return ChkMul(bedrag, LevensFactor(IsVrouw(geslacht) ? ChkSub(leeftijd, 5) : leeftijd));
}

int32_t WaardeTweeLevens(int32_t bedrag, int32_t leeftijd, int32_t leeftijdAnder, bool langstlevende)
{
    return ChkMul(bedrag, LevensFactor(LeeftijdTweeLevens(leeftijd, leeftijdAnder, langstlevende)));
}

int32_t PercentageTijdelijkLeven(int32_t leeftijd, int32_t jaren)
{
    if (jaren == 0) return 0;
    const int32_t a = BegrensdeLeeftijd(leeftijd);
    const auto& tabel = kapitalisatie::TijdelijkLevenTabel;
    const auto rij = std::find_if(tabel.begin(), tabel.end(), [a](const auto& r) { return r.totLeeftijd >= a; });
    return PercentageVanRij((rij != tabel.end() ? *rij : tabel.back()).procent, jaren);
}

int32_t WaardeTijdelijkLeven(int32_t bedrag, int32_t leeftijd, int32_t jaren, const QString& geslacht)
{
    const int32_t a = IsVrouw(geslacht) ? ChkSub(leeftijd, 5) : leeftijd;
    // The cap matters for young ages and long durations: 1000 a year for 60 years at age 19 sums
    // to 2215 percent or 22150, but the lifelong value is 22 * 1000 = 22000, which is returned.
    // Both sides are computed, so an overflow in the lifelong value raises even when the temporary
    // one fits.
    return std::min(ProcentVan(PercentageTijdelijkLeven(a, jaren), bedrag), ChkMul(bedrag, LevensFactor(a)));
}

int32_t WaardeTijdelijkTweeLevens(int32_t bedrag, int32_t leeftijd, int32_t leeftijdAnder, int32_t jaren,
                                  bool langstlevende)
{
    // The combined age is already adjusted, so "m" is passed to keep the five-year deduction for a
    // woman from being applied on top.
    return WaardeTijdelijkLeven(bedrag, LeeftijdTweeLevens(leeftijd, leeftijdAnder, langstlevende), jaren,
                                QStringLiteral("m"));
}

int32_t PercentageTijdelijkVast(int32_t jaren) { return PercentageVanRij(kapitalisatie::TijdelijkVastTabel, jaren); }

int32_t WaardeTijdelijkVast(int32_t bedrag, int32_t jaren)
{
    // Sixty years sum to 2310 percent and each further year adds 9, so 70 years reach exactly 24
    // times the amount and longer durations stay there.
    return std::min(ProcentVan(PercentageTijdelijkVast(jaren), bedrag), ChkMul(bedrag, 24));
}

int32_t WaardeVruchtgebruik(int32_t bedrag, int32_t soort, int32_t jaren, const QString& geslacht, bool vruchtgebruik,
                            bool langstlevende, int32_t leeftijdAnder, int32_t leeftijd)
{
    // The yield is taken before any factor: a usufruct of 100000 on one man of 60 without end
    // becomes 4000 a year, times 11 is 44000.
    const int32_t b = vruchtgebruik ? JaarlijksVruchtgebruik(bedrag) : bedrag;
    switch (soort) {
    case 0: return jaren != 0 ? WaardeTijdelijkVast(b, jaren) : ChkMul(b, 24);
    case 1: return jaren != 0 ? WaardeTijdelijkLeven(b, leeftijd, jaren, geslacht) : WaardeEenLeven(b, leeftijd, geslacht);
    case 2:
        return jaren != 0 ? WaardeTijdelijkTweeLevens(b, leeftijd, leeftijdAnder, jaren, langstlevende)
                          : WaardeTweeLevens(b, leeftijd, leeftijdAnder, langstlevende);
    default: return 0;
    }
}
