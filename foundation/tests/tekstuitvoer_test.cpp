/*
 * Checks printing lines, saving text to a file and reading text from a stream or C string,
 * including how failures are reported. The fixture replaces the message service with one that
 * collects the messages, so a failing call is judged by its false result and the text it reported.
 * Printing runs through a registered factory that hands out a fake printer, which logs its calls
 * in order in a list owned by the test.
 */
#include "foundation/errormessage.h"
#include "foundation/mappen.h"
#include "foundation/tavfout.h"
#include "foundation/tekstuitvoer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>

namespace {

// Holds only a pointer to the list: PrintStrings gets ownership of the printer, so the log has to
// live in the test to be readable afterwards.
struct FakePrinter : TTekstPrinter {
    QStringList* uit;
    bool faalBijSchrijven;
    FakePrinter(QStringList* u, bool f) : uit(u), faalBijSchrijven(f) {}
    void Open(const QString& lettertype, int grootte) override
    {
        uit->append(QStringLiteral("open %1 %2").arg(lettertype).arg(grootte));
    }
    void SchrijfRegel(const QString& regel) override
    {
        if (faalBijSchrijven) throw ETavFout(QStringLiteral("papier op"));
        uit->append(regel);
    }
    void Sluit() override { uit->append(QStringLiteral("sluit")); }
};

class TekstUitvoerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HerstelFoutRoutineDiensten();
        // Captures the fixture, so TearDown has to put the default services back before the
        // fixture is destroyed. The reset before it keeps leftovers of an earlier test out.
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType s, TMsgDlgButtons, int) {
            meldingen.append(m);
            EXPECT_EQ(s, TMsgDlgType::mtError);
            return mr::OK;
        };
    }
    void TearDown() override
    {
        HerstelFoutRoutineDiensten();
        // The factories capture a list local to the test body by reference; one left registered
        // would refer to a list that no longer exists.
        RegistreerTekstPrinter(nullptr);
    }
    QStringList meldingen;
};

TEST_F(TekstUitvoerTest, PrintStringsMetPaginaEinde)
{
    QStringList uit;
    RegistreerTekstPrinter([&] { return std::make_unique<FakePrinter>(&uit, false); });
    // A line containing "~~~" is a page break: the whole line, x and y included, is replaced by a
    // single form feed (character 12).
    EXPECT_TRUE(PrintStrings({QStringLiteral("a"), QStringLiteral("x~~~y"), QStringLiteral("b")}));
    EXPECT_EQ(uit, (QStringList{QStringLiteral("open Courier New 8"), QStringLiteral("a"), QString(QChar(12)),
                                QStringLiteral("b"), QStringLiteral("sluit")}));
    EXPECT_TRUE(meldingen.isEmpty());
}

TEST_F(TekstUitvoerTest, PrintStringsFoutSluitEnMeldt)
{
    QStringList uit;
    RegistreerTekstPrinter([&] { return std::make_unique<FakePrinter>(&uit, true); });
    EXPECT_FALSE(PrintStrings({QStringLiteral("a")}));
    // The printer is closed even though writing threw, and the exception ends as one message
    // instead of reaching the caller.
    EXPECT_EQ(uit.last(), QStringLiteral("sluit"));
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_EQ(meldingen[0], QStringLiteral("StrTypes.PrintStrings()\r\npapier op"));

    RegistreerTekstPrinter(nullptr);
    EXPECT_FALSE(PrintStrings({QStringLiteral("a")}));
    EXPECT_EQ(meldingen.size(), 2);
}

TEST_F(TekstUitvoerTest, SaveStringToFile)
{
    QDir().mkpath(GeefGebruikersDataMap());
    const QString naam = GeefGebruikersDataMap() + QStringLiteral("uit.txt");
    // Each of the three line ending styles comes out as CR LF, the last line gets one too, and €
    // becomes the single Windows-1252 byte 0x80.
    ASSERT_TRUE(SaveStringToFile(QStringLiteral("a\r\nb\nc\r€"), naam));
    QFile f(naam);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("a\r\nb\r\nc\r\n\x80\r\n"));
    EXPECT_TRUE(meldingen.isEmpty());

    EXPECT_FALSE(SaveStringToFile(QStringLiteral("a"), GeefGebruikersDataMap() + QStringLiteral("geen/map/uit.txt")));
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].startsWith(QStringLiteral("StrTypes.SaveStringToFile()\r\n")));
}

TEST_F(TekstUitvoerTest, StreamNaarTekstEnPChar)
{
    EXPECT_EQ(StreamNaarTekst(nullptr), QString());
    QByteArray data("a\nb");
    QBuffer buf(&data);
    ASSERT_TRUE(buf.open(QIODevice::ReadOnly));
    // Position 2 is the start of "b". The expected text still contains "a", so the stream is read
    // from its beginning whatever its position.
    buf.seek(2);
    EXPECT_EQ(StreamNaarTekst(&buf), QStringLiteral("a\r\nb\r\n"));
    EXPECT_EQ(PCharNaarTekst("caf\xe9"), QStringLiteral("café"));
    EXPECT_EQ(PCharNaarTekst(nullptr), QString());
}

}  // namespace
