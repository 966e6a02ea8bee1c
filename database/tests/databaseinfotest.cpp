// The database information row and the settings held in the database.
#include "database/databaseaanmaak.h"
#include "database/databaseinfo.h"
#include "database/modulestaat.h"
#include "database/schemaoperaties.h"
#include "dbtestfixture.h"
#include "foundation/errormessage.h"

#include <QSemaphore>
#include <QSqlQuery>

#include <chrono>
#include <thread>

namespace {

// A key is looked for only in its own section, so A is not found under Ander. A new key goes after
// the last filled line of its section, before the blank line: C=3 follows A=1. An existing key is
// replaced in place and takes the new spelling, so B=2 becomes b=4, and an unknown section is
// added at the end.
TEST(GeheugenIni, SectiesEnSleutelsZonderHoofdletters)
{
    TTavGeheugenIni ini;
    ini.ZetRegels({QStringLiteral("[Algemeen]"), QStringLiteral("A=1"), QString(), QStringLiteral("[Ander]"),
                   QStringLiteral("B=2")});
    EXPECT_EQ(ini.ReadString(QStringLiteral("ALGEMEEN"), QStringLiteral("a"), QStringLiteral("x")), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Ander"), QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("x"));
    ini.WriteString(QStringLiteral("algemeen"), QStringLiteral("C"), QStringLiteral("3"));
    ini.WriteString(QStringLiteral("Ander"), QStringLiteral("b"), QStringLiteral("4"));
    ini.WriteString(QStringLiteral("Nieuw"), QStringLiteral("D"), QStringLiteral("5"));
    EXPECT_EQ(ini.Regels(), (QStringList{QStringLiteral("[Algemeen]"), QStringLiteral("A=1"), QStringLiteral("C=3"), QString(),
                                         QStringLiteral("[Ander]"), QStringLiteral("b=4"), QStringLiteral("[Nieuw]"),
                                         QStringLiteral("D=5")}));
}

class DatabaseInfoTest : public ibtest::VolledigeDbTest {
protected:
    // Reads the row again first, so the result is what is stored and not what a test left in
    // memory. This overwrites the information held by the module.
    int OpgeslagenUpdateNummer()
    {
        LeesDatabaseInfo(Dm());
        return ModuleStaat(Dm()).DatabaseInfo.UpdateNummer;
    }
};

// The GUID is cut to 40 characters on reading: 45 are put in the column and 40 come back.
TEST_P(DatabaseInfoTest, RijLezenEnSchrijven)
{
    VoerUit(QStringLiteral("UPDATE TavDatabaseInfo SET DbGUID = '") + QString(45, QLatin1Char('G')) +
            QStringLiteral("', Informatie = 'info'"));
    LeesDatabaseInfo(Dm());
    // A reference to the module's own record, so each later LeesDatabaseInfo shows through it. The
    // values set below are written by SchrijfDatabaseInfo and must survive a new read.
    TDatabaseInfoRec& info = ModuleStaat(Dm()).DatabaseInfo;
    EXPECT_EQ(info.DbGUID, QString(40, QLatin1Char('G')));
    EXPECT_EQ(info.UpdateNummer, kNieuweDatabaseUpdateNummer);
    EXPECT_EQ(info.Informatie, QStringLiteral("info"));
    EXPECT_GT(info.DatumAanmaak, 40000);
    info.UpdateNummer = 60;
    info.MajorVersion = 7;
    SchrijfDatabaseInfo(Dm());
    LeesDatabaseInfo(Dm());
    EXPECT_EQ(info.UpdateNummer, 60);
    EXPECT_EQ(info.MajorVersion, 7);
    EXPECT_EQ(info.DbGUID, QString(40, QLatin1Char('G')));
}

// A missing column sets the update number back so that the update can run again, but never raises
// it. Without IdentNummer, 45 and 30 stay as they are and 50 becomes 45.
TEST_P(DatabaseInfoTest, OntbrekendeVeldenZettenUpdateTerug)
{
    // Every column present: nothing changes.
    VoerUit(QStringLiteral("UPDATE TavDatabaseInfo SET UpdateNummer = 50"));
    LeesDatabaseInfo(Dm());
    ControleerOfErVeldenOntbreken(Dm());
    EXPECT_EQ(OpgeslagenUpdateNummer(), 50);

    ASSERT_TRUE(VerwijderVeld(Dm(), QStringLiteral("TavCertificaten"), QStringLiteral("IdentNummer")));
    for (const int nummer : {45, 30}) {
        VoerUit(QStringLiteral("UPDATE TavDatabaseInfo SET UpdateNummer = %1").arg(nummer));
        // The number was changed directly in the table, so the module has to read it before the
        // check works with it.
        LeesDatabaseInfo(Dm());
        ControleerOfErVeldenOntbreken(Dm());
        EXPECT_EQ(OpgeslagenUpdateNummer(), nummer);
    }
    VoerUit(QStringLiteral("UPDATE TavDatabaseInfo SET UpdateNummer = 50"));
    LeesDatabaseInfo(Dm());
    ControleerOfErVeldenOntbreken(Dm());
    // The value in memory is checked first, because OpgeslagenUpdateNummer reads the row again and
    // would hide a number that was changed only in the table.
    EXPECT_EQ(ModuleStaat(Dm()).DatabaseInfo.UpdateNummer, 45);
    EXPECT_EQ(OpgeslagenUpdateNummer(), 45);
}

// A missing key gives the caller's default, and so does a text that is not a number when an
// integer is asked for: "abc" gives 7.
TEST_P(DatabaseInfoTest, GedeeldeInstellingen)
{
    const QString alg = QStringLiteral("Algemeen");
    QString waarde;
    IniReadString(Dm(), alg, QStringLiteral("WantAutoFilterPassWord"), waarde, QStringLiteral("leeg"));
    EXPECT_EQ(waarde, QStringLiteral("leeg"));
    EXPECT_EQ(IniReadInteger(Dm(), alg, QStringLiteral("VersieNummerBelEenhedenLijst"), -1), -1);

    IniWriteInteger(Dm(), alg, QStringLiteral("VersieNummerBelEenhedenLijst"), 22);
    IniWriteString(Dm(), alg, QStringLiteral("Tekst"), QStringLiteral("abc"));
    EXPECT_EQ(IniReadInteger(Dm(), alg, QStringLiteral("Tekst"), 7), 7);
    // A change written by another workstation in between is kept.
    VoerUit(QStringLiteral("UPDATE TavDatabaseInfo SET Instellingen = ?").replace(QStringLiteral("?"),
            IsPostgres() ? QStringLiteral("convert_to(E'[Algemeen]\\r\\nVersieNummerBelEenhedenLijst=22\\r\\nTekst=abc\\r\\nAnder=1\\r\\n', 'LATIN1')")
                         : QStringLiteral("CAST('[Algemeen]' || char(13,10) || 'VersieNummerBelEenhedenLijst=22' || char(13,10) || "
                                          "'Tekst=abc' || char(13,10) || 'Ander=1' || char(13,10) AS BLOB)")));
    // This write must start from the row as it is now. Writing back settings remembered from the
    // earlier calls would lose Ander=1.
    IniWriteString(Dm(), alg, QStringLiteral("Laatste"), QStringLiteral("x"));
    // Connect again so that the values below have to come from the database.
    Herverbind();
    EXPECT_EQ(IniReadInteger(Dm(), alg, QStringLiteral("VersieNummerBelEenhedenLijst"), -1), 22);
    EXPECT_EQ(IniReadInteger(Dm(), alg, QStringLiteral("Ander"), -1), 1);
    IniReadString(Dm(), alg, QStringLiteral("Laatste"), waarde, QString());
    EXPECT_EQ(waarde, QStringLiteral("x"));
}

// Another workstation changes one key while this one changes another: the
// other holds the settings row when this change starts, and both survive.
TEST_P(DatabaseInfoTest, GelijktijdigeInstellingenBlijvenBeide)
{
    const QString alg = QStringLiteral("Algemeen");
    IniWriteString(Dm(), alg, QStringLiteral("Basis"), QStringLiteral("0"));
    // Released once the other thread holds the row, so that the write below surely starts during
    // its transaction.
    QSemaphore vergrendeld;
    QString fout;
    const TTavDataModule& dm = Dm();
    std::thread werkplek([&] {
        const QString naam = QStringLiteral("ib_andere_werkplek");
        {
            // A Qt database connection may be used only on the thread that made it, so the second
            // workstation opens its own here.
            QSqlDatabase db = dm.MaakEigenVerbinding(naam);
            QSqlQuery q(db);
            // The other workstation does what the program does: take the
            // row, read the settings, then write them back with its key.
            const bool ok = db.open() && db.transaction() &&
                            q.exec(QStringLiteral("UPDATE TavDatabaseInfo SET DatumMutatie = DatumMutatie")) &&
                            q.exec(QStringLiteral("SELECT Instellingen FROM TavDatabaseInfo")) && q.next();
            const QByteArray oud = ok ? q.value(0).toByteArray() : QByteArray();
            // Released on failure too, otherwise the main thread would wait for ever in acquire.
            // The error text is set afterwards and is read only after the join.
            vergrendeld.release();
            if (!ok) {
                fout = q.lastError().text() + db.lastError().text();
            } else {
                // Keeps the transaction open long enough for the other write to run into it.
                // Without the pause the two changes could simply follow each other.
                std::this_thread::sleep_for(std::chrono::milliseconds(700));
                q.prepare(QStringLiteral("UPDATE TavDatabaseInfo SET Instellingen = ?"));
                // Based on the settings read before the pause. If the main thread could write in
                // between, its key would be lost here.
                q.addBindValue(oud + "Daar=2\r\n");
                if (!q.exec() || !db.commit())
                    fout = q.lastError().text() + db.lastError().text();
            }
            db.close();
        }
        // Qt wants every copy of the connection and every query on it gone before it is removed,
        // which is why they live in the inner block.
        QSqlDatabase::removeDatabase(naam);
    });
    vergrendeld.acquire();
    // Has to wait for the other transaction and read the settings only after that. Reading earlier
    // would write back a text without Daar=2.
    IniWriteString(Dm(), alg, QStringLiteral("Hier"), QStringLiteral("1"));
    werkplek.join();
    ASSERT_TRUE(fout.isEmpty()) << fout.toStdString();
    Herverbind();
    EXPECT_EQ(IniReadInteger(Dm(), alg, QStringLiteral("Daar"), -1), 2);
    EXPECT_EQ(IniReadInteger(Dm(), alg, QStringLiteral("Hier"), -1), 1);
    EXPECT_EQ(IniReadInteger(Dm(), alg, QStringLiteral("Basis"), -1), 0);
}

IB_DB_TESTS(DatabaseInfoTest);

}  // namespace
