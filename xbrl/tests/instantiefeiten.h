#pragma once

// Reads a built instance back: the facts by element name with their values
// and the fiscal number of the context they refer to.

#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QHash>
#include <QString>
#include <QStringList>

namespace xbrltest {

class TInstantie {
public:
    explicit TInstantie(const QString& document)
    {
        m_geldig = m_doc.setContent(document, false);
        const QDomNodeList contexten = m_doc.elementsByTagName(QStringLiteral("xbrli:context"));
        for (int i = 0; i < contexten.count(); ++i) {
            const QDomElement c = contexten.item(i).toElement();
            m_identifier.insert(c.attribute(QStringLiteral("id")),
                                c.elementsByTagName(QStringLiteral("xbrli:identifier")).item(0).toElement().text());
        }
    }
    bool Geldig() const { return m_geldig; }
    // The value of every fact of the element, in document order.
    QStringList Waarden(const QString& naam) const
    {
        QStringList r;
        const QDomNodeList l = m_doc.elementsByTagName(naam);
        for (int i = 0; i < l.count(); ++i) r << l.item(i).toElement().text();
        return r;
    }
    QString Waarde(const QString& naam) const
    {
        const QStringList w = Waarden(naam);
        return w.size() == 1 ? w.front() : QStringLiteral("<%1 keer>").arg(w.size());
    }
    int Aantal(const QString& naam) const { return m_doc.elementsByTagName(naam).count(); }
    // The fiscal numbers of the contexts every fact of the element refers to.
    QStringList Identifiers(const QString& naam) const
    {
        QStringList r;
        const QDomNodeList l = m_doc.elementsByTagName(naam);
        for (int i = 0; i < l.count(); ++i)
            r << m_identifier.value(l.item(i).toElement().attribute(QStringLiteral("contextRef")));
        return r;
    }
    // The names of the facts and tuples (every element below the root that
    // is not a context, unit or schema reference).
    QStringList FeitNamen() const
    {
        QStringList r;
        for (QDomElement e = m_doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            if (!e.tagName().startsWith(QLatin1String("xbrli:")) && !e.tagName().startsWith(QLatin1String("link:")))
                r << e.tagName();
        return r;
    }

private:
    QDomDocument m_doc;
    bool m_geldig = false;
    QHash<QString, QString> m_identifier;
};

}  // namespace xbrltest
