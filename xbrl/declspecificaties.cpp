// The row-based tuple writers of the declaration: one definition per tuple
// element, each naming its guard and its facts in writing order with the
// column of the detail row each fact reads. One interpreter writes
// every tuple by its definition, so that the columns of a tuple are read in
// exactly one place.
//
// A definition's guard is empty, "leeg:<condition>" (open and close the
// tuple without facts when the condition holds; the empty tuple is pruned)
// or "geen:<condition>" (no tuple at all). A condition is one or more tests
// joined by "|", each a column or a sum of amount columns, an operator
// (=, !=, <=, >=, <, >) and a number or a text.
//
// A fact is "<element> <kind>[!] <source> [@b|@d] [?<condition>] [$<column>]":
//   kinds  T text, A amount, V previous-year amount, JN yes/no, D date,
//          P decimal, Q percentage; "!" forces a zero or empty value.
//   source t1..t10, b1..b18, p1, p2 (the row's columns); nv (no value);
//          pb(tN)/pe(tN) start/end date of a "ddmm-ddmm" period in 2021;
//          cd(tN) the date after the date check; elf(tN) the number when it
//          passes the 11-test; kent(tN) letters and digits only; i64(tN) the
//          text read as a whole number; vh(tN) the exchange-rate text;
//          rk(pN) the percentage with two decimals and a decimal comma;
//          eq(bN,k) "j" when the amount is k, else "n"; jj(tN) "j" when the
//          text is "j", else "n"; ab Tekst1, a blank and Tekst3 (159 at most);
//          pi the preserved income (Bedrag1 for a C-form filer, else Bedrag1 + Bedrag2).
//   @b/@d  written only for a foreign (C-form, or M-form with Bedrag3 = 1)
//          or a domestic taxpayer; ?<condition> written only when it holds;
//          $tN the amount is in the original currency of that column,
//          unless that is "EUR"; ~ the element is a member of another tuple in
//          the concept table and is written with that concept.

#include "xbrl/idecldj.h"

#include "calc/fiscal/ondernemersregels.h"
#include "calc/rekenvariabelen.h"
#include "foundation/datums.h"
#include "foundation/getallen.h"
#include "foundation/sofinummer.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"
#include "xbrl/specificatieregels.h"

#include <QByteArray>
#include <QHash>

#include <cstdint>
#include <vector>

namespace {

// One row of the table kTuples. The members are plain pointers to string literals, which live as
// long as the program, so the table can be constant data. Definities() turns the rows into
// TTupleDef objects on first use; SpecificatieTupleNamen() reads the table itself.
struct TTupleTabelRij {
    // The full element name with its prefix. It is the key under which SchrijfSpecificatieTuple
    // looks up the definition, so it must equal the text that BegripNaam gives for the tuple.
    const char* tuple;
    // Kept as text, and evaluated again for each row that is written, because the outcome depends
    // on that row's columns.
    const char* wacht;
    // The facts are separated by semicolons, so no part of a fact can contain one. An element may
    // occur twice with different kinds: ImmovablePropertyInConnectionWithResultFromActivitiesValue
    // stands once as A with b3 and once as V with b2.
    const char* feiten;
};

// clang-format off
const TTupleTabelRij kTuples[] = {
    {"bd-t:PresentWorkSpecification", "",
     "bd-i:PresentWorkEmployerOrBenefitsAgencyName T! t1; bd-i:PresentWorkWages A! b3; bd-i:PresentWorkWithheldWageLevy A! b2"},
    {"bd-t:PreviousWorkSpecification", "",
     "bd-i:PreviousWorkBenefitsAgencyName T! t1; bd-i:PreviousWorkIncomeAmount A! b2; bd-i:PreviousWorkWithheldWageLevy A! b1"},
    {"bd-t:RedemptionAnnuitiesCoveredByWagetaxSpecification", "",
     "bd-i:RedemptionAnnuitiesCoveredByWagetaxAnnuityRedemption A! b2; bd-i:RedemptionAnnuitiesCoveredByWagetaxPayingAgencyName T! t1; bd-i:RedemptionAnnuitiesCoveredByWagetaxWageLevy A! b1"},
    {"bd-t:ExemptedWagesInternationalOrganisationPresentWorkSpecification", "",
     "bd-i:ExemptedWagesInternationalOrganisationPresentWorkAmount A b3; bd-i:ExemptedWagesInternationalOrganisationPresentWorkName T t1"},
    {"bd-t:ExemptedWagesInternationalOrganisationPreviousWorkSpecification", "",
     "bd-i:ExemptedWagesInternationalOrganisationPreviousWorkAmount A b3; bd-i:ExemptedWagesInternationalOrganisationPreviousWorkName T t1"},
    {"bd-t:IncomePresentWorkAbroadWithoutDutchWageTaxSpecification", "",
     "bd-i:ForeignEmployerNameAndAddress T t1; bd-i:IncomePresentWorkAbroadWithoutDutchWageTaxAmount A b3"},
    {"bd-t:IncomePreviousWorkAbroadWithoutDutchWageTaxSpecification", "",
     "bd-i:ForeignBenefitsAgencyNameAndAddress T t1; bd-i:IncomePreviousWorkAbroadWithoutDutchWageTaxAmount A! b3"},
    {"bd-t:TravelAllowanceReceivedSpecification", "",
     "bd-i:TravelAllowanceReceivedDescription T t1; bd-i:TravelAllowanceReceivedAmount A b2"},
    {"bd-t:CommutingExpensesTaxDeductionSpecification", "leeg:b3=0",
     "bd-i:CommutingExpensesTaxDeductionPeriodStart D pb(t2); bd-i:CommutingExpensesTaxDeductionPeriodEnd D pe(t2); bd-i:CommutingExpensesLocationOfActivities T t1; bd-i:CommutingExpensesDistance A b2; bd-i:CommutingExpensesDaysPerWeekCount A b1; bd-i:CountDaysCommutedMoreThanNinetyKilometresSingleTrip A b5; bd-i:CommutingExpensesTaxDeductionByPeriodAmount A b3"},
    {"bd-t:ActivitiesWorkResultsSpecification", "",
     "bd-i:ActivitiesWorkResultsAmount A b3; bd-i:ActivitiesWorkResultsDescription T t1"},
    {"bd-t:ActivitiesWorkCostsSpecification", "leeg:b2=0",
     "bd-i:ActivitiesWorkCostsDescription T t1; bd-i:ActivitiesWorkCostsAmount A b2"},
    {"bd-t:FictitiousActivitiesResultsSpecification", "",
     "bd-i:FictitiousActivitiesResultDescription T t1; bd-i:FictitiousActivitiesResultAmount A b3"},
    {"bd-t:FictitiousActivitiesCostsSpecification", "leeg:b2=0",
     "bd-i:FictitiousActivitiesCostsDescription T t1; bd-i:FictitiousActivitiesCostsAmount A b2"},
    {"bd-t:ImmovablePropertyInConnectionWithResultFromActivitiesSpecification", "",
     "bd-i:ImmovablePropertyInConncetionWithResultFromActivitiesDescription T t1; bd-i:ImmovablePropertyInConnectionWithResultFromActivitiesValue A b3; bd-i:ImmovablePropertyInConnectionWithResultFromActivitiesValue V b2"},
    {"bd-t:AssetsOtherInConnectionWithResultFromOtherActivitiesSpecification", "",
     "bd-i:AssetsOtherInConnectionWithResultFromActivitiesValue V b2; bd-i:AssetsOtherInConnectionWithResultFromActivitiesDescription T t1; bd-i:AssetsOtherInConnectionWithResultFromActivitiesValue A b3"},
    {"bd-t:DebtsInConnectionWithResultFromActivitiesSpecification", "",
     "bd-i:DebtsInConnectionWithResultFromActivitiesAmount A b3; bd-i:DebtsInConnectionWithResultFromActivitiesAmount V b2; bd-i:DebtsInConnectionWithResultFromActivitiesDescription T t1"},
    {"bd-t:AlimonyReceivedSpecification", "",
     "bd-i:AlimonyReceivedDescription T t1; bd-i:AlimonyReceivedAmount A b3"},
    {"bd-t:PeriodicPaymentsLivingEnjoymentAlimentationSpecification", "",
     "bd-i:PeriodicPaymentsLivingEnjoymentAlimentationDescription T t1; bd-i:PeriodicPaymentsLivingEnjoymentAlimentationAmount A b3"},
    {"bd-t:PeriodicPaymentsMortgageAlimentationSpecification", "",
     "bd-i:PeriodicPaymentsMortgageAlimentationDescription T t1; bd-i:PeriodicPaymentsMortgageAlimentationAmount A b3"},
    // The costs are the card's third column, which its layout 3 collects.
    {"bd-t:AlimonyDeductibleCostsSpecification", "leeg:b3=0",
     "bd-i:AlimonyDeductibleCostsAmount A b3; bd-i:AlimonyDeductibleCostsDescription T t1"},
    {"bd-t:OwnHousePeriodicContributionsSpecification", "",
     "bd-i:OwnHousePeriodicContributionsDescription T t1; bd-i:OwnHousePeriodicContributionsAmount A b3"},
    {"bd-t:PeriodicPaymentsOtherSpecification", "",
     "bd-i:PeriodicPaymentsOtherAmount A b3; bd-i:PeriodicPaymentsOtherDescription T t1"},
    {"bd-t:PeriodicPaymentsDeductibleCostsSpecification", "leeg:b2=0",
     "bd-i:PeriodicPaymentsDeductibleCostsDescription T t1; bd-i:PeriodicPaymentsDeductibleCostsAmount A b2"},
    {"bd-t:PremiumsSettlementOldAgeReserveDiscontinuationProfitSpecification", "",
     "bd-i:PremiumsAnnuityTransferredOldAgeReserveContinuationBusiness A b4; bd-i:PremiumsAnnuityTransferredOldAgeReserveDiscontinuationBusiness A b1; bd-i:PremiumsAnnuityDiscontinuationProfitWithoutOldAgeReserve A b2; bd-i:PremiumsSettlementOldAgeReserveDiscontinuationProfitDescription T t1"},
    {"bd-t:PremiumsPrivateInsurancePoliciesSpecification", "geen:b3=0",
     "bd-i:PremiumsPrivateInsurancePoliciesNameInsurerFinancialAgency T t1; bd-i:PremiumsPrivateInsurancePoliciesAmount A b3; bd-i:PremiumsPrivateInsurancePolicyNumberAccountNumber T t2"},
    {"bd-t:PremiumsAnnuitiesDisabledChildrenSpecification", "",
     "bd-i:PremiumsAnnuitiesDisabledChildrenDescription T t1; bd-i:PremiumsAnnuitiesDisabledChildrenAmount A b3"},
    {"bd-t:PremiumsAnnuitiesSpecification", "leeg:b3=0",
     "bd-i:PremiumsAnnuitiesPolicyNumber T t2; bd-i:PremiumsAnnuitiesInsurerName T t1; bd-i:PremiumsAnnuitiesPaidAmount A! b3"},
    {"bd-t:RedemptionsAnnuitiesNotCoveredByWageTaxSpecification", "",
     "bd-i:RedemptionsAnnuitiesNotCoveredByWageTaxDescription T t1; bd-i:RedemptionsAnnuitiesNotCoveredByWageTaxAmount A b2"},
    {"bd-t:RefundPremiumsAnnuitiesAndDisabilitySpecification", "",
     "bd-i:RefundPremiumsAnnuitiesAndDisabilityAmount A b2; bd-i:RefundPremiumsAnnuitiesAndDisabilityDescription T t1"},
    {"bd-t:MaintenanceObligationsRefundSpecification", "",
     "bd-i:MaintenanceObligationsRefundDescription T t1; bd-i:MaintenanceObligationsRefundAmount A b2"},
    {"bd-t:WaiverVentureCapitalLoansRefundSpecification", "",
     "bd-i:WaiverVentureCapitalLoansRefundDescription T t1; bd-i:WaiverVentureCapitalLoansRefundAmount A b2"},
    {"bd-t:ListedBuildingReimbursedExpensesSpecification", "",
     "bd-i:ListedBuildingReimbursedExpensesAmount A b2; bd-i:ListedBuildingReimbursedExpensesDescription T t1"},
    {"bd-t:ExtraordinaryExpenditureHealthCareRefundSpecification", "",
     "bd-i:ExtraordinaryExpenditureHealthCareRefundDescription T t1; bd-i:ExtraordinaryExpenditureHealthCareRefundAmount A b2"},
    {"bd-t:StudyTrainingRefundExpenditureSpecification", "",
     "bd-i:StudyTrainingRefundExpenditureDescription T t1; bd-i:StudyTrainingRefundExpenditureAmount A b2"},
    {"bd-t:RefundGiftsSpecification", "",
     "bd-i:RefundGiftsDescription T t1; bd-i:RefundGifts A b2"},
    {"bd-t:CapitalBenefitsWideRevaluationBenefitSpecification", "",
     "bd-i:CapitalBenefitsWideRevaluationBenefitDescription T t1; bd-i:CapitalBenefitsWideRevaluationBenefit A b3"},
    {"bd-t:OwnHouseTemporaryLetSpecification", "",
     "bd-i:OwnHouseTemporaryLetDescription T t1; bd-i:OwnHouseTemporaryLetAmount A b3"},
    {"bd-t:OwnHouseDebtSpecification", "",
     "bd-i:OwnHouseDebtAccountNumber T t2; bd-i:OwnHouseDebtBankAccountBalance A nv; bd-i:OwnHouseDebtBankAccountBalancePartyShare A nv; bd-i:OwnHouseDebtCostMoneyLoansDeductible A b2; bd-i:OwnHouseDebtDescription T t1; bd-i:OwnHouseDebtInterestDeductible A b3; bd-i:OwnHouseDebtProductID T nv; bd-i:OwnHouseDebtReportedPeriod A b1"},
    {"bd-t:OwnHouseGroundLeaseBuildingPeriodicPaymentsSpecification", "",
     "bd-i:OwnHouseGroundLeaseBuildingPeriodicPaymentsAmount A b2; bd-i:OwnHouseGroundLeaseBuildingPeriodicPaymentsDescription T t1"},
    {"bd-t:OwnHouseDisposedRestDebtSpecification", "",
     "bd-i:OwnHouseDisposedRestDebtAccountNumber T t2; bd-i:OwnHouseDisposedRestDebtDeductibleInterestRestDebtCost A b3; bd-i:OwnHouseDisposedRestDebtDescription T t1; bd-i:OwnHouseDisposedRestEndTaxYear A b1; bd-i:OwnHouseDisposedRestDebtAccountBalance A nv; bd-i:OwnHouseDisposedRestDebtAccountBalancePartyShare A nv; bd-i:OwnHouseDisposedRestDebtProductID T nv"},
    {"bd-t:SubstantialInterestRegularBenefitsSpecification", "",
     "bd-i:SubstantialInterestRegularBenefitsDescription T t1; bd-i:SubstantialInterestRegularBenefitsAmount A b3"},
    {"bd-t:SubstantialInterestRegularBenefitsDeductibleCostsSpecification", "geen:b2=0",
     "bd-i:SubstantialInterestRegularBenefitsDeductibleCostsDescription T t1; bd-i:SubstantialInterestRegularBenefitsDeductibleCostsAmount A b2"},
    {"bd-t:SubstantialInterestTransferPriceSpecification", "",
     "bd-i:SubstantialInterestTransferPriceDescription T t1; bd-i:SubstantialInterestTransferPriceValue A b2"},
    {"bd-t:SharesSubstantialInterestSpecification", "",
     "bd-i:SharesSubstantialInterestAndSuchDescription T ab; bd-i:SharesSubstantialInterestCount T t2"},
    {"bd-t:AssetsOtherSpecification", "",
     "bd-i:AssetsOtherDescription T t1; bd-i:AssetsOtherValue A b1; bd-i:AssetsOtherInterestPartnerForeignTaxpayer P p2 @b; bd-i:AssetsOtherInterestForeignTaxpayer P! p1 @b; bd-i:AssetsOtherValueForeignTaxpayer A b2 @b; bd-i:AssetsOtherInterestDomesticTaxpayer P p1 @d; bd-i:AssetsOtherValueDomesticTaxpayer A b2 @d"},
    {"bd-t:DebtsOtherPropertySpecification", "",
     "bd-i:DebtOtherPropertyDescription T t1; bd-i:DebtOtherPropertyIdentificationNumber T t2; bd-i:DebtOtherPropertyNominal A b1; bd-i:DebtOtherPropertyInterestForeignTaxpayer P! p1 @b; bd-i:DebtOtherPropertyForeignTaxpayer A b2 @b; bd-i:DebtOtherPropertyInterestPartnerForeignTaxpayer P p2 @b; bd-i:DebtOtherPropertyInterestDomesticTaxpayer P p1 @d; bd-i:DebtOtherPropertyDomesticTaxpayer A b2 @d"},
    {"bd-t:MoneyLendReceivablesOtherSpecification", "leeg:b2=0",
     "bd-i:MoneyLendReceivablesOtherDescription T t1; bd-i:MoneyLendReceivablesOtherValue A b2"},
    {"bd-t:StockSpecification", "",
     "bd-i:AssetsOnStockAccountsBalanceType T nv; bd-i:StockDescription T t1; bd-i:StockAccountNumberCountryCode T t2; bd-i:StockValue A b2; bd-i:StockAccountNumber T nv; bd-i:StockValueUndividedValue A nv; bd-i:StockProductID T nv"},
    {"bd-t:GreenInvestmentSpecification", "leeg:b2=0",
     "bd-i:GreenInvestmentsAccountBalanceType T nv; bd-i:GreenInvestmentsAccountProductID T nv; bd-i:GreenInvestmentsBankAccountNumber T t2; bd-i:GreenInvestmentsDescription T t1; bd-i:GreenInvestmentsUndividedValue A nv; bd-i:GreenInvestmentsValue A b2"},
    {"bd-t:CapitalInsuranceNotExemptedPartSpecification", "",
     "bd-i:CapitalInsuranceNotExemptedPartCapitalInsurancePolicyNumber T t2; bd-i:CapitalInsuranceNotExemptedPartCapitalInsuranceValue A b2; bd-i:CapitalInsuranceNotExemptedPartLifeInsuranceSocietyName T t1"},
    {"bd-t:MaintenanceRelativesPeriodicPaymentsSpecification", "",
     "bd-i:MaintenanceRelativesPeriodicPaymentsDescription T t1; bd-i:MaintenanceRelativesPeriodicPaymentsAmount A b2"},
    {"bd-t:MaintenanceObligationsLivingEnjoymentSpecification", "",
     "bd-i:MaintenanceObligationsLivingEnjoymentAmount A b2; bd-i:MaintenanceObligationsLivingEnjoymentDescription T t1"},
    {"bd-t:MaintenanceObligationsMortgagesSpecification", "",
     "bd-i:MaintenanceObligationsMortgagesAmount A b2; bd-i:MaintenanceObligationsMortgagesDescription T t1"},
    {"bd-t:MaintenanceRelativesRedemptionSumSpecification", "",
     "bd-i:MaintenanceRelativesRedemptionSumDescription T t1; bd-i:MaintenanceRelativesRedemptionSumAmount A b2"},
    {"bd-t:MaintenanceObligationOtherSpecification", "",
     "bd-i:MaintenanceObligationOtherDescription T t1; bd-i:MaintenanceObligationOtherAmount A b2"},
    {"bd-t:SocialAssistanceBenefitMaintenancePassedOnSpecification", "",
     "bd-i:SocialAssistanceBenefitMaintenancePassedOnDescription T t1; bd-i:SocialAssistanceBenefitMaintenancePassedOnAmount A b2"},
    {"bd-t:MaintenanceRelativesPensionPremiumSpecification", "",
     "bd-i:MaintenanceRelativesPensionPremiumDescription T t1; bd-i:MaintenanceRelativesPensionPremiumAmount A b2"},
    {"bd-t:WeekendExpensesDisabledPersonsSpecification", "",
     "bd-i:WeekendExpensesDisabledPersonInitials T t1; bd-i:WeekendExpensesDisabledPersonDateOfBirth D t2; bd-i:WeekendExpensesDaysCount A b1; bd-i:WeekendExpensesKilometresTravelled A b2; bd-i:WeekendExpensesAmount A b3"},
    {"bd-t:TrainingExpensesNoStudyFundingSpecification", "",
     "bd-i:TrainingExpensesNoStudyFundingAmount A b2; bd-i:TrainingExpensesNoStudyFundingDescription T t1"},
    {"bd-t:GiftAidSBBISpecification", "leeg:b4=0",
     "bd-i:GiftAidSBBIDescription T t1; bd-i:GiftsAidSBBI A b4"},
    {"bd-t:GiftsOtherCulturalCentreSpecification", "leeg:b3=0",
     "bd-i:GiftsOtherCulturalCentreDescription T t1; bd-i:GiftsOtherCulturalCentre A b3"},
    {"bd-t:GiftsOtherRemainingSpecification", "leeg:b5=0",
     "bd-i:GiftsOtherRemainingDescription T t1; bd-i:GiftsOtherRemaining A b5"},
    {"bd-t:GiftsCulturalCentrePeriodicSpecification", "leeg:b3=0",
     "bd-i:GiftsCulturalCentrePeriodicDescription T t1; bd-i:GiftsCulturalCentrePeriodic A b3; bd-i:GiftsCulturalCentrePeriodicIdentificationNumber T elf(t3); bd-i:GiftsCulturalCentrePeriodicTaxIdentificationNumber T t4; bd-i:GiftsCulturalCentrePeriodicTransactionNumber A! i64(t2)"},
    {"bd-t:GiftsOtherPeriodicSpecification", "leeg:b3=0",
     "bd-i:GiftsOtherPeriodicDescription T t1; bd-i:GiftsOtherPeriodic A b3; bd-i:GiftsOtherPeriodicIdentificationNumber T elf(t3); bd-i:GiftsOtherPeriodicTaxIdentificationNumber T t4; bd-i:GiftsOtherPeriodicTransactionNumber A! i64(t2)"},
    {"bd-t:TrustCapitalSpecification", "leeg:t1=",
     "bd-i:TrustCapitalName T t1; bd-i:TrustCapitalLegalForm T t4; bd-i:TrustCapitalCountry T t2; bd-i:TrustCapitalBusinessActivitiesDescription T t5; bd-i:TrustCapitalOwnBusiness JN eq(b10,1); bd-i:TrustCapitalSubjectToTaxation JN jj(t3) ?b10=1"},
    {"bd-t:TrustCapitalTransactionSpecification", "",
     "bd-i:TrustCapitalTransactionDescription T t1; bd-i:TrustCapitalTransactionValue A b3"},
    {"bd-t:PreservedIncomeCapitalInsuranceOwnHouseEmigrationSpecification", "leeg:t3!=d",
     "bd-i:PreservedIncomeCapitalInsuranceOwnHouseEmigration A b1; bd-i:PreservedIncomeCapitalInsuranceOwnHouseEmigrationFairValue JN eq(b3,2); bd-i:PreservedIncomeCapitalInsuranceOwnHouseEmigrationInOwnManagement JN eq(b3,1); bd-i:PreservedIncomeCapitalInsuranceOwnHouseEmigrationInsuranceCompanyName T t1; bd-i:PreservedIncomeCapitalInsuranceOwnHouseEmigrationPolicyNumber T t2; bd-i:PreservedIncomeCapitalInsuranceOwnHouseEmigrationPremiumsPaid JN eq(b3,3)"},
    {"bd-t:PreservedIncomeProvisionsClaimSpecification", "leeg:t3!=b",
     "bd-i:PreservedIncomeProvisionsClaimEmigration A b1; bd-i:PreservedIncomeProvisionsClaimFairValue JN eq(b3,2); bd-i:PreservedIncomeProvisionsClaimInOwnManagement JN eq(b3,1); bd-i:PreservedIncomeProvisionsClaimInsuranceCompanyNameEmigration T t1; bd-i:PreservedIncomeProvisionsClaimPolicyNumberEmigration T t2; bd-i:PreservedIncomeProvisionsClaimPremiumsPaid JN eq(b3,3)"},
    {"bd-t:PreservedIncomeSpecification", "",
     "bd-i:PreservedIncomeDescription T t1; bd-i:PreservedIncomeAmount A pi"},
    {"bd-t:TaxationElsewhereBox1IncomeSportsmenAndArtistsSpecification", "leeg:b1+b2=0",
     "bd-i:TaxationElsewhereBox1IncomeSportsmenAndArtistsIncomeAmount A! b2; bd-i:TaxationElsewhereBox1IncomeSportsmenAndArtistsIncomeCountryCode T t2; bd-i:TaxationElsewhereBox1IncomeSportsmenAndArtistsIncomeDescription T t1; bd-i:TaxationElsewhereBox1IncomeSportsmenAndArtistsIncomeTaxAmount A b1"},
    {"bd-t:TaxationElsewhereBox1IncomeDividendInterestAndRoyaltiesSpecification", "",
     "bd-i:TaxationElsewhereBox1IncomeDividendInterestAndRoyaltiesCountryCode T t2; bd-i:TaxationElsewhereBox1IncomeDividendInterestAndRoyaltiesDescription T t1; bd-i:TaxationElsewhereBox1IncomeDividendInterestAndRoyaltiesIncomeAmount A b2; bd-i:TaxationElsewhereBox1IncomeDividendInterestAndRoyaltiesTaxAmount A b3"},
    {"bd-t:TaxationElsewhereBox1IncomeOtherExemptionMethodSpecification", "",
     "bd-i:TaxationElsewhereBox1IncomeOtherAmountExemptionMethod A b2; bd-i:TaxationElsewhereBox1IncomeOtherCountryCodeExemptionMethod T t2; bd-i:TaxationElsewhereBox1IncomeOtherDescriptionExemptionMethod T t1"},
    {"bd-t:TaxationElsewhereBox1IncomeWageAndPensionSpecification", "",
     "bd-i:TaxationElsewhereBox1IncomeWageAndPensionCountryCode T t2; bd-i:TaxationElsewhereBox1IncomeWageAndPensionDescription T t1; bd-i:TaxationElsewhereBox1IncomeWageAndPensionIncomeAmount A! b2; bd-i:TaxationElsewhereBox1IncomeWageAndPensionTaxAmount A b5"},
    {"bd-t:TaxationElsewhereBox2IncomeSpecification", "",
     "bd-i:TaxationElsewhereBox2IncomeAmount A b2 ~; bd-i:TaxationElsewhereBox2IncomeCountryCode T t2; bd-i:TaxationElsewhereBox2IncomeDescription T t1 ~; bd-i:TaxationElsewhereBox2IncomeTaxAmount A b1"},
    {"bd-t:TaxationElsewhereBox3SetoffSpecification", "leeg:b2+b3=0",
     "bd-i:TaxationElsewhereBox3SetoffAmount A! b2; bd-i:TaxationElsewhereBox3SetoffCountryCode T t2; bd-i:TaxationElsewhereBox3SetoffDescription T t1; bd-i:TaxationElsewhereBox3SetoffTaxAmount A b3"},
    {"bd-t:TaxationElsewhereBox3ImmovablePropertyDeductionSpecification", "leeg:b6=0",
     "bd-i:TaxationElsewhereBox3ImmovablePropertyDeductionAssets A b6; bd-i:TaxationElsewhereBox3ImmovablePropertyDeductionCountryCode T t2; bd-i:TaxationElsewhereBox3ImmovablePropertyDeductionDescripton T t1; bd-i:TaxationElsewhereBox3ImmovablePropertyDeductionValue A b8; bd-i:TaxationElsewhereBox3ReductionAssetImmovablePropertyDebt A b7"},
    {"bd-t:PrivateWithdrawalsOtherSpecification", "",
     "bd-i:PrivateWithdrawalOtherAmount A b2; bd-i:PrivateWithdrawalOtherDescription T t1"},
    {"bd-t:PrivateWithdrawalInKindGoodsSpecification", "",
     "bd-i:PrivateWithdrawalKindGoodsDescription T t1; bd-i:PrivateWithdrawalKindGoodsBookValue A b1; bd-i:PrivateWithdrawalKindGoodsTransferPrice A b2; bd-i:MethodCalculatingTransferPriceKindGoods T nv"},
    {"bd-t:CarPrivateUseSpecification", "leeg:b11!=0|b6<=0",
     "bd-i:CarPrivateUseCalculated A! b9; bd-i:CarPrivateUseCataloguePrice A b1; bd-i:CarPrivateUseExpensesChargesTaxpayersOwnExpense A b3; bd-i:CarPrivateUseKilometreRecordsExists JN t5; bd-i:CarPrivateUsePeriodEndDate D cd(t3); bd-i:CarPrivateUsePeriodStartDate D cd(t2); bd-i:CarPrivateUseRegistration T kent(t4)"},
    {"bd-t:CarPrivateUseSpecialSituationsSpecification", "",
     "bd-i:CarPrivateUseSpecialSituationsAmount A b3; bd-i:CarPrivateUseSpecialSituationsDescription T t1"},
    {"bd-t:AgriculturalLandPrivateWithdrawalSpecification", "",
     "bd-i:LandRegistryDetailsMunicipality T t1; bd-i:LandRegistryDetailsSectionNumber T t2; bd-i:WithdrawingDueToTransferLandToPrivateAmount A b1; bd-i:WithdrawalDate D t4; bd-i:PlotOfLandBookValue A b2"},
    {"bd-t:LandDisposalSpecification", "",
     "bd-i:LandRegistryDetailsMunicipality T t1 ~; bd-i:LandRegistryDetailsSectionNumber T t2 ~; bd-i:LandRegistryDetailsArea T t3; bd-i:SectionSoldBookValue A! b2; bd-i:ParcelDisposedSalesPrice A! b1; bd-i:LandDisposalDate D t4"},
    {"bd-t:NationalAgriculturalStandardsDeviationSpecification", "",
     "bd-i:NationalAgriculturalStandardsDeviationAmount A b3; bd-i:NationalAgriculturalStandardsDeviationDescription T t1"},
    {"bd-t:CostsWagesNonDeductibleOrLimitedExemptedSpecification", "",
     "bd-i:CostsAndWagesNonDeductibleOrLimitedExemptedDescription T t1; bd-i:CostsAndWagesNonDeductibleOrLimitedExemptedAmount A b3"},
    {"bd-t:PenaltiesNonDeductibleSpecification", "",
     "bd-i:PenaltiesNonDeductibleDescription T t1; bd-i:PenaltiesNonDeductibleTotal A b3"},
    {"bd-t:SeafaringProfitSpecification", "",
     "bd-i:NetTonnageShip A b2; bd-i:ProfitRatePerShipPerDay T rk(p2); bd-i:SeafaringProfitShipTonnage A b3; bd-i:ShipExploitationDaysCount A b4; bd-i:ShipName T t1; bd-i:ShipParticipatingInterestPercentage P p1; bd-i:TravelFlagCountry T t2"},
    {"bd-t:BusinessAssetEnvironmentalEnergyInvestmentSpecification", "",
     "bd-i:BusinessAssetEnvironmentalEnergyInvestmentDescription T t1; bd-i:BusinessAssetInvestmentAmount A b1; bd-i:BusinessAssetMaximumInvestmentAmount A b6 ?b6>0; bd-i:BusinessAssetEnvironmentalEnergyInvestmentPaidThisFinancialYear A b2; bd-i:BusinessAssetEnvironmentalEnergyInvestmentNotificationNumber T t3; bd-i:BusinessAssetEnvironmentalEnergyInvestmentPercentage Q p1; bd-i:BusinessAssetEnvironmentalEnergyInvestmentAllowancePerInvestmentAmount A b3; bd-i:BusinessAssetEnvironmentalEnergyInvestmentAllowanceThisFinancialYear A b4; bd-i:BusinessAssetEnvironmentalEnergyInvestmentInitialStartingDate D t2"},
    {"bd-t:DoubleTaxationAvoidanceSetoffMethodSpecification", "",
     "bd-i:DoubleTaxationAvoidanceSetoffMethodCountry T t1; bd-i:DoubleTaxationAvoidanceSetoffMethodGrossDividend A b4; bd-i:DoubleTaxationAvoidanceSetoffMethodGrossInterest A b5; bd-i:DoubleTaxationAvoidanceSetoffMethodGrossRoyalties A b6; bd-i:DoubleTaxationAvoidanceSetoffMethodOtherGrossAmounts A b7; bd-i:DoubleTaxationAvoidanceSetoffMethodDeductibleCosts A b1; bd-i:DoubleTaxationAvoidanceSetoffMethodForeignTaxThisFinancialYear A b2; bd-i:DoubleTaxationAvoidanceSetoffMethodCarryForwardAmount A b3"},
    {"bd-t:ForeignTaxExemptionMethodProfitSpecification", "",
     "bd-i:ExemptionMethodCountry T t2; bd-i:ExemptionMethodProfitComponent T t1; bd-i:ExemptionMethodProfitNationalCurrency A b1 $t4; bd-i:ExchangeRateExemptionMethod T vh(t3); bd-i:ProfitEuroExemptionMethod A b2; bd-i:ExemptionMethodForwardedProfitOrLossToOvertake A! b3"},
};
// clang-format on

}  // namespace

namespace {

// The year that the sources pb and pe add to a period, whose text holds only days and months.
// Dates taken straight from a column, or through cd, do not use it.
const QString kJaar = QStringLiteral("2021");

// Says for which taxpayer a fact is written. It lets one column feed different elements: in
// AssetsOtherSpecification p1 goes to the foreign interest element under @b and to the domestic
// one under @d.
enum class TSet : uint8_t { Altijd, Buitenland, Binnenland };

// One fact of a definition after parsing. LeesFeit fills it once; after that it is only read,
// while the source and the condition stay text that is interpreted for each row.
struct TFeitDef {
    // Looked up as a concept within the tuple being written, unless elders is set.
    QString naam;
    QString soort;  // T, A, V, JN, D, P, Q
    // Passed on to the writers for amounts, decimals, percentages, texts and yes/no values.
    // WriteDate takes no such argument, so an exclamation mark behind D would have no effect.
    bool geforceerd = false;
    // The source as it stands in the table, for example "b3" or "eq(b3,2)". Which sources are
    // understood depends on the kind: the numeric kinds and the text kinds each have their own
    // list in SchrijfSpecificatieTuple.
    QString bron;
    TSet set = TSet::Altijd;
    // Without its question mark. Empty means that there is no condition, and this must be tested
    // before calling Voorwaarde, because an empty expression has no operator and makes Test throw.
    QString voorwaarde;
    QString valuta;  // the column of the original currency
    // Set by "~". The concept is then found by BegripElders on its name alone, because a lookup
    // within the current tuple is not the one wanted.
    bool elders = false;
};

// A tuple's parsed definition, owned by the static hash in Definities() and shared by all rows of
// that tuple.
struct TTupleDef {
    // Still carries its prefix. SchrijfSpecificatieTuple compares with "leeg:" and "geen:" and
    // then skips five characters, the length of both. A new kind of guard needs its own branch
    // there, since a text with another prefix matches neither.
    QString wacht;
    // The order is significant: the facts are written in the order of this list, which is the
    // order of the table text.
    std::vector<TFeitDef> feiten;
};

// Parses one fact. The first three parts are fixed by position (element, kind, source); the
// options after them may come in any order. A malformed text raises ETavFout with the whole fact
// in the message, so that the faulty table entry can be found.
TFeitDef LeesFeit(const QString& tekst)
{
    // Splitting the table text on semicolons leaves a blank in front of each fact but the first.
    // simplified() removes it; otherwise the first part would be empty and every field would shift
    // by one place.
    const QStringList delen = tekst.simplified().split(QLatin1Char(' '));
    if (delen.size() < 3) throw ETavFout(QStringLiteral("TIDeclDJ: tupledefinitie onjuist: ") + tekst);
    TFeitDef f;
    f.naam = delen[0];
    f.soort = delen[1];
    // The mark is taken off so that the later comparisons see the bare kind: "A!" becomes kind "A"
    // with geforceerd true, and "JN!" would become "JN".
    if (f.soort.endsWith(QLatin1Char('!'))) {
        f.geforceerd = true;
        f.soort.chop(1);
    }
    f.bron = delen[2];
    // Each option is recognised by its first character or its whole text. An unknown one throws
    // instead of being ignored, so that a typing error cannot silently drop a condition or a
    // currency. When @b and @d are both given, the last one counts.
    for (int i = 3; i < delen.size(); ++i) {
        const QString& d = delen[i];
        if (d == QLatin1String("@b")) f.set = TSet::Buitenland;
        else if (d == QLatin1String("@d")) f.set = TSet::Binnenland;
        else if (d.startsWith(QLatin1Char('?'))) f.voorwaarde = d.mid(1);
        else if (d.startsWith(QLatin1Char('$'))) f.valuta = d.mid(1);
        else if (d == QLatin1String("~")) f.elders = true;
        else throw ETavFout(QStringLiteral("TIDeclDJ: tupledefinitie onjuist: ") + tekst);
    }
    return f;
}

// The parsed table, keyed by tuple name. It is built at the first call and never changed
// afterwards, so references into it stay valid while the program runs.
const QHash<QString, TTupleDef>& Definities()
{
    // Initialising a local static runs once, also when several threads arrive together. If
    // LeesFeit throws, the hash is not kept and the next call tries again. One malformed entry
    // therefore blocks the writing of every tuple in this table, not only its own.
    static const QHash<QString, TTupleDef> defs = [] {
        QHash<QString, TTupleDef> h;
        for (const TTupleTabelRij& r : kTuples) {
            TTupleDef d;
            d.wacht = QLatin1String(r.wacht);
            // Empty parts are skipped, so a semicolon directly at the end of a definition does no
            // harm. A part holding only a blank is not empty and would make LeesFeit throw.
            for (const QString& f : QString::fromLatin1(r.feiten).split(QLatin1Char(';'), Qt::SkipEmptyParts))
                d.feiten.push_back(LeesFeit(f));
            // insert replaces an existing entry, so tuple names have to be unique in kTuples: of
            // two rows with the same name only the later one would be used, while
            // SpecificatieTupleNamen would still list both.
            h.insert(QLatin1String(r.tuple), std::move(d));
        }
        return h;
    }();
    return defs;
}

// Column tN or bN of the row; `ok` false for another operand.
int Kolom(const QString& operand, QChar soort, bool& ok)
{
    // The length is tested first, so that operand[0] is not read from an empty text. "b11" asked
    // for with 'b' passes and gives 11; "t1" asked for with 'b' fails on its letter.
    ok = operand.size() >= 2 && operand[0] == soort;
    // toInt sets ok to false again when the rest is not a number, as in "bx". Only the form is
    // checked here, so a definition has to stay within the columns that the row has. On failure
    // the result is 0, which callers must not use.
    const int k = ok ? operand.mid(1).toInt(&ok) : 0;
    return k;
}

// Reads a text column by its operand. It is also the last resort for the text kinds in
// SchrijfSpecificatieTuple, so that a source which nothing recognises ends here in an exception.
QString Tekstkolom(const TSpecRegel& r, const QString& operand)
{
    bool ok = false;
    const int k = Kolom(operand, QLatin1Char('t'), ok);
    // An operand that is no text column is a mistake in the table and not in the taxpayer's data,
    // hence an exception and not a return value.
    if (!ok) throw ETavFout(QStringLiteral("TIDeclDJ: geen tekstkolom: ") + operand);
    return r.T(k);
}

// A sum of amount columns ("b2+b3") as an extended value.
long double Bedragen(const TSpecRegel& r, const QString& operand)
{
    // Adding up in long double keeps the sum itself clear of integer overflow, whatever the size
    // of the separate amounts.
    long double som = 0;
    // A single column is a sum of one term, so the same function serves "b3" and "b2+b3". With b2
    // = 40 and b3 = 60 the latter gives 100.
    for (const QString& deel : operand.split(QLatin1Char('+'))) {
        bool ok = false;
        const int k = Kolom(deel, QLatin1Char('b'), ok);
        if (!ok) throw ETavFout(QStringLiteral("TIDeclDJ: geen bedragkolom: ") + deel);
        // Amounts count with their sign. A guard such as "b1+b2=0" thus tests the total and not
        // each column by itself.
        som += r.B(k);
    }
    return som;
}

// Evaluates one comparison of a condition for one row. The left side decides the type: an operand
// starting with "t" is compared as text, anything else is added up as amounts.
bool Test(const TSpecRegel& r, const QString& test)
{
    // The two-character operators must come before the single ones. If "=" were tried first on
    // "b6<=0", the left side would become "b6<", which is no amount column, and Bedragen would
    // throw.
    static const char* const ops[] = {"!=", "<=", ">=", "=", "<", ">"};
    for (const char* op : ops) {
        const int i = test.indexOf(QLatin1String(op));
        // indexOf gives -1 when the operator does not occur and 0 when nothing stands before it.
        // Neither yields a left operand, so the next operator is tried.
        if (i <= 0) continue;
        const QString links = test.left(i);
        // Everything behind the operator, taken literally. For "t3!=d" the operator is found at
        // position 2, so the right side starts at position 4 and is "d".
        const QString rechts = test.mid(i + static_cast<int>(qstrlen(op)));
        const QString o = QLatin1String(op);
        if (links.startsWith(QLatin1Char('t'))) {
            // The comparison is exact and case-sensitive: for "t3!=d" a column holding "D" counts
            // as different. Blanks are not trimmed either.
            const bool gelijk = Tekstkolom(r, links) == rechts;
            // For texts only "=" and "!=" have a meaning, and the definitions use no other
            // operator with a text column.
            return o == QLatin1String("=") ? gelijk : !gelijk;
        }
        const long double a = Bedragen(r, links);
        // The right side has to be a whole number; toInt gives 0 for a text it cannot read.
        const long double b = rechts.toInt();
        if (o == QLatin1String("=")) return a == b;
        if (o == QLatin1String("!=")) return a != b;
        if (o == QLatin1String("<=")) return a <= b;
        if (o == QLatin1String(">=")) return a >= b;
        if (o == QLatin1String("<")) return a < b;
        return a > b;
    }
    // Reached when no operator was found with something in front of it, for instance for an empty
    // test.
    throw ETavFout(QStringLiteral("TIDeclDJ: voorwaarde onjuist: ") + test);
}

// True as soon as one of the tests holds; the tests behind it are then not evaluated.
bool Voorwaarde(const TSpecRegel& r, const QString& expr)
{
    // The guard of CarPrivateUseSpecification, "b11!=0|b6<=0", shows the effect. With b11 = 0 and
    // b6 = 0 the first test fails and the second holds, so the result is true and the tuple stays
    // empty. With b11 = 0 and b6 = 500 both fail and the facts are written.
    for (const QString& t : expr.split(QLatin1Char('|')))
        if (Test(r, t)) return true;
    return false;
}

// The argument of a source "naam(arg)".
QString Argument(const QString& bron) { return bron.mid(bron.indexOf(QLatin1Char('(')) + 1).chopped(1); }

// The first concept of that element name, whatever tuple holds it.
int BegripElders(const QString& naam)
{
    // The names in the concept table are compared as bytes, so the name is converted once before
    // the scan. The scan runs in table order, which decides the outcome when several tuples have
    // an element of this name.
    const QByteArray n = naam.toLatin1();
    for (const TXbrlRecord& r : xbrldata::Begrippentabel)
        if (n == r.Naam) return r.Id;
    throw ETavFout(QStringLiteral("TIDeclDJ: begrip onbekend = ") + naam);
}

// Builds the message for an investment whose notification number has the wrong form. The text is
// cut after each step, so that a long description cannot push out the explanation or the number.
QString MeldingsnummerMelding(const QString& omschrijving, const QString& nummer)
{
    // The fixed opening takes 40 characters, which leaves 79 for the description; of a description
    // of 100 characters the last 21 are dropped.
    QString m = (QStringLiteral("Foutief meldingsnummer bij investering: ") + omschrijving).left(119);
    // This sentence has 41 characters and 119 + 41 = 160, so it fits entirely, even behind a
    // description that was cut. Lengthening it means raising this limit and the next one.
    m = (m + QStringLiteral(". Moet zijn E of M met 9 cijfers, is nu: ")).left(160);
    // With the longest possible text in front, 239 - 160 = 79 characters remain for the number as
    // it was entered.
    return (m + nummer).left(239);
}

}  // namespace

// Writes one tuple for each row present in SpecificatieRegels(). The rows are not collected here,
// so they must already belong to this kind of tuple when this is called.
bool TIDeclDJ::SchrijfSpecificatieTuples(int tupleId)
{
    // The count is taken once, before the first row is written.
    const int n = SpecificatieRegels().AantalSpecificatieRegels;
    // Rows are numbered from 1, and their order is the order of the tuples. The first failure ends
    // the loop, leaving the later rows unwritten. Without rows the result is true.
    for (int i = 1; i <= n; ++i)
        if (!SchrijfSpecificatieTuple(i, tupleId)) return false;
    return true;
}

// Interprets the definition of a tuple for one row: default names, guard, opening, facts, closing.
// False means that a write, Push or Pull failed. True can also mean that the guard suppressed the
// tuple. Mistakes in the definition itself raise ETavFout.
bool TIDeclDJ::SchrijfSpecificatieTuple(int regel, int tupleId)
{
    const QString tuple = BegripNaam(tupleId);
    const auto it = Definities().constFind(tuple);
    // A tuple without a definition is an error of the program. Going on would leave out the
    // taxpayer's data unnoticed.
    if (it == Definities().constEnd()) throw ETavFout(QStringLiteral("TIDeclDJ: geen tupledefinitie voor ") + tuple);
    const TTupleDef& def = *it;
    // A reference that can be changed, because the default names below are stored in the row
    // itself.
    TSpecRegel& r = SpecRegel(regel);

    // Default names that the receiver requires; they stay in the row.
    if (tuple == QLatin1String("bd-t:PreviousWorkSpecification") && (r.B(1) != 0 || r.B(2) != 0) && r.T(1).isEmpty())
        r.ZetT(1, QStringLiteral("Niet ingevuld"));
    // Unlike the default above, this one does not look at the amounts: an empty description is
    // replaced even when b3 is 0. Both defaults come before the guard and the facts, so that these
    // already read the replaced text.
    if (tuple == QLatin1String("bd-t:NationalAgriculturalStandardsDeviationSpecification") && r.T(1).isEmpty())
        r.ZetT(1, QStringLiteral("xx"));

    // This guard has to be tested before Push, since after it the tuple would already be open. The
    // result is true because leaving out the row is no failure, and the loop over the rows has to
    // go on.
    if (def.wacht.startsWith(QLatin1String("geen:")) && Voorwaarde(r, def.wacht.mid(5))) return true;
    // From here on the tuple is open, and each successful return goes through Pull. A fact that
    // fails returns false without closing it; SchrijfSpecificatieTuples then writes no further
    // rows.
    if (!Push(tupleId)) return false;
    // Allows tuples to pick their own rows. A row with "b" in t3 gives
    // PreservedIncomeProvisionsClaimSpecification its facts, whereas under
    // PreservedIncomeCapitalInsuranceOwnHouseEmigrationSpecification, guarded by "t3!=d", it would
    // only be opened and closed.
    if (def.wacht.startsWith(QLatin1String("leeg:")) && Voorwaarde(r, def.wacht.mid(5))) return Pull(tupleId);

    const int p = Persoon();
    // For a C-form the answer is the same for each row, but for an M-form it can differ from row
    // to row. Column b3 is a marker here and no amount. That causes no conflict, because the two
    // tuples with @b or @d facts, AssetsOtherSpecification and DebtsOtherPropertySpecification, do
    // not write b3; for other tuples the outcome has no effect.
    const bool buitenland = RekenToestand().IsCBiljet[p] || (RekenToestand().IsMBiljet[p] && r.B(3) == 1);
    for (const TFeitDef& f : def.feiten) {
        // Facts for the other kind of taxpayer are passed over before their concept is looked up
        // or their source is read. A domestic row of AssetsOtherSpecification thus writes p1 and
        // b2 to the domestic elements only, and p2 not at all.
        if (f.set == TSet::Buitenland && !buitenland) continue;
        if (f.set == TSet::Binnenland && buitenland) continue;
        // The same element name can occur in more than one tuple, so normally the tuple is part of
        // the lookup.
        const int id = f.elders ? BegripElders(f.naam) : Begrip(f.naam.toLatin1().constData(), tupleId);
        // A condition that fails does not skip the fact here. The outcome goes to the write
        // function as an argument, and the source is still read, so it must be valid for such rows
        // too.
        const bool cond = f.voorwaarde.isEmpty() || Voorwaarde(r, f.voorwaarde);
        const QString& b = f.bron;

        // The number is reported only when it is valid neither as an E number nor as an M number.
        // The message does not stop the writing: the fact follows as usual. Column t3 is fixed
        // here and equals the source in the definition, so a change of that column has to be made
        // in both places.
        if (f.naam == QLatin1String("bd-i:BusinessAssetEnvironmentalEnergyInvestmentNotificationNumber") &&
            MeldingsnummerOngeldig(r.T(3), QStringLiteral("E")) && MeldingsnummerOngeldig(r.T(3), QStringLiteral("M")))
            AddMessage(0, MeldingsnummerMelding(r.T(1), r.T(3)));

        // The numeric kinds share one way of finding the value and differ only in the write
        // function. This branch always ends in a continue or a return, so the text part below sees
        // only the other kinds.
        if (f.soort == QLatin1String("A") || f.soort == QLatin1String("V") || f.soort == QLatin1String("P") ||
            f.soort == QLatin1String("Q")) {
            long double w = 0;
            // Special sources are compared before the general case, since Bedragen accepts nothing
            // but bN columns and throws on the rest. As an example of pi: with b1 = 100 and b2 =
            // 50 a C-form filer gets 100 and anyone else, M-form included, 150.
            if (b == QLatin1String("nv")) w = NoValueNum;
            else if (b == QLatin1String("pi")) w = RekenToestand().IsCBiljet[p] ? r.B(1) : Bedragen(r, QStringLiteral("b1+b2"));
            else if (b == QLatin1String("p1")) w = r.Percentage1;
            else if (b == QLatin1String("p2")) w = r.Percentage2;
            else if (b.startsWith(QLatin1String("i64("))) w = static_cast<long double>(TekstNaarInt64(Tekstkolom(r, Argument(b))));
            else w = Bedragen(r, b);

            // An amount in its original currency carries that currency's unit.
            bool valuta = false;
            // Only a fact with a "$" option comes here; in the table that is
            // ExemptionMethodProfitNationalCurrency, with its code in t4.
            if (!f.valuta.isEmpty()) {
                const QString code = Tekstkolom(r, f.valuta).trimmed();
                // A blank code is treated like "EUR": the amount is written without a currency of
                // its own. With "USD" the write is enclosed by OriginalCurrencyStart and
                // OriginalCurrencyEnd.
                if (code != QLatin1String("EUR") && !code.isEmpty()) {
                    // A code that is not three letters is reported and its amount left out.
                    if (!OriginalCurrencyStart(code, r.T(1))) continue;
                    // Remembers that the start succeeded, so that the end is called only as its
                    // counterpart.
                    valuta = true;
                }
            }
            bool ok = false;
            // All four writers receive the same arguments; V differs from A in going to the
            // previous year, which is how one element can carry both years in one tuple.
            if (f.soort == QLatin1String("A")) ok = WriteInt(cond, id, w, f.geforceerd);
            else if (f.soort == QLatin1String("V")) ok = WriteIntVJ(cond, id, w, f.geforceerd);
            else if (f.soort == QLatin1String("P")) ok = WriteDec(cond, id, w, f.geforceerd);
            else ok = WritePerc(cond, id, w, f.geforceerd);
            // Comes before the test of ok, so that the currency is also ended when the write
            // failed.
            if (valuta) OriginalCurrencyEnd();
            if (!ok) return false;
            continue;
        }

        // Stays empty when a source yields nothing, as with elf for a number that fails its test.
        // The sources are tried in turn and what remains goes to Tekstkolom. Of rk only "rk(p2)"
        // is known, so "rk(p1)" would raise an exception there.
        QString t;
        // Yes/no elements have their own marker for "no value", so the kind decides which one is
        // used. The cut for ab falls at the end: with 100 characters in t1 and 80 in t3 the joined
        // text has 181, and the last 22 are lost.
        if (b == QLatin1String("nv")) t = QLatin1String(f.soort == QLatin1String("JN") ? NoValueJN : NoValueStr);
        else if (b == QLatin1String("ab")) t = (r.T(1) + QLatin1Char(' ') + r.T(3)).left(159);
        else if (b.startsWith(QLatin1String("pb("))) t = PeriodeBeginDatum(Tekstkolom(r, Argument(b)), kJaar);
        else if (b.startsWith(QLatin1String("pe("))) t = PeriodeEindDatum(Tekstkolom(r, Argument(b)), kJaar);
        else if (b.startsWith(QLatin1String("cd("))) ControleerDatum(Tekstkolom(r, Argument(b)), id, t);
        else if (b.startsWith(QLatin1String("elf("))) {
            // A number that fails the 11-test is left out without a message; t then simply remains
            // empty.
            const QString nr = Tekstkolom(r, Argument(b));
            if (IsGeldigElfproefNummer(nr)) t = nr;
        } else if (b.startsWith(QLatin1String("kent(")))
            t = HoudTekens(Tekstkolom(r, Argument(b)), TTekenSet::Bereik('0', '9').VoegBereik('A', 'Z').VoegBereik('a', 'z'));
        else if (b.startsWith(QLatin1String("vh("))) t = VerhoudingTekst(Tekstkolom(r, Argument(b)));
        else if (b == QLatin1String("rk(p2)")) t = RealNaarTekstKomma(4, 2, r.Percentage2);
        else if (b.startsWith(QLatin1String("eq("))) {
            // Argument takes "b3,2" out of "eq(b3,2)", and the comma separates the column from the
            // number to compare with.
            const QStringList a = Argument(b).split(QLatin1Char(','));
            // In the preserved-income tuples three facts test b3 against 1, 2 and 3. At most one
            // of them can be "j": b3 = 2 gives "j" for the fair value and "n" for the other two,
            // and b3 = 0 gives "n" three times.
            t = JNTekst(Bedragen(r, a.value(0)) == a.value(1).toInt());
        } else if (b.startsWith(QLatin1String("jj("))) t = JNTekst(Tekstkolom(r, Argument(b)) == QLatin1String("j"));
        else t = Tekstkolom(r, b);

        // The kind now selects the write function. LeesFeit does not check kinds, so an unknown
        // one is noticed only here, when a row of its tuple is written.
        bool ok = false;
        if (f.soort == QLatin1String("T")) ok = WriteStr(t, cond, id, f.geforceerd);
        else if (f.soort == QLatin1String("JN")) ok = WriteJN(t, cond, id, f.geforceerd);
        else if (f.soort == QLatin1String("D")) ok = WriteDate(t, cond, id);
        else throw ETavFout(QStringLiteral("TIDeclDJ: soort onbekend: ") + f.soort);
        // Returns at once with the tuple still open; the facts after this one are not attempted.
        if (!ok) return false;
    }
    // The regular end of a tuple. Its result is passed on, so a failure to close also stops the
    // loop over the rows.
    return Pull(tupleId);
}

// Gives the names of the tuples that SchrijfSpecificatieTuple can write, in the order of the
// table.
QStringList SpecificatieTupleNamen()
{
    QStringList r;
    // Reads kTuples and not Definities(), because a QHash has no fixed order. It also means that
    // nothing is parsed, so a malformed fact does not show up here.
    for (const TTupleTabelRij& t : kTuples) r << QLatin1String(t.tuple);
    return r;
}
