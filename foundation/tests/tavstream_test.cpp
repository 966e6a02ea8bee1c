/*
 * Checks the item stream and the record bytes down to the single byte. An item is an eight-byte
 * head, a little-endian type and length, followed by its data. Tests either write items and
 * compare the bytes, or build items by hand, load them and read from Begin, after which each
 * successful read moves on to the next item. At the end of the stream and at damage alike the type
 * becomes 0 and the error flag is set; only the damage flag tells the two apart.
 */
#include "foundation/recordbytes.h"
#include "foundation/tavstream.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Makes the stream class usable on its own; the two overrides just report success, as the tests
// call the read and write methods directly.
class TestStream : public TTavIOStream {
public:
    bool Opslaan() override { return true; }
    bool Inlezen() override { return true; }
};

QByteArray Hex(const char* tekst) { return QByteArray::fromHex(tekst); }

// `lengte` other than INT32_MIN writes a length that differs from the data.
QByteArray Item(int32_t type, const QByteArray& data, int32_t lengte = INT32_MIN)
{
    // Item(1, QByteArray("a", 2)) gives 01000000 02000000 6100: the length 2 counts the closing 0
    // byte.
    QByteArray b(8, '\0');
    ib::SchrijfInt32(b.data(), type);
    ib::SchrijfInt32(b.data() + 4, lengte == INT32_MIN ? static_cast<int32_t>(data.size()) : lengte);
    return b + data;
}

TEST(TavStream, SchrijftItemsByteExact)
{
    TestStream s;
    s.Leeg();
    EXPECT_TRUE(s.WriteString(QString()));
    // The closing 0 byte is part of the data, so even an empty text has length 1.
    EXPECT_EQ(s.Bytes(), Hex("01000000" "01000000" "00"));

    s.Leeg();
    EXPECT_TRUE(s.WriteInteger(1000));
    EXPECT_EQ(s.Bytes(), Hex("03000000" "04000000" "e8030000"));

    s.Leeg();
    s.WriteInteger(-2);
    s.WriteString(QStringLiteral("\u20ACx"));  // euro sign is 0x80 in Windows-1252
    // Items follow each other without padding: 8 + 4 bytes for the integer and 8 + 3 for the text.
    EXPECT_EQ(s.Bytes(), Hex("03000000" "04000000" "feffffff" "01000000" "03000000" "807800"));
    EXPECT_FALSE(s.SchrijfFout());

    // A code point outside Windows-1252 is one '?', also a pair of
    // surrogates; a 0 character ends the text.
    const struct {
        QString tekst;
        const char* bytes;
    } teksten[] = {
        {QStringLiteral("aĀb"), "613f6200"},
        {QStringLiteral("a😀b"), "613f6200"},
        {QString(QStringLiteral("ab")) + QChar(u'\0') + QStringLiteral("cd"), "616200"},
        {QString(QChar(u'\0')), "00"},
        {QString(QChar(0xD83D)) + QStringLiteral("x"), "3f7800"},  // a lone surrogate
    };
    for (const auto& t : teksten) {
        s.Leeg();
        // Reserved room must not show up in the contents or the position: "613f6200" gives
        // position 8 + 4 = 12.
        s.Reserveer(64);
        EXPECT_TRUE(s.WriteString(t.tekst));
        const QByteArray data = Hex(t.bytes);
        EXPECT_EQ(s.Bytes(), Item(TTavIOStream::TypeTekst, data)) << t.bytes;
        EXPECT_EQ(s.Positie(), 8 + data.size()) << t.bytes;
    }
}

TEST(TavStream, LeestTerugInSchrijfvolgorde)
{
    TestStream s;
    s.Leeg();
    s.WriteString(QStringLiteral("caf\u00E9"));
    s.WriteInteger(INT32_MIN);
    QByteArray rec(480, '\x07');
    s.SchrijfItem(rec, 1035);
    s.WriteString(QString(55, QLatin1Char('x')));
    s.WriteString(QStringLiteral("jn"));

    s.Begin();
    EXPECT_EQ(s.ReadString(), QStringLiteral("caf\u00E9"));
    EXPECT_EQ(s.ReadInteger(), INT32_MIN);
    EXPECT_FALSE(s.ControleerItem(480, 1049));  // another block: nothing consumed
    ASSERT_TRUE(s.ControleerItem(480, 1035));
    QByteArray gelezen;
    EXPECT_TRUE(s.LeesData(gelezen));
    EXPECT_EQ(gelezen, rec);
    QString t40, teken;
    // Only 40 of the 55 characters are returned, but the whole item is consumed, since the next
    // read starts at "jn".
    s.LeesTekst40(t40);
    EXPECT_EQ(t40, QString(40, QLatin1Char('x')));
    s.LeesTeken(teken);
    EXPECT_EQ(teken, QStringLiteral("j"));
    // After the last item: the error flag and type 0, no damage.
    EXPECT_TRUE(s.FoutVlag());
    EXPECT_EQ(s.HuidigType(), 0);
    EXPECT_FALSE(s.Beschadigd());
    EXPECT_FALSE(s.ControleerItem(480, 1035));
    // Reading a value past the end throws, whereas ControleerItem merely answers false.
    EXPECT_THROW(s.ReadString(), EStreamError);
}

TEST(TavStream, BeginOpLegeStream)
{
    TestStream s;
    s.Begin();
    EXPECT_TRUE(s.FoutVlag());
    EXPECT_EQ(s.HuidigType(), 0);
    EXPECT_FALSE(s.Beschadigd());
}

TEST(TavStream, StreamfoutenMetHunMelding)
{
    TestStream s;
    // The type matches but the data is 476 bytes instead of 480. That throws, while a different
    // type only gives false.
    s.LaadBytes(Item(1035, QByteArray(476, '\0')) + Item(1, QByteArray("a", 2)));
    s.Begin();
    try {
        s.ControleerItem(480, 1035);
        FAIL() << "geen fout";
    } catch (const EStreamError& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("Grootte opgeslagen record wijkt af van grootte in te lezen record"));
    }
    // The failed check leaves the record current; had it moved on to the text item, this read
    // would return "a".
    EXPECT_THROW(s.ReadString(), EStreamError);

    s.LaadBytes(Item(1, QByteArray("a", 2)));
    s.Begin();
    try {
        s.ReadInteger();
        FAIL() << "geen fout";
    } catch (const EStreamError& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("Datatype in ReadInteger is geen integer"));
    }
    EXPECT_EQ(s.ReadString(), QStringLiteral("a"));  // the text item stays current
}

// Damaged streams: each is a read failure (error flag and damage flag set),
// never a read beyond the item or the stream, never a huge allocation.
TEST(TavStream, BeschadigdeItemsZijnLeesfouten)
{
    struct Geval {
        const char* naam;
        QByteArray bytes;
        bool recordCheck;  // read as record 1035 of 480 bytes, otherwise as a text
    };
    // In the first case the head promises 480 bytes and only 100 follow. In the last, 5 of the 8
    // head bytes are left.
    const Geval gevallen[] = {
        {"afgebroken in de data", Item(1035, QByteArray(100, '\1'), 480), true},
        {"lengte van 2 GB", Item(1, QByteArray("abc", 4), INT32_MAX), false},
        {"negatieve lengte", Item(1, QByteArray("abc", 4), -5), false},
        {"tekst zonder 0-byte", Item(1, QByteArray("abcd")), false},
        {"afgebroken kop", Item(1, QByteArray("a", 2)).left(5), false},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        TestStream s;
        s.LaadBytes(g.bytes);
        s.Begin();
        if (g.recordCheck) {
            // Damage may show at Begin, at the check or at the read itself. The branches accept
            // each of these, and the checks below demand the same end state.
            if (s.ControleerItem(480, 1035)) {
                QByteArray rec;
                EXPECT_FALSE(s.LeesData(rec));
            }
        } else if (s.HuidigType() == 1) {
            EXPECT_TRUE(s.ReadString().isEmpty());
        }
        EXPECT_TRUE(s.FoutVlag());
        EXPECT_TRUE(s.Beschadigd());
        EXPECT_EQ(s.HuidigType(), 0);
        EXPECT_FALSE(s.ControleerItem(480, 1035));
    }

    TestStream s;
    // An integer item with 8 data bytes instead of 4 counts as damage: nothing is thrown and w
    // keeps its old value 5.
    s.LaadBytes(Item(3, QByteArray(8, '\1')));
    s.Begin();
    int32_t w = 5;
    s.ReadInteger(w);
    EXPECT_EQ(w, 5);
    EXPECT_TRUE(s.Beschadigd());
}

TEST(TavStream, BestandRondgang)
{
    QTemporaryDir dir;
    const QString pad = dir.filePath(QStringLiteral("aangifte.ib"));
    TestStream s;
    s.Leeg();
    s.WriteInteger(7);
    QString fout;
    ASSERT_TRUE(s.BewaarInBestand(pad, fout)) << fout.toStdString();
    // A second stream does the loading, so equal bytes can only have come from the file.
    TestStream t;
    ASSERT_TRUE(t.LaadUitBestand(pad, fout));
    EXPECT_EQ(t.Bytes(), s.Bytes());
    EXPECT_FALSE(t.LaadUitBestand(dir.filePath(QStringLiteral("bestaat-niet")), fout));
    EXPECT_FALSE(fout.isEmpty());
    // Saving does not create a missing folder; it fails.
    EXPECT_FALSE(s.BewaarInBestand(dir.filePath(QStringLiteral("geen-map/x.ib")), fout));
}

TEST(RecordBytes, VeldenLittleEndianEnTekstenBegrensd)
{
    ib::TRecordBytes r(20);
    r.ZetInt32(0, -2);
    r.ZetWord(4, 0xABCD);
    r.ZetTekst(6, 5, QStringLiteral("abcdefgh"));
    // Adds up to 12 bytes: 4 for -2, 2 for the word with its low byte first, 1 for the length and
    // 5 for the text, cut from eight letters to its capacity.
    EXPECT_EQ(r.Bytes().left(12), Hex("feffffff" "cdab" "05" "6162636465"));
    EXPECT_EQ(r.Tekst(6, 5), QStringLiteral("abcde"));
    // The same two bytes read as signed: 43981 - 65536 = -21555.
    EXPECT_EQ(r.Int16(4), static_cast<int16_t>(0xABCD));
    // A length byte above the capacity (a damaged record) is clamped.
    r.ZetByte(6, 200);
    EXPECT_EQ(r.Tekst(6, 5), QStringLiteral("abcde"));
    // Four bytes from offset 17 would need offset 20, while the last one is 19.
    EXPECT_THROW(r.Int32(17), ERangeError);
    // The length byte plus a capacity of 5 takes offsets 15 to 20, again one too many.
    EXPECT_THROW(r.Tekst(15, 5), ERangeError);
}

}  // namespace
