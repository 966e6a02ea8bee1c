#pragma once

// The section screen "Investeringen": per person the investment deductions
// of the current enterprise and of the return (the overview), and for each
// row kind of the investments register a list from which a row is opened
// in the entry dialog. Every refresh runs the deduction calculation of the
// page first.

#include "screens/orvsubform.h"

#include <array>
#include <vector>

class QListWidget;
class QStackedWidget;
class TKolomGrid;
class TNewLabel;
class TTavRadioGroup;
class TinvestDlg;

class TsubFrmInvest : public TOrvSubForm {
    Q_OBJECT
public:
    explicit TsubFrmInvest(TTavHoofdForm* hoofd);

    void KoppelVariabelen() override;
    void VoorVerversen() override;
    void NaVerversen() override;
    void ToonGegevens() override;
    void WisHelpOnderwerp() override;
    bool PaginaGeldig(int index) override;
    void BouwToc() override;
    void WisselPersoon() override;
    void WisGegevens() override;
    QString AlmanakTrefwoord() const override;

    // Opens the selected entry of the current page's list in the entry dialog.
    void ListBoxInvestClick();

    // The person whose figures and rows the page shows.
    int SchermPersoon() const { return m_persoon; }
    QListWidget* Lijst(int pagina) const;

    QStackedWidget* SelectinvvjOnd = nullptr;
    TNewLabel *LNaamOnderneming = nullptr, *LJaarstukKoppelen = nullptr, *NLInProc = nullptr, *LTitelInvest = nullptr,
              *LTitelBVO = nullptr, *LTitelDesinvest = nullptr, *LWisselPersoon = nullptr;
    std::array<TNewLabel*, 2> LVofNotitie{};
    QListWidget *ListBoxInvest = nullptr, *ListBox1BVO = nullptr, *ListboxvjOnd = nullptr, *ListBoxInvVJ = nullptr,
                *ListBoxdesinvest = nullptr;
    TKolomGrid *KgBoekjaarBegin = nullptr, *KgBoekjaarEind = nullptr, *KgAandeelOnA = nullptr, *KgAandeelOnE = nullptr;
    TTavRadioGroup* ERgDrempelsDES = nullptr;
    // Page 0 per person (0 the declarant, 1 the partner).
    std::array<TNewLabel*, 2> clOndInvAfditjaar{}, ClBuitenVennootschappelijk{}, ClOndInvafVorigjaar{},
        clInvafAndereOnder{}, clInvAfoud{}, ClinvafTotaal{}, ClInvafDes{}, LPersoonKop{};
    // Page 1: rows KIA, EIA, MIA and the total; columns invested,
    // percentage, share, computed, granted; the Netherlands and the
    // Caribbean part.
    std::array<std::array<std::array<TNewLabel*, 5>, 4>, 2> Investeringscijfers{};
    TNewLabel *ClAftrekVoorgaanDond = nullptr, *CLAftrekRestVoorgaandOnd = nullptr, *ClNogTeclaim = nullptr,
              *clAftrDJ = nullptr, *clAftrKJ = nullptr, *clTotOverDr = nullptr, *clDesBijtel = nullptr;
    // The dialog while it runs (tests reach it through the modal widget).
    TinvestDlg* Dialoog = nullptr;

private:
    void BouwOverzicht(QWidget* p);
    void BouwInvesteringen(QWidget* p);
    void BouwLijstPagina(QWidget* p, int pagina);
    void ZetKoppen();

    int m_persoon = 0;
    std::array<std::vector<int>, 6> m_regels;  // the row each list entry opens
    std::array<long double, 2> m_aandeel{};     // the persons' shares in the enterprise
};

// Registers the screen under "Investeringen".
void RegistreerInvesteringsScherm();
