/*
 * Lets one user correct his own row of TavGebruikers. The constructor reads the whole row into
 * m_rec and fills the edit fields from it; accept() copies the fields back into m_rec and hands
 * the record to BergGebruiker. Columns without an edit field, such as the office and the managers,
 * travel along unchanged in m_rec, because saving writes them as well. The dialog closes with OK
 * only after the save succeeded.
 */
#include "database/gebruikergegevensdialog.h"

#include "database/kantoren.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TdlgGebruikerGegevens::TdlgGebruikerGegevens(TTavDataModule& dm, qint64 gebruikerID, QWidget* ouder)
    : QDialog(ouder), m_dm(dm)
{
    setWindowTitle(QStringLiteral("Gegevens gebruiker"));
    setObjectName(QStringLiteral("dlgGebruikerGegevens"));
    // Without a row there is nothing to edit, so construction ends in an exception and the caller
    // must be ready to catch it. For a row with a display name but no last name, GetGebruiker has
    // already split that name, so the three name fields can be filled although their columns are
    // blank.
    if (!GetGebruiker(dm, gebruikerID, m_rec))
        throw ETavFout(QStringLiteral("Gebruiker met ID = ") + QString::number(gebruikerID) + QStringLiteral(" niet gevonden"));
    auto* indeling = new QVBoxLayout(this);
    auto* velden = new QFormLayout;
    // Sets the member pointer through the reference, so accept() can read the field later. The
    // dialog is the parent and deletes the fields. A stored text longer than the limit is cut to
    // it on display.
    const auto veld = [&](QLineEdit*& v, const QString& label, const QString& waarde, int lengte) {
        v = new QLineEdit(waarde, this);
        v->setMaxLength(lengte);
        velden->addRow(label, v);
    };
    auto* gebruikersnaam = new QLineEdit(m_rec.Gebruikersnaam, this);
    gebruikersnaam->setReadOnly(true);
    velden->addRow(QStringLiteral("Gebruikersnaam:"), gebruikersnaam);
    veld(Voorletters, QStringLiteral("Voorletters:"), m_rec.GebrVoorvoegsels, 80);
    veld(Tussenvoegsels, QStringLiteral("Tussenvoegsels:"), m_rec.GebrTussenvoegsels, 20);
    veld(Achternaam, QStringLiteral("Achternaam:"), m_rec.GebrAchternaam, 80);
    veld(Telefoon, QStringLiteral("Telefoon:"), m_rec.TelefoonNr, 50);
    veld(Email, QStringLiteral("E-mail:"), m_rec.Email, 255);
    indeling->addLayout(velden);
    auto* knoppen = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knoppen->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    knoppen->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuleren"));
    // QDialog::accept is virtual, so this connection runs the override below, with its check and
    // its save.
    connect(knoppen, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);
    indeling->addWidget(knoppen);
    Achternaam->setFocus();
}

void TdlgGebruikerGegevens::accept()
{
    // A last name of only spaces counts as blank. The test comes before m_rec is touched, and
    // returning without QDialog::accept() keeps the dialog open. BergGebruiker needs the last name
    // to compose the display name.
    if (Achternaam->text().trimmed().isEmpty()) {
        ToonMelding(QStringLiteral("Vul uw achternaam in."), TMsgDlgType::mtWarning, mb::OK, 0);
        Achternaam->setFocus();
        return;
    }
    m_rec.GebrVoorvoegsels = Voorletters->text().trimmed();
    m_rec.GebrTussenvoegsels = Tussenvoegsels->text().trimmed();
    m_rec.GebrAchternaam = Achternaam->text().trimmed();
    m_rec.TelefoonNr = Telefoon->text().trimmed();
    m_rec.Email = Email->text().trimmed();
    // The display name follows the name parts.
    m_rec.Naam.clear();
    // After a failed save the message is shown and the dialog stays open with the input still in
    // its fields, so the user can try again or cancel.
    try {
        BergGebruiker(m_dm, m_rec);
    } catch (const ETavFout& e) {
        FoutMelding(QStringLiteral("Fout bij opslaan gebruikergegevens:\r\n") + e.Melding());
        return;
    }
    QDialog::accept();
}
