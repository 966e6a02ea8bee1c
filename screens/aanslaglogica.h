#pragma once

// What the assessments screen "Aanslagen" decides without drawing anything:
// its 21 pages with their help topics, almanac keywords and contents records,
// the link labels, which calculation figure each row shows for the declarant,
// the partner and both together, the show/enable rules its pages apply after
// every refresh, and the actions of its buttons. The figures themselves come
// from the calculation; every refresh recalculates the whole return and then
// the four allowance estimates first (VerversAanslagen).

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <span>

namespace aanslag {
constexpr int AantalPaginas = 21;
// Pages by index.
constexpr int Verdeling = 0, Bezittingen = 1, Sparen = 2, Inkomen = 3, Kortingen = 4, Belasting = 5, Aanslag = 6,
              NaDitJaar = 7, Zvw = 8, ZvwVervolg = 9, Zorg = 10, Huur = 11, Kinderopvang = 12, Kindbudget = 13,
              Vermogen1 = 14, Vermogen2 = 15, Wereld1 = 16, Wereld2 = 17, Wereld3 = 18, Wereld4 = 19, Overzicht = 20;
}  // namespace aanslag

// One page: a null help topic or almanac keyword leaves the one of the page
// shown before; a null contents title means the page has no contents record.
struct TAanslagPagina {
    const char* Naam;
    const char* Help;
    const char* Almanak;
    const char* TocTitel;
    const char* Zoektekst;
};
std::span<const TAanslagPagina> AanslagPaginas();

// The keyword and help topic after moving to a page from the given ones
// (blanks in the keyword become underscores).
QString AanslagAlmanakTrefwoord(int pagina, const QString& vorige);
QString AanslagHelpOnderwerp(int pagina, const QString& vorige);

// Pages 14 and 15 are valid in every return; the rest when inside the notebook.
bool AanslagPaginaGeldig(int pagina);

// A link label: its page, caption and the text the main window searches.
struct TAanslagLink {
    int Pagina;
    const char* Caption;
    const char* Link;
};
std::span<const TAanslagLink> AanslagLinks();

// --- The calculation state the pages read ---------------------------------

int PartnerStatus();          // 0 none, 1 part of the year, 2 whole year
int FiscaalPartnerschap();    // PartnerStatus, or 3: part of the year with the year partnership chosen
bool FiscaalGekozen();        // FiscaalPartnerschap 2 or 3
int EigenSectie(int persoon); // the section of the person's figures
int GezamenlijkeSectie();     // 1 with fiscal partners, otherwise 0
bool IsCBiljet(int persoon);
bool IsMBiljet(int persoon);
bool IsCOfMBiljet(int persoon);
// "Gekozen ..." for 3, "Niet gekozen ..." for 1, empty otherwise.
QString PartnerschapTekst();
// Empty unless FiscaalPartnerschap is 2 or 3; then "Aang -> Huis" or "Aang -> Echt".
QString VerdelingKopTekst();
// "(= 30,00 per wk)" for 130 hours a month: hours x 3/13 with two decimals.
QString UrenPerWeekTekst(int32_t urenPerMaand);
// "Handtekening partner nodig?" of the person: "Nee" when the calculation's
// partner-signature flag is 0, " Ja" when it is 1.
QString HandtekeningPartnerTekst(int persoon);
// The person's marginal rate of the first brackets as the calculation wrote
// it ("9,45%", "37,10%" or "49,50%"), shown beside the tax at the normal rate.
QString TariefTekst(int persoon);

// --- Where a figure comes from -------------------------------------------

enum class TBron : uint8_t {
    Eigen,        // item of the person's block in his own section
    Sectie0,      // item of the person's block in section 0
    Samen,        // item of block 2 of the joint section
    SamenSectie0, // item of block 2 in section 0
    SamenSectie1, // item of block 2 in section 1
    SamenAangever,// item of block 2 in the declarant's section
    AangeverSectie, // item of the person's block in the declarant's section
    Invoer,       // the person's calculation input
    Aangever,     // the declarant's calculation input (one amount for both)
    Wereld,       // world-income store row (column in Nummer / 100, row in Nummer % 100)
    Code,         // the person's code total
    TeBetalen,    // the tax still to pay (negative: to get back), as the print and letter show it
};
struct TAanslagBron {
    TBron Bron = TBron::Eigen;
    int Nummer = 0;
};
// The amount; 0 while the calculation store does not exist.
int32_t AanslagWaarde(TAanslagBron bron, int persoon);
// The address of an input or world-income cell the user may edit; null for
// any other source or without a store.
int32_t* AanslagInvoerAdres(TAanslagBron bron, int persoon);

// A row of figures: caption, the source per person, and whether the partner
// has an amount of his own (rows of one amount show the declarant's only).
struct TAanslagRegel {
    const char* Caption;
    TAanslagBron Bron;
    bool PerPersoon = true;
};
// The figure rows of a page in screen order (pages 3, 4, 5, 6, 8, 14, 15;
// empty for the others).
std::span<const TAanslagRegel> AanslagRegels(int pagina);

// --- Page 0: the allocation between fiscal partners ------------------------

struct TVerdeelRij {
    const char* Caption;
    int Item;        // the item of joint, declarant and partner
    int Invoer;      // the allocation input (the partner's share)
};
std::span<const TVerdeelRij> VerdeelRijen();  // the six divisible items
// Column 4 of a row: the allocation input with a (chosen) partnership,
// otherwise the partner's item; editable only when chosen.
TAanslagBron VerdeelPartnerBron(int rij);

struct TVerdelingStand {
    bool KeuzeAan = false;         // "Keuze voor fiscaal jaarpartnerschap?"
    bool OptimaliseerAan = false;  // "Verdelen volgens percentages, optimalisatie.."
    bool GeenPartnerschapZichtbaar = false;
    bool WelPartnerschapZichtbaar = false;
    bool KwalificatieZichtbaar = false;
    bool PartnerKolomInvoer = false;
    QString PartnerKop;            // the heading above the partner column
    bool Afdekking1 = false;       // the first cover panel hides the partner columns
    bool Afdekking2 = false;       // the second covers the box-2 grid
};
TVerdelingStand BepaalVerdelingStand();

// "Ja" in the partnership choice (0 "Nee", 1 "Ja", -1 none): stores the
// answer and recalculates.
void KiesFiscaalJaarpartnerschap(int item);
// Turns the allocation answers "o" into "j" and recalculates.
void BereidVerdelingVoor();
// The copy button: asks before replacing an earlier copy. The restore button.
bool BewaarVerdeling(const std::function<bool(const QString&)>& vraag);
void HerstelVerdeling();
bool VerdelingBewaard();
// The optimisation to the assessment threshold, then the full recalculation.
void OptimaliseerAanslaggrens();

// --- Pages 1 and 2: the box-3 columns ------------------------------------

struct TBox3Kolom {
    bool Zichtbaar = false;
    int Sectie = 0;
    int Blok = 0;
    QString Kop1, Kop2;
};
// Column 0 declarant Dutch period, 1 declarant foreign, 2 partner Dutch, 3 partner foreign.
TBox3Kolom Box3Kolom(int kolom);
struct TBox3Rij {
    const char* Caption;
    int Item;
};
std::span<const TBox3Rij> BezitRijen();     // page 1, 19 rows
// The yield percentage of a column's block ("5,69%"): the calculation's
// first decimal value of that section and block, a fraction, as a percentage.
QString RendementspercentageTekst(int sectie, int blok);
std::span<const TBox3Rij> VoordeelRijen();  // page 2, 6 rows

struct TSparenStand {
    bool NlBuitZichtbaarAangever = false, NlBuitZichtbaarPartner = false;
    bool PartnerZichtbaar = false;
    bool VerkoopAan = false, TijdsevenredigAan = false;
    bool VerdelingZichtbaar = false, BuitenlandsDeelZichtbaar = false;
    bool GezamenlijkZichtbaar = false;
    // The partners' own division of the joint yield base (input 6329) and
    // of the green exemption (input 6330): each input only where the
    // calculation divided that item by it; the divided yield base only
    // while the yield base itself was not split in halves.
    bool GrondslagInvoerZichtbaar = false;
    bool VerdeeldeGrondslagZichtbaar = false;
    bool GroenInvoerZichtbaar = false;
};
TSparenStand BepaalSparenStand();

// --- Pages 3 to 6 ---------------------------------------------------------

struct TKortingStand {
    bool BeperktZichtbaar = false;
    std::array<bool, 2> Kruisje{};       // the "x" behind the combination credit
    std::array<bool, 2> Verhoging{};     // "Bijzondere verhoging" group per person
    bool StrengeControle = false;
    std::array<QString, 2> Premiedeel;   // "Ja", "Nee" or "Deels"
    std::array<bool, 2> PremiedeelZichtbaar{};
};
TKortingStand BepaalKortingStand();

// --- Page 7 ----------------------------------------------------------------

// What remains of the person's oldest not yet realised self-employed
// deduction: it can no longer be set off next year.
int32_t VerdampendeZelfstandigenaftrek(int persoon);

// Page 6: "* " + the declarant's assessment choice, "** " + the partner's,
// and the joint method.
QString AanslagKeuzeRegel(int persoon);
QString GezamenlijkeMethodeTekst();

// --- Pages 10 to 13: the allowance checks ----------------------------------

bool ToeslagGekoppeld();  // return answer 18 "j"
struct TToeslagStand {
    bool AangeverInvoerAan = false;  // unless coupled
    bool PartnerInvoerAan = false;   // not coupled, or a cohabitant without partnership
    bool UitzonderingAlarm = false;  // "Zie (F1-)help voor uitzonderingen "
    // Page 10.
    bool SamenZichtbaar = false;     // the joint results
    bool AangeverZichtbaar = false;  // the declarant's own results
    bool PartnerEigenZichtbaar = false;
    bool PartnerCaptionsAan = false;
    std::array<bool, 2> Alarm{};     // the " !! " markers
    // Page 13.
    bool BijWieZichtbaar = false;
    std::array<bool, 2> Leeftijdsprong{};
};
TToeslagStand BepaalToeslagStand();
int32_t MaxToetsvermogen(bool partners);

// --- Pages 16 to 19: world income -----------------------------------------

// The 31 row captions of the world-income grids.
std::span<const char* const> WereldCaptions();
// The world-income value of a person; person 2 is the couple.
int32_t WereldBedrag(int persoon, int kolom, int rij);
struct TWereld3Stand {
    bool NlPeriode = false, BuitPeriode = false, Koppen = false;
};
TWereld3Stand BepaalWereld3Stand(int persoon);
struct TWereldRij {
    const char* Caption;
    int Rij;  // store row 0..69
};
std::span<const TWereldRij> WereldBox3Rijen();  // page 18, 12 rows

// --- Dialogs of other screens the buttons open ---------------------------

// The allocation dialog ("Verdeling fiscale posten") and the box-3 rights
// restoration dialog belong to other windows, which register them here;
// without a registration the buttons only do their own part.
struct TAanslagDialogen {
    std::function<void()> Verdeling;
    std::function<void()> Rechtsherstel;
};
TAanslagDialogen& AanslagDialogen();

// --- The refresh chain ----------------------------------------------------

// The full recalculation followed by the four allowance estimates, after
// taking the kinds of care typed on the childcare page into its rows.
void VerversAanslagen();
