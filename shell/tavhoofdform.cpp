/*
 * Runs the main window of a desktop program made up of section screens: it starts the program,
 * switches between the screens and shuts everything down in order. BouwTav drives the start: it
 * creates the registered screens, reads the settings, opens a document or handles an earlier
 * crash, and shows the first screen. After that, navigation from tabs, crumb paths, contents
 * entries and history comes together in ToonSubForm, which first asks the active page whether it
 * may be left. An open dialog holds back page changes and refreshes until its chain ends. The
 * active screen, the active dialog and the waiting page are the shared state behind this. Panels
 * must be handed over before the screens are registered, because each registration keeps the host
 * panel of that moment.
 */
#include "shell/tavhoofdform.h"

#include "shell/rssfeed.h"

#include "migration/migratieslaaf.h"
#include "foundation/bestanden.h"
#include "foundation/errormessage.h"
#include "foundation/formhulp.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/inilocaties.h"
#include "foundation/tarvonikini.h"
#include "foundation/tavberichten.h"
#include "foundation/tavfout.h"
#include "foundation/varbinding.h"
#include "print/afdrukinstellingen.h"
#include "shell/hoofdberichten.h"
#include "controls/actiontoolbarform.h"
#include "controls/infobarform.h"
#include "controls/tavheaderform.h"
#include "shell/hoofdinstellingenform.h"
#include "shell/hoofdvensterlogica.h"
#include "shell/tavsubform.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Holds the one main window pointer of the process. It is null until BouwTav stores the window and
// null again after that window's destructor, so callers of HoofdForm must allow for null.
TTavHoofdForm*& HoofdFormRef()
{
    static TTavHoofdForm* hoofd = nullptr;
    return hoofd;
}

QString Tekst(const std::exception& e) { return QString::fromUtf8(e.what()); }

}  // namespace

TTavHoofdForm* HoofdForm() { return HoofdFormRef(); }

namespace {
// The maker lives in a function-local static, so it is constructed at first use and a registration
// made during static initialisation already finds it ready.
TBoomMaker& BoomMakerRef()
{
    static TBoomMaker maker;
    return maker;
}
}  // namespace

void RegistreerBoomMaker(TBoomMaker maker) { BoomMakerRef() = std::move(maker); }
// An empty maker is a valid state: BouwTav tests it and then builds no tree form.
void VerwijderBoomMaker() { BoomMakerRef() = nullptr; }

// Hands out a changeable reference, so the start hooks are filled in by assigning to its fields.
// This has to happen before BouwTav reaches its end, where AutoOpenControle and StartNieuws are
// tested and called.
TOpstartAfsluiting& OpstartAfsluiting()
{
    static TOpstartAfsluiting afsluiting;
    return afsluiting;
}

TTavHoofdForm::TTavHoofdForm(QWidget* eigenaar) : TTavForm(eigenaar)
{
    // With the window flag the form stays a top-level window, also when it is given an owner
    // widget.
    setWindowFlags(Qt::Window);
    // The five-minute timer only posts its message: the save runs from the message loop.
    m_opslagTimer.setInterval(300000);
    connect(&m_opslagTimer, &QTimer::timeout, this,
            [this] { QCoreApplication::postEvent(this, new TTavBericht(tavbericht::OpslagTimer)); });
    // Starting point for TelWerktijd: the first counted interval runs from here.
    VorigTijdstip = QDateTime::currentDateTimeUtc();

    // The navigation tree's panel and the host panel of the section screens,
    // until a main frame hands its own.
    m_indeling = new QVBoxLayout(this);
    m_indeling->setContentsMargins(0, 0, 0, 0);
    m_indeling->setSpacing(0);
    m_lichaam = new QWidget(this);
    auto* indeling = new QHBoxLayout(m_lichaam);
    indeling->setContentsMargins(0, 0, 0, 0);
    indeling->setSpacing(2);
    m_boomPaneel = new QWidget(m_lichaam);
    m_boomPaneel->setObjectName(QStringLiteral("pTreeList"));
    m_boomPaneel->setMinimumWidth(180);
    m_boomPaneel->setMaximumWidth(260);
    m_formulierPaneel = new QWidget(m_lichaam);
    m_formulierPaneel->setObjectName(QStringLiteral("pFormulier"));
    indeling->addWidget(m_boomPaneel);
    indeling->addWidget(m_formulierPaneel, 1);
    m_indeling->addWidget(m_lichaam, 1);
    resize(1000, 700);
    // A filter on the application sees the events of every widget, including cell editors and
    // other windows. That is why eventFilter compares w->window() with this window before it acts.
    qApp->installEventFilter(this);
}

TTavHoofdForm::~TTavHoofdForm()
{
    // Runs first, while the members and the screens still exist for the handler to use.
    if (OnVernietigen) OnVernietigen();
    // Clears the shared pointer only when it refers to this window, so destroying a second
    // instance that never ran BouwTav leaves the real main window registered.
    if (HoofdFormRef() == this) HoofdFormRef() = nullptr;
    qApp->removeEventFilter(this);
    // The services registered in BouwTav are lambdas that capture this window; left in place they
    // would call into a destroyed object.
    VerwijderHoofdFormDiensten();
    m_opslagTimer.stop();
    // The section screens are children of the window; they go with it.
}

// ----------------------------------------------------------------- settings

QString TTavHoofdForm::LeesIniTekst(const QString& sectie, const QString& sleutel, const QString& standaard)
{
    return m_instellingen.LeesIniTekst(sectie, sleutel, standaard);
}

void TTavHoofdForm::SchrijfIniTekst(const QString& sectie, const QString& sleutel, const QString& waarde)
{
    m_instellingen.SchrijfIniTekst(sectie, sleutel, waarde);
}

void TTavHoofdForm::SchrijfIniMap(const QString& sectie, const QString& sleutel, const QString& map)
{
    m_instellingen.SchrijfIniMap(sectie, sleutel, map);
}

void TTavHoofdForm::VerwijderIniWaarde(const QString& sectie, const QString& sleutel)
{
    m_instellingen.VerwijderIniWaarde(sectie, sleutel);
}

QString TTavHoofdForm::LeesMap(const QString& sectie, const QString& sleutel, const QString& standaard)
{
    return m_instellingen.LeesMap(sectie, sleutel, standaard);
}

// The default travels through the text reader as a string and back. Text that is empty or no whole
// number, such as "abc", or a number too large for an int, gives the default too, so callers get
// no separate error signal.
int TTavHoofdForm::LeesIniGetal(const QString& sectie, const QString& sleutel, int standaard)
{
    bool ok = false;
    const int waarde = LeesIniTekst(sectie, sleutel, QString::number(standaard)).trimmed().toInt(&ok);
    return ok ? waarde : standaard;
}

// Only the number 1 means true: a stored 0, 2 or -1 is false whatever the default is. The default
// applies when the key is absent or its text is no number.
bool TTavHoofdForm::LeesIniBoolean(const QString& sectie, const QString& sleutel, bool standaard)
{
    return LeesIniGetal(sectie, sleutel, standaard ? 1 : 0) == 1;
}

void TTavHoofdForm::SchrijfIniGetal(const QString& sectie, const QString& sleutel, int waarde)
{
    SchrijfIniTekst(sectie, sleutel, QString::number(waarde));
}

void TTavHoofdForm::SchrijfIniBoolean(const QString& sectie, const QString& sleutel, bool waarde)
{
    SchrijfIniGetal(sectie, sleutel, waarde ? 1 : 0);
}

// Reading the mode before BepaalDatabaseMode has run is a programming error and throws, so that no
// code can act on a value that was not yet determined.
bool TTavHoofdForm::GetDatabaseMode() const
{
    if (!m_databaseModeGezet) throw ETavFout(QStringLiteral("DatabaseMode is nog niet geset!"));
    return m_databaseMode;
}

// Marks the mode as known and returns the value; storing it in m_databaseMode is left to the
// caller, as VerwerkIniBestand does.
bool TTavHoofdForm::BepaalDatabaseMode()
{
    m_databaseModeGezet = true;
    return true;
}

// -------------------------------------------------------------------- build

void TTavHoofdForm::ZetWachtCursorAan() { QApplication::setOverrideCursor(Qt::WaitCursor); }

// Removes the whole stack of override cursors, not just the top one, so nested wait cursors all
// disappear. Code that must keep an outer wait cursor, such as CreateSubForm during the build,
// restores a single level itself.
void TTavHoofdForm::HerstelCursor()
{
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void TTavHoofdForm::VerwerkWachtendeBerichten() { QCoreApplication::processEvents(); }

void TTavHoofdForm::ZetWachtCursor() { ZetWachtCursorAan(); }

void TTavHoofdForm::BouwTav()
{
    LogStap(QStringLiteral("TTavHoofdForm.BouwTav"));
    // Set before anything is built, so screens and the tree form can already reach the window
    // through HoofdForm while they are being created.
    HoofdFormRef() = this;
    InstalleerHintStijl();
    ZetWachtCursor();
    if (BoomMakerRef() && m_boomPaneel && !BoomForm) BoomForm = BoomMakerRef()(this, m_boomPaneel);
    // Registration comes before the loop that creates the screens. That loop walks m_register
    // itself, so a screen maker must not register further screens: an append could invalidate the
    // iteration and the record in use.
    RegistreerSubForms();
    KoppelBalken();
    for (const auto& [naam, rec] : m_register) CreateSubForm(naam);
    CreateTabSet();
    // The program always has an open return, empty to begin with: its
    // stores exist before any screen or key can reach them.
    try {
        ResetAlles();
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout bij opstarten:\r\n") + Tekst(e), TMsgDlgType::mtError, mb::OK, false, 0);
    }
    CreateMigrationSlave();
    // From here on one failure ends the remaining start steps but not the program: the message is
    // shown, unless the run was already ended, and the window stays with what was built so far.
    try {
        LogStap(QStringLiteral("TTavHoofdForm.CreateIniBestanden"));
        m_instellingen.CreateIniBestanden(ProgrammaSectie());
        ZetIniConstanten();
        InitIniConst();
        ControleerIniConstanten();
        NaIniBestanden();
        // The timing log is switched per workstation, in the local settings.
        m_log.LogAan = m_instellingen.GetIniBestand().ReadBool(ProgrammaSectie(), QStringLiteral("LogTime"), false);
        // Registered once the settings files exist and before VerwerkIniBestand, so code that uses
        // these services finds open settings. The lambdas look up the files at each call and
        // therefore follow a central file that is attached later.
        RegistreerHoofdFormDiensten({
            [this] { return m_instellingen.Inibestand(); },
            [this] { return m_instellingen.NetwerkIni(); },
            [this] { return m_instellingen.NetwerkIniSchrijfbaar; },
            [this](const QString& s, const QString& k, const QString& w) { SchrijfIniTekst(s, k, w); },
            [this](const QString& s, const QString& k) { VerwijderIniWaarde(s, k); },
            [this](const QString& s, const QString& k, const QString& d) { return LeesMap(s, k, d); },
            // Ends all news for the rest of the run.
            [] { RSSGestopt() = true; },
        });
        // This step may end the run by way of m_beeindigd. The early return below then skips
        // opening documents, the news, the timer and the startup log.
        VerwerkIniBestand();
        if (m_beeindigd) {
            HerstelCursor();
            return;
        }
        if (OnStartCommunicatieModule) OnStartCommunicatieModule();
        AanmakenTarvonikNetwerkIni();
        HaalBestandsNamen();
        if (OnInstellingenVerwerkt) OnInstellingenVerwerkt();
        HaalPersoonlijkeInstellingen();
        SetOpslagPrinter();
        WinPrinterLees();
        LogStap(QString::fromLatin1(metaObject()->className()) + QStringLiteral(".InitInfoBalk"));
        InitInfoBalk();
        VulCaption();
        // After a crash the command line document is not tried here, as recovery takes its place.
        // After a normal close an argument is tried first, and only when it opens nothing does the
        // recent files list get an empty first entry and the menu its refresh.
        if (!m_correctAfgesloten) {
            CrashControle();
        } else if (!OpenDocumentViaParameter(m_argumenten)) {
            Bestandsnamen.prepend(QString());
            LogStap(QString::fromLatin1(metaObject()->className()) + QStringLiteral(".WijzigBestandsMenu"));
            WijzigBestandsMenu();
        }
        // The in-memory flag now describes this run: it stays false until ev_Afsluiten has written
        // the orderly close.
        m_correctAfgesloten = false;
        m_boomPaneel->show();
        if (OnVensterGebouwd) OnVensterGebouwd();
        StartHetProgramma();
        // A migration slave gets no periodic save.
        if (!MigratieSlaveActief()) m_opslagTimer.start();
        m_opstartVoltooid = true;
    } catch (const std::exception& e) {
        if (!m_beeindigd)
            ErrorMessage(QStringLiteral("Fout bij opstarten:\r\n") + Tekst(e), TMsgDlgType::mtError, mb::OK, false, 0);
    }
    HerstelCursor();
    // A return asked for on the command line ("/s") is opened now; only when
    // none was, the news of the day gets its turn.
    if (!m_beeindigd) {
        // The hooks are optional. The arguments are passed without the program name at index 0,
        // and a missing AutoOpenControle counts as nothing opened, so the news may start.
        const TOpstartAfsluiting& afsluiting = OpstartAfsluiting();
        const bool geopend = afsluiting.AutoOpenControle && afsluiting.AutoOpenControle(m_argumenten.mid(1));
        if (!geopend && afsluiting.StartNieuws) {
            // Lets the window finish painting and handle its queued messages before the news
            // begins.
            QCoreApplication::processEvents();
            afsluiting.StartNieuws();
        }
    }
    m_autoOpenBewaking.Start(QDateTime::currentDateTime());
    LogStap(QString());
    // The switch goes off before the list is shown, and since nothing here turns it on again, the
    // timing covers the start only.
    if (m_log.LogAan) {
        m_log.LogAan = false;
        ToonResultatenMetKop(m_log.LogLijst, QStringLiteral("Opstartresultaten"));
    }
}

// Bars that were already assigned are kept; the search only fills the empty ones, and each may
// remain null when the window has no such child. Hence the null tests wherever Werkbalk, InfoBalk
// or Kop is used here. Without a header none of the navigation callbacks is connected.
void TTavHoofdForm::KoppelBalken()
{
    // The first toolbar, info bar and header of the window (the main frame's).
    if (!Werkbalk) Werkbalk = findChild<TTavActionToolBar*>();
    if (!InfoBalk) InfoBalk = findChild<TInfoBar*>();
    if (!Kop) Kop = findChild<TTavHeader*>();
    if (!Kop) return;
    Kop->OnTabClick = [this](const QString& tab) { GaNaarSubForm(tab); };
    Kop->OnUitgeschakeldeTabClick = [this](const QString&) { MeldGeweigerdeNavigatie(); };
    Kop->OnKruimelClick = [this](const QString& pad) { GaNaarPad(pad); };
    // Lets the header test a typed address without navigating: the contents index is returned in
    // nummer, or -1 when the key is unknown.
    Kop->OnCheckAdress = [this](const QString& adres, int& nummer) {
        int index = -1;
        const bool gevonden = m_toc.ZoekTocRecOpSleutel(adres, index);
        nummer = gevonden ? index : -1;
        return gevonden;
    };
    // A handler set earlier wins. The header is tested again inside the lambda because Kop may
    // have changed by the time it runs.
    if (!OnKruimelpad) OnKruimelpad = [this](const QString& pad) {
        if (Kop) Kop->SetKruimelpad(pad);
    };
}

void TTavHoofdForm::VerwerkIniBestand()
{
    ControleerVersieEnSchrijfProgrammagegevens();
    m_databaseMode = BepaalDatabaseMode();
    const QString sectie = ProgrammaSectie();
    TTarvonikINI& eigen = m_instellingen.GetIniBestand();
    // The previous run's state has to be read before SchrijfNietCorrectAfgesloten is called, or
    // this run's mark would be taken for the previous one. The default of 1 makes a first start,
    // without the key, count as correctly closed, so no crash warning appears.
    m_correctAfgesloten = eigen.ReadInteger(sectie, QStringLiteral("Correct_afgesloten"), 1) != 0;
    m_vorigBestand = eigen.ReadString(sectie, QStringLiteral("Huidige_Bestand"), QString());
    m_vorigDocumentID = eigen.ReadInteger(sectie, QStringLiteral("Huidig_DocumentID"), 0);
    SchrijfNietCorrectAfgesloten();
    LeesMappen();
}

void TTavHoofdForm::CrashControle()
{
    // Document ID 0 means that no document was recorded as open, so there is nothing to recover
    // and no warning is given.
    if (m_vorigDocumentID == 0) return;
    ToonMelding(GeefWeergaveNaam() + QStringLiteral(" werd niet correct afgesloten.") + QStringLiteral("\r\n") +
                    QStringLiteral("Controleer of er gegevens verloren zijn gegaan."),
                TMsgDlgType::mtWarning, mb::OK, 0);
    HerstelDocumentNaCrash(m_vorigDocumentID);
}

void TTavHoofdForm::AanmakenTarvonikNetwerkIni()
{
    // Nothing is done when a central file is already attached, or when a name for one is
    // configured even though it is not attached.
    if (m_instellingen.NetwerkIni() || !NetwerkIniNaam().isEmpty()) return;
    // Shared files are made only when someone agrees to it.
    if (ZonderScherm()) return;
    LogStap(QStringLiteral("TTavHoofdForm.AanmakenTarvonikNetwerkIni"));
    try {
        const QString bestand = StandaardCentraalBestand();
        const QString map = QFileInfo(bestand).path() + u'/';
        // The question is asked only when a file would be newly made. An existing file at the
        // default place is attached without asking, and Cancel leaves everything as it was.
        if (!QFileInfo::exists(bestand)) {
            const int antwoord = ToonMelding(
                QStringLiteral("Er is geen centraal instellingenbestand aangetroffen.\r\nHet gebruik van een centraal "
                               "instellingenbestand voorkomt verbindingsproblemen. \r\nHet volgende centrale "
                               "instellingenbestand wordt nu aangemaakt:\r\n\r\n") +
                    bestand + QStringLiteral("\r\n") + QStringLiteral("\r\n") +
                    QStringLiteral("Als u een ander centraal instellingenbestand wil selecteren of ") +
                    QStringLiteral("\r\n") + QStringLiteral("dit wil aanmaken in een ander opslaggebied, klik dan op Annuleren.") +
                    QStringLiteral("\r\n") + QStringLiteral("Kies daarna in dit programma in het menu Instellingen ") +
                    QStringLiteral("\r\n") + QStringLiteral("voor Instellingenbestanden. "),
                TMsgDlgType::mtInformation, mb::OK | mb::Cancel, 0);
            if (antwoord != mr::OK) return;
        }
        QString reden;
        // The order matters: the folder first, then the initial content, and only then is the file
        // attached as the network settings. When the folder cannot be made, reden carries the
        // cause into the message.
        if (EnsureDir(map, reden)) {
            VulCentraalInstellingenbestand(bestand);
            m_instellingen.MaakNetwerkIni(bestand);
        } else {
            FoutMelding(QStringLiteral("Kon centraal instellingenbestand niet aanmaken:\r\n") + reden);
        }
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in AanmakenTarvonikNetwerkIni:\r\n") + Tekst(e));
    }
}

void TTavHoofdForm::VulCentraalInstellingenbestand(const QString& bestandsnaam)
{
    TTavIniFile ini(bestandsnaam);
    ini.WriteInteger(QStringLiteral("Algemeen"), QStringLiteral("CSIDL"), CSIDLInstelling());
}

void TTavHoofdForm::StartHetProgramma()
{
    LogStap(QStringLiteral("TTavHoofdForm.StartHetProgramma"));
    ToonStartScherm();
}

// Skips the program name, trims each argument and drops the blank ones. For example, the list
// "prog", " 12 ", "", "a" gives "12 a", so a search text typed with loose spaces arrives as one
// text.
QString TTavHoofdForm::GeefParameterTekst(const QStringList& argumenten)
{
    QStringList delen;
    for (qsizetype i = 1; i < argumenten.size(); ++i)
        if (const QString d = argumenten.at(i).trimmed(); !d.isEmpty()) delen << d;
    return delen.join(u' ');
}

bool TTavHoofdForm::OpenDocumentViaParameter(const QStringList& argumenten)
{
    if (MigratieSlaveActief() || argumenten.size() < 2) return false;
    LogStap(QStringLiteral("BouwTav.OpenDocumentViaParameter"));
    qint64 id = 0;
    // The ID is found as a 64-bit number but documents are addressed by int, so the range 1 to
    // INT_MAX is checked before the casts below. A larger value would otherwise be cut to a
    // different document's number.
    if (!HaalDocID(GeefParameterTekst(argumenten), id, DocIdZoeker()) || id <= 0 || id > INT_MAX) return false;
    if (!DocumentBestaat(static_cast<int>(id))) return false;
    return LeesGegevens(static_cast<int>(id));
}

void TTavHoofdForm::Afdrukken()
{
    if (m_actieveSubForm) m_actieveSubForm->DrukPaginaAf();
}

// The local object restores the cursor on leaving the function, also when printing throws.
void TTavHoofdForm::Schermafdruk()
{
    ZetWachtCursorAan();
    struct Herstel {
        ~Herstel() { HerstelCursor(); }
    } herstel;
    DrukSchermAf(this);
}

void TTavHoofdForm::Rekenmachine()
{
    // The calculator pastes into the grid of the screen on display.
    if (m_actieveSubForm) ToonRekenmachine(m_actieveSubForm);
}

TTavIniFile* TTavHoofdForm::GebruikersInstellingen() { return m_instellingen.Inibestand(); }

// Returns false with an empty hint when there is no active screen or the current page has no
// notes; otherwise the notes are joined one to a line.
bool TTavHoofdForm::GeefNotitieHint(QString& hint) const
{
    hint.clear();
    if (!m_actieveSubForm) return false;
    const QStringList* notities = m_actieveSubForm->GeefPaginaNotities(m_actieveSubForm->HuidigePagina());
    if (!notities || notities->isEmpty()) return false;
    hint = notities->join(QLatin1Char('\n'));
    return true;
}

void TTavHoofdForm::ToonCommunicatieModule(int a, int b)
{
    if (OnToonCommunicatieModule) OnToonCommunicatieModule(a, b);
}

// Can be called at any point in the run: without a main window or an info bar the text is simply
// dropped.
void ZetInfoMelding(const QString& tekst)
{
    if (TTavHoofdForm* hoofd = HoofdForm(); hoofd && hoofd->InfoBalk) hoofd->InfoBalk->SetMelding(tekst);
}

// Draws the image at its own size times factor, rounded to whole pixels: 200 by 101 with factor
// 1.5 becomes 300 by 152. An empty image, a size that rounds to zero or less, or a painter that
// has not begun throws instead of printing nothing unnoticed.
void DrukBitmapGeschaald(QPainter& p, const QImage& beeld, int x, int y, long double factor)
{
    const int breedte = static_cast<int>(std::lround(static_cast<long double>(beeld.width()) * factor));
    const int hoogte = static_cast<int>(std::lround(static_cast<long double>(beeld.height()) * factor));
    const QRect pagina = p.viewport();
    if (beeld.isNull() || breedte <= 0 || hoogte <= 0 || !p.isActive())
        throw ETavFout(QStringLiteral("Fout bij Afdrukken"));
    p.drawImage(QRect(AfdrukPositie(x, pagina.width(), breedte), AfdrukPositie(y, pagina.height(), hoogte), breedte,
                      hoogte),
                beeld);
}

void TTavHoofdForm::TelWerktijd(const QDateTime& nu)
{
    // Without activity the method leaves VorigTijdstip alone, so the next counted interval starts
    // at the last counted moment and not at this call.
    if (!WerktijdTeller || !Activiteit) return;
    const QDateTime vorig = VorigTijdstip;
    qint64 ms = 0;
    // The difference is built from calendar parts, so day numbers can only be subtracted within
    // one month; from the 31st to the 1st would give minus 30 days. On a change of month nothing
    // is added and only the starting point moves. Example: 10:00:00.000 to 10:01:30.500 on one day
    // gives 60000 + 30000 + 500 = 90500 ms.
    if (nu.date().month() == vorig.date().month()) {
        ms = qint64(nu.date().day() - vorig.date().day()) * 86400000 +
             qint64(nu.time().hour() - vorig.time().hour()) * 3600000 +
             qint64(nu.time().minute() - vorig.time().minute()) * 60000 +
             qint64(nu.time().second() - vorig.time().second()) * 1000 + (nu.time().msec() - vorig.time().msec());
    }
    // The counter is a 32-bit input of the return: it stops at its maximum.
    int32_t& teller = WerktijdTeller();
    // The sum is made in 64 bits before it is limited: 2147483000 plus 90500 does not fit in 32
    // bits and ends as 2147483647. A negative difference, as after the clock was set back, can
    // lower the counter but not below 0.
    teller = static_cast<int32_t>(std::clamp<qint64>(qint64(teller) + ms, 0, std::numeric_limits<int32_t>::max()));
    VorigTijdstip = nu;
    Activiteit = false;
}

bool TTavHoofdForm::DorlinAanwezig()
{
    // The flag has three states: empty for not yet looked up, "j" and "n". The settings are
    // searched once, so a section added later in the run goes unnoticed.
    if (m_dorlinAanwezigVlag.isEmpty()) m_dorlinAanwezigVlag = BepaalDorlinAanwezig() ? QStringLiteral("j") : QStringLiteral("n");
    return m_dorlinAanwezigVlag == QLatin1String("j");
}

bool TTavHoofdForm::BepaalDorlinAanwezig()
{
    TTarvonikINI& ini = m_instellingen.GetIniBestand();
    return ini.SectionExists(QStringLiteral("Dorlin2022Classic")) || ini.SectionExists(QStringLiteral("Dorlin2022"));
}

QString TTavHoofdForm::GeefProductNamen()
{
    // The fixed words are cut from the display name in any letter case, and simplified() then
    // closes the gaps they leave. The parts are joined with semicolons in a fixed order.
    QString titel = GeefWeergaveNaam();
    for (const char* woord : {"Tarvonik", "Vexilor desktop", "Classic", "Database"})
        titel.remove(QString::fromLatin1(woord), Qt::CaseInsensitive);
    return titel.simplified() + QStringLiteral(";") + Toepassing + QStringLiteral(";") +
           QStringLiteral("RVX") + QStringLiteral(";") + QStringLiteral("Communicatie Module") + QStringLiteral(";") +
           QStringLiteral("VTO Programma");
}

namespace {
// Calls a slot or invokable method without parameters by name on the widget that has the focus, so
// the edit commands work for every widget type that offers it. Returns false when nothing has the
// focus or the widget has no such method.
bool RoepAan(const char* methode)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && QMetaObject::invokeMethod(focus, methode);
}
}  // namespace

// The results of these calls are ignored: on a widget without the slot the command does nothing.
void TTavHoofdForm::Knippen() { RoepAan("cut"); }
void TTavHoofdForm::Kopieren() { RoepAan("copy"); }
void TTavHoofdForm::Plakken() { RoepAan("paste"); }
void TTavHoofdForm::OngedaanMaken() { RoepAan("undo"); }

bool TTavHoofdForm::KanOngedaanMaken()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return false;
    // Line edits publish undoAvailable as a property, but the two multi-line editors keep it in
    // their document and are asked there. Any other widget counts as having nothing to undo.
    const QVariant kan = focus->property("undoAvailable");
    if (kan.isValid()) return kan.toBool();
    if (auto* tekst = qobject_cast<QTextEdit*>(focus)) return tekst->document()->isUndoAvailable();
    if (auto* tekst = qobject_cast<QPlainTextEdit*>(focus)) return tekst->document()->isUndoAvailable();
    return false;
}

// ----------------------------------------------------------- section screens

void TTavHoofdForm::RegistreerSubForm(const QString& naam, TSubFormMaker maker)
{
    // The screen is stored under its display form: "Deel_1" is registered, and must later be
    // looked up, as "Deel 1". CreateSubForm puts the underscores back for the object name.
    QString weergave = naam;
    weergave.replace(u'_', u' ');
    // The host is the page panel of this moment. A screen registered before the first ZetPanelen
    // would keep the built-in panel, which that call deletes.
    m_register.append({weergave, TsfParamRec{std::move(maker), m_formulierPaneel}});
}

int TTavHoofdForm::CreateSubForm(const QString& naam)
{
    LogStap(QStringLiteral("TTavHoofdForm.CreateSubForm: ") + naam);
    ZetWachtCursorAan();
    // Restores one cursor level only, also when creation throws, so the wait cursor that BouwTav
    // set stays on between screens.
    struct Herstel {
        ~Herstel() { QApplication::restoreOverrideCursor(); }
    } herstel;
    const int reg = RegistratieIndexVan(naam);
    if (reg < 0) throw ETavFout(QStringLiteral("Subform is niet aanwezig: ") + naam);
    const TsfParamRec& rec = m_register.at(reg).second;
    // The window is passed as the parent and so owns the screen. VoltooiCreatie must follow the
    // constructor and come before the screen is put on its host.
    TTavSubForm* form = rec.Klasse(this);
    form->VoltooiCreatie();
    // A screen made after the type-over preference was chosen follows it too.
    if (Overschrijfmodus) ZetGridInstellingRecursief(form, 1);
    // Screens are appended in the order of creation, which in BouwTav is the order of
    // registration. The contents rely on this: GaNaarTocRec uses SubFormIndex in m_register while
    // GeefTocNamen uses the same number in m_subForms, so both lists must keep the same order.
    m_subForms.append({naam, form});
    QString component = naam;
    form->setObjectName(component.replace(u' ', u'_'));
    form->Plaats(rec.Host);
    VoorzieVanNotities(form->GeefWeergaveNaam());
    return static_cast<int>(m_subForms.size()) - 1;
}

void TTavHoofdForm::CreateTabSet()
{
    LogStap(QStringLiteral("TTavHoofdForm.CreateTabSet"));
    m_tabNamen.clear();
    // Each screen adds its own name, so the tabs follow the order of creation.
    for (const auto& [naam, form] : m_subForms) form->VoegNaamToe(m_tabNamen);
    if (Kop) Kop->SetTabs(m_tabNamen);
}

TTavSubForm* TTavHoofdForm::GeefSubForm(const QString& naam) const
{
    for (const auto& [n, form] : m_subForms)
        if (n == naam) return form;
    return nullptr;
}

// Never returns null: it tries the host of the active screen, then that of the first registration,
// then that of the first created screen, and finally the window itself. The const_cast is needed
// only for that last step.
QWidget* TTavHoofdForm::GeefFormulierPaneel() const
{
    if (m_actieveSubForm && m_actieveSubForm->Host()) return m_actieveSubForm->Host();
    if (!m_register.isEmpty() && m_register.first().second.Host) return m_register.first().second.Host;
    if (!m_subForms.isEmpty() && m_subForms.first().second->Host()) return m_subForms.first().second->Host();
    return const_cast<TTavHoofdForm*>(this);
}

QString TTavHoofdForm::RegistratieNaam(int index) const
{
    return index >= 0 && index < m_register.size() ? m_register.at(index).first : QString();
}

int TTavHoofdForm::RegistratieIndexVan(const QString& naam) const
{
    for (int i = 0; i < m_register.size(); ++i)
        if (m_register.at(i).first == naam) return i;
    return -1;
}

int TTavHoofdForm::SubFormIndexVan(const QString& naam) const
{
    for (int i = 0; i < m_subForms.size(); ++i)
        if (m_subForms.at(i).first == naam) return i;
    return -1;
}

int TTavHoofdForm::GeefActievePaginaNr() const { return m_actieveSubForm ? m_actieveSubForm->HuidigePagina() : -1; }

bool TTavHoofdForm::VerlaatActievePagina() { return !m_actieveSubForm || m_actieveSubForm->VerlaatPagina(); }

// Works in two ways. With a page name, nummer is the argument for that page; with a null name,
// nummer is the page index and the screen keeps its current argument. An empty but non-null string
// counts as a name. True means that the target became the active screen, even if starting its page
// was refused or failed with a message.
bool TTavHoofdForm::ToonSubForm(const QString& naam, const QString& paginaNaam, int nummer)
{
    // Asked before anything changes: on a refusal the current screen and page stay exactly as they
    // were.
    if (m_actieveSubForm && !m_actieveSubForm->VerlaatPagina()) return false;
    try {
        TTavSubForm* doel = GeefSubForm(naam);
        if (!doel) throw ETavFout(QStringLiteral("Subform is niet aanwezig: ") + naam);
        int paginaIndex;
        int argument;
        if (!paginaNaam.isNull()) {
            paginaIndex = doel->PaginaIndex(paginaNaam);
            argument = nummer;
        } else {
            paginaIndex = nummer;
            argument = doel->GeefPaginaArgument();
        }
        // The requested index may lie outside the screen's range, as VolgendeSubForm passes -1 and
        // VorigeSubForm INT_MAX. A negative result means there is no page to show, and the active
        // screen is then left in place.
        const int pagina = GeldigePagina(doel, paginaIndex);
        if (pagina < 0) return false;
        // Leaving and recalculating happen only on a change to another screen. Each has its own
        // try block, so an error in one is reported but does not strand the user between two
        // screens.
        if (m_actieveSubForm && m_actieveSubForm != doel) {
            try {
                m_actieveSubForm->VerlaatSubform();
            } catch (const std::exception& e) {
                FoutMelding(QStringLiteral("Verlaatsubform: ") + Tekst(e));
            }
            try {
                Calchoofdform();
            } catch (const std::exception& e) {
                FoutMelding(QStringLiteral("Calchoofdform: ") + Tekst(e));
            }
        }
        // Set before StartSubForm, so code that runs while the page starts already sees the new
        // screen as the active one.
        m_actieveSubForm = doel;
        try {
            if (doel->VerlaatPagina()) {
                doel->ZetPaginaArgument(argument);
                try {
                    doel->StartSubForm(pagina);
                } catch (const std::exception& e) {
                    FoutMelding(QStringLiteral("StartSubForm: ") + Tekst(e));
                }
            }
            // Navigation started from within a modal dialog closes that dialog as accepted. The
            // events this causes are handled at once, before the caller continues.
            if (auto* dialoog = qobject_cast<QDialog*>(m_actieveDialoog.data()); dialoog && dialoog->isModal()) {
                dialoog->done(QDialog::Accepted);
                try {
                    QCoreApplication::processEvents();
                } catch (const std::exception& e) {
                    FoutMelding(QStringLiteral("Application.ProcessMessages: ") + Tekst(e));
                }
            }
        } catch (const std::exception& e) {
            FoutMelding(QStringLiteral("VerlaatPagOk: ") + Tekst(e));
        }
        return true;
    } catch (const std::exception& e) {
        // OK takes the user to the start screen; Abort stays where the failure happened. Both
        // report the navigation as failed.
        const int antwoord = ErrorMessage(QStringLiteral("Fout bij aktiveren subform:") + QStringLiteral("\r\r") + Tekst(e),
                                          TMsgDlgType::mtError, mb::OK | mb::Abort, false, 0);
        if (antwoord == mr::OK) ToonStartScherm();
        return false;
    }
}

void TTavHoofdForm::ToonStartScherm()
{
    if (!m_register.isEmpty()) GaNaarSubForm(m_register.first().first);
}

void TTavHoofdForm::VolgendeSubForm()
{
    if (!m_actieveSubForm || m_register.isEmpty()) return;
    // Wraps around: with three screens, index 2 becomes 3 and then 0. HeeftVolgendeSubForm does
    // not wrap and is false on the last screen.
    int i = m_actieveSubForm->RegistratieIndex() + 1;
    if (i >= m_register.size()) i = 0;
    ToonSubForm(m_register.at(i).first, QString(), -1);
}

void TTavHoofdForm::VorigeSubForm()
{
    if (!m_actieveSubForm || m_register.isEmpty()) return;
    // The mirror of VolgendeSubForm: from index 0 the step to -1 becomes the last screen, which is
    // asked for a page with the highest possible index.
    int i = m_actieveSubForm->RegistratieIndex() - 1;
    if (i < 0) i = static_cast<int>(m_register.size()) - 1;
    ToonSubForm(m_register.at(i).first, QString(), INT_MAX);
}

bool TTavHoofdForm::HeeftVolgendeSubForm() const
{
    return m_actieveSubForm && m_actieveSubForm->RegistratieIndex() < m_register.size() - 1;
}

bool TTavHoofdForm::HeeftVorigeSubForm() const { return m_actieveSubForm && m_actieveSubForm->RegistratieIndex() > 0; }

// Paging back is possible when an earlier screen exists or when a lower page of this screen is
// valid. Pages that do not apply are passed over, so being on page 2 alone is not enough.
bool TTavHoofdForm::KanTerugBladeren() const
{
    if (HeeftVorigeSubForm()) return true;
    if (!m_actieveSubForm) return false;
    for (int i = m_actieveSubForm->HuidigePagina() - 1; i >= 0; --i)
        if (m_actieveSubForm->PaginaGeldig(i)) return true;
    return false;
}

bool TTavHoofdForm::KanVerderBladeren() const
{
    if (HeeftVolgendeSubForm()) return true;
    if (!m_actieveSubForm) return false;
    for (int i = m_actieveSubForm->HuidigePagina() + 1; i < m_actieveSubForm->AantalPaginas(); ++i)
        if (m_actieveSubForm->PaginaGeldig(i)) return true;
    return false;
}

void TTavHoofdForm::ZetPagina(int pagina)
{
    // A new request replaces an older waiting one, also when it can be carried out at once. With a
    // dialog open the page is only remembered, and EindeDialoogKeten shows it when the dialog
    // goes.
    m_wachtendePagina = -1;
    if (!m_actieveSubForm) return;
    if (m_actieveDialoog) {
        m_wachtendePagina = pagina;
        return;
    }
    if (pagina != m_actieveSubForm->HuidigePagina() && m_actieveSubForm->VerlaatPagina())
        m_actieveSubForm->ToonGeldigePagina(pagina);
}

void TTavHoofdForm::HerlaadActieveForm(bool laden)
{
    if (m_actieveSubForm) StartLadenMetStatus(m_actieveSubForm, laden);
}

void TTavHoofdForm::VerversActieveForm()
{
    // An open dialog gets the refresh in place of the screen. A dialog of another kind blocks it
    // altogether; the screen is refreshed when the dialog chain ends.
    if (auto* dialoog = dynamic_cast<TTavBasisForm*>(m_actieveDialoog.data())) {
        dialoog->VerversVerzoek();
        return;
    }
    if (m_actieveDialoog) return;
    if (m_actieveSubForm) m_actieveSubForm->VerversVerzoek();
}

// ------------------------------------------------------- table of contents

void TTavHoofdForm::WerkTocBij()
{
    if (m_toc.Toc.IsLeeg() || !m_actieveSubForm) return;
    const int sf = m_actieveSubForm->SubFormIndex();
    const int pagina = m_actieveSubForm->HuidigePagina();
    const int item = m_actieveSubForm->ItemNummer;
    // When the position is already the current entry nothing is reported, which avoids repeated
    // callbacks and double steps in the history.
    if (const TTocRec* r = m_toc.Toc.GetTocRec(m_toc.HuidigeToc);
        r && r->SubFormIndex == sf && r->PaginaIndex == pagina && r->ItemNummer == item)
        return;
    int index = 0;
    if (m_toc.ZoekTocIndex(sf, pagina, index, item)) {
        // Stored before the callbacks, so a handler that asks for the current entry gets the new
        // one.
        m_toc.HuidigeToc = index;
        if (OnTocGewijzigd) OnTocGewijzigd(index);
        if (OnKruimelpad) OnKruimelpad(GeefTocPad());
        if (Kop) Kop->SetActiveTab(m_actieveSubForm->GeefWeergaveNaam());
        m_toc.NoteerInHistorie(m_toc.Toc.GetTocRec(index));
    } else if (!TocStil) {
        DebugMelding(QStringLiteral("TocNr (") + QString::number(index) + QStringLiteral(") niet gevonden"));
    }
}

bool TTavHoofdForm::GaNaarTocRec(const TTocRec* rec)
{
    if (!rec) return false;
    const bool gelukt = ToonSubForm(RegistratieNaam(rec->SubFormIndex), QString(), rec->PaginaIndex);
    if (gelukt && m_actieveSubForm) {
        // The item number is set only after the screen was shown, since it belongs to the screen
        // that is now active. Numbers below 1 mean no item and are stored as 0, so an item left
        // from an earlier visit does not linger.
        if (rec->ItemNummer < 1) {
            m_actieveSubForm->ItemNummer = 0;
        } else {
            m_actieveSubForm->ItemNummer = rec->ItemNummer;
            m_actieveSubForm->ZetTabRichtingVooruit();
        }
    }
    return gelukt;
}

void TTavHoofdForm::GaNaarToc(int index) { GaNaarTocRec(m_toc.Toc.GetTocRec(index)); }

void TTavHoofdForm::GaNaarTocIndex(int index)
{
    if (index != m_toc.HuidigeToc) GaNaarToc(index);
}

void TTavHoofdForm::GaNaarTocTekst(const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty()) return;
    int index = -1;
    // A match on the key has priority; the search by text runs only when no key fits.
    if (m_toc.ZoekTocRecOpSleutel(t, index) || m_toc.ZoekTocRec(t, index)) GaNaarToc(index);
    else DebugMelding(QStringLiteral("TocRec met substring \"") + t + QStringLiteral("\" niet gevonden"));
}

bool TTavHoofdForm::GaNaarPad(const QString& tekst)
{
    // The page is asked first, even for an empty path, which then succeeds without navigating. A
    // single backslash stands for the start screen.
    if (!VerlaatActievePagina()) return false;
    if (tekst.isEmpty()) return true;
    if (tekst == QLatin1String("\\")) {
        ToonStartScherm();
        return true;
    }
    int index = -1;
    // The first entry whose path contains the text wins, not the best match: "Deel 1" also fits a
    // path with "Deel 10" if that one comes earlier in the contents.
    for (int i = 0; i < m_toc.Toc.Count(); ++i)
        if (const TTocRec* r = m_toc.Toc.GetTocRec(i); !r->Pad.isEmpty() && r->Pad.contains(tekst)) {
            index = i;
            break;
        }
    if (index < 0) {
        DebugMelding(QStringLiteral("TocRec ") + tekst + QStringLiteral(" niet gevonden"));
        return false;
    }
    // Showing the screen is not enough: the current entry must also have become the one searched
    // for. This depends on WerkTocBij having run before GaNaarTocRec returns.
    return GaNaarTocRec(m_toc.Toc.GetTocRec(index)) && m_toc.HuidigeToc == index;
}

int TTavHoofdForm::ZoekTocIndexOpNamen(const QString& subFormNaam, const QString& paginaNaam) const
{
    int sf = SubFormIndexVan(subFormNaam);
    // In conversion mode an unknown name from the earlier year is tried again under the later one,
    // so "Deel 2021" is looked up as "Deel 2022". A name that exists as given is never changed.
    if (sf < 0 && IsConversieModus() && subFormNaam.contains(QLatin1String("2021"))) {
        QString naam = subFormNaam;
        sf = SubFormIndexVan(naam.replace(QLatin1String("2021"), QLatin1String("2022")));
    }
    if (sf < 0) return -1;
    const int pagina = m_subForms.at(sf).second->PaginaIndex(paginaNaam);
    // Searches from the end, so when several entries point to the same page, for instance with
    // different item numbers, the last one is returned.
    for (int i = m_toc.Toc.Count() - 1; i >= 0; --i)
        if (const TTocRec* r = m_toc.Toc.GetTocRec(i); r->SubFormIndex == sf && r->PaginaIndex == pagina) return i;
    return -1;
}

bool TTavHoofdForm::GeefTocNamen(int index, QString& subFormNaam, QString& paginaNaam) const
{
    // Both results are cleared first, so they are empty whenever false is returned. A page index
    // outside the screen's list still gives true, with an empty page name. Names are cut to 255
    // characters.
    subFormNaam.clear();
    paginaNaam.clear();
    const TTocRec* r = m_toc.Toc.GetTocRec(index);
    if (!r || r->SubFormIndex < 0 || r->SubFormIndex >= m_subForms.size()) return false;
    subFormNaam = m_subForms.at(r->SubFormIndex).first.left(255);
    paginaNaam = m_subForms.at(r->SubFormIndex).second->PaginaNamen().value(r->PaginaIndex).left(255);
    return true;
}

void TTavHoofdForm::Terug()
{
    if (TTocRec* rec = m_toc.StapTerug()) GaNaarTocRec(rec);
}

void TTavHoofdForm::Verder()
{
    if (TTocRec* rec = m_toc.StapVerder()) GaNaarTocRec(rec);
}

// ---------------------------------------------------------------- dialogs

void TTavHoofdForm::StartDialoogKeten(QWidget* dialoog)
{
    // A page left waiting from before must not be shown when this new dialog closes.
    m_wachtendePagina = -1;
    m_actieveDialoog = dialoog;
    if (InfoBalk) InfoBalk->SetSpeciaal(QStringLiteral("Esc - sluit venster"));
}

// Only the change from no dialog to a dialog starts the chain, and only the change back to none
// ends it. When one dialog replaces another, just the pointer moves, so a waiting page survives
// until the last dialog is gone.
void TTavHoofdForm::KoppelDialoog(QWidget* dialoog)
{
    if (!m_actieveDialoog && dialoog) StartDialoogKeten(dialoog);
    else if (m_actieveDialoog && !dialoog) EindeDialoogKeten();
    else m_actieveDialoog = dialoog;
}

void TTavHoofdForm::EindeDialoogKeten()
{
    if (!m_actieveSubForm) return;
    // A chain member may refuse to be released. The dialog then stays active, with the waiting
    // page and the info bar text untouched.
    if (auto* lid = dynamic_cast<TDialoogKetenLid*>(m_actieveDialoog.data()); lid && !lid->LaatVrij()) return;
    // Cleared before the screen is updated, since ZetPagina and VerversActieveForm hold back as
    // long as a dialog is set.
    m_actieveDialoog = nullptr;
    if (InfoBalk) InfoBalk->SetSpeciaal(QString());
    m_actieveSubForm->ZetInfoBalk();
    // Without a waiting page, or with the page already on display, a refresh is enough. With page
    // 3 waiting while page 1 is shown, page 3 is opened instead.
    if (m_wachtendePagina == -1 || m_wachtendePagina == m_actieveSubForm->HuidigePagina()) {
        m_actieveSubForm->VerversVerzoek();
    } else {
        m_actieveSubForm->ToonGeldigePagina(m_wachtendePagina);
        m_wachtendePagina = -1;
    }
}

void TTavHoofdForm::DialoogGedeactiveerd()
{
    if (m_actieveDialoog) {
        EindeDialoogKeten();
    } else if (m_actieveSubForm) {
        m_actieveSubForm->show();
        // A control of the screen that had the focus when the window was
        // left gets it back from the window itself: taking it away would
        // leave a refused cell, and check and warn about it once more.
        QWidget* vorige = focusWidget();
        if (vorige && m_actieveSubForm->isAncestorOf(vorige) && vorige->isVisible() && vorige->isEnabled()) return;
        m_actieveSubForm->ZetFocus();
    }
}

// ----------------------------------------------------------------- events

bool TTavHoofdForm::MagSluiten()
{
    bool mag = true;
    for (const auto& [naam, form] : m_subForms) {
        // Every screen is asked, also after one refused.
        if (!form->SluitVraag()) mag = false;
    }
    return mag;
}

bool TTavHoofdForm::event(QEvent* e)
{
    if (IsTavBericht(e, tavbericht::MigratieGereed)) {
        if (MigratieSlaveActief() && !m_migratieGereed) {
            QCoreApplication::processEvents();
            m_migratieGereed = true;
        }
        return true;
    }
    if (IsTavBericht(e, tavbericht::ActiveerDialoog)) {
        // The message was posted, so the dialog may have gone since; it is tested again here.
        if (!m_bezigMetWisselen && m_actieveDialoog) {
            activateWindow();
            DialoogGedeactiveerd();
        }
        return true;
    }
    if (IsTavBericht(e, tavbericht::ControlActief)) {
        // The first parameter points to a reference to the control.
        auto* ref = reinterpret_cast<QWidget**>(static_cast<TTavBericht*>(e)->WParam);
        QWidget* control = ref ? *ref : nullptr;
        // Repeated reports of the same control are ignored, so the screen is told only of real
        // changes. The reference behind the parameter must still exist when the event arrives.
        if (control != m_laatsteControl.data()) {
            m_laatsteControl = control;
            if (m_actieveSubForm) m_actieveSubForm->NaPaginaWissel();
        }
        return true;
    }
    if (IsTavBericht(e, tavbericht::OpslagTimer)) {
        AutomatischOpslaan();
        return true;
    }
    return TTavForm::event(e);
}

bool TTavHoofdForm::eventFilter(QObject* doel, QEvent* e)
{
    // Every key typed in this window counts toward the time spent on the
    // return, also one that a cell editor or field takes for itself before
    // the window's own key handling would see it.
    if (e->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(doel);
        if (w && w->window() == this) Activiteit = true;
    }
    // Only screens hosted on this panel are moved; a screen on another host is placed by
    // PlaatsSubForms.
    if (doel == m_formulierPaneel && (e->type() == QEvent::Resize || e->type() == QEvent::Move)) {
        for (const auto& [naam, form] : m_subForms)
            if (form->Host() == m_formulierPaneel)
                form->PlaatsOver(m_formulierPaneel, m_formulierPaneel->width(), m_formulierPaneel->height());
    }
    // A left click in the main window while a dialog is open hands the
    // focus back to the dialog; without a dialog it commits the field. A
    // click into the control that has the focus (another cell of its grid)
    // is left to that control, which checks its field itself: one check,
    // one warning.
    if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        auto* w = qobject_cast<QWidget*>(doel);
        if (w && w->window() == this && m_actieveSubForm) {
            // Climbs from a widget to the nearest bindable control around it, so the editor inside
            // a grid cell counts as its grid. With the focus in such an editor, a click in the
            // same grid gives the same control and leaves the field alone; a click on a plain
            // label gives null and commits the field.
            const auto control = [](QWidget* x) -> QWidget* {
                for (QWidget* p = x; p; p = p->parentWidget())
                    if (dynamic_cast<TBindbaarControl*>(p)) return p;
                return nullptr;
            };
            QWidget* focusControl = control(QApplication::focusWidget());
            // Posted rather than called, so the click itself is handled first and the window is
            // activated afterwards.
            if (m_actieveDialoog) QCoreApplication::postEvent(this, new TTavBericht(tavbericht::ActiveerDialoog));
            else if (!focusControl || focusControl != control(w)) m_actieveSubForm->RondVeldAf();
        }
    }
    return TTavForm::eventFilter(doel, e);
}

void TTavHoofdForm::showEvent(QShowEvent* e)
{
    TTavForm::showEvent(e);
    if (m_actieveSubForm) {
        // The focus is set through a posted message, so it arrives after the window has finished
        // showing; the waiting flag is raised before that message can run.
        m_actieveSubForm->ZetFocusWacht(true);
        QCoreApplication::postEvent(m_actieveSubForm, new TTavBericht(tavbericht::FocusNaVerversen));
    }
}

void TTavHoofdForm::resizeEvent(QResizeEvent* e)
{
    TTavForm::resizeEvent(e);
    PlaatsSubForms();
}

void TTavHoofdForm::PlaatsSubForms()
{
    // Forces the pending layout through first; otherwise the hosts would still report their old
    // sizes and the screens would be placed by those.
    layout()->activate();
    for (const auto& [naam, form] : m_subForms)
        if (form->Host()) form->PlaatsOver(form->Host(), form->Host()->width(), form->Host()->height());
}

// Replaces the built-in body, which is deleted along with its two panels. Must run before BouwTav,
// because the tree form and the registered screens are tied to the panels in use at that time.
// Afterwards m_lichaam stays null, so the window deletes only the body it made itself.
void TTavHoofdForm::ZetPanelen(QWidget* lichaam, QWidget* boomPaneel, QWidget* formulierPaneel)
{
    if (m_lichaam) {
        m_indeling->removeWidget(m_lichaam);
        delete m_lichaam;
    }
    m_lichaam = nullptr;
    lichaam->setParent(this);
    m_indeling->addWidget(lichaam, 1);
    m_boomPaneel = boomPaneel;
    m_formulierPaneel = formulierPaneel;
    // The section screens lie over the page panel: they follow it when it
    // moves or changes size (the splitter, the toolbar's height).
    m_formulierPaneel->installEventFilter(this);
}

void TTavHoofdForm::ZetActiePaneel(QWidget* paneel)
{
    paneel->setParent(this);
    // Position 0 puts the panel above the body, and a panel added later comes above an earlier
    // one.
    m_indeling->insertWidget(0, paneel);
}

void TTavHoofdForm::closeEvent(QCloseEvent* e)
{
    TTavForm::closeEvent(e);
    // The base class decides whether closing goes on; after a refusal nothing has been written or
    // flagged.
    if (!e->isAccepted()) return;
    ev_Afsluiten();
    m_afsluiten = true;
    // The screens are marked before the last events are processed, so handlers that still run then
    // can see that the window is closing.
    for (const auto& [naam, form] : m_subForms) form->Sluitend = true;
    QCoreApplication::processEvents();
}

void TTavHoofdForm::ev_Afsluiten()
{
    // An orderly close: the next start finds no crash.
    m_opslagTimer.stop();
    // Without a local settings file there is nowhere to record the close. For a migration slave
    // the close is recorded but the window position is not.
    if (!m_instellingen.Inibestand()) return;
    if (!MigratieSlaveActief()) SchrijfVensterPositie(this, m_instellingen.GetIniBestand(), ProgrammaSectie());
    SchrijfRunStaat(QStringLiteral("Correct_afgesloten"), QStringLiteral("1"));
    m_correctAfgesloten = true;
}

void TTavHoofdForm::keyPressEvent(QKeyEvent* e)
{
    Activiteit = true;
    // A key that reaches the window itself goes to the screen on display.
    if (m_actieveSubForm && m_actieveSubForm->isVisible() && m_actieveSubForm->VerwerkToets(e)) return;
    TTavForm::keyPressEvent(e);
}

// Returns true only when a message was shown: a disabled action in this window has this shortcut,
// no enabled action has it, and there is a reason to give. In all other cases the key goes on as
// usual.
bool TTavHoofdForm::MeldGeweigerdeToets(const QKeyEvent* e)
{
    // Typing is no shortcut: only keys with Ctrl or Alt and function keys are looked up.
    const bool functieToets = e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F35;
    if (!functieToets && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    // Only a screen that refuses navigation has a reason to give; the actions
    // are searched only then.
    if (!m_actieveSubForm || m_actieveSubForm->NavigatieWeigerReden().isEmpty()) return false;
    // The keypad flag is removed because shortcuts are registered without it; Ctrl with 5 on the
    // keypad then matches a shortcut of Ctrl+5.
    const QKeySequence toets(QKeyCombination(e->modifiers() & ~Qt::KeypadModifier, static_cast<Qt::Key>(e->key())));
    bool geweigerd = false;
    for (const QAction* actie : findChildren<QAction*>()) {
        if (!actie->shortcuts().contains(toets)) continue;
        if (actie->isEnabled()) return false;  // an enabled action takes the key
        geweigerd = true;
    }
    return geweigerd && MeldGeweigerdeNavigatie();
}

bool TTavHoofdForm::MeldGeweigerdeNavigatie()
{
    // The reason of the active screen comes first, then the general one from
    // AangifteNavigatieReden. Without either, nothing is shown and false is returned.
    QString reden = m_actieveSubForm ? m_actieveSubForm->NavigatieWeigerReden() : QString();
    if (reden.isEmpty()) reden = AangifteNavigatieReden();
    if (reden.isEmpty()) return false;
    ToonMelding(reden, TMsgDlgType::mtWarning, mb::OK, 0);
    return true;
}

void TTavHoofdForm::keyReleaseEvent(QKeyEvent* e)
{
    // Unlike a key press, a release always goes on to the base class, whatever the screen does
    // with it.
    if (m_actieveSubForm) m_actieveSubForm->VerwerkToetsLos(e);
    TTavForm::keyReleaseEvent(e);
}

void TTavHoofdForm::changeEvent(QEvent* e)
{
    TTavForm::changeEvent(e);
    // The state is passed as 1 for minimised, 2 for maximised and 0 for the rest. Minimised is
    // tested first because a window can carry both states at once.
    if (e->type() == QEvent::WindowStateChange && OnVensterResizing)
        OnVensterResizing(isMinimized() ? 1 : isMaximized() ? 2 : 0);
    // Each time the window becomes active the focus returns to the dialog or the screen. For a
    // migration slave the first activation also announces that it is ready; the message is posted
    // so that activation completes first.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        DialoogGedeactiveerd();
        if (MigratieSlaveActief() && !m_migratieGereed)
            QCoreApplication::postEvent(this, new TTavBericht(tavbericht::MigratieGereed));
    }
}
