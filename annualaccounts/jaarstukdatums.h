#pragma once

// The dates of the annual accounts: the first and last day of the financial
// year (general fields 2 and 3), the date of cessation or transfer (field
// 34) and the date of sale of each parcel of land. They are stored as
// "ddmmyyyy", the form every reader takes; the pages take them as the
// grids' date columns do and show them as "dd-mm-jjjj".
//
// Older files may hold such a date as it was typed ("1-7-2020", "n.v.t.").
// A load reads it into the stored form where that can be done and keeps any
// other text, which the derivation of the enterprise record then marks, so
// that the check before sending names the field.

#include <QString>

#include <cstdint>

namespace jsd {
constexpr int VeldBoekjaarBegin = 2, VeldBoekjaarEinde = 3, VeldStakingsdatum = 34;
// The marks of dates that are no date, added up in one figure of the
// enterprise record.
constexpr int32_t DatumFoutBoekjaarBegin = 1, DatumFoutBoekjaarEinde = 2, DatumFoutStaking = 4, DatumFoutPerceel = 8;
}  // namespace jsd

// Whether the text is a stored date "ddmmyyyy" that exists.
bool IsJaarstukDatum(const QString& tekst);
// A stored date as the pages and prints show it, "dd-mm-jjjj"; any other
// text as it stands.
QString JaarstukDatumTekst(const QString& opgeslagen);
// A date text as an older file may hold it: "ddmmyyyy" when the grids' date
// columns read it as a date, empty when it holds no digit at all ("-",
// "n.v.t.", blanks: no date was meant); any other text trimmed, as it stands.
QString GelezenJaarstukDatum(const QString& tekst);
// Every date of the current annual accounts read so (after a load).
void LeesJaarstukDatums();
// The marks (jsd::DatumFout...) of the dates of the current annual accounts
// that hold a text but no date.
int32_t JaarstukDatumFouten();
