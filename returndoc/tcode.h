#pragma once

// The row record of the box table (TCode): what a box of cards is called,
// which card columns it shows with which headings and widths, which code
// number each amount column feeds, which per-box routine derives computed
// columns, where the box sits in the navigation and which help texts belong
// to it. Also the row helpers of the card unit: InitCode, CodeOmschrijving
// and VulTocRec with the navigation entry TTocRec it fills.

#include "foundation/checkedint.h"

#include <QString>

#include <cstdint>
#include <set>

// A heading of an amount column. Most headings are fixed texts; the headings
// "01/01" and "31/12" refer to the period texts of the return (begin and end
// of the tax period), so they follow the period when a person died in the
// tax year.
struct TKolomKop {
    enum Soort : uint8_t { Vast = 0, PeriodeBegin = 1, PeriodeEinde = 2 };
    Soort verwijzing = Vast;
    QString vast;

    // The heading as shown now: the fixed text, or the live period text up
    // to its closing NUL character.
    QString Tekst() const;
    bool operator==(const TKolomKop&) const = default;
};

struct TCode {
    uint8_t Soort = 0;              // 0/1 column grid, 2 description only, 3 card form
    QString Code;                   // "nnnn.nn", at most 7 characters
    QString KorteCode;              // at most 7; differs from Code in a second view of a box
    QString Letters;                // "M", "C", "x" capability letters, at most 10
    QString Titel;
    QString KorteTitel;
    QString Groep;
    QString AlmanakOnderwerp;
    QString HelpOnderwerp;
    QString AlmanakVerwijzing;      // one NUL character when not set; empty = no almanac line
    int32_t PaginaNummer = 0;
    QString OmschrijvingKop;
    uint8_t OmschrijvingLengte = 0;  // 0 = no description column
    QString DatumKop;
    uint8_t DatumSoort = 0;         // 0 none, 1 date, 2 period, 3 year, 4 free text
    int32_t DatumLengte = 0;
    QString TekstKop;
    uint8_t TekstLengte = 0;
    QString Datum2Kop;
    uint8_t Datum2Soort = 0;
    int32_t Datum2Lengte = 0;
    ib::BereikArray<uint16_t, 0, 18> ItemNummers;  // code number fed by each column; 0 = period days
    ib::BereikArray<uint8_t, 1, 18> KolomLengte;    // 0 = column not shown
    ib::BereikArray<TKolomKop, 1, 18> KolomKop;
    ib::BereikArray<uint8_t, 1, 18> KolomPositief;
    ib::BereikArray<uint8_t, 1, 18> KolomValuta;    // 0 none, 1 normal, 2 special
    ib::BereikArray<uint8_t, 1, 18> KolomAlleenLezen;
    QString VlagLetters;            // characters allowed in the flag column, at most 17
    QString VlagKop;
    uint8_t Routine = 0;            // per-box routine 1..62; 0 = none
    uint8_t SchermNummer = 100;     // 100 card box; 101..147 special screen
    QString Opmerking;
    QString Toelichting;            // lines separated by CR LF
    QString Navigatie;
    QString Zoekwoorden;            // separated by "~"
    uint16_t Kenmerk = 0;           // the listing routine: 500 none, 501 card table, 502.. a section
    std::set<uint8_t> KenmerkSet;   // the print kinds in which the row prints
    QString KolommenZonderTotaal;   // digits of columns 1..8, at most 9
    QString KolommenNulWeglaten;    // digits of columns 1..8, at most 9
    int32_t ExtraVlag = 0;
    int32_t InElektronischeAangifte = 1;
    int32_t Niveau = 0;             // 2 chapter, 3 box, 4 sub-box
    uint8_t HeeftAdres = 0;
    uint8_t Locatie = 0;            // 0 none, 1 place fields, 2 place fields and country
};

// The empty row: every text empty except AlmanakVerwijzing (one NUL
// character), every number and flag 0, every column heading empty; then
// SchermNummer 100 and InElektronischeAangifte 1.
void InitCode(TCode& regel);

// KorteCode followed by two blanks, the two together cut to 9 characters,
// then the title.
QString CodeOmschrijving(const TCode& regel);

// An entry of the main window's table of contents, through which the
// navigation tree and the search reach a page. The main window owns the
// list; the box table only fills entries (VulTocRec).
struct TTocRec {
    QString Titel;
    QString CodeTekst;
    int32_t Niveau = 0;       // 1 section screen, 2 page, deeper levels for records the screens add
    int32_t PaginaIndex = 0;  // -1: the record of the section screen itself
    int32_t SubFormIndex = 0;
    int32_t ItemNummer = 0;
    int32_t WaarschuwingAangever = 0;
    int32_t WaarschuwingPartner = 0;
    QString Trefwoorden;
    QString Verwijzing;
    QString Pad;
    TTocRec* Zelf = nullptr;  // the list's own copy
};

// Fills a navigation entry for a box row on a page: cleared first; title =
// the short title when set, otherwise the title; code text =
// CodeOmschrijving; level = Niveau; page index = pagina; keywords =
// Zoekwoorden and reference = KorteCode.
void VulTocRec(const TCode& regel, int pagina, TTocRec& rec);
