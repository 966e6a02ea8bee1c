#pragma once

// The numbered schema upgrade steps 1 to 62. Each step adds columns, tables,
// keys, indexes, defaults or rights, and some convert data before they lay a
// constraint. Every step can run again on a database that already has its
// changes: columns and tables are added only when missing, keys are laid only
// when absent, and conversions find nothing left to convert.
//
// On SQLite a step that alters a column or a constraint rebuilds the table
// (schemawijziging.h); a new database is made at the last step directly.

#include "database/tabelcatalogus.h"

#include <QString>

#include <span>

class TTavDataModule;

// A column that a step adds when it is missing.
struct TStapKolom {
    int stap;
    const char* tabel;
    const char* kolom;
    TKolomSoort soort;
    int lengte;
    bool nietNull = false;
};

// A table that a step creates with its create routine when it is missing.
struct TStapTabel {
    int stap;
    const char* tabel;
};

std::span<const TStapKolom> UpgradeKolommen();
std::span<const TStapTabel> UpgradeTabellen();

// Runs one step. Steps 13, 21, 22, 28, 38 and numbers outside 1..62 have no
// work and answer true. A step stops at its first failing alteration and
// answers false after reporting it (most with the step's own failure text);
// steps 36, 46 and 59 to 62 let an exception pass to the caller.
bool VoerUpdateStapUit(TTavDataModule& dm, int stap);

// Registers every document kind the steps register, for a database made at
// the last step: the document lists join on these kinds.
void RegistreerVasteDocumentSoorten(TTavDataModule& dm);

// "GRANT SELECT, INSERT, DELETE, UPDATE ON " + table + " to qx_user" on a
// secured database, errors shown.
bool GrantAanUser(TTavDataModule& dm, const QString& tabel);
