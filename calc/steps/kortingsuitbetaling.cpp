#include "calc/steps/kortingsuitbetaling.h"

#include "calc/fiscal/aftrekregels.h"
#include "calc/fiscal/belastingregels.h"
#include "calc/fiscal/heffingskortingen.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/blokrekenen.h"
#include "calc/steps/heffingskortingenstap.h"
#include "foundation/checkedint.h"
#include "foundation/datums.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"

#include <algorithm>

using ib::ChkAdd;
using ib::ChkSub;

namespace {

int32_t& I(int s, int b, int n) { return Item(s, b, n); }

constexpr int kUitbetalingItems[] = {456, 507, 450, 497, 506, 665, 689, 694, 696};

bool HeeftPartner() { return RekenToestand().FiscalePartnerStatus != 0; }

// 507 := the payable amount `a` less the credits used, within the room 456,
// reduced by the double-taxation reductions; 506 the excess over the room.
void BeperkUitbetaling(int s, int p, int32_t a)
{
    int32_t overschot = 0;
    I(s, p, 507) =
        BeperkTotRuimte(a, I(s, p, 503), I(s, p, 456), ChkAdd(I(s, p, 549), I(s, p, 567)), overschot);
    I(s, p, 506) = overschot;
}

void Overdracht(int van, int tot)
{
    for (int s = van; s <= tot; ++s)
        for (int p = 0; p <= 1; ++p)
            for (int n : kUitbetalingItems) I(s, p, n) = 0;
    if (!HeeftPartner()) return;

    const TRekenToestand& t = RekenToestand();
    for (int s = van; s <= tot; ++s) {
        // Who takes part, and the other person's tax after credits as room.
        int w = s;
        for (int p = 0; p <= 1; ++p) {
            if (I(s, p, 451) == 1 || ChkAdd(I(s, p, 51), I(s, p, 52)) > 100 || I(s, p, 466) <= 1) continue;
            const int q = 1 - p;
            int32_t f = 0;
            if (s == 1) {
                f = I(1, q, 505);
            } else {
                if (t.Berekeningsvariant[0] != t.Berekeningsvariant[1]) w = t.Berekeningsvariant[q];
                f = I(w, q, 505);
            }
            I(s, p, 456) = std::max(0, f);
            I(s, p, 450) = 1;
        }

        for (int p = 0; p <= 1; ++p) {
            if (I(s, p, 450) != 1) continue;
            I(s, p, 497) = std::max(0, ChkSub(I(s, p, 501), I(s, p, 503)));
            if (t.KwalificatieKandidaat[p] && I(s, p, 430) < I(s, p, 638)) {
                I(s, p, 694) = BelastingSchijvenAOW(I(s, p, 638), Codetotalen().Leeftijd[p]);
                I(s, p, 696) = std::max(0, ChkSub(I(s, p, 694), I(s, p, 602)));
            }
            BeperkUitbetaling(s, p, ChkSub(I(s, p, 501), I(s, p, 696)));
            I(s, p, 499) = I(s, p, 507);
        }

        for (int p = 0; p <= 1; ++p) {
            if (I(s, p, 450) != 1) continue;
            BepaalHerberekeningUitbetaling(s, p);
            if (I(s, p, 689) == 1) {
                BeperkUitbetaling(s, p, ChkSub(ChkSub(ChkAdd(I(s, p, 501), I(s, p + 4, 501)), I(s, p, 697)), I(s, p, 696)));
            } else if (I(s, p, 689) == 2) {
                I(s, p, 507) = 0;
                I(s, p, 506) = 0;
            }
        }
    }
}

// The rest of 2021 outside a premium-liability period equals the first
// foreign period of an M-form filer.
bool BuitenPremieperiodeIsBuitenlandsePeriode(int p)
{
    const QString jaar = QStringLiteral("2021");
    const QString buitenland = PersoonVeld(p, pveld::P_buitenlandsPeriodeN1);
    return RestPeriodeJaar(PersoonVeld(p, pveld::p_PeriodeAowAnwplicht), jaar) == buitenland &&
           RestPeriodeJaar(PersoonVeld(p, pveld::p_PeriodeAWBZzvwplicht), jaar) == buitenland;
}

}  // namespace

void BerekenOverdrachtHeffingskorting(int s)
{
    ib::ChkIndex(s, 0, rv::AantalSecties - 1);
    Overdracht(s, s);
}

void BerekenOverdrachtHeffingskortingAlle() { Overdracht(0, rv::AantalSecties - 1); }

void BepaalHerberekeningUitbetaling(int s, int p)
{
    const TRekenToestand& t = RekenToestand();
    if (!HeeftPartner()) return;
    const int32_t premie = I(s, p, 682);
    if (premie == 2) {
        if (!t.IsMBiljet[p] || !BuitenPremieperiodeIsBuitenlandsePeriode(p)) return;
    } else if (premie != 1) {
        return;
    }
    if (I(s, p, 466) < 2 || I(s, p, 499) < 1) return;
    I(s, p, 689) = 1;
    if (t.KwalificatieKandidaat[p]) {
        I(s, p, 665) = 1;
        I(s, p, 689) = I(s, p, 666);
    }
}

void TelKortingenGebruikt(int s)
{
    for (int p = 0; p <= 1; ++p) {
        I(s, p, 504) = ChkAdd(I(s, p, 503), I(s, p, 507));
        I(s, p, 626) = ChkSub(I(s, p, 625), I(s, p, 504));
    }
}

void ZetOverdrachtVlag()
{
    for (int s = 0; s < rv::AantalSecties; ++s)
        for (int p = 0; p <= 1; ++p) ZetVlag(s, p, 664, I(s, p, 507) > 0);
}

namespace {

// The credits of a block and the levy they are set against: a person's own
// figures, or for block 2 the two persons' together (in section 0 only with
// a fiscal partner, as the joint items are added up).
struct TKortingenEnHeffing {
    int32_t kortingen = 0;      // the credits (500)
    int32_t belastingdeel = 0;  // their tax part (510)
    int32_t heffing = 0;        // the tax and premiums due (625)
    int32_t premies = 0;        // the premiums the premium part is set against
    int32_t aftrekBox1 = 0;     // personal deductions set off against box 1 (425)

    int32_t Gebruikt() const { return GebruikteHeffingskorting(kortingen, belastingdeel, heffing, premies); }
    // The levy as far as the credits meet it: the whole levy when it takes
    // all credits; otherwise, as the tax part only meets the tax and the
    // premium part only the premiums, what the credits use of it.
    int32_t HeffingVoorKortingen() const
    {
        const int32_t gebruikt = Gebruikt();
        return gebruikt >= kortingen ? heffing : gebruikt;
    }
    // The tax part finds less tax than itself.
    bool BelastingdeelOnbenut() const
    {
        const int32_t deel = std::clamp(belastingdeel, 0, std::max(0, kortingen));
        return deel > std::max(0, ChkSub(heffing, std::max(0, premies)));
    }
    // The premium part finds fewer premiums than itself.
    bool PremiedeelOnbenut() const
    {
        const int32_t deel = std::clamp(belastingdeel, 0, std::max(0, kortingen));
        return ChkSub(kortingen, deel) > std::max(0, premies);
    }
};

TKortingenEnHeffing KortingenEnHeffing(int s, int b)
{
    TKortingenEnHeffing k;
    const bool samen = b == 2;
    const int tot = samen && (s == 1 || HeeftPartner()) ? 1 : 0;
    for (int p = samen ? 0 : b; p <= (samen ? tot : b); ++p) {
        k.kortingen = ChkAdd(k.kortingen, I(s, p, 500));
        k.belastingdeel = ChkAdd(k.belastingdeel, I(s, p, 510));
        k.heffing = ChkAdd(k.heffing, I(s, p, 625));
        k.premies = ChkAdd(k.premies, std::max(0, PremiesVoorKortingen(s, p)));
        k.aftrekBox1 = ChkAdd(k.aftrekBox1, I(s, p, 425));
    }
    return k;
}

// The medical-costs deduction of block b can cost credits: the block has
// the deduction and, in the run with it, the tax part of its credits finds
// less tax than itself, or the premium part fewer premiums while personal
// deductions lowered the box-1 income on which the premiums are levied.
bool AftrekKanKortingenKosten(int s, int b)
{
    if (I(s, b, 363) == 0) return false;
    const TKortingenEnHeffing k = KortingenEnHeffing(s, b);
    return k.BelastingdeelOnbenut() || (k.PremiedeelOnbenut() && k.aftrekBox1 > 0);
}

}  // namespace

bool VerzilveringNodig()
{
    if (!HeeftPartner()) return AftrekKanKortingenKosten(0, 0);
    for (int s = 0; s <= 1; ++s)
        for (int b = 0; b <= 2; ++b)
            if (AftrekKanKortingenKosten(s, b)) return true;
    return false;
}

// The cash-out is what the credits use of the levy without the deduction
// less what they use of the levy with it, each part of the credits set
// against its own levy as the credits are used. Before the run without the
// deduction the credits of the normal run are kept: 775 the credits, in
// block b+4 their premium part, and 776 the levy with the deduction as far
// as the credits meet it.
void BereidVerzilveringVoor()
{
    for (int s = 0; s <= 1; ++s) {
        for (int b = 0; b <= 2; ++b) {
            const TKortingenEnHeffing k = KortingenEnHeffing(s, b);
            I(s, b, 775) = k.kortingen;
            I(s, b + 4, 775) = ChkSub(k.kortingen, k.belastingdeel);
            I(s, b, 776) = k.HeffingVoorKortingen();
        }
        for (int p = 0; p <= 1; ++p) I(s, p, 424) = ChkSub(I(s, p, 424), I(s, p, 363));
    }
}

void BerekenVerzilvering()
{
    // 774: the levy without the deduction as far as the credits of the
    // normal run meet it; when it stays below the credits, the lower of the
    // two less the levy with the deduction (776) is what the deduction cost.
    for (int s = 0; s <= 1; ++s)
        for (int b = 0; b <= 2; ++b) {
            TKortingenEnHeffing k = KortingenEnHeffing(s, b);
            k.kortingen = I(s, b, 775);
            k.belastingdeel = ChkSub(I(s, b, 775), I(s, b + 4, 775));
            I(s, b, 773) = 0;
            I(s, b, 774) = k.HeffingVoorKortingen();
            if (I(s, b, 776) < I(s, b, 775)) {
                const int32_t bedrag = std::max(0, ChkSub(std::min(I(s, b, 774), I(s, b, 775)), I(s, b, 776)));
                I(s, b, 773) = bedrag <= 15 ? 0 : bedrag;
            }
        }
    I(0, 3, 773) = 0;
    I(1, 3, 773) = 1;

    // In the partner computation the joint amount goes to one person: the one
    // with medical costs, else the one with the higher income 444.
    const bool aangever = I(1, 0, 363) > 0;
    const bool partnerZorg = I(1, 1, 363) > 0;
    int a = 0;
    if (aangever && !partnerZorg)
        a = 0;
    else if (partnerZorg && !aangever)
        a = 1;
    else if (I(1, 0, 444) != I(1, 1, 444))
        a = I(1, 1, 444) > I(1, 0, 444) ? 1 : 0;
    else
        a = Codetotalen().Leeftijd[2] == 1 ? 1 : 0;
    I(1, a, 773) = I(1, 2, 773);
    I(1, 1 - a, 773) = 0;
}

void RegistreerKortingsuitbetalingStappen(TRekenStappen& stappen)
{
    stappen.Registreer(TStap::BerekenOverdrachtHeffingskorting, std::function<void(int)>(&BerekenOverdrachtHeffingskorting));
    stappen.Registreer(TStap::TelKortingenGebruikt, std::function<void(int)>(&TelKortingenGebruikt));
    stappen.Registreer(TStap::ZetOverdrachtVlag, &ZetOverdrachtVlag);
    stappen.Registreer(TStap::BereidVerzilveringVoor, &BereidVerzilveringVoor);
    stappen.Registreer(TStap::BerekenVerzilvering, &BerekenVerzilvering);
    stappen.RegistreerToets(TToets::VerzilveringNodig, [](int) { return VerzilveringNodig(); });
}
