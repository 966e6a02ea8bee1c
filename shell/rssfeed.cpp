/*
 * Turns the text of an RSS feed into a list of items, finds the program version its titles
 * announce, and decides what there is to show. LeesFeed does the reading and runs the filter, date
 * and version helpers for each item; BepaalRSSModus then judges the resulting list. The newest
 * version and the stop flag are function-local statics handed out by reference, so a value set by
 * one caller holds for the others during the rest of the run.
 */
#include "shell/rssfeed.h"

#include "foundation/tekstfuncties.h"

#include <QUrl>
#include <QXmlStreamReader>

#include <array>

namespace {

// The text of the element the reader stands on, child elements skipped.
QString ElementTekst(QXmlStreamReader& xml)
{
    return xml.readElementText(QXmlStreamReader::SkipChildElements);
}

// Without filter words every item is shown; otherwise an item whose title,
// or keyword code when it has one, holds one of the words (accents, case and
// punctuation ignored).
bool PastFilter(const QString& trefwoorden, const QString& titel, bool metCode, const QString& trefwoordcode)
{
    const QString woorden = trefwoorden.trimmed();
    if (woorden.isEmpty() || woorden.compare(QLatin1String("Alles"), Qt::CaseInsensitive) == 0) return true;
    // A filter of semicolons alone yields no words and so hides every item, unlike an empty
    // filter, which shows them all.
    for (const QString& woord : woorden.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (KomtVoorInGenormaliseerd(woord.trimmed(), titel) ||
            (metCode && KomtVoorInGenormaliseerd(woord.trimmed(), trefwoordcode)))
            return true;
    return false;
}

// "update 2022.3.1 product": the version between "update " and the product key.
QString AangekondigdeVersie(const QString& titel, const QString& productSleutel)
{
    if (productSleutel.isEmpty()) return {};
    const QString t = titel.trimmed().toLower();
    if (!t.startsWith(QLatin1String("update "))) return {};
    const qsizetype positie = t.indexOf(productSleutel);
    // In "update 2022.3.1 product" the key stands at 16, and the 9 characters from position 7 give
    // 2022.3.1 once the space is dropped. A key that is not found gives -1 and ends here too.
    if (positie < 11) return {};  // a version of at least a few characters precedes the key
    QString versie;
    for (QChar c : t.mid(7, positie - 7))
        if (c.isDigit() || c == QLatin1Char('.')) versie += c;
    return versie;
}

}  // namespace

TRSSLeesUitkomst LeesFeed(const QString& tekst, const QString& trefwoorden, const QString& productSleutel)
{
    TRSSLeesUitkomst uitkomst;
    QString xmlTekst = tekst;
    if (!xmlTekst.isEmpty() && !xmlTekst.startsWith(QLatin1Char('<'))) xmlTekst.remove(0, 1);
    // A document type may declare entities, which the reader would expand:
    // a feed has none, and a text with one is not read.
    for (QXmlStreamReader voor(xmlTekst); !voor.atEnd() && !voor.isStartElement();)
        if (voor.readNext() == QXmlStreamReader::DTD) return uitkomst;
    // Reading starts again with a new reader, because the check above has moved its own up to the
    // root element.
    QXmlStreamReader xml(xmlTekst);
    // rss / channel: each step the first child element of that name.
    const auto zoekKind = [&xml](const char* naam) {
        // Skipping a child that does not match keeps the search on one level. After a match the
        // reader stands inside that element, so the search for channel continues within rss.
        while (xml.readNextStartElement()) {
            if (xml.name().toString().toLower() == QLatin1String(naam)) return true;
            xml.skipCurrentElement();
        }
        return false;
    };
    if (!zoekKind("rss") || !zoekKind("channel")) return uitkomst;
    uitkomst.Gelukt = true;
    while (xml.readNextStartElement()) {
        if (xml.name().toString().toLower() != QLatin1String("item")) {
            xml.skipCurrentElement();
            continue;
        }
        QString titel, link, datum, trefwoordcode;
        bool metCode = false;
        while (xml.readNextStartElement()) {
            const QString naam = xml.name().toString().toLower();
            if (naam == QLatin1String("title")) titel = ElementTekst(xml);
            else if (naam == QLatin1String("link")) link = ElementTekst(xml);
            else if (naam == QLatin1String("pubdate")) datum = ElementTekst(xml);
            else if (naam == QLatin1String("trefwoordcode")) {
                trefwoordcode = ElementTekst(xml);
                // Set even when the element is empty: its presence, not its text, makes the code
                // take part in the filter.
                metCode = true;
            } else
                xml.skipCurrentElement();
        }
        TRSSData item;
        item.Titel = titel;
        item.Link = link;
        item.Tonen = PastFilter(trefwoorden, titel, metCode, trefwoordcode);
        item.Datum = datum.isEmpty() ? QString() : FormatRSSDatum(datum);
        const QString versie = AangekondigdeVersie(titel, productSleutel);
        if (!versie.isEmpty()) uitkomst.NieuwsteVersie = versie;
        // If the text breaks off inside an item, the inner loop ends and the item is still added
        // with the fields read until then.
        uitkomst.Items.append(item);
    }
    // A document that breaks off keeps the items read so far.
    if (xml.hasError()) uitkomst.Gelukt = !uitkomst.Items.isEmpty();
    return uitkomst;
}

// Removes at most one prefix, including its trailing space; a name that starts with neither is
// returned whole.
QString RSSProductNaam(const QString& weergaveNaam)
{
    for (const QString& merk : {QStringLiteral("Tarvonik "), QStringLiteral("Vexilor Desktop ")})
        if (weergaveNaam.startsWith(merk)) return weergaveNaam.mid(merk.size());
    return weergaveNaam;
}

QString FormatRSSDatum(const QString& tekst)
{
    static const std::array<const char*, 12> kMaanden = {"januari", "februari", "maart",     "april",   "mei",      "juni",
                                                         "juli",    "augustus", "september", "oktober", "november", "december"};
    // Up to 10 characters count as dd-mm-yyyy: in 25-12-2022 position 3 gives month 12, shortened
    // to "dec", and position 6 the year. A month outside 1 to 12 leaves the name empty.
    if (tekst.size() <= 10) {
        const int maand = tekst.mid(3, 2).toInt();
        const QString naam = maand >= 1 && maand <= 12 ? QLatin1String(kMaanden[static_cast<std::size_t>(maand - 1)]).left(3)
                                                       : QString();
        return tekst.left(2) + QLatin1Char(' ') + naam + QLatin1Char(' ') + tekst.mid(6, 4);
    }
    struct TDag {
        const char* en;
        const char* nl;
    };
    static constexpr TDag kDagen[] = {{"Sun", "Zo"}, {"Mon", "Ma"}, {"Tue", "Di"}, {"Wed", "Wo"},
                                      {"Thu", "Do"}, {"Fri", "Vr"}, {"Sat", "Za"}};
    QString dag = tekst.left(3);
    for (const TDag& d : kDagen)
        if (dag == QLatin1String(d.en)) dag = QLatin1String(d.nl);
    // In "Sun, 25 Dec 2022 10:00:00" the 11 characters from position 5 are the date and the 5 from
    // position 17 the time. These positions count on a two-digit day.
    QString datum = tekst.mid(5, 11);
    datum.replace(QLatin1String(" Mar "), QLatin1String(" Maa "));
    datum.replace(QLatin1String(" May "), QLatin1String(" Mei "));
    datum.replace(QLatin1String(" Oct "), QLatin1String(" Okt "));
    return dag + QLatin1Char(' ') + datum + QLatin1Char(' ') + tekst.mid(17, 5);
}

QString& RSSNieuwsteVersie()
{
    static QString versie;
    return versie;
}

bool IsNieuwsteVersie(const QString& versie)
{
    const QString nieuwste = RSSNieuwsteVersie();
    // As long as nothing was announced, every version counts as the newest.
    return nieuwste.isEmpty() || VergelijkVersies(nieuwste, versie) <= 0;
}

TRSSModus BepaalRSSModus(const QList<TRSSData>& items, bool automatisch, const QString& laatsteTitel)
{
    TRSSModus m;
    m.LaatsteTitel = laatsteTitel;
    if (items.isEmpty()) return m;
    m.Modus = automatisch ? 3 : 2;
    // Only the first item that passes the filter counts. In an automatic check, a title equal to
    // the remembered one gives mode 0. If no item passes, the mode stays 2 or 3 and the remembered
    // title is kept.
    for (const TRSSData& item : items)
        if (item.Tonen) {
            if (m.Modus == 3 && item.Titel == laatsteTitel) m.Modus = 0;
            m.LaatsteTitel = item.Titel;
            break;
        }
    return m;
}

bool IsWebAdres(const QString& link)
{
    const QUrl adres(link.trimmed(), QUrl::StrictMode);
    const QString schema = adres.scheme().toLower();
    return adres.isValid() && !adres.host().isEmpty() && (schema == QLatin1String("http") || schema == QLatin1String("https"));
}

bool& RSSGestopt()
{
    static bool gestopt = false;
    return gestopt;
}
