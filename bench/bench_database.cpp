// Benchmarks of the client database layer's text work: building a condition
// and turning its literals into bound parameters, as every statement does.
#include "database/sqlbuilders.h"
#include "database/sqlparameters.h"

#include <benchmark/benchmark.h>

// The conditions are built anew in each round, so the timing covers the quoting of d'Ans as well
// as the joining.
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
    // Built once outside the loop, so only the conversion of literals is timed. The quote inside
    // d'Ans makes the parser deal with a quote that does not end the literal.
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

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>

namespace {

// A client database with 10,000 documents, of which one holds a return of
// 200 KB: a file database, or a database of its own on the PostgreSQL test
// server (IB_PG_HOST, IB_PG_PORT, IB_PG_USER, IB_PG_PASSWORD, IB_PG_DATABASE),
// dropped afterwards.
struct DocumentenDatabase {
    // Removes its directory when destroyed. Members are destroyed after the destructor body, so
    // the data module has been released by the time the database file goes.
    QTemporaryDir map;
    // Made with new in the constructor and released through VrijDataModule, not deleted here.
    TTavDataModule* dm = nullptr;
    // ID of the one 200 KB document, caught while the table is filled.
    qint64 aangifte = 0;
    qint64 gebruiker = 0;
    // Stays empty for the file database; the destructor reads that as nothing to drop.
    QString pgDatabase;

    explicit DocumentenDatabase(bool postgres)
    {
        VrijDataModule();
        dm = new TTavDataModule();
        TConStrInfo& info = dm->ConStrInfo();
        if (postgres) {
            // The process ID keeps two simultaneous runs on one server apart. Within one process
            // the name is the same each time, so a fixture must be gone before the next is made.
            pgDatabase = QStringLiteral("ib_bench_%1").arg(QCoreApplication::applicationPid());
            // Has to come before OpenVerbinding, which connects to this new database.
            BeheerPg(QStringLiteral("CREATE DATABASE ") + pgDatabase);
            info.ProviderType = TProviderSoort::SqlServer;
            info.Authenticatie = dbauth::Geen;
            // Host and port travel in one string, such as localhost:5432.
            info.DataSource = qEnvironmentVariable("IB_PG_HOST") + QLatin1Char(':') + qEnvironmentVariable("IB_PG_PORT");
            info.InitialCatalog = pgDatabase;
            info.UserID = qEnvironmentVariable("IB_PG_USER");
            info.PassWord = qEnvironmentVariable("IB_PG_PASSWORD");
            info.SslModus = QStringLiteral("disable");
        } else {
            info.ProviderType = TProviderSoort::Jet;
            info.Authenticatie = dbauth::Bestand;
            info.DataSource = map.path() + QStringLiteral("/bench.sqlite");
        }
        dm->OpenVerbinding(QString(), QString());
        MaakVolledigeDatabase(*dm);
        dm->ExecSQLAantal(QStringLiteral("INSERT INTO TavGebruikers (Gebruikersnaam, Flag) VALUES (?, 1)"),
                          {QStringLiteral("bench")});
        // Not read back: it counts on the user just inserted being the first row of a freshly made
        // table.
        gebruiker = 1;
        // One transaction around all 10,000 documents; otherwise the inserts could each cost a
        // commit of their own and setting up would take far longer.
        dm->StartTransactie();
        for (int i = 0; i < 10000; ++i) {
            TTavDocumentRec rec;
            rec.Bestandsnaam = QStringLiteral("aangifte%1.ib").arg(i);
            rec.SoortDocument = QStringLiteral("Bswkvk9661");
            // Document 5000 gets 200 * 1024 = 204,800 bytes, the others 64. Its ID is taken from
            // rec after the call, so the benchmark opens a row from the middle of the table.
            BergDocumentUitStream(*dm, i == 5000 ? QByteArray(200 * 1024, 'r') : QByteArray(64, 'r'), rec);
            if (i == 5000)
                aangifte = rec.ID;
        }
        dm->CommitTransactie();
    }
    ~DocumentenDatabase()
    {
        // The module goes first, because PostgreSQL refuses to drop a database that still has
        // sessions; FORCE ends those that remain.
        VrijDataModule();
        if (!pgDatabase.isEmpty())
            BeheerPg(QStringLiteral("DROP DATABASE IF EXISTS ") + pgDatabase + QStringLiteral(" WITH (FORCE)"));
    }

    // A statement on the test server's administration database.
    static void BeheerPg(const QString& sql)
    {
        {
            // A connection name of its own leaves the client database's connection alone. The
            // inner block ends the life of db and the query before the name is removed.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("ib_bench_beheer"));
            db.setHostName(qEnvironmentVariable("IB_PG_HOST"));
            db.setPort(qEnvironmentVariableIntValue("IB_PG_PORT"));
            db.setUserName(qEnvironmentVariable("IB_PG_USER"));
            db.setPassword(qEnvironmentVariable("IB_PG_PASSWORD"));
            db.setDatabaseName(qEnvironmentVariable("IB_PG_DATABASE"));
            db.setConnectOptions(QStringLiteral("sslmode=disable"));
            if (db.open())
                QSqlQuery(db).exec(sql);
            db.close();
        }
        // Qt wants no QSqlDatabase or query object still using the connection at this point, hence
        // the block above.
        QSqlDatabase::removeDatabase(QStringLiteral("ib_bench_beheer"));
    }
};

}  // namespace

// Arg 0: the file database; arg 1: the PostgreSQL test server (skipped without IB_PG_HOST).
static void BM_ClaimLeesVrijgeven(benchmark::State& state)
{
    const bool postgres = state.range(0) == 1;
    // Tested before the fixture is made, since that would already try to reach the server.
    if (postgres && qEnvironmentVariableIsEmpty("IB_PG_HOST")) {
        state.SkipWithError("geen PostgreSQL-testserver (IB_PG_HOST)");
        return;
    }
    DocumentenDatabase db(postgres);
    QByteArray inhoud;
    for (auto _ : state) {
        qint64 houder = 0;
        // A refused claim ends the run: after SkipWithError the loop has to be left explicitly.
        if (!LockDocument(*db.dm, db.aangifte, db.gebruiker, houder)) {
            state.SkipWithError("claim geweigerd");
            break;
        }
        TTavDocumentRec rec;
        // Fills in the blob table and blob ID that the next call needs to fetch the contents.
        GetDocument(*db.dm, db.aangifte, rec, true);
        HaalBlobOp(*db.dm, rec.Blobtabel, rec.BlobID, inhoud);
        // Released within the round, so that the next one starts with an unclaimed document again.
        VrijgevenDocument(*db.dm, db.aangifte);
        benchmark::DoNotOptimize(inhoud);
    }
}
BENCHMARK(BM_ClaimLeesVrijgeven)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// ---- client lookup by personal number and by name, in 100,000 clients ----

#include "database/klanten.h"
#include "database/klantopzoeken.h"

namespace {

// A client database with 100,000 person clients (or `aantal`): personal number
// "%09d" of the client ID, surname "Naam" + ID. Made with one statement per table.
struct KlantenDatabase {
    // Also the modulus of the lookup benchmarks, which therefore need a fixture of this default
    // size.
    static constexpr int kAantal = 100000;
    QTemporaryDir map;
    TTavDataModule* dm = nullptr;
    QString pgDatabase;

    explicit KlantenDatabase(bool postgres, int aantal = kAantal)
    {
        VrijDataModule();
        dm = new TTavDataModule();
        TConStrInfo& info = dm->ConStrInfo();
        if (postgres) {
            pgDatabase = QStringLiteral("ib_bench_klanten_%1").arg(QCoreApplication::applicationPid());
            DocumentenDatabase::BeheerPg(QStringLiteral("CREATE DATABASE ") + pgDatabase);
            info.ProviderType = TProviderSoort::SqlServer;
            info.Authenticatie = dbauth::Geen;
            info.DataSource = qEnvironmentVariable("IB_PG_HOST") + QLatin1Char(':') + qEnvironmentVariable("IB_PG_PORT");
            info.InitialCatalog = pgDatabase;
            info.UserID = qEnvironmentVariable("IB_PG_USER");
            info.PassWord = qEnvironmentVariable("IB_PG_PASSWORD");
            info.SslModus = QStringLiteral("disable");
        } else {
            info.ProviderType = TProviderSoort::Jet;
            info.Authenticatie = dbauth::Bestand;
            info.DataSource = map.path() + QStringLiteral("/klanten.sqlite");
        }
        dm->OpenVerbinding(QString(), QString());
        MaakVolledigeDatabase(*dm);
        QSqlQuery q(dm->Verbinding());
        // The second statement derives both search keys from the client ID: client 42 gets number
        // 000000042 and surname Naam42. A lookup can thus be checked against the ID it started
        // from. ANALYZE gives the query planner statistics on the filled tables.
        const QStringList vullen =
            postgres ? QStringList{QStringLiteral("INSERT INTO TavKlanten (Flag) SELECT 1 FROM generate_series(1, %1)").arg(aantal),
                                   QStringLiteral("INSERT INTO TavPersonen (KlantID, SoFiNummer, Voorvoegsels, Achternaam) "
                                                  "SELECT ID, lpad(ID::text, 9, '0'), 'J.', 'Naam' || ID FROM TavKlanten"),
                                   QStringLiteral("ANALYZE")}
                     : QStringList{QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < %1) "
                                                  "INSERT INTO TavKlanten (Flag) SELECT 1 FROM r")
                                       .arg(aantal),
                                   QStringLiteral("INSERT INTO TavPersonen (KlantID, SoFiNummer, Voorvoegsels, Achternaam) "
                                                  "SELECT ID, printf('%09d', ID), 'J.', 'Naam' || ID FROM TavKlanten"),
                                   QStringLiteral("ANALYZE")};
        // The order matters: the persons are selected from the clients inserted just before.
        for (const QString& sql : vullen)
            q.exec(sql);
    }
    ~KlantenDatabase()
    {
        VrijDataModule();
        if (!pgDatabase.isEmpty())
            DocumentenDatabase::BeheerPg(QStringLiteral("DROP DATABASE IF EXISTS ") + pgDatabase + QStringLiteral(" WITH (FORCE)"));
    }
};

// True means the run is already marked as skipped and the caller must return. It reads argument 0,
// so it suits only benchmarks that choose the database there.
bool ZonderPostgres(benchmark::State& state)
{
    if (state.range(0) == 1 && qEnvironmentVariableIsEmpty("IB_PG_HOST")) {
        state.SkipWithError("geen PostgreSQL-testserver (IB_PG_HOST)");
        return true;
    }
    return false;
}

}  // namespace

// Arg 0: the file database; arg 1: the PostgreSQL test server.
static void BM_KlantOpBSN(benchmark::State& state)
{
    if (ZonderPostgres(state))
        return;
    KlantenDatabase db(state.range(0) == 1);
    int i = 0;
    for (auto _ : state) {
        // Steps through the clients with a stride of 7919, which shares no factor with 100,000, so
        // no ID returns until all have had a turn: 1, 7920, 15839, and at i = 13 102,947 wraps
        // round to 2948.
        const int id = 1 + (i++ * 7919) % KlantenDatabase::kAantal;
        // Pads to nine digits as the fixture stored them: 7920 becomes 000007920.
        const qint32 klant = ZoekKlantOpFiscaalNummer(*db.dm, QStringLiteral("%1").arg(id, 9, 10, QLatin1Char('0')), 1, false);
        // Number and ID are equal by construction, so any other result is a miss and must not be
        // timed as a lookup.
        if (klant != id) {
            state.SkipWithError("klant niet gevonden");
            break;
        }
    }
}
BENCHMARK(BM_KlantOpBSN)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_KlantOpNaam(benchmark::State& state)
{
    if (ZonderPostgres(state))
        return;
    KlantenDatabase db(state.range(0) == 1);
    int i = 0;
    for (auto _ : state) {
        const int id = 1 + (i++ * 7919) % KlantenDatabase::kAantal;
        // Searches for naam in lower case where the fixture stored Naam, so a hit requires a
        // comparison that ignores case.
        const qint32 klant = ZoekKlantOpNaam(*db.dm, QStringLiteral("J."), QString(), QStringLiteral("naam%1").arg(id), false);
        if (klant != id) {
            state.SkipWithError("klant niet gevonden");
            break;
        }
    }
}
BENCHMARK(BM_KlantOpNaam)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// ---- the client chooser's list, opened unfiltered on 10,000 and 100,000 clients ----

#include "controls/tavdblijstform.h"
#include "database/klantkeuze.h"

#include <QApplication>

namespace {

// The list is a widget: one application for the whole run, offscreen when no
// platform is chosen.
void ZorgVoorApplicatie()
{
    // Qt allows one application object per process, and this function runs at every call of the
    // benchmark.
    if (QApplication::instance()) return;
    // Must be set before the QApplication is constructed, which is when the platform is chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QApplication keeps referring to argc and argv for as long as it lives.
    static int argc = 1;
    static char naam[] = "ib_bench";
    static char* argv[] = {naam, nullptr};
    static QApplication app(argc, argv);
}

}  // namespace

// Args: the number of clients; 0 the file database, 1 the PostgreSQL test
// server; 1 rows read as they are shown, 0 all rows at once (the old way).
// One iteration: the statement with its ORDER BY run and the first screen of
// rows in the list, as the chooser opens.
static void BM_KlantkeuzeOpenen(benchmark::State& state)
{
    // The database choice is argument 1 here, so ZonderPostgres, which looks at argument 0, cannot
    // be used.
    if (state.range(1) == 1 && qEnvironmentVariableIsEmpty("IB_PG_HOST")) {
        state.SkipWithError("geen PostgreSQL-testserver (IB_PG_HOST)");
        return;
    }
    // Needed before the list is made: a widget cannot exist without a QApplication.
    ZorgVoorApplicatie();
    KlantenDatabase db(state.range(1) == 1, int(state.range(0)));
    TTavDbLijst lijst;
    lijst.RijenBijTonen = state.range(2) == 1;
    lijst.GeenAutoQuery = true;
    lijst.VeldSofiNum = QStringLiteral("SoFiNummer");
    lijst.BerekendeVelden = {QStringLiteral("Naam")};
    lijst.ZetKolommen({{QStringLiteral("SoFiNummer")}, {QStringLiteral("Klantnummer")}, {QStringLiteral("Naam")}});
    // Naam is a computed field, so the surname column takes its place, whichever field is handed
    // in.
    lijst.OnSetVeldNaam = [](QString& veld) { veld = QStringLiteral("TavPersonen.Achternaam"); };
    lijst.OnSetSQLStr = [](QString& sql) { sql = MaakKiesPersoonSQL(TKiesPersoonRec(), false, 0); };
    // Puts the shown name together from the initials and surname of the row, with the middle part
    // left empty.
    lijst.OnBerekenVelden = [](TDbRij& rij) {
        rij.Zet(QStringLiteral("Naam"), KiesPersoonNaam(rij.Tekst(QStringLiteral("Voorvoegsels")), QString(),
                                                        rij.Tekst(QStringLiteral("Achternaam"))));
    };
    lijst.Initialiseer();
    lijst.ZetSortering(QStringLiteral("Naam"), 2);
    for (auto _ : state) {
        lijst.selectionModel()->clear();  // as a new chooser: nothing to keep
        lijst.VoerQueryUit();
        // An empty list would make the timing meaningless and leave no first row to read below.
        if (lijst.RijAantal() == 0) {
            state.SkipWithError("geen klanten in de lijst");
            break;
        }
        // Reads the third column, the computed Naam, of the first row.
        benchmark::DoNotOptimize(lijst.model()->index(0, 2).data());
    }
}
// Each triple is clients, database, row mode. PostgreSQL with all rows at once is measured for
// 100,000 clients only.
BENCHMARK(BM_KlantkeuzeOpenen)
    ->Args({10000, 0, 0})
    ->Args({10000, 0, 1})
    ->Args({100000, 0, 0})
    ->Args({100000, 0, 1})
    ->Args({10000, 1, 1})
    ->Args({100000, 1, 0})
    ->Args({100000, 1, 1})
    ->Unit(benchmark::kMillisecond);
