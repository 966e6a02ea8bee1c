#pragma once

// Dates and periods as the return keeps them: short digit texts. A date is
// "ddmmyyyy" (older data "ddmmyy"), a day and month "ddmm", a period within
// the tax year "ddmm-ddmm" (or "ddmmddmm"). These helpers check, convert,
// compare and compute with those texts.
//
// A date-time value (TDatumTijd) counts days since 30-12-1899 with the time of
// day as the fraction. Each helper that reads a two-digit year completes it by
// its own rule, stated at the helper; they deliberately differ.

#include <QString>

#include <cstdint>

using TDatumTijd = double;

// Month names 0..13 ("" at 0, "januari" again at 13) and month lengths 0..12.
QString MaandNaamVan(int maand);  // range error outside 0..13
int MaandLengte(int maand);       // range error outside 0..12

bool IsSchrikkeljaar(int jaar);

// "ddmmyy" (century 20) or "ddmmyyyy"; each part a whole number.
bool IsGeldigeDatum(const QString& tekst);

// Days since 1-1-1600; 0 for a text that is not a valid date of 6 or 8
// characters. "yy" below 20 is 20yy, otherwise 19yy.
int32_t DatumNaarDagnummer(const QString& tekst);
// "ddmmyyyy" of a day number; on or before 31-12-1979 "00001980".
QString DagnummerNaarDatum(int32_t n);

// "ddmmyyyy" with each part clamped to a possible value.
QString MaakDatumTekst(int dag, int maand, int jaar);
QString TweeCijfers(int n);
QString VierCijfers(int n);
int GeefMaand(const QString& tekst);      // characters 3-4; 0 when not a number
QString MaandNaam(const QString& tekst);  // name of GeefMaand; range error outside 0..13
// "5 januari 2021"; "yy" below "80" is 20yy, otherwise 19yy.
QString DatumVoluit(const QString& tekst);
QString DatumMetScheidingstekst(const QString& tekst, const QString& scheiding);
QString DatumMetScheidingsteken(const QString& tekst, QChar scheiding);
QString DatumTijdMetScheidingstekst(const QString& scheiding, TDatumTijd x);
// "mmdd", "yymmdd" or "yyyymmdd" of a 4, 6 or 8 character text (the two-digit
// year is not completed); any other text unchanged.
QString DatumSorteerbaar(const QString& tekst);
bool DatumEerder(const QString& a, const QString& b);

// Date-time values. Patterns: d dd m mm yy yyyy h hh n nn s ss z zzz, text
// between quotes literally; "m" right after an hour means minutes.
QString DatumTijdNaarTekst(const QString& patroon, TDatumTijd x);  // empty within 0.1 of zero
QString DatumNaarTekst(TDatumTijd x);                              // "ddmmyyyy"; empty below 0.1
QString DatumTijdXML(TDatumTijd x);
TDatumTijd MaakDatumTijd(int jaar, int maand, int dag);  // EConversieFout for an impossible date
// Reads a date (only its digits count; "yy" is 20yy unless that is later than
// the tax year + 4, then 19yy) and a time "hhnn[ss[zzz]]". Raises ETavFout
// "ongeldige datum" / "ongeldige tijd" for a wrong number of digits and
// EConversieFout for an impossible date or time.
TDatumTijd TekstNaarDatumTijd(const QString& datum, const QString& tijd = QString());
QString DatumPlusDagen(int n, const QString& datum);
QString DatumMinDagen(int n, const QString& datum);
QString VolgendeDag(const QString& datum);
QString VorigeDag(const QString& datum);
QString DatumPlusWeken(int n, const QString& datum);
// The same day a year later (29-02 becomes 28-02); with `vrijdag` a Saturday
// or Sunday moves back to the Friday.
TDatumTijd JaarLater(bool vrijdag, TDatumTijd x);
QString DatumVolgendJaar(const QString& datum, bool vrijdag);
QString Vandaag();        // "ddmmyyyy"
QString VandaagDDMMJJ();  // "ddmmyy"
QString NuTijd();         // "hhnn"
void MsNaarUrenMinuten(int64_t ms, QString& uren, QString& minuten);

// The book year following one that ends on `vorigEinde`: begin and end as
// "ddmmyyyy"; false (reported through FoutMelding on an error) when there is
// none.
bool ConverteerBoekjaar(const QString& vorigEinde, QString& begin, QString& einde);

// Periods
QString PeriodeBegin(const QString& periode);
QString PeriodeEinde(const QString& periode);
QString PeriodeBeginDatum(const QString& periode, const QString& jaar);
QString PeriodeEindDatum(const QString& periode, const QString& jaar);
QString DagMaandMetJaar(const QString& ddmm, const QString& jaar);
bool OverlapPeriodes(const QString& p1, const QString& p2, QString& overlap);
QString OmvattendePeriode(const QString& p1, const QString& p2);
void HeelJaarBijEinde3112(QString& periode);
bool BegintOp0101(const QString& periode);
QString PeriodeVanafJaarbegin(const QString& periode, bool vlag);
QString RestPeriodeJaar(const QString& periode, const QString& jaar);
int Dag360(const QString& ddmm);
int AantalDagen360Periode(const QString& tekst);
int AantalDagenPeriode(const QString& periode, const QString& jaar);
int AantalDagenJaar(const QString& jaar);
