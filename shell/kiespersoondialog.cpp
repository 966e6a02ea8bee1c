/*
 * Builds two modal dialogs that work on one TKiesPersoonRec, which the caller owns and hands over
 * as the start parameter. The chooser turns the record's filters into a query, shows the rows and
 * writes the client under the cursor back into the record; the filter dialog edits the filters in
 * that same record, after which the chooser queries again. The record arrives in
 * EersteKeerGetoond, after construction, so code that uses it tests m_rec first. It must stay
 * alive as long as the dialogs do.
 */
#include "shell/kiespersoondialog.h"

#include "controls/tavdblijstform.h"
#include "database/datamodule.h"
#include "database/klantenlijst.h"
#include "database/modulestaat.h"
#include "database/rechten.h"
#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/tekstfuncties.h"
#include "foundation/tarvonikini.h"
#include "shell/hoofdinstellingenform.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Names the list's IniSection and the section of both window position calls. The call on the first
// show and the one on hide must use the same name, or the position is not found back.
const QString kSectie = QStringLiteral("KiesPersoon");
// The sort field of each column: the calculated columns sort on their
// stored source, the others on their qualified field.
QString SorteerVeld(const QString& kolom)
{
    static const QHash<QString, QString> velden = {
        {QStringLiteral("Sofi"), QStringLiteral("TavPersonen.SoFiNummer")},
        {QStringLiteral("Naam"), QStringLiteral("TavPersonen.Achternaam")},
        {QStringLiteral("Adres"), QStringLiteral("TavAdressen.StraatPostbus")},
        {QStringLiteral("Klantnummer"), QStringLiteral("TavKlanten.Klantnummer")},
        {QStringLiteral("Plaats"), QStringLiteral("TavAdressen.Plaats")},
        {QStringLiteral("Postcode"), QStringLiteral("TavAdressen.Postcode")},
        {QStringLiteral("GeboorteDatum"), QStringLiteral("TavPersonen.GeboorteDatum")},
        {QStringLiteral("TypeKlant"), QStringLiteral("TavKlanten.TypeKlant")},
    };
    // A name without an entry comes back unchanged: "Naam" gives TavPersonen.Achternaam, but
    // "KlantID" stays "KlantID". A calculated column added to the list therefore needs an entry
    // here before it can be sorted on.
    return velden.value(kolom, kolom);
}

}  // namespace

// Builds the controls and ties them together without touching the database; m_rec is still null
// here, so the first query waits for EersteKeerGetoond.
TdlgKiesPersoon::TdlgKiesPersoon(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgKiesPersoon"));
    setWindowTitle(QStringLiteral("Kies persoon"));
    resize(860, 480);
    auto* indeling = new QVBoxLayout(this);
    Lijst = new TTavDbLijst(this);
    Lijst->setObjectName(QStringLiteral("Lijst"));
    Lijst->Caption = QStringLiteral("Kies persoon");
    Lijst->IniSection = kSectie;
    Lijst->DorKleuren = true;
    // The query text depends on m_rec, so VoerLijstUit decides when the list runs it.
    Lijst->GeenAutoQuery = true;
    Lijst->RijenBijTonen = true;
    Lijst->VeldSofiNum = QStringLiteral("Sofi");
    Lijst->VeldKlantNaam = QStringLiteral("Naam");
    Lijst->StandaardSortering = QStringLiteral("Naam");
    Lijst->StandaardRichting = 2;
    Lijst->setSelectionMode(QAbstractItemView::SingleSelection);
    // These names must match the ones that OnBerekenVelden fills and that the columns below show.
    Lijst->BerekendeVelden = {QStringLiteral("Sofi"), QStringLiteral("Naam"), QStringLiteral("Adres")};
    Lijst->ZetKolommen({{QStringLiteral("Sofi"), 100, Qt::AlignLeft, QStringLiteral("Sofi"), true},
                        {QStringLiteral("Klantnummer"), 80, Qt::AlignLeft, QStringLiteral("Klantnummer"), true},
                        {QStringLiteral("Naam"), 200, Qt::AlignLeft, QStringLiteral("Naam"), true},
                        {QStringLiteral("Adres"), 180, Qt::AlignLeft, QStringLiteral("Adres"), true},
                        {QStringLiteral("Plaats"), 120, Qt::AlignLeft, QStringLiteral("Plaats"), true},
                        {QStringLiteral("Postcode"), 70, Qt::AlignLeft, QStringLiteral("Postcode"), true},
                        {QStringLiteral("GeboorteDatum"), 90, Qt::AlignLeft, QStringLiteral("Geboortedatum"), true}});
    Lijst->OnSetVeldNaam = [](QString& veld) { veld = SorteerVeld(veld); };
    // Runs on the row's stored fields: the shown name and address are put together from several of
    // them, so the three target columns have no database field of the same name to sort on.
    // SorteerVeld supplies that field.
    Lijst->OnBerekenVelden = [](TDbRij& rij) {
        rij.Zet(QStringLiteral("Sofi"), rij.Tekst(QStringLiteral("SoFiNummer")));
        rij.Zet(QStringLiteral("Naam"), KiesPersoonNaam(rij.Tekst(QStringLiteral("Voorvoegsels")),
                                                        rij.Tekst(QStringLiteral("Tussenvoegsels")),
                                                        rij.Tekst(QStringLiteral("Achternaam"))));
        rij.Zet(QStringLiteral("Adres"), KiesPersoonAdres(rij.Tekst(QStringLiteral("StraatPostbus")),
                                                          rij.Tekst(QStringLiteral("Huisnr")),
                                                          rij.Tekst(QStringLiteral("Huisnr2"))));
    };
    // Builds the statement anew from the record at each query, so a changed filter needs no more
    // than another VoerLijstUit. Without a record or data module sql stays as it came in.
    Lijst->OnSetSQLStr = [this](QString& sql) {
        TTavDataModule* dm = GetDataModule();
        if (!m_rec || !dm) return;
        sql = MaakKiesPersoonSQL(*m_rec, AutoFilterActief(), static_cast<qint32>(ModuleStaat(*dm).HuidigeGebruiker.ID));
    };
    Lijst->OnAfterSQL = [this] { VolgHuidigeRij(); };
    Lijst->OnDblClick = [this] { Kies(); };
    indeling->addWidget(Lijst);
    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("Status"));
    indeling->addWidget(Status);
    auto* knoppen = new QHBoxLayout;
    bbFilteren = VoegKnopToe(knoppen, QStringLiteral("&Filteren.."), "bbFilteren");
    bbFilterUit = VoegKnopToe(knoppen, QStringLiteral("Filter uitschakelen"), "bbFilterUit");
    bbKolommen = VoegKnopToe(knoppen, QStringLiteral("Kolommen..."), "bbKolommen");
    knoppen->addStretch();
    bbOk = VoegKnopToe(knoppen, QStringLiteral("OK"), "bbOk");
    bbOk->setDefault(true);
    bbAnnuleren = VoegKnopToe(knoppen, QStringLiteral("Annuleren"), "bbAnnuleren");
    bbHelp = VoegKnopToe(knoppen, QStringLiteral("&Help"), "bbHelp");
    indeling->addLayout(knoppen);

    connect(bbOk, &QPushButton::clicked, this, &TdlgKiesPersoon::Kies);
    connect(bbAnnuleren, &QPushButton::clicked, this, [this] { done(2); });
    // This ties the slot to the selection model the list has now. Giving the list another model
    // later would bring a new selection model, and KlantID would stop following the cursor until
    // this is connected again.
    connect(Lijst->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TdlgKiesPersoon::VolgHuidigeRij);
    connect(bbKolommen, &QPushButton::clicked, Lijst, &TTavDbGrid::KiesKolommen);
    connect(bbHelp, &QPushButton::clicked, this, [] {
        if (HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(QStringLiteral("nieuwe_aangifte_starten"));
    });
    // The filter dialog gets the same record pointer, so its edits are already in m_rec when the
    // modal call returns. The list is queried again whatever the result was.
    connect(bbFilteren, &QPushButton::clicked, this, [this] {
        if (!m_rec) return;
        TdlgSelectPersoon* filter = nullptr;
        DoeModaleDialoog(filter, m_rec);
        VoerLijstUit();
    });
    connect(bbFilterUit, &QPushButton::clicked, this, [this] {
        if (!m_rec) return;
        WisKiesPersoonFilter(*m_rec);
        VoerLijstUit();
    });
}

// The start parameter must point to a TKiesPersoonRec; the cast cannot check that. Null is allowed
// and leaves an empty list, on which OK only gives the warning.
void TdlgKiesPersoon::EersteKeerGetoond(void* startParameter)
{
    m_rec = static_cast<TKiesPersoonRec*>(startParameter);
    VensterPositieGebruiker(this, kSectie, true);
    TTavDataModule* dm = GetDataModule();
    // With the automatic filter on, the query is built for the current user, so an outdated client
    // list is brought up to date first. This must precede VoerLijstUit, or the rows would come
    // from the old list.
    if (dm && dm->IsVerbonden() && AutoFilterActief() && !KlantenlijstActueel(*dm))
        BijwerkenKlantenlijst(*dm, static_cast<qint32>(ModuleStaat(*dm).HuidigeGebruiker.ID));
    VoerLijstUit();
}

void TdlgKiesPersoon::hideEvent(QHideEvent* e)
{
    // A spontaneous hide comes from the window system, for instance on minimising; only a hide by
    // the program itself counts as the end of the dialog.
    if (!e->spontaneous()) VensterPositieGebruiker(this, kSectie, false);
    TTavDlgForm::hideEvent(e);
}

void TdlgKiesPersoon::VoerLijstUit()
{
    TTavDataModule* dm = GetDataModule();
    if (!m_rec || !dm || !dm->IsVerbonden()) return;
    if (!Lijst->Geinitialiseerd()) Lijst->Initialiseer();
    Lijst->VoerQueryUit();
    // Puts the cursor on the first row only when the query left none current, so that OK works at
    // once; an empty result keeps no current row.
    if (Lijst->RijAantal() > 0 && Lijst->HuidigeRij() < 0) Lijst->setCurrentIndex(Lijst->model()->index(0, 1));
    // OnAfterSQL already did this, but before the line above could set a row.
    VolgHuidigeRij();
    Status->setText(KiesPersoonStatusTekst(*m_rec));
    bbFilterUit->setVisible(KiesPersoonHeeftFilter(*m_rec));
}

// Copies the client under the cursor into the record. Without a current row KlantID keeps its
// earlier value. As this also happens while the user is only browsing, the caller may take KlantID
// as the choice only when the result is 1.
void TdlgKiesPersoon::VolgHuidigeRij()
{
    const int rij = Lijst->HuidigeRij();
    if (m_rec && rij >= 0) m_rec->KlantID = static_cast<qint32>(Lijst->Waarde(rij, QStringLiteral("KlantID")).toLongLong());
}

// Ends the dialog for both OK and a double click. An empty list or a missing cursor gives the
// warning and leaves the dialog open.
void TdlgKiesPersoon::Kies()
{
    if (!m_rec || Lijst->RijAantal() == 0 || Lijst->HuidigeRij() < 0) {
        Waarschuw(QStringLiteral("Geen persoon geselecteerd!"));
        return;
    }
    VolgHuidigeRij();
    done(1);
}

TdlgSelectPersoon::TdlgSelectPersoon(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgSelectPersoon"));
    setWindowTitle(QStringLiteral("Filteren"));
    auto* indeling = new QVBoxLayout(this);
    auto* uitleg = new QLabel(QStringLiteral("Vul  (een deel van) de naam in. Getoond worden alle personen waarvan de\n"
                                             "eerste letters van de naam overeen komen (bij één of twee ingevulde letters)\n"
                                             "of de naam de opgegeven lettercombinatie bevat (bij 3 of meer ingevulde letters).  \n"
                                             "Idem voor Klantnummer en SofiNummer."),
                              this);
    indeling->addWidget(uitleg);
    auto* velden = new QFormLayout;
    Achternaam = new QLineEdit(this);
    Achternaam->setObjectName(QStringLiteral("Achternaam"));
    Klantnummer = new QLineEdit(this);
    Klantnummer->setObjectName(QStringLiteral("Klantnummer"));
    Klantnummer->setMaxLength(10);
    SofiNummer = new QLineEdit(this);
    SofiNummer->setObjectName(QStringLiteral("SofiNummer"));
    SofiNummer->setMaxLength(9);
    // Accepts an empty text up to nine digits, so the field can be cleared to drop this filter.
    // The line edit owns the validator.
    SofiNummer->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), SofiNummer));
    Voormalig = new QComboBox(this);
    Voormalig->setObjectName(QStringLiteral("Voormalig"));
    // The user sees "Nee" or "Ja", the record gets the item data "n" or "j". EersteKeerGetoond
    // counts on this order: index 1 must be "j".
    Voormalig->addItem(QStringLiteral("Nee"), QStringLiteral("n"));
    Voormalig->addItem(QStringLiteral("Ja"), QStringLiteral("j"));
    velden->addRow(QStringLiteral("Achternaam "), Achternaam);
    velden->addRow(QStringLiteral("Klantnummer"), Klantnummer);
    velden->addRow(QStringLiteral("BSN/Sofinr "), SofiNummer);
    velden->addRow(QStringLiteral("Voormalige klanten tonen"), Voormalig);
    indeling->addLayout(velden);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    auto* bbSluiten = new QPushButton(QStringLiteral("&Sluiten"), this);
    bbSluiten->setObjectName(QStringLiteral("bbSluiten"));
    bbSluiten->setDefault(true);
    knoppen->addWidget(bbSluiten);
    indeling->addLayout(knoppen);
    connect(bbSluiten, &QPushButton::clicked, this, &TdlgSelectPersoon::Sluiten);
}

void TdlgSelectPersoon::EersteKeerGetoond(void* startParameter)
{
    m_rec = static_cast<TKiesPersoonRec*>(startParameter);
    if (!m_rec) return;
    Achternaam->setText(m_rec->Achternaam);
    Klantnummer->setText(m_rec->Klantnummer);
    // A validator holds back typing, not text put in by setText, so the stored number goes through
    // AlleenCijfers first.
    SofiNummer->setText(AlleenCijfers(m_rec->SofiNummer));
    // Anything but "j", an empty value included, shows as "Nee" and is written back as "n" by
    // Sluiten.
    Voormalig->setCurrentIndex(m_rec->VoormaligeKlanten == QStringLiteral("j") ? 1 : 0);
}

// The edits reach the record only here, all four together; the texts go in as typed, without
// trimming.
void TdlgSelectPersoon::Sluiten()
{
    if (m_rec) {
        m_rec->Achternaam = Achternaam->text();
        m_rec->Klantnummer = Klantnummer->text();
        m_rec->SofiNummer = SofiNummer->text();
        m_rec->VoormaligeKlanten = Voormalig->currentData().toString();
    }
    done(1);
}

// While Waarschuw shows its message, the loss of activation skips TTavDlgForm's handling and goes
// straight to TTavBasisForm. All other events take the normal path.
bool TdlgKiesPersoon::event(QEvent* e)
{
    if (m_melding && e->type() == QEvent::WindowDeactivate) return TTavBasisForm::event(e);
    return TTavDlgForm::event(e);
}

void TdlgKiesPersoon::Waarschuw(const QString& melding)
{
    // Putting back the earlier value instead of false keeps the flag right when a warning is shown
    // during another one.
    const bool vorig = m_melding;
    m_melding = true;
    ToonMelding(melding, TMsgDlgType::mtWarning, mb::OK, 0);
    m_melding = vorig;
}
