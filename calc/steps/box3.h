#pragma once

// Box 3: the assets of each person minus the debts above a threshold give the
// yield base; above the tax-free amount a deemed yield is taxed. Fiscal
// partners may divide their joint base freely. For 2021 the yield is also
// computed by asset category (the savings variant); unless the return keeps
// the statutory yield, the lower of the two becomes the box-3 income.
//
// Percentages per section and block live in the calculation's side arrays
// (TRekenZijArrays::Percentage): slot 0 the actual-yield ratio (four
// decimals), 1 that times 100, 2 and 3 copies of 0 and 1 before the yield
// option, 4 the deemed-yield ratio 278/279, 5 that times 100, 6 the ratio of
// the second yield computation, 7 that times 100.

#include <QString>

#include <cstdint>
#include <span>

class TRekenStappen;

// Person answer of the declarant: "j" keeps the statutory (deemed) yield.
constexpr int kAntwoordWettelijkRendement = 12094;
// The declarant chose the statutory yield (answer 12094 is "j"): the savings
// variant is not applied, in box 3 nor in the world-income table.
bool WettelijkRendementGekozen();

// The yield percentage of the savings variant that the calculation applied
// to the base of section s, block b (item 921 = item 279 x slot 0): slot 1,
// "1.57" for 1.57%.
long double ToegepastRendementspercentage(int s, int b);

// State of box 3 that print and XBRL read besides the items.
struct TBox3Toestand {
    // The declarant's yield method: "a" standard, "b" net yield, "c" net
    // yield over the total value.
    QString Rendementsmethode = QStringLiteral("a");
    // The box-2 and box-3 division ratios with their valid flags.
    long double Verhouding[2] = {1.0L, 1.0L};
    bool VerhoudingGeldig[2] = {false, false};
    // Set by HerverdeelNaarBoxaandeel: the box-2 / box-3 items were re-divided.
    bool Box2Herverdeeld = false;
    bool Box3Herverdeeld = false;
    // The joint base for the allowances: 0 divided by the partners' choice
    // within the allowance limit, 1 split in halves.
    bool VerdelingGrondslagToeslagen[2] = {false, false};
    bool SpaarvariantMetSchulden = false;
};

TBox3Toestand& Box3Toestand();
void ResetBox3Toestand();
// The joint yield base was divided between the partners by the threshold
// rule (either way of VerdelingGrondslagToeslagen).
bool GrondslagVerdeeld();

// Per section and block.
void BerekenBezittingenEnSchulden(int sectie, int blok);
void BerekenBezittingenEnSchuldenAlle();
void BerekenVrijstellingGroen(int sectie, int blok);
void BerekenBezitNaVrijstelling(int sectie, int blok);
void BerekenDrempelSchuldenBlok(int sectie, int blok);
void WisDrempelSchulden(int sectie, int blok);
void BerekenSchuldenBovenDrempel(int sectie, int blok);
void BegrensDrempelSchulden();
void BerekenWerkelijkRendement(int sectie, int blok);
void ZetHeffingsvrijVermogen(int sectie, int blok);
void BerekenGrondslagBovenVrijstelling(int sectie, int blok);
void BerekenGrondslagSparenBeleggen(int sectie, int blok);
void BerekenForfaitairRendementBlok(int sectie, int blok);
void BerekenRendementVariant(int sectie, int blok);

// Section 1: person p's part (block h+p) of item n by its share of the
// reference item `ref` in group g.
void DeelNaarAandeelVan(int persoon, int item, int ref, int g, int h);
void BepaalVerdeelverhoudingen();
void HerverdeelNaarBoxaandeel();
void HerberekenBox3Verdeling();

// The box-3 pass step. A run that finds everything it reads and writes as
// its last run left it is skipped.
void BerekenBox3();
// The items that step reads or writes, in every section and block.
std::span<const int> Box3Items();
// The main-pass step of the second yield computation.
void BerekenRendementVariantStap();

void RegistreerBox3Stappen(TRekenStappen& stappen);
