#include "calc/fiscal/renteperiodes.h"

#include "foundation/datums.h"

#include <algorithm>

TRentePeriodeTabel& RentePeriodeTabel()
{
    static TRentePeriodeTabel tabel;
    return tabel;
}

void ResetRentePeriodeTabel() { RentePeriodeTabel() = TRentePeriodeTabel{}; }

long double BerekenRenteOverPerioden(const QString& van, const QString& tot, long double bedrag)
{
    TRentePeriodeTabel& t = RentePeriodeTabel();
    t.TotaleRente = 0;
    t.TotaleDagen = 0;
    if (!IsGeldigeDatum(van) || !IsGeldigeDatum(tot)) return 0;
    const int32_t begin = DatumNaarDagnummer(van);
    const int32_t eind = DatumNaarDagnummer(tot);
    if (eind < begin) return 0;
    t.TotaleDagen = eind - begin;
    for (std::size_t i = 0; i < t.Periodes.size(); ++i) {
        if (!IsGeldigeDatum(t.Periodes[i].Vanaf)) continue;
        const int32_t pStart = std::max(begin, DatumNaarDagnummer(t.Periodes[i].Vanaf));
        const int32_t pEind = i + 1 < t.Periodes.size() && IsGeldigeDatum(t.Periodes[i + 1].Vanaf)
                                  ? std::min(eind, DatumNaarDagnummer(t.Periodes[i + 1].Vanaf))
                                  : eind;
        if (pEind > pStart) t.TotaleRente += bedrag * t.Periodes[i].Percentage / 100 * (pEind - pStart) / 365;
    }
    return t.TotaleRente;
}
