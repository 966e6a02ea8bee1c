#pragma once

// Checked 32-bit whole-number arithmetic. Amounts of the return and of the
// calculation are signed 32-bit; a result outside that range raises
// EIntOverflow instead of wrapping, and an index outside its bounds raises
// ERangeError. Rounding is written by each rule as ChkTrunc(x + addend).

#include "foundation/tavfout.h"

#include <cstdint>
#include <initializer_list>

namespace ib {

[[noreturn]] void GooiOverloop();
[[noreturn]] void GooiBereikfout(long long waarde, long long laag, long long hoog);
[[noreturn]] void GooiTruncBereikfout();

inline int32_t ChkAdd(int32_t a, int32_t b)
{
    int32_t r;
    if (__builtin_add_overflow(a, b, &r)) GooiOverloop();
    return r;
}

inline int32_t ChkSub(int32_t a, int32_t b)
{
    int32_t r;
    if (__builtin_sub_overflow(a, b, &r)) GooiOverloop();
    return r;
}

inline int32_t ChkMul(int32_t a, int32_t b)
{
    int32_t r;
    if (__builtin_mul_overflow(a, b, &r)) GooiOverloop();
    return r;
}

inline int32_t ChkNeg(int32_t a) { return ChkSub(0, a); }

inline int32_t ChkAbs(int32_t a) { return a < 0 ? ChkNeg(a) : a; }

// Integer division as the old run time did it: towards zero; by zero is an error.
int32_t ChkDiv(int32_t a, int32_t b);

// Sum of several amounts, each step checked.
inline int32_t ChkSom(std::initializer_list<int32_t> waarden)
{
    int32_t som = 0;
    for (int32_t w : waarden) som = ChkAdd(som, w);
    return som;
}

// A 64-bit intermediate brought back into the 32-bit range.
int32_t ChkNaar32(long long waarde);

// The whole part (towards zero) of an extended value; a value that does not
// fit 32 bits (or is not a number) raises ERangeError. Inline: the rules call
// it for every amount they round, many of them zero.
inline int32_t ChkTrunc(long double waarde)
{
    if (waarde == 0) return 0;
    // The value truncates into the 32-bit range exactly when it lies strictly
    // between min - 1 and max + 1; NaN fails both comparisons.
    if (!(waarde > -2147483649.0L && waarde < 2147483648.0L)) GooiTruncBereikfout();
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

// Checks lo <= index <= hi and returns the index; otherwise ERangeError.
inline long long ChkIndex(long long index, long long lo, long long hi)
{
    if (index < lo || index > hi) GooiBereikfout(index, lo, hi);
    return index;
}

// Checked element access of a fixed array with a lower bound other than 0,
// as the old declarations "array[lo..hi]" had them.
template <typename T, long long Lo, long long Hi>
class BereikArray {
public:
    static constexpr long long Laag = Lo;
    static constexpr long long Hoog = Hi;
    static constexpr long long Aantal = Hi - Lo + 1;

    T& operator[](long long i) { return m_data[ChkIndex(i, Lo, Hi) - Lo]; }
    const T& operator[](long long i) const { return m_data[ChkIndex(i, Lo, Hi) - Lo]; }
    T* data() { return m_data; }
    const T* data() const { return m_data; }
    void Vul(const T& waarde)
    {
        for (auto& e : m_data) e = waarde;
    }

private:
    T m_data[Aantal]{};
};

}  // namespace ib
