// The rules of the "Algemeen" screen: task buttons and what finishing a task
// runs, the planning page's figures, and on a complete client database
// (SQLite and PostgreSQL) the requests that block a task, the four lists,
// the client-year claim, roles and other employees.
#include "database/aangifteinfo.h"
#include "database/codetabellen.h"
#include "database/documentkoppelingen.h"
#include "database/documentclaims.h"
#include "database/documenten.h"
#include "database/documenttypeherkenning.h"
#include "database/rechten.h"
#include "database/klanten.h"
#include "database/klantenlijst.h"
#include "database/modulestaat.h"
#include "database/sqlbuilders.h"
#include "database/tavdataset.h"
#include "database/tests/dbtestfixture.h"
#include "database/tests/klantmetaangifte.h"
#include "database/uitschatvelden.h"
#include "database/workflow.h"
#include "foundation/documentsoort.h"
#include "foundation/errormessage.h"
#include "workflow/planninginstellingen.h"
#include "workflow/statuslijsten.h"
#include "workflow/statusobject.h"
#include "workflow/statusscherm.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <set>

namespace {

// Which buttons are on depends on whether a return is loaded, on its task and on its status.
TEST(StatusScherm, TaakKnoppenPerTaakEnStatus)
{
    // Without a loaded return all buttons are off. Status decides within a task: 200 can always be
    // finished here, but at 2100 it cannot be broken off and at 2900 it can. Tasks 700, 900 and
    // 999 cannot be finished; they offer the assessments or the objection instead.
    const struct {
        bool geladen;
        int taak, status;
        bool aanslagen, bezwaar, afbreken, afronden, info;
    } gevallen[] = {
        {false, 300, 3000, false, false, false, false, false},
        {true, 200, 2100, false, false, false, true, false},
        {true, 200, 2900, false, false, true, true, true},
        {true, 300, 3000, false, false, true, true, false},
        {true, 600, 6000, false, false, true, true, false},
        {true, 700, 6150, true, false, true, false, false},
        {true, 999, 7000, true, false, true, false, false},
        {true, 900, 9000, false, true, true, false, false},
    };
    for (const auto& g : gevallen) {
        const TStatusKnoppen k = BepaalStatusKnoppen(g.geladen, g.taak, g.status);
        EXPECT_EQ(k.Aanslagen, g.aanslagen) << g.taak << " " << g.status;
        EXPECT_EQ(k.Bezwaar, g.bezwaar) << g.taak << " " << g.status;
        EXPECT_EQ(k.Afbreken, g.afbreken) << g.taak << " " << g.status;
        EXPECT_EQ(k.Afronden, g.afronden) << g.taak << " " << g.status;
        EXPECT_EQ(k.Info, g.info) << g.taak << " " << g.status;
    }
}

// The step depends on the status that is about to be set. The last flag matters for 3300, which
// goes to the send files only when it is false; 4100 goes there even when it is true. With the
// first flag false, both give just a new status.
TEST(StatusScherm, StapNaDeControles)
{
    EXPECT_EQ(BepaalStatusStap(true, 3300, false), TStatusStap::Verzendbestanden);
    EXPECT_EQ(BepaalStatusStap(true, 3300, true), TStatusStap::NieuweStatus);
    EXPECT_EQ(BepaalStatusStap(true, 4100, true), TStatusStap::Verzendbestanden);
    EXPECT_EQ(BepaalStatusStap(false, 4100, true), TStatusStap::NieuweStatus);
    EXPECT_EQ(BepaalStatusStap(false, 3300, false), TStatusStap::NieuweStatus);
    // These three statuses lead to the client's approval; 5200, in the same range, does not.
    for (int s : {5000, 5100, 5400}) EXPECT_EQ(BepaalStatusStap(true, s, true), TStatusStap::AkkoordKlant) << s;
    EXPECT_EQ(BepaalStatusStap(true, 5200, true), TStatusStap::NieuweStatus);
}

TEST(StatusScherm, PlanningWerklastEnUitroeptekens)
{
    // The workload is kept in minutes and shown as hours and minutes: 90 splits into 1 and 30, and
    // joining them must give 90 again.
    EXPECT_EQ(SplitsWerklast(90).Uren, 1);
    EXPECT_EQ(SplitsWerklast(90).Minuten, 30);
    EXPECT_EQ(WerklastMinuten(SplitsWerklast(90)), 90);

    // A fixed day is passed in, so the outcome does not depend on the day the test runs.
    const QDate vandaag(2022, 3, 1);
    const std::array<bool, 5> alle{true, true, true, true, true};
    // Both dates in the future, the later task planned first.
    auto tekens = PlanningUitroeptekens({"01052022", "01042022", "", "", "01062022"}, alle, 0, vandaag);
    // Task 1 is planned on 1 April, before task 0 on 1 May, and gets the mark. Task 4 on 1 June
    // comes after both. Empty dates get no mark.
    EXPECT_EQ(tekens, (std::array<bool, 5>{false, true, false, false, false}));
    // A task out of the workflow does not count as an earlier task.
    tekens = PlanningUitroeptekens({"01052022", "01042022", "", "", ""}, {false, true, true, true, true}, 0, vandaag);
    // The same two dates, but task 0 is out of the workflow, so 1 April has nothing before it to
    // clash with.
    EXPECT_EQ(tekens, (std::array<bool, 5>{}));
    // Past dates count only from the current task on.
    tekens = PlanningUitroeptekens({"01012022", "01022022", "01022022", "01042022", ""}, alle, 2, vandaag);
    // The current task is index 2 and today is 1 March. Tasks 0 and 1 are past their dates but
    // already behind the current task. Task 2 on 1 February gets the mark, and task 3 on 1 April
    // is still to come.
    EXPECT_EQ(tekens, (std::array<bool, 5>{false, false, true, false, false}));

    // True only with j and two filled dates of which the second is the later. With n, with an
    // empty first date or with 1 June before 1 May the answer is false.
    EXPECT_TRUE(VerzendingNaInleverdatum("j", "01042022", "01052022"));
    EXPECT_FALSE(VerzendingNaInleverdatum("n", "01042022", "01052022"));
    EXPECT_FALSE(VerzendingNaInleverdatum("j", "", "01052022"));
    EXPECT_FALSE(VerzendingNaInleverdatum("j", "01062022", "01052022"));

    TUitschatveldenRec rec;
    rec.AssistentID = 5;
    rec.Assistent2ID = 6;
    // User 5 has two roles here. The text names only the assistant, so that role goes before the
    // accordant.
    rec.AccordantID = 5;
    EXPECT_EQ(ToegewezenTekst(5, "Jan", rec), QStringLiteral("Jan (assistent)"));
    EXPECT_EQ(ToegewezenTekst(6, "Piet", rec), QStringLiteral("Piet (2de assistent)"));
    EXPECT_EQ(ToegewezenTekst(8, "Kees", rec), QStringLiteral("Kees"));
    EXPECT_EQ(ToegewezenTekst(0, "", rec), QStringLiteral("(niet toegewezen)"));
}

TEST(StatusScherm, DocumentSoortenEnTeksten)
{
    // The kind is compared without regard to case.
    EXPECT_TRUE(IsGewoonDocumentSoort("pdf_TEKST"));
    EXPECT_TRUE(IsGewoonDocumentSoort("PowerPoint-document"));
    EXPECT_FALSE(IsGewoonDocumentSoort("Bswkvk9661"));
    EXPECT_EQ(DocumentNietVerwijderbaarTekst("Bswkvk9661"),
              QStringLiteral("Documenten van het type\r\nBswkvk9661\r\nkunnen hier niet worden verwijderd."));
    // The name is padded with spaces, so that the descriptions of several requests line up under
    // each other.
    EXPECT_EQ(OpvraagRegel("Klant", "loonstrook"), QStringLiteral("Klant             loonstrook"));
}

// Kind 6 is refused only in a secured database with its client filter on,
// for a user who is no system manager and lacks the client in his list;
// kind 5 follows the sibling program; other kinds pass.
TEST(StatusScherm, ActieSoortenToegestaan)
{
    // The first two rows differ only in the client list, and that turns the refusal of kind 6
    // around. The rows after them each drop one condition, which is enough to allow it. For kind 5
    // only the dorlin flag counts, whatever the other flags say.
    const struct {
        int soort;
        bool beveiligd, filter, beheerder, inLijst, dorlin, toegestaan;
    } gevallen[] = {
        {6, true, true, false, false, true, false}, {6, true, true, false, true, false, true},
        {6, true, true, true, false, false, true},  {6, true, false, false, false, false, true},
        {6, false, true, false, false, false, true}, {5, true, true, true, true, false, false},
        {5, false, false, false, false, true, true}, {3, true, true, false, false, false, true},
    };
    for (const auto& g : gevallen) {
        int gevraagd = 0;
        // The client list is passed as a function and not as a value. The counter shows whether
        // the rule asked for it, since reading the list costs a query.
        TStatusActieRecht r{g.beveiligd, g.filter, g.beheerder, g.dorlin, [&] {
                                ++gevraagd;
                                return g.inLijst;
                            }};
        EXPECT_EQ(StatusActieToegestaan(g.soort, r), g.toegestaan) << g.soort << g.beveiligd << g.filter << g.beheerder;
        // The client list is read only when it decides.
        EXPECT_EQ(gevraagd, g.soort == 6 && g.beveiligd && g.filter && !g.beheerder ? 1 : 0);
    }
}

// Each test gets a database with users G5 to G8, one client and one return at task 200. Settings
// are changed in memory only, and the helpers place requests and read lists or the client-year row
// back.
class StatusSchermDbTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        // The base may have skipped or failed, and its own return does not stop this method.
        if (IsSkipped() || HasFatalFailure()) return;
        VulCodeTabellen(Dm());
        // The names matter: the messages about a claimed record are expected to name the holder as
        // G6.
        for (int id = 5; id <= 8; ++id)
            VoerUit(QStringLiteral("INSERT INTO TavGebruikers (ID, Gebruikersnaam, Naam, Flag) VALUES (%1, 'g%1', "
                                   "'G%1', 1)")
                        .arg(id));
        // The current user is 7, so a claim by user 6 counts as someone else's.
        ModuleStaat(Dm()).HuidigeGebruiker.ID = 7;
        PlanningInstellingen() = TPlanningInstellingen();
        // Each message is answered with OK, so no dialog can hold up the test.
        FoutRoutineDiensten().toonMelding = [](const QString&, TMsgDlgType, TMsgDlgButtons, int) { return mr::OK; };
        m_klant = ibtest::NieuwePriveKlant(Dm()).ID;
        m_aangifte = ibtest::NieuweAangifteRij(Dm(), m_klant, 200).ID;
    }
    void TearDown() override
    {
        PlanningInstellingen() = TPlanningInstellingen();
        VolledigeDbTest::TearDown();
    }
    // Adds a request to the return of this test. The description is built from the party asked, so
    // each request can be recognised in a list by either field.
    void Opvraag(int status, int taak, const QString& bij)
    {
        TTavOpvraagRec r;
        r.Nieuw = true;
        r.AangifteID = m_aangifte;
        r.OpvraagStatus = status;
        r.TaakCode = taak;
        r.OpvragenBij = bij;
        r.OpvraagOmschr = QStringLiteral("omschr ") + bij;
        BergOpvraag(Dm(), r);
    }
    // Runs a list's SQL and returns the distinct values of one column. Order and duplicates are
    // lost, so a size found this way counts different values, not rows.
    std::set<QString> Kolom(const QString& sql, const QString& veld)
    {
        std::set<QString> waarden;
        TTavAdoQuery q(cursorsoort::Statisch);
        q.OpenSQL(sql);
        for (; !q.Eof(); q.Next()) waarden.insert(q.Waarde(veld).toString());
        return waarden;
    }
    // Reads the client's row for 2021. EXPECT is used because the method returns a value: if the
    // row is missing, the test fails but goes on with an empty record.
    TUitschatveldenRec Jaarrecord(qint32 klant)
    {
        TUitschatveldenRec rec;
        EXPECT_TRUE(GetUitSchatVelden(Dm(), klant, 2021, rec));
        return rec;
    }
    qint32 m_klant = 0, m_aangifte = 0;
};

TEST_P(StatusSchermDbTest, OpenVerzoekenBlokkerenDezeEnLatereTaken)
{
    // Statuses 20 and 30 are open requests. Status 40 is closed: the Bank request belongs to task
    // 200 and still does not block it.
    Opvraag(20, 300, QStringLiteral("Klant"));
    Opvraag(30, 500, QStringLiteral("Fiscalist"));
    Opvraag(40, 200, QStringLiteral("Bank"));
    EXPECT_TRUE(OpenOpvraagRegels(Dm(), m_aangifte, 200).isEmpty());
    EXPECT_EQ(OpenOpvraagRegels(Dm(), m_aangifte, 300), QStringList{OpvraagRegel("Klant", "omschr Klant")});
    // Task 600 comes after both 300 and 500, so both open requests block it, whereas task 300 is
    // held up only by its own.
    EXPECT_EQ(OpenOpvraagRegels(Dm(), m_aangifte, 600).size(), 2);

    // The request lists: open, history, history with the recycle bin.
    Opvraag(10, 300, QStringLiteral("Prullenbak"));
    const QString bij = QStringLiteral("OpvragenBij");
    EXPECT_EQ(Kolom(OpvragenSQL(m_aangifte, true, false), bij), (std::set<QString>{"Klant", "Fiscalist"}));
    EXPECT_EQ(Kolom(OpvragenSQL(m_aangifte, false, false), bij), (std::set<QString>{"Klant", "Fiscalist", "Bank"}));
    EXPECT_EQ(Kolom(OpvragenSQL(m_aangifte, false, true), bij),
              (std::set<QString>{"Klant", "Fiscalist", "Bank", "Prullenbak"}));
    EXPECT_EQ(Kolom(OpvragenSQL(m_aangifte, true, false), QStringLiteral("Omschrijving")).size(), 2u);
}

TEST_P(StatusSchermDbTest, StatusHistorieAlleenMetTaakrijEnLevendeRegels)
{
    TStatusObject s;
    // Filling and storing first makes the task rows. The history leaves out lines whose task has
    // no row, so without this step it would stay empty.
    s.VulstatusObject(m_aangifte);
    s.SlaTakenOp();
    AddStatusregel(Dm(), m_aangifte, 2100, QStringLiteral("01032022"), 5, QStringLiteral("gestart"));
    const qint32 weg = AddStatusregel(Dm(), m_aangifte, 3000, QStringLiteral("02032022"), 6, QStringLiteral("weg"));
    // Flag 0 marks the line as deleted; it stays in the table and returns when deleted lines are
    // asked for.
    VoerUit(QStringLiteral("UPDATE TavStatusRegel SET Flag = 0 WHERE ID = %1").arg(weg));
    // A line of a task whose row is missing.
    VoerUit(QStringLiteral("INSERT INTO TavTaakCode (Code, Omschrijving) VALUES (777, 'los')"));
    // The line is first added with a normal status and then moved to task 777, which is in the
    // code table but has no row for this return.
    const qint32 wees = AddStatusregel(Dm(), m_aangifte, 3300, QStringLiteral("03032022"), 6, QStringLiteral("wees"));
    VoerUit(QStringLiteral("UPDATE TavStatusRegel SET TaakCode = 777 WHERE ID = %1").arg(wees));

    const QString veld = QStringLiteral("Opmerking");
    EXPECT_EQ(Kolom(StatusHistorieSQL(m_aangifte, false), veld), (std::set<QString>{"gestart"}));
    // Asking for deleted lines brings back the deleted one, but not the line without a task row.
    EXPECT_EQ(Kolom(StatusHistorieSQL(m_aangifte, true), veld), (std::set<QString>{"gestart", "weg"}));
    EXPECT_EQ(Kolom(StatusHistorieSQL(m_aangifte, false), QStringLiteral("HistGebr1")), (std::set<QString>{"G5"}));
    // A user column sorts on the name in the joined user table, with entry time and status code to
    // settle equal names. A column without such a rule is returned unchanged.
    EXPECT_EQ(StatusHistorieSorteerVeld("HistGebr2"),
              QStringLiteral("TavGebruikers2.Gebruikersnaam,TavStatusRegel.DatumInvoer,TavStatusRegel.StatusCode"));
    EXPECT_EQ(StatusHistorieSorteerVeld("Opmerking"), QStringLiteral("Opmerking"));
}

// Without a return or a client (the start-up return, no document open) every
// list of the status screen runs and stays empty: it shows nobody's rows.
TEST_P(StatusSchermDbTest, ZonderAangifteOfKlantBlijvenDeLijstenLeeg)
{
    // Each list first gets a row of a real client or return. On empty tables the lists would be
    // empty in any case, and the test would prove nothing.
    Opvraag(20, 300, QStringLiteral("Klant"));
    TStatusObject s;
    s.VulstatusObject(m_aangifte);
    s.SlaTakenOp();
    AddStatusregel(Dm(), m_aangifte, 2100, QStringLiteral("01032022"), 5, QStringLiteral("gestart"));
    VoerUit(QStringLiteral("INSERT INTO TavEKA (ID, KlantID, BelastingSoort, Belastingjaar, Flag, Status, Gelezen, "
                           "Aanslagnummer) VALUES (1, %1, 1, 2021, 1, 1, %2, 'A1')")
                .arg(m_klant)
                .arg(BoolLiteral(false)));
    VoerUit(QStringLiteral("INSERT INTO TavDocumenten (ID, SoortDocument, Bestandsnaam, Flag) VALUES "
                           "(11, 'PDF_tekst', 'd11', 1)"));
    CreateKlantenDocumentenRec(Dm(), m_klant, 11, QString());
    // The SQL is built with 0 for the return or the client, and as widely as the list allows, with
    // closed and deleted rows included where there is a choice.
    const struct {
        const char* wat;
        QString sql, veld;
    } lijsten[] = {
        {"opvragen", OpvragenSQL(0, false, true), QStringLiteral("ID")},
        {"status", StatusHistorieSQL(0, true), QStringLiteral("ID")},
        {"eka", EKALijstSQL(0, false), QStringLiteral("ID")},
        {"documenten", DocumentenSQL(0, 0, QString()), QStringLiteral("Bestandsnaam")},
    };
    for (const auto& l : lijsten) {
        SCOPED_TRACE(l.wat);
        std::set<QString> rijen;
        // The SQL is added to the failure text, as it must be valid on both databases even for ID
        // 0.
        EXPECT_NO_THROW(rijen = Kolom(l.sql, l.veld)) << l.sql.toStdString();
        EXPECT_TRUE(rijen.empty());
    }
    // Finishing a task without a return row meets no other return's open requests.
    EXPECT_TRUE(OpenOpvraagRegels(Dm(), 0, 600).isEmpty());
    // The same lists of the return and client do hold the rows.
    EXPECT_EQ(OpenOpvraagRegels(Dm(), m_aangifte, 600).size(), 1);
    // The counterpart of the loop above: the same SQL with the real IDs finds the one row of each
    // list, so the empty results came from the 0.
    EXPECT_EQ(Kolom(OpvragenSQL(m_aangifte, false, true), QStringLiteral("ID")).size(), 1u);
    EXPECT_EQ(Kolom(StatusHistorieSQL(m_aangifte, true), QStringLiteral("ID")).size(), 1u);
    EXPECT_EQ(Kolom(EKALijstSQL(m_klant, false), QStringLiteral("ID")).size(), 1u);
    EXPECT_EQ(Kolom(DocumentenSQL(m_klant, 0, QString()), QStringLiteral("Bestandsnaam")).size(), 1u);
}

TEST_P(StatusSchermDbTest, EKALijstToontAlleenInkomstenbelastingsoortenEnLevendeKopieen)
{
    // Kinds 1, 6 and 7 show; kind 2 does not, and neither does copy 5, which has Flag 0.
    const struct {
        int id, soort, jaar, flag;
    } kopieen[] = {{1, 1, 2021, 1}, {2, 6, 2022, 1}, {3, 7, 2019, 1}, {4, 2, 2021, 1}, {5, 8, 2021, 0}};
    for (const auto& k : kopieen)
        VoerUit(QStringLiteral("INSERT INTO TavEKA (ID, KlantID, BelastingSoort, Belastingjaar, Flag, Status, "
                               "Gelezen, Aanslagnummer) VALUES (%1, %2, %3, %4, %5, 1, %6, 'A%1')")
                    .arg(k.id)
                    .arg(m_klant)
                    .arg(k.soort)
                    .arg(k.jaar)
                    .arg(k.flag)
                    .arg(BoolLiteral(false)));
    EXPECT_EQ(Kolom(EKALijstSQL(m_klant, false), QStringLiteral("ID")), (std::set<QString>{"1", "2", "3"}));
    // With the second argument true, copy 3 of 2019 drops out and the copies of 2021 and 2022
    // remain.
    EXPECT_EQ(Kolom(EKALijstSQL(m_klant, true), QStringLiteral("ID")), (std::set<QString>{"1", "2"}));
    // An ID that has no copies gives an empty list, so the rows really are bound to the client.
    EXPECT_TRUE(Kolom(EKALijstSQL(m_klant + 1, false), QStringLiteral("ID")).empty());
}

TEST_P(StatusSchermDbTest, DocumentenZonderJaarstukkenVorigJaarEnSysteemsoorten)
{
    // PDF, XML and deleted documents are kinds of every new database.
    VoerUit(QStringLiteral("INSERT INTO TavSoortDocumenten (Code, Omschrijving, Toepassing) VALUES "
                           "('Bswkvk9661-JS', 'JS', 'x'), ('Bswkvk9661-VJ', 'VJ', 'x')"));
    // Only 11 and 17 are left for the client's list. Documents 12 to 15 drop out by kind, 16 and
    // 99 by Flag 0, while Flag 3 does show.
    const struct {
        int id;
        const char* soort;
        int flag;
    } documenten[] = {{11, "PDF_tekst", 1},     {12, "Bswkvk9661-JS", 1}, {13, "Bswkvk9661-VJ", 1},
                      {14, "XML-bestand", 1},   {15, "DELETED", 1},       {16, "PDF_tekst", 0},
                      {17, "PDF_tekst", 3},     {99, "PDF_tekst", 0}};
    for (const auto& d : documenten) {
        VoerUit(QStringLiteral("INSERT INTO TavDocumenten (ID, SoortDocument, Bestandsnaam, Flag) VALUES "
                               "(%1, '%2', 'd%1', %3)")
                    .arg(d.id)
                    .arg(QLatin1String(d.soort))
                    .arg(d.flag));
        CreateKlantenDocumentenRec(Dm(), m_klant, d.id, QString());
    }
    // Document 17 becomes part of main document 99. It still stands in the full list.
    VoerUit(QStringLiteral("INSERT INTO TavSubDocumenten (HoofdDocumentID, SubDocumentID) VALUES (99, 17)"));
    EXPECT_EQ(Kolom(DocumentenSQL(m_klant, 0, QString()), QStringLiteral("Bestandsnaam")),
              (std::set<QString>{"d11", "d17"}));
    // With a main document given, the list holds only its parts. That 99 itself has Flag 0 makes
    // no difference.
    EXPECT_EQ(Kolom(DocumentenSQL(m_klant, 99, QString()), QStringLiteral("Bestandsnaam")),
              (std::set<QString>{"d17"}));
}

// A file the user adds to a new database shows in the client's list with
// its kind: the list joins on the document kinds, which a new database knows
// from the start.
TEST_P(StatusSchermDbTest, ToegevoegdDocumentStaatInDeLijst)
{
    QTemporaryDir map;
    ASSERT_TRUE(map.isValid());
    const QString pad = map.filePath(QStringLiteral("Jaaropgave 2021.pdf"));
    {
        // The inner block closes the file, so its content is on disk before it is read as a
        // document.
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n%%EOF\n");
    }
    // The program's content reader knows the file as a PDF.
    RegistreerDocumentTypeHerkenner(&BepaalDocumentTypeInhoud);
    // The recogniser is registered for the whole program. The guard removes it at the end of the
    // test, also when an ASSERT leaves the test early.
    const auto zonderLezer = qScopeGuard([] { RegistreerDocumentTypeHerkenner({}); });
    TTavDocumentRec rec;
    rec.Nieuw = true;
    rec.Blobtabel = StandaardOpslagtabelNaam();
    QString datum;
    ASSERT_TRUE(BergBestandAlsDocument(Dm(), pad, rec, {m_klant}, 0, datum));
    EXPECT_EQ(Kolom(DocumentenSQL(m_klant, 0, QString()), QStringLiteral("Bestandsnaam")),
              (std::set<QString>{"Jaaropgave 2021.pdf"}));
    // The kind is shown by its description, which comes from the table of document kinds through
    // the join.
    EXPECT_EQ(Kolom(DocumentenSQL(m_klant, 0, QString()), QStringLiteral("DocumentType")),
              (std::set<QString>{"Tekstdocument"}));
}

// The planning month is written for both partners, the medium only for the client himself.
TEST_P(StatusSchermDbTest, PlanmaandGaatNaarDePartnerZonderHetMedium)
{
    const qint32 partner = ibtest::NieuwePriveKlant(Dm()).ID;
    ASSERT_TRUE(MaakUitSchatVeldenJaar(Dm(), partner, 2021, QStringLiteral("TavUitSchatVelden")));
    TUitschatveldenRec p = Jaarrecord(partner);
    // The partner gets a medium of his own first, so that an unwanted overwrite with d would be
    // seen.
    p.AangifteMedium = QStringLiteral("g");
    BergUitSchatVelden(Dm(), p);

    SchrijfPlanMaandEnMedium(Dm(), m_klant, 2021, 5, QStringLiteral("d"), partner);
    EXPECT_EQ(Jaarrecord(m_klant).PlanMaand, 5);
    EXPECT_EQ(Jaarrecord(m_klant).AangifteMedium, QStringLiteral("d"));
    EXPECT_EQ(Jaarrecord(partner).PlanMaand, 5);
    EXPECT_EQ(Jaarrecord(partner).AangifteMedium, QStringLiteral("g"));

    // Another user's claim refuses the write and names the holder.
    VoerUit(QStringLiteral("UPDATE TavUitSchatVelden SET LockGebruikerID = 6 WHERE KlantID = %1").arg(m_klant));
    // A try block instead of EXPECT_THROW, because the text of the exception is checked as well.
    try {
        SchrijfPlanMaandEnMedium(Dm(), m_klant, 2021, 7, QStringLiteral("d"), 0);
        ADD_FAILURE() << "geen weigering";
    } catch (const ERecordIsLocked& e) {
        EXPECT_TRUE(e.Melding().startsWith(QStringLiteral("Het jaarrecord wordt gebruik door G6\r\n")));
    }
    // The refused month 7 must not have reached the row; it still has the 5 from before.
    EXPECT_EQ(Jaarrecord(m_klant).PlanMaand, 5);
}

// A task given by hand makes its user accordant only while the row has none
// and no other user holds it; a held row is refused with the holder's name.
TEST_P(StatusSchermDbTest, EersteToegewezeneAlleenOpEenVrijJaarrecord)
{
    TUitschatveldenRec rec;
    // The row for 2021 has to exist before it can be claimed: the UPDATE below would otherwise
    // change nothing and the refusal would not come.
    if (!GetUitSchatVelden(Dm(), m_klant, 2021, rec))
        ASSERT_TRUE(MaakUitSchatVeldenJaar(Dm(), m_klant, 2021, QStringLiteral("TavUitSchatVelden")));
    VoerUit(QStringLiteral("UPDATE TavUitSchatVelden SET LockGebruikerID = 6 WHERE KlantID = %1").arg(m_klant));
    try {
        ZetLegeRol(Dm(), m_klant, 2021, rol::Accordant, 5, rec);
        ADD_FAILURE() << "geen weigering";
    } catch (const ERecordIsLocked& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("Veld kan niet bijgewerkt worden, \r\nwant het record is in gebruik bij:\r\nG6"));
    }
    // The refusal comes before the write, so the role is still empty.
    EXPECT_EQ(Jaarrecord(m_klant).AccordantID, 0);

    VoerUit(QStringLiteral("UPDATE TavUitSchatVelden SET LockGebruikerID = NULL WHERE KlantID = %1").arg(m_klant));
    // The personal client lists are of the program's year.
    VoerUit(QStringLiteral("INSERT INTO TavSoortDocumenten (Code, Jaar) VALUES ('Dorlin2022', 2022)"));
    // The result tells whether the role was filled. User 5 gets the empty role; user 8 is then
    // turned down with false, without an exception, but can still become assistant.
    EXPECT_TRUE(ZetLegeRol(Dm(), m_klant, 2021, rol::Accordant, 5, rec));
    EXPECT_FALSE(ZetLegeRol(Dm(), m_klant, 2021, rol::Accordant, 8, rec));
    EXPECT_TRUE(ZetLegeRol(Dm(), m_klant, 2021, rol::Assistent, 8, rec));
    EXPECT_EQ(Jaarrecord(m_klant).AccordantID, 5);
    EXPECT_EQ(Jaarrecord(m_klant).AssistentID, 8);
    // Both find the client on their personal client list.
    EXPECT_TRUE(KlantInLijstGebruiker(Dm(), m_klant, 5));
    EXPECT_TRUE(KlantInLijstGebruiker(Dm(), m_klant, 8));
}

// A new accordant gets the tasks that follow that role, as far as they are in the workflow, and
// the one before him loses the client from his list.
TEST_P(StatusSchermDbTest, AccordantKrijgtZijnTakenEnDeVorigeVerliestDeKoppeling)
{
    TStatusObject s;
    s.VulstatusObject(m_aangifte);
    // Role 3 ties tasks 400 and 500 to the accordant, and 4 leaves 600 to be assigned by hand.
    // These are set after the fill, so the fill has not applied them yet.
    PlanningInstellingen().AssAccInstellingen = {4, 1, 3, 3, 4};
    // Task 500, at index 3, is taken out of the workflow. Its setting points to the accordant, but
    // it must not be given to him.
    for (int t = 0; t < 5; ++t) s.SetTaakActief(t, t != 3);
    s.SetToegewezenAan(4, 8);
    s.SlaTakenOp();
    TUitschatveldenRec rec;
    // User 5 is the first accordant and is linked to the client, so that the next change has
    // someone to remove. No callback is passed here.
    WijsRolToe(Dm(), s, m_klant, 2021, rol::Accordant, 5, rec, {});
    KoppelKlantenGebruikers(Dm(), m_klant, 5, QStringLiteral("a"));
    QString naam;
    WijsRolToe(Dm(), s, m_klant, 2021, rol::Accordant, 6, rec,
               {[&](int r, const QString& n) { naam = QString::number(r) + n; }});
    // The callback gets the number of the role and the name of the new user, joined here into one
    // text.
    EXPECT_EQ(naam, QStringLiteral("2G6"));
    EXPECT_EQ(Jaarrecord(m_klant).AccordantID, 6);
    TTavTaakRec t400, t600;
    ASSERT_TRUE(GetTaak(Dm(), m_aangifte, 400, t400));
    ASSERT_TRUE(GetTaak(Dm(), m_aangifte, 600, t600));
    EXPECT_EQ(t400.ToegewezenAanID, 6);
    EXPECT_NE(s.GetToegewezenAan(3), 6);  // not in the workflow
    EXPECT_EQ(t600.ToegewezenAanID, 8);  // assigned by hand
    // User 5 has no role left in the row, so his link with the client is gone.
    EXPECT_FALSE(KlantInLijstGebruiker(Dm(), m_klant, 5));
}

TEST_P(StatusSchermDbTest, MedewerkerMetRolInAnderJaarBlijftStaan)
{
    // The client lists are rebuilt from the rows of the current and the previous year.
    ModuleStaat(Dm()).HuidigJaarCache = 2021;
    ASSERT_TRUE(MaakUitSchatVeldenJaar(Dm(), m_klant, 2021, QStringLiteral("TavUitSchatVelden")));
    // User 8 is linked to the client but has no role in the row of 2021, which is what puts him
    // among the other employees.
    KoppelKlantenGebruikers(Dm(), m_klant, 8, QStringLiteral("j"));
    EXPECT_EQ(OverigeMedewerkers(Dm(), m_klant, Jaarrecord(m_klant)),
              (std::vector<std::pair<qint32, QString>>{{8, QStringLiteral("G8")}}));
    // An empty text means the employee was removed; otherwise the text is the reason for the
    // refusal.
    EXPECT_EQ(VerwijderMedewerker(Dm(), m_klant, 8, QStringLiteral("G8")), QString());
    EXPECT_TRUE(OverigeMedewerkers(Dm(), m_klant, Jaarrecord(m_klant)).empty());

    // Accordant in an earlier year's row: the rebuilt list puts the client back.
    TUitschatveldenRec vorig;
    vorig.KlantID = m_klant;
    // The year 2020 is the one before the current year set above, so the rebuilt lists take this
    // row into account.
    vorig.Jaar = 2020;
    vorig.AccordantID = 8;
    vorig.Tabel = QStringLiteral("TavUitSchatVelden");
    BergUitSchatVelden(Dm(), vorig);
    // The first removal took the link away, so it is made again before the second attempt.
    KoppelKlantenGebruikers(Dm(), m_klant, 8, QStringLiteral("j"));
    EXPECT_EQ(VerwijderMedewerker(Dm(), m_klant, 8, QStringLiteral("G8")),
              QStringLiteral("Kan G8 niet verwijderen bij overige medewerkers, want\r\n"
                             "deze gebruiker is accordant, assistent of tweede assistent in een vorig of volgend "
                             "jaar."));
}

// The TEST_P bodies of this fixture run only when the suite is instantiated with its databases.
IB_DB_TESTS(StatusSchermDbTest);

}  // namespace
