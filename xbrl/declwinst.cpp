// The declaration's profit stretch: for a person who files a profit return
// the explicit decision and the capital comparison, the car, withdrawals,
// loss provision, exempt profit and non-deductible costs, seafaring,
// investment deductions and reserves, profit and entrepreneur deductions,
// double-taxation relief on profit, and the agricultural rows of each of
// his enterprises with annual accounts.

#include "xbrl/idecldj.h"

#include "calc/fiscal/jaarstuktotalen.h"
#include "calc/nextyear/biljetsoorten.h"
#include "calc/rekenvariabelen.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/persoonrecords.h"
#include "xbrl/jaarstukbron.h"
#include "xbrl/specificatieregels.h"

namespace {
const QString kJ = QStringLiteral("j");

// Answers are addressed relative to the first answer field of a person record, so 17 here means
// field EerstePersoonAntwoord + 17.
QString Antwoord(int p, int n) { return PersoonAntwoord(p, pr::EerstePersoonAntwoord + n); }

// Value n of the current enterprise's annual-accounts calculation (total 17000 + n).
int32_t JaarstukBerekening(int n) { return JaarstukGegevens().Totalen[n + js::EersteTotaal]; }

// One amount fact. What bron counts depends on the loop that walks the table: input, code total or
// section-0 item, so a row cannot simply move to another table. Only the loop over kVergelijking
// passes the force flag on.
struct TBedragFeit {
    const char* naam;
    int bron;
    bool geforceerd;
};
}  // namespace

// Runs the five parts in filing order and stops at the first that answers false. A person without
// a profit return gets true with nothing written, because that is a normal case and not a failure.
bool TIDeclDJ::SchrijfWinstUitOnderneming()
{
    if (!IsWinstaangifte(Persoon())) return true;
    return SchrijfVermogensvergelijking() && SchrijfOnttrekkingenEnVrijstellingen() &&
           SchrijfInvesteringenEnReserves() && SchrijfWinstEnAftrekken() && SchrijfLandbouwPerOnderneming();
}

// Both car tests near the end leave with true, so a fact added after them would be missed for a
// person without a car or without private use.
bool TIDeclDJ::SchrijfVermogensvergelijking()
{
    const int p = Persoon();
    // The yes or no is derived from code total 1269 instead of a stored answer: zero gives no,
    // another total gives yes. The description is offered in both cases.
    if (!WriteJN(JNTekst(CodeTotaal(1269) != 0), true, Begrip("bd-i:RequestExplicitDecisionTaxAdministrationExists")) ||
        !WriteStr(EersteTeksten(p, "0801.00", 0, 2), true,
                  Begrip("bd-i:RequestExplicitDecisionTaxAdministrationDescription")))
        return false;
    // Inputs, except the two code totals.
    static constexpr TBedragFeit kVergelijking[] = {
        {"bd-i:BusinessCapitalTotalEndFinancialYearForComparisonMethod", 6366, true},
        {"bd-i:CapitalChangesAndWithdrawalsTotal", 6370, false},
        {"bd-i:FinalAssetsAndCapitalWithdrawalsTotal", 6368, false},
        {"bd-i:BusinessCapitalTotalStartFinancialYearForComparisonMethod", 6367, true},
        {"bd-i:CapitalContributionsTotal", 1235, false},
        {"bd-i:InitialCapitalAndCapitalContributionsTotal", 6369, false},
        {"bd-i:BalanceProfitComparisonMethod", 6244, false},
        {"bd-i:PrivateWithdrawalCashTotal", 1236, false},
    };
    for (const TBedragFeit& f : kVergelijking) {
        // Number 6000 divides the two sources: 1235 and 1236 are read as code totals, 6366 and the
        // other numbers above 6000 as inputs. A new row therefore gets its reader from its number
        // alone.
        const int32_t waarde = f.bron < 6000 ? CodeTotaal(f.bron) : Invoerwaarde(f.bron);
        if (!WriteInt(true, Begrip(f.naam), waarde, f.geforceerd)) return false;
    }
    if (!SchrijfCodeTuples(p, 0, 12, "0816.00", 0, "bd-t:PrivateWithdrawalInKindGoodsSpecification"))
        return false;
    // The private use of a home the business owns nests the home's address,
    // so its rows go through their own writer.
    const int woning = Begrip("bd-t:PrivateUseHouseAdditionSpecification");
    // The collector returns how many rows it put in the row buffer, and the writer takes them by
    // number from 1. No other collection may run between the two.
    const int woningen = VerzamelSpecificaties(p, 0, 115, QStringLiteral("0820.40"), 99, srmodus::Fout, false, QString(), 0);
    for (int i = 1; i <= woningen; ++i)
        if (!SchrijfPriveGebruikWoning(i, woning)) return false;

    // The car.
    if (Antwoord(p, 17) != kJ) return true;
    const QString priveGebruik = Antwoord(p, 18);
    // The first fact can be a fixed yes, since the test above has settled it. The private-use
    // answer is written before it is tested, so that a no is offered too.
    if (!WriteJN(kJ, true, Begrip("bd-i:CarBusinessFinancialYearExists")) ||
        !WriteJN(priveGebruik, true, Begrip("bd-i:CarPrivateUseExists"), true))
        return false;
    if (priveGebruik != kJ) return true;
    // Input 6113 is the collector's text variant, as in the print: 1 fills the
    // calculated addition and its percentage of each car row.
    return SchrijfCodeTuples(p, Invoerwaarde(6113), 127, "0820.10", KaartSoort(),
                             "bd-t:CarPrivateUseSpecification") &&
           SchrijfCodeTuples(p, 0, 3, "0820.20", KaartSoort(), "bd-t:CarPrivateUseSpecialSituationsSpecification");
}

// A block that does not apply is passed over without ending the method. Seafaring is the
// exception: it returns true when it has nothing to file, so it has to remain the last block.
bool TIDeclDJ::SchrijfOnttrekkingenEnVrijstellingen()
{
    const int p = Persoon();
    const int k = KaartSoort();
    if (!SchrijfCodeTuples(p, 0, 2, "0814.50", k, "bd-t:PrivateWithdrawalsOtherSpecification")) return false;
    if (CodeTotaal(1032) != 0 &&
        !SchrijfTuples(VerzamelGrondRegelsPersoon(p), "bd-t:AgriculturalLandPrivateWithdrawalSpecification"))
        return false;
    if (!WriteInt(true, Begrip("bd-i:JointEntitlementProfitClaimAmount"), RekenwaardeSectie0(14), true)) return false;

    // The loss provision, only when it was formed this year or before.
    if (Invoerwaarde(6439) != 0 || Invoerwaarde(6446) != 0) {
        // One non-zero amount opens the whole block. With input 6446 at 0 and input 6439 at 500,
        // all ten amounts below are offered, not just the one of 500.
        static constexpr TBedragFeit kVoorziening[] = {
            {"bd-i:MaximumLossProvisionAddition", 6446, false},
            {"bd-i:MaximumLossProvisionAdditionPreviousYear", 6439, false},
            {"bd-i:ReferenceCapital", 6445, false},
            {"bd-i:ReferenceCaptitalEndPreviousYear", 6442, false},
            {"bd-i:ReferenceBalance", 6447, false},
            {"bd-i:ReferenceBalancePreviousYears", 6440, false},
            {"bd-i:ReferenceBalancesSumPreviousYearsAndThisYear", 6441, false},
            {"bd-i:MaximumLossProvisionContributions", 6443, false},
            {"bd-i:MaximumLossProvisionWithdrawals", 6444, false},
            {"bd-i:ReferenceCapitalSumEndThisYearAndReferenceBalancesLastYearAndThisYear", 6418, false},
        };
        for (const TBedragFeit& f : kVoorziening)
            if (!WriteInt(true, Begrip(f.naam), Invoerwaarde(f.bron))) return false;
    }

    // Totals and components come from different number series: 6255 and 6256 are inputs, while
    // 1416, 1418 and 1420 are code totals.
    if (!WriteInt(true, Begrip("bd-i:ExemptedProfitComponentsTotal"), Invoerwaarde(6255)) ||
        !WriteInt(true, Begrip("bd-i:ExemptionForIncomeFromForestryActivitiesAgriculturalActivities"), CodeTotaal(1416)) ||
        !WriteInt(true, Begrip("bd-i:ProfitExemptionAmountDueToDebtRemission"), CodeTotaal(1418)) ||
        !WriteInt(true, Begrip("bd-i:ExemptedProfitComponentsOther"), CodeTotaal(1420)) ||
        !WriteInt(true, Begrip("bd-i:CostsAndWagesAndPenaltiesNonDeductibleOrSubjectToRestrictedDeductionTotal"),
                  Invoerwaarde(6256)) ||
        !SchrijfCodeTuples(p, 0, 3, "0931.00", k, "bd-t:PenaltiesNonDeductibleSpecification") ||
        !SchrijfCodeTuples(p, 0, 3, "0930.00", k, "bd-t:CostsWagesNonDeductibleOrLimitedExemptedSpecification"))
        return false;
    // These rows share their tuple with those of code 0930.00, so one declaration can hold that
    // tuple from both codes. Input 6117 decides on the second set alone.
    if (Invoerwaarde(6117) != 0 &&
        !SchrijfCodeTuples(p, 0, 3, "0935.00", k, "bd-t:CostsWagesNonDeductibleOrLimitedExemptedSpecification"))
        return false;

    // Seafaring.
    if (static_cast<int64_t>(RekenwaardeSectie0(13)) + RekenwaardeSectie0(332) == 0) return true;
    // The test before this adds its items in 64 bits, because two 32-bit amounts can together pass
    // the 32-bit limit: twice 1,500,000,000 is 3,000,000,000.
    return WriteInt(true, Begrip("bd-i:SeafaringProfitFinancialStatementExchange"), RekenwaardeSectie0(332), true) &&
           WriteInt(true, Begrip("bd-i:SeafaringProfitTonnage"), RekenwaardeSectie0(333), true) &&
           WriteInt(true, Begrip("bd-i:SeafaringProfitFinancialStatementMinusProfitTonnage"), RekenwaardeSectie0(13),
                    true) &&
           SchrijfCodeTuples(p, 0, 116, "0941.00", k, "bd-t:SeafaringProfitSpecification");
}

bool TIDeclDJ::SchrijfInvesteringenEnReserves()
{
    const int p = Persoon();
    static constexpr TBedragFeit kInvesteringen[] = {
        {"bd-i:InvestmentSchemesTotal", 6253, false},
        {"bd-i:InvestmentAllowanceSmallScaleNetherlandsThisFinancialYear", 6250, false},
        {"bd-i:InvestmentAllowanceSmallScaleCaribeanKingdomOfTheNetherlandsThisFinancialYear", 6251, false},
        {"bd-i:InvestmentAllowanceThisFinancialYearTotal", 6249, false},
        {"bd-i:DisinvestmentAdditionAmount", 6252, false},
        {"bd-i:InvestmentAllowancesPreviousYearsTotal", 6219, false},
        {"bd-i:InvestmentAllowanceEnvironmentalAndEnergyThisFinancialYearTotal", 6229, false},
    };
    for (const TBedragFeit& f : kInvesteringen)
        if (!WriteInt(true, Begrip(f.naam), Invoerwaarde(f.bron))) return false;
    // The answers run 120, 122, 121. Each number belongs to the concept beside it, so sorting the
    // numbers alone would exchange two answers.
    if (!WriteJN(Antwoord(p, 120), true, Begrip("bd-i:InvestmentDeductionCalculationReinvestementReserveAddition")) ||
        !WriteJN(Antwoord(p, 122), true, Begrip("bd-i:InvestmentDeductionCompanyTakeOverLegacy")) ||
        !WriteJN(Antwoord(p, 121), true, Begrip("bd-i:InvestmentDeductionConcernObligationsNextOfKin")) ||
        !SchrijfTuples(VerzamelInvesteringen(p), "bd-t:BusinessAssetEnvironmentalEnergyInvestmentSpecification"))
        return false;
    // The two totals run withdrawal, then addition, but the pairs per reserve run addition, then
    // withdrawal. Check the input number against the concept when a pair is added.
    static constexpr TBedragFeit kReserves[] = {
        {"bd-i:ReservesBalanceChange", 6259, false},
        {"bd-i:ReservesWithdrawalTotal", 6257, false},
        {"bd-i:ReservesAdditionTotal", 6258, false},
        {"bd-i:EqualizationReserveCostAddition", 6260, false},
        {"bd-i:EqualizationReserveWithdrawalCost", 6261, false},
        {"bd-i:ReinvestmentReserveAddition", 6264, false},
        {"bd-i:ReinvestmentReserveWithdrawal", 6265, false},
        {"bd-i:OldAgeTaxAllowanceAddition", 6085, false},
        {"bd-i:OldAgeTaxAllowanceWithdrawal", 6087, false},
    };
    for (const TBedragFeit& f : kReserves)
        if (!WriteInt(true, Begrip(f.naam), Invoerwaarde(f.bron))) return false;
    return true;
}

// Three number series meet here: inputs from 6000 up, short section-0 item numbers, and the code
// totals 1273 and 1275 in the relief part.
bool TIDeclDJ::SchrijfWinstEnAftrekken()
{
    const int p = Persoon();
    if (!WriteInt(true, Begrip("bd-i:BusinessIncome"), Invoerwaarde(6056), true) ||
        !WriteInt(true, Begrip("bd-i:ProfitCessation"), Invoerwaarde(6395)) ||
        !WriteInt(true, Begrip("bd-i:EntrepeneurStartingDeductionOccupationalDisability"), Invoerwaarde(6606)))
        return false;
    // Items of section 0.
    static constexpr TBedragFeit kAftrekken[] = {
        {"bd-i:BeginningEntrepeneurDeductionAmount", 22, false},
        {"bd-i:SelfEmployedPersonsAllowanceNotRealizedAmount", 23, false},
        {"bd-i:SelfEmployedPersonsAllowanceAmount", 21, false},
        {"bd-i:SelfEmployedPersonsAllowanceAmountPreviousYears", 32, false},
        {"bd-i:ResearchAndDevelopmentDeductionTotalAmount", 25, false},
        {"bd-i:CoWorkingPartnersDeduction", 26, false},
    };
    for (const TBedragFeit& f : kAftrekken)
        if (!WriteInt(true, Begrip(f.naam), RekenwaardeSectie0(f.bron))) return false;
    // The discontinuation deduction is forced only when answer 50 is yes; otherwise its amount is
    // offered unforced. Taxable profit is forced without a condition.
    if (!WriteInt(true, Begrip("bd-i:DiscontinuationDeduction"), RekenwaardeSectie0(28), Antwoord(p, 50) == kJ) ||
        !WriteInt(true, Begrip("bd-i:ProfitExemptionAmountSmallMediumSizedCompanies"), Invoerwaarde(6608)) ||
        !WriteInt(true, Begrip("bd-i:TaxableProfit"), RekenwaardeSectie0(11), true) ||
        !WriteInt(true, Begrip("bd-i:WageTaxOnWagesInBusinesIncome"), RekenwaardeSectie0(33)) ||
        !WriteStr(EersteTeksten(p, "0813.00", KaartSoort(), 1), true,
                  Begrip("bd-i:CapitalComparisonExplanationDescription")))
        return false;

    // Double taxation relief on profit; the foreign rows carry their country in the second text.
    return WriteJN(Antwoord(p, 10), true, Begrip("bd-i:CostsDeductionForeignTaxInsteadOfOffset")) &&
           WriteJN(Antwoord(p, 12), true, Begrip("bd-i:DoubleTaxationAvoidanceSetoffMethodWaiveJointMethod")) &&
           WriteInt(true, Begrip("bd-i:DoubleTaxationAvoidanceSetoffMethodNonRecoverableTaxTotal"), CodeTotaal(1275)) &&
           WriteInt(true, Begrip("bd-i:DoubleTaxationAvoidanceSetoffMethodCarryForwardTotal"), CodeTotaal(1273)) &&
           SchrijfCodeTuples(p, 2, 117, "0992.00", KaartSoort(), "bd-t:ForeignTaxExemptionMethodProfitSpecification") &&
           SchrijfCodeTuples(p, 0, 118, "0996.00", KaartSoort(), "bd-t:DoubleTaxationAvoidanceSetoffMethodSpecification");
}

// Makes each qualifying enterprise current in turn, because the annual-accounts readers and
// collectors called here take no enterprise argument and work on the current one.
bool TIDeclDJ::SchrijfLandbouwPerOnderneming()
{
    const int p = Persoon();
    TOndernemingen& lijst = Ondernemingen();
    // The enterprise current before the loop is current again afterwards,
    // also when a writer fails or raises inside it.
    const TOndernemingTerug terug;
    const int normen = Begrip("bd-t:NationalAgriculturalStandardsDeviationSpecification");
    const int landbouw = Begrip("bd-t:AgriculturalActivitiesSpecification");
    for (int i = 0; i < lijst.Aantal(); ++i) {
        // Owner 2 passes whoever files: for person 0 the owners 0 and 2 are kept and 1 is left
        // out. The reference is used only up to the switch.
        const TOnderneming& o = lijst.Onderneming(i);
        // The link state is the enterprise's link indicator: HeeftJaarstuk
        // already holds it non-zero.
        if (o.Eigenaar() != p && o.Eigenaar() != 2) continue;
        if (!HeeftJaarstuk(o)) continue;
        // A failed switch reports itself; the enterprise is then left out.
        if (!WisselOnderneming(i)) continue;
        // This total belongs to the enterprise just switched to, so it cannot be read earlier.
        // Zero skips only the standards rows; land disposals and agricultural facts still follow.
        if (JaarstukBerekening(626) != 0) {
            const int n = VerzamelWinstSpecificaties(0, 3, QStringLiteral("101.00"), 99, srmodus::Fout);
            for (int r = 1; r <= n; ++r)
                if (!SchrijfSpecificatieTuple(r, normen)) return false;
        }
        if (!SchrijfTuples(VerzamelGrondRegelsOnderneming(), "bd-t:LandDisposalSpecification") ||
            !SchrijfLandbouw(0, landbouw))
            return false;
    }
    return true;
}
