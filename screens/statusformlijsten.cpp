// The lists of the "Algemeen" screen: requests, status history, assessment
// copies and documents.
#include "screens/statusform.h"

#include "controls/labelsform.h"
#include "controls/tavdblijstform.h"
#include "database/aangifteinfo.h"
#include "database/aangifteinfostatus.h"
#include "database/beheerderrechten.h"
#include "database/datamodule.h"
#include "database/documenten.h"
#include "database/documentkoppelingen.h"
#include "database/aangifterechten.h"
#include "database/rechten.h"
#include "database/tavdataset.h"
#include "database/verzendinfo.h"
#include "database/verzendstatusrec.h"
#include "foundation/errormessage.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/programmas.h"
#include "foundation/tavfout.h"
#include "foundation/tavinifile.h"
#include "shell/ekaafdrukdialog.h"
#include "shell/orvhoofdform.h"
#include "workflow/documentweergave.h"
#include "workflow/statuslijsten.h"

#include <QCheckBox>
#include <QDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Builds the request, status history, assessment copy and document lists of the screen and carries
// out what the user does on their rows. The builders give a list its columns and callbacks; those
// callbacks read AangifteID, KlantIDs and the check boxes when a query runs, so a list follows the
// person and return on screen. VoerLijstenUit runs the queries of the page in view. The request
// queries also show or hide controls of the Status page, and dblOpvragen must exist before
// BouwHistorie is called. Deleting, adding and putting back a document end with a new query.
std::vector<TKolomDefinitie> OpvraagKolommen(bool historie)
{
    // Field, width (open list; history list), caption, visible (open list; history list).
    const struct {
        const char* veld;
        int open, hist;
        const char* titel;
        bool zOpen, zHist;
    } kolommen[] = {
        {"ID", 40, 40, "ID", false, false},
        {"OpvragenBij", 100, 92, "Door wie", true, true},
        {"OpvraagOmschr", 280, 150, "Omschrijving", true, true},
        {"GegKlantGevr", 90, 80, "Begonnen op", true, true},
        {"DatumDeadline", 90, 90, "Moet klaar op", true, true},
        {"GegKlantOntv", 80, 80, "Gereed op", false, true},
        {"TaakCode", 40, 40, "TaakCode", false, false},
        {"Omschrijving", 82, 82, "Taak", true, true},
        {"Samenvatting", 100, 106, "Opmerking", false, true},
    };
    // The flag historie picks one of the two widths and one of the two visibility flags.
    // "Omschrijving" is 280 wide in the open list and 150 in the history, and "Gereed op" is
    // hidden in the open list but shown in the history. Hidden columns are still defined in both.
    std::vector<TKolomDefinitie> defs;
    for (const auto& k : kolommen)
        defs.push_back({QString::fromLatin1(k.veld), historie ? k.hist : k.open, Qt::AlignLeft,
                        QString::fromUtf8(k.titel), historie ? k.zHist : k.zOpen});
    return defs;
}

// The field names must match those that StatusHistorieSQL delivers. StatusHistorieDblClick reads
// the eight visible fields by the same names, so a field renamed here has to be renamed there as
// well; the other six stay hidden in the list.
std::vector<TKolomDefinitie> StatusHistorieKolommen()
{
    const struct {
        const char* veld;
        int breedte;
        const char* titel;
        bool zichtbaar;
    } kolommen[] = {
        {"ID", 50, "ID", false},
        {"AangifteID", 50, "AangifteID", false},
        {"Datum", 91, "Status gezet op", true},
        {"StatusCode", 34, "Code", false},
        {"HistStatus", 246, "Status", true},
        {"Opmerking", 150, "Opmerking", true},
        {"GebruikerID", 50, "GebruikerID", false},
        {"HistGebr1", 100, "Uitgevoerd door", true},
        {"ToegewezenAanID", 50, "Toeg.Aan ID", false},
        {"HistGebr2", 100, "Toegewezen aan", true},
        {"TaakCode", 30, "TaakCode", false},
        {"HistTaak", 82, "Taak", true},
        {"PlanningsDatum", 65, "Af te ronden voor", true},
        {"DatumInvoer", 120, "Tijdstip", true},
    };
    std::vector<TKolomDefinitie> defs;
    for (const auto& k : kolommen)
        defs.push_back({QString::fromLatin1(k.veld), k.breedte, Qt::AlignLeft, QString::fromUtf8(k.titel), k.zichtbaar});
    return defs;
}

QCheckBox* Vinkje(QWidget* ouder, const QString& tekst, const char* naam)
{
    auto* c = new QCheckBox(tekst, ouder);
    c->setObjectName(QString::fromLatin1(naam));
    return c;
}

}  // namespace

void TsubFrmStatus::BouwHistorie(QWidget* p)
{
    // The open request list of the Status page takes its columns here too.
    dblOpvragen->ZetKolommen(OpvraagKolommen(false));
    // Asks for the open requests, without the Prullenbak ones. AangifteID is read when the query
    // runs, so the callback stays right after another return is loaded.
    dblOpvragen->OnSetSQLStr = [this](QString& sql) { sql = OpvragenSQL(AangifteID, true, false); };
    dblOpvragen->OnAfterSQL = [this] {
        // With a return loaded, either the list or the text eeOpvragen is visible, never both: no
        // rows shows the text, one row or more shows the list with bbWijzigen. Without a loaded
        // return the three are hidden, whatever rows the list still holds.
        const bool rijen = dblOpvragen->RijAantal() > 0;
        dblOpvragen->setVisible(AangifteGeladen && rijen);
        eeOpvragen->setVisible(AangifteGeladen && !rijen);
        bbWijzigen->setVisible(AangifteGeladen && rijen);
    };
    dblOpvragen->OnDblClick = [this] { OpvraagClick(false); };

    auto* r = new QVBoxLayout(p);
    r->setContentsMargins(24, BovenMargeOnderBalken(), 24, 16);
    r->addWidget(StatusLabel(p, QStringLiteral("Gegevens opvragen")));
    dblOpvraagHistory = new TTavDbLijst(p);
    dblOpvraagHistory->setObjectName(QStringLiteral("dblOpvraagHistory"));
    dblOpvraagHistory->Caption = QStringLiteral("Gegevens opvragen");
    dblOpvraagHistory->ZetKolommen(OpvraagKolommen(true));
    r->addWidget(dblOpvraagHistory);
    cbxPrullenbakOpvragen = Vinkje(p, QStringLiteral("Inclusief Prullenbak"), "cbxPrullenbakOpvragen");
    r->addWidget(cbxPrullenbakOpvragen);
    dblOpvraagHistory->OnSetSQLStr = [this](QString& sql) {
        sql = OpvragenSQL(AangifteID, false, cbxPrullenbakOpvragen->isChecked());
    };
    dblOpvraagHistory->OnAfterSQL = [this] {
        // This button depends on the rows of the history list, so the history query has to run for
        // the Status page too; VoerLijstenUit does that.
        LEerderOpgevraagd->setVisible(AangifteGeladen && dblOpvraagHistory->RijAantal() > 0);
    };
    dblOpvraagHistory->OnDblClick = [this] { OpvraagClick(false); };
    connect(cbxPrullenbakOpvragen, &QCheckBox::toggled, this, [this] { dblOpvraagHistory->VoerQueryUit(); });

    r->addWidget(StatusLabel(p, QStringLiteral("Verloop status aangifte")));
    dblStatusHistory = new TTavDbLijst(p);
    dblStatusHistory->setObjectName(QStringLiteral("dblStatusHistory"));
    dblStatusHistory->Caption = QStringLiteral("Verloop status aangifte");
    dblStatusHistory->ZetKolommen(StatusHistorieKolommen());
    dblStatusHistory->StandaardSortering = QStringLiteral("Datum");
    dblStatusHistory->VasteSortering = true;
    r->addWidget(dblStatusHistory);
    cbxPrullenbakStatus = Vinkje(p, QStringLiteral("Inclusief Prullenbak"), "cbxPrullenbakStatus");
    r->addWidget(cbxPrullenbakStatus);
    dblStatusHistory->OnSetSQLStr = [this](QString& sql) {
        sql = StatusHistorieSQL(AangifteID, cbxPrullenbakStatus->isChecked());
    };
    dblStatusHistory->OnSetVeldNaam = [](QString& veld) { veld = StatusHistorieSorteerVeld(veld); };
    dblStatusHistory->OnDblClick = [this] { StatusHistorieDblClick(); };
    connect(cbxPrullenbakStatus, &QCheckBox::toggled, this, [this] { dblStatusHistory->VoerQueryUit(); });
}

void TsubFrmStatus::StatusHistorieDblClick()
{
    const int rij = dblStatusHistory->HuidigeRij();
    if (rij < 0) return;
    const auto waarde = [&](const char* veld) { return dblStatusHistory->Waarde(rij, QString::fromLatin1(veld)).toString(); };
    QDialog venster(this);
    venster.setObjectName(QStringLiteral("dlgStatusView"));
    venster.setWindowTitle(QStringLiteral("Status"));
    auto* indeling = new QVBoxLayout(&venster);
    auto* vorm = new QFormLayout;
    const std::pair<const char*, const char*> regels[] = {
        {"Status gezet op ", "Datum"},    {"Status", "HistStatus"},           {"Taak", "HistTaak"},
        {"Uitgevoerd door", "HistGebr1"}, {"Toegewezen aan", "HistGebr2"},    {"Af te ronden voor", "PlanningsDatum"},
        {"Systeemtijd invoer", "DatumInvoer"}};
    for (const auto& [titel, veld] : regels) vorm->addRow(QString::fromUtf8(titel), new QLabel(waarde(veld), &venster));
    indeling->addLayout(vorm);
    auto* opmerking = new QPlainTextEdit(waarde("Opmerking"), &venster);
    opmerking->setReadOnly(true);
    indeling->addWidget(opmerking);
    auto* sluiten = new QPushButton(QStringLiteral("&Sluiten"), &venster);
    sluiten->setObjectName(QStringLiteral("bbSluiten"));
    connect(sluiten, &QPushButton::clicked, &venster, &QDialog::accept);
    indeling->addWidget(sluiten);
    venster.exec();
    // The query reloads the rows and would lose the user's place, so the position is kept before
    // it and put back after it. The refresh runs whichever way the window was closed.
    dblStatusHistory->OnthoudPositie();
    dblStatusHistory->VoerQueryUit();
    dblStatusHistory->HerstelPositie();
}

void TsubFrmStatus::BouwEKAs(QWidget* p)
{
    auto* r = new QVBoxLayout(p);
    r->setContentsMargins(24, BovenMargeOnderBalken(), 24, 16);
    TNewLabel* kop = StatusLabel(p, QStringLiteral("Service Berichten Aanslag en Vooraf Ingevulde Aangiften"),
                                 QStringLiteral("LEKAkop"));
    kop->SetLabelOpmaak(loSubKop);
    r->addWidget(kop);
    dblEKAs = new TTavDbLijst(p);
    auto* l = dblEKAs;
    l->setObjectName(QStringLiteral("dblEKAs"));
    l->Caption = QStringLiteral("SBA's en VIA's");
    ZetEKALijstKolommen(*l, 160);
    l->StandaardSortering = QStringLiteral("Dagtekening");
    l->VasteSortering = true;
    l->OnSetSQLStr = [this](QString& sql) {
        // The client of the person on screen, so switching person needs a new query.
        // cbxAlleenDitJaar is created further down in this method; that is allowed because the
        // callback reads it later, but no query may run before the page is complete.
        sql = EKALijstSQL(KlantIDs[static_cast<std::size_t>(Persoon())], cbxAlleenDitJaar->isChecked());
    };
    l->OnSetVeldNaam = [](QString& veld) { veld = EKALijstSorteerVeld(veld); };
    l->OnBerekenVelden = [](TDbRij& rij) { BerekenEKAVelden(rij, true); };
    // Unread copies are shown in bold. A read row returns an empty QVariant and so sets no font of
    // its own; the bold font is derived from the list's font, so size and family stay the same.
    l->Model()->Lettertype = [this](int rij) -> QVariant {
        if (dblEKAs->Waarde(rij, QStringLiteral("Gelezen")).toBool()) return {};
        QFont f = dblEKAs->font();
        f.setBold(true);
        return f;
    };
    const auto controls = [this] { return TcontrolArray{dblEKAs}; };
    l->OnDelPress = [this, controls] { VerwijderGeselecteerdeEKAs(*dblEKAs, controls()); };
    l->OnDblClick = [this] {
        // The copy window is a hook registered at start-up. While it is empty the user gets a
        // message, because calling an empty std::function would throw.
        if (StatusSchermDiensten().openEKA)
            StatusSchermDiensten().openEKA(*dblEKAs, static_cast<qint32>(dblEKAs->GetHuidigID()));
        else
            FoutMelding(QStringLiteral("Het venster met aanslaggegevens is niet beschikbaar."));
    };
    auto* statusMenu = new QMenu(QStringLiteral("Status geselecteerde EKA's wijzigen"), this);
    const std::pair<const char*, int> statussen[] = {
        {"Te beoordelen", 1}, {"Komt overeen", 3}, {"Wijkt af", 5}, {"Afgehandeld", 20}, {"Gearchiveerd", 999}};
    for (const auto& [tekst, status] : statussen) {
        // Copied to a plain variable because a structured binding cannot be captured in a lambda
        // before C++20. The action keeps its own number: "Wijkt af" passes 5, "Gearchiveerd"
        // passes 999.
        const int s = status;
        statusMenu->addAction(QString::fromUtf8(tekst), this,
                              [this, s, controls] { WijzigStatusGeselecteerdeEKAs(*dblEKAs, controls(), s); });
    }
    auto* afdrukken = new QAction(QStringLiteral("Afdrukken geselecteerde EKA's "), this);
    connect(afdrukken, &QAction::triggered, this, [this, controls] { DrukGeselecteerdeEKAsAf(*dblEKAs, controls()); });
    auto* gelezen = new QAction(QStringLiteral("Markeren als gelezen"), this);
    connect(gelezen, &QAction::triggered, this, [this, controls] { MarkeerGeselecteerdeEKAs(*dblEKAs, controls(), true); });
    auto* ongelezen = new QAction(QStringLiteral("Markeren als ongelezen"), this);
    connect(ongelezen, &QAction::triggered, this,
            [this, controls] { MarkeerGeselecteerdeEKAs(*dblEKAs, controls(), false); });
    // The actions and the submenu are made once and owned by this form. Adding them to a QMenu
    // does not pass on ownership, so they outlive the menu that is handed in and can be added
    // again next time.
    l->OnVulMenu = [afdrukken, statusMenu, gelezen, ongelezen](QMenu& menu) {
        menu.addAction(afdrukken);
        menu.addMenu(statusMenu);
        menu.addAction(gelezen);
        menu.addAction(ongelezen);
    };
    r->addWidget(l);
    auto* onder = new QHBoxLayout;
    cbxAlleenDitJaar = Vinkje(p, QStringLiteral("Toon alleen 2021 en 2022"), "cbxAlleenDitJaar");
    onder->addWidget(cbxAlleenDitJaar);
    onder->addStretch();
    btnViaOphalen = StatusKnop(p, QStringLiteral("Via ophalen"), "btnViaOphalen");
    btnViaOphalen->setToolTip(QStringLiteral("Aanmaken opvraagverzoek(en) Vooraf Ingevulde Aangifte"));
    onder->addWidget(btnViaOphalen);
    r->addLayout(onder);
    connect(cbxAlleenDitJaar, &QCheckBox::toggled, this, [this] {
        if (Geinitialiseerd) dblEKAs->VoerQueryUit();
    });
    connect(btnViaOphalen, &QPushButton::clicked, this, [this] {
        if (QAction* a = OrvHoofd()->Actie(QStringLiteral("axViadigipoort"))) a->trigger();
    });
}

void TsubFrmStatus::BouwDocumenten(QWidget* p)
{
    auto* r = new QVBoxLayout(p);
    r->setContentsMargins(24, BovenMargeOnderBalken(), 24, 16);
    dblDocumenten = new TTavDbLijst(p);
    auto* l = dblDocumenten;
    l->setObjectName(QStringLiteral("dblDocumenten"));
    l->Caption = QStringLiteral("Documenten");
    // Gewijzigd is no field of the query: OnBerekenVelden fills it with the date part of
    // DatumMutatie, so a change on 5 March at 14:30 shows as 5 March.
    l->BerekendeVelden = {QStringLiteral("Gewijzigd")};
    l->ZetKolommen({{QStringLiteral("Bestandsnaam"), 220, Qt::AlignLeft, QStringLiteral("Bestandsnaam"), true},
                    {QStringLiteral("DocumentType"), 140, Qt::AlignLeft, QStringLiteral("Type"), true},
                    {QStringLiteral("DocumentOmschrijving"), 200, Qt::AlignLeft, QStringLiteral("Omschrijving"), true},
                    {QStringLiteral("Gewijzigd"), 80, Qt::AlignLeft, QStringLiteral("Gewijzigd"), true},
                    {QStringLiteral("SoortDocument"), 100, Qt::AlignLeft, QStringLiteral("Soort"), false},
                    {QStringLiteral("Toepassing"), 80, Qt::AlignLeft, QStringLiteral("Toepassing"), false}});
    l->StandaardSortering = QStringLiteral("Bestandsnaam");
    l->VasteSortering = true;
    l->OnSetSQLStr = [this](QString& sql) {
        TTavDataModule* dm = GetDataModule();
        const QString filter = dm && !IsSysteemBeheerder(*dm) ? MaakBlobtabelFilter(*dm) : QString();
        // With the box ticked the query gets the id of the open document, otherwise 0. With no
        // document open that id is 0 as well, so the box then makes no difference to the query.
        sql = DocumentenSQL(KlantIDs[static_cast<std::size_t>(Persoon())],
                            cbxAlleenHuidig->isChecked() ? Hoofd()->DocumentID : 0, filter);
    };
    l->OnSetVeldNaam = [](QString& veld) { veld = DocumentenSorteerVeld(veld); };
    l->OnBerekenVelden = [](TDbRij& rij) {
        rij.Zet(QStringLiteral("Gewijzigd"), rij.Waarde(QStringLiteral("DatumMutatie")).toDateTime().date());
    };
    l->OnDblClick = [this] { ToonDocumentClick(); };
    r->addWidget(l);
    auto* onder = new QHBoxLayout;
    bbToon = StatusKnop(p, QStringLiteral("&Toon"), "bbToon");
    bbVerwijder = StatusKnop(p, QStringLiteral("Verwijder"), "bbVerwijder");
    bbZetTerug = StatusKnop(p, QStringLiteral("Zet terug"), "bbZetTerug");
    bbDocumentToevoegen = StatusKnop(p, QStringLiteral("Document toevoegen"), "bbDocumentToevoegen");
    for (QPushButton* k : {bbToon, bbVerwijder, bbZetTerug, bbDocumentToevoegen}) onder->addWidget(k);
    onder->addStretch();
    r->addLayout(onder);
    cbxAlleenHuidig =
        Vinkje(p, QStringLiteral("Alleen documenten laten zien die bij huidige aangifte horen. "), "cbxAlleenHuidig");
    r->addWidget(cbxAlleenHuidig);
    connect(bbToon, &QPushButton::clicked, this, [this] { ToonDocumentClick(); });
    connect(bbVerwijder, &QPushButton::clicked, this, [this] { VerwijderDocumentClick(); });
    connect(bbZetTerug, &QPushButton::clicked, this, [this] { ZetTerugClick(); });
    connect(bbDocumentToevoegen, &QPushButton::clicked, this, [this] { DocumentToevoegenClick(); });
    // The clicked signal comes only from the user, unlike toggled, so setting the box from code
    // neither writes the setting nor runs a query. Without user settings the choice still applies,
    // but is not kept.
    connect(cbxAlleenHuidig, &QCheckBox::clicked, this, [this](bool aan) {
        if (TTavIniFile* ini = Hoofd()->GebruikersInstellingen())
            ini->WriteBool(QStringLiteral("Algemeen"), QStringLiteral("AlleenHuidig"), aan);
        dblDocumenten->VoerQueryUit();
    });
    // The buttons follow the row.
    const auto volg = [this] {
        // Without a current row the id is 0: Verwijder and Zet terug are hidden and Toon stays
        // visible. Toon disappears only for the document that is open now. With an ordinary
        // document Verwijder shows, and Zet terug shows too if a displayed copy of it is known.
        const int rij = dblDocumenten->HuidigeRij();
        const QString soort = rij >= 0 ? dblDocumenten->Waarde(rij, QStringLiteral("SoortDocument")).toString() : QString();
        const qint64 id = rij >= 0 ? dblDocumenten->GetHuidigID() : 0;
        const bool gewoon = rij >= 0 && IsGewoonDocumentSoort(soort);
        bbVerwijder->setVisible(gewoon);
        QString pad;
        TTavDataModule* dm = Dm();
        // The order of the tests matters: the lookup needs a data module and is done for ordinary
        // documents only. On success it fills pad, which gives the file name for the tooltip.
        const bool terug = gewoon && dm && GetGetoondBestand(*dm, id, pad);
        bbZetTerug->setVisible(terug);
        if (terug)
            bbZetTerug->setToolTip(QStringLiteral("Bewerkte document ") + QFileInfo(pad).fileName() +
                                   QStringLiteral(" terugplaatsen in database"));
        bbToon->setVisible(!(id != 0 && id == Hoofd()->DocumentID));
    };
    connect(l, &TTavDbGrid::clicked, this, volg);
    // A query can change the current row or leave none without any click, so the same update also
    // runs after the query.
    l->OnAfterSQL = volg;
}

void TsubFrmStatus::VoerLijstenUit()
{
    if (!Dm()) return;
    const auto draai = [](TTavDbLijst* l) {
        // The catch sits around a single list, so when the first query of a page fails the user
        // gets its message and the second list is still filled.
        try {
            l->VoerQueryUit();
        } catch (const std::exception& e) {
            FoutMelding(FoutTekst(e));
        }
    };
    switch (HuidigePagina()) {
    case pStatus:
        if (AangifteGeladen) {
            draai(dblOpvragen);
            draai(dblOpvraagHistory);
        }
        break;
    case pHistorie:
        if (AangifteGeladen) {
            draai(dblOpvraagHistory);
            draai(dblStatusHistory);
        }
        break;
    // Copies and documents hang on the client, not on the return, so these lists run without a
    // loaded return. The request and status lists above need AangifteID.
    case pEKAs: draai(dblEKAs); break;
    case pDocumenten: draai(dblDocumenten); break;
    default: break;
    }
}

void TsubFrmStatus::VerwijderDocumentClick()
{
    TTavDataModule* dm = Dm();
    const int rij = dblDocumenten->HuidigeRij();
    if (!dm || rij < 0 || !RondInvoerAf()) return;
    const QString soort = dblDocumenten->Waarde(rij, QStringLiteral("SoortDocument")).toString();
    if (IsGewoonDocumentSoort(soort)) {
        const QString naam = dblDocumenten->Waarde(rij, QStringLiteral("Bestandsnaam")).toString();
        // After Yes the document's flag is set to 0; this method does not remove the record
        // itself. Answering No changes nothing, though the list is queried again either way.
        if (ToonMelding(DocumentVerwijderVraag(naam), TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) == mr::Yes)
            VoerUitNaFout([&] { ZetDocumentFlag(*dm, dblDocumenten->GetHuidigID(), 0); }, QString());
    } else {
        ToonMelding(DocumentNietVerwijderbaarTekst(soort), TMsgDlgType::mtInformation, mb::OK, 0);
    }
    dblDocumenten->VoerQueryUit();
}

// Tries three ways in turn: a document of this program itself gets only a message, a kind with a
// program named in the network settings starts that program, and the rest goes to the built-in
// viewer. The thrown errors serve as early exits; they end in the catch below and are shown as a
// message.
void TsubFrmStatus::ToonDocumentClick()
{
    TTavDataModule* dm = Dm();
    const int rij = dblDocumenten->HuidigeRij();
    if (!dm || rij < 0) return;
    const qint64 id = dblDocumenten->GetHuidigID();
    try {
        const QString toepassing = dblDocumenten->Waarde(rij, QStringLiteral("Toepassing")).toString();
        if (toepassing == Hoofd()->Toepassing) {
            ToonMelding(id == Hoofd()->DocumentID ? QStringLiteral("Het document is al geopend.")
                                                  : QStringLiteral("U kunt dit document openen via Bestand, bestandsbeheer."),
                        TMsgDlgType::mtInformation, mb::OK, 0);
            return;
        }
        // This check comes before both ways of showing, so neither the outside program nor the
        // viewer is started when it throws. The document record is needed for its BlobID and
        // Blobtabel, which link it to a send record; the rights are asked for the return in that
        // record.
        if (IsBeveiligdeDatabase(*dm)) {
            TTavDocumentRec doc;
            if (!GetDocument(*dm, id, doc, false))
                throw ETavFout(QStringLiteral("Document met ID=") + QString::number(id) + QStringLiteral(" niet gevonden"));
            // A send report is shown only to users with rights on its return.
            TTavAdoQuery verzending(cursorsoort::Statisch);
            if (SelectVerzendInfoOpVerslag(*dm, verzending, static_cast<qint32>(doc.BlobID), doc.Blobtabel) != 0) {
                TVerzendStatusRec s;
                LeesVerzendInfoRec(*dm, verzending, s);
                if (!HeeftRechtOpAangifte(*dm, 0, s))
                    throw ETavFout(QStringLiteral("U heeft onvoldoende rechten om ") + doc.Bestandsnaam +
                                   QStringLiteral(" in te zien."));
            }
        }
        // The program of a document kind is named only in the office's central
        // settings, which the administrator keeps; the user's own files cannot
        // point it elsewhere.
        QString programma;
        // The main form may be absent and its hook may be empty, so both are tested before the
        // call. In those cases, and when no program is named for the kind, programma stays blank
        // and the viewer is used.
        if (HoofdFormAanwezig() && HoofdFormDiensten().netwerkIni && !toepassing.isEmpty())
            if (TTavIniFile* netwerk = HoofdFormDiensten().netwerkIni())
                programma = netwerk->ReadString(toepassing, QStringLiteral("Programma_naam"), QString()).trimmed();
        if (!programma.isEmpty()) {
            // The program gets the id as one argument, never through a shell.
            int fout = 0;
            // Document 57 is passed as "/d57".
            StartProgramma(programma, {QStringLiteral("/d") + QString::number(id)}, fout);
        } else {
            // The program's own viewer for the document's content.
            ToonDocumentOpID(*dm, id);
        }
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("dblDocumentenDblClick: ") + FoutTekst(e));
    }
}

void TsubFrmStatus::DocumentToevoegenClick()
{
    TTavDataModule* dm = Dm();
    if (!dm || !RondInvoerAf()) return;
    VoerUitNaFout(
        [&] {
            qint64 documentID = 0;
            StoreDocument(*dm, documentID, {KlantIDs[static_cast<std::size_t>(Persoon())]}, Hoofd()->DocumentID);
        },
        QString());
    dblDocumenten->VoerQueryUit();
}

void TsubFrmStatus::ZetTerugClick()
{
    TTavDataModule* dm = Dm();
    if (!dm || dblDocumenten->HuidigeRij() < 0) return;
    const qint64 id = dblDocumenten->GetHuidigID();
    QString pad;
    TTavDocumentRec doc;
    // Both lookups must succeed: pad is the file that was shown and edited, doc the record it came
    // from. If either is missing the method ends without a message; the button is hidden in the
    // first case anyway, because volg does the same lookup.
    if (!GetGetoondBestand(*dm, id, pad) || !GetDocument(*dm, id, doc, false)) return;
    VoerUitNaFout(
        [&] {
            QString datum;
            BergBestandAlsDocument(*dm, pad, doc, {KlantIDs[static_cast<std::size_t>(Persoon())]}, Hoofd()->DocumentID,
                                   datum);
        },
        QString());
    dblDocumenten->VoerQueryUit();
}
