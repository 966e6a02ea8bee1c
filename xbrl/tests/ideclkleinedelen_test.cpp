// The small part writers of the declarant: which part writes what for a
// resident, a C-form and an M-form filer; the residence member of the asset
// parts; pension claims by question letter; dividend rows; the forced share
// and the date check of the real-estate tuple.
#include "aangiftefixture.h"

#include "bouwfixture.h"

#include "calc/steps/aangifterubrieken.h"
#include "foundation/errormessage.h"
#include "xbrl/adrestuples.h"
#include "xbrl/ideclkleinedelen.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using xbrltest::Aantal;
using xbrltest::BouwDeel;
using xbrltest::TUitkomst;
using xbrltest::Waarden;

// Comparing against a whole list checks the number, order and text of the values at once:
// L({"60"}) fails both on a wrong amount and on a second fact with the same name.
QStringList L(std::initializer_list<const char*> w)
{
    QStringList r;
    for (const char* s : w) r << QString::fromUtf8(s);
    return r;
}

// A part writer with its Bouw replaced, to write single tuples.
template <class Deel>
class TProef : public Deel {
public:
    using TBouw = std::function<bool(TProef&)>;
    explicit TProef(TBouw bouw) : m_bouw(std::move(bouw)) {}
    // Passes the part itself as TProef&, so the callable can use the public tuple writers of Deel.
    // Its return value becomes the result of the build. An empty callable would throw
    // std::bad_function_call here.
    bool Bouw() override { return m_bouw(*this); }

private:
    TBouw m_bouw;
};

// The figures, flags and answers live in shared tables outside the parts. A test therefore fills
// those tables first and then builds, and it may change a figure and build again to see the
// difference.
class KleineDelenTest : public xbrltest::AangifteTest {
protected:
    void SetUp() override
    {
        AangifteTest::SetUp();
        ZetZonderScherm(true);
        // The section flags are global, so they are cleared both before and after a test.
        // Otherwise flags 32 to 34 set by one test could decide what a part writes in the next.
        ResetAangifteRubrieken();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, while the base fixture is still in place.
        ResetAangifteRubrieken();
        AangifteTest::TearDown();
    }
    template <class Deel>
    static TUitkomst Bouw()
    {
        // Each call makes a new part and holder, so nothing is carried over from an earlier build
        // except what the shared tables hold.
        return BouwDeel(MaakHolder<Deel>());
    }
    // n counts from pr::EerstePersoonAntwoord and the person is fixed at 0, so Antwoord(80, "j")
    // fills index EerstePersoonAntwoord + 80.
    static void Antwoord(int n, const char* a) { ZetPersoonAntwoord(0, pr::EerstePersoonAntwoord + n, QLatin1String(a)); }
    static void MBiljet()
    {
        RekenToestand().IsMBiljet[0] = true;
        RekenToestand().KwalificatieKandidaat[0] = true;
    }
    static QString Meldingen(const TUitkomst& u) { return u.MeldingTeksten().join(QLatin1Char('\n')); }
};

TEST_F(KleineDelenTest, InwonerMetBankrekeningenEnDividend)
{
    RekenToestand().Kwalificerend[0] = true;
    for (int vlag : {32, 33, 34}) RubriekVlag(0, 0, vlag) = 1;
    Item(0, 0, 229) = 1000;
    Item(0, 0, 584) = 60;
    Kaart("3010.00", {.tekst = QStringLiteral("NL01BANK0123"), .omschrijving = QStringLiteral("Spaarrekening"),
                      .bedragen = {{2, 1000}}});
    Kaart("0320.00", {.tekst = QStringLiteral("Aandelen X"), .bedragen = {{1, 60}}});
    Kaart("0320.00", {.tekst = QStringLiteral("Zonder bedrag")});

    // Parts for foreign taxpayers leave no trace.
    for (const TUitkomst& u : {Bouw<TIDecNL>(), Bouw<TIDecWorld>(), Bouw<TIDeclForNL>(), Bouw<TIDeclFor>()}) {
        // A part with nothing to write still has to succeed, so an empty result and ok are checked
        // together.
        ASSERT_TRUE(u.ok);
        EXPECT_TRUE(u.Feiten().isEmpty()) << u.Feiten().join(QLatin1Char('\n')).toStdString();
    }

    TUitkomst u = Bouw<TMNed>();
    ASSERT_TRUE(u.ok) << Meldingen(u).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:AssetBankAccountSavingsCertificatesEtcBalance")), L({"1000"}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:AssetBankAccountSavingsAccountnumberBox3")), L({"NL01BANK0123"}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:AssetBankAccountSavingsCertificateEtcDescription")), L({"Spaarrekening"}));
    EXPECT_TRUE(u.document.contains(QStringLiteral("bd-dim-mem:Netherlands")));
    Item(0, 0, 681) = 250;
    u = Bouw<TMAbroad>();
    ASSERT_TRUE(u.ok);
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:SocialInsuranceObligationBaseAmount")), L({"250"}));
    EXPECT_TRUE(u.document.contains(QStringLiteral("bd-dim-mem:Abroad")));

    u = Bouw<TIDeclDom>();
    ASSERT_TRUE(u.ok) << Meldingen(u).toStdString();
    // A zero share is written as a fact with value 0, not left out.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:SavingsAndInvestmentsTaxBaseTaxpayerPartyShare")), L({"0"}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:AdvanceLeviedGamblingTaxAndDividendTaxPartyShare")), L({"60"}));
    // The row without an amount gives no tuple.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:AdvanceLeviedGamblingTaxAndDividendTaxAmount")), L({"60"}));
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:AdvanceLeviedGamblingTaxAndDividendTaxDomesticTaxpayerSpecification")), 1);

    // A negative amount: no row at all and one warning; the totals stay.
    Kaart("0320.00", {.tekst = QStringLiteral("Terugbetaald"), .bedragen = {{1, -10}}});
    u = Bouw<TIDeclDom>();
    ASSERT_TRUE(u.ok);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:AdvanceLeviedGamblingTaxAndDividendTaxAmount")), 0);
    // The rows now add up to 60 - 10 = 50, yet the total stays 60, the value of item 584. It does
    // not follow the rows, so dropping them leaves it unchanged.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:AdvanceLeviedGamblingTaxAndDividendTaxPartyShare")), L({"60"}));
    // Exactly one message: the row without an amount is passed over silently, and only the
    // negative one is reported.
    EXPECT_EQ(u.meldingen.size(), 1);
    EXPECT_TRUE(Meldingen(u).contains(QStringLiteral("negatief bedrag")));
}

TEST_F(KleineDelenTest, MigratiejaarTweemaalEnAanspraken)
{
    MBiljet();
    // The second index tells the two periods of the migration year apart: TIDeclDom reads 4 and
    // TIDeclFor reads 8. Different figures, 5 and 100 against 7 and 200, show at once when a part
    // reads the wrong period.
    Item(0, 4, 204) = 5;
    Item(0, 8, 204) = 7;
    Item(0, 4, 41) = 100;
    Item(0, 8, 41) = 200;
    Kaart("4580.00", {.tekst = QStringLiteral("Verzekeraar"), .omschrijving = QStringLiteral("P-1"),
                      .bedragen = {{1, 300}, {3, 2}}, .indicator = QStringLiteral("a")});
    // Letter b belongs to neither part built below, so the 400 must stay out of both: TMNed writes
    // just the 300 of letter a, and TMAbroad writes no claim.
    Kaart("4580.00", {.tekst = QStringLiteral("Ander"), .bedragen = {{1, 400}}, .indicator = QStringLiteral("b")});

    TUitkomst u = Bouw<TIDeclDom>();
    ASSERT_TRUE(u.ok) << Meldingen(u).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:TaxLiabilityNumberOfMonths")), L({"5"}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:IncomePresentEmploymentMigrationYearTotal")), L({"100"}));
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:PreservedIncomeAnnuityClaimSpecification")), 0);

    // The foreign period: the month count only with answer 80.
    u = Bouw<TIDeclFor>();
    ASSERT_TRUE(u.ok);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:TaxLiabilityNumberOfMonths")), 0);
    // The income does not depend on answer 80; that answer holds back the month count alone.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:IncomePresentEmploymentMigrationYearTotal")), L({"200"}));
    Antwoord(80, "j");
    u = Bouw<TIDeclFor>();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:TaxLiabilityNumberOfMonths")), L({"7"}));

    // Only the row of the part's own question letter is written.
    u = Bouw<TMNed>();
    ASSERT_TRUE(u.ok) << Meldingen(u).toStdString();
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:PreservedIncomePensionClaimSpecification")), 1);
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:PreservedIncomePensionClaim")), L({"300"}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:PreservedIncomePensionClaimFairValue")), L({"true"}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:PreservedIncomePensionClaimInOwnManagement")), L({"false"}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:PreservedIncomePensionClaimPolicyNumber")), L({"P-1"}));
    u = Bouw<TMAbroad>();
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:PreservedIncomePensionClaimSpecification")), 0);
}

TEST_F(KleineDelenTest, OnroerendeZaakAandeelEnDatum)
{
    // Calls the tuple writer directly for row 1, so the test needs no complete set of asset data
    // around it.
    const auto schrijf = [](TProef<TMNed>& d) {
        return d.SchrijfOnroerendeZaak(1, DeelBegrip("test", "bd-t:ImmovablePropertyNetherlandsSpecification"));
    };
    // r refers to the stored row, so a change made through it further down is seen by the next
    // build.
    TSpecRegel& r = SpecRegel(1);
    r.ZetT(1, QStringLiteral("Dorpsstraat"));
    r.ZetT(6, QStringLiteral("5"));
    r.ZetT(8, QStringLiteral("1234AB"));
    r.ZetT(9, QStringLiteral("Ede"));
    r.ZetT(2, QStringLiteral("0363-AB-1234"));
    // Dates are entered as ddmmyyyy: this is 31 February 2021, eight digits but no existing day.
    r.ZetT(3, QStringLiteral("31022021"));
    r.B(1) = 200000;

    // A C-form filer: the foreign share forced as zero, an impossible sale date reported and left out.
    RekenToestand().IsCBiljet[0] = true;
    TUitkomst u = BouwDeel(MaakHolder<TProef<TMNed>>(schrijf));
    // The bad date yields a message but does not fail the build; the rest of the tuple is still
    // written.
    ASSERT_TRUE(u.ok) << Meldingen(u).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:ImmovablePropertyInterestForeignTaxpayer")), L({"000.00"}));
    // Letters, dashes and the leading zero disappear: 0363-AB-1234 becomes 03631234 and then
    // 3631234.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:ImmovablePropertyLawObjectNumber")), L({"3631234"}));
    EXPECT_EQ(Waarden(u, QStringLiteral("nl-cd:HouseNumberNL")), L({"5"}));
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:ImmovablePropertySaleDate")), 0);
    EXPECT_TRUE(Meldingen(u).contains(QStringLiteral(" bevat ongeldige datum ")));
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:ImmovablePropertyInterestDomesticTaxpayer")), 0);

    r.ZetT(3, QStringLiteral("15032021"));
    u = BouwDeel(MaakHolder<TProef<TMNed>>(schrijf));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:ImmovablePropertySaleDate")), L({"2021-03-15"}));

    // A resident: no foreign facts, the domestic share only when not zero.
    RekenToestand().IsCBiljet[0] = false;
    u = BouwDeel(MaakHolder<TProef<TMNed>>(schrijf));
    ASSERT_TRUE(u.ok);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:ImmovablePropertyInterestForeignTaxpayer")), 0);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:ImmovablePropertyInterestDomesticTaxpayer")), 0);
    r.Percentage1 = 50;
    u = BouwDeel(MaakHolder<TProef<TMNed>>(schrijf));
    // Shares are written with three digits before the point and two after, so 50 becomes 050.00,
    // just as the forced zero above became 000.00.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:ImmovablePropertyInterestDomesticTaxpayer")), L({"050.00"}));
}

}  // namespace
