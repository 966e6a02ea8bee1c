// Personal deductions, box 2, box 3 and the set-off over the boxes.
#include "calc/fiscal/belastingregels.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/box2verrekening.h"
#include "calc/steps/box3.h"
#include "calc/steps/persoonsgebondenaftrek.h"
#include "returndoc/persoonrecords.h"

#include <gtest/gtest.h>

namespace {

class BoxenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetRekenGegevens();
        ResetRekenStappen();
        ResetPersoonGegevens();
        ResetBox3Toestand();
        MaakRekenvariabelen();
        MaakPersoonRecords();
        InitFiscDat();
    }
    void TearDown() override
    {
        ResetRekenGegevens();
        ResetRekenStappen();
        ResetPersoonGegevens();
        ResetBox3Toestand();
        WisFiscaleParameters();
    }
    static int32_t& I(int s, int b, int n) { return Item(s, b, n); }
    // Sets an item in the persons' blocks and the joint block of sections 0 and 1.
    static void ZetPersonen(int n, int32_t aangever, int32_t partner)
    {
        for (int s = 0; s <= 1; ++s) {
            I(s, 0, n) = aangever;
            I(s, 1, n) = partner;
            I(s, 2, n) = aangever + partner;
        }
    }
};

TEST_F(BoxenTest, DrempeltekstZorgkosten)
{
    struct Geval {
        int sectie;
        int32_t drempel, drempelinkomen;
        const char* tekst;
    };
    const int32_t m = MinimumDrempelZorgkosten();
    ASSERT_EQ(m, 139);
    for (const Geval& g : {Geval{0, 139, 5000, "(1,65% minimaal 139)"},
                           {1, 278, 10000, "(1,65% minimaal 278)"},
                           {0, 1500, 50000, "(1,65% van inkomen tot  42.434 en 5,75% daarboven)"},
                           {0, 330, 20000, "(1,65% van drempelinkomen)"}}) {
        I(g.sectie, 0, 362) = g.drempel;
        I(g.sectie, 0, 420) = g.drempelinkomen;
        EXPECT_EQ(TekstDrempelZorgkosten(g.sectie, 0), QString::fromLatin1(g.tekst));
    }
}

TEST_F(BoxenTest, ScholingsuitgavenEnGiftenBovenDrempel)
{
    for (auto [kosten, aftrek] : {std::pair{250, 0}, {1250, 1000}}) {
        I(0, 0, 804) = kosten;
        BerekenScholingsuitgaven(0, 0);
        EXPECT_EQ(I(0, 0, 384), aftrek) << kosten;
    }

    // Ordinary gifts at the threshold (1% of 30,000) deduct nothing; periodic
    // gifts are deductible in full.
    I(0, 0, 420) = 30000;
    I(0, 0, 369) = 300;
    I(0, 0, 366) = 500;
    BerekenGiften(0, 0);
    EXPECT_EQ(I(0, 0, 388), 300);
    EXPECT_EQ(I(0, 0, 375), 0);
    EXPECT_EQ(I(0, 0, 393), 300);
    EXPECT_EQ(I(0, 0, 392), 500);
    I(0, 0, 369) = 301;
    BerekenGiften(0, 0);
    EXPECT_EQ(I(0, 0, 375), 1);
}

// Savings of 150,000 leave a base of 100,000 above the tax-free amount: a
// deemed yield of 10 + 938 + 3 + 2,247 and a box-3 tax of 991. The savings
// variant yields far less and becomes the income unless the statutory yield
// is chosen.
TEST_F(BoxenTest, Box3ForfaitairRendementEnSpaarvariant)
{
    I(0, 0, 229) = 150000;
    BerekenBox3();
    EXPECT_EQ(I(0, 0, 279), 100000);
    EXPECT_EQ(I(0, 0, 278), 3198);
    EXPECT_EQ(I(0, 0, 851) + I(0, 0, 852) + I(0, 0, 853) + I(0, 0, 854), 3198);
    EXPECT_EQ(BelastingBox3(I(0, 0, 278)), 991);
    EXPECT_EQ(I(0, 0, 890), 3198);
    EXPECT_LT(I(0, 0, 924), I(0, 0, 890));
    EXPECT_EQ(I(0, 0, 280), I(0, 0, 924));
    EXPECT_EQ(PersoonAntwoord(0, kAntwoordWettelijkRendement), "n");
    EXPECT_EQ(RekenGegevens().Zij.Box3Methodeteksten[0], "= spaar");

    ZetPersoonAntwoord(0, kAntwoordWettelijkRendement, QStringLiteral("j"));
    BerekenBox3();
    EXPECT_EQ(I(0, 0, 280), 3198);
    EXPECT_EQ(RekenGegevens().Zij.Box3Methodeteksten[0], "= wet **");
    EXPECT_FALSE(RekenGegevens().Zij.Box3MethodeVlaggen[0]);

    // Debts within the threshold count for nothing.
    I(0, 0, 864) = 3000;
    BerekenBox3();
    EXPECT_EQ(I(0, 0, 241), 0);
    EXPECT_EQ(I(0, 0, 897), 0);
}

// The debt threshold is doubled for the joint blocks of section 1 and, in
// section 2, only for block 6; a base of 0 gives no yield and no ratio.
TEST_F(BoxenTest, Box3DrempelSchuldenEnLegeGrondslag)
{
    const int32_t enkel = DrempelSchulden(false);
    struct Geval {
        int sectie, blok;
        bool dubbel;
    };
    for (const Geval& g : {Geval{0, 0, false}, {0, 2, false}, {1, 0, false}, {1, 2, true}, {1, 6, true}, {1, 10, true},
                           {2, 2, false}, {2, 6, true}, {2, 10, false}}) {
        BerekenDrempelSchuldenBlok(g.sectie, g.blok);
        EXPECT_EQ(I(g.sectie, g.blok, 244), g.dubbel ? 2 * enkel : enkel) << g.sectie << "/" << g.blok;
        EXPECT_EQ(I(g.sectie, g.blok, 265), I(g.sectie, g.blok, 244));
    }

    I(0, 0, 279) = 0;
    BerekenForfaitairRendementBlok(0, 0);
    EXPECT_EQ(I(0, 0, 278), 0);
    EXPECT_EQ(RekenGegevens().Zij.Percentage(0, 0, 4), 0.0L);
}

// A joint base of fiscal partners within the lower asset limit of the
// allowances is split in two halves, the declarant taking the rounded half.
TEST_F(BoxenTest, Box3GezamenlijkeGrondslagInTweeHelften)
{
    RekenToestand().FiscalePartnerStatus = 2;
    RekenToestand().Berekeningsvariant[0] = 1;
    RekenToestand().Berekeningsvariant[1] = 1;
    ZetPersonen(229, 20000, 1);
    BerekenBox3();
    ASSERT_EQ(I(1, 2, 270), 20001);
    ASSERT_LE(I(1, 2, 270), HeffingsvrijVermogenToeslagen(true));
    EXPECT_EQ(I(1, 0, 270), 10001);
    EXPECT_EQ(I(1, 1, 270), 10000);
    EXPECT_TRUE(Box3Toestand().VerdelingGrondslagToeslagen[1]);
    // The base above the doubled tax-free amount is 0: no yield.
    EXPECT_EQ(I(1, 2, 279), 0);
}

// Personal deductions go against box 1, then box 3, then box 2; a negative
// box income takes nothing. A box-2 loss counts as nil in the collective
// income (it is carried to other years instead).
TEST_F(BoxenTest, PersoonsgebondenAftrekOverDeBoxen)
{
    struct Geval {
        int32_t box1, box3, box2, aftrek;
        int32_t tegenBox1, tegenBox3, tegenBox2, rest, verzamelinkomen;
    };
    for (const Geval& g : {Geval{10000, 3000, 4000, 15000, 10000, 3000, 2000, 0, 2000},
                           {20000, 3000, 4000, 5000, 5000, 0, 0, 0, 22000},
                           {-5000, 0, -1000, 500, 0, 0, 0, 500, -5000},
                           {1000, 500, 6000, 2000, 1000, 500, 500, 0, 5500}}) {
        I(0, 0, 418) = g.box1;
        I(0, 0, 280) = g.box3;
        I(0, 0, 193) = g.box2;
        I(0, 0, 424) = g.aftrek;
        VerrekenAftrekOverBoxen(0, 0);
        EXPECT_EQ(I(0, 0, 425), g.tegenBox1) << g.aftrek;
        EXPECT_EQ(I(0, 0, 441), g.tegenBox3) << g.aftrek;
        EXPECT_EQ(I(0, 0, 438), g.tegenBox2) << g.aftrek;
        EXPECT_EQ(I(0, 0, 437), g.rest) << g.aftrek;
        EXPECT_EQ(I(0, 0, 447), g.tegenBox1 + g.tegenBox3 + g.tegenBox2);
        EXPECT_EQ(I(0, 0, 444), g.verzamelinkomen) << g.aftrek;
        EXPECT_EQ(I(0, 0, 417), g.verzamelinkomen);
    }

    // Losses of earlier years after the deductions.
    I(0, 0, 418) = 10000;
    I(0, 0, 424) = 0;
    I(0, 0, 401) = 12000;
    I(0, 0, 193) = 3000;
    I(0, 0, 195) = 1000;
    VerrekenAftrekOverBoxen(0, 0);
    EXPECT_EQ(I(0, 0, 428), 10000);
    EXPECT_EQ(I(0, 0, 429), 2000);
    EXPECT_EQ(I(0, 0, 430), 0);
    EXPECT_EQ(I(0, 0, 200), 1000);
    EXPECT_EQ(I(0, 0, 446), 2000);
}

// A negative joint box-2 income is divided so that both shares are 0 or
// negative, whatever division is asked for.
TEST_F(BoxenTest, NegatiefBox2InkomenVanPartners)
{
    RekenToestand().FiscalePartnerStatus = 2;
    for (int32_t verzoek : {0, 5000, -5000, -500}) {
        for (int s = 0; s < 3; ++s)
            for (int b = 0; b <= 2; ++b)
                for (int n = 186; n <= 193; ++n) I(s, b, n) = 0;
        for (int s = 0; s <= 1; ++s) {
            I(s, 0, 191) = 3000;  // a disposal loss of the declarant
            I(s, 1, 187) = 1000;  // regular benefits of the partner
        }
        I(0, 3, 193) = verzoek;
        BerekenBox2();
        EXPECT_EQ(I(1, 2, 193), -2000) << verzoek;
        EXPECT_LE(I(1, 0, 193), 0) << verzoek;
        EXPECT_LE(I(1, 1, 193), 0) << verzoek;
    }
}

}  // namespace
