#pragma once

// Schema operations on the client database: making and dropping tables,
// adding and removing columns, foreign keys and indexes, probing tables,
// columns, indexes and keys, and the catalogue lookups of the server.
//
// Provider kind 0 is SQLite, kind 1 PostgreSQL. SQLite cannot add or drop a
// constraint of an existing table: its tables get every key in their CREATE
// TABLE, and the operations that would change a key there report that and
// answer false (or true when the asked key is already present).
//
// Table and column names must be plain identifiers; any other name raises
// ETavFout before a statement is built.

#include "database/tabelcatalogus.h"

#include <QString>
#include <QStringList>

class TTavDataModule;

// Executes " CREATE TABLE " + T + " (" + elements + ")" (logged); a database
// error raises ETavFout with the database's message.
void MaakTabel(TTavDataModule& dm, const QString& tabel, const QStringList& elementen);

// True when a user table of that name exists (case ignored). An empty name,
// or the bare storage prefix "TavB_", answers false without asking the
// database. Errors raise "Fout in TableExists:\r\n" + message.
bool TableExists(TTavDataModule& dm, const QString& tabel);

// True when the table has that column. A name with a leading or trailing
// blank raises "\"" + name + "\" heeft spaties in de veldnaam".
bool VeldBestaat(TTavDataModule& dm, const QString& tabel, const QString& kolom);

// Adds a column ("ALTER TABLE T ADD C" + type text, e.g. SqlTypeInteger + " NULL")
// unless it exists; false without a message for a login that is no
// administrator. Database errors raise.
bool VoegVeldToe(TTavDataModule& dm, const QString& tabel, const QString& kolom, const QString& typeTekst);

// Drops a column when it exists; same rules as VoegVeldToe.
bool VerwijderVeld(TTavDataModule& dm, const QString& tabel, const QString& kolom);

// Lays a foreign key on an existing table after dropping any key that sits on
// its columns; errors are logged only and answer false.
bool VoegForeignKeyToe(TTavDataModule& dm, const QString& tabel, const QStringList& kolommen,
                       const QString& refTabel, const QStringList& refKolommen);
bool VoegForeignKeyToe(TTavDataModule& dm, const QString& tabel, const QString& kolom, const QString& refTabel);

// Creates the index "IX_" + columns on the table; with behoudBestaande an
// index of that name on the table is left alone, otherwise it is dropped and
// made again. Errors are logged only and answer false.
bool MaakIndex(TTavDataModule& dm, const QStringList& kolommen, bool behoudBestaande, const QString& tabel);

// Drops an index of the table by its name; true when it is not there.
// Failures are reported ("Fout in DropIndex: \r\n") and answer false.
bool DropIndex(TTavDataModule& dm, const QString& index, const QString& tabel);

// Drops every index of the table that does not belong to a key.
bool DropAllIndex(TTavDataModule& dm, const QString& tabel);

// " DROP TABLE " + T, errors logged only.
bool VerwijderTabel(TTavDataModule& dm, const QString& tabel);

// Whether an index of that name exists on the table (the name as the program
// knows it; the qualified stored name is found too). Failures are reported
// ("Fout in HasIndex: \r\n") and answer false.
bool HasIndex(TTavDataModule& dm, const QString& index, const QString& tabel);

// The name of the first foreign key on a column of the table. Failures are
// reported ("Fout in GetForeignKey: \r\n") and answer false.
bool GetForeignKey(TTavDataModule& dm, const QString& tabel, const QString& kolom, QString& naam);

// Sets the default value of a column (errors logged only). SQLite cannot
// change a default after CREATE TABLE; a default that is already the asked
// one is left alone there.
void ZetDefault(TTavDataModule& dm, const QString& tabel, const QString& kolom, const QString& waarde);
void ZetDefaultInt(TTavDataModule& dm, const QString& tabel, const QString& kolom, int waarde);

// Server catalogue (PostgreSQL); on SQLite they raise "Deze functie is alleen
// geschikt voor SQLserver en MSDE". Kinds: "PK" primary key, "UQ" unique key,
// "F" foreign key, "C" check; "D" (default constraints) has no rows on
// PostgreSQL, whose defaults are properties of the column.
qint64 GeefObjectID(TTavDataModule& dm, const QString& naam);
QString GeefConstraintNaam(TTavDataModule& dm, qint64 objectId, const QString& soort);
QString GeefPrimaryKeyNaam(TTavDataModule& dm, const QString& tabel);
void GeefConstraintNamen(TTavDataModule& dm, const QString& tabel, const QString& soort, QStringList& lijst);

// " ALTER TABLE " + T + " DROP " + " CONSTRAINT " + name, errors shown.
bool VerwijderConstraint(TTavDataModule& dm, const QString& tabel, const QString& naam);

// Drops the primary key of the table; false when it has none.
bool RemovePrimaryKeys(TTavDataModule& dm, const QString& tabel);

// On a secured database: "GRANT " + rights + " ON " + T + " to " + role,
// errors shown; true when the statement succeeded or none was needed.
bool GrantAanRol(TTavDataModule& dm, const QString& tabel, TTabelRechten rechten, const QString& rol);
bool GrantAanQxUser(TTavDataModule& dm, const QString& tabel, TTabelRechten rechten);

// The role that gets the table rights on a secured database.
QString QxUserRol();
