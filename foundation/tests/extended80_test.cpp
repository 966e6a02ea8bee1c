/*
 * Checks the 10-byte extended format both ways: known values against fixed bytes, other values
 * written and read back, and infinity read as 0.
 */
#include "foundation/extended80.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

QByteArray Bytes(long double w)
{
    QByteArray b(ib::ExtendedGrootte, '\0');
    ib::SchrijfExtended(b.data(), w);
    return b;
}

TEST(Extended80, BekendeBytesEnTerug)
{
    struct Geval {
        long double waarde;
        const char* hex;
    };
    // The bytes run from low to high: 21 is 1.3125 * 2^4, so the exponent 16383 + 4 = 0x4003 ends
    // the text as 0340.
    const Geval gevallen[] = {
        {21.0L, "00000000000000a80340"},
        {1.0L, "0000000000000080ff3f"},
        {-2.5L, "00000000000000a000c0"},
        {0.0L, "00000000000000000000"},
        {100.0L, "00000000000000c80540"},
    };
    for (const Geval& g : gevallen) {
        EXPECT_EQ(Bytes(g.waarde).toHex(), QByteArray(g.hex)) << static_cast<double>(g.waarde);
        const QByteArray b = QByteArray::fromHex(g.hex);
        EXPECT_EQ(ib::LeesExtended(b.constData()), g.waarde);
    }
    // 1e4000 lies beyond the range of double, so a detour through double would fail here.
    for (long double w : {0.21L, 6.0L, 9.0L, 12345.678L, -1e-4000L, 1e4000L})
        EXPECT_EQ(ib::LeesExtended(Bytes(w).constData()), w) << static_cast<double>(w);
}

TEST(Extended80, OneindigWordtNul)
{
    const QByteArray inf = QByteArray::fromHex("0000000000000080ff7f");
    EXPECT_EQ(ib::LeesExtended(inf.constData()), 0.0L);
}

}  // namespace
