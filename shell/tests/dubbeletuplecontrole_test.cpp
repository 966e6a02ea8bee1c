// The pre-send check's duplicate-tuple rule: only for sending and only for a
// person whose return goes out electronically; the build's blocking message
// becomes a warning that forbids sending.
#include "shell/dubbeletuplecontrole.h"

#include "calc/steps/rekenvragen.h"
#include "filing/aangiftecontrole.h"
#include "foundation/waarschuwingen.h"
#include "testsupport/testaangifte.h"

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

}  // namespace
