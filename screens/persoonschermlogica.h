#pragma once

// The rules of the person screen that need no window: which control of
// which page edits which number of the return (one literal table), the
// pages with their help topics, almanac keywords and search words, the
// page-validity flags read from the calculation's partner situation, the
// checks when a page is left, the remarks for a cohabiting declarant, the
// header tabs that stay closed until the personal data are complete, and
// the allocation and release of the return's stores.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <span>

namespace ps {
// What a control edits: a person field 10001..10200, a person answer
// 0..124, a return answer 0..49 or a calculation input 6001..6800.
enum class TDoel : uint8_t { Veld, PersoonAntwoord, AlgemeenAntwoord, Invoer };
// How it is edited: free text of at most n characters (with accented letters
// for TekstAcc), digits, a full date, a "ddmm-ddmm" period, an amount, a
// radio group whose item's first letter is stored, or a check box (j/n).
enum class TInvoer : uint8_t { Tekst, TekstAcc, Cijfers, Datum, Periode, Bedrag, Keuze, Vink };

constexpr int AantalPaginas = 8;
constexpr int PaginaAangever = 0;
constexpr int PaginaSituatie = 1;
constexpr int PaginaPartner = 2;
constexpr int PaginaKind = 3;
constexpr int PaginaBuitenland = 4;
constexpr int PaginaBijzonder = 5;
constexpr int PaginaDossier = 6;
constexpr int PaginaVertegenwoordiger = 7;

// Person answers used by the screen's own rules (numbered from 0).
constexpr int AntwGeslacht = 6;
constexpr int AntwBiljet = 9;
constexpr int AntwGeboortedatumGeschat = 31;
// Return answers (numbered from 0).
constexpr int AntwSituatie = 35;
constexpr int AntwZelfdeAdres = 48;
}  // namespace ps

// One binding of the person screen. A control named once per page may
// appear in several rows of the table: one per cell block of its grid.
// `Aantal` consecutive rows take consecutive numbers.
struct TPersoonKoppeling {
    const char* Control;
    int8_t Pagina;
    int8_t Persoon;  // 0 declarant, 1 partner (return answers: 0)
    ps::TDoel Doel;
    int16_t Nummer;
    int8_t Kolom;
    int8_t Rij;
    int8_t Aantal;
    ps::TInvoer Invoer;
    int8_t Lengte;      // characters of a text column
    const char* Items;  // radio group items, "|" between them
    const char* Kop;    // caption of the control (or of the grid column)
};

std::span<const TPersoonKoppeling> PersoonKoppelingen();

// The number the binding layer and the return stream use for a binding's
// target row `rij` within its block: a field keeps its number, a person
// answer n is 12001 + n, a return answer 11001 + n, an input its number.
int KoppelingNummer(const TPersoonKoppeling& k, int rij);
// The partner's address fields follow AdresPersoon (the declarant's when the
// partner shares that address).
bool IsAdresVeld(int nummer);

struct TPersoonPagina {
    const char* Caption;
    const char* HelpOnderwerp;
    const char* AlmanakTrefwoord;  // empty: keeps the keyword of the page before
    const char* Zoekwoorden;       // "~" between the words
};
const std::array<TPersoonPagina, ps::AantalPaginas>& PersoonPaginas();

// The outcome of the calculation's partner-situation step as the pages read it.
struct TPaginaVlaggen {
    int LeeftijdAangever = -3;
    int LeeftijdPartner = 0;
    int Partnersituatie = 0;  // 1..4 from return answer 35, 0 none
    int PartnerStatus = 0;    // 0 none, 1 part of the year, 2 whole year
    bool SituatieBeantwoord = false;
    bool AangeverGeldig = false;
    bool HeeftFiscaalPartner = false;
    bool PartnerGeldig = false;
    bool PersoonsgegevensCompleet = false;
    int VoortgangPersoonsgegevens = 0;  // 3: complete enough for the other sections
};
TPaginaVlaggen HuidigePaginaVlaggen();
bool PersoonPaginaGeldig(int pagina, const TPaginaVlaggen& v);

// The leave checks of a person's page: the message that refuses leaving, or
// empty. The form-kind check first, then the birth-date check.
QString FBiljetMelding(int persoon);
QString GeboortedatumMelding(int persoon);

// A country of residence outside the Netherlands as typed on page
// "Buitenlandse situatie": the message that refuses it, or empty. Accepted
// are an empty cell, a code of the country table (in any case) and "XXX",
// which the pre-send check allows in exceptional situations; not "NLD".
QString WoonlandMelding(const QString& code);

// The remarks box of page "Situatie" in situation 3, by the declarant's age.
QStringList SamenwoonOpmerkingen(int leeftijdAangever);

// The four lines of a tax office on page "Dossier", each two fields joined
// by two blanks: street and its postcode, PO box and its postcode, reply
// number and its postcode, and the region (the captions "Adres:", "Postbus:",
// "Antwoordnr:" and "Regio:" stand beside them).
QStringList BelastingkantoorRegels(const QString& straat, const QString& pcStraat, const QString& postbus,
                                   const QString& pcPostbus, const QString& antwoordNr, const QString& pcAntwNr,
                                   const QString& regio);
// The office number of a database return: the digits among the first three
// characters of field 10053, 0 when there are none.
int32_t KantoornummerUitVeld(const QString& kantoor);

// The partner's shared address (return answer 48) set to `nieuw` ("j" or
// "n"): a change to "j" takes the declarant's address, a change away from
// "j" a new empty one (0). Answers the address id to link to the partner.
int32_t ZetZelfdeAdresAntwoord(QString& antwoord48, const QString& nieuw, int32_t adresAangever,
                               int32_t adresPartner);

// The header tabs to disable: "Persoon" never, "Algemeen" while no return is
// open, every other tab while the personal data are not complete (3).
QStringList UitgeschakeldeTabs(const QStringList& tabs, bool geenAangifteOpen, int voortgang);

// Allocates the return's stores in their order (cards, person records,
// annual-accounts cards, calculation store); each does nothing when its
// store exists. The release runs in the reverse order of dependence:
// calculation store, person records, cards, annual-accounts cards.
void MaakAangifteGeheugen();
void VrijAangifteGeheugen();
