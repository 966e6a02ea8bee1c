#include "calc/orvrekenkoppeling.h"

#include "calc/aangiftetabellen.h"
#include "calc/leningenenaandelen.h"
#include "calc/rekenvariabelen.h"
#include "foundation/errormessage.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/orvrekendata.h"
#include "returndoc/orvstream.h"
#include "returndoc/persoonrecords.h"

#include <gtest/gtest.h>

namespace {

class OrvRekenKoppelingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetRekenGegevens();
        ResetAangifteTabellen();
        ResetLeningenEnAandelen();
        ResetPersoonGegevens();
        MaakPersoonRecords();
        ResetKaartenbak();
        Kaartenbak().Maak();
        ResetOndernemingen();
        MaakRekenvariabelen();
        RegistreerOrvRekenKoppeling();
    }
    void TearDown() override
    {
        ResetOrvRekenData();
        ResetRekenGegevens();
        ResetAangifteTabellen();
        ResetLeningenEnAandelen();
        ResetKaartenbak();
        ResetPersoonGegevens();
        ResetOndernemingen();
    }
};

// The calculation's own arrays go through the return document and back,
// value by value.
TEST_F(OrvRekenKoppelingTest, RekengegevensOverlevenOpslaanEnLaden)
{
    Item(2, 11, 1000) = -123456;
    Item(0, 0, 1) = 2147483647;
    Codetotaal(5, 1800) = 77;
    Invoer(1, 6800) = -1;
    Codetotalen().Leeftijd[1] = 58;
    RekenToestand().FiscalePartnerStatus = 1;
    RekenToestand().PartnerKeuzeStatus = 3;
    TAangifteTabellen::ZetVerliesWaarde(AangifteTabellen().VerliesBox1, 1, 9, 5, 4242);
    AangifteTabellen().Studiekosten.ZetInt32(516, 9);
    RekenGegevens().Bewaard.PersoonResultaat(2, 210) = 31;
    LeningenEnAandelen().Lening(1, 20).ZetByte(la::OffLeningGebruikt, 1);
    LeningenEnAandelen().Lening(1, 20).ZetInt32(la::OffLeningPartner, 1);
    LeningenEnAandelen().Lening(1, 20).ZetInt32(0, 612);

    TOrvStream s;
    ASSERT_TRUE(s.Opslaan());
    EXPECT_EQ(Invoer(0, 6129), Invoer(1, 6129));  // version stamped before writing

    ResetRekenGegevens();
    ResetAangifteTabellen();
    ResetLeningenEnAandelen();
    ASSERT_TRUE(s.Inlezen()) << s.LaatsteFout().toStdString();

    EXPECT_EQ(Item(2, 11, 1000), -123456);
    EXPECT_EQ(Item(0, 0, 1), 2147483647);
    EXPECT_EQ(Codetotaal(5, 1800), 77);
    EXPECT_EQ(Invoer(1, 6800), -1);
    EXPECT_EQ(Codetotalen().Leeftijd[1], 58);
    EXPECT_EQ(RekenToestand().FiscalePartnerStatus, 1);
    EXPECT_EQ(RekenToestand().PartnerKeuzeStatus, 3u);
    EXPECT_EQ(TAangifteTabellen::VerliesWaarde(AangifteTabellen().VerliesBox1, 1, 9, 5), 4242);
    EXPECT_EQ(AangifteTabellen().Studiekosten.Int32(516), 9);
    EXPECT_EQ(RekenGegevens().Bewaard.PersoonResultaat(2, 210), 31);
    EXPECT_EQ(LeningenEnAandelen().Lening(1, 1).Int32(0), 612);  // the partner's first loan row
    EXPECT_EQ(LeningenEnAandelen().Lening(1, 20).Int32(0), 0);
}

TEST_F(OrvRekenKoppelingTest, VorigJaarGaatInDeKopie)
{
    Item(1, 4, 7) = 99;
    TOrvStream s;
    ASSERT_TRUE(s.Opslaan());
    Item(1, 4, 7) = 5;
    s.Conversie = true;
    ASSERT_TRUE(s.Inlezen()) << s.LaatsteFout().toStdString();
    EXPECT_EQ(Item(1, 4, 7), 5);
    EXPECT_EQ(RekenvariabelenKopie()(1, 4, 7), 99);
}

}  // namespace
