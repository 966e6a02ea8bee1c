#include "calc/fiscal/fiscaleparameters.h"
#include "calc/herberekening.h"
#include "calc/kaartenladen.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/eigenwoning.h"
#include "calc/steps/inkomenbox1.h"
#include "calc/steps/kaarttotalenboeken.h"
#include "returndoc/doostabel.h"
#include "returndoc/kaartenbak.h"

#include <benchmark/benchmark.h>

namespace {

// A card of the first box one of whose columns feeds `code`, with that
// column filled.
void VoegKaartToe(int code, const char* letter, int32_t bedrag)
{
    for (int i = 1; i <= Doostabel().Aantal(); ++i) {
        const TCode& rij = Doostabel().Regel(i);
        for (int kolom = 1; kolom <= 18; ++kolom) {
            if (rij.ItemNummers[kolom] != code || rij.KolomLengte[kolom] == 0) continue;
            TKaartenbak& bak = Kaartenbak();
            const int slot = bak.VolgendeVrij();
            TKaart& k = bak.Kaart(slot);
            LeegKaart(k);
            k.ZetCode(rij.Code);
            k.ZetLetter(QString::fromLatin1(letter));
            k.ZetBedrag(kolom, bedrag);
            bak.ZetStatus(slot, 1);
            bak.ZetVolgendeVrij(slot + 1);
            return;
        }
    }
}

}  // namespace

// A full recalculation of a return with declarant and partner: wages, a
// pension, an own home with interest, savings; the cards are loaded once.
static void BM_HerberekenAangifteMetPartner(benchmark::State& state)
{
    ResetRekenGegevens();
    ResetRekenStappen();
    MaakRekenvariabelen();
    InitFiscDat();
    BouwDoostabel();
    ResetKaartenbak();
    Kaartenbak().Maak();
    RegistreerKaarttotalenStappen(RekenStappen());
    RegistreerInkomenBox1Stappen(RekenStappen());
    RegistreerEigenWoningStappen(RekenStappen());

    VoegKaartToe(1001, "A", 45000);   // wages
    VoegKaartToe(1001, "E", 28000);
    VoegKaartToe(1003, "E", 9000);    // pension
    VoegKaartToe(1039, "A", 1750);    // deemed rental value
    VoegKaartToe(1043, "A", 6200);    // mortgage interest
    VoegKaartToe(1043, "E", 6200);
    VoegKaartToe(1050, "A", 250000);  // own-home debt
    LeesKaartenInBerekening();
    RekenToestand().FiscalePartnerStatus = 2;
    RekenToestand().PartnerAanwezig = true;
    Invoer(0, 6201) = 300;

    for (auto _ : state) {
        HerberekenAlles();
        benchmark::DoNotOptimize(Item(1, 2, 420));
    }
    ResetKaartenbak();
    ResetDoostabel();
    WisFiscaleParameters();
    ResetRekenStappen();
    ResetRekenGegevens();
}
BENCHMARK(BM_HerberekenAangifteMetPartner);
