/*
 * Fetches the news feed over the network and shows its items in a dialog from which a link can be
 * opened. LeesRSS starts the request and returns at once; the handler of the finished reply parses
 * the text, records the announced version and the last title, and passes the items to
 * ToonWanneerVrij, which opens the window when no other modal one is in the way. Manual and
 * automatic fetches share this path and differ in filter, remembered title and whether they report
 * errors. The stop flag and the main form are checked again at each step, since time passes in
 * between.
 */
#include "shell/rssreaderdialog.h"

#include "foundation/errormessage.h"
#include "foundation/programmas.h"
#include "shell/hoofdacties.h"
#include "shell/tavhoofdform.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

TRSSReaderDlg::TRSSReaderDlg(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName(QStringLiteral("RSSReaderDlg"));
    setWindowTitle(QStringLiteral("Belastingadvies & Accountancy nieuws"));
    resize(640, 360);
    auto* indeling = new QVBoxLayout(this);
    LV1 = new QTreeWidget(this);
    LV1->setObjectName(QStringLiteral("LV1"));
    LV1->setColumnCount(2);
    LV1->setHeaderLabels({QStringLiteral("Titel"), QStringLiteral("Datum")});
    LV1->setRootIsDecorated(false);
    LV1->setSelectionBehavior(QAbstractItemView::SelectRows);
    LV1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LV1->header()->setStretchLastSection(false);
    LV1->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    LV1->setColumnWidth(1, 150);
    indeling->addWidget(LV1, 1);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    indeling->addWidget(StatusBar1);
    auto* knoppen = new QHBoxLayout;
    sbLeesVerder = new QPushButton(QStringLiteral("Lees verder..."), this);
    sbLeesVerder->setObjectName(QStringLiteral("sbLeesVerder"));
    sbLeesVerder->setEnabled(false);
    SpeedButton1 = new QPushButton(QStringLiteral("Sluiten"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    knoppen->addStretch(1);
    knoppen->addWidget(sbLeesVerder);
    knoppen->addWidget(SpeedButton1);
    indeling->addLayout(knoppen);

    connect(LV1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        StatusBar1->clearMessage();
        // Emptying the list can leave no current item, and then there is no link to show.
        if (!item) return;
        const int i = item->data(0, Qt::UserRole).toInt();
        StatusBar1->showMessage(m_items.value(i).Link);
        sbLeesVerder->setEnabled(true);
    });
    connect(LV1, &QTreeWidget::itemDoubleClicked, this, [this] { LeesVerder(); });
    connect(sbLeesVerder, &QPushButton::clicked, this, [this] { LeesVerder(); });
    connect(SpeedButton1, &QPushButton::clicked, this, &QDialog::reject);
}

// Fills the list with the items that pass the filter and returns false when there are none, so
// that the caller can leave the window closed.
bool TRSSReaderDlg::Vul(const QList<TRSSData>& items)
{
    // Stored before a row becomes current, because the handler of that change looks up the link in
    // m_items.
    m_items = items;
    LV1->clear();
    for (int i = 0; i < items.size(); ++i) {
        if (!items[i].Tonen) continue;
        auto* rij = new QTreeWidgetItem(LV1, {QLatin1Char(' ') + items[i].Titel, items[i].Datum});
        // Hidden items are skipped, so a row number is not an index into m_items: if item 0 is
        // hidden, the first row carries 1.
        rij->setData(0, Qt::UserRole, i);
    }
    if (LV1->topLevelItemCount() == 0) return false;
    LV1->setFocus();
    // Triggers the selection handler, which puts the first link in the status bar and enables the
    // "Lees verder..." button.
    LV1->setCurrentItem(LV1->topLevelItem(0));
    return true;
}

void TRSSReaderDlg::LeesVerder()
{
    const QTreeWidgetItem* item = LV1->currentItem();
    if (!item) return;
    const QString link = m_items.value(item->data(0, Qt::UserRole).toInt()).Link.trimmed();
    // Only web addresses are opened; anything else the feed names stays text.
    if (!IsWebAdres(link) || !OpenDocument(link))
        ToonMelding(QStringLiteral("Dit adres kan niet worden geopend:\r\n") + link, TMsgDlgType::mtInformation, mb::OK, 0);
}

void TRSSReaderDlg::keyReleaseEvent(QKeyEvent* e)
{
    // Qt reports the main key as Key_Return and the one on the keypad as Key_Enter, so both are
    // tested.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        LeesVerder();
        return;
    }
    QDialog::keyReleaseEvent(e);
}

// The address can be set in the program's section of the settings; without a main form, or without
// a setting, the standard one applies.
QString RSSAdres()
{
    TTavHoofdForm* hoofd = HoofdForm();
    const QString standaard = QStringLiteral("https://www.tarvonik.nl/feed");
    return hoofd ? hoofd->LeesIniTekst(hoofd->ProgrammaSectie(), QStringLiteral("RSS Adres"), standaard) : standaard;
}

namespace {

QNetworkAccessManager& Netwerk()
{
    // Made at the first fetch and owned by the application object, which must therefore exist by
    // then.
    static auto* netwerk = new QNetworkAccessManager(qApp);
    return *netwerk;
}

// True from the start of a request until its reply is finished, so that a second fetch started
// meanwhile is dropped.
bool& BezigMetOphalen()
{
    static bool bezig = false;
    return bezig;
}

// Shows the items once no modal window is open; tries again every 100 ms.
void ToonWanneerVrij(QList<TRSSData> items, const QString& titel)
{
    if (RSSGestopt() || !HoofdForm()) return;
    if (QApplication::activeModalWidget()) {
        // The items and title are copied into the timer's function, as the caller has long
        // returned when it runs. Each try starts again with the checks above.
        QTimer::singleShot(100, qApp, [items, titel] { ToonWanneerVrij(items, titel); });
        return;
    }
    TRSSReaderDlg venster(HoofdForm());
    if (!titel.isEmpty()) venster.setWindowTitle(titel);
    if (venster.Vul(items)) venster.exec();
}

// Fetches the feed (0 news, 1 product service); an automatic fetch is
// silent on failure and shows only an item newer than the last one shown.
void LeesRSS(int feed, bool automatisch, const QString& productNaam)
{
    TTavHoofdForm* hoofd = HoofdForm();
    if (RSSGestopt() || !hoofd || BezigMetOphalen()) return;
    QString laatsteTitel, trefwoorden;
    if (automatisch) {
        // The preference "RSS Productservice mode", as the preferences dialog
        // set it (the program's section, or the office's central "Voorkeuren").
        const int modus = hoofd->HuidigeVoorkeuren().RssModus;
        // Mode 0 switches off the automatic product-service check; a fetch on request never looks
        // at the preference.
        if (feed != 0 && modus == 0) return;
        laatsteTitel = hoofd->LeesIniTekst(hoofd->ProgrammaSectie(), QStringLiteral("RSS Titel"), QString());
        // Only mode 2 filters on product names. Otherwise the filter stays empty and every item is
        // shown.
        if (modus == 2) trefwoorden = hoofd->GeefProductNamen();
    }
    hoofd->LogStap(productNaam.isEmpty() ? QStringLiteral("TTavHoofdForm.ShowRSSProductService")
                                         : QStringLiteral("TTavHoofdForm.ShowRSSProductServicePlus"));
    const QString adres = RSSAdres();
    const QUrl url(adres);
    if (!IsWebAdres(adres)) {
        if (!automatisch) FoutMelding(QStringLiteral("Fout bij ophalen RSS: ongeldig adres ") + adres);
        return;
    }
    BezigMetOphalen() = true;
    QNetworkRequest verzoek(url);
    // Without a limit a stalled connection would keep the busy flag set; after 30 seconds without
    // data the request is aborted and ends in the handler below.
    verzoek.setTransferTimeout(30000);
    QNetworkReply* antwoord = Netwerk().get(verzoek);
    const QString sleutel = productNaam.trimmed().toLower();
    QObject::connect(antwoord, &QNetworkReply::finished, qApp, [=] {
        antwoord->deleteLater();
        // Cleared before the first possible return, or a failed fetch would block all later ones.
        BezigMetOphalen() = false;
        // Looked up again instead of using the earlier pointer, because the main form may be gone
        // when the reply arrives.
        TTavHoofdForm* h = HoofdForm();
        if (RSSGestopt() || !h) return;
        if (antwoord->error() != QNetworkReply::NoError) {
            if (!automatisch) FoutMelding(QStringLiteral("Fout bij ophalen RSS: ") + antwoord->errorString());
            return;
        }
        const TRSSLeesUitkomst feedInhoud = LeesFeed(QString::fromUtf8(antwoord->readAll()), trefwoorden, sleutel);
        // A fetch on request passes an empty product name, for which LeesFeed finds no version, so
        // only the automatic check can change the recorded one.
        if (!feedInhoud.NieuwsteVersie.isEmpty()) RSSNieuwsteVersie() = feedInhoud.NieuwsteVersie;
        const TRSSModus m = BepaalRSSModus(feedInhoud.Items, automatisch, laatsteTitel);
        // The title is saved before the window opens, so the next automatic check finds it even if
        // this window has to wait. An empty title does not overwrite the saved one.
        if ((m.Modus == 2 || m.Modus == 3) && !m.LaatsteTitel.isEmpty())
            h->SchrijfIniTekst(h->ProgrammaSectie(), QStringLiteral("RSS Titel"), m.LaatsteTitel);
        if (m.Modus == 0) {
            if (!automatisch) ToonMelding(QStringLiteral("Er zijn geen berichten."), TMsgDlgType::mtInformation, mb::OK, 0);
            return;
        }
        ToonWanneerVrij(feedInhoud.Items, QStringLiteral("RSS Productservice"));
    });
}

}  // namespace

// Ties both menu actions to a fetch on request and hands the automatic check to the start-up code,
// which calls it later.
void RegistreerNieuwsFeed()
{
    RegistreerActieWerk(QStringLiteral("axNieuws"), [](TTavHoofdForm*) { LeesRSS(0, false, QString()); });
    RegistreerActieWerk(QStringLiteral("axProductservice"), [](TTavHoofdForm*) { LeesRSS(1, false, QString()); });
    // The automatic product-service check runs at the end of the window build,
    // when no automatic open was asked for; without a network it stays silent.
    OpstartAfsluiting().StartNieuws = StartAutomatischeRSS;
}

void StartAutomatischeRSS()
{
    // The product name makes this the fetch that looks for an announced version; without a main
    // form nothing is started.
    if (TTavHoofdForm* hoofd = HoofdForm()) LeesRSS(1, true, RSSProductNaam(hoofd->GeefWeergaveNaam()));
}
