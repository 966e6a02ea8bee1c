/*
 * Drives a screen of the main window that consists of one or more pages: placing it over a panel,
 * showing and leaving pages, keeping notes per page, and handling keys. UpdateStatus links the
 * steps: VerlaatPagina normally brings it to Afgerond, and ToonPagina ignores a request unless the
 * status permits a change. Plaats has to run before StartSubForm, because it collects the page
 * names and registers the screen in the main window's table of contents. Key presses reach
 * VerwerkToets through event filters on the screen and its controls. Navigation tries the screen's
 * own pages first and then turns to the main window.
 */
#include "shell/tavsubform.h"

#include "foundation/errormessage.h"
#include "foundation/formhulp.h"
#include "foundation/tavberichten.h"
#include "foundation/varbinding.h"
#include "controls/kolomgridform.h"
#include "controls/tavheaderform.h"
#include "shell/hoofdberichten.h"
#include "shell/hoofdvensterlogica.h"
#include "shell/tavdbhoofdform.h"
#include "shell/tavhoofdform.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>
#include <QStackedWidget>
#include <QTableView>

#include <climits>

// ------------------------------------------------------------ TTavChildForm

TTavChildForm::TTavChildForm(QWidget* eigenaar) : TTavBasisForm(eigenaar)
{
    // A child window of the main window: no frame, hidden until started.
    setWindowFlags(Qt::Widget);
    setVisible(false);
    move(0, 0);
}

// Gives the form the host's place without making the host its parent. The positions of the host
// and its ancestors are added up to the form's own parent: a host at (10, 40) in a panel at (0,
// 60) of that parent gives (10, 100). The host should therefore lie inside that parent, otherwise
// the sum runs on to the top of the widget chain.
void TTavChildForm::PlaatsOver(QWidget* host, int breedte, int hoogte)
{
    m_host = host;
    QPoint positie(0, 0);
    for (QWidget* w = host; w && w != parentWidget(); w = w->parentWidget()) positie += w->pos();
    setGeometry(QRect(positie, QSize(breedte, hoogte)));
}

// -------------------------------------------------------------- TTavSubForm

TTavSubForm::TTavSubForm(TTavHoofdForm* hoofd) : TTavChildForm(hoofd), m_hoofd(hoofd) {}

TTavSubForm::~TTavSubForm() = default;

// Gives an empty name when no valid page is current, so callers need no check of their own.
QString TTavSubForm::GeefPaginaNaam() const
{
    return m_huidigePagina >= 0 && m_huidigePagina < AantalPaginas() ? m_paginaNamen.at(m_huidigePagina) : QString();
}

void TTavSubForm::ZetPaginaTekst(int index, const QString& tekst)
{
    if (index >= 0 && index < m_paginaTeksten.size()) m_paginaTeksten[index] = tekst;
}

// Replaces the notes of the current page and marks the document as changed only when there is a
// real difference. Text without a character above code 32 counts as empty: the lines "" and " "
// remove an existing note, and do nothing when there was none.
void TTavSubForm::ZetPaginaNotities(const QStringList& lijst)
{
    if (m_huidigePagina < 0) return;
    const QString tekst = lijst.join(QStringLiteral("\r\n"));
    const bool leeg = std::none_of(tekst.begin(), tekst.end(), [](QChar c) { return c.unicode() > 32; });
    const auto bestaand = m_notities.find(m_huidigePagina);
    if (leeg) {
        // Without this check, clearing a page that had no notes would mark the document as
        // changed.
        if (bestaand != m_notities.end()) {
            m_notities.erase(bestaand);
            BindingStatus().DocumentGewijzigd = true;
        }
    } else if (bestaand == m_notities.end() || bestaand->second.join(QStringLiteral("\r\n")) != tekst) {
        m_notities[m_huidigePagina] = lijst;
        BindingStatus().DocumentGewijzigd = true;
    }
    ToonNotitie();
}

// Unlike ZetPaginaNotities this leaves DocumentGewijzigd and the note button alone, and it stores
// an empty list as an entry too.
void TTavSubForm::ZetNotitiesVanPagina(int index, const QStringList& lijst)
{
    if (index < 0 || index >= AantalPaginas()) return;
    m_notities[index] = lijst;
}

// Null means that the page has no entry. The pointer leads into m_notities itself, so do not keep
// it: ZetPaginaNotities can erase the entry and Plaats clears them all.
const QStringList* TTavSubForm::GeefPaginaNotities(int index) const
{
    const auto it = m_notities.find(index);
    return index < 0 || it == m_notities.end() ? nullptr : &it->second;
}

const QStringList* TTavSubForm::GeefPaginaNotitiesVanNaam(const QString& naam) const
{
    return GeefPaginaNotities(PaginaIndex(naam));
}

void TTavSubForm::ToonNotitie()
{
    // The page-note button belongs to the main frame; it shows the notes of
    // the current page when the frame has one.
}

// Never null: without a page stack the form stands for its only page, and an empty stack stands
// for itself.
QWidget* TTavSubForm::LaatsteControl()
{
    if (!m_notebook) return this;
    return m_notebook->currentWidget() ? m_notebook->currentWidget() : m_notebook;
}

// Sets the active form that DoApplicationActivate later compares with the main window before it
// reloads.
void TTavSubForm::KoppelVariabelen()
{
    ZetActieveForm(m_hoofd);
    if (TVarList* lijst = GlobaleVarList()) lijst->Herstart();
}

// Puts the focus on the form and lets pending events settle it. If no control inside the form
// holds it then, the form itself not counting as one, the wait flag is set and FocusNaVerversen is
// delivered. sendEvent returns after the handling, so the message can live on the stack.
void TTavSubForm::ZetFocus()
{
    setFocus();
    QCoreApplication::processEvents();
    QWidget* actief = focusWidget();
    if (!actief || !isAncestorOf(actief)) {
        ZetFocusDoel(nullptr);
        ZetFocusWacht(true);
        TTavBericht focus(tavbericht::FocusNaVerversen);
        QCoreApplication::sendEvent(this, &focus);
    }
}

// True means that the caller may go on, not that the page was checked: only status Rust runs the
// checks on the input. A refusal is also kept in m_verlatenGeweigerd, which each new call clears.
bool TTavSubForm::VerlaatPagina()
{
    ZetFocusWacht(false);
    m_verlatenGeweigerd = false;
    switch (UpdateStatus) {
        case formstatus::Rust:
            // The order matters: MagPaginaVerlaten is asked only after RondInvoerAf has succeeded
            // with the pending input.
            if (RondInvoerAf() && MagPaginaVerlaten()) {
                UpdateStatus = formstatus::Afgerond;
                if (auto* grid = qobject_cast<QTableView*>(focusWidget()))
                    if (auto* bindbaar = dynamic_cast<TBindbaarGrid*>(grid)) bindbaar->GaNaarCel(0, 0);
                return true;
            }
            // Status and flag are set before the refresh, so that everything called from it
            // already sees the refusal.
            UpdateStatus = formstatus::Geweigerd;
            m_verlatenGeweigerd = true;
            Ververs();
            m_hoofd->WerkTocBij();
            return false;
        // These states stay as they are. Of them, Afgerond, NietGeladen and GestartTijdensBezig
        // let ToonPagina change the page; during Laden and FocusActief it ignores the request.
        case formstatus::Afgerond:
        case formstatus::Laden:
        case formstatus::FocusActief:
        case formstatus::NietGeladen:
        case formstatus::GestartTijdensBezig:
            return true;
        default:  // 1, 3, 6 and above 8
            UpdateStatus = formstatus::Rust;
            return true;
    }
}

// True says that the index is valid, not that the page has changed: ToonPagina may still ignore
// the call because of the status.
bool TTavSubForm::ToonGeldigePagina(int index)
{
    if (!PaginaGeldig(index)) return false;
    ToonPagina(index);
    return true;
}

// Turns a page request into a valid index: -1 asks for the first valid page, INT_MAX for the last
// and -2 for the current one. Any other index that is not valid falls back to the first valid
// page. With only pages 1 and 3 valid out of four, -1 gives 1, INT_MAX gives 3 and 2 gives 1. The
// result is -1 when no page is valid or when a standard exception was reported.
int GeldigePagina(TTavSubForm* form, int index)
{
    try {
        const int aantal = form->AantalPaginas();
        auto eerste = [&] {
            for (int i = 0; i < aantal; ++i)
                if (form->PaginaGeldig(i)) return i;
            return -1;
        };
        if (index == -1) return eerste();
        if (index == INT_MAX) {
            for (int i = aantal - 1; i >= 0; --i)
                if (form->PaginaGeldig(i)) return i;
            return -1;
        }
        // Before the first page is shown the current index may be negative; the test below then
        // leads to the first valid page.
        if (index == -2) index = form->HuidigePagina();
        if (index >= 0 && form->PaginaGeldig(index)) return index;
        return eerste();
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in GeldigePagina: \r\n") + QString::fromUtf8(e.what()));
        return -1;
    }
}

// Does nothing unless the old page was finished, nothing was loaded yet, or the screen was started
// while the main window was busy. The index is not checked here; ToonGeldigePagina does that.
void TTavSubForm::ToonPagina(int index)
{
    const uint8_t voor = UpdateStatus;
    if (voor != formstatus::Afgerond && voor != formstatus::NietGeladen && voor != formstatus::GestartTijdensBezig)
        return;
    UpdateStatus = voor == formstatus::GestartTijdensBezig ? formstatus::VerversVerzocht : formstatus::Laden;
    // Must precede the calls below: ToonNotebookPagina finds its page through the name that
    // belongs to this index.
    m_huidigePagina = index;
    try {
        m_hoofd->WerkTocBij();
        ToonNotebookPagina();
    } catch (...) {
        // Loading also runs when switching failed, after which the exception goes on to the
        // caller.
        Laden();
        throw;
    }
    Laden();
    // Only for a change from a finished page, so not for the first page of a screen that was just
    // started.
    if (voor == formstatus::Afgerond) NaPaginaWissel();
}

void TTavSubForm::VerversWaarschuwingen() { m_hoofd->VerversWaarschuwingen(); }

// The warnings are refreshed first, before the icon is set from WaarschuwingPersoon.
void TTavSubForm::ToonPaginaStatus()
{
    ToonNotitie();
    VerversWaarschuwingen();
    m_hoofd->ToonWaarschuwingIcoon(m_hoofd->WaarschuwingPersoon() != 0);
    if (m_hoofd->OnPaginaGestart) m_hoofd->OnPaginaGestart();
    ZetPaginaActies();
}

// A finished page is loaded again with status FocusActief, provided it is still valid; otherwise
// the request lapses. In every other status the base class decides.
void TTavSubForm::VerversVerzoek()
{
    if (UpdateStatus == formstatus::Afgerond) {
        if (PaginaGeldig(m_huidigePagina)) {
            UpdateStatus = formstatus::FocusActief;
            Laden();
        }
        return;
    }
    TTavChildForm::VerversVerzoek();
}

// The object names of the pages serve as their names, both for the table of contents and for
// finding the page in the stack. A form without a stack counts as one page with the form's own
// name.
void TTavSubForm::VulPaginaNamen()
{
    m_paginaNamen.clear();
    if (m_notebook) {
        for (int i = 0; i < m_notebook->count(); ++i) m_paginaNamen << m_notebook->widget(i)->objectName();
    } else {
        m_paginaNamen << objectName();
    }
}

void TTavSubForm::ZetAlleenLezen(bool alleenLezen)
{
    if (m_alleenLezen == alleenLezen) return;
    m_alleenLezen = alleenLezen;
    ZetAlleenLezenRecursief(this, alleenLezen);
}

// Searches by name instead of using the index directly. The first match wins, so the object names
// within a stack must differ; without a match the visible page stays.
void TTavSubForm::ToonNotebookPagina()
{
    if (!m_notebook) return;
    const QString naam = GeefPaginaNaam();
    for (int i = 0; i < m_notebook->count(); ++i)
        if (m_notebook->widget(i)->objectName() == naam) {
            m_notebook->setCurrentIndex(i);
            return;
        }
}

// A leading # marks a disabled screen: a disabled form "Deel_1" is added as "#Deel 1".
void TTavSubForm::VoegNaamToe(QStringList& lijst) const
{
    lijst << (isEnabled() ? QString() : QStringLiteral("#")) + GeefWeergaveNaam();
}

// This name is also the key by which the main window finds the screen's index and registration and
// the header its tab, so renaming the form object affects all of these.
QString TTavSubForm::GeefWeergaveNaam() const
{
    QString naam = objectName();
    return naam.replace(u'_', u' ');
}

// Prepares the screen before its first start. The page names come first, because the text slots
// and the table of contents are built from the pages. Old texts, notes and data are cleared before
// the document is read.
void TTavSubForm::Plaats(QWidget* host)
{
    if (!m_notebook) m_notebook = findChild<QStackedWidget*>();
    m_alleenLezen = false;
    PlaatsOver(host, host->width(), host->height());
    VulPaginaNamen();
    m_paginaTeksten.clear();
    for (int i = 0; i < AantalPaginas(); ++i) m_paginaTeksten << QString();
    m_notities.clear();
    WisGegevens();
    VervangJaarCodesInControls(this);
    RegistreerToc();
    // The screen sees every key before its controls do.
    installEventFilter(this);
    // This reaches only the controls that exist now; parts built later need VoltooiLaatGebouwdDeel
    // to get the filter.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    if (m_hoofd->DocumentID != 0) {
        try {
            LeesGegevens();
        } catch (const EOpenFout&) {
            // A document that cannot be opened leaves an empty screen and no current document.
            // Other exceptions pass through to the caller.
            WisGegevens();
            m_hoofd->DocumentID = 0;
        }
    }
}

// Catches up for a part built after Plaats: year codes, key filter, overwrite mode, formatting and
// the read-only state. Call it when the part's children exist, since those added afterwards are
// not reached.
void TTavSubForm::VoltooiLaatGebouwdDeel(QWidget* deel)
{
    VervangJaarCodesInControls(deel);
    deel->installEventFilter(this);
    for (QWidget* w : deel->findChildren<QWidget*>()) w->installEventFilter(this);
    if (m_hoofd->Overschrijfmodus) ZetGridInstellingRecursief(deel, 1);
    m_hoofd->PasOpmaakToeOpDeel(deel);
    if (m_alleenLezen) ZetAlleenLezenRecursief(deel, true);
}

int TTavSubForm::RegistratieIndex() const { return m_hoofd->RegistratieIndexVan(GeefWeergaveNaam()); }

// Makes one entry of level 1 for the form, with page index -1 as the sign of a heading, and below
// it entries of level 2 for the pages.
void TTavSubForm::BouwToc()
{
    TTocRec form;
    form.Titel = GeefWeergaveNaam();
    form.Niveau = 1;
    form.PaginaIndex = -1;
    m_tocRecords.VoegToe(form);
    for (int i = 0; i < AantalPaginas(); ++i) {
        QString naam = m_paginaNamen.at(i);
        naam = naam.replace(u'_', u' ').trimmed();
        // Nameless pages get no entry, but the others keep their real index: the names "A_1", "_"
        // and "B" give "A 1" with index 0 and "B" with index 2.
        if (naam.isEmpty()) continue;
        TTocRec pagina;
        pagina.Titel = naam;
        pagina.Niveau = 2;
        pagina.PaginaIndex = i;
        pagina.Verwijzing = m_paginaTeksten.value(i);
        m_tocRecords.VoegToe(pagina);
    }
}

void TTavSubForm::RegistreerToc()
{
    BouwToc();
    m_subFormIndex = m_hoofd->SubFormIndexVan(GeefWeergaveNaam());
    for (int i = 0; i < m_tocRecords.Count(); ++i) m_hoofd->VoegTocRecToe(m_tocRecords.GetTocRec(i), m_subFormIndex);
}

void TTavSubForm::ZetKopTab()
{
    if (m_hoofd->Kop) m_hoofd->Kop->SetActiveTab(GeefWeergaveNaam());
}

// Prints a picture of the form as it looks now, scaled to the page. Without a printer it uses a
// local one, set to the main window's printer name if there is one.
void TTavSubForm::DrukPaginaAf(QPrinter* printer)
{
    TTavHoofdForm::ZetWachtCursorAan();
    // Restores the cursor on every way out, including the exception below.
    struct Herstel {
        ~Herstel() { TTavHoofdForm::HerstelCursor(); }
    } herstel;
    const QImage beeld = grab().toImage();
    QPrinter standaard;
    if (!printer) {
        if (!m_hoofd->GeefPrinterNaam().isEmpty()) standaard.setPrinterName(m_hoofd->GeefPrinterNaam());
        printer = &standaard;
    }
    // Declared after the local printer, so that on an exception the painter is destroyed before
    // the device it paints on.
    QPainter p;
    if (beeld.isNull() || !p.begin(printer)) throw ETavFout(QStringLiteral("Fout bij Afdrukken"));
    const QRect pagina = p.viewport();
    DrukBitmapGeschaald(p, beeld, 0, 0,
                        AfdrukSchaal(pagina.width(), pagina.height(), beeld.width(), 100, beeld.height()));
    p.end();
}

// Shows the screen and then its page. The page number is taken as it is; GeldigePagina is what
// resolves special values such as INT_MAX. When the page is not valid the exception comes after
// show(), so the screen is visible by then.
void TTavSubForm::StartSubForm(int paginaNummer)
{
    m_toetsNeer = false;  // a key held in another screen is not held here
    if (m_hoofd->OnSubFormGestart) m_hoofd->OnSubFormGestart(m_hoofd->TocNavigatie().Toc, m_subFormIndex);
    show();
    raise();
    DummyKnop()->setEnabled(true);
    if (m_hoofd->IsBezig()) {
        // With this status ToonPagina uses VerversVerzocht instead of Laden. The page event and
        // the header tab are skipped while the main window is busy.
        UpdateStatus = formstatus::GestartTijdensBezig;
    } else {
        if (m_hoofd->OnPaginaGestart) m_hoofd->OnPaginaGestart();
        ZetKopTab();
    }
    ZetInfoBalk();
    if (!ToonGeldigePagina(paginaNummer))
        throw EOngeldigePagina(QStringLiteral("Kon SubForm niet starten.. geen geldige pagina (PagNr = ") +
                               QString::number(paginaNummer) + QStringLiteral(") gevonden"));
}

void TTavSubForm::VerlaatSubform()
{
    Bereken();
    hide();
}

// Skips pages that are not valid: from page 1, with page 2 not valid, it goes to page 3. After the
// last page the next screen follows.
void TTavSubForm::VolgendePagina()
{
    if (!VerlaatPagina()) return;
    for (int i = m_huidigePagina + 1; i < AantalPaginas(); ++i)
        if (ToonGeldigePagina(i)) return;
    // With no screen to go to the current page stays in use, and ZetRust is called because
    // VerlaatPagina may have left it finished.
    if (m_hoofd->HeeftVolgendeSubForm()) m_hoofd->VolgendeSubForm();
    else ZetRust();
}

void TTavSubForm::VorigePagina()
{
    if (!VerlaatPagina()) return;
    for (int i = m_huidigePagina - 1; i >= 0; --i)
        if (ToonGeldigePagina(i)) return;
    if (m_hoofd->HeeftVorigeSubForm()) m_hoofd->VorigeSubForm();
    else ZetRust();
}

void TTavSubForm::ZetTabRichtingVooruit()
{
    if (ItemNummer > 0) InvoerRichting() = 1;
}

void TTavSubForm::ToetsF8()
{
    if (m_hoofd->DocumentID != 0) m_hoofd->Notitie();
}

// Walks through the main window's table of contents, so it can cross into another screen. The
// direction is 1 or -1; 0 would never end the loop.
void TTavSubForm::VolgTocPagina(int richting)
{
    if (!VerlaatPagina()) return;
    TTocNavigatie& toc = m_hoofd->TocNavigatie();
    const TTocRec* huidig = toc.Toc.GetTocRec(toc.HuidigeToc);
    if (!huidig) return;
    for (int i = toc.HuidigeToc + richting; i >= 0 && i < toc.Toc.Count(); i += richting) {
        const TTocRec* r = toc.Toc.GetTocRec(i);
        // Passes over headings and entries deeper than the current one. From a page of level 2, a
        // following entry of level 3 and the heading of the next screen are skipped, and that
        // screen's first page of level 2 is taken.
        if (r->Niveau > huidig->Niveau || r->PaginaIndex < 0) continue;
        m_hoofd->GaNaarTocRec(r);
        return;
    }
}

void TTavSubForm::VolgendeTocPagina() { VolgTocPagina(1); }

void TTavSubForm::VorigeTocPagina() { VolgTocPagina(-1); }

void TTavSubForm::VorigeSubform()
{
    if (VerlaatPagina() && m_hoofd->HeeftVorigeSubForm()) m_hoofd->VorigeSubForm();
}

void TTavSubForm::VolgendeSubform()
{
    if (VerlaatPagina() && m_hoofd->HeeftVolgendeSubForm()) m_hoofd->VolgendeSubForm();
}

// Goes one step up: to the parent page if there is one, otherwise to the first page of the screen,
// and from that first page to EscapeOpEerstePagina.
void TTavSubForm::Escape()
{
    if (!VerlaatPagina()) return;
    TTocNavigatie& toc = m_hoofd->TocNavigatie();
    const TTocRec* huidig = toc.Toc.GetTocRec(toc.HuidigeToc);
    if (!huidig) return;
    for (int i = toc.HuidigeToc - 1; i >= 0; --i) {
        const TTocRec* r = toc.Toc.GetTocRec(i);
        // Pages of the same or a deeper level are passed over, so the search stops at a shallower
        // page or at a heading. With a heading at 0 and pages of level 2 at 1 to 3, Escape on 3
        // stops at 0 and goes to 1; on 1 the heading lies directly above and EscapeOpEerstePagina
        // is called.
        if (r->PaginaIndex >= 0 && r->Niveau >= huidig->Niveau) continue;
        if (r->PaginaIndex >= 0) {
            m_hoofd->GaNaarTocRec(r);  // the parent page
        } else if (i + 1 == toc.HuidigeToc) {
            EscapeOpEerstePagina();
        } else {
            m_hoofd->GaNaarTocRec(toc.Toc.GetTocRec(i + 1));
        }
        return;
    }
}

// Brings the window back, reloads the page and restores the focus. Each step reports its own
// standard exceptions, so a failure in one does not keep the next from running.
void TTavSubForm::DoApplicationActivate()
{
    auto stap = [](const char* tekst, const std::function<void()>& werk) {
        try {
            werk();
        } catch (const std::exception& e) {
            FoutMelding(QString::fromLatin1(tekst) + QStringLiteral("\r\n") + QString::fromUtf8(e.what()));
        }
    };
    stap("Fout in DoApplicationActivate - show form: ", [this] {
        if (!m_hoofd->isVisible() || !isVisible()) {
            m_hoofd->show();
            show();
            QCoreApplication::processEvents();
        }
    });
    if (m_hoofd->MigratieSlaveActief()) return;
    stap("Fout in DoApplicationActivate - restore: ", [this] {
        if (m_hoofd->isMinimized()) {
            m_hoofd->showNormal();
            QCoreApplication::processEvents();
        }
    });
    // The control with the focus and, in a column grid, its current cell:
    // reloading the page puts the cursor elsewhere, the user comes back to
    // where he was.
    QPointer<QWidget> onthouden;
    QPointer<TKolomGrid> grid;
    int kolom = 0, rij = 0;
    stap("Fout in DoApplicationActivate - initzelfstandig: ", [&] {
        // No reload while another form is active or a dialog is open; nothing is remembered then
        // and the last step leaves the focus alone.
        if (ActieveForm() == m_hoofd && !m_hoofd->ActieveDialoog()) {
            onthouden = focusWidget();
            // The focus can be on a widget inside the grid, such as a cell editor, so the search
            // goes up through the parents. The grid itself is remembered, because an editor need
            // not survive the reload.
            for (QWidget* w = onthouden; w && !grid; w = w->parentWidget()) grid = qobject_cast<TKolomGrid*>(w);
            if (grid) {
                onthouden = grid.data();
                kolom = grid->HuidigeKolom();
                rij = grid->HuidigeRij();
            }
            StartLaden();
        }
    });
    stap("Fout in DoApplicationActivate - Setfocus: ", [&] {
        // Pending events go first, so that they cannot move the focus again after it is put back.
        QCoreApplication::processEvents();
        // These are QPointers: a control destroyed by the reload reads as null here.
        if (!onthouden || !onthouden->isVisible() || !onthouden->isEnabled()) return;
        if (grid) grid->GaNaarCel(kolom, rij);
        onthouden->setFocus();
    });
}

bool TTavSubForm::event(QEvent* e)
{
    if (IsTavBericht(e, tavbericht::EindeUpdate)) {
        EindVensterUpdate(this);
        return true;
    }
    if (IsTavBericht(e, tavbericht::KoppelCalcLabel)) {
        // Answers at once: the caller uses the result.
        auto* b = static_cast<TTavBericht*>(e);
        // WParam packs two values: the low 16 bits hold a number and the next 8 bits a second one.
        // 0x00030012 gives 18 and 3. LParam carries a pointer.
        b->Resultaat = KoppelDoosCalcLbl(reinterpret_cast<void*>(b->LParam), static_cast<int>(b->WParam & 0xFFFF),
                                         static_cast<uint8_t>((b->WParam >> 16) & 0xFF));
        return true;
    }
    return TTavChildForm::event(e);
}

bool TTavSubForm::eventFilter(QObject* doel, QEvent* e)
{
    // True keeps the key from the control, false lets it through. The visibility test keeps a
    // hidden screen from acting on keys.
    if (e->type() == QEvent::KeyPress && isVisible()) return VerwerkToets(static_cast<QKeyEvent*>(e));
    // Ctrl+Shift+F5 on a page is the debug window's key, not the window's shortcut.
    if (e->type() == QEvent::ShortcutOverride && isVisible() && dynamic_cast<TTavDbHoofdForm*>(m_hoofd)) {
        auto* toets = static_cast<QKeyEvent*>(e);
        if (toets->key() == Qt::Key_F5 && (toets->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
                                              (Qt::ShiftModifier | Qt::ControlModifier)) {
            // Accepting the override makes Qt deliver the combination as an ordinary key press,
            // which then arrives at VerwerkToets.
            e->accept();
            return true;
        }
    }
    // Without a visibility test, so that the release still clears the flag when the key itself has
    // hidden the screen.
    if (e->type() == QEvent::KeyRelease) VerwerkToetsLos(static_cast<QKeyEvent*>(e));
    return TTavChildForm::eventFilter(doel, e);
}

void TTavSubForm::VerwerkToetsLos(QKeyEvent* e)
{
    if (!e->isAutoRepeat()) m_toetsNeer = false;
}

bool TTavSubForm::VerwerkToets(QKeyEvent* e)
{
    const int toets = e->key();
    if (toets == Qt::Key_Shift || toets == Qt::Key_Control || toets == Qt::Key_Alt) return false;
    // A key held down acts once; the repeats go on to the controls.
    if (m_toetsNeer || e->isAutoRepeat()) return false;
    // Comes before m_toetsNeer is set: a key that is taken here does not count as held.
    if (m_hoofd->MeldGeweigerdeToets(e)) return true;
    // Qt passes a key that a control ignores on to its parent, which has the same filter; this
    // flag keeps the key from being handled again there. The release of any key clears it.
    m_toetsNeer = true;
    // Drops other modifier bits such as the one for the numeric keypad, so that Page Down on the
    // keypad also counts as a key without modifiers.
    const Qt::KeyboardModifiers mod = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // A function key does not move the focus, so the input is stored first, before an action such
    // as saving with F12 runs.
    if (toets >= Qt::Key_F1 && toets <= Qt::Key_F12) BewaarInvoer();
    const bool geen = mod == Qt::NoModifier;
    const bool shift = mod == Qt::ShiftModifier;
    const bool ctrl = mod == Qt::ControlModifier;
    const bool alt = mod == Qt::AltModifier;
    const bool ctrlShift = mod == (Qt::ControlModifier | Qt::ShiftModifier);
    // A key that acted is consumed, so that it does not act again in the
    // screen or window it led to.
    switch (toets) {
        case Qt::Key_Escape: {
            if (!geen) return false;
            // Escape in a refused cell of a grid brings back its stored
            // value; the screen does not act on it then.
            for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
                if (auto* grid = qobject_cast<TKolomGrid*>(w)) {
                    if (grid->HerstelGeweigerdeCel()) return true;
                    break;
                }
            Escape();
            return true;
        }
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
            const bool neer = toets == Qt::Key_PageDown;
            if (geen) neer ? VolgendePagina() : VorigePagina();
            else if (alt) neer ? VolgendeSubform() : VorigeSubform();
            else if (ctrl) neer ? VolgendeTocPagina() : VorigeTocPagina();
            else return false;
            return true;
        }
        case Qt::Key_F1:
            return true;
        // The function keys that call a ToetsF method act whatever modifiers are held; F5 and F12
        // do distinguish between them.
        case Qt::Key_F2: ToetsF2(); return true;
        case Qt::Key_F3: ToetsF3(); return true;
        case Qt::Key_F4: ToetsF4(); return true;
        case Qt::Key_F5:
            if (geen) OpenRekenmachine();
            else if (shift) ShiftF5();
            else if (ctrlShift && dynamic_cast<TTavDbHoofdForm*>(m_hoofd))
                static_cast<TTavDbHoofdForm*>(m_hoofd)->ToonDebugVenster(this);
            else return false;
            return true;
        case Qt::Key_F6: ToetsF6(); return true;
        case Qt::Key_F7: ToetsF7(); return true;
        case Qt::Key_F8: ToetsF8(); return true;
        case Qt::Key_F9: ToetsF9(); return true;
        case Qt::Key_F11: ToetsF11(); return true;
        case Qt::Key_F12:
            if (geen) m_hoofd->OpslaanAls();
            else if (shift) m_hoofd->Opslaan();
            else if (alt) DrukSchermAf(m_hoofd);
            else if (ctrl) m_hoofd->Openen();
            else if (ctrlShift) m_hoofd->Afdrukken();
            else return false;
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
            if (!alt) return false;
            toets == Qt::Key_Left ? m_hoofd->Terug() : m_hoofd->Verder();
            return true;
        case Qt::Key_Tab:
            if (!ctrl) return false;
            VolgendeTocPagina();
            return true;
        // Qt reports Tab with Shift as Backtab, so Ctrl+Shift+Tab arrives here and not at the case
        // above.
        case Qt::Key_Backtab:
            if (!ctrl && !ctrlShift) return false;
            VorigeTocPagina();
            return true;
        default:
            return false;
    }
}
