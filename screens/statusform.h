#pragma once

// The section screen "Algemeen": for the person whose return is open, the
// workflow of the return and the client's surroundings on seven pages:
// Status (the tasks done and the buttons that finish or break off the
// current task, with the open actions and requests), the return document and
// its lock, who works on the client (assistants, accordant, other
// employees), the planning of the tasks, the history of statuses and
// requests, the client's electronic assessment copies and the client's
// documents. It has content only when a client database is connected. The
// rules are in workflow/statusscherm.h and workflow/statuslijsten.h; this
// window shows them and runs the dialogs.

#include "database/uitschatvelden.h"
#include "screens/orvsubform.h"
#include "workflow/statusobject.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QStackedWidget;
class TNewLabel;
class TTavDbLijst;
class TTavRadioGroup;

// The windows the screen opens that live elsewhere; registered at start-up.
// An empty hook tells the user the window is not available.
struct TStatusSchermDiensten {
    // The set-status dialog for the return, finishing (vooruit) or breaking off the task.
    std::function<void(qint32 aangifteID, bool vooruit)> nieuweStatus;
    // The task assignment dialog for the return, the role's user and the role
    // (1 assistant, 2 accordant, 3 second assistant).
    std::function<void(qint32 aangifteID, qint32 gebruikerID, int rol)> toewijzenTaken;
    // The actions and requests dialog on the request; true on OK.
    std::function<bool(TTavOpvraagRec& rec)> opvragen;
    // Shows an assessment (its electronic copy or the comparison); answers
    // the assessment to show next (0: none).
    std::function<qint32(qint32 aanslagID)> toonAanslag;
    // The objection and appeal dialog for the return; the assessment it gives (0: none).
    std::function<qint32(qint32 aangifteID, qint32 aanslagID)> bezwaarEnBeroep;
    // Opens a copy of the client's list in the copy window.
    std::function<void(TTavDbLijst& lijst, qint32 ekaID)> openEKA;
};
TStatusSchermDiensten& StatusSchermDiensten();

class TsubFrmStatus : public TOrvSubForm {
    Q_OBJECT
public:
    explicit TsubFrmStatus(TTavHoofdForm* hoofd);
    ~TsubFrmStatus() override;

    enum Pagina { pStatus, pGegevens, pAssAcc, pPlanning, pHistorie, pEKAs, pDocumenten };

    void KoppelVariabelen() override;
    void NaVerversen() override;
    void WisHelpOnderwerp() override;
    void StartSubForm(int paginaNummer) override;
    void VerlaatSubform() override;
    bool MagPaginaVerlaten() override;
    void ZetAlleenLezen(bool alleenLezen) override;
    bool IsAlleenLezen() const override;
    bool ActieToegestaan(int soort) const override;
    void BouwToc() override;

    // Copies the current person's planning to the other person's return.
    void KoppelNietOvernemen();

    // ---- the Status page ----
    void bbVolgendeTaakClick(QPushButton* knop);
    void OpvraagClick(bool toevoegen);
    // ---- return data page ----
    void sbOntgrendelClick();
    void sbVergrendelClick();
    // ---- roles page ----
    void WijzigRolClick(int persoon, int rol);
    void ToevoegenMedewerkerClick(int persoon);
    void VerwijderMedewerkerClick(int persoon);
    void TakenClick(int persoon, int rol);
    void OvernemenVanAangeverClick();
    // ---- planning page ----
    void ToewijzenClick(int taak);
    void WijzigMediumClick();
    void BijwerkenVerzenddatumClick();
    void BewaarPlanning();
    // ---- lists ----
    void StatusHistorieDblClick();
    void VerwijderDocumentClick();
    void ToonDocumentClick();
    void DocumentToevoegenClick();
    void ZetTerugClick();

    // State.
    std::unique_ptr<TStatusObject> Status;
    std::array<qint32, 2> KlantIDs{};
    std::array<TUitschatveldenRec, 2> UitSchat;
    std::array<std::vector<std::pair<qint32, QString>>, 2> Overigen;
    qint32 AangifteID = 0;
    bool Geinitialiseerd = false;
    bool AangifteGeladen = false;
    bool Herladen = false;
    bool PlanningGeladen = false;
    // The person whose planning the page holds.
    int PlanningPersoon = 0;
    QString Medium;

    // Controls the tests reach by name.
    QStackedWidget* nbAlgemeen = nullptr;
    QScrollArea* sbxStatus = nullptr;
    std::array<std::array<TNewLabel*, 4>, 9> StatusLabels{};
    TNewLabel *LHuidigeTaak = nullptr, *LPlanningsDatum = nullptr, *LToegewezenAan = nullptr,
              *LPlanningsDatumKop = nullptr, *LToegewezenAanKop = nullptr;
    QLabel* eeInfoStatusOPnieuw = nullptr;
    QPushButton *bbVolgendeTaak = nullptr, *bbVoorgaandeTaak = nullptr, *bbAanslagen = nullptr,
                *bbBezwaar = nullptr;
    TTavDbLijst *dblOpvragen = nullptr, *dblOpvraagHistory = nullptr, *dblStatusHistory = nullptr,
                *dblEKAs = nullptr, *dblDocumenten = nullptr;
    QPushButton *bbToevoegen = nullptr, *bbWijzigen = nullptr, *LEerderOpgevraagd = nullptr;
    QLabel *eeOpvragen = nullptr, *Lgegevensklant = nullptr;
    QCheckBox *cbxPrullenbakOpvragen = nullptr, *cbxPrullenbakStatus = nullptr, *cbxAlleenDitJaar = nullptr,
              *cbxAlleenHuidig = nullptr, *cbxOokVoorPartner = nullptr;
    QPushButton *btnViaOphalen = nullptr, *bbVerwijder = nullptr, *bbZetTerug = nullptr, *bbToon = nullptr,
                *bbDocumentToevoegen = nullptr;
    // Return data page.
    QPushButton *sbOntgrendel = nullptr, *sbVergrendel = nullptr, *bbDocumentEigenschappen = nullptr;
    TNewLabel *LKantoorA = nullptr, *LBeconA = nullptr, *LAangiftenaam = nullptr, *LOmschrijving = nullptr,
              *LDatumAanmaak = nullptr, *LDatumWijziging = nullptr, *LDocumentgroep = nullptr,
              *LUitgenomen = nullptr;
    // Roles page: per person, per role (assistant, second assistant, accordant).
    std::array<std::array<TNewLabel*, 3>, 2> RolLogin{}, RolNaam{}, RolTelefoon{};
    std::array<std::array<QPushButton*, 3>, 2> RolWijzigen{}, RolTaken{};
    std::array<QListWidget*, 2> lbOverigen{};
    std::array<QPushButton*, 2> bbToevoegenMedewerker{}, bbVerwijderMedewerker{};
    QPushButton* bbOvernemenVanAangever = nullptr;
    TNewLabel* LGekoppeld = nullptr;
    // Planning page, per task 200..600.
    std::array<TNewLabel*, 5> LTaakPlanning{}, clToegewezen{}, LUitroep{};
    std::array<QLineEdit*, 5> kgDat{};
    std::array<QSpinBox*, 5> kgWL{}, kgM{};
    std::array<QPushButton*, 5> bbToewijzen{};
    TTavRadioGroup *ergControleren = nullptr, *ergAkkoord = nullptr;
    TNewLabel *LControlerenVast = nullptr, *LAkkoordVast = nullptr, *LWarningVerz = nullptr, *LAanwijspost = nullptr,
              *LUitsteltot = nullptr, *LNietInUitstel = nullptr, *LPlanmaand = nullptr, *LHoeVerzend = nullptr,
              *LVerzonden = nullptr, *LVerzendbestand = nullptr;
    QPushButton *bbWijzigMedium = nullptr, *bbBijwerken = nullptr;

private:
    QWidget* MaakPagina(const QString& naam);
    void BouwStatus(QWidget* p);
    void BouwGegevens(QWidget* p);
    void BouwAssAcc(QWidget* p);
    void BouwPlanning(QWidget* p);
    void BouwHistorie(QWidget* p);
    void BouwEKAs(QWidget* p);
    void BouwDocumenten(QWidget* p);
    void Initialiseer();

    TTavDataModule* Dm() const;
    int Persoon() const { return HuidigePersoon(); }
    bool HeeftPartner() const { return KlantIDs[1] != 0; }
    bool PartnerOvergenomen() const;
    qint32 ZoekAangifteID(int persoon) const;
    void VerversStatus();
    void VerversGegevens();
    void VerversAssAcc();
    void VerversPlanning();
    // A planned date typed into its field is read when the field is left.
    void PlandatumVerlaten(std::size_t t);
    void LaadAssAcc();
    void LaadPlanning();
    void KoppelPlanning();
    void WijsRolToeAan(int persoon, int rol, qint32 gebruikerID);
    // Copies the planning of the person's return to the other person's.
    void KopieerPlanningNaarPartner(int eigen);
    void KopieerPlanning(const TStatusObject& bron, int eigen);
    bool RechtOpDocumentVraag(qint32 gebruikerID);
    bool LijstOpRecht() const;
    void VoerLijstenUit();
    void VoerUitNaFout(const std::function<void()>& werk, const QString& kop);
};

// Helpers the page builders of the screen share.
QPushButton* StatusKnop(QWidget* ouder, const QString& tekst, const char* naam);
TNewLabel* StatusLabel(QWidget* ouder, const QString& tekst, const QString& naam = {});
// "ddmmyyyy" as "dd-mm-yyyy"; empty for no valid date.
QString Weergavedatum(const QString& ddmmyyyy);
// The date typed into a "__-__-____" field as stored ("ddmmyyyy", read by
// LeesGetypteDatum: "1-7-2021" is 1 July; empty when no digit was typed),
// or `oud` while the field holds a text that is no date.
QString StatusDatum(const QString& invoer, const QString& oud);

// Registers the screen under "Algemeen".
void RegistreerStatusScherm();
