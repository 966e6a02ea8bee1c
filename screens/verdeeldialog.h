#pragma once

// "Verdeling fiscale posten": the partner's share in per mille of each of
// the six divisible joint items, typed by the user or searched by the
// optimiser for the lowest joint tax. Opened from the assessments screen.

#include "calc/verdelingoptimalisatie.h"
#include "shell/tavdlgform.h"

#include <array>

class QProgressBar;
class QPushButton;
class QSlider;
class TKolomGrid;
class TNewLabel;
class TTavCheckBox;
class TTavRadioGroup;

class TfrmVerdeel : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TfrmVerdeel(QWidget* eigenaar = nullptr);

    void KoppelVariabelen() override;
    void VoorVerversen() override;
    void NaVerversen() override;
    void WisHelpOnderwerp() override;
    void done(int resultaat) override;

    void btnVerdeelClick();
    void bbStopClick() { m_stop = true; }

    std::array<TNewLabel*, verdeling::AantalPosten> Labels{};
    std::array<TKolomGrid*, verdeling::AantalPosten> Grids{};
    std::array<TTavCheckBox*, verdeling::AantalPosten> Toestaan{};
    TTavRadioGroup* Afronding = nullptr;
    TKolomGrid* KgWekenBelrente = nullptr;
    TNewLabel* clTotBelasting1 = nullptr;
    TNewLabel* ClBelrente = nullptr;
    TNewLabel* LGering = nullptr;
    QSlider* TrackBar1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* btnVerdeel = nullptr;
    QPushButton* bbStop = nullptr;
    QPushButton* bbSluiten = nullptr;

    TVerdelingZoeker& Zoeker() { return m_zoeker; }

protected:
    void EersteKeerGetoond(void* startParameter) override;
    void showEvent(QShowEvent* e) override;
    bool MagSluiten() override;

private:
    void SchakelZinlozePostenUit();

    TVerdelingZoeker m_zoeker;
    bool m_stop = false;
    bool m_getoond = false;
};

// The assessments screen's allocation button opens the dialog through the
// main window.
void RegistreerVerdeelDialoog();
