/*
 * Fills the own-home items of blocks 0 to 10, leaving out 3 and 7, in the shared item table, and
 * then corrects joint figures that are not plain sums. BerekenEigenWoning computes the blocks
 * first, limits item 148 per period, totals it again and refreshes item 149, which is derived from
 * it; the home reserve follows. Dividing between partners is a separate step that reads the joint
 * figures of section 1, so these must be complete by then.
 */
#include "calc/steps/eigenwoning.h"

#include "calc/fiscal/belastingregels.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/blokrekenen.h"
#include "foundation/checkedint.h"
#include "foundation/getallen.h"

#include <algorithm>

using ib::ChkAdd;
using ib::ChkSom;
using ib::ChkSub;
using ib::ChkTrunc;

namespace {

bool BeidenMBiljet()
{
    const TRekenToestand& t = RekenToestand();
    return t.IsMBiljet[0] && t.IsMBiljet[1];
}

// A sale in the tax year (or without a year) lets the reserve of 1 January
// count in the disposal balance.
bool VerkochtInBelastingjaar(int32_t jaar) { return jaar == 0 || jaar == 2021; }

void BerekenReserveBlok(int s, int b)
{
    const TBlokItems I(s, b);
    I(153) = ChkSub(I(156), I(157));
    I(175) = ChkSub(I(153), I(158));
    int32_t h = I(175);
    if (VerkochtInBelastingjaar(I(174))) h = ChkAdd(h, I(172));
    I(167) = h;
    I(154) = ChkAdd(I(160), I(161));
    // With item 154 at 300, item 170 at 250 and h at 100, item 162 becomes min(300, 250, 200) =
    // 200. The other 100 is then taken from h, which ends at 0.
    I(162) = std::min({I(154), I(170), NietNegatief(ChkSub(I(154), h))});
    if (h > 0) h = NietNegatief(ChkSub(h, ChkSub(I(154), I(162))));
    if (h < I(164)) I(162) = ChkSub(ChkAdd(I(162), I(164)), std::max(h, 0));
    if (h > 0) h = std::max(ChkSub(ChkSub(h, I(165)), I(163)), 0);
    I(169) = h;
    I(162) = NietNegatief(ChkSub(I(162), I(165)));
    // Item 171 overrides the computed reserve when filled; as 0 means not filled, -1 stands for a
    // reserve of zero.
    if (I(171) != 0)
        I(155) = I(171) == -1 ? 0 : I(171);
    else
        I(155) = I(169);
}

}  // namespace

void BerekenEigenWoningBlok(int s, int b)
{
    const TBlokItems I(s, b);
    I(134) = ChkSom({I(131), I(132), I(133)});
    const int32_t rente = ChkAdd(I(150), I(831));
    // The interest sum is split by sign: a positive sum goes to item 833, a negative one to item
    // 884, so at most one of them is non-zero.
    I(833) = NietNegatief(rente);
    I(883) = ChkSom({I(833), I(151), I(136), I(137)});
    I(884) = NegatiefDeel(rente);
    I(138) = ChkSub(I(883), I(884));
    I(139) = ChkSub(I(134), I(138));
    I(152) = I(139);
    I(330) = NietNegatief(ChkSub(ChkSub(ChkAdd(I(131), I(884)), I(130)), NietNegatief(I(883))));
    I(148) = NegentigProcent(I(330));
    I(836) = ChkAdd(I(140), I(826));
}

void BerekenSaldoEigenWoning(int s, int b) { Item(s, b, 149) = ChkSub(Item(s, b, 139), Item(s, b, 148)); }

void BerekenEigenWoningEnSaldo(int s, int b)
{
    BerekenEigenWoningBlok(s, b);
    BerekenSaldoEigenWoning(s, b);
}

void BegrensAftrekGeringeSchuld(int s, int b)
{
    int32_t& aangever = Item(s, b, 148);
    int32_t& partner = Item(s, b + 1, 148);
    // With 300 and 500 against a joint 600, the excess h is 200 and the declarant keeps 100. The
    // partner's item is reduced only when the declarant has none.
    const int32_t h = NietNegatief(ChkSub(ChkAdd(aangever, partner), Item(s, b + 2, 148)));
    if (h <= 0) return;
    if (aangever > 0)
        aangever = NietNegatief(ChkSub(aangever, h));
    else
        partner = NietNegatief(ChkSub(partner, h));
}

bool SomItem2NietNul() { return ChkAdd(Item(0, 0, 2), Item(0, 1, 2)) != 0; }

void BerekenEigenwoningreserve()
{
    for (int n = 155; n <= 165; ++n) {
        KopieerPersonenNaarSectie1(n);
        TelBeideSectiesOp(n, true);
    }
    for (int n : {170, 171, 172}) {
        KopieerPersonenNaarSectie1(n);
        TelBeideSectiesOp(n, true);
    }
    KopieerPersonenNaarSectie1(174);
    for (int s : {0, 1}) {
        const int32_t jaar = Item(s, 0, 174);
        // A year cannot be added up like the other items. The declarant's year stands unless it is
        // 0 or 2021; then the partner's is taken, so item 172 counts jointly only if it counts for
        // both.
        Item(s, 2, 174) = VerkochtInBelastingjaar(jaar) ? Item(s, 1, 174) : jaar;
    }
    for (int s = 0; s < rv::AantalSecties; ++s)
        for (int b : {0, 1, 2, 4, 5, 6, 8, 9, 10}) BerekenReserveBlok(s, b);
    // Must follow the loop, which has just computed this joint item from joint amounts; the sum of
    // both persons replaces it.
    Item(1, 2, 162) = ChkAdd(Item(0, 0, 162), Item(0, 1, 162));
}

void BerekenEigenWoning()
{
    const TRekenToestand& t = RekenToestand();
    for (int s = 0; s < rv::AantalSecties; ++s)
        for (int b = 0; b <= 10; ++b)
            if (b != 3 && b != 7) BerekenEigenWoningEnSaldo(s, b);

    if (BeidenMBiljet()) {
        BegrensAftrekGeringeSchuld(1, 4);
        BegrensAftrekGeringeSchuld(1, 8);
        if (t.PartnerAanwezig)
            for (int s : {0, 2}) BegrensAftrekGeringeSchuld(s, 4);
    }
    for (int s = 0; s < rv::AantalSecties; ++s) {
        for (int p = 0; p <= 1; ++p) {
            if (!t.IsMBiljet[p]) continue;
            TelPeriodenOp(s, p, 148);
            // Item 148 has changed since item 149 was computed, so the balance is taken again for
            // both periods and the whole year.
            for (int b : {p + rv::OffsetNederland, p + rv::OffsetBuitenland, p}) BerekenSaldoEigenWoning(s, b);
        }
    }
    if (BeidenMBiljet())
        for (int s = 0; s < rv::AantalSecties; ++s) TelPeriodenOp(s, 2, 148);

    if (SomItem2NietNul()) {
        Item(1, 2, 836) = 0;
        Item(1, 2, 144) = 0;
        for (int p = 0; p <= 1; ++p) {
            if (Item(0, p, 2) != 0) continue;
            Item(1, 2, 836) = ChkAdd(Item(1, 2, 836), Item(0, p, 836));
            Item(1, 2, 144) = ChkAdd(Item(1, 2, 144), Item(0, p, 144));
        }
    }
    BerekenEigenwoningreserve();
    for (int b = 0; b <= 2; ++b) BerekenSaldoEigenWoning(1, b);
}

void VerdeelEigenWoningPosten(int g)
{
    long double r = AandeelOfEen(Item(1, g + 1, 139), Item(1, g + 2, 139));
    // A joint balance of zero gives no ratio while there are still costs to divide, so the
    // partner's share of the costs in section 0 is used.
    if (Item(1, g + 2, 139) == 0 && Item(1, g + 2, 138) != 0)
        r = AandeelOfEen(Item(0, g + 1, 138), Item(0, g + 2, 138));
    for (int n : {134, 138, 330, 148}) {
        // Adding a half before truncating rounds to whole amounts: 1001 at a share of 0.5 gives
        // 501.
        Item(0, g + 3, n) = ChkTrunc(Item(1, g + 2, n) * r + 0.5L);
        VerdeelGezamenlijk(n, g);
    }
}

void VerdeelEigenWoning()
{
    // Item 139 goes first, because the other items are divided by the partner's share in it.
    VerdeelGezamenlijk(139, 0);
    VerdeelEigenWoningPosten(0);
    for (int b = 0; b <= 2; ++b) BerekenSaldoEigenWoning(1, b);
}

void RegistreerEigenWoningStappen(TRekenStappen& stappen)
{
    stappen.Registreer(TStap::VerdeelEigenWoningPosten, std::function<void(int)>(&VerdeelEigenWoningPosten));
    // The pass divides the joint own-home balance of section 1, where the
    // fiscal partners' joint figures are; the division works on the whole-year
    // group of blocks 0 to 3 of that section.
    stappen.Registreer(TStap::VerdeelGezamenlijk, std::function<void(int, int)>([](int item, int sectie) {
                           if (sectie == 1) VerdeelGezamenlijk(item, 0);
                       }));
}
