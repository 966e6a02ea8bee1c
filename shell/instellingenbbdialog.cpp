/*
 * Lets the user edit a caller's list settings through check boxes, two radio buttons and an office
 * list. The constructor only builds the controls; the values come in at the first showing, when
 * the caller's record is taken by pointer, copied and loaded into them. OK writes the controls
 * back into that same record and cancelling puts the copy back, so the record must outlive the
 * window. The column chooser stands apart from this: it runs at once and is not undone by
 * cancelling.
 */
#include "shell/instellingenbbdialog.h"

#include "controls/tavdbgridform.h"
#include "database/datamodule.h"
#include "database/kantoren.h"
#include "database/rechten.h"
#include "foundation/helpdiensten.h"
#include "foundation/idstringlist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TdlgInstellingenBB::TdlgInstellingenBB(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgInstellingenBB"));
    setWindowTitle(QStringLiteral("Instellingen bestandsbeheer"));
    auto* indeling = new QVBoxLayout(this);
    cbxAssOfAcc = new QCheckBox(
        QStringLiteral("Alleen aangiften van klanten op uw persoonlijke klantenlijst laten zien"), this);
    cbxAssOfAcc->setObjectName(QStringLiteral("cbxAssOfAcc"));
    cbxConv = new QCheckBox(QStringLiteral("Geen geconverteerde aangiften laten zien"), this);
    cbxConv->setObjectName(QStringLiteral("cbxConv"));
    cbxPart = new QCheckBox(QStringLiteral("Geen aangiften van partners laten zien"), this);
    cbxPart->setObjectName(QStringLiteral("cbxPart"));
    for (QCheckBox* c : {cbxAssOfAcc, cbxConv, cbxPart}) indeling->addWidget(c);
    auto* groep = new QGroupBox(QStringLiteral("Weergave namen"), this);
    groep->setObjectName(QStringLiteral("ergWeergNamen"));
    auto* groepIndeling = new QVBoxLayout(groep);
    rbVoorlettersVooraan = new QRadioButton(QStringLiteral("Voorletters vooraan (voorbeeld: D.G.A. de Vries)"), groep);
    rbAchternaamVooraan = new QRadioButton(QStringLiteral("Achternaam vooraan (voorbeeld: Vries, D.G.A. de)"), groep);
    groepIndeling->addWidget(rbVoorlettersVooraan);
    groepIndeling->addWidget(rbAchternaamVooraan);
    indeling->addWidget(groep);
    auto* form = new QFormLayout;
    cmbKantoor = new QComboBox(this);
    cmbKantoor->setObjectName(QStringLiteral("cmbKantoor"));
    form->addRow(QStringLiteral("Kantoor"), cmbKantoor);
    indeling->addLayout(form);

    auto* knoppen = new QHBoxLayout;
    bbKolommen = new QPushButton(QStringLiteral("Kolommen..."), this);
    bbKolommen->setObjectName(QStringLiteral("bbKolommen"));
    bbOk = new QPushButton(QStringLiteral("&OK"), this);
    bbOk->setObjectName(QStringLiteral("bbOk"));
    bbAnnuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    bbAnnuleren->setObjectName(QStringLiteral("bbAnnuleren"));
    // With auto-default off, Enter on either of these buttons does not press it, which leaves bbOk
    // as the one button that Enter can press.
    for (QPushButton* k : {bbKolommen, bbAnnuleren}) k->setAutoDefault(false);
    knoppen->addWidget(bbKolommen);
    knoppen->addStretch();
    knoppen->addWidget(bbOk);
    knoppen->addWidget(bbAnnuleren);
    indeling->addLayout(knoppen);

    connect(bbKolommen, &QPushButton::clicked, this, [this] {
        // Looked up at the click, so a chooser that is set after construction still counts.
        // Calling an empty std::function would throw, hence the test.
        if (KiesKolommen) KiesKolommen();
    });
    connect(bbOk, &QPushButton::clicked, this, [this] { Ok(); });
    connect(bbAnnuleren, &QPushButton::clicked, this, [this] {
        // Also undoes the AssOfAcc value that EersteKeerGetoond may have forced into the record.
        if (m_rec) *m_rec = m_kopie;
        done(2);
    });
}

void TdlgInstellingenBB::EersteKeerGetoond(void* startParameter)
{
    // The void pointer carries no type: the caller must pass a TInstellingenBBRec or null. With
    // null the fields stay unfilled and both closing buttons leave the data alone.
    m_rec = static_cast<TInstellingenBBRec*>(startParameter);
    // Without a chooser of its own the window offers that of the list on
    // the file-management window that started it.
    if (!KiesKolommen && Starter()) {
        if (auto* lijst = Starter()->findChild<TTavDbGrid*>(QStringLiteral("DBgridKlanten"))) {
            // The QPointer turns null when the grid is destroyed, so a late click does nothing
            // instead of using a dead pointer.
            QPointer<TTavDbGrid> grid(lijst);
            KiesKolommen = [grid] {
                if (grid) grid->KiesKolommen();
            };
        }
    }
    bbKolommen->setEnabled(static_cast<bool>(KiesKolommen));
    if (!m_rec) return;
    // Must come before AssOfAcc is forced below, or cancelling would not give back the caller's
    // own value.
    m_kopie = *m_rec;
    cbxConv->setVisible(m_rec->ToonGeenConv);
    cbxPart->setVisible(m_rec->ToonGeenPartners);
    // A login bound to the personal client list sees only those clients.
    if (AutoFilterActief()) {
        m_rec->AssOfAcc = 1;
        cbxAssOfAcc->setEnabled(false);
    }
    cbxAssOfAcc->setChecked(m_rec->AssOfAcc != 0);
    cbxConv->setChecked(m_rec->GeenConv != 0);
    cbxPart->setChecked(m_rec->GeenPartners != 0);
    (m_rec->AchternaamEerst != 0 ? rbAchternaamVooraan : rbVoorlettersVooraan)->setChecked(true);
    cmbKantoor->clear();
    if (TTavDataModule* dm = GetDataModule(); dm && dm->IsVerbonden()) {
        VulKantorenLijst(*dm, true);
        TIDstringlist& kantoren = GetKantorenLijst(*dm);
        for (int i = 0; i < kantoren.Count(); ++i) cmbKantoor->addItem(kantoren.Strings(i), kantoren.GetID(i));
    }
    // Row 0 must exist and stands for all offices with ID 0, so the list has to begin with a row
    // that is no real office.
    if (cmbKantoor->count() == 0) cmbKantoor->addItem(QString(), 0);
    cmbKantoor->setItemText(0, QStringLiteral("(alle kantoren)"));
    cmbKantoor->setItemData(0, 0);
    // An office that is no longer listed gives -1 and selects row 0; OK then stores 0 in place of
    // the old ID.
    const int i = cmbKantoor->findData(m_rec->KantoorID);
    cmbKantoor->setCurrentIndex(i < 0 ? 0 : i);
}

// Hidden boxes are written too; they still hold what was loaded, so only the form changes: a
// GeenConv of 5 comes back as 1.
void TdlgInstellingenBB::Ok()
{
    if (m_rec) {
        m_rec->AssOfAcc = cbxAssOfAcc->isChecked() ? 1 : 0;
        m_rec->GeenConv = cbxConv->isChecked() ? 1 : 0;
        m_rec->GeenPartners = cbxPart->isChecked() ? 1 : 0;
        m_rec->AchternaamEerst = rbAchternaamVooraan->isChecked() ? 1 : 0;
        m_rec->KantoorID = cmbKantoor->currentData().toInt();
    }
    done(1);
}
