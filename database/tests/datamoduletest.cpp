/*
 * Tests the data module against a real database: its single instance, its statement log, its
 * connection errors, and the SQL helpers that run through it. Most tests work on the small table
 * TavProef and check a helper by the number of rows it changes or finds. Only one module may exist
 * at a time, so a test that makes its own first frees the one from the fixture. The log can be
 * read reliably only after the module is closed, which is why tests free it or reconnect before
 * LeesLog.
 */
#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/sqlbuilders.h"
#include "database/sqlexecutors.h"
#include "database/tavdataset.h"
#include "database/tests/dbtestfixture.h"
#include "foundation/tavfout.h"

#include <QFile>

#include <functional>
#include <vector>
#include <thread>

namespace {

// A log that cannot be opened gives an empty text, the same as an empty log.
QString LeesLog()
{
    QFile f(TTavDataModule::DataModuleLogNaam());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll());
}

class DataModuleTest : public ibtest::DbTest {
protected:
    // The column types come from the SQL builders, so the same statement fits each database. IDs
    // are numbered by the database, and tests count on the first row getting ID 1.
    void MaakTabel()
    {
        VoerUit("CREATE TABLE TavProef (ID" + SqlTypeAutoNummer + ", Naam" + TekstKolom(40) + ", Getal" +
                SqlTypeInteger + ", Datum" + SqlTypeDatum + ", Actief" + SqlTypeBoolean + ")");
    }
};

// The constructor registers the module and VrijDataModule deletes it, so the object is made with
// new. A second one is refused while the first lives. No connection is needed for this.
TEST(DataModule, EenPerProces)
{
    EXPECT_EQ(GetDataModule(), nullptr);
    auto* dm = new TTavDataModule();
    EXPECT_EQ(GetDataModule(), dm);
    EXPECT_THROW(TTavDataModule(), ETavFout);
    EXPECT_FALSE(dm->IsVerbonden());
    VrijDataModule();
    EXPECT_EQ(GetDataModule(), nullptr);
}

TEST_P(DataModuleTest, MisluktStatementGeeftMinEenEnLog)
{
    Dm().ZetDataModuleLog(true);
    EXPECT_EQ(Dm().ExecSQLAantal("UPDATE Bestaatniet SET A = 1"), -1);
    // Copied now, because the module that holds it is freed before the log is read.
    const QString fout = Dm().LaatsteFout();
    EXPECT_FALSE(fout.isEmpty());
    EXPECT_EQ(QFile::permissions(TTavDataModule::DataModuleLogNaam()) & (QFile::ReadOther | QFile::ReadGroup), 0);
    VrijDataModule();  // the log reaches the disk when it is closed
    QString log = LeesLog();
    // A logged statement ends with its result, here -1 for the failure, followed by 31 dashes.
    EXPECT_TRUE(log.endsWith("-1" + QString(31, '-') + "\r\n")) << log.toStdString();
    EXPECT_TRUE(log.contains("UPDATE Bestaatniet SET A = 1"));
    EXPECT_TRUE(log.contains(fout.section('\n', 0, 0).trimmed()));

    // A new module's first switch-on empties the file; off and on again appends.
    {
        // Possible only because the fixture's module was freed above. The end of the block closes
        // the log, so both lines are on disk when it is read.
        TTavDataModule dm;
        dm.ZetDataModuleLog(true);
        dm.SchrijfDataModuleLog("x");
        dm.ZetDataModuleLog(false);
        dm.SchrijfDataModuleLog("niet");
        dm.ZetDataModuleLog(true);
        dm.SchrijfDataModuleLog("y");
    }
    EXPECT_EQ(LeesLog(), "x\r\ny\r\n");
}

TEST_P(DataModuleTest, MisluktVerbindenNoemtGeenWachtwoord)
{
    // The fixture's module has to go first, or the constructor on the next line would throw.
    VrijDataModule();
    TTavDataModule dm;
    Vul(dm.ConStrInfo());
    if (IsPostgres())
        dm.ConStrInfo().InitialCatalog = "bestaat_niet_db";
    else
        dm.ConStrInfo().DataSource = ibtest::TestHome() + "/geen/map/db.sqlite";
    // This password and the one given at login both start with the same word, so a single search
    // finds either of them in a message.
    dm.ConStrInfo().PassWord = "Geheim123";
    try {
        dm.OpenVerbinding("piet", "Geheim456");
        FAIL() << "geen fout";
    } catch (const ETavFout& e) {
        EXPECT_TRUE(e.Melding().startsWith("Verbinding met database kon niet tot stand worden gebracht\r\n"));
        EXPECT_TRUE(e.Melding().contains("\r\nLogin is           : UserID=piet\r\nReden: "));
        EXPECT_FALSE(e.Melding().contains("Geheim"));
        if (IsPostgres()) {
            EXPECT_TRUE(e.Melding().contains("Password=\"********\""));
        }
    }
    // The separate list of driver messages has to be filled as well, and is searched for the
    // passwords in the same way.
    EXPECT_FALSE(dm.GeefAdoFoutmeldingen().isEmpty());
    EXPECT_FALSE(dm.GeefAdoFoutmeldingen().contains("Geheim"));
    EXPECT_FALSE(dm.IsVerbonden());
}

// A refused port, a wrong password and a missing database each say why, in
// the driver's own words on the last line; no password is in any of them.
TEST_P(DataModuleTest, MisluktVerbindenZegtWaarom)
{
    VrijDataModule();
    struct Geval {
        const char* naam;
        // Changes the working settings in one place, so that each case fails for its own reason.
        std::function<void(TConStrInfo&)> zet;
        const char* wachtwoord;
        const char* reden;
    };
    const std::vector<Geval> gevallen =
        IsPostgres()
            ? std::vector<Geval>{
                  {"poort dicht", [](TConStrInfo& i) { i.DataSource = "127.0.0.1:1"; }, "", "refused"},
                  {"fout wachtwoord", [](TConStrInfo&) {}, "Geheim-fout-7", "password authentication failed"},
                  {"database ontbreekt", [](TConStrInfo& i) { i.InitialCatalog = "bestaat_niet_db"; }, "",
                   "does not exist"},
              }
            : std::vector<Geval>{
                  {"map ontbreekt", [](TConStrInfo& i) { i.DataSource = ibtest::TestHome() + "/geen/map/db.sqlite"; },
                   "", "unable to open database file"},
              };
    QStringList redenen;
    for (const Geval& g : gevallen) {
        // A new module for each case, which is gone at the end of the turn, since two may not
        // exist together.
        TTavDataModule dm;
        Vul(dm.ConStrInfo());
        g.zet(dm.ConStrInfo());
        // Only the wrong-password case passes a login and a password. The others leave both empty.
        const QString login = *g.wachtwoord ? dm.ConStrInfo().UserID : QString();
        try {
            dm.OpenVerbinding(login, g.wachtwoord);
            // Unlike FAIL, this lets the remaining cases run.
            ADD_FAILURE() << g.naam << ": geen fout";
        } catch (const ETavFout& e) {
            const QString reden = e.Melding().section("\r\nReden: ", 1);
            EXPECT_TRUE(reden.contains(g.reden, Qt::CaseInsensitive)) << g.naam << ": " << e.Melding().toStdString();
            EXPECT_FALSE(e.Melding().contains("Geheim")) << g.naam;
            // Two cases with the same reason would mean that the real cause got lost on the way.
            EXPECT_FALSE(redenen.contains(reden)) << g.naam;
            redenen << reden;
        }
    }
}

TEST_P(DataModuleTest, UitvoerdersWeigerenEnSlaanNulOver)
{
    MaakTabel();
    // The inner catch checks the text and throws again, so that EXPECT_THROW still sees the error.
    EXPECT_THROW(
        try { UpdateTabelStr("TavProef", "Naam", "x", ""); } catch (const ETavFout& e) {
            EXPECT_EQ(e.Melding(), "_UpdateTabel: conditie niet gevuld");
            throw;
        },
        ETavFout);
    try {
        UpdateForeignKey("TavProef", "Getal", 0, 3);
        FAIL();
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), "UpdateForeignKey: OudeKey  =  0");
    }
    // Switched on just before the calls that must do nothing. ID 0 and an old key equal to the new
    // one give 0 rows without running a statement, so the log stays empty.
    Dm().ZetDataModuleLog(true);
    EXPECT_EQ(VerwijderOpVeld("TavProef", "ID", 0), 0);
    EXPECT_EQ(UpdateTabelIntOpID("TavProef", "Getal", 5, 0), 0);
    EXPECT_EQ(UpdateForeignKey("TavProef", "Getal", 4, 4), 0);
    // Closes the module and with it the log, so that the file can be read.
    Herverbind();
    EXPECT_EQ(LeesLog(), "");  // switched on, but no statement was run

    EXPECT_TRUE(InsertRecord("TavProef", {"Naam", "Getal"}, {SqlTekstWaarde("o'b", 40), SqlIntWaarde(false, 4)}));
    EXPECT_EQ(UpdateForeignKey("TavProef", "Getal", 4, 9), 1);
    // The quote and the SQL in this text must end up in the field as plain text. The count on the
    // next line shows that the table is still there.
    EXPECT_EQ(UpdateTabelStrOpID("TavProef", "Naam", "x'); DROP TABLE TavProef; --", 1), 1);
    EXPECT_EQ(Dm().TelRecords("TavProef", MaakIntGelijk("Getal", 9)), 1);
    EXPECT_EQ(VerwijderOpVeld("TavProef", "Getal", 9), 1);
    // The number of values must match the number of fields, and each value must be one complete
    // literal such as the Sql...Waarde helpers make. Otherwise nothing is inserted.
    EXPECT_THROW(InsertRecord("TavProef", {"Naam"}, {}), ETavFout);
    EXPECT_THROW(InsertRecord("TavProef", {"Naam"}, {"1); DELETE FROM TavProef; --"}), ETavFout);
}

// The rows are stored through bound values but searched with literals, so both must mean the same
// moment. Jansen has 15 March 2021 at midnight and Pietersen the same day at 10:11:12.
TEST_P(DataModuleTest, LiteralsVindenDeOpgeslagenRij)
{
    MaakTabel();
    const TDatumTijd datum = TekstNaarDatumTijd("15032021");
    const TDatumTijd moment = TekstNaarDatumTijd("15032021", "101112");
    EXPECT_EQ(Dm().ExecSQLAantal("INSERT INTO TavProef (Naam, Datum, Actief) VALUES (?, ?, ?)",
                                 {"Jansen", DatumTijdNaarQDateTime(datum), true}),
              1);
    EXPECT_EQ(Dm().ExecSQLAantal("INSERT INTO TavProef (Naam, Datum, Actief) VALUES (?, ?, ?)",
                                 {"Pietersen", DatumTijdNaarQDateTime(moment), false}),
              1);
    // A date without a time means midnight. "Up to and including" the 15th therefore finds only
    // Jansen, and a whole day needs "smaller than" the next day, which finds both. LIKE searches
    // anywhere in the text without regard to case, so SEN finds both names.
    const struct {
        QString conditie;
        int aantal;
    } gevallen[] = {
        {MaakDatumGelijk("Datum", "15032021"), 1},
        {MaakDatumVanaf("Datum", "15032021"), 2},
        {MaakDatumTotEnMet("Datum", "15032021"), 1},
        {MaakDatumKleiner("Datum", datum + 1), 2},
        {MaakDatumGroter("Datum", datum), 1},
        {MaakStrGelijk("Datum", SqlDatumTijdWaarde(moment), false), 1},
        {MaakBoolConditie("Actief", true), 1},
        {MaakBoolConditie("Actief", false), 1},
        {MaakStrGelijk("Naam", "JANSEN", true), 1},
        {MaakLikeConditie("Naam", "pie"), 1},
        {MaakLikeConditie("Naam", "SEN"), 2},
        {MaakStrGelijk("Naam", "x' OR 'a'='a", true), 0},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(Dm().TelRecords("TavProef", g.conditie), g.aantal) << g.conditie.toStdString();

    TTavDataSet iif(cursorsoort::Vooruit, " SELECT " + MaakIIF(MaakBoolConditie("Actief", true), "'ja'", "'nee'", "Oordeel") +
                                              " FROM TavProef" + MaakWhere(MaakStrGelijk("Naam", "jansen", true)));
    ASSERT_FALSE(iif.Eof());
    EXPECT_EQ(iif.Waarde("Oordeel").toString(), "ja");
}

// The one row in TavAnder points to ID 1, so only 'a' may change although both rows have Getal 1.
// Its code X is found with a small x because case is ignored.
TEST_P(DataModuleTest, UpdateMetJoin)
{
    MaakTabel();
    VoerUit("CREATE TABLE TavAnder (ID" + SqlTypeAutoNummer + ", ProefID" + SqlTypeInteger + ", Code" + TekstKolom(5) + ")");
    VoerUit("INSERT INTO TavProef (Naam, Getal) VALUES ('a', 1)");
    VoerUit("INSERT INTO TavProef (Naam, Getal) VALUES ('b', 1)");
    VoerUit("INSERT INTO TavAnder (ProefID, Code) VALUES (1, 'X')");
    EXPECT_TRUE(UpdateTabelMetJoin("TavProef", "TavProef INNER JOIN TavAnder", "TavAnder.ProefID = TavProef.ID",
                                   "Getal = 2", MaakStrGelijk("TavAnder.Code", "x", true), true));
    EXPECT_EQ(Dm().TelRecords("TavProef", MaakIntGelijk("Getal", 2)), 1);
}

TEST_P(DataModuleTest, EigenVerbindingVoorAndereDraad)
{
    MaakTabel();
    VoerUit("INSERT INTO TavProef (Naam) VALUES ('a')");
    const TTavDataModule& dm = Dm();
    QString gelezen;
    std::thread draad([&] {
        // The connection is made, opened, used and removed on the thread that uses it.
        {
            QSqlDatabase db = dm.MaakEigenVerbinding("ibtest_draad");
            if (db.open()) {
                // The first argument names the connection, so the dataset runs on this thread's
                // own connection and not on the module's.
                TTavDataSet data("ibtest_draad", cursorsoort::Vooruit,
                                 "SELECT Naam FROM TavProef" + MaakWhere(MaakStrGelijk("Naam", "A", true)));
                gelezen = data.Eof() ? QString() : data.Waarde("Naam").toString();
            }
            db.close();
        }
        // The dataset and the connection object are gone by the end of the inner block, which Qt
        // requires before the connection is removed.
        QSqlDatabase::removeDatabase("ibtest_draad");
    });
    // The text is written by the other thread, so it may be read only after the join. If opening
    // failed it is still empty, and the check below shows that.
    draad.join();
    EXPECT_EQ(gelezen, "a");
}

IB_DB_TESTS(DataModuleTest);

}  // namespace
