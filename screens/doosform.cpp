/*
 * Puts a card box on screen: TDoos shows its cards either in a TDsGrid with totals below it or one
 * at a time in a TFrameDoos, while TDoosKaarten keeps the list of slots. LaadCode is the way in:
 * it cleans up the store, sets the row, chooses grid or frame, and for the grid builds columns,
 * binds cells to cards and places the totals. CalcDoosLokaal later runs the box's routine over the
 * cards and TelKolommen writes the sums through the TDsCalc labels. The grid calls back into the
 * box when its layout changes and when the cursor leaves it forwards.
 */
#include "screens/doosform.h"

#include "foundation/errormessage.h"
#include "foundation/tavberichten.h"
#include "foundation/tavform.h"
#include "returndoc/doostabel.h"
#include "screens/doosdialog.h"
#include "screens/doosframeform.h"
#include "shell/hoofdberichten.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLayout>

namespace {

// Room kept free at the right of a box's grid on its page.
constexpr int kRechterRand = 8;

// Holds the wait cursor for as long as the object lives, so every way out of a function restores
// it. Qt stacks these cursors, so set and restore must pair; both test for a QApplication, since
// other application objects have no override cursor.
struct TWachtCursor {
    TWachtCursor()
    {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TWachtCursor()
    {
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::restoreOverrideCursor();
    }
};

// Shift+F1 in the grid only beeps.
bool IsShiftF1(const QEvent* e)
{
    if (e->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<const QKeyEvent*>(e);
    return k->key() == Qt::Key_F1 && (k->modifiers() & Qt::ShiftModifier);
}

}  // namespace

// --- TDsCalc -----------------------------------------------------------------------

TDsCalc::TDsCalc(QWidget* parent) : TBindbaarCalcLabel(parent)
{
    SetLabelOpmaak(loGetal);
    OpmaakGrootte = 9;
}

// Asks the form, by message, to bind this label to the total of the item, then looks up the
// resulting variable so that ZetWaarde can write to it directly.
void TDsCalc::Koppel(int item)
{
    m_item = item;
    // Drops the old binding first, so a refused request does not leave the label writing to the
    // previous box's total.
    m_variabele = TVariabele();
    QWidget* form = EigenForm(this);
    if (!form) return;
    const intptr_t wParam = static_cast<intptr_t>((static_cast<uint32_t>(TCalcLabel::HetType()) << 16) |
                                                  (static_cast<uint32_t>(item) & 0xFFFF));
    // The address is turned into TBindbaarControl before it becomes a number, because a base class
    // can lie at another address than the label; the receiver must read it back as that type.
    // sendEvent returns only after handling, so a message on the stack is enough and its result
    // can be read at once.
    TTavBericht bericht(tavbericht::KoppelCalcLabel, wParam,
                        reinterpret_cast<intptr_t>(static_cast<TBindbaarControl*>(this)));
    QCoreApplication::sendEvent(form, &bericht);
    if (bericht.Resultaat == 0) return;
    // The form bound this label in the active list: keep that variable.
    if (TVarList* lijst = GlobaleVarList()) {
        // Searches from the newest entry down, so when this label occurs more than once in the
        // list, the latest binding wins.
        for (int i = lijst->VulPunt() - 1; i >= 1; --i) {
            const TTransClass& k = lijst->Koppeling(i);
            if (k.Control == this && k.HeeftVariabele) {
                m_variabele = k.Variabele;
                break;
            }
        }
    }
}

void TDsCalc::Ontkoppel()
{
    m_item = 0;
    m_variabele = TVariabele();
    SetKolomGrid(nullptr);
    SetKolomNr(-1);
    hide();
}

// Writes the total to its bound variable and shows the same number on the label in one step, so
// the two stay equal.
void TDsCalc::ZetWaarde(int32_t waarde)
{
    m_variabele.SchrijfInt(waarde);
    TWaardeRecord w;
    w.Type = valInt;
    w.Int = waarde;
    ToonWaarde(w);
}

// --- TDsGrid -----------------------------------------------------------------------

TDsGrid::TDsGrid(TDoos* doos) : TKolomGrid(doos), m_doos(doos)
{
    setObjectName(QStringLiteral("DsGrid"));
    NaLayout = [this] { m_doos->NaGridLayout(); };
    VoorVerlaten = [this](int richting) {
        if (richting != 1 || !MagRijToevoegen()) return false;
        // The count before adding is also the zero-based number of the row to come: with 20 cards
        // the new one is row 20. At a full store the count does not change and the cursor is not
        // sent to a row that does not exist.
        const int rijen = m_doos->Kaarten().AantalKaarten();
        VoegRijToe();
        // The cursor goes on into the new row.
        if (m_doos->Kaarten().AantalKaarten() > rijen) GaNaarCel(0, rijen);
        return true;
    };
}

bool TDsGrid::MagRijToevoegen() const
{
    return m_doos->Kaarten().Gekoppeld() && m_doos->Kaarten().MagRijToevoegen(m_doos->MaxRijCount());
}

// A 0 from NieuweKaart is passed on as it is; VoegKaartToe then shows its own short message and
// adds nothing.
void TDsGrid::VoegRijToe() { m_doos->VoegKaartToe(m_doos->NieuweKaart()); }

void TDsGrid::PlaatsLabels()
{
    const int onder = y() + height();
    for (int i = 0; i < doos::AantalTotalen; ++i) {
        TDsLijn* lijn = m_doos->Lijn(i);
        TDsCalc* totaal = m_doos->Totaal(i);
        if (lijn->KolomGrid() == this) lijn->move(lijn->x(), onder + 1);
        if (totaal->KolomGrid() == this) totaal->move(totaal->x(), onder + lijn->LijnDikte() + 2);
    }
}

bool TDsGrid::event(QEvent* e)
{
    if (IsShiftF1(e)) {
        QApplication::beep();
        return true;
    }
    return TKolomGrid::event(e);
}

// The cell editor is a widget of its own and gets its keys directly, so event() above does not see
// Shift+F1 typed there.
bool TDsGrid::eventFilter(QObject* o, QEvent* e)
{
    if (o == Editor() && IsShiftF1(e)) {
        QApplication::beep();
        return true;
    }
    return TKolomGrid::eventFilter(o, e);
}

// --- TDoos ---------------------------------------------------------------------------

TDoos::TDoos(QWidget* parent) : QFrame(parent)
{
    // With a parent the card frame becomes a sibling of the box, so that it can cover the box's
    // place on the page. It works on the box's own card list through the pointer.
    m_frame = new TFrameDoos(parent ? parent : this, &m_kaarten);
    m_frame->LijstActie = [this] { ToonAlsLijst(); };
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    TCode leeg;
    InitCode(leeg);
    m_kaarten.ZetRegel(leeg, QString());
    LeegKaart(HuidigeKaart());
    // The grid must exist before the background is set: the change of palette can reach
    // changeEvent, which uses m_grid.
    m_grid = new TDsGrid(this);
    SetAchtergrondKleur(MaakKleur(255, 255, 255));
    for (int i = 0; i < doos::AantalTotalen; ++i) {
        auto* t = new TDsCalc(this);
        t->setObjectName(QStringLiteral("DsCalc%1").arg(i));
        m_totalen[static_cast<size_t>(i)] = t;
        auto* l = new TDsLijn(this);
        l->setObjectName(QStringLiteral("DsLijn%1").arg(i));
        m_lijnen[static_cast<size_t>(i)] = l;
    }
    m_grid->move(m_leftMargin, m_topMargin);
    // Walks all totals and lines, so it has to come after the loop that makes them.
    WisVelden();
    m_frame->hide();
}

TDoos::~TDoos()
{
    // The frame lives with the box's owner; it must not outlive the card
    // list it shares.
    if (m_frame && m_frame->parent() != this) delete m_frame.data();
}

void TDoos::SetTekstKleur(TKleur kleur)
{
    m_tekstKleur = kleur;
    for (TDsLijn* l : m_lijnen) l->SetColor(kleur);
    for (TDsCalc* t : m_totalen) t->PasOpmaakToe(loGetal, m_grid->font().pointSize(), m_grid->font().family());
    if (m_frame) m_frame->HerstelLabelOpmaak();
}

TKleur TDoos::AchtergrondKleur() const
{
    const QColor c = palette().color(QPalette::Window);
    return MaakKleur(c.red(), c.green(), c.blue());
}

void TDoos::SetAchtergrondKleur(TKleur kleur)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(Rood(kleur), Groen(kleur), Blauw(kleur)));
    setPalette(p);
    if (m_frame) m_frame->ZetAchtergrond(kleur);
}

void TDoos::SetTopMargin(int marge)
{
    m_topMargin = marge;
    m_grid->move(m_grid->x(), marge);
}

void TDoos::SetLeftMargin(int marge)
{
    m_leftMargin = marge;
    m_grid->move(marge, m_grid->y());
}

void TDoos::SetMaxRijCount(int rijen)
{
    m_maxRijCount = std::max(rijen, 1);
    // A grid that shows cards changes the rows it shows; its cards stay.
    if (m_grid->KolomCount() > 0 && !m_kolommen.empty()) {
        // The first number is the rows that exist, the second the rows in view. A grid of 25 rows
        // with a maximum of 20 keeps its 25 rows and shows 20; with a maximum of 30 it grows to
        // 30.
        m_grid->Maten().ZetRijen(std::max(m_grid->RijCount(), m_maxRijCount), m_maxRijCount);
        m_grid->SetSizeGridGoed();
    }
}

void TDoos::ZetControls(TTavCustomLabel* kopLabel, QLabel* tekstControl, TTavEtiket* toelichting, QLabel* tweedeLabel)
{
    m_kopLabel = kopLabel;
    m_tekstControl = tekstControl;
    m_toelichting = toelichting;
    m_tweedeLabel = tweedeLabel;
}

void TDoos::KoppelGegevens(TKaartenbak* bak, TCodeOpvraag opvraag) { m_kaarten.KoppelGegevens(bak, std::move(opvraag)); }

// Depends on the row now in m_kaarten, so after a change of box it must be asked after ZetRegel.
bool TDoos::ToontFrame() const { return m_kaarten.Regel().Soort == doos::SoortKaartFrame && !m_lijstModus; }

void TDoos::Wis()
{
    WisVelden();
    // The list holds variables made on cards of the previous load. It must start again before new
    // cells are bound, as the clean-up may have put other cards in those slots.
    if (TVarList* lijst = GlobaleVarList()) lijst->Herstart();
}

void TDoos::WisVelden()
{
    m_laatsteRij = -1;
    for (TDsCalc* t : m_totalen) t->Ontkoppel();
    for (TDsLijn* l : m_lijnen) {
        l->SetKolomGrid(nullptr);
        l->SetKolomNr(-1);
        l->hide();
    }
    m_kaarten.WisLijst();
}

void TDoos::RuimKaartenOp() { m_kaarten.RuimKaartenOp(); }

void TDoos::LaadCode(const TCode& regel, const QString& persoonLetters)
{
    TWachtCursor wacht;
    // Comes first because loading takes only cards in use: it is the clean-up that turns freshly
    // filled new cards into cards in use.
    RuimKaartenOp();
    // Compared before ZetRegel overwrites the old row. On a reload of the same box the conversion
    // notice has to stay, since the markers were cleared at the first load and will not be found
    // again.
    const bool zelfdeDoos = regel.Code == m_kaarten.Regel().Code && persoonLetters.left(1) == m_kaarten.PersoonLetters();
    if (!zelfdeDoos) m_conversieGetoond = false;
    m_kaarten.ZetRegel(regel, persoonLetters);
    HuidigeCode() = regel;
    if (regel.SchermNummer == doos::SchermGeneriek) {
        Wis();
        if (ToontFrame()) {
            if (m_frame->Code() != regel.Code) {
                m_frame->SetTabIndex(0);
            } else if (m_frameLetters != m_kaarten.PersoonLetters()) {
                // Each person returns to his own last tab of this box.
                const int tab = m_frame->TabIndex();
                // Swaps the tab on screen with the saved one. With the first person on tab 3 and 0
                // saved, the second person gets tab 0 and 3 is saved; on the way back 3 is shown
                // again.
                m_frame->SetTabIndex(m_bewaardeTab);
                m_bewaardeTab = tab;
            }
            m_frame->ZetCode(regel.Code);
            m_frameLetters = m_kaarten.PersoonLetters();
            m_grid->hide();
            m_frame->setGeometry(x(), y(), m_frame->width(), m_frame->height());
            m_frame->Toon();
            m_frame->show();
            m_frame->raise();
        } else {
            m_frame->hide();
            m_grid->show();
            BouwKolommen();
            // Walks the card list, so it can only follow BouwKolommen, which fills that list.
            WisConversieMarkeringen();
        }
    } else {
        m_frame->hide();
    }
    // Last, because the hint is placed by the grid's position and the box's width, which are
    // settled only now.
    ToonTeksten();
}

void TDoos::ToonTeksten()
{
    const TCode& r = m_kaarten.Regel();
    if (m_toelichting) m_toelichting->SetLines(r.Toelichting.split(QStringLiteral("\r\n")));
    // The short code is padded to 9 characters, so in a fixed-width font the titles of different
    // boxes start at the same place.
    if (m_kopLabel) m_kopLabel->SetCaption(r.KorteCode.leftJustified(9, u' ') + r.Titel);
    if (m_tekstControl) m_tekstControl->setText(r.Groep);
    if (!m_tweedeLabel) return;
    const QString verplicht = r.Opmerking;
    if (r.SchermNummer == doos::SchermGeneriek && !verplicht.isEmpty()) {
        m_tweedeLabel->setParent(this);
        m_tweedeLabel->setText(verplicht + u' ');
        m_tweedeLabel->adjustSize();
        const int boven = ToontFrame() ? m_topMargin - m_tweedeLabel->height() - 30
                                       : m_grid->y() - m_tweedeLabel->height();
        // Right-aligned over the grid.
        m_tweedeLabel->show();
        // MetHintBreedte leaves out a hidden label, so the label had to be shown first. A box of
        // 400 with a hint of 460 becomes 460 wide and the hint starts at 0.
        resize(MetHintBreedte(width()), height());
        m_tweedeLabel->move(width() - m_tweedeLabel->width(), std::max(0, boven));
    } else {
        m_tweedeLabel->hide();
    }
}

void TDoos::BouwKolommen()
{
    m_kolommen = BouwKolomDefs(m_kaarten.Regel());
    const int n = static_cast<int>(m_kolommen.size());
    // Sets the grid's largest width before columns and rows are laid out.
    ZetGridRuimte();
    m_grid->Maten().SetFixedRows(1);
    m_grid->ZetAfmetingen(n, m_maxRijCount, n, m_maxRijCount);
    for (int i = 0; i < n; ++i) {
        const TKolomDef& d = m_kolommen[static_cast<size_t>(i)];
        ZetKolomDef(m_grid, i, d, d.Validatie);
    }
    KoppelCalcLabels();
    LaadKaarten();
    // Links totals and lines to their columns before the final sizing, because PlaatsLabels moves
    // only labels that are linked to the grid.
    PlaatsCalcLabels();
    m_grid->SetSizeGridGoed();
}

void TDoos::ZetGridRuimte()
{
    // The grid stays within the page that holds the box; the box follows the
    // page's width, so a page that widens after loading widens the grid.
    QWidget* pagina = parentWidget();
    if (!pagina) return;
    // The filter is installed once per page. If the box moves to another page, events from the old
    // one are ignored, because eventFilter compares with the present parent.
    if (m_gevolgdePagina != pagina) {
        pagina->installEventFilter(this);
        m_gevolgdePagina = pagina;
    }
    // A page of 800 with the box at 10 and a left margin of 5 leaves 800 - 10 - 10 - 8 = 772.
    m_grid->MaxBreedte = std::max(0, pagina->width() - std::max(x(), 0) - 2 * m_leftMargin - kRechterRand);
}

bool TDoos::eventFilter(QObject* o, QEvent* e)
{
    if (o == parentWidget() && e->type() == QEvent::Resize && !m_kolommen.empty()) {
        const int oud = m_grid->MaxBreedte;
        ZetGridRuimte();
        // A page that only changes in height leaves the width as it was and needs no new layout.
        if (m_grid->MaxBreedte != oud) m_grid->SetSizeGridGoed();
    }
    return QFrame::eventFilter(o, e);
}

void TDoos::KoppelCalcLabels()
{
    const TCode& r = m_kaarten.Regel();
    for (int i = 0; i < doos::AantalTotalen; ++i) {
        // A total is bound whenever its item number is set, even when its amount has no column.
        // TelKolommen still writes such a sum, but PlaatsCalcLabels does not show it.
        if (r.ItemNummers[i] == 0) continue;
        TDsCalc* totaal = m_totalen[static_cast<size_t>(i)];
        totaal->setText(QString());
        totaal->Koppel(r.ItemNummers[i]);
    }
}

void TDoos::PlaatsCalcLabels()
{
    for (int kolom = 0; kolom < static_cast<int>(m_kolommen.size()); ++kolom) {
        const int t = m_kolommen[static_cast<size_t>(kolom)].TotaalKolom;
        if (t < 0) continue;
        TDsCalc* totaal = m_totalen[static_cast<size_t>(t)];
        TDsLijn* lijn = m_lijnen[static_cast<size_t>(t)];
        totaal->SetKolomGrid(m_grid);
        totaal->SetKolomNr(kolom);
        totaal->show();
        lijn->SetKolomGrid(m_grid);
        lijn->SetKolomNr(kolom);
        lijn->show();
    }
}

void TDoos::LaadKaarten()
{
    const int aantal = m_kaarten.LaadKaartenInGebruik();
    // The last filled row, where SetFocus puts the cursor; -1 when the box has no cards in use.
    m_laatsteRij = aantal - 1;
    // Keeps one empty row below the filled ones: with a maximum of 20, 20 cards give 21 rows,
    // while 19 cards fit in the 20 rows already there.
    if (aantal >= m_maxRijCount) m_grid->Maten().ZetRijen(aantal + 1, m_maxRijCount);
    m_kaarten.VulAanTot(m_grid->RijCount());
    for (int rij = 0; rij < m_kaarten.AantalKaarten(); ++rij) KoppelKaartAanRij(m_kaarten.Kaarten()[static_cast<size_t>(rij)], rij, false);
}

int TDoos::NieuweKaart() { return m_kaarten.NieuweKaart(); }

void TDoos::VoegKaartToe(int slot)
{
    if (slot == 0) {
        ToonMelding(KaartenbakVolKorteMelding(), TMsgDlgType::mtWarning, mb::OK, 0);
        return;
    }
    // Taken before the card joins the list, so it is the new card's row. With 20 rows all holding
    // a card it is 20, and the grid grows to 21 before the cells of that row are bound.
    const int rij = m_kaarten.AantalKaarten();
    if (rij >= m_grid->RijCount()) {
        m_grid->Maten().ZetRijen(rij + 1, m_maxRijCount);
        if (m_grid->RijCount() > m_maxRijCount) m_grid->SetSizeGridGoed();
    }
    m_kaarten.VoegToe(slot);
    KoppelKaartAanRij(slot, rij, true);
}

void TDoos::KoppelKaartAanRij(int slot, int rij, bool schrijf)
{
    // A reference into the store, not a copy, so the cells edit the card itself.
    TKaart& kaart = m_kaarten.Bak()->Kaart(slot);
    for (int kolom = 0; kolom < static_cast<int>(m_kolommen.size()); ++kolom) {
        TTransClass& k = KoppelKaartVeld(m_grid, kolom, rij, kaart, m_kolommen[static_cast<size_t>(kolom)]);
        // A row added while the box is on screen gets its cell values at once; LaadKaarten only
        // binds.
        if (schrijf) m_grid->ZetWaarde(kolom, rij, VarNaarWaarde(k));
    }
}

void TDoos::WisConversieMarkeringen()
{
    // Only ever switches the notice on; switching it off is left to LaadCode when another box is
    // loaded.
    if (m_kaarten.WisConversieMarkeringen()) m_conversieGetoond = true;
}

void TDoos::CalcDoosLokaal(TKaartRoutine routine)
{
    // Kept even when nothing is calculated below, since the list dialog asks the calling box for
    // its routine.
    m_routine = std::move(routine);
    if (m_kaarten.Regel().SchermNummer != doos::SchermGeneriek || !m_kaarten.Gekoppeld()) return;
    m_kaarten.RekenKaartenLokaal(m_routine);
    if (m_tweedeLabel && m_tweedeLabel->isVisible()) m_tweedeLabel->setText(m_kaarten.Regel().Opmerking);
    // Counted after the walk over the cards, as the routine may have changed their amounts.
    TelKolommen();
    if (ToontFrame()) m_frame->VoegTabToeAlsGevuld();
}

void TDoos::TelKolommen()
{
    // The card frame shows no totals.
    if (!m_kaarten.Gekoppeld() || ToontFrame()) return;
    const TCode& r = m_kaarten.Regel();
    for (int i = 0; i < doos::AantalTotalen; ++i)
        if (r.ItemNummers[i] != 0) m_totalen[static_cast<size_t>(i)]->ZetWaarde(m_kaarten.KolomTotaal(i));
}

void TDoos::SetAlleenLezen(bool alleenLezen)
{
    m_grid->SetAlleenLezen(alleenLezen);
    if (m_frame) m_frame->ZetAlleenLezen(alleenLezen);
}

void TDoos::ToonAlsLijst()
{
    TfrmDoos::ToonVoorDoos(this);
}

void TDoos::SetFocus()
{
    if (ToontFrame()) {
        m_frame->setFocus();
        return;
    }
    int kolom = 0;
    while (kolom < m_grid->KolomCount() && m_grid->IsAlleenLezenKolom(kolom)) ++kolom;
    // When all columns are read-only the search ends one past the last, and min brings it back: 3
    // columns give 2. Without filled cards m_laatsteRij is -1 and the cursor goes to row 0.
    m_grid->GaNaarCel(std::min(kolom, m_grid->KolomCount() - 1), std::max(m_laatsteRij, 0));
    m_grid->setFocus();
}

bool TDoos::KanFocusNemen() const
{
    return !ToontFrame() && m_grid->KanInvoeren();
}

void TDoos::SetBounds(int x, int y, int w, int h)
{
    setGeometry(x, y, w, h);
    // Moved along only as a sibling, when both positions count from the same parent; for a frame
    // inside the box these coordinates would be wrong.
    if (m_frame && m_frame->parentWidget() == parentWidget()) m_frame->move(x, y);
}

void TDoos::changeEvent(QEvent* e)
{
    QFrame::changeEvent(e);
    // A colour change of the box reaches its grid and its card frame.
    if (e->type() == QEvent::PaletteChange) {
        m_grid->setPalette(palette());
        // A frame beside the box does not inherit its palette and has to be given it; a frame
        // inside the box gets it from Qt.
        if (m_frame && m_frame->parentWidget() != this) m_frame->setPalette(palette());
    }
}

void TDoos::moveEvent(QMoveEvent* e)
{
    QFrame::moveEvent(e);
    // Also catches moves that do not go through SetBounds, such as those made by a layout.
    if (m_frame && m_frame->parentWidget() == parentWidget()) m_frame->move(pos());
}

int TDoos::MetHintBreedte(int breedte) const
{
    // A hint shown over the grid that is wider than the box widens it.
    if (m_tweedeLabel && m_tweedeLabel->parentWidget() == this && !m_tweedeLabel->isHidden())
        return std::max(breedte, m_tweedeLabel->width());
    return breedte;
}

void TDoos::NaGridLayout()
{
    // Inside a layout the layout decides the box's size; elsewhere the box fits itself around the
    // grid, with three default rows below it for lines and totals. A top margin of 10, a grid of
    // 400 and rows of 20 give 470.
    if (!parentWidget() || !(parentWidget()->layout() && parentWidget()->layout()->indexOf(this) >= 0))
        resize(MetHintBreedte(m_grid->width() + 2 * m_leftMargin),
               m_topMargin + m_grid->height() + 3 * m_grid->Maten().DefaultRowHeight());
    // Done in both cases, because the totals must follow the grid's bottom edge even when the box
    // keeps its size.
    m_grid->PlaatsLabels();
}
