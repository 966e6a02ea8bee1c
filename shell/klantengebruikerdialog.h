#pragma once

// "Aanpassen persoonlijke klantenlijst": the user's clients (left) and the
// other clients (right). The arrow buttons, dragging between the lists and
// the Delete key move the selected clients onto or off the list; the list
// can be saved as and loaded from a text file of tax numbers.

#include "shell/persoonlijkeklantenlijst.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class TTavDataModule;

class TdlgKlantenGEbruiker : public QDialog {
    Q_OBJECT
public:
    TdlgKlantenGEbruiker(TTavDataModule& dm, qint32 gebruikerID, QWidget* eigenaar = nullptr);

    // The checks of the first show: false (after its message) when the
    // dialog must not run.
    bool Start();
    // Refills both lists from the database.
    void Bouw();
    // Moves the selected clients of the left list off it, or of the right
    // list onto it.
    void Verplaats(bool naarLijst);
    // Saving and loading the list file; errors are reported.
    void Opslaan(const QString& bestand);
    void Laden(const QString& bestand);

    QLabel* lKop = nullptr;
    QLabel* lMijn = nullptr;
    QLabel* lOverig = nullptr;
    QLabel* lAantalMijn = nullptr;
    QLabel* lAantalOverig = nullptr;
    QListWidget* lbMijn = nullptr;
    QListWidget* lbOverig = nullptr;
    QComboBox* cbWeergave = nullptr;
    QComboBox* cbLijstKantoor = nullptr;
    QComboBox* cbOverigKantoor = nullptr;
    QCheckBox* cbPersonen = nullptr;
    QCheckBox* cbBedrijven = nullptr;
    QCheckBox* cbVoormalig = nullptr;
    QPushButton* bbToon = nullptr;
    QPushButton* bbNaarLijst = nullptr;
    QPushButton* bbVanLijst = nullptr;
    QPushButton* bbOpslaan = nullptr;
    QPushButton* bbLaden = nullptr;
    QPushButton* bbOk = nullptr;

    void accept() override;

protected:
    bool eventFilter(QObject* doel, QEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    TKlantenlijstKeuze Keuze() const;
    TTavDataModule& m_dm;
    qint32 m_gebruikerID;
    QString m_naam;
    TKlantenlijsten m_lijsten;
    bool m_gewijzigd = false;
};

// Opens the list dialog for the user.
void ToonPersoonlijkeKlantenlijst(TTavDataModule& dm, qint32 gebruikerID, QWidget* eigenaar);
