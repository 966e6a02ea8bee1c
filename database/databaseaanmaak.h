#pragma once

// Turns an empty client database into a complete one: the base tables and
// the thirty own tables with all their columns, keys and indexes, the blob
// storage table(s) and the database information row. The embedded SQLite
// database is made this way on first start; a PostgreSQL database by the
// administrator's creation command.
//
// The schema that results is the one the upgrade steps lead to: the
// information row records the last upgrade step, so that no step runs on it.

#include <QString>
#include <QStringList>

class TTavDataModule;

// The schema upgrade step that a new database is at.
constexpr int kNieuweDatabaseUpdateNummer = 62;

// The order in which the tables are created, so that every foreign key
// refers to a table that already exists.
const QStringList& AanmaakVolgorde();

// Creates every missing table in one transaction; tables that exist are left
// as they are. On a secured database the roles qx_user and qx_dorop are made
// when missing and may use the schema, every table is granted, and the
// storage table of qx_dorop is made (granted to qx_dorop only). Answers false, with nothing changed, when a step failed; the failure
// has been reported.
bool MaakVolledigeDatabase(TTavDataModule& dm);
