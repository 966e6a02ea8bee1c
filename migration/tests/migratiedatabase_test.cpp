// The export of a database return: the file mark and code of the document
// and the per-person rows of the header.
#include "migration/migratiemapping.h"
#include "migration/migratiesecties.h"

#include "calc/steps/variantantwoorden.h"
#include "database/aangifteinfo.h"
#include "database/codetabellen.h"
#include "database/documenten.h"
#include "database/documentkoppelingen.h"
#include "database/klanten.h"
#include "database/klantenlijst.h"
#include "database/migratiegegevens.h"
#include "database/modulestaat.h"
#include "database/tests/dbtestfixture.h"
#include "database/workflow.h"
#include "foundation/datums.h"
#include "testsupport/testaangifte.h"

#include <QTemporaryDir>

namespace {

// Gives each test a database with one client, one person, one document and one return that are
// linked together. The tests compare what the migration code reads back with the values stored
// here.
class MigratieDatabaseTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        // A skipped or failed base setup returns normally to this method, so without this check
        // the records below would be stored in a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        VulCodeTabellen(Dm());
        ModuleStaat(Dm()).HuidigeGebruiker.ID = 7;
        TavKlantenRec k;
        k.NieuweKlant = true;
        k.KlantGUID = QStringLiteral("{0F1E2D3C-AAAA-BBBB-CCCC-001122334455}");
        // The order of storing matters: the id read from the client record here is needed by the
        // person, the link and the return row that follow.
        BergKlant(Dm(), k);
        m_klant = k.ID;
        TavPersonenRec p;
        p.KlantID = m_klant;
        p.Achternaam = QStringLiteral("Jansen");
        BergPersoon(Dm(), p);
        TTavDocumentRec d;
        d.Bestandsnaam = QStringLiteral("jansen.a21");
        d.SoortDocument = QStringLiteral("A21");
        BergDocumentInfo(Dm(), d);
        m_document = static_cast<qint32>(d.ID);
        // Only an "A" link is made. The absence of an "E" link is what the tests use for a return
        // without a partner.
        CreateKlantenDocumentenRec(Dm(), m_klant, d.ID, QStringLiteral("A"));
        TTavAangifteRec r;
        r.KlantID = m_klant;
        r.Jaar = 2021;
        r.Periode = 40;
        r.BelastingMiddel = 1;
        r.HuidigeTaakCode = 200;
        r.DocumentID = m_document;
        BergAangifteInfo(Dm(), r);
        // The status line hangs on the id of the return row, not on that of the document. Its code
        // 3300 is what the tests expect to find again.
        AddStatusregel(Dm(), r.ID, 3300, QString(), 0, QString());
    }
    void TearDown() override
    {
        // The registered services outlive a single test, so they are removed here; otherwise the
        // lambdas of one test would still answer in the next.
        VerwijderMigratieHoofdFormDiensten();
        VolledigeDbTest::TearDown();
    }
    qint32 m_klant = 0;
    qint32 m_document = 0;
};

TEST_P(MigratieDatabaseTest, RowsOfThePersons)
{
    EXPECT_EQ(MigratieAangifteStatus(Dm(), m_document, QStringLiteral("A")), "3300");
    // The lower-case "a" is deliberate: the lookup must find the same link as with "A".
    EXPECT_EQ(MigratieKlantGUID(Dm(), m_document, QStringLiteral("a")), "{0F1E2D3C-AAAA-BBBB-CCCC-001122334455}");
    const QString datum = MigratieMutatiedatum(Dm(), m_document, QStringLiteral("A"));
    EXPECT_TRUE(IsGeldigeDatum(datum)) << qPrintable(datum);
    EXPECT_EQ(MigratieHuidigeStatusCode(Dm(), m_document), 3300);
    // No partner linked, and an unknown document.
    for (const auto& [id, kenmerk] : {std::pair{m_document, "E"}, std::pair{m_document + 100, "A"}}) {
        EXPECT_EQ(MigratieAangifteStatus(Dm(), id, QLatin1String(kenmerk)), "");
        EXPECT_EQ(MigratieKlantGUID(Dm(), id, QLatin1String(kenmerk)), "");
        EXPECT_EQ(MigratieMutatiedatum(Dm(), id, QLatin1String(kenmerk)), "");
    }
    // The current status code has no empty form, so an unknown document is expected to give 999
    // instead.
    EXPECT_EQ(MigratieHuidigeStatusCode(Dm(), m_document + 100), 999);
}

TEST_P(MigratieDatabaseTest, ExportOfTheOpenDocument)
{
    ibtest::TTestAangifte aangifte;
    aangifte.Aangever(QStringLiteral("01061980")).AangifteAntwoord(variantantw::kErggehuwd, QStringLiteral("4"));
    aangifte.Herbereken();
    TMigratieHoofdFormDiensten d;
    // A local copy lets the lambda capture the plain number instead of the test object, which the
    // registered service could outlive.
    const qint32 document = m_document;
    d.openDocumentID = [document] { return document; };
    RegistreerMigratieHoofdFormDiensten(d);

    QTemporaryDir map;
    const QString naam = QStringLiteral("%1").arg(m_document, 10, 10, QLatin1Char('0'));
    TMigratieMapping m;
    QString xml, log;
    ASSERT_TRUE(m.Migreer(QString(), map.path(), naam, xml, log, m_document)) << qPrintable(log);
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    for (const char* verwacht : {"<bestandskenmerk>7</bestandskenmerk>", "<code>3300</code>",
                                 "<aangiftestatus_Aangever>3300</aangiftestatus_Aangever>",
                                 "<AangeverGUID>{0F1E2D3C-AAAA-BBBB-CCCC-001122334455}</AangeverGUID>",
                                 "<MutatiedatumAangever>"})
        EXPECT_TRUE(bytes.contains(verwacht)) << verwacht;
    // The names are searched without angle brackets, so neither an opening nor a closing tag, nor
    // an empty element, may occur for the missing partner.
    for (const char* afwezig : {"aangiftestatus_Partner", "PartnerGUID", "MutatiedatumPartner"})
        EXPECT_FALSE(bytes.contains(afwezig)) << afwezig;
    // The GUID must also remain readable in the mapping object after the export, not just in the
    // file.
    EXPECT_EQ(m.KlantGUID[0], "{0F1E2D3C-AAAA-BBBB-CCCC-001122334455}");
}

TEST_P(MigratieDatabaseTest, NotesOfTheReturn)
{
    ibtest::TTestAangifte aangifte;
    aangifte.Aangever(QStringLiteral("01061980")).AangifteAntwoord(variantantw::kErggehuwd, QStringLiteral("4"));
    aangifte.Herbereken();
    // A second return row, so that the return id differs from the document id.
    TTavAangifteRec r;
    r.KlantID = m_klant;
    r.Jaar = 2020;
    r.Periode = 40;
    r.BelastingMiddel = 1;
    r.DocumentID = m_document;
    BergAangifteInfo(Dm(), r);
    const qint32 aangifteID = r.ID;
    // If both ids were equal, the test could not tell whether notes are looked up by return or by
    // document.
    ASSERT_NE(aangifteID, m_document);
    auto notitie = [&](qint32 id, const char* pagina, const char* tekst, qint32 ernst) {
        TTavNotitieRec n;
        n.Nieuw = true;
        n.AangifteID = id;
        n.SubForm = QStringLiteral("Inkomen");
        n.Pagina = QLatin1String(pagina);
        n.Tekst = QLatin1String(tekst);
        n.Severity = ernst;
        n.DatumDeadline = QStringLiteral("01072022");
        BergNotitie(Dm(), n);
    };
    // Covers three rules at once: the blank line between the two text lines is dropped, "&" is
    // escaped as "&amp;", and severity 0 writes no waarschuwingType.
    notitie(aangifteID, "Loon", "Eerste regel\r\n\r\nTweede & laatste", 0);
    // Without text but with severity 2 the note is still exported, with a waarschuwingType and no
    // regels block.
    notitie(aangifteID, "Giften", "", 2);
    // Only spaces and severity 0 leave nothing to report, so this note must not appear in the
    // output.
    notitie(aangifteID, "Leeg", "  ", 0);
    // Stored under the document id on purpose; it would show up if the export used that id instead
    // of the return id.
    notitie(m_document, "Ander", "van een andere aangifte", 1);

    TMigratieHoofdFormDiensten d;
    const qint32 document = m_document;
    d.openDocumentID = [document] { return document; };
    d.aangifteID = [aangifteID] { return aangifteID; };
    RegistreerMigratieHoofdFormDiensten(d);
    RegistreerMigratieSectie(TMigratieSectie::Notities, SchrijfNotities);

    QTemporaryDir map;
    TMigratieMapping m;
    QString xml, log;
    ASSERT_TRUE(m.Migreer(QString(), map.path(), QStringLiteral("notities"), xml, log, m_document)) << qPrintable(log);
    VerwijderMigratieSecties();
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList regels;
    // Trimming each line keeps the comparison independent of the indentation in the XML.
    for (const QString& regel : QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"))) regels << regel.trimmed();
    const qsizetype begin = regels.indexOf(QStringLiteral("<notities>"));
    ASSERT_GE(begin, 0);
    // The + 1 includes the closing tag: with the opening tag at index 20 and the closing tag at
    // 36, mid takes 17 lines, the number listed below.
    const QStringList notities = regels.mid(begin, regels.indexOf(QStringLiteral("</notities>")) - begin + 1);
    const QStringList verwacht = {
        "<notities>", "<notitie>", "<tabnaam>Inkomen</tabnaam>", "<paginanaam>Loon</paginanaam>", "<regels>",
        "<regel>Eerste regel</regel>", "<regel>Tweede &amp; laatste</regel>", "</regels>",
        "<deadline>01072022</deadline>", "</notitie>", "<notitie>", "<tabnaam>Inkomen</tabnaam>",
        "<paginanaam>Giften</paginanaam>", "<waarschuwingType>2</waarschuwingType>", "<deadline>01072022</deadline>",
        "</notitie>", "</notities>"};
    EXPECT_EQ(notities, verwacht);
}

IB_DB_TESTS(MigratieDatabaseTest);

}  // namespace
