/*
 * Connects the next-year figures document to the live indication and averaging data. The
 * registered object holds no data of its own: a read builds the stored bytes from the global
 * figures and a write puts bytes back into them, block by block. For the indication both
 * directions work out the same offsets in a record whose size follows from the block type, so a
 * change of layout on one side must be made on the other as well.
 */
#include "calc/nextyear/orvvjkoppeling.h"

#include "calc/middeling.h"
#include "calc/nextyear/indicatiegegevens.h"
#include "foundation/recordbytes.h"
#include "returndoc/orvvjstream.h"

namespace {

// Longest stored text; a slot takes one byte more, so common text 2 starts at byte 2 * 16 = 32.
constexpr int kTekstLengte = 15;
constexpr int kPersoonTekstLengte = 40;

class TVjKoppeling : public TOrvVjData {
public:
    QByteArray GeefBlok(int32_t type) const override { return IndicatieBlok(type); }
    void ZetBlok(int32_t type, const QByteArray& bytes) override { ZetIndicatieBlok(type, bytes); }
    QByteArray GeefMiddelingsrij(int jaar) const override { return MiddelingsrijBytes(jaar); }
    void ZetMiddelingsrij(int jaar, const QByteArray& bytes) override { ZetMiddelingsrijBytes(jaar, bytes); }
    void WisMiddelingKeuzes() override
    {
        for (auto& persoon : Middelingsblok().Uitgevoerd)
            for (QString& keuze : persoon) keuze.clear();
    }
    void ZetMiddelingKeuze(int persoon, int jaar) override
    {
        Middelingsblok().MiddelingUitgevoerd(persoon, jaar) = QStringLiteral("j");
    }
    void Wis() override
    {
        InitIndicatie();
        InitMiddeling();
    }
};

}  // namespace

QByteArray IndicatieBlok(int32_t type)
{
    const TIndicatieGegevens& g = IndicatieGegevens();
    ib::TRecordBytes r(vj::BlokGrootte(type));
    switch (type) {
    case vj::BlokWaarden:
        // Persons follow one another in whole groups of 200 values: value 3 of person 1 lies at
        // (200 + 3) * 4 = 812.
        for (int p = 0; p <= 1; ++p)
            for (int n = 0; n < ind::AantalWaarden; ++n)
                r.ZetInt32((p * ind::AantalWaarden + n) * 4, g.Waarden[p][n]);
        break;
    case vj::BlokGemeenschappelijk:
        for (int n = 0; n < ind::AantalGemeenschappelijk; ++n) r.ZetInt32(n * 4, g.Gemeenschappelijk[n]);
        break;
    case vj::BlokTeksten:
        for (int n = 0; n < ind::AantalTeksten; ++n) r.ZetTekst(n * (kTekstLengte + 1), kTekstLengte, g.Teksten[n]);
        break;
    case vj::BlokAntwoorden:
        for (int p = 0; p <= 1; ++p)
            for (int n = 0; n < ind::AantalAntwoorden; ++n)
                r.ZetTekst((p * ind::AantalAntwoorden + n) * 2, 1, g.Antwoorden[p][n]);
        break;
    case vj::BlokPersoonTeksten:
        // Slots of 41 bytes, three per person: text 2 of person 1 starts at (3 + 2) * 41 = 205.
        for (int p = 0; p <= 1; ++p)
            for (int n = 0; n < ind::AantalPersoonTeksten; ++n)
                r.ZetTekst((p * ind::AantalPersoonTeksten + n) * (kPersoonTekstLengte + 1), kPersoonTekstLengte,
                           g.PersoonTeksten[p][n]);
        break;
    default: return {};
    }
    return r.Bytes();
}

void ZetIndicatieBlok(int32_t type, const QByteArray& bytes)
{
    ib::TRecordBytes r(vj::BlokGrootte(type));
    // A type without a size, or bytes that the record refuses, leaves the current figures
    // untouched, because nothing is assigned before this test.
    if (r.Grootte() == 0 || !r.ZetBytes(bytes)) return;
    TIndicatieGegevens& g = IndicatieGegevens();
    switch (type) {
    case vj::BlokWaarden:
        for (int p = 0; p <= 1; ++p)
            for (int n = 0; n < ind::AantalWaarden; ++n) g.Waarden[p][n] = r.Int32((p * ind::AantalWaarden + n) * 4);
        break;
    case vj::BlokGemeenschappelijk:
        for (int n = 0; n < ind::AantalGemeenschappelijk; ++n) g.Gemeenschappelijk[n] = r.Int32(n * 4);
        break;
    case vj::BlokTeksten:
        for (int n = 0; n < ind::AantalTeksten; ++n) g.Teksten[n] = r.Tekst(n * (kTekstLengte + 1), kTekstLengte);
        break;
    case vj::BlokAntwoorden:
        // Two bytes per answer, seven answers per person: answer 3 of person 1 lies at (7 + 3) * 2
        // = 20.
        for (int p = 0; p <= 1; ++p)
            for (int n = 0; n < ind::AantalAntwoorden; ++n)
                g.Antwoorden[p][n] = r.Tekst((p * ind::AantalAntwoorden + n) * 2, 1);
        break;
    case vj::BlokPersoonTeksten:
        for (int p = 0; p <= 1; ++p)
            for (int n = 0; n < ind::AantalPersoonTeksten; ++n)
                g.PersoonTeksten[p][n] =
                    r.Tekst((p * ind::AantalPersoonTeksten + n) * (kPersoonTekstLengte + 1), kPersoonTekstLengte);
        break;
    default: break;
    }
}

void RegistreerOrvVjKoppeling() { RegistreerOrvVjData(std::make_unique<TVjKoppeling>()); }
