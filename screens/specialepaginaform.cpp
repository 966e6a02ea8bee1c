/*
 * Builds the input pages of a box from literal tables, binds their controls to the stores of the
 * return and the calculation, and shows, hides or greys them by the rules of each page kind. Bouw
 * makes the content once; Koppel and NaVerversen both call it first, so either may come first.
 * Koppel then binds the table's controls for a person, while NaVerversen applies the rules again
 * and refits the scrolled panel. The box name selects the table rows and m_soort the hand-written
 * cases. The methods share the controls and their positions by lower-case name and a cursor that
 * Plaats moves down and across.
 */
#include "screens/specialepaginaform.h"

#include "calc/fiscal/aftrekregels.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/leningenenaandelen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/aftrekposten.h"
#include "calc/steps/belastingperbox.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/eigenwoningleningen.h"
#include "controls/kleinecontrolsform.h"
#include "controls/kolomgridform.h"
#include "controls/kolomwaarden.h"
#include "controls/labelsform.h"
#include "controls/radiogroepform.h"
#include "controls/schuifvlakform.h"
#include "foundation/getallen.h"
#include "foundation/tavfout.h"
#include "foundation/tavform.h"
#include "foundation/varbinding.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/persoonrecords.h"
#include "screens/doosform.h"
#include "screens/orvschermlogica.h"
#include "screens/specialepaginatabel.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>

#include <limits>

namespace {

// A value label of a hand-built page.
class TPaginaCalcLabel : public TBindbaarCalcLabel {
public:
    // The class has no Q_OBJECT macro of its own, which is why Koppel recognises it with
    // dynamic_cast and not with qobject_cast.
    explicit TPaginaCalcLabel(QWidget* ouder) : TBindbaarCalcLabel(ouder)
    {
        SetLabelOpmaak(loGetal);
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
};

// The caption of a control from the captions table; a control without one
// (a partner's beside the declarant's) stands under its twin's caption.
QString Bijschrift(const QString& naam) { return BijschriftVan(naam); }

// Gives the address of the whole number that a table row shows or edits. Sources that are no plain
// number throw, so Koppel must deal with table, loss-year, rate, field and fraction rows before it
// calls this.
int32_t* GetalAdres(const TPaginaKoppeling& k, const TBindingAdres& a)
{
    switch (k.bron) {
        case TPaginaBron::Reken: return &Item(a.sectie, a.blok, k.nummer);
        case TPaginaBron::Invoer: return &Invoer(a.persoon, k.nummer);
        case TPaginaBron::Code:
        case TPaginaBron::CodeSamen: return &Codetotaal(a.persoon, k.nummer);
        default: throw ERangeError(QStringLiteral("Geen getal: ") + QLatin1String(k.control));
    }
}

// The number counts from 0 within the person answers; the offset of the first one is added here,
// so callers pass the bare number.
TAntwoord* AntwoordAdres(int persoon, int nummer)
{
    return &PersoonGegevens().PersoonAntwoorden[persoon][pr::EerstePersoonAntwoord + nummer];
}

bool IsMFiler(int p) { return RekenToestand().IsMBiljet[p]; }
bool IsCFiler(int p) { return RekenToestand().IsCBiljet[p]; }
bool AntwoordIs(int p, int nummer, const char* letter)
{
    // An unanswered question is an empty text and matches no letter. Rules that negate this test
    // therefore treat "not answered" the same as "another answer".
    return PersoonAntwoordWaarde(p, pr::EerstePersoonAntwoord + nummer) == QLatin1String(letter);
}

// The content starts under the box's title and explanation; a column of
// controls is at most this high before the next column starts.
constexpr int PaginaBoven = 100;
constexpr int InhoudHoogte = 520;
// Captions wrap at 190 - 8 = 182. A captioned row with a value label thus claims 190 + 110 + 20 =
// 320 of the page's width.
constexpr int BijschriftBreedte = 190;
// The row that column headings take above the controls they head.
constexpr int KopHoogte = 18;
// The room between a caption and its control.
constexpr int BijschriftRuimte = 8;
constexpr int WaardeBreedte = 110;
// The room right of the controls that the panel keeps.
constexpr int PaneelMarge = 20;

// The room the controls of a panel take, also of those not shown yet (a
// page made while it shows makes its controls before they show).
QRect Omvang(const QWidget* paneel)
{
    QRect r;
    // Child windows are skipped, because their geometry is in screen coordinates and not in those
    // of the panel. A panel without children gives a null rectangle, which PasInhoudAan widens to
    // at least one pixel.
    for (const QObject* kind : paneel->children())
        if (auto* w = qobject_cast<const QWidget*>(kind); w && !w->isWindow()) r |= w->geometry();
    return r;
}

}  // namespace

void PasRadioGroepAan(TTavRadioGroup* groep)
{
    // One row with room for every caption, the buttons spread over it.
    groep->resize(groep->width(), QFontMetrics(groep->font()).height() + 8);
    groep->ArrangeButtons(true);
}

// ------------------------------------------------------------------ page base

TSpecialePagina::TSpecialePagina(const QString& doos, int soort, TTavBasisForm* form, QWidget* ouder)
    : QWidget(ouder), m_form(form), m_doos(doos), m_soort(soort)
{
    // Only the empty scroll frame is made here; the controls come with the first Bouw, so nothing
    // can be looked up by name before that.
    setObjectName(doos);
    setAutoFillBackground(true);
    m_scroll = new TSchuifVlak(this);
    m_scroll->setObjectName(QStringLiteral("sbInhoud"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_inhoud = new QWidget(m_scroll);
    m_inhoud->setObjectName(QStringLiteral("pnInhoud"));
    m_scroll->setWidget(m_inhoud);
}

void TSpecialePagina::Bouw()
{
    if (m_gebouwd) return;
    // Set before the building starts, so that a call arriving during it returns at once and does
    // not make the controls twice.
    m_gebouwd = true;
    // The order matters: a column heading is made only when the control under it exists, and the
    // panel is measured when all of them have their place. The callback comes last and finds a
    // complete page.
    BouwInhoud();
    BouwKolomKoppen();
    PasInhoudAan();
    if (OnInhoudGebouwd) OnInhoudGebouwd(this);
}

void TSpecialePagina::BouwInhoud()
{
    BouwUitTabel();
    BouwExtra();
}

// The declarant's control of a partner's control ("...E" beside "...A",
// "...E" beside "...", "...Echt" beside "...Aang"), or the start-of-period
// control of an end-of-period one ("...3112" beside "...0101"), when the
// page has it.
QString TSpecialePagina::Tweeling(const QString& naam) const
{
    if (naam.size() < 2) return {};
    QStringList kandidaten;
    const QChar laatste = naam.back();
    if (laatste == u'E' || laatste == u'e') {
        // For "ClReiskostenE" this tries "ClReiskostenA" and then "ClReiskosten". The lookup below
        // ignores case, so the spelling of the last letter does not matter.
        kandidaten << naam.chopped(1) + (laatste == u'E' ? u'A' : u'a') << naam.chopped(1) + u'A' << naam.chopped(1);
    }
    if (naam.endsWith(QLatin1String("Echt"))) kandidaten << naam.chopped(4) + QStringLiteral("Aang");
    if (naam.endsWith(QLatin1String("EVA"), Qt::CaseInsensitive)) kandidaten << naam.chopped(3) + QStringLiteral("AVA");
    if (naam.endsWith(QLatin1String("3112"))) kandidaten << naam.chopped(4) + QStringLiteral("0101");
    // Only controls already placed are found, so the declarant's row must stand before the
    // partner's in the table. In the other order the partner's control gets a row of its own.
    for (const QString& k : kandidaten)
        if (m_posities.contains(k.toLower())) return k.toLower();
    return {};
}

void TSpecialePagina::Plaats(QWidget* control, const QString& naam, const QString& bijschrift, int hoogte)
{
    control->setObjectName(naam);
    m_controls.insert(naam.toLower(), control);
    if (const QString tweeling = Tweeling(naam); !tweeling.isEmpty() && bijschrift.isEmpty()) {
        // The partner's value beside the declarant's, under its caption.
        const QPoint plek = m_posities.value(tweeling);
        // With a twin at x 190 that is 60 wide, the partner's control comes at 190 + 110 + 10 =
        // 310. The minimum of 110 lines up the partner column under narrower twins. The cursor
        // does not move, since the row was counted when the twin was placed.
        control->move(plek.x() + std::max(WaardeBreedte, m_controls.value(tweeling)->width()) + 10, plek.y());
        m_posities.insert(naam.toLower(), control->pos());
        return;
    }
    // An input without a caption and without column headings leaves the
    // user guessing what it asks: the page marks it, so that a layout check
    // can name it.
    auto* grid = qobject_cast<TKolomGrid*>(control);
    if (bijschrift.isEmpty() &&
        (qobject_cast<TTavRadioGroup*>(control) || (grid && grid->Maten().FixedRows() == 0)))
        control->setProperty("zonderBijschrift", true);
    TNewLabel* label = nullptr;
    if (!bijschrift.isEmpty()) {
        label = new TNewLabel(m_inhoud);
        label->setObjectName(BijschriftNaamVan(naam));
        label->SetCaption(bijschrift);
        // A caption longer than its room breaks its lines within it; its
        // row is as high as its lines.
        label->BreekBinnen(BijschriftBreedte - BijschriftRuimte);
        // The caption is registered under its own name, so that Toon and Schakel can treat it
        // together with its control.
        m_controls.insert(label->objectName().toLower(), label);
        hoogte = std::max(hoogte, label->height() + 3);
    }
    // A row under column headings leaves room for them above it.
    const auto koppen = KolomKoppenVanDoos(m_doos);
    const int kop = std::any_of(koppen.begin(), koppen.end(),
                                [&naam](const TPaginaKop& k) { return naam.compare(QLatin1String(k.rij), Qt::CaseInsensitive) == 0; })
                        ? KopHoogte
                        : 0;
    // The heading room is added to the row but left out of the test below. With m_y 500, of which
    // 18 is heading room, and a 22 high row with a heading of its own, the test sees 500 - 18 + 40
    // - 18 = 504, within 520, and the row stays in this column.
    hoogte += kop;
    // The rows of column headings do not count toward a column's height.
    if (m_y - m_kopRuimte + hoogte - kop > InhoudHoogte && m_y > 0 && !m_enkeleKolom) {
        // A next column only where it stays within the page's room; else
        // the rest of the page follows under the column, to scroll down to.
        const int x = Omvang(m_inhoud).right() + 30;
        // The whole row must fit in the new column: from x 400, a captioned control of 110 ends at
        // 400 + 190 + 110 + 20 = 720, and that is held against the page's room.
        const int rechts = x + (bijschrift.isEmpty() ? 0 : BijschriftBreedte) + control->width() + PaneelMarge;
        if (rechts <= SpecialePaginaRuimte) {
            m_x = x;
            m_y = 0;
            m_kopRuimte = 0;
        } else {
            // Stays set for the rest of the page. Without it a later, narrower control could still
            // start a column to the right, and the reading order would jump.
            m_enkeleKolom = true;
        }
    }
    // Added after the choice of column, so that a row that opens a new column also has room for
    // its heading there.
    m_y += kop;
    m_kopRuimte += kop;
    if (label && m_x + BijschriftBreedte + control->width() + PaneelMarge > SpecialePaginaRuimte) {
        // A control too wide to stand beside its caption (a grid of years)
        // stands under it.
        label->move(m_x, m_y + 3);
        m_y += label->height() + 4;
        control->move(m_x, m_y);
        m_posities.insert(naam.toLower(), control->pos());
        m_y += control->height() + 4;
        return;
    }
    if (label) label->move(m_x, m_y + 3);
    control->move(m_x + (bijschrift.isEmpty() ? 0 : BijschriftBreedte), m_y);
    m_posities.insert(naam.toLower(), control->pos());
    // The heading room was added to m_y above and must not count twice: a 22 high row with a
    // heading moves the cursor by 18 first and by 22 + 4 here.
    m_y += hoogte - kop + 4;
}

void TSpecialePagina::BouwKolomKoppen()
{
    // The headings bypass Plaats and take no row of their own; they use the room that Plaats kept
    // above their control. They start without text, which PasRegelsToe sets for the person shown.
    for (const TPaginaKop& k : KolomKoppenVanDoos(m_doos)) {
        QWidget* onder = Gevonden(QLatin1String(k.boven));
        if (!onder) continue;
        auto* kop = new TNewLabel(m_inhoud);
        kop->setObjectName(QLatin1String(k.naam));
        // PlaatsKolomKoppen sets the size; a label that sized itself to its text would lose the
        // right alignment with its column.
        kop->SetAutoSize(false);
        kop->setAlignment(Qt::AlignRight | Qt::AlignBottom);
        m_controls.insert(kop->objectName().toLower(), kop);
    }
    PlaatsKolomKoppen();
}

void TSpecialePagina::PlaatsKolomKoppen() const
{
    // Over the control's whole width, right-aligned with it: a grid sizes
    // itself to its cells once bound.
    for (const TPaginaKop& k : KolomKoppenVanDoos(m_doos)) {
        QWidget* kop = Gevonden(QLatin1String(k.naam));
        const QWidget* onder = Gevonden(QLatin1String(k.boven));
        if (!kop || !onder) continue;
        if (auto* grid = qobject_cast<const TKolomGrid*>(onder); grid && k.kolom >= 0) {
            // Over one column of the grid, right-aligned with it; a heading
            // wider than its column reaches out to the left.
            const TGridMaten& maten = grid->Maten();
            int x = grid->x() + grid->viewport()->x();
            // Sums the columns to the left with their grid lines: for column 2 after widths 60 and
            // 70 and lines of 1, x moves by 132. A 90 wide heading over a 60 wide column then
            // starts 30 further left, so that their right edges meet.
            for (int i = 0; i < k.kolom; ++i) x += maten.ColWidth(i) + maten.LijnBreedte();
            const int breedte = std::max(maten.ColWidth(k.kolom), kop->sizeHint().width());
            kop->setGeometry(x + maten.ColWidth(k.kolom) - breedte, onder->y() - KopHoogte, breedte, KopHoogte - 2);
            continue;
        }
        kop->setGeometry(onder->x(), onder->y() - KopHoogte, onder->width(), KopHoogte - 2);
    }
}

void TSpecialePagina::PasInhoudAan() const
{
    // The panel holds every control, so that the scroll bars reach each one.
    const QRect omvang = Omvang(m_inhoud).united(QRect(0, 0, 1, 1));
    m_inhoud->resize(omvang.right() + PaneelMarge, omvang.bottom() + 20);
}

void TSpecialePagina::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The strip above m_boven is left free for the box's title and explanation. A page lower than
    // that strip gives the scroll area height 0 and not a negative one.
    m_scroll->setGeometry(0, m_boven, width(), std::max(0, height() - m_boven));
}

void TSpecialePagina::ZetBoven(int boven)
{
    // The content never starts above PaginaBoven, however small the value asked for; an unchanged
    // value leaves the layout alone.
    boven = std::max(PaginaBoven, boven);
    if (boven == m_boven) return;
    m_boven = boven;
    m_scroll->setGeometry(0, m_boven, width(), std::max(0, height() - m_boven));
}

TKolomGrid* TSpecialePagina::MaakGrid(const QString& naam, int kolommen, int rijen, bool tekst, const QString& bijschrift,
                                      const QStringList& koppen, const std::function<void(TKolomGrid*)>& kolomSoorten)
{
    auto* grid = new TKolomGrid(m_inhoud);
    // The number of rows passed in counts data rows only. Five rows with headings make a grid of
    // six, the first of them fixed.
    const int vast = koppen.isEmpty() ? 0 : 1;
    grid->Maten().SetFixedRows(vast);
    grid->ZetAfmetingen(kolommen, rijen + vast, kolommen, rijen + vast);
    for (int k = 0; k < kolommen; ++k) {
        grid->SetKolomValidatie(k, tekst ? valTekst : valInt);
        // Nine digits fit in the int32 that a number cell is bound to; ten might not.
        grid->Kolom(k).SetMaxKars(tekst ? 20 : 9);
        if (k < koppen.size()) grid->SetKolomKopRegel(k, koppen.at(k));
    }
    // The columns of their own kind first: the grid is placed at its width.
    if (kolomSoorten) kolomSoorten(grid);
    grid->SetSizeGridGoed();
    Plaats(grid, naam, bijschrift, grid->height());
    return grid;
}

TNewLabel* TSpecialePagina::MaakTekstLabel(const QString& naam)
{
    auto* label = new TNewLabel(m_inhoud);
    Plaats(label, naam, QString());
    return label;
}

QPushButton* TSpecialePagina::MaakKnop(const QString& naam, const QString& tekst, const std::function<void()>& klik)
{
    auto* knop = new QPushButton(tekst, m_inhoud);
    // A click leaves the keyboard focus where it was, so pressing the button does not by itself
    // take the focus out of a cell that is being typed in.
    knop->setFocusPolicy(Qt::NoFocus);
    Plaats(knop, naam, QString(), 26);
    connect(knop, &QPushButton::clicked, this, klik);
    return knop;
}

void TSpecialePagina::BouwUitTabel()
{
    const auto koppelingen = KoppelingenVanDoos(m_doos);
    for (const TPaginaKoppeling& k : koppelingen) {
        const QString naam = QString::fromLatin1(k.control);
        // The table has one row per cell, so a grid's name returns many times. The first row makes
        // the whole control and the later ones are skipped.
        if (Gevonden(naam)) continue;
        switch (AardVanControl(naam)) {
            case TControlAard::Label: {
                auto* label = new TPaginaCalcLabel(m_inhoud);
                label->setFixedWidth(WaardeBreedte);
                if (k.bron == TPaginaBron::Breuk) {
                    // A fraction between 0 and 1, with the decimals that tell it.
                    label->SetHetType(valExt);
                    label->Decimalen = 4;
                    label->SetMaxLength(6);  // "0,2500"
                }
                Plaats(label, naam, Bijschrift(naam));
                break;
            }
            case TControlAard::Radio: {
                auto* groep = new TTavRadioGroup(m_inhoud);
                if (const TRadioItems* r = RadioItemsVan(naam)) {
                    groep->SetItems(QString::fromUtf8(r->items).split(u'|'));
                    groep->ReturnedChars = QString::fromLatin1(r->letters);
                } else {
                    groep->SetSoortgroep(sgJaNee);
                }
                // Must come before Plaats, which uses the height set here for the row.
                PasRadioGroepAan(groep);
                Plaats(groep, naam, Bijschrift(naam), std::max(22, groep->height()));
                break;
            }
            case TControlAard::Grid: {
                int kolommen = 1, rijen = 1;
                QList<int> tekstKolommen, procentKolommen, getypteKolommen;
                // The size of the grid follows from all its rows in the table: with columns 0 to 2
                // and rows 0 to 4 it becomes 3 by 5. The same pass sorts the columns by what they
                // hold.
                for (const TPaginaKoppeling& c : koppelingen) {
                    if (naam != QLatin1String(c.control)) continue;
                    kolommen = std::max(kolommen, c.kolom + 1);
                    rijen = std::max(rijen, c.rij + 1);
                    if (c.bron == TPaginaBron::Veld) tekstKolommen << c.kolom;
                    if (c.bron == TPaginaBron::Andertarief) procentKolommen << c.kolom;
                    if (!IsBerekendeWaarde(c)) getypteKolommen << c.kolom;
                }
                // A column of values the calculation writes takes no typing.
                QList<int> vasteKolommen;
                // A column is closed only when none of its cells is typed; a single typed cell
                // keeps the whole column open. A column without any table row is closed too.
                for (int k = 0; k < kolommen; ++k)
                    if (!getypteKolommen.contains(k)) vasteKolommen << k;
                const QStringList koppen = GridKoppenVan(naam);
                // MaakGrid has by then given every column the whole-number kind, which this
                // function replaces where needed. Year columns are known by their heading text, so
                // rewording "Jaar" or "Tot" in the headings table changes how the cells are
                // checked. Text and percentage come last and win over a year heading.
                MaakGrid(naam, kolommen, rijen, false, Bijschrift(naam), koppen, [&](TKolomGrid* grid) {
                    // A year reads as a year, without a thousands point.
                    for (int k = 0; k < koppen.size() && k < kolommen; ++k)
                        if (koppen.at(k) == QLatin1String("Jaar") || koppen.at(k) == QLatin1String("Tot"))
                            grid->SetKolomValidatie(k, valJaarInt);
                    for (int k : vasteKolommen) grid->SetKolomReadonly(k, true);
                    for (int k : tekstKolommen) {
                        grid->SetKolomValidatie(k, valTekst);
                        grid->Kolom(k).SetMaxKars(20);
                    }
                    for (int k : procentKolommen) {
                        grid->SetKolomValidatie(k, valPercExt);
                        grid->Kolom(k).SetDecs(2);
                    }
                });
                break;
            }
        }
        // The notes that belong to this control follow it directly, before the next table row
        // takes its place.
        PlaatsToelichtingen(naam);
    }
}

void TSpecialePagina::PlaatsToelichtingen(const QString& na)
{
    // Runs once after each table control with that control's name, and once from BouwExtra with an
    // empty name for the notes still left. The test on an existing name keeps a note from being
    // placed twice. A note that names no control matches no table control and waits for the last
    // run.
    for (const TPaginaToelichting& t : ToelichtingenVanDoos(m_doos)) {
        const QString naam = QLatin1String(t.naam);
        // A note without its control stands at the end of the page.
        if (Gevonden(naam) || (!na.isEmpty() && na.compare(QLatin1String(t.na ? t.na : ""), Qt::CaseInsensitive) != 0))
            continue;
        auto* label = new TNewLabel(m_inhoud);
        label->SetLabelOpmaak(loAttentie);
        label->SetCaption(QString::fromUtf8(t.tekst));
        // Within the room of a caption with its figure, so that the page's
        // columns keep their places.
        label->BreekBinnen(BijschriftBreedte + WaardeBreedte);
        // A note keeps its row while hidden, so showing it later shifts nothing on the page.
        Plaats(label, naam, QString(), label->height());
        // The page's rules show it under its condition.
        label->hide();
    }
}

void TSpecialePagina::Koppel(int persoon)
{
    Bouw();
    m_persoon = persoon;
    for (const TPaginaKoppeling& k : KoppelingenVanDoos(m_doos)) {
        QWidget* w = Control(QString::fromLatin1(k.control));
        // The branches below take the person from this address and not from the parameter, because
        // the row has its say in it.
        const TBindingAdres a = ResolveerAdres(k, persoon);
        // The sources with a store of their own are tested before the kind of control. The general
        // branches after them end in GetalAdres, which throws for such a source.
        if (IsTabelBron(k.bron)) {
            const TTabelPlek plek = TabelPlek(k, a.persoon);
            const TVariabele var = TVariabele::RecordInt32(plek.record, plek.offset);
            if (auto* grid = qobject_cast<TKolomGrid*>(w))
                KoppelGridGetal(k.kolom, k.rij, grid, var);
            else if (auto* label = dynamic_cast<TPaginaCalcLabel*>(w))
                KoppelCalcLabel(label, var);
        } else if (k.bron == TPaginaBron::Verliesjaar) {
            // Loss-year rows and different-rate rows are bound in grids only; another kind of
            // control stays unbound.
            if (auto* grid = qobject_cast<TKolomGrid*>(w)) KoppelGridGetal(k.kolom, k.rij, grid, TVariabele(VerliesjaarAdres(k)));
        } else if (k.bron == TPaginaBron::Andertarief) {
            if (auto* grid = qobject_cast<TKolomGrid*>(w))
                KoppelGridBedrag(k.kolom, k.rij, grid,
                                 TVariabele(&RekenGegevens().Extended.Andertariefactor(a.persoon, k.nummer)));
        } else if (auto* grid = qobject_cast<TKolomGrid*>(w)) {
            if (k.bron == TPaginaBron::Veld)
                KoppelGridTekst(k.kolom, k.rij, grid, TVariabele(&PersoonGegevens().Record(a.persoon).BindbaarVeld(k.nummer)));
            else
                KoppelGridGetal(k.kolom, k.rij, grid, TVariabele(GetalAdres(k, a)));
        } else if (auto* groep = qobject_cast<TTavRadioGroup*>(w)) {
            // For a radio group the number is read as a person answer without looking at the row's
            // source.
            KoppelRadioGroepTekst(groep, TVariabele(AntwoordAdres(a.persoon, k.nummer)));
        } else if (auto* label = dynamic_cast<TPaginaCalcLabel*>(w)) {
            // Fractions are bound as amounts with decimals; the whole-number binding in the other
            // branch would find no address for them.
            if (k.bron == TPaginaBron::Breuk)
                KoppelCalcLabelBedrag(
                    label, TVariabele(&BelastingPerBoxGegevens().Verminderingsbreuk(a.sectie, a.persoon, k.nummer)));
            else
                KoppelCalcLabel(label, TVariabele(GetalAdres(k, a)));
        }
    }
}

void TSpecialePagina::Toon(const char* naam, bool zichtbaar) const
{
    // A name that the page does not have is passed over silently, so a misspelt name in a rule
    // goes unnoticed. A partner's control placed beside its twin has no caption of its own, so
    // hiding it leaves the shared caption in place.
    if (QWidget* w = Gevonden(QLatin1String(naam))) {
        w->setVisible(zichtbaar);
        if (QWidget* bijschrift = Gevonden(BijschriftNaamVan(QLatin1String(naam)))) bijschrift->setVisible(zichtbaar);
    }
}

void TSpecialePagina::Schakel(const char* naam, bool aan) const
{
    // Greys the control and its caption but keeps them in sight, for values that exist on the page
    // but do not apply now.
    if (QWidget* w = Gevonden(QLatin1String(naam))) {
        w->setEnabled(aan);
        if (QWidget* bijschrift = Gevonden(BijschriftNaamVan(QLatin1String(naam)))) bijschrift->setEnabled(aan);
    }
}

void TSpecialePagina::ZetTekst(const char* naam, const QString& tekst) const
{
    if (auto* label = qobject_cast<TNewLabel*>(Gevonden(QLatin1String(naam)))) label->SetCaption(tekst);
}

void TSpecialePagina::NaInvoer(const std::function<void()>& wijziging)
{
    // Pending input is completed first, so that the change works on what the user typed. When the
    // form refuses that input, the change is not made at all.
    if (m_form && !m_form->RondInvoerAf()) return;
    try {
        wijziging();
    } catch (...) {
        // The change may have written part of its values before it failed, so the screen is
        // refreshed in this case too, and the error then goes on to the caller.
        if (m_form) m_form->VerversVerzoek();
        throw;
    }
    if (m_form) m_form->VerversVerzoek();
}

// ------------------------------------------------------------ layout rules

void TSpecialePagina::NaVerversen(int p)
{
    // A refresh can come before the first Koppel; the rules need the controls to exist.
    Bouw();
    PasRegelsToe(p);
    // Controls sized by their binding or a new text stay within reach.
    PasInhoudAan();
}

void TSpecialePagina::PasRegelsToe(int p)
{
    const int status = RekenToestand().FiscalePartnerStatus;
    // The texts go in before the headings are placed, because a heading over a grid column takes
    // its width from its text.
    for (const TPaginaKop& k : KolomKoppenVanDoos(m_doos)) ZetTekst(k.naam, KolomKopTekst(k, p));
    PlaatsKolomKoppen();
    for (const TGevuldMarkering& m : MarkeringenVanDoos(m_doos))
        if (auto* marker = qobject_cast<TTavGevuld*>(Gevonden(QLatin1String(m.control))))
            marker->SetGevuld(MarkeringGevuld(m, p));
    switch (m_soort) {
        case 101: {
            // Starts from the largest int32, so that what the call leaves behind is the limit
            // itself and not a lower claim.
            int32_t maximum = std::numeric_limits<int32_t>::max();
            MaximeerReisaftrek(maximum);
            ZetTekst("clMaxReiskosten", IntNaarTekstPunten(maximum, 0));
            break;
        }
        case 103: {
            // The status decides which columns of limits and totals show: 0 gives only the
            // declarant's (A), 1 gives A, E and S together, and 2 only the joint one (S). So with
            // status 2 clTotAftrekS stands alone. The partner's expenses themselves show with any
            // status but 0.
            const bool partner = status != 0;
            for (const char* naam : {"ClMedicijnE", "ClAanpassingE", "ClGezVervoerE", "ClGezKledAwbzE", "ClGeneesEnHeelE",
                                     "ClReiskostenE", "ClFysiekE", "clHandicapAfE", "ClFysiekS", "clDrempelHulpS",
                                     "ClVerhogingS", "clTotBuitS", "clDrempelZiekS", "clTotAftrekS", "clHandicapAfS",
                                     "ClDrempelInkS"})
                Toon(naam, partner);
            for (const char* naam : {"clDrempelHulpE", "ClVerhogingE", "clTotBuitE", "clDrempelZiekE", "clTotAftrekE",
                                     "ClDrempelINkE"})
                Toon(naam, status == 1);
            for (const char* naam : {"clDrempelHulpA", "ClVerhogingA", "clTotBuitA", "clDrempelZiekA", "clTotAftrekA",
                                     "ClDrempelInkA"})
                Toon(naam, status == 0 || status == 1);
            break;
        }
        case 105: {
            const bool uren = AntwoordIs(p, 49, "j");
            for (const char* naam : {"ergStartAf", "ergSO", "kgUrenMee", "clWinstMee", "kgWinstCorrM", "clWinstZelfnaCorr",
                                     "clWinstMeeNaCorr"})
                Schakel(naam, uren);
            // Needs the hours answer "j" and answer 21 "j" or "s"; unlike the controls above, this
            // one is hidden and not greyed.
            Toon("kgSO", uren && (AntwoordIs(p, 21, "j") || AntwoordIs(p, 21, "s")));
            // Opens for any answer but "n"; an unanswered question keeps it closed.
            Schakel("kgStkAfVrgdJrn", !PersoonAntwoordWaarde(p, pr::EerstePersoonAntwoord + 50).isEmpty() &&
                                          !AntwoordIs(p, 50, "n"));
            // Both inputs must be above zero. With the hours answer "j", answer 20 must be "j" as
            // well; with any other hours answer, or none, the two inputs are enough.
            Toon("ErgToepassenZA",
                 Invoer(p, 6211) > 0 && Invoer(p, 6056) > 0 && (!uren || AntwoordIs(p, 20, "j")));
            break;
        }
        case 109: {
            ZetTekst("Lmaxres", AftrekpostenGegevens().ReserveringsToelichting[p]);
            const bool zelf = !AntwoordIs(p, 35, "j");
            Toon("KGOverrulePremies", zelf);
            Toon("NlVulin", zelf);
            // Next year's room is computed from this year's pension accrual:
            // without it the caption stays, greyed, and the figure goes.
            const bool aangroei = Invoer(p, 6385) != 0;
            Toon("ClJaarruimteVJ", aangroei);
            // Comes after Toon, which hides a caption along with its control; here the caption is
            // brought back and only greyed.
            if (QWidget* bijschrift = Gevonden(QStringLiteral("LJaarruimteVJ"))) {
                bijschrift->show();
                bijschrift->setEnabled(aangroei);
            }
            break;
        }
        case 126:
            Toon("ErgBox3Gevolgd", status != 0);
            Toon("NLNietOpC", IsCFiler(p));
            Toon("NlNietOpM", IsMFiler(p));
            break;
        case 106:
            // Ages are whole years, so this shows from 65 on.
            Toon("eeTeOudFOR", Codetotalen().Leeftijd[p] > 64);
            Toon("NlVofDeel", Invoer(p, 6703) > 0);
            break;
        case 107: Schakel("ergTweedeJaarGeenUren", !AntwoordIs(p, 49, "j")); break;
        case 108:
            if (auto* grid = qobject_cast<TKolomGrid*>(Control(QStringLiteral("kgInvest")))) {
                // Column 0 opens again when the answer is no longer "j", since the state is set on
                // each refresh. The grid is then sized anew.
                grid->SetKolomReadonly(0, AntwoordIs(p, 70, "j"));
                grid->SetSizeGridGoed();
            }
            break;
        case 110:
            Toon("KgLeningDerdenNldPeriode", IsMFiler(p));
            Toon("NlDeelRenteNld", IsMFiler(p));
            ZetTekst("NlSchuldEind", QStringLiteral("Schuld op ") + PeriodeEindeDatum(p));
            // The text names the other person: on the declarant's page the partner and the
            // reverse.
            ZetTekst("NlPartnerOFAangever", p == 0 ? QStringLiteral("aan partner") : QStringLiteral("aan aangever"));
            break;
        case 114:
            // Both persons' controls stand on this page, so each follows its own person's form
            // kind and not that of the person shown.
            Toon("ErgPremiesNaEmigratieA", IsMFiler(0));
            Toon("ErgPremiesNaEmigratieE", IsMFiler(1));
            break;
        case 116:
            for (const char* naam : {"KgDivdBuitenland", "NlAandeelM", "ClNedDivBEl", "ClVerrekenbaarDivBEl"})
                Toon(naam, IsMFiler(p));
            break;
        case 117: {
            // The premium days of the person; from the pension age on, the
            // AOW part of the AOW/ANW days before them.
            const TPremiePeriodeRecord& periode = RekenGegevens().Zij.PremiePeriodes[p];
            // Below 64 only the days themselves appear. From 64 on, 120 days before the pension
            // age out of 360 read as "120/360".
            const QString aow = Codetotalen().Leeftijd[p] < 64
                                    ? QString::number(periode.Dagen1)
                                    : QString::number(periode.DagenVoorAOW) + u'/' + QString::number(periode.Dagen1);
            ZetTekst("NlDagenPhAow", QStringLiteral("Aantal dagen = ") + aow);
            ZetTekst("NlDagenPHAwbz", QStringLiteral("Aantal dagen = ") + QString::number(periode.Dagen2));
            break;
        }
        case 118: {
            const bool km = Invoer(p, 6110) > 0;
            Toon("ClKmJaarbasis", km);
            break;
        }
        case 122:
            Toon("KgWinstNederLandsePeriodeA", IsMFiler(0));
            Toon("KgWinstNederLandsePeriodeE", IsMFiler(1));
            Toon("mtEKSTInvullen", IsMFiler(0) || IsMFiler(1));
            break;
        case 132:
            Toon("ERgGestaaktNedPer", IsMFiler(p));
            Toon("KGEconWaarde", false);
            break;
        case 136:
            // Status 2 hides both personal figures, 1 shows both, and 0 shows only the
            // declarant's.
            Toon("ClAFtrekGiftE", status == 1);
            Toon("ClAFtrekGiftA", status == 0 || status == 1);
            Toon("NlBijKeuzeBBP", IsCFiler(0) || IsMFiler(0) || IsCFiler(1) || IsMFiler(1));
            break;
        case 140: Toon("NlCompNietC", IsCFiler(p)); break;
        case 145:
            Toon("NlCompNietCDuitsland", IsCFiler(p));
            Schakel("NlBedrijfspensioen", IsCFiler(p) || IsMFiler(p));
            Schakel("NlUItkeringen", IsCFiler(p) || IsMFiler(p));
            break;
        case 142: {
            // An amount exactly at the maximum shows nothing. The note is filled from the table's
            // text each time and not from the label, because the label has already lost its
            // placeholder after the first fill.
            const bool boven = Item(0, p, 382) > MaximumScholingsuitgaven();
            Toon("Ergafmaxaang", boven);
            Toon("lafzetstudiekst", boven);
            // The note names the maximum of the fiscal parameters.
            for (const TPaginaToelichting& t : ToelichtingenVanDoos(m_doos))
                if (boven && qstrcmp(t.naam, "lafzetstudiekst") == 0)
                    ZetTekst(t.naam,
                             QString::fromUtf8(t.tekst).arg(ZetDuizendtallen(QString::number(MaximumScholingsuitgaven()))));
            Toon("KgAftrekNedPerStudie", IsMFiler(p));
            break;
        }
        case 127:
            if (auto* label = qobject_cast<TNewLabel*>(Control(QStringLiteral("LWarningVerschilB_WV"))))
                label->SetLabelOpmaak(Invoer(p, 6396) != 0 ? loAttentie : loGeen);
            break;
        default: break;
    }
}

// Controls of a page that show a text of their own rather than a bound value.
void TSpecialePagina::BouwExtra()
{
    // This runs before the controls below are made, so a note that names one of those also lands
    // here, ahead of its control.
    PlaatsToelichtingen(QString());
    // The filled-state markers: each goes to the box it names when clicked.
    for (const TGevuldMarkering& m : MarkeringenVanDoos(m_doos)) {
        auto* marker = new TTavGevuld(m_inhoud);
        marker->Hyperlink = QString::fromLatin1(m.link);
        marker->setCursor(Qt::PointingHandCursor);
        const QString naam = QString::fromLatin1(m.control);
        Plaats(marker, naam, Bijschrift(naam));
        // At the right of its column, where the figures above it end.
        marker->move(marker->x() + WaardeBreedte - marker->width(), marker->y() + 3);
        // The callback is looked up at the click, so it may be set after the page is built;
        // without one the click does nothing. The same holds for the buttons below.
        connect(marker, &TTavGevuld::clicked, this, [this, marker] {
            if (OnLink) OnLink(marker->Hyperlink);
        });
    }
    // The text labels are made empty here and get their text in PasRegelsToe under the same name.
    // ZetTekst ignores a name it cannot find, so a new label needs its case, spelled alike, in
    // both switches.
    switch (m_soort) {
        case 101: {
            auto* label = new TPaginaCalcLabel(m_inhoud);
            // The same width as the value labels from the table, so that the figure ends in line
            // with theirs.
            label->setFixedWidth(WaardeBreedte);
            Plaats(label, QStringLiteral("clMaxReiskosten"), Bijschrift(QStringLiteral("clMaxReiskosten")));
            break;
        }
        case 106: {
            // Made for everyone with a fixed text; the age rule in PasRegelsToe decides whether it
            // shows.
            auto* etiket = new TTavEtiket(m_inhoud);
            etiket->SetLines({QStringLiteral("Geen toevoeging, is"), QStringLiteral("pensioengerechtigd")});
            Plaats(etiket, QStringLiteral("eeTeOudFOR"), QString(), etiket->height());
            break;
        }
        case 109: MaakTekstLabel(QStringLiteral("Lmaxres")); break;
        case 110:
            MaakTekstLabel(QStringLiteral("NlSchuldEind"));
            MaakTekstLabel(QStringLiteral("NlPartnerOFAangever"));
            break;
        case 117:
            MaakTekstLabel(QStringLiteral("NlDagenPhAow"));
            MaakTekstLabel(QStringLiteral("NlDagenPHAwbz"));
            break;
        case 127: MaakTekstLabel(QStringLiteral("LWarningVerschilB_WV"))->SetCaption(QStringLiteral("Verschil")); break;
        case 135:
            MaakKnop(QStringLiteral("bbImportAang"), QStringLiteral("Aanslagen importeren uit Eka's/SBA's"), [this] {
                if (OnImporteerAanslagen) OnImporteerAanslagen();
            });
            break;
        case 122:
            MaakKnop(QStringLiteral("LBstappenplan"), QStringLiteral("Stappenplan Winstaangifte (Help)"), [this] {
                if (OnHelpOnderwerp) OnHelpOnderwerp(QStringLiteral("Winstaangifte_stappenplan"));
            });
            break;
        default: break;
    }
}
