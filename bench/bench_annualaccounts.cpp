#include "annualaccounts/boekhoudimport.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

// An XML export of 100,000 empty line elements: the most a file may carry
// (the reader refuses the file at the next one), so the reader meets the
// largest export it takes in.
static void BM_BoekhoudImportLegeXmlRegels(benchmark::State& state)
{
    QByteArray xml = "<Root>";
    xml += QByteArray("<r/>").repeated(static_cast<qsizetype>(state.range(0)));
    xml += "</Root>";
    for (auto _ : state) {
        TBoekhoudImport import;
        import.VoegCodeToe(QStringLiteral("1"), QStringLiteral("3d"), QStringLiteral("Omzet"), 0);
        benchmark::DoNotOptimize(import.LeesXml(xml));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * xml.size());
}
BENCHMARK(BM_BoekhoudImportLegeXmlRegels)->Arg(100000)->Unit(benchmark::kMillisecond);

// A text export of ordinary lines, each booked under a known code.
static void BM_BoekhoudImportTekst(benchmark::State& state)
{
    QByteArray tekst = "WA2021;\r\nBedrijf;\r\nkop;\r\n";
    for (int64_t i = 0; i < state.range(0); ++i) tekst += "3d;1.250;-300;Omzet " + QByteArray::number(i) + "\r\n";
    for (auto _ : state) {
        TBoekhoudImport import;
        import.VoegCodeToe(QStringLiteral("1"), QStringLiteral("3d"), QStringLiteral("Omzet"), 0);
        benchmark::DoNotOptimize(import.LeesTekst(tekst, QStringLiteral("bench.txt")));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * tekst.size());
}
BENCHMARK(BM_BoekhoudImportTekst)->Arg(10000)->Unit(benchmark::kMillisecond);
