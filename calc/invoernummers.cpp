/*
 * Looks up input numbers and their names in both directions, over one constant table expanded from
 * IB_INVOERNUMMERS.
 */
#include "calc/invoernummers.h"

#include <algorithm>
#include <array>

namespace {

#define IB_INVOER_RIJ(nummer, naam) TInvoerNaam{nummer, #naam},
constexpr TInvoerNaam kInvoerNamen[] = {IB_INVOERNUMMERS(IB_INVOER_RIJ)};
#undef IB_INVOER_RIJ

}  // namespace

std::span<const TInvoerNaam> InvoerCatalogus() { return kInvoerNamen; }

QString InvoerNaam(int nummer)
{
    const auto* eind = std::end(kInvoerNamen);
    // Binary search: the list must stay in ascending number order, or existing numbers would come
    // back as an empty name.
    const auto* it = std::lower_bound(std::begin(kInvoerNamen), eind, nummer,
                                      [](const TInvoerNaam& r, int n) { return r.nummer < n; });
    if (it == eind || it->nummer != nummer) return {};
    return QString::fromLatin1(it->naam);
}

int InvoerNummer(const QString& naam)
{
    for (const TInvoerNaam& r : kInvoerNamen)
        if (naam == QLatin1String(r.naam)) return r.nummer;
    return 0;
}
