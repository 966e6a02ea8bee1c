/*
 * Runs a modal choice between the lines of a radio group and hands the chosen line back through
 * the caller's record. The constructor lays out every control at designed sizes. EersteKeerGetoond
 * then fills them from the record and shifts and resizes them to fit. bbOkClick writes the chosen
 * index into that same record, which is kept as a bare pointer and so must outlive the dialog.
 */
#include "screens/selecteerdialog.h"

#include "controls/labelsform.h"
#include "controls/radiogroepform.h"
#include "foundation/varbinding.h"

#include <QPushButton>

namespace {
// The designed layout.
constexpr int Marge = 12;
constexpr int OntwerpBreedte = 320;
constexpr int KnopHoogte = 26;
constexpr int KnopBreedte = 80;
}  // namespace

TfrmSelecteer::TfrmSelecteer(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("frmSelecteer"));
    setWindowTitle(QStringLiteral("Selecteer"));
    eeToelichting = new TTavEtiket(this);
    eeToelichting->setObjectName(QStringLiteral("eeToelichting"));
    eeToelichting->SetLabelOpmaak(loInfo);
    eeToelichting->setGeometry(Marge, Marge, OntwerpBreedte - 2 * Marge, 40);
    radioGroup = new TTavRadioGroup(this);
    radioGroup->setObjectName(QStringLiteral("radioGroup"));
    radioGroup->SetArrangement(baVertical);
    radioGroup->setGeometry(Marge, eeToelichting->geometry().bottom() + 1 + Marge, OntwerpBreedte - 2 * Marge, 90);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. The explanation covers
    // 12 to 51, the group starts at 64 and ends at 153, and the buttons come at 166, which makes
    // the form 204 high.
    const int knoppenBoven = radioGroup->geometry().bottom() + 1 + Marge;
    bbOk = new QPushButton(QStringLiteral("OK"), this);
    bbOk->setObjectName(QStringLiteral("bbOk"));
    bbOk->setDefault(true);
    bbCancel = new QPushButton(QStringLiteral("Annuleren"), this);
    bbCancel->setObjectName(QStringLiteral("bbCancel"));
    bbHelp = new QPushButton(QStringLiteral("Help"), this);
    bbHelp->setObjectName(QStringLiteral("bbHelp"));
    int links = Marge;
    for (QPushButton* knop : {bbOk, bbCancel, bbHelp}) {
        knop->setGeometry(links, knoppenBoven, KnopBreedte, KnopHoogte);
        links += KnopBreedte + Marge / 2;
    }
    resize(OntwerpBreedte, knoppenBoven + KnopHoogte + Marge);
    connect(bbOk, &QPushButton::clicked, this, [this] { bbOkClick(); });
    connect(bbCancel, &QPushButton::clicked, this, [this] {
        // The record keeps what the caller put in.
        done(QDialog::Rejected);
    });
    connect(bbHelp, &QPushButton::clicked, this, [this] { ToonHelp(); });
}

void TfrmSelecteer::EersteKeerGetoond(void* startParameter)
{
    // The cast is unchecked: the start parameter must be a TfrmSelecteerRec. With null the
    // designed layout stays and OK writes nothing back.
    m_rec = static_cast<TfrmSelecteerRec*>(startParameter);
    if (!m_rec) return;
    const TTavHoofdForm* hoofd = HoofdForm();
    const int a = hoofd ? 2 * hoofd->HuidigeSchaal : 18;

    bbHelp->setVisible(!m_rec->HelpOnderwerp.isEmpty());
    bbCancel->setVisible(m_rec->AnnulerenToegestaan);
    if (!m_rec->Caption.isEmpty()) setWindowTitle(m_rec->Caption);

    // Both heights are kept before anything changes, because the form grows or shrinks by their
    // difference further down.
    const int oudeToelichting = eeToelichting->height();
    const int oudeGroep = radioGroup->height();
    if (!m_rec->Toelichting.isEmpty()) {
        eeToelichting->SetLines(m_rec->Toelichting.split(QStringLiteral("\r\n")));
        eeToelichting->Herbouw();
        radioGroup->move(radioGroup->x(), eeToelichting->geometry().bottom() + 1 + a);
    } else {
        radioGroup->move(radioGroup->x(), eeToelichting->y());
        eeToelichting->resize(eeToelichting->width(), 0);
        eeToelichting->hide();
    }
    // Empty lines are dropped, so ItemIndex counts only the filled ones, going in and coming out:
    // in "A", "", "B" the index of "B" is 1.
    const QStringList items = m_rec->Items.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    radioGroup->SetItems(items);
    radioGroup->SetItemIndex(m_rec->ItemIndex);
    radioGroup->setTitle(m_rec->GroepCaption);
    // One unit of height per item and two extra: with a = 18, three items take 18 * 5 = 90, the
    // designed height.
    radioGroup->resize(radioGroup->width(), a * (static_cast<int>(items.size()) + 2));
    radioGroup->ArrangeButtons(false);

    if (m_rec->Breedte != 0) resize(m_rec->Breedte, height());
    const int verschil = (radioGroup->height() - oudeGroep) + (eeToelichting->height() - oudeToelichting);
    // The buttons follow the radio group.
    const int knoppenBoven = radioGroup->geometry().bottom() + 1 + Marge;
    for (QPushButton* knop : {bbOk, bbCancel, bbHelp}) knop->move(knop->x(), knoppenBoven);
    resize(width(), height() + verschil);
}

void TfrmSelecteer::WisHelpOnderwerp()
{
    if (m_rec && !m_rec->HelpOnderwerp.isEmpty()) BindingStatus().HelpOnderwerp = m_rec->HelpOnderwerp;
}

void TfrmSelecteer::bbOkClick()
{
    // Without a choice OK does nothing and the dialog stays open.
    if (radioGroup->ItemIndex() < 0) return;
    if (m_rec) m_rec->ItemIndex = radioGroup->ItemIndex();
    done(QDialog::Accepted);
}

bool TfrmSelecteer::MagSluiten()
{
    // isVisibleTo asks whether the button would show with the dialog, so the answer holds even
    // while the dialog itself is hidden.
    if (radioGroup->ItemIndex() < 0 && !bbCancel->isVisibleTo(this)) return false;
    return TTavDlgForm::MagSluiten();
}
