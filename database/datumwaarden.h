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

// A "ddmmyyyy" date text that reached a date column unconverted: SQLite
// keeps it as the number it looks like, without its leading zero (01062022
// becomes 1062022). The date it meant, or 0 when the value is no such number.
TDatumTijd DatumUitDatumGetal(const QVariant& waarde);

// A date that another program wrote in a form of its own: a text "d-m-yyyy"
// (also with "/" or "." between the parts, leading zeros optional), a number
// or text "yyyymmdd", or a serial day number (days since 30-12-1899, the
// program's own count; a fraction is the time of day). The date it is, or 0
// when the value is none of these.
TDatumTijd DatumUitAndereVorm(const QVariant& waarde);

// A field value as a date-time: NULL gives 0; such a date number or other
// form gives the date it meant; any other value that is no date-time raises
// ETavFout (invalid cast).
TDatumTijd VeldNaarDatumTijd(const QVariant& waarde, const QString& veld);
