#pragma once

// The constant data of the box table: one entry per row in build order.
// Members left out of an entry keep the defaults below, which are the values
// of a freshly appended row; the build (doostabel.cpp) copies each entry into
// its row.

#include <cstdint>

namespace dtdata {

// An amount column (nr 1..18) or the period-days code (nr 0).
struct TKolomData {
    uint8_t nr = 0;
    uint16_t item = 0;        // code number fed; 0 = none
    const char* kop = nullptr;
    uint8_t kopSoort = 0;     // 0 fixed text, 1 period begin, 2 period end
    uint8_t lengte = 0;       // 0 = hidden
    uint8_t positief = 0;
    int8_t valuta = -1;       // -1 = default (1 for columns 1..8, 0 for 9..18)
    uint8_t alleenLezen = 0;
};

struct TRegelData {
    const char* code = "";
    const char* titel = "";
    uint8_t soort = 0;
    int32_t niveau = 3;
    uint8_t scherm = 100;
    uint8_t routine = 0;
    const char* letters = "";
    int32_t inElektronischeAangifte = 1;
    const char* korteCode = "";
    const char* korteTitel = "";
    const char* groep = nullptr;      // builder group changes from this row on
    const char* navigatie = nullptr;  // navigation target changes from this row on
    const char* almanakOnderwerp = "";
    const char* helpOnderwerp = "Doos";
    const char* almanakVerwijzing = nullptr;  // nullptr = keep the one-NUL default
    int32_t paginaNummer = 0;
    uint16_t kenmerk = 501;            // the listing routine of the row
    const char* afdrukSoorten = "1234";  // digits of the print kinds the row prints in
    const char* omschrijvingKop = "Omschrijving";
    uint8_t omschrijvingLengte = 39;
    uint8_t datumSoort = 0;
    const char* datumKop = "";
    int32_t datumLengte = 0;
    const char* tekstKop = "";
    uint8_t tekstLengte = 0;
    uint8_t datum2Soort = 0;
    const char* datum2Kop = "";
    int32_t datum2Lengte = 0;
    const char* vlagLetters = "";
    const char* vlagKop = "";
    uint8_t heeftAdres = 0;
    uint8_t locatie = 0;
    const char* kolommenZonderTotaal = "";
    const char* kolommenNulWeglaten = "";
    const char* opmerking = "";
    const char* toelichting = "";
    const char* zoekwoorden = "";
    TKolomData kolommen[14] = {};
};

// Rows 1..91 come from the income builder, 92..121 from the deductions
// builder and 122..188 from the assets builder.
constexpr int EindeInkomen = 91;
constexpr int EindeAftrek = 121;
constexpr int AantalRegels = 188;

extern const TRegelData Regels[AantalRegels];

}  // namespace dtdata
