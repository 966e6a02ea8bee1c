// The pre-send check's foreign-situation rules: the nationality "XXX", the
// countries of residence, the deviating-rate percentage, and nothing of
// them for a person who files no C- or M-form.

#include "filing/buitenlandcontrole.h"

#include "calc/rekenvariabelen.h"
#include "calc/steps/rekenvragen.h"
#include "filing/aangiftecontrole.h"
#include "filing/tests/controleregelhulp.h"
#include "returndoc/persoonrecords.h"
#include "testsupport/testaangifte.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using TLijst = ibtest::TGevondenWaarschuwingen;

TLijst Voer(int persoon)
{
    return ibtest::VoerControleRegel([persoon](TAangifteControle& c) { ControleerBuitenlandsePersoon(c, persoon); }, false);
}

int Zoek(const TLijst& lijst, const QString& begin)
{
    for (int i = 0; i < lijst.Count(); ++i)
        if (lijst.Waarschuwing(i).Melding.startsWith(begin)) return i;
    return -1;
}

class BuitenlandControleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AangifteControleDiensten() = {};
        aangifte.Aangever(QStringLiteral("01061980")).Biljet(0, QStringLiteral("c")).Herbereken();
        RekenToestand().IsCBiljet[0] = true;
        ZetPersoonVeld(0, 10151, QStringLiteral("BEL"));
    }
    ibtest::TTestAangifte aangifte;
};

TEST_F(BuitenlandControleTest, NationaliteitXXX)
{
    ZetPersoonVeld(0, 10156, QStringLiteral("XXX"));
    TLijst lijst = Voer(0);
    const int i = Zoek(lijst, QStringLiteral("Nationaliteit"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(lijst.Waarschuwing(i).Soort, 8);
    EXPECT_EQ(lijst.Waarschuwing(i).Melding,
              QStringLiteral("Nationaliteit: Juiste landcode?  (XXX alleen in utzonderlijke situaties toegestaan)"));

    ZetPersoonVeld(0, 10156, QStringLiteral("QQQ"));
    lijst = Voer(0);
    EXPECT_GE(Zoek(lijst, QStringLiteral("Nationaliteit: Vul een correcte landcode in ")), 0);

    // A fourth country of residence "XXX" gives nothing; the third does.
    ZetPersoonVeld(0, 10156, QStringLiteral("NLD"));
    ZetPersoonVeld(0, 10154, QStringLiteral("XXX"));
    EXPECT_EQ(Zoek(Voer(0), QStringLiteral("Vul een correcte landcode van het vierde")), -1);
    ZetPersoonVeld(0, 10153, QStringLiteral("XXX"));
    EXPECT_GE(Zoek(Voer(0), QStringLiteral("Vul een correcte landcode van het derde woonland in (XXX")), 0);
}

TEST_F(BuitenlandControleTest, AfwijkendTariefspercentage)
{
    Invoer(0, 6045) = 1000;
    ZetPersoonVeld(0, 10163, QStringLiteral("Pensioen"));
    ZetPersoonVeld(0, 10165, QStringLiteral("BEL"));
    const QString tekst = QStringLiteral("Afwijkend tariefspercentage bij Pensioen niet ingevuld ?");
    RekenGegevens().Extended.Andertariefactor(0, 0) = 0.001L;
    EXPECT_EQ(Zoek(Voer(0), tekst), -1);
    RekenGegevens().Extended.Andertariefactor(0, 0) = 0.0009L;
    EXPECT_GE(Zoek(Voer(0), tekst), 0);
}

TEST_F(BuitenlandControleTest, ZonderBuitenlandseSituatieGeenLandcodes)
{
    RekenToestand().IsCBiljet[0] = false;
    RekenToestand().IsMBiljet[0] = false;
    ZetPersoonVeld(0, 10156, QStringLiteral("QQQ"));
    ZetPersoonVeld(0, 10151, QStringLiteral("QQQ"));
    EXPECT_EQ(Voer(0).Count(), 0);
}

// The special payment of the general tax credit abroad: warned (kind 8) when
// the partner's data do not go along, not when they do; only with the
// foreign situation.
TEST_F(BuitenlandControleTest, UitbetalingAHKVereistPartnergegevens)
{
    const int s = RekenToestand().Berekeningsvariant[0];
    Item(s, 0, 507) = 400;
    Item(s, 0, 682) = 1;
    Item(s, 0, 665) = 1;
    const auto lijst = [] {
        return ibtest::VoerControleRegel([](TAangifteControle& c) { ControleerUitbetalingAHK(c, 0); }, false);
    };
    const QString tekst = QStringLiteral("Bijzonder uitbetaling AHK vereist \"verzending partnergegevens\" ");
    AangifteTekst(0, at::PartnerOvergenomen) = QString();
    TLijst l = lijst();
    ASSERT_EQ(l.Count(), 1);
    EXPECT_EQ(l.Waarschuwing(0).Soort, 8);
    EXPECT_EQ(l.Waarschuwing(0).Melding, tekst);
    AangifteTekst(0, at::PartnerOvergenomen) = QStringLiteral("j");
    EXPECT_EQ(lijst().Count(), 0);
    AangifteTekst(0, at::PartnerOvergenomen) = QString();
    RekenToestand().IsCBiljet[0] = false;
    EXPECT_EQ(lijst().Count(), 0);
}

}  // namespace
