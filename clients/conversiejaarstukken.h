#pragma once

// Converting the annual accounts of an enterprise of last year's return into
// this year's: the year and the dates move one year on, this year's texts and
// side areas are emptied, the cards keep what the take-over level allows
// (their columns moved to this year's places) and the investment records of
// earlier years are renumbered from 301.

#include "clients/conversiekaart.h"

#include <QString>

#include <span>

class TKaart;
struct TJaarstukData;

// The column moves of an annual-accounts card by its code, in order; a move
// from column 0 sets the column to 0.
std::span<const TKolomOvername> JaarstukKaartKolommen(const QString& code);
// The card in the current-card buffer's form, converted in place.
void ConverteerJaarstukKaart(TKaart& kaart);

// Renumbers the investment records: those of numbers 301..350 and then 1..100
// that still carry a depreciation (243 > 0) become 301, 302, ... (at most up
// to 350); every other record is blank with its number.
void HernummerJaarstukInvesteringen(TJaarstukData& data);

// Year, dates, texts, cards and side areas of the current enterprise's
// annual accounts at the take-over level.
void ConverteerJaarstukGegevens(TJaarstukData& data, int niveau);

// One enterprise (made current): converted unless its year is already
// "2021" ("Jaarstukken <name> zijn al geconverteerd!"), its rows appended to
// the return's investment register, its totals recomputed, its file name
// given this year's extension, and saved. False when it could not be made
// current or saved (reported).
bool ConverteerJaarstuk(int index, int niveau);
// Every enterprise in list order; an error ends the loop and is shown as
// "Fout bij converteren jaarstukken:" with the error text.
void ConverteerJaarstukken(int niveau);

// Offsets in the general data record.
namespace jsconv {
constexpr int OffBeginDatum = 41;
constexpr int OffEindDatum = 82;
constexpr int OffJaar = 1189;
}  // namespace jsconv
