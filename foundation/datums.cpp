/*
 * Checks, converts and calculates with dates in three forms: digit texts such as "ddmmyyyy",
 * TDatumTijd values counting days from 30-12-1899, and year-less periods "ddmm-ddmm". Adding days
 * to a text runs through TekstNaarDatumTijd and back through DatumNaarTekst, while counting the
 * days of a period uses a separate day number. The length of a text decides how it is read.
 * Conversion to TDatumTijd raises on a wrong date, whereas the checks and period functions mostly
 * answer with false, 0 or an empty text. The tax year from Belastingjaar() steers the century of
 * two-digit years in TekstNaarDatumTijd and limits ConverteerBoekjaar.
 */
#include "foundation/datums.h"

#include "foundation/belastingjaar.h"
#include "foundation/checkedint.h"
#include "foundation/errormessage.h"
#include "foundation/getallen.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <array>
#include <cmath>
#include <exception>

namespace {

// Index 0 is the empty name for "no month" and index 13 is January again, so the month after
// December can be asked for without wrapping.
constexpr std::array<const char*, 14> kMaandNamen = {
    "", "januari", "februari", "maart", "april", "mei", "juni", "juli",
    "augustus", "september", "oktober", "november", "december", "januari",
};
// February stands at 28; Lengte adds the leap day. Entry 0 has length 0, which DagnummerNaarDatum
// needs to step from month 0 into January.
constexpr std::array<int, 13> kMaandLengtes = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Day 0 of the TDatumTijd scale: 31-12-1899 is 1 and 29-12-1899 is -1.
const QDate& NulDatum()
{
    static const QDate nul(1899, 12, 30);
    return nul;
}

constexpr long long kMsPerDag = 86400000LL;

// Characters 1-based from `van`, at most `aantal`.
QString Deel(const QString& tekst, int van, int aantal) { return van > tekst.size() ? QString() : tekst.mid(van - 1, aantal); }
// Returns a view into the given text without copying, so that text has to outlive the result. A
// start beyond the end gives an empty view.
QStringView DeelView(QStringView tekst, int van, int aantal)
{
    return van > tekst.size() ? QStringView() : tekst.mid(van - 1, aantal);
}

// A part of a date text as a whole number; false when it is none.
bool Getal(QStringView tekst, int& waarde)
{
    int32_t w = 0;
    const bool ok = TekstNaarIntOk(tekst, w);
    // Set to 0 on failure as well, so that callers may ignore the result and have the later range
    // check refuse the 0.
    waarde = ok ? w : 0;
    return ok;
}

// Length of a month, 29 for February of a leap year.
int Lengte(int maand, int jaar) { return maand == 2 && IsSchrikkeljaar(jaar) ? 29 : MaandLengte(maand); }

// The date part and the time of day (ms) of a date-time value. For a negative
// value the fraction still counts forward from midnight.
void Ontleed(TDatumTijd x, QDate& datum, long long& ms)
{
    // Truncates towards zero instead of rounding down. For -1.25 the day part is -1 and the rest
    // 0.25, which is 29-12-1899 at 06:00.
    const double dagen = std::trunc(x);
    ms = std::llround(std::fabs(x - dagen) * kMsPerDag);
    // Rounding can produce a full 86400000 ms, which is no time of day; it becomes the last
    // millisecond of the same day.
    if (ms >= kMsPerDag) ms = kMsPerDag - 1;
    datum = NulDatum().addDays(static_cast<qint64>(dagen));
}

// Gives the time as a fraction of a day, so 12:00 is 43200000 / 86400000 = 0.5. Parts out of range
// raise and do not roll over into the next unit.
TDatumTijd MaakTijd(int uur, int minuut, int seconde, int ms)
{
    if (uur < 0 || uur > 23 || minuut < 0 || minuut > 59 || seconde < 0 || seconde > 59 || ms < 0 || ms > 999)
        throw EConversieFout(QStringLiteral("Ongeldig argument voor tijdcodering"));
    return ((uur * 3600000.0) + minuut * 60000.0 + seconde * 1000.0 + ms) / kMsPerDag;
}

}  // namespace

QString MaandNaamVan(int maand) { return QString::fromLatin1(kMaandNamen[ib::ChkIndex(maand, 0, 13)]); }

int MaandLengte(int maand) { return kMaandLengtes[ib::ChkIndex(maand, 0, 12)]; }

// Century years are leap years only when divisible by 400: 2000 is one, 1900 is not.
bool IsSchrikkeljaar(int jaar) { return (jaar % 4 == 0 && jaar % 100 != 0) || jaar % 400 == 0; }

namespace {

bool GeldigeDatum(QStringView tekst)
{
    // For a six-character text the century stays 20. That does not affect the leap test: years 01
    // to 99 have the same leap years in 19yy and 20yy, and Dagnummer reads 00 as 2000.
    int dag = 0, maand = 0, eeuw = 20, jaar = 0;
    if (tekst.size() == 6) {
        if (!Getal(DeelView(tekst, 5, 2), jaar)) return false;
    } else if (tekst.size() == 8) {
        if (!Getal(DeelView(tekst, 5, 2), eeuw) || !Getal(DeelView(tekst, 7, 2), jaar)) return false;
    } else {
        return false;
    }
    if (!Getal(DeelView(tekst, 1, 2), dag) || !Getal(DeelView(tekst, 3, 2), maand)) return false;
    // A negative part is refused as well as a zero one.
    if (dag <= 0 || maand <= 0 || eeuw <= 0 || jaar < 0 || dag > 31 || maand > 12) return false;
    // The limit is exclusive: below 30 allows 29 February in a leap year, below 29 stops at the
    // 28th in others.
    if (maand == 2) return dag < (IsSchrikkeljaar(eeuw * 100 + jaar) ? 30 : 29);
    if (maand == 4 || maand == 6 || maand == 9 || maand == 11) return dag != 31;
    return true;
}

// Counts days from 1-1-1600, a different zero point from TDatumTijd, so the two must not be mixed.
// A text that is no valid date gives 0.
int32_t Dagnummer(QStringView tekst)
{
    if ((tekst.size() != 6 && tekst.size() != 8) || !GeldigeDatum(tekst)) return 0;
    int dag = 0, maand = 0, jaar = 0;
    Getal(DeelView(tekst, 1, 2), dag);
    Getal(DeelView(tekst, 3, 2), maand);
    if (tekst.size() == 6) {
        Getal(DeelView(tekst, 5, 2), jaar);
        // Two-digit years turn at 20 here: 19 is 2019 and 20 is 1920. DatumVoluit turns at 80 and
        // TekstNaarDatumTijd at a point that moves with the tax year.
        jaar += jaar < 20 ? 2000 : 1900;
    } else {
        Getal(DeelView(tekst, 5, 4), jaar);
    }
    return static_cast<int32_t>(QDate(jaar, maand, dag).toJulianDay() - QDate(1600, 1, 1).toJulianDay());
}

}  // namespace

bool IsGeldigeDatum(const QString& tekst) { return GeldigeDatum(tekst); }

int32_t DatumNaarDagnummer(const QString& tekst) { return Dagnummer(tekst); }

// Works back from the day number by taking off whole years and then whole months. Numbers up to
// 31-12-1979 are raised to that day and leave day 0 and month 0 in 1980.
QString DagnummerNaarDatum(int32_t n)
{
    static const int32_t basis = DatumNaarDagnummer(QStringLiteral("31121979"));
    // Calculated in 64 bits, as the difference with a very negative number would not fit in 32.
    // 1-1-1980 gives 1.
    long long r = qMax<long long>(0, static_cast<long long>(n) - basis);
    int jaar = 1980;
    // The comparison is strict because the rest counts from 1: day 366 of 1980 is still 31
    // December and must not move on to the next year.
    while (r > (IsSchrikkeljaar(jaar) ? 366 : 365)) {
        r -= IsSchrikkeljaar(jaar) ? 366 : 365;
        ++jaar;
    }
    // Starts at month 0 with length 0, so any rest above 0 moves on to January. A rest of 60 in
    // 1980 becomes 60, then 29 after January, and stops there as 29 February.
    int maand = 0;
    while (r > Lengte(maand, jaar)) {
        r -= Lengte(maand, jaar);
        ++maand;
    }
    return TweeCijfers(static_cast<int>(r)) + TweeCijfers(maand) + VierCijfers(jaar);
}

QString MaakDatumTekst(int dag, int maand, int jaar)
{
    // Comes first because the length of February depends on the year.
    jaar = qBound(1, jaar, 9999);
    // The month's length is taken for the month as given; a month below 1 has
    // length 0, one above 12 the length of December.
    const int lengte = maand < 1 ? 0 : Lengte(qMin(maand, 12), jaar);
    maand = qBound(1, maand, 12);
    // The length is applied last, so day 31 of April becomes 30, and a month below 1, with length
    // 0, gives day 00 in January.
    dag = qMin(qMax(dag, 1), lengte);
    return TweeCijfers(dag) + TweeCijfers(maand) + VierCijfers(jaar);
}

QString TweeCijfers(int n) { return IntNaarTekstNullen(n, 2); }

QString VierCijfers(int n) { return IntNaarTekstNullen(n, 4); }

// Returns the number in the third and fourth position without checking that it is a month; 0 when
// there is none, for which MaandNaam gives the empty name.
int GeefMaand(const QString& tekst)
{
    int maand = 0;
    Getal(DeelView(tekst, 3, 2), maand);
    return maand;
}

QString MaandNaam(const QString& tekst) { return MaandNaamVan(GeefMaand(tekst)); }

// Turns "05032024" into "5 maart 2024". One leading zero of the day is dropped.
QString DatumVoluit(const QString& tekst)
{
    QString dag = Deel(tekst, 1, 2);
    if (dag.startsWith(u'0')) dag.remove(0, 1);
    QString jaar;
    if (tekst.size() == 6) {
        const QString yy = Deel(tekst, 5, 2);
        // Compared as texts: "79" becomes 2079 and "80" becomes 1980.
        jaar = (yy < QStringLiteral("80") ? QStringLiteral("20") : QStringLiteral("19")) + yy;
    } else {
        jaar = Deel(tekst, 5, 4);
    }
    return (dag + u' ' + MaandNaam(tekst) + u' ' + jaar).left(25);
}

// The year is taken over as stored: "05032024" with "-" gives "05-03-2024", while a six-digit date
// keeps its two-digit year.
QString DatumMetScheidingstekst(const QString& tekst, const QString& scheiding)
{
    if (tekst.isEmpty()) return {};
    return Deel(tekst, 1, 2) + scheiding + Deel(tekst, 3, 2) + scheiding + Deel(tekst, 5, 4);
}

QString DatumMetScheidingsteken(const QString& tekst, QChar scheiding)
{
    if (tekst.isEmpty()) return {};
    const QString jaar = tekst.size() == 6 ? Deel(tekst, 5, 2) : Deel(tekst, 5, 4);
    return Deel(tekst, 1, 2) + scheiding + Deel(tekst, 3, 2) + scheiding + jaar;
}

QString DatumTijdMetScheidingstekst(const QString& scheiding, TDatumTijd x)
{
    return DatumMetScheidingstekst(DatumNaarTekst(x), scheiding);
}

// Puts year before month before day, so that comparing texts gives the order in time: "05032024"
// becomes "20240305" and "0503" becomes "0305". Any other length is returned as it stands, cut to
// eight characters.
QString DatumSorteerbaar(const QString& tekst)
{
    switch (tekst.size()) {
    case 4: return Deel(tekst, 3, 2) + Deel(tekst, 1, 2);
    case 6: return Deel(tekst, 5, 2) + Deel(tekst, 3, 2) + Deel(tekst, 1, 2);
    case 8: return Deel(tekst, 5, 4) + Deel(tekst, 3, 2) + Deel(tekst, 1, 2);
    default: return tekst.left(8);
    }
}

// Both dates must have the same number of digits; "240305" against "20240305" compares a short
// year with a century.
bool DatumEerder(const QString& a, const QString& b) { return DatumSorteerbaar(a) < DatumSorteerbaar(b); }

// ---------------------------------------------------------------------------
// Date-time values
// ---------------------------------------------------------------------------

QString DatumTijdNaarTekst(const QString& patroon, TDatumTijd x)
{
    // Only the zero value is no date: a day before 30-12-1899 counts back
    // from it and is shown like any other.
    if (std::fabs(x) < 0.1) return {};
    QDate datum;
    long long ms = 0;
    Ontleed(x, datum, ms);
    const QTime tijd = QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));

    QString r;
    // Tells whether an "m" means minutes. It is set by an hour and survives separators and quoted
    // text, so in "hh:mm" the second part is the minutes, while in "dd-mm" it is the month.
    bool naUur = false;
    qsizetype i = 0;
    while (i < patroon.size()) {
        const QChar c = patroon[i];
        if (c == u'\'' || c == u'"') {
            // Quoted text is copied without interpretation. Without a closing quote the rest of
            // the pattern counts as quoted.
            const qsizetype eind = patroon.indexOf(c, i + 1);
            const qsizetype tot = eind < 0 ? patroon.size() : eind;
            r += patroon.mid(i + 1, tot - i - 1);
            i = tot + 1;
            continue;
        }
        const QChar k = KleineLetter(c);
        // The length of a run of equal letters, ignoring case. The cases below may lower it to
        // what they handle, and the rest of the run is then read again: "ddd" prints the day with
        // two digits and once more without padding.
        qsizetype n = 1;
        while (i + n < patroon.size() && KleineLetter(patroon[i + n]) == k) ++n;
        const auto getal = [&](int waarde, bool twee) { r += twee ? TweeCijfers(waarde) : QString::number(waarde); };
        switch (k.unicode()) {
        case u'd': n = qMin<qsizetype>(n, 2); getal(datum.day(), n == 2); naUur = false; break;
        case u'm':
            n = qMin<qsizetype>(n, 2);
            getal(naUur ? tijd.minute() : datum.month(), n == 2);
            naUur = false;
            break;
        case u'y':
            // The whole run is used up here: three or more letters give four digits, fewer give
            // the last two.
            if (n >= 3)
                r += VierCijfers(datum.year());
            else
                r += TweeCijfers(datum.year() % 100);
            naUur = false;
            break;
        case u'h': n = qMin<qsizetype>(n, 2); getal(tijd.hour(), n == 2); naUur = true; break;
        case u'n': n = qMin<qsizetype>(n, 2); getal(tijd.minute(), n == 2); naUur = false; break;
        case u's': n = qMin<qsizetype>(n, 2); getal(tijd.second(), n == 2); naUur = false; break;
        case u'z':
            // Taken in threes with zeros in front, or else one letter at a time without them.
            n = n >= 3 ? 3 : 1;
            r += n == 3 ? IntNaarTekstNullen(tijd.msec(), 3) : QString::number(tijd.msec());
            naUur = false;
            break;
        // Copies from the pattern itself, so other letters keep their case.
        default: r += patroon.mid(i, n); break;
        }
        i += n;
    }
    return r;
}

// A value less than 0.1 away from zero gives an empty text, so the empty date stays empty on its
// way through TDatumTijd and back.
QString DatumNaarTekst(TDatumTijd x) { return DatumTijdNaarTekst(QStringLiteral("ddmmyyyy"), x); }

// The T is quoted to be copied as it stands, and nn asks for the minutes whatever comes before it.
QString DatumTijdXML(TDatumTijd x) { return DatumTijdNaarTekst(QStringLiteral("yyyy-mm-dd'T'hh:nn:ss"), x); }

// 1-1-1900 gives 2 and days before 30-12-1899 give negative values. A date that does not exist,
// such as 30 February, raises.
TDatumTijd MaakDatumTijd(int jaar, int maand, int dag)
{
    if (jaar < 1 || jaar > 9999 || !QDate::isValid(jaar, maand, dag))
        throw EConversieFout(QStringLiteral("Ongeldig argument voor datumcodering"));
    return static_cast<TDatumTijd>(NulDatum().daysTo(QDate(jaar, maand, dag)));
}

TDatumTijd TekstNaarDatumTijd(const QString& datum, const QString& tijd)
{
    // The lengths below are counted after AlleenCijfers has gone over the text. An empty date is
    // allowed and leaves the value at 0, to which a time may still be added.
    const QString d = AlleenCijfers(datum);
    TDatumTijd waarde = 0;
    if (!d.isEmpty()) {
        int dag = 0, maand = 0, jaar = 0;
        Getal(DeelView(d, 1, 2), dag);
        Getal(DeelView(d, 3, 2), maand);
        if (d.size() == 6) {
            Getal(DeelView(d, 5, 2), jaar);
            jaar += 2000;
            // Two-digit years may lie at most four years past the tax year. With tax year 2024, 28
            // becomes 2028 and 29 becomes 1929.
            if (jaar > Belastingjaar().Jaar + 4) jaar -= 100;
        } else if (d.size() == 8) {
            Getal(DeelView(d, 5, 4), jaar);
        } else {
            throw ETavFout(QStringLiteral("ongeldige datum"));
        }
        waarde = MaakDatumTijd(jaar, maand, dag);
    }

    const QString t = AlleenCijfers(tijd);
    if (t.isEmpty()) return waarde;
    // The accepted forms are hhmm, hhmmss and hhmmss with three digits of milliseconds.
    if (t.size() != 4 && t.size() != 6 && t.size() != 9) throw ETavFout(QStringLiteral("ongeldige tijd"));
    int uur = 0, minuut = 0, seconde = 0, ms = 0;
    Getal(DeelView(t, 1, 2), uur);
    Getal(DeelView(t, 3, 2), minuut);
    if (t.size() >= 6) Getal(DeelView(t, 5, 2), seconde);
    if (t.size() == 9) Getal(DeelView(t, 7, 3), ms);
    const TDatumTijd deel = MaakTijd(uur, minuut, seconde, ms);
    // For a day before the zero date the time is subtracted, matching Ontleed, which takes the
    // fraction without its sign: day -1 at 06:00 is -1.25.
    return waarde >= 0 ? waarde + deel : waarde - deel;
}

QString DatumPlusDagen(int n, const QString& datum)
{
    // The sum is a floating-point number, so a large n cannot overflow an int, and adding 0.5
    // before rounding down gives the nearest whole day. "28022024" plus 2 gives "01032024".
    return DatumNaarTekst(std::floor(TekstNaarDatumTijd(datum) + n + 0.5));
}

// Negated with a check because the smallest int has no positive counterpart.
QString DatumMinDagen(int n, const QString& datum) { return DatumPlusDagen(ib::ChkNeg(n), datum); }

QString VolgendeDag(const QString& datum) { return DatumPlusDagen(1, datum); }

QString VorigeDag(const QString& datum) { return DatumPlusDagen(-1, datum); }

QString DatumPlusWeken(int n, const QString& datum) { return DatumPlusDagen(ib::ChkMul(n, 7), datum); }

// Gives the same day a year later, without the time of day. With vrijdag a result in the weekend
// moves back to Friday: 1-3-2024 leads to Saturday 1-3-2025 and so to 28-2-2025.
TDatumTijd JaarLater(bool vrijdag, TDatumTijd x)
{
    if (std::fabs(x) < 0.00000001) return 0;
    QDate datum;
    long long ms = 0;
    Ontleed(x, datum, ms);
    int dag = datum.day();
    // 29 February has no counterpart in the next year, which is never a leap year.
    if (datum.month() == 2 && dag == 29) dag = 28;
    const QDate later(datum.year() + 1, datum.month(), dag);
    if (!later.isValid() || later.year() > 9999) return x + 365;
    TDatumTijd r = static_cast<TDatumTijd>(NulDatum().daysTo(later));
    if (vrijdag) {
        if (later.dayOfWeek() == Qt::Sunday) r -= 2;
        if (later.dayOfWeek() == Qt::Saturday) r -= 1;
    }
    return r;
}

QString DatumVolgendJaar(const QString& datum, bool vrijdag)
{
    // A stored value that is no date (kept as it stands) has no next year.
    if (!IsGeldigeDatum(datum)) return {};
    // The result has eight digits even when the given date has six.
    return DatumNaarTekst(JaarLater(vrijdag, TekstNaarDatumTijd(datum)));
}

QString Vandaag()
{
    // Read once, so that day, month and year belong to the same moment even around midnight.
    const QDate d = QDate::currentDate();
    return TweeCijfers(d.day()) + TweeCijfers(d.month()) + VierCijfers(d.year());
}

QString VandaagDDMMJJ()
{
    const QDate d = QDate::currentDate();
    return TweeCijfers(d.day()) + TweeCijfers(d.month()) + TweeCijfers(d.year() % 100);
}

QString NuTijd()
{
    const QTime t = QTime::currentTime();
    return TweeCijfers(t.hour()) + TweeCijfers(t.minute());
}

// Hours are not limited to a day and seconds are dropped: 5430000 ms gives "1" and "30". Neither
// text is padded with zeros.
void MsNaarUrenMinuten(int64_t ms, QString& uren, QString& minuten)
{
    uren = QString::number(ms / 3600000);
    minuten = QString::number((ms / 60000) % 60);
}

// Derives the book year that follows the one ending on vorigEinde: "30062023" gives "01072023" to
// "30062024". On any refusal or error both results stay empty.
bool ConverteerBoekjaar(const QString& vorigEinde, QString& begin, QString& einde)
{
    begin.clear();
    einde.clear();
    if (vorigEinde.isEmpty()) return false;
    try {
        // An end date after 31 December of the program year is refused, as the book year after it
        // lies too far ahead.
        if (DatumEerder(QStringLiteral("3112") + Belastingjaar().ProgrammaJaarTekst, vorigEinde)) return false;
        const QString b = VolgendeDag(vorigEinde);
        // The previous year has to end on the last day of a month, which shows in the next day
        // being a first.
        if (Deel(b, 1, 2) != QStringLiteral("01")) return false;
        const QString e = VorigeDag(DatumVolgendJaar(b, false));
        if (e.isEmpty()) return false;
        // Both results are set only after the last step that can fail, so a caller does not get
        // half a book year.
        begin = b.left(8);
        einde = e.left(8);
        return true;
    } catch (const ETavFout& fout) {
        FoutMelding(QStringLiteral("Fout in ConverteerBoekjaar: ") + fout.Melding());
    } catch (const std::exception& fout) {
        FoutMelding(QStringLiteral("Fout in ConverteerBoekjaar: ") + QString::fromUtf8(fout.what()));
    }
    return false;
}

// ---------------------------------------------------------------------------
// Periods
// ---------------------------------------------------------------------------

QString PeriodeBegin(const QString& periode) { return periode.size() == 9 ? periode.left(4) : QString(); }

// Position 4 holds the separator and is skipped; its character is not checked.
QString PeriodeEinde(const QString& periode) { return periode.size() == 9 ? periode.mid(5, 4) : QString(); }

QString PeriodeBeginDatum(const QString& periode, const QString& jaar)
{
    return periode.size() == 9 ? PeriodeBegin(periode) + jaar : QString();
}

QString PeriodeEindDatum(const QString& periode, const QString& jaar)
{
    return periode.size() == 9 ? PeriodeEinde(periode) + jaar : QString();
}

QString DagMaandMetJaar(const QString& ddmm, const QString& jaar) { return ddmm.size() == 4 ? ddmm + jaar : QString(); }

namespace {

// The "mmdd" order of two "ddmm" texts of four characters: month first, then
// day, compared as texts.
bool EerderInJaar(QStringView a, QStringView b)
{
    // Comparing "ddmm" directly would put "0102" before "3101"; taking the month first gives the
    // order of the calendar.
    const int maand = a.mid(2, 2).compare(b.mid(2, 2));
    return maand < 0 || (maand == 0 && a.left(2).compare(b.left(2)) < 0);
}

QString Periode(QStringView begin, QStringView eind)
{
    QString r;
    r.reserve(9);
    r += begin;
    r += u'-';
    r += eind;
    return r;
}

}  // namespace

bool OverlapPeriodes(const QString& p1, const QString& p2, QString& overlap)
{
    // Cleared before the periods are looked at, so overlap must not be the same string as p1 or
    // p2.
    overlap.clear();
    if (p1.size() != 9 || p2.size() != 9) return false;
    const QStringView b1 = QStringView(p1).left(4), b2 = QStringView(p2).left(4);
    const QStringView e1 = QStringView(p1).mid(5, 4), e2 = QStringView(p2).mid(5, 4);
    const QStringView begin = EerderInJaar(b1, b2) ? b2 : b1;  // the later start
    const QStringView eind = EerderInJaar(e1, e2) ? e1 : e2;   // the earlier end
    // Refused only when the end lies before the start, so one shared day counts as overlap.
    // 0101-3006 and 0104-3112 give 0104-3006.
    if (EerderInJaar(eind, begin)) return false;
    overlap = Periode(begin, eind);
    return true;
}

// A gap between the two periods is included: 0101-3101 and 0103-3103 give 0101-3103.
QString OmvattendePeriode(const QString& p1, const QString& p2)
{
    if (p1.size() != 9 || p2.size() != 9) return {};
    const QStringView b1 = QStringView(p1).left(4), b2 = QStringView(p2).left(4);
    const QStringView e1 = QStringView(p1).mid(5, 4), e2 = QStringView(p2).mid(5, 4);
    const QStringView begin = EerderInJaar(b1, b2) ? b1 : b2;  // the earlier start
    const QStringView eind = EerderInJaar(e1, e2) ? e2 : e1;   // the later end
    return Periode(begin, eind);
}

// The start is not looked at: 0104-3112 also becomes the whole year. A period with another end, or
// of another length, is emptied.
void HeelJaarBijEinde3112(QString& periode)
{
    periode = periode.size() == 9 && PeriodeEinde(periode) == QStringLiteral("3112") ? QStringLiteral("0101-3112")
                                                                                     : QString();
}

// Expects eight characters, a period without its separator, unlike the functions above that want
// nine.
bool BegintOp0101(const QString& periode) { return periode.size() == 8 && periode.startsWith(QStringLiteral("0101")); }

// With the flag set "01013006" becomes "00003006"; other texts come back unchanged.
QString PeriodeVanafJaarbegin(const QString& periode, bool vlag)
{
    return vlag && BegintOp0101(periode) ? QStringLiteral("0000") + Deel(periode, 5, 4) : periode;
}

// Gives the part of the year that the period leaves over. In 2023, 0101-3006 gives 0107-3112, and
// 0107-3112 gives 0101-3006. A period touching neither end of the year gives an empty text. The
// year is needed for the length of February.
QString RestPeriodeJaar(const QString& periode, const QString& jaar)
{
    QString r;
    if (periode.startsWith(QStringLiteral("0101"))) {
        const QString d = VolgendeDag(Deel(periode, 6, 4) + jaar);
        r = d.left(4) + QStringLiteral("-3112");
    }
    if (Deel(periode, 6, 4) == QStringLiteral("3112")) {
        const QString d = VorigeDag(Deel(periode, 1, 4) + jaar);
        r = QStringLiteral("0101-") + d.left(4);
    }
    return r.left(9);
}

// The day's place in a year of twelve months of 30 days: "1503" is 2 * 30 + 15 = 75. Day 31 counts
// as 30, and a text of another length gives 0.
int Dag360(const QString& ddmm)
{
    int dag = 0, maand = 1;
    if (ddmm.size() == 4) {
        if (!Getal(DeelView(ddmm, 1, 2), dag)) dag = 0;
        if (!Getal(DeelView(ddmm, 3, 2), maand)) maand = 1;
    }
    return (maand - 1) * 30 + qMin(dag, 30);
}

int AantalDagen360Periode(const QString& tekst)
{
    const QString cijfers = AlleenCijfers(tekst);
    if (cijfers.size() != 8) return 0;
    QString eind = cijfers.mid(4, 4);
    // The end of February counts as day 30, so that January and February together make 60 days and
    // not 58.
    if (eind == QStringLiteral("2802") || eind == QStringLiteral("2902")) eind = QStringLiteral("3002");
    // The first and last day both count, hence the 1: 0101-3112 gives 360 - 1 + 1 = 360. An end
    // before the start gives 0.
    return qMax(0, Dag360(eind) - Dag360(cijfers.left(4)) + 1);
}

int AantalDagenPeriode(const QString& periode, const QString& jaar)
{
    // The two dates "ddmm" + jaar from the eight digits of the period.
    char16_t begin[8], eind[8];
    int n = 0;
    for (QChar c : periode) {
        if (c < u'0' || c > u'9') continue;
        // A ninth digit means that the text is no period; stopping here also keeps the writing
        // within the two arrays.
        if (n == 8) return 0;
        (n < 4 ? begin[n] : eind[n - 4]) = c.unicode();
        ++n;
    }
    // Exactly four characters of the year are copied below, into positions 4 to 7 of both dates.
    if (n != 8 || jaar.size() != 4) return 0;
    for (int i = 0; i < 4; ++i) begin[4 + i] = eind[4 + i] = jaar[i].unicode();
    // Both ends count, so 0101-3112 gives 366 in 2024 and 365 in 2023.
    return qMax(0, Dagnummer(QStringView(eind, 8)) - Dagnummer(QStringView(begin, 8)) + 1);
}

int AantalDagenJaar(const QString& jaar)
{
    // Without a four-character year the length of the 360-day year is used.
    return jaar.size() == 4 ? AantalDagenPeriode(QStringLiteral("0101-3112"), jaar) : 360;
}
