/*
 * Runs the recalculation of a return as tables of steps: each row names a step, how often it runs,
 * a condition and up to three arguments. VoerStappenUit walks a table from top to bottom, and
 * VoerRegel tests the condition, fills in the person and hands the step to RekenStappen(). Steps
 * can themselves be tables, because RegistreerHerberekeningStappen registers the routines here
 * under step names: the full recalculation enters the main pass, which enters the finishing steps,
 * which enter the compensation rules. The steps pass results to each other through shared
 * calculation state, so the order of the rows is part of the calculation.
 */
#include "calc/herberekening.h"

#include "calc/herberekeningstappen.h"
#include "calc/rekenvariabelen.h"

namespace {

using S = TStap;
using W = TStapWijze;
using V = TStapVoorwaarde;
// P and Q are placeholders that VulIn replaces when a row runs. Their values must differ from
// every literal argument in the tables (such as 0, 1, 2, 139 or 399), or that literal would turn
// into a person number.
constexpr int P = kArgPersoon;
constexpr int Q = kArgAnderePersoon;

// clang-format off

// Full recalculation.
constexpr TStapRegel kHerberekenAlles[] = {
    { 1, S::WisRekenvariabelen,                  W::Eenmaal,    V::Altijd, 0, 0, 0},
    { 2, S::BepaalBerekeningsvarianten,          W::Eenmaal,    V::Altijd, 0, 0, 0},
    { 3, S::WisResultatenPerPersoon,             W::Eenmaal,    V::Altijd, 0, 0, 0},
    { 4, S::VerwerkRelatieRijen,                 W::PerPersoon, V::Altijd, P, 0, 0},
    { 5, S::BerekenVerschilKapitaalvergelijking, W::PerPersoon, V::Altijd, P, 0, 0},
    { 6, S::BepaalPremieperiodes,                W::PerPersoon, V::Altijd, P, 0, 0},
    { 7, S::BerekenAangifte,                     W::Eenmaal,    V::Altijd, 0, 0, 0},
    { 8, S::VulAangifteTeksten,                  W::Eenmaal,    V::Altijd, 0, 0, 0},
    { 9, S::BepaalAangifteRubrieken,             W::Eenmaal,    V::Altijd, 2, 0, 0},
    {10, S::ZetTariefTeksten,                    W::Eenmaal,    V::Altijd, 0, 0, 0},
    {11, S::WisPartnerVlaggenBuitenland,         W::Eenmaal,    V::Altijd, 0, 0, 0},
    {12, S::BerekenVermogensvergelijking,        W::Eenmaal,    V::Altijd, 0, 0, 0},
    {13, S::BerekenVerliesverrekening,           W::Eenmaal,    V::Altijd, 0, 0, 0},
    {14, S::BerekenZorgtoeslag,                  W::Eenmaal,    V::Altijd, 0, 0, 0},
    {15, S::BerekenHuurtoeslag,                  W::Eenmaal,    V::Altijd, 0, 0, 0},
};

// Main pass. Rows 6 to 12 run as one group for the declarant, then for the partner.
// Row 31 computes the world income itself before the threshold incomes (item 415).
// Row 36 computes both again after the sections are settled, and rows 37 to 41
// change none of their inputs: row 42 therefore sets off the deductions on
// them as they stand and only brings row 121 of the world income up to date
// (it reads row 120, which the world income sets after it).
constexpr TStapRegel kBerekenAangifte[] = {
    { 1, S::BepaalBerekeningsvarianten,         W::Eenmaal,      V::Altijd,             0,   0,    0},
    { 2, S::BoekKaarttotalen,                   W::Eenmaal,      V::Altijd,             0,   0,    0},
    { 3, S::ZetAlgemeneWaarde,                  W::Eenmaal,      V::Altijd,             0,   0,    0},
    { 4, S::VulAlgemenePosten,                  W::Eenmaal,      V::Altijd,             0,   0,    0},
    { 5, S::BoekInvoerInItem,                   W::Eenmaal,      V::Altijd,             399, 6201, 6004},
    { 6, S::BerekenReisaftrekPersoon,           W::PersoonGroep, V::Altijd,             P,   0,    0},
    { 7, S::BepaalBijtelling,                   W::PersoonGroep, V::Altijd,             P,   0,    0},
    { 8, S::BerekenWinstPersoon,                W::PersoonGroep, V::Altijd,             P,   0,    0},
    { 9, S::BerekenLijfrentePremies,            W::PersoonGroep, V::Altijd,             P,   0,    0},
    {10, S::BoekVerliezen,                      W::PersoonGroep, V::Altijd,             P,   0,    0},
    {11, S::BerekenOverschotTienmaalGemiddelde, W::PersoonGroep, V::Altijd,             P,   0,    0},
    {12, S::VerplaatsNaarNederlandsePeriode,    W::PersoonGroep, V::MBiljet,            P,   399,  0},
    {13, S::ZetAlgemeenItem,                    W::Eenmaal,      V::Altijd,             399, 6451, 0},
    {14, S::BoekLijfrenteItems,                 W::Eenmaal,      V::Altijd,             0,   0,    0},
    {15, S::BerekenInkomenBox1,                 W::Eenmaal,      V::Altijd,             0,   0,    0},
    {16, S::ZetBuitenlandsePlichtVlag,          W::Eenmaal,      V::Altijd,             0,   0,    0},
    {17, S::BerekenLoonItems,                   W::Eenmaal,      V::Altijd,             0,   0,    0},
    {18, S::BerekenOverigeInkomsten,            W::PerPersoon,   V::Altijd,             P,   0,    0},
    {19, S::BerekenEigenWoningStap,             W::Eenmaal,      V::Altijd,             0,   0,    0},
    {20, S::VerdeelGezamenlijk,                 W::Eenmaal,      V::Altijd,             139, 1,    0},
    {21, S::VerdeelEigenWoningPosten,           W::Eenmaal,      V::Altijd,             0,   0,    0},
    {22, S::VerdeelGezamenlijkNaarVerhouding,   W::Eenmaal,      V::BuitenlandsePlicht, 139, 148,  0},
    {23, S::BerekenInkomenVoorAftrekAlle,       W::Eenmaal,      V::Altijd,             0,   0,    0},
    {24, S::BerekenAanmerkelijkBelang,          W::Eenmaal,      V::Altijd,             0,   0,    0},
    {25, S::VoerTussenstappenUit,               W::Eenmaal,      V::Altijd,             0,   0,    0},
    {26, S::ZetToeslagItems,                    W::Eenmaal,      V::Altijd,             0,   0,    0},
    {27, S::BerekenSlotPosten,                  W::Eenmaal,      V::Altijd,             0,   0,    0},
    {28, S::BerekenRendementVariantStap,        W::Eenmaal,      V::Altijd,             0,   0,    0},
    {29, S::HerverdeelNaarBoxaandeel,           W::Eenmaal,      V::Altijd,             0,   0,    0},
    {30, S::BerekenInkomenAlleBoxenAlle,        W::Eenmaal,      V::Altijd,             0,   0,    0},
    {31, S::BerekenDrempelinkomenAlle,          W::Eenmaal,      V::Altijd,             0,   0,    0},
    {32, S::VerhoudingBuitenland,               W::Eenmaal,      V::Altijd,             0,   0,    0},
    {33, S::NeemInvoerPostenOver,               W::Eenmaal,      V::Altijd,             0,   0,    0},
    {34, S::BerekenScholingsStap,               W::Eenmaal,      V::Altijd,             0,   0,    0},
    {35, S::BerekenGiftenEnDrempels,            W::Eenmaal,      V::Altijd,             0,   0,    0},
    {36, S::HerbepaalSecties,                   W::Eenmaal,      V::Altijd,             0,   0,    0},
    {37, S::BerekenAftrekPerPeriode,            W::Eenmaal,      V::BuitenlandsePlicht, 0,   0,    0},
    {38, S::BerekenPersoonsgebondenAftrekAlle,  W::Eenmaal,      V::Altijd,             0,   0,    0},
    {39, S::BerekenPosten787tot798,             W::Eenmaal,      V::Altijd,             0,   0,    0},
    {40, S::KopieerOverigeInvoer,               W::Eenmaal,      V::Altijd,             0,   0,    0},
    {41, S::VerwerkWereldinkomen,               W::Eenmaal,      V::Altijd,             0,   0,    0},
    {42, S::BerekenWereldRij121,                W::Eenmaal,      V::Altijd,             0,   0,    0},
    {42, S::VerrekenAftrekOverBoxenAlle,        W::Eenmaal,      V::Altijd,             0,   0,    0},
    {43, S::BerekenBijdrageZvw,                 W::Eenmaal,      V::Altijd,             0,   0,    0},
    {44, S::BerekenSlotstappen,                 W::Eenmaal,      V::Altijd,             0,   0,    0},
    {45, S::HerhaalSlotstappen,                 W::Eenmaal,      V::Altijd,             0,   0,    0},
    {46, S::TelAanslagOp,                       W::Eenmaal,      V::Altijd,             0,   0,    0},
};

// Finishing steps.
constexpr TStapRegel kSlotstappen[] = {
    {1, S::BerekenSlotPosten,              W::Eenmaal, V::Altijd,         0, 0, 0},
    {1, S::BepaalCombinatiekortingPartner, W::Eenmaal, V::Altijd,         0, 0, 0},
    {1, S::BepaalCombinatiekortingPartner, W::Eenmaal, V::Altijd,         1, 0, 0},
    {1, S::BepaalCombinatiekortingPartner, W::Eenmaal, V::Altijd,         2, 0, 0},
    {2, S::BerekenCompensatieregelingen,   W::Eenmaal, V::Altijd,         0, 0, 0},
    {3, S::BerekenBelastingStap,           W::Eenmaal, V::Altijd,         0, 0, 0},
    {3, S::BerekenHeffingskortingenStap,   W::Eenmaal, V::Altijd,         0, 0, 0},
    {4, S::BerekenPosten320tot325,         W::Eenmaal, V::Altijd,         0, 0, 0},
    {4, S::BerekenPosten320tot325,         W::Eenmaal, V::FiscalePartner, 1, 0, 0},
    {5, S::BerekenAanslagStap,             W::Eenmaal, V::Altijd,         0, 0, 0},
    {5, S::ZetOverdrachtVlag,              W::Eenmaal, V::Altijd,         0, 0, 0},
};

// Second run of the finishing steps when credits are paid out.
constexpr TStapRegel kVerzilvering[] = {
    {1, S::BereidVerzilveringVoor,            W::Eenmaal, V::Altijd, 0, 0, 0},
    {2, S::VerrekenAftrekOverBoxenStap,       W::Eenmaal, V::Altijd, 0, 0, 0},
    {3, S::BerekenSlotstappen,                W::Eenmaal, V::Altijd, 0, 0, 0},
    {4, S::BerekenVerzilvering,               W::Eenmaal, V::Altijd, 0, 0, 0},
    {5, S::BerekenPersoonsgebondenAftrekAlle, W::Eenmaal, V::Altijd, 0, 0, 0},
    {6, S::VerrekenAftrekOverBoxenStap,       W::Eenmaal, V::Altijd, 0, 0, 0},
    {7, S::BerekenSlotstappen,                W::Eenmaal, V::Altijd, 0, 0, 0},
};

// Tax of section 1 after the partners' items have been re-divided.
constexpr TStapRegel kSectie1Belasting[] = {
    {1, S::VerrekenAftrekOverBoxen,          W::Eenmaal,      V::Altijd,         1, 0, 0},
    {1, S::VerrekenAftrekOverBoxen,          W::Eenmaal,      V::Altijd,         1, 1, 0},
    {1, S::VerrekenAftrekOverBoxen,          W::Eenmaal,      V::Altijd,         1, 2, 0},
    {2, S::BepaalPremiegrondslag,            W::PersoonGroep, V::Altijd,         1, P, 0},
    {2, S::BerekenBelastingPerBox,           W::PersoonGroep, V::Altijd,         1, P, 0},
    {3, S::BerekenHeffingskortingenPersoon,  W::PerPersoon,   V::Altijd,         1, P, 0},
    {3, S::TelVerminderingenOp,              W::PerPersoon,   V::Altijd,         1, P, 0},
    {4, S::BerekenOverdrachtHeffingskorting, W::Eenmaal,      V::Altijd,         1, 0, 0},
    {4, S::TelKortingenGebruikt,             W::Eenmaal,      V::Altijd,         1, 0, 0},
    {5, S::BerekenPosten320tot325,           W::Eenmaal,      V::Altijd,         0, 0, 0},
    {5, S::BerekenPosten320tot325,           W::Eenmaal,      V::FiscalePartner, 1, 0, 0},
};

// Second run of the section-1 tax when credits are paid out.
constexpr TStapRegel kSectie1Verzilvering[] = {
    {1, S::BereidVerzilveringVoor,            W::Eenmaal,    V::Altijd, 0, 0, 0},
    {2, S::BerekenSectie1Belasting,           W::Eenmaal,    V::Altijd, 0, 0, 0},
    {3, S::BerekenVerzilvering,               W::Eenmaal,    V::Altijd, 0, 0, 0},
    {4, S::BerekenPersoonsgebondenAftrekAlle, W::Eenmaal,    V::Altijd, 0, 0, 0},
    {5, S::BerekenSectie1Belasting,           W::Eenmaal,    V::Altijd, 0, 0, 0},
    {6, S::BerekenAanslagsaldo,               W::PerPersoon, V::Altijd, 1, P, 0},
};

// Compensation rules, for the person of the surrounding routine.
constexpr TStapRegel kCompensatieBelgie[] = {
    { 1, S::BerekenBelastingStap,         W::Eenmaal, V::Altijd, 0, 0, 0},
    { 2, S::BerekenHeffingskortingenStap, W::Eenmaal, V::Altijd, 0, 0, 0},
    { 3, S::BerekenGrondslagCompensatie,  W::Eenmaal, V::Altijd, P, 0, 0},
    { 4, S::ZetPremieplichtHeelJaar,      W::Eenmaal, V::Altijd, P, 0, 0},
    { 5, S::ZetPremieplichtHeelJaar,      W::Eenmaal, V::Altijd, Q, 0, 0},
    { 6, S::BoekCompensatieBelgie,        W::Eenmaal, V::Altijd, P, 0, 0},
    { 7, S::BerekenWereldinkomen,         W::Eenmaal, V::Altijd, 0, 0, 0},
    { 8, S::VerwerkWereldinkomen,         W::Eenmaal, V::Altijd, 0, 0, 0},
    { 9, S::BerekenBelastingStap,         W::Eenmaal, V::Altijd, 0, 0, 0},
    {10, S::BerekenHeffingskortingenStap, W::Eenmaal, V::Altijd, 0, 0, 0},
    {11, S::BerekenCompensatieBelgie,     W::Eenmaal, V::Altijd, P, 0, 0},
    {12, S::BepaalPremieperiodes,         W::Eenmaal, V::Altijd, Q, 0, 0},
};

// Shorter than the Belgian table although it shares the booking step BoekCompensatieBelgie: it has
// no row for the other person, does not redo the world income, and runs tax and credits once,
// after the booking, instead of before and after it.
constexpr TStapRegel kBijzondereCompensatie[] = {
    {1, S::ZetGeenPremieplicht,          W::Eenmaal, V::Altijd, P, 0, 0},
    {2, S::BoekCompensatieBelgie,        W::Eenmaal, V::Altijd, P, 0, 0},
    {3, S::BerekenBelastingStap,         W::Eenmaal, V::Altijd, 0, 0, 0},
    {4, S::BerekenHeffingskortingenStap, W::Eenmaal, V::Altijd, 0, 0, 0},
    {5, S::BerekenBijzondereCompensatie, W::Eenmaal, V::Altijd, P, 0, 0},
};

// Row for row the same order as kCompensatieBelgie; only the booking in row 6 and the result in
// row 11 differ. Tax and credits run twice, in rows 1 and 2 before the booking and in rows 9 and
// 10 after it, so row 11 comes after both runs. A change to the shared rows normally belongs in
// both tables.
constexpr TStapRegel kCompensatieDuitsland[] = {
    { 1, S::BerekenBelastingStap,         W::Eenmaal, V::Altijd, 0, 0, 0},
    { 2, S::BerekenHeffingskortingenStap, W::Eenmaal, V::Altijd, 0, 0, 0},
    { 3, S::BerekenGrondslagCompensatie,  W::Eenmaal, V::Altijd, P, 0, 0},
    { 4, S::ZetPremieplichtHeelJaar,      W::Eenmaal, V::Altijd, P, 0, 0},
    { 5, S::ZetPremieplichtHeelJaar,      W::Eenmaal, V::Altijd, Q, 0, 0},
    { 6, S::BoekCompensatieDuitsland,     W::Eenmaal, V::Altijd, P, 0, 0},
    { 7, S::BerekenWereldinkomen,         W::Eenmaal, V::Altijd, 0, 0, 0},
    { 8, S::VerwerkWereldinkomen,         W::Eenmaal, V::Altijd, 0, 0, 0},
    { 9, S::BerekenBelastingStap,         W::Eenmaal, V::Altijd, 0, 0, 0},
    {10, S::BerekenHeffingskortingenStap, W::Eenmaal, V::Altijd, 0, 0, 0},
    {11, S::BerekenCompensatieDuitsland,  W::Eenmaal, V::Altijd, P, 0, 0},
    {12, S::BepaalPremieperiodes,         W::Eenmaal, V::Altijd, Q, 0, 0},
};

// The items that BerekenCompensatieregelingen clears in blocks 0 and 1 of every section.
constexpr int kCompensatieItems[] = {778, 779, 784, 792, 793, 840, 841, 881, 882};

// clang-format on

int VulIn(int arg, int persoon)
{
    if (arg == kArgPersoon) return persoon;
    // Persons are numbered 0 (declarant) and 1 (partner), so 1 - persoon gives the other one: for
    // person 0, Q becomes 1, and for person 1 it becomes 0. Any other number would give an invalid
    // index.
    if (arg == kArgAnderePersoon) return 1 - persoon;
    return arg;
}

// True as soon as one of the two persons has a C or M form, so the answer is the same for both.
// With an M form for the partner only, rows 22 and 37 of the main pass run, while row 12, which
// tests MBiljet per person, runs for the partner alone.
bool HeeftBuitenlandsePlicht(const TRekenToestand& t)
{
    return t.IsCBiljet[0] || t.IsMBiljet[0] || t.IsCBiljet[1] || t.IsMBiljet[1];
}

bool VoldoetAan(TStapVoorwaarde v, int persoon)
{
    // The state is read again for each row, not once per table, so a step that changes these
    // fields decides whether later rows of the same table run.
    const TRekenToestand& t = RekenToestand();
    switch (v) {
    case TStapVoorwaarde::Altijd: return true;
    case TStapVoorwaarde::MBiljet: return t.IsMBiljet[persoon];
    case TStapVoorwaarde::BuitenlandsePlicht: return HeeftBuitenlandsePlicht(t);
    // Any status other than 0 counts as having a fiscal partner. BerekenCompensatieregelingen uses
    // the same test to decide whether person 1 takes part, so the two must stay equal.
    case TStapVoorwaarde::FiscalePartner: return t.FiscalePartnerStatus != 0;
    }
    // A condition without a case above counts as not met, and its row is skipped silently. A new
    // TStapVoorwaarde therefore needs a case here before a table can use it.
    return false;
}

void VoerRegel(const TRekenStappen& stappen, const TStapRegel& r, int persoon)
{
    if (!VoldoetAan(r.voorwaarde, persoon)) return;
    // All three arguments are passed on for every step, including steps registered with fewer
    // parameters; the zeros in the tables fill the places a step does not use. For person 1, the
    // row with P, 399, 0 is run as 1, 399, 0.
    stappen.Voer(r.stap, VulIn(r.arg1, persoon), VulIn(r.arg2, persoon), VulIn(r.arg3, persoon));
}

// The payout flag is set and credits still have to be paid out.
bool VerzilveringTeDoen()
{
    // The flag is tested first, so the VerzilveringNodig test is not asked at all while the flag
    // is off.
    return RekenToestand().Verzilveringsvlag && RekenStappen().Toets(TToets::VerzilveringNodig);
}

}  // namespace

// These functions give a view of the constant tables without copying them. The tables live as long
// as the program, so a caller may keep the span.
std::span<const TStapRegel> HerberekenAllesStappen() { return kHerberekenAlles; }
std::span<const TStapRegel> BerekenAangifteStappen() { return kBerekenAangifte; }
std::span<const TStapRegel> SlotstappenStappen() { return kSlotstappen; }
std::span<const TStapRegel> VerzilveringStappen() { return kVerzilvering; }
std::span<const TStapRegel> Sectie1BelastingStappen() { return kSectie1Belasting; }
std::span<const TStapRegel> Sectie1VerzilveringStappen() { return kSectie1Verzilvering; }
std::span<const TStapRegel> CompensatieBelgieStappen() { return kCompensatieBelgie; }
std::span<const TStapRegel> BijzondereCompensatieStappen() { return kBijzondereCompensatie; }
std::span<const TStapRegel> CompensatieDuitslandStappen() { return kCompensatieDuitsland; }

// `persoon` matters only for rows that run once; the other two modes count through persons 0 and 1
// themselves. Position in the table decides the order, not the number in the first column, which
// may repeat (the main pass has two rows 42). The position is held in local variables, so a step
// may run another table from inside this one.
void VoerStappenUit(std::span<const TStapRegel> regels, int persoon)
{
    const TRekenStappen& stappen = RekenStappen();
    std::size_t i = 0;
    while (i < regels.size()) {
        const TStapRegel& r = regels[i];
        // Each case has to move `i` forward itself. A new TStapWijze needs its own case here,
        // otherwise the loop stays on the same row forever.
        switch (r.wijze) {
        case TStapWijze::Eenmaal:
            VoerRegel(stappen, r, persoon);
            ++i;
            break;
        case TStapWijze::PerPersoon:
            // One row is finished for both persons before the next row starts. The loop does not
            // look at the partner status, so person 1 gets a turn in a return without a fiscal
            // partner too, unless the condition of the row prevents it.
            for (int p = 0; p <= 1; ++p) VoerRegel(stappen, r, p);
            ++i;
            break;
        case TStapWijze::PersoonGroep: {
            // A group is the longest run of adjacent PersoonGroep rows, so two groups placed
            // directly after each other would merge into one. In the main pass rows 6 to 12 are at
            // index 5 to 11: `eind` becomes 12 and the walk continues at row 13.
            std::size_t eind = i;
            while (eind < regels.size() && regels[eind].wijze == TStapWijze::PersoonGroep) ++eind;
            // The persons form the outer loop, so all rows of the group are done for person 0
            // before person 1 begins. Marking these rows PerPersoon would interleave the persons,
            // and a later row for person 0 would then see what earlier rows did for person 1.
            for (int p = 0; p <= 1; ++p)
                for (std::size_t j = i; j < eind; ++j) VoerRegel(stappen, regels[j], p);
            i = eind;
            break;
        }
        }
    }
}

// Row 7 enters the main pass. Calling BerekenAangifte directly skips the six preparing rows before
// it, among them the premium periods per person, and the texts and allowances after it.
void HerberekenAlles() { VoerStappenUit(kHerberekenAlles); }

void BerekenAangifte() { VoerStappenUit(kBerekenAangifte); }

// Can run up to three times in one main pass: once from row 44, and twice more from rows 3 and 7
// of kVerzilvering when credits are paid out. Each run also repeats the compensation rules, so the
// steps must give a correct result when they start from an earlier run's figures.
void BerekenSlotstappen() { VoerStappenUit(kSlotstappen); }

// Must come after a complete run of the finishing steps, as in rows 44 and 45 of the main pass,
// since the payout is decided on their results. kVerzilvering calls BerekenSlotstappen and not
// this routine, so the repetition cannot call itself again.
void HerhaalSlotstappen()
{
    // The flag has to be set before VerzilveringTeDoen reads it; in the other order the decision
    // would rest on the value left by an earlier calculation.
    RekenStappen().Voer(TStap::ZetVerzilveringVlag);
    if (VerzilveringTeDoen()) VoerStappenUit(kVerzilvering);
}

// First sets off the deductions with second argument 0, 1 and 2. Then the premium base and the tax
// per box are computed for person 0 and after that for person 1. The credits follow for both
// persons before the reductions are totalled for either, and the transfer of credits between them
// comes after that.
void BerekenSectie1Belasting() { VoerStappenUit(kSectie1Belasting); }

// Unlike HerhaalSlotstappen this does not set the payout flag again but uses it as it stands, so
// the flag must already have been determined. When payout applies, the section-1 tax is computed
// twice more, before and after BerekenVerzilvering, and the balance per person is settled last.
void HerhaalSectie1Belasting()
{
    if (VerzilveringTeDoen()) VoerStappenUit(kSectie1Verzilvering);
}

// Works in three stages: reset the items, decide which rules apply, then run the tables of those
// rules. Because the finishing steps can be repeated, the reset must also happen when no rule
// applies; otherwise amounts from an earlier run would remain.
void BerekenCompensatieregelingen()
{
    for (int s = 0; s < rv::AantalSecties; ++s)
        for (int b = 0; b <= 1; ++b) {
            for (int n : kCompensatieItems) Item(s, b, n) = 0;
            // Item 780 is not cleared like the others but starts as a copy of item 682 of the same
            // section and block, so without compensation the two are equal. This needs item 682 to
            // be up to date before this step.
            Item(s, b, 780) = Item(s, b, 682);
        }

    // Which rules apply per person; the partner only counts with a fiscal partner.
    const TRekenStappen& stappen = RekenStappen();
    // Without a fiscal partner both loops below stop after person 0, and the entries of person 1
    // stay false.
    const int laatste = RekenToestand().FiscalePartnerStatus != 0 ? 1 : 0;
    bool belgie[2] = {false, false}, bijzonder[2] = {false, false}, duitsland[2] = {false, false};
    bool enige = false;
    // All tests are answered before any table runs. The tables recompute tax and credits, so
    // testing in between would let the compensation of person 0 influence which rules are chosen
    // for person 1.
    for (int p = 0; p <= laatste; ++p) {
        belgie[p] = stappen.Toets(TToets::CompensatieBelgie, p);
        bijzonder[p] = stappen.Toets(TToets::BijzondereCompensatie, p);
        duitsland[p] = stappen.Toets(TToets::CompensatieDuitsland, p);
        enige = enige || belgie[p] || bijzonder[p] || duitsland[p];
    }
    if (!enige) return;

    // The three rules do not exclude each other: if several apply to a person, their tables run in
    // this order, each on the state the previous one left. Everything for person 0 is done before
    // person 1 starts. `p` is passed along because the rows run once and take their P and Q from
    // it.
    for (int p = 0; p <= laatste; ++p) {
        if (belgie[p]) VoerStappenUit(kCompensatieBelgie, p);
        if (bijzonder[p]) VoerStappenUit(kBijzondereCompensatie, p);
        if (duitsland[p]) VoerStappenUit(kCompensatieDuitsland, p);
    }
}

// The tables name steps only by their TStap value, so the routines in this file can be reached
// from a table only after this registration. It must have been done on the object that
// RekenStappen() returns before the first table runs.
void RegistreerHerberekeningStappen(TRekenStappen& stappen)
{
    stappen.Registreer(TStap::WisRekenvariabelen, &WisRekenvariabelen);
    stappen.Registreer(TStap::BerekenAangifte, &BerekenAangifte);
    stappen.Registreer(TStap::BerekenSlotstappen, &BerekenSlotstappen);
    stappen.Registreer(TStap::HerhaalSlotstappen, &HerhaalSlotstappen);
    stappen.Registreer(TStap::BerekenSectie1Belasting, &BerekenSectie1Belasting);
    stappen.Registreer(TStap::HerhaalSectie1Belasting, &HerhaalSectie1Belasting);
    stappen.Registreer(TStap::BerekenCompensatieregelingen, &BerekenCompensatieregelingen);
    // The written-out function type fixes the signature at one int. The tables give that argument
    // as 0 in one row and as 1 in the next, the latter only with a fiscal partner.
    stappen.Registreer(TStap::BerekenPosten320tot325, std::function<void(int)>(&BerekenPosten320tot325));
    stappen.Registreer(TStap::ZetBuitenlandsePlichtVlag, &ZetBuitenlandsePlichtVlag);
    // Registered with two ints, matching row 12 of the main pass, which supplies the person and
    // 399; the third argument of the row has no parameter here.
    stappen.Registreer(TStap::VerplaatsNaarNederlandsePeriode,
                       std::function<void(int, int)>(&VerplaatsNaarNederlandsePeriode));
    stappen.Registreer(TStap::WisPartnerVlaggenBuitenland, &WisPartnerVlaggenBuitenland);
}
