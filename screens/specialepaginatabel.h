#pragma once

// The hand-built box pages: per box the controls of its page and the
// variable of the return each control shows. A page shows calculation
// items, calculation inputs, code totals, person fields and person answers;
// where a page shows both persons at once, the row names the person,
// otherwise the page follows the person on screen. The kind of control
// follows its name: "cl"/"cv" a value label, "kg" a column grid (with the
// cell), "erg"/"rg" a radio group.
//
// Also here: the calculation step that runs before a page's refresh, and
// the row counters of the three row-list pages.

#include <QList>
#include <QStringList>
#include <QString>

#include "foundation/recordbytes.h"

#include <cstdint>
#include <span>

// Where a bound value lives.
enum class TPaginaBron : uint8_t {
    Reken,        // calculation item 1..1000
    Invoer,       // calculation input 6001..6800
    Code,         // own code total 1000..1800 (array of the person)
    CodeSamen,    // combined code total (array 6 + person)
    Veld,         // person field 10001..10200
    Antwoord,     // person answer 0..124
    // A value of a person's part of a side table of the return, by its
    // index in that part (a loss table: row x 6 + column).
    Jaarruimte,   // annuity room of earlier years, 8 years x 21 values
    NietGerZA,    // self-employed deduction not yet realised, 10 x 6
    VerliesAB,    // box-2 losses, 10 x 6
    VerliesOud,   // earlier box-1 losses, 10 x 6
    Andertarief,  // the person's reduced-rate percentage 0..1 (extended)
    // A relief fraction of the tax per box (extended): 3 box 1, 5 box 3.
    Breuk,
    // The year of a row of the loss tables of earlier years and the last
    // year its loss can be set off, the same for both persons: number
    // row x 2, + 1 for the last year. Shown, never typed.
    Verliesjaar,
};

// Whose value a row shows.
enum class TPaginaWie : uint8_t {
    Huidig,    // the person on screen
    Aangever,  // always the declarant
    Partner,   // always the partner
    Samen,     // calculation block 2 (both persons together)
    Blok4,     // calculation block 4 + the person on screen
};

// Section of a calculation item: 0, 1 or the person's own calculation variant.
constexpr int8_t SectieEigen = -1;

struct TPaginaKoppeling {
    const char* doos;     // box code, "0200.00"
    const char* control;  // control name
    TPaginaBron bron;
    int16_t nummer;       // item, input, code, field or answer number
    TPaginaWie wie = TPaginaWie::Huidig;
    int8_t sectie = 0;
    int8_t kolom = -1;    // grid cell; -1 for labels and radio groups
    int8_t rij = -1;
};

enum class TControlAard : uint8_t { Label, Grid, Radio };

// The kind of control a name stands for.
TControlAard AardVanControl(const QString& naam);

// Every binding of every hand-built page, in page order.
std::span<const TPaginaKoppeling> PaginaKoppelingen();
// The bindings of one box page (empty for a box without a hand-built page).
std::span<const TPaginaKoppeling> KoppelingenVanDoos(const QString& doos);
// The boxes that have a hand-built page, in table order.
QStringList DozenMetEigenPagina();

// The 43 boxes with a hand-built page and their page types.
struct TSpecialeDoos {
    int soort;
    const char* doos;
};
std::span<const TSpecialeDoos> SpecialeDozen();
int SoortVanDoos(const QString& doos);  // 0 for a box without a hand-built page

// The items of a radio group (in order) and the letter each stores; a
// group not listed is a yes/no group.
struct TRadioItems {
    const char* control;
    const char* items;    // "Nee|Ja|Starter"
    const char* letters;  // "njs"
};
const TRadioItems* RadioItemsVan(const QString& control);

// The column headings of a grid; a grid not listed has none.
struct TGridKoppen {
    const char* control;
    const char* koppen;  // "Jaar|Verlies|Resteert"
};
QStringList GridKoppenVan(const QString& control);

// A column heading of a page: a label right-aligned above the control it
// heads, in a row of its own above the row that `rij` starts.
enum class TKopTekst : uint8_t {
    PartnerSoort,        // "Huisgenoot", "Echtgenoot" or empty
    PartnerSoortSpatie,  // the same with a blank after it
    BeginJaar,           // "1 januari"
    PeriodeEinde,        // the last day of the person's period, "dd-mm-jjjj"
    Vast,                // the heading's own text
    Aangever,            // "Aangever" beside a partner's heading; empty without one
};
struct TPaginaKop {
    const char* doos;
    const char* naam;   // the label's name
    const char* boven;  // the control it heads
    const char* rij;    // the control that starts the heading's row
    TKopTekst tekst;
    const char* vast = nullptr;  // the text of a `Vast` heading
    int8_t kolom = -1;           // a grid's column it heads; -1 the whole control
};
// The column headings of a page, in page order.
std::span<const TPaginaKop> KolomKoppenVanDoos(const QString& doos);
// What a heading reads for person `persoon` on screen.
QString KolomKopTekst(const TPaginaKop& kop, int persoon);

// The caption the user reads beside a figure of the income overviews, by
// the declarant's (or an unpaired) control; empty for a control without one,
// which then shows its own name without the prefix of its kind.
QString BijschriftVan(const QString& control);
// The number of controls with a caption of their own.
int AantalBijschriften();
// The name of a control's caption label: "L" + the control's name, or the
// name a page's rules know it by ("LOverruleSO" for "kgSO").
QString BijschriftNaamVan(const QString& control);

// A note of a page: a text that explains or warns, which the page's layout
// rules show under their condition (the form kind of the person, an answer,
// an amount). It stands right under the control `na`, or at the end of the
// page without one.
struct TPaginaToelichting {
    const char* doos;
    const char* naam;
    const char* na;     // nullptr: at the end of the page
    const char* tekst;  // "%1" stands for an amount the rules fill in
};
std::span<const TPaginaToelichting> ToelichtingenVanDoos(const QString& doos);

// Resolved address of a binding for person `persoon` (0 or 1): section,
// block, array or person as the store expects them.
struct TBindingAdres {
    int sectie = 0;
    int blok = 0;
    int persoon = 0;  // input, field or answer owner; code-total array
};
TBindingAdres ResolveerAdres(const TPaginaKoppeling& k, int persoon);

// The stored record and byte offset of a side-table binding for person
// `persoon` (ERangeError for another source or an index outside the part).
struct TTabelPlek {
    ib::TRecordBytes* record;
    int offset;
};
TTabelPlek TabelPlek(const TPaginaKoppeling& k, int persoon);
bool IsTabelBron(TPaginaBron bron);
// A value a page shows that the calculation writes, so that a grid column
// of such values takes no typing: the loss years, the remaining amounts of
// the loss tables, and the loss of 2020, which follows from last year's
// income (rows 0..7 of the box-2 table hold the losses as typed).
bool IsBerekendeWaarde(const TPaginaKoppeling& k);
// The value a `Verliesjaar` binding shows; the address lives as long as the program.
int32_t* VerliesjaarAdres(const TPaginaKoppeling& k);

// A filled-state marker of a page: filled when the box it links to holds
// data (a code total of the person that is not 0, or for box 3 the
// person's calculation items 296 and 334); clicked, it goes to that box.
struct TGevuldMarkering {
    const char* doos;     // the page's box
    const char* control;  // the marker's name
    TPaginaWie wie;       // Huidig, Aangever or Partner
    int16_t code;         // own code total; 0 for the box-3 items
    const char* link;     // the box it names
};
std::span<const TGevuldMarkering> MarkeringenVanDoos(const QString& doos);
// Whether the marker is filled for the person on screen `persoon`.
bool MarkeringGevuld(const TGevuldMarkering& m, int persoon);

// The calculation step of page type `soort` for person `persoon`, run
// before every refresh of the page.
void VoerPaginaStapUit(int soort, int persoon);

// The three row lists: page type, number of rows and the current-row
// counter of a person (1-based).
struct TRijLijst {
    int soort;
    int rijen;
};
const TRijLijst* RijLijstVanSoort(int soort);
int32_t& RijTeller(int soort, int persoon);

// A column of the joint-items page: calculation section and block, or a
// separator (blok -1); the heading is that of the first grid.
struct TGezamenlijkeKolom {
    int sectie;
    int blok;
    QString kop;
};
// The columns for fiscal-partner state 0, 1 or 2 with the partner-kind text.
QList<TGezamenlijkeKolom> GezamenlijkeKolommen(int status, const QString& partnerSoort);
// The calculation items of the rows of the three joint-items grids.
std::span<const int> GezamenlijkeRijen(int grid);  // grid 0..2
