#include "calc/kaartenladen.h"

#include "calc/herberekening.h"
#include "calc/kaartroutines.h"
#include "calc/rekenvariabelen.h"
#include "foundation/checkedint.h"
#include "foundation/datums.h"
#include "foundation/tekstfuncties.h"
#include "returndoc/doostabel.h"
#include "returndoc/kaartenbak.h"

#include <climits>

namespace {

TKaartLaadToestand& Eigenaar()
{
    static TKaartLaadToestand toestand;
    return toestand;
}

// The first row of the card's box; nullptr when its code is in no row.
const TCode* BoxRegel(const TKaart& kaart)
{
    const int i = ZoekCodeIndex(kaart.Code());
    return i == 0 ? nullptr : &Doostabel().Regel(i);
}

// Calls bezoek(slot, kaart) for every slot 1 .. next-free - 1 that is in use
// when the walk reaches it. Released slots keep their contents but no
// longer belong to the return.
template <typename F>
void VoorElkeKaart(F bezoek)
{
    TKaartenbak& bak = Kaartenbak();
    for (int slot = 1; slot < bak.VolgendeVrij(); ++slot)
        if (bak.Status(slot) != 0) bezoek(slot, bak.Kaart(slot));
}

// A card that holds nothing its box uses is released unless it is kept (state 2).
void LaatLegeKaartLos(int slot)
{
    if (Kaartenbak().Status(slot) != 2) Kaartenbak().ZetStatus(slot, 0);
}

bool IsLetter(const QString& letter, std::initializer_list<const char*> letters)
{
    for (const char* l : letters)
        if (letter == QLatin1String(l)) return true;
    return false;
}

// Boxes whose C/G/B/F cards belong to no period of the return after a load.
bool IsLosTeLatenBox(const QString& code)
{
    return IsLetter(code, {"0330.00", "0340.00", "0350.00", "2010.00"});
}

const TTekenSet& LeesbareTekens()
{
    static const TTekenSet set = TTekenSet::Bereik(' ', '~');
    return set;
}

// Steps 5 and 6 of the load for a filled card in HuidigeKaart().
void VerwerkIngevuldeKaart(const TCode& regel)
{
    TKaart& kaart = HuidigeKaart();
    if (regel.DatumSoort == 2) kaart.ZetBedrag(0, AantalDagenPeriode(kaart.Periode2(), QStringLiteral("2021")));
    if (kaart.Merk() == QStringLiteral("*")) {
        Eigenaar().MerkGezien = true;
        // The text limit of a row is at most the 40 characters of the
        // description, so the cut text fits the description field and the
        // second description of the card is left as it is.
        kaart.ZetOmschrijving(HoudTekens(kaart.Omschrijving(), LeesbareTekens()).left(regel.OmschrijvingLengte));
    }
    if (!kaart.Indicator().isEmpty()) kaart.ZetIndicator(KleineLetters(kaart.Indicator()));
    BerekenKaart(regel.Routine);

    const int array = KaartSoortIndex(kaart.Letter());
    for (int kolom = 0; kolom <= 18; ++kolom) {
        const int code = regel.ItemNummers[kolom];
        if (code == 0) continue;
        int32_t& totaal = Codetotaal(array, code);
        totaal = ib::ChkAdd(totaal, Getbedrag(kolom));
    }
}

}  // namespace

TKaartLaadToestand& KaartLaadToestand() { return Eigenaar(); }

void ResetKaartLaadToestand() { Eigenaar() = TKaartLaadToestand{}; }

void LaadKaartenEnHerbereken()
{
    VerwijderOngeldigeBFKaarten();
    LeesKaartenInBerekening();
    HerberekenAlles();
}

void LeesKaartenInBerekening()
{
    TKaartLaadToestand& t = Eigenaar();
    t.AangifteStatus = 0;
    t.PersoonVlag[0] = 0;
    t.PersoonVlag[1] = 0;
    t.VolgVlag = 1;
    TCodetotalen& totalen = Codetotalen();
    totalen.Wis();
    totalen(0, 1000) = INT32_MAX;
    totalen(1, 1000) = INT32_MAX;
    t.Laden = false;
    t.MerkGezien = false;

    TKaartenbak& bak = Kaartenbak();
    VoorElkeKaart([&](int slot, TKaart& kaart) {
        HuidigeKaart() = kaart;
        // These boxes take no C/G/B/F cards: such a card is released, but
        // still counts in this load.
        if (IsLosTeLatenBox(kaart.Code()) && IsLetter(kaart.Letter(), {"C", "G", "B", "F"})) bak.ZetStatus(slot, 0);
        if (const TCode* regel = BoxRegel(kaart)) {
            HuidigeCode() = *regel;
            if (KaartIsIngevuld(HuidigeKaart(), *regel))
                VerwerkIngevuldeKaart(*regel);
            else
                LaatLegeKaartLos(slot);
        }
        kaart = HuidigeKaart();
    });
    t.Laden = false;
}

void VerwijderOngeldigeBFKaarten()
{
    VoorElkeKaart([](int slot, TKaart& kaart) {
        if (!IsLetter(kaart.Letter(), {"B", "F"})) return;
        const TCode* regel = BoxRegel(kaart);
        if (regel && !regel->Letters.contains(u'C')) Kaartenbak().ZetStatus(slot, 0);
    });
}

void ZetKaartenOpMBiljet(int persoon)
{
    if (Kaartenbak().VolgendeVrij() <= 1) return;
    const QString van = persoon == 0 ? QStringLiteral("A") : QStringLiteral("E");
    const QString naar = persoon == 0 ? QStringLiteral("C") : QStringLiteral("G");
    VoorElkeKaart([&](int slot, TKaart& kaart) {
        const TCode* regel = BoxRegel(kaart);
        if (!regel) return;
        if (!KaartIsIngevuld(kaart, *regel))
            LaatLegeKaartLos(slot);
        else if (regel->Letters.contains(u'M') && kaart.Letter() == van)
            kaart.ZetLetter(naar);
    });
    int32_t& teller = Invoer(persoon, 6709);
    teller = ib::ChkAdd(teller, 1);
    Eigenaar().Laden = false;
}

void ZetKaartSoortenOm()
{
    if (Kaartenbak().VolgendeVrij() < 2) return;
    VoorElkeKaart([](int slot, TKaart& kaart) {
        const TCode* regel = BoxRegel(kaart);
        if (!regel) return;
        if (!KaartIsIngevuld(kaart, *regel))
            LaatLegeKaartLos(slot);
        else if (kaart.Letter() == QStringLiteral("C"))
            kaart.ZetLetter(QStringLiteral("A"));
        else if (kaart.Letter() == QStringLiteral("G"))
            kaart.ZetLetter(QStringLiteral("E"));
    });
    Eigenaar().Laden = false;
}

void VerwijderKaartenCenG()
{
    VoorElkeKaart([](int slot, TKaart& kaart) {
        if (IsLetter(kaart.Letter(), {"C", "G"})) Kaartenbak().ZetStatus(slot, 0);
    });
}

void VerwijderMKaarten()
{
    VoorElkeKaart([](int slot, TKaart& kaart) {
        if (!IsLetter(kaart.Letter(), {"A", "B", "E"})) return;
        const TCode* regel = BoxRegel(kaart);
        if (regel && regel->Letters.contains(u'M')) Kaartenbak().ZetStatus(slot, 0);
    });
}
