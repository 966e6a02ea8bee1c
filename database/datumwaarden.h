#pragma once

// Date-time values between the program (days since 30-12-1899, TDatumTijd)
// and the database fields (QDateTime on PostgreSQL, "yyyy-MM-dd hh:mm:ss"
// text on SQLite).

#include "foundation/datums.h"

#include <QDateTime>
#include <QVariant>

QDateTime NulDatumTijd();  // 30-12-1899 00:00
QDateTime DatumTijdNaarQDateTime(TDatumTijd x);
TDatumTijd QDateTimeNaarDatumTijd(const QDateTime& moment);
// True within 1e-8 of the zero date-time.
bool IsNulDatumTijd(TDatumTijd x);

// A field value as a date-time: NULL gives 0; a value that is no date-time
// raises ETavFout (invalid cast).
TDatumTijd VeldNaarDatumTijd(const QVariant& waarde, const QString& veld);
