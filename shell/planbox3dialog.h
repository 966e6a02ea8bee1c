#pragma once

// "Rechtsherstel box 3 n.a.v. uitspraak HR 24 december 2021": the box-3
// levy of one year by the fixed asset mix against the savings variant, and
// the refund of the legal redress, in total or per partner. Nothing done
// here marks the open return as changed.

#include "foundation/kortetekst.h"
#include "shell/tavdlgform.h"

#include <vector>

class QFrame;
class QPushButton;
class TCalcLabel;
class TKolomGrid;
class TNewLabel;

class TfPlanBox3 : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TfPlanBox3(QWidget* eigenaar = nullptr);

    void KoppelVariabelen() override;
    void VoorVerversen() override;
    void NaVerversen() override;

    void ebOphalenAangeverClick();
    void ebOptimaliseerClick();

    TKolomGrid* kgJaar = nullptr;
    TKolomGrid* kgSpaargeld = nullptr;
    TKolomGrid* kgOverigBezit = nullptr;
    TKolomGrid* kgSchulden = nullptr;
    TKolomGrid* kgMetPartner = nullptr;
    TKolomGrid* kgPercNaarPartner = nullptr;
    TKolomGrid* kgBedragNaarPartner = nullptr;
    TKolomGrid* kgEindBelasting = nullptr;
    TNewLabel* lblPercNaarPartner = nullptr;
    TNewLabel* lblBedragNaarPartner = nullptr;
    TNewLabel* lblPerc = nullptr;
    TNewLabel* lblVoorlopig = nullptr;
    TNewLabel* lblAangever = nullptr;
    TNewLabel* lblPartner = nullptr;
    QPushButton* ebOphalenAangever = nullptr;
    QPushButton* ebOptimaliseer = nullptr;
    QPushButton* spbTerug = nullptr;
    QWidget* pnlKnop = nullptr;

    // One result row: its caption and the total, declarant and partner values.
    struct TRegel {
        TNewLabel* Caption = nullptr;
        TCalcLabel* Totaal = nullptr;
        TCalcLabel* Aangever = nullptr;
        TCalcLabel* Partner = nullptr;
    };
    std::vector<TRegel> Regels;
    std::vector<TNewLabel*> Koppen;

protected:
    void EersteKeerGetoond(void* startParameter) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void KleurNaarSchema();
    TKorteTekst<1> m_metPartner;
    bool m_gewijzigd = false;
};

// The assessments screen's "Rechtsherstel" button and the main form's action
// open the dialog.
void ToonPlanBox3();
void RegistreerPlanBox3();
