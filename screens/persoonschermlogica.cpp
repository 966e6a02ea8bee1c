/*
 * Holds the decisions behind the person screens of a tax return as one table and a set of
 * functions that touch no widgets. The table ties control names to numbered fields, answers and
 * inputs of the declarant (person 0) or the partner (person 1), and KoppelingNummer turns a table
 * entry and a row into the number to use. HuidigePaginaVlaggen copies shared calculation results
 * into flags, from which PersoonPaginaGeldig decides whether a page may open, so the flags are as
 * current as the values last calculated. The message functions return an empty string when there
 * is nothing to report. The pair at the end creates and releases the storage for a return.
 */
#include "screens/persoonschermlogica.h"

#include "annualaccounts/wbstream.h"
#include "calc/aangiftegegevens.h"
#include "calc/fiscal/landen.h"
#include "calc/fiscal/jaarstuktotalen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "foundation/datums.h"
#include "foundation/tekstfuncties.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/persoonrecords.h"

namespace {
using ps::TDoel;
using ps::TInvoer;
// These aliases keep a table entry on one line. The target decides how the entry's number is read:
// for V and IN it is the number itself, for PA and AA it is relative to the first person or
// general answer, so a small number such as 6 is normal there. KoppelingNummer does that
// conversion.
constexpr TDoel V = TDoel::Veld;
constexpr TDoel PA = TDoel::PersoonAntwoord;
constexpr TDoel AA = TDoel::AlgemeenAntwoord;
constexpr TDoel IN = TDoel::Invoer;
constexpr TInvoer T = TInvoer::Tekst;
constexpr TInvoer TA = TInvoer::TekstAcc;
constexpr TInvoer C = TInvoer::Cijfers;
constexpr TInvoer D = TInvoer::Datum;
constexpr TInvoer P = TInvoer::Periode;
constexpr TInvoer B = TInvoer::Bedrag;
constexpr TInvoer K = TInvoer::Keuze;
constexpr TInvoer X = TInvoer::Vink;

// Choices of one question are separated by a bar. JaNee and NeeJa hold the same two words in a
// different order, so swapping one for the other in the table changes the order in which the
// choices are listed.
constexpr const char* JaNee = "Ja|Nee";
constexpr const char* NeeJa = "Nee|Ja";
constexpr const char* ManVrouw = "Man|Vrouw";
constexpr const char* Telefoon = "Thuis|Werk|Mobiel|Geen";
// FBiljetMelding compares the stored answer with a lower-case f, while the choice here is written
// as a capital.
constexpr const char* Biljet = "P(art)|W|F|C|M|G(een)";

// Control, page, person, target, number, column, row, rows, input, length, items, caption.
constexpr TPersoonKoppeling kKoppelingen[] = {
    // Page 0 "Aangever" (declarant).
    {"kgVoorletters", 0, 0, V, 10114, 0, 0, 1, TA, 15, nullptr, "Voorletters"},
    {"kgTussenvoegsels", 0, 0, V, 10115, 0, 0, 1, TA, 15, nullptr, "Tussenvoegsels"},
    {"kgVoorNaam", 0, 0, V, 10089, 0, 0, 1, TA, 15, nullptr, "Voornaam"},
    {"kgAchternaam", 0, 0, V, 10021, 0, 0, 1, TA, 35, nullptr, "Achternaam"},
    {"kgTitel", 0, 0, V, 10113, 0, 0, 1, T, 15, nullptr, "Titel"},
    {"kgAchtervoegsels", 0, 0, V, 10116, 0, 0, 1, T, 15, nullptr, "Achtervoegsels"},
    {"kgSoFi", 0, 0, V, 10028, 0, 0, 1, C, 9, nullptr, "BSN/Sofinummer"},
    {"kgGebDatum", 0, 0, V, 10027, 0, 0, 1, D, 10, nullptr, "Geboortedatum"},
    {"ErgGeslacht", 0, 0, PA, 6, 0, 0, 1, K, 0, ManVrouw, "Geslacht"},
    {"ErgGeenGEbDatumA", 0, 0, PA, 31, 0, 0, 1, K, 0, NeeJa, "Geboortedatum onbekend?"},
    {"kgTel1", 0, 0, V, 10024, 0, 0, 2, T, 15, nullptr, "Telefoon thuis / werk"},
    {"kgTel2", 0, 0, V, 10117, 0, 0, 2, T, 15, nullptr, "Mobiel / fax"},
    {"ERGWelkTelA", 0, 0, PA, 7, 0, 0, 1, K, 0, Telefoon, "Telefoon in aangifte"},
    {"kgEmailAang", 0, 0, V, 10083, 0, 0, 1, T, 40, nullptr, "E-mailadres"},
    {"kgStraat", 0, 0, V, 10022, 0, 0, 1, T, 35, nullptr, "Straat"},
    {"kgHuisNr", 0, 0, V, 10119, 0, 0, 1, C, 5, nullptr, "Huisnummer"},
    {"kgHuisNrExt", 0, 0, V, 10120, 0, 0, 1, T, 10, nullptr, "Toevoeging"},
    {"kgPostCode", 0, 0, V, 10026, 0, 0, 1, T, 10, nullptr, "Postcode"},
    {"kgPlaats", 0, 0, V, 10023, 0, 0, 1, T, 29, nullptr, "Woonplaats"},
    {"kgLand", 0, 0, V, 10111, 0, 0, 1, TA, 20, nullptr, "Land"},
    {"KgLandcode", 0, 0, V, 10137, 0, 0, 1, T, 3, nullptr, "Landcode"},
    {"ErgBiljet", 0, 0, PA, 9, 0, 0, 1, K, 0, Biljet, "Aangiftebiljet"},
    {"kgOverlDatum", 0, 0, V, 10020, 0, 0, 1, D, 10, nullptr, "Datum overlijden"},
    {"kgBankrekening", 0, 0, V, 10060, 0, 0, 1, T, 18, nullptr, "Rekeningnummer"},
    {"ergRekAang", 0, 0, PA, 36, 0, 0, 1, K, 0, NeeJa, "Wijkt rekeningnummer af?"},
    {"cbxKoppelAang", 0, 0, PA, 41, 0, 0, 1, X, 0, nullptr, "Koppelen met DOR"},

    // Page 1 "Situatie".
    {"erggehuwd", 1, 0, AA, 35, 0, 0, 1, K, 0, "1|2|3|4", "Situatie"},
    {"ERGPeriodeInschrijf", 1, 0, AA, 36, 0, 0, 1, K, 0, "A heel jaar|B 6 maanden of meer|C minder dan 6 maanden|D niet",
     "Periode in #### op zelfde woonadres ingeschreven bij gemeente? "},
    {"ERGNotarisED", 1, 0, AA, 37, 0, 0, 1, K, 0, JaNee,
     "Voldeed aangever met partner * in #### aan één of meer van deze voorwaarden?"},
    {"ERgvorigjaarPartner", 1, 0, AA, 17, 0, 0, 1, K, 0, JaNee, "Was de aangever met deze persoon in ###- fiscaal partner?"},
    {"ErgVerzoekEchtscheiding", 1, 0, AA, 29, 0, 0, 1, K, 0, JaNee,
     "Is er een verzoek tot echtscheiding/scheiding van tafel en bed ingediend? "},
    {"KgDatumSCheiding", 1, 0, V, 10138, 0, 0, 1, D, 10, nullptr, "Datum verzoek"},
    {"ErgFiscaaljaar", 1, 0, AA, 34, 0, 0, 1, K, 0, JaNee, "Kiest u voor fiscaal jaarpartnerschap? "},

    // Page 2 "Partner" (person 1; the address fields follow AdresPersoon).
    {"kgVoorlettersE", 2, 1, V, 10114, 0, 0, 1, TA, 15, nullptr, "Voorletters"},
    {"kgTussenVoegselsE", 2, 1, V, 10115, 0, 0, 1, TA, 15, nullptr, "Tussenvoegsels"},
    {"kgVoornaamE", 2, 1, V, 10089, 0, 0, 1, TA, 15, nullptr, "Voornaam"},
    {"kgAchternaamE", 2, 1, V, 10021, 0, 0, 1, TA, 35, nullptr, "Achternaam"},
    {"kgTitelE", 2, 1, V, 10113, 0, 0, 1, T, 15, nullptr, "Titel"},
    {"kgAchtervoegselsE", 2, 1, V, 10116, 0, 0, 1, T, 15, nullptr, "Achtervoegsels"},
    {"kgSofiE", 2, 1, V, 10028, 0, 0, 1, C, 9, nullptr, "BSN/Sofinummer"},
    {"kgDatGebE", 2, 1, V, 10027, 0, 0, 1, D, 10, nullptr, "Geboortedatum"},
    {"ergGeslachtE", 2, 1, PA, 6, 0, 0, 1, K, 0, ManVrouw, "Geslacht"},
    {"ERGGeenGebDatumE", 2, 1, PA, 31, 0, 0, 1, K, 0, NeeJa, "Geb.datum onbekend?"},
    {"kgTel1E", 2, 1, V, 10024, 0, 0, 2, T, 15, nullptr, "Telefoon thuis / werk"},
    {"kgTel2E", 2, 1, V, 10117, 0, 0, 2, T, 15, nullptr, "Mobiel / fax"},
    {"ERgWelkTelE", 2, 1, PA, 7, 0, 0, 1, K, 0, Telefoon, "Telefoon in aangifte"},
    {"kgEmailE", 2, 1, V, 10083, 0, 0, 1, T, 40, nullptr, "E-mailadres"},
    {"cbxZelfdeAdres", 2, 0, AA, 48, 0, 0, 1, X, 0, nullptr, "Zelfde adres als aangever"},
    {"kgStraatE", 2, 1, V, 10022, 0, 0, 1, T, 35, nullptr, "Straat"},
    {"kgHuisNrE", 2, 1, V, 10119, 0, 0, 1, C, 5, nullptr, "Huisnummer"},
    {"kgHuisNrExtE", 2, 1, V, 10120, 0, 0, 1, T, 10, nullptr, "Toevoeging"},
    {"kgPostCodeE", 2, 1, V, 10026, 0, 0, 1, T, 10, nullptr, "Postcode"},
    {"kgPlaatsE", 2, 1, V, 10023, 0, 0, 1, T, 29, nullptr, "Woonplaats"},
    {"kgLandE", 2, 1, V, 10111, 0, 0, 1, TA, 20, nullptr, "Land"},
    {"KgLandcodeE", 2, 1, V, 10137, 0, 0, 1, T, 3, nullptr, "Landcode"},
    {"ErgBiljetEcht", 2, 1, PA, 9, 0, 0, 1, K, 0, Biljet, "Aangiftebiljet"},
    {"kgDatOverlEcht", 2, 1, V, 10020, 0, 0, 1, D, 10, nullptr, "Datum overlijden"},
    {"kgBankRekEcht", 2, 1, V, 10060, 0, 0, 1, T, 18, nullptr, "Rekeningnummer"},
    {"ergRekEcht", 2, 1, PA, 36, 0, 0, 1, K, 0, NeeJa, "Wijkt rekeningnummer af?"},
    {"cbxKoppelEcht", 2, 1, PA, 41, 0, 0, 1, X, 0, nullptr, "Koppelen met DOR"},

    // Page 3 "Kind"; the note lines are shared with page 6.
    {"kgNaamKind", 3, 0, V, 10037, 0, 0, 1, T, 6, nullptr, "Voorletters jongste kind"},
    {"kgDatGebKind", 3, 0, V, 10038, 0, 0, 1, D, 10, nullptr, "Geboortedatum jongste kind"},
    {"rgkinderenookvanpartner", 3, 0, AA, 21, 0, 0, 1, K, 0, "Ja, zelfde kind|Geen kind|Ander kind / co-ouders",
     "Kind van deel-jaarpartner (lees eerst de F1-help)"},
    {"KgNaamKindPartner", 3, 1, V, 10037, 0, 0, 1, T, 6, nullptr, "Voorletters kind partner"},
    {"KGDatGebKindPartner", 3, 1, V, 10038, 0, 0, 1, D, 10, nullptr, "Geboortedatum kind partner"},
    {"ERGstrengePartner", 3, 0, AA, 16, 0, 0, 1, K, 0, JaNee, "Formele partnercontrole comb.k? (F1)"},
    {"KgAanteken", 3, 0, V, 10084, 0, 0, 5, T, 40, nullptr, "Aantekeningen"},
    {"KgAanteken", 3, 1, V, 10084, 0, 5, 5, T, 40, nullptr, "Aantekeningen"},
    {"KgAanteken", 3, 0, V, 10181, 0, 10, 5, T, 40, nullptr, "Aantekeningen"},
    {"KgAanteken", 3, 1, V, 10181, 0, 15, 5, T, 40, nullptr, "Aantekeningen"},

    // Page 4 "Buitenlandse situatie".
    {"Kgwelkelandenaang", 4, 0, V, 10151, 0, 0, 4, T, 3, nullptr, "Woonland"},
    {"Kgwelkelandenaang", 4, 0, V, 10159, 1, 0, 4, P, 9, nullptr, "Periode"},
    {"Kgnationaliteitaang", 4, 0, V, 10156, 0, 0, 1, T, 3, nullptr, "Nationaliteit"},
    {"RgNedBelastingAang", 4, 0, PA, 75, 0, 0, 1, K, 0, JaNee, "Inkomen of vermogen in Nederland in ####?"},
    {"RgMigratieA", 4, 0, PA, 79, 0, 0, 1, K, 0, "Immigratie|Emigratie", "Bij M-biljet "},
    {"KgmigratieA", 4, 0, V, 10155, 0, 0, 1, D, 10, nullptr, "Datum migratie bij M-biljet in ####"},
    {"rgGBRGIBCYP_EU_Aang", 4, 0, PA, 77, 0, 0, 1, K, 0, JaNee, "GBR, GIB en CYP als EU-land?"},
    {"RgWoondeInAang", 4, 0, PA, 76, 0, 0, 1, K, 0, JaNee, "Woonde in België, Suriname of Aruba?"},
    {"RgBinBelPlichtAaang", 4, 0, PA, 78, 0, 0, 1, K, 0, JaNee, "Kwalificerende buitenlandse belastingplichtige?"},
    {"ErgWoonlandVerklaringA", 4, 0, PA, 63, 0, 0, 1, K, 0, JaNee, "Inkomensverklaring woonland verstuurd?"},
    {"KgPeriodeKwalificerenAang", 4, 0, V, 10015, 0, 0, 1, P, 9, nullptr, "Periode kwalificerend"},
    {"Kgwelkelandenecht", 4, 1, V, 10151, 0, 0, 4, T, 3, nullptr, "Woonland"},
    {"Kgwelkelandenecht", 4, 1, V, 10159, 1, 0, 4, P, 9, nullptr, "Periode"},
    {"Kgnationaliteitecht", 4, 1, V, 10156, 0, 0, 1, T, 3, nullptr, "Nationaliteit"},
    {"RgNedBelastingEcht", 4, 1, PA, 75, 0, 0, 1, K, 0, JaNee, "Inkomen of vermogen in Nederland in ####?"},
    {"KgmigratieE", 4, 1, V, 10155, 0, 0, 1, D, 10, nullptr, "Datum migratie bij M-biljet in ####"},
    {"rgGBRGIBCYP_EU_Echt", 4, 1, PA, 77, 0, 0, 1, K, 0, JaNee, "GBR, GIB en CYP als EU-land?"},
    {"RgWoondeInEcht", 4, 1, PA, 76, 0, 0, 1, K, 0, JaNee, "Woonde in België, Suriname of Aruba?"},
    {"RgBinBelPlichtEcht", 4, 1, PA, 78, 0, 0, 1, K, 0, JaNee, "Kwalificerende buitenlandse belastingplichtige?"},
    {"ErgWoonlandVerklaringE", 4, 1, PA, 63, 0, 0, 1, K, 0, JaNee, "Inkomensverklaring woonland verstuurd?"},
    {"KgPeriodeKwalificerenEcht", 4, 1, V, 10015, 0, 0, 1, P, 9, nullptr, "Periode kwalificerend"},

    // Page 5 "Bijzondere partnersituatie".
    {"KGIntikPeriodeHuwSamen", 5, 0, V, 10016, 0, 0, 1, P, 9, nullptr,
     "Periode huwelijk inclusief samenwonen in ####"},
    {"ErgAangOnderh", 5, 0, PA, 68, 0, 0, 1, K, 0, NeeJa, "Werd de aangever meer dan 6 maanden door ouders onderhouden? "},
    {"ErgEchtOnderh", 5, 1, PA, 68, 0, 0, 1, K, 0, NeeJa, "Werd de partner meer dan 6 maanden door ouders onderhouden? "},

    // Page 6 "Dossier": row 0 the declarant, row 1 the partner.
    {"kgNR", 6, 0, V, 10055, 0, 0, 1, T, 20, nullptr, "Klantnummer"},
    {"kgNR", 6, 1, V, 10055, 0, 1, 1, T, 20, nullptr, "Klantnummer"},
    {"kgNR", 6, 0, PA, 32, 1, 0, 1, T, 1, nullptr, "Type klant"},
    {"kgNR", 6, 1, PA, 32, 1, 1, 1, T, 1, nullptr, "Type klant"},
    {"kgNR", 6, 0, V, 10054, 2, 0, 1, T, 12, nullptr, "Team/dossiernummer"},
    {"kgNR", 6, 1, V, 10054, 2, 1, 1, T, 12, nullptr, "Team/dossiernummer"},
    {"kgNR", 6, 0, V, 10057, 3, 0, 1, T, 15, nullptr, "Assistent"},
    {"kgNR", 6, 1, V, 10057, 3, 1, 1, T, 15, nullptr, "Assistent"},
    {"kgNR", 6, 0, V, 10056, 4, 0, 1, T, 15, nullptr, "Accordant"},
    {"kgNR", 6, 1, V, 10056, 4, 1, 1, T, 15, nullptr, "Accordant"},
    {"KgbehandeldDoor", 6, 0, V, 10058, 0, 0, 1, T, 35, nullptr, "Behandeld door"},
    {"kgFactuur", 6, 0, IN, 6037, 0, 0, 1, B, 12, nullptr, "Factuurbedrag"},
    {"kgFactuur", 6, 1, IN, 6037, 0, 1, 1, B, 12, nullptr, "Factuurbedrag"},
    {"kgAantekeningen", 6, 0, V, 10084, 0, 0, 5, T, 40, nullptr, "Aantekeningen"},
    {"kgAantekeningen", 6, 1, V, 10084, 0, 5, 5, T, 40, nullptr, "Aantekeningen"},
    {"kgAantekeningen", 6, 0, V, 10181, 0, 10, 5, T, 40, nullptr, "Aantekeningen"},
    {"kgAantekeningen", 6, 1, V, 10181, 0, 15, 5, T, 40, nullptr, "Aantekeningen"},

    // Page 7 "Vertegenwoordiger F-biljet" (all in the declarant's record).
    {"kgVoorlettersO", 7, 0, V, 10121, 0, 0, 1, T, 15, nullptr, "Voorletters"},
    {"kgTussenvoegselsO", 7, 0, V, 10122, 0, 0, 1, T, 15, nullptr, "Tussenvoegsels"},
    {"kgAchternaamO", 7, 0, V, 10123, 0, 0, 1, T, 35, nullptr, "Achternaam"},
    {"kgTitelO", 7, 0, V, 10124, 0, 0, 1, T, 15, nullptr, "Titel"},
    {"kgAchtervoegselsO", 7, 0, V, 10125, 0, 0, 1, T, 15, nullptr, "Achtervoegsels"},
    {"ErgGeslachtO", 7, 0, PA, 28, 0, 0, 1, K, 0, ManVrouw, "Geslacht"},
    {"kgTel1O", 7, 0, V, 10126, 0, 0, 2, T, 15, nullptr, "Telefoon thuis / werk"},
    {"kgTel2O", 7, 0, V, 10128, 0, 0, 2, T, 15, nullptr, "Mobiel / fax"},
    {"ERgTelefoonVertegen", 7, 0, PA, 107, 0, 0, 1, K, 0, Telefoon, "Telefoon in aangifte"},
    {"kgEmailO", 7, 0, V, 10130, 0, 0, 1, T, 35, nullptr, "E-mailadres"},
    {"kgStraatO", 7, 0, V, 10131, 0, 0, 1, T, 35, nullptr, "Straat"},
    {"kgHuisNrO", 7, 0, V, 10132, 0, 0, 1, T, 5, nullptr, "Huisnummer"},
    {"kgHuisNrExtO", 7, 0, V, 10133, 0, 0, 1, T, 10, nullptr, "Toevoeging"},
    {"kgPostcodeO", 7, 0, V, 10134, 0, 0, 1, T, 10, nullptr, "Postcode"},
    {"kgPlaatsO", 7, 0, V, 10135, 0, 0, 1, T, 29, nullptr, "Woonplaats"},
    {"KgLandCodeVert", 7, 0, V, 10139, 0, 0, 1, T, 5, nullptr, "Landcode"},
};

// The numbers that the table captions as street, house number, suffix, postcode, town, country and
// country code. The table uses them for person 0 on page 0 and again for person 1 on page 2. The
// representative's address on page 7 has numbers of its own (10131 to 10135 and 10139) and is
// therefore not matched. An address field added to the table for declarant and partner needs its
// number here too, or IsAdresVeld will treat it as an ordinary field.
constexpr int kAdresVelden[] = {10022, 10119, 10120, 10026, 10023, 10111, 10137};

}  // namespace

// The table is a constant with static storage, so the span stays valid for the whole run and
// callers need not copy it. One control name may occur in several entries: kgNR has ten, spread
// over five columns and two persons, so a search by name must not stop at the first hit.
std::span<const TPersoonKoppeling> PersoonKoppelingen() { return kKoppelingen; }

// Gives the number behind one row of a table entry. The row counts from the entry's own first row,
// not from the top of the grid, because the entry's start row is not subtracted. For example, the
// notes entry with number 10084 and five rows covers 10084 to 10088, just short of 10089, the
// first name. The row is not checked against the entry's row count, so a row too far would land on
// another field's number.
int KoppelingNummer(const TPersoonKoppeling& k, int rij)
{
    // The row is added before the base, so an answer entry with several rows would run on through
    // consecutive answers in the same way as fields do.
    const int n = k.Nummer + rij;
    switch (k.Doel) {
        case TDoel::PersoonAntwoord: return pr::EerstePersoonAntwoord + n;
        case TDoel::AlgemeenAntwoord: return pr::EersteAlgemeenAntwoord + n;
        // Fields and inputs already carry their full number in the table, such as 10021 or 6037,
        // and get no base added.
        case TDoel::Veld:
        case TDoel::Invoer: break;
    }
    return n;
}

// Tells whether a number belongs to the address shared by declarant and partner. It expects a full
// field number as KoppelingNummer returns it; the relative number of an answer entry has no
// meaning here.
bool IsAdresVeld(int nummer)
{
    for (int v : kAdresVelden)
        if (v == nummer) return true;
    return false;
}

// Gives the fixed texts of the pages. The position in the array is the page number that the
// table's second column uses, so the order here must stay in step with that column.
const std::array<TPersoonPagina, ps::AantalPaginas>& PersoonPaginas()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. The array has a fixed size: one text block too many does not compile, but one too few
    // leaves an empty page at the end without an error. The last text of a page is a list of terms
    // separated by tildes, and the third may be empty, as it is for the special partner situation.
    static const std::array<TPersoonPagina, ps::AantalPaginas> paginas{{
        {"Aangever", "Personalia_aangever", "Persoonlijke_gegevens",
         "achternaam~telefoonnummer~adres~aangiftebiljet~overlijden~f-biljet~woonplaats~rekeningnummer~geboortedatum"},
        {"Situatie", "Bepalen_situatie", "Partnersituatie",
         "ongehuwd~overlijden~samenwonen~huisgenoot~partner~alleenstaande ouder~gezamenlijke huishouding~bloedverwant~zes "
         "maanden"},
        {"Partner", "Personalia_partner", "Persoonlijke_gegevens",
         "achternaam~telefoonnummer~adres~aangiftebiljet~overlijden~f-biljet~woonplaats~rekeningnummer~geboortedatum"},
        {"Kind", "Gegevens_kinderen", "Kinderen",
         "heffingskortingen~geboortedatum jongste kind~in belangrijke mate onderhouden~aanvullende "
         "kinderkorting~combinatiekorting~aanvullende alleenstaande ouderkorting~kindertoeslag~aantal kinderen"},
        {"Buitenlandse situatie", "Buitenlander", "Buitenlandse_situatie",
         "buitenland~belastingplicht~duitsland~belgie~binnenlandse~emigratie~immigratie"},
        {"Bijzondere partnersituatie", "Bepalen_situatie", "",
         "periode ongehuwd samenwonen~samenwoonperiode~art. 8.9~verhoging gecombineerde heffingskorting"},
        {"Dossier", "Dossier", "Persoonlijke_gegevens",
         "belastingkantoor~inspectie~behandeld~brief~aantekeningen~klantnummer~type klant~team/dossiernummer~factuur"},
        {"Vertegenwoordiger F-biljet", "Ondertekenaar", "Ondertekenaar", "overlijden~ondertekenaar"},
    }};
    return paginas;
}

// Takes a snapshot of the calculation state for PersoonPaginaGeldig. The result holds copies, so
// it does not follow later recalculations and has to be fetched again after one.
TPaginaVlaggen HuidigePaginaVlaggen()
{
    TPaginaVlaggen v;
    const TBerekeningsvariantGegevens& g = BerekeningsvariantGegevens();
    v.LeeftijdAangever = Codetotalen().Leeftijd[0];
    v.LeeftijdPartner = Codetotalen().Leeftijd[1];
    v.Partnersituatie = static_cast<int>(g.HuwelijkseSituatie);
    v.PartnerStatus = RekenToestand().FiscalePartnerStatus;
    v.SituatieBeantwoord = g.SituatieCompleet;
    // An age of -1 still counts as valid here; -2 and lower do not. This flag opens the situation
    // page.
    v.AangeverGeldig = v.LeeftijdAangever >= -1;
    // Any status other than zero counts as having a fiscal partner, negative values included.
    v.HeeftFiscaalPartner = v.PartnerStatus != 0;
    v.PartnerGeldig = g.PartnerGeldig;
    v.VoortgangPersoonsgegevens = g.GegevensNiveau;
    // The level itself is kept next to this flag, because UitgeschakeldeTabs works with a progress
    // number and not with a yes or no.
    v.PersoonsgegevensCompleet = g.GegevensNiveau >= 3;
    return v;
}

// Decides from the flags alone whether a page may be shown, without reading shared state, so it
// can be called with any set of flags. The pages open up step by step: at level 2 the child,
// foreign, file and representative pages are still closed, and at level 3 they open. The two
// partner pages depend on the partner flags instead of that level.
bool PersoonPaginaGeldig(int pagina, const TPaginaVlaggen& v)
{
    switch (pagina) {
        // The declarant's page has no condition, so there is always a page to go to, even in an
        // empty return.
        case ps::PaginaAangever: return true;
        case ps::PaginaSituatie: return v.AangeverGeldig;
        // A partner status alone is not enough: the situation questions must be complete as well
        // before the partner's details can be entered.
        case ps::PaginaPartner: return v.HeeftFiscaalPartner && v.SituatieBeantwoord;
        case ps::PaginaKind:
        case ps::PaginaBuitenland:
        case ps::PaginaDossier:
        case ps::PaginaVertegenwoordiger: return v.PersoonsgegevensCompleet;
        // This page asks for a valid partner on top of a partner status, but not for a complete
        // situation or level 3.
        case ps::PaginaBijzonder: return v.HeeftFiscaalPartner && v.PartnerGeldig;
        // Page numbers without a rule of their own are allowed, while a negative number is
        // refused. A new page is therefore open from the start until it gets a case here.
        default: return pagina >= 0;
    }
}

// Checks a country of residence and returns the text to show, or an empty string when the code is
// accepted.
QString WoonlandMelding(const QString& code)
{
    QString c = code.trimmed();
    // A blank field passes, so a row of the country grid may stay empty. XXX is let through
    // separately from the country check, in capitals only, since this comparison is
    // case-sensitive. Spaces around the code do not matter because they are trimmed first.
    if (c.isEmpty() || LandCodeGeldig(c, false, false, true) || c == QLatin1String("XXX")) return {};
    return QStringLiteral("\"") + code.trimmed() +
           QStringLiteral("\" is geen landcode van een woonland buiten Nederland.\r\nVul de code van drie letters in "
                          "(bijvoorbeeld BEL of DEU); met Ctrl+L kiest u het land uit de lijst.");
}

// Checks the date of death that goes with the choice of an F form. Any other form, or no choice at
// all, gives an empty string, whatever the date of death holds.
QString FBiljetMelding(int persoon)
{
    if (PersoonAntwoord(persoon, pr::EerstePersoonAntwoord + ps::AntwBiljet) != QLatin1String("f")) return {};
    // The empty date is tested before the year, so that someone who filled in nothing is asked for
    // a date and is not told that the date lies in the wrong year.
    if (PersoonVeldLeeg(persoon, pveld::P_Dat_OVerl))
        return QStringLiteral("Bij keuze voor een F-biljet moet de datum overlijden zijn ingevuld ");
    // The year is fixed both in the check and in the message, so the two have to be changed
    // together for another tax year.
    if (!OverledenIn2021(persoon)) return QStringLiteral("F-biljet: datum overlijden moet in 2021 liggen");
    return {};
}

// Asks for an answer when the birth date falls on 1 January, because such a date may be an
// estimate. Other dates give no message.
QString GeboortedatumMelding(int persoon)
{
    if (!BegintOp0101(PersoonVeld(persoon, pveld::P_Dat_Geb))) return {};
    // Any answer, yes or no, silences the message; just an unanswered question brings it up.
    if (!PersoonAntwoord(persoon, pr::EerstePersoonAntwoord + ps::AntwGeboortedatumGeschat).isEmpty()) return {};
    return QStringLiteral("Bij geboortedatum op 1 januari moet u de vraag Geboortedatum onbekend beantwoorden.\r\n"
                          "Nee = geboren op 1 januari \r\n"
                          "Ja = Geboortedatum onbekend, jaartal is gebaseerd op een schatting van de leeftijd. ");
}

// Builds the address block of a tax office as exactly four lines: street, post box, reply number
// and region, the first three followed by their own postcode.
QStringList BelastingkantoorRegels(const QString& straat, const QString& pcStraat, const QString& postbus,
                                   const QString& pcPostbus, const QString& antwoordNr, const QString& pcAntwNr,
                                   const QString& regio)
{
    const QString tussen = QStringLiteral("  ");
    // Missing parts do not remove a line. With an empty post box and postcode the second line
    // still holds the two separating spaces, so a caller cannot test it with isEmpty, and the
    // region stays at index 3.
    return {straat + tussen + pcStraat, postbus + tussen + pcPostbus, antwoordNr + tussen + pcAntwNr, regio};
}

// Reads the office number from the start of a field that may also hold other text. Only the first
// three characters count, so digits further on are ignored: "027 45" gives 27, with the leading
// zero lost in the conversion. Without a digit in those three characters the result is 0.
int32_t KantoornummerUitVeld(const QString& kantoor)
{
    const QString cijfers = AlleenCijfers(kantoor.left(3));
    return cijfers.isEmpty() ? 0 : cijfers.toInt();
}

// Handles the tick for the partner living at the declarant's address. It updates the stored answer
// in place and returns the address reference that the partner should have from now on; the caller
// has to store that result. With declarant 12 and partner 30, ticking gives 12, unticking gives 0,
// and no change gives 30.
int32_t ZetZelfdeAdresAntwoord(QString& antwoord48, const QString& nieuw, int32_t adresAangever, int32_t adresPartner)
{
    // Anything other than a lower-case j counts as not ticked, including an empty answer.
    const bool was = antwoord48 == QLatin1String("j");
    const bool wordt = nieuw == QLatin1String("j");
    // Unticking returns 0 and not the declarant's reference, so the partner no longer points to
    // the shared address and later edits cannot reach the declarant's through it.
    if (was && !wordt) {
        antwoord48 = QStringLiteral("n");
        return 0;
    }
    if (!was && wordt) {
        antwoord48 = QStringLiteral("j");
        return adresAangever;
    }
    // Without a change the stored answer is left as it was. An empty answer that is set to n
    // therefore stays empty, and the partner keeps the present reference.
    return adresPartner;
}

// Picks the remark about living together by the declarant's age. The limits are inclusive: 18
// gives the first text, 19 to 27 the second and 28 or more the third. A negative age, such as the
// -1 that HuidigePaginaVlaggen accepts, also ends up at the first.
QStringList SamenwoonOpmerkingen(int leeftijdAangever)
{
    if (leeftijdAangever <= 18) return {QStringLiteral("*Geen fiscale partner mogelijk bij aangever onder de 18 jaar. ")};
    // From here on the remark is one sentence cut into two list items, so the caller must be ready
    // for one or two lines.
    if (leeftijdAangever <= 27)
        return {QStringLiteral("*Partner moet ouder zijn dan 18 jaar en mag "),
                QStringLiteral(" geen bloedverwant in de eerste graad zijn. ")};
    return {QStringLiteral("*Partner moet ouder zijn dan 18 jaar. Indien de partner een bloed-"),
            QStringLiteral(" verwant in de eerste graad is moet deze ouder zijn dan 27 jaar. ")};
}

// Returns the tabs to grey out, in the order in which they were given. With Persoon, Algemeen and
// one other tab, no return open and progress 2, the result is Algemeen and the other tab; with a
// return open and progress 3 it is empty.
QStringList UitgeschakeldeTabs(const QStringList& tabs, bool geenAangifteOpen, int voortgang)
{
    QStringList uit;
    for (const QString& tab : tabs) {
        // The person tab is never disabled, because the details that raise the progress are
        // entered there.
        if (tab == QLatin1String("Persoon")) continue;
        // The general tab depends on an open return alone. The comparison is on the exact text, so
        // a tab that is renamed falls through to the stricter progress rule below.
        if (tab == QLatin1String("Algemeen")) {
            if (geenAangifteOpen) uit << tab;
            continue;
        }
        // The open return is not looked at for the remaining tabs; the progress number must be
        // exactly 3 to enable them.
        if (voortgang != 3) uit << tab;
    }
    return uit;
}

// Creates the storage that a return works with, ending with the calculation variables.
void MaakAangifteGeheugen()
{
    // The cards of the return, and further on those of the annual accounts, are made only when
    // they do not exist yet, so a second call keeps the present ones. The person records and
    // calculation variables have no such test here and their functions are called every time.
    if (!Kaartenbak().Aangemaakt()) MaakKaarten();
    MaakPersoonRecords();
    if (!JaarstukGegevens().Kaarten.Aangemaakt()) MaakJaarstukKaarten();
    MaakRekenvariabelen();
}

// Releases what MaakAangifteGeheugen created, starting with the calculation variables, which were
// made last. Nothing is tested here first, and the shared data must not be used afterwards until
// it has been created again.
void VrijAangifteGeheugen()
{
    VrijRekenvariabelen();
    VrijPersoonRecords();
    VrijKaarten();
    VrijJaarstukKaarten();
}
