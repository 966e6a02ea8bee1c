/*
 * Searches the contents of the return while the user types and takes the main window to the entry
 * picked. Each change of the text is searched at once and its result queued; a timer tick, or
 * Enter, moves the newest result to the list. TZoekGegevens belongs to the caller and carries the
 * contents in and the chosen record out. The list and m_gevonden are replaced together, because
 * the row number is the only link between a line and its record.
 */
#include "screens/zoekendialog.h"

#include "controls/labelsform.h"
#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"
#include "foundation/varbinding.h"
#include "shell/hoofdacties.h"
#include "shell/tavhoofdform.h"
#include "shell/tavsubform.h"
#include "shell/toclijst.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kHelpContext = 2022;
}  // namespace

TdlgZoeken::TdlgZoeken(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgZoeken"));
    setWindowTitle(QStringLiteral("Zoeken"));
    setProperty("helpContext", kHelpContext);
    auto* indeling = new QVBoxLayout(this);
    auto* naar = new TNewLabel(this);
    naar->setObjectName(QStringLiteral("NewLabel2"));
    naar->SetCaption(QStringLiteral("Zoeken naar:"));
    SearchKey1 = new QLineEdit(this);
    SearchKey1->setObjectName(QStringLiteral("SearchKey1"));
    auto* gevonden = new TNewLabel(this);
    gevonden->setObjectName(QStringLiteral("NewLabel1"));
    gevonden->SetCaption(QStringLiteral("Gevonden onderwerpen:"));
    TavListBox1 = new QListWidget(this);
    TavListBox1->setObjectName(QStringLiteral("TavListBox1"));
    TavListBox1->setMinimumSize(420, 260);
    indeling->addWidget(naar);
    indeling->addWidget(SearchKey1);
    indeling->addWidget(gevonden);
    indeling->addWidget(TavListBox1, 1);
    auto* knoppen = new QHBoxLayout;
    bbOk = new QPushButton(QStringLiteral("OK"), this);
    bbOk->setObjectName(QStringLiteral("bbOk"));
    bbAnnuleer = new QPushButton(QStringLiteral("Annuleren"), this);
    bbAnnuleer->setObjectName(QStringLiteral("bbAnnuleer"));
    bbHelp = new QPushButton(QStringLiteral("&Help"), this);
    bbHelp->setObjectName(QStringLiteral("bbHelp"));
    knoppen->addStretch(1);
    knoppen->addWidget(bbOk);
    knoppen->addWidget(bbAnnuleer);
    knoppen->addWidget(bbHelp);
    indeling->addLayout(knoppen);

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
    connect(SearchKey1, &QLineEdit::textChanged, this, [this](const QString& t) { SearchKey1Change(t); });
    SearchKey1->installEventFilter(this);
    TavListBox1->installEventFilter(this);
    connect(TavListBox1, &QListWidget::itemDoubleClicked, this, [this] { bbOkClick(); });
    connect(bbOk, &QPushButton::clicked, this, [this] { bbOkClick(); });
    connect(bbAnnuleer, &QPushButton::clicked, this, [this] { done(mr::Cancel); });
    connect(bbHelp, &QPushButton::clicked, this, [] {
        if (HelpDiensten().toonContext) HelpDiensten().toonContext(kHelpContext);
    });
}

void TdlgZoeken::EersteKeerGetoond(void* startParameter)
{
    TTavDlgForm::EersteKeerGetoond(startParameter);
    m_gegevens = static_cast<TZoekGegevens*>(startParameter);
    // OK goes off before the text is filled in: setText below can run SearchKey1Change, which
    // turns OK on again when the old text still has matches.
    bbOk->setEnabled(false);
    SearchKey1->setFocus();
    if (!m_gegevens) return;
    m_gegevens->Gekozen = nullptr;
    // An old text that differs from the empty field raises textChanged and so is searched again;
    // an empty one raises nothing and the list stays empty.
    SearchKey1->setText(m_gegevens->LaatsteZoektekst);
    SearchKey1->selectAll();
}

void TdlgZoeken::KoppelVariabelen()
{
    TTavDlgForm::KoppelVariabelen();
    KoppelControl(SearchKey1);
}

void TdlgZoeken::SearchKey1Change(const QString& tekst)
{
    // Kept on each change and not on OK, so the text of a cancelled search is remembered too.
    if (m_gegevens) m_gegevens->LaatsteZoektekst = tekst;
    TZoekResultaat resultaat;
    if (m_gegevens && m_gegevens->Toc) resultaat = ZoekInToc(*m_gegevens->Toc, tekst);
    // A text of blanks only leaves OK as it was.
    if (!ZoekWoorden(tekst).isEmpty()) bbOk->setEnabled(!resultaat.Gevonden.isEmpty());
    // The lines on display belong to an older text. Without a current row bbOkClick refuses them
    // until Timer1Timer has shown the new result.
    TavListBox1->setCurrentRow(-1);
    m_wachtrij.append(std::move(resultaat));
}

void TdlgZoeken::Timer1Timer()
{
    // An idle tick leaves the list alone, so the user's choice in it survives.
    if (m_wachtrij.isEmpty()) return;
    Timer1->stop();
    // When "a", "aa" and "aan" are typed within one tick, only the result for "aan" is shown; the
    // other two are dropped unseen.
    m_gevonden = m_wachtrij.takeLast();
    m_wachtrij.clear();
    TavListBox1->clear();
    TavListBox1->addItems(m_gevonden.Regels);
    // The first match is current, so that Enter takes it.
    if (TavListBox1->count() > 0) TavListBox1->setCurrentRow(0);
    ++m_weergaven;
    Timer1->start();
}

void TdlgZoeken::bbOkClick()
{
    const int rij = TavListBox1->currentRow();
    // The row is tested first, since currentItem() is null without one. A current line can also be
    // unselected, and is then not taken.
    if (rij < 0 || rij >= m_gevonden.Gevonden.size() || !TavListBox1->currentItem()->isSelected()) return;
    if (m_gegevens) m_gegevens->Gekozen = m_gevonden.Gevonden.at(rij);
    done(mr::OK);
}

void TdlgZoeken::done(int resultaat)
{
    // OK and Annuleren both end here, so the row is noted for either; -1 means no current line.
    if (m_gegevens) m_gegevens->LaatsteIndex = TavListBox1->currentRow();
    TTavDlgForm::done(resultaat);
}

bool TdlgZoeken::eventFilter(QObject* object, QEvent* e)
{
    // Enter in the search field or the list takes the current match; the
    // newest result is shown first, so a match typed a moment ago counts.
    if ((object == SearchKey1 || object == TavListBox1) && e->type() == QEvent::KeyPress) {
        const int toets = static_cast<QKeyEvent*>(e)->key();
        if (toets == Qt::Key_Return || toets == Qt::Key_Enter) {
            // Enter can come before the next tick, while the row is still -1; emptying the queue
            // here makes row 0 of the newest result current. The key is consumed even without a
            // match, so it does not go on to the dialog.
            Timer1Timer();
            bbOkClick();
            return true;
        }
    }
    if (object == SearchKey1 && e->type() == QEvent::KeyRelease) {
        const int toets = static_cast<QKeyEvent*>(e)->key();
        if (toets == Qt::Key_Down) {
            TavListBox1->setFocus();
            if (TavListBox1->currentRow() < 0 && TavListBox1->count() > 0) TavListBox1->setCurrentRow(0);
            return true;
        }
    }
    return TTavDlgForm::eventFilter(object, e);
}

void RegistreerZoekenInAangifte()
{
    RegistreerActieWerk(QStringLiteral("axZoeken"), [](TTavHoofdForm* hoofd) {
        if (!hoofd) return;
        if (TTavSubForm* scherm = hoofd->ActieveSubForm(); scherm && !scherm->RondInvoerAf()) return;
        // The last search text comes back on the next run.
        static TZoekGegevens gegevens;
        gegevens.Toc = &hoofd->TocNavigatie().Toc;
        gegevens.Gekozen = nullptr;
        TdlgZoeken* dialoog = nullptr;
        if (hoofd->DoeModaleDialoog(dialoog, &gegevens) == mr::OK && gegevens.Gekozen)
            hoofd->GaNaarTocRec(gegevens.Gekozen);
        // gegevens is static and outlives this run, so the pointer to the contents is set afresh
        // each time and dropped here.
        gegevens.Toc = nullptr;
    });
}
