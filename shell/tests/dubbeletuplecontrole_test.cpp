// The pre-send check's duplicate-tuple rule: only for sending and only for a
// person whose return goes out electronically; the build's blocking message
// becomes a warning that forbids sending.
#include "shell/dubbeletuplecontrole.h"

#include "calc/nextyear/biljetsoorten.h"
#include "calc/steps/rekenvragen.h"
#include "filing/aangiftecontrole.h"
#include "foundation/waarschuwingen.h"
#include "returndoc/kaartenbak.h"
#include "testsupport/testaangifte.h"
#include "xbrl/tests/instantiefeiten.h"
#include "xbrl/xbrlorv.h"

#include <gtest/gtest.h>

namespace {

class DubbeleTupleRegelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WisControleRegels();
        AangifteControleDiensten() = {};
        AangifteControleDiensten().huidigeDocumentNaam = [] { return QStringLiteral("Jansen"); };
        RegistreerPersoonsControleRegel(TControleGroep::PerPersoon, &ControleerDubbeleTuples);
    }
    void TearDown() override
    {
        WisControleRegels();
        AangifteControleDiensten() = {};
    }
    ibtest::TTestAangifte aangifte;
    TWarningList lijst;
};

TEST_F(DubbeleTupleRegelTest, BouwmeldingBlokkeertVerzenden)
{
    aangifte.Aangever(QStringLiteral("01061980")).Herbereken();
    AangifteTekst(0, at::Geboortedatum) = QStringLiteral("31021980");
    const auto ongeldig = [&] {
        for (int i = 0; i < lijst.Count(); ++i)
            if (lijst.Waarschuwing(i).Melding.contains(QLatin1String(" bevat ongeldige datum "))) return i;
        return -1;
    };

    // Not filed electronically, or only inspected: the rule does nothing.
    AangifteControleDiensten().mediumInVerzendSet = [](int) { return false; };
    ControleerAangifte(lijst, 1, 0);
    EXPECT_EQ(ongeldig(), -1);
    AangifteControleDiensten().mediumInVerzendSet = [](int) { return true; };
    ControleerAangifte(lijst, 0, 0);
    EXPECT_EQ(ongeldig(), -1);

    ControleerAangifte(lijst, 1, 0);
    const int i = ongeldig();
    ASSERT_GE(i, 0);
    EXPECT_EQ(lijst.Waarschuwing(i).Soort, 9);
    EXPECT_EQ(lijst.Waarschuwing(i).HelpOnderwerp, QStringLiteral("Elektronische_aangifte_met_RVX"));
    EXPECT_EQ(lijst.Waarschuwing(i).Persoon, 0);
    EXPECT_FALSE(lijst.MagVerzenden);
    for (int j = 0; j < lijst.Count(); ++j)
        EXPECT_NE(lijst.Waarschuwing(j).Melding, QStringLiteral("XBRL dubbel controle is uitgeschakeld"));
}

// Partners who file a profit return and each live in a home their business
// owns, entered on 0820.40 with the home's address and the half year lived
// there: the check for sending runs through, and each instance files
// the private use of the home with its address, period and amounts.
TEST_F(DubbeleTupleRegelTest, PriveGebruikBedrijfswoningWordtIngediend)
{
    aangifte.Aangever(QStringLiteral("01061975")).Partner(QStringLiteral("15031978"));
    int kaart[2] = {0, 0};
    for (int p = 0; p <= 1; ++p) {
        aangifte.Biljet(p, QStringLiteral("w"));
        // Column 1 the home's value, 2 the share of the rights; the
        // recalculation puts the addition in column 3.
        aangifte.Kaart(QStringLiteral("0820.40"), p, {{1, 300000 + p}, {2, 100}}, QStringLiteral("0101-3006"));
        kaart[p] = Kaartenbak().VolgendeVrij() - 1;
        TKaart& k = Kaartenbak().Kaart(kaart[p]);
        k.ZetStraat(QStringLiteral("Dorpsstraat"));
        k.ZetHuisnr(QStringLiteral("12"));
        k.ZetPostcode(QStringLiteral("6711AB"));
        k.ZetPlaats(QStringLiteral("Ede"));
    }
    aangifte.Herbereken();
    ASSERT_TRUE(IsWinstaangifte(0) && IsWinstaangifte(1));

    AangifteControleDiensten().mediumInVerzendSet = [](int) { return true; };
    ControleerAangifte(lijst, 1, 0);
    for (int i = 0; i < lijst.Count(); ++i)
        EXPECT_NE(lijst.Waarschuwing(i).Soort, 9) << lijst.Waarschuwing(i).Melding.toStdString();
    EXPECT_TRUE(lijst.MagVerzenden);

    for (int p = 0; p <= 1; ++p) {
        SCOPED_TRACE(p);
        TXbrl_Orv orv;
        ASSERT_TRUE(orv.MaakAangifte(p));
        const xbrltest::TInstantie x(orv.XbrlTekst);
        const auto feit = [&x](const char* naam) {
            return x.Waarde(QStringLiteral("bd-i:PrivateUseHouseAddition") + QLatin1String(naam));
        };
        EXPECT_EQ(x.Aantal(QStringLiteral("bd-t:PrivateUseHouseAdditionSpecification")), 1);
        EXPECT_EQ(feit("ImmovablePropertyLawValue"), QString::number(300000 + p));
        EXPECT_EQ(feit("OwnHouseValue"), QStringLiteral("0"));
        EXPECT_EQ(feit("PeriodStart"), QStringLiteral("2021-01-01"));
        EXPECT_EQ(feit("PeriodEnd"), QStringLiteral("2021-06-30"));
        const int32_t bijtelling = Kaartenbak().Kaart(kaart[p]).Bedrag(3);
        EXPECT_GT(bijtelling, 0);
        EXPECT_EQ(feit("Withdrawal"), QString::number(bijtelling));
        EXPECT_EQ(x.Waarden(QStringLiteral("nl-cd:StreetNameNL")).count(QStringLiteral("Dorpsstraat")), 1);
        EXPECT_EQ(x.Waarden(QStringLiteral("nl-cd:PostalCodeNL")).count(QStringLiteral("6711AB")), 1);
    }
}

}  // namespace
