#pragma once

// Stored "extended" values: the 10-byte floating-point format of the older
// stored records (little-endian 64-bit mantissa with an explicit integer
// bit, then 15 exponent bits with bias 16383 and the sign bit). Converted
// field by field, so the stored bytes never depend on the compiler's own
// long double.

namespace ib {

constexpr int ExtendedGrootte = 10;

// The value of the 10 bytes at p. Infinities and NaNs read as 0.
long double LeesExtended(const char* p);
// Writes the value as 10 bytes at p; a value that is not finite is written as 0.
void SchrijfExtended(char* p, long double waarde);

}  // namespace ib
