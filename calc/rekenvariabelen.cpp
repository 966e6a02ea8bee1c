/*
 * Owns the figures of the open return, hands out range-checked references into them, and converts
 * the store and the code totals to and from the order of the return stream. One TRekenGegevens
 * object is made on first use and holds everything; the store and its twin inside it exist only
 * between MaakRekenvariabelen and VrijRekenvariabelen. A recalculation starts from
 * WisRekenvariabelen, which needs an allocated store and also runs the clearing routines that step
 * packages have registered.
 */
#include "calc/rekenvariabelen.h"

#include "foundation/recordbytes.h"

#include <algorithm>

namespace rvintern {

// Does not own the object: it repeats the pointer held by Eigenaar() so that the inline
// RekenGegevens() needs one null test. Whatever replaces the owner must update it too.
TRekenGegevens* Gegevens = nullptr;

void GooiNietAangemaakt(const char* routine)
{
    throw ETavFout(QStringLiteral("%1: interne fout, de rekenvariabelen zijn niet aangemaakt").arg(QLatin1String(routine)));
}

}  // namespace rvintern

namespace {

using ib::ChkIndex;
using rvintern::GooiNietAangemaakt;

std::unique_ptr<TRekenGegevens>& Eigenaar()
{
    static std::unique_ptr<TRekenGegevens> eigenaar;
    return eigenaar;
}

}  // namespace

// ---------------------------------------------------------------------------
// Store, inputs, code totals
// ---------------------------------------------------------------------------

void TRekenvariabelen::GooiIndexFout(int sectie, int blok, int item)
{
    // Repeats the checks of Index one at a time, so that the error comes from the first index that
    // is wrong. For section 0, block 12, item 0 the block check raises it and the item is not
    // looked at.
    ChkIndex(sectie, 0, rv::AantalSecties - 1);
    ChkIndex(blok, 0, rv::AantalBlokken - 1);
    ChkIndex(item, 1, rv::AantalItems);
    throw ERangeError();  // not reached: one of the three is out of range
}

void TRekenvariabelen::Wis() { m_items.fill(0); }

// The store and the code totals keep in memory the values of one item (one
// code) together, while the return stream stores them column by column: all
// items of a block, all codes of an owner letter. Value k of column c is
// element k * kolommen + c in memory and value c * rijen + k in the stream.
// Both are walked in runs of 40 rows, so that the run's stretch of memory and
// its stretches in the stream stay in the cache.
namespace {
// Affects only the order in which values are visited; the resulting bytes are the same for another
// positive run length.
constexpr int kStroomRun = 40;

QByteArray NaarKolomvolgorde(const int32_t* geheugen, int rijen, int kolommen)
{
    // May start uninitialised because the loops write each of the rijen * kolommen values exactly
    // once.
    QByteArray bytes(static_cast<qsizetype>(4) * rijen * kolommen, Qt::Uninitialized);
    char* uit = bytes.data();
    for (int k0 = 0; k0 < rijen; k0 += kStroomRun) {
        // The last run can be shorter: 801 codes give twenty runs of 40 and one run of 1.
        const int run = std::min(kStroomRun, rijen - k0);
        for (int c = 0; c < kolommen; ++c) {
            const int32_t* bron = geheugen + k0 * kolommen + c;
            // Example for the store: section 1, block 2, item 41 is column 14 and row 40, so
            // element 40 * 36 + 14 = 1454 in memory becomes value 14 * 1000 + 40 = 14040 in the
            // stream, at byte 56160.
            char* doel = uit + 4 * (c * rijen + k0);
            for (int k = 0; k < run; ++k) ib::SchrijfInt32(doel + 4 * k, bron[k * kolommen]);
        }
    }
    return bytes;
}

void UitKolomvolgorde(const QByteArray& bytes, int32_t* geheugen, int rijen, int kolommen)
{
    const long long grootte = 4LL * rijen * kolommen;
    // Has to precede the loops, which read exactly this many bytes: a shorter block would be read
    // past its end, and a late failure would leave the target half overwritten.
    if (bytes.size() != grootte) ib::GooiBereikfout(bytes.size(), grootte, grootte);
    const char* in = bytes.constData();
    for (int k0 = 0; k0 < rijen; k0 += kStroomRun) {
        const int run = std::min(kStroomRun, rijen - k0);
        for (int c = 0; c < kolommen; ++c) {
            int32_t* doel = geheugen + k0 * kolommen + c;
            const char* bron = in + 4 * (c * rijen + k0);
            for (int k = 0; k < run; ++k) doel[k * kolommen] = ib::LeesInt32(bron + 4 * k);
        }
    }
}
}  // namespace

QByteArray TRekenvariabelen::NaarStroom() const
{
    // Items are the rows and the 36 section-and-block places the columns, so writing column by
    // column gives the stream its order by section, then block, then item.
    return NaarKolomvolgorde(m_items.data(), rv::AantalItems, rv::PlaatsenPerItem);
}

void TRekenvariabelen::UitStroom(const QByteArray& bytes)
{
    UitKolomvolgorde(bytes, m_items.data(), rv::AantalItems, rv::PlaatsenPerItem);
}

QByteArray TCodetotalen::NaarStroom() const
{
    return NaarKolomvolgorde(m_totalen.data(), rv::CodesPerArray, rv::AantalCodeArrays);
}

void TCodetotalen::UitStroom(const QByteArray& bytes)
{
    UitKolomvolgorde(bytes, m_totalen.data(), rv::CodesPerArray, rv::AantalCodeArrays);
}

void TInvoervariabelen::Wis() { m_items.fill(0); }

void TCodetotalen::Wis()
{
    m_totalen.fill(0);
    // Leeftijd lies outside m_totalen, so the fill above does not reach it.
    Leeftijd.Vul(0);
}

// ---------------------------------------------------------------------------
// Side arrays
// ---------------------------------------------------------------------------

TVariantRij& TRekenZijArrays::VariantRij(int persoon, int periodeSoort)
{
    // Each index is checked by itself, since a wrong pair can still give a valid element: person 0
    // with kind 3 would land on the row of person 1, kind 0.
    ChkIndex(persoon, 0, 2);
    ChkIndex(periodeSoort, 0, 2);
    return m_variantRijen[static_cast<std::size_t>(persoon * 3 + periodeSoort)];
}

int32_t& TRekenZijArrays::SectieBlokKeuze(int persoon, int periodeSoort, int veld)
{
    ChkIndex(persoon, 0, 1);
    ChkIndex(periodeSoort, 0, 2);
    ChkIndex(veld, 0, 3);
    // Four fields per person and period kind: person 1, kind 2, field 3 gives (3 + 2) * 4 + 3 =
    // 23, the last of the 24 elements.
    return m_sectieBlokKeuze[static_cast<std::size_t>((persoon * 3 + periodeSoort) * 4 + veld)];
}

void TRekenZijArrays::Wis()
{
    m_percentages.fill(0);
    for (int p = 0; p <= 1; ++p) {
        TPremiePeriodeRecord& r = PremiePeriodes[p];
        r.Periode1.clear();
        r.Periode2.clear();
        r.Dagen1 = r.Dagen2 = r.DagenVoorAOW = r.DagenDekking = 0;
        r.Begin1.clear();
        r.Eind1.clear();
        r.Begin2.clear();
        r.Eind2.clear();
        r.Dagen365 = false;
    }
    m_variantRijen.fill(TVariantRij{});
    for (int i = 0; i <= 3; ++i) {
        TVariantLijstItem& v = VariantLijst[i];
        v.Actief = false;
        v.Persoon = v.BlokOffset = v.Sectie = 0;
        v.Naam.clear();
        v.PeriodeNaam.clear();
    }
    m_sectieBlokKeuze.fill(0);
    PrintBlokken.IsMBiljet.Vul(false);
    PrintBlokken.Hoofdblok.Vul(0);
    PrintBlokken.Buitenlandblok.Vul(0);
    Box3Methodeteksten[0].clear();
    Box3Methodeteksten[1].clear();
}

int32_t& TRekenBewaarArrays::KgbMaand(int jaar, int maand, int slot)
{
    ChkIndex(jaar, 0, 1);
    ChkIndex(maand, 1, 12);
    ChkIndex(slot, 0, 9);
    // Months count from 1, hence the - 1: year 1, month 12, slot 9 gives (12 + 11) * 10 + 9 = 239,
    // the last element.
    return m_kgbMaanden[static_cast<std::size_t>((jaar * 12 + maand - 1) * 10 + slot)];
}

long double& TRekenBewaarArrays::KgbMaandbedrag(int jaar, int maand)
{
    ChkIndex(jaar, 0, 1);
    ChkIndex(maand, 1, 12);
    return m_kgbMaandbedragen[static_cast<std::size_t>(jaar * 12 + maand - 1)];
}

void TRekenBewaarArrays::Wis()
{
    m_kgbMaanden.fill(0);
    m_kgbMaandbedragen.fill(0);
    m_persoonResultaten.fill(0);
    OudZijblok.fill(0);
}

long double& TRekenExtendedWaarden::Huurtoeslag(int jaar, int slot)
{
    ChkIndex(jaar, 0, 1);
    ChkIndex(slot, 0, 9);
    return m_huurtoeslag[static_cast<std::size_t>(jaar * 10 + slot)];
}

long double& TRekenExtendedWaarden::Woonlandfactor(int persoon, int slot)
{
    ChkIndex(persoon, 0, 1);
    ChkIndex(slot, 0, 1);
    return m_woonlandfactor[static_cast<std::size_t>(persoon * 2 + slot)];
}

long double& TRekenExtendedWaarden::Andertariefactor(int persoon, int slot)
{
    ChkIndex(persoon, 0, 1);
    ChkIndex(slot, 0, 1);
    return m_andertariefactor[static_cast<std::size_t>(persoon * 2 + slot)];
}

void TRekenExtendedWaarden::Wis()
{
    m_huurtoeslag.fill(0);
    m_woonlandfactor.fill(0);
    m_andertariefactor.fill(0);
    // Assigning a fresh row sets the kind of care back to a space, its start value, not to a zero
    // character.
    for (int i = 0; i <= 4; ++i) Kinderopvang[i] = TKinderopvangRij{};
}

// ---------------------------------------------------------------------------
// Owner
// ---------------------------------------------------------------------------

void TRekenGegevens::RegistreerWerkArrays(const QString& naam, std::function<void()> wis)
{
    auto it = std::find_if(m_werkArrays.begin(), m_werkArrays.end(),
                           [&](const TWerkArray& w) { return w.naam == naam; });
    // A replaced routine keeps its old place, so registering again does not change the clearing
    // order.
    if (it != m_werkArrays.end())
        it->wis = std::move(wis);
    else
        m_werkArrays.push_back({naam, std::move(wis)});
}

void TRekenGegevens::WisWerkArrays()
{
    // A clearing routine must not register a new name from here: the vector could grow and
    // invalidate this loop.
    for (const TWerkArray& w : m_werkArrays)
        if (w.wis) w.wis();
}

TRekenGegevens& rvintern::MaakGegevens()
{
    auto& e = Eigenaar();
    if (!e) e = std::make_unique<TRekenGegevens>();
    // From now on RekenGegevens() returns the object directly and no longer comes here.
    Gegevens = e.get();
    return *e;
}

void ResetRekenGegevens()
{
    // The new object is built before the old one is destroyed. References into the old one become
    // invalid, and the new one has no store until MaakRekenvariabelen runs.
    Eigenaar() = std::make_unique<TRekenGegevens>();
    rvintern::Gegevens = Eigenaar().get();
}

// ---------------------------------------------------------------------------
// Allocation, clearing, release
// ---------------------------------------------------------------------------

void MaakRekenvariabelen()
{
    TRekenGegevens& g = RekenGegevens();
    // A new store starts with all items zero through its member initialiser; an existing one is
    // left alone, so a second call does not lose figures.
    if (!g.Store) g.Store = std::make_unique<TRekenvariabelen>();
    if (!g.Kopie) g.Kopie = std::make_unique<TRekenvariabelen>();
    g.Bewaard.Wis();
}

void WisRekenvariabelen()
{
    TRekenGegevens& g = RekenGegevens();
    // Clearing a store that was never allocated is a program fault; it is
    // reported to the user action instead of halting the program, so that
    // unsaved work in other windows is not lost.
    if (!g.Store) GooiNietAangemaakt("WisRekenvariabelen");
    // The store is zeroed first, so the registered routines see an empty store, while the side
    // arrays still hold their previous values until the next step.
    g.Store->Wis();
    g.WisWerkArrays();
    g.Zij.Wis();
    // Of the calculation state only these two flags are reset here; the inputs, the code totals
    // and the twin are not touched by this routine itself.
    g.Toestand.Verzilveringsvlag = false;
    g.Toestand.GecombineerdeCijfers = false;
}

void VrijRekenvariabelen()
{
    TRekenGegevens& g = RekenGegevens();
    // The inputs, code totals and registered clearing routines stay. References from Item and a
    // TBlokItems that has already looked up its block point into freed memory after this, also
    // when a new store is made.
    g.Store.reset();
    g.Kopie.reset();
}

// Looks at the store only; the twin is tested by its own accessor.
bool RekenvariabelenAangemaakt() { return static_cast<bool>(RekenGegevens().Store); }

// ---------------------------------------------------------------------------
// Access
// ---------------------------------------------------------------------------

TRekenvariabelen& Rekenvariabelen()
{
    TRekenGegevens& g = RekenGegevens();
    if (!g.Store) GooiNietAangemaakt("Rekenvariabelen");
    return *g.Store;
}

TRekenvariabelen& RekenvariabelenKopie()
{
    TRekenGegevens& g = RekenGegevens();
    if (!g.Kopie) GooiNietAangemaakt("RekenvariabelenKopie");
    return *g.Kopie;
}

