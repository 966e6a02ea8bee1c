/*
 * Shows the active returns that match the caller's query and hands the chosen one back. The
 * caller's parameters come in at the first showing, fill the table through Vul, and receive the
 * document id and flag in Kies just before the dialog is accepted. Table row r stands for
 * m_rijen[r], so the two must keep the same order; sorting the table alone would open the wrong
 * return.
 */
#include "shell/openaangiftedialog.h"

#include "foundation/datums.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// "dd-mm-jjjj" of a date-time; empty without a date.
QString Datum(TDatumTijd moment)
{
    // Eight characters are taken as day, month and year: "31122022" becomes "31-12-2022". A text
    // of another length is returned unchanged.
    const QString t = DatumNaarTekst(moment);
    return t.size() == 8 ? t.left(2) + QLatin1Char('-') + t.mid(2, 2) + QLatin1Char('-') + t.mid(4) : t;
}
}  // namespace

TdlgBBopen::TdlgBBopen(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgBBopen"));
    setWindowTitle(QStringLiteral("Openen"));
    resize(640, 420);
    auto* indeling = new QVBoxLayout(this);
    LInfo = new QLabel(this);
    LInfo->setObjectName(QStringLiteral("LInfo"));
    Lijst = new QTableWidget(0, 3, this);
    Lijst->setObjectName(QStringLiteral("Lijst"));
    Lijst->setHorizontalHeaderLabels({QStringLiteral("Bestandsnaam"), QStringLiteral("Omschrijving"),
                                      QStringLiteral("Gewijzigd")});
    Lijst->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lijst->setSelectionMode(QAbstractItemView::SingleSelection);
    Lijst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lijst->verticalHeader()->hide();
    Lijst->horizontalHeader()->setStretchLastSection(true);
    bbOk = new QPushButton(QStringLiteral("&Openen"), this);
    bbOk->setObjectName(QStringLiteral("bbOk"));
    // Disabled until the selection handler below sees a selected row.
    bbOk->setEnabled(false);
    bbAnnuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    bbAnnuleren->setObjectName(QStringLiteral("bbAnnuleren"));
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(bbOk);
    knoppen->addWidget(bbAnnuleren);
    indeling->addWidget(LInfo);
    indeling->addWidget(Lijst, 1);
    indeling->addLayout(knoppen);
    connect(bbOk, &QPushButton::clicked, this, &TdlgBBopen::Kies);
    connect(bbAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
    connect(Lijst, &QTableWidget::cellDoubleClicked, this, [this] { Kies(); });
    connect(Lijst, &QTableWidget::itemSelectionChanged, this,
            [this] { bbOk->setEnabled(!Lijst->selectedItems().isEmpty()); });
}

void TdlgBBopen::EersteKeerGetoond(void* startParameter)
{
    // The cast cannot check the type: the caller must pass a TBBopenParameters.
    if (startParameter) Vul(*static_cast<TBBopenParameters*>(startParameter));
}

void TdlgBBopen::Vul(TBBopenParameters& parameters)
{
    // Only the address is kept, so the caller's parameters must outlive the dialog.
    m_parameters = &parameters;
    m_rijen = ActieveAangiften(parameters.vraag);
    // The rows must exist before setItem can place cells in them; the table then owns the items.
    Lijst->setRowCount(static_cast<int>(m_rijen.size()));
    for (int r = 0; r < m_rijen.size(); ++r) {
        const TAangifteDocumentRij& rij = m_rijen.at(r);
        Lijst->setItem(r, 0, new QTableWidgetItem(rij.Bestandsnaam));
        Lijst->setItem(r, 1, new QTableWidgetItem(rij.Omschrijving));
        Lijst->setItem(r, 2, new QTableWidgetItem(Datum(rij.DatumMutatie)));
    }
    Lijst->resizeColumnToContents(0);
    const QString zoek = parameters.vraag.tekst.isEmpty()
                             ? QString()
                             : QStringLiteral(" (") + parameters.vraag.soort + QStringLiteral(": ") +
                                   parameters.vraag.tekst + QLatin1Char(')');
    LInfo->setText(m_rijen.isEmpty() ? QStringLiteral("Geen aangiften gevonden") + zoek
                                     : QStringLiteral("Kies de aangifte die u wilt openen") + zoek);
    // Selecting the first row fires the selection signal, which enables the open button.
    if (!m_rijen.isEmpty()) Lijst->selectRow(0);
}

void TdlgBBopen::Kies()
{
    const int rij = Lijst->currentRow();
    // An empty table has current row -1, so nothing is chosen and the dialog stays open.
    if (!m_parameters || rij < 0 || rij >= m_rijen.size()) return;
    m_parameters->DocumentID = m_rijen.at(rij).ID;
    m_parameters->Flag = m_rijen.at(rij).Flag;
    accept();
}
