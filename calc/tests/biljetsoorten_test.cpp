/*
 * Checks how a form kind follows from the choice letter, when a form counts as having profit data,
 * and which flags the BSN check raises. Items, person fields, calculation state and form services
 * are shared between tests, so the fixture resets them before and after each one and then builds
 * fresh item and person storage. A test writes its inputs there and reads back a result or a flag.
 */
#include "calc/nextyear/biljetsoorten.h"

#include "calc/rekenvariabelen.h"
#include "returndoc/persoonrecords.h"

#include <gtest/gtest.h>

namespace {

class BiljetsoortenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetRekenGegevens();
        ResetPersoonGegevens();
        HerstelBiljetDiensten();
        MaakRekenvariabelen();
        MaakPersoonRecords();
    }
    void TearDown() override
    {
        HerstelBiljetDiensten();
        ResetPersoonGegevens();
        ResetRekenGegevens();
    }
};

TEST_F(BiljetsoortenTest, KeuzeLetterEnOmschrijving)
{
    struct {
        const char* keuze;
        int32_t soort;
    } const gevallen[] = {{"c", 6}, {"f", 5}, {"m", 7}, {"o", 4}, {"w", 4}, {"p", 3}, {"P", 0}, {"", 0}, {"g", 0}};
    // An upper-case P gives 0, just like an unknown letter, while o and w share kind 4.
    for (const auto& g : gevallen) EXPECT_EQ(BiljetSoortUitKeuze(QString::fromLatin1(g.keuze)), g.soort) << g.keuze;

    EXPECT_EQ(BiljetSoortTabel().size(), 6u);
    EXPECT_EQ(BiljetLetter(2), QString());
    EXPECT_EQ(BiljetLetter(8), QString());
    EXPECT_EQ(BiljetLetter(0), QStringLiteral("geen/niet gekozen"));
    EXPECT_EQ(BiljetLetter(7), QStringLiteral("M"));
    EXPECT_EQ(BiljetOmschrijving(3), QStringLiteral("P (particulier)"));
    EXPECT_EQ(BiljetOmschrijving(1), QString());
}

TEST_F(BiljetsoortenTest, Winsttoetsen)
{
    Item(0, 0, 674) = 5;  // F-form, section 0
    EXPECT_FALSE(HeeftWinstgegevens(0));
    EXPECT_FALSE(IsWOfFBiljetMetWinst(0));
    EXPECT_FALSE(IsWinstaangifte(0));
    // The form kind alone is not enough: the F-form passes only once this item is filled.
    Item(0, 0, 757) = 1;
    EXPECT_TRUE(IsWOfFBiljetMetWinst(0));
    EXPECT_TRUE(IsWinstaangifte(0));

    // The form kind is read in the person's own section.
    RekenToestand().Berekeningsvariant[1] = 2;
    Item(2, 1, 674) = 6;
    EXPECT_FALSE(IsCBiljetMetWinst(1));
    Item(2, 1, 120) = 500;
    EXPECT_TRUE(IsCBiljetMetWinst(1));
    EXPECT_FALSE(IsMBiljetMetWinst(1));

    // The form-section flag of the next-year package counts as profit data.
    Item(0, 0, 757) = 0;
    Item(0, 0, 674) = 7;
    // Item 757 is 0 again, so the true results below must come from this callback. TearDown puts
    // the default services back.
    BiljetDiensten().OndernemingsvlagGezet = [](int p, int s) { return p == 0 && s == 0; };
    EXPECT_TRUE(IsMBiljetMetWinst(0));
    Item(0, 0, 674) = 4;
    EXPECT_TRUE(IsWOfFBiljetMetWinst(0));
}

TEST_F(BiljetsoortenTest, ControleBSN)
{
    // With weights 9 down to 2 and -1 for the last digit this sums to 66, a multiple of 11.
    const QString geldig = QStringLiteral("111222333");
    ZetPersoonVeld(0, 10028, geldig);
    ZetPersoonVeld(1, 10028, geldig);
    RekenToestand().FiscalePartnerStatus = 2;
    RekenToestand().PartnerAanwezig = true;

    // The same number for both partners: flag 5 for each.
    EXPECT_FALSE(ControleerBSNsPersoon(0, false));
    EXPECT_TRUE(BSNControleVlaggen(0)[5]);
    EXPECT_FALSE(ControleerBSNsPersoon(1, false));
    EXPECT_TRUE(BSNControleVlaggen(1)[5]);

    ZetPersoonVeld(1, 10028, QStringLiteral("123456789"));  // fails the 11-test
    EXPECT_FALSE(ControleerBSNsPersoon(0, false));
    // Flags are worked out anew on each call, so the earlier flag 5 is gone. Person 0 gets flag 2
    // for the partner's bad number; person 1 gets flag 1 for the same number.
    EXPECT_FALSE(BSNControleVlaggen(0)[5]);
    EXPECT_TRUE(BSNControleVlaggen(0)[2]);
    EXPECT_FALSE(BSNControleVlaggen(0)[1]);
    EXPECT_FALSE(ControleerBSNsPersoon(1, false));
    EXPECT_TRUE(BSNControleVlaggen(1)[1]);

    // The form kind check reads section 1 when partnership was chosen.
    RekenToestand().PartnerAanwezig = false;
    RekenToestand().PartnerKeuzeStatus = 2;
    Item(1, 0, 674) = 4;
    EXPECT_FALSE(ControleerBSNsPersoon(0, true));
    EXPECT_TRUE(BSNControleVlaggen(0)[3]);
    Item(1, 0, 674) = 3;
    // The partner's number still fails here, but with no partner present it does not count against
    // person 0.
    EXPECT_TRUE(ControleerBSNsPersoon(0, true));
}

}  // namespace
