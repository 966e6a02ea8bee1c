// The EDIFACT reader over files and bytes in memory: segments, separators,
// released characters, skipped bytes, block boundaries and malformed input.
#include "workflow/edifile.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds a reader over bytes in memory and gives it ownership of the buffer. The buffer is handed
// over unopened; the name stands in for a file name.
std::unique_ptr<TEDIfile> Lezer(const QByteArray& inhoud)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(inhoud);
    return std::make_unique<TEDIfile>(std::move(buffer), QStringLiteral("test.edi"));
}

// Every segment's text until the end; an error ends the list with "!" and its text.
QStringList LeesAlles(const QByteArray& inhoud)
{
    QStringList regels;
    try {
        // Creating the reader lies inside the try as well, so an error raised there would also end
        // up in the list.
        auto lezer = Lezer(inhoud);
        for (;;) {
            lezer->LeesSegment();
            // End of input is known only after a read, so it is tested before the segment is
            // added. A last segment without its end byte therefore does not appear in this list;
            // EindeZonderSegmentEinde covers that case.
            if (lezer->Eof()) break;
            regels << lezer->Segment().AlsTekst();
        }
    } catch (const EEDIfout& e) {
        // Segments read before the error stay in the list, so a row can expect both, such as
        // "UNT|1" followed by the message.
        regels << QStringLiteral("!") + e.Melding();
    }
    return regels;
}

// Takes separators as numbers, including 0x00, which would end a plain C string.
QByteArray B(std::initializer_list<int> bytes)
{
    QByteArray r;
    for (int b : bytes) r.append(static_cast<char>(b));
    return r;
}

// Runs each row through LeesAlles. In these bytes 0x1D separates elements, 0x1F separates
// components, 0x1C ends the segment and 0x00 releases the byte after it.
TEST(EdiFile, SegmentenEnFouten)
{
    const QByteArray enkel = QByteArray("UNH") + B({0x1D}) + "A" + B({0x1F}) + "B" + B({0x1D}) + "C" + B({0x1C});
    struct Geval {
        const char* naam;
        QByteArray inhoud;
        QStringList verwacht;
    };
    // The tag is raised to capitals while the data keeps its case: "unh" with "x" gives "UNH|x". A
    // release byte skips over ignored bytes, so 0x00, line feed, 0x1F yields a literal 0x1F. The
    // expected "\x1D" and "b" are separate literals because b is a hex digit.
    const Geval gevallen[] = {
        {"elementen en componenten", enkel, {QStringLiteral("UNH|A\\B|C")}},
        {"kleine letters", QByteArray("unh") + B({0x1D}) + "x" + B({0x1C}) + "\r\n", {QStringLiteral("UNH|x")}},
        {"regeleinden en overige tekens overgeslagen",
         enkel + "\r\n" + QByteArray("B#G$M") + B({0x1D}) + "1@2" + B({0x1C}) + "\r\n",
         {QStringLiteral("UNH|A\\B|C"), QStringLiteral("BGM|12")}},
        {"vrijgegeven scheiding is tekst", QByteArray("FTX") + B({0x1D}) + "a" + B({0x00, 0x1D}) + "b" + B({0x1C}),
         {QString::fromLatin1("FTX|a\x1D" "b")}},
        {"vrijgave voor overgeslagen teken", QByteArray("FTX") + B({0x1D}) + "a" + B({0x00, '\n', 0x1F}) + "b" + B({0x1C}),
         {QString::fromLatin1("FTX|a\x1F" "b")}},
        {"UNA eindigt na de tag", QByteArray("UNA") + "\r\n\r\n\r\n", {QStringLiteral("UNA")}},
        {"onbekende tag", QByteArray("XYZ") + B({0x1D, 0x1C}), {QStringLiteral("!Onbekende TAG: XYZ")}},
        {"geen scheiding na tag", QByteArray("UNH") + "A" + B({0x1C}),
         {QStringLiteral("!Tag niet gevolgd door dataseparator")}},
        {"drie spaties", QByteArray("   ") + B({0x1D, 0x1C}) + "....", {QStringLiteral("!TAG niet aangetroffen")}},
        // 7 bytes allow one segment read; the read that meets the end is the second.
        {"te veel segmenten", QByteArray("UNT") + B({0x1D}) + "1" + B({0x1C}) + "\n",
         {QStringLiteral("UNT|1"), QStringLiteral("!Maximum mogelijk aantal segmenten overschreden")}},
    };
    // The row's name is added to a failure, since the rows share this one check.
    for (const Geval& g : gevallen) EXPECT_EQ(LeesAlles(g.inhoud), g.verwacht) << g.naam;
}

// The number is -1 before the first read and rises with each read, also with the one that finds no
// further segment and just meets the end.
TEST(EdiFile, EindeNaSegmentEindeEnNummering)
{
    // These are 8 bytes. The 7-byte row in the table above allows one read; here the second read
    // is permitted and reports the end instead of an error.
    auto lezer = Lezer(QByteArray("UNZ") + B({0x1D}) + "1" + B({0x1C}) + "\r\n");
    EXPECT_EQ(lezer->SegmentNummer(), -1);
    lezer->LeesSegment();
    EXPECT_FALSE(lezer->Eof());
    EXPECT_EQ(lezer->SegmentNummer(), 0);
    EXPECT_EQ(lezer->Segment().Tag, 26);
    lezer->LeesSegment();
    EXPECT_TRUE(lezer->Eof());
    EXPECT_EQ(lezer->SegmentNummer(), 1);
}

// When the input stops inside a segment, Eof is already true after that read, yet the segment
// holds what was read. A caller that tests Eof first would miss it.
TEST(EdiFile, EindeZonderSegmentEinde)
{
    auto lezer = Lezer(QByteArray("UNH") + B({0x1D}) + "A" + B({0x1F}) + "B");
    lezer->LeesSegment();
    EXPECT_TRUE(lezer->Eof());
    EXPECT_EQ(lezer->Segment().AlsTekst(), QStringLiteral("UNH|A\\B"));
}

// Segments that straddle the 256-byte blocks keep every byte, also for a file
// that ends exactly on a block boundary.
TEST(EdiFile, BlokGrenzen)
{
    // The tag, separator and end byte add 5 bytes: length 251 fills one block of 256 exactly, and
    // 252 pushes the end byte into the next block. Doubling the segment of 251 gives 512 bytes,
    // two full blocks.
    for (int lengte : {251, 252, 253, 254, 255, 256, 257, 511, 512, 600}) {
        QByteArray tekst;
        // A repeating alphabet makes a lost, doubled or shifted byte visible in the comparison.
        for (int i = 0; i < lengte; ++i) tekst.append(static_cast<char>('A' + i % 26));
        const QByteArray segment = QByteArray("FTX") + B({0x1D}) + tekst + B({0x1C});
        EXPECT_EQ(LeesAlles(segment), QStringList{QStringLiteral("FTX|") + QString::fromLatin1(tekst)}) << lengte;
        EXPECT_EQ(LeesAlles(segment + segment),
                  (QStringList{QStringLiteral("FTX|") + QString::fromLatin1(tekst),
                               QStringLiteral("FTX|") + QString::fromLatin1(tekst)}))
            << lengte;
    }
}

// An empty file and a missing file are both refused by the constructor, before any segment is
// read.
TEST(EdiFile, BestandOpenen)
{
    QTemporaryDir map;
    const QString leeg = map.filePath(QStringLiteral("leeg.edi"));
    const QString gevuld = map.filePath(QStringLiteral("bericht.edi"));
    {
        // Opening for writing creates the file and leaves it empty. Both files close at the end of
        // this block, which also flushes the written segment before the reader opens it.
        QFile f(leeg);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QFile g(gevuld);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(QByteArray("UNB") + B({0x1D}) + "X" + B({0x1C}));
    }
    try {
        TEDIfile lezer(leeg);
        ADD_FAILURE() << "leeg bestand geaccepteerd";
    } catch (const EEDIfout& e) {
        // The expected text has its line break as "\n\r", in that order, followed by the full
        // path.
        EXPECT_EQ(e.Melding(), QStringLiteral("Bestand bevat geen gegevens: \n\r") + leeg);
    }
    EXPECT_THROW(TEDIfile(map.filePath(QStringLiteral("bestaat-niet.edi"))), EEDIfout);
    TEDIfile lezer(gevuld);
    lezer.LeesSegment();
    EXPECT_EQ(lezer.Segment().AlsTekst(), QStringLiteral("UNB|X"));
}

}  // namespace
