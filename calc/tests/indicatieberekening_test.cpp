#include "calc/nextyear/indicatieberekening.h"

#include "calc/fiscal/volgjaarregels.h"
#include "calc/nextyear/indicatiegegevens.h"

#include <gtest/gtest.h>

namespace {

class IndicatieTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitIndicatieParameters();
        InitIndicatie();
        T(ind::TekstGeboorteAangever) = "15061980";
        T(ind::TekstGeboortePartner) = "15061982";
    }
    void TearDown() override
    {
        InitIndicatie();
        ResetIndicatieParameters();
    }
    static int32_t& W(int p, int n) { return IndicatieGegevens().Waarde(p, n); }
    static int32_t& G(int n) { return IndicatieGegevens().Gemeen(n); }
    static QString& T(int n) { return IndicatieGegevens().Teksten[static_cast<std::size_t>(n)]; }
    static QString& A(int p, int n)
    {
        return IndicatieGegevens().Antwoorden[static_cast<std::size_t>(p)][static_cast<std::size_t>(n)];
    }
};

TEST_F(IndicatieTest, VerdelenVanEenPost)
{
    struct Geval {
        bool partners;
        int32_t totaal;
        int32_t percentage;
        int32_t aangever;
        int32_t partner;
    } gevallen[] = {
        {false, 1001, 60, 1001, 0},   // without partners nothing is divided
        {true, 1001, 60, 600, 401},   // 600.6 truncated
        {true, -1001, 60, -600, -401},
        {true, 1001, 100, 1001, 0},
        {true, 1001, 150, 1001, 0},
        {true, 1000, 0, 0, 1000},
    };
    for (const Geval& g : gevallen) {
        IndicatieGegevens().Partners = g.partners;
        G(504 - 468) = g.totaal;
        G(504 - 452) = g.percentage;
        EXPECT_EQ(VerdeelIndicatiePost(504), g.partner);
        EXPECT_EQ(AandeelIndicatiePost(0, 504), g.aangever) << g.totaal << " " << g.percentage;
        EXPECT_EQ(AandeelIndicatiePost(1, 504), g.partner);
    }
    EXPECT_EQ(AnderePersoonIndicatie(0), 1);
}

TEST_F(IndicatieTest, LeeftijdenPeriodesEnKind)
{
    struct Geval {
        const char* kind;
        bool j12, j16, j6, j18;
    } gevallen[] = {
        {"01012012", true, true, false, true},  // 9 at the start of 2022
        {"01012018", true, true, true, true},
        {"01012000", false, false, false, false},
        {"abcdefgh", false, false, false, false},  // no valid date
        {"", false, false, false, false},
        {"01012030", false, false, false, false},  // after 2022
    };
    for (const Geval& g : gevallen) {
        T(ind::TekstGeboorteJongsteKind) = g.kind;
        indstap::LeeftijdenEnPeriodes();
        const TIndicatieGegevens& i = IndicatieGegevens();
        EXPECT_EQ(i.KindJonger12, g.j12) << g.kind;
        EXPECT_EQ(i.KindJonger16, g.j16) << g.kind;
        EXPECT_EQ(i.KindJonger6, g.j6) << g.kind;
        EXPECT_EQ(i.KindJonger18, g.j18) << g.kind;
    }
    EXPECT_EQ(W(0, 98), 41);
    EXPECT_EQ(W(0, 99), 6);

    A(1, ind::AntwGeenZvw) = "j";
    A(1, ind::AntwNietVerzekerd) = "j";
    A(0, ind::AntwGeenZvw) = "j";
    indstap::LeeftijdenEnPeriodes();
    const TIndicatiePeriodes& partner = IndicatieGegevens().Periodes[1];
    EXPECT_EQ(partner.Soort, 1);
    EXPECT_TRUE(partner.Periode[0].isEmpty());
    EXPECT_TRUE(partner.Periode[1].isEmpty());
    EXPECT_EQ(partner.Dagen[2], 360);
    EXPECT_EQ(IndicatieGegevens().Periodes[0].Soort, 2);
    EXPECT_EQ(IndicatieGegevens().Periodes[0].Dagen[0], 360);

    // Pension age in the year: the month text and the days before it.
    T(ind::TekstGeboorteAangever) = "15101955";
    indstap::LeeftijdenEnPeriodes();
    EXPECT_EQ(W(0, 80), 64);
    EXPECT_NE(W(0, 81), 0);
    EXPECT_EQ(IndicatieGegevens().PensioenmaandTekst, "Pensioenmaand: " + QString::number(W(0, 81)));
    EXPECT_EQ(IndicatieGegevens().Periodes[0].DagenVoorAOW, (W(0, 81) - 1) * 30);
}

TEST_F(IndicatieTest, ZonderPartnersBetaaltDePartnerNiets)
{
    T(ind::TekstPartners) = "n";
    for (int p = 0; p <= 1; ++p) W(p, 11) = 40000;
    BerekenIndicatie();
    EXPECT_FALSE(IndicatieGegevens().Partners);
    EXPECT_GT(W(0, 103), 0);
    EXPECT_GT(W(1, 131), 0);  // the partner's own figures are still computed
    EXPECT_EQ(W(1, 103), 0);
    EXPECT_EQ(W(1, 121), 0);
    EXPECT_EQ(W(0, 110), W(0, 109));
    // A single person's income for the thresholds is his own.
    EXPECT_EQ(G(43), G(11));
    EXPECT_EQ(W(0, 135), IndicatieGegevens().Kortingen[0].Totaal);
    EXPECT_EQ(W(0, 122), W(0, 103) - W(0, 104));
}

TEST_F(IndicatieTest, BijdrageZvw)
{
    W(0, 11) = 60000;  // income with the contribution withheld
    W(1, 15) = 30000;
    BerekenIndicatie();
    EXPECT_EQ(W(0, 173), 60000);
    EXPECT_EQ(W(0, 176), 0);
    EXPECT_EQ(W(0, 133), 0);
    EXPECT_EQ(W(0, 134), 0);
    EXPECT_EQ(W(1, 174), 30000);
    EXPECT_EQ(W(1, 133), 30000);
    EXPECT_EQ(W(1, 134), 1650);  // 5.5%

    A(1, ind::AntwGeenZvw) = "j";
    BerekenIndicatie();
    EXPECT_EQ(W(1, 134), 0);
}

// A loss from a substantial interest counts as nil in the next year too: with
// an income from work of 40,000 and a box-2 loss of 20,000 the threshold
// income stays 40,000 (not 20,000), and the medical-costs threshold, the
// deductible gifts, the collective income (value 89) and the credits read
// from it are those without the loss. Box-2 income of 10,000 does add: 50,000.
TEST_F(IndicatieTest, VerliesAanmerkelijkBelangTeltAlsNihil)
{
    W(0, 11) = 40000;
    W(0, 45) = 3000;  // medical costs
    W(0, 50) = 2000;  // gifts
    BerekenIndicatie();
    const int32_t drempelZorg = W(0, 46), giften = W(0, 52), verzamel = W(0, 89);
    const int32_t algemeen = IndicatieGegevens().Kortingen[0].Algemeen;
    EXPECT_EQ(G(43), 40000);

    G(509 - 468) = -20000;
    BerekenIndicatie();
    EXPECT_EQ(W(0, 69), -20000);  // the box-2 figure itself keeps the loss
    EXPECT_EQ(G(11), 40000);
    EXPECT_EQ(G(43), 40000);
    EXPECT_EQ(W(0, 46), drempelZorg);
    EXPECT_EQ(W(0, 52), giften);
    EXPECT_EQ(W(0, 89), verzamel);
    EXPECT_EQ(IndicatieGegevens().Kortingen[0].Algemeen, algemeen);

    G(509 - 468) = 10000;
    BerekenIndicatie();
    EXPECT_EQ(G(43), 50000);
    EXPECT_EQ(W(0, 69), 10000);
}

TEST_F(IndicatieTest, GroeneBeleggingenEnCombinatiekorting)
{
    T(ind::TekstPartners) = "j";
    T(ind::TekstGeboorteJongsteKind) = "01012015";
    G(503 - 468) = 10000;
    W(0, 11) = 30000;
    W(1, 11) = 30000;
    BerekenIndicatie();
    // Equal incomes without box-3 base: the declarant keeps the exemption
    // unless the partner is the older.
    EXPECT_EQ(AandeelIndicatiePost(0, 503), 10000);
    T(ind::TekstGeboortePartner) = "15061970";
    BerekenIndicatie();
    EXPECT_EQ(AandeelIndicatiePost(1, 503), 10000);

    // Only the partner with the lower earned income keeps the combination credit.
    W(1, 11) = 20000;
    BerekenIndicatie();
    EXPECT_FALSE(IndicatieGegevens().CombinatieMarkering[0]);
    EXPECT_TRUE(IndicatieGegevens().CombinatieMarkering[1]);
    EXPECT_EQ(IndicatieGegevens().Kortingen[0].Combinatie, 0);
    EXPECT_GT(IndicatieGegevens().Kortingen[1].Combinatie, 0);
    EXPECT_EQ(W(0, 110), W(0, 109) + W(1, 109));
}

}  // namespace
