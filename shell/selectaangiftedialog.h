#pragma once

// "Zoeken van aangiften": edits the search conditions of the file-management
// list in the caller's record (the start parameter, a TSelectAangifteRec).
// "&OK" stores them (result 1), "Annuleren" leaves the record as it was
// (result 2), "leegmaken" clears every condition on the screen.

#include "shell/bestandsbeheerfilters.h"
#include "shell/tavdlgform.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TdlgSelectAangifte : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TdlgSelectAangifte(QWidget* eigenaar = nullptr);

    QLineEdit* kgNaam = nullptr;
    QLineEdit* kgKlant = nullptr;
    QLineEdit* kgSofi = nullptr;
    QLineEdit* kgBestandsnaam = nullptr;
    QLineEdit* kgStartWijz = nullptr;
    QLineEdit* kgEindWijz = nullptr;
    QComboBox* cmbHuidigeTaak = nullptr;
    QComboBox* cmbAangifteMedium = nullptr;
    QRadioButton* rbAND = nullptr;
    QRadioButton* rbOR = nullptr;
    QCheckBox* cbxInstellingen = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbAnnuleren = nullptr;
    QPushButton* bbLeegmaken = nullptr;
    QPushButton* bbHelp = nullptr;

protected:
    void EersteKeerGetoond(void* startParameter) override;

private:
    void Toon(const TSelectAangifteRec& rec);
    void Ok();
    TSelectAangifteRec* m_rec = nullptr;
};
