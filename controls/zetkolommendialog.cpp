/*
 * Builds a dialog with a checkable row for each column of a TTavDbGrid and passes what the user
 * does there on to that grid. A row number in the list doubles as the column index in the grid, so
 * both must keep the same order: VulLijst fills the list from the grid and Wissel swaps in both.
 * The grid holds the data; width 0 stands for an unticked column, and Geselecteerd reads the
 * current column's width back into the edit. m_vullen keeps changes made by the code itself from
 * reaching the grid, and m_gewijzigd lets BreedteIngevuld act on typed text only.
 */
#include "controls/zetkolommendialog.h"

#include "controls/tavdbgridform.h"
#include "foundation/errormessage.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// The grid is kept as a plain pointer and read by VulLijst before the constructor ends, so it must
// exist already and outlive the dialog's use of it.
TfrmZetKolommen::TfrmZetKolommen(TTavDbGrid* grid, QWidget* eigenaar) : QDialog(eigenaar), m_grid(grid)
{
    setObjectName(QStringLiteral("frmZetKolommen"));
    setWindowTitle(QStringLiteral("Kolominstellingen"));
    auto* indeling = new QVBoxLayout(this);
    auto* uitleg = new QLabel(QStringLiteral("Vink de kolommen aan die u wilt zien.\n"
                                             "Klik op de knoppen omhoog en omlaag \n"
                                             "om de volgorde van de kolommen te wijzigen. "),
                              this);
    indeling->addWidget(uitleg);
    auto* midden = new QHBoxLayout;
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    midden->addWidget(CheckListBox1, 1);
    auto* pijlen = new QVBoxLayout;
    sbUp = new QPushButton(QStringLiteral("Omhoog"), this);
    sbUp->setObjectName(QStringLiteral("sbUp"));
    sbDown = new QPushButton(QStringLiteral("Omlaag"), this);
    sbDown->setObjectName(QStringLiteral("sbDown"));
    pijlen->addWidget(sbUp);
    pijlen->addWidget(sbDown);
    pijlen->addStretch();
    midden->addLayout(pijlen);
    indeling->addLayout(midden, 1);
    auto* breed = new QHBoxLayout;
    Lbreed = new QLabel(QStringLiteral("De geselecteerde kolom wordt"), this);
    Lbreed->setObjectName(QStringLiteral("Lbreed"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaximumWidth(50);
    // The pattern also accepts an empty text, so editingFinished still comes for an emptied edit
    // and BreedteIngevuld gets to judge it.
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit1));
    breed->addWidget(Lbreed);
    breed->addWidget(Edit1);
    breed->addWidget(new QLabel(QStringLiteral("pixels breed"), this));
    breed->addStretch();
    indeling->addLayout(breed);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    bbOk = new QPushButton(QStringLiteral("&Sluiten"), this);
    bbOk->setObjectName(QStringLiteral("bbOk"));
    bbStandaardwaarden = new QPushButton(QStringLiteral("Beginwaarden"), this);
    bbStandaardwaarden->setObjectName(QStringLiteral("bbStandaardwaarden"));
    knoppen->addWidget(bbOk);
    knoppen->addWidget(bbStandaardwaarden);
    indeling->addLayout(knoppen);

    Edit1->installEventFilter(this);
    CheckListBox1->installEventFilter(this);
    connect(CheckListBox1, &QListWidget::currentRowChanged, this, &TfrmZetKolommen::Geselecteerd);
    connect(CheckListBox1, &QListWidget::itemChanged, this, &TfrmZetKolommen::Aangevinkt);
    // textEdited comes from typing, not from setText, so the width that Geselecteerd fills in does
    // not count as a change by the user.
    connect(Edit1, &QLineEdit::textEdited, this, [this] { m_gewijzigd = true; });
    connect(Edit1, &QLineEdit::editingFinished, this, &TfrmZetKolommen::BreedteIngevuld);
    connect(sbUp, &QPushButton::clicked, this, [this] {
        const int r = CheckListBox1->currentRow();
        if (r > 0) Wissel(r, r - 1);
    });
    connect(sbDown, &QPushButton::clicked, this, [this] {
        const int r = CheckListBox1->currentRow();
        if (r >= 0 && r < CheckListBox1->count() - 1) Wissel(r, r + 1);
    });
    connect(bbOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbStandaardwaarden, &QPushButton::clicked, this, &TfrmZetKolommen::Beginwaarden);
    VulLijst();
}

void TfrmZetKolommen::VulLijst()
{
    m_vullen = true;
    CheckListBox1->clear();
    for (int i = 0; i < int(m_grid->Kolommen().size()); ++i) {
        auto* item = new QListWidgetItem(m_grid->KolomTitelZonderTekens(i), CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(m_grid->KolomBreedte(i) > 0 ? Qt::Checked : Qt::Unchecked);
    }
    bbStandaardwaarden->setVisible(m_grid->HeeftBeginwaarden());
    m_vullen = false;
    if (CheckListBox1->count() > 0) CheckListBox1->setCurrentRow(0);
    CheckListBox1->setFocus();
    // Needed for a grid without columns: no row becomes current then, so no signal would disable
    // the width edit.
    Geselecteerd();
}

void TfrmZetKolommen::Geselecteerd()
{
    const int r = CheckListBox1->currentRow();
    const bool aan = r >= 0 && CheckListBox1->item(r)->checkState() == Qt::Checked;
    Lbreed->setEnabled(aan);
    Edit1->setEnabled(aan);
    Edit1->setText(aan ? QString::number(m_grid->KolomBreedte(r)) : QString());
    m_gewijzigd = false;
}

// Unticking writes width 0 and this dialog does not remember the old width. With a minimum of 40,
// a column of 120 that is unticked and ticked again goes 120, 0, 40.
void TfrmZetKolommen::Aangevinkt(QListWidgetItem* item)
{
    if (m_vullen) return;
    const int r = CheckListBox1->row(item);
    if (item->checkState() == Qt::Checked) {
        const int minimaal = m_grid->MinimaleKolomBreedte(r);
        if (m_grid->KolomBreedte(r) < minimaal) m_grid->ZetKolomBreedte(r, minimaal);
    } else {
        m_grid->ZetKolomBreedte(r, 0);
    }
    if (r == CheckListBox1->currentRow()) Geselecteerd();
}

void TfrmZetKolommen::BreedteIngevuld()
{
    if (!m_gewijzigd) return;
    // Reset before a message can open: the message takes the focus from the edit, which raises
    // editingFinished again, and that second call must end at the test above.
    m_gewijzigd = false;
    const int r = CheckListBox1->currentRow();
    if (r < 0) return;
    const TKolomBreedteControle c = ControleerKolomBreedte(Edit1->text());
    if (!c.Ok) {
        Edit1->clear();
        ToonMelding(c.Melding, TMsgDlgType::mtWarning, mb::OK, 0);
        return;
    }
    // An accepted text can still carry a message; the edit then shows the width that is really
    // set, which may differ from what was typed.
    if (!c.Melding.isEmpty()) {
        Edit1->setText(QString::number(c.Breedte));
        ToonMelding(c.Melding, TMsgDlgType::mtWarning, mb::OK, 0);
    }
    m_grid->ZetKolomBreedte(r, c.Breedte);
}

void TfrmZetKolommen::Wissel(int van, int naar)
{
    m_grid->VerplaatsKolom(van, naar);
    // Both rows change text and tick here, and without the flag Aangevinkt would take each new
    // tick as a user's choice and alter widths in the grid.
    m_vullen = true;
    QListWidgetItem* a = CheckListBox1->item(van);
    QListWidgetItem* b = CheckListBox1->item(naar);
    const QString ta = a->text();
    const Qt::CheckState ca = a->checkState();
    a->setText(b->text());
    a->setCheckState(b->checkState());
    b->setText(ta);
    b->setCheckState(ca);
    m_vullen = false;
    // The selection follows the moved column, so pressing the same button again moves it one place
    // further.
    CheckListBox1->setCurrentRow(naar);
}

void TfrmZetKolommen::Beginwaarden()
{
    if (ToonMelding(QStringLiteral("Weet u zeker dat u uw wijzigingen in \r\nde kolomopmaak ongedaan wilt maken?  "),
                    TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) == mr::No)
        return;
    m_grid->HerstelBeginwaarden();
    VulLijst();
}

// Enter in the width edit takes the value and returns to the list; Enter in the list goes to the
// edit if the column is ticked. The key is always consumed, since QDialog would otherwise press a
// default button with it.
bool TfrmZetKolommen::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (o == Edit1) {
                BreedteIngevuld();
                CheckListBox1->setFocus();
            } else if (Edit1->isEnabled()) {
                Edit1->setFocus();
                Edit1->selectAll();
            }
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
