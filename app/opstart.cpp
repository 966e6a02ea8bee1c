#include "app/opstart.h"

#include "app/geheimenopslag.h"
#include "app/jaarstukregistratie.h"
#include "app/randregistratie.h"
#include "app/viewerregistratie.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/aangiftegegevens.h"
#include "calc/middeling.h"
#include "controls/basiscontrolsform.h"
#include "controls/kleurenfontform.h"
#include "controls/maakkeuzedialog.h"
#include "controls/persoonlijkeinstellingen.h"
#include "controls/kolomgridform.h"
#include "controls/rekenmachinedialog.h"
#include "database/aanslagen.h"
#include "controls/resultatenwindow.h"
#include "controls/voortgangwindow.h"
#include "database/documenttypeherkenning.h"
#include "database/kantoorbron.h"
#include "foundation/belastingjaar.h"
#include "foundation/documentsoort.h"
#include "foundation/getallen.h"
#include "foundation/kantooridentiteit.h"
#include "foundation/programmas.h"
#include "print/afdrukstaat.h"
#include "print/afdrukkeuze.h"
#include "print/printdiensten.h"
#include "print/rtfweergave.h"
#include "print/afdrukinstellingen.h"
#include "print/afdrukonderdelen.h"
#include "print/dblijstafdrukkendialog.h"
#include "calc/rekenvariabelen.h"
#include "foundation/systeeminfo.h"
#include "foundation/tarvonikini.h"
#include "printparts/aandachtspunten.h"
#include "printparts/afdruksecties.h"
#include "printparts/aangifteinkomensecties.h"
#include "printparts/aangiftepartner.h"
#include "printparts/aangiftepersoon.h"
#include "printparts/aangifteprint.h"
#include "printparts/aangifteslotsecties.h"
#include "printparts/aanslagen.h"
#include "printparts/aanslagenanderetaal.h"
#include "printparts/aanslagsecties.h"
#include "printparts/briefvelden.h"
#include "printparts/invoeraangifte.h"
#include "printparts/koplabels.h"
#include "printparts/middelingafdruk.h"
#include "printparts/investeringstabellen.h"
#include "printparts/notitiesafdruk.h"
#include "printparts/paginakop.h"
#include "printparts/persoonlijk.h"
#include "printparts/specificatiesecties.h"
#include "printparts/specificatiesrapport.h"
#include "printparts/taalmodus.h"
#include "printparts/vermogensvergelijking.h"
#include "shell/dubbeletuplecontrole.h"
#include "shell/gereedheidscontrole.h"
#include "shell/waarschuwingendialog.h"
#include "shell/biljetoverzichtform.h"
#include "shell/workflowcontrole.h"
#include "shell/klantgegevens.h"
#include "shell/openaangifte.h"
#include "migration/migratiesecties.h"
#include "shell/orvhoofdform.h"
#include "shell/orvschermdiensten.h"
#include "shell/verzenddiensten.h"
#include "shell/verzendmedium.h"
#include "shell/tavhoofdform.h"
#include "shell/tavsubform.h"
#include "screens/aanslagform.h"
#include "screens/subforminvest.h"
#include "screens/indicatieform.h"
#include "screens/jaarstukoverzichtdialog.h"
#include "screens/middelingform.h"
#include "screens/statusform.h"
#include "screens/afmeldenuitstel.h"
#include "screens/afmeldenuitsteldialog.h"
#include "screens/doosinhouddialog.h"
#include "screens/subformdoos.h"
#include "screens/subformpersoon.h"
#include "screens/tavtreeviewform.h"
#include "screens/verdeeldialog.h"
#include "screens/winstform.h"
#include "screens/zoekendialog.h"
#include "returndoc/aangiftebestandstammen.h"
#include "workflow/ekawaarschuwing.h"
#include "xbrl/aangiftesoftware.h"
#include "xbrl/jaarstukbron.h"

#include "database/documentgroepen.h"
#include "clients/uitschatbestand.h"
#include "filing/aangiftecontrole.h"
#include "filing/berichtsoorten.h"
#include "filing/optimalisatiecontrole.h"
#include "filing/aftrekcontrole.h"
#include "filing/box23controle.h"
#include "filing/buitenlandcontrole.h"
#include "filing/inkomenscontrole.h"
#include "filing/ondernemingscontrole.h"
#include "filing/persoonscontrole.h"
#include "foundation/datums.h"
#include "filing/plaatsinrvx.h"
#include "filing/rvxformdll.h"
#include "filing/rvxmappen.h"
#include "filing/verzendoverzicht.h"
#include "filing/verzendstatusbijwerken.h"
#include "migration/vexilorsync.h"
#include "migration/vexilorpassdlgform.h"
#include "shell/migratiemanagerdialog.h"
#include "filing/statuswaarschuwingen.h"
#include "database/documentkeuzedialog.h"
#include "database/documentkoppelingen.h"
#include "database/foutmeldingen.h"
#include "database/klanten.h"
#include "database/klantopzoeken.h"
#include "database/tavdataset.h"
#include "returndoc/orvdatabasediensten.h"

#include "database/beheerderrechten.h"
#include "database/modulestaat.h"
#include "database/rechten.h"
#include "returndoc/orvvjstream.h"
#include "returndoc/verzendgegevens.h"
#include "shell/hoofdinstellingenform.h"
#include "shell/kapitalisatiedialog.h"
#include "shell/landdialog.h"
#include "shell/showkantoordialog.h"
#include "shell/instellingenbestandendialog.h"
#include "shell/voorkeurendialog.h"
#include "shell/aanslagvergelijkingwindow.h"
#include "shell/ekaalertdialog.h"
#include "shell/ekawindow.h"
#include "shell/inbezwaardialog.h"
#include "shell/aanslagimportdialog.h"
#include "shell/bapiopslaggebiedendialog.h"
#include "shell/viaopvragendialog.h"
#include "shell/viaverzoek.h"
#include "shell/helpwindow.h"
#include "controls/dirdialog.h"
#include "shell/maakverzendingdialog.h"
#include "shell/nawgegevensdialog.h"
#include "shell/nieuweaangifte.h"
#include "shell/snelzoekendialog.h"
#include "shell/tavdbhoofdform.h"

#include <functional>

#include <QDesktopServices>

#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/jaarstukstart.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "annualaccounts/wbstream.h"
#include "calc/rekenstart.h"
#include "database/databaseaanmaak.h"
#include "database/databasemap.h"
#include "database/codetabellen.h"
#include "database/datamodule.h"
#include "database/workflow.h"
#include "database/schemaupgrade.h"
#include "database/logindialog.h"
#include "foundation/constrinfo.h"
#include "foundation/formhulp.h"
#include "foundation/helpdiensten.h"
#include "foundation/errormessage.h"
#include "foundation/mappen.h"
#include "foundation/meldingdialog.h"
#include "foundation/tavfout.h"
#include "foundation/tavinifile.h"
#include "foundation/voortgangdiensten.h"
#include "returndoc/doostabel.h"

#include "calc/middeling.h"
#include "foundation/belastingkantoren.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <cerrno>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

TTavDataModule* VerbondenDataModule();

TMiddelingAanslag NaarMiddelingAanslag(const TAanslagRec& rec)
{
    TMiddelingAanslag a;
    a.ID = rec.ID;
    a.AanslagCode = rec.AanslagCode;
    a.Aanslagnummer = rec.Aanslagnummer;
    a.BelastbaarBedrag = rec.BelastbaarBedrag;
    a.Belasting = rec.Belasting;
    a.Tariefaanpassing = rec.Tariefaanpassing;
    a.AftrekEldersBlst = rec.AftrekEldersBlst;
    a.Datum = DatumNaarTekst(rec.Datum);
    return a;
}

// The averaging's assessment look-ups and its pick list. Each look-up works
// on the data module of the moment of the call; client, tax kind and year
// reach the query only as numbers.
void RegistreerMiddelingDiensten()
{
    TMiddelingDiensten& d = MiddelingDiensten();
    d.getAanslag = [](const QString& id, TMiddelingAanslag& aanslag) {
        TTavDataModule* dm = VerbondenDataModule();
        bool ok = false;
        const qint32 nummer = id.toInt(&ok);
        TAanslagRec rec;
        if (!dm || !ok || nummer <= 0 || !GetAanslag(*dm, nummer, rec)) return false;
        aanslag = NaarMiddelingAanslag(rec);
        return true;
    };
    d.aanslagenVanKlant = [](int32_t klantID, int jaar) {
        QList<TMiddelingAanslag> lijst;
        TTavDataModule* dm = VerbondenDataModule();
        if (!dm || klantID <= 0) return lijst;
        TTavAdoQuery query(cursorsoort::Statisch);
        if (!SelectAanslagVanSoort(*dm, query, klantID, jaar, 110, QString())) return lijst;
        for (; !query.Eof(); query.Next()) {
            TAanslagRec rec;
            LeesAanslagRec(*dm, query, rec);
            lijst.append(NaarMiddelingAanslag(rec));
        }
        return lijst;
    };
    d.kiesUitLijst = [](const QString& titel, const QStringList& regels) {
        return MaakKeuzeIndex(QString(), titel, regels, 0, false);
    };
}

// The workflow task the declarant's return is in, read from the database.
QString HuidigeTaakTekst(TOrvHoofdForm& hoofd, int& code)
{
    TTavDataModule* dm = hoofd.DataModule();
    if (!dm || !dm->IsVerbonden() || hoofd.DocumentID == 0) return QString();
    try {
        const qint32 id = hoofd.StatusRegels.GetAangifteIDs(0);
        if (id == 0) return QString();
        code = GetAangifteTaakCode(*dm, id);
        return GetCodeOmschrijving(*dm, code, QStringLiteral("TavTaakCode"));
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Huidige taak niet gelezen: ") + FoutTekst(e), true);
        return QString();
    }
}

// The print control of the return's print parts: the English switch of the
// print content, the calculation inputs it reads, the default folders of
// part files, letters and send reports, and what the main window gives the
// print-settings dialog. The main window names and reads the print settings
// file when it is built.
void RegistreerAfdrukOnderdelen()
{
    TOnderdeelDiensten& d = OnderdeelDiensten();
    d.zetEngelsAan = &ZetEngelsAan;
    d.zetEngelsUit = &ZetEngelsUit;
    d.invoer = [](int persoon, int invoer) { return Invoervariabelen()(persoon, invoer); };
    d.huidigBestand = [] { return HuidigBestand(); };
    d.rtfNaarPdf = &ZetRtfOmNaarPdf;
    TOnderdeelStaat& o = OnderdeelStaat();
    o.TekstenMap = GeefGebruikersDataMap() + QStringLiteral("Teksten");
    o.BrievenMap = GeefGebruikersDataMap() + QStringLiteral("Brieven");
    o.VerzendverslagMap = GeefGebruikersDataMap() + QStringLiteral("Verzendverslagen");
    ZetVerzendbestandenMap(o.VerzendverslagMap);
    TAfdrukInstellingenVensterDiensten& venster = AfdrukInstellingenVensterDiensten();
    venster.zetInDatabase = [](bool inDatabase) {
        if (TTavHoofdForm* hoofd = HoofdForm())
            hoofd->SchrijfIniBoolean(hoofd->ProgrammaSectie(), QStringLiteral("AfdrukInstellingenInDataBase"), inDatabase);
    };
    venster.kiesMap = [](QString& map, const QString& titel) {
        TTavHoofdForm* hoofd = HoofdForm();
        return hoofd && hoofd->KiesOpslagMap(map, QStringLiteral("Afdrukinstellingen"), titel);
    };
    venster.schermToontValutateken = [] {
        const TTavHoofdForm* hoofd = HoofdForm();
        return hoofd && !hoofd->EenvoudigValutaSymbool;
    };
    venster.zetGeenEuroTeken = [](bool geenEuroTeken) {
        if (TTavHoofdForm* hoofd = HoofdForm()) hoofd->ZetGeenEuroTeken(geenEuroTeken);
    };

    // The print dialog's hold on the main window.
    TAfdrukDialoogDiensten& dialoog = AfdrukDialoogDiensten();
    const auto orv = [] { return dynamic_cast<TOrvHoofdForm*>(HoofdForm()); };
    dialoog.huidigePersoon = [orv] { return orv() ? orv()->HuidigePersoon() : 0; };
    dialoog.zetHuidigePersoon = [orv](int persoon) {
        if (TOrvHoofdForm* hoofd = orv(); hoofd && hoofd->HuidigePersoon() != persoon) hoofd->ZetHuidigePersoon(persoon);
    };
    dialoog.selectie = [orv] { return orv() ? orv()->AfdrukSelectie : QString(); };
    dialoog.zetSelectie = [orv](const QString& tekst) {
        if (TOrvHoofdForm* hoofd = orv()) {
            hoofd->AfdrukSelectie = tekst;
            hoofd->SchrijfIniTekst(hoofd->ProgrammaSectie(), QStringLiteral("Afdrukken"), tekst);
        }
    };
    dialoog.standaardPlaats = [] {
        TTavHoofdForm* hoofd = HoofdForm();
        return hoofd ? hoofd->LeesIniTekst(hoofd->ProgrammaSectie(), QStringLiteral("PlaatsOndertekening"), QString()) : QString();
    };
    dialoog.zetStandaardPlaats = [](const QString& plaats) {
        TTavHoofdForm* hoofd = HoofdForm();
        if (!hoofd) return;
        if (plaats.isEmpty())
            hoofd->VerwijderIniWaarde(hoofd->ProgrammaSectie(), QStringLiteral("PlaatsOndertekening"));
        else
            hoofd->SchrijfIniTekst(hoofd->ProgrammaSectie(), QStringLiteral("PlaatsOndertekening"), plaats);
    };
    dialoog.printerInstellingen = [] {
        if (TTavHoofdForm* hoofd = HoofdForm()) hoofd->Printerinstellingen();
    };
    dialoog.afdrukInstellingen = [] {
        if (TTavHoofdForm* hoofd = HoofdForm()) hoofd->Afdrukinstellingen();
    };
    dialoog.verzendverslag = [orv] {
        if (TOrvHoofdForm* hoofd = orv()) hoofd->RapportageInstellingen();
    };
    dialoog.afdrukMethode = [] { return HoofdForm() ? HoofdForm()->HuidigeVoorkeuren().Afdrukwijze : 0; };
    dialoog.tekstverwerker = [orv] {
        if (QAction* actie = orv() ? orv()->Actie(QStringLiteral("axTekstverwerker")) : nullptr) actie->trigger();
    };
    dialoog.huidigeTaak = [orv](int& code) { return orv() ? HuidigeTaakTekst(*orv(), code) : QString(); };
    // Before printing, the field being typed on the page behind the dialog
    // is committed; refused input stops the print.
    dialoog.rondInvoerAf = [] {
        TTavHoofdForm* hoofd = HoofdForm();
        return !hoofd || !hoofd->ActieveSubForm() || hoofd->ActieveSubForm()->RondInvoerAf();
    };
    dialoog.help = [] {
        if (HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(QStringLiteral("Afdrukken"));
    };
}

// The print content of the return (subsystem 10): the page header of every
// part, the report title of the annual accounts, and the content routines
// of the parts built so far (client data, "Specificaties", report, the return
// form and the assessment calculation).
// Part 6 prints the content of part 4 in English.
void RegistreerAangifteAfdruk()
{
    TOnderdeelDiensten& d = OnderdeelDiensten();
    d.paginaKop = &BouwPaginaKop;
    d.rapportTitel = &RapportTitel;
    d.inhoud[onderdeel::InvoerAangifte] = &SchrijfInvoerAangifte;
    d.inhoud[onderdeel::Persoonlijk] = &SchrijfPersoonlijk;
    d.inhoud[onderdeel::Specificaties] = &SchrijfSpecificaties;
    d.inhoud[onderdeel::Rapport] = &SchrijfRapport;
    d.inhoud[onderdeel::Aangifte] = &SchrijfAangifte;
    d.inhoud[onderdeel::Aanslagen] = &SchrijfAanslagen;
    d.inhoud[onderdeel::Aandachtspunten] = &SchrijfAandachtspunten;
    d.inhoud[onderdeel::AanslagenEngels] = &SchrijfAanslagenEngels;
    d.inhoud[onderdeel::AanslagenDuits] = &SchrijfAanslagenDuits;
    // The migration export has section writers of the same names.
    d.inhoud[onderdeel::Notities] = static_cast<void (*)()>(&SchrijfNotities);
    d.inhoud[onderdeel::Middeling] = static_cast<void (*)()>(&SchrijfMiddeling);
    d.inhoud[onderdeel::Vermogensvergelijking] = &SchrijfVermogensvergelijking;
    d.inhoud[onderdeel::Indicatie] = &SchrijfIndicatie;
    d.voegBriefSamen = [](const QString& sjabloon, int persoon, const QString& uitvoer) {
        return VoegBriefSamen(persoon, sjabloon, uitvoer);
    };
    RegistreerNotitieBron([](const TNotitieRoutine& routine) {
        if (const TTavHoofdForm* hoofd = HoofdForm()) hoofd->VoorAlleNotities(routine);
    });
    RegistreerAfdrukSecties();
    RegistreerInvesteringsOnderdelen();
    RegistreerPaginaTekstBron([](const QString& scherm, const QString& pagina) -> const QStringList* {
        const TTavHoofdForm* hoofd = HoofdForm();
        return hoofd ? hoofd->GeefPaginaObject(scherm, pagina) : nullptr;
    });
}

// The next-year document's database operations, each on the data module of
// the moment of the call; every value is bound by the routines below.
void RegistreerVjDocumentOpslag()
{
    TVjDocumentDiensten d;
    const auto dm = []() -> TTavDataModule& {
        TTavDataModule* m = VerbondenDataModule();
        if (!m) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
        return *m;
    };
    d.getBlobtabelVanDocument = [dm](int32_t documentID) { return GetBlobtabelVanDocument(dm(), documentID); };
    d.getSubDocumenten = [dm](int32_t documentID, const QString& soort, QList<TSubDocument>& lijst) {
        lijst.clear();
        TTavSubDocumentList subs;
        if (!GetSubDocumenten(dm(), documentID, soort, subs)) return false;
        for (const TTavSubDocumentRec& s : subs) lijst.append({s.ID, s.Bestandsnaam, s.SoortDocument});
        return true;
    };
    d.getDocument = [dm](int32_t documentID, TVjDocument& document) {
        TTavDocumentRec rec;
        if (!GetDocument(dm(), documentID, rec, false)) return false;
        document.Nieuw = false;
        document.ID = static_cast<int32_t>(rec.ID);
        document.Blobtabel = rec.Blobtabel;
        document.Bestandsnaam = rec.Bestandsnaam;
        document.Omschrijving = rec.Omschrijving;
        document.SoortDocument = rec.SoortDocument;
        return true;
    };
    d.isBeveiligdeDatabase = [] {
        TTavDataModule* m = VerbondenDataModule();
        return m && IsBeveiligdeDatabase(*m);
    };
    d.heeftRechtOpDocumentgroep = [dm](const QString& tabel) { return HeeftRechtOpDocumentgroep(dm(), tabel); };
    d.tabelNaarDocumentgroep = [](const QString& tabel) { return TabelNaarDocumentgroep(tabel); };
    d.wijzigDocumentgroep = [dm](int32_t documentID, const QString& tabel) {
        TTavDataModule& m = dm();
        WijzigDocumentgroep(m, documentID, tabel, false, ModuleStaat(m).HuidigeGebruiker.ID);
    };
    d.bergDocumentUitStream = [dm](const QByteArray& stream, TVjDocument& document) {
        TTavDocumentRec rec;
        rec.Nieuw = document.Nieuw;
        rec.ID = document.ID;
        rec.Flag = 1;
        rec.Blobtabel = document.Blobtabel;
        rec.Bestandsnaam = document.Bestandsnaam;
        rec.Omschrijving = document.Omschrijving;
        rec.SoortDocument = document.SoortDocument;
        BergDocumentUitStream(dm(), stream, rec);
        document.Nieuw = false;
        document.ID = static_cast<int32_t>(rec.ID);
        document.Blobtabel = rec.Blobtabel;
    };
    d.createKlantenDocumentenRec = [dm](int32_t klantID, int32_t documentID, const QString& kenmerk) {
        CreateKlantenDocumentenRec(dm(), klantID, documentID, kenmerk);
    };
    d.deleteKlantenDocumentenRec = [dm](int32_t klantID, int32_t documentID) {
        DeleteKlantenDocumentenRec(dm(), klantID, documentID);
    };
    RegistreerVjDocumentDiensten(std::move(d));
}

}  // namespace

void VoerOpstartWerkUit()
{
    // The settings folder holds the program log: it must exist before the
    // first error is reported.
    QDir().mkpath(GeefInstellingenMap());
    RegistreerMeldingDialoog();
    LaatVoortgangWijkenVoorMeldingen();
    RegistreerLoginDialog();

    // Start-up work of the units, in the program's order.
    GetalStatus().OverloopVlag = false;
    GetalStatus().Formaat.DecimaalScheidingsteken = QLatin1Char(',');
    VulFiscaleFactoren();
    InitBelastingjaar(Belastingjaar().BestandsLetter);
    InitAfdrukStaat();
    RuimOudeVoorbeeldenOp();
    WisKantoorIdentiteit();
    TEKAwarning::HerlaadInstellingen();
    InitAangifteBestandStammen();
    InitControlelijstAfdruk();
    // Services to the folders below: content recognition of stored documents,
    // the desktop secret store, office records, opening with the desktop.
    RegistreerDocumentTypeHerkenner(&BepaalDocumentTypeInhoud);
    RegistreerKeychainOpslag();
    RegistreerDatabaseKantoorBron();
    RegistreerBureaubladOpener([](const QUrl& adres) { return QDesktopServices::openUrl(adres); });
    // The print engine: the default printer as a text device, printing files.
    RegistreerPrintDiensten();
    RegistreerAfdrukOnderdelen();
    RegistreerAangifteAfdruk();
    RegistreerNotitieDiensten();
    // The person screen's button that erases the partner's data from the return.
    PersoonSchermDiensten().verwijderPartnerGegevens = [] {
        if (auto* hoofd = qobject_cast<TOrvHoofdForm*>(HoofdForm())) hoofd->VerwijderPartnerGegevens();
    };
    // The database lists print through the list print dialog and its preview.
    RegistreerDbLijstAfdrukken();
    // Errors are recorded in the client database while one is connected; the
    // document operations ask the user through the program's dialogs.
    FoutRoutineDiensten().registreerInDatabase = &RegistreerFoutmeldingInDatabase;
    // An error row names the screen and the dialog the user had open, and the
    // document and file of the return he was working on.
    RegistreerHoofdvensterFoutInfo([](THoofdvensterFoutInfo& info) {
        const TTavHoofdForm* hoofd = HoofdForm();
        if (!hoofd) return false;
        if (const QWidget* scherm = hoofd->ActieveSubForm()) info.SubForm = scherm->objectName();
        if (const QWidget* dialoog = hoofd->ActieveDialoog()) info.ActiveDialog = dialoog->objectName();
        info.DocumentID = hoofd->DocumentID;
        info.Bestandsnaam = HuidigBestand();
        return true;
    });
    RegistreerDocumentKeuzeDialogen();
    RegistreerSnelZoekenVenster();
    RegistreerMaakVerzendingDialoog(&ToonMaakVerzendingDialoog);
    // The person screen's " Wijzig NAW gegevens" opens the personal-data window.
    PersoonSchermDiensten().wijzigNAW = [](int persoon) {
        if (auto* hoofd = dynamic_cast<TOrvHoofdForm*>(HoofdForm())) hoofd->WijzigNAW(persoon, false);
    };
    // The person screen's "Kies partner" chooses, creates or edits the partner.
    PersoonSchermDiensten().wijzigPartner = [] {
        if (auto* hoofd = dynamic_cast<TOrvHoofdForm*>(HoofdForm())) hoofd->WijzigPartner();
    };
    // "Next page" with no return open starts a new return.
    PersoonSchermDiensten().nieuweAangifte = [] {
        auto* hoofd = dynamic_cast<TOrvHoofdForm*>(HoofdForm());
        return hoofd && hoofd->NieuweAangifte();
    };
    // "Opslaan als zelfstandige aangifte": the partner's part becomes a return of its own.
    PersoonSchermDiensten().splitsAangifte = [] {
        if (auto* hoofd = dynamic_cast<TOrvHoofdForm*>(HoofdForm())) hoofd->SplitsAangifte();
    };
    // The new-return wizard enters or edits the declarant in the same window.
    RegistreerNawDialoog([](QWidget* eigenaar, qint32& klantID) {
        TNAWGegevensRec rec;
        rec.KlantID = klantID;
        const int resultaat = VoerNAWgegevensUit(eigenaar, rec);
        if (resultaat == 1) klantID = rec.KlantID;
        return resultaat;
    });
    // Income averaging takes a year's figures from the client's assessments.
    RegistreerMiddelingDiensten();
    RegistreerConversieHoofdDiensten();
    // A request for the pre-filled return is placed in the send module.
    ViaDiensten().plaats = &PlaatsViaVerzoekInRVX;
    RegistreerMigratieHoofdDiensten();
    RegistreerMigratieSectieSchrijvers();
    // The windows' help shows the program's help file.
    RegistreerHelpDiensten();
    // One help hook: the message dialog's Help button shows help by context
    // through the same service as the windows.
    RegistreerHelpWeergave([](int helpContext) {
        if (HelpDiensten().toonContext) HelpDiensten().toonContext(helpContext);
    });

    // The tax offices by kind for the office choosers; the averaging block.
    VerdeelBelastingkantoren();
    InitMiddeling();

    BouwDoostabel();
    RegistreerJaarstukken();
    RegistreerViewers();
    InitRekenkern();
    // The results window shows the error routine's result lists and the
    // "Totalen" summary.
    RegistreerResultatenVenster();
    TotalenDiensten().toonResultaten = [](const QStringList& regels, const QString& titel) {
        ToonResultaten(regels, titel);
    };
    // The pictures of the program's buttons.
    RegistreerKnopAfbeeldingen(&StandaardKnopAfbeelding);
    // The calculator of the grids and of the windows' calculator command;
    // the grids' "Land&code" picks from the country table.
    RegistreerRekenmachines();
    RegistreerLandDialoog();
    // Work below the windows (database maintenance and upgrade, repairs,
    // list rebuilds) shows its progress in the program's progress window and
    // what it is busy with in the busy note.
    VoortgangDiensten().init = &InitVoortgang;
    VoortgangDiensten().stap = &StapVoortgang;
    VoortgangDiensten().einde = &EindeVoortgang;
    VoortgangDiensten().toonBezig = &ToonBezigMet;
    VoortgangDiensten().sluitBezig = &SluitBezigMet;
    // A new return also clears the filing side's copy of the annual accounts
    // and the annual-accounts areas of the calculation.
    AangifteInitDiensten().wisJaarstukBron = [] {
        JaarstukBron().Wis();
        LeegJaarstukKaarten();
        LeegJaarstukGegevens();
        LeegJaarstukInvesteringen();
    };
    // The software facts of a filing; the main form reads the package id and
    // the supplier code from the central settings file.
    AangifteSoftware().PakketNaam = QStringLiteral("ib2021");
    // The next-year document is stored through the client database; the
    // print settings may live in the user's settings held in the database.
    RegistreerVjDocumentOpslag();
    AfdrukInstellingenOpslag().inDatabase = [] {
        TTavHoofdForm* hoofd = HoofdForm();
        return hoofd && hoofd->LeesIniBoolean(hoofd->ProgrammaSectie(), QStringLiteral("AfdrukInstellingenInDataBase"), false);
    };
    AfdrukInstellingenOpslag().databaseInstellingen = []() -> TTavIniFile* {
        auto* hoofd = dynamic_cast<TTavDbHoofdForm*>(HoofdForm());
        return hoofd && hoofd->GeefGebruikerID() != 0 ? hoofd->GeefInstellingen() : nullptr;
    };
    // Every database service works on the data module of the moment of the
    // call, so they hold for the server database the settings may name too.
    RegistreerDatabaseDiensten();
    // Screen size class for the layout of the windows.
    BepaalSchermKlasse();
    // The error routine records the version of the running main window; a
    // label that carries a navigation target takes the main window there.
    FoutRoutineDiensten().versieNummer = [] {
        const TTavHoofdForm* hoofd = HoofdForm();
        const QString versie = hoofd ? hoofd->GeefVersie() : QString();
        return versie.isEmpty() ? GeefBestandsversie() : versie;
    };
    KleurenFontDiensten().labelNavigatie = []() -> std::function<void(const QString&)> {
        if (!HoofdForm()) return {};
        return [](const QString& tekst) {
            if (TTavHoofdForm* hoofd = HoofdForm()) hoofd->GaNaarTocTekst(tekst);
        };
    };
    // The controls' personal settings (the folder chooser's history and
    // placement): the logged-in user's settings held in the database,
    // otherwise the program's settings file.
    PersoonlijkeInstellingenDiensten() = {
        []() -> TTavIniFile* {
            TTavHoofdForm* hoofd = HoofdForm();
            return hoofd ? hoofd->GebruikersInstellingen() : nullptr;
        },
        &LeesVensterPositie, &SchrijfVensterPositie};
    // The assessment-copy alert reads its settings only when the sibling
    // client program is present; the user's own settings are the fallback.
    EkaAlertDiensten() = {[] { return HoofdForm() && HoofdForm()->DorlinAanwezig(); },
                          []() -> TTavIniFile* { return HoofdForm() ? HoofdForm()->GebruikersInstellingen() : nullptr; }};
    // The return screens: the navigation tree beside them, the box screen
    // under "Aangifte", the person screen under "Persoon" and the
    // assessments screen under "Aanslagen".
    RegistreerNavigatieBoom();
    RegistreerDoosScherm();
    RegistreerPersoonScherm();
    RegistreerAanslagScherm();
    // The annual-accounts screen under "Jaarstukken" and its interim overview.
    RegistreerWinstScherm();
    RegistreerJaarstukOverzicht();
    RegistreerMiddelingScherm();
    RegistreerInvesteringsScherm();
    RegistreerIndicatieScherm();
    // The workflow of the return under "Algemeen".
    RegistreerStatusScherm();
    // Its assessments open in the comparison window, its copies in the copy window.
    StatusSchermDiensten().toonAanslag = [](qint32 aanslagID) -> qint32 {
        TTavDataModule* dm = GetDataModule();
        return dm ? ToonAanslagVanAangifte(*dm, aanslagID, HoofdForm()) : 0;
    };
    StatusSchermDiensten().openEKA = [](TTavDbLijst& lijst, qint32 ekaID) { OpenEKA(lijst, HoofdForm(), ekaID); };
    // A converted return shown on its planning page takes the planning over for the partner.
    OrvSchermDiensten().koppelNietOvernemen = [](TTavSubForm* scherm) {
        if (auto* status = dynamic_cast<TsubFrmStatus*>(scherm)) status->KoppelNietOvernemen();
    };
    // Objection and appeal, from the assessment windows and from task 900 on the status screen.
    AanslagVensterDiensten().openBezwaarEnBeroep = [](qint32 aanslagID, qint32 aangifteID) {
        return OpenBezwaarEnBeroep(aanslagID, aangifteID, HoofdForm());
    };
    StatusSchermDiensten().bezwaarEnBeroep = [](qint32 aangifteID, qint32 aanslagID) {
        return OpenBezwaarEnBeroep(aanslagID, aangifteID, HoofdForm());
    };
    // The assessments screen's allocation button opens the optimiser.
    RegistreerVerdeelDialoog();
    // The calculators, the box-3 redress planning and the other windows at
    // the program's edge.
    RegistreerRandvensters();
    // Marking a person's return as sent outside the send route.
    RegistreerAfmeldenUitstel();
    // "Vruchtgebruik" values a usufruct or a periodic payment.
    RegistreerKapitalisatie();
    RegistreerWaarschuwingenDialoog();
    RegistreerBiljetOverzicht();
    // "Voorkeuren..." sets the personal preferences.
    RegistreerVoorkeuren();
    RegistreerKantoorgegevens();
    // "Instellingenbestanden..." chooses the central and local settings files.
    RegistreerInstellingenbestanden();
    // The alert buttons' list of assessment copies and the alert settings.
    RegistreerEkaAlert();
    // Stored assessments taken into the return's cards.
    RegistreerAanslagImport();
    RegistreerBapiOpslaggebieden();
    RegistreerViaOpvragen();
    // "Zoeken..." finds pages of the return by words.
    RegistreerZoekenInAangifte();
    // "Inhoud aangifte" (F11) lists the pages of the section.
    RegistreerInhoudAangifte();

    // ---- The main window's frame and main form.
    // The communication module's own layer: the main frame starts it during
    // the window build. The module itself does not run here; the exchange
    // goes through its folders, status files and rows, and showing the
    // module shows the send overview.
    ZetRvxFormDLL(std::make_unique<TRvxModuleLaag>());
    RvxMapKiezer() = [](const QString& titel, QString& map) { return VraagDir(titel, map); };
    RvxDiensten().toonVerzendOverzicht = [] {
        if (TTavDataModule* dm = VerbondenDataModule()) ToonVerzendOverzicht(*dm);
    };
    RvxDiensten().bijwerkenVerzendStatussen = [] { return VerbondenDataModule() && BijwerkenVerzendStatussen(); };
    // The cloud client's account and server settings dialogs.
    RegistreerVexilorDialogen();
    // "Migratie manager.." and "Deze aangifte(n) naar Vexilor sturen".
    RegistreerMigratieManagerActies();
    // The cloud API client keeps its request log under the program's document folder.
    VexilorDiensten().logMap = []() -> QString {
        const TTavHoofdForm* hoofd = HoofdForm();
        return hoofd ? QDir(hoofd->GeefDocumentMap()).filePath(QStringLiteral("log")) : QString();
    };
    PlaatsDiensten().huidigDatabaseDocument = []() -> qint64 {
        const TTavHoofdForm* hoofd = HoofdForm();
        return hoofd && hoofd->Databasedocument ? hoofd->DocumentID : 0;
    };
    // Pre-send checks: the kept list of workflow-status warnings, the
    // response codes of the mandate processing, and what the check reads of
    // the main form (whether a return is open, the links of its warnings).
    MaakStatusWaarschuwingenLijst();
    InitMachtigingsCodes();
    // The client-record bridge starts without folder or office values.
    WisKadGegevens();
    AangifteControleDiensten().huidigeDocumentNaam = [] {
        const TTavHoofdForm* hoofd = HoofdForm();
        return hoofd ? hoofd->GeefBestandsnaam() : QString();
    };
    AangifteControleDiensten().zoekTocRecOpSleutel = [](const QString& tekst, int& index) {
        TTavHoofdForm* hoofd = HoofdForm();
        return hoofd && hoofd->TocNavigatie().ZoekTocRecOpSleutel(tekst, index);
    };
    AangifteControleDiensten().zoekTocRec = [](const QString& tekst, int& index) {
        TTavHoofdForm* hoofd = HoofdForm();
        return hoofd && hoofd->TocNavigatie().ZoekTocRec(tekst, index);
    };
    AangifteControleDiensten().mediumInVerzendSet = [](int persoon) { return MediumInVerzendSet(persoon); };
    VerzendDiensten().slaBerekendeAanslagOp = [](TTavDataModule& dm, int persoon, const QString& datum,
                                                 const QString& medium, bool bereken) {
        SlaBerekendeAanslagOp(dm, persoon, datum, medium, bereken);
    };
    VerzendDiensten().zetVerzonddatumVandaag = [](TTavDataModule& dm, int persoon) { ZetVerzonddatumVandaag(dm, persoon); };
    // The pre-send check's rules on readiness (system date from the clock,
    // send state and medium, unseen cards, office and users, notes) and on the
    // persons. The closing rules of the check's last group: the fiscal partners'
    // optimisation not run, or landing exactly on the assessment threshold;
    // the group's notes rule runs before them. And per person, for sending,
    // the instance searched for duplicate tuples. Rules accumulate, so they
    // are registered once however often the start-up work runs.
    static const bool optimalisatieRegels = [] {
        RegistreerGereedheidsControles(&Vandaag);
        GereedheidDiensten().gestarteModuleversie = []() -> long double {
            auto* laag = dynamic_cast<TRvxModuleLaag*>(RvxFormDLL());
            return laag && laag->Gestart() ? laag->GetVersie() : 0;
        };
        GereedheidDiensten().klantjaarRecords = [](bool metPartner) {
            TOrvHoofdForm* hoofd = dynamic_cast<TOrvHoofdForm*>(HoofdForm());
            // The row is read again only when the workflow status is to be
            // refreshed (the send dialog asks for it); the workflow warnings
            // clear that flag after this rule has run.
            if (!hoofd || !hoofd->StatusRegels.StatusWaarschuwingenBijwerken) return;
            TKlantGegevensDiensten diensten;
            diensten.stil = [hoofd] { return hoofd->StilleModus; };
            diensten.alleenLezen = [hoofd] { return hoofd->AlleenLezen; };
            diensten.nawDialoogActief = [hoofd] { return hoofd->NAWDialoogActief; };
            diensten.documentID = [hoofd] { return static_cast<qint32>(hoofd->DocumentID); };
            diensten.vjDocumentID = [hoofd] { return hoofd->VjDocumentID; };
            TKlantGegevens klant(hoofd->StatusRegels, diensten);
            // A person without a client has no row to read back: the medium
            // and handlers the return holds stay as they are.
            for (int p = 0; p <= (metPartner ? 1 : 0); ++p)
                if (KlantIDVanPersoon(p) != 0) klant.MaakUitstelSchattingRecord(p);
        };
        // The workflow-status warnings, kept between checks and refreshed
        // when the main form asks for it.
        RegistreerWorkflowControle();
        WorkflowControleDiensten().statusBijwerken = [] {
            const TOrvHoofdForm* hoofd = dynamic_cast<TOrvHoofdForm*>(HoofdForm());
            return hoofd && hoofd->StatusRegels.StatusWaarschuwingenBijwerken;
        };
        WorkflowControleDiensten().wisStatusBijwerken = [] {
            if (TOrvHoofdForm* hoofd = dynamic_cast<TOrvHoofdForm*>(HoofdForm()))
                hoofd->StatusRegels.StatusWaarschuwingenBijwerken = false;
        };
        WorkflowControleDiensten().zetPersoonStatus = [](int persoon, const QString& tekst, int taak, int status) {
            TOrvHoofdForm* hoofd = dynamic_cast<TOrvHoofdForm*>(HoofdForm());
            if (!hoofd) return;
            const auto p = static_cast<std::size_t>(persoon);
            hoofd->StatusRegels.PersoonStatusTekst[p] = tekst;
            hoofd->StatusRegels.PersoonTaakCode[p] = taak;
            hoofd->StatusRegels.PersoonStatusCode[p] = status;
        };
        RegistreerPersoonsControles();
        RegistreerInkomensControles();
        RegistreerAftrekControles();
        RegistreerBuitenlandControles();
        RegistreerBox23Controles();
        RegistreerOndernemingsControles();
        // Per person the own-home tips, then that person's high Zvw contribution.
        RegistreerPersoonsControleRegel(TControleGroep::EigenWoningEnZvw, [](TAangifteControle& c, int persoon) {
            ControleerBijleenregeling(c, persoon);
            ControleerHogeZvwBijdrage(c, persoon);
        });
        RegistreerControleRegel(TControleGroep::NotitiesEnOptimalisatie, &ControleerOptimalisatie);
        // The final per-person loop: the expected assessment, Zvw
        // contribution too high, the special payment of the general tax
        // credit, premium liability, then the duplicate tuples of the instance.
        RegistreerPersoonsControleRegel(TControleGroep::PerPersoon, &ControleerAanslagVerwachting);
        RegistreerPersoonsControleRegel(TControleGroep::PerPersoon, &ControleerZvwTeHoog);
        RegistreerPersoonsControleRegel(TControleGroep::PerPersoon, &ControleerUitbetalingAHK);
        RegistreerPersoonsControleRegel(TControleGroep::PerPersoon, &ControleerPremieplicht);
        RegistreerPersoonsControleRegel(TControleGroep::PerPersoon, &ControleerDubbeleTuples);
        return true;
    }();
    (void)optimalisatieRegels;
    // The print-settings dialog: the folder the central settings file
    // prescribes for all users, and the return marked changed by settings
    // taken from another file.
    AfdrukInstellingenVensterDiensten().mapVoorAlleGebruikers = [] {
        const TTavHoofdForm* hoofd = HoofdForm();
        return hoofd && hoofd->CentraalVoorgeschreven(hoofd->ProgrammaSectie(), QStringLiteral("Afdrukinstellingen"));
    };
    AfdrukInstellingenVensterDiensten().markeerGewijzigd = [] {
        if (TTavHoofdForm* hoofd = HoofdForm()) hoofd->MarkeerAangifteGewijzigd();
    };
}

QString EmbeddedDatabasePad() { return GeefGebruikersDataMap() + QStringLiteral("Database/ib2021.db"); }

namespace {

TTavDataModule& DataModule()
{
    if (TTavDataModule* dm = GetDataModule()) return *dm;
    return *new TTavDataModule();  // registers itself as the one data module
}

TTavDataModule* VerbondenDataModule()
{
    TTavDataModule* dm = GetDataModule();
    return dm && dm->IsVerbonden() ? dm : nullptr;
}

// Connects and makes what the database lacks. vooraf, when given, runs on
// the new connection before anything is made: a non-empty answer is the
// reason to make nothing.
bool OpenEnMaak(TTavDataModule& dm, QString& reden, const std::function<QString(TTavDataModule&)>& vooraf = {})
{
    try {
        dm.OpenVerbinding(QString(), QString());
    } catch (const ETavFout& e) {
        reden = e.Melding();
        return false;
    }
    if (vooraf) {
        reden = vooraf(dm);
        if (!reden.isEmpty()) return false;
    }
    if (!MaakVolledigeDatabase(dm)) {
        reden = QStringLiteral("De database kon niet volledig worden aangemaakt: ") + dm.LaatsteFout();
        return false;
    }
    // The built-in code rows of a new database, the schema upgrade of an older one.
    if (!MaakDatabaseGereed(dm)) {
        reden = QStringLiteral("Database update mislukt");
        return false;
    }
    RegistreerDatabaseDiensten();
    return true;
}

// Why the database cannot be written by this user: its folder (where the
// write-ahead log and the shared-memory file live) or the file itself, or a
// companion file that exists, is read-only. Empty when it can be written.
QString NietSchrijfbaarReden(const QString& pad)
{
    const auto reden = [](const QString& wat, int fout) -> QString {
        if (fout == EROFS) return wat + QStringLiteral(" staat op een bestandssysteem dat alleen gelezen kan worden");
        if (fout == EACCES || fout == EPERM) return wat + QStringLiteral(" is alleen-lezen voor deze gebruiker");
        return {};
    };
    const QString map = QFileInfo(pad).absolutePath();
    if (::access(QFile::encodeName(map).constData(), W_OK | X_OK) != 0)
        return reden(QStringLiteral("de map ") + map, errno);
    for (const char* achtervoegsel : {"", "-wal", "-shm", "-journal"}) {
        const QByteArray bestand = QFile::encodeName(pad) + achtervoegsel;
        struct stat info {};
        if (::lstat(bestand.constData(), &info) != 0) continue;
        if (::access(bestand.constData(), W_OK) != 0)
            return reden(*achtervoegsel ? QStringLiteral("het bestand ") + QFile::decodeName(bestand)
                                        : QStringLiteral("het bestand"),
                         errno);
    }
    return {};
}

// Whether the file system of the folder has (almost) no room left: the
// write-ahead log and its shared memory need some room even to read a
// database, so SQLite then fails with an input/output error.
bool GeenRuimteOpSchijf(const QString& map)
{
    struct statvfs info {};
    if (::statvfs(QFile::encodeName(map).constData(), &info) != 0) return false;
    return static_cast<unsigned long long>(info.f_bavail) * info.f_frsize < 1024 * 1024;
}

QString GeenRuimteMelding(const QString& pad, const QString& waarom, bool ongewijzigd = true)
{
    return QStringLiteral("Er is geen ruimte meer op de schijf van de database %1 (%2). %3maak ruimte vrij op de schijf "
                          "en start het programma opnieuw.")
        .arg(pad, waarom,
             ongewijzigd ? QStringLiteral("Het bestand is niet gewijzigd; ") : QStringLiteral("De database is niet geopend; "));
}

}  // namespace

QString DatabaseFoutMelding(const QString& pad, const QSqlError& fout)
{
    // SQLite's result code; an extended code carries it in its low byte.
    // Without a code the error is taken as one that names no cause.
    const int code = fout.nativeErrorCode().toInt() & 0xFF;
    const QString waarom = fout.text();
    switch (code) {
    case 5:  // busy
    case 6:  // locked
        return QStringLiteral("De database %1 is in gebruik door een ander programma: %2").arg(pad, waarom);
    case 13:  // full
        return GeenRuimteMelding(pad, waarom);
    case 8:  // read-only
        return QStringLiteral("De database %1 kan niet worden geschreven: het bestand, de map of de schijf is alleen-lezen "
                              "(%2). Het bestand is niet gewijzigd; geef de gebruiker schrijfrechten op het bestand en de "
                              "map, of verplaats de database naar een map waarin geschreven kan worden.")
            .arg(pad, waarom);
    case 11:  // corrupt
    case 26:  // not a database
        return QStringLiteral("Het databasebestand %1 is beschadigd of is geen database (%2). Het bestand is niet "
                              "gewijzigd; zet een reservekopie terug of verplaats het bestand.")
            .arg(pad, waarom);
    default:
        break;
    }
    // An input/output error or a file that cannot be opened is no damage of
    // the file: a full disk, or a fault of the disk or its connection.
    if (GeenRuimteOpSchijf(QFileInfo(pad).absolutePath())) return GeenRuimteMelding(pad, waarom);
    if (code == 10)
        return QStringLiteral("De database %1 kon niet worden gelezen of geschreven door een fout van de schijf (%2). Het "
                              "bestand is niet gewijzigd; controleer de schijf en start het programma opnieuw.")
            .arg(pad, waarom);
    return QStringLiteral("De database %1 kan niet worden geopend (%2). Het bestand is niet gewijzigd.").arg(pad, waarom);
}

// An existing database file is checked before the program opens it for
// writing: a damaged file (or one that is no database) is refused and left
// exactly as it is, a file that cannot be written is refused with the reason,
// a full disk is named as such, and a file that another program holds
// locked is reported at once instead of after the long wait of the data
// module.
bool ControleerBestaandeDatabase(const QString& pad, QString& reden)
{
    if (::access(QFile::encodeName(pad).constData(), R_OK) != 0) {
        reden = QStringLiteral("De database %1 kan niet worden gelezen: het bestand is niet leesbaar voor deze gebruiker. "
                               "Het bestand is niet gewijzigd; geef de gebruiker leesrechten op het bestand.")
                    .arg(pad);
        return false;
    }
    if (const QString waarom = NietSchrijfbaarReden(pad); !waarom.isEmpty()) {
        reden = QStringLiteral("De database %1 kan niet worden geschreven: %2. Het bestand is niet gewijzigd; geef de "
                               "gebruiker schrijfrechten op het bestand en de map, of verplaats de database naar een "
                               "map waarin geschreven kan worden.")
                    .arg(pad, waarom);
        return false;
    }
    const QString naam = QStringLiteral("ib-controle-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool goed = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), naam);
        db.setDatabaseName(pad);
        // Read-only first: nothing is written into a file that may be damaged.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
        QSqlQuery q(db);
        if (!db.open()) {
            reden = DatabaseFoutMelding(pad, db.lastError());
        } else if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next()) {
            reden = DatabaseFoutMelding(pad, q.lastError().isValid() ? q.lastError() : db.lastError());
        } else if (q.value(0).toString() != QLatin1String("ok")) {
            reden = QStringLiteral("Het databasebestand %1 is beschadigd (%2). Het bestand is niet gewijzigd; zet een "
                                   "reservekopie terug of verplaats het bestand.")
                        .arg(pad, q.value(0).toString());
        } else {
            // Sound: may it be written now, or does another program hold it?
            q.finish();
            db.close();
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
            QSqlQuery schrijf(db);
            if (!db.open())
                reden = DatabaseFoutMelding(pad, db.lastError());
            else if (!schrijf.exec(QStringLiteral("BEGIN IMMEDIATE")))
                reden = DatabaseFoutMelding(pad, schrijf.lastError());
            else {
                schrijf.exec(QStringLiteral("ROLLBACK"));
                goed = true;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(naam);
    return goed;
}

bool OpenEmbeddedDatabase(QString& reden)
{
    const QString pad = EmbeddedDatabasePad();
    const QString map = QFileInfo(pad).absolutePath();
    // The client data is for this user and the office group only.
    if (!MaakDatabaseMap(map)) {
        reden = QStringLiteral("Map voor de database kon niet worden aangemaakt: ") + map;
        return false;
    }
    const QFileInfo bestand(pad);
    // A file of 0 bytes (left by a first start that failed) holds nothing:
    // it becomes a new database, and the log says so.
    const bool leeg = bestand.exists() && bestand.size() == 0;
    const bool nieuw = !bestand.exists() || leeg;
    if (leeg)
        ErrorMessage(QStringLiteral("Het databasebestand %1 was leeg (0 bytes) en wordt vervangen door een nieuwe, lege "
                                    "database.")
                         .arg(pad),
                     TMsgDlgType::mtWarning, mb::OK, true, 0);
    else if (!nieuw && !ControleerBestaandeDatabase(pad, reden))
        return false;
    if (const QString waarom = NietSchrijfbaarReden(pad); nieuw && !waarom.isEmpty()) {
        reden = QStringLiteral("De database %1 kan niet worden aangemaakt: %2. De map is niet gewijzigd; geef de gebruiker "
                               "schrijfrechten op de map, of kies een map waarin geschreven kan worden.")
                    .arg(pad, waarom);
        return false;
    }

    TTavDataModule& dm = DataModule();
    TConStrInfo& info = dm.ConStrInfo();
    info.ProviderType = TProviderSoort::Jet;
    info.Authenticatie = dbauth::Bestand;
    info.DataSource = pad;
    if (!OpenEnMaak(dm, reden)) {
        if (GeenRuimteOpSchijf(map)) reden = GeenRuimteMelding(pad, reden, false);
        return false;
    }
    // The file database knows no logins: the user is the system user.
    ModuleStaat(dm).HuidigeGebruiker.Gebruikersnaam = GeefWindowsGebruiker();
    if (nieuw)
        QFile::setPermissions(pad, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                       QFileDevice::WriteGroup);
    return true;
}

QString WachtwoordInGedeeldBestandWaarschuwing(const QString& instellingenBestand)
{
    return QStringLiteral("Waarschuwing: ") + instellingenBestand +
           QStringLiteral(" bevat een wachtwoord (\"PassWord\"). Het wordt nu gebruikt, maar een gedeeld "
                          "instellingenbestand hoort geen wachtwoord te bevatten: zet het in ~/.pgpass van de "
                          "beheerder en verwijder het uit het instellingenbestand.");
}

bool MaakServerDatabase(const QString& instellingenBestand, QString& reden)
{
    if (!QFileInfo::exists(instellingenBestand)) {
        reden = QStringLiteral("Instellingenbestand niet gevonden: ") + instellingenBestand;
        return false;
    }
    TTavIniFile ini(instellingenBestand);
    TTavDataModule& dm = DataModule();
    if (!dm.ConStrInfo().LeesUit(&ini, reden)) return false;
    if (!dm.ConStrInfo().PassWord.isEmpty())
        QTextStream(stderr) << WachtwoordInGedeeldBestandWaarschuwing(instellingenBestand) << '\n';
    if (dm.ConStrInfo().ProviderType != TProviderSoort::SqlServer) {
        reden = QStringLiteral("Het instellingenbestand noemt geen PostgreSQL-database (ProviderType S...)");
        return false;
    }
    // A first document group, so that the advisers can work at once. A group
    // that cannot be one is refused before anything is made.
    const QString groep = ini.ReadString(QStringLiteral("Algemeen"), QStringLiteral("Documentgroep"),
                                         QLatin1String(kStandaardDocumentgroep)).trimmed();
    if (!MaakServerDatabaseIndienNodig(dm.ConStrInfo(), groep, reden)) return false;
    if (!OpenEnMaak(dm, reden, [&](TTavDataModule& verbonden) {
            if (!IsBeveiligdeDatabase(verbonden)) return QString();
            const QString bezwaar = DocumentgroepBezwaarInDatabase(verbonden, groep);
            return bezwaar.isEmpty() ? bezwaar : DocumentgroepNietAangemaakt(groep, bezwaar);
        }))
        return false;
    if (!MaakDocumentgroep(dm, groep)) {
        reden = DocumentgroepNietAangemaakt(groep, dm.LaatsteFout());
        return false;
    }
    return true;
}

void RegistreerDatabaseDiensten()
{
    // Each service works on the data module of the moment of the call.
    TOrvDatabaseDiensten d;
    d.databaseID = [] {
        TTavDataModule* dm = VerbondenDataModule();
        return dm ? DatabaseGUID(*dm) : QString();
    };
    d.klantenVanDocument = [](int32_t documentID) {
        QList<TKlantDocumentLink> links;
        if (!VerbondenDataModule() || documentID == 0) return links;
        TTavDataSet rijen(cursorsoort::Vooruit, QStringLiteral(" SELECT *\r\n FROM TavKlantenDocumenten WHERE DocumentID = ") +
                                                    QString::number(documentID) + QStringLiteral(" AND Flag = 1"));
        for (; !rijen.Eof(); rijen.Next())
            links.append({static_cast<int32_t>(GetIntVeld(rijen, QStringLiteral("KlantID"))),
                          rijen.Waarde(QStringLiteral("Kenmerk")).toString()});
        return links;
    };
    d.zoekPersoonOpSofiNummer = [](const QString& sofinummer) -> int32_t {
        TTavDataModule* dm = VerbondenDataModule();
        QString naam;
        return dm ? ZoekPersoonOpSofiNummer(*dm, sofinummer, naam, false) : 0;
    };
    d.getPersoon = [](int32_t klantID, TKlantPersoon& persoon) {
        TTavDataModule* dm = VerbondenDataModule();
        TavPersonenRec rij;
        if (!dm || !GetPersoon(*dm, klantID, rij)) return false;
        persoon.Sofinummer = rij.SoFiNummer;
        persoon.Voorletters = rij.Voorvoegsels;
        persoon.Tussenvoegsels = rij.Tussenvoegsels;
        persoon.Achternaam = rij.Achternaam;
        persoon.GeboorteDatum = rij.GeboorteDatum;
        return true;
    };
    d.getSubDocumenten = [](int32_t documentID, const QString& soort, QList<TSubDocument>& lijst) {
        lijst.clear();
        TTavDataModule* dm = VerbondenDataModule();
        TTavSubDocumentList subs;
        if (!dm || !GetSubDocumenten(*dm, documentID, soort, subs)) return false;
        for (const TTavSubDocumentRec& s : subs) lijst.append({s.ID, s.Bestandsnaam, s.SoortDocument});
        return true;
    };
    RegistreerOrvDatabaseDiensten(std::move(d));
}
