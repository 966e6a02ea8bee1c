/*
 * Provides three modal dialogs around the status of a tax return: choosing a new status, assigning
 * its tasks to a user, and editing one request record. The status and task dialogs load their own
 * Status object from the return's ID and write through the database module when confirmed. The
 * request dialog instead edits a record owned by its caller and reports by its result whether that
 * record is to be kept. RegistreerStatusDialogen hangs all three on the shared
 * StatusSchermDiensten hooks, so it has to run before other screens call those hooks. The helpers
 * at the top give the dialogs their connection, current user and current person.
 */
#include "screens/statusdialogen.h"

#include "calc/invoernummers.h"
#include "calc/rekenvariabelen.h"
#include "clients/uitschatveldenopslag.h"
#include "controls/kiesdatumdialog.h"
#include "controls/kolomwaarden.h"
#include "controls/maskerinvoerform.h"
#include "database/codetabellen.h"
#include "database/datamodule.h"
#include "database/gebruikers.h"
#include "database/klantopzoeken.h"
#include "database/modulestaat.h"
#include "database/uitschatvelden.h"
#include "foundation/codekeuzedialog.h"
#include "foundation/codetabellen.h"
#include "foundation/errormessage.h"
#include "foundation/formhulp.h"
#include "foundation/tavfout.h"
#include "returndoc/persoonrecords.h"
#include "screens/afmeldenuitstel.h"
#include "screens/orvschermlogica.h"
#include "screens/statusform.h"
#include "shell/kiesgebruikerdialog.h"
#include "shell/orvhoofdform.h"
#include "shell/tavdbhoofdform.h"
#include "workflow/nieuwestatus.h"
#include "workflow/opvraag.h"
#include "workflow/planninginstellingen.h"
#include "workflow/taaktoewijzing.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Turns a missing or disconnected data module into an ETavFout, so callers can use the reference
// without a null check. It is evaluated anew on each call, which means a connection lost while a
// dialog is open is noticed at the next use.
TTavDataModule& Dm()
{
    TTavDataModule* dm = GetDataModule();
    if (!dm || !dm->IsVerbonden()) throw ETavFout(QStringLiteral("Geen verbinding met de database."));
    return *dm;
}

qint32 Ingelogd() { return static_cast<qint32>(ModuleStaat(Dm()).HuidigeGebruiker.ID); }

// Null when there is no main window or when it is of another type, so callers must test the result
// before using it.
TOrvHoofdForm* Orv() { return dynamic_cast<TOrvHoofdForm*>(HoofdForm()); }

// Falls back to person 0 without such a main window. The dialogs use 0 and 1 for the two persons
// and reach the other one as 1 - Persoon().
int Persoon() { return Orv() ? Orv()->HuidigePersoon() : 0; }

// Reads the client ID from the input of the given person. A standard exception while reading
// becomes 0, which the callers take as "no client", for instance when deciding whether there is a
// partner.
qint32 KlantVan(int persoon)
{
    try {
        return Invoer(persoon, b_PersoonID);
    } catch (const std::exception&) {
        return 0;
    }
}

QPushButton* Knop(QWidget* ouder, const QString& tekst, const char* naam)
{
    // The parent widget owns the button, so nothing here deletes it. The object name lets the
    // button be found independently of its caption.
    auto* k = new QPushButton(tekst, ouder);
    k->setObjectName(QString::fromLatin1(naam));
    return k;
}

// Asks whether the person's recorded send date is to be cleared.
bool VraagWisVerzenddatum(int persoon)
{
    // Anything other than Yes, including closing the message, counts as a refusal and keeps the
    // date.
    return ToonMelding(QStringLiteral("Klant: ") + PersoonNaam(persoon) +
                           QStringLiteral("\r\nWilt u de datum aangifte verzonden leegmaken?"),
                       TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) == mr::Yes;
}

QLineEdit* DatumVeld(QWidget* ouder, const char* naam)
{
    auto* e = new QLineEdit(ouder);
    e->setObjectName(QString::fromLatin1(naam));
    // Digits optional in every place, so that leaving a date typed with
    // fewer digits ("1-7-2021") reaches the reader.
    e->setInputMask(QStringLiteral("00-00-0000;_"));
    ZetMaskerCursorBijKlik(e);
    return e;
}


}  // namespace

// ------------------------------------------------------------ set status

TfrmNieuweStatus::TfrmNieuweStatus(qint32 aangifteID, bool vooruit, QWidget* eigenaar)
    : QDialog(eigenaar), m_aangifteID(aangifteID)
{
    setObjectName(QStringLiteral("frmNieuweStatus"));
    setWindowTitle(QStringLiteral("Status wijzigen"));
    Status.Sorteren = false;
    // Must come before the list of offered statuses is built below, because that list depends on
    // the current task code held in Status.
    Status.VulstatusObject(aangifteID);
    // Datum is kept as eight digits without separators, so 1 July 2021 is "01072021". ToonDatum
    // parses it with the same format; change both together.
    Datum = QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
    auto* r = new QVBoxLayout(this);
    auto* kop = new QFormLayout;
    LGebruiker = new QLabel(GetGebruikersNaam(Dm(), Ingelogd()), this);
    kop->addRow(QStringLiteral("Gebruiker"), LGebruiker);
    auto* datumRij = new QHBoxLayout;
    LDatum = new QLabel(this);
    LDatumWaarschuwing = new QLabel(QStringLiteral("??"), this);
    LDatumWaarschuwing->setObjectName(QStringLiteral("LDatumWaarschuwing"));
    bbDatum = Knop(this, QStringLiteral("wijzigen..."), "bbDatum");
    datumRij->addWidget(LDatum);
    datumRij->addWidget(LDatumWaarschuwing);
    datumRij->addWidget(bbDatum);
    kop->addRow(QStringLiteral("Datum"), datumRij);
    r->addLayout(kop);

    auto* groep = new QWidget(this);
    groep->setObjectName(QStringLiteral("rgNieuweStatus"));
    auto* g = new QVBoxLayout(groep);
    g->addWidget(new QLabel(QStringLiteral("Kies nieuwe status"), groep));
    rgNieuweStatus = new QButtonGroup(this);
    Statussen = AangebodenStatussen(Status.GetHuidigeTaakCode(), vooruit);
    for (std::size_t i = 0; i < Statussen.size(); ++i) {
        auto* knop = new QRadioButton(GetStatusOmschrijving(Dm(), static_cast<qint16>(Statussen[i])), groep);
        // The button ID is the index in Statussen, not the status code. KiesStatus and
        // GekozenStatus translate it back, so Statussen must not change after this loop.
        rgNieuweStatus->addButton(knop, static_cast<int>(i));
        g->addWidget(knop);
    }
    r->addWidget(groep);
    LNieuweStatus = new QLabel(this);
    LNieuweStatus->setObjectName(QStringLiteral("LNieuweStatus"));
    LVolgendeTaak = new QLabel(this);
    LVolgendeTaak->setObjectName(QStringLiteral("LVolgendeTaak"));
    LPartner = new QLabel(this);
    LPartner->setObjectName(QStringLiteral("LPartner"));
    cbxVergrendelen = new QCheckBox(QStringLiteral("Aangifte vergrendelen"), this);
    cbxVergrendelen->setObjectName(QStringLiteral("cbxVergrendelen"));
    for (QWidget* w : {static_cast<QWidget*>(LNieuweStatus), static_cast<QWidget*>(LVolgendeTaak),
                       static_cast<QWidget*>(LPartner), static_cast<QWidget*>(cbxVergrendelen)}) {
        r->addWidget(w);
        // These stay hidden until KiesStatus knows which of them apply to the chosen status.
        w->setVisible(false);
    }
    r->addWidget(new QLabel(QStringLiteral("Opmerking"), this));
    eeOpmerking = new QPlainTextEdit(this);
    eeOpmerking->setObjectName(QStringLiteral("eeOpmerking"));
    r->addWidget(eeOpmerking);
    auto* knoppen = new QHBoxLayout;
    bbZetStatus = Knop(this, QStringLiteral("Zet status"), "bbZetStatus");
    bbZetStatus->setEnabled(false);
    auto* annuleren = Knop(this, QStringLiteral("Annuleren"), "bbAnnuleren");
    knoppen->addStretch();
    knoppen->addWidget(bbZetStatus);
    knoppen->addWidget(annuleren);
    knoppen->addWidget(HelpKnop(this, QStringLiteral("Status_wijzigen")));
    r->addLayout(knoppen);
    connect(rgNieuweStatus, &QButtonGroup::idClicked, this, [this](int id) { KiesStatus(id); });
    connect(bbZetStatus, &QPushButton::clicked, this, [this] { ZetStatus(); });
    connect(annuleren, &QPushButton::clicked, this, &QDialog::reject);
    connect(bbDatum, &QPushButton::clicked, this, [this] {
        // Works on a copy, so a date picker that is cancelled leaves Datum as it was.
        QString d = Datum;
        if (KiesDatum(d, 8)) Datum = d;
        ToonDatum();
    });
    ToonDatum();
}

void TfrmNieuweStatus::ToonDatum()
{
    LDatum->setText(Weergavedatum(Datum));
    LDatumWaarschuwing->setVisible(
        IsStatusDatumAfwijkend(QDate::fromString(Datum, QStringLiteral("ddMMyyyy")), QDate::currentDate()));
}

// Returns 0 when no button is checked: checkedId() is then -1, which fails the range test.
// ZetStatus relies on 0 meaning "nothing chosen".
int TfrmNieuweStatus::GekozenStatus() const
{
    const int id = rgNieuweStatus->checkedId();
    return id >= 0 && id < static_cast<int>(Statussen.size()) ? Statussen[static_cast<std::size_t>(id)] : 0;
}

// Runs on each click on a status and only updates the explanation on screen; the status itself is
// written in ZetStatus. An index outside the list is ignored.
void TfrmNieuweStatus::KiesStatus(int index)
{
    if (index < 0 || index >= static_cast<int>(Statussen.size())) return;
    const int status = Statussen[static_cast<std::size_t>(index)];
    TTavDataModule& dm = Dm();
    LNieuweStatus->setText(QStringLiteral("Nieuwe status: ") + GetStatusOmschrijving(dm, static_cast<qint16>(status)));
    // The next task is worked out from the candidate status, so the user sees the consequence
    // before confirming.
    LVolgendeTaak->setText(QStringLiteral("Volgende taak: ") +
                           GetCodeOmschrijving(dm, GetHuidgeTaakCode(dm, m_aangifteID, static_cast<qint16>(status)),
                                               QStringLiteral("TavTaakCode")));
    LNieuweStatus->setVisible(true);
    LVolgendeTaak->setVisible(true);
    const bool alleenLezen = HoofdForm() && HoofdForm()->AlleenLezen;
    // Locking is not offered when the document is already read-only, even for a status that
    // otherwise allows it.
    cbxVergrendelen->setVisible(BiedtVergrendelen(status) && !alleenLezen);
    // 1 - Persoon() turns 0 into 1 and 1 into 0. A client ID of 0 for that other person means
    // there is no partner to mention.
    const bool partner = KlantVan(1 - Persoon()) != 0;
    LPartner->setVisible(partner);
    if (partner)
        LPartner->setText(IsPartnerStatus(status)
                              ? QStringLiteral("Deze status wordt gezet voor zowel de aangever als de ") +
                                    HuidigePartnerSoortTekst().toLower()
                              : QStringLiteral("Deze status wordt alleen gezet voor ") + PersoonNaam(Persoon()));
    bbZetStatus->setEnabled(true);
}

// Asks its questions first, then gathers the send date changes as steps, hands these with the
// status to ZetNieuweStatus, and finally brings the open document in line. Each refusal returns
// early with the dialog still open, so the user can choose again.
void TfrmNieuweStatus::ZetStatus()
{
    const int status = GekozenStatus();
    if (status == 0) {
        ToonMelding(QStringLiteral("U heeft geen status geselecteerd"), TMsgDlgType::mtInformation, mb::OK, 0);
        return;
    }
    TTavHoofdForm* hoofd = HoofdForm();
    const bool alleenLezen = hoofd && hoofd->AlleenLezen;
    // The visibility test matters: a box ticked for one status keeps its tick when another status
    // hides it, and that old tick must not lock the document.
    const bool vergrendelen = cbxVergrendelen->isVisible() && cbxVergrendelen->isChecked();
    // The left side is tested first, so a status that needs no confirmation never brings up the
    // message.
    if (!IsStatusZonderBevestiging(status) &&
        ToonMelding(BevestigStatusTekst(status, GetStatusOmschrijving(Dm(), static_cast<qint16>(status)), alleenLezen,
                                        vergrendelen),
                    TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) != mr::Yes)
        return;
    // Status 2900 only records the decision; the user has to recreate or convert the return by
    // hand. Cancel stops here, before anything is written.
    if (status == 2900 &&
        ToonMelding(QStringLiteral("U heeft gekozen voor 'Aangifte opnieuw aanmaken/converteren'. U moet \r\n"
                                   "het opnieuw aanmaken of het opnieuw converteren van de aangifte zelf \r\n"
                                   "uitvoeren (via menu Bestand > Nieuw of Bestand > Converteren)."),
                    TMsgDlgType::mtInformation, mb::OK | mb::Cancel, 0) != mr::OK)
        return;
    try {
        TTavDataModule& dm = Dm();
        const int persoon = Persoon();
        const int ander = 1 - persoon;
        const QString medium = Status.UitSchatVelden.AangifteMedium;
        // Holds the send date work for the person and the partner as callbacks. They are only
        // defined here and are passed along with the status below. A callback that does not apply
        // is simply not assigned.
        TNieuweStatusStappen stappen;
        if (IsAangifteStatus(status)) {
            // The medium can depend on the new status, so it is derived from the status and the
            // recorded medium before the callback captures it by value.
            const QString nieuwMedium = VerzendMediumVoorStatus(status, medium);
            stappen.verzenddatum = [&, persoon, nieuwMedium] { SlaBerekendeAanslagOp(dm, persoon, Datum, nieuwMedium, true); };
        } else if (WistVerzenddatum(status) &&
                   (status != 3900 ||
                    (!Status.UitSchatVelden.AangifteVerzonden.isEmpty() && VraagWisVerzenddatum(persoon)))) {
            stappen.verzenddatum = [&, persoon, medium] {
                ZetAangifteVerzonden(dm, KlantVan(persoon), 2021, QString(), medium, 1);
            };
        }
        // Zero without a partner, in which case the partner step and the lookup of the partner's
        // return are both skipped.
        const qint32 partnerKlant = KlantVan(ander);
        // For 3900 the partner's send date is cleared as the person's own:
        // only when one is recorded, and after the question.
        const auto partnerVerzonden = [&dm, partnerKlant] {
            TUitschatveldenRec rec;
            return GetUitSchatVelden(dm, partnerKlant, 2021, rec) && !rec.AangifteVerzonden.isEmpty();
        };
        // For 2900 the partner's step is added without a question. For 3900 the database is read
        // first and the question follows only if a date is there. With any other status the
        // partner's date is left alone here.
        if (partnerKlant != 0 &&
            (status == 2900 || (status == 3900 && partnerVerzonden() && VraagWisVerzenddatum(ander))))
            stappen.partnerVerzenddatum = [&, partnerKlant, medium] {
                ZetAangifteVerzonden(dm, partnerKlant, 2021, QString(), medium, 1);
            };
        const qint32 partnerAangifte = partnerKlant != 0 ? PartnerAangifteID(dm, partnerKlant, 2021) : 0;
        // By this point all questions about the send dates have been answered, so no message from
        // this method interrupts between gathering the steps and running them.
        ZetNieuweStatus(dm, m_aangifteID, partnerAangifte, status, eeOpmerking->toPlainText(), Ingelogd(), Datum,
                        stappen);
        // After 2900 the document is saved and, in a TOrvHoofdForm, its status lines are brought
        // up to date as well.
        if (status == 2900 && hoofd) {
            hoofd->Opslaan();
            if (TOrvHoofdForm* orv = Orv()) orv->StatusRegels.ZetStatusBijwerken();
        }
        // AlleenLezen is read again here instead of using the value taken at the start, since the
        // steps above may have changed it.
        if (hoofd && vergrendelen && !hoofd->AlleenLezen) hoofd->OpslaanEnVergrendel();
        const auto* db = dynamic_cast<const TTavDbHoofdForm*>(hoofd);
        // An unlocking status only takes effect on screen once a read-only document is loaded
        // again. The reload is skipped when a database main window has the document marked
        // IsUitgenomen; for another kind of window db is null and that exception does not apply.
        if (hoofd && IsOntgrendelStatus(status) && hoofd->AlleenLezen && !(db && db->IsUitgenomen))
            hoofd->HerlaadDocument();
    } catch (const std::exception& e) {
        // The dialog stays open after an error, with the choice and remark intact. accept() is
        // reached only when everything in the try block went through.
        ToonMelding(QStringLiteral("Fout bij zetten status:\r\n") + FoutTekst(e), TMsgDlgType::mtError, mb::OK, 0);
        return;
    }
    accept();
}

// ------------------------------------------------------- task assignment

TdlgToewijzenTaken::TdlgToewijzenTaken(qint32 aangifteID, qint32 gebruikerID, int rol, QWidget* eigenaar)
    : QDialog(eigenaar), m_aangifteID(aangifteID), m_gebruikerID(gebruikerID)
{
    setObjectName(QStringLiteral("dlgToewijzenTaken"));
    setWindowTitle(QStringLiteral("Toewijzen taken"));
    auto* r = new QVBoxLayout(this);
    // Has to precede the header, which takes client, tax type and year from Status.
    Status.VulstatusObject(aangifteID);
    QString klant;
    GetKlantNaam(Dm(), Status.AangifteInfo.KlantID, klant);
    static const char* const soorten[] = {"", "Inkomstenbelasting", "Loonbelasting", "Omzetbelasting",
                                          "Vennootschapbelasting", "Intracommunautaire prestaties"};
    const int middel = Status.AangifteInfo.BelastingMiddel;
    auto* kop = new QFormLayout;
    kop->addRow(QStringLiteral("Klant"), new QLabel(klant, this));
    // The tax type indexes soorten only from 1 to 5; any other value gives an empty name, leaving
    // just a space and the year.
    kop->addRow(QStringLiteral("Aangifte"),
                new QLabel(QString::fromUtf8(middel >= 1 && middel <= 5 ? soorten[middel] : "") + QLatin1Char(' ') +
                               QString::number(Status.AangifteInfo.Jaar),
                           this));
    // Roles 1 and 2 have their own caption; every other value is shown as second assistant.
    const QString als = rol == 1   ? QStringLiteral("Gekozen als assistent: ")
                        : rol == 2 ? QStringLiteral("Gekozen als accordant: ")
                                   : QStringLiteral("Gekozen als assistent 2: ");
    kop->addRow(als, new QLabel(GetGebruikersNaam(Dm(), gebruikerID), this));
    r->addLayout(kop);
    auto* raster = new QGridLayout;
    raster->addWidget(new QLabel(QStringLiteral("Nu toegewezen aan:"), this), 0, 1);
    // Tasks 300, 400, 500, 600 and then 200.
    const int volgorde[5] = {1, 2, 3, 4, 0};
    for (int rij = 0; rij < 5; ++rij) {
        const auto t = static_cast<std::size_t>(volgorde[rij]);
        cbTaak[t] = new QCheckBox(Status.GetTaakOmschrijving(volgorde[rij]), this);
        cbTaak[t]->setObjectName(QStringLiteral("cbTaak%1").arg(200 + 100 * volgorde[rij]));
        LToegewezen[t] = new QLabel(this);
        raster->addWidget(cbTaak[t], rij + 1, 0);
        raster->addWidget(LToegewezen[t], rij + 1, 1);
    }
    r->addLayout(raster);
    auto* knoppen = new QHBoxLayout;
    auto* instellingen = Knop(this, QStringLiteral("Instellingen planning..."), "bbInstellingen");
    auto* ok = Knop(this, QStringLiteral("OK"), "bbOk");
    auto* annuleren = Knop(this, QStringLiteral("Annuleren"), "bbAnnuleren");
    knoppen->addWidget(instellingen);
    knoppen->addStretch();
    knoppen->addWidget(ok);
    knoppen->addWidget(annuleren);
    r->addLayout(knoppen);
    connect(ok, &QPushButton::clicked, this, [this] { Ok(); });
    connect(annuleren, &QPushButton::clicked, this, &QDialog::reject);
    connect(instellingen, &QPushButton::clicked, this, [this] {
        if (TOrvHoofdForm* orv = Orv())
            if (QAction* a = orv->Actie(QStringLiteral("axInstellingenPlanning"))) a->trigger();
        // The settings screen may have changed what is shown, so status and rows are built again.
        // This also puts the boxes back to the stored assignments, replacing ticks not yet
        // confirmed with OK.
        Status.VulstatusObject(m_aangifteID);
        VulRegels();
    });
    VulRegels();
}

// Fills each row from Status and the planning settings. It can be called repeatedly: tick, bold
// font and enabled state are all set both ways, so nothing of an earlier fill remains.
void TdlgToewijzenTaken::VulRegels()
{
    const std::array<int, 5>& rollen = PlanningInstellingen().AssAccInstellingen;
    for (std::size_t t = 0; t < 5; ++t) {
        const int taak = static_cast<int>(t);
        const qint32 id = Status.GetToegewezenAan(taak);
        LToegewezen[t]->setText(ToegewezenAanTekst(rollen[t], id ? GetGebruikersNaam(Dm(), id) : QString()));
        // The test on 0 keeps an unassigned task from looking like the user's own if m_gebruikerID
        // were 0 as well.
        const bool eigen = id != 0 && id == m_gebruikerID;
        cbTaak[t]->setChecked(eigen);
        QFont f = cbTaak[t]->font();
        f.setBold(eigen);
        cbTaak[t]->setFont(f);
        // A disabled box still shows its tick, and Ok passes that tick on with the others.
        cbTaak[t]->setEnabled(IsTaakHandmatigToewijsbaar(taak));
    }
}

// Collects the ticks in task order, the order of Status, and not in the order of the rows. If
// assigning fails, the message is shown and the dialog stays open for another attempt.
void TdlgToewijzenTaken::Ok()
{
    std::array<bool, 5> vinkjes{};
    for (std::size_t t = 0; t < 5; ++t) vinkjes[t] = cbTaak[t]->isChecked();
    try {
        WijsTakenToeAanGebruiker(Status, m_gebruikerID, vinkjes);
    } catch (const std::exception& e) {
        FoutMelding(FoutTekst(e));
        return;
    }
    accept();
}

// ---------------------------------------------------------- requests

TdlgOpvragen::TdlgOpvragen(TTavOpvraagRec& rec, QWidget* eigenaar) : QDialog(eigenaar), m_rec(rec)
{
    setObjectName(QStringLiteral("dlgOpvragen"));
    setWindowTitle(QStringLiteral("Acties en benodigdheden"));
    // Must run before the widgets are made, since they take their first contents from rec. Only a
    // new request that belongs to a return is prefilled.
    if (rec.Nieuw && rec.AangifteID != 0) VulNieuweOpvraag(Dm(), rec, Ingelogd(), QDate::currentDate());
    auto* r = new QVBoxLayout(this);
    auto* vorm = new QFormLayout;
    cbOpvragenBij = new QComboBox(this);
    cbOpvragenBij->setObjectName(QStringLiteral("cbOpvragenBij"));
    // The names below are suggestions: because the box is editable, a stored text outside the list
    // is shown and kept too.
    cbOpvragenBij->setEditable(true);
    cbOpvragenBij->addItems({QStringLiteral("Klant"), QStringLiteral("Accountant"), QStringLiteral("Belastingdienst"),
                             QStringLiteral("Fiscalist"), QStringLiteral("Overige")});
    cbOpvragenBij->setCurrentText(rec.OpvragenBij);
    vorm->addRow(QStringLiteral("Opvragen bij "), cbOpvragenBij);
    edOmschrijving = new QLineEdit(rec.OpvraagOmschr, this);
    edOmschrijving->setObjectName(QStringLiteral("edOmschrijving"));
    vorm->addRow(QStringLiteral("Omschrijving actie of benodigdheid"), edOmschrijving);
    cbTaak = new QComboBox(this);
    cbTaak->setObjectName(QStringLiteral("cbTaak"));
    int index = 0;
    // OpvraagTakenLijst fills index with the entry to select for the record's task code, so the
    // call must come before setCurrentIndex.
    cbTaak->addItems(OpvraagTakenLijst(rec.TaakCode, index));
    cbTaak->setCurrentIndex(index);
    vorm->addRow(QStringLiteral("Nodig voor het"), cbTaak);
    LVerantwoordelijke = new QLabel(GetGebruikersNaam(Dm(), rec.GebruikerID), this);
    bbKiesMedewerker = Knop(this, QStringLiteral("Kies medewerker"), "bbKiesMedewerker");
    auto* verantwoordelijk = new QHBoxLayout;
    verantwoordelijk->addWidget(LVerantwoordelijke);
    verantwoordelijk->addWidget(bbKiesMedewerker);
    vorm->addRow(QStringLiteral("Verantwoordelijke "), verantwoordelijk);
    // A responsible user is shown and can be picked only for a request tied to a return.
    LVerantwoordelijke->setVisible(rec.AangifteID != 0);
    bbKiesMedewerker->setVisible(rec.AangifteID != 0);
    edDeadline = DatumVeld(this, "edDeadline");
    edDeadline->setText(Weergavedatum(rec.DatumDeadline));
    vorm->addRow(QStringLiteral("Moet klaar zijn op"), edDeadline);
    edGevraagd = DatumVeld(this, "edGevraagd");
    edGevraagd->setText(Weergavedatum(rec.GegKlantGevr));
    LStartWaarschuwing = new QLabel(QStringLiteral("??"), this);
    auto* start = new QHBoxLayout;
    start->addWidget(edGevraagd);
    start->addWidget(LStartWaarschuwing);
    vorm->addRow(QStringLiteral("In gang gezet op"), start);
    LAfsluiten = new QLabel(QStringLiteral("Om de actie af te sluiten, vul de onderstaande datum in."), this);
    vorm->addRow(LAfsluiten);
    edOntvangen = DatumVeld(this, "edOntvangen");
    edOntvangen->setText(Weergavedatum(rec.GegKlantOntv));
    LOntvangenWaarschuwing = new QLabel(QStringLiteral("??"), this);
    bbVandaag = Knop(this, QStringLiteral("vandaag"), "bbVandaag");
    auto* klaar = new QHBoxLayout;
    klaar->addWidget(edOntvangen);
    klaar->addWidget(LOntvangenWaarschuwing);
    klaar->addWidget(bbVandaag);
    vorm->addRow(QStringLiteral("Aktie voltooid / benodigdheid ontvangen op"), klaar);
    LVoltooid = new QLabel(QStringLiteral("De actie is voltooid. Klik op Ok om af te sluiten.\n"
                                          "De gegevens blijven aanwezig in het scherm Statushistorie"),
                           this);
    vorm->addRow(LVoltooid);
    eeSamenvatting = new QPlainTextEdit(rec.Samenvatting, this);
    eeSamenvatting->setObjectName(QStringLiteral("eeSamenvatting"));
    vorm->addRow(QStringLiteral("Opmerkingen"), eeSamenvatting);
    r->addLayout(vorm);
    LPrullenbak = new QLabel(QStringLiteral("Dit record zit in de prullenbak.  Klik op Ok voor terugplaatsen."), this);
    LPrullenbak->setVisible(!rec.Nieuw && rec.OpvraagStatus == opvraagstatus::Prullenbak);
    r->addWidget(LPrullenbak);
    auto* knoppen = new QHBoxLayout;
    bbVerwijderen = Knop(this, QStringLiteral("Verwijderen"), "bbVerwijderen");
    bbVerwijderen->setVisible(!rec.Nieuw);
    auto* ok = Knop(this, QStringLiteral("Ok"), "bbOk");
    auto* annuleren = Knop(this, QStringLiteral("Annuleren"), "bbAnnuleren");
    knoppen->addWidget(bbVerwijderen);
    knoppen->addStretch();
    knoppen->addWidget(ok);
    knoppen->addWidget(annuleren);
    knoppen->addWidget(HelpKnop(this, QStringLiteral("Gegevens_opvragen")));
    r->addLayout(knoppen);
    connect(ok, &QPushButton::clicked, this, [this] { Ok(); });
    // Goes through the overridden reject(), which asks before changes are dropped.
    connect(annuleren, &QPushButton::clicked, this, [this] { reject(); });
    connect(bbVerwijderen, &QPushButton::clicked, this, [this] { Verwijderen(); });
    connect(bbVandaag, &QPushButton::clicked, this, [this] {
        edOntvangen->setText(QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
    });
    connect(bbKiesMedewerker, &QPushButton::clicked, this, [this] {
        qint32 id = m_rec.GebruikerID;
        if (!KiesGebruiker(this, id)) return;
        // The chosen user goes into the record at once; no widget holds the ID for NaarRecord to
        // read later.
        m_rec.GebruikerID = id;
        LVerantwoordelijke->setText(GetGebruikersNaam(Dm(), id));
        m_gewijzigd = true;
    });
    // A date is read when its field is left; what is no date is refused
    // with a message naming the field, and the date it had comes back.
    const std::pair<QLineEdit*, QString> datums[] = {{edDeadline, QStringLiteral("Moet klaar zijn op")},
                                                     {edGevraagd, QStringLiteral("In gang gezet op")},
                                                     {edOntvangen, QStringLiteral("Aktie voltooid / benodigdheid ontvangen op")}};
    for (const auto& [veld, naam] : datums)
        connect(veld, &QLineEdit::editingFinished, this, [this, veld = veld, naam = naam] {
            QString datum, fout;
            if (LeesGetypteDatum(veld->text(), datum, fout)) {
                // Rewrites a valid date in display form. setText does not emit textEdited, so this
                // tidying alone does not mark the record as changed.
                if (!datum.isEmpty()) veld->setText(Weergavedatum(datum));
            } else {
                ToonMelding(naam + QStringLiteral(": ") + fout, TMsgDlgType::mtWarning, mb::OK, 0);
                veld->setText(Weergavedatum(veld == edDeadline   ? m_rec.DatumDeadline
                                            : veld == edGevraagd ? m_rec.GegKlantGevr
                                                                 : m_rec.GegKlantOntv));
            }
            Ververs();
        });
    for (QLineEdit* e : {edGevraagd, edOntvangen, edDeadline, edOmschrijving})
        connect(e, &QLineEdit::textEdited, this, [this] {
            m_gewijzigd = true;
            Ververs();
        });
    // These three signals also fire when code sets the contents. They are connected after the
    // widgets have been filled, otherwise an untouched dialog would already ask about unsaved
    // changes.
    connect(eeSamenvatting, &QPlainTextEdit::textChanged, this, [this] { m_gewijzigd = true; });
    connect(cbOpvragenBij, &QComboBox::currentTextChanged, this, [this] { m_gewijzigd = true; });
    connect(cbTaak, &QComboBox::currentIndexChanged, this, [this] { m_gewijzigd = true; });
    Ververs();
}

// Derives hints and warnings from the fields as they stand, with the record's dates handed to
// StatusDatum as second source. A filled completion date swaps the "how to close" hint for the
// "completed" one; for an existing record in the trash both stay hidden.
void TdlgOpvragen::Ververs()
{
    const bool prullenbak = m_rec.OpvraagStatus == opvraagstatus::Prullenbak && !m_rec.Nieuw;
    const QString klaar = StatusDatum(edOntvangen->text(), m_rec.GegKlantOntv);
    const QString start = StatusDatum(edGevraagd->text(), m_rec.GegKlantGevr);
    LAfsluiten->setVisible(klaar.isEmpty() && !prullenbak);
    LVoltooid->setVisible(!klaar.isEmpty() && !prullenbak);
    bbVandaag->setVisible(klaar.isEmpty());
    const QDate vandaag = QDate::currentDate();
    LStartWaarschuwing->setVisible(IsStartDatumAfwijkend(start, vandaag));
    LOntvangenWaarschuwing->setVisible(!klaar.isEmpty() && IsVoltooidDatumAfwijkend(klaar, start, vandaag));
}

// Copies the inputs into the caller's record. Both Ok and the move to the trash call it first, so
// text typed just before is not lost in either case.
void TdlgOpvragen::NaarRecord()
{
    m_rec.OpvragenBij = cbOpvragenBij->currentText();
    m_rec.OpvraagOmschr = edOmschrijving->text();
    m_rec.Samenvatting = eeSamenvatting->toPlainText();
    m_rec.GegKlantGevr = StatusDatum(edGevraagd->text(), m_rec.GegKlantGevr);
    m_rec.GegKlantOntv = StatusDatum(edOntvangen->text(), m_rec.GegKlantOntv);
    m_rec.DatumDeadline = StatusDatum(edDeadline->text(), m_rec.DatumDeadline);
    // A task the list does not offer stays as it was while none is chosen.
    if (cbTaak->currentIndex() >= 0) m_rec.TaakCode = TaakCodeUitCombo(cbTaak);
}

// BevestigOpvraag works on the record itself, so the inputs must have been copied in before.
// Accepting tells the caller that the record is to be kept.
void TdlgOpvragen::Ok()
{
    NaarRecord();
    BevestigOpvraag(m_rec);
    accept();
}

// Deletes in two stages. A record not yet in the trash only gets the trash status and is accepted,
// leaving the storing to the caller. One already there is removed from the table directly, and the
// dialog then ends as rejected so that the caller does not take it for a record to keep.
void TdlgOpvragen::Verwijderen()
{
    if (m_rec.OpvraagStatus != opvraagstatus::Prullenbak) {
        if (ToonMelding(QStringLiteral("Weet u zeker dat u deze gegevens naar de prullenbak wilt verplaatsen?"),
                        TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) != mr::Yes)
            return;
        NaarRecord();
        m_rec.OpvraagStatus = opvraagstatus::Prullenbak;
        accept();
        return;
    }
    if (ToonMelding(QStringLiteral("Weet u zeker dat u deze gegevens definitief wilt verwijderen?"),
                    TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) != mr::Yes)
        return;
    try {
        Dm().ExecSQLAantal(QStringLiteral("DELETE FROM TavOpvraag WHERE ID = ?"), {m_rec.ID});
    } catch (const std::exception& e) {
        FoutMelding(FoutTekst(e));
    }
    // Calls the base class directly, because the override would ask about unsaved changes for a
    // record the user has just chosen to delete.
    QDialog::reject();
}

// Stands between the user and losing edits: Cancel and the Escape key both end up here. Without
// changes it closes at once; with changes only Yes closes it.
void TdlgOpvragen::reject()
{
    if (m_gewijzigd && ToonMelding(QStringLiteral("Scherm sluiten zonder de gewijzigde gegevens op te slaan?"),
                                   TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) != mr::Yes)
        return;
    QDialog::reject();
}

void RegistreerStatusDialogen()
{
    TStatusSchermDiensten& d = StatusSchermDiensten();
    // Each hook builds its dialog on the stack and runs it modally, so it is destroyed before the
    // hook returns. HoofdForm() is looked up per call, which keeps the parent right if the main
    // window has changed since registration.
    d.nieuweStatus = [](qint32 aangifteID, bool vooruit) {
        TfrmNieuweStatus dlg(aangifteID, vooruit, HoofdForm());
        dlg.exec();
    };
    d.toewijzenTaken = [](qint32 aangifteID, qint32 gebruikerID, int rol) {
        TdlgToewijzenTaken dlg(aangifteID, gebruikerID, rol, HoofdForm());
        dlg.exec();
    };
    // The only hook that returns a result. True means the caller's record was confirmed or moved
    // to the trash; false covers cancelling and permanent deletion.
    d.opvragen = [](TTavOpvraagRec& rec) {
        TdlgOpvragen dlg(rec, HoofdForm());
        return dlg.exec() == QDialog::Accepted;
    };
}
