/*
 * Shows a list of users and writes the chosen id to a variable the caller passes as start
 * parameter. The two check boxes determine the SQL, and each change runs the query again through
 * VoerLijstUit. Choosing a user and choosing nobody both end with result 1, the latter with id 0;
 * cancelling gives 2 and leaves the variable alone. KiesGebruiker wraps this and passes the choice
 * on only for result 1. The changed state of the return is put back when the dialog hides.
 */
#include "shell/kiesgebruikerdialog.h"

#include "controls/tavdblijstform.h"
#include "database/datamodule.h"
#include "database/modulestaat.h"
#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"
#include "shell/gebruikerkeuze.h"
#include "shell/openaangifte.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QPushButton>
#include <QVBoxLayout>

TdlgKiesGebruiker::TdlgKiesGebruiker(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgKiesGebruiker"));
    setWindowTitle(QStringLiteral("Kies gebruiker"));
    resize(860, 420);
    // Taken at construction, before the dialog does any work, so hideEvent can restore the state
    // from before it opened.
    m_gewijzigd = AangifteGewijzigd();
    auto* indeling = new QVBoxLayout(this);
    Lijst = new TTavDbLijst(this);
    Lijst->setObjectName(QStringLiteral("Lijst"));
    Lijst->Caption = QStringLiteral("Overzicht gebruikers");
    Lijst->IniSection = QStringLiteral("KiesGebruiker");
    Lijst->GeenAutoQuery = true;
    Lijst->StandaardSortering = QStringLiteral("Naam");
    Lijst->setSelectionMode(QAbstractItemView::SingleSelection);
    Lijst->ZetKolommen({{QStringLiteral("Gebruikersnaam"), 143, Qt::AlignLeft, QStringLiteral("Gebruiker"), true},
                        {QStringLiteral("Naam"), 160, Qt::AlignLeft, QStringLiteral("Naam"), true},
                        {QStringLiteral("TelefoonNr"), 100, Qt::AlignLeft, QStringLiteral("Telefoon"), true},
                        {QStringLiteral("Kantoornaam"), 120, Qt::AlignLeft, QStringLiteral("Kantoor"), true},
                        {QStringLiteral("Omschrijving"), 100, Qt::AlignLeft, QStringLiteral("Functie"), true},
                        {QStringLiteral("Manager"), 120, Qt::AlignLeft, QStringLiteral("Manager"), true},
                        {QStringLiteral("Email"), 150, Qt::AlignLeft, QStringLiteral("Email"), true}});
    // The list sorts by its column names; this translates such a name into the field to be used in
    // the SQL.
    Lijst->OnSetVeldNaam = [](QString& veld) { veld = KiesGebruikerSorteerVeld(veld); };
    // This handler reads the check boxes, which are created further down, so no query may run
    // before the constructor has finished. Without a data module the SQL stays as it was.
    Lijst->OnSetSQLStr = [this](QString& sql) {
        TTavDataModule* dm = GetDataModule();
        if (!dm) return;
        sql = KiesGebruikerSQL(cbOudMedewerkers->isChecked(), cbAlleKantoren->isChecked(),
                               ModuleStaat(*dm).HuidigeGebruiker.KantoorID);
    };
    Lijst->OnDblClick = [this] { Kies(); };
    indeling->addWidget(Lijst);
    auto* keuzes = new QHBoxLayout;
    cbOudMedewerkers = new QCheckBox(QStringLiteral("Inclusief oud-medewerkers"), this);
    cbAlleKantoren = new QCheckBox(QStringLiteral("Alle kantoren"), this);
    keuzes->addWidget(cbOudMedewerkers);
    keuzes->addWidget(cbAlleKantoren);
    keuzes->addStretch();
    indeling->addLayout(keuzes);
    auto* knoppen = new QHBoxLayout;
    bbHelp = VoegKnopToe(knoppen, QStringLiteral("&Help"), "bbHelp");
    knoppen->addStretch();
    bbNiemand = VoegKnopToe(knoppen, QStringLiteral("Niemand kiezen"), "bbNiemand");
    bbOk = VoegKnopToe(knoppen, QStringLiteral("OK"), "bbOk");
    bbOk->setDefault(true);
    bbAnnuleren = VoegKnopToe(knoppen, QStringLiteral("Annuleren"), "bbAnnuleren");
    indeling->addLayout(knoppen);
    // The boxes only influence the SQL when it is built, so each change has to run the query
    // again.
    connect(cbOudMedewerkers, &QCheckBox::toggled, this, &TdlgKiesGebruiker::VoerLijstUit);
    connect(cbAlleKantoren, &QCheckBox::toggled, this, &TdlgKiesGebruiker::VoerLijstUit);
    connect(bbOk, &QPushButton::clicked, this, &TdlgKiesGebruiker::Kies);
    connect(bbNiemand, &QPushButton::clicked, this, [this] {
        // Nobody is a real choice: id 0 with result 1, so KiesGebruiker returns true and the
        // caller's user is cleared.
        if (m_id) *m_id = 0;
        done(1);
    });
    connect(bbAnnuleren, &QPushButton::clicked, this, [this] { done(2); });
    connect(bbHelp, &QPushButton::clicked, this, [] {
        if (HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(QStringLiteral("Kies_gebruiker"));
    });
}

// The start parameter points to a qint32 that serves both ways: its value selects the starting row
// and the choice is written back to it. It may be null, in which case nothing is preselected or
// stored.
void TdlgKiesGebruiker::EersteKeerGetoond(void* startParameter)
{
    m_id = static_cast<qint32*>(startParameter);
    TTavDataModule* dm = GetDataModule();
    if (!dm || !dm->IsVerbonden()) return;
    cbOudMedewerkers->setVisible(HeeftOudMedewerkers(*dm));
    // With a single office the box would make no difference, so it is hidden.
    cbAlleKantoren->setVisible(AantalKantoren(*dm) > 1);
    VoerLijstUit();
    // Comes after the query, because the row of the given id can be found only once the list is
    // filled; 0 means there is no current user to look for.
    if (m_id && *m_id != 0) Lijst->GaNaarID(*m_id);
}

void TdlgKiesGebruiker::VoerLijstUit()
{
    TTavDataModule* dm = GetDataModule();
    if (!dm || !dm->IsVerbonden()) return;
    // The list is initialised once, before its first query; later calls only run the query again.
    if (!Lijst->Geinitialiseerd()) Lijst->Initialiseer();
    Lijst->VoerQueryUit();
    // Makes the first row current when the query left none, so that OK works at once. An empty
    // list keeps no current row.
    if (Lijst->RijAantal() > 0 && Lijst->HuidigeRij() < 0) Lijst->setCurrentIndex(Lijst->model()->index(0, 1));
}

void TdlgKiesGebruiker::Kies()
{
    const int rij = Lijst->HuidigeRij();
    // Without a row the user gets a warning and the dialog stays open, with the caller's variable
    // unchanged.
    if (Lijst->RijAantal() == 0 || rij < 0) {
        ToonMelding(QStringLiteral("Geen gebruiker geselecteerd!"), TMsgDlgType::mtWarning, mb::OK, 0);
        return;
    }
    if (m_id) *m_id = static_cast<qint32>(Lijst->Waarde(rij, QStringLiteral("ID")).toLongLong());
    done(1);
}

// Puts the remembered state back on every hide, whichever button closed the dialog.
void TdlgKiesGebruiker::hideEvent(QHideEvent* e)
{
    AangifteGewijzigd() = m_gewijzigd;
    TTavDlgForm::hideEvent(e);
}

bool KiesGebruiker(QWidget* eigenaar, qint32& gebruikerID)
{
    // The dialog works on a copy, so gebruikerID keeps its value unless a choice was confirmed.
    qint32 keuze = gebruikerID;
    TdlgKiesGebruiker* dialoog = nullptr;
    int resultaat = 0;
    // A dialog as owner runs the chooser itself; any other owner, or none, leaves it to the main
    // form. If there is no main form either, resultaat stays 0 and the function returns false.
    if (auto* dlg = qobject_cast<TTavDlgForm*>(eigenaar))
        resultaat = dlg->DoeModaleDialoog(dialoog, &keuze);
    else if (TTavHoofdForm* hoofd = HoofdForm())
        resultaat = hoofd->DoeModaleDialoog(dialoog, &keuze);
    if (resultaat != 1) return false;
    gebruikerID = keuze;
    return true;
}
