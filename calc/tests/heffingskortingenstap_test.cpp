#include "calc/steps/heffingskortingenstap.h"

#include "calc/fiscal/fiscaleparameters.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

int32_t Afgekapt(long double x, long double k) { return static_cast<int32_t>(std::trunc(x + k)); }

class HeffingskortingenStapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetRekenGegevens();
        ResetRekenStappen();
        ResetPersoonGegevens();
        MaakRekenvariabelen();
        MaakPersoonRecords();
        InitFiscDat();
        ZetPersoonVeld(0, pveld::P_Dat_Geb, QStringLiteral("01061980"));
        RekenToestand().AOWCode[0] = 40;
        // 30,000 of income and work income, liable for premiums all year.
        I(0, 638) = 30000;
        I(0, 637) = 30000;
        I(0, 802) = 360;
        I(0, 803) = 360;
        I(0, 806) = 360;
    }
    void TearDown() override
    {
        ResetRekenGegevens();
        ResetRekenStappen();
        ResetPersoonGegevens();
        WisFiscaleParameters();
    }
    static int32_t& I(int b, int n) { return Item(0, b, n); }
    static const THeffingskorting& K(int rij) { return Kortingtabel(0, 0)[rij]; }
};

TEST_F(HeffingskortingenStapTest, PremieplichtigHeelJaarKrijgtElkeKortingGeheel)
{
    BerekenHeffingskortingenPersoon(0, 0);
    EXPECT_EQ(I(0, 481), 2302);  // 2,837 - int(8,957 x 5.977%)
    EXPECT_EQ(I(0, 481), Afgekapt(K(hk::Algemeen).Bedrag, 0.001L));
    EXPECT_EQ(I(0, 482), Afgekapt(K(hk::Arbeid).Bedrag, 0.001L));
    EXPECT_GT(I(0, 482), 0);
    EXPECT_EQ(I(4, 481), Afgekapt(K(hk::Algemeen).BedragMinBelasting, 0.001L));
    EXPECT_EQ(I(8, 481), Afgekapt(K(hk::Algemeen).AOW, 0.5L));
    EXPECT_EQ(I(0, 500), I(0, 481) + I(0, 482));
}

TEST_F(HeffingskortingenStapTest, NietPremieplichtigHoudtAlleenHetBelastingdeel)
{
    I(0, 682) = 1;
    BerekenHeffingskortingenPersoon(0, 0);
    EXPECT_EQ(I(0, 481), Afgekapt(K(hk::Algemeen).Belasting, 0.999L));
    EXPECT_LT(I(0, 481), 1000);
    EXPECT_EQ(I(8, 481), 0);
    // The prorated parts are written back for the print.
    EXPECT_EQ(K(hk::Algemeen).KopieAOW, 0);
    EXPECT_EQ(K(hk::Algemeen).KopieBelasting, K(hk::Algemeen).Belasting);
}

TEST_F(HeffingskortingenStapTest, PeriodewisselingDeeltHetBelastingdeelNaarDagen)
{
    I(0, 801) = 1;
    I(0, 802) = 180;
    BerekenHeffingskortingenPersoon(0, 0);
    const THeffingskorting& k = K(hk::Algemeen);
    EXPECT_EQ(I(0, 481), Afgekapt(k.Belasting / 2, 0.999L) + Afgekapt(k.AOW + k.Anw + k.Wlz, 0.999L));
    EXPECT_LE(I(0, 481), Afgekapt(k.Bedrag, 0.001L));
}

TEST_F(HeffingskortingenStapTest, AOWLeeftijdGeeftGeenAOWInHetPremiedeel)
{
    RekenToestand().AOWCode[0] = 66;
    I(0, 417) = 30000;
    BerekenHeffingskortingenPersoon(0, 0);
    const THeffingskorting& k = K(hk::Algemeen);
    EXPECT_EQ(I(4, 481), std::max(0, std::min(Afgekapt(k.Anw + k.Wlz, 0.5L), Afgekapt(k.Bedrag - k.Belasting, -0.5L))));
    // The senior credit keeps its AOW share (it is split on the pension-age bracket).
    EXPECT_GT(I(0, 488), 0);
    EXPECT_EQ(I(0, 488), Afgekapt(K(hk::Ouderen).Bedrag, 0.001L));
}

// The AOW fraction of the general credit stays in force: a pensioner all year
// gets no AOW part (1,469 - int(8,957 x 3.093%) = 1,192 on 30,000), one who
// reaches the age in July keeps it for the six months before.
TEST_F(HeffingskortingenStapTest, AlgemeneHeffingskortingZonderAOWDeelNaAOWLeeftijd)
{
    struct Geval {
        int32_t code, maand;
        long double fractie;
    };
    for (const Geval& g : {Geval{40, 0, 1.0L}, {66, 0, 0.0L}, {64, 7, 0.5L}}) {
        RekenToestand().AOWCode[0] = g.code;
        RekenToestand().AOWMaand[0] = g.maand;
        BerekenHeffingskortingenPersoon(0, 0);
        const THeffingskorting& k = K(hk::Algemeen);
        if (g.fractie == 1.0L) {
            EXPECT_EQ(I(0, 481), 2302);
        } else {
            EXPECT_EQ(I(0, 481), Afgekapt(k.Belasting, 0.999L) + Afgekapt(g.fractie * k.AOW + k.Anw + k.Wlz, 0.999L))
                << g.code;
        }
        EXPECT_EQ(I(8, 481), Afgekapt(g.fractie * k.AOW, 0.5L)) << g.code;
    }
    RekenToestand().AOWCode[0] = 66;
    BerekenHeffingskortingenPersoon(0, 0);
    EXPECT_EQ(I(0, 481), 1192);
}

TEST_F(HeffingskortingenStapTest, VrijgesteldInkomenVerlaagtDeAlgemeneHeffingskorting)
{
    I(0, 51) = 1000;
    BerekenHeffingskortingenPersoon(0, 0);
    EXPECT_EQ(I(0, 889), 1000);
    EXPECT_EQ(I(0, 886), 29000);
    EXPECT_EQ(I(0, 888), 2837 - 475);  // the credit on 29,000
    EXPECT_EQ(I(0, 887), 475);

    I(0, 638) = 20000;  // below the reduction threshold
    BerekenHeffingskortingenPersoon(0, 0);
    EXPECT_EQ(I(0, 889), 0);
    EXPECT_EQ(I(0, 481), 2837);
}

TEST_F(HeffingskortingenStapTest, ArbeidskortingViaLoonheffingIsOndergrens)
{
    I(0, 637) = 1000;
    I(0, 47) = 5000;
    BerekenHeffingskortingenPersoon(0, 0);
    EXPECT_EQ(I(0, 512), 4205);
    EXPECT_EQ(I(0, 53), 4205);
    EXPECT_EQ(I(0, 511), 46);  // int(1,000 x 4.581% + 0.999)
    EXPECT_EQ(I(0, 482), 4205);
    EXPECT_EQ(I(0, 513), 561);  // 13.33% of 4,205, rounded up
}

// The tax part of the credits (510) is used against the tax only, the
// premium part against the premiums (603, as left in the box-1 total 607)
// only.
TEST_F(HeffingskortingenStapTest, KortingenBovenDeBelastingWordenNietGebruikt)
{
    const auto premies = [](int32_t bedrag) { I(0, 603) = I(0, 607) = bedrag; };
    I(0, 625) = 100;
    premies(100);
    BerekenHeffingskortingenPersoon(0, 0);
    EXPECT_EQ(I(0, 503), 100);
    EXPECT_EQ(I(0, 502), I(0, 500) - 100);
    EXPECT_EQ(I(0, 505), 0);

    // Tax without premiums (box-2 income only): the tax part alone is used.
    I(0, 625) = 5000;
    premies(0);
    BerekenHeffingskortingenPersoon(0, 0);
    ASSERT_GT(I(0, 510), 0);
    ASSERT_LT(I(0, 510), I(0, 500));
    EXPECT_EQ(I(0, 503), I(0, 510));
    EXPECT_EQ(I(0, 505), 5000 - I(0, 510));

    I(0, 625) = 50000;
    premies(10000);
    BerekenHeffingskortingenPersoon(0, 0);
    EXPECT_EQ(I(0, 502), 0);
    EXPECT_EQ(I(0, 503), I(0, 500));
    EXPECT_EQ(I(0, 505), 50000 - I(0, 500));
    // Born after 1962: the payable part of the general credit is limited.
    EXPECT_EQ(I(0, 498), 1);
    EXPECT_EQ(I(0, 501), I(0, 496) + I(0, 513) + I(0, 514) + I(0, 491));
}

TEST_F(HeffingskortingenStapTest, StapRekentAlleSectiesEnIsGeregistreerd)
{
    RegistreerHeffingskortingenStappen(RekenStappen());
    int verminderingen = 0;
    RekenStappen().Registreer(TStap::TelVerminderingenOp, [&](int, int) { ++verminderingen; });
    for (int s = 1; s <= 2; ++s) {
        Item(s, 0, 638) = 30000;
        Item(s, 0, 802) = 360;
    }
    Item(0, 0, 625) = 1000;
    RekenStappen().Voer(TStap::BerekenHeffingskortingenStap);
    EXPECT_EQ(verminderingen, 6);
    for (int s = 0; s <= 2; ++s) EXPECT_EQ(Item(s, 0, 481), 2302) << s;
    EXPECT_EQ(Item(0, 0, 626), 0);  // 625 - credits used
    EXPECT_EQ(Item(0, 0, 504), 1000);

    // The records are work arrays: cleared with the store.
    EXPECT_NE(Kortingtabel(0, 0)[hk::Algemeen].Bedrag, 0);
    WisRekenvariabelen();
    EXPECT_EQ(Kortingtabel(0, 0)[hk::Algemeen].Bedrag, 0);
}

}  // namespace
