#pragma once

// The historical interest periods: 59 periods from 1 April 1987 up to the end
// of 2025, each with the interest percentage per year that applied, and the
// interest over an amount between two dates, split over these periods. Days
// are counted on a 360-day calendar (months of 30 days) from 1980, as the tax
// authority counted interest over such periods.

#include <QString>

#include <array>
#include <cstdint>

struct TRentePeriode {
    QString Begindatum;  // "ddmmyyyy", at most 40 characters
    QString Einddatum;
    long double Percentage = 0;  // per year
    // Computed for the span that is set.
    long double Dagen = 0;
    long double Rente = 0;
};

constexpr int AantalRenteSlots = 63;
constexpr int AantalRenteperioden = 59;
constexpr int LaatsteSlotTot2008 = 44;  // slots 1..44 end on 31 March 2008

struct TRentePeriodeTabel {
    std::array<TRentePeriode, AantalRenteSlots> Slots;  // slot n is Slots[n - 1]
    // The span and amount of the computation.
    QString Begindatum;
    QString Einddatum;
    long double Bedrag = 0;
    int32_t BeginDag = 0;
    int32_t EindDag = 0;
    long double TotaleRente = 0;
    long double RenteTot2008 = 0;  // slots 1..44

    TRentePeriode& Slot(int n);  // 1..63; range checked
};

// The one table; ResetRentePeriodeTabel (tests, start-up) empties it.
TRentePeriodeTabel& RentePeriodeTabel();
void ResetRentePeriodeTabel();

// Clears the table, span, amount and totals, and fills the 59 periods.
void VulRenteperioden();

// Day number of a start date: day + max(0, year - 1980) x 360 + (month - 1) x
// 30, with 29 February moved to 1 March and a 31st to the first of the next
// month (month 0 counts as 1). An empty date gives 30000.
int32_t Dagnummer360Begin(QStringView datum);
// The same for an end date: 29 February counts as the 28th and a 31st as the
// 30th. An empty date gives 0.
int32_t Dagnummer360Eind(QStringView datum);

// Computes the days and interest of every slot and the totals for the span
// and amount set in the table; returns the total.
long double BerekenRenteOverPerioden();
// Sets span and amount (dates cut to 40 characters) and computes.
long double BerekenRenteOverPerioden(const QString& van, const QString& tot, long double bedrag);
// The same total over the constant periods, without the table: what the
// recalculation uses, so that it never refills the table.
long double RenteOverPerioden(QStringView van, QStringView tot, long double bedrag);
