/*
 * Shows the cards of a box one at a time: a row of numbered tabs picks the card, and a panel under
 * it holds one small grid for each field, plus fixed grids for address, place and country code.
 * The tab index is also the position in the card list that TDoosKaarten holds, so the two must
 * stay in step. Toon loads the cards, builds the fields and binds the chosen card, in that order,
 * since binding needs both a valid tab index and the built fields. A tab change by the user
 * repeats only the binding, through a refresh of the owning form or directly when there is none.
 */
#include "screens/doosframeform.h"

#include "controls/basiscontrolsform.h"
#include "foundation/formhulp.h"
#include "foundation/tavform.h"
#include "foundation/varbinding.h"

#include <QTabBar>

namespace {
constexpr int Marge = 8;
constexpr int VeldLinks = 170;
constexpr int RijAfstand = 4;

// Gives the grid one column per definition and a heading row only with kopRij. The validation goes
// through PositiefSoort instead of being taken straight from the definition.
void RichtGridIn(TKolomGrid* grid, const std::vector<TKolomDef>& defs, bool kopRij)
{
    const int n = static_cast<int>(defs.size());
    grid->Maten().SetFixedRows(kopRij ? 1 : 0);
    grid->ZetAfmetingen(n, 1, n, 1);
    for (int i = 0; i < n; ++i) {
        const TKolomDef& d = defs[static_cast<size_t>(i)];
        ZetKolomDef(grid, i, d, PositiefSoort(d.Validatie));
    }
    grid->SetSizeGridGoed();
}
}  // namespace

// The search starts at the parent, so a form passed in is never its own answer. The result is null
// when w is null or no form lies above it.
TTavBasisForm* EigenForm(const QWidget* w)
{
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* f = qobject_cast<TTavBasisForm*>(p)) return f;
    return nullptr;
}

// The validation is a separate argument because a caller may want another one than def.Validatie,
// as RichtGridIn does.
void ZetKolomDef(TKolomGrid* grid, int kolom, const TKolomDef& def, TvalType validatie)
{
    TColObject& k = grid->Kolom(kolom);
    grid->SetKolomValidatie(kolom, validatie);
    k.SetMaxKars(def.Breedte);
    grid->SetKolomKopRegel(kolom, def.Kop);
    grid->SetKolomReadonly(kolom, def.AlleenLezen);
    if (!def.SpecialeTekens.isEmpty()) k.SetSpecStr(def.SpecialeTekens);
    k.ValutaDisp = def.ValutaWeergave;
}

// Amounts are bound as numbers and every other field as text, so def must be the definition the
// column was set up with.
TTransClass& KoppelKaartVeld(TKolomGrid* grid, int kolom, int rij, TKaart& kaart, const TKolomDef& def)
{
    return def.Veld == TKaartVeld::Bedrag ? KoppelGridGetal(kolom, rij, grid, KaartVariabele(kaart, def))
                                          : KoppelGridTekst(kolom, rij, grid, KaartVariabele(kaart, def));
}

TFrameDoos::TFrameDoos(QWidget* parent, TDoosKaarten* kaarten) : QFrame(parent), m_kaarten(kaarten)
{
    setObjectName(QStringLiteral("FrameDoos"));
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabControl1"));
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(true);
    m_panel = new TTavPanel(this);
    m_panel->setObjectName(QStringLiteral("TavPanel1"));
    m_panel->setFrameShape(QFrame::StyledPanel);
    m_panel->setAutoFillBackground(true);
    // The label and grid pairs are made once and reused for every box; BouwVelden shows as many as
    // the box has fields and hides the rest.
    for (int i = 0; i < doos::AantalVeldSlots; ++i) {
        auto* label = new TNewLabel(m_panel);
        label->setObjectName(QStringLiteral("NewLabel%1").arg(i + 1));
        auto* grid = new TKolomGrid(m_panel);
        grid->setObjectName(QStringLiteral("KolomGrid%1").arg(i + 1));
        label->hide();
        grid->hide();
        m_labels[static_cast<size_t>(i)] = label;
        m_grids[static_cast<size_t>(i)] = grid;
    }
    m_nlAdres = new TNewLabel(m_panel);
    m_nlAdres->setObjectName(QStringLiteral("NlAdres"));
    m_nlAdres->SetCaption(QStringLiteral("Adres"));
    m_adresGrid = new TKolomGrid(m_panel);
    m_adresGrid->setObjectName(QStringLiteral("AdresGrid"));
    RichtGridIn(m_adresGrid, AdresDefs(), true);
    m_nlPlaats = new TNewLabel(m_panel);
    m_nlPlaats->setObjectName(QStringLiteral("NlPlaats"));
    m_nlPlaats->SetCaption(QStringLiteral("Postc/plaats"));
    m_plaatsGrid = new TKolomGrid(m_panel);
    m_plaatsGrid->setObjectName(QStringLiteral("PlaatsGrid"));
    RichtGridIn(m_plaatsGrid, PlaatsDefs(), true);
    m_nlLandcode = new TNewLabel(m_panel);
    m_nlLandcode->setObjectName(QStringLiteral("NlLandcode"));
    m_nlLandcode->SetCaption(QStringLiteral("Landcode"));
    m_landGrid = new TKolomGrid(m_panel);
    m_landGrid->setObjectName(QStringLiteral("KgLandCode"));
    RichtGridIn(m_landGrid, {LandDef()}, false);
    m_sbVertikaal = new TTavSpeedButton(m_panel);
    m_sbVertikaal->setObjectName(QStringLiteral("sbVertikaal"));
    m_sbVertikaal->setText(QStringLiteral("Lijst"));
    m_sbVertikaal->setToolTip(QStringLiteral("Weergeven als lijst"));
    connect(m_sbVertikaal, &QToolButton::clicked, this, [this] {
        if (LijstActie) LijstActie();
    });
    // Qt also sends this signal when code adds, removes or selects tabs. The m_tabsBouwen flag
    // keeps those changes from being handled as a choice by the user, and index is -1 when no tab
    // is left.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (m_tabsBouwen || index < 0 || index == m_tabIndex) return;
        TTavBasisForm* form = EigenForm(this);
        // The input of the active field must be accepted before the tab
        // changes; otherwise the tab stays.
        if (form && !form->RondInvoerAf()) {
            m_tabsBouwen = true;
            m_tabs->setCurrentIndex(m_tabIndex);
            m_tabsBouwen = false;
            return;
        }
        // Must be set before the refresh or binding below, because HuidigeKaart reads the card
        // from it.
        m_tabIndex = index;
        if (form) {
            form->VerversVerzoek();
        } else {
            KoppelKaart();
            ToonAlleVariabelen();
        }
    });
    for (QWidget* w : {static_cast<QWidget*>(m_nlAdres), static_cast<QWidget*>(m_adresGrid),
                       static_cast<QWidget*>(m_nlPlaats), static_cast<QWidget*>(m_plaatsGrid),
                       static_cast<QWidget*>(m_nlLandcode), static_cast<QWidget*>(m_landGrid)})
        w->hide();
    resize(560, 200);
}

void TFrameDoos::Toon()
{
    LaadKaarten();
    BouwVelden();
    KoppelKaart();
}

// After the cards in use comes one new card, so the last tab offers room for input. Slot 0 means
// the store is full, and then there is no extra tab.
void TFrameDoos::LaadKaarten()
{
    m_kaarten->LaadKaartenInGebruik();
    const int slot = m_kaarten->NieuweKaart();
    if (slot != 0) m_kaarten->VoegToe(slot);
    ZetTabs();
}

void TFrameDoos::ZetTabs()
{
    m_tabsBouwen = true;
    const int aantal = m_kaarten->AantalKaarten();
    // Keeps the index inside the list: index 4 with 3 cards becomes 2. Without cards it becomes 0,
    // which HuidigeKaart still answers with 0.
    m_tabIndex = std::max(0, std::min(m_tabIndex, aantal - 1));
    while (m_tabs->count() < aantal) m_tabs->addTab(QString::number(m_tabs->count() + 1));
    while (m_tabs->count() > aantal) m_tabs->removeTab(m_tabs->count() - 1);
    if (aantal > 0) m_tabs->setCurrentIndex(m_tabIndex);
    m_tabsBouwen = false;
}

// Returns the slot number in the store, not the position in the list; 0 means no card.
int TFrameDoos::HuidigeKaart() const
{
    if (m_tabIndex < 0 || m_tabIndex >= m_kaarten->AantalKaarten()) return 0;
    return m_kaarten->Kaarten()[static_cast<size_t>(m_tabIndex)];
}

int TFrameDoos::TabIndex() const { return m_tabIndex; }

// Selects without binding: the flag silences the tab handler, so the caller has to bind the card
// afterwards. An index beyond the last tab is kept until ZetTabs limits it.
void TFrameDoos::SetTabIndex(int index)
{
    m_tabIndex = std::max(index, 0);
    if (m_tabIndex < m_tabs->count()) {
        m_tabsBouwen = true;
        m_tabs->setCurrentIndex(m_tabIndex);
        m_tabsBouwen = false;
    }
}

int TFrameDoos::AantalTabs() const { return m_tabs->count(); }

QString TFrameDoos::TabTekst(int index) const { return m_tabs->tabText(index); }

void TFrameDoos::BouwVelden()
{
    const TCode& regel = m_kaarten->Regel();
    m_velden = BouwVeldDefs(regel);
    // Counts the slots filled so far. Herschik and KoppelKaart use it as their upper limit, so it
    // has to match the fields just built.
    m_volgendVeld = 0;
    for (const TKolomDef& d : m_velden) VoegVeldToe(d);
    for (int i = m_volgendVeld; i < doos::AantalVeldSlots; ++i) {
        m_labels[static_cast<size_t>(i)]->hide();
        m_grids[static_cast<size_t>(i)]->hide();
    }
    const bool adres = regel.HeeftAdres != 0;
    m_nlAdres->setVisible(adres);
    m_adresGrid->setVisible(adres);
    m_nlPlaats->setVisible(regel.Locatie != 0);
    m_plaatsGrid->setVisible(regel.Locatie != 0);
    m_nlLandcode->setVisible(regel.Locatie == 2);
    m_landGrid->setVisible(regel.Locatie == 2);
    Herschik();
}

void TFrameDoos::VoegVeldToe(const TKolomDef& def)
{
    // Fields beyond the available slots are dropped, which also keeps KoppelKaart within both
    // arrays.
    if (m_volgendVeld >= doos::AantalVeldSlots) return;
    TNewLabel* label = m_labels[static_cast<size_t>(m_volgendVeld)];
    TKolomGrid* grid = m_grids[static_cast<size_t>(m_volgendVeld)];
    label->SetCaption(def.Kop);
    label->show();
    RichtGridIn(grid, {def}, false);
    grid->show();
    ++m_volgendVeld;
}

void TFrameDoos::Herschik()
{
    int y = Marge;
    int breedte = 0;
    auto plaats = [&](QWidget* label, QWidget* grid) {
        // Hidden rows take no space. isVisible would be false for every grid while the frame
        // itself is not yet on screen, hence the test relative to the panel.
        if (!grid->isVisibleTo(m_panel)) return;
        const int h = std::max(grid->height(), label->height());
        // Centres the label on its row: a label of 16 beside a grid of 24 moves down 4.
        label->move(Marge, y + (h - label->height()) / 2);
        grid->move(VeldLinks, y);
        breedte = std::max(breedte, VeldLinks + grid->width());
        y += h + RijAfstand;
    };
    for (int i = 0; i < m_volgendVeld; ++i) plaats(m_labels[static_cast<size_t>(i)], m_grids[static_cast<size_t>(i)]);
    plaats(m_nlAdres, m_adresGrid);
    plaats(m_nlPlaats, m_plaatsGrid);
    plaats(m_nlLandcode, m_landGrid);
    m_sbVertikaal->adjustSize();
    breedte = std::max(breedte + Marge, 360);
    m_sbVertikaal->move(breedte - m_sbVertikaal->width(), Marge);
    breedte += m_sbVertikaal->width() + Marge;
    const int tabHoogte = m_tabs->sizeHint().height();
    m_tabs->setGeometry(0, 0, breedte, tabHoogte);
    m_panel->setGeometry(0, tabHoogte, breedte, y + Marge);
    resize(breedte, tabHoogte + y + Marge);
}

// Binds the fields to the card of the current tab and does nothing without a card or store. The
// conditions on HeeftAdres and Locatie must match those in BouwVelden, so that exactly the visible
// grids are bound.
void TFrameDoos::KoppelKaart()
{
    const int slot = HuidigeKaart();
    if (slot == 0 || !m_kaarten->Bak()) return;
    TKaart& kaart = m_kaarten->Bak()->Kaart(slot);
    // Every field that is shown is bound, amounts 16 to 18 included.
    for (int i = 0; i < m_volgendVeld; ++i)
        KoppelKaartVeld(m_grids[static_cast<size_t>(i)], 0, 0, kaart, m_velden[static_cast<size_t>(i)]);
    const TCode& regel = m_kaarten->Regel();
    if (regel.HeeftAdres != 0) {
        const auto defs = AdresDefs();
        for (int k = 0; k < 3; ++k) KoppelKaartVeld(m_adresGrid, k, 0, kaart, defs[static_cast<size_t>(k)]);
    }
    if (regel.Locatie == 2) KoppelKaartVeld(m_landGrid, 0, 0, kaart, LandDef());
    if (regel.Locatie != 0) {
        const auto defs = PlaatsDefs();
        for (int k = 0; k < 3; ++k) KoppelKaartVeld(m_plaatsGrid, k, 0, kaart, defs[static_cast<size_t>(k)]);
    }
    // The mark goes once the card is bound here; cards on tabs not yet opened keep theirs.
    if (kaart.Merk() == QStringLiteral("*")) kaart.ZetMerk(QString());
}

// Adds a new tab once the last card is filled in, so that input can go on. Only the last card is
// tested, and the current tab stays selected because ZetTabs keeps a valid index.
void TFrameDoos::VoegTabToeAlsGevuld()
{
    if (m_kaarten->AantalKaarten() == 0) return;
    if (!KaartIsIngevuld(m_kaarten->Kaart(m_kaarten->AantalKaarten() - 1), m_kaarten->Regel())) return;
    const int slot = m_kaarten->NieuweKaart();
    if (slot != 0) m_kaarten->VoegToe(slot);
    ZetTabs();
}

void TFrameDoos::ZetAlleenLezen(bool alleenLezen)
{
    ZetAlleenLezenRecursief(this, alleenLezen);
    m_alleenLezen = alleenLezen;
}

void TFrameDoos::HerstelLabelOpmaak()
{
    for (TNewLabel* l : m_labels) l->PasOpmaakToe(loNormaal, l->OpmaakGrootte, l->font().family());
}

void TFrameDoos::ZetAchtergrond(TKleur kleur)
{
    const QColor c(Rood(kleur), Groen(kleur), Blauw(kleur));
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(m_panel)}) {
        // Changing a copy of the widget's own palette leaves its other colours as they were.
        QPalette p = w->palette();
        p.setColor(QPalette::Window, c);
        w->setPalette(p);
    }
    setAutoFillBackground(true);
}
