/*
 * Computes the box-3 levy of one year twice, by deemed yields per bracket and by the rates of the
 * actual method, and returns how much lower the actual levy is. Both calculations write into one
 * shared record per year, and the comparison reads the levies per person back from it, so results
 * hold only until the next calculation for that year. InitBox3Jaarparameters must run first: until
 * then the rates, thresholds and exemptions are zero. Percentages are worked out in long double
 * and cut to whole amounts step by step.
 */
#include "calc/box3vergelijking.h"

#include "foundation/checkedint.h"

#include <algorithm>
#include <array>

namespace {

using ib::ChkAdd;
using ib::ChkSub;
using ib::ChkTrunc;

constexpr int kAantalJaren = Box3LaatsteJaar - Box3EersteJaar + 1;

std::array<TBox3Jaar, kAantalJaren>& Jaren()
{
    static std::array<TBox3Jaar, kAantalJaren> jaren;
    return jaren;
}

struct TJaarParameters {
    int32_t tarief, drempel, vrijstelling, eindeSchijf1, breedteSchijf2;
    long double forfSparen, forfBeleggen, werkSparen, werkOverig, werkSchulden;
};

// clang-format off
constexpr TJaarParameters kParameters[kAantalJaren] = {
    // rate drempel vrijst.  einde 1  breedte 2  forf.sp  forf.bel werk.sp werk.ov werk.schuld
    {30, 3000, 25000, 100000, 900000,  1.63L, 5.39L, 0.25L, 5.39L, 3.43L},  // 2017
    {30, 3000, 30000, 100800, 907200,  0.36L, 5.38L, 0.12L, 5.38L, 3.20L},  // 2018
    {30, 3100, 30360, 102010, 918086,  0.13L, 5.59L, 0.08L, 5.59L, 3.00L},  // 2019
    {30, 3100, 30846, 103643, 932775,  0.07L, 5.28L, 0.04L, 5.28L, 2.74L},  // 2020
    {31, 3200, 50000, 100000, 900000,  0.03L, 5.69L, 0.01L, 5.69L, 2.46L},  // 2021
    {31, 3200, 50650, 101300, 911700, -0.01L, 5.53L, 0.01L, 5.53L, 2.46L},  // 2022
};
// clang-format on

// A savings product: rounded towards the side of the yield's sign, so that a
// negative deemed yield gives a (more) negative contribution.
int32_t SpaarProduct(long double percentage, int32_t bedrag)
{
    // For 2021, 0.03% of 33,500 is 10.05 and gives 10; for 2022, -0.01% of 67,000 is -6.7 and
    // gives -7. A yield of exactly zero takes the second branch and still gives 0.
    const long double x = percentage / 100.0L * bedrag;
    return percentage > 0 ? ChkTrunc(x + 0.001L) : ChkTrunc(x - 0.999L);
}

int32_t Heffing(const TBox3Jaar& j, int32_t rendement) { return ChkTrunc(rendement * j.Tarief / 100.0L + 0.000001L); }

// Debts above the threshold; with partners the threshold is taken off twice.
int32_t BovenDrempel(const TBox3Jaar& j, int32_t schulden, bool partners)
{
    // Floored at zero after each step: in 2021 debts of 10,000 leave 6,800, or 3,600 with
    // partners, and debts of 5,000 leave 1,800 or 0.
    int32_t q = std::max(0, ChkSub(schulden, j.Schuldendrempel));
    if (partners) q = std::max(0, ChkSub(q, j.Schuldendrempel));
    return q;
}

}  // namespace

TBox3Jaar& Box3Jaren(int jaar)
{
    ib::ChkIndex(jaar, Box3EersteJaar, Box3LaatsteJaar);
    return Jaren()[static_cast<std::size_t>(jaar - Box3EersteJaar)];
}

void InitBox3Jaarparameters()
{
    for (int i = 0; i < kAantalJaren; ++i) {
        const TJaarParameters& p = kParameters[i];
        // Starts from a fresh record, so the result fields fall back to zero when it replaces the
        // old one.
        TBox3Jaar j;
        j.Tarief = p.tarief;
        j.Schuldendrempel = p.drempel;
        j.Reserve = 0;
        j.Vrijstelling = p.vrijstelling;
        j.EindeSchijf1 = p.eindeSchijf1;
        j.BreedteSchijf2 = p.breedteSchijf2;
        j.ForfaitairSparen = p.forfSparen;
        j.ForfaitairBeleggen = p.forfBeleggen;
        j.WerkelijkSparen = p.werkSparen;
        j.WerkelijkOverig = p.werkOverig;
        j.WerkelijkSchulden = p.werkSchulden;
        Jaren()[static_cast<std::size_t>(i)] = j;
    }
}

// Without partners, a base of 150,000 in 2021 puts 50,000 in bracket 1 and 100,000 in bracket 2.
// The savings parts are 33,500 and 21,000, and the yields 10 + 938 + 6 + 4,495 make 5,449.
int32_t Box3ForfaitairRendement(int jaar, int32_t grondslag, bool partners)
{
    const TBox3Jaar& j = Box3Jaren(jaar);
    int32_t b = grondslag;
    if (partners) b = ChkTrunc(b / 2.0L + 0.001L);

    // The base already has the exemption off while EindeSchijf1 still includes it, so it must come
    // off here too: 100,000 - 50,000 = 50,000 for 2021.
    const int32_t f = std::min(b, std::max(0, ChkSub(j.EindeSchijf1, j.Vrijstelling)));
    const int32_t g = std::min(std::max(0, ChkSub(b, f)), j.BreedteSchijf2);
    const int32_t h = std::max(0, ChkSub(ChkSub(b, f), g));

    // Bracket 1 counts as 67% savings and bracket 2 as 21%, rounded to the nearest unit. The
    // investment parts below are the remainders, so the parts add up to the bracket.
    const int32_t w = ChkTrunc(f * 0.67L + 0.5L);
    const int32_t s = ChkTrunc(g * 0.21L + 0.5L);

    const long double bel = j.ForfaitairBeleggen / 100.0L;
    // Each product is cut to a whole amount before it is added; cutting only the sum would give
    // 5,450 in the example above.
    int32_t rendement = SpaarProduct(j.ForfaitairSparen, w);
    rendement = ChkAdd(rendement, ChkTrunc(bel * ChkSub(f, w) + 0.001L));
    rendement = ChkAdd(rendement, SpaarProduct(j.ForfaitairSparen, s));
    rendement = ChkAdd(rendement, ChkTrunc(bel * ChkSub(g, s) + 0.001L));
    rendement = ChkAdd(rendement, ChkTrunc(bel * h + 0.001L));
    if (partners) rendement = ib::ChkMul(rendement, 2);
    return rendement;
}

int32_t Box3HeffingForfaitair(int jaar, int32_t spaargeld, int32_t overigeBezittingen, int32_t partnerDeel,
                              long double partnerPercentage, bool partners, int32_t schulden)
{
    TBox3Jaar& j = Box3Jaren(jaar);
    j.Bezittingen = ChkAdd(spaargeld, overigeBezittingen);
    j.SchuldenBovenDrempel = schulden > 0 ? BovenDrempel(j, schulden, partners) : 0;
    j.NettoVermogen = std::max(0, ChkSub(j.Bezittingen, j.SchuldenBovenDrempel));
    j.Grondslag = std::max(0, ChkSub(j.NettoVermogen, j.Vrijstelling));
    if (partners) j.Grondslag = std::max(0, ChkSub(j.Grondslag, j.Vrijstelling));

    if (!partners) {
        j.GrondslagAangever = j.Grondslag;
        j.GrondslagPartner = 0;
        j.TotaalRendement = Box3ForfaitairRendement(jaar, j.Grondslag, false);
        j.TotaalHeffing = Heffing(j, j.TotaalRendement);
        j.RendementAangever = j.TotaalRendement;
        j.HeffingAangever = j.TotaalHeffing;
        // Written as zero so that amounts from an earlier run with partners do not linger in the
        // shared record.
        j.RendementPartner = 0;
        j.HeffingPartner = 0;
        return j.TotaalHeffing;
    }

    // A percentage of practically zero means that the division is given as an amount, partnerDeel,
    // capped at the base. With both at zero the declarant carries the whole base.
    if (partnerPercentage <= 0.000001L)
        j.GrondslagPartner = std::min(partnerDeel, j.Grondslag);
    else
        j.GrondslagPartner = ChkTrunc(j.Grondslag * partnerPercentage / 100.0L + 0.0001L);
    j.GrondslagAangever = ChkSub(j.Grondslag, j.GrondslagPartner);
    // The shares are already per person, so false is passed; true would halve each share again and
    // double the yield.
    j.RendementAangever = Box3ForfaitairRendement(jaar, j.GrondslagAangever, false);
    j.RendementPartner = Box3ForfaitairRendement(jaar, j.GrondslagPartner, false);
    j.HeffingAangever = Heffing(j, j.RendementAangever);
    j.HeffingPartner = Heffing(j, j.RendementPartner);
    j.TotaalRendement = ChkAdd(j.RendementAangever, j.RendementPartner);
    j.TotaalHeffing = ChkAdd(j.HeffingAangever, j.HeffingPartner);
    return j.TotaalHeffing;
}

int32_t Box3HeffingWerkelijk(int jaar, int32_t spaargeld, int32_t overigeBezittingen, int32_t partnerDeel,
                             long double partnerPercentage, bool partners, int32_t schulden)
{
    TBox3Jaar& j = Box3Jaren(jaar);
    const int32_t vrijstelling = partners ? ib::ChkMul(j.Vrijstelling, 2) : j.Vrijstelling;

    j.RendementSparenWerkelijk = ChkTrunc(spaargeld * j.WerkelijkSparen / 100.0L);
    j.RendementOverigWerkelijk = ChkTrunc(overigeBezittingen * j.WerkelijkOverig / 100.0L);

    const int32_t q = BovenDrempel(j, schulden, partners);
    j.SchuldenBovenDrempelWerkelijk = q;
    j.RendementSchuldenWerkelijk = 0;
    // Guards the division by schulden. The factor q / schulden leaves only the part above the
    // threshold, and the cost is rounded up: 6,800 of 10,000 at 2.46% is 167.28 and counts as 168.
    if (schulden != 0)
        j.RendementSchuldenWerkelijk = ChkTrunc(static_cast<long double>(schulden) * j.WerkelijkSchulden / 100.0L *
                                                (static_cast<long double>(q) / schulden) + 0.999999L);

    j.WerkelijkRendement = std::max(
        0, ChkSub(ChkAdd(j.RendementSparenWerkelijk, j.RendementOverigWerkelijk), j.RendementSchuldenWerkelijk));

    const int32_t c = std::max(0, ChkSub(ChkAdd(spaargeld, overigeBezittingen), q));
    long double p = 0;
    // The yield as a percentage of net assets before the exemption, cut to two decimals. In 2021
    // without partners, savings of 105,000, other assets of 100,010 and debts of 10,000 yield 10 +
    // 5,690 - 168 = 5,532 over 198,210, which gives 2.79.
    if (c != 0)
        p = ChkTrunc(static_cast<long double>(j.WerkelijkRendement) / c * 10000.0L + 0.000001L) / 100.0L;
    j.EffectiefPercentage = p;

    const int32_t d = ChkSub(c, vrijstelling);
    const int32_t dPositief = std::max(0, d);
    int32_t totaal = p < 0 ? 0 : ChkTrunc(dPositief * p / 100.0L + 0.00001L);

    if (partners) {
        int32_t rendAangever = 0;
        int32_t rendPartner = 0;
        if (p >= 0) {
            if (partnerPercentage <= 0.000001L) {
                rendPartner = ChkTrunc(p / 100.0L * std::min(dPositief, partnerDeel) + 0.00001L);
                rendAangever = ChkTrunc(p / 100.0L * std::max(0, ChkSub(d, partnerDeel)) + 0.00001L);
            } else {
                // Both shares are cut separately, so 100,001 at 50% gives 50,000 each; in the
                // statutory method the declarant takes the remainder, 50,001.
                const int32_t deelAangever = ChkTrunc(dPositief * (1.0L - partnerPercentage / 100.0L) + 0.000001L);
                const int32_t deelPartner = ChkTrunc(partnerPercentage / 100.0L * dPositief + 0.000001L);
                rendAangever = ChkTrunc(p / 100.0L * deelAangever + 0.00001L);
                rendPartner = ChkTrunc(p / 100.0L * deelPartner + 0.00001L);
            }
        }
        j.WerkelijkRendementAangever = rendAangever;
        j.WerkelijkRendementPartner = rendPartner;
        totaal = ChkAdd(rendAangever, rendPartner);
        j.WerkelijkeHeffingAangever = Heffing(j, rendAangever);
        j.WerkelijkeHeffingPartner = Heffing(j, rendPartner);
        j.WerkelijkeTotaalHeffing = ChkAdd(j.WerkelijkeHeffingAangever, j.WerkelijkeHeffingPartner);
        return j.WerkelijkeTotaalHeffing;
    }

    j.WerkelijkRendementAangever = totaal;
    j.WerkelijkRendementPartner = 0;
    j.WerkelijkeTotaalHeffing = Heffing(j, totaal);
    j.WerkelijkeHeffingAangever = j.WerkelijkeTotaalHeffing;
    j.WerkelijkeHeffingPartner = 0;
    return j.WerkelijkeTotaalHeffing;
}

int32_t VerschilBox3Rendement(int jaar, int32_t spaargeld, int32_t overigeBezittingen, int32_t partnerDeel,
                              long double partnerPercentage, bool partners, int32_t schulden)
{
    // Both calculations must run before the record is read below, since the levies per person come
    // back only through it.
    const int32_t forfaitair =
        Box3HeffingForfaitair(jaar, spaargeld, overigeBezittingen, partnerDeel, partnerPercentage, partners, schulden);
    const int32_t werkelijk =
        Box3HeffingWerkelijk(jaar, spaargeld, overigeBezittingen, partnerDeel, partnerPercentage, partners, schulden);
    TBox3Jaar& j = Box3Jaren(jaar);
    if (partners) {
        // Each person is floored at zero, so a higher actual levy of one does not reduce the claim
        // of the other: 500 lower and 200 higher gives 500, not 300.
        j.VerschilAangever = std::max(0, ChkSub(j.HeffingAangever, j.WerkelijkeHeffingAangever));
        j.VerschilPartner = std::max(0, ChkSub(j.HeffingPartner, j.WerkelijkeHeffingPartner));
        j.VerschilTotaal = ChkAdd(j.VerschilAangever, j.VerschilPartner);
    } else {
        // Without partners the difference is reported in VerschilTotaal only, although the
        // declarant's levies are filled.
        j.VerschilAangever = 0;
        j.VerschilPartner = 0;
        j.VerschilTotaal = std::max(0, ChkSub(forfaitair, werkelijk));
    }
    return j.VerschilTotaal;
}

int32_t VerschilBox3Heffing(int jaar, int32_t spaargeld, int32_t overigeBezittingen, long double partnerPercentage,
                            bool partners, int32_t schulden)
{
    return VerschilBox3Rendement(jaar, spaargeld, overigeBezittingen, 0, partnerPercentage, partners, schulden);
}
