/*
 * Lets the user choose a folder through an edit line, a folder tree and a list of earlier folders.
 * The edit line is where they meet: a choice in the tree is written into it, a click in the list
 * goes there by way of the tree, and a timer hands its text to SetDirectory every 400 ms.
 * SetDirectory checks the text, moves the tree and sets m_huidigeMap, while m_bezig keeps the
 * tree's signal from writing back. OK stores the folder in the history before done decides whether
 * the window may close. VraagDir wraps all this in one call.
 */
#include "controls/dirdialog.h"

#include "controls/persoonlijkeinstellingen.h"
#include "foundation/errormessage.h"
#include "foundation/paden.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

namespace {

// Schik lays out the controls for this size and shifts or stretches them by the difference with
// the real one.
constexpr int BasisBreedte = 592;
constexpr int BasisHoogte = 566;
const QString kVensterSectie = QStringLiteral("DirDlg");

// Clears the busy flag on every way out.
class TBezig {
public:
    // Holds a reference, so the flag must outlive the guard. The old value is not restored: an
    // inner guard on the same flag would clear it for the outer one too.
    explicit TBezig(bool& vlag) : m_vlag(vlag) { m_vlag = true; }
    ~TBezig() { m_vlag = false; }
    TBezig(const TBezig&) = delete;
    TBezig& operator=(const TBezig&) = delete;

private:
    bool& m_vlag;
};

QLabel* Kop(const QString& tekst, QWidget* ouder)
{
    auto* label = new QLabel(tekst, ouder);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(p);
    label->adjustSize();
    return label;
}

QPushButton* Knop(const QString& tekst, QWidget* ouder)
{
    auto* knop = new QPushButton(tekst, ouder);
    // At least 90 pixels wide; a longer text widens the button.
    knop->resize(std::max(90, knop->sizeHint().width()), 25);
    return knop;
}

}  // namespace

TDirDlg::TDirDlg(QWidget* eigenaar) : QDialog(eigenaar), m_model(new QFileSystemModel(this))
{
    setObjectName(QStringLiteral("DirDlg"));
    setWindowTitle(QStringLiteral("Selecteer opslaggebied"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    resize(BasisBreedte, BasisHoogte);

    ESelectedDir = new QLineEdit(this);
    ESelectedDir->setObjectName(QStringLiteral("ESelectedDir"));
    QFont vet = ESelectedDir->font();
    vet.setBold(true);
    ESelectedDir->setFont(vet);

    LDirectory = Kop(QStringLiteral("Opslaggebied"), this);

    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_model->setRootPath(QDir::rootPath());
    cxShellTreeView1 = new QTreeView(this);
    cxShellTreeView1->setObjectName(QStringLiteral("cxShellTreeView1"));
    cxShellTreeView1->setModel(m_model);
    cxShellTreeView1->setHeaderHidden(true);
    cxShellTreeView1->setSortingEnabled(true);
    cxShellTreeView1->sortByColumn(0, Qt::AscendingOrder);
    for (int kolom = 1; kolom < m_model->columnCount(); ++kolom) cxShellTreeView1->hideColumn(kolom);
    cxShellTreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Must come after setModel, which gives the view a new selection model.
    connect(cxShellTreeView1->selectionModel(), &QItemSelectionModel::currentChanged, this, &TDirDlg::BoomGewijzigd);

    LHist = Kop(QStringLiteral("Vorige opslaggebieden"), this);
    lbHist = new QListWidget(this);
    lbHist->setObjectName(QStringLiteral("lbHist"));
    connect(lbHist, &QListWidget::itemClicked, this, &TDirDlg::HistorieKlik);

    OKBtn = Knop(QStringLiteral("OK"), this);
    OKBtn->setDefault(true);
    // OKBtnClick goes first, so the typed text is taken over and stored before accept leads to the
    // check in done.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        OKBtnClick();
        accept();
    });
    CancelBtn = Knop(QStringLiteral("Annuleren"), this);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    btnStandaardwaarde = Knop(QStringLiteral("Standaardwaarde"), this);
    btnStandaardwaarde->hide();
    // Reads m_standaard at the click, so a default set after construction is used.
    connect(btnStandaardwaarde, &QPushButton::clicked, this, [this] { SetDirectory(m_standaard); });

    Timer = new QTimer(this);
    Timer->setInterval(400);
    connect(Timer, &QTimer::timeout, this, &TDirDlg::TimerTimer);
    // The ticks need a running event loop, so none arrives before the dialog is executed.
    Timer->start();

    Schik();
    OKBtn->setFocus();
}

TDirDlg::~TDirDlg() = default;

void TDirDlg::Schik()
{
    // At a width of 692 dw is 100 and the tree becomes 667 wide. Only the edit line and the tree
    // stretch; what stands below the tree moves down by dh.
    const int dw = width() - BasisBreedte;
    const int dh = height() - BasisHoogte;
    ESelectedDir->setGeometry(12, 12, 565 + dw, ESelectedDir->sizeHint().height());
    LDirectory->move(12, 48);
    cxShellTreeView1->setGeometry(12, 66, 567 + dw, 331 + dh);
    LHist->move(12, 408 + dh);
    lbHist->setGeometry(11, 426 + dh, 566, 86);
    OKBtn->move(12, 527 + dh);
    CancelBtn->move(114, 527 + dh);
    btnStandaardwaarde->move(227, 528 + dh);
}

void TDirDlg::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    Schik();
}

QString TDirDlg::BoomPad() const
{
    const QModelIndex index = cxShellTreeView1->currentIndex();
    return index.isValid() ? m_model->filePath(index) : QString();
}

void TDirDlg::ZetBoomPad(const QString& pad)
{
    if (pad.isEmpty()) {
        cxShellTreeView1->setCurrentIndex(QModelIndex());
        return;
    }
    const QModelIndex index = m_model->index(pad);
    // A path the model does not know leaves the tree's selection alone.
    if (!index.isValid()) return;
    cxShellTreeView1->setCurrentIndex(index);
    cxShellTreeView1->scrollTo(index);
}

bool TDirDlg::ToontVerborgenMappen() const { return m_model->filter().testFlag(QDir::Hidden); }

void TDirDlg::SetDirectory(const QString& tekst)
{
    TraceMelding(QStringLiteral("TDirDlg.SetDirectory begin"));
    // Moving the tree sets off BoomGewijzigd, which would replace the typed text with the tree's
    // own spelling of the path. The guard stands outside the try, so the flag is still set while
    // an error is reported.
    TBezig bezig(m_bezig);
    try {
        const QString t = tekst.trimmed();
        if (t.isEmpty()) {
            m_huidigeMap.clear();
            ESelectedDir->clear();
            ZetBoomPad(QString());
            return;
        }
        // A text that is not usable, such as a half-typed folder, changes nothing; the timer
        // offers the line again at its next tick.
        if (!IsBruikbareMap(t, false)) return;
        const QString u = UNCPadZonderBackslash(t);
        // The timer keeps sending the same text, so without this test each tick would go through
        // the history and the tree again.
        if (u != m_huidigeMap) {
            // Must run before m_huidigeMap is overwritten, as it is the folder being left that
            // goes into the list.
            UpdateHistory(m_huidigeMap);
            // When the choice came from the tree it already stands right, and it is not moved or
            // scrolled.
            if (!ZelfdePad(BoomPad(), u)) {
                // A hidden folder has to be let into the model before ZetBoomPad can find it. The
                // filter then stays widened for as long as the dialog exists.
                if (InVerborgenMap(u) && !ToontVerborgenMappen()) m_model->setFilter(m_model->filter() | QDir::Hidden);
                ZetBoomPad(UNCNaarStationsletter(u));
            }
            m_huidigeMap = u;
            // setText moves the cursor to the end, so it is skipped when the text is already the
            // same.
            if (ESelectedDir->text() != t) ESelectedDir->setText(t);
        }
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("SetDirectory: ") + QString::fromUtf8(e.what()));
    }
    TraceMelding(QStringLiteral("TDirDlg.SetDirectory einde"));
}

void TDirDlg::ZetStandaardwaarde(const QString& tekst)
{
    // An empty default hides the button, so it cannot be used to clear the folder.
    btnStandaardwaarde->setVisible(!tekst.isEmpty());
    m_standaard = tekst;
}

void TDirDlg::UpdateHistory(const QString& map)
{
    if (!IsBruikbareMap(map, false)) return;
    const QString tekst = HistorieTekst(map);
    const QList<QListWidgetItem*> gevonden = lbHist->findItems(tekst, Qt::MatchExactly);
    // Removing the existing entry first keeps a folder from appearing twice. takeItem hands over
    // ownership, hence the delete.
    if (!gevonden.isEmpty()) delete lbHist->takeItem(lbHist->row(gevonden.first()));
    lbHist->insertItem(0, tekst);
}

void TDirDlg::HaalPrevDirs() { m_vorigeMappen.Lees(GebruikersInstellingen()); }

void TDirDlg::SavePrevDirs() { m_vorigeMappen.Schrijf(GebruikersInstellingen()); }

void TDirDlg::BoomGewijzigd()
{
    // Only the text changes here; the next timer tick makes it the current folder.
    if (!m_bezig) ESelectedDir->setText(BoomPad());
}

void TDirDlg::TimerTimer()
{
    // Keeps a tick from entering SetDirectory again if an event loop runs while it is still busy.
    if (!m_bezig) SetDirectory(ESelectedDir->text());
}

void TDirDlg::HistorieKlik(QListWidgetItem* item)
{
    // The tree's change signal then brings the path into the edit line.
    if (item) ZetBoomPad(item->text());
}

void TDirDlg::OKBtnClick()
{
    // What the edit line shows is what OK chooses, also when the timer has
    // not taken a typed folder over yet.
    TimerTimer();
    if (!IsBruikbareMap(m_huidigeMap, false)) return;
    // Only a folder confirmed with OK is stored. The folders UpdateHistory adds exist in the list
    // widget alone and are gone when the dialog is shown again.
    m_vorigeMappen.ZetBovenaan(m_huidigeMap);
    SavePrevDirs();
}

// Judges the text in the edit line, not m_huidigeMap. An existing folder passes, an empty text is
// refused, and for another text the user may have the folder made.
bool TDirDlg::MagSluiten()
{
    const QString tekst = ESelectedDir->text().trimmed();
    if (QFileInfo(tekst).isDir()) return true;
    if (tekst.isEmpty()) {
        ToonMelding(QStringLiteral("Geen geldig opslaggebied gekozen"), TMsgDlgType::mtInformation, mb::OK, 0);
        return false;
    }
    if (ToonMelding(QStringLiteral("Map ") + tekst + QStringLiteral(" bestaat niet. Map aanmaken?"),
                    TMsgDlgType::mtConfirmation, mb::OK | mb::Cancel, 0) != mr::OK)
        return false;
    try {
        if (!QDir().mkpath(tekst)) {
            ToonMelding(QStringLiteral("Kan map ") + tekst + QStringLiteral(" niet maken."), TMsgDlgType::mtError,
                        mb::OK, 0);
            return false;
        }
        // Set directly, because done stops the timer next and no later tick takes the new folder
        // over.
        m_huidigeMap = tekst;
        return true;
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout bij maken opslaggebied:\r\n") + QString::fromUtf8(e.what()),
                     TMsgDlgType::mtError, mb::OK, false, 0);
        return false;
    }
}

void TDirDlg::done(int resultaat)
{
    // Returning without QDialog::done keeps the window open, with the timer still running.
    // Cancelling skips the check.
    if (resultaat == QDialog::Accepted && !MagSluiten()) return;
    // The position is kept after OK as well as after cancelling, provided there are settings and a
    // function to write them.
    if (TTavIniFile* ini = GebruikersInstellingen(); ini && PersoonlijkeInstellingenDiensten().schrijfVensterPositie)
        PersoonlijkeInstellingenDiensten().schrijfVensterPositie(this, *ini, kVensterSectie);
    Timer->stop();
    QDialog::done(resultaat);
}

void TDirDlg::showEvent(QShowEvent* e)
{
    // Centring comes first, so that a stored position can replace it.
    if (QScreen* scherm = screen()) move(scherm->availableGeometry().center() - rect().center());
    if (TTavIniFile* ini = GebruikersInstellingen(); ini && PersoonlijkeInstellingenDiensten().leesVensterPositie)
        PersoonlijkeInstellingenDiensten().leesVensterPositie(this, *ini, kVensterSectie);
    HaalPrevDirs();
    // The list is rebuilt on each showing; without the clear, the entries would appear twice.
    lbHist->clear();
    for (const QString& map : m_vorigeMappen.Mappen()) lbHist->addItem(HistorieTekst(map));
    QDialog::showEvent(e);
}

bool VraagDir(const QString& caption, QString& dir, const QString& standaard)
{
    TraceMelding(QStringLiteral("VraagDir begin"));
    if (ZonderScherm()) return false;
    bool gekozen = false;
    try {
        TDirDlg dlg(QApplication::activeWindow());
        if (!caption.isEmpty()) dlg.setWindowTitle(caption);
        const QString bruikbaar = BruikbareStandaard(standaard);
        dlg.ZetStandaardwaarde(bruikbaar);
        // Filled before exec, so pressing OK at once already has the start folder to work with.
        dlg.SetDirectory(StartMap(dir, bruikbaar));
        if (dlg.exec() == QDialog::Accepted) {
            // The caller's dir changes only after OK; cancelling leaves it as it was.
            dir = dlg.HuidigeMap();
            gekozen = true;
        }
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout bij opvragen opslaggebied\n\r") + dir + QStringLiteral("\n\r") +
                         QString::fromUtf8(e.what()),
                     TMsgDlgType::mtError, mb::OK, false, 0);
        gekozen = false;
    }
    TraceMelding(QStringLiteral("VraagDir einde"));
    return gekozen;
}
