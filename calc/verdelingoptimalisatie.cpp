/*
 * Searches for the division of the posts between two partners that gives the lowest total. Start
 * sets the baseline; Optimaliseer then weighs the posts, tries a grid with finer steps for the
 * heavier ones, and refines one post at a time. Shares run from 0 to 1000 and sit in the
 * calculation inputs, where slot 0 holds the division under trial and slot 1 the best so far. A
 * trial overwrites that shared data, so a search has to end by putting the best division back.
 */
#include "calc/verdelingoptimalisatie.h"

#include "calc/fiscal/belastingregels.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/partnerverdeling.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/blokrekenen.h"
#include "foundation/checkedint.h"
#include "returndoc/persoonrecords.h"

#include <algorithm>
#include <cmath>

namespace {

using ib::ChkAdd;
using ib::ChkSub;

constexpr int kWettelijkRendementKeuze = 12094;
// The bound on the grid size doubles every two levels.
constexpr int32_t kMaxGrootte[verdeling::HoogsteNiveau + 1] = {2000,  2800,  4000,  5600,  8000, 11200,
                                                                16000, 22400, 32000, 44800, 64000};

int32_t& Aandeel(int persoon, int post) { return Invoer(persoon, verdeling::EersteAandeel + post); }

int32_t Beide(int item) { return ChkAdd(Item(1, 0, item), Item(1, 1, item)); }

// Nearest integer, halves to even.
int32_t Afgerond(long double x) { return ib::ChkNaar32(std::llrint(x)); }

// The statutory yield of the year's other assets as a fraction: the
// estimate of the yield on a divided box-3 base.
long double RendementsFactor() { return FiscaleFactoren().ForfaitairRendementCategorieen[2021].Beleggen / 100.0L; }

bool AOWLeeftijd(int persoon) { return Codetotalen().Leeftijd[persoon] > 64; }

}  // namespace

std::array<bool, verdeling::AantalPosten> ToegestaneVerdelingPosten()
{
    std::array<bool, verdeling::AantalPosten> aan{};
    for (int i = 0; i < verdeling::AantalPosten; ++i)
        aan[static_cast<std::size_t>(i)] = AlgemeenAntwoord(verdeling::EersteToestaan + i) == u"j";
    return aan;
}

bool EenVerdelingPostToegestaan()
{
    const auto aan = ToegestaneVerdelingPosten();
    return std::any_of(aan.begin(), aan.end(), [](bool b) { return b; });
}

// Estimates what is at stake per post from the calculated items, so a calculation has to come
// first. The higher marginal rate of the two partners counts: with 37 and 49 an amount of 10000
// weighs 4900. N and S take in only allowed posts with a positive weight.
TVerdelingGewichten BepaalGewichten()
{
    const long double r =
        std::max(MarginaalTarief(Item(1, 0, 109), AOWLeeftijd(0)), MarginaalTarief(Item(1, 1, 109), AOWLeeftijd(1))) /
        100.0L;
    TVerdelingGewichten g;
    auto& w = g.Gewicht;
    w[0] = Afgerond(r * std::max(0, Item(1, 2, 363)));
    w[1] = Afgerond(r * ib::ChkAbs(Beide(139)));
    // Item 363 already weighs in the first post, so only the rest of 424 counts here.
    w[2] = Afgerond(r * std::max(0, ChkSub(Beide(424), Item(1, 2, 363))));
    w[3] = BelastingBox2(Beide(193));
    const int32_t grondslag = std::max(0, Item(1, 2, 279));
    if (PersoonAntwoord(0, kWettelijkRendementKeuze) == u"j")
        w[4] = BelastingBox3(BerekenForfaitairRendement(grondslag));
    else
        w[4] = BelastingBox3(VermenigvuldigNietNegatief(grondslag, RendementsFactor()));
    w[5] = ib::ChkAbs(Beide(583));

    const auto aan = ToegestaneVerdelingPosten();
    for (std::size_t i = 0; i < w.size(); ++i)
        if (aan[i] && w[i] > 0) {
            ++g.N;
            g.S = ChkAdd(g.S, w[i]);
        }
    return g;
}

int32_t MaxRoosterGrootte(int niveau) { return kMaxGrootte[ib::ChkIndex(niveau, 0, verdeling::HoogsteNiveau)]; }

TZoekrooster BouwZoekrooster(int niveau, const TVerdelingGewichten& gewichten,
                             const std::array<bool, verdeling::AantalPosten>& toegestaan)
{
    TZoekrooster rooster;
    for (int i = 0; i < verdeling::AantalPosten; ++i) Aandeel(0, i) = 0;
    int aantalToegestaan = 0;
    for (bool b : toegestaan) aantalToegestaan += b ? 1 : 0;
    // The pass per post tries 1001 shares, 0 to 1000, for each allowed post; the grid size is
    // added below.
    rooster.VoortgangMax = 1001LL * aantalToegestaan;
    // One counted post needs no grid, since the pass per post covers its whole range.
    if (gewichten.N < 2) return rooster;

    const long double grens = MaxRoosterGrootte(niveau);
    // ln of the product of the counted weights.
    long double lnP = 0;
    for (std::size_t i = 0; i < gewichten.Gewicht.size(); ++i)
        if (toegestaan[i] && gewichten.Gewicht[i] > 0) lnP += std::log(static_cast<long double>(gewichten.Gewicht[i]));
    const long double n = gewichten.N;
    const long double s = gewichten.S;
    // Rounding and the k + 1 values per post make the real size differ from c, so c starts high
    // and shrinks until the grid fits.
    long double c = 32.0L * grens;
    do {
        c *= 0.95L;
        // Makes the steps proportional to the weights with c as their product. Weights 100 and 400
        // with c = 1600 give 20 and 80 steps, a grid of 21 * 81 = 1701. Logarithms keep the large
        // products in range.
        const long double g = std::exp((std::log(c) + n * std::log(s) - lnP) / n);
        rooster.Grootte = 1;
        for (std::size_t i = 0; i < gewichten.Gewicht.size(); ++i) {
            rooster.Stappen[i] = 0;
            rooster.Waarden[i].clear();
            if (!toegestaan[i]) continue;
            // An allowed post without weight still gets one step, so its shares 0 and 1000 are
            // both tried.
            const int k = static_cast<int>(std::clamp<long long>(std::llrint(g * gewichten.Gewicht[i] / s), 1, 1000));
            const long double stap = 1000.0L / k;
            long double waarde = 0;
            // Three steps give 0, 333, 667 and 1000; rounding only the stored value keeps errors
            // from adding up.
            for (int j = 0; j <= k; ++j) {
                rooster.Waarden[i].push_back(static_cast<int32_t>(std::llrint(waarde)));
                waarde += stap;
            }
            rooster.Stappen[i] = k;
            rooster.Grootte *= k + 1;
        }
    } while (rooster.Grootte >= grens);
    rooster.VoortgangMax += rooster.Grootte;
    return rooster;
}

int32_t TotaleBelastingVerdeling()
{
    BerekenVerdeling();
    return VerdelingDoelwaarde();
}

void BewaarBesteVerdeling()
{
    for (int i = 0; i < verdeling::AantalPosten; ++i) Aandeel(1, i) = Aandeel(0, i);
}

void HerstelBesteVerdeling()
{
    for (int i = 0; i < verdeling::AantalPosten; ++i) Aandeel(0, i) = Aandeel(1, i);
}

// Beste starts at the largest value so that the first lower trial wins; the current shares are
// saved so that a restore has something to return.
void TVerdelingZoeker::Start()
{
    BepaalVerdelingsaandelen();
    for (int i = 0; i < verdeling::AantalPosten; ++i) ZetAlgemeenAntwoord(verdeling::EersteToestaan + i, QString());
    Laatste = TotaleBelastingVerdeling();
    Beste = std::numeric_limits<int32_t>::max();
    BewaarBesteVerdeling();
}

void TVerdelingZoeker::HandmatigeAandelen()
{
    PasVerdelingToe();
    Laatste = TotaleBelastingVerdeling();
    if (Laatste < Beste) {
        BewaarBesteVerdeling();
        Beste = Laatste;
    }
}

// On a tie the earlier division stays.
void TVerdelingZoeker::Probeer()
{
    PasVerdelingToe();
    Laatste = TotaleBelastingVerdeling();
    ++Evaluaties;
    if (Laatste < Beste) {
        Beste = Laatste;
        BewaarBesteVerdeling();
        Meld(herlaad);
    }
    Meld(verwerkBerichten);
}

// Gives the current shares a last chance, then recalculates with the best ones, so that items and
// Beste belong to the same division.
void TVerdelingZoeker::RondAf()
{
    Probeer();
    HerstelBesteVerdeling();
    PasVerdelingToe();
    Beste = TotaleBelastingVerdeling();
    BepaalVerdelingsaandelen();
    Meld(herlaad);
    Meld(verwerkBerichten);
}

bool TVerdelingZoeker::Optimaliseer(int niveau)
{
    // The callbacks run during the search and could start it again; a nested call returns at once.
    if (m_bezig) return false;
    m_bezig = true;
    struct Klaar {
        bool& b;
        ~Klaar() { b = false; }
    } klaar{m_bezig};
    Evaluaties = 0;
    try {
        // The weights below are read from the items this leaves behind.
        RondAf();
        const auto aan = ToegestaneVerdelingPosten();
        const TZoekrooster rooster = BouwZoekrooster(niveau, BepaalGewichten(), aan);
        bool gestopt = false;
        if (rooster.Grootte > 0) {
            std::array<int, verdeling::AantalPosten> teller{};
            for (;;) {
                for (std::size_t i = 0; i < teller.size(); ++i)
                    if (aan[i]) Aandeel(0, static_cast<int>(i)) = rooster.Waarden[i][static_cast<std::size_t>(teller[i])];
                Probeer();
                Meld(voortgang);
                if (stopGevraagd && stopGevraagd()) {
                    gestopt = true;
                    break;
                }
                // The odometer over the allowed groups, the first one fastest.
                std::size_t i = 0;
                // With 1 and 2 steps the order is (0,0), (1,0), (0,1), (1,1), (0,2), (1,2); when
                // the last counter wraps, the grid is done.
                for (; i < teller.size(); ++i) {
                    if (!aan[i]) continue;
                    if (++teller[i] <= rooster.Stappen[i]) break;
                    teller[i] = 0;
                }
                if (i == teller.size()) break;
            }
        }
        if (!gestopt)
            for (int post = 0; post < verdeling::AantalPosten; ++post) {
                if (!aan[static_cast<std::size_t>(post)]) continue;
                // Starts from the best division, so a gain on one post carries over to the next.
                HerstelBesteVerdeling();
                for (int32_t waarde = 0; waarde <= 1000; ++waarde) {
                    Aandeel(0, post) = waarde;
                    Probeer();
                    Meld(voortgang);
                }
            }
    } catch (...) {
        try {
            RondAf();
        } catch (...) {
            // The first failure is the one to report.
        }
        throw;
    }
    RondAf();
    return true;
}
