#pragma once

// "Vruchtgebruik": the capitalised value of a usufruct or of a periodic
// payment, recalculated after every change. It uses no data of the return
// and never marks the return changed.

#include "foundation/kortetekst.h"
#include "shell/tavdlgform.h"

#include <cstdint>

class QPushButton;
class TKolomGrid;
class TNewLabel;
class TTavRadioGroup;

class TFrmKapitalisatie : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TFrmKapitalisatie(QWidget* eigenaar = nullptr);

    void KoppelVariabelen() override;
    void VoorVerversen() override;

    TKorteTekst<1> KapSoort;
    int32_t KapBedrag = 0;
    TKorteTekst<1> KapAfhankelijk;
    int32_t KapLeeftijd = 0;
    TKorteTekst<1> KapGeslacht;
    int32_t KapLeeftijdAnder = 0;
    int32_t KapVervaltNa = 0;
    int32_t KapWaarde = 0;

    TTavRadioGroup* rgVruchtOfUitk = nullptr;
    TNewLabel* lbUitkering = nullptr;
    TKolomGrid* kgUitkering = nullptr;
    TTavRadioGroup* ergAfhang = nullptr;
    TKolomGrid* kgLeeftijd1 = nullptr;
    TTavRadioGroup* rgGeslag = nullptr;
    TNewLabel* lbLeeftijdAnder = nullptr;
    TKolomGrid* kgLeeftijd2 = nullptr;
    TKolomGrid* kgVervaltNa = nullptr;
    TNewLabel* clKapitTotaal = nullptr;
    QPushButton* TavBitBtn1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    bool m_aangifteGewijzigd = false;
};

// The main form's action "&Vruchtgebruik" opens the dialog.
void RegistreerKapitalisatie();
