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

// A date that reached a date column as a number or text: a "ddmmyyyy" text
// written unconverted (SQLite keeps 01062022 as the number 1062022), a
// "ddmmyy" text (010622 as 10622), a number or text "yyyymmdd", a text
// "d-m-yyyy" (also with "/" or "." between the parts, leading zeros
// optional) or a serial day number (days since 30-12-1899, the program's own
// count; a fraction is the time of day). Only readings with a year from 1800
// to 2199 count. The date when exactly one reading gives one; 0 when the
// value reads as no date or as two different dates, so that it is never
// replaced by a guess.
TDatumTijd DatumUitOpgeslagenVorm(const QVariant& waarde);

// A field value as a date-time: NULL gives 0; a number or text in one of the
// forms above gives the date it meant; any other value that is no date-time raises
// ETavFout (invalid cast).
TDatumTijd VeldNaarDatumTijd(const QVariant& waarde, const QString& veld);
