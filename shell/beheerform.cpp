/*
 * Runs the window that manages return files in storage folders, plus the dialog that asks for a
 * new name. A folder picked in the tree, the chooser or the search reaches ZetMap, which passes
 * through VerversLijst and Sorteer to ToonLijst. Table row i shows row i of m_lijst, so commands
 * use table rows directly as list indexes, and the table has to be redrawn after the list changes.
 * The file work itself is done by the functions of beheerlijst. Column clicks and radio buttons
 * share the members for sort key, previous key, direction and column.
 */
#include "shell/beheerform.h"

#include "controls/dirdialog.h"
#include "foundation/errormessage.h"
#include "foundation/formhulp.h"
#include "foundation/helpdiensten.h"
#include "foundation/paden.h"
#include "foundation/tarvonikini.h"
#include "foundation/tavfout.h"
#include "foundation/tavform.h"
#include "foundation/tavinifile.h"
#include "foundation/tekstuitvoer.h"
#include "shell/hoofdinstellingenform.h"
#include "shell/zoekdirsform.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The position is the column number that KolomTekst and SleutelVanKolom switch on, so a heading
// can't be moved or added without changing those two and the column widths in the constructor.
const QStringList kKoppen{QStringLiteral("Bestand"),  QStringLiteral("Naam"),      QStringLiteral("BSN/sofi"),
                          QStringLiteral("Partner"),  QStringLiteral("BSN part."), QStringLiteral("Datum"),
                          QStringLiteral("Status")};

// A list to confirm, OK or Annuleren.
bool BevestigLijst(QWidget* eigenaar, const QString& caption, const QStringList& regels)
{
    // Lives on the stack during exec and takes its child widgets with it. Escape or the window's
    // close button ends in Rejected, so both count as Annuleren.
    QDialog memo(eigenaar);
    memo.setObjectName(QStringLiteral("frmMemo"));
    memo.setWindowTitle(caption);
    auto* indeling = new QVBoxLayout(&memo);
    auto* tekst = new QPlainTextEdit(regels.join(QLatin1Char('\n')), &memo);
    tekst->setReadOnly(true);
    tekst->setFont(QFont(QStringLiteral("Courier New"), 9));
    indeling->addWidget(tekst);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"), &memo);
    auto* annuleren = new QPushButton(QStringLiteral("Annuleren"), &memo);
    knoppen->addWidget(ok);
    knoppen->addWidget(annuleren);
    indeling->addLayout(knoppen);
    QObject::connect(ok, &QPushButton::clicked, &memo, &QDialog::accept);
    QObject::connect(annuleren, &QPushButton::clicked, &memo, &QDialog::reject);
    memo.resize(520, 360);
    return memo.exec() == QDialog::Accepted;
}

// Kinds whose rows are drawn in black instead of dark blue: 9 to 12, 14 and 16. The conditional
// binds last, so kind 13 fails the range test, then both comparisons, and gives false.
bool IsZwarteSoort(int soort) { return soort >= 9 && soort <= 12 ? true : soort == 14 || soort == 16; }

}  // namespace

// ------------------------------------------------------------- TfrmRename

TfrmRename::TfrmRename(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName(QStringLiteral("frmRename"));
    setWindowTitle(QStringLiteral("Aangifte andere naam geven"));
    auto* indeling = new QVBoxLayout(this);
    indeling->addWidget(new QLabel(QStringLiteral("Nieuwe naam:"), this));
    edRename = new QLineEdit(this);
    indeling->addWidget(edRename);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    bbOk = new QPushButton(QStringLiteral("Ok"), this);
    bbAnnuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    knoppen->addWidget(bbOk);
    knoppen->addWidget(bbAnnuleren);
    indeling->addLayout(knoppen);
    bbOk->setDefault(true);
    connect(bbOk, &QPushButton::clicked, this, &TfrmRename::accept);
    connect(bbAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
    // Another character beeps and is left out.
    connect(edRename, &QLineEdit::textEdited, this, [this](const QString& tekst) {
        // textEdited fires for typing and pasting but not for setText, so the setText below
        // doesn't start this filter again.
        QString schoon;
        for (const QChar c : tekst)
            if (NaamTekenToegestaan(c)) schoon += c;
        if (schoon == tekst) return;
        QApplication::beep();
        // Must be read before setText, which moves the cursor to the end. Pasting "a:b" into an
        // empty field puts the cursor at 3; one character is dropped, so it goes back to 2, just
        // after the "b".
        const int pos = edRename->cursorPosition() - static_cast<int>(tekst.size() - schoon.size());
        edRename->setText(schoon);
        edRename->setCursorPosition(std::max(0, pos));
    });
}

// Checks the whole text once more, because a name put in with setText never passed the typing
// filter. A file jan.2021 plus its extension offers "jan.2021", whose dot is refused here. A
// refusal leaves the dialog open; an empty name gets through, and NaamWijzigen skips it.
void TfrmRename::accept()
{
    const QString melding = ControleerNieuweNaam(edRename->text());
    if (!melding.isEmpty()) {
        ToonMelding(melding, TMsgDlgType::mtWarning, mb::OK, 0);
        return;
    }
    QDialog::accept();
}

// ------------------------------------------------------------- TfrmBeheer

TfrmBeheer::TfrmBeheer(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName(QStringLiteral("frmBeheer"));
    setWindowTitle(Titel);
    auto* hoofd = new QVBoxLayout(this);
    auto* boven = new QHBoxLayout;
    hoofd->addLayout(boven, 1);

    auto* links = new QVBoxLayout;
    boven->addLayout(links);
    cxstvOpslaggebieden = new QTreeView(this);
    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // Makes the model cover the file system from its root, so ZetMap can look up an index for an
    // absolute path.
    m_model->setRootPath(QStringLiteral("/"));
    cxstvOpslaggebieden->setModel(m_model);
    for (int k = 1; k < m_model->columnCount(); ++k) cxstvOpslaggebieden->hideColumn(k);
    cxstvOpslaggebieden->setHeaderHidden(true);
    links->addWidget(cxstvOpslaggebieden, 1);
    // Adds each button to the left column as it is made, so the order of the calls below is the
    // order on screen. The text goes through fromUtf8 because of the "ë" in one of the captions.
    auto knop = [&](const char* tekst, const char* naam) {
        auto* k = new QPushButton(QString::fromUtf8(tekst), this);
        k->setObjectName(QLatin1String(naam));
        links->addWidget(k);
        return k;
    };
    bbOpenen = knop("&Openen bestand", "bbOpenen");
    bbVerwijder = knop("Verwijder bestanden", "bbVerwijder");
    bbKopieer = knop("&Kopiëren bestanden", "bbKopieer");
    bbNaamWijzigen = knop("&Naam wijzigen", "bbNaamWijzigen");
    bbUitschakelen = knop("&Uitschakelen bestand", "bbUitschakelen");
    bbZoekMap = knop("&Zoek opslaggebied", "bbZoekMap");
    bbPrint = knop("&Print bestandslijst", "bbPrint");
    bbConverteren = knop("Converteren...", "bbConverteren");
    bbVerzend = knop("Telvan bestanden...", "bbVerzend");
    bbSerie = knop("Serie afdrukken...", "bbSerie");
    bbTerugplaatsen = knop("Terugplaatsen", "bbTerugplaatsen");
    bbMigreren = knop("Migreren...", "bbMigreren");
    bbWerkgever = knop("Werkgever wijzigen", "bbWerkgever");
    bbWerkgever->hide();
    bbHelp = knop("&Help", "bbHelp");
    bbSluiten = knop("Sluiten", "bbSluiten");
    bbStop = knop("Stop", "bbStop");
    bbStop->hide();
    // The steps behind these buttons are empty virtual methods in this class, so the buttons start
    // hidden and a mode has to show the ones it fills in.
    for (QPushButton* k : {bbConverteren, bbVerzend, bbSerie, bbTerugplaatsen, bbMigreren}) k->hide();

    auto* rechts = new QVBoxLayout;
    boven->addLayout(rechts, 3);
    rgSorteren = new QGroupBox(QStringLiteral("Sorteren op naam"), this);
    auto* sortIndeling = new QHBoxLayout(rgSorteren);
    // The ids 0 and 1 given below are what the idClicked handler and KlikKolom test to choose
    // between sort keys 3 and 4.
    Sorteren = new QButtonGroup(this);
    auto* vooraan = new QRadioButton(QStringLiteral("Vooraan"), rgSorteren);
    auto* achteraan = new QRadioButton(QStringLiteral("Achteraan"), rgSorteren);
    Sorteren->addButton(vooraan, 0);
    Sorteren->addButton(achteraan, 1);
    // Agrees with the starting sort key 4 in m_sleutel. Checking a button from code doesn't send
    // idClicked, so nothing is sorted yet.
    achteraan->setChecked(true);
    sortIndeling->addWidget(vooraan);
    sortIndeling->addWidget(achteraan);
    rechts->addWidget(rgSorteren);
    sgLijstOverzicht = new QTableWidget(0, static_cast<int>(kKoppen.size()), this);
    sgLijstOverzicht->setHorizontalHeaderLabels(kKoppen);
    sgLijstOverzicht->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgLijstOverzicht->setSelectionMode(QAbstractItemView::ExtendedSelection);
    sgLijstOverzicht->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgLijstOverzicht->verticalHeader()->hide();
    sgLijstOverzicht->setContextMenuPolicy(Qt::CustomContextMenu);
    QFont klein = font();
    klein.setPointSize(8);
    sgLijstOverzicht->setFont(klein);
    // Needs one width for each heading in kKoppen: the loop runs over the headings, and an extra
    // heading without a width would read past the end of this array.
    const int breedtes[] = {90, 170, 80, 170, 80, 70, 80};
    for (int k = 0; k < static_cast<int>(kKoppen.size()); ++k) sgLijstOverzicht->setColumnWidth(k, breedtes[k]);
    rechts->addWidget(sgLijstOverzicht, 1);
    auto* voortgang = new QHBoxLayout;
    lVoortgang = new QLabel(this);
    gVoortgang = new QProgressBar(this);
    voortgang->addWidget(lVoortgang);
    voortgang->addWidget(gVoortgang, 1);
    rechts->addLayout(voortgang);
    lVoortgang->hide();
    gVoortgang->hide();

    auto* status = new QHBoxLayout;
    Paneel0 = new QLabel(this);
    Paneel1 = new QLabel(this);
    status->addWidget(Paneel0, 1);
    status->addWidget(Paneel1, 1);
    hoofd->addLayout(status);

    pmLijst = new QMenu(this);
    pmLijst->addAction(QStringLiteral("Openen"), this, &TfrmBeheer::Openen);
    pmLijst->addAction(QStringLiteral("Verwijder bestand..."), this, &TfrmBeheer::Verwijderen);
    pmLijst->addAction(QString::fromUtf8("Kopieëren bestand..."), this, &TfrmBeheer::Kopieren);
    pmLijst->addAction(QStringLiteral("Verplaatsen bestand..."), this, &TfrmBeheer::Verplaatsen);
    pmLijst->addAction(QStringLiteral("Naam wijzigen..."), this, &TfrmBeheer::NaamWijzigen);
    pmLijst->addAction(QStringLiteral("Uitschakelen bestand"), this, &TfrmBeheer::Uitschakelen);
    pmLijst->addSeparator();
    pmLijst->addAction(QStringLiteral("Zoek opslaggebied..."), this, &TfrmBeheer::ZoekMap);
    pmLijst->addAction(QStringLiteral("Opslaggebied wijzigen..."), this, &TfrmBeheer::WijzigMap);
    pmLijst->addAction(QStringLiteral("Alles selecteren"), this, &TfrmBeheer::SelecteerAlles);

    connect(bbOpenen, &QPushButton::clicked, this, &TfrmBeheer::Openen);
    connect(bbVerwijder, &QPushButton::clicked, this, &TfrmBeheer::Verwijderen);
    connect(bbKopieer, &QPushButton::clicked, this, &TfrmBeheer::Kopieren);
    connect(bbNaamWijzigen, &QPushButton::clicked, this, &TfrmBeheer::NaamWijzigen);
    connect(bbUitschakelen, &QPushButton::clicked, this, &TfrmBeheer::Uitschakelen);
    connect(bbZoekMap, &QPushButton::clicked, this, &TfrmBeheer::ZoekMap);
    connect(bbPrint, &QPushButton::clicked, this, &TfrmBeheer::PrintLijst);
    connect(bbConverteren, &QPushButton::clicked, this, [this] { Converteren(); });
    connect(bbVerzend, &QPushButton::clicked, this, [this] { Verzendbestanden(); });
    connect(bbSerie, &QPushButton::clicked, this, [this] { SerieAfdrukken(); });
    connect(bbTerugplaatsen, &QPushButton::clicked, this, [this] { Terugplaatsen(); });
    connect(bbMigreren, &QPushButton::clicked, this, [this] { Migreren(); });
    // Only raises a flag and interrupts nothing by itself. A run has to test m_stop between its
    // steps and let events through, or the click isn't handled until the run is over.
    connect(bbStop, &QPushButton::clicked, this, [this] { m_stop = true; });
    connect(bbSluiten, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbHelp, &QPushButton::clicked, this, &TfrmBeheer::ToonHelp);
    connect(sgLijstOverzicht, &QTableWidget::cellDoubleClicked, this, [this] { Openen(); });
    connect(sgLijstOverzicht, &QWidget::customContextMenuRequested, this, &TfrmBeheer::Contextmenu);
    connect(sgLijstOverzicht->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmBeheer::KlikKolom);
    // Chooses the name order directly: id 0 gives key 3, id 1 gives key 4. Column 1 becomes the
    // highlighted one and the direction returns to ascending, also when the same button is clicked
    // again. In that case previous and current key are equal, and SorteerLijst ignores the
    // previous one.
    connect(Sorteren, &QButtonGroup::idClicked, this, [this](int id) {
        m_vorigeSleutel = m_sleutel;
        m_sleutel = id == 0 ? 3 : 4;
        m_kolom = 1;
        m_oplopend = true;
        Sorteer(m_sleutel);
    });
    // A mouse click can arrive twice, through clicked and through currentChanged below. The second
    // call finds the folder already set and returns from ZetMap without loading again.
    connect(cxstvOpslaggebieden, &QTreeView::clicked, this, &TfrmBeheer::ZetOpTree);
    // A folder reached with the keys loads as a clicked one does.
    connect(cxstvOpslaggebieden->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
        if (index.isValid()) ZetOpTree(index);
    });

    MapKiezer = [](const QString& caption, QString& map) { return VraagDir(caption, map); };
    // Writes the result only after an accepted search with a folder chosen; otherwise the caller's
    // string stays as it was and false tells it to do nothing.
    MapZoeker = [this](QString& map) {
        TfrmZoekDirs zoek(this);
        for (int soort = 0; soort + 1 < bsoort::Aantal; ++soort)
            if (Masker & (1u << soort)) zoek.VoegProgrammaToe(ProgrammaNaamVanSoort(soort), ExtensieVanSoort(soort));
        if (zoek.exec() != QDialog::Accepted || zoek.GetGekozenMap().isEmpty()) return false;
        map = zoek.GetGekozenMap();
        return true;
    };
    resize(900, 560);
}

TfrmBeheer::~TfrmBeheer() = default;

// Restores the placement and sets up the mode at the first showing only, as a window can be shown
// again after being hidden. ModusInstellen is virtual and called here because a call from the
// constructor would not reach the derived class.
void TfrmBeheer::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_getoond) return;
    m_getoond = true;
    VensterPositieGebruiker(this, QStringLiteral("BestandsbeheerClassic"), true);
    ModusInstellen();
}

// Accept, reject and the close button all come through here, which makes it the one place to store
// the placement. A window that was never shown has no placement of the user's to keep, hence the
// test.
void TfrmBeheer::done(int resultaat)
{
    if (m_getoond) VensterPositieGebruiker(this, QStringLiteral("BestandsbeheerClassic"), false);
    QDialog::done(resultaat);
}

void TfrmBeheer::keyPressEvent(QKeyEvent* e)
{
    // Has to come before QDialog::keyPressEvent, which would hand Enter to the default button
    // instead of opening the current row.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && sgLijstOverzicht->hasFocus()) {
        Openen();
        return;
    }
    // Leaves out other modifiers, such as the keypad flag, so that they don't spoil the exact
    // comparisons below.
    const Qt::KeyboardModifiers mod = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (e->key() == Qt::Key_F1 && mod == Qt::NoModifier) {
        ToonHelp();
        return;
    }
    if (e->key() == Qt::Key_F12 && mod == Qt::AltModifier) {
        DrukSchermAf(this);
        return;
    }
    QDialog::keyPressEvent(e);
}

// A help keyword takes precedence over the context number. When a keyword is set but no service
// can show it, nothing happens; the context isn't tried. Context 0 means there is none.
void TfrmBeheer::ToonHelp()
{
    const THelpDiensten& help = HelpDiensten();
    if (!HelpOnderwerp.isEmpty()) {
        if (help.toonOnderwerp) help.toonOnderwerp(HelpOnderwerp);
    } else if (const int context = HelpContext(this); context != 0 && help.toonContext) {
        help.toonContext(context);
    }
}

// Goes back to the previous folder when the change throws. m_map is emptied first, because ZetMap
// ignores a folder equal to the current one, and after a failure halfway the old list has to be
// loaded again.
void TfrmBeheer::ZetOpTree(const QModelIndex& index)
{
    const QString vorige = m_map;
    try {
        ZetMap(m_model->filePath(index));
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout bij veranderen opslaggebied:") + QStringLiteral("\r\n") + FoutTekst(e),
                     TMsgDlgType::mtError, mb::OK, false, 0);
        m_map.clear();
        ZetMap(vorige);
    }
}

void TfrmBeheer::ZetMap(const QString& map)
{
    // Both sides of the comparison below are in this normalised form, so the same folder spelled
    // with or without a closing slash isn't loaded twice. To reload the current folder, call
    // VerversLijst.
    const QString nieuw = map.isEmpty() ? QString() : MetSlash(PosixPad(map));
    if (m_bezig || (!m_map.isEmpty() && nieuw == m_map)) return;
    m_bezig = true;
    // Clears m_bezig on each way out, including the early return and an exception. While it is
    // set, the currentChanged signal caused by setCurrentIndex below comes back through ZetOpTree
    // and is turned away at the top.
    struct Klaar {
        bool& b;
        ~Klaar() { b = false; }
    } klaar{m_bezig};
    try {
        m_map = nieuw;
        if (!m_map.isEmpty()) {
            // A folder the model doesn't know gives an invalid index. The tree then stays where it
            // is, while the list is still built from m_map.
            const QModelIndex index = m_model->index(ZonderSlash(m_map));
            if (index.isValid()) {
                cxstvOpslaggebieden->setCurrentIndex(index);
                cxstvOpslaggebieden->scrollTo(index);
            }
        }
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout in SetDirectory: ") + QStringLiteral("\r\n") + FoutTekst(e) +
                         QStringLiteral("\r\n") + map,
                     TMsgDlgType::mtError, mb::OK, false, 0);
    }
    setWindowTitle(Titel + QStringLiteral(" - ") + DisplayPath(m_map));
    if (m_map.isEmpty()) {
        m_lijst.Wis();
        ToonLijst();
        Paneel0->clear();
        Paneel1->clear();
        return;
    }
    VerversLijst();
}

// Reads the current folder again and shows it with the sort order in force. The rows are built
// anew, so what the user switched off by hand is forgotten. After an error the rows read so far
// are still sorted and shown, and the wait cursor is taken away because the catch lets the code
// run on.
void TfrmBeheer::VerversLijst()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        Paneel0->setText(DisplayPath(m_map));
        const std::vector<int> aantallen = VulBestandsLijst(m_lijst, m_map, Masker, Modus);
        Paneel1->setText(AantallenTekst(aantallen));
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout bij maken bestandsoverzicht:") + QStringLiteral("\n\r") + FoutTekst(e),
                     TMsgDlgType::mtError, mb::OK, false, 0);
    }
    QApplication::restoreOverrideCursor();
    Sorteer(m_sleutel);
}

// Sorts by the given key, but takes direction and previous key from the members, so callers set
// those first. The table is redrawn even when sorting fails, since rows may already have changed
// places.
void TfrmBeheer::Sorteer(int sleutel)
{
    try {
        SorteerLijst(m_lijst, sleutel, m_oplopend, m_vorigeSleutel);
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout in TfrmBeheer.Sorteer:") + QStringLiteral("\r\n") + FoutTekst(e),
                     TMsgDlgType::mtError, mb::OK, false, 0);
    }
    ToonLijst();
}

// A second click on the sorted column turns the direction round; another column starts ascending
// and keeps the old key for ties. From the start (column 1, key 4), a click on column 5 gives key
// 8 with previous key 4: rows with the same date are then ordered by name. While the radio group
// is hidden, the name column uses key 4.
void TfrmBeheer::KlikKolom(int kolom)
{
    const bool vooraan = rgSorteren->isVisible() ? Sorteren->checkedId() == 0 : false;
    const int sleutel = SleutelVanKolom(kolom, vooraan);
    if (kolom == m_kolom && sleutel == m_sleutel) {
        m_oplopend = !m_oplopend;
    } else {
        m_vorigeSleutel = m_sleutel;
        m_sleutel = sleutel;
        m_kolom = kolom;
        m_oplopend = true;
    }
    Sorteer(m_sleutel);
}

void TfrmBeheer::ToonLijst()
{
    // A selection belongs to row numbers, and after sorting or loading the same numbers stand for
    // other returns. Keeping it would aim the next command at the wrong files.
    sgLijstOverzicht->clearSelection();
    sgLijstOverzicht->setRowCount(m_lijst.Aantal());
    for (int i = 0; i < m_lijst.Aantal(); ++i) ToonRij(i);
}

void TfrmBeheer::ToonRij(int i)
{
    const Toverzicht& rij = m_lijst.Rij(i);
    QFont letter = sgLijstOverzicht->font();
    letter.setUnderline(rij.Staat == 1);
    letter.setItalic(rij.Staat == 2);
    // Switched off wins over the kind: such a row is grey whatever its program.
    const QColor tekst = rij.Uitgeschakeld ? QColor(0xC0, 0xC0, 0xC0) : IsZwarteSoort(rij.Soort) ? Qt::black : QColor(0, 0, 0x80);
    for (int k = 0; k < sgLijstOverzicht->columnCount(); ++k) {
        auto* cel = new QTableWidgetItem(KolomTekst(rij, k));
        cel->setFont(letter);
        cel->setForeground(tekst);
        const bool sorteerKolom = k == m_kolom;
        // The tint of the sorted column goes before the grey of the odd rows.
        cel->setBackground(sorteerKolom ? QColor(0xE0, 0xE8, 0xF0) : i % 2 ? QColor(0xF0, 0xF0, 0xF0) : Qt::white);
        if (rij.Uitgeschakeld) cel->setFlags(cel->flags() & ~Qt::ItemIsSelectable);
        // The table takes ownership of the new cell and deletes the one that was there, so
        // redrawing leaks nothing.
        sgLijstOverzicht->setItem(i, k, cel);
    }
}

// Gives indexes into m_lijst, which hold only until the list is sorted or loaded again. They are
// sorted because selectedRows promises no order, and the commands should work from top to bottom.
QList<int> TfrmBeheer::Geselecteerd() const
{
    QList<int> rijen;
    for (const QModelIndex& index : sgLijstOverzicht->selectionModel()->selectedRows())
        if (index.row() < m_lijst.Aantal() && !m_lijst.Rij(index.row()).Uitgeschakeld) rijen << index.row();
    std::sort(rijen.begin(), rijen.end());
    return rijen;
}

void TfrmBeheer::Contextmenu(const QPoint& punt)
{
    const int rij = sgLijstOverzicht->rowAt(punt.y());
    // A right click outside the selection selects that row first, so the menu acts on what was
    // clicked. A click inside a selection of several rows keeps it, and below the last row rowAt
    // gives -1 and nothing changes.
    if (rij >= 0 && !sgLijstOverzicht->selectionModel()->isRowSelected(rij, QModelIndex())) sgLijstOverzicht->selectRow(rij);
    pmLijst->popup(sgLijstOverzicht->viewport()->mapToGlobal(punt));
}

void TfrmBeheer::SelecteerAlles() { sgLijstOverzicht->selectAll(); }

// Asks for confirmation with the list of names, then handles each return separately, so one that
// fails is reported and the rest still go. The list is loaded again only after the loop, as the
// indexes in rijen would no longer fit before that.
void TfrmBeheer::Verwijderen()
{
    const QList<int> rijen = Geselecteerd();
    if (rijen.isEmpty()) {
        ToonMelding(QStringLiteral("Er zijn geen bestanden geselecteerd"), TMsgDlgType::mtInformation, mb::OK, 0);
        return;
    }
    QStringList regels;
    for (int r : rijen) regels << m_lijst.Rij(r).Bestandsnaam.leftJustified(20) + m_lijst.Rij(r).Naam;
    if (!BevestigLijst(this, QStringLiteral("Te verwijderen bestanden"), regels)) return;
    for (int r : rijen) {
        QString fout;
        const Toverzicht& rij = m_lijst.Rij(r);
        if (!VerwijderAangifte(m_map, rij.Bestandsnaam, rij.Soort, fout))
            ErrorMessage(fout, TMsgDlgType::mtError, mb::OK, false, 0);
    }
    VerversLijst();
}

void TfrmBeheer::Kopieren() { KopieerNaar(false); }

void TfrmBeheer::Verplaatsen() { KopieerNaar(true); }

void TfrmBeheer::KopieerNaar(bool verplaats)
{
    const QList<int> rijen = Geselecteerd();
    if (rijen.isEmpty()) return;
    if (m_kopieerMap.isEmpty()) m_kopieerMap = ZonderSlash(m_map);
    // The chooser works on a copy, so cancelling leaves the remembered target folder alone. The
    // first time, the current folder is proposed.
    QString doel = m_kopieerMap;
    if (!MapKiezer || !MapKiezer(QString::fromUtf8("Kopiëren naar:"), doel)) return;
    m_kopieerMap = doel;
    // Moving to the same folder is refused, but copying there is allowed: VrijeNaam then finds the
    // name taken and adds " - Kopie".
    const bool zelfdeMap = ZelfdePad(doel, m_map);
    if (verplaats && zelfdeMap) {
        ToonMelding(QStringLiteral("Bestanden staan al in ") + DisplayPath(doel), TMsgDlgType::mtInformation, mb::OK, 0);
        return;
    }
    for (int r : rijen) {
        QString fout;
        const Toverzicht& rij = m_lijst.Rij(r);
        if (!KopieerAangifte(m_map, rij.Bestandsnaam, rij.Soort, doel, verplaats, fout))
            ErrorMessage(fout, TMsgDlgType::mtError, mb::OK, false, 0);
    }
    // A copy elsewhere leaves this folder as it was.
    if (verplaats || zelfdeMap) VerversLijst();
}

// Asks for a name per selected return. An empty or unchanged name skips to the next one; Annuleren
// ends the series, but the names already changed stay changed, which is why the list is loaded
// again in both cases.
void TfrmBeheer::NaamWijzigen()
{
    const QList<int> rijen = Geselecteerd();
    if (rijen.isEmpty()) return;
    for (int r : rijen) {
        const Toverzicht rij = m_lijst.Rij(r);
        TfrmRename vraag(this);
        vraag.setWindowTitle(QStringLiteral("Wijzigen naam ") + rij.Bestandsnaam);
        vraag.edRename->setText(rij.Bestandsnaam);
        if (vraag.exec() != QDialog::Accepted) break;
        const QString nieuw = vraag.edRename->text().trimmed();
        if (nieuw.isEmpty() || nieuw == rij.Bestandsnaam) continue;
        QString fout;
        if (!HernoemAangifte(m_map, rij.Bestandsnaam, rij.Soort, nieuw, fout))
            ToonMelding(QStringLiteral("Fout bij het wijzigen van de naam"), TMsgDlgType::mtError, mb::OK, 0);
    }
    VerversLijst();
}

void TfrmBeheer::Uitschakelen()
{
    for (const QModelIndex& index : sgLijstOverzicht->selectionModel()->selectedRows()) {
        Toverzicht& rij = m_lijst.Rij(index.row());
        // A read-only row can only be switched back on.
        if (rij.Staat == 2 && !rij.Uitgeschakeld) continue;
        // LeesKop switches off a return in use when the mode is 0, and this keeps the user from
        // undoing that. In other modes the row can be toggled.
        if (rij.Staat == 1 && Modus == 0) continue;
        rij.Uitgeschakeld = !rij.Uitgeschakeld;
    }
    ToonLijst();
}

// Opens the current row, which need not be the whole selection. A row with a DocumentID goes to
// the document step, one with 0 to the file step with its full path. The window closes only when
// the step reports success.
void TfrmBeheer::Openen()
{
    const int r = sgLijstOverzicht->currentRow();
    if (r < 0 || r >= m_lijst.Aantal()) return;
    const Toverzicht rij = m_lijst.Rij(r);
    if (rij.Uitgeschakeld) return;
    const bool geopend = rij.DocumentID != 0
                             ? OpenDocumentStap(rij.DocumentID, rij.Soort)
                             : OpenBestandStap(RijBestand(m_map, rij), rij.Soort);
    if (geopend) accept();
}

// Answering false keeps the window open in this class, as nothing was opened.
bool TfrmBeheer::OpenBestandStap(const QString&, int) { return false; }
bool TfrmBeheer::OpenDocumentStap(qint64, int) { return false; }

bool TfrmBeheer::OpenInProgramma(const Toverzicht& rij)
{
    const QString sectie = OpenSectieVanSoort(rij.Soort);
    // OpenSectieVanSoort gives an empty section for kinds without a program to start.
    if (sectie.isEmpty()) return false;
    TTarvonikINI ini;
    // The program comes only from the all-users settings, which only an
    // administrator can change.
    TTavIniFile* admin = ini.AdminIni();
    if (!admin) return false;
    const QString programma = admin->ReadString(sectie, QStringLiteral("Programma_naam"), QString()).trimmed();
    if (programma.isEmpty()) return false;
    if (!QFileInfo(programma).isFile()) {
        // Forgets a program path that no longer points to a file, provided the settings file can
        // be written; otherwise the entry just stays and the answer is the same.
        if (QFileInfo(admin->FileName()).isWritable()) admin->DeleteKey(sectie, QStringLiteral("Programma_naam"));
        return false;
    }
    QStringList argumenten;
    if (rij.DocumentID != 0) {
        // Switch and number form one argument: document 42 becomes "/d42".
        argumenten << QStringLiteral("/d") + QString::number(rij.DocumentID);
    } else {
        const QString bestand = RijBestand(m_map, rij);
        ini.WriteString(sectie, QStringLiteral("Dir_DitJaar"), ZonderSlash(m_map));
        ini.WriteString(sectie, QStringLiteral("bestandsnaam"), bestand);
        argumenten << bestand;
    }
    // The program goes on running when this window closes, and true says only that it was started.
    // The arguments are passed as a list, so a path with spaces arrives as one argument.
    return QProcess::startDetached(programma, argumenten);
}

void TfrmBeheer::WijzigMap()
{
    QString map = ZonderSlash(m_map);
    if (MapKiezer && MapKiezer(QStringLiteral("Nieuw opslaggebied"), map)) ZetMap(map);
}

void TfrmBeheer::ZoekMap()
{
    QString map;
    if (MapZoeker && MapZoeker(map)) ZetMap(map);
}

void TfrmBeheer::PrintLijst()
{
    try {
        std::vector<int> breedtes;
        QStringList koppen;
        for (int k = 0; k < sgLijstOverzicht->columnCount(); ++k) {
            // Width 0 makes LijstAfdrukRegels leave out a hidden column. It divides the pixel
            // width by 5 to get characters, so the 170 pixels of the name column become 34.
            breedtes.push_back(sgLijstOverzicht->isColumnHidden(k) ? 0 : sgLijstOverzicht->columnWidth(k));
            koppen << sgLijstOverzicht->horizontalHeaderItem(k)->text();
        }
        DrukRegels(LijstAfdrukRegels(m_lijst, DisplayPath(m_map), breedtes, koppen), QStringLiteral("Arial"), 8);
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout bij afdrukken aangiftelijst:") + QStringLiteral("\r\n") + FoutTekst(e),
                     TMsgDlgType::mtError, mb::OK, false, 0);
    }
}

// Begins a run: clears the stop flag of a previous one and hides the sort choice until
// StopVoortgang brings it back, so the two calls belong in pairs. bbStop isn't shown here. At
// least 1 is taken as the maximum because a range of 0 to 0 turns the bar into a busy indicator.
void TfrmBeheer::StartVoortgang(const QString& melding, int aantal)
{
    m_stop = false;
    lVoortgang->setText(melding);
    gVoortgang->setRange(0, std::max(1, aantal));
    gVoortgang->setValue(0);
    lVoortgang->show();
    gVoortgang->show();
    rgSorteren->hide();
}

void TfrmBeheer::StapVoortgang() { gVoortgang->setValue(gVoortgang->value() + 1); }

void TfrmBeheer::StopVoortgang()
{
    lVoortgang->hide();
    gVoortgang->hide();
    bbStop->hide();
    rgSorteren->show();
}
