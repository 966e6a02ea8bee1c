/*
 * Runs BerekenLijfrentePremies for person 0 and compares the rooms, the division of the premiums
 * and the print answers with amounts worked out by hand. The fixture puts incomes, pension accrual
 * and earlier premiums in the year rows; a test adds its own figures, such as the premiums paid in
 * Codetotaal(6, 1183), calls the step and reads the results from Invoer, Codetotaal and the same
 * rows. All of this is global state, so it is emptied before and after each test.
 */
#include "calc/steps/lijfrentepremies.h"

#include "calc/aangiftetabellen.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/fiscal/volgjaarregels.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/aftrekposten.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"

#include <gtest/gtest.h>

namespace {

// The income in a row feeds the room of the next year: row 7 holds the 2020 income for the 2021
// room, row 5 the 2018 income for the 2019 room.
constexpr int kRij2019 = 6, kRij2020 = 7;

class LijfrentePremiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Herstel();
        InitFiscDat();
        InitIndicatieParameters();
        MaakRekenvariabelen();
        MaakPersoonRecords();
        // The age stands in two places, the birth date and AOWCode; a test that changes one
        // changes the other with it.
        ZetPersoonVeld(0, pveld::P_Dat_Geb, QStringLiteral("01011980"));
        RekenToestand().AOWCode[0] = 41;
        // 2021 room from the 2020 income 50,000 and accrual 300: base 37,328,
        // gross 4,965, accrual part 1,881, room 3,084.
        ZetJaarruimteVeld(0, kRij2020, lr::Inkomen, 50000);
        ZetJaarruimteVeld(0, kRij2020, lr::Pensioenaangroei, 300);
        // 2019 room from the 2018 income 40,000: base 27,725, gross 3,688,
        // minus 1,000 premiums of 2019 = 2,688, minus 188 used before = 2,500.
        ZetJaarruimteVeld(0, kRij2019 - 1, lr::Inkomen, 40000);
        ZetJaarruimteVeld(0, kRij2019, lr::PremiesJaarruimte, 1000);
        ZetJaarruimteVeld(0, kRij2019, lr::EerderBenut, 188);
        // Income behind the possible room of 2022: 40,000 less 12,837 gives the base 27,163.
        Invoer(0, 6365) = 40000;
    }
    void TearDown() override { Herstel(); }
    static void Herstel()
    {
        ResetRekenGegevens();
        ResetPersoonGegevens();
        ResetAangifteTabellen();
        ResetAftrekpostenGegevens();
        ResetIndicatieParameters();
    }
};

TEST_F(LijfrentePremiesTest, PremiesBinnenReserveringsEnJaarruimte)
{
    Codetotaal(6, 1183) = 4000;
    Invoer(0, 6385) = 500;
    BerekenLijfrentePremies(0);

    EXPECT_EQ(PersoonAntwoord(0, pantw::jn_GebruikRuimtes), QStringLiteral("j"));
    EXPECT_EQ(Invoer(0, 6145), 37328);
    // 13.3% of 37,328 is 4,964.6, rounded up.
    EXPECT_EQ(Invoer(0, 6141), 4965);
    EXPECT_EQ(Invoer(0, 6140), 1881);
    EXPECT_EQ(Invoer(0, 6386), 3084);
    // Reservation room: the unused room of 2019, below 17% of the base.
    EXPECT_EQ(Invoer(0, 6371), 2500);
    EXPECT_EQ(Invoer(0, 6372), 2500);
    EXPECT_EQ(Invoer(0, 6380), 0);
    // 4,000 paid: 2,500 within the reservation room, the rest within the annual room.
    EXPECT_EQ(Invoer(0, 6363), 2500);
    EXPECT_EQ(Invoer(0, 6362), 1500);
    EXPECT_EQ(Invoer(0, 6130), 4000);
    // Both rooms together: 3,084 + 2,500 = 5,584. Less the 4,000 paid, 1,584 is left, all of it
    // annual room because the reservation room is used first.
    EXPECT_EQ(Invoer(0, 6387), 5584);
    EXPECT_EQ(Invoer(0, 6384), 1584);
    EXPECT_EQ(Invoer(0, 6376), 1584);
    EXPECT_EQ(Invoer(0, 6377), 1584);
    EXPECT_EQ(Invoer(0, 6375), 2500);
    EXPECT_EQ(Codetotaal(0, 1200), 5584);
    EXPECT_EQ(PersoonAntwoord(0, pantw::JN_AfdrukSettingJaarruimte), QStringLiteral("j"));
    EXPECT_EQ(PersoonAntwoord(0, pantw::JN_AfdrukSettingReserveringsruimte), QStringLiteral("j"));

    // The 2019 row as written back, and its use.
    const struct {
        int veld;
        int32_t waarde;
    } velden[] = {{lr::Franchise, 12275}, {lr::Premiegrondslag, 27725}, {lr::BrutoRuimte, 3688},
                  {lr::TotaleVermindering, 1000}, {lr::Ruimte, 2688}, {lr::NietBenut, 2500},
                  {lr::Benut, 2500}, {lr::Restant, 0}, {lr::BovenAOW, 0}};
    for (const auto& v : velden) EXPECT_EQ(JaarruimteVeld(0, kRij2019, v.veld), v.waarde) << v.veld;

    // Possible room of 2022: base 27,163, gross 3,613, accrual 500 x 6.27 = 3,135.
    EXPECT_EQ(Invoer(0, 6317), 27163);
    EXPECT_EQ(Invoer(0, 6313), 3613);
    EXPECT_EQ(Invoer(0, 6312), 3135);
    EXPECT_EQ(Invoer(0, 6314), 3135);
    EXPECT_EQ(Invoer(0, 6315), 478);
}

TEST_F(LijfrentePremiesTest, OudsteJaarruimteEerstBenut)
{
    // A second unused room in 2017 (from the 2016 income): the premiums use it before 2019.
    ZetJaarruimteVeld(0, kRij2019 - 3, lr::Inkomen, 20000);  // 2017: base 7,968, room 1,100
    Codetotaal(6, 1183) = 3000;
    BerekenLijfrentePremies(0);
    EXPECT_EQ(JaarruimteVeld(0, kRij2019 - 2, lr::NietBenut), 1100);
    // 1,100 + 2,500, which stays below 17% of the base 37,328 (6,346), so that limit does not
    // apply here.
    EXPECT_EQ(Invoer(0, 6372), 3600);
    EXPECT_EQ(Invoer(0, 6363), 3000);
    EXPECT_EQ(JaarruimteVeld(0, kRij2019 - 2, lr::Benut), 1100);
    // After the 1,100 of 2017, 1,900 of the 3,000 falls on 2019; 600 of its 2,500 remains and the
    // annual room is not touched.
    EXPECT_EQ(JaarruimteVeld(0, kRij2019, lr::Benut), 1900);
    EXPECT_EQ(JaarruimteVeld(0, kRij2019, lr::Restant), 600);
    EXPECT_EQ(Invoer(0, 6362), 0);
}

TEST_F(LijfrentePremiesTest, SoortReserveringsruimteEnToelichting)
{
    // 2020 income 20,000: base 7,328, 17% rounded up is 1,246, below the unused 2,500.
    ZetJaarruimteVeld(0, kRij2020, lr::Inkomen, 20000);
    BerekenLijfrentePremies(0);
    EXPECT_EQ(Invoer(0, 6372), 1246);
    // Tells which limit set the reservation room: 1 when it is 17% of the base, 0 when it is the
    // unused room.
    EXPECT_EQ(Invoer(0, 6380), 1);
    EXPECT_EQ(AftrekpostenGegevens().ReserveringsToelichting[0],
              QStringLiteral("Reserveringsruimte = maximaal 17% van premiegrondslag (7328) voor 2021"));
    // No premiums: the print answers stay empty.
    EXPECT_TRUE(PersoonAntwoord(0, pantw::JN_AfdrukSettingJaarruimte).isEmpty());
}

TEST_F(LijfrentePremiesTest, NietBerekenenNeemtIngetypteBedragen)
{
    // With "x" no rooms are computed and the typed amounts 6360 and 6361 take the place of the
    // division, so the 4,000 paid is not spread. A negative typed amount counts as 0.
    ZetPersoonAntwoord(0, pantw::jn_GebruikRuimtes, QStringLiteral("x"));
    Codetotaal(6, 1183) = 4000;
    Invoer(0, 6360) = 700;
    Invoer(0, 6361) = -5;
    BerekenLijfrentePremies(0);
    EXPECT_EQ(Invoer(0, 6362), 700);
    EXPECT_EQ(Invoer(0, 6363), 0);
    EXPECT_EQ(Invoer(0, 6386), 0);
    EXPECT_EQ(Invoer(0, 6372), 0);
    EXPECT_EQ(Invoer(0, 6384), 0);
    EXPECT_EQ(Codetotaal(0, 1200), 1);
    EXPECT_EQ(PersoonAntwoord(0, pantw::JN_AfdrukSettingJaarruimte), QStringLiteral("n"));
    EXPECT_EQ(PersoonAntwoord(0, pantw::JN_AfdrukSettingReserveringsruimte), QStringLiteral("n"));
}

TEST_F(LijfrentePremiesTest, JarenBovenAOWLeeftijdGevenGeenRuimte)
{
    ZetPersoonVeld(0, pveld::P_Dat_Geb, QStringLiteral("01011940"));
    RekenToestand().AOWCode[0] = 81;
    // The incomes of the fixture are still present, so the zeros below come from the age alone.
    Codetotaal(6, 1183) = 4000;
    BerekenLijfrentePremies(0);
    EXPECT_EQ(JaarruimteVeld(0, kRij2019, lr::BovenAOW), 1);
    EXPECT_EQ(JaarruimteVeld(0, kRij2019, lr::NietBenut), 0);
    EXPECT_EQ(Invoer(0, 6372), 0);
    EXPECT_EQ(Invoer(0, 6386), 0);
    EXPECT_EQ(Invoer(0, 6363), 0);
    EXPECT_EQ(Invoer(0, 6362), 0);

    // A corrected birth date counts at the next pass.
    ZetPersoonVeld(0, pveld::P_Dat_Geb, QStringLiteral("01011980"));
    RekenToestand().AOWCode[0] = 41;
    // Second pass over the same rows: the flag and the zeros written by the first pass have to be
    // worked out again, not kept.
    BerekenLijfrentePremies(0);
    EXPECT_EQ(JaarruimteVeld(0, kRij2019, lr::BovenAOW), 0);
    EXPECT_EQ(JaarruimteVeld(0, kRij2019, lr::NietBenut), 2500);
}

}  // namespace
