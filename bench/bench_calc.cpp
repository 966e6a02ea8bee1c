#include "calc/herberekening.h"
#include "calc/rekenvariabelen.h"

#include <benchmark/benchmark.h>

// A full recalculation pass over the whole store; the screens run one on
// every refresh.
static void BM_HerberekenAlles(benchmark::State& state)
{
    ResetRekenGegevens();
    MaakRekenvariabelen();
    for (auto _ : state) {
        HerberekenAlles();
        benchmark::DoNotOptimize(Item(0, 0, 3));
    }
    ResetRekenGegevens();
}
BENCHMARK(BM_HerberekenAlles);

// Checked item access: one sweep over every item of the store.
static void BM_ItemSweep(benchmark::State& state)
{
    ResetRekenGegevens();
    MaakRekenvariabelen();
    for (auto _ : state) {
        int32_t som = 0;
        for (int s = 0; s < rv::AantalSecties; ++s)
            for (int b = 0; b < rv::AantalBlokken; ++b)
                for (int n = 1; n <= rv::AantalItems; ++n) som = ib::ChkAdd(som, Item(s, b, n));
        benchmark::DoNotOptimize(som);
    }
    ResetRekenGegevens();
}
BENCHMARK(BM_ItemSweep);
