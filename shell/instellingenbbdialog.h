#pragma once

// "Instellingen bestandsbeheer": the list settings of the database
// file-management window, edited in the caller's record (the start
// parameter, a TInstellingenBBRec). "&OK" keeps them with the chosen office
// (result 1); "Annuleren" gives the record back as it was (result 2).

#include "shell/bestandsbeheerfilters.h"
#include "shell/tavdlgform.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

class TdlgInstellingenBB : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TdlgInstellingenBB(QWidget* eigenaar = nullptr);

    QCheckBox* cbxAssOfAcc = nullptr;
    QCheckBox* cbxConv = nullptr;
    QCheckBox* cbxPart = nullptr;
    QRadioButton* rbVoorlettersVooraan = nullptr;
    QRadioButton* rbAchternaamVooraan = nullptr;
    QComboBox* cmbKantoor = nullptr;
    QPushButton* bbKolommen = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbAnnuleren = nullptr;

    // The column chooser of the list that the settings belong to: when the
    // caller sets none, that of the list ("DBgridKlanten") of the window
    // that started this one. Without a list "Kolommen..." is disabled.
    std::function<void()> KiesKolommen;

protected:
    void EersteKeerGetoond(void* startParameter) override;

private:
    void Ok();
    TInstellingenBBRec* m_rec = nullptr;
    TInstellingenBBRec m_kopie;
};
