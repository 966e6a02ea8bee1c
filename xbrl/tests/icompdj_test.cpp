// The company part: identity and situation of the entrepreneur, the share
// division, the previous-year switch, the balance-sheet rules, the asset
// rows and descriptions, the immovable-property addresses, and the switch to
// the part's own enterprise.
#include "aangiftefixture.h"

#include "bouwfixture.h"

#include "calc/fiscal/jaarstuktotalen.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "xbrl/icompdj.h"

#include <gtest/gtest.h>

namespace {

using xbrltest::Aantal;
using xbrltest::TUitkomst;
using xbrltest::Waarden;

// Turns UTF-8 literals into the list that Waarden() is compared with. Because the whole list is
// compared, an expectation checks the number and order of the facts as well as their text: L({"0",
// "5000"}) fails on one value, on three, and on the same two swapped.
QStringList L(std::initializer_list<const char*> w)
{
    QStringList r;
    for (const char* s : w) r << QString::fromUtf8(s);
    return r;
}

// Fixture for the company part. The tests change the shared source records through the static
// accessors and then call Bouw(), which reads those records afresh. A value set for one build
// therefore still holds for the next build in the same test, and the tests below use this to
// change one thing at a time.
class BedrijfTest : public xbrltest::AangifteTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, so that nothing it sets up can overwrite the company values
        // below. Those are the least a build needs here: a name and situation "1", without which
        // Bouw() would stop with a message.
        AangifteTest::SetUp();
        ZetZonderScherm(true);
        G().Naam = QStringLiteral("Bakkerij Jansen");
        G().Situatie = QStringLiteral("1");
        G().AandeelSoort = 1;
        // Kaart() takes its slot from this card box, so the box has to be made before a test body
        // adds its first card.
        JaarstukGegevens().Kaarten.Maak();
    }
    static TBedrijfGegevens& G() { return JaarstukBron().Bedrijf; }
    // Runs one complete build with the company part as its one holder and returns the success
    // flag, the document text and the messages. The builder is local, so lines and messages do not
    // pile up over repeated calls. The serie of -1 stands for no enterprise number;
    // OndernemingNietWisselbaar passes the enterprise index plus one.
    static TUitkomst Bouw(int serie = -1)
    {
        TOrvXBuilder b(0);
        TUitkomst u;
        const TXParams params = xbrltest::Params();
        // The builder gets u.regels here, before the holder is added, and the document text is
        // taken from the same lines after Build(). Reading them earlier would give a text without
        // the part.
        b.Start(u.regels, params);
        b.AddHolder(MaakHolder<TICompDJ>(), QString(), serie);
        u.ok = b.Build();
        u.document = DocumentTekst(u.regels);
        u.meldingen = b.Meldingen;
        return u;
    }
    // The current-year (or previous-year) total of an annual-accounts item below 21000.
    static int32_t& Totaal(int item, bool vorig = false)
    {
        // The total sits at the item's distance from 17000, plus 2 for the current year or 5 for
        // the previous one, counted from js::EersteTotaal. Item 17108 is thus 110 places past the
        // first total for the current year, and item 17054 of the previous year 59 places past it.
        return JaarstukGegevens().Totalen[item + (vorig ? 5 : 2) - 17000 + js::EersteTotaal];
    }
    static int32_t& Waarde(int item, bool vorig = false)
    {
        // One row per item, with column 0 for the current and column 1 for the previous year. The
        // item must not be below jb::EersteWaarde: the difference is cast to an unsigned type, so
        // a negative one would become a huge index.
        return JaarstukBron().Waarden[static_cast<std::size_t>(item - jb::EersteWaarde)][vorig ? 1 : 0];
    }
    // Adds one card at the next free slot. The calls determine the order of the cards, which the
    // joined description "A B C" in ActivaRegelsEnOmschrijvingen depends on. The amount goes to
    // the card's amount number 3 and is zero unless given.
    static void Kaart(const char* code, const QString& tekst, int32_t bedrag3 = 0)
    {
        TKaartenbak& bak = JaarstukGegevens().Kaarten;
        const int i = bak.VolgendeVrij();
        TKaart& k = bak.Kaart(i);
        k.ZetCode(QLatin1String(code));
        k.ZetOmschrijving(tekst);
        k.ZetBedrag(3, bedrag3);
        bak.ZetStatus(i, 1);
        // Moves the free slot on by one. Without this step the next call would get the same slot
        // and overwrite this card.
        bak.ZetVolgendeVrij(i + 1);
    }
    static QString Fout(const std::function<void()>& f) { return xbrltest::Fout(f); }
};

TEST_F(BedrijfTest, SituatieEnVormJaarstuk)
{
    G().VorigeNaam = QStringLiteral("Broodhuis");
    G().SamenwerkingsNummer = QStringLiteral("SV123");
    // Situation "1" comes from SetUp. It gives the own-risk fact and a capital share that is
    // written even at zero, but none of the collaboration facts, although a collaboration number
    // is filled in.
    TUitkomst u = Bouw();
    ASSERT_TRUE(u.ok) << u.MeldingTeksten().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:BusinessName")), L({"Bakkerij Jansen"}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:FormerNameIncomeTaxBusiness")), L({"Broodhuis"}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:BusinessKeepAtOwnExpenseRisk")), L({"true"}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:BusinessCapitalTaxpayerPart")), L({"0"}));
    for (const char* n : {"bd-i:BusinessCollaborationExists", "bd-i:JoinEntitlementProfitClaim", "bd-i:ProfitClaim",
                          "bd-i:BusinessCollaborationIdentificationNumber",
                          "bd-i:BusinessCapitalTaxpayerPartAccordingContractAmountForIncomeTax"})
        EXPECT_EQ(Aantal(u, QLatin1String(n)), 0) << n;

    // A partnership: the claim facts by the co-entitlement letter, one statement-form fact.
    G().Situatie = QStringLiteral("3");
    G().VormJaarstuk = QStringLiteral("4");
    struct Geval {
        const char* letter;
        const char* deelname;
        const char* claim;
    };
    // The letter decides two facts separately: "a" takes part without a profit claim, "s" takes
    // part with one, and "n" does neither. An empty letter gives the same result as "n", so both
    // facts are written in every case.
    for (const Geval& g : {Geval{"a", "true", "false"}, {"s", "true", "true"}, {"n", "false", "false"}, {"", "false", "false"}}) {
        G().Aandeel[0].MedegerechtigdIvm = QLatin1String(g.letter);
        u = Bouw();
        ASSERT_TRUE(u.ok);
        EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:BusinessCollaborationExists")), L({"true"}));
        EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:JoinEntitlementProfitClaim")), L({g.deelname})) << g.letter;
        EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:ProfitClaim")), L({g.claim})) << g.letter;
    }
    // These checks read the build of the last round, the one with the empty letter. The
    // collaboration number that situation "1" left out is now written, and the own-risk fact is
    // gone.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:BalanceAndIncomestatementCollaborationExists")), L({"true"}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:BusinessCollaborationIdentificationNumber")), L({"SV123"}));
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:BusinessKeepAtOwnExpenseRisk")), 0);

    // What is not filled in stops the whole build with its message.
    G().VormJaarstuk.clear();
    // The situation is still "3" here, the one that needs a statement form. The next check gives
    // "2", which is filled in but still gets the message that the situation is not, and that
    // message comes although the form is empty too.
    EXPECT_EQ(Fout([] { Bouw(); }), QStringLiteral("Vorm jaarstuk niet ingevuld"));
    G().Situatie = QStringLiteral("2");
    EXPECT_EQ(Fout([] { Bouw(); }), QStringLiteral("Situatie ondernemer niet ingevuld"));
}

TEST_F(BedrijfTest, AandeelverdelingEnStaking)
{
    // With share kind 2 the contract amount is written even when it is zero. The remainder share
    // is different: it appears once there is something to add up, here 300 plus 45 of fiscal
    // corrections, giving 345.
    G().AandeelSoort = 2;
    TUitkomst u = Bouw();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:BusinessCapitalTaxpayerPartAccordingContractAmountForIncomeTax")), L({"0"}));
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:ProfitShareDivisionRemainderAmountTaxpayerIncomeTax")), 0);
    G().Aandeel[0].DeelRestantWinst = 300;
    G().Aandeel[0].IdemFiscaleCorrecties = 45;
    u = Bouw();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:ProfitShareDivisionRemainderAmountTaxpayerIncomeTax")), L({"345"}));

    // Discontinuation answers and amounts count only with a date.
    G().StakingsAntwoorden[1] = QStringLiteral("j");
    G().StakingsBedragen[10] = 900;
    u = Bouw();
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:ProfitDiscontinuationBusinessTotal")), 0);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:ImmovablePropertyTransferTransitionDiscontinuationExists")), 0);
    // Dates are held as day, month and year without separators, so 30062021 comes out as
    // 2021-06-30. Nothing else changes before this build: the answer and the 900 were already
    // there and start to count through the date alone.
    G().StakingsDatum = QStringLiteral("30062021");
    u = Bouw();
    ASSERT_TRUE(u.ok);
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:DiscontinuationOrContinuationBusinessDate")), L({"2021-06-30"}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:ImmovablePropertyTransferTransitionDiscontinuationExists")), L({"true"}));
    // An open answer is not treated alike for each question: the transfer to private is written as
    // false, while the transfer to a company is left out.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:DiscontinuationBusinessTransferToPrivateExists")), L({"false"}));
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:DiscontinuationBusinessTransferToCompanyExists")), 0);
    // Forced by the immovable-property answer.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:ImmovablePropertyBookResultBecauseOfDiscontinuation")), L({"0"}));
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:AssetsOtherResultBecauseOfDiscontinuation")), 0);
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:ProfitDiscontinuationBusinessTotal")), L({"900"}));

    // An impossible or short date is reported and left out; the part goes on.
    for (const char* datum : {"31022021", "AB122021"}) {
        G().StakingsDatum = QLatin1String(datum);
        u = Bouw();
        EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:DiscontinuationOrContinuationBusinessDate")), 0) << datum;
        EXPECT_TRUE(u.MeldingTeksten().join(QLatin1Char('\n')).contains(QStringLiteral(" bevat ongeldige datum ")))
            << datum;
        EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:ProfitDiscontinuationBusinessTotal")), 1) << datum;
    }
}

TEST_F(BedrijfTest, VorigJaarEnBalansregels)
{
    // Without code total 1267 no previous-year fact at all.
    Waarde(21020, true) = 5000;
    TUitkomst u = Bouw();
    ASSERT_TRUE(u.ok);
    EXPECT_FALSE(u.document.contains(QStringLiteral("VJI")));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:AssetsTotalAmountFiscal")), L({"0"}));
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:ReinvestmentReserveFiscal")), 0);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:TradeAccountsReceivableFiscal")), 0);

    // The same 5000 now appears as the second value. Lists with both years hold the current year
    // first, which is how the later expectations such as {"0", "30"} must be read.
    Codetotaal(0, 1267) = 1;
    u = Bouw();
    ASSERT_TRUE(u.ok);
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:AssetsTotalAmountFiscal")), L({"0", "5000"}));
    // Previous-year zeros are written, except machines and installations.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:WageTaxDebt")), L({"0"}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:MachinesAndInstallationsFiscal")), L({"0"}));
    // This single 0 belongs to the previous year, as the current-year fact was absent in the build
    // before. The reinvestment card added below brings in the current-year 0 as well, and the
    // expectation then becomes two zeros.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:ReinvestmentReserveFiscal")), L({"0"}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:TradeAccountsReceivableFiscal")), L({"0"}));
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:TradeReceivablesNominal")), 0);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:ValueAddedTaxPayableOrReceivablePartThisFinancialyear")), 0);

    // One reinvestment row with the item zero: the current-year fact 0 and one tuple.
    Kaart("1110.50", QStringLiteral("Schuur"));
    G().HandelsdebiteurenNominaal = 70;
    Totaal(17108) = 10;
    // A previous-year amount other than zero lifts the exception for machines and installations:
    // the list grows from the one current-year 0 to 0 and 30.
    Totaal(17054, true) = 30;
    u = Bouw();
    ASSERT_TRUE(u.ok);
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:ReinvestmentReserveFiscal")), L({"0", "0"}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:ReinvestmentReserveDisposedBusinessAssetDescription")), L({"Schuur"}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:TradeReceivablesNominal")), L({"70"}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:MachinesAndInstallationsFiscal")), L({"0", "30"}));
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:ValueAddedTaxPayableOrReceivablePartPrecedingPreviousFinancialyear")), 1);

    // Company sites: only the residual value when it alone is filled.
    G().TerreinenRestwaarde = 5000;
    u = Bouw();
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:CompanySitesResidualValueFiscal")), L({"5000"}));
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:CompanySitesFiscal")), 0);
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:CompanySitesPurchaseCostsFiscal")), 0);
}

TEST_F(BedrijfTest, ActivaRegelsEnOmschrijvingen)
{
    G().OnttrekkingActiva = true;
    Kaart("035.00", QStringLiteral("Auto"), 1200);
    G().InbrengActiva = true;
    Kaart("038.00", QStringLiteral("Kast"));
    // Three cards with the same code end up in one fact, their texts joined by spaces in card
    // order. The withdrawn and contributed assets above give a fact each, with a suffix that tells
    // them apart.
    for (const char* t : {"A", "B", "C"}) Kaart("1000.00", QLatin1String(t));
    const TUitkomst u = Bouw();
    ASSERT_TRUE(u.ok) << u.MeldingTeksten().join(QLatin1Char('\n')).toStdString();
    const QStringList o = Waarden(u, QStringLiteral("bd-i:BusinessAssetsWithdrawalOrContributionDescription"));
    // Stops the test when the size is wrong, since the two lines below index the list without a
    // check of their own.
    ASSERT_EQ(o.size(), 2);
    EXPECT_EQ(o[0], QStringLiteral("Auto (onttr)"));
    EXPECT_EQ(o[1], QStringLiteral("Kast (inbr)"));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:BalanceSheetAssetsDescription")), L({"A B C"}));
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-i:ProfitAndLossDescription")), 0);
}

TEST_F(BedrijfTest, OnroerendeZaakAdressen)
{
    G().OnttrekkingOnroerend = true;
    G().OnttrekkingenOnroerendLijst = true;
    // Fills one withdrawal record, marks it as in use and returns it by reference, so that a
    // caller can set one more field in the same statement. Each record gets the same Dutch-style
    // postcode, which lets the test show that the foreign address does not write it.
    auto vul = [](int i, const char* land, const char* nr, const char* toev) -> TOnroerendRecord& {
        TOnroerendRecord& r = G().Onttrekkingen[static_cast<std::size_t>(i)];
        r.Gebruikt = true;
        r.Straat = QStringLiteral("Markt");
        r.Plaats = QStringLiteral("Gent");
        r.Land = QLatin1String(land);
        r.Huisnummer = QLatin1String(nr);
        r.Toevoeging = QLatin1String(toev);
        r.Postcode = QStringLiteral("1234 ab");
        return r;
    };
    vul(0, "BEL", "12", "bis").AanDerde = QStringLiteral("j");
    vul(1, "NLD", "12a", "");
    vul(2, "BEL", "99", "");
    // This has to come after vul(), which sets the flag to true for each record it fills.
    G().Onttrekkingen[2].Gebruikt = false;  // not in use: skipped, also with data
    const TUitkomst u = Bouw();
    ASSERT_TRUE(u.ok) << u.MeldingTeksten().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Aantal(u, QStringLiteral("bd-t:ImmovablePropertyWithdrawalSpecification")), 2);
    // Abroad the number and its addition become one text, "12" and "bis" giving "12bis". For the
    // Dutch address "12a" is cut to the number 12 and no house letter is written; the postcode
    // "1234 ab" loses its space and gets capitals.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:HouseNumberAbroad")), L({"12bis"}));
    EXPECT_EQ(Waarden(u, QStringLiteral("nl-cd:HouseNumberNL")), L({"12"}));
    EXPECT_EQ(Waarden(u, QStringLiteral("nl-cd:PostalCodeNL")), L({"1234AB"}));
    EXPECT_EQ(Aantal(u, QStringLiteral("nl-cd:HouseLetterNL")), 0);
    // The first record answers "j" and the second has no answer, which is written as false.
    // Neither record answers the valuer question, hence two times false.
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:ImmovablePropertyWithdrawelTransferToThird")), L({"true", "false"}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:ImmovablePropertyWithdrawalEstimationValuer")), L({"false", "false"}));
}

// The shares as the enterprise's link and share records hold them.
TEST_F(BedrijfTest, AandelenUitOnderneming)
{
    TOnderneming o;
    // The records are filled by byte offset, the way an enterprise holds them, and not through
    // named fields. This makes the test cover the copy into the shares as well as the writing of
    // the facts.
    o.Link.ZetInt32(264, 800);  // declarant's capital share, end of the year
    o.Link.ZetInt32(304, 2);
    o.Link.ZetTekst(235, 1, QStringLiteral("j"));  // the partner's older letter
    o.Jaarcijfers.ZetInt32(4, 1000);
    o.Jaarcijfers.ZetInt32(84, 300);
    o.Jaarcijfers.ZetInt32(116, 45);
    o.Jaarcijfers.ZetInt32(108, 77);
    VulOndernemersAandelen(o, G());
    // The partner is share 1 and the declarant share 0. The partner's older "j" is stored as "a",
    // the letter that the collaboration facts understand, and the 77 has to land here and not with
    // the declarant.
    EXPECT_EQ(G().Aandeel[1].MedegerechtigdIvm, QStringLiteral("a"));
    EXPECT_EQ(G().Aandeel[1].Winst, 77);
    const TUitkomst u = Bouw();
    ASSERT_TRUE(u.ok);
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:BusinessCapitalTaxpayerPart")), L({"800"}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:BusinessCapitalTaxpayerPartAccordingContractAmountForIncomeTax")),
              L({"1000"}));
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:ProfitShareDivisionRemainderAmountTaxpayerIncomeTax")), L({"345"}));
}

// A part whose enterprise cannot be made current stops the build; it never
// writes the accounts of the enterprise that was current before.
TEST_F(BedrijfTest, OndernemingNietWisselbaar)
{
    ib::TRecordBytes link(ond::LinkRecordGrootte);
    link.ZetTekst(ond::OffNaam, ond::NaamLengte, QStringLiteral("Slagerij"));
    // Both enterprises are made from one link record and so share a name. What differs is the link
    // status set afterwards, which is why the failure of the second cannot come from its data.
    const int a = Ondernemingen().VoegToe(link);
    Ondernemingen().Onderneming(a).KoppelStatus = ond::KoppelingGekoppeld;
    const int b = Ondernemingen().VoegToe(link);
    Ondernemingen().Onderneming(b).KoppelStatus = ond::KoppelingNietGevonden;
    int geladen = -1;
    // Takes the place of the loader and puts the index it was given in the name, so the document
    // shows which enterprise was loaded. The start value -1 of geladen matters because the first
    // enterprise has index 0.
    JaarstukBron().laadOnderneming = [&](int i) {
        geladen = i;
        G().Naam = QStringLiteral("Onderneming %1").arg(i);
        G().Situatie = QStringLiteral("1");
    };
    // The series counts from one and the list from zero: a is 0, series 1 is passed, the loader
    // receives 0 and the part is numbered 01. The name set in SetUp must be gone from the document
    // by then.
    TUitkomst u = Bouw(a + 1);
    ASSERT_TRUE(u.ok);
    EXPECT_EQ(geladen, a);
    EXPECT_EQ(Waarden(u, QStringLiteral("bd-i:BusinessName")), L({"Onderneming 0"}));
    EXPECT_TRUE(u.document.contains(QStringLiteral("IComp01DJ")));
    EXPECT_EQ(Fout([&] { Bouw(b + 1); }), QStringLiteral("Jaarstukken Slagerij niet correct"));
}

}  // namespace
