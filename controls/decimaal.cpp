/*
 * Calculates with whole numbers of any length that count units of 10^-30. The free functions know
 * magnitudes only, as base 2^32 limbs with the lowest first, and the members of TDecimaal add the
 * signs. Their results are stripped of high zero limbs, which the comparison and the zero test
 * depend on. A product carries the scale twice and is divided by it once; a dividend is multiplied
 * by it beforehand.
 */
#include "controls/decimaal.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {
using TLimbs = std::vector<uint32_t>;
// Lees, Tekst and Schaal all take the number of decimals from here, which keeps them in step.
constexpr int Decimalen = 30;

// Zero ends up as an empty vector, the form IsNul and the division check look for.
void Normaliseer(TLimbs& a)
{
    while (!a.empty() && a.back() == 0) a.pop_back();
}

// Comparing sizes first is right only without high zero limbs: {5, 0} would otherwise count as
// larger than {7}.
int Vergelijk(const TLimbs& a, const TLimbs& b)
{
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

TLimbs Optellen(const TLimbs& a, const TLimbs& b)
{
    // The extra limb holds a last carry: {4294967295} plus {1} gives {0, 1}.
    TLimbs r(std::max(a.size(), b.size()) + 1, 0);
    uint64_t over = 0;
    for (size_t i = 0; i < r.size(); ++i) {
        const uint64_t s = over + (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0);
        r[i] = static_cast<uint32_t>(s);
        over = s >> 32;
    }
    Normaliseer(r);
    return r;
}

// a - b for a >= b.
TLimbs Aftrekken(const TLimbs& a, const TLimbs& b)
{
    TLimbs r(a.size(), 0);
    int64_t leen = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        int64_t v = static_cast<int64_t>(a[i]) - (i < b.size() ? b[i] : 0) - leen;
        leen = v < 0 ? 1 : 0;
        // A negative limb borrows 2^32 from the next one: {0, 1} minus {1} gives 4294967295 in the
        // low limb and 0 in the high one, which is then stripped.
        if (v < 0) v += int64_t{1} << 32;
        r[i] = static_cast<uint32_t>(v);
    }
    Normaliseer(r);
    return r;
}

TLimbs Vermenigvuldigen(const TLimbs& a, const TLimbs& b)
{
    if (a.empty() || b.empty()) return {};
    TLimbs r(a.size() + b.size(), 0);
    for (size_t i = 0; i < a.size(); ++i) {
        uint64_t over = 0;
        for (size_t j = 0; j < b.size(); ++j) {
            // Cannot overflow: (2^32-1)^2 plus twice 2^32-1 is exactly 2^64-1.
            const uint64_t p = static_cast<uint64_t>(a[i]) * b[j] + r[i + j] + over;
            r[i + j] = static_cast<uint32_t>(p);
            over = p >> 32;
        }
        // Earlier rows have not reached this limb yet, so the carry is assigned and not added.
        r[i + b.size()] = static_cast<uint32_t>(over);
    }
    Normaliseer(r);
    return r;
}

// a * k + d for small k and d.
TLimbs MaalPlus(const TLimbs& a, uint32_t k, uint32_t d)
{
    TLimbs r(a.size() + 1, 0);
    uint64_t over = d;
    for (size_t i = 0; i < a.size(); ++i) {
        const uint64_t p = static_cast<uint64_t>(a[i]) * k + over;
        r[i] = static_cast<uint32_t>(p);
        over = p >> 32;
    }
    r[a.size()] = static_cast<uint32_t>(over);
    Normaliseer(r);
    return r;
}

// a / k, the remainder in rest.
TLimbs DelenKlein(const TLimbs& a, uint32_t k, uint32_t& rest)
{
    TLimbs q(a.size(), 0);
    uint64_t r = 0;
    for (size_t i = a.size(); i-- > 0;) {
        // The remainder is below k, so the quotient of each step fits in one limb.
        const uint64_t cur = (r << 32) | a[i];
        q[i] = static_cast<uint32_t>(cur / k);
        r = cur % k;
    }
    rest = static_cast<uint32_t>(r);
    Normaliseer(q);
    return q;
}

// Doubles the number and puts the given bit in the lowest place. Shifting a 0 into an empty vector
// leaves it empty, so zero keeps its normal form.
void SchuifLinks(TLimbs& a, uint32_t bit)
{
    uint32_t over = bit;
    for (uint32_t& l : a) {
        const uint32_t nieuw = l >> 31;
        l = (l << 1) | over;
        over = nieuw;
    }
    if (over) a.push_back(over);
}

// a / b for b > 0, bit by bit; the remainder in rest.
TLimbs Delen(const TLimbs& a, const TLimbs& b, TLimbs& rest)
{
    TLimbs q(a.size(), 0);
    rest.clear();
    for (size_t i = a.size() * 32; i-- > 0;) {
        SchuifLinks(rest, (a[i / 32] >> (i % 32)) & 1u);
        // The remainder was below b before the shift, so one subtraction per bit is enough. For 7
        // / 2 the last three bits give 0, 1, 1: quotient 3, remainder 1.
        if (Vergelijk(rest, b) >= 0) {
            rest = Aftrekken(rest, b);
            q[i / 32] |= 1u << (i % 32);
        }
    }
    Normaliseer(q);
    return q;
}

// n / d rounded to the nearest whole number, a half upwards.
TLimbs DelenAfgerond(const TLimbs& n, const TLimbs& d)
{
    TLimbs rest;
    TLimbs q = Delen(n, d, rest);
    // Doubling the remainder tests for a half without fractions: 7 / 2 leaves 1, doubled 2, which
    // reaches 2 and makes the 3 a 4.
    SchuifLinks(rest, 0);
    if (Vergelijk(rest, d) >= 0) q = Optellen(q, {1});
    return q;
}

const TLimbs& Schaal()
{
    static const TLimbs schaal = [] {
        TLimbs s{1};
        for (int i = 0; i < Decimalen; ++i) s = MaalPlus(s, 10, 0);
        return s;
    }();
    return schaal;
}
}  // namespace

TDecimaal::TDecimaal(bool negatief, TLimbs m) : negatief_(negatief), m_(std::move(m))
{
    Normaliseer(m_);
    // Zero must not keep a sign, because the defaulted operator== compares the sign as well.
    if (m_.empty()) negatief_ = false;
}

TDecimaal TDecimaal::Geheel(int64_t waarde)
{
    // Negating in unsigned arithmetic also handles the lowest int64_t, whose positive counterpart
    // does not fit in int64_t.
    const uint64_t abs = waarde < 0 ? 0 - static_cast<uint64_t>(waarde) : static_cast<uint64_t>(waarde);
    const TLimbs m{static_cast<uint32_t>(abs), static_cast<uint32_t>(abs >> 32)};
    return TDecimaal(waarde < 0, Vermenigvuldigen(m, Schaal()));
}

std::optional<TDecimaal> TDecimaal::Lees(QStringView tekst)
{
    qsizetype scheiding = tekst.indexOf(u',');
    // The point counts only when there is no comma; in "1.234,5" the point is then no digit and
    // the text is refused.
    if (scheiding < 0) scheiding = tekst.indexOf(u'.');
    qsizetype i = 0;
    const bool negatief = tekst.startsWith(u'-');
    if (negatief) ++i;
    TLimbs m;
    int cijfers = 0, decimalen = 0;
    bool afronden = false;
    for (; i < tekst.size(); ++i) {
        const QChar c = tekst[i];
        if (i == scheiding) continue;
        if (c < u'0' || c > u'9') return std::nullopt;
        ++cijfers;
        if (scheiding >= 0 && i > scheiding) {
            if (decimalen == Decimalen) {
                // The first digit past the 30th decides the rounding.
                if (!afronden && i == scheiding + Decimalen + 1) afronden = c >= u'5';
                continue;
            }
            ++decimalen;
        }
        m = MaalPlus(m, 10, static_cast<uint32_t>(c.unicode() - u'0'));
    }
    if (cijfers == 0) return std::nullopt;
    // Fills up to 30 decimals so that m counts units: "1,5" becomes 15 followed by 29 zeros.
    for (; decimalen < Decimalen; ++decimalen) m = MaalPlus(m, 10, 0);
    // The unit is added to the magnitude, so a negative number is rounded away from zero too.
    if (afronden) m = Optellen(m, {1});
    return TDecimaal(negatief, std::move(m));
}

QString TDecimaal::Tekst() const
{
    std::string cijfers;
    TLimbs m = m_;
    while (!m.empty()) {
        uint32_t rest = 0;
        m = DelenKlein(m, 1000000000u, rest);
        // Each block of nine digits is written lowest digit first; the whole string is reversed
        // further on.
        for (int i = 0; i < 9; ++i, rest /= 10) cijfers.push_back(static_cast<char>('0' + rest % 10));
    }
    // At least 31 digits are needed to leave a zero before the comma. The next loop removes the
    // leading zeros of the last block, which still stand at the back.
    cijfers.resize(std::max<size_t>(cijfers.size(), Decimalen + 1), '0');
    while (cijfers.size() > Decimalen + 1 && cijfers.back() == '0') cijfers.pop_back();
    std::reverse(cijfers.begin(), cijfers.end());
    cijfers.insert(cijfers.size() - Decimalen, 1, ',');
    if (negatief_) cijfers.insert(0, 1, '-');
    return QString::fromLatin1(cijfers);
}

TDecimaal TDecimaal::operator+(const TDecimaal& b) const
{
    if (negatief_ == b.negatief_) return TDecimaal(negatief_, Optellen(m_, b.m_));
    // With different signs the smaller magnitude goes off the larger, whose sign remains: 5 + -7
    // gives -2.
    if (Vergelijk(m_, b.m_) >= 0) return TDecimaal(negatief_, Aftrekken(m_, b.m_));
    return TDecimaal(b.negatief_, Aftrekken(b.m_, m_));
}

TDecimaal TDecimaal::operator-(const TDecimaal& b) const
{
    return *this + TDecimaal(!b.negatief_, b.m_);
}

TDecimaal TDecimaal::operator*(const TDecimaal& b) const
{
    return TDecimaal(negatief_ != b.negatief_, DelenAfgerond(Vermenigvuldigen(m_, b.m_), Schaal()));
}

TDecimaal TDecimaal::operator/(const TDecimaal& b) const
{
    if (b.m_.empty()) return {};
    // Scaling the dividend first keeps the decimals: 1 / 3 would otherwise be rounded to 0 units.
    return TDecimaal(negatief_ != b.negatief_, DelenAfgerond(Vermenigvuldigen(m_, Schaal()), b.m_));
}

TDecimaal TDecimaal::Afgekapt() const
{
    TLimbs rest;
    return TDecimaal(negatief_, Vermenigvuldigen(Delen(m_, Schaal(), rest), Schaal()));
}

TDecimaal TDecimaal::NaarBoven() const
{
    const TDecimaal heel = Afgekapt();
    // Cutting off already moves a negative number up: -1,5 becomes -1, while 1,5 becomes 2 and 2
    // stays 2.
    return heel != *this && !negatief_ ? heel + Geheel(1) : heel;
}

bool TDecimaal::AbsGroterDan(const TDecimaal& b) const
{
    return Vergelijk(m_, b.m_) > 0;
}
