#pragma once

// The program's main form: the one main window of the income-tax program.
// On top of the database main window it adds the program's constants, its
// main frame with the menus and toolbar, its eight section screens, its
// storage folders, its own actions, the caption with the client's name, the
// current person and period view of the return screens, the choice of a
// return to open (quick search or open dialog), the recalculation when a
// screen is left and the follow-up messages of its actions.

#include "foundation/recordbytes.h"
#include "shell/snelzoeken.h"
#include "shell/statusregels.h"
#include "shell/tavdbhoofdform.h"

#include <QList>
#include <QPair>

#include <array>
#include <functional>

class TTavActionPanel;
struct TavKlantenRec;
struct TavPersonenRec;
struct TTavAdresRec;
struct TBestandsbeheerParam;
class TTavHoofdFrame;
class TOnderneming;

// The section screens of the program. The screens register themselves at
// start-up (before the main form is built); the main form creates them in
// its fixed order. A screen registers once: a second registration under a
// name that is already there is ignored.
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

// Fills the conversion's main-window services (reading last year's return,
// naming and storing the converted one) with the program's main form.
void RegistreerConversieHoofdDiensten();

// Fills the migration export's main-window services (the open return, its
// loading, the program name and the busy state) with the program's main form.
void RegistreerMigratieHoofdDiensten();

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
    // An action of the window by name: the main form's own (the action
    // manager's and "ActieLijstOrv") first, then the frame's; case ignored.
    QAction* Actie(const QString& naam) const;

    void BouwTav() override;
    void ToonStartScherm() override;
    // A screen chosen by the user resumes its last valid page.
    void GaNaarSubForm(const QString& naam) override;
    // The return's boxes, the assessments and next year's indication need a
    // settled personal situation: until the calculation finds it complete
    // they are not shown, whichever key or menu item asks for them.
    bool ToonSubForm(const QString& naam, const QString& paginaNaam, int nummer) override;
    // While the situation is not answered the return's screens stay shut:
    // the person screen says what is missing.
    QString AangifteNavigatieReden() const override;
    // Paging back past the first screen leads somewhere only while a return is open.
    bool HeeftVorigeSubForm() const override;
    // After the user's details changed, the office and user texts of the
    // return are loaded again.
    bool ev_GebruikerGegevens() override;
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
    // Before a store: a client of the return merged into another since it
    // was read ("Dubbele sofinummers verwijderen") gives way to the kept
    // client (the client data are read again, which tells the user once), so
    // that the return is stored under the kept client.
    void VolgSamenvoeging();
    void SchoonKlantenDocumenten();
    void ZetDocumentID(int documentID) override;
    void LeesVjDocumentID();
    // The next-year document (income averaging, the 2022 indication and the
    // notes) is read once when a return is read, so a screen made later
    // never reads it over edits not yet saved; it is written with the
    // return once it exists or a next-year screen was opened.
    void LeesVolgjaarDocument();
    void SchrijfVolgjaarDocument();
    // The same for the database return `aangifteID`, inside its store's
    // transaction: refused when another user holds the next-year document;
    // a new one is held by the user, as the return is.
    void SchrijfVolgjaarDocument(int aangifteID);
    // The file beside a file return that holds its next-year data (".a22v").
    QString VolgjaarBestandsnaam() const;
    // Takes the return out as a file, with the claims of its annual
    // accounts and next-year document; claims that fail are told at the end.
    void NeemDocumentUit(const QString& map) override;
    // The return's release also gives up the user's claims on its annual
    // accounts and its next-year document, which the opening took.
    using TTavDbHoofdForm::BestandVrijgeven;
    void BestandVrijgeven(int documentID) override;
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
    // Opens a document that a file-management run made or placed (a
    // converted one passes its check first and is saved with its status);
    // false when there is none or it may not be opened.
    bool OpenVerwerktDocument(qint32 documentID);
    // After a converted or taken-over return was opened: saves it and
    // writes its status lines; a failure is shown, not passed on.
    void OpslaanMetStatus();
    // A read-only return that nobody took out, whose document is writable
    // again and whose workflow is at most in task 300, is re-read so that
    // it opens writable; failures are logged only.
    void CheckhaalvanReadOnly();
    // After a database return was read: the persons' client data from the
    // database; then, unless returns are being joined or converted and when
    // the declarant is a client, the deferred "work started" lines armed,
    // the return rows pointed to this document, the 4000 line written for a
    // return in the checking task (the partner too when the return has a
    // partner client) and a read-only return whose document was released
    // read again.
    void WerkKlantEnStatusBijNaLezen();
    // The display name: the persons' names and " - IB-aangifte 2021".
    QString GeefBestandsnaam() const override;
    // "AltF1", "AltF7", "Kantoorgegevens" and "Gebruikergegevens" run their
    // actions; other texts are looked up in the table of contents.
    void GaNaarTocTekst(const QString& tekst) override;
    // The next-year sub-document of the open document (0 when none).
    qint32 VjDocumentID = 0;

    // Partner operations (orvhoofdformpartner.cpp). Each reports its own
    // failure in Dutch and leaves the return as it was.
    // Breaks the partner link in the database and clears the partner's
    // client in the return; false when there was no link or it failed.
    bool OntkoppelPartner(bool opslaan);
    // Unlinks and erases the partner's data, after the user agreed.
    bool VerwijderPartnerGegevens();
    // Exchanges declarant and partner, after the user agreed.
    void WisselAangeverEnPartner();
    // Links the partners in the database; a partner without an address, or
    // living at the declarant's, gets the declarant's address.
    void KoppelPartnerAdres();
    // "Kies persoon": true with the chosen client in `klantID`.
    bool KiesPersoon(qint32& klantID);
    // Chooses, creates or edits the partner, after the user's choice; a new
    // partner is linked to the return and the declarant in one transaction.
    void WijzigPartner();
    // The steps after the partner's client id changed from `oudePartner`;
    // on failure the old partner comes back. False when not changed.
    bool VerwerkNieuwePartner(qint32 oudePartner);
    // The partner's first status line in this return: false when none is
    // written; `anderDocument` when the partner's row belonged to another
    // document.
    bool StatusVoorNieuwePartner(bool anderDocument, int& code);
    // The person's partner id in the return follows the other person's client.
    void BijwerkenPartnerID(int persoon);
    // False (with a message on the person screen) while a complete situation
    // without a partner still names an existing partner client.
    bool ControleerOudePartner();
    // "Importeren aangifte partner": the partner's own return, opened through
    // the database window, joins this one as its partner; the partner's old
    // document goes to the recycle bin. "Aangifte (ex-)partner afsplitsen":
    // the partner's part becomes a return of its own under a new name. Both
    // read the starting return again when they do not finish.
    bool VoegPartnerAangifteToe();
    bool SplitsAangifte();
    // Set while a partner's return joins: the joined return names its new
    // partner before it has a situation, and the person screen's situation
    // page, which the join shows to ask for it, does not hold the join back.
    bool PartnerAangifteToevoegen = false;
    // The return to join, chosen and opened by the user (the database
    // window's open); false when none was opened.
    virtual bool OpenPartnerAangifte();
    // The name of the former partner's return; false when cancelled.
    virtual bool VraagNaamVoormaligePartner(QString& naam);
    // The starting return read again from the database.
    void LeesStartAangifte(int documentID);
    // Stored notes of earlier years move to this year's screens and pages.
    void ConverteerNotitieSleutel(QString& subFormNaam, QString& paginaSleutel) override;
    bool OpenBestandNaVraag(const QString& bestandsnaam) override;
    bool OpenDocumentNaVraag(int documentID) override;
    // Copies the persons' client data from the database into the return.
    void VerversKlantGegevens();
    // The client-year rows' foreign-tax-liability answers follow the
    // calculation; run after the person screen wrote its data.
    void BijwerkenBuitenlandseBelastingplicht();
    // Reads the person's client-year row into the return, or makes the row.
    void MaakUitstelSchattingRecord(int persoon);
    // "Uitstel: Aangifte verzonden (aangever/partner)...": after a warning
    // the marking dialog runs between two reads of the client-year row.
    void AfmeldenUitstelAang(int persoon, const std::function<void()>& dialoog);
    // "Instellingen voor verzenden" and "Toon verzendverslag(en)..".
    void VerzendInstellingen();
    void ToonVerzendverslagen();

    // The person and the period view the return screens show: person 0
    // declarant, 1 partner; view 0 foreign period, 2 qualifying foreign
    // taxpayer, 4 Dutch period. They survive switches of screen.
    int HuidigePersoon() const { return m_huidigePersoon; }
    int HuidigePeriode() const { return m_huidigePeriode; }
    // A changed person is stored, the caption refreshed and the person's
    // end of the tax period set.
    virtual void ZetHuidigePersoon(int persoon);
    virtual void ZetPeriodeWeergave(int periode);
    // The page icon shows the warning level of the person on view.
    int WaarschuwingPersoon() const override { return m_huidigePersoon; }
    void VerversCaption() { VulCaption(); }
    // The enterprise whose annual accounts the screen on display shows
    // (nullptr: the return's own pages).
    const TOnderneming* OndernemingOpScherm();
    // The name line of a person for the header.
    QString GeefNaamRegel(int persoon) const;
    // The box overview list that the box finder shows (filled by the box screen).
    QStringList DoosOverzicht;

    // Choosing a return to open: by quick search, or by the open dialog while
    // OpenMetDialoog is set; false when none was chosen.
    bool KiesAangifte(qint32& documentID);
    bool SnelZoekenAangifte(qint32& documentID);
    bool OpenAangifteDialoog(qint32& documentID, const QString& soort, const QString& tekst);
    // The administrators' chooser over the returns of every flag.
    bool KiesDocument(qint32& documentID);
    // A document chosen in a list, read again: false with a message when it
    // no longer exists, or when its state keeps it from being opened.
    bool NeemGekozenDocument(qint32 gekozen, qint32& documentID);
    // The steps after a return was opened through Openen.
    void ToonNaOpenen();
    bool OpenMetDialoog = false;

    // Runs a database file-management dialog with the open return put
    // aside: the save question first; the follow-up runs when the dialog asks
    // for every return; a document the dialog names is opened afterwards,
    // otherwise what was open before. The dialog's modal result (0 when the
    // save question stopped it).
    int DocumentBeheerDialoog(const std::function<int(TBestandsbeheerParam&)>& dialoog,
                              const std::function<void()>& vervolg = {});
    int UitnemenAangiften();
    int VerwijderAangiften();
    // The management of return files in storage folders. Start folder 1
    // converts last year's files (mode 0) or places this year's files in
    // the database (mode 3); start folder 4 puts taken-out returns back.
    void BestandsbeheerClassic(int modus, int startMap, bool vasteMap);
    // Taken-out return files (from the export folder) put back in the
    // database; the result lines, also shown in the results window.
    QStringList TerugplaatsenBestanden();

    // The personal-data window of person 0 (declarant) or 1 (partner), for a
    // new client or the person's own. A client chosen in place of the
    // person's becomes the person of the return; the return then no longer
    // belongs to the old client, and is stored.
    void WijzigNAW(int persoon, bool nieuw);
    bool NAWDialoogActief = false;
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
    // The send-report folder: kept here, where the print parts write the
    // reports and where the return resolves the report names it stores
    // (an empty folder changes nothing).
    void ZetVerzendverslagMap(const QString& map);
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
    // After every opening: the total the optimisation marker compares with,
    // then the report choices the return lacks.
    void OpenAllesEnRekenDoor() override;
    // The warning cycle marks the tree with the return check's warnings as
    // well, after the pending status line; the client-year rows are read
    // again on each cycle.
    void VerversWaarschuwingen() override;
    void VoegControleWaarschuwingenToe() override;

    // The whole return stream of the open return: read from the document
    // memory (database) or the return file, and written back to it. The
    // person screen runs these from its own read and write; until it is
    // registered the main form runs them with the other screens.
    void LeesAangifte();
    void SchrijfAangifte();

    // A stored return read into memory without opening it as the user's
    // document, with its previous-years part: last year's for the conversion
    // (in conversion mode; a previous-years part that does not read is shown
    // and left out) and this year's for the migration (that error only
    // logged). A document id of 0 means the file of that name. A return that
    // does not read raises "Document is niet leesbaar".
    void LeesMiddelingsbestand(const QString& naam, int documentID);
    void LeesVjDocument(const QString& naam, int documentID);

    // Placing a return of memory or a file in the database: kind 1 a return
    // converted from last year's file, 2 a return file taken over, 3 a
    // file taken out earlier and put back (the kind may change on the way).
    // The clients are found or made and the return is stored with its links,
    // its first status lines and its notes in one transaction, which holds
    // off another placing of the same persons until it is committed; the
    // placed return is left unclaimed. Raises on failure, with nothing
    // stored. `bestaand` (when given) says, for the result line, that the
    // return went into a document that was there already; empty when a new
    // document was made.
    bool PlaatsInDatabase(int& soort, QString* bestaand = nullptr);
    // Stores a return converted from last year's document `oudDocumentID`
    // as the client's document of this year, with its workflow start, in
    // one transaction, which holds off another store or placing of the same
    // persons until it is committed; the stored return is left unclaimed.
    // Raises on failure, with nothing stored. `bestaand` (when given) says,
    // as for a placing, that the return went into a document that was there
    // already; empty when a new document was made.
    void OpslaanGeconverteerdBestand(const QString& oudDocumentID, QString* bestaand = nullptr);
    // In a database with document groups: offers to move the document to
    // the user's current group.
    void ControleerDocumentgroep(qint32 documentID);
    // The answer to differing name-and-address data: 0 ask, 1 always
    // overwrite the database's, 2 never. Cleared before a batch.
    int NAWAntwoord = 0;
    void WisNAWKeuze();
    // Returns when the user agrees to store over the client's existing
    // return; otherwise raises (also in quiet mode).
    void MeldBestaandeAangifte(qint32 klantID, const QString& documentNaam, const QString& vraag);
    qint32 BepaalDocumentID(int& soort);
    void BepaalKlanten(int soort);
    bool BepaalKlantVoorPersoon(int persoon, bool maakJaarrecord);
    void PlaatsJaarstukkenInDatabase(int soort);
    // True: the database's name and address are overwritten with the return's.
    bool VergelijkNAW(int persoon, const TavPersonenRec& persoonRec, const TTavAdresRec& adres);
    void VulKlantRecords(int persoon, TavKlantenRec& klant, TavPersonenRec& persoonRec, TTavAdresRec& adres);
    bool VraagTerugplaatsen(qint32& documentID, QString& melding);
    // The return in memory stored as the open document, without its screens.
    void SlaAangifteOpInDatabase();
    void LeesAlleSubForms() override;
    void SlaAlleSubFormsOp() override;

    // "Rapportage instellingen..": the report-settings dialog of the open
    // return; also reached from the print and make-send-files dialogs.
    void RapportageInstellingen();
    // "Documenteigenschappen...": the properties dialog of the open database
    // document; after OK the return's name and the caption follow the row.
    void DocumentEigenschappen();

    // Links annual accounts to the return as an enterprise (the link button
    // of the annual-accounts screen): the database chooser in database mode,
    // else the file chooser; the return is marked changed after the link.
    void NeemJaarstukOver();
    bool KiesJaarstukDocument(ib::TRecordBytes& link);
    bool KiesJaarstukBestand(ib::TRecordBytes& link);
    // What the choosers do with the choice; false, with the warning, for
    // annual accounts an enterprise of the return already uses. In database
    // mode a chosen file is stored as a new annual-accounts document under a
    // name no active one has.
    bool NeemGekozenJaarstukDocument(qint32 documentID, const QString& naam, ib::TRecordBytes& link);
    bool NeemGekozenJaarstukBestand(const QString& pad, ib::TRecordBytes& link);
    // Asks another document name; tests answer through the handler.
    bool VraagNieuweJaarstukNaam(QString& naam);
    std::function<bool(QString& naam)> OnVraagNieuweJaarstukNaam;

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
    // Commits the active field; false when the entry is refused.
    bool KlaarVoorPartnerActie();
    bool OmschrijvingIsTitel() const;
    void WisOmschrijvingAlsTitel(bool wasTitel);
    // Reads the stored return again after a failed operation.
    void HerleesDocument();
    // Saves the return when it has a file or document to go to.
    void SlaOpAlsMogelijk();
    // Making the send files of the open return and what follows.
    void VerzendbestandMaken();
    bool MagVerzendbestandMaken();
    // "Akkoord klant (en verzenden)": the client's answer, then the sends
    // handed on or the send reports marked refused.
    void TerugkoppelingKlant();
    void KoppelDocumentControles();
    void ToonSectie(const QString& naam);
    void Vergrendel();
    void Ontgrendel();
    void Ontdubbelen();
    // The document list of claimed documents, to release them; its result.
    int KiesVrijTeGevenDocument();
    void ToonTocLijst();
    // The return's own text: created empty when missing, then opened in the
    // editor or, by preference, the word processor.
    void EigenTekst();
    // Letters (from the letters folder) or texts to edit.
    void BrievenBewerken(bool brieven);
    // "Afdruk samenvoegen": the chosen letter templates merged with the data
    // of the person (0 declarant, 1 partner), shown in the editor.
    void AfdrukSamenvoegen(int persoon);
    // File management: the open dialog (the small action), or the choice of
    // the open dialog, the removal of annual accounts or the recycle bin.
    void Bestandsbeheer(bool groot);
    // "Converteren": the choice of source (only those whose work exists),
    // then the conversion of the chosen returns of last year.
    void Converteer();
    void ConverteerClassic();
    // The last year's return files (full paths, extension included) to convert.
    virtual QStringList KiesTeConverterenBestanden(const QString& map);
    // Last year's documents of the database converted into this year's;
    // this year's return files placed in the database (kind 2).
    void ConverteerUitDatabase();
    void PlaatsBestandenInDatabase();
    // Places the return files in the database as kind 2 (import) or 3
    // (restore) under a progress display with Stop; the result line per file,
    // also shown in the results window.
    QStringList PlaatsBestandenInDatabase(const QStringList& bestanden, int soort);
    virtual QStringList KiesTePlaatsenBestanden(const QString& map);
    // The returns chosen in the classic file manager in the mode (fileform.h).
    QStringList KiesUitBestandslijst(int modus, int subModus);
    // The management of the return files in the storage folder; a return
    // chosen there is opened.
    void BeheerBestanden();
    // The series print of return files chosen in the file manager.
    void SerieAfdrukkenBestanden();
    // The file manager's mode for placing files: 4 restores taken-out
    // returns, 1 places this year's files.
    int m_plaatsModus = 1;
    // One of last year's return documents (of the client, or of every
    // client with 0); false when none was chosen.
    bool KiesVorigJaarDocument(qint32 klantID, qint32& documentID, QString& naam);
    // Converts last year's document of the declarant again into the open
    // document, after the warning; the document is read again afterwards.
    void OpnieuwConverteren();
    bool KiesTeConverterenDocument(qint32& documentID);
    void OpenViaDialoog();
    void Prullenbak();
    void VerwijderJaarstukken();
    void DocumentLijst(int taak);
    void LeesEerdereAangifte(const QString& naam, int documentID, bool vorigJaar);
    void LeesEerderVjDeel(const QString& naam, int documentID, bool vorigJaar);
    TSnelZoekVraag ZoekVraag(const QString& soort, const QString& tekst) const;
    // Flag 2 and 3 of a found document: opened only when the conversion
    // check or the migration question agrees.
    bool MagDocumentOpenen(qint32 documentID, int flag);

    QList<QAction*> m_acties;
    int m_huidigePersoon = 0;
    int m_huidigePeriode = 0;
};
