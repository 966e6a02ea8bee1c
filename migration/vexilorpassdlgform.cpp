/*
 * Builds the two dialogs of the cloud client and offers them as plain functions that the client
 * calls through its hooks. Each function fills a dialog from its arguments, runs it modally and
 * writes the arguments back only after OK, so a cancelled dialog leaves the caller's values as
 * they were. The login dialog collects an account and leaves the login itself to the client, which
 * calls again with a status text when it fails. The server dialog checks its value itself and
 * stays in a loop until that is usable or the user cancels.
 */
#include "migration/vexilorpassdlgform.h"

#include "controls/dirdialog.h"
#include "database/datamodule.h"
#include "database/kantoren.h"
#include "foundation/errormessage.h"
#include "foundation/idstringlist.h"
#include "foundation/paden.h"
#include "migration/vexilorsync.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// ---- account ----

TVexilorPassDlgForm::TVexilorPassDlgForm(QWidget* eigenaar) : QDialog(eigenaar)
{
    setWindowTitle(QStringLiteral("Vul uw gebruikersnaam en wachtwoord van Vexilor in"));
    auto* hoofd = new QVBoxLayout(this);
    LStatusCode = new QLabel(this);
    LStatusCode->setWordWrap(true);
    LStatusCode->hide();
    hoofd->addWidget(LStatusCode);
    auto* velden = new QFormLayout;
    lbNaam = new QLabel(QStringLiteral("Gebruikersnaam"), this);
    eGebruikersnaam = new QLineEdit(this);
    velden->addRow(lbNaam, eGebruikersnaam);
    lbWachtwoord = new QLabel(QStringLiteral("Wachtwoord"), this);
    eWachtwoord = new QLineEdit(this);
    eWachtwoord->setEchoMode(QLineEdit::Password);
    velden->addRow(lbWachtwoord, eWachtwoord);
    LKantoor = new QLabel(QStringLiteral("Kantoor"), this);
    cmbKantoren = new QComboBox(this);
    velden->addRow(LKantoor, cmbKantoren);
    hoofd->addLayout(velden);
    cbWachtwoordAantonen = new QCheckBox(QStringLiteral("Wachtwoord tonen"), this);
    cbxOnthoudUsernamePassword = new QCheckBox(QStringLiteral("Gebruikersnaam en wachtwoord onthouden"), this);
    hoofd->addWidget(cbWachtwoordAantonen);
    hoofd->addWidget(cbxOnthoudUsernamePassword);
    auto* knoppen = new QDialogButtonBox(this);
    bbOK = knoppen->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    bbAnnuleren = knoppen->addButton(QStringLiteral("Annuleren"), QDialogButtonBox::RejectRole);
    // An auto-default button would react to Enter anywhere in the dialog. Enter is handled per
    // field in eventFilter instead, so that it cannot accept a half-filled form.
    bbOK->setAutoDefault(false);
    bbAnnuleren->setAutoDefault(false);
    hoofd->addWidget(knoppen);
    connect(knoppen, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(cbWachtwoordAantonen, &QCheckBox::toggled, this,
            [this](bool tonen) { eWachtwoord->setEchoMode(tonen ? QLineEdit::Normal : QLineEdit::Password); });
    // The activated signal comes from a choice by the user and not from setCurrentIndex.
    // ZetKantoor can therefore select an office without replacing the user name.
    connect(cmbKantoren, &QComboBox::activated, this, &TVexilorPassDlgForm::KantoorGekozen);
    eGebruikersnaam->installEventFilter(this);
    eWachtwoord->installEventFilter(this);

    // Without a data module the list stays empty and the dialog still works for an account without
    // an office.
    if (TTavDataModule* dm = GetDataModule()) {
        VulKantorenLijst(*dm, false);
        const TIDstringlist& lijst = GetKantorenLijst(*dm);
        for (int i = 0; i < lijst.Count(); ++i) cmbKantoren->addItem(lijst.Strings(i), lijst.GetID(i));
    }
    // With no office or a single one there is nothing to choose.
    cmbKantoren->setEnabled(cmbKantoren->count() > 1);
}

qint32 TVexilorPassDlgForm::Kantoor() const
{
    // 0 means no office, which the cloud client also uses as its value for none.
    return cmbKantoren->currentIndex() < 0 ? 0 : cmbKantoren->currentData().toInt();
}

// An office that is not in the list gives index -1, so nothing is selected and Kantoor() returns
// 0.
void TVexilorPassDlgForm::ZetKantoor(qint32 kantoorID) { cmbKantoren->setCurrentIndex(cmbKantoren->findData(kantoorID)); }

QString TVexilorPassDlgForm::Gebruikersnaam() const { return eGebruikersnaam->text().trimmed(); }
void TVexilorPassDlgForm::ZetGebruikersnaam(const QString& naam) { eGebruikersnaam->setText(naam.trimmed()); }
QString TVexilorPassDlgForm::Wachtwoord() const { return eWachtwoord->text().trimmed(); }

void TVexilorPassDlgForm::ZetStatus(const QString& tekst)
{
    LStatusCode->setText(tekst);
    LStatusCode->setVisible(!tekst.isEmpty());
}

void TVexilorPassDlgForm::KantoorGekozen(int index)
{
    if (index < 0) return;
    // Choosing an office fills in the account bound to it. An office without an account leaves the
    // name that was typed.
    const QString tenant = GetKantoorTenant(cmbKantoren->itemData(index).toInt());
    if (!tenant.isEmpty()) ZetGebruikersnaam(tenant);
}

// Handles Enter in the two fields: from the user name it moves to the password, and from the
// password it presses OK if both are filled. The key is swallowed in either field, also when
// nothing happens because a field is empty, so that QDialog does not act on it.
bool TVexilorPassDlgForm::eventFilter(QObject* doel, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int toets = static_cast<QKeyEvent*>(e)->key();
        if (toets == Qt::Key_Return || toets == Qt::Key_Enter) {
            if (doel == eGebruikersnaam) {
                if (!Gebruikersnaam().isEmpty() && eWachtwoord->isEnabled()) eWachtwoord->setFocus();
                return true;
            }
            if (doel == eWachtwoord) {
                if (!Gebruikersnaam().isEmpty() && !Wachtwoord().isEmpty()) bbOK->click();
                return true;
            }
        }
    }
    return QDialog::eventFilter(doel, e);
}

// ---- server address ----

TDlgServerUrl::TDlgServerUrl(const QString& standaardAdres, QWidget* eigenaar)
    : QDialog(eigenaar), m_standaardAdres(standaardAdres)
{
    setWindowTitle(QStringLiteral("Instellingen ten behoeve van migratie naar Vexilor"));
    auto* hoofd = new QVBoxLayout(this);
    LURL = new QLabel(QStringLiteral("Server URL"), this);
    hoofd->addWidget(LURL);
    auto* regel = new QHBoxLayout;
    eURL = new QLineEdit(this);
    sbBladeren = new QPushButton(QStringLiteral("Bladeren"), this);
    sbBladeren->hide();
    SpeedButton1 = new QPushButton(QStringLiteral("Default"), this);
    regel->addWidget(eURL);
    regel->addWidget(sbBladeren);
    regel->addWidget(SpeedButton1);
    hoofd->addLayout(regel);
    cbxGebruikOpslaggebied = new QCheckBox(QStringLiteral("Exportbestand opslaan in plaats van uploaden"), this);
    hoofd->addWidget(cbxGebruikOpslaggebied);
    auto* knoppen = new QDialogButtonBox(this);
    bbOK = knoppen->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    bbAnnuleren = knoppen->addButton(QStringLiteral("Annuleren"), QDialogButtonBox::RejectRole);
    hoofd->addWidget(knoppen);
    for (QPushButton* k : {sbBladeren, SpeedButton1}) k->setAutoDefault(false);
    connect(knoppen, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(cbxGebruikOpslaggebied, &QCheckBox::toggled, this, &TDlgServerUrl::ExportModusGewijzigd);
    connect(sbBladeren, &QPushButton::clicked, this, &TDlgServerUrl::Bladeren);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        // Unchecking comes first, because it runs ExportModusGewijzigd, which may change the
        // address itself. The default address is set last and so stands in the end.
        cbxGebruikOpslaggebied->setChecked(false);
        eURL->setText(m_standaardAdres);
    });
}

void TDlgServerUrl::Vul(const QString& adres, bool exportModus)
{
    // With the signal on, setChecked would run ExportModusGewijzigd, which could clear or replace
    // the address still in the edit. The button and the label are therefore set by hand here.
    const QSignalBlocker blok(cbxGebruikOpslaggebied);
    cbxGebruikOpslaggebied->setChecked(exportModus);
    sbBladeren->setVisible(exportModus);
    LURL->setText(exportModus ? QStringLiteral("Opslaggebied") : QStringLiteral("Server URL"));
    eURL->setText(adres);
}

void TDlgServerUrl::ExportModusGewijzigd(bool exportModus)
{
    sbBladeren->setVisible(exportModus);
    if (exportModus) {
        LURL->setText(QStringLiteral("Opslaggebied"));
        // The edit serves both modes, so a value of the other kind is not kept: a server address
        // is cleared when it does not pass as a path on a valid drive.
        if (!HeeftGeldigeSchijf(eURL->text())) eURL->clear();
    } else {
        LURL->setText(QStringLiteral("Server URL"));
        // The way back: a folder such as C:\Export does not start with http and gives way to the
        // default address, while a typed http or https address stays.
        if (!eURL->text().startsWith(QLatin1String("http"), Qt::CaseInsensitive)) eURL->setText(m_standaardAdres);
    }
}

void TDlgServerUrl::Bladeren()
{
    QString map = eURL->text().trimmed();
    // A folder that does not exist, or a server address, is no starting point for browsing; the
    // choice then starts empty.
    if (!QDir(map).exists()) map.clear();
    if (VraagDir(QStringLiteral("Opslaggebied .smf bestand"), map)) eURL->setText(map);
}

// ---- the hooks ----

bool ToonServerUrlDialoog(QString& adres, bool& exportModus, const QString& standaardAdres)
{
    // The dialog is made once, outside the loop, so that after a warning it returns with what the
    // user had typed.
    TDlgServerUrl dlg(standaardAdres, QApplication::activeWindow());
    dlg.Vul(adres, exportModus);
    for (;;) {
        if (dlg.exec() != QDialog::Accepted) return false;
        const QString waarde = dlg.eURL->text().trimmed();
        const bool export_ = dlg.cbxGebruikOpslaggebied->isChecked();
        QString fout;
        if (export_) {
            if (!OKdir(waarde, false, true, fout)) {
                ToonMelding(fout, TMsgDlgType::mtWarning, mb::OK, 0);
                continue;
            }
        } else if (!TVexilorSync::AdresToegestaan(waarde)) {
            // Credentials are posted to this address: plain http only for a local test server.
            ToonMelding(QStringLiteral("Alleen een https-adres is toegestaan: ") + waarde, TMsgDlgType::mtWarning, mb::OK, 0);
            continue;
        }
        // The caller's values are written here, after the check, so they change together or not at
        // all.
        adres = waarde;
        exportModus = export_;
        return true;
    }
}

bool ToonVexilorInlogDialoog(TVexilorInlog& inlog)
{
    TVexilorPassDlgForm dlg(QApplication::activeWindow());
    dlg.ZetStatus(inlog.StatusTekst);
    dlg.ZetKantoor(inlog.KantoorID);
    dlg.ZetGebruikersnaam(inlog.Gebruikersnaam);
    dlg.cbxOnthoudUsernamePassword->setChecked(inlog.Onthouden);
    // After a cancel inlog keeps its old values and no password is copied into it.
    if (dlg.exec() != QDialog::Accepted) return false;
    inlog.KantoorID = dlg.Kantoor();
    inlog.Gebruikersnaam = dlg.Gebruikersnaam();
    inlog.Wachtwoord = dlg.Wachtwoord();
    inlog.Onthouden = dlg.cbxOnthoudUsernamePassword->isChecked();
    return true;
}

void RegistreerVexilorDialogen()
{
    // Must run before the first login: with an empty login hook the client reports the login as
    // cancelled, and with an empty settings hook ToonServerInstellingen does nothing.
    VexilorDiensten().inlogDialoog = &ToonVexilorInlogDialoog;
    VexilorDiensten().serverInstellingen = &ToonServerUrlDialoog;
}
