/*
 * Runs calculation steps by enum value through a table of std::function objects, so a driver needs
 * no knowledge of the package behind a step. Packages fill the table with Registreer and
 * RegistreerToets on the single object that RekenStappen() builds at first use; Voer and Toets
 * then pick the routine by number. A step without a routine does nothing and a test without one
 * answers false, so registration has to come before the first pass.
 */
#include "calc/rekenstappen.h"

#include "foundation/checkedint.h"
#include "foundation/errormessage.h"
#include "foundation/logfile.h"

#include <memory>

namespace {

struct TStapInfo {
    const char* naam;
    const char* argumenten;
};

// The macro list that makes the TStap values also makes these rows, so row i belongs to enum value
// i.
constexpr TStapInfo kStappen[] = {
#define IB_STAP_INFO(naam, argumenten) {#naam, argumenten},
    IB_REKENSTAPPEN(IB_STAP_INFO)
#undef IB_STAP_INFO
};
static_assert(std::size(kStappen) == AantalRekenstappen);

// Kept by hand in the order of TToets; the assertion below checks the number of names, not their
// order.
constexpr const char* kToetsNamen[] = {"VerzilveringNodig", "HeeftBFKaarten", "CompensatieBelgie",
                                        "CompensatieDuitsland", "BijzondereCompensatie"};
static_assert(std::size(kToetsNamen) == static_cast<std::size_t>(TToets::Aantal));

std::size_t Nr(TStap stap) { return static_cast<std::size_t>(stap); }

std::unique_ptr<TRekenStappen>& Eigenaar()
{
    static std::unique_ptr<TRekenStappen> eigenaar;
    return eigenaar;
}

}  // namespace

const char* StapNaam(TStap stap) { return kStappen[ib::ChkIndex(static_cast<long long>(Nr(stap)), 0, AantalRekenstappen - 1)].naam; }

const char* StapArgumenten(TStap stap)
{
    return kStappen[ib::ChkIndex(static_cast<long long>(Nr(stap)), 0, AantalRekenstappen - 1)].argumenten;
}

const char* ToetsNaam(TToets toets)
{
    return kToetsNamen[ib::ChkIndex(static_cast<long long>(toets), 0, static_cast<int>(TToets::Aantal) - 1)];
}

TRekenStappen::TRekenStappen()
{
    // An empty std::function throws when called; with these fillers a caller can wrap and call the
    // Routine of an unregistered step.
    for (auto& r : m_routines) r = [](int, int, int) {};
    for (auto& t : m_toetsen) t = [](int) { return false; };
}

void TRekenStappen::Registreer(TStap stap, std::function<void()> routine)
{
    Registreer(stap, std::function<void(int, int, int)>([r = std::move(routine)](int, int, int) { r(); }));
}

void TRekenStappen::Registreer(TStap stap, std::function<void(int)> routine)
{
    Registreer(stap, std::function<void(int, int, int)>([r = std::move(routine)](int a, int, int) { r(a); }));
}

void TRekenStappen::Registreer(TStap stap, std::function<void(int, int)> routine)
{
    Registreer(stap, std::function<void(int, int, int)>([r = std::move(routine)](int a, int b, int) { r(a, b); }));
}

void TRekenStappen::Registreer(TStap stap, std::function<void(int, int, int)> routine)
{
    // Replaces an earlier routine. A wrapper around Routine(stap) must hold its own copy of the
    // old one, because Routine returns a reference to this very slot.
    m_routines[Nr(stap)] = std::move(routine);
    m_geregistreerd[Nr(stap)] = true;
}

void TRekenStappen::RegistreerToets(TToets toets, TToetsRoutine routine)
{
    m_toetsen[static_cast<std::size_t>(toets)] = std::move(routine);
    m_toetsGeregistreerd[static_cast<std::size_t>(toets)] = true;
}

bool TRekenStappen::ToetsGeregistreerd(TToets toets) const
{
    return m_toetsGeregistreerd[static_cast<std::size_t>(toets)];
}

void TRekenStappen::MeldOntbrekend(const char* naam) const
{
    // Keeps the pointer, not the text, so naam must outlive the registry, as the literals from
    // StapNaam and ToetsNaam do.
    m_gemeld.push_back(naam);
    TLogFile log(LogBestandsnaam(), false);
    log.SchrijfRegels(LogKopRegel() + QStringLiteral(" Rekenstap niet geregistreerd: ") + QLatin1String(naam));
}

bool TRekenStappen::Geregistreerd(TStap stap) const { return m_geregistreerd[Nr(stap)]; }

const TStapRoutine& TRekenStappen::Routine(TStap stap) const { return m_routines[Nr(stap)]; }

void TRekenStappen::Voer(TStap stap, int a, int b, int c) const
{
    const std::size_t n = Nr(stap);
    if (!m_geregistreerd[n]) {
        if (!m_stapGemeld[n]) {
            // Set before reporting and not cleared by a later registration, so a step met in every
            // pass is reported once.
            m_stapGemeld[n] = true;
            MeldOntbrekend(StapNaam(stap));
        }
        return;
    }
    m_routines[n](a, b, c);
}

bool TRekenStappen::Toets(TToets toets, int persoon) const
{
    const auto n = static_cast<std::size_t>(toets);
    if (!m_toetsGeregistreerd[n]) {
        if (!m_toetsGemeld[n]) {
            m_toetsGemeld[n] = true;
            MeldOntbrekend(ToetsNaam(toets));
        }
        return false;
    }
    return m_toetsen[n](persoon);
}

std::vector<const char*> OntbrekendeRekenstappen(const TRekenStappen& stappen)
{
    std::vector<const char*> namen;
    for (int i = 0; i < AantalRekenstappen; ++i)
        if (!stappen.Geregistreerd(static_cast<TStap>(i))) namen.push_back(StapNaam(static_cast<TStap>(i)));
    for (int i = 0; i < static_cast<int>(TToets::Aantal); ++i)
        if (!stappen.ToetsGeregistreerd(static_cast<TToets>(i))) namen.push_back(ToetsNaam(static_cast<TToets>(i)));
    return namen;
}

TRekenStappen& RekenStappen()
{
    auto& e = Eigenaar();
    if (!e) {
        // The object is in place before the drivers register their steps, so a nested call to
        // RekenStappen() gets this object instead of building another.
        e = std::make_unique<TRekenStappen>();
        RegistreerHerberekeningStappen(*e);
    }
    return *e;
}

void ResetRekenStappen()
{
    // Ends the life of the old registry: references taken earlier from RekenStappen() or Routine()
    // are no longer valid.
    Eigenaar().reset();
    RekenStappen();
}
