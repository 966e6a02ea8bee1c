/*
 * Shows a copy of a grid's cells in a modal dialog, where a block can be selected and then copied,
 * cleared or cut. Toon fills two tables with the same rows and columns: Grid1 is visible and holds
 * the displayed texts, Grid2 holds the editable forms. The selection is read from Grid1 and the
 * clipboard text from Grid2, so both must keep the same indices. The buttons only fill the
 * clipboard and set a result code; Toon clears the cells in the real grid after the dialog closes.
 */
#include "controls/gridcopydialog.h"

#include "controls/basiscontrolsform.h"
#include "controls/kolomgridform.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

#include <algorithm>

namespace {
QTableWidget* MaakGrid(QWidget* ouder)
{
    auto* g = new QTableWidget(ouder);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Keeps the selection a single rectangle, the form in which Selectie passes it on.
    g->setSelectionMode(QAbstractItemView::ContiguousSelection);
    g->setFrameShape(QFrame::NoFrame);
    return g;
}
}  // namespace

TGridCopyDlg::TGridCopyDlg(QWidget* eigenaar) : QDialog(eigenaar)
{
    // A tool window with its title bar, so that the window manager shows its caption.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Bewerken meerdere cellen"));
    Grid1 = MaakGrid(this);
    Grid2 = MaakGrid(this);
    // Keeps the Tab key from leading into the table that is out of sight.
    Grid2->setFocusPolicy(Qt::NoFocus);
    Grid1->installEventFilter(this);

    auto* paneel = new QWidget(this);
    // Toon finds the panel back by this name and uses the result without a test, so the two names
    // must stay equal.
    paneel->setObjectName(QStringLiteral("Panel1"));
    paneel->setFixedHeight(41);
    bbKopieer = new QPushButton(QStringLiteral("Kopiëren"), paneel);
    bbKopieer->setDefault(true);
    bbWissen = new TTavBitBtn(QStringLiteral("Wissen"), paneel);
    bbKnippen = new TTavBitBtn(QStringLiteral("Knippen"), paneel);
    bbCancel = new QPushButton(QStringLiteral("Annuleren"), paneel);
    auto* knoppen = new QHBoxLayout(paneel);
    knoppen->addStretch();
    for (QPushButton* b : {bbKopieer, bbWissen, bbKnippen, bbCancel}) knoppen->addWidget(b);
    connect(bbKopieer, &QPushButton::clicked, this, [this] {
        Kopieer();
        done(Gekopieerd);
    });
    // Cutting is copying followed by the same result code as clearing; Toon does not need to tell
    // them apart.
    connect(bbKnippen, &QPushButton::clicked, this, [this] {
        Kopieer();
        done(Leegmaken);
    });
    connect(bbWissen, &QPushButton::clicked, this, [this] { done(Leegmaken); });
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    paneel->setGeometry(0, 0, 460, 41);
    resize(460, 140);
}

QRect TGridCopyDlg::Selectie() const
{
    const QList<QTableWidgetSelectionRange> bereiken = Grid1->selectedRanges();
    // Without a selection the current cell counts as a block of one by one.
    if (bereiken.isEmpty()) return QRect(QPoint(Grid1->currentColumn(), Grid1->currentRow()), QSize(1, 1));
    const QTableWidgetSelectionRange& b = bereiken.last();  // the latest selection
    // Built from two corner points, a QRect includes both: columns 2 to 4 give left 2 and right 4,
    // which is why the loops in BlokTekst run up to and including the end.
    return QRect(QPoint(b.leftColumn(), b.topRow()), QPoint(b.rightColumn(), b.bottomRow()));
}

QString TGridCopyDlg::BlokTekst() const
{
    const QRect s = Selectie();
    QString tekst;
    for (int r = s.top(); r <= s.bottom(); ++r) {
        for (int k = s.left(); k <= s.right(); ++k) {
            if (k > s.left()) tekst += u'\t';
            // A cell without an item adds no text but keeps its tab, so the columns after it stay
            // in place.
            if (const QTableWidgetItem* item = Grid2->item(r, k)) tekst += item->text();
        }
        tekst += QStringLiteral("\r\n");
    }
    return tekst;
}

void TGridCopyDlg::Kopieer() { QGuiApplication::clipboard()->setText(BlokTekst()); }

bool TGridCopyDlg::eventFilter(QObject* o, QEvent* e)
{
    // The filter sees the key before the table does. Returning true withholds it, so that the
    // table's own answer to Ctrl+C, copying just the current cell, does not follow.
    if (o == Grid1 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The keys do what their buttons do.
        const bool ctrl = k->modifiers() == Qt::ControlModifier;
        QPushButton* knop = nullptr;
        if (k->key() == Qt::Key_Delete)
            knop = bbWissen;
        else if (ctrl && k->key() == Qt::Key_C)
            knop = bbKopieer;
        else if (ctrl && k->key() == Qt::Key_X)
            knop = bbKnippen;
        else if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            knop = bbKopieer;
        if (knop) {
            knop->click();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TGridCopyDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Children are clipped to the dialog, so a place below its bottom edge hides the table.
    Grid2->move(Grid2->x(), height() + 100);  // the hidden copy lies out of sight
}

void TGridCopyDlg::Toon(TKolomGrid* grid)
{
    TGridCopyDlg dlg(grid);
    const TGridMaten& m = grid->Maten();
    const int kolommen = m.KolomCount(), rijen = m.InterneRijCount();
    const TGridCel huidig = m.Huidig();
    for (QTableWidget* g : {dlg.Grid1, dlg.Grid2}) {
        g->setFont(grid->font());
        g->setColumnCount(kolommen);
        g->setRowCount(rijen);
        g->verticalHeader()->setDefaultSectionSize(m.DefaultRowHeight());
        // The sections of a QTableWidget include the grid line, so its width is added: a column of
        // 60 with a line of 1 becomes 61.
        for (int k = 0; k < kolommen; ++k) g->setColumnWidth(k, m.ColWidth(k) + m.LijnBreedte());
        for (int r = 0; r < rijen; ++r) g->setRowHeight(r, m.RowHeight(r) + m.LijnBreedte());
    }
    for (int r = 0; r < rijen; ++r) {
        for (int k = 0; k < kolommen; ++k) {
            const TColObject& kolom = grid->Kolom(k);
            QString getoond = grid->GeefCel(k, r);
            // The cell being edited shows its display form, as the others do.
            if (TGridCel{k, r} == huidig && r >= m.FixedRows() && k >= m.FixedCols())
                getoond = CelWeergave(StripString(getoond, kolom), kolom);
            auto* item = new QTableWidgetItem(getoond);
            if (k < m.FixedCols() || r < m.FixedRows()) item->setBackground(QColor(0xE0, 0xE0, 0xE0));
            dlg.Grid1->setItem(r, k, item);
            // Headings are taken over literally; the other rows are reduced to their editable
            // form, which is what the clipboard receives.
            const QString edit = r < m.FixedRows() ? grid->GeefCel(k, r) : StripString(grid->GeefCel(k, r), kolom);
            dlg.Grid2->setItem(r, k, new QTableWidgetItem(edit));
        }
    }
    // A column narrower than its heading or amounts (a grid squeezed into
    // its room) is widened until they show whole, in both tables alike.
    int breedteKolommen = 0;
    for (int k = 0; k < kolommen; ++k) {
        const int gegeven = dlg.Grid1->columnWidth(k);
        dlg.Grid1->resizeColumnToContents(k);
        // Fitting to the contents can also make a column narrower, so the given width is the lower
        // limit: 60 with contents of 85 becomes 85, and 120 stays 120.
        const int nodig = std::max(gegeven, dlg.Grid1->columnWidth(k));
        dlg.Grid1->setColumnWidth(k, nodig);
        dlg.Grid2->setColumnWidth(k, nodig);
        breedteKolommen += nodig;
    }
    int gridBreedte = std::max(grid->width(), breedteKolommen);
    int gridHoogte = grid->height() + 1;
    dlg.Grid2->resize(gridBreedte, gridHoogte);
    // The dialog stays within the screen's working area, its title bar and
    // frame included; a grid that does not fit scrolls within it.
    const QRect scherm = grid->screen() ? grid->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    constexpr int kRandBreedte = 16, kRandHoogte = 48;
    const int maxBreedte = scherm.width() - kRandBreedte, maxHoogte = scherm.height() - kRandHoogte;
    // The 8 stands for the margin of 4 on both sides. On a working area 1024 wide the limit is
    // 1008, so a wider table than 1000 is cut to 1000 and gets a scroll bar when needed.
    if (gridBreedte + 8 > maxBreedte) {
        gridBreedte = maxBreedte - 8;
        dlg.Grid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    // Here the button panel of 41 comes on top of the margins: a working area 768 high leaves 671
    // for the table.
    if (gridHoogte + 41 + 8 > maxHoogte) {
        gridHoogte = maxHoogte - 41 - 8;
        dlg.Grid1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    dlg.Grid1->resize(gridBreedte, gridHoogte);
    dlg.Grid1->move(4, 4);
    dlg.Grid1->setCurrentCell(huidig.Rij, huidig.Kolom);
    // Comes after the resize, because the table's final size decides how far it must scroll.
    if (QTableWidgetItem* item = dlg.Grid1->item(huidig.Rij, huidig.Kolom)) dlg.Grid1->scrollToItem(item);
    const int breedte = std::max(dlg.Grid1->width() + 8, 460);
    const int hoogte = dlg.Grid1->height() + 41 + 8;
    dlg.resize(breedte, hoogte);
    dlg.findChild<QWidget*>(QStringLiteral("Panel1"))->setGeometry(0, hoogte - 41, breedte, 41);
    // Laid over the grid, as far as the screen allows.
    const QPoint oorsprong = grid->viewport()->mapToGlobal(QPoint(0, 0)) - dlg.Grid1->pos();
    // std::clamp requires that the lower bound does not exceed the upper one. The inner max
    // ensures this when the dialog is wider than the screen allows; its left edge then wins. With
    // a screen from 0 to 1024 and a width of 468, x lies between 8 and 548.
    const int x = std::clamp(oorsprong.x(), scherm.left() + kRandBreedte / 2, std::max(scherm.left() + kRandBreedte / 2,
                                                                                     scherm.right() + 1 - kRandBreedte / 2 - breedte));
    const int y = std::clamp(oorsprong.y(), scherm.top() + kRandHoogte - 8,
                             std::max(scherm.top() + kRandHoogte - 8, scherm.bottom() + 1 - 8 - hoogte));
    dlg.move(x, y);
    // Cancelling or merely copying ends here and leaves the grid as it was.
    if (dlg.exec() != Leegmaken) return;
    QRect s = dlg.Selectie();
    // Headings may be copied but not cleared. With one fixed row, a selection of rows 0 to 3
    // becomes 1 to 3; row 0 alone gives top 1 above bottom 0, and nothing is cleared.
    s.setLeft(std::max(s.left(), m.FixedCols()));
    s.setTop(std::max(s.top(), m.FixedRows()));
    if (s.left() > s.right() || s.top() > s.bottom()) return;
    // The bottom row goes before the right column in this call.
    grid->WisBlok(s.left(), s.top(), s.bottom(), s.right());
}
