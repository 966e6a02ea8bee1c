#include "foundation/cp1252.h"
#include "foundation/programinfo.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1252, BijzondereTekens)
{
    struct {
        unsigned char byte;
        char16_t code;
    } const gevallen[] = {
        {0x80, 0x20AC},  // euro
        {0x8A, 0x0160},  // S caron
        {0x92, 0x2019},  // right single quote
        {0x9F, 0x0178},  // Y diaeresis
        {0x81, 0x0081},  // undefined: kept as C1 control
        {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D},
        {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF}, {0x41, 0x0041},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.byte);
        EXPECT_EQ(ib::Cp1252NaarUnicode(g.byte), g.code);
        const QByteArray b(1, static_cast<char>(g.byte));
        EXPECT_EQ(ib::VanCp1252(b), QString(QChar(g.code)));
        EXPECT_EQ(ib::NaarCp1252(QString(QChar(g.code))), b);
    }
}

TEST(Cp1252, VolledigeRondgang)
{
    QByteArray alle;
    for (int b = 0; b < 256; ++b) alle.append(static_cast<char>(b));
    EXPECT_EQ(ib::NaarCp1252(ib::VanCp1252(alle)), alle);
}

TEST(Cp1252, OnbekendWordtVraagteken)
{
    // Latin-1 control 0x80 is not the euro sign; Greek and emoji have no byte.
    EXPECT_EQ(ib::NaarCp1252(QString(QChar(0x0080))), QByteArray("?"));
    EXPECT_EQ(ib::NaarCp1252(QStringLiteral("a\u03A9b")), QByteArray("a?b"));
    EXPECT_EQ(ib::NaarCp1252(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
    EXPECT_FALSE(ib::IsCp1252Teken(QChar(0x03A9)));
    EXPECT_TRUE(ib::IsCp1252Teken(QChar(0x20AC)));
}

TEST(ProgramInfo, NaamEnVersie)
{
    EXPECT_EQ(ib::ProgrammaNaam(), QStringLiteral("ib2021"));
    EXPECT_FALSE(ib::ProgrammaVersie().isEmpty());
}

// Empty and one-character texts are handed out without allocating; changing the text
// one caller received must leave the next decoding of that byte as it was.
TEST(Cp1252, EenTekenBlijftOnafhankelijk)
{
    QString a = ib::VanCp1252("j", 1);
    EXPECT_FALSE(a.isNull());
    EXPECT_EQ(a.size(), 1);
    EXPECT_EQ(a.utf16()[1], u'\0');
    a[0] = QChar(u'n');
    a += QStringLiteral("ee");
    EXPECT_EQ(a, QStringLiteral("nee"));
    EXPECT_EQ(ib::VanCp1252("j", 1), QStringLiteral("j"));
    EXPECT_EQ(ib::VanCp1252("\x80", 1), QString(QChar(0x20AC)));
    EXPECT_EQ(ib::VanCp1252("\0", 1), QString(QChar(0)));
    const QString leeg = ib::VanCp1252("", 0);
    EXPECT_TRUE(leeg.isEmpty());
    EXPECT_FALSE(leeg.isNull());
}

}  // namespace
