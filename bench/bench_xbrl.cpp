/*
 * Measures building an XBRL instance for two persons and turning it into text. A synthetic part
 * writer stands in for the real parts: it walks the concept table, picks a write call by data kind
 * and adds tuples. The benchmark gives a fresh builder two such writers with different steps and
 * tuple counts, builds, and joins the lines the builder was started with.
 */
#include "xbrl/begrippentabel.h"
#include "xbrl/burgcustom.h"
#include "xbrl/xbrlcustom.h"
#include "xbrl/xbuilder.h"
#include "xbrl/xparams.h"

#include <benchmark/benchmark.h>

namespace {

// A part that writes every n-th top-level concept with a value of its data
// kind and a number of specification tuples.
class TBenchDeel : public TXBRL_Custom {
public:
    // The step must be positive, because Bouw adds it to the concept id until the id passes 2604.
    TBenchDeel(QChar cube, const QString& naam, int stap, int tuples)
        : TXBRL_Custom(cube), m_naam(naam), m_stap(stap), m_tuples(tuples)
    {
    }

    bool Bouw() override
    {
        bool ok = true;
        // Stops at the first failed write. A step of 4 visits about twice as many concepts as a
        // step of 8.
        for (int id = xbrldata::EersteBegripId; ok && id <= 2604; id += m_stap) {
            switch (BegripDataKind(id)) {
            case dkBedrag: ok = WriteInt(true, id, id * 10.5L); break;
            case dkGeheelGetal: ok = WriteInt(true, id, 3); break;
            case dkTekst: ok = WriteStr(QStringLiteral("Omschrijving van  feit %1").arg(id), true, id); break;
            case dkJaNee: ok = WriteJN(QStringLiteral("j"), true, id); break;
            case dkDatum: ok = WriteDate(QStringLiteral("31122021"), true, id); break;
            default: ok = WriteDec(true, id, 12.345L); break;
            }
        }
        // Each round opens tuple 2605, writes its text and amount inside it and closes it again.
        // The && chain keeps that order and skips the rest after a failure.
        for (int i = 0; ok && i < m_tuples; ++i)
            ok = Push(2605) && WriteStr(QStringLiteral("Kosten %1").arg(i), true, 2607) && WriteInt(true, 2606, i * 100) &&
                 Pull(2605);
        return ok;
    }

protected:
    void DefineTaxData() override
    {
        // The fact data must be set before its part name can be filled in.
        ZetFactData(std::make_unique<TBurg_Custom>());
        FactData()->SetPartName(m_naam);
    }

private:
    QString m_naam;
    int m_stap, m_tuples;
};

}  // namespace

// Build and write the instance of a return with a partner: declarant and
// partner parts with about 150 and 75 facts, each with specification tuples.
static void BM_XbrlInstantieTweePersonen(benchmark::State& state)
{
    TXParams p(2);
    p.FinumAangever = QStringLiteral("111222333");
    p.FinumPartner = QStringLiteral("444555666");
    p.BeginDatum = p.VorigBeginDatum = QStringLiteral("2021-01-01");
    p.EindDatum = p.VorigEindDatum = QStringLiteral("2021-12-31");
    p.DitJaar = QStringLiteral("2021");
    p.VolgJaar = QStringLiteral("2022");
    for (auto _ : state) {
        TOrvXBuilder b;
        QStringList regels;
        // The builder is handed regels here, and the text is read from it only after Build.
        b.Start(regels, p);
        b.AddHolder(MaakHolder<TBenchDeel>(QLatin1Char('A'), QStringLiteral("IDecl"), 4, 20));
        b.AddHolder(MaakHolder<TBenchDeel>(QLatin1Char('C'), QStringLiteral("IPart"), 8, 10));
        if (!b.Build()) state.SkipWithError("build mislukt");
        const QString doc = DocumentTekst(regels);
        benchmark::DoNotOptimize(doc.size());
    }
}
BENCHMARK(BM_XbrlInstantieTweePersonen)->Unit(benchmark::kMillisecond);
