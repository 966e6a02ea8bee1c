#pragma once

// The section screen "Volgend jaar 2022": a simplified estimate of next
// year's income tax for the declarant and the fiscal partner side by side.
// The figures are the global indication figures; the screen binds them,
// recalculates before every display, takes them over or copies them from
// the return and searches the partners' shares with the lowest total tax.
// They are stored with the averaging figures in the next-year document.

#include "foundation/kortetekst.h"
#include "screens/orvsubform.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QPushButton;
class QStackedWidget;
class TKolomGrid;
class TNewLabel;
class TTavRadioGroup;

class TsubfrmInd2003 : public TOrvSubForm {
    Q_OBJECT
public:
    explicit TsubfrmInd2003(TTavHoofdForm* hoofd);

    void KoppelVariabelen() override;
    void VoorVerversen() override;
    void NaVerversen() override;
    void WisHelpOnderwerp() override;
    void Bereken() override;
    void ZetAlleenLezen(bool alleenLezen) override;
    QString AlmanakTrefwoord() const override { return QStringLiteral("Indicatie 2022").replace(u' ', u'_'); }

    void sbOvernemenGegevensClick();
    void SBKopieerAangifteClick();
    void sbOptimalizeerClick();

    QStackedWidget* nbSchatting = nullptr;
    TKolomGrid *kgDatGebaang = nullptr, *kgDatGebEcht = nullptr, *kgDatGebKind = nullptr;
    TTavRadioGroup* ergGehuwd = nullptr;
    TNewLabel *LdatGebEcht = nullptr, *LLeeftijdAang = nullptr, *LLeeftijdEcht = nullptr, *LLeeftijdKind = nullptr,
              *NlPensioenmaand = nullptr, *lblGeenInkbox3WelAangifte = nullptr;
    QPushButton *sbOvernemen = nullptr, *SBKopieerAangifte = nullptr, *sbOptimalizeer = nullptr;
    std::array<TTavRadioGroup*, 2> rg_jongehandjanee{};
    QWidget* epEcht = nullptr;

private:
    // The dates are texts of the indication; the grids edit them through
    // short texts, kept in step before binding and before each refresh.
    void SchrijfDatums();
    void VulGegevens(bool overnemen);

    // A radio group that edits one of the indication's one-letter texts.
    struct TKeuze {
        TTavRadioGroup* Groep;
        std::function<QString&()> Tekst;
        QStringList Waarden;
    };
    TTavRadioGroup* Keuze(QWidget* ouder, const QString& naam, const QString& titel, const QStringList& items,
                          std::function<QString&()> tekst, const QStringList& waarden);

    struct TGridBinding {
        TKolomGrid* Grid;
        int Rij;
        std::function<int32_t*()> Waarde;
    };
    struct TLabelBinding {
        TNewLabel* Label;
        std::function<int32_t*()> Waarde;
    };

    std::array<TKorteTekst<15>, 3> m_datums;
    std::array<QString, 3> m_gelezen;  // the dates as last read into the short texts
    std::vector<TKeuze> m_keuzes;
    std::vector<std::vector<TGridBinding>> m_grids;    // per page
    std::vector<std::vector<TLabelBinding>> m_labels;  // per page
    std::vector<QWidget*> m_partner;                   // shown only with a partner
    bool m_klikActief = false;
    // The personal deductions of both persons, recomputed before each display.
    int32_t m_totaalPersoonsgebonden = 0;
    TNewLabel* m_tariefBox2 = nullptr;
    friend class TIndicatieBouwer;
};

void RegistreerIndicatieScherm();
