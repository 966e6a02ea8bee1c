/*
 * Lists the almanac topics for a keyword, names the almanac of the selected topic and opens that
 * topic in the PDF reader. ToonAlmanakOnderwerpen sets the almanac and keyword on one kept window
 * and then activates it; showEvent adapts the check boxes and rebuilds the list where needed.
 * BouwLijst fills m_regels and the list widget in the same order, so a row number is valid for
 * both. From a row, Link leads to the almanac and Rec to the record within it.
 */
#include "shell/almanakselectdialog.h"

#include "controls/kleurenfontform.h"
#include "foundation/errormessage.h"
#include "print/pdfreaderdialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// The handlers are connected last, so setting up the controls does not run them. Closing hides the
// window, and its list and selection remain for the next showing.
TAlmanakSelectDlg::TAlmanakSelectDlg(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("AlmanakSelectDlg"));
    setWindowTitle(QStringLiteral("Relevante onderwerpen in Vexilor Almanak"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(463, 242);
    auto* indeling = new QVBoxLayout(this);

    auto* boven = new QHBoxLayout;
    cbAlles = new QCheckBox(QStringLiteral("Alles tonen"), this);
    cbAlles->setObjectName(QStringLiteral("cbAlles"));
    cbAlles->setToolTip(QStringLiteral("Toon alle verwijzingen naar de almanak(ken)"));
    cbKleuren = new QCheckBox(QStringLiteral("Kleuren"), this);
    cbKleuren->setObjectName(QStringLiteral("cbKleuren"));
    cbKleuren->setToolTip(QStringLiteral("Geef iedere almanak een andere kleur"));
    boven->addWidget(cbAlles);
    boven->addWidget(cbKleuren);
    boven->addStretch(1);
    indeling->addLayout(boven);

    lbEla = new QListWidget(this);
    lbEla->setObjectName(QStringLiteral("lbEla"));
    indeling->addWidget(lbEla, 1);

    auto* onder = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    lbAlmanakName = new QLabel(QStringLiteral("In Vexilor ..."), this);
    lbAlmanakName->setObjectName(QStringLiteral("lbAlmanakName"));
    cbOpCdRom = new QCheckBox(QStringLiteral("op cd-rom"), this);
    cbOpCdRom->setObjectName(QStringLiteral("cbOpCdRom"));
    links->addWidget(lbAlmanakName);
    links->addWidget(cbOpCdRom);
    onder->addLayout(links, 1);
    bbElaOk = VoegKnopToe(onder, QStringLiteral("&Tonen"), "bbElaOk");
    bbElaOk->setEnabled(false);
    bbTerug = VoegKnopToe(onder, QStringLiteral("Sluiten"), "bbTerug");
    indeling->addLayout(onder);

    connect(lbEla, &QListWidget::currentRowChanged, this, [this] { lbElaClick(); });
    connect(cbAlles, &QCheckBox::toggled, this, [this] { BouwLijst(); });
    connect(bbElaOk, &QPushButton::clicked, this, [this] { ToonOnderwerp(); });
    connect(cbKleuren, &QCheckBox::toggled, this, [this] { KleurRegels(); });
    connect(cbOpCdRom, &QCheckBox::toggled, this, [this] { bbElaOk->setEnabled(false); });
    connect(bbTerug, &QPushButton::clicked, this, &QWidget::close);
}

void TAlmanakSelectDlg::showEvent(QShowEvent* e)
{
    // A check box changed here runs its handler, so the list always
    // matches the check boxes.
    cbAlles->setChecked(false);
    if (Almanak) {
        cbKleuren->setVisible(Almanak->OfferColor);
        // Hiding the box does not uncheck it, and KleurRegels looks at the check mark, not at the
        // visibility.
        if (!Almanak->OfferColor) cbKleuren->setChecked(false);
        cbAlles->setVisible(Almanak->CanShowAll);
        cbOpCdRom->setEnabled(Almanak->DocumentOpSchijf());
        if (!cbOpCdRom->isEnabled()) cbOpCdRom->setChecked(false);
        lbAlmanakName->setVisible(Almanak->ShowName);
        // With a single almanac there is nothing to tell apart by colour. This has to follow the
        // setVisible for OfferColor, which would show the box again.
        if (Almanak->Aantal() < 2) cbKleuren->setVisible(false);
        // Reopening for the same keyword and program key keeps the list and the selected row.
        // m_gebouwd makes the first showing build the list even when both keys are still empty and
        // so equal to the remembered ones.
        if (!m_gebouwd || Trefwoord != m_vorigTrefwoord || Almanak->ProgrammaSleutel != m_vorigeProgrammaSleutel) {
            m_vorigTrefwoord = Trefwoord;
            m_vorigeProgrammaSleutel = Almanak->ProgrammaSleutel;
            BouwLijst();
        }
    }
    bbElaOk->setEnabled(false);
    TTavDlgForm::showEvent(e);
}

// Without an almanac the list becomes empty. Sorting or filtering only the widget would break the
// link between its rows and m_regels.
void TAlmanakSelectDlg::BouwLijst()
{
    m_gebouwd = true;
    lbAlmanakName->clear();
    lbEla->clear();
    m_regels = Almanak ? AlmanakOnderwerpen(*Almanak, Trefwoord, cbAlles->isChecked()) : std::vector<TDispInfo>{};
    for (const TDispInfo& regel : m_regels) lbEla->addItem(regel.Regel);
    KleurRegels();
    if (!m_regels.empty()) lbEla->setCurrentRow(0);
    // Selecting row 0 already runs this through currentRowChanged; the direct call also covers an
    // empty list, where no row gets selected.
    lbElaClick();
}

// The current row is -1 when nothing is selected, so the range is tested before m_regels is
// indexed. The name is cleared first and stays empty in that case.
void TAlmanakSelectDlg::lbElaClick()
{
    lbAlmanakName->clear();
    const int rij = lbEla->currentRow();
    if (Almanak && rij >= 0 && rij < static_cast<int>(m_regels.size()))
        lbAlmanakName->setText(QStringLiteral("In ") + Almanak->Link(m_regels[static_cast<size_t>(rij)].Link).Naam);
    // "Tonen" opens the topic when the reader has the almanac's document.
    bbElaOk->setEnabled(Almanak && rij >= 0 && rij < static_cast<int>(m_regels.size()) &&
                        TPDFReaderDlg::DocumentAanwezig(Almanak->Sleutel(m_regels[static_cast<size_t>(rij)].Link)));
}

void TAlmanakSelectDlg::ToonOnderwerp()
{
    const int rij = lbEla->currentRow();
    if (!Almanak || rij < 0 || rij >= static_cast<int>(m_regels.size())) return;
    const TDispInfo& regel = m_regels[static_cast<size_t>(rij)];
    const TEALInfo& link = Almanak->Link(regel.Link);
    // A topic whose record number falls outside its almanac opens nothing: with three records, 0
    // to 2 are accepted and -1 and 3 are not.
    if (regel.Rec < 0 || regel.Rec >= static_cast<int>(link.Records.size())) return;
    PdfLezer().ToonDocument(Almanak->Sleutel(regel.Link), link.Records[static_cast<size_t>(regel.Rec)].DocumentVerwijzing);
}

// With "Kleuren" every row has the colour of its almanac as background; the
// selected row keeps the list's selection colours.
void TAlmanakSelectDlg::KleurRegels()
{
    // The loop body uses Almanak without a test: BouwLijst leaves m_regels empty when there is no
    // almanac, so the body is not reached then.
    for (int i = 0; i < lbEla->count() && i < static_cast<int>(m_regels.size()); ++i) {
        QListWidgetItem* item = lbEla->item(i);
        const TKleur kleur = Almanak->Link(m_regels[static_cast<size_t>(i)].Link).Kleur;
        // A system colour (high byte set) has no fixed value: the list's own background.
        if (cbKleuren->isChecked() && (kleur & 0xFF000000u) == 0) {
            // For example 0x00C0FFC0 passes the mask and is used, while 0xFF00000F does not. The
            // text is set to black along with it, so that it does not depend on the list's own
            // text colour.
            item->setBackground(NaarQKleur(kleur));
            item->setForeground(Qt::black);
        } else {
            // An empty brush removes the row's own colours, which undoes an earlier colouring when
            // "Kleuren" is switched off.
            item->setBackground(QBrush());
            item->setForeground(QBrush());
        }
    }
    lbEla->viewport()->update();
}

void ToonAlmanakOnderwerpen(const TTavAlmanak& almanak, const QString& trefwoord)
{
    TTavHoofdForm* hoofd = HoofdForm();
    if (!hoofd) {
        DebugMelding(QStringLiteral("AlmanakLink component should be put on the TavHoofdForm"));
        return;
    }
    // The main window is the parent and may delete the dialog; the QPointer then becomes null and
    // the next request makes a new one.
    static QPointer<TAlmanakSelectDlg> bewaard;
    if (bewaard && bewaard->isVisible()) return;
    if (!bewaard) bewaard = MaakTavForm<TAlmanakSelectDlg>(static_cast<QWidget*>(hoofd));
    TAlmanakSelectDlg* dialoog = bewaard.data();
    // The window keeps the address, not a copy, so the almanac must outlive its use there. Both
    // values must be set before the activation below, because showEvent reads them.
    dialoog->Almanak = &almanak;
    dialoog->Trefwoord = trefwoord;
    // Within an open dialog chain the window joins it; otherwise (also when
    // the chain's last dialog is this window, closed) the main window starts it.
    auto* keten = qobject_cast<TTavDlgForm*>(hoofd->ActieveDialoog());
    if (keten && keten != dialoog && keten->isVisible())
        keten->ActiveerdialoogZonderData(dialoog, false);
    else
        hoofd->Activeerdialoog(dialoog, nullptr, false);
}
