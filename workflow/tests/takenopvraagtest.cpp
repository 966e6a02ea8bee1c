// Assigning tasks by hand and the defaults and status of a request, on a
// complete client database (SQLite and PostgreSQL).
#include "database/aangifteinfo.h"
#include "database/codetabellen.h"
#include "database/klanten.h"
#include "database/modulestaat.h"
#include "database/tests/dbtestfixture.h"
#include "database/tests/klantmetaangifte.h"
#include "database/workflow.h"
#include "workflow/opvraag.h"
#include "workflow/planninginstellingen.h"
#include "workflow/statusobject.h"
#include "workflow/taaktoewijzing.h"

namespace {

// The status follows from the two dates alone, and the date warnings are checked against a day
// passed in, so the outcome does not depend on the clock.
TEST(Opvraag, StatusBijOkEnDatumWaarschuwingen)
{
    // Dates are text as ddMMyyyy. The completion date decides first: with it the status is 40 even
    // when the start date is empty; a start date alone gives 30, no dates give 20.
    const struct {
        const char *start, *voltooid;
        int status;
    } gevallen[] = {{"", "", 20}, {"01022022", "", 30}, {"01022022", "03022022", 40}, {"", "03022022", 40}};
    for (const auto& g : gevallen) {
        TTavOpvraagRec r;
        // Preset, so that the expected status has to come from BevestigOpvraag and not from the
        // record's initial value.
        r.OpvraagStatus = opvraagstatus::Prullenbak;
        r.GegKlantGevr = QLatin1String(g.start);
        r.GegKlantOntv = QLatin1String(g.voltooid);
        r.OpvraagOmschr = QStringLiteral("  machtiging ");
        BevestigOpvraag(r);
        EXPECT_EQ(r.OpvraagStatus, g.status) << g.start << " " << g.voltooid;
        EXPECT_EQ(r.OpvraagOmschr, QStringLiteral("machtiging"));
    }
    const QDate vandaag(2022, 2, 10);
    // Today itself is accepted as a start date and tomorrow is not; 31 February is no existing day
    // and deviates as well.
    EXPECT_FALSE(IsStartDatumAfwijkend(QStringLiteral("10022022"), vandaag));
    EXPECT_TRUE(IsStartDatumAfwijkend(QStringLiteral("11022022"), vandaag));
    EXPECT_TRUE(IsStartDatumAfwijkend(QStringLiteral("31022022"), vandaag));
    // Completion on 1 February lies before the start on 5 February; the same day for both is fine.
    // Without a start date, a completion after today or an empty one still deviates.
    EXPECT_TRUE(IsVoltooidDatumAfwijkend(QStringLiteral("01022022"), QStringLiteral("05022022"), vandaag));
    EXPECT_FALSE(IsVoltooidDatumAfwijkend(QStringLiteral("05022022"), QStringLiteral("05022022"), vandaag));
    EXPECT_TRUE(IsVoltooidDatumAfwijkend(QStringLiteral("11022022"), QString(), vandaag));
    EXPECT_TRUE(IsVoltooidDatumAfwijkend(QString(), QString(), vandaag));
}

TEST(TaakToewijzing, TekstPerInstelling)
{
    // Setting 3 adds a suffix to the name, and its trailing space is part of the expected text.
    // Without a name the text tells a role not yet chosen (2) from no assignment (0).
    EXPECT_EQ(ToegewezenAanTekst(3, QStringLiteral("Jan")), QStringLiteral("Jan (Accordant) "));
    EXPECT_EQ(ToegewezenAanTekst(4, QStringLiteral("Jan")), QStringLiteral("Jan"));
    EXPECT_EQ(ToegewezenAanTekst(2, QString()), QStringLiteral("Tweede assistent (niet gekozen)"));
    EXPECT_EQ(ToegewezenAanTekst(0, QString()), QStringLiteral("(niet toegewezen)"));
}

class TakenOpvraagTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only ends that function, so it has to be
        // tested here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        VulCodeTabellen(Dm());
        // One arg call replaces every %1, so id 5 gives user g5 with name G5. The tests assign
        // tasks to these three users.
        for (int id = 5; id <= 7; ++id)
            VoerUit(QStringLiteral("INSERT INTO TavGebruikers (ID, Gebruikersnaam, Naam, Flag) VALUES (%1, 'g%1', "
                                   "'G%1', 1)")
                        .arg(id));
        ModuleStaat(Dm()).HuidigeGebruiker.ID = 7;
        PlanningInstellingen() = TPlanningInstellingen();
        const TavKlantenRec k = ibtest::NieuwePriveKlant(Dm());
        const TTavAangifteRec r = ibtest::NieuweAangifteRij(Dm(), k.ID, 200);
        m_aangifte = r.ID;
    }
    void TearDown() override
    {
        // The settings outlive a test, so a changed entry would otherwise reach the next one.
        PlanningInstellingen() = TPlanningInstellingen();
        VolledigeDbTest::TearDown();
    }
    // Reads the task row back from the database, so the checks see what was stored and not what a
    // status object holds in memory.
    TTavTaakRec Taak(int code)
    {
        TTavTaakRec t;
        EXPECT_TRUE(GetTaak(Dm(), m_aangifte, code, t)) << code;
        return t;
    }
    qint32 m_aangifte = 0;
};

TEST_P(TakenOpvraagTest, AlleenEigenEnHandmatigeTakenWijzigen)
{
    TStatusObject status;
    status.VulstatusObject(m_aangifte);
    for (int taak = 1; taak <= 3; ++taak) status.SetTaakActief(taak, true);
    status.SetToegewezenAan(1, 5);  // 300: another user
    status.SetToegewezenAan(2, 6);  // 400: follows the accordant below
    status.SetToegewezenAan(3, 7);  // 500: this user
    status.SlaTakenOp();

    // Index 2 is task 400, as index 0 is task 200; with this setting that task can't be assigned
    // by hand.
    PlanningInstellingen().AssAccInstellingen[2] = assacc::Accordant;
    EXPECT_FALSE(IsTaakHandmatigToewijsbaar(2));
    EXPECT_TRUE(IsTaakHandmatigToewijsbaar(0));
    // Only the first flag is set, so task 200 goes to user 7. Task 500 was that user's and is now
    // unticked, so it falls back to 0. Tasks 300 and 400 keep users 5 and 6 although their flags
    // are false too.
    WijsTakenToeAanGebruiker(status, 7, {true, false, false, false, false});
    EXPECT_EQ(Taak(200).ToegewezenAanID, 7);
    EXPECT_TRUE(Taak(200).InWorkFlow);
    EXPECT_EQ(Taak(300).ToegewezenAanID, 5);
    EXPECT_EQ(Taak(400).ToegewezenAanID, 6);
    EXPECT_EQ(Taak(500).ToegewezenAanID, 0);
}

TEST_P(TakenOpvraagTest, NieuweOpvraagNeemtDeadlineEnGebruikerVanLatereTaak)
{
    TStatusObject status;
    status.VulstatusObject(m_aangifte);
    status.SetTaakActief(2, true);
    // Task 300, the one the request is made for, gets no date, so the deadline has to come from a
    // later task: 15 March of task 400, not 20 April of task 500.
    status.SetPlanningsDatum(1, QString());
    status.SetPlanningsDatum(2, QStringLiteral("15032022"));
    status.SetToegewezenAan(2, 6);
    status.SetPlanningsDatum(3, QStringLiteral("20042022"));
    // VulNieuweOpvraag gets the database and not this object, so the tasks must be stored before
    // the call.
    status.SlaTakenOp();

    TTavOpvraagRec r;
    r.Nieuw = true;
    r.AangifteID = m_aangifte;
    r.TaakCode = 300;
    VulNieuweOpvraag(Dm(), r, 7, QDate(2022, 2, 1));
    EXPECT_EQ(r.DatumDeadline, QStringLiteral("15032022"));
    EXPECT_EQ(r.GebruikerID, 6);
    EXPECT_EQ(r.GegKlantGevr, QStringLiteral("01022022"));

    // Nobody assigned from task 600 on: the logged-in user is responsible.
    TTavOpvraagRec laat;
    laat.AangifteID = m_aangifte;
    laat.TaakCode = 600;
    // A start date already filled in must survive; the empty one above became the day passed in,
    // 01022022.
    laat.GegKlantGevr = QStringLiteral("05012022");
    VulNieuweOpvraag(Dm(), laat, 7, QDate(2022, 2, 1));
    EXPECT_EQ(laat.GebruikerID, 7);
    EXPECT_EQ(laat.GegKlantGevr, QStringLiteral("05012022"));
}

IB_DB_TESTS(TakenOpvraagTest);

}  // namespace
