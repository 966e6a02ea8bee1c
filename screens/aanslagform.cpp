/*
 * Builds, binds and refreshes the assessment pages of the return. A page starts as an empty
 * scrolled grid; BouwPagina runs its builder when it is first needed, and the builder's helpers
 * create the controls and register them per page together with a function that finds their value.
 * KoppelVariabelen binds the registered cells and radio groups of the current page to their
 * variables, and NaVerversen calls the figure and text functions and shows the results. Because
 * these functions run at each refresh, a change of person or partnership needs no rebuilding. The
 * helpers file controls under m_huidigeBouw, so they belong inside a run of BouwPagina.
 */
#include "screens/aanslagform.h"

#include "calc/aangiftetabellen.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/herberekening.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "controls/kolomgridform.h"
#include "controls/labelsform.h"
#include "controls/radiogroepform.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/varbinding.h"
#include "returndoc/persoonrecords.h"
#include "screens/aanslaglogica.h"
#include "shell/orvhoofdform.h"

#include <QGridLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// The cast is unchecked: p must be the contents widget of a page, which got its QGridLayout in
// MaakPagina.
QGridLayout* Raster(QWidget* p) { return static_cast<QGridLayout*>(p->layout()); }
}  // namespace

// A grid keeps the size its columns and rows give it, also inside a layout.
void VastFormaat(TKolomGrid* grid)
{
    // The limits are opened first, because a grid that an earlier call fixed would otherwise hold
    // the new layout at the old size. Builders do call this twice, after changing a column's
    // validation.
    grid->setMinimumSize(0, 0);
    grid->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    grid->NaLayout = [grid] {
        // The size the layout asked for, also when the grid was fixed at an earlier one.
        const QSize maat = grid->GelegdeMaat();
        // The size is set only when it differs, so that fixing it does not keep causing new
        // layouts.
        if (grid->minimumSize() != maat || grid->maximumSize() != maat) grid->setFixedSize(maat);
    };
    // Comes after the hook is in place, so that a layout caused here already ends in the fixed
    // size.
    grid->SetSizeGridGoed();
}

namespace {

// The link text of a caption on a page; empty when the caption is no link.
QString LinkVan(int pagina, const QString& caption)
{
    // The caption must match exactly, trailing blanks included. Changing a caption in a builder
    // therefore drops its link unless AanslagLinks changes with it.
    for (const TAanslagLink& l : AanslagLinks())
        if (l.Pagina == pagina && caption == QString::fromUtf8(l.Caption)) return QString::fromUtf8(l.Link);
    return {};
}
}  // namespace

// Makes the notebook with one empty page per assessment page. The controls follow in BouwPagina,
// so opening the form does not pay for pages that are never looked at.
TsubfrmAanslagen::TsubfrmAanslagen(TTavHoofdForm* hoofd) : TOrvSubForm(hoofd)
{
    setObjectName(QStringLiteral("Aanslagen"));
    auto* indeling = new QVBoxLayout(this);
    indeling->setContentsMargins(0, 0, 0, 0);
    nbAanslag = new QStackedWidget(this);
    nbAanslag->setObjectName(QStringLiteral("nbAanslag"));
    indeling->addWidget(nbAanslag);
    // The lists are indexed by page number, so each needs an entry for every page before the first
    // build. The new entries of m_gebouwd start as not built.
    m_figuren.resize(aanslag::AantalPaginas);
    m_cellen.resize(aanslag::AantalPaginas);
    m_groepen.resize(aanslag::AantalPaginas);
    m_teksten.resize(aanslag::AantalPaginas);
    m_gebouwd.resize(aanslag::AantalPaginas);
    // The pages, named; their controls come when a page is first shown.
    for (int i = 0; i < aanslag::AantalPaginas; ++i) MaakPagina(i);
    // Handed over last, when the notebook already holds all its pages.
    ZetNotebook(nbAanslag);
}

TsubfrmAanslagen::~TsubfrmAanslagen() = default;

// ------------------------------------------------------------------ builders

bool TsubfrmAanslagen::ToontPersoonTabs(int pagina)
{
    // The range test relies on Wereld1 to Wereld4 being consecutive page numbers.
    return pagina == aanslag::NaDitJaar || (pagina >= aanslag::Wereld1 && pagina <= aanslag::Wereld4);
}

QWidget* TsubfrmAanslagen::MaakPagina(int index)
{
    // The page number is also the index in AanslagPaginas, which supplies the name. The grid goes
    // on the widget inside the scroll area, not on the page itself.
    QWidget* inhoud =
        ScrollPagina(nbAanslag, QString::fromUtf8(AanslagPaginas()[static_cast<std::size_t>(index)].Naam))->widget();
    auto* raster = new QGridLayout(inhoud);
    // A page that can show the declarant/partner tabs starts below them.
    raster->setContentsMargins(24, ToontPersoonTabs(index) ? BovenMargeOnderBalken() : 16, 24, 16);
    raster->setHorizontalSpacing(12);
    raster->setVerticalSpacing(3);
    return inhoud;
}

// The stack index equals the page number because the constructor made the pages in ascending
// order; inserting a page elsewhere would shift both.
QWidget* TsubfrmAanslagen::Pagina(int index) const { return nbAanslag->widget(index); }

// Puts a caption in one cell of the page's grid. A null name leaves the object name empty, so only
// labels that are looked up later need one.
TNewLabel* TsubfrmAanslagen::Tekst(QWidget* p, int rij, int kolom, const QString& tekst, const char* naam)
{
    auto* label = new TNewLabel(p);
    if (naam) label->setObjectName(QString::fromLatin1(naam));
    ZetTekstMetRuimte(label, tekst);
    // The link depends on the page as well as the caption, so m_huidigeBouw must hold the page
    // being built.
    const QString link = LinkVan(m_huidigeBouw, tekst);
    if (!link.isEmpty()) {
        label->SetHyperlink(link);
        label->HotTrack = true;
        label->OnHyperlink = [this](const QString& l) { LHyperlinkClick(l); };
    }
    Raster(p)->addWidget(label, rij, kolom);
    return label;
}

// Spans columns 0 to 5, so a long sentence does not widen the caption column. Unlike Tekst it
// looks up no link.
TNewLabel* TsubfrmAanslagen::Notitie(QWidget* p, int rij, const QString& tekst, const char* naam)
{
    auto* label = new TNewLabel(p);
    if (naam) label->setObjectName(QString::fromLatin1(naam));
    label->SetCaption(tekst);
    Raster(p)->addWidget(label, rij, 0, 1, 6);
    return label;
}

// Shows a whole number that cannot be edited. The function is only stored here; NaVerversen calls
// it at each refresh, so whatever it captures must outlive the builder. That is why the callers
// capture by value or capture the form.
TCalcLabel* TsubfrmAanslagen::Figuur(QWidget* p, int rij, int kolom, std::function<int32_t()> waarde, const char* naam)
{
    auto* label = new TCalcLabel(p);
    if (naam) label->setObjectName(QString::fromLatin1(naam));
    label->SetHetType(valInt);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(kBedragBreedte);
    // AlignLeft keeps the label at its own width in a wider column; the number itself is
    // right-aligned inside that width, so amounts in a column line up.
    Raster(p)->addWidget(label, rij, kolom, Qt::AlignLeft);
    m_figuren[static_cast<std::size_t>(m_huidigeBouw)].push_back({label, std::move(waarde)});
    return label;
}

// Makes an input field as a grid of one row and one column. KoppelVariabelen calls the function to
// learn which variable the cell edits, so the address is looked up afresh at each binding.
TKolomGrid* TsubfrmAanslagen::Cel(QWidget* p, int rij, int kolom, std::function<TVariabele()> var, const char* naam,
                                  TvalType soort)
{
    auto* grid = new TKolomGrid(p);
    if (naam) grid->setObjectName(QString::fromLatin1(naam));
    grid->ZetAfmetingen(1, 1, 1, 1);
    grid->SetKolomValidatie(0, soort);
    grid->Kolom(0).SetMaxKars(soort == valPosExt ? 8 : 10);
    VastFormaat(grid);
    Raster(p)->addWidget(grid, rij, kolom, Qt::AlignLeft);
    // The zeros are column and row: the only cell of this grid.
    m_cellen[static_cast<std::size_t>(m_huidigeBouw)].push_back({grid, 0, 0, std::move(var)});
    return grid;
}

// Makes a grid with one heading row and as many columns as there are headings. rijen counts the
// rows under the heading, and cells are registered with row 0 as the first of these. The caller
// registers the cells itself, since only it knows their variables.
TKolomGrid* TsubfrmAanslagen::MaakGrid(QWidget* p, int rij, int kolom, const QStringList& koppen, int rijen,
                                       const char* naam, int kolomSpan)
{
    auto* grid = new TKolomGrid(p);
    grid->setObjectName(QString::fromLatin1(naam));
    const int n = static_cast<int>(koppen.size());
    grid->Maten().SetFixedRows(1);
    grid->ZetAfmetingen(n, rijen, n, rijen);
    for (int k = 0; k < n; ++k) {
        grid->SetKolomValidatie(k, valInt);
        grid->Kolom(k).SetMaxKars(10);
        grid->SetKolomKopRegel(k, koppen.at(k));
        // Columns start closed; a caller that wants input opens its own, as BouwNaDitJaar does
        // with column 1 of the loss grid.
        grid->SetKolomReadonly(k, true);
    }
    VastFormaat(grid);
    Raster(p)->addWidget(grid, rij, kolom, 1, kolomSpan, Qt::AlignLeft | Qt::AlignTop);
    return grid;
}

// The label starts empty. NaVerversen fills it at each refresh and gives it the room its text
// needs.
TNewLabel* TsubfrmAanslagen::TekstFiguur(QWidget* p, int rij, int kolom, std::function<QString()> tekst, const char* naam)
{
    TNewLabel* label = Tekst(p, rij, kolom, QString(), naam);
    m_teksten[static_cast<std::size_t>(m_huidigeBouw)].push_back({label, std::move(tekst)});
    return label;
}

// Makes a radio group and, when a function is given, registers it so that KoppelVariabelen can
// bind it to an answer.
TTavRadioGroup* TsubfrmAanslagen::Groep(QWidget* p, int rij, int kolom, const QStringList& items,
                                        std::function<void*()> antwoord, const char* naam)
{
    auto* groep = new TTavRadioGroup(p);
    if (naam) groep->setObjectName(QString::fromLatin1(naam));
    // The items take a width with room for every caption.
    groep->SetItems(items);
    // Must follow SetItems, which decides the width that is taken over here as the minimum.
    groep->setMinimumSize(groep->width(), 24);
    Raster(p)->addWidget(groep, rij, kolom, Qt::AlignLeft);
    // Without a function the group stays unbound. BouwVerdeling uses that for ergFiscPartners,
    // whose change handler does the work instead.
    if (antwoord) m_groepen[static_cast<std::size_t>(m_huidigeBouw)].push_back({groep, std::move(antwoord)});
    return groep;
}

// The answer is given as an offset from pr::EersteAlgemeenAntwoord, not as a full answer number.
TTavRadioGroup* TsubfrmAanslagen::AlgemeenGroep(QWidget* p, int rij, int kolom, const QStringList& items, int antwoord,
                                                const char* naam)
{
    return Groep(p, rij, kolom, items,
                 [antwoord]() -> void* { return &PersoonGegevens().AlgemeneAntwoorden[pr::EersteAlgemeenAntwoord + antwoord]; },
                 naam);
}

// As AlgemeenGroep, but for a person's answer, with an offset from pr::EerstePersoonAntwoord. The
// property partnerKolom marks the group for NaVerversen, which hides marked widgets when there is
// no partner.
TTavRadioGroup* TsubfrmAanslagen::PersoonGroep(QWidget* p, int rij, int kolom, const QStringList& items, int persoon,
                                               int antwoord, const char* naam)
{
    // Person -1 is the person on screen.
    TTavRadioGroup* groep = Groep(p, rij, kolom, items,
                                  [this, persoon, antwoord]() -> void* {
                                      // The person is worked out when the group is bound, not when
                                      // it is built, so the same group follows a change of person.
                                      const int wie = persoon < 0 ? HuidigePersoon() : persoon;
                                      return &PersoonGegevens().PersoonAntwoorden[wie][pr::EerstePersoonAntwoord + antwoord];
                                  },
                                  naam);
    // The partner's answer in the partner column shows only with a partner.
    if (persoon == 1 && kolom == 2) groep->setProperty("partnerKolom", true);
    return groep;
}

// Stacks captions in column 0 beside a grid placed in the same row of the page. kopRijen is the
// number of heading rows of that grid, which the captions have to skip.
QWidget* TsubfrmAanslagen::RijCaptions(QWidget* p, int rij, const QStringList& captions, int kopRijen)
{
    // One caption per grid row, at the pitch of the grid's rows (row height and line).
    constexpr int Pitch = 18;
    auto* kolom = new QWidget(p);
    auto* v = new QVBoxLayout(kolom);
    // With one heading row the first caption starts at 1 * 18 + 2 = 20 and the third at 20 + 2 *
    // 18 = 56. If the grid's row height changes, Pitch has to change with it or the captions drift
    // away from their rows.
    v->setContentsMargins(0, kopRijen * Pitch + 2, 0, 0);
    v->setSpacing(0);
    for (const QString& caption : captions) {
        auto* label = new TNewLabel(kolom);
        ZetTekstMetRuimte(label, caption);
        // A fixed height keeps the pitch whatever the label would ask for by itself.
        label->setFixedHeight(Pitch);
        // These labels are not made by Tekst, so their links are set here in the same way.
        const QString link = LinkVan(m_huidigeBouw, caption);
        if (!link.isEmpty()) {
            label->SetHyperlink(link);
            label->HotTrack = true;
            label->OnHyperlink = [this](const QString& l) { LHyperlinkClick(l); };
        }
        v->addWidget(label);
    }
    // Aligned to the top, because stretching over a taller row would spread the captions.
    Raster(p)->addWidget(kolom, rij, 0, Qt::AlignTop);
    return kolom;
}

// Looks the widget up by name below p and does nothing when it is not there, so a page that is not
// built yet causes no error. Pass the page as p: names such as LPartnerschap occur on more than
// one page.
void TsubfrmAanslagen::Zichtbaar(QWidget* p, const char* naam, bool zichtbaar)
{
    if (auto* w = p->findChild<QWidget*>(QString::fromLatin1(naam))) w->setVisible(zichtbaar);
}

// Enables or disables by name, and skips an unknown name just as Zichtbaar does.
void TsubfrmAanslagen::Aan(QWidget* p, const char* naam, bool aan)
{
    if (auto* w = p->findChild<QWidget*>(QString::fromLatin1(naam))) w->setEnabled(aan);
}

// Builds the controls of page i once; later calls, and numbers outside the range, return at once.
// KoppelVariabelen, NaVerversen and ToonNotebookPagina can therefore all call it without knowing
// which of them comes first.
void TsubfrmAanslagen::BouwPagina(int i)
{
    if (i < 0 || i >= aanslag::AantalPaginas || m_gebouwd[static_cast<std::size_t>(i)]) return;
    // Set before the building starts, so that a nested call for the same page stops at the check
    // above instead of adding the controls twice.
    m_gebouwd[static_cast<std::size_t>(i)] = true;
    // Tells the helpers under which page they register their controls; it has to be set before the
    // first builder call.
    m_huidigeBouw = i;
    QWidget* p = Pagina(i)->findChild<QScrollArea*>()->widget();
    switch (i) {
    case aanslag::Verdeling: BouwVerdeling(p); break;
    case aanslag::Bezittingen: BouwBox3(p, true); break;
    case aanslag::Sparen: BouwBox3(p, false); break;
    case aanslag::NaDitJaar: BouwNaDitJaar(p); break;
    case aanslag::ZvwVervolg: BouwZvwVervolg(p); break;
    case aanslag::Zorg: BouwZorg(p); break;
    case aanslag::Huur: BouwHuur(p); break;
    case aanslag::Kinderopvang: BouwKinderopvang(p); break;
    case aanslag::Kindbudget: BouwKindbudget(p); break;
    case aanslag::Wereld1:
    case aanslag::Wereld2:
    case aanslag::Wereld3:
    case aanslag::Wereld4: BouwWereld(p, i); break;
    case aanslag::Overzicht: BouwOverzicht(p); break;
    // The pages that consist mainly of figure rows share one builder, which starts at row 1
    // because row 0 holds the heading.
    default: BouwRegels(p, i, 1); break;
    }
    // rowCount() and columnCount() are the first indexes past the controls. Giving these empty
    // ones the stretch keeps the controls together at the top left.
    Raster(p)->setRowStretch(Raster(p)->rowCount(), 1);
    Raster(p)->setColumnStretch(Raster(p)->columnCount(), 1);
    // No page is being built from here on. The calls below work on the finished page, so they come
    // after its builder.
    m_huidigeBouw = -1;
    MarkeerZvwRegel(p);
    VoltooiLaatGebouwdDeel(Pagina(i));
    GeefLabelsRuimte(p);
}

void TsubfrmAanslagen::ToonNotebookPagina()
{
    // Built before the base class shows the page, so that it does not appear empty.
    BouwPagina(HuidigePagina());
    TOrvSubForm::ToonNotebookPagina();
}

// Pages of figure rows: a caption, the declarant's amount and the partner's.
void TsubfrmAanslagen::BouwRegels(QWidget* p, int pagina, int rij)
{
    // The position in this table is the page number. Entry 7, for example, is null because
    // BouwNaDitJaar writes its own heading. Reordering the page constants means reordering this
    // table.
    static const char* const koppen[aanslag::AantalPaginas] = {
        nullptr, nullptr, nullptr, "Belastbaar inkomen", "Heffingskortingen", "Belasting", "Aanslag", nullptr,
        "Inkomensafhankelijke bijdrage Zorgverzekeringswet (1/2)", nullptr, nullptr, nullptr, nullptr, nullptr,
        "Vermogensvergelijking #### (1)", "Vermogensvergelijking  #### (2)"};
    if (koppen[pagina]) Tekst(p, 0, 0, QString::fromUtf8(koppen[pagina]))->SetLabelOpmaak(loKleineKop);
    Tekst(p, rij, 1, QStringLiteral("Aangever "))->SetLabelOpmaak(loKolomKop);
    // The partner's heading starts without text and gets a name that differs per page, by which it
    // can be found later.
    const char* partnerKop = pagina == aanslag::Zvw ? "LEchtgenootZfW" : pagina == aanslag::Kortingen ? "LHefecht"
                             : pagina == aanslag::Vermogen1                                          ? "Lpartner142"
                             : pagina == aanslag::Vermogen2                                          ? "Lechtgenoot144"
                                                                                                     : "lpartner";
    Tekst(p, rij, 2, QString(), partnerKop)->SetLabelOpmaak(loKolomKop);
    ++rij;
    for (const TAanslagRegel& r : AanslagRegels(pagina)) {
        Tekst(p, rij, 0, QString::fromUtf8(r.Caption));
        // Copied so that the stored function keeps its own source after the loop has moved on.
        const TAanslagBron bron = r.Bron;
        // Runs once for a row that has only one figure, and twice, for person 0 and 1, when the
        // row is kept per person.
        for (int persoon = 0; persoon <= (r.PerPersoon ? 1 : 0); ++persoon) {
            // The amounts of prepaid assessments, refunds and the redemption scheme.
            struct TBetaald {
                int pagina, nummer;
                const char* naam[2];
            };
            static constexpr TBetaald betaald[] = {
                {aanslag::Aanslag, 652, {"clVoorlAanslAang", "clVoorlAanslEcht"}},
                {aanslag::Aanslag, 653, {"clVoorlteruggaafHKaang", "clVoorlteruggaafHKecht"}},
                {aanslag::Aanslag, 773, {"Clverzilveraang", "Clverzilverecht"}},
                {aanslag::Zvw, 745, {"clzvwBetaaldA", "clzvwBetaaldE"}},
            };
            // Stays null unless both page and number match a row of the table. Number 652 on the
            // Aanslag page gives "clVoorlAanslAang" for person 0; the same number on another page
            // gives nothing. The name also decides below whether the figure can be clicked.
            const char* naam = nullptr;
            for (const TBetaald& b : betaald)
                if (b.pagina == pagina && b.nummer == bron.Nummer) naam = b.naam[persoon];
            // Person 0 lands in column 1 and person 1 in column 2, under the headings made above.
            TCalcLabel* w = Figuur(p, rij, 1 + persoon, [bron, persoon] { return AanslagWaarde(bron, persoon); }, naam);
            if (persoon == 1) w->setProperty("partnerKolom", true);
            // The rate applies to the row and not to a person, so it is added only in the pass for
            // person 0.
            if (pagina == aanslag::Belasting && bron.Nummer == 613 && persoon == 0)
                TekstFiguur(p, rij, 3, [] { return TekstTariefAanmerkelijkBelang(); }, "LTariefAB");
            // Each person's marginal rate beside the tax at the normal rate.
            if (pagina == aanslag::Belasting && bron.Nummer == 602) {
                TNewLabel* tarief =
                    TekstFiguur(p, rij, 3 + persoon, [persoon] { return TariefTekst(persoon); }, persoon == 0 ? "LTariefA" : "LTariefE");
                if (persoon == 1) tarief->setProperty("partnerKolom", true);
            }
            // The prepaid assessments: a click makes the person current and jumps by number.
            if (naam) w->OnClick = [this, persoon] { BetaaldeAanslagKlik(persoon); };
        }
        // The life-course leave credit follows from the amount taken up, typed beside it.
        if (pagina == aanslag::Kortingen && bron.Nummer == 491) {
            Cel(p, rij, 3, [] { return &Invoer(0, 6554); }, "kgLevensloopA");
            Cel(p, rij, 4, [] { return &Invoer(1, 6554); }, "KgLevensloopE")->setProperty("partnerKolom", true);
        }
        // Whether the redemption scheme applies is chosen beside its amounts.
        if (pagina == aanslag::Aanslag && bron.Nummer == 773) AlgemeenGroep(p, rij, 3, {"Nee", "Ja"}, 1, "Ergverz");
        ++rij;
    }
    // rij now stands on the first free row under the figures, so the controls below follow however
    // many rows AanslagRegels gives.
    switch (pagina) {
    case aanslag::Inkomen:
        Tekst(p, rij++, 0, QString(), "LPartnerschap")->SetLabelOpmaak(loAlarm);
        Tekst(p, rij++, 0, QStringLiteral("Na verdeling posten "), "LNaVerdeling");
        break;
    case aanslag::Kortingen: {
        Tekst(p, rij, 0, QStringLiteral("Alleenstaande ouderenkorting"));
        // Controls that share a row use rij unchanged; only the last one of the row moves it on.
        // Keep that when adding a control, or it will land on a row of its own or on top of
        // another.
        PersoonGroep(p, rij, 1, {"Ja", "Nee"}, 0, 65, "rgalleenoudzijnaang");
        PersoonGroep(p, rij++, 2, {"Ja", "Nee"}, 1, 65, "rgalleenoudzijnecht");
        Tekst(p, rij, 0, QStringLiteral("Jonggehandicaptenkorting"));
        PersoonGroep(p, rij, 1, {"Ja", "Nee"}, 0, 66, "rgjonggehandicaptenaang");
        PersoonGroep(p, rij++, 2, {"Ja", "Nee"}, 1, 66, "rgjonggehandicaptenecht");
        Tekst(p, rij, 0, QStringLiteral("Afdrukken details heffingskortingen bij Aanslag? "));
        PersoonGroep(p, rij, 1, {"Ja", "Nee"}, 0, 95, "ErgAfdrukDetails");
        PersoonGroep(p, rij++, 2, {"Ja", "Nee"}, 1, 95, "ErgAfdrukDetailsE");
        Tekst(p, rij, 0, QStringLiteral("Bijzondere verhoging heffingskorting?  (art. 8.9a)"), "LVerhoging");
        PersoonGroep(p, rij, 1, {"Ja", "Nee", "X"}, 0, 82, "RgEconomischeRuimteaang")->setToolTip(
            QStringLiteral("Ja is PH + IB, Nee is IB, X is niet"));
        PersoonGroep(p, rij++, 2, {"Ja", "Nee", "X"}, 1, 82, "RgEconomischeRuimteEcht")
            ->setToolTip(QStringLiteral("Ja is PH + IB, Nee is IB, X is niet"));
        Tekst(p, rij, 0, QStringLiteral("Formelere partnercontrole combinatiekorting? (F1)"), "LStrengePartner");
        AlgemeenGroep(p, rij++, 1, {"Ja", "Nee"}, 16, "ERGstrengePartner");
        Tekst(p, rij, 0, QStringLiteral("Heffingskortingen bevatten premiedeel?"), "LPremiedeel");
        Tekst(p, rij, 1, QString(), "LPremiedeelA");
        Tekst(p, rij++, 2, QString(), "LPremiedeelE");
        Tekst(p, rij++, 0, QStringLiteral("x Korting geldt niet (ivm inkomen)"), "LKruisje");
        // A note across the page: in the captions' column it would push the
        // amounts beside them out of view.
        Notitie(p, rij++,
                QStringLiteral("Zie de afdruk van Aanslag voor de berekening van de verhoging heffingskorting bij de  minstverdiener."),
                "LBeperkt")
            ->SetLabelOpmaak(loInfo);
        break;
    }
    case aanslag::Belasting: {
        Tekst(p, rij++, 0, QString(), "LPartnerschap")->SetLabelOpmaak(loAlarm);
        auto* knop = new QPushButton(QStringLiteral("Rechtsherstel"), p);
        knop->setObjectName(QStringLiteral("ebRechtsherstel"));
        Raster(p)->addWidget(knop, rij++, 0, Qt::AlignLeft);
        connect(knop, &QPushButton::clicked, this, [this] { ebRechtsherstelClick(); });
        break;
    }
    case aanslag::Aanslag: {
        Tekst(p, rij, 0, QStringLiteral("Verwerp verplichte aanslag (art. 9.4 lid 3, letter a)"));
        PersoonGroep(p, rij, 1, {"Nee", "Ja"}, 0, 19, "ergArt64_OverruleA");
        PersoonGroep(p, rij++, 2, {"Nee", "Ja"}, 1, 19, "ergArt64_OverruleE");
        struct TOptie {
            const char* tekst;
            int antwoord;
        };
        static constexpr TOptie opties[] = {
            {"Box 3 op Rapport: Kolom 31-12 bij afdruk overslaan?", 89},
            {"Box 3 op Rapport: Afdrukken specificaties bij nul-toerekening? ", 87},
            {"Box 3 op Rapport: Afdrukken van alleen eigen specificaties?", 90},
            {"Woning op Rapport: Ook afdruk bij nul-toerekening?", 91},
            {"Schaduwberekening n.a.v. uitspraak HR december 2021 printen?", 92},
        };
        for (const TOptie& o : opties) {
            Tekst(p, rij, 0, QString::fromUtf8(o.tekst));
            // One group per option, bound to the answers of person 0; there is no partner column
            // for these choices.
            PersoonGroep(p, rij++, 1, {"Nee", "Ja"}, 0, o.antwoord);
        }
        Tekst(p, rij, 0, QString(), "LSterAang");
        Tekst(p, rij++, 1, QString(), "LSterEcht");
        Tekst(p, rij++, 0, QString(), "LGezMeth");
        Tekst(p, rij++, 0, QString(), "LPartnerschap")->SetLabelOpmaak(loAlarm);
        break;
    }
    case aanslag::Zvw:
        Tekst(p, rij++, 0, QStringLiteral("Zie de afdruk van Aanslagen voor detailberekening"), "LDetail");
        Tekst(p, rij, 0, QStringLiteral("Zie voor vermindering/correctie premieplicht Zvw"));
        Tekst(p, rij++, 1, QStringLiteral("Aangifte/Premieplicht"));
        break;
    case aanslag::Vermogen1:
        Tekst(p, rij, 0, QStringLiteral("Bezit-specificaties afdrukken op vermogensvergelijking?"));
        PersoonGroep(p, rij++, 1, {"Nee", "Ja", "Vermverg"}, 0, 113, "ERgBezitvermogensverg");
        Notitie(p, rij++, QStringLiteral("(Vermverg = alleen de bij de vermogensvergelijking ingevoerde) "));
        break;
    default: break;
    }
}

// --------------------------------------------------------------- page 0

void TsubfrmAanslagen::BouwVerdeling(QWidget* p)
{
    Tekst(p, 0, 0, QStringLiteral("Verdeling box 1 en 2"))->SetLabelOpmaak(loKleineKop);
    Tekst(p, 1, 0, QStringLiteral("Keuze voor fiscaal jaarpartnerschap?"), "LFiscPartners");
    // The null function keeps this group out of the automatic binding, so a click goes through
    // ergFiscPartnersClick instead of straight into an answer.
    ergFiscPartners = Groep(p, 1, 1, {"Nee", "Ja"}, nullptr, "ergFiscPartners");
    ergFiscPartners->OnDataModify = [this](TTavRadioGroup*) { ergFiscPartnersClick(); };
    Tekst(p, 2, 1, QStringLiteral("Samen / Aangever"));
    Tekst(p, 2, 2, QString(), "LPartnerKop");

    // The three grids share this form: amounts in columns 0, 2 and 4, with columns 1 and 3 of one
    // character between them. The heading of column 4 is left empty here.
    auto maakGrid = [p](int rij, int rijen, const char* naam) {
        auto* grid = new TKolomGrid(p);
        grid->setObjectName(QString::fromLatin1(naam));
        grid->Maten().SetFixedRows(1);
        grid->ZetAfmetingen(5, rijen, 5, rijen);
        const char* koppen[5] = {"Samen", "", "Aangever", "", ""};
        for (int k = 0; k < 5; ++k) {
            grid->SetKolomValidatie(k, valInt);
            grid->Kolom(k).SetMaxKars(k % 2 == 1 ? 1 : 10);
            grid->SetKolomKopRegel(k, QString::fromLatin1(koppen[k]));
            grid->SetKolomReadonly(k, true);
        }
        VastFormaat(grid);
        Raster(p)->addWidget(grid, rij, 1, 1, 3, Qt::AlignLeft | Qt::AlignTop);
        return grid;
    };
    int rij = 3;
    // The first allocation row has a grid of its own. Grid and captions are placed in the same
    // page row, so rij moves on only with the captions.
    kgVerdBox1 = maakGrid(rij, 1, "kgVerdBox1");
    RijCaptions(p, rij++, {QString::fromUtf8(VerdeelRijen()[0].Caption)}, 1);
    // The five rows are fixed, while the captions and cells come from VerdeelRijen. That table
    // must therefore keep six entries, one above and five here; a seventh would need a larger
    // grid.
    kgVerdPGA = maakGrid(rij, 5, "kgVerdPGA");
    {
        QStringList captions;
        const auto rijen = VerdeelRijen();
        for (std::size_t r = 1; r < rijen.size(); ++r) captions << QString::fromUtf8(rijen[r].Caption);
        RijCaptions(p, rij++, captions, 1);
    }
    // Grid cells: the joint, declarant and partner figure of each row.
    const auto rijen = VerdeelRijen();
    for (int r = 0; r < static_cast<int>(rijen.size()); ++r) {
        TKolomGrid* grid = r == 0 ? kgVerdBox1 : kgVerdPGA;
        // Row r of the table becomes row r - 1 of the second grid: r = 3, for example, is
        // kgVerdPGA row 2.
        const int gr = r == 0 ? 0 : r - 1;
        const int item = rijen[static_cast<std::size_t>(r)].Item;
        auto& cellen = m_cellen[aanslag::Verdeling];
        cellen.push_back({grid, 0, gr, [item] { return &Item(GezamenlijkeSectie(), rv::Samen, item); }});
        cellen.push_back({grid, 2, gr, [item] { return &Item(EigenSectie(0), rv::Aangever, item); }});
        cellen.push_back({grid, 4, gr, [r]() -> int32_t* {
                              // Asked at each binding, because the source follows the choice of
                              // partnership. A null input address means there is nothing to type
                              // into, and the item below is shown instead.
                              const TAanslagBron bron = VerdeelPartnerBron(r);
                              if (int32_t* adres = AanslagInvoerAdres(bron, 0)) return adres;
                              // Without a chosen partnership: the partner's own item (read-only).
                              return &Item(EigenSectie(1), rv::Partner, bron.Nummer);
                          }});
    }
    kgVerdBox2 = maakGrid(rij, 2, "kgVerdBox2");
    RijCaptions(p, rij++, {QStringLiteral("Restant persoonsgebonden aftrek "), QStringLiteral("Voordeel uit aanmerkelijk belang")}, 1);
    struct TBox2 {
        int invoer, item;
    };
    // Each row pairs an input number with an item number. For row 0, column 0 edits input 6451,
    // and columns 2 and 4 show item 399 from the declarant's and the partner's own section.
    static constexpr TBox2 box2[2] = {{6451, 399}, {6348, 193}};
    for (int r = 0; r < 2; ++r) {
        const TBox2 b = box2[r];
        auto& cellen = m_cellen[aanslag::Verdeling];
        cellen.push_back({kgVerdBox2, 0, r, [b] { return &Invoer(0, b.invoer); }});
        cellen.push_back({kgVerdBox2, 2, r, [b] { return &Item(EigenSectie(0), rv::Aangever, b.item); }});
        cellen.push_back({kgVerdBox2, 4, r, [b] { return &Item(EigenSectie(1), rv::Partner, b.item); }});
    }
    Tekst(p, rij, 0, QStringLiteral("Aftrek bij geen/geringe woningschuld"));
    Figuur(p, rij, 1, [] { return AanslagWaarde({TBron::Samen, 148}, 0); }, "ClGeringSamen");
    Figuur(p, rij, 2, [] { return AanslagWaarde({TBron::Eigen, 148}, 0); }, "ClgeringAang");
    Figuur(p, rij++, 3, [] { return AanslagWaarde({TBron::Eigen, 148}, 1); }, "ClGeringEcht");
    Tekst(p, rij, 0, QStringLiteral("Geen fiscaal partnerschap "), "LGeenPartnerschap");
    // Item 659 is read from joint section 0 here and from section 1 in the next row, so the
    // outcomes without and with partnership stand one under the other for comparison.
    Figuur(p, rij++, 1, [] { return AanslagWaarde({TBron::SamenSectie0, 659}, 0); }, "clBelastingNiet1");
    Tekst(p, rij, 0, QStringLiteral("Wel fiscaal partnerschap"), "LWelPartnerschap");
    Figuur(p, rij++, 1, [] { return AanslagWaarde({TBron::SamenSectie1, 659}, 0); }, "clBelastingWel1");
    Tekst(p, rij, 0, QStringLiteral("Handtekening partner nodig?"), "LHandtekening");
    TekstFiguur(p, rij, 2, [] { return HandtekeningPartnerTekst(0); }, "LHAndA");
    TekstFiguur(p, rij++, 3, [] { return HandtekeningPartnerTekst(1); }, "LHAndE")->setProperty("partnerKolom", true);
    Tekst(p, rij++, 0, QStringLiteral("Vereist 2x kwalificerende buitenl. belastingplicht  "), "LKwalificatie");
    TekstFiguur(p, rij, 0, [] { return BerekeningsvariantGegevens().KwalificatieTekst[0]; }, "BBPAang1");
    TekstFiguur(p, rij++, 1, [] { return BerekeningsvariantGegevens().KwalificatieTekst[1]; }, "BBpEcht1")
        ->setProperty("partnerKolom", true);

    // The buttons sit in a widget of their own across four columns, so their long captions do not
    // set the width of the columns above.
    auto* knoppen = new QWidget(p);
    auto* h = new QHBoxLayout(knoppen);
    h->setContentsMargins(0, 8, 0, 0);
    btnSysVerd = new QPushButton(QStringLiteral("Verdelen volgens percentages, optimalisatie.."), knoppen);
    btnSysVerd->setObjectName(QStringLiteral("btnSysVerd"));
    sbBewaren = new QPushButton(QStringLiteral("Kopie huidige verdeling bewaren"), knoppen);
    sbBewaren->setObjectName(QStringLiteral("sbBewaren"));
    sbTerugzetten = new QPushButton(QStringLiteral("Kopie eerdere verdeling terugzetten"), knoppen);
    sbTerugzetten->setObjectName(QStringLiteral("sbTerugzetten"));
    for (QPushButton* b : {btnSysVerd, sbBewaren, sbTerugzetten}) h->addWidget(b);
    Raster(p)->addWidget(knoppen, rij++, 0, 1, 4, Qt::AlignLeft);
    connect(btnSysVerd, &QPushButton::clicked, this, [this] { btnSysVerdClick(); });
    // Both copy buttons use the same handler: true keeps a copy of the current allocation, false
    // puts the kept one back. NaVerversen shows the second button only while a copy exists.
    connect(sbBewaren, &QPushButton::clicked, this, [this] { sbTerugzettenClick(true); });
    connect(sbTerugzetten, &QPushButton::clicked, this, [this] { sbTerugzettenClick(false); });
}

// ------------------------------------------------------------ pages 1, 2

void TsubfrmAanslagen::BouwBox3(QWidget* p, bool bezit)
{
    const int pagina = bezit ? aanslag::Bezittingen : aanslag::Sparen;
    Tekst(p, 0, 0, bezit ? QStringLiteral("Bezittingen en schulden box 3") : QStringLiteral("Inkomen uit sparen en beleggen"))
        ->SetLabelOpmaak(loKleineKop);
    // First index is the page, second the grid. The irregular capitals are part of the names,
    // because findChild compares them exactly.
    static const char* const namen[2][4] = {{"KgBezit1a", "KgBezit2a", "KgBEzit1E", "Kgbezit2E"},
                                            {"KgVOordeel1a", "KgVOordeel2a", "KgVOordeel1e", "KgVOordeel2e"}};
    const auto rijen = bezit ? BezitRijen() : VoordeelRijen();
    QStringList captions;
    for (const TBox3Rij& r : rijen) captions << QString::fromUtf8(r.Caption);
    // No heading rows to skip: these grids have none, and their headings are the separate labels
    // LKop0 to LKop3 in row 1.
    RijCaptions(p, 2, captions, 0);
    for (int k = 0; k < 4; ++k) {
        // The pointer comes from a temporary byte array that lives until the end of this
        // statement. Tekst copies the name into a QString, so nothing holds on to the pointer
        // afterwards.
        Tekst(p, 1, 1 + k, QString(), QStringLiteral("LKop%1").arg(k).toLatin1().constData())->SetLabelOpmaak(loKolomKop);
        auto* grid = new TKolomGrid(p);
        grid->setObjectName(QString::fromLatin1(namen[bezit ? 0 : 1][k]));
        const int n = static_cast<int>(rijen.size());
        grid->ZetAfmetingen(1, n, 1, n);
        grid->SetKolomValidatie(0, valInt);
        grid->Kolom(0).SetMaxKars(10);
        grid->SetKolomReadonly(0, true);
        VastFormaat(grid);
        Raster(p)->addWidget(grid, 2, 1 + k, Qt::AlignLeft | Qt::AlignTop);
        for (int r = 0; r < n; ++r) {
            // Copied for the stored function. The section and block of the column are not copied
            // but asked for again at each binding.
            const int item = rijen[static_cast<std::size_t>(r)].Item;
            m_cellen[static_cast<std::size_t>(pagina)].push_back({grid, 0, r, [k, item] {
                                                                       const TBox3Kolom kolom = Box3Kolom(k);
                                                                       return &Item(kolom.Sectie, kolom.Blok, item);
                                                                   }});
        }
        // Below the grid: the yield of the savings variant (page 2 also its
        // difference from the statutory yield) and the yield percentage.
        auto itemVanKolom = [k](int item) {
            // Gives 0 while the calculation variables do not exist. NaVerversen calls the figures
            // without testing for that, unlike KoppelVariabelen, so reading the item unguarded
            // would fail there.
            return [k, item] {
                const TBox3Kolom kolom = Box3Kolom(k);
                return RekenvariabelenAangemaakt() ? Item(kolom.Sectie, kolom.Blok, item) : 0;
            };
        };
        Figuur(p, 3, 1 + k, itemVanKolom(bezit ? 898 : 924))->setObjectName(QStringLiteral("Rendement%1").arg(k));
        if (!bezit) Figuur(p, 4, 1 + k, itemVanKolom(925))->setObjectName(QStringLiteral("Verschil%1").arg(k));
        // Row 4 on the assets page but row 5 on the savings page, where row 4 holds the
        // difference.
        TekstFiguur(p, bezit ? 4 : 5, 1 + k, [k] {
            const TBox3Kolom kolom = Box3Kolom(k);
            return RendementspercentageTekst(kolom.Sectie, kolom.Blok);
        })->setObjectName(QStringLiteral("Percentage%1").arg(k));
    }
    Tekst(p, 3, 0, bezit ? QStringLiteral("Berekend rendement (rechtsherstel)") : QStringLiteral("Voordeel volgens spaarvariant "));
    if (bezit) {
        Tekst(p, 4, 0, QStringLiteral("Rendementspercentage (rechtsherstel)"));
        // The assets page ends here; what follows is for the savings page alone.
        return;
    }
    Tekst(p, 4, 0, QStringLiteral("Verschil"));
    Tekst(p, 5, 0, QStringLiteral("Rendementspercentage (spaarvariant)"));
    {
        int rij = 6;
        Tekst(p, rij, 0, QStringLiteral("Te gebruiken voordeel "));
        // The partner's amount goes to column 3, under the grid "KgVOordeel1e"; columns 1 and 2
        // lie under the declarant's two grids.
        Figuur(p, rij, 1, [] { return AanslagWaarde({TBron::Eigen, 280}, 0); }, "KgVOordeelAangever");
        Figuur(p, rij++, 3, [] { return AanslagWaarde({TBron::Eigen, 280}, 1); }, "KgVoordeelEcht");
        TekstFiguur(p, rij, 1, [] { return RekenGegevens().Zij.Box3Methodeteksten[0]; }, "LMethodeA");
        TekstFiguur(p, rij++, 3, [] { return RekenGegevens().Zij.Box3Methodeteksten[1]; }, "LMethodeE")
            ->setProperty("partnerKolom", true);
        Tekst(p, rij, 0, QStringLiteral("Negeren berekening Besluit rechtsherstel? (voor afdruk) "));
        PersoonGroep(p, rij++, 1, {"Nee", "Ja"}, 0, 93, "ergToepassenRechtsherstel");
        // The savings variant with debts and its improved percentages: kept
        // for the print's choice, not shown (2021 has the standard method only).
        Tekst(p, rij, 0, QStringLiteral("Berekening spaarvariant bij schulden "), "LVerbeteringSchulden");
        PersoonGroep(p, rij++, 1, {"a Besluit", "b Netto rendement", "c Excl.schulden"}, 0, 99,
                     "ergToepassenVerbeteringSchulden");
        TKolomGrid* verbeterd = MaakGrid(p, rij++, 1, {QString()}, 3, "KgVOordeel1aRHDecVerbeterd");
        // MaakGrid sized the column for whole numbers. After the change of validation VastFormaat
        // runs again, so the grid takes over the size that belongs to it.
        verbeterd->SetKolomValidatie(0, valPosExt);
        VastFormaat(verbeterd);
        for (int r = 0; r < 3; ++r) {
            // Translates the grid row into a percentage slot: rows 0, 1 and 2 show slots 4, 2 and
            // 0. All three come from the section and block of the first box 3 column.
            static constexpr int decimalen[3] = {4, 2, 0};
            const int slot = decimalen[r];
            m_cellen[aanslag::Sparen].push_back({verbeterd, 0, r, [slot] {
                                                     const TBox3Kolom kolom = Box3Kolom(0);
                                                     return TVariabele(&RekenGegevens().Zij.Percentage(kolom.Sectie, kolom.Blok, slot));
                                                 }});
        }
        Tekst(p, rij, 0, QStringLiteral("Deel grondslag sparen/beleggen naar partner (bedrag)"), "LDeelGrondslag");
        Cel(p, rij++, 1, [] { return &Invoer(0, 6327); }, "KgDeelGrondslagPartner");
        Tekst(p, rij, 0, QStringLiteral("Buitenl. periode "), "LBuitenlPeriode");
        Cel(p, rij++, 1, [] { return &Invoer(0, 6328); }, "KgGrondslagPartnerBuit");
        Tekst(p, rij, 0, QStringLiteral("Dividendbelasting (box 2+3)"), "LDivBel");
        // The amount is typed once and kept under person 0. The two figures beside it show what
        // item 583 then holds for each person.
        Cel(p, rij, 1, [] { return &Invoer(0, 6349); }, "kgVerdDivBel");
        Figuur(p, rij, 2, [] { return AanslagWaarde({TBron::Eigen, 583}, 0); }, "clVerdDivBelA");
        Figuur(p, rij++, 3, [] { return AanslagWaarde({TBron::Eigen, 583}, 1); }, "clVerdDivBelE");
        Tekst(p, rij, 0, QStringLiteral("Gezamenlijke belasting"));
        Figuur(p, rij++, 1, [] { return AanslagWaarde({TBron::SamenAangever, 659}, 0); }, "clBelastingWel3");
        Tekst(p, rij, 0, QStringLiteral("Gezamenlijke rendementsgrondslag "), "LGezGrondslag");
        Figuur(p, rij++, 1, [] { return AanslagWaarde({TBron::SamenAangever, 270}, 0); }, "ClGezRendementsGrondslag");
        // The divided figures of the declarant and the partner beside the partner's share.
        Tekst(p, rij, 0, QStringLiteral("Rendementsgrondslag (evt. verdeeld)"), "LVerdeeldeGrondslag");
        Cel(p, rij, 1, [] { return &Invoer(0, 6329); }, "KgVerdeelRendementsgrondslag");
        // Item 270 appears twice on this page: above as one joint amount from SamenAangever, here
        // from AangeverSectie with a separate figure for each person. The exemption rows below do
        // the same with item 243.
        Figuur(p, rij, 2, [] { return AanslagWaarde({TBron::AangeverSectie, 270}, 0); }, "ClVerdeeldeRendementsGrondslagaang");
        Figuur(p, rij++, 3, [] { return AanslagWaarde({TBron::AangeverSectie, 270}, 1); }, "ClVerdeeldeRendementsGrondslagEcht");
        Tekst(p, rij, 0, QStringLiteral("Gezamenlijke vrijstelling groen beleggen"), "LGezVrijstellingGroen");
        Figuur(p, rij++, 1, [] { return AanslagWaarde({TBron::SamenAangever, 243}, 0); }, "ClGezVrijstellingGroenBeleggen");
        Tekst(p, rij, 0, QStringLiteral("Vrijstelling groen beleggen (evt. verd.)"), "LVerdeeldeGroen");
        Cel(p, rij, 1, [] { return &Invoer(0, 6330); }, "KgVerdeelVrijstellingGroenBeleggen");
        Figuur(p, rij, 2, [] { return AanslagWaarde({TBron::AangeverSectie, 243}, 0); }, "ClVerdeeldeVijrstellingGroenBeleggenAang");
        Figuur(p, rij++, 3, [] { return AanslagWaarde({TBron::AangeverSectie, 243}, 1); }, "ClVerdeeldeVijrstellingGroenBeleggenEcht");
        auto* knop = new QPushButton(QStringLiteral("Testdiv"), p);
        knop->setObjectName(QStringLiteral("ElsbutTestDiv"));
        Raster(p)->addWidget(knop, rij++, 0, Qt::AlignLeft);
        connect(knop, &QPushButton::clicked, this, [this] { ElsbutTestDivClick(); });
    }
}

// ------------------------------------------------------------------ page 7

void TsubfrmAanslagen::BouwNaDitJaar(QWidget* p)
{
    Tekst(p, 0, 0, QStringLiteral("Verliesverrekening en stalling"))->SetLabelOpmaak(loKleineKop);
    struct TRij {
        const char* caption;
        int invoer;
    };
    static constexpr TRij rijen[] = {
        {"Nog verrekenbaar verlies box 1", 6758},
        {"Volgend jaar niet meer verrekenbaar (verdampend verlies)", 6148},
        {"Nog te verrekenen restant persoonsgebonden aftrek ", 6189},
        {"Nog te realiseren zelfstandigenaftrek", 6757},
        {"Nog verrekenbaar AB-verlies", 6759},
        {"Volgend jaar niet meer verrekenbaar (verdampend AB-verlies)", 6746},
    };
    int rij = 1;
    // Box 1 carry back: the first two rows of the person's box-1 loss table,
    // under its caption so that it stays within the page beside the long
    // captions of the rows below.
    Tekst(p, rij++, 0, QStringLiteral("Box 1: Carry back"));
    TKolomGrid* verlies = MaakGrid(p, rij++, 0,
                                   {QStringLiteral("Jaar"), QStringLiteral("Inkomen"), QStringLiteral("Verrekend"),
                                    QStringLiteral("Resteert")},
                                   2, "KgVerliesA", 5);
    // Only the income can be typed; the year, the amount set off and the remainder stay closed as
    // MaakGrid left them.
    verlies->SetKolomReadonly(1, false);
    // Maps the visible column to the column in the loss table, so the order on screen does not
    // depend on the order of storage.
    static constexpr int tabelKolommen[4] = {at::VerliesKolomJaar, at::VerliesKolomBedrag, at::VerliesKolomVerrekend,
                                             at::VerliesKolomRestant};
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 4; ++k)
            m_cellen[aanslag::NaDitJaar].push_back({verlies, k, r, [this, r, k] {
                                                        // The cell is bound as a number at an offset inside
                                                        // the table's record. The offset is computed from
                                                        // the person, the year row and the table column, and
                                                        // so moves along when another person is chosen.
                                                        return TVariabele::RecordInt32(
                                                            &AangifteTabellen().VerliesBox1,
                                                            TAangifteTabellen::VerliesVeldOffset(HuidigePersoon(), r, tabelKolommen[k]));
                                                    }});
    // The 2021 loss row of the same table: the loss, what was carried back and what remains.
    static constexpr int verliesKolommen[4] = {at::VerliesKolomJaar, at::VerliesKolomBedrag, at::VerliesKolomTeruggewenteld,
                                               at::VerliesKolomRestant};
    TKolomGrid* verliesDitJaar = MaakGrid(p, rij++, 0,
                                          {QStringLiteral("Jaar"), QStringLiteral("Verlies"), QStringLiteral("Carry back"),
                                           QStringLiteral("Resteert")},
                                          1, "KGVerlieSVJa", 5);
    for (int k = 0; k < 4; ++k)
        m_cellen[aanslag::NaDitJaar].push_back({verliesDitJaar, k, 0, [this, k] {
                                                    // The table has one row per year from
                                                    // at::EersteTerugwentelJaar, which is row 0; the
                                                    // subtraction gives the row of 2021.
                                                    return TVariabele::RecordInt32(
                                                        &AangifteTabellen().VerliesBox1,
                                                        TAangifteTabellen::VerliesVeldOffset(HuidigePersoon(), 2021 - at::EersteTerugwentelJaar,
                                                                                             verliesKolommen[k]));
                                                }});
    // Box 2 carry back: the 2020 income it is set off against and the 2021 loss.
    static int32_t jaar2020 = 2020, jaar2021 = 2021;
    // Fills a grid of one row: the year in column 0 and three inputs of the current person in
    // columns 1 to 3.
    auto invoerRij = [this](TKolomGrid* grid, int32_t* jaar, std::array<int, 3> invoer) {
        // The variable keeps the address of the year after this builder has returned, which is why
        // the years are static. Ordinary locals would leave the cell pointing at memory that is
        // gone.
        m_cellen[aanslag::NaDitJaar].push_back({grid, 0, 0, [jaar] { return TVariabele(jaar); }});
        for (int k = 0; k < 3; ++k) {
            const int n = invoer[static_cast<std::size_t>(k)];
            m_cellen[aanslag::NaDitJaar].push_back({grid, k + 1, 0, [this, n] { return TVariabele(&Invoer(HuidigePersoon(), n)); }});
        }
    };
    Tekst(p, rij++, 0, QStringLiteral("Box 2: Carry back"));
    TKolomGrid* inkomenAb = MaakGrid(p, rij++, 0,
                                     {QStringLiteral("Jaar"), QStringLiteral("Inkomen"), QStringLiteral("Verrekend"),
                                      QStringLiteral("Resteert")},
                                     1, "KgCBInkomenAb", 5);
    // Input 6742 stands in both box 2 grids: the amount set off against the 2020 income is the
    // same amount that is carried back from the 2021 loss.
    invoerRij(inkomenAb, &jaar2020, {6741, 6742, 6756});
    TKolomGrid* carryBack2 = MaakGrid(p, rij++, 0,
                                      {QStringLiteral("Jaar"), QStringLiteral("Verlies"), QStringLiteral("Carry back"),
                                       QStringLiteral("Resteert")},
                                      1, "KgCarryBack2", 5);
    invoerRij(carryBack2, &jaar2021, {6190, 6742, 6743});
    // The first column holds a year instead of an amount, so its validation is changed after
    // MaakGrid, and the size is taken again for the same reason.
    for (TKolomGrid* g : {verlies, verliesDitJaar, inkomenAb, carryBack2}) {
        g->SetKolomValidatie(0, valJaarInt);
        VastFormaat(g);
    }
    for (const TRij& r : rijen) {
        Tekst(p, rij, 0, QString::fromUtf8(r.caption));
        const int n = r.invoer;
        Figuur(p, rij++, 1, [this, n] { return AanslagWaarde({TBron::Invoer, n}, HuidigePersoon()); });
        // This extra row follows the remaining self-employed deduction directly. Its amount comes
        // from a calculation and not from an input number, so it cannot be an entry of the table.
        if (n == 6757) {
            Tekst(p, rij, 0, QStringLiteral("Volgend jaar niet meer verrekenbare zelfstandigenaftrek"));
            Figuur(p, rij++, 1, [this] { return VerdampendeZelfstandigenaftrek(HuidigePersoon()); });
        }
    }
    Tekst(p, rij, 0, QStringLiteral("Nog te verrekenen belasting in box 1 i.v.m. aflopend AB"));
    Figuur(p, rij++, 1, [this] { return AanslagWaarde({TBron::Eigen, 600}, HuidigePersoon()); });
}

// ------------------------------------------------------------- refresh

void TsubfrmAanslagen::KoppelVariabelen()
{
    TOrvSubForm::KoppelVariabelen();
    const int pagina = HuidigePagina();
    // Until the calculation variables and the person records exist, the stored functions have no
    // addresses to give, so nothing is bound.
    if (pagina < 0 || pagina >= aanslag::AantalPaginas || !RekenvariabelenAangemaakt() || !PersoonGegevens().RecordsAangemaakt())
        return;
    // The page may not have been shown yet, and its lists would then still be empty.
    BouwPagina(pagina);
    for (const TCelKoppeling& c : m_cellen[static_cast<std::size_t>(pagina)])
        if (const TVariabele var = c.Var(); !var.IsGeen()) {
            // Text and numbers have separate binding calls. A function may also give no variable
            // at all; that cell is passed over by the test above.
            if (var.VarSoort() == TVariabele::Soort::Tekst)
                KoppelGridTekst(c.Kolom, c.Rij, c.Grid, var);
            else
                KoppelGridGetal(c.Kolom, c.Rij, c.Grid, var);
        }
    // The function returns a plain void pointer, so the cast rests on a rule the compiler cannot
    // check: it must give the address of a TAntwoord, as AlgemeenGroep and PersoonGroep do.
    for (const TAntwoordKoppeling& g : m_groepen[static_cast<std::size_t>(pagina)])
        KoppelRadioGroepTekst(g.Groep, TVariabele(static_cast<TAntwoord*>(g.Antwoord())));
    if (pagina == aanslag::Verdeling) {
        // Column 4 and the joint box-2 column take input only with a chosen partnership.
        const bool invoer = FiscaalGekozen();
        // Set in both directions at each binding, because the choice of partnership can change
        // while the page stays built.
        kgVerdBox1->SetKolomReadonly(4, !invoer);
        kgVerdPGA->SetKolomReadonly(4, !invoer);
        kgVerdBox2->SetKolomReadonly(0, !invoer);
    }
    // Hides the button when IsCOfMBiljet holds for the declarant, or for the partner if there is
    // one. Without a partner the answer for person 1 does not count.
    if (pagina == aanslag::Belasting)
        Zichtbaar(Pagina(pagina), "ebRechtsherstel", !IsCOfMBiljet(0) && !(PartnerStatus() != 0 && IsCOfMBiljet(1)));
    // Hides the widgets that carry tag 101. A widget without that property reads as 0 and is left
    // alone.
    if (pagina == aanslag::Huur)
        for (QWidget* w : findChildren<QWidget*>())
            if (w->property("tag").toInt() == 101) w->hide();
}

void TsubfrmAanslagen::BetaaldeAanslagKlik(int persoon)
{
    // The person is made current before the jump, so that the jump takes place for the person
    // whose amount was clicked.
    ZetPersoon(persoon);
    // The declarant's labels carry 0 (no jump), the partner's 1 (the overview).
    GaNaarNummer(persoon);
}

void TsubfrmAanslagen::ElsbutTestDivClick()
{
    // The return is marked as changed only when the optimisation ends without an ETavFout. Its
    // message is shown otherwise.
    try {
        OptimaliseerAanslaggrens();
        Hoofd()->MarkeerAangifteGewijzigd();
    } catch (const ETavFout& fout) {
        FoutMelding(fout.Melding());
    }
    // Runs after success and after a reported failure alike, so the screen shows the amounts as
    // they now stand.
    StartLaden();
}

void TsubfrmAanslagen::VoorVerversen()
{
    // Brings the assessment figures up to date before the page reads them; both the calculation
    // variables and the person records have to exist for that.
    if (RekenvariabelenAangemaakt() && PersoonGegevens().RecordsAangemaakt()) VerversAanslagen();
}

void TsubfrmAanslagen::Bereken()
{
    if (RekenvariabelenAangemaakt()) HerberekenAlles();
}

bool TsubfrmAanslagen::PaginaGeldig(int index)
{
    // The assessment's own rule is asked first; the base class is asked only when that one accepts
    // the page.
    return AanslagPaginaGeldig(index) && TOrvSubForm::PaginaGeldig(index);
}

void TsubfrmAanslagen::WisHelpOnderwerp()
{
    // Replaces the help topic and the almanac keyword instead of just emptying them. The values
    // now in force are passed along with the page number.
    BindingStatus().HelpOnderwerp = AanslagHelpOnderwerp(HuidigePagina(), BindingStatus().HelpOnderwerp);
    m_almanak = AanslagAlmanakTrefwoord(HuidigePagina(), m_almanak);
}

// Fills the page after the base class has refreshed: first the registered figures and texts, then
// the visibility of the partner columns, and last what is particular to the page.
void TsubfrmAanslagen::NaVerversen()
{
    TOrvSubForm::NaVerversen();
    const int pagina = HuidigePagina();
    if (pagina < 0 || pagina >= aanslag::AantalPaginas) return;
    // Needed here too, since KoppelVariabelen returns before building when the variables or
    // records do not exist.
    BouwPagina(pagina);
    const bool partner = PartnerStatus() != 0;
    QWidget* p = Pagina(pagina);
    for (const TFiguur& f : m_figuren[static_cast<std::size_t>(pagina)]) {
        // The amount is wrapped as a whole number, the same type that Figuur gave the label.
        TWaardeRecord w;
        w.Type = valInt;
        w.Int = f.Waarde();
        f.Label->ToonWaarde(w);
    }
    for (const TTekstFiguur& t : m_teksten[static_cast<std::size_t>(pagina)]) {
        // The page's grid gives the figure the room of its text.
        ZetTekstMetRuimte(t.Label, t.Tekst());
    }
    // Partner columns only with a partner.
    for (QWidget* w : p->findChildren<QWidget*>())
        if (w->property("partnerKolom").toBool()) w->setVisible(partner);
    // These refreshes come after the general steps, so what they set on a control is not
    // overwritten by the partner rule above.
    switch (pagina) {
    case aanslag::Verdeling: VerversVerdeling(); break;
    case aanslag::Bezittingen: VerversBox3(pagina); break;
    // The savings page first gets the part it shares with the assets page, then its own.
    case aanslag::Sparen: VerversBox3(pagina); VerversSparen(); break;
    case aanslag::Inkomen:
    case aanslag::Kortingen:
    case aanslag::Belasting:
    case aanslag::Aanslag:
    case aanslag::Zvw: VerversInkomenTotAanslag(pagina); break;
    case aanslag::Zorg:
    case aanslag::Huur:
    case aanslag::Kinderopvang:
    case aanslag::Kindbudget: VerversToeslagen(pagina); break;
    case aanslag::Wereld1:
    case aanslag::Wereld2:
    case aanslag::Wereld3:
    case aanslag::Wereld4: VerversWereld(pagina); break;
    default: break;
    }
    // The allocation page's buttons exist once that page was built; a jump
    // straight to another page comes here first.
    if (sbTerugzetten) sbTerugzetten->setVisible(VerdelingBewaard());
    // The tabs need three things at once: a page made for them, a partner, and a partner that the
    // calculation variants accept. The call is made in each refresh, so the tabs also disappear
    // again when one of these ends.
    ToonPersoonTabs(ToontPersoonTabs(pagina) && partner && BerekeningsvariantGegevens().PartnerGeldig);
}
