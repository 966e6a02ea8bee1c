/*
 * Reads an XML document with a stream reader into one flat vector of nodes that refer to each
 * other by index, and answers searches, paths, ancestor checks and copies from that vector. A node
 * is added at its start tag, so a parent's index is lower than its children's, and the viewer
 * builds its items in that same order. In XBRL mode the label replaces the element name during
 * reading, so search entries, paths and copied XML carry the label. The selection history stores
 * these same indexes, which mean nothing once another document is read.
 */
#include "print/xmlboom.h"

#include "foundation/tavfout.h"

#include <QXmlStreamReader>

#include <utility>

namespace {

const std::pair<const char*, const char*> kVasteLabels[] = {
    {"link:schemaRef", "XBRL instance"}, {"xbrli:context", "definitie"},      {"xbrli:entity", "entiteit"},
    {"xbrli:identifier", "fiscaalnummer"}, {"xbrli:period", "periode"},       {"xbrli:startDate", "begindatum"},
    {"xbrli:endDate", "einddatum"},      {"xbrli:instant", "opnamedatum"},    {"xbrli:scenario", "dimensie"},
    {"xbrldi:explicitMember", "aslijn"}, {"xbrli:unit", "definitie"},         {"xbrli:measure", "maatstaf"},
};

}  // namespace

TXmlLabelDiensten& XmlLabelDiensten()
{
    static TXmlLabelDiensten diensten;
    return diensten;
}

QString HerstelAccenten(const QString& tekst)
{
    QString t = tekst;
    for (const char16_t c : {u'ë', u'ó', u'é', u'ö', u'è'}) {
        // For ë (U+00EB) the UTF-8 bytes are C3 AB; read as Latin-1 they are the two characters
        // "Ã«", which the replace turns back into one letter.
        const QByteArray utf8 = QString(QChar(c)).toUtf8();
        t.replace(QString::fromLatin1(utf8), QString(QChar(c)));
    }
    return t;
}

QString ElementOmschrijving(const QString& naam)
{
    if (XmlLabelDiensten().conceptLabel) {
        const QString label = XmlLabelDiensten().conceptLabel(naam);
        if (!label.isEmpty()) return HerstelAccenten(label);
    }
    for (const auto& [element, label] : kVasteLabels)
        if (naam == QLatin1String(element)) return QString::fromLatin1(label);
    return naam;
}

void TXmlBoom::Lees(const QByteArray& inhoud)
{
    Knopen.clear();
    TopKnopen.clear();
    const QString kop = QStringLiteral("XML data is niet geldig.\n\rReden: ");
    if (inhoud.size() > MaxGrootte) throw ETavFout(kop + QStringLiteral("het document is te groot."));
    QXmlStreamReader lezer(inhoud);
    std::vector<int> open;  // the open elements' nodes; -1 for the document element's parent
    int laatste = -1;       // the node whose first child is still to come
    bool wortelGezien = false;
    while (!lezer.atEnd()) {
        const QXmlStreamReader::TokenType soort = lezer.readNext();
        if (soort == QXmlStreamReader::DTD) {
            throw ETavFout(kop + QStringLiteral("een documenttypedeclaratie wordt niet gelezen."));
        } else if (soort == QXmlStreamReader::StartElement) {
            // The test comes before the push and the document element counts too: 256 open
            // elements are accepted, a start tag inside the 256th is refused. This also bounds the
            // recursion in NodeAlsXml.
            if (static_cast<int>(open.size()) >= MaxDiepte)
                throw ETavFout(kop + QStringLiteral("de elementen zijn te diep genest."));
            laatste = -1;
            // The document element itself is not shown: its children are the top level.
            if (!wortelGezien) {
                wortelGezien = true;
                open.push_back(-1);
                continue;
            }
            TXmlKnoop k;
            const QString naam = lezer.qualifiedName().toString();
            k.Element = naam;
            // The document element left -1 on the stack, so back() has a value. Its direct
            // children get parent -1 and level 0, their children level 1.
            k.Ouder = open.back();
            k.Niveau = k.Ouder < 0 ? 0 : Knopen[static_cast<size_t>(k.Ouder)].Niveau + 1;
            if (Xbrl) {
                const QXmlStreamAttributes a = lezer.attributes();
                k.Element = ElementOmschrijving(naam);
                if (naam == QLatin1String("xbrli:context") && a.hasAttribute(QStringLiteral("id")))
                    k.Element += QStringLiteral(" van context id \"") + a.value(QStringLiteral("id")).toString() + QLatin1Char('"');
                else if (naam == QLatin1String("xbrli:unit") && a.hasAttribute(QStringLiteral("id")))
                    k.Element += QStringLiteral(" van unit ") + a.value(QStringLiteral("id")).toString();
                k.ContextId = a.value(QStringLiteral("contextRef")).toString();
                k.Unit = a.value(QStringLiteral("unitRef")).toString();
            }
            // k is moved away here, so the parent is read back from the vector. Links are indexes
            // because a growing vector moves its nodes, which would break pointers.
            const int index = static_cast<int>(Knopen.size());
            Knopen.push_back(std::move(k));
            if (Knopen.back().Ouder < 0) TopKnopen.append(index);
            else Knopen[static_cast<size_t>(Knopen.back().Ouder)].Kinderen.append(index);
            open.push_back(index);
            laatste = index;
        } else if (soort == QXmlStreamReader::EndElement) {
            if (!open.empty()) open.pop_back();
            laatste = -1;
        } else if (soort == QXmlStreamReader::Characters) {
            // Blank text between elements is no node; the value is the text
            // of the first child only.
            if (lezer.isWhitespace()) continue;
            // Text is appended since it can arrive in several tokens. If element a holds "x", a
            // child b and then "y", its value is "x": b resets laatste, so "y" is dropped. A
            // leading CDATA section leaves the value empty.
            if (laatste >= 0 && !lezer.isCDATA()) Knopen[static_cast<size_t>(laatste)].Waarde += lezer.text();
            else laatste = -1;
        } else if (soort == QXmlStreamReader::Comment || soort == QXmlStreamReader::ProcessingInstruction) {
            laatste = -1;
        } else if (soort == QXmlStreamReader::EntityReference) {
            throw ETavFout(kop + QStringLiteral("onbekende entiteit ") + lezer.name().toString());
        }
    }
    // atEnd() is also true after a parse error, so the loop simply stops and the error surfaces
    // here. The nodes read so far are dropped before the throw.
    if (lezer.hasError()) {
        Knopen.clear();
        TopKnopen.clear();
        throw ETavFout(kop + lezer.errorString() + QStringLiteral(" (regel ") + QString::number(lezer.lineNumber()) +
                       QLatin1Char(')'));
    }
}

QString TXmlBoom::ZoekRegel(int knoop) const
{
    const TXmlKnoop& k = Knopen.at(static_cast<size_t>(knoop));
    return k.Element + QStringLiteral(" ~ ") + k.Waarde;
}

bool TekstPast(const QString& regel, const QString& tekst, bool hoofdlettergevoelig, bool heelWoord)
{
    const QString r = hoofdlettergevoelig ? regel : regel.toLower();
    if (!r.contains(tekst)) return false;
    // The added blanks let a word match at either end: "2020" is found in "jaar ~ 2020", "20" is
    // not. Punctuation is no separator, so "2020," does not match "2020".
    return !heelWoord || (QLatin1Char(' ') + r + QLatin1Char(' ')).contains(QLatin1Char(' ') + tekst + QLatin1Char(' '));
}

int TXmlBoom::Zoek(const QString& tekst, int start, bool hoofdlettergevoelig, bool heelWoord, bool omhoog) const
{
    QString t = tekst.trimmed();
    if (t.isEmpty() || Knopen.empty()) return -1;
    if (!hoofdlettergevoelig) t = t.toLower();
    // A start outside the list counts as node 0. With five nodes and start 2, forwards tries 3 and
    // 4, upwards tries 1 and then 0.
    const int n = start >= 0 && start < static_cast<int>(Knopen.size()) ? start : 0;
    if (omhoog) {
        for (int i = n - 1; i >= 0; --i)
            if (TekstPast(ZoekRegel(i), t, hoofdlettergevoelig, heelWoord)) return i;
    } else {
        for (int i = n + 1; i < static_cast<int>(Knopen.size()); ++i)
            if (TekstPast(ZoekRegel(i), t, hoofdlettergevoelig, heelWoord)) return i;
    }
    return -1;
}

QString TXmlBoom::GeefXPath(int knoop) const
{
    QString pad;
    // Each step up puts an element in front: /c, /b/c, /a/b/c. The document element is no node, so
    // the path lacks it; -1 gives an empty path.
    for (int k = knoop; k >= 0; k = Knopen.at(static_cast<size_t>(k)).Ouder)
        pad.prepend(QLatin1Char('/') + Knopen.at(static_cast<size_t>(k)).Element);
    return pad;
}

QStringList TXmlBoom::NodeAlsXml(int knoop) const
{
    QStringList regels{QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>")};
    const int basis = Knopen.at(static_cast<size_t>(knoop)).Niveau;
    // The lambda calls itself for the children, hence the named std::function. Indentation counts
    // from the copied node: copying level 2, a node at level 4 gets 2 * (4 - 2) = 4 blanks.
    const std::function<void(int)> schrijf = [&](int i) {
        const TXmlKnoop& k = Knopen.at(static_cast<size_t>(i));
        const QString inspring(2 * (k.Niveau - basis), QLatin1Char(' '));
        if (k.Kinderen.isEmpty()) {
            regels << inspring + QLatin1Char('<') + k.Element + QLatin1Char('>') + k.Waarde + QStringLiteral("</") +
                          k.Element + QLatin1Char('>');
            return;
        }
        regels << inspring + QLatin1Char('<') + k.Element + QLatin1Char('>');
        for (int kind : k.Kinderen) schrijf(kind);
        regels << inspring + QStringLiteral("</") + k.Element + QLatin1Char('>');
    };
    schrijf(knoop);
    return regels;
}

bool TXmlBoom::IsVoorouder(int voorouder, int knoop) const
{
    // The walk starts at the parent, so a node is not its own ancestor.
    for (int k = Knopen.at(static_cast<size_t>(knoop)).Ouder; k >= 0; k = Knopen.at(static_cast<size_t>(k)).Ouder)
        if (k == voorouder) return true;
    return false;
}

// With 4, 7, 9 in the list and the position on 4, selecting 5 drops 7 and 9 and leaves 4, 5 with
// the position on 5.
void TSelectieHistorie::Geselecteerd(int knoop)
{
    while (Lijst.size() > Positie + 1) Lijst.removeLast();
    Lijst.append(knoop);
    Positie = static_cast<int>(Lijst.size()) - 1;
}

int TSelectieHistorie::Stap(int stap)
{
    Positie += stap;
    if (Positie < 0) Positie = -1;
    // On an empty list a step of 1 gives position 0, which this brings back to -1, so the list is
    // not read.
    if (Positie > Lijst.size() - 1) Positie = static_cast<int>(Lijst.size()) - 1;
    return Positie >= 0 ? Lijst.at(Positie) : -1;
}
