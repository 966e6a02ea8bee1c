/*
 * Checks two separate things: rules that turn amounts, hours or periods into an entrepreneur's
 * deductions and tonnage profit, and the adding up of the cards of an annual account. The rules
 * are plain calls, made after InitFiscDat has loaded the parameters. BerekenJaarstukTotalen works
 * on global state: it finds the row for a card's code in Doostabel, lets VeldBerekening complete
 * the card and adds its columns to the totals named in that row.
 */
#include "calc/fiscal/ondernemersregels.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "calc/fiscal/jaarstuktotalen.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

class OndernemersregelsTest : public ::testing::Test {
protected:
    void SetUp() override { InitFiscDat(); }
    void TearDown() override { WisFiscaleParameters(); }
};

TEST_F(OndernemersregelsTest, Ondernemersaftrek)
{
    EXPECT_EQ(BerekenDotatieFOR(100000), 9395);
    EXPECT_EQ(BerekenDotatieFOR(-100), 0);
    EXPECT_EQ(Zelfstandigenaftrek(true), 6670);
    EXPECT_EQ(Zelfstandigenaftrek(false), 3335);
    EXPECT_EQ(Startersaftrek(1, QStringLiteral("ja"), true), 2123);
    // Half of 2,123 is 1,061.5, rounded up.
    EXPECT_EQ(Startersaftrek(1, QStringLiteral("j"), false), 1062);
    EXPECT_EQ(Startersaftrek(0, QStringLiteral("j"), true), 0);
    EXPECT_EQ(Startersaftrek(2, QStringLiteral("n"), true), 0);
    // The profit is the upper limit: 10,000 is taken in full, while at 20,000 the answers "2" and
    // "3" give their own maximum. A loss gives 0.
    EXPECT_EQ(StartersaftrekArbeidsongeschiktheid(10000, QStringLiteral("j")), 10000);
    EXPECT_EQ(StartersaftrekArbeidsongeschiktheid(20000, QStringLiteral("2")), 8000);
    EXPECT_EQ(StartersaftrekArbeidsongeschiktheid(20000, QStringLiteral("3")), 4000);
    EXPECT_EQ(StartersaftrekArbeidsongeschiktheid(-5, QStringLiteral("j")), 0);
    EXPECT_EQ(SenOAftrek(QStringLiteral("j"), 0), 13188);
    // "s" adds 6,598 to the 13,188 of "j". A non-zero second argument replaces the computed
    // amount, but not when the answer is "n".
    EXPECT_EQ(SenOAftrek(QStringLiteral("s"), 0), 19786);
    EXPECT_EQ(SenOAftrek(QStringLiteral("s"), 500), 500);
    EXPECT_EQ(SenOAftrek(QStringLiteral("n"), 500), 0);
    // 3,630 less the 1,000 of the first argument; with 4,000 there, nothing is left.
    EXPECT_EQ(Stakingsaftrek(1000, 5000), 2630);
    EXPECT_EQ(Stakingsaftrek(4000, 5000), 0);

    // The steps start at 525, 875, 1,225 and 1,750 hours and give 1.25%, 2%, 3% and 4% of the
    // 10,000.
    const std::pair<int32_t, int32_t> meewerk[] = {{524, 0}, {525, 125}, {875, 200}, {1225, 300}, {1750, 400}};
    for (auto [uren, verwacht] : meewerk) EXPECT_EQ(BerekenMeewerkaftrek(uren, 10000), verwacht) << uren;
    EXPECT_EQ(BerekenMeewerkaftrek(1750, -1), 0);

    // Rounding goes towards the higher number, for a loss too: 140.14 becomes 141 and -140.14
    // becomes -140.
    EXPECT_EQ(MKBWinstvrijstelling(1001), 141);
    EXPECT_EQ(MKBWinstvrijstelling(-1001), -140);
    EXPECT_EQ(Twaalfprocent(1001), 121);
}

TEST_F(OndernemersregelsTest, Investeringsaftrek)
{
    // Values around the band edges: 28% up to 59,170 (672.28 becomes 673), then a flat 16,568,
    // then less 7.56% of the part above 109,574. At 328,721 that leaves 0.49, rounded up to 1; one
    // euro more gives 0.
    const std::pair<int32_t, int32_t> kia2021[] = {{2400, 0},      {2401, 673},   {59170, 16568}, {59171, 16568},
                                                   {109574, 16568}, {328721, 1},  {328722, 0}};
    for (auto [totaal, verwacht] : kia2021) EXPECT_EQ(BerekenKIA2021(totaal), verwacht) << totaal;
    EXPECT_EQ(BerekenKIA2020(58238), 16307);
    EXPECT_EQ(BerekenKIA2020(323545), 0);
    EXPECT_EQ(KIAPercentage2021(2400), 0);
    EXPECT_EQ(KIAPercentage2021(59170), 28);
    // The percentage follows from the rounded deduction, about 3.78%. This fraction has no exact
    // binary form and needs a tolerance; 45.5 and 13.5 below are exact and can be compared
    // directly.
    EXPECT_NEAR(static_cast<double>(KIAPercentage2021(219148)), 8285.0 / 219148 * 100, 1e-9);
    int32_t bedrag = 20000;
    MaximeerKIA(bedrag);
    EXPECT_EQ(bedrag, 16568);

    // For kind 0, 450 counts without the flag and 449 does not even with it. For kind 1 the flag
    // decides: 100 counts with it, 2,499 does not without it.
    EXPECT_TRUE(TeltMeeVoorInvesteringsaftrek(0, 450, false));
    EXPECT_FALSE(TeltMeeVoorInvesteringsaftrek(0, 449, true));
    EXPECT_TRUE(TeltMeeVoorInvesteringsaftrek(1, 100, true));
    EXPECT_FALSE(TeltMeeVoorInvesteringsaftrek(1, 2499, false));
    EXPECT_FALSE(TeltMeeVoorInvesteringsaftrek(2, 100000, true));
    EXPECT_FALSE(BovenKIADrempel(2400));
    EXPECT_TRUE(BovenKIADrempel(2401));

    EXPECT_EQ(EIAPercentage2021(true), 45.5L);
    EXPECT_EQ(EIAPercentage2020(false), 0);
    EXPECT_EQ(MIAPercentage(QStringLiteral("1"), true), 36);
    EXPECT_EQ(MIAPercentage(QStringLiteral("2"), true), 27);
    EXPECT_EQ(MIAPercentage(QStringLiteral("3"), true), 13.5L);
    EXPECT_EQ(MIAPercentage(QStringLiteral("1"), false), 0);

    // A valid number is the given capital letter followed by exactly nine digits.
    EXPECT_FALSE(MeldingsnummerOngeldig(QStringLiteral("E123456789"), QStringLiteral("E")));
    EXPECT_TRUE(MeldingsnummerOngeldig(QStringLiteral("e123456789"), QStringLiteral("E")));
    EXPECT_TRUE(MeldingsnummerOngeldig(QStringLiteral("E1234567890"), QStringLiteral("E")));
    EXPECT_TRUE(MeldingsnummerOngeldig(QStringLiteral("E12345678A"), QStringLiteral("E")));
    EXPECT_TRUE(MeldingsnummerOngeldig(QStringLiteral("M123456789"), QStringLiteral("E")));
    EXPECT_TRUE(MeldingsnummerOngeldig(QStringLiteral("E123456789"), QString()));
}

TEST_F(OndernemersregelsTest, Tonnage)
{
    EXPECT_EQ(AantalDagenPeriode2021(QStringLiteral("0101-3112")), 365);
    // Both end days count. A reversed period or one without the hyphen gives 0 days.
    EXPECT_EQ(AantalDagenPeriode2021(QStringLiteral("0107-3112")), 184);
    EXPECT_EQ(AantalDagenPeriode2021(QStringLiteral("3112-0101")), 0);
    EXPECT_EQ(AantalDagenPeriode2021(QStringLiteral("01013112")), 0);

    int32_t dagen = -1, centen = -1;
    // 908 cents a day x 365 = 331,420 cents, truncated to whole euros.
    EXPECT_EQ(StaffelBedragNaarDagen(QString(), 1000, QStringLiteral("0101-3112"), dagen, centen), 3314);
    EXPECT_EQ(dagen, 365);
    EXPECT_EQ(centen, 908);
    // 60,000 net tons: 908 + 9 x 681 + 15 x 454 + 25 x 227 cents, and 10 x the rate above 50,000.
    EXPECT_EQ(StaffelBedragNaarDagen(QStringLiteral("x"), 60000, QStringLiteral("0101-3112"), dagen, centen), 73080);
    EXPECT_EQ(centen, 20022);
    // With "a" the last 10 units stay at 227 cents instead of 50: 19,522 + 2,270 = 21,792.
    EXPECT_EQ(StaffelBedragNaarDagen(QStringLiteral("a"), 60000, QStringLiteral("0101-3112"), dagen, centen), 79540);
    EXPECT_EQ(centen, 21792);
    EXPECT_EQ(StaffelBedragNaarDagen(QString(), 1000, QString(), dagen, centen), 0);
    EXPECT_EQ(dagen, 0);
    EXPECT_EQ(centen, 0);
}

class JaarstukTotalenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetJaarstukGegevens();
        ResetKaartenbak();
        TJaarstukGegevens& g = JaarstukGegevens();
        g.Kaarten.Maak();
        TJaarstukRegel regel;
        regel.Code = QStringLiteral("1101.00");
        regel.VeldRoutine = 7;
        regel.Kolommen[0] = 10;  // column 1 -> total 10
        regel.Kolommen[2] = 11;  // column 3 -> total 11
        g.Doostabel = {TJaarstukRegel{QStringLiteral("0001.00"), 0, {}}, regel};
    }
    void TearDown() override
    {
        ResetJaarstukGegevens();
        ResetKaartenbak();
    }
    static void VoegKaartToe(const QString& code, int32_t bedrag1, int32_t bedrag3)
    {
        TKaartenbak& bak = JaarstukGegevens().Kaarten;
        const int positie = bak.VolgendeVrij();
        TKaart& kaart = bak.Kaart(positie);
        kaart.ZetCode(code);
        kaart.ZetBedrag(1, bedrag1);
        kaart.ZetBedrag(3, bedrag3);
        bak.ZetStatus(positie, 1);
        // Without this step the next card would overwrite this one.
        bak.ZetVolgendeVrij(positie + 1);
    }
};

TEST_F(JaarstukTotalenTest, AlleenDeLegePositieGeeftAlleenDeMarkering)
{
    // A leftover from an earlier run: the totals are cleared before adding, so this 5 must be gone
    // even when there are no cards to count.
    JaarstukGegevens().Totalen[10] = 5;
    BerekenJaarstukTotalen();
    EXPECT_EQ(JaarstukGegevens().Totalen[1], INT32_MAX);
    EXPECT_EQ(JaarstukGegevens().Totalen[10], 0);
}

TEST_F(JaarstukTotalenTest, KaartenNaarTotalenMetVeldroutine)
{
    VoegKaartToe(QStringLiteral("1101.00"), 100, 7);
    VoegKaartToe(QStringLiteral("9999.00"), 500, 500);  // no row: not counted
    VoegKaartToe(QStringLiteral("1101.00"), 20, 3);
    std::vector<int> routines;
    // Runs before the columns are added: total 11 becomes 200 + 40 = 240, not the typed 7 + 3. The
    // card without a row does not get here, hence two calls for three cards.
    JaarstukGegevens().VeldBerekening = [&](int routine) {
        routines.push_back(routine);
        HuidigeKaart().ZetBedrag(3, HuidigeKaart().Bedrag(1) * 2);  // the formula completes column 3
    };
    // The calculation uses HuidigeKaart as its working card and must put back what was in it.
    HuidigeKaart().ZetCode(QStringLiteral("bewaard"));

    BerekenJaarstukTotalen();

    const TJaarstukGegevens& g = JaarstukGegevens();
    EXPECT_EQ(g.Totalen[10], 120);
    EXPECT_EQ(g.Totalen[11], 240);
    EXPECT_EQ(routines, (std::vector<int>{7, 7}));
    EXPECT_EQ(g.Kaarten.Kaart(1).Bedrag(3), 200);  // the completed card is written back
    EXPECT_EQ(HuidigeKaart().Code(), QStringLiteral("bewaard"));
}

}  // namespace
