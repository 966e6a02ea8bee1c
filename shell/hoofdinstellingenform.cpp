/*
 * Moves settings between the settings files and the main window: preferences, folders, printer,
 * window placement and the marks of a run. Preferences travel as one TVoorkeuren value, filled
 * with defaults, then from the user's file, then from the central file, then limited to the screen
 * and applied by PasVoorkeurenToe. The free functions also work without a main window, so they
 * test HoofdForm() before they borrow its objects. Hints are steered by two objects that live as
 * long as the application and are created on first use.
 */
#include "shell/helpwindow.h"
#include "shell/hoofdinstellingenform.h"

#include "controls/dirdialog.h"

#include "shell/openaangifte.h"
#include "print/afdrukinstellingendialog.h"
#include "foundation/errormessage.h"
#include "foundation/formhulp.h"
#include "foundation/helpdiensten.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/inilocaties.h"
#include "foundation/paden.h"
#include "foundation/programmas.h"
#include "foundation/systeeminfo.h"
#include "foundation/tarvonikini.h"
#include "foundation/tavfout.h"
#include "print/afdrukinstellingen.h"
#include "shell/tavhoofdform.h"
#include "shell/tavsubform.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPointer>
#include <QPrinterInfo>
#include <QProxyStyle>
#include <QScreen>

namespace {

// Decodes the message as UTF-8, so accented letters come out right only when the exception carries
// UTF-8 text.
QString Tekst(const std::exception& e) { return QString::fromUtf8(e.what()); }

void MeldSchrijfFout(const QString& bestandsnaam)
{
    ErrorMessage(SchrijfFoutTekst(bestandsnaam), TMsgDlgType::mtError, mb::OK, false, 205);
}

// Tool tips are shown only while the user wants hints.
class THintFilter : public QObject {
public:
    bool Aan = true;

protected:
    bool eventFilter(QObject* doel, QEvent* e) override
    {
        // Returning true ends the delivery: the widget under the mouse never receives the event
        // and shows no tip. The filter stays installed while hints are off.
        if (!Aan && e->type() == QEvent::ToolTip) return true;
        return QObject::eventFilter(doel, e);
    }
};

THintFilter* HintFilter()
{
    // The application owns the filter; the QPointer turns null when it is deleted, so no stale
    // pointer is returned. Without an application the result is null, which callers must test.
    static QPointer<THintFilter> filter;
    if (!filter && qApp) {
        filter = new THintFilter;
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
    }
    return filter.data();
}

// The pause before a hint shows: the program's style with the wake-up delay
// of tool tips set by the preferences.
class THintStijl : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    // Negative until the preferences set a pause: the style's own delay.
    int Pauze = -1;

    int styleHint(StyleHint hint, const QStyleOption* optie, const QWidget* widget, QStyleHintReturn* terug) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay && Pauze >= 0) return Pauze;
        return QProxyStyle::styleHint(hint, optie, widget, terug);
    }
};

// Returns the same proxy on later calls, so a pause that was set stays in force. When the
// application gets another style, Qt deletes the proxy and the next call wraps the style then
// current.
THintStijl* HintStijl()
{
    static QPointer<THintStijl> stijl;
    if (!stijl && qApp) {
        // A new style of the same kind: the application owns it and deletes the old one.
        stijl = new THintStijl(QApplication::style()->name());
        QApplication::setStyle(stijl);
    }
    return stijl.data();
}

void ZetHintPauze(int pauze)
{
    if (THintStijl* stijl = HintStijl()) stijl->Pauze = pauze;
}

}  // namespace

// Puts the proxy in place without changing the delay, since Pauze starts at -1. Doing this early
// spares existing widgets a change of style later.
void InstalleerHintStijl() { HintStijl(); }

// ------------------------------------------------------------ unit routines

TSchermMaten HuidigeSchermMaten()
{
    TSchermMaten m;
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        m.Breedte = s->size().width();
        m.Hoogte = s->size().height();
    }
    // The scaled value of 96 serves as the pixels per inch: a screen at 150 per cent gives 144.
    m.Ppi = SchaalNaarScherm(96);
    return m;
}

void SchrijfVensterPositie(QWidget* form, TTavIniFile& ini, const QString& sectie)
{
    // The place of the window's inside, as setGeometry takes it back: the
    // frame's place would move the window by the frame at every start.
    TVensterPlaatsing p;
    p.Maximaal = form->isMaximized();
    // A maximised or minimised window stores the geometry it returns to, not the one it has now.
    const QRect r = form->isMinimized() || form->isMaximized() ? form->normalGeometry() : form->geometry();
    // The normal geometry can be invalid, for instance when the window never had a normal state;
    // the present geometry then stands in.
    const QRect bron = r.isValid() ? r : form->geometry();
    p.Links = bron.x();
    p.Boven = bron.y();
    p.Breedte = bron.width();
    p.Hoogte = bron.height();
    try {
        SchrijfVensterPlaatsing(ini, sectie, p);
    } catch (const std::exception&) {
        MeldSchrijfFout(ini.FileName());
    }
}

void LeesVensterPositie(QWidget* form, TTavIniFile& ini, const QString& sectie)
{
    if (form->isMaximized() || form->isMinimized()) return;
    const TVensterPlaatsing huidig{false, form->x(), form->y(), form->width(), form->height()};
    const TVensterPlaatsing p = LeesVensterPlaatsing(ini, sectie, huidig, HuidigeSchermMaten());
    if (p.Maximaal) {
        // The normal geometry is set before the maximised state, so that restoring the window
        // later brings it back to the stored place.
        form->setGeometry(p.Links, p.Boven, p.Breedte, p.Hoogte);
        form->setWindowState(form->windowState() | Qt::WindowMaximized);
        return;
    }
    form->setGeometry(p.Links, p.Boven, p.Breedte, p.Hoogte);
}

void VensterPositieGebruiker(QWidget* form, const QString& sectie, bool lezen)
{
    TTarvonikINI* ini = GeefIniBestand();
    if (!ini) return;
    // Without a stored placement the window keeps the place it was given.
    if (!lezen) SchrijfVensterPositie(form, *ini, sectie);
    else if (ini->SectionExists(sectie)) LeesVensterPositie(form, *ini, sectie);
    // Pairs with GeefIniBestand above; the early return without a settings object has nothing to
    // release.
    VrijIniBestand(ini);
}

// The result is borrowed when the main window has a central file open and belongs to the caller
// otherwise. VrijNetwerkIni tells the two apart, so callers must not delete it themselves.
TTavIniFile* GeefNetwerkIni()
{
    TTavHoofdForm* hoofd = HoofdForm();
    if (!hoofd || !hoofd->Instellingen().NetwerkIni()) {
        const QString naam = NetwerkIniNaam();
        return naam.isEmpty() ? nullptr : new TTavIniFile(naam);
    }
    // The configured name can have changed since the window opened its file; it is then opened
    // again under the new name. A result of an earlier call should therefore not be kept.
    if (!IsZelfdePad(hoofd->Instellingen().NetwerkIni()->FileName(), NetwerkIniNaam()))
        hoofd->Instellingen().MaakNetwerkIni(NetwerkIniNaam());
    return hoofd->Instellingen().NetwerkIni();
}

void VrijNetwerkIni(TTavIniFile*& ini)
{
    TTavHoofdForm* hoofd = HoofdForm();
    // Only an object that is not the main window's is deleted, being the one GeefNetwerkIni made
    // for the caller. The pointer is cleared in both cases.
    if (!hoofd || ini != hoofd->Instellingen().NetwerkIni()) delete ini;
    ini = nullptr;
}

void ControleerTarvonikNetWerkINI(const QString& naam, bool& bestaat, bool& schrijfbaar)
{
    // Both answers are set before anything can throw. If the write test fails with an exception,
    // the file counts as existing but not writable.
    bestaat = false;
    schrijfbaar = false;
    try {
        TTavHoofdForm* hoofd = HoofdForm();
        // For the file the window already has open, the flag kept with it answers the question and
        // no new write test is done.
        if (hoofd && hoofd->Instellingen().NetwerkIni() &&
            IsZelfdePad(hoofd->Instellingen().NetwerkIni()->FileName(), naam)) {
            bestaat = true;
            schrijfbaar = hoofd->Instellingen().NetwerkIniSchrijfbaar;
        } else if (QFileInfo::exists(naam)) {
            bestaat = true;
            schrijfbaar = KanSchrijvenInIni(naam);
        }
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in ControleerTarvonikNetWerkINI:\r\n") + Tekst(e));
    }
}

// ----------------------------------------------------- TTavHoofdForm: start

QString TTavHoofdForm::GeefVersie() const
{
    return m_instellingen.pc_Versienummer;
}

TSchermMaten TTavHoofdForm::SchermMaten() const { return HuidigeSchermMaten(); }

// Has to run before ControleerIniConstanten and ControleerVersieEnSchrijfProgrammagegevens, as
// both read the version set here.
void TTavHoofdForm::ZetIniConstanten()
{
    m_instellingen.pc_Versienummer = GeefBestandsversie().left(20);
    m_instellingen.Constante = 100;
}

// Only reports a missing value; the start goes on after the message.
void TTavHoofdForm::ControleerIniConstanten()
{
    if (Toepassing.isEmpty())
        ErrorMessage(QStringLiteral("De variabele Toepassing heeft geen waarde gekregen in InitIniConst"),
                     TMsgDlgType::mtError, mb::OK, false, 0);
    if (GeefVersie().isEmpty())
        ErrorMessage(QStringLiteral("De variabele Inibestand.pc_Versienummer heeft geen waarde gekregen in InitIniConst"),
                     TMsgDlgType::mtError, mb::OK, false, 0);
}

void TTavHoofdForm::ControleerVersieEnSchrijfProgrammagegevens()
{
    LogStap(QStringLiteral("TTavHoofdForm.VerwerkIniBestand"));
    TTarvonikINI& ini = m_instellingen.GetIniBestand();
    const QString sectie = ProgrammaSectie();
    const QString versie = GeefVersie();
    // The running version is the default, so a first start compares it with itself. The read must
    // precede the write of "Versie" below, which replaces the stored number: after going back to a
    // lower version, the warning returns at the next start only if that write failed.
    const QString opgeslagen = ini.ReadString(sectie, QStringLiteral("Versie"), versie);
    if (VersieIsLager(versie, opgeslagen))
        ErrorMessage(VersieWaarschuwing(), TMsgDlgType::mtWarning, mb::OK, false, 0);
    try {
        ini.WriteString(sectie, QStringLiteral("Naam"), GeefWeergaveNaam());
        ini.WriteString(sectie, QStringLiteral("Programma_naam"), QCoreApplication::applicationFilePath());
        ini.WriteInteger(sectie, QStringLiteral("SchermPPI"), SchermMaten().Ppi);
        ini.WriteString(sectie, QStringLiteral("SchermAfmeting"), SchermResolutieTekst());
        ini.WriteString(sectie, QStringLiteral("Versie"), versie);
    } catch (const std::exception&) {
        MeldSchrijfFout(ini.FileName());
    }
}

// The key keeps the value 0 when the run breaks off before anything writes it again.
void TTavHoofdForm::SchrijfNietCorrectAfgesloten()
{
    try {
        SchrijfRunStaat(QStringLiteral("Correct_afgesloten"), QStringLiteral("0"));
    } catch (const std::exception&) {
        MeldSchrijfFout(m_instellingen.GetIniBestand().FileName());
    }
}

// Writes to the user's settings object directly, not through SchrijfIniTekst, and leaves a write
// failure to the caller.
void TTavHoofdForm::SchrijfRunStaat(const QString& sleutel, const QString& waarde)
{
    m_instellingen.GetIniBestand().WriteString(ProgrammaSectie(), sleutel, waarde);
}

void TTavHoofdForm::LeesMappen()
{
    // A failure here is reported by the method itself and does not keep the folders from being
    // read.
    KiesHuidigePrinter();
    ::HuidigeMap() = LeesMap(ProgrammaSectie(), QStringLiteral("Dir_DitJaar"), GeefStandaardOpslagMap());
    VorigJaarMap = LeesMap(ProgrammaSectie(), QStringLiteral("Dir_VorigJaar"), QString());
}

// ----------------------------------------------- TTavHoofdForm: preferences

void TTavHoofdForm::HaalPersoonlijkeInstellingen()
{
    LogStap(QStringLiteral("TTavHoofdForm.HaalPersoonlijkeInstellingen"));
    // Starts from the euro sign, so that ZetGeenEuroTeken, reached through PasVoorkeurenToe, acts
    // only when the preference asks for the simple symbol.
    EenvoudigValutaSymbool = false;
    ZetValutaTeken();
    TVoorkeuren v = StandaardVoorkeuren();
    LeesVoorkeuren(m_instellingen.GetIniBestand(), ProgrammaSectie(), v);
    // Read last, so that central values replace the user's. The central file keeps them in its own
    // section "Voorkeuren", not in that of the program.
    if (TTavIniFile* netwerk = m_instellingen.NetwerkIni()) LeesVoorkeuren(*netwerk, QStringLiteral("Voorkeuren"), v);
    // Comes after both reads, because either file can hold values that do not suit this screen.
    BegrensVoorkeuren(v, SchermMaten());
    // The state is set before the preferences are applied: PasLettergrootteToe asks isMaximized()
    // and would otherwise set the stored geometry.
    if (v.WindowsState.compare(QLatin1String("Maximaal"), Qt::CaseInsensitive) == 0)
        setWindowState(windowState() | Qt::WindowMaximized);
    PasVoorkeurenToe(v);
}

void TTavHoofdForm::PasVoorkeurenToe(const TVoorkeuren& v)
{
    // Without a chosen colour the scheme of the program stays.
    const QChar letter = v.Kleur.isEmpty() ? ProgrammaKleurLetter : v.Kleur.at(0).toUpper();
    // While AlleenLezen holds, the window shows scheme R and the chosen letter is only remembered
    // in ProgrammaKleurLetter.
    if (AlleenLezen) {
        ZetKleurSchema(QLatin1Char('R'));
        ProgrammaKleurLetter = letter;
    } else {
        ZetKleurSchema(letter);
    }
    m_voorkeuren = v;
    // Keeps the letter in use instead of the text received: "groen" becomes "G", and an empty
    // colour becomes the letter of the program's scheme.
    m_voorkeuren.Kleur = QString(letter);
    VoorkeurAutomatischOpslaan = v.AutomatischeOpslag;
    if (THintFilter* filter = HintFilter()) filter->Aan = v.Hints;
    // With hints off the filter blocks the tips anyway, so the pause keeps its earlier value.
    if (v.Hints) ZetHintPauze(v.Hintpauze);
    ZetGeenEuroTeken(v.EenvoudigValutaSymbool);
    ZetOverschrijfModus(v.Overstrikemode);
    ZetPadWeergaveVoorkeur(v.DisplayPathMode);
    ZetMetPDF(v.MetPDF);
    // Comes after the colour scheme, which can put back the old font and scale through
    // BouwKleurSchema.
    PasLettergrootteToe(v);
}

void TTavHoofdForm::ZetVoorkeuren(const TVoorkeuren& v)
{
    PasVoorkeurenToe(v);
    TTarvonikINI& ini = m_instellingen.GetIniBestand();
    try {
        // Writes m_voorkeuren rather than v, because PasVoorkeurenToe has filled in the colour
        // letter there. When writing fails, the choice still holds for this run.
        SchrijfVoorkeuren(ini, ProgrammaSectie(), m_voorkeuren);
    } catch (const std::exception&) {
        MeldSchrijfFout(ini.FileName());
    }
}

// --------------------------------------------------- TTavHoofdForm: printer

bool TTavHoofdForm::KiesHuidigePrinter()
{
    try {
        const QString gewenst = LeesIniTekst(ProgrammaSectie(), QStringLiteral("HuidigePrinter"), QString());
        const QStringList printers = QPrinterInfo::availablePrinterNames();
        // A stored printer that is no longer installed gives way to the system's default for this
        // run; the stored name is not overwritten.
        m_printer = printers.contains(gewenst) ? gewenst : QPrinterInfo::defaultPrinterName();
        return true;
    } catch (const std::exception& e) {
        FoutMelding(Tekst(e), true);
        return false;
    }
}

void TTavHoofdForm::ZetPrinter(const QString& naam) { m_printer = naam; }

void TTavHoofdForm::Printerinstellingen()
{
    QPrinter printer;
    if (!m_printer.isEmpty()) printer.setPrinterName(m_printer);
    QPrintDialog dialoog(&printer, this);
    // Cancelling leaves both the current printer and the stored name as they were.
    if (dialoog.exec() != QDialog::Accepted) return;
    m_printer = printer.printerName();
    SchrijfIniTekst(ProgrammaSectie(), QStringLiteral("HuidigePrinter"), m_printer);
}

void TTavHoofdForm::SetOpslagPrinter()
{
    LogStap(QStringLiteral("TTavHoofdForm.SetOpslagPrinter"));
    // The central settings file may prescribe the folder for all users.
    AfdrukinstellingenMap = LeesMap(ProgrammaSectie(), QStringLiteral("Afdrukinstellingen"), QString());
    AfdrukinstellingenBestand = Toepassing + QStringLiteral(".prs");
    // A folder that is missing or unusable is replaced by one below the document folder. The
    // replacement is not written to the settings.
    if (!IsBruikbareMap(AfdrukinstellingenMap, false))
        AfdrukinstellingenMap = MetSlash(GeefDocumentMap()) + QStringLiteral("Afdrukinstellingen");
    AfdrukInstellingenOpslag().PrinterBestandMap = AfdrukinstellingenMap;
    AfdrukInstellingenOpslag().PrinterBestandNaam = AfdrukinstellingenBestand;
}

void TTavHoofdForm::Afdrukinstellingen()
{
    // The flag is saved because work in the dialog can set it. At the end it is true only if it
    // was true here or MarkeerAangifteGewijzigd was called in between.
    const bool gewijzigd = BindingStatus().DocumentGewijzigd;
    m_afdrukGewijzigd = false;
    SetOpslagPrinter();
    // Reads after SetOpslagPrinter, which tells the print store the folder and file name.
    WinPrinterLees();
    // The print engine's own dialog is not one of the main window's dialog
    // chain, so the page is left here as the chain would.
    if (!m_actieveSubForm || VerlaatActievePagina()) {
        TfrmPrIns dialoog(this);
        dialoog.exec();
    }
    // Settings taken from another file mark the return changed; otherwise
    // the dialog leaves the flag as it was.
    BindingStatus().DocumentGewijzigd = gewijzigd || m_afdrukGewijzigd;
}

void TTavHoofdForm::MarkeerAangifteGewijzigd()
{
    BindingStatus().DocumentGewijzigd = true;
    // This second mark survives when Afdrukinstellingen puts the saved flag back.
    m_afdrukGewijzigd = true;
}

bool TTavHoofdForm::CentraalVoorgeschreven(const QString& sectie, const QString& sleutel) const
{
    TTavIniFile* netwerk = m_instellingen.NetwerkIni();
    // A key with an empty or blank value does not count as prescribed.
    return netwerk && !netwerk->ReadString(sectie, sleutel, QString()).trimmed().isEmpty();
}

// --------------------------------------------------- TTavHoofdForm: folders

QString TTavHoofdForm::StandaardDocumentMap()
{
    return MetSlash(GeefMijnDocumentenMap()) + QStringLiteral("Tarvonik/2022/");
}

// The default ends in a slash while a folder that was set does not, so callers add theirs with
// MetSlash.
QString TTavHoofdForm::GeefDocumentMap() const { return m_documentMap.isEmpty() ? StandaardDocumentMap() : m_documentMap; }

void TTavHoofdForm::ZetDocumentMap(const QString& map)
{
    const QString geldig = GeldigeMapMetBackslash(map);
    // An invalid folder is not kept: the field becomes empty and GeefDocumentMap returns the
    // default again.
    m_documentMap = geldig.isEmpty() ? QString() : ZonderSlash(geldig);
}

QString TTavHoofdForm::GeefStandaardOpslagMap() const { return MetSlash(GeefDocumentMap()) + Toepassing; }

bool TTavHoofdForm::KiesOpslagMap(QString& map, const QString& sleutel, const QString& titel)
{
    if (ZonderScherm()) return false;
    QString gekozen = IsBruikbareMap(map, false) ? map : GeefDocumentMap();
    // Cancelling leaves the caller's folder and the settings untouched.
    if (!VraagDir(titel, gekozen) || gekozen.isEmpty()) return false;
    // Stored before the caller's variable changes, so an exception while writing leaves that
    // variable at its old value.
    WriteDirectory(m_instellingen.GetIniBestand(), ProgrammaSectie(), sleutel, gekozen);
    map = MetSlash(gekozen);
    return true;
}

void TTavHoofdForm::HelpBijDitScherm()
{
    if (ZoekHelpBestand().isEmpty()) {
        ToonMelding(QStringLiteral("Geen help beschikbaar"), TMsgDlgType::mtInformation, mb::OK, 0);
        return;
    }
    // An open dialog goes first. When there is none, or it is not a TTavBasisForm, the active page
    // shows its help.
    if (auto* dialoog = dynamic_cast<TTavBasisForm*>(ActieveDialoog())) dialoog->ToonHelp();
    else if (ActieveSubForm()) ActieveSubForm()->ToonHelp();
}
