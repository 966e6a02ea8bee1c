/*
 * Edits one user record, with m_rec as the copy between the database and the fields. The
 * constructor loads it and builds the window, Vul copies it to the fields, and Berg copies the
 * fields back and stores the row. Closing goes through done, which calls Berg. A new manager goes
 * into m_rec at once but reaches the database only with the next Berg, while a new password is
 * changed directly, apart from the record.
 */
#include "shell/gebruikergegevensdialog.h"

#include "database/beheerderrechten.h"
#include "database/datamodule.h"
#include "database/kantoren.h"
#include "database/login.h"
#include "database/rechten.h"
#include "database/modulestaat.h"
#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"
#include "foundation/idstringlist.h"
#include "foundation/tavfout.h"
#include "shell/kiesgebruikerdialog.h"
#include "shell/klantengebruikerdialog.h"
#include "shell/openaangifte.h"
#include "shell/wachtwoorddialog.h"

#include <QComboBox>
#include <algorithm>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* Veld(QWidget* ouder, int lengte)
{
    auto* v = new QLineEdit(ouder);
    // A length of 0 keeps the default limit of QLineEdit, as for the surname and the e-mail
    // address.
    if (lengte > 0) v->setMaxLength(lengte);
    return v;
}

}  // namespace

TdlgGebruikerGegevens::TdlgGebruikerGegevens(TTavDataModule& dm, qint64 gebruikerID, QWidget* ouder)
    : QDialog(ouder), m_dm(dm)
{
    setWindowTitle(QStringLiteral("Gegevens gebruiker"));
    setObjectName(QStringLiteral("dlgGebruikerGegevens"));
    // Remembered before anything in this window can change the flag; done puts this value back.
    m_gewijzigd = AangifteGewijzigd();
    // An unknown ID ends the constructor with an exception, so the caller must be ready to catch
    // it and gets no window.
    if (!GetGebruiker(dm, gebruikerID, m_rec))
        throw ETavFout(QStringLiteral("Gebruiker met ID= ") + QString::number(gebruikerID) + QStringLiteral(" niet gevonden"));
    m_beveiligd = IsBeveiligdeDatabase(dm);
    auto* indeling = new QVBoxLayout(this);
    auto* velden = new QFormLayout;
    lGebruikersnaam = new QLabel(this);
    velden->addRow(QStringLiteral("Gebruikersnaam"), lGebruikersnaam);
    eNaam = Veld(this, 50);
    velden->addRow(QStringLiteral("Assistent/Accordant naam"), eNaam);
    Voorletters = Veld(this, 15);
    Tussenvoegsels = Veld(this, 15);
    // The sender's name in its three parts, each with its own caption, so
    // that a prefix ("van der") is not typed into the surname.
    Voorletters->setPlaceholderText(QStringLiteral("bijv. J.P."));
    Tussenvoegsels->setPlaceholderText(QStringLiteral("bijv. van der"));
    auto* verzender = new QHBoxLayout;
    verzender->addWidget(new QLabel(QStringLiteral("Voorletters"), this));
    verzender->addWidget(Voorletters);
    verzender->addWidget(new QLabel(QStringLiteral("Tussenvoegsel"), this));
    verzender->addWidget(Tussenvoegsels);
    velden->addRow(QStringLiteral("Verzendernaam c.q. contactpersoon (vanaf 2013)"), verzender);
    Achternaam = Veld(this, 0);
    Achternaam->setPlaceholderText(QStringLiteral("zonder tussenvoegsel, bijv. Berg"));
    velden->addRow(QStringLiteral("Achternaam verzender"), Achternaam);
    Telefoon = Veld(this, 15);
    velden->addRow(QStringLiteral("Telefoonnummer"), Telefoon);
    Email = Veld(this, 0);
    velden->addRow(QStringLiteral("E-mail adres"), Email);
    cbKantoor = new QComboBox(this);
    velden->addRow(QStringLiteral("Kantoor"), cbKantoor);
    cbFunctie = new QComboBox(this);
    lFunctie = new QLabel(this);
    auto* functie = new QHBoxLayout;
    functie->addWidget(cbFunctie);
    functie->addWidget(lFunctie);
    velden->addRow(QStringLiteral("Functie"), functie);
    lManager = new QLabel(this);
    bbManager = new QPushButton(QStringLiteral("manager"), this);
    // In a dialog a push button is auto-default, so Enter would press it while it has the focus.
    // Switching that off here and on the other side buttons leaves Enter to bbSluiten.
    bbManager->setAutoDefault(false);
    auto* manager = new QHBoxLayout;
    manager->addWidget(lManager, 1);
    manager->addWidget(bbManager);
    velden->addRow(QStringLiteral("Rapporteert aan"), manager);
    cbDocumentgroep = new QComboBox(this);
    lDocumentgroep = new QLabel(QStringLiteral("Documentgroep"), this);
    velden->addRow(lDocumentgroep, cbDocumentgroep);
    indeling->addLayout(velden);

    auto* knoppen = new QHBoxLayout;
    auto* help = new QPushButton(QStringLiteral("&Help"), this);
    help->setAutoDefault(false);
    bbWachtwoord = new QPushButton(QStringLiteral(" Wachtwoord "), this);
    bbWachtwoord->setToolTip(QStringLiteral("Tarvonik database wachtwoord wijzigen"));
    bbWachtwoord->setAutoDefault(false);
    bbKlantenlijst = new QPushButton(QStringLiteral("Klantenlijst"), this);
    bbKlantenlijst->setAutoDefault(false);
    bbSluiten = new QPushButton(QStringLiteral("&Sluiten"), this);
    bbSluiten->setDefault(true);
    knoppen->addWidget(help);
    knoppen->addWidget(bbWachtwoord);
    knoppen->addWidget(bbKlantenlijst);
    knoppen->addStretch();
    knoppen->addWidget(bbSluiten);
    indeling->addLayout(knoppen);

    // The value 1 equals QDialog::Accepted. Escape and the window's close button reach done as
    // well, by way of reject, so they store the record too.
    connect(bbSluiten, &QPushButton::clicked, this, [this] { done(1); });
    connect(help, &QPushButton::clicked, this, [] {
        if (HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(QStringLiteral("Gegevens_gebruiker"));
    });
    connect(bbManager, &QPushButton::clicked, this, [this] {
        // KiesGebruiker works on a copy, so that m_rec changes only through ZetManager, which may
        // refuse the choice.
        qint32 keuze = m_rec.Manager1ID;
        if (KiesGebruiker(this, keuze)) ZetManager(keuze);
    });
    connect(bbKlantenlijst, &QPushButton::clicked, this, [this] {
        // Stored first, because the reload below would otherwise replace what was typed with the
        // old row. If storing fails, the list is not opened and the typed text stays in the
        // fields.
        if (!Berg()) return;
        try {
            ToonPersoonlijkeKlantenlijst(m_dm, static_cast<qint32>(m_rec.ID), this);
        } catch (const std::exception& e) {
            FoutMelding(FoutTekst(e));
        }
        // Read again after the list closes, also after an error, so that a later Berg does not
        // write back older values over changes made to the row in the meantime.
        GetGebruiker(m_dm, m_rec.ID, m_rec);
        Vul();
    });
    connect(bbWachtwoord, &QPushButton::clicked, this, [this] {
        TfrmWachtwoord vraag(this);
        if (vraag.exec() == QDialog::Accepted)
            WijzigWachtwoord(vraag.eOud->text().trimmed(), vraag.eNieuw->text().trimmed());
    });
    // Vul fills and hides widgets without testing for null, so it can run only after all of them
    // have been made.
    Vul();
    eNaam->setFocus();
}

void TdlgGebruikerGegevens::Vul()
{
    lGebruikersnaam->setText(m_rec.Gebruikersnaam);
    eNaam->setText(m_rec.Naam);
    Voorletters->setText(m_rec.GebrVoorvoegsels);
    Tussenvoegsels->setText(m_rec.GebrTussenvoegsels);
    Achternaam->setText(m_rec.GebrAchternaam);
    Telefoon->setText(m_rec.TelefoonNr);
    Email->setText(m_rec.Email);
    ToonManager();

    TIDstringlist kantoren;
    GetKantoren(m_dm, kantoren, false, QString());
    // Vul runs again after the client list, so the boxes are emptied first; otherwise their
    // entries would appear twice.
    cbKantoor->clear();
    for (int i = 0; i < kantoren.Count(); ++i) cbKantoor->addItem(kantoren.Strings(i), kantoren.GetID(i));
    // findData gives -1 for an office that is not in the list, and max turns that into the first
    // entry. In an empty list nothing gets selected, and Berg then leaves KantoorID as it is.
    cbKantoor->setCurrentIndex(std::max(0, cbKantoor->findData(m_rec.KantoorID)));
    TIDstringlist functies;
    VulFunctieLijst(m_dm, functies);
    cbFunctie->clear();
    for (int i = 0; i < functies.Count(); ++i) cbFunctie->addItem(functies.Strings(i), functies.GetID(i));
    cbFunctie->setCurrentIndex(std::max(0, cbFunctie->findData(m_rec.FunctieCode)));
    lFunctie->setText(cbFunctie->currentText());

    const TTavModuleStaat& staat = ModuleStaat(m_dm);
    // Needs both a secured database and a login by password; with another kind of login there is
    // no password to change here.
    bbWachtwoord->setVisible(m_beveiligd && m_dm.ConStrInfo().Authenticatie == dbauth::Wachtwoord);
    bbKlantenlijst->setVisible(!AutoFilterActief() && !staat.AutoFilterPerWachtwoord);
    const bool beheerder = IsSysteemBeheerder(m_dm);
    // Either the box or the label is visible. The hidden box still holds the function code, so
    // Berg stores the same function for a user who may not change it.
    cbFunctie->setVisible(beheerder);
    bbManager->setVisible(beheerder);
    lFunctie->setVisible(!beheerder);

    lDocumentgroep->setVisible(m_beveiligd);
    cbDocumentgroep->setVisible(m_beveiligd);
    cbDocumentgroep->clear();
    if (m_beveiligd) {
        try {
            cbDocumentgroep->addItems(GetDocumentgroepenLijst(m_dm));
            // MatchFixedString ignores case, so a group name that differs only in capitals is
            // still found.
            const int huidig = cbDocumentgroep->findText(GetDocumentgroepNaam(GetOpslagtabel(m_dm)), Qt::MatchFixedString);
            if (huidig >= 0) cbDocumentgroep->setCurrentIndex(huidig);
        } catch (const std::exception& e) {
            FoutMelding(FoutTekst(e));
        }
    }
    // The number of visible rows and buttons depends on the database and the user, so the window
    // is fitted again.
    adjustSize();
}

void TdlgGebruikerGegevens::ToonManager() { lManager->setText(GetGebruikersNaam(m_dm, m_rec.Manager1ID)); }

void TdlgGebruikerGegevens::ZetManager(qint32 managerID)
{
    // The value 0 is exempt from the comparison and is stored like any other choice. After a
    // refusal Manager1ID is unchanged, and ToonManager shows the old name again.
    if (managerID != 0 && managerID == m_rec.ID)
        ToonMelding(QStringLiteral("Een gebruiker kan niet aan zichzelf rapporteren.\r\nKies een andere mananger."),
                    TMsgDlgType::mtWarning, mb::OK, 0);
    else
        m_rec.Manager1ID = managerID;
    ToonManager();
}

// The document group is set before the record is stored, and one try block covers both: if the
// group fails, the row is not written. After a failure in BergGebruiker m_rec already holds the
// new texts, though the database may not.
bool TdlgGebruikerGegevens::Berg()
{
    try {
        if (m_beveiligd && cbDocumentgroep->currentIndex() >= 0) ZetDocumentgroep(m_dm, cbDocumentgroep->currentText());
        m_rec.Naam = eNaam->text().trimmed();
        m_rec.GebrVoorvoegsels = Voorletters->text().trimmed();
        m_rec.GebrTussenvoegsels = Tussenvoegsels->text().trimmed();
        m_rec.GebrAchternaam = Achternaam->text().trimmed();
        m_rec.TelefoonNr = Telefoon->text().trimmed();
        m_rec.Email = Email->text().trimmed();
        // Without a selection currentData is invalid and toInt would give 0, so the old ID is kept
        // in that case.
        if (cbKantoor->currentIndex() >= 0) m_rec.KantoorID = cbKantoor->currentData().toInt();
        if (cbFunctie->currentIndex() >= 0) m_rec.FunctieCode = cbFunctie->currentData().toInt();
        BergGebruiker(m_dm, m_rec);
        return true;
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij opslaan gebruikersgegevens:\r\n") + FoutTekst(e));
        return false;
    }
}

bool TdlgGebruikerGegevens::WijzigWachtwoord(const QString& oud, const QString& nieuw)
{
    // A failed change is reported by the data layer and leaves the
    // connection as it was.
    if (!::WijzigWachtwoord(m_dm, oud, nieuw, m_rec.Gebruikersnaam)) return false;
    try {
        // By now the password has been changed, so the login has to be made anew with the new one.
        // When that fails the method gives false although the new password is the one that holds.
        m_dm.DisConnect();
        Verbind(m_dm, m_rec.Gebruikersnaam, nieuw, 3);
    } catch (const std::exception& e) {
        FoutMelding(FoutTekst(e));
        return false;
    }
    ToonMelding(QStringLiteral("Uw nieuwe Tarvonik database wachtwoord is aangepast."), TMsgDlgType::mtInformation,
                mb::OK, 0);
    return true;
}

void TdlgGebruikerGegevens::done(int resultaat)
{
    // done can be called more than once; the record is stored and the flag restored only the first
    // time. Restoring comes after Berg, so that a change of the flag during storing is undone too.
    // A failed Berg shows its message and does not keep the window open.
    if (!m_gesloten) {
        m_gesloten = true;
        Berg();
        AangifteGewijzigd() = m_gewijzigd;
    }
    QDialog::done(resultaat);
}
