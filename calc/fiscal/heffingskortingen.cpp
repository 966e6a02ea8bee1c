/*
 * Works out the tax credits of one person in whole euros and splits each into a tax part and
 * premium parts. BerekenHeffingskortingen drives it: it clears the record, fills the amounts
 * through the single-credit functions, caps the labour credit and only then splits, because the
 * parts are derived from the final amounts. BeperkHeffingskortingen comes after the split and
 * works on the copied parts, so the original parts survive it. Limits and maxima come from the
 * shared record behind FiscaleParameters, which must be filled by InitFiscDat first; until then
 * they are zero.
 */
#include "calc/fiscal/heffingskortingen.h"

#include "calc/fiscal/belastingregels.h"
#include "calc/fiscal/fiscaleparameters.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

using ib::ChkAdd;
using ib::ChkSub;
using ib::ChkTrunc;

namespace {

// Plain fractions per euro, unlike the reduction percentages from the getters, which are divided
// by 100 where they are used.
constexpr long double kArbeidOpbouw1 = 0.04581L;
constexpr long double kArbeidOpbouw2 = 0.28771L;
constexpr long double kArbeidOpbouw3 = 0.02663L;
constexpr long double kOuderenAfbouw = 0.15L;
constexpr long double kGroeneBeleggingen = 0.007L;
constexpr long double kUitbetaling = 0.1333L;

// Shares of a credit over tax and premiums.
struct TAandelen {
    // AOWAnw is AOW and Anw together, so Belasting, AOWAnw and Wlz make up the whole credit: 9.45
    // + 18.0 + 9.65 = 37.1, and 189/384 + 2/384 + 193/384 = 1. Adding AOW and Anw to these as well
    // would count them twice.
    long double Belasting, AOW, AOWAnw, Anw, Wlz;
};
// The 37.1 per cent first bracket below pension age.
constexpr TAandelen kAandelen371 = {9.45L / 37.1L, 17.9L / 37.1L, 18.0L / 37.1L, 0.1L / 37.1L, 9.65L / 37.1L};
// The 19.2 per cent first bracket of pension age.
constexpr TAandelen kAandelen192 = {63.0L / 128, 0, 1.0L / 192, 1.0L / 192, 193.0L / 384};

// A credit of exactly +0 splits into parts of +0 only when no share is negative.
constexpr bool GeenNegatiefAandeel(const TAandelen& a)
{
    return a.Belasting >= 0 && a.AOW >= 0 && a.AOWAnw >= 0 && a.Anw >= 0 && a.Wlz >= 0;
}
static_assert(GeenNegatiefAandeel(kAandelen371) && GeenNegatiefAandeel(kAandelen192));
// All bytes zero is +0 in every field.
static_assert(std::is_trivially_copyable_v<THeffingskorting>);

// x is +0: its sign, exponent and significand bits are all zero. Read as
// integers, so that no extended comparison waits for the store that just
// wrote the amount.
bool IsPlusNul(const long double& x)
{
    // The two reads rely on the 80-bit extended layout: eight bytes of significand, then two of
    // sign and exponent. Padding after those ten bytes is not looked at, so its content cannot
    // matter.
    static_assert(std::numeric_limits<long double>::digits == 64 && sizeof(long double) >= 10);
    uint64_t significand;
    uint16_t tekenExponent;
    std::memcpy(&significand, &x, sizeof significand);
    std::memcpy(&tekenExponent, reinterpret_cast<const char*>(&x) + sizeof significand, sizeof tekenExponent);
    return significand == 0 && tekenExponent == 0;
}

// Splits the credits of r into their tax and premium parts.
void Splits(THeffingskortingRecord& r)
{
    // The totals sit at entry 14, outside the loop over 0 to 12, so they are never split
    // themselves. Starting them at zero lets the split be repeated on the same record without
    // counting twice.
    THeffingskorting& totaal = r[hk::Totalen];
    totaal.Belasting = 0;
    totaal.Wlz = 0;
    for (int i = 0; i <= 12; ++i) {
        THeffingskorting& k = r[i];
        // Most credits are nil. A credit of +0 has parts of +0 (the shares are
        // not negative), and adding +0 leaves the totals as they are (they
        // start at +0 and so are never -0): the entry is cleared with plain
        // stores instead of extended multiplications.
        if (IsPlusNul(k.Bedrag)) {
            // This also clears the copies and BedragMinBelasting, so no parts of an earlier split
            // stay behind in a credit that has become nil.
            std::memset(static_cast<void*>(&k), 0, sizeof k);
            continue;
        }
        // The entry alone decides the shares, not the person's age code. A labour credit of 371
        // gives 94.5 tax, 179 AOW, 1 Anw and 96.5 Wlz; a senior credit of 384 gives 189 tax, no
        // AOW, 2 Anw and 193 Wlz.
        const bool ouderen = i == hk::Ouderen || i == hk::AlleenstaandeOuderen || i == hk::GroeneBeleggingen;
        const TAandelen& a = ouderen ? kAandelen192 : kAandelen371;
        k.Belasting = k.Bedrag * a.Belasting;
        k.AOW = k.Bedrag * a.AOW;
        k.Anw = k.Bedrag * a.Anw;
        k.AOWAnw = k.Bedrag * a.AOWAnw;
        k.Wlz = k.Bedrag * a.Wlz;
        totaal.Belasting += k.Belasting;
        totaal.Wlz += k.Wlz;
        k.BedragMinBelasting = k.Bedrag - k.Belasting;
        k.KopieAOW = k.AOW;
        k.KopieAnw = k.Anw;
        k.KopieWlz = k.Wlz;
        k.KopieBelasting = k.Belasting;
    }
    // These two entries are rounded to whole euros and stay out of the totals. Each part is
    // rounded on its own, so AOW plus Anw can differ from AOWAnw: an amount of 100 gives 48, 0 and
    // 49.
    for (int i : {hk::AfbouwArbeid, hk::MaximumArbeid}) {
        THeffingskorting& k = r[i];
        const TAandelen& a = kAandelen371;
        k.Belasting = ChkTrunc(k.Bedrag * a.Belasting + 0.5L);
        k.AOW = ChkTrunc(k.Bedrag * a.AOW + 0.5L);
        k.Anw = ChkTrunc(k.Bedrag * a.Anw + 0.5L);
        k.AOWAnw = ChkTrunc(k.Bedrag * a.AOWAnw + 0.5L);
        k.Wlz = ChkTrunc(k.Bedrag * a.Wlz + 0.5L);
    }
}

}  // namespace

int32_t BerekenAlgemeneHeffingskorting(int32_t inkomen, int32_t& afbouw)
{
    const TFiscaleParameters& f = FiscaleParameters();
    afbouw = 0;
    const int32_t grens = GrensinkomenAlgemeneHeffingskorting();
    // An income equal to the limit is not reduced yet. The 0.001 keeps a product that lands just
    // under a whole euro from losing that euro, and the cap keeps the credit from dropping below
    // zero.
    if (inkomen > grens)
        afbouw = std::min(ChkTrunc(ChkSub(inkomen, grens) * AfbouwpercentageAlgemeneHeffingskorting() / 100 + 0.001L),
                          f.AHKMaximum);
    return ChkSub(f.AHKMaximum, afbouw);
}

int32_t BerekenArbeidskorting(int32_t arbeidsinkomen, int32_t maximum, int32_t& afbouw)
{
    const TFiscaleParameters& f = FiscaleParameters();
    // Each build-up caps the credit built so far.
    int32_t korting = std::min(ChkTrunc(arbeidsinkomen * kArbeidOpbouw1 + 0.999L), f.AKOpbouw1Maximum);
    // The max with 0 keeps a build-up at nil until its threshold is passed. Adding 0.999 rounds up
    // yet leaves 0 at 0, whereas the reduction below is simply cut off.
    korting = std::min(
        ChkAdd(korting, ChkTrunc(std::max(0, ChkSub(arbeidsinkomen, f.AKOpbouw2Grens)) * kArbeidOpbouw2 + 0.999L)),
        f.AKOpbouw2Maximum);
    korting = std::min(
        ChkAdd(korting, ChkTrunc(std::max(0, ChkSub(arbeidsinkomen, f.AKOpbouw3Grens)) * kArbeidOpbouw3 + 0.999L)),
        f.AKOpbouw3Maximum);
    afbouw = 0;
    const int32_t grens = AfbouwgrensArbeidskorting();
    if (arbeidsinkomen > grens)
        afbouw = std::min(ChkTrunc(ChkSub(arbeidsinkomen, grens) * AfbouwpercentageArbeidskorting() / 100), f.AKMaximum);
    return ChkSub(std::min(korting, maximum), afbouw);
}

int32_t MaximumArbeidskortingPercentage(long double& percentage)
{
    percentage = kArbeidOpbouw2 * 100;
    return FiscaleParameters().AKMaximum;
}

// From pension age the AOW share of the maximum lapses; with code 64 only for the months after
// `maand`. For a maximum of 1000 a code above 64 gives 1000 - 482 = 518, and code 64 with month 6
// gives 1000 - 241 = 759.
int32_t MaximumArbeidskortingAOW(int32_t aowCode, int32_t maand)
{
    const int32_t maximum = FiscaleParameters().AKMaximum;
    if (aowCode < 64 || (aowCode == 64 && maand == 0)) return maximum;
    if (aowCode > 64) return ChkSub(maximum, ChkTrunc(maximum * 17.9L / 37.1L));
    return ChkSub(maximum, ChkTrunc(maximum * 17.9L / 37.1L * (12 - maand) / 12));
}

int32_t BerekenCombinatiekorting(int32_t arbeidsinkomen, int32_t andereVoorwaarde)
{
    const TFiscaleParameters& f = FiscaleParameters();
    if (arbeidsinkomen <= f.IACKGrens && andereVoorwaarde <= 0) return 0;
    // At or below the income limit, reached here only when the other condition is positive, the
    // build-up is 0 and the basic amount remains.
    const int32_t opbouw = ChkTrunc(std::max(0, ChkSub(arbeidsinkomen, f.IACKGrens)) * f.IACKPercentage + 0.9999L);
    return std::min(ChkAdd(opbouw, f.IACKBasis), f.IACKMaximum);
}

int32_t BerekenOuderenkorting(int32_t inkomen)
{
    const TFiscaleParameters& f = FiscaleParameters();
    if (inkomen <= f.OKGrensinkomen) return f.OKBedrag;
    // Cutting off the reduction favours the person: 10 euros over the limit is 1.5, so 1 euro is
    // lost.
    return std::max(0, ChkSub(f.OKBedrag, ChkTrunc(ChkSub(inkomen, f.OKGrensinkomen) * kOuderenAfbouw)));
}

int32_t BerekenLevensloopverlofkorting(int32_t opgenomen, int32_t eerderGenoten, int32_t deelnamejaren)
{
    // Three years at 200 a year with 450 already enjoyed leave room for 150, however much more is
    // taken up.
    const int32_t ruimte = std::max(0, ChkSub(ib::ChkMul(deelnamejaren, FiscaleParameters().LVKBedragPerJaar), eerderGenoten));
    return std::max(0, std::min(opgenomen, ruimte));
}

int32_t HeffingskortingGroeneBeleggingen(int32_t vrijgesteld)
{
    return ChkTrunc(std::max(0, vrijgesteld) * kGroeneBeleggingen + 0.9999L);
}

int32_t Uitbetaling1333(int32_t bedrag) { return ChkTrunc(bedrag * kUitbetaling + 0.9999L); }

int32_t GebruikteHeffingskorting(int32_t totaal, int32_t belastingdeel, int32_t heffing, int32_t premies)
{
    const int32_t premiesTeBetalen = std::max(0, premies);
    // Both limits are kept at zero or above because std::clamp needs a lower bound that does not
    // exceed the upper one. With a total of 1000, tax part 300, levy 700 and premiums 500, the
    // result is 200 + 500 = 700.
    const int32_t belasting = std::clamp(belastingdeel, 0, std::max(0, totaal));
    return ChkAdd(std::clamp(belasting, 0, std::max(0, ChkSub(heffing, premiesTeBetalen))),
                  std::clamp(ChkSub(totaal, belasting), 0, premiesTeBetalen));
}

int32_t BeperkUitbetaling1333(int32_t bedrag, QStringView geboortedatum, int32_t& vlag)
{
    // Compared as "yyyymmdd"; a date that is not 8 characters counts as not before.
    bool voor1963 = false;
    if (geboortedatum.size() == 8) {
        const QChar* d = geboortedatum.constData();
        // Turns ddmmyyyy around so that text order equals date order: 31121962 becomes 19621231
        // and keeps the full amount, while 01011963 is not before the limit and gets 13.33%,
        // rounded up.
        const QChar jjjjmmdd[8] = {d[4], d[5], d[6], d[7], d[2], d[3], d[0], d[1]};
        voor1963 = QStringView(jjjjmmdd, 8) < QStringView(u"19630101");
    }
    if (voor1963) {
        vlag = 0;
        return bedrag;
    }
    vlag = 1;
    return Uitbetaling1333(bedrag);
}

void BerekenHeffingskortingen(THeffingskortingRecord& r, const THeffingskortingInvoer& in)
{
    const TFiscaleParameters& f = FiscaleParameters();
    for (int i = 0; i <= 16; ++i) r[i] = THeffingskorting{};

    int32_t afbouw = 0;
    r[hk::Algemeen].Bedrag = BerekenAlgemeneHeffingskorting(in.InkomenAlgemeen, afbouw);
    r[hk::AfbouwAlgemeen].Bedrag = afbouw;

    long double percentage = 0;
    const int32_t maximumPercentage = MaximumArbeidskortingPercentage(percentage);
    r[hk::Arbeid].Bedrag = BerekenArbeidskorting(in.Arbeidsinkomen, maximumPercentage, afbouw);
    r[hk::AfbouwArbeid].Bedrag = afbouw;

    r[hk::Levensloop].Bedrag =
        BerekenLevensloopverlofkorting(in.LevensloopOpgenomen, in.LevensloopGenoten, in.LevensloopJaren);
    if (in.Combinatiekorting)
        r[hk::Combinatie].Bedrag = BerekenCombinatiekorting(in.Arbeidsinkomen, in.CombinatieVoorwaarde);
    if (in.AOWCode < 64) {
        if (in.Jonggehandicapt) r[hk::JongGehandicapten].Bedrag = f.JGKBedrag;
    } else {
        r[hk::Ouderen].Bedrag = BerekenOuderenkorting(in.InkomenOuderen);
        if (in.AlleenstaandeOuder) r[hk::AlleenstaandeOuderen].Bedrag = f.AOKBedrag;
        // Code 64 without a month counts as not yet of pension age, just as in
        // MaximumArbeidskortingAOW, so this must follow the filling of both entries.
        if (in.AOWCode == 64 && in.OuderenVoorwaarde == 0) {
            r[hk::Ouderen].Bedrag = 0;
            r[hk::AlleenstaandeOuderen].Bedrag = 0;
        }
    }
    const int32_t maximum = MaximumArbeidskortingAOW(in.AOWCode, in.OuderenVoorwaarde);
    r[hk::MaximumArbeid].Bedrag = maximum;
    // The cap applies to the credit after its reduction and has to precede the split, or the parts
    // would add up to more than the credit.
    r[hk::Arbeid].Bedrag = std::min(static_cast<long double>(maximum), r[hk::Arbeid].Bedrag);
    r[hk::GroeneBeleggingen].Bedrag = HeffingskortingGroeneBeleggingen(in.GroeneBeleggingen);
    SplitsHeffingskortingen(r);
}

void SplitsHeffingskortingen(THeffingskortingRecord& r) { Splits(r); }

void BeperkHeffingskortingen(long double bedrag, THeffingskortingRecord& r)
{
    THeffingskorting& k = r[hk::Arbeid];
    // AOWAnw has no copy, so the four copies add up to the credit once. Scaling only goes upwards:
    // copies totalling 371 with `bedrag` 742 are doubled, while a smaller `bedrag` changes
    // nothing. The test on `som` also prevents a division by zero.
    const long double som = k.KopieBelasting + k.KopieAOW + k.KopieAnw + k.KopieWlz;
    if (som > 0 && bedrag > som) {
        const long double factor = bedrag / som;
        k.KopieBelasting *= factor;
        k.KopieAOW *= factor;
        k.KopieAnw *= factor;
        k.KopieWlz *= factor;
    }
    long double belasting = 0;
    // Summed from the copies rather than from Belasting, so that scaled or rewritten parts count;
    // this happens even when nothing was scaled.
    for (int i = 0; i <= 12; ++i) belasting += r[i].KopieBelasting;
    r[hk::Totalen].Belasting = belasting;
}
