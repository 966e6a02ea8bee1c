#pragma once

// The assessments screen "Aanslagen": per person the computed assessment and
// its building blocks on 21 pages, with the few inputs that live here (the
// partners' shares of joint items, print options, the inputs of the
// allowance checks and of the world income). Every refresh recalculates the
// whole return and the allowance estimates first; which figure goes where
// and the page rules are in aanslaglogica.h, this window only shows them.

#include "foundation/varbinding.h"
#include "foundation/waardetypen.h"
#include "screens/orvsubform.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class QPushButton;
class QStackedWidget;
class TCalcLabel;
class TKolomGrid;
class TNewLabel;
class TTavRadioGroup;
struct TAanslagBron;

class TsubfrmAanslagen : public TOrvSubForm {
    Q_OBJECT
public:
    explicit TsubfrmAanslagen(TTavHoofdForm* hoofd);
    ~TsubfrmAanslagen() override;

    void KoppelVariabelen() override;
    void VoorVerversen() override;
    void NaVerversen() override;
    void WisHelpOnderwerp() override;
    void Bereken() override;
    void ShiftF5() override {}
    bool PaginaGeldig(int index) override;
    void ZetPaginaActies() override;
    void BouwToc() override;
    void ToonNotebookPagina() override;

    // The almanac keyword of the page shown (the last one set when the page sets none).
    QString AlmanakTrefwoord() const override { return m_almanak; }

    // Event handlers.
    void ergFiscPartnersClick();
    void btnSysVerdClick();
    void sbTerugzettenClick(bool bewaren);
    void ebRechtsherstelClick();
    void ElsbutTestDivClick();
    // The amount label of a prepaid assessment of the declarant (0) or partner (1).
    void BetaaldeAanslagKlik(int persoon);
    void LHyperlinkClick(const QString& link);

    // Controls the tests and the refresh rules reach by name.
    QStackedWidget* nbAanslag = nullptr;
    TTavRadioGroup* ergFiscPartners = nullptr;
    QPushButton* btnSysVerd = nullptr;
    QPushButton* sbBewaren = nullptr;
    QPushButton* sbTerugzetten = nullptr;
    TKolomGrid* kgVerdBox1 = nullptr;
    TKolomGrid* kgVerdPGA = nullptr;
    TKolomGrid* kgVerdBox2 = nullptr;
    std::array<TNewLabel*, 2> UrenPerWeek{};

    // The pages on which the declarant/partner tabs can show.
    static bool ToontPersoonTabs(int pagina);

private:
    // One bound value: a calc label shows the figure of a source for a
    // person at every refresh.
    struct TFiguur {
        TCalcLabel* Label;
        std::function<int32_t()> Waarde;
    };
    // A one-cell or many-cell input grid bound when the page binds.
    struct TCelKoppeling {
        TKolomGrid* Grid;
        int Kolom, Rij;
        std::function<TVariabele()> Var;
    };
    // A label whose text a refresh sets.
    struct TTekstFiguur {
        TNewLabel* Label;
        std::function<QString()> Tekst;
    };
    // A radio group on a one-letter answer.
    struct TAntwoordKoppeling {
        TTavRadioGroup* Groep;
        std::function<void*()> Antwoord;
    };

    QWidget* MaakPagina(int index);
    QWidget* Pagina(int index) const;
    void BouwVerdeling(QWidget* p);
    void BouwBox3(QWidget* p, bool bezit);
    void BouwRegels(QWidget* p, int pagina, int rijStart);
    void BouwNaDitJaar(QWidget* p);
    void BouwZvwVervolg(QWidget* p);
    void BouwZorg(QWidget* p);
    void BouwHuur(QWidget* p);
    void BouwKinderopvang(QWidget* p);
    void BouwKindbudget(QWidget* p);
    void BouwWereld(QWidget* p, int pagina);
    void BouwOverzicht(QWidget* p);

    // Helpers of the page builders (on a grid layout of the page).
    TNewLabel* Tekst(QWidget* p, int rij, int kolom, const QString& tekst, const char* naam = nullptr);
    TNewLabel* Notitie(QWidget* p, int rij, const QString& tekst, const char* naam = nullptr);
    TCalcLabel* Figuur(QWidget* p, int rij, int kolom, std::function<int32_t()> waarde, const char* naam = nullptr);
    TKolomGrid* Cel(QWidget* p, int rij, int kolom, std::function<TVariabele()> var, const char* naam = nullptr,
                    TvalType soort = valInt);
    TKolomGrid* MaakGrid(QWidget* p, int rij, int kolom, const QStringList& koppen, int rijen, const char* naam,
                         int kolomSpan = 1);
    TNewLabel* TekstFiguur(QWidget* p, int rij, int kolom, std::function<QString()> tekst, const char* naam = nullptr);
    void Toeslagpersoon(QWidget* p, int rij, int kolom, int persoon, const char* caption, int invoer, const char* naam,
                        bool uitAangifte = true);
    TTavRadioGroup* Groep(QWidget* p, int rij, int kolom, const QStringList& items, std::function<void*()> antwoord,
                          const char* naam = nullptr);
    TTavRadioGroup* AlgemeenGroep(QWidget* p, int rij, int kolom, const QStringList& items, int antwoord,
                                  const char* naam = nullptr);
    TTavRadioGroup* PersoonGroep(QWidget* p, int rij, int kolom, const QStringList& items, int persoon, int antwoord,
                                 const char* naam = nullptr);
    TTavRadioGroup* ZorgKoppelGroep(QWidget* p, int rij);
    // The captions of a grid's rows, beside it in column 0; returns their column.
    QWidget* RijCaptions(QWidget* p, int rij, const QStringList& captions, int kopRijen);
    void Zichtbaar(QWidget* p, const char* naam, bool zichtbaar);
    void Aan(QWidget* p, const char* naam, bool aan);

    // Makes the controls of a page, once: a page is made the first time it
    // is shown (or bound or refreshed).
    void BouwPagina(int index);
    // Gives the Zvw line of a page its jump number.
    static void MarkeerZvwRegel(QWidget* pagina);
    void VerversVerdeling();
    void VerversBox3(int pagina);
    void VerversSparen();
    void VerversInkomenTotAanslag(int pagina);
    void VerversToeslagen(int pagina);
    void VerversWereld(int pagina);

    std::vector<std::vector<TFiguur>> m_figuren;            // per page
    std::vector<std::vector<TCelKoppeling>> m_cellen;       // per page
    std::vector<std::vector<TAntwoordKoppeling>> m_groepen; // per page
    std::vector<std::vector<TTekstFiguur>> m_teksten;       // per page
    QString m_almanak;
    bool m_toontKeuze = false;  // the partnership choice is being shown, not chosen
    int m_huidigeBouw = -1;
    std::vector<bool> m_gebouwd;  // per page
};

// The width of an amount label on the screen's pages.
inline constexpr int kBedragBreedte = 90;

// Lays a grid out and keeps it at that size inside a layout.
void VastFormaat(TKolomGrid* grid);
// Sets a fitted caption's text; the page's grid gives it the room of that
// text. An unchanged text is not measured again.
void ZetTekstMetRuimte(TNewLabel* label, const QString& tekst);
// Raises the room of the page's fitted captions to their texts' width in
// their present fonts.
void GeefLabelsRuimte(QWidget* pagina);

// Registers the screen under "Aanslagen".
void RegistreerAanslagScherm();
