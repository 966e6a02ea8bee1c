/*
 * Converts the division of joint items between per-mille shares and amount inputs, and recomputes
 * section 1 for the amounts those inputs hold. Blocks 0 and 1 are the two persons, block 2 the
 * joint figures. PasVerdelingToe takes its shares of joint figures left by an earlier calculation;
 * BerekenVerdeling then puts the amounts in the general block of section 0, divides them and works
 * on to the assessment. After that VerdelingDoelwaarde and BepaalVerdelingsaandelen can read the
 * outcome.
 */
#include "calc/partnerverdeling.h"

#include "calc/herberekening.h"
#include "calc/herberekeningstappen.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/aanslagsaldo.h"
#include "calc/steps/blokrekenen.h"
#include "calc/steps/inkomenbox1.h"
#include "foundation/checkedint.h"
#include "returndoc/persoonrecords.h"

#include <algorithm>
#include <cmath>

namespace {

using ib::ChkAdd;
using ib::ChkSom;
using ib::ChkSub;

// General answers "Wijzigen toestaan" per group.
constexpr int kAntwEigenWoning = 11042;
constexpr int kAntwZiektekosten = 11041;
constexpr int kAntwPGA = 11043;
constexpr int kAntwAB = 11044;
constexpr int kAntwBox3 = 11045;
constexpr int kAntwDivBel = 11046;

// Shares (per mille) of the declarant.
constexpr int kAandeelEigenWoning = 6335;
constexpr int kAandeelZiektekosten = 6334;
constexpr int kAandeelPGA = 6336;
constexpr int kAandeelAB = 6337;
constexpr int kAandeelBox3 = 6338;
constexpr int kAandeelDivBel = 6339;

// Requested amounts of the declarant.
constexpr int kBedragEigenWoning = 6342;
constexpr int kBedragZiektekosten = 6344;
constexpr int kBedragAB = 6348;
constexpr int kBedragDivBel = 6349;
constexpr int kBedragBox3 = 6327;
constexpr int kBedragPGAVorigJaar = 6451;
constexpr int kWekenBelastingrente = 6124;

// Personal deductions divided by a share, with their amount inputs.
constexpr int kPGAItems[] = {397, 338, 384, 392};
// Paired by index with kPGAItems, so 338 goes with 6345. Input 6344 is absent because it belongs
// to item 363, which has a share of its own.
constexpr int kPGAInvoer[] = {6343, 6345, 6346, 6347};

// Answer of the declarant: keep the statutory box-3 yield.
constexpr int kWettelijkRendementKeuze = 12094;

TVerdelingsToestand& Eigenaar()
{
    static TVerdelingsToestand toestand;
    return toestand;
}

bool Toegestaan(int antwoord) { return AlgemeenAntwoord(antwoord) == u"j"; }

int32_t& Aangifte(int invoer) { return Invoer(rv::Aangever, invoer); }

// 1000 x teller / noemer rounded to the nearest integer, halves to even; 0
// when the denominator is 0.
int32_t Promille(int32_t teller, int32_t noemer)
{
    if (noemer == 0) return 0;
    // 1 of 3 gives 333, and 1 of 16, exactly 62.5, gives 62. A share is coarser than its amount:
    // 3333 of 10000 becomes 333, which BedragUitAandeel turns back into 3330.
    return ib::ChkNaar32(std::llrint(1000.0L * teller / noemer));
}

// Block 1's part of the sum of both persons. Opposite signs can take it outside 0 to 1000: -100
// and 300 give 1500, which BedragUitAandeel later limits to 1000.
int32_t AandeelVan(int item) { return Promille(Item(1, 1, item), ChkAdd(Item(1, 0, item), Item(1, 1, item))); }

// Clears the running flag also when a step raises.
struct TActief {
    TActief() { Eigenaar().VerdelingActief = true; }
    ~TActief() { Eigenaar().VerdelingActief = false; }
};

bool HeeftBuitenlandsePlicht()
{
    const TRekenToestand& t = RekenToestand();
    return t.IsCBiljet[0] || t.IsMBiljet[0] || t.IsCBiljet[1] || t.IsMBiljet[1];
}

// The ratio in which the box-3 base of section 1 is divided: the declarant's
// part of the joint yield base, 1 when there is nothing to divide.
long double Box3Verhouding()
{
    if (RekenToestand().FiscalePartnerStatus == 0 || Item(1, 2, 279) == 0) return 1.0L;
    return BegrensdeVerhouding(Item(1, 0, 279), Item(1, 2, 279));
}

}  // namespace

TVerdelingsToestand& VerdelingsToestand() { return Eigenaar(); }

void ResetVerdelingsToestand() { Eigenaar() = TVerdelingsToestand{}; }

int32_t BedragUitAandeel(int item, int32_t aandeel)
{
    const int32_t begrensd = std::clamp(aandeel, 0, 1000);
    // The margin keeps a product that floating point leaves just under a whole number from losing
    // a unit. A joint 5001 at share 333 is 1665.333 and gives 1665.
    return AfrondenMetMarge(static_cast<long double>(Item(1, 2, item)) * begrensd / 1000.0L);
}

void PasVerdelingToe()
{
    for (int s = 0; s < rv::AantalSecties; ++s)
        for (int b = 0; b <= 1; ++b) Item(s, b, 650) = Aangifte(kWekenBelastingrente);

    if (Toegestaan(kAntwEigenWoning))
        Aangifte(kBedragEigenWoning) = BedragUitAandeel(139, Aangifte(kAandeelEigenWoning));
    if (Toegestaan(kAntwZiektekosten))
        Aangifte(kBedragZiektekosten) = BedragUitAandeel(363, Aangifte(kAandeelZiektekosten));
    if (Toegestaan(kAntwPGA)) {
        for (int i = 0; i < 4; ++i) Aangifte(kPGAInvoer[i]) = BedragUitAandeel(kPGAItems[i], Aangifte(kAandeelPGA));
        // Item 399 is entered as a shift: what the share gives block 1 beyond the amount it
        // already has in section 0. With 1000 joint, share 600 and 250 already there, the input
        // becomes 350. Items 193 and 583 work alike.
        Aangifte(kBedragPGAVorigJaar) = ChkSub(BedragUitAandeel(399, Aangifte(kAandeelPGA)), Item(0, 1, 399));
    }
    if (Toegestaan(kAntwAB)) Aangifte(kBedragAB) = ChkSub(BedragUitAandeel(193, Aangifte(kAandeelAB)), Item(0, 1, 193));
    if (Toegestaan(kAntwBox3)) {
        Aangifte(kBedragBox3) = BedragUitAandeel(279, Aangifte(kAandeelBox3));
        RekenStappen().Voer(TStap::BepaalAlgemeneItems);
        RekenStappen().Voer(TStap::HerberekenBox3Verdeling);
    }
    if (Toegestaan(kAntwDivBel)) {
        // The amount still in the input goes through the totals first, because the share below is
        // taken of the joint item 583; only then is the input overwritten.
        Item(0, rv::BlokAlgemeen, 583) = Aangifte(kBedragDivBel);
        TelOpEnKopieerGezamenlijk(583);
        Aangifte(kBedragDivBel) = ChkSub(BedragUitAandeel(583, Aangifte(kAandeelDivBel)), Item(0, 1, 583));
    }
}

void BepaalVerdelingsaandelen()
{
    Aangifte(kAandeelEigenWoning) = AandeelVan(139);
    Aangifte(kAandeelZiektekosten) = AandeelVan(363);

    int32_t partner = Item(1, 1, 399);
    int32_t gezamenlijk = Item(1, 2, 399);
    for (int n : kPGAItems) {
        partner = ChkAdd(partner, Item(1, 1, n));
        gezamenlijk = ChkAdd(gezamenlijk, Item(1, 2, n));
    }
    // These five deductions have one share between them, taken over their sums: 150 for block 1
    // out of 600 joint gives 250, whatever the mix per item.
    Aangifte(kAandeelPGA) = Promille(partner, gezamenlijk);

    Aangifte(kAandeelAB) = AandeelVan(193);
    Aangifte(kAandeelBox3) = std::clamp(Promille(Item(1, 1, 279), Item(1, 2, 279)), 0, 1000);
    Aangifte(kAandeelDivBel) = AandeelVan(583);
}

void BerekenVerdeling()
{
    TActief actief;
    const TRekenStappen& stappen = RekenStappen();

    // 1.
    const bool box3Grondslag = Item(1, 2, 277) > 0;
    // Both conditions are read before the division starts, so that later steps cannot change which
    // branches run.
    const bool zorgEnGiften = ChkAdd(Item(1, 2, 357), Item(1, 2, 396)) > 0;

    // 2. Own home.
    Item(0, rv::BlokAlgemeen, 139) = Aangifte(kBedragEigenWoning);
    VerdeelGezamenlijk(139, 0);
    stappen.Voer(TStap::VerdeelEigenWoningPosten);

    // 3.
    for (int b = 0; b <= 2; ++b) BerekenInkomenVoorAftrek(1, b);

    // 4.-5. Box 3.
    TRekenZijArrays& zij = RekenGegevens().Zij;
    // Cleared first, so that a run without a box-3 base does not keep the flags of an earlier
    // division.
    zij.Box3MethodeVlaggen[0] = false;
    zij.Box3MethodeVlaggen[1] = false;
    if (box3Grondslag) {
        Item(0, rv::BlokAlgemeen, 279) = Aangifte(kBedragBox3);
        VerdeelGezamenlijk(279, 0);
        const bool wettelijk = PersoonAntwoord(rv::Aangever, kWettelijkRendementKeuze) == u"j";
        for (int p = 0; p <= 1; ++p) {
            stappen.Voer(TStap::BerekenForfaitairRendementBlok, 1, p);
            BepaalVerdeelbaarBox3(1, p);
            // The declarant's answer counts for both persons: with "j" neither flag is set,
            // otherwise each depends on that person's own item 926.
            zij.Box3MethodeVlaggen[p] = Item(1, p, 926) > 0 && !wettelijk;
        }
    }

    // 6. Substantial interest, then the incomes of all boxes.
    Item(0, rv::BlokAlgemeen, 193) = Aangifte(kBedragAB);
    VerdeelMetVerschuivingMetTeken(193, 0);
    TelPartnersOp(193);
    stappen.Voer(TStap::BepaalVerdeelverhoudingen);
    DeelNaarVerhouding(243, Box3Verhouding());
    for (int b = 0; b <= 2; ++b) BerekenInkomenAlleBoxen(1, b);
    for (int b = 0; b <= 2; ++b) BerekenDrempelinkomen(1, b);

    // 7.
    if (box3Grondslag && zorgEnGiften) {
        stappen.Voer(TStap::BerekenZorgkosten, 1, 2);
        stappen.Voer(TStap::BerekenGiften, 1, 2);
    }

    // 8.-9. Personal deductions.
    constexpr int kItems[] = {397, 363, 338, 384, 392};
    for (int i = 0; i < 5; ++i) {
        // The input numbers run on with kItems: i = 1 pairs 363 with 6344, i = 4 pairs 392 with
        // 6347. Reordering the list would book amounts under the wrong deduction.
        Item(0, rv::BlokAlgemeen, kItems[i]) = Aangifte(6343 + i);
        VerdeelGezamenlijk(kItems[i], 0);
    }
    Item(0, rv::BlokAlgemeen, 399) = Aangifte(kBedragPGAVorigJaar);
    // Divided by shift, unlike the items above, because PasVerdelingToe stored it net of block 1's
    // own amount.
    VerdeelMetVerschuiving(399);

    // 10.-13.
    for (int p = 0; p <= 1; ++p) stappen.Voer(TStap::BerekenPersoonsgebondenAftrek, 1, p);
    stappen.Voer(TStap::BerekenRendementVariantStap);
    stappen.Voer(TStap::HerverdeelNaarBoxaandeel);
    if (HeeftBuitenlandsePlicht()) {
        stappen.Voer(TStap::BerekenWereldinkomen);
        stappen.Voer(TStap::VerwerkWereldinkomen);
    }
    for (int b = 0; b <= 2; ++b) stappen.Voer(TStap::VerrekenAftrekOverBoxen, 1, b);

    // 14.-15. Tax, then the dividend tax.
    BerekenCompensatieregelingen();
    BerekenSectie1Belasting();
    Item(0, rv::BlokAlgemeen, 583) = Aangifte(kBedragDivBel);
    VerdeelMetVerschuiving(583);

    // 16.-17. Assessment.
    for (int p = 0; p <= 1; ++p) BerekenVoorheffingen(1, p);
    for (int p = 0; p <= 1; ++p) BerekenAanslagsaldo(1, p);
    HerhaalSectie1Belasting();
    TelAanslagOp();
}

int32_t VerdelingDoelwaarde() { return ChkAdd(Item(1, 2, 659), Item(1, 2, 593)); }

void KopieerVerdeling()
{
    TVerdelingsToestand& t = Eigenaar();
    for (std::size_t i = 0; i < kVerdelingInvoer.size(); ++i) t.Gekopieerd[i] = Aangifte(kVerdelingInvoer[i]);
    t.KopieAanwezig = true;
}

bool KopieerVerdelingNaVraag(const std::function<bool(const QString&)>& vraag)
{
    // An empty vraag counts as a refusal once a copy exists; without a copy nothing is asked and
    // the saving goes ahead.
    if (Eigenaar().KopieAanwezig && !(vraag && vraag(kVraagVervangVerdeling))) return false;
    KopieerVerdeling();
    return true;
}

void ZetVerdelingTerug()
{
    // Only the inputs change here; section 1 keeps its results until BerekenVerdeling or another
    // recalculation runs.
    const TVerdelingsToestand& t = Eigenaar();
    for (std::size_t i = 0; i < kVerdelingInvoer.size(); ++i) Aangifte(kVerdelingInvoer[i]) = t.Gekopieerd[i];
}

void VergeetGekopieerdeVerdeling()
{
    TVerdelingsToestand& t = Eigenaar();
    t.Gekopieerd.fill(0);
    t.KopieAanwezig = false;
}
