#include "calc/herberekening.h"
#include "testsupport/testaangifte.h"
#include "xbrl/xbrlorv.h"

#include <benchmark/benchmark.h>

// The instances of both persons of a recalculated return with a partner,
// married all year, every part writer added as when the send files are made.
static void BM_XbrlAangifteTweePersonen(benchmark::State& state)
{
    ibtest::TTestAangifte a;
    ibtest::BouwBenchmarkAangifte(a);
    a.Herbereken();

    for (auto _ : state) {
        for (int p = 0; p <= 1; ++p) {
            TXbrl_Orv orv;
            if (!orv.MaakAangifte(p)) state.SkipWithError("instantie mislukt");
            benchmark::DoNotOptimize(orv.XbrlTekst.size());
        }
    }
}
BENCHMARK(BM_XbrlAangifteTweePersonen)->Unit(benchmark::kMillisecond);
