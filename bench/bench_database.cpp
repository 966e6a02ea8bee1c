// Benchmarks of the client database layer's text work: building a condition
// and turning its literals into bound parameters, as every statement does.
#include "database/sqlbuilders.h"
#include "database/sqlparameters.h"

#include <benchmark/benchmark.h>

static void BM_ConditieBouwen(benchmark::State& state)
{
    for (auto _ : state) {
        QString c = MaakAndConditie({MaakIntGelijk("KlantID", 12345), MaakStrGelijk("Naam", "d'Ans", true),
                                     MaakLikeConditie("Plaats", "Amster"), MaakFlagConditie(false)});
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_ConditieBouwen);

static void BM_LiteralsNaarParameters(benchmark::State& state)
{
    const QString sql = " SELECT *\r\n FROM TavKlanten" +
                        MaakWhere(MaakAndConditie({MaakStrGelijk("Naam", "d'Ans", true), MaakLikeConditie("Plaats", "Amster"),
                                                   MaakDatumVanaf("DatumMutatie", "01012021")}));
    for (auto _ : state) {
        TSqlMetParameters p = ParametriseerLiterals(sql);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_LiteralsNaarParameters);
