/*
 * Converts between long double and a stored 10-byte number by taking sign, exponent and mantissa
 * apart with integer shifts. Reading gathers the bytes and scales with ldexp; writing splits with
 * frexp and lays the bytes down lowest first.
 */
#include "foundation/extended80.h"

#include <cmath>
#include <cstdint>

namespace ib {

namespace {
constexpr int Bias = 16383;
}

long double LeesExtended(const char* p)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    uint64_t mantisse = 0;
    for (int i = 7; i >= 0; --i) mantisse = (mantisse << 8) | b[i];
    const unsigned sexp = static_cast<unsigned>(b[8]) | (static_cast<unsigned>(b[9]) << 8);
    const bool negatief = (sexp & 0x8000u) != 0;
    const int exponent = static_cast<int>(sexp & 0x7FFFu);
    if (exponent == 0x7FFF) return 0.0L;
    if (mantisse == 0) return negatief ? -0.0L : 0.0L;
    // value = mantissa * 2^(exponent - bias - 63); a denormal has exponent 1 - bias.
    const int e = (exponent == 0 ? 1 : exponent) - Bias - 63;
    // For 1.0 the mantissa is 2^63 and the stored exponent 16383, so e is -63 and the result 1.
    const long double waarde = std::ldexp(static_cast<long double>(mantisse), e);
    return negatief ? -waarde : waarde;
}

void SchrijfExtended(char* p, long double waarde)
{
    auto* b = reinterpret_cast<unsigned char*>(p);
    for (int i = 0; i < ExtendedGrootte; ++i) b[i] = 0;
    if (!std::isfinite(waarde) || waarde == 0.0L) {
        if (std::signbit(waarde) && std::isfinite(waarde)) b[9] = 0x80;
        return;
    }
    const bool negatief = waarde < 0;
    if (negatief) waarde = -waarde;
    int e = 0;
    // waarde = f * 2^e with 0.5 <= f < 1; the mantissa holds f * 2^64.
    const long double f = std::frexp(waarde, &e);
    uint64_t mantisse = static_cast<uint64_t>(std::ldexp(f, 64));
    // frexp gives 1.0 as 0.5 * 2^1, while the format counts from 1.0 * 2^0; hence e - 1.
    int exponent = e - 1 + Bias;
    if (exponent <= 0) {
        // Too small for a normal value: a denormal, shifted right.
        const int schuif = 1 - exponent;
        // Shifting 64 bits by 64 or more is undefined in C++, so such tiny values become 0
        // explicitly.
        mantisse = schuif < 64 ? mantisse >> schuif : 0;
        exponent = 0;
    } else if (exponent >= 0x7FFF) {
        // Too large for the format: the bytes cleared above stay, so it is stored as 0.
        return;
    }
    for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(mantisse >> (8 * i));
    const unsigned sexp = static_cast<unsigned>(exponent) | (negatief ? 0x8000u : 0u);
    b[8] = static_cast<unsigned char>(sexp & 0xFF);
    b[9] = static_cast<unsigned char>(sexp >> 8);
}

}  // namespace ib
