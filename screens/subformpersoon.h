#pragma once

// The person screen "Persoon": on eight pages the personal data of the
// declarant and the partner, the questions that decide the fiscal-partner
// situation, the youngest child, the foreign situation, the office's
// dossier data and the representative who signs for a deceased person.
// Which control edits which number is the table of persoonschermlogica.h;
// the screen builds its controls from it and binds those of the current
// page. The screen also owns the life of the return's stores: it makes them
// when it is created, releases them when it goes, and it is the screen
// whose read and write hooks load and store the whole return stream.

#include "screens/orvsubform.h"
#include "screens/persoonschermlogica.h"

#include <QHash>
#include <QStringList>

#include <functional>

class QPushButton;
class QStackedWidget;
class TKolomGrid;
class TNewLabel;
class TTavComboBox;
class TTavEtiket;

// What the person screen asks of the main form's client operations. Each
// is optional: without it the button that needs it stays hidden, and the
// personal data stay editable on the screen itself.
struct TPersoonSchermDiensten {
    // The name-and-address dialog of person 0 or 1.
    std::function<void(int persoon)> wijzigNAW;
    // "Kies partner": another, a new or the present partner.
    std::function<void()> wijzigPartner;
    // The partner's data become a return of their own, or are removed.
    std::function<void()> splitsAangifte;
    std::function<void()> verwijderPartnerGegevens;
    // The user names a new return first; false when refused.
    std::function<bool()> nieuweAangifte;
};
TPersoonSchermDiensten& PersoonSchermDiensten();

class TsubFrmPersoon : public TOrvSubForm {
    Q_OBJECT
public:
    explicit TsubFrmPersoon(TTavHoofdForm* hoofd);
    ~TsubFrmPersoon() override;

    void NaCreate() override;
    void VoorDestroy() override;
    void KoppelVariabelen() override;
    void VoorVerversen() override;
    void NaVerversen() override;
    void WisHelpOnderwerp() override;
    void WisGegevens() override;
    void Bereken() override;
    void ShiftF5() override {}
    bool MagPaginaVerlaten() override;
    QString NavigatieWeigerReden() const override;
    bool PaginaGeldig(int index) override;
    void ZetPaginaActies() override;
    void LeesGegevens() override;
    void SchrijfGegevens() override;
    void StartSubForm(int paginaNummer) override;
    void VolgendePagina() override;
    void BouwToc() override;

    // The almanac keyword of the page (page 5 keeps the one before it).
    QString AlmanakTrefwoord() const override { return m_almanak; }
    bool GeenAangifteOpen() const;
    const QStringList& UitgeschakeldeTabLijst() const { return m_uitgeschakeld; }

    // A control of the table, or one of the screen's own labels and buttons.
    QWidget* Control(const QString& naam) const { return m_controls.value(naam); }
    TNewLabel* Label(const QString& naam) const;
    TTavEtiket* eeOpmerkingen = nullptr;
    QPushButton* sbWisPartner = nullptr;
    QPushButton* bbUpdateAfmeldenUitstel = nullptr;
    QPushButton* sbWijzigPartner = nullptr;
    // " Wijzig NAW gegevens" of the declarant's and the partner's page.
    QPushButton* sbWijzigNAW[2] = {nullptr, nullptr};
    // " Wijzigen" beside the partner's same-address answer (database mode).
    QPushButton* sbZelfdeAdres = nullptr;

    // Actions of the pages.
    void sbWijzigPartnerClick();
    void sbWisPartnerClick();
    // "Bijwerken verzenddata": the send data from the filing module.
    void bbUpdateAfmeldenUitstelClick();
    void sbWijzigNAWClick(int persoon);
    // Asks whether the partner lives at the declarant's address and links
    // the partner's client to that address or to a new one (database mode
    // with a partner client only).
    void clZelfdeAdresClick();
    void ZetZelfdeAdres(const QString& antwoord);
    void SituatieKlik(int tag);
    void TavButVerplaatsClick(int persoon);

    // Office fields of file mode (0 none, 1..96).
    int KantoorAangever = 0;
    int KantoorPartner = 0;

private:
    void BouwPagina(int pagina, QWidget* blad);
    TNewLabel* MaakLabel(QWidget* blad, const QString& naam, const QString& tekst, int x, int y);
    void KoppelPagina(int pagina);
    void ToonAangever(int persoon);
    void ToonSituatie();
    void ToonKind();
    void ToonBuitenland();
    void ToonBijzondereSituatie();
    void ToonDossier();
    void ZetPersoonsgegevensAlleenLezen(int pagina, bool alleenLezen);
    bool DatabaseModus() const;

    QStackedWidget* m_boek = nullptr;
    QHash<QString, QWidget*> m_controls;
    QStringList m_uitgeschakeld;
    QString m_almanak;
    bool m_partnerVerwijderen = false;
};

// Registers the person screen under "Persoon".
void RegistreerPersoonScherm();
