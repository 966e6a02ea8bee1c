#pragma once

// The built-in table of the tax offices of the tax authority (96 rows) and
// the line text of an office in choice lists. It is data that both the
// calculation (the office index of a return) and the client database (the
// tax-office code table) read, so it lives here, below both.

#include "foundation/idstringlist.h"

#include <QString>

#include <cstdint>

#include <span>

struct TBelastingkantoorRij {
    int BeCode;
    const char* Plaats = "";     // at most 25 characters
    const char* SoortInsp = "";  // "P", "O", "GO", "pO" or "Po"; at most 7
    const char* Regio = "";
    const char* Straat = "";
    const char* PcStraat = "";
    const char* Postbus = "";
    const char* PcPostbus = "";
    const char* AntwoordNr = "";
    const char* PcAntwNr = "";
    const char* TelefoonNr = "";
    const char* FaxNr = "";
    const char* PostPlaats = "";
    const char* BezoekPlaats = "";
    const char* Belastingen = "";  // "IB VPB", "IB VPB Erf" or "IB VPB Erf Schenk"; at most 81
};

constexpr int AantalBelastingkantoren = 96;

std::span<const TBelastingkantoorRij> Belastingkantoren();
// The code right-aligned in three characters, a blank and the town.
QString BelastingkantoorTekst(int beCode, const QString& plaats);
QString BelastingkantoorTekst(const TBelastingkantoorRij& rij);
// The text of record n (1..96); a range error for another n.
QString InspectieTekst(int n);
// The position 1..96 of the first office with that number; -1 when none has it.
int ZoekBelastingkantoor(int32_t kantoornummer);

// The offices by kind, for the office choosers: private persons ("P" and the
// mixed kinds "pO", "Po"), enterprises ("O" and the mixed kinds) and large
// enterprises ("GO"); each entry the office text with its number as id.
struct TBelastingkantoorLijsten {
    TIDstringlist Particulieren;
    TIDstringlist Ondernemingen;
    TIDstringlist GroteOndernemingen;
};
TBelastingkantoorLijsten& BelastingkantoorLijsten();
void ResetBelastingkantoorLijsten();
// Fills the three lists (start-up).
void VerdeelBelastingkantoren();
