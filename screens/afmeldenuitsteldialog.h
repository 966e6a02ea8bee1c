#pragma once

// "Aangifte markeren als verzonden": records a person's return as sent (or
// clears that mark) outside the normal send route, with its send date and
// send medium. A mark with a date stores the computed assessments with the
// client and ends the extension granted for the return.

#include "foundation/kortetekst.h"
#include "shell/tavdlgform.h"

class QPushButton;
class TKolomGrid;
class TNewLabel;

class TdlgAfmeldenUitstel : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TdlgAfmeldenUitstel(QWidget* eigenaar = nullptr);

    void KoppelVariabelen() override;
    void WisHelpOnderwerp() override;

    void bbHoeVerzendAangClick();
    void bbOkClick();

    TKorteTekst<15> Verzenddatum;
    QString Medium;
    int Persoon = 0;

    TNewLabel* LNaam = nullptr;
    TKolomGrid* kgDatum = nullptr;
    TNewLabel* LHoeVerzend = nullptr;
    QPushButton* bbHoeVerzendAang = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbCancel = nullptr;
    QPushButton* bbHelp = nullptr;

protected:
    void EersteKeerGetoond(void* startParameter) override;
};

// The main form's actions "Uitstel: Aangifte verzonden (aangever)..." and
// "(partner)..." open the dialog for their person.
void RegistreerAfmeldenUitstel();
