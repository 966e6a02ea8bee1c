/*
 * The out-of-line part of the checked arithmetic: the throwing helpers that the inline functions
 * call when a check fails, and the division and narrowing that test their input before they act.
 */
#include "foundation/checkedint.h"

#include <cmath>
#include <limits>

EIntOverflow::EIntOverflow() : ETavFout(QStringLiteral("Rekenfout: overloop van een geheel getal (buiten 32 bits)")) {}

ERangeError::ERangeError() : ETavFout(QStringLiteral("Bereikfout: waarde of index buiten het toegestane bereik")) {}

namespace ib {

void GooiOverloop() { throw EIntOverflow(); }

void GooiBereikfout(long long waarde, long long laag, long long hoog)
{
    throw ERangeError(QStringLiteral("Bereikfout: %1 ligt buiten %2..%3").arg(waarde).arg(laag).arg(hoog));
}

int32_t ChkDiv(int32_t a, int32_t b)
{
    if (b == 0) throw EIntOverflow(QStringLiteral("Rekenfout: deling door nul"));
    // -2147483648 / -1 would be 2147483648, one above the largest int32_t; the language leaves
    // that division undefined, so it is caught before it runs.
    if (a == std::numeric_limits<int32_t>::min() && b == -1) GooiOverloop();
    return a / b;
}

int32_t ChkNaar32(long long waarde)
{
    if (waarde < std::numeric_limits<int32_t>::min() || waarde > std::numeric_limits<int32_t>::max())
        GooiOverloop();
    return static_cast<int32_t>(waarde);
}

void GooiTruncBereikfout() { throw ERangeError(); }

}  // namespace ib
