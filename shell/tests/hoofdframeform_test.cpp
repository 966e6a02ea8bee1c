// The main window's frame, menus and toolbar, driven offscreen: every menu
// opened and checked against the layout's table of captions, accelerators
// and shortcuts; actions that are not offered yet shown disabled for good;
// the header, info bar, recent returns, caption, page print and the start
// of the communication module.

#include "calc/steps/berekeningsvarianten.h"
#include "controls/actiontoolbarform.h"
#include "controls/basiscontrolsform.h"
#include "controls/infobarform.h"
#include "controls/tavheaderform.h"
#include "filing/rvxformdll.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/tests/instellingentest.h"
#include "returndoc/persoonrecords.h"
#include "shell/actionpanelform.h"
#include "shell/almanakselectdialog.h"
#include "shell/ekaalertdialog.h"
#include "shell/helpdeskform.h"
#include "shell/openaangifte.h"
#include "shell/orvhoofdform.h"
#include "shell/tavhoofdframeform.h"
#include "shell/tavsubform.h"
#include "shell/tests/ealschrijver.h"
#include "shell/updatedialog.h"
#include "shell/tests/modaalantwoord.h"
#include "print/afdrukdialog.h"
#include "testsupport/sneltoetsen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStyleFactory>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// ---------------------------------------------------------------- the tables

struct TVerwacht {
    const char* caption;  // "-": a separator; ">": a sub-menu follows (its items in the next rows, up to "<")
    const char* sneltoets;
};

// The menus as the layout gives them (the nine reopen items at the end of
// "&Bestand" carry the recent returns and are checked apart).
const QList<QPair<const char*, QList<TVerwacht>>>& Menus()
{
    static const QList<QPair<const char*, QList<TVerwacht>>> menus = {
        {"&Bestand",
         {{"&Nieuw", "Ctrl+N"}, {"&Openen...", "Ctrl+O"}, {"O&pslaan", "Ctrl+S"}, {"Op&slaan als...", ""}, {"-", ""},
          {"&Converteren", ""}, {"&Migratie manager..", ""}, {"&Importeren...", ""}, {"&Migreren...", "Ctrl+Alt+M"},
          {"&Bestandsbeheer...", ""}, {"-", ""}, {"P&rinterinstellingen...", ""}, {"&Afdrukinstellingen...", ""},
          {"A&fdrukken...", "Ctrl+P"}, {"Af&drukken jaarstukken...", ""}, {"Serie afdr&ukken...", ""},
          {"Afdru&k samenvoegen", ""}, {"Sc&hermafdruk", "Alt+F12"}, {"-", ""}, {"Inlo&ggen onder andere naam", ""},
          {"Afs&luiten", "Alt+F4"}, {"-", ""}}},
        {"B&ewerken",
         {{"&Ongedaan maken", "Ctrl+Z"}, {"-", ""}, {"&Knippen", "Ctrl+X"}, {"Ko&piëren", "Ctrl+C"}, {"P&lakken", "Ctrl+V"}}},
        {"&Onderwerpen",
         {{"A&lgemeen", "Ctrl+F6"}, {"&Personalia", "Ctrl+F2"}, {"-", ""}, {"&Aangifte", "Ctrl+F3"},
          {"&Jaarstukken", "Ctrl+F7"}, {"&Investeringen", "Ctrl+F8"}, {"-", ""}, {"Aa&nslagen", "Ctrl+F4"}, {"-", ""},
          {"In&dicatie volgend jaar", "Ctrl+F5"}, {"&Middeling", "Ctrl+F10"}, {"-", ""}, {"&Eigen tekst", ""}}},
        {"&Controle",
         {{"&Waarschuwingen", "F7"}, {"&Overzicht aangifte", "Alt+F1"}, {"Overzicht &biljet", "Alt+F6"},
          {"Ov&erzicht jaarstukken", "Alt+F7"}, {"In&spec", "Alt+F8"}, {"&Totalen", "F9"},
          {"Toon ve&rzendverslag(en)..", ""}, {"-", ""}, {"O&ntgrendelen aangifte", ""}, {"&Vergrendelen aangifte", ""}}},
        {"&Verzenden",
         {{"&Verzendbestanden aanmaken ", "Ctrl+Alt+A"}, {"&Akkoord klant (en verzenden)", ""}, {"-", ""},
          {"&Start Zendvalk", "Ctrl+Alt+C"}}},
        {"&Instellingen",
         {{"&Kantoorgegevens...", ""}, {"&Brieven bewerken...", ""}, {"-", ""}, {"&Opslaggebieden wijzigen...", ""},
          {"In&stellingenbestanden...", ""}, {"Lokaal o&pslaggebied helpbestand", ""},
          {"Opslaggebieden &Communicatie Module...", ""}, {"-", ""}, {"&Afdrukinstellingen...", ""},
          {"Rappor&tage instellingen..", ""}, {"&Voorkeuren...", ""}, {"-", ""}, {"&Instellingen voor verzenden", ""},
          {"Instellingen planning", ""}, {"I&nstellingen SBA alert", ""}, {"-", ""}, {"&Gebruiker...", ""},
          {"V&rijgeven aangiften en jaarstukken...", ""}, {"Dubbele so&finummers verwijderen", ""},
          {"V&erbinding met database herstellen...", ""}, {"De&ze aangifte opnieuw converteren..", ""}, {"-", ""},
          {"&Documenteigenschappen...", ""}}},
        {"E&xtra",
         {{"&Zoeken...", "F3"}, {"&Inhoud aangifte", "F11"}, {"-", ""}, {"&Rekenmachine", "F5"},
          {"&Vruchtgebruik", "Alt+F5"}, {"S&paarcalculator", "Shift+Ctrl+F5"}, {"Ann&uïteitencalculator", ""},
          {"R&echtsherstel box 3", ""}, {"&Notitie", "F8"}, {"-", ""}, {"&Deze aangifte(n) naar Vexilor sturen", ""},
          {"V&ooraf ingevulde aangifte ophalen bij Digipoort", ""},
          {"Aan&slagen importeren uit EKA's/SBA's", "Shift+F4"}, {"&Te verwerken EKA's/SBA's  ", "Shift+F8"},
          {"Uitstel: Aangifte verzonden (aangever)...", ""}, {"Uitstel: Aangifte verzonden (partner)...", ""},
          {"-", ""}, {"Aangifte (e&x-)partner afsplitsen... ", ""}, {"I&mporteren aangifte partner", ""},
          {"Verwissel aan&gever - partner", ""}, {"-", ""}, {"Te&kstverwerker", ""}, {"A&lmanak Link Editor", ""},
          {"M&igratie huidig bestand", "Ctrl+Alt+M"}, {"S&how TocList", ""}}},
        {"&Help",
         {{"&Help bij dit scherm", "F1"}, {"&Onderwerpen in help", "Ctrl+F1"}, {"-", ""}, {"&Almanak", "Shift+F1"},
          {"-", ""}, {"www.tarvonik.nl", ""}, {"O&nline updatecheck...", ""}, {"&E-mail alertservice...", ""},
          {"RSS &Belastingadvies", ""}, {"RSS &Productservice", ""},
          {"&Quorvix - Professional", ""}, {"S&upport desk e-mailen", ""}, {"-", ""}, {"Lee&smij", ""},
          {"&Database-info", ""}, {"&Info", "Shift+Ctrl+F1"}}},
    };
    return menus;
}

const QList<TVerwacht>& Werkbalk()
{
    static const QList<TVerwacht> werkbalk = {
        {"&Terug", "Alt+Left"}, {"&Verder", "Alt+Right"}, {"-", ""}, {"&Nieuw", "Ctrl+N"}, {"&Openen...", "Ctrl+O"},
        {"&Bestandsbeheer", "F2"}, {"O&pslaan", "Ctrl+S"}, {"-", ""}, {"&Afdrukken...", "Ctrl+P"},
        {"Verzendbestanden aanmaken ", "Ctrl+Alt+A"}, {"-", ""}, {"&Waarschuwingen", "F7"},
        {"Ove&rzicht aangifte", "Alt+F1"}, {"Ov&erzicht jaarstukken", "Alt+F7"}, {"-", ""}, {"Re&kenmachine", "F5"},
        {"&Zoeken...", "F3"}, {"Not&itie", "F8"}, {"-", ""}, {"A&lmanak", "Shift+F1"},
        {"&Quorvix - Professional", ""}, {"&Help bij dit scherm", "F1"},
    };
    return werkbalk;
}

// The actions that do their work today; every other one is shown disabled
// until the part of the program that does its work is there.
const QStringList& GebouwdeActies()
{
    static const QStringList namen = {
        "axNieuw", "axOpenen", "axOpslaan", "axOpslaanAls", "axImporteren", "axPrinterinstellingen", "axAfdrukken",
        "axAfdrukinstellingen", "axSchermafdruk", "axAfsluiten", "axOngedaanMaken", "axKopieren", "axKnippen",
        "axPlakken", "axTerug", "axVerder", "axVorige", "axVolgende", "axRekenmachine", "axHelp", "axAlmanak",
        "axAktiveerTree", "axReopen1", "axReopen2", "axReopen3", "axReopen4", "axReopen5", "axReopen6", "axReopen7",
        "axReopen8", "axReopen9", "axGebruiker", "axDatabaseInfo", "axInstellingenPlanning", "axLeesMij", "axShowErrorLog", "axStartRVX",
        "axWWWtarvonikFiscaal", "axAangifte", "axTotalen", "axVIA", "axVergrendel", "axOntgrendel", "axOntdubbelen",
        "axShowTocList", "axLogIn", "axHerstelVerbinding", "axVrijgevenAangiften", "axAlmanakLinkEditor", "axInspec",
        "axVerzendMeerCert", "axMigratie", "axBelastingplan2019", "axVerzendInstellingen", "axVerzendbestandMaken",
        "axTerugkoppelingKlant", "axWisselAangeverPartner", "axJoinAangifte", "axSplitsAangifte", "axNotitie",
        "axNotitieBewerken",
        "axBestandsbeheer", "axBestandsbeheerGroot", "axConverteren", "axBrievenBewerken", "axEigenTekst", "axTekstverwerker",
        "axAfdrukkenJaarstukken", "axAfdrukSamenvoegenAangever", "axAfdrukSamenvoegenPartner",
        "axOpnieuwConverteren", "axRapportageInstellingen", "axDocumentEigenschappen", "axVerzendverslag",
        "axSerieAfdrukken", "axOpslaggebieden",
    };
    return namen;
}

QString Caption(const char* c) { return QString::fromUtf8(c); }
QKeySequence Toets(const char* t) { return QKeySequence(QString::fromLatin1(t), QKeySequence::PortableText); }

// The box screen stands for the section screens that exist.
class NepScherm : public TTavSubForm {
public:
    explicit NepScherm(TTavHoofdForm* hoofd) : TTavSubForm(hoofd)
    {
        auto* indeling = new QVBoxLayout(this);
        auto* boek = new QStackedWidget(this);
        for (const char* p : {"P1", "P2"}) {
            auto* pagina = new QWidget(boek);
            pagina->setObjectName(QLatin1String(p));
            new QLabel(QStringLiteral("Pagina ") + QLatin1String(p), pagina);
            boek->addWidget(pagina);
        }
        indeling->addWidget(boek);
        ZetNotebook(boek);
    }
    QString AlmanakTrefwoord() const override { return QStringLiteral("Eigen_woning"); }
    void BewaarInvoer() override
    {
        ++bewaard;
        if (fout) throw ETavFout(QStringLiteral("veld kapot"));
    }
    int bewaard = 0;
    bool fout = false;
};

class TestHoofdForm : public TOrvHoofdForm {
public:
    void AanmakenTarvonikNetwerkIni() override {}
    void Calchoofdform() override { ++Berekend; }
    int Berekend = 0;
};

// The communication module of a test: its start, version and mode.
class NepModule : public TRvxFormDLL {
public:
    NepModule(bool start, long double versie, QString modus) : m_start(start), m_versie(versie), m_modus(std::move(modus)) {}
    bool StartRVX() override { return m_start; }
    long double GetVersie() override { return m_versie; }
    QString GetRvxMode() override { return m_modus; }

private:
    bool m_start;
    long double m_versie;
    QString m_modus;
};

class HoofdFrameTest : public InstellingenTest {
protected:
    void SetUp() override
    {
        InstellingenTest::SetUp();
        RegistreerSectieScherm(QStringLiteral("Aangifte"), [](TTavHoofdForm* h) { return new NepScherm(h); });
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return antwoorden.isEmpty() ? antwoord : antwoorden.takeFirst();
        };
    }
    void TearDown() override
    {
        BerekeningsvariantGegevens().SituatieCompleet = false;
        hoofd.reset();
        HerstelSectieSchermen();
        ZetRvxFormDLL(nullptr);
        RvxDiensten() = {};
        InstellingenTest::TearDown();
    }
    TestHoofdForm& Bouw()
    {
        hoofd = std::make_unique<TestHoofdForm>();
        hoofd->BouwTav();
        hoofd->show();
        QCoreApplication::processEvents();
        // The start-up return's situation taken as settled, so that the box
        // screen shows.
        BerekeningsvariantGegevens().SituatieCompleet = true;
        hoofd->GaNaarSubForm(QStringLiteral("Aangifte"));
        QCoreApplication::processEvents();
        return *hoofd;
    }
    QAction* Actie(const QString& naam)
    {
        if (QAction* a = hoofd->TavHoofdFrame1->Actie(naam)) return a;
        return hoofd->Actie(naam);
    }

    std::unique_ptr<TestHoofdForm> hoofd;
    QList<int> antwoorden;
};

// Every menu opened offscreen, item by item against the table: caption (with
// its accelerator), shortcut, separators and the sub-menu.
TEST_F(HoofdFrameTest, ElkMenuVolgensDeTabel)
{
    hoofd = std::make_unique<TestHoofdForm>();
    QMenuBar* balk = hoofd->TavActionPanel1->ActionMainMenuBar;
    const QList<QAction*> menuActies = balk->actions();
    ASSERT_EQ(menuActies.size(), Menus().size());
    for (int m = 0; m < Menus().size(); ++m) {
        const auto& [naam, items] = Menus().at(m);
        QMenu* menu = menuActies.at(m)->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menuActies.at(m)->text(), Caption(naam));
        menu->popup(QPoint(0, 0));
        QCoreApplication::processEvents();
        EXPECT_TRUE(menu->isVisible()) << naam;
        const QList<QAction*> acties = menu->actions();
        ASSERT_GE(acties.size(), items.size()) << naam;
        for (int i = 0; i < items.size(); ++i) {
            const TVerwacht& v = items.at(i);
            QAction* a = acties.at(i);
            if (QLatin1String(v.caption) == QLatin1String("-")) {
                EXPECT_TRUE(a->isSeparator()) << naam << " " << i;
                continue;
            }
            EXPECT_EQ(a->text(), Caption(v.caption)) << naam << " " << i;
            EXPECT_EQ(a->shortcut(), Toets(v.sneltoets)) << naam << " " << v.caption;
        }
        menu->hide();
        if (QLatin1String(naam) == QLatin1String("&Bestand")) {
            // The nine reopen items close the menu; the sub-menu of the merge print.
            EXPECT_EQ(acties.size(), items.size() + 9);
            QMenu* sub = acties.at(16)->menu();
            ASSERT_NE(sub, nullptr);
            ASSERT_EQ(sub->actions().size(), 2);
            EXPECT_EQ(sub->actions().at(0)->text(), QStringLiteral("&aangever"));
            EXPECT_EQ(sub->actions().at(1)->text(), QStringLiteral("&partner"));
        } else {
            EXPECT_EQ(acties.size(), items.size()) << naam;
        }
        // No glyphs in "&Controle".
        if (QLatin1String(naam) == QLatin1String("&Controle")) {
            for (QAction* a : acties) {
                EXPECT_TRUE(a->icon().isNull()) << a->text().toStdString();
            }
        }
    }
    const QList<QAction*> knoppen = hoofd->TavActionPanel1->ActionToolBar->actions();
    ASSERT_EQ(knoppen.size(), Werkbalk().size());
    for (int i = 0; i < knoppen.size(); ++i) {
        const TVerwacht& v = Werkbalk().at(i);
        if (QLatin1String(v.caption) == QLatin1String("-")) {
            EXPECT_TRUE(knoppen.at(i)->isSeparator()) << i;
            continue;
        }
        EXPECT_EQ(knoppen.at(i)->text(), Caption(v.caption)) << i;
        EXPECT_EQ(knoppen.at(i)->shortcut(), Toets(v.sneltoets)) << v.caption;
    }
    // The captions the main form gives the frame's actions.
    EXPECT_EQ(Actie(QStringLiteral("axConverteren"))->text(), QStringLiteral("Converteren"));
    EXPECT_EQ(Actie(QStringLiteral("axOpslaggebieden"))->text(), QStringLiteral("Opslaggebieden wijzigen..."));
    EXPECT_EQ(Actie(QStringLiteral("axAlmanak"))->toolTip(), QStringLiteral("Onderwerpen  in de Vexilor IB Almanak"));
}

// An action without its work is disabled for good, never hidden for that
// reason: a screen enabling it by name leaves it disabled. The menu item of
// a hidden action is hidden; an item the layout hides stays hidden.
TEST_F(HoofdFrameTest, NietBeschikbareActiesBlijvenUitgeschakeld)
{
    Bouw();
    for (const TActieDef& def : ActieDefs()) {
        QAction* a = Actie(QLatin1String(def.naam));
        ASSERT_NE(a, nullptr) << def.naam;
        const bool gebouwd = GebouwdeActies().contains(QLatin1String(def.naam));
        EXPECT_EQ(IsNietBeschikbaar(a), !gebouwd) << def.naam;
        if (!gebouwd) {
            a->setEnabled(true);
            EXPECT_FALSE(a->isEnabled()) << def.naam;
        }
    }
    // The section screen that exists is offered, the others not yet.
    EXPECT_TRUE(Actie(QStringLiteral("axAangifte"))->isEnabled());
    EXPECT_FALSE(Actie(QStringLiteral("axPersoon"))->isEnabled());
    // Hidden at run time: the item follows its action; "&Migreren..." stays hidden.
    QMenu* bestand = hoofd->TavActionPanel1->ActionMainMenuBar->actions().at(0)->menu();
    auto item = [bestand](const char* tekst) -> QAction* {
        for (QAction* a : bestand->actions())
            if (a->text() == QString::fromUtf8(tekst)) return a;
        return nullptr;
    };
    ASSERT_NE(item("Op&slaan als..."), nullptr);
    EXPECT_FALSE(item("Op&slaan als...")->isVisible());
    EXPECT_FALSE(item("&Importeren...")->isVisible());
    EXPECT_TRUE(item("&Migratie manager..")->isVisible());
    Actie(QStringLiteral("axMigratie"))->setVisible(true);
    EXPECT_FALSE(item("&Migreren...")->isVisible());
    // A disabled action's shortcut does not run it; the enabled one's does.
    int afgedrukt = 0;
    QObject::connect(Actie(QStringLiteral("axRekenmachine")), &QAction::triggered, hoofd.get(), [&afgedrukt] { ++afgedrukt; });
    Actie(QStringLiteral("axRekenmachine"))->setEnabled(false);
    QTest::keyClick(hoofd.get(), Qt::Key_F5);
    EXPECT_EQ(afgedrukt, 0);
}

// Every action a screen or the main form runs by name is found by the
// window's one lookup, whether the main form or its frame holds it: a name
// that finds nothing leaves its button doing nothing.
TEST_F(HoofdFrameTest, ElkeActieOpNaamBestaat)
{
    Bouw();
    static const QRegularExpression aanroep(QStringLiteral(R"re(Actie\((?:QStringLiteral|QLatin1String)\("(ax\w+)"\)\))re"));
    QSet<QString> namen;
    for (const char* map : {"screens", "shell"}) {
        QDirIterator it(QStringLiteral(IB_BRONMAP "/") + QLatin1String(map), {QStringLiteral("*.cpp")}, QDir::Files);
        while (it.hasNext()) {
            QFile f(it.next());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
            for (auto m = aanroep.globalMatch(QString::fromUtf8(f.readAll())); m.hasNext();) namen << m.next().captured(1);
        }
    }
    EXPECT_TRUE(namen.contains(QStringLiteral("axInstellingenPlanning")));
    for (const QString& naam : namen) EXPECT_NE(hoofd->Actie(naam), nullptr) << naam.toStdString();
    // The status screen's "Instellingen planning..." reaches the frame's action.
    EXPECT_EQ(hoofd->Actie(QStringLiteral("axinstellingenplanning")),
              hoofd->TavHoofdFrame1->Actie(QStringLiteral("axInstellingenPlanning")));
}

// Each key has one action in the window: a key pressed while the menu bar
// has the focus (after Alt) runs its action at once, however the focus
// lies, and no two enabled actions answer to one key.
TEST_F(HoofdFrameTest, ElkeToetsEenActie)
{
    Bouw();
    QApplication::setActiveWindow(hoofd.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(hoofd.get()));
    QAction* aangifte = Actie(QStringLiteral("axAangifte"));
    ASSERT_TRUE(aangifte->isEnabled());
    int getoond = 0;
    QObject::connect(aangifte, &QAction::triggered, hoofd.get(), [&getoond] { ++getoond; });
    QMenuBar* balk = hoofd->TavActionPanel1->ActionMainMenuBar;
    QToolBar* werkbalk = hoofd->TavActionPanel1->ActionToolBar;
    // A button of the toolbar holding the focus.
    QWidget* knop = nullptr;
    for (QAction* a : werkbalk->actions())
        if (!knop && qobject_cast<TActieItem*>(a)) knop = werkbalk->widgetForAction(a);
    ASSERT_NE(knop, nullptr);
    for (QWidget* focus : {static_cast<QWidget*>(hoofd.get()), static_cast<QWidget*>(balk), knop}) {
        focus->setFocus();
        getoond = 0;
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : hoofd.get(), Qt::Key_F3,
                        Qt::ControlModifier);
        EXPECT_EQ(getoond, 1) << focus->metaObject()->className();
    }
    const QStringList dubbel = sneltoetsen::DubbeleSneltoetsen(hoofd.get());
    EXPECT_TRUE(dubbel.isEmpty()) << dubbel.join(u'\n').toStdString();
    // An open menu shows the keys of its items.
    QMenu* onderwerpen = balk->actions().at(2)->menu();
    onderwerpen->popup(QPoint(0, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(onderwerpen->actions().at(0)->shortcut(), Toets("Ctrl+F6"));
    onderwerpen->hide();
}

// The header shows the section screens as tabs; a tab click shows the
// screen; the info bar has its labels; the recent returns fill the reopen
// items from the second entry on.
TEST_F(HoofdFrameTest, KopInfobalkEnRecenteAangiften)
{
    Bouw();
    ASSERT_EQ(hoofd->Kop, hoofd->TavHoofdFrame1->TavHeader1);
    ASSERT_EQ(hoofd->InfoBalk, hoofd->TavHoofdFrame1->InfoBar);
    EXPECT_EQ(hoofd->Kop->Tabs(), QStringList{QStringLiteral("Aangifte")});
    EXPECT_EQ(hoofd->Kop->ActiveTab(), QStringLiteral("Aangifte"));
    EXPECT_EQ(hoofd->InfoBalk->Aantal(), 4);
    ASSERT_TRUE(hoofd->Kop->OnTabClick);
    hoofd->Kop->OnTabClick(QStringLiteral("Aangifte"));
    EXPECT_EQ(hoofd->ActieveSubForm(), hoofd->GeefSubForm(QStringLiteral("Aangifte")));
    // The breadcrumb of the page on screen and the address check by key.
    EXPECT_FALSE(hoofd->Kop->Kruimelpad().isEmpty());
    int nummer = -1;
    ASSERT_TRUE(hoofd->Kop->OnCheckAdress);
    EXPECT_TRUE(hoofd->Kop->OnCheckAdress(QStringLiteral("P2"), nummer));
    EXPECT_GE(nummer, 0);
    EXPECT_FALSE(hoofd->Kop->OnCheckAdress(QStringLiteral("bestaat niet"), nummer));

    hoofd->Bestandsnamen = {QStringLiteral("open/d1"), QStringLiteral("Jansen/d12"), QStringLiteral("Pieters/d13")};
    hoofd->OnBestandenGewijzigd(hoofd->Bestandsnamen);
    EXPECT_EQ(Actie(QStringLiteral("axReopen1"))->text(), QStringLiteral("&1. Jansen"));
    EXPECT_TRUE(Actie(QStringLiteral("axReopen2"))->isVisible());
    EXPECT_FALSE(Actie(QStringLiteral("axReopen3"))->isVisible());
    // The dialog chain's hint in the info bar.
    hoofd->StartDialoogKeten(hoofd.get());
    EXPECT_EQ(hoofd->InfoBalk->Speciaal(), QStringLiteral("Esc - sluit venster"));
    hoofd->EindeDialoogKeten();
    EXPECT_TRUE(hoofd->InfoBalk->Speciaal().isEmpty());
    // The page buttons lie over the section screen.
    EXPECT_TRUE(hoofd->TavHoofdFrame1->sbNotitie->isVisible());
}

// A read-only return: " (uitgenomen)" when it is taken out, otherwise
// " (alleen-lezen)"; without a return only the program's name and version.
TEST_F(HoofdFrameTest, CaptionVanHetHoofdvenster)
{
    Bouw();
    const QString basis = QStringLiteral("Vexilor Desktop ORV Programma 2022 Database ") + GetVersieNummer();
    EXPECT_EQ(hoofd->windowTitle(), basis);
    HuidigBestand() = QStringLiteral("Jansen");
    ZetPersoonVeld(0, 10055, QStringLiteral("K12"));
    hoofd->VulCaption();
    EXPECT_EQ(hoofd->windowTitle(), basis + QStringLiteral("  Jansen"));
    EXPECT_TRUE(hoofd->Kop->Caption().startsWith(QStringLiteral("K12 - ")));
    hoofd->AlleenLezen = true;
    hoofd->IsUitgenomen = true;
    hoofd->VulCaption();
    EXPECT_EQ(hoofd->windowTitle(), basis + QStringLiteral("  Jansen (uitgenomen)"));
    hoofd->IsUitgenomen = false;
    hoofd->VulCaption();
    EXPECT_EQ(hoofd->windowTitle(), basis + QStringLiteral("  Jansen (alleen-lezen)"));
    hoofd->AlleenLezen = false;
    HuidigBestand().clear();
}

// The page on screen printed as an image on one page.
TEST_F(HoofdFrameTest, AfdrukkenDruktDePaginaAf)
{
    Bouw();
    QTemporaryDir uit;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(uit.filePath(QStringLiteral("pagina.pdf")));
    ASSERT_NE(hoofd->ActieveSubForm(), nullptr);
    hoofd->ActieveSubForm()->DrukPaginaAf(&printer);
    QFile pdf(printer.outputFileName());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    QPainter niets;
    EXPECT_THROW(DrukBitmapGeschaald(niets, QImage(10, 10, QImage::Format_RGB32), 0, 0, 1), ETavFout);
}

// The alert timer stands still while the alert list or its settings are
// open, and runs again when they close.
TEST_F(HoofdFrameTest, AlertTimerStaatStilTijdensDeAlertDialogen)
{
    RegistreerEkaAlert();
    Bouw();
    TTavHoofdFrame* frame = hoofd->TavHoofdFrame1;
    for (const char* naam : {"axEKAalert", "axEkaAlertInst"}) {
        frame->EkaTimer.start();
        bool dialoogOpen = false, timerLiep = true;
        // Runs in the dialog's own event loop, while it is open.
        QTimer::singleShot(0, frame, [&] {
            dialoogOpen = QApplication::activeModalWidget() != nullptr;
            timerLiep = frame->EkaTimer.isActive();
        });
        Actie(QString::fromLatin1(naam))->trigger();
        EXPECT_TRUE(dialoogOpen) << naam;
        EXPECT_FALSE(timerLiep) << naam;
        EXPECT_TRUE(frame->EkaTimer.isActive()) << naam;
    }
    frame->EkaTimer.stop();
}

// The communication module: an old version and the file version each warn;
// without the storage area the question comes only where the storage areas
// can be set, and No turns the start off for good.
TEST_F(HoofdFrameTest, CommunicatieModuleStarten)
{
    ZetRvxFormDLL(std::make_unique<NepModule>(true, 12.65L, QStringLiteral("classic")));
    Bouw();
    TTavHoofdFrame* frame = hoofd->TavHoofdFrame1;
    EXPECT_FALSE(frame->RvxGestart);  // no storage area: no question without its dialog
    EXPECT_TRUE(meldingen.filter(QStringLiteral("Opslaggebied Zendvalk")).isEmpty());
    // A fresh installation got the module's standard storage area, with the
    // start from this program switched off: there is no module to start.
    EXPECT_EQ(hoofd->LeesIniTekst(hoofd->ProgrammaSectie(), QStringLiteral("StartRVX"), QString()), QStringLiteral("0"));

    // A module installed in its storage area: its program and settings file.
    QTemporaryDir bapi;
    QDir().mkpath(bapi.path() + QStringLiteral("/DLL"));
    const std::pair<const char*, const char*> bestanden[] = {{"/DLL/RvxClassic.exe", "x"},
                                                             {"/DLL/RVX.INI", "[RVX]\nRvxMode=Classic\nVersie=12.6\n"}};
    for (const auto& [naam, inhoud] : bestanden) {
        QFile f(bapi.path() + QLatin1String(naam));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
    }
    hoofd->SchrijfIniTekst(QStringLiteral("Bapi"), QStringLiteral("Bapi_DIR"), bapi.path());
    hoofd->SchrijfIniBoolean(hoofd->ProgrammaSectie(), QStringLiteral("StartRVX"), true);
    meldingen.clear();
    frame->StartRvxModule();
    EXPECT_TRUE(frame->RvxGestart);
    ASSERT_EQ(meldingen.size(), 2) << meldingen.join(u'|').toStdString();
    EXPECT_TRUE(meldingen.at(0).contains(QLatin1String("(12.6.5)")));
    EXPECT_TRUE(meldingen.at(1).startsWith(QStringLiteral("U gebruikt nu de Classic versie")));

    // A storage area that is gone: the question, where the areas can be set.
    hoofd->SchrijfIniTekst(QStringLiteral("Bapi"), QStringLiteral("Bapi_DIR"), bapi.path() + QStringLiteral("/weg"));
    int dialogen = 0;
    RvxDiensten().opslaggebiedenDialoog = [&dialogen](bool&) {
        ++dialogen;
        return false;
    };
    meldingen.clear();
    antwoorden = {mr::No};
    frame->StartRvxModule();
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("Opslaggebied Zendvalk niet gevonden.\r\nWilt u dit opslaggebied nu instellen?")});
    EXPECT_EQ(hoofd->LeesIniTekst(hoofd->ProgrammaSectie(), QStringLiteral("StartRVX"), QString()), QStringLiteral("0"));
    meldingen.clear();
    frame->StartRvxModule();
    EXPECT_TRUE(meldingen.isEmpty());
    EXPECT_EQ(dialogen, 0);
    // Not running: "Start Zendvalk" tells where to switch it on.
    frame->RvxGestart = false;
    Actie(QStringLiteral("axStartRVX"))->trigger();
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen.at(0).startsWith(QStringLiteral("Om de Zendvalk te kunnen starten")));
}

// Without the wrapper the start reports it once and the program goes on.
TEST_F(HoofdFrameTest, ZonderModuleEenFoutmelding)
{
    Bouw();
    EXPECT_EQ(meldingen.filter(QStringLiteral("Fout bij opstarten RVX:RVXformDLL niet created!")).size(), 1)
        << meldingen.join(u'|').toStdString();
    EXPECT_FALSE(hoofd->IsBeeindigd());
}

// "Almanak" of the help menu: without link files the reason there are none;
// with them the topics window for the keyword of the page on screen, which
// only informs. A request while it is open leaves it as it is.
TEST_F(HoofdFrameTest, AlmanakToontDeOnderwerpenVanDePagina)
{
    Bouw();
    QAction* almanak = Actie(QStringLiteral("axAlmanak"));
    meldingen.clear();
    almanak->trigger();
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen.first().startsWith(QStringLiteral("Het koppelingsbestand tussen software en almanak (*.eal) ontbreekt")));

    TTavAlmanak& links = hoofd->TavHoofdFrame1->Almanak;
    const QByteArray programma = links.ProgrammaSleutel.toLatin1();
    QTemporaryDir map;
    for (const auto& [naam, inhoud] :
         {std::pair{"a.eal", EalBestand("IBA2021", "Almanak A", {programma},
                                         {{"Eigen woning", "Hypotheekrente", {"eigen_woning"}}, {"Giften", "", {"giften"}}})},
          std::pair{"b.eal", EalBestand("IBB2021", "Almanak B", {programma}, {{"Bijleenregeling", "", {"Eigen_Woning"}}})}}) {
        QFile f(map.filePath(QLatin1String(naam)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
    }
    links.LeesLinkBestanden(map.path());
    meldingen.clear();
    almanak->trigger();
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
    auto* venster = hoofd->findChild<TAlmanakSelectDlg*>();
    ASSERT_NE(venster, nullptr);
    EXPECT_TRUE(venster->isVisible());
    EXPECT_EQ(venster->windowTitle(), QStringLiteral("Relevante onderwerpen in Vexilor Almanak"));
    ASSERT_EQ(venster->lbEla->count(), 2);
    EXPECT_EQ(venster->lbEla->item(0)->text(), QStringLiteral("Bijleenregeling"));
    EXPECT_EQ(venster->lbEla->item(1)->text(), QStringLiteral("Eigen woning (Hypotheekrente)"));
    EXPECT_EQ(venster->lbAlmanakName->text(), QStringLiteral("In Almanak B"));
    venster->lbEla->setCurrentRow(1);
    EXPECT_EQ(venster->lbAlmanakName->text(), QStringLiteral("In Almanak A"));
    EXPECT_TRUE(venster->cbKleuren->isVisibleTo(venster));
    venster->cbAlles->setChecked(true);
    EXPECT_EQ(venster->lbEla->count(), 3);
    EXPECT_FALSE(venster->bbElaOk->isEnabled());
    almanak->trigger();
    EXPECT_TRUE(venster->cbAlles->isChecked());
    // Closed and asked again: the same window, with the page's topics.
    venster->bbTerug->click();
    EXPECT_FALSE(venster->isVisible());
    almanak->trigger();
    EXPECT_EQ(hoofd->findChildren<TAlmanakSelectDlg*>().size(), 1);
    EXPECT_TRUE(venster->isVisible());
    EXPECT_FALSE(venster->cbAlles->isChecked());
    EXPECT_EQ(venster->lbEla->count(), 2);
    // "op cd-rom" is offered only while the reader has the document of an
    // almanac's code on disk.
    EXPECT_FALSE(links.DocumentOpSchijf());
    EXPECT_FALSE(venster->cbOpCdRom->isEnabled());
    venster->close();
    QTemporaryDir gedeeld;
    const QByteArray was = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", gedeeld.path().toLocal8Bit());
    ASSERT_TRUE(QDir(gedeeld.path()).mkpath(QStringLiteral("Tarvonik")));
    QFile ini(gedeeld.filePath(QStringLiteral("Tarvonik/Tarvonik.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[IBB2021]\r\nDatabestand=" + gedeeld.filePath(QStringLiteral("b.dat")).toLocal8Bit() + "\r\n");
    ini.close();
    EXPECT_FALSE(links.DocumentOpSchijf());
    QFile(gedeeld.filePath(QStringLiteral("b.dat"))).open(QIODevice::WriteOnly);
    EXPECT_TRUE(links.DocumentOpSchijf());
    almanak->trigger();
    EXPECT_TRUE(venster->cbOpCdRom->isEnabled());
    venster->close();
    qputenv("XDG_DATA_DIRS", was);
}

// The one-time update notice: "Deze melding niet meer weergeven" stores that
// it is no longer wanted; closing without it leaves the setting as it was.
TEST_F(HoofdFrameTest, UpdateMeldingNietMeerWeergeven)
{
    Bouw();
    for (const bool vink : {false, true}) {
        TdlgUpdateMelding melding(StandaardWebsite(), hoofd.get());
        melding.cbxMeldingWeergeven->setChecked(vink);
        melding.btnAfsluiten->click();
        EXPECT_EQ(hoofd->LeesIniGetal(hoofd->ProgrammaSectie(), QStringLiteral("UpdateMelding"), -1), vink ? 0 : -1);
    }
}

// The update check names this edition and its module: from the program
// section's settings, by default the program's code and module 2.
TEST_F(HoofdFrameTest, UpdatecheckMetProductcodeEnModule)
{
    Bouw();
    const QString sectie = hoofd->ProgrammaSectie();
    EXPECT_TRUE(HuidigeUpdate().UpdateCheckAdres().contains(QStringLiteral("&ProdID=") + sectie + QStringLiteral("&Versie=")));
    EXPECT_TRUE(HuidigeUpdate().UpdateCheckAdres().endsWith(QStringLiteral("&ModuleID=2")));
    hoofd->SchrijfIniTekst(sectie, QStringLiteral("ProdIDStr"), QStringLiteral("IB21"));
    hoofd->SchrijfIniGetal(sectie, QStringLiteral("ModuleID"), 3);
    EXPECT_TRUE(HuidigeUpdate().UpdateCheckAdres().contains(QStringLiteral("&ProdID=IB21&Versie=")));
    EXPECT_TRUE(HuidigeUpdate().UpdateCheckAdres().endsWith(QStringLiteral("&ModuleID=3")));
}

// The print dialog opens on figures recalculated for the current
// enterprise (its investment deductions and the return's take-over).
TEST_F(HoofdFrameTest, AfdrukkenRekentEerst)
{
    Bouw();
    const int voor = hoofd->Berekend;
    int bijDialoog = -1;
    Beantwoord<TfrmAfdruk>([&](TfrmAfdruk* d) {
        bijDialoog = hoofd->Berekend;
        d->reject();
    });
    hoofd->Afdrukken();
    EXPECT_GT(bijDialoog, voor);
}

// Leaving the program commits the field being edited on the page on screen;
// an error there is reported and the program goes on.
TEST_F(HoofdFrameTest, VerlatenVanHetProgrammaRondtDeInvoerAf)
{
    Bouw();
    auto* scherm = dynamic_cast<NepScherm*>(hoofd->ActieveSubForm());
    ASSERT_NE(scherm, nullptr);
    meldingen.clear();
    OnApplicationDeActivate();
    EXPECT_EQ(scherm->bewaard, 1);
    scherm->fout = true;
    OnApplicationDeActivate();
    EXPECT_EQ(scherm->bewaard, 2);
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen.first().contains(QStringLiteral("Fout in OnApplicationDeActivate: \r\nveld kapot")));
    scherm->fout = false;
}

}  // namespace

// The glyphs are kept per style: asked again they are the same pictures, and
// after a change of style they are the new style's.
TEST(KnopGlyphen, BlijvenPerStijl)
{
    const QIcon eerst = KnopGlyph(15);
    ASSERT_FALSE(eerst.isNull());
    EXPECT_EQ(KnopGlyph(15).cacheKey(), eerst.cacheKey());
    EXPECT_TRUE(KnopGlyph(99).isNull());
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    const QIcon nieuw = KnopGlyph(15);
    EXPECT_NE(nieuw.cacheKey(), eerst.cacheKey());
    EXPECT_EQ(nieuw.pixmap(16).toImage(), QApplication::style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(16).toImage());
}
