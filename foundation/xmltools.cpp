/*
 * Builds pieces of XML text by joining strings and keeps no state between calls; tag names go in
 * as given, and only an element's value is escaped.
 */
#include "foundation/xmltools.h"

QString OpenTagTekst(const QString& naam) { return QLatin1Char('<') + naam + QLatin1Char('>'); }

QString SluitTagTekst(const QString& naam) { return QStringLiteral("</") + naam + QLatin1Char('>'); }

QString LegeTagTekst(const QString& naam) { return QLatin1Char('<') + naam + QStringLiteral(" />"); }

QString XMLEscape(const QString& tekst, bool quotes)
{
    // Every "&" is escaped, also one that looks like an entity: the text is
    // text, and a reader gives back exactly what was written.
    QString s;
    s.reserve(tekst.size());
    for (const QChar c : tekst) {
        // Each source character is looked at once, so the "&" of an inserted entity is not escaped
        // again: "a<b" gives "a&lt;b".
        if (c == u'&') s += QStringLiteral("&amp;");
        else if (c == u'<') s += QStringLiteral("&lt;");
        else if (c == u'>') s += QStringLiteral("&gt;");
        else if (quotes && c == u'\'') s += QStringLiteral("&apos;");
        else if (quotes && c == u'"') s += QStringLiteral("&quot;");
        else s += c;
    }
    return s;
}

QString ElementRegel(const QString& naam, const QString& waarde)
{
    // Quotes stay as they are, because in element text they do not end anything, unlike in an
    // attribute value.
    return OpenTagTekst(naam) + XMLEscape(waarde, false) + SluitTagTekst(naam);
}

QString Latin1Tekenverwijzingen(const QString& tekst)
{
    QString uit;
    uit.reserve(tekst.size());
    for (const QChar c : tekst) {
        const char16_t u = c.unicode();
        // Apply this after XMLEscape, which would turn the "&" of a reference into "&amp;". Code
        // 233 stays a character; 146 becomes "&#146;".
        if ((u >= 0x80 && u <= 0x9F) || u > 0xFF)
            uit += QStringLiteral("&#%1;").arg(int(u));
        else
            uit += c;
    }
    return uit;
}
