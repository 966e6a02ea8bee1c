#pragma once

// The section screen "Jaarstukken": its first page lists the return's
// enterprises with their annual accounts and capital shares and carries the
// commands that create, link, unlink, unlock and import annual accounts;
// every further page shows one row of the annual-accounts box table for the
// current enterprise (the card box for ordinary boxes, a page of its own for
// the summary and question pages). All data lives in the current
// enterprise's annual-accounts areas and the enterprise list.

#include "returndoc/tcode.h"
#include "screens/orvsubform.h"

#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class TDoos;
class TJaarstukPagina;
class TNewLabel;
class TTavEtiket;

class TSubFrmWinst : public TOrvSubForm {
    Q_OBJECT
public:
    explicit TSubFrmWinst(TTavHoofdForm* hoofd);
    ~TSubFrmWinst() override;

    const TCode& HuidigeRij() const { return m_rij; }
    // Refills the main window's contents list of the annual accounts.
    void VulJaarstukKoppelLijst();
    void VulOndernemingenLijst();
    // Places the headings "Aangever" and "Partner" over their columns.
    void PlaatsPersoonKoppen();
    void KiesOnderneming(int index);
    // The next enterprise in list order (after the last the first).
    void VolgendeOnderneming();

    void KoppelVariabelen() override;
    void VoorVerversen() override;
    void NaVerversen() override;
    void ToonGegevens() override;
    void WisHelpOnderwerp() override;
    void WisGegevens() override;
    void VulPaginaNamen() override;
    bool PaginaGeldig(int index) override;
    void ToonNotebookPagina() override;
    void StartSubForm(int paginaNummer) override;
    void VerlaatSubform() override;
    void BouwToc() override;
    void WisselPersoon() override {}
    // The page markers reach the contents tree in the page-warning cycle.
    void VoegPaginaWaarschuwingenToe() override;
    void ToetsF6() override { VolgendeOnderneming(); }
    QString AlmanakTrefwoord() const override;

    // Commands of the overview page.
    void bbNieuwClick();
    void bbKoppelClick();
    void bbOntkoppelClick();
    void bbOntgrendelenClick();
    void bbImportClick();
    void bbDocumentEigenschappenClick();

    QStackedWidget* nbWinst = nullptr;
    QTreeWidget* lvOndernemingen = nullptr;
    QLabel* LAangever = nullptr;
    QLabel* LPartner = nullptr;
    QLabel* LNietsGekoppeld = nullptr;
    QPushButton* bbNieuw = nullptr;
    QPushButton* bbKoppel = nullptr;
    QPushButton* bbOntkoppel = nullptr;
    QPushButton* bbOntgrendelen = nullptr;
    QPushButton* bbImport = nullptr;
    QPushButton* bbDocumentEigenschappen = nullptr;
    TNewLabel* LTitel = nullptr;
    TNewLabel* Ltoelichting = nullptr;
    TNewLabel* LConversieWaarschuwing = nullptr;
    TNewLabel* LOpmerking = nullptr;
    TTavEtiket* eeInfoTekst = nullptr;
    TDoos* Doos = nullptr;

    // Per box-table row its page marker (5 amounts, 6 imported cards).
    const std::vector<int>& PaginaMarkeringen() const { return m_markeringen; }

protected:
    bool eventFilter(QObject* doel, QEvent* e) override;

private:
    TJaarstukPagina* SpecialePagina() const;
    bool AlleenLezenAangifte() const;
    void Ververs();

    TCode m_rij;
    std::vector<int> m_markeringen;
    bool m_vullen = false;
};

// Registers the screen as the section screen "Jaarstukken".
void RegistreerWinstScherm();
