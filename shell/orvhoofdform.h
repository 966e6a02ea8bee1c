#pragma once

// The program's main form: the one main window of the income-tax program.
// On top of the database main window it adds the program's constants, its
// main frame with the menus and toolbar, its eight section screens, its
// storage folders, its own actions, the caption with the client's name, the
// current person and period view of the return screens, the choice of a
// return to open (quick search or open dialog), the recalculation when a
// screen is left and the follow-up messages of its actions.

#include "shell/snelzoeken.h"
#include "shell/statusregels.h"
#include "shell/tavdbhoofdform.h"

#include <QList>
#include <QPair>

#include <array>
#include <functional>

class TTavActionPanel;
class TTavHoofdFrame;

// The section screens of the program. The screens register themselves at
// start-up (before the main form is built); the main form creates them in
// its fixed order.
void RegistreerSectieScherm(const QString& naam, TSubFormMaker maker);
const QList<QPair<QString, TSubFormMaker>>& SectieSchermen();
void HerstelSectieSchermen();  // tests

// The quick search dialog: it answers its modal result (1 search, 4 the open
// dialog, 5 the document chooser, other: cancelled) with the search kind and
// text. Until one is registered, choosing a return goes to the open dialog.
using TSnelZoekDialoog = std::function<int(QWidget* eigenaar, const QString& caption, QString& soort, QString& tekst)>;
void RegistreerSnelZoekDialoog(TSnelZoekDialoog dialoog);

// The update notice shown once at start (registered by the update side).
void RegistreerUpdateMelding(std::function<void(QWidget* eigenaar)> melding);

// The make-send-files dialog: answers its modal result (mr::Yes goes on to
// make the send files). Until one is registered the action stops there.
using TMaakVerzendingDialoog = std::function<int(QWidget* eigenaar)>;
void RegistreerMaakVerzendingDialoog(TMaakVerzendingDialoog dialoog);

// The section screens in the order the main form creates them, with the
// action that shows each.
struct TSectieScherm {
    const char* naam;
    const char* actie;
};
const std::array<TSectieScherm, 8>& SectieSchermVolgorde();

class TOrvHoofdForm : public TTavDbHoofdForm {
    Q_OBJECT
public:
    explicit TOrvHoofdForm(QWidget* eigenaar = nullptr);
    ~TOrvHoofdForm() override;

    TTavHoofdFrame* TavHoofdFrame1 = nullptr;
    TTavActionPanel* TavActionPanel1 = nullptr;
    // The main form's own actions (the action manager's and "ActieLijstOrv").
    QAction* Actie(const QString& naam) const;

    void BouwTav() override;
    void ToonStartScherm() override;
    // A screen chosen by the user resumes its last valid page.
    void GaNaarSubForm(const QString& naam) override;
    void HerstelDocumentNaCrash(int documentID) override;
    QString GeefWeergaveNaam() const override;
    QString GeefProductNamen() override;
    void VulCaption() override;
    bool VraagOpslaan() override;
    void Calchoofdform() override;
    void ResetAlles() override;
    bool Openen() override;
    // Opens "Afdrukken"; its closing results start the serial print or the
    // letter merge for the person chosen.
    void Afdrukken() override;
    int GeefAangifteID() override;
    int GeefVorigJaarAangifteID() override;

    // The open return's document in the database. A store also rebuilds its
    // links: the sub-documents (next-year document, annual accounts) and the
    // clients (declarant "A", partner "E"); others lose theirs.
    int SlaDocumentOp(int documentID) override;
    void SchoonKlantenDocumenten();
    void ZetDocumentID(int documentID) override;
    void LeesVjDocumentID();
    // Takes the return out as a file, with the claims of its annual
    // accounts and next-year document; claims that fail are told at the end.
    void NeemDocumentUit(const QString& map) override;
    // Points the return row to the open document.
    void BijwerkenDocumentID(int aangifteID);
    // The person's 2021 return row is made to point to the open document,
    // after the user chose it over another one.
    void ControleerDubbelDocument(int persoon);
    // A new return: after the save question, the new-return wizard. The
    // return is stored at once as the document of the chosen client and
    // claimed, replacing the client's earlier return when the user chose
    // so; an existing return chosen in the wizard is opened instead.
    bool Nieuw() override;
    bool NieuweAangifte(bool vraag = false);
    // Fills the person's workflow rows for the open return (flagged as
    // converted with `geconverteerd`).
    void VulWorkflow(int persoon, bool geconverteerd);
    // The client data of both persons from the database into the return.
    void VerversKlantGegevens();
    // The display name: the persons' names and " - IB-aangifte 2021".
    QString GeefBestandsnaam() const override;
    // "AltF1", "AltF7", "Kantoorgegevens" and "Gebruikergegevens" run their
    // actions; other texts are looked up in the table of contents.
    void GaNaarTocTekst(const QString& tekst) override;
    // The next-year sub-document of the open document (0 when none).
    qint32 VjDocumentID = 0;

    // The person and the period view the return screens show: person 0
    // declarant, 1 partner; view 0 foreign period, 2 qualifying foreign
    // taxpayer, 4 Dutch period. They survive switches of screen.
    int HuidigePersoon() const { return m_huidigePersoon; }
    int HuidigePeriode() const { return m_huidigePeriode; }
    // A changed person is stored, the caption refreshed and the person's
    // end of the tax period set.
    virtual void ZetHuidigePersoon(int persoon);
    virtual void ZetPeriodeWeergave(int periode);
    void VerversCaption() { VulCaption(); }
    // The name line of a person for the header.
    QString GeefNaamRegel(int persoon) const;
    // The box overview list that the box finder shows (filled by the box screen).
    QStringList DoosOverzicht;

    // Choosing a return to open: by quick search, or by the open dialog while
    // OpenMetDialoog is set; false when none was chosen.
    bool KiesAangifte(qint32& documentID);
    bool SnelZoekenAangifte(qint32& documentID);
    bool OpenAangifteDialoog(qint32& documentID, const QString& soort, const QString& tekst);
    // The steps after a return was opened through Openen.
    void ToonNaOpenen();
    bool OpenMetDialoog = false;
    bool GeconverteerdGeopend = false;
    // The checks before a found document of flag 2 (converted, not yet in
    // use) or 3 (migrated) opens; without them such a document does not open.
    std::function<bool(qint32 documentID)> CheckGeconverteerdeAangifte;
    std::function<bool(qint32 documentID)> MeldGemigreerdDocument;

    // The workflow status lines of the open return's persons, with each
    // person's return-info id, current status and task.
    TStatusRegels StatusRegels;

    // The program's storage folders.
    QString BrievenMap, TekstenMap, VerzendverslagMap, DigiDMap, KantoorMap;
    QString AfdrukSelectie;
    bool DorlinGeinstalleerd = false;
    QString DorlinProgramma = QStringLiteral("*");
    QString DorlinUitstelMap;
    // The folder setting of the key: the stored folder when usable, else
    // the base folder's sub-folder, else the default documents folder's; a
    // usable folder found is stored. Errors are only logged.
    QString Getopslaggebied(const QString& sleutel, const QString& basisMap, const QString& submap);
    // The total the optimisation marker compares (item 417 of the declarant
    // and, with a partner, of the partner).
    int32_t BerekenOptimalisatieTotaal();
    int32_t OptimalisatieTotaal = 0;

    // The whole return stream of the open return: read from the document
    // memory (database) or the return file, and written back to it. The
    // person screen runs these from its own read and write; until it is
    // registered the main form runs them with the other screens.
    void LeesAangifte();
    void SchrijfAangifte();
    void LeesAlleSubForms() override;
    void SlaAlleSubFormsOp() override;

protected:
    void RegistreerSubForms() override;
    void InitIniConst() override;
    void VerwerkIniBestand() override;
    void UpdateSoortDocumenten() override;
    void StartHetProgramma() override;
    int KiesAangifte() override;
    // Closing asks to save unsaved changes first.
    bool MagSluiten() override;
    bool event(QEvent* e) override;

private:
    void MaakActies();
    // Making the send files of the open return and what follows.
    void VerzendbestandMaken();
    bool MagVerzendbestandMaken();
    void KoppelDocumentControles();
    void ToonSectie(const QString& naam);
    void Vergrendel();
    void Ontgrendel();
    void Ontdubbelen();
    // The document list of claimed documents, to release them; its result.
    int KiesVrijTeGevenDocument();
    void ToonTocLijst();
    TSnelZoekVraag ZoekVraag(const QString& soort, const QString& tekst) const;
    // Flag 2 and 3 of a found document: opened only when the conversion
    // check or the migration question agrees.
    bool MagDocumentOpenen(qint32 documentID, int flag);

    QList<QAction*> m_acties;
    qint64 m_werktijd = 0;
    int m_huidigePersoon = 0;
    int m_huidigePeriode = 0;
};
