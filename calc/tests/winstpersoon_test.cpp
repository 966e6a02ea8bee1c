/*
 * Checks the per-person profit calculation and the steps around it: annuity items, relation rows,
 * wage items and premium days. The tests write numbered inputs, code totals or table rows straight
 * into the global calculation state, run the step and read back the items it filled. That state is
 * shared by the whole test program, so the fixture clears it on both sides of a test. Expected
 * amounts sit on or next to the limits, so that thresholds, truncation and the order of use show
 * up in the results.
 */
#include "calc/steps/winstpersoon.h"

#include "calc/aangiftetabellen.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/fiscal/ondernemersregels.h"
#include "calc/leningenenaandelen.h"
#include "calc/rekenvariabelen.h"
#include "returndoc/doostabel.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"

#include <gtest/gtest.h>

namespace {

class WinstPersoonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clearing comes first, so that the three set-up calls start from empty state.
        Herstel();
        InitFiscDat();
        MaakRekenvariabelen();
        MaakPersoonRecords();
    }
    void TearDown() override { Herstel(); }
    static void Herstel()
    {
        ResetRekenGegevens();
        ResetPersoonGegevens();
        ResetAangifteTabellen();
        ResetInvesteringsregister();
        ResetLeningenEnAandelen();
    }
};

TEST_F(WinstPersoonTest, MeewerkendePartnerBeloning)
{
    // The reward moves as a whole at 5,000: 4,999 stays in input 6117 with item 20 at 0, while
    // 5,000 goes to item 20 with 6117 at 0. The cases run on the same state, so each also checks
    // that the previous result is replaced.
    const struct {
        int32_t beloning, item20, invoer6117;
    } gevallen[] = {{4999, 0, 4999}, {5000, 5000, 0}, {-10, 0, 0}};
    for (const auto& g : gevallen) {
        Codetotaal(0, 1051) = g.beloning;
        BerekenWinstPersoon(0);
        EXPECT_EQ(Item(0, 0, 20), g.item20) << g.beloning;
        EXPECT_EQ(Invoer(0, 6117), g.invoer6117) << g.beloning;
        EXPECT_EQ(Item(2, 0, 20), g.item20) << g.beloning;  // copied to section 2
    }
}

TEST_F(WinstPersoonTest, ToelichtingWinst)
{
    Invoer(1, 6535) = 12345;
    BerekenWinstPersoon(1);
    EXPECT_EQ(WinstToelichting(1), QStringLiteral("In resultatenrekening (eenmanszaken) =  E 12345"));
}

TEST_F(WinstPersoonTest, TienmaalGemiddelde)
{
    Codetotaal(0, 1441) = 100000;
    Codetotaal(0, 1442) = 10;  // fewer than 11 entries
    BerekenOverschotTienmaalGemiddelde(0);
    for (int n = 6008; n <= 6011; ++n) EXPECT_EQ(Invoer(0, n), 0) << n;

    Codetotaal(0, 1442) = 11;
    // 115,000 / 11 = 10,454.5, cut to 10,454. Ten times that is 104,540, which leaves 10,460. The
    // charge of 58.78 is cut as well, to 58.
    Codetotaal(0, 1441) = 110000 + 5000;  // average 10,454
    BerekenOverschotTienmaalGemiddelde(0);
    EXPECT_EQ(Invoer(0, 6008), 10454);
    EXPECT_EQ(Invoer(0, 6009), 104540);
    EXPECT_EQ(Invoer(0, 6010), 10460);
    EXPECT_EQ(Invoer(0, 6011), 58);  // 0.562% of 10,460
    EXPECT_EQ(TienmaalGemiddeldeToelichting(0),
              QStringLiteral("Over som -/- 10x gemiddelde waarde =     10.460 is verschuldigd         58"));
}

TEST_F(WinstPersoonTest, OndernemersaftrekEnOudeRijen)
{
    ZetPersoonAntwoord(0, pantw::JN_urenKrit, "j");
    Invoer(0, 6244) = 10000;  // profit
    const int32_t za = Zelfstandigenaftrek(true);
    // Deduction not realised earlier: 2015 1,000, 2018 5,000.
    ZetNietBenutteAftrek(0, 3, {1000, 0, 0, 0});
    ZetNietBenutteAftrek(0, 6, {5000, 0, 0, 0});
    BerekenWinstPersoon(0);
    EXPECT_EQ(Invoer(0, 6056), 10000);
    EXPECT_EQ(Invoer(0, 6059), za);
    EXPECT_EQ(Item(0, 0, 21), za);
    // Room for older deductions is the profit less this year's deduction. Row 3 takes up to 1,000
    // of it before row 6 gets up to 5,000 of the rest, so 6093 is the smaller of 6,000 and the
    // room.
    const int32_t ruimte = 10000 - za;
    EXPECT_EQ(NietBenutteAftrek(0, 3).Benut, std::min(1000, ruimte));  // oldest first
    EXPECT_EQ(NietBenutteAftrek(0, 6).Benut, std::max(0, std::min(5000, ruimte - 1000)));
    EXPECT_EQ(NietBenutteAftrek(0, 6).Jaar, 2018);
    EXPECT_EQ(Invoer(0, 6093), std::min(6000, ruimte));
    EXPECT_EQ(Invoer(0, 6608), MKBWinstvrijstelling(Invoer(0, 6607)));

    // Above the state-pension age: half the deduction and no reserve allocation.
    RekenToestand().AOWCode[0] = 66;
    // The allocation is asked for here, so the zeros in 6085 and 6305 come from the age code and
    // not from a missing request.
    ZetPersoonAntwoord(0, pantw::JN_WEL_for, "j");
    BerekenWinstPersoon(0);
    EXPECT_EQ(Invoer(0, 6059), Zelfstandigenaftrek(false));
    EXPECT_EQ(Invoer(0, 6085), 0);
    EXPECT_EQ(Invoer(0, 6305), 0);
}

TEST_F(WinstPersoonTest, LijfrenteItemsMBiljet)
{
    RekenToestand().IsMBiljet[0] = true;
    Invoer(0, 6362) = 3000;
    Invoer(0, 6363) = 2000;
    // The Dutch period has room for 2,500: the full 2,000 of item 119 and then 500 of item 118.
    // The other 2,500 of item 118 lands in block 8, and section 2 gets only the 500 and the 2,000.
    Codetotaal(KaartSoortIndex('C'), 1183) = 2500;  // premiums of the Dutch period
    BoekLijfrenteItems();
    EXPECT_EQ(Item(0, 0, 118), 3000);
    EXPECT_EQ(Item(0, 4, 119), 2000);
    EXPECT_EQ(Item(0, 4, 118), 500);
    EXPECT_EQ(Item(0, 8, 118), 2500);
    EXPECT_EQ(Item(0, 8, 119), 0);
    EXPECT_EQ(Item(2, 0, 118), 500);
    EXPECT_EQ(Item(2, 4, 119), 2000);
}

TEST_F(WinstPersoonTest, RelatieRijen)
{
    // Fills a row at fixed byte offsets. The text at 82 gets old content, to show that the step
    // empties it.
    const auto rij = [](int r, const char* naam, const char* adres, const char* plaats, int32_t d, int32_t b,
                        const char* vlag) {
        TLandRij& x = Investeringsregister().LandRij(1, r);
        x.ZetTekst(0, 40, QString::fromLatin1(naam));
        x.ZetTekst(41, 40, QString::fromLatin1(adres));
        x.ZetTekst(82, 40, QStringLiteral("oud"));
        x.ZetTekst(123, 40, QString::fromLatin1(plaats));
        x.ZetInt32(180, d);
        x.ZetInt32(172, b);
        x.ZetTekst(188, 1, QString::fromLatin1(vlag));
    };
    rij(1, "Jansen", "Dorpsstraat 1", "Ede", 1000, 400, "j");  // complete, excess 600
    rij(2, "Pietersen", "Laan 2", "Epe", 500, 800, "j");       // complete, no excess
    rij(3, "Klaas", "", "", 0, 0, "j");                         // filled, not complete
    rij(4, "", "", "", 0, 0, "");                               // empty
    rij(5, "", "", "", 0, 10, "");                              // filled by its amount
    LeningenEnAandelen().AantalRelatieRijen[0] = 51;
    VerwerkRelatieRijen(0);
    EXPECT_EQ(LeningenEnAandelen().AantalRelatieRijen[0], 50);
    // The count becomes 1, yet the totals below include later rows, so it does not limit which
    // rows are added.
    LeningenEnAandelen().AantalRelatieRijen[1] = 0;
    VerwerkRelatieRijen(1);
    EXPECT_EQ(LeningenEnAandelen().AantalRelatieRijen[1], 1);  // kept between 1 and 50
    // 1,000 + 500 = 1,500. Only row 1 has an excess, 1,000 - 400 = 600; the shortfall of 300 in
    // row 2 is not set off against it.
    EXPECT_EQ(Invoer(1, 6414), 1500);
    EXPECT_EQ(Invoer(1, 6415), 600);
    EXPECT_EQ(Invoer(1, 6416), 4);
    EXPECT_EQ(Invoer(1, 6413), 2);
    EXPECT_EQ(Codetotaal(1, 1207), 2);
    const TLandRij& eerste = Investeringsregister().LandRij(1, 1);
    EXPECT_EQ(eerste.Int32(164), 1);
    EXPECT_EQ(eerste.Int32(168), 1000);  // A takes D
    EXPECT_EQ(eerste.Tekst(82, 40), QString());
    EXPECT_EQ(eerste.Byte(190), 1);
    EXPECT_EQ(Investeringsregister().LandRij(1, 4).Byte(190), 0);
}

TEST_F(WinstPersoonTest, LoonItemsPremiedagen)
{
    const struct {
        const char* militair;
        const char* verzekerd;
        int32_t dagen;
    } gevallen[] = {
        {"", "0101-3112", 365},
        {"0101-3006", "", 184},           // the year less 181 days of service
        {"0101-3006", "0101-3011", 334},  // the insured period is longer
    };
    for (const auto& g : gevallen) {
        ZetPersoonVeld(0, pveld::p_PeriodezvwVrij, QString::fromLatin1(g.militair));
        ZetPersoonVeld(0, pveld::p_PeriodeAWBZzvwplicht, QString::fromLatin1(g.verzekerd));
        // A negative input must not reach item 723, which is expected to be 0.
        Invoer(0, 6559) = -5;
        BerekenLoonItems();
        EXPECT_EQ(Item(0, 0, 752), g.dagen) << g.militair << " " << g.verzekerd;
        EXPECT_EQ(Item(0, 0, 723), 0);
        // The military period goes split into the premium-period record.
        const TPremiePeriodeRecord& r = RekenGegevens().Zij.PremiePeriodes[0];
        // The period is four digits, a dash and four digits, so the end starts at position 5. An
        // empty text gives two empty parts.
        EXPECT_EQ(r.MilitairBegin, QString::fromLatin1(g.militair).left(4));
        EXPECT_EQ(r.MilitairEind, QString::fromLatin1(g.militair).mid(5, 4));
    }
}

TEST_F(WinstPersoonTest, LoonItemsBuitenlandsLoonVanKandidaat)
{
    Item(0, 1, 45) = 1000;
    // Skipping one row length selects row 1, the one for person 1; 55 * 4 is the byte offset of
    // the amount inside it.
    AangifteTabellen().BuitenlandsInkomen.ZetInt32(at::BuitenlandsInkomenRijGrootte + 55 * 4, 250);
    BerekenLoonItems();
    EXPECT_EQ(Item(0, 1, 736), 1000);  // no candidate: the foreign row does not count
    RekenToestand().KwalificatieKandidaat[1] = true;
    BerekenLoonItems();
    EXPECT_EQ(Item(0, 1, 736), 1250);
}

}  // namespace
