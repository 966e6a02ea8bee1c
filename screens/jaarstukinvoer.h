#pragma once

// What the pages of the annual accounts read from a field the user typed
// in: an amount as the grids' amount columns read it ("100.000", "€ 900",
// "12,50" rounded to whole euros), a date as their date columns read it
// ("1-7-2020", "01-07-2020", "01072020"). A text they refuse is reported at
// once with the grid's message, headed by the field's name; the caller then
// keeps the value it had.

#include <QString>

#include <cstdint>

// False (after the message) for a text that is no amount; empty is 0.
bool LeesJaarstukBedrag(const QString& veld, const QString& tekst, int32_t& waarde);
// The date as stored, "ddmmyyyy", or empty for an empty field; false (after
// the message) for a text that is no date.
bool LeesJaarstukDatum(const QString& veld, const QString& tekst, QString& datum);
