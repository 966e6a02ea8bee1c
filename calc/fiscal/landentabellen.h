#pragma once

// The fixed reference tables about countries: the country table with the
// Dutch country names, the ISO 3166-1 alpha-3 and alpha-2 codes and the
// ISO 4217 currency, and the table of withholding-tax rates of the tax
// treaties by country. Both are literal data built into the program.
//
// Country table: 250 rows; row 0 is "(geen)" with all codes empty, rows
// 1..249 follow the alphabetical order of the Dutch names.
// Treaty table: 97 rows; rows 0 and 95 are "(geen)" with an empty code and
// 25/25/25, rows 1..94 are the treaty countries and row 96 is "Nvt" with code
// "xxx" and 0/0/0.

#include <QStringView>

#include <span>

struct TLandTabelRij {
    QStringView Naam;     // at most 50 characters
    QStringView Code;     // alpha-3
    QStringView Valuta;   // ISO 4217; empty for a few territories
    QStringView Code2;    // alpha-2
};

struct TVerdragstariefRij {
    QStringView Naam;  // at most 22 characters
    QStringView Code;  // alpha-3
    double Dividend;   // withholding-tax rates in percent
    double Interest;
    double Royalty;
};

namespace landen {
constexpr int AantalLanden = 250;
constexpr int AantalVerdragsrijen = 97;
constexpr int LaatsteVerdragsland = 94;   // rows 1..94 are treaty countries
constexpr int LaatsteBronheffingRij = 95; // rows 1..95 are searched for a rate
}  // namespace landen

std::span<const TLandTabelRij> Landentabel();
std::span<const TVerdragstariefRij> Verdragstarieventabel();

// The EU/EEA countries (the Netherlands not among them), separated by "~";
// the members of the sub-list depend on the caller's flag.
QStringView EuEerLijst();
QStringView EuEerVlagLijst();
// Fund currency codes accepted besides the currencies of the country table.
QStringView ValutaFondscodes();
