/*
 * Turns form-kind codes into letters and descriptions, answers which kind of return a person files
 * and whether profit figures are present, and checks the personal numbers of a person and the
 * partner. The profit tests take the form kind through SectieVanPersoon, which asks a registered
 * service first and otherwise reads the calculation state. Services and check flags share one
 * static block. ControleerBSNsPersoon rewrites a person's flags on every call, so they describe
 * the latest check only.
 */
#include "calc/nextyear/biljetsoorten.h"

#include "calc/rekenvariabelen.h"
#include "foundation/sofinummer.h"
#include "returndoc/persoonrecords.h"

namespace {

constexpr std::array<TBiljetSoortRij, 6> kBiljetSoorten = {{
    {0, "geen/niet gekozen", "Geen biljet gekozen"},
    {3, "P", "P (particulier)"},
    {4, "W", "W (winst)"},
    {5, "F", "F-biljet"},
    {6, "C", "C-biljet"},
    {7, "M", "M-biljet"},
}};

// Codes outside the table, such as 1 and 2, give nullptr, which the callers turn into an empty
// text.
const TBiljetSoortRij* ZoekSoort(int32_t soort)
{
    for (const TBiljetSoortRij& r : kBiljetSoorten)
        if (r.Code == soort) return &r;
    return nullptr;
}

struct TBiljetStaat {
    TBiljetDiensten diensten;
    ib::BereikArray<TBSNVlaggen, 0, 1> vlaggen;
};

TBiljetStaat& Staat()
{
    static TBiljetStaat staat;
    return staat;
}

constexpr int kItemBiljetsoort = 674;
constexpr int kItemWinst = 120;

}  // namespace

const std::array<TBiljetSoortRij, 6>& BiljetSoortTabel() { return kBiljetSoorten; }

// Only the first character counts and it must be lower case: "winst" gives 4, "W" gives 0. The
// letters o and w share code 4.
int32_t BiljetSoortUitKeuze(const QString& keuze)
{
    if (keuze.isEmpty()) return 0;
    switch (keuze.at(0).unicode()) {
    case u'c': return 6;
    case u'f': return 5;
    case u'm': return 7;
    case u'o':
    case u'w': return 4;
    case u'p': return 3;
    default: return 0;
    }
}

QString BiljetOmschrijving(int32_t soort)
{
    const TBiljetSoortRij* r = ZoekSoort(soort);
    return r ? QString::fromLatin1(r->Omschrijving) : QString();
}

QString BiljetLetter(int32_t soort)
{
    const TBiljetSoortRij* r = ZoekSoort(soort);
    return r ? QString::fromLatin1(r->Letter) : QString();
}

TBiljetDiensten& BiljetDiensten() { return Staat().diensten; }

void HerstelBiljetDiensten()
{
    Staat().diensten = TBiljetDiensten{};
    WisBSNControleVlaggen();
}

int SectieVanPersoon(int persoon)
{
    const TBiljetDiensten& d = BiljetDiensten();
    // An empty std::function throws when called, so each service is tested before use.
    return d.SectieVanPersoon ? d.SectieVanPersoon(persoon) : RekenToestand().Berekeningsvariant[persoon];
}

int32_t BiljetsoortVanPersoon(int persoon) { return Item(SectieVanPersoon(persoon), persoon, kItemBiljetsoort); }

bool HeeftWinstgegevens(int persoon)
{
    const int sectie = SectieVanPersoon(persoon);
    const TBiljetDiensten& d = BiljetDiensten();
    if ((d.OndernemingsvlagGezet && d.OndernemingsvlagGezet(persoon, sectie)) || Item(sectie, persoon, kItemWinst) != 0)
        return true;
    // These two items are read from section 0, whichever section holds the person's other figures.
    return Item(0, persoon, 723) != 0 || Item(0, persoon, 757) != 0;
}

bool IsCBiljetMetWinst(int persoon) { return BiljetsoortVanPersoon(persoon) == rv::BiljetC && HeeftWinstgegevens(persoon); }

bool IsMBiljetMetWinst(int persoon) { return BiljetsoortVanPersoon(persoon) == rv::BiljetM && HeeftWinstgegevens(persoon); }

// Kind W counts even without profit figures; kind F needs them.
bool IsWOfFBiljetMetWinst(int persoon)
{
    const int32_t soort = BiljetsoortVanPersoon(persoon);
    return soort == rv::BiljetW || (soort == rv::BiljetF && HeeftWinstgegevens(persoon));
}

bool IsWinstaangifte(int persoon) { return BiljetsoortVanPersoon(persoon) == rv::BiljetW || HeeftWinstgegevens(persoon); }

TBSNVlaggen& BSNControleVlaggen(int persoon) { return Staat().vlaggen[persoon]; }

void WisBSNControleVlaggen()
{
    for (int p = 0; p <= 1; ++p)
        for (int i = 0; i <= 5; ++i) Staat().vlaggen[p][i] = false;
}

bool ControleerBSNsPersoon(int persoon, bool controleerBiljet)
{
    TBSNVlaggen& v = BSNControleVlaggen(persoon);
    // Cleared first, because the steps below set some flags only under a condition and an older
    // result would otherwise remain.
    for (int i = 0; i <= 5; ++i) v[i] = false;
    const TRekenToestand& t = RekenToestand();
    const int andere = AnderePersoon(persoon);
    if (controleerBiljet) {
        const int sectie = (t.PartnerKeuzeStatus == 2 || t.PartnerKeuzeStatus == 3) ? 1 : 0;
        v[3] = Item(sectie, persoon, kItemBiljetsoort) > rv::BiljetP;
    }
    const QString eigen = PersoonVeld(persoon, pveld::P_Sofi);
    const QString ander = PersoonVeld(andere, pveld::P_Sofi);
    v[1] = !IsGeldigBSN(eigen);
    const TBiljetDiensten& d = BiljetDiensten();
    const bool partnerMarkering = d.PartnerMarkering ? d.PartnerMarkering(persoon) : t.PartnerAanwezig;
    // Without a partner mark flag 2 stays false, so an absent partner's number cannot fail the
    // check.
    if (partnerMarkering) v[2] = !IsGeldigBSN(ander);
    // The test for an empty number keeps two blank numbers from counting as equal.
    if (t.FiscalePartnerStatus != 0 && !eigen.isEmpty()) v[5] = ander == eigen;
    for (int i = 0; i <= 5; ++i)
        if (v[i]) return false;
    return true;
}
