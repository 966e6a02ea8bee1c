/*
 * Computes tax and premiums for each section and person from the taxable amounts of the three
 * boxes, then lowers them by the relief for foreign income and the expiring box-2 loss.
 * BerekenBelastingStap first runs two registered steps, then calls BepaalPremiegrondslag before
 * BerekenBelastingPerBox, which reads the premium base it sets. Amounts travel through numbered
 * items, while relief fractions, premium percentages and premium flags stay in one shared record.
 * Sections must run in rising order, because section 2 takes a premium from section 0.
 */
#include "calc/steps/belastingperbox.h"

#include "calc/fiscal/belastingregels.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/fiscal/leeftijden.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/blokrekenen.h"
#include "foundation/datums.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"

#include <algorithm>

using ib::ChkAdd;
using ib::ChkNeg;
using ib::ChkSom;
using ib::ChkSub;
using ib::ChkTrunc;

namespace {

// The period of a whole year, as a text that lives in the program's data
// (copying it allocates nothing).
QString HeelJaar() { return QStringLiteral("0101-3112"); }

// Floors an amount at zero: Nn(-5) gives 0 and Nn(5) gives 5.
int32_t Nn(int32_t x) { return std::max(0, x); }

// The person's box-2 rate variant (person answer 117).
QString Box2Variant(int persoon) { return PersoonAntwoord(persoon, pantw::xN_BijTarSaldoLijfrente); }

}  // namespace

// ---------------------------------------------------------------------------
// Working results
// ---------------------------------------------------------------------------

long double& TBelastingPerBoxGegevens::Verminderingsbreuk(int sectie, int persoon, int nummer)
{
    // Returns a reference, so callers both read and assign through it. The index checks match the
    // dimensions of the array.
    return m_breuken[ib::ChkIndex(sectie, 0, 2)][ib::ChkIndex(persoon, 0, 1)][ib::ChkIndex(nummer, 0, 9)];
}

bool& TBelastingPerBoxGegevens::VolledigePremieplicht(int sectie, int persoon)
{
    return m_volledig[ib::ChkIndex(sectie, 0, 2)][ib::ChkIndex(persoon, 0, 1)];
}

void TBelastingPerBoxGegevens::Wis()
{
    // Resets every member, so no fraction, flag or percentage of an earlier calculation remains.
    for (int p = 0; p <= 1; ++p) PremiePercentages[p] = TPremiePercentages{};
    for (auto& sectie : m_breuken)
        for (auto& persoon : sectie) std::fill(std::begin(persoon), std::end(persoon), 0.0L);
    for (auto& sectie : m_volledig) std::fill(std::begin(sectie), std::end(sectie), false);
}

TBelastingPerBoxGegevens& BelastingPerBoxGegevens()
{
    static TBelastingPerBoxGegevens gegevens;
    return gegevens;
}

// ---------------------------------------------------------------------------
// Steps
// ---------------------------------------------------------------------------

void BerekenDagenVoorAOW(int persoon)
{
    // Needs Dagen1 to be current. The whole first period counts by default, nothing counts with an
    // AOWCode above 64, and code 64 with a known month counts a part. Code 64 with month 0 keeps
    // the full Dagen1.
    TPremiePeriodeRecord& r = RekenGegevens().Zij.PremiePeriodes[persoon];
    const TRekenToestand& t = RekenToestand();
    r.DagenVoorAOW = r.Dagen1;
    if (t.AOWCode[persoon] > 64) {
        r.DagenVoorAOW = 0;
    } else if (t.AOWCode[persoon] == 64 && t.AOWMaand[persoon] != 0) {
        // The part of the first period before the month of pension age.
        r.DagenVoorAOW = Periode360DagenVoorMaand(r.Periode1, t.AOWMaand[persoon]);
    }
}

void BepaalPremiegrondslag(int s, int p)
{
    const TBlokItems I(s, p);
    BelastingPerBoxGegevens().VolledigePremieplicht(s, p) = I(680) == 0 && I(682) == 0;
    // A candidate for qualifying starts from 688 less 428, floored at zero; others start from the
    // box-1 income in 430.
    I(677) = RekenToestand().KwalificatieKandidaat[p] ? Nn(ChkSub(I(688), I(428))) : I(430);
    // Answer 1 in item 682 removes the base altogether. Otherwise 677 = 40000, 681 = 5000 and 608
    // = 1000 give a base of 36000.
    I(676) = I(682) == 1 ? 0 : ChkAdd(ChkSub(I(677), I(681)), I(608));
}

void BerekenBelastingPerBox(int s, int p)
{
    const TBlokItems I(s, p);
    const TRekenToestand& t = RekenToestand();
    const int32_t leeftijd = Codetotalen().Leeftijd[p];

    // Box 1 over the brackets and the rate adjustment.
    I(595) = 0;
    I(596) = 0;
    I(601) = ChkSub(I(430), I(595));
    TSchijfDelen delen;
    I(602) = BelastingSchijvenAOW(I(601), leeftijd, delen);
    I(641) = delen.Deel1;
    I(642) = delen.Deel2;
    I(643) = delen.Deel3;
    I(645) = delen.Belasting1;
    I(646) = delen.Belasting2;
    I(647) = delen.Belasting3;
    // Items 30 and 60 count only when positive; a negative amount there must not lower the sum
    // that the rate adjustment works on.
    I(628) = ChkSom({Nn(I(30)), I(138), I(425), I(29), Nn(I(60))});
    I(630) = EindeTweedeSchijf();
    I(624) = ChkAdd(I(430), I(628));
    I(629) = BerekenTariefsaanpassing(I(430), I(628), I(631), I(622));
    I(599) = ChkSom({I(602), I(596), I(629)});

    // Day counts of the premium periods.
    TPremiePeriodeRecord& r = RekenGegevens().Zij.PremiePeriodes[p];
    // Both day counts come before BerekenDagenVoorAOW, which starts from Dagen1.
    r.Dagen1 = Periode360Dagen(r.Periode1);
    r.Dagen2 = Periode360Dagen(r.Periode2);
    BerekenDagenVoorAOW(p);
    // The smaller of the enclosing period and the sum of both periods. Two identical whole years
    // give min(360, 720) = 360, so an overlap is not counted twice; two separate periods of 60
    // days give 120, so the gap between them does not count.
    r.DagenDekking = std::min(Periode360Dagen(OmvattendePeriode(r.Periode1, r.Periode2)), ChkAdd(r.Dagen1, r.Dagen2));

    // National-insurance premiums over the premium base.
    TPremieInvoer in;
    in.Inkomen = I(676);
    in.InkomenBuitenPeriode = I(680);
    in.Leeftijd = leeftijd;
    in.AOWCode = t.AOWCode[p];
    in.AOWMaand = t.AOWMaand[p];
    // The three counters are set against the same denominator, the covered days, so each premium
    // gets its own share of the period.
    in.TellerAOW = r.DagenVoorAOW;
    in.TellerAnw = r.Dagen1;
    in.TellerWlz = r.Dagen2;
    in.Noemer = r.DagenDekking;
    in.WijzeAOWAnw = I(683);
    in.WijzeWlz = I(684);
    in.AOWDatum = PersoonVeld(p, pveld::P_Dat_OVerl);
    in.PeriodeAOWAnw = r.Periode1;
    in.PeriodeWlz = r.Periode2;
    TPremieUitkomst uit;
    I(603) = BerekenPremieVolksverzekeringen(in, uit);
    I(712) = uit.GrondslagAOWAnw;
    I(698) = uit.SchijfAOWAnw;
    I(687) = uit.BegrensdAOWAnw;
    I(713) = uit.GrondslagWlz;
    I(699) = uit.SchijfWlz;
    I(675) = uit.BegrensdWlz;
    I(686) = uit.PremieWlz;
    I(685) = uit.PremieVolleSchijf;
    TPremiePercentages& pct = BelastingPerBoxGegevens().PremiePercentages[p];
    pct.AOW = uit.PercentageAOW;
    pct.Anw = uit.PercentageAnw;
    pct.Wlz = uit.PercentageWlz;
    pct.Totaal = pct.AOW + pct.Anw + pct.Wlz;

    // The premiums for a whole year of insurance.
    I(509) = 0;
    I(508) = 0;
    if (s == 2) {
        // Section 0 must have been calculated for this person before section 2.
        I(697) = Item(0, p, 697);
    } else {
        TPremieInvoer jaar;
        // The whole-year base leaves out item 608, which the ordinary base in 676 does include.
        jaar.Inkomen = ChkSub(I(677), I(681));
        jaar.Leeftijd = leeftijd;
        jaar.AOWCode = t.AOWCode[p];
        jaar.AOWMaand = t.AOWMaand[p];
        // Counters equal to the denominator make each share a full year.
        jaar.TellerAOW = jaar.TellerAnw = jaar.TellerWlz = jaar.Noemer = 360;
        jaar.PeriodeAOWAnw = jaar.PeriodeWlz = HeelJaar();
        TPremieUitkomst jaarUit;
        I(697) = BerekenPremieVolksverzekeringen(jaar, jaarUit);
    }

    // Income taxed at a treaty rate, at the average box-1 rate.
    const bool buitenlands = t.KwalificatieKandidaat[p];
    // The test on 430 also keeps the division below from a zero or negative income. With 599 =
    // 9000, 430 = 30000 and 518 = 10000 the rate is 0.3 and 508 becomes 3000; with 520 = 1000,
    // item 509 becomes 2000. The rate is capped at 1.
    if (buitenlands && I(518) > 0 && I(430) > 0) {
        const long double f = std::min(1.0L, static_cast<long double>(I(599)) / I(430));
        // The margin of 0.01 keeps a product that lands just under a whole number from losing a
        // unit when truncated.
        I(508) = ChkTrunc(I(518) * f + 0.01L);
        I(509) = Nn(ChkSub(I(508), I(520)));
    }

    I(605) = ChkSub(ChkAdd(I(599), I(603)), I(509));
    I(611) = buitenlands ? ChkSub(I(439), I(519)) : I(439);
    I(612) = BelastingBox2(I(611));
    I(613) = buitenlands ? ChkAdd(I(612), I(521)) : I(612);
    I(621) = BelastingBox3(I(443));
    I(609) = ChkSom({I(599), I(613), I(621)});
    I(544) = ChkSom({I(541), I(542), I(543)});

    // Has to run here: it reads 599, 613 and 621 set above, and the net amounts below subtract the
    // reliefs it stores.
    BerekenVoorkomingDubbeleBelasting(s, p);

    // Expiring box-2 loss, credited at the person's box-2 rate.
    const QString variant = Box2Variant(p);
    I(610) = BelastingBox2Variant(I(194), variant);
    // The credit cannot exceed the tax in 605 and is never negative. With 610 = 1000 and 605 = 600
    // the credit is 600, and 199 becomes the part of the loss that a tax of 600 stands for.
    I(606) = Nn(std::min(I(610), I(605)));
    I(199) = I(605) < I(610) ? InkomenUitBelastingBox2(I(606), variant) : I(194);
    // Converting tax back to income may round upwards, so the used part is held to the loss
    // itself; otherwise the remainder in 615 could turn negative.
    I(199) = std::min(I(199), I(194));
    I(615) = ChkSub(I(194), I(199));
    I(600) = BelastingBox2Variant(I(615), variant);
    I(597) = ChkAdd(ChkSub(ChkNeg(I(606)), I(509)), I(596));
    // Each box is lowered by its own reliefs and floored at zero separately, so an excess in one
    // box does not reduce the tax of another.
    I(607) = Nn(ChkSub(I(605), ChkSom({I(606), I(546), I(550), I(558)})));
    I(614) = Nn(ChkSub(I(613), ChkAdd(I(551), I(559))));
    I(623) = Nn(ChkSub(I(621), ChkSom({I(548), I(552), I(560)})));
    I(549) = ChkAdd(I(546), I(548));
    I(625) = ChkSom({I(607), I(614), I(623)});
    I(436) = ChkAdd(I(199), I(200));
}

// Works per box through the array A: 0 to 2 hold the tax, 3 to 5 the base of the fraction, 6 to 8
// the tax still open for relief and 9 to 11 the share that belongs to foreign income. Call it
// after 599, 613 and 621 are set.
void BerekenVoorkomingDubbeleBelasting(int s, int p)
{
    const TBlokItems I(s, p);
    TBelastingPerBoxGegevens& g = BelastingPerBoxGegevens();
    const TRekenToestand& t = RekenToestand();
    // The code below does not fill every number, so all ten are cleared first.
    for (int k = 0; k <= 9; ++k) g.Verminderingsbreuk(s, p, k) = 0;
    int32_t A[12] = {};

    I(536) = ChkSom({Nn(I(430)), Nn(I(439)), Nn(I(443))});
    A[0] = I(599);
    A[1] = I(613);
    A[2] = I(621);
    I(539) = Nn(ChkSub(I(424), I(437)));

    // Bases of the relief fractions: before or after personal deductions.
    if (I(574) == 1) {
        A[3] = Nn(ChkAdd(ChkSub(I(418), I(524)), I(116)));
        A[4] = Nn(ChkAdd(I(439), I(438)));
        A[5] = Nn(I(280));
    } else {
        A[3] = Nn(ChkSub(ChkSub(I(418), I(524)), I(539)));
        A[4] = Nn(I(439));
        A[5] = Nn(ChkSub(I(280), I(441)));
    }
    I(538) = A[3];
    I(554) = A[4];
    I(537) = A[5];

    // Box 1: income taxed abroad under the exemption method.
    g.Verminderingsbreuk(s, p, 0) = BegrensdeVerhouding(Nn(I(430)), I(536));
    g.Verminderingsbreuk(s, p, 3) = BegrensdeVerhouding(ChkSub(ChkSub(ChkAdd(I(531), I(578)), I(778)), I(840)), A[3]);
    // Adding 0.99 before truncating rounds a fraction up: 2250.30 becomes 2251, while 2250.00
    // stays 2250.
    I(546) = ChkTrunc(A[0] * g.Verminderingsbreuk(s, p, 3) + 0.99L);

    // Box 3: the person's share of the foreign real estate.
    const int q = (s == 1 || t.GecombineerdeCijfers || BeideMBiljetSectie2(p)) ? rv::Samen : p;
    // For an M-form filer the yield base and its share come from the Dutch period block; for
    // others the offset is zero and the year block is used.
    const int m = t.IsMBiljet[p] ? rv::OffsetNederland : 0;
    g.Verminderingsbreuk(s, p, 2) = BegrensdeVerhouding(Item(s, q, 533), Item(s, m + q, 279));
    I(245) = ChkTrunc(Item(s, p + m, 280) * g.Verminderingsbreuk(s, p, 2) + 0.99L);
    I(938) = I(245);
    if (RekenGegevens().Zij.Box3MethodeVlaggen[p]) {
        // The savings variant was applied: its box-3 part.
        if (q == rv::Samen) {
            // The joint amount is divided by each person's part of item 279. A part of 3000 in a
            // joint 12000 gives a quarter, so 934 = 1000 yields 250.
            const long double f = BegrensdeVerhouding(Item(s, p + m, 279), Item(s, m + rv::Samen, 279));
            I(934) = ChkTrunc(Item(s, rv::Samen, 934) * f + 0.5L);
        }
        // Scales by twelfths: with 204 = 6 and 934 = 500 the Dutch period block gets 250.
        if (t.IsMBiljet[p])
            Item(s, p + m, 934) = ChkTrunc(BegrensdeVerhouding(Item(s, p + rv::OffsetNederland, 204), 12) * I(934) + 0.05L);
        I(938) = Item(s, p + m, 934);
    }
    g.Verminderingsbreuk(s, p, 5) = BegrensdeVerhouding(I(938), A[5]);
    I(548) = ChkTrunc(A[2] * g.Verminderingsbreuk(s, p, 5) + 0.99L);

    // Foreign tax of the year and of earlier years, per box.
    for (int j = 0; j <= 2; ++j) {
        // Example for box 2: tax 1000 less relief 200 leaves 800. Foreign income 3000 on a base of
        // 10000 gives 300, so of 450 foreign tax in 542 only 300 is deducted and 500 stays open.
        // An earlier balance of 100 in 576 fits in that, 562 carries forward 0 + 450 - 300 = 150,
        // and 565 totals 200 + 100 + 300 = 600.
        A[6 + j] = Nn(ChkSub(A[j], I(546 + j)));
        // Only box 1 has amounts to take off first, both from the foreign income and from the
        // foreign tax.
        const int32_t buitenlandsInkomen = j == 0 ? ChkSub(ChkSub(I(555), I(792)), I(881)) : I(555 + j);
        g.Verminderingsbreuk(s, p, 6 + j) = BegrensdeVerhouding(buitenlandsInkomen, A[3 + j]);
        A[9 + j] = ChkTrunc(A[j] * g.Verminderingsbreuk(s, p, 6 + j) + 0.99L);
        A[9 + j] = std::min(A[6 + j], A[9 + j]);
        const int32_t plafond = j == 0 ? ChkSub(ChkSub(I(541), I(793)), I(882)) : I(541 + j);
        I(558 + j) = Nn(std::min(plafond, A[9 + j]));
        A[6 + j] = ChkSub(A[6 + j], I(558 + j));
        // Tax of earlier years comes after tax of the year itself, since it may use only what 558
        // to 560 left open.
        I(550 + j) = Nn(std::min(I(575 + j), A[6 + j]));
        I(561 + j) = ChkSub(ChkAdd(Nn(ChkSub(I(575 + j), I(550 + j))), I(541 + j)), I(558 + j));
        I(564 + j) = ChkSom({I(546 + j), I(550 + j), I(558 + j)});
    }
}

void TelVerminderingenOp(int s)
{
    // Rebuilds the totals from the stored parts without recomputing any relief, so it can be run
    // again after one of the parts has changed.
    for (int p = 0; p <= 1; ++p) {
        const TBlokItems I(s, p);
        for (int j = 0; j <= 2; ++j) I(564 + j) = ChkSom({I(546 + j), I(558 + j), I(550 + j)});
        I(567) = ChkSom({I(558), I(559), I(560)});
    }
}

void BerekenBelastingStap()
{
    const TRekenStappen& stappen = RekenStappen();
    // These two steps come before the loop, so every section and person is taxed on the figures
    // they leave behind.
    stappen.Voer(TStap::BerekenRendementVariantStap);
    stappen.Voer(TStap::HerverdeelNaarBoxaandeel);
    for (int s = 0; s < rv::AantalSecties; ++s)
        for (int p = 0; p <= 1; ++p) {
            BepaalPremiegrondslag(s, p);
            BerekenBelastingPerBox(s, p);
        }
}

void RegistreerBelastingPerBoxStappen(TRekenStappen& stappen)
{
    RekenGegevens().RegistreerWerkArrays(QStringLiteral("BelastingPerBox"), [] { BelastingPerBoxGegevens().Wis(); });
    stappen.Registreer(TStap::BerekenBelastingStap, &BerekenBelastingStap);
    stappen.Registreer(TStap::BepaalPremiegrondslag, std::function<void(int, int)>(&BepaalPremiegrondslag));
    stappen.Registreer(TStap::BerekenBelastingPerBox, std::function<void(int, int)>(&BerekenBelastingPerBox));
    stappen.Registreer(TStap::TelVerminderingenOp, std::function<void(int)>(&TelVerminderingenOp));
}
