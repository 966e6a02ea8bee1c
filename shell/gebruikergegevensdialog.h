#pragma once

// "Gegevens gebruiker": a user's name, sender name, phone number and
// e-mail address, his office and function, whom he reports to and, in a
// secured database, his document group. The row is stored when the dialog
// closes ("&Sluiten" gives 1). From here the user opens his personal client
// list and, for a login with a password, changes that password. The
// function and the manager are set only by a system administrator. The
// return's changed flag is kept as it was.

#include "database/gebruikers.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TTavDataModule;

class TdlgGebruikerGegevens : public QDialog {
    Q_OBJECT
public:
    TdlgGebruikerGegevens(TTavDataModule& dm, qint64 gebruikerID, QWidget* ouder = nullptr);

    QLineEdit* eNaam = nullptr;
    QLineEdit* Voorletters = nullptr;
    QLineEdit* Tussenvoegsels = nullptr;
    QLineEdit* Achternaam = nullptr;
    QLineEdit* Telefoon = nullptr;
    QLineEdit* Email = nullptr;
    QLabel* lGebruikersnaam = nullptr;
    QLabel* lFunctie = nullptr;
    QLabel* lManager = nullptr;
    QComboBox* cbKantoor = nullptr;
    QComboBox* cbFunctie = nullptr;
    QComboBox* cbDocumentgroep = nullptr;
    QLabel* lDocumentgroep = nullptr;
    QPushButton* bbManager = nullptr;
    QPushButton* bbWachtwoord = nullptr;
    QPushButton* bbKlantenlijst = nullptr;
    QPushButton* bbSluiten = nullptr;

    // Stores the row; false (after the message) when that failed.
    bool Berg();
    // Sets the manager; refuses the user himself.
    void ZetManager(qint32 managerID);
    // Changes the login's password with the three texts of the password
    // dialog, then connects again with the new one.
    bool WijzigWachtwoord(const QString& oud, const QString& nieuw);

    void done(int resultaat) override;

private:
    void Vul();
    void ToonManager();
    TTavDataModule& m_dm;
    TTavGebruikerRec m_rec;
    bool m_beveiligd = false;
    bool m_gewijzigd = false;
    bool m_gesloten = false;
};
