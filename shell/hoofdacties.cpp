/*
 * Keeps the main window's actions, menu bar and toolbar as constant tables and answers questions
 * about them. Menu and toolbar rows name their action as text, which ZoekActieDef resolves against
 * the action table when a caption is needed. The one thing that changes at run time is a map from
 * action name to the function that does its work, filled by RegistreerActieWerk and read by
 * GeregistreerdActieWerk. Work must be registered before the window fetches it, because a fetch
 * returns a copy that later registrations do not touch.
 */
#include "shell/hoofdacties.h"

#include <QHash>

#include <array>

namespace {

using L = TActieLijst;

// The maker's web address, shown as the caption of its action.
#define IB_WEBADRES "www.tarvonik.nl"

// The fields stand in the order of TActieDef: name, caption, hint, shortcut, glyph, list. A name
// must differ from the others by more than its case, since ZoekActieDef stops at the first match.
// A shortcut may stand in one row only: Qt treats a key held by two enabled actions of one window
// as ambiguous and triggers neither. So axWaarschuwingen has F7, while axWarningLocaal, with the
// same caption and glyph 9, has an empty shortcut.
constexpr std::array kActies = std::to_array<TActieDef>({
    // ---- the main frame ("ActieLijst")
    {"axNieuw", "Nieuw", "Nieuwe aangifte maken", "Ctrl+N", 13, L::Frame},
    {"axOpenen", "Openen...", "Aangifte openen", "Ctrl+O", 14, L::Frame},
    {"axOpslaan", "Opslaan", "Opslaan aangifte", "Ctrl+S", 15, L::Frame},
    {"axOpslaanAls", "Opslaan als...", "Huidige bestand onder een andere naam opslaan", "", -1, L::Frame},
    {"axConverteren", "Converteren...", "Converteren bestand uit voorgaand jaar ", "", 32, L::Frame},
    {"axBestandsbeheer", "Bestandsbeheer", "Aangifte openen vanuit een lijst met aangiften", "F2", 6, L::Frame},
    {"axBestandsbeheerGroot", "Bestandsbeheer...",
     "Bestanden uitnemen, terugplaatsen, verwijderen, zoeken, openen, prullenbak", "", 6, L::Frame},
    {"axImporteren", "Importeren...", "", "", -1, L::Frame},
    {"axPrinterinstellingen", "Printerinstellingen...", "Printer selecteren, afdrukwijze, papierlade etc. etc.", "", -1,
     L::Frame},
    {"axAfdrukken", "Afdrukken...", "Afdrukken", "Ctrl+P", 20, L::Frame},
    {"axAfdrukinstellingen", "Afdrukinstellingen...", "Opmaak, lettertypen, marges e.d. selecteren", "", 29, L::Frame},
    {"axSchermafdruk", "Schermafdruk", "Het huidige scherm als afbeelding afdrukken", "Alt+F12", -1, L::Frame},
    {"axAfsluiten", "Afsluiten", "Het programma beeindigen", "Alt+F4", -1, L::Frame},
    {"axOngedaanMaken", "Ongedaan maken", "", "Ctrl+Z", 3, L::Frame},
    {"axKopieren", "Kopiëren", "", "Ctrl+C", 1, L::Frame},
    {"axKnippen", "Knippen", "", "Ctrl+X", 0, L::Frame},
    {"axPlakken", "Plakken", "", "Ctrl+V", 2, L::Frame},
    {"axTerug", "Terug", "", "Alt+Left", 16, L::Frame},
    {"axVerder", "Verder", "", "Alt+Right", 17, L::Frame},
    {"axVorige", "Vorige", "Vorige pagina", "", -1, L::Frame},
    {"axVolgende", "Volgende", "Volgende pagina", "", -1, L::Frame},
    {"axZoeken", "Zoeken...", "", "F3", 5, L::Frame},
    {"axRekenmachine", "Rekenmachine", "", "F5", 22, L::Frame},
    {"axWaarschuwingen", "Waarschuwingen", "", "F7", 9, L::Frame},
    {"axWarningLocaal", "Waarschuwingen", "", "", 9, L::Frame},
    {"axNotitie", "Notitie", "", "F8", 24, L::Frame},
    {"axNotitieBewerken", "Notitie", "", "", 24, L::Frame},
    {"axHelp", "Help bij dit scherm", "", "F1", 23, L::Frame},
    {"axHelpOnderwerpen", "Onderwerpen in help", "", "Ctrl+F1", -1, L::Frame},
    {"axAlmanak", "Almanak", "", "Shift+F1", 37, L::Frame},
    {"axAktiveerTree", "AktiveerTree", "Plaats focus in outline", "", -1, L::Frame},
    {"axReopen1", "", "", "", -1, L::Frame},
    {"axReopen2", "", "", "", -1, L::Frame},
    {"axReopen3", "", "", "", -1, L::Frame},
    {"axReopen4", "", "", "", -1, L::Frame},
    {"axReopen5", "", "", "", -1, L::Frame},
    {"axReopen6", "", "", "", -1, L::Frame},
    {"axReopen7", "", "", "", -1, L::Frame},
    {"axReopen8", "", "", "", -1, L::Frame},
    {"axReopen9", "", "", "", -1, L::Frame},
    {"axKantoorgegevens", "Kantoorgegevens...", "", "", -1, L::Frame},
    {"axGebruiker", "Gebruiker...", "Uw gegevens", "", 26, L::Frame},
    {"axDatabaseInfo", "Database-info", "Informatie over de database", "", -1, L::Frame},
    {"axInfo", "Info", "Over dit programma", "Shift+Ctrl+F1", -1, L::Frame},
    {"axLeesMij", "Leesmij", "Het bestand leesmij.txt tonen", "", -1, L::Frame},
    {"axInstellingenPlanning", "Instellingen planning", "", "", -1, L::Frame},
    {"axShowErrorLog", "Lijst met foutmeldingen", "", "", -1, L::Frame},
    {"axVoorkeuren", "Voorkeuren...", "Formaat, kleur en andere voorkeuren instellen", "", -1, L::Frame},
    {"axOpslagRVX", "Opslaggebieden Zendvalk...", "Mappen Zendvalk wijzigen", "", -1, L::Frame},
    {"axStartRVX", "Start Zendvalk", "", "Ctrl+Alt+C", -1, L::Frame},
    {"axEKAalert", "Te verwerken EKA's", "Nog niet verwerkte EKA's", "Shift+F8", 35, L::Frame},
    {"axEkaAlertInst", "Instellingen EKA/SBA alert", "", "", -1, L::Frame},
    {"axLokaleHelpMap", "Lokaal opslaggebied helpbestand", "", "", -1, L::Frame},
    {"axSpaarCalculator", "Spaarcalculator", "Calculator voor actuariële berekeningen", "Shift+Ctrl+F5", -1, L::Frame},
    {"axNieuws", "RSS Belastingadvies", "", "", -1, L::Frame},
    {"axProductservice", "RSS Productservice", "", "", -1, L::Frame},
    {"axEmailHelpDesk", "Service desk e-mailen", "E-mail naar de service desk sturen", "", -1, L::Frame},
    {"axWWWtarvonikFiscaal", IB_WEBADRES, "", "", -1, L::Frame},
    {"axOnlineUpdateCheck", "Online updatecheck...", "Controleren of er een update voor het programma aanwezig is", "",
     -1, L::Frame},
    {"axEmailAlertService", "E-mail alertservice...", "Abbonneren op de e-mail alert voor dit programma", "", -1,
     L::Frame},
    {"axWWWQuorvix", "Quorvix - Professional", "", "", 30, L::Frame},
    {"axBrievenBewerken", "Brieven bewerken...", "Sjablonen van brieven aanpassen", "", -1, L::Frame},
    {"axOpslaggebieden", "Opslaggebiedenwijzigen...", "Andere mappen kiezen", "", -1, L::Frame},

    // ---- the main form's action manager
    {"axAangifte", "Aangifte", "", "Ctrl+F3", -1, L::Manager},
    {"axAnnuiteitenCalculator", "Annuïteitencalculator", "Bereken vereiste aflossing hypotheek ", "", -1, L::Manager},
    {"axMigratieManager", "Migratie manager..", "", "", -1, L::Manager},
    {"axSyncVexilorAangifte", "Deze aangifte(n) naar Vexilor sturen", "", "", -1, L::Manager},
    {"axViadigipoort", "Vooraf ingevulde aangifte ophalen bij Digipoort", "", "", -1, L::Manager},

    // ---- the main form's own list ("ActieLijstOrv")
    {"axOverzichtAangifte", "&Overzicht aangifte", "", "Alt+F1", 1, L::Orv},
    {"axOverzichtJaarstukken", "Overzicht jaarstukken", "", "Alt+F7", 0, L::Orv},
    {"axAfdrukkenJaarstukken", "Afdrukken jaarstukken...", "", "", -1, L::Orv},
    {"axSerieAfdrukken", "Serie afdrukken...", "", "", -1, L::Orv},
    {"axAfdrukSamenvoegenAangever", "Afdruk samenvoegen (aangever)", "", "", -1, L::Orv},
    {"axAfdrukSamenvoegenPartner", "Afdruk samenvoegen (partner)", "", "", -1, L::Orv},
    {"axPersoon", "Personalia", "", "Ctrl+F2", -1, L::Orv},
    {"axAlgemeen", "Algemeen", "", "Ctrl+F6", -1, L::Orv},
    {"axJAarstukken", "&Jaarstukken", "", "Ctrl+F7", -1, L::Orv},
    {"axInvesteringen", "Investeringen", "", "Ctrl+F8", -1, L::Orv},
    {"axAanslagen", "Aanslagen", "", "Ctrl+F4", -1, L::Orv},
    {"axIndicatieVlgdJ", "Indicatie volgend jaar", "", "Ctrl+F5", -1, L::Orv},
    {"axMiddeling", "Middeling", "", "Ctrl+F10", -1, L::Orv},
    {"axEigenTekst", "Eigen tekst", "", "", -1, L::Orv},
    {"axVrijgevenAangiften", "Vrijgeven aangiften en jaarstukken...", "", "", -1, L::Orv},
    {"axHerstelVerbinding", "Verbinding met database herstellen...", "", "", -1, L::Orv},
    {"axDocumentEigenschappen", "Documenteigenschappen...", "", "", -1, L::Orv},
    {"axInhoudAangifte", "&Inhoud aangifte", "", "F11", -1, L::Orv},
    {"axVruchtgebruik", "&Vruchtgebruik", "", "Alt+F5", -1, L::Orv},
    {"axOverzichtBiljet", "Overzicht &biljet", "", "Alt+F6", -1, L::Orv},
    {"axInspec", "Inspec", "", "Alt+F8", -1, L::Orv},
    {"axTotalen", "&Totalen", "", "F9", -1, L::Orv},
    {"axAfmeldenUitstelAang", "Uitstel: Aangifte verzonden (aangever)...", "", "", -1, L::Orv},
    {"axAfmeldenUitstelPart", "Uitstel: Aangifte verzonden (partner)...", "", "", -1, L::Orv},
    {"axTekstverwerker", "Tekstverwerker", "", "", -1, L::Orv},
    {"axAlmanakLinkEditor", "Almanak Link Editor", "", "", -1, L::Orv},
    {"axShowTocList", "Show TocList", "", "", -1, L::Orv},
    {"axWisselAangeverPartner", "Verwissel aangever - partner", "", "", -1, L::Orv},
    {"axVerzendMeerCert", "Meerdere verzendbestanden maken (certificaten)...", "", "", -1, L::Orv},
    {"axOntdubbelen", "Dubbele sofinummers verwijderen", "", "", -1, L::Orv},
    {"axVerzendbestandMaken", "Verzendbestanden aanmaken ",
     "Verzendbestand maken, daarna verzenden of wachten met verzenden op akkoord klant", "Ctrl+Alt+A", 4, L::Orv},
    {"axTerugkoppelingKlant", "Akkoord klant (en verzenden)", "", "", -1, L::Orv},
    {"axOpnieuwConverteren", "Deze aangifte opnieuw converteren..", "", "", -1, L::Orv},
    {"axVerzendInstellingen", "Instellingen voor verzenden", "", "", -1, L::Orv},
    {"axSplitsAangifte", "Aangifte (ex-)partner afsplitsen... ", "", "", -1, L::Orv},
    {"axJoinAangifte", "Importeren aangifte partner", "", "", -1, L::Orv},
    {"axVergrendel", "Vergrendelen aangifte", "", "", -1, L::Orv},
    {"axOntgrendel", "Ontgrendelen aangifte", "", "", -1, L::Orv},
    {"axInstellingenbestanden", "Instellingenbestanden...", "", "", -1, L::Orv},
    {"axVIA", "Vooriaf ngevulde aangifte ophalen met DigiD", "", "", -1, L::Orv},
    {"axLogIn", "Inloggen onder andere naam", "", "", -1, L::Orv},
    {"axRapportageInstellingen", "Rapportage instellingen..", "", "", -1, L::Orv},
    {"axVerzendverslag", "Toon verzendverslag(en)..", "", "", -1, L::Orv},
    {"axAanslagenImporteren", "Aanslagen importeren uit Eka's/SBA's", "", "Shift+F4", -1, L::Orv},
    {"axMigratie", "Migratie naar SAAS", "", "Ctrl+Alt+M", -1, L::Orv},
    {"axBelastingplan2019", "axRechtsherstelBox3", "", "", -1, L::Orv},
    {"axRechtsherstelBox3", "axRechtsherstelBox3", "", "", -1, L::Orv},
});

// These texts are both the caption and the key of a menu: rows belong together because their menu
// text is equal. The ampersand marks the access key, and the eight letters B, E, O, C, V, I, X and
// H are all different; a new menu needs a letter that is still free.
constexpr const char* kBestand = "&Bestand";
constexpr const char* kBewerken = "B&ewerken";
constexpr const char* kOnderwerpen = "&Onderwerpen";
constexpr const char* kControle = "&Controle";
constexpr const char* kVerzenden = "&Verzenden";
constexpr const char* kInstellingen = "&Instellingen";
constexpr const char* kExtra = "E&xtra";
constexpr const char* kHelp = "&Help";
// Stands for "no menu" in toolbar rows and for "no sub-menu" in the rows built by the helpers
// below. It is an empty text and not a null pointer, so it can be compared or converted without a
// test.
constexpr const char* kGeen = "";
constexpr const char* kScheiding = "-";

// Builds a row that stands directly in its menu. Pass nullptr as caption to take over the action's
// own; an empty text would count as a caption and show nothing. Rows inside a sub-menu cannot be
// made with this helper and are written out in full.
constexpr TMenuItemDef Item(const char* menu, const char* caption, const char* actie, bool verborgen = false)
{
    return {menu, kGeen, caption, actie, verborgen};
}
// The null action is what IsScheiding tests, so a real item must always name an action. The "-" is
// only what ItemCaption returns for the row.
constexpr TMenuItemDef Scheiding(const char* menu) { return {menu, kGeen, kScheiding, nullptr, false}; }

// Row order is the order on screen, and a menu's place in the bar follows from its first row.
// Action names are plain text that the compiler does not check: a misspelt one compiles and is
// simply not found. One action may have several rows, each with its own caption and visibility:
// axMigratie is hidden under kBestand but visible under kExtra. The two "Afdru&k samenvoegen" rows
// must spell that text alike to name the same sub-menu. The axReopen rows have no caption here or
// in kActies, so ItemCaption returns an empty text for them.
constexpr std::array kMenu = std::to_array<TMenuItemDef>({
    Item(kBestand, "&Nieuw", "axNieuw"),
    Item(kBestand, "&Openen...", "axOpenen"),
    Item(kBestand, "O&pslaan", "axOpslaan"),
    Item(kBestand, "Op&slaan als...", "axOpslaanAls"),
    Scheiding(kBestand),
    Item(kBestand, "&Converteren", "axConverteren"),
    Item(kBestand, "&Migratie manager..", "axMigratieManager"),
    Item(kBestand, "&Importeren...", "axImporteren"),
    Item(kBestand, "&Migreren...", "axMigratie", true),
    Item(kBestand, "&Bestandsbeheer...", "axBestandsbeheerGroot"),
    Scheiding(kBestand),
    Item(kBestand, "P&rinterinstellingen...", "axPrinterinstellingen"),
    Item(kBestand, "&Afdrukinstellingen...", "axAfdrukinstellingen"),
    Item(kBestand, "A&fdrukken...", "axAfdrukken"),
    Item(kBestand, "Af&drukken jaarstukken...", "axAfdrukkenJaarstukken"),
    Item(kBestand, "Serie afdr&ukken...", "axSerieAfdrukken"),
    {kBestand, "Afdru&k samenvoegen", "&aangever", "axAfdrukSamenvoegenAangever", false},
    {kBestand, "Afdru&k samenvoegen", "&partner", "axAfdrukSamenvoegenPartner", false},
    Item(kBestand, "Sc&hermafdruk", "axSchermafdruk"),
    Scheiding(kBestand),
    Item(kBestand, "Inlo&ggen onder andere naam", "axLogIn"),
    Item(kBestand, "Afs&luiten", "axAfsluiten"),
    Scheiding(kBestand),
    Item(kBestand, nullptr, "axReopen1"),
    Item(kBestand, nullptr, "axReopen2"),
    Item(kBestand, nullptr, "axReopen3"),
    Item(kBestand, nullptr, "axReopen4"),
    Item(kBestand, nullptr, "axReopen5"),
    Item(kBestand, nullptr, "axReopen6"),
    Item(kBestand, nullptr, "axReopen7"),
    Item(kBestand, nullptr, "axReopen8"),
    Item(kBestand, nullptr, "axReopen9"),

    Item(kBewerken, "&Ongedaan maken", "axOngedaanMaken"),
    Scheiding(kBewerken),
    Item(kBewerken, "&Knippen", "axKnippen"),
    Item(kBewerken, "Ko&piëren", "axKopieren"),
    Item(kBewerken, "P&lakken", "axPlakken"),

    Item(kOnderwerpen, "A&lgemeen", "axAlgemeen"),
    Item(kOnderwerpen, "&Personalia", "axPersoon"),
    Scheiding(kOnderwerpen),
    Item(kOnderwerpen, "&Aangifte", "axAangifte"),
    Item(kOnderwerpen, nullptr, "axJAarstukken"),
    Item(kOnderwerpen, "&Investeringen", "axInvesteringen"),
    Scheiding(kOnderwerpen),
    Item(kOnderwerpen, "Aa&nslagen", "axAanslagen"),
    Scheiding(kOnderwerpen),
    Item(kOnderwerpen, "In&dicatie volgend jaar", "axIndicatieVlgdJ"),
    Item(kOnderwerpen, "&Middeling", "axMiddeling"),
    Scheiding(kOnderwerpen),
    Item(kOnderwerpen, "&Eigen tekst", "axEigenTekst"),

    Item(kControle, "&Waarschuwingen", "axWaarschuwingen"),
    Item(kControle, nullptr, "axOverzichtAangifte"),
    Item(kControle, nullptr, "axOverzichtBiljet"),
    Item(kControle, "Ov&erzicht jaarstukken", "axOverzichtJaarstukken"),
    Item(kControle, "In&spec", "axInspec"),
    Item(kControle, nullptr, "axTotalen"),
    Item(kControle, "Toon ve&rzendverslag(en)..", "axVerzendverslag"),
    Scheiding(kControle),
    Item(kControle, "O&ntgrendelen aangifte", "axOntgrendel"),
    Item(kControle, "&Vergrendelen aangifte", "axVergrendel"),

    Item(kVerzenden, "&Verzendbestanden aanmaken ", "axVerzendbestandMaken"),
    Item(kVerzenden, "&Akkoord klant (en verzenden)", "axTerugkoppelingKlant"),
    Scheiding(kVerzenden),
    Item(kVerzenden, "&Start Zendvalk", "axStartRVX"),

    Item(kInstellingen, "&Kantoorgegevens...", "axKantoorgegevens"),
    Item(kInstellingen, "&Brieven bewerken...", "axBrievenBewerken"),
    Scheiding(kInstellingen),
    Item(kInstellingen, "&Opslaggebieden wijzigen...", "axOpslaggebieden"),
    Item(kInstellingen, "In&stellingenbestanden...", "axInstellingenbestanden"),
    Item(kInstellingen, "Lokaal o&pslaggebied helpbestand", "axLokaleHelpMap"),
    Item(kInstellingen, "Opslaggebieden &Communicatie Module...", "axOpslagRVX"),
    Scheiding(kInstellingen),
    Item(kInstellingen, "&Afdrukinstellingen...", "axAfdrukinstellingen"),
    Item(kInstellingen, "Rappor&tage instellingen..", "axRapportageInstellingen"),
    Item(kInstellingen, "&Voorkeuren...", "axVoorkeuren"),
    Scheiding(kInstellingen),
    Item(kInstellingen, "&Instellingen voor verzenden", "axVerzendInstellingen"),
    Item(kInstellingen, nullptr, "axInstellingenPlanning"),
    Item(kInstellingen, "I&nstellingen SBA alert", "axEkaAlertInst"),
    Scheiding(kInstellingen),
    Item(kInstellingen, "&Gebruiker...", "axGebruiker"),
    Item(kInstellingen, "V&rijgeven aangiften en jaarstukken...", "axVrijgevenAangiften"),
    Item(kInstellingen, "Dubbele so&finummers verwijderen", "axOntdubbelen"),
    Item(kInstellingen, "V&erbinding met database herstellen...", "axHerstelVerbinding"),
    Item(kInstellingen, "De&ze aangifte opnieuw converteren..", "axOpnieuwConverteren"),
    Scheiding(kInstellingen),
    Item(kInstellingen, "&Documenteigenschappen...", "axDocumentEigenschappen"),

    Item(kExtra, "&Zoeken...", "axZoeken"),
    Item(kExtra, nullptr, "axInhoudAangifte"),
    Scheiding(kExtra),
    Item(kExtra, "&Rekenmachine", "axRekenmachine"),
    Item(kExtra, nullptr, "axVruchtgebruik"),
    Item(kExtra, "S&paarcalculator", "axSpaarCalculator"),
    Item(kExtra, "Ann&uïteitencalculator", "axAnnuiteitenCalculator"),
    Item(kExtra, "R&echtsherstel box 3", "axRechtsherstelBox3"),
    Item(kExtra, "&Notitie", "axNotitie"),
    Scheiding(kExtra),
    Item(kExtra, "&Deze aangifte(n) naar Vexilor sturen", "axSyncVexilorAangifte"),
    Item(kExtra, "V&ooraf ingevulde aangifte ophalen bij Digipoort", "axViadigipoort"),
    Item(kExtra, "Aan&slagen importeren uit EKA's/SBA's", "axAanslagenImporteren"),
    Item(kExtra, "&Te verwerken EKA's/SBA's  ", "axEKAalert"),
    Item(kExtra, nullptr, "axAfmeldenUitstelAang"),
    Item(kExtra, nullptr, "axAfmeldenUitstelPart"),
    Scheiding(kExtra),
    Item(kExtra, "Aangifte (e&x-)partner afsplitsen... ", "axSplitsAangifte"),
    Item(kExtra, "I&mporteren aangifte partner", "axJoinAangifte"),
    Item(kExtra, "Verwissel aan&gever - partner", "axWisselAangeverPartner"),
    Scheiding(kExtra),
    Item(kExtra, "Te&kstverwerker", "axTekstverwerker"),
    Item(kExtra, "A&lmanak Link Editor", "axAlmanakLinkEditor"),
    Item(kExtra, "M&igratie huidig bestand", "axMigratie"),
    Item(kExtra, "S&how TocList", "axShowTocList"),

    Item(kHelp, "&Help bij dit scherm", "axHelp"),
    Item(kHelp, "&Onderwerpen in help", "axHelpOnderwerpen"),
    Scheiding(kHelp),
    Item(kHelp, "&Almanak", "axAlmanak"),
    Scheiding(kHelp),
    Item(kHelp, nullptr, "axWWWtarvonikFiscaal"),
    Item(kHelp, "O&nline updatecheck...", "axOnlineUpdateCheck"),
    Item(kHelp, "&E-mail alertservice...", "axEmailAlertService"),
    Item(kHelp, "RSS &Belastingadvies", "axNieuws"),
    Item(kHelp, "RSS &Productservice", "axProductservice"),
    Item(kHelp, "&Quorvix - Professional", "axWWWQuorvix"),
    Item(kHelp, "S&upport desk e-mailen", "axEmailHelpDesk"),
    Scheiding(kHelp),
    Item(kHelp, "Lee&smij", "axLeesMij"),
    Item(kHelp, "&Database-info", "axDatabaseInfo"),
    Item(kHelp, "&Info", "axInfo"),
});

// Uses the same row type as the menus, with both menu fields empty. Captions are chosen apart from
// the menu's, so a changed text there does not carry over to here. The row of
// axVerzendbestandMaken has none and follows its action. The file-management button points at
// axBestandsbeheer, the action with F2, whereas the kBestand menu uses axBestandsbeheerGroot,
// which has no shortcut.
constexpr std::array kWerkbalk = std::to_array<TMenuItemDef>({
    Item(kGeen, "&Terug", "axTerug"),
    Item(kGeen, "&Verder", "axVerder"),
    Scheiding(kGeen),
    Item(kGeen, "&Nieuw", "axNieuw"),
    Item(kGeen, "&Openen...", "axOpenen"),
    Item(kGeen, "&Bestandsbeheer", "axBestandsbeheer"),
    Item(kGeen, "O&pslaan", "axOpslaan"),
    Scheiding(kGeen),
    Item(kGeen, "&Afdrukken...", "axAfdrukken"),
    Item(kGeen, nullptr, "axVerzendbestandMaken"),
    Scheiding(kGeen),
    Item(kGeen, "&Waarschuwingen", "axWaarschuwingen"),
    Item(kGeen, "Ove&rzicht aangifte", "axOverzichtAangifte"),
    Item(kGeen, "Ov&erzicht jaarstukken", "axOverzichtJaarstukken"),
    Scheiding(kGeen),
    Item(kGeen, "Re&kenmachine", "axRekenmachine"),
    Item(kGeen, "&Zoeken...", "axZoeken"),
    Item(kGeen, "Not&itie", "axNotitie"),
    Scheiding(kGeen),
    Item(kGeen, "A&lmanak", "axAlmanak"),
    Item(kGeen, "&Quorvix - Professional", "axWWWQuorvix"),
    Item(kGeen, "&Help bij dit scherm", "axHelp"),
});

}  // namespace

// The span refers to the constant table itself, so it stays valid for the whole run and nobody has
// to free or copy anything.
std::span<const TActieDef> ActieDefs() { return kActies; }

// The pointer leads into kActies and stays valid for the whole run; the caller does not own it.
// Test it for nullptr before use, because names from the menu tables are not checked earlier.
const TActieDef* ZoekActieDef(const QString& naam)
{
    // A linear search is enough for a table of this size. Ignoring case means that "axjaarstukken"
    // finds the row spelled axJAarstukken. QLatin1String compares without making a new string,
    // which suits the names because they are plain ASCII.
    for (const TActieDef& d : kActies)
        if (naam.compare(QLatin1String(d.naam), Qt::CaseInsensitive) == 0) return &d;
    return nullptr;
}

// Hidden rows and separators are included, so the builder has to look at verborgen and IsScheiding
// itself.
std::span<const TMenuItemDef> MenuItems() { return kMenu; }
std::span<const TMenuItemDef> WerkbalkItems() { return kWerkbalk; }

// Compares the full menu text, with case and ampersand: "&Controle" matches, "Controle" does not.
// Pass the menu field of a row and not a caption stripped for display.
bool MenuZonderGlyphs(const QString& menu) { return menu == QLatin1String(kControle); }

// Picks the text in two steps: the row's own caption, else that of its action. Under kControle the
// row of axTotalen has no caption and yields "&Totalen", while the row of axInspec yields its own
// "In&spec" instead of the action's "Inspec". The ampersand stays in the result.
QString ItemCaption(const TMenuItemDef& item)
{
    // Separators leave here with "-", so they never reach the action lookup. Captions need
    // fromUtf8, unlike the names: read as Latin-1, the two bytes of the "ë" in "Ko&piëren" would
    // become two characters.
    if (item.caption) return QString::fromUtf8(item.caption);
    // Without a caption, a row with no action or an unknown one gives an empty string and not an
    // error.
    const TActieDef* d = item.actie ? ZoekActieDef(QLatin1String(item.actie)) : nullptr;
    return d ? QString::fromUtf8(d->caption) : QString();
}

namespace {
// The shared map behind the three functions below. Its keys are lower-case action names, so each
// access by name has to convert the name first. It has no lock, so registering and fetching belong
// on one thread.
QHash<QString, TActieWerk>& ActieWerk()
{
    // Being local to the function, the map is created at the first call. Another source file can
    // therefore register work from its own static initialisation, whatever order the files are
    // initialised in.
    static QHash<QString, TActieWerk> werk;
    return werk;
}
}  // namespace

// A second registration under the same name replaces the first, also when only the case differs:
// "axNotitie" and "AXNOTITIE" share the key "axnotitie". The name is not compared with kActies, so
// work stored under a misspelt name is kept but is not returned for the right one. The function is
// moved into the map, which then owns it and whatever it captured.
void RegistreerActieWerk(const QString& naam, TActieWerk werk) { ActieWerk().insert(naam.toLower(), std::move(werk)); }

// Returns an empty function when nothing was registered. Test the result before calling it, since
// calling an empty std::function throws std::bad_function_call. Looking up an unknown name does
// not add it to the map.
TActieWerk GeregistreerdActieWerk(const QString& naam) { return ActieWerk().value(naam.toLower()); }

// Empties the map for all actions at once. Copies fetched earlier keep working, so a window that
// already holds its work does not notice.
void HerstelActieWerk() { ActieWerk().clear(); }
