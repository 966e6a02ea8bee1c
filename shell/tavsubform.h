#pragma once

// The section screens inside the main window. TTavChildForm is a borderless
// form placed over a host control of the main window; TTavSubForm is such a
// form made of named pages: it knows which pages are valid, moves between
// pages and screens, refuses to leave a page whose input is not accepted,
// keeps notes per page, delivers its table-of-contents records, carries a
// read-only state and maps the function keys.

#include "foundation/tavfout.h"
#include "foundation/tavform.h"
#include "shell/toclijst.h"

#include <QStringList>

#include <map>

class QPrinter;
class QStackedWidget;
class TTavHoofdForm;

namespace formstatus {
constexpr uint8_t Geweigerd = 3;             // leaving was refused; the page keeps its focus
constexpr uint8_t GestartTijdensBezig = 8;   // started while the main window was busy
}  // namespace formstatus

// No valid page to start a section screen on.
class EOngeldigePagina : public ETavFout {
public:
    using ETavFout::ETavFout;
};
// Reading a screen's part of the return failed.
class EOpenFout : public ETavFout {
public:
    using ETavFout::ETavFout;
};

class TTavChildForm : public TTavBasisForm {
    Q_OBJECT
public:
    explicit TTavChildForm(QWidget* eigenaar);

    // Places the form over the host at the host's position within the main
    // window, with the given size.
    void PlaatsOver(QWidget* host, int breedte, int hoogte);
    QWidget* Host() const { return m_host; }

protected:
    // A child form never registers itself as the active form.
    void InitVlag() override { ZetRegistreerVlag(false); }

private:
    QWidget* m_host = nullptr;
};

class TTavSubForm : public TTavChildForm {
    Q_OBJECT
public:
    explicit TTavSubForm(TTavHoofdForm* hoofd);
    ~TTavSubForm() override;

    TTavHoofdForm* Hoofd() const { return m_hoofd; }

    // Pages.
    QString GeefPaginaNaam() const;
    int PaginaIndex(const QString& naam) const { return static_cast<int>(m_paginaNamen.indexOf(naam)); }
    int AantalPaginas() const { return static_cast<int>(m_paginaNamen.size()); }
    const QStringList& PaginaNamen() const { return m_paginaNamen; }
    int HuidigePagina() const { return m_huidigePagina; }
    void ZetPaginaTekst(int index, const QString& tekst);
    QStackedWidget* Notebook() const { return m_notebook; }

    // Notes of the current page; blanks only remove them.
    void ZetPaginaNotities(const QStringList& lijst);
    const QStringList* GeefPaginaNotities(int index) const;
    const QStringList* GeefPaginaNotitiesVanNaam(const QString& naam) const;
    void ToonNotitie();
    // Puts stored notes on a page, replacing its notes (attaching notes
    // read with a return); an index outside the pages is ignored.
    void ZetNotitiesVanPagina(int index, const QStringList& lijst);
    // Removes the notes of every page (a new or another return).
    void WisPaginaNotities() { m_notities.clear(); }

    // Gives a part of the screen made after the screen itself (a page made
    // when first shown) what the screen's other controls got: year codes,
    // the screen's key handling, the grid preference, the window's colours
    // and fonts and the read-only state.
    void VoltooiLaatGebouwdDeel(QWidget* deel);

    // Focuses the screen; without a focused control in it the form's focus
    // message picks the right one.
    void ZetFocus();

    // The leave check: true when the page may be left.
    bool VerlaatPagina();
    bool ToonGeldigePagina(int index);
    int RegistratieIndex() const;
    void RegistreerToc();
    void ZetKopTab();
    int SubFormIndex() const { return m_subFormIndex; }
    int ItemNummer = 0;
    TTocList& TocRecords() { return m_tocRecords; }
    // Set by the main window when the screen is to resume its last valid
    // page rather than the page asked for (a choice of the user); the
    // screen clears it when it starts.
    bool HervatLaatstePagina = false;

    // Virtual operations.
    QWidget* LaatsteControl() override;
    void KoppelVariabelen() override;
    void VerversVerzoek() override;
    // After each refresh the page status: notes, page hooks and page actions.
    void NaVerversBericht() override { ToonPaginaStatus(); }
    // The page-warning cycle: the main window rebuilds the marks of the
    // table of contents (with this screen's own page warnings) and tells them.
    virtual void VerversWaarschuwingen();
    virtual void ToonPaginaStatus();
    virtual void Escape();
    virtual void VulPaginaNamen();
    virtual void ZetAlleenLezen(bool alleenLezen);
    virtual bool IsAlleenLezen() const { return m_alleenLezen; }
    virtual void ToonPagina(int index);
    virtual bool MagPaginaVerlaten() { return true; }
    // Whether an action of the kind may run on this screen; every kind in the base.
    virtual bool ActieToegestaan(int /*soort*/) const { return true; }
    // Why the user cannot go to another part of the return from this page
    // now (greyed tabs, disabled keys, pages that cannot be shown); empty
    // when nothing holds the user here.
    virtual QString NavigatieWeigerReden() const { return {}; }
    // True when the last VerlaatPagina was refused by the page's own checks,
    // which have told the user why.
    bool VerlatenGeweigerd() const { return m_verlatenGeweigerd; }
    virtual bool PaginaGeldig(int index) { return index >= 0 && index < AantalPaginas(); }
    virtual void ToonNotebookPagina();
    virtual int GeefPaginaArgument() const { return m_paginaArgument; }
    virtual void ZetPaginaArgument(int argument) { m_paginaArgument = argument; }
    virtual void VoegPaginaWaarschuwingenToe() {}
    virtual void DoApplicationActivate();
    virtual void BewaarInvoer() { RondVeldAf(); }
    // The almanac keyword of the page on screen (blanks written as "_");
    // empty for a screen without one.
    virtual QString AlmanakTrefwoord() const { return {}; }
    virtual void ZetPaginaActies() {}
    virtual void VoegNaamToe(QStringList& lijst) const;
    virtual QString GeefWeergaveNaam() const;
    virtual void Plaats(QWidget* host);
    virtual void ZetInfoBalk() {}
    // Prints an image of the form on one page of the printer (the main
    // window's printer when none is given), scaled to 80 per cent of the page.
    virtual void DrukPaginaAf(QPrinter* printer = nullptr);
    virtual void LeesGegevens() {}
    virtual void SchrijfGegevens() {}
    virtual void StartSubForm(int paginaNummer);
    virtual void VerlaatSubform();
    virtual void VolgendePagina();
    virtual void VorigePagina();
    virtual void BouwToc();
    virtual void ZetTabRichtingVooruit();
    virtual void NaPaginaWissel() {}
    virtual int KoppelDoosCalcLbl(void* label, int item, uint8_t soort) { return 0; }
    virtual void ToetsF2() {}
    virtual void ToetsF3() {}
    virtual void ToetsF4() {}
    virtual void ToetsF6() {}
    virtual void ToetsF7() {}
    virtual void ToetsF8();
    virtual void ToetsF9() {}
    virtual void ToetsF11() {}
    virtual void VorigeTocPagina();
    virtual void VolgendeTocPagina();
    virtual void VorigeSubform();
    virtual void VolgendeSubform();
    virtual void EscapeOpEerstePagina() {}
    // The calculation step run when the screen is left; none in the base.
    virtual void Bereken() {}
    // Empties the screen's part of the return; none in the base.
    virtual void WisGegevens() {}

    // The close query of the screen.
    bool SluitVraag() { return MagSluiten(); }
    bool Sluitend = false;

    // The key handling of the screen (the screen sees every key first).
    bool VerwerkToets(QKeyEvent* e);
    void VerwerkToetsLos(QKeyEvent* e);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* doel, QEvent* e) override;
    void ZetNotebook(QStackedWidget* notebook) { m_notebook = notebook; }
    // For screens whose pages are not one notebook page each.
    void ZetPaginaNamen(const QStringList& namen) { m_paginaNamen = namen; }

private:
    void VolgTocPagina(int richting);

    TTavHoofdForm* m_hoofd;
    QStringList m_paginaNamen;
    QStringList m_paginaTeksten;
    std::map<int, QStringList> m_notities;
    int m_huidigePagina = -1;
    QStackedWidget* m_notebook = nullptr;
    TTocList m_tocRecords;
    int m_subFormIndex = -1;
    bool m_alleenLezen = false;
    int m_paginaArgument = 0;
    bool m_toetsNeer = false;
    bool m_verlatenGeweigerd = false;
};

// The valid-page search: -1 the first valid page, INT_MAX the last, -2 the
// current page when valid; any other index that page when valid; otherwise
// the first valid page; -1 when there is none.
int GeldigePagina(TTavSubForm* form, int index);
