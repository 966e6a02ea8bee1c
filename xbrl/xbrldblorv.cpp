/*
 * Finds tuples that occur twice with the same content in the instance of one person. Controleer
 * builds the instance, LaadXml parses it and ControleerDubbeleTuples compares the elements concept
 * by concept, by their XML text and their parent's text. Findings collect in Meldingen next to the
 * messages of the build.
 */
#include "xbrl/xbrldblorv.h"

#include "xbrl/begrippentabel.h"
#include "xbrl/xbrlorv.h"

#include <QDomNodeList>
#include <QTextStream>

#include <map>

namespace {
// The element as XML text, without any whitespace between the nodes.
QString VolledigeTekst(const QDomElement& e)
{
    QString t;
    QTextStream s(&t);
    e.save(s, -1);
    return t;
}

// Only a concept that may occur more than once and has members can give duplicate tuples; the rest
// is skipped.
bool DoetMee(const TXbrlRecord& r) { return r.MaxVoorkomen > 1 && r.AantalLeden > 0; }
}  // namespace

bool TXbrlDubbelCust::LaadXml(const QString& tekst)
{
    QDomDocument d;
    // Without namespace processing the element names are the qualified names
    // of the instance ("bd-t:..."), as the concept table names them.
    if (!d.setContent(tekst, false)) return false;
    // Replaced only after a successful parse, so a failed one leaves the former m_document and
    // Document in place.
    m_document = d;
    Document = m_document.documentElement();
    return true;
}

bool TXbrlDubbelCust::ControleerDubbeleTuples(const QDomElement& document, const TXbrlRecord* begrippen, int aantal)
{
    // This first pass only counts, so that OpVoortgang gets the total from its first call on.
    int totaal = 0;
    for (int i = 0; i < aantal; ++i) {
        if (!DoetMee(begrippen[i])) continue;
        const int n = document.elementsByTagName(QLatin1String(begrippen[i].Naam)).count();
        if (n > 1) totaal += n;
    }
    int gedaan = 0;
    for (int i = 0; i < aantal; ++i) {
        const TXbrlRecord& r = begrippen[i];
        if (!DoetMee(r)) continue;
        const QDomNodeList elementen = document.elementsByTagName(QLatin1String(r.Naam));
        if (elementen.count() <= 1) continue;
        // Per complete XML text the parent text of its first occurrence.
        std::map<QString, QString> gezien;
        for (int n = 0; n < elementen.count(); ++n) {
            if (n % 10 == 0 && OpVoortgang) {
                gedaan += 10;
                bool stop = false;
                OpVoortgang(stop, totaal, gedaan);
                if (stop) {
                    Meldingen.append({QStringLiteral("Check op dubbele tuples is gestopt."), 0});
                    return false;
                }
            }
            const QDomElement e = elementen.item(n).toElement();
            const QString sleutel = VolledigeTekst(e);
            const QString ouderTekst = e.parentNode().toElement().text();
            const auto [plek, nieuw] = gezien.try_emplace(sleutel, ouderTekst);
            if (!nieuw && plek->second == ouderTekst) {
                Meldingen.append({QStringLiteral("Meerdere regels met dezelfde inhoud (") + e.text() +
                                      QStringLiteral(") in ") + BegripLabel(r.Id),
                                  0});
                // Ends the search for this concept only. The function still answers true, so
                // duplicates show in Meldingen and not in the result.
                break;
            }
        }
    }
    return true;
}

bool TXbrlDblORV::Controleer(int persoon)
{
    Meldingen.clear();
    TXbrl_Orv orv;
    orv.MaakAangifte(persoon, &Meldingen);
    // When the build gives no text the parse is skipped, and Meldingen still holds what the build
    // reported.
    if (orv.XbrlTekst.isEmpty() || !LaadXml(orv.XbrlTekst)) return false;
    return ControleerDubbeleTuples(Document, xbrldata::Begrippentabel, AantalDubbelBegrippen);
}
