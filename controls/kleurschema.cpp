/*
 * Holds the one current colour scheme and fills a scheme from built-in tables. VulKleurSchema
 * picks a row by scheme letter and screen depth, and Vul copies that row into the fields,
 * replacing each negative marker by the platform colour it stands for. The read-only scheme has no
 * fixed table: VulAlleenLezen builds its row from the lock reason. VulKleurSchema works on the
 * scheme it is handed, so the current one changes only when the caller passes the result of
 * KleurSchema.
 */
#include "controls/kleurschema.h"

#include "foundation/tavfout.h"

#include <array>

TKleurSchema& KleurSchema()
{
    static TKleurSchema schema;
    return schema;
}

void HerstelKleurSchema() { KleurSchema() = TKleurSchema(); }

namespace {

// One scheme as a row of the fifteen colours, in this order. A negative
// value stands for a platform colour (see Systeem).
enum Plek {
    pAchtergrond,
    pInvoer,
    pVlak,
    pVast,
    pRand,
    pTabHoog,
    pTabLaag,
    pTekst,
    pGrijsTekst,
    pKop,
    pSubKop,
    pAlarm,
    pMuisOver,
    pSelectie,
    pSelectieTekst,
    // Stays last: its value is the length of each row. A new colour needs a value at the same
    // place in all the tables, because std::array fills missing values at the end with 0, which is
    // black, without an error.
    pAantal
};
using TRij = std::array<long long, pAantal>;

// Markers are negative because a colour value 0x00BBGGRR is not, so one long long can carry either
// of them.
enum Sys : long long {
    sVenster = -1,
    sVensterTekst = -2,
    sKader = -3,
    sKnopVlak = -4,
    sKnopLicht = -5,
    sKnopSchaduw = -6,
    sGrijsTekst = -7,
    sTitel = -8,
    sHotLight = -9,
    sSelectie = -10,
    sSelectieTekst = -11,
};

TKleur Systeem(long long waarde, const TSysteemKleuren& s)
{
    switch (waarde) {
    case sVenster: return s.Venster;
    case sVensterTekst: return s.VensterTekst;
    case sKader: return s.VensterKader;
    case sKnopVlak: return s.KnopVlak;
    case sKnopLicht: return s.KnopLicht;
    case sKnopSchaduw: return s.KnopSchaduw;
    case sGrijsTekst: return s.GrijsTekst;
    case sTitel: return s.ActieveTitel;
    case sHotLight: return s.HotLight;
    case sSelectie: return s.Selectie;
    case sSelectieTekst: return s.SelectieTekst;
    // Anything that is not a marker is a colour already and passes unchanged.
    default: return static_cast<TKleur>(waarde);
    }
}

// More than 8 bits per pixel.                 W         N         G         Z         S
const TRij kW = {0xFFFFFF, 0xFFFFFF, 0xF6F6F6, 0xE0E0E0, 0xC0C0C0, 0xF6F6F6, 0xB0B0B0, 0x333333,
                 0xA4A0A0, 0x701919, 0xC44710, 0x4763FF, 0xFF0000, 0xB0B0B0, 0x000000};
const TRij kN = {0xF6F6F6, 0xFFFFFF, 0xE0E0E0, 0xD0D0D0, 0xA4A0A0, 0xE0E0E0, 0xA0A0A0, 0x000000,
                 0x808080, 0x650000, 0xCD0000, 0x3C14DC, 0xFF0000, 0xEFD3C6, 0x000000};
const TRij kG = {0xB0B0B0, 0xFFFFFF, 0xC0C0C0, 0xD0D0D0, 0x908070, 0xFFFFFF, 0xE0E0E0, 0x000000,
                 0x808080, 0x500000, 0x800000, 0x000080, 0xFF0000, 0xEFD3C6, 0x000000};
const TRij kZ = {0x505050, 0x000000, 0x808080, 0x333333, 0xC0C0C0, 0x404040, 0x000000, 0xF6F6F6,
                 0xA0A0A0, 0x0099FF, 0x00FFFF, 0x00FF00, 0x00FF00, 0x800000, 0xFFFFFF};
// Taken from the platform except the alarm colour, which is fixed at red (0x0000FF, red being the
// low byte).
const TRij kS = {sVenster,   sVenster,      sKnopVlak,     sKnopVlak, sKader,   sKnopLicht,
                 sKnopSchaduw, sVensterTekst, sGrijsTekst, sVensterTekst, sTitel, 0x0000FF,
                 sHotLight,  sSelectie,     sSelectieTekst};

// 8 bits per pixel or fewer; W and N share a row.
const TRij k8WN = {0xFFFFFF, 0xFFFFFF, 0xC0C0C0, 0xC0C0C0, 0x808080, 0xC0C0C0, 0xC0C0C0, 0x000000,
                   0x808080, 0x800000, 0xFF0000, 0x0000FF, 0x0000FF, 0xFFFF00, 0x000000};
const TRij k8G = {0xC0C0C0, 0xFFFFFF, 0xC0C0C0, 0xC0C0C0, 0x808080, 0xFFFFFF, 0xFFFFFF, 0x000000,
                  0x808080, 0x800000, 0xFF0000, 0x000080, 0x0000FF, 0xFFFF00, 0x000000};
const TRij k8Z = {0x000000, 0x000000, 0x808080, 0x808080, 0xC0C0C0, 0x808080, 0x808080, 0xFFFFFF,
                  0x808080, 0xC0C0C0, 0x00FFFF, 0x00FF00, 0x0000FF, 0x800000, 0xFFFFFF};
const TRij k8S = {sVenster,  sVenster,      sKnopVlak,   sKnopVlak, sVensterTekst, sKnopVlak,
                  sKnopVlak, sVensterTekst, sGrijsTekst, sVensterTekst, sTitel, 0x0000FF,
                  0xFF0000,  sSelectie,     sSelectieTekst};

// Writes all fifteen colours, so nothing of the previous scheme stays behind. The accessors that
// return a reference are used for the colours that have two names.
void Vul(TKleurSchema& s, const TRij& rij, const TSysteemKleuren& systeem)
{
    auto k = [&](Plek p) { return Systeem(rij[p], systeem); };
    s.KleurAchtergrond() = k(pAchtergrond);
    s.KleurInvoer() = k(pInvoer);
    s.KleurVlak = k(pVlak);
    s.KleurVast = k(pVast);
    s.KleurRand = k(pRand);
    s.KleurTabHoog() = k(pTabHoog);
    s.KleurTabLaag() = k(pTabLaag);
    s.KleurTekst = k(pTekst);
    s.KleurGrijsTekst = k(pGrijsTekst);
    s.KleurKop = k(pKop);
    s.KleurSubKop() = k(pSubKop);
    s.KleurAlarm() = k(pAlarm);
    s.KleurMuisOver() = k(pMuisOver);
    s.KleurSelectie = k(pSelectie);
    s.KleurSelectieTekst = k(pSelectieTekst);
}

// On a colour screen the lock reason gives one base tint and the surfaces are shades of it: locked
// gives 0xC0DCC0 for the fixed cells, the same adjusted by 20 for panels, by 40 for the window
// background and by -20 for borders. With few colours only the background tells the reasons apart.
void VulAlleenLezen(TKleurSchema& s, bool kleurenScherm, int reden)
{
    if (kleurenScherm) {
        TKleur basis = 0;
        switch (reden) {
        case vergrendeling::Vergrendeld: basis = 0xC0DCC0; break;
        case vergrendeling::Uitgenomen: basis = 0xDCC0C0; break;
        case vergrendeling::InGebruik: basis = 0xC0C0DC; break;
        // Thrown before Vul runs, so the scheme keeps its old colours.
        default: throw ETavFout(QStringLiteral("Kanniet!"));
        }
        const TRij rij = {KleurBijstellen(basis, 40), 0xFFFFFF, KleurBijstellen(basis, 20), basis,
                          KleurBijstellen(basis, -20), 0xD0D0D0, 0xA0A0A0, 0x000000,
                          0x808080, 0x800000, 0xFF0000, 0x0000FF, 0x0000FF, 0xFFFFFF, 0x000000};
        // The row holds no markers, so the platform colours passed here are not consulted.
        Vul(s, rij, {});
        return;
    }
    // Read before Vul overwrites it: for an unknown lock reason the present background stays.
    long long achtergrond = s.KleurAchtergrond();
    switch (reden) {
    case vergrendeling::Vergrendeld: achtergrond = 0xFF08FF; break;
    case vergrendeling::Uitgenomen: achtergrond = 0x08FFFF; break;
    case vergrendeling::InGebruik: achtergrond = 0xFFFF08; break;
    default: break;
    }
    const TRij rij = {achtergrond, 0xFFFFFF, 0x808000, 0x808000, 0x808080, 0xFFFFFF, 0xFFFFFF, 0x000000,
                      0x808080, 0x800000, 0xFF0000, 0x000080, 0xFF0000, 0x800000, 0xFFFFFF};
    Vul(s, rij, {});
}

}  // namespace

bool VulKleurSchema(TKleurSchema& schema, QChar letter, bool kleurenScherm, int vergrendeling,
                    const TSysteemKleuren& systeem)
{
    // The letter is case sensitive, so "w" finds no table. A character outside Latin-1 becomes 0
    // and ends in the default branch as well.
    const char c = letter.toLatin1();
    if (c == 'R') {
        VulAlleenLezen(schema, kleurenScherm, vergrendeling);
        return true;
    }
    const TRij* rij = nullptr;
    switch (c) {
    case 'W': rij = kleurenScherm ? &kW : &k8WN; break;
    case 'N': rij = kleurenScherm ? &kN : &k8WN; break;
    case 'G': rij = kleurenScherm ? &kG : &k8G; break;
    case 'Z': rij = kleurenScherm ? &kZ : &k8Z; break;
    case 'S': rij = kleurenScherm ? &kS : &k8S; break;
    default: return false;
    }
    // The platform colours matter for scheme "S" alone; the other rows contain no markers.
    Vul(schema, *rij, systeem);
    return true;
}
