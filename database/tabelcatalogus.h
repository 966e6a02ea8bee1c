#pragma once

// The layouts of the tables of the client database, as data: columns in
// order with kind, size and null rule, the constraints in order, the indexes
// and the rights of the role qx_user on a secured database.
//
// Two groups: the thirty tables that the program has always created itself
// (EigenTabellen) and the base tables of clients, persons, offices, users,
// documents and so on (BasisTabellen) that an empty database needs before
// the program can use it.

#include <QString>
#include <QStringList>

#include <span>

enum class TKolomSoort : unsigned char {
    Auto,      // auto number
    Int,       // 32-bit integer
    Tekst,     // text of a given length
    MaxTekst,  // the longest text column of the provider
    Bool,
    Blob,
    Datum,     // date-time
    Geld,      // money, four decimals
};

struct TTabelKolomDef {
    const char* naam;
    TKolomSoort soort;
    int lengte;                       // only for TKolomSoort::Tekst
    bool nietNull;
    const char* standaard = nullptr;  // default value text, nullptr for none
};

enum class TConstraintSoort : unsigned char { PrimaryKey, Unique, ForeignKey };

struct TConstraintDef {
    TConstraintSoort soort;
    const char* kolommen;                // names joined by "," without blanks
    const char* refTabel = nullptr;      // foreign key: referenced table
    const char* refKolommen = nullptr;   // foreign key: referenced columns, nullptr for "ID"
    const char* toevoeging = nullptr;    // " ON DELETE CASCADE " or " ON UPDATE CASCADE "
};

// Rights granted to qx_user.
enum class TTabelRechten : unsigned char { Select, SelectInsertUpdate, SelectInsertDeleteUpdate };

struct TTabelDef {
    const char* naam;
    std::span<const TTabelKolomDef> kolommen;
    std::span<const TConstraintDef> constraints;
    std::span<const char* const> indexen;  // the columns of each index, joined by ","
    TTabelRechten rechten;
};

// The short notation of the literal layout tables.
namespace catalogusnotatie {
using K = TKolomSoort;
using C = TConstraintSoort;
using R = TTabelRechten;
constexpr bool NN = true;   // NOT NULL
constexpr bool NU = false;  // NULL
}  // namespace catalogusnotatie

// "SELECT", "SELECT, INSERT, UPDATE" or "SELECT, INSERT, DELETE, UPDATE".
QString RechtenTekst(TTabelRechten rechten);

// Splits a "," joined column list of the catalogue.
QStringList KolomLijst(const char* kolommen);

// The thirty tables with their own create routine, in catalogue order.
std::span<const TTabelDef> EigenTabellen();

// The base tables (clients, persons, companies, addresses, offices, users,
// documents and their links, document kinds, program users, tax offices,
// assessments, electronic assessment copies, client-year records, the
// database information row, the auto filter).
std::span<const TTabelDef> BasisTabellen();

// The layout of a blob storage table ("Standaardopslagtabel", "TavB_" + group);
// the name of the definition is "Standaardopslagtabel".
const TTabelDef& OpslagtabelDef();

// The layout of a client-year table ("TavUitSchatVelden", "TavUitExtraJaar");
// the name of the definition is "TavUitExtraJaar".
const TTabelDef& KlantJaarTabelDef();

// The definition of a table by name (case-insensitive) among both groups,
// nullptr when unknown.
const TTabelDef* ZoekTabelDef(const QString& naam);
