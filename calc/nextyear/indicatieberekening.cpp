/*
 * Computes the 2022 tax indication for the declarant (person 0) and the partner (person 1):
 * income, deductions, tax and premiums, credits, allowance and health-insurance contribution. The
 * steps pass no arguments to each other; they read and overwrite numbered values in the shared
 * IndicatieGegevens block, per person through W and in common through G. Amounts that partners may
 * divide are items 500 to 515, split by VerdeelIndicatiePost and read back through
 * AandeelIndicatiePost. A step relies on what earlier ones stored, so the order in
 * BerekenIndicatie is part of the calculation.
 */
#include "calc/nextyear/indicatieberekening.h"

#include "calc/fiscal/aftrekregels.h"
#include "calc/fiscal/belastingregels.h"
#include "calc/fiscal/heffingskortingen.h"
#include "calc/fiscal/leeftijden.h"
#include "calc/fiscal/volgjaarregels.h"
#include "calc/nextyear/indicatiegegevens.h"
#include "calc/steps/blokrekenen.h"
#include "foundation/checkedint.h"
#include "foundation/datums.h"

#include <algorithm>
#include <cmath>

using ib::ChkAdd;
using ib::ChkSom;
using ib::ChkSub;
using ib::ChkTrunc;

namespace {

constexpr int kJaar = 2022;
// Only copied into value 164; the call that computes the rate adjustment does not receive it.
constexpr int32_t kGrensTariefsaanpassing = 69398;
constexpr int32_t kMaximumArbeidskorting = 4260;

TIndicatieGegevens& I() { return IndicatieGegevens(); }
int32_t& W(int p, int n) { return I().Waarde(p, n); }
int32_t& G(int n) { return I().Gemeen(n); }
bool Partners() { return I().Partners; }

// The four common values of divisible item k: the declarant's share, the
// partner's share, the joint total and the declarant's percentage.
int32_t& AandeelAangever(int post) { return G(post - 500); }
int32_t& AandeelPartner(int post) { return G(post - 484); }
// The four groups lie sixteen apart: item 510 uses common values 10, 26, 42 and 58. Code that
// addresses G directly, such as G(42), therefore touches the cells of an item.
int32_t& Gezamenlijk(int post) { return G(post - 468); }
int32_t& Percentage(int post) { return G(post - 452); }

long double L(int32_t x) { return static_cast<long double>(x); }

const QString& Antwoord(int p, int n) { return I().Antwoorden[static_cast<std::size_t>(p)][static_cast<std::size_t>(n)]; }
bool Ja(int p, int n) { return Antwoord(p, n) == QLatin1String("j"); }

const QString& Geboortedatum(int p)
{
    return I().Teksten[static_cast<std::size_t>(p == 0 ? ind::TekstGeboorteAangever : ind::TekstGeboortePartner)];
}

// The share of an amount by a percentage, truncated after adding 0.01
// (subtracting it for a negative amount).
int32_t DeelVan(int32_t bedrag, int32_t percentage)
{
    // The product is formed in long double, so a large amount times a percentage cannot overflow
    // int32. The sign test makes rounding symmetrical: 333 at 50% gives 166 and -333 gives -166.
    const long double x = L(bedrag) * percentage / 100.0L;
    return ChkTrunc(bedrag < 0 ? x - 0.01L : x + 0.01L);
}

TIndicatiePeriodes MaakPeriodes(int p)
{
    TIndicatiePeriodes r;
    r.Periode.fill(QStringLiteral("0101-3112"));
    // Each "not insured" answer empties its own period, so the day count below is taken from an
    // empty text instead of the full year.
    if (Ja(p, ind::AntwNietVerzekerd)) {
        r.Periode[0].clear();
        r.NietVerzekerd = true;
    }
    if (Ja(p, ind::AntwGeenZvw)) {
        r.Periode[1].clear();
        r.GeenZvw = true;
    }
    // 1 means both exclusions apply, 2 exactly one, 0 neither.
    r.Soort = r.NietVerzekerd && r.GeenZvw ? 1 : (r.NietVerzekerd || r.GeenZvw ? 2 : 0);
    for (std::size_t k = 0; k < 3; ++k) r.Dagen[k] = Periode360Dagen(r.Periode[k]);
    // The national-insurance days before the month of state-pension age.
    r.DagenVoorAOW = r.Dagen[0];
    // Above 64 no day counts; at 64 with a known month only the days before that month count; in
    // the remaining cases the full insured period stands.
    if (W(p, 80) > 64) {
        r.DagenVoorAOW = 0;
    } else if (W(p, 80) == 64 && W(p, 81) != 0) {
        r.DagenVoorAOW = Periode360DagenVoorMaand(r.Periode[0], W(p, 81));
    }
    return r;
}

}  // namespace

// Splits the joint total of an item and returns the partner's share. The total and the percentage
// must be set beforehand. Without a partner, or from 100% upwards, the declarant gets everything.
int32_t VerdeelIndicatiePost(int post)
{
    ib::ChkIndex(post, 500, 515);
    AandeelAangever(post) = Gezamenlijk(post);
    AandeelPartner(post) = 0;
    if (Partners() && Percentage(post) < 100) {
        AandeelAangever(post) = DeelVan(Gezamenlijk(post), Percentage(post));
        // The partner gets the remainder rather than a rounded share of his own, so the two always
        // add up to the total: 333 at 50% becomes 166 and 167.
        AandeelPartner(post) = ChkSub(Gezamenlijk(post), AandeelAangever(post));
    }
    return AandeelPartner(post);
}

int32_t AandeelIndicatiePost(int persoon, int post)
{
    ib::ChkIndex(post, 500, 515);
    return persoon == 0 ? AandeelAangever(post) : AandeelPartner(post);
}

// Works out one person's credits, splits them into a tax part and three premium parts, and returns
// their sum. The periods, values 59 and 89 and the division of item 503 must be ready.
int32_t BerekenKortingenPersoon(int p, bool combinatie, bool alleenstaand)
{
    TIndicatieKortingen& k = I().Kortingen[static_cast<std::size_t>(p)];
    // Starting from zero matters because the credits below are partly conditional and the four
    // parts are accumulated.
    k = TIndicatieKortingen{};
    // 59 taxable income from work and home, over which alone the general
    // credit of 2022 is phased out; 89 the collective income (boxes 1, 2 and
    // 3) for the elderly credit; 35 earned income, 3 self-employed deduction,
    // 80 age for the state pension, 81 its month.
    k.Algemeen = AlgemeneHeffingskortingVolgjaar(W(p, 59));
    k.Arbeid = ArbeidskortingVolgjaar(W(p, 35), kMaximumArbeidskorting);
    if (combinatie) k.Combinatie = CombinatiekortingVolgjaar(W(p, 35), W(p, 3));
    const int32_t leeftijd = W(p, 80);
    if (Ja(p, ind::AntwJonggehandicapt) && leeftijd < 64) k.Jonggehandicapt = IndicatieParameters().Jonggehandicaptenkorting;
    // Age 64 counts only when a pension month is known, so the elderly credit already applies in
    // the year the pension age is reached.
    if (leeftijd >= 64 && (leeftijd > 64 || W(p, 81) != 0)) {
        k.Ouderen = OuderenkortingVolgjaar(W(p, 89));
        if (alleenstaand) k.AlleenstaandeOuderen = IndicatieParameters().AlleenstaandeOuderenkorting;
    }
    k.GroeneBeleggingen = HeffingskortingGroeneBeleggingen(AandeelIndicatiePost(p, 503));

    // The tax part counts for the whole year, each premium part for the days
    // the person is insured for it.
    const TIndicatiePeriodes& r = I().Periodes[static_cast<std::size_t>(p)];
    // Unlike the elderly credit, this switch needs an age above 64; someone who reaches pension
    // age during the year is still split as younger.
    const bool aow = leeftijd > 64;
    // Each credit is split and truncated on its own, so the totals can lie slightly below a split
    // of the sum. An AOW part of 1,000 with 90 days gives 1,000 * 90 / 360 = 250; the added 0.0001
    // keeps a result just under a whole number from losing a euro.
    for (int32_t korting : {k.Algemeen, k.Arbeid, k.Combinatie, k.Jonggehandicapt, k.Ouderen, k.AlleenstaandeOuderen,
                            k.GroeneBeleggingen}) {
        if (korting == 0) continue;
        const TKortingDelen d = VerdeelKortingen(korting, aow);
        k.Belasting = ChkAdd(k.Belasting, d.Belasting);
        k.AOW = ChkAdd(k.AOW, ChkTrunc(L(d.AOW) * r.DagenVoorAOW / 360 + 0.0001L));
        k.ANW = ChkAdd(k.ANW, ChkTrunc(L(d.ANW) * r.Dagen[0] / 360 + 0.0001L));
        k.WLZ = ChkAdd(k.WLZ, ChkTrunc(L(d.WLZ) * r.Dagen[0] / 360 + 0.0001L));
    }
    k.Totaal = ChkSom({k.Belasting, k.AOW, k.ANW, k.WLZ});

    // 119, 125, 127 the payable parts, 128 their total.
    const QString& geboren = Geboortedatum(p);
    W(p, 119) = UitbetaalbaarDeelKorting(k.Algemeen, geboren, true);
    W(p, 125) = UitbetaalbaarDeelKorting(k.Arbeid, geboren, false);
    W(p, 127) = UitbetaalbaarDeelKorting(k.Combinatie, geboren, false);
    W(p, 128) = ChkSom({W(p, 119), W(p, 125), W(p, 127)});
    k.Uitbetaalbaar = W(p, 128);
    return k.Totaal;
}

namespace indstap {

// Must run first: it sets the partner flag, the ages and the insured periods that the later steps
// read.
void LeeftijdenEnPeriodes()
{
    TIndicatieGegevens& g = I();
    g.Partners = g.Teksten[ind::TekstPartners] == QLatin1String("j");
    for (int p = 0; p <= 1; ++p) {
        const QString& geboren = Geboortedatum(p);
        int32_t code = 0, maand = 0;
        AOWDatum(geboren, QString(), kJaar, code, maand);
        W(p, 80) = code;
        W(p, 81) = maand;
        W(p, 98) = LeeftijdBeginJaar(geboren, kJaar);
        // The month is taken from positions 3 and 4 of an eight-character date, so 03111950 gives
        // 11; a text of another length gives 0.
        W(p, 99) = geboren.size() == 8 ? geboren.mid(2, 2).toInt() : 0;
        g.Periodes[static_cast<std::size_t>(p)] = MaakPeriodes(p);
    }
    g.PensioenmaandTekst =
        W(0, 81) != 0 ? QStringLiteral("Pensioenmaand: ") + QString::number(W(0, 81)) : QString();
    W(0, 97) = LeeftijdBeginJaar(g.Teksten[ind::TekstGeboorteJongsteKind], kJaar);
    const int32_t kind = W(0, 97);
    // An age of -1 is still valid and sets all four child flags; -2 or lower sets none.
    const bool geldig = kind > -2;
    g.KindJonger12 = geldig && kind < 12;
    g.KindJonger16 = geldig && kind < 16;
    g.KindJonger6 = geldig && kind < 6;
    g.KindJonger18 = geldig && kind < 18;
}

// Builds the taxable profit in value 10 from the profit in value 0, the addition in value 1, the
// deductions and the profit exemption.
void Winst()
{
    for (int p = 0; p <= 1; ++p) {
        W(p, 2) = ChkAdd(W(p, 0), W(p, 1));
        const bool onder65 = W(p, 80) < 65;
        const QString& soort = Antwoord(p, ind::AntwZelfstandige);
        if (soort == QLatin1String("1")) {
            W(p, 3) = ChkAdd(ZelfstandigenaftrekVolgjaar(onder65), W(p, 8));
            // The part of the deduction that the profit cannot absorb: a deduction of 6,000
            // against a profit of 4,000 leaves 2,000 here, which the sum in value 9 takes off
            // again. A loss counts as a profit of nil.
            W(p, 28) = std::max(0, ChkSub(W(p, 3), std::max(0, W(p, 0))));
        } else if (soort == QLatin1String("2")) {
            // With the starters' deduction included there is no cap at the profit here, so this
            // choice can end in a loss.
            W(p, 3) = ChkSom({StartersaftrekVolgjaar(true, QStringLiteral("j"), onder65),
                              ZelfstandigenaftrekVolgjaar(onder65), W(p, 8)});
        }
        W(p, 9) = ChkSom({W(p, 3), -W(p, 28), W(p, 4), W(p, 5), W(p, 6), W(p, 7), W(p, 26)});
        // The exemption is taken over value 0 less the deductions; value 1 does not raise it and
        // enters only in value 10.
        W(p, 30) = MKBWinstvrijstellingVolgjaar(ChkSub(W(p, 0), W(p, 9)));
        W(p, 27) = ChkAdd(W(p, 3), W(p, 30));
        // With 50,000 in value 0, 2,000 in value 1, deductions of 6,000 and an exemption of 6,000
        // this gives 40,000.
        W(p, 10) = ChkSub(ChkSub(W(p, 2), W(p, 9)), W(p, 30));
    }
}

void Box1()
{
    for (int p = 0; p <= 1; ++p) {
        // The travel deduction is capped in place: it can exceed neither its own limit nor value
        // 11, and never falls below nil. InkomenWerkEnWoning subtracts the capped figure.
        W(p, 21) = std::max(0, std::min({BegrensReisaftrek(W(p, 21)), W(p, 11)}));
        W(p, 160) = TerbeschikkingsvrijstellingVolgjaar(W(p, 16));
        int32_t som = 0;
        // Value 10 comes from Winst, so that step must have run.
        for (int n = 10; n <= 18; ++n) som = ChkAdd(som, W(p, n));
        W(p, 29) = ChkSub(som, W(p, 160));
        W(p, 173) = std::max(0, ChkAdd(W(p, 11), W(p, 12)));
        W(p, 174) = std::max(0, ChkSub(ChkSom({W(p, 10), W(p, 15), W(p, 13), W(p, 14), W(p, 17)}), W(p, 24)));
        W(p, 154) = ChkAdd(W(p, 13), W(p, 14));
        W(p, 156) = ChkAdd(W(p, 154), W(p, 155));
        // Earned income uses profit value 0, before deductions and exemption, not the taxable
        // profit of value 10. The employment and combination credits are based on it.
        W(p, 35) = ChkSom({W(p, 0), W(p, 13), W(p, 11), W(p, 15)});
    }
}

// From age 65 the room is nil whatever the other figures say.
void Lijfrenteruimte()
{
    for (int p = 0; p <= 1; ++p)
        W(p, 76) = W(p, 80) > 64 ? 0 : JaarruimteVolgjaar(W(p, 80), W(p, 77), W(p, 73), W(p, 75));
}

// Computes the balance of the home for the household and divides it as item 501. The joint figures
// stand in the declarant's values.
void EigenWoning()
{
    W(0, 32) = EigenwoningforfaitVolgjaar(W(0, 31), 365);
    const int32_t overschot = ChkSub(W(0, 32), W(0, 33));
    // Only a positive balance gets this deduction. With 2,000 in value 32 and 3,000 in value 33 it
    // is nil and the item becomes -1,000, which lowers box-1 income.
    W(0, 83) = overschot > 0 ? AftrekGeenOfGeringeSchuld(overschot) : 0;
    Gezamenlijk(501) = ChkSub(ChkSub(W(0, 32), W(0, 83)), W(0, 33));
    VerdeelIndicatiePost(501);
    W(0, 40) = W(0, 32);
    W(0, 36) = W(0, 33);
    W(1, 40) = 0;
    W(1, 36) = 0;
    // The two components are split separately from the balance because Belasting needs each
    // person's own part of value 33, through value 36.
    if (Partners() && Percentage(501) < 100) {
        W(0, 40) = DeelVan(W(0, 32), Percentage(501));
        W(1, 40) = ChkSub(W(0, 32), W(0, 40));
        W(0, 36) = DeelVan(W(0, 33), Percentage(501));
        W(1, 36) = ChkSub(W(0, 33), W(0, 36));
    }
}

// Needs the divided item 501 and the capped travel deduction. The result is box-1 income before
// the personal deductions.
void InkomenWerkEnWoning()
{
    for (int p = 0; p <= 1; ++p)
        W(p, 43) = ChkSom({W(p, 29), AandeelIndicatiePost(p, 501), -W(p, 37), -W(p, 21)});
}

void VerdeelAanmerkelijkBelang() { VerdeelIndicatiePost(509); }

// Only debts above the threshold reduce the assets: debts of 10,000 with a threshold of 3,000 take
// 7,000 off. Neither the debts nor the base can become negative.
void Box3Schulden()
{
    W(0, 74) = std::max(0, ChkSub(W(0, 72), SchuldendrempelVolgjaar(W(0, 72), Partners())));
    W(0, 78) = std::max(0, ChkSub(ChkAdd(W(0, 71), W(0, 70)), W(0, 74)));
}

void HeffingvrijVermogen()
{
    W(0, 79) = HeffingVrijVermogenVolgjaar(Partners());
    // Box3 picks this joint base up as the total of item 510.
    G(34) = std::max(0, ChkSub(W(0, 78), W(0, 79)));
}

// Determines each person's box-3 benefit in two ways, by brackets and by asset category, and keeps
// the lower one in value 85. Later steps continue with value 85.
void Box3()
{
    TIndicatieGegevens& g = I();
    Gezamenlijk(510) = std::max(0, G(34));
    VerdeelIndicatiePost(510);
    for (int p = 0; p <= 1; ++p) {
        TBox3SchijvenVolgjaar s;
        const int32_t voordeel = VoordeelBox3Volgjaar(AandeelIndicatiePost(p, 510), &s);
        // Value 85 starts equal to the bracket method; values 84 and 180 keep that result even if
        // 85 is lowered below.
        W(p, 84) = W(p, 85) = W(p, 180) = voordeel;
        // The bracket figures that the indication's print shows: the base per
        // bracket (139-141), savings and investments of brackets 1 and 2
        // (142-145) and the five yields (147-151).
        for (int i = 0; i < 3; ++i) W(p, 139 + i) = s.Deel[i];
        W(p, 142) = s.Sparen1;
        W(p, 143) = s.Beleggen1;
        W(p, 144) = s.Sparen2;
        W(p, 145) = s.Beleggen2;
        for (int i = 0; i < 5; ++i) W(p, 147 + i) = s.Rendement[i];
    }
    W(0, 182) = ForfaitairRendementCategorie(W(0, 71), kJaar, 1);
    W(0, 183) = ForfaitairRendementCategorie(W(0, 70), kJaar, 2);
    W(0, 184) = ForfaitairRendementCategorie(W(0, 74), kJaar, 3);
    W(0, 185) = std::max(0, ChkSub(ChkAdd(W(0, 182), W(0, 183)), W(0, 184)));
    // The percentage is yield over the base before the exemption, yet it is applied to each share
    // after the exemption. It is cut to four decimals: a ratio of 0.02143 becomes 0.0214, and a
    // share of 40,010 then gives 856.
    g.Box3Percentage = std::trunc(BegrensdeVerhouding(W(0, 185), W(0, 78)) * 10000.0L) / 10000.0L;
    for (int p = 0; p <= 1; ++p) {
        g.Box3Herstel[static_cast<std::size_t>(p)] = false;
        W(p, 181) = ChkTrunc(L(AandeelIndicatiePost(p, 510)) * g.Box3Percentage);
        // Only a strictly lower outcome replaces the bracket result and sets the mark; equal
        // outcomes leave both alone.
        if (W(p, 181) < W(p, 180)) {
            W(p, 85) = W(p, 181);
            g.Box3Herstel[static_cast<std::size_t>(p)] = true;
        }
    }
}

// A loss from a substantial interest counts as nil in the threshold income
// and in the collective income (value 89), as in the return: it is set off
// only against box-2 income of other years.
void DrempelInkomen()
{
    // Common values 11, 27 and 43 are the cells of item 511. They use income before personal
    // deductions, which is necessary because those deductions depend on this threshold income.
    G(11) = ChkSom({W(0, 43), std::max(0, AandeelIndicatiePost(0, 509)), W(0, 85)});
    G(27) = ChkSom({W(1, 43), std::max(0, AandeelIndicatiePost(1, 509)), W(1, 85)});
    // The partner's figure is computed even without a partner but then stays out of the joint
    // total.
    G(43) = Partners() ? ChkAdd(G(11), G(27)) : G(11);
}

// Costs plus their increase, less a threshold over joint income G(43), form item 504. Costs below
// the threshold give nil, not a negative deduction.
void Zorgkosten()
{
    const int32_t personen = Partners() ? 2 : 1;
    W(0, 38) = VerhogingZorgkostenVolgjaar(W(0, 45), G(43), personen, W(1, 80), W(0, 80));
    W(0, 60) = ChkSom({W(0, 45), W(0, 39), W(0, 38)});
    W(0, 46) = DrempelZorgkosten(G(43), personen);
    Gezamenlijk(504) = std::max(0, ChkSub(W(0, 60), W(0, 46)));
}

void Studiekosten()
{
    // Partners face the threshold twice, since their costs are taken together.
    W(0, 44) = Partners() ? 2 * DrempelStudiekosten() : DrempelStudiekosten();
    Gezamenlijk(506) = std::max(0, ChkSub(W(0, 47), W(0, 44)));
}

void Giften()
{
    int32_t drempel = 0;
    W(0, 52) = AftrekbareGiften(G(43), W(0, 50), drempel);
    // The part of value 50 that is not deductible. Value 49 joins the total in full, outside the
    // threshold calculation.
    W(0, 48) = ChkSub(W(0, 50), W(0, 52));
    Gezamenlijk(507) = ChkAdd(W(0, 52), W(0, 49));
}

// One chosen percentage serves these six deductions; the home, box 2 and box 3 keep percentages of
// their own. It must be set before VerdeelAftrekposten.
void Percentages()
{
    for (int post : {504, 505, 506, 507, 512, 500}) Percentage(post) = W(0, 91);
}

void VerdeelAftrekposten()
{
    for (int post : {512, 500, 505, 504, 506, 507}) VerdeelIndicatiePost(post);
}

// Adds each person's shares of the six deductions, so they must have been divided already. The sum
// in value 54 is what Verrekening sets off.
void Persoonsgebonden()
{
    for (int p = 0; p <= 1; ++p) {
        int32_t som = 0;
        for (int post : {512, 505, 500, 504, 506, 507}) som = ChkAdd(som, AandeelIndicatiePost(p, post));
        W(p, 54) = som;
    }
    Gezamenlijk(513) = Partners() ? ChkAdd(W(0, 54), W(1, 54)) : W(0, 54);
}

// Sets the personal deductions off against box 1, then box 3, then box 2; the remainder of one
// call is the input of the next. A deduction of 30,000 against 20,000, 4,000 and 10,000 uses
// 20,000, 4,000 and 6,000.
void Verrekening()
{
    TIndicatieGegevens& g = I();
    for (int p = 0; p <= 1; ++p) {
        const int32_t ab = AandeelIndicatiePost(p, 509);
        W(p, 55) = Verreken(W(p, 43), W(p, 54), W(p, 56));
        W(p, 86) = Verreken(W(p, 85), W(p, 56), W(p, 87));
        W(p, 68) = Verreken(ab, W(p, 87), W(p, 67));
        W(p, 57) = ChkSub(W(p, 43), W(p, 55));
        W(p, 88) = ChkSub(W(p, 85), W(p, 86));
        W(p, 165) = ChkSub(ab, W(p, 68));
        W(p, 53) = std::max(0, W(p, 53));
        // Value 53 is set off only against what the personal deductions left of box 1; value 166
        // likewise for box 2.
        W(p, 169) = Verreken(W(p, 57), W(p, 53), W(p, 170));
        W(p, 59) = ChkSub(W(p, 57), W(p, 169));
        W(p, 166) = std::max(0, W(p, 166));
        W(p, 167) = Verreken(W(p, 165), W(p, 166), W(p, 168));
        W(p, 69) = ChkSub(W(p, 165), W(p, 167));
        // Collective income takes box 1 before value 53 is set off (57, not 59), but box 2 after
        // its own set-off.
        W(p, 89) = ChkSom({W(p, 57), std::max(0, W(p, 69)), W(p, 88)});
        // Set again on each run, because the partner rule below clears one of the two.
        g.CombinatieMarkering[static_cast<std::size_t>(p)] = true;
    }
    // Between partners only the one with the lower earned income keeps the
    // combination credit.
    if (Partners()) g.CombinatieMarkering[W(0, 35) >= W(1, 35) ? 0 : 1] = false;
}

// Computes tax and premiums per box, less the reductions for foreign income. Value 103 is the tax
// due before credits.
void Belasting()
{
    for (int p = 0; p <= 1; ++p) {
        const TIndicatiePeriodes& r = I().Periodes[static_cast<std::size_t>(p)];
        W(p, 131) = BelastingBox1Volgjaar(W(p, 59), W(p, 98));
        TPremieDagen dagen;
        // AOW premium stops at the pension month, while the other two premiums run over the whole
        // insured period.
        dagen.AOW = r.DagenVoorAOW;
        dagen.ANW = r.Dagen[0];
        dagen.WLZ = r.Dagen[0];
        W(p, 132) = PremiesMetPeriodes(ChkSub(W(p, 59), W(p, 24)), W(p, 98), dagen).Totaal();
        // Collects the deductions whose benefit the rate adjustment limits; negative exemptions do
        // not lower the sum.
        W(p, 159) = ChkSom({std::max(0, W(p, 30)), W(p, 36), W(p, 55), W(p, 9), std::max(0, W(p, 160))});
        W(p, 164) = kGrensTariefsaanpassing;
        W(p, 106) = Tariefsaanpassing(W(p, 59), W(p, 159), W(p, 162), W(p, 163));
        W(p, 161) = ChkAdd(W(p, 131), W(p, 132));
        W(p, 100) = ChkAdd(W(p, 161), W(p, 106));
        // Takes the part of the box-1 tax, without premiums, that matches the ratio of value 156
        // to taxable income. The 0.001 protects whole results from truncation.
        W(p, 157) = ChkTrunc(L(ChkAdd(W(p, 131), W(p, 106))) * BegrensdeVerhouding(W(p, 156), W(p, 59)) + 0.001L);
        W(p, 158) = ChkSub(W(p, 100), W(p, 157));
        W(p, 101) = BelastingBox2Volgjaar(W(p, 69));
        W(p, 102) = BelastingBox3Volgjaar(W(p, 88));
        // The ratio uses joint amounts, so both persons get the same relative reduction of their
        // own box-3 tax.
        W(p, 152) = ChkTrunc(L(W(p, 102)) * BegrensdeVerhouding(Gezamenlijk(508), G(42)) + 0.001L);
        W(p, 171) = ChkSub(W(p, 102), W(p, 152));
    }
    // Foreign withholding tax on box-3 income follows the box-3 division.
    Percentage(515) = Percentage(510);
    VerdeelIndicatiePost(515);
    for (int p = 0; p <= 1; ++p) {
        // The withholding tax can bring box-3 tax down to nil but not below, so no refund arises
        // here.
        W(p, 153) = std::max(0, ChkSub(W(p, 171), AandeelIndicatiePost(p, 515)));
        // The partner's column is calculated even without a partner; forcing nil here keeps it out
        // of the results.
        W(p, 103) = p == 1 && !Partners() ? 0 : ChkSom({W(p, 158), W(p, 101), W(p, 153)});
    }
}

// Divides the green-investment credit, computes the credits per person and determines how much of
// them the tax due can absorb.
void Kortingen()
{
    TIndicatieGegevens& g = I();
    Percentage(503) = 100;
    if (Partners()) {
        // With a joint box-3 base the credit follows that division. Without one it goes entirely
        // to the person with the higher collective income, and on a tie to the older.
        if (G(42) > 0) {
            Percentage(503) = Percentage(510);
        } else {
            const bool partnerOuder = DatumEerder(Geboortedatum(1), Geboortedatum(0));
            if (W(0, 89) < W(1, 89) || (W(0, 89) == W(1, 89) && partnerOuder)) Percentage(503) = 0;
        }
    }
    VerdeelIndicatiePost(503);
    for (int p = 0; p <= 1; ++p) {
        const bool combinatie =
            g.KindJonger12 && (!Partners() || g.CombinatieMarkering[static_cast<std::size_t>(p)]);
        W(p, 135) = BerekenKortingenPersoon(p, combinatie, !Partners());
        // 121 the credits used: the tax part against the tax, the premium
        // parts against the premiums (132) of the tax due 103; 113 the rest.
        const TIndicatieKortingen& k = g.Kortingen[static_cast<std::size_t>(p)];
        // The premium room is also capped at value 103, because reductions may have brought the
        // tax due below the premiums.
        W(p, 121) = p == 1 && !Partners()
                        ? 0
                        : GebruikteHeffingskorting(k.Totaal, k.Belasting, W(p, 103), std::min(W(p, 132), W(p, 103)));
        W(p, 113) = ChkSub(W(p, 135), W(p, 121));
    }
}

// Turns tax and credits into the amounts payable and adds the health-care allowance.
void Resultaat()
{
    TIndicatieGegevens& g = I();
    for (int p = 0; p <= 1; ++p) {
        // Both remainders must exist before the next loop, since each person's extra payment looks
        // at the other's.
        W(p, 105) = ChkSub(W(p, 103), W(p, 121));
        W(p, 120) = 0;
    }
    if (Partners()) {
        for (int p = 0; p <= 1; ++p) {
            int32_t overschot = 0;
            // An unused payable credit is paid out only as far as the other person still has tax
            // left in value 105.
            W(p, 120) = BeperkTotRuimte(std::max(0, W(p, 128)), W(p, 121), W(AnderePersoonIndicatie(p), 105), 0,
                                        overschot);
        }
    }
    for (int p = 0; p <= 1; ++p) {
        W(p, 104) = ChkAdd(W(p, 121), W(p, 120));
        W(p, 122) = ChkSub(W(p, 103), W(p, 104));
        W(p, 109) = ChkSom({W(p, 122), -W(p, 107), -W(p, 123), -W(p, 108)});
    }
    W(0, 110) = Partners() ? ChkAdd(W(0, 109), W(1, 109)) : W(0, 109);
    // No partner test is needed: without a partner values 103, 121 and 120 of person 1 are nil,
    // and so is 122.
    g.GezamenlijkTeBetalen = ChkAdd(W(0, 122), W(1, 122));

    // Health-care allowance: common values 14, 30 and 46 hold the declarant
    // alone, the partner alone and both together.
    G(14) = G(30) = G(46) = 0;
    W(0, 25) = W(1, 25) = 0;
    if (G(42) <= VermogensgrensIndicatie(Partners())) {
        const TZorgtoeslagIndicatie z = ZorgtoeslagIndicatie(W(0, 89), W(1, 89), 0, 0);
        G(14) = z.Aangever;
        G(30) = z.Partner;
        G(46) = z.Samen;
        W(0, 25) = Partners() ? z.Samen : z.Aangever;
    }
}

// The contribution is due on value 174 only as far as value 173 leaves room under the maximum.
// With a maximum of 60,000 and 45,000 in value 173, an income of 20,000 counts for 15,000.
void BijdrageZvw()
{
    for (int p = 0; p <= 1; ++p) {
        if (Ja(p, ind::AntwGeenZvw)) W(p, 174) = 0;
        W(p, 175) = MaximumBijdrageinkomenZvwVolgjaar();
        W(p, 176) = std::max(0, ChkSub(W(p, 175), W(p, 173)));
        W(p, 133) = std::min(W(p, 176), W(p, 174));
        W(p, 134) = BijdrageZvwVolgjaar(W(p, 133));
    }
}

}  // namespace indstap

// Box 3 precedes the threshold income, the threshold income precedes the deductions, and all
// deductions must be divided before they are set off. Tax needs the reduced incomes, and the
// credits need both the tax and the collective income.
void BerekenIndicatie()
{
    using namespace indstap;
    LeeftijdenEnPeriodes();
    Winst();
    Box1();
    Lijfrenteruimte();
    EigenWoning();
    InkomenWerkEnWoning();
    VerdeelAanmerkelijkBelang();
    Box3Schulden();
    HeffingvrijVermogen();
    Box3();
    DrempelInkomen();
    Zorgkosten();
    Studiekosten();
    Giften();
    Percentages();
    VerdeelAftrekposten();
    Persoonsgebonden();
    Verrekening();
    Belasting();
    Kortingen();
    Resultaat();
    BijdrageZvw();
}
