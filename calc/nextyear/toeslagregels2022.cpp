/*
 * Works out the monthly rent allowance in three parts, adds them up to a yearly amount, and hands
 * this and the other allowance formulas to the steps as function pointers in their table. The
 * steps see one signature per formula, so small adapters here bridge differences in arguments and
 * results.
 */
#include "calc/nextyear/toeslagregels2022.h"

#include "calc/fiscal/volgjaarregels.h"
#include "foundation/checkedint.h"

#include <algorithm>

namespace {

using ib::ChkTrunc;

// Rounds to whole cents by adding half a cent before truncating: 12.346 gives 1235.1, hence 12.35.
long double Centen(long double x) { return ChkTrunc(x * 100.0L + 0.5L) / 100.0L; }

// The steps count the household members besides the declarant; the basic
// rent takes the number of persons.
long double Basishuur(int32_t leden, int32_t inkomen, int32_t leeftijd)
{
    // A negative count passes unchanged; 0 members becomes 1 person.
    return BasishuurHuurtoeslag(leden < 0 ? leden : leden + 1, inkomen, leeftijd);
}

}  // namespace

void BerekenHuurtoeslagDelen(const THuurDelenIn& in, THuurDelenUit& uit)
{
    uit = THuurDelenUit{};
    constexpr long double kwaliteitskortingsgrens = 442.46L;
    constexpr long double maximaleHuur = 763.47L;
    const int32_t leeftijd = in.MetPartner && in.LeeftijdPartner > in.LeeftijdAangever ? in.LeeftijdPartner
                                                                                        : in.LeeftijdAangever;
    uit.Basishuur = Basishuur(in.Leden, in.Inkomen, leeftijd);
    const long double aftoppingsgrens = in.Leden + 1 > 2 ? 678.66L : 633.25L;
    const bool jong = in.LeeftijdAangever <= 22 && (!in.MetPartner || in.LeeftijdPartner <= 22) && !in.MetKind;
    uit.MaximaleHuur = jong ? kwaliteitskortingsgrens : maximaleHuur;
    // On this return the basic rent and the maximum are filled and the parts and totals keep their
    // reset values; a rent equal to the maximum still goes on.
    if (in.Huur > uit.MaximaleHuur || uit.Basishuur < 0.01L || in.VermogenBovenGrens > 0) return;

    uit.DeelA = Centen(DeelBoven(kwaliteitskortingsgrens, uit.Basishuur, in.Huur));
    // The limits link up: the first one of part A returns as the second of part B, and likewise
    // from B to C, replaced by the basic rent where that is higher.
    uit.DeelB = Centen(0.65L * DeelBoven(aftoppingsgrens, std::max(kwaliteitskortingsgrens, uit.Basishuur), in.Huur));
    uit.DeelC = Centen(0.4L * DeelBoven(maximaleHuur, std::max(aftoppingsgrens, uit.Basishuur), in.Huur));
    if (in.Leden > 0 && !in.Ouderen) uit.DeelC = 0;
    uit.Totaal = uit.DeelA + uit.DeelB + uit.DeelC;
    // A total of 1.95 gives 23.4, rounded to 23, and is dropped; 1.99 gives 23.88, rounded to 24,
    // and stays.
    uit.Jaarbedrag = ChkTrunc(uit.Totaal * 12 + 0.5L);
    if (uit.Jaarbedrag < 24) {
        uit.Totaal = 0;
        uit.Jaarbedrag = 0;
    }
}

void RegistreerToeslagFormules2022(TToeslagRegels& regels)
{
    regels.maximaleOpvangkosten = &MaximaleOpvangkosten;
    // Outputs: 0 income reduction, 1 single-parent supplement, 2 supplement
    // 16-17, 3 supplement 12-15, 4 base amount.
    regels.kindgebondenBudgetBedrag = [](int32_t inkomen, int32_t vermogen, int32_t onder12,
                                         std::array<int32_t, 5>& uit, int32_t alleenstaand, int32_t van16tot17,
                                         int32_t van12tot15) {
        TKindgebondenBudget d;
        const int32_t bedrag =
            KindgebondenBudgetBedrag(inkomen, vermogen, onder12, d, alleenstaand == 1, van16tot17, van12tot15);
        uit = {d.Vermindering, d.AlleenstaandeOuder, d.Kinderen16en17, d.Kinderen12tot16, d.Basis};
        return bedrag;
    };
    regels.zorgtoeslagFormuleAlleen = &ZorgtoeslagFormuleAlleen;
    regels.zorgtoeslagFormulePartners = &ZorgtoeslagFormulePartners;
    regels.berekenHuurtoeslagDelen = static_cast<void (*)(const THuurDelenIn&, THuurDelenUit&)>(&BerekenHuurtoeslagDelen);
    regels.basishuurHuurtoeslag = &Basishuur;
}
