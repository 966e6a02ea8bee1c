/*
 * Asks how the partner is to be changed and hands the answer back through the caller's
 * TNieuwePartnerKeuze. DoeNieuwePartnerDialoog passes its address before exec, EersteKeerGetoond
 * builds the radio buttons from it, and done writes the chosen number back. Meanwhile showEvent
 * and done save and restore the shared DocumentGewijzigd flag.
 */
#include "controls/nieuwepartnerdialog.h"

#include "controls/basiscontrolsform.h"
#include "foundation/varbinding.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

TdlgNieuwePartner::TdlgNieuwePartner(QWidget* eigenaar) : TTavForm(eigenaar)
{
    setWindowTitle(QStringLiteral("Wijzigen partnergegevens"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(9);
    setFont(f);
    resize(432, 147);
    rgKiesPartner = new QGroupBox(this);
    rgKiesPartner->setGeometry(12, 8, 408, 92);
    new QVBoxLayout(rgKiesPartner);
    Opties = new QButtonGroup(this);
    bbOk = new TTavBitBtn(QStringLiteral("OK"), this, TKnopSoort::OK);
    bbCancel = new TTavBitBtn(QStringLiteral("Annuleren"), this, TKnopSoort::Cancel);
    bbHelp = new TTavBitBtn(QStringLiteral("Help"), this, TKnopSoort::Help);
    bbOk->setGeometry(150, 110, 85, 27);
    bbCancel->setGeometry(242, 110, 85, 27);
    bbHelp->setGeometry(334, 110, 85, 27);
    connect(bbOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TdlgNieuwePartner::EersteKeerGetoond(void* startParameter)
{
    keuze_ = static_cast<TNieuwePartnerKeuze*>(startParameter);
    const bool heeftPartner = keuze_ && keuze_->HeeftPartner;
    const QStringList teksten =
        heeftPartner ? QStringList{QStringLiteral("Kies een andere partner uit de personen in de database"),
                                   QStringLiteral("Voer een nieuw persoon in als andere partner"),
                                   QStringLiteral("Van de huidige partner de persoonsgegevens wijzigen")}
                     : QStringList{QStringLiteral("Kies de partner uit de personen in de database"),
                                   QStringLiteral("Voer een nieuw persoon in als de partner")};
    for (int i = 0; i < teksten.size(); ++i) {
        auto* knop = new QRadioButton(teksten.at(i), rgKiesPartner);
        rgKiesPartner->layout()->addWidget(knop);
        // The position in the list is the button's id, so the third text, there only with a
        // partner, gets id 2.
        Opties->addButton(knop, i);
    }
    // button() gives nullptr for an id without a button, such as 2 when there is no partner; then
    // nothing is preselected.
    if (keuze_)
        if (QAbstractButton* b = Opties->button(keuze_->Keuze)) b->setChecked(true);
}

void TdlgNieuwePartner::showEvent(QShowEvent* e)
{
    TTavForm::showEvent(e);
    // Saved once: a second show would otherwise store the false set below and lose the real value.
    if (!bewaard_) {
        bewaardGewijzigd_ = BindingStatus().DocumentGewijzigd;
        bewaard_ = true;
    }
    BindingStatus().DocumentGewijzigd = false;
}

void TdlgNieuwePartner::done(int resultaat)
{
    // This also runs after Annuleren, so the caller must test the result before using Keuze. With
    // nothing checked it becomes -1.
    if (keuze_) keuze_->Keuze = Opties->checkedId();
    if (bewaard_) BindingStatus().DocumentGewijzigd = bewaardGewijzigd_;
    TTavForm::done(resultaat);
}

int DoeNieuwePartnerDialoog(TNieuwePartnerKeuze& keuze)
{
    auto* dlg = MaakTavForm<TdlgNieuwePartner>(QApplication::activeWindow());
    // The dialog keeps this address and writes through it in done, so keuze has to outlive exec.
    dlg->ZetStartParameter(&keuze);
    const int resultaat = dlg->exec();
    delete dlg;
    return resultaat;
}
