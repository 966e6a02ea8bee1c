#include "foundation/xmltools.h"

QString OpenTagTekst(const QString& naam) { return QLatin1Char('<') + naam + QLatin1Char('>'); }

QString SluitTagTekst(const QString& naam) { return QStringLiteral("</") + naam + QLatin1Char('>'); }

QString LegeTagTekst(const QString& naam) { return QLatin1Char('<') + naam + QStringLiteral(" />"); }

QString XMLEscape(const QString& tekst, bool quotes)
{
    static const QLatin1String kEntiteiten[] = {QLatin1String("&amp;"), QLatin1String("&lt;"), QLatin1String("&gt;"),
                                                QLatin1String("&apos;"), QLatin1String("&quot;")};
    QString s = tekst;
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        const QChar c = s.at(i);
        if (c == u'&') {
            bool entiteit = false;
            for (const auto& e : kEntiteiten)
                if (QStringView(s).mid(i).startsWith(e, Qt::CaseInsensitive)) entiteit = true;
            if (!entiteit) s.replace(i, 1, QStringLiteral("&amp;"));
        } else if (c == u'<') {
            s.replace(i, 1, QStringLiteral("&lt;"));
        } else if (c == u'>') {
            s.replace(i, 1, QStringLiteral("&gt;"));
        } else if (quotes && c == u'\'') {
            s.replace(i, 1, QStringLiteral("&apos;"));
        } else if (quotes && c == u'"') {
            s.replace(i, 1, QStringLiteral("&quot;"));
        }
    }
    return s;
}

QString ElementRegel(const QString& naam, const QString& waarde)
{
    return OpenTagTekst(naam) + XMLEscape(waarde, false) + SluitTagTekst(naam);
}

QString Latin1Tekenverwijzingen(const QString& tekst)
{
    QString uit;
    uit.reserve(tekst.size());
    for (const QChar c : tekst) {
        const char16_t u = c.unicode();
        if ((u >= 0x80 && u <= 0x9F) || u > 0xFF)
            uit += QStringLiteral("&#%1;").arg(int(u));
        else
            uit += c;
    }
    return uit;
}
