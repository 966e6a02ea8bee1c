#include "calc/rekenstappen.h"

#include "foundation/checkedint.h"

#include <memory>

namespace {

struct TStapInfo {
    const char* naam;
    const char* argumenten;
};

constexpr TStapInfo kStappen[] = {
#define IB_STAP_INFO(naam, argumenten) {#naam, argumenten},
    IB_REKENSTAPPEN(IB_STAP_INFO)
#undef IB_STAP_INFO
};
static_assert(std::size(kStappen) == AantalRekenstappen);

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

TRekenStappen::TRekenStappen()
{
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
    m_routines[Nr(stap)] = std::move(routine);
    m_geregistreerd[Nr(stap)] = true;
}

void TRekenStappen::RegistreerToets(TToets toets, TToetsRoutine routine)
{
    m_toetsen[static_cast<std::size_t>(toets)] = std::move(routine);
}

bool TRekenStappen::Geregistreerd(TStap stap) const { return m_geregistreerd[Nr(stap)]; }

const TStapRoutine& TRekenStappen::Routine(TStap stap) const { return m_routines[Nr(stap)]; }

void TRekenStappen::Voer(TStap stap, int a, int b, int c) const { m_routines[Nr(stap)](a, b, c); }

bool TRekenStappen::Toets(TToets toets, int persoon) const { return m_toetsen[static_cast<std::size_t>(toets)](persoon); }

TRekenStappen& RekenStappen()
{
    auto& e = Eigenaar();
    if (!e) {
        e = std::make_unique<TRekenStappen>();
        RegistreerHerberekeningStappen(*e);
    }
    return *e;
}

void ResetRekenStappen()
{
    Eigenaar().reset();
    RekenStappen();
}
