/*
 * Lets a user's personal client list be edited in two list boxes that are only a view of the
 * database. Each move goes to the database through VerplaatsKlant, after which Bouw reads both
 * lists again with the choices from Keuze; buttons, dragging and the Delete key all end in
 * Verplaats. Start must succeed before exec, since it checks the rights, finds the user and does
 * the first fill. The program-wide changed flag is copied on construction and put back on hide, so
 * work done here does not mark the return as changed.
 */
#include "shell/klantengebruikerdialog.h"

#include "database/kantoren.h"
#include "database/klantenlijst.h"
#include "database/rechten.h"
#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"
#include "foundation/idstringlist.h"
#include "foundation/inilocaties.h"
#include "foundation/tavfout.h"
#include "shell/hoofdinstellingenform.h"
#include "shell/openaangifte.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Also the base of the window position section, with spaces turned into underscores:
// "Aanpassen_persoonlijke_klantenlijst". Another title means another section, in Start as well as
// in hideEvent.
const QString kTitel = QStringLiteral("Aanpassen persoonlijke klantenlijst");

// Makes a list that can give and take dragged items. The view would move items by itself on a
// drop; eventFilter steps in before that. The parent owns the list.
QListWidget* MaakLijst(QWidget* ouder, const char* naam)
{
    auto* lijst = new QListWidget(ouder);
    lijst->setObjectName(QLatin1String(naam));
    lijst->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lijst->setDragEnabled(true);
    lijst->setAcceptDrops(true);
    lijst->setDragDropMode(QAbstractItemView::DragDrop);
    lijst->setDefaultDropAction(Qt::MoveAction);
    return lijst;
}

// Fills the box with office names, with the office ID as item data, and selects the given office.
// When that ID is not among them, the box stays on its first item. Clearing and filling change the
// current index, so a box connected to Bouw must have its signals blocked by the caller.
void VulKantoren(TTavDataModule& dm, QComboBox* box, qint32 kantoorID)
{
    TIDstringlist kantoren;
    GetKantoren(dm, kantoren, false, QString());
    box->clear();
    for (int i = 0; i < kantoren.Count(); ++i) box->addItem(kantoren.Strings(i), kantoren.GetID(i));
    const int index = box->findData(kantoorID);
    if (index >= 0) box->setCurrentIndex(index);
}

void ToonLijst(QListWidget* lijst, QLabel* aantal, const std::vector<TKlantRegel>& regels)
{
    lijst->clear();
    for (const TKlantRegel& regel : regels) {
        // Constructing the item with the list as parent also appends it. The client ID travels in
        // UserRole, where Verplaats reads it back.
        auto* item = new QListWidgetItem(regel.Naam, lijst);
        item->setData(Qt::UserRole, regel.KlantID);
    }
    aantal->setText(QStringLiteral("Aantal ") + QString::number(regels.size()));
}

}  // namespace

TdlgKlantenGEbruiker::TdlgKlantenGEbruiker(TTavDataModule& dm, qint32 gebruikerID, QWidget* eigenaar)
    : QDialog(eigenaar), m_dm(dm), m_gebruikerID(gebruikerID)
{
    setObjectName(QStringLiteral("dlgKlantenGEbruiker"));
    setWindowTitle(kTitel);
    // Taken before anything in the dialog can touch the flag; hideEvent puts this value back.
    m_gewijzigd = AangifteGewijzigd();
    auto* indeling = new QVBoxLayout(this);
    lKop = new QLabel(this);
    indeling->addWidget(lKop);
    auto* keuzes = new QHBoxLayout;
    keuzes->addWidget(new QLabel(QStringLiteral("Weergave"), this));
    cbWeergave = new QComboBox(this);
    cbWeergave->addItems({QStringLiteral("Persoonlijke klantenlijst"), QStringLiteral("Aan de klantenlijst toegevoegde klanten"),
                          QStringLiteral("Klanten waarvoor gebruiker Assistent of Accordant is")});
    keuzes->addWidget(cbWeergave);
    keuzes->addStretch();
    indeling->addLayout(keuzes);

    auto* rooster = new QGridLayout;
    lMijn = new QLabel(this);
    lOverig = new QLabel(this);
    cbLijstKantoor = new QComboBox(this);
    cbOverigKantoor = new QComboBox(this);
    lbMijn = MaakLijst(this, "lbMijn");
    lbOverig = MaakLijst(this, "lbOverig");
    lAantalMijn = new QLabel(this);
    lAantalOverig = new QLabel(this);
    auto* pijlen = new QVBoxLayout;
    bbNaarLijst = new QPushButton(QStringLiteral("<"), this);
    bbNaarLijst->setObjectName(QStringLiteral("bbNaarLijst"));
    bbVanLijst = new QPushButton(QStringLiteral(">"), this);
    bbVanLijst->setObjectName(QStringLiteral("bbVanLijst"));
    pijlen->addStretch();
    pijlen->addWidget(bbNaarLijst);
    pijlen->addWidget(bbVanLijst);
    pijlen->addStretch();
    rooster->addWidget(lMijn, 0, 0);
    rooster->addWidget(lOverig, 0, 2);
    rooster->addWidget(cbLijstKantoor, 1, 0);
    rooster->addWidget(cbOverigKantoor, 1, 2);
    rooster->addWidget(lbMijn, 2, 0);
    rooster->addLayout(pijlen, 2, 1);
    rooster->addWidget(lbOverig, 2, 2);
    rooster->addWidget(lAantalMijn, 3, 0);
    rooster->addWidget(lAantalOverig, 3, 2);
    indeling->addLayout(rooster, 1);

    auto* filters = new QHBoxLayout;
    cbPersonen = new QCheckBox(QStringLiteral("Personen"), this);
    cbPersonen->setChecked(true);
    cbBedrijven = new QCheckBox(QStringLiteral("Bedrijven"), this);
    cbBedrijven->setChecked(true);
    cbVoormalig = new QCheckBox(QStringLiteral("Voormalige klanten"), this);
    bbToon = new QPushButton(QStringLiteral("Toon"), this);
    filters->addStretch();
    filters->addWidget(cbPersonen);
    filters->addWidget(cbBedrijven);
    filters->addWidget(cbVoormalig);
    filters->addWidget(bbToon);
    indeling->addLayout(filters);

    auto* knoppen = new QHBoxLayout;
    bbOpslaan = new QPushButton(QStringLiteral("Opslaan..."), this);
    bbOpslaan->setToolTip(QStringLiteral("Klantenlijst opslaan in bestand"));
    bbLaden = new QPushButton(QStringLiteral("Laden..."), this);
    bbLaden->setToolTip(QStringLiteral("Klanten uit een opgeslagen klantenlijst toevoegen aan persoonlijke klantenlijst"));
    auto* help = new QPushButton(QStringLiteral("&Help"), this);
    bbOk = new QPushButton(QStringLiteral("OK"), this);
    bbOk->setDefault(true);
    // Push buttons in a dialog are auto-default, so one with the focus would take the Enter key.
    // Switching that off for these leaves Enter to OK.
    for (QPushButton* k : {bbOpslaan, bbLaden, help}) {
        k->setAutoDefault(false);
        knoppen->addWidget(k);
    }
    knoppen->addStretch();
    knoppen->addWidget(bbOk);
    indeling->addLayout(knoppen);

    // Key presses reach the list itself, but drops reach its viewport, so the filter is needed on
    // both.
    lbMijn->installEventFilter(this);
    lbOverig->installEventFilter(this);
    lbMijn->viewport()->installEventFilter(this);
    lbOverig->viewport()->installEventFilter(this);
    // The view and the left office refill the lists at once. The right office and the check boxes
    // have no connection of their own; they count from the next Bouw, which "Toon" starts.
    connect(cbWeergave, &QComboBox::currentIndexChanged, this, &TdlgKlantenGEbruiker::Bouw);
    connect(cbLijstKantoor, &QComboBox::currentIndexChanged, this, &TdlgKlantenGEbruiker::Bouw);
    connect(bbToon, &QPushButton::clicked, this, &TdlgKlantenGEbruiker::Bouw);
    connect(bbNaarLijst, &QPushButton::clicked, this, [this] { Verplaats(true); });
    connect(bbVanLijst, &QPushButton::clicked, this, [this] { Verplaats(false); });
    connect(bbOk, &QPushButton::clicked, this, &TdlgKlantenGEbruiker::accept);
    connect(help, &QPushButton::clicked, this, [] {
        if (HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(QStringLiteral("Persoonlijke_klantenlijst"));
    });
    // Starts in the folder of the network ini file. The lambda is local to the constructor, so the
    // handlers below capture a copy of it; capturing a reference would leave them with a dead
    // object.
    const auto kiesBestand = [this](bool opslaan) {
        const QString map = QFileInfo(NetwerkIniNaam()).absolutePath();
        const QString start = map + QStringLiteral("/Klantenlijst.txt");
        return opslaan ? QFileDialog::getSaveFileName(this, QString(), start, QStringLiteral("*.txt"))
                       : QFileDialog::getOpenFileName(this, QString(), start, QStringLiteral("*.txt"));
    };
    connect(bbOpslaan, &QPushButton::clicked, this, [this, kiesBestand] {
        QString bestand = kiesBestand(true);
        if (bestand.isEmpty()) return;
        // "lijst" becomes "lijst.txt", while "lijst.csv" keeps its own extension.
        if (QFileInfo(bestand).suffix().isEmpty()) bestand += QStringLiteral(".txt");
        Opslaan(bestand);
    });
    connect(bbLaden, &QPushButton::clicked, this, [this, kiesBestand] {
        const QString bestand = kiesBestand(false);
        if (!bestand.isEmpty()) Laden(bestand);
    });
    resize(820, 520);
}

// Refuses with a message while the automatic filter is on. An unknown user is no refusal but an
// ETavFout, which the caller gets. Filling goes in a fixed order: the name first, since Bouw puts
// it in the heading, then the offices, since Keuze reads them.
bool TdlgKlantenGEbruiker::Start()
{
    if (AutoFilterActief()) {
        ToonMelding(QStringLiteral("U heeft geen rechten om de persoonlijke klantenlijst aan te passen"),
                    TMsgDlgType::mtWarning, mb::OK, 0);
        return false;
    }
    TTavGebruikerRec gebruiker;
    if (!GetGebruiker(m_dm, m_gebruikerID, gebruiker))
        throw ETavFout(QStringLiteral("Gebruiker met ID = ") + QString::number(m_gebruikerID) + QStringLiteral(" niet gevonden"));
    m_naam = gebruiker.Naam;
    lKop->setText(QStringLiteral("Persoonlijke klantenlijst van ") + m_naam);
    {
        // cbLijstKantoor is connected to Bouw; unblocked, filling it would query the database with
        // half-set choices. The block ends with the scope, before Bouw is called on purpose.
        const QSignalBlocker blokkeer(cbLijstKantoor);
        VulKantoren(m_dm, cbLijstKantoor, gebruiker.KantoorID);
        VulKantoren(m_dm, cbOverigKantoor, gebruiker.KantoorID);
    }
    VensterPositieGebruiker(this, QString(kTitel).replace(QLatin1Char(' '), QLatin1Char('_')), true);
    Bouw();
    return true;
}

TKlantenlijstKeuze TdlgKlantenGEbruiker::Keuze() const
{
    TKlantenlijstKeuze k;
    // Views count from 1, the box from 0: the third item, index 2, is view 3, the value that Bouw
    // tests for.
    k.Weergave = cbWeergave->currentIndex() + 1;
    k.LijstKantoor = cbLijstKantoor->currentData().toInt();
    k.OverigKantoor = cbOverigKantoor->currentData().toInt();
    k.Personen = cbPersonen->isChecked();
    k.Bedrijven = cbBedrijven->isChecked();
    k.Voormalig = cbVoormalig->isChecked();
    return k;
}

// Reads first and shows afterwards: when the query throws, m_lijsten and both list boxes keep
// their earlier contents. Filling clears the boxes, so item pointers and the selection do not
// survive this call.
void TdlgKlantenGEbruiker::Bouw()
{
    const TKlantenlijstKeuze keuze = Keuze();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        m_lijsten = VulKlantenlijsten(m_dm, m_gebruikerID, keuze);
    } catch (const std::exception& e) {
        // Override cursors stack, so each path restores exactly once, and here before the message,
        // which would otherwise show under a wait cursor.
        QApplication::restoreOverrideCursor();
        FoutMelding(QStringLiteral("Fout bij vullen klantenlijst:\r\n") + FoutTekst(e));
        return;
    }
    QApplication::restoreOverrideCursor();
    // View 3 is about clients the user has through a role, so the controls for files, the right
    // office and the filters are hidden there.
    const bool derde = keuze.Weergave == 3;
    for (QWidget* w : std::initializer_list<QWidget*>{bbOpslaan, bbLaden, cbOverigKantoor, bbToon, cbPersonen, cbBedrijven, cbVoormalig})
        w->setVisible(!derde);
    lMijn->setText(MijnKop(keuze.Weergave, m_naam));
    lOverig->setText(OverigKop(keuze.Weergave));
    ToonLijst(lbMijn, lAantalMijn, m_lijsten.Mijn);
    ToonLijst(lbOverig, lAantalOverig, m_lijsten.Overig);
}

void TdlgKlantenGEbruiker::Verplaats(bool naarLijst)
{
    QListWidget* bron = naarLijst ? lbOverig : lbMijn;
    const QList<QListWidgetItem*> gekozen = bron->selectedItems();
    if (gekozen.isEmpty()) return;
    bool buiten = false;
    // Clients are moved one at a time. An exception ends the loop, so the rest of the selection is
    // not tried; Bouw then shows what the database really holds.
    try {
        for (QListWidgetItem* item : gekozen) {
            const QString relatie = VerplaatsKlant(m_dm, item->data(Qt::UserRole).toInt(), m_gebruikerID, naarLijst);
            // Only a client put onto the list can fall outside the chosen view. One such client is
            // enough for the message, which waits until the lists are refilled.
            if (naarLijst && BuitenWeergave(cbWeergave->currentIndex() + 1, relatie)) buiten = true;
        }
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij aanpassen klantenlijst:\r\n") + FoutTekst(e));
    }
    // Must come after the loop, because it deletes the items that gekozen points to.
    Bouw();
    if (buiten)
        ToonMelding(QStringLiteral("Niet (al) uw aanpassingen worden in deze weergave getoond. \r\nKies de weergave \"") +
                        QStringLiteral("Persoonlijke klantenlijst\" voor een compleet overzicht."),
                    TMsgDlgType::mtInformation, mb::OK, 0);
}

void TdlgKlantenGEbruiker::Opslaan(const QString& bestand)
{
    try {
        // Saves the left list as the last Bouw fetched it, not a fresh query, so the file follows
        // the view and office on screen.
        SlaKlantenlijstOp(m_dm, m_lijsten.Mijn, bestand);
        ToonMelding(QStringLiteral("Klantenlijst opgeslagen als: \r\n") + bestand, TMsgDlgType::mtInformation, mb::OK, 0);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij opslaan klantenlijst:\r\n") + FoutTekst(e));
    }
}

void TdlgKlantenGEbruiker::Laden(const QString& bestand)
{
    try {
        LaadKlantenlijst(m_dm, m_gebruikerID, bestand);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij invoegen klantenlijst:\r\n") + FoutTekst(e));
    }
    // Also runs after a failed load, so that the lists show whatever did get in.
    Bouw();
}

// The moves are already stored by now; OK adds the update of the user's client list. Closing the
// dialog another way skips that update but does not undo the moves.
void TdlgKlantenGEbruiker::accept()
{
    BijwerkenKlantenlijst(m_dm, m_gebruikerID);
    QDialog::accept();
}

// Turns Delete and drops into Verplaats and swallows them, so the list widgets do not handle them
// as well.
bool TdlgKlantenGEbruiker::eventFilter(QObject* doel, QEvent* e)
{
    if ((doel == lbMijn || doel == lbOverig) && e->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
            // Delete only takes clients off the personal list; on the right-hand list it just
            // beeps.
            if (doel == lbMijn)
                Verplaats(false);
            else
                QApplication::beep();
            return true;
        }
    }
    // A drop moves the selection of the other list; the lists never move
    // their items themselves.
    if ((doel == lbMijn->viewport() || doel == lbOverig->viewport()) && e->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(e);
        const bool naarLijst = doel == lbMijn->viewport();
        QObject* bron = drop->source();
        // After a move action the source view would remove the dragged rows itself. Reporting
        // IgnoreAction prevents that, and Bouw refills both lists instead.
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        // A drop from the same list or from elsewhere is swallowed without effect.
        if (bron == (naarLijst ? lbOverig : lbMijn)) Verplaats(naarLijst);
        return true;
    }
    return QDialog::eventFilter(doel, e);
}

void TdlgKlantenGEbruiker::hideEvent(QHideEvent* e)
{
    if (!e->spontaneous()) VensterPositieGebruiker(this, QString(kTitel).replace(QLatin1Char(' '), QLatin1Char('_')), false);
    // Undoes any change to the flag made while the dialog was open. Unlike the window position,
    // this happens on every hide.
    AangifteGewijzigd() = m_gewijzigd;
    QDialog::hideEvent(e);
}

void ToonPersoonlijkeKlantenlijst(TTavDataModule& dm, qint32 gebruikerID, QWidget* eigenaar)
{
    // The dialog lives on the stack and is gone when this returns. An ETavFout from Start passes
    // on to the caller.
    TdlgKlantenGEbruiker dialoog(dm, gebruikerID, eigenaar);
    if (dialoog.Start()) dialoog.exec();
}
