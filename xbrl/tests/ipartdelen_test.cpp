// The partner parts: which of them write for the fiscal-partner code and the
// form kind of the instance's person, whose figures they carry and in whose
// context, the threshold income, the study costs and their dates.
#include "bouwfixture.h"
#include "instantiefeiten.h"
#include "instantiefixture.h"

#include "calc/aangiftetabellen.h"
#include "calc/steps/studiejaren.h"
#include "calc/steps/wereldinkomen.h"
#include "xbrl/ipartdelen.h"
#include "xbrl/xbuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using xbrltest::TInstantie;
using xbrltest::TUitkomst;

const QString kAangever = QStringLiteral("111222333");
const QString kPartner = QStringLiteral("444555666");

class PartnerDeelTest : public xbrltest::InstantieAangifteTest {
protected:
    // The parts built for person p, one instance with every part given.
    template <class... Delen>
    static TUitkomst BouwVoor(int p)
    {
        TOrvXBuilder b(p);
        TUitkomst u;
        const TXParams params = xbrltest::Params();
        b.Start(u.regels, params);
        (b.AddHolder(MaakHolder<Delen>()), ...);
        u.ok = b.Build();
        u.document = DocumentTekst(u.regels);
        u.meldingen = b.Meldingen;
        return u;
    }

    // The person's form kind: 'P', 'C' or 'M'; q: a qualifying foreign taxpayer.
    static void Situatie(int fpc, int p, char biljet, bool q)
    {
        TRekenToestand& t = RekenToestand();
        t.PartnerKeuzeStatus = static_cast<uint32_t>(fpc);
        t.IsCBiljet[p] = biljet == 'C';
        t.IsMBiljet[p] = biljet == 'M';
        t.Kwalificerend[p] = q;
    }

    // Every world-income row of person o filled with its row number (N),
    // plus 1000 (B) and plus 2000 (W).
    static void VulWereldinkomen(int o)
    {
        for (int r = 101; r <= 170; ++r) {
            Wereldwaarde(o, wi::N, r) = r;
            Wereldwaarde(o, wi::B, r) = 1000 + r;
            Wereldwaarde(o, wi::W, r) = 2000 + r;
        }
    }
};

TEST_F(PartnerDeelTest, DeelSchrijftNaarPartnercodeEnBiljet)
{
    // The seven parts besides the personal part, in assembly order.
    const std::vector<std::pair<const char*, std::function<TUitkomst()>>> delen = {
        {"NL", [] { return BouwVoor<TIPartNL>(0); }},         {"World", [] { return BouwVoor<TIPartWorld>(0); }},
        {"Dom", [] { return BouwVoor<TIPartDom>(0); }},       {"DomNL", [] { return BouwVoor<TIPartDomNL>(0); }},
        {"DomAbr", [] { return BouwVoor<TIPartDomAbr>(0); }}, {"For", [] { return BouwVoor<TIPartFor>(0); }},
        {"ForNL", [] { return BouwVoor<TIPartForNL>(0); }},
    };
    const struct {
        int fpc;
        char biljet;
        bool q;
        const char* schrijven;  // per part in the order above: 1 writes
    } gevallen[] = {
        {0, 'M', true, "0000000"}, {1, 'C', true, "1100000"}, {1, 'M', true, "1111000"},
        {2, 'P', true, "0000000"}, {2, 'M', false, "0010111"}, {3, 'C', true, "1100011"},
    };
    VulWereldinkomen(1);
    Item(0, 1, 533) = 7;
    for (const auto& g : gevallen) {
        Situatie(g.fpc, 0, g.biljet, g.q);
        for (size_t i = 0; i < delen.size(); ++i) {
            const TUitkomst u = delen[i].second();
            ASSERT_TRUE(u.ok) << delen[i].first;
            EXPECT_EQ(!u.Feiten().isEmpty(), g.schrijven[i] == '1')
                << "FPC " << g.fpc << ' ' << g.biljet << " Q " << g.q << ": " << delen[i].first;
        }
    }
}

TEST_F(PartnerDeelTest, FeitenZijnVanDePartnerInZijnContext)
{
    // The instance of the partner (person 1): the other person is the declarant.
    Situatie(2, 1, 'M', true);
    VulWereldinkomen(0);
    Wereldwaarde(1, wi::N, 101) = 55;  // the instance's own person: never read
    Item(0, 0, 533) = 9;
    const TUitkomst u = BouwVoor<TIPartNL, TIPartDomAbr, TIPartForNL>(1);
    ASSERT_TRUE(u.ok) << u.MeldingTeksten().join(QLatin1Char('\n')).toStdString();
    const TInstantie x(u.document);
    EXPECT_EQ(x.Waarde(QStringLiteral("bd-i:TaxableProfit")), QStringLiteral("101"));
    EXPECT_EQ(x.Waarde(QStringLiteral("bd-i:ImmovablePropertyValueBox3")), QStringLiteral("9"));
    EXPECT_EQ(x.Waarde(QStringLiteral("bd-i:YieldForfaitReduction")), QStringLiteral("1160"));
    for (const QString& naam : x.FeitNamen())
        EXPECT_EQ(x.Identifiers(naam).front(), kPartner) << naam.toStdString();
}

TEST_F(PartnerDeelTest, ElderBelastBedragenVanDePartner)
{
    Situatie(1, 0, 'M', true);
    VulWereldinkomen(1);
    // The record of the instance's person holds the partner's amounts.
    auto& elders = WereldinkomenGegevens().Afdruk;
    elders[0] = {21, 22, 23, 24, 25, 0, 27};
    elders[1] = {11, 12, 13, 14, 15, 0, 17};
    RekenToestand().Berekeningsvariant[1] = 0;
    Item(0, 1, 556) = 31;
    const TInstantie x(BouwVoor<TIPartNL>(0).document);
    EXPECT_EQ(x.Waarde(QStringLiteral("bd-i:TaxationElsewhereBox1")), QStringLiteral("143"));  // 25 + N 118
    EXPECT_EQ(x.Waarde(QStringLiteral("bd-i:TaxationElsewhereBox2")), QStringLiteral("146"));  // 27 + N 119
    EXPECT_EQ(x.Waarde(QStringLiteral("bd-i:TaxationElsewhereBox1IncomeWageAndPension")), QStringLiteral("21"));
    EXPECT_EQ(x.Waarde(QStringLiteral("bd-i:TaxationElsewhereBox1IncomeOther")), QStringLiteral("24"));
    EXPECT_EQ(x.Waarde(QStringLiteral("bd-i:TaxationElsewhereBox2Income")), QStringLiteral("31"));
    ResetWereldinkomenGegevens();
}

TEST_F(PartnerDeelTest, PersoonlijkDeelGroepenNaarPartnercode)
{
    const int o = 1;
    ZetPersoonVeld(o, 10114, QStringLiteral("K.L.M.N.O.P.Q."));
    ZetPersoonVeld(o, 10021, QStringLiteral("Bakker"));
    AangifteTekst(o, at::Geboortedatum) = QStringLiteral("02021975");
    VulWereldinkomen(o);
    for (int s = 0; s <= 1; ++s) {
        Item(s, 0, 664) = 1;  // right to payment of the general credit
        Item(s, 0, 456) = 300;
        Item(s, o, 417) = 4000;
        Item(s, 0, 290) = 77;  // the box-3 tax-free allowance
    }
    Item(0, o, 422) = 5000;
    ZetPersoonAntwoord(o, pr::EerstePersoonAntwoord + 118, QStringLiteral("j"));
    RekenToestand().Berekeningsvariant.Vul(1);
    RubriekVlag(1, 0, 24) = 1;  // own home, with the capital insurance ascribed
    RubriekVlag(1, 0, 32) = 1;  // box-3 assets
    Item(1, 0, 384) = 10;       // study costs in both calculations
    Item(0, o, 384) = 800;

    // Without fiscal partners: personal data, credit, capital insurance and allowance only.
    Situatie(0, 0, 'C', true);
    TUitkomst u = BouwVoor<TIPartDJ>(0);
    ASSERT_TRUE(u.ok) << u.MeldingTeksten().join(QLatin1Char('\n')).toStdString();
    TInstantie x(u.document);
    EXPECT_EQ(x.Waarde(QStringLiteral("bd-i:Initials")), QStringLiteral("K.L.M.N.O."));
    EXPECT_EQ(x.Waarde(QStringLiteral("bd-i:DateOfBirth")), QStringLiteral("1975-02-02"));
    EXPECT_EQ(x.Waarde(QStringLiteral("bd-i:IncomeOverallAmount")), QStringLiteral("4000"));
    // Written when zero.
    EXPECT_EQ(x.Waarde(QStringLiteral("bd-i:OwnHouseExemptionAmountCapitalInsuranceSavingsAccountParticipatingInterestAccount")),
              QStringLiteral("0"));
    EXPECT_EQ(x.Aantal(QStringLiteral("bd-i:AssetsAndLiabilitiesPrivateTaxFreeAllowance")), 1);
    EXPECT_EQ(x.Aantal(QStringLiteral("bd-i:DeceasedDate")), 0);
    EXPECT_EQ(x.Aantal(QStringLiteral("bd-i:IncomeThreshold")), 0);
    EXPECT_EQ(x.Aantal(QStringLiteral("bd-i:IncomeRatioNetherlandsWorld")), 0);
    EXPECT_EQ(x.Aantal(QStringLiteral("bd-i:TrainingExpensesDeductibleAmount")), 0);
    for (const QString& naam : x.FeitNamen()) EXPECT_EQ(x.Identifiers(naam).front(), kPartner) << naam.toStdString();

    // Fiscal partners, a C-form partner: the threshold income from his W column.
    RekenToestand().IsCBiljet[o] = true;
    Situatie(2, 0, 'C', true);
    x = TInstantie(BouwVoor<TIPartDJ>(0).document);
    EXPECT_EQ(x.Waarde(QStringLiteral("bd-i:IncomeThreshold")), QStringLiteral("2138"));
    EXPECT_EQ(x.Waarde(QStringLiteral("bd-i:TaxableProfitRelatedToThreshold")), QStringLiteral("2101"));
    EXPECT_EQ(x.Waarde(QStringLiteral("bd-i:IncomeRatioNetherlandsWorld")), QStringLiteral("2136"));
    EXPECT_EQ(x.Waarde(QStringLiteral("bd-i:TrainingExpensesDeductibleAmount")), QStringLiteral("800"));

    // A P-form partner gives his own calculation items; a P-form person never the ratio.
    RekenToestand().IsCBiljet[o] = false;
    RekenToestand().Berekeningsvariant.Vul(0);
    Situatie(2, 0, 'P', false);
    x = TInstantie(BouwVoor<TIPartDJ>(0).document);
    EXPECT_EQ(x.Waarde(QStringLiteral("bd-i:IncomeThreshold")), QStringLiteral("5000"));
    EXPECT_EQ(x.Aantal(QStringLiteral("bd-i:IncomeRatioNetherlandsWorld")), 0);
}

TEST_F(PartnerDeelTest, Studiekosten)
{
    const int o = 1;
    Situatie(3, 0, 'P', false);
    RekenToestand().Berekeningsvariant.Vul(0);
    Item(1, 0, 384) = 10;
    Item(0, o, 384) = 800;
    Item(0, o, 385) = 100;  // below the threshold of the year
    Item(0, o, 382) = 1200;
    Item(0, o, 804) = 50;
    Item(0, o, 805) = -50;  // the sum is 0: no rows, no total, no compensation
    Item(0, o, 809) = -5;
    Kaart("1440.30", {.letter = "E", .tekst = QStringLiteral("Cursus"), .bedragen = {{2, 450}}});

    TUitkomst u = BouwVoor<TIPartDJ>(0);
    ASSERT_TRUE(u.ok);
    TInstantie x(u.document);
    EXPECT_EQ(x.Waarde(QStringLiteral("bd-i:TrainingExpensesThreshold")), QString::number(DrempelScholingsuitgaven()));
    EXPECT_EQ(x.Aantal(QStringLiteral("bd-i:TrainingExpensesNoStudyFundingTotal")), 0);
    EXPECT_EQ(x.Aantal(QStringLiteral("bd-t:TrainingExpensesNoStudyFundingSpecification")), 0);
    EXPECT_EQ(x.Aantal(QStringLiteral("bd-i:TrainingExpensesNoStudyFundingCompensation")), 0);
    // The loan total is written when not 0, the study years only when above 0.
    EXPECT_EQ(x.Waarde(QStringLiteral("bd-i:LoanFinalStudyYearDeductableAmountTotal")), QStringLiteral("-5"));
    EXPECT_EQ(x.Aantal(QStringLiteral("bd-t:LoanFinalStudyYearDataSpecification")), 0);

    Item(0, o, 805) = 20;
    Item(0, o, 809) = 700;
    Item(0, o, 811) = 650;
    // Study year 2 of the partner with two periods; year 1 has no deduction.
    ib::TRecordBytes& jaren = AangifteTabellen().Studiekosten;
    const int j2 = studie::SlotOffset(o, 1);
    jaren.ZetInt32(j2 + studie::SlotAftrekbaar, 700);
    jaren.ZetInt32(j2 + studie::SlotJaar, 2016);
    jaren.ZetTekst(j2 + studie::SlotLabel, 9, QStringLiteral("2016/2017"));
    ib::TRecordBytes& perioden = AangifteTabellen().Studiefinanciering;
    const auto periode = [&](int r, const char* van, const char* tot, int32_t forfait) {
        const int off = studie::RijOffset(o, r);
        perioden.ZetInt32(off + studie::Beginjaar, 2016);
        perioden.ZetTekst(off + studie::Begindatum, 20, QLatin1String(van));
        perioden.ZetTekst(off + studie::Einddatum, 20, QLatin1String(tot));
        perioden.ZetInt32(off + studie::Bedrag, forfait);
        perioden.ZetByte(off + studie::Niveau, 'm');
    };
    periode(0, "01092016", "31122016", 300);
    periode(3, "01012017", "31022017", 350);  // an impossible end date

    u = BouwVoor<TIPartDJ>(0);
    ASSERT_TRUE(u.ok);
    x = TInstantie(u.document);
    EXPECT_EQ(x.Waarde(QStringLiteral("bd-i:TrainingExpensesNoStudyFundingTotal")), QStringLiteral("50"));
    EXPECT_EQ(x.Waarden(QStringLiteral("bd-i:TrainingExpensesNoStudyFundingDescription")), QStringList{"Cursus"});
    EXPECT_EQ(x.Waarde(QStringLiteral("bd-i:TrainingExpensesNoStudyFundingAmount")), QStringLiteral("450"));
    EXPECT_EQ(x.Waarde(QStringLiteral("bd-i:TrainingExpensesNoStudyFundingCompensation")), QStringLiteral("20"));
    EXPECT_EQ(x.Aantal(QStringLiteral("bd-t:LoanFinalStudyYearDataSpecification")), 1);
    EXPECT_EQ(x.Waarde(QStringLiteral("bd-i:LoanFinalStudyYearDataStudyYear")), QStringLiteral("2016/2017"));
    EXPECT_EQ(x.Aantal(QStringLiteral("bd-t:LoanFinalStudyYearPeriodSpecification")), 2);
    EXPECT_EQ(x.Waarden(QStringLiteral("bd-i:LoanFinalStudyYearPeriodStartDate")),
              (QStringList{"2016-09-01", "2017-01-01"}));
    // The impossible date is left out with a blocking message; the build goes on.
    EXPECT_EQ(x.Waarden(QStringLiteral("bd-i:LoanFinalStudyYearPeriodEndDate")), QStringList{"2016-12-31"});
    EXPECT_EQ(x.Waarden(QStringLiteral("bd-i:LoanFinalStudyYearPeriodTrainingType")), (QStringList{"MBO", "MBO"}));
    ASSERT_EQ(u.meldingen.size(), 1);
    EXPECT_EQ(u.meldingen[0].Soort, 0);
    EXPECT_TRUE(u.meldingen[0].Tekst.contains(QLatin1String(" bevat ongeldige datum 31-02-2017")))
        << u.meldingen[0].Tekst.toStdString();
    EXPECT_EQ(x.Waarde(QStringLiteral("bd-i:LoanFinalStudyYearForfaitAmountTotal")), QStringLiteral("650"));
}

}  // namespace
