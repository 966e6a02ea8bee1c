// The declaration's income, own-home, box-2, box-3 and deduction sections:
// which of the four places each fact reads (the person's block, the joint
// block, section 0 or the period table), the thresholds, forced values and
// conditions of the groups, and the rows they file.
#include "declfixture.h"

#include "calc/aangiftetabellen.h"
#include "calc/steps/lijfrentepremies.h"

#include <gtest/gtest.h>

namespace {

using xbrltest::Aantal;
using xbrltest::BouwDecl;
using xbrltest::TUitkomst;
using xbrltest::Waarden;

QStringList L(std::initializer_list<const char*> w)
{
    QStringList r;
    for (const char* s : w) r << QLatin1String(s);
    return r;
}
QString Meldingen(const TUitkomst& u) { return u.MeldingTeksten().join(QLatin1Char('\n')); }

class DeclSectiesTest : public xbrltest::DeclaratieTest {
protected:
    void SetUp() override
    {
        DeclaratieTest::SetUp();
        ResetAangifteTabellen();
        BerekeningsvariantGegevens().HuwelijkseSituatie = 4;
    }
    void TearDown() override
    {
        ResetAangifteTabellen();
        DeclaratieTest::TearDown();
    }
    static void Vlaggen(int sectie, int blok, std::initializer_list<int> vlaggen)
    {
        for (int v : vlaggen) RubriekVlag(sectie, blok, v) = 1;
    }
    static void Antwoord(int p, int n, const char* a) { ZetPersoonAntwoord(p, pr::EerstePersoonAntwoord + n, QLatin1String(a)); }
    // The period table of the person's period kind `soort` points at section s, block b.
    static void Periode(int p, int soort, int s, int b)
    {
        TRekenZijArrays& zij = RekenGegevens().Zij;
        const int rij = PeriodeRij(soort) - 10;
        zij.SectieBlokKeuze(p, rij, 0) = s;
        zij.SectieBlokKeuze(p, rij, 1) = b;
        zij.SectieBlokKeuze(p, rij, 2) = 0;
    }
};

// Fiscal partners in section 1: every item gets a value that tells where it
// was read: 1xxxx the person's block, 2xxxx the joint block, 3xxxx section 0,
// 4xxxx the period table.
TEST_F(DeclSectiesTest, ElkFeitLeestZijnEigenBron)
{
    FiscalePartners();
    Vlaggen(1, 0, {19, 22, 23, 24, 28, 29, 30, 31, 32, 36, 37, 38, 39, 42, 43, 51});
    Periode(0, 0, 2, 0);
    for (int n : {422, 444, 47, 118, 128, 131, 139, 142, 158, 173, 187, 193, 2, 836, 274, 233, 397, 363, 345, 384, 385,
                  809, 392, 375, 399, 491, 301, 243, 103, 74, 71, 148, 330}) {
        Item(1, 0, n) = 10000 + n;
        Item(1, 2, n) = 20000 + n;
        Item(0, 0, n) = 30000 + n;
        Item(2, 0, n) = 40000 + n;
    }
    Invoer(0, 6373) = 5373;

    const TUitkomst u = BouwDecl();
    ASSERT_TRUE(u.ok) << Meldingen(u).toStdString();
    struct {
        const char* feit;
        const char* waarde;
    } const gevallen[] = {
        {"bd-i:IncomeThresholdTaxpayer", "10422"},
        {"bd-i:OverallIncome", "10444"},
        {"bd-i:EmployedPersonsTaxCreditTotalAmount", "10047"},
        {"bd-i:PremiumsAnnuitiesPaidTotal", "10128"},
        {"bd-i:PremiumBase", "5373"},
        {"bd-i:CapitalBenefitsWideRevaluation", "10103"},
        {"bd-i:OwnHousePrincipalResidenceRentalValueTotal", "20131"},
        {"bd-i:OwnHouseIncomeSharePartyFilingTaxReturn", "10139"},
        {"bd-i:OwnHouseExemptionAmountCapitalInsuranceSavingsAccountParticipatingInterestAccount", "20142"},
        {"bd-i:OwnHouseDeductibleNonOrMinorAcquisitionDebtTotal", "20330"},
        {"bd-i:OwnHouseDeductibleNonOrMinorAcquisitionDebtPartyFilingTaxReturnPartAmount", "10330"},
        // Item 2 of section 0 is filled: the acquisition debt of section 0.
        {"bd-i:OwnHouseAcquisitionDebtTotal", "30836"},
        // Item 173 of the joint block is not 1: the sale from the joint block.
        {"bd-i:OwnHouseDebtSoldOwnHouse", "20158"},
        {"bd-i:SubstantialInterestRegularBenefitsGrossTotal", "20187"},
        {"bd-i:SubstantialInterestBenefitsSharePartyFilingTaxReturn", "10193"},
        {"bd-i:AssetsAndLiabilitiesPrivateTaxFreeAllowance", "40274"},
        {"bd-i:CashValueTotal", "40233"},
        {"bd-i:MaintenanceObligationsPeriodicPaymentsPartyFilingTaxReturnPart", "10397"},
        {"bd-i:MaintenanceObligationsPeriodicPaymentsTotal", "20397"},
        {"bd-i:ExtraordinaryExpenditureHealthDeductibleTotalAmount", "20363"},
        {"bd-i:ExtraordinaryExpenditureHealthDeductibleAmountPartyFilingTaxReturnPart", "10363"},
        {"bd-i:DietExpenses", "20345"},
        {"bd-i:TrainingExpensesDeductionPartyFilingTaxReturnPart", "10384"},
        {"bd-i:TrainingExpensesTaxReturnDeductionTotal", "20384"},
        {"bd-i:TrainingExpensesDeductibleAmount", "30384"},
        {"bd-i:TrainingExpensesThreshold", "30385"},
        {"bd-i:LoanFinalStudyYearDeductableAmountTotal", "30809"},
        {"bd-i:GiftsBalanceDeductibleTotalPartyFilingTaxReturn", "10392"},
        {"bd-i:GiftsBalanceDeductibleTotal", "20392"},
        {"bd-i:GiftsOtherMaximumDeductibleAmount", "20375"},
        {"bd-i:PersonDependentDeductionRemainderPreviousYears", "10399"},
        {"bd-i:PersonDependentDeductionRemainderTotal", "20399"},
        {"bd-i:LifecycleLeaveReduction", "10491"},
        {"bd-i:GreenInvestmentsTotal", "20301"},
        {"bd-i:GreenInvestmentsExemptionBeforeAllocation", "20243"},
        {"bd-i:GreenInvestmentsExemptionTaxpayerPartyShare", "10243"},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(Waarden(u, QLatin1String(g.feit)), L({g.waarde})) << g.feit;
    // The current-year and previous-year totals of the same element.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:ImmovablePropertyInConnectionWithResultsFromActivitiesTotal")),
              L({"10074", "10071"}));
}

TEST_F(DeclSectiesTest, DrempelVanOverigeBezittingen)
{
    RubriekVlag(0, 0, 22) = 1;
    Kaart("0340.00", {.tekst = QStringLiteral("Machine"), .bedragen = {{2, 2400}, {3, 3000}}});
    struct {
        int32_t vorig, nu;
        int soort;
        QStringList totalen;
    } const gevallen[] = {
        {2400, 3000, 3, L({"3000"})},
        {2499, 2500, 3, L({"2500"})},
        {2500, 2499, 2, L({"2500"})},
        {2500, 2500, 23, L({"2500", "2500"})},
        {2499, 100, 0, {}},
    };
    for (const auto& g : gevallen) {
        Item(0, 0, 72) = g.vorig;
        Item(0, 0, 75) = g.nu;
        const TUitkomst u = BouwDecl();
        ASSERT_TRUE(u.ok) << Meldingen(u).toStdString();
        EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:AssetsOtherInConnectionWithResultFromActivitiesTotal")), g.totalen)
            << g.vorig << ' ' << g.nu;
        EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:AssetsOtherInConnectionWithResultFromOtherActivitiesSpecification")),
                  g.soort > 0 ? 1 : 0)
            << g.vorig << ' ' << g.nu;
        // Layout 3 takes only the current-year amount, 2 only the previous year's.
        EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:AssetsOtherInConnectionWithResultFromActivitiesValue")).size(),
                  g.soort == 23 ? 2 : g.soort > 0 ? 1 : 0)
            << g.vorig << ' ' << g.nu;
    }
}
}  // namespace
