/*
 * Builds a read-only window with one office's data and ties it to an action of the main window.
 * The constructor reads the office once and puts each line as a row in the form layout. Regel
 * searches that same layout, so the rows on screen are the only copy of the data. The action makes
 * a new dialog on each run, which is why it shows what the database holds at that moment.
 */
#include "shell/showkantoordialog.h"

#include "database/beheerderrechten.h"
#include "database/datamodule.h"
#include "database/kantoren.h"
#include "foundation/errormessage.h"
#include "foundation/kantooridentiteit.h"
#include "foundation/tavfout.h"
#include "shell/hoofdacties.h"
#include "shell/kantoorgegevens.h"
#include "shell/tavhoofdform.h"
#include "shell/tavsubform.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TdlgShowKantoor::TdlgShowKantoor(TTavDataModule& dm, qint32 kantoorID, const QString& kop, QWidget* eigenaar)
    : QDialog(eigenaar)
{
    setObjectName(QStringLiteral("dlgShowKantoor"));
    setWindowTitle(QStringLiteral("Kantoorgegevens"));
    auto* indeling = new QVBoxLayout(this);
    lKop = new QLabel(kop, this);
    lKop->setVisible(!kop.isEmpty());
    indeling->addWidget(lKop);
    m_velden = new QFormLayout;
    indeling->addLayout(m_velden);
    // A failed read is reported here and goes no further, so the window still opens with its
    // heading, note and close button, but without the missing rows.
    try {
        const TTavKantoorRec kantoor = LeesKantoor(dm, kantoorID);
        for (const TKantoorRegel& regel : KantoorRegels(kantoor, IsBeveiligdeDatabase(dm), KantoorRvxTekst(dm, kantoor))) {
            auto* tekst = new QLabel(regel.Tekst, this);
            tekst->setTextInteractionFlags(Qt::TextSelectableByMouse);
            m_velden->addRow(regel.Label, tekst);
        }
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout bij ophalen kantoorgegevens:\r\n") + FoutTekst(e), TMsgDlgType::mtError, mb::OK,
                     false, 0);
    }
    indeling->addWidget(new QLabel(QStringLiteral("Kantoorgegevens wijzigt of voegt de beheerder van de database toe in de \n"
                                                  "tabel TavKantoren; zie in de README \"An office on the PostgreSQL server\"."),
                                   this));
    auto* rij = new QHBoxLayout;
    rij->addStretch();
    auto* sluiten = new QPushButton(QStringLiteral("&Sluiten"), this);
    sluiten->setObjectName(QStringLiteral("bbSluiten"));
    sluiten->setDefault(true);
    rij->addWidget(sluiten);
    indeling->addLayout(rij);
    connect(sluiten, &QPushButton::clicked, this, &QDialog::accept);
}

QString TdlgShowKantoor::Regel(const QString& label) const
{
    // addRow made a QLabel of the label string, so both cells can be cast to QLabel. An empty cell
    // gives a null item and is passed over; with equal labels the topmost row wins.
    for (int r = 0; r < m_velden->rowCount(); ++r) {
        auto* l = qobject_cast<QLabel*>(m_velden->itemAt(r, QFormLayout::LabelRole) ? m_velden->itemAt(r, QFormLayout::LabelRole)->widget() : nullptr);
        auto* t = qobject_cast<QLabel*>(m_velden->itemAt(r, QFormLayout::FieldRole) ? m_velden->itemAt(r, QFormLayout::FieldRole)->widget() : nullptr);
        if (l && t && l->text() == label) return t->text();
    }
    return {};
}

void RegistreerKantoorgegevens()
{
    RegistreerActieWerk(QStringLiteral("axKantoorgegevens"), [](TTavHoofdForm* hoofd) {
        TTavDataModule* dm = GetDataModule();
        if (!hoofd || !dm || !dm->IsVerbonden()) return;
        // Without an active screen there is no page to leave. When leaving the page is refused,
        // the action stops before anything is read.
        if (hoofd->ActieveSubForm() && !hoofd->VerlaatActievePagina()) return;
        try {
            TdlgShowKantoor dialoog(*dm, HuidigKantoor().ID, QStringLiteral("Kantoorgegevens bij huidige aangifte"), hoofd);
            dialoog.exec();
        } catch (const std::exception& e) {
            ErrorMessage(QStringLiteral("Fout bij bewerken kantoorgegevens:\r\n") + FoutTekst(e), TMsgDlgType::mtError,
                         mb::OK, false, 0);
        }
        // Also reached after a caught error. The active screen is asked for again, because the one
        // from before the modal loop need not be the same.
        if (TTavSubForm* scherm = hoofd->ActieveSubForm()) scherm->VerversVerzoek();
    });
}
