/*
 * Tells which of the program's service hooks are filled in at the moment of asking. A fixed table
 * pairs the source text of each hook with a small test function, and a second function walks that
 * table and collects the names whose test fails. The table holds no service and no result: each
 * test reaches into the live record or the live main form when it is called. The answer therefore
 * depends on when it is asked, and asking before the registrations have run reports hooks that are
 * filled later. Nothing here fills or calls a hook.
 */
#include "app/dienstenlijst.h"

#include "annualaccounts/jaarstukdocumenten.h"
#include "annualaccounts/nieuwejaarstukken.h"
#include "annualaccounts/wbstream.h"
#include "calc/aangiftegegevens.h"
#include "calc/middeling.h"
#include "calc/nextyear/biljetsoorten.h"
#include "clients/conversiebestand.h"
#include "controls/kleurenfontform.h"
#include "controls/persoonlijkeinstellingen.h"
#include "controls/tavdblijstform.h"
#include "database/documentkoppelingen.h"
#include "filing/aangiftecontrole.h"
#include "filing/plaatsinrvx.h"
#include "filing/rvxformdll.h"
#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/voortgangdiensten.h"
#include "migration/migratiemapping.h"
#include "migration/vexilorsync.h"
#include "print/afdrukinstellingen.h"
#include "print/afdrukkeuze.h"
#include "print/afdrukonderdelen.h"
#include "print/xmlboom.h"
#include "returndoc/doostabel.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/orvdatabasediensten.h"
#include "returndoc/orvvjstream.h"
#include "screens/statusform.h"
#include "screens/subformpersoon.h"
#include "shell/aanslagvergelijkingwindow.h"
#include "shell/gereedheidscontrole.h"
#include "shell/orvhoofdform.h"
#include "shell/orvschermdiensten.h"
#include "shell/verzenddiensten.h"
#include "shell/viaverzoek.h"
#include "shell/workflowcontrole.h"
#include "workflow/documentweergave.h"
#include "workflow/ekawaarschuwing.h"
#include "shell/statusregels.h"
#include "shell/tavhoofdform.h"

namespace {

// Gives null in two cases: there is no main form yet, or the main form is of another class, since
// dynamic_cast passes a null pointer through and yields null on a type that does not match. The
// form is looked up afresh on each call and not kept, so a test cannot hold on to a form that has
// since gone. Callers must check the result before using it.
TOrvHoofdForm* OrvHoofd() { return dynamic_cast<TOrvHoofdForm*>(HoofdForm()); }

}  // namespace

// D: a member of a services record; H: a member of the main form's own records.
#define D(x) TDienst{#x, [] { return static_cast<bool>(x); }}
// The name is glued together from two literals, so H(StatusRegels.Diensten.documentID) is listed
// as "TOrvHoofdForm.StatusRegels.Diensten.documentID". The null test must stay to the left of &&:
// without a main form of this class the member is then not touched and the service counts as
// unset. The cast is needed because a std::function converts to bool only explicitly. The lambda
// may capture nothing, since only then does it convert to the plain function pointer that TDienst
// holds.
#define H(x) TDienst{"TOrvHoofdForm." #x, [] { return OrvHoofd() && static_cast<bool>(OrvHoofd()->x); }}

// The rows are real expressions as well as names, so renaming or removing a member of a services
// record stops this function from compiling until its row is changed too. The reverse is not
// caught by the compiler: a new member without a row simply goes unnoticed here. Each row goes
// under the heading of its record, and the order of the rows is also the order in which unset
// services are reported. Use D for a record reached through a free function and H for one that
// lives in the main form.
const std::vector<TDienst>& DienstenLijst()
{
    // Built once, on the first call, and shared by all later calls. Building it runs none of the
    // tests, so it may happen before any registration without fixing an outcome. For example, the
    // test for WbStreamDiensten().klantnummer gives false before RegistreerJaarstukken has
    // assigned that member and true afterwards, from the same row of the same table. The names are
    // string literals, so the bare pointers in the rows stay valid for the whole run.
    static const std::vector<TDienst> lijst{
    // FoutRoutineDiensten (foundation)
    D(FoutRoutineDiensten().toonMelding),
    D(FoutRoutineDiensten().registreerInDatabase),
    D(FoutRoutineDiensten().toonResultatenMetKop),
    D(FoutRoutineDiensten().versieNummer),
    // VoortgangDiensten (foundation)
    D(VoortgangDiensten().init),
    D(VoortgangDiensten().stap),
    D(VoortgangDiensten().einde),
    D(VoortgangDiensten().toonBezig),
    D(VoortgangDiensten().sluitBezig),
    // HelpDiensten (foundation)
    D(HelpDiensten().toonContext),
    D(HelpDiensten().toonPagina),
    D(HelpDiensten().toonOnderwerp),
    // HoofdFormDiensten (foundation)
    D(HoofdFormDiensten().iniBestand),
    D(HoofdFormDiensten().netwerkIni),
    D(HoofdFormDiensten().magNetwerkIniWijzigen),
    D(HoofdFormDiensten().schrijfIniTekst),
    D(HoofdFormDiensten().verwijderIniSleutel),
    D(HoofdFormDiensten().leesMap),
    D(HoofdFormDiensten().stopRSSTimer),
    // OrvDatabaseDiensten (returndoc)
    D(OrvDatabaseDiensten().databaseID),
    D(OrvDatabaseDiensten().klantenVanDocument),
    D(OrvDatabaseDiensten().zoekPersoonOpSofiNummer),
    D(OrvDatabaseDiensten().getPersoon),
    D(OrvDatabaseDiensten().getSubDocumenten),
    D(OrvDatabaseDiensten().opslagModus),
    // VjDocumentDiensten (returndoc)
    D(VjDocumentDiensten().getBlobtabelVanDocument),
    D(VjDocumentDiensten().getSubDocumenten),
    D(VjDocumentDiensten().getDocument),
    D(VjDocumentDiensten().isBeveiligdeDatabase),
    D(VjDocumentDiensten().heeftRechtOpDocumentgroep),
    D(VjDocumentDiensten().tabelNaarDocumentgroep),
    D(VjDocumentDiensten().wijzigDocumentgroep),
    D(VjDocumentDiensten().bergDocumentUitStream),
    D(VjDocumentDiensten().createKlantenDocumentenRec),
    D(VjDocumentDiensten().deleteKlantenDocumentenRec),
    // KaartLetterDiensten (returndoc)
    D(KaartLetterDiensten().biljetVlaggen),
    D(KaartLetterDiensten().partnerAanwezig),
    // TotalenDiensten (returndoc)
    D(TotalenDiensten().herberekenAlles),
    D(TotalenDiensten().persoonItem),
    D(TotalenDiensten().toonResultaten),
    // JaarstukDiensten (returndoc)
    D(JaarstukDiensten().bewaarOnderneming),
    D(JaarstukDiensten().vraagJaarstukActie),
    D(JaarstukDiensten().zoekJaarstukDocument),
    D(JaarstukDiensten().opslaan),
    D(JaarstukDiensten().inlezen),
    D(JaarstukDiensten().leegGegevens),
    D(JaarstukDiensten().vrijgeven),
    D(JaarstukDiensten().openJaarstuk),
    D(JaarstukDiensten().zetVolgnummer),
    // AangifteInitDiensten (calc)
    D(AangifteInitDiensten().initIndicatie),
    D(AangifteInitDiensten().initIndicatieParameters),
    D(AangifteInitDiensten().wisJaarstukBron),
    // BiljetDiensten (calc)
    D(BiljetDiensten().OndernemingsvlagGezet),
    D(BiljetDiensten().SectieVanPersoon),
    D(BiljetDiensten().PartnerMarkering),
    // MiddelingDiensten (calc)
    D(MiddelingDiensten().getAanslag),
    D(MiddelingDiensten().aanslagenVanKlant),
    D(MiddelingDiensten().kiesUitLijst),
    // DocumentKeuzeDiensten (database)
    D(DocumentKeuzeDiensten().kiesBestand),
    D(DocumentKeuzeDiensten().kiesDocumentgroep),
    D(DocumentKeuzeDiensten().kiesOpslaanAls),
    // DbLijstDiensten (controls)
    D(DbLijstDiensten().afdrukken),
    // PersoonlijkeInstellingenDiensten (controls)
    D(PersoonlijkeInstellingenDiensten().gebruikersInstellingen),
    D(PersoonlijkeInstellingenDiensten().leesVensterPositie),
    D(PersoonlijkeInstellingenDiensten().schrijfVensterPositie),
    // KleurenFontDiensten (controls)
    D(KleurenFontDiensten().labelNavigatie),
    // OnderdeelDiensten (print)
    D(OnderdeelDiensten().huidigBestand),
    D(OnderdeelDiensten().paginaKop),
    D(OnderdeelDiensten().zetEngelsAan),
    D(OnderdeelDiensten().zetEngelsUit),
    D(OnderdeelDiensten().heeftNotities),
    D(OnderdeelDiensten().invoer),
    D(OnderdeelDiensten().voegBriefSamen),
    D(OnderdeelDiensten().rtfNaarPdf),
    D(OnderdeelDiensten().wisselOnderneming),
    D(OnderdeelDiensten().jaarstukBestandsnaam),
    D(OnderdeelDiensten().rapportTitel),
    // AfdrukInstellingenVensterDiensten (print)
    D(AfdrukInstellingenVensterDiensten().zetInDatabase),
    D(AfdrukInstellingenVensterDiensten().kiesMap),
    D(AfdrukInstellingenVensterDiensten().mapVoorAlleGebruikers),
    D(AfdrukInstellingenVensterDiensten().schermToontValutateken),
    D(AfdrukInstellingenVensterDiensten().zetGeenEuroTeken),
    D(AfdrukInstellingenVensterDiensten().markeerGewijzigd),
    // EditorDiensten (print)
    D(EditorDiensten().openEditor),
    D(EditorDiensten().toonPdf),
    // AfdrukDialoogDiensten (print)
    D(AfdrukDialoogDiensten().rondInvoerAf),
    D(AfdrukDialoogDiensten().afdrukMethode),
    D(AfdrukDialoogDiensten().huidigePersoon),
    D(AfdrukDialoogDiensten().zetHuidigePersoon),
    D(AfdrukDialoogDiensten().selectie),
    D(AfdrukDialoogDiensten().zetSelectie),
    D(AfdrukDialoogDiensten().standaardPlaats),
    D(AfdrukDialoogDiensten().zetStandaardPlaats),
    D(AfdrukDialoogDiensten().huidigeTaak),
    D(AfdrukDialoogDiensten().heeftJaarstukken),
    D(AfdrukDialoogDiensten().printerInstellingen),
    D(AfdrukDialoogDiensten().afdrukInstellingen),
    D(AfdrukDialoogDiensten().jaarstukken),
    D(AfdrukDialoogDiensten().verzendverslag),
    D(AfdrukDialoogDiensten().tekstverwerker),
    D(AfdrukDialoogDiensten().help),
    // XmlLabelDiensten (print)
    D(XmlLabelDiensten().conceptLabel),
    // NieuweJaarstukkenDiensten (annualaccounts)
    D(NieuweJaarstukkenDiensten().alleenLezen),
    D(NieuweJaarstukkenDiensten().rondInvoerAf),
    D(NieuweJaarstukkenDiensten().verwerkBerichten),
    D(NieuweJaarstukkenDiensten().dialoog),
    D(NieuweJaarstukkenDiensten().herlaadPagina),
    D(NieuweJaarstukkenDiensten().slaAangifteOp),
    // WbStreamDiensten (annualaccounts)
    D(WbStreamDiensten().klantnummer),
    D(WbStreamDiensten().neemAangiftegegevensOver),
    // JaarstukDocumentDiensten (annualaccounts)
    D(JaarstukDocumentDiensten().omgeving),
    D(JaarstukDocumentDiensten().kies),
    // ConversieHoofdDiensten (clients)
    D(ConversieHoofdDiensten().zetFoutOnderdrukking),
    D(ConversieHoofdDiensten().resetAangifte),
    D(ConversieHoofdDiensten().bestandBestaat),
    D(ConversieHoofdDiensten().vraagOverschrijven),
    D(ConversieHoofdDiensten().zetNotitiesConverteren),
    D(ConversieHoofdDiensten().leesVorigJaar),
    D(ConversieHoofdDiensten().converteer),
    D(ConversieHoofdDiensten().zetBestandsnaam),
    D(ConversieHoofdDiensten().kiesKantoorEnGroep),
    D(ConversieHoofdDiensten().opslaanGeconverteerd),
    D(ConversieHoofdDiensten().plaatsInDatabase),
    D(ConversieHoofdDiensten().opslaanBestand),
    D(ConversieHoofdDiensten().wachtCursor),
    // EkaAlertDiensten (workflow)
    D(EkaAlertDiensten().dorlinAanwezig),
    D(EkaAlertDiensten().gebruikerInstellingen),
    // DocumentWeergaveDiensten (workflow)
    D(DocumentWeergaveDiensten().toonXml),
    D(DocumentWeergaveDiensten().toonEdi),
    D(DocumentWeergaveDiensten().toonRtf),
    // MigratieHoofdFormDiensten (migration)
    D(MigratieHoofdFormDiensten().programmaNaam),
    D(MigratieHoofdFormDiensten().openDocumentID),
    D(MigratieHoofdFormDiensten().huidigBestand),
    D(MigratieHoofdFormDiensten().aangifteExtensie),
    D(MigratieHoofdFormDiensten().laadAangifte),
    D(MigratieHoofdFormDiensten().zetBezig),
    D(MigratieHoofdFormDiensten().aangifteID),
    D(MigratieHoofdFormDiensten().versie),
    D(MigratieHoofdFormDiensten().programmaSectie),
    D(MigratieHoofdFormDiensten().opslagMap),
    // VexilorDiensten (migration)
    D(VexilorDiensten().inlogDialoog),
    D(VexilorDiensten().serverInstellingen),
    D(VexilorDiensten().logMap),
    // RvxDiensten (filing)
    D(RvxDiensten().bijwerkenVerzendStatussen),
    D(RvxDiensten().toonVerzendOverzicht),
    D(RvxDiensten().opslaggebiedenDialoog),
    // PlaatsDiensten (filing)
    D(PlaatsDiensten().huidigDatabaseDocument),
    // AangifteControleDiensten (filing)
    D(AangifteControleDiensten().huidigeDocumentNaam),
    D(AangifteControleDiensten().mediumInVerzendSet),
    D(AangifteControleDiensten().zoekTocRecOpSleutel),
    D(AangifteControleDiensten().zoekTocRec),
    // ViaDiensten (shell)
    D(ViaDiensten().plaats),
    // GereedheidDiensten (shell)
    D(GereedheidDiensten().gestarteModuleversie),
    D(GereedheidDiensten().klantjaarRecords),
    // OrvSchermDiensten (shell)
    D(OrvSchermDiensten().koppelNietOvernemen),
    // WorkflowControleDiensten (shell)
    D(WorkflowControleDiensten().statusBijwerken),
    D(WorkflowControleDiensten().wisStatusBijwerken),
    D(WorkflowControleDiensten().zetPersoonStatus),
    // VerzendDiensten (shell)
    D(VerzendDiensten().slaBerekendeAanslagOp),
    D(VerzendDiensten().zetVerzonddatumVandaag),
    // AanslagVensterDiensten (shell)
    D(AanslagVensterDiensten().openBezwaarEnBeroep),
    // StatusSchermDiensten (screens)
    D(StatusSchermDiensten().nieuweStatus),
    D(StatusSchermDiensten().toewijzenTaken),
    D(StatusSchermDiensten().opvragen),
    D(StatusSchermDiensten().toonAanslag),
    D(StatusSchermDiensten().bezwaarEnBeroep),
    D(StatusSchermDiensten().openEKA),
    // PersoonSchermDiensten (screens)
    D(PersoonSchermDiensten().wijzigNAW),
    D(PersoonSchermDiensten().wijzigPartner),
    D(PersoonSchermDiensten().splitsAangifte),
    D(PersoonSchermDiensten().verwijderPartnerGegevens),
    D(PersoonSchermDiensten().nieuweAangifte),
    // The main form's status lines (shell)
    H(StatusRegels.Diensten.documentID),
    H(StatusRegels.Diensten.opslaanBestand),
    H(StatusRegels.Diensten.voegControleWaarschuwingenToe),
    H(StatusRegels.Diensten.controleerDubbelDocument),
    };
    // The reference is to the static table, so callers may keep it after the call and need not
    // copy the rows.
    return lijst;
}

#undef D
#undef H

// An empty result means that each listed service is set; it says nothing about a service that has
// no row. Without a main form of class TOrvHoofdForm, the four rows made with H are all reported,
// however complete the other registrations are. The list draws no line between services the
// program needs and those it can do without: saving annual accounts, for one, works without
// WbStreamDiensten().klantnummer and then stamps no client number, yet that name is still
// reported.
QStringList OnbezetteDiensten()
{
    // Filled in table order. If klantnummer is set and neemAangiftegegevensOver is not, the
    // WbStreamDiensten rows add just the text "WbStreamDiensten().neemAangiftegegevensOver", which
    // can be searched for in the source as it stands. A service listed twice would also be named
    // twice, as duplicates are not removed.
    QStringList namen;
    for (const TDienst& d : DienstenLijst())
        if (!d.gezet()) namen << QLatin1String(d.naam);
    // The strings are copies made at this moment: a service registered later does not disappear
    // from a list already returned, so ask again after further registrations.
    return namen;
}
