#include "calc/herberekeningstappen.h"

#include "calc/invoernummers.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "foundation/checkedint.h"
#include "returndoc/persoonrecords.h"

#include <algorithm>

namespace {

using ib::ChkAdd;
using ib::ChkSub;
using ib::ChkTrunc;

// Person answer: choice for the statutory box-3 yield.
constexpr int kWettelijkRendementKeuze = 12094;

bool AntwoordJa(int persoon, int antwoord) { return PersoonAntwoordWaarde(persoon, antwoord) == u"j"; }

long double Begrensd01(long double x) { return std::clamp(x, 0.0L, 1.0L); }

}  // namespace

void BerekenPosten320tot325(int persoon)
{
    TRekenToestand& t = RekenToestand();
    for (int s = 0; s < rv::AantalSecties; ++s) Item(s, persoon, 325) = 0;
    Invoer(persoon, b_DuitslandVerschil) = 0;
    t.DuitslandVerhouding[persoon] = 0;

    if (!t.IsMBiljet[persoon]) return;
    const int32_t pensioen = Invoer(persoon, b_BedrijfPensioenDuitsland);
    if (ChkAdd(pensioen, Invoer(persoon, b_SocialeVerzekeringsuitkeringen)) < 15000) return;

    const int s = t.Berekeningsvariant[persoon];
    const int b = persoon;
    Item(s, b, 320) = 0;
    if (Item(s, b, 505) > 0 && Item(s, b, 609) > 0) {
        const long double aandeel =
            Begrensd01(static_cast<long double>(Item(s, b, 599)) / static_cast<long double>(Item(s, b, 609)));
        Item(s, b, 320) = ChkTrunc(aandeel * Item(s, b, 510) + 0.9L);
    }
    Item(s, b, 321) = ChkSub(ChkSub(Item(s, b, 599), Item(s, b, 546)), Item(s, b, 320));
    Item(s, b, 322) = Item(s, b, 107);

    // Without income of personal items there is nothing to relate the
    // pension to: the ratio stays 0 rather than dividing by zero.
    long double verhouding = 0;
    if (Item(s, b, 322) != 0)
        verhouding = Begrensd01(static_cast<long double>(pensioen) / static_cast<long double>(Item(s, b, 322)));
    t.DuitslandVerhouding[persoon] = verhouding;

    Item(s, b, 323) = ChkTrunc(Item(s, b, 321) * verhouding + 0.01L);
    Item(s, b, 324) = ChkTrunc(pensioen * 0.3L + 0.01L);
    Item(s, b, 325) = std::max(0, ChkSub(Item(s, b, 323), Item(s, b, 324)));
    Invoer(persoon, b_DuitslandVerschil) = Item(s, b, 325);
}

void ZetBuitenlandsePlichtVlag()
{
    const TRekenToestand& t = RekenToestand();
    for (int s = 0; s < rv::AantalSecties; ++s)
        for (int p = 0; p <= 1; ++p) Item(s, p, 458) = 0;
    for (int p = 0; p <= 1; ++p) {
        if (!t.KwalificatieKandidaat[p]) continue;
        Item(0, p, 458) = 1;
        Item(1, p, 458) = 1;
        // Not qualifying (section 2): the tax part of the labour credit for
        // the time as a non-resident is kept only with Dutch work income in
        // that time by a resident of an EU/EEA state, Switzerland or the BES
        // islands (answer 12004), or with profit. For a C-form filer that time
        // is the whole year; for an M-form filer it is the foreign period
        // (block p + 8), since the whole-year work income also holds the
        // months as a resident. The Dutch period of an M-form filer keeps its
        // part in proportion to its days (see VerrekenAftrekOverBoxenStap,
        // item 806).
        const int buitenland = t.IsMBiljet[p] ? p + rv::OffsetBuitenland : p;
        if ((Item(2, buitenland, 402) > 0 && AntwoordJa(p, pantw::jn_WoontInKwalificatieLand)) || Item(2, p, 8) != 0)
            Item(2, p, 458) = 1;
    }
}

void VerplaatsNaarNederlandsePeriode(int persoon, int item)
{
    for (int s = 0; s < rv::AantalSecties; ++s) {
        Item(s, persoon + rv::OffsetNederland, item) = Item(s, persoon + rv::OffsetBuitenland, item);
        Item(s, persoon + rv::OffsetBuitenland, item) = 0;
    }
}

void BepaalVerdeelbaarBox3(int sectie, int blok)
{
    Item(sectie, blok, 926) = std::max(0, ChkSub(Item(sectie, blok, 890), Item(sectie, blok, 924)));
    Item(sectie, blok, 280) = Item(sectie, blok, 890);
    if (!AntwoordJa(rv::Aangever, kWettelijkRendementKeuze) && Item(sectie, blok, 926) > 0)
        Item(sectie, blok, 280) = Item(sectie, blok, 924);
}

int32_t VermogenVoorToeslagen(int sectie, int persoon, int blokOffset)
{
    const int blok = persoon + blokOffset;
    return std::max(0, ChkAdd(Item(sectie, blok, 270), Item(sectie, blok, 243)));
}

int BlokOffsetMBiljet(int persoon)
{
    const TRekenToestand& t = RekenToestand();
    if (!t.IsMBiljet[persoon]) return 0;
    if (!t.PartnerAanwezig) return rv::OffsetNederland;
    if (persoon <= 1 && t.IsMBiljet[1 - persoon]) return rv::OffsetNederland;
    return 0;
}

void WisPartnerVlaggenBuitenland()
{
    const TRekenToestand& t = RekenToestand();
    if (t.FiscalePartnerStatus == 0) return;
    if (t.PartnerKeuzeStatus != 0 && t.PartnerKeuzeStatus <= 3) return;

    const TRekenStappen& stappen = RekenStappen();
    for (int p = 0; p <= 1; ++p) {
        if (!t.KwalificatieKandidaat[p] || t.BeidenWoondenInBijzonderLand) continue;
        if (!t.IsMBiljet[p] || !AntwoordJa(p, pantw::Jn_partnerTijdensNed))
            stappen.Voer(TStap::WisPartnerAanwezigMarkering, p);
    }
    if (!t.KwalificatieKandidaat[0] && t.IsCBiljet[1] && !stappen.Toets(TToets::HeeftBFKaarten, 1))
        stappen.Voer(TStap::WisPartnerAanwezigMarkering, 0);
}
