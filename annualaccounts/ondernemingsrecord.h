#pragma once

// The enterprise link record (Ondernemingsrecord, 832 bytes) as the annual
// accounts fill it: where the enterprise's annual accounts are kept and the
// figures the return takes from them. Texts are a length byte and characters;
// the two percentages are 10-byte extended values.

#include "returndoc/ondernemingen.h"

#include <QString>

namespace olr {
constexpr int Eigenaar = 0;         // int32: 0 declarant, 1 partner, 2 both
constexpr int Opslag = 4;           // byte: 1 database document, 0 file
constexpr int DocumentID = 8;       // int32
constexpr int Bestandsnaam = 12;    // text of 40: empty none, "*" the return's own file
constexpr int EigenMap = 53;        // byte
constexpr int Map = 54;             // text of 128
constexpr int Naam = ond::OffNaam;  // text of 40
constexpr int Rechtsvorm = 224;     // text of 2: "EZ", "CV", "SV"
constexpr int Volgnummer = 308 + 4 * 57;    // figure 57
constexpr int DocumentVlag = 308 + 4 * 59;  // figure 59
constexpr int VorigJaarDocument = 308 + 4 * 60;  // figure 60
constexpr int PercentageAangever = 792;  // extended
constexpr int PercentagePartner = 812;   // extended
}  // namespace olr

// LeegOndernemingsrecord: every byte 0, then storage 1 (database document).
void LeegOndernemingsrecord(ib::TRecordBytes& link);

// This year's extension of annual-accounts files.
QString JaarstukExtensie();
// A file name made into an annual-accounts file name of at most maxLengte
// characters: trimmed, its extension removed, cut to leave room for this
// year's extension, then that extension.
QString MaakJaarstukBestandsnaam(const QString& naam, int maxLengte);

// The return's own annual-accounts file: the return's name (its path without
// extension) followed by this year's extension.
QString AangifteJaarstukBestand(const QString& aangifteNaam);
// BepaalJaarstukPad: where the link record says the annual-accounts file is.
// Empty without a file name; the return's own file for "*"; the stored
// folder plus the file name when the own-folder flag is set, otherwise the
// return's folder plus the file name.
QString BepaalJaarstukPad(const ib::TRecordBytes& link, const QString& aangifteNaam, const QString& aangifteMap);
