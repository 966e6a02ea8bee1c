/*
 * Compares the box-3 levy with the redress variant for a set of inputs that is kept for the whole
 * run. The inputs are typed in or taken from the open return, after which the engine fills a
 * record per year; the tax left to pay, the results and the window's texts are derived from those.
 * The records are shared with the engine and overwritten by each calculation, so they must be read
 * after calculating with the inputs they should belong to.
 */
#include "shell/planbox3.h"

#include "calc/box3vergelijking.h"
#include "calc/rekenvariabelen.h"
#include "foundation/checkedint.h"
#include "foundation/getallen.h"

// Each caller gets the same object, so a change through the reference is seen by all who use it
// next.
TPlanBox3Invoer& PlanBox3()
{
    static TPlanBox3Invoer invoer;
    return invoer;
}

void WisPlanBox3(TPlanBox3Invoer& p)
{
    p = TPlanBox3Invoer{};
    p.Jaar = 2021;
}

TPlanBox3Resultaat PlanBox3Resultaat(const TBox3Jaar& j)
{
    TPlanBox3Resultaat r;
    r.BelastbaarVermogen = j.NettoVermogen;
    r.NaHeffingvrij = j.Grondslag;
    r.FictiefRendement = j.TotaalRendement;
    r.Belasting = j.TotaalHeffing;
    r.NaHeffingvrijA = j.GrondslagAangever;
    r.FictiefRendementA = j.RendementAangever;
    r.BelastingA = j.HeffingAangever;
    r.NaHeffingvrijP = j.GrondslagPartner;
    r.FictiefRendementP = j.RendementPartner;
    r.BelastingP = j.HeffingPartner;
    r.RendementSpaargeld = j.RendementSparenWerkelijk;
    r.RendementOverigBezit = j.RendementOverigWerkelijk;
    r.SchuldenNaDrempel = j.SchuldenBovenDrempelWerkelijk;
    r.RendementSchulden = j.RendementSchuldenWerkelijk;
    r.ForfaitairRendement = j.WerkelijkRendement;
    r.RendementsPerc = j.EffectiefPercentage;
    r.SpaarInkomenA = j.WerkelijkRendementAangever;
    r.SpaarInkomenP = j.WerkelijkRendementPartner;
    // The one figure here that is computed instead of copied: the total is the sum of both
    // partners' amounts, with checked addition.
    r.SpaarInkomen = ib::ChkAdd(j.WerkelijkRendementAangever, j.WerkelijkRendementPartner);
    r.SpaarBelasting = j.WerkelijkeTotaalHeffing;
    r.SpaarBelastingA = j.WerkelijkeHeffingAangever;
    r.SpaarBelastingP = j.WerkelijkeHeffingPartner;
    r.Teruggaaf = j.VerschilTotaal;
    r.TeruggaafA = j.VerschilAangever;
    r.TeruggaafP = j.VerschilPartner;
    r.PercSpaargeld = j.WerkelijkSparen;
    r.PercOverigBezit = j.WerkelijkOverig;
    r.PercSchulden = j.WerkelijkSchulden;
    return r;
}

// Only an exact "j" counts as having a partner; an empty choice, as after WisPlanBox3, counts as
// none.
bool MetPartner(const TPlanBox3Invoer& p) { return p.MetPartner == QLatin1String("j"); }

void BerekenPlanBox3(TPlanBox3Invoer& p)
{
    const bool partner = MetPartner(p);
    // All years are calculated, not just the chosen one, so another year's record can be shown
    // with the same inputs.
    for (int jaar = Box3EersteJaar; jaar <= Box3LaatsteJaar; ++jaar)
        VerschilBox3Rendement(jaar, p.Spaargeld, p.OverigBezit, p.BedragNaarPartner, p.PercNaarPartner, partner,
                              p.Schulden);
    const TBox3Jaar& j = Box3Jaren(p.Jaar);
    // With a levy of 1000 and a difference of 300, 700 is left to pay.
    p.EindBelasting = ib::ChkSub(j.TotaalHeffing, j.VerschilTotaal);
}

void OptimaliseerPlanBox3(TPlanBox3Invoer& p)
{
    const bool partner = MetPartner(p);
    // The search starts from the total assets as an upper bound. If no split comes below it, as
    // with zero assets, the percentage stays 0.
    int32_t besteBelasting = ib::ChkAdd(p.Spaargeld, p.OverigBezit);
    long double besteProcent = 0;
    // Stepped by adding 0.01, as the percentages were always searched.
    for (long double d = 0; d < 100.0L; d += 0.01L) {
        // The amount is passed as 0 so that the percentage alone sets the split.
        VerschilBox3Rendement(p.Jaar, p.Spaargeld, p.OverigBezit, 0, d, partner, p.Schulden);
        const TBox3Jaar& j = Box3Jaren(p.Jaar);
        const int32_t belasting = ib::ChkSub(j.TotaalHeffing, j.VerschilTotaal);
        // Strictly lower, so that a later percentage with the same tax does not replace an earlier
        // one.
        if (belasting < besteBelasting) {
            besteBelasting = belasting;
            besteProcent = d;
        }
    }
    p.PercNaarPartner = besteProcent;
    // The search leaves the year's record at the last percentage tried, so the records are
    // calculated again before they are shown.
    BerekenPlanBox3(p);
    p.EindBelasting = besteBelasting;
}

void HaalPlanBox3UitAangifte(TPlanBox3Invoer& p)
{
    const TVariantLijstItem& rij = RekenGegevens().Zij.VariantLijst[0];
    // This has to be set before the partner's share is worked out below, which tests it through
    // MetPartner.
    p.MetPartner = rij.Actief && rij.Naam == QLatin1String("Samen") ? QStringLiteral("j") : QStringLiteral("n");
    const int sectie = rij.Sectie;
    const int blok = rij.Persoon + rij.BlokOffset;
    // 229 + 230: bank and savings balances here and abroad; 231..239 the
    // other asset categories, less 242; 240 the debts.
    p.Spaargeld = ib::ChkAdd(Item(sectie, blok, 229), Item(sectie, blok, 230));
    int32_t overig = 0;
    for (int item = 231; item <= 239; ++item) overig = ib::ChkAdd(overig, Item(sectie, blok, item));
    // If items 231 to 239 add up to 50000 and item 242 is 5000, 45000 remains.
    p.OverigBezit = ib::ChkSub(overig, Item(sectie, blok, 242));
    p.Schulden = Item(sectie, blok, 240);
    p.PercNaarPartner = 0;
    p.BedragNaarPartner = 0;
    if (MetPartner(p)) {
        // 279: each person's savings-and-investments base.
        const TRekenToestand& t = RekenToestand();
        // The block depends on the person and on IsMBiljet: 0 or 4 for the first person, 1 or 5
        // for the second.
        const int32_t d = Item(t.Berekeningsvariant[0], t.IsMBiljet[0] ? 4 : 0, 279);
        const int32_t q = Item(t.Berekeningsvariant[1], t.IsMBiljet[1] ? 5 : 1, 279);
        const int32_t som = ib::ChkAdd(d, q);
        // With bases of 30000 and 10000 the partner gets 10000 / 40000 = 25%. The test on som
        // prevents a division by zero, and the cast keeps the fraction.
        if (som > 0) p.PercNaarPartner = static_cast<long double>(q) / som * 100.0L;
        p.BedragNaarPartner = q;
    }
    BerekenPlanBox3(p);
}

TPlanBox3Opmaak PlanBox3Opmaak(const TPlanBox3Invoer& p, const TPlanBox3Resultaat& r)
{
    TPlanBox3Opmaak o;
    const QString jaar = QString::number(p.Jaar);
    o.Voorlopig = p.Jaar == 2022;
    o.KopHuidig = QStringLiteral("Vaste vermogensmix ") + jaar;
    o.KopSpaarvariant = QStringLiteral("Forfaitaire spaarvariant ") + jaar;
    o.KopRechtsherstel = QStringLiteral("Rechtsherstel ") + jaar;
    const auto perc = [](long double x) { return RealNaarTekstKomma(5, 2, x) + QLatin1Char('%'); };
    o.RendementSpaargeld = QStringLiteral("Rendement spaargeld ") + perc(r.PercSpaargeld);
    o.RendementOverigBezit = QStringLiteral("Rendement overig bezit ") + perc(r.PercOverigBezit);
    o.RendementSchulden = QStringLiteral("Rendement schulden ") + perc(r.PercSchulden);
    // The rate changes after 2020: 2020 shows 30%, 2021 shows 31%.
    o.BelastingRegel = p.Jaar > 2020 ? QStringLiteral("Belasting 31%") : QStringLiteral("Belasting 30%");
    o.PerPersoon = MetPartner(p);
    if (o.PerPersoon) {
        // An amount of 25000 on a base of 100000 shows as 25%; without a positive base the text
        // stays empty, which also avoids dividing by zero.
        if (r.NaHeffingvrij > 0)
            o.PercTekst = QStringLiteral("(= ") +
                          RealNaarTekstKomma(8, 4, static_cast<long double>(p.BedragNaarPartner) / r.NaHeffingvrij * 100.0L) +
                          QStringLiteral("%)");
        o.PercAan = true;
        // The amount can be entered only while the percentage is exactly 0, so the two ways of
        // splitting do not compete.
        o.BedragAan = p.PercNaarPartner == 0;
    }
    return o;
}

bool PlanBox3Kleuren(QChar letter, uint32_t& dialoog, uint32_t& paneel)
{
    struct TKleurRij {
        char letter;
        uint32_t dialoog, paneel;
    };
    // aqua, teal, navy, silver, white and grey as 0x00BBGGRR.
    static constexpr TKleurRij kKleuren[] = {
        {'A', 0xFFFF00, 0x808000}, {'B', 0x800000, 0xC0C0C0}, {'C', 0xE0F0F0, 0x708070}, {'G', 0xC0C0C0, 0x808000},
        {'N', 0xF6F6F6, 0x500000}, {'T', 0x808000, 0xC0C0C0}, {'W', 0xFFFFFF, 0x808080},
    };
    // The letter is compared exactly, so a lower-case one finds no row and both colours keep the
    // caller's values.
    for (const TKleurRij& k : kKleuren)
        if (letter == QLatin1Char(k.letter)) {
            dialoog = k.dialoog;
            paneel = k.paneel;
            return true;
        }
    return false;
}
