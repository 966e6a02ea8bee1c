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

// ---- opening and saving a return: claim, read and release ----

#include "database/databaseaanmaak.h"
#include "database/datamodule.h"
#include "database/documentclaims.h"
#include "database/documenten.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace {

// A file database with 10,000 documents, of which one holds a return of 200 KB.
struct DocumentenDatabase {
    QTemporaryDir map;
    TTavDataModule* dm = nullptr;
    qint64 aangifte = 0;
    qint64 gebruiker = 0;

    DocumentenDatabase()
    {
        VrijDataModule();
        dm = new TTavDataModule();
        dm->ConStrInfo().ProviderType = TProviderSoort::Jet;
        dm->ConStrInfo().Authenticatie = dbauth::Bestand;
        dm->ConStrInfo().DataSource = map.path() + QStringLiteral("/bench.sqlite");
        dm->OpenVerbinding(QString(), QString());
        MaakVolledigeDatabase(*dm);
        dm->ExecSQLAantal(QStringLiteral("INSERT INTO TavGebruikers (Gebruikersnaam, Flag) VALUES (?, 1)"),
                          {QStringLiteral("bench")});
        gebruiker = 1;
        dm->StartTransactie();
        for (int i = 0; i < 10000; ++i) {
            TTavDocumentRec rec;
            rec.Bestandsnaam = QStringLiteral("aangifte%1.ib").arg(i);
            rec.SoortDocument = QStringLiteral("Bswkvk9661");
            BergDocumentUitStream(*dm, i == 5000 ? QByteArray(200 * 1024, 'r') : QByteArray(64, 'r'), rec);
            if (i == 5000)
                aangifte = rec.ID;
        }
        dm->CommitTransactie();
    }
    ~DocumentenDatabase() { VrijDataModule(); }
};

}  // namespace

static void BM_ClaimLeesVrijgeven(benchmark::State& state)
{
    DocumentenDatabase db;
    QByteArray inhoud;
    for (auto _ : state) {
        qint64 houder = 0;
        if (!LockDocument(*db.dm, db.aangifte, db.gebruiker, houder)) {
            state.SkipWithError("claim geweigerd");
            break;
        }
        TTavDocumentRec rec;
        GetDocument(*db.dm, db.aangifte, rec, true);
        HaalBlobOp(*db.dm, rec.Blobtabel, rec.BlobID, inhoud);
        VrijgevenDocument(*db.dm, db.aangifte);
        benchmark::DoNotOptimize(inhoud);
    }
}
BENCHMARK(BM_ClaimLeesVrijgeven)->Unit(benchmark::kMillisecond);
