/*
 * Does the sums, copies and divisions on the calculation store from which steps are built.
 * Functions that take an item number work in place, so their result is in the store and the next
 * call reads it from there. A division by request reads the wish from the division block of
 * section 0, limits it, keeps the applied figure in the same block of section 1 and then writes
 * both persons. The amounts being divided must therefore be final beforehand. The ratio helpers
 * keep no state and settle a zero divisor before dividing.
 */
#include "calc/steps/blokrekenen.h"

#include "calc/rekenvariabelen.h"
#include "foundation/checkedint.h"

#include <algorithm>
#include <cmath>

using ib::ChkAdd;
using ib::ChkNeg;
using ib::ChkSub;
using ib::ChkTrunc;

namespace {

int32_t& I(int s, int b, int n) { return Item(s, b, n); }

long double Begrens01(long double x) { return std::clamp(x, 0.0L, 1.0L); }

// Item n of every section and block, for rules that move an item between
// blocks: the first item is reached (and checked) as any item, the others lie
// at fixed distances from it. A wrong item number raises the same error as
// the first access of the rule did.
class TItemOveral {
public:
    explicit TItemOveral(int n) : m_item(&I(0, 0, n)) {}
    int32_t& operator()(int s, int b) const { return m_item[s * rv::AantalBlokken + b]; }

private:
    int32_t* m_item;
};

}  // namespace

int TelPersonenOp(int n, bool metPartner)
{
    const TItemOveral v(n);
    v(0, 2) = metPartner ? ChkAdd(v(0, 0), v(0, 1)) : v(0, 0);
    return n;
}

int TelPartnersOp(int n)
{
    const TItemOveral v(n);
    v(1, 2) = ChkAdd(v(1, 0), v(1, 1));
    return n;
}

void TelBeideSectiesOp(int n, bool metPartner)
{
    TelPersonenOp(n, metPartner);
    TelPartnersOp(n);
}

void KopieerPersonenNaarSectie1(int n)
{
    const TItemOveral v(n);
    v(1, 0) = v(0, 0);
    v(1, 1) = v(0, 1);
}

void KopieerPersonenNaarSecties(int n)
{
    const TItemOveral v(n);
    for (int s = 1; s <= 2; ++s)
        for (int b = 0; b <= 1; ++b) v(s, b) = v(0, b);
}

void KopieerGezamenlijkNaarSectie1(int n)
{
    const TItemOveral v(n);
    v(1, 2) = v(0, 2);
}

// Without a fiscal partner the joint block of section 0 holds the declarant alone, while that of
// section 1 is still summed from both persons. The copy must come before TelPartnersOp, which adds
// up the copied values.
void VulSectie1(int n)
{
    TelPersonenOp(n, RekenToestand().FiscalePartnerStatus != 0);
    KopieerPersonenNaarSectie1(n);
    TelPartnersOp(n);
}

void VulAlleSecties(int n)
{
    VulSectie1(n);
    const TItemOveral v(n);
    v(2, 0) = v(0, 0);
    v(2, 1) = v(0, 1);
    v(2, 2) = ChkAdd(v(2, 0), v(2, 1));
}

// A status above 3 writes nothing, so sums made earlier stay as they are.
void TelOpVolgensPartnerschap(int n)
{
    const uint32_t status = RekenToestand().PartnerKeuzeStatus;
    if (status == 0) {
        TelPersonenOp(n, false);
    } else if (status <= 3) {
        TelPersonenOp(n, true);
        TelPartnersOp(n);
    }
}

void TelOpEnKopieerGezamenlijk(int n)
{
    TelPersonenOp(n, RekenToestand().FiscalePartnerStatus != 0);
    KopieerGezamenlijkNaarSectie1(n);
}

void WisItemOveral(int n)
{
    const TItemOveral v(n);
    for (int s = 0; s < rv::AantalSecties; ++s)
        for (int b = 0; b < rv::AantalBlokken; ++b) v(s, b) = 0;
}

void TelBlokkenOp(int s, int n)
{
    int32_t* item = &I(s, 0, n);
    for (int g : {0, 4, 8})
        item[g + 2] = ChkAdd(item[g], item[g + 1]);
}

void TelPeriodenOp(int s, int d, int n)
{
    // Without this check d = 3 would add the division blocks 7 and 11 as if they were amounts.
    ib::ChkIndex(d, 0, 2);
    I(s, d, n) = ChkAdd(I(s, d + 4, n), I(s, d + 8, n));
}

void ZetVlag(int s, int b, int n, bool aan) { I(s, b, n) = aan ? 1 : 0; }

// With a = 300 and p = 100 a request of 500 becomes 300 and one of -250 becomes -100, so neither
// person drops below zero.
int32_t BegrensVerschuiving(int32_t w, int32_t a, int32_t p) { return std::max(std::min(a, w), ChkNeg(p)); }

void PasVerschuivingToeVanaf(int n, int g)
{
    const int32_t verschuiving = I(1, g + 3, n);
    I(1, g, n) = ChkSub(I(0, g, n), verschuiving);
    I(1, g + 1, n) = ChkAdd(I(0, g + 1, n), verschuiving);
}

void PasVerschuivingToe(int n) { PasVerschuivingToeVanaf(n, 0); }

void VerdeelMetVerschuiving(int n)
{
    I(1, 3, n) = BegrensVerschuiving(I(0, 3, n), I(0, 0, n), I(0, 1, n));
    PasVerschuivingToe(n);
}

// The applied shift w from declarant (a) to partner (p) for items that may be
// negative: both results a - w and p + w end up between 0 and the joint
// amount e = a + p.
int32_t BegrensVerschuivingMetTeken(int32_t w, int32_t a, int32_t p)
{
    const int32_t e = ChkAdd(a, p);
    if (a <= 0 && p <= 0) return std::max(std::min(w, ChkNeg(p)), a);
    if (a >= 0 && p >= 0) return std::max(std::min(a, w), ChkNeg(p));
    if (a > 0) {  // p < 0
        // The shift first clears the partner's negative amount and then moves at most e more. With
        // a = 300, p = -100 and w = 50 it is 100 + 50 = 150, leaving 150 and 50; a request of 0
        // still shifts 100.
        if (e >= 0) return ChkAdd(ChkNeg(p), std::max(0, std::min(w, e)));
        return ChkAdd(a, std::max(0, std::min(w, ChkNeg(e))));
    }
    // a < 0, p > 0
    if (e >= 0) return ChkAdd(a, std::min(0, std::max(w, ChkNeg(e))));
    return ChkAdd(ChkNeg(p), std::min(0, std::max(w, e)));
}

void VerdeelMetVerschuivingMetTeken(int n, int g)
{
    I(1, g + 3, n) = BegrensVerschuivingMetTeken(I(0, g + 3, n), I(0, g, n), I(0, g + 1, n));
    PasVerschuivingToeVanaf(n, g);
}

int32_t BegrensDeel(int32_t w, int32_t t)
{
    if (t >= 0) return std::max(0, std::min(w, t));
    // A negative total uses the same limits with the signs turned: w = -80 and t = -50 give -50,
    // and a positive w gives 0.
    return -std::max(0, std::min(ChkNeg(w), ChkNeg(t)));
}

void VerdeelGezamenlijk(int n, int g)
{
    const int32_t deel = BegrensDeel(I(0, g + 3, n), I(1, g + 2, n));
    // Block g + 3 holds the partner's part here, not a shift. The declarant gets the remainder, so
    // both parts add up to the joint amount.
    I(1, g + 3, n) = deel;
    I(1, g, n) = ChkSub(I(1, g + 2, n), deel);
    I(1, g + 1, n) = deel;
}

void DeelNaarVerhouding(int n, long double x)
{
    const int32_t a = I(1, 2, n);
    // Half a unit rounds up for the declarant and the partner takes the rest: 101 at 0.5 becomes
    // 51 and 50.
    I(1, 0, n) = ChkTrunc(x * a + 0.5L);
    I(1, 1, n) = ChkSub(a, I(1, 0, n));
}

void HerverdeelNaarVerhouding(int n, long double x)
{
    // The total comes from the two persons, not from the joint block, which this function neither
    // reads nor writes.
    const int32_t d = ChkAdd(I(1, 0, n), I(1, 1, n));
    I(1, 0, n) = ChkTrunc(x * d + 0.5L);
    I(1, 1, n) = ChkSub(d, I(1, 0, n));
}

int GezamenlijkBlok(int b)
{
    if (b == 8 || b == 9) return 10;
    if (b == 4 || b == 5) return 6;
    // Every other number ends here, 6 and 10 included, so pass a person's block to find the joint
    // block of a period.
    return 2;
}

int PersoonInGroep(int b) { return b % 4; }

bool IsPartnerBlok(int b) { return b == 1 || b == 5 || b == 9; }

int BlokVoorVerhouding(int s, int b)
{
    if (s == 1 || ((b == 4 || b == 5) && RekenToestand().PartnerAanwezig)) return GezamenlijkBlok(b);
    return b;
}

int AnderePersoonBerekening(int p) { return 1 - p; }

long double BegrensdeVerhouding(int32_t a, int32_t b)
{
    // Zero or opposite signs give 0, which also rules out a division by zero; -30 over -20 is
    // capped at 1.
    if (!((a > 0 && b > 0) || (a < 0 && b < 0))) return 0;
    return Begrens01(static_cast<long double>(a) / b);
}

long double VerhoudingBegrensdReeel(long double a, long double b)
{
    if (!((a > 0 && b > 0) || (a < 0 && b < 0))) return 0;
    // The arguments are the other way round than in BegrensdeVerhouding: the first one is the
    // divisor.
    return Begrens01(b / a);
}

long double AandeelOfEen(int32_t a, int32_t b)
{
    if (b == 0) return 1;
    return Begrens01(static_cast<long double>(a) / b);
}

int32_t VermenigvuldigNietNegatief(int32_t a, long double x) { return ChkTrunc(x * std::max(a, 0)); }

int32_t VerhoudingMaalNaarBoven(int32_t a, int32_t b, int32_t c)
{
    if (b == 0) return 0;
    // Rounds up without raising a whole result: 100 times 1/3 becomes 34, and 100 times 1/4 stays
    // 25.
    return ChkTrunc(BegrensdeVerhouding(b, c) * a + 0.999999L);
}

int32_t DeelNaarBoven(int32_t a, int32_t b, int32_t c)
{
    if (a <= 0) return 0;
    return ChkTrunc(BegrensdeVerhouding(a, b) * c + 0.999L);
}

int32_t PeriodeDeelNaMinderen(int32_t a, int32_t b, int32_t c, int32_t d)
{
    // With a = 1000, b = 3, c = 1 and d = 6 the part taken off is 334, and half of the remaining
    // 666 gives 333.
    return ChkTrunc(BegrensdeVerhouding(d, 12) * ChkSub(a, DeelNaarBoven(c, b, a)) + 0.05L);
}

int32_t PercentageBegrensd(int32_t a, int32_t b)
{
    if (a <= 0 || b <= 0) return 0;
    if (b < a) return 100;
    return ChkTrunc(static_cast<long double>(a) / b * 100 + 0.01L);
}

int32_t PercentageVanTotaal(int32_t a, int32_t b)
{
    if (a > 0 && b <= 0) return 100;
    if (a <= 0 && b >= 0) return 0;
    // Here a and b are both positive, or b is negative and a is not positive; -20 of -50 gives 40.
    return ChkTrunc(BegrensdeVerhouding(a, b) * 100 + 0.000001L);
}

int32_t AfrondenMetMarge(long double x) { return ChkTrunc(x >= 0 ? x + 0.001L : x - 0.001L); }

void KopieerPercentages(int p, int s, int bron, int g)
{
    TRekenZijArrays& zij = RekenGegevens().Zij;
    for (int slot = 0; slot < 4; ++slot) zij.Percentage(s, g + p, slot) = zij.Percentage(bron, g + 2, slot);
}
