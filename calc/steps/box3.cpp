/*
 * Calculates the income from savings and investments, from assets and debts to the taxed yield in
 * item 280. BerekenBox3 compares the store with the snapshot of its last run and, when something
 * differs, lets BerekenBox3Zelf take the blocks through exemption, debt threshold, base, partners'
 * division and yield. The block routines pass their results on through store items and the
 * percentage slots, so their order is fixed. The ratios left in the shared state are used
 * afterwards by HerverdeelNaarBoxaandeel. BerekenRendementVariantStap is a separate step that
 * applies the same yield method to other items.
 */
#include "calc/steps/box3.h"

#include "calc/fiscal/belastingregels.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/blokrekenen.h"
#include "foundation/checkedint.h"
#include "returndoc/persoonrecords.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

using ib::ChkAdd;
using ib::ChkSom;
using ib::ChkSub;
using ib::ChkTrunc;

namespace {

// The one state of this step group, shared by the routines below and handed out by Box3Toestand.
// It survives between calls until one of the resets replaces it.
TBox3Toestand& Data()
{
    static TBox3Toestand toestand;
    return toestand;
}

TRekenToestand& T() { return RekenToestand(); }
bool MetPartner() { return T().FiscalePartnerStatus != 0; }
long double& Pct(int s, int b, int slot) { return RekenGegevens().Zij.Percentage(s, b, slot); }

// The blocks of both persons and the joint block in the three period groups.
constexpr int kBlokken[] = {0, 1, 2, 4, 5, 6, 8, 9, 10};

// Calls f for the persons and the joint block of each period. Blocks 3, 7 and 11 are left out
// because they hold divisions, not amounts to calculate with.
template <typename F>
void AlleSectiesEnBlokken(F f)
{
    for (int s = 0; s < rv::AantalSecties; ++s)
        for (int b : kBlokken) f(s, b);
}

// The ratio for a period block: months of the period over 12.
int32_t NaarPeriode(int s, int b, int32_t bedrag)
{
    // Item 204 holds the months: 1200 over 5 months becomes 500. The 0.05 keeps a product that
    // lands just below a whole number from losing a unit. Joint blocks get the full amount back.
    if (b == 4 || b == 5 || b == 8 || b == 9)
        return ChkTrunc(BegrensdeVerhouding(Item(s, b, 204), 12) * bedrag + 0.05L);
    return bedrag;
}

void KopieerPercentagesNaar(int sNaar, int bNaar, int sVan, int bVan)
{
    for (int slot = 0; slot <= 7; ++slot) Pct(sNaar, bNaar, slot) = Pct(sVan, bVan, slot);
}

// Debts and threshold of block b of section 1 from section 0, then the debts above it.
void NeemSchuldenOverUitSectie0(int b)
{
    // Section 0 may hold a waived threshold of zero, and taking it over carries that waiver into
    // section 1. Item 241 depends on both copied items and is therefore calculated last.
    Item(1, b, 240) = Item(0, b, 240);
    Item(1, b, 244) = Item(0, b, 244);
    BerekenSchuldenBovenDrempel(1, b);
}

// Base 279 and percentages of group g of section 1 from the person's block.
void NeemGrondslagOver(int p, int g)
{
    // The period block gets the person's whole-year base as it stands, so the division of that
    // base must be done first.
    Item(1, p + g, 279) = Item(1, p, 279);
    KopieerPercentagesNaar(1, p + g, 1, p);
    if (T().GecombineerdeCijfers) {
        Item(2, p + g, 279) = Item(1, p + g, 279);
        KopieerPercentagesNaar(2, p + g, 1, p + g);
    }
}

}  // namespace

bool WettelijkRendementGekozen() { return PersoonAntwoordWaarde(0, kAntwoordWettelijkRendement) == QStringLiteral("j"); }

long double ToegepastRendementspercentage(int s, int b) { return Pct(s, b, 1); }

TBox3Toestand& Box3Toestand() { return Data(); }

// Unlike the reset registered in RegistreerBox3Stappen, this one also clears Rendementsmethode.
void ResetBox3Toestand() { Data() = TBox3Toestand{}; }

bool GrondslagVerdeeld()
{
    const TBox3Toestand& d = Data();
    return d.VerdelingGrondslagToeslagen[0] || d.VerdelingGrondslagToeslagen[1];
}

void BerekenBezittingenEnSchulden(int s, int b)
{
    const TBlokItems I(s, b);
    // Two totals are built side by side: items 229 to 239 with 287 and 875 for the begin, 249 to
    // 259 with 288 and 876 for the end.
    int32_t begin = ChkAdd(I(287), I(875));
    int32_t einde = ChkAdd(I(288), I(876));
    for (int n = 229; n <= 239; ++n) begin = ChkAdd(begin, I(n));
    for (int n = 249; n <= 259; ++n) einde = ChkAdd(einde, I(n));
    I(293) = begin;
    I(294) = einde;
    I(291) = ChkSub(I(294), I(288));
    // Items 228 and 269 later form the ratio in BerekenForfaitairRendementBlok that decides which
    // part of the yield is left out. Both are kept at zero or above.
    I(228) = std::max(0, ChkSub(I(247), I(248)));
    I(311) = ChkSom({I(239), I(287), I(875)});
    I(313) = ChkAdd(I(239), I(875));
    I(327) = ChkAdd(I(863), I(878));
    I(240) = ChkSom({I(861), I(862), I(863), I(864), I(878)});
    I(260) = ChkSom({I(871), I(872), I(873), I(874), I(879)});
    I(269) = std::max(0, ChkSub(I(293), I(240)));
}

void BerekenBezittingenEnSchuldenAlle() { AlleSectiesEnBlokken(BerekenBezittingenEnSchulden); }

void BerekenVrijstellingGroen(int s, int b)
{
    // The joint blocks 2 and 6 get the exemption for two persons. BerekenBox3Zelf does not call
    // this for blocks 8 to 10, where the next routine subtracts what already stands in 242 and
    // 263.
    const int k = (b == 2 || b == 6) ? 2 : 1;
    Item(s, b, 242) = VrijstellingGroeneBeleggingen(Item(s, b, 231), k);
    Item(s, b, 263) = VrijstellingGroeneBeleggingen(Item(s, b, 251), k);
    Item(s, b, 243) = VrijstellingGroeneBeleggingen(Item(s, b, 301), k);
}

void BerekenBezitNaVrijstelling(int s, int b)
{
    const TBlokItems I(s, b);
    I(246) = std::max(0, ChkSub(I(293), I(242)));
    I(267) = std::max(0, ChkSub(I(294), I(263)));
    // Items 231 and 232 go on as one amount with the exempt part taken out, so that part earns no
    // yield in BerekenWerkelijkRendement.
    I(285) = ChkSub(ChkAdd(I(232), I(231)), I(242));
    I(286) = ChkSub(ChkAdd(I(252), I(251)), I(263));
}

void BerekenDrempelSchuldenBlok(int s, int b)
{
    // The double threshold is for a joint block that stands for two persons: all three in section
    // 1, and the Dutch period in section 2.
    const bool dubbel = (s == 1 && (b == 2 || b == 6 || b == 10)) || (s == 2 && b == 6);
    Item(s, b, 244) = DrempelSchulden(dubbel);
    Item(s, b, 265) = DrempelSchulden(dubbel);
}

// A threshold of zero makes all debts count in BerekenSchuldenBovenDrempel, so this must run
// before that routine.
void WisDrempelSchulden(int s, int b)
{
    Item(s, b, 244) = 0;
    Item(s, b, 265) = 0;
}

void BerekenSchuldenBovenDrempel(int s, int b)
{
    // Debts of 5,000 with a threshold of 3,000 leave 2,000; debts below the threshold leave 0,
    // never a negative debt.
    Item(s, b, 241) = std::max(0, ChkSub(Item(s, b, 240), Item(s, b, 244)));
    Item(s, b, 261) = std::max(0, ChkSub(Item(s, b, 260), Item(s, b, 265)));
}

// Lowers a threshold to the debts it is applied to, so that it shows what was really used. Items
// 241 and 261 stay valid, because debts below the threshold already gave 0 there.
void BegrensDrempelSchulden()
{
    for (int s = 0; s < rv::AantalSecties; ++s)
        for (int b = 0; b <= 10; ++b) {
            Item(s, b, 244) = std::max(0, std::min(Item(s, b, 244), Item(s, b, 240)));
            Item(s, b, 265) = std::max(0, std::min(Item(s, b, 265), Item(s, b, 260)));
        }
}

// Derives the yield percentage of a block from the mix of its assets and debts. It needs the final
// 246, 240 and 241, and leaves the percentage in slot 0 as a fraction and in slot 1 times 100.
void BerekenWerkelijkRendement(int s, int b)
{
    const TBlokItems I(s, b);
    I(271) = I(246);
    I(272) = I(241);
    I(202) = ChkSom({I(229), I(230), I(285), I(236), I(233), I(234), I(237), I(238), I(287), I(875)});
    I(207) = ChkAdd(I(862), I(864));
    // The net assets, and the divisor of the standard percentage below. Debts above the assets
    // give 0 here; BerekenGrondslagSparenBeleggen keeps that excess in 281.
    I(273) = std::max(0, ChkSub(I(246), I(241)));
    I(270) = I(273);

    I(891) = ChkAdd(I(229), I(230));
    I(892) = ChkSub(I(271), I(891));
    I(893) = I(240);

    // The third argument is the asset category: 1 for items 229 and 230, 2 for the other assets
    // and 3 for the debts.
    auto cat = [](int32_t x, int k) { return ForfaitairRendementCategorie(x, 2021, k); };
    I(901) = cat(I(229), 1);
    I(902) = cat(I(230), 1);
    I(903) = cat(I(285), 2);
    I(904) = cat(I(233), 2);
    I(905) = cat(I(234), 2);
    I(906) = cat(I(235), 2);
    I(907) = cat(I(236), 2);
    I(908) = cat(I(237), 2);
    I(909) = cat(I(238), 2);
    I(910) = cat(ChkSom({I(239), I(287), I(875)}), 2);
    I(911) = cat(I(861), 3);
    I(912) = cat(I(862), 3);
    I(913) = cat(I(863), 3);
    I(914) = cat(ChkAdd(I(864), I(878)), 3);

    I(894) = ChkAdd(I(901), I(902));
    int32_t overig = 0;
    for (int n = 903; n <= 910; ++n) overig = ChkAdd(overig, I(n));
    I(895) = overig;
    I(896) = ChkSom({I(911), I(912), I(913), I(914)});
    // The yield on all debts is cut back to the part above the threshold and rounded up. With 300
    // over debts of 4,000, of which 1,000 are above it, this gives 75.
    I(897) = VerhoudingMaalNaarBoven(I(896), I(272), I(240));
    I(898) = std::max(0, ChkSub(ChkAdd(I(894), I(895)), I(897)));

    Pct(s, b, 0) = VerhoudingAfgerond(I(898), I(273), 0);
    Pct(s, b, 1) = Pct(s, b, 0) * 100;
    // Slots 2 and 3 keep the percentage over the net assets, because slots 0 and 1 may be replaced
    // below by another method.
    Pct(s, b, 2) = Pct(s, b, 0);
    Pct(s, b, 3) = Pct(s, b, 1);

    if (I(897) >= 1) {
        const QString& methode = Data().Rendementsmethode;
        if (methode == QStringLiteral("b") || methode == QStringLiteral("c")) {
            // Both methods divide by the assets before debts. With assets of 10,000, debts of
            // 2,000 and yields of 400 and 50, the standard is 350 over 8,000, or 4.375 per cent;
            // method b gives 3.5 and method c 4 per cent.
            Pct(s, b, 0) = methode == QStringLiteral("b") ? VerhoudingAfgerond(I(898), I(271), 0)
                                                          : VerhoudingAfgerond(ChkAdd(I(894), I(895)), I(271), 0);
            Pct(s, b, 1) = Pct(s, b, 0) * 100;
        }
    }
}

void ZetHeffingsvrijVermogen(int s, int b)
{
    Item(s, b, 274) = HeffingsvrijVermogen(false);
    // A joint block gets a second allowance here, so that 276 covers both persons; a person's
    // block keeps one.
    Item(s, b, 290) = (b == 2 || b == 6 || b == 10) ? HeffingsvrijVermogen(false) : 0;
}

void BerekenGrondslagBovenVrijstelling(int s, int b)
{
    Item(s, b, 276) = ChkAdd(Item(s, b, 274), Item(s, b, 290));
    Item(s, b, 277) = std::max(0, ChkSub(Item(s, b, 273), Item(s, b, 276)));
}

void BerekenGrondslagSparenBeleggen(int s, int b)
{
    const TBlokItems I(s, b);
    I(279) = std::max(0, I(277));
    // The unused part of the allowance: net assets of 20,000 against an allowance of 50,000 give a
    // base of 0, leave 30,000 here and put 20,000 in 275.
    I(283) = std::max(0, ChkSub(I(276), I(273)));
    I(281) = std::max(0, ChkSub(I(272), I(271)));
    I(275) = ChkSub(I(273), I(277));
}

// Calculates the yield of one block in two ways: by the brackets of the base, ending in 890, and
// by the percentage from the asset mix, ending in 924. Both lose the non-resident's part and are
// cut to the period in the same manner, so they can be compared. The base in 279 and slot 0 must
// be final, as must 228 and 269 of the block read for the ratio.
void BerekenForfaitairRendementBlok(int s, int b)
{
    const TBlokItems I(s, b);
    TForfaitairRendementDelen d;
    I(278) = ForfaitairRendementDelen(I(279), d);
    I(844) = d.Schijf1;
    I(845) = d.Schijf2;
    I(846) = d.Schijf3;
    I(847) = d.Schijf1Laag;
    I(848) = d.Schijf1Hoog;
    I(849) = d.Schijf2Laag;
    I(850) = d.Schijf2Hoog;
    I(851) = d.Rendement1Laag;
    I(852) = d.Rendement1Hoog;
    I(853) = d.Rendement2Laag;
    I(854) = d.Rendement2Hoog;
    I(855) = d.Rendement3;

    I(890) = I(278);
    // Slot 4 is the yield over the base before any reduction, so it must be taken before 890 is
    // overwritten with the reduced amount.
    Pct(s, b, 4) = VerhoudingAfgerond(I(890), I(279), 0);
    Pct(s, b, 5) = Pct(s, b, 4) * 100;
    I(268) = I(278);

    // The part of the yield on assets a non-resident is not taxed on: read
    // from the joint block where the partners' figures are combined, but left
    // out only for a block whose own person (both for a joint block) is a
    // candidate.
    const int t = (s == 1 || T().GecombineerdeCijfers) ? GezamenlijkBlok(b) : b;
    const bool kandidaat = T().KwalificatieKandidaat[PersoonInGroep(b)];
    // The part is rounded up: with 2,000 of 10,000 and a yield of 501 it is 100.2, which becomes
    // 101. If 228 is zero, nothing is left out.
    I(284) = kandidaat ? DeelNaarBoven(Item(s, t, 228), Item(s, t, 269), I(278)) : 0;

    I(268) = ChkSub(I(278), I(284));
    I(890) = NaarPeriode(s, b, I(268));

    I(921) = VermenigvuldigNietNegatief(I(279), Pct(s, b, 0));
    I(922) = kandidaat ? DeelNaarBoven(Item(s, t, 228), Item(s, t, 269), I(921)) : 0;
    I(923) = ChkSub(I(921), I(922));
    I(924) = NaarPeriode(s, b, I(923));
    I(925) = ChkSub(I(890), I(924));
}

// Compares the yield on 930 with the debt yield on what remains of it after 533. The outcome in
// 934 and 936 depends on the same method letter as in BerekenWerkelijkRendement.
void BerekenRendementVariant(int s, int b)
{
    const TBlokItems I(s, b);
    auto cat = [](int32_t x, int k) { return ForfaitairRendementCategorie(x, 2021, k); };
    I(533) = I(534);
    I(931) = ChkSub(I(930), I(533));
    I(932) = cat(I(930), 2);
    I(933) = cat(I(931), 3);
    I(474) = std::max(0, ChkSub(I(932), I(933)));
    I(934) = I(474);
    I(936) = I(934);
    I(937) = cat(I(533), 2);
    const QString& methode = Data().Rendementsmethode;
    if (I(931) > 0 && methode != QStringLiteral("a")) {
        if (methode == QStringLiteral("b")) {
            // Method b takes the average percentage over 930 and applies it to 533: 250 on 1,000
            // is 25 per cent, so 400 gives 100.
            Pct(s, b, 6) = VerhoudingAfgerond(I(474), I(930), 0);
            I(934) = VermenigvuldigNietNegatief(I(533), Pct(s, b, 6));
        } else if (methode == QStringLiteral("c")) {
            // Method c uses the category yield on 533 itself; the percentage only records its
            // ratio to 930.
            Pct(s, b, 6) = VerhoudingAfgerond(I(937), I(930), 0);
            I(934) = I(937);
        }
        I(936) = I(934);
    }
    // Slot 7 follows slot 6 as it stands, also when neither method above has set it in this call.
    Pct(s, b, 7) = MaalHonderd(Pct(s, b, 6));
    // The small margin keeps a value such as 568.999 from being cut to 568.
    I(927) = ChkTrunc(Pct(s, b, 7) * 100 + 0.01L);
}

// Gives person p his share of the joint amount of item n in group h, in the ratio of item ref in
// group g. Only section 1 is read and written, and the joint amount must already be there.
void DeelNaarAandeelVan(int p, int n, int ref, int g, int h)
{
    long double x = 0;
    if (Item(1, g + 2, ref) != 0) {
        x = BegrensdeVerhouding(Item(1, g + p, ref), Item(1, g + 2, ref));
    } else {
        // Without a joint reference the person with the larger collective
        // income takes it all; on a tie the preferred person.
        const int32_t eigen = Item(1, p, 444);
        const int32_t ander = Item(1, 1 - p, 444);
        if (eigen > ander) x = 1;
        else if (eigen == ander && Codetotalen().Leeftijd[2] == p) x = 1;
    }
    Item(1, h + p, n) = ChkTrunc(x * Item(1, h + 2, n) + 0.5L);
}

// Keeps the declarant's share of the divided box-2 income (index 0) and box-3 base (index 1). It
// must run again after each change of that division; a ratio not marked valid stays 1.
void BepaalVerdeelverhoudingen()
{
    TBox3Toestand& d = Data();
    d.Verhouding[0] = d.Verhouding[1] = 1.0L;
    d.VerhoudingGeldig[0] = d.VerhoudingGeldig[1] = false;
    if (!MetPartner()) return;
    // The box-2 ratio counts only if the division really moved income, which shows as a difference
    // between the entered and the divided amount of the declarant.
    if (Item(0, 0, 193) != Item(1, 0, 193)) {
        d.VerhoudingGeldig[0] = true;
        d.Verhouding[0] = BegrensdeVerhouding(Item(1, 0, 193), Item(1, 2, 193));
    }
    if (Item(1, 2, 279) != 0) {
        d.VerhoudingGeldig[1] = true;
        d.Verhouding[1] = BegrensdeVerhouding(Item(1, 0, 279), Item(1, 2, 279));
    }
}

// Divides items that follow the partners' box shares once more, with the ratios of
// BepaalVerdeelverhoudingen. Without a fiscal partner, or when either person files a C-form, both
// flags end as false and the items stay as they are.
void HerverdeelNaarBoxaandeel()
{
    TBox3Toestand& d = Data();
    d.Box2Herverdeeld = d.Box3Herverdeeld = false;
    if (!MetPartner() || T().IsCBiljet[0] || T().IsCBiljet[1]) return;
    if (d.VerhoudingGeldig[0]) {
        HerverdeelNaarVerhouding(556, d.Verhouding[0]);
        HerverdeelNaarVerhouding(542, d.Verhouding[0]);
        // Dividing again leaves the total of both persons unchanged, so this tells whether there
        // was an amount to divide at all.
        d.Box2Herverdeeld = ChkAdd(Item(1, 0, 542), Item(1, 1, 542)) != 0;
    }
    // The box-3 items follow the new ratio only when item 590 in the division block is 1.
    if (Item(1, 3, 590) == 1 && d.VerhoudingGeldig[1]) {
        HerverdeelNaarVerhouding(557, d.Verhouding[1]);
        HerverdeelNaarVerhouding(543, d.Verhouding[1]);
        d.Box3Herverdeeld = ChkAdd(Item(1, 0, 543), Item(1, 1, 543)) != 0;
    }
}

// Carries a new requested division of the base through without a full BerekenBox3. The division
// comes first, because the yields and the ratios read the divided 279. If a watched value changes,
// the next BerekenBox3 calculates everything again.
void HerberekenBox3Verdeling()
{
    VerdeelGezamenlijk(279, 0);
    BerekenForfaitairRendementBlok(1, 0);
    BerekenForfaitairRendementBlok(1, 1);
    TelBeideSectiesOp(280, MetPartner());
    BepaalVerdeelverhoudingen();
}


// ---------------------------------------------------------------------------
// The pass runs BerekenBox3 twice: in the intermediate steps and again after
// the sections are settled. Mostly nothing it reads changed in between, and
// then the second run would write what is already there. The state it reads
// and writes is kept after each run; a run that finds all of it as it was
// left is skipped. The steps between the runs write other items of the store.
// ---------------------------------------------------------------------------

namespace {

// Every item BerekenBox3 and the routines it calls read or write, in all
// sections and blocks. A change to those routines that reaches another item
// must add it here; the debug build checks every skipped run against a real one.
constexpr int kBox3Items[] = {
    193, 202, 203, 204, 207, 228, 229, 230, 231, 232, 233, 234, 235, 236, 237, 238, 239, 240, 241, 242,
    243, 244, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255, 256, 257, 258, 259, 260, 261, 263, 265,
    267, 268, 269, 270, 271, 272, 273, 274, 275, 276, 277, 278, 279, 280, 281, 283, 284, 285, 286, 287,
    288, 290, 291, 293, 294, 301, 311, 313, 327, 844, 845, 846, 847, 848, 849, 850, 851, 852, 853, 854,
    855, 861, 862, 863, 864, 871, 872, 873, 874, 875, 876, 878, 879, 890, 891, 892, 893, 894, 895, 896,
    897, 898, 901, 902, 903, 904, 905, 906, 907, 908, 909, 910, 911, 912, 913, 914, 921, 922, 923, 924,
    925, 926};

// The snapshot behind the decision to skip a run. It holds results as well as inputs, because a
// result overwritten by another step also has to be calculated again. The order is Ongewijzigd
// before a run and Neem after it.
class TBox3Stand {
public:
    // Takes the state as the run left it.
    void Neem()
    {
        m_items.resize(std::size(kBox3Items) * rv::PlaatsenPerItem);
        int32_t* uit = m_items.data();
        for (const TReeks& r : Reeksen()) {
            // Copies all sections and blocks of a run of items at once, which relies on the places
            // of an item, and of the next item, lying side by side in the store.
            std::memcpy(uit, &Item(0, 0, r.eerste), r.Bytes());
            uit += r.aantal * rv::PlaatsenPerItem;
        }
        const auto [begin, eind] = Percentages();
        m_pct.assign(begin, eind);
        m_toestand = ToestandNu();
        m_data = Data();
        const TRekenZijArrays& zij = RekenGegevens().Zij;
        for (int p = 0; p <= 1; ++p) {
            m_methodeteksten[p] = zij.Box3Methodeteksten[p];
            m_methodevlaggen[p] = zij.Box3MethodeVlaggen[p];
        }
        m_antwoord = PersoonGegevens().PersoonAntwoorden[0][kAntwoordWettelijkRendement];
        m_geldig = true;
    }

    // Makes the next BerekenBox3 calculate, whatever the store holds.
    void Vergeet() { m_geldig = false; }

    // The state is exactly as the last run left it. Values are compared by
    // their bytes: a value written again the same way keeps its bytes.
    bool Ongewijzigd() const
    {
        // Before the first Neem the vectors are empty, so they may not be compared.
        if (!m_geldig) return false;
        const int32_t* in = m_items.data();
        for (const TReeks& r : Reeksen()) {
            if (std::memcmp(in, &Item(0, 0, r.eerste), r.Bytes()) != 0) return false;
            in += r.aantal * rv::PlaatsenPerItem;
        }
        const auto [begin, eind] = Percentages();
        // Where long double has padding bytes these are compared too; a difference there makes the
        // answer false, so it cannot cause a wrongly skipped run.
        if (std::memcmp(m_pct.data(), begin, static_cast<std::size_t>(eind - begin) * sizeof(long double)) != 0)
            return false;
        const TRekenZijArrays& zij = RekenGegevens().Zij;
        for (int p = 0; p <= 1; ++p)
            if (m_methodeteksten[p] != zij.Box3Methodeteksten[p] || m_methodevlaggen[p] != zij.Box3MethodeVlaggen[p])
                return false;
        const TBox3Toestand& d = Data();
        // The two Herverdeeld flags are left out because BerekenBox3 neither reads nor writes
        // them. A new field that it does use must be added to this comparison.
        return m_toestand == ToestandNu() && m_data.Rendementsmethode == d.Rendementsmethode &&
               m_data.Verhouding[0] == d.Verhouding[0] && m_data.Verhouding[1] == d.Verhouding[1] &&
               m_data.VerhoudingGeldig[0] == d.VerhoudingGeldig[0] && m_data.VerhoudingGeldig[1] == d.VerhoudingGeldig[1] &&
               m_data.VerdelingGrondslagToeslagen[0] == d.VerdelingGrondslagToeslagen[0] &&
               m_data.VerdelingGrondslagToeslagen[1] == d.VerdelingGrondslagToeslagen[1] &&
               m_data.SpaarvariantMetSchulden == d.SpaarvariantMetSchulden &&
               m_antwoord == PersoonGegevens().PersoonAntwoorden[0][kAntwoordWettelijkRendement];
    }

private:
    // The calculation state BerekenBox3 reads; it writes none of it.
    struct TToestand {
        int32_t FiscalePartnerStatus;
        int32_t Berekeningsvariant[2];
        bool PartnerAanwezig;
        bool GecombineerdeCijfers;
        bool IsMBiljet[3], IsCBiljet[3], KwalificatieKandidaat[3];
        bool operator==(const TToestand&) const = default;
    };
    // Consecutive items lie together in the store: the items are taken and
    // compared run by run.
    struct TReeks {
        int eerste;
        int aantal;
        std::size_t Bytes() const { return static_cast<std::size_t>(aantal) * rv::PlaatsenPerItem * sizeof(int32_t); }
    };
    // Built once from kBox3Items: 202, 203 and 204 become one run of three, and 207 starts the
    // next. Neighbours are joined only when they are listed in ascending order.
    static const std::vector<TReeks>& Reeksen()
    {
        static const std::vector<TReeks> reeksen = [] {
            std::vector<TReeks> r;
            for (int n : kBox3Items)
                if (!r.empty() && r.back().eerste + r.back().aantal == n)
                    ++r.back().aantal;
                else
                    r.push_back({n, 1});
            return r;
        }();
        return reeksen;
    }

    // All percentages of the side arrays: every section, block and slot.
    static std::pair<const long double*, const long double*> Percentages()
    {
        TRekenZijArrays& zij = RekenGegevens().Zij;
        // One place past slot 10 of the last block. If the slots of a block are ever extended,
        // this end has to move with them.
        return {&zij.Percentage(0, 0, 0), &zij.Percentage(rv::AantalSecties - 1, rv::AantalBlokken - 1, 10) + 1};
    }

    static TToestand ToestandNu()
    {
        const TRekenToestand& t = T();
        // The values are placed by position, so they must follow the order of the fields in
        // TToestand. The three arrays start empty and are filled by the loop.
        TToestand u{t.FiscalePartnerStatus, {t.Berekeningsvariant[0], t.Berekeningsvariant[1]}, t.PartnerAanwezig,
                    t.GecombineerdeCijfers, {}, {}, {}};
        for (int i = 0; i <= 2; ++i) {
            u.IsMBiljet[i] = t.IsMBiljet[i];
            u.IsCBiljet[i] = t.IsCBiljet[i];
            u.KwalificatieKandidaat[i] = t.KwalificatieKandidaat[i];
        }
        return u;
    }

    bool m_geldig = false;
    std::vector<int32_t> m_items;
    std::vector<long double> m_pct;
    TToestand m_toestand{};
    TBox3Toestand m_data;
    QString m_methodeteksten[2];
    bool m_methodevlaggen[2] = {false, false};
    TAntwoord m_antwoord;
};

TBox3Stand& Box3Stand()
{
    static TBox3Stand stand;
    return stand;
}

void BerekenBox3Zelf();

}  // namespace

std::span<const int> Box3Items() { return kBox3Items; }

void BerekenBox3()
{
    TBox3Stand& stand = Box3Stand();
    // Has to be asked before the run, which overwrites the results being compared.
    const bool ongewijzigd = stand.Ongewijzigd();
#ifdef NDEBUG
    if (ongewijzigd) return;
    BerekenBox3Zelf();
#else
    // The debug build runs it anyway and checks that skipping it would have
    // left the same state.
    BerekenBox3Zelf();
    if (ongewijzigd && !stand.Ongewijzigd())
        throw ETavFout(QStringLiteral("BerekenBox3: interne fout, een overgeslagen berekening gaf een andere uitkomst"));
#endif
    // Also taken after the checked run of the debug build, so both builds compare the next call
    // with the latest state.
    stand.Neem();
}

namespace {

// The real calculation. Each numbered step reads what earlier steps left in the store, so a step
// cannot be moved without checking the items it needs. It runs only when BerekenBox3 asks for it
// and must stay within the state that TBox3Stand watches.
void BerekenBox3Zelf()
{
    TRekenToestand& t = T();
    TRekenZijArrays& zij = RekenGegevens().Zij;

    // 1-2. Assets, debts, the green exemption and the assets after it.
    zij.Box3MethodeVlaggen[0] = zij.Box3MethodeVlaggen[1] = false;
    // The yield routine writes 922 for the persons' blocks only; clearing the item first leaves
    // zero in the other blocks.
    WisItemOveral(922);
    BerekenBezittingenEnSchuldenAlle();
    for (int s = 0; s < rv::AantalSecties; ++s)
        for (int b : {0, 1, 2, 4, 5, 6}) BerekenVrijstellingGroen(s, b);
    AlleSectiesEnBlokken(BerekenBezitNaVrijstelling);

    // 3. The persons' debt thresholds, unless a person forgoes it (item 203).
    for (int p = 0; p <= 1; ++p) {
        for (auto [s, b] : {std::pair{0, p}, {0, p + 4}, {0, p + 8}, {2, p + 4}, {1, p}}) BerekenDrempelSchuldenBlok(s, b);
        // The waiver clears only section 0. It must fall between setting the threshold and
        // calculating the debts above it.
        if (Item(0, p, 203) == 1)
            for (int b : {p, p + 4, p + 8}) WisDrempelSchulden(0, b);
        for (auto [s, b] : {std::pair{0, p}, {0, p + 4}, {0, p + 8}, {1, p}, {2, p}, {2, p + 4}, {2, p + 8}})
            BerekenSchuldenBovenDrempel(s, b);
    }

    // 4-5. The joint thresholds of section 1.
    for (int b : {2, 6, 10}) BerekenDrempelSchuldenBlok(1, b);
    if (ChkAdd(Item(1, 0, 203), Item(1, 1, 203)) != 0) {
        // When someone forgoes the threshold, the doubled joint amount no longer fits. The sum of
        // the persons' thresholds replaces it: if one of them waived, only the other's threshold
        // remains.
        Item(1, 2, 244) = ChkAdd(Item(0, 0, 244), Item(0, 1, 244));
        Item(1, 6, 244) = ChkAdd(Item(0, 4, 244), Item(0, 5, 244));
        Item(1, 10, 244) = ChkAdd(Item(0, 8, 244), Item(0, 9, 244));
    }
    // With combined figures each person's threshold comes from the section of his own calculation,
    // and this sum replaces the one above.
    if (t.GecombineerdeCijfers)
        Item(1, 2, 244) = ChkAdd(Item(t.Berekeningsvariant[0], 0, 244), Item(t.Berekeningsvariant[1], 1, 244));
    for (int b : {2, 6, 10}) BerekenSchuldenBovenDrempel(1, b);
    // Copied only after the loop above has calculated 241 for block 6 of section 1.
    Item(2, 6, 244) = Item(1, 6, 244);
    Item(2, 6, 241) = Item(1, 6, 241);

    // 6. An M-form partner of a C-form or non-qualifying person keeps his own debts.
    if (MetPartner())
        for (int p = 0; p <= 1; ++p) {
            if (!t.IsMBiljet[p]) continue;
            if (t.IsCBiljet[1 - p]) NeemSchuldenOverUitSectie0(p + 4);
            if (!t.KwalificatieKandidaat[1 - p]) NeemSchuldenOverUitSectie0(p + 8);
        }

    // 7. Yield and base of every block.
    BegrensDrempelSchulden();
    BerekenWerkelijkRendement(2, 6);
    // Needs the final debts above the threshold, including those taken over in step 6.
    AlleSectiesEnBlokken([](int s, int b) {
        BerekenWerkelijkRendement(s, b);
        ZetHeffingsvrijVermogen(s, b);
    });
    AlleSectiesEnBlokken([](int s, int b) {
        BerekenGrondslagBovenVrijstelling(s, b);
        BerekenGrondslagSparenBeleggen(s, b);
    });

    // 8. The partners' division of the base (requested part in 0/3/279).
    VerdeelGezamenlijk(279, 0);
    // A person's base is now a part of the joint base, so it also takes the joint percentages,
    // replacing those that step 7 derived from his own assets.
    for (int p = 0; p <= 1; ++p) KopieerPercentagesNaar(1, p, 1, 2);
    if (t.GecombineerdeCijfers)
        for (int p = 0; p <= 1; ++p) {
            // The divided base and its percentages go to the section in which this person is
            // calculated.
            const int s = t.Berekeningsvariant[p];
            Item(s, p, 279) = Item(1, p, 279);
            KopieerPercentagesNaar(s, p, 1, p);
        }

    // 9. Both persons file an M-form: the whole-year request divides both periods too.
    if (t.IsMBiljet[0] && t.IsMBiljet[1]) {
        // VerdeelGezamenlijk limits the request to the joint base of each period, so one request
        // may be cut differently in the two periods.
        Item(0, 7, 279) = Item(0, 3, 279);
        Item(0, 11, 279) = Item(0, 3, 279);
        // For this couple the whole-year amount that step 14 divides is the net asset amount of
        // the Dutch period.
        Item(0, 2, 270) = Item(0, 6, 273);
        Item(1, 2, 270) = Item(0, 2, 270);
        VerdeelGezamenlijk(279, 4);
        VerdeelGezamenlijk(279, 8);
        for (int p = 0; p <= 1; ++p)
            for (int g : {4, 8}) KopieerPercentagesNaar(1, g + p, 1, g + 2);
        if (t.GecombineerdeCijfers) {
            for (int b : {4, 5, 8, 9}) {
                Item(2, b, 279) = Item(1, b, 279);
                KopieerPercentagesNaar(2, b, 1, b);
            }
        } else if (BeideMBiljetSectie2(0)) {
            // Here section 2 takes over only the Dutch period; with combined figures it takes both
            // periods.
            for (int b : {4, 5}) {
                Item(2, b, 279) = Item(1, b, 279);
                KopieerPercentagesNaar(2, b, 1, b);
            }
        }
    }

    // 10. An M-form person next to a C-form or non-qualifying partner.
    if (MetPartner())
        for (int p = 0; p <= 1; ++p) {
            if (!t.IsMBiljet[p]) continue;
            // Copies the person's divided whole-year base into a period block, which is why this
            // comes after step 8.
            if (t.IsCBiljet[1 - p]) NeemGrondslagOver(p, 8);
            if (!t.KwalificatieKandidaat[1 - p]) NeemGrondslagOver(p, 4);
        }

    // 11-13. The deemed yield, the savings variant and the box-3 income.
    if (PersoonAntwoordWaarde(0, kAntwoordWettelijkRendement).isEmpty())
        ZetPersoonAntwoord(0, kAntwoordWettelijkRendement, QStringLiteral("n"));
    // An empty answer has just been stored as "n", so only an explicit "j" chooses the statutory
    // yield.
    const bool wettelijk = WettelijkRendementGekozen();
    for (int s = 0; s < rv::AantalSecties; ++s)
        for (int p = 0; p <= 1; ++p) {
            for (int b : {p, p + 4, p + 8}) BerekenForfaitairRendementBlok(s, b);
            if (t.IsMBiljet[p]) {
                // For an M-form filer the whole-year yields are the sum of both periods. This
                // replaces the whole-year results, so both periods must be calculated first and
                // the comparison below must come after.
                TelPeriodenOp(s, p, 890);
                TelPeriodenOp(s, p, 924);
            }
            for (int b : {p, p + 4, p + 8}) {
                Item(s, b, 926) = std::max(0, ChkSub(Item(s, b, 890), Item(s, b, 924)));
                // The lower yield is taken unless the statutory one was chosen. With 890 = 1000
                // and 924 = 700 the advantage is 300 and the income 700; with 924 = 1200 the
                // advantage is 0 and the income 1000.
                Item(s, b, 280) = !wettelijk && Item(s, b, 926) > 0 ? Item(s, b, 924) : Item(s, b, 890);
            }
        }
    TelBeideSectiesOp(280, MetPartner());

    // 14. The division of the base for the allowances.
    TBox3Toestand& d = Data();
    d.VerdelingGrondslagToeslagen[0] = d.VerdelingGrondslagToeslagen[1] = false;
    BepaalVerdeelverhoudingen();
    if (t.Berekeningsvariant[0] == 1 || BeideMBiljetSectie2(0)) {
        const bool mPaar = t.IsMBiljet[0] && t.IsMBiljet[1];
        const int s0 = t.Berekeningsvariant[0];
        // An M-form couple divides in the ratio of the Dutch period, another couple in that of the
        // whole year. This division stands unless one of the two limits below applies.
        const long double x = mPaar ? BegrensdeVerhouding(Item(s0, 4, 279), Item(s0, 6, 279)) : d.Verhouding[1];
        DeelNaarVerhouding(270, x);
        DeelNaarVerhouding(243, x);
        const int32_t r = Item(1, 2, 270);
        if (r <= HeffingsvrijVermogenToeslagen(true)) {
            // Up to the lower limit 270 is split in half and 243 follows its own request.
            DeelNaarVerhouding(270, 0.5L);
            d.VerdelingGrondslagToeslagen[1] = true;
            VerdeelGezamenlijk(243, 0);
        } else if (r <= HeffingsvrijVermogen(true)) {
            d.VerdelingGrondslagToeslagen[0] = true;
            // Between the limits the request for 270 decides. Item 243 then follows the ratio that
            // comes out, so 270 must be divided first.
            VerdeelGezamenlijk(270, 0);
            DeelNaarVerhouding(243, BegrensdeVerhouding(Item(1, 0, 270), Item(1, 2, 270)));
        }
        if (mPaar) {
            // The Dutch period of an M-form couple gets the same division as the whole year.
            Item(1, 4, 270) = Item(1, 0, 270);
            Item(1, 5, 270) = Item(1, 1, 270);
        }
        if (BeideMBiljetSectie2(0)) {
            for (int b : {0, 1, 2, 4, 5}) Item(2, b, 270) = Item(1, b, 270);
            for (int b : {0, 1}) Item(2, b, 243) = Item(1, b, 243);
        }
    }

    // 15. The method texts of the print.
    const int laatste = MetPartner() ? 1 : 0;
    for (int p = 0; p <= laatste; ++p) {
        zij.Box3MethodeVlaggen[p] = false;
        zij.Box3Methodeteksten[p] = QStringLiteral("= wet");
        // Looks at the section in which the person is calculated, since the advantage in 926 may
        // differ between sections.
        if (Item(t.Berekeningsvariant[p], p, 926) > 0) {
            zij.Box3MethodeVlaggen[p] = true;
            zij.Box3Methodeteksten[p] = QStringLiteral("= spaar");
        }
    }
    // The choice for the statutory yield overrides the texts set above and is shown for both
    // persons, also without a fiscal partner.
    if (wettelijk)
        for (int p = 0; p <= 1; ++p) {
            zij.Box3MethodeVlaggen[p] = false;
            zij.Box3Methodeteksten[p] = QStringLiteral("= wet **");
        }

    // 16. Whether the savings variant was computed with debts above the threshold.
    auto metSchulden = [](int s, int b) { return Item(s, b, 241) > 0 && Item(s, b, 898) > 0; };
    if (t.Berekeningsvariant[0] != 1) {
        // Separate calculations look at each person in section 0, a joint one at the joint block
        // of section 1. For an M-form filer the block of the Dutch period is used.
        d.SpaarvariantMetSchulden = metSchulden(0, t.IsMBiljet[0] ? 4 : 0) ||
                                    (MetPartner() && metSchulden(0, t.IsMBiljet[1] ? 5 : 1));
    } else {
        d.SpaarvariantMetSchulden = metSchulden(1, t.IsMBiljet[0] ? 6 : 2);
    }
    if (wettelijk) d.SpaarvariantMetSchulden = false;
}

}  // namespace

// Prepares the persons' amounts in section 1, runs the variant for whole-year blocks and then
// derives the items that build on it. Items 534 and 930 must be copied and summed first, because
// the variant reads them in the joint block as well.
void BerekenRendementVariantStap()
{
    const TRekenToestand& t = T();
    for (int n : {534, 930}) {
        KopieerPersonenNaarSectie1(n);
        TelPartnersOp(n);
    }
    if (t.IsMBiljet[0] && t.IsMBiljet[1]) Item(2, 2, 930) = Item(1, 2, 930);
    for (int s = 0; s < rv::AantalSecties; ++s)
        for (int b = 0; b <= 2; ++b) BerekenRendementVariant(s, b);
    KopieerPersonenNaarSectie1(531);
    // Must follow the loop, which has just set 533 from 534 in this block too.
    Item(2, 2, 533) = (t.GecombineerdeCijfers || BeideMBiljetSectie2(0)) ? Item(1, 2, 533) : 0;
    for (int n : {541, 542, 543, 575, 576, 577, 578, 568, 569, 570, 555, 556, 557, 544, 518, 519, 520, 521, 539})
        KopieerPersonenNaarSectie1(n);
    for (int p = 0; p <= 1; ++p) {
        // What is left of 568, 569 and 570 after 541, 542 and 543; a larger deduction leaves 0.
        Item(0, p, 571) = std::max(0, ChkSub(Item(0, p, 568), Item(0, p, 541)));
        Item(0, p, 572) = std::max(0, ChkSub(Item(0, p, 569), Item(0, p, 542)));
        Item(0, p, 573) = std::max(0, ChkSub(Item(0, p, 570), Item(0, p, 543)));
    }
}

void RegistreerBox3Stappen(TRekenStappen& stappen)
{
    stappen.Registreer(TStap::BerekenRendementVariantStap, &BerekenRendementVariantStap);
    stappen.Registreer(TStap::HerverdeelNaarBoxaandeel, &HerverdeelNaarBoxaandeel);
    // Called by the partner allocation through the registry.
    stappen.Registreer(TStap::BerekenForfaitairRendementBlok, std::function<void(int, int)>(&BerekenForfaitairRendementBlok));
    stappen.Registreer(TStap::BepaalVerdeelverhoudingen, &BepaalVerdeelverhoudingen);
    stappen.Registreer(TStap::HerberekenBox3Verdeling, &HerberekenBox3Verdeling);
    RekenGegevens().RegistreerWerkArrays(QStringLiteral("Box3Toestand"), [] {
        // The yield method is set by the intermediate steps of every pass.
        const QString methode = Data().Rendementsmethode;
        // Starts the shared state afresh but puts the method back, and forgets the snapshot so
        // that the next BerekenBox3 does not skip.
        Data() = TBox3Toestand{};
        Data().Rendementsmethode = methode;
        Box3Stand().Vergeet();
    });
}
