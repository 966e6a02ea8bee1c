#pragma once

// What the process tests of an office on the PostgreSQL test server share.
// In the child (the program run as an adviser): waiting for the test's sign
// and saving with the keys. In the parent: a workstation of its own per
// adviser, his runs of the program, the administrator's creation command
// with the README's settings file and statements, and a fixture that sets the
// office up as the README does.

#include "app/tests/deur/deurhulp.h"
#include "app/tests/deur/routehulp.h"
#include "app/tests/deur/serverhulp.h"
#include "shell/openaangifte.h"
#include "shell/orvhoofdform.h"
#include "testsupport/testenv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <string>

namespace deur {

// Both streams and the exit code of a run, for a failing check's message.
inline std::string Uitslag(const Uitkomst& u) { return "code " + std::to_string(u.code) + "\n" + deur::Verslag(u); }

// Waits, with the program's events running, until the file `naam` in the
// home exists; false after the limit for a child.
inline bool WachtOpTeken(const QString& naam)
{
    const QString pad = QDir::homePath() + u'/' + naam;
    QElapsedTimer klok;
    klok.start();
    while (!QFileInfo::exists(pad)) {
        if (klok.elapsed() > ibtest::KindLimietMs) return false;
        Verwerk();
        QThread::msleep(20);
    }
    return true;
}

// Ctrl+S, then whether the return is still to be saved.
inline void Opslaan(TOrvHoofdForm& hoofd, QTextStream& uit, const QString& wanneer)
{
    Druk(Qt::Key_S, Qt::ControlModifier);
    for (int i = 0; i < 10; ++i) Verwerk();
    Meld(uit, QStringLiteral("OPGESLAGEN %1 %2 GEWIJZIGD %3").arg(wanneer).arg(hoofd.DocumentID).arg(AangifteGewijzigd() ? 1 : 0));
}

// One value of a query (an empty text on an error, with the error in `fout`).
inline QString Waarde(const QString& host, int poort, const QString& gebruiker, const QString& wachtwoord,
                      const QString& database, const QString& sql, QString* fout = nullptr)
{
    const QString naam = QStringLiteral("serverroute_lees");
    QString waarde;
    {
        QSqlDatabase db = Verbinding(naam, host, poort, gebruiker, wachtwoord, database);
        QSqlQuery q(db);
        if (!db.open()) {
            if (fout) *fout = db.lastError().text();
        } else if (!q.exec(sql) || !q.next()) {
            if (fout) *fout = q.lastError().text();
        } else {
            waarde = q.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(naam);
    return waarde;
}

// A workstation: a home of its own whose local settings name the office's
// server, as the README's settings file does (without a password).
struct TWerkplek {
    QTemporaryDir home;
    void ZetServer(const QString& host, int poort, const QString& database)
    {
        const QString map = home.path() + QStringLiteral("/data/Tarvonik/Instellingen");
        QDir().mkpath(map);
        QFile f(map + QStringLiteral("/TarvonikLokaal.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[Algemeen]\r\nProviderType=SQLSERVER\r\nDataSource=%1:%2\r\nInitialCatalog=%3\r\n"
                               "dbAuthentication=4\r\nSslMode=disable\r\n")
                    .arg(host)
                    .arg(poort)
                    .arg(database)
                    .toUtf8());
    }
    // The README's settings file in the folder where the first start looks
    // for the office's central file, as an office would type it (LF line
    // ends); the test server runs without SSL. Its bytes.
    QByteArray ZetKantoorbestand(const QString& host, int poort, const QString& database, const QString& beheerder,
                                 const QString& groep)
    {
        const QByteArray tekst = QStringLiteral("[Algemeen]\nProviderType=SQLSERVER\nDataSource=%1:%2\nInitialCatalog=%3\n"
                                                "UserID=%4\ndbAuthentication=4\nDocumentgroep=%5\nSslMode=disable\n")
                                     .arg(host)
                                     .arg(poort)
                                     .arg(database, beheerder, groep)
                                     .toUtf8();
        const QString map = home.path() + QStringLiteral("/data/Tarvonik/Instellingen");
        QDir().mkpath(map);
        QFile f(Kantoorbestand());
        if (!f.open(QIODevice::WriteOnly) || f.write(tekst) != tekst.size()) return {};
        return tekst;
    }
    QString Kantoorbestand() const { return home.path() + QStringLiteral("/data/Tarvonik/Instellingen/TarvonikNetwerk.ini"); }
    void Teken(const QString& naam)
    {
        QFile f(home.path() + u'/' + naam);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
};

inline QProcessEnvironment Omgeving(const QString& home)
{
    QProcessEnvironment env = ibtest::OmgevingMetHome(home);
    env.remove(QStringLiteral("PGPASSWORD"));
    ibtest::ZonderLekcontrole(env);
    return env;
}

// An adviser's run of the program, started and left running.
// `programma`: this test program in another folder (an installation of its
// own, with its own settings file beside it); by default this one.
inline std::unique_ptr<QProcess> StartAdviseur(TWerkplek& plek, const QString& login, const QString& wachtwoord,
                                               const QString& scenario, const QStringList& parameters = {},
                                               const QString& programma = {})
{
    QProcessEnvironment env = Omgeving(plek.home.path());
    env.insert(QStringLiteral("IB_ADVISEUR"), login);
    env.insert(QStringLiteral("IB_ADVISEUR_WACHTWOORD"), wachtwoord);
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(env);
    p->setWorkingDirectory(plek.home.path());
    p->start(programma.isEmpty() ? QCoreApplication::applicationFilePath() : programma,
             QStringList{QStringLiteral("--programma"), scenario} + parameters);
    return p;
}

// Reads the child's output until a line starts with `regel`; false when it
// ends or takes longer than the limit for a child.
inline bool WachtOpRegel(QProcess& p, QString& gelezen, const QString& regel)
{
    QElapsedTimer klok;
    klok.start();
    while (klok.elapsed() < ibtest::KindLimietMs) {
        p.waitForReadyRead(100);
        gelezen += QString::fromLocal8Bit(p.readAllStandardOutput());
        if (!Regel(gelezen, regel).isEmpty()) return true;
        if (p.state() == QProcess::NotRunning) return false;
    }
    return false;
}

inline Uitkomst Adviseur(TWerkplek& plek, const QString& login, const QString& wachtwoord, const QString& scenario,
                         const QStringList& parameters = {}, const QString& programma = {})
{
    auto p = StartAdviseur(plek, login, wachtwoord, scenario, parameters, programma);
    return WachtOpKind(*p);
}

// The administrator's creation command with the README's settings file; the
// password comes from his ~/.pgpass.
inline Uitkomst MaakDatabase(const QString& home, const QString& instellingen)
{
    QProcess p;
    p.setProcessEnvironment(Omgeving(home));
    p.setWorkingDirectory(home);
    p.start(QStringLiteral(IB_PROGRAMMA), {QStringLiteral("--maak-database"), instellingen});
    return WachtOpKind(p);
}

inline void SchrijfBeheer(const QString& home, const QString& host, int poort, const QString& database, const QString& beheerder,
                          const QString& wachtwoord, QString& instellingen, const QString& ssl = QStringLiteral("SslMode=disable\n"))
{
    QFile pgpass(home + QStringLiteral("/.pgpass"));
    ASSERT_TRUE(pgpass.open(QIODevice::WriteOnly));
    pgpass.write(QStringLiteral("%1:%2:*:%3:%4\n").arg(host).arg(poort).arg(beheerder, wachtwoord).toUtf8());
    pgpass.close();
    pgpass.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    instellingen = home + QStringLiteral("/TarvonikNetwerk.ini");
    QFile ini(instellingen);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[Algemeen]\nProviderType=SQLSERVER\nDataSource=%1:%2\nInitialCatalog=%3\nUserID=%4\n"
                             "dbAuthentication=4\n%5Documentgroep=kantoor_%6\n")
                  .arg(host)
                  .arg(poort)
                  .arg(database, beheerder, ssl)
                  .arg(QCoreApplication::applicationPid())
                  .toUtf8());
}

// The README's statements that add an adviser who may make clients.
inline QStringList AdviseurToevoegen(const QString& login, const QString& wachtwoord, const QString& groep)
{
    return {QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(login, wachtwoord),
            QStringLiteral("GRANT qx_user TO %1").arg(login), QStringLiteral("GRANT qx_dorop TO %1").arg(login),
            QStringLiteral("GRANT %1 TO %2").arg(groep, login),
            QStringLiteral("GRANT qx_lijstop TO %1").arg(login)};
}

// An office as the README sets it up, on the PostgreSQL test server, with
// names of this test process: the administrator's role, the office's
// database and document group, and the advisers Jan and Piet (made by the
// test when it needs them); all of it removed before and after each test.
class TKantoorServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        IB_REQUIRE_PG();
        server = ibtest::PgParameters();
        pid = QString::number(QCoreApplication::applicationPid());
        database = QStringLiteral("ib_kantoor_") + pid;
        beheerder = QStringLiteral("ib_beheer_") + pid;
        groep = QStringLiteral("kantoor_") + pid;
        jan = QStringLiteral("ib_jan_") + pid;
        piet = QStringLiteral("ib_piet_") + pid;
        vreemd = QStringLiteral("ib_vreemd_") + pid;
        Opruimen();
    }
    void TearDown() override
    {
        if (!server.host.isEmpty()) Opruimen();
    }
    void Opruimen()
    {
        VoerUitOp(server.host, server.port, server.user, server.password, server.database,
                  {QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database)});
        for (const QString& rol : {jan, piet, vreemd, groep, beheerder})
            VoerUitOp(server.host, server.port, server.user, server.password, server.database,
                      {QStringLiteral("DROP ROLE IF EXISTS %1").arg(rol)});
    }
    QString Beheer(const QStringList& opdrachten)
    {
        return VoerUitOp(server.host, server.port, beheerder, beheerWachtwoord, database, opdrachten);
    }
    // The office as the README makes it: the administrator, who may make
    // databases, the database with its first group, and Jan, an adviser who
    // makes clients.
    void MaakKantoor()
    {
        ASSERT_EQ(Superuser(QStringLiteral("CREATE ROLE %1 LOGIN CREATEDB CREATEROLE PASSWORD '%2'").arg(beheerder, beheerWachtwoord)),
                  QString());
        const Uitkomst maak = MaakDatabaseAlsBeheerder();
        ASSERT_EQ(maak.code, 0) << Uitslag(maak);
        ASSERT_EQ(Beheer(AdviseurToevoegen(jan, adviseurWachtwoord, groep)), QString());
    }
    QString Superuser(const QString& sql)
    {
        return VoerUitOp(server.host, server.port, server.user, server.password, server.database, {sql});
    }
    // The creation command from the administrator's home, with the README's
    // settings file there.
    Uitkomst MaakDatabaseAlsBeheerder()
    {
        if (instellingen.isEmpty())
            SchrijfBeheer(beheerHome.path(), server.host, server.port, database, beheerder, beheerWachtwoord, instellingen);
        return MaakDatabase(beheerHome.path(), instellingen);
    }

    QTemporaryDir beheerHome;
    QString instellingen;
    ibtest::PgTestServer server;
    QString pid, database, beheerder, groep, jan, piet, vreemd;
    const QString beheerWachtwoord = QStringLiteral("Beheer-Wachtwoord-1");
    const QString adviseurWachtwoord = QStringLiteral("Adviseur-Wachtwoord-1");
};

}  // namespace deur
