#pragma once

// Statement executors: they build INSERT, UPDATE and DELETE text and run it
// through the data module (every quoted literal travels as a bound
// parameter). Table and field names must be plain names; value texts must be
// literals made by the value builders (SqlTekstWaarde, SqlIntWaarde, ...);
// conditions and set lists may hold no ";" or comment outside their quoted
// literals (IsVeiligeConditie). Anything else raises ETavFout before a
// statement runs.

#include "foundation/datums.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

bool VoerSQLuit(const QString& sql, bool toon);
int VoerSQLuitMetParameters(const QString& sql, const QVariantList& parameters);
int VoerSQLuitAantal(const QString& sql);

// " INSERT INTO T (fields) VALUES (values)" with the pairs whose value text is
// not empty; raises "foutieve aanroep INSERT commando" for arrays of unequal length.
// toon: a failure is shown to the user (not when the row records an error
// that is being shown already).
bool InsertRecord(const QString& tabel, const QStringList& velden, const QStringList& waarden, bool toon = true);

// Deletes the rows whose field equals n; 0 without a statement for n = 0.
// Raises ETavFout with the data module's last error when the statement fails.
int VerwijderOpVeld(const QString& tabel, const QString& veld, qint64 n);

// UPDATE of T, optionally joined: join is "T1 <join words> T2" (one of them
// T), joinConditie the ON condition. Runs with the error shown.
bool UpdateTabelMetJoin(const QString& tabel, const QString& join, const QString& joinConditie,
                        const QString& setLijst, const QString& conditie, bool metJoin);
bool UpdateTabel(const QString& tabel, const QString& setLijst, const QString& conditie);

// " UPDATE T SET F=value WHERE condition" and the number of rows; raises
// "_UpdateTabel: conditie niet gevuld" for an empty condition, so that no
// whole-table update runs through these routines. (The leading underscore of
// the routine's established name is reserved in C++, hence the trailing one.)
int UpdateTabel_(const QString& tabel, const QString& veld, const QString& waarde, const QString& conditie);
int UpdateTabelStr(const QString& tabel, const QString& veld, const QString& tekst, const QString& conditie);
int UpdateTabelInt(const QString& tabel, const QString& veld, qint64 n, const QString& conditie,
                   bool schrijfNul = false);
int UpdateTabelBool(const QString& tabel, const QString& veld, bool waarde, const QString& conditie);
int UpdateTabelDatum(const QString& tabel, const QString& veld, const QString& conditie, TDatumTijd moment);
int UpdateTabelNull(const QString& tabel, const QString& veld, const QString& conditie);
int UpdateTabelStrOpID(const QString& tabel, const QString& veld, const QString& tekst, qint64 id);
int UpdateTabelIntOpID(const QString& tabel, const QString& veld, qint64 n, qint64 id);
int UpdateTabelBoolOpID(const QString& tabel, const QString& veld, bool waarde, qint64 id);
int UpdateTabelDatumOpID(const QString& tabel, const QString& veld, TDatumTijd moment, qint64 id);

// Moves the references from oudeKey to nieuweKey; 0 without a statement when
// they are equal.
int UpdateForeignKey(const QString& tabel, const QString& veld, qint64 oudeKey, qint64 nieuweKey);
