#pragma once

// The historical interest periods: a table of periods, each with the
// interest percentage per year that applied from its start date, and the
// interest over an amount between two dates. The table is filled by the
// owner of the historical percentages; with no period in the table the
// interest is 0.

#include <QString>

#include <vector>

struct TRentePeriode {
    QString Vanaf;                // "ddmmyyyy": first day the percentage applies
    long double Percentage = 0;   // per year
};

struct TRentePeriodeTabel {
    std::vector<TRentePeriode> Periodes;  // in date order
    // Totals of the last calculation.
    long double TotaleRente = 0;
    int TotaleDagen = 0;
};

// The one table; ResetRentePeriodeTabel (tests) empties it.
TRentePeriodeTabel& RentePeriodeTabel();
void ResetRentePeriodeTabel();

// The interest over `bedrag` from `van` up to `tot` ("ddmmyyyy"): for every
// day the percentage of the period it lies in, over a year of 365 days.
// Fills and returns the table's totals; 0 for an invalid date or an end
// before the start.
long double BerekenRenteOverPerioden(const QString& van, const QString& tot, long double bedrag);
