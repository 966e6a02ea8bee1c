/*
 * Classifies, shifts and averages stored colours component by component.
 */
#include "foundation/kleuren.h"

#include <algorithm>

bool IsDonkereKleur(TKleur k) { return Rood(k) <= 128 && Groen(k) <= 128 && Blauw(k) <= 128; }

// Not the opposite of IsDonkereKleur: components 200, 50, 50 are neither dark nor light.
bool IsLichteKleur(TKleur k) { return Rood(k) > 128 && Groen(k) > 128 && Blauw(k) > 128; }

TKleur KleurBijstellen(TKleur k, int hoeveelheid)
{
    auto bij = [hoeveelheid](int c) {
        // Summed as long long, so that a very large amount cannot overflow before the clamp; 250
        // plus 10 gives 255.
        return static_cast<int>(std::clamp<long long>(static_cast<long long>(c) + hoeveelheid, 0, 255));
    };
    return MaakKleur(bij(Rood(k)), bij(Groen(k)), bij(Blauw(k)));
}

TKleur KleurGemiddelde(TKleur a, TKleur b)
{
    return MaakKleur((Rood(a) + Rood(b)) / 2, (Groen(a) + Groen(b)) / 2, (Blauw(a) + Blauw(b)) / 2);
}
