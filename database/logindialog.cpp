/*
 * Asks for a database name and password in a modal window and offers that question to the database
 * layer as a callback. For each question the callback builds a dialog, runs it and copies both
 * fields into the caller's strings only after acceptance, so a cancelled question leaves them
 * unchanged. RegistreerLoginDialog must run before the first login that needs the window, because
 * without a registered dialog the question counts as refused.
 */
#include "database/logindialog.h"

#include "database/login.h"
#include "foundation/errormessage.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

TLoginDialog::TLoginDialog(const QString& titel, const QString& login, QWidget* ouder)
    : QDialog(ouder), m_login(new QLineEdit(login, this)), m_wachtwoord(new QLineEdit(this))
{
    // The window is the database login; the caller's text says which one.
    setWindowTitle(QStringLiteral("Login voor database"));
    m_wachtwoord->setEchoMode(QLineEdit::Password);
    auto* kop = new QLabel(titel, this);
    kop->setObjectName(QStringLiteral("LTitel"));
    // Hidden when there is no text, so that an empty caption takes no row in the layout.
    kop->setVisible(!titel.isEmpty());
    auto* velden = new QFormLayout;
    velden->addRow(QStringLiteral("Gebruikersnaam:"), m_login);
    velden->addRow(QStringLiteral("Wachtwoord:"), m_wachtwoord);
    auto* knoppen = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knoppen->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuleren"));
    // The pointer names QDialog::accept, but the call is virtual and lands in the override below,
    // so OK cannot skip the check on empty fields.
    connect(knoppen, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* opmaak = new QVBoxLayout(this);
    opmaak->addWidget(kop);
    opmaak->addLayout(velden);
    opmaak->addWidget(knoppen);
    (login.isEmpty() ? m_login : m_wachtwoord)->setFocus();
}

// Closes the window only when both fields hold text; otherwise the cursor goes to the first empty
// one. A name of only spaces counts as empty.
void TLoginDialog::accept()
{
    if (Login().isEmpty()) {
        m_login->setFocus();
        return;
    }
    if (Wachtwoord().isEmpty()) {
        m_wachtwoord->setFocus();
        return;
    }
    QDialog::accept();
}

QString TLoginDialog::Login() const { return m_login->text().trimmed(); }

// Not trimmed, unlike the name: a space at either end can be part of the password.
QString TLoginDialog::Wachtwoord() const { return m_wachtwoord->text(); }

void RegistreerLoginDialog()
{
    RegistreerVraagDatabaseLogin([](const QString& titel, QString& login, QString& wachtwoord) {
        // Without a display nobody can log in: the question counts as cancelled.
        if (ZonderScherm()) {
            std::fputs(QStringLiteral("%1: aanmelden is niet mogelijk zonder scherm; geannuleerd.\n")
                           .arg(titel)
                           .toLocal8Bit()
                           .constData(),
                       stderr);
            return false;
        }
        try {
            TLoginDialog dialoog(titel, login);
            if (dialoog.exec() != QDialog::Accepted)
                return false;
            login = dialoog.Login();
            wachtwoord = dialoog.Wachtwoord();
            return true;
        } catch (const std::exception& e) {
            ErrorMessage(QStringLiteral("Fout in wachtwoordscherm:\r\n") + QString::fromUtf8(e.what()),
                         TMsgDlgType::mtError, mb::OK, false, 0);
            return false;
        }
    });
}
