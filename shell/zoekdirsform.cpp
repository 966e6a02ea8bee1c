/*
 * Lets the user search a volume for folders with matching files and pick one. The caller adds
 * programs or sets a mask, opens the dialog and reads the chosen folder afterwards. The search
 * runs step by step in the window's own thread and handles waiting events between folders, which
 * keeps the list growing and the Stop button working. A finished or stopped search is stored in a
 * static result that a later window starts from.
 */
#include "shell/zoekdirsform.h"

#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/tekstuitvoer.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <QVBoxLayout>

namespace {

// The result of the last search, kept for the program run.
struct TLaatsteZoekactie {
    QStringList mappen;
    QString status;
};
// One result is shared by all windows of this class, so it outlives the dialog that made it.
TLaatsteZoekactie& Laatste()
{
    static TLaatsteZoekactie laatste;
    return laatste;
}

}  // namespace

TfrmZoekDirs::TfrmZoekDirs(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName(QStringLiteral("frmZoekDirs"));
    setWindowTitle(QStringLiteral("Zoeken opslaggebied"));
    auto* indeling = new QVBoxLayout(this);
    rgProgramma = new QGroupBox(QStringLiteral("Zoeken naar bestanden van:"), this);
    // Constructing the layout on the group box installs it there; VoegProgrammaToe fetches it back
    // and casts it to QGridLayout, so the type must stay the same.
    new QGridLayout(rgProgramma);
    rgProgramma->hide();
    m_groep = new QButtonGroup(this);
    indeling->addWidget(rgProgramma);
    auto* station = new QHBoxLayout;
    station->addWidget(new QLabel(QStringLiteral("Zoek op:"), this));
    cbStation = new QComboBox(this);
    station->addWidget(cbStation, 1);
    indeling->addLayout(station);
    lbMappen = new QListWidget(this);
    indeling->addWidget(lbMappen, 1);
    lStatus = new QLabel(this);
    indeling->addWidget(lStatus);
    auto* knoppen = new QHBoxLayout;
    bbStart = new QPushButton(QStringLiteral("&Start zoeken"), this);
    bbStop = new QPushButton(QStringLiteral("&Stop  zoeken"), this);
    bbStop->hide();
    bbKies = new QPushButton(QStringLiteral("&Kies opslaggebied"), this);
    bbPrint = new QPushButton(QStringLiteral("&Print opslaggebieden"), this);
    bbAnnuleren = new QPushButton(QStringLiteral("&Annuleren"), this);
    for (QPushButton* k : {bbStart, bbStop, bbKies, bbPrint, bbAnnuleren}) knoppen->addWidget(k);
    indeling->addLayout(knoppen);
    connect(bbStart, &QPushButton::clicked, this, &TfrmZoekDirs::ZoekMappen);
    // Only sets a flag. The search loop reads it before its next step, so the folder in progress
    // is still completed.
    connect(bbStop, &QPushButton::clicked, this, [this] { m_stop = true; });
    connect(bbKies, &QPushButton::clicked, this, [this] {
        if (!GetGekozenMap().isEmpty()) accept();
    });
    connect(lbMappen, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(bbPrint, &QPushButton::clicked, this, &TfrmZoekDirs::Print);
    connect(bbAnnuleren, &QPushButton::clicked, this, &QDialog::reject);

    QStringList stations;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady()) stations << volume.rootPath();
    ZetStations(stations);
    // The list has to be filled before ToonResultaat, which sets the buttons by its row count.
    lbMappen->addItems(Laatste().mappen);
    lStatus->setText(Laatste().status);
    ToonResultaat();
    resize(560, 420);
}

void TfrmZoekDirs::ZetStations(const QStringList& stations)
{
    cbStation->clear();
    cbStation->addItems(stations);
}

void TfrmZoekDirs::VoegProgrammaToe(const QString& caption, const QString& extensie)
{
    auto* knop = new QRadioButton(caption, rgProgramma);
    const int n = static_cast<int>(m_programmas.size());
    // Two per row: the fourth program has n = 3 and lands in row 1, column 1.
    static_cast<QGridLayout*>(rgProgramma->layout())->addWidget(knop, n / 2, n % 2);
    // The button id is the index in m_programmas; Omschrijving and Masker look the program up by
    // it.
    m_groep->addButton(knop, n);
    m_programmas.emplace_back(caption, extensie);
    if (n == 0) knop->setChecked(true);
    // A single program needs no choice; more get two per row.
    rgProgramma->setVisible(m_masker.isEmpty() && m_programmas.size() > 1);
    // The height follows the rows, rounded up: three programs take two rows, so 24 * 2 + 16 = 64
    // pixels.
    rgProgramma->setFixedHeight(24 * ((static_cast<int>(m_programmas.size()) + 1) / 2) + 16);
}

void TfrmZoekDirs::SetZoekMasker(const QString& masker)
{
    m_masker = masker;
    rgProgramma->hide();
}

QString TfrmZoekDirs::Omschrijving() const
{
    if (!m_masker.isEmpty() || m_programmas.empty()) return {};
    // checkedId() is -1 when no button is checked; the first program is then used.
    return m_programmas[static_cast<size_t>(std::max(0, m_groep->checkedId()))].first;
}

QString TfrmZoekDirs::Masker() const
{
    if (!m_masker.isEmpty() || m_programmas.empty()) return m_masker;
    return ZoekMasker(m_programmas[static_cast<size_t>(std::max(0, m_groep->checkedId()))].second);
}

QString TfrmZoekDirs::GetGekozenMap() const
{
    const QListWidgetItem* item = lbMappen->currentItem();
    // A list can have a current item that is not selected, and that does not count as a choice.
    return item && item->isSelected() ? item->text() : QString();
}

void TfrmZoekDirs::ZoekMappen()
{
    // Read once, because the box stays usable during the search and the status line must name the
    // volume really searched.
    const QString station = cbStation->currentText();
    if (station.isEmpty() || Masker().isEmpty()) return;
    lbMappen->clear();
    lStatus->setText(QStringLiteral("Bezig met zoeken.."));
    // Clicks are handled while the search runs, so choosing, printing and cancelling are disabled,
    // and Start is hidden to keep a second search from starting inside this one.
    for (QPushButton* k : {bbKies, bbPrint, bbAnnuleren}) k->setEnabled(false);
    bbStart->hide();
    bbStop->show();
    m_stop = false;
    TMappenZoeker zoeker;
    zoeker.Start(station, Masker());
    int getoond = 0;
    while (!m_stop && zoeker.Stap()) {
        lStatus->setText(zoeker.Huidig());
        // getoond counts the folders already listed: with 3 shown and 5 found, only items 3 and 4
        // are added.
        for (; getoond < zoeker.Gevonden().size(); ++getoond) lbMappen->addItem(zoeker.Gevonden().at(getoond));
        QCoreApplication::processEvents();
        if (NaMap) NaMap();
    }
    for (; getoond < zoeker.Gevonden().size(); ++getoond) lbMappen->addItem(zoeker.Gevonden().at(getoond));
    bbStop->hide();
    bbStart->show();
    // bbKies is left out because ToonResultaat enables it only when something was found.
    for (QPushButton* k : {bbPrint, bbAnnuleren}) k->setEnabled(true);
    lStatus->setText(ZoekStatusTekst(lbMappen->count() > 0, Omschrijving(), station));
    // A stopped search is kept as well, with the folders found so far.
    Laatste().mappen.clear();
    for (int i = 0; i < lbMappen->count(); ++i) Laatste().mappen << lbMappen->item(i)->text();
    Laatste().status = lStatus->text();
    ToonResultaat();
}

// Selects the first folder so that it can be chosen at once, and moves the default button: Enter
// chooses when there are results and starts a search when there are none.
void TfrmZoekDirs::ToonResultaat()
{
    const bool gevonden = lbMappen->count() > 0;
    if (gevonden) lbMappen->setCurrentRow(0);
    bbKies->setEnabled(gevonden);
    bbKies->setDefault(gevonden);
    bbStart->setDefault(!gevonden);
}

void TfrmZoekDirs::Print()
{
    QStringList mappen;
    for (int i = 0; i < lbMappen->count(); ++i) mappen << lbMappen->item(i)->text();
    try {
        DrukRegels(ZoekAfdrukRegels(Omschrijving(), cbStation->currentText(), mappen), QStringLiteral("Courier New"), 10);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("TfrmZoekDirs.bbPrintClick() Printerfout: ") + FoutTekst(e));
    }
}
