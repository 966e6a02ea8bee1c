#pragma once

// "Kies persoon": the person clients of the database, narrowed by the
// caller's filter record, and the chosen client's id. Results: 1 (OK or a
// double click), 2 ("Annuleren"). "Filteren" edits the filter record in
// the small "Filteren" dialog.

#include "database/klantkeuze.h"
#include "shell/tavdlgform.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TTavDbLijst;

class TdlgKiesPersoon : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TdlgKiesPersoon(QWidget* eigenaar = nullptr);

    TTavDbLijst* Lijst = nullptr;
    QLabel* Status = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbAnnuleren = nullptr;
    QPushButton* bbFilteren = nullptr;
    QPushButton* bbFilterUit = nullptr;
    QPushButton* bbKolommen = nullptr;
    QPushButton* bbHelp = nullptr;

    // Runs the list's query again with the record's filters.
    void VoerLijstUit();

protected:
    void EersteKeerGetoond(void* startParameter) override;
    bool event(QEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    // Shows a warning of this dialog's own; the dialog keeps the activation
    // meanwhile, so that the chain does not release it.
    void Waarschuw(const QString& melding);
    bool m_melding = false;
    void Kies();
    void VolgHuidigeRij();
    TKiesPersoonRec* m_rec = nullptr;
};

// "Filteren": the chooser's filters, edited in its record; only "&Sluiten".
class TdlgSelectPersoon : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TdlgSelectPersoon(QWidget* eigenaar = nullptr);

    QLineEdit* Achternaam = nullptr;
    QLineEdit* Klantnummer = nullptr;
    QLineEdit* SofiNummer = nullptr;
    QComboBox* Voormalig = nullptr;

protected:
    void EersteKeerGetoond(void* startParameter) override;

private:
    void Sluiten();
    TKiesPersoonRec* m_rec = nullptr;
};
