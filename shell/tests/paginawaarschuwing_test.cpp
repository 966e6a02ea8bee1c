// The stored record of a page warning: 776 bytes, three short texts in
// Windows-1252 and two little-endian integers.

#include "shell/paginawaarschuwing.h"

#include <gtest/gtest.h>

TEST(PaginaWaarschuwingRec, IndelingVanDeZevenhonderdzesenzeventigBytes)
{
    // The third text has 301 characters, more than the 255 that its single length byte can count.
    const TPaginaWaarschuwingRec rec{QStringLiteral("Aangifte"), QStringLiteral("D2"), QStringLiteral("é") + QString(300, u'x'),
                                     8, -1};
    const QByteArray b = rec.NaarBytes();
    ASSERT_EQ(b.size(), 776);
    // Each text takes 256 bytes, a length byte and up to 255 characters, so they start at 0, 256
    // and 512 and the integers at 768. The literal is split because "\x08A" would read the A as a
    // hex digit.
    EXPECT_EQ(b.mid(0, 9), QByteArray("\x08" "Aangifte"));
    EXPECT_EQ(b.at(9), '\0');
    EXPECT_EQ(b.mid(256, 3), QByteArray("\x02" "D2"));
    // The text is cut to 255 characters; "é" is one byte.
    EXPECT_EQ(static_cast<unsigned char>(b.at(512)), 255);
    EXPECT_EQ(static_cast<unsigned char>(b.at(513)), 0xE9);
    // The explicit length keeps the zero bytes, which would otherwise end the literal.
    EXPECT_EQ(b.mid(768, 8), QByteArray("\x08\x00\x00\x00\xFF\xFF\xFF\xFF", 8));

    TPaginaWaarschuwingRec terug;
    ASSERT_TRUE(TPaginaWaarschuwingRec::VanBytes(b, terug));
    EXPECT_EQ(terug.SubForm, rec.SubForm);
    EXPECT_EQ(terug.Pagina, rec.Pagina);
    EXPECT_EQ(terug.Tekst, rec.Tekst.left(255));
    EXPECT_EQ(terug.Soort, 8);
    EXPECT_EQ(terug.Persoon, -1);
    // One byte short is refused.
    EXPECT_FALSE(TPaginaWaarschuwingRec::VanBytes(b.left(775), terug));
}

TEST(PaginaWaarschuwingRec, VoorvoegselPerSoort)
{
    // 0 and 9 lie outside the kinds with a prefix and give an empty text.
    const struct {
        int soort;
        const char* voorvoegsel;
    } gevallen[] = {{6, "Niet gereed - "}, {7, "Opmerking - "}, {8, "Waarschuwing - "}, {0, ""}, {9, ""}};
    for (const auto& g : gevallen) EXPECT_EQ(WaarschuwingVoorvoegsel(g.soort), QString::fromUtf8(g.voorvoegsel)) << g.soort;
}
