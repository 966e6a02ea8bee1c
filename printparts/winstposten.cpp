/*
 * Decides whether a person gets profit lines by testing one calculated item and four inputs,
 * stopping at the first non-zero value.
 */
#include "printparts/winstposten.h"

#include "calc/rekenvariabelen.h"

#include <array>

namespace {

constexpr int kItemBelastbareWinst = 11;
constexpr std::array kWinstInvoer{6254, 6266, 6368, 6369};

}  // namespace

bool HeeftWinstposten(int persoon)
{
    if (Item(0, persoon, kItemBelastbareWinst) != 0) return true;
    for (const int invoer : kWinstInvoer)
        if (Invoervariabelen()(persoon, invoer) != 0) return true;
    return false;
}
