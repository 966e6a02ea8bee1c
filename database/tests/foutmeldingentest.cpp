// The database error log and its export, objections, migration rows and the
// document of a return.
#include "database/aangifteinfo.h"
#include "database/bezwaarmigratie.h"
#include "database/codetabellen.h"
#include "database/datumwaarden.h"
#include "database/documentkoppelingen.h"
#include "database/documenttypeherkenning.h"
#include "database/foutmeldingen.h"
#include "database/klanten.h"
#include "database/modulestaat.h"
#include "database/tavdataset.h"
#include "database/workflow.h"
#include "dbtestfixture.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Checks how errors are recorded in the database and exported, and how objections, migration rows
// and the document of a return are stored and found. Messages go to m_meldingen and no box is
// shown, so a test can prove that recording an error raised no second one. The hook that sends
// errors to the database is set by the tests that need it, while the main window and recogniser
// hooks are cleared in TearDown. BezwaarTest builds on the same fixture and adds code tables, a
// client and a first return.
class FoutmeldingTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        FoutRoutineDiensten().toonMelding = [this](const QString& melding, TMsgDlgType, TMsgDlgButtons, int) {
            m_meldingen << melding;
            return mr::OK;
        };
    }
    void TearDown() override
    {
        RegistreerHoofdvensterFoutInfo({});
        RegistreerDocumentTypeHerkenner({});
        VolledigeDbTest::TearDown();
    }
    // Reads one field of the oldest matching row as text. waar is pasted into the query and must
    // therefore begin with a space. A missing row and a NULL come back as words, so they differ
    // from an empty string.
    QString Veld(const QString& veld, const QString& waar = QString())
    {
        TTavDataSet d(cursorsoort::Vooruit, QStringLiteral("SELECT * FROM TavFoutMeldingen") + waar + QStringLiteral(" ORDER BY ID"));
        if (d.Eof())
            return QStringLiteral("geen rij");
        return d.IsNull(veld) ? QStringLiteral("NULL") : d.Waarde(veld).toString();
    }
    qint64 Getal(const QString& sql)
    {
        TTavDataSet d(cursorsoort::Vooruit, sql);
        return d.Eof() ? -1 : d.Waarde(d.VeldNamen().first()).toLongLong();
    }
    // A fixed time of 10:30 on a day in March 2022: Moment(2) appears in the export as 02-03-2022
    // 10:30:00.
    TDatumTijd Moment(int dag) { return QDateTimeNaarDatumTijd(QDateTime(QDate(2022, 3, dag), QTime(10, 30))); }

    QStringList m_meldingen;
};

TEST_P(FoutmeldingTest, FoutregelViaDeFoutroutine)
{
    // Without a current user the row gets NULL for GebruikerID, not 0.
    ModuleStaat(Dm()).HuidigeGebruiker.ID = 0;
    FoutRoutineDiensten().registreerInDatabase = &RegistreerFoutmeldingInDatabase;
    // Without a main window: no screen, dialog, document or file.
    FoutMelding(QStringLiteral("'t Hart: fout in 's-Hertogenbosch"), true);
    m_meldingen.clear();  // the test has no program log; that is reported
    // The text starts with an apostrophe but does not end with one, so it is not seen as quoted
    // and keeps it.
    EXPECT_EQ(Veld(QStringLiteral("Foutmelding")), QStringLiteral("'t Hart: fout in 's-Hertogenbosch"));
    for (const char* v : {"SubForm", "ActiveDialog", "DocumentID", "Bestandsnaam", "GebruikerID"})
        EXPECT_EQ(Veld(QLatin1String(v)), QStringLiteral("NULL")) << v;
    EXPECT_FALSE(Veld(QStringLiteral("WelkProgramma")).isEmpty());
    EXPECT_NE(Veld(QStringLiteral("Datum")), QStringLiteral("NULL"));

    // From here on a main window is present; returning true says that the fields are filled in.
    RegistreerHoofdvensterFoutInfo([](THoofdvensterFoutInfo& info) {
        info.SubForm = QStringLiteral("TfrmPersonalia");
        info.ActiveDialog = QStringLiteral("TdlgKeuze");
        info.DocumentID = 12;
        info.Bestandsnaam = QStringLiteral("jansen.ib");
        return true;
    });
    ModuleStaat(Dm()).HuidigeGebruiker.ID = 3;
    // With its quotes the text is 5002 characters long. Removing them leaves 5000, which is then
    // cut to 4000 on PostgreSQL and to 255 on the other database.
    const QString lang(5000, QLatin1Char('x'));
    ASSERT_TRUE(InsertFoutmelding(Dm(), QStringLiteral("ib2021"), QStringLiteral("1.2"), Moment(1),
                                  QLatin1Char('\'') + lang + QLatin1Char('\'')));
    // The first row has no SubForm, so this condition picks the row inserted just above.
    const QString waar = QStringLiteral(" WHERE SubForm IS NOT NULL");
    EXPECT_EQ(Veld(QStringLiteral("Foutmelding"), waar), QString(IsPostgres() ? 4000 : 255, QLatin1Char('x')))
        << "the outer quotes go, the text is cut";
    EXPECT_EQ(Veld(QStringLiteral("SubForm"), waar), QStringLiteral("TfrmPersonalia"));
    EXPECT_EQ(Veld(QStringLiteral("ActiveDialog"), waar), QStringLiteral("TdlgKeuze"));
    EXPECT_EQ(Veld(QStringLiteral("DocumentID"), waar), QStringLiteral("12"));
    EXPECT_EQ(Veld(QStringLiteral("Bestandsnaam"), waar), QStringLiteral("jansen.ib"));
    EXPECT_EQ(Veld(QStringLiteral("GebruikerID"), waar), QStringLiteral("3"));
    EXPECT_TRUE(m_meldingen.isEmpty());
    // The busy mark must be down again afterwards, because no error is recorded while it is up.
    EXPECT_FALSE(FoutMeldingBezig(Dm()));
}

TEST_P(FoutmeldingTest, MisluktInvoegenGaatNaarHetLogboek)
{
    FoutRoutineDiensten().registreerInDatabase = &RegistreerFoutmeldingInDatabase;
    // Without the table the INSERT is bound to fail, which is the case under test.
    VoerUit(QStringLiteral("DROP TABLE TavFoutMeldingen"));
    // The program log exists, as it does in a running program.
    QDir().mkpath(QFileInfo(LogBestandsnaam()).absolutePath());
    // The error that is being recorded is on screen already: the failing
    // INSERT goes to the program log only, and no second box follows.
    EXPECT_FALSE(InsertFoutmelding(Dm(), QStringLiteral("ib2021"), QStringLiteral("1"), Moment(1), QStringLiteral("x")));
    EXPECT_TRUE(m_meldingen.isEmpty()) << m_meldingen.join(u'|').toStdString();
    QFile log(LogBestandsnaam());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Case is ignored because PostgreSQL turns unquoted names into lower case, also in its error
    // texts.
    EXPECT_TRUE(QString::fromLocal8Bit(log.readAll()).contains(QStringLiteral("TavFoutMeldingen"), Qt::CaseInsensitive));
    // A failed INSERT has to lower the mark as well, or later errors would go unrecorded.
    EXPECT_FALSE(FoutMeldingBezig(Dm()));
    // While busy (an upgrade runs) nothing is written or shown.
    ZetFoutMeldingBezig(Dm(), true);
    m_meldingen.clear();
    EXPECT_FALSE(InsertFoutmelding(Dm(), QStringLiteral("ib2021"), QStringLiteral("1"), Moment(1), QStringLiteral("x")));
    EXPECT_TRUE(m_meldingen.isEmpty());
}

TEST(CsvVeld, VeldenVoorHetExportbestand)
{
    // Blanks at the ends and line breaks go first, then quotes are doubled. A text that then
    // starts with =, +, - or @ gets an apostrophe, so a spreadsheet takes it as text and not as a
    // formula. " =na blank" shows that order: its = comes first only after trimming. In "a=b" the
    // sign is not in front, so nothing is added.
    const struct {
        const char* in;
        const char* uit;
    } gevallen[] = {
        {"He said \"yes\"", "\"He said \"\"yes\"\"\""},
        {"  regel\r\nbreuk  ", "\"regelbreuk\""},
        {"", "\"\""},
        {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {"+31 6", "\"'+31 6\""},
        {"-2+3", "\"'-2+3\""},
        {"@SUM(A1)", "\"'@SUM(A1)\""},
        {" =na blank", "\"'=na blank\""},
        {"a=b", "\"a=b\""},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(CsvVeld(QString::fromUtf8(g.in)), QString::fromUtf8(g.uit)) << g.in;
}

TEST_P(FoutmeldingTest, ExportNieuwsteEerst)
{
    VoerUit(QStringLiteral("INSERT INTO TavGebruikers (Gebruikersnaam, Naam, Flag) VALUES ('piet', 'Piet Jansen', 1)"));
    ModuleStaat(Dm()).HuidigeGebruiker.ID = Getal(QStringLiteral("SELECT ID FROM TavGebruikers"));
    ASSERT_TRUE(InsertFoutmelding(Dm(), QStringLiteral("ib2021"), QStringLiteral("1.0"), Moment(1), QStringLiteral("oud")));
    ASSERT_TRUE(InsertFoutmelding(Dm(), QStringLiteral("ib2021"), QStringLiteral("1.0"), Moment(2),
                                  QStringLiteral("=cmd|' /C calc'!A0")));
    QTemporaryDir map;
    const QString bestand = map.path() + QStringLiteral("/Tave4dor_Errors.csv");
    FoutmeldingenAlsTekst(Dm(), bestand);
    QFile f(bestand);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Lines end in \r\n. Splitting at \n leaves the \r on each line and an empty last element, so
    // two errors give three elements.
    const QList<QByteArray> regels = f.readAll().split('\n');
    ASSERT_EQ(regels.size(), 3);
    // The row with ID 2 comes first, being the newest. The empty fields after the version belong
    // to a run without a main window.
    EXPECT_TRUE(regels[0].startsWith("\"2\";\"02-03-2022 10:30:00\";\"'=cmd|' /C calc'!A0\";\"ib2021\";\"1.0\";\"\";\"\";\"\";\"\";"))
        << regels[0].toStdString();
    // The last field is the name of the user, looked up from the ID in the row.
    EXPECT_TRUE(regels[0].endsWith(";\"Piet Jansen\"\r"));
    EXPECT_TRUE(regels[1].startsWith("\"1\";\"01-03-2022 10:30:00\";\"oud\";")) << regels[1].toStdString();
    EXPECT_TRUE(regels[2].isEmpty());
}

class BezwaarTest : public FoutmeldingTest {
protected:
    void SetUp() override
    {
        FoutmeldingTest::SetUp();
        // The return inside the base SetUp does not stop this one, so the test is repeated before
        // the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        VulCodeTabellen(Dm());
        if (IsPostgres())
            Dm().ConStrInfo().Authenticatie = dbauth::Geen;  // unsecured: everything in Standaardopslagtabel
        TavKlantenRec k;
        k.NieuweKlant = true;
        BergKlant(Dm(), k);
        m_klant = k.ID;
        // Comes last because the return belongs to the client made just above.
        m_aangifte = Aangifte(0);
    }
    qint32 Aangifte(qint32 documentID)
    {
        TTavAangifteRec r;
        r.KlantID = m_klant;
        // Each return gets a year of its own, counting down, so returns of one client do not
        // coincide: the first is for 2021, the second for 2020.
        r.Jaar = 2021 - m_aantal++;
        r.Periode = 40;
        r.BelastingMiddel = 1;
        r.HuidigeTaakCode = 200;
        r.DocumentID = documentID;
        BergAangifteInfo(Dm(), r);
        return r.ID;
    }
    qint32 m_klant = 0, m_aangifte = 0;
    int m_aantal = 0;
};

TEST_P(BezwaarTest, BezwaarOpslaanEnLezen)
{
    TTavBezwaarRec rec;
    rec.AangifteID = m_aangifte;
    rec.BezwBerpCode = 60;  // objection
    rec.BezwaarStatus = QStringLiteral("j");
    // -1 means that there is no result yet. It is stored as NULL and read back as -1, which keeps
    // it apart from code 0.
    rec.ResultaatCode = -1;
    rec.Dagtekening = QStringLiteral("15032022");
    // 31 February has the right form but does not exist, so NULL is stored and an empty text comes
    // back.
    rec.DatumIngediend = QStringLiteral("31022021");  // no date
    rec.Notitie = QString(3000, QLatin1Char('n'));
    BergBezwaar(Dm(), rec);
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavBezwaar WHERE ResultaatCode IS NULL AND DatumIngediend IS NULL")), 1);
    TTavBezwaarRec gelezen;
    ASSERT_TRUE(GetBezwaarVanAangifte(Dm(), m_aangifte, 60, gelezen));
    EXPECT_EQ(gelezen.ResultaatCode, -1);
    EXPECT_EQ(gelezen.Dagtekening, QStringLiteral("15032022"));
    EXPECT_TRUE(gelezen.DatumIngediend.isEmpty());
    EXPECT_EQ(gelezen.Notitie, rec.Notitie);

    // The return and this code together identify a row. The same record with 70 becomes a second
    // row, and saving it again with result 3 changes that row: three saves, two rows.
    rec.BezwBerpCode = 70;  // appeal
    rec.ResultaatCode = 0;
    BergBezwaar(Dm(), rec);
    rec.ResultaatCode = 3;
    BergBezwaar(Dm(), rec);  // the same row again
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavBezwaar")), 2);
    ASSERT_TRUE(GetBezwaar(Dm(), m_aangifte, gelezen));
    EXPECT_EQ(gelezen.BezwBerpCode, 70) << "the appeal before the objection";
    EXPECT_EQ(gelezen.ResultaatCode, 3);
    // The next number belongs to no return, so nothing may be found.
    EXPECT_FALSE(GetBezwaar(Dm(), m_aangifte + 1, gelezen));

    rec.AangifteID = 0;
    try {
        BergBezwaar(Dm(), rec);
        ADD_FAILURE();
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("BergBezwaar: aangifteID = 0"));
    }
}

TEST_P(BezwaarTest, MigratieRijen)
{
    TTavMigratieRec rec;
    rec.DatumGemaakt = Moment(1);
    rec.MigratieStatus = 1;
    // The first save fills rec.ID. The second one finds that ID set and updates the row, which is
    // why the count at the end is 1.
    BergMigratie(Dm(), rec);
    ASSERT_NE(rec.ID, 0);
    const qint32 id = rec.ID;
    rec.MigratieStatus = 2;
    rec.DatumMigratie = Moment(2);
    rec.ServerResponse = QStringLiteral("OK");
    BergMigratie(Dm(), rec);
    EXPECT_EQ(rec.ID, id);
    TTavMigratieRec gelezen;
    ASSERT_TRUE(GetMigratie(Dm(), id, gelezen));
    EXPECT_EQ(gelezen.MigratieStatus, 2);
    EXPECT_EQ(gelezen.AangifteDocID, 0);
    EXPECT_EQ(gelezen.ServerResponse, QStringLiteral("OK"));
    // Compared with a margin, since the moment is a fractional number that has been through a date
    // column.
    EXPECT_NEAR(gelezen.DatumMigratie, Moment(2), 1e-6);
    EXPECT_FALSE(GetMigratie(Dm(), 0, gelezen));
    EXPECT_EQ(Getal(QStringLiteral("SELECT COUNT(*) FROM TavMigratie")), 1);
    EXPECT_EQ(ZoekMigratieVanDocument(Dm(), 5), 0);
}

TEST_P(BezwaarTest, DocumentVanAangifte)
{
    RegistreerDocumentTypeHerkenner([](const QByteArray&) { return 11; });
    TTavDocumentRec doc;
    doc.Bestandsnaam = QStringLiteral("jansen.ib");
    doc.SoortDocument = QStringLiteral("IB2021");
    BergDocumentUitStream(Dm(), QByteArray("x"), doc);
    const qint32 aangifte = Aangifte(static_cast<qint32>(doc.ID));
    // Aangifte has already raised m_aantal, so the year it used is one higher than 2021 -
    // m_aantal. After two returns that is 2021 - 2 + 1 = 2020.
    const qint32 jaar = 2021 - m_aantal + 1;
    qint32 documentID = 0;
    QString naam;

    // Income tax: the client's link must be active.
    EXPECT_FALSE(GetAangifteDocument(Dm(), m_klant, jaar, 40, 1, 0, documentID, naam));
    EXPECT_EQ(documentID, doc.ID);
    EXPECT_EQ(naam, QStringLiteral("jansen.ib"));
    CreateKlantenDocumentenRec(Dm(), m_klant, doc.ID, QStringLiteral("A"));
    EXPECT_TRUE(GetAangifteDocument(Dm(), m_klant, jaar, 40, 1, 0, documentID, naam));

    // Status 2900: the return is to be made again; its document goes to the recycle bin.
    AddStatusregel(Dm(), aangifte, 2900, QString(), 0, QString());
    EXPECT_FALSE(GetAangifteDocument(Dm(), m_klant, jaar, 40, 1, 0, documentID, naam));
    TTavDocumentRec rec;
    ASSERT_TRUE(GetDocument(Dm(), doc.ID, rec, true));
    EXPECT_EQ(rec.Flag, 0);
    // Asked again with the document already deleted: still false, and the name is still given.
    EXPECT_FALSE(GetAangifteDocument(Dm(), m_klant, jaar, 40, 1, 0, documentID, naam));
    EXPECT_EQ(naam, QStringLiteral("jansen.ib"));
    EXPECT_FALSE(GetAangifteDocument(Dm(), m_klant, 2000, 40, 1, 0, documentID, naam));
    // documentID held the number of the earlier document; without a return for that year it must
    // go back to 0.
    EXPECT_EQ(documentID, 0);
}

// TEST_P cases run only when their fixture is instantiated, so a new fixture needs a line of its
// own here.
IB_DB_TESTS(FoutmeldingTest);
IB_DB_TESTS(BezwaarTest);

}  // namespace
