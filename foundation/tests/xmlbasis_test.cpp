/*
 * Checks an XML writer by letting each test supply the content as a function and comparing the
 * resulting lines, the file and the reported errors. Maak runs that function through VulInhoud and
 * returns whether this build was free of errors. Errors in fields are collected with the path of
 * open tags and shown together at the end, so one build can report several. The fixture replaces
 * the global message hooks to catch what would have been shown to the user.
 */
#include "foundation/xmlbasis.h"
#include "foundation/xmltools.h"

#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

// A builder whose content is given by the test.
class TTestXML : public TXMLstrings {
public:
    std::function<void(TTestXML&)> inhoud;

protected:
    // Maak reaches the test's function through this override; with no function set, the document
    // simply has no content.
    void VulInhoud() override
    {
        if (inhoud) inhoud(*this);
    }
};

class XMLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The hooks are global and capture this fixture, so TearDown has to restore them before
        // the fixture is gone.
        FoutRoutineDiensten().toonResultatenMetKop = [this](const QStringList& r, const QString& k1, const QString&) {
            getoond = r;
            kop = k1;
        };
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return 1;
        };
    }
    void TearDown() override { HerstelFoutRoutineDiensten(); }
    QStringList getoond, meldingen;
    QString kop;
    TTestXML xml;
};

TEST(XMLTools, Escape)
{
    // A text that looks escaped is a text: every "&" is escaped.
    EXPECT_EQ(XMLEscape("a &amp; b & c <d>", false), "a &amp;amp; b &amp; c &lt;d&gt;");
    EXPECT_EQ(XMLEscape("R&AMP;D &lt; &quot x", false), "R&amp;AMP;D &amp;lt; &amp;quot x");
    EXPECT_EQ(XMLEscape("'\"", false), "'\"");
    // Only with the second argument on are quotes escaped, as attribute values need; element text
    // leaves them as they are.
    EXPECT_EQ(XMLEscape("'\"&apos;", true), "&apos;&quot;&amp;apos;");
    EXPECT_EQ(ElementRegel("a", "1<2"), "<a>1&lt;2</a>");
    EXPECT_EQ(LegeTagTekst("a"), "<a />");
}

// A tag that is closed without content vanishes from the output, and EindeTag reports this by
// returning false. Encoding selects the declaration: ISO-8859-1 by default, UTF-8 for 1 and none
// for 2.
TEST_F(XMLTest, DeclaratieEnLegeGroep)
{
    xml.inhoud = [](TTestXML& x) {
        x.BeginTag("a");
        EXPECT_EQ(x.TagPad(), "//a");
        EXPECT_FALSE(x.EindeTag("a"));
        EXPECT_EQ(x.TagPad(), "/");
        EXPECT_TRUE(x.SchrijfGroep("b", {{"id", "1\"&<"}}, [&x] { x.SchrijfInt("c", 5, false); }));
    };
    ASSERT_TRUE(xml.Maak());
    EXPECT_EQ(xml.Regels(), QStringList({"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
                                         "<b id=\"1&quot;&amp;&lt;\">", "<c>5</c>", "</b>"}));
    xml.Encoding = 1;
    xml.Maak();
    EXPECT_EQ(xml.Regels().first(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    xml.Encoding = 2;
    xml.Maak();
    EXPECT_EQ(xml.Regels().first(), "<b id=\"1&quot;&amp;&lt;\">");
}

// The two flags of SchrijfIntVeld and the last flag of SchrijfInt decide what a zero does: it is
// written, becomes an empty tag or is left out. An amount as small as 0.000001 counts as zero and
// is left out too, 2.5 as an integer is rounded to 3, and the tab inside a text is removed.
TEST_F(XMLTest, VeldenEnInspringen)
{
    xml.Inspringen = true;
    xml.inhoud = [](TTestXML& x) {
        x.BeginTag("r");
        x.SchrijfInt("verplicht0", 0, true);
        x.SchrijfInt("optioneel0", 0, false);
        x.SchrijfIntVeld("leeg0", 0, true, false);
        x.SchrijfTekstVeld("tab", QString("a\tb") + QChar(0xE7), false);
        x.SchrijfBool("j", true, false);
        x.SchrijfBool("n", false, false);
        x.SchrijfReal("bedrag", xmltype::Decimal, false, 1234.5L);
        x.SchrijfReal("geheel", xmltype::Integer, false, 2.5L);
        x.SchrijfReal("klein", xmltype::Decimal, false, 0.000001L);
        x.SchrijfTekstVeld("datum", "28022021", false, xmltype::Date);
        x.SchrijfTekstVeld("nuldatum", "00000000", false, xmltype::DateNulToegestaan);
        x.SchrijfTekstVeld("maand", "15032021", false, xmltype::GYearMonth);
        x.SchrijfTekstVeld("maanddag", "2902", false, xmltype::GMonthDay);
        x.SchrijfTekstVeld("dag", "7", false, xmltype::GDay);
        x.SchrijfTekstVeld("mnd", "12", false, xmltype::GMonth);
        x.EindeTag("r");
    };
    xml.BooleansAlsWoorden = false;
    // The faulty field is missing from the lines, but the fields after it are still written.
    ASSERT_FALSE(xml.Maak());  // 29 February is not a day of the tax year
    const QStringList verwacht = {
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
        "  <r>",
        "    <verplicht0>0</verplicht0>",
        "    <leeg0 />",
        QString("    <tab>ab") + QChar(0xE7) + "</tab>",
        "    <j>true</j>",
        "    <n>false</n>",
        "    <bedrag>1234.5</bedrag>",
        "    <geheel>3</geheel>",
        "    <datum>2021-02-28</datum>",
        "    <nuldatum>0000-00-00</nuldatum>",
        "    <maand>2021-03</maand>",
        "    <dag>---07</dag>",
        "    <mnd>--12</mnd>",
        "  </r>",
    };
    EXPECT_EQ(xml.Regels(), verwacht);
    EXPECT_TRUE(getoond.contains("FOUT - Foutieve maand/dag: 2902"));
}

// Each field error takes a block: the open tags, the field with its raw value, the FOUT line and
// an empty line. A build with errors leaves no file behind. The mismatched EindeTag still closes
// b, which is why only a is reported as unclosed at the end.
TEST_F(XMLTest, FoutenWordenGemeldOnderDeOpenTags)
{
    QTemporaryDir map;
    const QString bestand = map.filePath("uit.xml");
    xml.inhoud = [](TTestXML& x) {
        x.BeginTag("a");
        x.BeginTag("b");
        x.SchrijfTekstVeld("d", "31022021", false, xmltype::Date);
        x.SchrijfTekstVeld("v", "", true);
        x.SchrijfTekstVeld("g", "12a4", false, xmltype::Integer);
        x.SchrijfTekstVeld("w", "ja", false, xmltype::Boolean);
        x.EindeTag("x");
    };
    EXPECT_FALSE(xml.Maak(bestand));
    EXPECT_FALSE(QFile::exists(bestand));
    EXPECT_EQ(kop, "Fouten bij aanmaken XML-bestand");
    const QStringList verwacht = {
        "<a>", "  <b>", "    <d>31022021</d>", "FOUT - Foutieve datum: 31022021", "",
        "<a>", "  <b>", "    <v></v>", "FOUT - Verplicht veld niet ingevuld", "",
        "<a>", "  <b>", "    <g>12a4</g>", "FOUT - 12a4: bevat illegaal teken (a) ASCII #97", "",
        "<a>", "  <b>", "    <w>ja</w>", "FOUT - ja: Foutieve boolean waarde", "",
        "EindeTag (x) komt niet overeen met BeginTag (b)",
        "<a>", "FOUT - Niet afgesloten TAG", "",
    };
    EXPECT_EQ(getoond, verwacht);

    // The error list is kept for a second document; ToonFouten off shows nothing.
    getoond.clear();
    xml.ToonFouten = false;
    xml.inhoud = nullptr;
    // The result covers this build alone: it is true although the list still holds the errors of
    // the first one.
    EXPECT_TRUE(xml.Maak(bestand));
    EXPECT_TRUE(getoond.isEmpty());
    EXPECT_EQ(xml.FoutenLijst().size(), verwacht.size());
}

// Times must have exactly eight characters and integers at most thirteen, so the fourteen digits
// are refused. All five faults come from a single build, since a refused field does not stop it.
TEST_F(XMLTest, LengteGrenzen)
{
    xml.inhoud = [](TTestXML& x) {
        x.SchrijfTekstVeld("t", "1:2", false, xmltype::Time);
        x.SchrijfTekstVeld("i", "12345678901234", false, xmltype::Integer);
        x.SchrijfTekstVeld("j", "21", false, xmltype::GYear);
        x.SchrijfTekstVeld("d", "32", false, xmltype::GDay);
        x.SchrijfTekstVeld("m", "x", false, xmltype::GMonth);
    };
    EXPECT_FALSE(xml.Maak());
    EXPECT_TRUE(getoond.contains("FOUT - 1:2: Lengte moet 8 posities zijn"));
    EXPECT_TRUE(getoond.contains("FOUT - 12345678901234: Lengte mag maximaal 13 posities zijn"));
    EXPECT_TRUE(getoond.contains("FOUT - Foutief jaartal: 21"));
    EXPECT_TRUE(getoond.contains("FOUT - Foutieve dag: 32"));
    EXPECT_TRUE(getoond.contains("FOUT - 'x' is geen geldige integerwaarde"));
}

// ISO-8859-1 has no place for the euro sign and the curly quote, so the file gets their decimal
// code points: 0x20AC is 8364 and 0x201C is 8220. The ç does exist there and is written as the
// single byte E7. Lines in the file end in CR LF.
TEST_F(XMLTest, TekensBuitenLatin1AlsVerwijzing)
{
    QTemporaryDir map;
    const QString bestand = map.filePath("uit.xml");
    const QString waarde = QString(QChar(0x20AC)) + " 5 " + QChar(0x201C) + "x" + QChar(0xE7);
    xml.inhoud = [&waarde](TTestXML& x) { x.SchrijfTekstVeld("t", waarde, false); };
    ASSERT_TRUE(xml.Maak(bestand));
    QFile f(bestand);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                                      "<t>&#8364; 5 &#8220;x\xE7</t>\r\n"));

    // With this encoding the same text is reduced instead: ç becomes c and the other two
    // characters become question marks.
    xml.Encoding = 1;
    ASSERT_TRUE(xml.Maak());
    EXPECT_EQ(xml.Regels().last(), "<t>? 5 ?xc</t>");
}

// An exception outside any group ends the build, and it reaches the user through the message hook
// instead of the collected error list.
TEST_F(XMLTest, FoutVanDePlatformKomtBijErrorMessage)
{
    xml.inhoud = [](TTestXML&) { throw ETavFout("kapot"); };
    EXPECT_FALSE(xml.Maak());
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].contains("Fout bij maken XML-bestand:\r\nkapot"));
}

}  // namespace

namespace {

// An error raised inside a group is recorded under the group's path; the
// build goes on and the group is closed.
TEST_F(XMLTest, FoutInGroepWordtVastgelegd)
{
    xml.inhoud = [](TTestXML& x) {
        x.BeginTag("a");
        // The group still returns true, because n was written before the exception and the group
        // therefore has content.
        EXPECT_TRUE(x.SchrijfGroep("g", {}, [&x] {
            x.SchrijfInt("n", 1, false);
            throw ETavFout("rekenfout");
        }));
        x.EindeTag("a");
    };
    EXPECT_FALSE(xml.Maak());
    // The error block ends at the group, without a field line, because the exception did not come
    // from writing a field.
    EXPECT_EQ(getoond, QStringList({"<a>", "  <g>", "FOUT - rekenfout", ""}));
    EXPECT_EQ(xml.Regels().mid(1), QStringList({"<a>", "<g>", "<n>1</n>", "</g>", "</a>"}));
}

}  // namespace
