// The database main window on a real client database (SQLite and
// PostgreSQL): the start with its user, settings and tax-office table; the
// claims of documents, opening and storing them; and the login at start,
// driven through the real login dialog.

#include "database/codetabellen.h"
#include "database/databaseinfo.h"
#include "database/documentclaims.h"
#include "database/documenten.h"
#include "database/documentkoppelingen.h"
#include "database/documentgroepen.h"
#include "database/datumwaarden.h"
#include "database/foutmeldingen.h"
#include "database/kantoren.h"
#include "database/klantenlijst.h"
#include "database/login.h"
#include "database/logindialog.h"
#include "database/modulestaat.h"
#include "database/schemaupgrade.h"
#include "database/tavdataset.h"
#include "database/tests/dbtestfixture.h"
#include "foundation/errormessage.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/inilocaties.h"
#include "foundation/mappen.h"
#include "foundation/programmas.h"
#include "foundation/systeeminfo.h"
#include "foundation/tavinifile.h"
#include "foundation/varbinding.h"
#include "shell/databaseverbinding.h"
#include "shell/openaangifte.h"
#include "shell/tavdbhoofdform.h"
#include "shell/tavdbhoofdformnotities.h"
#include "shell/tavsubform.h"
#include "shell/tests/shelldbtest.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

const QString kSectie = QStringLiteral("Bswkvk9661");

// Fresh settings folders: nothing of an earlier test (say, connection
// settings written to the all-users file) reaches the next.
void WisInstellingen(const QString& programmaMap)
{
    VerwijderHoofdFormDiensten();
    for (const int nummer : {csidl::LokaleAppData, csidl::RoamingAppData, csidl::GedeeldeAppData})
        QDir(GeefSpecialeMap(nummer) + QStringLiteral("/Tarvonik")).removeRecursively();
    if (programmaMap.isEmpty()) ResetInstellingenStaat();
    else ResetInstellingenStaat(programmaMap);
}

// The main window with the return's screens faked: the content read and
// the name under which the return is saved are recorded.
class TestDbHoofdForm : public TTavDbHoofdForm {
public:
    TestDbHoofdForm() { BestandsExtensie = QStringLiteral("A22a"); }
    void InitIniConst() override
    {
        TTavDbHoofdForm::InitIniConst();
        Toepassing = QStringLiteral("Bswkvk9661");
    }
    int KiesBijClaim(const QString& melding) override
    {
        Keuzes << melding;
        if (BijKeuze) BijKeuze();
        return Keuze;
    }
    bool VraagGebruikerGegevens(qint64) override { return GegevensBevestigd; }
    void AanmakenTarvonikNetwerkIni() override {}
    void OpenAllesEnRekenDoor() override { Gelezen = Documentbuffer; }
    void Calchoofdform() override { OpgeslagenAls << HuidigBestand(); }
    QStringList Recent() const { return Bestandsnamen.filter(QStringLiteral("/d")); }
    using TTavDbHoofdForm::ev_Afsluiten;

    QStringList Keuzes;
    int Keuze = 0;
    // Runs while the choice is on screen (another user acting meanwhile).
    std::function<void()> BijKeuze;
    bool GegevensBevestigd = true;
    QByteArray Gelezen;
    QStringList OpgeslagenAls;
};

// A section screen "Aangifte" with the pages D1 and D2.
class NotitieScherm : public TTavSubForm {
public:
    explicit NotitieScherm(TTavHoofdForm* hoofd) : TTavSubForm(hoofd)
    {
        auto* boek = new QStackedWidget(this);
        for (const char* naam : {"D1", "D2"}) {
            auto* pagina = new QWidget(boek);
            pagina->setObjectName(QLatin1String(naam));
            boek->addWidget(pagina);
        }
        (new QVBoxLayout(this))->addWidget(boek);
        ZetNotebook(boek);
    }
};

// The database main window with that screen, its return ids given by the test.
class NotitieDbHoofdForm : public TestDbHoofdForm {
public:
    void RegistreerSubForms() override
    {
        RegistreerSubForm(QStringLiteral("Aangifte"), [](TTavHoofdForm* h) { return new NotitieScherm(h); });
    }
    int GeefAangifteID() override { return AangifteID; }
    int GeefVorigJaarAangifteID() override { return VorigJaarID; }
    // Last year's page "Oud" is this year's D2.
    void ConverteerNotitieSleutel(QString&, QString& pagina) override
    {
        if (pagina == QLatin1String("Oud")) pagina = QStringLiteral("D2");
    }
    int AangifteID = 0;
    int VorigJaarID = 0;
    QWidget knop;
};

class DbHoofdFormTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(m_map.isValid());
        WisInstellingen(m_map.path());
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return antwoorden.isEmpty() ? mr::OK : antwoorden.takeFirst();
        };
        ASSERT_TRUE(MaakDatabaseGereed(Dm()));
        // One shared login: every right is granted, as on the file database.
        if (IsPostgres()) Dm().ConStrInfo().Authenticatie = dbauth::Geen;
        RegistreerDatabaseVerbinder([this](QString&) {
            ModuleStaat(Dm()).HuidigeGebruiker.Gebruikersnaam = login;
            return true;
        });
        klaas = MaakGebruiker(QStringLiteral("klaas"), QStringLiteral("Klaas Vaak"));
    }
    void TearDown() override
    {
        hoofd.reset();
        HerstelDatabaseVerbinder();
        HerstelFoutRoutineDiensten();
        WisInstellingen(QString());
        VolledigeDbTest::TearDown();
    }

    qint64 MaakGebruiker(const QString& naam, const QString& weergave) { return MaakKantoorGebruiker(Dm(), naam, weergave); }
    TestDbHoofdForm& Bouw()
    {
        hoofd.reset();
        hoofd = std::make_unique<TestDbHoofdForm>();
        hoofd->BouwTav();
        return *hoofd;
    }
    qint64 Document(const QByteArray& inhoud, qint64 houder = 0)
    {
        TTavDocumentRec rec;
        rec.Bestandsnaam = QStringLiteral("jansen.a22a");
        rec.SoortDocument = kSectie;
        BergDocumentUitStream(Dm(), inhoud, rec);
        qint64 h = 0;
        if (houder) {
            EXPECT_TRUE(LockDocument(Dm(), rec.ID, houder, h));
        }
        return rec.ID;
    }
    TTavDocumentRec Rij(qint64 id)
    {
        TTavDocumentRec rec;
        EXPECT_TRUE(GetDocument(Dm(), id, rec, true));
        return rec;
    }
    QByteArray Inhoud(qint64 id)
    {
        const TTavDocumentRec rec = Rij(id);
        QByteArray b;
        EXPECT_TRUE(LeesBlobInStream(Dm(), rec.Blobtabel, rec.BlobID, b));
        return b;
    }
    int AantalInspecties()
    {
        TTavDataSet rij(cursorsoort::Vooruit, QStringLiteral("SELECT COUNT(*) AS n FROM TavInspecties"));
        return rij.Waarde(QStringLiteral("n")).toInt();
    }

    QTemporaryDir m_map;
    std::unique_ptr<TestDbHoofdForm> hoofd;
    QStringList meldingen;
    QList<int> antwoorden;
    QString login = QStringLiteral("piet");
    qint64 klaas = 0;
};

// A first start makes the unknown user at the head office (a workstation's
// own office setting does not place him), stores the database's identity and
// clears the recent documents; the user's settings go into the database at
// the close and come back at the next start.
TEST_P(DbHoofdFormTest, StartMaaktGebruikerEnBewaartZijnInstellingen)
{
    const qint32 hoofdkantoor = GetHoofdkantoorID(Dm());
    TTavKantoorRec ander;
    ander.Kantoornaam = QStringLiteral("Filiaal");
    BergKantoor(Dm(), ander);
    QDir().mkpath(QFileInfo(LokaleIniNaam()).absolutePath());
    TTavIniFile(LokaleIniNaam()).WriteInteger(kSectie, QStringLiteral("KantoorID"), ander.ID);

    const qint64 doc = Document("inhoud");
    const QString entry = QStringLiteral("jansen/d") + QString::number(doc);
    const auto zetRecent = [&] { TTavIniFile(LokaleIniNaam()).WriteString(kSectie, QStringLiteral("Bestandsnaam0"), entry); };
    zetRecent();
    TestDbHoofdForm& h = Bouw();
    ASSERT_FALSE(h.IsBeeindigd()) << meldingen.join(u'|').toStdString();
    ASSERT_NE(h.GeefGebruikerID(), 0);
    TTavGebruikerRec piet;
    ASSERT_TRUE(GetGebruiker(Dm(), h.GeefGebruikerID(), piet));
    EXPECT_EQ(piet.Gebruikersnaam, QStringLiteral("piet"));
    EXPECT_EQ(piet.KantoorID, hoofdkantoor);
    EXPECT_TRUE(h.NieuweGebruiker);
    EXPECT_EQ(h.Recent(), QStringList{});
    EXPECT_EQ(h.LeesIniTekst(kSectie, QStringLiteral("DatabaseID"), QString()), DatabaseGUID(Dm()));

    h.GeefInstellingen()->WriteString(QStringLiteral("Printer"), QStringLiteral("Lettertype"), QStringLiteral("Arial"));
    h.ev_Afsluiten();

    // The same database: the recent documents stay. Another database's id
    // clears them again.
    zetRecent();
    TestDbHoofdForm& h2 = Bouw();
    EXPECT_EQ(h2.Recent(), QStringList{entry});
    EXPECT_FALSE(h2.NieuweGebruiker);
    EXPECT_EQ(h2.GeefInstellingen()->ReadString(QStringLiteral("Printer"), QStringLiteral("Lettertype"), QString()),
              QStringLiteral("Arial"));
    h2.SchrijfIniTekst(kSectie, QStringLiteral("DatabaseID"), QStringLiteral("{andere-database}"));
    EXPECT_EQ(Bouw().Recent(), QStringList{});
}

// Last year's program row gives its settings to a user who has none of this
// program yet.
TEST_P(DbHoofdFormTest, InstellingenVanVorigJaar)
{
    const qint64 piet = MaakGebruiker(QStringLiteral("piet"), QStringLiteral("Piet Jansen"));
    TTavProgrammaGebruikerRec rij;
    rij.GebruikerID = static_cast<qint32>(piet);
    rij.Programma = QStringLiteral("Kalvor2021");
    rij.OpslagTabel = QStringLiteral("Standaardopslagtabel");
    const QByteArray blob("[Printer]\r\nLettertype=Courier New\r\n");
    BergProgrammaGebruiker(Dm(), rij, &blob);
    TestDbHoofdForm& h = Bouw();
    EXPECT_EQ(h.GeefGebruikerID(), piet);
    EXPECT_EQ(h.GeefInstellingen()->ReadString(QStringLiteral("Printer"), QStringLiteral("Lettertype"), QString()),
              QStringLiteral("Courier New"));
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
}

// The tax-office table is written again only below version 22.
TEST_P(DbHoofdFormTest, InspectietabelVolgensVersie)
{
    struct Geval {
        int versie;
        bool herschreven;
    } gevallen[] = {{21, true}, {22, false}};
    const int volledig = AantalInspecties();
    ASSERT_GT(volledig, 0);
    for (const Geval& g : gevallen) {
        IniWriteInteger(Dm(), QStringLiteral("Algemeen"), QStringLiteral("VersieNummerBelEenhedenLijst"), g.versie);
        VoerUit(QStringLiteral("DELETE FROM TavInspecties WHERE BeCode = (SELECT MIN(BeCode) FROM TavInspecties)"));
        Bouw();
        EXPECT_EQ(AantalInspecties(), g.herschreven ? volledig : volledig - 1) << g.versie;
        EXPECT_EQ(IniReadInteger(Dm(), QStringLiteral("Algemeen"), QStringLiteral("VersieNummerBelEenhedenLijst"), -1), 22);
        if (!g.herschreven) VulInspecties(Dm());
    }
}

// A document that another user holds: the forced choice with its three
// options.
TEST_P(DbHoofdFormTest, DocumentVanEenAnderMetDrieKeuzes)
{
    TestDbHoofdForm& h = Bouw();
    const qint64 piet = h.GeefGebruikerID();
    struct Geval {
        int keuze;
        bool geopend;
        bool alleenLezen;
        qint64 houder;
    } gevallen[] = {{0, false, false, 0}, {1, true, true, 0}, {2, true, false, 0}};
    for (Geval& g : gevallen) {
        g.houder = g.keuze == 2 ? piet : klaas;
        const qint64 doc = Document("aangifte", klaas);
        h.Keuzes.clear();
        h.Keuze = g.keuze;
        h.Gelezen.clear();
        EXPECT_EQ(h.LeesGegevens(static_cast<int>(doc)), g.geopend) << g.keuze;
        ASSERT_EQ(h.Keuzes.size(), 1);
        // The return first, then who holds it.
        EXPECT_EQ(h.Keuzes.first(), QStringLiteral("De aangifte jansen\r\nDit bestand wordt momenteel bewerkt door Klaas Vaak\r\n"
                                                   "of is (door een storing) niet op de juiste manier afgesloten."));
        EXPECT_EQ(h.AlleenLezen, g.alleenLezen);
        EXPECT_EQ(Rij(doc).LockGebruikerID, g.houder) << g.keuze;
        if (g.geopend) {
            EXPECT_EQ(h.Gelezen, QByteArray("aangifte"));
            EXPECT_EQ(h.DocumentID, doc);
            EXPECT_EQ(HuidigBestand(), QStringLiteral("jansen"));
        }
        if (g.alleenLezen) {
            EXPECT_EQ(h.Vergrendeling, 2);
            meldingen.clear();
            h.Documentbuffer = "gewijzigd";
            EXPECT_EQ(h.SlaDocumentOp(static_cast<int>(doc)), 0);
            EXPECT_EQ(meldingen, QStringList{QStringLiteral("jansen\r\nDit is een alleen-lezen bestand en kan niet worden "
                                                            "opgeslagen")});
            EXPECT_EQ(Inhoud(doc), QByteArray("aangifte"));
            // Read again (as "Aangifte ontgrendelen" does) with the same
            // choice, it stays read-only: the claim is still Klaas's.
            EXPECT_TRUE(h.HerlaadDocument());
            EXPECT_EQ(h.Keuzes.size(), 2);
            EXPECT_TRUE(h.AlleenLezen);
            EXPECT_EQ(h.Vergrendeling, 2);
            EXPECT_EQ(Rij(doc).LockGebruikerID, klaas);
        }
        h.ResetAlles();
    }
}

// "Release and open" takes over only the claim that was shown: when a third
// user took the document while the choice was on screen, he keeps it.
TEST_P(DbHoofdFormTest, VrijgevenNeemtAlleenDeGetoondeClaimOver)
{
    TestDbHoofdForm& h = Bouw();
    const qint64 jan = MaakGebruiker(QStringLiteral("jan"), QStringLiteral("Jan Smit"));
    const qint64 doc = Document("aangifte", klaas);
    h.Keuze = 2;
    h.BijKeuze = [&] { EXPECT_TRUE(NeemClaimOver(Dm(), doc, klaas, jan)); };
    meldingen.clear();
    EXPECT_FALSE(h.LeesGegevens(static_cast<int>(doc)));
    EXPECT_EQ(Rij(doc).LockGebruikerID, jan);
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("Document ") + QString::number(doc) +
                                     QStringLiteral(" is in gebruik bij Jan Smit")});
    EXPECT_TRUE(h.Gelezen.isEmpty());
}

// A store happens only while the user still holds the document: a claim
// that another user took over is not silently taken back, and a document
// whose row vanished is stored only as a new document with the user's consent.
TEST_P(DbHoofdFormTest, OpslaanAlleenMetDeClaim)
{
    TestDbHoofdForm& h = Bouw();
    const qint64 piet = h.GeefGebruikerID();
    const qint64 doc = Document("versie 1");
    ASSERT_TRUE(h.LeesGegevens(static_cast<int>(doc)));
    EXPECT_EQ(Rij(doc).LockGebruikerID, piet);
    h.Documentbuffer = "versie 2";
    EXPECT_EQ(h.SlaDocumentOp(static_cast<int>(doc)), doc);
    EXPECT_EQ(Inhoud(doc), QByteArray("versie 2"));
    EXPECT_EQ(Rij(doc).LockGebruikerID, piet);

    // Klaas breaks the claim; Piet's store is refused and changes nothing.
    ASSERT_TRUE(NeemClaimOver(Dm(), doc, piet, klaas));
    h.Documentbuffer = "versie 3";
    try {
        h.SlaDocumentOp(static_cast<int>(doc));
        ADD_FAILURE() << "opgeslagen zonder claim";
    } catch (const ETavFout& e) {
        EXPECT_TRUE(e.Melding().contains(QStringLiteral("is in gebruik bij Klaas Vaak"))) << e.Melding().toStdString();
    }
    EXPECT_EQ(Inhoud(doc), QByteArray("versie 2"));
    EXPECT_EQ(Rij(doc).LockGebruikerID, klaas);
    // The window can store it no more, and says so: read-only, "in use".
    EXPECT_TRUE(h.AlleenLezen);
    EXPECT_EQ(h.Vergrendeling, 2);
    // Taking over again works only on the holder shown.
    EXPECT_FALSE(NeemClaimOver(Dm(), doc, piet, piet));
    h.ZetAlleenLezen(false);

    // The row is gone: Cancel breaks the store off, OK stores a new document.
    VoerUit(QStringLiteral("DELETE FROM TavDocumentenGebruikers"));
    VoerUit(QStringLiteral("DELETE FROM TavDocumenten WHERE ID = ") + QString::number(doc));
    antwoorden = {mr::Cancel};
    EXPECT_THROW(h.SlaDocumentOp(static_cast<int>(doc)), ETavFout);
    EXPECT_EQ(Dm().TelRecords(QStringLiteral("TavDocumenten"), QStringLiteral("Flag = 1")), 0);
    meldingen.clear();
    antwoorden = {mr::OK};
    const int nieuw = h.SlaDocumentOp(static_cast<int>(doc));
    ASSERT_NE(nieuw, 0);
    EXPECT_NE(nieuw, doc);
    EXPECT_TRUE(meldingen.value(0).startsWith(QStringLiteral("Oorspronkelijk document met ID = ")));
    EXPECT_EQ(Inhoud(nieuw), QByteArray("versie 3"));
    EXPECT_EQ(Rij(nieuw).LockGebruikerID, piet);
    EXPECT_EQ(Rij(nieuw).Bestandsnaam, QStringLiteral("jansen.a22a"));
}

// A save stores only over the version this window read: when another user
// took the return over, saved it and closed it (the claim is free again),
// the save is refused with his name, his version stays and the window keeps
// its own. Read again, the return is saved as usual, also twice in a row.
TEST_P(DbHoofdFormTest, OpslaanAlleenOverDeGelezenVersie)
{
    TestDbHoofdForm& h = Bouw();
    const qint64 piet = h.GeefGebruikerID();
    const qint64 doc = Document("versie 1");
    ASSERT_TRUE(h.LeesGegevens(static_cast<int>(doc)));
    ASSERT_TRUE(NeemClaimOver(Dm(), doc, piet, klaas));
    TTavDocumentRec vanKlaas = Rij(doc);
    BergDocumentUitStream(Dm(), QByteArray("van klaas"), vanKlaas);
    RegistreerDocumentGebruik(Dm(), doc, klaas);
    VrijgevenDocument(Dm(), doc);

    h.Documentbuffer = "van piet";
    try {
        h.SlaDocumentOp(static_cast<int>(doc));
        ADD_FAILURE() << "opgeslagen over de versie van een ander";
    } catch (const ETavFout& e) {
        EXPECT_TRUE(e.Melding().contains(QStringLiteral("is na het openen opgeslagen door Klaas Vaak"))) << e.Melding().toStdString();
    }
    EXPECT_EQ(Inhoud(doc), QByteArray("van klaas"));
    EXPECT_EQ(Rij(doc).LockGebruikerID, 0);
    EXPECT_EQ(h.Documentbuffer, QByteArray("van piet"));
    EXPECT_TRUE(h.AlleenLezen);

    ASSERT_TRUE(h.LeesGegevens(static_cast<int>(doc)));
    for (const QByteArray& inhoud : {QByteArray("piet 2"), QByteArray("piet 3")}) {
        h.Documentbuffer = inhoud;
        EXPECT_EQ(h.SlaDocumentOp(static_cast<int>(doc)), doc);
        EXPECT_EQ(Inhoud(doc), inhoud);
    }
}

// A save never brings a return back from the recycle bin: the store is
// refused with what to do, the return stays in the bin and the window keeps
// its figures and its claim, editable; once put back it is saved as usual.
// A return deleted for good is gone: it may go into a new document.
TEST_P(DbHoofdFormTest, OpslaanHaaltNietsUitDePrullenbak)
{
    TestDbHoofdForm& h = Bouw();
    const qint64 doc = Document("versie 1");
    ASSERT_TRUE(h.LeesGegevens(static_cast<int>(doc)));
    ZetDocumentFlag(Dm(), doc, 0);
    h.Documentbuffer = "versie 2";
    try {
        h.SlaDocumentOp(static_cast<int>(doc));
        ADD_FAILURE() << "opgeslagen uit de prullenbak";
    } catch (const ETavFout& e) {
        EXPECT_TRUE(e.Melding().contains(QStringLiteral("is naar de prullenbak verplaatst nadat u haar opende en is niet "
                                                        "opgeslagen")))
            << e.Melding().toStdString();
    }
    EXPECT_EQ(Rij(doc).Flag, 0);
    EXPECT_EQ(Inhoud(doc), QByteArray("versie 1"));
    EXPECT_EQ(Rij(doc).LockGebruikerID, h.GeefGebruikerID());
    EXPECT_FALSE(h.AlleenLezen);

    HerstelDocument(Dm(), doc);
    EXPECT_EQ(h.SlaDocumentOp(static_cast<int>(doc)), doc);
    EXPECT_EQ(Inhoud(doc), QByteArray("versie 2"));

    ASSERT_TRUE(DeleteDocumentPermanent(Dm(), doc));
    antwoorden = {mr::OK};
    meldingen.clear();
    const int nieuw = h.SlaDocumentOp(static_cast<int>(doc));
    EXPECT_NE(nieuw, doc);
    EXPECT_TRUE(meldingen.value(0).startsWith(QStringLiteral("Oorspronkelijk document met ID = ")));
    EXPECT_EQ(Inhoud(nieuw), QByteArray("versie 2"));
    EXPECT_EQ(Rij(doc).SoortDocument, QStringLiteral("DELETED"));
}

// A save whose commit the server refuses stores nothing and leaves the window
// with the version it read: once the server accepts again, the next save is
// stored as usual, not refused as if another user had saved in between.
TEST_P(DbHoofdFormTest, GeweigerdeCommitHoudtDeGelezenVersie)
{
    if (!IsPostgres()) GTEST_SKIP() << "only the server can refuse a commit after the writes";
    TestDbHoofdForm& h = Bouw();
    const qint64 doc = Document("versie 1");
    ASSERT_TRUE(h.LeesGegevens(static_cast<int>(doc)));
    // A check the server runs at commit time, switched on by a row in a table of its own.
    VoerUit(QStringLiteral("CREATE TABLE weiger_commit (aan INTEGER)"));
    VoerUit(QStringLiteral("CREATE FUNCTION weiger_commit() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                           "IF EXISTS (SELECT 1 FROM weiger_commit) THEN RAISE EXCEPTION 'commit geweigerd'; END IF; "
                           "RETURN NULL; END $$"));
    VoerUit(QStringLiteral("CREATE CONSTRAINT TRIGGER weiger_commit AFTER INSERT OR UPDATE ON TavDocumenten "
                           "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION weiger_commit()"));
    VoerUit(QStringLiteral("INSERT INTO weiger_commit VALUES (1)"));

    h.Documentbuffer = "geweigerd";
    EXPECT_THROW(h.SlaDocumentOp(static_cast<int>(doc)), std::exception);
    EXPECT_EQ(Inhoud(doc), QByteArray("versie 1"));

    VoerUit(QStringLiteral("DELETE FROM weiger_commit"));
    h.Documentbuffer = "opnieuw";
    EXPECT_EQ(h.SlaDocumentOp(static_cast<int>(doc)), doc);
    EXPECT_EQ(Inhoud(doc), QByteArray("opnieuw"));
}

// A return without content or without a name is never stored: no row is
// written, and the save reports why.
TEST_P(DbHoofdFormTest, LegeOfNaamlozeAangifteWordtNietOpgeslagen)
{
    TestDbHoofdForm& h = Bouw();
    const int voor = Dm().TelRecords(QStringLiteral("TavDocumenten"), QString());
    HuidigBestand() = QStringLiteral("jansen");
    h.Documentbuffer.clear();
    EXPECT_THROW(h.SlaDocumentOp(0), ETavFout);
    HuidigBestand().clear();
    h.Documentbuffer = "inhoud";
    EXPECT_THROW(h.SlaDocumentOp(0), ETavFout);
    EXPECT_EQ(Dm().TelRecords(QStringLiteral("TavDocumenten"), QString()), voor);

    // The name a first store asks for: not empty, not an active document's.
    EXPECT_EQ(ControleerAangifteNaam(Dm(), QStringLiteral(" "), h.DocumentBestandsnaam(QStringLiteral(" ")), kSectie),
              QStringLiteral("U moet een aangiftenaam opgeven"));
    Document("inhoud");
    EXPECT_TRUE(ControleerAangifteNaam(Dm(), QStringLiteral("Jansen"), h.DocumentBestandsnaam(QStringLiteral("Jansen")), kSectie)
                    .startsWith(QStringLiteral("Aangiftenaam bestaat al.")));
    EXPECT_TRUE(ControleerAangifteNaam(Dm(), QStringLiteral("Pietersen"),
                                       h.DocumentBestandsnaam(QStringLiteral("Pietersen")), kSectie)
                    .isEmpty());
}

// Saving to lock leaves no holder; everybody then opens it read-only (reason
// 0) until it is reopened to unlock, which stores it unlocked at once.
TEST_P(DbHoofdFormTest, VergrendelenEnOntgrendelen)
{
    TestDbHoofdForm& h = Bouw();
    const qint64 doc = Document("inhoud");
    ASSERT_TRUE(h.LeesGegevens(static_cast<int>(doc)));
    h.BezigMetVergrendelen = true;
    h.Documentbuffer = "vergrendeld";
    ASSERT_EQ(h.SlaDocumentOp(static_cast<int>(doc)), doc);
    h.BezigMetVergrendelen = false;
    EXPECT_EQ(Rij(doc).LockGebruikerID, 0);
    EXPECT_TRUE(Rij(doc).AlleenLezen);

    meldingen.clear();
    ASSERT_TRUE(h.LeesGegevens(static_cast<int>(doc)));
    EXPECT_TRUE(h.AlleenLezen);
    EXPECT_EQ(h.Vergrendeling, 0);
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen.first().contains(QStringLiteral("Deze aangifte is vergrendeld.")));
    EXPECT_EQ(Rij(doc).LockGebruikerID, 0);

    h.BezigMetHerladen = true;
    ASSERT_TRUE(h.LeesGegevens(static_cast<int>(doc)));
    h.BezigMetHerladen = false;
    EXPECT_FALSE(h.AlleenLezen);
    EXPECT_FALSE(Rij(doc).AlleenLezen);
    EXPECT_EQ(Rij(doc).LockGebruikerID, h.GeefGebruikerID());
}

// The user's own claim left behind by a crash is released and the document
// opened again; someone else's claim is left alone.
TEST_P(DbHoofdFormTest, HerstelNaCrash)
{
    TestDbHoofdForm& h = Bouw();
    const qint64 eigen = Document("eigen", h.GeefGebruikerID());
    const qint64 vreemd = Document("vreemd", klaas);
    h.HerstelDocumentNaCrash(static_cast<int>(vreemd));
    EXPECT_TRUE(h.Gelezen.isEmpty());
    EXPECT_TRUE(h.Keuzes.isEmpty());
    h.HerstelDocumentNaCrash(static_cast<int>(eigen));
    EXPECT_EQ(h.Gelezen, QByteArray("eigen"));
    EXPECT_TRUE(h.Keuzes.isEmpty());
    EXPECT_EQ(Rij(eigen).LockGebruikerID, h.GeefGebruikerID());
}

// Taking the open return out: the user's claim becomes the taking out, and
// the file goes to the folder under a cleaned name.
TEST_P(DbHoofdFormTest, NeemDocumentUit)
{
    TestDbHoofdForm& h = Bouw();
    const qint64 doc = Document("inhoud");
    ASSERT_TRUE(h.LeesGegevens(static_cast<int>(doc)));
    HuidigBestand() = QStringLiteral("jan\"sen*");
    h.OpgeslagenAls.clear();
    h.NeemDocumentUit(QStringLiteral("/uit"));
    EXPECT_EQ(h.OpgeslagenAls, QStringList{QStringLiteral("/uit/jansen")});
    EXPECT_EQ(HuidigBestand(), QStringLiteral("jan\"sen*"));
    EXPECT_TRUE(h.Databasedocument);
    EXPECT_EQ(Rij(doc).LockGebruikerID, h.GeefGebruikerID());
    EXPECT_TRUE(Rij(doc).AlleenLezen);
}

// The notes of a return travel through the notes table: written from the
// pages, read back onto the pages with their warning; a converted return
// takes over last year's notes under this year's return.
TEST_P(DbHoofdFormTest, NotitiesHeenEnTerugViaDeDatabase)
{
    VoerUit(QStringLiteral("INSERT INTO TavKlanten (TypeKlant, Flag) VALUES ('p', 1)"));
    TTavDataSet klant(cursorsoort::Vooruit, QStringLiteral("SELECT MAX(ID) AS id FROM TavKlanten"));
    const int klantID = klant.Waarde(QStringLiteral("id")).toInt();
    auto aangifte = [&](int jaar) {
        VoerUit(QStringLiteral("INSERT INTO TavAangifte (KlantID, Jaar, Periode, BelastingMiddel, SubNummer, HuidigeStatusID, "
                               "HuidigeTaakCode) VALUES (%1, %2, 40, 1, 0, 0, 300)")
                    .arg(klantID)
                    .arg(jaar));
        TTavDataSet rij(cursorsoort::Vooruit, QStringLiteral("SELECT MAX(ID) AS id FROM TavAangifte"));
        return rij.Waarde(QStringLiteral("id")).toInt();
    };
    const int vorigJaar = aangifte(2020);
    const int ditJaar = aangifte(2021);
    auto bouw = [this]() -> NotitieDbHoofdForm& {
        hoofd.reset();
        auto* h = new NotitieDbHoofdForm();
        hoofd.reset(h);
        h->BouwTav();
        h->NotitieKnop = &h->knop;
        return *h;
    };
    // Written from the pages, with the page's warning as its kind.
    NotitieDbHoofdForm& schrijver = bouw();
    TTavSubForm* scherm = schrijver.GeefSubForm(QStringLiteral("Aangifte"));
    ASSERT_TRUE(scherm);
    scherm->ZetNotitiesVanPagina(1, {QStringLiteral("Bel de klant"), QStringLiteral("over de hypotheek")});
    EXPECT_THROW(SchrijfNotitiesNaarDatabase(schrijver, 0), ETavFout);
    SchrijfNotitiesNaarDatabase(schrijver, ditJaar);

    // Read back when the return opens.
    NotitieDbHoofdForm& lezer = bouw();
    lezer.AangifteID = ditJaar;
    lezer.VoorzieVanNotities();
    const QStringList* notities = lezer.GeefPaginaObject(QStringLiteral("Aangifte"), QStringLiteral("D2"));
    ASSERT_TRUE(notities);
    EXPECT_EQ(*notities, (QStringList{QStringLiteral("Bel de klant"), QStringLiteral("over de hypotheek")}));
    EXPECT_FALSE(lezer.GeefPaginaObject(QStringLiteral("Aangifte"), QStringLiteral("D1")));
    QString tekst;
    int soort = -1;
    EXPECT_TRUE(lezer.GeefPaginaWaarschuwing(QStringLiteral("Aangifte"), QStringLiteral("D2"), tekst, soort));
    EXPECT_EQ(tekst, QStringLiteral("Bel de klant\r\nover de hypotheek"));

    // Last year's note of page "Oud", with its kind, taken over by the converted return.
    TTavNotitieRec oud;
    oud.AangifteID = vorigJaar;
    oud.SubForm = QStringLiteral("Aangifte");
    oud.Pagina = QStringLiteral("Oud");
    oud.Tekst = QStringLiteral("Vorig jaar: lijfrente");
    oud.Severity = 8;
    BergNotitie(Dm(), oud);
    NotitieDbHoofdForm& conversie = bouw();
    conversie.AangifteID = ditJaar;
    conversie.VorigJaarID = vorigJaar;
    conversie.ZetConversieModus(true);
    conversie.VoorzieVanNotities();
    conversie.ZetConversieModus(false);
    notities = conversie.GeefPaginaObject(QStringLiteral("Aangifte"), QStringLiteral("D2"));
    ASSERT_TRUE(notities);
    EXPECT_EQ(*notities, QStringList{QStringLiteral("Vorig jaar: lijfrente")});
    EXPECT_TRUE(conversie.GeefPaginaWaarschuwing(QStringLiteral("Aangifte"), QStringLiteral("D2"), tekst, soort));
    EXPECT_EQ(soort, 8);
    TTavDataSet kopie(cursorsoort::Vooruit,
                      QStringLiteral("SELECT Tekst, Severity FROM TavNotitie WHERE AangifteID = %1 AND Pagina = 'D2'").arg(ditJaar));
    ASSERT_FALSE(kopie.Eof());
    EXPECT_EQ(kopie.Waarde(QStringLiteral("Tekst")).toString(), QStringLiteral("Vorig jaar: lijfrente"));
    EXPECT_EQ(kopie.Waarde(QStringLiteral("Severity")).toInt(), 8);
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'\n').toStdString();
}

// A restored connection leaves the open return marked as changed, so that
// what was entered meanwhile is stored again.
TEST_P(DbHoofdFormTest, HerstelVerbindingMarkeertAangifteGewijzigd)
{
    TestDbHoofdForm& h = Bouw();
    BindingStatus().DocumentGewijzigd = false;
    meldingen.clear();
    h.HerstelVerbinding();
    EXPECT_TRUE(Dm().IsVerbonden());
    EXPECT_TRUE(BindingStatus().DocumentGewijzigd);
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("De verbinding met de database is hersteld.")});
    BindingStatus().DocumentGewijzigd = false;
}

// A modal dialog that starts inside an open transaction is reported once;
// a modeless one, or one outside a transaction, is not.
TEST_P(DbHoofdFormTest, ModaleDialoogInTransactieEenMelding)
{
    TestDbHoofdForm& h = Bouw();
    const QString melding =
        QStringLiteral("Een modale dialoog wordt gestart terwijl een database transaktie niet is afgesloten");
    meldingen.clear();
    h.ControleerModaleDialoog(true);
    EXPECT_TRUE(meldingen.isEmpty());
    Dm().StartTransactie();
    h.ControleerModaleDialoog(false);
    EXPECT_TRUE(meldingen.isEmpty());
    h.ControleerModaleDialoog(true);
    Dm().RollbackTransactie();
    EXPECT_EQ(meldingen, QStringList{melding});
}

// The export of the database error log: one quoted record per row, newest
// first, also for a message with a line break and a ";" in it; the file is
// then opened.
TEST_P(DbHoofdFormTest, FoutmeldingenNaarExcel)
{
    TestDbHoofdForm& h = Bouw();
    VoerUit(QStringLiteral("DELETE FROM TavFoutMeldingen"));
    const auto moment = [](int dag) { return QDateTimeNaarDatumTijd(QDateTime(QDate(2022, 3, dag), QTime(10, 30))); };
    ASSERT_TRUE(InsertFoutmelding(Dm(), kSectie, QStringLiteral("1.0"), moment(1),
                                  QStringLiteral("Fout bij openen:\r\nregel; twee")));
    ASSERT_TRUE(InsertFoutmelding(Dm(), kSectie, QStringLiteral("1.0"), moment(2), QStringLiteral("nieuwste")));
    QUrl geopend;
    RegistreerBureaubladOpener([&](const QUrl& adres) {
        geopend = adres;
        return true;
    });
    antwoorden = {mr::Yes};
    h.ShowErrorLog();
    RegistreerBureaubladOpener({});
    const QString bestand = GeefMijnDocumentenMap() + QStringLiteral("/Tave4dor_Errors.csv");
    EXPECT_EQ(geopend.toLocalFile(), QFileInfo(bestand).absoluteFilePath()) << meldingen.join(u'|').toStdString();
    QFile f(bestand);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList regels = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(regels.size(), 2);
    EXPECT_TRUE(regels[0].contains(QStringLiteral("\"nieuwste\"")));
    EXPECT_TRUE(regels[1].contains(QStringLiteral(";\"Fout bij openen:regel; twee\";")));
}

IB_DB_TESTS(DbHoofdFormTest);

// ---------------------------------------------------------------- lock files

class LockBestandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return mr::OK;
        };
    }
    void TearDown() override { HerstelFoutRoutineDiensten(); }
    // A return-file name whose lock file is exactly that long.
    QString NaamVoorLock(int lengte)
    {
        QString pad = map.path();
        while (lengte - pad.size() - 6 > 200) {
            pad += QLatin1Char('/') + QString(100, u'm');
            QDir().mkpath(pad);
        }
        return pad + QLatin1Char('/') + QString(lengte - pad.size() - 6, u'b') + QStringLiteral(".A22a");
    }
    QTemporaryDir map;
    QStringList meldingen;
};

TEST_F(LockBestandTest, LengteEnBestaandLockbestand)
{
    TestDbHoofdForm h;
    const QString naam260 = NaamVoorLock(260);
    ASSERT_EQ(h.LockBestandsnaam(naam260).size(), 260);
    EXPECT_TRUE(h.BestandsToegang(naam260));
    EXPECT_TRUE(QFileInfo::exists(h.LockBestandsnaam(naam260)));
    EXPECT_TRUE(meldingen.isEmpty());

    const QString naam261 = NaamVoorLock(261);
    EXPECT_FALSE(h.BestandsToegang(naam261));
    EXPECT_FALSE(QFileInfo::exists(h.LockBestandsnaam(naam261)));
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen.first().startsWith(QStringLiteral("De bestandsnaam inclusief het pad is langer dan toegestaan:\r\n")));

    // The existing lock file: the forced choice; not opening leaves it.
    h.Keuze = 0;
    EXPECT_FALSE(h.BestandsToegang(naam260));
    EXPECT_EQ(h.Keuzes.size(), 1);
    h.Keuze = 1;
    EXPECT_TRUE(h.BestandsToegang(naam260));
    EXPECT_TRUE(h.AlleenLezen);
    EXPECT_EQ(h.Vergrendeling, 2);
    // Read-only: nothing is released.
    h.BestandVrijgeven(naam260);
    EXPECT_TRUE(QFileInfo::exists(h.LockBestandsnaam(naam260)));
    h.ZetAlleenLezen(false);
    h.BestandVrijgeven(naam260);
    EXPECT_FALSE(QFileInfo::exists(h.LockBestandsnaam(naam260)));
}

// ----------------------------------------------------------------- the login

class LoginStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_map.isValid());
        WisInstellingen(m_map.path());
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType soort, TMsgDlgButtons, int) {
            meldingen << m;
            soorten << soort;
            return mr::OK;
        };
        RegistreerLoginDialog();
        VrijDataModule();
    }
    void TearDown() override
    {
        RegistreerVraagDatabaseLogin({});
        VrijDataModule();
        HerstelFoutRoutineDiensten();
        WisInstellingen(QString());
    }
    QTemporaryDir m_map;
    QStringList meldingen;
    QList<TMsgDlgType> soorten;
};

// Settings that name a server with a login of its own: the login dialog
// asks; Cancel gives an information message and the program ends without
// its window.
TEST_F(LoginStartTest, GeannuleerdeLoginEindigtZonderVenster)
{
    QDir().mkpath(QFileInfo(LokaleIniNaam()).absolutePath());
    TTavIniFile ini(LokaleIniNaam());
    const char* const sleutels[][2] = {{"ProviderType", "SQLSERVER"}, {"DataSource", "localhost:1"},
                                       {"InitialCatalog", "kantoor"},   {"UserID", "piet"},
                                       {"dbAuthentication", "4"},       {"SslMode", "disable"}};
    for (const auto& s : sleutels)
        ini.WriteString(QStringLiteral("Algemeen"), QLatin1String(s[0]), QLatin1String(s[1]));

    QString schermafbeelding = qEnvironmentVariable("IB_SCHERMAFBEELDING_LOGIN");
    bool gezien = false;
    // The user works the dialog as soon as it shows.
    QTimer bewaker;
    QObject::connect(&bewaker, &QTimer::timeout, [&] {
        auto* dialoog = dynamic_cast<TLoginDialog*>(QApplication::activeModalWidget());
        if (!dialoog || gezien) return;
        gezien = true;
        EXPECT_EQ(dialoog->windowTitle(), QStringLiteral("Login voor database"));
        const QLabel* kop = dialoog->findChild<QLabel*>(QStringLiteral("LTitel"));
        EXPECT_TRUE(kop && kop->text() == QStringLiteral("Inloggen SQL-server"));
        QTest::keyClicks(dialoog->LoginVeld(), QStringLiteral("piet"));
        QTest::keyClicks(dialoog->WachtwoordVeld(), QStringLiteral("geheim"));
        if (!schermafbeelding.isEmpty()) dialoog->grab().save(schermafbeelding);
        QTest::keyClick(dialoog, Qt::Key_Escape);
    });
    bewaker.start(10);
    TestDbHoofdForm h;
    h.BouwTav();
    EXPECT_TRUE(gezien);
    EXPECT_TRUE(h.IsBeeindigd());
    EXPECT_EQ(h.Afsluitcode(), 0);
    EXPECT_FALSE(h.isVisible());
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_EQ(meldingen.first(), QStringLiteral("Login geannuleerd door gebruiker"));
    EXPECT_EQ(soorten.first(), TMsgDlgType::mtInformation);
    // The shared settings hold no password.
    QFile bestand(LokaleIniNaam());
    ASSERT_TRUE(bestand.open(QIODevice::ReadOnly));
    EXPECT_FALSE(bestand.readAll().contains("geheim"));
}

}  // namespace
