#pragma once

// An exact decimal number with 30 decimals, as the calculator computes with.
// The value is kept as a whole number of 10^-30 units (sign and magnitude,
// the magnitude in 32-bit limbs, so there is no upper limit). Addition and
// subtraction are exact; a product or quotient is rounded to the nearest
// 30th decimal, a half away from zero.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

class TDecimaal {
public:
    TDecimaal() = default;
    static TDecimaal Geheel(int64_t waarde);

    // "[-]digits[,digits]": the first comma (or else a point) is the decimal
    // sign; at least one digit. Decimals beyond the 30th are rounded.
    static std::optional<TDecimaal> Lees(QStringView tekst);
    // "[-]digits,ddd…" with exactly 30 decimals; zero has no sign.
    QString Tekst() const;

    TDecimaal operator+(const TDecimaal& b) const;
    TDecimaal operator-(const TDecimaal& b) const;
    TDecimaal operator*(const TDecimaal& b) const;
    // Division by zero is the caller's to prevent; it gives zero.
    TDecimaal operator/(const TDecimaal& b) const;

    // The decimals cut off (towards zero) and the next whole number up.
    TDecimaal Afgekapt() const;
    TDecimaal NaarBoven() const;

    bool IsNul() const { return m_.empty(); }
    bool AbsGroterDan(const TDecimaal& b) const;
    bool operator==(const TDecimaal& b) const = default;

private:
    using TLimbs = std::vector<uint32_t>;
    TDecimaal(bool negatief, TLimbs m);

    bool negatief_ = false;
    TLimbs m_;  // least significant limb first, no leading zero limbs
};
