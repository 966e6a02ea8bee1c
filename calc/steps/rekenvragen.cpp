/*
 * Keeps the person texts and related-person records, answers small questions about a computed
 * return, splits two amounts over two persons and checks the records. The texts and records sit in
 * one object that is built on first use; the accessors check their indexes and then return
 * references into it. The queries read the calculation state and the items without changing them,
 * while the record check writes its marks into the record itself. RegistreerRekenvragen ties the
 * clearing of the tables to that of the store.
 */
#include "calc/steps/rekenvragen.h"

#include "calc/fiscal/landen.h"
#include "calc/fiscal/leeftijden.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/blokrekenen.h"
#include "calc/steps/heffingskortingenstap.h"
#include "foundation/adressen.h"
#include "foundation/checkedint.h"
#include "foundation/sofinummer.h"
#include "foundation/tavfout.h"

#include <algorithm>
#include <memory>

using ib::ChkAdd;
using ib::ChkSub;

namespace {

// Returns the owning pointer by reference, so that ResetPersoonTekstTabellen can empty it and
// PersoonTekstTabellen can fill it again.
std::unique_ptr<TPersoonTekstTabellen>& TabellenPtr()
{
    static std::unique_ptr<TPersoonTekstTabellen> tabellen;
    return tabellen;
}

}  // namespace

// Empties the texts in place: references handed out earlier stay valid, unlike after
// ResetPersoonTekstTabellen.
void TPersoonTekstTabellen::Wis()
{
    for (auto& blok : NaamAdres) blok = TNaamAdresBlok{};
    for (auto& blok : NaamAdresAfdruk) blok = TNaamAdresBlok{};
    for (auto& teksten : AangifteTekst)
        for (QString& t : teksten) t.clear();
}

TPersoonTekstTabellen& PersoonTekstTabellen()
{
    auto& p = TabellenPtr();
    if (!p) p = std::make_unique<TPersoonTekstTabellen>();
    return *p;
}

// Destroys the tables, so references from AangifteTekst or GerelateerdePersoon may not be kept
// across this call. The next access builds empty tables.
void ResetPersoonTekstTabellen() { TabellenPtr().reset(); }

QString& AangifteTekst(int persoon, int k)
{
    // The check has to come before the cast, which would turn a negative index into a huge one.
    ib::ChkIndex(persoon, 0, 1);
    ib::ChkIndex(k, 0, at::Aantal - 1);
    return PersoonTekstTabellen().AangifteTekst[static_cast<std::size_t>(persoon)][static_cast<std::size_t>(k)];
}

TGerelateerdePersoon& GerelateerdePersoon(int persoon, int r)
{
    ib::ChkIndex(persoon, 0, 1);
    ib::ChkIndex(r, 0, 1);
    return PersoonTekstTabellen().NaamAdres[static_cast<std::size_t>(persoon)][static_cast<std::size_t>(r)];
}

void WisZijtabellen() { PersoonTekstTabellen().Wis(); }

// ---------------------------------------------------------------------------
// Queries
// ---------------------------------------------------------------------------
bool BerekendAlsFiscalePartners(int p) { return RekenToestand().Berekeningsvariant[p] == 1; }

// An empty code counts as domestic.
bool IsBuitenland(const QString& landcode) { return !landcode.isEmpty() && landcode != QLatin1String("NLD"); }

int GezamenlijkeKeuze(int s, int p)
{
    if (s == 1 || RekenToestand().GecombineerdeCijfers || BeideMBiljetSectie2(p)) return 2;
    return p;
}

bool KanBinnBuit(int p, int soort)
{
    switch (soort) {
    case 0: return true;
    case 2: return RekenToestand().KwalificatieKandidaat[p];
    case 4: return RekenToestand().IsMBiljet[p];
    default: break;
    }
    throw ETavFout(QStringLiteral("Foute waarde nweBob in KanBinnBuit"));
}

// Reads the partner choice, whereas BerekendAlsFiscalePartners reads the variant of one person;
// these are separate fields.
bool ZijnFiscalePartners()
{
    const uint32_t status = RekenToestand().PartnerKeuzeStatus;
    return status == 2 || status == 3;
}

int GetoondeSectie() { return ZijnFiscalePartners() ? 1 : 0; }

void SplitsPeriode(const QString& tekst, QString& begin, QString& eind)
{
    // The copy lets begin or eind be the same string as tekst. "0101-3112" gives "0101" and
    // "3112"; the character at index 4 is skipped, whatever it is.
    const QString t = tekst.left(40);
    if (t.size() == 9) {
        begin = t.left(4);
        eind = t.mid(5, 4);
    } else {
        begin.clear();
        eind.clear();
    }
}

// With one side empty the dash stays: an empty begin and "3112" give "-3112", which SplitsPeriode
// does not split again.
QString KoppelPeriodeTekst(const QString& begin, const QString& eind)
{
    const QString b = begin.left(10);
    const QString e = eind.left(10);
    if (b.isEmpty() && e.isEmpty()) return QString();
    return (b + QLatin1Char('-') + e).left(40);
}

bool IsKortingBeperkt(int s, int b)
{
    return Item(s, b, 450) != 0 && Item(s, b, 502) != 0 && Item(s, b, 502) != Item(s, b, 507);
}

QString TekstGezamenlijkeMethode(int methode) { return methode == 1 ? QStringLiteral("Gez.meth.") : QString(); }

int32_t WaardeVoorPersoon(bool uitStore, int n, int r, int p)
{
    // Must come first, because p indexes the variant below; any other person gives 0 instead of an
    // error.
    if (p != 0 && p != 1) return 0;
    if (uitStore) return Item(RekenToestand().Berekeningsvariant[p], p, n);
    return WereldinkomenWaarde(p, 2, r);
}

// c first fills the gap of the lower income and its rest is halved; d then lowers the higher
// income in the same way. With a=100, b=60, c=50 and d=30 the gap is 40, so c splits 5/45, both
// incomes become 105 and d splits 15/15. For c of 0 or more, h stays at least as high as l, so
// verschil2 is not negative.
TPartnerDelen VerdeelOverPartnersDelen(int32_t a, int32_t b, int32_t c, int32_t d)
{
    int32_t inkomen[2] = {a, b};
    int32_t deelC[2] = {0, 0};
    int32_t deelD[2] = {0, 0};
    const int h = a < b ? 1 : 0;
    const int l = 1 - h;

    const int32_t verschil = ChkSub(inkomen[h], inkomen[l]);
    const int32_t restC = std::max(0, ChkSub(c, verschil)) / 2;
    deelC[l] = ChkAdd(std::min(verschil, c), restC);
    deelC[h] = restC;
    inkomen[h] = ChkAdd(inkomen[h], deelC[h]);
    inkomen[l] = ChkAdd(inkomen[l], deelC[l]);

    const int32_t verschil2 = ChkSub(inkomen[h], inkomen[l]);
    const int32_t restD = std::max(0, ChkSub(d, verschil2)) / 2;
    deelD[h] = ChkAdd(std::min(verschil2, d), restD);
    deelD[l] = restD;

    return TPartnerDelen{deelC[0], deelC[1], deelD[0], deelD[1]};
}

void VerdeelOverPartners(int32_t a, int32_t b, int32_t c, int32_t& uit2, int32_t& uit1, int32_t d)
{
    const TPartnerDelen delen = VerdeelOverPartnersDelen(a, b, c, d);
    uit2 = PercentageBegrensd(delen.C1, c);
    uit1 = PercentageBegrensd(delen.D1, d);
}

// ---------------------------------------------------------------------------
// Related-person check
// ---------------------------------------------------------------------------
namespace {

// Each call overwrites the code, so the last failure found remains: without Adres and Achternaam
// the record ends with 13, not 3.
void Fout(TGerelateerdePersoon& rec, int32_t code)
{
    rec.Geldig = false;
    rec.Fout = code;
}

void ControleerAdresGerelateerde(TGerelateerdePersoon& rec)
{
    const auto& f = rec.F;
    if (f[gp::Adres].isEmpty()) Fout(rec, 3);
    if (f[gp::Huisnummer].isEmpty()) Fout(rec, 4);
    if (f[gp::Postcode].isEmpty()) Fout(rec, 5);
    else if (f[gp::Land] == QLatin1String("NLD") && !IsGeldigePostcode(f[gp::Postcode])) Fout(rec, 6);
    if (f[gp::Plaats].isEmpty()) Fout(rec, 7);
}

void ControleerNaamGerelateerde(TGerelateerdePersoon& rec)
{
    const auto& f = rec.F;
    if (f[gp::Achternaam].isEmpty()) Fout(rec, 13);
    if (f[gp::Voorletters].isEmpty()) Fout(rec, 14);
    const int32_t leeftijd = LeeftijdBeginJaar(f[gp::Geboortedatum], 2021);
    // Ages 10 and 120 themselves still pass.
    if (f[gp::Geboortedatum].isEmpty() || leeftijd < 10 || leeftijd > 120) Fout(rec, 15);
}

}  // namespace

void ControleerGerelateerdeRecord(TGerelateerdePersoon& rec)
{
    const auto& f = rec.F;
    // BSN and Voorletters do not count here: a record with only those is treated as empty and ends
    // with Geldig false and Fout 0.
    rec.Gevuld = !(f[gp::Achternaam] + f[gp::Adres] + f[gp::Postcode] + f[gp::Plaats] + f[gp::Geboortedatum]).isEmpty();
    rec.Fout = 0;
    rec.Geldig = false;
    if (!rec.Gevuld) return;

    rec.Geldig = true;
    QString land = f[gp::Land];
    if (!LandCodeGeldig(land, true, true, true)) Fout(rec, 1);
    if (!f[gp::BSN].isEmpty() && !IsGeldigBSN(f[gp::BSN])) Fout(rec, 2);
    // A filled BSN, even an invalid one, makes the address optional.
    if (f[gp::BSN].isEmpty()) ControleerAdresGerelateerde(rec);
    ControleerNaamGerelateerde(rec);
}

void ControleerGerelateerdePersoon(int p, int r) { ControleerGerelateerdeRecord(GerelateerdePersoon(p, r)); }

// Registers no step, so the argument stays unused; the clearing is hooked to the work arrays
// instead.
void RegistreerRekenvragen(TRekenStappen& /*stappen*/)
{
    RekenGegevens().RegistreerWerkArrays(QStringLiteral("PersoonTekstTabellen"), &WisZijtabellen);
}
