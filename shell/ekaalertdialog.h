#pragma once

// "Nieuwe EKA's/SBA's": the electronic assessment copies that still ask for
// attention, with the operations on a selection (shell/ekaafdrukdialog.h); and "Instellingen SBA
// Alert", where the user, or an administrator for the whole office, chooses
// which alerts run and which copies count. The main frame's alert buttons
// and its actions open them.

#include "shell/ekaafdrukdialog.h"
#include "shell/tavdlgform.h"

#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QButtonGroup;
class TTavDbLijst;

class TdlgEKAalert : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TdlgEKAalert(QWidget* eigenaar = nullptr);

    TTavDbLijst* dbGridNieuweEKAs = nullptr;
    QLabel* LAantalEKAs = nullptr;
    QCheckBox* cbxIncArchief = nullptr;
    QCheckBox* cbxVerlopen = nullptr;
    QPushButton* bbInstellingen = nullptr;
    QPushButton* bbTerug = nullptr;
    QPushButton* bbHelp = nullptr;

    // F1 and "Help": the topic "EkaAlert".
    void ToonHelp() override;

protected:
    void EersteKeerGetoond(void* startParameter) override;

private:
    QList<QWidget*> Controls() const;
};

class TdlgInstellingenEKAAlert : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TdlgInstellingenEKAAlert(QWidget* eigenaar = nullptr);

    QCheckBox* cbxGlobalAlert = nullptr;
    QCheckBox* cbxNieuweEKA = nullptr;
    QCheckBox* cbxTermijn = nullptr;
    QCheckBox* cbxShowBijStart = nullptr;
    QLineEdit* edDagen = nullptr;
    QWidget* rgSelectEKA = nullptr;
    QList<QRadioButton*> Keuzes;
    QPushButton* bbKlanten = nullptr;
    QLabel* LGeenRechten = nullptr;
    QPushButton* bbOK = nullptr;
    QPushButton* bbAnnuleren = nullptr;

    void ZetZichtbaarheid();
    // F1 and "Help": the topic "Instellingen_EKA_alert".
    void ToonHelp() override;

protected:
    void EersteKeerGetoond(void* startParameter) override;

private:
    void VulKeuzes(const QStringList& items, int gekozen);
    void Opslaan();
    QButtonGroup* m_groep = nullptr;
};

// Registers the actions "Te verwerken EKA's" and "Instellingen EKA/SBA alert"
// of the main frame.
void RegistreerEkaAlert();
