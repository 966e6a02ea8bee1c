#pragma once

// The entry dialog of one row of the investments register: one page per
// row kind (this year's investments, BVO rows, disinvestments, earlier
// years per person and per enterprise), every cell bound to the row's field
// so that what is typed is stored as it is left, a preview of the row's own
// results, and Next and Previous to step through the rows of the kind
// without closing. There is no cancel: changes stand as they are made.

#include "foundation/waardetypen.h"
#include "shell/tavdlgform.h"

#include <array>
#include <cstdint>

class QPushButton;
class QStackedWidget;
class TCalcLabel;
class TKolomGrid;
class TNewLabel;
class TTavRadioGroup;

// What the investments screen hands the dialog: the list kind (1..5) and
// the row to open.
struct TInvestStart {
    int soort = 1;
    int regel = 1;
};

class TinvestDlg : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TinvestDlg(QWidget* eigenaar = nullptr);

    void KoppelVariabelen() override;
    void VoorVerversen() override;
    void NaVerversen() override;
    void WisHelpOnderwerp() override;

    void GaNaarRegel(int regel);
    void spbVolgendeClick();
    void spbVorigeClick();
    void bbTerugClick();

    int Persoon() const { return m_persoon; }
    int Regel() const { return m_regel; }

    QStackedWidget* TavNb1 = nullptr;
    QPushButton *spbVolgende = nullptr, *spbVorige = nullptr, *bbTerug = nullptr;
    TNewLabel* LEchtgenoot = nullptr;
    // This year's investments.
    TKolomGrid *kgBedrijfsmiddel = nullptr, *kgDatinvest = nullptr, *kgInvestBedrag = nullptr, *kgDatIngebr = nullptr,
               *kgBedrBetaald = nullptr, *KgMaximaalMia = nullptr, *KgMelding = nullptr;
    TTavRadioGroup *erginvestering = nullptr, *ergMilieu = nullptr, *ergAntillen = nullptr;
    TNewLabel *LOnder1000 = nullptr, *LnOnder2500 = nullptr, *LInvesteringen = nullptr, *LWarnMelding = nullptr,
              *Leigenaandeel = nullptr, *Lnietinboekjaar = nullptr, *NlMaximaalMia = nullptr, *NlBedrBetaald = nullptr;
    // BVO rows.
    TKolomGrid *kgBedrijfsmiddelBVO = nullptr, *kgDatinvestBVO = nullptr, *kgInvestBedragBVO = nullptr,
               *kgDatIngebrBVO = nullptr, *kgBedrBetaaldBVO = nullptr, *kgAandeel = nullptr, *KgMaximumMiaEaBVO = nullptr,
               *kgMeldingBVO = nullptr;
    TTavRadioGroup *ErgBijzInvest = nullptr, *erginvesteringBVO = nullptr, *ergMilieuBVO = nullptr,
                   *ergAntillenBVO = nullptr;
    TNewLabel *LOnder1000BVO = nullptr, *Nlonder2500BVO = nullptr, *LWarnMeldingBvo = nullptr,
              *LnietinboekjaarBVO = nullptr, *NlMaximaalMiaEaBVO = nullptr, *LBuitenVenN = nullptr;
    // Earlier years of the enterprise.
    TKolomGrid *kgNaamVoorgaandOnd = nullptr, *KgAftrekVoorgOnd = nullptr, *kgDatInGebruikVoorgOnd = nullptr,
               *KgBetaaldVoorgOnd = nullptr, *KgAftrekEerderVoorgOnd = nullptr;
    TTavRadioGroup* ErgAntillenVoorgOnd = nullptr;
    TCalcLabel *ClAfdrekBoekjaarVoorgOnd = nullptr, *ClAftrekVolgendVoorgOnd = nullptr;
    // Earlier years of the person.
    TKolomGrid *kgOmschVJ = nullptr, *kgBedrInvestVJ = nullptr, *kgDatIngebrVJ = nullptr, *kgBedrBetVJ = nullptr,
               *kgAftrekVgBj = nullptr;
    TTavRadioGroup* ergAntillenVJ = nullptr;
    TCalcLabel *clAfDitJaar = nullptr, *clAfVolgJr = nullptr;
    // Disinvestments.
    TKolomGrid *kgOmschDes = nullptr, *kgDatInvestDes = nullptr, *kgvolgnummer = nullptr, *kgBedrInvDes = nullptr,
               *kgDatIngebDes = nullptr, *kgPercInv = nullptr, *kgOverdracht = nullptr;
    // The row's number on each page.
    std::array<TNewLabel*, 5> LVolgnummer{};

protected:
    void EersteKeerGetoond(void* startParameter) override;

private:
    void BouwInvesteringen(QWidget* p);
    void BouwBVO(QWidget* p);
    void BouwVoorgaandOnderneming(QWidget* p);
    void BouwVoorgaandPersoon(QWidget* p);
    void BouwDesinvesteringen(QWidget* p);
    // Writes the values the controls cannot hold in the record's own form
    // (the category and the percentage) back into the row, or reads them.
    void SchrijfHulpwaarden();
    void LeesHulpwaarden();

    bool m_gereed = false;
    int m_persoon = 0;
    int m_regel = 1;
    // The category as its choice 1..5, and the row's percentage.
    int32_t m_categorie = 0;
    long double m_percentage = 0;
};

// A label and a one-cell grid as the investments windows build them.
TNewLabel* InvestLabel(QWidget* ouder, const QString& tekst, const QByteArray& naam = {});
TKolomGrid* InvestCel(QWidget* ouder, const char* naam, TvalType soort, int maxKars);
