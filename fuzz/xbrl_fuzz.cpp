// Fuzz target of the XBRL instance writer: its context parameters (periods,
// fiscal numbers, scheme host, part names) and the texts of its facts come
// from the return and the settings. Every document that Build accepts must
// parse back as XML, and must have the real calendar dates, in order, of the
// tax year's period. A build may refuse (false, or ETavFout at the action's
// boundary); it must never crash.
//
// An input is a row of fields, each a length byte and that many bytes; a
// byte from 0xF0 takes the next two bytes as one UTF-16 unit (so that lone
// surrogates can be made), every other byte is the character of that code.
// The first nine fields replace the parameters that a valid return has; the
// fields after them are fact operations: an operation byte, a concept choice
// byte and a text field.

#include "foundation/tavfout.h"
#include "fuzz/stillemeldingen.h"
#include "xbrl/begrippentabel.h"
#include "xbrl/burgcustom.h"
#include "xbrl/tests/bouwfixture.h"
#include "xbrl/xbrlcustom.h"
#include "xbrl/xbuilder.h"
#include "xbrl/xparams.h"

#include <QByteArray>
#include <QDate>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using xbrltest::TProefDeel;
using xbrltest::XmlFout;

class TInvoer {
public:
    TInvoer(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool Leeg() const { return m_pos >= m_size; }
    uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    // The next field; `standaard` when the input has ended.
    QString Veld(const QString& standaard = QString())
    {
        if (Leeg()) return standaard;
        const size_t lengte = Byte();
        QString t;
        for (size_t i = 0; i < lengte && !Leeg(); ++i) {
            const uint8_t b = Byte();
            if (b >= 0xF0) {
                const uint8_t hoog = Byte();  // two statements: the order of the reads is fixed
                const uint8_t laag = Byte();
                t += QChar(static_cast<char16_t>(hoog << 8 | laag));
            } else {
                t += QChar(static_cast<char16_t>(b));
            }
        }
        return t;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// The top-level concepts of each data kind.
const std::vector<int>& Begrippen(int soort)
{
    static std::vector<int> lijsten[8];
    static bool klaar = false;
    if (!klaar) {
        klaar = true;
        for (const TXbrlRecord& r : xbrldata::Begrippentabel)
            if (r.Parent == 0 && r.TypeIndex != 0 && r.DataKind < 8) lijsten[r.DataKind].push_back(r.Id);
    }
    return lijsten[soort & 7];
}

int Kies(int soort, uint8_t keuze)
{
    const std::vector<int>& lijst = Begrippen(soort);
    return lijst.empty() ? 0 : lijst[keuze % lijst.size()];
}

bool IsDatum(const QString& t)
{
    return t.size() == 10 && QDate::fromString(t, QStringLiteral("yyyy-MM-dd")).isValid() &&
           t.toStdU16String().find_first_not_of(u"0123456789-") == std::u16string::npos;
}

void Faal(const char* waarom, const QString& document)
{
    std::fprintf(stderr, "%s\n%s\n", waarom, document.toUtf8().constData());
    std::abort();
}

void Start()
{
    static bool klaar = false;
    if (klaar) return;
    klaar = true;
    ZwijgMeldingen();
}

// The fact operations of one part, read from the rest of the input.
bool SchrijfFeiten(TProefDeel& d, TInvoer& in)
{
    while (!in.Leeg()) {
        const uint8_t operatie = in.Byte();
        const uint8_t keuze = in.Byte();
        const QString tekst = in.Veld();
        switch (operatie % 7) {
        case 0: d.WriteStr(tekst, true, Kies(1, keuze), true); break;
        case 1: d.WriteDate(tekst, true, Kies(6, keuze)); break;
        case 2: d.WriteJN(tekst, true, Kies(4, keuze), true); break;
        case 3: d.WriteInt(true, Kies(2, keuze), tekst.size() * 1000 + keuze); break;
        case 4: d.WriteIntVJ(true, Kies(2, keuze), keuze + 1); break;
        case 5:
            if (d.OriginalCurrencyStart(tekst)) {
                d.WriteInt(true, Kies(2, keuze), 5);
                d.OriginalCurrencyEnd();
            }
            break;
        default: {
            // A part writer's own period on one of its contexts.
            TXContext& c = d.FactData()->Context(1 + keuze % AantalContextSlots);
            c.FixedDates = true;
            (keuze & 0x80 ? c.StartDate : c.EndDate) = tekst;
            break;
        }
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Start();
    TInvoer in(data, size);
    TXParams p(2);
    p.BeginDatum = in.Veld(QStringLiteral("2021-01-01"));
    p.EindDatum = in.Veld(QStringLiteral("2021-12-31"));
    p.VorigBeginDatum = in.Veld(QStringLiteral("2020-01-01"));
    p.VorigEindDatum = in.Veld(QStringLiteral("2020-12-31"));
    p.FinumAangever = in.Veld(QStringLiteral("111222333"));
    p.FinumPartner = in.Veld(QStringLiteral("444555666"));
    p.SchemaHost = in.Veld(QString::fromLatin1(StandaardSchemaHost));
    const QString naamAangever = in.Veld(QStringLiteral("IDecl"));
    const QString naamPartner = in.Veld(QStringLiteral("IPart"));
    p.DitJaar = QStringLiteral("2021");
    p.VolgJaar = QStringLiteral("2022");

    TXBuilder builder;
    QStringList regels;
    bool gebouwd = false;
    try {
        builder.Start(regels, p);
        // The declarant's part writes what the input asks; the partner's a
        // fixed fact, so that contexts of two parts fold.
        builder.AddHolder(MaakHolder<TProefDeel>(QLatin1Char('A'), naamAangever, [&in](TProefDeel& d) {
            d.WriteInt(true, Kies(2, 0), 1234);
            return SchrijfFeiten(d, in);
        }));
        builder.AddHolder(MaakHolder<TProefDeel>(QLatin1Char('C'), naamPartner,
                                            [](TProefDeel& d) { return d.WriteInt(true, Kies(2, 0), 99); }));
        gebouwd = builder.Build();
    } catch (const ETavFout&) {
        return 0;
    }
    if (!gebouwd) {
        if (!regels.isEmpty()) Faal("Een geweigerd document staat toch in de uitvoer", DocumentTekst(regels));
        return 0;
    }
    const QString document = DocumentTekst(regels);
    if (const QString fout = XmlFout(document); !fout.isEmpty()) Faal(fout.toUtf8().constData(), document);
    if (!IsDatum(p.BeginDatum) || !IsDatum(p.EindDatum) || p.EindDatum < p.BeginDatum)
        Faal("Een document met een ongeldige periode is aanvaard", document);
    return 0;
}
