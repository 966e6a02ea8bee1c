#pragma once

// "Annuïteitenberekening": the monthly payment of a 30-year annuity
// mortgage and, for a chosen year, the repayment required in it and up to
// its end and the debt that may remain. Nothing done here marks the open
// return as changed.

#include "foundation/kortetekst.h"
#include "shell/tavdlgform.h"

class TCalcLabel;
class TKolomGrid;
class TNewLabel;

class TfAnnuiteit : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TfAnnuiteit(QWidget* eigenaar = nullptr);

    void KoppelVariabelen() override;
    void VoorVerversen() override;
    void NaVerversen() override;

    TKorteTekst<8> Startdatum;
    TKolomGrid* kgStartDatum = nullptr;
    TKolomGrid* kgLening = nullptr;
    TKolomGrid* kgRentepercentage = nullptr;
    TKolomGrid* kgBerekeningsjaar = nullptr;
    TCalcLabel* clAnnuiteit = nullptr;
    TCalcLabel* clAflossingInJaar = nullptr;
    TCalcLabel* clAflossingTmJaar = nullptr;
    TCalcLabel* clMaxHypotheekschuld = nullptr;
    TNewLabel* lblAflossingInJaar = nullptr;
    TNewLabel* lblAflossingTmJaar = nullptr;
    TNewLabel* lblMaxHypotheekschuld = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    bool m_gewijzigd = false;
};

// The main form's "Annuïteitencalculator" opens the dialog.
void RegistreerAnnuiteitencalculator();
