#pragma once

// Builds small instances from hand-made parts: a part writer whose Bouw runs
// a given function, the parameters of an income-tax return for 2021, and the
// document text with its lines and messages.

#include "xbrl/burgcustom.h"
#include "xbrl/xbrlcustom.h"
#include "xbrl/xbuilder.h"
#include "xbrl/xparams.h"

#include "foundation/tavfout.h"

#include <QStringList>
#include <QXmlStreamReader>

#include <functional>
#include <memory>

namespace xbrltest {

class TProefDeel : public TXBRL_Custom {
public:
    using TBouw = std::function<bool(TProefDeel&)>;
    TProefDeel(QChar cube, const QString& naam, TBouw bouw) : TXBRL_Custom(cube), m_naam(naam), m_bouw(std::move(bouw)) {}
    bool Bouw() override { return m_bouw ? m_bouw(*this) : true; }

protected:
    void DefineTaxData() override
    {
        ZetFactData(std::make_unique<TBurg_Custom>());
        FactData()->SetPartName(m_naam);
    }

private:
    QString m_naam;
    TBouw m_bouw;
};

inline TXParams Params(uint8_t soort = 2)
{
    TXParams p(soort);
    p.FinumAangever = QStringLiteral("111222333");
    p.FinumPartner = QStringLiteral("444555666");
    p.BeginDatum = p.VorigBeginDatum = QStringLiteral("2021-01-01");
    p.EindDatum = p.VorigEindDatum = QStringLiteral("2021-12-31");
    p.DitJaar = QStringLiteral("2021");
    p.VolgJaar = QStringLiteral("2022");
    return p;
}

struct TUitkomst {
    bool ok = false;
    QStringList regels;  // the builder's output items
    QString document;
    TXbrlMeldingen meldingen;

    QStringList Lijnen() const { return document.split(QStringLiteral("\r\n")); }
    // The fact lines with their indentation.
    QStringList Feiten() const
    {
        QStringList r;
        for (const QString& l : Lijnen()) {
            const QString t = l.trimmed();
            if (t.startsWith(QLatin1String("<bd-")) || t.startsWith(QLatin1String("</bd-")) ||
                t.startsWith(QLatin1String("<nl-cd")))
                r << l;
        }
        return r;
    }
    QStringList MeldingTeksten() const
    {
        QStringList r;
        for (const auto& m : meldingen) r << m.Tekst;
        return r;
    }
};

struct TDeelOpdracht {
    char cube;
    const char* naam;
    TProefDeel::TBouw bouw;
};

template <class Builder = TXBuilder>
TUitkomst Bouw(const TXParams& params, std::initializer_list<TDeelOpdracht> delen)
{
    Builder builder;
    TUitkomst u;
    builder.Start(u.regels, params);
    for (const auto& d : delen)
        builder.AddHolder(MaakHolder<TProefDeel>(QLatin1Char(d.cube), QLatin1String(d.naam), d.bouw));
    u.ok = builder.Build();
    u.document = DocumentTekst(u.regels);
    u.meldingen = builder.Meldingen;
    return u;
}

// One declarant part.
inline TUitkomst BouwA(const TProefDeel::TBouw& bouw) { return Bouw(Params(), {{'A', "IDecl", bouw}}); }

// Empty when the text is well-formed, namespace-correct XML; the parser's
// complaint otherwise.
inline QString XmlFout(const QString& document)
{
    QXmlStreamReader r(document);
    while (!r.atEnd()) r.readNext();
    return r.hasError() ? r.errorString() + QStringLiteral(" (regel %1)").arg(r.lineNumber()) : QString();
}

// The first concept of an item type in the concept table; 0 when none.
inline int BegripVanType(const char* typeNaam)
{
    for (const TXbrlRecord& r : xbrldata::Begrippentabel)
        if (r.TypeIndex != 0 && QLatin1String(TypeRij(r.TypeIndex).Naam) == QLatin1String(typeNaam)) return r.Id;
    return 0;
}

inline QString Fout(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ETavFout& e) {
        return e.Melding();
    }
    return QStringLiteral("geen fout");
}

// One part of an income-tax instance of person `persoon`, built alone.
template <class Deel>
TUitkomst BouwDeel(std::unique_ptr<Deel> deel, int persoon = 0)
{
    TOrvXBuilder b(persoon);
    TUitkomst u;
    const TXParams params = xbrltest::Params();  // the builder keeps a reference
    b.Start(u.regels, params);
    b.AddHolder(std::move(deel));
    u.ok = b.Build();
    u.document = DocumentTekst(u.regels);
    u.meldingen = b.Meldingen;
    return u;
}


// The value of every fact of element `naam`, in document order.
inline QStringList Waarden(const TUitkomst& u, const QString& naam)
{
    QStringList r;
    const QString open = QLatin1Char('<') + naam + QLatin1Char(' ');
    for (const QString& l : u.Feiten()) {
        const QString t = l.trimmed();
        if (!t.startsWith(open)) continue;
        const int b = t.indexOf(QLatin1Char('>')) + 1;
        const int e = t.lastIndexOf(QLatin1String("</"));
        r << (e > b ? t.mid(b, e - b) : QString());
    }
    return r;
}
inline int Aantal(const TUitkomst& u, const QString& naam)
{
    int n = 0;
    const QString open = QLatin1Char('<') + naam;
    for (const QString& l : u.Feiten()) {
        const QString t = l.trimmed();
        if (t.startsWith(open + QLatin1Char(' ')) || t.startsWith(open + QLatin1Char('>'))) ++n;
    }
    return n;
}
// The whole line of the first fact of element `naam`.
inline QString Regel(const TUitkomst& u, const QString& naam)
{
    for (const QString& l : u.Feiten())
        if (l.trimmed().startsWith(QLatin1Char('<') + naam + QLatin1Char(' '))) return l.trimmed();
    return QString();
}

}  // namespace xbrltest
