/*
 * Turns profits, investments and ship tonnages into deductions, percentages and day profits.
 * Amounts and limits that belong to the tax year come largely from FiscaleParameters, and no
 * function keeps a result between calls. The small-scale investment functions for 2021 and 2020
 * share one calculation and differ only in the limits they pass in. Rounding is done by adding a
 * fraction before truncation, so that addend decides whether a rule rounds up or merely absorbs a
 * floating-point shortfall.
 */
#include "calc/fiscal/ondernemersregels.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "foundation/checkedint.h"
#include "foundation/datums.h"

#include <algorithm>

using ib::ChkAdd;
using ib::ChkSub;
using ib::ChkTrunc;

namespace {

const TFiscaleParameters& F() { return FiscaleParameters(); }

// An empty answer gives an empty text, which matches none of the letters tested; the comparisons
// are case-sensitive.
QString EersteTeken(const QString& tekst) { return tekst.left(1); }

// The deduction of the small-scale investment scheme for a total, with the
// year's limits: up to `grens1` 28%, up to `grens2` the fixed `vast`, then
// reduced by 7.56% of the excess over `grens2` until `bovengrens`.
struct TKIAGrenzen {
    int32_t grens1;
    int32_t grens2;
    int32_t vast;
    int32_t bovengrens;
};

int32_t BerekenKIA(int32_t totaal, const TKIAGrenzen& g)
{
    if (totaal <= F().KIADrempel) return 0;
    // Rounded up, so the scale joins without a jump: at 59170 in 2021, 16567.6 + 0.9999 truncates
    // to 16568, the fixed amount of the next bracket.
    if (totaal <= g.grens1) return ChkTrunc(totaal * 0.28L + 0.9999L);
    if (totaal <= g.grens2) return g.vast;
    if (totaal > g.bovengrens) return 0;
    // The reduction is truncated before it is subtracted. With the 2021 limits, 200000 would lose
    // 6836 (of 6836.2056) and leave 9732, provided it is within the upper limit.
    return ChkSub(g.vast, ChkTrunc((totaal - g.grens2) * 0.0756L));
}

long double KIAPercentage(int32_t totaal, const TKIAGrenzen& g)
{
    if (totaal <= F().KIADrempel) return 0;
    if (totaal <= g.grens1) return 28;
    // Past the first limit the percentage is derived from the amount: 100000 in 2021 gives 16568 /
    // 100000, or 16.568. The divisor is above `grens1` here and therefore not zero.
    return static_cast<long double>(BerekenKIA(totaal, g)) / totaal * 100;
}

TKIAGrenzen Grenzen2021() { return {59170, 109574, 16568, F().KIABovengrens2021}; }
TKIAGrenzen Grenzen2020() { return {58238, 107848, 16307, F().KIABovengrens2020}; }

}  // namespace

// ---------------------------------------------------------------------------
// Entrepreneur's deductions
// ---------------------------------------------------------------------------

int32_t BerekenDotatieFOR(int32_t winst)
{
    // 9.44% rounded up: 50001 gives 4720.09 and becomes 4721, before the maximum applies. A loss
    // gives 0.
    return std::min(F().FORMaximum, std::max(0, ChkTrunc(winst * 9.44L / 100 + 0.9999L)));
}

int32_t Zelfstandigenaftrek(bool volledig)
{
    // Halving is an integer division and drops a half euro.
    return volledig ? F().ZelfstandigenaftrekBedrag : F().ZelfstandigenaftrekBedrag / 2;
}

int32_t Startersaftrek(int32_t aantal, const QString& antwoord, bool volledig)
{
    if (aantal == 0 || EersteTeken(antwoord) != QLatin1String("j")) return 0;
    return volledig ? F().StartersaftrekBedrag : F().StartersaftrekBedragHalf;
}

int32_t StartersaftrekArbeidsongeschiktheid(int32_t winst, const QString& antwoord)
{
    const QString a = EersteTeken(antwoord);
    int32_t bedrag = 0;
    if (a == QLatin1String("j")) bedrag = 12000;
    else if (a == QLatin1String("2")) bedrag = 8000;
    else if (a == QLatin1String("3")) bedrag = 4000;
    // Limited to the profit: answer "2" with a profit of 5000 gives 5000 instead of 8000, and a
    // loss gives 0.
    return std::max(0, std::min(winst, bedrag));
}

int32_t SenOAftrek(const QString& antwoord, int32_t ingevuld)
{
    const QString a = EersteTeken(antwoord);
    const bool ja = a == QLatin1String("j");
    const bool starter = a == QLatin1String("s");
    // An amount filled in replaces the fixed one, but only when the answer itself gives a right to
    // the deduction.
    if (ingevuld != 0 && (ja || starter)) return ingevuld;
    if (ja) return F().SenOBedrag;
    if (starter) return ChkAdd(F().SenOBedrag, F().SenOStartersBedrag);
    return 0;
}

int32_t Stakingsaftrek(int32_t eerderGebruikt, int32_t stakingswinst)
{
    // What earlier use left of the maximum is the ceiling. Both sides are held at 0, so neither
    // overuse nor a loss gives a negative deduction.
    return std::min(std::max(0, stakingswinst), std::max(0, ChkSub(F().StakingsaftrekMaximum, eerderGebruikt)));
}

int32_t BerekenMeewerkaftrek(int32_t urenPartner, int32_t winst)
{
    if (winst < 0) return 0;
    long double percentage = 0;
    // Tested from high to low, so the first match is the highest bracket. 1000 hours at a profit
    // of 40000 gives 2%, or 800; below 525 hours only the addend is left, which truncates to 0.
    if (urenPartner >= 1750) percentage = 4;
    else if (urenPartner >= 1225) percentage = 3;
    else if (urenPartner >= 875) percentage = 2;
    else if (urenPartner >= 525) percentage = 1.25L;
    return ChkTrunc(percentage * winst / 100 + 0.9999L);
}

int32_t MKBWinstvrijstelling(int32_t winstNaAftrek)
{
    if (winstNaAftrek >= 0) return ChkTrunc(winstNaAftrek * 0.14L + 0.9999L);
    // A loss gives a negative exemption, truncated towards zero: -101 gives -14.14 and becomes
    // -14, whereas 101 becomes 15. The small addend keeps an exact whole amount from falling
    // short.
    return ChkTrunc(winstNaAftrek * 0.14L - 0.0001L);
}

int32_t Twaalfprocent(int32_t bedrag)
{
    // Same rounding as MKBWinstvrijstelling: 101 gives 13 and -101 gives -12.
    if (bedrag >= 0) return ChkTrunc(bedrag * 0.12L + 0.9999L);
    return ChkTrunc(bedrag * 0.12L - 0.0001L);
}

// ---------------------------------------------------------------------------
// Investment deductions
// ---------------------------------------------------------------------------

bool TeltMeeVoorInvesteringsaftrek(int32_t regeling, int32_t bedrag, bool geforceerd)
{
    if (regeling == 0) return bedrag >= F().InvesteringMinimumKIA;
    // `geforceerd` bypasses the minimum for this scheme only.
    if (regeling == 1) return geforceerd || bedrag >= F().InvesteringMinimumMEA;
    return false;
}

bool BovenKIADrempel(int32_t totaal) { return totaal > F().KIADrempel; }

int32_t BerekenKIA2021(int32_t totaal) { return BerekenKIA(totaal, Grenzen2021()); }
int32_t BerekenKIA2020(int32_t totaal) { return BerekenKIA(totaal, Grenzen2020()); }
long double KIAPercentage2021(int32_t totaal) { return KIAPercentage(totaal, Grenzen2021()); }
long double KIAPercentage2020(int32_t totaal) { return KIAPercentage(totaal, Grenzen2020()); }

void MaximeerKIA(int32_t& bedrag) { bedrag = std::min(bedrag, Grenzen2021().vast); }

long double EIAPercentage2021(bool vlag) { return vlag ? 45.5L : 0; }
long double EIAPercentage2020(bool vlag) { return vlag ? 45 : 0; }

long double MIAPercentage(const QString& categorie, bool vlag)
{
    if (!vlag) return 0;
    if (categorie == QLatin1String("1")) return 36;
    if (categorie == QLatin1String("2")) return 27;
    // Applies to every other category, an empty one included.
    return 13.5L;
}

bool MeldingsnummerOngeldig(const QString& nummer, const QString& letter)
{
    // The length and empty tests must come first, because at(0) needs a character to be there.
    if (nummer.size() != 10 || letter.isEmpty() || nummer.at(0) != letter.at(0)) return true;
    for (int i = 1; i < 10; ++i)
        if (nummer.at(i) < u'0' || nummer.at(i) > u'9') return true;
    return false;
}

// ---------------------------------------------------------------------------
// Tonnage regime
// ---------------------------------------------------------------------------

int32_t AantalDagenPeriode2021(const QString& periode)
{
    if (periode.size() != 9) return 0;
    const QString jaar = QStringLiteral("2021");
    // Calendar days with both ends counted, unlike the 360-day count used for other periods; an
    // end before the start is held at 0.
    const int32_t dagen =
        DatumNaarDagnummer(periode.mid(5, 4) + jaar) - DatumNaarDagnummer(periode.left(4) + jaar) + 1;
    return std::clamp(dagen, 0, 365);
}

int32_t TonnageWinstPerDag(int32_t nettoTonnage, int32_t tariefBoven50000)
{
    const auto& t = F().TonnageTarieven;
    const long double x = nettoTonnage / 1000.0L;
    // The tonnage is cut into slices of 1, 9, 15 and 25 thousand, with the rest above 50 thousand.
    // At 30000, x is 30 and the slices are 1, 9, 15, 5 and 0, each times its own rate.
    const long double centen = std::min(1.0L, x) * t[0] + std::min(9.0L, std::max(0.0L, x - 1)) * t[1] +
                               std::min(15.0L, std::max(0.0L, x - 10)) * t[2] +
                               std::min(25.0L, std::max(0.0L, x - 25)) * t[3] +
                               std::max(0.0L, x - 50) * tariefBoven50000;
    return ChkTrunc(centen + 0.0001L);
}

int32_t StaffelBedragNaarDagen(const QString& soort, int32_t nettoTonnage, const QString& periode, int32_t& dagen,
                               int32_t& centenPerDag)
{
    dagen = AantalDagenPeriode2021(periode);
    const int32_t tariefBoven = soort == QLatin1String("x") ? 50 : 227;
    const int32_t centen = TonnageWinstPerDag(nettoTonnage, tariefBoven);
    // Without days the daily profit is reported as 0 too, although it was calculated.
    if (dagen == 0) {
        centenPerDag = 0;
        return 0;
    }
    centenPerDag = centen;
    // The product is taken in long double so that days times cents cannot overflow 32 bits; 365
    // days at 1234 cents gives 4504.10, truncated to 4504.
    return ChkTrunc(static_cast<long double>(dagen) * centen / 100);
}
