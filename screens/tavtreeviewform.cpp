/*
 * Shows the table-of-contents records of one section as a tree with warning marks, and keeps its
 * selection in step with the page on display. The main window drives it through callbacks set in
 * the constructor: starting a section rebuilds the nodes, a page change selects a node, and
 * changed warnings refresh the marks. In the other direction, a selection made by mouse, arrow key
 * or typed search goes through SelectieGewijzigd, which asks the main window to move and puts the
 * selection back when the move is refused. The flag m_bijwerken is shared by both directions and
 * keeps the tree's own changes from being taken for a choice of the user. Column widths are worked
 * out in code, because there is neither a visible header nor a horizontal scroll bar.
 */
#include "screens/tavtreeviewform.h"

#include "controls/kleurschema.h"
#include "foundation/errormessage.h"
#include "foundation/tavberichten.h"
#include "shell/tavhoofdform.h"
#include "shell/toclijst.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <array>

namespace {
// Width in pixels of one mark column. The circle is drawn 8 pixels smaller than the shorter side
// of its cell, so 16 pixels at most.
constexpr int MarkeringBreedte = 24;
constexpr int BoomFocusBericht = 429;  // the tree takes the focus back after a move
// The warning level is kept under a role of its own, so it never appears as text in the cell; the
// delegate turns it into a circle.
constexpr int NiveauRol = Qt::UserRole + 1;
constexpr int ZoekPauzeMs = 1000;

QColor Kleur(TKleur k) { return QColor(Rood(k), Groen(k), Blauw(k)); }

// The colour of a warning level: data, a converted card not yet seen, then
// warnings of rising weight.
QColor MarkeringKleur(int niveau)
{
    // Levels below 5 give an invalid colour, which the delegate takes as "draw nothing". Level 10
    // has its own grey case, so the purple of the default branch starts at 11.
    switch (niveau) {
        case 5: return QColor(0, 90, 200);
        case 6: return QColor(0, 150, 140);
        case 7: return QColor(230, 190, 0);
        case 8: return QColor(240, 120, 0);
        case 9: return QColor(210, 0, 0);
        case NeutraleMarkering: return QColor(150, 150, 150);
        default: return niveau > 9 ? QColor(120, 0, 120) : QColor();
    }
}

// Draws the two mark columns itself and leaves the others to the standard delegate. The tree form
// is its parent and so deletes it, since a view does not take ownership of its delegate.
class TMarkeringDelegate : public QStyledItemDelegate {
public:
    explicit TMarkeringDelegate(TfrmTavTreeView* boom) : QStyledItemDelegate(boom), m_boom(boom) {}

    void paint(QPainter* p, const QStyleOptionViewItem& optie, const QModelIndex& index) const override
    {
        const int kolom = index.column();
        if (kolom != boomkolom::Markering && kolom != boomkolom::PartnerMarkering) {
            QStyledItemDelegate::paint(p, optie, index);
            return;
        }
        // Painting the plain background first keeps the highlight of a selected row out of the
        // mark columns, so the colour of a mark stays readable.
        p->fillRect(optie.rect, optie.palette.base());
        if (kolom == boomkolom::PartnerMarkering && !m_boom->PartnerModus()) return;
        QTreeWidgetItem* node = m_boom->Boom()->itemFromIndex(index);
        // The level is worked out at paint time, because a node's mark depends on whether it is
        // collapsed at that moment.
        const int niveau = node ? m_boom->HoogsteMarkering(node, kolom) : 0;
        const QColor kleur = MarkeringKleur(niveau);
        if (niveau < 5 || !kleur.isValid()) return;
        // A cell of 24 by 20 gives a circle of 12 pixels: the shorter side, 20, less 8.
        const int d = std::min(optie.rect.width(), optie.rect.height()) - 8;
        const QRect r(optie.rect.center().x() - d / 2, optie.rect.center().y() - d / 2, d, d);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(kleur.darker(140));
        p->setBrush(kleur);
        p->drawEllipse(r);
        p->restore();
    }

private:
    TfrmTavTreeView* m_boom;
};
}  // namespace

TfrmTavTreeView::TfrmTavTreeView(TTavHoofdForm* hoofd) : TTavChildForm(hoofd)
{
    setObjectName(QStringLiteral("frmTavTreeView"));
    cxTreeList1 = new QTreeWidget(this);
    cxTreeList1->setObjectName(QStringLiteral("cxTreeList1"));
    cxTreeList1->setFrameShape(QFrame::NoFrame);
    cxTreeList1->setFocusPolicy(Qt::ClickFocus);
    cxTreeList1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxTreeList1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxTreeList1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxTreeList1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cxTreeList1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    cxTreeList1->setHeaderHidden(true);
    cxTreeList1->setRootIsDecorated(false);
    cxTreeList1->setMouseTracking(true);
    cxTreeList1->setUniformRowHeights(true);
    cxTreeList1->setItemDelegate(new TMarkeringDelegate(this));
    auto* indeling = new QVBoxLayout(this);
    indeling->setContentsMargins(0, 0, 0, 0);
    indeling->addWidget(cxTreeList1);

    // The four columns, made once.
    cxTreeList1->setColumnCount(4);
    cxTreeList1->setHeaderLabels({QStringLiteral("Rubriek"), QString(), QString(), QString()});
    QHeaderView* kop = cxTreeList1->header();
    kop->setStretchLastSection(false);
    // Allows columns narrower than the style's own minimum, down to the width 0 that is used for
    // the name and index columns.
    kop->setMinimumSectionSize(0);
    kop->setSectionResizeMode(QHeaderView::Fixed);
    cxTreeList1->setColumnWidth(boomkolom::Markering, MarkeringBreedte);
    cxTreeList1->setColumnWidth(boomkolom::PartnerMarkering, MarkeringBreedte);
    cxTreeList1->setColumnWidth(boomkolom::Index, 0);
    // Hidden, but needed: it holds each node's index in the whole table of contents, which
    // ZoekNode and the navigation read back.
    cxTreeList1->setColumnHidden(boomkolom::Index, true);
    cxTreeList1->setColumnHidden(boomkolom::PartnerMarkering, true);

    // With single selection a change of the current item also changes the selection, so the mouse,
    // the arrow keys and the typed search all arrive at this one handler.
    connect(cxTreeList1, &QTreeWidget::itemSelectionChanged, this, [this] { SelectieGewijzigd(); });
    // Opening or closing a branch changes the number of rows, and with it whether a vertical
    // scroll bar takes space from the name column.
    connect(cxTreeList1, &QTreeWidget::itemExpanded, this, [this] { PasKolomBreedteAan(); });
    connect(cxTreeList1, &QTreeWidget::itemCollapsed, this, [this] { PasKolomBreedteAan(); });
    // Lets Toets see each key press before the tree widget handles it.
    cxTreeList1->installEventFilter(this);

    // Each callback holds a pointer to this form, so the destructor has to clear them before the
    // main window can call one again.
    if (hoofd) {
        hoofd->OnBoomKleurGewijzigd = [this] { ZetKleuren(); };
        hoofd->OnTocGewijzigd = [this](int index) { SelecteerToc(index); };
        hoofd->OnSubFormGestart = [this](TTocList& toc, int sf) { BouwBoom(toc, sf); };
        hoofd->OnFocusBoom = [this] { FocusBoom(); };
        // Both arguments are ignored: the levels of all nodes are read again, whichever record
        // changed.
        hoofd->OnTocMarkeringenGewijzigd = [this](int, int) { VerversMarkeringen(); };
    }
    ZetKleuren();
}

TfrmTavTreeView::~TfrmTavTreeView()
{
    TTavHoofdForm* hoofd = HoofdForm();
    // Clears the callbacks only while this tree is the registered one. Otherwise the destruction
    // of an old tree would disconnect the one that took its place.
    if (hoofd && hoofd->BoomForm == this) {
        hoofd->OnBoomKleurGewijzigd = nullptr;
        hoofd->OnTocGewijzigd = nullptr;
        hoofd->OnSubFormGestart = nullptr;
        hoofd->OnFocusBoom = nullptr;
        hoofd->OnTocMarkeringenGewijzigd = nullptr;
        hoofd->BoomForm = nullptr;
    }
}

// ------------------------------------------------------------------ building

void TfrmTavTreeView::BouwBoom(TTocList& toc, int subFormIndex)
{
    // The same section again (a move within the screen): the tree stays.
    if (subFormIndex == m_subFormIndex && &toc == m_toc && toc.Count() == m_tocAantal && cxTreeList1->topLevelItemCount() > 0)
        return;
    m_subFormIndex = subFormIndex;
    m_toc = &toc;
    m_tocAantal = toc.Count();
    // The old value is kept because a rebuild can happen during a move started by
    // SelectieGewijzigd. Setting the flag to false at the end would then let selection changes
    // through in the middle of that move.
    const bool was = m_bijwerken;
    m_bijwerken = true;
    cxTreeList1->setUpdatesEnabled(false);
    cxTreeList1->clear();
    // Holds the last node made at each level; a node of level n goes under the last one of level n
    // - 1. For the levels 2, 3, 3, 2 both nodes of level 3 hang under the first node of level 2,
    // and the last node is at the top again.
    std::array<QTreeWidgetItem*, 8> laatste{};
    bool kinderen = false;
    for (int i = 0; i < toc.Count(); ++i) {
        const TTocRec* rec = toc.GetTocRec(i);
        // Level 1 and the records of other sections get no node, so not every index of the table
        // of contents can be found in the tree.
        if (rec->SubFormIndex != subFormIndex || rec->Niveau <= 1) continue;
        // Deeper levels are held at 7, the last slot: a record of level 9 is placed under the last
        // node of level 6.
        const int niveau = std::min<int>(rec->Niveau, static_cast<int>(laatste.size()) - 1);
        QTreeWidgetItem* ouder = niveau > 2 ? laatste.at(static_cast<std::size_t>(niveau - 1)) : nullptr;
        auto* node = ouder ? new QTreeWidgetItem(ouder) : new QTreeWidgetItem(cxTreeList1);
        kinderen = kinderen || ouder;
        node->setText(boomkolom::Naam, rec->Titel);
        node->setData(boomkolom::Markering, NiveauRol, rec->WaarschuwingAangever);
        node->setData(boomkolom::PartnerMarkering, NiveauRol, rec->WaarschuwingPartner);
        // The position in the whole list, not in the tree, since the main window counts its pages
        // that way.
        node->setData(boomkolom::Index, Qt::DisplayRole, i);
        laatste.at(static_cast<std::size_t>(niveau)) = node;
    }
    cxTreeList1->setRootIsDecorated(kinderen);
    cxTreeList1->setUpdatesEnabled(true);
    m_bijwerken = was;
    PasKolomBreedteAan();
    // Other entries may need another width beside the page.
    MeetBreedte();
    // The record on screen stays selected when it belongs to this section.
    if (TTavHoofdForm* hoofd = HoofdForm(); hoofd && ZoekNode(hoofd->HuidigeToc())) SelecteerToc(hoofd->HuidigeToc());
}

QList<QTreeWidgetItem*> TfrmTavTreeView::AlleNodes() const
{
    QList<QTreeWidgetItem*> lijst;
    for (QTreeWidgetItemIterator it(cxTreeList1); *it; ++it) lijst << *it;
    return lijst;
}

QTreeWidgetItem* TfrmTavTreeView::ZoekNode(int index) const
{
    for (QTreeWidgetItem* node : AlleNodes())
        if (node->data(boomkolom::Index, Qt::DisplayRole).toInt() == index) return node;
    return nullptr;
}

// Closes all branches and opens just the path to the wanted node. A call that arrives while the
// tree is already being changed does nothing, which covers the page change reported during a move
// the tree itself started. An index without a node leaves nothing selected and gives an error box,
// so callers that are not sure try ZoekNode first.
void TfrmTavTreeView::SelecteerToc(int index)
{
    if (m_bijwerken) return;
    m_bijwerken = true;
    cxTreeList1->setUpdatesEnabled(false);
    cxTreeList1->clearSelection();
    cxTreeList1->collapseAll();
    QTreeWidgetItem* node = ZoekNode(index);
    if (node) {
        // Starts at the node itself, so its own children become visible along with the path above
        // it.
        for (QTreeWidgetItem* o = node; o; o = o->parent()) o->setExpanded(true);
        cxTreeList1->setCurrentItem(node);
        node->setSelected(true);
    }
    cxTreeList1->setUpdatesEnabled(true);
    // Plain false is right here, because the method has already returned if the flag was set on
    // entry.
    m_bijwerken = false;
    PasKolomBreedteAan();
    if (!node) {
        const QList<QTreeWidgetItem*> nodes = AlleNodes();
        QString tekst = QStringLiteral("SetSelected:  Tocnr ") + QString::number(index) + QStringLiteral(" niet gevonden in ") +
                        QString::number(nodes.size()) + QStringLiteral(" nodes");
        // Lists the name and index of each node, so the message shows which records the tree did
        // hold.
        for (QTreeWidgetItem* n : nodes)
            tekst += QStringLiteral("\r\n") + n->text(boomkolom::Naam) + QStringLiteral("  ") +
                     n->data(boomkolom::Index, Qt::DisplayRole).toString();
        ErrorMessage(tekst, TMsgDlgType::mtError, mb::OK, false, 0);
    }
}

void TfrmTavTreeView::SelectieGewijzigd()
{
    if (m_bijwerken) return;
    const QList<QTreeWidgetItem*> keuze = cxTreeList1->selectedItems();
    if (keuze.isEmpty()) return;
    QTreeWidgetItem* node = keuze.first();
    TTavHoofdForm* hoofd = HoofdForm();
    // A greyed page cannot be chosen now: the tree stays on the page on
    // display and the user hears why.
    if (node->data(boomkolom::Markering, NiveauRol).toInt() == NeutraleMarkering) {
        // The selection is put back before the message appears, so the tree already shows the
        // right page while the user reads why.
        if (hoofd && hoofd->HuidigeToc() >= 0) {
            SelecteerToc(hoofd->HuidigeToc());
            hoofd->MeldGeweigerdeNavigatie();
        }
        return;
    }
    // Read before the move, because a move to another section can rebuild the tree and delete this
    // node.
    const int index = node->data(boomkolom::Index, Qt::DisplayRole).toInt();
    if (!hoofd || index < 0 || index == hoofd->HuidigeToc()) return;
    // While the main window moves, its page change must not reach SelecteerToc and a rebuild must
    // not count as a new choice. A standard exception is caught below, so that the flag is
    // released after a failed move too.
    m_bijwerken = true;
    try {
        hoofd->GaNaarTocRec(hoofd->TocNavigatie().Toc.GetTocRec(index));
        // Posted rather than called, so the tree takes the focus after the current event has been
        // dealt with and the new page has had its turn. Qt deletes the posted event.
        QCoreApplication::postEvent(this, new TTavBericht(BoomFocusBericht));
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout bij activeren pagina:") + QStringLiteral("\r\n") + QString::fromUtf8(e.what()),
                     TMsgDlgType::mtError, mb::OK, false, 0);
    }
    // Must come before the check below, since SelecteerToc does nothing while the flag is set.
    m_bijwerken = false;
    // A refused move leaves the page where it was: the tree follows it, and
    // the user hears why unless the page's own check already said so.
    if (hoofd->HuidigeToc() != index && hoofd->HuidigeToc() >= 0) {
        SelecteerToc(hoofd->HuidigeToc());
        const TTavSubForm* scherm = hoofd->ActieveSubForm();
        if (!scherm || !scherm->VerlatenGeweigerd()) hoofd->MeldGeweigerdeNavigatie();
    }
}

void TfrmTavTreeView::FocusBoom()
{
    // Handles the waiting events first, so that a focus change still in the queue does not take
    // the focus away again afterwards.
    QCoreApplication::processEvents();
    if (cxTreeList1->isVisible()) cxTreeList1->setFocus();
}

// ------------------------------------------------------------------- marks

void TfrmTavTreeView::VerversMarkeringen()
{
    // Copies the current levels into the existing nodes, which leaves the selection and the open
    // branches as they are.
    TTavHoofdForm* hoofd = HoofdForm();
    if (!hoofd) return;
    for (QTreeWidgetItem* node : AlleNodes()) {
        const TTocRec* rec = hoofd->TocNavigatie().Toc.GetTocRec(node->data(boomkolom::Index, Qt::DisplayRole).toInt());
        if (!rec) continue;
        node->setData(boomkolom::Markering, NiveauRol, rec->WaarschuwingAangever);
        // Skipped without a partner, as the column is then hidden; ZetPartnerModus calls this
        // method to catch up when the partner mode is switched on.
        if (m_partnerModus) node->setData(boomkolom::PartnerMarkering, NiveauRol, rec->WaarschuwingPartner);
    }
    // Redraws everything, because a changed child can alter the mark of its collapsed parent,
    // whose own data did not change.
    cxTreeList1->viewport()->update();
}

int TfrmTavTreeView::HoogsteMarkering(QTreeWidgetItem* node, int kolom) const
{
    // A collapsed node with level 6 and children of 8 and 10 shows 8: the 8 is higher, and the
    // neutral 10 is passed over. A node that is itself 10 keeps it beside a child of 9, and an own
    // level of 3 counts as 0.
    const int eigen = node->data(kolom, NiveauRol).toInt();
    int niveau = eigen >= 5 ? eigen : 0;
    if (node->childCount() > 0 && !node->isExpanded()) {
        for (int i = 0; i < node->childCount(); ++i) {
            const int kind = HoogsteMarkering(node->child(i), kolom);
            if (kind > 4 && kind > niveau && kind != NeutraleMarkering) niveau = kind;
        }
    }
    return niveau;
}

void TfrmTavTreeView::ZetPartnerModus(bool partner)
{
    if (m_partnerModus == partner) return;
    m_partnerModus = partner;
    cxTreeList1->setColumnHidden(boomkolom::PartnerMarkering, !partner);
    if (partner) VerversMarkeringen();
    PasKolomBreedteAan();
    MeetBreedte();
}

// ------------------------------------------------------------ sizes, colours

void TfrmTavTreeView::PasKolomBreedteAan()
{
    // With a tree 240 wide the name column gets 216, or 192 in partner mode. A vertical scroll bar
    // of 16 would bring these to 200 and 176.
    int breedte = cxTreeList1->width() - (m_partnerModus ? 2 * MarkeringBreedte : MarkeringBreedte);
    int getoond = 0;
    for (QTreeWidgetItemIterator it(cxTreeList1, QTreeWidgetItemIterator::NotHidden); *it; ++it) {
        bool zichtbaar = true;
        // The iterator's filter only leaves out items that were hidden explicitly. A row inside a
        // collapsed branch still comes by, so every ancestor must be checked.
        for (QTreeWidgetItem* o = (*it)->parent(); o; o = o->parent()) zichtbaar = zichtbaar && o->isExpanded();
        if (zichtbaar) ++getoond;
    }
    // The height the rows really take; the font's height is only a guess
    // while the tree is empty.
    const int rijHoogte = std::max(1, cxTreeList1->topLevelItemCount() > 0 ? cxTreeList1->sizeHintForRow(0)
                                                                          : cxTreeList1->fontMetrics().height() + 4);
    if (getoond * rijHoogte > cxTreeList1->height())
        breedte -= cxTreeList1->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    cxTreeList1->setColumnWidth(boomkolom::Naam, std::max(0, breedte));
}

void TfrmTavTreeView::MeetBreedte()
{
    // Stays 0 for an empty tree, so a width measured for earlier entries does not linger.
    m_benodigd = 0;
    if (cxTreeList1->topLevelItemCount() > 0) {
        // Each name measured as the tree draws it, at the indentation of its level.
        QStyleOptionViewItem optie;
        optie.initFrom(cxTreeList1);
        optie.font = cxTreeList1->font();
        optie.fontMetrics = QFontMetrics(optie.font);
        optie.widget = cxTreeList1;
        const QAbstractItemDelegate* tekenaar = cxTreeList1->itemDelegate();
        // When the tree draws expand arrows at the top level, the first-level names start one
        // indentation step further in.
        const int wortel = cxTreeList1->rootIsDecorated() ? 1 : 0;
        // The first-level entries: the tree keeps their width beside every
        // page; an entry of a branch below them may be cut.
        int naam = 0;
        for (int i = 0; i < cxTreeList1->topLevelItemCount(); ++i) {
            const QModelIndex index = cxTreeList1->indexFromItem(cxTreeList1->topLevelItem(i), boomkolom::Naam);
            naam = std::max(naam, wortel * cxTreeList1->indentation() + tekenaar->sizeHint(optie, index).width());
        }
        const int markering = m_partnerModus ? 2 * MarkeringBreedte : MarkeringBreedte;
        // Room for the scroll bar is always included, so opening a branch does not change the
        // width asked for. A name of 200 with its indentation, one mark column of 24 and a scroll
        // bar of 16 make 240; the frame adds nothing while the tree has none.
        m_benodigd = naam + markering + cxTreeList1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, cxTreeList1) +
                     2 * cxTreeList1->frameWidth();
    }
    // The main window gives the tree its width from the size hint.
    updateGeometry();
}

QSize TfrmTavTreeView::sizeHint() const { return {m_benodigd, TTavChildForm::sizeHint().height()}; }

void TfrmTavTreeView::ZetKleuren()
{
    const TKleurSchema& k = KleurSchema();
    QPalette pal = cxTreeList1->palette();
    pal.setColor(QPalette::Base, Kleur(k.KleurVenster));
    pal.setColor(QPalette::AlternateBase, Kleur(k.KleurVenster));
    pal.setColor(QPalette::Text, Kleur(k.KleurTekst));
    pal.setColor(QPalette::Inactive, QPalette::Text, Kleur(k.KleurTekst));
    // Must follow the general text colour above, which sets all colour groups and would otherwise
    // overwrite this grey.
    pal.setColor(QPalette::Disabled, QPalette::Text, Kleur(k.KleurGrijsTekst));
    pal.setColor(QPalette::Highlight, Kleur(k.KleurGeselecteerd));
    // The same as the normal text colour, so a selected row differs by its background alone.
    pal.setColor(QPalette::HighlightedText, Kleur(k.KleurTekst));
    pal.setColor(QPalette::Window, Kleur(k.KleurVenster));
    cxTreeList1->setPalette(pal);
    cxTreeList1->setStyleSheet(QStringLiteral("QTreeView::item:hover { color: %1; text-decoration: underline; }")
                                   .arg(Kleur(k.KleurMouseOver).name()));
    // A widget with a style sheet of its own no longer follows its window's
    // font: the labels take the main window's font as the screens do.
    cxTreeList1->setFont(font());
}

// --------------------------------------------------------------- events, keys

bool TfrmTavTreeView::event(QEvent* e)
{
    if (IsTavBericht(e, BoomFocusBericht)) {
        FocusBoom();
        return true;
    }
    return TTavChildForm::event(e);
}

void TfrmTavTreeView::changeEvent(QEvent* e)
{
    // The tree has a style sheet of its own, so a new font is handed to it explicitly; both the
    // row height and the width of the names depend on it.
    TTavChildForm::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        cxTreeList1->setFont(font());
        PasKolomBreedteAan();
        MeetBreedte();
    }
}

void TfrmTavTreeView::resizeEvent(QResizeEvent* e)
{
    TTavChildForm::resizeEvent(e);
    PasKolomBreedteAan();
}

void TfrmTavTreeView::showEvent(QShowEvent* e)
{
    TTavChildForm::showEvent(e);
    cxTreeList1->setColumnWidth(boomkolom::Naam, 0);
    PasKolomBreedteAan();
}

bool TfrmTavTreeView::eventFilter(QObject* doel, QEvent* e)
{
    if (doel == cxTreeList1 && e->type() == QEvent::KeyPress) return Toets(static_cast<QKeyEvent*>(e));
    return TTavChildForm::eventFilter(doel, e);
}

// Returning true consumes the key, so the tree widget never sees it. Keys that return false, such
// as Up and Down, keep their normal effect, and the selection they change then leads to a move.
bool TfrmTavTreeView::Toets(QKeyEvent* e)
{
    QTreeWidgetItem* node = cxTreeList1->currentItem();
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (TTavHoofdForm* hoofd = HoofdForm()) {
                // Enter is passed to the active screen; after that the tree shows the current page
                // again, with the other branches closed.
                if (TTavSubForm* scherm = hoofd->ActieveSubForm()) scherm->StartLaden();
                SelecteerToc(hoofd->HuidigeToc());
            }
            return true;
        case Qt::Key_PageUp:
        // Swallowed, because the tree would otherwise jump a screenful of rows and open the page
        // it lands on.
        case Qt::Key_PageDown: return true;
        case Qt::Key_Left:
            if (node && node->isExpanded()) {
                node->setExpanded(false);
            } else {
                // If the node is not open, its nearest expanded ancestor is closed instead. The
                // break limits this to one branch per key press, and the current node does not
                // change.
                for (QTreeWidgetItem* o = node ? node->parent() : nullptr; o; o = o->parent())
                    if (o->isExpanded()) {
                        o->setExpanded(false);
                        break;
                    }
            }
            return true;
        case Qt::Key_Right:
            if (node) node->setExpanded(true);
            return true;
        default: break;
    }
    const QString tekst = e->text();
    // Only characters without a modifier join the search; a letter typed with Shift goes to the
    // tree widget instead.
    if (!tekst.isEmpty() && tekst.at(0).isPrint() && e->modifiers() == Qt::NoModifier) {
        if (!m_zoekklok.isValid() || m_zoekklok.elapsed() > ZoekPauzeMs) m_zoektekst.clear();
        m_zoekklok.restart();
        m_zoektekst += tekst;
        // If "w" and "o" are typed within a second, "wo" is tried first. When no name starts with
        // that, the search begins again with "o" alone, and later letters are added to it.
        if (!ZoekIncrementeel(m_zoektekst)) {
            m_zoektekst = tekst;
            ZoekIncrementeel(m_zoektekst);
        }
        return true;
    }
    return false;
}

bool TfrmTavTreeView::ZoekIncrementeel(const QString& tekst)
{
    // Each search starts at the top and takes the first match, so repeating a letter does not step
    // on to the next name.
    const QList<QTreeWidgetItem*> nodes = AlleNodes();
    for (QTreeWidgetItem* node : nodes)
        if (node->text(boomkolom::Naam).startsWith(tekst, Qt::CaseInsensitive)) {
            for (QTreeWidgetItem* o = node->parent(); o; o = o->parent()) o->setExpanded(true);
            // This also opens the page, through the selection handler. The tree may be rebuilt
            // during that move, so the method returns at once without using the nodes again.
            cxTreeList1->setCurrentItem(node);
            return true;
        }
    return false;
}

// --------------------------------------------------------------- registration

void RegistreerNavigatieBoom()
{
    RegistreerBoomMaker([](TTavHoofdForm* hoofd, QWidget* host) -> QWidget* {
        auto* boom = new TfrmTavTreeView(hoofd);
        // The destructor compares itself with this pointer to decide whether the callbacks are its
        // own to clear.
        hoofd->BoomForm = boom;
        // The host becomes the owner and deletes the tree. Qt hides a widget when its parent
        // changes, which is why show is called at the end.
        boom->setParent(host);
        // A layout the host already has is used again, as a widget can have only one.
        auto* indeling = host->layout() ? host->layout() : new QVBoxLayout(host);
        indeling->setContentsMargins(0, 0, 0, 0);
        indeling->addWidget(boom);
        boom->show();
        return boom;
    });
}
