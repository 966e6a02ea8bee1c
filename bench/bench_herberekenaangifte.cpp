#include "calc/herberekening.h"
#include "calc/rekenvariabelen.h"
#include "testsupport/testaangifte.h"

#include <benchmark/benchmark.h>

// A full recalculation of a return with declarant and partner, married all
// year, with every calculation step registered as at start-up: wages, a
// pension, an own home with its flat rate and mortgage interest, savings.
// The cards are loaded once.
static void BM_HerberekenAangifteMetPartner(benchmark::State& state)
{
    ibtest::TTestAangifte a;
    ibtest::BouwBenchmarkAangifte(a);
    a.Herbereken();

    for (auto _ : state) {
        HerberekenAlles();
        benchmark::DoNotOptimize(Item(1, 2, 420));
    }
}
BENCHMARK(BM_HerberekenAangifteMetPartner);
