/*
 * Checks how the totals of cards and typed input are booked into items. Each test fills Codetotaal
 * or Invoer, runs a booking routine and reads the result back through Item(section, column, item).
 * Column 0 holds the declarant, 1 the partner and 2 their sum; columns 4 to 6 repeat this for the
 * Dutch-period cards of an M-form filer and 8 to 10 for the other cards. The tables are global, so
 * calls within one test build on what earlier calls left there.
 */
#include "calc/steps/kaarttotalenboeken.h"

#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "returndoc/doostabel.h"
#include "returndoc/persoonrecords.h"

#include <gtest/gtest.h>

namespace {

constexpr int N = 41;     // item
constexpr int C = 1001;   // its code total

class KaarttotalenBoekenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetRekenGegevens();
        MaakRekenvariabelen();
    }
    void TearDown() override
    {
        ResetRekenGegevens();
        // The stop-mark test stores personal answers, which would otherwise stay behind for a
        // later test.
        ResetPersoonGegevens();
    }

    static int Array(const char* letter) { return KaartSoortIndex(QString::fromLatin1(letter)); }
    // The own cards, the cards of the tab for qualifying ("B"/"F") and those
    // of the Dutch-period tab of an M-form filer ("C"/"G").
    static void Totalen(int p, int32_t eigen, int32_t kwalificeren, int32_t nederland)
    {
        Codetotaal(p, C) = eigen;
        Codetotaal(Array(p == 0 ? "B" : "F"), C) = kwalificeren;
        Codetotaal(Array(p == 0 ? "C" : "G"), C) = nederland;
    }
    static int32_t I(int s, int b) { return Item(s, b, N); }
};

TEST_F(KaarttotalenBoekenTest, ZonderFiscaalPartnerAlleenAangever)
{
    Totalen(0, 100, 0, 0);
    // Person 1 has a total too, so the sum of 100 below shows that it is left out while no partner
    // is set.
    Totalen(1, 50, 0, 0);
    Item(0, 5, N) = 9;  // cleared first
    BoekCodeInItem(N, C, boek::Alles);
    for (int s : {0, 1}) {
        EXPECT_EQ(I(s, 0), 100);
        EXPECT_EQ(I(s, 1), 0);
        EXPECT_EQ(I(s, 2), 100);
    }
    EXPECT_EQ(I(2, 0), 0);
    EXPECT_EQ(I(0, 5), 0);
    EXPECT_EQ(Codetotaal(6, C), 100);

    RekenToestand().FiscalePartnerStatus = 2;
    BoekCodeInItem(N, C, boek::Alles);
    EXPECT_EQ(I(1, 1), 50);
    EXPECT_EQ(I(1, 2), 150);
    EXPECT_EQ(Codetotaal(7, C), 50);
}

TEST_F(KaarttotalenBoekenTest, CBiljet)
{
    RekenToestand().IsCBiljet[0] = true;
    Totalen(0, 100, 20, 3);
    // Alles books own and qualifying cards, 100 + 20 = 120, Extra only the 20 and AlsInwoner only
    // the 100. The 3 of the Dutch-period cards appears in none of them.
    struct Geval {
        int soort;
        int32_t sectie01, sectie2, geboekt;
    };
    // The order of the cases counts: Periode leaves the booked total alone, so the 20 expected
    // there is what Extra wrote just before.
    const Geval gevallen[] = {
        {boek::Alles, 120, 100, 120},
        {boek::Extra, 20, 0, 20},
        {boek::Periode, 0, 0, 20},  // nothing posted
        {boek::AlsInwoner, 100, 0, 100},
    };
    for (const Geval& g : gevallen) {
        BoekCodeInItem(N, C, g.soort);
        EXPECT_EQ(I(0, 0), g.sectie01) << g.soort;
        EXPECT_EQ(I(1, 0), g.sectie01) << g.soort;
        EXPECT_EQ(I(2, 0), g.sectie2) << g.soort;  // cards for qualifying never reach section 2
        EXPECT_EQ(Codetotaal(6, C), g.geboekt) << g.soort;
    }
}

TEST_F(KaarttotalenBoekenTest, MBiljetPeriodenEnHeelJaar)
{
    RekenToestand().IsMBiljet[0] = true;
    Totalen(0, 100, 20, 3);
    BoekCodeInItem(N, C, boek::Alles);
    // Sections 0 and 1 get 3 + 120 = 123 in column 0; section 2 lacks the 20 for qualifying and
    // gets 3 + 100 = 103.
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(I(s, 4), 3) << s;
        EXPECT_EQ(I(s, 8), s == 2 ? 100 : 120) << s;
        EXPECT_EQ(I(s, 0), I(s, 4) + I(s, 8)) << s;
        EXPECT_EQ(I(s, 6), I(s, 4));
        EXPECT_EQ(I(s, 10), I(s, 8));
    }
    EXPECT_EQ(Codetotaal(6, C), 123);

    BoekCodesInItem(N, {C}, boek::Periode, false);
    EXPECT_EQ(I(0, 4), 3);
    EXPECT_EQ(I(0, 8), 0);
    EXPECT_EQ(I(0, 0), 0);  // without the period sum
}

TEST_F(KaarttotalenBoekenTest, InvoerEnHulproutines)
{
    TRekenToestand& t = RekenToestand();
    t.FiscalePartnerStatus = 1;
    // Only the partner files an M-form: the declarant's 40 goes straight to column 0, while the
    // partner's 5 and 7 are split over columns 5 and 9 and meet again as 12 in column 1.
    t.IsMBiljet[1] = true;
    Invoer(0, 6201) = 40;
    Invoer(1, 6201) = 7;
    Invoer(1, 6004) = 5;
    BoekInvoerInItemMetTotaal(399, 6201, 6004);
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(Item(s, 0, 399), 40);
        EXPECT_EQ(Item(s, 5, 399), 5);
        EXPECT_EQ(Item(s, 9, 399), 7);
        EXPECT_EQ(Item(s, 1, 399), 12);
        EXPECT_EQ(Item(s, 2, 399), 52);
    }
    // With true as last argument the partner's 6201 no longer counts: column 9 loses its 7 and
    // column 1 drops from 12 to 5.
    BoekInvoerInItem(399, 6201, 6004, true);
    EXPECT_EQ(Item(0, 9, 399), 0);
    EXPECT_EQ(Item(0, 1, 399), 5);

    Invoer(0, 6451) = 33;
    ZetAlgemeenItem(399, 6451);
    EXPECT_EQ(Item(0, 3, 399), 33);

    Item(0, 0, N) = -5;
    Item(1, 9, N) = -1;
    Item(0, 1, N) = 8;
    // Negative cells become zero before the sum is made anew: 0 + 8 = 8, where -5 + 8 would give
    // 3.
    MaakItemNietNegatief(N);
    EXPECT_EQ(I(0, 0), 0);
    EXPECT_EQ(I(1, 9), 0);
    EXPECT_EQ(I(0, 2), 8);

    EXPECT_EQ(AlleenBijMBiljet(1, 9), 9);
    EXPECT_EQ(AlleenBijMBiljet(0, 9), 0);
    Item(0, 1, N) = 1;
    Item(2, 1, N) = 2;
    EXPECT_TRUE(WijktAfInMVariant(1, boek::Periode, N));
    EXPECT_FALSE(WijktAfInMVariant(1, boek::Alles, N));
}

TEST_F(KaarttotalenBoekenTest, EigenKaartZonderPartner)
{
    RekenToestand().IsMBiljet[0] = true;
    Codetotaal(0, C) = 60;
    BoekEigenKaartInItem(N, C, true, false);
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(I(s, 8), 60);
        EXPECT_EQ(I(s, 4), 0);
        EXPECT_EQ(I(s, 10), 60);
    }
}

TEST_F(KaarttotalenBoekenTest, Kaarttotalenstap)
{
    Codetotaal(0, 1001) = 1000;   // item 41
    // The amounts 1, 2 and 4 differ so that a code left out or added twice changes the 7.
    Codetotaal(0, 1007) = 1;      // item 47 = 1007 + 1020 + 1024
    Codetotaal(0, 1020) = 2;
    Codetotaal(0, 1024) = 4;
    Codetotaal(0, 1041) = -50;    // item 133, made non-negative
    Codetotaal(0, 1405) = 9;      // item 74
    ZetPersoonAntwoord(0, 12069, QStringLiteral("j"));  // maintained by parents: no stop mark
    BoekKaarttotalen();
    EXPECT_EQ(Item(1, 8, 77), 0);
    ZetPersoonAntwoord(0, 12070, QStringLiteral("j"));  // activities transferred or stopped
    // Booking again must not add up: item 41 still holds 1000 after this second run.
    BoekKaarttotalen();
    EXPECT_EQ(Item(0, 0, 41), 1000);
    EXPECT_EQ(Item(1, 0, 41), 1000);
    EXPECT_EQ(Item(0, 0, 47), 7);
    EXPECT_EQ(Item(0, 0, 133), 0);
    EXPECT_EQ(Item(2, 0, 74), 9);  // copied to section 2
    EXPECT_EQ(Item(1, 8, 77), 1);
    EXPECT_EQ(Item(1, 4, 77), 0);
    EXPECT_EQ(Item(1, 1, 77), 0);
}

TEST_F(KaarttotalenBoekenTest, VerliezenEnRegistratie)
{
    // The -5 is set to 0 instead of lowering the result, and the -30 returns as 30 in 6719, so 0 +
    // 100 + 30 = 130.
    Invoer(0, 6711) = -5;
    Invoer(0, 6712) = 100;
    Invoer(0, 6400) = -30;
    Codetotaal(0, 1168) = 10;
    Codetotaal(0, 1173) = -40;
    BoekVerliezen(0);
    EXPECT_EQ(Invoer(0, 6711), 0);
    EXPECT_EQ(Invoer(0, 6719), 30);
    EXPECT_EQ(Invoer(0, 6193), 130);
    EXPECT_EQ(Codetotaal(0, 1163), 130);
    EXPECT_EQ(Item(0, 0, 401), 130);
    EXPECT_EQ(Item(0, 0, 678), 0);

    // The fixture does not reset the step registry. It is emptied first so that only this
    // registration can satisfy the check, and afterwards so that nothing is left for another test.
    ResetRekenStappen();
    RegistreerKaarttotalenStappen(RekenStappen());
    for (TStap stap : {TStap::BoekKaarttotalen, TStap::BoekInvoerInItem, TStap::ZetAlgemeenItem, TStap::BoekVerliezen})
        EXPECT_TRUE(RekenStappen().Geregistreerd(stap)) << StapNaam(stap);
    ResetRekenStappen();
}

}  // namespace
