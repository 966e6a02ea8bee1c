#pragma once

// The calculation data of the open return: the calculation store
// (3 sections x 12 blocks x 1000 items), its twin for another year's return,
// the per-person calculation inputs 6001..6800, the card-column totals, the
// calculation state every step reads, and the side arrays that are cleared
// with the store.
//
// There is one open return at a time, so there is one instance of all of it,
// owned by TRekenGegevens and reached through RekenGegevens(). Every item and
// input access is range checked and raises ERangeError; sums of items are made
// with the checked ib::Chk* routines.
//
// Addressing:
//   item n (1..1000) of block b (0..11) of section s (0..2) is element
//   (n - 1) * 36 + s * 12 + b of the store: the 36 places of one item lie
//   together, because the steps work item by item over persons, periods and
//   sections. The return stream keeps the stored order section by section,
//   block by block, item by item (NaarStroom / UitStroom);
//   input i (6001..6800) of person p (0..1) is element p * 800 + (i - 6001);
//   code total c (1000..1800) of owner-letter index k (0..7) is element
//   (c - 1000) * 8 + k: the totals of one code lie together, in the stream
//   they are stored letter by letter (NaarStroom / UitStroom).
// A block is person (0 declarant, 1 partner, 2 both) + period offset
// (0 whole year, 4 Dutch period, 8 foreign period). Block 3 of section 0
// holds the partner-allocation requests; blocks 7 and 11 are not used.

#include "foundation/checkedint.h"
#include "foundation/tavfout.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// ---------------------------------------------------------------------------
// Layout constants
// ---------------------------------------------------------------------------
namespace rv {
constexpr int AantalSecties = 3;
constexpr int AantalBlokken = 12;
constexpr int AantalItems = 1000;
constexpr int ItemsPerSectie = AantalBlokken * AantalItems;           // 12000
constexpr int AantalElementen = AantalSecties * ItemsPerSectie;       // 36000
constexpr int PlaatsenPerItem = AantalSecties * AantalBlokken;        // 36
constexpr std::size_t AantalBytes = AantalElementen * sizeof(int32_t);  // 144000

constexpr int EersteInvoer = 6001;
constexpr int LaatsteInvoer = 6800;
constexpr int InvoerPerPersoon = LaatsteInvoer - EersteInvoer + 1;         // 800
constexpr int AantalInvoerElementen = 2 * InvoerPerPersoon;                // 1600
constexpr std::size_t InvoerBytes = AantalInvoerElementen * sizeof(int32_t);  // 6400

constexpr int AantalCodeArrays = 8;
constexpr int EersteCode = 1000;
constexpr int LaatsteCode = 1800;
constexpr int CodesPerArray = LaatsteCode - EersteCode + 1;                    // 801
constexpr int AantalCodeElementen = AantalCodeArrays * CodesPerArray;          // 6408
constexpr std::size_t CodetotalenBytes = AantalCodeElementen * sizeof(int32_t);  // 25632

// Persons and period offsets of the blocks.
constexpr int Aangever = 0;
constexpr int Partner = 1;
constexpr int Samen = 2;
constexpr int BlokAlgemeen = 3;
constexpr int OffsetHeelJaar = 0;
constexpr int OffsetNederland = 4;
constexpr int OffsetBuitenland = 8;

// Form kinds (item 5 of blocks 0 and 1 of section 0).
constexpr int BiljetGeen = 0, BiljetP = 3, BiljetW = 4, BiljetF = 5, BiljetC = 6, BiljetM = 7;
}  // namespace rv

// ---------------------------------------------------------------------------
// The calculation store (also used for its twin)
// ---------------------------------------------------------------------------
class TRekenvariabelen {
public:
    // Element index of item n of block b of section s; ERangeError when any
    // of the three is out of range.
    static int Index(int sectie, int blok, int item)
    {
        if (static_cast<unsigned>(sectie) >= static_cast<unsigned>(rv::AantalSecties) ||
            static_cast<unsigned>(blok) >= static_cast<unsigned>(rv::AantalBlokken) ||
            static_cast<unsigned>(item - 1) >= static_cast<unsigned>(rv::AantalItems))
            GooiIndexFout(sectie, blok, item);
        return (item - 1) * rv::PlaatsenPerItem + sectie * rv::AantalBlokken + blok;
    }

    int32_t& operator()(int sectie, int blok, int item) { return m_items[static_cast<std::size_t>(Index(sectie, blok, item))]; }
    int32_t operator()(int sectie, int blok, int item) const
    {
        return m_items[static_cast<std::size_t>(Index(sectie, blok, item))];
    }

    // Fills all three sections with zeros.
    void Wis();

    // The 36000 elements in memory order.
    int32_t* Data() { return m_items.data(); }
    const int32_t* Data() const { return m_items.data(); }

    // The 36000 elements as the return stream stores them: little-endian,
    // section by section, block by block, item by item. UitStroom raises
    // ERangeError on a block of another size and then leaves the store as it was.
    QByteArray NaarStroom() const;
    void UitStroom(const QByteArray& bytes);

private:
    [[noreturn]] static void GooiIndexFout(int sectie, int blok, int item);
    std::array<int32_t, rv::AantalElementen> m_items{};
};

// ---------------------------------------------------------------------------
// The calculation inputs: 2 persons x inputs 6001..6800
// ---------------------------------------------------------------------------
class TInvoervariabelen {
public:
    static int Index(int persoon, int invoer)
    {
        ib::ChkIndex(persoon, 0, 1);
        ib::ChkIndex(invoer, rv::EersteInvoer, rv::LaatsteInvoer);
        return persoon * rv::InvoerPerPersoon + (invoer - rv::EersteInvoer);
    }

    int32_t& operator()(int persoon, int invoer) { return m_items[static_cast<std::size_t>(Index(persoon, invoer))]; }
    int32_t operator()(int persoon, int invoer) const { return m_items[static_cast<std::size_t>(Index(persoon, invoer))]; }

    void Wis();

    int32_t* Data() { return m_items.data(); }
    const int32_t* Data() const { return m_items.data(); }

private:
    std::array<int32_t, rv::AantalInvoerElementen> m_items{};
};

// ---------------------------------------------------------------------------
// The card-column totals: 8 owner-letter arrays x codes 1000..1800, followed
// by Leeftijd (declarant's and partner's age at 1 January, VoorkeurPersoon).
// Owner-letter index: 0 "A" (and any unknown letter), 1 "E", 2 "B", 3 "F",
// 4 "C", 5 "G"; 6 and 7 are stored but never filled.
// ---------------------------------------------------------------------------
class TCodetotalen {
public:
    static int Index(int letterIndex, int code)
    {
        ib::ChkIndex(letterIndex, 0, rv::AantalCodeArrays - 1);
        ib::ChkIndex(code, rv::EersteCode, rv::LaatsteCode);
        return (code - rv::EersteCode) * rv::AantalCodeArrays + letterIndex;
    }

    int32_t& operator()(int letterIndex, int code) { return m_totalen[static_cast<std::size_t>(Index(letterIndex, code))]; }
    int32_t operator()(int letterIndex, int code) const
    {
        return m_totalen[static_cast<std::size_t>(Index(letterIndex, code))];
    }

    // The three values after the totals: 0 declarant's age, 1 partner's age,
    // 2 VoorkeurPersoon.
    ib::BereikArray<int32_t, 0, 2> Leeftijd;

    // Clears the totals and Leeftijd (done when the cards are loaded).
    void Wis();

    // The 6408 totals in memory order (without Leeftijd).
    int32_t* Data() { return m_totalen.data(); }
    const int32_t* Data() const { return m_totalen.data(); }

    // The 6408 totals as the return stream stores them: little-endian, owner
    // letter by owner letter, code by code. UitStroom raises ERangeError on a
    // block of another size and then leaves the totals as they were.
    QByteArray NaarStroom() const;
    void UitStroom(const QByteArray& bytes);

private:
    std::array<int32_t, rv::AantalCodeElementen> m_totalen{};
};

// ---------------------------------------------------------------------------
// Calculation state: global values that the partner and variant steps set at
// the start of every pass and that every step reads.
// ---------------------------------------------------------------------------
struct TRekenToestand {
    int32_t FiscalePartnerStatus = 0;   // 0 none, 1 part of the year, 2 whole year
    uint32_t PartnerKeuzeStatus = 0;
    ib::BereikArray<int32_t, 0, 1> Berekeningsvariant;  // section of declarant, partner
    bool PartnerAanwezig = false;
    // Three entries each: declarant, partner, both.
    ib::BereikArray<bool, 0, 2> IsCBiljet;
    ib::BereikArray<bool, 0, 2> IsMBiljet;
    ib::BereikArray<bool, 0, 2> KwalificatieKandidaat;
    ib::BereikArray<bool, 0, 2> Kwalificerend;
    bool BeidenWoondenInBijzonderLand = false;
    bool EmigratieRichting = false;  // the migration of the M-form filer is an emigration
    // Per person.
    ib::BereikArray<int32_t, 0, 1> AOWCode;
    ib::BereikArray<int32_t, 0, 1> AOWMaand;
    // Cleared with the store; set by the steps.
    bool GecombineerdeCijfers = false;
    bool Verzilveringsvlag = false;  // credits are to be paid out: finishing steps run twice
    // Set once by the return-data initialisation.
    bool AangifteGeinitialiseerd = false;
    // Per person the ratio of the German company pension to item 322,
    // kept by BerekenPosten320tot325.
    ib::BereikArray<long double, 0, 1> DuitslandVerhouding;
    // Per person the partner marks of the form print, set by ZetTariefTeksten:
    // a partner is present, and the year partnership was chosen.
    ib::BereikArray<bool, 0, 1> PartnerAanwezigMarkering;
    ib::BereikArray<bool, 0, 1> JaarpartnerGekozenMarkering;
    // Per person the partner-signature flag that the allocation page shows
    // ("Handtekening partner nodig?"): 1 when the partner must sign too.
    // No step of the pass sets it, so it stays 0.
    ib::BereikArray<int32_t, 0, 1> HandtekeningPartner;
};

// ---------------------------------------------------------------------------
// Side arrays cleared with the store at every full recalculation
// ---------------------------------------------------------------------------
struct TPremiePeriodeRecord {
    QString Periode1;  // "ddmm-ddmm"
    QString Periode2;
    int32_t Dagen1 = 0;  // days on a 360-day basis
    int32_t Dagen2 = 0;
    int32_t DagenVoorAOW = 0;
    int32_t DagenDekking = 0;
    // The start and end ("ddmm") of both periods, split from the texts above.
    QString Begin1, Eind1, Begin2, Eind2;
    // The start and end ("ddmm") of the military period (field 10112),
    // which is free of the contribution.
    QString MilitairBegin, MilitairEind;
    // The contribution is prorated by days of 365 instead of the period text.
    bool Dagen365 = false;
};

struct TVariantRij {
    bool Actief = false;
    int32_t Sectie = 0;
};

struct TVariantLijstItem {
    bool Actief = false;
    int32_t Persoon = 0;
    int32_t BlokOffset = 0;
    int32_t Sectie = 0;
    QString Naam;         // "Samen", "Aangever", "Partner"
    QString PeriodeNaam;  // suffix of the Dutch or foreign period
};

struct TPrintBlokken {
    ib::BereikArray<bool, 0, 1> IsMBiljet;
    ib::BereikArray<int32_t, 0, 1> Hoofdblok;
    ib::BereikArray<int32_t, 0, 1> Buitenlandblok;
};

struct TRekenZijArrays {
    // Percentages and ratios per section, block and slot 0..10.
    long double& Percentage(int sectie, int blok, int slot)
    {
        ib::ChkIndex(sectie, 0, rv::AantalSecties - 1);
        ib::ChkIndex(blok, 0, rv::AantalBlokken - 1);
        ib::ChkIndex(slot, 0, 10);
        return m_percentages[static_cast<std::size_t>((sectie * rv::AantalBlokken + blok) * 11 + slot)];
    }
    ib::BereikArray<TPremiePeriodeRecord, 0, 1> PremiePeriodes;
    // Nine variant rows: person (0..2) x period kind (0 whole year, 1 Dutch, 2 foreign).
    TVariantRij& VariantRij(int persoon, int periodeSoort);
    ib::BereikArray<TVariantLijstItem, 0, 3> VariantLijst;
    // Per person and period kind: section, person, block offset and a spare slot.
    int32_t& SectieBlokKeuze(int persoon, int periodeSoort, int veld);
    TPrintBlokken PrintBlokken;
    // "= wet", "= spaar" or "= wet **" per person (at most 15 characters).
    ib::BereikArray<QString, 0, 1> Box3Methodeteksten;
    // The two flags of the method texts; not cleared with the store.
    ib::BereikArray<bool, 0, 1> Box3MethodeVlaggen;

    // Clears everything above except Box3MethodeVlaggen; no allocation.
    void Wis();

private:
    std::array<long double, rv::AantalSecties * rv::AantalBlokken * 11> m_percentages{};
    std::array<TVariantRij, 9> m_variantRijen{};
    std::array<int32_t, 2 * 3 * 4> m_sectieBlokKeuze{};
};

// ---------------------------------------------------------------------------
// Arrays cleared when the store is allocated, not at each recalculation, and
// values held as extended reals in memory (stored as integers in the return).
// ---------------------------------------------------------------------------
struct TKinderopvangRij {
    long double Uren = 0;      // hours of care per month
    long double Uurprijs = 0;  // euros with cents
    char Soort = ' ';          // one-letter kind of care
};

struct TRekenBewaarArrays {
    // Child budget per year (0 = 2021, 1 = 2022), month 1..12, slot 0..9.
    int32_t& KgbMaand(int jaar, int maand, int slot);
    long double& KgbMaandbedrag(int jaar, int maand);
    // Result figures per person (0..2), slot 1..210; stored as stream block 1048.
    int32_t& PersoonResultaat(int persoon, int slot)
    {
        ib::ChkIndex(persoon, 0, 2);
        ib::ChkIndex(slot, 1, 210);
        return m_persoonResultaten[static_cast<std::size_t>(persoon * 210 + slot - 1)];
    }
    int32_t* PersoonResultatenData() { return m_persoonResultaten.data(); }
    // Filled only from an older stored return; 1800 bytes.
    std::array<uint8_t, 1800> OudZijblok{};

    // Clears the child-budget rows, the monthly amounts, the person results
    // and the stored side block.
    void Wis();

private:
    std::array<int32_t, 2 * 12 * 10> m_kgbMaanden{};
    std::array<long double, 2 * 12> m_kgbMaandbedragen{};
    std::array<int32_t, 3 * 210> m_persoonResultaten{};
};

struct TRekenExtendedWaarden {
    // Ten rent-allowance amounts per year (0 = 2021, 1 = 2022), slot 0..9
    // (inputs 6636..6645 of the declarant resp. partner as hundredths).
    long double& Huurtoeslag(int jaar, int slot);
    // Per person the residence-country factors (inputs 6024, 6025) and the
    // other-rate factors (inputs 6043, 6044), slot 0..1, as ten-thousandths.
    long double& Woonlandfactor(int persoon, int slot);
    long double& Andertariefactor(int persoon, int slot);
    // Five childcare rows shared by the household (0..4).
    ib::BereikArray<TKinderopvangRij, 0, 4> Kinderopvang;

    void Wis();

private:
    std::array<long double, 2 * 10> m_huurtoeslag{};
    std::array<long double, 2 * 2> m_woonlandfactor{};
    std::array<long double, 2 * 2> m_andertariefactor{};
};

// ---------------------------------------------------------------------------
// The owner of all calculation data of the open return.
// ---------------------------------------------------------------------------
class TRekenGegevens {
public:
    // Empty until MaakRekenvariabelen.
    std::unique_ptr<TRekenvariabelen> Store;
    std::unique_ptr<TRekenvariabelen> Kopie;

    TInvoervariabelen Invoer;
    TCodetotalen Codetotalen;
    TRekenToestand Toestand;
    TRekenZijArrays Zij;
    TRekenBewaarArrays Bewaard;
    TRekenExtendedWaarden Extended;

    // Work arrays of the calculation steps: each step package registers a
    // routine that clears its own arrays; WisRekenvariabelen calls them all
    // (in registration order) before the section choice. A second
    // registration under the same name replaces the first.
    void RegistreerWerkArrays(const QString& naam, std::function<void()> wis);
    void WisWerkArrays();

private:
    struct TWerkArray {
        QString naam;
        std::function<void()> wis;
    };
    std::vector<TWerkArray> m_werkArrays;
};

// The single owner; ResetRekenGegevens (tests) releases the store and the
// twin and puts every value back to its start state, registrations included.
// Inline: the steps reach the owner for every input and code total they touch.
namespace rvintern {
extern TRekenGegevens* Gegevens;  // the owner once it exists
TRekenGegevens& MaakGegevens();
}  // namespace rvintern
inline TRekenGegevens& RekenGegevens()
{
    return rvintern::Gegevens ? *rvintern::Gegevens : rvintern::MaakGegevens();
}
void ResetRekenGegevens();

// ---------------------------------------------------------------------------
// Allocation, clearing, release
// ---------------------------------------------------------------------------

// Allocates the store and its twin when not yet allocated (an existing store
// keeps its contents) and clears the child-budget rows, the monthly amounts,
// the person result extract and the stored side block.
void MaakRekenvariabelen();

// Fills the three sections with zeros and clears the work arrays and the side
// arrays. On a store that is not allocated it raises an internal error (an
// ETavFout) that reaches the user action's error handling; the program goes on.
void WisRekenvariabelen();

// Frees the store and the twin.
void VrijRekenvariabelen();

bool RekenvariabelenAangemaakt();

// ---------------------------------------------------------------------------
// Access. The store accessors raise the internal error of WisRekenvariabelen
// when the store is not allocated; every index is range checked.
// ---------------------------------------------------------------------------
TRekenvariabelen& Rekenvariabelen();
TRekenvariabelen& RekenvariabelenKopie();
inline TInvoervariabelen& Invoervariabelen() { return RekenGegevens().Invoer; }
inline TCodetotalen& Codetotalen() { return RekenGegevens().Codetotalen; }
inline TRekenToestand& RekenToestand() { return RekenGegevens().Toestand; }

// Item n of block b of section s of the live store. Inline: the steps call
// it for every item they touch.
namespace rvintern {
[[noreturn]] void GooiNietAangemaakt(const char* routine);
}  // namespace rvintern
[[gnu::always_inline]] inline int32_t& Item(int sectie, int blok, int item)
{
    TRekenvariabelen* store = RekenGegevens().Store.get();
    if (!store) rvintern::GooiNietAangemaakt("Rekenvariabelen");
    return (*store)(sectie, blok, item);
}
// The items of one block of the store, for a rule that works within the
// block: the first access reaches the block as Item does (with the same checks
// and errors), later accesses check only the item number. Consecutive items of
// a block lie rv::PlaatsenPerItem elements apart.
class TBlokItems {
public:
    TBlokItems(int sectie, int blok) : m_sectie(sectie), m_blok(blok) {}
    [[gnu::always_inline]] int32_t& operator()(int item) const
    {
        if (!m_items) m_items = &Item(m_sectie, m_blok, 1);
        return m_items[(ib::ChkIndex(item, 1, rv::AantalItems) - 1) * rv::PlaatsenPerItem];
    }

private:
    int m_sectie;
    int m_blok;
    mutable int32_t* m_items = nullptr;
};

// Input i (6001..6800) of person p (0..1).
inline int32_t& Invoer(int persoon, int invoer) { return RekenGegevens().Invoer(persoon, invoer); }
// Code total c (1000..1800) of owner-letter index k (0..7).
inline int32_t& Codetotaal(int letterIndex, int code) { return RekenGegevens().Codetotalen(letterIndex, code); }
