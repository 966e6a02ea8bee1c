// The start-up of the engine wires every built step into the pass: a full
// recalculation of a new, empty return then runs through all of them.
#include "calc/aangiftegegevens.h"
#include "calc/herberekening.h"
#include "calc/rekenstappen.h"
#include "calc/rekenstart.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "returndoc/kaartenbak.h"
#include "foundation/errormessage.h"
#include "returndoc/persoonrecords.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <string>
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

// Every step and test the drivers' tables and the packages ask for has its
// routine after the start-up of the engine; a missing one is named.
TEST_F(RekenStartTest, NaDeStartIsElkeStapEnToetsGeregistreerd)
{
    InitRekenkern();
    std::string ontbrekend;
    for (const char* naam : OntbrekendeRekenstappen(RekenStappen())) ontbrekend += std::string(" ") + naam;
    EXPECT_EQ(ontbrekend, "") << "niet geregistreerd:" << ontbrekend;
}

// A pass that meets an unregistered step or test writes one line naming it
// to the program log, once per run however many passes meet it.
TEST_F(RekenStartTest, OntbrekendeStapStaatEenmaalInHetLog)
{
    QDir().mkpath(QFileInfo(LogBestandsnaam()).path());
    QFile::remove(LogBestandsnaam());
    MaakPersoonRecords();
    MaakRekenvariabelen();
    MaakKaarten();
    InitAangifteGegevens();
    // Only the drivers' own steps are registered.
    HerberekenAlles();
    HerberekenAlles();

    const std::vector<const char*>& gemeld = RekenStappen().GemeldeOntbrekende();
    std::vector<std::string> namen(gemeld.begin(), gemeld.end());
    EXPECT_NE(std::find(namen.begin(), namen.end(), "BoekKaarttotalen"), namen.end());
    EXPECT_NE(std::find(namen.begin(), namen.end(), "CompensatieBelgie"), namen.end());
    std::sort(namen.begin(), namen.end());
    EXPECT_EQ(std::adjacent_find(namen.begin(), namen.end()), namen.end()) << "een stap is twee keer gemeld";

    QFile log(LogBestandsnaam());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> regels = log.readAll().split('\n');
    int boek = 0, totaal = 0;
    for (const QByteArray& r : regels) {
        if (!r.contains("Rekenstap niet geregistreerd: ")) continue;
        ++totaal;
        if (r.trimmed().endsWith(": BoekKaarttotalen")) ++boek;
    }
    EXPECT_EQ(boek, 1);
    EXPECT_EQ(totaal, static_cast<int>(gemeld.size()));

    // After the start-up of the engine a pass meets none.
    ResetRekenStappen();
    InitRekenkern();
    HerberekenAlles();
    EXPECT_TRUE(RekenStappen().GemeldeOntbrekende().empty());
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
