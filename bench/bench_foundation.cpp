/*
 * Times checked integer arithmetic and a text round trip through CP1252, keeping the results from
 * being optimised away.
 */
#include "foundation/checkedint.h"
#include "foundation/cp1252.h"

#include <benchmark/benchmark.h>

static void BM_ChkSom(benchmark::State& state)
{
    int32_t a = 1;
    for (auto _ : state) {
        // Each step subtracts and re-adds i, so a stays 1 over any number of iterations.
        for (int i = 0; i < 1000; ++i) a = ib::ChkAdd(ib::ChkSub(a, i), i);
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(BM_ChkSom);

static void BM_Cp1252Rondgang(benchmark::State& state)
{
    const QString tekst = QStringLiteral("Aangifte inkomstenbelasting 2021 \u20AC 1.234,56 caf\u00E9 ").repeated(64);
    for (auto _ : state) benchmark::DoNotOptimize(ib::VanCp1252(ib::NaarCp1252(tekst)));
}
BENCHMARK(BM_Cp1252Rondgang);
