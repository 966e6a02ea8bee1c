/*
 * Works out ages, the state-pension age and 30-day-month period lengths from dates held as text.
 * Date texts are split by SplitsDatum, which Delen wraps into one value; Verschil then subtracts
 * two such values, and AOWDatum compares the result with the table row of the year. The period
 * functions work on digits alone and do not use that date arithmetic. Nothing is kept between
 * calls, and unreadable input ends in zeros or a negative code instead of an error.
 */
#include "calc/fiscal/leeftijden.h"

#include "foundation/checkedint.h"
#include "foundation/datums.h"
#include "foundation/tekstfuncties.h"

#include <array>
#include <climits>

namespace {

// AOWLeeftijdTabel finds a row by its position, not by the year in it, so the rows must stay
// consecutive and agree with AOWEersteJaar and AOWLaatsteJaar.
constexpr std::array<TAOWLeeftijd, 13> kAOWLeeftijden = {{
    {2012, 65, 0},
    {2013, 65, 1},
    {2014, 65, 2},
    {2015, 65, 3},
    {2016, 65, 6},
    {2017, 65, 9},
    {2018, 66, 0},
    {2019, 66, 4},
    {2020, 66, 4},
    {2021, 66, 4},
    {2022, 66, 7},
    {2023, 66, 10},
    {2024, 67, 0},
}};

bool InAOWTabel(int jaar) { return jaar >= AOWEersteJaar && jaar <= AOWLaatsteJaar; }

// A text of digits only, read as a number (0 for one beyond the 32-bit
// range, as a text conversion gives).
bool LeesCijfers(QStringView tekst, int32_t& waarde)
{
    // On a false result `waarde` keeps its old value, so callers set it beforehand.
    if (tekst.isEmpty()) return false;
    int64_t w = 0;
    for (QChar c : tekst) {
        if (c < u'0' || c > u'9') return false;
        // Adding stops once the value has passed the 32-bit range, which keeps the 64-bit sum from
        // overflowing on long texts; the remaining characters are still checked for being digits.
        if (w <= INT32_MAX) w = w * 10 + (c.unicode() - u'0');
    }
    waarde = w <= INT32_MAX ? static_cast<int32_t>(w) : 0;
    return true;
}

struct TDatumDelen {
    int32_t jaar = 0;
    int32_t maand = 0;
    int32_t dag = 0;
};

TDatumDelen Delen(QStringView datum)
{
    TDatumDelen d;
    SplitsDatum(datum, d.jaar, d.maand, d.dag);
    return d;
}

// The parts of the date "0101" followed by the year.
TDatumDelen EersteJanuari(int jaar)
{
    // The text is eight digits only for a year of four digits.
    if (jaar < 1000 || jaar > 9999) return {};
    return {jaar, 1, 1};
}

// From 15-05-1955 to 01-01-2021, day 1 becomes 31 and month 1 becomes 0, then month 12 of 2020: 65
// years, 7 months and 16 days. Equal days borrow too, so a month counts only once its day has been
// passed.
void Verschil(const TDatumDelen& van, TDatumDelen tot, int32_t& jaren, int32_t& dagen, int32_t& maanden)
{
    // Borrow a month of 30 days when the day of `tot` is not past that of
    // `van`, and a year of 12 months when the months run short.
    if (tot.dag <= van.dag) {
        tot.dag += 30;
        tot.maand -= 1;
    }
    if (tot.maand < van.maand) {
        tot.maand += 12;
        tot.jaar -= 1;
    }
    jaren = ib::ChkSub(tot.jaar, van.jaar);
    maanden = tot.maand - van.maand;
    dagen = tot.dag - van.dag;
}

// The characters 4..7 of a date are the year `jaar` written out.
bool JaarVanDatum(QStringView datum, int jaar)
{
    if (jaar >= 1000 && jaar <= 9999) {
        int32_t j = 0;
        return LeesCijfers(datum.mid(4, 4), j) && j == jaar;
    }
    // Years without four digits are compared as text, so year 999 does not match "0999".
    return datum.mid(4, 4) == QString::number(jaar);
}

}  // namespace

int32_t LeeftijdBeginJaar(QStringView geboortedatum, int jaar)
{
    int32_t geboortejaar = 0;
    // Day and month are not read: everyone born in 1955 is 65 at the start of 2021.
    if (geboortedatum.size() != 8 || !LeesCijfers(geboortedatum.mid(4, 4), geboortejaar)) return -3;
    if (geboortejaar > jaar || jaar - geboortejaar > 120) return -2;
    return jaar - geboortejaar - 1;
}

QString LeeftijdTekst(QStringView geboortedatum)
{
    const int32_t leeftijd = LeeftijdBeginJaar(geboortedatum, 2021);
    switch (leeftijd) {
    case -3: return {};
    case -2: return QStringLiteral("Foutieve datum");
    case -1: return QStringLiteral("Geboren in 2021");
    default: return (QStringLiteral("Leeftijd op 01-01-2021 is ") + QString::number(leeftijd) + QStringLiteral(" jaar")).left(40);
    }
}

void SplitsDatum(QStringView datum, int32_t& jaar, int32_t& maand, int32_t& dag)
{
    // Zeroed first because LeesCijfers leaves its output alone on failure; "xx052021" thus gives
    // year 2021, month 5 and day 0.
    jaar = 0;
    maand = 0;
    dag = 0;
    if (datum.size() != 8) return;
    if (!LeesCijfers(datum.mid(4, 4), jaar)) return;
    if (!LeesCijfers(datum.mid(2, 2), maand)) return;
    LeesCijfers(datum.left(2), dag);
}

void VerschilDatums(QStringView van, QStringView tot, int32_t& jaren, int32_t& dagen, int32_t& maanden)
{
    Verschil(Delen(van), Delen(tot), jaren, dagen, maanden);
}

const TAOWLeeftijd& AOWLeeftijdTabel(int jaar)
{
    // 2021 gives index 9, the tenth row.
    return kAOWLeeftijden[static_cast<std::size_t>(ib::ChkIndex(jaar, AOWEersteJaar, AOWLaatsteJaar) - AOWEersteJaar)];
}

int AOWLeeftijdTabelGrootte() { return static_cast<int>(kAOWLeeftijden.size()); }

bool AOWLeeftijdBereikt(int jaar, int32_t jaren, int32_t maanden)
{
    // A year outside the table counts as not reached, which AOWDatum relies on when it asks about
    // the year before 2012.
    if (!InAOWTabel(jaar)) return false;
    const TAOWLeeftijd& r = AOWLeeftijdTabel(jaar);
    return jaren > r.Jaren || (jaren == r.Jaren && maanden >= r.Maanden);
}

// Brings an age at 1 January to the scale on which 65 is pension age. In 2021 the table says 66
// years and 4 months: 66 and 4 gives 65, while 66 and 3 loses one more and gives 64. Ages below 60
// stay as they are.
int32_t AOWLeeftijdInJaren(int32_t jaren, int32_t maanden, int jaar)
{
    if (!InAOWTabel(jaar) || jaren < 60) return jaren;
    int32_t code = jaren;
    if (maanden < AOWLeeftijdTabel(jaar).Maanden) code -= 1;
    if (jaar > 2017) code -= 1;
    if (jaar >= 2024) code -= 1;
    return code;
}

bool AOWDatum(QStringView geboortedatum, QStringView peildatum, int jaar, int32_t& code, int32_t& maand)
{
    code = -3;
    maand = 0;
    const TDatumDelen geboren = Delen(geboortedatum);
    int32_t jaren, dagen, maanden;
    Verschil(geboren, EersteJanuari(jaar), jaren, dagen, maanden);
    if (jaar > 2011) {
        // Someone who had already reached the age by the table row of the previous year keeps the
        // plain age as code, without a month.
        if (AOWLeeftijdBereikt(jaar - 1, jaren, maanden)) {
            code = jaren;
            return false;
        }
        code = AOWLeeftijdInJaren(jaren, maanden, jaar);
        // A death within the year moves the end of the comparison from the next 1 January to that
        // date.
        const TDatumDelen eind = (peildatum.size() == 8 && JaarVanDatum(peildatum, jaar)) ? Delen(peildatum)
                                                                                           : EersteJanuari(jaar + 1);
        int32_t eindJaren, eindDagen, eindMaanden;
        Verschil(geboren, eind, eindJaren, eindDagen, eindMaanden);
        if (!AOWLeeftijdBereikt(jaar, eindJaren, eindMaanden)) return false;
        // Reached only for a year in the table, so the lookup stays in range. Born in May, 66
        // years and 4 months gives 4 + 5 = month 9; born in October, 14 wraps to 2.
        maand = AOWLeeftijdTabel(jaar).Maanden + geboren.maand;
        if (maand > 12) maand -= 12;
        return true;
    }
    code = jaren;
    maand = maanden;
    // Up to 2011 the age is 65 for everyone, so 64 at 1 January means it is reached in the year.
    return code == 64;
}

int32_t MaandIn2021(QStringView datum)
{
    if (datum.size() != 8 || datum.mid(4, 4) != u"2021") return 0;
    int32_t maand = 0;
    return LeesCijfers(datum.mid(2, 2), maand) ? maand : 0;
}

int32_t Periode360Dagen(QStringView periode)
{
    // The digits of the first 40 characters, "ddmmddmm".
    char16_t cijfers[8];
    int n = 0;
    for (QChar c : periode.left(40)) {
        if (c < u'0' || c > u'9') continue;
        // A ninth digit makes the text ambiguous, so it counts as no period.
        if (n == 8) return 0;
        cijfers[n++] = c.unicode();
    }
    if (n != 8) return 0;
    const int32_t bd = (cijfers[0] - u'0') * 10 + (cijfers[1] - u'0');
    const int32_t bm = (cijfers[2] - u'0') * 10 + (cijfers[3] - u'0');
    int32_t ed = (cijfers[4] - u'0') * 10 + (cijfers[5] - u'0');
    const int32_t em = (cijfers[6] - u'0') * 10 + (cijfers[7] - u'0');
    if (em < bm) return 0;
    // The end of February is the end of a 30-day month.
    if (em == 2 && (ed == 28 || ed == 29)) ed = 30;
    // "1503-3004" gives 30 + 30 - 15 + 1 = 46 days. An end before the start within one month comes
    // out negative or zero and becomes 0.
    return qMax(0, (em - bm) * 30 + qMin(ed, 30) - qMin(bd, 30) + 1);
}

int32_t Periode360DagenVoorMaand(const QString& periode, int32_t maand)
{
    if (maand <= 1) return 0;
    // The month before ends on its 30th on the 360-day basis.
    const QString totMaand = QStringLiteral("0101-30") + QString::number(maand - 1).rightJustified(2, u'0');
    QString overlap;
    return OverlapPeriodes(periode, totMaand, overlap) ? Periode360Dagen(overlap) : 0;
}
