/*
 * Adds the column amounts of the annual-accounts cards into numbered totals, with a box table
 * telling which total each column of a card code feeds. Cards, table, totals and field routine
 * share one record, created on first use. Each card passes through the shared current-card buffer,
 * where the field routine completes it before its amounts are added and it is stored back.
 */
#include "calc/fiscal/jaarstuktotalen.h"

#include <algorithm>
#include <climits>
#include <memory>

namespace {

std::unique_ptr<TJaarstukGegevens>& Eigenaar()
{
    static std::unique_ptr<TJaarstukGegevens> gegevens;
    return gegevens;
}

int ZoekRegel(const std::vector<TJaarstukRegel>& tabel, const QString& code)
{
    const int aantal = std::min(static_cast<int>(tabel.size()), js::MaxDoostabelRegels);
    for (int i = 0; i < aantal; ++i)
        if (tabel[static_cast<std::size_t>(i)].Code == code) return i;
    return -1;
}

}  // namespace

TJaarstukGegevens& JaarstukGegevens()
{
    auto& g = Eigenaar();
    if (!g) g = std::make_unique<TJaarstukGegevens>();
    return *g;
}

// References obtained earlier from JaarstukGegevens dangle after this; the next call there builds
// a new, empty record.
void ResetJaarstukGegevens() { Eigenaar().reset(); }

void VoerVeldBerekeningUit(int routine)
{
    const TJaarstukGegevens& g = JaarstukGegevens();
    if (g.VeldBerekening) g.VeldBerekening(routine);
}

void BerekenJaarstukTotalen()
{
    TJaarstukGegevens& g = JaarstukGegevens();
    g.Totalen.Vul(0);
    g.Totalen[js::EersteTotaal] = INT32_MAX;
    g.Bijwaarden.fill(0);

    const int teller = g.Kaarten.VolgendeVrij();
    if (teller < 2) return;

    TKaart& huidig = HuidigeKaart();
    const TKaart bewaardeKaart = huidig;
    const int16_t bewaardeStatus = g.HuidigeStatus;

    // The counter is one past the last filled card; a full store has no slot
    // for it, so the walk stops at the last slot.
    const int laatste = std::min(teller, g.Kaarten.Capaciteit());
    for (int positie = 1; positie <= laatste; ++positie) {
        huidig = g.Kaarten.Kaart(positie);
        g.HuidigeStatus = g.Kaarten.Status(positie);
        const int regel = ZoekRegel(g.Doostabel, huidig.Code());
        // A card whose code has no row adds nothing and is not written back.
        if (regel < 0) continue;
        g.HuidigeRegel = regel;
        const TJaarstukRegel& rij = g.Doostabel[static_cast<std::size_t>(regel)];
        // The routine receives only its number, so the buffer, state and row must be set before
        // this call, and the amounts read after it.
        VoerVeldBerekeningUit(rij.VeldRoutine);
        for (int kolom = 1; kolom <= js::AantalKolommen; ++kolom) {
            const int32_t item = rij.Kolommen[static_cast<std::size_t>(kolom - 1)];
            if (item != 0) g.Totalen[item] = ib::ChkAdd(g.Totalen[item], huidig.Bedrag(kolom));
        }
        g.Kaarten.Kaart(positie) = huidig;
        g.Kaarten.ZetStatus(positie, g.HuidigeStatus);
    }

    huidig = bewaardeKaart;
    g.HuidigeStatus = bewaardeStatus;
}
