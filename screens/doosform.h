#pragma once

// The card box: the cards of one box of the return for the current person
// and period, shown as rows of a column grid with a total under every amount
// column that feeds a code total, or, for a box of layout 3, one card at a
// time in the card frame (doosframeform.h). The box screen owns one box,
// binds it to the card store once (KoppelGegevens), gives it its labels
// (ZetControls) and loads it for every box shown (LaadCode). What belongs
// to which row and which card is decided in doosbase.h.
//
// Totals. Each total label (TDsCalc) asks the form that owns the box to bind
// it to the code total of its item: it sends that form the message 419
// (tavbericht::KoppelCalcLabel) with wParam = item number | (value type
// << 16) and lParam = the label as a TBindbaarControl*. The form binds the
// label in the active binding list (KoppelCalcLabel) and answers non-zero;
// the label then writes its column's sum into the variable of that binding.

#include "controls/kolomgridform.h"
#include "controls/labelsform.h"
#include "foundation/focushouder.h"
#include "screens/doosbase.h"
#include "screens/doosframeform.h"

#include <QFrame>
#include <QPointer>

#include <array>
#include <functional>

class QLabel;
class TDoos;

// A value label that the binding fills (a label takes no focus).
class TBindbaarCalcLabel : public TCalcLabel, public TBindbaarControl {
    Q_OBJECT
public:
    using TCalcLabel::TCalcLabel;
    using TBindbaarControl::ZetWaarde;

    TControlSoort ControlSoort() const override { return TControlSoort::CalcLabel; }
    QObject* ControlObject() override { return this; }
    bool IsIngeschakeld() const override { return isEnabled(); }
    void ZetIngeschakeld(bool aan) override { setEnabled(aan); }
    bool KanFocusKrijgen() const override { return false; }
    TvalType HetType() const override { return TCalcLabel::HetType(); }
    void ZetWaarde(const TWaardeRecord& waarde) override { ToonWaarde(waarde); }
};

// A total under an amount column.
class TDsCalc : public TBindbaarCalcLabel {
    Q_OBJECT
public:
    explicit TDsCalc(QWidget* parent = nullptr);

    // Binds the total to the code total of the item through the owning form
    // (see above); unbound when the form gives no variable.
    void Koppel(int item);
    void Ontkoppel();
    bool HeeftVariabele() const { return !m_variabele.IsGeen(); }
    int Item() const { return m_item; }
    // Writes the value into the bound variable and shows it.
    using TBindbaarCalcLabel::ZetWaarde;
    void ZetWaarde(int32_t waarde);

private:
    int m_item = 0;
    TVariabele m_variabele;
};

// The rule line above a total.
class TDsLijn : public TTavLijn {
    Q_OBJECT
public:
    using TTavLijn::TTavLijn;
};

// The box's grid.
class TDsGrid : public TKolomGrid {
    Q_OBJECT
public:
    explicit TDsGrid(TDoos* doos);
    TDoos* Doos() const { return m_doos; }

    // May leaving the grid forwards add a row (see TDoosKaarten::MagRijToevoegen).
    bool MagRijToevoegen() const;
    // Adds a row with a new card.
    void VoegRijToe();
    // Every line 1 pixel under the grid, every total under its line.
    void PlaatsLabels();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TDoos* m_doos;
};

class TDoos : public QFrame, public TFocusHouder {
    Q_OBJECT
public:
    explicit TDoos(QWidget* parent = nullptr);
    ~TDoos() override;

    // Properties.
    TKleur TekstKleur() const { return m_tekstKleur; }
    void SetTekstKleur(TKleur kleur);
    TKleur AchtergrondKleur() const;
    void SetAchtergrondKleur(TKleur kleur);
    int TopMargin() const { return m_topMargin; }
    void SetTopMargin(int marge);
    int LeftMargin() const { return m_leftMargin; }
    void SetLeftMargin(int marge);
    int MaxRijCount() const { return m_maxRijCount; }
    void SetMaxRijCount(int rijen);
    TDsGrid* Grid() const { return m_grid; }
    TFrameDoos* FrameDoos() const { return m_frame; }
    TDsCalc* Totaal(int i) const { return m_totalen.at(static_cast<size_t>(i)); }
    TDsLijn* Lijn(int i) const { return m_lijnen.at(static_cast<size_t>(i)); }

    // The screen's controls the box fills: the caption label (short code and
    // title), the text control (second caption; may be none), the
    // explanation label and the second label (the required-field hint).
    void ZetControls(TTavCustomLabel* kopLabel, QLabel* tekstControl, TTavEtiket* toelichting, QLabel* tweedeLabel);
    // Binds the card store and the lookup of a code's row.
    void KoppelGegevens(TKaartenbak* bak, TCodeOpvraag opvraag);
    void KoppelGegevens2(TKaartenbak* bak, TCodeOpvraag opvraag) { KoppelGegevens(bak, std::move(opvraag)); }
    bool Gekoppeld() const { return m_kaarten.Gekoppeld(); }

    // Loads a box: store clean-up, the row, columns and cards or the card
    // frame, and the texts.
    void LaadCode(const TCode& regel, const QString& persoonLetters);
    const TCode& Regel() const { return m_kaarten.Regel(); }
    const QString& PersoonLetters() const { return m_kaarten.PersoonLetters(); }

    void RuimKaartenOp();
    void LaadKaarten();
    int NieuweKaart();
    // Adds a row for the card (slot number; 0 = none: the store is full).
    void VoegKaartToe(int slot);
    // Binds the card to a grid row; with schrijf its values go into the cells.
    void KoppelKaartAanRij(int slot, int rij, bool schrijf);
    // Empties the card list, unbinds the totals and lines, and restarts the
    // active binding list.
    void Wis();

    // The local recalculation of the box's cards with the routine of the
    // box (the routine is kept for the list dialog).
    void CalcDoosLokaal(TKaartRoutine routine);
    const TKaartRoutine& LokaleBerekening() const { return m_routine; }
    // Column totals into the code totals.
    void TelKolommen();

    void SetAlleenLezen(bool alleenLezen);
    // Opens the list dialog of this box.
    void ToonAlsLijst();
    // Focus to the grid (first editable column of the last loaded card) or
    // to the card frame.
    void SetFocus();
    void SetBounds(int x, int y, int w, int h);
    // As the focus target of its screen: the grid view places the focus
    // itself; the card frame leaves it to the screen's first bound field.
    bool KanFocusNemen() const override;
    void NeemFocus() override { SetFocus(); }

    // The grid also for layout 3 (the list dialog).
    bool LijstModus() const { return m_lijstModus; }
    void SetLijstModus(bool aan) { m_lijstModus = aan; }
    // Cards with the conversion marker were shown at the last load.
    bool ConversieGetoond() const { return m_conversieGetoond; }
    // The box shows its cards in the card frame (layout 3, not list mode).
    bool ToontFrame() const;
    int LaatsteRij() const { return m_laatsteRij; }

    TDoosKaarten& Kaarten() { return m_kaarten; }
    const std::vector<TKolomDef>& KolomDefs() const { return m_kolommen; }

protected:
    void moveEvent(QMoveEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void BouwKolommen();
    // The grid's room: the width of the page that holds the box.
    void ZetGridRuimte();
    void KoppelCalcLabels();
    void PlaatsCalcLabels();
    void ToonTeksten();
    void WisConversieMarkeringen();
    void NaGridLayout();
    // `breedte`, or the shown hint's width when that is wider.
    int MetHintBreedte(int breedte) const;
    // Wis without restarting the binding list (also at construction).
    void WisVelden();

    friend class TDsGrid;

    TDoosKaarten m_kaarten;
    TKleur m_tekstKleur = 0;
    int m_leftMargin = 10;
    int m_topMargin = 24;
    int m_maxRijCount = 4;
    int m_laatsteRij = -1;
    std::array<TDsCalc*, doos::AantalTotalen> m_totalen{};
    std::array<TDsLijn*, doos::AantalTotalen> m_lijnen{};
    std::vector<TKolomDef> m_kolommen;
    QPointer<TTavCustomLabel> m_kopLabel;
    QPointer<QWidget> m_gevolgdePagina;  // the page whose resizes the box follows
    QPointer<QLabel> m_tekstControl;
    QPointer<TTavEtiket> m_toelichting;
    QPointer<QLabel> m_tweedeLabel;
    TDsGrid* m_grid = nullptr;
    QPointer<TFrameDoos> m_frame;
    int m_bewaardeTab = 0;
    QString m_frameLetters;  // the person letters of the cards the frame showed last
    bool m_lijstModus = false;
    bool m_conversieGetoond = false;
    TKaartRoutine m_routine;
};
