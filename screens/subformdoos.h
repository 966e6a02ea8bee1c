#pragma once

// The box screen "Aangifte": the return box by box, one page per row of the
// box table, in table order. A box of page type 100 is shown on the generic
// page "Doos" by the card box; the other page types have pages of their own.
// Every committed change reloads the page: all cards go into the
// calculation, the whole return is recalculated, the card box recalculates
// its own cards, and only then do the controls show their values. The
// screen also marks per person which boxes hold data and fills the main
// form's box overview list.

#include "returndoc/tcode.h"
#include "screens/orvschermlogica.h"
#include "screens/orvsubform.h"

class QStackedWidget;
class QLabel;
class QToolButton;
class TDoos;
class TNewLabel;
class TTavEtiket;

// The row of the box shown (a copy of the box-table row).
TCode& HuidigeDoosCode();

class TSubFrmDoos : public TOrvSubForm {
    Q_OBJECT
public:
    explicit TSubFrmDoos(TTavHoofdForm* hoofd);
    ~TSubFrmDoos() override;

    // The card letter of the current person and period view.
    QString BepaalKenmerk() const;
    // Fills the main form's box overview list.
    void VulDoosOverzichtLijst();
    const TDoosMarkeringen& DoosMarkeringen() const { return m_markeringen; }
    bool IsOverzichtDoos(int pagina) const { return m_overzichtPaginas.contains(pagina); }

    void KoppelVariabelen() override;
    void NaLaden() override { Bereken(); }
    void VoorVerversen() override;
    void NaVerversen() override;
    void ToonGegevens() override;
    void WisHelpOnderwerp() override;
    void WisGegevens() override;
    void Bereken() override;
    void VulPaginaNamen() override;
    void ToonNotebookPagina() override;
    void VoegPaginaWaarschuwingenToe() override;
    void ZetPaginaActies() override;
    void Plaats(QWidget* host) override;
    void StartSubForm(int paginaNummer) override;
    void BouwToc() override;
    int KoppelDoosCalcLbl(void* label, int item, uint8_t soort) override;
    void EscapeOpEerstePagina() override;
    void WisselPersoon() override;
    // Places the explanation within the page's width, the box under it and
    // the remark under the box.
    void PlaatsDoosOnderUitleg();

    // The almanac keyword of the box: its short name with underscores for blanks.
    QString AlmanakTrefwoord() const override;

    // Link labels of the overview pages: jump to the box their hyperlink
    // names, after switching to the declarant or the partner.
    void LLooninkomstenClick(const QString& hyperlink);
    void LinkAangeverClick(const QString& hyperlink);
    void LinkEchtgenootClick(const QString& hyperlink);
    // "Aanslagen importeren uit Eka's/SBA's": the main form's import action.
    void bbImportAangClick();

    QStackedWidget* awbx = nullptr;
    TNewLabel* LTitel = nullptr;
    TNewLabel* Ltoelichting = nullptr;
    TNewLabel* LConversieWaarschuwing = nullptr;
    TNewLabel* Lhelpcontext = nullptr;
    QLabel* imNietVerzonden = nullptr;
    TTavEtiket* eeInfoTekst = nullptr;
    TDoos* Doos = nullptr;
    TNewLabel* LOpmerking = nullptr;
    QToolButton* sbAutoFill = nullptr;

    // The table-of-contents index of every box's record (-1 when it has none).
    void ZoekTocIndexen();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void MeldMarkeringenAanToc();

    TDoosMarkeringen m_markeringen{};
    QList<int> m_overzichtPaginas;
};

// The main frame's info text for a box's almanac reference: "Almanak "
// and the reference, or nothing when the box has none.
QString AlmanakInfoTekst(const QString& verwijzing);

// Registers the box screen under "Aangifte".
void RegistreerDoosScherm();
