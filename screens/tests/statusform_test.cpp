// The "Algemeen" screen over a return of the client database (SQLite and
// PostgreSQL), driven as a user would: its table-of-contents entries, the
// task buttons of the Status page, an open request that keeps the task from
// being finished, and the document list's refusal to remove a return and its
// showing of a document in the program's own viewer.
#include "calc/invoernummers.h"
#include "controls/labelsform.h"
#include "controls/maakkeuzedialog.h"
#include "controls/tavdblijstform.h"
#include "database/aangifteinfo.h"
#include "database/aanslagen.h"
#include "database/beheerderrechten.h"
#include "database/codetabellen.h"
#include "database/documenten.h"
#include "database/documentkoppelingen.h"
#include "database/modulestaat.h"
#include "database/rechten.h"
#include "database/sqlparameters.h"
#include "database/tavdataset.h"
#include "database/uitschatvelden.h"
#include "database/verzendinfo.h"
#include "database/tests/dbtestfixture.h"
#include "database/tests/klantmetaangifte.h"
#include "database/workflow.h"
#include "filing/berichtsoorten.h"
#include "filing/rvxmappen.h"
#include "foundation/datums.h"
#include "foundation/programmas.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "screens/statusform.h"
#include "screens/tests/schermtestform.h"
#include "shell/aanslagvergelijkingwindow.h"
#include "shell/ekawindow.h"
#include "shell/tavhoofdframeform.h"
#include "shell/tests/modaalantwoord.h"
#include "shell/toclijst.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// The return's process-wide state, as the box screen tests reset it.
struct HerstelBasis : DoosSchermBasis {
    using DoosSchermBasis::BouwAangifte;
    using DoosSchermBasis::Herstel;
};

class StatusSchermTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(m_map.isValid());
        ResetInstellingenStaat(m_map.path());
        VulCodeTabellen(Dm());
        VoerUit(QStringLiteral("INSERT INTO TavGebruikers (ID, Gebruikersnaam, Naam, Flag) VALUES (7, 'g7', 'G7', 1)"));
        ModuleStaat(Dm()).HuidigeGebruiker.ID = 7;
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            m_meldingen << m;
            return mr::No;
        };
        FoutRoutineDiensten().toonResultatenMetKop = [this](const QStringList& regels, const QString& kop,
                                                             const QString&) { m_resultaten << kop << regels; };
        HerstelBasis::Herstel();
        HerstelBasis::BouwAangifte();
        RegistreerNavigatieBoom();
        ZetRvxFormDLL(std::make_unique<TRvxFormDLL>());
        m_klant = ibtest::NieuwePriveKlant(Dm()).ID;
        m_aangifte = ibtest::NieuweAangifteRij(Dm(), m_klant, 300).ID;
        m_hoofd = std::make_unique<SchermHoofdForm>([] { RegistreerStatusScherm(); });
        StatusSchermDiensten().nieuweStatus = [this](qint32 id, bool vooruit) { m_nieuweStatus << (vooruit ? id : -id); };
        m_hoofd->resize(1100, 760);
        m_hoofd->BouwTav();
        // The open return belongs to the client (the window build starts an empty return).
        Invoer(0, b_PersoonID) = m_klant;
        m_hoofd->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        m_hoofd.reset();
        StatusSchermDiensten() = {};
        VerwijderBoomMaker();
        ZetRvxFormDLL(nullptr);
        HerstelBasis::Herstel();
        ResetInstellingenStaat();
        VolledigeDbTest::TearDown();
    }
    TsubFrmStatus* Scherm(const QString& pagina)
    {
        m_hoofd->ToonSubForm(QStringLiteral("Algemeen"), pagina, -1);
        QCoreApplication::processEvents();
        return dynamic_cast<TsubFrmStatus*>(m_hoofd->ActieveSubForm());
    }
    // A request of the return for the task, stored as the screen stores it.
    void BergVerzoek(int status, int taak, const QString& bij, const QString& omschrijving)
    {
        TTavOpvraagRec r;
        r.Nieuw = true;
        r.AangifteID = m_aangifte;
        r.OpvraagStatus = status;
        r.TaakCode = taak;
        r.OpvragenBij = bij;
        r.OpvraagOmschr = omschrijving;
        BergOpvraag(Dm(), r);
    }
    QTemporaryDir m_map;
    std::unique_ptr<SchermHoofdForm> m_hoofd;
    QStringList m_meldingen, m_resultaten;
    QList<qint32> m_nieuweStatus;
    qint32 m_klant = 0, m_aangifte = 0;
};

TEST_P(StatusSchermTest, InhoudsopgaveEnTaakKnoppen)
{
    TsubFrmStatus* s = Scherm(QStringLiteral("Status"));
    ASSERT_NE(s, nullptr);
    TTocList& toc = s->TocRecords();
    ASSERT_EQ(toc.Count(), 8);
    EXPECT_EQ(toc.GetTocRec(0)->Titel, QStringLiteral("Algemeen"));
    EXPECT_EQ(toc.GetTocRec(0)->Niveau, 1);
    EXPECT_EQ(toc.GetTocRec(1)->Titel, QStringLiteral("Status aangifte"));
    EXPECT_EQ(toc.GetTocRec(7)->Titel, QStringLiteral("Documenten"));
    EXPECT_EQ(toc.GetTocRec(7)->PaginaIndex, 6);
    EXPECT_EQ(toc.GetTocRec(7)->Trefwoorden, QStringLiteral("Verzendverslagen~aangiften"));

    EXPECT_TRUE(s->AangifteGeladen);
    EXPECT_EQ(s->AangifteID, m_aangifte);
    EXPECT_TRUE(s->bbVolgendeTaak->isVisible());
    EXPECT_TRUE(s->bbVoorgaandeTaak->isVisible());
    EXPECT_FALSE(s->bbAanslagen->isVisible());
    EXPECT_FALSE(s->eeInfoStatusOPnieuw->isVisible());
    EXPECT_FALSE(s->LHuidigeTaak->text().isEmpty());
}

// The declarant/partner tabs lie over the top of the page: the page's
// headings start below them.
TEST_P(StatusSchermTest, PersoonTabsLatenDeKoppenVrij)
{
    TsubFrmStatus* s = Scherm(QStringLiteral("Status"));
    ASSERT_NE(s, nullptr);
    auto* balk = s->findChild<QWidget*>(QStringLiteral("PersoonBalk"));
    ASSERT_NE(balk, nullptr);
    const QRect vak(balk->mapTo(s, QPoint(0, 0)), balk->size());
    int gezien = 0;
    for (TNewLabel* l : s->findChildren<TNewLabel*>()) {
        if (!l->isVisible() || balk->isAncestorOf(l)) continue;
        ++gezien;
        EXPECT_FALSE(QRect(l->mapTo(s, QPoint(0, 0)), l->size()).intersects(vak)) << l->objectName().toStdString();
    }
    EXPECT_GT(gezien, 0);
}

TEST_P(StatusSchermTest, OpenVerzoekHoudtAfrondenTegen)
{
    BergVerzoek(20, 300, QStringLiteral("Klant"), QStringLiteral("jaaropgaaf"));
    TsubFrmStatus* s = Scherm(QStringLiteral("Status"));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->dblOpvragen->isVisible());
    EXPECT_EQ(s->dblOpvragen->RijAantal(), 1);
    EXPECT_FALSE(s->eeOpvragen->isVisible());
    s->bbVolgendeTaak->click();
    EXPECT_EQ(m_resultaten, (QStringList{QStringLiteral("Uit te voeren acties, te ontvangen gegevens"),
                                         QStringLiteral("Klant             jaaropgaaf")}));
    EXPECT_TRUE(m_nieuweStatus.isEmpty());
    // Breaking the task off is not held up.
    s->bbVoorgaandeTaak->click();
    EXPECT_EQ(m_nieuweStatus, (QList<qint32>{-m_aangifte}));
}

// The workflow moves on only in the window of whoever works on the return: a
// return opened read-only because another user has it (taken out, or in
// use) gets a message naming him instead of the set-status dialog; a return
// that is merely locked keeps its workflow going.
TEST_P(StatusSchermTest, TaakAlleenDoorWieDeAangifteBewerkt)
{
    VoerUit(QStringLiteral("INSERT INTO TavGebruikers (ID, Gebruikersnaam, Naam, Flag) VALUES (6, 'g6', 'Jan Smit', 1)"));
    VoerUit(QStringLiteral("INSERT INTO TavDocumenten (Flag, Bestandsnaam, SoortDocument, LockGebruikerID) "
                           "VALUES (1, 'jansen.a22a', 'Bswkvk9661', 6)"));
    TTavDataSet doc(cursorsoort::Vooruit, QStringLiteral("SELECT MAX(ID) AS id FROM TavDocumenten"));
    m_hoofd->DocumentID = doc.Waarde(QStringLiteral("id")).toInt();
    const struct {
        int reden;  // why read-only: 0 locked, 1 taken out, 2 in use
        const char* melding;
    } gevallen[] = {
        {0, nullptr},
        {1, "Deze aangifte is uitgenomen door Jan Smit."},
        {2, "Deze aangifte is alleen-lezen geopend, omdat Jan Smit haar bewerkt."},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.reden);
        m_hoofd->ZetAlleenLezen(false);
        m_hoofd->Vergrendeling = g.reden;
        m_hoofd->ZetAlleenLezen(true);
        TsubFrmStatus* s = Scherm(QStringLiteral("Status"));
        ASSERT_NE(s, nullptr);
        m_meldingen.clear();
        m_nieuweStatus.clear();
        s->bbVolgendeTaak->click();
        s->bbVoorgaandeTaak->click();
        if (!g.melding) {
            EXPECT_EQ(m_nieuweStatus, (QList<qint32>{m_aangifte, -m_aangifte}));
            EXPECT_TRUE(m_meldingen.isEmpty()) << m_meldingen.join(u'|').toStdString();
        } else {
            EXPECT_TRUE(m_nieuweStatus.isEmpty());
            ASSERT_EQ(m_meldingen.size(), 2);
            EXPECT_TRUE(m_meldingen[0].startsWith(QLatin1String(g.melding))) << m_meldingen[0].toStdString();
        }
    }
    m_hoofd->ZetAlleenLezen(false);
}

// In the assessment tasks "Aanslagen..." without a stored assessment moves
// the task on as finishing does: open requests of this task or an earlier one
// first, then the forward set-status dialog.
TEST_P(StatusSchermTest, AanslagenZonderAanslagZetDeTaakVoort)
{
    for (const int taak : {700, 800, 999}) {
        SCOPED_TRACE(taak);
        VoerUit(QStringLiteral("UPDATE TavAangifte SET HuidigeTaakCode = %1 WHERE ID = %2").arg(taak).arg(m_aangifte));
        m_nieuweStatus.clear();
        TsubFrmStatus* s = Scherm(QStringLiteral("Status"));
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(s->bbAanslagen->isVisible());
        EXPECT_FALSE(s->bbVolgendeTaak->isVisible());
        s->bbAanslagen->click();
        EXPECT_EQ(m_nieuweStatus, (QList<qint32>{m_aangifte}));
    }
    BergVerzoek(30, 700, QStringLiteral("Belastingdienst"), QStringLiteral("aanslag"));
    m_nieuweStatus.clear();
    Scherm(QStringLiteral("Status"))->bbAanslagen->click();
    EXPECT_TRUE(m_nieuweStatus.isEmpty());
    EXPECT_EQ(m_resultaten.value(1), QStringLiteral("Belastingdienst   aanslag"));
}

// "Instellingen planning..." on the roles and the planning page runs the
// window's planning-settings action, which the frame holds.
TEST_P(StatusSchermTest, InstellingenPlanningStartDeActieVanHetFrame)
{
    QAction* actie = m_hoofd->TavHoofdFrame1->Actie(QStringLiteral("axInstellingenPlanning"));
    ASSERT_NE(actie, nullptr);
    // The dialog itself is not opened here.
    QObject::disconnect(actie, &QAction::triggered, nullptr, nullptr);
    int gestart = 0;
    QObject::connect(actie, &QAction::triggered, [&gestart] { ++gestart; });
    const std::pair<const char*, const char*> knoppen[] = {{"AssistentAccordant", "bbInstellingenPlanning"},
                                                           {"Planning", "bbInstellingenPlanning2"}};
    for (const auto& [pagina, naam] : knoppen) {
        TsubFrmStatus* s = Scherm(QLatin1String(pagina));
        ASSERT_NE(s, nullptr);
        auto* knop = s->findChild<QPushButton*>(QLatin1String(naam));
        ASSERT_NE(knop, nullptr) << naam;
        EXPECT_TRUE(knop->isVisible()) << naam;
        knop->click();
    }
    EXPECT_EQ(gestart, 2);
}

// "Toewijzen..." of checking makes its first assignee accordant only when
// no other user holds the client-year row: a held row is refused with the
// holder's name and keeps its accordant empty.
TEST_P(StatusSchermTest, ToewijzenSchrijftGeenGeclaimdJaarrecord)
{
    VoerUit(QStringLiteral("INSERT INTO TavGebruikers (ID, Gebruikersnaam, Naam, Flag) VALUES (6, 'g6', 'G6', 1)"));
    {
        TStatusObject taken;
        taken.VulstatusObject(m_aangifte);
        for (int t = 0; t < 5; ++t) taken.SetTaakActief(t, true);
        taken.SlaTakenOp();
    }
    TUitschatveldenRec rij;
    if (!GetUitSchatVelden(Dm(), m_klant, 2021, rij))
        ASSERT_TRUE(MaakUitSchatVeldenJaar(Dm(), m_klant, 2021, QStringLiteral("TavUitSchatVelden")));
    VoerUit(QStringLiteral("UPDATE TavUitSchatVelden SET LockGebruikerID = 6 WHERE KlantID = %1").arg(m_klant));
    TsubFrmStatus* s = Scherm(QStringLiteral("Planning"));
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->bbToewijzen[2]->isVisible());
    bool gekozen = false;
    QTimer::singleShot(0, [&gekozen] {
        auto* keuze = qobject_cast<TfrmMaakKeuze*>(QApplication::activeModalWidget());
        if (!keuze) return;
        keuze->Knoppen->button(1)->click();  // the logged-in user
        keuze->bbOk->click();
        gekozen = true;
    });
    s->bbToewijzen[2]->click();
    EXPECT_TRUE(gekozen);
    ASSERT_TRUE(GetUitSchatVelden(Dm(), m_klant, 2021, rij));
    EXPECT_EQ(rij.AccordantID, 0);
    EXPECT_TRUE(m_meldingen.join(u'|').contains(
        QStringLiteral("Fout bij toewijzen Assistent/Accordant:\r\nVeld kan niet bijgewerkt worden, \r\nwant het "
                       "record is in gebruik bij:\r\nG6")))
        << m_meldingen.join(u'|').toStdString();
}

TEST_P(StatusSchermTest, AangifteKanHierNietWordenVerwijderd)
{
    VoerUit(QStringLiteral("INSERT INTO TavSoortDocumenten (Code, Omschrijving, Toepassing) VALUES "
                           "('Bswkvk9661', 'Aangifte', 'Bswkvk9661')"));
    VoerUit(QStringLiteral("INSERT INTO TavDocumenten (ID, SoortDocument, Bestandsnaam, Flag) VALUES "
                           "(31, 'Bswkvk9661', 'Jansen.A22a', 1)"));
    CreateKlantenDocumentenRec(Dm(), m_klant, 31, QString());
    TsubFrmStatus* s = Scherm(QStringLiteral("Documenten"));
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->dblDocumenten->RijAantal(), 1);
    s->dblDocumenten->GaNaarID(31);
    s->VerwijderDocumentClick();
    EXPECT_EQ(m_meldingen, QStringList{QStringLiteral("Documenten van het type\r\nBswkvk9661\r\nkunnen hier niet worden "
                                                      "verwijderd.")});
    EXPECT_EQ(s->dblDocumenten->RijAantal(), 1);
}

// "Toon" on a document of another program shows its content in the
// program's own viewer (plain text here, in the result window under the
// document's description); a document taken away after the list was read
// is reported by its id.
TEST_P(StatusSchermTest, ToonLaatHetDocumentInDeEigenViewerZien)
{
    QStringList geopend;
    RegistreerBureaubladOpener([&geopend](const QUrl& u) {
        geopend << u.toLocalFile();
        return true;
    });
    const auto zonderOpener = qScopeGuard([] { RegistreerBureaubladOpener(nullptr); });
    VoerUit(QStringLiteral("INSERT INTO TavSoortDocumenten (Code, Omschrijving, Toepassing) VALUES "
                           "('ASCII-tekst', 'Tekstdocument', 'Kladblok')"));
    TTavDocumentRec rec;
    rec.Nieuw = true;
    rec.Blobtabel = StandaardOpslagtabelNaam();
    rec.Bestandsnaam = QStringLiteral("notitie.txt");
    rec.Omschrijving = QStringLiteral("Notitie bij de aangifte");
    rec.SoortDocument = QStringLiteral("ASCII-tekst");
    BergDocumentUitStream(Dm(), QByteArray("Bellen over de hypotheek\r\nJaaropgave volgt"), rec);
    CreateKlantenDocumentenRec(Dm(), m_klant, rec.ID, QString());
    TsubFrmStatus* s = Scherm(QStringLiteral("Documenten"));
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->dblDocumenten->RijAantal(), 1);
    s->dblDocumenten->GaNaarID(rec.ID);

    s->ToonDocumentClick();
    EXPECT_EQ(m_resultaten, (QStringList{QStringLiteral("Notitie bij de aangifte"),
                                         QStringLiteral("Bellen over de hypotheek"), QStringLiteral("Jaaropgave volgt")}))
        << m_meldingen.join(u'|').toStdString();
    EXPECT_TRUE(geopend.isEmpty());
    EXPECT_TRUE(m_meldingen.isEmpty()) << m_meldingen.join(u'|').toStdString();

    m_resultaten.clear();
    VoerUit(QStringLiteral("UPDATE TavDocumenten SET Flag = 0 WHERE ID = %1").arg(rec.ID));
    s->ToonDocumentClick();
    // A secured database checks the row itself before the viewer is asked.
    const QString melding = IsBeveiligdeDatabase(Dm())
                                ? QStringLiteral("dblDocumentenDblClick: Document met ID=%1 niet gevonden").arg(rec.ID)
                                : QStringLiteral("Document met ID = %1niet gevonden").arg(rec.ID);
    EXPECT_EQ(m_meldingen, QStringList{melding});
    EXPECT_TRUE(m_resultaten.isEmpty());
    EXPECT_TRUE(geopend.isEmpty());
}

TEST_P(StatusSchermTest, PlanningToontEnBewaartDeWerklast)
{
    {
        TStatusObject taken;
        taken.VulstatusObject(m_aangifte);
        for (int t = 0; t < 5; ++t) taken.SetTaakActief(t, true);
        taken.SetWerklast(1, 90);
        // Checking planned before entering, both in the future.
        taken.SetPlanningsDatum(1, QStringLiteral("01062099"));
        taken.SetPlanningsDatum(2, QStringLiteral("01052099"));
        taken.SlaTakenOp();
    }
    TsubFrmStatus* s = Scherm(QStringLiteral("Planning"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->kgWL[1]->value(), 1);
    EXPECT_EQ(s->kgM[1]->value(), 30);
    EXPECT_FALSE(s->LUitroep[1]->isVisible());
    EXPECT_TRUE(s->LUitroep[2]->isVisible());
    s->kgM[1]->setValue(45);
    Scherm(QStringLiteral("Status"));
    TTavTaakRec invoeren;
    ASSERT_TRUE(GetTaak(Dm(), m_aangifte, 300, invoeren));
    EXPECT_EQ(invoeren.Werklast, 105);
}

// A planned date is typed into its "__-__-____" field as a date is typed
// elsewhere: "1-7-2021" lands as 1 July, shown in full, and is stored so.
// An impossible date is refused on leaving the field with a message naming
// the task; the planned date it replaced stays, on the screen and stored.
TEST_P(StatusSchermTest, PlandatumGetyptZoalsElkeDatum)
{
    {
        TStatusObject taken;
        taken.VulstatusObject(m_aangifte);
        for (int t = 0; t < 5; ++t) taken.SetTaakActief(t, true);
        taken.SetPlanningsDatum(1, QStringLiteral("01062021"));
        taken.SlaTakenOp();
    }
    const auto plandatum = [this] {
        TTavTaakRec invoeren;
        EXPECT_TRUE(GetTaak(Dm(), m_aangifte, 300, invoeren));
        return invoeren.PlanningsDatum;
    };
    struct TGeval {
        const char* getypt;
        const char* getoond;
        const char* opgeslagen;
        bool melding;
    };
    const TGeval gevallen[] = {
        {"1-7-2021", "01-07-2021", "01072021", false},
        {"15082021", "15-08-2021", "15082021", false},
        {"32-13-2021", "15-08-2021", "15082021", true},
        {"29-02-2021", "15-08-2021", "15082021", true},
    };
    for (const TGeval& g : gevallen) {
        SCOPED_TRACE(g.getypt);
        TsubFrmStatus* s = Scherm(QStringLiteral("Planning"));
        ASSERT_NE(s, nullptr);
        QLineEdit* veld = s->kgDat[1];
        m_meldingen.clear();
        veld->setFocus();
        veld->selectAll();
        QTest::keyClick(veld, Qt::Key_Delete);
        veld->setCursorPosition(0);
        QTest::keyClicks(veld, QString::fromLatin1(g.getypt));
        QTest::keyClick(veld, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(veld->text(), QLatin1String(g.getoond));
        EXPECT_EQ(m_meldingen.size(), g.melding ? 1 : 0) << m_meldingen.join(u'|').toStdString();
        if (g.melding && !m_meldingen.isEmpty())
            EXPECT_TRUE(m_meldingen.first().startsWith(s->LTaakPlanning[1]->text() + QStringLiteral(": ")))
                << m_meldingen.first().toStdString();
        Scherm(QStringLiteral("Status"));
        EXPECT_EQ(plandatum(), QLatin1String(g.opgeslagen));
    }
}

// A fill of the workflow that fails (the return row is not found) is
// reported and leaves no return loaded, not the one shown before.
TEST_P(StatusSchermTest, MislukteVullingLaatGeenAangifteGeladen)
{
    TsubFrmStatus* s = Scherm(QStringLiteral("Status"));
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->AangifteGeladen);
    m_hoofd->StatusRegels.AangifteID[0] = m_aangifte + 1000;
    Scherm(QStringLiteral("Historie"));
    EXPECT_FALSE(s->AangifteGeladen);
    EXPECT_EQ(s->AangifteID, 0);
    EXPECT_TRUE(m_meldingen.join(u'|').contains(QStringLiteral("niet gevonden"))) << m_meldingen.join(u'|').toStdString();
}

// "Bijwerken" on the planning page runs the client's accepted send again. The
// first run records the acceptance and puts the return in the task that waits
// for the assessment; a later run, by the same user or by a colleague, leaves
// the return in the objection it has gone into since, with one line per status.
TEST_P(StatusSchermTest, BijwerkenHoudtDeAangifteInHaarTaak)
{
    VoerUit(QStringLiteral("INSERT INTO TavGebruikers (ID, Gebruikersnaam, Naam, Flag) VALUES (8, 'g8', 'G8', 1)"));
    VoerUit(QStringLiteral("INSERT INTO TavRVX (Opslaggebied, BlobTabDocs, BlobTabCerts, ParamsID, Flag) "
                           "VALUES ('o', 'd', 'c', 0, 1)"));
    VoerUit(QStringLiteral("INSERT INTO TavEkaStatus (Bestelnummer, BECONnr, FiNummer, OntvangtEKA, Flag)"
                           " VALUES (1, '123', '123456782', %1, 1)")
                .arg(IsPostgres() ? QStringLiteral("TRUE") : QStringLiteral("1")));
    ZetPersoonVeld(0, pveld::P_Sofi, QStringLiteral("123456782"));
    // The communication module keeps its sends in the database.
    const auto modus = qScopeGuard([oud = RvxStaat().UseRVXdatabase] { RvxStaat().UseRVXdatabase = oud; });
    RvxStaat().UseRVXdatabase = true;
    TVerzendStatusRec r;
    r.BerichtGUID = QStringLiteral("IB1");
    r.KlantID = m_klant;
    r.FiNummer = QStringLiteral("123456782");
    r.WelkProgramma = bs::IB2021;
    r.BelastingMiddel = 1;
    r.Jaar = 2021;
    r.Periode = 40;
    r.Runnummer = 1;
    r.VerzendStatus = 170;
    r.VerzendMedium = QStringLiteral("d");
    r.DatumVerzonden = MaakDatumTijd(2022, 2, 15);
    r.DatumBevestigd = MaakDatumTijd(2022, 2, 16);
    r.Flag = 1;
    BergVerzendInfo(Dm(), r);

    const struct {
        qint32 gebruiker;
        int taak;
    } stappen[] = {{7, 700}, {7, 900}, {8, 900}};
    for (const auto& stap : stappen) {
        SCOPED_TRACE(stap.gebruiker);
        ModuleStaat(Dm()).HuidigeGebruiker.ID = stap.gebruiker;
        TsubFrmStatus* s = Scherm(QStringLiteral("Planning"));
        ASSERT_NE(s, nullptr);
        s->bbBijwerken->click();
        QCoreApplication::processEvents();
        TTavAangifteRec a;
        ASSERT_TRUE(GetAangifteInfo(Dm(), m_aangifte, a));
        EXPECT_EQ(a.HuidigeTaakCode, stap.taak);
        const QList<int> codes = ibtest::StatusRegelCodes(Dm(), m_aangifte);
        EXPECT_EQ(codes.count(6200), 1);
        EXPECT_EQ(codes.count(7000), 1);
        // After the first acceptance the client objects to the assessment.
        if (stap.taak == 700) AddStatusregel(Dm(), m_aangifte, 9000, Vandaag(), 7, QString());
    }
    EXPECT_TRUE(m_resultaten.isEmpty()) << m_resultaten.join(u'|').toStdString();
    TTavTaakRec wacht;
    ASSERT_TRUE(GetTaak(Dm(), m_aangifte, 700, wacht));
    EXPECT_TRUE(wacht.InWorkFlow);
    EXPECT_EQ(wacht.PlanningsDatum, QStringLiteral("01072022"));
}

// "Aanslagen..." on a return whose assessment came from an electronic copy
// opens the copy window; what the user judges there and closes is stored on
// the copy as well, so that the screen's list of copies shows it judged and read.
TEST_P(StatusSchermTest, AanslagUitKopieWordtInHetKopievensterBeoordeeld)
{
    StatusSchermDiensten().toonAanslag = [this](qint32 id) { return ToonAanslagVanAangifte(Dm(), id, m_hoofd.get()); };
    TTavDocumentRec doc;
    doc.Bestandsnaam = QStringLiteral("bericht.rtf");
    doc.SoortDocument = QStringLiteral("RTF");
    doc.Blobtabel = StandaardOpslagtabelNaam();
    BergDocumentUitStream(Dm(), "{\\rtf1 Aanslag inkomstenbelasting\\par}", doc);
    QSqlQuery q(Dm().Verbinding());
    q.prepare(QStringLiteral("INSERT INTO TavEKA (ID, KlantID, BelastingSoort, BelastingCode, Aanslagsoort, Aanslagnummer, "
                             "Belastingjaar, Dagtekening, Gelezen, Status, DocumentID, Flag) "
                             "VALUES (41, ?, 1, 'IB', 'DEF', '123456782H16', 2021, ?, ?, 1, ?, 1)"));
    for (const QVariant& w : {QVariant(m_klant), QVariant(QDateTime(QDate::currentDate().addDays(-5), QTime())),
                              QVariant(false), QVariant(doc.ID)})
        q.addBindValue(BindWaarde(w, Dm().ProviderSoort()));
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    TAanslagRec a;
    a.KlantID = m_klant;
    a.Jaar = 2021;
    a.BelastingSoort = 110;
    a.AanslagCode = QStringLiteral("DEF");
    a.Aanslagnummer = QStringLiteral("123456782H16");
    a.Datum = MaakDatumTijd(2022, 6, 1);
    a.AangifteID = m_aangifte;
    a.EkaID = 41;
    a.WijktAf = 1;
    a.Flag = 1;
    BergAanslag(Dm(), a);
    VoerUit(QStringLiteral("UPDATE TavAangifte SET HuidigeTaakCode = 700 WHERE ID = %1").arg(m_aangifte));

    QString venster;
    Beantwoord<QDialog>([&venster](QDialog* d) {
        venster = d->objectName();
        // "Afgehandeld" in the comparison, then "Sluiten".
        if (TfrmAanslagVerg* verg = AanslagVergelijkingsVenster()) verg->rgStatus->button(4)->click();
        if (auto* kopie = qobject_cast<TdlgShowEKA*>(d))
            kopie->bbterug->click();
        else
            d->accept();
    });
    TsubFrmStatus* s = Scherm(QStringLiteral("Status"));
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->bbAanslagen->isVisible());
    s->bbAanslagen->click();
    EXPECT_EQ(venster, QStringLiteral("dlgShowEKA"));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Status, Gelezen FROM TavEKA WHERE ID = 41")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 20);
    EXPECT_TRUE(q.value(1).toBool());
    TAanslagRec na;
    ASSERT_TRUE(GetAanslag(Dm(), a.ID, na));
    EXPECT_EQ(na.WijktAf, 20);
    s = Scherm(QStringLiteral("EKAs"));
    ASSERT_EQ(s->dblEKAs->RijAantal(), 1);
    EXPECT_EQ(s->dblEKAs->Waarde(0, QStringLiteral("Status")).toInt(), 20);
    EXPECT_TRUE(s->dblEKAs->Waarde(0, QStringLiteral("Gelezen")).toBool());
}

IB_DB_TESTS(StatusSchermTest);

}  // namespace
