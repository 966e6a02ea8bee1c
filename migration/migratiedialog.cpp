/*
 * Lets the user migrate returns, check their state and reset it, from a list that is filtered by
 * tab and office. The constructor only builds and connects the controls; the first query waits
 * until showEvent has read the office of the account, because the list's SQL is made from the tab,
 * the document kind and that office. Migrating and checking switch the controls to busy with
 * ZetKnoppen, hand the work to the migration functions together with the address of m_stop, and
 * end in Ververs. Ververs queries again and puts the controls back to idle.
 */
#include "migration/migratiedialog.h"

#include "controls/labelsform.h"
#include "controls/resultatenwindow.h"
#include "controls/tavdblijstform.h"
#include "controls/voortgangwindow.h"
#include "database/datamodule.h"
#include "database/documenten.h"
#include "database/kantoren.h"
#include "database/tavdataset.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"
#include "foundation/idstringlist.h"
#include "foundation/tavfout.h"
#include "migration/migratiemanager.h"
#include "migration/vexilorsync.h"

#include <QApplication>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString DatumTekst(const QVariant& v)
{
    const QDateTime d = v.toDateTime();
    // An invalid or null date gives an empty cell. "MM" must stay in capitals: in Qt "mm" stands
    // for minutes.
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

int AantalKantoren()
{
    TTavDataModule* dm = GetDataModule();
    if (!dm) return 0;
    // The office list must be filled before it is counted. Without a database the answer is 0,
    // which keeps the office box hidden.
    VulKantorenLijst(*dm, false);
    return GetKantorenLijst(*dm).Count();
}

}  // namespace

TdlgMigratie::TdlgMigratie(TVexilorSync& sync, const QString& documentSoort, int tab, QWidget* eigenaar)
    : QDialog(eigenaar), m_sync(sync), m_documentSoort(documentSoort)
{
    setWindowTitle(QStringLiteral("Migratie manager"));
    auto* hoofd = new QVBoxLayout(this);
    TabControl = new QTabBar(this);
    // The positions 0 to 4 are used as plain numbers in ZetKnoppen, MigreerKnop and Ververs and
    // are passed to MigratieLijstSQL, so moving a tab means changing those as well.
    for (const char* t : {"Niet gereed", "Te migreren", "Geupload", "Gemigreerd", "Fout"}) TabControl->addTab(QLatin1String(t));
    // Set before currentChanged is connected further down, so opening on another tab does not
    // start a query while the office is still unknown.
    TabControl->setCurrentIndex(tab);
    hoofd->addWidget(TabControl);
    Lijst = new TTavDbLijst(this);
    Lijst->setObjectName(QStringLiteral("Lijst"));
    Lijst->IniSection = QStringLiteral("MigratieManager");
    Lijst->VeldID = QStringLiteral("IDdocumenten");
    Lijst->GeenAutoQuery = true;  // the query waits for the office of the account
    // These columns get their text in OnBerekenVelden. A new one also needs a database field in
    // OnSetVeldNaam to sort on.
    Lijst->BerekendeVelden = {QStringLiteral("Document"), QStringLiteral("VerzondenOp"), QStringLiteral("StatusMigratie")};
    Lijst->ZetKolommen({{QStringLiteral("Document"), 150, Qt::AlignLeft, QStringLiteral("Document"), true},
                        {QStringLiteral("VerzondenOp"), 100, Qt::AlignLeft, QStringLiteral("Verzonden op"), true},
                        {QStringLiteral("Omschrijving"), 250, Qt::AlignLeft, QStringLiteral("Omschrijving"), true},
                        {QStringLiteral("DatumMigratie"), 100, Qt::AlignLeft, QStringLiteral("Gemigreerd op"), true},
                        {QStringLiteral("StatusMigratie"), 200, Qt::AlignLeft, QStringLiteral("Status migratie"), true},
                        {QStringLiteral("DatumGemaakt"), 100, Qt::AlignLeft, QStringLiteral("Gemaakt op"), false},
                        {QStringLiteral("ServerResponse"), 100, Qt::AlignLeft, QStringLiteral("SessionID"), false}});
    // The shown texts are not what the rows sort on: the file name, the
    // send date itself and the state's code.
    Lijst->OnSetVeldNaam = [](QString& veld) {
        if (veld == QLatin1String("Document"))
            veld = QStringLiteral("Bestandsnaam");
        else if (veld == QLatin1String("VerzondenOp"))
            veld = QStringLiteral("AangifteVerzonden");
        else if (veld == QLatin1String("StatusMigratie"))
            veld = QStringLiteral("MigratieStatus");
    };
    Lijst->OnSetSQLStr = [this](QString& sql) {
        // Tab and office are read at the moment of the query, so after a change of either a call
        // of Ververs is enough.
        sql = MigratieLijstSQL(TabControl->currentIndex(), m_documentSoort, m_kantoorID);
    };
    Lijst->OnBerekenVelden = [](TDbRij& rij) {
        const QVariant status = rij.Waarde(QStringLiteral("MigratieStatus"));
        rij.Zet(QStringLiteral("Document"),
                DocumentNaamZoalsGetypt(rij.Tekst(QStringLiteral("Bestandsnaam")), rij.Tekst(QStringLiteral("Omschrijving"))));
        rij.Zet(QStringLiteral("VerzondenOp"), DatumTekst(rij.Waarde(QStringLiteral("AangifteVerzonden"))));
        // A null state is passed on as -1, because toInt would turn it into 0 and make it look
        // like a stored state 0.
        rij.Zet(QStringLiteral("StatusMigratie"),
                StatusMigratieTekst(status.isNull() ? -1 : status.toInt(), rij.Waarde(QStringLiteral("Flag")).toInt()));
    };
    // Takes the same path as the Verwijder button, so the confirmation is asked here too.
    Lijst->OnDelPress = [this] { ZetTerug(); };
    hoofd->addWidget(Lijst);
    LMelding = new TNewLabel(this);
    LKlikOpStatus = new QLabel(QStringLiteral("Klik op Status om te controleren of de migratie is gelukt"), this);
    LOpslaggebied = new QLabel(this);
    ProgressBar = new QProgressBar(this);
    for (QWidget* w : {static_cast<QWidget*>(LMelding), static_cast<QWidget*>(LKlikOpStatus),
                       static_cast<QWidget*>(LOpslaggebied), static_cast<QWidget*>(ProgressBar)})
        hoofd->addWidget(w);
    auto* groepen = new QHBoxLayout;
    gbKantoor = new QGroupBox(QStringLiteral("Te migreren kantoor"), this);
    auto* gk = new QHBoxLayout(gbKantoor);
    LKantoorNaam = new QLabel(gbKantoor);
    bbKantoor = new QPushButton(QStringLiteral("wijzigen"), gbKantoor);
    gk->addWidget(LKantoorNaam);
    gk->addWidget(bbKantoor);
    gbVexilorAccount = new QGroupBox(QStringLiteral("Vexilor account"), this);
    auto* ga = new QHBoxLayout(gbVexilorAccount);
    LUserName = new QLabel(gbVexilorAccount);
    bbAccount = new QPushButton(QStringLiteral("wijzigen"), gbVexilorAccount);
    ga->addWidget(LUserName);
    ga->addWidget(bbAccount);
    groepen->addWidget(gbKantoor);
    groepen->addWidget(gbVexilorAccount);
    hoofd->addLayout(groepen);
    auto* knoppen = new QHBoxLayout;
    bbMigreer = new QPushButton(QStringLiteral("&Migreren"), this);
    bbStatus = new QPushButton(QStringLiteral("Status"), this);
    bbVerwijder = new QPushButton(QStringLiteral("Verwijder"), this);
    bbStop = new QPushButton(QStringLiteral("Stop"), this);
    bbSluiten = new QPushButton(QStringLiteral("&Sluiten"), this);
    bbHelp = new QPushButton(QStringLiteral("Help"), this);
    for (QPushButton* k : {bbMigreer, bbStatus, bbVerwijder, bbStop, bbSluiten, bbHelp}) {
        // Push buttons in a QDialog are auto-default, which lets Enter press them. Switching that
        // off keeps Enter from starting a migration or a reset through these buttons.
        k->setAutoDefault(false);
        knoppen->addWidget(k);
    }
    hoofd->addLayout(knoppen);
    resize(950, 500);

    connect(TabControl, &QTabBar::currentChanged, this, [this] { Ververs(); });
    connect(bbMigreer, &QPushButton::clicked, this, &TdlgMigratie::MigreerKnop);
    connect(bbStatus, &QPushButton::clicked, this, &TdlgMigratie::ControleerStatussenKnop);
    connect(bbVerwijder, &QPushButton::clicked, this, &TdlgMigratie::ZetTerug);
    // Only raises the flag. The running work was given its address and has to look at it to stop.
    connect(bbStop, &QPushButton::clicked, this, [this] { m_stop = true; });
    connect(bbSluiten, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbHelp, &QPushButton::clicked, this, [] {
        if (HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(QStringLiteral("MigratieManager"));
    });
    connect(bbAccount, &QPushButton::clicked, this, &TdlgMigratie::Account);
    // The office is read from the sync object together with the account, so both buttons open the
    // same account window.
    connect(bbKantoor, &QPushButton::clicked, this, &TdlgMigratie::Account);
    ZetKnoppen(false);
}

void TdlgMigratie::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Qt sends a show event again when the window returns after being hidden, but the account
    // needs reading only once. The flag is set before the reading starts, so a show event arriving
    // meanwhile does not begin a second round.
    if (m_geopend) return;
    m_geopend = true;
    LMelding->setText(QStringLiteral("Controleren Vexilor accountgegevens.."));
    LMelding->setStyleSheet(QStringLiteral("color: red"));
    LeesAccount();
    LMelding->setStyleSheet(QString());
    LMelding->clear();
    Ververs();
}

void TdlgMigratie::LeesAccount()
{
    // In export mode no user name is asked for; ZetKnoppen hides the account box then.
    const QString gebruiker = m_sync.IsExportModus() ? QString() : m_sync.GetGebruikersnaam();
    LUserName->setText(gebruiker);
    bbAccount->setText(gebruiker.isEmpty() ? QStringLiteral("login") : QStringLiteral("wijzigen"));
    // The list query filters on this value, so Ververs has to follow LeesAccount, as it does in
    // both callers. Office 0 means none and is not looked up.
    m_kantoorID = m_sync.GetKantoorID();
    const QString kantoor = m_kantoorID != 0 ? GetKantoorOmschrijving(m_kantoorID) : QString();
    LKantoorNaam->setText(kantoor);
    setWindowTitle(QStringLiteral("Migratie Manager IB aangiften 2021 - ") + kantoor);
}

void TdlgMigratie::Account()
{
    m_sync.WijzigAccount();
    // Done whatever the outcome of the account window, so the labels and the list match what the
    // sync object holds now.
    LeesAccount();
    Ververs();
}

// Sets the controls for work in progress or for rest. The choice also depends on the tab, the
// number of rows and export mode, so it must be called again when one of these changes.
void TdlgMigratie::ZetKnoppen(bool bezig)
{
    for (QWidget* w : {static_cast<QWidget*>(bbMigreer), static_cast<QWidget*>(bbHelp), static_cast<QWidget*>(bbSluiten),
                       static_cast<QWidget*>(gbVexilorAccount)})
        w->setVisible(!bezig);
    for (QWidget* w : {static_cast<QWidget*>(LMelding), static_cast<QWidget*>(ProgressBar), static_cast<QWidget*>(bbStop)})
        w->setVisible(bezig);
    // Cleared when work starts, not when it ends, so a Stop click from an earlier run cannot end
    // the next one. That is why this call comes before the work gets the flag's address.
    if (bezig) m_stop = false;
    // Changing office has a use only when there is more than one. While busy the offices are not
    // counted, as the first condition already decides.
    gbKantoor->setVisible(!bezig && AantalKantoren() > 1);
    const bool rijen = Lijst->RijAantal() > 0;
    const int tab = TabControl->currentIndex();
    bbMigreer->setVisible(!bezig && (tab == 0 || tab == 1));
    bbMigreer->setEnabled(rijen);
    bbStatus->setVisible(!bezig && (tab == 2 || tab == 3));
    // On tab 3 the check can be started without rows, since ControleerStatussen is given the
    // document kind and not the rows of the list. On tab 2 an empty list disables it.
    bbStatus->setEnabled(tab == 3 || rijen);
    bbVerwijder->setVisible(!bezig && tab == 4);
    bbVerwijder->setEnabled(rijen);
    LOpslaggebied->setVisible(m_sync.IsExportModus());
    // Must come after the lines above, as it overrules them: on tab 2 at rest the Status button
    // has just been made visible and is hidden again here.
    if (m_sync.IsExportModus()) {
        bbStatus->hide();
        LKlikOpStatus->hide();
        gbVexilorAccount->hide();
        LOpslaggebied->setText(QStringLiteral("Opslaggebied: ") + m_sync.BasisAdres());
    }
}

void TdlgMigratie::Ververs()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Drops the row numbers of the old result. GeselecteerdeRijen falls back on the current row,
    // so a leftover one could point at another return in the new list.
    Lijst->setCurrentIndex(QModelIndex());
    Lijst->clearSelection();
    // The list reads its sort and columns the first time; a failing query
    // is reported by the list and leaves it empty.
    Lijst->Initialiseer();
    if (GetDataModule()) Lijst->VoerQueryUit();
    QApplication::restoreOverrideCursor();
    // After the query, because the buttons are enabled by the number of rows now in the list.
    ZetKnoppen(false);
    LKlikOpStatus->setVisible(TabControl->currentIndex() == 2 && !m_sync.IsExportModus() && Lijst->RijAantal() > 0);
}

QList<int> TdlgMigratie::GeselecteerdeRijen()
{
    QList<int> rijen = Lijst->GeselecteerdeRijen();
    if (rijen.isEmpty() && Lijst->HuidigeRij() >= 0) rijen << Lijst->HuidigeRij();
    // Puts the rows in list order, whatever order they were selected in: 7, 2, 5 becomes 2, 5, 7.
    // With no selection and no current row the list is empty, and the callers then stop.
    std::sort(rijen.begin(), rijen.end());
    return rijen;
}

void TdlgMigratie::MigreerKnop()
{
    // Tab 0 holds returns that were not sent yet. There OK is the way back and only Ignore goes
    // on; on the other tab only Yes does.
    if (TabControl->currentIndex() == 0) {
        if (ToonMelding(QStringLiteral("Deze aangiften zijn nog niet verzonden naar de Belastingdienst. \r\n"
                                       "Migreer aangiften pas naar Vexilor als deze gereed zijn."),
                        TMsgDlgType::mtWarning, mb::OK | mb::Ignore, 0) != mr::Ignore)
            return;
    } else if (ToonMelding(QStringLiteral("Wilt u de geselecteerde documenten migreren naar Vexilor? "),
                           TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) != mr::Yes) {
        return;
    }
    Migreer();
}

void TdlgMigratie::Migreer()
{
    // Cleared before the early returns, so no lines of an earlier run remain when nothing is
    // migrated.
    Resultaten.clear();
    const QList<int> rijen = GeselecteerdeRijen();
    if (rijen.isEmpty()) return;
    // Too many rows refuses the whole selection; the first ones are not migrated either.
    if (rijen.size() > MaxMigratiesTegelijk) {
        ToonMelding(TeveelMigratiesMelding(), TMsgDlgType::mtInformation, mb::OK, 0);
        return;
    }
    QList<TMigratieDocument> documenten;
    // The ids and file names are copied out first, so the work no longer depends on the rows of
    // the list.
    for (const int r : rijen)
        documenten.push_back({Lijst->Waarde(r, QStringLiteral("IDdocumenten")).toInt(),
                              Lijst->Waarde(r, QStringLiteral("Bestandsnaam")).toString()});
    ZetKnoppen(true);
    ZetVoortgangControls(ProgressBar, LMelding, bbStop);
    try {
        Resultaten = MigreerDocumenten(documenten, m_sync, &m_stop);
    } catch (const std::exception& e) {
        // After an exception the call has returned no lines, so this becomes the only result
        // shown.
        Resultaten << QStringLiteral("FOUT - ") + FoutTekst(e);
    }
    WisVoortgangControls();
    ToonResultaten(Resultaten, QStringLiteral("Migratie naar Vexilor"));
    // Uploaded returns still need a status check and are shown on tab 2; export mode goes straight
    // to tab 3. Changing the tab already refreshes through currentChanged, and the call below also
    // covers the case that the tab stays the same.
    TabControl->setCurrentIndex(m_sync.IsExportModus() ? 3 : 2);
    Ververs();
}

void TdlgMigratie::ControleerStatussenKnop()
{
    ZetKnoppen(true);
    ZetVoortgangControls(ProgressBar, LMelding, bbStop);
    int gelukt = 0;
    try {
        gelukt = ControleerStatussen(m_sync, m_documentSoort, &m_stop);
    } catch (const std::exception& e) {
        FoutMelding(FoutTekst(e));
    }
    WisVoortgangControls();
    // The count stays 0 when the check raised, so the tab changes only when at least one return
    // succeeded.
    if (gelukt > 0) TabControl->setCurrentIndex(3);
    Ververs();
}

void TdlgMigratie::ZetTerug()
{
    const QList<int> rijen = GeselecteerdeRijen();
    if (rijen.isEmpty()) return;
    if (ToonMelding(QStringLiteral("Hiermee wordt de migratiestatus\r\nvan de geselecteerde documenten \r\n"
                                   "teruggezet naar niet-gemigreerd."),
                    TMsgDlgType::mtWarning, mb::OK | mb::Cancel, 0) != mr::OK)
        return;
    QList<TMigratieRij> teruggezet;
    // The migration id and the document id are both read before the reset, while the list still
    // shows the old rows. An empty id becomes 0 through toInt.
    for (const int r : rijen) {
        teruggezet.push_back({Lijst->Waarde(r, QStringLiteral("IDmigratie")).toInt(),
                              Lijst->Waarde(r, QStringLiteral("IDdocumenten")).toInt(),
                              Lijst->Waarde(r, QStringLiteral("Bestandsnaam")).toString()});
    }
    try {
        Resultaten = ZetMigratiesTerug(teruggezet);
        ToonResultaten(Resultaten, QStringLiteral("Migratiestatussen wissen"));
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij verwijderen migratie: ") + FoutTekst(e));
    }
    // Also after a failure, so the list shows what the database holds at that point.
    Ververs();
}

void TdlgMigratie::keyPressEvent(QKeyEvent* e)
{
    // A visible Stop button means work is running, and then the server settings stay closed.
    // Afterwards the controls are set again, because export mode decides which of them show.
    if (e->key() == Qt::Key_F5 && (e->modifiers() & Qt::ShiftModifier) && !bbStop->isVisible()) {
        m_sync.ToonServerInstellingen();
        ZetKnoppen(false);
        return;
    }
    QDialog::keyPressEvent(e);
}
