/*
 * Covers searching in a database list and exporting such a list to a spreadsheet. The search tests
 * call the matching, type-ahead and text checking functions directly with values and times of
 * their own. The export tests write real workbooks to a temporary folder and read the XML parts
 * back with libzip, because an xlsx file is a zip archive. They thus check the stored markup
 * itself, not how a spreadsheet program would show it.
 */
#include "controls/dblijstzoeken.h"
#include "controls/spreadsheetexport.h"
#include "foundation/tavfout.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

TEST(DbLijstZoeken, ValuesMatchByKind)
{
    struct Geval {
        int soort;
        QVariant waarde;
        const char* zoek;
        bool gevonden;
    };
    // An empty value matches nothing, not even a search for 0. Dates are compared as whole days:
    // separators in the search text are optional, a time in the value is ignored, and an
    // incomplete date such as "1" finds nothing.
    const Geval gevallen[] = {
        {veldsoort::Tekst, QStringLiteral("Jansen"), "ja", true},
        {veldsoort::Tekst, QStringLiteral("de Jager"), "ja", false},  // two letters: only as a prefix
        {veldsoort::Tekst, QStringLiteral("de Jager"), "jag", true},  // three: anywhere
        {veldsoort::Tekst, QStringLiteral("  O'Neill "), "on", true},  // characters outside the search text drop
        {veldsoort::Tekst, QStringLiteral("van-Dam"), "n-d", true},    // unless the search text holds them
        {veldsoort::Tekst, QVariant(), "ja", false},
        {veldsoort::Getal, QVariant(1234), "1234", true},
        {veldsoort::Getal, QVariant(1234), "12a", false},
        {veldsoort::Getal, QVariant(), "0", false},
        {veldsoort::Datum, QVariant(QDate(2021, 2, 1)), "01/02/2021", true},
        {veldsoort::Datum, QVariant(QStringLiteral("2021-02-01 13:45:00")), "01022021", true},
        {veldsoort::Datum, QVariant(QDate(2021, 2, 2)), "01/02/2021", false},
        {veldsoort::Datum, QVariant(QDate(2021, 2, 1)), "1", false},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(CheckGevonden(g.soort, g.waarde, QString::fromLatin1(g.zoek)), g.gevonden)
            << g.soort << " " << g.waarde.toString().toStdString() << " " << g.zoek;
    // An unknown kind is an error of the caller and throws, where returning false would look like
    // an ordinary miss.
    EXPECT_THROW(CheckGevonden(2, QVariant(1), QStringLiteral("1")), ETavFout);
}

TEST(DbLijstZoeken, TypeAheadExtendsOnlyAfterAFindWithinThePause)
{
    // Times are passed in as milliseconds, so no real waiting is needed. After each Letter the
    // caller reports through Resultaat whether its search succeeded, and the next Letter builds on
    // that.
    TTypeAhead t;
    auto s = t.Letter(u'j', 10'000);
    EXPECT_EQ(s.Tekst, QStringLiteral("j"));
    EXPECT_FALSE(s.VanafHuidige);
    t.Resultaat(true);
    s = t.Letter(u'a', 11'000);
    EXPECT_EQ(s.Tekst, QStringLiteral("ja"));
    // The current row begins with "j" and may also begin with "ja", so a longer text starts at
    // that row and not after it.
    EXPECT_TRUE(s.VanafHuidige);
    t.Resultaat(true);
    // The gap is exactly the pause here, which already counts as too late.
    s = t.Letter(u'a', 11'000 + kTypeAheadPauzeMs);  // after the pause: a new search from the next row
    EXPECT_EQ(s.Tekst, QStringLiteral("a"));
    EXPECT_FALSE(s.VanafHuidige);
    t.Resultaat(false);
    // Only 10 ms later, so the failed search alone explains why "a" is not extended to "ab".
    s = t.Letter(u'b', 11'000 + kTypeAheadPauzeMs + 10);  // nothing found before: new search
    EXPECT_EQ(s.Tekst, QStringLiteral("b"));
}

TEST(DbLijstZoeken, WorksheetNameOfACaption)
{
    // Characters are removed without a replacement: the slash leaves its two spaces behind. The
    // next case loses brackets, star, backslash, tab and the accented letter.
    EXPECT_EQ(WerkbladNaam(QStringLiteral("Klanten / debiteuren?")), QStringLiteral("Klanten  debiteuren"));
    EXPECT_EQ(WerkbladNaam(QStringLiteral("[a]*b\\c\tdé")), QStringLiteral("abcd"));
    // 31 characters is the longest sheet name that Excel accepts.
    EXPECT_EQ(WerkbladNaam(QString(40, u'x')).size(), 31);
}

namespace {

// Returns the unpacked contents of one entry, or nothing when the archive does not open or has no
// such entry. A caller that checks for absent text must first make sure the result is not empty.
QByteArray LeesUitZip(const QString& pad, const char* naam)
{
    int fout = 0;
    zip_t* z = zip_open(QFile::encodeName(pad).constData(), ZIP_RDONLY, &fout);
    if (!z) return {};
    QByteArray inhoud;
    zip_stat_t st;
    if (zip_stat(z, naam, 0, &st) == 0) {
        zip_file_t* f = zip_fopen(z, naam, 0);
        if (f) {
            // zip_stat gives the unpacked size, so the buffer can be made to measure before
            // reading.
            inhoud.resize(static_cast<qsizetype>(st.size));
            zip_fread(f, inhoud.data(), st.size);
            zip_fclose(f);
        }
    }
    zip_close(z);
    return inhoud;
}

}  // namespace

TEST(SpreadsheetExport, HeadingsTypedValuesAndNoFormulas)
{
    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("lijst.xlsx"));
    // A text starting with "=" must stay text, or a spreadsheet would evaluate what a customer
    // field holds. The second row has empty cells in a number and a date column.
    const std::vector<QVariantList> rijen = {
        {QStringLiteral("=HYPERLINK(\"x\")"), 42, QDate(2021, 2, 1)},
        {QStringLiteral("Jansen"), QVariant(), QVariant()},
    };
    QString fout;
    ASSERT_TRUE(SchrijfSpreadsheet(pad, QStringLiteral("Klanten"),
                                   {QStringLiteral("Naam"), QStringLiteral("Nummer"), QStringLiteral("Datum")}, rijen, fout))
        << fout.toStdString();
    // No temporary file may stay behind next to the result.
    EXPECT_FALSE(QFile::exists(pad + QStringLiteral(".tmp")));

    const QByteArray blad = LeesUitZip(pad, "xl/worksheets/sheet1.xml");
    const QByteArray teksten = LeesUitZip(pad, "xl/sharedStrings.xml");
    const QByteArray boek = LeesUitZip(pad, "xl/workbook.xml");
    // Without this an unreadable sheet would pass the check on formulas below.
    ASSERT_FALSE(blad.isEmpty());
    EXPECT_TRUE(boek.contains("name=\"Klanten\""));
    for (const char* t : {"Naam", "Nummer", "Datum", "Jansen", "=HYPERLINK"}) EXPECT_TRUE(teksten.contains(t)) << t;
    EXPECT_FALSE(blad.contains("<f>"));           // no formula anywhere
    EXPECT_TRUE(blad.contains("<v>42</v>"));       // a number stays a number
    // Serial 44197 is 1 January 2021; 31 days later makes 44228.
    EXPECT_TRUE(blad.contains("<v>44228</v>"));    // 1-2-2021 as a date serial

    // The folder does not exist: the function returns false and fills the message.
    EXPECT_FALSE(SchrijfSpreadsheet(map.filePath(QStringLiteral("geen/map/x.xlsx")), QString(), {}, {}, fout));
    EXPECT_FALSE(fout.isEmpty());
}

// A text longer than a cell holds is written cut to the format's limit and
// the export says so; a 0 character does not end a text.
TEST(SpreadsheetExport, LangeTekstWordtIngekortEnNulKniptNiet)
{
    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("lang.xlsx"));
    const QString lang = QString(40000, u'a');
    // A character outside the basic plane counts as one and is not split.
    const QString grens = QString(32766, u'b') + QStringLiteral("\U0001F600") + QStringLiteral("cc");
    const QString metNul = QStringLiteral("Jan") + QChar(u'\0') + QStringLiteral("Jansen");
    // With the headings as row 1, the long text is in row 3, column 1. The text next to it counts
    // 32766 + 1 + 2 = 32769 characters and is cut as well, which makes two in the message.
    const std::vector<QVariantList> rijen = {{metNul, QStringLiteral("kort")}, {lang, grens}};
    QString fout, opmerking;
    // Cutting a text does not make the export fail; the note comes back through the last, optional
    // argument.
    ASSERT_TRUE(SchrijfSpreadsheet(pad, QStringLiteral("Klanten"), {QStringLiteral("Naam"), QStringLiteral("Notitie")},
                                   rijen, fout, &opmerking))
        << fout.toStdString();
    EXPECT_EQ(opmerking, QStringLiteral("2 teksten waren langer dan 32.767 tekens, het meeste dat een cel van een "
                                        "spreadsheet kan bevatten, en zijn ingekort (de eerste: rij 3, kolom 1)."));
    const QByteArray teksten = LeesUitZip(pad, "xl/sharedStrings.xml");
    // The 0 character, which XML cannot hold, is left out and the text after it is kept.
    EXPECT_TRUE(teksten.contains("<t>JanJansen</t>")) << teksten.left(300).constData();
    EXPECT_TRUE(teksten.contains("<t>" + QByteArray(32767, 'a') + "</t>"));
    // In UTF-16 the emoji takes two units, so counting units would cut it in half at 32767;
    // counted as one character it just fits.
    EXPECT_TRUE(teksten.contains("<t>" + QByteArray(32766, 'b') + QStringLiteral("\U0001F600").toUtf8() + "</t>"));

    // Nothing cut: nothing said.
    ASSERT_TRUE(SchrijfSpreadsheet(pad, QString(), {QStringLiteral("Naam")}, {{QStringLiteral("Jansen")}}, fout, &opmerking));
    // The variable still held the note of the first export, so it is cleared when there is nothing
    // to say.
    EXPECT_TRUE(opmerking.isEmpty());
}

TEST(DbLijstZoeken, DialogTextChecksAndDirections)
{
    struct Geval {
        int soort;
        const char* tekst;
        const char* na;
        const char* melding;
    };
    // The text is passed by reference: a valid date comes back written out in full, and a refused
    // text stays as typed so the user can correct it.
    const Geval gevallen[] = {
        {veldsoort::Getal, "12a", "12a", "U heeft geen geldig getal ingevoerd"},
        {veldsoort::Getal, "-12", "-12", ""},
        {veldsoort::Datum, "1-2-21", "01/02/2021", ""},
        {veldsoort::Datum, "31-2-21", "31-2-21", "U heeft een ongeldige datum ingevuld"},
        {veldsoort::Tekst, "12a", "12a", ""},
    };
    for (const Geval& g : gevallen) {
        QString t = QString::fromLatin1(g.tekst);
        EXPECT_EQ(ControleerZoekTekst(g.soort, t), QString::fromLatin1(g.melding)) << g.tekst;
        EXPECT_EQ(t, QString::fromLatin1(g.na)) << g.tekst;
    }
    // The two conversions undo each other for the three items; a value outside them throws.
    for (int item = 0; item < 3; ++item) EXPECT_EQ(ItemVanZoekRichting(ZoekRichtingVanItem(item)), item);
    EXPECT_EQ(ZoekRichtingVanItem(2), 0);  // "Alles" searches from the top
    EXPECT_THROW(ZoekRichtingVanItem(3), ETavFout);
    EXPECT_THROW(ItemVanZoekRichting(-1), ETavFout);
}
