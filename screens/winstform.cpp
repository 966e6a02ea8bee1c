/*
 * Shows and edits the annual accounts of the enterprises linked to a tax return. A stack holds the
 * list of enterprises first, then a generic box page, then the pages with a layout of their own;
 * page number 0 of the section is the list, and page n shows row n - 1 of JaarstukRijen().
 * ToonNotebookPagina turns that number into a row in m_rij and a widget of the stack, which the
 * other methods then read. A refresh recalculates in VoorVerversen and sets rights, buttons and
 * list in NaVerversen. The commands work on the current enterprise of Ondernemingen() and end by
 * asking for a refresh or a reload.
 */
#include "screens/winstform.h"

#include "annualaccounts/boekhoudimport.h"
#include "annualaccounts/jaarstukbestanden.h"
#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/jaarstukdoostabel.h"
#include "annualaccounts/jaarstukimport.h"
#include "annualaccounts/jaarstukmodel.h"
#include "annualaccounts/nieuwejaarstukken.h"
#include "annualaccounts/ondernemingenlijst.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "annualaccounts/wbstream.h"
#include "calc/fiscal/jaarstuktotalen.h"
#include "calc/rekenvariabelen.h"
#include "calc/winstoverdracht.h"
#include "controls/labelsform.h"
#include "controls/maakkeuzedialog.h"
#include "database/datamodule.h"
#include "database/documenten.h"
#include "database/documentenlijst.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/ondernemingen.h"
#include "screens/cvsimpdialog.h"
#include "screens/doosform.h"
#include "screens/jaarstukpaginaform.h"
#include "shell/documenteigenschappendialog.h"
#include "shell/openaangifte.h"
#include "shell/orvhoofdform.h"

#include <algorithm>

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// One constant serves as page name, as title in the table of contents and as code text there, so
// the three stay equal.
const QString kOverzicht = QStringLiteral("Overzicht jaarstukken");
const QString kCrLf = QStringLiteral("\r\n");

// Returns the link status of the current enterprise, or 0 when there is none. Callers treat 0 as
// nothing to show, so they need no null test of their own.
int HuidigeStatus()
{
    const TOnderneming* o = Ondernemingen().Huidige();
    return o ? o->KoppelStatus : 0;
}

// Does nothing under a main form that is not a TOrvHoofdForm, a null pointer included, as the cast
// then yields null.
void VerversCaption(TTavHoofdForm* hoofd)
{
    if (auto* orv = dynamic_cast<TOrvHoofdForm*>(hoofd)) orv->VerversCaption();
}

// The heading goes directly in front of the error text, so it must bring its own line break; an
// empty heading gives the bare text.
void MeldFout(const QString& kop, const std::exception& e)
{
    ErrorMessage(kop + FoutTekst(e), TMsgDlgType::mtError, mb::OK, false, 0);
}

// The object name is more than a label: the pages of their own find the overview's buttons by it,
// both to click them and to copy their state. Renaming a button here breaks that link without a
// compile error.
QPushButton* Knop(const QString& tekst, const char* naam, QWidget* ouder)
{
    auto* knop = new QPushButton(tekst, ouder);
    knop->setObjectName(QLatin1String(naam));
    knop->setAutoDefault(false);
    return knop;
}

}  // namespace

// The order in which pages are added to nbWinst is fixed: the overview at 0, the generic box page
// at 1, the others from 2. ToonNotebookPagina, ToonGegevens and the OnKnop callback use these
// numbers directly.
TSubFrmWinst::TSubFrmWinst(TTavHoofdForm* hoofd) : TOrvSubForm(hoofd)
{
    setObjectName(QStringLiteral("Jaarstukken"));
    auto* indeling = new QVBoxLayout(this);
    indeling->setContentsMargins(0, 0, 0, 0);
    nbWinst = new QStackedWidget(this);
    nbWinst->setObjectName(QStringLiteral("nbWinst"));
    indeling->addWidget(nbWinst);

    // The overview page.
    auto* overzicht = new QWidget(nbWinst);
    overzicht->setObjectName(QStringLiteral("Overzicht"));
    overzicht->setAutoFillBackground(true);
    auto* o = new QVBoxLayout(overzicht);
    // The headings "Aangever" and "Partner" stand each over its three
    // columns of the list: a strip above the list, the headings placed by
    // the list's column positions (PlaatsPersoonKoppen).
    auto* koppen = new QWidget(overzicht);
    koppen->setObjectName(QStringLiteral("pPersoonKoppen"));
    LAangever = new QLabel(QStringLiteral("Aangever"), koppen);
    LPartner = new QLabel(QStringLiteral("Partner"), koppen);
    for (QLabel* kop : {LAangever, LPartner}) kop->setAlignment(Qt::AlignCenter);
    // The two labels sit in no layout, so the strip has no height of its own to offer; without
    // this the layout could squeeze it away.
    koppen->setFixedHeight(LAangever->sizeHint().height());
    o->addWidget(koppen);
    lvOndernemingen = new QTreeWidget(overzicht);
    lvOndernemingen->setObjectName(QStringLiteral("lvOndernemingen"));
    lvOndernemingen->setRootIsDecorated(false);
    lvOndernemingen->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvOndernemingen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Column 0 is the enterprise, 1 to 3 belong to the first person and 4 to 6 to the partner.
    // PlaatsPersoonKoppen and VulOndernemingenLijst count on these numbers, so a new column must
    // be carried through there.
    lvOndernemingen->setHeaderLabels({QStringLiteral("Onderneming"), QStringLiteral("Eind jaar"), QStringLiteral("Begin jaar"),
                                      QStringLiteral("% "), QStringLiteral("Eind jaar"), QStringLiteral("Begin jaar"),
                                      QStringLiteral("%")});
    // Clearing and refilling the list also changes the current item. While m_vullen is set those
    // changes are not taken as a choice of the user, and a null item means that no row is current.
    connect(lvOndernemingen, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!m_vullen && item) KiesOnderneming(lvOndernemingen->indexOfTopLevelItem(item));
    });
    connect(lvOndernemingen, &QTreeWidget::itemActivated, this,
            [this] { Hoofd()->GaNaarTocTekst(QStringLiteral("AltF7")); });
    o->addWidget(lvOndernemingen, 1);
    QHeaderView* kop = lvOndernemingen->header();
    // The labels are placed by hand, so each change of the header that can move a column has to
    // lead to a new placing.
    connect(kop, &QHeaderView::sectionResized, this, &TSubFrmWinst::PlaatsPersoonKoppen);
    connect(kop, &QHeaderView::geometriesChanged, this, &TSubFrmWinst::PlaatsPersoonKoppen);
    connect(kop, &QHeaderView::sectionCountChanged, this, &TSubFrmWinst::PlaatsPersoonKoppen);
    // The person headings follow their columns when the list scrolls sideways.
    connect(lvOndernemingen->horizontalScrollBar(), &QScrollBar::valueChanged, this, &TSubFrmWinst::PlaatsPersoonKoppen);
    lvOndernemingen->installEventFilter(this);
    LNietsGekoppeld = new QLabel(QStringLiteral("Er zijn geen jaarstukken bij deze aangifte "), overzicht);
    o->addWidget(LNietsGekoppeld);
    auto* knoppen = new QHBoxLayout;
    bbNieuw = Knop(QStringLiteral("Nieuw"), "bbNieuw", overzicht);
    bbKoppel = Knop(QStringLiteral("Koppelen"), "bbKoppel", overzicht);
    bbOntkoppel = Knop(QStringLiteral("Ontkoppelen"), "bbOntkoppel", overzicht);
    bbOntgrendelen = Knop(QStringLiteral("Ontgrendelen"), "bbOntgrendelen", overzicht);
    bbImport = Knop(QStringLiteral("&Importeren uit extern bestand..."), "bbImport", overzicht);
    bbDocumentEigenschappen = Knop(QStringLiteral("Document"), "bbDocumentEigenschappen", overzicht);
    for (QPushButton* k : {bbNieuw, bbKoppel, bbOntkoppel, bbOntgrendelen, bbImport, bbDocumentEigenschappen})
        knoppen->addWidget(k);
    knoppen->addStretch();
    o->addLayout(knoppen);
    connect(bbNieuw, &QPushButton::clicked, this, &TSubFrmWinst::bbNieuwClick);
    connect(bbKoppel, &QPushButton::clicked, this, &TSubFrmWinst::bbKoppelClick);
    connect(bbOntkoppel, &QPushButton::clicked, this, &TSubFrmWinst::bbOntkoppelClick);
    connect(bbOntgrendelen, &QPushButton::clicked, this, &TSubFrmWinst::bbOntgrendelenClick);
    connect(bbImport, &QPushButton::clicked, this, &TSubFrmWinst::bbImportClick);
    connect(bbDocumentEigenschappen, &QPushButton::clicked, this, &TSubFrmWinst::bbDocumentEigenschappenClick);
    nbWinst->addWidget(overzicht);

    // The generic box page.
    auto* doos = new QWidget(nbWinst);
    doos->setObjectName(QStringLiteral("Doos"));
    doos->setAutoFillBackground(true);
    auto* d = new QVBoxLayout(doos);
    LTitel = new TNewLabel(doos);
    LTitel->setObjectName(QStringLiteral("LTitel"));
    LTitel->SetLabelOpmaak(loKleineKop);
    eeInfoTekst = new TTavEtiket(doos);
    eeInfoTekst->setObjectName(QStringLiteral("eeInfoTekst"));
    eeInfoTekst->SetLabelOpmaak(loInfo);
    LConversieWaarschuwing = new TNewLabel(doos);
    LConversieWaarschuwing->SetLabelOpmaak(loAlarm);
    LConversieWaarschuwing->SetCaption(QStringLiteral("<< controleer geconverteerde gegevens  >> "));
    // Hidden until KoppelVariabelen has loaded a row and the box reports a conversion.
    LConversieWaarschuwing->hide();
    Doos = new TDoos(doos);
    Doos->setObjectName(QStringLiteral("Doos"));
    Ltoelichting = new TNewLabel(Doos);
    Ltoelichting->hide();
    LOpmerking = new TNewLabel(doos);
    LOpmerking->setObjectName(QStringLiteral("LOpmerking"));
    d->addWidget(LTitel);
    d->addWidget(eeInfoTekst);
    d->addWidget(LConversieWaarschuwing);
    d->addWidget(Doos, 1);
    d->addWidget(LOpmerking);
    nbWinst->addWidget(doos);

    // The pages of their own.
    for (const TPaginaDef& def : JaarstukPaginaDefs()) {
        auto* pagina = new TJaarstukPagina(def, nbWinst);
        pagina->OnLink = [this](const QString& code) { Hoofd()->GaNaarTocTekst(code); };
        // The return is marked as changed before the refresh is requested, so what runs in the
        // refresh already sees the mark.
        pagina->OnGewijzigd = [this] {
            AangifteGewijzigd() = true;
            VerversVerzoek();
        };
        pagina->OnRondInvoerAf = [this] { return RondInvoerAf(); };
        pagina->OnVerversen = [this] { VerversVerzoek(); };
        // The page's buttons do what the overview's buttons of the same name do.
        pagina->OnKnop = [this](const QString& naam) {
            // Looks on the overview, widget 0 of the stack, for the button of that name. A click
            // on a disabled QPushButton has no effect, so the overview's enabled state also
            // governs the copy on the page.
            if (auto* knop = nbWinst->widget(0)->findChild<QPushButton*>(naam)) knop->click();
        };
        // The page makes its controls when it is first shown.
        pagina->OnInhoudGebouwd = [this](QWidget* deel) { VoltooiLaatGebouwdDeel(deel); };
        nbWinst->addWidget(pagina);
    }
    ZetNotebook(nbWinst);
}

TSubFrmWinst::~TSubFrmWinst()
{
    // The list outlives this part of the screen while its parent goes: it
    // no longer places the headings.
    lvOndernemingen->removeEventFilter(this);
    disconnect(lvOndernemingen->header(), nullptr, this, nullptr);
}

// Without a main form the answer is false, so a caller that goes on to use Hoofd() must test it
// separately, as VerlaatSubform does.
bool TSubFrmWinst::AlleenLezenAangifte() const { return Hoofd() && Hoofd()->AlleenLezen; }

void TSubFrmWinst::Ververs() { VerversVerzoek(); }

// Gives null on the overview and also on the generic box page, whose widget is a plain QWidget and
// fails the cast. A non-null result therefore means a page of its own is on display.
TJaarstukPagina* TSubFrmWinst::SpecialePagina() const
{
    return HuidigePagina() > 0 ? qobject_cast<TJaarstukPagina*>(nbWinst->currentWidget()) : nullptr;
}

// ------------------------------------------------------------ pages and toc

void TSubFrmWinst::VulPaginaNamen()
{
    // The position in this list is the page number: the overview is 0 and row i of JaarstukRijen()
    // is i + 1. BouwToc and ToonNotebookPagina use the same shift by one, and the three must stay
    // in step.
    QStringList namen{kOverzicht};
    for (const TJaarstukCode& rij : JaarstukRijen()) namen << rij.Code.KorteCode;
    ZetPaginaNamen(namen);
}

// The overview depends on the base class alone, so it can be reached with nothing linked. A row's
// page also needs at least one enterprise and a current one whose link status is neither 0 nor
// KoppelingNietGevonden.
bool TSubFrmWinst::PaginaGeldig(int index)
{
    if (index == 0) return TOrvSubForm::PaginaGeldig(index);
    const int status = HuidigeStatus();
    return Ondernemingen().Aantal() > 0 && status != 0 && status != ond::KoppelingNietGevonden &&
           TOrvSubForm::PaginaGeldig(index);
}

// Page 5, for example, takes row 4 of JaarstukRijen(). Must have run before m_rij is used for the
// new page, since loading, calculation, help and the read-only rule all go by that row.
void TSubFrmWinst::ToonNotebookPagina()
{
    const int pagina = HuidigePagina();
    if (pagina <= 0) {
        // An empty code keeps the row of the previous page from influencing the overview, such as
        // the exception for 010.10 in NaVerversen.
        m_rij = TCode{};
        nbWinst->setCurrentIndex(0);
        return;
    }
    m_rij = JaarstukRijen().at(static_cast<size_t>(pagina - 1)).Code;
    // Starts from the generic box page. A row with a screen number looks for the widget whose
    // object name equals its short code; if none matches, the generic page remains the choice.
    int index = 1;
    if (m_rij.SchermNummer != jdt::GeenScherm)
        for (int i = 2; i < nbWinst->count(); ++i)
            if (nbWinst->widget(i)->objectName() == m_rij.KorteCode) index = i;
    // Such a page makes its controls late, so they are built before the stack turns to it; the
    // generic page fails the cast and is skipped.
    if (auto* pagina = qobject_cast<TJaarstukPagina*>(nbWinst->widget(index))) pagina->Bouw();
    nbWinst->setCurrentIndex(index);
}

void TSubFrmWinst::BouwToc()
{
    TTocRec scherm;
    scherm.Titel = QStringLiteral("Jaarstukken");
    // -1 marks the entry as the heading of the whole screen; the page numbers proper start at 0
    // with the overview below it.
    scherm.PaginaIndex = -1;
    scherm.Niveau = 1;
    TocRecords().VoegToe(scherm);
    TTocRec overzicht;
    overzicht.Titel = kOverzicht;
    overzicht.CodeTekst = kOverzicht;
    overzicht.PaginaIndex = 0;
    overzicht.Niveau = 2;
    TocRecords().VoegToe(overzicht);
    const auto& rijen = JaarstukRijen();
    for (size_t i = 0; i < rijen.size(); ++i) {
        TTocRec rec;
        VulTocRec(rijen[i].Code, static_cast<int>(i) + 1, rec);
        TocRecords().VoegToe(rec);
    }
}

void TSubFrmWinst::VoegPaginaWaarschuwingenToe()
{
    // With a link that was not found the earlier marks are kept instead of being worked out anew;
    // NaVerversen follows the same rule.
    if (HuidigeStatus() != ond::KoppelingNietGevonden) m_markeringen = JaarstukPaginaMarkeringen();
    // Each box-table row's page (page index row + 1) takes the larger of its
    // mark and the row's marker, for both persons: the page is the
    // enterprise's, whoever's screen is on display.
    TTocList& toc = Hoofd()->TocNavigatie().Toc;
    for (int i = 0; i < toc.Count(); ++i) {
        TTocRec* rec = toc.GetTocRec(i);
        // The table of contents also holds entries of other screens, and this screen's heading
        // (-1) and overview (0) have no row, so these are passed over.
        if (rec->SubFormIndex != SubFormIndex() || rec->PaginaIndex < 1) continue;
        const auto rij = static_cast<std::size_t>(rec->PaginaIndex - 1);
        // The marks can be fewer than the rows, for instance while none have been determined yet.
        if (rij >= m_markeringen.size()) continue;
        const int merk = m_markeringen[rij];
        // A mark can raise a warning but not lower it: mark 2 over warning 1 gives 2, while mark 1
        // leaves warning 2 as it is.
        if (merk > rec->WaarschuwingAangever) rec->WaarschuwingAangever = static_cast<decltype(rec->WaarschuwingAangever)>(merk);
        if (merk > rec->WaarschuwingPartner) rec->WaarschuwingPartner = static_cast<decltype(rec->WaarschuwingPartner)>(merk);
    }
}

// A negative page number, when no page is chosen, is looked up as the overview.
QString TSubFrmWinst::AlmanakTrefwoord() const { return JaarstukAlmanakTrefwoord(std::max(HuidigePagina(), 0)); }

// ------------------------------------------------------------------ loading

void TSubFrmWinst::StartSubForm(int paginaNummer)
{
    // The box receives the address of the card set inside JaarstukGegevens(), not a copy, together
    // with a function that fills a TCode from a code text.
    Doos->KoppelGegevens(&JaarstukGegevens().Kaarten, [](const QString& code, TCode& regel) { LeesJaarstukCode(code, regel); });
    Doos->ZetControls(LTitel, nullptr, eeInfoTekst, Ltoelichting);
    VulJaarstukKoppelLijst();
    TOrvSubForm::StartSubForm(paginaNummer);
}

void TSubFrmWinst::VerlaatSubform()
{
    TOrvSubForm::VerlaatSubform();
    // Puts back the program's own colours on leaving. A read-only return is left as it is, and the
    // separate test of Hoofd() is needed because AlleenLezenAangifte answers false without one.
    if (!AlleenLezenAangifte() && Hoofd()) Hoofd()->ZetKleurSchema(Hoofd()->ProgrammaKleurLetter);
}

void TSubFrmWinst::VulJaarstukKoppelLijst()
{
    if (auto* orv = dynamic_cast<TOrvHoofdForm*>(Hoofd())) orv->DoosOverzicht = JaarstukKoppelLijst();
}

void TSubFrmWinst::KoppelVariabelen()
{
    TOrvSubForm::KoppelVariabelen();
    // These screens are divided by enterprise, not by person, so the one set of tabs replaces the
    // other.
    ToonPersoonTabs(false);
    ToonOndernemingTabs(true);
    // On the overview m_rij is empty and there is no row to load.
    if (HuidigePagina() <= 0) return;
    Doos->LaadCode(m_rij, QStringLiteral("A"));
    // Asked after LaadCode, once the box holds the row now on display.
    LConversieWaarschuwing->setVisible(Doos->ConversieGetoond());
    if (TJaarstukPagina* pagina = SpecialePagina()) pagina->Koppel();
}

// Recalculates before the controls are refreshed. A generic page runs the field calculation of its
// own row through the box; a page of its own first totals the annual accounts. Both that page and
// the overview then bring the return's data into the current enterprise and clear the results per
// person. An exception is reported here and does not leave the method, so the refresh can go on.
void TSubFrmWinst::VoorVerversen()
{
    try {
        if (HuidigePagina() > 0 && m_rij.SchermNummer == jdt::GeenScherm) {
            const int routine = m_rij.Routine;
            Doos->CalcDoosLokaal([routine] { VoerVeldBerekeningUit(routine); });
        } else {
            if (HuidigePagina() > 0) TelJaarstukOp();
            if (TOnderneming* o = Ondernemingen().Huidige()) NeemAangiftegegevensOver(*o);
            WisResultatenPerPersoon();
        }
    } catch (const std::exception& e) {
        MeldFout(QString(), e);
    }
}

void TSubFrmWinst::ToonGegevens()
{
    // Stack index 1 is the generic page, the one place where the box is visible and can take the
    // focus.
    if (HuidigePagina() > 0 && nbWinst->currentIndex() == 1)
        ZetFocusDoel(Doos);
}

void TSubFrmWinst::WisHelpOnderwerp()
{
    BindingStatus().HelpOnderwerp = HuidigePagina() <= 0 ? QStringLiteral("Jaarstukken_bedrijf") : m_rij.Groep;
}

void TSubFrmWinst::WisGegevens()
{
    Doos->Wis();
    LeegJaarstukGegevens();
    LeegJaarstukKaarten();
}

// Settles first who may edit, since buttons, box and page all take their state from that. After
// that the overview refills its list and returns early; the other pages go on to their title and
// remark.
void TSubFrmWinst::NaVerversen()
{
    TOrvSubForm::NaVerversen();
    const TOnderneming* o = Ondernemingen().Huidige();
    const int status = HuidigeStatus();
    // Owner 1 gives mark 2, another owner gives mark 1.
    if (o) ZetPersoonMarkering(o->Eigenaar() == 1 ? 2 : 1);
    const bool aangifteAlleenLezen = AlleenLezenAangifte();
    if (!aangifteAlleenLezen) {
        // Status 2 to 5 makes the annual accounts read-only. The unlock button further on is
        // offered for 2 to 4, so at status 5 the screen is locked without that way out.
        bool alleenLezen = status >= 2 && status <= 5;
        // The shares of a partnership statement stay editable on annual
        // accounts another user holds: they belong to this return.
        if (m_rij.KorteCode == QLatin1String("010.10") && o && o->Link.Int32(ond::OffStaatNiveau) != 1) alleenLezen = false;
        ZetAlleenLezen(alleenLezen);
    }
    // Read back after ZetAlleenLezen, so it holds the state of this refresh. A read-only return
    // wins regardless of the link status.
    const bool alleenLezen = aangifteAlleenLezen || IsAlleenLezen();
    bbImport->setEnabled(!alleenLezen);
    Doos->SetAlleenLezen(alleenLezen);
    // The page shows the figures as the recalculation before this refresh left them.
    if (TJaarstukPagina* pagina = SpecialePagina()) {
        pagina->Koppel();
        pagina->ZetAlleenLezen(alleenLezen);
    }
    // Document number 0 means the link points to no document in the database, and then there are
    // no properties to show.
    bbDocumentEigenschappen->setEnabled(o && o->Link.Int32(olr::DocumentID) != 0);
    bbOntgrendelen->setVisible(status >= 2 && status <= 4 && !aangifteAlleenLezen);
    // The page's copies of the buttons follow them.
    if (TJaarstukPagina* pagina = SpecialePagina())
        for (QPushButton* knop : {bbImport, bbDocumentEigenschappen, bbOntgrendelen})
            if (auto* kopie = pagina->findChild<QPushButton*>(knop->objectName())) {
                kopie->setEnabled(knop->isEnabled());
                // isHidden tells whether the button itself was hidden. isVisible would be false
                // for each of them here, because the overview they stand on is not the page on
                // display.
                kopie->setVisible(!knop->isHidden());
            }

    m_markeringen = status == ond::KoppelingNietGevonden ? m_markeringen : JaarstukPaginaMarkeringen();
    if (HuidigePagina() <= 0) {
        bool gevuld = false;
        if (Ondernemingen().Aantal() > 0) {
            try {
                // The list shows figures per enterprise, so the current one is brought up to date
                // and the old results per person are cleared before the rows are made.
                if (TOnderneming* h = Ondernemingen().Huidige()) NeemAangiftegegevensOver(*h);
                WisResultatenPerPersoon();
            } catch (const std::exception& e) {
                MeldFout(QString(), e);
            }
            VulOndernemingenLijst();
            // The rows are made in any case, but the list gives way to the message that nothing is
            // linked when the current link is absent or was not found.
            gevuld = status != 0 && status != ond::KoppelingNietGevonden;
        }
        VerversCaption(Hoofd());
        // With a single enterprise unlinking is offered if it has annual accounts; from two on
        // there is always one that can be taken off.
        bbOntkoppel->setVisible(Ondernemingen().Aantal() >= 2 || (o && HeeftJaarstuk(*o)));
        lvOndernemingen->setVisible(gevuld);
        LNietsGekoppeld->setVisible(!gevuld);
        // Without a partner the list shows one person's columns, and neither heading is needed to
        // tell them apart.
        const bool partner = RekenToestand().PartnerAanwezig;
        LAangever->setVisible(gevuld && partner);
        LPartner->setVisible(gevuld && partner);
        return;
    }
    LTitel->setVisible(m_rij.KorteCode != QLatin1String("2800.00"));
    // The row may not be found; the remark is then emptied, as it is for a row that is not
    // agricultural, so no text of an earlier page stays behind.
    const TJaarstukCode* rij = JaarstukRij(m_rij.Code);
    LOpmerking->SetCaption(rij && rij->Agrarisch ? QStringLiteral("Alleen bij agrarische onderneming (zie 100.00)")
                                                 : QString());
}

// -------------------------------------------------------------- the list

void TSubFrmWinst::PlaatsPersoonKoppen()
{
    // Each heading spans its three columns (end, start, share), in the
    // strip's coordinates, which follow the list's left edge.
    if (!LAangever || !LPartner || !lvOndernemingen) return;
    const QHeaderView* kop = lvOndernemingen->header();
    const QWidget* strook = LAangever->parentWidget();
    // The strip and the list share the overview page.
    const int x0 = lvOndernemingen->viewport()->mapTo(strook->parentWidget(), QPoint(0, 0)).x() - strook->x();
    auto plaats = [&](QLabel* label, int eerste) {
        int links = -1, rechts = -1;
        for (int k = eerste; k < eerste + 3; ++k) {
            // Hidden columns take no part. If all three are hidden the label keeps its old place,
            // which does not show because NaVerversen hides the headings without a partner.
            if (kop->isSectionHidden(k)) continue;
            const int x = kop->sectionViewportPosition(k);
            if (links < 0) links = x;
            rechts = x + kop->sectionSize(k);
        }
        if (links < 0) return;
        label->setGeometry(x0 + links, 0, rechts - links, strook->height());
    };
    plaats(LAangever, 1);
    plaats(LPartner, 4);
}

// Catches a move, resize or first showing of the list itself, which shifts the headings without a
// column changing. The event is passed on, so the list still handles it.
bool TSubFrmWinst::eventFilter(QObject* doel, QEvent* e)
{
    if (doel == lvOndernemingen && (e->type() == QEvent::Resize || e->type() == QEvent::Move || e->type() == QEvent::Show))
        PlaatsPersoonKoppen();
    return TOrvSubForm::eventFilter(doel, e);
}

void TSubFrmWinst::VulOndernemingenLijst()
{
    // Guard for the time of filling: its destructor clears m_vullen and turns painting back on,
    // also when making the rows throws. Otherwise the list would stay frozen and deaf to the
    // user's choice.
    struct Vlag {
        bool& v;
        QTreeWidget* lijst;
        ~Vlag()
        {
            v = false;
            lijst->setUpdatesEnabled(true);
        }
    } vlag{m_vullen = true, lvOndernemingen};
    lvOndernemingen->setUpdatesEnabled(false);
    lvOndernemingen->clear();
    const bool partner = RekenToestand().PartnerAanwezig;
    for (const QStringList& rij : OndernemingenLijstRijen(partner)) new QTreeWidgetItem(lvOndernemingen, rij);
    // The partner's columns: two amounts of 80 wide and a percentage of 40. They are hidden, not
    // removed, so the column numbers stay the same.
    for (int k = 4; k <= 6; ++k) {
        lvOndernemingen->setColumnHidden(k, !partner);
        if (partner) lvOndernemingen->setColumnWidth(k, k == 6 ? 40 : 80);
    }
    PlaatsPersoonKoppen();
    // Relies on the rows standing in the order of Ondernemingen(); the selection handler uses a
    // row's position as the enterprise's index in the same way. An index outside the list selects
    // nothing.
    const int huidig = Ondernemingen().HuidigeIndex();
    if (huidig >= 0 && huidig < lvOndernemingen->topLevelItemCount()) {
        QTreeWidgetItem* item = lvOndernemingen->topLevelItem(huidig);
        lvOndernemingen->setCurrentItem(item);
        lvOndernemingen->scrollToItem(item);
    }
}

void TSubFrmWinst::KiesOnderneming(int index)
{
    TOndernemingen& lijst = Ondernemingen();
    // RondInvoerAf comes last, so pending input is finished only when there really is another
    // enterprise to go to. If it refuses, the switch does not take place.
    if (index < 0 || index >= lijst.Aantal() || index == lijst.HuidigeIndex() || !RondInvoerAf()) return;
    bool gelukt = false;
    try {
        gelukt = lijst.WisselOnderneming(index);
    } catch (const std::exception& e) {
        MeldFout(QStringLiteral("Fout bij wisselen onderneming: \r\n"), e);
    }
    if (gelukt) VerversCaption(Hoofd());
    // Also after a failed switch: the refresh fills the list again and puts the selection back on
    // the enterprise that is still current.
    Ververs();
}

// Steps through the enterprises in a circle: with three of them, index 2 goes on to (2 + 1) % 3 =
// 0. An open dialog or unfinished input holds the step back.
void TSubFrmWinst::VolgendeOnderneming()
{
    if (Hoofd()->ActieveDialoog() || !RondInvoerAf()) return;
    try {
        // Calculated before the switch, while the enterprise being left is still the current one.
        Hoofd()->Calchoofdform();
        TOndernemingen& lijst = Ondernemingen();
        if (lijst.Aantal() >= 2) {
            lijst.WisselOnderneming((lijst.HuidigeIndex() + 1) % lijst.Aantal());
            VerversCaption(Hoofd());
        }
    } catch (const std::exception& e) {
        MeldFout(QString(), e);
    }
    Ververs();
}

// ----------------------------------------------------------------- commands

void TSubFrmWinst::bbNieuwClick()
{
    if (!RondInvoerAf()) return;
    Ververs();
    TTavHoofdForm::VerwerkWachtendeBerichten();
    if (AlleenLezenAangifte()) {
        ToonMelding(QStringLiteral("De aangifte is alleen-lezen"), TMsgDlgType::mtWarning, mb::OK, 0);
        return;
    }
    try {
        NieuweJaarstukken();
    } catch (const std::exception& e) {
        MeldFout(QString(), e);
    }
    // Done after an error too, so caption and screen follow whatever state the attempt left.
    VerversCaption(Hoofd());
    Ververs();
}

void TSubFrmWinst::bbKoppelClick()
{
    if (AlleenLezenAangifte()) {
        ToonMelding(QStringLiteral("De aangifte is alleen-lezen"), TMsgDlgType::mtWarning, mb::OK, 0);
        return;
    }
    // Line feed before carriage return, as the question has always read.
    if (AangifteGewijzigd() && !Hoofd()->VoorkeurAutomatischOpslaan &&
        ToonMelding(QStringLiteral("U heeft gegevens gewijzigd\n\rmaar het bestand nog niet opgeslagen.\n\r"
                                   "Wilt u het bestand opslaan?"),
                    TMsgDlgType::mtWarning, mb::Yes | mb::Cancel, 0) != mr::Yes)
        return;
    auto* orv = dynamic_cast<TOrvHoofdForm*>(Hoofd());
    if (!orv || !RondInvoerAf()) return;
    orv->NeemJaarstukOver();
    VerversCaption(Hoofd());
    Ververs();
    TTavHoofdForm::VerwerkWachtendeBerichten();
    // Saving comes last, after the link has been taken over, so that the stored return includes
    // it.
    Hoofd()->Opslaan();
}

void TSubFrmWinst::bbOntkoppelClick()
{
    if (AlleenLezenAangifte() || !RondInvoerAf()) return;
    TOndernemingen& lijst = Ondernemingen();
    const TOnderneming* o = Ondernemingen().Huidige();
    if (!o) return;
    // The name is read before the removal, because o points to the enterprise that is about to be
    // removed and may not be used after it.
    const QString vraag = QStringLiteral("De koppeling tussen ") + OndernemingNaam(*o) + QStringLiteral(" en ") + kCrLf +
                          QStringLiteral("de huidige aangifte wordt verbroken. Het jaarstukkenbestand ") + kCrLf +
                          QStringLiteral("wordt hierdoor niet verwijderd. ");
    if (ToonMelding(vraag, TMsgDlgType::mtConfirmation, mb::OK | mb::Cancel, 0) != mr::Cancel) {
        try {
            lijst.VerwijderOnderneming(lijst.HuidigeIndex());
            VerversCaption(Hoofd());
            // Reached only when the removal did not throw, so a failed attempt does not mark the
            // return as changed.
            AangifteGewijzigd() = true;
        } catch (const std::exception& e) {
            MeldFout(QString(), e);
        }
    }
    // The screen is loaded anew after Cancel and after an error as well.
    StartLaden();
}

void TSubFrmWinst::bbOntgrendelenClick()
{
    TOnderneming* o = Ondernemingen().Huidige();
    if (!o) return;
    const QString vraag = OntgrendelVraag(o->KoppelStatus, o->Houder);
    // An empty question means there is nothing to unlock for this status, and the command ends
    // without a message.
    if (vraag.isEmpty()) return;
    if (ToonMelding(vraag, TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) != mr::Yes) return;
    try {
        TTavDataModule* dm = GetDataModule();
        // A missing connection is thrown, so it reaches the user through the same handler as an
        // error of the release itself.
        if (!dm || !dm->IsVerbonden()) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
        // Only the holder, or a manager, may release another user's claim;
        // a manager's release is logged with both names.
        GeefDocumentVrij(*dm, o->Link.Int32(olr::DocumentID));
        // Once the claim is released the annual accounts are opened and read again, to replace
        // what was loaded under the old status. If opening or reading fails, the release is not
        // undone.
        OpenJaarstuk(*o);
        TWbStream(*o).Inlezen();
    } catch (const std::exception& e) {
        MeldFout(QStringLiteral("Fout bij ontgrendelen: \r\n"), e);
    }
    StartLaden();
}

void TSubFrmWinst::bbImportClick()
{
    if (!RondInvoerAf()) return;
    TOnderneming* o = Ondernemingen().Huidige();
    try {
        TCVSImpDlg dialoog(this);
        // The choice about the amounts present is carried out with the
        // booking, so that a file that cannot be booked changes nothing.
        int keuze = 0;
        // The callbacks hold keuze by reference: the confirmation sets it and the receiver reads
        // it at the booking. That works because the dialog runs and ends within this method.
        dialoog.ZetKoppelingen(
            [&keuze](bool beide, TBoekhoudImport& import) { OntvangImport(beide, import, keuze); },
            [](TBoekhoudImport& import) { LeverImportCodes(import); });
        dialoog.Bevestiging = [&dialoog, &keuze, o](bool beide) {
            ControleerImportBereik(dialoog.Import());
            const TImportVraag vraag =
                BepaalImportVraag(beide, o ? OndernemingNaam(*o) : QString(),
                                  o ? BepaalJaarstukPad(o->Link, HuidigBestand(), HuidigeMap()) : QString());
            // Back to 0 at each confirmation, so a choice from an earlier attempt in the same
            // dialog does not carry over to a file that needs no question.
            keuze = 0;
            if (!vraag.Vragen) return true;
            keuze = MaakKeuzeUitTekst(vraag.Toelichting, vraag.Vraag, vraag.Opties.join(u'\n'), false);
            // A negative result means that no choice was made, and the confirmation is refused.
            return keuze >= 0;
        };
        if (dialoog.Voeruit()) {
            TJaarstukData& d = Jaarstukdata();
            // Field 4 takes the proposed name only when it is blank, so existing text is kept.
            // Field 21 is overwritten by each import with the file's name without its folder. Both
            // are cut to 40 characters.
            if (d.Veld(4).trimmed().isEmpty()) d.ZetVeld(4, dialoog.Naamvoorstel().left(40));
            d.ZetVeld(21, QFileInfo(dialoog.Bestandsnaam()).fileName().left(40));
            AangifteGewijzigd() = true;
            Ververs();
            Hoofd()->GaNaarTocTekst(QStringLiteral("AltF7"));
            return;
        }
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout bij importeren cijfers uit boekhouding:\r\n") + FoutTekst(e),
                     TMsgDlgType::mtError, mb::OK, false, 0);
    }
    Ververs();
}

void TSubFrmWinst::bbDocumentEigenschappenClick()
{
    TOnderneming* o = Ondernemingen().Huidige();
    if (!o || !RondInvoerAf()) return;
    qint32 id = o->Link.Int32(olr::DocumentID);
    TdlgDocumentEigenschappen* dialoog = nullptr;
    // The dialog receives the address of the local number. Result 1 is acceptance; with another
    // result the link is left alone.
    if (id != 0 && Hoofd()->DoeModaleDialoog(dialoog, &id) == 1) {
        TTavDocumentRec rec;
        if (TTavDataModule* dm = GetDataModule(); dm && GetDocument(*dm, id, rec, true)) {
            // The name is fetched from the database again, given the annual accounts extension and
            // cut to the 40 characters the link's field holds.
            o->Link.ZetTekst(olr::Bestandsnaam, 40, (VerwijderExtensie(rec.Bestandsnaam) + JaarstukExtensie()).left(40));
            VerversCaption(Hoofd());
        }
    }
    Ververs();
}

// Registers a function that makes the screen, not a screen, so nothing is built here. The section
// name matches the object name set in the constructor and the title in the table of contents.
void RegistreerWinstScherm()
{
    RegistreerSectieScherm(QStringLiteral("Jaarstukken"), [](TTavHoofdForm* hoofd) { return new TSubFrmWinst(hoofd); });
}
