// The pre-send check's income rules: the youngest child of the combination
// credit, the premium-liability period and the completeness of the wage and
// benefit rows.

#include "filing/inkomenscontrole.h"

#include "calc/rekenvariabelen.h"
#include "filing/aangiftecontrole.h"
#include "filing/tests/controleregelhulp.h"
#include "foundation/waarschuwingen.h"
#include "returndoc/kaartenbak.h"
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

// A wage without its employer and a benefit without its payer, as the user
// leaves them on the cards: the check for sending names each with its own
// box's text, for its own person, and forbids sending; once the names are
// typed the rows pass.
TEST(InkomensControle, OnvolledigeLoonEnUitkeringsregels)
{
    ibtest::TTestAangifte aangifte;
    aangifte.Aangever(QStringLiteral("01061980")).Partner(QStringLiteral("01061982"));
    // Column 1 tax credit, 2 wage tax, 3 wage; a benefit's 1 tax and 2 benefit.
    aangifte.Kaart(QStringLiteral("0110.00"), 0, {{2, 9000}, {3, 30000}});
    const int loonZonderWerkgever = Kaartenbak().VolgendeVrij() - 1;
    aangifte.Kaart(QStringLiteral("0111.00"), 0, {{1, 300}, {2, 1200}});
    aangifte.Kaart(QStringLiteral("0110.00"), 1, {{2, 5000}, {3, 20000}});
    aangifte.Kaart(QStringLiteral("0111.00"), 1, {{1, 400}, {2, 1600}});
    const int uitkeringZonderInstantie = Kaartenbak().VolgendeVrij() - 1;
    Kaartenbak().Kaart(loonZonderWerkgever).ZetOmschrijving(QString());
    Kaartenbak().Kaart(uitkeringZonderInstantie).ZetOmschrijving(QString());
    aangifte.Herbereken();

    WisControleRegels();
    RegistreerInkomensControles();
    AangifteControleDiensten() = {};
    AangifteControleDiensten().huidigeDocumentNaam = [] { return QStringLiteral("Jansen"); };
    AangifteControleDiensten().mediumInVerzendSet = [](int) { return true; };
    // The warnings about incomplete rows, each as "<person> <text>".
    const auto onvolledig = [] {
        TWarningList lijst;
        ControleerAangifte(lijst, 1, 0);
        QStringList gevonden;
        for (int i = 0; i < lijst.Count(); ++i) {
            const TWaarschuwing& w = lijst.Waarschuwing(i);
            if (!w.Melding.contains(QLatin1String("Regels zijn niet allemaal volledig"))) continue;
            EXPECT_EQ(w.Soort, 9) << w.Melding.toStdString();
            EXPECT_FALSE(lijst.MagVerzenden);
            gevonden << QString::number(w.Persoon) + QLatin1Char(' ') + w.Melding;
        }
        return gevonden;
    };
    const QStringList gevonden = onvolledig();
    ASSERT_EQ(gevonden.size(), 2) << gevonden.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(gevonden[0], QStringLiteral("0 Aangever - Regels zijn niet allemaal volledig (d.w.z. Werkgever en "
                                          "Loongegevens) ingevuld ?"));
    // The partner's text follows the prefix that names the partner's kind.
    EXPECT_TRUE(gevonden[1].startsWith(QLatin1String("1 ")));
    EXPECT_TRUE(gevonden[1].endsWith(QStringLiteral(" Regels zijn niet allemaal volledig (dwz Uitkerende instantie "
                                                    "en Uitkering) ingevuld ?\r\n(indien betaling en terugbetaling "
                                                    "elkaar opheffen: vermeld beide op aparte regel))")))
        << gevonden[1].toStdString();

    Kaartenbak().Kaart(loonZonderWerkgever).ZetOmschrijving(QStringLiteral("Bouwbedrijf"));
    Kaartenbak().Kaart(uitkeringZonderInstantie).ZetOmschrijving(QStringLiteral("UWV"));
    EXPECT_EQ(onvolledig(), QStringList{});
    WisControleRegels();
    AangifteControleDiensten() = {};
}

}  // namespace
