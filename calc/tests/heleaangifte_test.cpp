// A whole return recalculated from its cards with every registered step: the
// box steps and the set-off over the boxes fill the taxable income, the
// collective income and the incomes the credits are computed on.
#include "calc/aangiftegegevens.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/kaartenladen.h"
#include "calc/rekenstappen.h"
#include "calc/rekenstart.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/box3.h"
#include "calc/steps/heffingskortingenstap.h"
#include "returndoc/doostabel.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"

#include <gtest/gtest.h>

namespace {

class HeleAangifteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Herstel();
        BouwDoostabel();
        InitRekenkern();
        MaakPersoonRecords();
        MaakRekenvariabelen();
        MaakKaarten();
        InitAangifteGegevens();
    }
    void TearDown() override
    {
        Herstel();
        WisFiscaleParameters();
    }
    static void Herstel()
    {
        ResetRekenGegevens();
        ResetRekenStappen();
        ResetPersoonGegevens();
        ResetKaartenbak();
        ResetDoostabel();
        ResetBox3Toestand();
    }

    static void NieuweKaart(const char* code, std::initializer_list<std::pair<int, int32_t>> bedragen)
    {
        TKaartenbak& bak = Kaartenbak();
        const int slot = bak.VolgendeVrij();
        TKaart& k = bak.Kaart(slot);
        LeegKaart(k);
        k.ZetCode(QString::fromLatin1(code));
        k.ZetLetter(QStringLiteral("A"));
        k.ZetOmschrijving(QStringLiteral("Pensioenfonds"));
        for (auto [i, v] : bedragen) k.ZetBedrag(i, v);
        bak.ZetStatus(slot, 1);
        bak.ZetVolgendeVrij(slot + 1);
    }

    // A single person, resident all year, with a pension and nothing else.
    static void Alleenstaande(const char* geboortedatum, int32_t pensioen)
    {
        ZetPersoonVeld(0, pveld::P_Dat_Geb, QString::fromLatin1(geboortedatum));
        NieuweKaart("0111.00", {{2, pensioen}});
        LaadKaartenEnHerbereken();
    }
};

TEST_F(HeleAangifteTest, PensioenVultBelastbaarInkomenEnVerzamelinkomen)
{
    Alleenstaande("01061980", 30000);
    EXPECT_EQ(Item(0, 0, 418), 30000);
    EXPECT_EQ(Item(0, 0, 430), 30000);  // taxable income from work and home
    EXPECT_EQ(Item(0, 0, 444), 30000);  // collective income
    EXPECT_EQ(Item(0, 0, 417), 30000);
    EXPECT_EQ(Item(0, 0, 638), 30000);  // income for the general credit
    // Tax and premiums on it, less the credits: an amount is due.
    EXPECT_GT(Item(0, 0, 625), 0);
    EXPECT_GT(Item(0, 0, 503), 0);
    EXPECT_EQ(Item(0, 0, 505), Item(0, 0, 625) - Item(0, 0, 503));
    EXPECT_GT(Item(0, 0, 505), 0);
}

// The weeks of tax interest go to the item the tax interest reads; they do not
// lower the income for the general credit.
TEST_F(HeleAangifteTest, WekenBelastingrenteVerlagenHetInkomenNiet)
{
    Invoer(0, 6124) = 26;
    Alleenstaande("01061980", 30000);
    for (int s = 0; s <= 2; ++s) EXPECT_EQ(Item(s, 0, 650), 26) << s;
    EXPECT_EQ(Item(0, 0, 649), 0);
    EXPECT_EQ(Item(0, 0, 638), 30000);
    EXPECT_EQ(Item(0, 0, 481), 2302);
}

// The general credit of a person of state-pension age has no AOW part: for a
// pensioner all year it is the 2021 senior maximum of 1,469 less 3.093% of
// the income above 21,043; a person who reaches the age during the year keeps
// the AOW part for the months before it.
TEST_F(HeleAangifteTest, AlgemeneHeffingskortingNaarAOWLeeftijd)
{
    struct Geval {
        const char* geboren;
        int32_t korting;
    };
    for (const Geval& g : {Geval{"01011950", 1192}, {"01061980", 2302}}) {
        SetUp();
        Alleenstaande(g.geboren, 30000);
        EXPECT_EQ(Item(0, 0, 481), g.korting) << g.geboren;
    }

    // Born 1 March 1955: 66 years and 4 months on 1 July 2021.
    SetUp();
    Alleenstaande("01031955", 30000);
    const TRekenToestand& t = RekenToestand();
    ASSERT_EQ(t.AOWCode[0], 64);
    ASSERT_EQ(t.AOWMaand[0], 7);
    const THeffingskorting& k = Kortingtabel(0, 0)[hk::Algemeen];
    const int32_t verwacht = static_cast<int32_t>(k.Belasting + 0.999L) +
                             static_cast<int32_t>(k.AOW * 6 / 12 + k.Anw + k.Wlz + 0.999L);
    EXPECT_EQ(Item(0, 0, 481), verwacht);
    EXPECT_GT(Item(0, 0, 481), 1192);
    EXPECT_LT(Item(0, 0, 481), 2302);
}

}  // namespace
