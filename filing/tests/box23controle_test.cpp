// The pre-send check's rules on countries of box lines, the division of the
// box-3 base, the childcare hours and the expected assessment.

#include "filing/box23controle.h"

#include "calc/rekenvariabelen.h"
#include "calc/steps/box3.h"
#include "filing/aangiftecontrole.h"
#include "filing/tests/controleregelhulp.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/persoonrecords.h"
#include "testsupport/testaangifte.h"

#include <gtest/gtest.h>

namespace {

using TLijst = ibtest::TGevondenWaarschuwingen;

// Returns the index of the first warning whose text starts with the given words, or -1. Index 0 is
// a hit, so callers test for >= 0.
int Zoek(const TLijst& lijst, const QString& begin)
{
    for (int i = 0; i < lijst.Count(); ++i)
        if (lijst.Waarschuwing(i).Melding.startsWith(begin)) return i;
    return -1;
}

// Counts every match where Zoek stops at the first, so a test can show that a warning came exactly
// once.
int Aantal(const TLijst& lijst, const QString& begin)
{
    int n = 0;
    for (int i = 0; i < lijst.Count(); ++i) n += lijst.Waarschuwing(i).Melding.startsWith(begin) ? 1 : 0;
    return n;
}

// Each call runs the rule on a new warning list, so a second call shows only what the current
// cards and state give.
TLijst Groep11() { return ibtest::VoerControleRegel(&ControleerVerliesEnBox2en3, false); }

class Box23ControleTest : public ::testing::Test {
protected:
    // The services object outlives a test, so hooks set by an earlier test are cleared first.
    void SetUp() override { AangifteControleDiensten() = {}; }

    // A card of the box for the declarant whose "Land" column holds the text.
    static int KaartMetLand(const QString& box, const QString& land)
    {
        TKaartenbak& bak = Kaartenbak();
        // VolgendeVrij is the next free slot, so the last used one lies just below it. The search
        // runs from there down to slot 1 and takes only a card without a country, so a repeated
        // call reaches an older card. The result 0 means that no card qualified.
        const int slot = bak.VolgendeVrij() - 1;
        for (int s = slot; s >= 1; --s)
            if (bak.Status(s) == 1 && bak.Kaart(s).Code() == box && bak.Kaart(s).Omschrijving2().isEmpty()) {
                bak.Kaart(s).ZetOmschrijving2(land);
                return s;
            }
        return 0;
    }
    ibtest::TTestAangifte aangifte;
};

TEST_F(Box23ControleTest, LandcodeWordtHoofdletterEnLaatsteFouteKaartTelt)
{
    aangifte.Aangever(QStringLiteral("01061980"))
        .Kaart(QStringLiteral("4110.00"), 0, {{1, 1000}})
        .Kaart(QStringLiteral("4110.10"), 0, {{1, 500}})
        .Kaart(QStringLiteral("4110.10"), 0, {{1, 600}})
        .Herbereken();
    const int xxx = KaartMetLand(QStringLiteral("4110.00"), QStringLiteral("xxx"));
    ASSERT_GT(xxx, 0);
    TLijst lijst = Groep11();
    // The check itself changes the card: the typed "xxx" is stored back in capitals.
    EXPECT_EQ(Kaartenbak().Kaart(xxx).Omschrijving2(), QStringLiteral("XXX"));
    // The last failing card of the person is reported: here the 4110.10 cards
    // come after the 4110.00 card, and both have no country.
    ASSERT_EQ(Aantal(lijst, QStringLiteral("Landcode (")), 1);
    // The brackets are empty because the reported card has no country text.
    EXPECT_EQ(lijst.Waarschuwing(Zoek(lijst, QStringLiteral("Landcode ("))).Melding,
              QStringLiteral("Landcode () bij 4110.10 niet OK"));

    // Only the card with "xxx" fails: the question of kind 8 with the remark.
    for (int s = 1; s < Kaartenbak().VolgendeVrij(); ++s)
        if (Kaartenbak().Kaart(s).Code() == QLatin1String("4110.10")) Kaartenbak().Kaart(s).ZetOmschrijving2(QStringLiteral("bel"));
    lijst = Groep11();
    const int i = Zoek(lijst, QStringLiteral("Landcode ("));
    ASSERT_GE(i, 0);
    EXPECT_EQ(lijst.Waarschuwing(i).Soort, 8);
    EXPECT_EQ(lijst.Waarschuwing(i).Melding,
              QStringLiteral("Landcode (XXX) bij 4110.00 niet OK (XXX alleen in utzonderlijke situaties toegestaan)"));
    EXPECT_EQ(lijst.Waarschuwing(i).SchermNaam, QStringLiteral("4110.00"));
}

// Where the country is the box's first date column it is read from, and
// upper-cased in, the card's second period text.
TEST_F(Box23ControleTest, LandInDeEersteDatumkolom)
{
    aangifte.Aangever(QStringLiteral("01061980")).Kaart(QStringLiteral("3120.00"), 0, {{1, 1000}}, QStringLiteral("xxx")).Herbereken();
    // The reference is taken before the check runs, so the last expectation sees what the check
    // wrote into this card.
    TKaart& kaart = Kaartenbak().Kaart(Kaartenbak().VolgendeVrij() - 1);
    ASSERT_EQ(kaart.Code(), QStringLiteral("3120.00"));
    const TLijst lijst = Groep11();
    EXPECT_GE(Zoek(lijst, QStringLiteral("Landcode (XXX) bij 3120.00")), 0);
    EXPECT_EQ(kaart.Periode2(), QStringLiteral("XXX"));
}

TEST_F(Box23ControleTest, GeringeVerdelingBox3)
{
    aangifte.Aangever(QStringLiteral("01061980")).Partner(QStringLiteral("01061982")).Herbereken();
    // Written after Herbereken, so the value does not depend on what the recalculation derived.
    RekenToestand().FiscalePartnerStatus = 2;
    const QString tekst = QStringLiteral("Aangever - Bij geringe verdeling van box 3");
    // The shares lie on both sides of the limits: 0.98 and 0.02 stay silent, 0.99 and 0.01 warn.
    // Where between them the limit falls is not tested.
    const struct {
        long double aandeel;
        bool melding;
    } gevallen[] = {{0.98L, false}, {0.02L, false}, {0.5L, false}, {0.99L, true}, {0.01L, true}};
    for (const auto& g : gevallen) {
        Box3Toestand().VerhoudingGeldig[1] = true;
        Box3Toestand().Verhouding[1] = g.aandeel;
        const TLijst lijst = Groep11();
        const int i = Zoek(lijst, tekst);
        EXPECT_EQ(i >= 0, g.melding) << static_cast<double>(g.aandeel);
        // Without a hit i is -1, and Waarschuwing would throw on that index.
        if (i >= 0) EXPECT_EQ(lijst.Waarschuwing(i).Soort, 2);
    }
    // Without the partners' own division nothing is said.
    Box3Toestand().VerhoudingGeldig[1] = false;
    // The share is still 0.01 from the last pass, which did warn, so the silence comes from the
    // flag alone.
    EXPECT_EQ(Zoek(Groep11(), tekst), -1);
}

TEST_F(Box23ControleTest, KinderopvangUrenEnAanslagverwachting)
{
    aangifte.Aangever(QStringLiteral("01061980")).Herbereken();
    Invoer(0, 6656) = 40;
    // The two inputs differ so that the quoted figure tells: the text must show 120, not 40 or the
    // sum 160.
    Invoer(0, 6657) = 120;
    TLijst lijst = ibtest::VoerControleRegel(&ControleerToeslagen, false);
    const int i = Zoek(lijst, QStringLiteral("Berekening kinderopvangtoeslag gekoppeld"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(lijst.Waarschuwing(i).Melding,
              QStringLiteral("Berekening kinderopvangtoeslag gekoppeld aan gewerkte uren per maand: 120\n\rBij "
                             "toeslagpartners het laagste aantal van de twee"));
    Invoer(0, 6635) = 30;
    // The 40 and 120 are still in place, so input 6635 alone silences the warning. The shorter
    // search text also catches a variant wording.
    EXPECT_EQ(Zoek(ibtest::VoerControleRegel(&ControleerToeslagen, false), QStringLiteral("Berekening kinderopvang")), -1);

    const int sectie = RekenToestand().Berekeningsvariant[0];
    Item(sectie, 0, 655) = 0;
    Item(sectie, 0, 658) = 12345;
    // The rule also needs a person, so the lambda fixes it at 0 to fit the one-argument call.
    lijst = ibtest::VoerControleRegel([](TAangifteControle& c) { ControleerAanslagVerwachting(c, 0); }, false);
    ASSERT_EQ(lijst.Count(), 1);
    EXPECT_EQ(lijst.Waarschuwing(0).Soort, 2);
    // Only the end of the text is compared: 12345 must appear with a thousands point, after four
    // spaces.
    EXPECT_TRUE(lijst.Waarschuwing(0).Melding.endsWith(QStringLiteral(" IB/Ph ") + ProgrammaCode() + QStringLiteral("    12.345")))
        << lijst.Waarschuwing(0).Melding.toStdString();
}

}  // namespace
