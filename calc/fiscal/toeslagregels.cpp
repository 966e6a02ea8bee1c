/*
 * Computes the 2021 indications of four income-dependent allowances from plain arguments and fixed
 * figures. The health-care, childcare and child-budget functions return the amount and also fill a
 * result struct with the intermediate figures. The health-care and child-budget functions reset
 * that struct first, so an early exit leaves defaults and not the figures of a previous call. The
 * last section fills a TToeslagRegels with these functions, wrapped in small lambdas where the
 * argument order or result type of the allowance steps differs. Sums in whole euros go through the
 * ib::Chk helpers, and fractions are carried in long double until the rounding.
 */
#include "calc/fiscal/toeslagregels.h"

#include "calc/toeslagregels.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "foundation/checkedint.h"
#include "foundation/tavfout.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

using ib::ChkAdd;
using ib::ChkMul;
using ib::ChkSub;
using ib::ChkTrunc;

namespace {

// These are percentages, not fractions; ZorgtoeslagBedrag divides by 100. The rate above the
// threshold is shared, so only the rate on the threshold differs between a single person and
// partners.
constexpr long double kZorgPercentageBoven = 13.58L;
constexpr long double kZorgPercentageAlleen = 1.915L;
constexpr long double kZorgPercentagePartners = 4.225L;

// Scales a yearly allowance to the remaining months, rounding up by adding 0.9999 before the cut.
// With 1000 and 5 months without entitlement: 1000 x 7 / 12 = 583.33, which gives 584. An exact
// result such as 700 stays 700.
int32_t NaarMaandenMetRecht(int32_t toeslag, int32_t maandenZonder)
{
    if (maandenZonder == 0) return toeslag;
    // Twelve or more months without entitlement leave 0 months, and the addend alone is then cut
    // to 0.
    const int32_t maanden = std::max(0, ChkSub(12, maandenZonder));
    return ChkTrunc(static_cast<long double>(toeslag) * maanden / 12 + 0.9999L);
}

}  // namespace

// ---------------------------------------------------------------------------
// Health-care allowance
// ---------------------------------------------------------------------------
int32_t ZorgtoeslagBedrag(int32_t standaardpremie, int32_t inkomen, int32_t drempelinkomen, long double percentageBoven,
                          long double percentageDrempel, int32_t& normpremie)
{
    // An income below the threshold counts as the threshold, so the norm never drops below
    // threshold x rate. The subtraction is done in long double, outside the 32-bit range.
    const long double boven = std::max<long double>(0, static_cast<long double>(inkomen) - drempelinkomen);
    // For a single person with income 30000: 21835 x 1.915% = 418.14 plus 8165 x 13.58% = 1108.81
    // makes 1526.95. The reported norm premium is 1526 and the allowance 1705 - 1526.95 = 178.05,
    // so 178.
    const long double norm =
        static_cast<long double>(drempelinkomen) * percentageDrempel / 100 + boven * percentageBoven / 100;
    // The rounded norm is only reported; the allowance below continues with the unrounded one.
    // Using normpremie there would shift results by a euro.
    normpremie = ChkTrunc(norm + 0.05L);
    long double toeslag = standaardpremie - norm;
    // The test precedes the rounding: 23.9 becomes 0 although it would round to 24.
    if (toeslag < 24) toeslag = 0;
    return ChkTrunc(toeslag + 0.5L);
}

int32_t ZorgtoeslagMaximumVermogen(bool partners)
{
    // The asset test elsewhere is "more than the limit", so this sum itself still gives the
    // allowance.
    return ChkAdd(HeffingsvrijVermogenToeslagen(partners), ZorgtoeslagVermogensgrens);
}

int32_t ZorgtoeslagPremieVoorSoort(const QString& soort, long double aandeel)
{
    if (soort == QLatin1String("n")) return 0;
    // The share counts for kind "v" only and is capped at 1. A share of 0.5 gives 852.5 + 0.5 =
    // 853.
    const long double s = soort == QLatin1String("v") ? std::min<long double>(1, aandeel) : 1;
    return ChkTrunc(s * ZorgtoeslagStandaardpremie + 0.5L);
}

int32_t ZorgtoeslagAlleenstaande(int32_t inkomen, int32_t maandenZonder, int32_t vermogenBoven, const QString& soort,
                                 long double aandeel, TZorgtoeslagUitkomst& uit)
{
    uit = TZorgtoeslagUitkomst{};
    if (soort == QLatin1String("n")) return 0;
    uit.Standaardpremie1 = ZorgtoeslagPremieVoorSoort(soort, aandeel);
    // The struct keeps the yearly allowance before the asset test and the months, so uit.Toeslag
    // can be positive while the function returns 0.
    uit.Toeslag = ZorgtoeslagBedrag(uit.Standaardpremie1, inkomen, ZorgtoeslagDrempelinkomen, kZorgPercentageBoven,
                                    kZorgPercentageAlleen, uit.Normpremie);
    if (vermogenBoven > ZorgtoeslagVermogensgrens) {
        uit.VermogenVlag = true;
        return 0;
    }
    return NaarMaandenMetRecht(uit.Toeslag, maandenZonder);
}

// When exactly one partner is insured, the premium is doubled, the joint norm is taken off and the
// result is halved. With income 30000 and one premium of 1705: 3410 - 2031.34 = 1378.66, rounded
// to 1379, and half of it rounds to 690. Without the doubling the whole household norm would be
// set against a single premium.
int32_t ZorgtoeslagMetPartner(int32_t inkomen, int32_t maandenZonder, int32_t vermogenBoven, const QString& soort1,
                              long double aandeel1, const QString& soort2, long double aandeel2,
                              TZorgtoeslagUitkomst& uit)
{
    uit = TZorgtoeslagUitkomst{};
    const bool niet1 = soort1 == QLatin1String("n");
    const bool niet2 = soort2 == QLatin1String("n");
    if (niet1 && niet2) return 0;
    uit.Standaardpremie1 = ZorgtoeslagPremieVoorSoort(soort1, aandeel1);
    uit.Standaardpremie2 = ZorgtoeslagPremieVoorSoort(soort2, aandeel2);
    // Both partners uninsured has already returned, so a difference here means exactly one of them
    // is insured.
    uit.Deler = niet1 != niet2 ? 2 : 1;
    const int32_t premie = ChkMul(ChkAdd(uit.Standaardpremie1, uit.Standaardpremie2), uit.Deler);
    uit.Toeslag = ZorgtoeslagBedrag(premie, inkomen, ZorgtoeslagDrempelinkomen, kZorgPercentageBoven,
                                    kZorgPercentagePartners, uit.Normpremie);
    if (vermogenBoven > ZorgtoeslagVermogensgrens) {
        uit.VermogenVlag = true;
        return 0;
    }
    int32_t toeslag = uit.Toeslag;
    // Halving comes before the months, because each step rounds: half up here, upward in
    // NaarMaandenMetRecht.
    if (uit.Deler == 2) toeslag = ChkTrunc(static_cast<long double>(toeslag) / 2 + 0.5L);
    return NaarMaandenMetRecht(toeslag, maandenZonder);
}

// ---------------------------------------------------------------------------
// Childcare allowance
// ---------------------------------------------------------------------------
int32_t VergoedeUrenKinderopvang(QChar soort, long double uurprijs, long double urenGewerkt, long double urenOpvang,
                                 TKinderopvangUren& uit)
{
    // Capital and small letters are treated alike; a letter without its own case gets the 6.49
    // rate and factor 1.4.
    const QChar s = soort.toLower();
    long double maximum = 6.49L;
    if (s == QLatin1Char('d')) maximum = 8.46L;
    else if (s == QLatin1Char('b')) maximum = 7.27L;
    // The factor ties the hours of care to the hours worked: 100 hours worked allow 70 hours for
    // "h" and "b" and 140 for other kinds.
    const long double factor = (s == QLatin1Char('h') || s == QLatin1Char('b')) ? 0.7L : 1.4L;
    uit.Tarief = std::min(maximum, uurprijs);
    // The lowest of three limits applies. For kind "d" at 9.00 an hour, 120 hours worked and 200
    // hours of care: 120 x 1.4 = 168 hours at 8.46 gives 1421.
    uit.Uren = std::min({230.0L, urenOpvang, urenGewerkt * factor});
    // The costs use the full price and all hours of care, without the limits: 1800 in the same
    // case.
    uit.Kosten = ChkTrunc(uurprijs * urenOpvang + 0.5L);
    return ChkTrunc(uit.Uren * uit.Tarief + 0.5L);
}

namespace {

// As the limit of a last row this matches every 32-bit income, so the search in
// PercentageKinderopvangtoeslag always finds a row.
constexpr int32_t kGeenGrens = std::numeric_limits<int32_t>::max();

// The bands of the official childcare-allowance tables. Only the band limits
// below are filled in; the official tables have 69 bands per year and the
// intermediate bands still have to be entered from them.
constexpr TKinderopvangRegel kKinderopvang2021[] = {
    {20302, 9600, 9600},
    {61618, 7900, 9360},
    {132729, 3330, 8250},
    {kGeenGrens, 3330, 6760},
};
constexpr TKinderopvangRegel kKinderopvang2022[] = {
    {20584, 9600, 9600},
    {kGeenGrens, 3330, 6710},
};

}  // namespace

// The year is an index, so passing 2021 itself throws. The returned pointer refers to a constant
// table that the caller must not free, and aantal is set only when a table is returned.
const TKinderopvangRegel* KinderopvangTabel(int jaar, int& aantal)
{
    switch (jaar) {
    case KinderopvangJaar2021: aantal = static_cast<int>(std::size(kKinderopvang2021)); return kKinderopvang2021;
    case KinderopvangJaar2022: aantal = static_cast<int>(std::size(kKinderopvang2022)); return kKinderopvang2022;
    default: break;
    }
    throw ERangeError(QStringLiteral("KinderopvangTabel: jaar %1 buiten bereik").arg(jaar));
}

int32_t PercentageKinderopvangtoeslag(int jaar, int32_t toetsingsinkomen, bool eersteKind)
{
    int aantal = 0;
    const TKinderopvangRegel* tabel = KinderopvangTabel(jaar, aantal);
    // Taking the first match relies on rising limits. A limit belongs to its own row: in 2021 an
    // income of 20302 is in the first row and 20303 in the second.
    for (int i = 0; i < aantal; ++i)
        if (tabel[i].InkomenTot >= toetsingsinkomen) return eersteKind ? tabel[i].EersteKind : tabel[i].VolgendKind;
    return 0;  // not reached: the last band has no limit
}

// ---------------------------------------------------------------------------
// Rent allowance
// ---------------------------------------------------------------------------
long double RondAfOpCenten(long double x) { return ChkTrunc(x * 100 + 0.5L) / 100.0L; }

// The basic rent is a fixed minimum up to an income point and follows a quadratic formula above
// it. A result of 0 comes from a negative household kind or an income that is too high.
long double BerekenBasishuur(int32_t huishouden, int32_t toetsingsinkomen, int32_t leeftijd)
{
    if (huishouden < 0) return 0;
    struct Coefficienten {
        long double a, b;
        int32_t inkomenspunt, grens;
        long double minimum;
    };
    // The first index is the household (one person, more persons), the second the age (below 65,
    // 65 or older). Reordering rows or columns requires changing the index expression below.
    static constexpr Coefficienten kTabel[2][2] = {
        {{0.000000623385L, 0.002453085056L, 16950, 22700, 237.62L},
         {0.000000840817L, -0.004129343663L, 18775, 22675, 235.80L}},
        {{0.000000361614L, 0.002075390738L, 22000, 30825, 237.62L},
         {0.000000519036L, -0.004315550434L, 25025, 30800, 233.99L}},
    };
    const Coefficienten& c = kTabel[huishouden > 0 ? 1 : 0][leeftijd >= 65 ? 1 : 0];
    // For one person below 65 the cut-off is 4 x 22700 = 90800: that income still gives a rent,
    // 90801 gives 0.
    if (static_cast<int64_t>(toetsingsinkomen) > 4 * static_cast<int64_t>(c.grens)) return 0;
    long double huur = c.minimum;
    if (toetsingsinkomen > c.inkomenspunt) {
        const long double y = toetsingsinkomen;
        // At 20000 for one person below 65: 249.35 + 49.06 + 16.94 = 315.36 after rounding. The
        // formula meets the minimum of 237.62 at about the income point, and the maximum of the
        // two prevents a dip just above it.
        huur = std::max(c.minimum, c.a * y * y + c.b * y + 16.94L);
    }
    return RondAfOpCenten(huur);
}

// ---------------------------------------------------------------------------
// Child-related budget
// ---------------------------------------------------------------------------
int32_t BerekenKindgebondenBudgetBedrag(int32_t inkomen, int32_t vermogen, int32_t kinderenOnder12,
                                        int32_t alleenstaandeOuder, int32_t kinderen1617, int32_t kinderen1215,
                                        TKindgebondenBudgetDelen& delen)
{
    delen = TKindgebondenBudgetDelen{};
    const int32_t kinderen = ChkAdd(ChkAdd(kinderenOnder12, kinderen1617), kinderen1215);
    const int32_t vrij = FiscaleParameters().HeffingsvrijVermogenToeslagenBedrag;
    int32_t rest = ChkSub(vermogen, vrij);
    // The exemption is taken off once when the value is 1 and twice otherwise.
    if (alleenstaandeOuder != 1) rest = ChkSub(rest, vrij);
    // The limit is the constant of the health-care allowance, so changing that changes this budget
    // too. Leaving on no children also keeps the default case below from seeing a count under 3.
    if (rest > ZorgtoeslagVermogensgrens || kinderen <= 0) return 0;

    switch (kinderen) {
    case 1: delen.Basisbedrag = 1204; break;
    case 2: delen.Basisbedrag = 2226; break;
    // From three children on the amount grows by 919 a child: four children give 3145 + 919 =
    // 4064.
    default: delen.Basisbedrag = ChkAdd(3145, ChkMul(ChkSub(kinderen, 3), 919)); break;
    }
    const int32_t drempel = alleenstaandeOuder == 1 ? 21835 : 38853;
    // The reduction is 6.75% of the income above the threshold, and an income below it gives 0. A
    // single parent with 30000: 8165 x 0.0675 = 551.14, so 551.
    delen.Inkomensafbouw =
        std::max(0, ChkTrunc((static_cast<long double>(inkomen) - drempel) * 0.0675L + 0.5L));
    delen.Toeslag1215 = ChkMul(kinderen1215, 247);
    delen.Toeslag1617 = ChkMul(kinderen1617, 441);
    delen.AlleenstaandeOuderKop = alleenstaandeOuder != 0 ? 3242 : 0;
    // With one child of 12 to 15 that single parent gets 1204 + 247 + 3242 - 551 = 4142.
    const int32_t bedrag = std::max(
        0, ChkSub(ChkAdd(ChkAdd(ChkAdd(delen.Basisbedrag, delen.Toeslag1215), delen.Toeslag1617),
                         delen.AlleenstaandeOuderKop),
                  delen.Inkomensafbouw));
    // Amounts up to 23 are not granted, but delen still shows how they were built up.
    return bedrag <= 23 ? 0 : bedrag;
}

// ---------------------------------------------------------------------------
// The 2021 formulas as the allowance steps call them
// ---------------------------------------------------------------------------
namespace {

void NaarStapUitkomst(const TZorgtoeslagUitkomst& u, TZorgtoeslagUit& uit)
{
    uit.VermogenBoven = u.VermogenVlag;
    uit.ToeslagVoorToets = u.Toeslag;
    uit.Normpremie = u.Normpremie;
    uit.Deeldoor = u.Deler;
    uit.Standaardpremie = {u.Standaardpremie1, u.Standaardpremie2};
}

}  // namespace

void RegistreerToeslagFormules2021(TToeslagRegels& regels)
{
    regels.zorgtoeslagAlleenstaande = [](int32_t inkomen, int32_t maanden, int32_t vermogen, const QString& verzekerd,
                                         long double aandeel, TZorgtoeslagUit& uit) {
        TZorgtoeslagUitkomst u;
        const int32_t bedrag = ZorgtoeslagAlleenstaande(inkomen, maanden, vermogen, verzekerd, aandeel, u);
        NaarStapUitkomst(u, uit);
        return bedrag;
    };
    // The steps pass both kinds first and then both shares; the formula wants a kind and share per
    // person, so they are regrouped here.
    regels.zorgtoeslagMetPartner = [](int32_t inkomen, int32_t maanden, int32_t vermogen, const QString& verzekerd1,
                                      const QString& verzekerd2, long double aandeel1, long double aandeel2,
                                      TZorgtoeslagUit& uit) {
        TZorgtoeslagUitkomst u;
        const int32_t bedrag =
            ZorgtoeslagMetPartner(inkomen, maanden, vermogen, verzekerd1, aandeel1, verzekerd2, aandeel2, u);
        NaarStapUitkomst(u, uit);
        return bedrag;
    };
    regels.vergoedeUrenKinderopvang = [](QChar soort, long double uurprijs, long double urenGewerkt,
                                         long double urenOpvang, TOpvangUit& uit) {
        TKinderopvangUren u;
        const int32_t bedrag = VergoedeUrenKinderopvang(soort, uurprijs, urenGewerkt, urenOpvang, u);
        uit.Uurprijs = u.Tarief;
        uit.Uren = u.Uren;
        uit.Kosten = u.Kosten;
        return bedrag;
    };
    // This function and the next already have the signature of the steps and need no wrapper.
    regels.percentageKinderopvangtoeslag = &PercentageKinderopvangtoeslag;
    regels.berekenBasishuur = &BerekenBasishuur;
    regels.berekenKindgebondenBudgetBedrag = [](int32_t inkomen, int32_t vermogen, int32_t onder12,
                                                int32_t alleenstaand, int32_t van16tot17, int32_t van12tot15,
                                                std::array<int32_t, 5>& uit) {
        TKindgebondenBudgetDelen d;
        const int32_t bedrag =
            BerekenKindgebondenBudgetBedrag(inkomen, vermogen, onder12, alleenstaand, van16tot17, van12tot15, d);
        // The array has no names, so this order is the contract with its reader. The compiler
        // would not notice a swap, since all five are the same type.
        uit = {d.Inkomensafbouw, d.AlleenstaandeOuderKop, d.Toeslag1617, d.Toeslag1215, d.Basisbedrag};
        return bedrag;
    };
}
