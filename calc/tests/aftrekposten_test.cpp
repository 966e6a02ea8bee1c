/*
 * Checks the texts and totals that go with the deductions of a return. Inputs are put in the
 * shared calculation state; the totals come back in that state, while the explanatory texts land
 * in AftrekpostenGegevens, which the fixture therefore resets too. Texts are compared character by
 * character, including the padding of amounts.
 */
#include "calc/steps/aftrekposten.h"

#include "calc/rekenvariabelen.h"
#include "returndoc/persoonrecords.h"

#include <gtest/gtest.h>

namespace {

class AftrekpostenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Herstel();
        MaakRekenvariabelen();
        MaakPersoonRecords();
        // The letter is printed before each amount in the threshold texts, so it is fixed here to
        // make the expected texts predictable.
        ZetProgrammaCodeLetter(QLatin1Char('E'));
    }
    void TearDown() override { Herstel(); }
    static void Herstel()
    {
        ResetRekenGegevens();
        ResetPersoonGegevens();
        ResetAftrekpostenGegevens();
    }
};

TEST_F(AftrekpostenTest, ReserveringsruimteTekst)
{
    // Kinds 0 and 4 come after a kind that does have a text, so they also show that the earlier
    // text is removed.
    const struct {
        int32_t soort;
        const char* tekst;
    } gevallen[] = {
        {1, "Reserveringsruimte = maximaal 17% van premiegrondslag (23456) voor 2021"},
        {2, "Reserveringsruimte = wettelijk maximum"},
        {3, "Reserveringsruimte = wettelijk leeftijdsmaximum"},
        {0, ""},
        {4, ""},
    };
    Invoer(1, 6145) = 23456;
    for (const auto& g : gevallen) {
        Invoer(1, 6380) = g.soort;
        ReserveringsruimteTekst(1);
        EXPECT_EQ(AftrekpostenGegevens().ReserveringsToelichting[1], QString::fromLatin1(g.tekst)) << g.soort;
    }
}

TEST_F(AftrekpostenTest, DrempelTeksten)
{
    Item(0, 0, 388) = 1234;
    Item(0, 0, 420) = 45678;
    BerekenDrempelTeksten();
    // Amounts are right-aligned in eight positions with a dot for thousands: 1.234 gets three
    // spaces and 45.678 gets two.
    EXPECT_EQ(AftrekpostenGegevens().DrempelTekst1, QStringLiteral("Drempel E   1.234 / Drempelinkomen E  45.678"));
    EXPECT_TRUE(AftrekpostenGegevens().DrempelTekst2.isEmpty());

    RekenToestand().FiscalePartnerStatus = 1;
    Item(0, 0, 466) = 2;
    Item(0, 1, 388) = 500;
    // The joint threshold is read from block 2 of section 1, while the separate ones come from
    // section 0.
    Item(1, 2, 388) = 900;
    BerekenDrempelTeksten();
    EXPECT_EQ(AftrekpostenGegevens().DrempelTekst1, QStringLiteral("Drempel aangever E   1.234,  samen E     900"));
    EXPECT_EQ(AftrekpostenGegevens().DrempelTekst2, QStringLiteral("Drempel echtgenoot E     500,  samen E     900"));

    RekenToestand().FiscalePartnerStatus = 2;
    BerekenDrempelTeksten();  // not both computed as partners
    EXPECT_TRUE(AftrekpostenGegevens().DrempelTekst1.isEmpty());
    // For status 2 the texts appear only once both persons have variant 1; one joint line then
    // replaces the separate ones.
    RekenToestand().Berekeningsvariant[0] = RekenToestand().Berekeningsvariant[1] = 1;
    Item(1, 2, 420) = 70000;
    BerekenDrempelTeksten();
    EXPECT_EQ(AftrekpostenGegevens().DrempelTekst2, QStringLiteral("Drempel samen E     900 / Drempelinkomen E  70.000"));
}

TEST_F(AftrekpostenTest, AftrekTotalenEnOverigeInkomsten)
{
    for (int n : {371, 366, 365}) Item(0, 4, n) = 10;
    for (int n : {367, 368, 369, 372}) Item(0, 4, n) = 100;
    Item(0, 4, 393) = 150;
    // The totals have to be made first, because the balance builds on them: 4 times 100 is 400,
    // less 150 gives 250, and with the 30 of the other group 280.
    TelAftrekOp(0, 4);
    TelAftrekSaldoOp(0, 4);
    EXPECT_EQ(Item(0, 4, 391), 30);
    EXPECT_EQ(Item(0, 4, 390), 400);
    EXPECT_EQ(Item(0, 4, 375), 250);
    EXPECT_EQ(Item(0, 4, 392), 280);

    Item(0, 1, 41) = 1000;
    Item(0, 1, 90) = 50;
    Item(0, 1, 55) = 30;
    Invoer(1, 6266) = 200;
    Invoer(1, 6087) = 20;
    BerekenOverigeInkomsten(1);
    // The 50 is offset by the 30 and the 20, which leaves 1000 + 200 = 1200; dropping one of those
    // three would show in the result.
    EXPECT_EQ(Invoer(1, 6365), 1200);
}

}  // namespace
