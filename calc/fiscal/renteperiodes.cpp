/*
 * Calculates interest over a span of dates, with a yearly percentage per period and months of 30
 * days. Dates become day numbers, each period is intersected with the span, and its days give an
 * amount cut to whole cents. One route works on a single shared table: VulRenteperioden loads the
 * periods, after which BerekenRenteOverPerioden reads the input there and leaves days, interest
 * and totals in it. The other, RenteOverPerioden, uses day numbers worked out at compile time and
 * does not touch that table. Both must keep the same rounding and day rules to agree.
 */
#include "calc/fiscal/renteperiodes.h"

#include "foundation/checkedint.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct TPeriodeData {
    const char* Begin;
    const char* Eind;
    long double Percentage;
};

// The periods follow each other without gap or overlap, so a day falls in one period at most. Days
// before the first or after the last row earn no interest.
constexpr TPeriodeData kPeriodes[AantalRenteperioden] = {
    {"01041987", "31121989", 8L},     {"01011990", "30061990", 10L},    {"01071990", "31121991", 11L},
    {"01011992", "30091992", 12L},    {"01101992", "31121992", 7.9L},   {"01011993", "31031993", 7.1L},
    {"01041993", "30061993", 6.65L},  {"01071993", "30091993", 6.45L},  {"01101993", "31121993", 5.55L},
    {"01011994", "31031994", 5.15L},  {"01041994", "30061994", 4.9L},   {"01071994", "30091994", 5.25L},
    {"01101994", "30061995", 5L},     {"01071995", "30091995", 4.5L},   {"01101995", "31121995", 4.25L},
    {"01011996", "31031996", 4L},     {"01041996", "30061996", 3.25L},  {"01071996", "30061997", 2.5L},
    {"01071997", "31121997", 3L},     {"01011998", "30061999", 3.25L},  {"01071999", "31032000", 2.75L},
    {"01042000", "30062000", 3.25L},  {"01072000", "30092000", 4L},     {"01102000", "31122000", 4.5L},
    {"01012001", "31032001", 4.7L},   {"01042001", "30062001", 4.1L},   {"01072001", "30092001", 4.45L},
    {"01102001", "31122001", 4.2L},   {"01012002", "31032002", 3.45L},  {"01042002", "31032003", 3.25L},
    {"01042003", "30062003", 3.1L},   {"01072003", "30092003", 2.5L},   {"01102003", "31122003", 2L},
    {"01012004", "31122004", 3.5L},   {"01012005", "31122005", 5L},     {"01012006", "31032006", 3.5L},
    {"01042006", "30062006", 3.75L},  {"01072006", "30092006", 4L},     {"01102006", "31122006", 4.25L},
    {"01012007", "31032007", 4.7L},   {"01042007", "30062007", 5L},     {"01072007", "30092007", 5.25L},
    {"01102007", "31122007", 5.4L},   {"01012008", "31032008", 5.3L},   {"01042008", "30062008", 4.75L},
    {"01072008", "30092008", 5.15L},  {"01102008", "31122008", 5.45L},  {"01012009", "31032009", 4.9L},
    {"01042009", "30062009", 3.5L},   {"01072009", "30092009", 2.75L},  {"01102009", "30062011", 2.5L},
    {"01072011", "30092011", 2.75L},  {"01102011", "31122011", 3L},     {"01012012", "31032012", 2.85L},
    {"01042012", "30062012", 2.3L},   {"01072012", "30092012", 2.5L},   {"01102012", "31122012", 2.25L},
    {"01012013", "31032014", 3L},     {"01042014", "31122025", 4L},
};

// Day, month and year of a "ddmmyyyy" text; parts that are not numbers are 0.
void Delen(QStringView datum, int32_t& dag, int32_t& maand, int32_t& jaar)
{
    dag = datum.mid(0, 2).toInt();
    maand = datum.mid(2, 2).toInt();
    jaar = datum.mid(4, 4).toInt();
    // A missing month counts as January; otherwise Dagnummer would subtract 30 days.
    if (maand == 0) maand = 1;
}

int32_t Dagnummer(int32_t dag, int32_t maand, int32_t jaar)
{
    // 15-03-2008 gives 15 + 28 x 360 + 2 x 30 = 10155. Years before 1980 count as 1980, so the
    // year part is never negative.
    return ib::ChkAdd(ib::ChkAdd(dag, ib::ChkMul(std::max(0, jaar - 1980), 360)), ib::ChkMul(maand - 1, 30));
}

int32_t DagnummerBegin(int32_t dag, int32_t maand, int32_t jaar)
{
    if (maand == 2 && dag == 29) {
        maand = 3;
        dag = 1;
    } else if (dag == 31) {
        // Month 13 needs no carry into the year: 31 December gives 1 + 12 x 30 = 361, which is
        // also the number of the next 1 January.
        maand += 1;
        dag = 1;
    }
    return Dagnummer(dag, maand, jaar);
}

int32_t DagnummerEind(int32_t dag, int32_t maand, int32_t jaar)
{
    // An end on the 31st gets the number of the 30th, so 31-12-2008 (10440) directly precedes
    // 01-01-2009 (10441).
    if (maand == 2 && dag == 29) dag = 28;
    else if (dag == 31) dag = 30;
    return Dagnummer(dag, maand, jaar);
}

// The day numbers of the constant periods, counted once.
struct TPeriodeDagen {
    int32_t Begin;
    int32_t Eind;
};

// Usable at compile time, unlike the Qt conversions; it does not check for digits and is meant for
// the literals above.
constexpr int32_t Cijfers(const char* t, int n)
{
    int32_t w = 0;
    for (int i = 0; i < n; ++i) w = w * 10 + (t[i] - '0');
    return w;
}

// Repeats the numbering of DagnummerBegin, DagnummerEind and Dagnummer, so a change there belongs
// here too. The rule for 29 February is left out: a row ending on that day would get a number one
// higher than DagnummerEind gives. Being evaluated by the compiler, it also rejects a table with
// fewer rows than AantalRenteperioden, since a null text cannot be read there.
constexpr std::array<TPeriodeDagen, AantalRenteperioden> PeriodeDagen()
{
    std::array<TPeriodeDagen, AantalRenteperioden> dagen{};
    for (int n = 0; n < AantalRenteperioden; ++n) {
        const char* b = kPeriodes[n].Begin;
        const char* e = kPeriodes[n].Eind;
        // Every period starts on the first of a month and ends on its last
        // day, never on 29 February.
        int32_t bd = Cijfers(b, 2), bm = Cijfers(b + 2, 2), bj = Cijfers(b + 4, 4);
        int32_t ed = Cijfers(e, 2), em = Cijfers(e + 2, 2), ej = Cijfers(e + 4, 4);
        if (bd == 31) {
            bm += 1;
            bd = 1;
        }
        if (ed == 31) ed = 30;
        dagen[static_cast<std::size_t>(n)] = {bd + (bj > 1980 ? bj - 1980 : 0) * 360 + (bm - 1) * 30,
                                              ed + (ej > 1980 ? ej - 1980 : 0) * 360 + (em - 1) * 30};
    }
    return dagen;
}

constexpr std::array<TPeriodeDagen, AantalRenteperioden> kPeriodeDagen = PeriodeDagen();

}  // namespace

// Slots are numbered from 1; the index is checked before it is shifted to the array's base of 0.
TRentePeriode& TRentePeriodeTabel::Slot(int n)
{
    ib::ChkIndex(n, 1, AantalRenteSlots);
    return Slots[static_cast<std::size_t>(n - 1)];
}

TRentePeriodeTabel& RentePeriodeTabel()
{
    // Created on the first call and shared by all callers, so a new calculation overwrites the
    // results of the one before.
    static TRentePeriodeTabel tabel;
    return tabel;
}

// Overwrites the contents but keeps the object, so references obtained earlier stay valid.
void ResetRentePeriodeTabel() { RentePeriodeTabel() = TRentePeriodeTabel{}; }

void VulRenteperioden()
{
    // The reset also clears the dates and amount of the calculation, so load the periods first and
    // set the input afterwards.
    ResetRentePeriodeTabel();
    TRentePeriodeTabel& t = RentePeriodeTabel();
    for (int n = 1; n <= AantalRenteperioden; ++n) {
        const TPeriodeData& p = kPeriodes[n - 1];
        t.Slot(n).Begindatum = QString::fromLatin1(p.Begin);
        t.Slot(n).Einddatum = QString::fromLatin1(p.Eind);
        t.Slot(n).Percentage = p.Percentage;
    }
}

int32_t Dagnummer360Begin(QStringView datum)
{
    // An empty start lies far beyond the last period, which ends at 16560, and so yields no days.
    if (datum.isEmpty()) return 30000;
    int32_t dag, maand, jaar;
    Delen(datum, dag, maand, jaar);
    return DagnummerBegin(dag, maand, jaar);
}

int32_t Dagnummer360Eind(QStringView datum)
{
    // Lies before day 1, the number of 01-01-1980, so an empty end yields no days either.
    if (datum.isEmpty()) return 0;
    int32_t dag, maand, jaar;
    Delen(datum, dag, maand, jaar);
    return DagnummerEind(dag, maand, jaar);
}

long double BerekenRenteOverPerioden()
{
    TRentePeriodeTabel& t = RentePeriodeTabel();
    // Old results are cleared before the early return below, so a span without days leaves zeros
    // and not the previous outcome.
    for (TRentePeriode& slot : t.Slots) {
        slot.Dagen = 0;
        slot.Rente = 0;
    }
    t.TotaleRente = 0;
    t.RenteTot2008 = 0;
    t.BeginDag = std::max(0, Dagnummer360Begin(t.Begindatum));
    t.EindDag = Dagnummer360Eind(t.Einddatum);
    if (t.EindDag < t.BeginDag) return 0;

    int laatsteMetDagen = 0;
    for (int n = 1; n <= AantalRenteSlots; ++n) {
        TRentePeriode& slot = t.Slot(n);
        if (slot.Begindatum.isEmpty() || slot.Einddatum.isEmpty()) continue;
        // Latest start and earliest end bound the overlap; 0 means one shared day and a negative
        // value none. For 15-11-2008 to 15-02-2009 the last quarter of 2008 gives 10440 - 10395 +
        // 1 = 46 days and the next period 10485 - 10441 + 1 = 45.
        const int32_t verschil = std::min(t.EindDag, Dagnummer360Eind(slot.Einddatum)) -
                                 std::max(t.BeginDag, Dagnummer360Begin(slot.Begindatum));
        if (verschil >= 0) {
            slot.Dagen = verschil + 1;
            laatsteMetDagen = n;
        }
    }
    // A span ending on a 31st counts that day too: the 360-day calendar
    // dropped it.
    if (!t.Einddatum.isEmpty() && t.Einddatum.left(2) == QLatin1String("31") && laatsteMetDagen > 0)
        t.Slot(laatsteMetDagen).Dagen += 1;

    for (int n = 1; n <= AantalRenteSlots; ++n) {
        TRentePeriode& slot = t.Slot(n);
        // Percent times euros is already in cents, so truncating here cuts to whole cents and the
        // division by 100 returns to euros. 46 days at 5.45% over 10000 gives 6963.89 cents and
        // becomes 69.63. Each slot is cut before it is added, so the total can be lower than one
        // cut at the end; the small addend guards exact cents against falling just short.
        slot.Rente = std::trunc(slot.Percentage * slot.Dagen * t.Bedrag / 360.0L + 0.0001L) / 100.0L;
        t.TotaleRente += slot.Rente;
        if (n <= LaatsteSlotTot2008) t.RenteTot2008 += slot.Rente;
    }
    return t.TotaleRente;
}

long double RenteOverPerioden(QStringView van, QStringView tot, long double bedrag)
{
    // As BerekenRenteOverPerioden over the constant periods: only the periods
    // with days add interest to the total, in the same order.
    van = van.left(40);
    tot = tot.left(40);
    if (tot.isEmpty()) return 0;
    const int32_t eindDag = Dagnummer360Eind(tot);
    const int32_t beginDag = std::max(0, Dagnummer360Begin(van));
    if (eindDag < beginDag) return 0;

    std::array<long double, AantalRenteperioden> dagen{};
    int laatsteMetDagen = -1;
    for (int n = 0; n < AantalRenteperioden; ++n) {
        // Works from the constants, so changes made to the slots of the shared table have no
        // effect here.
        const TPeriodeDagen& p = kPeriodeDagen[static_cast<std::size_t>(n)];
        const int32_t verschil = std::min(eindDag, p.Eind) - std::max(beginDag, p.Begin);
        if (verschil >= 0) {
            dagen[static_cast<std::size_t>(n)] = verschil + 1;
            laatsteMetDagen = n;
        }
    }
    // Must precede the next line, which would otherwise index with -1.
    if (laatsteMetDagen < 0) return 0;
    if (tot.left(2) == QLatin1String("31")) dagen[static_cast<std::size_t>(laatsteMetDagen)] += 1;

    long double totaal = 0;
    for (int n = 0; n < AantalRenteperioden; ++n) {
        const long double d = dagen[static_cast<std::size_t>(n)];
        if (d == 0) continue;
        // Same expression and order of operations as for a slot in BerekenRenteOverPerioden;
        // changing one alone would let the two results drift apart by cents.
        totaal += std::trunc(kPeriodes[n].Percentage * d * bedrag / 360.0L + 0.0001L) / 100.0L;
    }
    return totaal;
}

// Only stores the input and runs the calculation; it does not load the periods, so
// VulRenteperioden must have run. The days and interest per slot can be read from the table
// afterwards.
long double BerekenRenteOverPerioden(const QString& van, const QString& tot, long double bedrag)
{
    TRentePeriodeTabel& t = RentePeriodeTabel();
    t.Begindatum = van.left(40);
    t.Einddatum = tot.left(40);
    t.Bedrag = bedrag;
    return BerekenRenteOverPerioden();
}
