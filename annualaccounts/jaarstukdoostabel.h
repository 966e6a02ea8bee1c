#pragma once

// The box table of the annual accounts (JaarstukDoostabel): 156 rows of the
// return's box-table record, built once at start-up from one literal table.
// Item rows own six consecutive card totals (commercial, fiscal adjustment
// and fiscal, each at the end and the start of the year), fixed-asset rows
// add cost, residual and floor value and the depreciation columns, reserve
// rows hold previous balance, additions, withdrawals and the balance. Each
// row carries the formula character that completes its cards
// (JaarstukVeldBerekening). The build also fills the calculation's copy
// (code, formula, column items) that totals the cards.

#include "returndoc/tcode.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

enum class TJaarstukRijSoort : uint8_t { Kop, Vraag, Post, Activa, Reserve, Toelichting };

// The literal data of one row.
struct TJaarstukRijData {
    const char* code;
    const char* titel;
    TJaarstukRijSoort soort;
    std::array<int, 3> items;  // item base, or the items of a question or note row
    const char* regel;         // statement line of the official form
};

namespace jdt {
constexpr int MaxRijen = 175;
constexpr int AantalRijen = 156;
constexpr int GeenScherm = 100;
constexpr int MaxAgrarisch = 21;
extern const TJaarstukRijData Rijen[AantalRijen];
}  // namespace jdt

// One built row: the box-table record and what the annual accounts add.
struct TJaarstukCode {
    TCode Code;  // Code.KorteCode is the display code, Code.Routine the formula character
    TJaarstukRijSoort Soort = TJaarstukRijSoort::Kop;
    QString Regelcode;     // statement line, e.g. "4a2"
    QString Waarschuwing;  // e.g. "Totaal (fiscaal)niet negatief!"
    std::array<bool, 18> Berekend{};  // computed columns 1..18 (index 0..17)
    bool Agrarisch = false;
};

struct TAgrarischeCode {
    QString Code;
    bool Gebruikt = false;
};

// Builds the table (and the calculation's copy, and registers the card
// formulas with the calculation). Running it again rebuilds it.
void JaarstukDoostabel();
// Releases the rows (the end of the program and tests).
void VrijJaarstukDoostabel();

const std::vector<TJaarstukCode>& JaarstukRijen();
std::vector<TAgrarischeCode>& AgrarischeCodes();

// The 1-based position of the first row with this code (compared up to 9
// characters), 0 when absent.
int IndexInCodelijst(const QString& code);
// Copies the row of this code into `regel`, or a cleared row when absent;
// true when found.
bool LeesJaarstukCode(const QString& code, TCode& regel);
// The built row of a code, nullptr when absent.
const TJaarstukCode* JaarstukRij(const QString& code);
// The almanac keyword of a page of the annual-accounts screen (0 the
// overview, i the page of row i): the part of the accounts the page lies in,
// from the business data up to the VAT check.
QString JaarstukAlmanakTrefwoord(int pagina);
