#pragma once

// The search for the division of the joint items between fiscal partners
// that gives the lowest joint tax. The six divisible groups take part when
// their answer "Wijzigen toestaan" is "j". A grid over the allowed groups,
// whose number of points per group follows the tax at stake in it and whose
// total size is bounded by a precision level, is evaluated point by point;
// then each allowed group is swept over every per-mille share from the best
// division found. Each candidate runs the partners' allocation pass.
//
// The shares being applied are the declarant's inputs 6334..6339 (partner's
// part in per mille); the best shares found so far are kept in the
// partner's inputs 6334..6339.

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace verdeling {
constexpr int AantalPosten = 6;
constexpr int EersteAandeel = 6334;     // input of the share of group 0
constexpr int EersteToestaan = 11041;   // answer "Wijzigen toestaan" of group 0
constexpr int Afronding = 11040;        // answer: the rounding margin "0".."3"
constexpr int OptimalisatieMarkering = 11047;
constexpr int HoogsteNiveau = 10;
constexpr int StandaardNiveau = 5;
}  // namespace verdeling

// Whether each group takes part (its answer is "j").
std::array<bool, verdeling::AantalPosten> ToegestaneVerdelingPosten();
bool EenVerdelingPostToegestaan();

struct TVerdelingGewichten {
    std::array<int32_t, verdeling::AantalPosten> Gewicht{};
    int N = 0;        // allowed groups with a weight above 0
    int32_t S = 0;    // the sum of their weights
};
// The estimated tax at stake in each group, from section 1 of the calculation.
TVerdelingGewichten BepaalGewichten();

// The largest grid size of a precision level 0..10 (2000 .. 64000).
int32_t MaxRoosterGrootte(int niveau);

struct TZoekrooster {
    std::array<int, verdeling::AantalPosten> Stappen{};  // k per allowed group, 0 for the others
    std::array<std::vector<int32_t>, verdeling::AantalPosten> Waarden;  // k + 1 shares, 0..1000
    int64_t Grootte = 0;      // the number of grid points; 0 without a grid
    int64_t VoortgangMax = 0; // the grid plus 1001 per allowed group
};
// The grid for the level: step counts in proportion to the weights, their
// product shrunk by 5 per cent per pass until it is below the level's
// maximum. No grid with fewer than two weighted allowed groups.
TZoekrooster BouwZoekrooster(int niveau, const TVerdelingGewichten& gewichten,
                             const std::array<bool, verdeling::AantalPosten>& toegestaan);

// The objective: the partners' allocation pass, then tax payable plus tax
// interest of section 1.
int32_t TotaleBelastingVerdeling();
void BewaarBesteVerdeling();   // declarant's shares to the partner's inputs
void HerstelBesteVerdeling();  // and back

// One run of the search, driven by the allocation dialog. The search runs on
// the user-interface thread: after every candidate `verwerkBerichten` lets
// the window handle its events, and the only input honoured meanwhile is the
// stop request, read after each grid point.
class TVerdelingZoeker {
public:
    std::function<void()> herlaad;           // an improvement was found
    std::function<void()> verwerkBerichten;  // after every candidate
    std::function<void()> voortgang;         // one candidate further
    std::function<bool()> stopGevraagd;

    int32_t Beste = std::numeric_limits<int32_t>::max();
    int32_t Laatste = 0;
    int64_t Evaluaties = 0;  // candidates of the last search

    // The dialog opens: the current division as shares, the six answers
    // cleared, the current objective as the last one, no best yet.
    void Start();
    // Shares typed by the user: applied, and kept as the best when lower.
    void HandmatigeAandelen();
    // Applies the shares in the inputs and keeps them when they are better.
    void Probeer();
    // Back to the best division found, applied and recalculated.
    void RondAf();
    // The whole search at the precision level; the finish step also runs
    // after a stop or a failure. Refused (false) while a search is running.
    bool Optimaliseer(int niveau);
    bool Bezig() const { return m_bezig; }

private:
    void Meld(const std::function<void()>& f) const
    {
        if (f) f();
    }
    bool m_bezig = false;
};
