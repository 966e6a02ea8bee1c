#pragma once

// Text builders of the schema: column elements, constraint clauses, the
// CREATE TABLE text, names of keys and indexes, and the GRANT text. They
// return text only and execute nothing.
//
// Names of schema objects: "PK_" + table, "UQ_" + table, "FK_" + table + the
// referencing columns run together, "IX_" + the indexed columns run together
// (without the table name). Index names are unique per table only, while both
// engines demand unique index names per database (SQLite) or schema
// (PostgreSQL): the name stored in the database is the index name qualified
// with its table (FysiekeIndexNaam), and the probes map it back (LogischeIndexNaam).

#include "database/tabelcatalogus.h"

#include <QString>
#include <QStringList>

// Column element: name + type text + " NULL" or " NOT NULL".
QString MaakKolomElement(const QString& kolom, const QString& typeTekst, bool nietNull);

// " CONSTRAINT PK_" + T + " PRIMARY KEY (" + columns joined by ", " + ")".
QString MaakPrimaryKey(const QString& tabel, const QStringList& kolommen);
QString MaakPrimaryKey(const QString& tabel, const QString& kolom);

// " CONSTRAINT UQ_" + T + " UNIQUE(" + columns joined by ", " + ")".
QString MaakUnique(const QString& tabel, const QStringList& kolommen);

// "FK_" + T + the columns run together.
QString MaakForeignKeyNaam(const QString& tabel, const QStringList& kolommen);

// " CONSTRAINT FK_.. FOREIGN KEY  (cols) REFERENCES RefTabel(refcols)". The
// referenced list is used with as many names as the referencing list has;
// a shorter referenced list raises ETavFout.
QString MaakForeignKey(const QString& tabel, const QStringList& kolommen, const QString& refTabel,
                       const QStringList& refKolommen);
// One column referring to the ID column of the referenced table.
QString MaakForeignKey(const QString& tabel, const QString& kolom, const QString& refTabel);

// " CREATE TABLE " + T + " (" + elements joined by "," + ")".
QString MaakCreateTableTekst(const QString& tabel, const QStringList& elementen);

// "IX_" + the columns run together.
QString MaakIndexNaam(const QStringList& kolommen);

// The name under which an index of a table is stored in the database:
// index + "__" + table, shortened with a checksum when it would pass the
// 63 characters that PostgreSQL keeps of a name.
QString FysiekeIndexNaam(const QString& index, const QString& tabel);

// The index name of a stored index of the table: the stored name without its
// table qualification; a name without one (made by another program) stays as
// it is.
QString LogischeIndexNaam(const QString& fysiekeNaam, const QString& tabel);

// "GRANT " + rights + " ON " + T + " to " + role.
QString MaakGrantTekst(const QString& tabel, TTabelRechten rechten, const QString& rol);

// The column type text of a column kind in the current dialect (the type
// texts of sqldialect.h; a MaxTekst column gets the provider's longest text).
QString KolomTypeTekst(TKolomSoort soort, int lengte);

// Raises ETavFout unless the name is a plain identifier ([A-Za-z_][A-Za-z0-9_]*).
void ControleerSchemaNaam(const QString& naam);
