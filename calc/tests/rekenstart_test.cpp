// The start-up of the engine wires every built step into the pass: a full
// recalculation of a new, empty return then runs through all of them.
#include "calc/aangiftegegevens.h"
#include "calc/herberekening.h"
#include "calc/rekenstappen.h"
#include "calc/rekenstart.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/persoonrecords.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class RekenStartTest : public ::testing::Test {
protected:
    void SetUp() override { Herstel(); }
    void TearDown() override { Herstel(); }
    static void Herstel()
    {
        ResetRekenGegevens();
        ResetRekenStappen();
        ResetPersoonGegevens();
        ResetKaartenbak();
    }
    static std::vector<int32_t> Store()
    {
        std::vector<int32_t> v;
        for (int s = 0; s < 3; ++s)
            for (int b = 0; b < 12; ++b)
                for (int n = 1; n <= 1000; ++n) v.push_back(Item(s, b, n));
        return v;
    }
};

TEST_F(RekenStartTest, RegistreertDeGebouwdeStappen)
{
    int voor = 0;
    for (int i = 0; i < AantalRekenstappen; ++i) voor += RekenStappen().Geregistreerd(static_cast<TStap>(i));
    InitRekenkern();
    int na = 0;
    for (int i = 0; i < AantalRekenstappen; ++i) na += RekenStappen().Geregistreerd(static_cast<TStap>(i));
    EXPECT_GT(na, voor);
    EXPECT_TRUE(RekenStappen().Geregistreerd(TStap::BepaalBerekeningsvarianten));

    // The partner step finds the office index in the tax-office table.
    MaakPersoonRecords();
    ZetPersoonVeld(0, 10053, "14");
    EXPECT_EQ(BelastingkantoorVanPersoon(0), 6);
    ResetBerekeningsvariantGegevens();
}

TEST_F(RekenStartTest, LegeAangifteRekentDoorEnIsHerhaalbaar)
{
    InitRekenkern();
    MaakPersoonRecords();
    MaakRekenvariabelen();
    MaakKaarten();
    InitAangifteGegevens();

    ASSERT_NO_THROW(HerberekenAlles());
    const auto eerste = Store();
    ASSERT_NO_THROW(HerberekenAlles());
    // A pass depends only on the return, not on what the previous pass left.
    EXPECT_EQ(Store(), eerste);
}

}  // namespace
