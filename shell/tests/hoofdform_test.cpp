// The main window with fake section screens, driven as a user drives it:
// switching screens and pages, the leave check and the form states, keys,
// the history, the start-up build with its crash check and timing log.

#include "calc/invoernummers.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "filing/rvxformdll.h"
#include "foundation/errormessage.h"
#include "foundation/tavberichten.h"
#include "foundation/tavinifile.h"
#include "foundation/tests/instellingentest.h"
#include "foundation/varbinding.h"
#include "print/afdrukkeuze.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukstaat.h"
#include "print/winrtf.h"
#include "shell/afdrukjaarstukkendialog.h"
#include "shell/hoofdacties.h"
#include "shell/hoofdberichten.h"
#include "returndoc/orvvjstream.h"
#include "shell/openaangifte.h"
#include "shell/orvhoofdform.h"
#include "shell/paginawaarschuwing.h"
#include "shell/rssreaderdialog.h"
#include "shell/voorkeurendialog.h"
#include "shell/statusregels.h"
#include "shell/notitieform.h"
#include "shell/tavsubform.h"
#include "shell/tests/modaalantwoord.h"
#include "testsupport/testaangifte.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTimeZone>
#include <QButtonGroup>
#include <QCheckBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QToolButton>
#include <QVBoxLayout>

#include <climits>
#include <functional>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// A section screen with named pages; the pages it holds valid and whether
// its page may be left are set by the test.
class NepScherm : public TTavSubForm {
public:
    NepScherm(TTavHoofdForm* hoofd, const QStringList& paginas, QStringList* verloop)
        : TTavSubForm(hoofd), m_verloop(verloop)
    {
        auto* indeling = new QVBoxLayout(this);
        auto* boek = new QStackedWidget(this);
        for (const QString& p : paginas) {
            auto* pagina = new QWidget(boek);
            pagina->setObjectName(p);
            auto* v = new QVBoxLayout(pagina);
            v->addWidget(new QLabel(QStringLiteral("Pagina ") + p, pagina));
            v->addWidget(new QLineEdit(pagina));
            v->addStretch();
            boek->addWidget(pagina);
        }
        indeling->addWidget(boek);
        ZetNotebook(boek);
    }
    bool PaginaGeldig(int index) override { return TTavSubForm::PaginaGeldig(index) && !Ongeldig.contains(index); }
    bool MagPaginaVerlaten() override { return MagVerlaten; }
    void VerlaatSubform() override
    {
        *m_verloop << QStringLiteral("Verlaat ") + GeefWeergaveNaam();
        TTavSubForm::VerlaatSubform();
    }
    void NaLaden() override { ++Geladen; }
    void ZetPaginaActies() override { ++PaginaActies; }
    void EscapeOpEerstePagina() override { ++EscapeEerste; }
    int KoppelDoosCalcLbl(void*, int item, uint8_t soort) override { return item * 10 + soort; }

    QList<int> Ongeldig;
    bool MagVerlaten = true;
    int Geladen = 0;
    int PaginaActies = 0;
    int EscapeEerste = 0;

private:
    QStringList* m_verloop;
};

// A dialog that closes itself as soon as it runs.
class SluitZelf : public TTavBasisForm {
public:
    explicit SluitZelf(QWidget* eigenaar) : TTavBasisForm(eigenaar)
    {
        QTimer::singleShot(0, this, [this] { done(1); });
    }
};

// The program's main form with the fake screens and the database parts faked.
class TestHoofdForm : public TOrvHoofdForm {
public:
    TestHoofdForm()
    {
        RegistreerSectieScherm(QStringLiteral("Algemeen"), Maker({"A1", "A2", "A3"}));
        RegistreerSectieScherm(QStringLiteral("Persoon"), Maker({"P1", "P2"}));
        RegistreerSectieScherm(QStringLiteral("Aangifte"), Maker({"D1", "D2"}));
    }
    ~TestHoofdForm() override { HerstelSectieSchermen(); }

    TSubFormMaker Maker(const QStringList& paginas)
    {
        return [this, paginas](TTavHoofdForm* h) { return new NepScherm(h, paginas, &Verloop); };
    }
    NepScherm* Scherm(const char* naam) { return static_cast<NepScherm*>(GeefSubForm(QString::fromLatin1(naam))); }
    QString Waar()
    {
        return ActieveSubForm() ? ActieveSubForm()->GeefWeergaveNaam() + QLatin1Char('/') + ActieveSubForm()->GeefPaginaNaam()
                                : QString();
    }

    void Calchoofdform() override
    {
        Verloop << QStringLiteral("Calchoofdform");
        if (FoutInRekenen) throw ETavFout(QStringLiteral("reken"));
    }
    bool DocumentBestaat(int id) override
    {
        Verloop << QStringLiteral("DocumentBestaat %1").arg(id);
        return true;
    }
    bool LeesGegevens(int id) override
    {
        Verloop << QStringLiteral("LeesGegevens %1").arg(id);
        return true;
    }
    // Shared settings files are not made by the tests.
    void AanmakenTarvonikNetwerkIni() override {}
    bool AutomatischOpslaan() override
    {
        Verloop << QStringLiteral("AutomatischOpslaan");
        return false;
    }
    void InitIniConst() override
    {
        if (FoutInStap8) throw ETavFout(QStringLiteral("kapot"));
        TOrvHoofdForm::InitIniConst();
    }

    QStringList Verloop;
    bool FoutInStap8 = false;
    bool FoutInRekenen = false;
};

class HoofdFormTest : public InstellingenTest {
protected:
    void SetUp() override
    {
        InstellingenTest::SetUp();
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons knoppen, int) {
            meldingen << m;
            knoppenLijst << knoppen;
            return antwoorden.isEmpty() ? antwoord : antwoorden.takeFirst();
        };
        FoutRoutineDiensten().toonResultatenMetKop = [this](const QStringList& r, const QString& kop, const QString&) {
            resultaten = r;
            resultaatKop = kop;
        };
        // The communication module's own layer, as start-up creates it.
        ZetRvxFormDLL(std::make_unique<TRvxFormDLL>());
    }
    void TearDown() override
    {
        BerekeningsvariantGegevens().SituatieCompleet = false;
        HuidigBestand().clear();
        hoofd.reset();
        ZetRvxFormDLL(nullptr);
        InstellingenTest::TearDown();
    }

    TestHoofdForm& Bouw(QStringList argumenten = {})
    {
        hoofd = std::make_unique<TestHoofdForm>();
        hoofd->ZetArgumenten(argumenten);
        hoofd->BouwTav();
        hoofd->show();
        QCoreApplication::processEvents();
        // The start-up return's situation taken as settled, so that every
        // screen may be shown.
        BerekeningsvariantGegevens().SituatieCompleet = true;
        return *hoofd;
    }
    void Toets(int toets, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QWidget* doel = QApplication::focusWidget() ? QApplication::focusWidget() : hoofd->ActieveSubForm();
        QTest::keyClick(doel, static_cast<Qt::Key>(toets), mod);
    }

    std::unique_ptr<TestHoofdForm> hoofd;
    QList<int> antwoorden;
    QList<TMsgDlgButtons> knoppenLijst;
    QStringList resultaten;
    QString resultaatKop;
};

TEST_F(HoofdFormTest, BouwRegistreertMaaktEnToontPersoonEerst)
{
    TestHoofdForm& h = Bouw();
    EXPECT_EQ(HoofdForm(), &h);
    EXPECT_EQ(h.TabNamen(), (QStringList{QStringLiteral("Algemeen"), QStringLiteral("Persoon"), QStringLiteral("Aangifte")}));
    EXPECT_EQ(h.Waar(), QStringLiteral("Persoon/P1"));
    EXPECT_TRUE(h.GetDatabaseMode());
    EXPECT_TRUE(h.OpslagTimer().isActive());
    EXPECT_EQ(h.OpslagTimer().interval(), 300000);
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
    // Three screens, each a section record and its pages.
    EXPECT_EQ(h.TocNavigatie().Toc.Count(), 3 + 3 + 2 + 2);
    EXPECT_EQ(h.GeefTocPad(), QStringLiteral("\\Persoon\\P1"));
    // The orderly close is written; the start wrote 0.
    EXPECT_EQ(h.LeesIniGetal(h.ProgrammaSectie(), QStringLiteral("Correct_afgesloten"), 9), 0);
    h.close();
    EXPECT_EQ(h.LeesIniGetal(h.ProgrammaSectie(), QStringLiteral("Correct_afgesloten"), 9), 1);
}

TEST_F(HoofdFormTest, OnbekendSchermMeldtEnOKToontHetEersteScherm)
{
    TestHoofdForm& h = Bouw();
    for (const int knop : {mr::Abort, mr::OK}) {
        h.ToonSubForm(QStringLiteral("Aangifte"), QString(), -1);
        meldingen.clear();
        antwoord = knop;
        EXPECT_FALSE(h.ToonSubForm(QStringLiteral("Bestaat niet"), QString(), -1));
        ASSERT_EQ(meldingen.size(), 1);
        EXPECT_EQ(meldingen.first(), QStringLiteral("Fout bij aktiveren subform:\r\rSubform is niet aanwezig: Bestaat niet"));
        EXPECT_EQ(knoppenLijst.last(), mb::OK | mb::Abort);
        // OK shows the start screen, which is "Persoon" for the program.
        EXPECT_EQ(h.Waar(), knop == mr::OK ? QStringLiteral("Persoon/P1") : QStringLiteral("Aangifte/D1"));
    }
}

TEST_F(HoofdFormTest, WisselenVerlaatEnRekentAlleenBijEenAnderScherm)
{
    TestHoofdForm& h = Bouw();
    h.Verloop.clear();
    EXPECT_TRUE(h.ToonSubForm(QStringLiteral("Persoon"), QStringLiteral("P2"), 0));
    EXPECT_TRUE(h.Verloop.isEmpty());
    EXPECT_EQ(h.Waar(), QStringLiteral("Persoon/P2"));
    EXPECT_TRUE(h.ToonSubForm(QStringLiteral("Aangifte"), QStringLiteral("Geen pagina"), 5));
    EXPECT_EQ(h.Verloop, (QStringList{QStringLiteral("Verlaat Persoon"), QStringLiteral("Calchoofdform")}));
    EXPECT_EQ(h.Waar(), QStringLiteral("Aangifte/D1"));  // an unknown page name: the first valid page
    EXPECT_EQ(h.Scherm("Aangifte")->GeefPaginaArgument(), 5);
    EXPECT_FALSE(h.Scherm("Persoon")->isVisible());

    // A screen without a valid page is not shown and nothing changes.
    h.Scherm("Algemeen")->Ongeldig = {0, 1, 2};
    h.Verloop.clear();
    EXPECT_FALSE(h.ToonSubForm(QStringLiteral("Algemeen"), QString(), -1));
    EXPECT_TRUE(h.Verloop.isEmpty());
    EXPECT_EQ(h.Waar(), QStringLiteral("Aangifte/D1"));

    // A failing recalculation is shown and does not stop the switch.
    h.FoutInRekenen = true;
    EXPECT_TRUE(h.ToonSubForm(QStringLiteral("Persoon"), QString(), -1));
    EXPECT_EQ(meldingen.last(), QStringLiteral("Calchoofdform: reken"));
    EXPECT_EQ(h.Waar(), QStringLiteral("Persoon/P1"));
}

// The form states through the leave check: a refused leave passes through
// state 3 back to 0 and keeps the page; the states that are already leaving
// or loading stay as they are.
TEST_F(HoofdFormTest, VerlaatcontroleVolgensDeFormstatus)
{
    TestHoofdForm& h = Bouw();
    NepScherm* p = h.Scherm("Persoon");
    ASSERT_EQ(p->UpdateStatus, formstatus::Rust);

    struct Geval {
        uint8_t voor;
        bool magVerlaten;
        bool antwoord;
        uint8_t na;
    } gevallen[] = {
        {0, true, true, 2},  {0, false, false, 0}, {1, true, true, 0}, {2, false, true, 2},
        {3, false, true, 0}, {4, false, true, 4},  {5, false, true, 5}, {6, false, true, 0},
        {7, false, true, 7}, {8, false, true, 8},  {9, false, true, 0},
    };
    for (const Geval& g : gevallen) {
        p->UpdateStatus = g.voor;
        p->MagVerlaten = g.magVerlaten;
        EXPECT_EQ(p->VerlaatPagina(), g.antwoord) << int(g.voor);
        EXPECT_EQ(p->UpdateStatus, g.na) << int(g.voor);
    }

    // A refused leave keeps the screen, the page and the table-of-contents position.
    p->ZetRust();
    p->MagVerlaten = false;
    const int toc = h.HuidigeToc();
    EXPECT_FALSE(h.ToonSubForm(QStringLiteral("Aangifte"), QString(), -1));
    EXPECT_FALSE(h.GaNaarPad(QStringLiteral("\\Aangifte\\D2")));
    Toets(Qt::Key_PageDown);
    EXPECT_EQ(h.Waar(), QStringLiteral("Persoon/P1"));
    EXPECT_EQ(h.HuidigeToc(), toc);
    EXPECT_EQ(p->UpdateStatus, formstatus::Rust);
    SluitZelf* dialoog = nullptr;
    EXPECT_EQ(h.DoeModaleDialoog(dialoog), 0);  // no dialog while the page cannot be left
    p->MagVerlaten = true;
    EXPECT_EQ(h.DoeModaleDialoog(dialoog), 1);
    EXPECT_EQ(dialoog, nullptr);
}

TEST_F(HoofdFormTest, PaginaTonenEnVerversenVolgensDeFormstatus)
{
    TestHoofdForm& h = Bouw();
    NepScherm* p = h.Scherm("Persoon");
    // Without a leave check first (state 0) showing a page does nothing.
    const int geladen = p->Geladen;
    p->ToonPagina(1);
    EXPECT_EQ(p->HuidigePagina(), 0);
    EXPECT_EQ(p->Geladen, geladen);
    // After an accepted leave (state 2) a refresh request binds the page again.
    ASSERT_TRUE(p->VerlaatPagina());
    const int acties = p->PaginaActies;
    p->VerversVerzoek();
    EXPECT_EQ(p->Geladen, geladen + 1);
    EXPECT_EQ(p->UpdateStatus, formstatus::Rust);
    // The end of the refresh sets the page's actions.
    QCoreApplication::processEvents();
    EXPECT_GT(p->PaginaActies, acties);
    // In state 0 the request refreshes without binding again.
    p->VerversVerzoek();
    EXPECT_EQ(p->Geladen, geladen + 1);
    // Started while the main window is busy: the page shows as a refresh after a change (6).
    p->UpdateStatus = formstatus::GestartTijdensBezig;
    p->ToonPagina(1);
    EXPECT_EQ(p->HuidigePagina(), 1);
    EXPECT_EQ(p->UpdateStatus, formstatus::Rust);
}

// A new return asks for a refresh of the screens; the next refresh of a
// page answers it.
TEST_F(HoofdFormTest, VerversNodigTotDeVolgendeVerversing)
{
    TestHoofdForm& h = Bouw();
    NepScherm* p = h.Scherm("Persoon");
    h.ResetAlles();
    EXPECT_TRUE(VerversNodig());
    p->VerversVerzoek();
    EXPECT_FALSE(VerversNodig());
}

TEST_F(HoofdFormTest, GeldigePaginaEnStartZonderGeldigePagina)
{
    TestHoofdForm& h = Bouw();
    NepScherm* a = h.Scherm("Algemeen");
    h.ToonSubForm(QStringLiteral("Algemeen"), QString(), 2);
    ASSERT_EQ(a->HuidigePagina(), 2);
    a->Ongeldig = {0, 2};
    struct Geval {
        int index;
        int pagina;
    } gevallen[] = {{-2, 1}, {-1, 1}, {INT_MAX, 1}, {2, 1}, {1, 1}, {7, 1}};
    for (const Geval& g : gevallen) EXPECT_EQ(GeldigePagina(a, g.index), g.pagina) << g.index;
    a->Ongeldig = {1, 2};
    EXPECT_EQ(GeldigePagina(a, INT_MAX), 0);
    a->Ongeldig = {0, 1, 2};
    EXPECT_EQ(GeldigePagina(a, -2), -1);
    a->UpdateStatus = formstatus::NietGeladen;
    try {
        a->StartSubForm(4);
        FAIL();
    } catch (const EOngeldigePagina& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("Kon SubForm niet starten.. geen geldige pagina (PagNr = 4) gevonden"));
    }
}

TEST_F(HoofdFormTest, ToetsenBladerenEenPaginaPerAanslag)
{
    TestHoofdForm& h = Bouw();
    // A return is open: paging back past a screen's first page leads to the screen before.
    HuidigBestand() = QStringLiteral("Jansen");
    h.ToonSubForm(QStringLiteral("Algemeen"), QString(), -1);
    // Held down: presses without a release, then the auto-repeat.
    QWidget* doel = QApplication::focusWidget() ? QApplication::focusWidget() : h.ActieveSubForm();
    QTest::keyPress(doel, Qt::Key_PageDown);
    QTest::keyPress(QApplication::focusWidget() ? QApplication::focusWidget() : h.ActieveSubForm(), Qt::Key_PageDown);
    QKeyEvent herhaling(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(h.ActieveSubForm(), &herhaling);
    QTest::keyRelease(h.ActieveSubForm(), Qt::Key_PageDown);
    EXPECT_EQ(h.Waar(), QStringLiteral("Algemeen/A2"));

    Toets(Qt::Key_PageDown);
    Toets(Qt::Key_PageDown);  // past the last page: the next screen
    EXPECT_EQ(h.Waar(), QStringLiteral("Persoon/P1"));
    Toets(Qt::Key_PageUp);  // before the first page: the previous screen on its last page
    EXPECT_EQ(h.Waar(), QStringLiteral("Algemeen/A3"));
    Toets(Qt::Key_PageDown, Qt::ControlModifier);  // last page of a section: first page of the next
    EXPECT_EQ(h.Waar(), QStringLiteral("Persoon/P1"));
    Toets(Qt::Key_PageDown, Qt::AltModifier);
    EXPECT_EQ(h.Waar(), QStringLiteral("Aangifte/D1"));
    Toets(Qt::Key_PageDown, Qt::ControlModifier);
    Toets(Qt::Key_PageDown, Qt::ControlModifier);  // the very last record: nothing
    EXPECT_EQ(h.Waar(), QStringLiteral("Aangifte/D2"));
    Toets(Qt::Key_PageUp, Qt::AltModifier);  // the previous screen on its last page
    EXPECT_EQ(h.Waar(), QStringLiteral("Persoon/P2"));
    h.VorigeSubForm();
    h.VorigeSubForm();  // from the first screen: the last one on its last page
    EXPECT_EQ(h.Waar(), QStringLiteral("Aangifte/D2"));

    // Escape: from a page to the first page of its section, on the first page the hook.
    Toets(Qt::Key_Escape);
    EXPECT_EQ(h.Waar(), QStringLiteral("Aangifte/D1"));
    Toets(Qt::Key_Escape);
    EXPECT_EQ(h.Waar(), QStringLiteral("Aangifte/D1"));
    EXPECT_EQ(h.Scherm("Aangifte")->EscapeEerste, 1);
}

TEST_F(HoofdFormTest, TerugEnVerderDoorDeHistorie)
{
    TestHoofdForm& h = Bouw();
    h.Terug();  // one record: nothing
    EXPECT_EQ(h.Waar(), QStringLiteral("Persoon/P1"));
    ASSERT_TRUE(h.GaNaarPad(QStringLiteral("\\Algemeen\\A3")));
    ASSERT_TRUE(h.GaNaarPad(QStringLiteral("\\Aangifte\\D2")));
    EXPECT_FALSE(h.GaNaarPad(QStringLiteral("\\Aangifte\\D9")));
    Toets(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(h.Waar(), QStringLiteral("Algemeen/A3"));
    h.Terug();
    EXPECT_EQ(h.Waar(), QStringLiteral("Persoon/P1"));
    Toets(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(h.Waar(), QStringLiteral("Algemeen/A3"));
    h.Verder();
    EXPECT_EQ(h.Waar(), QStringLiteral("Aangifte/D2"));
    const TTocList& historie = h.TocNavigatie().TocHistorie;
    for (int i = 1; i < historie.Count(); ++i) EXPECT_NE(historie.GetTocRec(i), historie.GetTocRec(i - 1));

    // Searches by path and by text; a section record has no path.
    h.GaNaarTocTekst(QStringLiteral("  \\A2 "));
    EXPECT_EQ(h.Waar(), QStringLiteral("Algemeen/A2"));
    EXPECT_EQ(h.ZoekTocIndexOpNamen(QStringLiteral("Persoon"), QStringLiteral("P2")), 6);
    EXPECT_EQ(h.ZoekTocIndexOpNamen(QStringLiteral("Bestaat niet"), QStringLiteral("P2")), -1);
}

TEST_F(HoofdFormTest, PaginawisselTijdensDialoogWachtTotHetEindeVanDeKeten)
{
    TestHoofdForm& h = Bouw();
    QWidget dialoog;
    ASSERT_TRUE(h.VerlaatActievePagina());  // as opening a dialog does
    h.KoppelDialoog(&dialoog);
    h.ZetPagina(1);
    h.ZetPagina(0);  // a second request replaces the first
    EXPECT_EQ(h.Waar(), QStringLiteral("Persoon/P1"));
    h.ZetPagina(1);
    h.KoppelDialoog(nullptr);
    EXPECT_EQ(h.ActieveDialoog(), nullptr);
    EXPECT_EQ(h.Waar(), QStringLiteral("Persoon/P2"));
    EXPECT_EQ(h.WachtendePagina(), -1);
}

// Messages are queued, except the binding of a total label, which answers at once.
TEST_F(HoofdFormTest, BerichtenGaanViaDeWachtrij)
{
    TestHoofdForm& h = Bouw();
    h.Verloop.clear();
    QCoreApplication::postEvent(&h, new TTavBericht(tavbericht::OpslagTimer));
    EXPECT_TRUE(h.Verloop.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(h.Verloop, QStringList{QStringLiteral("AutomatischOpslaan")});

    TTavBericht koppel(tavbericht::KoppelCalcLabel, 42 | (3 << 16), 0);
    QCoreApplication::sendEvent(h.ActieveSubForm(), &koppel);
    EXPECT_EQ(koppel.Resultaat, 423);
}

TEST_F(HoofdFormTest, CrashControleEnOpdrachtregel)
{
    const QString S = QStringLiteral("Bswkvk9661");
    QDir().mkpath(QFileInfo(LokaleIniNaam()).absolutePath());
    struct Geval {
        int documentID;
        int antwoord;
        int meldingen;
        bool beeindigd;
        bool opdrachtregel;
    } gevallen[] = {
        {0, mr::Yes, 0, false, false},
        {7, mr::Ignore, 2, false, false},
        {7, mr::No, 2, true, false},
    };
    for (const Geval& g : gevallen) {
        TTavIniFile(LokaleIniNaam()).WriteInteger(S, QStringLiteral("Correct_afgesloten"), 0);
        TTavIniFile(LokaleIniNaam()).WriteInteger(S, QStringLiteral("Huidig_DocumentID"), g.documentID);
        meldingen.clear();
        antwoorden = {mr::OK, g.antwoord};
        TestHoofdForm& h = Bouw({QStringLiteral("ib2021"), QStringLiteral("/d"), QStringLiteral("5")});
        ASSERT_EQ(meldingen.size(), g.meldingen) << g.documentID;
        if (g.meldingen) {
            EXPECT_EQ(meldingen.at(0), QStringLiteral("Vexilor Desktop ORV Programma 2022 Database werd niet correct "
                                                      "afgesloten.\r\nControleer of er gegevens verloren zijn gegaan."));
            EXPECT_TRUE(meldingen.at(1).startsWith(QStringLiteral("ORV is bij het vorige gebruik niet goed afgesloten.")));
            EXPECT_EQ(knoppenLijst.last(), mb::Yes | mb::No | mb::Ignore | mb::Help);
        }
        EXPECT_EQ(h.IsBeeindigd(), g.beeindigd);
        // After a crash the command line is not looked at.
        EXPECT_TRUE(h.Verloop.filter(QStringLiteral("LeesGegevens")).isEmpty());
        hoofd.reset();
    }
    // After an orderly close the document on the command line is opened.
    TTavIniFile(LokaleIniNaam()).WriteInteger(S, QStringLiteral("Correct_afgesloten"), 1);
    TestHoofdForm& h = Bouw({QStringLiteral("ib2021"), QStringLiteral(" "), QStringLiteral(" /d5 ")});
    EXPECT_EQ(h.Verloop.filter(QStringLiteral("LeesGegevens")), QStringList{QStringLiteral("LeesGegevens 5")});
    EXPECT_EQ(TTavHoofdForm::GeefParameterTekst({QStringLiteral("p"), QStringLiteral("  /d "), QString(),
                                                 QStringLiteral(" 5")}),
              QStringLiteral("/d 5"));
}

TEST_F(HoofdFormTest, TijdlogOpstartresultaten)
{
    Bouw();
    EXPECT_TRUE(resultaten.isEmpty());  // "LogTime" off
    hoofd.reset();
    QDir().mkpath(QFileInfo(LokaleIniNaam()).absolutePath());
    TTavIniFile(LokaleIniNaam()).WriteInteger(QStringLiteral("Bswkvk9661"), QStringLiteral("LogTime"), 1);
    Bouw();
    EXPECT_EQ(resultaatKop, QStringLiteral("Opstartresultaten"));
    ASSERT_GE(resultaten.size(), 6);
    EXPECT_EQ(resultaten.last(), QString());
    const QRegularExpression regel(QStringLiteral("^[ 0-9]{7}[0-9]  \\S"));
    for (int i = 0; i + 1 < resultaten.size(); ++i) EXPECT_TRUE(regel.match(resultaten.at(i)).hasMatch()) << i;
    EXPECT_TRUE(resultaten.filter(QStringLiteral("TTavHoofdForm.CreateSubForm: Aangifte")).size() == 1);
    EXPECT_TRUE(resultaten.filter(QStringLiteral("TTavHoofdForm.StartHetProgramma")).size() == 1);
}

// "Opstarttijden registreren" is a workstation's own switch: with a central
// settings file that may be written, the tick stays in the local file, and a
// central value does not switch the timing log on.
TEST_F(HoofdFormTest, TijdlogBlijftPerWerkplek)
{
    QDir().mkpath(QFileInfo(LokaleIniNaam()).absolutePath());
    const QString centraal = QFileInfo(LokaleIniNaam()).absolutePath() + QStringLiteral("/TarvonikNetwerk.ini");
    TTavIniFile(centraal).WriteString(QStringLiteral("Algemeen"), QStringLiteral("Leeg"), QStringLiteral("1"));
    TTavIniFile(LokaleIniNaam()).WriteInteger(QStringLiteral("Bswkvk9661"), QStringLiteral("LogTime"), 1);
    RegistreerVoorkeuren();
    TestHoofdForm& h = Bouw();
    h.Instellingen().MaakNetwerkIni(centraal);
    ASSERT_TRUE(h.Instellingen().NetwerkIniSchrijfbaar);
    RegistreerActieWerk(QStringLiteral("axVoorkeuren"), nullptr);
    bool getoond = false;
    Beantwoord<TfrmInstellingen>([&getoond](TfrmInstellingen* d) {
        getoond = d->cbxLogTime->isVisibleTo(d);
        d->cbxLogTime->click();
        d->cbxLogTime->click();
        d->bbOk->click();
    });
    h.findChild<QAction*>(QStringLiteral("axVoorkeuren"))->trigger();
    EXPECT_TRUE(getoond);
    EXPECT_FALSE(TTavIniFile(centraal).ValueExists(QStringLiteral("Bswkvk9661"), QStringLiteral("LogTime")));
    EXPECT_EQ(TTavIniFile(LokaleIniNaam()).ReadInteger(QStringLiteral("Bswkvk9661"), QStringLiteral("LogTime"), 0), 1);

    // Another workstation's tick in the central file leaves this one's log off.
    hoofd.reset();
    resultaten.clear();
    TTavIniFile(centraal).WriteInteger(QStringLiteral("Bswkvk9661"), QStringLiteral("LogTime"), 1);
    TTavIniFile(LokaleIniNaam()).WriteInteger(QStringLiteral("Bswkvk9661"), QStringLiteral("LogTime"), 0);
    TTavIniFile(LokaleIniNaam()).WriteString(QStringLiteral("Algemeen"), QStringLiteral("TarvonikNetwerk.ini"), centraal);
    Bouw();
    ASSERT_NE(hoofd->Instellingen().NetwerkIni(), nullptr);
    EXPECT_TRUE(resultaten.isEmpty());
}

// An error in the guarded build step is reported and the window still opens.
TEST_F(HoofdFormTest, FoutInDeBewaakteBouwstapWordtGemeld)
{
    hoofd = std::make_unique<TestHoofdForm>();
    hoofd->FoutInStap8 = true;
    hoofd->BouwTav();
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_EQ(meldingen.first(), QStringLiteral("Fout bij opstarten:\r\nkapot"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(hoofd->OpslagTimer().isActive());
}

// With a dialog chain open only the dialog is refreshed, never the screen behind it.
TEST_F(HoofdFormTest, VerversenGaatNaarDeOpenDialoog)
{
    TestHoofdForm& h = Bouw();
    NepScherm* p = h.Scherm("Persoon");
    struct Dialoog : TTavBasisForm {
        void NaLaden() override { ++geladen; }
        void VerversVerzoek() override { ++verzoeken; }
        int geladen = 0;
        int verzoeken = 0;
    } dialoog;
    ASSERT_TRUE(h.VerlaatActievePagina());
    h.KoppelDialoog(&dialoog);
    const int geladen = p->Geladen;
    h.VerversActieveForm();
    EXPECT_EQ(dialoog.verzoeken, 1);
    EXPECT_EQ(p->Geladen, geladen);
    h.KoppelDialoog(nullptr);  // the end of the chain refreshes the screen
    EXPECT_EQ(p->Geladen, geladen + 1);
    h.VerversActieveForm();
    EXPECT_EQ(dialoog.verzoeken, 1);
}

// The news-feed keywords name the program by its Toepassing.
TEST_F(HoofdFormTest, ProductNamenNoemenDeToepassing)
{
    TestHoofdForm& h = Bouw();
    EXPECT_EQ(h.Toepassing, QStringLiteral("Bswkvk9661"));
    h.Toepassing = QStringLiteral("Anders2021");
    EXPECT_EQ(h.TTavHoofdForm::GeefProductNamen().section(u';', 1),
              QStringLiteral("Anders2021;RVX;Communicatie Module;VTO Programma"));
    // The return program's main form adds its own keywords behind them.
    EXPECT_TRUE(h.GeefProductNamen().startsWith(h.TTavHoofdForm::GeefProductNamen() + QStringLiteral(";inkomstenbelasting;IB2021")));
}

// Working time counts within a month, also across midnight; a change of month adds nothing.
TEST_F(HoofdFormTest, WerktijdBinnenEenMaand)
{
    TestHoofdForm& h = Bouw();
    int32_t teller = 0;
    h.WerktijdTeller = [&teller]() -> int32_t& { return teller; };
    const auto t = [](int maand, int dag, int uur, int minuut, int ms) {
        return QDateTime(QDate(2022, maand, dag), QTime(uur, minuut).addMSecs(ms), QTimeZone::utc());
    };
    struct Geval {
        QDateTime van, tot;
        bool activiteit;
        int32_t ms;
    } gevallen[] = {
        {t(3, 1, 10, 0, 0), t(3, 1, 10, 5, 250), true, 300250},
        {t(3, 1, 23, 59, 0), t(3, 2, 0, 1, 0), true, 120000},
        {t(3, 31, 23, 59, 0), t(4, 1, 0, 1, 0), true, 0},
        {t(3, 1, 10, 0, 0), t(3, 1, 11, 0, 0), false, 0},  // no key pressed
    };
    for (const Geval& g : gevallen) {
        teller = 0;
        h.VorigTijdstip = g.van;
        h.Activiteit = g.activiteit;
        h.TelWerktijd(g.tot);
        EXPECT_EQ(teller, g.ms) << g.tot.toString().toStdString();
        EXPECT_FALSE(h.Activiteit);
    }
}

// The program's main form counts the time spent on entry into the open
// return's input 6364, which the person screen shows and the return saves:
// a key pressed and five minutes later the save question. A key counts
// whether the window handles it or a field of the screen takes it.
TEST_F(HoofdFormTest, WerktijdTeltInDeOpenAangifte)
{
    TestHoofdForm& h = Bouw();
    ASSERT_TRUE(h.WerktijdTeller);
    QLineEdit* veld = nullptr;
    for (QLineEdit* v : h.ActieveSubForm()->findChildren<QLineEdit*>())
        if (v->isVisible()) veld = v;
    ASSERT_TRUE(veld);
    const std::function<void()> typen[] = {[&h] { QTest::keyClick(&h, Qt::Key_Shift); },
                                           [veld] { QTest::keyClicks(veld, QStringLiteral("1250")); }};
    for (const auto& type : typen) {
        Invoer(0, b_BestedeTijd) = 60000;  // a minute from an earlier session
        h.VorigTijdstip = QDateTime::currentDateTimeUtc().addSecs(-300);
        type();
        ASSERT_TRUE(h.VraagOpslaan());
        EXPECT_GE(Invoer(0, b_BestedeTijd), 360000);
        EXPECT_LT(Invoer(0, b_BestedeTijd), 420000);
    }
    EXPECT_EQ(veld->text(), QStringLiteral("1250"));
    EXPECT_EQ(&h.WerktijdTeller(), &Invoer(0, b_BestedeTijd));
}

// ---------------------------------------------------------- notes per page
// ---------------------------------------------------------- notes per page

const QString FF = QString(QChar(12));

// Stored notes are attached by page name or, for older returns, by page
// index; a later entry for a page wins, notes of a missing page are dropped
// and the entry of a screen this program lacks is written back unchanged.
TEST_F(HoofdFormTest, NotitiesKoppelenEnDoorDeStroomHeenEnTerug)
{
    TestHoofdForm& h = Bouw();
    ASSERT_TRUE(h.NotitieKnop);
    const QStringList vreemd{QStringLiteral("Oud scherm"), QStringLiteral("X1"), QStringLiteral("blijft"), FF};
    h.Notities = QStringList{QStringLiteral("Algemeen"), QStringLiteral("A2"), QStringLiteral("op naam"),
                             QStringLiteral("tweede regel"), FF} +
                 vreemd +
                 QStringList{QStringLiteral("Persoon"), QStringLiteral(" 1 "), QStringLiteral("op index"), FF,
                             QStringLiteral("Aangifte"), QStringLiteral("D1"), QStringLiteral("eerst"), FF,
                             QStringLiteral("Aangifte"), QStringLiteral("D1"), QStringLiteral("later"), FF,
                             QStringLiteral("Aangifte"), QStringLiteral("D9"), QStringLiteral("weg"), FF};
    h.VoorzieVanNotities();

    const auto notities = [&h](const char* scherm, const char* pagina) {
        const QStringList* n = h.GeefPaginaObject(QString::fromLatin1(scherm), QString::fromLatin1(pagina));
        return n ? n->join(u'|') : QStringLiteral("<geen>");
    };
    const struct {
        const char* scherm;
        const char* pagina;
        const char* verwacht;
    } gevallen[] = {
        {"Algemeen", "A2", "op naam|tweede regel"},
        {"Persoon", "P2", "op index"},
        {"Aangifte", "D1", "later"},
        {"Algemeen", "A1", "<geen>"},
    };
    for (const auto& g : gevallen) EXPECT_EQ(notities(g.scherm, g.pagina), QString::fromUtf8(g.verwacht)) << g.pagina;
    EXPECT_EQ(h.Notities, vreemd);
    EXPECT_TRUE(h.NotitiesAanwezig());

    // Written into the stream and read back into an emptied return.
    TOrvVjStream stroom;
    h.SchrijfNotitiesInStroom(stroom);
    stroom.WriteInteger(7);  // the next item ends the run of notes
    h.WisNotities();
    EXPECT_FALSE(h.NotitiesAanwezig());
    EXPECT_TRUE(h.Notities.isEmpty());
    stroom.Begin();
    h.LeesNotitiesUitStroom(stroom);
    EXPECT_EQ(h.Notities.mid(h.Notities.size() - vreemd.size()), vreemd);
    EXPECT_EQ(stroom.HuidigType(), TTavIOStream::TypeInteger);
    h.VoorzieVanNotities();
    for (const auto& g : gevallen) EXPECT_EQ(notities(g.scherm, g.pagina), QString::fromUtf8(g.verwacht)) << g.pagina;
    EXPECT_EQ(h.Notities, vreemd);

    // The listing for the print: per page its title, with the prefix of the
    // page's warning.
    h.ToonSubForm(QStringLiteral("Algemeen"), QStringLiteral("A2"), -1);
    h.ZetPaginaWaarschuwing(paginawaarschuwing::Opmerking, QStringLiteral("kijk"));
    QStringList titels;
    h.VoorAlleNotities([&titels](const QString& titel, const QStringList& n) { titels << titel + u'=' + n.join(u'|'); });
    EXPECT_EQ(titels, (QStringList{QStringLiteral("Opmerking - Algemeen / A2=op naam|tweede regel"),
                                   QStringLiteral("Persoon / P2=op index"), QStringLiteral("Aangifte / D1=later")}));
    // A new return keeps nothing.
    h.ResetAlles();
    EXPECT_FALSE(h.NotitiesAanwezig());
    EXPECT_EQ(h.PaginaWaarschuwingen.Count(), 0);
}

// The note of the page (F8 and the page's note button) opens the note window on the page: what is typed
// becomes the page's note, the marking its own warning, and the return is
// changed. Cancel changes nothing.
TEST_F(HoofdFormTest, NotitieViaHetVenster)
{
    TestHoofdForm& h = Bouw();
    h.ToonSubForm(QStringLiteral("Algemeen"), QStringLiteral("A2"), -1);
    AangifteGewijzigd() = false;
    Beantwoord<TfrmNotitie>([](TfrmNotitie* w) {
        w->mmNotitie->setPlainText(QStringLiteral("Lijfrente nakijken\nbij de bank"));
        w->sbStatus[2]->click();
        w->bbOk->click();
    });
    h.Notitie();
    const QStringList* notities = h.GeefPaginaObject(QStringLiteral("Algemeen"), QStringLiteral("A2"));
    ASSERT_TRUE(notities);
    EXPECT_EQ(*notities, (QStringList{QStringLiteral("Lijfrente nakijken"), QStringLiteral("bij de bank")}));
    QString tekst;
    int soort = 0;
    ASSERT_TRUE(h.GeefPaginaWaarschuwing(QStringLiteral("Algemeen"), QStringLiteral("A2"), tekst, soort));
    EXPECT_EQ(soort, paginawaarschuwing::Opmerking);
    EXPECT_TRUE(tekst.startsWith(QStringLiteral("Eigen markering via notitie bij "))) << tekst.toStdString();
    EXPECT_TRUE(AangifteGewijzigd());

    // Opened again it shows the note; Cancel keeps it as it was.
    QString getoond;
    Beantwoord<TfrmNotitie>([&getoond](TfrmNotitie* w) {
        getoond = w->mmNotitie->toPlainText();
        w->mmNotitie->setPlainText(QStringLiteral("weg"));
        w->bbAnnuleren->click();
    });
    h.Notitie();
    EXPECT_EQ(getoond, QStringLiteral("Lijfrente nakijken\nbij de bank"));
    EXPECT_EQ(*h.GeefPaginaObject(QStringLiteral("Algemeen"), QStringLiteral("A2")),
              (QStringList{QStringLiteral("Lijfrente nakijken"), QStringLiteral("bij de bank")}));
}

// The companion notes file of a return file, when the notes do not travel
// in the stream: rewritten on saving, read before the pages get their notes.
TEST_F(HoofdFormTest, NotitieBestandNaastHetAangiftebestand)
{
    TestHoofdForm& h = Bouw();
    h.GeenNotitieBestand = false;
    HuidigBestand() = programmaMap.filePath(QStringLiteral("Jansen"));
    ASSERT_EQ(h.GeefExtensie().size(), 4);
    const QString bestand = h.NotitieBestandsnaam();
    EXPECT_EQ(bestand, programmaMap.filePath(QStringLiteral("Jansen.") + h.GeefExtensie().left(3) + u'Q'));
    // Without the file the stored notes are empty, without a message.
    h.Notities = QStringList{QStringLiteral("oud")};
    h.OpenNotities();
    EXPECT_TRUE(h.Notities.isEmpty());
    EXPECT_TRUE(meldingen.isEmpty());

    h.ToonSubForm(QStringLiteral("Persoon"), QStringLiteral("P2"), -1);
    h.ActieveSubForm()->ZetPaginaNotities({QStringLiteral("Café"), QStringLiteral("regel 2")});
    h.Notities = QStringList{QStringLiteral("Oud scherm"), QStringLiteral("X"), QStringLiteral("blijft"), FF};
    h.SchrijfNotities();
    QFile f(bestand);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Persoon\r\nP2\r\nCaf\xE9\r\nregel 2\r\n\x0C\r\nOud scherm\r\nX\r\nblijft\r\n\x0C\r\n"));
    h.WisNotities();
    h.OpenNotities();
    h.VoorzieVanNotities();
    ASSERT_TRUE(h.GeefPaginaObject(QStringLiteral("Persoon"), QStringLiteral("P2")));
    EXPECT_EQ(*h.GeefPaginaObject(QStringLiteral("Persoon"), QStringLiteral("P2")),
              (QStringList{QStringLiteral("Café"), QStringLiteral("regel 2")}));
    EXPECT_EQ(h.Notities, (QStringList{QStringLiteral("Oud scherm"), QStringLiteral("X"), QStringLiteral("blijft"), FF}));
    HuidigBestand().clear();
}

// ----------------------------------------------------------- page warnings

// The user's page warnings: one per page, kind 0 only removes; they travel
// by screen and page name through the stream, and a warning of a page that
// is not found is dropped on reading.
TEST_F(HoofdFormTest, PaginaWaarschuwingenZettenEnDoorDeStroom)
{
    TestHoofdForm& h = Bouw();
    h.ToonSubForm(QStringLiteral("Aangifte"), QStringLiteral("D2"), -1);
    const int d2 = h.ZoekTocIndexOpNamen(QStringLiteral("Aangifte"), QStringLiteral("D2"));
    ASSERT_EQ(h.HuidigeToc(), d2);
    h.ZetPaginaWaarschuwing(paginawaarschuwing::NietGereed, QStringLiteral("eerst"));
    h.ZetPaginaWaarschuwing(paginawaarschuwing::Waarschuwing, QStringLiteral("nu"));
    int soort = 0;
    QString tekst;
    ASSERT_EQ(h.PaginaWaarschuwingen.Count(), 1);
    EXPECT_TRUE(h.GeefPaginaWaarschuwing(QStringLiteral("Aangifte"), QStringLiteral("D2"), tekst, soort));
    EXPECT_EQ(soort, paginawaarschuwing::Waarschuwing);
    EXPECT_EQ(tekst, QStringLiteral("nu"));
    h.ZetPaginaWaarschuwing(0, QStringLiteral("genegeerd"));
    EXPECT_EQ(h.PaginaWaarschuwingen.Count(), 0);
    EXPECT_FALSE(h.GeefWaarschuwingVanToc(d2, soort, tekst));
    EXPECT_EQ(soort, 0);

    h.ZetPaginaWaarschuwing(paginawaarschuwing::Opmerking, QString(300, u'x'));
    TOrvVjStream stroom;
    h.SchrijfPaginaWaarschuwingen(stroom);
    TPaginaWaarschuwingRec weg{QStringLiteral("Oud scherm"), QStringLiteral("X1"), QStringLiteral("t"), 8, 0};
    stroom.SchrijfItem(weg.NaarBytes(), paginawaarschuwing::ItemType);
    EXPECT_EQ(stroom.Size(), 2 * (8 + paginawaarschuwing::Grootte));
    h.PaginaWaarschuwingen.Leeg();
    stroom.Begin();
    h.LeesPaginaWaarschuwingen(stroom);
    ASSERT_EQ(h.PaginaWaarschuwingen.Count(), 1);
    EXPECT_TRUE(h.GeefWaarschuwingVanToc(d2, soort, tekst));
    EXPECT_EQ(soort, paginawaarschuwing::Opmerking);
    EXPECT_EQ(tekst, QString(255, u'x'));
}

// The warning cycle of every screen rebuilds the marks of the table of
// contents from scratch: the highest kind per person, 10 for a page that is
// not valid on the screen on view; the tree is told, and the page icon
// shows from kind 6 up with the texts of the page.
TEST_F(HoofdFormTest, WaarschuwingscyclusMarkeertDeInhoudsopgave)
{
    TestHoofdForm& h = Bouw();
    int gemeld = 0;
    h.OnTocMarkeringenGewijzigd = [&gemeld](int, int) { ++gemeld; };
    QList<int> iconen;
    h.OnWaarschuwingIcoon = [&iconen](int niveau, const QString&) { iconen << niveau; };
    TTocList& toc = h.TocNavigatie().Toc;
    const int a1 = h.ZoekTocIndexOpNamen(QStringLiteral("Algemeen"), QStringLiteral("A1"));
    const int a3 = h.ZoekTocIndexOpNamen(QStringLiteral("Algemeen"), QStringLiteral("A3"));
    const int p2 = h.ZoekTocIndexOpNamen(QStringLiteral("Persoon"), QStringLiteral("P2"));
    // A stale mark from before is cleared.
    toc.GetTocRec(p2)->WaarschuwingAangever = 9;
    for (const auto& [soort, persoon] : {std::pair{8, 1}, std::pair{6, 1}, std::pair{7, 0}})
        h.PaginaWaarschuwingen.VoegToe(soort, QStringLiteral("w%1").arg(soort), QString(), uint8_t{0}, persoon, QString(), a1);
    h.ToonSubForm(QStringLiteral("Algemeen"), QStringLiteral("A1"), -1);
    h.Scherm("Algemeen")->Ongeldig = {2};
    gemeld = 0;
    h.ActieveSubForm()->VerversWaarschuwingen();
    EXPECT_EQ(gemeld, 1);
    EXPECT_EQ(toc.GetTocRec(a1)->WaarschuwingPartner, 8);
    EXPECT_EQ(toc.GetTocRec(a1)->WaarschuwingAangever, 7);
    EXPECT_EQ(toc.GetTocRec(a3)->WaarschuwingAangever, paginawaarschuwing::OngeldigePagina);
    EXPECT_EQ(toc.GetTocRec(p2)->WaarschuwingAangever, 0);
    EXPECT_EQ(h.GeefWaarschuwingTekst(1), QStringLiteral("w8\r\nw6"));

    const struct {
        bool partner;
        int niveau;  // the record's level; the icon shows from 6
        bool zichtbaar;
    } gevallen[] = {{false, 7, true}, {true, 8, true}, {false, 5, false}};
    for (const auto& g : gevallen) {
        iconen.clear();
        toc.GetTocRec(a1)->WaarschuwingAangever = g.partner ? 0 : g.niveau;
        h.ToonWaarschuwingIcoon(g.partner);
        EXPECT_EQ(h.WaarschuwingKnop->isVisible(), g.zichtbaar) << g.niveau;
        ASSERT_EQ(iconen.size(), g.zichtbaar ? 1 : 0) << g.niveau;
        if (g.zichtbaar) {
            EXPECT_EQ(iconen.first(), g.niveau);
        }
    }
}

// -------------------------------------------------------- partner actions

// Exchanging declarant and partner from the menu: silent without a partner,
// a message on a locked return, only after Yes; afterwards the persons'
// inputs are exchanged and the user is told to check the return.
// "Afdruk samenvoegen (partner)": the templates chosen in "Afdrukken teksten
// met gegevens uit de aangifte", which starts in the letters folder, are
// merged with the partner's data into editor documents (RTF into documents,
// not a file) and shown read-only. Cancelled, nothing is merged.
TEST_F(HoofdFormTest, AfdrukSamenvoegenVoegtDeGekozenSjablonenSamen)
{
    TestHoofdForm& h = Bouw();
    QTemporaryDir map;
    h.BrievenMap = map.filePath(QStringLiteral("Brieven"));
    OnderdeelStaat().TekstenMap = map.filePath(QStringLiteral("Teksten"));
    QDir().mkpath(h.BrievenMap);
    const QString sjabloon = QDir(h.BrievenMap).filePath(QStringLiteral("Herinnering.rtf"));
    QFile(sjabloon).open(QIODevice::WriteOnly);
    QList<int> personen;
    OnderdeelDiensten().voegBriefSamen = [&](const QString&, int persoon, const QString& uitvoer) {
        personen << persoon;
        QFile f(uitvoer);
        return f.open(QIODevice::WriteOnly) && f.write("{\\rtf1 brief}") > 0 ? 0 : 1005;
    };
    QList<int> editor;
    EditorDiensten().openEditor = [&](int soort) { editor << soort; };
    QString titel, start;
    for (const bool kiezen : {false, true}) {
        Beantwoord<QFileDialog>([&, kiezen](QFileDialog* d) {
            titel = d->windowTitle();
            start = d->directory().absolutePath();
            if (!kiezen) return d->reject();
            d->selectFile(sjabloon);
            static_cast<QDialog*>(d)->accept();
        });
        QAction* actie = h.Actie(QStringLiteral("axAfdrukSamenvoegenPartner"));
        actie->setEnabled(true);
        actie->trigger();
    }
    EXPECT_EQ(titel, QStringLiteral("Afdrukken teksten met gegevens uit de aangifte"));
    EXPECT_EQ(start, QDir(h.BrievenMap).absolutePath());
    EXPECT_EQ(personen, QList<int>{1});
    EXPECT_EQ(editor, QList<int>{3});
    EXPECT_EQ(AfdrukStaat().UitvoerSoort, TUitvoerSoort::Rtf);
    EXPECT_FALSE(WinRtf().NaarBestand());
    ASSERT_EQ(WinRtf().Documenten().size(), 1u);
    EXPECT_TRUE(WinRtf().Documenten()[0]->Titel.endsWith(QStringLiteral("Herinnering partner")));
    EXPECT_EQ(WinRtf().Documenten()[0]->Regels, QStringList{QStringLiteral("{\\rtf1 brief}")});
    WinRtf().Herstel();
    HerstelOnderdeelDiensten();
    HerstelOnderdeelStaat();
    EditorDiensten() = {};
}

// "Afdrukken jaarstukken..." of the Bestand menu opens the annual-accounts
// print dialog, as the print dialog's button does.
TEST_F(HoofdFormTest, AfdrukkenJaarstukkenOpentHetJaarstukkenvenster)
{
    TestHoofdForm& h = Bouw();
    QString titel;
    Beantwoord<TfrmAfdrukJaarstukken>([&](TfrmAfdrukJaarstukken* d) {
        titel = d->windowTitle();
        d->reject();
    });
    QAction* actie = h.Actie(QStringLiteral("axAfdrukkenJaarstukken"));
    actie->setEnabled(true);
    actie->trigger();
    EXPECT_EQ(titel, QStringLiteral("Afdrukken jaarstukken"));
}

TEST_F(HoofdFormTest, AangeverEnPartnerVerwisselen)
{
    TestHoofdForm& h = Bouw();
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061980")).Herbereken();
    QAction* actie = h.Actie(QStringLiteral("axWisselAangeverPartner"));
    ASSERT_TRUE(actie);
    actie->setEnabled(true);
    actie->trigger();
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();

    a.Partner(QStringLiteral("02071982")).Herbereken();
    ASSERT_TRUE(AangifteMetPartner());
    Invoer(0, b_PersoonID) = 11;
    Invoer(1, b_PersoonID) = 22;
    h.AlleenLezen = true;
    actie->trigger();
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("Deze aangifte is vergrendeld en kan niet worden gewijzigd ")});
    h.AlleenLezen = false;

    meldingen.clear();
    antwoorden = {mr::No};
    actie->trigger();
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen.first().endsWith(QStringLiteral("Weet u zeker dat u de aangever en de partner wil verwisselen?")));
    EXPECT_EQ(Invoer(0, b_PersoonID), 11);

    // A return that cannot be stored first is not exchanged.
    meldingen.clear();
    antwoorden = {mr::Yes, mr::OK};
    ASSERT_TRUE(h.Databasedocument);
    actie->trigger();
    EXPECT_EQ(Invoer(0, b_PersoonID), 11);
    ASSERT_EQ(meldingen.size(), 2);
    EXPECT_TRUE(meldingen.last().startsWith(QStringLiteral("Fout bij verwisselen aangever en echtgenoot:\r\n")));

    // A return not stored anywhere yet is exchanged in memory.
    h.Databasedocument = false;
    meldingen.clear();
    antwoorden = {mr::Yes, mr::OK};
    actie->trigger();
    EXPECT_EQ(Invoer(0, b_PersoonID), 22);
    EXPECT_EQ(Invoer(1, b_PersoonID), 11);
    // The status line 2090 is written for both persons (here without a
    // database each reports that), then the user is told.
    ASSERT_EQ(meldingen.size(), 4) << meldingen.join(u'|').toStdString();
    EXPECT_TRUE(meldingen.at(1).startsWith(QStringLiteral("Fout in DoeStatusRegel(0, 2090)")));
    EXPECT_TRUE(meldingen.at(2).startsWith(QStringLiteral("Fout in DoeStatusRegel(1, 2090)")));
    EXPECT_EQ(meldingen.last(), QStringLiteral("Aangever en partner zijn verwisseld.\r\nControleer de gegevens."));
}

// Each person's partner id in the return follows the other person's client
// while the return has a fiscal partner, and is 0 without one; a locked
// return is left alone.
TEST_F(HoofdFormTest, PartnerIDVolgtDeAnderePersoon)
{
    TestHoofdForm& h = Bouw();
    {
        ibtest::TTestAangifte a;
        a.Aangever(QStringLiteral("01061980")).Partner(QStringLiteral("02071982")).Herbereken();
        Invoer(0, b_PersoonID) = 11;
        Invoer(1, b_PersoonID) = 22;
        h.BijwerkenPartnerID(0);
        h.BijwerkenPartnerID(1);
        EXPECT_EQ(Invoer(0, b_PartnerID), 22);
        EXPECT_EQ(Invoer(1, b_PartnerID), 11);
        h.AlleenLezen = true;
        Invoer(1, b_PersoonID) = 33;
        h.BijwerkenPartnerID(0);
        EXPECT_EQ(Invoer(0, b_PartnerID), 22);
        h.AlleenLezen = false;
    }
    ibtest::TTestAangifte zonder;
    zonder.Aangever(QStringLiteral("01061980")).Herbereken();
    ASSERT_FALSE(AangifteMetPartner());
    Invoer(0, b_PartnerID) = 22;
    h.BijwerkenPartnerID(0);
    EXPECT_EQ(Invoer(0, b_PartnerID), 0);
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
}

// "Uitstel: Aangifte verzonden (...)": the marking dialog of the screens
// runs only after the user confirmed the warning.
TEST_F(HoofdFormTest, AfmeldenUitstelWaarschuwtVoorDeDialoog)
{
    QList<int> dialogen;
    RegistreerActieWerk(QStringLiteral("axAfmeldenUitstelAang"), [&](TTavHoofdForm*) { dialogen << 0; });
    RegistreerActieWerk(QStringLiteral("axAfmeldenUitstelPart"), [&](TTavHoofdForm*) { dialogen << 1; });
    TestHoofdForm& h = Bouw();
    RegistreerActieWerk(QStringLiteral("axAfmeldenUitstelAang"), nullptr);
    RegistreerActieWerk(QStringLiteral("axAfmeldenUitstelPart"), nullptr);
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061980")).Herbereken();
    for (const char* naam : {"axAfmeldenUitstelAang", "axAfmeldenUitstelPart"}) {
        QAction* actie = h.Actie(QLatin1String(naam));
        ASSERT_TRUE(actie) << naam;
        actie->setEnabled(true);
        antwoorden = {mr::Abort};
        actie->trigger();
        antwoorden = {mr::OK};
        actie->trigger();
    }
    EXPECT_EQ(dialogen, QList<int>({0, 1}));
    ASSERT_EQ(meldingen.size(), 4);
    EXPECT_EQ(meldingen[0], QStringLiteral("Afmelden uitstel wordt automatisch door het programma gedaan. \r\nU moet "
                                           "deze functie alleen in uitzonderlijke situaties gebruiken. "));
    EXPECT_EQ(knoppenLijst[0], mb::OK | mb::Abort);
}

TEST_F(HoofdFormTest, Schermafbeelding)
{
    TestHoofdForm& h = Bouw();
    const QByteArray pad = qgetenv("IB_SCHERMAFBEELDING");
    if (pad.isEmpty()) GTEST_SKIP() << "set IB_SCHERMAFBEELDING to a file name";
    h.ToonSubForm(QStringLiteral("Algemeen"), QString(), 1);
    EXPECT_TRUE(h.grab().save(QString::fromLocal8Bit(pad)));
}

// A screen that registers a second time (a start-up path that runs twice)
// keeps its first registration and appears once.
TEST(SectieSchermRegistratie, TweedeRegistratieOnderDezelfdeNaamTeltNiet)
{
    HerstelSectieSchermen();
    int gemaakt = 0;
    RegistreerSectieScherm(QStringLiteral("Persoon"), [&gemaakt](TTavHoofdForm*) { return ++gemaakt, nullptr; });
    RegistreerSectieScherm(QStringLiteral("Persoon"), [&gemaakt](TTavHoofdForm*) { return gemaakt += 10, nullptr; });
    RegistreerSectieScherm(QStringLiteral("Aangifte"), [](TTavHoofdForm*) { return nullptr; });
    ASSERT_EQ(SectieSchermen().size(), 2);
    EXPECT_EQ(SectieSchermen()[0].first, QStringLiteral("Persoon"));
    EXPECT_EQ(SectieSchermen()[1].first, QStringLiteral("Aangifte"));
    SectieSchermen()[0].second(nullptr);
    EXPECT_EQ(gemaakt, 1);  // the first registration
    HerstelSectieSchermen();
}

// The choice "RSS Productservice bij opstarten" made in the preferences
// decides whether the start-up check fetches the product-service feed.
TEST_F(HoofdFormTest, RssKeuzeInDeVoorkeurenBepaaltDeControleBijOpstarten)
{
    QTcpServer feed;
    ASSERT_TRUE(feed.listen(QHostAddress::LocalHost));
    int verzoeken = 0;
    QObject::connect(&feed, &QTcpServer::newConnection, &feed, [&] {
        while (QTcpSocket* s = feed.nextPendingConnection()) {
            ++verzoeken;
            QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
                s->readAll();
                s->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n<rss><channel></channel></rss>");
                s->disconnectFromHost();
            });
        }
    });
    RegistreerVoorkeuren();
    TestHoofdForm& h = Bouw();
    RegistreerActieWerk(QStringLiteral("axVoorkeuren"), nullptr);
    h.SchrijfIniTekst(h.ProgrammaSectie(), QStringLiteral("RSS Adres"),
                      QStringLiteral("http://127.0.0.1:%1/feed").arg(feed.serverPort()));
    auto* voorkeuren = h.findChild<QAction*>(QStringLiteral("axVoorkeuren"));
    ASSERT_TRUE(voorkeuren);
    // Item 0 is "Geen berichten", item 2 "Alle berichten".
    for (const int item : {0, 2}) {
        Beantwoord<TfrmInstellingen>([item](TfrmInstellingen* d) {
            d->rss->button(item)->click();
            d->bbOk->click();
        });
        voorkeuren->trigger();
        EXPECT_EQ(h.HuidigeVoorkeuren().RssModus, item == 0 ? 0 : 1);
        verzoeken = 0;
        StartAutomatischeRSS();
        QTest::qWait(item == 0 ? 300 : 0);
        if (item != 0) EXPECT_TRUE(QTest::qWaitFor([&] { return verzoeken > 0; }, 10000));
        EXPECT_EQ(verzoeken, item == 0 ? 0 : 1) << item;
        // The fetch ends before the next round.
        QTest::qWait(200);
    }
    // The preference is written under its own key and read back from it.
    EXPECT_EQ(h.LeesIniGetal(h.ProgrammaSectie(), QStringLiteral("RSS Productservice mode"), -1), 1);
}

}  // namespace
