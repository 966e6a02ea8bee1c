/*
 * Builds the frame inside the main window (header, tree beside page, button bar, info bar) and the
 * actions behind its buttons. The constructor makes the controls first, then the actions, then
 * fills the window's hooks; after that the window drives the frame, with a page start refreshing
 * the enabled states and a finished window build starting the alert timer. The width is divided
 * again at every resize, so that the page keeps its fixed width. m_hoofd is null without a main
 * window and again once LaatHoofdFormLos has run, and RvxGestart remembers whether the send module
 * runs. The timer turns the results of the EKA check into visible buttons.
 */
#include "shell/tavhoofdframeform.h"

#include "controls/basiscontrolsform.h"
#include "controls/databaseinfodialog.h"
#include "controls/infobarform.h"
#include "controls/kleurenfontform.h"
#include "controls/kleurschema.h"
#include "controls/resultatenwindow.h"
#include "controls/tavheaderform.h"
#include "controls/tavimages.h"
#include "database/datamodule.h"
#include "database/klantenlijst.h"
#include "database/rechten.h"
#include "filing/rvxformdll.h"
#include "filing/rvxmappen.h"
#include "filing/rvxstandaard.h"
#include "foundation/errormessage.h"
#include "foundation/inilocaties.h"
#include "foundation/programmas.h"
#include "foundation/tavfout.h"
#include "foundation/tavinifile.h"
#include "shell/actionpanelform.h"
#include "shell/almanakselectdialog.h"
#include "shell/hoofdacties.h"
#include "shell/instellingenplanningdialog.h"
#include "shell/tavdbhoofdform.h"
#include "shell/tavsubform.h"
#include "workflow/ekawaarschuwing.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The margin in pixels left of, above and below the splitter, and also the gap between the page
// buttons and the right edge of the page panel.
constexpr int kRandBreedte = 9;
// SchikPaginaKnoppen places two buttons and one margin side by side at the top right. The room
// reserved under kPaginaKnoppenRuimte has to match that sum, so a change to one of the sizes alone
// stops the build here.
static_assert(kPaginaKnoppenRuimte == 2 * kPaginaKnopMaat + kRandBreedte);
constexpr int kSplitterBreedte = 8;
constexpr int kMinBoomBreedte = 40;

// Gives the text of an exception for a message box: an ETavFout carries its own Melding, and for
// other exceptions what() is read as UTF-8.
QString Tekst(const std::exception& e)
{
    if (const auto* f = dynamic_cast<const ETavFout*>(&e)) return f->Melding();
    return QString::fromUtf8(e.what());
}

// Makes a plain strip that serves as coloured margin. A child QWidget does not paint its palette's
// background by itself, so without the fill flag the colour given later would not show.
QWidget* Strook(QWidget* ouder, const char* naam)
{
    auto* w = new QWidget(ouder);
    w->setObjectName(QLatin1String(naam));
    w->setAutoFillBackground(true);
    return w;
}

// Changes the Window role on a copy of the widget's palette, so its other palette colours stay as
// they were.
void ZetAchtergrondKleur(QWidget* w, TKleur kleur)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, NaarQKleur(kleur));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

const QString kAlmanakOntbreekt = QStringLiteral(
    "Het koppelingsbestand tussen software en almanak (*.eal) ontbreekt\r\n\r\nDat kan verschillende redenen hebben: "
    "\r\n- U werkt niet met de nieuwste versie, of\r\n- De almanak is nog niet verschenen, of \r\n- Het bestand is nog "
    "niet gemaakt");

}  // namespace

// The order matters: MaakActies ties actions to buttons that BouwBesturing makes, and the hooks
// set by KoppelHoofdForm look up actions by name. The visibility settings at the end also need the
// actions to exist.
TTavHoofdFrame::TTavHoofdFrame(QWidget* eigenaar) : QWidget(eigenaar)
{
    setObjectName(QStringLiteral("TavHoofdFrame1"));
    // Null when the owner is not a TTavHoofdForm. The frame is then still built, but the actions
    // that work on the window get no work from the table in MaakActies and no hooks are set.
    m_hoofd = qobject_cast<TTavHoofdForm*>(eigenaar);
    BouwBesturing();
    // The almanac link files lie beside the program.
    Almanak.ProgrammaSleutel = TTavAlmanak::ProgrammaSleutelVan(QCoreApplication::applicationFilePath());
    Almanak.LeesLinkBestanden(QCoreApplication::applicationDirPath());
    {
        // The block closes the ini file object as soon as the newer link files have been read,
        // before the actions are made.
        TTavIniFile lokaal(LokaleIniNaam());
        Almanak.LeesNieuwereLinkBestanden(lokaal, QCoreApplication::applicationDirPath());
    }
    MaakActies();
    EkaTimer.setInterval(1000);
    connect(&EkaTimer, &QTimer::timeout, this, &TTavHoofdFrame::EkaTimerTimer);
    if (m_hoofd) KoppelHoofdForm();

    // What the frame's layout leaves to run time.
    LInfoTekst->clear();
    for (const char* naam : {"axDatabaseInfo", "axGebruiker", "axInstellingenPlanning"}) Actie(QLatin1String(naam))->setVisible(true);
    Actie(QStringLiteral("axOpslaanAls"))->setVisible(false);
    EkaTimer.stop();
    Actie(QStringLiteral("axEKAalert"))->setVisible(false);
    Actie(QStringLiteral("axEkaAlertInst"))->setVisible(false);
    sbEKAtermijn->hide();
    sbNieuweEKAs->hide();
    // No help file ships: there is no local copy to offer and no contents.
    Actie(QStringLiteral("axLokaleHelpMap"))->setVisible(false);
    Actie(QStringLiteral("axHelpOnderwerpen"))->setVisible(false);
    // An empty list is passed so that the reopen entries start from a known state, until the
    // window reports its recent files through OnBestandenGewijzigd.
    WerkHeropenMenuBij({});
}

// The timer stops before the wait, so no later tick can start another check once the running one
// has been waited for. The hooks go last, because they hold a pointer to this frame.
TTavHoofdFrame::~TTavHoofdFrame()
{
    m_vernietigd = true;
    EkaTimer.stop();
    WachtOpEKAwarning();
    LaatHoofdFormLos();
}

// Clears the same ten hooks that KoppelHoofdForm sets; a hook added there must be added here too,
// or the window would call into a destroyed frame. It is reached from OnVernietigen and from the
// destructor, and whichever comes second returns at once because m_hoofd is already null.
void TTavHoofdFrame::LaatHoofdFormLos()
{
    if (!m_hoofd) return;
    m_hoofd->OnKleurSchemaGewijzigd = nullptr;
    m_hoofd->OnBestandenGewijzigd = nullptr;
    m_hoofd->OnVensterResizing = nullptr;
    m_hoofd->OnPaginaGestart = nullptr;
    m_hoofd->OnVensterGebouwd = nullptr;
    m_hoofd->OnVernietigen = nullptr;
    m_hoofd->OnAlleenLezenGewijzigd = nullptr;
    m_hoofd->OnToonCommunicatieModule = nullptr;
    m_hoofd->OnStartCommunicatieModule = nullptr;
    m_hoofd->OnWaarschuwingIcoon = nullptr;
    m_hoofd = nullptr;
}

// ------------------------------------------------------------- controls

void TTavHoofdFrame::BouwBesturing()
{
    // Four rows without gaps: the top panel, the base panel that takes the spare height, the
    // button bar and the info bar. The base panel holds the left margin and a middle column, in
    // which the splitter stands between the upper and lower margins.
    auto* indeling = new QVBoxLayout(this);
    indeling->setContentsMargins(0, 0, 0, 0);
    indeling->setSpacing(0);

    pBovenaan = new TTavPanel(this);
    pBovenaan->setObjectName(QStringLiteral("pBovenaan"));
    pBovenaan->setFixedHeight(60);
    auto* boven = new QVBoxLayout(pBovenaan);
    boven->setContentsMargins(0, 0, 0, 0);
    boven->setSpacing(0);
    pRandjeOnderToolBar = Strook(pBovenaan, "pRandjeOnderToolBar");
    // The strip takes 4 of the panel's 60 pixels, which leaves 56 for the header.
    pRandjeOnderToolBar->setFixedHeight(4);
    TavHeader1 = new TTavHeader(pBovenaan);
    TavHeader1->setObjectName(QStringLiteral("TavHeader1"));
    boven->addWidget(pRandjeOnderToolBar);
    boven->addWidget(TavHeader1, 1);

    pBasisPanel = new QWidget(this);
    pBasisPanel->setObjectName(QStringLiteral("pBasisPanel"));
    auto* basis = new QHBoxLayout(pBasisPanel);
    basis->setContentsMargins(0, 0, 0, 0);
    basis->setSpacing(0);
    pWitRandjeLinks = Strook(pBasisPanel, "pWitRandjeLinks");
    pWitRandjeLinks->setFixedWidth(kRandBreedte);
    auto* midden = new QWidget(pBasisPanel);
    auto* kolom = new QVBoxLayout(midden);
    kolom->setContentsMargins(0, 0, 0, 0);
    kolom->setSpacing(0);
    pWitRandjeBoven = Strook(midden, "pWitRandjeBoven");
    pWitRandjeBoven->setFixedHeight(kRandBreedte);
    pWitRandjeBeneden = Strook(midden, "pWitRandjeBeneden");
    pWitRandjeBeneden->setFixedHeight(kRandBreedte);
    cxSplitter1 = new QSplitter(Qt::Horizontal, midden);
    cxSplitter1->setObjectName(QStringLiteral("cxSplitter1"));
    cxSplitter1->setHandleWidth(kSplitterBreedte);
    // Dragging the divider cannot fold a panel away to nothing; the tree stops at kMinBoomBreedte,
    // 40 pixels.
    cxSplitter1->setChildrenCollapsible(false);
    pTreeList = new QWidget(cxSplitter1);
    pTreeList->setObjectName(QStringLiteral("pTreeList"));
    pTreeList->setMinimumWidth(kMinBoomBreedte);
    pFormulier = new QWidget(cxSplitter1);
    pFormulier->setObjectName(QStringLiteral("pFormulier"));
    pFormulier->setAutoFillBackground(true);
    // The tree gets index 0 and the page index 1. The stretch factors here and the pairs given to
    // setSizes in VerdeelBoomEnPagina rely on that order.
    cxSplitter1->addWidget(pTreeList);
    cxSplitter1->addWidget(pFormulier);
    // Extra width goes to the tree and none to the page, in line with the fixed page width.
    cxSplitter1->setStretchFactor(0, 1);
    cxSplitter1->setStretchFactor(1, 0);
    kolom->addWidget(pWitRandjeBoven);
    kolom->addWidget(cxSplitter1, 1);
    kolom->addWidget(pWitRandjeBeneden);
    basis->addWidget(pWitRandjeLinks);
    basis->addWidget(midden, 1);

    // The page buttons of notes and warnings stand at the page panel's top right.
    sbNotitie = new TTavSpeedButton(pFormulier);
    sbNotitie->setObjectName(QStringLiteral("sbNotitie"));
    sbNotitie->setFixedSize(kPaginaKnopMaat, kPaginaKnopMaat);
    sbNotitie->setAutoRaise(true);
    sbWarningLocaal = new TTavSpeedButton(pFormulier);
    sbWarningLocaal->setObjectName(QStringLiteral("sbWarningLocaal"));
    sbWarningLocaal->setFixedSize(kPaginaKnopMaat, kPaginaKnopMaat);
    sbWarningLocaal->setAutoRaise(true);
    sbWarningLocaal->hide();

    pKnoppenbalk = new TTavPanel(this);
    pKnoppenbalk->setObjectName(QStringLiteral("pKnoppenbalk"));
    pKnoppenbalk->setFixedHeight(24);
    pKnoppenbalk->SetGradient(true);
    auto* balk = new QHBoxLayout(pKnoppenbalk);
    balk->setContentsMargins(4, 2, 4, 2);
    balk->setSpacing(2);
    LInfoTekst = new QLabel(pKnoppenbalk);
    LInfoTekst->setObjectName(QStringLiteral("LInfoTekst"));
    // A height of 20 fits the bar of 24 exactly, with its margins of 2 above and below.
    auto maakKnop = [this](const char* naam, int breedte) {
        auto* knop = new TTavSpeedButton(pKnoppenbalk);
        knop->setObjectName(QLatin1String(naam));
        knop->setFixedSize(breedte, 20);
        knop->setAutoRaise(true);
        return knop;
    };
    // Both alert buttons trigger the same action, axEKAalert. EkaTimerTimer decides which of the
    // two is visible, and it never shows both.
    sbNieuweEKAs = maakKnop("sbNieuweEKAs", 24);
    sbNieuweEKAs->setToolTip(QStringLiteral("Er staan nieuwe EKA's klaar"));
    sbEKAtermijn = maakKnop("sbEKAtermijn", 24);
    sbEKAtermijn->setToolTip(QStringLiteral("Er zijn EKA's waarvan de termijn dreigt te verlopen"));
    sbVorige = maakKnop("sbVorige", 75);
    sbVolgende = maakKnop("sbVolgende", 75);
    for (TTavSpeedButton* knop : {sbVorige, sbVolgende}) knop->setToolButtonStyle(Qt::ToolButtonTextOnly);
    balk->addWidget(LInfoTekst, 1);
    balk->addWidget(sbNieuweEKAs);
    balk->addWidget(sbEKAtermijn);
    balk->addWidget(sbVorige);
    balk->addWidget(sbVolgende);

    InfoBar = new TInfoBar(this);
    InfoBar->setObjectName(QStringLiteral("InfoBar"));
    InfoBar->SetAantal(4);

    indeling->addWidget(pBovenaan);
    indeling->addWidget(pBasisPanel, 1);
    indeling->addWidget(pKnoppenbalk);
    indeling->addWidget(InfoBar);

    // The page buttons are in no layout, so they have to be moved by hand when this panel moves or
    // changes size; eventFilter watches for that.
    pFormulier->installEventFilter(this);
    // The tree asks for the width of its entries once it is filled.
    pTreeList->installEventFilter(this);
    // QSplitter sends this signal when a handle is dragged, not when setSizes is called, so
    // VerdeelBoomEnPagina does not lead back here.
    connect(cxSplitter1, &QSplitter::splitterMoved, this, [this] {
        // The page keeps its width: the window follows the tree panel. A
        // maximised window stays maximised; the page takes the room then.
        if (m_hoofd && VastePagina && PaginaBreedte() > 0 && !m_hoofd->isMaximized() && !m_hoofd->isFullScreen())
            m_hoofd->PasBreedteAan();
    });
}

// Names are stored in lower case, so the lookup ignores case. An unknown name gives null, and the
// callers use the result without a test: each name they ask for must therefore stand in ActieDefs
// with the list Frame.
QAction* TTavHoofdFrame::Actie(const QString& naam) const { return m_perNaam.value(naam.toLower()); }

void TTavHoofdFrame::MaakActies()
{
    TTavHoofdForm* h = m_hoofd;
    auto* db = qobject_cast<TTavDbHoofdForm*>(h);
    // Wraps work that needs the window. Without a window it returns an empty function, which
    // leaves the action without work, so the wrapped functions can count on a window having been
    // there when the actions were made.
    auto bij = [h](auto werk) -> std::function<void()> {
        if (!h) return {};
        return [h, werk] { werk(h); };
    };
    // The work of each action; an action without work is shown disabled.
    QHash<QString, std::function<void()>> werk{
        {QStringLiteral("axNieuw"), bij([](TTavHoofdForm* f) { f->Nieuw(); })},
        {QStringLiteral("axOpenen"), bij([](TTavHoofdForm* f) { f->Openen(); })},
        {QStringLiteral("axOpslaan"), bij([](TTavHoofdForm* f) { f->Opslaan(); })},
        {QStringLiteral("axOpslaanAls"), bij([](TTavHoofdForm* f) { f->OpslaanAls(); })},
        {QStringLiteral("axImporteren"), bij([](TTavHoofdForm* f) { f->Importeren(0); })},
        {QStringLiteral("axPrinterinstellingen"), bij([](TTavHoofdForm* f) { f->Printerinstellingen(); })},
        {QStringLiteral("axAfdrukken"), bij([](TTavHoofdForm* f) { f->Afdrukken(); })},
        {QStringLiteral("axAfdrukinstellingen"), bij([](TTavHoofdForm* f) { f->Afdrukinstellingen(); })},
        {QStringLiteral("axSchermafdruk"), bij([](TTavHoofdForm* f) { f->Schermafdruk(); })},
        {QStringLiteral("axAfsluiten"), bij([](TTavHoofdForm* f) { f->close(); })},
        {QStringLiteral("axOngedaanMaken"), bij([](TTavHoofdForm* f) { f->OngedaanMaken(); })},
        {QStringLiteral("axKopieren"), bij([](TTavHoofdForm* f) { f->Kopieren(); })},
        {QStringLiteral("axKnippen"), bij([](TTavHoofdForm* f) { f->Knippen(); })},
        {QStringLiteral("axPlakken"), bij([](TTavHoofdForm* f) { f->Plakken(); })},
        {QStringLiteral("axTerug"), bij([](TTavHoofdForm* f) { f->Terug(); })},
        {QStringLiteral("axVerder"), bij([](TTavHoofdForm* f) { f->Verder(); })},
        {QStringLiteral("axVorige"), bij([this](TTavHoofdForm*) { VorigePagina(); })},
        {QStringLiteral("axVolgende"), bij([this](TTavHoofdForm*) { VolgendePagina(); })},
        {QStringLiteral("axRekenmachine"), bij([](TTavHoofdForm* f) { f->Rekenmachine(); })},
        {QStringLiteral("axHelp"), bij([](TTavHoofdForm* f) { f->HelpBijDitScherm(); })},
        {QStringLiteral("axNotitie"), bij([](TTavHoofdForm* f) { f->Notitie(); })},
        {QStringLiteral("axNotitieBewerken"), bij([](TTavHoofdForm* f) { f->Notitie(); })},
        {QStringLiteral("axAktiveerTree"), bij([](TTavHoofdForm* f) {
             // The hook may be unset, and calling an empty std::function throws.
             if (f->OnFocusBoom) f->OnFocusBoom();
         })},
        {QStringLiteral("axDatabaseInfo"), [this] { DatabaseInfoTonen(); }},
        {QStringLiteral("axInstellingenPlanning"), [this] {
             // The handler runs from a Qt signal, through which an exception must not escape, so a
             // failure while the dialog is built or open ends as an error message.
             try {
                 TdlgInstellingenPlanning dialoog(this);
                 dialoog.exec();
             } catch (const std::exception& e) {
                 ErrorMessage(FoutTekst(e), TMsgDlgType::mtError, mb::OK, false, 0);
             }
         }},
        {QStringLiteral("axLeesMij"), [this] { LeesMijTonen(); }},
        {QStringLiteral("axStartRVX"), [this] { StartRVXUitvoeren(); }},
        {QStringLiteral("axWWWtarvonikFiscaal"), [this] { WebsiteOpenen(); }},
    };
    // These two need the database window. In another kind of window the table has no work for
    // them, and the lookup below falls through to the registered work.
    if (db) {
        werk.insert(QStringLiteral("axGebruiker"), [db] { db->ev_GebruikerGegevens(); });
        werk.insert(QStringLiteral("axShowErrorLog"), [db] { db->ShowErrorLog(); });
    }
    werk.insert(QStringLiteral("axAlmanak"), [this] { Almanakken(); });
    // The service is tested once, at this moment: it must be in place before the frame is created,
    // or the storage area action stays without this work.
    if (RvxDiensten().opslaggebiedenDialoog) werk.insert(QStringLiteral("axOpslagRVX"), [this] { OpslagRVXUitvoeren(); });
    // The number is captured by value, so each of the nine actions keeps its own k, counted from 1
    // as OpenRecent receives it.
    for (int k = 1; k <= 9; ++k)
        werk.insert(QStringLiteral("axReopen") + QString::number(k), bij([this, k](TTavHoofdForm*) { Heropen(k); }));

    for (const TActieDef& def : ActieDefs()) {
        // ActieDefs also serves other lists; their definitions are not made here, and Actie does
        // not find them.
        if (def.lijst != TActieLijst::Frame) continue;
        std::function<void()> handler = werk.value(QLatin1String(def.naam));
        // Registered work is a second choice: it is looked up when the table gave nothing, so an
        // entry in the table wins over a registration under the same name. It too is wrapped in
        // bij and needs the window.
        if (!handler)
            if (TActieWerk geregistreerd = GeregistreerdActieWerk(QLatin1String(def.naam)))
                handler = bij([geregistreerd](TTavHoofdForm* f) { geregistreerd(f); });
        QAction* actie = MaakActie(this, def, std::move(handler));
        m_acties << actie;
        // The key comes from the object name of the finished action, lowered in the same way as in
        // Actie.
        m_perNaam.insert(actie->objectName().toLower(), actie);
    }
    sbVorige->setText(QStringLiteral("Vorige"));
    sbVolgende->setText(QStringLiteral("Volgende"));
    sbVorige->ZetActie(Actie(QStringLiteral("axVorige")));
    sbVolgende->ZetActie(Actie(QStringLiteral("axVolgende")));
    sbNotitie->ZetActie(Actie(QStringLiteral("axNotitieBewerken")));
    sbWarningLocaal->ZetActie(Actie(QStringLiteral("axWarningLocaal")));
    sbNieuweEKAs->ZetActie(Actie(QStringLiteral("axEKAalert")));
    sbEKAtermijn->ZetActie(Actie(QStringLiteral("axEKAalert")));
}

// Hands the frame's panels and page buttons to the window and sets the hooks through which it
// calls back. The lambdas hold a bare pointer to this frame, which is why LaatHoofdFormLos must
// run before either side disappears.
void TTavHoofdFrame::KoppelHoofdForm()
{
    TTavHoofdForm* h = m_hoofd;
    h->OnKleurSchemaGewijzigd = [this] { PasKleurenAan(); };
    h->OnBestandenGewijzigd = [this](const QStringList& lijst) { WerkHeropenMenuBij(lijst); };
    h->OnVensterResizing = [this](int toestand) { VensterStatusGewijzigd(toestand); };
    h->OnPaginaGestart = [this] {
        WerkActiesBij();
        // A maximised window keeps its tree beside the page's panel.
        if (IsMaximaal()) VerdeelBoomEnPagina();
    };
    h->OnVensterGebouwd = [this] { NaOpbouw(); };
    // The frame is a child of the window and goes after the window's own
    // members: it must not touch them then.
    h->OnVernietigen = [this] { LaatHoofdFormLos(); };
    h->OnAlleenLezenGewijzigd = [this](bool alleenLezen) { ZetAlleenLezen(alleenLezen); };
    // Both numbers that come with the hook are ignored; what is shown depends on RvxGestart and on
    // the available service.
    h->OnToonCommunicatieModule = [this](int, int) { ToonRvxOfVerzendlijst(); };
    h->OnStartCommunicatieModule = [this] { StartRvxModule(); };
    h->OnWaarschuwingIcoon = [this](int index, const QString& tekst) { ToonPaginaWaarschuwing(index, tekst); };
    h->ZetPanelen(this, pTreeList, pFormulier);
    h->NotitieKnop = sbNotitie;
    h->WaarschuwingKnop = sbWarningLocaal;
    // The page buttons lie over the section screens, which lie over the page panel.
    sbNotitie->setParent(h);
    sbWarningLocaal->setParent(h);
    // In Qt setParent hides a widget, so the note button must be shown again. The warning button
    // was hidden already and stays so.
    sbNotitie->show();
}

// ------------------------------------------------------------- layout

int TTavHoofdFrame::PaginaBreedte() const { return m_hoofd ? m_hoofd->PaneelBreedte : 0; }

// The order counts: BewaakBoomBreedte reads the width the tree has just received from
// VerdeelBoomEnPagina, and the page buttons follow the final place of the page panel.
void TTavHoofdFrame::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    VerdeelBoomEnPagina();
    BewaakBoomBreedte();
    SchikPaginaKnoppen();
}

bool TTavHoofdFrame::IsMaximaal() const { return m_hoofd && (m_hoofd->isMaximized() || m_hoofd->isFullScreen()); }

int TTavHoofdFrame::BoomNodig() const
{
    // The tree placed on the panel gives the width of its entries as its size hint.
    const QSize hint = pTreeList->layout() ? pTreeList->layout()->sizeHint() : QSize();
    // Without a layout on the panel the hint is a default QSize, which is invalid, and the answer
    // is 0: no wish known.
    return hint.isValid() ? hint.width() : 0;
}

// Divides the room inside the splitter, which is the frame's width less the left margin and the
// divider. Nothing happens while the page is not fixed or its width is still unknown.
void TTavHoofdFrame::VerdeelBoomEnPagina()
{
    if (!VastePagina || PaginaBreedte() <= 0) return;
    const int ruimte = width() - (pWitRandjeLinks->width() + cxSplitter1->handleWidth());
    // A normal window keeps the page width and the tree takes the rest: the
    // user sets the tree's width by dragging the divider, the window follows.
    // A maximised window, whose divider cannot be moved, shares the room
    // between the page's widest rows and the tree's entries.
    if (!IsMaximaal()) {
        // With a frame of 1000 and a page of 700 the room is 1000 - (9 + 8) = 983, so the tree
        // gets 283. At a width of 740 only 23 would be left, and 40 is asked for instead.
        cxSplitter1->setSizes({std::max(ruimte - PaginaBreedte(), kMinBoomBreedte), PaginaBreedte()});
        return;
    }
    // The tree its entries' width, the same beside every page of the
    // section: a page lays itself out within the room it leaves.
    const int boom = BoomBreedteMaximaal(ruimte, PaginaBreedte(), BoomNodig(), kMinBoomBreedte);
    // The two sizes add up to exactly the available room, so the splitter has nothing to scale.
    cxSplitter1->setSizes({boom, ruimte - boom});
}

void TTavHoofdFrame::BewaakBoomBreedte()
{
    // The window is never made so narrow that the tree panel falls below
    // its minimum; while the window widens itself or is maximised, no limit.
    if (!m_hoofd || m_hoofd->BezigMetBreedte || m_hoofd->isMaximized()) return;
    // The surplus is what the tree can still give up. With a window of 1000 and a tree of 283 it
    // is 283 - 40 = 243, so the window's minimum becomes 757; at that width the tree has 40 left
    // beside a page of 700.
    const int overschot = pTreeList->width() - pTreeList->minimumWidth();
    if (VastePagina && PaginaBreedte() > 0)
        m_hoofd->setMinimumWidth(std::max(0, m_hoofd->width() - std::max(0, overschot)));
}

// The filter only reacts and then passes the event on, so the panels still handle their own resize
// and layout events.
bool TTavHoofdFrame::eventFilter(QObject* doel, QEvent* e)
{
    if (doel == pFormulier && (e->type() == QEvent::Resize || e->type() == QEvent::Move)) SchikPaginaKnoppen();
    // A tree filled anew (another section, another text size) may need
    // another width beside the page of a maximised window.
    if (doel == pTreeList && e->type() == QEvent::LayoutRequest && IsMaximaal()) VerdeelBoomEnPagina();
    return QWidget::eventFilter(doel, e);
}

// Places the warning button left of the note button, with kRandBreedte free at the right edge. The
// warning button's place is kept while it is hidden, so the note button does not jump when a
// warning appears.
void TTavHoofdFrame::SchikPaginaKnoppen()
{
    QWidget* ouder = sbNotitie->parentWidget();
    if (!ouder) return;
    // The corner is converted to the coordinates of the buttons' parent, because KoppelHoofdForm
    // moves them from the page panel to the window. mapTo requires that parent to be the panel
    // itself or one of its ancestors.
    const QPoint rechtsBoven = pFormulier->mapTo(ouder, QPoint(pFormulier->width(), 0));
    const int x = rechtsBoven.x() - sbWarningLocaal->width() - sbNotitie->width() - kRandBreedte;
    sbWarningLocaal->move(x, rechtsBoven.y());
    sbNotitie->move(x + sbWarningLocaal->width(), rechtsBoven.y());
    // The section screens can lie over the page panel, so the buttons are brought to the front
    // again at every placement.
    sbWarningLocaal->raise();
    sbNotitie->raise();
}

// State 0 brings the divider back and lets the window place its section screens again; other
// states hide the divider, so that the division cannot be dragged. A repeated state is ignored,
// which keeps the screens from being placed again for nothing.
void TTavHoofdFrame::VensterStatusGewijzigd(int toestand)
{
    if (toestand == LaatsteVensterStatus) return;
    if (toestand == 0) {
        // A splitter with two panels has its one usable handle at index 1; Qt keeps the handle at
        // index 0 hidden.
        cxSplitter1->handle(1)->show();
        if (m_hoofd) m_hoofd->PlaatsSubForms();
    } else {
        cxSplitter1->handle(1)->hide();
    }
    LaatsteVensterStatus = toestand;
}

// ------------------------------------------------------------- colours

void TTavHoofdFrame::PasKleurenAan()
{
    const TKleurSchema& schema = KleurSchema();
    for (QWidget* w : {pFormulier, pWitRandjeBoven, pWitRandjeBeneden, pWitRandjeLinks})
        ZetAchtergrondKleur(w, schema.KleurAchtergrond());
    pKnoppenbalk->SetColorHigh(schema.KleurTabHoog());
    pKnoppenbalk->SetColorLow(schema.KleurTabLaag());
    // The colour map must be set before its Color and FontColor are used below. Without a window
    // it keeps the colours it had.
    if (m_hoofd) TavColorMap1.SetKleurschema(m_hoofd->KleurLetter);
    ZetAchtergrondKleur(pRandjeOnderToolBar, TavColorMap1.Color);
    InfoBar->SetColor(TavColorMap1.Color);
    InfoBar->SetFontColor(TavColorMap1.FontColor);
    // The action panel is searched for at each change of colours, among all descendants of the
    // window, and may be absent.
    if (m_hoofd)
        if (auto* paneel = m_hoofd->findChild<TTavActionPanel*>()) paneel->PasKleurenToe(TavColorMap1);
}

// ------------------------------------------------------------- actions

void TTavHoofdFrame::WerkHeropenMenuBij(const QStringList& lijst)
{
    const QStringList captions = HeropenCaptions(lijst);
    // Entries k = 1 to 9 use captions 0 to 8, so HeropenCaptions must give at least nine texts,
    // also for an empty list. An empty text hides its entry, and a later list can make it visible
    // again.
    for (int k = 1; k <= 9; ++k) {
        QAction* actie = Actie(QStringLiteral("axReopen") + QString::number(k));
        const QString& caption = captions.at(k - 1);
        if (caption.isEmpty()) {
            actie->setVisible(false);
        } else {
            actie->setText(caption);
            actie->setVisible(true);
        }
    }
}

void TTavHoofdFrame::Heropen(int k)
{
    try {
        m_hoofd->OpenRecent(k);
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Reopen1Execute: ") + Tekst(e), TMsgDlgType::mtError, mb::OK, false, 0);
    }
}

// Sets the enabled states afresh from the window's current state. It runs when a page starts, so a
// change within a page, such as new text on the clipboard, shows here at the next page start.
void TTavHoofdFrame::WerkActiesBij()
{
    if (!m_hoofd) return;
    TTavHoofdForm* h = m_hoofd;
    Actie(QStringLiteral("axVolgende"))->setEnabled(h->KanVerderBladeren());
    Actie(QStringLiteral("axVorige"))->setEnabled(h->KanTerugBladeren());
    // One entry ahead is enough for Verder, while Terug needs at least two in the history: with a
    // history of one it stays disabled.
    Actie(QStringLiteral("axVerder"))->setEnabled(h->TocNavigatie().TocVooruit.Count() >= 1);
    Actie(QStringLiteral("axTerug"))->setEnabled(h->TocNavigatie().TocHistorie.Count() > 1);
    Actie(QStringLiteral("axNieuw"))->setEnabled(true);
    Actie(QStringLiteral("axOpenen"))->setEnabled(true);
    Actie(QStringLiteral("axOpslaan"))->setEnabled(h->KanOpslaan());
    Actie(QStringLiteral("axAfdrukken"))->setEnabled(h->DocumentGeopend());
    Actie(QStringLiteral("axOngedaanMaken"))->setEnabled(h->KanOngedaanMaken());
    bool plakken = false;
    bool knippen = true;
    try {
        // Both the clipboard and its data can be null; the tests run from left to right, so text
        // is not asked from a null pointer.
        const QMimeData* klembord = QApplication::clipboard() ? QApplication::clipboard()->mimeData() : nullptr;
        plakken = klembord && klembord->hasText() && !klembord->text().isEmpty();
    } catch (const std::exception&) {
        // If reading the clipboard throws, copying and cutting are switched off along with
        // pasting.
        knippen = false;
        plakken = false;
    }
    Actie(QStringLiteral("axKopieren"))->setEnabled(knippen);
    Actie(QStringLiteral("axKnippen"))->setEnabled(knippen);
    Actie(QStringLiteral("axPlakken"))->setEnabled(plakken);
    // The note button's hint is the page's notes.
    QString hint;
    // GeefNotitieHint fills the hint and tells whether there is one; the condition is evaluated
    // first, so the text is ready when it is chosen.
    Actie(QStringLiteral("axNotitieBewerken"))->setToolTip(h->GeefNotitieHint(hint) ? hint : QStringLiteral("Notitie"));
    SchikPaginaKnoppen();
}

void TTavHoofdFrame::ZetAlleenLezen(bool alleenLezen) { Actie(QStringLiteral("axOpslaan"))->setEnabled(!alleenLezen); }

// Does the work that needs a finished window: the EKA alert, the client list and the limits of the
// automatic filter. The hook OnVensterGebouwd calls it.
void TTavHoofdFrame::NaOpbouw()
{
    if (!m_hoofd) return;
    if (m_hoofd->DorlinAanwezig()) {
        QAction* alert = Actie(QStringLiteral("axEKAalert"));
        QAction* instellingen = Actie(QStringLiteral("axEkaAlertInst"));
        alert->setVisible(true);
        instellingen->setVisible(true);
        // This is where the alert timer starts, so without DorlinAanwezig no check runs and both
        // alert actions stay hidden as the constructor left them.
        EkaTimer.start();
        sbNieuweEKAs->hide();
        sbEKAtermijn->hide();
        // Without the rights the two actions remain visible but disabled.
        const bool rechten = TEKAwarning::HeeftEKArechten();
        alert->setEnabled(rechten);
        instellingen->setEnabled(rechten);
    }
    TTavDataModule* dm = GetDataModule();
    auto* db = qobject_cast<TTavDbHoofdForm*>(m_hoofd);
    if (dm && dm->IsVerbonden() && db) {
        // The own list counts when GetWelkeEKAs gives 0 and at least one of the two checks, new
        // copies or terms, is on.
        const bool eigenLijst = TEKAwarning::GetWelkeEKAs() == 0 &&
                                (TEKAwarning::GetNieuweEKAs() || TEKAwarning::GetTermijnbewaking());
        // With the automatic filter the client list is updated at every window build; for the own
        // list alone it is updated when it is no longer current.
        if (AutoFilterActief() || (eigenLijst && !KlantenlijstActueel(*dm)))
            BijwerkenKlantenlijst(*dm, static_cast<qint32>(db->GeefGebruikerID()));
    }
    if (AutoFilterActief()) {
        // WerkActiesBij does not touch these two actions, so a later page start does not enable
        // them again.
        Actie(QStringLiteral("axKantoorgegevens"))->setEnabled(false);
        Actie(QStringLiteral("axAfdrukinstellingen"))->setEnabled(false);
    }
    Actie(QStringLiteral("axLokaleHelpMap"))->setVisible(false);
    Actie(QStringLiteral("axHelpOnderwerpen"))->setVisible(false);
}

void TTavHoofdFrame::ToonPaginaWaarschuwing(int index, const QString& tekst)
{
    WaarschuwingHint = tekst;
    Actie(QStringLiteral("axWarningLocaal"))->setToolTip(tekst);
    const TImageList& lijst = dmTavImages().imlWaarschuwingen;
    // A number outside the image list leaves the previous icon in place; the hint text has been
    // replaced by then in either case.
    if (index >= 0 && index < lijst.Count()) sbWarningLocaal->setIcon(QIcon(QPixmap::fromImage(lijst.Beeld(index))));
}

void TTavHoofdFrame::VorigePagina()
{
    // While a modal dialog is open, or without an active section screen, paging does nothing.
    // m_hoofd itself is not tested here: the action has this work only when there was a window.
    if (QApplication::activeModalWidget() || !m_hoofd->ActieveSubForm()) return;
    m_hoofd->ActieveSubForm()->VorigePagina();
}

void TTavHoofdFrame::VolgendePagina()
{
    if (QApplication::activeModalWidget() || !m_hoofd->ActieveSubForm()) return;
    m_hoofd->ActieveSubForm()->VolgendePagina();
}

// The almanac's topics for the page on screen; without link files the user
// is told why there are none.
void TTavHoofdFrame::Almanakken()
{
    if (Almanak.Aantal() == 0) {
        ToonMelding(kAlmanakOntbreekt, TMsgDlgType::mtInformation, mb::OK, 0);
        return;
    }
    // Without a window or an active screen the topics are shown for an empty keyword.
    const TTavSubForm* scherm = m_hoofd ? m_hoofd->ActieveSubForm() : nullptr;
    ToonAlmanakOnderwerpen(Almanak, scherm ? scherm->AlmanakTrefwoord() : QString());
}

void TTavHoofdFrame::LeesMijTonen()
{
    const QString naam = QStringLiteral("LeesMij.Txt");
    const QDir map(QCoreApplication::applicationDirPath());
    // The exact name is the starting value, so the error message can show a full path even when no
    // file matches. If several files differ only in case, the last one in the listing is used.
    QString pad = map.filePath(naam);
    // The name is compared without regard to case, as on the program's home platform.
    for (const QString& bestand : map.entryList(QDir::Files))
        if (bestand.compare(naam, Qt::CaseInsensitive) == 0) pad = map.filePath(bestand);
    if (QFileInfo::exists(pad)) ToonTekstbestand(pad, naam);
    else ErrorMessage(naam + QStringLiteral(" niet gevonden:") + QStringLiteral("\n\r") + pad, TMsgDlgType::mtError, mb::OK, false, 0);
}

void TTavHoofdFrame::DatabaseInfoTonen()
{
    TfrmDatabaseInfo venster(this);
    venster.setWindowTitle(QStringLiteral("Database Informatie"));
    venster.exec();
}

void TTavHoofdFrame::WebsiteOpenen()
{
    // The caption of the action is at the same time the address, without the scheme. Changing that
    // text changes the site that opens, and the definition must exist because the pointer is used
    // without a test.
    const TActieDef* def = ZoekActieDef(QStringLiteral("axWWWtarvonikFiscaal"));
    OpenDocument(QStringLiteral("https://") + QString::fromUtf8(def->caption));
}

// ------------------------------------------------------------- the module

void TTavHoofdFrame::StartRvxModule()
{
    // Counts as not running until ActiveerRvx succeeds, so a failure on the way does not leave an
    // old true value behind.
    RvxGestart = false;
    try {
        if (!RvxFormDLL()) throw ETavFout(QStringLiteral("RVXformDLL niet created!"));
        const QString sectie = m_hoofd ? m_hoofd->ProgrammaSectie() : QStringLiteral("Bswkvk9661");
        QString fout;
        // A fresh installation gets the module's standard storage area, so
        // that send files can be made before the office sets its own.
        if (!RichtStandaardOpslaggebiedIn(sectie, fout) && !fout.isEmpty()) FoutMelding(fout, true);
        // The areas are read after the standard one has been arranged, so that a fresh
        // installation can find it in the same start.
        bool gevonden = HaalRVXdirsUitINI(fout, sectie);
        // When the module should start there are three ways on: start it with the areas found,
        // only report when there is no screen, or ask the user. If the areas are missing and no
        // dialog service exists, nothing is shown and the module stays off.
        if (RvxStaat().StartRVX) {
            if (gevonden) {
                RvxGestart = ActiveerRvx();
            } else if (ZonderScherm()) {
                // Nobody can set the storage areas: the message goes to stderr
                // and the setting stays as it is.
                ToonMelding(QStringLiteral("Opslaggebied Zendvalk niet gevonden; de Zendvalk is niet gestart."),
                            TMsgDlgType::mtWarning, mb::OK, 0);
            } else if (RvxDiensten().opslaggebiedenDialoog) {
                // The question only where the storage areas can be set.
                if (ToonMelding(QStringLiteral("Opslaggebied Zendvalk niet gevonden.\r\nWilt u dit opslaggebied nu instellen?"),
                                TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) == mr::Yes) {
                    // This sets RvxGestart itself, so the update of the send statuses below sees
                    // the result although gevonden is still false.
                    OpslagRVXUitvoeren();
                } else if (m_hoofd) {
                    // Answering No stores StartRVX as false in the ini section of this program.
                    m_hoofd->SchrijfIniBoolean(sectie, QStringLiteral("StartRVX"), false);
                }
            }
        }
        // The statuses are also updated when the areas were found but the module was not started,
        // since either condition is enough.
        if ((gevonden || RvxGestart) && RvxDiensten().bijwerkenVerzendStatussen) RvxDiensten().bijwerkenVerzendStatussen();
    } catch (const std::exception& e) {
        RvxGestart = false;
        ErrorMessage(QStringLiteral("Fout bij opstarten RVX:") + Tekst(e), TMsgDlgType::mtError, mb::OK, false, 0);
    }
}

// Starts the module and returns whether that worked; storing the result in RvxGestart is left to
// the caller. An outdated version or the Classic mode gives a warning but does not undo the start.
bool TTavHoofdFrame::ActiveerRvx()
{
    TRvxFormDLL* module = RvxFormDLL();
    if (!module) return false;
    const bool gestart = module->StartRVX();
    RvxVersie = module->GetVersie();
    if (gestart && RvxVerouderd(RvxVersie))
        ToonMelding(RvxVerouderdMelding(RvxVersie), TMsgDlgType::mtWarning, mb::OK, 0);
    if (gestart && module->GetRvxMode().compare(QLatin1String("Classic"), Qt::CaseInsensitive) == 0)
        ToonMelding(QStringLiteral("U gebruikt nu de Classic versie van de Zendvalk. \r\nDit programma is een database-versie. "
                                   "Voor een juiste \r\nsamenwerking met dit programma, download en installeer \r\nde "
                                   "database versie van de Zendvalk."),
                    TMsgDlgType::mtWarning, mb::OK, 0);
    return gestart;
}

// RvxGestart becomes false even when there is no module object to stop.
void TTavHoofdFrame::StopRvx()
{
    if (TRvxFormDLL* module = RvxFormDLL()) module->StopRVX();
    RvxGestart = false;
}

void TTavHoofdFrame::ToonRvxOfVerzendlijst()
{
    // A running module shows its own window; otherwise the send overview is shown if that service
    // exists, and without it nothing happens.
    if (RvxGestart) {
        if (TRvxFormDLL* module = RvxFormDLL()) module->ToonRVX();
    } else if (RvxDiensten().toonVerzendOverzicht) {
        RvxDiensten().toonVerzendOverzicht();
    }
}

// Despite its name this starts nothing: it shows the running module, or explains where the user
// can switch it on.
void TTavHoofdFrame::StartRVXUitvoeren()
{
    if (RvxGestart) {
        ToonRvxOfVerzendlijst();
        return;
    }
    ToonMelding(QStringLiteral("Om de Zendvalk te kunnen starten dient u naar\r\nhet menu 'Instellingen/Opslaggebieden Zendvalk' "
                               "\r\nte gaan en dan een vinkje te plaatsen bij  'Elektronische Communicatie \r\nModule kan "
                               "worden gestart vanuit het huidige programma' "),
                TMsgDlgType::mtInformation, mb::OK, 0);
}

void TTavHoofdFrame::OpslagRVXUitvoeren()
{
    // The variable goes into the dialog with the current state and is read again afterwards to
    // decide whether the module may start. A dialog that returns false changes nothing here.
    bool magStarten = RvxGestart;
    if (!RvxDiensten().opslaggebiedenDialoog || !RvxDiensten().opslaggebiedenDialoog(magStarten)) return;
    TTavHoofdForm::ZetWachtCursorAan();
    // The destructor restores the cursor on every way out, including the early return and an
    // exception from stopping or starting the module.
    struct Herstel {
        ~Herstel() { TTavHoofdForm::HerstelCursor(); }
    } herstel;
    // After an accepted dialog the module is stopped first, even if it may start again, so the
    // start below begins from a stopped module.
    StopRvx();
    if (!magStarten) return;
    RvxGestart = ActiveerRvx();
    if (RvxGestart) ToonMelding(QStringLiteral("Zendvalk is geactiveerd"), TMsgDlgType::mtInformation, mb::OK, 0);
    else ToonMelding(QStringLiteral("Kon de Zendvalk niet activeren."), TMsgDlgType::mtError, mb::OK, 0);
}

// ------------------------------------------------------------- the alert timer

void TTavHoofdFrame::EkaTimerTimer()
{
    // Packs the settings, the state of the check and the reactions into functions, so that Tik can
    // decide what to do without knowing the frame or the dialogs.
    TEkaAlertBron bron;
    bron.nieuweEKAs = [] { return TEKAwarning::GetNieuweEKAs(); };
    bron.termijnbewaking = [] { return TEKAwarning::GetTermijnbewaking(); };
    bron.toonBijStart = [] { return TEKAwarning::GetShowEKAbijStart(); };
    bron.bezig = [] { return EKAwarningBezig(); };
    bron.gevonden = [] { return NieuweEKAsGevonden.load() || TermijnEKAsGevonden.load(); };
    bron.fout = [](QString& tekst) { return EKAwarningFout(tekst); };
    bron.start = [] { StartEKAwarning(); };
    bron.modaalOpen = [] { return QApplication::activeModalWidget() != nullptr; };
    bron.meldFout = [](const QString& tekst) { FoutMelding(tekst); };
    // Showing the list goes through the action, so it runs the same work as a click on one of the
    // alert buttons.
    bron.toonLijst = [this] { Actie(QStringLiteral("axEKAalert"))->trigger(); };
    // The shared flag is copied into the counter before the tick and written back after it. An
    // exception is caught in between and does not return, so the write back happens then too.
    EkaTeller.LijstBijStartTonen = EkaLijstBijStartTonen.load();
    try {
        // The second argument holds back the counter until the window has finished starting, and
        // again once the frame is being destroyed.
        EkaTeller.Tik(bron, !m_vernietigd && m_hoofd && m_hoofd->OpstartVoltooid());
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij uitvoeren EKA-alert:") + Tekst(e));
    }
    EkaLijstBijStartTonen = EkaTeller.LijstBijStartTonen;
    // The check decides which button shows; the change is made here, on the
    // window's thread: the term warning before the new copies.
    const bool termijn = TermijnEKAsGevonden.load();
    // When both kinds are found, the term button shows and the button for new copies is hidden;
    // when neither is found, both are hidden.
    sbEKAtermijn->setVisible(termijn);
    sbNieuweEKAs->setVisible(!termijn && NieuweEKAsGevonden.load());
}
