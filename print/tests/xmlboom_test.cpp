// The XML viewer's tree: values, XBRL labels, search without wrapping,
// copying a subtree and documents that must not be read.
#include "print/xmlboom.h"

#include "foundation/tavfout.h"

#include <gtest/gtest.h>

namespace {

// Xbrl is set before Lees, which fills the nodes with their shown names. An ETavFout from Lees
// passes through to the caller, and the test for refused documents relies on that.
TXmlBoom Boom(const char* xml, bool xbrl = false)
{
    TXmlBoom b;
    b.Xbrl = xbrl;
    b.Lees(QByteArray(xml));
    return b;
}

TEST(XmlBoom, WaardenZijnDeTekstVanHetEersteKind)
{
    const TXmlBoom b = Boom("<?xml version=\"1.0\"?>\n<r>\n  <leeg></leeg>\n  <ouder>voor<kind>1 &amp; 2</kind>na</ouder>\n"
                            "  <!-- opmerking --><c><!-- x -->tekst</c>\n</r>");
    // The root r gets no node of its own. The four nodes are leeg 0, ouder 1, kind 2 and c 3, so
    // the top level is 0, 1 and 3 and the path of kind starts at /ouder.
    ASSERT_EQ(b.Knopen.size(), 4u);
    EXPECT_EQ(b.TopKnopen, (QList<int>{0, 1, 3}));
    EXPECT_EQ(b.Knopen[0].Waarde, QString());
    // Only the text before the first child element counts: "na", which follows kind, is not part
    // of the value.
    EXPECT_EQ(b.Knopen[1].Waarde, QStringLiteral("voor"));
    EXPECT_EQ(b.Knopen[2].Waarde, QStringLiteral("1 & 2"));
    EXPECT_EQ(b.Knopen[2].Niveau, 1);
    EXPECT_EQ(b.Knopen[3].Waarde, QString());  // the first child is a comment
    EXPECT_EQ(b.GeefXPath(2), QStringLiteral("/ouder/kind"));
    // The copy starts at the chosen node under a new XML declaration, indents a child by two
    // spaces and leaves out ouder's own text "voor".
    EXPECT_EQ(b.NodeAlsXml(1), (QStringList{QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"),
                                            QStringLiteral("<ouder>"), QStringLiteral("  <kind>1 & 2</kind>"),
                                            QStringLiteral("</ouder>")}));
}

TEST(XmlBoom, XbrlToontLabelsContextEnUnit)
{
    XmlLabelDiensten().conceptLabel = [](const QString& naam) {
        // the accented letters as stored: their UTF-8 bytes read one by one
        return naam == QLatin1String("bd-i:Income") ? QString::fromLatin1(QStringLiteral("Inkomen uit ondernemingen (één)").toUtf8())
                                                    : QString();
    };
    const TXmlBoom b = Boom(
        "<?xml version=\"1.0\"?><xbrli:xbrl xmlns:xbrli=\"x\" xmlns:link=\"l\" xmlns:bd-i=\"b\">"
        "<link:schemaRef/><xbrli:context id=\"C1\"><xbrli:period><xbrli:instant>2021-12-31</xbrli:instant>"
        "</xbrli:period></xbrli:context><xbrli:unit id=\"EUR\"/><bd-i:Income contextRef=\"C1\" unitRef=\"EUR\">12</bd-i:Income>"
        "<bd-i:Other>x</bd-i:Other></xbrli:xbrl>",
        true);
    // The hook is emptied before the checks, so it cannot reach later tests when one of them stops
    // this test. It also means the labels must have been stored in the nodes while reading.
    XmlLabelDiensten() = {};
    // Nodes in document order: schemaRef 0, context 1, period 2, instant 3, unit 4, Income 5 and
    // Other 6.
    ASSERT_EQ(b.Knopen.size(), 7u);
    EXPECT_EQ(b.Knopen[0].Element, QStringLiteral("XBRL instance"));
    EXPECT_EQ(b.Knopen[1].Element, QStringLiteral("definitie van context id \"C1\""));
    EXPECT_EQ(b.Knopen[3].Element, QStringLiteral("opnamedatum"));
    EXPECT_EQ(b.Knopen[4].Element, QStringLiteral("definitie van unit EUR"));
    // The hook gave the label as UTF-8 bytes read one by one; the node must hold the decoded
    // "één".
    EXPECT_EQ(b.Knopen[5].Element, QStringLiteral("Inkomen uit ondernemingen (één)"));
    EXPECT_EQ(b.Knopen[5].ContextId, QStringLiteral("C1"));
    EXPECT_EQ(b.Knopen[5].Unit, QStringLiteral("EUR"));
    // A concept for which the hook returns an empty label keeps its qualified name.
    EXPECT_EQ(b.Knopen[6].Element, QStringLiteral("bd-i:Other"));
    EXPECT_EQ(b.Knopen[6].ContextId, QString());
    // The path is built from the shown names, not from the tags.
    EXPECT_EQ(b.GeefXPath(3), QStringLiteral("/definitie van context id \"C1\"/periode/opnamedatum"));
}

TEST(XmlBoom, ZoekenZonderRondgang)
{
    const TXmlBoom b = Boom("<r><a>Huis</a><b>huisje</b><c>Tuin</c></r>");
    // The nodes are Huis 0, huisje 1 and Tuin 2. The start node itself is skipped, so " huis "
    // from 0 is trimmed and finds 1. A start of -1 counts as 0, which is why the whole word "Huis"
    // in node 0 is not found either.
    struct Geval {
        const char* tekst;
        int start;
        bool hoofdletters, heelWoord, omhoog;
        int verwacht;
    } const gevallen[] = {
        {" huis ", 0, false, false, false, 1},
        {"huis", 2, false, false, false, -1},  // from the last node: an earlier match is not found
        {"huis", 2, false, false, true, 1},
        {"Huis", 0, true, false, false, -1},
        {"huis", -1, false, true, false, -1},  // no selection: from the first node; "huisje" is no whole word
        {"huisje", 0, false, true, false, 1},
        {"", 0, false, false, false, -1},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(b.Zoek(QString::fromLatin1(g.tekst), g.start, g.hoofdletters, g.heelWoord, g.omhoog), g.verwacht)
            << g.tekst << " " << g.start;
}

TEST(XmlBoom, OngeldigeEnGevaarlijkeDocumentenWordenGeweigerd)
{
    // A wrong end tag, an entity that points to a local file, and an entity built from other
    // entities: each must end in the same ETavFout text, not in a tree.
    const char* gevallen[] = {
        "<?xml version=\"1.0\"?><a><b></a>",
        "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>",
        "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x \"xxxxxxxx\"><!ENTITY y \"&x;&x;&x;&x;\">]><a>&y;</a>",
    };
    for (const char* xml : gevallen) {
        try {
            Boom(xml);
            ADD_FAILURE() << xml;
        } catch (const ETavFout& e) {
            EXPECT_TRUE(e.Melding().startsWith(QStringLiteral("XML data is niet geldig.\n\rReden: "))) << xml;
        }
    }
    QByteArray diep("<?xml version=\"1.0\"?>");
    for (int i = 0; i < TXmlBoom::MaxDiepte + 1; ++i) diep += "<a>";
    EXPECT_THROW(TXmlBoom().Lees(diep), ETavFout);
}

TEST(XmlBoom, HistorieLaatVooruitVallenBijEenNieuweKeuze)
{
    TSelectieHistorie h;
    for (int k : {1, 2, 3}) h.Geselecteerd(k);
    EXPECT_EQ(h.Stap(-1), 2);
    EXPECT_EQ(h.Stap(-1), 1);
    EXPECT_FALSE(h.KanVorige());
    EXPECT_TRUE(h.KanVolgende());
    // After two steps back the history stands on 1; choosing 7 there drops 2 and 3.
    h.Geselecteerd(7);
    EXPECT_EQ(h.Lijst, (QList<int>{1, 7}));
    // A step past the end stays on the last choice, but a step before the beginning gives -1.
    EXPECT_EQ(h.Stap(5), 7);
    EXPECT_EQ(h.Stap(-5), -1);
}

}  // namespace
