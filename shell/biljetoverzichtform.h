#pragma once

// "Overzicht aangiftebiljet": for the declarant or the partner, which return
// form the calculation chose and needs and on which form the return goes
// out, the partnership facts behind that choice, and the questions of that
// form that will be printed. It only reads the last recalculation.

#include "shell/tavdlgform.h"

class QLabel;
class QPushButton;
class TTavMemo;

class TfrmBiljet : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TfrmBiljet(QWidget* eigenaar = nullptr);

    QPushButton *btnAangever = nullptr, *btnPartner = nullptr, *bbTerug = nullptr;
    QLabel *LPartner = nullptr, *LNaamAangever = nullptr, *lHuwStaat = nullptr, *lPartSit = nullptr, *LJaNEe = nullptr,
           *LFiscPArtner = nullptr, *LHuwPartner = nullptr, *LGekozenBiljet = nullptr, *LNodigBiljet = nullptr,
           *LJNanderbiljet = nullptr, *LTeSturenBiljet = nullptr, *LBiljetvragen = nullptr;
    TTavMemo* TavMemo1 = nullptr;

    int Sectie() const { return m_sectie; }
    int Persoon() const { return m_persoon; }
    // Fills every control for the person shown.
    void ToonPersoon();
    void btnAangeverClick();
    void btnPartnerClick();

protected:
    void EersteKeerGetoond(void* startParameter) override;
    void VerwerkVerversBericht() override {}

private:
    int m_sectie = 0;
    int m_persoon = 0;
};

// The main form's form-overview action: leaves the page, recalculates and
// shows the window modally.
void ToonBiljetOverzicht(TTavHoofdForm* hoofd);
void RegistreerBiljetOverzicht();
