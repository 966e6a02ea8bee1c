// The pre-send check's foreign-situation rules: the nationality "XXX", the
// countries of residence, the deviating-rate percentage, the C-form's
// "taxable in the Netherlands" answers, exempted income without a
// description, and nothing of them for a person who files no C- or M-form.

#include "filing/buitenlandcontrole.h"

#include "calc/rekenvariabelen.h"
#include "calc/steps/rekenvragen.h"
#include "filing/aangiftecontrole.h"
#include "filing/tests/controleregelhulp.h"
#include "returndoc/kaartenbak.h"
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

// Sent electronically from the send dialog: the person's blocking kind is 9,
// so a rule's "K" is told apart from its fixed kind 8.
TLijst VoerBijVerzenden(int persoon)
{
    AangifteControleDiensten().mediumInVerzendSet = [](int) { return true; };
    return ibtest::VoerControleRegel([persoon](TAangifteControle& c) { ControleerBuitenlandsePersoon(c, persoon); }, true);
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

// The claim of qualifying status (answer 12079), not the form kind, chooses
// the rules: a C- or M-form filer without the claim gets the without-claim
// questions (here the unanswered 12076) and never the claim's blocking
// country and 90% rules; a claimant gets those, with the GBR advice.
TEST_F(BuitenlandControleTest, RegelsVolgenDeClaim)
{
    const QString claimLand = QStringLiteral("Landcode woonland niet juist voor claimen");
    const QString claim90 = QStringLiteral("Claimt kwalificerende buitenlandse belastingplichtige te zijn");
    const QString vraag12076 = QStringLiteral("Vul bij buitenlandse situaties s.v.p. de vraag over belastingplicht in");
    struct TGeval {
        const char* biljet;
        const char* claim;
        bool kwalificerend;
    } const gevallen[] = {
        {"c", "n", false}, {"c", "", false}, {"m", "n", false}, {"c", "j", true}, {"m", "j", true},
    };
    for (const TGeval& g : gevallen) {
        SCOPED_TRACE(std::string(g.biljet) + "/" + g.claim);
        aangifte.Biljet(0, QString::fromLatin1(g.biljet))
            .PersoonAntwoord(0, 12079, QString::fromLatin1(g.claim))
            .PersoonVeld(0, 10151, QStringLiteral("GBR"))
            .Herbereken();
        RekenToestand().IsCBiljet[0] = QLatin1String(g.biljet) == QLatin1String("c");
        RekenToestand().IsMBiljet[0] = QLatin1String(g.biljet) == QLatin1String("m");
        Item(0, 0, 478) = 4;
        const TLijst lijst = VoerBijVerzenden(0);
        const int land = Zoek(lijst, claimLand), negentig = Zoek(lijst, claim90), vraag = Zoek(lijst, vraag12076);
        EXPECT_EQ(land >= 0, g.kwalificerend);
        EXPECT_EQ(negentig >= 0, g.kwalificerend);
        EXPECT_EQ(vraag >= 0, !g.kwalificerend);
        if (g.kwalificerend && land >= 0) {
            EXPECT_EQ(lijst.Waarschuwing(land).Soort, 9);
            EXPECT_TRUE(lijst.Waarschuwing(land).Melding.endsWith(
                QStringLiteral("\r\nBij GBR, GIB en CYP expliciet aangeven dat woonland EU-land is (zie help)")));
        }
        if (vraag >= 0) EXPECT_EQ(lijst.Waarschuwing(vraag).Soort, 9);
    }
}

// A C-form filer with Dutch income, wealth or substantial interest must answer
// "taxable in the Netherlands" (12076) or "income or wealth in the
// Netherlands" (12081) with yes; each item gives its own warning, its kind,
// help topic and link, and none once the answer is yes.
TEST_F(BuitenlandControleTest, CBiljetBelastingplichtigInNederland)
{
    const QString bij = QStringLiteral("Bij ");
    const QString geldt = QStringLiteral(" geldt \"in Nederland belastingplichtig\", vul Ja in");
    const QString help = QStringLiteral("Buitenlandse_situatie_uitleg#Belastingplichtig");
    struct TGeval {
        int antwoord;
        bool sectie2;  // item of section 2, otherwise of the person's own section
        int item;
        int soort;
        QString melding;
        QString help;
    };
    const TGeval gevallen[] = {
        {12076, true, 109, 9, bij + QStringLiteral("inkomen in Nederland") + geldt, help},
        {12076, true, 591, 8, bij + QStringLiteral("loonheffing in Nederland") + geldt, help},
        {12081, false, 427, 9, bij + QStringLiteral("inkomen in Nederland") + geldt, help},
        {12081, false, 280, 9, bij + QStringLiteral("bezit in Nederland") + geldt, help},
        {12081, false, 193, 9, bij + QStringLiteral("aanmerkelijk belang in Nederland") + geldt, help},
        {12081, false, 524, 9, bij + QStringLiteral("inkomen niet in Nederland belast") + geldt, help},
        {12081, false, 525, 9, bij + QStringLiteral("inkomen aanmerkelijk belang niet in Nederland belast") + geldt, help},
        {12081, false, 682, 9,
         QStringLiteral("Bij geen premieplicht én \"in Nederland inkomen of bezit\" = Nee (én niet als partner "
                        "meekwalificeren), dit biljet niet elektronisch verzenden, maar uitgereikt aangiftebiljet/-brief "
                        "sturen naar Heerlen. Zie de help"),
         QStringLiteral("Buitenlandse_situatie_uitleg")},
    };
    const int eigen = RekenToestand().Berekeningsvariant[0];
    for (const TGeval& g : gevallen) {
        SCOPED_TRACE(g.item);
        ZetPersoonAntwoord(0, 12076, QStringLiteral("j"));
        ZetPersoonAntwoord(0, 12081, QStringLiteral("j"));
        int32_t& item = Item(g.sectie2 ? 2 : eigen, 0, g.item);
        item = 1;
        EXPECT_EQ(Zoek(VoerBijVerzenden(0), g.melding), -1);
        ZetPersoonAntwoord(0, g.antwoord, QStringLiteral("n"));
        const TLijst lijst = VoerBijVerzenden(0);
        const int i = Zoek(lijst, g.melding);
        item = 0;
        ASSERT_GE(i, 0);
        EXPECT_EQ(lijst.Waarschuwing(i).Melding, g.melding);
        EXPECT_EQ(lijst.Waarschuwing(i).Soort, g.soort);
        EXPECT_EQ(lijst.Waarschuwing(i).HelpOnderwerp, g.help);
        EXPECT_EQ(lijst.Waarschuwing(i).SchermNaam, QStringLiteral("\\Persoon\\Buitenlandse"));
    }
}

// Exempted income (third column) on a card of 4560.00 or 4570.00 without a
// description: one blocking warning per card, without prefix, linked to the
// box; a described card or one without that amount gives nothing.
TEST_F(BuitenlandControleTest, VrijgesteldInkomenZonderOmschrijving)
{
    aangifte.Kaart(QStringLiteral("4560.00"), 0, {{3, 1200}})
        .Kaart(QStringLiteral("4570.00"), 0, {{3, 800}})
        .Kaart(QStringLiteral("4570.00"), 0, {{1, 50}})
        .Herbereken();
    RekenToestand().IsCBiljet[0] = true;
    TKaartenbak& bak = Kaartenbak();
    const auto omschrijf = [&bak](const QString& code, const QString& omschrijving) {
        for (int s = 1; s < bak.VolgendeVrij(); ++s)
            if (bak.Status(s) == 1 && bak.Kaart(s).Code() == code) bak.Kaart(s).ZetOmschrijving(omschrijving);
    };
    omschrijf(QStringLiteral("4560.00"), QString());
    omschrijf(QStringLiteral("4570.00"), QString());
    TLijst lijst = VoerBijVerzenden(0);
    const int i4560 = Zoek(lijst, QStringLiteral("Rubriek 4560: "));
    const int i4570 = Zoek(lijst, QStringLiteral("Rubriek 4570: "));
    ASSERT_GE(i4560, 0);
    ASSERT_GE(i4570, 0);
    EXPECT_EQ(lijst.Waarschuwing(i4560).Melding,
              QStringLiteral("Rubriek 4560: geen vrijgesteld inkomen (1200) zonder omschrijving invullen"));
    EXPECT_EQ(lijst.Waarschuwing(i4560).Soort, 9);
    EXPECT_EQ(lijst.Waarschuwing(i4560).SchermNaam, QStringLiteral("4560.00"));
    EXPECT_EQ(lijst.Waarschuwing(i4570).Melding,
              QStringLiteral("Rubriek 4570: geen vrijgesteld inkomen (800) zonder omschrijving invullen"));
    int aantal = 0;
    for (int i = 0; i < lijst.Count(); ++i)
        if (lijst.Waarschuwing(i).Melding.startsWith(QStringLiteral("Rubriek 45"))) ++aantal;
    EXPECT_EQ(aantal, 2);

    // A description clears the warning of its card.
    omschrijf(QStringLiteral("4560.00"), QStringLiteral("Pensioen internationale organisatie"));
    EXPECT_EQ(Zoek(VoerBijVerzenden(0), QStringLiteral("Rubriek 4560: ")), -1);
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
