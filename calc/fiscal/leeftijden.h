#pragma once

// Ages, state-pension age and 360-day periods. Birth dates are texts
// "ddmmyyyy"; periods are texts "ddmm-ddmm" within the tax year. The
// pension-age code is an age in whole years on the scale on which 65 is the
// pension age: 65 or more means reached before the year, 64 reached during
// the year, below 64 not reached in the year.

#include <QString>

#include <cstdint>

// Age at 1 January of `jaar`: -3 for a text that is not 8 characters or whose
// year part is not a number, -2 for a birth year after `jaar` or more than
// 120 years before it, otherwise jaar - birth year - 1 (-1: born in the year).
int32_t LeeftijdBeginJaar(QStringView geboortedatum, int jaar);

// "Leeftijd op 01-01-2021 is .. jaar", "Geboren in 2021", "Foutieve datum"
// or empty (at most 40 characters).
QString LeeftijdTekst(QStringView geboortedatum);

// Year, month and day of an 8-character date, read in that order and stopping
// at the first part that is not a number; all 0 otherwise.
void SplitsDatum(QStringView datum, int32_t& jaar, int32_t& maand, int32_t& dag);

// Years, days and months between two dates on the 30-day-month scale.
void VerschilDatums(QStringView van, QStringView tot, int32_t& jaren, int32_t& dagen, int32_t& maanden);

// State-pension age of the years 2012..2024.
struct TAOWLeeftijd {
    int32_t Jaar;
    int32_t Jaren;
    int32_t Maanden;
};
constexpr int AOWEersteJaar = 2012;
constexpr int AOWLaatsteJaar = 2024;
// The table row of a year of 2012..2024 (range error otherwise).
const TAOWLeeftijd& AOWLeeftijdTabel(int jaar);
// The number of rows of the table (13).
int AOWLeeftijdTabelGrootte();

bool AOWLeeftijdBereikt(int jaar, int32_t jaren, int32_t maanden);
int32_t AOWLeeftijdInJaren(int32_t jaren, int32_t maanden, int jaar);

// Whether pension age is reached during `jaar`; gives the pension-age code and
// the month (1..12) in which it is reached (0 when not in the year).
// `peildatum` (the date of death) ends the year when it lies in it.
bool AOWDatum(QStringView geboortedatum, QStringView peildatum, int jaar, int32_t& code, int32_t& maand);

// Month of a date in 2021, otherwise 0.
int32_t MaandIn2021(QStringView datum);

// Days of a period "ddmm-ddmm" of 2021 on a 360-day basis (30/360), both
// ends counted: every month has 30 days (the 31st counts as the 30th, a
// period ending on 28 or 29 February runs to the 30th), so a whole month is
// 30 days, a half year 180, the whole year 360 and a period of one day 1.
// 0 for anything that does not hold exactly 8 digits or ends before it
// starts.
int32_t Periode360Dagen(QStringView periode);

// Days (360 basis) of a period "ddmm-ddmm" that lie before the first day of
// month `maand` of 2021: the part up to the end of the month before it, so
// that a whole year before month m gives (m - 1) x 30. 0 for month 1 or
// without overlap.
int32_t Periode360DagenVoorMaand(const QString& periode, int32_t maand);
