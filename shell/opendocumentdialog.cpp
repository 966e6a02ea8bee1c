/*
 * Lists documents according to the mode flags and search conditions in the caller's record, which
 * the dialog reads and updates directly. The constructor builds the controls and callbacks without
 * a record; the first showing supplies it, shows the buttons that fit the mode and runs the list.
 * Filtering, clearing filters and actions on documents all end in VoerLijstUit, which builds the
 * query again from the record and refreshes the status line. A choice is written to the record
 * before the dialog closes.
 */
#include "shell/opendocumentdialog.h"

#include "controls/tavdblijstform.h"
#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/klantenlijst.h"
#include "database/modulestaat.h"
#include "database/rechten.h"
#include "database/tavdataset.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"
#include "foundation/tavfout.h"
#include "shell/openaangifte.h"
#include "shell/selectdocumentendialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The sort field of each column: "Gewijzigd" sorts on the full moment of the change.
QString SorteerVeld(const QString& kolom)
{
    // The shown text begins with the day, so sorting on it would put 02-01-2023 before 31-12-2022.
    if (kolom == QStringLiteral("Gewijzigd")) return QStringLiteral("TavDocumenten.DatumMutatie");
    if (kolom == QStringLiteral("Bestandsnaam") || kolom == QStringLiteral("Omschrijving"))
        return QStringLiteral("TavDocumenten.") + kolom;
    return kolom;
}

// Turns the eight-character text into groups, "31122022" into "31-12-2022"; any other length
// passes unchanged.
QString Datum(TDatumTijd moment)
{
    const QString t = DatumNaarTekst(moment);
    return t.size() == 8 ? t.left(2) + QLatin1Char('-') + t.mid(2, 2) + QLatin1Char('-') + t.mid(4) : t;
}

// The hourglass for the duration of an action, restored whatever happens.
struct TZandloper {
    // Qt stacks override cursors, so each set needs exactly one restore. Copying is deleted
    // because a copy would restore a second time.
    TZandloper() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TZandloper() { QApplication::restoreOverrideCursor(); }
    TZandloper(const TZandloper&) = delete;
    TZandloper& operator=(const TZandloper&) = delete;
};

QPushButton* Knop(QWidget* ouder, const QString& tekst, const char* naam)
{
    auto* knop = new QPushButton(tekst, ouder);
    knop->setObjectName(QLatin1String(naam));
    return knop;
}

}  // namespace

TdlgOpenDocument::TdlgOpenDocument(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgOpenDocument"));
    setWindowTitle(QStringLiteral("Openen"));
    resize(700, 460);
    auto* indeling = new QVBoxLayout(this);
    Lijst = new TTavDbLijst(this);
    Lijst->setObjectName(QStringLiteral("Documenten"));
    Lijst->GeenAutoQuery = true;
    Lijst->StandaardSortering = QStringLiteral("Bestandsnaam");
    Lijst->StandaardRichting = 2;
    Lijst->VeldKlantNaam = QStringLiteral("Bestandsnaam");
    // This column is no field of the query: OnBerekenVelden fills it per row from DatumMutatie,
    // which the query therefore has to deliver. A null moment gives an empty cell.
    Lijst->BerekendeVelden = {QStringLiteral("Gewijzigd")};
    Lijst->ZetKolommen({{QStringLiteral("Bestandsnaam"), 142, Qt::AlignLeft, QStringLiteral("Document"), true},
                        {QStringLiteral("Omschrijving"), 340, Qt::AlignLeft, QStringLiteral("Omschrijving"), true},
                        {QStringLiteral("Gewijzigd"), 90, Qt::AlignLeft, QStringLiteral("Gewijzigd"), true}});
    Lijst->OnSetVeldNaam = [](QString& veld) { veld = SorteerVeld(veld); };
    Lijst->OnBerekenVelden = [](TDbRij& rij) {
        const QVariant moment = rij.Waarde(QStringLiteral("DatumMutatie"));
        rij.Zet(QStringLiteral("Gewijzigd"),
                moment.isNull() ? QString() : Datum(VeldNaarDatumTijd(moment, QStringLiteral("DatumMutatie"))));
    };
    // The SQL is made from the record each time the list asks for it, so changed search conditions
    // work at the next run without further steps. Without a record or data module the text stays
    // as it was.
    Lijst->OnSetSQLStr = [this](QString& sql) {
        TTavDataModule* dm = GetDataModule();
        if (m_rec && dm) sql = MaakDocumentenLijstSQL(*m_rec, BepaalDocumentLijstOmgeving(*dm, *m_rec));
    };
    Lijst->OnDblClick = [this] { DubbelKlik(); };
    bbOk = Knop(this, QStringLiteral("OK"), "bbOk");
    bbAnnuleren = Knop(this, QStringLiteral("Annuleren"), "bbAnnuleren");
    bbSluiten = Knop(this, QStringLiteral("&Sluiten"), "bbSluiten");
    bbFilteren = Knop(this, QStringLiteral("&Filteren..."), "bbFilteren");
    bbFilterUit = Knop(this, QStringLiteral("Filter(s) uitschakelen"), "bbFilterUit");
    bbTerugplaatsen = Knop(this, QStringLiteral("Terugplaatsen"), "bbTerugplaatsen");
    bbVerwijderen = Knop(this, QStringLiteral("Verwijderen"), "bbVerwijderen");
    bbPermanent = Knop(this, QStringLiteral("Permanent verwijderen"), "bbPermanent");
    bbClassic = Knop(this, QStringLiteral("Classic bestanden"), "bbClassic");
    bbHelp = Knop(this, QStringLiteral("&Help"), "bbHelp");
    auto* knoppen = new QHBoxLayout;
    for (QPushButton* knop : {bbFilteren, bbFilterUit, bbClassic})
        knoppen->addWidget(knop);
    knoppen->addStretch();
    for (QPushButton* knop : {bbTerugplaatsen, bbVerwijderen, bbPermanent, bbOk, bbAnnuleren, bbSluiten, bbHelp})
        knoppen->addWidget(knop);
    StatusAantal = new QLabel(this);
    StatusAantal->setObjectName(QStringLiteral("StatusAantal"));
    StatusZoek = new QLabel(this);
    StatusZoek->setObjectName(QStringLiteral("StatusZoek"));
    auto* status = new QHBoxLayout;
    status->addWidget(StatusAantal);
    status->addWidget(StatusZoek, 1);
    indeling->addWidget(Lijst, 1);
    indeling->addLayout(knoppen);
    indeling->addLayout(status);

    // The dialog's result is 1 for both OK and close, 2 for cancel and kClassicBestanden for the
    // classic files. OK and close are never shown together, so the caller tells them apart by the
    // mode it asked for.
    connect(bbOk, &QPushButton::clicked, this, &TdlgOpenDocument::Kies);
    connect(bbAnnuleren, &QPushButton::clicked, this, [this] { done(2); });
    connect(bbSluiten, &QPushButton::clicked, this, [this] { done(1); });
    connect(bbClassic, &QPushButton::clicked, this, [this] { done(kClassicBestanden); });
    connect(bbFilteren, &QPushButton::clicked, this, &TdlgOpenDocument::Filteren);
    connect(bbFilterUit, &QPushButton::clicked, this, &TdlgOpenDocument::FiltersUit);
    // The mode is read at the click, since no record is known yet while the constructor runs.
    connect(bbTerugplaatsen, &QPushButton::clicked, this, [this] {
        Actie(m_rec && m_rec->VrijgeefModus ? TDocumentActie::Vrijgeven : TDocumentActie::Terugplaatsen);
    });
    connect(bbVerwijderen, &QPushButton::clicked, this, [this] { Actie(TDocumentActie::NaarPrullenbak); });
    connect(bbPermanent, &QPushButton::clicked, this, [this] { Actie(TDocumentActie::PermanentVerwijderen); });
    connect(bbHelp, &QPushButton::clicked, this, [this] {
        if (m_rec && HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(m_rec->HelpOnderwerp);
    });
}

void TdlgOpenDocument::EersteKeerGetoond(void* startParameter)
{
    // Remembered before anything else happens, because hideEvent puts this value back.
    m_gewijzigdBijTonen = AangifteGewijzigd();
    // The caller must pass a TOpenDocumentRec and keep it alive while the dialog is in use;
    // choices and filters are written straight into it.
    m_rec = static_cast<TOpenDocumentRec*>(startParameter);
    if (!m_rec)
        return;
    const TOpenDocumentRec& rec = *m_rec;
    if (!rec.Caption.isEmpty())
        setWindowTitle(rec.Caption);
    Lijst->setAccessibleName(rec.Caption);
    Lijst->Caption = rec.Caption;
    if (rec.PrullenbakModus || rec.VerwijderModus) {
        // With both modes set the recycle bin wins, here and in the callback, so the menu text and
        // the action agree.
        Lijst->MenuTextDel = rec.PrullenbakModus ? QStringLiteral("Permanent verwijderen...") : QStringLiteral("Verwijderen...");
        Lijst->OnDelPress = [this] {
            if (m_rec) Actie(m_rec->PrullenbakModus ? TDocumentActie::PermanentVerwijderen : TDocumentActie::NaarPrullenbak);
        };
    }
    bbSluiten->setVisible(!rec.SelecteerModus);
    bbOk->setVisible(rec.SelecteerModus);
    bbAnnuleren->setVisible(rec.SelecteerModus);
    bbFilteren->setVisible(!rec.GeenFilter);
    // Kies takes one row, the current one, while Actie handles every selected row; hence the two
    // selection modes.
    Lijst->setSelectionMode(rec.SelecteerModus ? QAbstractItemView::SingleSelection
                                               : QAbstractItemView::ExtendedSelection);
    // One button serves two modes. When both are set, releasing wins in the text as it does in the
    // click handler.
    bbTerugplaatsen->setVisible(rec.PrullenbakModus || rec.VrijgeefModus);
    bbTerugplaatsen->setText(rec.VrijgeefModus ? QStringLiteral("Vrijgeven") : QStringLiteral("Terugplaatsen"));
    // Enter in the list runs that button, so its menu item says so.
    if (rec.PrullenbakModus || rec.VrijgeefModus)
        Lijst->MenuTextEnter = bbTerugplaatsen->text() + QStringLiteral("...");
    bbHelp->setVisible(!rec.HelpOnderwerp.isEmpty());
    bbVerwijderen->setVisible(rec.VerwijderModus);
    bbPermanent->setVisible(rec.PrullenbakModus);
    bbClassic->setVisible(rec.ClassicKnop);
    TTavDataModule* dm = GetDataModule();
    // The client list is brought up to date for the current user only when the automatic filter is
    // on and the list is behind, and before the first query runs.
    if (dm && dm->IsVerbonden() && AutoFilterActief() && !KlantenlijstActueel(*dm))
        BijwerkenKlantenlijst(*dm, static_cast<qint32>(ModuleStaat(*dm).HuidigeGebruiker.ID));
    VoerLijstUit();
}

void TdlgOpenDocument::hideEvent(QHideEvent* e)
{
    // Nothing done here marks the open return as changed.
    if (m_rec)
        AangifteGewijzigd() = m_gewijzigdBijTonen;
    TTavDlgForm::hideEvent(e);
}

void TdlgOpenDocument::VoerLijstUit()
{
    TTavDataModule* dm = GetDataModule();
    if (!m_rec || !dm || !dm->IsVerbonden())
        return;
    // Initialising waits until there is a record and a connection, and is skipped on later runs.
    if (!Lijst->Geinitialiseerd())
        Lijst->Initialiseer();
    Lijst->VoerQueryUit();
    // Makes the first row current without selecting it (NoUpdate), so OK and the actions have a
    // row to work on right after the list is filled.
    if (Lijst->RijAantal() > 0 && Lijst->HuidigeRij() < 0)
        Lijst->selectionModel()->setCurrentIndex(Lijst->model()->index(0, 0), QItemSelectionModel::NoUpdate);
    StatusAantal->setText(QString::number(Lijst->RijAantal()) + QStringLiteral(" documenten"));
    StatusZoek->setText(ZoekvoorwaardenTekst(*m_rec));
    // The button to switch filters off appears only while there are conditions to clear, so it
    // follows each run.
    bbFilterUit->setVisible(HeeftZoekvoorwaarden(*m_rec));
}

void TdlgOpenDocument::Kies()
{
    const int rij = Lijst->HuidigeRij();
    if (!m_rec || rij < 0) {
        ToonMelding(QStringLiteral("Geen document geselecteerd!"), TMsgDlgType::mtWarning, mb::OK, 0);
        return;
    }
    // Written before done, so the caller finds the choice in its record once the dialog returns;
    // the other ways of closing leave these two fields alone.
    m_rec->DocumentID = static_cast<qint32>(Lijst->Waarde(rij, QStringLiteral("ID")).toLongLong());
    m_rec->Bestandsnaam = Lijst->Waarde(rij, QStringLiteral("Bestandsnaam")).toString();
    done(1);
}

// Asks for confirmation, collects the documents, runs the action, refreshes the list and reports
// what was done. The inner block ends before the report, so the hourglass is gone when that
// message appears.
void TdlgOpenDocument::Actie(TDocumentActie actie)
{
    TTavDataModule* dm = GetDataModule();
    if (!m_rec || !dm)
        return;
    const QString vraag = DocumentActieVraag(actie);
    // An action with an empty question runs without confirmation; any answer but Yes stops here.
    if (!vraag.isEmpty() && ToonMelding(vraag, TMsgDlgType::mtWarning, mb::Yes | mb::No, 0) != mr::Yes)
        return;
    QString gedaan;
    {
        TZandloper zandloper;
        QList<int> rijen = Lijst->GeselecteerdeRijen();
        // Without a selection the current row counts, so an action also works on a freshly filled
        // list where no row is selected yet.
        if (rijen.isEmpty() && Lijst->HuidigeRij() >= 0)
            rijen << Lijst->HuidigeRij();
        // Ids and names are copied out first, because row numbers lose their meaning once the list
        // is filled again.
        QList<TLijstDocument> documenten;
        for (int rij : rijen)
            documenten << TLijstDocument{Lijst->Waarde(rij, QStringLiteral("ID")).toLongLong(),
                                         Lijst->Waarde(rij, QStringLiteral("Bestandsnaam")).toString()};
        // An error ends the run; the list still shows what was done.
        struct Ververs {
            // Declared after the hourglass and so destroyed before it: the refresh still runs
            // under the wait cursor. It also runs on the early return after an error, once the
            // message has been closed.
            TdlgOpenDocument* d;
            ~Ververs()
            {
                // Cleared first, so that no old selection carries over to other documents in the
                // refilled list.
                d->Lijst->clearSelection();
                d->VoerLijstUit();
            }
        } ververs{this};
        try {
            gedaan = VoerDocumentActieUit(*dm, actie, documenten);
        } catch (const ETavFout& e) {
            FoutMelding(e.Melding());
            return;
        }
    }
    if (!gedaan.isEmpty())
        ToonMelding(DocumentActieKop(actie) + gedaan, TMsgDlgType::mtInformation, mb::OK, 0);
}

void TdlgOpenDocument::DubbelKlik()
{
    if (!m_rec)
        return;
    // Select mode comes first. With only the delete mode set a double click does nothing, so it
    // cannot start a deletion.
    if (m_rec->SelecteerModus)
        Kies();
    else if (m_rec->PrullenbakModus || m_rec->VrijgeefModus)
        bbTerugplaatsen->click();
}

void TdlgOpenDocument::Filteren()
{
    TdlgSelectDocumenten* dialoog = nullptr;
    // The filter dialog gets this same record; result 1 runs the list again with its conditions,
    // any other result leaves the list as it is.
    if (DoeModaleDialoog(dialoog, m_rec) == 1)
        VoerLijstUit();
}

void TdlgOpenDocument::FiltersUit()
{
    if (!m_rec)
        return;
    // The conditions must be wiped before the run, which builds the query, the search text and the
    // button's visibility from them.
    WisZoekvoorwaarden(*m_rec);
    VoerLijstUit();
}
