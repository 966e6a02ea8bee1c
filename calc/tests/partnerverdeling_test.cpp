/*
 * Checks how joint amounts are divided between fiscal partners, with the partner's share given in
 * thousandths. Joint figures stand in block 2 of Item and the persons' own in blocks 0 and 1.
 * PasVerdelingToe turns share inputs into amounts, BerekenVerdeling splits the joint figures by
 * such amounts, and BepaalVerdelingsaandelen works back from results to shares. A division can
 * also be copied and restored through VerdelingsToestand, which is global and therefore reset
 * around each test.
 */
#include "calc/partnerverdeling.h"

#include "calc/aangiftegegevens.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "returndoc/persoonrecords.h"

#include <gtest/gtest.h>

namespace {

class PartnerverdelingTest : public ::testing::Test {
protected:
    void SetUp() override { Herstel(); MaakPersoonRecords(); MaakRekenvariabelen(); }
    void TearDown() override { Herstel(); }
    static void Herstel()
    {
        ResetRekenGegevens();
        // The last test registers a lambda that refers to its local variables, so the step must
        // not outlive that test.
        ResetRekenStappen();
        ResetPersoonGegevens();
        ResetVerdelingsToestand();
    }
    // The division inputs sit with person 0, even where they hold the partner's part, as 6342
    // does.
    static int32_t& A(int invoer) { return Invoer(0, invoer); }
};

TEST_F(PartnerverdelingTest, AandeelWordtBegrensdTotNulTotDuizend)
{
    struct Geval {
        int32_t gezamenlijk, aandeel, bedrag;
    };
    // Shares are limited first: 1200 counts as 1000 and -5 as 0. The amount is then cut towards
    // zero, not rounded: -500.5 gives -500 and 0.998 gives 0, though 0.999 already gives 1.
    for (const Geval g : {Geval{1000, 1200, 1000}, Geval{1000, -5, 0}, Geval{1000, 333, 333}, Geval{0, 700, 0},
                          Geval{-1001, 500, -500}, Geval{998, 1, 0},
                          Geval{999, 1, 1}}) {
        Item(1, 2, 139) = g.gezamenlijk;
        EXPECT_EQ(BedragUitAandeel(139, g.aandeel), g.bedrag) << g.gezamenlijk << " " << g.aandeel;
    }
}

TEST_F(PartnerverdelingTest, PasVerdelingToeAlleenVoorToegestaneGroepen)
{
    Item(1, 2, 139) = 10000;
    Item(1, 2, 363) = 2000;
    Item(1, 2, 193) = 4000;
    Item(0, 1, 193) = 1500;  // the partner's own substantial interest
    Item(1, 2, 399) = 600;
    A(6335) = 250;
    A(6334) = 500;
    A(6337) = 1000;
    A(6336) = 500;
    A(6344) = 77;  // care costs: not allowed, stays
    A(6124) = 13;
    ZetAlgemeenAntwoord(11042, QStringLiteral("j"));
    ZetAlgemeenAntwoord(11044, QStringLiteral("j"));
    ZetAlgemeenAntwoord(11043, QStringLiteral("j"));

    PasVerdelingToe();

    // A share of 250 thousandths of 10000 is 2500.
    EXPECT_EQ(A(6342), 2500);
    EXPECT_EQ(A(6344), 77);
    // The full share of 4000 goes to the partner, but 1500 of it is already his own, so only the
    // difference is recorded.
    EXPECT_EQ(A(6348), 4000 - 1500);
    EXPECT_EQ(A(6451), 300);
    EXPECT_EQ(Item(2, 1, 650), 13);
    EXPECT_EQ(Item(0, 0, 650), 13);
}

TEST_F(PartnerverdelingTest, AandelenUitDeResultaten)
{
    // No joint figure is set for 139 and 363, so their shares come from the two persons' figures
    // together.
    Item(1, 0, 139) = 1999;  // 1000 x 1 / 2000 = 0.5: halves go to even
    Item(1, 1, 139) = 1;
    Item(1, 0, 363) = 1997;  // 1.5 -> 2
    Item(1, 1, 363) = 3;
    Item(1, 1, 279) = 5000;  // more than the joint item: 1000
    Item(1, 2, 279) = 4000;
    // Personal deductions: partner 300 + 100 of 1000 + 600 joint.
    Item(1, 1, 397) = 300;
    Item(1, 2, 397) = 1000;
    Item(1, 1, 399) = 100;
    Item(1, 2, 399) = 600;
    A(6339) = 77;  // both persons 0: share 0

    BepaalVerdelingsaandelen();

    EXPECT_EQ(A(6335), 0);
    EXPECT_EQ(A(6334), 2);
    EXPECT_EQ(A(6338), 1000);
    // (300 + 100) / (1000 + 600) = 0.25, which is 250 thousandths.
    EXPECT_EQ(A(6336), 250);
    EXPECT_EQ(A(6339), 0);
    EXPECT_EQ(A(6337), 0);
}

TEST_F(PartnerverdelingTest, KopierenEnTerugzetten)
{
    // Before any copy the restore writes zeros.
    for (int n : kVerdelingInvoer) A(n) = 5;
    ZetVerdelingTerug();
    for (int n : kVerdelingInvoer) EXPECT_EQ(A(n), 0) << n;

    // Each input gets its own value, 100 plus its position, so a restore into the wrong input
    // would show.
    for (std::size_t i = 0; i < kVerdelingInvoer.size(); ++i) A(kVerdelingInvoer[i]) = 100 + static_cast<int>(i);
    QString gevraagd;
    EXPECT_TRUE(KopieerVerdelingNaVraag([&](const QString& v) { gevraagd = v; return false; }));
    EXPECT_TRUE(gevraagd.isEmpty());  // no copy yet: no question
    EXPECT_TRUE(VerdelingsToestand().KopieAanwezig);

    A(6342) = 1;
    // Refusing keeps the old copy, so the restore below brings back 100 and not the 1 just
    // entered.
    EXPECT_FALSE(KopieerVerdelingNaVraag([&](const QString& v) { gevraagd = v; return false; }));
    EXPECT_EQ(gevraagd, QStringLiteral("Wilt u de eerder gekopieerde verdeling \r\nvervangen door de huidige verdeling?"));
    ZetVerdelingTerug();
    EXPECT_EQ(A(6342), 100);
    EXPECT_EQ(A(6327), 108);
    EXPECT_TRUE(VerdelingsToestand().KopieAanwezig);

    A(6342) = 1;
    EXPECT_TRUE(KopieerVerdelingNaVraag([](const QString&) { return true; }));
    A(6342) = 2;
    ZetVerdelingTerug();
    EXPECT_EQ(A(6342), 1);
}

TEST_F(PartnerverdelingTest, GekopieerdeVerdelingHoortBijDeAangifte)
{
    // A division saved in one client's return must not be restored into the
    // next return, whether that one is new or loaded.
    for (int soort = 0; soort < 2; ++soort) {
        A(6342) = 4000;
        KopieerVerdeling();
        if (soort == 0)
            InitAangifteGegevens();
        else
            ConverteerNaLaden();
        EXPECT_FALSE(VerdelingsToestand().KopieAanwezig) << soort;
        // A value other than 0 and 4000 shows that the restore really writes zeros, and not the
        // previous client's amount.
        A(6342) = 123;
        ZetVerdelingTerug();
        EXPECT_EQ(A(6342), 0) << soort;
    }
}

TEST_F(PartnerverdelingTest, BerekenVerdelingVerdeeltDeGevraagdeBedragen)
{
    RekenToestand().FiscalePartnerStatus = 2;
    Item(1, 2, 139) = 1000;
    A(6342) = 300;
    Item(1, 2, 363) = 500;
    A(6344) = 900;  // more than the joint amount: the partner gets it all
    Item(1, 2, 277) = 1;
    Item(1, 2, 279) = 800;
    A(6327) = 200;

    bool actief = false;
    // The step notes the flag while BerekenVerdeling runs: it has to be on during the step and off
    // again afterwards.
    RekenStappen().Registreer(TStap::BerekenForfaitairRendementBlok,
                              std::function<void(int, int)>([&](int s, int b) {
                                  actief = VerdelingsToestand().VerdelingActief;
                                  Item(s, b, 890) = b == 0 ? 50 : 0;
                              }));
    // Set beforehand, so that the false expected below must come from the calculation.
    RekenGegevens().Zij.Box3MethodeVlaggen[1] = true;

    BerekenVerdeling();

    EXPECT_EQ(Item(1, 0, 139), 700);
    EXPECT_EQ(Item(1, 1, 139), 300);
    EXPECT_EQ(Item(1, 0, 363), 0);
    EXPECT_EQ(Item(1, 1, 363), 500);
    EXPECT_EQ(Item(1, 1, 279), 200);
    EXPECT_TRUE(actief);
    EXPECT_FALSE(VerdelingsToestand().VerdelingActief);
    // The method flag follows item 926 and the statutory-yield answer.
    EXPECT_TRUE(RekenGegevens().Zij.Box3MethodeVlaggen[0]);
    EXPECT_FALSE(RekenGegevens().Zij.Box3MethodeVlaggen[1]);

    ZetPersoonAntwoord(0, 12094, QStringLiteral("j"));
    BerekenVerdeling();
    EXPECT_FALSE(RekenGegevens().Zij.Box3MethodeVlaggen[0]);
}

}  // namespace
