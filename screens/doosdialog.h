#pragma once

// The list dialog "Specificatie": the cards of a box as rows of a grid, in a
// card box of its own in list mode (always the grid, also for layout 3),
// bound to the same card store, so that the cards of a box shown one at a
// time in the card frame can be edited as a list. Its totals write the same
// code totals as the screen's: the dialog passes their binding message to
// the section screen that owns the calling box.

#include "shell/tavdlgform.h"

#include <QPointer>

class QLabel;
class QScrollArea;
class QPushButton;
class TDoos;
class TNewLabel;
class TTavEtiket;
class TTavSubForm;

class TfrmDoos : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TfrmDoos(QWidget* eigenaar = nullptr);

    // Runs the dialog for the calling box: in the main window's dialog chain
    // when there is a main window, otherwise modally on its own.
    static int ToonVoorDoos(TDoos* doos);

    TDoos* Doos1() const { return m_doos1; }
    TDoos* AanroependeDoos() const { return m_aanroeper; }
    TNewLabel* LTitel() const { return m_lTitel; }
    TNewLabel* Ltoelichting() const { return m_lToelichting; }
    TTavEtiket* EeInfoTekst() const { return m_eeInfoTekst; }
    TNewLabel* LConversieWaarschuwing() const { return m_lConversie; }
    QPushButton* BbOk() const { return m_bbOk; }

    void KoppelVariabelen() override;
    void VoorVerversen() override;

protected:
    void EersteKeerGetoond(void* startParameter) override;
    bool event(QEvent* e) override;

private:
    TNewLabel* m_lTitel = nullptr;
    TNewLabel* m_lToelichting = nullptr;
    TTavEtiket* m_eeInfoTekst = nullptr;
    TNewLabel* m_lConversie = nullptr;
    QPushButton* m_bbOk = nullptr;
    QScrollArea* m_scrollBox = nullptr;
    TDoos* m_doos1 = nullptr;
    QPointer<TDoos> m_aanroeper;
    QPointer<TTavSubForm> m_subForm;
};
