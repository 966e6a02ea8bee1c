#pragma once

// The built-in table of the tax offices of the tax authority (96 rows) and
// the line text of an office in choice lists. It is data that both the
// calculation (the office index of a return) and the client database (the
// tax-office code table) read, so it lives here, below both.

#include <QString>

#include <span>

struct TBelastingkantoorRij {
    int BeCode;
    const char* Plaats;     // at most 25 characters
    const char* SoortInsp;  // "P", "O", "GO", "pO" or "Po"; at most 7
    const char* Regio;
    const char* Straat;
    const char* PcStraat;
    const char* Postbus;
    const char* PcPostbus;
    const char* AntwoordNr;
    const char* PcAntwNr;
    const char* TelefoonNr;
    const char* FaxNr;
    const char* PostPlaats;
    const char* BezoekPlaats;
};

std::span<const TBelastingkantoorRij> Belastingkantoren();
// The code right-aligned in three characters, a blank and the town.
QString BelastingkantoorTekst(int beCode, const QString& plaats);
