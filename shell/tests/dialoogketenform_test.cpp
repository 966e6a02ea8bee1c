// The dialog chain, the preferences and colour schemes of the main window,
// driven through the dialogs and the main window as the program uses them.

#include "controls/kleurenfontform.h"
#include "controls/kolomwaarden.h"
#include "foundation/inilocaties.h"
#include "foundation/tarvonikini.h"
#include "foundation/tavfout.h"
#include "foundation/tests/instellingentest.h"
#include "shell/orvhoofdform.h"
#include "shell/tavdlgform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

int gemaakt = 0;
int vrijgegeven = 0;

class TestDialoog : public TTavDlgForm {
public:
    explicit TestDialoog(QWidget* eigenaar) : TTavDlgForm(eigenaar)
    {
        ++gemaakt;
        setWindowTitle(QStringLiteral("Dialoog"));
        resize(360, 180);
        auto* indeling = new QVBoxLayout(this);
        auto* groep = new QGroupBox(QStringLiteral("Gegevens aangifte"), this);
        auto* g = new QVBoxLayout(groep);
        g->addWidget(new QLabel(QStringLiteral("Omschrijving ###+"), groep));
        g->addWidget(new QLineEdit(groep));
        auto* keuze = new QComboBox(groep);
        keuze->addItems({QStringLiteral("Aangever"), QStringLiteral("Partner")});
        g->addWidget(keuze);
        g->addWidget(new QCheckBox(QStringLiteral("Alleen-lezen"), groep));
        indeling->addWidget(groep);
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        QFont f = ok->font();
        f.setBold(true);
        ok->setFont(f);
        indeling->addWidget(ok);
    }
    ~TestDialoog() override { ++vrijgegeven; }

    // Runs once the dialog shows (inside its modal run).
    std::function<void(TestDialoog*)> BijTonen;

protected:
    void EersteKeerGetoond(void* p) override
    {
        StartParameter = p;
        if (BijTonen) QTimer::singleShot(0, this, [this] { BijTonen(this); });
        else if (ActieBijTonen) QTimer::singleShot(0, this, [this] { ActieBijTonen(this); });
    }

public:
    void* StartParameter = nullptr;
    static inline std::function<void(TestDialoog*)> ActieBijTonen;
};

class FoutInRun : public TestDialoog {
public:
    using TestDialoog::TestDialoog;
    int exec() override { throw ETavFout(QStringLiteral("stuk")); }
};

class FoutInBouw : public TestDialoog {
public:
    explicit FoutInBouw(QWidget* eigenaar) : TestDialoog(eigenaar) { throw ETavFout(QStringLiteral("bouw")); }
};

class DialoogKetenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gemaakt = vrijgegeven = 0;
        TestDialoog::ActieBijTonen = nullptr;
        HerstelKleurSchema();
    }
    void TearDown() override
    {
        TestDialoog::ActieBijTonen = nullptr;
        HerstelBindingStatus();
    }
};

}  // namespace

// A dialog that runs a child starts no second one; afterwards the caller's
// variable is empty, also when the run or the construction raised.
TEST_F(DialoogKetenTest, EenKetenEnDeVariabeleIsAltijdLeeg)
{
    std::unique_ptr<TestDialoog> a(MaakTavForm<TestDialoog>(nullptr));
    TestDialoog* b = nullptr;
    TestDialoog* c = nullptr;
    int tweede = -1;
    int gemaaktTijdensB = -1;
    int data = 42;
    TestDialoog::ActieBijTonen = [&](TestDialoog* d) {
        if (d != b) return;
        EXPECT_EQ(a->KindDialoog(), b);
        EXPECT_EQ(d->StartParameter, &data);
        EXPECT_EQ(d->Starter(), a.get());
        EXPECT_TRUE(d->Modaal());
        EXPECT_TRUE(d->CorrectGestart());
        gemaaktTijdensB = gemaakt;
        tweede = a->DoeModaleDialoog(c, nullptr);
        EXPECT_EQ(gemaakt, gemaaktTijdensB);
        d->done(7);
    };
    EXPECT_EQ(a->DoeModaleDialoog(b, &data), 7);
    EXPECT_EQ(tweede, 0);
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(gemaakt, 2);
    EXPECT_EQ(vrijgegeven, 1);
    EXPECT_EQ(a->KindDialoog(), nullptr);

    FoutInRun* f = nullptr;
    EXPECT_THROW(a->DoeModaleDialoog(f, nullptr), ETavFout);
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(vrijgegeven, 2);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    FoutInBouw* g = nullptr;
    EXPECT_THROW(a->DoeModaleDialoog(g, nullptr), ETavFout);
    EXPECT_EQ(g, nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The chain is free again: the next dialog starts.
    TestDialoog::ActieBijTonen = [](TestDialoog* d) { d->done(3); };
    EXPECT_EQ(a->DoeModaleDialoogZonderData(b), 3);
    EXPECT_EQ(b, nullptr);
}

// A message or chooser that a modal dialog runs on top of itself does not
// end the dialog when it takes the activation.
TEST_F(DialoogKetenTest, BerichtBovenEenDialoogLaatHemOpen)
{
    std::unique_ptr<TestDialoog> a(MaakTavForm<TestDialoog>(nullptr));
    TestDialoog* b = nullptr;
    bool zichtbaar = false;
    TestDialoog::ActieBijTonen = [&](TestDialoog* d) {
        if (d != b) return;
        QDialog bericht(d);
        QTimer::singleShot(0, &bericht, [&] {
            QEvent weg(QEvent::WindowDeactivate);
            QCoreApplication::sendEvent(d, &weg);
            zichtbaar = d->isVisible();
            bericht.done(0);
        });
        bericht.exec();
        d->done(5);
    };
    EXPECT_EQ(a->DoeModaleDialoog(b, nullptr), 5);
    EXPECT_TRUE(zichtbaar);
}

// A kept dialog is reused; activating an older dialog of the chain hides the
// ones above it and makes it the end of the chain.
TEST_F(DialoogKetenTest, BewaardeDialoogEnActiverenVanEenOudere)
{
    std::unique_ptr<TestDialoog> a(MaakTavForm<TestDialoog>(nullptr));
    TestDialoog* d = nullptr;
    ASSERT_TRUE(a->ActiveerdialoogZonderData(d, false));
    ASSERT_NE(d, nullptr);
    std::unique_ptr<TestDialoog> houder(d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(a->KindDialoog(), d);
    EXPECT_FALSE(a->Modaal());
    EXPECT_EQ(gemaakt, 2);
    TestDialoog* e = nullptr;
    EXPECT_FALSE(a->Activeerdialoog(e, nullptr, false));  // a runs d already
    EXPECT_EQ(e, nullptr);

    a->ActiveerKeten(true);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(a->KindDialoog(), nullptr);
    ASSERT_TRUE(a->Activeerdialoog(d, nullptr, false));
    EXPECT_EQ(gemaakt, 2);
    EXPECT_TRUE(d->isVisible());

    // A dialog that is not hidden on release stays on screen.
    d->VerbergBijVrijgeven = false;
    a->ActiveerKeten(true);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(a->KindDialoog(), nullptr);
}

// A plain window of a dialog's own (a column chooser) that takes the
// activation leaves the dialog in its place; losing it to anything else
// hands the activation back to the starter, which releases the dialog.
TEST_F(DialoogKetenTest, EigenVensterHoudtDeDialoogVast)
{
    std::unique_ptr<TestDialoog> a(MaakTavForm<TestDialoog>(nullptr));
    TestDialoog* b = nullptr;
    bool zichtbaarMetEigenVenster = false, zichtbaarZonder = true;
    TestDialoog::ActieBijTonen = [&](TestDialoog* d) {
        if (d != b) return;
        QDialog eigen(d);
        QTimer::singleShot(0, &eigen, [&] {
            QEvent weg(QEvent::WindowDeactivate);
            QApplication::sendEvent(d, &weg);
            zichtbaarMetEigenVenster = d->isVisible() && a->KindDialoog() == d;
            eigen.reject();
        });
        eigen.exec();
        QEvent weg(QEvent::WindowDeactivate);
        QApplication::sendEvent(d, &weg);
        zichtbaarZonder = d->isVisible();
        d->done(1);
    };
    a->DoeModaleDialoog(b, nullptr);
    EXPECT_TRUE(zichtbaarMetEigenVenster);
    EXPECT_FALSE(zichtbaarZonder);
}

// Another program that takes the activation (no window of this program is
// active then) leaves the dialog as it is, with what was typed in it.
TEST_F(DialoogKetenTest, AnderProgrammaLaatDeDialoogStaan)
{
    std::unique_ptr<TestDialoog> a(MaakTavForm<TestDialoog>(nullptr));
    TestDialoog* b = nullptr;
    bool zichtbaar = false;
    TestDialoog::ActieBijTonen = [&](TestDialoog* d) {
        if (d != b) return;
        QTimer::singleShot(0, d, [&, d] {
            QApplication::setActiveWindow(nullptr);
            QEvent weg(QEvent::WindowDeactivate);
            QApplication::sendEvent(d, &weg);
            zichtbaar = d->isVisible() && a->KindDialoog() == d;
            d->done(1);
        });
    };
    EXPECT_EQ(a->DoeModaleDialoog(b, nullptr), 1);
    EXPECT_TRUE(zichtbaar);
}

TEST_F(DialoogKetenTest, VensterGeeftZijnLijstTerug)
{
    TVarList* standaard = GlobaleVarList();
    auto* venster = MaakTavForm<TTavWindowForm>(nullptr);
    venster->KoppelVariabelen();
    EXPECT_EQ(GlobaleVarList(), venster->VarLijst());
    delete venster;
    EXPECT_EQ(GlobaleVarList(), standaard);
}

// ---------------------------------------------------------- the main window

namespace {

class SchemaHoofdForm : public TOrvHoofdForm {
public:
    void AanmakenTarvonikNetwerkIni() override {}
    void BouwKleurSchema() override
    {
        ++Gebouwd;
        TOrvHoofdForm::BouwKleurSchema();
    }
    TSchermMaten SchermMaten() const override { return {1280, 1024, 96}; }
    int Gebouwd = 0;
};

class HoofdVoorkeurenTest : public InstellingenTest {
protected:
    void SetUp() override
    {
        InstellingenTest::SetUp();
        gemaakt = vrijgegeven = 0;
        HerstelKleurSchema();
        TestDialoog::ActieBijTonen = nullptr;
    }
    void TearDown() override
    {
        hoofd.reset();
        TestDialoog::ActieBijTonen = nullptr;
        HerstelKleurSchema();
        InstellingenTest::TearDown();
    }
    SchemaHoofdForm& Bouw()
    {
        hoofd = std::make_unique<SchemaHoofdForm>();
        hoofd->BouwTav();
        return *hoofd;
    }
    std::unique_ptr<SchemaHoofdForm> hoofd;
};

}  // namespace

// Central "Voorkeuren" override key by key; the version check warns only for
// a lower running version; closing records itself and the placement.
TEST_F(HoofdVoorkeurenTest, StartLeestVoorkeurenEnControleertDeVersie)
{
    Schrijf(LokaleIniNaam(), QStringLiteral("[Bswkvk9661]\nVersie=9999.0\nKleur=N\nFormGrootte=20\nFont=Arial\n"
                                            "GebruikEenvoudigValutaSymbool=1\n"));
    SchemaHoofdForm& h = Bouw();
    EXPECT_EQ(meldingen.count(VersieWaarschuwing()), 1);
    TTarvonikINI& ini = h.Instellingen().GetIniBestand();
    EXPECT_EQ(ini.ReadString(h.ProgrammaSectie(), QStringLiteral("Versie"), {}), h.GeefVersie());
    EXPECT_FALSE(h.GeefVersie().isEmpty());
    EXPECT_EQ(h.KleurLetter, QLatin1Char('N'));
    EXPECT_EQ(h.Lettergrootte, 13);  // 20 is more than 1280 / 95
    EXPECT_EQ(SchermValutaTeken(), QStringLiteral(" "));
    EXPECT_EQ(h.PaneelBreedte, 4 * 16 + 13 * 74);

    const QString centraal = programmaMap.filePath(QStringLiteral("TarvonikNetwerk.ini"));
    Schrijf(centraal, QStringLiteral("[Voorkeuren]\nKleur=z\n"));
    h.Instellingen().MaakNetwerkIni(centraal);
    ASSERT_NE(h.Instellingen().NetwerkIni(), nullptr);
    h.HaalPersoonlijkeInstellingen();
    EXPECT_EQ(h.KleurLetter, QLatin1Char('Z'));
    EXPECT_EQ(KleurSchema().KleurTekst, 0xF6F6F6u);
    EXPECT_EQ(h.Lettergrootte, 13);
    EXPECT_TRUE(h.HuidigeVoorkeuren().EenvoudigValutaSymbool);

    meldingen.clear();
    hoofd.reset();
    Schrijf(LokaleIniNaam(), QStringLiteral("[Bswkvk9661]\nVersie=0.1\n"));
    SchemaHoofdForm& h2 = Bouw();
    EXPECT_EQ(meldingen.count(VersieWaarschuwing()), 0);
    EXPECT_EQ(h2.LeesIniGetal(h2.ProgrammaSectie(), QStringLiteral("Correct_afgesloten"), 1), 0);
    h2.show();
    // The window keeps room for the tree beside the page: a width above that minimum.
    const int breedte = h2.minimumWidth() + 45;
    h2.setGeometry(40, 50, breedte, 500);
    h2.close();
    TTarvonikINI& ini2 = h2.Instellingen().GetIniBestand();
    EXPECT_EQ(ini2.ReadInteger(h2.ProgrammaSectie(), QStringLiteral("Correct_afgesloten"), 0), 1);
    EXPECT_EQ(ini2.ReadString(h2.ProgrammaSectie(), QStringLiteral("WindowsState"), {}), QStringLiteral("Normaal"));
    EXPECT_EQ(ini2.ReadInteger(h2.ProgrammaSectie(), QStringLiteral("Breedte"), 0), breedte);
    EXPECT_TRUE(h2.CorrectAfgesloten());
}

// Scheme "R" keeps the program's letter; the same letter again builds
// nothing; without a chosen colour the program's scheme stays.
TEST_F(HoofdVoorkeurenTest, AlleenLezenSchemaEnProgrammaKleur)
{
    SchemaHoofdForm& h = Bouw();
    EXPECT_EQ(h.KleurLetter, QLatin1Char('W'));
    EXPECT_EQ(h.ProgrammaKleurLetter, QLatin1Char('W'));
    const int gebouwd = h.Gebouwd;
    h.ZetKleurSchema(QLatin1Char('W'));
    EXPECT_EQ(h.Gebouwd, gebouwd);

    h.Vergrendeling = 0;
    h.ZetKleurSchema(QLatin1Char('R'));
    EXPECT_EQ(h.Gebouwd, gebouwd + 1);
    EXPECT_EQ(h.ProgrammaKleurLetter, QLatin1Char('W'));
    EXPECT_EQ(KleurSchema().KleurVast, 0xC0DCC0u);
    EXPECT_EQ(h.palette().color(QPalette::Window), QColor(0xE8, 0xFF, 0xE8));
    h.ZetKleurSchema(QLatin1Char('R'));
    EXPECT_EQ(h.Gebouwd, gebouwd + 1);
    h.ZetKleurSchema(h.ProgrammaKleurLetter);
    EXPECT_EQ(KleurSchema().KleurAchtergrond(), 0xFFFFFFu);

    // A preferences record without a colour keeps the program's scheme.
    TVoorkeuren v = h.StandaardVoorkeuren();
    v.Kleur.clear();
    h.ZetKleurSchema(QLatin1Char('G'));
    h.PasVoorkeurenToe(v);
    EXPECT_EQ(h.KleurLetter, QLatin1Char('G'));
    EXPECT_EQ(h.HuidigeVoorkeuren().Kleur, QStringLiteral("G"));

    // A read-only return shows "R" and remembers the chosen letter.
    h.AlleenLezen = true;
    v.Kleur = QStringLiteral("n");
    h.PasVoorkeurenToe(v);
    EXPECT_EQ(h.KleurLetter, QLatin1Char('R'));
    EXPECT_EQ(h.ProgrammaKleurLetter, QLatin1Char('N'));

    // With hints on, a hint shows after the chosen pause.
    v.Hints = true;
    v.Hintpauze = 300;
    h.PasVoorkeurenToe(v);
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 300);

    // The automatic-save preference reaches the five-minute save.
    v.AutomatischeOpslag = true;
    h.PasVoorkeurenToe(v);
    EXPECT_TRUE(h.VoorkeurAutomatischOpslaan);
    v.AutomatischeOpslag = false;
    h.PasVoorkeurenToe(v);
    EXPECT_FALSE(h.VoorkeurAutomatischOpslaan);
}

// A dialog takes the scheme and the main window's font; it is scaled only
// when the main window's font size is not 9.
TEST_F(HoofdVoorkeurenTest, DialoogInHetAlleenLezenSchema)
{
    SchemaHoofdForm& h = Bouw();
    TestDialoog* d = nullptr;
    int breedte = 0;
    TestDialoog::ActieBijTonen = [&](TestDialoog* dlg) {
        breedte = dlg->width();
        dlg->done(1);
    };
    ASSERT_EQ(h.DoeModaleDialoog(d), 1);
    EXPECT_EQ(breedte, 360);
    EXPECT_EQ(d, nullptr);

    h.Lettergrootte = 12;
    h.Vergrendeling = 0;
    h.ZetKleurSchema(QLatin1Char('R'));
    QString afbeelding = QString::fromLocal8Bit(qgetenv("IB_SCHERMAFBEELDING"));
    TestDialoog::ActieBijTonen = [&](TestDialoog* dlg) {
        breedte = dlg->width();
        EXPECT_EQ(dlg->palette().color(QPalette::Window), QColor(0xE8, 0xFF, 0xE8));
        auto* combo = dlg->findChild<QComboBox*>();
        EXPECT_EQ(combo->palette().color(QPalette::Base), QColor(255, 255, 255));
        EXPECT_EQ(dlg->findChild<QLabel*>()->text(), QStringLiteral("Omschrijving 2022"));
        EXPECT_TRUE(dlg->CorrectGestart());
        EXPECT_EQ(dlg->Starter(), &h);
        if (!afbeelding.isEmpty()) {
            EXPECT_TRUE(dlg->grab().save(afbeelding));
        }
        dlg->done(1);
    };
    ASSERT_EQ(h.DoeModaleDialoog(d), 1);
    EXPECT_EQ(breedte, 360 * 12 / 9);
}
