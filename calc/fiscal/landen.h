#pragma once

// Lookups and checks on the country table and the treaty-rate table
// (landentabellen.h): country codes by name and the other way round,
// currencies, the validation and normalisation of country codes, the EU/EEA
// membership and the creditable foreign withholding tax by treaty.
// Codes are compared upper-cased (ASCII); names without regard to case.

#include <QString>

#include <cstdint>

// The alpha-3 code of the first of rows 1..249 whose trimmed name equals the
// trimmed name, ignoring case; empty for an empty or unknown name.
QString LandCodeBijNaam(const QString& naam);

// Approximate search by name (TekstAfstand): the code of the nearest row, the
// earlier row on a tie, and `naam` becomes that row's name. An empty name, or
// a name that no row comes near, gives an empty code and leaves `naam` as it
// was: a misspelt country must not silently become another country.
QString ZoekLandOpNaam(QString& naam);

// Name and currency of a code (trimmed, upper-cased); empty when unknown.
QString LandNaamBijCode(const QString& code);
QString ValutaBijLandCode(const QString& code);

// The upper-cased code (its first 3 characters) when it is a code of rows
// 1..249, otherwise "XXX".
QString GeldigeLandCode(const QString& code);

// A fund currency code or the currency of a row of the country table.
bool ValutaCodeGeldig(const QString& code);

// Upper-cased; "NL" and "NED" become "NLD".
QString NormaliseerLandCode(const QString& code);

// Upper-cases `code` in place (at most 40 characters). True for an empty code
// when `leegToegestaan`; for "NLD" the value of `nldToegestaan`; otherwise
// whether it is a code of rows 1..249 of the country table (`landentabel`)
// or of rows 1..94 of the treaty table.
bool LandCodeGeldig(QString& code, bool nldToegestaan, bool leegToegestaan, bool landentabel);

// EU/EEA country (exactly 3 characters); for GBR, GIB and CYP the flag.
bool IsEuEerLand(const QString& code, bool vlag);

bool IsBelSurAbw(const QString& code);
bool IsSurAbw(const QString& code);

// Creditable foreign withholding tax on income taxed abroad. Kind "x": the
// tax withheld; empty kind: 25%; "d" dividends, "i" interest, any other kind
// royalties at the treaty rate of the country (25% for a country without a
// treaty). Never more than the tax withheld, never negative.
int32_t BronheffingBijLand(int32_t inkomen, int32_t ingehouden, const QString& landcode, const QString& soort);
