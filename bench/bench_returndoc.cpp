/*
 * Measures one save followed by one load of a filled return. The setup resets the global stores,
 * creates the person records, card store and calculation variables, and then fills them once. The
 * timed loop writes that state to one stream and reads its bytes back through a second one.
 */
#include "calc/orvrekenkoppeling.h"
#include "calc/rekenvariabelen.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/orvstream.h"
#include "returndoc/persoonrecords.h"

#include <benchmark/benchmark.h>

// Save and load of a whole return with a partner, one enterprise and 200
// cards: the pair the program runs at every open and save of a return.
static void BM_AangifteOpslaanEnLaden(benchmark::State& state)
{
    ResetPersoonGegevens();
    MaakPersoonRecords();
    ResetKaartenbak();
    Kaartenbak().Maak();
    ResetOndernemingen();
    ResetRekenGegevens();
    MaakRekenvariabelen();
    RegistreerOrvRekenKoppeling();
    // Fills each third field for both persons, so the records hold a mix of set and untouched
    // fields.
    for (int nr = pr::EersteVeld; nr <= pr::LaatsteVeld; nr += 3) {
        ZetPersoonVeld(0, nr, QStringLiteral("Veld %1 van de aangever").arg(nr));
        ZetPersoonVeld(1, nr, QStringLiteral("Veld %1 van de partner").arg(nr));
    }
    for (int slot = 1; slot <= 200; ++slot) {
        TKaart& k = Kaartenbak().Kaart(slot);
        k.ZetCode(QStringLiteral("0110.00"));
        // Odd slots go to owner letter A and even slots to E, 100 cards each.
        k.ZetLetter(slot % 2 ? QStringLiteral("A") : QStringLiteral("E"));
        k.ZetOmschrijving(QStringLiteral("Werkgever %1").arg(slot));
        k.ZetBedrag(1, slot * 1000);
        Kaartenbak().ZetStatus(slot, 1);
    }
    // Slots 1 to 200 are taken above, so the next free slot is 201.
    Kaartenbak().ZetVolgendeVrij(201);
    Ondernemingen().NieuweOnderneming();
    Ondernemingen().HuidigeOnderneming().KoppelStatus = ond::KoppelingGekoppeld;

    for (auto _ : state) {
        TOrvStream opslag;
        if (!opslag.Opslaan()) state.SkipWithError("opslaan mislukt");
        TOrvStream laden;
        laden.LaadBytes(opslag.Bytes());
        if (!laden.Inlezen()) state.SkipWithError("laden mislukt");
        benchmark::DoNotOptimize(laden.Size());
    }
}
BENCHMARK(BM_AangifteOpslaanEnLaden)->Unit(benchmark::kMicrosecond);
