// The return data, roles and planning pages of the "Algemeen" screen.
#include "screens/statusform.h"

#include "calc/invoernummers.h"
#include "calc/rekenvariabelen.h"
#include "controls/labelsform.h"
#include "controls/maakkeuzedialog.h"
#include "controls/maskerinvoerform.h"
#include "controls/radiogroepform.h"
#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/documenten.h"
#include "database/gebruikers.h"
#include "database/kantoren.h"
#include "database/klantenlijst.h"
#include "database/modulestaat.h"
#include "database/rechten.h"
#include "database/beheerderrechten.h"
#include "filing/verzendstatusbijwerken.h"
#include "foundation/codekeuzedialog.h"
#include "foundation/codetabellen.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/kantooridentiteit.h"
#include "foundation/tavfout.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "shell/kiesgebruikerdialog.h"
#include "shell/orvhoofdform.h"
#include "shell/tavdbhoofdform.h"
#include "workflow/klantgebruiker.h"
#include "workflow/planninginstellingen.h"
#include "workflow/statusscherm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QCheckBox>
#include <QFileInfo>

#include <algorithm>
#include <QVBoxLayout>

namespace {

// Builds and runs the pages for return data, roles and planning. The Laad methods fill UitSchat,
// Overigen and the planning fields; the Ververs methods and KoppelPlanning turn that into
// captions, visibility and enabled states. Planning values stay in the controls until
// BewaarPlanning moves them into Status and stores them, with PlanningGeladen as its guard.
// Actions that write roles or tasks elsewhere store the planning first and call StartLaden when
// done. When the partner takes over the planning, a save for one person is copied to the other
// person's return.
const char* const kRolNamen[3] = {"1e Assistent", "2e Assistent", "Accordant"};
// The role of each row of the roles page.
constexpr int kRollen[3] = {rol::Assistent, rol::Assistent2, rol::Accordant};

qint32 Ingelogd(TTavDataModule& dm) { return static_cast<qint32>(ModuleStaat(dm).HuidigeGebruiker.ID); }

// Returns a reference into the record, so the result is the field itself and not a copy. Any role
// other than assistant and accordant lands on Assistent2ID; r is therefore expected to be one of
// the three in kRollen.
qint32& RolVan(TUitschatveldenRec& rec, int r)
{
    return r == rol::Assistent ? rec.AssistentID : r == rol::Accordant ? rec.AccordantID : rec.Assistent2ID;
}

int PersoonsVeld(int r)
{
    return r == rol::Assistent ? pveld::P_assistent : r == rol::Accordant ? pveld::p_accordant : pveld::P_assistent2;
}

}  // namespace

// The choice is kept as an answer in the return, not in this form; any value but a lower-case "j"
// counts as no.
bool TsubFrmStatus::PartnerOvergenomen() const
{
    return AlgemeenAntwoord(aantw::J_PlanningStatusNrPartner) == QLatin1String("j");
}

// ------------------------------------------------------- return data page

void TsubFrmStatus::BouwGegevens(QWidget* p)
{
    auto* r = new QGridLayout(p);
    r->setContentsMargins(24, BovenMargeOnderBalken(), 24, 16);
    int rij = 0;
    // Adds a caption and its value label on one row and puts the label into the member passed by
    // reference. rij goes up only at the second addWidget, so both land on the same row. Eight
    // calls use rows 0 to 7, the buttons come on row 8, and row 9 takes the spare height.
    const auto regel = [&](const QString& caption, TNewLabel*& waarde, const char* naam) {
        r->addWidget(StatusLabel(p, caption, QString::fromLatin1(naam) + QStringLiteral("Kop")), rij, 0);
        waarde = StatusLabel(p, QString(), QString::fromLatin1(naam));
        r->addWidget(waarde, rij++, 1);
    };
    regel(QStringLiteral("Kantoor"), LKantoorA, "LKantoorA");
    regel(QStringLiteral("Beconnummer"), LBeconA, "LBeconA");
    regel(QStringLiteral("Aangiftenaam"), LAangiftenaam, "LAangiftenaam");
    regel(QStringLiteral("Omschrijving"), LOmschrijving, "LOmschrijving");
    regel(QStringLiteral("Datum aanmaak"), LDatumAanmaak, "LDatumAanmaak");
    regel(QStringLiteral("Datum wijziging"), LDatumWijziging, "LDatumWijziging");
    regel(QStringLiteral("Documentgroep"), LDocumentgroep, "LDocumentgroep");
    regel(QStringLiteral("Uitgenomen door"), LUitgenomen, "LUitgenomen");
    auto* knoppen = new QHBoxLayout;
    sbOntgrendel = StatusKnop(p, QStringLiteral("Aangifte ontgrendelen"), "sbOntgrendel");
    sbVergrendel = StatusKnop(p, QStringLiteral("Aangifte vergrendelen"), "sbVergrendel");
    bbDocumentEigenschappen = StatusKnop(p, QStringLiteral("Document eigenschappen"), "bbDocumentEigenschappen");
    for (QPushButton* k : {sbOntgrendel, sbVergrendel, bbDocumentEigenschappen}) knoppen->addWidget(k);
    knoppen->addStretch();
    r->addLayout(knoppen, rij++, 0, 1, 2);
    r->setRowStretch(rij, 1);
    r->setColumnStretch(1, 1);
    connect(sbOntgrendel, &QPushButton::clicked, this, [this] { sbOntgrendelClick(); });
    connect(sbVergrendel, &QPushButton::clicked, this, [this] { sbVergrendelClick(); });
    connect(bbDocumentEigenschappen, &QPushButton::clicked, this, [this] {
        if (QAction* a = OrvHoofd()->Actie(QStringLiteral("axDocumentEigenschappen"))) a->trigger();
    });
}

void TsubFrmStatus::VerversGegevens()
{
    TTavHoofdForm* h = Hoofd();
    const auto* db = dynamic_cast<const TTavDbHoofdForm*>(h);
    const bool uitgenomen = db && db->IsUitgenomen;
    sbOntgrendel->setVisible(h->AlleenLezen && !uitgenomen);
    // Locking is offered from the tasks after code 300: at 300 the button is hidden, at 400 it
    // shows. AangifteGeladen is tested before Status is asked, so the task code is read only for a
    // loaded return.
    sbVergrendel->setVisible(!h->AlleenLezen && AangifteGeladen && Status->GetHuidigeTaakCode() > 300);
    LKantoorA->SetCaption(HuidigKantoor().Naam);
    LBeconA->SetCaption(HuidigKantoor().BECONnr);
    // Cleared before the early return below, so that values of a previous document cannot stay on
    // the page when the current one cannot be read.
    for (TNewLabel* l : {LAangiftenaam, LOmschrijving, LDatumAanmaak, LDatumWijziging, LDocumentgroep, LUitgenomen})
        l->SetCaption(QString());
    bbDocumentEigenschappen->setEnabled(false);
    TTavDataModule* dm = Dm();
    TTavDocumentRec doc;
    if (!dm || h->DocumentID == 0 || !GetDocument(*dm, h->DocumentID, doc, false)) {
        LDocumentgroep->setVisible(false);
        LUitgenomen->setVisible(false);
        return;
    }
    const auto tijd = [](TDatumTijd t) {
        const QDateTime m = DatumTijdNaarQDateTime(t);
        return m.isValid() ? m.toString(QStringLiteral("dd-MM-yyyy hh:mm")) : QString();
    };
    LAangiftenaam->SetCaption(QFileInfo(doc.Bestandsnaam).completeBaseName());
    LOmschrijving->SetCaption(doc.Omschrijving);
    LDatumAanmaak->SetCaption(tijd(doc.DatumInvoer));
    LDatumWijziging->SetCaption(tijd(doc.DatumMutatie));
    bbDocumentEigenschappen->setEnabled(!h->AlleenLezen);
    const bool beveiligd = IsBeveiligdeDatabase(*dm);
    LDocumentgroep->setVisible(beveiligd);
    if (beveiligd) LDocumentgroep->SetCaption(GetDocumentgroepNaam(doc.Blobtabel));
    const bool houder = h->AlleenLezen && doc.LockGebruikerID != 0 && uitgenomen;
    LUitgenomen->setVisible(houder);
    if (houder) LUitgenomen->SetCaption(GetGebruikersNaam(*dm, doc.LockGebruikerID));
}

void TsubFrmStatus::sbOntgrendelClick()
{
    if (!RondInvoerAf()) return;
    VoerUitNaFout([this] { Hoofd()->HerlaadDocument(); }, QString());
    VerversVerzoek();
}

void TsubFrmStatus::sbVergrendelClick()
{
    if (!RondInvoerAf()) return;
    VoerUitNaFout(
        [this] {
            // Marked as changed before saving, so that the save and lock step finds a changed
            // return even if the user typed nothing.
            Hoofd()->MarkeerAangifteGewijzigd();
            Hoofd()->OpslaanEnVergrendel();
        },
        QString());
    VerversVerzoek();
}

// -------------------------------------------------------------- roles page

void TsubFrmStatus::BouwAssAcc(QWidget* p)
{
    auto* r = new QGridLayout(p);
    r->setContentsMargins(24, BovenMargeOnderBalken(), 24, 16);
    int rij = 0;
    // Each person takes five rows: heading, three roles and the other employees. The aangever has
    // rows 0 to 4 and the partner 5 to 9, so the takeover button comes on row 10 and the settings
    // button on row 11.
    for (int persoon = 0; persoon < 2; ++persoon) {
        const auto pi = static_cast<std::size_t>(persoon);
        TNewLabel* kop = StatusLabel(p, persoon == 0 ? QStringLiteral("Aangever") : QStringLiteral("Partner"),
                                     persoon == 0 ? QStringLiteral("LAangever") : QStringLiteral("LPartner"));
        kop->SetLabelOpmaak(loSubKop);
        r->addWidget(kop, rij++, 0, 1, 6);
        for (std::size_t i = 0; i < 3; ++i) {
            // The names end in person and row index, not in the role number: "bbTaken12" is the
            // partner's accordant. StatusKnop needs a name too, which is replaced at once by the
            // unique one.
            const QString n = QString::number(persoon) + QString::number(i);
            r->addWidget(StatusLabel(p, QString::fromUtf8(kRolNamen[i])), rij, 0);
            r->addWidget(RolLogin[pi][i] = StatusLabel(p, QString(), QStringLiteral("LLogin") + n), rij, 1);
            r->addWidget(RolNaam[pi][i] = StatusLabel(p, QString(), QStringLiteral("LNaam") + n), rij, 2);
            r->addWidget(RolTelefoon[pi][i] = StatusLabel(p, QString(), QStringLiteral("LTelefoon") + n), rij, 3);
            RolWijzigen[pi][i] = StatusKnop(p, QStringLiteral("wijzigen"), "bbWijzigRol");
            RolWijzigen[pi][i]->setObjectName(QStringLiteral("bbWijzig") + n);
            RolTaken[pi][i] = StatusKnop(p, QStringLiteral("taken"), "bbTaken");
            RolTaken[pi][i]->setObjectName(QStringLiteral("bbTaken") + n);
            r->addWidget(RolWijzigen[pi][i], rij, 4);
            r->addWidget(RolTaken[pi][i], rij++, 5);
            const int rolNr = kRollen[i];
            connect(RolWijzigen[pi][i], &QPushButton::clicked, this, [this, persoon, rolNr] { WijzigRolClick(persoon, rolNr); });
            connect(RolTaken[pi][i], &QPushButton::clicked, this, [this, persoon, rolNr] { TakenClick(persoon, rolNr); });
        }
        r->addWidget(StatusLabel(p, QStringLiteral("Overige medewerkers")), rij, 0);
        lbOverigen[pi] = new QListWidget(p);
        lbOverigen[pi]->setObjectName(QStringLiteral("lbOverigen%1").arg(persoon));
        lbOverigen[pi]->setMaximumHeight(80);
        r->addWidget(lbOverigen[pi], rij, 1, 1, 3);
        bbToevoegenMedewerker[pi] = StatusKnop(p, QStringLiteral("toevoegen"), "bbToevoegenMedewerker");
        bbToevoegenMedewerker[pi]->setObjectName(QStringLiteral("bbToevoegenMedewerker%1").arg(persoon));
        bbVerwijderMedewerker[pi] = StatusKnop(p, QStringLiteral("verwijderen"), "bbVerwijderMedewerker");
        bbVerwijderMedewerker[pi]->setObjectName(QStringLiteral("bbVerwijderMedewerker%1").arg(persoon));
        r->addWidget(bbToevoegenMedewerker[pi], rij, 4);
        r->addWidget(bbVerwijderMedewerker[pi], rij++, 5);
        connect(bbToevoegenMedewerker[pi], &QPushButton::clicked, this, [this, persoon] { ToevoegenMedewerkerClick(persoon); });
        connect(bbVerwijderMedewerker[pi], &QPushButton::clicked, this, [this, persoon] { VerwijderMedewerkerClick(persoon); });
    }
    bbOvernemenVanAangever = StatusKnop(p, QStringLiteral("Overnemen van aangever"), "bbOvernemenVanAangever");
    r->addWidget(bbOvernemenVanAangever, rij, 0, 1, 2);
    LGekoppeld = StatusLabel(p, QStringLiteral("Gekoppeld met  aangever "), QStringLiteral("LGekoppeld"));
    r->addWidget(LGekoppeld, rij++, 2, 1, 2);
    auto* instellingen = StatusKnop(p, QStringLiteral("Instellingen planning..."), "bbInstellingenPlanning");
    r->addWidget(instellingen, rij++, 0, 1, 2);
    r->setRowStretch(rij, 1);
    connect(bbOvernemenVanAangever, &QPushButton::clicked, this, [this] { OvernemenVanAangeverClick(); });
    connect(instellingen, &QPushButton::clicked, this, [this] {
        if (QAction* a = OrvHoofd()->Actie(QStringLiteral("axInstellingenPlanning"))) a->trigger();
    });
}

// Resets a person's record before reading it, so that a person without a client, or a lost
// connection, leaves blank roles and no employees instead of those of the previous client. It
// touches no controls; VerversAssAcc shows the result.
void TsubFrmStatus::LaadAssAcc()
{
    TTavDataModule* dm = Dm();
    for (int persoon = 0; persoon < 2; ++persoon) {
        const auto pi = static_cast<std::size_t>(persoon);
        UitSchat[pi] = TUitschatveldenRec();
        Overigen[pi].clear();
        if (!dm || KlantIDs[pi] == 0) continue;
        GetUitSchatVelden(*dm, KlantIDs[pi], 2021, UitSchat[pi]);
        Overigen[pi] = OverigeMedewerkers(*dm, KlantIDs[pi], UitSchat[pi]);
    }
}

void TsubFrmStatus::VerversAssAcc()
{
    TTavDataModule* dm = Dm();
    for (std::size_t pi = 0; pi < 2; ++pi) {
        for (std::size_t i = 0; i < 3; ++i) {
            const qint32 id = RolVan(UitSchat[pi], kRollen[i]);
            TTavGebruikerRec g;
            const bool gevuld = dm && id != 0 && GetGebruiker(*dm, id, g);
            RolLogin[pi][i]->SetCaption(gevuld ? g.Gebruikersnaam : QString());
            RolNaam[pi][i]->SetCaption(gevuld ? g.Naam : QString());
            RolTelefoon[pi][i]->SetCaption(gevuld ? g.TelefoonNr : QString());
            RolTaken[pi][i]->setEnabled(id != 0);
        }
        lbOverigen[pi]->clear();
        for (const auto& [id, naam] : Overigen[pi]) {
            auto* item = new QListWidgetItem(naam, lbOverigen[pi]);
            item->setData(Qt::UserRole, id);
        }
    }
    // Three cases: without a partner the role buttons and the label LGekoppeld are hidden; with a
    // partner who has a separate planning the buttons show; after a takeover only the label shows.
    // The buttons of the aangever, index 0, are not touched, and the partner's names stay visible.
    const bool partnerEigen = HeeftPartner() && !PartnerOvergenomen();
    for (std::size_t i = 0; i < 3; ++i) {
        RolWijzigen[1][i]->setVisible(partnerEigen);
        RolTaken[1][i]->setVisible(partnerEigen);
    }
    bbToevoegenMedewerker[1]->setVisible(partnerEigen);
    bbVerwijderMedewerker[1]->setVisible(partnerEigen);
    bbOvernemenVanAangever->setVisible(partnerEigen);
    LGekoppeld->setVisible(HeeftPartner() && PartnerOvergenomen());
}

// The decision rests on AutoFilterActief: while no automatic filter is active the change is
// allowed. Otherwise the method itself shows the reason, so callers just stop on false and call it
// once per action to avoid a double message.
bool TsubFrmStatus::LijstOpRecht() const
{
    if (!AutoFilterActief()) return true;
    ToonMelding(QStringLiteral("U heeft LijstOp rechten nodig om assistent/accordant te wijzigen.\r\n"
                               "Raadpleeg evt. uw beheerder."),
                TMsgDlgType::mtInformation, mb::OK, 0);
    return false;
}

// Answers true when there is nothing to check (no database, no user chosen, no open document) and
// when the user has rights on the document. Otherwise the user decides: Ignore goes on, OK stops,
// because only mr::Ignore gives true.
bool TsubFrmStatus::RechtOpDocumentVraag(qint32 gebruikerID)
{
    TTavDataModule* dm = Dm();
    if (!dm || gebruikerID == 0 || Hoofd()->DocumentID == 0 || RechtOpDocument(*dm, gebruikerID, Hoofd()->DocumentID))
        return true;
    return ToonMelding(QStringLiteral("Gebruiker ") + GetGebruikersNaam(*dm, gebruikerID) +
                           QStringLiteral(" heeft geen rechten op dit document. "),
                       TMsgDlgType::mtWarning, mb::OK | mb::Ignore, 0) == mr::Ignore;
}

void TsubFrmStatus::WijsRolToeAan(int persoon, int r, qint32 gebruikerID)
{
    TTavDataModule* dm = Dm();
    const auto pi = static_cast<std::size_t>(persoon);
    if (!dm || KlantIDs[pi] == 0) return;
    if (gebruikerID != 0) KoppelKlantMetGebruiker(KlantIDs[pi], gebruikerID, QStringLiteral("a"));
    // Must come before VulstatusObject: that call fills the status object for the return again, so
    // dates and hours typed but not yet stored would otherwise be missing from the tasks this
    // method works on.
    BewaarPlanning();
    // The state object of the person whose role changes.
    TStatusObject eigen;
    // For the person on screen the change goes into the shared Status, so that the screen and the
    // stored tasks do not drift apart. For the other person a temporary object is used and Status
    // keeps the return on screen.
    TStatusObject& status = persoon == Persoon() ? *Status : eigen;
    const qint32 aangifte = ZoekAangifteID(persoon);
    if (aangifte != 0) status.VulstatusObject(aangifte);
    TRolToewijzingDiensten diensten;
    diensten.zetNaam = [persoon](int rolNr, const QString& naam) {
        PersoonGegevens().Record(persoon).ZetVeld(PersoonsVeld(rolNr), naam);
    };
    WijsRolToe(*dm, status, KlantIDs[pi], 2021, r, gebruikerID, UitSchat[pi], diensten);
}

void TsubFrmStatus::WijzigRolClick(int persoon, int r)
{
    if (!LijstOpRecht() || !RondInvoerAf()) return;
    qint32 gebruiker = 0;
    // A chosen user 0 is let through: RechtOpDocumentVraag answers true for it and WijsRolToeAan
    // passes it on without making a client link. ToevoegenMedewerkerClick does refuse 0, since
    // linking nobody has no meaning.
    if (!KiesGebruiker(this, gebruiker) || !RechtOpDocumentVraag(gebruiker)) return;
    VoerUitNaFout(
        [&] {
            WijsRolToeAan(persoon, r, gebruiker);
            OrvHoofd()->VerversKlantGegevens();
        },
        QStringLiteral("Fout bij toewijzen assistent/accordant:\r\n"));
    // Reread in a step of its own, after the assignment, so that UitSchat follows what was really
    // stored and not what was asked for.
    VoerUitNaFout([this] { LaadAssAcc(); }, QString());
    // Set before StartLaden because assigning a role can also change tasks of the return. Adding
    // or removing another employee does not touch the tasks, and those handlers leave the flag
    // alone.
    Herladen = true;
    StartLaden();
}

void TsubFrmStatus::ToevoegenMedewerkerClick(int persoon)
{
    if (!LijstOpRecht() || !RondInvoerAf()) return;
    qint32 gebruiker = 0;
    if (!KiesGebruiker(this, gebruiker) || gebruiker == 0 || !RechtOpDocumentVraag(gebruiker)) return;
    VoerUitNaFout(
        [&] {
            KoppelKlantMetGebruiker(KlantIDs[static_cast<std::size_t>(persoon)], gebruiker, QStringLiteral("j"));
            OrvHoofd()->VerversKlantGegevens();
        },
        QStringLiteral("Fout bij toewijzen assistent/accordant:\r\n"));
    VoerUitNaFout([this] { LaadAssAcc(); }, QString());
    StartLaden();
}

void TsubFrmStatus::VerwijderMedewerkerClick(int persoon)
{
    TTavDataModule* dm = Dm();
    QListWidgetItem* item = lbOverigen[static_cast<std::size_t>(persoon)]->currentItem();
    if (!dm || !item) return;
    QString melding;
    VoerUitNaFout(
        [&] {
            melding = VerwijderMedewerker(*dm, KlantIDs[static_cast<std::size_t>(persoon)],
                                          item->data(Qt::UserRole).toInt(), item->text());
        },
        QString());
    if (!melding.isEmpty()) ToonMelding(melding, TMsgDlgType::mtInformation, mb::OK, 0);
    VoerUitNaFout([this] { LaadAssAcc(); }, QString());
    StartLaden();
}

void TsubFrmStatus::TakenClick(int persoon, int r)
{
    if (!LijstOpRecht()) return;
    // The dialog gets only the id of the return, so it has to find the tasks stored; without this
    // save it would miss what was typed on the planning page.
    BewaarPlanning();
    const qint32 aangifte = ZoekAangifteID(persoon);
    if (aangifte == 0) return;
    if (!StatusSchermDiensten().toewijzenTaken) {
        FoutMelding(QStringLiteral("Het venster voor het toewijzen van taken is niet beschikbaar."));
        return;
    }
    VoerUitNaFout(
        [&] {
            StatusSchermDiensten().toewijzenTaken(aangifte, RolVan(UitSchat[static_cast<std::size_t>(persoon)], r), r);
        },
        QString());
    Herladen = true;
    StartLaden();
}

void TsubFrmStatus::OvernemenVanAangeverClick()
{
    TTavDataModule* dm = Dm();
    if (!dm || !HeeftPartner()) return;
    // Membership of the list role is accepted here next to an inactive filter. LijstOpRecht is
    // reached only with an active filter and no membership, so there it shows its message and
    // answers false.
    if (AutoFilterActief() && !IsLidRolLijstop(*dm) && !LijstOpRecht()) return;
    if (!RondInvoerAf()) return;
    // The question concerns the planning alone. After No the roles and employees below are still
    // copied; after Yes the answer "j" makes this and later saves copy the planning too. It is not
    // asked again once the takeover is recorded.
    if (!PartnerOvergenomen() &&
        ToonMelding(QStringLiteral("Wilt u de planning van de aangever voor de partner overnemen?"),
                    TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) == mr::Yes) {
        ZetAlgemeenAntwoord(aantw::J_PlanningStatusNrPartner, QStringLiteral("j"));
        // setChecked does not emit clicked, so the handler of the box, with its own copy of the
        // planning, does not run here.
        cbxOokVoorPartner->setChecked(true);
        Hoofd()->MarkeerAangifteGewijzigd();
    }
    VoerUitNaFout(
        [&] {
            for (int r : kRollen) WijsRolToeAan(1, r, RolVan(UitSchat[0], r));
            if (PartnerOvergenomen()) {
                // The declarant's planning as it is stored, whoever is on screen.
                BewaarPlanning();
                TStatusObject aangever;
                if (const qint32 id = ZoekAangifteID(0)) {
                    aangever.VulstatusObject(id);
                    KopieerPlanning(aangever, 0);
                }
            }
            // The order counts for someone on both lists. If user 8 works for both persons, the
            // partner's link first gets "x" and then "j", so "j" is what remains; the other way
            // round "x" would be last.
            for (const auto& [id, naam] : Overigen[1]) KoppelKlantenGebruikers(*dm, KlantIDs[1], id, QStringLiteral("x"));
            for (const auto& [id, naam] : Overigen[0]) KoppelKlantMetGebruiker(KlantIDs[1], id, QStringLiteral("j"));
            OrvHoofd()->VerversKlantGegevens();
        },
        QStringLiteral("Fout bij overnemen assistent/accordant voor partner: \r\n"));
    VoerUitNaFout([this] { LaadAssAcc(); }, QString());
    Herladen = true;
    StartLaden();
}

// ------------------------------------------------------------ planning page

void TsubFrmStatus::BouwPlanning(QWidget* p)
{
    auto* r = new QGridLayout(p);
    r->setContentsMargins(24, BovenMargeOnderBalken(), 24, 16);
    int rij = 0;
    const char* koppen[] = {"Taak", "Af te ronden voor", "Uren", "Minuten", "Toegewezen aan"};
    for (int k = 0; k < 5; ++k) {
        TNewLabel* kop = StatusLabel(p, QString::fromUtf8(koppen[k]));
        kop->SetLabelOpmaak(loKolomKop);
        r->addWidget(kop, rij, k);
    }
    ++rij;
    // Index t stands for the task with code 200 + 100 * t, so t = 2 gives the controls named
    // kgDat400 and cl400. The code is used in the names; Status and the handlers take the index 0
    // to 4.
    for (std::size_t t = 0; t < 5; ++t) {
        const QString n = QString::number(200 + 100 * static_cast<int>(t));
        r->addWidget(LTaakPlanning[t] = StatusLabel(p, QString(), QStringLiteral("LTaak") + n), rij, 0);
        kgDat[t] = new QLineEdit(p);
        kgDat[t]->setObjectName(QStringLiteral("kgDat") + n);
        // Digits optional in every place, so that leaving a date typed
        // with fewer digits ("1-7-2021") reaches the reader below.
        kgDat[t]->setInputMask(QStringLiteral("00-00-0000;_"));
        ZetMaskerCursorBijKlik(kgDat[t]);
        kgDat[t]->setMaximumWidth(100);
        connect(kgDat[t], &QLineEdit::editingFinished, this, [this, t] { PlandatumVerlaten(t); });
        r->addWidget(kgDat[t], rij, 1);
        kgWL[t] = new QSpinBox(p);
        kgWL[t]->setObjectName(QStringLiteral("kgWL") + n);
        kgWL[t]->setRange(0, 999);
        kgM[t] = new QSpinBox(p);
        kgM[t]->setObjectName(QStringLiteral("kgM") + n);
        kgM[t]->setRange(0, 59);
        r->addWidget(kgWL[t], rij, 2);
        r->addWidget(kgM[t], rij, 3);
        r->addWidget(clToegewezen[t] = StatusLabel(p, QString(), QStringLiteral("cl") + n), rij, 4);
        bbToewijzen[t] = StatusKnop(p, QStringLiteral("Toewijzen..."), "bbToewijzen");
        bbToewijzen[t]->setObjectName(QStringLiteral("bbToewijzen") + n);
        r->addWidget(bbToewijzen[t], rij, 5);
        r->addWidget(LUitroep[t] = StatusLabel(p, QStringLiteral(" ! "), QStringLiteral("LUitroep") + n), rij, 6);
        LUitroep[t]->SetLabelOpmaak(loAttentie);
        const int taak = static_cast<int>(t);
        connect(bbToewijzen[t], &QPushButton::clicked, this, [this, taak] { ToewijzenClick(taak); });
        ++rij;
        // Checking (400) and waiting for the client's approval (500) can be switched off, so they
        // get an extra row with a Nee/Ja choice. The label vast goes beside it; KoppelPlanning
        // shows one of the two, depending on the planning setting.
        if (t == 2 || t == 3) {
            auto* groep = new TTavRadioGroup(p);
            groep->setObjectName(t == 2 ? QStringLiteral("ergControleren") : QStringLiteral("ergAkkoord"));
            groep->setTitle(t == 2 ? QStringLiteral("Controleren") : QStringLiteral("Wachten op akkoord klant"));
            groep->SetItems({QStringLiteral("Nee"), QStringLiteral("Ja")});
            groep->SetArrangement(baHorizontal);
            TNewLabel* vast = StatusLabel(p, QString(), t == 2 ? QStringLiteral("LControlerenVast")
                                                                : QStringLiteral("LAkkoordVast"));
            r->addWidget(groep, rij, 1, 1, 3);
            r->addWidget(vast, rij++, 4);
            (t == 2 ? ergControleren : ergAkkoord) = groep;
            (t == 2 ? LControlerenVast : LAkkoordVast) = vast;
            groep->OnDataModify = [this, taak](TTavRadioGroup* g) {
                if (!PlanningGeladen) return;
                Status->SetTaakActief(taak, g->ItemIndex() == 1);
                // For the aangever the choice on waiting for approval is also an answer of the
                // return, so both places must be set together. The partner's choice stays in
                // Status.
                if (taak == 3 && Persoon() == 0)
                    ZetAlgemeenAntwoord(aantw::JN_wachtOpAkkoordKlant,
                                        g->ItemIndex() == 1 ? QStringLiteral("j") : QStringLiteral("n"));
                KoppelPlanning();
                VerversPlanning();
            };
        }
    }
    LWarningVerz = StatusLabel(p, QStringLiteral("Plandatum verzending na inleverdatum"), QStringLiteral("LWarningVerz"));
    LWarningVerz->SetLabelOpmaak(loAttentie);
    r->addWidget(LWarningVerz, rij++, 0, 1, 5);
    LPlanmaand = StatusLabel(p, QString(), QStringLiteral("LPlanmaand"));
    r->addWidget(StatusLabel(p, QStringLiteral("Planmaand")), rij, 0);
    r->addWidget(LPlanmaand, rij++, 1, 1, 3);
    LUitsteltot = StatusLabel(p, QString(), QStringLiteral("LUitsteltot"));
    r->addWidget(StatusLabel(p, QStringLiteral("Uiterste inleverdatum"), QStringLiteral("LUitsteltotKop")), rij, 0);
    r->addWidget(LUitsteltot, rij, 1);
    LNietInUitstel = StatusLabel(p, QStringLiteral("Niet in uitstel "), QStringLiteral("LNietInUitstel"));
    r->addWidget(LNietInUitstel, rij, 2);
    LAanwijspost = StatusLabel(p, QStringLiteral(" Aanwijspost "), QStringLiteral("LAanwijspost"));
    r->addWidget(LAanwijspost, rij++, 3);
    r->addWidget(StatusLabel(p, QStringLiteral("Aangiftemedium")), rij, 0);
    LHoeVerzend = StatusLabel(p, QString(), QStringLiteral("LHoeVerzend"));
    r->addWidget(LHoeVerzend, rij, 1, 1, 2);
    bbWijzigMedium = StatusKnop(p, QStringLiteral("Wijzigen"), "bbWijzigMedium");
    r->addWidget(bbWijzigMedium, rij++, 3);
    r->addWidget(StatusLabel(p, QStringLiteral("Verzonden")), rij, 0);
    LVerzonden = StatusLabel(p, QString(), QStringLiteral("LVerzonden"));
    r->addWidget(LVerzonden, rij, 1, 1, 2);
    bbBijwerken = StatusKnop(p, QStringLiteral("Bijwerken"), "bbBijwerken");
    r->addWidget(bbBijwerken, rij++, 3);
    LVerzendbestand = StatusLabel(p, QStringLiteral("Verzendbestand is al aangemaakt "), QStringLiteral("LVerzendbestand"));
    LVerzendbestand->setVisible(false);
    r->addWidget(LVerzendbestand, rij++, 0, 1, 3);
    cbxOokVoorPartner = new QCheckBox(QStringLiteral("Planning overnemen voor partner"), p);
    cbxOokVoorPartner->setObjectName(QStringLiteral("cbxOokVoorPartner"));
    r->addWidget(cbxOokVoorPartner, rij++, 0, 1, 3);
    auto* instellingen = StatusKnop(p, QStringLiteral("Instellingen planning..."), "bbInstellingenPlanning2");
    r->addWidget(instellingen, rij++, 0, 1, 2);
    r->setRowStretch(rij, 1);
    connect(bbWijzigMedium, &QPushButton::clicked, this, [this] { WijzigMediumClick(); });
    connect(bbBijwerken, &QPushButton::clicked, this, [this] { BijwerkenVerzenddatumClick(); });
    // On clicked, so that LaadPlanning can set the box without marking the return as changed.
    // Ticking copies Status at once; values still only in the fields follow at the next
    // BewaarPlanning, which copies again. Clearing the box only changes the answer, and the
    // partner keeps the planning copied earlier.
    connect(cbxOokVoorPartner, &QCheckBox::clicked, this, [this](bool aan) {
        ZetAlgemeenAntwoord(aantw::J_PlanningStatusNrPartner, aan ? QStringLiteral("j") : QStringLiteral("n"));
        Hoofd()->MarkeerAangifteGewijzigd();
        if (PlanningGeladen && aan) VoerUitNaFout([this] { KopieerPlanningNaarPartner(Persoon()); }, QString());
    });
    connect(instellingen, &QPushButton::clicked, this, [this] {
        if (QAction* a = OrvHoofd()->Actie(QStringLiteral("axInstellingenPlanning"))) a->trigger();
    });
}

void TsubFrmStatus::LaadPlanning()
{
    TTavDataModule* dm = Dm();
    for (std::size_t t = 0; t < 5; ++t) {
        const int taak = static_cast<int>(t);
        kgDat[t]->setText(Weergavedatum(Status->GetPlanningsDatum(taak)));
        const TWerklast w = SplitsWerklast(Status->GetWerklast(taak));
        kgWL[t]->setValue(w.Uren);
        kgM[t]->setValue(w.Minuten);
        const qint32 id = Status->GetToegewezenAan(taak);
        clToegewezen[t]->SetCaption(ToegewezenTekst(id, dm && id ? GetGebruikersNaam(*dm, id) : QString(),
                                                    Status->UitSchatVelden));
        // The caption is text for the user; the id is kept in this property, which ToewijzenClick
        // changes and BewaarPlanning reads back.
        clToegewezen[t]->setProperty("gebruiker", id);
    }
    const TUitschatveldenRec& rec = Status->UitSchatVelden;
    LUitsteltot->SetCaption(Weergavedatum(rec.UitstelTot));
    LVerzonden->SetCaption(Weergavedatum(rec.AangifteVerzonden));
    Medium = rec.AangifteMedium;
    LHoeVerzend->SetCaption(VerzendwijzeNaam(Medium));
    cbxOokVoorPartner->setChecked(PartnerOvergenomen());
    // The save may come after the user has switched to the other person. BewaarPlanning therefore
    // writes to the person remembered here, not to the one on screen by then.
    PlanningPersoon = Persoon();
    PlanningGeladen = true;
}

void TsubFrmStatus::KoppelPlanning()
{
    const int huidig = Status->GetHuidigeTaakIndex();
    const std::array<int, 5>& rollen = PlanningInstellingen().AssAccInstellingen;
    for (std::size_t t = 0; t < 5; ++t) {
        const int taak = static_cast<int>(t);
        LTaakPlanning[t]->SetCaption(Status->GetTaakOmschrijving(taak));
        LTaakPlanning[t]->SetLabelOpmaak(taak == huidig ? loKleineKop : loNormaal);
        bbToewijzen[t]->setVisible(rollen[t] == assacc::Zelf);
    }
    // "v" leaves the choice to the user and shows the group; "a" shows the fixed text Altijd, and
    // any other setting Nooit. The group's item is set in the three cases, so it is right when it
    // becomes visible.
    const auto volg = [](TTavRadioGroup* groep, TNewLabel* vast, const QString& instelling, bool actief) {
        groep->setVisible(instelling == QLatin1String("v"));
        vast->setVisible(instelling != QLatin1String("v"));
        vast->SetCaption(instelling == QLatin1String("a") ? QStringLiteral("Altijd") : QStringLiteral("Nooit"));
        groep->SetItemIndex(actief ? 1 : 0);
    };
    volg(ergControleren, LControlerenVast, PlanningInstellingen().InstellingControleren, Status->IsTaakActief(2));
    volg(ergAkkoord, LAkkoordVast, PlanningInstellingen().InstellingWachtOpAkkoord, Status->IsTaakActief(3));
    cbxOokVoorPartner->setVisible(HeeftPartner());
}

// A readable date is rewritten in full: "1-7-2021" becomes "01-07-2021". A field without digits is
// accepted and left blank. For other text the user gets the message with the task's name, and the
// field goes back to the date in Status, so no unreadable text remains.
void TsubFrmStatus::PlandatumVerlaten(std::size_t t)
{
    QLineEdit* veld = kgDat[t];
    QString datum, fout;
    if (LeesGetypteDatum(veld->text(), datum, fout)) {
        if (!datum.isEmpty()) veld->setText(Weergavedatum(datum));
        return;
    }
    ToonMelding(LTaakPlanning[t]->text().trimmed() + QStringLiteral(": ") + fout, TMsgDlgType::mtWarning, mb::OK, 0);
    veld->setText(Weergavedatum(Status->GetPlanningsDatum(static_cast<int>(t))));
}

void TsubFrmStatus::VerversPlanning()
{
    if (!AangifteGeladen) return;
    std::array<QString, 5> datums;
    std::array<bool, 5> actief{};
    for (std::size_t t = 0; t < 5; ++t) {
        const int taak = static_cast<int>(t);
        actief[t] = Status->IsTaakActief(taak);
        // Takes the date from the field, not from Status, so warnings and the planning month
        // follow what is typed before it is stored. Unreadable text falls back to the date in
        // Status.
        datums[t] = StatusDatum(kgDat[t]->text(), Status->GetPlanningsDatum(taak));
        // The casts give the list one element type; without them the mixed pointer types would not
        // deduce. An inactive task keeps its values but cannot be edited.
        for (QWidget* w : {static_cast<QWidget*>(kgDat[t]), static_cast<QWidget*>(kgWL[t]),
                           static_cast<QWidget*>(kgM[t]), static_cast<QWidget*>(bbToewijzen[t])})
            w->setEnabled(actief[t]);
    }
    const TUitschatveldenRec& rec = Status->UitSchatVelden;
    const bool naInlever = VerzendingNaInleverdatum(rec.UitstelRegeling, rec.UitstelTot, datums[4]);
    LWarningVerz->setVisible(naInlever);
    LAanwijspost->setVisible(rec.AanwijsPost.compare(QLatin1String("j"), Qt::CaseInsensitive) == 0 &&
                             rec.DatumOntvangst.isEmpty());
    const std::array<bool, 5> tekens =
        PlanningUitroeptekens(datums, actief, Status->GetHuidigeTaakIndex(), QDate::currentDate());
    // The last task also gets its mark when its date lies after the filing date, even if
    // PlanningUitroeptekens gives none for it.
    for (std::size_t t = 0; t < 5; ++t) LUitroep[t]->setVisible(tekens[t] || (t == 4 && naInlever));
    const bool inUitstel = rec.UitstelRegeling != QLatin1String("n");
    LUitsteltot->setVisible(inUitstel && !rec.UitstelTot.isEmpty());
    if (QWidget* kop = findChild<QWidget*>(QStringLiteral("LUitsteltotKop")))
        kop->setVisible(inUitstel && !rec.UitstelTot.isEmpty());
    LNietInUitstel->setVisible(!inUitstel);
    LPlanmaand->SetCaption(PlanMaandTekst(PlanMaandVanDatum(datums[4], 2021)));
}

void TsubFrmStatus::BewaarPlanning()
{
    TTavDataModule* dm = Dm();
    if (!PlanningGeladen || !dm || AangifteID == 0) return;
    // Cleared before the work starts, so a second call cannot store the same fields again, or
    // store them for a return loaded since. Saving becomes possible again when LaadPlanning has
    // filled the fields.
    PlanningGeladen = false;
    VoerUitNaFout(
        [&] {
            for (std::size_t t = 0; t < 5; ++t) {
                const int taak = static_cast<int>(t);
                Status->SetPlanningsDatum(taak, StatusDatum(kgDat[t]->text(), Status->GetPlanningsDatum(taak)));
                Status->SetToegewezenAan(taak, clToegewezen[t]->property("gebruiker").toInt());
                Status->SetWerklast(taak, WerklastMinuten({kgWL[t]->value(), kgM[t]->value()}));
            }
            Status->SlaTakenOp();
            // After SlaTakenOp, so Status already holds the new values when they are copied.
            // PlanningPersoon is the source, which can also be the partner: then the aangever gets
            // the copy.
            if (PartnerOvergenomen() && HeeftPartner()) KopieerPlanningNaarPartner(PlanningPersoon);
        },
        QString());
    OrvHoofd()->StatusRegels.StatusWaarschuwingenBijwerken = true;
    const int planMaand = PlanMaandVanDatum(Status->GetPlanningsDatum(4), 2021);
    TUitschatveldenRec& rec = Status->UitSchatVelden;
    if (Medium != rec.AangifteMedium || planMaand != rec.PlanMaand) {
        try {
            // With a takeover the other client is passed along, otherwise 0. For PlanningPersoon 0
            // that is index 1, for 1 it is index 0. The copy above still used the month known
            // before this save.
            const qint32 ander = PartnerOvergenomen() ? KlantIDs[static_cast<std::size_t>(1 - PlanningPersoon)] : 0;
            SchrijfPlanMaandEnMedium(*dm, KlantIDs[static_cast<std::size_t>(PlanningPersoon)], 2021, planMaand, Medium,
                                     ander);
            // Updated after the write has succeeded. If it fails, the record keeps the values it
            // had before.
            rec.AangifteMedium = Medium;
            rec.PlanMaand = planMaand;
        } catch (const std::exception& e) {
            FoutMelding(QStringLiteral("Planmaand en aangiftemedium konden niet bijgewerkt worden:\r\n") + FoutTekst(e));
        }
    }
    OrvHoofd()->StatusRegels.StatusWaarschuwingenBijwerken = true;
}

void TsubFrmStatus::KopieerPlanningNaarPartner(int eigen) { KopieerPlanning(*Status, eigen); }

void TsubFrmStatus::KopieerPlanning(const TStatusObject& bron, int eigen)
{
    const int ander = 1 - eigen;
    const qint32 aangifte = ZoekAangifteID(ander);
    if (aangifte == 0) return;
    TStatusObject partner;
    // The target is read first, then changed task by task: what is not copied below keeps its own
    // value, and the medium is needed for the row written at the end.
    partner.VulstatusObject(aangifte);
    for (int taak = 0; taak < 5; ++taak) {
        partner.SetPlanningsDatum(taak, bron.GetPlanningsDatum(taak));
        partner.SetToegewezenAan(taak, bron.GetToegewezenAan(taak));
        partner.SetWerklast(taak, bron.GetWerklast(taak));
        partner.SetTaakActief(taak, bron.IsTaakActief(taak));
    }
    partner.SlaTakenOp();
    // The other person's row gets the planning month and keeps its own medium.
    if (TTavDataModule* dm = Dm())
        SchrijfPlanMaandEnMedium(*dm, KlantIDs[static_cast<std::size_t>(ander)], 2021, bron.UitSchatVelden.PlanMaand,
                                 partner.UitSchatVelden.AangifteMedium, 0);
}

// Copies once and leaves the takeover answer alone, so unless that answer is already "j" later
// saves do not copy again.
void TsubFrmStatus::KoppelNietOvernemen()
{
    if (!Dm() || !AangifteGeladen || !HeeftPartner()) return;
    VoerUitNaFout([this] { KopieerPlanningNaarPartner(Persoon()); }, QString());
}

void TsubFrmStatus::ToewijzenClick(int taak)
{
    TTavDataModule* dm = Dm();
    if (!dm || !PlanningGeladen) return;
    const TUitschatveldenRec& rec = Status->UitSchatVelden;
    // opties and ids run in step: index 0 means no assignment in both. The last option, the one
    // for another user, has no id; that is why it is recognised by its position.
    QStringList opties{QStringLiteral("(niet toewijzen)")};
    std::vector<qint32> ids{0};
    const auto voeg = [&](qint32 id, const QString& rol) {
        // Users without an id and repeats are skipped. With assistant 7, accordant 7 and logged-in
        // user 9 the ids are 0, 7, 9 and user 7 is listed once as assistant; the options then
        // number four, and choice 3 opens the user list.
        if (id == 0 || std::find(ids.begin(), ids.end(), id) != ids.end()) return;
        opties << GetGebruikersNaam(*dm, id) + rol;
        ids.push_back(id);
    };
    voeg(rec.AssistentID, QStringLiteral(" (assistent)"));
    voeg(rec.AccordantID, QStringLiteral(" (accordant)"));
    voeg(rec.Assistent2ID, QStringLiteral(" (assistent 2)"));
    voeg(Ingelogd(*dm), QString());
    opties << QStringLiteral("Andere gebruiker (klik op Ok voor keuzelijst) ");
    const int keuze = MaakKeuzeIndex(QString(), QStringLiteral("Toewijzen taak aan"), opties, 0, false);
    qint32 gebruiker = 0;
    if (keuze == opties.size() - 1) {
        if (!KiesGebruiker(this, gebruiker)) return;
    } else if (keuze > 0 && keuze < static_cast<int>(ids.size())) {
        gebruiker = ids[static_cast<std::size_t>(keuze)];
    }
    if (!RechtOpDocumentVraag(gebruiker)) return;
    const qint32 klant = KlantIDs[static_cast<std::size_t>(Persoon())];
    // Checked only for a real user and with the automatic filter active; it looks at the client,
    // where the question before it was about the document.
    if (gebruiker != 0 && AutoFilterActief() && !KlantInLijstGebruiker(*dm, klant, gebruiker)) {
        const QString tekst = QStringLiteral("Gebruiker ") + GetGebruikersNaam(*dm, gebruiker) +
                              QStringLiteral(" heeft geen \r\nrechten op de gegevens van klant ") +
                              PersoonNaam(Persoon()) + QStringLiteral(".");
        // A member of the list role can add the client to that user's list on the spot; the
        // assignment goes on after Yes and after No. Someone without that role gets a warning, and
        // only Ignore continues.
        if (IsLidRolLijstop(*dm)) {
            if (ToonMelding(tekst + QStringLiteral("\r\n\r\nWilt u deze klant aan de persoonlijke klantenlijst van deze "
                                                   "gebruiker toevoegen? "),
                            TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) == mr::Yes)
                KoppelKlantMetGebruiker(klant, gebruiker, QStringLiteral("j"));
        } else if (ToonMelding(tekst, TMsgDlgType::mtWarning, mb::OK | mb::Ignore, 0) != mr::Ignore) {
            return;
        }
    }
    const auto t = static_cast<std::size_t>(taak);
    // Choosing the user who already has the task changes nothing and does not mark the return as
    // changed.
    if (clToegewezen[t]->property("gebruiker").toInt() != gebruiker) {
        clToegewezen[t]->setProperty("gebruiker", gebruiker);
        clToegewezen[t]->SetCaption(ToegewezenTekst(gebruiker, gebruiker ? GetGebruikersNaam(*dm, gebruiker) : QString(),
                                                    TUitschatveldenRec()));
        // The first assignee of checking or entering becomes accordant or
        // assistant, unless another user holds the client-year row.
        TUitschatveldenRec& eigen = UitSchat[static_cast<std::size_t>(Persoon())];
        // Index 2 is task 400 (checking) and index 1 is task 300 (entering). taak has one value,
        // so at most one of the two flags is true, and a role that is already filled stays as it
        // is.
        const bool accordant = taak == 2 && eigen.AccordantID == 0;
        const bool assistent = taak == 1 && eigen.AssistentID == 0;
        if (gebruiker != 0 && (accordant || assistent)) {
            VoerUitNaFout(
                [&] {
                    TUitschatveldenRec rij;
                    ZetLegeRol(*dm, klant, 2021, accordant ? rol::Accordant : rol::Assistent, gebruiker, rij);
                    LaadAssAcc();
                },
                QStringLiteral("Fout bij toewijzen Assistent/Accordant:\r\n"));
        }
        Hoofd()->MarkeerAangifteGewijzigd();
    }
    KoppelPlanning();
    VerversPlanning();
}

void TsubFrmStatus::WijzigMediumClick()
{
    QString gekozen;
    KiesVerzendwijze(Medium, QStringLiteral("vipen"), gekozen, this);
    if (gekozen.isEmpty()) return;
    // The choice waits in Medium until BewaarPlanning finds it different from the record and
    // writes it; a blank choice leaves Medium as it was.
    Medium = gekozen;
    LHoeVerzend->SetCaption(VerzendwijzeNaam(Medium));
}

void TsubFrmStatus::BijwerkenVerzenddatumClick()
{
    TTavDataModule* dm = Dm();
    if (!dm) return;
    // The planning typed so far is stored first: the refresh writes tasks and
    // status lines itself, which the screen then reads again.
    BewaarPlanning();
    VoerUitNaFout(
        [&] {
            UpdateVerzendStatussenKlant(*dm, PersoonGegevens().Record(Persoon()).Veld(pveld::P_Sofi));
            LaadAssAcc();
        },
        QString());
    // The date of sending on the planning page comes from Status, so the screen has to be loaded
    // again to show it.
    Herladen = true;
    StartLaden();
}
