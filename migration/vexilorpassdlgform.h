#pragma once

// The windows of the cloud client: the cloud account (user name, password)
// with the office it belongs to, and the API base address or, in export
// mode, the folder in which export files are saved. Both are reached through
// the cloud client's hooks, registered at start-up (RegistreerVexilorDialogen).

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TVexilorPassDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TVexilorPassDlgForm(QWidget* eigenaar = nullptr);

    QLabel* lbNaam = nullptr;
    QLineEdit* eGebruikersnaam = nullptr;
    QLabel* lbWachtwoord = nullptr;
    QLineEdit* eWachtwoord = nullptr;
    QLabel* LStatusCode = nullptr;
    QLabel* LKantoor = nullptr;
    QComboBox* cmbKantoren = nullptr;
    QCheckBox* cbWachtwoordAantonen = nullptr;
    QCheckBox* cbxOnthoudUsernamePassword = nullptr;
    QPushButton* bbOK = nullptr;
    QPushButton* bbAnnuleren = nullptr;

    qint32 Kantoor() const;
    void ZetKantoor(qint32 kantoorID);
    QString Gebruikersnaam() const;
    void ZetGebruikersnaam(const QString& naam);
    QString Wachtwoord() const;
    void ZetStatus(const QString& tekst);

protected:
    bool eventFilter(QObject* doel, QEvent* e) override;

private:
    void KantoorGekozen(int index);
};

class TDlgServerUrl : public QDialog {
    Q_OBJECT
public:
    TDlgServerUrl(const QString& standaardAdres, QWidget* eigenaar = nullptr);

    QLabel* LURL = nullptr;
    QLineEdit* eURL = nullptr;
    QCheckBox* cbxGebruikOpslaggebied = nullptr;
    QPushButton* sbBladeren = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* bbOK = nullptr;
    QPushButton* bbAnnuleren = nullptr;

    // The edit and the check box without running the switch's rules.
    void Vul(const QString& adres, bool exportModus);

private:
    void ExportModusGewijzigd(bool exportModus);
    void Bladeren();
    QString m_standaardAdres;
};

// The server settings: shown until cancelled (false) or accepted with a
// usable value. In export mode the folder must be a usable storage folder; in
// upload mode the address must be https (http only for a loopback server).
bool ToonServerUrlDialoog(QString& adres, bool& exportModus, const QString& standaardAdres);
// The login dialog of the cloud client; false when cancelled.
bool ToonVexilorInlogDialoog(struct TVexilorInlog& inlog);
// Registers both as the cloud client's hooks.
void RegistreerVexilorDialogen();
