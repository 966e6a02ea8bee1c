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
    if (a == std::numeric_limits<int32_t>::min() && b == -1) GooiOverloop();
    return a / b;
}

int32_t ChkSom(std::initializer_list<int32_t> waarden)
{
    int32_t som = 0;
    for (int32_t w : waarden) som = ChkAdd(som, w);
    return som;
}

int32_t ChkNaar32(long long waarde)
{
    if (waarde < std::numeric_limits<int32_t>::min() || waarde > std::numeric_limits<int32_t>::max())
        GooiOverloop();
    return static_cast<int32_t>(waarde);
}

int32_t ChkTrunc(long double waarde)
{
    // The value truncates into the 32-bit range exactly when it lies strictly
    // between min - 1 and max + 1; NaN fails both comparisons.
    if (!(waarde > -2147483649.0L && waarde < 2147483648.0L)) throw ERangeError();
    // Truncating an extended value directly switches the x87 rounding mode on
    // every call, which is slow in the engine's inner loops. Truncate the
    // nearest double instead and correct the one step its rounding may have
    // taken across a whole number: the result is the exact truncation.
    int64_t t = static_cast<int64_t>(static_cast<double>(waarde));
    if (waarde >= 0) {
        if (static_cast<long double>(t) > waarde) --t;
    } else if (static_cast<long double>(t) < waarde) {
        ++t;
    }
    return static_cast<int32_t>(t);
}

}  // namespace ib
