#pragma once

// Changes to existing tables that the schema upgrade needs beyond adding
// columns: a column made NOT NULL or given another type, foreign, primary
// and unique keys laid or dropped, columns dropped.
//
// PostgreSQL alters the table in place. SQLite cannot alter a column or a
// constraint of an existing table: there the table is rebuilt (HerbouwTabel)
// to its layout in the table catalogue, keeping every row.

#include <QString>
#include <QStringList>

class TTavDataModule;

// SQLite only: rebuilds a table of the catalogue with the catalogue's columns
// (types, NOT NULL, defaults), keys and indexes, limited to the columns the
// table has now; columns the catalogue does not know are kept as they are,
// except those in zonderKolommen, which are left out. Keys whose columns are
// not all present are not laid. All rows are copied. The work runs in one
// transaction with foreign-key actions switched off, so that no cascade runs
// when the old table is dropped; rows that break a foreign key of the new
// layout, or a copy that fails, roll everything back. Raises ETavFout with
// the reason; must not be called inside a transaction.
void HerbouwTabel(TTavDataModule& dm, const QString& tabel, const QStringList& zonderKolommen = {});

// True when the column of the table has a foreign key to refTabel(refKolom).
bool HeeftForeignKey(TTavDataModule& dm, const QString& tabel, const QString& kolom, const QString& refTabel,
                     const QString& refKolom = QStringLiteral("ID"));

// Drops the foreign key on the column when there is one. On SQLite the key
// stays part of the table until its next rebuild.
void DropForeignKey(TTavDataModule& dm, const QString& tabel, const QString& kolom);

// Lays the foreign key of the column to refTabel(refKolom) unless it is
// there. PostgreSQL drops another key on the column first; SQLite rebuilds
// the table (the catalogue must hold the key). Failures are logged and
// answer false.
bool LegForeignKey(TTavDataModule& dm, const QString& tabel, const QString& kolom, const QString& refTabel,
                   const QString& refKolom = QStringLiteral("ID"));

// Makes a column NOT NULL (or NULL again). Answers false (reported) when it failed.
bool ZetKolomNietNull(TTavDataModule& dm, const QString& tabel, const QString& kolom, bool nietNull);

// Gives a column the integer type, keeping the values that are whole numbers.
bool WijzigKolomNaarInteger(TTavDataModule& dm, const QString& tabel, const QString& kolom);

// Lays the unique key "UQ_" + table on the columns (nothing when present).
bool LegUniqueKey(TTavDataModule& dm, const QString& tabel, const QStringList& kolommen);

// Replaces the primary key of the table by "PK_" + table on the columns.
bool LegPrimaryKey(TTavDataModule& dm, const QString& tabel, const QStringList& kolommen);

// The columns of the table's primary key, in key order.
QStringList PrimaryKeyKolommen(TTavDataModule& dm, const QString& tabel);

// Drops a column (its keys with it); true when it is absent.
bool DropColumn(TTavDataModule& dm, const QString& tabel, const QString& kolom);

// PostgreSQL: drops every unique key of the table; true on SQLite, where the
// keys go with the next rebuild. Errors are reported and answer false.
bool DropUniqueConstraints(TTavDataModule& dm, const QString& tabel);

// Sets the default of a column: PostgreSQL in place; SQLite rebuilds the
// table when the column does not yet have the catalogue's default.
void ZetKolomDefault(TTavDataModule& dm, const QString& tabel, const QString& kolom, const QString& waarde);
