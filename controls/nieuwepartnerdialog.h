#pragma once

// The choice of how to change the partner of the return: another person
// from the database, a new person, or the current partner's personal data.
// The dialog leaves the return's changed flag as it found it.

#include "foundation/tavform.h"

class QButtonGroup;
class QGroupBox;

// The caller's parameters: whether the return has a partner, and the chosen
// option (also the preselection): 0 a person from the database, 1 a new
// person, 2 the current partner's data.
struct TNieuwePartnerKeuze {
    bool HeeftPartner = false;
    int Keuze = 0;
};

class TdlgNieuwePartner : public TTavForm {
    Q_OBJECT
public:
    explicit TdlgNieuwePartner(QWidget* eigenaar = nullptr);
    QGroupBox* rgKiesPartner = nullptr;
    QButtonGroup* Opties = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbCancel = nullptr;
    QPushButton* bbHelp = nullptr;
    void done(int resultaat) override;

protected:
    void EersteKeerGetoond(void* startParameter) override;
    void VerwerkVerversBericht() override {}
    void showEvent(QShowEvent* e) override;

private:
    TNieuwePartnerKeuze* keuze_ = nullptr;
    bool bewaardGewijzigd_ = false;
    bool bewaard_ = false;
};

// Runs the dialog modally with the caller's parameters; the answer is the
// dialog's result (QDialog::Accepted after OK).
int DoeNieuwePartnerDialoog(TNieuwePartnerKeuze& keuze);
