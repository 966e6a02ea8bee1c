#pragma once

// "Kies gebruiker": the users of the client database in a list, for
// wherever a user must be picked. The start parameter is a pointer to a
// user ID: out the chosen user, 0 for nobody. Results: 1 (OK, a double
// click or "Niemand kiezen"), 2 ("Annuleren"). The return's changed flag is
// kept as it was.

#include "shell/tavdlgform.h"

class QCheckBox;
class QPushButton;
class TTavDbLijst;

class TdlgKiesGebruiker : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TdlgKiesGebruiker(QWidget* eigenaar = nullptr);

    TTavDbLijst* Lijst = nullptr;
    QCheckBox* cbOudMedewerkers = nullptr;
    QCheckBox* cbAlleKantoren = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbNiemand = nullptr;
    QPushButton* bbAnnuleren = nullptr;
    QPushButton* bbHelp = nullptr;

    void VoerLijstUit();

protected:
    void EersteKeerGetoond(void* startParameter) override;
    void hideEvent(QHideEvent* e) override;

private:
    void Kies();
    qint32* m_id = nullptr;
    bool m_gewijzigd = false;
};

// Runs the chooser on the user ID; true when the user chose (the ID then
// holds the user, 0 for nobody).
bool KiesGebruiker(QWidget* eigenaar, qint32& gebruikerID);
