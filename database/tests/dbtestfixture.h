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

#include "database/databaseaanmaak.h"
#include "database/datamodule.h"
#include "database/sqldialect.h"
#include "foundation/errormessage.h"
#include "testsupport/testenv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <string>

namespace ibtest {

enum class DbSoort { SQLite, PostgreSQL };

inline std::string DbSoortNaam(const ::testing::TestParamInfo<DbSoort>& info)
{
    return info.param == DbSoort::SQLite ? "SQLite" : "PostgreSQL";
}

// The PostgreSQL database of this test process; created at first use,
// dropped at the end of the test program.
class PgTestDatabase {
public:
    static const QString& Naam()
    {
        static PgTestDatabase db;
        return db.m_naam;
    }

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

private:
    class Opruimer : public ::testing::EmptyTestEventListener {
    public:
        explicit Opruimer(QString naam) : m_naam(std::move(naam)) {}
        void OnTestProgramEnd(const ::testing::UnitTest&) override
        {
            {
                QSqlDatabase db = Verbind(QStringLiteral("ibtest_beheer"), PgParameters().database);
                if (db.open()) {
                    QSqlQuery q(db);
                    q.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + m_naam + QStringLiteral(" WITH (FORCE)"));
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("ibtest_beheer"));
        }

    private:
        QString m_naam;
    };

    PgTestDatabase()
    {
        m_naam = QStringLiteral("ibtest_%1_%2")
                     .arg(QCoreApplication::applicationPid())
                     .arg(QRandomGenerator::global()->bounded(1000000));
        {
            QSqlDatabase db = Verbind(QStringLiteral("ibtest_beheer"), PgParameters().database);
            if (!db.open())
                throw std::runtime_error("PostgreSQL test server unreachable: " + db.lastError().text().toStdString());
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("CREATE DATABASE ") + m_naam))
                throw std::runtime_error("CREATE DATABASE failed: " + q.lastError().text().toStdString());
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("ibtest_beheer"));
        ::testing::UnitTest::GetInstance()->listeners().Append(new Opruimer(m_naam));
    }

    QString m_naam;
};

class DbTest : public ::testing::TestWithParam<DbSoort> {
protected:
    void SetUp() override
    {
        VrijDataModule();
        if (GetParam() == DbSoort::PostgreSQL) {
            IB_REQUIRE_PG();
            LeegPostgres();
        }
        Herverbind();
    }

    // Destroys the data module and connects a new one to the same database.
    void Herverbind()
    {
        VrijDataModule();
        m_dm = new TTavDataModule();
        Vul(m_dm->ConStrInfo());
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

    // Fills access settings that reach this test's database.
    void Vul(TConStrInfo& info) const
    {
        if (IsPostgres()) {
            const PgTestServer p = PgParameters();
            info.ProviderType = TProviderSoort::SqlServer;
            info.Authenticatie = dbauth::Wachtwoord;
            info.DataSource = p.host + QLatin1Char(':') + QString::number(p.port);
            info.InitialCatalog = PgTestDatabase::Naam();
            info.UserID = p.user;
            info.PassWord = p.password;
            info.SslModus = QStringLiteral("disable");
        } else {
            info.ProviderType = TProviderSoort::Jet;
            info.Authenticatie = dbauth::Bestand;
            info.DataSource = m_sqliteBestand;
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
    void LeegPostgres()
    {
        {
            QSqlDatabase db = PgTestDatabase::Verbind(QStringLiteral("ibtest_leeg"), PgTestDatabase::Naam());
            ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
            QSqlQuery q(db);
            for (const QString& sql : {QStringLiteral("SET client_min_messages = warning"),
                                       QStringLiteral("DROP SCHEMA IF EXISTS public CASCADE"),
                                       QStringLiteral("CREATE SCHEMA public")})
                ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
            for (const QString& sql : SqlDatabaseVoorbereiding(providersoort::PostgreSQL))
                ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("ibtest_leeg"));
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
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        HerstelFoutRoutineDiensten();
        ASSERT_TRUE(MaakVolledigeDatabase(Dm()));
    }
};

}  // namespace ibtest

#define IB_DB_TESTS(Suite)                                                                                 \
    INSTANTIATE_TEST_SUITE_P(Db, Suite,                                                                    \
                             ::testing::Values(ibtest::DbSoort::SQLite, ibtest::DbSoort::PostgreSQL), \
                             ibtest::DbSoortNaam)
