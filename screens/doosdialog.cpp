/*
 * Shows the cards of a calling box as a list in a second TDoos on the same card store.
 * ToonVoorDoos starts the dialog with the calling box as start parameter; EersteKeerGetoond binds
 * the inner box to that box's store and starts loading. KoppelVariabelen then loads the calling
 * box's row, and VoorVerversen recalculates with its routine. Edits go straight into the shared
 * cards, so nothing is copied back on OK.
 */
#include "screens/doosdialog.h"

#include "controls/basiscontrolsform.h"
#include "controls/labelsform.h"
#include "foundation/tavberichten.h"
#include "foundation/varbinding.h"
#include "screens/doosform.h"
#include "shell/hoofdberichten.h"
#include "shell/tavhoofdform.h"
#include "shell/tavsubform.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

TfrmDoos::TfrmDoos(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("frmDoos"));
    setWindowTitle(QStringLiteral("Specificatie"));
    setWindowFlags(windowFlags() | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint);

    auto* panel1 = new TTavPanel(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    m_lTitel = new TNewLabel(panel1);
    m_lTitel->setObjectName(QStringLiteral("LTitel"));
    m_lTitel->SetLabelOpmaak(loKleineKop);
    m_lToelichting = new TNewLabel(panel1);
    m_lToelichting->setObjectName(QStringLiteral("Ltoelichting"));
    m_lToelichting->SetLabelOpmaak(loKlein);
    auto* l1 = new QVBoxLayout(panel1);
    l1->addWidget(m_lTitel);
    l1->addWidget(m_lToelichting);

    m_scrollBox = new QScrollArea(this);
    m_scrollBox->setObjectName(QStringLiteral("ScrollBox1"));
    // The box sets its own size after each grid layout; the scroll area must leave that size alone
    // and scroll instead.
    m_scrollBox->setWidgetResizable(false);
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it. Its card frame becomes a child of the box itself.
    m_doos1 = new TDoos(nullptr);
    m_doos1->setObjectName(QStringLiteral("Doos1"));
    m_doos1->SetMaxRijCount(20);
    m_scrollBox->setWidget(m_doos1);

    auto* panel2 = new TTavPanel(this);
    panel2->setObjectName(QStringLiteral("Panel2"));
    m_eeInfoTekst = new TTavEtiket(panel2);
    m_eeInfoTekst->setObjectName(QStringLiteral("eeInfoTekst"));
    m_eeInfoTekst->SetLabelOpmaak(loInfo);
    m_lConversie = new TNewLabel(panel2);
    m_lConversie->setObjectName(QStringLiteral("LConversieWaarschuwing"));
    m_lConversie->SetLabelOpmaak(loAlarm);
    m_lConversie->SetCaption(QStringLiteral("<< controleer geconverteerde gegevens  >> "));
    m_lConversie->hide();
    m_bbOk = new QPushButton(QStringLiteral("OK"), panel2);
    m_bbOk->setObjectName(QStringLiteral("bbOk"));
    // Neither default nor auto-default, so Enter typed in the grid does not press OK and close the
    // dialog.
    m_bbOk->setDefault(false);
    m_bbOk->setAutoDefault(false);
    connect(m_bbOk, &QPushButton::clicked, this, &QDialog::accept);
    auto* l2 = new QHBoxLayout(panel2);
    l2->addWidget(m_eeInfoTekst, 1);
    l2->addWidget(m_lConversie);
    l2->addWidget(m_bbOk);

    auto* hoofd = new QVBoxLayout(this);
    hoofd->addWidget(panel1);
    hoofd->addWidget(m_scrollBox, 1);
    hoofd->addWidget(panel2);
    resize(760, 560);
}

int TfrmDoos::ToonVoorDoos(TDoos* doos)
{
    if (TTavHoofdForm* hoofd = HoofdForm()) {
        TfrmDoos* dialoog = nullptr;
        return hoofd->DoeModaleDialoog(dialoog, doos);
    }
    // Without a main window: a modal run of its own; afterwards the form of
    // the calling box is active again and reloads, which reloads the box.
    QObject* vorigeForm = ActieveForm();
    // The inner block destroys the dialog before the previous form is made active and reloads.
    int resultaat = 0;
    {
        std::unique_ptr<TfrmDoos> dialoog(MaakTavForm<TfrmDoos>(doos ? doos->window() : nullptr));
        dialoog->ZetStartParameter(doos);
        resultaat = dialoog->exec();
    }
    ZetActieveForm(vorigeForm);
    if (auto* form = qobject_cast<TTavBasisForm*>(vorigeForm)) form->StartLaden();
    return resultaat;
}

void TfrmDoos::EersteKeerGetoond(void* startParameter)
{
    // The start parameter arrives as a bare pointer and must have been a TDoos pointer. Held in a
    // QPointer, it becomes null when the calling box is destroyed, which the checks below rely on.
    m_aanroeper = static_cast<TDoos*>(startParameter);
    if (!m_aanroeper) return;
    // Takes the nearest section screen above the calling box; event() passes the binding of the
    // totals to it.
    for (QWidget* p = m_aanroeper->parentWidget(); p; p = p->parentWidget())
        if (auto* sub = qobject_cast<TTavSubForm*>(p)) {
            m_subForm = sub;
            break;
        }
    // List mode must be on before the first LaadCode, or a row of layout 3 would open in the card
    // frame again.
    m_doos1->SetLijstModus(true);
    m_doos1->KoppelGegevens(m_aanroeper->Kaarten().Bak(), m_aanroeper->Kaarten().CodeOpvraag());
    m_doos1->ZetControls(m_lTitel, nullptr, m_eeInfoTekst, m_lToelichting);
    if (HoofdForm()) move(HoofdForm()->geometry().center() - rect().center());
    StartLaden();
}

void TfrmDoos::KoppelVariabelen()
{
    TTavDlgForm::KoppelVariabelen();
    if (!m_aanroeper) return;
    // LaadCode cleans up the shared store and may move cards to other slots, so the calling box's
    // own slot list can be out of date until it loads again.
    m_doos1->LaadCode(m_aanroeper->Regel(), m_aanroeper->PersoonLetters());
    // Asked after LaadCode, which finds and clears the conversion markers.
    m_lConversie->setVisible(m_doos1->ConversieGetoond());
}

void TfrmDoos::VoorVerversen()
{
    if (m_aanroeper && m_aanroeper->LokaleBerekening()) m_doos1->CalcDoosLokaal(m_aanroeper->LokaleBerekening());
}

bool TfrmDoos::event(QEvent* e)
{
    if (IsTavBericht(e, tavbericht::KoppelCalcLabel)) {
        // The totals write the same code totals as the screen's.
        auto* b = static_cast<TTavBericht*>(e);
        // Unpacks what TDsCalc::Koppel packed: item number in the low 16 bits, control type in the
        // 8 bits above. Item 250 with type 2 travels as 2 * 65536 + 250 = 131322.
        if (m_subForm)
            b->Resultaat = m_subForm->KoppelDoosCalcLbl(reinterpret_cast<void*>(b->LParam),
                                                        static_cast<int>(b->WParam & 0xFFFF),
                                                        static_cast<uint8_t>((b->WParam >> 16) & 0xFF));
        // The message counts as handled even without a section screen, so the base class does not
        // get it.
        return true;
    }
    return TTavDlgForm::event(e);
}
