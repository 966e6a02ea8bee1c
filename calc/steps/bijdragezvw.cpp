/*
 * Computes, person by person, the income-related Zvw contribution from numbered items in block 0:
 * first what was withheld too much, then what is still due by assessment. Items are both input and
 * working storage, so the numbered stages must run in order, as later ones read what earlier ones
 * wrote. The registered step runs both persons and then spreads the results over the sections.
 */
#include "calc/steps/bijdragezvw.h"

#include "calc/fiscal/aanslagregels.h"
#include "calc/fiscal/belastingregels.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/blokrekenen.h"
#include "calc/steps/rekenvragen.h"
#include "foundation/checkedint.h"

#include <algorithm>
#include <initializer_list>

using ib::ChkAdd;
using ib::ChkSub;
using ib::ChkTrunc;

namespace {

// Reads the stored items at the moment of the call, so every item in either list must already have
// its final value.
int32_t Som(int p, std::initializer_list<int> plus, std::initializer_list<int> min = {})
{
    int32_t som = 0;
    for (int n : plus) som = ChkAdd(som, Item(0, p, n));
    for (int n : min) som = ChkSub(som, Item(0, p, n));
    return som;
}

}  // namespace

void BerekenBijdrageZvwPersoon(int p)
{
    const TBlokItems I(0, p);

    // 1. Contribution income and its maximum.
    I(759) = 0;
    I(726) = Som(p, {41, 43, 92, 94, 760}, {827});
    I(748) = MaximumBijdrageinkomenZvw();
    I(721) = I(748) < I(726) ? 1 : 0;
    I(732) = ChkAdd(I(726), I(723));
    // Item 827 goes entirely to 828 or 829, so it is deducted once: below 61 from the first
    // income, from 61 on from the second.
    const bool boven60 = Codetotalen().Leeftijd[p] >= 61;
    I(828) = boven60 ? 0 : I(827);
    I(829) = boven60 ? I(827) : 0;

    // 2. Income with the employer levy and with the own contribution.
    I(821) = Som(p, {41, 43, 723, 715, 760}, {823, 828});
    I(822) = Som(p, {92, 94}, {715, 829});
    if (I(824) > 0) {
        I(822) = ChkAdd(I(822), I(823));
        I(722) = ChkAdd(I(722), I(824));
    }
    I(724) = I(821);
    I(725) = I(822);
    // A positive withheld contribution replaces the summed income with one derived from that
    // contribution.
    if (I(825) > 0) I(724) = BijdrageinkomenUitBijdrage7(I(821), I(825));
    if (I(722) > 0) I(725) = BijdrageinkomenUitBijdrage575(I(822), I(722));

    // 3. Contribution withheld too much.
    I(728) = BerekenTeBetalenBijdrageZvw(I(724), I(725), I(722), I(727), I(720), I(719));
    I(731) = ChkSub(I(728), I(729));

    // 4. Income with a contribution by assessment and the room below the maximum.
    I(749) = std::max(0, ChkAdd(I(732), I(757)));
    I(734) = I(90);
    I(737) = Som(p, {11}, {723, 757});
    I(736) = std::max(0, I(736));
    I(739) = Som(p, {734, 736, 46, 737, 61, 86, 608, 718}, {716, 78, 79});
    I(413) = Som(p, {734, 86});
    I(412) = Som(p, {61, 46});
    I(748) = MaximumBijdrageinkomenZvw();
    // With a maximum of 50000 and 30000 already counted in 749, the room is 20000; an income of
    // 25000 in 739 is then charged for 20000.
    I(738) = std::max(0, ChkSub(I(748), I(749)));
    I(741) = std::max(0, std::min(I(738), I(739)));

    // 5. Insured for part of the year.
    if (I(752) != 0) {
        I(754) = std::max(0, ChkSub(I(739), I(717)));
        if (I(739) > 0) I(759) = 1;
        const TPremiePeriodeRecord& periode = RekenGegevens().Zij.PremiePeriodes[p];
        long double x = DeelVanJaar360(KoppelPeriodeTekst(periode.Begin2, periode.Eind2));
        if (periode.Dagen365) x = BegrensdeVerhouding(ChkSub(365, I(752)), 365);
        // The 0.01 keeps a product that lands just under a whole number from being truncated one
        // too low. The room and the charged income must be redone from this reduced maximum.
        I(748) = ChkTrunc(x * MaximumBijdrageinkomenZvw() + 0.01L);
        I(738) = std::max(0, ChkSub(I(748), I(749)));
        I(741) = std::max(0, std::min(I(738), I(754)));
    }

    // 6. The contribution; a non-resident candidate pays the agreed percentage of it.
    I(750) = I(741);
    I(742) = BijdrageZvw(I(750));
    if (RekenToestand().KwalificatieKandidaat[p]) {
        I(753) = 0;
        if (I(756) > 0) {
            // Item 756 is in hundredths of a percent: 5000 turns a contribution of 1000 into 500.
            // Without a positive percentage the full contribution stands.
            I(753) = ChkTrunc(static_cast<long double>(I(742)) * I(756) / 10000 + 0.01L);
            I(742) = I(753);
        }
    }

    // 7. Only charged above the assessment threshold.
    I(743) = I(742);
    I(744) = BovenAanslaggrens(I(743));
    I(746) = ChkSub(I(744), I(745));
}

void BerekenBijdrageZvw()
{
    BerekenBijdrageZvwPersoon(0);
    BerekenBijdrageZvwPersoon(1);
    // Runs after both persons, because the call takes only an item number.
    for (int n : {744, 745, 729, 746, 731, 753}) VulAlleSecties(n);
}

void RegistreerBijdrageZvwStappen(TRekenStappen& stappen)
{
    stappen.Registreer(TStap::BerekenBijdrageZvw, &BerekenBijdrageZvw);
}
