// Backup and compaction, merging clients with one BSN, the marking of the
// numbers of deleted clients and the repairs of return-info and send rows.
#include "database/aangifteinfo.h"
#include "database/codetabellen.h"
#include "database/datamodule.h"
#include "database/documenten.h"
#include "database/onderhoud.h"
#include "database/rechten.h"
#include "database/uitschatvelden.h"
#include "dbtestfixture.h"
#include "foundation/errormessage.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/tarvonikini.h"
#include "foundation/tavfout.h"
#include "foundation/voortgangdiensten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// The name is the letter B, then the moment as a day count times a million, then the extension of
// the database file. 15 March 2022 is day 44635 counted from 30 December 1899 and noon adds a
// half, so 44635.5 becomes 44635500000. A database path without an extension gives a name without
// one.
TEST(BackupNaam, DagnummerMaalEenMiljoen)
{
    EXPECT_EQ(BackupNaam(QDateTime(QDate(2022, 3, 15), QTime(12, 0)), "/data/klanten.db"), "B44635500000.db");
    EXPECT_EQ(BackupNaam(QDateTime(QDate(2022, 3, 15), QTime(12, 0)), "/data/klanten"), "B44635500000");
}

// Fixture for the maintenance runs. SetUp puts recorders in place of the message, result and
// progress windows, so a run never waits for a user and a test can compare the texts and their
// order afterwards. The helpers write rows straight with SQL and hand back the new IDs.
class OnderhoudTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        if (IsSkipped())
            return;
        VulCodeTabellen(Dm());
        // Every message is answered with OK at once; only its text is kept, not its kind or
        // buttons.
        FoutRoutineDiensten().toonMelding = [this](const QString& melding, TMsgDlgType, TMsgDlgButtons, int) {
            m_meldingen << melding;
            return mr::OK;
        };
        // The list is replaced, not extended, so it holds the last run only. A run that reports
        // nothing leaves the old list standing, which is why tests with several runs clear it
        // first.
        FoutRoutineDiensten().toonResultatenMetKop = [this](const QStringList& regels, const QString& kop, const QString&) {
            m_resultaten = regels;
            m_kop = kop;
        };
        // The progress and busy windows as the runs drive them.
        TVoortgangDiensten& v = VoortgangDiensten();
        // The maximum is recorded with the text: a run announced with text "Opschonen Personen"
        // and maximum 1 is kept as "Opschonen Personen (1)". All progress and busy calls go into
        // one list, so their mutual order can be checked too.
        v.init = [this](const QString& tekst, int maximum, bool) {
            m_voortgang << tekst + QStringLiteral(" (") + QString::number(maximum) + QLatin1Char(')');
        };
        v.stap = [this](int) { m_voortgang << QStringLiteral("stap"); };
        v.einde = [this] { m_voortgang << QStringLiteral("einde"); };
        v.toonBezig = [this](const QString& tekst) { m_voortgang << QStringLiteral("bezig: ") + tekst; };
        v.sluitBezig = [this] { m_voortgang << QStringLiteral("dicht"); };
    }
    // The recorders capture this fixture, so they must be taken out before it is destroyed; a
    // later message would otherwise write into a dead object.
    void TearDown() override
    {
        HerstelFoutRoutineDiensten();
        HerstelVoortgangDiensten();
        VolledigeDbTest::TearDown();
    }

    // Gives the first column of the first row. A failing query or an empty result is recorded as a
    // test failure with the SQL and the error, but the test runs on with an invalid value, which
    // toInt() turns into 0. The QVariant is returned unconverted so that callers can test for
    // NULL.
    QVariant Waarde(const QString& sql)
    {
        QSqlQuery q(Dm().Verbinding());
        EXPECT_TRUE(q.exec(sql) && q.next()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return q.value(0);
    }
    // Stands for the row inserted last, so it has to be called right after the INSERT and before
    // another row goes into the same table. An empty table gives NULL and so 0.
    int Laatste(const QString& tabel) { return Waarde("SELECT MAX(ID) FROM " + tabel).toInt(); }

    // Makes a client with its person row and returns the client ID, which the person row needs.
    // Office 0 is stored as NULL. Flag 1 is an active client, 0 a deleted one. The texts are
    // pasted between quotes, so a name with an apostrophe would break the statement.
    int Persoon(int kantoor, const QString& bsn, const QString& naam, int flag = 1)
    {
        VoerUit(QString("INSERT INTO TavKlanten (KantoorID, TypeKlant, Flag) VALUES (%1, 'p', %2)")
                    .arg(kantoor ? QString::number(kantoor) : "NULL")
                    .arg(flag));
        const int klant = Laatste("TavKlanten");
        VoerUit(QString("INSERT INTO TavPersonen (KlantID, SoFiNummer, Achternaam) VALUES (%1, '%2', '%3')")
                    .arg(klant)
                    .arg(bsn, naam));
        return klant;
    }
    int Kantoor()
    {
        VoerUit("INSERT INTO TavKantoren (Kantoornaam) VALUES ('k')");
        return Laatste("TavKantoren");
    }
    // Year, period and tax kind are fixed, so two returns made here differ only in client and
    // sub-number. Returns of two clients with the same sub-number are therefore each other's
    // counterpart in a merge. HuidigeStatusID 0 means that no status line is named yet.
    int Aangifte(int klant, int sub)
    {
        VoerUit(QString("INSERT INTO TavAangifte (KlantID, Jaar, Periode, BelastingMiddel, SubNummer, HuidigeStatusID, "
                        "HuidigeTaakCode) VALUES (%1, 2021, 40, 1, %2, 0, 300)")
                    .arg(klant)
                    .arg(sub));
        return Laatste("TavAangifte");
    }
    // PostgreSQL does not take the integers 1 and 0 for a boolean column in an INSERT, so the
    // literal depends on the database under test.
    void Taak(int aangifte, int code, bool inWorkflow)
    {
        VoerUit(QString("INSERT INTO TavTaken (AangifteID, TaakCode, InWorkFlow) VALUES (%1, %2, %3)")
                    .arg(aangifte)
                    .arg(code)
                    .arg(inWorkflow ? (IsPostgres() ? "TRUE" : "1") : (IsPostgres() ? "FALSE" : "0")));
    }
    void Code(const QString& sql) { VoerUit(sql); }

    QStringList m_meldingen;
    QStringList m_resultaten;
    QString m_kop;
    QStringList m_voortgang;
};

TEST_P(OnderhoudTest, BackupIsEenLeesbareKopieEnZonderBackupGeenCompressie)
{
    // For a server database the call answers true without a message, and the file checks below do
    // not apply.
    if (IsPostgres()) {
        EXPECT_TRUE(ComprimeerDatabase(Dm(), true));
        EXPECT_TRUE(m_meldingen.isEmpty());
        return;
    }
    const QString bestand = Dm().ConStrInfo().DataSource;
    const QString map = QFileInfo(bestand).absolutePath();
    // A backup folder that is no folder: the backup goes beside the database.
    TTarvonikINI* ini = GeefIniBestand();
    // The path runs through the database file itself, a regular file, so no folder can exist there
    // or be made there.
    ini->WriteString("Algemeen", "SQLBackUp", bestand + "/geen-map");
    VrijIniBestand(ini);
    EXPECT_EQ(BackupMap(bestand), map);

    const int klant = Persoon(0, "123456782", "Jansen");
    const int aangifte = Aangifte(klant, 0);
    // Rows that make the file larger, then go: room to compact.
    for (int i = 0; i < 300; ++i)
        VoerUit(QString("INSERT INTO TavAdressen (Plaats) VALUES ('%1')").arg(QString(200, 'x')));
    VoerUit("DELETE FROM TavAdressen");
    const QStringList voor = QDir(map).entryList({"B*"}, QDir::Files);

    // In an open transaction no backup can be made, so nothing is compacted.
    const int vrij = Waarde("PRAGMA freelist_count").toInt();
    // The 300 deleted rows of 200 characters must have left free pages. Without them the later
    // check for 0 free pages would pass even if nothing was compacted.
    ASSERT_GT(vrij, 0);
    Dm().StartTransactie();
    EXPECT_FALSE(ComprimeerDatabase(Dm(), false));
    Dm().RollbackTransactie();
    EXPECT_EQ(Waarde("PRAGMA freelist_count").toInt(), vrij);
    EXPECT_EQ(QDir(map).entryList({"B*"}, QDir::Files), voor);

    // The refused call above may have left messages and progress lines; only those of the
    // successful run are compared.
    m_meldingen.clear();
    m_voortgang.clear();
    ASSERT_TRUE(ComprimeerDatabase(Dm(), true));
    EXPECT_EQ(m_meldingen, QStringList{"De database is gecomprimeerd."});
    // The busy window of the backup is closed before the one of the compaction opens, so the two
    // never overlap.
    EXPECT_EQ(m_voortgang, (QStringList{"bezig: Back-up maken van de database", "dicht", "bezig: Comprimeren database",
                                        "dicht"}));
    EXPECT_EQ(Waarde("PRAGMA freelist_count").toInt(), 0);
    // The name of the backup depends on the moment it was made, so it is found by taking the
    // earlier B files out of the new listing. Exactly one must remain.
    QStringList nieuw = QDir(map).entryList({"B*"}, QDir::Files);
    for (const QString& n : voor)
        nieuw.removeAll(n);
    ASSERT_EQ(nieuw.size(), 1);
    EXPECT_TRUE(nieuw.front().endsWith(".sqlite"));

    // The copy opens as a database and holds the return.
    Dm().ConStrInfo().DataSource = QDir(map).filePath(nieuw.front());
    Herverbind();
    // The path is set again after reconnecting, through a fresh call of Dm(), so that the
    // connection opened below goes to the copy and not to the original database.
    Dm().ConStrInfo().DataSource = QDir(map).filePath(nieuw.front());
    Dm().OpenVerbinding(QString(), QString());
    TTavAangifteRec rec;
    ASSERT_TRUE(GetAangifteInfo(Dm(), aangifte, rec));
    EXPECT_EQ(rec.KlantID, klant);
    EXPECT_EQ(rec.HuidigeTaakCode, 300);
}

// A backup holds the same client data as the database: it gets the
// database file's rights, never more than those.
TEST_P(OnderhoudTest, BackupKrijgtDeRechtenVanDeDatabase)
{
    if (IsPostgres())
        GTEST_SKIP() << "a server database has no backup file";
    const QString bestand = Dm().ConStrInfo().DataSource;
    const QDir map(BackupMap(bestand));
    // Owner only, group may read, group may write. Three different modes show that the rights are
    // taken from the database file and are not one fixed value or the result of the umask.
    for (const mode_t modus : {mode_t(0600), mode_t(0640), mode_t(0660)}) {
        // The trace prints the mode as a decimal number: 0600 shows as 384, 0640 as 416 and 0660
        // as 432.
        SCOPED_TRACE(modus);
        ASSERT_EQ(::chmod(QFile::encodeName(bestand).constData(), modus), 0);
        const QStringList voor = map.entryList({"B*"}, QDir::Files);
        ASSERT_TRUE(MaakBackUp(Dm()));
        QStringList nieuw = map.entryList({"B*"}, QDir::Files);
        for (const QString& n : voor)
            nieuw.removeAll(n);
        ASSERT_EQ(nieuw.size(), 1);
        struct stat backup {};
        ASSERT_EQ(::stat(QFile::encodeName(map.filePath(nieuw.front())).constData(), &backup), 0);
        // The mask 07777 drops the file type from st_mode and keeps the permission bits together
        // with setuid, setgid and sticky, so an extra bit of those fails the test as well.
        EXPECT_EQ(backup.st_mode & 07777, modus);
        QFile::remove(map.filePath(nieuw.front()));
    }
}

// Two backups in the same millionth of a day: the second takes the next
// number and the first stays as it was.
TEST_P(OnderhoudTest, BackupVervangtNooitEenEerdere)
{
    if (IsPostgres())
        GTEST_SKIP() << "a server database has no backup file";
    QTemporaryDir map;
    const QDateTime moment(QDate(2022, 3, 1), QTime(10, 0));
    // This file is never created: only its name matters here, for the extension of the backup.
    const QString database = map.filePath("kantoor.db");
    QStringList geplaatst;
    // Both rounds pass the same moment, so both backups start from the same name. The different
    // contents show afterwards which file is which.
    for (const QByteArray& inhoud : {QByteArray("eerste"), QByteArray("tweede")}) {
        const QString tijdelijk = map.filePath(inhoud + ".tmp");
        QFile f(tijdelijk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
        f.close();
        // The answer is the full path of the placed backup, and an empty one means failure. The
        // temporary file must be gone afterwards: it is moved into place, not left beside the
        // backup.
        geplaatst << PlaatsBackup(tijdelijk, map.path(), moment, database);
        ASSERT_FALSE(geplaatst.back().isEmpty());
        EXPECT_FALSE(QFile::exists(tijdelijk));
    }
    EXPECT_EQ(QFileInfo(geplaatst[0]).fileName(), BackupNaam(moment, database));
    EXPECT_NE(geplaatst[0], geplaatst[1]);
    // The first file is read back, since a different name for the second would not by itself show
    // that the first kept its contents.
    QFile eerste(geplaatst[0]);
    ASSERT_TRUE(eerste.open(QIODevice::ReadOnly));
    EXPECT_EQ(eerste.readAll(), QByteArray("eerste"));
}

TEST_P(OnderhoudTest, DubbeleSofinummersSamenvoegen)
{
    const int kantoor = Kantoor();
    // The client made first, with the lower ID, is the one expected to stay. The spelling Janssen
    // for the other makes the result line show which of the two was merged away.
    const int behouden = Persoon(kantoor, "123456782", "Jansen");
    const int dubbel = Persoon(kantoor, "123456782", "Janssen");
    const int aangifte = Aangifte(dubbel, 0);
    Taak(aangifte, 300, true);
    Code(QString("INSERT INTO TavBezwaar (AangifteID, BezwBerpCode) VALUES (%1, 60)").arg(aangifte));
    Code(QString("INSERT INTO TavAanslagen (KlantID, Jaar, BelastingSoort, AangifteID) VALUES (%1, 2021, 110, %2)")
             .arg(dubbel)
             .arg(aangifte));
    // Both have 2020; only the duplicate has 2019.
    for (const auto& [klant, jaar, opmerking] :
         std::vector<std::tuple<int, int, QString>>{{behouden, 2020, "eigen"}, {dubbel, 2020, "van dubbel"}, {dubbel, 2019, "2019"}})
        Code(QString("INSERT INTO TavUitSchatVelden (KlantID, Jaar, Flag, OpmerkingUS, DatumInvoer, DatumMutatie) "
                      "VALUES (%1, %2, 1, '%3', CURRENT_TIMESTAMP, CURRENT_TIMESTAMP)")
                 .arg(klant)
                 .arg(jaar)
                 .arg(opmerking));
    // Two persons with one number in other offices stay apart.
    Persoon(kantoor, "111222333", "Pietersen");
    // The inner call makes a second office, so this pair shares a number but no office.
    Persoon(Kantoor(), "111222333", "Pieters");

    // The maximum 2 counts numbers, including the pair in two offices that is not merged, and each
    // number gives one step. The marking of numbers runs inside the merge run, so its step and its
    // end come before the outer end.
    OntdubbelSofinummers(Dm());
    // Two numbers: one merge, then the merged client's number is marked.
    EXPECT_EQ(m_voortgang, (QStringList{"Verwijderen dubbele sofinummers (2)", "stap", "stap", "Opschonen Personen (1)",
                                        "stap", "einde", "einde"}));
    EXPECT_EQ(m_kop, "Resultaten ontdubbelen personen");
    EXPECT_EQ(m_resultaten, QStringList{QString("Ontdubbeld: Janssen (%1)").arg(dubbel)});
    // The merged client is not removed from the table but gets Flag 0. The last digit of its
    // number becomes an X, 123456782 turning into 12345678X, so a next run no longer finds it as a
    // duplicate of the kept client.
    EXPECT_EQ(Waarde(QString("SELECT Flag FROM TavKlanten WHERE ID = %1").arg(dubbel)).toInt(), 0);
    EXPECT_EQ(Waarde(QString("SELECT SoFiNummer FROM TavPersonen WHERE KlantID = %1").arg(dubbel)).toString(), "12345678X");
    // The return is looked up by client, because this test does not care whether the row kept its
    // ID or got a new one. The task, objection and assessment must point to whichever row the kept
    // client has.
    const int nieuw = Waarde(QString("SELECT ID FROM TavAangifte WHERE KlantID = %1").arg(behouden)).toInt();
    ASSERT_NE(nieuw, 0);
    EXPECT_EQ(Waarde(QString("SELECT COUNT(*) FROM TavTaken WHERE AangifteID = %1").arg(nieuw)).toInt(), 1);
    EXPECT_EQ(Waarde(QString("SELECT COUNT(*) FROM TavBezwaar WHERE AangifteID = %1").arg(nieuw)).toInt(), 1);
    EXPECT_EQ(Waarde("SELECT AangifteID FROM TavAanslagen").toInt(), nieuw);
    EXPECT_EQ(Waarde("SELECT KlantID FROM TavAanslagen").toInt(), behouden);
    EXPECT_EQ(Waarde(QString("SELECT OpmerkingUS FROM TavUitSchatVelden WHERE KlantID = %1 AND Jaar = 2019").arg(behouden))
                  .toString(),
              "2019");
    // Where both clients have a record of the same year, the kept client's own wins; the 2019
    // record could come over because there was none in its place.
    EXPECT_EQ(Waarde(QString("SELECT OpmerkingUS FROM TavUitSchatVelden WHERE KlantID = %1 AND Jaar = 2020").arg(behouden))
                  .toString(),
              "eigen");
    // The duplicate's own record of 2020 keeps its data, marked deleted.
    EXPECT_EQ(Waarde(QString("SELECT OpmerkingUS FROM TavUitSchatVelden WHERE KlantID = %1 AND Jaar = 2020").arg(dubbel))
                  .toString(),
              "van dubbel");
    EXPECT_EQ(Waarde(QString("SELECT Flag FROM TavUitSchatVelden WHERE KlantID = %1 AND Jaar = 2020").arg(dubbel)).toInt(), 0);

    // Now only the pair in two offices is left.
    m_resultaten.clear();
    // The pair in two offices is still counted as 1 duplicate number, but nothing is merged, so
    // there is a message instead of a result list.
    OntdubbelSofinummers(Dm());
    EXPECT_TRUE(m_resultaten.isEmpty());
    ASSERT_FALSE(m_meldingen.isEmpty());
    EXPECT_EQ(m_meldingen.back(), "1 dubbele sofinummers gevonden, ontdubbellen hiervan is niet nodig.");
}

// The duplicate's 2021 return, with its document, a status line and a
// request, merged into a kept client without a return of his own, and into
// one with his own return (document, status line and task of his own).
// Without one the return moves over whole; with one, his return stays his
// return and only gets the duplicate's status line, while the duplicate's row
// no longer names the document, which now belongs to the kept client.
TEST_P(OnderhoudTest, AangiftenVanDeDubbeleBijDeBehoudenKlant)
{
    // Both rounds use the same database, so each has a number of its own and the second pair is
    // not mixed up with the clients of the first.
    for (const bool eigenAangifte : {false, true}) {
        SCOPED_TRACE(eigenAangifte);
        const QString bsn = eigenAangifte ? "111222333" : "123456782";
        const int behouden = Persoon(0, bsn, "Jansen");
        const int dubbel = Persoon(0, bsn, "Janssen");
        const auto document = [this](const QString& naam, int klant) {
            VoerUit("INSERT INTO TavDocumenten (Flag, Bestandsnaam) VALUES (1, '" + naam + "')");
            const int doc = Laatste("TavDocumenten");
            VoerUit(QString("INSERT INTO TavKlantenDocumenten (KlantID, DocumentID, Kenmerk, Flag) VALUES (%1, %2, 'A', 1)")
                        .arg(klant)
                        .arg(doc));
            return doc;
        };
        // The status line needs the ID of the return and the return needs the ID of the status
        // line, so the return is inserted first and updated once the line exists. Laatste must
        // therefore run before another status line is added.
        const auto aangifte = [this](int klant, int doc, int taak) {
            const int id = Aangifte(klant, 0);
            VoerUit(QString("INSERT INTO TavStatusRegel (AangifteID, Datum, StatusCode, GebruikerID, TaakCode, DatumInvoer, "
                            "Flag) VALUES (%1, CURRENT_TIMESTAMP, 3000, 7, 300, CURRENT_TIMESTAMP, 1)")
                        .arg(id));
            VoerUit(QString("UPDATE TavAangifte SET DocumentID = %1, HuidigeTaakCode = %2, HuidigeStatusID = %3 WHERE ID = %4")
                        .arg(doc)
                        .arg(taak)
                        .arg(Laatste("TavStatusRegel"))
                        .arg(id));
            return id;
        };
        const int docDubbel = document("janssen.a22a", dubbel);
        const int vanDubbel = aangifte(dubbel, docDubbel, 300);
        // Read here, before the kept client's return adds a status line of its own.
        const int regelDubbel = Laatste("TavStatusRegel");
        VoerUit(QString("INSERT INTO TavOpvraag (AangifteID, OpvraagStatus, TaakCode, DatumMutatie) "
                        "VALUES (%1, 1, 300, CURRENT_TIMESTAMP)")
                    .arg(vanDubbel));
        // Made after the duplicate's return, so the kept client's return has the higher ID: it
        // must win because of its owner, not because it is older. Task 400 against 300 shows whose
        // values survived.
        const int docBehouden = eigenAangifte ? document("jansen.a22a", behouden) : 0;
        const int vanBehouden = eigenAangifte ? aangifte(behouden, docBehouden, 400) : 0;
        const int regelBehouden = Laatste("TavStatusRegel");

        QStringList resultaat;
        // The order of the arguments matters: first the client that is merged away, then the one
        // that stays.
        OntdubbelKlant(Dm(), dubbel, behouden, resultaat);
        ASSERT_EQ(resultaat.size(), 1);

        const QString rijBehouden = QString(" FROM TavAangifte WHERE KlantID = %1").arg(behouden);
        EXPECT_EQ(Waarde("SELECT COUNT(*)" + rijBehouden).toInt(), 1);
        // Counted over the whole table, so a reference left on the duplicate's row is found too.
        // The document itself goes to the kept client in both rounds.
        EXPECT_EQ(Waarde("SELECT COUNT(*) FROM TavAangifte WHERE DocumentID = " + QString::number(docDubbel)).toInt(),
                  eigenAangifte ? 0 : 1);
        EXPECT_EQ(Waarde(QString("SELECT KlantID FROM TavKlantenDocumenten WHERE DocumentID = %1").arg(docDubbel)).toInt(),
                  behouden);
        EXPECT_EQ(Waarde(QString("SELECT AangifteID FROM TavStatusRegel WHERE ID = %1").arg(regelDubbel)).toInt(),
                  eigenAangifte ? vanBehouden : vanDubbel);
        if (!eigenAangifte) {
            // The same row, with everything that hangs on it.
            EXPECT_EQ(Waarde("SELECT ID" + rijBehouden).toInt(), vanDubbel);
            EXPECT_EQ(Waarde("SELECT DocumentID" + rijBehouden).toInt(), docDubbel);
            EXPECT_EQ(Waarde("SELECT COUNT(*) FROM TavOpvraag WHERE AangifteID = " + QString::number(vanDubbel)).toInt(), 1);
            EXPECT_EQ(Waarde(QString("SELECT COUNT(*) FROM TavAangifte WHERE KlantID = %1").arg(dubbel)).toInt(), 0);
        } else {
            EXPECT_EQ(Waarde("SELECT ID" + rijBehouden).toInt(), vanBehouden);
            EXPECT_EQ(Waarde("SELECT DocumentID" + rijBehouden).toInt(), docBehouden);
            // The duplicate's status line now hangs on this return as well, but the current status
            // must still be the kept client's own line.
            EXPECT_EQ(Waarde("SELECT HuidigeStatusID" + rijBehouden).toInt(), regelBehouden);
            EXPECT_EQ(Waarde("SELECT HuidigeTaakCode" + rijBehouden).toInt(), 400);
        }
    }
}

// A duplicate that an adviser has open (his personal data, or one of his
// documents) is left out of the merge and named in the results: his next
// save would undo it. Once he let go, the next run merges the client.
TEST_P(OnderhoudTest, KlantInGebruikBlijftBuitenDeSamenvoeging)
{
    // The locks below hold only the number 7; this row supplies the name that the result line must
    // show.
    VoerUit("INSERT INTO TavGebruikers (ID, Gebruikersnaam, Naam, Flag) VALUES (7, 'g7', 'Piet Jansen', 1)");
    const struct {
        QString bsn;
        bool document;
    } gevallen[] = {{"123456782", false}, {"111222333", true}};
    // First a lock on the client itself, then one on a document linked to him. Each round ends
    // with its pair merged, so the second round's results name only the second pair.
    for (const auto& [bsn, document] : gevallen) {
        Persoon(0, bsn, "Jansen");
        const int dubbel = Persoon(0, bsn, "Janssen");
        // The statement that releases the client lock; the document case replaces it, because
        // there the lock is on the document row.
        QString vrijgeven = QString("UPDATE TavKlanten SET LockGebruikerID = NULL WHERE ID = %1").arg(dubbel);
        if (document) {
            VoerUit("INSERT INTO TavDocumenten (Flag, Bestandsnaam, LockGebruikerID) VALUES (1, 'janssen.a22a', 7)");
            const int doc = Laatste("TavDocumenten");
            VoerUit(QString("INSERT INTO TavKlantenDocumenten (KlantID, DocumentID, Flag) VALUES (%1, %2, 1)").arg(dubbel).arg(doc));
            vrijgeven = QString("UPDATE TavDocumenten SET LockGebruikerID = NULL WHERE ID = %1").arg(doc);
        } else {
            VoerUit(QString("UPDATE TavKlanten SET LockGebruikerID = 7 WHERE ID = %1").arg(dubbel));
        }
        m_resultaten.clear();
        OntdubbelSofinummers(Dm());
        EXPECT_EQ(m_resultaten, QStringList{QString("Niet ontdubbeld: Janssen (%1) is in gebruik bij Piet Jansen").arg(dubbel)})
            << document;
        // A skipped client must be untouched: still active and with its number unmarked, otherwise
        // the run after the release would not find the pair again.
        EXPECT_EQ(Waarde(QString("SELECT Flag FROM TavKlanten WHERE ID = %1").arg(dubbel)).toInt(), 1) << document;
        EXPECT_EQ(Waarde(QString("SELECT SoFiNummer FROM TavPersonen WHERE KlantID = %1").arg(dubbel)).toString(), bsn);

        VoerUit(vrijgeven);
        m_resultaten.clear();
        OntdubbelSofinummers(Dm());
        EXPECT_EQ(m_resultaten, QStringList{QString("Ontdubbeld: Janssen (%1)").arg(dubbel)}) << document;
    }
}

TEST_P(OnderhoudTest, EenMislukteSamenvoegingLaatAllesStaan)
{
    const int behouden = Persoon(0, "123456782", "Jansen");
    const int dubbel = Persoon(0, "123456782", "Janssen");
    const int aangifte = Aangifte(dubbel, 0);
    // Without this row the merge would have no client-year record to update and the trigger below
    // would never fire.
    Code(QString("INSERT INTO TavUitSchatVelden (KlantID, Jaar, Flag, DatumInvoer, DatumMutatie) "
                      "VALUES (%1, 2020, 1, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP)").arg(dubbel));
    // The client-year records refuse every change: the merge fails late.
    if (IsPostgres()) {
        VoerUit("CREATE FUNCTION weiger() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'geweigerd'; END $$ LANGUAGE plpgsql");
        VoerUit("CREATE TRIGGER weiger BEFORE UPDATE ON TavUitSchatVelden FOR EACH ROW EXECUTE FUNCTION weiger()");
    } else {
        // In SQLite RAISE(ABORT) undoes only the failing statement and leaves the transaction open
        // with its earlier changes. That the return is back with the duplicate therefore shows
        // that the merge itself rolls back.
        VoerUit("CREATE TRIGGER weiger BEFORE UPDATE ON TavUitSchatVelden BEGIN SELECT RAISE(ABORT, 'geweigerd'); END");
    }
    QStringList resultaat;
    EXPECT_THROW(OntdubbelKlant(Dm(), dubbel, behouden, resultaat), ETavFout);
    // The result line may only appear for a merge that went through, and no transaction may stay
    // open, or the retry below would start inside it.
    EXPECT_TRUE(resultaat.isEmpty());
    EXPECT_FALSE(Dm().InTransactie());
    EXPECT_EQ(Waarde(QString("SELECT Flag FROM TavKlanten WHERE ID = %1").arg(dubbel)).toInt(), 1);
    EXPECT_EQ(Waarde(QString("SELECT KlantID FROM TavAangifte WHERE ID = %1").arg(aangifte)).toInt(), dubbel);
    EXPECT_EQ(Waarde("SELECT COUNT(*) FROM TavAangifte").toInt(), 1);

    // Without the obstacle a new run merges the client after all.
    VoerUit("DROP TRIGGER weiger" + QString(IsPostgres() ? " ON TavUitSchatVelden" : ""));
    // The same result list is used again: it was still empty after the failure, so size 1 counts
    // this merge alone.
    OntdubbelKlant(Dm(), dubbel, behouden, resultaat);
    EXPECT_EQ(resultaat.size(), 1);
    EXPECT_EQ(Waarde(QString("SELECT Flag FROM TavKlanten WHERE ID = %1").arg(dubbel)).toInt(), 0);
}

TEST_P(OnderhoudTest, SubbedrijvenVanDeDubbeleKomenBijDeBehoudenKlant)
{
    const int behouden = Persoon(0, "123456782", "Jansen");
    const int dubbel = Persoon(0, "123456782", "Janssen");
    // The tax kind is fixed at 3, so client and sub-number together tell the rows apart.
    const auto sub = [this](int klant, int nummer, const QString& naam, int flag) {
        Code(QString("INSERT INTO TavSubBedrijven (KlantID, SubNummer, BelastingMiddel, Bedrijfsnaam, Flag) "
                     "VALUES (%1, %2, 3, '%3', %4)")
                 .arg(klant)
                 .arg(nummer)
                 .arg(naam)
                 .arg(flag));
    };
    // Sub-number 1: both active, the kept client's stays. 2: only the
    // duplicate has it. 3: the kept client's was deleted, the duplicate's
    // is active. 4: the duplicate's was deleted, the kept client's is active.
    sub(behouden, 1, "Eigen BV", 1);
    sub(dubbel, 1, "Dubbel BV", 1);
    sub(dubbel, 2, "Alleen dubbel BV", 1);
    sub(behouden, 3, "Opgeheven BV", 0);
    sub(dubbel, 3, "Lopende BV", 1);
    sub(behouden, 4, "Actief BV", 1);
    sub(dubbel, 4, "Oud BV", 0);

    OntdubbelSofinummers(Dm());
    ASSERT_EQ(m_resultaten, QStringList{QString("Ontdubbeld: Janssen (%1)").arg(dubbel)});

    const struct {
        int nummer;
        const char* naam;
        int flag;
    } verwacht[] = {{1, "Eigen BV", 1}, {2, "Alleen dubbel BV", 1}, {3, "Lopende BV", 1}, {4, "Actief BV", 1}};
    // An active row goes before a deleted one, and between two active ones the kept client's
    // stays. For sub-number 3 the deleted "Opgeheven BV" gives way to "Lopende BV"; for 4 the
    // deleted "Oud BV" does not replace "Actief BV".
    for (const auto& v : verwacht) {
        const QString rij = QString(" FROM TavSubBedrijven WHERE KlantID = %1 AND SubNummer = %2 AND BelastingMiddel = 3")
                                .arg(behouden)
                                .arg(v.nummer);
        EXPECT_EQ(Waarde("SELECT Bedrijfsnaam" + rij).toString(), v.naam) << v.nummer;
        EXPECT_EQ(Waarde("SELECT Flag" + rij).toInt(), v.flag) << v.nummer;
    }
    // The rows that lost, such as "Dubbel BV" and "Oud BV", may not stay behind with the duplicate
    // either.
    EXPECT_EQ(Waarde(QString("SELECT COUNT(*) FROM TavSubBedrijven WHERE KlantID = %1").arg(dubbel)).toInt(), 0);
}

// A year record the kept client gets from the duplicate has a blob of its
// own: storing the kept client's record later leaves the duplicate's as it was.
TEST_P(OnderhoudTest, JaarrecordVanDeDubbeleKrijgtEenEigenBlob)
{
    const int behouden = Persoon(0, "123456782", "Jansen");
    const int dubbel = Persoon(0, "123456782", "Janssen");
    const QString opslag = GetStandaardOpslagtabel(Dm());
    qint64 blob = 0;
    // The new ID comes back in blob. The blob carries the client and year as keys of its own, next
    // to those in the record, so a copy has to change both.
    BergNieuweBlob(Dm(), opslag, blob, QByteArray("invoer van de dubbele"), 0, dubbel, 2019);
    // The record is locked by user 7, to see below that the copy does not take the lock along: the
    // kept client's record would otherwise seem in use by someone who never opened it.
    Code(QString("INSERT INTO TavUitSchatVelden (KlantID, Jaar, Flag, BlobID, Blobtabel, LockGebruikerID, DatumInvoer, "
                 "DatumMutatie) VALUES (%1, 2019, 1, %2, '%3', 7, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP)")
             .arg(dubbel)
             .arg(blob)
             .arg(opslag));

    OntdubbelSofinummers(Dm());
    ASSERT_EQ(m_resultaten, QStringList{QString("Ontdubbeld: Janssen (%1)").arg(dubbel)});

    const QString kopie = QString(" FROM TavUitSchatVelden WHERE KlantID = %1 AND Jaar = 2019").arg(behouden);
    const qint64 eigen = Waarde("SELECT BlobID" + kopie).toLongLong();
    EXPECT_NE(eigen, blob);
    EXPECT_TRUE(Waarde("SELECT LockGebruikerID" + kopie).isNull());
    QByteArray inhoud;
    qint64 document = -1, klant = 0;
    int jaar = 0;
    // Reads the contents together with the keys stored beside them; the client key must be the
    // kept client's, not the one copied from the duplicate.
    ASSERT_TRUE(LeesBlobMetSleutels(Dm(), Waarde("SELECT Blobtabel" + kopie).toString(), eigen, inhoud, document, klant, jaar));
    EXPECT_EQ(inhoud, "invoer van de dubbele");
    EXPECT_EQ(klant, behouden);
    EXPECT_EQ(jaar, 2019);

    TUitschatveldenRec rec;
    ASSERT_TRUE(GetUitSchatVelden(Dm(), behouden, 2019, rec));
    const QByteArray nieuw("nieuwe invoer");
    // Stores new input through the kept client's record. If both records shared one blob, the read
    // of the duplicate's blob after this would give "nieuwe invoer".
    BergUitSchatVeldenRec(Dm(), rec, &nieuw);
    ASSERT_TRUE(LeesBlobInStream(Dm(), opslag, blob, inhoud));
    EXPECT_EQ(inhoud, "invoer van de dubbele");
}

// Only deleted clients are marked. A number that already ends in X stays as it is, so the run can
// be repeated; a value without digits becomes NULL; the active client keeps his number.
TEST_P(OnderhoudTest, NummersVanVerwijderdeKlanten)
{
    const int goed = Persoon(0, "123456782", "A", 0);
    const int gemarkeerd = Persoon(0, "98765432X", "B", 0);
    const int zonderCijfers = Persoon(0, "abc", "C", 0);
    const int actief = Persoon(0, "111222333", "D", 1);
    VerXfinummers(Dm(), "TavPersonen", "SoFiNummer");
    // Returns the QVariant itself, since NULL and an empty text would look the same after
    // toString().
    auto nummer = [&](int klant) { return Waarde(QString("SELECT SoFiNummer FROM TavPersonen WHERE KlantID = %1").arg(klant)); };
    EXPECT_EQ(nummer(goed).toString(), "12345678X");
    EXPECT_EQ(nummer(gemarkeerd).toString(), "98765432X");
    EXPECT_TRUE(nummer(zonderCijfers).isNull());
    EXPECT_EQ(nummer(actief).toString(), "111222333");
}

TEST_P(OnderhoudTest, DubbeleAangifteInfoHoudtBezwarenEnAanslagen)
{
    const int klant = Persoon(0, "123456782", "Jansen");
    const int behouden = Aangifte(klant, 0);
    const int dubbel = Aangifte(klant, 1);
    // The tasks have the same code and differ only in InWorkFlow, which shows at the end which of
    // the two is left.
    Taak(behouden, 300, false);
    Taak(dubbel, 300, true);
    Code(QString("INSERT INTO TavBezwaar (AangifteID, BezwBerpCode) VALUES (%1, 60)").arg(dubbel));
    Code(QString("INSERT INTO TavAanslagen (KlantID, Jaar, BelastingSoort, AangifteID) VALUES (%1, 2021, 110, %2)")
             .arg(klant)
             .arg(dubbel));
    // An assessment keeps its return from being deleted: the repair moves
    // the assessments as well, or it could not delete the duplicate.
    {
        QSqlQuery q(Dm().Verbinding());
        EXPECT_FALSE(q.exec(QString("DELETE FROM TavAangifte WHERE ID = %1").arg(dubbel)));
    }

    // The duplicate comes first, the kept return second. Its objection and assessment move over
    // before it is deleted, while its task is dropped because the kept return has that task
    // already.
    RepareerDubbeleAangifteInfo(Dm(), dubbel, behouden);
    EXPECT_EQ(Waarde("SELECT COUNT(*) FROM TavAangifte").toInt(), 1);
    EXPECT_EQ(Waarde("SELECT COUNT(*) FROM TavBezwaar").toInt(), 1);
    EXPECT_EQ(Waarde("SELECT AangifteID FROM TavBezwaar").toInt(), behouden);
    EXPECT_EQ(Waarde("SELECT AangifteID FROM TavAanslagen").toInt(), behouden);
    // The kept return's own task stays; the duplicate's is gone.
    EXPECT_EQ(Waarde("SELECT COUNT(*) FROM TavTaken").toInt(), 1);
    EXPECT_FALSE(Waarde("SELECT InWorkFlow FROM TavTaken").toBool());

    // Duplicate 0: nothing happens.
    RepareerDubbeleAangifteInfo(Dm(), 0, behouden);
    EXPECT_EQ(Waarde("SELECT COUNT(*) FROM TavAangifte").toInt(), 1);
}

// Every return-info row has a sub-number: the progress runs empty and the
// answer is true.
TEST_P(OnderhoudTest, AangifteInfoZonderSubnummers)
{
    // Sub-number 0 counts as a sub-number, so this row needs no repair and the maximum in the
    // progress is 0.
    Aangifte(Persoon(0, "123456782", "Jansen"), 0);
    EXPECT_TRUE(OntDubbelAangifteInfo(Dm()));
    EXPECT_EQ(m_voortgang, (QStringList{"Ontdubbelen aangifteInfo (0)", "einde"}));
    EXPECT_TRUE(m_meldingen.isEmpty());
}

TEST_P(OnderhoudTest, JarenVanOudeVerzendrijen)
{
    // Each case gives the program, the stored year and the year expected after the repair. Program
    // 23 appears twice: year 0 becomes 2009, but 2005 stays, so the repair looks at the year as
    // well as the program.
    const struct {
        int programma, jaar, verwacht;
    } gevallen[] = {{23, 0, 2009}, {79, 2009, 2010}, {68, 2010, 2008}, {23, 2005, 2005}, {50, 2001, 2001}};
    Code("INSERT INTO TavRVX (Opslaggebied, BlobTabDocs, BlobTabCerts, ParamsID, Flag) VALUES ('o', 'd', 'c', 0, 1)");
    const int rvx = Laatste("TavRVX");
    // The identifier is built from program and year, so the two rows of program 23 get different
    // ones, g23-0 and g23-2005.
    for (const auto& g : gevallen)
        Code(QString("INSERT INTO TavVerzendInfo (WelkProgramma, Jaar, BerichtGUID, RvxID, FiNummer, BelastingMiddel, Periode, "
                     "SubNummer, Runnummer, VerzendMedium, Blobtabel, Gearchiveerd, Flag) "
                     "VALUES (%1, %2, 'g%1-%2', %3, '1', 1, 40, 0, 0, 'e', 'b', %4, 1)")
                 .arg(g.programma)
                 .arg(g.jaar)
                 .arg(rvx)
                 .arg(IsPostgres() ? "FALSE" : "0"));
    RepareerJaarinVerzendINfo(Dm());
    // The second run must change nothing more: the row of program 79 goes from 2009 to 2010 once
    // and has to stay there.
    RepareerJaarinVerzendINfo(Dm());
    // The rows were inserted in the order of the cases and are alone in the table, so their IDs
    // are taken as consecutive from the lowest: the third case, with 2008 expected, is the lowest
    // ID plus 2.
    int id = Waarde("SELECT MIN(ID) FROM TavVerzendInfo").toInt();
    for (const auto& g : gevallen)
        EXPECT_EQ(Waarde(QString("SELECT Jaar FROM TavVerzendInfo WHERE ID = %1").arg(id++)).toInt(), g.verwacht)
            << g.programma << " " << g.jaar;
}

IB_DB_TESTS(OnderhoudTest);

}  // namespace
