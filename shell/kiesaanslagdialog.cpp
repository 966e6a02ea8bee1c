/*
 * Lets the user pick one of a return's assessments or enter a new one, and delivers its id through
 * a reference supplied by the caller. The constructor fills the list and a parallel list of ids,
 * from which OKClick takes the id of the current row. NieuweAanslagClick stores an id only after
 * the entry dialog and, when set, the ToonAanslag callback have both ended well.
 * KiesAanslagVoorAangifte supplies that callback, runs the dialog and turns a cancel into 0.
 */
#include "shell/kiesaanslagdialog.h"

#include "database/datamodule.h"
#include "database/klantopzoeken.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "shell/aanslagvergelijkingwindow.h"
#include "shell/nieuweaanslagdialog.h"
#include "workflow/handaanslag.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// The return is copied, but resultaat is kept as a reference, so the caller's variable must
// outlive the dialog.
TdlgKiesAanslag::TdlgKiesAanslag(const TTavAangifteRec& aangifte, qint32& resultaat, QWidget* eigenaar)
    : QDialog(eigenaar), m_aangifte(aangifte), m_resultaat(resultaat)
{
    setObjectName(QStringLiteral("dlgKiesAanslag"));
    setWindowTitle(QStringLiteral("Kies aanslag"));
    auto* kolom = new QVBoxLayout(this);
    lKop = new QLabel(this);
    kolom->addWidget(lKop);
    lvAanslagen = new QTreeWidget(this);
    lvAanslagen->setRootIsDecorated(false);
    lvAanslagen->setHeaderLabels({QStringLiteral("Nummer"), QStringLiteral("Datum"), QStringLiteral("Aanslag"),
                                  QStringLiteral("Soort"), QStringLiteral("Belasting")});
    kolom->addWidget(lvAanslagen);
    auto* knoppen = new QHBoxLayout;
    btnNieuweAanslag = new QPushButton(QStringLiteral("Nieuwe aanslag"), this);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setDefault(true);
    btnAnnuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    knoppen->addWidget(btnNieuweAanslag);
    knoppen->addStretch();
    knoppen->addWidget(btnOK);
    knoppen->addWidget(btnAnnuleren);
    kolom->addLayout(knoppen);
    connect(btnOK, &QPushButton::clicked, this, &TdlgKiesAanslag::OKClick);
    connect(btnAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnNieuweAanslag, &QPushButton::clicked, this, &TdlgKiesAanslag::NieuweAanslagClick);
    // A double click on a row does the same as selecting it and pressing OK.
    connect(lvAanslagen, &QTreeWidget::itemDoubleClicked, this, &TdlgKiesAanslag::OKClick);

    // Set before anything can leave the constructor early, so the caller reads 0 when there is no
    // data module or loading fails.
    m_resultaat = 0;
    TTavDataModule* dm = GetDataModule();
    if (!dm) return;
    try {
        QString naam;
        GetKlantNaam(*dm, aangifte.KlantID, naam);
        lKop->setText(naam + QStringLiteral(" - ") + AangifteOmschrijving(aangifte) + QLatin1Char(' ') +
                      QString::number(aangifte.Jaar));
        const QLocale nl(QLocale::Dutch, QLocale::Netherlands);
        for (const TKiesbareAanslag& a : KiesbareAanslagen(*dm, aangifte)) {
            new QTreeWidgetItem(lvAanslagen, {a.Nummer, a.Datum, a.Soort, a.Belasting,
                                              nl.toString(static_cast<double>(a.Bedrag), 'f', 2)});
            // Each id is added right after its row, so position n in m_ids belongs to row n.
            // Sorting or filtering the widget on its own would break that link.
            m_ids << a.ID;
        }
    } catch (const std::exception& e) {
        // An ETavFout carries its own message text; other exceptions are shown by their what()
        // text. The dialog still opens, with the rows added so far.
        const auto* t = dynamic_cast<const ETavFout*>(&e);
        FoutMelding(t ? t->Melding() : QString::fromUtf8(e.what()));
    }
}

void TdlgKiesAanslag::OKClick()
{
    const int rij = lvAanslagen->indexOfTopLevelItem(lvAanslagen->currentItem());
    // Without a current row the index is -1 and the result becomes 0; the dialog is nevertheless
    // accepted, so callers must test the id and not just the modal result.
    m_resultaat = rij >= 0 && rij < m_ids.size() ? m_ids[rij] : 0;
    accept();
}

void TdlgKiesAanslag::NieuweAanslagClick()
{
    // The dialog closes with OK either way; the result stays 0 when no
    // assessment was made.
    m_resultaat = 0;
    try {
        TAanslagRec aanslag = NieuweAanslagVoorAangifte(m_aangifte);
        TdlgNieuweAanslag nieuw(aanslag, this);
        // The order matters: the assessment window opens only after the entry dialog was accepted.
        // If that window is cancelled the result stays 0, although the entry itself was confirmed.
        if (nieuw.exec() == QDialog::Accepted && (!ToonAanslag || ToonAanslag(aanslag.ID))) m_resultaat = aanslag.ID;
    } catch (const std::exception& e) {
        const auto* t = dynamic_cast<const ETavFout*>(&e);
        FoutMelding(t ? t->Melding() : QString::fromUtf8(e.what()));
    }
    accept();
}

qint32 KiesAanslagVoorAangifte(TTavDataModule& dm, const TTavAangifteRec& aangifte, QWidget* eigenaar)
{
    qint32 gekozen = 0;
    TdlgKiesAanslag kies(aangifte, gekozen, eigenaar);
    // The callback refers to dm and kies without owning them, which holds because it is only used
    // while kies.exec() runs below. The assessment window gets the chooser as its parent.
    kies.ToonAanslag = [&dm, &kies](qint32 id) {
        TdlgShowAanslag venster(dm, id, &kies);
        return venster.exec() == QDialog::Accepted;
    };
    // A cancel gives 0 whatever gekozen holds.
    return kies.exec() == QDialog::Accepted ? gekozen : 0;
}
