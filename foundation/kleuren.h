#pragma once

// Colours of the program's controls as stored values 0x00BBGGRR, each
// component 0 to 255.

#include <cstdint>

using TKleur = uint32_t;

constexpr TKleur MaakKleur(int rood, int groen, int blauw)
{
    return static_cast<TKleur>((rood & 0xFF) | ((groen & 0xFF) << 8) | ((blauw & 0xFF) << 16));
}
constexpr int Rood(TKleur k) { return static_cast<int>(k & 0xFF); }
constexpr int Groen(TKleur k) { return static_cast<int>((k >> 8) & 0xFF); }
constexpr int Blauw(TKleur k) { return static_cast<int>((k >> 16) & 0xFF); }

// No component above 128.
bool IsDonkereKleur(TKleur k);
// All components above 128.
bool IsLichteKleur(TKleur k);
// The amount added to each component, each kept within 0 to 255.
TKleur KleurBijstellen(TKleur k, int hoeveelheid);
// The average of each component, rounded down.
TKleur KleurGemiddelde(TKleur a, TKleur b);
