/*
 * Builds the "Algemeen" screen, a stack of pages on which the workflow of one return is followed
 * and moved on. The constructor makes the widgets once; after that KoppelVariabelen looks up the
 * return of the current person and fills Status from it, and NaVerversen draws the visible page
 * from that shared object. AangifteID and AangifteGeladen tell whether Status can be used, and
 * Herladen forces a refill for the same return. Clicks go through the hooks in
 * StatusSchermDiensten, so the dialogs must be registered first, and then ask for a reload with
 * StartLaden. Database work starts from Dm(), which gives null without a connection.
 */
#include "screens/statusform.h"

#include "screens/statusdialogen.h"

#include "calc/invoernummers.h"
#include "calc/rekenvariabelen.h"
#include "controls/kolomwaarden.h"
#include "controls/labelsform.h"
#include "controls/tavdblijstform.h"
#include "database/aangifteinfo.h"
#include "database/beheerderrechten.h"
#include "database/codetabellen.h"
#include "database/datamodule.h"
#include "database/documenten.h"
#include "database/gebruikers.h"
#include "database/klantenlijst.h"
#include "database/modulestaat.h"
#include "database/rechten.h"
#include "filing/rvxformdll.h"
#include "filing/verzendstatusbijwerken.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/tavinifile.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "shell/orvhoofdform.h"
#include "workflow/planninginstellingen.h"
#include "workflow/statusscherm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// One row of kPaginas. The index of a row doubles as page number: WisHelpOnderwerp indexes the
// table with HuidigePagina(), BouwToc stores the index in PaginaIndex, and the constructor picks
// rows by the p... constants. A page that is moved or inserted must therefore change in the table,
// the constants and the constructor together.
struct TPaginaDef {
    const char* naam;
    const char* toc;
    const char* zoekwoorden;
    const char* help;
};
// The pages in their order, with their table-of-contents entries.
constexpr TPaginaDef kPaginas[] = {
    {"Status", "Status aangifte",
     "actuele~huidigetaak~afronden~afbreken~opvragen~gegevens~voorbereiden~invoeren~controleren~accorderingklant~"
     "verzenden~gereed~aangiftestatus~uitgevoerddoor~afgerondop~toegewezenaan-afterondenvoor",
     "Aangiften_Klantscherm_Status"},
    {"GegevensAangifte", "Gegevens aangifte",
     "documentgroep~eigenschappen~beconnummer~kantoor~aangiftenaam~datum~aanmaak~wijziging~ontgrendelen~"
     "vergrendelen~alleen-lezen~read-only",
     "Aangiften_Klantscherm_Gegevens"},
    {"AssistentAccordant", "Assistent en accordant", "assistent~assistent2~accordant~gebruiker~medewerker~wijzigen",
     "Aangiften_Klantscherm_Assistent_en_Accordant"},
    {"Planning", "Planning aangifte",
     "planningaangifte~plandatum~taak~voorbereiden~invoeren~controleren~accorderingklant~verzenden~gereed~"
     "toegewezenaan-toewijzen~afterondenvoor~werklast~planmaand~uitsteltot~aangiftemedium~verzonden~gebruiker~"
     "medewerker",
     "Aangiften_Klantscherm_Planning"},
    {"Historie", "Statushistorie", "verloopstatusaangifte~gegevensopvragen~historie~geschiedenis~prullenbak~ontvangen",
     "Aangiften_Klantscherm_Historie"},
    {"EKAs", "SBA's en VIA's", "SBA~EKA~VIA~Aanslagen~Ontvangen", "Aangiften_Klantscherm_EKAs"},
    {"Documenten", "Documenten", "Verzendverslagen~aangiften", "Aangiften_Klantscherm_Documenten"},
};

// Without a name the label gets no object name, as with the fixed text "Huidige taak", which is
// not looked up or changed later.
TNewLabel* Label(QWidget* ouder, const QString& tekst, const QString& naam = {})
{
    auto* l = new TNewLabel(ouder);
    if (!naam.isEmpty()) l->setObjectName(naam);
    l->SetLabelOpmaak(loNormaal);
    l->SetCaption(tekst);
    return l;
}

// Returns 0 when the client cannot be read, and ZoekAangifteID takes that 0 as "no client" and
// searches no further.
qint32 KlantVan(int persoon)
{
    try {
        return Invoer(persoon, b_PersoonID);
    } catch (const std::exception&) {
        return 0;  // no return in memory
    }
}

}  // namespace

// The parent widget owns the button, so callers keep the pointer but do not delete it. The name is
// read as Latin-1 and has to stay plain ASCII or Latin-1.
QPushButton* StatusKnop(QWidget* ouder, const QString& tekst, const char* naam)
{
    auto* k = new QPushButton(tekst, ouder);
    k->setObjectName(QString::fromLatin1(naam));
    return k;
}

// Opens the file-local Label helper to the code that is outside this file's anonymous namespace.
TNewLabel* StatusLabel(QWidget* ouder, const QString& tekst, const QString& naam) { return Label(ouder, tekst, naam); }

// Turns "31122021" into "31-12-2021". An empty text or an impossible date such as "31022021" gives
// an empty string, which VerversStatus replaces by "(niet ingevuld)".
QString Weergavedatum(const QString& ddmmyyyy)
{
    const QDate d = QDate::fromString(ddmmyyyy, QStringLiteral("ddMMyyyy"));
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

// Keeps the old date when LeesGetypteDatum refuses the input. The error text it fills in is
// dropped here, so a caller that wants to tell the user has to find out for itself that the input
// was refused.
QString StatusDatum(const QString& invoer, const QString& oud)
{
    QString datum, fout;
    return LeesGetypteDatum(invoer, datum, fout) ? datum : oud;
}

// One shared set of hooks, made on the first call and returned by reference, so what is registered
// through one call is seen by the next. A hook can still be empty, which is why the click handlers
// test it before they call it.
TStatusSchermDiensten& StatusSchermDiensten()
{
    static TStatusSchermDiensten diensten;
    return diensten;
}

TsubFrmStatus::TsubFrmStatus(TTavHoofdForm* hoofd) : TOrvSubForm(hoofd), Status(std::make_unique<TStatusObject>())
{
    setObjectName(QStringLiteral("Algemeen"));
    auto* indeling = new QVBoxLayout(this);
    indeling->setContentsMargins(0, 0, 0, 0);
    nbAlgemeen = new QStackedWidget(this);
    nbAlgemeen->setObjectName(QStringLiteral("nbAlgemeen"));
    indeling->addWidget(nbAlgemeen);
    // The pages are made in the order of kPaginas, because the page number is used as an index
    // into that table elsewhere.
    BouwStatus(MaakPagina(QString::fromLatin1(kPaginas[pStatus].naam)));
    BouwGegevens(MaakPagina(QString::fromLatin1(kPaginas[pGegevens].naam)));
    BouwAssAcc(MaakPagina(QString::fromLatin1(kPaginas[pAssAcc].naam)));
    BouwPlanning(MaakPagina(QString::fromLatin1(kPaginas[pPlanning].naam)));
    BouwHistorie(MaakPagina(QString::fromLatin1(kPaginas[pHistorie].naam)));
    BouwEKAs(MaakPagina(QString::fromLatin1(kPaginas[pEKAs].naam)));
    BouwDocumenten(MaakPagina(QString::fromLatin1(kPaginas[pDocumenten].naam)));
    ZetNotebook(nbAlgemeen);
    // The lists run when their page is bound, not when they are shown.
    for (TTavDbLijst* l : {dblOpvragen, dblOpvraagHistory, dblStatusHistory, dblEKAs, dblDocumenten})
        l->GeenAutoQuery = true;
}

TsubFrmStatus::~TsubFrmStatus() = default;

// Returns the widget inside the scroll area, on which the Bouw... methods put their layout. The
// scroll area of the status page is recognised by the literal "Status", so that text must stay
// equal to the name in kPaginas.
QWidget* TsubFrmStatus::MaakPagina(const QString& naam)
{
    QScrollArea* schuif = ScrollPagina(nbAlgemeen, naam);
    if (naam == QLatin1String("Status")) sbxStatus = schuif;
    return schuif->widget();
}

// Gives null both when there is no data module and when it is not connected, so one null test
// covers the two cases for the callers.
TTavDataModule* TsubFrmStatus::Dm() const
{
    TTavDataModule* dm = GetDataModule();
    return dm && dm->IsVerbonden() ? dm : nullptr;
}

// ------------------------------------------------------------ Status page

void TsubFrmStatus::BouwStatus(QWidget* p)
{
    auto* r = new QGridLayout(p);
    r->setContentsMargins(24, BovenMargeOnderBalken(), 24, 16);
    r->setHorizontalSpacing(16);
    // Runs down the grid while the page is built. In a row with several widgets only the last one
    // added uses rij++, so a heading and its value land on the same line.
    int rij = 0;
    const char* koppen[4][2] = {{"LTaak", "Taak"}, {"Lstatus", "Status"}, {"LDatum", "Afgerond op"},
                                {"LMedewerker", "Uitgevoerd door"}};
    for (int k = 0; k < 4; ++k) {
        TNewLabel* kop = Label(p, QString::fromUtf8(koppen[k][1]), QString::fromLatin1(koppen[k][0]));
        kop->SetLabelOpmaak(loKolomKop);
        r->addWidget(kop, rij, k);
    }
    ++rij;
    // All rows are made empty in advance, and VerversStatus fills and shows only as many as there
    // are statuses. The names count from zero: LStatus2_1 is the status text in the third row.
    for (std::size_t i = 0; i < StatusLabels.size(); ++i) {
        for (std::size_t k = 0; k < 4; ++k) {
            TNewLabel* l = Label(p, QString(), QStringLiteral("LStatus%1_%2").arg(i).arg(k));
            StatusLabels[i][k] = l;
            r->addWidget(l, rij, static_cast<int>(k));
        }
        ++rij;
    }
    r->addWidget(Label(p, QStringLiteral("Huidige taak")), rij, 0);
    LHuidigeTaak = Label(p, QString(), QStringLiteral("LHuidigeTaak"));
    LHuidigeTaak->SetLabelOpmaak(loKleineKop);
    r->addWidget(LHuidigeTaak, rij++, 1, 1, 3);
    LPlanningsDatumKop = Label(p, QStringLiteral("Af te ronden voor"), QStringLiteral("LPlanningsDatumKop"));
    r->addWidget(LPlanningsDatumKop, rij, 0);
    LPlanningsDatum = Label(p, QString(), QStringLiteral("LPlanningsDatum"));
    r->addWidget(LPlanningsDatum, rij++, 1, 1, 3);
    LToegewezenAanKop = Label(p, QStringLiteral("Toegewezen aan"), QStringLiteral("LToegewezenAanKop"));
    r->addWidget(LToegewezenAanKop, rij, 0);
    LToegewezenAan = Label(p, QString(), QStringLiteral("LToegewezenAan"));
    r->addWidget(LToegewezenAan, rij++, 1, 1, 3);

    eeInfoStatusOPnieuw = new QLabel(StatusInfoRegels().join(QLatin1Char('\n')), p);
    eeInfoStatusOPnieuw->setObjectName(QStringLiteral("eeInfoStatusOPnieuw"));
    r->addWidget(eeInfoStatusOPnieuw, rij++, 0, 1, 4);
    auto* knoppen = new QHBoxLayout;
    bbAanslagen = StatusKnop(p, QStringLiteral("Aanslagen..."), "bbAanslagen");
    bbBezwaar = StatusKnop(p, QStringLiteral("Bezwaar en beroep"), "bbBezwaar");
    bbVoorgaandeTaak = StatusKnop(p, QStringLiteral("Taak afbreken..."), "bbVoorgaandeTaak");
    bbVolgendeTaak = StatusKnop(p, QStringLiteral("Taak afronden...."), "bbVolgendeTaak");
    // The four buttons share one handler that tells them apart by pointer. The lambda copies k; a
    // reference would dangle once the loop variable is gone.
    for (QPushButton* k : {bbAanslagen, bbBezwaar, bbVoorgaandeTaak, bbVolgendeTaak}) {
        knoppen->addWidget(k);
        connect(k, &QPushButton::clicked, this, [this, k] { bbVolgendeTaakClick(k); });
    }
    knoppen->addStretch();
    r->addLayout(knoppen, rij++, 0, 1, 4);

    Lgegevensklant = new QLabel(QStringLiteral("Op te vragen gegevens"), p);
    Lgegevensklant->setObjectName(QStringLiteral("Lgegevensklant"));
    r->addWidget(Lgegevensklant, rij++, 0, 1, 4);
    dblOpvragen = new TTavDbLijst(p);
    dblOpvragen->setObjectName(QStringLiteral("dblOpvragen"));
    dblOpvragen->Caption = QStringLiteral("Op te vragen gegevens");
    dblOpvragen->setMinimumHeight(88);
    r->addWidget(dblOpvragen, rij++, 0, 1, 4);
    eeOpvragen = new QLabel(QStringLiteral("Acties en benodigdheden zoals:\n- Opvragen van gegevens bij de klant\n"
                                           "- Fiscale vraag uitgezet bij fiscalist\n- Volmacht klant nog te ontvangen"),
                            p);
    eeOpvragen->setObjectName(QStringLiteral("eeOpvragen"));
    r->addWidget(eeOpvragen, rij++, 0, 1, 4);
    auto* opvraagKnoppen = new QHBoxLayout;
    bbToevoegen = StatusKnop(p, QStringLiteral("Toevoegen..."), "bbToevoegen");
    bbWijzigen = StatusKnop(p, QStringLiteral("Wijzigen..."), "bbWijzigen");
    LEerderOpgevraagd = StatusKnop(p, QStringLiteral("Eerdere acties..."), "LEerderOpgevraagd");
    opvraagKnoppen->addWidget(bbToevoegen);
    opvraagKnoppen->addWidget(bbWijzigen);
    opvraagKnoppen->addWidget(LEerderOpgevraagd);
    opvraagKnoppen->addStretch();
    r->addLayout(opvraagKnoppen, rij++, 0, 1, 4);
    // The stretch goes to the empty row below the last one, so spare height collects at the bottom
    // and does not pull the rows apart.
    r->setRowStretch(rij, 1);
    connect(bbToevoegen, &QPushButton::clicked, this, [this] { OpvraagClick(true); });
    connect(bbWijzigen, &QPushButton::clicked, this, [this] { OpvraagClick(false); });
    // Passes the screen's own object name, so the jump stays on this screen and only the page
    // changes to "Historie".
    connect(LEerderOpgevraagd, &QPushButton::clicked, this, [this] { Hoofd()->ToonSubForm(objectName(), QStringLiteral("Historie"), -1); });
}

void TsubFrmStatus::VerversStatus()
{
    // The labels are reused at each refresh, so text, tooltip, style and visibility are all reset
    // first. Otherwise a shorter list would leave old rows standing, and an earlier current status
    // would keep its heading style.
    for (auto& rij : StatusLabels)
        for (TNewLabel* l : rij) {
            l->SetCaption(QString());
            l->setToolTip(QString());
            l->SetLabelOpmaak(loNormaal);
            l->setVisible(false);
        }
    // Decided before the test on AangifteGeladen further down, so the buttons are also set when no
    // return is loaded.
    const TStatusKnoppen knoppen =
        BepaalStatusKnoppen(AangifteGeladen, Status->GetHuidigeTaakCode(), Status->GetStatusCode());
    bbAanslagen->setVisible(knoppen.Aanslagen);
    bbBezwaar->setVisible(knoppen.Bezwaar);
    bbVoorgaandeTaak->setVisible(knoppen.Afbreken);
    bbVolgendeTaak->setVisible(knoppen.Afronden);
    eeInfoStatusOPnieuw->setVisible(knoppen.Info);
    for (QWidget* w : {static_cast<QWidget*>(LHuidigeTaak), static_cast<QWidget*>(LPlanningsDatum),
                       static_cast<QWidget*>(LToegewezenAan), static_cast<QWidget*>(LPlanningsDatumKop),
                       static_cast<QWidget*>(LToegewezenAanKop)})
        w->setVisible(AangifteGeladen);
    if (!AangifteGeladen) return;

    TTavDataModule* dm = Dm();
    // Without a database each status maps to task code 0, so the rows can still be built from
    // Status alone.
    const auto taakVanStatus = [dm](int status) {
        return dm ? GetTaakCodeVanStatusCode(*dm, static_cast<qint16>(status)) : 0;
    };
    const std::vector<TStatusRij> rijen = StatusRijen(*Status, taakVanStatus);
    // Bounded by both sizes: with fewer statuses the remaining labels stay hidden, and statuses
    // beyond the last label row are not shown.
    for (std::size_t i = 0; i < rijen.size() && i < StatusLabels.size(); ++i) {
        const TStatusRij& r = rijen[i];
        const QString teksten[4] = {r.TaakTekst, r.StatusTekst, r.Datum, r.Gebruiker};
        for (std::size_t k = 0; k < 4; ++k) {
            StatusLabels[i][k]->SetCaption(teksten[k]);
            StatusLabels[i][k]->setVisible(true);
        }
        if (r.Huidig) StatusLabels[i][1]->SetLabelOpmaak(loKleineKop);
        if (!r.Opmerking.isEmpty()) StatusLabels[i][1]->setToolTip(r.Opmerking);
    }
    const TTavTaakRec huidig = Status->GetHuidigeTaak();
    LHuidigeTaak->SetCaption(huidig.TaakOmschrijving);
    const QString plan = Weergavedatum(huidig.PlanningsDatum);
    LPlanningsDatum->SetCaption(plan.isEmpty() ? QStringLiteral("(niet ingevuld)") : plan);
    // The name is only looked up with a connection and a nonzero user ID. No assignment and a name
    // that comes back empty both end up as "(niet toegewezen)".
    const QString naam = dm && huidig.ToegewezenAanID ? GetGebruikersNaam(*dm, huidig.ToegewezenAanID) : QString();
    LToegewezenAan->SetCaption(naam.isEmpty() ? QStringLiteral("(niet toegewezen)") : naam);
    // At task code 999 there is nothing left to plan or assign, so those two lines disappear while
    // the current task itself stays visible.
    const bool gereed = Status->GetHuidigeTaakCode() == 999;
    for (QWidget* w : {static_cast<QWidget*>(LPlanningsDatum), static_cast<QWidget*>(LToegewezenAan),
                       static_cast<QWidget*>(LPlanningsDatumKop), static_cast<QWidget*>(LToegewezenAanKop)})
        w->setVisible(!gereed);
}

// Handles finishing and breaking off a task as well as the assessment and objection buttons. The
// order is: refuse when another user holds the return, complete pending input, settle assessments
// and open requests when moving forward, and only then choose the next workflow step.
void TsubFrmStatus::bbVolgendeTaakClick(QPushButton* knop)
{
    // The screen is read-only only while another user has the return (taken
    // out or in use): its workflow moves on in his window, not beside it.
    if (TOrvSubForm::IsAlleenLezen()) {
        // Stays empty when there is no connection, the document is not found or no user is
        // recorded as holding the lock; the warning is then given without a name.
        QString houder;
        TTavDocumentRec doc;
        if (TTavDataModule* dm = Dm(); dm && GetDocument(*dm, Hoofd()->DocumentID, doc, true) && doc.LockGebruikerID != 0)
            houder = GetGebruikersNaam(*dm, doc.LockGebruikerID);
        ToonMelding(StatusAlleenVoorHouder(Hoofd()->Vergrendeling == 1, houder), TMsgDlgType::mtWarning, mb::OK, 0);
        return;
    }
    // Input that cannot be completed stops the click here, before anything in the workflow has
    // changed.
    if (!RondInvoerAf()) return;
    BewaarPlanning();
    // Only "Taak afbreken" goes back. The other three buttons count as forward and share the
    // checks below.
    const bool vooruit = knop != bbVoorgaandeTaak;
    TTavDataModule* dm = Dm();
    try {
        // Thrown inside the try, so it reaches the user as an ordinary error message and the
        // screen is still reloaded afterwards.
        if (!dm || !AangifteGeladen) throw ETavFout(QStringLiteral("Er is geen aangifte geladen."));
        if (vooruit) {
            qint32 aanslag = 0;
            bool toonAanslag = false;
            // At task code 900 any forward button leads to objection and appeal, whichever one was
            // clicked. The hook may return 0; then no assessment is opened, but toonAanslag still
            // ends the click without a new status.
            if (Status->GetHuidigeTaakCode() == 900) {
                if (!StatusSchermDiensten().bezwaarEnBeroep)
                    throw ETavFout(QStringLiteral("Bezwaar en beroep is hier niet beschikbaar."));
                aanslag = StatusSchermDiensten().bezwaarEnBeroep(AangifteID, 0);
                toonAanslag = true;
            } else if (knop == bbAanslagen) {
                // Without a stored assessment the task moves on below, as
                // finishing a task does (open requests, then the new status).
                aanslag = NieuwsteAanslagID(*dm, AangifteID);
                toonAanslag = aanslag != 0;
            }
            if (toonAanslag) {
                // Each call of toonAanslag returns the ID of the assessment to open next, and 0
                // ends the loop. If showing 12 returns 15 and showing 15 returns 0, two windows
                // appear one after the other. The hook is only required when there is an ID to
                // show.
                if (aanslag != 0 && !StatusSchermDiensten().toonAanslag)
                    throw ETavFout(QStringLiteral("Het venster met aanslaggegevens is niet beschikbaar."));
                while (aanslag != 0) aanslag = StatusSchermDiensten().toonAanslag(aanslag);
                StartLaden();
                return;
            }
            // Asked only when moving forward, and only for the current task: breaking a task off
            // is not held up by open requests.
            const QStringList open = OpenOpvraagRegels(*dm, AangifteID, Status->GetHuidigeTaakCode());
            if (!open.isEmpty()) {
                // The task cannot be finished while requests are open.
                ToonResultatenMetKop(open, QStringLiteral("Uit te voeren acties, te ontvangen gegevens"));
                StartLaden();
                return;
            }
        }
        // The two QAction cases hand over to an existing command of the main window and do nothing
        // when that action is not found. Only NieuweStatus opens the status dialog from here.
        switch (BepaalStatusStap(vooruit, Status->GetStatusCode(), Status->IsTaakActief(2))) {
        case TStatusStap::Verzendbestanden:
            if (QAction* a = OrvHoofd()->Actie(QStringLiteral("axVerzendbestandMaken"))) a->trigger();
            break;
        case TStatusStap::AkkoordKlant:
            if (QAction* a = OrvHoofd()->Actie(QStringLiteral("axTerugkoppelingKlant"))) a->trigger();
            break;
        case TStatusStap::NieuweStatus:
            if (!StatusSchermDiensten().nieuweStatus)
                throw ETavFout(QStringLiteral("Het venster voor een nieuwe status is niet beschikbaar."));
            StatusSchermDiensten().nieuweStatus(AangifteID, vooruit);
            break;
        }
    } catch (const std::exception& e) {
        FoutMelding(FoutTekst(e));
    }
    // Reached after success and after an error alike. The dialog may have changed the workflow
    // while the ID stayed the same, and without this flag KoppelVariabelen could keep the old
    // Status on pages other than status and planning.
    Herladen = true;
    StartLaden();
}

// Serves both "Toevoegen" and "Wijzigen". The dialog works on a local record, which is stored only
// when the hook returns true, so cancelling leaves the database as it was.
void TsubFrmStatus::OpvraagClick(bool toevoegen)
{
    TTavDataModule* dm = Dm();
    if (!dm || !AangifteGeladen) return;
    if (!RondInvoerAf()) return;
    TTavOpvraagRec rec;
    try {
        if (toevoegen) {
            // A new request starts at the task the return is in now, with the client as the party
            // to ask.
            rec.Nieuw = true;
            rec.AangifteID = AangifteID;
            rec.TaakCode = Status->GetHuidigeTaakCode();
            rec.OpvragenBij = QStringLiteral("Klant");
        } else {
            // The request to change comes from the list on the visible page, so on the history
            // page the selection in the upper status page list is ignored.
            TTavDbLijst* lijst = HuidigePagina() == pHistorie ? dblOpvraagHistory : dblOpvragen;
            // No usable selection, or a request that can no longer be read: the list is run again
            // to show the present state, and no dialog opens.
            if (!GetOpvraag(*dm, static_cast<qint32>(lijst->GetHuidigID()), rec)) {
                lijst->VoerQueryUit();
                return;
            }
        }
        if (!StatusSchermDiensten().opvragen)
            throw ETavFout(QStringLiteral("Het venster voor acties en benodigdheden is niet beschikbaar."));
        if (StatusSchermDiensten().opvragen(rec)) BergOpvraag(*dm, rec);
    } catch (const std::exception& e) {
        FoutMelding(FoutTekst(e));
    }
    (HuidigePagina() == pHistorie ? dblOpvraagHistory : dblOpvragen)->VoerQueryUit();
}

// -------------------------------------------------------------- lifecycle

void TsubFrmStatus::Initialiseer()
{
    // Set before the work, so a step that fails is not tried again at each start of the screen.
    Geinitialiseerd = true;
    // Client-year rows left without the send date of an accepted return get it.
    if (TTavDataModule* dm = Dm()) {
        // An error is reported and swallowed, so the rest of the set-up goes on.
        VoerUitNaFout([dm] { CorrigeerVerzenddatums(*dm); }, QString());
        ShowStatusErrorList();
    }
    bbOvernemenVanAangever->setVisible(false);
    cbxOokVoorPartner->setVisible(false);
    // Without a stored setting the box starts unticked. Without user settings at all it keeps the
    // state it was built with.
    if (TTavIniFile* ini = Hoofd()->GebruikersInstellingen())
        cbxAlleenHuidig->setChecked(ini->ReadBool(QStringLiteral("Algemeen"), QStringLiteral("AlleenHuidig"), false));
}

// persoon indexes KlantIDs, which is filled for 0 and 1 only. The status lines of the main window
// are asked first, and the search by client runs only when they give 0.
qint32 TsubFrmStatus::ZoekAangifteID(int persoon) const
{
    if (KlantIDs[static_cast<std::size_t>(persoon)] == 0) return 0;
    qint32 id = OrvHoofd()->StatusRegels.GetAangifteIDs(persoon);
    // The leading :: is needed: inside the class the plain name finds this method, which hides the
    // free function with five arguments.
    if (id == 0) id = ::ZoekAangifteID(KlantIDs[static_cast<std::size_t>(persoon)], 1, 40, 2021, 0);
    return id;
}

void TsubFrmStatus::StartSubForm(int paginaNummer)
{
    if (!Geinitialiseerd) Initialiseer();
    // Filled before the base class starts the page, so that lookups during the start use the
    // clients of the return now in memory.
    KlantIDs = {KlantVan(0), KlantVan(1)};
    // Send files made while the return waits for the client's approval.
    bool gemaakt = false;
    try {
        gemaakt = AlgemeenAntwoord(aantw::J_GereedVoorVerzending) == QLatin1String("j");
    } catch (const std::exception&) {
        // no return in memory
    }
    // Also runs when the answer could not be read: gemaakt is then still false and the label is
    // hidden.
    LVerzendbestand->setVisible(gemaakt);
    if (TTavDataModule* dm = Dm()) {
        // Each of these steps catches its own errors, so a failure in one does not keep the other,
        // or the page itself, from starting.
        VoerUitNaFout([this] { LaadAssAcc(); }, QStringLiteral("Fout bij laden assistent/accordant:\r\n"));
        if (RvxFormDLL() && RvxFormDLL()->GetRvxMode() == QLatin1String("Classic"))
            VoerUitNaFout([dm] { VerwerkStatusbestanden(*dm); }, QString());
    }
    TOrvSubForm::StartSubForm(paginaNummer);
}

void TsubFrmStatus::VerlaatSubform()
{
    BewaarPlanning();
    TOrvSubForm::VerlaatSubform();
}

// Leaving a page is the moment to store the planning, never a reason to refuse: the answer is true
// in each case.
bool TsubFrmStatus::MagPaginaVerlaten()
{
    BewaarPlanning();
    return true;
}

// Only a request to become read-only can be ignored, namely when Vergrendeling is 0. Any other
// value, and each request to lift the read-only state, goes on to the base class.
void TsubFrmStatus::ZetAlleenLezen(bool alleenLezen)
{
    // A return that is merely locked keeps its workflow going here.
    if (alleenLezen && Hoofd() && Hoofd()->Vergrendeling == 0) return;
    TOrvSubForm::ZetAlleenLezen(alleenLezen);
}

// The page with the return's data follows the main window's AlleenLezen, even where ZetAlleenLezen
// kept that state from the base class. The other pages use the base answer, and
// bbVolgendeTaakClick calls the base version directly so that this stricter rule does not stop the
// workflow.
bool TsubFrmStatus::IsAlleenLezen() const
{
    if (HuidigePagina() == pGegevens && Hoofd() && Hoofd()->AlleenLezen) return true;
    return TOrvSubForm::IsAlleenLezen();
}

bool TsubFrmStatus::ActieToegestaan(int soort) const
{
    // Only the fields needed for the asked kind are filled: 5 uses dorlinAanwezig and 6 the
    // database rights. For 6 without a connection the defaults of the record go to
    // StatusActieToegestaan.
    TStatusActieRecht r;
    if (soort == 5) r.dorlinAanwezig = Hoofd() && Hoofd()->DorlinAanwezig();
    if (TTavDataModule* dm = soort == 6 ? Dm() : nullptr) {
        r.beveiligd = IsBeveiligdeDatabase(*dm);
        r.klantfilter = KlantfilterActief(*dm);
        r.beheerder = IsSysteemBeheerder(*dm);
        // Passed as a function, so the client list is only consulted if the rule gets that far. It
        // captures this and dm and is meant for use during this call only.
        r.klantInLijst = [this, dm] {
            return KlantInLijstGebruiker(*dm, KlantVan(Persoon()), static_cast<qint32>(ModuleStaat(*dm).HuidigeGebruiker.ID));
        };
    }
    return soort == 5 || soort == 6 ? StatusActieToegestaan(soort, r) : TOrvSubForm::ActieToegestaan(soort);
}

void TsubFrmStatus::WisHelpOnderwerp()
{
    const int pagina = HuidigePagina();
    // The range test also catches a negative page number, for which the topic is cleared so that
    // the help of an earlier page does not linger.
    BindingStatus().HelpOnderwerp =
        pagina >= 0 && pagina < static_cast<int>(std::size(kPaginas)) ? QString::fromLatin1(kPaginas[pagina].help)
                                                                       : QString();
}

void TsubFrmStatus::BouwToc()
{
    TTocRec scherm;
    scherm.Titel = QStringLiteral("Algemeen");
    scherm.Niveau = 1;
    // The screen itself is the parent entry and points to no page; the pages follow one level
    // deeper with their own index, such as 3 for "Planning aangifte".
    scherm.PaginaIndex = -1;
    TocRecords().VoegToe(scherm);
    for (int i = 0; i < static_cast<int>(std::size(kPaginas)); ++i) {
        TTocRec rec;
        rec.Titel = QString::fromUtf8(kPaginas[i].toc);
        rec.Trefwoorden = QString::fromUtf8(kPaginas[i].zoekwoorden);
        rec.Niveau = 2;
        rec.PaginaIndex = i;
        TocRecords().VoegToe(rec);
    }
}

void TsubFrmStatus::KoppelVariabelen()
{
    TOrvSubForm::KoppelVariabelen();
    // Runs while KlantIDs, AangifteID and Status still describe the previous return; a few lines
    // further they may belong to another one.
    BewaarPlanning();
    KlantIDs = {KlantVan(0), KlantVan(1)};
    TTavDataModule* dm = Dm();
    // Stays 0 without a connection, without a client or when the lookup fails, and each of these
    // leads to the branch that marks the return as not loaded.
    qint32 id = 0;
    if (dm)
        VoerUitNaFout([&] { id = ZoekAangifteID(Persoon()); }, QStringLiteral("fout in GetAangifteIDs: \r\n"));
    const int pagina = HuidigePagina();
    if (id != 0) {
        // The status and planning pages refill on each binding, so they show changes made
        // elsewhere. Other pages keep Status as long as the ID is the same, no reload was asked
        // and the last fill succeeded.
        if (pagina == pStatus || pagina == pPlanning || id != AangifteID || Herladen || !AangifteGeladen) {
            VoerUitNaFout(
                [&] {
                    // A fill that fails leaves no return loaded.
                    AangifteGeladen = false;
                    // AangifteID and AangifteGeladen get their values back only after
                    // VulstatusObject has returned. If it throws, both stay cleared and the next
                    // binding tries again, even though Herladen is reset below.
                    AangifteID = 0;
                    Status->Sorteren = true;
                    Status->VulstatusObject(id);
                    AangifteID = id;
                    AangifteGeladen = true;
                },
                QString());
            Herladen = false;
        }
        if (pagina == pPlanning && AangifteGeladen) LaadPlanning();
    } else {
        AangifteID = 0;
        AangifteGeladen = false;
    }
    // Comes after the ID has been settled for both branches, so the lists are also run when no
    // return was found.
    VoerLijstenUit();
    if (pagina == pPlanning) KoppelPlanning();
}

void TsubFrmStatus::NaVerversen()
{
    TOrvSubForm::NaVerversen();
    ToonPersoonTabs(HeeftPartner());
    // Without a return all six widgets are hidden. With one, only the heading and "Toevoegen" are
    // switched on below; this method does not touch the visibility of the other four.
    for (QWidget* w : {static_cast<QWidget*>(dblOpvragen), static_cast<QWidget*>(bbToevoegen),
                       static_cast<QWidget*>(bbWijzigen), static_cast<QWidget*>(eeOpvragen),
                       static_cast<QWidget*>(Lgegevensklant), static_cast<QWidget*>(LEerderOpgevraagd)})
        if (!AangifteGeladen) w->setVisible(false);
    if (AangifteGeladen) {
        bbToevoegen->setVisible(true);
        Lgegevensklant->setVisible(true);
    }
    // Only four pages have labels or fields to redraw here. The history, SBA and document pages
    // fall under default; KoppelVariabelen has run the lists by then.
    switch (HuidigePagina()) {
    case pStatus: VerversStatus(); break;
    case pGegevens: VerversGegevens(); break;
    case pAssAcc: VerversAssAcc(); break;
    case pPlanning: VerversPlanning(); break;
    default: break;
    }
}

// Runs the work, shows an exception as a message under the given heading and then returns
// normally. The caller is not told of the failure and has to see it from its own state, as
// KoppelVariabelen does with an id that is still 0. Only exceptions derived from std::exception
// are caught.
void TsubFrmStatus::VoerUitNaFout(const std::function<void()>& werk, const QString& kop)
{
    try {
        werk();
    } catch (const std::exception& e) {
        FoutMelding(kop + FoutTekst(e));
    }
}

void RegistreerStatusScherm()
{
    // Fills the dialog hooks before the screen can be made; with an empty hook the buttons only
    // answer that the window is not available.
    RegistreerStatusDialogen();
    RegistreerSectieScherm(QStringLiteral("Algemeen"), [](TTavHoofdForm* hoofd) { return new TsubFrmStatus(hoofd); });
}
