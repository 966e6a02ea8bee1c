// The pre-send check's income rules: the youngest child of the combination
// credit and the premium-liability period.

#include "filing/inkomenscontrole.h"

#include "calc/rekenvariabelen.h"
#include "filing/aangiftecontrole.h"
#include "filing/tests/controleregelhulp.h"
#include "returndoc/persoonrecords.h"
#include "testsupport/testaangifte.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using TLijst = ibtest::TGevondenWaarschuwingen;

TLijst Voer(const std::function<void(TAangifteControle&)>& regel)
{
    return ibtest::VoerControleRegel(regel, false);
}

TEST(InkomensControle, JongsteKind)
{
    AangifteControleDiensten() = {};
    ibtest::TTestAangifte aangifte;
    aangifte.Aangever(QStringLiteral("01061980")).Herbereken();
    ZetPersoonVeld(0, 10037, QStringLiteral("K"));
    const QString blokkeert = QStringLiteral(
        "Ingevuld jongste kind niet 6 maanden in huishouding: ouder kind invullen  OF  kind niet invullen");
    const QString teOud = QStringLiteral(
        "Ingevuld jongste kind te oud voor ink.afh. combinatiekorting: vul zo mogelijk jonger kind in");
    struct Geval {
        const char* geboren;
        int soort;  // 0: nothing
    };
    const Geval gevallen[] = {{"01072021", 0}, {"02072021", 9}, {"01012021", 0}, {"31122021", 9}, {"15052008", 2},
                              {"01012009", 0}};
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.geboren);
        ZetPersoonVeld(0, 10038, QLatin1String(g.geboren));
        const TLijst lijst = Voer(&ControleerJongsteKind);
        if (g.soort == 0) {
            EXPECT_EQ(lijst.Count(), 0);
            continue;
        }
        ASSERT_EQ(lijst.Count(), 1);
        EXPECT_EQ(lijst.Waarschuwing(0).Soort, g.soort);
        EXPECT_EQ(lijst.Waarschuwing(0).Melding, g.soort == 9 ? blokkeert : teOud);
    }
    // Without the child's data the date is not read.
    ZetPersoonVeld(0, 10037, QString());
    ZetPersoonVeld(0, 10038, QStringLiteral("02072021"));
    EXPECT_EQ(Voer(&ControleerJongsteKind).Count(), 0);
}

TEST(InkomensControle, PeriodeVerzekeringsplicht)
{
    AangifteControleDiensten() = {};
    ibtest::TTestAangifte aangifte;
    aangifte.Aangever(QStringLiteral("01061980")).Herbereken();
    Item(0, 0, 684) = 2;  // liable for the Zvw part of the year
    const auto periode = [] {
        const TLijst lijst = Voer([](TAangifteControle& c) { ControleerPremieplicht(c, 0); });
        int n = 0;
        for (int i = 0; i < lijst.Count(); ++i)
            if (lijst.Waarschuwing(i).Melding == QLatin1String("Periode  verzekeringsplicht nog niet ingevuld")) ++n;
        return n;
    };
    ZetPersoonVeld(0, 10110, QString());
    EXPECT_EQ(periode(), 1);
    ZetPersoonVeld(0, 10110, QStringLiteral("0101-3006"));
    EXPECT_EQ(periode(), 0);
}

}  // namespace
