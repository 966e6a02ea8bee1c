/*
 * Checks how study rows are turned into totals per study year and then into the amounts of the
 * return. Rows go into the Studiefinanciering byte table, BerekenStudiejaren() writes a label and
 * flat amount back into them, adds them up in the slots of Studiekosten, and puts the person's
 * totals in the inputs and a code. Both tables are global, hence the reset around each test.
 */
#include "calc/steps/studiejaren.h"

#include "calc/aangiftetabellen.h"
#include "calc/rekenvariabelen.h"

#include <gtest/gtest.h>

namespace {

class StudiejarenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Herstel();
        MaakRekenvariabelen();
    }
    void TearDown() override { Herstel(); }
    static void Herstel()
    {
        ResetRekenGegevens();
        ResetAangifteTabellen();
    }
    // Writes one row at the byte offsets the calculation reads. Dates are text in the order day,
    // month, year, and the level is stored as a single character byte.
    static void ZetRij(int p, int r, char niveau, int32_t jaar, const char* van, const char* tot, int32_t lening)
    {
        ib::TRecordBytes& t = AangifteTabellen().Studiefinanciering;
        const int o = studie::RijOffset(p, r);
        t.ZetByte(o + studie::Niveau, uint8_t(niveau));
        t.ZetInt32(o + studie::Beginjaar, jaar);
        t.ZetTekst(o + studie::Begindatum, 20, QString::fromLatin1(van));
        t.ZetTekst(o + studie::Einddatum, 20, QString::fromLatin1(tot));
        t.ZetInt32(o + studie::Lening, lening);
    }
    static int32_t Slot(int p, int k, int veld)
    {
        return AangifteTabellen().Studiekosten.Int32(studie::SlotOffset(p, k) + veld);
    }
};

TEST_F(StudiejarenTest, RijenPerStudiejaarOpgeteld)
{
    ZetRij(1, 0, 'W', 2012, "01092012", "31082013", 3000);  // flat 2,443
    ZetRij(1, 1, 'H', 2013, "01092013", "31082014", 1000);  // flat 2,443, loan is smaller
    ZetRij(1, 2, 'M', 2012, "01082012", "31012013", 500);   // same study year as row 0
    // This row must not take a slot: the year of slot 2 is still 0 below.
    ZetRij(1, 3, 'W', 2008, "01092008", "31082009", 900);   // before 2010: kind 3, no flat amount
    BerekenStudiejaren();

    const ib::TRecordBytes& t = AangifteTabellen().Studiefinanciering;
    EXPECT_EQ(t.Tekst(studie::RijOffset(1, 0) + studie::Label, 5), QStringLiteral("/2013"));
    EXPECT_EQ(t.Int32(studie::RijOffset(1, 0) + studie::Bedrag), 2443);
    const int32_t mbo = t.Int32(studie::RijOffset(1, 2) + studie::Bedrag);
    EXPECT_EQ(mbo, 847);  // six months of 1,693 a year, rounded up

    EXPECT_EQ(AangifteTabellen().Studiekosten.Tekst(studie::SlotOffset(1, 0), 9), QStringLiteral("2012/2013"));
    EXPECT_EQ(Slot(1, 0, studie::SlotJaar), 2012);
    EXPECT_EQ(Slot(1, 0, studie::SlotForfait), 2443 + mbo);
    EXPECT_EQ(Slot(1, 0, studie::SlotLening), 3500);
    // The deductible amount is the smaller of flat amount and loan, taken after adding up the
    // year. For 2012 that is min(2443 + 847, 3500) = 3290; comparing row by row would give 2443 +
    // 500 = 2943. For 2013 the loan of 1000 is the smaller.
    EXPECT_EQ(Slot(1, 0, studie::SlotAftrekbaar), 2443 + mbo);
    EXPECT_EQ(Slot(1, 1, studie::SlotJaar), 2013);
    EXPECT_EQ(Slot(1, 1, studie::SlotAftrekbaar), 1000);
    EXPECT_EQ(Slot(1, 2, studie::SlotJaar), 0);

    EXPECT_EQ(Invoer(1, 6732), 2443 + mbo + 1000);
    EXPECT_EQ(Invoer(1, 6733), 2443 + mbo + 2443);
    EXPECT_EQ(Codetotaal(1, 1175), Invoer(1, 6732) + Invoer(1, 6733));
    EXPECT_EQ(Invoer(1, 6734), 3);
    EXPECT_EQ(Invoer(0, 6732), 0);

    // A second run starts from cleared slots.
    BerekenStudiejaren();
    // Without clearing, the loans would be added again and give 7000.
    EXPECT_EQ(Slot(1, 0, studie::SlotLening), 3500);
}

}  // namespace
