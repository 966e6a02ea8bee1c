// The workflow-status warnings of the pre-send check on a complete client
// database (SQLite and PostgreSQL): the current task for inspection, the
// planning date, the open requests, and the kept warnings replayed until
// the main form asks for a refresh.

#include "shell/workflowcontrole.h"

#include "calc/invoernummers.h"
#include "calc/rekenvariabelen.h"
#include "database/aangifteinfo.h"
#include "database/codetabellen.h"
#include "database/klanten.h"
#include "database/modulestaat.h"
#include "database/tests/dbtestfixture.h"
#include "database/tests/klantmetaangifte.h"
#include "database/workflow.h"
#include "filing/aangiftecontrole.h"
#include "filing/statuswaarschuwingen.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/mappen.h"
#include "foundation/waarschuwingen.h"
#include "testsupport/testaangifte.h"
#include "workflow/statusobject.h"

#include <QDate>
#include <QDir>

#include <memory>

namespace {

// One warning copied out of the list, so a test can still read it after the list that Voer builds
// on its stack is gone.
struct TGevonden {
    int soort;
    QString tekst;
};

// Each test gets a client database with one client and one return, linked to an in-memory test
// return. Voer runs the check and returns what it found. Planning and Opvraag change the database
// between runs. The flag bijwerken plays the part of the main form's request for a refresh.
class WorkflowControleTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        // A skip or fatal failure in the base class only ends that function, so this one has to
        // stop by itself. The return pointer then stays null, and the reset in TearDown accepts
        // that.
        if (IsSkipped() || HasFatalFailure()) return;
        VulCodeTabellen(Dm());
        VoerUit(QStringLiteral("INSERT INTO TavGebruikers (ID, Gebruikersnaam, Naam, Flag) VALUES (7, 'g7', 'Gebruiker 7', 1)"));
        ModuleStaat(Dm()).HuidigeGebruiker.ID = 7;
        QDir().mkpath(GeefInstellingenMap());
        // Messages are collected instead of shown, so no dialog can block the run. The hook
        // answers 1, and the tests use the collected texts in their failure output.
        FoutRoutineDiensten().toonMelding = [this](const QString& melding, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << melding;
            return 1;
        };
        MaakStatusWaarschuwingenLijst();
        // Emptied before the two callbacks are set, so no service of an earlier test stays active.
        WorkflowControleDiensten() = {};
        WorkflowControleDiensten().statusBijwerken = [this] { return bijwerken; };
        WorkflowControleDiensten().wisStatusBijwerken = [this] { bijwerken = false; };
        aangifte = std::make_unique<ibtest::TTestAangifte>();
        aangifte->Aangever(QStringLiteral("01061980")).Herbereken();

        const TavKlantenRec k = ibtest::NieuwePriveKlant(Dm());
        const TTavAangifteRec r = ibtest::NieuweAangifteRij(Dm(), k.ID, 300);
        id = r.ID;
        // The first person of the in-memory return must carry the id of the client row just made,
        // as the return row was created for that same client.
        Invoer(0, b_PersoonID) = k.ID;
    }
    void TearDown() override
    {
        // The services are global and their callbacks capture this fixture, so they are removed
        // before the fixture is destroyed.
        aangifte.reset();
        WorkflowControleDiensten() = {};
        FoutRoutineDiensten().toonMelding = nullptr;
        VolledigeDbTest::TearDown();
    }
    QList<TGevonden> Voer(bool viaVerzenden)
    {
        // Every run through this helper asks for a refresh, so it shows the present state of the
        // database. A test of the kept warnings has to call the check itself.
        bijwerken = true;
        TWarningList lijst;
        TAangifteControle c(lijst, viaVerzenden, true);
        c.BepaalWerkwaarden();
        ControleerWorkflowStatus(c);
        QList<TGevonden> gevonden;
        for (int i = 0; i < lijst.Count(); ++i) gevonden.append({lijst.Waarschuwing(i).Soort, lijst.Waarschuwing(i).Melding});
        return gevonden;
    }
    void Planning(const QString& datum)
    {
        TTavTaakRec t;
        // A failed assertion leaves only this helper, not the calling test. Reading the row first
        // keeps its other fields as they are when it is saved with the new date.
        ASSERT_TRUE(GetTaak(Dm(), id, 300, t));
        t.PlanningsDatum = datum;
        BergTaak(Dm(), t);
    }
    void Opvraag(const char* bij, int status, int taak)
    {
        // Each call adds a row, also for a party that already has one.
        VoerUit(QStringLiteral("INSERT INTO TavOpvraag (AangifteID, OpvraagStatus, OpvragenBij, TaakCode, DatumMutatie) "
                               "VALUES (%1, %2, '%3', %4, CURRENT_TIMESTAMP)")
                    .arg(id)
                    .arg(status)
                    .arg(QLatin1String(bij))
                    .arg(taak));
    }

    std::unique_ptr<ibtest::TTestAangifte> aangifte;
    qint32 id = 0;
    bool bijwerken = true;
    QStringList meldingen;
};

TEST_P(WorkflowControleTest, InspectieTaakPlanningEnOpvragen)
{
    QList<TGevonden> w = Voer(false);
    // The size is asserted fatally because the next lines index into the list.
    ASSERT_EQ(w.size(), 1) << meldingen.join(u'|').toStdString();
    EXPECT_EQ(w[0].soort, 2);
    EXPECT_EQ(w[0].tekst, QStringLiteral("Huidige taak is Invoeren"));

    const QDate vandaag = QDate::currentDate();
    // A date that passed yesterday gives kind 8, one that is due tomorrow gives kind 2. The dates
    // are relative to today, so the outcome does not depend on the day of the run.
    const struct {
        QDate datum;
        int soort;
    } planningen[] = {{vandaag.addDays(-1), 8}, {vandaag.addDays(1), 2}};
    for (const auto& p : planningen) {
        Planning(p.datum.toString(QStringLiteral("ddMMyyyy")));
        w = Voer(false);
        ASSERT_EQ(w.size(), 2);
        EXPECT_TRUE(w[1].tekst.startsWith(QStringLiteral("Taak Invoeren af te ronden voor "))) << w[1].tekst.toStdString();
        EXPECT_EQ(w[1].soort, p.soort);
    }
    // A planned date another program stored as text that is no date gives
    // no deadline (only the file database stores text in a date column).
    if (!IsPostgres()) {
        VoerUit(QStringLiteral("UPDATE TavTaken SET PlanningsDatum = 'maart 2022' WHERE AangifteID = %1 AND TaakCode = 300").arg(id));
        w = Voer(false);
        EXPECT_EQ(w.size(), 1);
    }
    // Without a planned date the deadline line disappears, so the count of two below is the
    // current task plus the requests.
    Planning(QString());

    // Four rows give one line with two names: Bank is listed once despite its two rows, and the
    // row with status 40 is left out.
    Opvraag("Bank", 20, 500);
    Opvraag("Notaris", 30, 500);
    Opvraag("Bank", 20, 500);
    Opvraag("Afgehandeld", 40, 500);
    w = Voer(false);
    ASSERT_EQ(w.size(), 2);
    EXPECT_EQ(w[1].tekst, QStringLiteral("Opgevraagde gegevens te ontvangen van Bank, Notaris"));
    EXPECT_EQ(w[1].soort, 2);  // needed by a later task than the current one
    // When sending, the search runs for the sending task: needed, so a warning.
    w = Voer(true);
    // The number of lines is not fixed here, so only the last one, the line of the requests, is
    // tested.
    ASSERT_FALSE(w.isEmpty());
    EXPECT_EQ(w.last().soort, 8);
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
}

TEST_P(WorkflowControleTest, BewaardeWaarschuwingenTotVerversing)
{
    // This first run fills the kept warnings and leaves bijwerken false, which the direct call
    // below relies on.
    ASSERT_EQ(Voer(false).size(), 1);
    // Without the main form's request the kept warnings come back unchanged,
    // whatever changed in the database.
    Opvraag("Bank", 20, 300);
    // Called without Voer, because Voer would set bijwerken again and cause a new search.
    TWarningList lijst;
    TAangifteControle c(lijst, false, true);
    c.BepaalWerkwaarden();
    ControleerWorkflowStatus(c);
    ASSERT_EQ(lijst.Count(), 1);
    EXPECT_EQ(lijst.Waarschuwing(0).Melding, QStringLiteral("Huidige taak is Invoeren"));
    // With a refresh requested, the request added above appears next to the current task.
    EXPECT_EQ(Voer(false).size(), 2);
    EXPECT_FALSE(bijwerken);
}

IB_DB_TESTS(WorkflowControleTest);

}  // namespace
