#pragma once

// The two SQL dialects of the client database. Provider kind 0 is the SQLite
// file database, kind 1 the PostgreSQL server; the kind is read from the
// access settings of the data module at the moment of the call.
//
// Text columns compare without regard to case on both engines: SQLite text
// columns carry COLLATE NOCASE, PostgreSQL text columns are CITEXT (the
// extension is created with the database, see SqlDatabaseVoorbereiding).

#include <QString>
#include <QStringList>

namespace providersoort {
constexpr int SQLite = 0;      // "J..." in the access settings
constexpr int PostgreSQL = 1;  // "S..." in the access settings
}  // namespace providersoort

// The provider kind of the data module; SQLite when there is no data module.
int HuidigeProviderSoort();

// Column type texts, set by ZetSqlTypen at every connect. Each has one blank
// before and one after.
extern QString SqlTypeAutoNummer;  // the ID column: auto-numbered, carries the primary key on SQLite
extern QString SqlTypeInteger;
extern QString SqlTypeChar;
extern QString SqlTypeVarchar;
extern QString SqlTypeBoolean;
extern QString SqlTypeBlob;
extern QString SqlTypeGeld;
extern QString SqlTypeDatum;
// Follows the type of every text column made with SqlTypeChar or
// SqlTypeVarchar (and their length): " COLLATE NOCASE " on SQLite, empty on
// PostgreSQL, where CITEXT compares without case by itself.
extern QString SqlTekstCollatie;

// Sets the column type texts for a provider kind; another kind changes nothing.
void ZetSqlTypen(int providerSoort);

// A text column of the given length: SQLite " TEXT (n) COLLATE NOCASE ",
// PostgreSQL " CITEXT " (length checks are the writers' concern there).
QString SqlTekstType(int lengte);

// Statements that a new, empty database needs before its tables are made
// (PostgreSQL: the CITEXT extension). Empty for SQLite.
QStringList SqlDatabaseVoorbereiding(int providerSoort);

// An identifier (table, column) checked against [A-Za-z_][A-Za-z0-9_]* and
// quoted for the dialect; PostgreSQL names fold to lower case as unquoted
// names do. Raises ETavFout for any other text.
QString QuoteIdentifier(const QString& naam, int providerSoort);
QString QuoteIdentifier(const QString& naam);
bool IsGeldigeIdentifier(const QString& naam);
