/*
 * Runs the closing steps of the return on small hand-filled states and checks the items, inputs
 * and answers they leave behind. The steps take no data as arguments beyond a person or section
 * index: a test writes codes, inputs and answers into shared global stores, calls a step, and
 * reads the same stores back. The fixture therefore empties and rebuilds those stores around each
 * test. Within a test the state is kept between calls, so later expectations can rest on values
 * from earlier ones.
 */
#include "calc/steps/slotposten.h"
#include "calc/steps/box2verrekening.h"

#include "calc/fiscal/renteperiodes.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/rekenvragen.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SlotpostenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clearing comes first because the stores are global and another suite in the same process
        // may have left values in them. The variables and person records must exist before a test
        // body writes to them, and the registration lets a test reach a check through
        // RekenStappen() as well.
        Herstel();
        MaakRekenvariabelen();
        MaakPersoonRecords();
        RegistreerSlotpostenStappen(RekenStappen());
    }
    void TearDown() override { Herstel(); }
    static void Herstel()
    {
        ResetRekenGegevens();
        ResetPersoonGegevens();
        ResetPersoonTekstTabellen();
        ResetBerekeningsvariantGegevens();
        ResetRekenStappen();
        ResetRentePeriodeTabel();
    }
};

TEST_F(SlotpostenTest, HerbepaalSecties)
{
    Item(1, 2, 139) = 70;
    Item(1, 2, 397) = 1;
    Item(1, 2, 392) = 2;
    Invoer(0, 6342) = 55;
    Invoer(0, 6451) = 9;
    // Item 411 becomes the sum of 397 and 392, 1 + 2 = 3, while 410 takes over the 70 from 139.
    // Inputs 6342 and 6451 of person 0 land in block 3 of section 0, apart from the blocks of the
    // two persons.
    HerbepaalSecties();
    EXPECT_EQ(Item(1, 2, 410), 70);
    EXPECT_EQ(Item(1, 2, 411), 3);
    EXPECT_EQ(Item(0, 3, 139), 55);  // the requested division, block 3 of section 0
    EXPECT_EQ(Item(0, 3, 399), 9);
}

TEST_F(SlotpostenTest, DrempelkeuzeBuitenBereikWordtDrie)
{
    const struct {
        const char* invoer;
        const char* na;
    } gevallen[] = {{"5", "3"}, {"", "3"}, {"x", "3"}, {"0", "0"}, {"2", "2"}, {"3", "3"}};
    for (const auto& g : gevallen) {
        ZetAlgemeenAntwoord(aantw::antw_veiligegrens, QString::fromLatin1(g.invoer));
        // The step writes the corrected choice back into the answer itself, so the stored answer
        // and BerekeningDrempelkeuze() must agree afterwards. Empty and non-numeric text is
        // treated like a number that is too high and becomes 3, whereas 0 is a real choice and
        // stays.
        NormaliseerOptimalisatieKeuze();
        EXPECT_EQ(AlgemeenAntwoord(aantw::antw_veiligegrens), QLatin1String(g.na)) << g.invoer;
        EXPECT_EQ(BerekeningDrempelkeuze(), QLatin1String(g.na)) << g.invoer;
    }
}

// Partners with both a youngest child below 12: the lower earner keeps the
// discount; with equal incomes the elder keeps it.
TEST_F(SlotpostenTest, CombinatiekortingPartner)
{
    const struct {
        int32_t inkomen0, inkomen1;
        const char* geboren0;
        const char* geboren1;
        int32_t korting0, korting1;
    } gevallen[] = {
        {30000, 20000, "01011980", "01011985", 0, 1},
        {20000, 30000, "01011980", "01011985", 1, 0},
        {25000, 25000, "01011980", "01011985", 1, 0},  // equal: the elder keeps it
        {25000, 25000, "01011985", "01011980", 0, 1},
        {25000, 25000, "01011980", "01011980", 0, 1},  // same day: one of them
    };
    for (const auto& g : gevallen) {
        // Every case sets all the values the outcome depends on again, because the fixture resets
        // between tests and not between rounds of this loop. With 30000 against 20000 person 1
        // keeps the discount; at 25000 each the birth dates decide, and when those are equal too
        // it goes to person 1.
        RekenToestand().FiscalePartnerStatus = 2;
        for (int p = 0; p <= 1; ++p) {
            BerekeningsvariantGegevens().JongsteKindOnder12[p] = QStringLiteral("j");
            Item(1, p, 637) = p == 0 ? g.inkomen0 : g.inkomen1;
            AangifteTekst(p, at::Geboortedatum) = QString::fromLatin1(p == 0 ? g.geboren0 : g.geboren1);
        }
        BepaalCombinatiekortingPartner(1);
        EXPECT_EQ(Item(1, 0, 469), g.korting0) << g.inkomen0 << " " << g.geboren0;
        EXPECT_EQ(Item(1, 1, 469), g.korting1) << g.inkomen1 << " " << g.geboren1;
        EXPECT_EQ(Item(1, 0, 467), 1);
    }
}

TEST_F(SlotpostenTest, CombinatiekortingDeeljaarPartners)
{
    RekenToestand().FiscalePartnerStatus = 1;
    for (int p = 0; p <= 1; ++p) BerekeningsvariantGegevens().JongsteKindOnder12[p] = QStringLiteral("j");
    Item(0, 0, 637) = 30000;
    Item(0, 1, 637) = 20000;
    Item(0, 0, 466) = 3;
    BepaalCombinatiekortingPartner(0);
    // Kind 2 without the strict answer: each keeps his own discount.
    EXPECT_EQ(Item(0, 0, 467), 2);
    EXPECT_EQ(Item(0, 0, 469), 1);
    EXPECT_EQ(Item(0, 1, 469), 1);
    // Nothing but this answer changes before the second call. The earlier 1 in item 469 of person
    // 0, who earns 30000 against 20000, must therefore be overwritten with 0 and not merely left
    // unset.
    ZetAlgemeenAntwoord(aantw::antw_StrengePartner, QStringLiteral("j"));
    BepaalCombinatiekortingPartner(0);
    EXPECT_EQ(Item(0, 0, 469), 0);
    EXPECT_EQ(Item(0, 1, 469), 1);
}

TEST_F(SlotpostenTest, Compensatietoetsen)
{
    // Fills everything the two Belgian checks need for one person, so that a test can then take
    // away a single condition and see the result turn false.
    const auto zetBelgie = [](int p) {
        ZetPersoonAntwoord(p, 12073, QStringLiteral("j"));
        ZetPersoonAntwoord(p, 12074, QStringLiteral("j"));
        Codetotaal(p, 1303) = 1000;
        Invoer(p, 6433) = 200;
    };
    zetBelgie(0);
    EXPECT_TRUE(CompensatieregelingBelgie(0));
    EXPECT_TRUE(BijzondereCompensatieregeling(0));
    // Goes through the registered check instead of the direct call, which works because SetUp
    // registered the steps. Both routes must give the same result.
    EXPECT_TRUE(RekenStappen().Toets(TToets::CompensatieBelgie, 0));
    Invoer(0, 6433) = 0;  // no Belgian levy
    EXPECT_FALSE(CompensatieregelingBelgie(0));
    EXPECT_FALSE(BijzondereCompensatieregeling(0));

    zetBelgie(1);
    ZetPersoonAntwoord(1, 12062, QStringLiteral("j"));
    Codetotaal(1, 1297) = 500;
    Invoer(1, 6014) = 100;
    EXPECT_TRUE(CompensatieregelingDuitsland(1));
    RekenToestand().IsCBiljet[1] = true;  // a C-form filer never
    EXPECT_FALSE(CompensatieregelingBelgie(1));
    EXPECT_FALSE(BijzondereCompensatieregeling(1));
    EXPECT_FALSE(CompensatieregelingDuitsland(1));
}

TEST_F(SlotpostenTest, CompensatieBelgieBerekening)
{
    ZetPersoonAntwoord(0, 12073, QStringLiteral("j"));
    Codetotaal(0, 1307) = 700;
    Codetotaal(0, 1303) = 300;
    Codetotaal(0, 1302) = 40;
    Codetotaal(0, 1301) = 50;
    Invoer(0, 6433) = 900;
    for (int s = 0; s < 3; ++s) {
        Item(s, 0, 625) = 2000;
        Item(s, 0, 504) = 300;
        Item(s, 1, 507) = 200;
    }
    // The three calls build on each other. Booking adds codes 1307 and 1303 into item 778, 700 +
    // 300 = 1000. The base in 777 is then the tax before the Belgian income, 2000 - 300 - 200 =
    // 1500, and must be fixed before item 625 is raised, or the comparison would lose its starting
    // point. Item 507 is read from block 1 although the calculation is for person 0.
    BoekCompensatieBelgie(0);
    EXPECT_EQ(Item(2, 0, 778), 1000);
    EXPECT_EQ(Item(2, 0, 792), 40);
    BerekenGrondslagCompensatie(0);
    EXPECT_EQ(Item(0, 0, 777), 1500);
    Item(0, 0, 625) = 2500;  // the tax after the Belgian income went in
    // For section 0 the new tax is 2500 - 500 = 2000, so 500 of the 900 levy is absorbed by the
    // higher tax and 400 is left. Section 1 still has 2000 in item 625, its tax stays at 1500, and
    // the full 900 remains.
    BerekenCompensatieBelgie(0);
    EXPECT_EQ(Item(0, 0, 782), 500);
    EXPECT_EQ(Item(0, 0, 783), 2000);
    EXPECT_EQ(Item(0, 0, 779), 400);  // 900 + 1500 - 2000
    EXPECT_EQ(Item(0, 0, 778), 0);
    EXPECT_EQ(Item(1, 0, 779), 900);  // 900 + 1500 - 1500
}

TEST_F(SlotpostenTest, Premieplicht)
{
    Item(1, 1, 681) = 5;
    ZetGeenPremieplicht(1);
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(Item(s, 1, 682), 1);
        EXPECT_EQ(Item(s, 1, 684), 1);
        EXPECT_EQ(Item(s, 1, 681), 0);
    }
    ZetPremieplichtHeelJaar(1);
    EXPECT_EQ(Item(2, 1, 683), 0);
}

TEST_F(SlotpostenTest, RenteOverPeriodes)
{
    // The historical periods, counted on a 360-day calendar.
    EXPECT_EQ(BerekenRenteBedrag(u"01012020", u"31122020", 10000), 401);
    EXPECT_EQ(BerekenRenteBedrag(u"15031989", u"15011990", 10000), 677);
    EXPECT_EQ(BerekenRenteBedrag(u"01012021", u"01012020", 10000), 0);
    // An empty start has day number 30000 in the day count, later than the end of the last period,
    // so no period overlaps and the interest is 0.
    EXPECT_EQ(BerekenRenteBedrag(u"", u"01012020", 10000), 0);

    Invoer(0, 6562) = 10000;
    ZetPersoonVeld(0, 10144, "01012020");
    ZetPersoonVeld(0, 10147, "01012021");
    Invoer(0, 6577) = 5;
    ZetPersoonAntwoord(0, 12028, "j");
    BerekenPosten787tot798();
    EXPECT_EQ(Invoer(0, 6565), 401);  // 361 days at 4%
    EXPECT_EQ(Invoer(0, 6570), 2000);
    // The computed interest of 401 plus the 5 entered in 6577 gives 406, and that total is carried
    // on to items 791 and 798 of person 0.
    EXPECT_EQ(Invoer(0, 6568), 406);
    EXPECT_EQ(Item(1, 0, 791), 406);
    EXPECT_EQ(Item(1, 0, 798), 406);
    EXPECT_EQ(Item(1, 1, 798), 0);
}

TEST_F(SlotpostenTest, SlotpostenOverslaanVoorCBiljet)
{
    for (int p = 0; p <= 1; ++p) {
        Codetotaal(p, 1475) = 10;
        Codetotaal(p, 1095) = 5;
        Codetotaal(p, 1277) = -7;
        ZetPersoonAntwoord(p, 12026, "j");
    }
    // Both persons have identical input, so each difference below comes from this flag. Person 0
    // gets 10 + 5 = 15 in item 531 and loses the answer to 12026; person 1 keeps the "j" and has 0
    // in 531.
    RekenToestand().IsCBiljet[1] = true;
    BerekenSlotPosten();
    EXPECT_EQ(Item(0, 0, 531), 15);
    EXPECT_EQ(Item(2, 0, 531), 15);
    EXPECT_EQ(Item(0, 0, 578), -7);
    EXPECT_EQ(Item(0, 0, 633), 0);
    EXPECT_EQ(PersoonAntwoord(0, 12026), QString());  // "j" is cleared
    EXPECT_EQ(PersoonAntwoord(1, 12026), QStringLiteral("j"));
    EXPECT_EQ(Item(0, 1, 531), 0);
    EXPECT_EQ(PersoonAntwoord(0, 12024), QStringLiteral("j"));
    EXPECT_EQ(Item(1, 3, 590), 1);
}

}  // namespace
