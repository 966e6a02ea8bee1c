// The open return of the main window, driven through the window's own
// operations: reading return files (also read-only, missing and damaged
// ones), the save question with its claim release, saving and saving under
// another name, closing the return, the recent list in the settings and the
// five-minute save. One section screen reads and writes the whole return
// through the return stream, as the person screen does.

#include "calc/aangiftegegevens.h"
#include "clients/conversiebestand.h"
#include "calc/aangiftetabellen.h"
#include "calc/leningenenaandelen.h"
#include "calc/middeling.h"
#include "calc/nextyear/orvvjkoppeling.h"
#include "calc/orvrekenkoppeling.h"
#include "calc/rekenvariabelen.h"
#include "foundation/bestanden.h"
#include "foundation/errormessage.h"
#include "foundation/tavberichten.h"
#include "foundation/tavinifile.h"
#include "foundation/tests/instellingentest.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/orvrekendata.h"
#include "returndoc/orvstream.h"
#include "returndoc/orvvjstream.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/verzendgegevens.h"
#include "controls/dirdialog.h"
#include "shell/conversieform.h"
#include "shell/hoofdberichten.h"
#include "shell/kiesbestandsbeheerdialog.h"
#include "print/winrtf.h"
#include "shell/openaangifte.h"
#include "shell/orvhoofdform.h"
#include "shell/tavhoofdframeform.h"
#include "shell/tavsubform.h"
#include "shell/tests/modaalantwoord.h"
#include "shell/tests/shelldbtest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// A screen of two pages that reads and writes the whole return as one
// return stream in the open return file, as the person screen does.
class AangifteScherm : public TTavSubForm {
public:
    explicit AangifteScherm(TTavHoofdForm* hoofd) : TTavSubForm(hoofd)
    {
        auto* indeling = new QVBoxLayout(this);
        auto* boek = new QStackedWidget(this);
        for (const char* p : {"P1", "P2"}) {
            auto* pagina = new QLabel(QString::fromLatin1(p), boek);
            pagina->setObjectName(QString::fromLatin1(p));
            boek->addWidget(pagina);
        }
        indeling->addWidget(boek);
        ZetNotebook(boek);
    }
    void LeesGegevens() override
    {
        TOrvStream stroom;
        QString fout;
        if (!stroom.LaadUitBestand(Bestand(), fout) || !stroom.Inlezen())
            throw ETavFout(fout.isEmpty() ? QStringLiteral("onleesbare aangifte") : fout);
    }
    void SchrijfGegevens() override
    {
        if (SchrijfFout) throw ETavFout(QStringLiteral("schijf vol"));
        TOrvStream stroom;
        QString fout;
        if (!stroom.Opslaan() || !stroom.BewaarInBestand(Bestand(), fout)) throw ETavFout(fout);
    }
    QString Bestand() const { return HuidigBestand() + QLatin1Char('.') + Hoofd()->GeefExtensie(); }

    bool SchrijfFout = false;
};

// The program's main form with the screen above, working on return files;
// the claims and the file dialogs are recorded and answered by the test.
class BestandHoofdForm : public TOrvHoofdForm {
public:
    BestandHoofdForm()
    {
        RegistreerSectieScherm(QStringLiteral("Persoon"), [](TTavHoofdForm* h) { return new AangifteScherm(h); });
    }
    ~BestandHoofdForm() override { HerstelSectieSchermen(); }

    AangifteScherm* Scherm() const { return static_cast<AangifteScherm*>(GeefSubForm(QStringLiteral("Persoon"))); }

    bool BestandsToegang(const QString& naam) override
    {
        Claims << QStringLiteral("neem ") + QFileInfo(naam).fileName();
        return !Geweigerd.contains(QFileInfo(naam).fileName());
    }
    void BestandVrijgeven(const QString& naam) override { Claims << QStringLiteral("geef ") + QFileInfo(naam).fileName(); }
    void BestandVrijgeven(int id) override { Claims << QStringLiteral("geef #%1").arg(id); }
    bool DocumentBestaat(int id) override { return BestaandeDocumenten.contains(id); }
    QString KiesOpslagBestand(const QString& voorstel) override
    {
        Voorstellen << QFileInfo(voorstel).fileName();
        return Keuzes.isEmpty() ? QString() : Keuzes.takeFirst();
    }
    QString KiesOpenBestand() override { return Keuzes.isEmpty() ? QString() : Keuzes.takeFirst(); }
    QStringList KiesTeConverterenBestanden(const QString&) override
    {
        QStringList gekozen;
        std::swap(gekozen, Keuzes);
        return gekozen;
    }
    int SlaDocumentOp(int id) override
    {
        Claims << QStringLiteral("berg #%1").arg(id);
        if (OpslagFout) throw ETavFout(OpslagFout);
        return id + 1;
    }
    void AanmakenTarvonikNetwerkIni() override {}

    QStringList Claims;
    QStringList Geweigerd;
    QStringList Keuzes;
    QStringList Voorstellen;
    QList<int> BestaandeDocumenten;
    const char* OpslagFout = nullptr;

protected:
    // Return files: the window works outside the database here.
    bool BepaalDatabaseMode() override
    {
        TOrvHoofdForm::BepaalDatabaseMode();
        return false;
    }
};

class OpenAangifteFormTest : public InstellingenTest {
protected:
    void SetUp() override
    {
        InstellingenTest::SetUp();
        ASSERT_TRUE(map.isValid());
        ResetAangifteStaat();
        RegistreerOrvRekenKoppeling();
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return antwoorden.isEmpty() ? mr::OK : antwoorden.takeFirst();
        };
    }
    void TearDown() override
    {
        hoofd.reset();
        HerstelAangifteInitDiensten();
        ResetOrvRekenData();
        ResetAangifteStaat();
        InstellingenTest::TearDown();
    }

    BestandHoofdForm& Bouw()
    {
        hoofd = std::make_unique<BestandHoofdForm>();
        hoofd->BouwTav();
        hoofd->show();
        QCoreApplication::processEvents();
        meldingen.clear();
        return *hoofd;
    }
    QString Pad(const QString& naam) const { return map.filePath(naam); }

    // A return of one client written as a return file.
    void MaakBestand(const QString& naam, const QString& achternaam, int bedrag)
    {
        ResetAangifteStaat();
        LeegOpenAangifte();
        ZetPersoonVeld(0, 10021, achternaam);
        ZetAlgemeenAntwoord(11001, QStringLiteral("j"));
        Kaartenbak().ZetStatus(1, 1);
        Kaartenbak().Kaart(1).ZetCode(QStringLiteral("0100.00"));
        Kaartenbak().Kaart(1).ZetBedrag(1, bedrag);
        Kaartenbak().ZetVolgendeVrij(2);
        TOrvStream stroom;
        QString fout;
        ASSERT_TRUE(stroom.Opslaan());
        ASSERT_TRUE(stroom.BewaarInBestand(Pad(naam + QStringLiteral(".A22a")), fout)) << fout.toStdString();
        ResetAangifteStaat();
    }

    // What the open return holds: its stream, the averaging block and the page notes.
    QByteArray Toestand()
    {
        TOrvStream stroom;
        EXPECT_TRUE(stroom.Opslaan());
        QByteArray t = stroom.Bytes();
        for (int jaar = 2016; jaar <= 2022; ++jaar) t += MiddelingsrijBytes(jaar);
        for (int i = 0; i < hoofd->Scherm()->AantalPaginas(); ++i)
            if (const QStringList* n = hoofd->Scherm()->GeefPaginaNotities(i)) t += n->join(u'|').toUtf8();
        return t;
    }

    QTemporaryDir map;
    std::unique_ptr<BestandHoofdForm> hoofd;
    QList<int> antwoorden;
};

// Client B opened after client A holds exactly what B opened in a fresh
// program holds, also where B's file has nothing of a part that A filled
// (averaging rows, page notes, the filing copy of the annual accounts).
TEST_F(OpenAangifteFormTest, BNaAIsAlsBVers)
{
    MaakBestand(QStringLiteral("A"), QStringLiteral("Aalders"), 111);
    MaakBestand(QStringLiteral("B"), QStringLiteral("Bakker"), 222);
    int jaarstukGewist = 0;
    AangifteInitDiensten().wisJaarstukBron = [&jaarstukGewist] { ++jaarstukGewist; };

    BestandHoofdForm& h = Bouw();
    ASSERT_TRUE(h.Leesgegevens(Pad(QStringLiteral("B.A22a"))));
    EXPECT_EQ(PersoonVeld(0, 10021), QStringLiteral("Bakker"));
    const QByteArray vers = Toestand();

    hoofd.reset();
    ResetAangifteStaat();
    BestandHoofdForm& h2 = Bouw();
    ASSERT_TRUE(h2.Leesgegevens(Pad(QStringLiteral("A"))));
    EXPECT_EQ(PersoonVeld(0, 10021), QStringLiteral("Aalders"));
    // What came with A from elsewhere: its averaging rows and a page note.
    Middelingsblok().Waarde(2019, 0, 3) = 4500;
    h2.Scherm()->ToonGeldigePagina(1);
    h2.Scherm()->ZetPaginaNotities({QStringLiteral("bellen met Aalders")});
    WinRtf().NieuwDocument(QStringLiteral("Aalders 2021 Aangifte")).Regels << QStringLiteral("{\\rtf1 Aalders}");
    jaarstukGewist = 0;

    ASSERT_TRUE(h2.Leesgegevens(Pad(QStringLiteral("B.a22A"))));
    EXPECT_EQ(jaarstukGewist, 1);
    EXPECT_TRUE(Toestand() == vers);
    EXPECT_TRUE(WinRtf().Documenten().empty());
    EXPECT_FALSE(AangifteGewijzigd());
    EXPECT_EQ(HuidigBestand(), Pad(QStringLiteral("B")));
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
}

// Earlier returns read into memory: this year's (migration) by its name with
// or without the extension, its missing previous-years file only logged;
// last year's (conversion) in conversion mode, restored afterwards also when
// the return does not read.
TEST_F(OpenAangifteFormTest, EerdereAangiftenLezen)
{
    MaakBestand(QStringLiteral("M"), QStringLiteral("Mulder"), 333);
    QStringList gelogd;
    FoutRoutineDiensten().registreerInDatabase = [&gelogd](const QString&, const QString&, const QString& m) {
        gelogd << m;
    };
    BestandHoofdForm& h = Bouw();
    for (const QString& naam : {Pad(QStringLiteral("M.A22a")), Pad(QStringLiteral("M"))}) {
        ResetAangifteStaat();
        gelogd.clear();
        h.LeesVjDocument(naam, 0);
        EXPECT_EQ(PersoonVeld(0, 10021), QStringLiteral("Mulder"));
        EXPECT_EQ(HuidigBestand(), Pad(QStringLiteral("M")));
        EXPECT_FALSE(h.Databasedocument);
        EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
        ASSERT_EQ(gelogd.size(), 1);
        EXPECT_TRUE(gelogd.first().startsWith(QStringLiteral("Kon vj-bestand niet lezen \r\n"))) << gelogd.first().toStdString();
    }
    h.ZetConversieModus(false);
    try {
        h.LeesMiddelingsbestand(Pad(QStringLiteral("M")), 0);
        ADD_FAILURE() << "no A21A file was there to read";
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("Document is niet leesbaar"));
    }
    EXPECT_FALSE(h.IsConversieModus());
}

TEST_F(OpenAangifteFormTest, LezenAlleenLezenOntbrekendEnBeschadigd)
{
    MaakBestand(QStringLiteral("A"), QStringLiteral("Aalders"), 111);
    QFile(Pad(QStringLiteral("Kapot.A22a"))).open(QIODevice::WriteOnly);  // empty: no return stream
    QFile::copy(Pad(QStringLiteral("A.A22a")), Pad(QStringLiteral("Vast.A22a")));
    ASSERT_TRUE(PlaatsBestandsKenmerken(Pad(QStringLiteral("Vast.A22a")), kenmerk::AlleenLezen));
    BestandHoofdForm& h = Bouw();
    const QString titel = h.windowTitle();
    // Without a return the caption is the program's name and version alone.
    EXPECT_TRUE(titel.startsWith(QStringLiteral("Vexilor Desktop ORV Programma 2022 Database "))) << titel.toStdString();
    EXPECT_FALSE(titel.contains(QStringLiteral("  "))) << titel.toStdString();

    // A read-only file: one warning, the return read-only, the caption says so.
    ASSERT_TRUE(h.Leesgegevens(Pad(QStringLiteral("Vast"))));
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_EQ(meldingen[0], Pad(QStringLiteral("Vast.A22a")) + QStringLiteral("\r\nDit is een alleen-lezen bestand.\r\n"
                                                                              "Veranderingen die u maakt kunnen niet worden opgeslagen. "));
    EXPECT_TRUE(h.AlleenLezen);
    EXPECT_TRUE(h.Scherm()->IsAlleenLezen());
    EXPECT_TRUE(h.windowTitle().endsWith(QStringLiteral("  Vast (alleen-lezen)")))
        << h.windowTitle().toStdString();
    // Saving it is refused with the read-only warning.
    AangifteGewijzigd() = true;
    meldingen.clear();
    EXPECT_FALSE(h.Opslaan());
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("Dit is een alleen-lezen bestand en kan niet worden opgeslagen")});
    AangifteGewijzigd() = false;

    // Quiet: read-only without a word.
    meldingen.clear();
    h.StilleModus = true;
    ASSERT_TRUE(h.Leesgegevens(Pad(QStringLiteral("Vast.A22a"))));
    EXPECT_TRUE(h.AlleenLezen);
    EXPECT_TRUE(meldingen.isEmpty());
    h.StilleModus = false;

    // A missing file: no return open afterwards.
    EXPECT_FALSE(h.Leesgegevens(Pad(QStringLiteral("Weg"))));
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("Bestand ") + Pad(QStringLiteral("Weg.A22a")) + QStringLiteral(" niet gevonden")});
    EXPECT_TRUE(HuidigBestand().isEmpty());
    EXPECT_FALSE(h.AlleenLezen);

    // A damaged file: reported, claim released, the return empty.
    ASSERT_TRUE(h.Leesgegevens(Pad(QStringLiteral("A"))));
    meldingen.clear();
    h.Claims.clear();
    EXPECT_FALSE(h.Leesgegevens(Pad(QStringLiteral("Kapot"))));
    ASSERT_FALSE(meldingen.isEmpty());
    EXPECT_TRUE(meldingen.last().startsWith(QStringLiteral("Fout bij openen van ") + Pad(QStringLiteral("Kapot.A22a")) + QStringLiteral("\n\r")));
    EXPECT_TRUE(meldingen.last().endsWith(QStringLiteral("\n\rLet op: Gegevens kunnen onjuist zijn.")));
    EXPECT_EQ(h.Claims, (QStringList{QStringLiteral("neem Kapot"), QStringLiteral("geef Kapot")}));
    EXPECT_TRUE(HuidigBestand().isEmpty());
    EXPECT_EQ(PersoonVeld(0, 10021), QString());
    // In batch work the error goes to the caller.
    h.BatchModus = true;
    EXPECT_THROW(h.Leesgegevens(Pad(QStringLiteral("Kapot"))), std::exception);
}

// The save question: what it asks, what it answers, and that it releases the
// claim only when the work goes on.
TEST_F(OpenAangifteFormTest, VraagOpslaan)
{
    MaakBestand(QStringLiteral("A"), QStringLiteral("Aalders"), 111);
    const struct {
        const char* wat;
        bool gewijzigd;
        bool automatisch;
        int antwoord;  // 0: no question expected
        bool schrijfFout;
        bool doorgaan;
        bool nogGewijzigd;
        bool opgeslagen;
    } gevallen[] = {
        {"niets gewijzigd", false, false, 0, false, true, false, false},
        {"annuleren", true, false, mr::Cancel, false, false, true, false},
        {"nee", true, false, mr::No, false, true, false, false},
        {"ja", true, false, mr::Yes, false, true, false, true},
        {"ja, opslaan mislukt", true, false, mr::Yes, true, false, true, false},
        {"automatisch opslaan", true, true, 0, false, true, false, true},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wat);
        BestandHoofdForm& h = Bouw();
        ASSERT_TRUE(h.Leesgegevens(Pad(QStringLiteral("A"))));
        ZetPersoonVeld(0, 10021, QStringLiteral("Gewijzigd"));
        AangifteGewijzigd() = g.gewijzigd;
        h.VoorkeurAutomatischOpslaan = g.automatisch;
        h.Scherm()->SchrijfFout = g.schrijfFout;
        if (g.antwoord) antwoorden = {g.antwoord};
        meldingen.clear();
        h.Claims.clear();

        EXPECT_EQ(h.VraagOpslaan(), g.doorgaan);
        if (g.antwoord) {
            ASSERT_FALSE(meldingen.isEmpty());
            EXPECT_EQ(meldingen[0], QStringLiteral("Vexilor Desktop ORV Programma 2022 Database : U heeft gegevens gewijzigd\n\r"
                                                   "maar het bestand nog niet opgeslagen.\n\rWilt u het bestand opslaan?"));
        } else {
            EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
        }
        EXPECT_EQ(AangifteGewijzigd(), g.nogGewijzigd);
        EXPECT_EQ(h.Claims, g.doorgaan ? QStringList{QStringLiteral("geef A")} : QStringList());
        // Saved or not: what the file holds.
        ResetAangifteStaat();
        hoofd.reset();
        BestandHoofdForm& na = Bouw();
        ASSERT_TRUE(na.Leesgegevens(Pad(QStringLiteral("A"))));
        EXPECT_EQ(PersoonVeld(0, 10021), g.opgeslagen ? QStringLiteral("Gewijzigd") : QStringLiteral("Aalders"));
        if (g.opgeslagen) MaakBestand(QStringLiteral("A"), QStringLiteral("Aalders"), 111);
        hoofd.reset();
    }
}

TEST_F(OpenAangifteFormTest, OpslaanAlsEnNieuw)
{
    MaakBestand(QStringLiteral("A"), QStringLiteral("Aalders"), 111);
    BestandHoofdForm& h = Bouw();
    h.Nieuw();
    ZetPersoonVeld(0, 10021, QStringLiteral("Nieuwe klant"));
    AangifteGewijzigd() = true;

    // Cancelling the name of a new return saves nothing and keeps the
    // changes marked, also after a refused name.
    EXPECT_FALSE(h.Opslaan());
    EXPECT_TRUE(AangifteGewijzigd());
    h.Keuzes = {Pad(QStringLiteral("Jan.sen.A22a"))};
    EXPECT_FALSE(h.Opslaan());
    EXPECT_TRUE(AangifteGewijzigd());
    EXPECT_TRUE(HuidigBestand().isEmpty());
    meldingen.clear();
    h.Voorstellen.clear();

    // A new return is saved under a name; a point in the name is refused
    // and the dialog comes again.
    h.Keuzes = {Pad(QStringLiteral("Jan.sen.A22a")), Pad(QStringLiteral("Jansen.A22a"))};
    EXPECT_TRUE(h.Opslaan());
    EXPECT_EQ(h.Voorstellen.first(), QStringLiteral("Naamloos.A22a"));
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("U kunt geen punten in de bestandsnaam gebruiken")});
    EXPECT_EQ(HuidigBestand(), Pad(QStringLiteral("Jansen")));
    EXPECT_EQ(HuidigeMap(), QDir(map.path()).absolutePath());
    EXPECT_FALSE(AangifteGewijzigd());
    EXPECT_TRUE(QFileInfo::exists(Pad(QStringLiteral("Jansen.A22a"))));
    EXPECT_TRUE(h.windowTitle().endsWith(QStringLiteral("  Jansen"))) << h.windowTitle().toStdString();

    // Save as under a name that fails to write: the old name comes back, the
    // new claim is released, and the return stays changed.
    AangifteGewijzigd() = true;
    h.Scherm()->SchrijfFout = true;
    h.Claims.clear();
    meldingen.clear();
    h.Keuzes = {Pad(QStringLiteral("Kopie.A22a"))};
    EXPECT_FALSE(h.OpslaanAls());
    EXPECT_EQ(HuidigBestand(), Pad(QStringLiteral("Jansen")));
    EXPECT_EQ(h.Claims, (QStringList{QStringLiteral("neem Kopie"), QStringLiteral("geef Kopie")}));
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_EQ(meldingen[0], QStringLiteral("Fout bij het opslaan van ") + Pad(QStringLiteral("Kopie")) + QStringLiteral("\n\rschijf vol"));
    EXPECT_TRUE(AangifteGewijzigd());

    // A new return after "No": everything of the old return is gone.
    h.Scherm()->SchrijfFout = false;
    antwoorden = {mr::No};
    EXPECT_TRUE(h.Nieuw());
    EXPECT_TRUE(HuidigBestand().isEmpty());
    EXPECT_EQ(PersoonVeld(0, 10021), QString());
    EXPECT_FALSE(h.windowTitle().contains(QStringLiteral("  "))) << h.windowTitle().toStdString();
    EXPECT_EQ(h.LeesIniTekst(h.ProgrammaSectie(), QStringLiteral("Huidige_Bestand"), QString()), QString());
}

// Reloading the open file keeps the unsaved changes (they are written
// first) and lifts the read-only attribute of the file.
TEST_F(OpenAangifteFormTest, HerlaadDocument)
{
    MaakBestand(QStringLiteral("A"), QStringLiteral("Aalders"), 111);
    BestandHoofdForm& h = Bouw();
    ASSERT_TRUE(h.Leesgegevens(Pad(QStringLiteral("A"))));
    ZetPersoonVeld(0, 10021, QStringLiteral("Gewijzigd"));
    AangifteGewijzigd() = true;
    EXPECT_TRUE(h.HerlaadDocument());
    EXPECT_EQ(HuidigBestand(), Pad(QStringLiteral("A")));
    EXPECT_EQ(PersoonVeld(0, 10021), QStringLiteral("Gewijzigd"));
    EXPECT_FALSE(h.AlleenLezen);

    // A read-only file is made writable by the reload, without a warning.
    h.Scherm()->SchrijfFout = true;  // nothing is written in between
    AangifteGewijzigd() = false;
    ASSERT_TRUE(PlaatsBestandsKenmerken(Pad(QStringLiteral("A.A22a")), kenmerk::AlleenLezen));
    meldingen.clear();
    EXPECT_TRUE(h.HerlaadDocument());
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
    EXPECT_EQ(IsAlleenLezen(Pad(QStringLiteral("A.A22a"))), 0);
    EXPECT_FALSE(h.AlleenLezen);
}

// A database document is stored by the database main window; when that
// fails the return keeps its id and stays marked changed.
TEST_F(OpenAangifteFormTest, DatabasedocumentOpslaan)
{
    BestandHoofdForm& h = Bouw();
    ASSERT_TRUE(h.Nieuw());
    h.Databasedocument = true;
    h.ZetDocumentID(5);
    HuidigBestand() = Pad(QStringLiteral("Jansen"));
    AangifteGewijzigd() = true;
    EXPECT_TRUE(h.Opslaan());
    EXPECT_EQ(h.DocumentID, 6);
    EXPECT_FALSE(AangifteGewijzigd());

    AangifteGewijzigd() = true;
    h.OpslagFout = "Oorspronkelijk document niet gevonden";
    EXPECT_FALSE(h.Opslaan());
    EXPECT_EQ(h.DocumentID, 6);
    EXPECT_TRUE(AangifteGewijzigd());
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("Fout bij het opslaan van ") + Pad(QStringLiteral("Jansen")) +
                                     QStringLiteral("\n\rOorspronkelijk document niet gevonden")});
    EXPECT_EQ(h.Claims, (QStringList{QStringLiteral("berg #5"), QStringLiteral("berg #6")}));
}

// The recent list in the settings: the newest document in front, each
// document once, ten keys, and only existing documents are read back.
TEST_F(OpenAangifteFormTest, RecenteBestandenInDeInstellingen)
{
    BestandHoofdForm& h = Bouw();
    h.BestaandeDocumenten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 3}) {
        h.ZetDocumentID(id);
        HuidigBestand() = QStringLiteral("/ergens/Klant %1").arg(id);
        h.WerkRecenteBestandenBij();
    }
    const QString S = h.ProgrammaSectie();
    QStringList sleutels;
    for (int i = 0; i < 10; ++i) sleutels << h.LeesIniTekst(S, QStringLiteral("Bestandsnaam%1").arg(i), QString());
    EXPECT_EQ(sleutels, (QStringList{QStringLiteral("Klant 3/d3"), QStringLiteral("Klant 12/d12"), QStringLiteral("Klant 11/d11"),
                                     QStringLiteral("Klant 10/d10"), QStringLiteral("Klant 9/d9"), QStringLiteral("Klant 8/d8"),
                                     QStringLiteral("Klant 7/d7"), QStringLiteral("Klant 6/d6"), QStringLiteral("Klant 5/d5"),
                                     QStringLiteral("Klant 4/d4")}));
    EXPECT_EQ(h.LeesIniGetal(S, QStringLiteral("Huidig_DocumentID"), 0), 3);

    // Read back: document 12 no longer exists.
    h.BestaandeDocumenten.removeOne(12);
    h.HaalBestandsNamen();
    EXPECT_EQ(h.Bestandsnamen.size(), 9);
    EXPECT_FALSE(h.Bestandsnamen.contains(QStringLiteral("Klant 12/d12")));

    // A shorter list empties the keys beyond it.
    h.Bestandsnamen = {QStringLiteral("Klant 3/d3")};
    h.SchrijfBestandsNamen();
    EXPECT_EQ(h.LeesIniTekst(S, QStringLiteral("Bestandsnaam1"), QString()), QString());
}

// The five-minute tick saves a changed return when the preference asks for
// it, and never while the window closes, in batch work or for a read-only return.
TEST_F(OpenAangifteFormTest, VijfMinutenOpslag)
{
    MaakBestand(QStringLiteral("A"), QStringLiteral("Aalders"), 111);
    const struct {
        const char* wat;
        bool voorkeur;
        bool batch;
        bool alleenLezen;
        bool opgeslagen;
    } gevallen[] = {
        {"voorkeur aan", true, false, false, true},
        {"voorkeur uit", false, false, false, false},
        {"batch", true, true, false, false},
        {"alleen-lezen", true, false, true, false},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wat);
        BestandHoofdForm& h = Bouw();
        ASSERT_TRUE(h.Leesgegevens(Pad(QStringLiteral("A"))));
        ZetPersoonVeld(0, 10021, QStringLiteral("Gewijzigd"));
        AangifteGewijzigd() = true;
        h.VoorkeurAutomatischOpslaan = g.voorkeur;
        h.BatchModus = g.batch;
        h.AlleenLezen = g.alleenLezen;
        ASSERT_TRUE(h.OpslagTimer().isActive());
        QCoreApplication::postEvent(&h, new TTavBericht(tavbericht::OpslagTimer));
        QCoreApplication::processEvents();
        EXPECT_EQ(AangifteGewijzigd(), !g.opgeslagen);
        EXPECT_TRUE(h.OpslagTimer().isActive());
        TOrvStream stroom;
        QString fout;
        ASSERT_TRUE(stroom.LaadUitBestand(Pad(QStringLiteral("A.A22a")), fout));
        ResetAangifteStaat();
        LeegOpenAangifte();
        ASSERT_TRUE(stroom.Inlezen());
        EXPECT_EQ(PersoonVeld(0, 10021), g.opgeslagen ? QStringLiteral("Gewijzigd") : QStringLiteral("Aalders"));
        hoofd.reset();
        MaakBestand(QStringLiteral("A"), QStringLiteral("Aalders"), 111);
    }

    // While the window closes nothing is saved.
    BestandHoofdForm& h = Bouw();
    ASSERT_TRUE(h.Leesgegevens(Pad(QStringLiteral("A"))));
    AangifteGewijzigd() = true;
    h.VoorkeurAutomatischOpslaan = true;
    // The close query saves by the preference; a change after it waits.
    h.close();
    EXPECT_FALSE(AangifteGewijzigd());
    AangifteGewijzigd() = true;
    EXPECT_FALSE(h.AutomatischOpslaan());
    EXPECT_TRUE(AangifteGewijzigd());
}

}  // namespace

// Presses the named button of the next modal dialog of class T as soon as it shows.
template <class T>
void DrukOpKnopVan(const QString& knop)
{
    auto* klok = new QTimer;
    QObject::connect(klok, &QTimer::timeout, [klok, knop] {
        auto* dialoog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialoog) return;
        klok->stop();
        klok->deleteLater();
        dialoog->template findChild<QPushButton*>(knop)->click();
    });
    klok->start(10);
}

// "Converteren" from the menu: the chooser offers only the classic files of
// last year outside the database; the chosen return file of last year becomes
// a stored return file of this year with the same client, the result is
// reported per return, and the single converted return is opened.
TEST_F(OpenAangifteFormTest, VorigJaarBestandConverteren)
{
    MaakBestand(QStringLiteral("Oud"), QStringLiteral("Jansen"), 444);
    ASSERT_TRUE(QFile::rename(Pad(QStringLiteral("Oud.A22a")), Pad(QStringLiteral("Jansen.A21A"))));
    QTemporaryDir doelMap;
    RegistreerConversieHoofdDiensten();
    RegistreerOrvVjKoppeling();
    BestandHoofdForm& h = Bouw();
    HuidigeMap() = doelMap.path();
    h.Keuzes = QStringList{Pad(QStringLiteral("Jansen.A21A"))};

    QStringList resultaten;
    FoutRoutineDiensten().toonResultatenMetKop = [&resultaten](const QStringList& r, const QString& kop, const QString&) {
        resultaten = QStringList{kop} + r;
    };
    bool alleenClassic = false;
    auto* klok = new QTimer;
    QObject::connect(klok, &QTimer::timeout, [klok, &alleenClassic] {
        auto* kies = qobject_cast<TdlgKiesConversie*>(QApplication::activeModalWidget());
        if (!kies) return;
        klok->stop();
        klok->deleteLater();
        alleenClassic = kies->Knop(105)->isEnabled() && !kies->Knop(115)->isEnabled() && !kies->Knop(106)->isEnabled();
        DrukOpKnopVan<TfrmConversie>(QStringLiteral("bbStart"));
        kies->Knop(105)->click();
    });
    klok->start(10);
    h.TavHoofdFrame1->Actie(QStringLiteral("axConverteren"))->trigger();

    EXPECT_TRUE(alleenClassic);
    // The result lines go to the results window.
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
    EXPECT_EQ(resultaten, (QStringList{QStringLiteral("Resultaten conversie"), QStringLiteral("Jansen geconverteerd")}));
    EXPECT_EQ(QFileInfo(HuidigBestand()).completeBaseName(), QStringLiteral("Jansen"));
    EXPECT_EQ(PersoonVeld(0, 10021), QStringLiteral("Jansen"));
    EXPECT_TRUE(QFileInfo::exists(Pad(QStringLiteral("Jansen.A21A"))));
    // The next-year part travels in the companion file beside it.
    EXPECT_TRUE(QFileInfo::exists(doelMap.filePath(QStringLiteral("Jansen.a22v"))));

    // The stored return of this year opens as any other.
    ResetAangifteStaat();
    meldingen.clear();
    ASSERT_TRUE(h.Leesgegevens(doelMap.filePath(QStringLiteral("Jansen")))) << meldingen.join(u'|').toStdString();
    EXPECT_EQ(PersoonVeld(0, 10021), QStringLiteral("Jansen"));
    ConversieHoofdDiensten() = TConversieDiensten{};
    FoutRoutineDiensten().toonResultatenMetKop = nullptr;
    ResetOrvVjData();
}

// "Wijzig opslaggebied..." in the conversion window: the returns are
// converted into the chosen folder, which becomes this year's storage
// folder of the main window and of its settings, also after a save.
TEST_F(OpenAangifteFormTest, ConversieNaarEenGekozenOpslaggebied)
{
    for (const char* naam : {"Jansen", "Pietersen"}) {
        MaakBestand(QStringLiteral("Oud"), QLatin1String(naam), 444);
        ASSERT_TRUE(QFile::rename(Pad(QStringLiteral("Oud.A22a")), Pad(QLatin1String(naam) + QStringLiteral(".A21A"))));
    }
    QTemporaryDir eerder, gekozen;
    RegistreerConversieHoofdDiensten();
    RegistreerOrvVjKoppeling();
    BestandHoofdForm& h = Bouw();
    HuidigeMap() = eerder.path();
    h.Keuzes = QStringList{Pad(QStringLiteral("Jansen.A21A")), Pad(QStringLiteral("Pietersen.A21A"))};
    QStringList resultaten;
    FoutRoutineDiensten().toonResultatenMetKop = [&resultaten](const QStringList& r, const QString&, const QString&) {
        resultaten = r;
    };
    QString getoond;
    Beantwoord<TfrmConversie>([&](TfrmConversie* w) {
        Beantwoord<TDirDlg>([&](TDirDlg* d) {
            d->ESelectedDir->setText(gekozen.path());
            for (QPushButton* knop : d->findChildren<QPushButton*>())
                if (knop->text() == QLatin1String("OK")) knop->click();
        });
        w->bbOpslag->click();
        getoond = w->lOpslag->text();
        w->bbStart->click();
    });
    DrukOpKnopVan<TdlgKiesConversie>(QStringLiteral("sbOrvVJ_CL"));
    h.TavHoofdFrame1->Actie(QStringLiteral("axConverteren"))->trigger();

    EXPECT_EQ(resultaten, (QStringList{QStringLiteral("Jansen geconverteerd"), QStringLiteral("Pietersen geconverteerd")}));
    EXPECT_EQ(getoond, gekozen.path());
    for (const char* naam : {"Jansen", "Pietersen"})
        EXPECT_TRUE(QFileInfo::exists(gekozen.filePath(QLatin1String(naam) + u'.' + h.GeefExtensie()))) << naam;
    const auto opgeslagen = [&h] {
        return QDir(h.LeesMap(h.ProgrammaSectie(), QStringLiteral("Dir_DitJaar"), QString())).absolutePath();
    };
    EXPECT_EQ(QDir(HuidigeMap()).absolutePath(), QDir(gekozen.path()).absolutePath());
    EXPECT_EQ(opgeslagen(), QDir(gekozen.path()).absolutePath());
    h.WerkRecenteBestandenBij();
    EXPECT_EQ(opgeslagen(), QDir(gekozen.path()).absolutePath());
    ConversieHoofdDiensten() = TConversieDiensten{};
    FoutRoutineDiensten().toonResultatenMetKop = nullptr;
    ResetOrvVjData();
}
