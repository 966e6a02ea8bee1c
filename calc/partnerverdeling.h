#pragma once

// Division of the joint items between fiscal partners. Six groups of items
// may be divided in any proportion; the allocation screen fixes per group the
// partner's share in per mille, or lets its optimiser search the division
// with the lowest joint tax. This unit turns shares into the requested
// amounts (PasVerdelingToe) and back (BepaalVerdelingsaandelen), recomputes
// the partners' section for one division (BerekenVerdeling), and keeps one
// saved division for the copy and restore buttons of the assessment screen.
//
// The amounts and shares are inputs of the declarant and are stored with the
// return. The saved division and its copy-exists flag are not: they belong
// to the open return and are forgotten whenever a return is started or
// loaded (VergeetGekopieerdeVerdeling), so that one client's division never
// reaches another client's return.

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

// The nine amount inputs of the saved division, in their saved order.
inline constexpr std::array<int, 9> kVerdelingInvoer = {6342, 6344, 6343, 6345, 6346, 6347, 6348, 6349, 6327};

// The question before a saved division is replaced.
inline const QString kVraagVervangVerdeling =
    QStringLiteral("Wilt u de eerder gekopieerde verdeling \r\nvervangen door de huidige verdeling?");

struct TVerdelingsToestand {
    std::array<int32_t, 9> Gekopieerd{};  // the saved division
    bool KopieAanwezig = false;           // a division has been saved
    bool VerdelingActief = false;         // BerekenVerdeling is running
};

// The single owner; reset for tests.
TVerdelingsToestand& VerdelingsToestand();
void ResetVerdelingsToestand();

// Amount of a share: joint item n (section 1, block 2) x share (limited to
// 0..1000) / 1000, moved 0.001 away from zero and truncated.
int32_t BedragUitAandeel(int item, int32_t aandeel);

// Turns the shares of the groups answered "j" into amounts in the inputs.
void PasVerdelingToe();
// The shares of all six groups from the current section-1 results.
void BepaalVerdelingsaandelen();
// Recomputes section 1 for the division held in the inputs.
void BerekenVerdeling();
// The objective of the optimiser: joint tax payable plus tax interest of section 1.
int32_t VerdelingDoelwaarde();

// Saves the nine amount inputs and sets the copy-exists flag.
void KopieerVerdeling();
// The copy button: when a copy exists, `vraag` is asked kVraagVervangVerdeling
// first and nothing happens on "no". Returns whether the division was saved.
bool KopieerVerdelingNaVraag(const std::function<bool(const QString&)>& vraag);
// Writes the saved division back into the nine inputs (zeros when nothing
// was saved); the copy-exists flag does not change.
void ZetVerdelingTerug();
// Forgets the saved division and its flag (a return is started, loaded or closed).
void VergeetGekopieerdeVerdeling();
