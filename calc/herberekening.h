#pragma once

// The recalculation drivers. The engine keeps no dependency tracking: every
// change is followed by a fixed sequence of steps over the whole store.
// HerberekenAlles is the full recalculation (it starts from a cleared store),
// BerekenAangifte the main pass; the finishing sub-passes are shared with the
// partner allocation. The sequences are literal tables of steps (below); the
// steps are looked up in the step registry (rekenstappen.h), so a package
// that is not there yet leaves its steps as no-ops in their fixed places.
//
// The drivers check nothing themselves: a range or overflow error of any step
// stops the whole pass and reaches the user action that started it.

#include "calc/rekenstappen.h"

#include <cstdint>
#include <span>

// How a row of a step table runs.
enum class TStapWijze : uint8_t {
    Eenmaal,       // once
    PerPersoon,    // for the declarant, then for the partner
    PersoonGroep,  // consecutive group rows run as a whole for the declarant, then for the partner
};

// When a row runs.
enum class TStapVoorwaarde : uint8_t {
    Altijd,
    MBiljet,             // only for a person who files an M-form (person rows)
    BuitenlandsePlicht,  // only when a person has foreign tax liability (C- or M-form)
    FiscalePartner,      // only when FiscalePartnerStatus is not 0
};

// Argument placeholders: the person of the row (PerPersoon / PersoonGroep,
// or the person of the surrounding routine) and the other person.
constexpr int kArgPersoon = -1001;
constexpr int kArgAnderePersoon = -1002;

struct TStapRegel {
    int nr;  // the row number of the sequence
    TStap stap;
    TStapWijze wijze;
    TStapVoorwaarde voorwaarde;
    int arg1;
    int arg2;
    int arg3;
};

// The literal step tables of the drivers.
std::span<const TStapRegel> HerberekenAllesStappen();
std::span<const TStapRegel> BerekenAangifteStappen();
std::span<const TStapRegel> SlotstappenStappen();
std::span<const TStapRegel> VerzilveringStappen();
std::span<const TStapRegel> Sectie1BelastingStappen();
std::span<const TStapRegel> Sectie1VerzilveringStappen();
std::span<const TStapRegel> CompensatieBelgieStappen();
std::span<const TStapRegel> BijzondereCompensatieStappen();
std::span<const TStapRegel> CompensatieDuitslandStappen();

// Runs a table through the registry; `persoon` fills the placeholders of
// rows that run once inside a per-person routine.
void VoerStappenUit(std::span<const TStapRegel> regels, int persoon = 0);

// The drivers.
void HerberekenAlles();
void BerekenAangifte();
void BerekenSlotstappen();
void HerhaalSlotstappen();
void BerekenSectie1Belasting();
void HerhaalSectie1Belasting();
void BerekenCompensatieregelingen();
