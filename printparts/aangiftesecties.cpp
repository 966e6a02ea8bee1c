/*
 * Decides which sections a form kind prints and in what order, and keeps the routine that prints
 * each one. The order is a fixed table with one column per form kind; SectieVolgorde turns one
 * column into a sorted list of steps. The routines sit in a single array shared by the whole
 * program, filled by the registration functions and indexed by the section's enum value. That enum
 * value links the two halves: the main routine walks the steps and looks up the routine for each,
 * so registration has to come first.
 */
#include "printparts/aangiftesecties.h"

#include "foundation/checkedint.h"

#include <algorithm>

namespace {

using S = TAangifteSectie;
// Its position is 0, and SectieVolgorde keeps only positions above 0.
constexpr TSectiePlaats x{};  // not called for this form kind

// The casts are needed because braces do not allow narrowing from int. Position and period must
// therefore fit in int8_t, at most 127; the highest position in the table is 54.
constexpr TSectiePlaats n(int positie, int periode = 0)
{
    return {static_cast<int8_t>(positie), static_cast<int8_t>(periode)};
}

// Columns P, W, F, M, C (form kinds 3, 4, 5, 7, 6).
const std::vector<TSectieVolgordeRij> kVolgorde = {
    {S::WinstUitOnderneming, n(1), n(1), n(1), n(10), n(7)},
    {S::Loon, n(2), n(2), n(2), n(1), n(1)},
    {S::Uitkeringen, n(3), n(3), n(3), n(2), n(2)},
    {S::InternationaleOrganisatie, n(4), n(4), n(4), n(3), x},
    {S::BuitenlandsLoon, n(5), n(5), n(5), n(4), x},
    {S::BuitenlandseUitkeringen, n(6), n(6), n(6), n(5), x},
    {S::Reisaftrek, n(7), n(7), n(7), n(6), n(3)},
    {S::OverigWerk, n(8), n(8), n(8), n(7), n(4)},
    {S::TerBeschikkingStelling, n(9), n(9), n(9), n(8), n(5)},
    {S::WaardeVermogensbestanddelen, n(10), n(10), n(10), n(9), n(6)},
    {S::EigenWoningTransacties, n(11), n(11), n(11), n(29), n(18)},
    {S::EigenWoning, n(12), n(12), n(12), n(30), n(19)},
    {S::AftrekKleineEigenwoningschuld, n(13), n(13), n(13), n(31), n(20)},
    {S::AangifteLeningenAnderen, n(14), n(14), n(14), n(32), x},
    {S::OntvangenAlimentatie, n(15), n(15), n(15), n(11), x},
    {S::PeriodiekeUitkeringen, n(16), n(16), n(16), n(12), n(8)},
    {S::Kapitaalverzekering, n(17), n(17), n(17), n(13), x},
    {S::NegatievePGA, n(18), n(18), n(18), n(14), n(9)},
    {S::Inkomensvoorzieningen, n(19), n(19), n(19), n(28), n(17)},
    {S::NegatieveInkomensvoorzieningen, n(20), n(20), n(20), n(15), n(10)},
    {S::Verzekeringsplicht, n(21), n(47), n(21), x, x},
    {S::BijdrageZvw, n(22), n(48), n(22), n(54), n(41)},
    {S::AanmerkelijkBelang, n(23), n(21), n(23), n(16), n(11)},
    {S::Bezittingen, n(24, 0), n(22, 0), n(24, 0), n(17, 4), n(13, 0)},
    {S::Bezittingen, x, x, x, n(19, 8), x},
    {S::Schulden, n(25, 0), n(23, 0), n(25, 0), n(18, 4), n(14, 0)},
    {S::Schulden, x, x, x, n(20, 8), x},
    {S::SparenBeleggen, n(26, 0), n(24, 0), n(26, 0), n(21, 4), n(15, 0)},
    {S::SparenBeleggen, x, x, x, n(22, 8), x},
    {S::BuitenlandseBankrekeningen, n(27), n(25), n(27), n(24), x},
    {S::BetaaldeAlimentatie, n(28), n(26), n(28), n(33), n(21)},
    {S::SpecifiekeZorgkosten, n(29), n(27), n(29), n(35), n(23)},
    {S::VerblijfGehandicapten, n(30), n(28), n(30), n(34), n(22)},
    {S::Studiekosten, n(31), n(29), n(31), n(36), n(24)},
    {S::Giften, n(32), n(30), n(32), n(37), n(25)},
    {S::RestantPGA, n(33), n(31), n(33), n(38), n(26)},
    {S::UitbetalingAHK, n(34), n(32), n(34), n(47), n(34)},
    {S::VerhogingHeffingskorting, n(35), n(33), n(35), n(48), n(35)},
    {S::ArbeidskortingLoonheffing, n(36), n(34), n(36), x, x},
    {S::Combinatiekorting, n(37), n(35), n(37), n(49), n(36)},
    {S::Levensloopverlofkorting, n(38), n(36), n(38), n(50), n(37)},
    {S::Ouderenkorting, n(39), n(37), n(39), n(51), n(38)},
    {S::Jonggehandicaptenkorting, n(40), n(38), n(40), n(52), n(39)},
    {S::GroeneBeleggingen, n(41), n(39), n(41), n(53), n(40)},
    {S::AfgezonderdVermogen, n(42), n(40), n(42), n(39), n(27)},
    {S::Dividendbelasting, n(43), n(41), n(43), n(40), n(28)},
    {S::Revisierente, n(44), n(42), n(44), n(42), n(30)},
    {S::TeConserverenInkomen, n(45), n(43), n(45), n(43), n(31)},
    {S::DubbeleBelasting, n(46), n(44), n(46), n(25), x},
    {S::LoondienstBelgie, n(47), n(45), n(47), n(44), x},
    {S::VerdragDuitsland, n(48), n(46), n(48), n(41), n(29)},
    {S::SparenBeleggenTijdsevenredig, x, x, x, n(23), x},
    {S::VrijgesteldeInkomsten, x, x, x, n(26), n(12)},
    {S::Wereldinkomen, x, x, x, n(27), n(16)},
    {S::Volksverzekeringen, x, x, x, n(45), n(32)},
    {S::OpgaafArbeidsinkomen, x, x, x, n(46), n(33)},
};

std::array<TSectieRoutine, kAantalAangifteSecties>& Routines()
{
    // Built on the first call, so a registration made while other files set up their static
    // objects already finds the array.
    static std::array<TSectieRoutine, kAantalAangifteSecties> routines;
    return routines;
}

std::size_t Index(TAangifteSectie sectie)
{
    // The upper bound leaves out Aantal, which is the number of sections and not a section itself.
    return static_cast<std::size_t>(ib::ChkIndex(static_cast<int>(sectie), 0, kAantalAangifteSecties - 1));
}

TSectiePlaats PlaatsVoor(const TSectieVolgordeRij& rij, int biljet)
{
    // The table lists M before C, but kind 6 is C and 7 is M, so the columns are chosen by name.
    // An unknown kind gets position 0 in every row, which makes its order empty.
    switch (biljet) {
    case 3: return rij.P;
    case 4: return rij.W;
    case 5: return rij.F;
    case 6: return rij.C;
    case 7: return rij.M;
    default: return {};
    }
}

}  // namespace

const std::vector<TSectieVolgordeRij>& SectieVolgordeTabel() { return kVolgorde; }

std::vector<TSectieStap> SectieVolgorde(int biljet)
{
    // The position is kept beside the step only for sorting and is dropped afterwards. For kind 6,
    // WinstUitOnderneming is the first row but has position 7, so it follows the sections from
    // Loon to WaardeVermogensbestanddelen.
    std::vector<std::pair<int, TSectieStap>> genummerd;
    for (const TSectieVolgordeRij& rij : kVolgorde) {
        const TSectiePlaats plaats = PlaatsVoor(rij, biljet);
        // A section with two rows gives two steps. For kind 7, Bezittingen and Schulden come at 17
        // and 18 with period 4, then again at 19 and 20 with period 8.
        if (plaats.positie > 0) genummerd.push_back({plaats.positie, {rij.sectie, plaats.periode}});
    }
    // The sort is stable, so rows with an equal position would keep their table order.
    std::stable_sort(genummerd.begin(), genummerd.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TSectieStap> stappen;
    stappen.reserve(genummerd.size());
    for (const auto& [positie, stap] : genummerd) stappen.push_back(stap);
    return stappen;
}

void RegistreerAangifteSectie(TAangifteSectie sectie, TSectieRoutine routine)
{
    // A second registration for the same section replaces the first.
    Routines()[Index(sectie)] = std::move(routine);
}

void RegistreerAangifteSectie(TAangifteSectie sectie, void (*routine)(int, int, int))
{
    // The wrapper drops a.periode, so a routine that must tell the Dutch period from the foreign
    // one has to use the other overload.
    RegistreerAangifteSectie(sectie, [routine](const TSectieAanroep& a) { routine(a.sectie, a.biljet, a.persoon); });
}

// Returns a reference into the shared array, so a later registration shows through it. Without a
// registration the function is empty, and calling it would throw std::bad_function_call; test it
// first, as the main routine does.
const TSectieRoutine& AangifteSectieRoutine(TAangifteSectie sectie) { return Routines()[Index(sectie)]; }

void HerstelAangifteSecties() { Routines().fill(TSectieRoutine{}); }
