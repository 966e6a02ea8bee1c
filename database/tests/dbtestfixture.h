#pragma once

// Test fixture for database tests: every test runs once on SQLite and once on
// the PostgreSQL test server.
//
//   class MijnTest : public ibtest::DbTest {};
//   TEST_P(MijnTest, Iets) { ... Dm() ... VoerUit("CREATE TABLE ...") ... }
//   IB_DB_TESTS(MijnTest);
//
// SetUp gives each test an empty database and a connected data module
// (GetDataModule()): on SQLite a new database file, on PostgreSQL an emptied
// schema "public" in a database of its own for this test process (unique name,
// created at first use and dropped when the test program ends; several
// programs may run at the same time). TearDown destroys the data module.
// Without a PostgreSQL server the PostgreSQL run is skipped, or fails when
// IB_PG_REQUIRED=1.
//
// VolledigeDbTest gives each test a complete client database instead. Making
// one takes far longer than copying one, so it is made once per engine and
// build of the test program, as a template (a file beside the program; a
// database "ibtest_mal_..." on the server), and each test starts on a fresh
// copy of it with an identity of its own.

#include "database/databaseaanmaak.h"
#include "database/datamodule.h"
#include "database/sqldialect.h"
#include "foundation/errormessage.h"
#include "testsupport/testenv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <functional>
#include <string>

namespace ibtest {

enum class DbSoort { SQLite, PostgreSQL };

inline std::string DbSoortNaam(const ::testing::TestParamInfo<DbSoort>& info)
{
    return info.param == DbSoort::SQLite ? "SQLite" : "PostgreSQL";
}

// The templates are made anew for every build of the test program: the
// program's name and a key of its size and time of building.
struct MalSleutel {
    static QString Programma()
    {
        return QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLower().replace(QLatin1Char('-'), QLatin1Char('_'));
    }
    static QString Sleutel()
    {
        const QFileInfo programma(QCoreApplication::applicationFilePath());
        const QByteArray kenmerk = programma.absoluteFilePath().toUtf8() + '|' + QByteArray::number(programma.size()) + '|' +
                                   QByteArray::number(programma.lastModified().toMSecsSinceEpoch());
        return QString::fromLatin1(QCryptographicHash::hash(kenmerk, QCryptographicHash::Sha1).toHex().left(12));
    }
};

// The PostgreSQL database of this test process; made at first use, dropped at
// the end of the test program.
class PgTestDatabase {
public:
    static const QString& Naam() { return Staat().m_naam; }

    // A connection with the test server's parameters to the given database.
    static QSqlDatabase Verbind(const QString& verbinding, const QString& database)
    {
        const PgTestServer p = PgParameters();
        QSqlDatabase db = QSqlDatabase::contains(verbinding) ? QSqlDatabase::database(verbinding, false)
                                                             : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), verbinding);
        db.setHostName(p.host);
        db.setPort(p.port);
        db.setUserName(p.user);
        db.setPassword(p.password);
        db.setDatabaseName(database);
        db.setConnectOptions(QStringLiteral("sslmode=disable"));
        return db;
    }

    // Runs statements on the server's maintenance database; the first error
    // is returned, an empty text when all went well.
    static QString Beheer(const std::function<QString(QSqlQuery&)>& werk)
    {
        QString fout;
        {
            QSqlDatabase db = Verbind(QStringLiteral("ibtest_beheer"), PgParameters().database);
            if (!db.open()) {
                fout = QStringLiteral("PostgreSQL test server unreachable: ") + db.lastError().text();
            } else {
                QSqlQuery q(db);
                fout = werk(q);
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("ibtest_beheer"));
        return fout;
    }

    static QString Voer(QSqlQuery& q, const QString& sql)
    {
        return q.exec(sql) ? QString() : sql + QStringLiteral(": ") + q.lastError().text();
    }

    // The database of this process exists (an empty one when it is new).
    static QString Zorg()
    {
        if (Staat().m_bestaat)
            return QString();
        const QString fout = Beheer([](QSqlQuery& q) { return Voer(q, QStringLiteral("CREATE DATABASE ") + Naam()); });
        Staat().m_bestaat = fout.isEmpty();
        return fout;
    }

    // The database of this process becomes a new copy of the template.
    static QString KopieerVan(const QString& mal)
    {
        const QString fout = Beheer([&mal](QSqlQuery& q) {
            QString f = Voer(q, QStringLiteral("DROP DATABASE IF EXISTS ") + Naam() + QStringLiteral(" WITH (FORCE)"));
            if (f.isEmpty())
                // A file copy of a small template is faster than writing
                // it through the log.
                f = Voer(q, QStringLiteral("CREATE DATABASE ") + Naam() + QStringLiteral(" TEMPLATE ") + mal +
                                QStringLiteral(" STRATEGY FILE_COPY"));
            return f;
        });
        Staat().m_bestaat = fout.isEmpty();
        return fout;
    }

    // Empties schema "public" of a database and prepares it as the program
    // prepares a new one.
    static QString MaakLeeg(const QString& database)
    {
        QString fout;
        {
            QSqlDatabase db = Verbind(QStringLiteral("ibtest_leeg"), database);
            if (!db.open()) {
                fout = db.lastError().text();
            } else {
                QSqlQuery q(db);
                QStringList stappen{QStringLiteral("SET client_min_messages = warning"),
                                    QStringLiteral("DROP SCHEMA IF EXISTS public CASCADE"), QStringLiteral("CREATE SCHEMA public")};
                stappen << SqlDatabaseVoorbereiding(providersoort::PostgreSQL);
                for (const QString& sql : stappen)
                    if (fout.isEmpty())
                        fout = Voer(q, sql);
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("ibtest_leeg"));
        return fout;
    }

private:
    class Opruimer : public ::testing::EmptyTestEventListener {
    public:
        explicit Opruimer(QString naam) : m_naam(std::move(naam)) {}
        void OnTestProgramEnd(const ::testing::UnitTest&) override
        {
            if (Staat().m_bestaat)
                Beheer([this](QSqlQuery& q) {
                    return Voer(q, QStringLiteral("DROP DATABASE IF EXISTS ") + m_naam + QStringLiteral(" WITH (FORCE)"));
                });
        }

    private:
        QString m_naam;
    };

    static PgTestDatabase& Staat()
    {
        static PgTestDatabase db;
        return db;
    }

    PgTestDatabase()
    {
        m_naam = QStringLiteral("ibtest_%1_%2")
                     .arg(QCoreApplication::applicationPid())
                     .arg(QRandomGenerator::global()->bounded(1000000));
        ::testing::UnitTest::GetInstance()->listeners().Append(new Opruimer(m_naam));
    }

    QString m_naam;
    bool m_bestaat = false;
};

class DbTest : public ::testing::TestWithParam<DbSoort> {
protected:
    void SetUp() override
    {
        VrijDataModule();
        if (GetParam() == DbSoort::PostgreSQL) {
            IB_REQUIRE_PG();
            if (Volledig()) {
                const QString fout = PgTestDatabase::KopieerVan(PgMal());
                ASSERT_TRUE(fout.isEmpty()) << fout.toStdString();
            } else {
                QString fout = PgTestDatabase::Zorg();
                if (fout.isEmpty())
                    fout = PgTestDatabase::MaakLeeg(PgTestDatabase::Naam());
                ASSERT_TRUE(fout.isEmpty()) << fout.toStdString();
            }
        } else if (Volledig()) {
            const QString mal = SqliteMal();
            ASSERT_FALSE(mal.isEmpty());
            ASSERT_TRUE(QFile::copy(mal, m_sqliteBestand)) << mal.toStdString();
        }
        Herverbind();
    }

    // Whether the test starts on a complete client database.
    virtual bool Volledig() const { return false; }

    // Destroys the data module and connects a new one to the same database.
    void Herverbind()
    {
        VrijDataModule();
        m_dm = new TTavDataModule();
        Vul(m_dm->ConStrInfo());
        m_dm->OpenVerbinding(QString(), QString());
    }

    // Destroys the data module and connects a new one to the same database
    // as another login of the server; SQLite knows no logins, there it is
    // Herverbind.
    void HerverbindAls(const QString& login, const QString& wachtwoord)
    {
        VrijDataModule();
        m_dm = new TTavDataModule();
        Vul(m_dm->ConStrInfo());
        if (IsPostgres())
            m_dm->OpenVerbinding(login, wachtwoord);
        else
            m_dm->OpenVerbinding(QString(), QString());
    }

    void TearDown() override
    {
        VrijDataModule();
        m_dm = nullptr;
    }

    bool IsPostgres() const { return GetParam() == DbSoort::PostgreSQL; }
    int Soort() const { return IsPostgres() ? providersoort::PostgreSQL : providersoort::SQLite; }
    TTavDataModule& Dm() { return *m_dm; }
    // Whether set-up made a data module: not when the test was skipped
    // (no PostgreSQL server) or its set-up failed.
    bool HeeftDm() const { return m_dm != nullptr; }

    // Fills access settings that reach this test's database.
    void Vul(TConStrInfo& info) const { VulVoor(info, IsPostgres(), IsPostgres() ? PgTestDatabase::Naam() : m_sqliteBestand); }

    static void VulVoor(TConStrInfo& info, bool postgres, const QString& database)
    {
        if (postgres) {
            const PgTestServer p = PgParameters();
            info.ProviderType = TProviderSoort::SqlServer;
            info.Authenticatie = dbauth::Wachtwoord;
            info.DataSource = p.host + QLatin1Char(':') + QString::number(p.port);
            info.InitialCatalog = database;
            info.UserID = p.user;
            info.PassWord = p.password;
            info.SslModus = QStringLiteral("disable");
        } else {
            info.ProviderType = TProviderSoort::Jet;
            info.Authenticatie = dbauth::Bestand;
            info.DataSource = database;
        }
    }

    // Runs a statement outside the data module's log; fails the test on an error.
    void VoerUit(const QString& sql)
    {
        QSqlQuery q(Dm().Verbinding());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }

    // A text column type that compares without case on both engines.
    static QString TekstKolom(int lengte) { return SqlTekstType(lengte); }

private:
    // Makes a complete client database in the given database with a data
    // module of its own; false when that failed.
    static bool MaakVolledig(bool postgres, const QString& database)
    {
        VrijDataModule();
        bool goed = false;
        {
            auto* dm = new TTavDataModule();
            VulVoor(dm->ConStrInfo(), postgres, database);
            dm->OpenVerbinding(QString(), QString());
            goed = dm->IsVerbonden() && MaakVolledigeDatabase(*dm);
            // A file that holds everything itself: no write-ahead log beside it.
            if (goed && !postgres)
                goed = dm->ExecSQL(QStringLiteral("PRAGMA journal_mode = DELETE"), false);
        }
        VrijDataModule();
        return goed;
    }

    // The SQLite template of this build of the test program; empty when it
    // could not be made.
    static QString SqliteMal()
    {
        static QString mal;
        if (!mal.isEmpty() && QFileInfo::exists(mal))
            return mal;
        const QString map = QCoreApplication::applicationDirPath() + QStringLiteral("/dbtest-mal");
        QDir().mkpath(map);
        const QString programma = MalSleutel::Programma();
        const QString naam = map + QLatin1Char('/') + programma + QLatin1Char('-') + MalSleutel::Sleutel() + QStringLiteral(".sqlite");
        // One program of several that start at once makes it; the others wait.
        QLockFile slot(map + QLatin1Char('/') + programma + QStringLiteral(".lock"));
        slot.setStaleLockTime(0);
        if (!slot.lock())
            return QString();
        if (!QFileInfo::exists(naam)) {
            const QString bouw = naam + QStringLiteral(".bouw") + QString::number(QCoreApplication::applicationPid());
            QFile::remove(bouw);
            if (!MaakVolledig(false, bouw)) {
                QFile::remove(bouw);
                return QString();
            }
            for (const QString& oud : QDir(map).entryList({programma + QStringLiteral("-*.sqlite")}, QDir::Files))
                QFile::remove(map + QLatin1Char('/') + oud);
            if (!QFile::rename(bouw, naam))
                return QString();
        }
        mal = naam;
        return mal;
    }

    // The PostgreSQL template of this build of the test program.
    static QString PgMal()
    {
        static QString mal;
        if (!mal.isEmpty())
            return mal;
        const QString voorvoegsel = QStringLiteral("ibtest_mal_") + MalSleutel::Programma() + QLatin1Char('_');
        const QString naam = voorvoegsel + MalSleutel::Sleutel();
        const QString bouw = naam + QStringLiteral("_bouw");
        // One program of several that start at once makes it, under a lock
        // of the server; the others wait for it.
        QString fout;
        {
            QSqlDatabase db = PgTestDatabase::Verbind(QStringLiteral("ibtest_mal"), PgParameters().database);
            if (!db.open())
                return QString();
            QSqlQuery q(db);
            const QString slot = QStringLiteral("SELECT pg_advisory_lock(hashtext('") + voorvoegsel + QStringLiteral("'))");
            fout = PgTestDatabase::Voer(q, slot);
            bool bestaat = false;
            if (fout.isEmpty() && q.exec(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = '") + naam + QLatin1Char('\'')))
                bestaat = q.next();
            if (fout.isEmpty() && !bestaat) {
                QStringList oude;
                if (q.exec(QStringLiteral("SELECT datname FROM pg_database WHERE datname LIKE '") + voorvoegsel +
                           QStringLiteral("%'")))
                    while (q.next())
                        oude << q.value(0).toString();
                for (const QString& oud : oude)
                    PgTestDatabase::Voer(q, QStringLiteral("DROP DATABASE IF EXISTS ") + oud + QStringLiteral(" WITH (FORCE)"));
                fout = PgTestDatabase::Voer(q, QStringLiteral("CREATE DATABASE ") + bouw);
                if (fout.isEmpty())
                    fout = PgTestDatabase::MaakLeeg(bouw);
                if (fout.isEmpty() && !MaakVolledig(true, bouw))
                    fout = QStringLiteral("complete database not made");
                if (fout.isEmpty())
                    fout = PgTestDatabase::Voer(q, QStringLiteral("ALTER DATABASE ") + bouw + QStringLiteral(" RENAME TO ") + naam);
                if (!fout.isEmpty())
                    PgTestDatabase::Voer(q, QStringLiteral("DROP DATABASE IF EXISTS ") + bouw + QStringLiteral(" WITH (FORCE)"));
            }
            q.exec(QStringLiteral("SELECT pg_advisory_unlock(hashtext('") + voorvoegsel + QStringLiteral("'))"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("ibtest_mal"));
        if (!fout.isEmpty()) {
            ADD_FAILURE() << fout.toStdString();
            return QString();
        }
        mal = naam;
        return mal;
    }

    QString NieuwSqliteBestand()
    {
        static int volgnummer = 0;
        const QString map = TestHome() + QStringLiteral("/databases");
        QDir().mkpath(map);
        const QString naam = map + QStringLiteral("/test%1.sqlite").arg(++volgnummer);
        QFile::remove(naam);
        return naam;
    }

    TTavDataModule* m_dm = nullptr;
    QString m_sqliteBestand = NieuwSqliteBestand();
};

// A database test on a complete client database (every table made), with the
// error routine's services cleared so that no dialog is shown.
class VolledigeDbTest : public DbTest {
protected:
    bool Volledig() const override { return true; }
    void SetUp() override
    {
        HerstelFoutRoutineDiensten();
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Each copy is a database of its own.
        QSqlQuery q(Dm().Verbinding());
        q.prepare(QStringLiteral("UPDATE TavDatabaseInfo SET DbGUID = ?"));
        q.addBindValue(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
};

}  // namespace ibtest

#define IB_DB_TESTS(Suite)                                                                                 \
    INSTANTIATE_TEST_SUITE_P(Db, Suite,                                                                    \
                             ::testing::Values(ibtest::DbSoort::SQLite, ibtest::DbSoort::PostgreSQL), \
                             ibtest::DbSoortNaam)
