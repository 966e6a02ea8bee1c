#pragma once

// "Persoonlijke gegevens": creates or edits a person client of the database
// (client, person, address and a few fields of the client-year row of 2021).
// The client row is claimed while the window is open. Results: 1 after a
// save (the record's client ID holds the stored client), 2 after
// "Annuleren". The rules live in clients/nawgegevens.h.

#include "clients/nawgegevens.h"
#include "foundation/errormessage.h"
#include "shell/tavdlgform.h"

#include <QHash>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Runs the window modally on top of `eigenaar` (the main window or one of
// its dialogs) for the caller's record; 1 after a save, 2 after
// "Annuleren", 0 when it could not start.
int VoerNAWgegevensUit(QWidget* eigenaar, TNAWGegevensRec& rec);

class TdlgNAWgegevens : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TdlgNAWgegevens(QWidget* eigenaar = nullptr);

    // The edit of a field, by its name in the client, person or address row
    // ("Klantnummer", "Achternaam", "SoFiNummer", "StraatPostbus", ...).
    QLineEdit* Veld(const QString& naam) const { return m_velden.value(naam); }
    QComboBox* cmbKantoor = nullptr;
    QComboBox* cmbTypeKlant = nullptr;
    QComboBox* cmbGeslacht = nullptr;
    QComboBox* cmbInspectie = nullptr;
    QCheckBox* cbxVerborgen = nullptr;
    QCheckBox* cbxSorteer = nullptr;
    QLabel* lOnjuistSofi = nullptr;
    QLabel* lSofiAanwezig = nullptr;
    QLabel* lLeeftijd = nullptr;
    QLabel* lInvullen = nullptr;
    QLabel* lStatus = nullptr;
    QLabel* lDatumOk = nullptr;
    QLabel* lGeenRechten = nullptr;
    QLabel* lZieHelp = nullptr;
    QPushButton* bbWijzigSofi = nullptr;
    QPushButton* bbLoskoppelen = nullptr;
    QPushButton* bbLijst = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbAnnuleren = nullptr;
    QPushButton* bbNawNaarVexilor = nullptr;

    const TNAWWerkRecords& Werk() const { return m_werk; }
    bool Gewijzigd() const { return m_gewijzigd; }

protected:
    void EersteKeerGetoond(void* startParameter) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* object, QEvent* e) override;
    void reject() override;
    void done(int resultaat) override;
    void hideEvent(QHideEvent* e) override;

private:
    QLineEdit* MaakVeld(const QString& naam, int lengte);
    QLineEdit* MaakDatum(const QString& naam);
    void Initialiseer();
    void ToonRecords();
    void LeesRecords();
    void Ververs();
    void BSNVerlaten();
    void EindDatumVerlaten();
    void VulInspecties();
    void Loskoppelen();
    void WijzigSofi();
    void Ok();
    // The checks and the save of OK; true when the data were stored.
    bool Bewaar();
    // The checks of OK, with their questions; then the storing.
    bool Controleer();
    bool Berg();
    // "NAW naar Vexilor": the client's name and address to the cloud product.
    void NawNaarVexilor();
    void Annuleren();
    void Afsluiten();
    void Wijziging();
    // Gives up the claim on the client this window took, once.
    void GeefKlantVrij();
    // Messages and questions of this window; it keeps the activation
    // meanwhile, so that the dialog chain does not release it.
    int Vraag(const QString& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen);

    TNAWGegevensRec* m_rec = nullptr;
    TNAWWerkRecords m_werk;
    QHash<QString, QLineEdit*> m_velden;
    bool m_gewijzigd = false;
    bool m_vorigeAangifteGewijzigd = false;
    bool m_opgeslagen = false;
    bool m_afgesloten = false;
    bool m_eindDatumGewaarschuwd = false;
    bool m_laden = false;
    bool m_melding = false;
};
