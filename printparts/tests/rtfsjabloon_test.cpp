/*
 * Exercises the merging of an RTF template, in which each [name] field is replaced by the text a
 * callback returns for it. The fixture writes the template to a temporary folder, runs the merge
 * on real files and reads the result back as raw bytes. The tests cover field recognition,
 * switching the copying off and on, escaping of values, long input and error numbers.
 */
#include "printparts/rtfsjabloon.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

namespace {

class RtfSjabloonTest : public ::testing::Test {
protected:
    QTemporaryDir map;
    // Grows over successive merges within one test; gtest builds a new fixture for each test, so
    // it starts empty there.
    QStringList gevraagd;

    QString Pad(const char* naam) const { return map.filePath(QString::fromLatin1(naam)); }

    static void Schrijf(const QString& pad, const QByteArray& inhoud) {
        QFile f(pad);
        // A failed ASSERT leaves only this helper, so the calling test still runs on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
    }

    // Merges `sjabloon` with the given values; unknown names give "?naam?".
    QByteArray Samen(const QByteArray& sjabloon, const QMap<QString, QString>& waarden) {
        Schrijf(Pad("in.rtf"), sjabloon);
        const int r = VoegRtfSjabloonSamen(Pad("in.rtf"), Pad("uit.rtf"), [&](const QString& naam) {
            gevraagd << naam;
            return waarden.value(naam, QLatin1Char('?') + naam + QLatin1Char('?'));
        });
        EXPECT_EQ(r, 0);
        QFile f(Pad("uit.rtf"));
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

TEST_F(RtfSjabloonTest, VeldenWordenVervangenEnRtfCodesBinnenHakenBlijven) {
    // Codes inside the brackets are written before the value, a second "[" makes the first plain
    // text, and a name of 19 characters is still a field while one of 20 is copied unchanged.
    const QMap<QString, QString> w{{"naam", "Jansen"}, {"leeg", ""}};
    struct Geval {
        const char* sjabloon;
        const char* verwacht;
    } gevallen[] = {
        {"{\\rtf1 Geen velden}", "{\\rtf1 Geen velden}"},
        {"Heer [naam].", "Heer Jansen."},
        {"a[leeg]b", "ab"},
        {"[{\\b naam}]", "{\\b }Jansen"},
        {"[\\i\\b naam]", "\\i\\b Jansen"},
        {"[a[naam]", "[aJansen"},
        {"[naam]x]", "Jansenx]"},
        {"tot [naa", "tot [naa"},
        {"[1234567890123456789]", "?1234567890123456789?"},
        {"[12345678901234567890]", "[12345678901234567890]"},
        {"[12345678901234567890123]", "[12345678901234567890123]"},
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(Samen(g.sjabloon, w), QByteArray(g.verwacht)) << g.sjabloon;
    }
}

TEST_F(RtfSjabloonTest, UitEnAanSchakelenHetKopierenMaarDeVeldenWordenGevraagd) {
    const QMap<QString, QString> w{{"uit", "!uit!"}, {"aan", "!aan!"}, {"naam", "Jansen"},
                                   {"UIT", "!UIT!"}, {"spatie", " !uit!"}};
    // Switching does not nest: after two "uit" fields a single "aan" lets "f" through. The codes
    // around "aan" survive although copying was off.
    EXPECT_EQ(Samen("a[uit]b{\\par}[naam][{\\b aan}]c[aan]d[uit][uit]e[aan]f", w),
                    "a{\\b }cdf");
    EXPECT_TRUE(gevraagd.contains("naam"));
    EXPECT_EQ(Samen("[UIT][spatie]x", w), "!UIT! !uit!x");
}

TEST_F(RtfSjabloonTest, WaardenKunnenGeenRtfCodesToevoegen) {
    const QMap<QString, QString> w{{"naam", QString::fromUtf8("{\\field evil} Café €")}};
    EXPECT_EQ(Samen("[naam]", w), "\\{\\\\field evil\\} Caf\\'e9 \\'80");
    // Control characters never reach the file raw: a 0 byte would end the
    // text for many readers.
    const struct {
        // CR LF gives one \line, as does a lone CR or LF.
        QString waarde;
        const char* verwacht;
    } gevallen[] = {
        {QStringLiteral("Jan") + QChar(u'\0') + QStringLiteral("Jansen"), "JanJansen"},
        {QStringLiteral("a\x01\x1f\x7f" "b"), "ab"},
        {QStringLiteral("a\tb"), "a\\tab b"},
        {QStringLiteral("Dorpsstraat 1\r\n1234 AB Dorp\nNL\r"), "Dorpsstraat 1\\line 1234 AB Dorp\\line NL\\line "},
    };
    for (const auto& g : gevallen) EXPECT_EQ(Samen("[naam]", {{"naam", g.waarde}}), QByteArray(g.verwacht)) << g.verwacht;
}

TEST_F(RtfSjabloonTest, LangeSjablonenGaanDoorDeBlokgrenzen) {
    // Each repeat is 7 bytes, 4,900 in total, so a block sized as a power of two ends inside a
    // repeat.
    QByteArray sjabloon;
    for (int i = 0; i < 700; ++i) sjabloon += "x[naam]";
    QByteArray verwacht;
    for (int i = 0; i < 700; ++i) verwacht += "xJansen";
    EXPECT_EQ(Samen(sjabloon, {{"naam", "Jansen"}}), verwacht);
}

TEST_F(RtfSjabloonTest, FoutenGevenHetFoutnummer) {
    auto geen = [](const QString&) { return QString(); };
    EXPECT_EQ(VoegRtfSjabloonSamen(Pad("ontbreekt.rtf"), Pad("uit.rtf"), geen), ENOENT);
    EXPECT_FALSE(QFile::exists(Pad("uit.rtf")));

    Schrijf(Pad("in.rtf"), "tekst");
    // The 1000 added to errno tells an output failure from a template failure.
    EXPECT_EQ(VoegRtfSjabloonSamen(Pad("in.rtf"), Pad("geenmap/uit.rtf"), geen), 1000 + ENOENT);
}

}  // namespace
