// Fuzz target of the next-year figures reader. Every input is loaded twice:
// once into a fresh state and once into the state of another return. The
// reader must never crash; a load must succeed or fail alike in both, a load
// that succeeds must leave both states equal (nothing of the other return is
// kept), and a load that fails must leave each state exactly as it was.
//
// Inputs are shaped by StreamInvoer (streaminvoer.h).

#include "calc/middeling.h"
#include "calc/nextyear/indicatiegegevens.h"
#include "calc/nextyear/orvvjkoppeling.h"
#include "fuzz/stillemeldingen.h"
#include "fuzz/streaminvoer.h"
#include "returndoc/orvvjstream.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The main window's notes and page warnings, each load replacing them.
QStringList g_notities;
QList<QByteArray> g_waarschuwingen;

struct TStand {
    QByteArray data;  // the blocks, rows and choices of the calculation
    QStringList notities;
    QList<QByteArray> waarschuwingen;
    bool operator==(const TStand&) const = default;
};

TStand Stand()
{
    TStand s;
    for (int32_t type : {vj::BlokWaarden, vj::BlokGemeenschappelijk, vj::BlokTeksten, vj::BlokAntwoorden,
                         vj::BlokPersoonTeksten})
        s.data += IndicatieBlok(type);
    for (int jaar = vj::EersteMiddelingsjaar; jaar <= vj::LaatsteMiddelingsjaar; ++jaar) s.data += MiddelingsrijBytes(jaar);
    for (const auto& persoon : Middelingsblok().Uitgevoerd)
        for (const QString& keuze : persoon) s.data += keuze.toUtf8() + '|';
    s.notities = g_notities;
    s.waarschuwingen = g_waarschuwingen;
    return s;
}

void Vers()
{
    OrvVjData().Wis();
    g_notities.clear();
    g_waarschuwingen.clear();
}

// A return with every part filled; `merk` makes two of them differ.
void Vul(int merk)
{
    Vers();
    TIndicatieGegevens& g = IndicatieGegevens();
    for (int p = 0; p <= 1; ++p) {
        for (int n = 0; n < ind::AantalWaarden; n += 7) g.Waarde(p, n) = merk * 1000 + n;
        for (int n = 0; n < ind::AantalAntwoorden; ++n) g.Antwoorden[p][n] = merk == 1 ? QStringLiteral("j") : QStringLiteral("n");
        for (int n = 0; n < ind::AantalPersoonTeksten; ++n) g.PersoonTeksten[p][n] = QStringLiteral("tekst %1").arg(merk + n);
    }
    for (int n = 0; n < ind::AantalGemeenschappelijk; ++n) g.Gemeen(n) = merk + n;
    for (int n = 0; n < ind::AantalTeksten; ++n) g.Teksten[n] = QStringLiteral("t%1").arg(merk * 10 + n);
    for (int jaar = md::EersteJaar; jaar <= md::LaatsteJaar; ++jaar)
        for (int p = 0; p <= 1; ++p) Middelingsblok().Waarde(jaar, p, md::Inkomen) = merk * 100 + jaar;
    Middelingsblok().Waarde(2018, 0, md::PositieInTijdvak) = 1;
    Middelingsblok().MiddelingUitgevoerd(0, 2018) = QStringLiteral("j");
    g_notities = {QStringLiteral("TsubFrmPersoon"), QStringLiteral("notitie %1").arg(merk)};
    g_waarschuwingen = {QByteArray(vj::BlokGrootte(vj::BlokPaginaWaarschuwing), static_cast<char>('a' + merk))};
}

QByteArray Opslaan()
{
    TOrvVjStream s;
    if (!s.Opslaan()) std::abort();
    return s.Bytes();
}

QByteArray& GeldigeStream()
{
    static QByteArray stream;
    return stream;
}

void Start()
{
    static bool klaar = false;
    if (klaar) return;
    klaar = true;
    ZwijgMeldingen();
    RegistreerOrvVjKoppeling();
    TVjHoofdFormDiensten f;
    f.schrijfNotities = [](TTavIOStream& s) {
        for (const QString& t : g_notities) s.WriteString(t);
    };
    f.leesNotities = [](TTavIOStream& s) {
        g_notities.clear();
        while (!s.FoutVlag() && s.HuidigType() == TTavIOStream::TypeTekst) g_notities << s.ReadString();
    };
    f.schrijfPaginaWaarschuwingen = [](TTavIOStream& s) {
        for (const QByteArray& w : g_waarschuwingen) s.SchrijfItem(w, vj::BlokPaginaWaarschuwing);
    };
    f.leesPaginaWaarschuwingen = [](TTavIOStream& s) {
        g_waarschuwingen.clear();
        QByteArray w;
        while (s.ControleerItem(vj::BlokGrootte(vj::BlokPaginaWaarschuwing), vj::BlokPaginaWaarschuwing) && s.LeesData(w))
            g_waarschuwingen << w;
    };
    RegistreerVjHoofdForm(f);
    Vul(2);
    GeldigeStream() = Opslaan();
}

bool Laad(const QByteArray& invoer)
{
    TOrvVjStream s;
    s.LaadBytes(invoer);
    return s.Inlezen();
}

void Faal(const char* waarom)
{
    std::fprintf(stderr, "%s\n", waarom);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Start();
    if (size == 0) return 0;
    const QByteArray invoer = StreamInvoer(data, size, GeldigeStream());

    Vers();
    const TStand vers = Stand();
    const bool versGeladen = Laad(invoer);
    const TStand naVers = Stand();

    Vul(1);
    const TStand ander = Stand();
    const bool anderGeladen = Laad(invoer);
    const TStand naAnder = Stand();

    if (versGeladen != anderGeladen) Faal("Het laden hangt af van de aangifte die open was");
    if (versGeladen && !(naVers == naAnder)) Faal("Het laden hield iets van de aangifte die open was");
    if (!versGeladen && (!(naVers == vers) || !(naAnder == ander))) Faal("Mislukt laden heeft de open aangifte veranderd");
    return 0;
}
