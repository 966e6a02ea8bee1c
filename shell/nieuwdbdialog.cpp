/*
 * Passes one record, m_param, through two pages: EersteKeerGetoond binds and clears it, page 0
 * puts a client ID in it and page 1 adds the name. Volgende moves on only once that ID is
 * non-zero; Voltooien then checks for an existing return, checks the name, writes the document
 * group and closes, in that order. Exceptions from these two steps become messages, so a failure
 * leaves the wizard open. While a nested window runs, m_melding is raised, and event() reads it to
 * handle the loss of activation differently.
 */
#include "shell/nieuwdbdialog.h"

#include "controls/maakkeuzedialog.h"
#include "database/beheerderrechten.h"
#include "database/datamodule.h"
#include "database/klantopzoeken.h"
#include "database/rechten.h"
#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"
#include "foundation/tavfout.h"
#include "shell/documentgroepkeuze.h"
#include "shell/kiespersoondialog.h"
#include "shell/openaangifte.h"
#include "shell/tavdbhoofdform.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Throws rather than returning null, so callers can dereference the result at once. It belongs
// under a try: Volgende and Voltooien catch it for the steps they call, and ControleerNaam catches
// it itself.
TTavDataModule* Verbonden()
{
    TTavDataModule* dm = GetDataModule();
    if (!dm || !dm->IsVerbonden()) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
    return dm;
}

}  // namespace

TdlgNieuwDb::TdlgNieuwDb(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgNieuwDb"));
    setWindowTitle(QStringLiteral("Wizard nieuwe aangifte"));
    resize(520, 300);
    auto* indeling = new QVBoxLayout(this);
    Paginas = new QStackedWidget(this);
    indeling->addWidget(Paginas);

    tshKiesAangever = new QWidget(Paginas);
    tshKiesAangever->setObjectName(QStringLiteral("tshKiesAangever"));
    {
        auto* pagina = new QVBoxLayout(tshKiesAangever);
        auto* groep = new QGroupBox(QStringLiteral("Aangever kiezen"), tshKiesAangever);
        groep->setObjectName(QStringLiteral("rgKiesAangever"));
        auto* keuzes = new QVBoxLayout(groep);
        rbNieuwPersoon = new QRadioButton(QStringLiteral("Voer aangever als een nieuw persoon in"), groep);
        rbNieuwPersoon->setObjectName(QStringLiteral("rbNieuwPersoon"));
        rbKiesPersoon = new QRadioButton(QStringLiteral("Kies aangever uit de personen in de database"), groep);
        rbKiesPersoon->setObjectName(QStringLiteral("rbKiesPersoon"));
        keuzes->addWidget(rbNieuwPersoon);
        keuzes->addWidget(rbKiesPersoon);
        pagina->addWidget(groep);
        pagina->addStretch();
    }
    Paginas->addWidget(tshKiesAangever);

    tshNaamAangifte = new QWidget(Paginas);
    tshNaamAangifte->setObjectName(QStringLiteral("tshNaamAangifte"));
    {
        auto* velden = new QFormLayout(tshNaamAangifte);
        LNaamaangever = new QLabel(tshNaamAangifte);
        LNaamaangever->setObjectName(QStringLiteral("LNaamaangever"));
        velden->addRow(QStringLiteral("Aangever"), LNaamaangever);
        kgNaamAangifte = new QLineEdit(tshNaamAangifte);
        kgNaamAangifte->setObjectName(QStringLiteral("kgNaamAangifte"));
        kgNaamAangifte->setMaxLength(kMaxAangifteNaam);
        // The validator only limits what can be typed; the decision on the name falls in
        // ControleerNaam. The edit is its parent and so deletes it.
        kgNaamAangifte->setValidator(
            new QRegularExpressionValidator(QRegularExpression(AangifteNaamPatroon()), kgNaamAangifte));
        velden->addRow(QStringLiteral("Naam nieuwe aangifte"), kgNaamAangifte);
        LOpslagtabel = new QLabel(QStringLiteral("Documentgroep"), tshNaamAangifte);
        cbxOpslagtabel = new QComboBox(tshNaamAangifte);
        cbxOpslagtabel->setObjectName(QStringLiteral("cbxOpslagtabel"));
        velden->addRow(LOpslagtabel, cbxOpslagtabel);
    }
    Paginas->addWidget(tshNaamAangifte);

    auto* knoppen = new QHBoxLayout;
    bbHelp = VoegKnopToe(knoppen, QStringLiteral("&Help"), "bbHelp");
    knoppen->addStretch();
    bbVorige = VoegKnopToe(knoppen, QStringLiteral("Vorige"), "bbVorige");
    bbVolgende = VoegKnopToe(knoppen, QStringLiteral("Volgende"), "bbVolgende");
    bbVoltooien = VoegKnopToe(knoppen, QStringLiteral("Voltooien"), "bbVoltooien");
    bbCancel = VoegKnopToe(knoppen, QStringLiteral("Annuleren"), "bbCancel");
    indeling->addLayout(knoppen);

    connect(bbVorige, &QPushButton::clicked, this, &TdlgNieuwDb::Vorige);
    connect(bbVolgende, &QPushButton::clicked, this, &TdlgNieuwDb::Volgende);
    connect(bbVoltooien, &QPushButton::clicked, this, &TdlgNieuwDb::Voltooien);
    // The record may already hold a client ID at this point, as it is filled page by page. Only
    // the dialog result tells the caller whether to use it.
    connect(bbCancel, &QPushButton::clicked, this, [this] { done(mr::Cancel); });
    connect(bbHelp, &QPushButton::clicked, this, [] {
        if (HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(QStringLiteral("nieuwe_aangifte_starten"));
    });
    // m_param is still null here, which page 0 allows because it doesn't read the record.
    ToonPagina(0);
}

// The start parameter must point to a TNieuwDbParam that outlives the window, since the cast can't
// check the type and later steps write through the pointer. Without one the dialog uses its own
// m_eigen. The record is emptied first, so an ID or name the caller left in it has no effect.
void TdlgNieuwDb::EersteKeerGetoond(void* startParameter)
{
    m_param = startParameter ? static_cast<TNieuwDbParam*>(startParameter) : &m_eigen;
    m_param->KlantID = 0;
    m_param->DocumentID = 0;
    m_param->Naam.clear();
    if (auto* hoofd = dynamic_cast<TTavDbHoofdForm*>(HoofdForm())) {
        if (SoortDocument.isEmpty()) SoortDocument = hoofd->Toepassing;
        // The lambda keeps a plain pointer to the main window, which must therefore exist as long
        // as this function can be called.
        if (!DocumentBestandsnaam)
            DocumentBestandsnaam = [hoofd](const QString& naam) { return hoofd->DocumentBestandsnaam(naam); };
    }
    rbNieuwPersoon->setChecked(true);
    bool beveiligd = false;
    TTavDataModule* dm = GetDataModule();
    // The group list is filled only for a secured database; otherwise label and list are both
    // hidden. An error text from the lookup is shown after the list is filled, and the wizard
    // still opens.
    if (dm && dm->IsVerbonden() && IsBeveiligdeDatabase(*dm)) {
        beveiligd = true;
        const TDocumentgroepKeuze keuze = DocumentgroepenVoorKeuze(*dm, GetOpslagtabel(*dm));
        cbxOpslagtabel->clear();
        cbxOpslagtabel->addItems(keuze.Groepen);
        cbxOpslagtabel->setCurrentIndex(keuze.Index);
        if (!keuze.Fout.isEmpty()) Meld(keuze.Fout, TMsgDlgType::mtError, mb::OK);
    }
    LOpslagtabel->setVisible(beveiligd);
    cbxOpslagtabel->setVisible(beveiligd);
    ToonPagina(0);
}

void TdlgNieuwDb::ToonPagina(int pagina)
{
    Paginas->setCurrentIndex(pagina);
    bbVolgende->setVisible(pagina == 0);
    bbVorige->setVisible(pagina == 1);
    bbVoltooien->setVisible(pagina == 1);
    // The default button follows the visible one, so Enter means Volgende on page 0 and Voltooien
    // on page 1.
    bbVolgende->setDefault(pagina == 0);
    bbVoltooien->setDefault(pagina == 1);
    if (pagina == 1) {
        QString naam;
        // The name is looked up again at each visit, because Vorige allows another client to be
        // chosen. A failed lookup leaves the label empty and still shows the page.
        if (TTavDataModule* dm = GetDataModule(); m_param && m_param->KlantID != 0 && dm && dm->IsVerbonden()) {
            try {
                GetKlantNaam(*dm, m_param->KlantID, naam);
            } catch (const std::exception& e) {
                naam.clear();
                FoutMelding(FoutTekst(e), true);
            }
        }
        LNaamaangever->setText(naam);
        kgNaamAangifte->setFocus();
    } else {
        (rbKiesPersoon->isChecked() ? rbKiesPersoon : rbNieuwPersoon)->setFocus();
    }
}

void TdlgNieuwDb::Volgende()
{
    // Page Down also calls this on page 1, where it must do nothing.
    if (!m_param || Paginas->currentIndex() != 0) return;
    if (!RondGridInvoerAf()) return;
    try {
        if (rbKiesPersoon->isChecked()) KiesPersoon();
        else InvoerenPersoon();
    } catch (const std::exception& e) {
        Meld(QStringLiteral("Fout bij selecteren persoon:\r\n") + FoutTekst(e), TMsgDlgType::mtError, mb::OK);
        return;
    }
    // The test is on the record, not on the outcome of the window just closed. With no client yet,
    // cancelling leaves 0 and page 0 stays. With client 12 chosen earlier, cancelling keeps 12 and
    // page 1 opens for that client.
    if (m_param->KlantID != 0) ToonPagina(1);
}

void TdlgNieuwDb::Vorige()
{
    if (Paginas->currentIndex() == 0) return;
    // Returning selects the chooser option, so the next Volgende opens the chooser with the
    // current client passed along.
    rbKiesPersoon->setChecked(true);
    ToonPagina(0);
}

void TdlgNieuwDb::KiesPersoon()
{
    // Called for its exception alone, so that the chooser doesn't open without a connection.
    Verbonden();
    TKiesPersoonRec rec;
    rec.KlantID = m_param->KlantID;
    TdlgKiesPersoon* kies = nullptr;
    // The chooser works on a local record, so the wizard's client changes only on OK with a
    // non-zero ID.
    if (DoeModaleDialoog(kies, &rec) == mr::OK && rec.KlantID != 0) m_param->KlantID = rec.KlantID;
}

// An ID of 0 asks the personal-data window for a new person, any other ID for an edit of that
// client. Answering No sets only the local copy to 0: with client 12 in the record, No followed by
// a cancelled entry leaves 12 in place.
void TdlgNieuwDb::InvoerenPersoon()
{
    TTavDataModule* dm = Verbonden();
    qint32 klant = m_param->KlantID;
    if (klant != 0) {
        QString naam;
        GetKlantNaam(*dm, klant, naam);
        if (Meld(QStringLiteral("Wilt u de gegevens van ") + naam + QStringLiteral(" bewerken?") + kCrLf +
                     QStringLiteral("(kies Nee voor het invoeren van een nieuwe klant)"),
                 TMsgDlgType::mtConfirmation, mb::Yes | mb::No) != mr::Yes)
            klant = 0;
    }
    if (!NawDialoog()) {
        Meld(QStringLiteral("Het venster Persoonlijke gegevens is in deze versie nog niet beschikbaar."),
             TMsgDlgType::mtInformation, mb::OK);
        return;
    }
    const bool vorig = m_melding;
    m_melding = true;
    const int resultaat = NawDialoog()(this, klant);
    m_melding = vorig;
    if (resultaat == mr::OK && klant != 0) m_param->KlantID = klant;
}

// False with `sluiten` set closes the wizard with OK; false without it keeps the wizard open.
// Database errors pass through to Voltooien, which reports them.
bool TdlgNieuwDb::ControleerBestaandeAangifte(bool& sluiten)
{
    sluiten = false;
    TBestaandeAangifte gevonden;
    if (!ZoekBestaandeAangifte(*Verbonden(), m_param->KlantID, gevonden)) return true;
    const bool vorig = m_melding;
    m_melding = true;
    const int keuze = MaakKeuzeUitTekst(BestaandeAangifteToelichting(gevonden), BestaandeAangifteVraag(),
                                        BestaandeAangifteOpties(), false);
    m_melding = vorig;
    switch (VerwerkBestaandeAangifteKeuze(keuze, gevonden.DocumentID, *m_param)) {
    case TBestaandeKeuzeVervolg::Sluiten:
        sluiten = true;
        return false;
    case TBestaandeKeuzeVervolg::NaamControle:
        return true;
    case TBestaandeKeuzeVervolg::Blijven:
        // The record was handed to the handling of the choice, so the ID is read afresh: 0 means a
        // declarant must be chosen again, otherwise the current page stays.
        if (m_param->KlantID == 0) ToonPagina(0);
        return false;
    }
    return false;
}

// False has two meanings: with a text in `melding` the name was refused and the caller shows why;
// with an empty text an error was already shown here. The trimmed name enters the record only when
// accepted.
bool TdlgNieuwDb::ControleerNaam(QString& melding)
{
    melding.clear();
    const QString naam = kgNaamAangifte->text().trimmed();
    try {
        TTavDataModule* dm = Verbonden();
        // Calling an empty std::function would throw an exception without a useful text, so its
        // absence is reported here first.
        if (!DocumentBestandsnaam || SoortDocument.isEmpty())
            throw ETavFout(QStringLiteral("Het hoofdvenster van de database ontbreekt"));
        melding = ControleerAangifteNaam(*dm, naam, DocumentBestandsnaam(naam), SoortDocument);
    } catch (const std::exception& e) {
        const bool vorig = m_melding;
        m_melding = true;
        ErrorMessage(QStringLiteral("Fout bij evalutie gegevens:") + kCrLf + FoutTekst(e), TMsgDlgType::mtError, mb::OK,
                     false, 0);
        m_melding = vorig;
        return false;
    }
    if (melding.isEmpty()) m_param->Naam = naam;
    return melding.isEmpty();
}

void TdlgNieuwDb::Voltooien()
{
    if (!m_param) return;
    if (m_param->KlantID == 0) {
        Meld(QStringLiteral("Geen aangever geselecteerd"), TMsgDlgType::mtWarning, mb::OK);
        ToonPagina(0);
        return;
    }
    try {
        bool sluiten = false;
        // This comes before the name check because a choice that closes the wizard needs neither a
        // typed name nor a document group.
        if (!ControleerBestaandeAangifte(sluiten)) {
            if (sluiten) done(mr::OK);
            return;
        }
    } catch (const std::exception& e) {
        Meld(FoutTekst(e), TMsgDlgType::mtError, mb::OK);
        return;
    }
    QString melding;
    if (!ControleerNaam(melding)) {
        if (!melding.isEmpty()) Meld(melding, TMsgDlgType::mtWarning, mb::OK);
        ToonPagina(1);
        return;
    }
    // The group is written last, after the name is accepted, so a refused name never changes it.
    // If writing fails the wizard stays open.
    try {
        if (TTavDataModule* dm = GetDataModule(); dm && IsBeveiligdeDatabase(*dm))
            ZetDocumentgroep(*dm, cbxOpslagtabel->currentText());
    } catch (const std::exception& e) {
        Meld(FoutTekst(e), TMsgDlgType::mtError, mb::OK);
        return;
    }
    done(mr::OK);
}

int TdlgNieuwDb::Meld(const QString& melding, TMsgDlgType soort, TMsgDlgButtons knoppen)
{
    // The previous value is put back instead of false, so a message inside another nested window
    // doesn't lower the flag too early.
    const bool vorig = m_melding;
    m_melding = true;
    const int antwoord = ToonMelding(melding, soort, knoppen, 0);
    m_melding = vorig;
    return antwoord;
}

bool TdlgNieuwDb::event(QEvent* e)
{
    // Only this one event skips TTavDlgForm's handling, and only while the flag is up; the rest
    // takes the normal route.
    if (m_melding && e->type() == QEvent::WindowDeactivate) return TTavBasisForm::event(e);
    return TTavDlgForm::event(e);
}

void TdlgNieuwDb::keyPressEvent(QKeyEvent* e)
{
    // Plain Page Up and Page Down turn the pages; with a modifier such as Ctrl they go to the base
    // class. The handlers check the current page themselves, so Page Up on page 0 has no effect.
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_PageUp) {
        Vorige();
        return;
    }
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_PageDown) {
        Volgende();
        return;
    }
    TTavDlgForm::keyPressEvent(e);
}
