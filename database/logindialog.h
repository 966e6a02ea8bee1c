#pragma once

// The database login dialog: a login name and a password, OK and Cancel.
// OK closes only when both are filled.

#include <QDialog>

class QLineEdit;

class TLoginDialog : public QDialog {
public:
    TLoginDialog(const QString& titel, const QString& login, QWidget* ouder = nullptr);
    QString Login() const;
    QString Wachtwoord() const;
    QLineEdit* LoginVeld() const { return m_login; }
    QLineEdit* WachtwoordVeld() const { return m_wachtwoord; }
    void accept() override;

private:
    QLineEdit* m_login;
    QLineEdit* m_wachtwoord;
};

// Registers the dialog as the login question of the database layer.
void RegistreerLoginDialog();
