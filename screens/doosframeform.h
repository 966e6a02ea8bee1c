#pragma once

// The card frame: the cards of a box of layout 3 one at a time, one tab per
// card ("1", "2", ...; the last tab is always an empty card to fill), the
// card's fields stacked as a label and a one-cell grid each, with optional
// address, postcode/place and country blocks. Its button "Weergeven als
// lijst" opens the list dialog of the box. The frame shares the card list of
// its box.

#include "controls/kolomgridform.h"
#include "controls/labelsform.h"
#include "screens/doosbase.h"

#include <QFrame>

#include <array>
#include <functional>

class QTabBar;
class TTavBasisForm;
class TTavPanel;
class TTavSpeedButton;
struct TTransClass;

// The nearest form above a widget: the one that answers the box's messages.
TTavBasisForm* EigenForm(const QWidget* w);

// Sets a grid column from a column definition, with the validation given
// (the card frame offers the positive-only kinds).
void ZetKolomDef(TKolomGrid* grid, int kolom, const TKolomDef& def, TvalType validatie);

// Binds a grid cell to the card field of a column definition.
TTransClass& KoppelKaartVeld(TKolomGrid* grid, int kolom, int rij, TKaart& kaart, const TKolomDef& def);

class TFrameDoos : public QFrame {
    Q_OBJECT
public:
    TFrameDoos(QWidget* parent, TDoosKaarten* kaarten);

    // Shows the box: the cards, the fields, and the binding of the card of
    // the selected tab (the box has set the row, letters and store).
    void Toon();
    void LaadKaarten();
    void BouwVelden();
    void KoppelKaart();
    // After the box's local recalculation: a filled last card gets a new
    // empty card and tab after it.
    void VoegTabToeAlsGevuld();
    void ZetAlleenLezen(bool alleenLezen);
    bool AlleenLezen() const { return m_alleenLezen; }

    // The card of the selected tab (slot number; 0 none).
    int HuidigeKaart() const;
    int TabIndex() const;
    void SetTabIndex(int index);
    int AantalTabs() const;
    QString TabTekst(int index) const;
    // The code whose cards the frame showed last.
    const QString& Code() const { return m_code; }
    void ZetCode(const QString& code) { m_code = code; }

    // Run by "Weergeven als lijst".
    std::function<void()> LijstActie;

    // Controls (for the box's layout and for tests).
    QTabBar* TabControl1() const { return m_tabs; }
    TTavPanel* TavPanel1() const { return m_panel; }
    TNewLabel* Label(int i) const { return m_labels.at(static_cast<size_t>(i)); }
    TKolomGrid* VeldGrid(int i) const { return m_grids.at(static_cast<size_t>(i)); }
    TKolomGrid* AdresGrid() const { return m_adresGrid; }
    TKolomGrid* PlaatsGrid() const { return m_plaatsGrid; }
    TKolomGrid* KgLandCode() const { return m_landGrid; }
    TTavSpeedButton* SbVertikaal() const { return m_sbVertikaal; }
    const std::vector<TKolomDef>& VeldDefs() const { return m_velden; }
    // The 18 field labels laid out again (colour change of the box).
    void HerstelLabelOpmaak();
    void ZetAchtergrond(TKleur kleur);

private:
    void ZetTabs();
    void VoegVeldToe(const TKolomDef& def);
    void Herschik();

    TDoosKaarten* m_kaarten;
    QString m_code;
    QTabBar* m_tabs = nullptr;
    TTavPanel* m_panel = nullptr;
    std::array<TNewLabel*, doos::AantalVeldSlots> m_labels{};
    std::array<TKolomGrid*, doos::AantalVeldSlots> m_grids{};
    TNewLabel* m_nlAdres = nullptr;
    TKolomGrid* m_adresGrid = nullptr;
    TNewLabel* m_nlPlaats = nullptr;
    TKolomGrid* m_plaatsGrid = nullptr;
    TNewLabel* m_nlLandcode = nullptr;
    TKolomGrid* m_landGrid = nullptr;
    TTavSpeedButton* m_sbVertikaal = nullptr;
    std::vector<TKolomDef> m_velden;
    int m_volgendVeld = 0;
    int m_tabIndex = 0;
    bool m_alleenLezen = false;
    bool m_tabsBouwen = false;
};
