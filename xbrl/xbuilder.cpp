/*
 * Writes the opening lines of an instance: the root start tag and the schema reference. Both are
 * driven by two tables, Namespaces with the declarations and Roots with one row per report kind,
 * and Invullen turns their path patterns into full addresses. RootWriter is called by WriteXML in
 * the base class, after the XML declaration and before the contexts, and its lines go through
 * AddLine into the document being gathered. The writer number matters only for two kinds that get
 * no root here; for the others the report kind alone selects the row.
 */
#include "xbrl/xbuilder.h"

#include "xbrl/taxdata.h"
#include "xbrl/xparams.h"

#include "foundation/tavfout.h"

#include <initializer_list>

namespace {

// Version text of the older taxonomy paths.
const char* const V = "11.0";

// The namespace declarations a root element may carry. A path starting with
// "/" follows the taxonomy base URI; "%V" stands for the version text.
enum TNs {
    // The number at the end of a name tells releases apart that share an XML prefix: nsBdI16,
    // nsBdI15 and nsBdI13 all declare xmlns:bd-i. A root may list only one of such a group, since
    // an XML element cannot carry the same attribute twice.
    nsXsi, nsSchemaLocation, nsLink, nsXbrldi, nsXbrli, nsIso4217, nsXlink,
    nsNlCd16, nsBdI16, nsBdT16, nsBdDimMem16, nsBdDimDom16, nsBdDimDim16, nsBdIExt1_16, nsBdTExt1_16,
    nsBdI15, nsBdT15, nsBdIExt2_15, nsBdTExt2_15, nsNlCd15, nsBdI13,
    nsNlCd11, nsBdAsl11, nsBdAslTuple11, nsBdDimDim11, nsBdBedr11, nsBdBurg11, nsKvkT11, nsKvkI11, nsNlGen11,
};

// RootWriter looks rows up by key, so the order of this table has no effect on the output. A key
// needs exactly one row: a second one would write the attribute twice, and a missing one would
// leave it out silently.
const struct {
    TNs ns;
    const char* attribuut;
    const char* waarde;
} Namespaces[] = {
    {nsXsi, "xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance"},
    {nsSchemaLocation, "xsi:schemaLocation", "http://xbrl.org/2006/xbrldi http://www.xbrl.org/2006/xbrldi-2006.xsd"},
    {nsLink, "xmlns:link", "http://www.xbrl.org/2003/linkbase"},
    {nsXbrldi, "xmlns:xbrldi", "http://xbrl.org/2006/xbrldi"},
    {nsXbrli, "xmlns:xbrli", "http://www.xbrl.org/2003/instance"},
    {nsIso4217, "xmlns:iso4217", "http://www.xbrl.org/2003/iso4217"},
    {nsXlink, "xmlns:xlink", "http://www.w3.org/1999/xlink"},
    {nsNlCd16, "xmlns:nl-cd", "/nt16/sbr/20210301/dictionary/nl-common-data"},
    {nsBdI16, "xmlns:bd-i", "/nt16/bd/20211208/dictionary/bd-data"},
    {nsBdT16, "xmlns:bd-t", "/nt16/bd/20211208/dictionary/bd-tuples"},
    {nsBdDimMem16, "xmlns:bd-dim-mem", "/nt16/bd/20211208/dictionary/bd-domain-members"},
    {nsBdDimDom16, "xmlns:bd-dim-dom", "/nt16/bd/20211208/validation/bd-domains"},
    {nsBdDimDim16, "xmlns:bd-dim-dim", "/nt16/bd/20211208/validation/bd-axes"},
    {nsBdIExt1_16, "xmlns:bd-i-ext1", "/nt16/bd/20220216/dictionary/bd-data-ext1"},
    {nsBdTExt1_16, "xmlns:bd-t-ext1", "/nt16/bd/20220216/dictionary/bd-tuples-ext1"},
    {nsBdI15, "xmlns:bd-i", "/nt15/bd/20201209/dictionary/bd-data"},
    {nsBdT15, "xmlns:bd-t", "/nt15/bd/20201209/dictionary/bd-tuples"},
    {nsBdIExt2_15, "xmlns:bd-i-ext2", "/nt15/bd/20210915/dictionary/bd-data-ext2"},
    {nsBdTExt2_15, "xmlns:bd-t-ext2", "/nt15/bd/20210915/dictionary/bd-tuples-ext2"},
    {nsNlCd15, "xmlns:nl-cd", "/nt15/sbr/20200301/dictionary/nl-common-data"},
    {nsBdI13, "xmlns:bd-i", "/nt13/bd/20181212/dictionary/bd-data"},
    {nsNlCd11, "xmlns:nl-cd", "/%V/basis/sbr/items/nl-common-data"},
    {nsBdAsl11, "xmlns:bd-asl", "/%V/basis/bd/items/bd-aanslag"},
    {nsBdAslTuple11, "xmlns:bd-asl-tuple", "/%V/domein/bd/tuples/bd-asl-tuples"},
    {nsBdDimDim11, "xmlns:bd-dim-dim", "/%V/domein/bd/axes/bd-axes"},
    {nsBdBedr11, "xmlns:bd-bedr", "/%V/basis/bd/items/bd-bedrijven"},
    {nsBdBurg11, "xmlns:bd-burg", "/%V/basis/bd/items/bd-burgers"},
    {nsKvkT11, "xmlns:kvk-t", "/%V/domein/kvk/tuples/kvk-tuples"},
    {nsKvkI11, "xmlns:kvk-i", "/%V/basis/kvk/items/kvk-data"},
    {nsNlGen11, "xmlns:nl-gen", "/%V/basis/sbr/items/nl-genbase"},
};

// An attribute of the root element; `ruim` puts two blanks in front of it.
struct TAttr {
    // The key of the row in Namespaces that supplies the attribute's name and value.
    TNs ns;
    bool ruim = false;
};

// The root element and schema reference of one report kind.
struct TRoot {
    // Compared with AangifteSoort of the parameters; a kind may occur in one row only.
    int kind;
    std::initializer_list<TAttr> attributen;
    bool blancoVoorEinde;  // a blank before the closing ">"
    const char* href;      // after the base URI; "%E" stands for the entry point name
    bool arcrole;          // the reference carries the linkbase arcrole and ends with " />"
};

// The order of the attributes in a row is the order in the written tag. The year in most
// references is fixed text, so another DitJaar or VolgJaar does not reach them; only kinds 13 and
// 14 take the file name that Start composed. Kinds 7 and 16 have no row, because RootWriter ends
// before the lookup for them.
const TRoot Roots[] = {
    {1, {{nsLink}, {nsNlCd16}, {nsBdI16, true}, {nsBdT16, true}, {nsBdDimMem16, true}, {nsBdDimDom16, true},
         {nsBdDimDim16, true}, {nsXbrldi}, {nsXbrli}, {nsIso4217}, {nsXlink}},
     false, "/nt16/bd/20211208/entrypoints/bd-rpt-vpb-aangifte-2021.xsd", false},
    {2, {{nsXsi}, {nsSchemaLocation}, {nsLink}, {nsNlCd16}, {nsBdI16, true}, {nsBdT16, true}, {nsBdDimMem16, true},
         {nsBdDimDom16, true}, {nsBdDimDim16, true}, {nsXbrldi}, {nsXbrli}, {nsIso4217}, {nsXlink}},
     false, "/nt16/bd/20211208/entrypoints/bd-rpt-ihz-aangifte-2021.xsd", false},
    {4, {{nsXsi}, {nsSchemaLocation}, {nsLink}, {nsBdI16}, {nsBdT16, true}, {nsXbrli}, {nsIso4217}, {nsXlink}},
     false, "/nt16/bd/20211208/entrypoints/bd-rpt-ob-aangifte-2022.xsd", false},
    {5, {{nsXsi}, {nsSchemaLocation}, {nsLink}, {nsBdI16}, {nsBdT16, true}, {nsXbrli}, {nsIso4217}, {nsXlink}},
     false, "/nt16/bd/20211208/entrypoints/bd-rpt-ob-suppletie-2022.xsd", false},
    {6, {{nsXsi}, {nsSchemaLocation}, {nsLink}, {nsBdI16}, {nsBdT16, true}, {nsXbrli}, {nsIso4217}, {nsXlink}},
     false, "/nt16/bd/20211208/entrypoints/bd-rpt-icp-opgaaf-2022.xsd", false},
    {8, {{nsLink}, {nsBdI16}, {nsBdT16}, {nsXbrli}, {nsIso4217}, {nsXlink}},
     false, "/nt16/bd/20211208/entrypoints/bd-rpt-vpb-verzoekwijzigingva-2022.xsd", false},
    {9, {{nsXsi}, {nsSchemaLocation}, {nsLink}, {nsXbrldi}, {nsXbrli}, {nsIso4217}, {nsXlink}, {nsNlCd11}, {nsBdAsl11},
         {nsBdAslTuple11}, {nsBdDimDim11}, {nsBdBedr11}, {nsBdBurg11}},
     true, "/10.0/report/bd/entrypoints/bd-rpt-ih-sba-2015.xsd", false},
    {10, {{nsXsi}, {nsSchemaLocation}, {nsLink}, {nsXbrldi}, {nsXbrli}, {nsIso4217}, {nsXlink}, {nsNlCd11}, {nsBdAsl11},
          {nsBdAslTuple11}, {nsBdDimDim11}, {nsBdBedr11}},
     true, "/10.0/report/bd/entrypoints/bd-rpt-vpb-sba-2015.xsd", false},
    {11, {{nsXsi}, {nsSchemaLocation}, {nsLink}, {nsXbrldi}, {nsXbrli}, {nsIso4217}, {nsXlink}, {nsNlCd11}, {nsBdAsl11},
          {nsBdAslTuple11}, {nsBdDimDim11}, {nsBdBedr11}, {nsBdBurg11}},
     true, "/10.0/report/bd/entrypoints/bd-rpt-zvw-sba-2015.xsd", false},
    {13, {{nsXbrli}, {nsLink}, {nsXlink}, {nsXbrldi}, {nsIso4217}, {nsKvkT11}, {nsKvkI11}, {nsNlCd11}, {nsNlGen11}},
     true, "/%V/report/kvk/entrypoints/%E", true},
    {14, {{nsXbrli}, {nsLink}, {nsXlink}, {nsXbrldi}, {nsIso4217}, {nsKvkT11}, {nsKvkI11}, {nsNlCd11}, {nsNlGen11}},
     true, "/%V/report/kvk/entrypoints/%E", true},
    {15, {{nsLink}, {nsBdI16}, {nsBdTExt1_16}, {nsXbrli}, {nsXlink}, {nsBdIExt1_16}},
     true, "/nt16/bd/20220216/entrypoints/bd-rpt-ihz-vpb-uitstel-2021.xsd", false},
    {17, {{nsBdI15}, {nsBdIExt2_15}, {nsBdT15}, {nsBdTExt2_15}, {nsNlCd15}, {nsIso4217}, {nsXbrli}, {nsLink}, {nsXlink}},
     true, "/nt15/bd/20210915/entrypoints/bd-rpt-tsl-2022.xsd", false},
    {18, {{nsBdI13}, {nsLink}, {nsXlink}, {nsXbrli}}, true, "/nt13/bd/20181212/entrypoints/bd-rpt-uzgb.xsd", false},
    {19, {{nsLink}, {nsXbrli}, {nsIso4217}, {nsBdT16}, {nsBdI16}, {nsBdIExt1_16}, {nsNlCd16}, {nsBdTExt1_16}, {nsXlink}},
     true, "/nt16/bd/20220216/entrypoints/bd-rpt-schenk-aangifte-2022.xsd", false},
    {20, {{nsLink}, {nsXbrli}, {nsIso4217}, {nsBdI16}, {nsBdIExt1_16}, {nsBdT16}, {nsBdTExt1_16}, {nsNlCd16}, {nsXlink}},
     true, "/nt16/bd/20220216/entrypoints/bd-rpt-erf-aangifte-2022.xsd", false},
};

QString Invullen(const char* patroon, const QString& basis, const QString& entryPoint)
{
    QString t = QLatin1String(patroon);
    // Both marks are replaced before the base is put in front, so a "%V" or "%E" within the base
    // itself would stay as it is.
    t.replace(QLatin1String("%V"), QLatin1String(V)).replace(QLatin1String("%E"), entryPoint);
    return t.startsWith(QLatin1Char('/')) ? basis + t : t;
}

// Gives name="value" without a blank in front; the caller adds the separator, which lets it choose
// between one blank and two. Only the value passes through XmlAttribuut, so the name must already
// be a valid XML name.
QString Attribuut(const char* naam, const QString& waarde)
{
    return QLatin1String(naam) + QStringLiteral("=\"") + XmlAttribuut(waarde) + QLatin1Char('"');
}

}  // namespace

// Returning false makes WriteXML, and with it Build, fail before any line reaches the caller's
// list.
bool TXBuilder::RootWriter(int writer)
{
    // RootWriterVan gives number 1 to kind 7 only. This test and the next must come before the
    // search in Roots, which would otherwise report these kinds as unknown.
    if (writer == 1) throw ETavFout(QStringLiteral("Zet de Generatie tot 2 in XParams"));
    if (writer == 6) return false;  // no root element for this kind
    const TXParams& params = Params();
    const TRoot* root = nullptr;
    // The loop runs to the end, so if a kind had two rows the later one would count.
    for (const TRoot& r : Roots)
        if (r.kind == params.AangifteSoort) root = &r;
    // RootWriterVan has already refused kinds it does not know, so this is reached from WriteXML
    // only when a kind is in its table but has no row in Roots.
    if (!root) throw ETavFout(QStringLiteral("TXBuilderCust.WriteXML(): Onbekend fAangifteSoort"));

    // Used for the namespace paths and for the schema reference alike, so both point into the same
    // taxonomy location.
    const QString basis = params.TaxonomieBasis;
    QString regel = QStringLiteral("<xbrli:xbrl ") + Attribuut("xml:lang", QStringLiteral("nl"));
    // The row's attributes form the outer loop, which keeps their order; turning the loops round
    // would give the order of Namespaces instead.
    for (const TAttr& a : root->attributen) {
        for (const auto& ns : Namespaces) {
            if (ns.ns != a.ns) continue;
            // The number of blanks between attributes means nothing to an XML reader; it affects
            // only the literal text of the line.
            regel += a.ruim ? QStringLiteral("  ") : QStringLiteral(" ");
            regel += Attribuut(ns.attribuut, Invullen(ns.waarde, basis, EntryPoint()));
        }
    }
    // This blank too is layout only. It stands inside the tag, so the trimming in AddLine does not
    // remove it.
    regel += root->blancoVoorEinde ? QStringLiteral(" >") : QStringLiteral(">");
    AddLine(regel);

    // The schema reference is the first child of the root, as XBRL requires, so it must be added
    // before WriteXML adds contexts, units and facts.
    QString ref = QStringLiteral("<link:schemaRef ") + Attribuut("xlink:type", QStringLiteral("simple"));
    if (root->arcrole)
        ref += QLatin1Char(' ') + Attribuut("xlink:arcrole", QStringLiteral("http://www.w3.org/1999/xlink/properties/linkbase"));
    // For kind 13 with DitJaar 2021 the pattern "/%V/report/kvk/entrypoints/%E" ends in
    // "/11.0/report/kvk/entrypoints/rpt-kvk-fiscaal-publicatiestukken-2021.xsd".
    ref += QLatin1Char(' ') + Attribuut("xlink:href", Invullen(root->href, basis, EntryPoint()));
    ref += root->arcrole ? QStringLiteral(" />") : QStringLiteral("/>");
    AddLine(ref);
    return true;
}
