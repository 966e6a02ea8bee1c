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
    a.Aangever("01061975").Partner("15031978");
    a.Kaart("0110.00", 0, {{2, 14000}, {3, 45000}});
    a.Kaart("0110.00", 1, {{2, 6500}, {3, 28000}});
    a.Kaart("0111.00", 1, {{1, 1800}, {2, 9000}});
    a.Kaart("1110.00", 0, {{1, 350000}, {2, 100}}, "0101-3112");
    a.Kaart("1150.00", 0, {{1, 125000}, {3, 3100}, {4, 128000}});
    a.Kaart("1150.00", 1, {{1, 125000}, {3, 3100}, {4, 128000}});
    a.Kaart("3010.00", 0, {{1, 20}, {2, 60000}, {3, 62000}});
    a.Kaart("3010.00", 1, {{1, 15}, {2, 45000}, {3, 47000}});
    a.Herbereken();

    for (auto _ : state) {
        HerberekenAlles();
        benchmark::DoNotOptimize(Item(1, 2, 420));
    }
}
BENCHMARK(BM_HerberekenAangifteMetPartner);
