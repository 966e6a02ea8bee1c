// The server side of an office database: the causes a connect failure is
// reported with, a connection that the server drops during work (reported in
// Dutch, taken up again by the next work), and the first document group.
#include "database/databaseaanmaak.h"
#include "database/rechten.h"
#include "database/schemaoperaties.h"
#include "database/serverfouten.h"
#include "dbtestfixture.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The server client's texts of each cause, as it words them.
TEST(ServerFouten, OorzaakUitDeTekstVanDeClient)
{
    const struct {
        const char* tekst;
        const char* begin;  // empty: no cause recognised
    } gevallen[] = {
        {"connection to server at \"127.0.0.1\", port 1 failed: Connection refused\n\tIs the server running on that host "
         "and accepting TCP/IP connections?",
         "De databaseserver is niet bereikbaar"},
        {"could not translate host name \"dbserver\" to address: Name or service not known",
         "De databaseserver is niet bereikbaar"},
        {"SSL SYSCALL error: EOF detected", "De databaseserver is niet bereikbaar"},
        {"server closed the connection unexpectedly\n\tThis probably means the server terminated abnormally",
         "De databaseserver is niet bereikbaar"},
        {"connection to server at \"10.0.0.5\", port 5432 failed: server does not support SSL, but SSL was required",
         "De databaseserver biedt geen SSL aan"},
        {"connection to server at \"10.0.0.5\", port 5432 failed: root certificate file \"/home/jan/.postgresql/root.crt\" "
         "does not exist",
         "Het SSL-certificaat van de databaseserver kon niet worden gecontroleerd"},
        {"SSL error: certificate verify failed", "Het SSL-certificaat van de databaseserver kon niet worden gecontroleerd"},
        {"server certificate for \"db\" does not match host name \"10.0.0.5\"",
         "Het SSL-certificaat van de databaseserver kon niet worden gecontroleerd"},
        {"FATAL:  password authentication failed for user \"jan\"", "De gebruikersnaam of het wachtwoord is onjuist"},
        {"FATAL:  database \"kantoor\" does not exist", "De database bestaat niet op de server"},
        {"FATAL:  no pg_hba.conf entry for host \"10.0.0.9\", user \"jan\", database \"kantoor\", no encryption",
         "De databaseserver laat deze gebruiker niet toe"},
        {"ERROR:  syntax error at or near \"SELEC\"", ""},
    };
    for (const auto& g : gevallen) {
        const QString oorzaak = VerbindingsOorzaak(QString::fromUtf8(g.tekst));
        if (*g.begin == 0)
            EXPECT_TRUE(oorzaak.isEmpty()) << g.tekst;
        else
            EXPECT_TRUE(oorzaak.startsWith(QString::fromUtf8(g.begin))) << g.tekst << " -> " << oorzaak.toStdString();
    }
    EXPECT_TRUE(GeenDocumentgroepenMelding().contains(QStringLiteral("--maak-database")));
    EXPECT_FALSE(GeenDocumentgroepenMelding().contains(QStringLiteral("VtoWin")));
}

class ServerVerbindingTest : public ibtest::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || !HeeftDm())
            return;
        FoutRoutineDiensten().toonMelding = [](const QString&, TMsgDlgType, TMsgDlgButtons, int) { return mr::OK; };
        if (IsPostgres())
            VoerUit(QStringLiteral("CREATE TABLE proef (id integer)"));
    }
    void TearDown() override
    {
        HerstelFoutRoutineDiensten();
        DbTest::TearDown();
    }
    // The server ends the data module's connection, as a restart does.
    void ServerVerbreekt()
    {
        QSqlQuery q(Dm().Verbinding());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT pg_backend_pid()")) && q.next());
        const QString pid = q.value(0).toString();
        const QString fout = ibtest::PgTestDatabase::Beheer([&pid](QSqlQuery& beheer) {
            // Waits until the server process has ended, as after a restart.
            return ibtest::PgTestDatabase::Voer(beheer, QStringLiteral("SELECT pg_terminate_backend(") + pid +
                                                            QStringLiteral(", 10000)"));
        });
        ASSERT_TRUE(fout.isEmpty()) << fout.toStdString();
    }
    int Rijen() { return Dm().TelRecords(QStringLiteral("proef"), QString()); }
};

// A connection the server has ended while it was idle (a restart) is opened
// anew before the next statement, which runs: a save, a read, a
// transaction. Lost inside a transaction, the statement gets the Dutch
// message without the client's text, the work of the transaction is
// rolled back without a second error, and the work after it connects again.
TEST_P(ServerVerbindingTest, VerlorenVerbindingMeldtEnHerstelt)
{
    if (!IsPostgres())
        GTEST_SKIP() << "the file database has no server";
    ServerVerbreekt();
    EXPECT_EQ(Dm().ExecSQLAantal(QStringLiteral("INSERT INTO proef (id) VALUES (1)")), 1) << Dm().LaatsteFout().toStdString();
    EXPECT_FALSE(Dm().VerbindingVerloren());
    ServerVerbreekt();
    EXPECT_EQ(Rijen(), 1);

    // Lost inside a transaction: its work is gone, the rollback is quiet.
    Dm().StartTransactie();
    EXPECT_EQ(Dm().ExecSQLAantal(QStringLiteral("INSERT INTO proef (id) VALUES (3)")), 1);
    ServerVerbreekt();
    EXPECT_EQ(Dm().ExecSQLAantal(QStringLiteral("INSERT INTO proef (id) VALUES (4)")), -1);
    // In Dutch only; the client's own words stay in the data module's error list.
    EXPECT_EQ(Dm().LaatsteFout(), VerbindingVerbrokenMelding());
    EXPECT_TRUE(Dm().LaatsteFout().endsWith(QStringLiteral("blijft in het programma staan."))) << Dm().LaatsteFout().toStdString();
    EXPECT_FALSE(Dm().GeefAdoFoutmeldingen().trimmed().isEmpty());
    EXPECT_FALSE(Dm().GeefAdoFoutmeldingen().contains(QStringLiteral("De databaseserver")));
    EXPECT_TRUE(Dm().VerbindingVerloren());
    EXPECT_NO_THROW(Dm().RollbackTransactie());
    EXPECT_FALSE(Dm().InTransactie());
    EXPECT_EQ(Rijen(), 1);
    EXPECT_FALSE(Dm().VerbindingVerloren());

    // Lost while idle: the next transaction begins on a new connection.
    ServerVerbreekt();
    ASSERT_NO_THROW(Dm().StartTransactie());
    EXPECT_EQ(Dm().ExecSQLAantal(QStringLiteral("INSERT INTO proef (id) VALUES (5)")), 1);
    EXPECT_NO_THROW(Dm().CommitTransactie());
    EXPECT_EQ(Rijen(), 2);

    // A statement that fails for its own reason keeps its own message.
    EXPECT_EQ(Dm().ExecSQLAantal(QStringLiteral("INSERT INTO bestaatniet (id) VALUES (1)")), -1);
    EXPECT_FALSE(Dm().LaatsteFout().startsWith(QStringLiteral("De databaseserver")));
    EXPECT_FALSE(Dm().VerbindingVerloren());
}

// A connection closed on purpose (as after a refused login) is no lost one:
// work on it fails and never connects again by itself.
TEST_P(ServerVerbindingTest, GeslotenVerbindingGaatNietVanzelfWeerOpen)
{
    if (!IsPostgres())
        GTEST_SKIP() << "the file database has no server";
    Dm().DisConnect();
    for (int poging = 0; poging < 2; ++poging) {
        EXPECT_EQ(Dm().ExecSQLAantal(QStringLiteral("INSERT INTO proef (id) VALUES (1)")), -1);
        EXPECT_FALSE(Dm().VerbindingVerloren());
        EXPECT_FALSE(Dm().IsVerbonden());
    }
}

// A workstation that asks for SSL from a server without SSL gets the cause
// in Dutch before the client's own text.
TEST_P(ServerVerbindingTest, ServerZonderSsl)
{
    if (!IsPostgres())
        GTEST_SKIP() << "the file database has no server";
    for (const char* modus : {"require", "verify-full"}) {
        VrijDataModule();
        auto* dm = new TTavDataModule();
        Vul(dm->ConStrInfo());
        dm->ConStrInfo().SslModus = QLatin1String(modus);
        try {
            dm->OpenVerbinding(QString(), QString());
            ADD_FAILURE() << "verbonden met sslmode=" << modus;
        } catch (const ETavFout& e) {
            const QStringList regels = e.Melding().split(QStringLiteral("\r\n"));
            ASSERT_GE(regels.size(), 2);
            EXPECT_TRUE(regels.at(1).startsWith(QStringLiteral("De databaseserver biedt geen SSL aan")) ||
                        regels.at(1).startsWith(QStringLiteral("Het SSL-certificaat")))
                << modus << ": " << e.Melding().toStdString();
        }
    }
    Herverbind();
}

// A refused login names in the connection text the login that was tried,
// not the "UserID" of the shared settings file.
TEST_P(ServerVerbindingTest, MeldingNoemtDeGebruikteLogin)
{
    if (!IsPostgres())
        GTEST_SKIP() << "the file database has no logins";
    VrijDataModule();
    auto* dm = new TTavDataModule();
    Vul(dm->ConStrInfo());
    dm->ConStrInfo().UserID = QStringLiteral("beheerder");
    try {
        dm->OpenVerbinding(QStringLiteral("jan_zonder_rol"), QStringLiteral("fout"));
        ADD_FAILURE() << "verbonden als jan_zonder_rol";
    } catch (const ETavFout& e) {
        EXPECT_TRUE(e.Melding().contains(QStringLiteral("User ID=\"jan_zonder_rol\""))) << e.Melding().toStdString();
        EXPECT_FALSE(e.Melding().contains(QStringLiteral("beheerder"))) << e.Melding().toStdString();
    }
    Herverbind();
    EXPECT_TRUE(Dm().GetConnectieTekst().contains(QStringLiteral("User ID=\"") + ibtest::PgParameters().user + u'"'))
        << Dm().GetConnectieTekst().toStdString();
}

IB_DB_TESTS(ServerVerbindingTest);

class DocumentgroepAanmaakTest : public ibtest::VolledigeDbTest {
protected:
    void TearDown() override
    {
        if (HeeftDm() && IsPostgres()) {
            QSqlQuery q(Dm().Verbinding());
            for (const QString& rol : {Groep(), Login()}) {
                q.exec(QStringLiteral("DROP OWNED BY ") + rol);
                q.exec(QStringLiteral("DROP ROLE IF EXISTS ") + rol);
            }
        }
        VolledigeDbTest::TearDown();
    }
    static QString Groep() { return QStringLiteral("groep_") + QString::number(QCoreApplication::applicationPid()); }
    static QString Login() { return QStringLiteral("login_") + QString::number(QCoreApplication::applicationPid()); }
    bool RolKanInloggen(const QString& rol)
    {
        QSqlQuery q(Dm().Verbinding());
        return q.exec(QStringLiteral("SELECT rolcanlogin FROM pg_roles WHERE rolname = '") + rol + u'\'') && q.next() &&
               q.value(0).toBool();
    }
    bool Recht(const QString& rol, const QString& tabel)
    {
        QSqlQuery q(Dm().Verbinding());
        return q.exec(QStringLiteral("SELECT has_table_privilege('") + rol + QStringLiteral("', '") + tabel +
                      QStringLiteral("', 'INSERT')")) &&
               q.next() && q.value(0).toBool();
    }
};

// The first document group of a secured database: its role without login,
// its storage table for that role only, and the program roles; made again,
// nothing changes. A name that is no plain name, or that of a login, is
// refused with nothing made.
TEST_P(DocumentgroepAanmaakTest, MaaktRolEnOpslagtabel)
{
    if (!IsPostgres()) {
        EXPECT_TRUE(MaakDocumentgroep(Dm(), QStringLiteral("kantoor")));  // nothing to do unsecured
        EXPECT_FALSE(TableExists(Dm(), QStringLiteral("TavB_kantoor")));
        return;
    }
    QStringList groepen;
    GetOpslaggroepen(Dm(), groepen, true);
    EXPECT_FALSE(groepen.contains(Groep(), Qt::CaseInsensitive));
    for (int keer = 0; keer < 2; ++keer) {
        ASSERT_TRUE(MaakDocumentgroep(Dm(), Groep())) << Dm().LaatsteFout().toStdString();
        GetOpslaggroepen(Dm(), groepen, true);
        EXPECT_EQ(groepen.count(Groep()), 1) << groepen.join(u',').toStdString();
        EXPECT_FALSE(RolKanInloggen(Groep()));
        EXPECT_TRUE(Recht(Groep(), QStringLiteral("TavB_") + Groep()));
        EXPECT_FALSE(Recht(QStringLiteral("qx_user"), QStringLiteral("TavB_") + Groep()));
        for (const char* rol : {"qx_lijstop", "qx_nawop", "qx_vtoop"}) {
            QSqlQuery q(Dm().Verbinding());
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = '%1'").arg(QLatin1String(rol))) && q.next())
                << rol;
        }
    }
    VoerUit(QStringLiteral("CREATE ROLE ") + Login() + QStringLiteral(" LOGIN"));
    const QStringList voor = groepen;
    for (const QString& fout : {Login(), QStringLiteral("qx_eigen"), QStringLiteral("kan-niet"), QString()}) {
        EXPECT_FALSE(MaakDocumentgroep(Dm(), fout)) << fout.toStdString();
        GetOpslaggroepen(Dm(), groepen, true);
        EXPECT_EQ(groepen, voor) << fout.toStdString();
    }
    EXPECT_TRUE(Dm().LaatsteFout().startsWith(QStringLiteral("Ongeldige naam voor een documentgroep")));
}

// The server's own roles and existing roles that are no plain group are
// refused as a document group, with the reason, and nothing is made for
// them; a plain group that exists (with advisers as members) is taken.
TEST_P(DocumentgroepAanmaakTest, WeigertRolDieGeenGewoneGroepIs)
{
    if (!IsPostgres())
        GTEST_SKIP() << "the file database has no roles";
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const auto rol = [&](const char* naam) { return QLatin1String(naam) + pid; };
    const struct {
        QString naam;
        QString maak;  // the role as it exists beforehand; empty: none
        const char* reden;
        const char* bezit = nullptr;  // what the role owns (%1: its name), and its removal
        const char* opruimen = nullptr;
    } gevallen[] = {
        {QStringLiteral("pg_execute_server_program"), {}, "begint met pg_"},
        {QStringLiteral("pg_read_all_data"), {}, "begint met pg_"},
        {QStringLiteral("pg_write_all_data"), {}, "begint met pg_"},
        {QStringLiteral("pg_read_server_files"), {}, "begint met pg_"},
        {QStringLiteral("PG_Nieuw_") + pid, {}, "begint met pg_"},
        {rol("grp_rollen_"), QStringLiteral("NOLOGIN CREATEROLE"), "mag rollen aanmaken (CREATEROLE)"},
        {rol("grp_db_"), QStringLiteral("NOLOGIN CREATEDB"), "mag databases aanmaken (CREATEDB)"},
        {rol("grp_repl_"), QStringLiteral("NOLOGIN REPLICATION"), "mag replicatie uitvoeren (REPLICATION)"},
        {rol("grp_rls_"), QStringLiteral("NOLOGIN BYPASSRLS"), "gaat voorbij aan rijbeveiliging (BYPASSRLS)"},
        {rol("grp_super_"), QStringLiteral("NOLOGIN SUPERUSER"), "is superuser (SUPERUSER)"},
        {rol("grp_login_"), QStringLiteral("LOGIN"), "kan inloggen (LOGIN)"},
        {rol("grp_lid_"), QStringLiteral("NOLOGIN IN ROLE pg_read_all_data"), "is lid van de rol pg_read_all_data"},
        // A group in name only, that owns a database or a schema.
        {rol("grp_archief_"), QStringLiteral("NOLOGIN"), "is eigenaar van de database grp_archief_", "CREATE DATABASE %1_db OWNER %1",
         "DROP DATABASE %1_db"},
        {rol("grp_schema_"), QStringLiteral("NOLOGIN"), "is eigenaar van objecten", "CREATE SCHEMA %1_s AUTHORIZATION %1",
         "DROP SCHEMA %1_s"},
    };
    for (const auto& g : gevallen) {
        if (!g.maak.isEmpty())
            VoerUit(QStringLiteral("CREATE ROLE ") + g.naam + u' ' + g.maak);
        if (g.bezit)
            VoerUit(QString::fromLatin1(g.bezit).arg(g.naam));
        EXPECT_FALSE(MaakDocumentgroep(Dm(), g.naam)) << g.naam.toStdString();
        EXPECT_TRUE(Dm().LaatsteFout().contains(QLatin1String(g.reden))) << Dm().LaatsteFout().toStdString();
        EXPECT_FALSE(TableExists(Dm(), QStringLiteral("TavB_") + g.naam)) << g.naam.toStdString();
        QSqlQuery q(Dm().Verbinding());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '") + g.naam.toLower() + u'\''));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), g.naam.startsWith(QLatin1String("pg_")) || !g.maak.isEmpty() ? 1 : 0)
            << g.naam.toStdString();
        if (g.opruimen)
            VoerUit(QString::fromLatin1(g.opruimen).arg(g.naam));
        if (!g.maak.isEmpty())
            VoerUit(QStringLiteral("DROP ROLE ") + g.naam);
    }
    // The office's own group: made, then an adviser made its member as the
    // README's step 6 does; made again (a later run), it is taken.
    ASSERT_TRUE(MaakDocumentgroep(Dm(), Groep())) << Dm().LaatsteFout().toStdString();
    VoerUit(QStringLiteral("CREATE ROLE ") + Login() + QStringLiteral(" LOGIN IN ROLE ") + Groep());
    EXPECT_TRUE(MaakDocumentgroep(Dm(), Groep())) << Dm().LaatsteFout().toStdString();
    EXPECT_TRUE(TableExists(Dm(), QStringLiteral("TavB_") + Groep()));
    // Even so, not with a right outside its database.
    const QString elders = ibtest::PgParameters().database;
    VoerUit(QStringLiteral("GRANT CONNECT ON DATABASE ") + elders + QStringLiteral(" TO ") + Groep());
    EXPECT_FALSE(MaakDocumentgroep(Dm(), Groep()));
    EXPECT_TRUE(Dm().LaatsteFout().contains(QLatin1String("heeft al rechten van de server"))) << Dm().LaatsteFout().toStdString();
    VoerUit(QStringLiteral("REVOKE CONNECT ON DATABASE ") + elders + QStringLiteral(" FROM ") + Groep());
}

// A group that is new to the database must be empty: no members and no
// rights anywhere, not even in another database; and no name that the
// server reserves. Each is refused with its reason and nothing is made.
TEST_P(DocumentgroepAanmaakTest, NieuweGroepZonderLedenEnRechten)
{
    if (!IsPostgres())
        GTEST_SKIP() << "the file database has no roles";
    const QString g = Groep();
    const QString anderDb = g + QStringLiteral("_db");
    VoerUit(QStringLiteral("CREATE ROLE ") + g + QStringLiteral(" NOLOGIN"));
    // A table of another database of the server with every right for the group.
    VoerUit(QStringLiteral("CREATE DATABASE ") + anderDb);
    const auto inAnderDb = [&](const QString& sql) {
        QString fout;
        {
            QSqlDatabase db = ibtest::PgTestDatabase::Verbind(QStringLiteral("ander_db"), anderDb);
            if (!db.open()) fout = db.lastError().text();
            QSqlQuery q(db);
            if (fout.isEmpty() && !q.exec(sql)) fout = q.lastError().text();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("ander_db"));
        return fout;
    };
    const struct {
        QString voor, na;  // the state beforehand and its removal
        QString reden;
    } gevallen[] = {
        {QStringLiteral("CREATE ROLE %1 LOGIN IN ROLE %2").arg(Login(), g), QStringLiteral("DROP ROLE ") + Login(),
         QStringLiteral("heeft al leden (") + Login() + u')'},
        {QStringLiteral("GRANT SELECT ON TavKlanten TO ") + g, QStringLiteral("REVOKE SELECT ON TavKlanten FROM ") + g,
         QStringLiteral("heeft al rechten in de database ") + ibtest::PgTestDatabase::Naam()},
        {QStringLiteral("ALTER DEFAULT PRIVILEGES GRANT ALL ON TABLES TO ") + g,
         QStringLiteral("ALTER DEFAULT PRIVILEGES REVOKE ALL ON TABLES FROM ") + g, QStringLiteral("heeft al rechten in de database")},
        {QString(), QString(), QStringLiteral("heeft al rechten in de database ") + anderDb},
    };
    for (const auto& geval : gevallen) {
        if (geval.voor.isEmpty())
            ASSERT_EQ(inAnderDb(QStringLiteral("CREATE TABLE geheim (x int); GRANT ALL ON geheim TO ") + g), QString());
        else
            VoerUit(geval.voor);
        EXPECT_FALSE(MaakDocumentgroep(Dm(), g)) << geval.reden.toStdString();
        EXPECT_TRUE(Dm().LaatsteFout().contains(geval.reden)) << Dm().LaatsteFout().toStdString();
        EXPECT_FALSE(TableExists(Dm(), QStringLiteral("TavB_") + g));
        if (geval.na.isEmpty())
            ASSERT_EQ(inAnderDb(QStringLiteral("DROP TABLE geheim")), QString());
        else
            VoerUit(geval.na);
    }
    VoerUit(QStringLiteral("DROP DATABASE ") + anderDb);
    // Emptied again, it is taken.
    EXPECT_TRUE(MaakDocumentgroep(Dm(), g)) << Dm().LaatsteFout().toStdString();

    for (const char* naam : {"public", "none", "current_user", "session_user", "user", "all", "select"}) {
        EXPECT_FALSE(MaakDocumentgroep(Dm(), QLatin1String(naam))) << naam;
        EXPECT_TRUE(Dm().LaatsteFout().contains(QLatin1String("is bij de databaseserver gereserveerd"))) << Dm().LaatsteFout().toStdString();
    }
}

// Made again on a complete database, nothing of the server's notices
// ("... already exists, skipping") reaches standard error.
TEST_P(DocumentgroepAanmaakTest, TweedeKeerZonderMededelingenVanDeServer)
{
    if (!IsPostgres())
        GTEST_SKIP() << "the file database has no server";
    QTemporaryDir map;
    ASSERT_TRUE(map.isValid());
    const QString uitvoer = map.filePath(QStringLiteral("mededelingen.txt"));
    fflush(stderr);
    const int bewaard = ::dup(2);
    const int bestand = ::open(QFile::encodeName(uitvoer).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(bestand, 2);
    const bool gelukt = MaakVolledigeDatabase(Dm()) && MaakDocumentgroep(Dm(), Groep()) && MaakDocumentgroep(Dm(), Groep());
    fflush(stderr);
    ::dup2(bewaard, 2);
    ::close(bewaard);
    ::close(bestand);
    QFile f(uitvoer);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString tekst = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(gelukt) << Dm().LaatsteFout().toStdString();
    EXPECT_FALSE(tekst.contains(QLatin1String("NOTICE"))) << tekst.toStdString();
}

IB_DB_TESTS(DocumentgroepAanmaakTest);

}  // namespace
