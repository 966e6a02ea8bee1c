/*
 * Checks the fiscal parameters as global state that is wiped and refilled: what the getters give
 * before and after filling, a sample of amounts and year tables, and the rates as display text.
 * The fixture wipes, restores the number notation and fills in that order before each test, so a
 * test may overwrite a parameter or switch the notation without disturbing the next. The yield
 * percentages need a separate fill, which one test makes itself.
 */
#include "calc/fiscal/fiscaleparameters.h"

#include "foundation/errormessage.h"
#include "foundation/getallen.h"

#include <gtest/gtest.h>

namespace {

class FiscaleParametersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WisFiscaleParameters();
        HerstelGetalStatus();
        InitFiscDat();
    }
    void TearDown() override
    {
        WisFiscaleParameters();
        // The notation is global and TariefTeksten leaves it on the point; without this restore a
        // later test that expects commas could fail.
        HerstelGetalStatus();
    }
};

TEST_F(FiscaleParametersTest, NulTotInitEnHerhaalbaar)
{
    // The fixture has already filled the tables, so they are wiped again to show that the getters
    // then give 0 instead of failing.
    WisFiscaleParameters();
    EXPECT_EQ(FiscaleParameters().AHKMaximum, 0);
    EXPECT_EQ(EindeTweedeSchijf(), 0);
    InitFiscDat();
    // One single value and one table row are spoiled, so a second fill that skipped tables already
    // filled would be caught.
    FiscaleParameters().AHKMaximum = 1;
    FiscaleParameters().MaxPremiegrondslag[2017] = 1;
    InitFiscDat();
    EXPECT_EQ(StandaardbedragAlgemeneHeffingskorting(), 2837);
    EXPECT_EQ(FiscaleParameters().MaxPremiegrondslag[2017], 91285);
}

TEST_F(FiscaleParametersTest, Waarden)
{
    const TFiscaleParameters& f = FiscaleParameters();
    EXPECT_EQ(f.AKMaximum, 4205);
    EXPECT_EQ(f.IACKMaximum, 2815);
    EXPECT_EQ(f.IACKGrens, 5153);
    EXPECT_DOUBLE_EQ(static_cast<double>(f.IACKPercentage), 0.1145);
    EXPECT_EQ(EindeTweedeSchijf(), 68507);
    // Both routes to the end of the second bracket must agree: first bracket plus width of the
    // second gives the same 68507.
    EXPECT_EQ(ib::ChkAdd(f.Schijf1AOWVoor1946, f.Schijf2OmvangAOWVoor1946), 68507);
    // The limit changes between 74 and 75, so both sides of the step are tested.
    EXPECT_EQ(EersteSchijfgrensAOW(74), 35129);
    EXPECT_EQ(EersteSchijfgrensAOW(75), 35941);
    EXPECT_EQ(Franchise2021(), 12672);
    EXPECT_EQ(f.MaxPremiegrondslag2021, 99517);
    EXPECT_EQ(DrempelSchulden(false), 3200);
    EXPECT_EQ(DrempelSchulden(true), 6400);
    EXPECT_EQ(HeffingsvrijVermogen(true), 100000);
    EXPECT_EQ(HeffingsvrijVermogenToeslagen(false), 31340);
    EXPECT_EQ(HeffingsvrijVermogenToeslagen(true), 62680);
    EXPECT_EQ(MiddelingsDrempel(2), 363);
    EXPECT_EQ(MiddelingsDrempel(3), 545);
    // Only kinds 2 and 3 have a threshold; their neighbours 1 and 4, and a negative kind, give 0
    // rather than an error.
    for (int soort : {0, 1, 4, -1}) EXPECT_EQ(MiddelingsDrempel(soort), 0);
    EXPECT_EQ(f.TonnageTarieven[3], 227);
}

// The annual-room tables: size and a sample of rows, the 2015+ rows derived
// from the round maximum income, and the 2008 row as the table has it.
TEST_F(FiscaleParametersTest, JaarruimteTabellen)
{
    const TFiscaleParameters& f = FiscaleParameters();
    // One row for each year from 2000 up to and including 2021.
    EXPECT_EQ(f.Franchise.Aantal, 22);
    struct Rij {
        int jaar, franchise, grondslag;
        double percentage, factor;
    };
    // In the 2015 row, 100000 - 11936 = 88064; in the 2021 row, 112189 - 12672 = 99517. A changed
    // franchise therefore has to move the base with it.
    const Rij rijen[] = {{2000, 9896, 132771, 0.17, 7.5},   {2008, 11155, 104806, 0.17, 7.5},
                         {2014, 11829, 162457, 0.155, 7.2}, {2015, 11936, 88064, 0.138, 6.5},
                         {2018, 12129, 92946, 0.133, 6.27}, {2021, 12672, 99517, 0.133, 6.27}};
    for (const Rij& r : rijen) {
        EXPECT_EQ(f.Franchise[r.jaar], r.franchise) << r.jaar;
        EXPECT_EQ(f.MaxPremiegrondslag[r.jaar], r.grondslag) << r.jaar;
        EXPECT_NEAR(static_cast<double>(f.JaarruimtePercentage[r.jaar]), r.percentage, 1e-12) << r.jaar;
        EXPECT_NEAR(static_cast<double>(f.FactorAVermenigvuldiger[r.jaar]), r.factor, 1e-12) << r.jaar;
    }
    // The sample above skips years; this finds a row left at 0 in between.
    for (int jaar = 2000; jaar <= 2021; ++jaar) EXPECT_GT(f.MaxPremiegrondslag[jaar], 0) << jaar;
    EXPECT_NEAR(static_cast<double>(f.Jaardeler[2018]), 0.4805, 1e-12);
    // This table does not reach back to 2015, and a year outside it must throw instead of yielding
    // a value.
    EXPECT_THROW(f.Jaardeler[2015], ERangeError);
    EXPECT_EQ(f.ReisaftrekTabel.size(), 10u);
    EXPECT_EQ(f.ReisaftrekTabel[3].Afstand, 30);
    EXPECT_EQ(f.ReisaftrekTabel[3].Bedrag, 1045);
    // The last row is open-ended: no int32 distance exceeds its limit.
    EXPECT_EQ(f.ReisaftrekTabel[9].Afstand, INT32_MAX);
    EXPECT_EQ(f.WoningwaardeTabel[1].EigenWoning2021, 20);
    EXPECT_EQ(f.WoningwaardeTabel[4].Bedrijfspand2020, 155);
}

TEST_F(FiscaleParametersTest, ForfaitairRendementAlleenDoorVulFiscaleFactoren)
{
    // InitFiscDat has run in the fixture, yet the yield is still 0: code that reads it must have
    // called VulFiscaleFactoren first.
    EXPECT_EQ(FiscaleFactoren().ForfaitairRendementCategorieen[2021].Beleggen, 0);
    VulFiscaleFactoren();
    // EXPECT_EQ compares exactly, so the L suffix matters: where long double is wider, 5.69 as a
    // double is a slightly different number.
    EXPECT_EQ(FiscaleFactoren().ForfaitairRendementCategorieen[2021].Beleggen, 5.69L);
    EXPECT_EQ(FiscaleFactoren().ForfaitairRendementCategorieen[2022].Beleggen, 5.53L);
    EXPECT_EQ(FiscaleFactoren().ForfaitairRendementCategorieen[2022].Schulden, 2.46L);
}

TEST_F(FiscaleParametersTest, TariefTeksten)
{
    EXPECT_EQ(TekstTariefSchijf1(), QStringLiteral("9,45"));
    EXPECT_EQ(TekstTariefSchijf2(), QStringLiteral("37,10"));
    EXPECT_EQ(TekstPercentage1333(), QStringLiteral("13,33"));
    EXPECT_EQ(TekstTariefBox2(), QStringLiteral("26,90%"));
    // A leading 1 is enough for 25,00%, while "x1" and an empty text fall back to the ordinary
    // rate.
    EXPECT_EQ(TekstTariefBox2Variant(QStringLiteral("1x")), QStringLiteral("25,00%"));
    EXPECT_EQ(TekstTariefBox2Variant(QStringLiteral("2")), QStringLiteral("26,25%"));
    EXPECT_EQ(TekstTariefBox2Variant(QString()), QStringLiteral("26,90%"));
    EXPECT_EQ(TekstTariefBox2Variant(QStringLiteral("x1")), QStringLiteral("26,90%"));
    EXPECT_EQ(TekstTariefBox3(), QStringLiteral("31%"));
    EXPECT_EQ(TekstTariefsaanpassing(), QStringLiteral("6,50%"));
    EXPECT_EQ(TekstPercentageZvw(), QStringLiteral("5,75%"));
    EXPECT_EQ(TekstTariefAanmerkelijkBelang(), QStringLiteral("26,90%"));
    EXPECT_EQ(TekstAfbouwpercentageOuderenkorting(), QStringLiteral("15"));
    EXPECT_EQ(TekstTariefEersteSchijven(false, false), QStringLiteral("9,45%"));
    EXPECT_EQ(TekstTariefEersteSchijven(true, false), QStringLiteral("37,10%"));
    EXPECT_EQ(TekstTariefEersteSchijven(true, true), QStringLiteral("49,50%"));
    ZetTaalNotatie(false);  // the point notation follows the language; the comma texts do not
    EXPECT_EQ(TekstTariefBox2(), QStringLiteral("26.90%"));
    EXPECT_EQ(TekstTariefAanmerkelijkBelang(), QStringLiteral("26,90%"));
}

}  // namespace
