#include "annualaccounts/jaarstukmodel.h"
#include "annualaccounts/jaarstukoverzicht.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "annualaccounts/ondernemingsrecordafleiding.h"
#include "jaarstukfixture.h"

namespace {

constexpr int Figuur(int index) { return 308 + 4 * index; }

class OndernemingsrecordAfleidingTest : public JaarstukTest {
protected:
    TOnderneming o;
    // The areas are made anew by the fixture's set-up.
    static TJaarstukData& D() { return Jaarstukdata(); }
    // Recalculates as a save does, then derives.
    void Leid()
    {
        TelJaarstukOp();
        LeidOndernemingsrecordAf(o);
    }
};

TEST_F(OndernemingsrecordAfleidingTest, SoortEigenaarEnNiveau)
{
    LeegOndernemingsrecord(o.Link);
    o.Link.ZetTekst(252, 1, QStringLiteral("b"));
    o.Link.ZetTekst(233, 1, QStringLiteral("j"));
    for (int index : {57, 59, 60, 61}) o.Link.ZetInt32(Figuur(index), 7);
    D().ZetVeld(1, QStringLiteral("3"));
    D().ZetVeld(4, QStringLiteral("Maatschap De Eik"));
    Leid();
    EXPECT_EQ(o.Link.Int32(olr::Eigenaar), 2);
    EXPECT_EQ(o.Link.Tekst(233, 1), "a");
    EXPECT_EQ(o.Link.Tekst(olr::Naam, 40), "Maatschap De Eik");
    EXPECT_EQ(o.Link.Tekst(olr::Rechtsvorm, 2), "SV");
    // Field 14 was empty: the recalculation made it form 1.
    EXPECT_EQ(o.Link.Int32(Figuur(58)), 31);
    EXPECT_EQ(o.Link.Int32(304), 2);
    EXPECT_EQ(o.Link.Tekst(254, 1), "3");
    // Figures of other parts stay; the investment-deduction range is cleared.
    for (int index : {57, 59, 60}) EXPECT_EQ(o.Link.Int32(Figuur(index)), 7) << index;
    EXPECT_EQ(o.Link.Int32(Figuur(61)), 0);

    D().ZetVeld(1, QStringLiteral("1"));
    o.Link.ZetTekst(252, 1, QString());
    o.Link.ZetInt32(olr::Eigenaar, 1);
    Leid();
    EXPECT_EQ(o.Link.Tekst(252, 1), "p");
    EXPECT_EQ(o.Link.Tekst(olr::Rechtsvorm, 2), "EZ");
    EXPECT_EQ(o.Link.Int32(Figuur(58)), 1);
    EXPECT_EQ(o.Link.Int32(304), 1);
    EXPECT_EQ(o.Link.Tekst(254, 1), "1");
}

TEST_F(OndernemingsrecordAfleidingTest, BoekjaarControle)
{
    struct Geval {
        const char* begin;
        const char* einde;
        int32_t figuur;
    };
    for (const Geval& g : {Geval{"01012020", "31122021", 0}, {"01072021", "30062022", 10}, {"01012019", "31122021", 1},
                           {"31122021", "01012021", 100}}) {
        D().ZetVeld(2, QString::fromLatin1(g.begin));
        D().ZetVeld(3, QString::fromLatin1(g.einde));
        Leid();
        EXPECT_EQ(o.Link.Int32(Figuur(56)), g.figuur) << g.begin << '-' << g.einde;
    }
}

// Totals set after the recalculation, as the cards would give them.
TEST_F(OndernemingsrecordAfleidingTest, ReservesEnNegatieveBedragen)
{
    TelJaarstukOp();
    JaarstukTotaal(17174) = 100;  // equalisation reserve: previous balance,
    JaarstukTotaal(17175) = 150;  // additions
    JaarstukTotaal(17176) = 500;  // and withdrawals beyond both
    // Both amounts of one pair negative: counted once.
    JaarstukTotaal(17014) = -5;
    JaarstukTotaal(17017) = -3;
    JaarstukTotaal(17020) = -1;  // the fiscal end of the next pair
    JaarstukTotaal(17322) = -9;  // turnover, fiscal end
    LeidOndernemingsrecordAf(o);
    EXPECT_EQ(o.Link.Int32(Figuur(1)), 150);
    EXPECT_EQ(o.Link.Int32(Figuur(2)), 250);
    EXPECT_EQ(o.Link.Int32(Figuur(14)), 2);
    EXPECT_EQ(o.Link.Int32(Figuur(37)), 1);
    EXPECT_EQ(o.Link.Int32(Figuur(21)), 3);
}

}  // namespace

namespace {

// The overview of empty annual accounts: the header, the three balance lines
// and the result, each amount in a column of 10, and no negative categories.
TEST_F(OndernemingsrecordAfleidingTest, OverzichtVanLegeJaarstukken)
{
    Ondernemingen().NieuweOnderneming();
    const QStringList zonder = JaarstukOverzichtRegels();
    ASSERT_EQ(zonder.size(), 8);
    EXPECT_EQ(zonder[0], QString(14, ' ') + "            Dit jaar          Vorig jaar");
    EXPECT_TRUE(zonder[2].startsWith("Activa        ")) << zonder[2].toStdString();
    EXPECT_EQ(zonder[2].size(), 14 + 4 * 10);
    EXPECT_TRUE(zonder[6].startsWith("Resultaat     "));
}

}  // namespace
