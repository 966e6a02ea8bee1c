/*
 * Settles the amounts already withheld against the tax and derives the assessment, the interest
 * and the remaining balances. All results pass through numbered items per section and block.
 * BerekenAanslagStap first divides item 583, then builds the totals 584 and 580 per section, and
 * only then calls BerekenAanslagsaldo, which subtracts 580; another order would settle against
 * stale totals.
 */
#include "calc/steps/aanslagsaldo.h"

#include "calc/fiscal/aanslagregels.h"
#include "calc/fiscal/belastingregels.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/blokrekenen.h"
#include "foundation/checkedint.h"

using ib::ChkAdd;
using ib::ChkSom;
using ib::ChkSub;

namespace {

int32_t& I(int s, int b, int n) { return Item(s, b, n); }

}  // namespace

void VerdeelGezamenlijkeVoorheffing() { VerdeelMetVerschuiving(583); }

void BerekenVoorheffingen(int s, int b)
{
    I(s, b, 584) = ChkAdd(I(s, b, 582), I(s, b, 583));
    I(s, b, 580) = ChkSom({I(s, b, 581), I(s, b, 779), I(s, b, 784), I(s, b, 841), I(s, b, 325), I(s, b, 584)});
}

// The sum is fixed to section 1, so in the loop of BerekenAanslagStap it becomes current in the
// pass s = 1, once both persons' 584 of that section are set.
void TelVoorheffingPartners() { I(1, 2, 584) = ChkAdd(I(1, 0, 584), I(1, 1, 584)); }

void BerekenAanslagsaldo(int s, int p)
{
    I(s, p, 636) = I(s, p, 626);
    I(s, p, 632) = ChkSom({I(s, p, 779), I(s, p, 784), I(s, p, 841), I(s, p, 325)});
    // With 636 = 5000, 580 = 4200 and 653 = 100, item 587 becomes 800 and 656 becomes 900. Nothing
    // is floored at zero, so a negative result stays negative.
    I(s, p, 587) = ChkSub(I(s, p, 636), I(s, p, 580));
    I(s, p, 656) = ChkAdd(I(s, p, 587), I(s, p, 653));
    I(s, p, 592) = ChkAdd(I(s, p, 656), I(s, p, 583));

    const TDrempelKeuze& keuze = DrempelKeuze();
    int32_t soort = 0;
    I(s, p, 657) = BepaalAanslagsoort(false, I(s, p, 651), I(s, p, 656), keuze.Keuze, keuze.Vlag, soort);
    I(s, p, 655) = soort;
    I(s, p, 667) = ChkSub(I(s, p, 657), I(s, p, 656));
    I(s, p, 593) = VierProcentNaarWeken(ChkSub(I(s, p, 657), I(s, p, 652)), I(s, p, 650));
    I(s, p, 658) = ChkSub(ChkAdd(I(s, p, 657), I(s, p, 798)), I(s, p, 773));
    I(s, p, 660) = ChkSub(ChkAdd(I(s, p, 657), I(s, p, 798)), I(s, p, 652));
    I(s, p, 588) = ChkSub(ChkSub(I(s, p, 652), I(s, p, 798)), I(s, p, 653));
    I(s, p, 659) = ChkAdd(I(s, p, 658), I(s, p, 746));

    // Reduction totals per box for the print.
    I(s, p, 522) = ChkSom({I(s, p, 558), I(s, p, 546), I(s, p, 509)});
    I(s, p, 523) = ChkAdd(I(s, p, 559), I(s, p, 521));
    I(s, p, 530) = ChkAdd(I(s, p, 560), I(s, p, 548));
}

void BerekenAanslagStap()
{
    const TRekenToestand& t = RekenToestand();
    VerdeelGezamenlijkeVoorheffing();
    for (int s = 0; s < rv::AantalSecties; ++s) {
        for (int p = 0; p <= 1; ++p) {
            BerekenVoorheffingen(s, p);
            if (t.IsMBiljet[p]) {
                // The period blocks of an M-form filer get totals from their own items, beside the
                // year block.
                BerekenVoorheffingen(s, p + rv::OffsetNederland);
                BerekenVoorheffingen(s, p + rv::OffsetBuitenland);
            }
        }
        TelVoorheffingPartners();
        BerekenAanslagsaldo(s, 0);
        BerekenAanslagsaldo(s, 1);
    }
    VulAlleSecties(731);
}

void TelAanslagOp()
{
    for (int n : {659, 587, 593}) TelOpVolgensPartnerschap(n);
}

void RegistreerAanslagsaldoStappen(TRekenStappen& stappen)
{
    stappen.Registreer(TStap::BerekenAanslagStap, &BerekenAanslagStap);
    stappen.Registreer(TStap::BerekenAanslagsaldo, std::function<void(int, int)>(&BerekenAanslagsaldo));
    stappen.Registreer(TStap::TelAanslagOp, &TelAanslagOp);
}
