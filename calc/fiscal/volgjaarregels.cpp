/*
 * Estimates the tax, premiums, credits, annuity room and allowances for 2022, the year after the
 * return. Many of the tax formulas read one shared parameter set, which InitIndicatieParameters
 * must have filled before they are called; other figures are constants beside their formula. The
 * functions are small steps that the caller chains: deductions and yields first, then tax and
 * premiums per box, then credits. The addend before each cut to whole euros sets the rounding:
 * about 0.9999 rounds up, 0.5 to the nearest, and 0.0001 or 0.001 rounds down while absorbing
 * floating-point noise.
 */
#include "calc/fiscal/volgjaarregels.h"

#include "calc/fiscal/leeftijden.h"
#include "foundation/checkedint.h"

#include <algorithm>
#include <cmath>

using ib::ChkAdd;
using ib::ChkMul;
using ib::ChkSub;
using ib::ChkTrunc;

namespace {

// The set is a function-local static, created at the first call, so it does not depend on the
// initialisation order of other source files.
TIndicatieParameters& Params()
{
    static TIndicatieParameters p;
    return p;
}
// The formulas read through this const view, so they cannot change the shared figures by accident.
const TIndicatieParameters& P() { return Params(); }

// Widens before multiplying, so that a product such as amount x percentage is not formed in 32
// bits.
long double L(int32_t x) { return static_cast<long double>(x); }

// Rounded up for a positive value, down for a negative one.
int32_t VanNulAf(long double x) { return x < 0 ? ChkTrunc(std::floor(x)) : ChkTrunc(std::ceil(x)); }

constexpr int32_t kDagen2022 = 365;
constexpr int32_t kForfaitVillagrens = 1130000;
constexpr int32_t kForfaitVillabedrag = 5085;
constexpr int32_t kReserveringsMaximum = 7356;
constexpr int32_t kReserveringsMaximumOuder = 14643;

}  // namespace

// Hands out the live set, not a copy: a change made through it affects every later calculation.
TIndicatieParameters& IndicatieParameters() { return Params(); }
void ResetIndicatieParameters() { Params() = TIndicatieParameters{}; }

// Assigns the listed fields and leaves any others as they are; call ResetIndicatieParameters first
// for a completely fresh set.
void InitIndicatieParameters()
{
    TIndicatieParameters& p = Params();
    p.Zelfstandigenaftrek = 6310;
    p.Startersaftrek = 2123;
    p.MaximumReisaftrek = 2214;
    p.FranchiseLijfrente = 12837;
    p.MaximumPremiegrondslag = 102029;
    p.MinimumDrempelZorgkosten = 141;
    p.InkomensgrensZorgkosten = 42986;
    p.VerhogingZorgkosten = 40;
    p.VerhogingZorgkostenOuder = 113;
    p.InkomensgrensVerhoging = 36409;
    p.DrempelStudiekosten = 250;
    p.MinimumDrempelGiften = 60;
    // Each first-band limit belongs to the width of the second band below: 35472 + 33926 and 36409
    // + 32989 both end at 69398. Change them together, since BovengrensTweedeSchijf uses only the
    // first pair for all ages.
    p.EersteSchijfgrens = 35472;
    p.EersteSchijfgrensOuder = 36409;
    p.BreedteTweedeSchijf = 33926;
    p.BreedteTweedeSchijfOuder = 32989;
    p.HeffingvrijVermogen = 50650;
    p.HeffingvrijVermogenSamen = 101300;
    p.Schuldendrempel = 3200;
    p.SchuldendrempelSamen = 6400;
    p.AlgemeneHeffingskorting = 2888;
    p.ArbeidskortingGrens1 = 470;
    p.ArbeidskortingGrens2 = 10350;
    p.ArbeidskortingStap1 = 3887;
    p.ArbeidskortingGrens3 = 22356;
    p.ArbeidskortingMaximum = 4260;
    p.CombinatiekortingGrens = 5219;
    p.CombinatiekortingPercentage = 11.45L;
    p.CombinatiekortingMaximum = 2534;
    p.Jonggehandicaptenkorting = 771;
    p.OuderenkortingGrens = 38464;
    p.Ouderenkorting = 1726;
    p.AlleenstaandeOuderenkorting = 449;
    // Limit and rate share an index, and the rates are in hundredths of a percent: 45 means 0.45%.
    // The last limit equals the villa limit, so every value not handled by the villa branch fits
    // in a row.
    const int32_t grenzen[5] = {12500, 25000, 50000, 75000, kForfaitVillagrens};
    const int32_t tarieven[5] = {0, 15, 25, 35, 45};
    std::copy(std::begin(grenzen), std::end(grenzen), p.ForfaitGrens);
    std::copy(std::begin(tarieven), std::end(tarieven), p.ForfaitTarief);
}

// ---------------------------------------------------------------------------
// Entrepreneur, deductions, box 3
// ---------------------------------------------------------------------------
int32_t ZelfstandigenaftrekVolgjaar(bool onder65)
{
    // Integer division rounds the half down; 6310 gives exactly 3155.
    return onder65 ? P().Zelfstandigenaftrek : P().Zelfstandigenaftrek / 2;
}

int32_t StartersaftrekVolgjaar(bool vanToepassing, const QString& antwoord, bool onder65)
{
    if (!vanToepassing || antwoord != QLatin1String("j")) return 0;
    // Adding 1 rounds the half up: 2123 becomes 1062, not 1061.
    return onder65 ? P().Startersaftrek : (P().Startersaftrek + 1) / 2;
}

// Rounds away from zero on both sides: a profit of 10001 gives 1400.14 and so 1401, a loss of
// 10001 gives -1401.
int32_t MKBWinstvrijstellingVolgjaar(int32_t winst) { return VanNulAf(L(winst) * 0.14L); }
int32_t TerbeschikkingsvrijstellingVolgjaar(int32_t inkomen) { return VanNulAf(L(inkomen) * 0.12L); }
// Limits only from above; a negative amount passes through unchanged.
int32_t BegrensReisaftrek(int32_t bedrag) { return std::min(bedrag, P().MaximumReisaftrek); }

// Rounded up: 1000 x 0.86667 = 866.67 gives 867.
int32_t AftrekGeenOfGeringeSchuld(int32_t overschot) { return ChkTrunc(L(overschot) * 0.86667L + 0.9999L); }

int32_t EigenwoningforfaitVolgjaar(int32_t waarde, int32_t dagen)
{
    if (waarde < 0) return 0;
    int32_t forfait = 0;
    if (waarde > kForfaitVillagrens) {
        // Above the limit a fixed amount applies plus 2.35% of the excess: 1200000 gives 5085 +
        // 1645 = 6730.
        forfait = ChkAdd(kForfaitVillabedrag, ChkTrunc(L(waarde - kForfaitVillagrens) * 0.0235L + 0.0001L));
    } else {
        // Finds the first limit that is not below the value and stops at index 4, so it never
        // reads past the array. A value of 75000 still has rate 35; 300000 has rate 45 and gives
        // 1350.
        int i = 0;
        while (i < 4 && P().ForfaitGrens[i] < waarde) ++i;
        forfait = ChkTrunc(L(P().ForfaitTarief[i]) * waarde / 100 / 100 + 0.0001L);
    }
    // The yearly amount is already whole before it is scaled to days: 1350 over 100 days is
    // 369.86, so 369.
    return ChkTrunc(L(forfait) * dagen / kDagen2022 + 0.0001L);
}

// Returns the part of the debts that falls under the threshold, not the threshold itself: for one
// person debts of 2000 give 2000 and debts of 10000 give 3200.
int32_t SchuldendrempelVolgjaar(int32_t schulden, bool tweePersonen)
{
    const int32_t drempel = tweePersonen ? P().SchuldendrempelSamen : P().Schuldendrempel;
    return std::max(0, std::min(schulden, drempel));
}

int32_t HeffingVrijVermogenVolgjaar(bool tweePersonen)
{
    return tweePersonen ? P().HeffingvrijVermogenSamen : P().HeffingvrijVermogen;
}

// Splits the base into three slices, divides the first two into assumed savings and investments,
// and adds the yields. A base of 10000 gives 6700 savings and 3300 investments, with yields of -1
// and 182, so 181.
int32_t VoordeelBox3Volgjaar(int32_t grondslag, TBox3SchijvenVolgjaar* schijven)
{
    constexpr int32_t kSchijf1 = 50650;
    constexpr int32_t kSchijf2 = 911700;
    TBox3SchijvenVolgjaar s;
    const int32_t g = std::max(0, grondslag);
    s.Deel[0] = std::min(g, kSchijf1);
    s.Deel[1] = std::min(g - s.Deel[0], kSchijf2);
    // Each slice is what the earlier ones leave, so the three always add up to the base.
    s.Deel[2] = g - s.Deel[0] - s.Deel[1];
    s.Sparen1 = ChkTrunc(L(s.Deel[0]) * 0.67L + 0.5L);
    s.Sparen2 = ChkTrunc(L(s.Deel[1]) * 0.21L + 0.5L);
    // Investments are the remainder and not a rounded percentage of their own, so no euro is lost
    // or counted twice.
    s.Beleggen1 = s.Deel[0] - s.Sparen1;
    s.Beleggen2 = s.Deel[1] - s.Sparen2;
    // The savings yield is negative: rounded down.
    const auto spaarRendement = [](int32_t b) { return ChkTrunc(std::floor(L(b) * -0.0001L)); };
    const auto beleggingRendement = [](int32_t b) { return ChkTrunc(L(b) * 0.0553L + 0.001L); };
    s.Rendement[0] = spaarRendement(s.Sparen1);
    s.Rendement[1] = beleggingRendement(s.Beleggen1);
    s.Rendement[2] = spaarRendement(s.Sparen2);
    s.Rendement[3] = beleggingRendement(s.Beleggen2);
    s.Rendement[4] = beleggingRendement(s.Deel[2]);
    // The breakdown is optional; pass null when only the total is wanted.
    if (schijven) *schijven = s;
    return ib::ChkSom({s.Rendement[0], s.Rendement[1], s.Rendement[2], s.Rendement[3], s.Rendement[4]});
}

int32_t DrempelStudiekosten() { return P().DrempelStudiekosten; }

int32_t VerhogingZorgkostenVolgjaar(int32_t kosten, int32_t drempelinkomen, int32_t personen, int32_t leeftijdPartner,
                                    int32_t leeftijd)
{
    if (drempelinkomen > P().InkomensgrensVerhoging) return 0;
    const bool ouder = leeftijd > 64 || (personen == 2 && leeftijdPartner > 64);
    const int32_t pct = ouder ? P().VerhogingZorgkostenOuder : P().VerhogingZorgkosten;
    return ChkTrunc(L(kosten) * pct / 100 + 0.9999L);
}

// The two income parts are cut to whole euros separately. An income of 50000 gives 709 over the
// first 42986 and 403 over the remaining 7014, together 1112. Low or negative incomes end at the
// minimum, which is doubled for two persons.
int32_t DrempelZorgkosten(int32_t inkomen, int32_t personen)
{
    const int32_t i = std::max(0, inkomen);
    const int32_t grens = P().InkomensgrensZorgkosten;
    const int32_t drempel = ChkAdd(ChkTrunc(L(std::min(i, grens)) * 0.0165L + 0.0001L),
                                   ChkTrunc(L(std::max(0, i - grens)) * 0.0575L + 0.0001L));
    const int32_t minimum = personen == 2 ? 2 * P().MinimumDrempelZorgkosten : P().MinimumDrempelZorgkosten;
    return std::max(drempel, minimum);
}

// Gifts count above a threshold of 1% and up to a maximum of 10% of the income. With income 40055
// the threshold is 400 and the maximum 4005: gifts of 1000 give 600, gifts of 5000 give 4005.
// Without income the maximum is 0, so nothing is deductible even though the threshold stays 60.
int32_t AftrekbareGiften(int32_t inkomen, int32_t giften, int32_t& drempel)
{
    const int32_t i = std::max(0, inkomen);
    drempel = std::max(ChkTrunc(L(i) * 0.01L), P().MinimumDrempelGiften);
    const int32_t maximum = ChkTrunc(L(i) * 0.10L);
    return std::min(std::max(0, ChkSub(giften, drempel)), maximum);
}

// ---------------------------------------------------------------------------
// Tax, premiums and contribution
// ---------------------------------------------------------------------------
int32_t EersteSchijfgrensVolgjaar(int32_t leeftijd)
{
    // Age 75 still has the ordinary limit; the higher one starts at 76. BelastingBox1Volgjaar must
    // use the same age test to pick the matching band width.
    return leeftijd > 75 ? P().EersteSchijfgrensOuder : P().EersteSchijfgrens;
}

int32_t BovengrensTweedeSchijf() { return ChkAdd(P().EersteSchijfgrens, P().BreedteTweedeSchijf); }

// Covers the tax only. The first rate is low because the national insurance premiums, 27.65%
// together, are computed separately: 9.42 + 27.65 equals the 37.07 of the second band. An income
// of 80000 at age 50 gives 3341 + 12576 + 5247 = 21164, each band cut to whole euros by itself.
int32_t BelastingBox1Volgjaar(int32_t inkomen, int32_t leeftijd)
{
    const int32_t grens = EersteSchijfgrensVolgjaar(leeftijd);
    const int32_t breedte = leeftijd > 75 ? P().BreedteTweedeSchijfOuder : P().BreedteTweedeSchijf;
    const int32_t i = std::max(0, inkomen);
    const int32_t deel1 = std::min(i, grens);
    const int32_t deel2 = std::min(i - deel1, breedte);
    const int32_t deel3 = i - deel1 - deel2;
    return ChkAdd(ChkAdd(ChkTrunc(L(deel1) * 0.0942L + 0.0001L), ChkTrunc(L(deel2) * 0.3707L + 0.0001L)),
                  ChkTrunc(L(deel3) * 0.495L + 0.0001L));
}

// Charges 9.5% on the deductions that fall in the highest band. Here b is how far income plus
// deductions exceeds the top of the second band, and c the part of the deductions within that
// excess. With income 65000 and deductions 10000: 75000 - 69398 = 5602 for both, and the result is
// 532.
int32_t Tariefsaanpassing(int32_t inkomen, int32_t posten, int32_t& b, int32_t& c)
{
    b = std::max(0, ChkSub(ChkAdd(inkomen, posten), BovengrensTweedeSchijf()));
    c = std::min(posten, b);
    return ChkTrunc(L(c) * 0.095L + 0.001L);
}

int32_t BelastingBox2Volgjaar(int32_t inkomen) { return ChkTrunc(L(std::max(0, inkomen)) * 0.269L + 0.001L); }

int32_t BelastingBox3Volgjaar(int32_t inkomen) { return std::max(0, ChkTrunc(L(inkomen) * 0.31L + 0.001L)); }

// The income is not cut off at the first band here, unlike in PremiesMetPeriodes, so the caller
// decides which income is charged.
int32_t PremieVolksverzekeringenVolgjaar(int32_t inkomen, long double aowFractie)
{
    // The partial AOW rate is rounded to two decimals before it is used: one third of 17.9 becomes
    // 5.97, and the full rate then 15.72.
    const long double aow = std::floor(17.9L * aowFractie * 100 + 0.5L) / 100;
    const long double pct = aow + 0.1L + 9.65L;
    return std::max(0, ChkTrunc(L(inkomen) * pct / 100 + 0.001L));
}

int32_t TPremies::Totaal() const { return ChkAdd(ChkAdd(AOW, ANW), WLZ); }

// Computes each premium over its own number of insured days. Only the income up to the first-band
// limit counts, and each premium is cut to whole euros separately, so the total can differ
// slightly from one combined percentage.
TPremies PremiesMetPeriodes(int32_t inkomen, int32_t leeftijd, const TPremieDagen& dagen)
{
    const long double grondslag = L(std::max(0, std::min(inkomen, EersteSchijfgrensVolgjaar(leeftijd))));
    const auto premie = [&](int32_t d, long double pct) {
        // A full year is 360 days and the clamp makes 365 count as one year too. With income 50000
        // and 180 AOW days: 35472 x 0.5 x 17.9% = 3174.74, so 3174.
        const long double deel = std::clamp(L(d) / 360, 0.0L, 1.0L);
        return ChkTrunc(grondslag * deel * pct / 100 + 0.001L);
    };
    TPremies p;
    p.AOW = premie(dagen.AOW, 17.9L);
    p.ANW = premie(dagen.ANW, 0.1L);
    p.WLZ = premie(dagen.WLZ, 9.65L);
    return p;
}

int32_t MaximumBijdrageinkomenZvwVolgjaar() { return 59706; }
// Does not apply the maximum contribution income; that is a separate function.
int32_t BijdrageZvwVolgjaar(int32_t inkomen) { return ChkTrunc(L(inkomen) * 0.055L + 0.0001L); }

// ---------------------------------------------------------------------------
// Credits
// ---------------------------------------------------------------------------
int32_t AlgemeneHeffingskortingVolgjaar(int32_t inkomen)
{
    // The credit falls by 6.007% of the income above 21317 and stops at 0. An income of 40000
    // loses 1122 and keeps 1766.
    const int32_t afbouw = ChkTrunc(L(std::max(0, ChkSub(inkomen, 21317))) * 0.06007L + 0.001L);
    return std::clamp(P().AlgemeneHeffingskorting - std::min(afbouw, P().AlgemeneHeffingskorting), 0,
                      P().AlgemeneHeffingskorting);
}

int32_t ArbeidskortingVolgjaar(int32_t inkomen, int32_t maximum)
{
    if (inkomen <= 0) return 0;
    const TIndicatieParameters& p = P();
    // The credit is built up in three stages, each adding to the last and each capped at a
    // cumulative amount. An income of 30000 reaches the cap of 470, then the cap of 3887, and then
    // gains 200 over the last 7644, giving 4087. Each stage rounds up.
    int32_t k = std::min(p.ArbeidskortingGrens1, ChkTrunc(L(inkomen) * 0.04541L + 0.999L));
    k = std::min(p.ArbeidskortingStap1,
                 ChkAdd(k, ChkTrunc(L(std::max(0, inkomen - p.ArbeidskortingGrens2)) * 0.28461L + 0.999L)));
    k = std::min(p.ArbeidskortingMaximum,
                 ChkAdd(k, ChkTrunc(L(std::max(0, inkomen - p.ArbeidskortingGrens3)) * 0.0261L + 0.999L)));
    // The caller's maximum applies before the reduction, so a credit limited by it is still
    // reduced for higher incomes.
    k = std::min(k, maximum);
    // The reduction has no addend and so rounds down: at 40000 it is 3351 x 5.86% = 196.
    const int32_t afbouw =
        std::min(p.ArbeidskortingMaximum, ChkTrunc(L(std::max(0, inkomen - 36649)) * 0.0586L));
    return std::max(0, k - afbouw);
}

int32_t CombinatiekortingVolgjaar(int32_t inkomen, int32_t overig)
{
    const TIndicatieParameters& p = P();
    if (inkomen <= p.CombinatiekortingGrens && overig <= 0) return 0;
    const long double boven = L(std::max(0, inkomen - p.CombinatiekortingGrens));
    // Rounded up and then capped: an income of 20000 gives 14781 x 11.45% = 1692.42, so 1693.
    return std::min(p.CombinatiekortingMaximum, ChkTrunc(boven * p.CombinatiekortingPercentage / 100 + 0.9999L));
}

int32_t OuderenkortingVolgjaar(int32_t inkomen)
{
    if (inkomen <= P().OuderenkortingGrens) return P().Ouderenkorting;
    // Above the limit the credit falls by 15% of the excess: 40000 loses 230 and keeps 1496. The
    // subtraction below stops at 0.
    const int32_t afbouw = ChkTrunc(L(inkomen - P().OuderenkortingGrens) * 0.15L + 0.0001L);
    return std::max(0, P().Ouderenkorting - std::min(afbouw, P().Ouderenkorting));
}

int32_t UitbetaalbaarDeelKorting(int32_t korting, const QString& geboortedatum, bool volledigVoor1963)
{
    // The year is taken from the last four characters of a "ddmmyyyy" date; a text of another
    // length does not count as born before 1963.
    const bool voor1963 = geboortedatum.size() == 8 && geboortedatum.mid(4, 4).toInt() < 1963;
    if (volledigVoor1963 && voor1963) return korting;
    // Otherwise 6.67% can be paid out, rounded up: a credit of 1000 gives 67.
    return ChkTrunc(L(korting) * 0.0667L + 0.9999L);
}

// Splits a credit over the premiums and the tax by fixed fractions. The tax share is the
// remainder, so the parts always add up to the credit whatever the rounding did.
TKortingDelen VerdeelKortingen(int32_t korting, bool aowLeeftijd)
{
    const auto deel = [korting](long double f) { return ChkTrunc(L(korting) * f + 0.5L); };
    TKortingDelen d;
    if (aowLeeftijd) {
        d.ANW = deel(0.005216484089723527L);
        d.WLZ = deel(0.5033907146583203L);
    } else {
        // AOW and ANW are first rounded together and ANW is the difference, which keeps their sum
        // right. A credit of 1000 gives 486 together, 483 AOW, so 3 ANW; with 260 WLZ the tax
        // share is 254.
        const int32_t aowAnw = deel(0.4855678446182897L);
        d.AOW = deel(0.48287024548152147L);
        d.ANW = ChkSub(aowAnw, d.AOW);
        d.WLZ = deel(0.26031831669813865L);
    }
    // At AOW age d.AOW was not assigned above and takes part with its default value.
    d.Belasting = ChkSub(ChkSub(ChkSub(korting, d.AOW), d.ANW), d.WLZ);
    return d;
}

// ---------------------------------------------------------------------------
// Annuity rooms
// ---------------------------------------------------------------------------
int32_t PremiegrondslagVolgjaar(int32_t inkomen)
{
    // The cap comes before the deduction of the franchise, so the result is at most 102029 - 12837
    // = 89192. An income of 50000 gives 37163.
    return std::max(0, ChkSub(std::min(inkomen, P().MaximumPremiegrondslag), P().FranchiseLijfrente));
}

int32_t JaarruimteVolgjaar(int32_t leeftijd, int32_t premiegrondslag, int32_t pensioenaangroei, int32_t overig)
{
    int32_t bruto = 0, aangroeiDeel = 0, vermindering = 0;
    // Same calculation for callers that do not need the intermediate amounts.
    return JaarruimteVolgjaar(leeftijd, premiegrondslag, pensioenaangroei, overig, bruto, aangroeiDeel, vermindering);
}

int32_t JaarruimteVolgjaar(int32_t leeftijd, int32_t premiegrondslag, int32_t pensioenaangroei, int32_t overig,
                           int32_t& bruto, int32_t& aangroeiDeel, int32_t& vermindering)
{
    // All three are cleared first, so they read 0 when the age rules out any room.
    bruto = aangroeiDeel = vermindering = 0;
    if (leeftijd > 64) return 0;
    // Despite its name, premiegrondslag is still the income here, because PremiegrondslagVolgjaar
    // takes off the franchise; an amount already reduced would lose it twice. An income of 50000
    // gives 37163 x 0.133 = 4943.
    bruto = ChkTrunc(L(PremiegrondslagVolgjaar(premiegrondslag)) * 0.133L + 0.5L);
    aangroeiDeel = ChkTrunc(L(pensioenaangroei) * 6.27L);
    // Only reported; the result takes off the same two amounts. With an accrual of 301 (1887) and
    // 500 other, 4943 leaves 2556.
    vermindering = ChkAdd(aangroeiDeel, overig);
    return std::max(0, ChkSub(ChkSub(bruto, aangroeiDeel), overig));
}

int32_t ReserveringsruimteLijfrente(const QString& geboortedatum, int32_t maximum, int32_t grondslag)
{
    // 17% of the base rounded up, limited first by the caller's maximum and below by the fixed
    // maximum for the age.
    int32_t ruimte = std::min(ChkTrunc(L(std::max(0, grondslag)) * 0.17L + 0.9999L), maximum);
    int32_t jaren = 0, dagen = 0, maanden = 0;
    VerschilDatums(geboortedatum, QStringLiteral("01012022"), jaren, dagen, maanden);
    const TAOWLeeftijd& aow = AOWLeeftijdTabel(2022);
    // The higher maximum starts ten years (120 months) before the AOW age, measured on 1 January
    // 2022 in whole months; the days are ignored. An AOW age of 66 years and 7 months is 799
    // months, so the boundary would be 679 months, or 56 years and 7 months.
    const bool ouder = jaren * 12 + maanden >= aow.Jaren * 12 + aow.Maanden - 120;
    return std::max(0, std::min(ruimte, ouder ? kReserveringsMaximumOuder : kReserveringsMaximum));
}

// These texts are separate from the numbers in the formulas. A change of 0.133, 6.27, 0.095 or
// 0.269 above must be repeated here.
QString TekstFactorJaarruimte() { return QStringLiteral("0,133"); }
QString TekstFactorPensioenaangroei() { return QStringLiteral("6,27"); }
QString TekstPercentageTariefsaanpassing() { return QStringLiteral("9,50"); }
QString TekstTariefBox2Volgjaar() { return QStringLiteral("26,90%"); }

// ---------------------------------------------------------------------------
// Allowances of 2022. The figures are the published 2022 figures of each
// allowance; the formulas follow the allowance laws with the inputs and
// outputs the screens work with.
// ---------------------------------------------------------------------------
namespace {

constexpr long double kZorgBoven = 13.61L;
constexpr long double kZorgAlleen = 1.848L;
constexpr long double kZorgPartners = 4.225L;

// maanden counts the months without entitlement, 0 meaning a full year. The addend of 0.9 rounds
// up except for a fraction below 0.1: 1000 with 5 months gives 584, but 1003 gives 585.08 and
// stays 585.
int32_t NaarMaanden(int32_t toeslag, int32_t maanden)
{
    if (maanden == 0) return toeslag;
    return ChkTrunc(L(toeslag) * (12 - maanden) / 12 + 0.9L);
}

int32_t PremieVoorLetter(const QString& letter, long double factor)
{
    if (letter == QLatin1String("n")) return 0;
    // The share is capped at 1 and the premium is cut down to whole euros, not rounded to the
    // nearest.
    if (letter == QLatin1String("v")) return ChkTrunc(std::min(1.0L, factor) * ZorgtoeslagStandaardpremieVolgjaar);
    return ZorgtoeslagStandaardpremieVolgjaar;
}

}  // namespace

// The norm is cut to whole euros first and the allowance follows from that whole amount. With
// premium 2000, income 30000, threshold 20000 and rates 13.61 and 1.848: 1361 + 369.6 = 1730.6, so
// norm 1730 and allowance 270. The norm is set even when the allowance is below 24 and becomes 0.
int32_t ToeslagNaNormpremie(int32_t standaardpremie, int32_t inkomen, int32_t drempel, int32_t& normpremie,
                            long double percentageBoven, long double percentageDrempel)
{
    const long double boven = std::max(0.0L, L(inkomen) - drempel);
    normpremie = ChkTrunc(L(drempel) * percentageDrempel / 100 + boven * percentageBoven / 100);
    const int32_t toeslag = ChkSub(standaardpremie, normpremie);
    if (toeslag < 24) return 0;
    return ChkTrunc(L(toeslag) + 0.5L);
}

int32_t ZorgtoeslagFormuleAlleen(int32_t inkomen, int32_t maanden, int32_t vermogen, int32_t& normpremie,
                                 long double factor, const QString& letter)
{
    normpremie = 0;
    // The limit itself still qualifies. On this exit the norm premium stays 0, because it was
    // cleared first.
    if (letter == QLatin1String("n") || vermogen >= ZorgtoeslagVermogensgrensVolgjaar + 1) return 0;
    const int32_t toeslag = ToeslagNaNormpremie(PremieVoorLetter(letter, factor), inkomen, ZorgtoeslagDrempelVolgjaar,
                                                normpremie, kZorgBoven, kZorgAlleen);
    return NaarMaanden(toeslag, maanden);
}

int32_t ZorgtoeslagFormulePartners(int32_t inkomen, int32_t maanden, int32_t vermogen, int32_t& normpremie,
                                   long double factor1, long double factor2, const QString& letter1,
                                   const QString& letter2)
{
    normpremie = 0;
    const bool niet1 = letter1 == QLatin1String("n");
    const bool niet2 = letter2 == QLatin1String("n");
    if ((niet1 && niet2) || vermogen > ZorgtoeslagVermogensgrensVolgjaar) return 0;
    const int32_t premie = ChkAdd(PremieVoorLetter(letter1, factor1), PremieVoorLetter(letter2, factor2));
    int32_t toeslag =
        ToeslagNaNormpremie(premie, inkomen, ZorgtoeslagDrempelVolgjaar, normpremie, kZorgBoven, kZorgPartners);
    if (niet1 != niet2) toeslag = ChkTrunc(L(toeslag) / 2 + 0.5L);
    return NaarMaanden(toeslag, maanden);
}

// Works out three full-year cases with everyone insured: each person alone on their own income and
// assets, and both together. A case whose assets exceed the limit keeps the default of its field.
TZorgtoeslagIndicatie ZorgtoeslagIndicatie(int32_t inkomen1, int32_t inkomen2, int32_t vermogen1, int32_t vermogen2)
{
    TZorgtoeslagIndicatie uit;
    // The norms of the two separate cases are discarded; only the joint case reports one.
    int32_t norm = 0;
    if (vermogen1 <= ZorgtoeslagVermogensgrensVolgjaar)
        uit.Aangever = ToeslagNaNormpremie(ZorgtoeslagStandaardpremieVolgjaar, inkomen1, ZorgtoeslagDrempelVolgjaar,
                                           norm, kZorgBoven, kZorgAlleen);
    if (vermogen2 <= ZorgtoeslagVermogensgrensVolgjaar)
        uit.Partner = ToeslagNaNormpremie(ZorgtoeslagStandaardpremieVolgjaar, inkomen2, ZorgtoeslagDrempelVolgjaar,
                                          norm, kZorgBoven, kZorgAlleen);
    if (ChkAdd(vermogen1, vermogen2) <= ZorgtoeslagVermogensgrensVolgjaar)
        uit.Samen = ToeslagNaNormpremie(2 * ZorgtoeslagStandaardpremieVolgjaar, ChkAdd(inkomen1, inkomen2),
                                        ZorgtoeslagDrempelVolgjaar, uit.Normpremie, kZorgBoven, kZorgPartners);
    return uit;
}

int32_t VermogensgrensIndicatie(bool partners) { return partners ? 50467 : 69370; }

// Adds a basic amount, supplements by age and a single-parent amount, and takes off 6.75% of the
// income above a threshold. A single parent with income 30000 and one child of 13 gets 1220 + 251
// + 3285 - 516 = 4240.
int32_t KindgebondenBudgetBedrag(int32_t inkomen, int32_t vermogen, int32_t kinderenTot12, TKindgebondenBudget& uit,
                                 bool alleenstaand, int32_t kinderen16en17, int32_t kinderen12tot16)
{
    uit = TKindgebondenBudget{};
    const int32_t kinderen = ChkAdd(ChkAdd(kinderenTot12, kinderen12tot16), kinderen16en17);
    const int32_t vrijstelling = alleenstaand ? 31747 : 63494;
    // The assets may reach 31747 + 88273 = 120020 for a single parent and 151767 otherwise. This
    // exit also guards the table index below, which needs at least one child.
    if (ChkSub(vermogen, vrijstelling) > 88273 || kinderen <= 0) return 0;
    static constexpr int32_t kBedragen[3] = {1220, 2326, 3327};
    // From the fourth child on each adds 1001: five children give 3327 + 2002 = 5329.
    uit.Basis = kinderen <= 3 ? kBedragen[kinderen - 1] : ChkAdd(3327, ChkMul(kinderen - 3, 1001));
    uit.Kinderen12tot16 = ChkMul(std::max(0, kinderen12tot16), 251);
    uit.Kinderen16en17 = ChkMul(std::max(0, kinderen16en17), 447);
    uit.AlleenstaandeOuder = alleenstaand ? 3285 : 0;
    uit.Verhoging = ChkAdd(ChkAdd(uit.Kinderen12tot16, uit.Kinderen16en17), uit.AlleenstaandeOuder);
    const int32_t drempel = alleenstaand ? 22356 : 39596;
    uit.Vermindering = ChkTrunc(L(std::max(0, ChkSub(inkomen, drempel))) * 0.0675L + 0.5L);
    const int32_t bedrag = std::max(0, ChkSub(ChkAdd(uit.Basis, uit.Verhoging), uit.Vermindering));
    // Up to 23 nothing is granted; the parts in uit remain filled.
    return bedrag <= 23 ? 0 : bedrag;
}

int32_t MaximaleOpvangkosten(QChar soort, long double uurprijs, long double urenGewerkt, long double urenOpvang)
{
    const long double maximum = soort == QLatin1Char('d') ? 8.50L : soort == QLatin1Char('b') ? 7.31L : 6.52L;
    // The lowest limit counts, with 230 hours as the ceiling. For "d" at 9.00 an hour, 120 hours
    // worked and 200 hours of care, 168 hours at 8.50 give 1428. A negative number of hours counts
    // as 0 in the next line.
    const long double uren = std::min({urenOpvang, urenGewerkt * 1.4L, 230.0L});
    return ChkTrunc(std::min(uurprijs, maximum) * std::max(0.0L, uren) + 0.5L);
}

namespace {

// Above three times Boven there is no basic rent; up to Onder the minimum applies. H and G are the
// factors of the squared and the plain income in between.
struct THuishoudFiguren {
    long double Boven, Onder, H, G, Minimum;
};

long double OpCenten(long double x) { return std::floor(x * 100 + 0.5L) / 100; }

constexpr long double kKwaliteitskortingsgrens = 442.46L;
constexpr long double kMaximaleHuur = 763.47L;

}  // namespace

long double BasishuurHuurtoeslag(int32_t huishouden, int32_t inkomen, int32_t leeftijd)
{
    if (huishouden < 0) return 0;
    static constexpr THuishoudFiguren kFiguren[4] = {
        {30825, 22500, 0.000000342858L, 0.002093692299L, 237.62L},   // several persons below 65
        {30800, 25450, 0.000000499095L, -0.004173489348L, 233.99L},  // several persons 65 or older
        {22700, 17350, 0.000000596879L, 0.00236459319L, 237.62L},    // one person below 65
        {22675, 19075, 0.000000800848L, -0.003802527235L, 235.80L},  // one person 65 or older
    };
    // Household sizes 0 and 1 use the last two rows, larger ones the first two; age 65 or older
    // moves one row down. The row order must match this sum.
    const THuishoudFiguren& f = kFiguren[(huishouden <= 1 ? 2 : 0) + (leeftijd >= 65 ? 1 : 0)];
    const long double y = inkomen;
    if (y > 3 * f.Boven) return 0;
    long double basis = f.Minimum;
    // One person below 65 with income 20000: 238.75 + 47.29 + 16.94 = 302.98.
    if (y > f.Onder) basis = std::max(f.Minimum, f.H * y * y + f.G * y + 16.94L);
    return OpCenten(basis);
}

// The part of the rent between floor and limit. A floor above the limit gives 0 and not a negative
// part, which BerekenHuurtoeslagDelen relies on when the basic rent is already past a band.
long double DeelBoven(long double grens, long double bodem, long double huur)
{
    return std::min(std::max(0.0L, grens - bodem), std::max(0.0L, huur - bodem));
}

// Cuts the rent above the basic rent into three bands, paid at 100%, 65% and 40%. With rent 700,
// basic rent 302.98, one person and no youth limit: A = 139.48, B = 190.79 x 0.65 = 124.01, C =
// 66.75 x 0.40 = 26.70, together 290.19 a month and 3482 a year.
THuurtoeslagDelen BerekenHuurtoeslagDelen(const THuurtoeslagInvoer& in)
{
    THuurtoeslagDelen d;
    // The older of the two decides which basic-rent figures apply, while the youth test below
    // needs both to be 22 or younger.
    const int32_t leeftijd = in.MetPartner && in.Leeftijd2 > in.Leeftijd1 ? in.Leeftijd2 : in.Leeftijd1;
    d.Basishuur = BasishuurHuurtoeslag(in.Huishouden, in.Inkomen, leeftijd);
    const bool jong = !in.AndereReden && in.Leeftijd1 <= 22 && (!in.MetPartner || in.Leeftijd2 <= 22);
    // On this exit only the basic rent is filled. A basic rent of 0 means there is no entitlement,
    // not that the whole rent is subsidised.
    if (in.Huur > kMaximaleHuur || d.Basishuur < 0.01L || in.Uitsluiting > 0) return d;
    const long double aftopping = in.Huishouden <= 2 ? 633.25L : 678.66L;
    d.A = OpCenten(DeelBoven(kKwaliteitskortingsgrens, d.Basishuur, in.Huur));
    if (!jong) {
        // Starting at the higher of band limit and basic rent keeps the bands from overlapping, so
        // no part of the rent is paid twice.
        d.B = OpCenten(DeelBoven(aftopping, std::max(kKwaliteitskortingsgrens, d.Basishuur), in.Huur) * 0.65L);
        if (in.Huishouden <= 1 || in.BijzondereMarkering == 1)
            d.C = OpCenten(DeelBoven(kMaximaleHuur, std::max(aftopping, d.Basishuur), in.Huur) * 0.40L);
    }
    d.Maand = d.A + d.B + d.C;
    // The year is twelve times the rounded monthly amount, so both agree on screen; below 24 a
    // year it becomes 0 while d.Maand keeps its value.
    const int32_t jaar = ChkTrunc(d.Maand * 12 + 0.5L);
    d.Jaar = jaar < 24 ? 0 : jaar;
    return d;
}
