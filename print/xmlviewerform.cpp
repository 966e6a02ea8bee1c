/*
 * Shows a parsed XML or XBRL document as a tree in a modal dialog, with search, selection history,
 * copying and saving. BouwBoom parses the bytes and makes one item per node in node order, so
 * m_items and the node vector share their indexes, and each item carries its index back. Moves
 * through the tree go through LocateNode; the selection signal it raises runs SelectieGewijzigd,
 * which updates the status bar, colours, history and buttons. Two flags steer this: m_navigeren
 * keeps history steps from being recorded again, and m_openHouden decides whether expanding a node
 * closes its siblings. The XBRL mode must be set before the tree is built.
 */
#include "print/xmlviewerform.h"

#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/veiligschrijven.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kXbrlFilter = QStringLiteral("XBRL (*.xbrl)");
const QString kXmlFilter = QStringLiteral("XML (*.xml)");
// Built from the two filters above, because the dialog can only preselect a filter whose text
// occurs literally in this list.
const QString kFilter = kXbrlFilter + QStringLiteral(";;") + kXmlFilter + QStringLiteral(";;alles (*)");
// The item data role, in column 0, that holds the node's index; Geselecteerd reads it to get from
// the tree back to the model.
constexpr int kRolKnoop = Qt::UserRole + 1;

QToolButton* Knop(QWidget* ouder, QBoxLayout* laag, const QString& tekst, const QString& hint)
{
    auto* k = new QToolButton(ouder);
    k->setText(tekst);
    k->setToolTip(hint);
    laag->addWidget(k);
    return k;
}

// Collapsing an item only hides its children, which remember their own state. The recursion closes
// them too, so reopening the item shows just one level.
void KlapIn(QTreeWidgetItem* item)
{
    item->setExpanded(false);
    for (int i = 0; i < item->childCount(); ++i) KlapIn(item->child(i));
}

}  // namespace

TXMLViewer::TXMLViewer(QWidget* eigenaar) : QDialog(eigenaar)
{
    resize(820, 560);
    auto* hoofd = new QVBoxLayout(this);
    auto* balk = new QHBoxLayout;
    sbSluiten = Knop(this, balk, QStringLiteral("Sluiten"), QStringLiteral("Sluiten (Esc)"));
    sbOpslaan = Knop(this, balk, QStringLiteral("Opslaan"), QStringLiteral("Opslaan"));
    sbExpandAll = Knop(this, balk, QStringLiteral("+"), QStringLiteral("Geheel uitklappen"));
    sbMenu = Knop(this, balk, QStringLiteral("Menu"), QStringLiteral("Menu (Rechter muisknop)"));
    sbBefore = Knop(this, balk, QStringLiteral("<"), QStringLiteral("Vorige (Alt-pijl links)"));
    sbNext = Knop(this, balk, QStringLiteral(">"), QStringLiteral("Volgende (Alt-pijl recht)"));
    sbOuder = Knop(this, balk, QStringLiteral("^"), QStringLiteral("Moeder selecteren (Alt-pijl omhoog)"));
    sbVorigekind1 = Knop(this, balk, QStringLiteral("v"), QStringLiteral("Terug naar laatst geselecteerde kind (Alt-pijl omlaag)"));
    eZoekText = new QLineEdit(this);
    balk->addWidget(eZoekText, 1);
    sbZoeken = Knop(this, balk, QStringLiteral("Zoeken"), QStringLiteral("Zoeken (F3)"));
    cbOmhoog = new QCheckBox(QStringLiteral("Omhoog"), this);
    cbHeelwoord = new QCheckBox(QStringLiteral("Heel woord"), this);
    cbCaseSens = new QCheckBox(QStringLiteral("Gelijk lettertypen"), this);
    for (QCheckBox* c : {cbOmhoog, cbHeelwoord, cbCaseSens}) balk->addWidget(c);
    hoofd->addLayout(balk);

    TV1 = new QTreeWidget(this);
    TV1->setColumnCount(4);
    TV1->setHeaderLabels({QStringLiteral("Element"), QStringLiteral("Waarde"), QStringLiteral("Context id"), QStringLiteral("Unit")});
    const int breedtes[] = {380, 200, 120, 80};
    for (int i = 0; i < 4; ++i) TV1->setColumnWidth(i, breedtes[i]);
    TV1->header()->setMinimumSectionSize(30);
    TV1->setContextMenuPolicy(Qt::CustomContextMenu);
    hoofd->addWidget(TV1, 1);
    StatusBar = new QStatusBar(this);
    hoofd->addWidget(StatusBar);
    // The order of these two labels matters: SelectieGewijzigd finds them by position and writes
    // the counter in the first and the path in the second, which takes the remaining width.
    StatusBar->addWidget(new QLabel(StatusBar));
    StatusBar->addWidget(new QLabel(StatusBar), 1);

    Popup = new QMenu(this);
    miOpenHouden = Popup->addAction(QStringLiteral("Ongeselecteerd element blijft uitgeklapt"));
    miOpenHouden->setCheckable(true);
    Popup->addSeparator();
    miGeheelUit = Popup->addAction(QStringLiteral("Geheel uitklappen"), this, [this] { AllesUitklappen(true); });
    miGeheelIn = Popup->addAction(QStringLiteral("Geheel inklappen"), this, [this] { AllesUitklappen(false); });
    Popup->addSeparator();
    miOnderdelenUit = Popup->addAction(QStringLiteral("Onderdelen uitklappen"), this, [this] {
        if (QTreeWidgetItem* i = TV1->currentItem()) {
            i->setExpanded(true);
            TV1->expandRecursively(TV1->currentIndex());
            LocateNode(Geselecteerd());
        }
    });
    miOnderdelenIn = Popup->addAction(QStringLiteral("Onderdelen inklappen"), this, [this] {
        if (QTreeWidgetItem* i = TV1->currentItem()) KlapIn(i);
    });
    miMoeder = Popup->addAction(QStringLiteral("Moeder selecteren"), this, [this] { MoederSelecteren(); });
    miKind = Popup->addAction(QStringLiteral("Terug naar laats geselecteerde kind"), this, [this] { TerugNaarKind(); });
    Popup->addSeparator();
    Popup->addAction(QStringLiteral("Kopie xPath"), this, [this] { KopieXPath(); });
    Popup->addAction(QStringLiteral("Kopie waarde"), this, [this] { KopieWaarde(); });
    Popup->addAction(QStringLiteral("Kopie naam"), this, [this] { KopieNaam(); });

    // Connected to triggered, which fires on a user's click and not on setChecked. WerkKnoppenBij
    // can therefore set the check mark without coming back into ZetOpenHouden.
    connect(miOpenHouden, &QAction::triggered, this, [this](bool aan) { ZetOpenHouden(aan); });
    connect(sbSluiten, &QToolButton::clicked, this, &QDialog::reject);
    connect(sbOpslaan, &QToolButton::clicked, this, [this] { Opslaan(); });
    connect(sbExpandAll, &QToolButton::clicked, this, [this] {
        m_allesUit = !m_allesUit;
        AllesUitklappen(m_allesUit);
        sbExpandAll->setToolTip(m_allesUit ? QStringLiteral("Geheel inklappen") : QStringLiteral("Geheel uitklappen"));
    });
    connect(sbMenu, &QToolButton::clicked, this, [this] { Popup->popup(sbMenu->mapToGlobal(QPoint(0, sbMenu->height()))); });
    connect(sbBefore, &QToolButton::clicked, this, [this] { Vorige(); });
    connect(sbNext, &QToolButton::clicked, this, [this] { Volgende(); });
    connect(sbOuder, &QToolButton::clicked, this, [this] { MoederSelecteren(); });
    connect(sbVorigekind1, &QToolButton::clicked, this, [this] { TerugNaarKind(); });
    connect(sbZoeken, &QToolButton::clicked, this, [this] { ZoekTekst(); });
    connect(eZoekText, &QLineEdit::returnPressed, this, [this] { ZoekTekst(); });
    // A tree widget reports this position in the coordinates of its viewport, not of the widget,
    // so mapping through TV1 itself would shift the menu by the header.
    connect(TV1, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { Popup->popup(TV1->viewport()->mapToGlobal(p)); });
    connect(TV1, &QTreeWidget::currentItemChanged, this, [this] { SelectieGewijzigd(); });
    connect(TV1, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* i) { Uitklappen(i); });

    // Opslaan asks for the file name through this function object, so it can be replaced without
    // touching Opslaan. The filter is copied to a local because the file dialog writes the user's
    // choice back into it; an empty result means cancelled.
    kiesOpslaan = [this](const QString& voorstel, const QString& filter) {
        QString gekozen = filter;
        return QFileDialog::getSaveFileName(this, QStringLiteral("Opslaan XML als"), voorstel, kFilter, &gekozen);
    };
    // The Alt keys act wherever the focus is, the tree included.
    const std::pair<QKeyCombination, std::function<void()>> toetsen[] = {
        {Qt::ALT | Qt::Key_Left, [this] { Vorige(); }},
        {Qt::ALT | Qt::Key_Right, [this] { Volgende(); }},
        {Qt::ALT | Qt::Key_Up, [this] { MoederSelecteren(); }},
        {Qt::ALT | Qt::Key_Down, [this] { TerugNaarKind(); }},
    };
    for (const auto& [toets, actie] : toetsen) {
        auto* sneltoets = new QShortcut(QKeySequence(toets), this);
        connect(sneltoets, &QShortcut::activated, this, actie);
    }
    ZetXbrlModus(false);
    WerkKnoppenBij();
}

// Only later reads are affected: the labels are put in while Lees runs, so a tree that is already
// built keeps its names. The window title is overwritten at each call.
void TXMLViewer::ZetXbrlModus(bool aan)
{
    m_boom.Xbrl = aan;
    setWindowTitle(aan ? QStringLiteral("Inhoud XBRL instance") : QStringLiteral("Inhoud XML"));
}

bool TXMLViewer::BouwBoom(const QByteArray& inhoud)
{
    try {
        for (QLabel* l : StatusBar->findChildren<QLabel*>()) l->clear();
        TV1->clear();
        m_items.clear();
        // The history holds indexes into the previous tree, so it has to go together with the
        // items.
        m_historie = {};
        m_boom.Lees(inhoud);
        // Kept only after Lees has accepted the document. Opslaan writes these bytes, not a text
        // rebuilt from the tree, so layout and encoding stay as received.
        m_inhoud = inhoud;
        TV1->setUpdatesEnabled(false);
        for (size_t i = 0; i < m_boom.Knopen.size(); ++i) {
            const TXmlKnoop& k = m_boom.Knopen[i];
            // A parent comes before its children in Knopen, so its item is already in m_items when
            // the child needs it.
            auto* item = k.Ouder < 0 ? new QTreeWidgetItem(TV1) : new QTreeWidgetItem(m_items[static_cast<size_t>(k.Ouder)]);
            item->setText(0, k.Element);
            item->setText(1, k.Waarde);
            item->setText(2, k.ContextId);
            item->setText(3, k.Unit);
            item->setData(0, kRolKnoop, static_cast<int>(i));
            m_items.push_back(item);
        }
        TV1->setUpdatesEnabled(true);
        return true;
    } catch (const std::exception& e) {
        // An exception can arrive while updates are off; without this the tree would no longer
        // repaint.
        TV1->setUpdatesEnabled(true);
        FoutMelding(QStringLiteral("Fout in ShowXML:") + QStringLiteral("\r\n") + FoutTekst(e));
        return false;
    }
}

// exec() blocks until the window closes. The result tells whether the document could be shown, not
// how the user left the dialog.
bool TXMLViewer::ShowXML(const QByteArray& inhoud)
{
    if (!BouwBoom(inhoud)) return false;
    exec();
    return true;
}

// Each time the window is shown the tree opens fully with the first top node selected.
// m_openHouden goes on first, so that the expansion keeps siblings open, and m_allesUit is set so
// that the next click on the + button collapses.
void TXMLViewer::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ZetOpenHouden(true);
    m_allesUit = true;
    AllesUitklappen(true);
    if (!m_boom.TopKnopen.isEmpty()) LocateNode(m_boom.TopKnopen.first());
}

QTreeWidgetItem* TXMLViewer::Item(int knoop) const
{
    return knoop >= 0 && knoop < static_cast<int>(m_items.size()) ? m_items[static_cast<size_t>(knoop)] : nullptr;
}

int TXMLViewer::Geselecteerd() const
{
    const QTreeWidgetItem* i = TV1->currentItem();
    return i ? i->data(0, kRolKnoop).toInt() : -1;
}

void TXMLViewer::LocateNode(int knoop)
{
    QTreeWidgetItem* item = Item(knoop);
    if (!item) return;
    try {
        // Expands the node and then its ancestors up to the top. With m_openHouden off, the
        // expansions also reach Uitklappen, which closes the siblings at each level, so the path
        // to the node stays open.
        for (QTreeWidgetItem* i = item; i; i = i->parent()) i->setExpanded(true);
        TV1->scrollToItem(item);
        TV1->setFocus();
        // Changing the current item raises the signal that runs SelectieGewijzigd before this call
        // returns; Vorige and Volgende depend on that for their flag.
        TV1->setCurrentItem(item);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in LocateNode: ") + QStringLiteral("\r\n") + FoutTekst(e));
    }
}

void TXMLViewer::SelectieGewijzigd()
{
    const int knoop = Geselecteerd();
    const QList<QLabel*> panelen = StatusBar->findChildren<QLabel*>();
    if (knoop >= 0 && panelen.size() >= 2) {
        // The index counts from 0 and the level from 1: node 4 of 20 directly below a top node
        // shows "4/20 Niveau:2".
        panelen[0]->setText(QString::number(knoop) + QLatin1Char('/') + QString::number(m_boom.Knopen.size()) +
                            QStringLiteral(" Niveau:") + QString::number(m_boom.Knopen[static_cast<size_t>(knoop)].Niveau + 1));
        panelen[1]->setText(m_boom.GeefXPath(knoop));
        StatusBar->setToolTip(panelen[1]->text());
    }
    KleurOnderliggend();
    // Recorded before WerkKnoppenBij, which reads the history. A selection made by Vorige or
    // Volgende is skipped, since recording it would cut off the entries after the position.
    if (!m_navigeren && knoop >= 0) m_historie.Geselecteerd(knoop);
    WerkKnoppenBij();
}

// Gives the descendants of the selected node a light background and resets the others, the
// selected node included. Every selection walks all nodes and their parent chains, so the cost
// grows with nodes times depth.
void TXMLViewer::KleurOnderliggend()
{
    const int gekozen = Geselecteerd();
    const QBrush licht(QColor(223, 255, 255));
    for (size_t i = 0; i < m_items.size(); ++i) {
        const bool onder = gekozen >= 0 && m_boom.IsVoorouder(gekozen, static_cast<int>(i));
        for (int c = 0; c < 4; ++c) m_items[i]->setBackground(c, onder ? licht : QBrush());
    }
}

// Vorige, Volgende and TerugNaarKind test the enabled state of these buttons instead of the
// history, also when started by a key. So this must run after every change of history or
// selection.
void TXMLViewer::WerkKnoppenBij()
{
    const int knoop = Geselecteerd();
    sbBefore->setEnabled(m_historie.KanVorige());
    sbNext->setEnabled(m_historie.KanVolgende());
    sbOuder->setEnabled(knoop >= 0 && m_boom.Knopen[static_cast<size_t>(knoop)].Ouder >= 0);
    const int vorige = m_historie.Vorige();
    // Enabled when the previous history entry is a child of the current node. After selecting node
    // 8 and then its parent 3, the history ends in 8, 3, and the button leads back to 8.
    sbVorigekind1->setEnabled(knoop >= 0 && vorige >= 0 && m_boom.Knopen[static_cast<size_t>(vorige)].Ouder == knoop);
    miMoeder->setEnabled(sbOuder->isEnabled());
    miKind->setEnabled(sbVorigekind1->isEnabled());
    miOpenHouden->setChecked(m_openHouden);
    miGeheelUit->setEnabled(m_openHouden);
    miOnderdelenUit->setEnabled(m_openHouden);
}

void TXMLViewer::Uitklappen(QTreeWidgetItem* item)
{
    if (m_openHouden) return;
    // Without a parent the item is a top node and its siblings are the tree's top-level items.
    QTreeWidgetItem* ouder = item->parent();
    const int n = ouder ? ouder->childCount() : TV1->topLevelItemCount();
    for (int i = 0; i < n; ++i) {
        QTreeWidgetItem* broer = ouder ? ouder->child(i) : TV1->topLevelItem(i);
        if (broer != item) KlapIn(broer);
    }
}

void TXMLViewer::AllesUitklappen(bool uit)
{
    const bool was = m_openHouden;
    m_openHouden = true;  // expanding everything must not close siblings again
    if (uit) TV1->expandAll();
    else TV1->collapseAll();
    m_openHouden = was;
}

void TXMLViewer::ZetOpenHouden(bool aan)
{
    m_openHouden = aan;
    const int knoop = Geselecteerd();
    // Switching off closes the whole tree and reopens only the path to the selected node, the
    // state that expanding nodes one by one would leave.
    if (!aan && knoop >= 0) {
        TV1->collapseAll();
        LocateNode(knoop);
    }
    WerkKnoppenBij();
}

void TXMLViewer::Vorige()
{
    if (!sbBefore->isEnabled()) return;
    // Stap moves the position before LocateNode selects the node, and the flag keeps
    // SelectieGewijzigd from appending it. Without the flag, going back from 7 to 4 in 4, 7, 9
    // would turn the list into 4, 4.
    m_navigeren = true;
    LocateNode(m_historie.Stap(-1));
    m_navigeren = false;
    WerkKnoppenBij();
}

void TXMLViewer::Volgende()
{
    if (!sbNext->isEnabled()) return;
    m_navigeren = true;
    LocateNode(m_historie.Stap(1));
    m_navigeren = false;
    WerkKnoppenBij();
}

void TXMLViewer::MoederSelecteren()
{
    // The move to the parent is recorded as an ordinary selection; that puts the child just before
    // it in the history, where TerugNaarKind looks.
    const int knoop = Geselecteerd();
    if (knoop >= 0 && m_boom.Knopen[static_cast<size_t>(knoop)].Ouder >= 0)
        LocateNode(m_boom.Knopen[static_cast<size_t>(knoop)].Ouder);
}

void TXMLViewer::TerugNaarKind()
{
    // Going back to the child is a history step and adds no entry, so Volgende afterwards returns
    // to the parent.
    if (sbVorigekind1->isEnabled() && sbBefore->isEnabled()) Vorige();
}

bool TXMLViewer::ZoekTekst()
{
    if (eZoekText->text().trimmed().isEmpty() || m_boom.Knopen.empty()) return false;
    // The search excludes its start, so repeating it moves on to the next match. A match is
    // selected with m_navigeren off and so enters the history; without one the selection stays
    // where it is.
    const int start = Geselecteerd() >= 0 ? Geselecteerd() : 0;
    const int gevonden = m_boom.Zoek(eZoekText->text(), start, cbCaseSens->isChecked(), cbHeelwoord->isChecked(),
                                     cbOmhoog->isChecked());
    if (gevonden < 0) {
        QApplication::beep();
        return false;
    }
    LocateNode(gevonden);
    return true;
}

void TXMLViewer::KopieNaam()
{
    if (const QTreeWidgetItem* i = TV1->currentItem()) QApplication::clipboard()->setText(i->text(0));
}

void TXMLViewer::KopieWaarde()
{
    const int knoop = Geselecteerd();
    if (knoop < 0) return;
    const TXmlKnoop& k = m_boom.Knopen[static_cast<size_t>(knoop)];
    // A node without children copies its bare value, one with children its whole subtree as XML
    // lines.
    QApplication::clipboard()->setText(k.Kinderen.isEmpty() ? k.Waarde
                                                            : m_boom.NodeAlsXml(knoop).join(QStringLiteral("\r\n")));
}

void TXMLViewer::KopieXPath()
{
    const int knoop = Geselecteerd();
    if (knoop >= 0) QApplication::clipboard()->setText(m_boom.GeefXPath(knoop));
}

void TXMLViewer::Opslaan()
{
    if (!kiesOpslaan) return;
    const QString doel = kiesOpslaan(Bestandsnaam, m_boom.Xbrl ? kXbrlFilter : kXmlFilter);
    if (doel.isEmpty()) return;
    QString fout;
    if (!SchrijfBestandVeilig(doel, m_inhoud, TBestandsToegang::Prive, fout))
        FoutMelding(QStringLiteral("Bestand ") + doel + QStringLiteral(" kan niet worden geschreven: ") + fout);
}

void TXMLViewer::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F3) {
        ZoekTekst();
        return;
    }
    // Other keys go on to QDialog, which closes the window on Esc.
    QDialog::keyPressEvent(e);
}

bool ToonXmlVenster(const QByteArray& inhoud, const QString& caption, const QString& bestandsnaam, bool xbrl)
{
    TXMLViewer venster(QApplication::activeWindow());
    // The mode comes after the caption and so sets its own.
    if (!caption.isEmpty()) venster.setWindowTitle(caption);
    // Must precede ShowXML, because parsing reads the mode to decide between names and labels.
    venster.ZetXbrlModus(xbrl);
    venster.Bestandsnaam = bestandsnaam;
    return venster.ShowXML(inhoud);
}
