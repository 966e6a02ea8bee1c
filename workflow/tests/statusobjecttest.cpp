// The workflow state of a return on a complete client database (SQLite and
// PostgreSQL): filling normalises and stores the task rows, the planning and
// the roles; storing derives the current task.
#include "database/aangifteinfo.h"
#include "database/aanslagen.h"
#include "database/codetabellen.h"
#include "database/klanten.h"
#include "database/klantenlijst.h"
#include "database/modulestaat.h"
#include "database/tavdataset.h"
#include "database/tests/dbtestfixture.h"
#include "database/tests/klantmetaangifte.h"
#include "database/uitschatvelden.h"
#include "database/workflow.h"
#include "foundation/errormessage.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/tavfout.h"
#include "workflow/klantgebruiker.h"
#include "workflow/planninginstellingen.h"
#include "workflow/statusobject.h"

#include <set>

namespace {

// The month is counted on from January of the given year, so it may pass 12. The result is
// ddmmyyyy text, and it is empty when the month is zero or negative or the year is zero.
TEST(PlanMaand2Datum, LastWorkingDayOfThePlanningMonth)
{
    // Month 25 of 2021 is two full years and one month on, so it ends at 31 January 2023. February
    // 2024 gives the 28th although the 29th is a Thursday: the fixed month length decides there,
    // not the weekend rule.
    const struct {
        int maand, jaar;
        const char* datum;
    } gevallen[] = {
        {14, 2022, "28022023"},  // a later month runs on into the next year
        {0, 2022, ""},           {3, 0, ""},          {-1, 2022, ""},
        {4, 2022, "29042022"},   // Saturday 30 April: back to Friday
        {7, 2022, "29072022"},   // Sunday 31 July: back to Friday
        {12, 2021, "31122021"},  {25, 2021, "31012023"},
        {2, 2024, "28022024"},   // February ends on the 28th in a leap year too
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(PlanMaand2Datum(g.maand, g.jaar), QLatin1String(g.datum)) << g.maand << " " << g.jaar;
}

TEST(PlanningInstellingen, ReadDefaultsAndWhatWasWritten)
{
    // PlanningInstellingen() hands out one shared object, so the test starts by resetting it to
    // its defaults.
    PlanningInstellingen() = TPlanningInstellingen();
    PlanningInstellingen().AssAccInstellingen = {1, 2, 3, 0, 4};
    PlanningInstellingen().InstellingControleren = QStringLiteral("a");
    SchrijfPlanningInstellingen();
    PlanningInstellingen() = TPlanningInstellingen();
    // The nines stand for stale values: if the read skipped a role, a 9 would remain and the
    // comparison below would fail.
    PlanningInstellingen().AssAccInstellingen.fill(9);
    LeesPlanningInstellingen();
    EXPECT_EQ(PlanningInstellingen().AssAccInstellingen, (std::array<int, 5>{1, 2, 3, 0, 4}));
    EXPECT_EQ(PlanningInstellingen().InstellingControleren, QStringLiteral("a"));
    // This setting was not assigned anywhere above, so the v is its default.
    EXPECT_EQ(PlanningInstellingen().InstellingWachtOpAkkoord, QStringLiteral("v"));
    // One role is stored as text that is no number. Reading it gives 4, not an error and not the 1
    // that was stored before.
    SchrijfInstelling(QStringLiteral("StatusAangifte"), QStringLiteral("AssAccVoorbereiden"), QStringLiteral("x"));
    LeesPlanningInstellingen();
    EXPECT_EQ(PlanningInstellingen().AssAccInstellingen[0], 4);
    // The stored settings outlive this test, so the defaults are written back for the tests that
    // follow.
    PlanningInstellingen() = TPlanningInstellingen();
    SchrijfPlanningInstellingen();
}

// Each test gets a complete database with code tables, users 1 to 25, one client and known
// planning settings. Messages are collected instead of shown. The helpers write rows directly or
// read them back, so that a test can compare what TStatusObject holds with what it stored.
class StatusObjectTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        // A skip or fatal failure in the base only ends the base's SetUp. Without this return the
        // lines below would go on without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        VulCodeTabellen(Dm());
        // User 7 is the current user; the tests that ask whose task it is depend on this number.
        ModuleStaat(Dm()).HuidigeGebruiker.ID = 7;
        // The tests assign tasks to these users and link clients to them. An ID outside 1 to 25,
        // such as 4711, serves as the user that does not exist.
        for (int id = 1; id <= 25; ++id)
            VoerUit(QStringLiteral("INSERT INTO TavGebruikers (ID, Gebruikersnaam, Naam, Flag) VALUES (%1, 'g%1', "
                                   "'Gebruiker %1', 1)")
                        .arg(id));
        m_klant = NieuweKlant();
        // Every message is recorded and answered at once with m_antwoord, so no dialog waits for
        // input and a test can count what was said.
        FoutRoutineDiensten().toonMelding = [this](const QString& melding, TMsgDlgType, TMsgDlgButtons, int) {
            m_meldingen << melding;
            return m_antwoord;
        };
        // The baseline for the tests: v lets tasks 400 and 500 follow last year's return, and role
        // setting 4 leaves each task with the user it already has.
        Instellingen(QStringLiteral("v"), QStringLiteral("v"), {4, 4, 4, 4, 4});
    }
    // The settings live outside the database, both in memory and stored. They go back to their
    // defaults here, also after a skipped SetUp, because TearDown runs then too.
    void TearDown() override
    {
        PlanningInstellingen() = TPlanningInstellingen();
        SchrijfPlanningInstellingen();
        VolledigeDbTest::TearDown();
    }
    // An active private client: one whose client-year row can be made.
    qint32 NieuweKlant()
    {
        return ibtest::NieuwePriveKlant(Dm()).ID;
    }
    // Sets the two switches and the five roles in the shared object and stores them as well, so a
    // later read of the settings finds the same values. The roles stand in task order: 200, 300,
    // 400, 500, 600.
    static void Instellingen(const QString& controleren, const QString& akkoord, std::array<int, 5> rollen)
    {
        TPlanningInstellingen& p = PlanningInstellingen();
        p.InstellingControleren = controleren;
        p.InstellingWachtOpAkkoord = akkoord;
        p.AssAccInstellingen = rollen;
        SchrijfPlanningInstellingen();
    }
    // Stores a return for the current m_klant, so a test that changes m_klant first gets a return
    // of the other client. The ID is known only after the row has been stored.
    qint32 NieuweAangifte(int jaar, int taak, int middel = 1, int periode = 40, int sub = 0)
    {
        TTavAangifteRec r;
        r.KlantID = m_klant;
        r.Jaar = jaar;
        r.Periode = periode;
        r.BelastingMiddel = middel;
        r.SubNummer = sub;
        r.HuidigeTaakCode = taak;
        BergAangifteInfo(Dm(), r);
        return r.ID;
    }
    // Writes a task row without going through TStatusObject. This is how a test lays down the
    // state that a fill is to find; the planned date is ddmmyyyy text.
    void Taak(qint32 aangifte, int code, bool inWorkflow, qint32 wie = 0, const QString& plan = QString(), int werklast = 0)
    {
        TTavTaakRec t;
        t.AangifteID = aangifte;
        t.TaakCode = code;
        t.InWorkFlow = inWorkflow;
        t.ToegewezenAanID = wie;
        t.PlanningsDatum = plan;
        t.Werklast = werklast;
        BergTaak(Dm(), t);
    }
    // Collects the codes of the stored tasks and checks on the way that each row is in the
    // workflow. A set drops order and duplicates, so a task stored twice would not show here.
    std::set<int> TakenInWorkflow(qint32 aangifte)
    {
        std::set<int> codes;
        for (const TTavTaakRec& t : GetTakenVanAangifte(Dm(), aangifte)) {
            EXPECT_TRUE(t.InWorkFlow) << t.TaakCode;
            codes.insert(t.TaakCode);
        }
        return codes;
    }
    // Uses EXPECT because a function that returns a value cannot use ASSERT. When the row is
    // missing, the test is marked as failed and goes on with an empty record.
    TTavTaakRec GelezenTaak(qint32 aangifte, int code)
    {
        TTavTaakRec t;
        EXPECT_TRUE(GetTaak(Dm(), aangifte, code, t)) << code;
        return t;
    }
    // Reads the task code from the return row itself, to tell what was stored from what the status
    // object holds in memory.
    int TaakCodeInDatabase(qint32 aangifte)
    {
        TTavAangifteRec r;
        EXPECT_TRUE(GetAangifteInfo(Dm(), aangifte, r));
        return r.HuidigeTaakCode;
    }
    qint32 m_klant = 0;
    // Filled by the message handler from SetUp. Tests that provoke messages more than once clear
    // it in between.
    QStringList m_meldingen;
    // The button that each message gets as its answer; the linking test changes it per case.
    int m_antwoord = mr::OK;
};

// A new return starts with task code 100 and no task rows. The fill alone must make the rows, move
// the code to 200 and create the client-year row, before anything is stored explicitly.
TEST_P(StatusObjectTest, FirstFillOfANewReturnMakesItsTaskRows)
{
    // Tasks 200, 300, 600 and 999 are there in each case. The two switches decide on 400 and 500:
    // a puts the task in, n leaves it out, and v leaves it out here because there is no return of
    // last year to follow.
    const struct {
        int taak;
        const char *controleren, *akkoord;
        std::set<int> rijen;
    } gevallen[] = {
        {100, "v", "v", {200, 300, 600, 999}},
        {100, "a", "a", {200, 300, 400, 500, 600, 999}},
        {100, "n", "a", {200, 300, 500, 600, 999}},
    };
    // The years count down so that the year before each new return is still empty. Counting up
    // would let a return take tasks over from the case before it.
    int jaar = 2021;
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.taak);
        Instellingen(QLatin1String(g.controleren), QLatin1String(g.akkoord), {4, 4, 4, 4, 4});
        const qint32 id = NieuweAangifte(jaar--, g.taak);
        TStatusObject status;
        status.VulstatusObject(id);
        EXPECT_TRUE(status.Gevuld);
        EXPECT_EQ(TaakCodeInDatabase(id), 200);
        EXPECT_EQ(status.GetHuidigeTaakCode(), 200);
        EXPECT_EQ(TakenInWorkflow(id), g.rijen);
        EXPECT_TRUE(status.UitSchatGeladen);
        // The year was already lowered when the return was made, hence the plus one.
        EXPECT_TRUE(UitSchatVeldenBestaat(Dm(), m_klant, jaar + 1, QStringLiteral("TavUitSchatVelden")));
        // A return without status lines reports 999.
        EXPECT_EQ(status.GetStatusCode(), 999);
        // Storing directly after the fill, with nothing changed, must leave the task code as it
        // is.
        status.SlaTakenOp();
        EXPECT_EQ(TaakCodeInDatabase(id), 200);
    }
    EXPECT_TRUE(ModuleStaat(Dm()).TaakReparatieGedaan);
    EXPECT_TRUE(m_meldingen.isEmpty()) << m_meldingen.join(u'|').toStdString();
}

TEST_P(StatusObjectTest, MissingReturnRaisesAndStoringBeforeAFillDoesNothing)
{
    TStatusObject status;
    // Nothing has been filled yet, so this call must pass without an exception and without
    // writing.
    status.SlaTakenOp();
    try {
        status.VulstatusObject(4711);
        FAIL();
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("VulstatusObject: AangifteInfoRec met ID=4711 niet gevonden"));
    }
    EXPECT_FALSE(status.Gevuld);
    EXPECT_EQ(status.GetAangifteID(), 0);
    // The task index runs from 0 to 8; 9 is the first value outside it and raises instead of
    // returning a default.
    EXPECT_THROW(status.GetTaakStatusCode(9), ERangeError);
    // Without a return row the task code cannot be written and is not kept.
    m_meldingen.clear();
    status.SetHuidigeTaakCode(300);
    EXPECT_EQ(status.GetHuidigeTaakCode(), 0);
    ASSERT_EQ(m_meldingen.size(), 1);
    EXPECT_TRUE(m_meldingen[0].startsWith(QStringLiteral("Fout in UpdateHuidigeTaakCode:\r\n")));
}

// A task row that cannot be stored undoes the rows stored before it.
TEST_P(StatusObjectTest, StoringIsAllOrNothing)
{
    // The first fill makes the task rows. The second one, after the status line of code 3300,
    // gives the state to which a failed store has to return.
    const qint32 id = NieuweAangifte(2021, 100);
    TStatusObject status;
    status.VulstatusObject(id);
    AddStatusregel(Dm(), id, 3300, QString(), 0, QString());
    status.VulstatusObject(id);
    const int taakCode = TaakCodeInDatabase(id);
    // Task 0 is valid and comes before task 2 in the order of storing. Its workload of 99 would
    // stay behind if the rows were not stored in one transaction.
    status.SetWerklast(0, 99);
    status.SetTaakActief(2, true);
    status.SetToegewezenAan(2, 4711);  // no such user
    EXPECT_THROW(status.SlaTakenOp(), ETavFout);
    EXPECT_EQ(GelezenTaak(id, 200).Werklast, 0);
    // Task 400 had no row before, so the failed store must not leave one.
    EXPECT_FALSE(TaakBestaat(Dm(), id, 400));
    EXPECT_EQ(TaakCodeInDatabase(id), taakCode);

    // The object still holds the other changes after the failure. Correcting only the user is
    // enough: the second store writes the workload of 99 as well.
    status.SetToegewezenAan(2, 5);
    status.SlaTakenOp();
    EXPECT_EQ(GelezenTaak(id, 200).Werklast, 99);
    EXPECT_EQ(GelezenTaak(id, 400).ToegewezenAanID, 5);
    // Status 3300 leads to task 400 now that this task is in the workflow.
    EXPECT_EQ(TaakCodeInDatabase(id), 400);
}

// A task that leaves the workflow is skipped when the current task is derived.
TEST_P(StatusObjectTest, CurrentTaskSkipsTasksOutOfTheWorkflow)
{
    // Status 3300 leads to task 400 and 4100 to task 500. With that task out, both end at 600: in
    // the first case 500 is skipped too, because v without a return of last year leaves it out.
    const struct {
        int status;
        bool controleren;  // otherwise the client's approval is switched
        int voor, na;
    } gevallen[] = {{3300, true, 400, 600}, {4100, false, 500, 600}};
    int jaar = 2021;
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.status);
        const QString aan = QStringLiteral("a"), uit = QStringLiteral("n"), v = QStringLiteral("v");
        // Only the task under test is switched on; the other setting stays at v.
        Instellingen(g.controleren ? aan : v, g.controleren ? v : aan, {4, 4, 4, 4, 4});
        const qint32 id = NieuweAangifte(jaar--, 100);
        TStatusObject status;
        status.VulstatusObject(id);
        // Index 2 is task 400 and index 3 is task 500; the stored row is read by code further
        // down.
        const int taak = g.controleren ? 2 : 3;
        status.SetToegewezenAan(taak, 5);
        status.SetPlanningsDatum(taak, QStringLiteral("01032022"));
        status.SlaTakenOp();
        AddStatusregel(Dm(), id, static_cast<qint16>(g.status), QString(), 0, QString());
        status.VulstatusObject(id);
        EXPECT_EQ(status.GetStatusCode(), g.status);
        EXPECT_EQ(status.BepaalHuidigeTaakCode(), g.voor);
        EXPECT_EQ(status.GetToegewezenAan(taak), 5);

        // The switch goes from a to n, and it takes effect at the next fill, which clears the user
        // and the planned date along with the activity.
        Instellingen(g.controleren ? uit : v, g.controleren ? v : uit, {4, 4, 4, 4, 4});
        status.VulstatusObject(id);
        EXPECT_FALSE(status.IsTaakActief(taak));
        EXPECT_EQ(status.GetToegewezenAan(taak), 0);
        EXPECT_EQ(status.GetPlanningsDatum(taak), QString());
        status.SlaTakenOp();
        EXPECT_EQ(status.GetHuidigeTaakCode(), g.na);
        EXPECT_EQ(TaakCodeInDatabase(id), g.na);
        // The row is not deleted when its task leaves the workflow. It stays in the table, marked
        // as out and without a user.
        const TTavTaakRec opgeslagen = GelezenTaak(id, g.controleren ? 400 : 500);
        EXPECT_FALSE(opgeslagen.InWorkFlow);
        EXPECT_EQ(opgeslagen.ToegewezenAanID, 0);
    }
}

// The planned date of task 600 and the planning month keep each other in step. An extension may
// move the date, a date sets the month, and a month fills a date that is still empty.
TEST_P(StatusObjectTest, PlanningFollowsExtensionAndPlanningMonth)
{
    // In the first row 15 June moves to 30 April, before the extension's end on 1 May, and the
    // month becomes 4. That day is a Saturday, so it does not come from PlanMaand2Datum, which
    // gives the 29th. In the fourth row there is no date, and month 14 of 2021 gives 28 February
    // 2023 minus one year's shift only if counted from 2022.
    const struct {
        int middel, periode, sub;
        const char* plan;  // task 600 before the fill
        const char *uitstelTot, *terugkop;
        int uitstelStatus, planMaand;
        const char* verwacht;
        int verwachteMaand;
    } gevallen[] = {
        {1, 40, 0, "15062022", "01052022", "01042022", 2, 0, "30042022", 4},
        {1, 40, 0, "15062022", "01052022", "", 2, 0, "15062022", 6},          // no call-back date
        {1, 40, 0, "15062022", "01052022", "01042022", 1, 6, "15062022", 6},  // extension not granted
        {1, 40, 0, "", "", "", 0, 14, "28022023", 14},
        {3, 40, 1, "", "", "", 0, 0, "31032022", 0},
        {3, 72, 1, "", "", "", 0, 0, "30062021", 0},
    };
    qint32 klantBasis = m_klant;
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.verwacht);
        // All cases use the year 2021, so each needs its own client to keep the client-year rows
        // apart.
        m_klant = NieuweKlant();
        const qint32 id = NieuweAangifte(2021, 200, g.middel, g.periode, g.sub);
        // Only tax kind 1 uses this client-year row here. For kind 3 the VAT year must have been
        // loaded, which is checked at the end of the loop.
        if (g.middel == 1) {
            TUitschatveldenRec u;
            u.KlantID = m_klant;
            u.Jaar = 2021;
            u.UitstelTot = QLatin1String(g.uitstelTot);
            u.TerugkopUit = QLatin1String(g.terugkop);
            u.UitstelStatus = g.uitstelStatus;
            u.PlanMaand = g.planMaand;
            BergUitSchatVelden(Dm(), u);
        }
        Taak(id, 600, true, 0, QLatin1String(g.plan));
        TStatusObject status;
        status.VulstatusObject(id);
        EXPECT_EQ(status.GetPlanningsDatum(4), QLatin1String(g.verwacht));
        // No SlaTakenOp was called: the fill itself has to store the adjusted date.
        EXPECT_EQ(GelezenTaak(id, 600).PlanningsDatum, QLatin1String(g.verwacht));
        if (g.middel == 1) {
            TUitschatveldenRec u;
            ASSERT_TRUE(GetUitSchatVelden(Dm(), m_klant, 2021, u));
            EXPECT_EQ(u.PlanMaand, g.verwachteMaand);
        } else {
            EXPECT_TRUE(status.BtwJaarGeladen);
        }
    }
    m_klant = klantBasis;
    EXPECT_TRUE(m_meldingen.isEmpty()) << m_meldingen.join(u'|').toStdString();
}

// A planned date another program stored as text that is no date is kept as
// it stands: it plans no month, says nothing and is not planned over.
TEST_P(StatusObjectTest, PlanningThatIsNoDateStaysAsItStands)
{
    if (IsPostgres())
        GTEST_SKIP() << "only the file database stores text in a date column";
    const qint32 id = NieuweAangifte(2021, 200);
    TUitschatveldenRec u;
    u.KlantID = m_klant;
    u.Jaar = 2021;
    // With an empty date this month would lead to 28 February 2023, as in the planning test above.
    // The text that remains therefore shows that the month did not plan over it.
    u.PlanMaand = 14;
    BergUitSchatVelden(Dm(), u);
    Taak(id, 600, true, 0, QString());
    // The text is put in with plain SQL, past BergTaak and its record.
    VoerUit(QStringLiteral("UPDATE TavTaken SET PlanningsDatum = 'maart 2022' WHERE AangifteID = %1 AND TaakCode = 600").arg(id));
    TStatusObject status;
    status.VulstatusObject(id);
    EXPECT_EQ(GelezenTaak(id, 600).PlanningsDatum, QStringLiteral("maart 2022"));
    EXPECT_TRUE(m_meldingen.isEmpty()) << m_meldingen.join(u'|').toStdString();
}

// Users, workload and planned dates of the 2020 return move to the 2021 tasks that have no row
// yet, with each date one year later and moved off the weekend.
TEST_P(StatusObjectTest, LastYearsPlanningIsTakenOverForNewTasks)
{
    const qint32 vorig = NieuweAangifte(2020, 999);
    Taak(vorig, 200, true, 3, QStringLiteral("01032021"), 15);
    // 2 April 2021 becomes 2 April 2022 and then goes back one day to Friday the 1st.
    Taak(vorig, 300, true, 5, QStringLiteral("02042021"), 60);  // 2 April 2022 is a Saturday
    // This row alone brings task 400 into the new return, as the setting is v. Task 500 has no row
    // last year and stays out.
    Taak(vorig, 400, true, 6);
    const qint32 id = NieuweAangifte(2021, 200);
    Taak(id, 200, true, 8, QStringLiteral("10032022"), 30);

    TStatusObject status;
    status.VulstatusObject(id);
    EXPECT_EQ(TakenInWorkflow(id), (std::set<int>{200, 300, 400, 600, 999}));
    const TTavTaakRec invoeren = GelezenTaak(id, 300);
    EXPECT_EQ(invoeren.ToegewezenAanID, 5);
    EXPECT_EQ(invoeren.Werklast, 60);
    EXPECT_EQ(invoeren.PlanningsDatum, QStringLiteral("01042022"));
    EXPECT_EQ(GelezenTaak(id, 400).ToegewezenAanID, 6);
    // A task that has its own row keeps it, unless asked to take over.
    EXPECT_EQ(GelezenTaak(id, 200).ToegewezenAanID, 8);

    // With NeemOver set, last year's values also replace those of a task with its own row: user 8
    // becomes 3, and 10 March becomes 1 March 2022.
    status.NeemOver = true;
    status.VulstatusObject(id);
    const TTavTaakRec voorbereiden = GelezenTaak(id, 200);
    EXPECT_EQ(voorbereiden.ToegewezenAanID, 3);
    EXPECT_EQ(voorbereiden.PlanningsDatum, QStringLiteral("01032022"));
}

// Roles and tasks fill each other. User 5 on task 300 becomes assistant because that role is
// empty, while accordant 11, already in the client-year row, is given task 400.
TEST_P(StatusObjectTest, RolesFillTheClientYearAndAssignTheTasks)
{
    // Task 300 by the assistant, 400 by the accordant, 600 by nobody.
    Instellingen(QStringLiteral("a"), QStringLiteral("v"), {4, 1, 3, 4, 0});
    const qint32 id = NieuweAangifte(2021, 200);
    Taak(id, 300, true, 5);
    Taak(id, 600, true, 9);
    TUitschatveldenRec u;
    u.KlantID = m_klant;
    u.Jaar = 2021;
    u.AccordantID = 11;
    BergUitSchatVelden(Dm(), u);

    TStatusObject status;
    status.VulstatusObject(id);
    ASSERT_TRUE(GetUitSchatVelden(Dm(), m_klant, 2021, u));
    EXPECT_EQ(u.AssistentID, 5);
    EXPECT_EQ(u.AccordantID, 11);
    EXPECT_EQ(GelezenTaak(id, 300).ToegewezenAanID, 5);
    EXPECT_EQ(GelezenTaak(id, 400).ToegewezenAanID, 11);
    // Role 0 means nobody, so the fill removes user 9, who was on the task before.
    EXPECT_EQ(GelezenTaak(id, 600).ToegewezenAanID, 0);
    EXPECT_FALSE(status.IsTaakVanGebruiker(1));
    // The current user is 7. Task 300 belongs to user 5 and is not his, but a task without a user
    // does count as his.
    EXPECT_TRUE(status.IsTaakVanGebruiker(4));

    // A VAT return takes empty roles over from last year's VAT row.
    TTavBtwJaarRec vorig;
    vorig.KlantID = m_klant;
    vorig.Jaar = 2020;
    vorig.SubNummer = 1;
    vorig.AssistentID = 4;
    vorig.AccordantID = 12;
    BergBtwJaar(Dm(), vorig);
    // The VAT row has the same client and sub number as last year's. The roles 5 and 11 of the
    // income tax row play no part: 4 and 12 come from the VAT row of 2020.
    const qint32 btw = NieuweAangifte(2021, 200, 3, 40, 1);
    // The same object is filled again for another return; the second fill must replace all of the
    // first.
    status.VulstatusObject(btw);
    TTavBtwJaarRec btwJaar;
    ASSERT_TRUE(GetBtwJaar(Dm(), m_klant, 2021, 1, btwJaar));
    EXPECT_EQ(btwJaar.AssistentID, 4);
    EXPECT_EQ(btwJaar.AccordantID, 12);
    EXPECT_EQ(GelezenTaak(btw, 400).ToegewezenAanID, 12);
}

// Tasks with a status line come first, by date and then by entry time, and the tasks without a
// line follow in their own order.
TEST_P(StatusObjectTest, TaskStatusTextsAndDisplayOrder)
{
    const qint32 id = NieuweAangifte(2021, 200);
    const qint32 eerste = AddStatusregel(Dm(), id, 1000, QStringLiteral("10012022"), 0, QStringLiteral("start"));
    const qint32 tweede = AddStatusregel(Dm(), id, 3300, QStringLiteral("10012022"), 0, QString());
    const qint32 derde = AddStatusregel(Dm(), id, 6200, QStringLiteral("05012022"), 0, QString());
    // Same date: the entry time decides; the task of line 3 has the earliest date.
    VoerUit(QStringLiteral("UPDATE TavStatusRegel SET DatumInvoer = '2022-01-10T12:00:00' WHERE ID = %1").arg(eerste));
    VoerUit(QStringLiteral("UPDATE TavStatusRegel SET DatumInvoer = '2022-01-10T09:00:00' WHERE ID = %1").arg(tweede));
    TStatusObject status;
    status.VulstatusObject(id);
    std::array<int, 9> volgorde{};
    for (int i = 0; i < 9; ++i)
        volgorde[i] = status.GetTaakVolgorde(i);
    // Task 4 has 5 January and leads. Tasks 1 and 0 share 10 January, where 09:00 goes before
    // 12:00. The rest have no line and keep their order.
    EXPECT_EQ(volgorde, (std::array<int, 9>{4, 1, 0, 2, 3, 5, 6, 7, 8}));
    EXPECT_EQ(status.GetTaakStatusCode(0), 1000);
    EXPECT_EQ(status.GetTaakStatusDatum(0), QStringLiteral("10-01-2022"));
    EXPECT_EQ(status.GetTaakStatusOpmerking(0), QStringLiteral("start"));
    EXPECT_EQ(status.GetTaakStatusOmschrijving(4), QStringLiteral("Geaccepteerd"));
    // A task without a status line of its own reports 999.
    EXPECT_EQ(status.GetTaakStatusCode(2), 999);
    // The current status is 6200 although its line has the earliest date, so the display order
    // does not decide it.
    EXPECT_EQ(status.GetStatusCode(), 6200);
    EXPECT_TRUE(status.IsHuidigeStatusVanTaak(4));
    EXPECT_FALSE(status.IsHuidigeStatusVanTaak(0));
    EXPECT_EQ(status.GetHuidigeTaakCode(), 700);
    EXPECT_EQ(status.GetTaakOmschrijving(5), QStringLiteral("Voorlopige aanslag"));

    // A current line that no task row points to is found and linked.
    VoerUit(QStringLiteral("UPDATE TavTaken SET StatusID = NULL WHERE TaakCode = 600"));
    // Without sorting, each position simply holds the task with that index.
    status.Sorteren = false;
    status.VulstatusObject(id);
    EXPECT_EQ(status.GetStatusCode(), 6200);
    EXPECT_EQ(GelezenTaak(id, 600).StatusID, derde);
    EXPECT_EQ(status.GetTaakVolgorde(0), 0);
}

// This one call fills, derives and stores. It returns the task code, and for a return that does
// not exist it gives 0 and one message, so the caller need not catch anything.
TEST_P(StatusObjectTest, OpeningAReturnStoresItsWorkflow)
{
    const qint32 id = NieuweAangifte(2021, 100);
    EXPECT_EQ(VerwerkWorkflowVanAangifte(id), 200);
    EXPECT_EQ(TakenInWorkflow(id), (std::set<int>{200, 300, 600, 999}));
    AddStatusregel(Dm(), id, 3300, QString(), 0, QString());
    // Tasks 400 and 500 are not in this workflow, so status 3300 goes straight on to 600.
    EXPECT_EQ(VerwerkWorkflowVanAangifte(id), 600);
    EXPECT_EQ(VerwerkWorkflowVanAangifte(4711), 0);
    ASSERT_EQ(m_meldingen.size(), 1);
    EXPECT_TRUE(m_meldingen[0].contains(QStringLiteral("AangifteInfoRec met ID=4711 niet gevonden")));
}

TEST_P(StatusObjectTest, LinkingAClientToAUser)
{
    // Without a row the link is made at once. An existing j stays and nothing is asked, even
    // though the answer would be Yes. Only n leads to a question, and then Yes turns it into a
    // while No leaves it.
    const struct {
        const char* relatie;  // the row before; empty for none
        int antwoord;
        bool gekoppeld;
        const char* daarna;
        int vragen;
    } gevallen[] = {
        {"", mr::OK, true, "a", 0},
        {"j", mr::Yes, false, "j", 0},
        {"n", mr::No, false, "n", 1},
        {"n", mr::Yes, true, "a", 1},
    };
    qint32 gebruiker = 20;
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.relatie);
        // A fresh user for each case, so that no relation of an earlier case is found.
        ++gebruiker;
        if (*g.relatie)
            KoppelKlantenGebruikers(Dm(), m_klant, gebruiker, QLatin1String(g.relatie));
        m_meldingen.clear();
        m_antwoord = g.antwoord;
        EXPECT_EQ(KoppelKlantMetGebruiker(m_klant, gebruiker, QStringLiteral("a")), g.gekoppeld);
        EXPECT_EQ(m_meldingen.size(), g.vragen);
        TTavAdoQuery query(cursorsoort::Vooruit);
        ASSERT_TRUE(SelectKlantGebruiker(Dm(), query, m_klant, false, gebruiker));
        EXPECT_EQ(query.Waarde(QStringLiteral("Relatie")).toString(), QLatin1String(g.daarna));
    }
    TavKlantenRec zonderKoppeling;
    zonderKoppeling.NieuweKlant = true;
    zonderKoppeling.Flag = 1;
    BergKlant(Dm(), zonderKoppeling);
    m_meldingen.clear();
    // The failure does not reach the caller as an exception: the result is false and the reason is
    // in the message.
    EXPECT_FALSE(KoppelKlantMetGebruiker(zonderKoppeling.ID, 0, QStringLiteral("a")));
    ASSERT_EQ(m_meldingen.size(), 1);
    EXPECT_TRUE(m_meldingen[0].startsWith(QStringLiteral("fout in KoppelKlantMetGebruiker:")));
}

}  // namespace

IB_DB_TESTS(StatusObjectTest);
