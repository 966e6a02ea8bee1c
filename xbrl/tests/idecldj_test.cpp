// The declaration part: the message kind, software, consultant and personal
// facts, the partner questions, the row-based tuples by their table and the
// tuples that read other data.
#include "declfixture.h"

#include "calc/aangiftetabellen.h"
#include "calc/steps/studiejaren.h"

namespace {

using namespace decltest;

// Checks how the kind of return and the presence of profit together choose the message type. Each
// row runs a complete build, so the number is read from the written document and not from a
// helper.
TEST_F(DeclaratieTest, BerichtsoortNaarBiljet)
{
    // Kinds 5, 6 and 7 depend on the profit flag; for 5 the result is 64 with profit and 62
    // without. Kind 3 gives 62 either way. Different kinds can share a number, so the kind cannot
    // be worked out from the message type.
    struct {
        int soort;
        bool winst;
        const char* uit;
    } const gevallen[] = {{3, false, "62"}, {3, true, "62"}, {4, false, "64"}, {5, true, "64"}, {5, false, "62"},
                          {7, true, "66"},  {7, false, "63"}, {6, true, "53"},  {6, false, "52"}};
    for (const auto& g : gevallen) {
        Biljet(g.soort, g.winst);
        const TUitkomst u = BouwDecl();
        ASSERT_TRUE(u.ok) << g.soort << u.MeldingTeksten().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:TaxReturnMessageType")), QStringList{QLatin1String(g.uit)})
            << g.soort << ' ' << g.winst;
    }
}

// Three builds on one set of data: first unmarried, then married, then living together. Between
// the builds only the marital situation and the few fields that belong to the new case change, so
// each difference in the facts comes from those.
TEST_F(DeclaratieTest, KopPersoonEnPartnervragen)
{
    Biljet(3);
    AangifteSoftware().PakketNaam = QStringLiteral("ib2021");
    AangifteSoftware().LeveranciersCode = QStringLiteral("AB12");
    HuidigKantoor().BECONnr = QStringLiteral("123456");
    HuidigeGebruiker(0).KantoorBECONnr = QStringLiteral("100006");
    HuidigeGebruiker(0).Achternaam = QStringLiteral("Jansen");  // no initials: no name facts
    // The number is written with its digits alone: spaces and the dash go, which leaves
    // 0301234567.
    HuidigeGebruiker(0).TelefoonNr = QStringLiteral("030 - 123 45 67");
    // Longer than the fact may be. The 14 characters are cut to the first 10, "A.B.C.D.E.", so
    // five initials with their points remain.
    ZetPersoonVeld(0, 10114, QStringLiteral("A.B.C.D.E.F.G."));
    ZetPersoonVeld(0, 10021, QStringLiteral("de Vries"));
    AangifteTekst(0, at::Geboortedatum) = QStringLiteral("15031970");
    AangifteTekst(0, at::JongsteKindGeboortedatum) = QStringLiteral("01022015");

    BerekeningsvariantGegevens().HuwelijkseSituatie = 4;
    TUitkomst u = BouwDecl();
    ASSERT_TRUE(u.ok) << u.MeldingTeksten().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:SoftwarePackageName")), QStringList{QStringLiteral("ib2021")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:SoftwareSupplierCode")), QStringList{QStringLiteral("AB12")});
    // A surname without initials holds back both name facts, while the telephone number is still
    // written. In the second build the initials field is filled and the surname appears.
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:TaxConsultantSurname")), 0);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:TaxConsultantInitials")), 0);
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:TaxConsultantTelephoneNumber")), QStringList{QStringLiteral("0301234567")});
    // The office's number first.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:TaxConsultantNumber")), QStringList{QStringLiteral("123456")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:IntermediaryTaxConsultantNumber")), QStringList{QStringLiteral("100006")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:DateOfBirth")), QStringList{QStringLiteral("1970-03-15")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:Initials")), QStringList{QStringLiteral("A.B.C.D.E.")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:Surname")), QStringList{QStringLiteral("de Vries")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:YoungestChildDateOfBirth")), QStringList{QStringLiteral("2015-02-01")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:LivingTogetherSpousesExists")), QStringList{QStringLiteral("false")});
    // With situation 4 the question about the whole tax year is left out. It is not answered with
    // false, as happens for situation 3 further down.
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:MarriedEntireTaxYear")), 0);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:EmigrationDate")), 0);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:ProfessionalAssociationForTaxServiceProvidersSpecification")), 0);
    EXPECT_TRUE(xbrltest::XmlFout(u.document).isEmpty());

    // Situation 1 answers the whole-year question with true, which makes the part-year question
    // pointless; it must therefore be absent and not false.
    BerekeningsvariantGegevens().HuwelijkseSituatie = 1;
    HuidigeGebruiker(0).Voorvoegsels = QStringLiteral("J.");
    u = BouwDecl();
    ASSERT_TRUE(u.ok);
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:TaxConsultantSurname")), QStringList{QStringLiteral("Jansen")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:LivingTogetherSpousesExists")), QStringList{QStringLiteral("true")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:MarriedEntireTaxYear")), QStringList{QStringLiteral("true")});
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:MarriedPartOfTaxYear")), 0);

    // Living together: the conditions and the address period.
    BerekeningsvariantGegevens().HuwelijkseSituatie = 3;
    BerekeningsvariantGegevens().PartnervoorwaardenGelden = QStringLiteral("j");
    // One choice feeds two facts that exclude each other: "b" gives false for the same address
    // during the entire year and true for part of the year.
    BerekeningsvariantGegevens().WoonadresKeuze = QStringLiteral("b");
    u = BouwDecl();
    ASSERT_TRUE(u.ok);
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:MarriedEntireTaxYear")), QStringList{QStringLiteral("false")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:UnmarriedConstraintSatisfactionPartnerTaxPurposes")),
              QStringList{QStringLiteral("true")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:UnmarriedConstraintEntireYearIdenticalAddress")),
              QStringList{QStringLiteral("false")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:UnmarriedConstraintPartOfYearIdenticalAddress")),
              QStringList{QStringLiteral("true")});
}

// A return for someone who emigrated, with two foreign countries of residence of which the second
// has an impossible start date. A bad date costs one fact, whereas a bad answer, at the end of the
// test, costs the part.
TEST_F(DeclaratieTest, EmigrantMetWoonlanden)
{
    Biljet(7);
    RekenToestand().EmigratieRichting = true;
    BerekeningsvariantGegevens().HuwelijkseSituatie = 4;
    ZetPersoonVeld(0, 10155, QStringLiteral("01072021"));
    ZetPersoonVeld(0, 10151, QStringLiteral("BEL"));
    // Periods hold day and month on both sides of the dash and no year; the tax year is added when
    // they are written. 0107-3112 therefore starts on 2021-07-01, and 0101-3006 below ends on
    // 2021-06-30.
    ZetPersoonVeld(0, 10159, QStringLiteral("0107-3112"));
    ZetPersoonVeld(0, 10153, QStringLiteral("DEU"));
    ZetPersoonVeld(0, 10161, QStringLiteral("3102-3112"));  // no such day
    ZetPersoonVeld(0, 10156, QStringLiteral("NLD"));
    ZetPersoonVeld(0, 10014, QStringLiteral("0101-3006"));
    ZetPersoonAntwoord(0, pr::EerstePersoonAntwoord + 80, QStringLiteral("n"));
    TUitkomst u = BouwDecl();
    ASSERT_TRUE(u.ok) << u.MeldingTeksten().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:TaxReturnMessageType")), QStringList{QStringLiteral("63")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:EmigrationDate")), QStringList{QStringLiteral("2021-07-01")});
    // Both countries keep their tuple. The one with the impossible start date still has its
    // country code, so there are two codes against a single start date.
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:ResidenceForeignCountrySpecification")), 2);
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:ResidenceForeignCountryCountryCodeISO")),
              (QStringList{QStringLiteral("BEL"), QStringLiteral("DEU")}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:CountryResidenceStartDate")), QStringList{QStringLiteral("2021-07-01")});
    // The impossible start date is reported and left out.
    EXPECT_TRUE(u.MeldingTeksten().join(QLatin1Char('|')).contains(QStringLiteral("ongeldige datum 31-02-2021")));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:ForeignerPartTaxYearTaxpayerExists")), QStringList{QStringLiteral("false")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:TaxCreditsTaxpayerPeriodEndDate")), QStringList{QStringLiteral("2021-06-30")});
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:QualifyingForeignTaxpayerResidentCountry")), 0);

    // An answer stored in upper case fails the whole part with the writer's message.
    ZetPersoonAntwoord(0, pr::EerstePersoonAntwoord + 80, QStringLiteral("J"));
    u = BouwDecl();
    EXPECT_FALSE(u.ok);
    EXPECT_TRUE(u.MeldingTeksten().contains(QStringLiteral("TXbrlBase.WriteJN met waarde = [J]")));
}

// The ratio text has a fixed form: two digits, a point and eight decimals. It is also the form in
// which the exchange rate is expected in OorspronkelijkeValuta, where "1,2" becomes 01.20000000.
TEST(VerhoudingTekst, AchtDecimalenMetPunt)
{
    // Comma and point both count as the decimal sign, so "5,5" and "5.5" give the same text. What
    // does not fit the form becomes zero: 100 needs three digits, -1 is below zero, and "NAN" and
    // "-" are no numbers.
    struct {
        const char* in;
        const char* uit;
    } const gevallen[] = {{"5,5", "05.50000000"}, {"5.5", "05.50000000"}, {"12.345", "12.34500000"},
                          {"0", "00.00000000"},   {"100", "00.00000000"}, {"-1", "00.00000000"},
                          {"NAN", "00.00000000"}, {"-", "00.00000000"}};
    for (const auto& g : gevallen)
        EXPECT_EQ(VerhoudingTekst(QLatin1String(g.in)), QLatin1String(g.uit)) << g.in;
}

// Guards the table of row-based tuples as a whole. It checks the size, the ends and the uniqueness
// of the names, then writes every tuple from one filled row, so that a definition with a wrong
// member name makes the build fail.
TEST_F(DeclaratieTest, TupleTabel)
{
    const QStringList namen = SpecificatieTupleNamen();
    // The number of tuples is fixed here on purpose: whoever adds or removes a definition has to
    // change it, and also the first or last name when the change is at an end of the table.
    EXPECT_EQ(namen.size(), 89);
    EXPECT_EQ(namen.front(), QStringLiteral("bd-t:PresentWorkSpecification"));
    EXPECT_EQ(namen.back(), QStringLiteral("bd-t:ForeignTaxExemptionMethodProfitSpecification"));
    // removeDuplicates() returns how many entries it took out, so 0 means that each name occurs
    // once. It works on a copy because it changes the list and namen is const.
    EXPECT_EQ(QStringList(namen).removeDuplicates(), 0);

    // Every definition names real members: each tuple written for a filled row.
    TSpecRegel& r = Rij(1);
    for (int k = 1; k <= sr::AantalTeksten; ++k) r.ZetT(k, QStringLiteral("tekst %1").arg(k));
    // Each amount tells its own column, 103 for B(3) and 109 for B(9). A fact that reads the wrong
    // column then shows up as a wrong number and does not pass unnoticed.
    for (int k = 1; k <= sr::AantalBedragen; ++k) r.B(k) = 100 + k;
    // The filler text cannot serve where a tuple reads a column as a period, date, currency or
    // yes/no answer. These columns get a value of the right form, because one row has to serve all
    // the tuples.
    r.ZetT(2, QStringLiteral("0101-3006"));
    r.ZetT(3, QStringLiteral("31122021"));
    r.ZetT(4, QStringLiteral("EUR"));
    r.ZetT(5, QStringLiteral("j"));
    r.B(11) = 0;
    r.Percentage1 = 12.5L;
    r.Percentage2 = 3.25L;
    const TUitkomst u = BouwTuples([&](TProefDecl& d) {
        // Stops at the first tuple that fails, and the false it returns ends up in u.ok. The
        // temporary byte array behind constData() lives until the end of the full expression, so
        // the pointer is still valid while Begrip() and the writer run.
        for (const QString& n : namen)
            if (!d.SchrijfSpecificatieTuple(1, TIDeclDJ::Begrip(n.toLatin1().constData()))) return false;
        return true;
    });
    ASSERT_TRUE(u.ok) << u.MeldingTeksten().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(xbrltest::XmlFout(u.document).isEmpty());
    // A sample of columns.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:PresentWorkWages")), QStringList{QStringLiteral("103")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:PresentWorkWithheldWageLevy")), QStringList{QStringLiteral("102")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:CommutingExpensesTaxDeductionPeriodEnd")),
              QStringList{QStringLiteral("2021-06-30")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:CarPrivateUseCalculated")), QStringList{QStringLiteral("109")});
    // Shows that the registration is read from text column 4, which holds "EUR" for the sake of
    // the currency tuples; the value itself means nothing here.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:CarPrivateUseRegistration")), QStringList{QStringLiteral("EUR")});
    // The rate 3.25 is written with a decimal comma, unlike the ratio texts, which use a point.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:ProfitRatePerShipPerDay")), QStringList{QStringLiteral("3,25")});
    // Two text columns form this description: T(1) and T(3) joined by a space. The date is copied
    // as stored and is not turned into the written date form.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:SharesSubstantialInterestAndSuchDescription")),
              QStringList{QStringLiteral("tekst 1 31122021")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:TaxationElsewhereBox3ImmovablePropertyDeductionValue")),
              QStringList{QStringLiteral("108")});
    // 203 is not the filler of one of the first columns but equals 101 + 102, the values of B(1)
    // and B(2).
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:PreservedIncomeAmount")), QStringList{QStringLiteral("203")});
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:PreservedIncomeProvisionsClaimSpecification")), 0);
}

// Covers the cases in which a zero or an empty field still matters: facts that are written at
// zero, tuples that disappear when they have no facts, a default name, and writers that do nothing
// when their amount is missing.
TEST_F(DeclaratieTest, GeforceerdeFeitenEnWachters)
{
    // Asking for the row is enough to have it; no field has to be set. Wages and levy are forced
    // and so come out as 0 for it.
    Rij(1);  // a row of zeros
    TUitkomst u = BouwTuples([](TProefDecl& d) {
        // The writer also returns true for a tuple that ends up without facts, so the chain of &&
        // goes on. A false would mean a failed build and not an empty tuple.
        return d.SchrijfSpecificatieTuple(1, TIDeclDJ::Begrip("bd-t:PresentWorkSpecification")) &&
               d.SchrijfSpecificatieTuple(1, TIDeclDJ::Begrip("bd-t:AlimonyReceivedSpecification"));
    });
    ASSERT_TRUE(u.ok);
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:PresentWorkWages")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:PresentWorkWithheldWageLevy")), QStringList{QStringLiteral("0")});
    // An empty name is passed too, but an empty value never reaches the instance.
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:PresentWorkEmployerOrBenefitsAgencyName")), 0);
    // Opened without facts and pruned.
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:AlimonyReceivedSpecification")), 0);

    // The default name stays in the row; a guarded writer writes nothing, not even the description.
    LeegSpecificatieRegels();
    Rij(1).B(1) = 250;
    Rij(2).ZetT(1, QStringLiteral("Kosten"));
    u = BouwTuples([](TProefDecl& d) {
        // The plural call goes through the rows itself, the singular one writes the row it is
        // given. Both rows therefore reach the previous-work tuple, and only row 2 the three after
        // it.
        return d.SchrijfSpecificatieTuples(TIDeclDJ::Begrip("bd-t:PreviousWorkSpecification")) &&
               d.SchrijfSpecificatieTuple(2, TIDeclDJ::Begrip("bd-t:ActivitiesWorkCostsSpecification")) &&
               d.SchrijfSpecificatieTuple(2, TIDeclDJ::Begrip("bd-t:ActivitiesWorkResultsSpecification")) &&
               d.SchrijfSpecificatieTuple(2, TIDeclDJ::Begrip("bd-t:PremiumsPrivateInsurancePoliciesSpecification"));
    });
    ASSERT_TRUE(u.ok);
    // Writing changes the source: the row without a name now holds the default text itself. A
    // later writer that reads the same row will see "Niet ingevuld" and not an empty field.
    EXPECT_EQ(SpecRegel(1).T(1), QStringLiteral("Niet ingevuld"));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:PreviousWorkBenefitsAgencyName")),
              (QStringList{QStringLiteral("Niet ingevuld"), QStringLiteral("Kosten")}));
    // Row 2 has no levy, and its 0 is written all the same. The two values stand in row order,
    // like the names above.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:PreviousWorkWithheldWageLevy")), (QStringList{QStringLiteral("250"), QStringLiteral("0")}));
    // Row 2 has a description and no amounts. The costs and premium writers then write nothing,
    // while the results writer still gives the description, so the guard belongs to the tuple and
    // not to the row.
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:ActivitiesWorkCostsSpecification")), 0);
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:ActivitiesWorkResultsDescription")), QStringList{QStringLiteral("Kosten")});
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:PremiumsPrivateInsurancePoliciesSpecification")), 0);

    // One gift row with amounts in two columns gives two tuples.
    LeegSpecificatieRegels();
    Rij(1).ZetT(1, QStringLiteral("Gift"));
    // The column decides the kind of gift: column 3 goes to the cultural centre and column 5 to
    // the remaining gifts. The third kind finds no amount in this row and leaves no tuple, even
    // though the description is filled.
    Rij(1).B(3) = 40;
    Rij(1).B(5) = 60;
    u = BouwTuples([](TProefDecl& d) {
        return d.SchrijfSpecificatieTuple(1, TIDeclDJ::Begrip("bd-t:GiftAidSBBISpecification")) &&
               d.SchrijfSpecificatieTuple(1, TIDeclDJ::Begrip("bd-t:GiftsOtherCulturalCentreSpecification")) &&
               d.SchrijfSpecificatieTuple(1, TIDeclDJ::Begrip("bd-t:GiftsOtherRemainingSpecification"));
    });
    ASSERT_TRUE(u.ok);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:GiftAidSBBISpecification")), 0);
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:GiftsOtherCulturalCentre")), QStringList{QStringLiteral("40")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:GiftsOtherRemaining")), QStringList{QStringLiteral("60")});
}

// Three rows go from complete to empty, to show which columns reach the instance and when a row
// gives a tuple at all.
TEST_F(DeclaratieTest, PriveOnttrekkingenInNatura)
{
    const char* const tuple = "bd-t:PrivateWithdrawalInKindGoodsSpecification";
    Rij(1).ZetT(1, QStringLiteral("Voorraad wijn bij staking"));
    Rij(1).B(1) = 800;   // book value
    Rij(1).B(2) = 1250;  // transfer price
    Rij(1).B(3) = 450;   // the profit column is not filed
    Rij(2).ZetT(1, QStringLiteral("Bureau"));  // no amounts: the description alone
    Rij(3);                                    // an empty row: no tuple
    const TUitkomst u =
        BouwTuples([&](TProefDecl& d) { return d.SchrijfSpecificatieTuples(TIDeclDJ::Begrip(tuple)); });
    ASSERT_TRUE(u.ok) << u.MeldingTeksten().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(xbrltest::XmlFout(u.document).isEmpty());
    EXPECT_EQ(Aantal(u, QLatin1String(tuple)), 2);
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:PrivateWithdrawalKindGoodsDescription")),
              (QStringList{QStringLiteral("Voorraad wijn bij staking"), QStringLiteral("Bureau")}));
    // Row 2 has a tuple but no zero amounts in it, so one book value stands against two
    // descriptions. These amounts are not forced, unlike the wages in the test above.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:PrivateWithdrawalKindGoodsBookValue")), QStringList{QStringLiteral("800")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:PrivateWithdrawalKindGoodsTransferPrice")),
              QStringList{QStringLiteral("1250")});
    // The calculation method has no value in this return and never reaches the instance.
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:MethodCalculatingTransferPriceKindGoods")), 0);
    // Searches the text of the whole document and not one fact, as the profit could turn up under
    // any name. The brackets make it match a complete element value, so 450 inside a longer number
    // does not count.
    EXPECT_FALSE(u.document.contains(QStringLiteral(">450<")));
}

// The same row is written twice and only the kind of return differs. The amount must move from the
// domestic to the foreign fact and may not stand in both.
TEST_F(DeclaratieTest, BuitenlandsOfBinnenlandsVermogen)
{
    Rij(1).ZetT(1, QStringLiteral("Schilderij"));
    Rij(1).B(1) = 5000;
    Rij(1).B(2) = 2500;
    Rij(1).Percentage1 = 50;
    // One writer serves both builds, so the flag set between them is the one thing that can
    // explain a different result.
    const auto bouw = [](TProefDecl& d) {
        return d.SchrijfSpecificatieTuple(1, TIDeclDJ::Begrip("bd-t:AssetsOtherSpecification"));
    };
    TUitkomst u = BouwTuples(bouw);
    ASSERT_TRUE(u.ok);
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:AssetsOtherValueDomesticTaxpayer")), QStringList{QStringLiteral("2500")});
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:AssetsOtherValueForeignTaxpayer")), 0);
    RekenToestand().IsCBiljet[0] = true;
    u = BouwTuples(bouw);
    ASSERT_TRUE(u.ok);
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:AssetsOtherValueForeignTaxpayer")), QStringList{QStringLiteral("2500")});
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:AssetsOtherValueDomesticTaxpayer")), 0);
    // The interest is checked for its presence only; it belongs with the foreign value and comes
    // from the same row.
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:AssetsOtherInterestForeignTaxpayer")), 1);
}

// A notification number needs an E or M followed by exactly nine digits. A wrong one is reported
// but does not stop the build, and the number is filed as the user typed it.
TEST_F(DeclaratieTest, Meldingsnummer)
{
    struct {
        // The two wrong numbers fail for different reasons: "E12345" has too few digits, and
        // "X123456789" has nine digits but the wrong letter.
        const char* nummer;
        bool melding;
    } const gevallen[] = {{"E12345", true}, {"E123456789", false}, {"M987654321", false}, {"X123456789", true}};
    for (const auto& g : gevallen) {
        // Starts each round with a clean row, so that the message of one number cannot come from
        // the data of another.
        LeegSpecificatieRegels();
        Rij(1).ZetT(1, QStringLiteral("Zonnepanelen"));
        Rij(1).ZetT(3, QLatin1String(g.nummer));
        Rij(1).B(1) = 10000;
        const TUitkomst u = BouwTuples([](TProefDecl& d) {
            return d.SchrijfSpecificatieTuple(
                1, TIDeclDJ::Begrip("bd-t:BusinessAssetEnvironmentalEnergyInvestmentSpecification"));
        });
        ASSERT_TRUE(u.ok) << g.nummer;
        const QString tekst = QStringLiteral("Foutief meldingsnummer bij investering: Zonnepanelen. Moet zijn E of M met 9 "
                                             "cijfers, is nu: ") + QLatin1String(g.nummer);
        bool gevonden = false;
        // Looks for the exact text together with kind 0, the kind that the currency test below
        // calls blocking. Other messages may be present; for a correct number this particular one
        // must be missing.
        for (const auto& m : u.meldingen) gevonden = gevonden || (m.Tekst == tekst && m.Soort == 0);
        EXPECT_EQ(gevonden, g.melding) << g.nummer;
        // The number is written as it is.
        EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:BusinessAssetEnvironmentalEnergyInvestmentNotificationNumber")),
                  QStringList{QLatin1String(g.nummer)});
    }
    // The longest description still fits the first cut at 119 characters.
    LeegSpecificatieRegels();
    // The text before the description is 40 characters long, so 79 more bring it to exactly 119. A
    // description of 80 would already lose its last character to the cut.
    Rij(1).ZetT(1, QString(79, QLatin1Char('a')));
    Rij(1).ZetT(3, QStringLiteral("E1"));
    const TUitkomst u = BouwTuples([](TProefDecl& d) {
        return d.SchrijfSpecificatieTuple(1, TIDeclDJ::Begrip("bd-t:BusinessAssetEnvironmentalEnergyInvestmentSpecification"));
    });
    const QStringList teksten = u.MeldingTeksten().filter(QStringLiteral("Foutief meldingsnummer"));
    ASSERT_EQ(teksten.size(), 1);
    // The expected length is the opening text of 40, the description of 79, the middle part of 41
    // and the two characters of "E1", together 162. A change to the wording of the message changes
    // these numbers too.
    EXPECT_EQ(teksten[0].size(), 40 + 79 + 41 + 2);
}

// Only the amount in the original currency may refer to that currency; the euro amount and the
// forwarded result keep their own unit. The test runs with a foreign code, with EUR and with a
// text that is no code.
TEST_F(DeclaratieTest, OorspronkelijkeValuta)
{
    const auto bouw = [](TProefDecl& d) {
        return d.SchrijfSpecificatieTuple(1, TIDeclDJ::Begrip("bd-t:ForeignTaxExemptionMethodProfitSpecification"));
    };
    Rij(1).ZetT(1, QStringLiteral("Winst filiaal"));
    Rij(1).ZetT(2, QStringLiteral("USA"));
    // The figures belong together: 1200 in the foreign currency at a rate of 1.2 is the 1000 in
    // euros of column 2. Both amounts are given in the row, and both are read back as stored.
    Rij(1).ZetT(3, QStringLiteral("1,2"));
    Rij(1).ZetT(4, QStringLiteral("USD"));
    Rij(1).B(1) = 1200;
    Rij(1).B(2) = 1000;
    TUitkomst u = BouwTuples(bouw);
    ASSERT_TRUE(u.ok);
    EXPECT_TRUE(Regel(u, QStringLiteral("bd-i:ExemptionMethodProfitNationalCurrency")).contains(QStringLiteral("unitRef=\"USD\"")));
    EXPECT_FALSE(Regel(u, QStringLiteral("bd-i:ProfitEuroExemptionMethod")).contains(QStringLiteral("USD")));
    EXPECT_FALSE(Regel(u, QStringLiteral("bd-i:ExemptionMethodForwardedProfitOrLossToOvertake")).contains(QStringLiteral("USD")));
    // An instance has to declare every unit that a fact refers to, so a unitRef alone is not
    // enough. The search text includes the line break between the two elements and therefore also
    // fixes the CRLF line ending.
    EXPECT_TRUE(u.document.contains(QStringLiteral("<xbrli:unit id=\"USD\">\r\n<xbrli:measure>iso4217:USD</xbrli:measure>")));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:ExchangeRateExemptionMethod")), QStringList{QStringLiteral("01.20000000")});

    Rij(1).ZetT(4, QStringLiteral("EUR"));
    u = BouwTuples(bouw);
    ASSERT_TRUE(u.ok);
    // With EUR there must be no trace of the earlier currency, neither as a reference nor as a
    // declared unit. The same amount is now written as an ordinary euro fact.
    EXPECT_FALSE(u.document.contains(QStringLiteral("USD")));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:ExemptionMethodProfitNationalCurrency")), QStringList{QStringLiteral("1200")});

    // A code that is no currency code never reaches the document: a blocking
    // message names the row, and the amount in that currency is left out.
    Rij(1).ZetT(4, QStringLiteral("\"/>"));
    u = BouwTuples(bouw);
    // The message is blocking by its kind, not by the result of Build(), which still returns true.
    // Code that looks at the result alone would miss it.
    ASSERT_TRUE(u.ok);
    EXPECT_TRUE(xbrltest::XmlFout(u.document).isEmpty());
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:ExemptionMethodProfitNationalCurrency")), 0);
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:ProfitEuroExemptionMethod")), QStringList{QStringLiteral("1000")});
    // Stops the test when there is no message at all, because the next lines read the first one by
    // index.
    ASSERT_FALSE(u.meldingen.isEmpty());
    EXPECT_EQ(u.meldingen[0].Soort, 0);
    EXPECT_TRUE(u.meldingen[0].Tekst.startsWith(QStringLiteral("Winst filiaal")));
}

// Two tuples that do not come from the table but have their own writer: the principal residence,
// which reads a row, and the heirs' representative, which reads personal fields. Both leave out
// the whole tuple when a condition is missing.
TEST_F(DeclaratieTest, HoofdverblijfEnVertegenwoordiger)
{
    TSpecRegel& r = Rij(1);
    r.ZetT(1, QStringLiteral("Dorpsstraat 12 Utrecht"));  // the description
    // The street is taken from T(5) when it is filled. T(1) holds the full description with number
    // and town, and would repeat those in the street fact.
    r.ZetT(5, QStringLiteral("Dorpsstraat"));
    r.ZetT(2, QStringLiteral("0101-3112"));
    // The object number loses its dash and its leading zero: 0344-123 is written as 344123.
    r.ZetT(3, QStringLiteral("0344-123"));
    r.ZetT(6, QStringLiteral("12"));
    r.ZetT(8, QStringLiteral("1234 ab"));
    r.ZetT(9, QStringLiteral("Utrecht"));
    r.B(1) = 300000;
    // Full ownership is the normal case, so a share of 100 is not written. The next build sets 50,
    // and then the percentage appears.
    r.B(2) = 100;
    const auto bouw = [](TProefDecl& d) {
        return d.SchrijfHoofdverblijf(1, TIDeclDJ::Begrip("bd-t:OwnHousePrincipalResidenceObjectSpecification"));
    };
    TUitkomst u = BouwTuples(bouw);
    ASSERT_TRUE(u.ok) << u.MeldingTeksten().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:OwnHousePrincipalResidencePercentageEntitlement")), 0);
    EXPECT_EQ(Waarden(u, QStringLiteral("nl-cd:StreetNameNL")), QStringList{QStringLiteral("Dorpsstraat")});
    EXPECT_EQ(Waarden(u, QStringLiteral("nl-cd:PostalCodeNL")), QStringList{QStringLiteral("1234AB")});
    EXPECT_EQ(Waarden(u, QStringLiteral("nl-cd:HouseNumberNL")), QStringList{QStringLiteral("12")});
    EXPECT_EQ(Aantal(u, QStringLiteral("nl-cd:HouseLetterNL")), 0);
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:OwnHousePrincipalResidenceImmovablePropertyLawObjectNumber")),
              QStringList{QStringLiteral("344123")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:OwnHousePrincipalResidencePeriodEnd")), QStringList{QStringLiteral("2021-12-31")});
    r.B(2) = 50;
    u = BouwTuples(bouw);
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:OwnHousePrincipalResidencePercentageEntitlement")),
              QStringList{QStringLiteral("50")});
    // No value: no facts.
    r.B(1) = 0;
    u = BouwTuples(bouw);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:OwnHousePrincipalResidenceObjectSpecification")), 0);

    // The heirs' representative needs both name fields, whatever the calculation says.
    Item(0, 0, 2) = 1;
    ZetPersoonVeld(0, 10121, QStringLiteral("P."));
    AangifteTekst(0, at::VertegenwoordigerStraat) = QStringLiteral("Rue Neuve");
    AangifteTekst(0, at::VertegenwoordigerHuisnummer) = QStringLiteral("5");
    AangifteTekst(0, at::VertegenwoordigerLand) = QStringLiteral("BEL");
    AangifteTekst(0, at::VertegenwoordigerPlaats) = QStringLiteral("Brussel");
    const auto vertegenwoordiger = [](TProefDecl& d) {
        return d.SchrijfVertegenwoordiger(0, TIDeclDJ::Begrip("bd-t:TaxpayerHeirsRepresentativePresentation"));
    };
    u = BouwTuples(vertegenwoordiger);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:TaxpayerHeirsRepresentativePresentation")), 0);
    ZetPersoonVeld(0, 10123, QStringLiteral("Peeters"));
    u = BouwTuples(vertegenwoordiger);
    ASSERT_TRUE(u.ok);
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:TaxpayerHeirsRepresentativeSurname")), QStringList{QStringLiteral("Peeters")});
    EXPECT_EQ(Waarden(u, QStringLiteral("nl-cd:CountryCodeISO")), QStringList{QStringLiteral("BEL")});
    // The country BEL leads to the fact for a street abroad, not to the Dutch one that the
    // residence above uses.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:StreetNameAbroad")), QStringList{QStringLiteral("Rue Neuve")});
    Item(0, 0, 2) = 0;
    u = BouwTuples(vertegenwoordiger);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:TaxpayerHeirsRepresentativePresentation")), 0);
}

// Covers the addition for private use of a house with a Dutch address, a foreign one, and without
// its first amount.
TEST_F(DeclaratieTest, PriveGebruikWoning)
{
    TSpecRegel& r = Rij(1);
    // T(5) is left empty here, and the street fact takes the whole of T(1), "Laan 3", even though
    // the house number is also in T(6).
    r.ZetT(1, QStringLiteral("Laan 3"));
    r.ZetT(2, QStringLiteral("0107-3112"));
    r.ZetT(3, QStringLiteral("2021"));
    r.ZetT(6, QStringLiteral("3"));
    r.ZetT(8, QStringLiteral("3701 aa"));
    r.ZetT(9, QStringLiteral("Zeist"));
    // Acts as the switch for the tuple: at 0, in the last build, nothing is written, however
    // complete the rest of the row is.
    r.B(1) = 1;
    r.B(2) = 50;      // share of the rights
    r.B(3) = 0;       // withdrawal, forced
    r.B(4) = 250000;  // own-house value
    // The two values differ on purpose. B(4) is the own-house value and B(5) the
    // immovable-property value, so a mix-up of the columns would show in the facts.
    r.B(5) = 240000;  // immovable-property value
    const auto bouw = [](TProefDecl& d) {
        return d.SchrijfPriveGebruikWoning(1, TIDeclDJ::Begrip("bd-t:PrivateUseHouseAdditionSpecification"));
    };
    TUitkomst u = BouwTuples(bouw);
    ASSERT_TRUE(u.ok) << u.MeldingTeksten().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(xbrltest::XmlFout(u.document).isEmpty());
    EXPECT_EQ(Waarden(u, QStringLiteral("nl-cd:StreetNameNL")), QStringList{QStringLiteral("Laan 3")});
    EXPECT_EQ(Waarden(u, QStringLiteral("nl-cd:PostalCodeNL")), QStringList{QStringLiteral("3701AA")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:PrivateUseHouseAdditionPeriodStart")), QStringList{QStringLiteral("2021-07-01")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:PrivateUseHouseAdditionPeriodEnd")), QStringList{QStringLiteral("2021-12-31")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:PrivateUseHouseAdditionImmovablePropertyLawValue")),
              QStringList{QStringLiteral("240000")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:PrivateUseHouseAdditionOwnHouseValue")), QStringList{QStringLiteral("250000")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:PrivateUseHouseAdditionWithdrawal")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:PrivateUseHouseAdditionRightsPercentage")), 1);
    // A foreign country gives the address abroad.
    r.ZetT(10, QStringLiteral("DEU"));
    u = BouwTuples(bouw);
    ASSERT_TRUE(u.ok);
    EXPECT_EQ(Waarden(u, QStringLiteral("nl-cd:CountryCodeISO")), QStringList{QStringLiteral("DEU")});
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:AddressPresentation")), 0);
    // No first amount: no facts.
    r.B(1) = 0;
    u = BouwTuples(bouw);
    ASSERT_TRUE(u.ok);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:PrivateUseHouseAdditionSpecification")), 0);
}

// A study year comes from one table and its periods from another; they are matched on the starting
// year. The test fills one year and four grant rows, of which two may become a nested period.
TEST_F(DeclaratieTest, StudiejarenMetPerioden)
{
    using namespace studie;
    ib::TRecordBytes& jaren = AangifteTabellen().Studiekosten;
    ib::TRecordBytes& rijen = AangifteTabellen().Studiefinanciering;
    // Both tables are shared, so they are emptied first. Otherwise study years left by other code
    // could add tuples and spoil the count of one.
    jaren.Wis();
    rijen.Wis();
    const int s = SlotOffset(0, 0);
    // The label field is nine characters long, which "2015/2016" fills exactly.
    jaren.ZetTekst(s + SlotLabel, 9, QStringLiteral("2015/2016"));
    jaren.ZetInt32(s + SlotJaar, 2015);
    jaren.ZetInt32(s + SlotForfait, 3000);
    jaren.ZetInt32(s + SlotLening, 2000);
    jaren.ZetInt32(s + SlotAftrekbaar, 2000);
    // Writes one grant row for person 0 at fixed offsets: level letter, starting year, first date
    // and amount. The end date is the same for each row because the test does not check it.
    const auto rij = [&](int r, char niveau, int32_t jaar, const char* van, int32_t bedrag) {
        const int o = RijOffset(0, r);
        rijen.ZetByte(o + Niveau, static_cast<uint8_t>(niveau));
        rijen.ZetInt32(o + Beginjaar, jaar);
        rijen.ZetTekst(o + Begindatum, 20, QLatin1String(van));
        rijen.ZetTekst(o + Einddatum, 20, QStringLiteral("31082016"));
        rijen.ZetInt32(o + Bedrag, bedrag);
    };
    // The rows differ in the ways that count. The first and third have starting year 2015 and an
    // amount, and give the periods; the second fails on its year and the fourth on its zero
    // amount. The level letters M and W come out as MBO and HBO/WO.
    rij(0, 'M', 2015, "01092015", 1000);
    rij(1, 'H', 2016, "01092016", 500);  // another study year
    rij(2, 'W', 2015, "01022016", 2000);
    rij(3, 'H', 2015, "01032016", 0);    // no forfait: no nested tuple
    const TUitkomst u = BouwTuples([](TProefDecl& d) {
        const int t = TIDeclDJ::Begrip("bd-t:LoanFinalStudyYearDataSpecification");
        // All ten numbers are tried while one year is filled. The empty ones must return true and
        // write nothing, or the loop would stop and the build fail.
        for (int nr = 1; nr <= 10; ++nr)
            if (!d.SchrijfStudiejaar(nr, t)) return false;
        return true;
    });
    // The tables are emptied before the first check and not at the end. A failing ASSERT leaves
    // the test at once, and the filled tables would then remain for the tests that follow.
    jaren.Wis();
    rijen.Wis();
    ASSERT_TRUE(u.ok) << u.MeldingTeksten().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:LoanFinalStudyYearDataSpecification")), 1);
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:LoanFinalStudyYearDataStudyYear")), QStringList{QStringLiteral("2015/2016")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:LoanFinalStudyYearPeriodStartDate")),
              (QStringList{QStringLiteral("2015-09-01"), QStringLiteral("2016-02-01")}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:LoanFinalStudyYearPeriodTrainingType")),
              (QStringList{QStringLiteral("MBO"), QStringLiteral("HBO/WO")}));
}

// The agricultural tuple mixes two sources: the answers in the farm data and the balance amounts
// in the annual-accounts totals.
TEST_F(DeclaratieTest, Landbouwactiviteiten)
{
    TLandbouwGegevens& l = JaarstukBron().Landbouw;
    l.Bedrijfsnaam = QStringLiteral("Hoeve Zuid");
    l.Bedrijfstype1 = QStringLiteral("Melkvee");
    // The two types share one fact, joined by a space in this order: "Melkvee Akkerbouw".
    l.Bedrijfstype2 = QStringLiteral("Akkerbouw");
    // Once land has been disposed of, the questions about it are answered. The "j" gives true, and
    // the demolition question, which has no answer, is written as false and not left out.
    l.GrondVervreemd = true;
    l.GrondAanBoer = QStringLiteral("j");
    // Animals (item 17078) in the current-year total: their purchase cost is forced.
    JaarstukGegevens().Totalen[17078 + 2 - 17000 + js::EersteTotaal] = 800;
    const TUitkomst u = BouwTuples([](TProefDecl& d) {
        return d.SchrijfLandbouw(0, TIDeclDJ::Begrip("bd-t:AgriculturalActivitiesSpecification"));
    });
    ASSERT_TRUE(u.ok) << u.MeldingTeksten().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:AgriculturalEnterpriseType")), QStringList{QStringLiteral("Melkvee Akkerbouw")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:DisposalLandToFarmerExists")), QStringList{QStringLiteral("true")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:DemolitionInConnectionWithPurchaseOrDisposalLandToFarmerExists")),
              QStringList{QStringLiteral("false")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:AnimalsFiscal")), QStringList{QStringLiteral("800")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:AnimalsPurchaseOrProductionCostsFiscalAmount")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:PlantsSeedsAndStandsPurchaseOrProductionCostsFiscalAmount")), 0);
}

// A recipient counts by its usage mark, not by its contents. The first build has a complete name
// and address without the mark and writes nothing; setting the mark is the only change before the
// second.
TEST_F(DeclaratieTest, AlimentatieOntvangers)
{
    // The reference points into the shared data, not to a copy, so the mark set later through o is
    // what the second build reads.
    TAlimentatieOntvanger& o = AlimentatieOntvanger(0, 1);
    o.Voorletters = QStringLiteral("M.");
    o.Achternaam = QStringLiteral("Bakker");
    o.Geboortedatum = QStringLiteral("02031980");
    o.Straat = QStringLiteral("Kerkstraat");
    o.Huisnummer = QStringLiteral("3");
    o.Postcode = QStringLiteral("1234AB");
    o.Plaats = QStringLiteral("Ede");
    const auto bouw = [](TProefDecl& d) {
        const int t = TIDeclDJ::Begrip("bd-t:MaintenanceObligationPaidPersonSpecification");
        // Recipient 0 is empty and is written first. It has to return true, or && would skip
        // recipient 1, the one that is filled.
        return d.SchrijfAlimentatieOntvanger(0, t) && d.SchrijfAlimentatieOntvanger(1, t);
    };
    TUitkomst u = BouwTuples(bouw);
    ASSERT_TRUE(u.ok);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:MaintenanceObligationPaidPersonSpecification")), 0);  // not in use
    o.Gebruik = QStringLiteral("x");
    u = BouwTuples(bouw);
    ASSERT_TRUE(u.ok);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:MaintenanceObligationPaidPersonSpecification")), 1);
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:MaintenanceObligationPaidPersonDateOfBirth")),
              QStringList{QStringLiteral("1980-03-02")});
    EXPECT_EQ(Waarden(u, QStringLiteral("nl-cd:StreetNameNL")), QStringList{QStringLiteral("Kerkstraat")});
    EXPECT_TRUE(xbrltest::XmlFout(u.document).isEmpty());
    // They belong to the open return: emptying the person data empties them.
    LeegPersoonGegevens();
    EXPECT_TRUE(AlimentatieOntvanger(0, 1).Achternaam.isEmpty());
    EXPECT_TRUE(AlimentatieOntvanger(0, 1).Gebruik.isEmpty());
}

// A return of kind 7 with a spouse and a partner period. The "n" on the first question has to hold
// back the cohabitation period even though its dates are filled, so the answer takes precedence
// over the data.
TEST_F(DeclaratieTest, MBiljetPartnerZonderBuitenlandsePeriode)
{
    Biljet(7);
    RekenToestand().KwalificatieKandidaat[0] = true;
    RekenToestand().FiscalePartnerStatus = 1;
    RekenToestand().PartnerAanwezig = true;
    BerekeningsvariantGegevens().HuwelijkseSituatie = 2;
    // Filled on purpose: with an empty period the missing start date below would prove nothing
    // about the answer.
    ZetPersoonVeld(0, 10016, QStringLiteral("0104-3112"));
    ZetPersoonAntwoord(0, pr::EerstePersoonAntwoord + 0, QStringLiteral("n"));
    ZetPersoonAntwoord(0, pr::EerstePersoonAntwoord + 2, QStringLiteral("j"));
    const TUitkomst u = BouwDecl();
    ASSERT_TRUE(u.ok) << u.MeldingTeksten().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:LivingTogetherSpousesExists")), QStringList{QStringLiteral("true")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:BothQualifiedForeignTaxpayerOrQualificationNonDiscrimination")),
              QStringList{QStringLiteral("false")});
    // No cohabitation period after that "n", though the partner period is filled.
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:CohabitationPeriodTaxYearStart")), 0);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:RequestEntireYearPartnerTaxPurposes")), 0);
    // These migration-year questions are written with false, while the one about the same address
    // is left out. For a fact in this group, absent and false are therefore different outcomes,
    // and each is checked in its own way.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:MigrationYearMarriedPeriod")), QStringList{QStringLiteral("false")});
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:MigrationYearConstraintSatisfactionPartnerTaxPurposesPeriod")),
              QStringList{QStringLiteral("false")});
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:MigrationYearSameAddressPeriod")), 0);
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:DomesticTaxationObligationSameEqualPeriod")), QStringList{QStringLiteral("true")});
}

}  // namespace
