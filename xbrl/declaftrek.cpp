// The deduction sections of the declaration: maintenance obligations,
// specific health costs, weekend costs of disabled persons, study costs with
// the study loan of the final year, gifts, the remainder of earlier personal
// deductions, the life-course leave reduction with the tax-credit rights,
// and the green investments.
//
// An M-form filer computed in section 2 files only the shared totals of each
// deduction (the person's part and the joint total), not the details.

#include "xbrl/idecldj.h"

#include "calc/aangiftegegevens.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/kaarttotalenboeken.h"
#include "foundation/checkedint.h"
#include "returndoc/doostabel.h"
#include "xbrl/specificatieregels.h"

#include <algorithm>

// Writes the sections in a fixed order, and the first write that fails ends the method with false;
// facts written before it are not taken back here. A section whose flag is not set counts as
// success. The life-course and tax-credit facts have no flag, so they are written even when the
// other sections are empty.
bool TIDeclDJ::SchrijfAftrekposten()
{
    const int p = Persoon();
    // Gates the detail facts of the health, weekend, study and gift sections. The maintenance
    // section makes its own test with WijktAfInMVariant.
    const bool details = GeenMVariant(p);
    // Under variant 1 this is 2 and not the filer's own index. The card kind and the row
    // collectors take this value, while the per-person tests keep using p.
    const int verzamel = VerzamelPersoon();
    const int kaartSoort = MBiljetKaartSoort(verzamel);
    // The three readers take the same item numbers but look in different blocks: item(363) is the
    // filer's part and samen(363) the joint total. Mixing them up still compiles and files a wrong
    // amount.
    auto item = [this](int n) { return Rekenwaarde(n); };
    auto samen = [this](int n) { return RekenwaardeGezamenlijk(n); };
    auto sectie0 = [this](int n) { return RekenwaardeSectie0(n); };
    // Passes the person and the card kind explicitly, so that SchrijfRegels does not fall back to
    // the filer and its own choice of card kind.
    auto regels = [&](const char* tuple, const char* code, int indeling, bool genummerd = false) {
        return SchrijfRegels(tuple, code, indeling, genummerd, srmodus::Fout, verzamel, kaartSoort);
    };

    // The flag is tested first, so the maintenance writer runs only for a filled section, and its
    // failure ends the whole method.
    if (RubriekGevuld(36) && !SchrijfAlimentatieAftrek()) return false;

    // Specific health costs.
    if (RubriekGevuld(37)) {
        // The last argument goes through Bedrag to WriteInt as the forced flag. The two totals set
        // it; the detail amounts below leave it at its default.
        if (!Bedrag("bd-i:ExtraordinaryExpenditureHealthDeductibleTotalAmount", samen(363), true) ||
            !Bedrag("bd-i:ExtraordinaryExpenditureHealthDeductibleAmountPartyFilingTaxReturnPart", item(363), true))
            return false;
        // The facts are written in table order, which does not follow the item numbers. Each name
        // must keep its own number, and the values are read from the joint block.
        static const struct {
            const char* naam;
            int item;
        } kZorg[] = {
            {"bd-i:DietExpenses", 345},
            {"bd-i:HealthTreatmentExpenditure", 347},
            {"bd-i:TravelingExpensesRegardingVisitingSickRelatives", 348},
            {"bd-i:MedicinalProductsExpenses", 340},
            {"bd-i:HealthAuxiliaryMeansExpenditure", 341},
            {"bd-i:TransportRegardingHealthExpenditure", 343},
            {"bd-i:ClothingBedLinenSupplementaryExpenses", 346},
            {"bd-i:ExpenditureSupplementaryHomeHelpNetTotal", 351},
            {"bd-i:ExpenditureSupplementaryHomeHelpGrossTotal", 344},
            {"bd-i:ExpenditureSupplementaryHomeHelpThreshold", 350},
            {"bd-i:ExtraordinaryExpenditurePrivateSpecificIncreaseBaseAmount", 359},
            {"bd-i:ExtraordinaryExpenditurePrivateSpecificIncreaseAmount", 360},
            {"bd-i:ExtraordinaryExpenditurePrivateSpecificBeforeIncreaseAmount", 358},
            {"bd-i:ExtraordinaryExpenditurePrivateHealthTotal", 361},
            {"bd-i:ExtraordinaryExpenditurePrivateHealthThresholdAmount", 362},
        };
        // The table is written as a whole or not at all; within it the first amount that fails
        // ends the method.
        if (details)
            for (const auto& r : kZorg)
                if (!Bedrag(r.naam, samen(r.item))) return false;
    }

    // Weekend costs of disabled persons.
    if (RubriekGevuld(38)) {
        if (!Bedrag("bd-i:WeekendExpensesDisabledPersonsDeductibleTotalAmount", samen(338), true) ||
            !Bedrag("bd-i:WeekendExpensesDisabledPersonsPartyFilingTaxReturnAmount", item(338), true))
            return false;
        // The writes are themselves the conditions. Because details comes first, none of them runs
        // when it is false; otherwise they run from left to right: total, compensation, rows.
        if (details && (!Bedrag("bd-i:WeekendExpensesDisabledPersonsTotal", samen(336)) ||
                        !Bedrag("bd-i:CompensationWeekendExpensesDisabledPersons", samen(337)) ||
                        !regels("bd-t:WeekendExpensesDisabledPersonsSpecification", "1433.00", 119)))
            return false;
    }

    // Study costs; their details and the final-year study loan come from section 0.
    if (RubriekGevuld(39)) {
        // Here the filer's part goes before the joint total, the reverse of the health and weekend
        // sections. Keep the order when adding facts.
        if (!Bedrag("bd-i:TrainingExpensesDeductionPartyFilingTaxReturnPart", item(384), true) ||
            !Bedrag("bd-i:TrainingExpensesTaxReturnDeductionTotal", samen(384), true))
            return false;
        if (details) {
            // This is the third reading of item 384, now from section 0, and it is written even
            // when it is 0.
            if (!Bedrag("bd-i:TrainingExpensesDeductibleAmount", sectie0(384), true)) return false;
            // A section-0 deduction below 1 ends the study section here: no threshold, no total,
            // no costs without study funding and no loan years.
            if (sectie0(384) >= 1) {
                // The filed threshold is never below DrempelScholingsuitgaven(). With item 385 at
                // 0, for example, the value of that function is filed.
                if (!Bedrag("bd-i:TrainingExpensesThreshold", std::max(sectie0(385), DrempelScholingsuitgaven())) ||
                    !Bedrag("bd-i:TrainingExpensesTotal", sectie0(382)))
                    return false;
                // The sum of items 804 and 805 decides: 300 and 0 open the block, two zeros skip
                // its three writes. The rows are collected for p with card kind 0 and not through
                // the regels helper, which would use the collecting person instead.
                if (ib::ChkAdd(sectie0(804), sectie0(805)) != 0 &&
                    (!Bedrag("bd-i:TrainingExpensesNoStudyFundingTotal", sectie0(804)) ||
                     !SchrijfRegels("bd-t:TrainingExpensesNoStudyFundingSpecification", "1440.30", 2, false,
                                    srmodus::Fout, p, 0) ||
                     !Bedrag("bd-i:TrainingExpensesNoStudyFundingCompensation", sectie0(805))))
                    return false;
                // The loan total is written even when it is 0; the year tuples and the fixed
                // amount follow only from 1 on.
                if (!Bedrag("bd-i:LoanFinalStudyYearDeductableAmountTotal", sectie0(809))) return false;
                if (sectie0(809) >= 1) {
                    const int studiejaar = Begrip("bd-t:LoanFinalStudyYearDataSpecification");
                    // The ten numbers are tried whatever the total is. The tuple id is the same
                    // for each of them, so it is looked up once before the loop.
                    for (int nr = 1; nr <= 10; ++nr)
                        if (!SchrijfStudiejaar(nr, studiejaar)) return false;
                    if (!Bedrag("bd-i:LoanFinalStudyYearForfaitAmountTotal", sectie0(811))) return false;
                }
            }
        }
    }

    // Gifts: the one-off gifts only when there are any, the periodic gifts always.
    if (RubriekGevuld(42)) {
        if (!Bedrag("bd-i:GiftsBalanceDeductibleTotalPartyFilingTaxReturn", item(392), true) ||
            !Bedrag("bd-i:GiftsBalanceDeductibleTotal", samen(392), true))
            return false;
        if (details) {
            // The test is on item 375, the value filed as the maximum deductible amount, and not
            // on the total in item 390. When it is 0 the cards of the one-off gifts are not
            // collected either.
            if (samen(375) != 0) {
                if (!Bedrag("bd-i:GiftsOtherMaximumDeductibleAmount", samen(375)) ||
                    !Bedrag("bd-i:GiftsOtherThreshold", samen(388)) ||
                    !Bedrag("bd-i:GiftsOtherTotalAmount", samen(390)) ||
                    !Bedrag("bd-i:GiftsOtherCulturalCentreTotal", samen(367)) ||
                    !Bedrag("bd-i:GiftsOtherCulturalCentreDeductionIncrease", samen(372)) ||
                    !Bedrag("bd-i:GiftsAidSBBITotal", samen(368)) || !Bedrag("bd-i:GiftsOtherRemainingTotal", samen(369)))
                    return false;
                // One collection of the one-off gifts feeds three tuples.
                const int n = VerzamelSpecificaties(verzamel, 0, 128, QStringLiteral("1471.00"), 99, srmodus::Fout, false,
                                                    QString(), kaartSoort);
                // The three calls read the same rows by number, 1 to n, so no other collecting may
                // come between them. Numbering is asked for in the first call only, so
                // NummerDubbeleRegels runs once over the shared rows.
                if (!SchrijfRegelTuples("bd-t:GiftsOtherCulturalCentreSpecification", n, true) ||
                    !SchrijfRegelTuples("bd-t:GiftAidSBBISpecification", n) ||
                    !SchrijfRegelTuples("bd-t:GiftsOtherRemainingSpecification", n))
                    return false;
            }
            // Unlike the one-off gifts, each of these two tuples gets its own collection, from its
            // own card code but with the same layout 136.
            if (!Bedrag("bd-i:GiftsCulturalCentrePeriodicTotal", samen(365)) ||
                !Bedrag("bd-i:GiftsCulturalCentrePeriodicDeductionIncrease", samen(371)) ||
                !Bedrag("bd-i:GiftsOtherPeriodicTotal", samen(366)) ||
                !regels("bd-t:GiftsCulturalCentrePeriodicSpecification", "1470.00", 136, true) ||
                !regels("bd-t:GiftsOtherPeriodicSpecification", "1470.50", 136, true))
                return false;
        }
    }

    // Remainder of earlier personal deductions.
    if (RubriekGevuld(43) &&
        (!Bedrag("bd-i:PersonDependentDeductionRemainderPreviousYears", item(399), true) ||
         !Bedrag("bd-i:PersonDependentDeductionRemainderTotal", samen(399), true)))
        return false;

    // Life-course leave reduction and the tax-credit rights.
    if (!Bedrag("bd-i:LifecycleLeaveReduction", item(491)) ||
        !JaAls("bd-i:GeneralTaxCreditPaymentRight", item(664) != 0) ||
        !JaAls("bd-i:IncomeDependentCombinationTaxCreditExists", item(484) != 0) ||
        !JaAls("bd-i:SupplementaryElderlyPersonsTaxCreditRight", item(489) != 0) ||
        !JaAls("bd-i:YoungDisabledPersonsTaxCreditRightExists", item(490) > 0) ||
        !JaAls("bd-i:SpecialIncreaseTaxCreditRight", item(689) == 1))
        return false;

    // Green investments.
    if (RubriekGevuld(51)) {
        if (!Bedrag("bd-i:GreenInvestmentsTotal", samen(301)) ||
            !Bedrag("bd-i:GreenInvestmentsExemptionBeforeAllocation", samen(243)))
            return false;
        // The filer's own share is filed only under variant 1 or when BeideMBiljetSectie2 holds.
        // SchrijfInkomen uses the same test for the answers on the wide revaluation, so a change
        // here probably belongs there too.
        if ((Variant() == 1 || BeideMBiljetSectie2(p)) &&
            !Bedrag("bd-i:GreenInvestmentsExemptionTaxpayerPartyShare", item(243), true))
            return false;
    }
    return true;
}

// Writes the filer's part and the joint total, then the totals and rows per kind unless the
// sections of an M-form filer differ, and last the two recipients, which follow in either case.
bool TIDeclDJ::SchrijfAlimentatieAftrek()
{
    const int p = Persoon();
    const int verzamel = VerzamelPersoon();
    const int kaartSoort = MBiljetKaartSoort(verzamel);

    if (!Bedrag("bd-i:MaintenanceObligationsPeriodicPaymentsPartyFilingTaxReturnPart", Rekenwaarde(397), true) ||
        !Bedrag("bd-i:MaintenanceObligationsPeriodicPaymentsTotal", RekenwaardeGezamenlijk(397), true))
        return false;

    // When the allowed amount differs between the sections of an M-form
    // filer, the details would not add up to it: only the recipients follow.
    if (!WijktAfInMVariant(p, Variant(), 397)) {
        // The letters select the cards that the totals below add up. At most 15 of them are kept;
        // a shorter list stays as it is and an empty one stays empty.
        const QString letters = KaartLetters(verzamel, kaartSoort, true).left(15);
        static const struct {
            const char* naam;
            int code;
        } kTotalen[] = {
            {"bd-i:MaintenanceRelativesPeriodicPaymentsPaidTotal", 1253},
            {"bd-i:MaintenanceRelativesRedemptionSumPaidTotal", 1254},
            {"bd-i:MaintenanceObligationsMortgagesTotal", 1258},
            {"bd-i:MaintenanceObligationsLivingEnjoymentTotal", 1257},
            {"bd-i:MaintenanceRelativesPensionPremiumPaidTotal", 1256},
            {"bd-i:SocialAssistanceBenefitMaintenancePassedOnTotal", 1161},
            {"bd-i:MaintenanceObligationsOtherTotal", 1255},
        };
        for (const auto& r : kTotalen)
            if (!Bedrag(r.naam, TotaalCodeVoorLetters(letters, r.code))) return false;
        // This table covers the same seven kinds as the totals above, in another order. A kind
        // added to one table needs its partner in the other, or the filed rows and totals no
        // longer match.
        static const struct {
            const char* tuple;
            const char* code;
        } kRegels[] = {
            {"bd-t:MaintenanceRelativesPeriodicPaymentsSpecification", "1410.00"},
            {"bd-t:MaintenanceObligationsLivingEnjoymentSpecification", "1410.05"},
            {"bd-t:MaintenanceObligationsMortgagesSpecification", "1410.08"},
            {"bd-t:MaintenanceRelativesRedemptionSumSpecification", "1410.10"},
            {"bd-t:MaintenanceRelativesPensionPremiumSpecification", "1415.00"},
            {"bd-t:SocialAssistanceBenefitMaintenancePassedOnSpecification", "1412.00"},
            {"bd-t:MaintenanceObligationOtherSpecification", "1411.00"},
        };
        // Person and card kind are the ones used for the letters above, so that the rows come from
        // the same set of cards as the totals.
        for (const auto& r : kRegels)
            if (!SchrijfRegels(r.tuple, r.code, 2, false, srmodus::Fout, verzamel, kaartSoort)) return false;
    }
    // Both recipients are tried with the same tuple id. An unused recipient is no failure, so the
    // second is still reached when the first is empty.
    const int ontvanger = Begrip("bd-t:MaintenanceObligationPaidPersonSpecification");
    return SchrijfAlimentatieOntvanger(0, ontvanger) && SchrijfAlimentatieOntvanger(1, ontvanger);
}
