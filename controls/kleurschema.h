#pragma once

// The colours of the current colour scheme. The main window sets them when
// it switches schemes; the own controls read them when a layout is applied.
// Until the main window sets them they hold the program's standard scheme.
//
// The main window names the colours after their use on its windows; the
// controls after their use inside a control. Both names reach the same
// value: KleurAchtergrond is KleurGeselecteerd (window background, selected
// tab, pressed colour button), KleurInvoer is KleurVenster (input areas),
// KleurAlarm is KleurAttentie, KleurMuisOver is KleurMouseOver, KleurSubKop
// is KleurLink, KleurTabHoog and KleurTabLaag are KleurTab and KleurTabUit.

#include "foundation/kleuren.h"

#include <QString>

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
    // Fixed (heading) cells of grids; selected rows of data grids and their text.
    TKleur KleurVast = 0xD0D0D0;
    TKleur KleurSelectie = 0xB0B0B0;
    TKleur KleurSelectieTekst = 0x000000;

    TKleur& KleurAchtergrond() { return KleurGeselecteerd; }
    TKleur& KleurInvoer() { return KleurVenster; }
    TKleur& KleurAlarm() { return KleurAttentie; }
    TKleur& KleurMuisOver() { return KleurMouseOver; }
    TKleur& KleurSubKop() { return KleurLink; }
    TKleur& KleurTabHoog() { return KleurTab; }
    TKleur& KleurTabLaag() { return KleurTabUit; }
    TKleur KleurAchtergrond() const { return KleurGeselecteerd; }
    TKleur KleurInvoer() const { return KleurVenster; }
    TKleur KleurAlarm() const { return KleurAttentie; }
    TKleur KleurMuisOver() const { return KleurMouseOver; }
    TKleur KleurSubKop() const { return KleurLink; }
    TKleur KleurTabHoog() const { return KleurTab; }
    TKleur KleurTabLaag() const { return KleurTabUit; }

    bool operator==(const TKleurSchema&) const = default;
};

// The current scheme (one per process).
TKleurSchema& KleurSchema();
// Back to the standard scheme (tests).
void HerstelKleurSchema();

// The platform colours the system scheme "S" takes over at the moment it is
// built.
struct TSysteemKleuren {
    TKleur Venster = 0xFFFFFF;
    TKleur VensterTekst = 0x000000;
    TKleur VensterKader = 0x000000;
    TKleur KnopVlak = 0xF0F0F0;
    TKleur KnopLicht = 0xFFFFFF;
    TKleur KnopSchaduw = 0xA0A0A0;
    TKleur GrijsTekst = 0x6D6D6D;
    TKleur ActieveTitel = 0xD1B499;
    TKleur HotLight = 0xCC6600;
    TKleur Selectie = 0xD77800;
    TKleur SelectieTekst = 0xFFFFFF;
};

// Why the open return is read-only; chooses the tint of scheme "R".
namespace vergrendeling {
constexpr int Vergrendeld = 0;  // locked
constexpr int Uitgenomen = 1;   // taken out of the database
constexpr int InGebruik = 2;    // in use by someone else
}  // namespace vergrendeling

// Fills the scheme of a letter: "W", "N", "G", "Z", "S" or the read-only
// scheme "R" (tinted by the lock reason), with the table for a screen of more
// than 8 bits per pixel or the one for fewer colours. False, and the scheme
// untouched, for a letter without a table. Scheme "R" on a colour screen
// raises "Kanniet!" for an unknown lock reason.
bool VulKleurSchema(TKleurSchema& schema, QChar letter, bool kleurenScherm, int vergrendeling,
                    const TSysteemKleuren& systeem);
