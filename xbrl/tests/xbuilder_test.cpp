/*
 * Builds whole instance documents and checks the text, the error or the blocking messages that
 * come out. A test sets parameters, lets small functions act as the parts that write facts, and
 * goes through Start, the adding of parts and Build, either itself or through the fixture's
 * helpers. Start binds the builder to a list of lines, and Build fills that list with the
 * declaration, root, schema reference, contexts, units, facts and closing tag. A context or unit
 * appears when something has used it. Many expected texts are compared exactly, so a change of one
 * space or of the order breaks a test.
 */
#include "xbrl/taxdata.h"

#include "xbrl/tests/bouwfixture.h"

#include <QRegularExpression>

#include <functional>

#include <gtest/gtest.h>

using namespace xbrltest;

namespace {

// The root element for kind 2 is one line of the document, although the literal is split here. The
// double spaces after some declarations belong to the expected text, since the line is compared
// character by character.
const char* const Root2 =
    "<xbrli:xbrl xml:lang=\"nl\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xsi:schemaLocation=\"http://xbrl.org/2006/xbrldi http://www.xbrl.org/2006/xbrldi-2006.xsd\" "
    "xmlns:link=\"http://www.xbrl.org/2003/linkbase\" "
    "xmlns:nl-cd=\"http://www.nltaxonomie.nl/nt16/sbr/20210301/dictionary/nl-common-data\"  "
    "xmlns:bd-i=\"http://www.nltaxonomie.nl/nt16/bd/20211208/dictionary/bd-data\"  "
    "xmlns:bd-t=\"http://www.nltaxonomie.nl/nt16/bd/20211208/dictionary/bd-tuples\"  "
    "xmlns:bd-dim-mem=\"http://www.nltaxonomie.nl/nt16/bd/20211208/dictionary/bd-domain-members\"  "
    "xmlns:bd-dim-dom=\"http://www.nltaxonomie.nl/nt16/bd/20211208/validation/bd-domains\"  "
    "xmlns:bd-dim-dim=\"http://www.nltaxonomie.nl/nt16/bd/20211208/validation/bd-axes\" "
    "xmlns:xbrldi=\"http://xbrl.org/2006/xbrldi\" xmlns:xbrli=\"http://www.xbrl.org/2003/instance\" "
    "xmlns:iso4217=\"http://www.xbrl.org/2003/iso4217\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">";

// The 2020 return of kind 2 is expected to carry this same reference, so the year in it does not
// follow DitJaar.
const char* const SchemaRef2 =
    "<link:schemaRef xlink:type=\"simple\" "
    "xlink:href=\"http://www.nltaxonomie.nl/nt16/bd/20211208/entrypoints/bd-rpt-ihz-aangifte-2021.xsd\"/>";

// Joins with CR LF and adds none at the end, just as nothing follows the closing tag of a
// document. An empty string in the list gives an empty line.
QString Regels(std::initializer_list<const char*> regels)
{
    QStringList r;
    for (const char* s : regels) r << QString::fromLatin1(s);
    return r.join(QStringLiteral("\r\n"));
}

TEST(Instantie, VolledigDocumentVoorAangiftesoort2)
{
    // The writes are chained with &&, so the first one that returns false ends the part. They
    // cover a duration amount (2001), an instant amount (2002), a pure number (2536) and a text
    // inside a tuple, which Push opens and Pull closes under the same number.
    const TUitkomst u = BouwA([](TProefDeel& d) {
        return d.WriteInt(true, 2001, 1234) && d.WriteInt(true, 2002, 5) && d.WriteInt(true, 2536, 3) &&
               d.Push(2605) && d.WriteStr(QStringLiteral("reis"), true, 2607) && d.Pull(2605);
    });
    ASSERT_TRUE(u.ok);
    EXPECT_EQ(XmlFout(u.document), QString());
    // Four facts need two contexts: 2001, 2536 and 2607 share IDecl, while 2002 takes IDeclDJI
    // with its single date. The facts follow in the order of writing. The text has no unit and no
    // decimals, and it is indented by two spaces because it stands inside the tuple.
    const QString verwacht = Regels({
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>",
        Root2,
        SchemaRef2,
        "<xbrli:context id=\"IDecl\">",
        "  <xbrli:entity>",
        "    <xbrli:identifier scheme=\"www.belastingdienst.nl/identificatie\">111222333</xbrli:identifier>",
        "  </xbrli:entity>",
        "  <xbrli:period>",
        "    <xbrli:startDate>2021-01-01</xbrli:startDate>",
        "    <xbrli:endDate>2021-12-31</xbrli:endDate>",
        "  </xbrli:period>",
        "  <xbrli:scenario>",
        "    <xbrldi:explicitMember dimension=\"bd-dim-dim:PartyDimension\">bd-dim-mem:Declarant</xbrldi:explicitMember>",
        "  </xbrli:scenario>",
        "</xbrli:context>",
        "<xbrli:context id=\"IDeclDJI\">",
        "  <xbrli:entity>",
        "    <xbrli:identifier scheme=\"www.belastingdienst.nl/identificatie\">111222333</xbrli:identifier>",
        "  </xbrli:entity>",
        "  <xbrli:period>",
        "    <xbrli:instant>2021-12-31</xbrli:instant>",
        "  </xbrli:period>",
        "  <xbrli:scenario>",
        "    <xbrldi:explicitMember dimension=\"bd-dim-dim:PartyDimension\">bd-dim-mem:Declarant</xbrldi:explicitMember>",
        "    <xbrldi:explicitMember dimension=\"bd-dim-dim:TimeDimension\">bd-dim-mem:End</xbrldi:explicitMember>",
        "  </xbrli:scenario>",
        "</xbrli:context>",
        "<xbrli:unit id=\"EUR\">",
        "<xbrli:measure>iso4217:EUR</xbrli:measure>",
        "</xbrli:unit>",
        "<xbrli:unit id=\"pure\">",
        "<xbrli:measure>xbrli:pure</xbrli:measure>",
        "</xbrli:unit>",
        "<bd-i:AccommodationCostsFiscal contextRef=\"IDecl\" unitRef=\"EUR\" decimals=\"INF\">1234</bd-i:AccommodationCostsFiscal>",
        "<bd-i:AccountsPayableSuppliersTradeCreditors contextRef=\"IDeclDJI\" unitRef=\"EUR\" decimals=\"INF\">5</bd-i:AccountsPayableSuppliersTradeCreditors>",
        "<bd-i:TaxLiabilityNumberOfMonths contextRef=\"IDecl\" unitRef=\"pure\" decimals=\"INF\">3</bd-i:TaxLiabilityNumberOfMonths>",
        "<bd-t:ActivitiesWorkCostsSpecification>",
        "  <bd-i:ActivitiesWorkCostsDescription contextRef=\"IDecl\">reis</bd-i:ActivitiesWorkCostsDescription>",
        "</bd-t:ActivitiesWorkCostsSpecification>",
        "",
        "</xbrli:xbrl>",
    });
    EXPECT_EQ(u.document, verwacht);
    // Every line ends in CR LF; nothing follows the closing tag.
    EXPECT_FALSE(u.document.contains(QRegularExpression(QStringLiteral("[^\\r]\\n"))));
    EXPECT_TRUE(u.document.endsWith(QStringLiteral("</xbrli:xbrl>")));
}

TEST(Instantie, ZonderFeitenGeenContextEnGeenEenheid)
{
    // A fact that is pruned still counts for its context; a part without facts has none.
    const TUitkomst leeg = BouwA([](TProefDeel&) { return true; });
    ASSERT_TRUE(leeg.ok);
    // With no use counted, contexts and units drop out altogether. The empty line before the
    // closing tag stays, so it does not depend on there being facts.
    EXPECT_EQ(leeg.document, Regels({"<?xml version=\"1.0\" encoding=\"utf-8\"?>", Root2, SchemaRef2, "", "</xbrli:xbrl>"}));
    EXPECT_EQ(XmlFout(leeg.document), QString());
    // If XmlFout let an undeclared prefix pass, the checks that expect an empty string from it
    // would say nothing about the namespaces in the root.
    EXPECT_NE(XmlFout(QStringLiteral("<x:y/>")), QString());  // the check knows undeclared prefixes

    // The empty text, written with true as its last argument, leaves no fact element, yet its
    // context was counted and is written. No unit appears, because a text does not use one.
    const TUitkomst gesnoeid = BouwA([](TProefDeel& d) { return d.WriteStr(QString(), true, 2607, true); });
    ASSERT_TRUE(gesnoeid.ok);
    EXPECT_TRUE(gesnoeid.Feiten().isEmpty());
    EXPECT_EQ(gesnoeid.document.count(QStringLiteral("<xbrli:context ")), 1);
    EXPECT_FALSE(gesnoeid.document.contains(QStringLiteral("<xbrli:unit")));
}

TEST(Instantie, DelenDelenGelijkeContexten)
{
    // A and B share the declarant's contexts; the partner part and an
    // unnamed part get their own; holder order decides the fact order.
    const TUitkomst u = Bouw(Params(), {
        {'A', "IDecl", [](TProefDeel& d) { return d.WriteInt(true, 2001, 1); }},
        {'B', "IDeclB", [](TProefDeel& d) { return d.WriteInt(true, 2005, 2) && d.WriteInt(true, 2002, 3); }},
        {'C', "", [](TProefDeel& d) { return d.WriteInt(true, 2002, 4); }},
    });
    ASSERT_TRUE(u.ok);
    EXPECT_EQ(XmlFout(u.document), QString());
    QStringList ids;
    // Splitting a context line at its double quotes makes the id the piece with index 1.
    for (const QString& l : u.Lijnen())
        if (l.startsWith(QStringLiteral("<xbrli:context id="))) ids << l.section(QLatin1Char('"'), 1, 1);
    // A writes no instant fact itself, yet the id IDeclDJI is A's: B's fact 2002 uses an equal
    // context, and the first in holder order gives the id. The third part has an empty name, and
    // P2 takes its place in the id.
    EXPECT_EQ(ids, QStringList({"IDecl", "IDeclDJI", "P2DJI"}));  // B's instant fact folds into A's context
    const QStringList feiten = u.Feiten();
    // The facts are A's 2001, B's 2005 and 2002, then C's 2002. Index 1 is thus a fact of B that
    // refers to A's context, and index 3 is the partner's fact.
    ASSERT_EQ(feiten.size(), 4);
    EXPECT_TRUE(feiten[1].contains(QStringLiteral("contextRef=\"IDecl\"")));
    EXPECT_TRUE(feiten[3].contains(QStringLiteral("contextRef=\"P2DJI\"")));
    EXPECT_TRUE(u.document.contains(QStringLiteral(">444555666</xbrli:identifier>")));
    EXPECT_TRUE(u.document.contains(QStringLiteral("bd-dim-mem:Partner")));
}

TEST(Instantie, StartWeigertFouteParameters)
{
    // The first two rows spoil one year each, so the message shows which of the two was refused.
    // Kind 3 has a message of its own. Kinds 0 and 21 lie outside the kinds that are built in
    // these tests, while 12 lies between them and is unknown as well.
    const struct {
        uint8_t soort;
        const char* ditJaar;
        const char* volgJaar;
        const char* fout;
    } gevallen[] = {
        {2, "21", "2022", "TXBuilderCust.Start: Foutieve DitJaar 21"},
        {2, "2021", "22", "TXBuilderCust.Start: Foutieve VolgJaar 22"},
        {3, "2021", "2022", "TXBuilderCust.Start. Report Loon is nog niet gedefinieerd"},
        {12, "2021", "2022", "TXBuilderCust.Start(): Aangiftesoort onbekend"},
        {0, "2021", "2022", "TXBuilderCust.Start(): Aangiftesoort onbekend"},
        {21, "2021", "2022", "TXBuilderCust.Start(): Aangiftesoort onbekend"},
    };
    for (const auto& g : gevallen) {
        TXParams p = Params(g.soort);
        p.DitJaar = QLatin1String(g.ditJaar);
        p.VolgJaar = QLatin1String(g.volgJaar);
        // Each row gets a fresh builder, so that nothing left by a refused Start can influence the
        // next row.
        TXBuilder b;
        QStringList regels;
        EXPECT_EQ(Fout([&] { b.Start(regels, p); }), QLatin1String(g.fout));
    }
}

TEST(Instantie, EntryPointEnSchemaReferentie)
{
    // The year in the name is not simply DitJaar: kind 4 with 2021 gives a name with 2022, and the
    // name for kind 18 has no year at all.
    const struct {
        uint8_t soort;
        const char* ditJaar;
        const char* entryPoint;
    } gevallen[] = {
        {2, "2021", "bd-rpt-ihz-aangifte-2021.xsd"}, {2, "2020", "bd-rpt-ihz-aangifte-2020.xsd"},
        {4, "2021", "bd-rpt-ob-aangifte-2022.xsd"},  {13, "2021", "rpt-kvk-fiscaal-publicatiestukken-2021.xsd"},
        {18, "2021", "bd-rpt-uzgb.xsd"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.entryPoint);
        TXParams p = Params(g.soort);
        p.DitJaar = QLatin1String(g.ditJaar);
        TXBuilder b;
        QStringList regels;
        // Start takes the list and Build, which has no arguments, fills it, so regels must still
        // exist when Build runs. The entry point is already known after Start.
        ASSERT_TRUE(b.Start(regels, p));
        EXPECT_EQ(b.EntryPoint(), QLatin1String(g.entryPoint));
        ASSERT_TRUE(b.Build());
        const QString doc = DocumentTekst(regels);
        EXPECT_EQ(XmlFout(doc), QString());
        // Kind 2 keeps its fixed reference whatever the year; kind 13 names the entry point.
        if (g.soort == 2) {
            // Index 2 is the line after the XML declaration and the root. When the document is
            // shorter, value() gives an empty string, so the comparison fails instead of reading
            // past the end.
            EXPECT_EQ(doc.split(QStringLiteral("\r\n")).value(2), QLatin1String(SchemaRef2));
        }
        if (g.soort == 13) {
            EXPECT_TRUE(doc.contains(QStringLiteral(
                "xlink:arcrole=\"http://www.w3.org/1999/xlink/properties/linkbase\" "
                "xlink:href=\"http://www.nltaxonomie.nl/11.0/report/kvk/entrypoints/rpt-kvk-fiscaal-publicatiestukken-2021.xsd\" />")));
        }
    }
}

// The list passes over 2 and 13, which are checked elsewhere, 3 and 12, which Start refuses, and 7
// and 16, whose Build does not succeed, as the end of this test shows.
TEST(Instantie, AndereAangiftesoorten)
{
    // Every kind with a root writer gives well-formed XML with its namespaces declared.
    for (uint8_t soort : {1, 4, 5, 6, 8, 9, 10, 11, 14, 15, 17, 18, 19, 20}) {
        // Without the cast a uint8_t is printed as a character, and the trace would not show the
        // number of the kind.
        SCOPED_TRACE(int(soort));
        TXBuilder b;
        QStringList regels;
        TXParams p = Params(soort);
        b.Start(regels, p);
        ASSERT_TRUE(b.Build());
        const QString doc = DocumentTekst(regels);
        EXPECT_EQ(XmlFout(doc), QString());
        EXPECT_TRUE(doc.contains(QStringLiteral("<link:schemaRef xlink:type=\"simple\"")));
    }
    {
        TXBuilder b;
        QStringList regels;
        TXParams p = Params(18);
        p.TaxonomieBasis = QStringLiteral("https://taxonomie.test");  // a setting
        b.Start(regels, p);
        ASSERT_TRUE(b.Build());
        // The base address from the setting must turn up both in the bd-i namespace and in the
        // schema reference below. The namespaces of xbrl.org and w3.org do not follow it.
        EXPECT_EQ(regels.value(1), QStringLiteral(
            "<xbrli:xbrl xml:lang=\"nl\" xmlns:bd-i=\"https://taxonomie.test/nt13/bd/20181212/dictionary/bd-data\" "
            "xmlns:link=\"http://www.xbrl.org/2003/linkbase\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
            "xmlns:xbrli=\"http://www.xbrl.org/2003/instance\" >"));
        EXPECT_EQ(regels.value(2), QStringLiteral(
            "<link:schemaRef xlink:type=\"simple\" xlink:href=\"https://taxonomie.test/nt13/bd/20181212/entrypoints/bd-rpt-uzgb.xsd\"/>"));
    }
    {
        // Kind 8 writes its contexts flat: no scenario, no indentation, and
        // letter S keeps the identification scheme.
        const TUitkomst u = Bouw(Params(8), {{'S', "IVpb", [](TProefDeel& d) { return d.WriteInt(true, 2001, 9); }}});
        ASSERT_TRUE(u.ok);
        EXPECT_EQ(XmlFout(u.document), QString());
        const QStringList l = u.Lijnen();
        // indexOf gives -1 when the line is missing, and index 0 is the XML declaration. The check
        // must therefore stop the test before the nine lines of the context are taken from
        // position i.
        const qsizetype i = l.indexOf(QStringLiteral("<xbrli:context id=\"IVpb\">"));
        ASSERT_GT(i, 0);
        EXPECT_EQ(l.mid(i, 9), QStringList({"<xbrli:context id=\"IVpb\">", "<xbrli:entity>",
                                            "<xbrli:identifier scheme=\"www.belastingdienst.nl/identificatie\">111222333</xbrli:identifier>",
                                            "</xbrli:entity>", "<xbrli:period>", "<xbrli:startDate>2021-01-01</xbrli:startDate>",
                                            "<xbrli:endDate>2021-12-31</xbrli:endDate>", "</xbrli:period>", "</xbrli:context>"}));
    }
    // Kind 7 stops when the document is written; kind 16 fails without a message.
    {
        TXBuilder b;
        QStringList regels;
        TXParams p = Params(7);
        ASSERT_TRUE(b.Start(regels, p));
        // Start accepts kind 7, and the error comes out of Build before a single line has been
        // added to the list.
        EXPECT_EQ(Fout([&] { b.Build(); }), QStringLiteral("Zet de Generatie tot 2 in XParams"));
        EXPECT_TRUE(regels.isEmpty());
    }
    {
        TXBuilder b;
        // The list begins with a line of its own, so that the comparison at the end shows that
        // neither Start nor the failing Build added to it or cleared it. All the caller gets is
        // the result false.
        QStringList regels{QStringLiteral("al aanwezig")};
        TXParams p = Params(16);
        ASSERT_TRUE(b.Start(regels, p));
        EXPECT_FALSE(b.Build());
        EXPECT_TRUE(b.Meldingen.isEmpty());
        EXPECT_EQ(regels, QStringList({QStringLiteral("al aanwezig")}));  // left as it was
    }
}

// A builder that takes every amount in the additional currency.
class TValutaBuilder : public TXBuilder {
public:
    // Answers yes whatever number it is given, so the amount in the next test refers to the unit
    // made from Valuta and not to EUR.
    bool CurrencyHook(int) override { return true; }
};

TEST(Instantie, AttribuutwaardenWordenGeescaped)
{
    // The additional currency of the parameters becomes a unit id; whatever
    // it holds cannot change the structure of the document.
    TXParams p = Params();
    // A currency code is cut to three characters, so X, a double quote and a slash remain of this
    // value. The quote is what matters: written as it is, it would end the attribute.
    p.Valuta = QStringLiteral("X\"/><a b=\"");
    TValutaBuilder b;
    QStringList regels;
    b.Start(regels, p);
    b.AddHolder(MaakHolder<TProefDeel>(QLatin1Char('A'), QStringLiteral("IDecl"),
                                       [](TProefDeel& d) { return d.WriteInt(true, 2001, 7); }));
    ASSERT_TRUE(b.Build());
    const QString doc = DocumentTekst(regels);
    EXPECT_EQ(XmlFout(doc), QString());
    // The reference on the fact and the id of the unit must be escaped to the same text, or the
    // fact would point to a unit that is not there.
    EXPECT_TRUE(doc.contains(QStringLiteral("unitRef=\"X&quot;/\"")));
    EXPECT_TRUE(doc.contains(QStringLiteral("<xbrli:unit id=\"X&quot;/\">")));
}

// Dates and identifiers go into the document as they are: what would make a
// date that is no calendar date, a period that ends before it begins, or a
// document that no XML reader accepts, stops the build with a blocking
// message before anything is written. What is accepted parses back.
TEST(Instantie, ContextparametersWordenGecontroleerd)
{
    // Each row starts from valid parameters. The NUL is added as a QChar because a C string would
    // end there, and the literal with the control character is split because a hex escape takes in
    // the digits that follow it. Markup is refused as a date but accepted in a number, where
    // escaping keeps the document well-formed. A period of one day passes, since the end may equal
    // the begin.
    const struct {
        const char* naam;
        std::function<void(TXParams&)> wijzig;
        const char* melding;  // the start of the blocking message; nullptr: accepted
    } gevallen[] = {
        {"30 februari", [](TXParams& p) { p.BeginDatum = "2021-02-30"; }, "Het belastingjaar: de begindatum is geen geldige datum"},
        {"maand 13", [](TXParams& p) { p.EindDatum = "2021-13-45"; }, "Het belastingjaar: de einddatum is geen geldige datum"},
        {"geen datum", [](TXParams& p) { p.BeginDatum = "abc"; }, "Het belastingjaar: de begindatum"},
        {"leeg", [](TXParams& p) { p.EindDatum.clear(); }, "Het belastingjaar: de einddatum"},
        {"markup", [](TXParams& p) { p.EindDatum = "<x>&"; }, "Het belastingjaar: de einddatum"},
        {"einde voor begin", [](TXParams& p) { p.EindDatum = "2020-12-31"; },
         "Het belastingjaar: de einddatum 2020-12-31 ligt voor de begindatum 2021-01-01"},
        {"vorig jaar omgekeerd", [](TXParams& p) { p.VorigBeginDatum = "2021-01-02"; p.VorigEindDatum = "2021-01-01"; },
         "Het vorige jaar: de einddatum"},
        {"NUL in nummer", [](TXParams& p) { p.FinumAangever = QString("1112") + QChar(0) + "22333"; },
         "Het fiscaal nummer van de aangever bevat een teken dat niet is toegestaan: 1112[#0]22333"},
        {"stuurteken in nummer", [](TXParams& p) { p.FinumAangever = "111\x01" "222333"; }, "Het fiscaal nummer van de aangever"},
        {"regeleinde in nummer", [](TXParams& p) { p.FinumAangever = "111222333\n"; }, "Het fiscaal nummer van de aangever"},
        {"halve surrogaat", [](TXParams& p) { p.SchemaHost = QString("host") + QChar(0xD800); }, "De schemanaam"},
        {"schrikkeldag", [](TXParams& p) { p.BeginDatum = "2020-02-29"; }, nullptr},
        {"vorig jaar leeg", [](TXParams& p) { p.VorigBeginDatum.clear(); p.VorigEindDatum.clear(); }, nullptr},
        {"markup in nummer", [](TXParams& p) { p.FinumAangever = "<1&2>\""; }, nullptr},
        {"een dag", [](TXParams& p) { p.EindDatum = "2021-01-01"; }, nullptr},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        TXParams p = Params();
        g.wijzig(p);
        // The part uses the current year as a period and as an instant, but no previous-year
        // context. The reversed previous year is refused all the same, so these parameters are
        // checked whether or not a fact needs them.
        const TUitkomst u = Bouw(p, {{'A', "IDecl", [](TProefDeel& d) {
                                          return d.WriteInt(true, 2001, 7) && d.WriteInt(true, 2002, 5);
                                      }}});
        if (!g.melding) {
            ASSERT_TRUE(u.ok) << u.MeldingTeksten().join('\n').toStdString();
            EXPECT_EQ(XmlFout(u.document), QString());
            continue;
        }
        EXPECT_FALSE(u.ok);
        EXPECT_TRUE(u.regels.isEmpty());
        ASSERT_FALSE(u.meldingen.isEmpty());
        // A row gives just the start of the text, because the message can go on with the refused
        // value. In such a value an unprintable character is shown by its number, as in [#0].
        EXPECT_TRUE(u.meldingen[0].Tekst.startsWith(QString::fromUtf8(g.melding))) << u.meldingen[0].Tekst.toStdString();
        EXPECT_EQ(u.meldingen[0].Soort, 0);
    }
}

// A date that a part writer fixed on a context it uses is checked as well;
// an unused context is not written, so its dates do not matter.
TEST(Instantie, VasteDatumsVanEenDeelWordenGecontroleerd)
{
    auto bouw = [](const char* eind, bool gebruikt) {
        return Bouw(Params(), {{'A', "IDecl", [=](TProefDeel& d) {
                                    // Slot 4 is the context that a previous-year duration fact
                                    // takes in a part with letter A, so WriteIntVJ below uses the
                                    // date that is set here.
                                    TXContext& c = d.FactData()->Context(4);
                                    c.FixedDates = true;
                                    c.EndDate = QString::fromLatin1(eind);
                                    // With gebruikt false the right side of || is not evaluated,
                                    // so WriteIntVJ is not called. Slot 4 then holds the wrong
                                    // date but has no use.
                                    return d.WriteInt(true, 2001, 7) && (!gebruikt || d.WriteIntVJ(true, 2001, 8));
                                }}});
    };
    const TUitkomst fout = bouw("2021-02-29", true);
    EXPECT_FALSE(fout.ok);
    EXPECT_TRUE(fout.regels.isEmpty());
    // The message names the context by its id, since this date came from the part and not from the
    // parameters of a tax year.
    EXPECT_EQ(fout.MeldingTeksten(), QStringList{"Context IDeclVJ: de einddatum is geen geldige datum: 2021-02-29"});

    const TUitkomst ongebruikt = bouw("2021-02-29", false);
    EXPECT_TRUE(ongebruikt.ok);
    EXPECT_EQ(XmlFout(ongebruikt.document), QString());
}

TEST(Instantie, RegelsEnEenheden)
{
    TXBuilder b;
    QStringList regels;
    TXParams p = Params();
    b.Start(regels, p);
    // Currency units: upper case, three characters, one unit per code.
    EXPECT_EQ(b.CurrencyUnit(QStringLiteral(" usd ")), QStringLiteral("USD"));
    // The value is cut to USD and lands on the unit that the first call made, so that unit counts
    // 2 and the list keeps one entry. EUR on the next line goes to the other list and makes no
    // currency unit.
    EXPECT_EQ(b.CurrencyUnit(QStringLiteral("USDOLLAR")), QStringLiteral("USD"));
    EXPECT_EQ(b.CurrencyUnit(QStringLiteral("eur")), QStringLiteral("EUR"));
    ASSERT_EQ(b.CurrencyUnits().size(), 1u);
    EXPECT_EQ(b.CurrencyUnits()[0].UseCount, 2);
    EXPECT_EQ(b.CurrencyUnits()[0].Measure, QStringLiteral("iso4217:USD"));
    // The first of the general units is EUR, and its count of 1 comes from the call with eur
    // above.
    EXPECT_EQ(b.Units()[0].UseCount, 1);
    // Reset empties both lists, EUR included, so a reference to a unit taken before it is no
    // longer valid afterwards.
    b.Reset();
    EXPECT_TRUE(b.Units().empty());
    EXPECT_TRUE(b.CurrencyUnits().empty());
}

}  // namespace
