/*
 * Lets the user pick one text from Keuzes and gives back its id. The combo box gets its texts from
 * Keuzes in the same order, so an index in one is an index in the other; Keuzes must be filled
 * before ZetGekozenID or the first show, and not change after that.
 */
#include "controls/combokeuzedialog.h"

#include "controls/basiscontrolsform.h"
#include "controls/labelsform.h"

#include <QComboBox>
#include <QRegularExpression>

TdlgComboKeuze::TdlgComboKeuze(QWidget* eigenaar) : QDialog(eigenaar)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(9);
    setFont(f);
    resize(591, 188);
    LTitel = new TNewLabel(this);
    LTitel->move(18, 14);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(false);
    ComboBox1->setGeometry(18, 36, 555, ComboBox1->sizeHint().height());
    eeToelichting = new TTavEtiket(this);
    eeToelichting->move(18, 76);
    eeToelichting->SetLabelOpmaak(loInfo);
    bbOk = new TTavBitBtn(QStringLiteral("OK"), this, TKnopSoort::OK);
    bbCancel = new TTavBitBtn(QStringLiteral("Annuleren"), this, TKnopSoort::Cancel);
    bbOk->resize(90, 27);
    bbCancel->resize(90, 27);
    connect(bbOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TdlgComboKeuze::ZetTitel(const QString& tekst) { LTitel->SetCaption(tekst); }

void TdlgComboKeuze::ZetToelichting(const QString& tekst)
{
    // Read before the new text is set: a label that grows from 20 to 50 makes a dialog of 188 high
    // 218.
    const int oud = eeToelichting->height();
    eeToelichting->SetLines(tekst.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))));
    eeToelichting->SetBestFit(true);
    resize(width(), height() + eeToelichting->height() - oud);
}

void TdlgComboKeuze::VulLijst()
{
    ComboBox1->clear();
    ComboBox1->addItems(Keuzes.Teksten());
    gevuld_ = true;
}

void TdlgComboKeuze::ZetGekozenID(int32_t id)
{
    VulLijst();
    ComboBox1->setCurrentIndex(Keuzes.IndexVanID(id));
}

int32_t TdlgComboKeuze::GekozenID() const { return Keuzes.GetID(ComboBox1->currentIndex()); }

void TdlgComboKeuze::showEvent(QShowEvent* e)
{
    // Filling again would clear the choice already made by ZetGekozenID.
    if (!gevuld_) VulLijst();
    QDialog::showEvent(e);
}

void TdlgComboKeuze::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // The buttons hang on the lower right corner: at 591 by 188 Cancel comes at 483, 149 and OK at
    // 383, 149.
    bbCancel->move(width() - 18 - bbCancel->width(), height() - 12 - bbCancel->height());
    bbOk->move(bbCancel->x() - 10 - bbOk->width(), bbCancel->y());
}
