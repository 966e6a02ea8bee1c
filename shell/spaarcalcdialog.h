#pragma once

// "Vexilor Spaarcalculator": the user marks one of the five quantities of a
// savings plan with its button and enters the other four; the marked one is
// computed, shown in the result row, and the end capital is also shown
// corrected for inflation.

#include "shell/tavdlgform.h"

#include <array>

class QGridLayout;
class QToolButton;
class TCalcLabel;
class TKolomGrid;
class TNewLabel;

class TfrmSparen : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TfrmSparen(QWidget* eigenaar = nullptr);

    void KoppelVariabelen() override;
    void VoorVerversen() override;
    // The choice of the quantity to compute (0 starting capital, 1 end
    // capital, 2 deposit, 3 interest, 4 term).
    void KiesTeBerekenen(int soort);

    // In the order of the quantities.
    std::array<QToolButton*, 5> Knoppen{};
    std::array<TNewLabel*, 5> Labels{};
    std::array<TKolomGrid*, 5> Grids{};
    TKolomGrid* kgInflatie = nullptr;
    TCalcLabel* clEindKapCorr = nullptr;
    TNewLabel* LKAnNiet = nullptr;

protected:
    void EersteKeerGetoond(void* startParameter) override;

private:
    void PlaatsRijen();
    QGridLayout* m_rooster = nullptr;
    bool m_bezig = false;
};

// The main frame's "Spaarcalculator" opens the calculator.
void RegistreerSpaarcalculator();
