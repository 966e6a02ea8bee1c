// The declaration's income, own-home, box-2, box-3 and deduction sections:
// which of the four places each fact reads (the person's block, the joint
// block, section 0 or the period table), the thresholds, forced values and
// conditions of the groups, and the rows they file.
#include "declfixture.h"

#include "calc/aangiftetabellen.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/steps/lijfrentepremies.h"

#include <gtest/gtest.h>

namespace {

using decltest::Aantal;
using decltest::BouwDecl;
using decltest::Waarden;
using xbrltest::TUitkomst;

// Checks the declaration's sections by filling a small open return through shared tables, building
// the declaration with BouwDecl and comparing the text of its facts by element. A test usually
// makes several builds and changes a few cells in between, so later steps rest on what earlier
// ones left behind and cannot be reordered freely. The fixture resets the shared state around each
// test. L turns literals into the kind of list that Waarden returns, so one comparison covers the
// values, their number and their document order.
QStringList L(std::initializer_list<const char*> w)
{
    QStringList r;
    for (const char* s : w) r << QLatin1String(s);
    return r;
}
// Joins the messages of a build into one text, used as the explanation when an assertion on that
// build fails.
QString Meldingen(const TUitkomst& u) { return u.MeldingTeksten().join(QLatin1Char('\n')); }

// Adds the return tables and the fiscal parameters to what the base fixture clears, and offers
// short setters for flags, answers and the period table. The setters write to shared state, so a
// value stays in force for later builds of the same test until it is overwritten.
class DeclSectiesTest : public decltest::DeclaratieTest {
protected:
    // The base goes first because its SetUp also resets the calculation-variant data, in which the
    // last statement here stores a value. Set before the base call, that value would not survive.
    void SetUp() override
    {
        DeclaratieTest::SetUp();
        ResetAangifteTabellen();
        InitFiscDat();
        BerekeningsvariantGegevens().HuwelijkseSituatie = 4;
    }
    // Undoes the set-up in reverse: first what this class added, then the base, which clears the
    // return-level data once more.
    void TearDown() override
    {
        ResetAangifteTabellen();
        WisFiscaleParameters();
        DeclaratieTest::TearDown();
    }
    // Only switches flags on. A test that needs a flag off again writes the 0 itself, as the box-3
    // test does with flag 32.
    static void Vlaggen(int sectie, int blok, std::initializer_list<int> vlaggen)
    {
        for (int v : vlaggen) RubriekVlag(sectie, blok, v) = 1;
    }
    // The number n counts from pr::EerstePersoonAntwoord, so 118 here means that constant plus
    // 118. The answer is a letter: the tests use j, n and, for neither of them, x.
    static void Antwoord(int p, int n, const char* a) { ZetPersoonAntwoord(p, pr::EerstePersoonAntwoord + n, QLatin1String(a)); }
    // The period table of the person's period kind `soort` points at section s, block b.
    static void Periode(int p, int soort, int s, int b)
    {
        TRekenZijArrays& zij = RekenGegevens().Zij;
        // PeriodeRij returns a row number that starts 10 higher than the first index of this
        // table. Of the three cells in a row the first takes the section, the second the block,
        // and the third is kept at 0.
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
    // Makes section 1 the person's section for this test, which is why the flags below are set
    // there and not in section 0.
    FiscalePartners();
    Vlaggen(1, 0, {19, 22, 23, 24, 28, 29, 30, 31, 32, 36, 37, 38, 39, 42, 43, 51});
    // Period kind 0 points at section 2, block 0. Facts that go through the period table therefore
    // show the 4xxxx values written to that block.
    Periode(0, 0, 2, 0);
    for (int n : {422, 444, 47, 118, 128, 131, 139, 142, 158, 173, 187, 193, 2, 836, 274, 233, 397, 363, 345, 384, 385,
                  809, 392, 375, 399, 491, 301, 243, 103, 74, 71, 148, 330}) {
        // The leading digit tells the place and the rest the item. Item 422 gives 10422, 20422,
        // 30422 and 40422, so a fact that shows 20422 was read from the joint block.
        Item(1, 0, n) = 10000 + n;
        Item(1, 2, n) = 20000 + n;
        Item(0, 0, n) = 30000 + n;
        Item(2, 0, n) = 40000 + n;
    }
    // An input and not an item, so it has no place digit. Its value differs from its own number,
    // 5373 against 6373, so the two cannot be confused in the result.
    Invoer(0, 6373) = 5373;

    const TUitkomst u = BouwDecl();
    ASSERT_TRUE(u.ok) << Meldingen(u).toStdString();
    // Pairs an element with the one value it should show. Several elements share an item but not a
    // place: item 384 appears as 10384, 20384 and 30384 under three different names.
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
    // Compares whole lists, so an element that is written twice fails here even when both values
    // are right.
    for (const auto& g : gevallen)
        EXPECT_EQ(Waarden(u, QLatin1String(g.feit)), L({g.waarde})) << g.feit;
    // The current-year and previous-year totals of the same element.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:ImmovablePropertyInConnectionWithResultsFromActivitiesTotal")),
              L({"10074", "10071"}));
}

// The two years are tested against the threshold separately: 2500 is filed and 2499 is not. The
// outcome decides both which totals appear and which amounts of the row go along.
TEST_F(DeclSectiesTest, DrempelVanOverigeBezittingen)
{
    RubriekVlag(0, 0, 22) = 1;
    // One card with an amount for both years, the same in all cases. Only the totals in items 72
    // and 75 change, so the result shows that the totals decide: with 2499 and 100 nothing is
    // filed although the card still holds 3000.
    Kaart("0340.00", {.tekst = QStringLiteral("Machine"), .bedragen = {{2, 2400}, {3, 3000}}});
    // The field soort is the expected layout of the row: 3 or 2 for a single year, 23 for both
    // years, 0 for no row at all.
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
    // Both items are overwritten in each round, so no case depends on the one before it.
    for (const auto& g : gevallen) {
        Item(0, 0, 72) = g.vorig;
        Item(0, 0, 75) = g.nu;
        const TUitkomst u = BouwDecl();
        ASSERT_TRUE(u.ok) << Meldingen(u).toStdString();
        // For 2499 and 2500 the list holds just 2500, the current year. For 2500 and 2500 it holds
        // the amount twice, since both years use the same element.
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

// One negative row keeps the whole specification out, including the good rows, while the total is
// still filed and the build still succeeds with a message.
TEST_F(DeclSectiesTest, ReisvergoedingMetNegatiefBedragAlleenTotaal)
{
    RubriekVlag(0, 0, 19) = 1;
    // The rows add up to 850 and this item to 500. The filed 500 therefore comes from the item and
    // not from adding the rows.
    Item(0, 0, 59) = 500;
    Kaart("0240.00", {.tekst = QStringLiteral("Werkgever"), .bedragen = {{2, 550}}});
    // Kept as a reference so that the same row can be made negative later without adding a third
    // one.
    TKaart& tweede = Kaart("0240.00", {.tekst = QStringLiteral("Terugbetaald"), .bedragen = {{2, 300}}});
    TUitkomst u = BouwDecl();
    ASSERT_TRUE(u.ok) << Meldingen(u).toStdString();
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:TravelAllowanceReceivedSpecification")), 2);
    EXPECT_TRUE(u.meldingen.isEmpty()) << Meldingen(u).toStdString();

    // Turns 300 into -50. The first row still holds a positive 550, yet the number of rows must
    // drop from two to zero.
    tweede.ZetBedrag(2, -50);
    u = BouwDecl();
    ASSERT_TRUE(u.ok) << Meldingen(u).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:TravelAllowanceReceivedTotalAmount")), L({"500"}));
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:TravelAllowanceReceivedSpecification")), 0);
    // Asserted and not just expected, because the checks below index the first message and need it
    // to exist.
    ASSERT_EQ(u.meldingen.size(), 1) << Meldingen(u).toStdString();
    EXPECT_EQ(u.meldingen[0].Soort, 1);
    EXPECT_TRUE(u.meldingen[0].Tekst.endsWith(
        QStringLiteral(" bevat negatief bedrag (en wordt niet verstuurd). Het totaalbedrag wordt wel verstuurd.")));
}

// The premium totals are filed whatever answer 35 says. The year space and the unused years follow
// only when that answer is j.
TEST_F(DeclSectiesTest, LijfrentepremiesEnOnbenutteJaarruimte)
{
    RubriekVlag(0, 0, 29) = 1;
    // Items 118 and 119 together give the paid total, 100 + 50 = 150, and item 119 also appears
    // alone as 50. Item 128 stays empty here; in the test above, where it is filled, the same
    // element shows 10128.
    Item(0, 0, 118) = 100;
    Item(0, 0, 119) = 50;
    Invoer(0, 6386) = 386;
    // Eight years, oldest first: the year before the tax year is the last.
    for (int rij = 0; rij < lr::Rijen; ++rij) ZetJaarruimteVeld(0, rij, lr::NietBenut, 1000 + rij);
    // Word i belongs to row i + 1. Row 0, with 1000, lies eight years back and has no word in this
    // list.
    const char* const onbenut[] = {"Seven", "Six", "Five", "Four", "Three", "Two", "One"};

    // An answer that is neither j nor n. The input and the rows are already filled, so it is the
    // answer alone that holds the facts back.
    Antwoord(0, 35, "x");
    TUitkomst u = BouwDecl();
    ASSERT_TRUE(u.ok) << Meldingen(u).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:PremiumsAnnuitiesPaidTotal")), L({"150"}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:PremiumsAnnuitiesUponUseOfReserveMarginTotal")), L({"50"}));
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:YearSpace")), 0);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:UnusedYearSpaceReportedPeriodYearMinusOne")), 0);

    Antwoord(0, 35, "j");
    u = BouwDecl();
    ASSERT_TRUE(u.ok) << Meldingen(u).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:YearSpace")), L({"386"}));
    // For i = 0 the word Seven goes with 1001 from row 1; for i = 6 the word One goes with 1007
    // from row 7. A list read from the wrong end would show 1007 under Seven.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:UnusedYearSpaceReportedPeriodYearMinus") + QLatin1String(onbenut[i])),
                  QStringList{QString::number(1001 + i)})
            << onbenut[i];
}

// Answer 118 decides whether the exemption is read from the person's own block or from the joint
// block, and item 2 decides the order of the debt rows.
TEST_F(DeclSectiesTest, EigenWoningVanFiscalePartners)
{
    FiscalePartners();
    RubriekVlag(1, 0, 24) = 1;
    // Own block 11, joint block 22: the filed amount tells which of the two was read. With both
    // answers n it is 22, and after the declarant answers j it is 11.
    Item(1, 0, 142) = 11;
    Item(1, 2, 142) = 22;
    Antwoord(0, 118, "n");
    Antwoord(1, 118, "n");
    TUitkomst u = BouwDecl();
    ASSERT_TRUE(u.ok) << Meldingen(u).toStdString();
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:OwnHouseCapitalBenefitsHalfAscribedFiscalPartner")), 0);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:OwnHouseCapitalBenefitsHalfAscribedToYourself")), 0);
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:OwnHouseExemptionAmountCapitalInsuranceSavingsAccountParticipatingInterestAccount")),
              L({"22"}));
    // Forced although zero.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:OwnHouseIncomeSharePartyFilingTaxReturn")), L({"0"}));

    // Only the declarant's answer changes; the partner's stays n. The declarant's j then shows as
    // true in the fact about the partner, and the partner's n as false in the fact about yourself.
    Antwoord(0, 118, "j");
    u = BouwDecl();
    ASSERT_TRUE(u.ok) << Meldingen(u).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:OwnHouseCapitalBenefitsHalfAscribedFiscalPartner")), L({"true"}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:OwnHouseCapitalBenefitsHalfAscribedToYourself")), L({"false"}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:OwnHouseExemptionAmountCapitalInsuranceSavingsAccountParticipatingInterestAccount")),
              L({"11"}));

    // With item 2 of the partners not adding up to zero the person's debts come
    // first, then the partner's, numbered over the whole list.
    Kaart("1150.00", {.letter = "E", .tekst = QStringLiteral("Hypotheek"), .bedragen = {{3, 700}}});
    // The partner's card was made first on purpose. Card order and person order now differ, so the
    // result can tell them apart.
    Kaart("1150.00", {.letter = "A", .tekst = QStringLiteral("Hypotheek"), .bedragen = {{3, 700}}});
    Kaart("1150.00", {.letter = "A", .tekst = QStringLiteral("Bouwdepot"), .bedragen = {{3, 90}}});
    // The partner's item 2 is still 0, so the sum is 1 and the rows are grouped by person.
    Item(0, 0, 2) = 1;
    u = BouwDecl();
    ASSERT_TRUE(u.ok) << Meldingen(u).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:OwnHouseDebtDescription")),
              L({"1 Hypotheek", "2 Bouwdepot", "3 Hypotheek"}));
    // Two debts have the same name and amount, so the 90 in second place shows the order. In card
    // order the amounts would read 700, 700, 90.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:OwnHouseDebtInterestDeductible")), L({"700", "90", "700"}));

    // Otherwise the cards of both in the card order.
    Item(0, 0, 2) = 0;
    u = BouwDecl();
    ASSERT_TRUE(u.ok) << Meldingen(u).toStdString();
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:OwnHouseDebtSpecification")), 3);
}

// Runs through the form kinds on one return. The green fund card and the exemption in item 243
// stay in place once set, so the green row is controlled by that exemption and not by the box-3
// flag.
TEST_F(DeclSectiesTest, Box3PerBiljetsoort)
{
    Kaart("3022.00", {.tekst = QStringLiteral("Groenfonds"), .bedragen = {{2, 4000}}});

    // Not filled: only the green investments, and only with an exemption.
    Item(0, 0, 243) = 0;
    TUitkomst u = BouwDecl();
    ASSERT_TRUE(u.ok) << Meldingen(u).toStdString();
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:GreenInvestmentSpecification")), 0);
    Item(0, 0, 243) = 10;
    u = BouwDecl();
    ASSERT_TRUE(u.ok) << Meldingen(u).toStdString();
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:GreenInvestmentSpecification")), 1);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:AssetsAndLiabilitiesPrivateTaxFreeAllowance")), 0);

    // Filled, with the capital test between the partners: the share is forced.
    RubriekVlag(0, 0, 32) = 1;
    // Sends period kind 0 to block 5 of section 2, where the allowance and item 285 are put.
    Periode(0, 0, 2, 5);
    Item(2, 5, 274) = 50000;
    Item(2, 5, 285) = 1285;
    // No amount is stored for the share, so the 0 that is filed shows that this switch forces the
    // fact.
    Box3Toestand().VerdelingGrondslagToeslagen[1] = true;
    u = BouwDecl();
    ASSERT_TRUE(u.ok) << Meldingen(u).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:AssetsAndLiabilitiesPrivateTaxFreeAllowance")), L({"50000"}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:CapitalYieldTaxBaseCapitalTestTaxpayerPartyShare")), L({"0"}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:StockTotal")), L({"1285"}));
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:GreenInvestmentSpecification")), 1);

    // A C-form filer: no capital test and none of the Dutch assets.
    Biljet(6);
    CBiljet(0);
    // Item 285 still holds 1285 and the capital-test switch is still on. That their facts
    // disappear is due to the form kind alone.
    u = BouwDecl();
    ASSERT_TRUE(u.ok) << Meldingen(u).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:AssetsAndLiabilitiesPrivateTaxFreeAllowance")), L({"50000"}));
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:CapitalYieldTaxBaseCapitalTestTaxpayerPartyShare")), 0);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:StockTotal")), 0);

    // An M-form filer with box 3 only in the foreign period files the Dutch period.
    Biljet(7);
    RekenToestand().KwalificatieKandidaat[0] = false;
    // Moves the box-3 flag from block 0 to block 8, so that box 3 is present only for the foreign
    // period.
    RubriekVlag(0, 0, 32) = 0;
    RubriekVlag(0, 8, 32) = 1;
    // Period kind 4 points at block 6 while kind 0 still points at block 5. The filed 30000
    // instead of 50000 shows which of the two rows was followed.
    Periode(0, 4, 2, 6);
    Item(2, 6, 274) = 30000;
    u = BouwDecl();
    ASSERT_TRUE(u.ok) << Meldingen(u).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:AssetsAndLiabilitiesPrivateTaxFreeAllowance")), L({"30000"}));
}

TEST_F(DeclSectiesTest, MBiljetInSectie2GeeftAlleenDeGedeeldeTotalen)
{
    // The same flags and amounts go into sections 0 and 2. A fact that disappears after the switch
    // to section 2 then does so because of the form kind and not for want of data.
    for (int s : {0, 2}) Vlaggen(s, 0, {36, 37, 38, 39, 42});
    for (int s : {0, 2}) {
        Item(s, 0, 363) = 5;
        Item(s, 0, 345) = 7;
        Item(s, 0, 336) = 4;
        Item(s, 0, 392) = 8;
        Item(s, 0, 365) = 9;
        Item(s, 0, 397) = 100;
    }
    Item(0, 0, 384) = 10;
    // Below the minimum: 100 is stored and 250 is filed. In the first test the same item holds
    // 30385 and is filed unchanged.
    Item(0, 0, 385) = 100;
    Kaart("1410.00", {.tekst = QStringLiteral("Ex-partner"), .bedragen = {{2, 100}}});

    // A P-form filer files the details; the study-cost threshold is at least 250.
    TUitkomst u = BouwDecl();
    ASSERT_TRUE(u.ok) << Meldingen(u).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:DietExpenses")), L({"7"}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:WeekendExpensesDisabledPersonsTotal")), L({"4"}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:TrainingExpensesThreshold")), L({"250"}));
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:MaintenanceRelativesPeriodicPaymentsSpecification")), 1);
    // No one-off gifts: only the periodic gifts after the two totals.
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:GiftsOtherMaximumDeductibleAmount")), 0);
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:GiftsCulturalCentrePeriodicTotal")), L({"9"}));

    // An M-form filer in section 2.
    Biljet(7);
    // Moves the declarant to section 2. Without this the M-form filer would still be computed in
    // section 0.
    RekenToestand().Berekeningsvariant[0] = 2;
    u = BouwDecl();
    ASSERT_TRUE(u.ok) << Meldingen(u).toStdString();
    // These shared amounts must remain, once each, while the details checked after them must be
    // gone.
    for (const char* gedeeld : {"bd-i:ExtraordinaryExpenditureHealthDeductibleTotalAmount",
                                "bd-i:ExtraordinaryExpenditureHealthDeductibleAmountPartyFilingTaxReturnPart",
                                "bd-i:WeekendExpensesDisabledPersonsDeductibleTotalAmount",
                                "bd-i:TrainingExpensesDeductionPartyFilingTaxReturnPart",
                                "bd-i:GiftsBalanceDeductibleTotal", "bd-i:MaintenanceObligationsPeriodicPaymentsTotal"})
        EXPECT_EQ(Aantal(u, QLatin1String(gedeeld)), 1) << gedeeld;
    for (const char* detail : {"bd-i:DietExpenses", "bd-i:WeekendExpensesDisabledPersonsTotal",
                               "bd-i:TrainingExpensesDeductibleAmount", "bd-i:GiftsCulturalCentrePeriodicTotal"})
        EXPECT_EQ(Aantal(u, QLatin1String(detail)), 0) << detail;
    // The allowed maintenance is the same in both sections: its rows are filed.
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:MaintenanceRelativesPeriodicPaymentsSpecification")), 1);
    // When it differs only the two totals are.
    Item(2, 0, 397) = 80;
    // Section 0 still allows 100 and section 2 now 80. The total follows section 2, and the
    // difference alone removes the rows.
    u = BouwDecl();
    ASSERT_TRUE(u.ok) << Meldingen(u).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:MaintenanceObligationsPeriodicPaymentsTotal")), L({"80"}));
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:MaintenanceRelativesPeriodicPaymentsSpecification")), 0);
}

// A right is filed as true or left out; in none of these cases is false written. What counts as
// yes differs by item: -3 is enough for item 484, item 490 refuses -5 but takes 5, and item 689
// takes 1 but not 2.
TEST_F(DeclSectiesTest, HeffingskortingRechtenAlleenAlsJa)
{
    struct {
        int item;
        int32_t waarde;
        const char* feit;
        int aantal;
    } const gevallen[] = {
        {664, 1, "bd-i:GeneralTaxCreditPaymentRight", 1},
        {484, -3, "bd-i:IncomeDependentCombinationTaxCreditExists", 1},
        {489, 0, "bd-i:SupplementaryElderlyPersonsTaxCreditRight", 0},
        {490, -5, "bd-i:YoungDisabledPersonsTaxCreditRightExists", 0},
        {490, 5, "bd-i:YoungDisabledPersonsTaxCreditRightExists", 1},
        {689, 2, "bd-i:SpecialIncreaseTaxCreditRight", 0},
        {689, 1, "bd-i:SpecialIncreaseTaxCreditRight", 1},
    };
    for (const auto& g : gevallen) {
        Item(0, 0, g.item) = g.waarde;
        const TUitkomst u = BouwDecl();
        ASSERT_TRUE(u.ok) << Meldingen(u).toStdString();
        EXPECT_EQ(Waarden(u, QLatin1String(g.feit)), g.aantal ? L({"true"}) : QStringList()) << g.item << ' ' << g.waarde;
        // Puts the item back to 0, so that the next case is not built on top of this right.
        Item(0, 0, g.item) = 0;
    }
}

// One set of cards, totals and answers is built under several form kinds. Everything is filled at
// the start, so a fact that is absent is held back by a condition.
TEST_F(DeclSectiesTest, VoorwaardenVanBiljetEnPartners)
{
    Kaart("0111.50", {.tekst = QStringLiteral("Internationale organisatie"), .bedragen = {{3, 900}}});
    Kaart("0110.00", {.tekst = QStringLiteral("Werkgever"), .bedragen = {{3, 30000}}});
    // Two candidate sources for the same preserved-income fact: the C-form filer must show 73 from
    // total 1173, the M-form filer 54 from total 1154, and the first build neither.
    Codetotaal(0, 1173) = 73;
    Codetotaal(0, 1154) = 54;
    Item(0, 0, 103) = 1000;
    // Both answers are present from the start but have no effect before the return has fiscal
    // partners.
    Antwoord(0, 119, "j");
    Antwoord(1, 119, "n");

    // A P-form filer: the wage-tax credit forced by the work rows, the
    // organisation's wages, no preserved income, no half-ascribed benefits.
    TUitkomst u = BouwDecl();
    ASSERT_TRUE(u.ok) << Meldingen(u).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:EmployedPersonsTaxCreditTotalAmount")), L({"0"}));
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:ExemptedWagesInternationalOrganisationPresentWorkSpecification")), 1);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:PreservedIncomeFromSubstantialInterestTotal")), 0);
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:CapitalBenefitsWideRevaluation")), L({"1000"}));
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:CapitalBenefitsWideRevaluationHalfAscribedFiscalPartner")), 0);

    Biljet(6);
    CBiljet(0);
    u = BouwDecl();
    ASSERT_TRUE(u.ok) << Meldingen(u).toStdString();
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:ExemptedWagesInternationalOrganisationPresentWorkSpecification")), 0);
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:PreservedIncomeFromSubstantialInterestTotal")), L({"73"}));

    Biljet(7);
    RekenToestand().KwalificatieKandidaat[0] = false;
    u = BouwDecl();
    ASSERT_TRUE(u.ok) << Meldingen(u).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:PreservedIncomeFromSubstantialInterestTotal")), L({"54"}));

    // Fiscal partners: both answers of the half-ascribed benefits.
    Biljet(3);
    FiscalePartners();
    // With fiscal partners the declarant is read from section 1, so the amount set in section 0 no
    // longer serves and is repeated here.
    Item(1, 0, 103) = 1000;
    u = BouwDecl();
    ASSERT_TRUE(u.ok) << Meldingen(u).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:CapitalBenefitsWideRevaluationHalfAscribedFiscalPartner")), L({"true"}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:CapitalBenefitsWideRevaluationHalfAscribedToYourself")), L({"false"}));
}

}  // namespace
