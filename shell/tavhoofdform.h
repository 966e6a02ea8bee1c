#pragma once

// The base class of the program's main window. It owns the settings objects,
// the registry and the instances of the section screens, the table of
// contents of their pages with the history, the chain of open dialogs, the
// timing log and the five-minute timer. Everything particular to the product is left
// to the database main window and the program's main form above it.

#include "foundation/tavform.h"
#include "foundation/waarschuwingen.h"
#include "shell/hoofdinstellingen.h"
#include "shell/openaangifte.h"
#include "shell/servicedesk.h"
#include "shell/startlog.h"
#include "shell/voorkeuren.h"
#include "shell/toclijst.h"

#include <QDateTime>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <type_traits>

class QPainter;
class QVBoxLayout;
class TInfoBar;
class TTavActionToolBar;
class TTavHeader;
class TTavIOStream;
struct TPaginaWaarschuwingRec;
class TTavIniFile;
class TTavSubForm;
class TTavHoofdForm;
class TMigrationSlave;
struct TKleurSchema;

// Fills the scheme of a letter for this screen and the platform's colours;
// false, and the scheme untouched, for a letter without a scheme.
bool VulSchermKleurSchema(TKleurSchema& schema, QChar letter, int vergrendeling);

// The one main window, nullptr before its build and after its destruction.
TTavHoofdForm* HoofdForm();

// Shows a message in the main window's info bar when both exist.
void ZetInfoMelding(const QString& tekst);
// Draws an image on the painter's device at (x, y), enlarged by the factor
// (width and height rounded); x or y -1 centres it on that side. Raises
// "Fout bij Afdrukken" when nothing can be drawn.
void DrukBitmapGeschaald(QPainter& p, const QImage& beeld, int x, int y, long double factor);

// The navigation tree lives with the return screens: they register how it
// is made over the tree panel; the window build makes it first of all.
using TBoomMaker = std::function<QWidget*(TTavHoofdForm* hoofd, QWidget* host)>;
void RegistreerBoomMaker(TBoomMaker maker);
void VerwijderBoomMaker();

// The end of the window build: the check for an automatic-open request on
// the command line's parameters (true when one was handled), and the news
// shown at start-up when none was. Their owners register them at start-up.
struct TOpstartAfsluiting {
    std::function<bool(const QStringList& parameters)> AutoOpenControle;
    std::function<void()> StartNieuws;
};
TOpstartAfsluiting& OpstartAfsluiting();

// The notes and page warnings of the main window as the next-year document
// stream and the print parts ask for them; registered at start-up.
void RegistreerNotitieDiensten();

// Puts the program's style (the hint pause of the preferences) in place.
// Setting a style restyles every widget there is: the window build does it
// before the section screens exist.
void InstalleerHintStijl();

// What the main window asks of a dialog of its chain (the dialogs implement it).
class TDialoogKetenLid {
public:
    virtual ~TDialoogKetenLid() = default;
    // Whether the dialog (and the chain behind it) can be released now.
    virtual bool LaatVrij() = 0;
    // Marks a dialog the main window starts itself: started correctly, its
    // starter and whether it runs modally.
    virtual void ZetGestartDoor(QWidget* starter, bool modaal) { (void)starter, (void)modaal; }
};

using TSubFormMaker = std::function<TTavSubForm*(TTavHoofdForm* hoofd)>;

struct TsfParamRec {
    TSubFormMaker Klasse;
    QWidget* Host = nullptr;
};

class TTavHoofdForm : public TTavForm {
    Q_OBJECT
public:
    explicit TTavHoofdForm(QWidget* eigenaar = nullptr);
    ~TTavHoofdForm() override;

    // The window build; run once after construction.
    virtual void BouwTav();
    // Set at the end of the window build.
    bool OpstartVoltooid() const { return m_opstartVoltooid; }
    // Set when the program is to end (a refused login, "No" at the crash question).
    bool IsBeeindigd() const { return m_beeindigd; }
    // The exit code of the program when it ends this way.
    int Afsluitcode() const { return m_afsluitcode; }
    void Beeindig(int afsluitcode = 0)
    {
        m_beeindigd = true;
        m_afsluitcode = afsluitcode;
    }

    // Settings.
    THoofdInstellingen& Instellingen() { return m_instellingen; }
    QString ProgrammaSectie() const { return QStringLiteral("Bswkvk9661"); }
    virtual QString LeesIniTekst(const QString& sectie, const QString& sleutel, const QString& standaard);
    virtual void SchrijfIniTekst(const QString& sectie, const QString& sleutel, const QString& waarde);
    virtual void SchrijfIniMap(const QString& sectie, const QString& sleutel, const QString& map);
    void VerwijderIniWaarde(const QString& sectie, const QString& sleutel);
    QString LeesMap(const QString& sectie, const QString& sleutel, const QString& standaard);
    int LeesIniGetal(const QString& sectie, const QString& sleutel, int standaard);
    bool LeesIniBoolean(const QString& sectie, const QString& sleutel, bool standaard);
    void SchrijfIniGetal(const QString& sectie, const QString& sleutel, int waarde);
    void SchrijfIniBoolean(const QString& sectie, const QString& sleutel, bool waarde);

    // Timing log.
    void LogStap(const QString& tekst) { m_log.LogStap(tekst); }
    TStartLog& Log() { return m_log; }

    bool GetDatabaseMode() const;
    bool MigratieSlaveActief() const;
    TMigrationSlave* MigratieSlaaf() const { return m_migratieSlaaf.get(); }

    // Section screens.
    void RegistreerSubForm(const QString& naam, TSubFormMaker maker);
    int CreateSubForm(const QString& naam);
    void CreateTabSet();
    QStringList TabNamen() const { return m_tabNamen; }
    TTavSubForm* GeefSubForm(const QString& naam) const;
    QWidget* GeefFormulierPaneel() const;
    QString RegistratieNaam(int index) const;
    int RegistratieIndexVan(const QString& naam) const;
    int SubFormIndexVan(const QString& naam) const;
    int AantalSubForms() const { return static_cast<int>(m_subForms.size()); }
    TTavSubForm* ActieveSubForm() const { return m_actieveSubForm; }
    int GeefActievePaginaNr() const;
    void ZetPagina(int pagina);
    void HerlaadActieveForm(bool laden);
    virtual bool ToonSubForm(const QString& naam, const QString& paginaNaam, int nummer);
    virtual void GaNaarSubForm(const QString& naam) { ToonSubForm(naam, QString(), -1); }
    // Tells the user why a move to another part of the return was refused,
    // when the screen on display or the return gives a reason; true when it did.
    bool MeldGeweigerdeNavigatie();
    // Why the return, whatever screen is on display, keeps the user from
    // its other parts; empty when it does not.
    virtual QString AangifteNavigatieReden() const { return {}; }
    // The key of a disabled action does nothing; when the screen gives a
    // reason it is told and the result is true.
    bool MeldGeweigerdeToets(const QKeyEvent* e);
    virtual void ToonStartScherm();
    virtual void VolgendeSubForm();
    virtual void VorigeSubForm();
    virtual bool HeeftVolgendeSubForm() const;
    virtual bool HeeftVorigeSubForm() const;
    bool KanTerugBladeren() const;
    bool KanVerderBladeren() const;
    virtual void Calchoofdform() {}
    virtual void VerversActieveForm();

    // Table of contents.
    TTocNavigatie& TocNavigatie() { return m_toc; }
    int HuidigeToc() const { return m_toc.HuidigeToc; }
    bool TocStil = false;
    virtual void VoegTocRecToe(TTocRec* rec, int subFormIndex) { m_toc.VoegTocRecToe(rec, subFormIndex); }
    void WerkTocBij();
    virtual bool GaNaarTocRec(const TTocRec* rec);
    void GaNaarToc(int index);
    virtual void GaNaarTocIndex(int index);
    virtual void GaNaarTocTekst(const QString& tekst);
    virtual bool GaNaarPad(const QString& tekst);
    bool GaNaar(const QString& tekst) { return GaNaarPad(tekst); }
    int ZoekTocIndexOpNamen(const QString& subFormNaam, const QString& paginaNaam) const;
    bool GeefTocNamen(int index, QString& subFormNaam, QString& paginaNaam) const;
    virtual QString GeefTocPad() const { return m_toc.GeefTocPad(); }
    virtual void Terug();
    virtual void Verder();

    // The dialog chain.
    QWidget* ActieveDialoog() const { return m_actieveDialoog.data(); }
    int WachtendePagina() const { return m_wachtendePagina; }
    void StartDialoogKeten(QWidget* dialoog);
    void KoppelDialoog(QWidget* dialoog);
    virtual void EindeDialoogKeten();
    virtual void DialoogGedeactiveerd();
    // Told before a dialog shows whether it runs modally; the database main
    // window checks for an open transaction.
    virtual void ControleerModaleDialoog(bool modaal) { (void)modaal; }

    // The leave check of the page on screen; true without a screen.
    bool VerlaatActievePagina();
    static void ZetWachtCursorAan();
    static void HerstelCursor();
    static void VerwerkWachtendeBerichten();

    // Runs a dialog modally after the page on screen has been left; the
    // variable is empty again afterwards, also when the dialog raised.
    template <class T>
    int DoeModaleDialoog(T*& dialoog, void* data = nullptr);
    // Shows a dialog linked to the main window (made when the variable is
    // empty), modally or not; false when the page on screen cannot be left.
    template <class T>
    bool Activeerdialoog(T*& dialoog, void* data, bool modaal);

    // The return.
    int DocumentID = 0;
    bool Databasedocument = false;
    bool IsBezig() const { return m_bezigMetWisselen; }
    virtual bool IsConversieModus() const { return m_conversieModus; }
    virtual void ZetConversieModus(bool aan) { m_conversieModus = aan; }
    virtual void HerstelDocumentNaCrash(int documentID) {}
    // "Notitie": the note and own marking of the page on screen.
    virtual void Notitie();
    // The note dialog for a page of a screen: the stored note of the return
    // row (when given), else the page's warning and notes; the note is
    // stored with the return row, and on the page on screen the notes and
    // the warning follow it.
    void ZetEigenMarkering(int aangifteID, const QString& subFormNaam, const QString& paginaNaam, int kenmerk);
    // Prints the page on screen.
    virtual void Afdrukken();
    // Prints an image of the window.
    virtual void Schermafdruk();
    virtual void Rekenmachine();
    // The ids of the declarant's return-info rows of this year and last
    // year; 0 in the base.
    virtual int GeefAangifteID() { return 0; }
    virtual int GeefVorigJaarAangifteID() { return 0; }
    // The user's settings: the program's settings file here, the logged-in
    // user's settings held in the database in the database main window.
    virtual TTavIniFile* GebruikersInstellingen();
    // The notes of the page on screen as one text (the hint of the note
    // action); false without notes.
    bool GeefNotitieHint(QString& hint) const;
    // Fires OnToonCommunicatieModule.
    virtual void ToonCommunicatieModule(int a, int b);

    // ---- The open return (tavhoofdformbestanden.cpp). One return is open at
    // a time: a file (HuidigBestand, openaangifte.h) or a database document
    // (Databasedocument, DocumentID). The document operations are the
    // database main window's; the base keeps only the identity.
    bool AlleenLezen = false;
    int Vergrendeling = 0;  // why read-only: 0 locked, 1 taken out, 2 in use by another user
    bool BezigMetVergrendelen = false;
    bool BezigMetHerladen = false;
    // Batch work: errors are raised to the caller, no recent list.
    bool BatchModus = false;
    // Quiet: messages of the file check and of reading only go to the log.
    bool StilleModus = false;
    // No questions: the save question and the read-only warning are skipped.
    bool ZonderVragen = false;
    bool Afsluiten() const { return m_afsluiten; }
    // Preference: save automatically (the five-minute save and the save question).
    bool VoorkeurAutomatischOpslaan = false;
    // The recently opened documents, newest first ("name/d<id>").
    QStringList Bestandsnamen;
    // The description under which the database main window stores the document.
    QString DocumentOmschrijving;
    std::function<void(bool alleenLezen)> OnAlleenLezenGewijzigd;
    std::function<void(const QStringList& bestandsnamen)> OnBestandenGewijzigd;

    // The return-file extension (for example A22a) and the title of return
    // files in the file dialogs, set by the program's main form.
    QString BestandsExtensie;
    QString BestandsTitel;
    virtual QString GeefExtensie() const { return BestandsExtensie; }
    QString GeefBackupExtensie() const;
    virtual QString GeefBestandsnaam() const;
    virtual void ZetDocumentID(int documentID) { DocumentID = documentID; }

    // Claims and checks; the base grants and releases nothing.
    virtual bool BestandsToegang(const QString& bestandsnaam) { return true; }
    virtual bool BestandsToegang(int documentID) { return true; }
    virtual void BestandVrijgeven(const QString& bestandsnaam) {}
    virtual void BestandVrijgeven(int documentID) {}
    virtual bool DocumentBestaat(int documentID) { return false; }
    virtual void HerstelBestandNaCrash(const QString& bestandsnaam);

    // Expected of the database main window: whether the document may be
    // opened, reading and opening it, storing the open return (the new id).
    virtual bool BestandOk(int documentID) { return true; }
    virtual bool LeesGegevens(int documentID) { return false; }
    virtual int SlaDocumentOp(int documentID);

    virtual void OpenAllesEnRekenDoor();
    virtual bool OpenBestand(const QString& volledigeNaam);
    virtual bool OpenDocument(int documentID);
    // Closes the return in memory; the one way back to "no return open".
    virtual void ResetAlles();
    virtual bool KanOpslaan();
    virtual bool DocumentGeopend();
    // Asks to save changes; false means stop. Releases the claim when it
    // answers true.
    virtual bool VraagOpslaan();
    virtual void VulCaption();
    virtual bool ControleerBestand(const QString& volledigeNaam);
    virtual bool Nieuw();
    virtual bool Openen();
    virtual bool OpenBestandNaVraag(const QString& bestandsnaam);
    virtual bool OpenDocumentNaVraag(int documentID);
    virtual bool OpenRecent(int index);
    virtual bool Opslaan();
    virtual bool OpslaanAls();
    virtual void Importeren(int nummer);
    virtual void ImporteerBestand(int nummer);
    // The five-minute save.
    virtual bool AutomatischOpslaan();
    virtual void ZetAlleenLezen(bool alleenLezen);
    virtual int AantalBestanden();
    virtual void NaOpenen() {}

    bool Leesgegevens(const QString& bestandsnaam);
    void OpslaanBestand();
    bool OpslaanEnVergrendel();
    bool HerlaadDocument();
    QString ZonderExtensie(const QString& naam) const;
    // Every screen writes or reads its part of the open return.
    virtual void SlaAlleSubFormsOp();
    virtual void LeesAlleSubForms();
    void HaalBestandsNamen();
    void SchrijfBestandsNamen();
    void WerkRecenteBestandenBij();
    void VerwijderDubbeleBestandsnamen();
    void WijzigBestandsMenu();
    // Empties the notes of every page and the stored notes.
    void WisNotities();

    // ---- Notes and page warnings (tavhoofdformnotities.cpp). A page's
    // notes are kept by its screen; Notities holds notes in their stored
    // form (per entry the screen's display name, the page key, the note
    // lines and a line holding only a form feed): all of them between
    // reading and attaching, afterwards those of screens this program lacks,
    // which are written back unchanged.
    QStringList Notities;
    // Notes travel in the return stream rather than in a companion file.
    bool GeenNotitieBestand = false;
    // Page keys are page names; older returns used the page index.
    bool NotitiesPerPaginaNaam = true;
    // The companion notes file: the return's name, "." and the extension
    // with "Q" for its last character (Jansen.A22Q beside Jansen.A22a).
    QString NotitieBestandsnaam() const;
    void SchrijfNotities();
    void OpenNotities();
    void SchrijfNotitiesInStroom(TTavIOStream& stroom);
    void LeesNotitiesUitStroom(TTavIOStream& stroom);
    // Attaches the stored notes of one screen (all screens for an empty
    // name) to its pages.
    void VoorzieVanNotities(const QString& subFormNaam = QString());
    // Maps the screen names and page keys of the stored notes to this
    // year's through ConverteerNotitieSleutel.
    void ConverteerNotities();
    virtual void ConverteerNotitieSleutel(QString& subFormNaam, QString& paginaSleutel)
    {
        (void)subFormNaam, (void)paginaSleutel;
    }
    bool NotitiesAanwezig() const;
    // Calls the routine for every page with notes, in the order of the
    // screens and their pages, with the page's title and notes.
    void VoorAlleNotities(const std::function<void(const QString& titel, const QStringList& notities)>& routine) const;
    const QStringList* GeefPaginaObject(const QString& subFormNaam, const QString& paginaNaam) const;

    // The page warnings the user set (kind 6 "Niet gereed", 7 "Opmerking",
    // 8 "Waarschuwing"), located by table-of-contents index; they travel
    // with the return. TocWaarschuwingen holds the warnings of every origin
    // that mark the table of contents, rebuilt by VerversWaarschuwingen.
    TWarningList PaginaWaarschuwingen;
    TWarningList TocWaarschuwingen;
    bool WaarschuwingenGewijzigd = false;
    void LeesPaginaWaarschuwingen(TTavIOStream& stroom);
    void SchrijfPaginaWaarschuwingen(TTavIOStream& stroom);
    void VoegPaginaWaarschuwingToe(const TPaginaWaarschuwingRec& rec);
    // Replaces the warnings of the page on screen; kind 0 only removes them.
    void ZetPaginaWaarschuwing(int soort, const QString& tekst);
    bool GeefWaarschuwingVanToc(int tocIndex, int& soort, QString& tekst) const;
    bool GeefPaginaWaarschuwing(const QString& subFormNaam, const QString& paginaNaam, QString& tekst, int& soort) const;
    void KopieerWaarschuwingen(TWarningList& lijst) const;
    void WisTocMarkeringen();
    virtual void VerversWaarschuwingen();
    void MarkeerTocWaarschuwingen();
    void MeldTocMarkeringen();
    QString GeefWaarschuwingTekst(int persoon) const;
    void ToonWaarschuwingIcoon(bool partner);
    // The person whose warning level the page icon shows; the declarant here.
    virtual int WaarschuwingPersoon() const { return 0; }

protected:
    // The warnings of the return check; none in the base.
    virtual void VoegControleWaarschuwingenToe() {}

public:
    // The look-ups of HaalDocID, with the existence of a document asked of
    // this window (DocumentBestaat).
    TDocIdZoeker DocIdZoeker();
    virtual QString GeefWeergaveNaam() const { return QStringLiteral("Bswkvk9661"); }
    bool CorrectAfgesloten() const { return m_correctAfgesloten; }
    int VorigDocumentID() const { return m_vorigDocumentID; }
    QTimer& OpslagTimer() { return m_opslagTimer; }

    // The activity clock: the counter of the open return's working time
    // (milliseconds) that it adds to; empty in the base (no clock).
    std::function<int32_t&()> WerktijdTeller;
    bool Activiteit = false;
    void TelWerktijd(const QDateTime& nu = QDateTime::currentDateTimeUtc());
    QDateTime VorigTijdstip;

    // Whether this year's sibling client program is present; asked once per run.
    bool DorlinAanwezig();
    virtual bool BepaalDorlinAanwezig();
    // Product names for the news feed.
    virtual QString GeefProductNamen();

    // Edit commands on the control that has the keyboard focus.
    virtual void Knippen();
    virtual void Kopieren();
    virtual void Plakken();
    virtual bool KanOngedaanMaken();
    virtual void OngedaanMaken();

    // Command line.
    static QString GeefParameterTekst(const QStringList& argumenten);
    bool OpenDocumentViaParameter(const QStringList& argumenten);
    void ZetArgumenten(const QStringList& argumenten) { m_argumenten = argumenten; }
    // The program's command line as it was started, the program itself first.
    const QStringList& Argumenten() const { return m_argumenten; }
    // The automatic-open check on an activation: only after the window build
    // made its own, and at most once in 10 seconds.
    bool MagAutoOpenControleren(const QDateTime& nu) { return m_autoOpenBewaking.MagControleren(nu); }

    // Events the main frame and the navigation tree set.
    std::function<void(int venstertoestand)> OnVensterResizing;  // 0 normal, 1 minimised, 2 maximised
    std::function<void(int a, int b)> OnToonCommunicatieModule;
    std::function<void()> OnStartCommunicatieModule;
    std::function<void(int niveau, const QString& tekst)> OnWaarschuwingIcoon;
    std::function<void(int index)> OnTocGewijzigd;
    std::function<void()> OnPaginaGestart;
    std::function<void()> OnVensterGebouwd;
    // Called first when the window is destroyed, while its members still
    // live: a child that keeps a pointer to the window lets go of it.
    std::function<void()> OnVernietigen;
    std::function<void(const QString& pad)> OnKruimelpad;
    std::function<void()> OnInstellingenVerwerkt;
    // Events the navigation tree sets: a section screen starts (its table of
    // contents and index), the tree colours changed, the tree is to take the
    // focus, the page warnings changed.
    std::function<void(TTocList& toc, int subFormIndex)> OnSubFormGestart;
    std::function<void()> OnBoomKleurGewijzigd;
    std::function<void()> OnFocusBoom;
    std::function<void(int aangever, int partner)> OnTocMarkeringenGewijzigd;
    // The navigation tree, once the registered maker built it.
    QWidget* BoomForm = nullptr;

    // The host panels.
    QWidget* FormulierPaneel() const { return m_formulierPaneel; }
    QWidget* BoomPaneel() const { return m_boomPaneel; }
    void PlaatsSubForms();
    // The visual body that replaces the window's own panels: the main frame
    // hands its body, its tree panel and its page panel. Before the build.
    void ZetPanelen(QWidget* lichaam, QWidget* boomPaneel, QWidget* formulierPaneel);
    // The panel of the menu bar and toolbar, above the body.
    void ZetActiePaneel(QWidget* paneel);
    // The header, info bar, toolbar and the page buttons of notes and
    // warnings of the main frame; nullptr without a frame.
    TTavHeader* Kop = nullptr;
    TInfoBar* InfoBalk = nullptr;
    TTavActionToolBar* Werkbalk = nullptr;
    QWidget* NotitieKnop = nullptr;
    QWidget* WaarschuwingKnop = nullptr;

    // Settings objects, preferences and window placement.
    QString GeefVersie() const;
    void HaalPersoonlijkeInstellingen();
    TVoorkeuren StandaardVoorkeuren() const { return ::StandaardVoorkeuren(SchermMaten()); }
    virtual void PasVoorkeurenToe(const TVoorkeuren& voorkeuren);
    // Applies the preferences and writes them into the program section.
    void ZetVoorkeuren(const TVoorkeuren& voorkeuren);
    const TVoorkeuren& HuidigeVoorkeuren() const { return m_voorkeuren; }
    // The screen the window is on (size and pixels per inch).
    virtual TSchermMaten SchermMaten() const;
    bool KiesHuidigePrinter();
    void ZetPrinter(const QString& naam);
    QString GeefPrinterNaam() const { return m_printer; }
    virtual void Printerinstellingen();
    virtual void Afdrukinstellingen();
    // Marks the open return changed from a dialog of the print settings.
    void MarkeerAangifteGewijzigd();
    // The central network settings file holds a value for the key.
    bool CentraalVoorgeschreven(const QString& sectie, const QString& sleutel) const;
    void SetOpslagPrinter();
    QString AfdrukinstellingenMap;
    QString AfdrukinstellingenBestand;
    virtual bool KiesOpslagMap(QString& map, const QString& sleutel, const QString& titel);
    QString GeefDocumentMap() const;
    void ZetDocumentMap(const QString& map);
    static QString StandaardDocumentMap();
    virtual QString GeefStandaardOpslagMap() const;
    // The current folder is the open return's (HuidigeMap(), openaangifte.h).
    QString VorigJaarMap;
    virtual void HelpBijDitScherm();
    // The program's application name (document kind, print-settings file,
    // storage folder); the program's main form sets it in InitIniConst.
    QString Toepassing;

    // Colour schemes and fonts.
    void ZetKleurSchema(QChar letter);
    virtual void BouwKleurSchema();
    void ZetLettertype(const QFont& font);
    // Colours and fonts on the window's controls. Each pass is remembered:
    // a part made later (a page made when first shown) gets the same passes,
    // the last one last, so its fonts and colours are those of the controls
    // made with the window (a button keeps the smallest size any pass gave it).
    void PasOpmaakToeOpVenster(int grootte, const QString& naam);
    void PasOpmaakToeOpDeel(QWidget* deel) const;
    virtual void KiesLettertype();
    int PasLettergrootteToe(const TVoorkeuren& voorkeuren);
    virtual void PasBreedteAan();
    void ZetValutaTeken();
    void ZetGeenEuroTeken(bool aan);
    void ZetOverschrijfModus(bool aan);
    void ZetMetPDF(bool aan);
    bool GetMetPDF() const { return MetPDF; }
    QChar KleurLetter = QLatin1Char(' ');
    QChar ProgrammaKleurLetter = QLatin1Char('G');
    int Lettergrootte = 9;
    QString Lettertype = QStringLiteral("Arial");
    int HuidigeSchaal = 9;
    int PaneelBreedte = 0;
    int PaneelHoogte = 0;
    bool BezigMetBreedte = false;
    bool EenvoudigValutaSymbool = false;
    bool Overschrijfmodus = false;
    bool MetPDF = true;
    std::function<void()> OnKleurSchemaGewijzigd;

protected:
    virtual void VerwerkIniBestand();
    virtual bool BepaalDatabaseMode();
    virtual void InitIniConst() {}
    virtual void NaIniBestanden() {}
    virtual void VulCentraalInstellingenbestand(const QString& bestandsnaam);
    virtual void AanmakenTarvonikNetwerkIni();
    virtual void StartHetProgramma();
    virtual void RegistreerSubForms() {}
    virtual void ZetWachtCursor();
    virtual void InitInfoBalk() {}
    virtual void CrashControle();
    // The file dialogs of Openen and OpslaanAls: the chosen full file name,
    // or empty when the user cancels.
    virtual QString KiesOpenBestand();
    virtual QString KiesOpslagBestand(const QString& voorstel);

    void VerwerkVerversBericht() override { VerversActieveForm(); }
    bool MagSluiten() override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* doel, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    virtual void ev_Afsluiten();
    void changeEvent(QEvent* e) override;
    // The settings object's constants and the version check of the start.
    void ZetIniConstanten();
    void ControleerIniConstanten();
    // Finds the window's toolbar, info bar and header and wires the header:
    // a tab shows its section screen, a breadcrumb goes to its path, and an
    // address is looked for in the table of contents by key.
    void KoppelBalken();
    void ControleerVersieEnSchrijfProgrammagegevens();
    void SchrijfNietCorrectAfgesloten();
    // The state of this user's run ("Correct_afgesloten", the open return)
    // is his own: it is kept in his local settings only, never in the
    // central file, which every workstation shares and which this user may
    // not be allowed to change.
    void SchrijfRunStaat(const QString& sleutel, const QString& waarde);
    void LeesMappen();

    QStringList m_argumenten;

private:
    THoofdInstellingen m_instellingen;
    TStartLog m_log;
    TTocNavigatie m_toc;
    QList<QPair<QString, TsfParamRec>> m_register;
    QList<QPair<QString, TTavSubForm*>> m_subForms;
    QList<QPair<int, QString>> m_opmaakPassen;
    QStringList m_tabNamen;
    TTavSubForm* m_actieveSubForm = nullptr;
    QPointer<QWidget> m_actieveDialoog;
    int m_wachtendePagina = -1;
    QPointer<QWidget> m_laatsteControl;
    QTimer m_opslagTimer;
    QVBoxLayout* m_indeling = nullptr;
    QWidget* m_lichaam = nullptr;
    QWidget* m_formulierPaneel = nullptr;
    QWidget* m_boomPaneel = nullptr;
    bool m_beeindigd = false;
    bool m_opstartVoltooid = false;
    TAutoOpenBewaking m_autoOpenBewaking;
    bool m_afdrukGewijzigd = false;
    int m_afsluitcode = 0;
    bool m_databaseMode = false;
    bool m_databaseModeGezet = false;
    bool m_correctAfgesloten = true;
    QString m_vorigBestand;
    int m_vorigDocumentID = 0;
    bool m_conversieModus = false;
    bool m_bezigMetWisselen = false;
    bool m_migratieGereed = false;
    // The slave of the bulk migration tool, made during the window build.
    std::unique_ptr<TMigrationSlave> m_migratieSlaaf;
    void CreateMigrationSlave();
    bool m_afsluiten = false;
    QString m_dorlinAanwezigVlag;
    TVoorkeuren m_voorkeuren;
    QString m_printer;
    QString m_documentMap;
};

template <class T>
int TTavHoofdForm::DoeModaleDialoog(T*& dialoog, void* data)
{
    if (m_actieveSubForm && !VerlaatActievePagina()) return 0;
    struct Wis {
        T*& v;
        ~Wis() { v = nullptr; }
    } wis{dialoog};
    ZetWachtCursorAan();
    std::unique_ptr<T> form;
    try {
        form.reset(MaakTavForm<T>(this));
    } catch (...) {
        HerstelCursor();
        throw;
    }
    dialoog = form.get();
    form->ZetStartParameter(data);
    if constexpr (std::is_base_of_v<TDialoogKetenLid, T>) form->ZetGestartDoor(this, true);
    HerstelCursor();
    const int resultaat = form->exec();
    VerwerkWachtendeBerichten();
    return resultaat;
}

template <class T>
bool TTavHoofdForm::Activeerdialoog(T*& dialoog, void* data, bool modaal)
{
    if (m_actieveSubForm && !VerlaatActievePagina()) return false;
    if (!dialoog) {
        ZetWachtCursorAan();
        try {
            dialoog = MaakTavForm<T>(this);
        } catch (...) {
            HerstelCursor();
            throw;
        }
        HerstelCursor();
    }
    dialoog->ZetStartParameter(data);
    if constexpr (std::is_base_of_v<TDialoogKetenLid, T>) dialoog->ZetGestartDoor(this, modaal);
    if (modaal) dialoog->exec();
    else dialoog->show();
    return true;
}
