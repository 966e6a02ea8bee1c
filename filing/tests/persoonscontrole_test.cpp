// The pre-send check's rules on the persons: unknown birth date, initials
// cut at ten characters, addresses, the e-mail address of approval by
// e-mail, death in a whole-year marriage.

#include "filing/persoonscontrole.h"

#include "calc/rekenvariabelen.h"
#include "filing/aangiftecontrole.h"
#include "filing/tests/controleregelhulp.h"
#include "returndoc/persoonrecords.h"
#include "testsupport/testaangifte.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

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

// Approval by e-mail or a signature service needs the client's e-mail
// address, whatever form he files; an F-form filer first needs his
// representative's name.
TEST_F(PersoonsControleTest, AkkoordPerEmailControleertHetAdres)
{
    aangifte.Aangever(QStringLiteral("01061950")).Herbereken();
    ZetPersoonVeld(0, 10021, QStringLiteral("Jansen"));
    ZetAlgemeenAntwoord(11048, QStringLiteral("j"));
    ZetAlgemeenAntwoord(11028, QStringLiteral("e"));
    struct Geval {
        int biljet;  // form kind sent (item 674); 5 is the F-form
        const char* vertegenwoordiger;
        const char* email;
        const char* melding;  // empty: none of the two
    };
    const Geval gevallen[] = {
        {4, "", "jansen@voorbeeld.nl", ""},
        {4, "", "geen-adres", "emailadres onjuist"},
        {5, "", "jansen@voorbeeld.nl", "Vertegenwoordiger F-biljet: naam niet ingevuld"},
        {5, "Pietersen", "geen-adres", "emailadres onjuist"},
        {5, "Pietersen", "jansen@voorbeeld.nl", ""},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::to_string(g.biljet) + g.vertegenwoordiger + g.email);
        Item(RekenToestand().Berekeningsvariant[0], 0, 674) = g.biljet;
        ZetPersoonVeld(0, 10123, QLatin1String(g.vertegenwoordiger));
        ZetPersoonVeld(0, 10083, QLatin1String(g.email));
        const TLijst lijst = Voer(&ControleerPersoonsgegevens);
        const int email = Zoek(lijst, QStringLiteral("emailadres onjuist"));
        const int naam = Zoek(lijst, QStringLiteral("naam niet ingevuld"));
        EXPECT_EQ(email >= 0, QLatin1String(g.melding) == QLatin1String("emailadres onjuist"));
        EXPECT_EQ(naam >= 0, QLatin1String(g.melding).startsWith(QLatin1String("Vertegenwoordiger")));
        if (email >= 0) EXPECT_EQ(lijst.Waarschuwing(email).Soort, 8);
    }
    // Without the approval task in the workflow nothing is asked.
    ZetAlgemeenAntwoord(11048, QStringLiteral("n"));
    EXPECT_EQ(Zoek(Voer(&ControleerPersoonsgegevens), QStringLiteral("emailadres onjuist")), -1);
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
