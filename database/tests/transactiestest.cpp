/*
 * Checks nested transactions on one connection. Starts and ends are counted as levels, and only
 * the outermost end commits or rolls back; a rollback at an inner level is remembered until then.
 * The tests insert rows and count them afterwards to see what was kept.
 */
#include "database/datamodule.h"
#include "database/sqlbuilders.h"
#include "database/tests/dbtestfixture.h"
#include "foundation/tavfout.h"

namespace {

class TransactieTest : public ibtest::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        VoerUit("CREATE TABLE TavProef (ID" + SqlTypeAutoNummer + ", Getal" + SqlTypeInteger + ")");
    }
    void Voeg(int getal)
    {
        // ASSERT_EQ leaves only this helper, so the calling test goes on after a failed insert.
        ASSERT_EQ(Dm().ExecSQLAantal("INSERT INTO TavProef (Getal) VALUES (" + QString::number(getal) + ")"), 1);
    }
    int Aantal() { return Dm().TelRecords("TavProef", QString()); }
};

TEST_P(TransactieTest, AlleenDeBuitensteLaagTelt)
{
    EXPECT_FALSE(Dm().InTransactie());
    EXPECT_EQ(Dm().StartTransactie(), 1);
    Voeg(1);
    EXPECT_EQ(Dm().StartTransactie(), 2);
    Voeg(2);
    Dm().RollbackTransactie();
    EXPECT_TRUE(Dm().InTransactie());
    Dm().CommitTransactie();  // the outermost end still rolls back
    EXPECT_FALSE(Dm().InTransactie());
    EXPECT_EQ(Aantal(), 0);

    // The request was cleared: the next transaction commits.
    Dm().StartTransactie();
    Dm().StartTransactie();
    Voeg(3);
    Dm().CommitTransactie();
    Dm().CommitTransactie();
    EXPECT_EQ(Aantal(), 1);
}

TEST_P(TransactieTest, EindeZonderStartWordtGenegeerd)
{
    Dm().CommitTransactie();
    Dm().RollbackTransactie();
    // The level must stay at 0: below it, the next start would not count as the outermost.
    EXPECT_EQ(Dm().TransactieNiveau(), 0);
    // A later transaction still works as one, and commits.
    Dm().StartTransactie();
    Voeg(1);
    Dm().RollbackTransactie();
    EXPECT_EQ(Aantal(), 0);
    Dm().StartTransactie();
    Voeg(2);
    Dm().CommitTransactie();
    EXPECT_EQ(Aantal(), 1);
}

TEST_P(TransactieTest, MisluktStatementBreektTransactieNiet)
{
    Dm().StartTransactie();
    Voeg(1);
    // PostgreSQL refuses all further statements after an error in a transaction unless it goes
    // back to a savepoint, so the second insert shows that this happens.
    EXPECT_EQ(Dm().ExecSQLAantal("INSERT INTO Bestaatniet VALUES (1)"), -1);
    Voeg(2);
    Dm().CommitTransactie();
    EXPECT_EQ(Aantal(), 2);
}

TEST_P(TransactieTest, OpenTransactieBijAfsluitenWordtTeruggedraaid)
{
    Dm().StartTransactie();
    Dm().StartTransactie();
    Voeg(1);
    // The module is released with two levels open, and a new connection must not see the row.
    VrijDataModule();
    auto* dm = new TTavDataModule();
    Vul(dm->ConStrInfo());
    dm->OpenVerbinding(QString(), QString());
    EXPECT_EQ(dm->TelRecords("TavProef", QString()), 0);
}

TEST_P(TransactieTest, StartOpentGeslotenVerbinding)
{
    Dm().DisConnect();
    EXPECT_FALSE(Dm().IsVerbonden());
    Dm().StartTransactie();
    EXPECT_TRUE(Dm().IsVerbonden());
    Voeg(1);
    Dm().CommitTransactie();
    EXPECT_EQ(Aantal(), 1);
}

IB_DB_TESTS(TransactieTest);

}  // namespace
