// Workflow status lines of the open return on a complete client database
// (SQLite and PostgreSQL), and the approval tests on the cached statuses.
#include "shell/statusregels.h"

#include "calc/invoernummers.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "database/aangifteinfo.h"
#include "database/codetabellen.h"
#include "database/documentkoppelingen.h"
#include "database/klanten.h"
#include "database/modulestaat.h"
#include "database/tavdataset.h"
#include "database/tests/dbtestfixture.h"
#include "database/workflow.h"
#include "foundation/errormessage.h"
#include "foundation/mappen.h"
#include "foundation/hoofdvensterdiensten.h"
#include "returndoc/persoonveldnamen.h"
#include "shell/klantgegevens.h"
#include "shell/openaangifte.h"
#include "testsupport/testaangifte.h"
#include "workflow/planninginstellingen.h"

#include <QDir>
#include <QStringList>

namespace {

// Fixture with a complete database, two users, an open test return and a message hook that
// collects texts. The helpers store clients and returns directly, so that a test can compare what
// TStatusRegels caches with the lines that are really in the table.
class StatusRegelsTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        VulCodeTabellen(Dm());
        // Two users are needed because a status is written once per user; the tests start as user
        // 7, and one of them switches to 8.
        for (int id : {7, 8})
            VoerUit(QStringLiteral("INSERT INTO TavGebruikers (ID, Gebruikersnaam, Naam, Flag) VALUES (%1, 'g%1', "
                                   "'Gebruiker %1', 1)")
                        .arg(id));
        ModuleStaat(Dm()).HuidigeGebruiker.ID = 7;
        // The program log lives in the settings folder, which start-up makes.
        QDir().mkpath(GeefInstellingenMap());
        // Messages go into a list instead of a window that would wait for an answer. The hook is
        // shared by the whole program and holds a pointer to this fixture, so TearDown has to
        // clear it.
        FoutRoutineDiensten().toonMelding = [this](const QString& melding, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << melding;
            return 1;
        };
        aangifte = std::make_unique<ibtest::TTestAangifte>();
        aangifte->Aangever(QStringLiteral("01061980"));
    }
    void TearDown() override
    {
        // The return goes before the base class takes down the database, the reverse of the order
        // in SetUp.
        aangifte.reset();
        FoutRoutineDiensten().toonMelding = nullptr;
        VolledigeDbTest::TearDown();
    }
    // Stores a client and, only when a BSN is given, a person with that number. With an empty BSN
    // the client has no person row, so he cannot be found by number.
    qint32 NieuweKlant(const QString& bsn, int flag = 1)
    {
        TavKlantenRec k;
        k.NieuweKlant = true;
        k.TypeKlant = QStringLiteral("p");
        k.Flag = flag;
        BergKlant(Dm(), k);
        if (!bsn.isEmpty())
            VoerUit(QStringLiteral("INSERT INTO TavPersonen (KlantID, SoFiNummer, Achternaam) VALUES (%1, '%2', 'Jansen')")
                        .arg(k.ID)
                        .arg(bsn));
        return k.ID;
    }
    // Year 2021, period 40 and tax kind 1 together with the client identify a return;
    // GetAangifteID is called with the same values further on.
    qint32 NieuweAangifte(qint32 klant, int taak)
    {
        TTavAangifteRec r;
        r.KlantID = klant;
        r.Jaar = 2021;
        r.Periode = 40;
        r.BelastingMiddel = 1;
        r.HuidigeTaakCode = taak;
        BergAangifteInfo(Dm(), r);
        return r.ID;
    }
    // Gives the status codes of a return in the order in which they were written, and an empty
    // list when there are none. Comparing the whole list also catches a line too many.
    QList<int> Regels(qint32 aangifteID)
    {
        QList<int> codes;
        QSqlQuery q(Dm().Verbinding());
        q.prepare(QStringLiteral("SELECT StatusCode FROM TavStatusRegel WHERE AangifteID = ? ORDER BY ID"));
        q.addBindValue(aangifteID);
        EXPECT_TRUE(q.exec());
        while (q.next()) codes << q.value(0).toInt();
        return codes;
    }

    std::unique_ptr<ibtest::TTestAangifte> aangifte;
    // The object under test is new for each test, so its cached return IDs, tasks and statuses
    // start empty as well.
    TStatusRegels s;
    QStringList meldingen;
};

TEST_P(StatusRegelsTest, ZetStatusAlsNodigWritesOncePerUserAndCountsTask200As300)
{
    // Without a client: task 100 and no line.
    s.ZetStatusAlsNodig(0, 300, statuscode::BezigMetInvoeren);
    EXPECT_EQ(s.HuidigeTaak[0], 100);

    const qint32 klant = NieuweKlant(QStringLiteral("123456782"));
    const qint32 id = NieuweAangifte(klant, 200);
    // This input field ties the first person of the open return to a client in the database; until
    // it is set, no status line can be written.
    Invoer(0, b_PersoonID) = klant;
    s.ZetStatusAlsNodig(0, 300, statuscode::BezigMetInvoeren);
    s.ZetStatusAlsNodig(0, 300, statuscode::BezigMetInvoeren);
    // Two calls gave one line, because the same user had already written this status. The return
    // stood at task 200, yet the call for task 300 was accepted.
    EXPECT_EQ(Regels(id), (QList<int>{3000}));
    EXPECT_EQ(s.HuidigeStatus[0], 3000);
    EXPECT_EQ(s.HuidigeTaak[0], 300);
    // Another user writes the same status again; another task is left alone.
    ModuleStaat(Dm()).HuidigeGebruiker.ID = 8;
    s.ZetStatusAlsNodig(0, 300, statuscode::BezigMetInvoeren);
    // The return is at task 300 by now, so a call meant for task 400 writes nothing. That is why
    // the list below has two lines and not three.
    s.ZetStatusAlsNodig(0, 400, statuscode::GecontroleerdOK);
    EXPECT_EQ(Regels(id), (QList<int>{3000, 3000}));
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
}

TEST_P(StatusRegelsTest, MissingReturnRowIsMadeAndCachedPerPerson)
{
    const qint32 klant = NieuweKlant(QStringLiteral("123456782"));
    Invoer(0, b_PersoonID) = klant;
    s.Diensten.documentID = [] { return 0; };
    s.ZetStatusAlsNodig(0, 300, statuscode::BezigMetInvoeren);
    // No return was stored beforehand, so an ID found here belongs to the row that the status call
    // made itself.
    const qint32 id = GetAangifteID(Dm(), klant, 2021, 40, 1, 0);
    ASSERT_NE(id, 0);
    EXPECT_EQ(s.AangifteID[0], id);
    EXPECT_EQ(Regels(id), (QList<int>{3000}));
    EXPECT_EQ(s.GetAangifteIDs(1), 0);  // the partner has no client
}

TEST_P(StatusRegelsTest, ClientOfAnotherDatabaseIsReplacedThroughTheBsn)
{
    const qint32 actief = NieuweKlant(QStringLiteral("123456782"));
    const qint32 id = NieuweAangifte(actief, 300);
    int opgeslagen = 0;
    s.Diensten.opslaanBestand = [&] { ++opgeslagen; };
    // With the ID of another database in the return, client number 4711 means nothing here, and
    // the BSN has to lead to the right client.
    aangifte->PersoonVeld(0, pveld::DataBaseID, QStringLiteral("{andere-database}"));
    Invoer(0, b_PersoonID) = 4711;
    aangifte->PersoonVeld(0, pveld::P_Sofi, QStringLiteral("123456782"));
    s.DoeStatusRegel(0, statuscode::InvoerenAfgerond);
    // The input field now holds the client of this database. That changes the return itself, so it
    // has to be saved, and exactly once.
    EXPECT_EQ(Invoer(0, b_PersoonID), actief);
    EXPECT_EQ(opgeslagen, 1);
    EXPECT_EQ(Regels(id), (QList<int>{3300}));
    // The cached task must follow what writing the line did to the stored one, or later calls
    // would judge by an old task.
    EXPECT_EQ(s.HuidigeTaak[0], GetAangifteTaakCode(Dm(), id));

    // No client with that BSN: reported, not raised, nothing written.
    aangifte->PersoonVeld(0, pveld::P_Sofi, QStringLiteral("111222333"));
    s.DoeStatusRegel(0, statuscode::GecontroleerdOK);
    ASSERT_EQ(meldingen.size(), 1);
    // The message names the person index and the numeric status code, so the test also fixes 4100
    // as the value of GecontroleerdOK.
    EXPECT_TRUE(meldingen[0].startsWith(QStringLiteral("Fout in DoeStatusRegel(0, 4100) :\r\nKlant "))) << meldingen[0].toStdString();
    EXPECT_TRUE(meldingen[0].endsWith(QStringLiteral("(BSN 111222333) niet gevonden in database")));
    EXPECT_EQ(Regels(id), (QList<int>{3300}));
}

// A status line of a return whose client was merged into another while it
// was open (his number since marked): the line goes to the kept client's
// return, after the one message about the merge, and the return is saved.
TEST_P(StatusRegelsTest, SamengevoegdeKlantKrijgtDeRegelBijDeBehoudenKlant)
{
    const qint32 behouden = NieuweKlant(QStringLiteral("123456782"));
    const qint32 id = NieuweAangifte(behouden, 300);
    const qint32 dubbel = NieuweKlant(QStringLiteral("12345678X"));
    VoerUit(QStringLiteral("UPDATE TavKlanten SET Flag = 0 WHERE ID = %1").arg(dubbel));
    VoerUit(QStringLiteral("INSERT INTO TavDocumenten (Flag, Bestandsnaam) VALUES (1, 'janssen.a22a')"));
    // The document was inserted with plain SQL, which gives no ID back; it is the newest row, so
    // the highest ID is its own.
    const qint32 document = static_cast<qint32>(
        GetIntVeld(TTavDataSet(cursorsoort::Vooruit, QStringLiteral("SELECT MAX(ID) AS ID FROM TavDocumenten")), QStringLiteral("ID")));
    // Only the kept client is linked to the document; the merged one has no link and no return.
    CreateKlantenDocumentenRec(Dm(), behouden, document, QStringLiteral("A"));
    Invoer(0, b_PersoonID) = dubbel;
    aangifte->PersoonVeld(0, pveld::P_Sofi, QStringLiteral("12345678X"));
    TKlantGegevensDiensten diensten;
    diensten.documentID = [document] { return document; };
    TKlantGegevens klantGegevens(s, diensten);
    // The status code reaches the client data only through this hook, which runs while
    // DoeStatusRegel is busy. The hooks refer to local variables of this test, so s must not be
    // used after the test body ends.
    s.Diensten.volgSamenvoeging = [&] { klantGegevens.LaadKlantGegevens(0); };
    int opgeslagen = 0;
    s.Diensten.opslaanBestand = [&] { ++opgeslagen; };
    s.DoeStatusRegel(0, statuscode::InvoerenAfgerond);
    EXPECT_EQ(Invoer(0, b_PersoonID), behouden);
    // The return with this ID belongs to the kept client, so the line did not end up with the
    // merged one.
    EXPECT_EQ(Regels(id), (QList<int>{3300}));
    EXPECT_EQ(opgeslagen, 1);
    ASSERT_EQ(meldingen.size(), 1) << meldingen.join(u'|').toStdString();
    EXPECT_TRUE(meldingen[0].startsWith(QStringLiteral("De klant Jansen van deze aangifte is samengevoegd met Jansen")))
        << meldingen[0].toStdString();
}

TEST_P(StatusRegelsTest, LinesAfterSendFiles)
{
    const struct {
        int taak;
        const char* medium;
        const char* wacht;
        // The expected lines in order. Task 300 gives 3300 and task 400 gives 4100, followed by
        // 5000 when the client's approval is awaited. Medium "g" gives only 6500, even with "j"
        // for waiting.
        QList<int> regels;
        bool taak400UitWorkflow;
    } gevallen[] = {
        {300, "d", "", {3300}, true},
        {300, "d", "j", {3300, 5000}, true},
        {400, "p", "j", {4100, 5000}, false},
        {300, "g", "j", {6500}, false},
    };
    for (const auto& g : gevallen) {
        // A new client and return for each case keep the lines of one case out of the list of the
        // next.
        const qint32 klant = NieuweKlant(QString());
        const qint32 id = NieuweAangifte(klant, g.taak);
        TTavTaakRec taak;
        taak.Nieuw = true;
        taak.AangifteID = id;
        taak.TaakCode = 400;
        // Task 400 starts inside the workflow; otherwise its absence afterwards would prove
        // nothing.
        taak.InWorkFlow = true;
        BergTaak(Dm(), taak);
        Invoer(0, b_PersoonID) = klant;
        aangifte->PersoonAntwoord(0, pantw::P_AangifteMedium, QLatin1String(g.medium));
        aangifte->AangifteAntwoord(aantw::JN_wachtOpAkkoordKlant, QLatin1String(g.wacht));
        // A separate object instead of the fixture's s, so that no cached ID, task or status of
        // the previous case is used.
        TStatusRegels t;
        int controles = 0;
        t.Diensten.voegControleWaarschuwingenToe = [&] { ++controles; };
        // The cached task is filled by hand with the task of the stored return, since no earlier
        // call has loaded it.
        t.HuidigeTaak[0] = static_cast<qint16>(g.taak);
        t.ZetStatusNaVerzendbestand(0);
        EXPECT_EQ(Regels(id), g.regels) << g.taak << g.medium << g.wacht;
        EXPECT_EQ(controles, 1);
        EXPECT_TRUE(t.VernieuwBijControle);
        // The column says whether the task was taken out, the function whether it is still in,
        // hence the negation.
        EXPECT_EQ(TaakInWorkflow(Dm(), id, 400), !g.taak400UitWorkflow) << g.taak << g.medium;
    }
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
}

IB_DB_TESTS(StatusRegelsTest);

TEST(StatusRegelsTesten, ApprovalAndSendTestsOnTheCachedStatuses)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061980")).Partner(QStringLiteral("01061982")).Herbereken();
    // The cases below need a fiscal partner, because without one the second status of each pair is
    // ignored.
    ASSERT_NE(RekenToestand().FiscalePartnerStatus, 0);
    const struct {
        // Where one person has 6000, the other's status decides, whichever of the two it is. 5000
        // and 5400 mean waiting, 5300 a refusal and 5200 approval. 6300 and 6350 are failed
        // sendings that still count as approved and as not yet sent. Only the pair with 6500
        // counts as sent.
        qint16 aangever, partner;
        bool wacht, nietAkkoord, mislukt, akkoord, nogNiet;
    } gevallen[] = {
        {3000, 3000, false, false, false, false, true},
        {5000, 6000, true, false, false, false, true},
        {6000, 5400, true, false, false, false, true},
        {6000, 5300, false, true, false, false, true},
        {5200, 6000, false, false, false, true, true},
        {6000, 6350, false, false, true, true, true},
        {6300, 6000, false, false, true, true, true},
        {6000, 6500, false, false, false, false, false},
    };
    for (const auto& g : gevallen) {
        TStatusRegels s;
        s.HuidigeStatus = {g.aangever, g.partner};
        EXPECT_EQ(s.WachtOpKlantReactie(), g.wacht) << g.aangever << " " << g.partner;
        EXPECT_EQ(s.KlantNietAkkoord(), g.nietAkkoord) << g.aangever << " " << g.partner;
        EXPECT_EQ(s.VerzendingMislukt(), g.mislukt) << g.aangever << " " << g.partner;
        EXPECT_EQ(s.KlantAkkoord(), g.akkoord) << g.aangever << " " << g.partner;
        EXPECT_EQ(s.NogNietVerzonden(), g.nogNiet) << g.aangever << " " << g.partner;
    }
    // Without a fiscal partner the partner's status does not count.
    RekenToestand().FiscalePartnerStatus = 0;
    TStatusRegels s;
    // The same pair gave a refusal and "not yet sent" in the table above. With the partner left
    // out, only 6000 remains and both answers turn to false.
    s.HuidigeStatus = {6000, 5300};
    EXPECT_FALSE(s.KlantNietAkkoord());
    EXPECT_FALSE(s.NogNietVerzonden());
}

}  // namespace

// The first status line of a newly chosen partner, by the current status of
// the partner's return and whether that return was another document.
TEST(StatusRegelsTesten, StatusVoorNieuwePartner)
{
    struct Geval {
        int status;
        bool anderDocument;
        bool schrijven;
        // Compared only when a line is to be written; in rows where schrijven is false this value
        // plays no part.
        int code;
        bool ontkoppeld;
    };
    const Geval gevallen[] = {
        {0, false, true, 1000, false},    {0, true, true, 1000, false},     {999, true, true, 1000, false},
        {2050, true, true, 1000, false},  {2900, true, true, 1000, false},  {1000, true, false, 1000, false},
        {4000, true, true, 1000, true},   {999, false, true, 1000, false},  {2900, false, true, 1000, false},
        {1000, false, false, 1000, false}, {2100, false, false, 1000, false}, {3000, false, false, 1000, false},
        {2000, false, true, 2100, false}, {2050, false, true, 2100, false}, {4000, false, true, 3900, false},
    };
    for (const Geval& g : gevallen) {
        const TNieuwePartnerStatus s = StatusVoorNieuwePartner(g.status, g.anderDocument);
        EXPECT_EQ(s.Schrijven, g.schrijven) << g.status << ' ' << g.anderDocument;
        if (s.Schrijven) {
            EXPECT_EQ(s.Code, g.code) << g.status << ' ' << g.anderDocument;
        }
        EXPECT_EQ(s.Ontkoppeld, g.ontkoppeld) << g.status << ' ' << g.anderDocument;
    }
}
