// The pre-send check's rules on the persons: unknown birth date, initials
// cut at ten characters, addresses, death in a whole-year marriage.

#include "filing/persoonscontrole.h"

#include "filing/aangiftecontrole.h"
#include "filing/tests/controleregelhulp.h"
#include "returndoc/persoonrecords.h"
#include "testsupport/testaangifte.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using TLijst = ibtest::TGevondenWaarschuwingen;

// The warnings one routine adds to a fresh check of the open return.
TLijst Voer(const std::function<void(TAangifteControle&)>& regel, bool viaVerzenden = false)
{
    return ibtest::VoerControleRegel(regel, viaVerzenden);
}

// The index of the warning whose text contains the part; -1 when none.
int Zoek(const TLijst& lijst, const QString& deel)
{
    for (int i = 0; i < lijst.Count(); ++i)
        if (lijst.Waarschuwing(i).Melding.contains(deel)) return i;
    return -1;
}

class PersoonsControleTest : public ::testing::Test {
protected:
    void SetUp() override { AangifteControleDiensten() = {}; }
    void TearDown() override { AangifteControleDiensten() = {}; }
    ibtest::TTestAangifte aangifte;
};

TEST_F(PersoonsControleTest, OnbekendeGeboortedatumEnVoorletters)
{
    aangifte.Aangever(QStringLiteral("01011990")).PersoonAntwoord(0, 12032, QStringLiteral("j")).Herbereken();
    ZetPersoonVeld(0, 10021, QStringLiteral("Jansen"));
    ZetPersoonVeld(0, 10114, QStringLiteral("ABCDEFGHIJ"));
    TLijst lijst = Voer(&ControleerPersoonsgegevens);
    // Without a partner there is no prefix, so the text starts with a blank.
    const int i = Zoek(lijst, QStringLiteral("Geboortedatum"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(lijst.Waarschuwing(i).Melding,
              QStringLiteral(" Geboortedatum = onbekend, verzonden wordt 00-00-1990; gerekend met 01-07"));
    EXPECT_EQ(lijst.Waarschuwing(i).Soort, 8);
    EXPECT_EQ(Zoek(lijst, QStringLiteral("Voorletters")), -1);
    EXPECT_EQ(Zoek(lijst, QStringLiteral("Achternaam")), -1);

    ZetPersoonVeld(0, 10114, QStringLiteral("ABCDEFGHIJK"));
    ZetPersoonVeld(0, 10021, QString());
    lijst = Voer(&ControleerPersoonsgegevens);
    const int v = Zoek(lijst, QStringLiteral("Voorletters"));
    ASSERT_GE(v, 0);
    EXPECT_EQ(lijst.Waarschuwing(v).Melding,
              QStringLiteral("Voorletters bij elektronische verzending ingekort tot 10 karakters "));
    const int a = Zoek(lijst, QStringLiteral("Achternaam invullen"));
    ASSERT_GE(a, 0);
    EXPECT_EQ(lijst.Waarschuwing(a).Soort, 9);
    EXPECT_LT(a, v);  // the surname rule comes first
}

TEST_F(PersoonsControleTest, AdresAlleenMetIngevuldeVelden)
{
    aangifte.Aangever(QStringLiteral("01061980")).Herbereken();
    ZetPersoonVeld(0, 10021, QStringLiteral("Jansen"));
    EXPECT_EQ(Zoek(Voer(&ControleerPersoonsgegevens), QStringLiteral("Postcode")), -1);

    ZetPersoonVeld(0, 10022, QStringLiteral("Dorpsstraat"));
    const TLijst lijst = Voer(&ControleerPersoonsgegevens);
    const int i = Zoek(lijst, QStringLiteral("Postcode niet ingevuld"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(lijst.Waarschuwing(i).Soort, 2);
    EXPECT_TRUE(lijst.Waarschuwing(i).Melding.contains(QStringLiteral("Huis- of postbusnummer niet (in het juiste veld) ingevuld")));
    // One warning holds both messages.
    int adres = 0;
    for (int j = 0; j < lijst.Count(); ++j) adres += lijst.Waarschuwing(j).Melding.contains(QLatin1String("ingevuld\n\r"));
    EXPECT_EQ(adres, 1);
}

TEST_F(PersoonsControleTest, OverlijdenInHeelJaarHuwelijkBlokkeert)
{
    aangifte.Aangever(QStringLiteral("01061950"))
        .Partner(QStringLiteral("01061952"))
        .Overleden(1, QStringLiteral("01062021"))
        .Herbereken();
    ZetAlgemeenAntwoord(11036, QStringLiteral("1"));
    const TLijst lijst = Voer(&ControleerHuwelijksperiodeEnOverlijden);
    const int i = Zoek(lijst, QStringLiteral("Kies deel jaar getrouwd bij overlijden"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(lijst.Waarschuwing(i).Soort, 9);
    EXPECT_GE(Zoek(lijst, QStringLiteral("Is overleden. ")), 0);
}

TEST_F(PersoonsControleTest, KorteRekeningnummersWordenGecontroleerd)
{
    aangifte.Aangever(QStringLiteral("01061980")).Herbereken();
    struct Geval {
        const char* nummer;
        bool melding;
    };
    const Geval gevallen[] = {{"123456789", false}, {"123456788", true}, {"NL91ABNA0417164300", false}, {"", false}};
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.nummer);
        ZetPersoonVeld(0, 10060, QLatin1String(g.nummer));
        EXPECT_EQ(Zoek(Voer(&ControleerRekeningnummers), QStringLiteral("Rekeningnummer teruggaaf niet correct")) >= 0,
                  g.melding);
    }
}

}  // namespace
