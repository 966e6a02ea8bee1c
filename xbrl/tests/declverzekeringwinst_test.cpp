// The declaration's insurance and foreign facts and its business-profit
// facts. Each source a fact may read (the item of the person's section, the
// joint item, the item of section 0, an input, a code total, the world-income
// table) gets its own value, so that a fact reading the wrong one shows.
#include "declfixture.h"

#include "calc/steps/aangifterubrieken.h"
#include "calc/steps/wereldinkomen.h"
#include "foundation/errormessage.h"
#include "returndoc/biljetantwoorden.h"

namespace {

using namespace decltest;

// Checks the insurance, foreign and profit facts of the declaration by planting different values
// in the places a fact could be read from, building, and comparing the filed text. Noise goes in
// first and the expected values over it, so a fact that reads the wrong place shows a number above
// 900000. Most tests then change a form kind, an answer or an item and build again on the same
// state. The last fixture adds several enterprises, loaded one at a time through a callback during
// the build.
const QString kTrue = QStringLiteral("true");
const QString kFalse = QStringLiteral("false");

// A list with a single value. Comparing with it also requires that the element occurs exactly once
// in the document.
QStringList Een(const char* waarde) { return QStringList{QLatin1String(waarde)}; }
QStringList Een(const QString& waarde) { return QStringList{waarde}; }
// Despite its name this returns the messages of the build, not the answers given in the return.
QString Antwoorden(const TUitkomst& u) { return u.MeldingTeksten().join(QLatin1Char('\n')); }

// Prepares a declarant whose values can be placed in a chosen section, with setters that touch
// person 0 only. Partner data is written directly by the tests that need it.
class VerzekeringWinstTest : public DeclaratieTest {
protected:
    void SetUp() override
    {
        DeclaratieTest::SetUp();
        ZetZonderScherm(true);
        ResetAangifteRubrieken();
        // The base fixture does not reset the form answers. Without this an answer such as number
        // 5, set to j in one test, could open a group of facts in the next.
        ResetBiljetAntwoorden();
    }
    void TearDown() override
    {
        ResetAangifteRubrieken();
        ResetBiljetAntwoorden();
        DeclaratieTest::TearDown();
    }
    // The declarant computed in section s; item n of that section, of the
    // joint block and of section 0 then differ.
    static void Sectie(int s) { RekenToestand().Berekeningsvariant[0] = s; }
    // Counts from pr::EerstePersoonAntwoord. These person answers are separate from the form
    // answers set with ZetBiletAntwoord, so number 17 means something different in the two.
    static void Antw(int n, const char* a) { ZetPersoonAntwoord(0, pr::EerstePersoonAntwoord + n, QLatin1String(a)); }
    // Fills item n in every section and block with a value that no fact should show.
    static void Ruis(std::initializer_list<int> items)
    {
        // Covers sections 0 to 2 and blocks 0 to 6, 21 cells for an item; item 608 becomes 900608
        // in all of them. It overwrites what is there, so it has to run before the real values are
        // set.
        for (int n : items)
            for (int s = 0; s <= 2; ++s)
                for (int b = 0; b <= 6; ++b) Item(s, b, n) = 900000 + n;
    }
};

// Follows one return through three insurance states: a deviating period, not insured for the whole
// year, and insured for the whole year as a C-form filer.
TEST_F(VerzekeringWinstTest, VolksverzekeringenEnPremiegrondslag)
{
    Sectie(2);
    Ruis({608, 680, 683, 684, 717, 579});
    RubriekVlag(0, 0, 61) = 1;
    // A reference into the shared table, so the assignments below change what the build reads.
    TPremiePeriodeRecord& periode = RekenGegevens().Zij.PremiePeriodes[0];
    // Dates are stored as day and month without a year. The year comes from the return: 0103
    // becomes 2021-03-01 and 3110 becomes 2021-10-31.
    periode.Begin1 = QStringLiteral("0103");
    periode.Eind1 = QStringLiteral("3110");
    periode.Begin2 = QStringLiteral("0101");
    periode.Eind2 = QStringLiteral("3102");  // no such day
    Item(0, 0, 683) = 2;  // deviating old-age period
    Item(0, 0, 684) = 2;
    // Section 2 says 0 where section 0 says 2. The period facts are still expected, so the
    // insurance state is taken from section 0 even though the declarant is computed in section 2.
    Item(2, 0, 683) = 0;
    Item(2, 0, 684) = 0;
    // These amounts, unlike the insurance state, come from the declarant's own section. Section 0
    // still holds 900608 and 900680.
    Item(2, 0, 608) = 6080;
    Item(2, 0, 680) = 6800;
    Kaart("4020.00", {.tekst = QStringLiteral("Werk")});
    // The double space is deliberate: the rows are joined into one description and the spaces
    // reduced to one, giving Werk in Belgie.
    Kaart("4020.00", {.tekst = QStringLiteral("in  Belgie")});

    TUitkomst u = BouwDecl();
    // The impossible date does not fail the build. It leads to a message and the loss of that one
    // fact.
    ASSERT_TRUE(u.ok) << Antwoorden(u).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:SocialInsuranceAowAnwDeviatingPeriodStartDate")), Een("2021-03-01"));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:SocialInsuranceAowAnwDeviatingPeriodEndDate")), Een("2021-10-31"));
    EXPECT_EQ(Waarden(u, QStringLiteral(
                             "bd-i:SocialInsuranceObligationLongTermCareLawHealthInsuranceLawDeviatingPeriodStartDate")),
              Een("2021-01-01"));
    // The impossible end is reported and left out.
    EXPECT_EQ(Aantal(u, QStringLiteral(
                            "bd-i:SocialInsuranceObligationLongTermCareLawHealthInsuranceLawDeviatingPeriodEndDate")),
              0);
    EXPECT_TRUE(Antwoorden(u).contains(QStringLiteral("ongeldige datum 31-02-2021")));
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:SocialInsuranceAowAnwWholeYearNotInsured")), 0);
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:ExemptedWagesInternationalOrganisationSocialInsuranceObligationAmount")),
              Een("6080"));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:ReductionContributionBaseTotalAmount")), Een("6800"));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:SocialInsuranceObligationAndTaxationObligationDescription")),
              Een("Werk in Belgie"));
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:ContributionBaseProfit")), 0);  // no C- or M-form

    // Not insured the whole year under both schemes: the two facts and nothing of the base.
    Item(0, 0, 683) = 1;
    Item(0, 0, 684) = 1;
    Item(2, 0, 683) = 1;
    Item(2, 0, 684) = 1;
    Biljet(6);
    // Biljet writes the form kind to section 0 only. The declarant is computed in section 2, so
    // the kind is repeated there.
    Item(2, 0, 674) = 6;
    // Gives the world column a value that reveals its row: row 101 holds 1010 and row 139 holds
    // 1390.
    for (int rij = 101; rij <= 139; ++rij) Wereldwaarde(0, wi::W, rij) = 10 * rij;
    u = BouwDecl();
    ASSERT_TRUE(u.ok) << Antwoorden(u).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:SocialInsuranceAowAnwWholeYearNotInsured")), Een(kTrue));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:SocialInsuranceLongTermCareLawHealthInsuranceLawWholeYearNotInsured")),
              Een(kTrue));
    // The dates are still in the table and the amounts 6080 and 6800 still in section 2. It is the
    // state 1 under both schemes that keeps them out of the document.
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:SocialInsuranceAowAnwDeviatingPeriodStartDate")), 0);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:ExemptedWagesInternationalOrganisationSocialInsuranceObligationAmount")), 0);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:ReductionContributionBaseTotalAmount")), 0);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:ContributionBaseProfit")), 0);

    // A C-form filer insured the whole year: the contribution base from the world column.
    Item(0, 0, 683) = 0;
    Item(0, 0, 684) = 0;
    Item(2, 0, 579) = 5790;
    // A decoy in the other column of the same row. A profit base read from there would show 1 in
    // place of 1010.
    Wereldwaarde(0, wi::N, 101) = 1;
    u = BouwDecl();
    ASSERT_TRUE(u.ok) << Antwoorden(u).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:ContributionBaseWageTax")), Een("5790"));
    // The facts do not follow the row order of the table: maintenance is row 110 and periodic
    // payments row 111, for example. The pairs are therefore written out one by one.
    const struct {
        const char* naam;
        int rij;
    } grondslag[] = {{"bd-i:ContributionBaseProfit", 101},
                     {"bd-i:ContributionBaseIncomeOtherActivities", 108},
                     {"bd-i:ContributionBaseIncomeFictitiousActivities", 109},
                     {"bd-i:ContributionBaseIncomePeriodicPayments", 111},
                     {"bd-i:ContributionbaseIncomeFromMaintenanceRelatives", 110},
                     {"bd-i:ContributionBaseIncomeCapitalBenefitsWideRevaluation", 112},
                     {"bd-i:ContributionBaseCompensationRefund", 122},
                     {"bd-i:NegativeExpendituresIncomeProvisionsContributionBaseIncome", 123},
                     {"bd-i:ContributionBaseIncomeOwnHouse", 125},
                     {"bd-i:ContributionBaseIncomeRelatedPremiumsContributions", 124},
                     {"bd-i:ContributionBasePersonDependentDeduction", 139},
                     {"bd-i:ContributionBaseTravelDeduction", 113},
                     {"bd-i:ContributionBaseOwnHouseNoneMinorDebtDeduction", 126}};
    for (const auto& g : grondslag)
        EXPECT_EQ(Waarden(u, QLatin1String(g.naam)), Een(QString::number(10 * g.rij))) << g.naam;
    // A qualifying foreign taxpayer files no wage-tax base.
    RekenToestand().Kwalificerend[0] = true;
    u = BouwDecl();
    ASSERT_TRUE(u.ok);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:ContributionBaseWageTax")), 0);
}

// With fiscal partners the trust capital is joint while the preserved income stays personal. The
// later builds close the groups by an answer and a card status, and then change the form kind.
TEST_F(VerzekeringWinstTest, AfgezonderdVermogenEnConserverendeAanslag)
{
    FiscalePartners();
    Ruis({178, 179, 180, 181, 182, 183, 201, 678, 791});
    // The joint block holds the trust capital; 201 stays 0 and is forced.
    const int items[] = {178, 179, 180, 181, 182, 183};
    // Ten times the item number, so 178 shows as 1780. The declarant's own block keeps 900178.
    for (int n : items) Item(1, 2, n) = n * 10;
    // Replaces the noise by a real 0. The fact is still expected, which shows that it is written
    // even when there is no amount.
    Item(1, 2, 201) = 0;
    ZetBiljetAntwoord(0, 5, QStringLiteral("J"));  // upper case counts as yes
    Kaart("3805.00", {.tekst = QStringLiteral("Stichting A"), .bedragen = {{10, 1}}});
    Kaart("3805.00", {.letter = "E", .tekst = QStringLiteral("Stichting E")});
    Kaart("3810.00", {.tekst = QStringLiteral("Zie")});
    // The description is split over the cards of both persons and must come out as one sentence,
    // Zie bijlage.
    Kaart("3810.00", {.letter = "E", .tekst = QStringLiteral("bijlage")});
    Kaart("3815.00", {.tekst = QStringLiteral("Schenking"), .bedragen = {{3, 2500}}});
    // An annuity redemption taxed as wages forces the revision interest, even 0.
    Kaart("0111.10", {.tekst = QStringLiteral("Verzekeraar"), .bedragen = {{2, 100}}});
    // The zero is needed for the check: the revision interest must appear because of the
    // redemption card, not because it has an amount.
    Item(1, 0, 791) = 0;
    Item(1, 0, 678) = 6780;
    // Both totals hold their own number. The document then tells which total was used, or that
    // item 678 was used instead.
    Codetotalen()(0, 1168) = 1168;
    Codetotalen()(0, 1152) = 1152;
    Kaart("4200.00", {.tekst = QStringLiteral("Pensioen"), .bedragen = {{1, 300}, {2, 40}}});

    TUitkomst u = BouwDecl();
    ASSERT_TRUE(u.ok) << Antwoorden(u).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:TrustCapitalInvolvementExists")), Een(kTrue));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:IncomeFromWorkAndOwnHouseRelatedToTrustCapital")), Een("1780"));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:SubstantialInterestBenefitRelatedToTrustCapital")), Een("1790"));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:SubstantialInterestCommercialValueRelatedToTrustCapital")), Een("1800"));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:AssetsMinusDebtsBox3RelatedToTrustCapital")), Een("1810"));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:TrustCapitalEquityValue")), Een("1820"));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:TrustCapitalUnMarketableAssetsValue")), Een("1830"));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:TrustCapitalMarketableAssetsValue")), Een("0"));
    // Fiscal partners: the rows of both persons.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:TrustCapitalName")),
              (QStringList{QStringLiteral("Stichting A"), QStringLiteral("Stichting E")}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:TrustCapitalDescription")), Een("Zie bijlage"));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:TrustCapitalTransactionValue")), Een("2500"));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:RevisionInterestCalculatedAmount")), Een("0"));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:PreservedIncomeTotal")), Een("6780"));
    // The two amounts of the pension card together, 300 + 40. The C-form filer at the end of this
    // test files just the first, 300.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:PreservedIncomeAmount")), Een("340"));

    // No trust capital, no redemption: neither group writes its facts.
    ZetBiljetAntwoord(0, 5, QStringLiteral("n"));
    // Cards are addressed by the order in which they were made, and the redemption is the sixth. A
    // card added before it would shift this number.
    Kaartenbak().ZetStatus(6, 0);  // the 0111.10 card
    u = BouwDecl();
    ASSERT_TRUE(u.ok) << Antwoorden(u).toStdString();
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:TrustCapitalInvolvementExists")), 0);
    // The trust cards themselves are untouched. Answering n is enough to leave the rows out.
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:TrustCapitalSpecification")), 0);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:RevisionInterestCalculatedAmount")), 0);

    // The preserved-income total by form kind.
    Biljet(6);
    // Partners are computed in section 1, which Biljet does not write, so the form kind is set
    // there as well.
    Item(1, 0, 674) = 6;
    u = BouwDecl();
    ASSERT_TRUE(u.ok) << Antwoorden(u).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:PreservedIncomeTotal")), Een("1168"));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:PreservedIncomeAmount")), Een("300"));  // a C-form filer: the first amount
}

// The M-form variant: the total comes from code total 1152 even though item 678 is filled, and the
// ordinary pension rows give way to the emigration facts.
TEST_F(VerzekeringWinstTest, EmigrantConserverendeAanslag)
{
    Biljet(7);
    Codetotalen()(0, 1152) = 1152;
    Item(0, 0, 678) = 6780;
    Kaart("4200.00", {.tekst = QStringLiteral("Pensioen"), .bedragen = {{1, 300}}});
    // The indicator selects the group of facts: d gives the own-home insurance with 5000, b in the
    // next card the provisions claim with 7000. Column 3 is read differently in the two: 2 yields
    // the fair-value fact, 1 the own-management fact.
    Kaart("4580.00", {.tekst = QStringLiteral("Levensverzekeraar"), .bedragen = {{1, 5000}, {3, 2}}, .indicator = QStringLiteral("d")});
    Kaart("4580.00", {.tekst = QStringLiteral("Pensioenfonds"), .bedragen = {{1, 7000}, {3, 1}}, .indicator = QStringLiteral("b")});
    const TUitkomst u = BouwDecl();
    ASSERT_TRUE(u.ok) << Antwoorden(u).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:PreservedIncomeTotal")), Een("1152"));
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:PreservedIncomeSpecification")), 0);
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:PreservedIncomeCapitalInsuranceOwnHouseEmigration")), Een("5000"));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:PreservedIncomeCapitalInsuranceOwnHouseEmigrationFairValue")), Een(kTrue));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:PreservedIncomeProvisionsClaimEmigration")), Een("7000"));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:PreservedIncomeProvisionsClaimInOwnManagement")), Een(kTrue));
}

// Checks which of the Belgian and German facts depend on answers and which on the form kind. The
// second build keeps the amounts and changes only answers and form kind.
TEST_F(VerzekeringWinstTest, BelgieEnDuitsland)
{
    Sectie(2);
    Ruis({589});
    Item(2, 0, 589) = 5890;
    RubriekVlag(2, 0, 57) = 1;
    // The inputs hold their own number, so 6012 and 6014 in the document point straight back to
    // their source.
    Invoer(0, 6012) = 6012;
    Invoer(0, 6014) = 6014;
    Antw(61, "j");
    ZetBiljetAntwoord(0, 2, QStringLiteral("j"));
    ZetBiljetAntwoord(0, 4, QStringLiteral("J"));
    ZetBiljetAntwoord(0, 16, QStringLiteral("n"));

    // The special scheme without a change of employer: the scheme fact only.
    TUitkomst u = BouwDecl();
    ASSERT_TRUE(u.ok) << Antwoorden(u).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:GeneralCompensatorySchemeApplicable")), Een(kTrue));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:BelgianIndividualIncomeTaxAdvanceLevyAmount")), Een("5890"));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:SpecialCompensatorySchemeApplicable")), Een(kTrue));
    // With answer 16 at n the employer change is left out; it is not written as false.
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:EmployerChange")), 0);
    // Not a C- or M-form filer: the German settlement but no company-pension amount.
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:CompanyPensionTransitionalArrangementConventionGermany")), 0);
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:CompensationSettlementGermanyExists")), Een(kTrue));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:CompensationSettlementGermanyTax")), Een("6014"));

    ZetBiljetAntwoord(0, 16, QStringLiteral("j"));
    // An empty answer closes the group. The levy of 5890 is still in item 589 but disappears
    // together with the scheme.
    ZetBiljetAntwoord(0, 2, QString());
    Biljet(6);
    Item(2, 0, 674) = 6;
    u = BouwDecl();
    ASSERT_TRUE(u.ok) << Antwoorden(u).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:EmployerChange")), Een(kTrue));
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:GeneralCompensatorySchemeApplicable")), 0);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:BelgianIndividualIncomeTaxAdvanceLevyAmount")), 0);
    // A C-form filer: the company pension, no German settlement.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:CompanyPensionTransitionalArrangementConventionGermany")), Een("6012"));
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:CompensationSettlementGermanyExists")), 0);
}

// Covers how income taxed elsewhere is divided between partners. Depending on two switches, a box
// takes the rows of both persons at a share or the person's own rows at their full amounts.
TEST_F(VerzekeringWinstTest, BelastingEldersVanFiscalePartners)
{
    FiscalePartners();
    RubriekVlag(1, 0, 56) = 1;
    // Here n does produce a fact, with the value false, so both answers are filed.
    ZetBiljetAntwoord(0, 17, QStringLiteral("n"));
    ZetBiljetAntwoord(0, 18, QStringLiteral("j"));
    Ruis({633, 193, 533, 279});
    Item(1, 0, 633) = 6330;
    Item(1, 0, 193) = 300;
    Item(1, 2, 193) = 1200;  // the declarant's share is a quarter
    // With this switch on, box 2 takes the rows of both persons, each at the declarant's share,
    // 300 / 1200 = 0.25.
    Box3Toestand().Box2Herverdeeld = true;
    Kaart("4110.05", {.tekst = QStringLiteral("Loon"), .omschrijving = QStringLiteral("BEL"), .bedragen = {{2, 900}, {5, 90}}});
    // Column 1 is the tax and column 2 the income. At a quarter they become 100 and 250; the
    // partner's 800 and 2000 become 200 and 500.
    Kaart("4120.00", {.tekst = QStringLiteral("Dividend A"), .bedragen = {{1, 400}, {2, 1000}}});
    Kaart("4120.00", {.letter = "E", .tekst = QStringLiteral("Dividend E"), .bedragen = {{1, 800}, {2, 2000}}});
    // Box 3 is not joint: the declarant's own rows at their full amounts.
    Kaart("4130.00", {.tekst = QStringLiteral("Spaargeld A"), .bedragen = {{2, 5000}, {3, 50}}});
    // Not to be seen in the declarant's own instance, and joined in at a share in the partner's
    // instance further on.
    Kaart("4130.00", {.letter = "E", .tekst = QStringLiteral("Spaargeld E"), .bedragen = {{2, 7000}}});
    // Foreign property is filed only when box 3 holds it.
    Kaart("4131.00", {.tekst = QStringLiteral("Chalet"), .bedragen = {{6, 80000}, {8, 75000}}});
    // Clears the noise in the joint block. A value left there would make the foreign property
    // count.
    Item(1, 2, 533) = 0;

    TUitkomst u = BouwDecl();
    ASSERT_TRUE(u.ok) << Antwoorden(u).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:CollectiveIncomeReceivedFromOtherCountryMoreThanNinetyPercent")),
              Een(kFalse));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:DeductionBenefitInOtherCountryForPersonAttachedDeductionExists")),
              Een(kTrue));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:IncomeWorkAbroadHouseForwarded")), Een("6330"));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:TaxationElsewhereBox1IncomeWageAndPensionCountryCode")), Een("BEL"));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:TaxationElsewhereBox1IncomeWageAndPensionTaxAmount")), Een("90"));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:TaxationElsewhereBox2IncomeDescription")),
              (QStringList{QStringLiteral("Dividend A"), QStringLiteral("Dividend E")}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:TaxationElsewhereBox2IncomeAmount")),
              (QStringList{QStringLiteral("250"), QStringLiteral("500")}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:TaxationElsewhereBox2IncomeTaxAmount")),
              (QStringList{QStringLiteral("100"), QStringLiteral("200")}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:TaxationElsewhereBox3SetoffAmount")), Een("5000"));
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:TaxationElsewhereBox3ImmovablePropertyDeductionSpecification")), 0);
    // Builds share one row buffer, so it must be empty again once a build is done; rows left in it
    // could be filed under a later group.
    EXPECT_EQ(SpecificatieRegels().AantalSpecificatieRegels, 0);

    // The partner's instance: box 3 joint with the rest of the declarant's
    // stored share, box 2 on its own; the property now counts.
    Box3Toestand().Box2Herverdeeld = false;
    Box3Toestand().Box3Herverdeeld = true;
    // The stored share belongs to the declarant, so the partner's instance uses the remainder, 1 -
    // 0.75 = 0.25. That makes 1250 of 5000 and 1750 of 7000.
    Box3Toestand().Verhouding[1] = 0.75L;
    // The partner's block has a flag of its own; the one set at the start was for block 0.
    RubriekVlag(1, 1, 56) = 1;
    Item(1, 2, 533) = 1;
    Item(1, 2, 279) = 10;
    // Person 1 is now the one filing. With box 2 no longer joint, only the partner's own dividend
    // of 2000 appears, undivided.
    u = BouwDecl(1);
    ASSERT_TRUE(u.ok) << Antwoorden(u).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:TaxationElsewhereBox2IncomeAmount")), Een("2000"));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:TaxationElsewhereBox3SetoffAmount")),
              (QStringList{QStringLiteral("1250"), QStringLiteral("1750")}));
    // Column 8 of the property card, not the 80000 in column 6, and not reduced to a quarter as
    // the savings are.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:TaxationElsewhereBox3ImmovablePropertyDeductionValue")), Een("75000"));
}

// Two separate subjects on one M-form return: the shares of the world income, and the
// health-insurance facts that are cut short once the maximum contribution is paid.
TEST_F(VerzekeringWinstTest, WereldinkomenEnZorgverzekering)
{
    Biljet(7);
    Sectie(2);
    Item(2, 0, 674) = 7;
    RekenToestand().Kwalificerend[0] = true;
    RekenToestand().PartnerKeuzeStatus = 2;
    Wereldwaarde(0, wi::W, 136) = 87;
    // A decoy in the other column, so that a ratio of 1 would show the wrong one was read.
    Wereldwaarde(0, wi::N, 136) = 1;
    // The joined ratio stands under index 2 of the world table, next to the declarant's own under
    // index 0.
    Wereldwaarde(2, wi::W, 136) = 91;
    RubriekVlag(0, 0, 67) = 1;
    const int zvw[] = {827, 736, 717, 716, 757, 723, 78, 79};
    Ruis({721, 827, 736, 717, 716, 757, 723, 78, 79});
    // Only section 0 receives the real values, one above the item number: item 827 holds 828. The
    // declarant's section 2 keeps 900827, so these facts must come from section 0.
    for (int n : zvw) Item(0, 0, n) = n + 1;
    Item(0, 0, 721) = 1;
    RekenGegevens().Zij.PremiePeriodes[0].MilitairBegin = QStringLiteral("0103");
    RekenGegevens().Zij.PremiePeriodes[0].MilitairEind = QStringLiteral("3006");

    // The maximum contribution paid: that fact and nothing more of the group.
    TUitkomst u = BouwDecl();
    ASSERT_TRUE(u.ok) << Antwoorden(u).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:IncomeRatioNetherlandsWorld")), Een("87"));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:IncomeRatioJoinedNetherlandsWorld")), Een("91"));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:WagesHealthInsuranceLawMaximumContribution")), Een(kTrue));
    // The amounts and the military period are already filled in. Item 721 at 1 is the only thing
    // that suppresses them.
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:LifecycleLeaveClaimFictionalMomentOfEnjoyment")), 0);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:ActiveMilitaryPeriodStartDate")), 0);

    Item(0, 0, 721) = 0;
    // The 91 stays in the table. Without the partner choice the joined ratio is simply not filed,
    // while the declarant's own ratio does not depend on it.
    RekenToestand().PartnerKeuzeStatus = 0;
    u = BouwDecl();
    ASSERT_TRUE(u.ok) << Antwoorden(u).toStdString();
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:IncomeRatioJoinedNetherlandsWorld")), 0);
    // The maximum-contribution fact is written in both cases; a 0 gives false and lets the rest of
    // the group follow.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:WagesHealthInsuranceLawMaximumContribution")), Een(kFalse));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:ActiveMilitaryPeriodStartDate")), Een("2021-03-01"));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:ActiveMilitaryPeriodEndDate")), Een("2021-06-30"));
    const struct {
        const char* naam;
        int item;
    } feiten[] = {{"bd-i:LifecycleLeaveClaimFictionalMomentOfEnjoyment", 827},
                  {"bd-i:ForeignWagesCalculationHealthInsuranceLaw", 736},
                  {"bd-i:HealthInsuranceLawReductionContribution", 717},
                  {"bd-i:CompulsoryHealthInsuranceContributionAdjustmentAmount", 716},
                  {"bd-i:ProfitFisherman", 757},
                  {"bd-i:WagesPartProfit", 723},
                  {"bd-i:OldAgeReserveContinuationBusinessTransferredToAnnuity", 78},
                  {"bd-i:OldAgeReserveDiscontinuationBusinessTransferredToAnnuity", 79}};
    for (const auto& f : feiten)
        EXPECT_EQ(Waarden(u, QLatin1String(f.naam)), Een(QString::number(f.item + 1))) << f.naam;

    // Not a qualifying foreign taxpayer: no share of the world income.
    RekenToestand().Kwalificerend[0] = false;
    u = BouwDecl();
    ASSERT_TRUE(u.ok);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:IncomeRatioNetherlandsWorld")), 0);
}

// Places items, inputs, code totals and answers side by side for a profit return, then opens the
// car, loss-provision and seafaring groups in a second build and closes everything with another
// form kind.
TEST_F(VerzekeringWinstTest, WinstVermogensvergelijkingAutoEnAftrekken)
{
    Sectie(2);
    // The form kind is taken from the declarant's section, here section 2, while the profit items
    // are read from section 0.
    Item(2, 0, 674) = rv::BiljetW;
    Ruis({11, 13, 14, 21, 22, 23, 25, 26, 28, 32, 33, 332, 333});
    // Section 0 goes to 0 for these items while the other cells keep their noise. A forced fact
    // then shows 0, and one read from another section shows a number above 900000.
    for (int n : {11, 13, 14, 21, 22, 23, 25, 26, 28, 32, 33, 332, 333}) Item(0, 0, n) = 0;
    Item(0, 0, 21) = 2100;
    Item(0, 0, 32) = 3200;
    Item(0, 0, 11) = 1100;
    Codetotalen()(0, 1269) = 1;
    Codetotalen()(0, 1235) = 1235;
    Codetotalen()(0, 1236) = 1236;
    // Inputs with their own number as value, so the table below can be checked at a glance: 6367
    // in the document is input 6367.
    for (int i : {6367, 6368, 6369, 6370, 6244, 6056, 6250, 6251, 6257, 6258}) Invoer(0, i) = i;
    Kaart("0801.00", {.tekst = QStringLiteral("Verzoek")});
    Kaart("0801.00", {.tekst = QStringLiteral("om  uitspraak")});
    Kaart("0820.10", {.tekst = QStringLiteral("Auto"), .bedragen = {{1, 40000}, {6, 1}}});
    // Answer 17 says that there is a business car, 18 whether it is used privately. The car card
    // exists from the start, but its rows wait for answer 18 to become j.
    Antw(17, "j");
    Antw(18, "n");
    Antw(50, "j");
    // Answers 120 and 122 are j and 121 is n, so that a swap of 121 with either of its neighbours
    // would be noticed.
    Antw(120, "j");
    Antw(121, "n");
    Antw(122, "j");
    Antw(10, "j");
    Antw(12, "n");

    TUitkomst u = BouwDecl();
    ASSERT_TRUE(u.ok) << Antwoorden(u).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:RequestExplicitDecisionTaxAdministrationExists")), Een(kTrue));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:RequestExplicitDecisionTaxAdministrationDescription")),
              Een("Verzoek om uitspraak"));
    // Filed as 0, in contrast to the loss-provision facts, which are left out when there is
    // nothing to report.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:BusinessCapitalTotalEndFinancialYearForComparisonMethod")), Een("0"));
    const struct {
        const char* naam;
        const char* waarde;
    } vergelijking[] = {{"bd-i:BusinessCapitalTotalStartFinancialYearForComparisonMethod", "6367"},
                        {"bd-i:FinalAssetsAndCapitalWithdrawalsTotal", "6368"},
                        {"bd-i:InitialCapitalAndCapitalContributionsTotal", "6369"},
                        {"bd-i:CapitalChangesAndWithdrawalsTotal", "6370"},
                        {"bd-i:BalanceProfitComparisonMethod", "6244"},
                        {"bd-i:CapitalContributionsTotal", "1235"},
                        {"bd-i:PrivateWithdrawalCashTotal", "1236"},
                        {"bd-i:InvestmentAllowanceSmallScaleNetherlandsThisFinancialYear", "6250"},
                        {"bd-i:InvestmentAllowanceSmallScaleCaribeanKingdomOfTheNetherlandsThisFinancialYear", "6251"},
                        {"bd-i:ReservesWithdrawalTotal", "6257"},
                        {"bd-i:ReservesAdditionTotal", "6258"},
                        {"bd-i:BusinessIncome", "6056"},
                        {"bd-i:SelfEmployedPersonsAllowanceAmount", "2100"},
                        {"bd-i:SelfEmployedPersonsAllowanceAmountPreviousYears", "3200"},
                        {"bd-i:TaxableProfit", "1100"},
                        // Forced: 0 is filed.
                        {"bd-i:JointEntitlementProfitClaimAmount", "0"},
                        {"bd-i:DiscontinuationDeduction", "0"},
                        // Answers 120, 122 and 121 in the order of the facts.
                        {"bd-i:InvestmentDeductionCalculationReinvestementReserveAddition", "true"},
                        {"bd-i:InvestmentDeductionCompanyTakeOverLegacy", "true"},
                        {"bd-i:InvestmentDeductionConcernObligationsNextOfKin", "false"},
                        {"bd-i:CostsDeductionForeignTaxInsteadOfOffset", "true"},
                        {"bd-i:DoubleTaxationAvoidanceSetoffMethodWaiveJointMethod", "false"}};
    for (const auto& v : vergelijking) EXPECT_EQ(Waarden(u, QLatin1String(v.naam)), Een(v.waarde)) << v.naam;
    // A car without private use: the two facts and no car rows.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:CarBusinessFinancialYearExists")), Een(kTrue));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:CarPrivateUseExists")), Een(kFalse));
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:CarPrivateUseSpecification")), 0);
    // No loss provision and no seafaring: none of their facts.
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:MaximumLossProvisionAddition")), 0);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:ReferenceCapital")), 0);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:SeafaringProfitTonnage")), 0);

    Antw(18, "j");
    // Fills the previous year's loss provision only, which shows that the two years are written
    // independently of each other.
    Invoer(0, 6439) = 6439;
    Item(0, 0, 332) = 3320;
    u = BouwDecl();
    ASSERT_TRUE(u.ok) << Antwoorden(u).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:CarPrivateUseExists")), Een(kTrue));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:CarPrivateUseCataloguePrice")), Een("40000"));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:MaximumLossProvisionAdditionPreviousYear")), Een("6439"));
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:MaximumLossProvisionAddition")), 0);  // input 6446 is 0
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:SeafaringProfitFinancialStatementExchange")), Een("3320"));
    // The amount in item 332 opens the seafaring group, and the tonnage profit is then filed as 0.
    // In the first build, with both at 0, neither appeared.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:SeafaringProfitTonnage")), Een("0"));

    // A return without profit: none of these facts.
    Item(2, 0, 674) = rv::BiljetP;
    // The data is unchanged from the build before. The form kind without profit is enough to drop
    // the whole group.
    u = BouwDecl();
    ASSERT_TRUE(u.ok);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:BusinessIncome")), 0);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:RequestExplicitDecisionTaxAdministrationExists")), 0);
}

// Sets up three enterprises whose annual accounts are produced by Laad when the build asks for
// them. Tests steer the loading through normRegels and mislukt, which take effect at the next
// load.
class LandbouwPerOndernemingTest : public VerzekeringWinstTest {
protected:
    void SetUp() override
    {
        VerzekeringWinstTest::SetUp();
        // No section is chosen in this fixture, so the form kind goes into section 0, unlike in
        // the tests above that call Sectie(2).
        Item(0, 0, 674) = rv::BiljetW;
        // Owners: the partner only, the declarant, both.
        for (int eigenaar : {1, 0, 2}) {
            ib::TRecordBytes link(ond::LinkRecordGrootte);
            // The indices run from 0 in the order of the loop: 0 belongs to the partner, 1 to the
            // declarant and 2 to both.
            const int i = Ondernemingen().VoegToe(link);
            Ondernemingen().Onderneming(i).ZetEigenaar(eigenaar);
            // Gives all three enterprises the same link status, so that they differ in owner
            // alone.
            Ondernemingen().Onderneming(i).KoppelStatus = ond::KoppelingGekoppeld;
        }
        // A known starting point. The declaration has to leave this index as it found it, and
        // index 0 is an enterprise that the declarant's own build does not write.
        Ondernemingen().ZetHuidigeIndex(0);
        // The callback holds a pointer to this fixture and so sees the current values of its
        // fields, also when a test changes them between two builds.
        JaarstukBron().laadOnderneming = [this](int i) { Laad(i); };
    }
    // Enterprise 1 has a disposed plot, enterprise 2 deviates from the
    // national standards with `normRegels` rows.
    void Laad(int i)
    {
        // Stands for accounts that cannot be read. It throws before anything of the enterprise is
        // filled in.
        if (i == mislukt) throw ETavFout(QStringLiteral("Jaarstukken niet leesbaar"));
        JaarstukBron().Landbouw.Bedrijfsnaam = QStringLiteral("Bedrijf %1").arg(i);
        if (i == 1) {
            TGrondRegel& g = JaarstukBron().Grond[0];
            g.Gebruikt = true;
            g.Teksten = {QStringLiteral("Dronten"), QStringLiteral("K 12"), QStringLiteral("2 ha"), QString()};
            // The second amount is the one expected as the sales price, 30000.
            g.Bedragen = {50000, 30000};
        }
        // Written for each enterprise and not just for number 2, so that the 1 does not linger
        // when another one is loaded afterwards.
        JaarstukGegevens().Totalen[626 + js::EersteTotaal] = i == 2 ? 1 : 0;
        TKaartenbak& bak = JaarstukGegevens().Kaarten;
        bak.Maak();
        if (i != 2) return;
        // Cards are numbered from 1. Each row gets amount 700 in column 3 and status 1.
        for (int k = 1; k <= normRegels; ++k) {
            bak.Kaart(k).ZetCode(QStringLiteral("101.00"));
            bak.Kaart(k).ZetOmschrijving(QStringLiteral("Afwijking"));
            bak.Kaart(k).ZetBedrag(3, 700);
            bak.ZetStatus(k, 1);
        }
        // The next free number follows the last card used: 2 after one row, 101 after a hundred.
        bak.ZetVolgendeVrij(normRegels + 1);
    }
    // How many rows of deviations enterprise 2 gets. One fits, while a hundred makes the collector
    // stop the build with an exception.
    int normRegels = 1;
    // The index whose loading fails; -1 matches no enterprise.
    int mislukt = -1;
};

// Checks the selection by owner and that the current enterprise is restored after a normal build,
// after an exception inside the loop and after a failed load.
TEST_F(LandbouwPerOndernemingTest, AlleenEigenOndernemingenEnDeHuidigeKomtTerug)
{
    TUitkomst u = BouwDecl();
    ASSERT_TRUE(u.ok) << Antwoorden(u).toStdString();
    // Bedrijf 0 is absent because it belongs to the partner alone. The enterprise owned by both
    // counts for the declarant too.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:AgriculturalActivitiesBusinessName")),
              (QStringList{QStringLiteral("Bedrijf 1"), QStringLiteral("Bedrijf 2")}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:NationalAgriculturalStandardsDeviationAmount")), Een("700"));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:ParcelDisposedSalesPrice")), Een("30000"));
    // The loop made enterprises 1 and 2 current in turn, so this value must have been put back.
    EXPECT_EQ(Ondernemingen().HuidigeIndex(), 0);

    // A collector that stops the build inside the loop: the enterprise from before is current again.
    normRegels = 100;
    Ondernemingen().ZetHuidigeIndex(0);
    // This exception reaches the caller, unlike the one from a failed load below. The index must
    // be restored on this way out as well.
    EXPECT_THROW(BouwDecl(), ETavFout);
    EXPECT_EQ(Ondernemingen().HuidigeIndex(), 0);

    // An enterprise that cannot be made current is left out, the others are written.
    normRegels = 1;
    mislukt = 1;
    // The exception that Laad throws for enterprise 1 stays inside the build, which goes on with
    // the next enterprise and still succeeds.
    u = BouwDecl();
    ASSERT_TRUE(u.ok) << Antwoorden(u).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:AgriculturalActivitiesBusinessName")), Een("Bedrijf 2"));
    // The disposed plot belonged to enterprise 1, so it goes along with the enterprise that was
    // skipped.
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:LandDisposalSpecification")), 0);
    EXPECT_EQ(Ondernemingen().HuidigeIndex(), 0);
}

}  // namespace
