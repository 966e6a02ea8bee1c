// Status lines and tasks of a return on a complete client database.
#include "database/aangifteinfo.h"
#include "database/codetabellen.h"
#include "database/klanten.h"
#include "database/modulestaat.h"
#include "database/tavdataset.h"
#include "database/workflow.h"
#include "dbtestfixture.h"
#include "foundation/tavfout.h"

#include <QDate>

namespace {

// The tests add status lines to a return and check what follows from them: the task of the line,
// the task rows and the current task and status of the return itself. SetUp fills the code tables,
// sets the current user and stores one client; NieuweAangifte then gives that client a return at a
// chosen task. AddStatusregel does the work under test, and the Get functions and Tel read the
// outcome. TaskOfStatus needs no database and checks only the rule that turns a status into a
// task.
class WorkflowTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Task rows refer to the task codes through a foreign key, so the code tables are filled
        // before a test stores a task.
        VulCodeTabellen(Dm());
        ModuleStaat(Dm()).HuidigeGebruiker.ID = 7;
        TavKlantenRec k;
        k.NieuweKlant = true;
        BergKlant(Dm(), k);
        m_klant = k.ID;
    }
    qint32 NieuweAangifte(int taak)
    {
        TTavAangifteRec r;
        r.KlantID = m_klant;
        // Each return takes an earlier year, 2021, then 2020, so several returns of the one client
        // don't share a key.
        r.Jaar = 2021 - m_aantal++;
        r.Periode = 40;
        r.BelastingMiddel = 1;
        r.HuidigeTaakCode = taak;
        BergAangifteInfo(Dm(), r);
        return r.ID;
    }
    int Tel(const QString& sql)
    {
        TTavDataSet d(cursorsoort::Vooruit, sql);
        return d.Waarde(d.VeldNamen().first()).toInt();
    }
    qint32 m_klant = 0;
    int m_aantal = 0;
};

TEST(WorkflowTaak, TaskOfStatus)
{
    // The outcome depends on the current task as well as on the status: 8000 gives 800 for a
    // return at 800 but 600 for one at 300, and 3000 keeps 200 at 200 and 300 at 300.
    const struct {
        int cur, status, taak;
    } gevallen[] = {{200, 3300, 300}, {999, 3900, 600}, {800, 8000, 800}, {300, 8000, 600}, {300, 3000, 300},
                    {200, 3000, 200}, {100, 999, 200},  {999, 999, 600},  {300, 9500, 900}, {300, 9800, 300},
                    {300, 7000, 600}, {700, 7000, 700}, {999, 2040, 600}};
    for (const auto& g : gevallen)
        EXPECT_EQ(TaakVanStatus(g.cur, g.status), g.taak) << g.cur << " " << g.status;
}

TEST_P(WorkflowTest, NewReturnSkipsTasksOutsideItsWorkflow)
{
    const qint32 id = NieuweAangifte(200);
    // An empty date and user 0 are filled in by the function: today's date and the current user, 7
    // from SetUp.
    const qint32 regel = AddStatusregel(Dm(), id, 3300, QString(), 0, QStringLiteral("klaar"));
    TTavStatusRegelRec r;
    ASSERT_TRUE(GetStatusregel(Dm(), regel, r));
    EXPECT_EQ(r.TaakCode, 300);
    EXPECT_EQ(r.GebruikerID, 7);
    EXPECT_EQ(r.Datum, QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
    EXPECT_EQ(r.StatusOmschrijving, QStringLiteral("Aangifte invoeren afgerond"));
    TTavTaakRec t;
    ASSERT_TRUE(GetTaak(Dm(), id, 300, t));
    // The finished task 300 points to the new status line; the next task, 600, gets a row with no
    // status yet.
    EXPECT_EQ(t.StatusID, regel);
    ASSERT_TRUE(GetTaak(Dm(), id, 600, t));
    EXPECT_EQ(t.StatusID, 0);
    EXPECT_EQ(GetAangifteTaakCode(Dm(), id), 600);
    EXPECT_EQ(GetHuidigeStatusCode(Dm(), id), 3300);
    // User 0 finds a line of any user, here one of user 7; user 8 in the next check finds none.
    EXPECT_EQ(ZoekStatusregel(Dm(), id, 3300, 0, r.Datum), regel);
    EXPECT_EQ(ZoekStatusregel(Dm(), id, 3300, 8, QString()), 0);
    EXPECT_EQ(GetLaatsteStatusregelID(Dm(), id), regel);

    VoerUit(QStringLiteral("UPDATE TavStatusRegel SET Flag = 0 WHERE ID = ") + QString::number(regel));
    // A line with flag 0 no longer counts, and a return without a counting line reports 999.
    EXPECT_EQ(GetHuidigeStatusCode(Dm(), id), 999);
    EXPECT_EQ(ZoekStatusregel(Dm(), id, 3300, 0, QString()), 0);
}

TEST_P(WorkflowTest, TaskInWorkflowIsKeptAndFinishedReturnGoesBack)
{
    const qint32 metControle = NieuweAangifte(200);
    TTavTaakRec t;
    t.AangifteID = metControle;
    t.TaakCode = 400;
    // Because task 400 is in the workflow, the same status 3300 that led to 600 in the test above
    // now stops at 400.
    t.InWorkFlow = true;
    ASSERT_TRUE(VoegTaakToe(Dm(), t));
    AddStatusregel(Dm(), metControle, 3300, QString(), 0, QString());
    EXPECT_EQ(GetAangifteTaakCode(Dm(), metControle), 400);

    const qint32 gereed = NieuweAangifte(999);
    const qint32 regel = AddStatusregel(Dm(), gereed, 3900, QStringLiteral("01022022"), 3, QString());
    TTavStatusRegelRec r;
    ASSERT_TRUE(GetStatusregel(Dm(), regel, r));
    // For a return at 999, status 3900 belongs to task 600, while the return itself goes back to
    // 300 and keeps a row for 999 without a status.
    EXPECT_EQ(r.TaakCode, 600);
    EXPECT_EQ(GetAangifteTaakCode(Dm(), gereed), 300);
    ASSERT_TRUE(GetTaak(Dm(), gereed, 999, t));
    EXPECT_EQ(t.StatusID, 0);
}

TEST_P(WorkflowTest, FailedStatusChangeLeavesNothing)
{
    try {
        AddStatusregel(Dm(), 0, 3300, QString(), 0, QString());
        // ADD_FAILURE lets the test go on with the rollback part below, where FAIL would end it.
        ADD_FAILURE();
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("AddStatusregel: AangifteId is 0"));
    }
    // A task row that cannot be inserted (an unknown task code breaks its
    // foreign key) rolls back the whole change, the line included.
    const qint32 id = NieuweAangifte(200);
    // The status codes of task 600 go first, so no row still points to the task code when that is
    // deleted.
    VoerUit(QStringLiteral("DELETE FROM TavStatusCode WHERE TaakCode = 600"));
    VoerUit(QStringLiteral("DELETE FROM TavTaakCode WHERE Code = 600"));
    EXPECT_ANY_THROW(AddStatusregel(Dm(), id, 3300, QString(), 0, QString()));
    // Level 0 shows that each opened transaction level was also ended; a level left open would
    // pull later work into the same transaction.
    EXPECT_EQ(Dm().TransactieNiveau(), 0);
    EXPECT_EQ(Tel(QStringLiteral("SELECT COUNT(*) FROM TavStatusRegel")), 0);
    EXPECT_EQ(Tel(QStringLiteral("SELECT COUNT(*) FROM TavTaken")), 0);
    EXPECT_EQ(GetAangifteTaakCode(Dm(), id), 200);
}

TEST_P(WorkflowTest, TasksAndRequestsStoreZeroAsNullAndKeepUnchangedStamp)
{
    const qint32 id = NieuweAangifte(200);
    TTavTaakRec t;
    t.AangifteID = id;
    t.TaakCode = 400;
    t.Werklast = 5;
    t.PlanningsDatum = QStringLiteral("15032022");
    BergTaak(Dm(), t);
    EXPECT_EQ(Tel(QStringLiteral("SELECT COUNT(*) FROM TavTaken WHERE ToegewezenAanID IS NULL")), 1);
    TTavTaakRec terug;
    ASSERT_TRUE(GetTaak(Dm(), id, 400, terug));
    EXPECT_EQ(terug.ToegewezenAanID, 0);
    EXPECT_EQ(terug.PlanningsDatum, QStringLiteral("15032022"));
    EXPECT_EQ(terug.TaakOmschrijving, QStringLiteral("Controleren"));
    // The return has no task 100, so planning it raises an error. For task 400 the zeros clear the
    // planned date set above.
    EXPECT_THROW(BijwerkenPlanning(Dm(), id, 100, 0, 0), ETavFout);
    BijwerkenPlanning(Dm(), id, 400, 0, 0);
    ASSERT_TRUE(GetTaak(Dm(), id, 400, terug));
    EXPECT_EQ(terug.PlanningsDatum, QString());

    TTavOpvraagRec o;
    o.AangifteID = id;
    o.TaakCode = 300;
    o.OpvraagOmschr = QStringLiteral("Jaaropgaven");
    BergOpvraag(Dm(), o);
    // A stamp far in the past makes any renewal visible when the unchanged request is stored
    // again.
    VoerUit(QStringLiteral("UPDATE TavOpvraag SET DatumMutatie = '2000-01-01 00:00:00'"));
    TTavOpvraagRec gelezen;
    ASSERT_TRUE(GetOpvraag(Dm(), o.ID, gelezen));
    const TDatumTijd oud = gelezen.DatumMutatie;
    BergOpvraag(Dm(), gelezen);
    ASSERT_TRUE(GetOpvraag(Dm(), o.ID, gelezen));
    EXPECT_EQ(gelezen.DatumMutatie, oud);
    EXPECT_EQ(gelezen.GebruikerID, 0);
}

}  // namespace

IB_DB_TESTS(WorkflowTest);
