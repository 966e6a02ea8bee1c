#pragma once

// The colours of the current colour scheme. The main window sets them when
// it switches schemes; the own controls read them when a layout is applied.
// Until the main window sets them they hold the program's standard scheme.

#include "foundation/kleuren.h"

struct TKleurSchema {
    TKleur KleurTekst = MaakKleur(0, 0, 0);
    TKleur KleurGrijsTekst = MaakKleur(128, 128, 128);
    TKleur KleurKop = MaakKleur(0, 0, 80);
    TKleur KleurLink = MaakKleur(0, 0, 128);
    TKleur KleurAttentie = MaakKleur(128, 0, 0);
    TKleur KleurMouseOver = MaakKleur(0, 0, 255);
    TKleur KleurGeselecteerd = MaakKleur(176, 176, 176);
    TKleur KleurVenster = MaakKleur(255, 255, 255);
    TKleur KleurRand = MaakKleur(112, 128, 144);
    TKleur KleurVlak = MaakKleur(192, 192, 192);
    TKleur KleurTab = MaakKleur(255, 255, 255);
    TKleur KleurTabUit = MaakKleur(224, 224, 224);
};

// The current scheme (one per process).
TKleurSchema& KleurSchema();
// Back to the standard scheme (tests).
void HerstelKleurSchema();
