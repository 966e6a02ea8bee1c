/*
 * Supplies the assessment screens with page data, row captions, figures and flags for what is
 * visible or enabled. The row tables pair a caption with a source and a number; AanslagWaarde
 * turns such a pair into a figure from the item store, the entered amounts or the code totals.
 * Which store section it reads depends on the calculation variant per person and on the fiscal
 * partnership, both taken from the shared calculation state. The BepaalXxxStand functions derive
 * flags from that state and the answers without changing anything. Figures date from the last
 * recalculation, so a change to an answer must be followed by HerberekenAlles before figures are
 * read again.
 */
#include "screens/aanslaglogica.h"

#include "calc/fiscal/aanslagregels.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/fiscal/toeslagregels.h"
#include "calc/herberekening.h"
#include "calc/partnerverdeling.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/box3.h"
#include "calc/steps/eigenwoningleningen.h"
#include "calc/steps/persoonsteksten.h"
#include "calc/steps/rekenvragen.h"
#include "calc/steps/wereldinkomen.h"
#include "calc/steps/winstpersoon.h"
#include "calc/toeslagen.h"
#include "foundation/checkedint.h"
#include "foundation/getallen.h"
#include "printparts/zvwtoeslagen.h"
#include "returndoc/persoonrecords.h"
#include "screens/orvschermlogica.h"

#include <cmath>

namespace {
// Return answer n is number 11001 + n, person answer n number 12001 + n.
constexpr int Algemeen(int n) { return pr::EersteAlgemeenAntwoord + n; }
// With these bases the general answer 34 used below is number 11035, and person answer 88 is
// number 12089.
constexpr int Persoon(int n) { return pr::EerstePersoonAntwoord + n; }

// Takes the relative n, not the full answer number; the base is added here, so passing Algemeen(n)
// would add it twice. PersoonTeken works the same way.
char AntwoordTeken(int n) { return AlgemeenAntwoordTeken(Algemeen(n)); }
char PersoonTeken(int persoon, int n) { return PersoonAntwoordTeken(persoon, Persoon(n)); }

// Item reads go through this test where they can happen before the store has been created; until
// then a figure reads as 0 and a set of flags keeps its defaults.
bool StoreAanwezig() { return RekenvariabelenAangemaakt(); }

// Guarded form of Item for a single read; a 0 can therefore mean a real zero or a store that does
// not exist yet.
int32_t StoreItem(int sectie, int blok, int item) { return StoreAanwezig() ? Item(sectie, blok, item) : 0; }

// clang-format off
constexpr TAanslagPagina kPaginas[aanslag::AantalPaginas] = {
    {"Verdeling", "verdeling", "Verdeling fiscale partners", "Verdeling box 1 en 2/Optimalisatie",
     "Fiscale partners keus optimalisatie~Verdeel~Fiscaal partnerschap~keuze~restant persoonsgebonden aftrek"},
    {"_Verdeling bezittingen", "Bezittingen-en-schulden-box-3", "Verdeling fiscale partners", "Bezittingen box 3",
     "Bezittingen fiscale partners"},
    {"_Inkomen uit sparen en beleggen", "Voordeel_sparen_beleggen", "Verdeling fiscale partners", "Inkomen/verdeling box 3",
     "Voordeel sparen beleggen heffingvrij vermogen kindertoeslag ouderentoeslag vrijstellingen toerekening fiscale partners minderjarige maanden maatschappelijke"},
    {"Inkomen", "aanslagen", "Inkomen", "Belastbaar inkomen", "Andere partner"},
    {"Heffingskort.", "Heffingskortingen", "Heffingskortingen", "Heffingskortingen",
     "Arbeidskorting combinatiekorting belastingtekort overdragen 8.9 8.9a ouderenkorting alleenstaande ouderkorting wajong jonggehandicapten verzamelinkomen aanvullende levensloop ouderschaps ouderenkorting"},
    {"Belasting", "Berekening_belasting", "BelastingBerekening", "Belasting",
     "Inkomstenbelasting premieheffing IB PH elders belast buitenlands  "},
    {"Aanslag", "Berekende_aanslag_IB_PH_Waz_Zfw", "Aanslagen", "Aanslagen",
     "Verzoek uitbetaling algemene heffingskorting verzilveringsregeling verplichte aanslag 9.4 verwerp aanslaggrens Tegemoetkoming TBU akoord voorlopige 2022"},
    {"Na dit jaar", "Verliesverrekening_en_stalling", "Aanslagen", "Verliesverrekening en stalling", "Verliezen, carry back 2021"},
    {"Zfw", "Zvw", "Premieheffing Zfw", "Zvw", "Zorgverzekeringswet ziekte militair vrijstelling bijdrage voorschot buitenlands"},
    {"_Zvw (vervolg)", "Zvw", "Premieheffing Zfw", "Zvw (2)", "Zorgverzekeringswet ziekte bijdrage voorschot aftrek premies"},
    {"_zorg", "Zorgtoeslag", "Zorgtoeslag", "Zorgtoeslag", "Zorgtoeslag "},
    {"Huurtoeslag", "Huurtoeslag", "Huurtoeslag", "Huurtoeslag", "Huurtoeslag "},
    {"Kinderopvangtoeslag", "Kinderopvangtoeslag", "Kinderopvangtoeslag", "Kinderopvangtoeslag", "Kinderopvangtoeslag"},
    {"Kindgebonden budget", "Kindgebonden_budget", "Kinderopvangtoeslag", "Kindgebonden budget", "Kindgebonden budget"},
    {"V.verg", "Vermogensvergelijking", "", "Vermogensvergelijking (1)", ""},
    {"_Vermogensvergelijking (vervolg)", "Vermogensvergelijking", "", "Vermogensvergelijking (2)", ""},
    {"Wereld/PH 1 (buitenlander)", "Wereldinkomen", nullptr, "Wereld/PH (1) buitenlander",
     "c-biljet m-biljet wereldinkomen premieinkomen premieheffing"},
    {"Wereld/PH 2 (buitenlander)", "Wereldinkomen", nullptr, "Wereld/PH (2) buitenlander",
     "c-biljet m-biljet verzamelinkomen premieinkomen premieheffing"},
    {"Wereld/PH 3 (buitenlander)", "Wereldinkomen", nullptr, "Wereld/PH (3) buitenlander",
     "c-biljet m-biljet verzamelinkomen premieinkomen premieheffing"},
    {"Wereld/PH 4 (buitenlander)", "Wereldinkomen", nullptr, "Wereld/PH (4) buitenlander",
     "c-biljet m-biljet verzamelinkomen premieinkomen premieheffing"},
    {"Toeslagen overzicht", nullptr, nullptr, nullptr, ""},
};

// The first number is the page index in the order of kPaginas. Targets come in two forms: a dotted
// number such as 1100.00, or a path that starts with a backslash. Several captions repeat a row
// caption of the same page exactly, trailing space included, as with "Voorlopige teruggaaf " in
// kAanslag, so change both together.
constexpr TAanslagLink kLinks[] = {
    {0, "Aftrek bij geen/geringe woningschuld", "1100.00"}, {0, "Eigen woning", "1100.00"},
    {0, "Alimentatie e.d.", "1410.00"}, {0, "Giften", "1470.00"}, {0, "Specifieke zorgkosten", "1430.00"},
    {0, "Weekendbezoek gehandicapt kind", "1433.00"}, {0, "Studiekosten", "1440.00"},
    {0, "Voordeel uit aanmerkelijk belang", "2000.00"}, {0, "Restant persoonsgebonden aftrek ", "3800.00"},
    {1, "Bank/spaartegoeden Nederland", "3010.00"}, {1, "Groene beleggingen", "3022.00"},
    {1, "Overige aandelen, obligaties e.d.", "3024.00"}, {1, "Bank/spaartegoeden buitenland", "3010.10"},
    {1, "Contant geld", "3030.00"}, {1, "Rechten op periodieke uitkeringen", "3070.00"},
    {1, "Overige bezittingen", "3080.00"}, {1, "Onroerende zaken in Nederland", "3040.00"},
    {1, "Onroerende zaken in buitenland", "3050.00"}, {1, "Niet vrijgesteld deel kapitaalverz.", "3060.00"},
    {1, "Schulden ", "3110.00"}, {1, "Vorderingen", "3031.00"},
    {3, "Persoonlijke inkomen", "0100.00"}, {3, "Eigen woning", "1100.00"},
    {3, "Aftrek wegens geen/geringe eigenwoningschuld", "1100.00"}, {3, "Persoonsgebonden aftrek", "1000.00"},
    {3, "Te verrekenen verliezen", "3850.00"}, {3, "Voordeel uit sparen en beleggen", "\\Aanslagen\\Inkomen"},
    {3, "Voordeel aanmerkelijk belang", "2000.00"}, {3, "Verlies aanmerkelijk belang", "2040.00"},
    {4, "Inkomensafhankelijke combinatiekorting", "Persoon\\Kind"},
    {6, "Voorlopige teruggaaf ", "5001.00"}, {6, "Betaalde voorlopige aanslagen", "5000.00"},
    {6, "Te betalen/terug te ontvangen (–) premie Zvw", "\\Aanslagen\\Zvw"},
    {6, "Revisierente (indien gekozen voor berekening)", "3860.00"},
    {8, "Betaalde voorlopige aanslagen", "5020.00"}, {8, "Aangifte/Premieplicht", "4000.00"},
    {9, "Reeds ontvangen voorschot i.v.m. te veel afgedragen Zvw", "5025.00"},
};

using B = TBron;
// A caption is not a unique key: "Restant persoonsgebonden aftrek" stands here twice, first as
// item 438 and later as item 441. Tell rows apart by their source and number.
constexpr TAanslagRegel kInkomen[] = {
    {"Persoonlijke inkomen", {B::Eigen, 109}}, {"Eigen woning", {B::Eigen, 139}},
    {"Aftrek wegens geen/geringe eigenwoningschuld", {B::Eigen, 148}}, {"Persoonsgebonden aftrek", {B::Eigen, 425}},
    {"Te verrekenen verliezen", {B::Eigen, 432}}, {"Belastbaar inkomen uit werk en woning", {B::Eigen, 430}},
    {"Voordeel aanmerkelijk belang", {B::Eigen, 193}}, {"Restant persoonsgebonden aftrek", {B::Eigen, 438}},
    {"Verlies aanmerkelijk belang", {B::Eigen, 433}}, {"Belastbaar inkomen uit aanmerkelijk belang", {B::Eigen, 439}},
    {"Voordeel uit sparen en beleggen", {B::Eigen, 280}}, {"Restant persoonsgebonden aftrek", {B::Eigen, 441}},
    {"Belastbaar inkomen uit sparen en beleggen", {B::Eigen, 443}}, {"Verzamelinkomen", {B::Eigen, 444}},
    {"Verzamelinkomen voor heffingskortingen", {B::Eigen, 417}},
};
// The bracketed wage tax row reads section 0, while the other rows follow the person's own
// section. Item 504 at the end returns in kBelasting as the combined credit that is deducted
// there.
constexpr TAanslagRegel kKortingen[] = {
    {"Algemene heffingskorting", {B::Eigen, 481}}, {"Arbeidskorting", {B::Eigen, 482}},
    {"[Arbeidskorting in loonheffing]", {B::Sectie0, 47}}, {"Inkomensafhankelijke combinatiekorting", {B::Eigen, 484}},
    {"Arbeidsinkomen", {B::Eigen, 637}}, {"Levensloopverlofkorting", {B::Eigen, 491}},
    {"Ouderenkorting", {B::Eigen, 488}}, {"Alleenstaande ouderenkorting", {B::Eigen, 489}},
    {"Jonggehandicaptenkorting", {B::Eigen, 490}}, {"Korting groen beleggen", {B::Eigen, 493}},
    {"Vrijgesteld bedrag groen beleggen", {B::Eigen, 243}}, {"Af:  I.v.m. te weinig belasting (art. 8.8)", {B::Eigen, 502}},
    {"Eigen heffingskorting", {B::Eigen, 503}}, {"Bij: Verhoging bij minstverdienende partner (art 8.9 + 8.9a)", {B::Eigen, 507}},
    {"Heffingskorting", {B::Eigen, 504}},
};
// The two "buitenlands inkomen" rows share a caption but are different items, 564 and 565. The
// closing saldo, item 587, is also the first row of kAanslag, so the two pages show the same
// figure.
constexpr TAanslagRegel kBelasting[] = {
    {"Belasting naar normaal tarief", {B::Eigen, 602}}, {"Premie volksverzekeringen", {B::Eigen, 603}},
    {"Tariefsaanpassing aftrekposten", {B::Eigen, 629}}, {"Wegens aflopend Aanmerkelijk belang e.d.", {B::Eigen, 597}},
    {"Af: Aftrek i.v.m. buitenlands inkomen", {B::Eigen, 564}}, {"Belasting over aanmerkelijk belang", {B::Eigen, 613}},
    {"Af: Aftrek i.v.m. buitenlands inkomen", {B::Eigen, 565}}, {"Belasting over sparen en beleggen", {B::Eigen, 621}},
    {"Af: Aftrek i.v.m. buitenlands bezit/bronbel.", {B::Eigen, 566}}, {"Gecombineerde inkomensheffing", {B::Eigen, 625}},
    {"Af: Gecombineerde heffingskorting", {B::Eigen, 504}}, {"Verschuldigde belasting en premie", {B::Eigen, 626}},
    {"Af: Compensatieregelingen e.d.", {B::Eigen, 632}}, {"Af: Loonheffing", {B::Eigen, 581}},
    {"Af: Dividendbelasting e.d. box 1", {B::Eigen, 582}}, {"Af: Dividendbelasting box 2 en 3", {B::Eigen, 583}},
    {"Saldo (zie volgend scherm)", {B::Eigen, 587}},
};
// The TeBetalen row has number 0 because that source is computed by a routine and AanslagWaarde
// does not look at the number.
constexpr TAanslagRegel kAanslag[] = {
    {"Belasting na verrekening voorheffingen", {B::Eigen, 587}}, {"Voorlopige teruggaaf ", {B::Eigen, 653}},
    {"Belasting", {B::Eigen, 656}}, {"Na toepassing regels wel of geen aanslag", {B::Eigen, 657}},
    {"Revisierente (indien gekozen voor berekening)", {B::Eigen, 798}}, {"Betaalde voorlopige aanslagen", {B::Eigen, 652}},
    {"Verzilveringsregeling", {B::Eigen, 773}}, {"Te betalen/terug te ontvangen (–) belasting", {B::TeBetalen, 0}},
    // The Zvw saldo is read from section 0, whatever the person's section.
    {"Te betalen/terug te ontvangen (–) premie Zvw", {B::Sectie0, 746}},
};
// Every row reads section 0, so these figures do not move when a person's calculation variant
// changes. The last item, 746, is the same saldo that kAanslag shows.
constexpr TAanslagRegel kZvw[] = {
    {"Alimentatie en periodieke uitkeringen", {B::Sectie0, 413}}, {"Winst uit onderneming", {B::Sectie0, 737}},
    {"Af i.vm. afname oudedagsreserve en lijfrentepremies  (geen staking)", {B::Sectie0, 78}},
    {"Af i.vm. afname oudedagsreserve en lijfrentepremies  (staking)", {B::Sectie0, 79}},
    {"Buitenlands inkomen uit tegenwoordige arbeid voor Zvw bijdrage ", {B::Sectie0, 736}},
    {"Inkomsten zonder premieplicht (correctie bijdrage-inkomen Zvw)  --/-", {B::Sectie0, 716}},
    {"Buitenlands inkomen uit vroegere arbeid voor Zvw bijdrage", {B::Sectie0, 46}},
    {"Bijverdienste, inkomsten als freelancer e.d.", {B::Sectie0, 61}},
    {"Vrijgestelde inkomsten internationale organisatie met premieplicht", {B::Sectie0, 608}},
    {"Correctie premieinkomen C/M-biljet ", {B::Sectie0, 718}}, {"Inkomen zonder bijdrage Zvw (A)", {B::Sectie0, 739}},
    {"Maximaal bedrag waarover nog Zvw-bijdrage verschuldigd is", {B::Sectie0, 748}},
    {"Af: Inkomen waarover al Zvw-bijdrage is (kon worden) ingehouden ", {B::Sectie0, 749}},
    {"Maximaal bedrag waarover nog Zvw kan worden berekend (B) ", {B::Sectie0, 738}},
    {"Bedrag van de aanslag Zvw (over minimum van A en B)", {B::Sectie0, 744}},
    {"Betaalde voorlopige aanslagen", {B::Sectie0, 745}}, {"Saldo", {B::Sectie0, 746}},
};
// Rows with source Aangever read the entry of person 0 whichever person is asked for, because they
// are totals for the household; they are also the rows that carry false as third field. Invoer and
// Code rows are read per person.
constexpr TAanslagRegel kVermogen1[] = {
    {"Belast/ingevuld vermogen per 1-1-####", {B::Invoer, 6171}},
    {"Overig vermogen in aangifte per 1-1-####", {B::Invoer, 6172}}, {"Overig vermogen", {B::Invoer, 6173}},
    {"Totaal vermogen per 1-1-####", {B::Aangever, 6174}, false}, {"Vermogensmutaties", {B::Aangever, 6162}, false},
    {"Inkomen in aangifte", {B::Invoer, 6154}}, {"Inkomen uit box 3 bezit", {B::Invoer, 6156}},
    // The other income and expenses of the capital comparison are code totals.
    {"Overig inkomen", {B::Code, 1211}}, {"Kosten in aangifte", {B::Invoer, 6155}},
    {"Betaalde rente bij schulden (box 3)", {B::Invoer, 6157}}, {"Voorheffingen en aanslagen", {B::Invoer, 6158}},
    {"Overige uitgaven", {B::Code, 1214}}, {"Jaarinkomen minus uitgaven", {B::Aangever, 6161}, false},
    {"Berekend vermogen per 31-12-####", {B::Aangever, 6163}, false},
};
// Opens with entry 6163, the closing row of kVermogen1, so the calculated capital carries over
// from the first page to the second.
constexpr TAanslagRegel kVermogen2[] = {
    {"Berekend vermogen per 31-12-####", {B::Aangever, 6163}, false},
    {"Belast/ingevuld vermogen per 31-12-####", {B::Invoer, 6175}},
    {"Overig vermogen in aangifte per 31-12-####", {B::Invoer, 6176}}, {"Overig vermogen", {B::Invoer, 6177}},
    {"Totaal vermogen per 31-12-####", {B::Aangever, 6178}, false},
    {"Berekende prive-bestedingen", {B::Aangever, 6179}, false},
    {"Benoemde prive-uitgaven -/- ontvangsten", {B::Aangever, 6164}, false}, {"Verschil", {B::Aangever, 6180}, false},
};

// The first number is a store item, the second an entered amount; VerdeelPartnerBron decides which
// of the two fills the partner column. Its index check is written for these six rows, so a new row
// needs a higher limit there.
constexpr TVerdeelRij kVerdeel[] = {
    {"Eigen woning", 139, 6342}, {"Alimentatie e.d.", 397, 6343}, {"Specifieke zorgkosten", 363, 6344},
    {"Weekendbezoek gehandicapt kind", 338, 6345}, {"Studiekosten", 384, 6346}, {"Giften", 392, 6347},
};

// These rows hold an item number without a section or block. Both belong to the column and come
// from Box3Kolom, so one row serves the declarant, the partner and the two periods of an M-form.
constexpr TBox3Rij kBezit[] = {
    {"Bank/spaartegoeden Nederland", 229}, {"Bank/spaartegoeden buitenland", 230}, {"Groene beleggingen", 231},
    {"Overige aandelen, obligaties e.d.", 232}, {"Contant geld", 233}, {"Vorderingen", 234},
    {"Onroerende zaken in Nederland", 235}, {"Onroerende zaken in buitenland", 236},
    {"Niet vrijgesteld deel kapitaalverz.", 237}, {"Rechten op periodieke uitkeringen", 238},
    {"Overige bezittingen", 311}, {"Vrijgestelde groene beleggingen", 242}, {"Totaal bezit ", 246},
    {"Schulden ", 240}, {"Drempel schulden", 244}, {"Aftrekbare schulden", 241}, {"RENDEMENTSgrondslag", 273},
    {"Heffingvrij vermogen", 276}, {"GRONDSLAG sparen en beleggen", 279},
};
// Starts with item 279, the last row of kBezit, so the calculation continues from the base shown
// there.
constexpr TBox3Rij kVoordeel[] = {
    {"Grondslag sparen/beleg  (evt. verdeeld) ", 279}, {"Voordeel volgens wet", 278},
    {"Correctie wegens verkoop (C/M) ", 284}, {"Voordeel na correctie verkoop", 268},
    {"Voordeel na tijdsevenredigheid (M)", 890}, {"Maanden voor box 3 (M)", 204},
};

// Captions here have no number of their own and are known by position alone; inserting or removing
// one shifts every caption after it.
constexpr const char* kWereldCaptions[] = {
    "Winst uit onderneming", "Loon en ziektewetuitkering NLD", "Fooien e.d.", "Aow, pensioen e.d. NLD",
    "Afkoopsommen lijfrenten", "Buitenlands loon tegenw. arbeid", "Pensioen/uitkeringen buitenland",
    "Inkomsten overig werk", "Ter beschikkingstelling", "Alimentatie inkomsten", "Periodieke uitkeringen",
    "Bredeherwaarderingskapitaalverz.", "Reisaftrek openbaar vervoer", "Voordeel aanmerkelijk belang",
    "Voordeel sparen en beleggen", "Vrijgesteld internat.org.tegenw", "Vrijgesteld pensioen EU",
    "Aftrek inkomen box 1 buit.per.", "Aftrek inkomen box 2 buit.per.", "Terugontvangen pers.geb.aftrek",
    "Afkoop lijfrente/neg.premies ", "Uitgaven premies inkomensvoorz", "Saldo inkomsten eigen woning",
    "Aftrek geen/kleine woningschuld", "Box 3: heffingsvrij x 4%", "Totaal", "Totaal met partner",
    "Subtotaal volgend scherm", "Subtotaal vorig scherm", "Elders belast NLD.per. box 1", "Elders belast NLD.per. box 2",
};
// Each line carries its own number, so the lines can stand in reading order although the numbers
// do not ascend: 57 is followed by 66, 65 and 59.
constexpr TWereldRij kWereldBox3[] = {
    {"Bezittingen", 51}, {"Schulden  (-/-)", 52}, {"Schuldendrempel", 53}, {"Heffingvrij vermogen (-/-)", 56},
    {"Grondslag  sparen en beleggen", 57}, {"Voordeel volgens tabel (wet)", 66}, {"Voordeel volgens spaarvariant", 65},
    {"Correctie wegens verkoop (C/M -/-) ", 59}, {"Voordeel na correctie verkoop", 60},
    {"Voordeel na tijdsevenredigheid (M)", 61}, {"Aftrek elders belast (M/P  -/-)", 32},
    {"Voordeel voor 90%-berekening", 29},
};
// clang-format on

bool PartnerAanwezig() { return PartnerStatus() != 0; }
}  // namespace

// ------------------------------------------------------------------- pages

std::span<const TAanslagPagina> AanslagPaginas() { return kPaginas; }

// Returns the almanac keyword of a page, with underscores for spaces: "Inkomen box 3" would become
// "Inkomen_box_3". A page without a keyword keeps the one of the page shown before.
QString AanslagAlmanakTrefwoord(int pagina, const QString& vorige)
{
    // The range tests must come before the table lookup; the short-circuit keeps a page number
    // such as -1 from indexing outside kPaginas.
    if (pagina < 0 || pagina >= aanslag::AantalPaginas || !kPaginas[pagina].Almanak) return vorige;
    return QString::fromUtf8(kPaginas[pagina].Almanak).replace(u' ', u'_');
}

// Falls back on the previous topic in the same way as AanslagAlmanakTrefwoord, but passes the text
// on unchanged, since help topics are already stored in the form they are used in.
QString AanslagHelpOnderwerp(int pagina, const QString& vorige)
{
    if (pagina < 0 || pagina >= aanslag::AantalPaginas || !kPaginas[pagina].Help) return vorige;
    return QString::fromUtf8(kPaginas[pagina].Help);
}

bool AanslagPaginaGeldig(int pagina)
{
    // The two capital comparison pages are accepted by name, whatever their numbers are; other
    // pages must lie between 0 and AantalPaginas - 1.
    return pagina == aanslag::Vermogen1 || pagina == aanslag::Vermogen2 ||
           (pagina >= 0 && pagina < aanslag::AantalPaginas);
}

std::span<const TAanslagLink> AanslagLinks() { return kLinks; }

// ------------------------------------------------------------------- state

int PartnerStatus() { return RekenToestand().FiscalePartnerStatus; }

// Refines the raw status with the user's choice. Status 1 means the choice is open: answer 34 =
// 'j' turns it into 3, otherwise it stays 1. For any other status the answer is ignored, so a 'j'
// left behind cannot create a partnership.
int FiscaalPartnerschap()
{
    const int status = PartnerStatus();
    return status == 1 && AntwoordTeken(34) == 'j' ? 3 : status;
}

// Values 2 and 3 both count as fiscal partners; 3 is the result of a choice, 2 comes straight from
// the status. Value 1 does not count, because there the choice has not been made.
bool FiscaalGekozen()
{
    const int f = FiscaalPartnerschap();
    return f == 2 || f == 3;
}

// The calculation variant doubles as the section number in the store. There is no range check
// here, so persoon must be 0 or 1.
int EigenSectie(int persoon) { return RekenToestand().Berekeningsvariant[persoon]; }
// Joint figures follow the partnership and not a person's variant: section 1 for fiscal partners,
// otherwise section 0. It can therefore differ from EigenSectie.
int GezamenlijkeSectie() { return FiscaalGekozen() ? 1 : 0; }
bool IsCBiljet(int persoon) { return RekenToestand().IsCBiljet[persoon]; }
bool IsMBiljet(int persoon) { return RekenToestand().IsMBiljet[persoon]; }
bool IsCOfMBiljet(int persoon) { return IsCBiljet(persoon) || IsMBiljet(persoon); }

QString PartnerschapTekst()
{
    // Text appears only where there was something to choose, in cases 1 and 3. Status 2 leaves no
    // choice and status 0 has no partner, so both give an empty text.
    switch (FiscaalPartnerschap()) {
    case 3: return QStringLiteral("Gekozen voor fiscaal (jaar)partnerschap");
    case 1: return QStringLiteral("Niet gekozen voor fiscaal (jaar)partnerschap");
    default: return {};
    }
}

QString VerdelingKopTekst()
{
    if (!FiscaalGekozen()) return {};
    return BerekeningsvariantGegevens().PartnerSoort == 1 ? QStringLiteral("Aang -> Huis") : QStringLiteral("Aang -> Echt");
}

QString UrenPerWeekTekst(int32_t urenPerMaand)
{
    // Thirteen weeks stand against three months, hence 3/13. For 100 hours a month this gives
    // 23.0769, shown as "(= 23,08 per wk)"; the decimal point is replaced by a comma afterwards.
    const long double perWeek = static_cast<long double>(urenPerMaand) * 3.0L / 13.0L;
    QString tekst = QString::number(static_cast<double>(perWeek), 'f', 2).replace(u'.', u',').trimmed();
    return QStringLiteral("(= ") + tekst + QStringLiteral(" per wk)");
}

QString HandtekeningPartnerTekst(int persoon)
{
    // A value other than 0 or 1 gives an empty text, so an unknown state is not shown as a "Nee".
    switch (RekenToestand().HandtekeningPartner[persoon]) {
        case 0: return QStringLiteral("Nee");
        case 1: return QStringLiteral(" Ja");
        default: return {};
    }
}

// Goes through the shared return texts, so the screen shows the rate text that AangifteTekst gives
// for this person.
QString TariefTekst(int persoon) { return AangifteTekst(persoon, at::TariefEersteSchijven); }

// ----------------------------------------------------------------- figures

int32_t AanslagWaarde(TAanslagBron bron, int persoon)
{
    // Applies to every source, including entered amounts that do not come from Item: without a
    // store the whole page reads 0.
    if (!StoreAanwezig()) return 0;
    const int n = bron.Nummer;
    switch (bron.Bron) {
    case B::Eigen: return Item(EigenSectie(persoon), persoon, n);
    case B::Sectie0: return Item(0, persoon, n);
    // For the sources that read block rv::Samen the persoon argument plays no part, so both
    // columns get the same figure. They differ only in the section they read.
    case B::Samen: return Item(GezamenlijkeSectie(), rv::Samen, n);
    case B::SamenSectie0: return Item(0, rv::Samen, n);
    case B::SamenSectie1: return Item(1, rv::Samen, n);
    case B::SamenAangever: return Item(EigenSectie(0), rv::Samen, n);
    // Reads the person's own block but in the declarant's section. For the partner this differs
    // from Eigen as soon as the two persons have different calculation variants.
    case B::AangeverSectie: return Item(EigenSectie(0), persoon, n);
    case B::Invoer: return Invoer(persoon, n);
    case B::Aangever: return Invoer(0, n);
    // Column and row are packed into one number as column * 100 + row: 1203 means column 12, row
    // 3. A row number must therefore stay below 100.
    case B::Wereld: return WereldBedrag(persoon, n / 100, n % 100);
    case B::Code: return Codetotaal(persoon, n);
    // One routine for the figure on screen, on the assessment print and in the letter.
    case B::TeBetalen: return TeBetalenBelasting(EigenSectie(persoon), persoon);
    }
    // Reached only by a source value that has no case above.
    return 0;
}

// Gives the storage cell behind an editable figure, so that a field can write to it directly.
// Computed sources give nullptr, which the caller must test for. Writing through the pointer does
// not recalculate anything by itself.
int32_t* AanslagInvoerAdres(TAanslagBron bron, int persoon)
{
    switch (bron.Bron) {
    case B::Invoer: return &Invoer(persoon, bron.Nummer);
    case B::Aangever: return &Invoer(0, bron.Nummer);
    // Unpacks the number and adds wi::EersteRij just as AanslagWaarde does through WereldBedrag;
    // if the two drift apart, a field shows one cell and writes another.
    case B::Wereld: return &Wereldwaarde(persoon, bron.Nummer / 100, wi::EersteRij + bron.Nummer % 100);
    default: return nullptr;
    }
}

// Pages without a simple row table give an empty span. The spans point into constant tables with
// static lifetime, so a caller may keep them.
std::span<const TAanslagRegel> AanslagRegels(int pagina)
{
    switch (pagina) {
    case aanslag::Inkomen: return kInkomen;
    case aanslag::Kortingen: return kKortingen;
    case aanslag::Belasting: return kBelasting;
    case aanslag::Aanslag: return kAanslag;
    case aanslag::Zvw: return kZvw;
    case aanslag::Vermogen1: return kVermogen1;
    case aanslag::Vermogen2: return kVermogen2;
    default: return {};
    }
}

// ---------------------------------------------------------------- page 0

std::span<const TVerdeelRij> VerdeelRijen() { return kVerdeel; }

TAanslagBron VerdeelPartnerBron(int rij)
{
    const TVerdeelRij& r = kVerdeel[ib::ChkIndex(rij, 0, 5)];
    const int f = FiscaalPartnerschap();
    // Fiscal partners divide an amount, so the partner column shows an entry kept with person 0;
    // otherwise it shows the partner's own calculated item. For row 0 that is entry 6342 against
    // item 139.
    if (f == 2 || f == 3) return {B::Aangever, r.Invoer};
    return {B::Eigen, r.Item};
}

TVerdelingStand BepaalVerdelingStand()
{
    TVerdelingStand s;
    const int status = PartnerStatus();
    const int f = FiscaalPartnerschap();
    // Uses the raw status and not f, so the choice stays open after it has been made. With status
    // 1 and answer 'j', f becomes 3 while KeuzeAan remains true and the user can still go back.
    s.KeuzeAan = status == 1;
    s.OptimaliseerAan = f == 2 || f == 3;
    // Only f = 2 hides this option, because there the partnership does not depend on a choice.
    s.GeenPartnerschapZichtbaar = f != 2;
    s.WelPartnerschapZichtbaar = status != 0;
    // One C- or M-form among the two persons is enough, provided there is a partner status.
    s.KwalificatieZichtbaar = status != 0 && (IsCOfMBiljet(0) || IsCOfMBiljet(1));
    s.PartnerKolomInvoer = FiscaalGekozen();
    s.PartnerKop = VerdelingKopTekst();
    s.Afdekking1 = status == 0;
    // Covers more cases than Afdekking1: with status 1 and no choice for partnership, Afdekking1
    // is off and this one is on.
    s.Afdekking2 = status == 0 || !FiscaalGekozen();
    return s;
}

void KiesFiscaalJaarpartnerschap(int item)
{
    // Item 0 stores 'n' and item 1 stores 'j'; any other index, such as -1 for no selection,
    // clears the answer. FiscaalPartnerschap then treats it like 'n'.
    const QString waarde = item == 0 ? QStringLiteral("n") : item == 1 ? QStringLiteral("j") : QString();
    PersoonGegevens().AlgemeneAntwoorden[Algemeen(34)].Zet(waarde);
    // FiscaalPartnerschap sees the new answer at once, but the stored figures still belong to the
    // old choice until this call has run.
    HerberekenAlles();
}

void BereidVerdelingVoor()
{
    // Covers the six general answers 11041 up to and including 11046.
    for (int n = 40; n <= 45; ++n) {
        TAntwoord& antwoord = PersoonGegevens().AlgemeneAntwoorden[Algemeen(n)];
        // Only an 'o' is replaced by 'j'; an empty answer or another letter stays as the user left
        // it.
        if (antwoord.Teken() == 'o') antwoord.Zet(QStringLiteral("j"));
    }
    HerberekenAlles();
}

// The question is passed in as a callback, so the caller decides how the user is asked.
bool BewaarVerdeling(const std::function<bool(const QString&)>& vraag) { return KopieerVerdelingNaVraag(vraag); }
void HerstelVerdeling() { ZetVerdelingTerug(); }
bool VerdelingBewaard() { return VerdelingsToestand().KopieAanwezig; }

void OptimaliseerAanslaggrens()
{
    // The recalculation has to come second, so that the figures on the page follow the division
    // this step leaves behind.
    OptimaliseerTotAanslaggrens();
    HerberekenAlles();
}

// ---------------------------------------------------------------- box 3

TBox3Kolom Box3Kolom(int kolom)
{
    TBox3Kolom k;
    // Columns run in pairs per person: 0 and 1 belong to the declarant, 2 and 3 to the partner,
    // and the odd one of each pair is the foreign period. Column 3 thus gives persoon 1 with
    // buitenland true.
    const int persoon = ib::ChkIndex(kolom, 0, 3) / 2;
    const bool buitenland = kolom % 2 == 1;
    // Reads the field in the calculation state, not the helper of the same name at the top, which
    // tests PartnerStatus instead. The declarant counts as present without a test.
    const bool aanwezig = persoon == 0 || RekenToestand().PartnerAanwezig;
    // A person who files an M-form is shown by period, anyone else for the whole year.
    const int soort = IsMBiljet(persoon) ? (buitenland ? 2 : 1) : 0;
    // A foreign column exists only for an M-form. For others it is hidden, yet its section and
    // block are still filled in below, with soort 0.
    k.Zichtbaar = aanwezig && (buitenland ? IsMBiljet(persoon) : true);
    TRekenZijArrays& zij = RekenGegevens().Zij;
    k.Sectie = zij.SectieBlokKeuze(persoon, soort, 0);
    // The block is the sum of two table entries, while the section comes from a single one; index
    // 0, 1 and 2 select these parts.
    k.Blok = zij.SectieBlokKeuze(persoon, soort, 1) + zij.SectieBlokKeuze(persoon, soort, 2);
    // If the table leads outside the store, the column falls back on the person's own section and
    // block, so that later Item reads get usable indices.
    if (k.Sectie < 0 || k.Sectie >= rv::AantalSecties || k.Blok < 0 || k.Blok >= rv::AantalBlokken) {
        k.Sectie = EigenSectie(persoon);
        k.Blok = persoon;
    }
    k.Kop1 = persoon == 0 ? QStringLiteral("Aangever") : HuidigePartnerSoortTekst();
    // Kop2 stays empty for a person shown for the whole year, since there is then no second period
    // to tell apart.
    if (IsMBiljet(persoon)) k.Kop2 = buitenland ? QStringLiteral("Buit.per.") : QStringLiteral("Ned.per.");
    return k;
}

std::span<const TBox3Rij> BezitRijen() { return kBezit; }

QString RendementspercentageTekst(int sectie, int blok)
{
    // An empty text keeps "not calculated yet" apart from a real percentage of zero.
    if (!StoreAanwezig()) return {};
    const long double fractie = RekenGegevens().Zij.Percentage(sectie, blok, 0);
    // Percentage holds a fraction, so 0.04 is first turned into 4 before it is formatted and gets
    // its percent sign.
    return (RealNaarTekstKomma(0, 2, fractie * 100) + u'%').trimmed();
}
std::span<const TBox3Rij> VoordeelRijen() { return kVoordeel; }

TSparenStand BepaalSparenStand()
{
    TSparenStand s;
    const bool partner = PartnerAanwezig();
    s.NlBuitZichtbaarAangever = IsMBiljet(0);
    s.NlBuitZichtbaarPartner = partner && IsMBiljet(1);
    s.PartnerZichtbaar = partner;
    // The partner's form counts only when there is a partner status, so form flags of person 1
    // have no effect for a single declarant.
    const bool cm = IsCOfMBiljet(0) || (partner && IsCOfMBiljet(1));
    const bool m = IsMBiljet(0) || (partner && IsMBiljet(1));
    s.VerkoopAan = cm;
    // An M-form switches on both rows; a C-form alone switches on the sale correction but not the
    // time apportionment.
    s.TijdsevenredigAan = cm && m;
    const bool beideM = BeideMBiljetSectie2(0);
    s.VerdelingZichtbaar = EigenSectie(0) == 1 || beideM;
    // Needs section 1 and an M-form for both persons; one M-form is not enough.
    s.BuitenlandsDeelZichtbaar = EigenSectie(0) == 1 && IsMBiljet(0) && partner && IsMBiljet(1);
    s.GezamenlijkZichtbaar = EigenSectie(0) == 1 || beideM;
    // [0]: the yield base divided by the partners' choice, the green
    // exemption by ratio; [1]: the yield base in halves, the green
    // exemption by the partners' choice.
    const bool* deling = Box3Toestand().VerdelingGrondslagToeslagen;
    s.GrondslagInvoerZichtbaar = deling[0];
    // With section 1 and only deling[0] set, the entry field for the base and the divided base
    // both show and the green entry stays hidden. Once deling[1] is set, the divided base
    // disappears and the green entry appears.
    s.VerdeeldeGrondslagZichtbaar = s.GezamenlijkZichtbaar && !deling[1];
    s.GroenInvoerZichtbaar = deling[1];
    return s;
}

// ---------------------------------------------------------------- page 4

TKortingStand BepaalKortingStand()
{
    TKortingStand s;
    // Leaves the flags at their defaults, because the Item reads below need the store.
    if (!StoreAanwezig()) return s;
    const bool partner = PartnerAanwezig();
    for (int p = 0; p <= 1; ++p) {
        // Screens out the partner column when there is no partner status, although the store is
        // still read for person 1.
        const bool telt = p == 0 || partner;
        const int sectie = EigenSectie(p);
        // One flag serves both persons, so it is accumulated with "or"; a plain assignment would
        // let the partner's result overwrite the declarant's.
        s.BeperktZichtbaar = s.BeperktZichtbaar || (telt && IsKortingBeperkt(sectie, p));
        // The credit applies by its conditions (469) but falls away by income (484 = 0).
        s.Kruisje[p] = telt && Item(sectie, p, 469) != 0 && Item(sectie, p, 484) == 0;
        s.Verhoging[p] = telt && Item(sectie, p, 665) == 1;
        const int32_t premiedeel = Item(sectie, p, 682);
        // The text is set for the partner even when there is none; PremiedeelZichtbaar decides
        // whether it is shown.
        s.Premiedeel[p] = JaNeeDeelsTekst(premiedeel);
        // With a C- or M-form the premium part shows even at 0; for others only when it differs
        // from 0.
        s.PremiedeelZichtbaar[p] = telt && (IsCOfMBiljet(p) || premiedeel != 0);
    }
    // The stricter partner check of the combination credit is asked only
    // where the calculation found it applies (item 467 = 2 of either person).
    s.StrengeControle = Item(EigenSectie(0), 0, 467) == 2 || (partner && Item(EigenSectie(1), 1, 467) == 2);
    return s;
}

// ---------------------------------------------------------------- page 7

int32_t VerdampendeZelfstandigenaftrek(int persoon) { return NietBenutteAftrek(persoon, 0).Rest; }

QString AanslagKeuzeRegel(int persoon)
{
    const int32_t keuze = StoreAanwezig() ? Item(EigenSectie(persoon), persoon, 655) : 0;
    // One asterisk marks the declarant's line, two the partner's. Without a store the choice is 0
    // and the line carries the text for that value.
    return (persoon == 0 ? QStringLiteral("* ") : QStringLiteral("** ")) + AanslagKeuzeTekst(keuze) + u' ';
}

QString GezamenlijkeMethodeTekst()
{
    // Reads item 773 from the general block in the declarant's section, whereas the row in
    // kAanslag reads the same item number per person.
    return TekstGezamenlijkeMethode(StoreItem(EigenSectie(0), rv::BlokAlgemeen, 773)) + u' ';
}

// ------------------------------------------------------- allowance checks

bool ToeslagGekoppeld() { return AntwoordTeken(18) == 'j'; }

TToeslagStand BepaalToeslagStand()
{
    TToeslagStand s;
    const TBerekeningsvariantGegevens& g = BerekeningsvariantGegevens();
    const bool gekoppeld = ToeslagGekoppeld();
    s.AangeverInvoerAan = !gekoppeld;
    // Linking the allowances to the return closes the declarant's entry fields, but the partner's
    // stay open when g.NietPartner is set, even while linked.
    s.PartnerInvoerAan = !gekoppeld || g.NietPartner;
    s.UitzonderingAlarm = PartnerStatus() == 1 || g.HeelJaarMarkering;
    // The answer has three outcomes. 'j' shows the joint figure only; 'n' shows the declarant
    // alone, with the partner captions off; anything else, an empty answer included, shows
    // declarant and partner separately with captions on.
    const char zorgPartner = AntwoordTeken(4);
    s.SamenZichtbaar = zorgPartner == 'j';
    s.AangeverZichtbaar = zorgPartner != 'j';
    s.PartnerEigenZichtbaar = zorgPartner != 'j' && zorgPartner != 'n';
    s.PartnerCaptionsAan = zorgPartner != 'n';
    s.Alarm[0] = PersoonTeken(0, 88) == 'n';
    // Answer 'n' to question 4 silences the partner's alarm, so an old 'n' at the partner's
    // question 88 gives no warning about someone who does not count.
    s.Alarm[1] = zorgPartner != 'n' && PersoonTeken(1, 88) == 'n';
    s.BijWieZichtbaar = PartnerStatus() != 0;
    for (int p = 0; p <= 1; ++p) s.Leeftijdsprong[p] = Invoer(p, 6474) > 0;
    return s;
}

int32_t MaxToetsvermogen(bool partners)
{
    // The limit is the exemption for one person or for partners plus a fixed margin, added with
    // the checked addition instead of a plain plus.
    return ib::ChkAdd(HeffingsvrijVermogenToeslagen(partners), ZorgtoeslagVermogensgrens);
}

// ------------------------------------------------------------ world income

std::span<const char* const> WereldCaptions() { return kWereldCaptions; }

// Here rij counts from 0 at the first data row, so row 0 is wi::EersteRij in the table.
// AanslagInvoerAdres repeats this shift for writing.
int32_t WereldBedrag(int persoon, int kolom, int rij) { return Wereldwaarde(persoon, kolom, wi::EersteRij + rij); }

TWereld3Stand BepaalWereld3Stand(int persoon)
{
    TWereld3Stand s;
    // An ordinary return shows the Dutch period alone, a C-form the foreign part alone, and an
    // M-form both, which is why only the M-form needs headings.
    s.NlPeriode = !IsCBiljet(persoon);
    s.BuitPeriode = IsCOfMBiljet(persoon);
    s.Koppen = IsMBiljet(persoon);
    return s;
}

std::span<const TWereldRij> WereldBox3Rijen() { return kWereldBox3; }

TAanslagDialogen& AanslagDialogen()
{
    // A single instance is created at the first call and lives until the program ends. Callers get
    // a reference, so what one screen changes is seen by the next.
    static TAanslagDialogen dialogen;
    return dialogen;
}

// ----------------------------------------------------------------- refresh

void VerversAanslagen()
{
    // The kinds of care typed on the childcare page go into the rows the estimate reads.
    KinderopvangSoortenUitAntwoorden();
    // Runs after the childcare rows are filled, so that it works with the kinds of care just
    // typed, and before the allowance routines, so that these start from figures that match the
    // current answers.
    HerberekenAlles();
    BerekenZorgtoeslag();
    BerekenHuurtoeslag();
    BepaalToetsingsinkomen();
    BerekenKindgebondenBudget();
}
