#pragma once

// "Gegevens gebruiker": the logged-in user confirms or corrects his name,
// phone number and e-mail address. OK stores them in his row of TavGebruikers.

#include "database/gebruikers.h"

#include <QDialog>

class QLineEdit;
class TTavDataModule;

class TdlgGebruikerGegevens : public QDialog {
public:
    TdlgGebruikerGegevens(TTavDataModule& dm, qint64 gebruikerID, QWidget* ouder = nullptr);

    QLineEdit* Voorletters = nullptr;
    QLineEdit* Tussenvoegsels = nullptr;
    QLineEdit* Achternaam = nullptr;
    QLineEdit* Telefoon = nullptr;
    QLineEdit* Email = nullptr;

    void accept() override;

private:
    TTavDataModule& m_dm;
    TTavGebruikerRec m_rec;
};
