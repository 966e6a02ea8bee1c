#include "migration/migratiedialog.h"

#include "controls/labelsform.h"
#include "controls/resultatenwindow.h"
#include "controls/voortgangwindow.h"
#include "database/datamodule.h"
#include "database/documenten.h"
#include "database/kantoren.h"
#include "database/rijhulp.h"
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
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

enum Kolom { kDocument, kVerzondenOp, kOmschrijving, kGemigreerdOp, kStatus, kGemaakt, kSessie, kAantalKolommen };

QString DatumTekst(const QVariant& v)
{
    const QDateTime d = v.toDateTime();
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

int AantalKantoren()
{
    TTavDataModule* dm = GetDataModule();
    if (!dm) return 0;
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
    for (const char* t : {"Niet gereed", "Te migreren", "Geupload", "Gemigreerd", "Fout"}) TabControl->addTab(QLatin1String(t));
    TabControl->setCurrentIndex(tab);
    hoofd->addWidget(TabControl);
    Lijst = new QTableWidget(0, kAantalKolommen, this);
    Lijst->setHorizontalHeaderLabels({QStringLiteral("Document"), QStringLiteral("Verzonden op"), QStringLiteral("Omschrijving"),
                                      QStringLiteral("Gemigreerd op"), QStringLiteral("Status migratie"),
                                      QStringLiteral("Gemaakt op"), QStringLiteral("SessionID")});
    const int breedtes[] = {150, 100, 250, 100, 200, 100, 100};
    for (int k = 0; k < kAantalKolommen; ++k) Lijst->setColumnWidth(k, breedtes[k]);
    Lijst->setColumnHidden(kGemaakt, true);
    Lijst->setColumnHidden(kSessie, true);
    Lijst->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lijst->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Lijst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lijst->setSortingEnabled(true);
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
        k->setAutoDefault(false);
        knoppen->addWidget(k);
    }
    hoofd->addLayout(knoppen);
    resize(950, 500);

    connect(TabControl, &QTabBar::currentChanged, this, [this] { Ververs(); });
    connect(bbMigreer, &QPushButton::clicked, this, &TdlgMigratie::MigreerKnop);
    connect(bbStatus, &QPushButton::clicked, this, &TdlgMigratie::ControleerStatussenKnop);
    connect(bbVerwijder, &QPushButton::clicked, this, &TdlgMigratie::ZetTerug);
    connect(bbStop, &QPushButton::clicked, this, [this] { m_stop = true; });
    connect(bbSluiten, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbHelp, &QPushButton::clicked, this, [] {
        if (HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(QStringLiteral("MigratieManager"));
    });
    connect(bbAccount, &QPushButton::clicked, this, &TdlgMigratie::Account);
    connect(bbKantoor, &QPushButton::clicked, this, &TdlgMigratie::Account);
    ZetKnoppen(false);
}

void TdlgMigratie::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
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
    const QString gebruiker = m_sync.IsExportModus() ? QString() : m_sync.GetGebruikersnaam();
    LUserName->setText(gebruiker);
    bbAccount->setText(gebruiker.isEmpty() ? QStringLiteral("login") : QStringLiteral("wijzigen"));
    m_kantoorID = m_sync.GetKantoorID();
    const QString kantoor = m_kantoorID != 0 ? GetKantoorOmschrijving(m_kantoorID) : QString();
    LKantoorNaam->setText(kantoor);
    setWindowTitle(QStringLiteral("Migratie Manager IB aangiften 2021 - ") + kantoor);
}

void TdlgMigratie::Account()
{
    m_sync.WijzigAccount();
    LeesAccount();
    Ververs();
}

void TdlgMigratie::ZetKnoppen(bool bezig)
{
    for (QWidget* w : {static_cast<QWidget*>(bbMigreer), static_cast<QWidget*>(bbHelp), static_cast<QWidget*>(bbSluiten),
                       static_cast<QWidget*>(gbVexilorAccount)})
        w->setVisible(!bezig);
    for (QWidget* w : {static_cast<QWidget*>(LMelding), static_cast<QWidget*>(ProgressBar), static_cast<QWidget*>(bbStop)})
        w->setVisible(bezig);
    if (bezig) m_stop = false;
    gbKantoor->setVisible(!bezig && AantalKantoren() > 1);
    const bool rijen = Lijst->rowCount() > 0;
    const int tab = TabControl->currentIndex();
    bbMigreer->setVisible(!bezig && (tab == 0 || tab == 1));
    bbMigreer->setEnabled(rijen);
    bbStatus->setVisible(!bezig && (tab == 2 || tab == 3));
    bbStatus->setEnabled(tab == 3 || rijen);
    bbVerwijder->setVisible(!bezig && tab == 4);
    bbVerwijder->setEnabled(rijen);
    LOpslaggebied->setVisible(m_sync.IsExportModus());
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
    Lijst->setSortingEnabled(false);
    Lijst->clearSelection();
    Lijst->setRowCount(0);
    try {
        if (GetDataModule()) {
            TTavDataSet q(cursorsoort::Vooruit, MigratieLijstSQL(TabControl->currentIndex(), m_documentSoort, m_kantoorID));
            for (; !q.Eof(); q.Next()) {
                const int rij = Lijst->rowCount();
                Lijst->insertRow(rij);
                const int status = q.IsNull(QStringLiteral("MigratieStatus")) ? -1 : rijhulp::Int(q, "MigratieStatus");
                const QString bestand = rijhulp::Tekst(q, "Bestandsnaam");
                const QString teksten[] = {DocumentNaamZoalsGetypt(bestand, rijhulp::Tekst(q, "Omschrijving")),
                                           DatumTekst(q.Waarde(QStringLiteral("AangifteVerzonden"))),
                                           rijhulp::Tekst(q, "Omschrijving"),
                                           DatumTekst(q.Waarde(QStringLiteral("DatumMigratie"))),
                                           StatusMigratieTekst(status, rijhulp::Int(q, "Flag")),
                                           DatumTekst(q.Waarde(QStringLiteral("DatumGemaakt"))),
                                           rijhulp::Tekst(q, "ServerResponse")};
                for (int k = 0; k < kAantalKolommen; ++k) Lijst->setItem(rij, k, new QTableWidgetItem(teksten[k]));
                Lijst->item(rij, kDocument)->setData(Qt::UserRole, rijhulp::Int(q, "IDdocumenten"));
                Lijst->item(rij, kDocument)->setData(Qt::UserRole + 1, q.IsNull(QStringLiteral("IDmigratie")) ? 0 : rijhulp::Int(q, "IDmigratie"));
                Lijst->item(rij, kDocument)->setData(Qt::UserRole + 2, bestand);
            }
        }
    } catch (const std::exception& e) {
        FoutMelding(FoutTekst(e));
    }
    Lijst->setSortingEnabled(true);
    QApplication::restoreOverrideCursor();
    ZetKnoppen(false);
    LKlikOpStatus->setVisible(TabControl->currentIndex() == 2 && !m_sync.IsExportModus() && Lijst->rowCount() > 0);
}

QList<int> TdlgMigratie::GeselecteerdeRijen()
{
    QList<int> rijen;
    for (const QModelIndex& i : Lijst->selectionModel()->selectedRows()) rijen << i.row();
    if (rijen.isEmpty() && Lijst->currentRow() >= 0) rijen << Lijst->currentRow();
    std::sort(rijen.begin(), rijen.end());
    return rijen;
}

void TdlgMigratie::MigreerKnop()
{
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
    Resultaten.clear();
    const QList<int> rijen = GeselecteerdeRijen();
    if (rijen.isEmpty()) return;
    if (rijen.size() > MaxMigratiesTegelijk) {
        ToonMelding(TeveelMigratiesMelding(), TMsgDlgType::mtInformation, mb::OK, 0);
        return;
    }
    QList<TMigratieDocument> documenten;
    for (const int r : rijen)
        documenten.push_back({Lijst->item(r, kDocument)->data(Qt::UserRole).toInt(),
                              Lijst->item(r, kDocument)->data(Qt::UserRole + 2).toString()});
    ZetKnoppen(true);
    ZetVoortgangControls(ProgressBar, LMelding, bbStop);
    try {
        Resultaten = MigreerDocumenten(documenten, m_sync, &m_stop);
    } catch (const std::exception& e) {
        Resultaten << QStringLiteral("FOUT - ") + FoutTekst(e);
    }
    ZetVoortgangControls(nullptr, nullptr, nullptr);
    ToonResultaten(Resultaten, QStringLiteral("Migratie naar Vexilor"));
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
    ZetVoortgangControls(nullptr, nullptr, nullptr);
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
    for (const int r : rijen) {
        const QTableWidgetItem* item = Lijst->item(r, kDocument);
        teruggezet.push_back({item->data(Qt::UserRole + 1).toInt(), item->data(Qt::UserRole).toInt(),
                              item->data(Qt::UserRole + 2).toString()});
    }
    try {
        Resultaten = ZetMigratiesTerug(teruggezet);
        ToonResultaten(Resultaten, QStringLiteral("Migratiestatussen wissen"));
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij verwijderen migratie: ") + FoutTekst(e));
    }
    Ververs();
}

void TdlgMigratie::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5 && (e->modifiers() & Qt::ShiftModifier) && !bbStop->isVisible()) {
        m_sync.ToonServerInstellingen();
        ZetKnoppen(false);
        return;
    }
    if (e->key() == Qt::Key_Delete && Lijst->hasFocus()) {
        ZetTerug();
        return;
    }
    QDialog::keyPressEvent(e);
}
