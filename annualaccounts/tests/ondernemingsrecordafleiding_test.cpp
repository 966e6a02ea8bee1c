#include "annualaccounts/jaarstukmodel.h"
#include "annualaccounts/jaarstukoverzicht.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "annualaccounts/ondernemingsrecordafleiding.h"
#include "calc/rekenvariabelen.h"
#include "calc/winstoverdracht.h"
#include "jaarstukfixture.h"
#include "returndoc/persoonrecords.h"

namespace {

using ond::Figuur;

class OndernemingsrecordAfleidingTest : public JaarstukTest {
protected:
    TOnderneming o;
    // The areas are made anew by the fixture's set-up.
    static TJaarstukData& D() { return Jaarstukdata(); }
    // Recalculates as a save does, then derives.
    void Leid()
    {
        TelJaarstukOp();
        LeidOndernemingsrecordAf(o);
    }
};

TEST_F(OndernemingsrecordAfleidingTest, SoortEigenaarEnNiveau)
{
    LeegOndernemingsrecord(o.Link);
    o.Link.ZetTekst(252, 1, QStringLiteral("b"));
    o.Link.ZetTekst(233, 1, QStringLiteral("j"));
    for (int index : {57, 59, 60, 61}) o.Link.ZetInt32(Figuur(index), 7);
    D().ZetVeld(1, QStringLiteral("3"));
    D().ZetVeld(4, QStringLiteral("Maatschap De Eik"));
    Leid();
    EXPECT_EQ(o.Link.Int32(olr::Eigenaar), 2);
    EXPECT_EQ(o.Link.Tekst(233, 1), "a");
    EXPECT_EQ(o.Link.Tekst(olr::Naam, 40), "Maatschap De Eik");
    EXPECT_EQ(o.Link.Tekst(olr::Rechtsvorm, 2), "SV");
    // Field 14 was empty: the recalculation made it form 1.
    EXPECT_EQ(o.Link.Int32(Figuur(58)), 31);
    EXPECT_EQ(o.Link.Int32(304), 2);
    EXPECT_EQ(o.Link.Tekst(254, 1), "3");
    // Figures of other parts stay; the investment-deduction range is cleared.
    for (int index : {57, 59, 60}) EXPECT_EQ(o.Link.Int32(Figuur(index)), 7) << index;
    EXPECT_EQ(o.Link.Int32(Figuur(61)), 0);

    D().ZetVeld(1, QStringLiteral("1"));
    o.Link.ZetTekst(252, 1, QString());
    o.Link.ZetInt32(olr::Eigenaar, 1);
    Leid();
    EXPECT_EQ(o.Link.Tekst(252, 1), "p");
    EXPECT_EQ(o.Link.Tekst(olr::Rechtsvorm, 2), "EZ");
    EXPECT_EQ(o.Link.Int32(Figuur(58)), 1);
    EXPECT_EQ(o.Link.Int32(304), 1);
    EXPECT_EQ(o.Link.Tekst(254, 1), "1");
}

TEST_F(OndernemingsrecordAfleidingTest, BoekjaarControle)
{
    struct Geval {
        const char* begin;
        const char* einde;
        int32_t figuur;
    };
    for (const Geval& g : {Geval{"01012020", "31122021", 0}, {"01072021", "30062022", 10}, {"01012019", "31122021", 1},
                           {"31122021", "01012021", 100}}) {
        D().ZetVeld(2, QString::fromLatin1(g.begin));
        D().ZetVeld(3, QString::fromLatin1(g.einde));
        Leid();
        EXPECT_EQ(o.Link.Int32(Figuur(56)), g.figuur) << g.begin << '-' << g.einde;
    }
}

// Totals set after the recalculation, as the cards would give them.
TEST_F(OndernemingsrecordAfleidingTest, ReservesEnNegatieveBedragen)
{
    TelJaarstukOp();
    JaarstukTotaal(17174) = 100;  // equalisation reserve: previous balance,
    JaarstukTotaal(17175) = 150;  // additions
    JaarstukTotaal(17176) = 500;  // and withdrawals beyond both
    // Both amounts of one pair negative: counted once.
    JaarstukTotaal(17014) = -5;
    JaarstukTotaal(17017) = -3;
    JaarstukTotaal(17020) = -1;  // the fiscal end of the next pair
    JaarstukTotaal(17322) = -9;  // turnover, fiscal end
    LeidOndernemingsrecordAf(o);
    EXPECT_EQ(o.Link.Int32(Figuur(1)), 150);
    EXPECT_EQ(o.Link.Int32(Figuur(2)), 250);
    EXPECT_EQ(o.Link.Int32(Figuur(14)), 2);
    EXPECT_EQ(o.Link.Int32(Figuur(37)), 1);
    EXPECT_EQ(o.Link.Int32(Figuur(21)), 3);
}

// A provision with amounts needs a description on one of its cards; a
// description of blanks only is none.
TEST_F(OndernemingsrecordAfleidingTest, VoorzieningZonderOmschrijving)
{
    struct Geval {
        const char* code;
        int item;
        int figuur;
        const char* omschrijving;
        int32_t verwacht;
    };
    for (const Geval& g : {Geval{"1301.00", 17204, 8, "Garantie op verbouwingen", 0},
                           Geval{"1301.00", 17204, 8, "   ", 1}, Geval{"1306.00", 17210, 9, "Reorganisatie", 0},
                           Geval{"1306.00", 17210, 9, "  ", 1}}) {
        LeegJaarstukKaarten();
        TKaartenbak& bak = JaarstukGegevens().Kaarten;
        const int slot = bak.VolgendeVrij();
        bak.ZetVolgendeVrij(slot + 1);
        bak.ZetStatus(slot, 1);
        bak.Kaart(slot).ZetCode(QString::fromLatin1(g.code));
        bak.Kaart(slot).ZetOmschrijving(QString::fromLatin1(g.omschrijving));
        TelJaarstukOp();
        JaarstukTotaal(g.item + 2) = 500;  // fiscal end of the year
        LeidOndernemingsrecordAf(o);
        EXPECT_EQ(o.Link.Int32(Figuur(g.figuur)), g.verwacht) << g.code << " '" << g.omschrijving << "'";
    }
}

// The figures the accounts write into the link record reach the owners'
// inputs through the calculation's transfer: a sole proprietorship goes whole
// to its owner, a limited partnership of both persons is halved.
TEST_F(OndernemingsrecordAfleidingTest, FigurenBereikenDeAangifte)
{
    MaakPersoonRecords();
    MaakRekenvariabelen();
    struct Geval {
        const char* soort;
        const char* eigenaar;
        std::array<int32_t, 2> kapitaalEind;
        int ezInvoer;  // the sole proprietorship's inputs filled, or not
    };
    for (const Geval& g : {Geval{"1", "a", {50000, 0}, 1}, Geval{"2", "b", {25000, 25000}, 0}}) {
        ResetOndernemingen();
        TOnderneming& e = Ondernemingen().Onderneming(Ondernemingen().VoegToe(ib::TRecordBytes(ond::LinkRecordGrootte)));
        e.KoppelStatus = ond::KoppelingGekoppeld;
        e.Link.ZetTekst(252, 1, QString::fromLatin1(g.eigenaar));
        D().ZetVeld(1, QString::fromLatin1(g.soort));
        D().ZetVeld(4, QStringLiteral("Jansen"));
        TelJaarstukOp();
        D().Post(21035, 6) = 40000;  // fiscal capital, start and end
        D().Post(21035, 3) = 50000;
        D().Post(21031, 3) = 7000;   // reserves, of which old-age reserve
        D().Post(21030, 3) = 3000;
        D().Post(21030, 6) = 2500;
        D().Post(21022, 3) = 22000;  // result
        D().Post(21020, 3) = 90000;  // assets and liabilities at the end
        D().Post(21021, 3) = 90000;
        JaarstukTotaal(17175) = 150;   // equalisation reserve additions
        JaarstukTotaal(17193) = 300;   // reinvestment reserve additions
        JaarstukTotaal(17766) = 800;   // labour reward
        JaarstukTotaal(17199) = 1200;  // old-age reserve additions
        JaarstukTotaal(17200) = 200;   // and withdrawals
        LeidOndernemingsrecordAf(e);

        WisResultatenPerPersoon();

        const std::string geval = g.soort;
        for (int p = 0; p <= 1; ++p) {
            const auto up = static_cast<std::size_t>(p);
            const bool ez = g.ezInvoer && p == 0;
            const bool sv = !g.ezInvoer;
            EXPECT_EQ(Invoer(p, 6366), g.kapitaalEind[up]) << geval << p;
            EXPECT_EQ(Invoer(p, 6367), g.kapitaalEind[up] * 4 / 5) << geval << p;
            EXPECT_EQ(Invoer(p, 6374), g.kapitaalEind[up] * 11 / 25) << geval << p;
            EXPECT_EQ(Invoer(p, 6708), p == 0 || sv ? 1 : 0) << geval << p;
            EXPECT_EQ(Invoer(p, 6581), ez ? 50000 : 0) << geval << p;
            EXPECT_EQ(Invoer(p, 6582), ez ? 4000 : 0) << geval << p;
            EXPECT_EQ(Invoer(p, 6583), ez ? 2500 : 0) << geval << p;
            EXPECT_EQ(Invoer(p, 6523), ez ? 150 : 0) << geval << p;
            EXPECT_EQ(Invoer(p, 6527), ez ? 300 : 0) << geval << p;
            EXPECT_EQ(Invoer(p, 6535), ez ? 800 : 0) << geval << p;
            EXPECT_EQ(Invoer(p, 6550), ez ? 1200 : 0) << geval << p;
            EXPECT_EQ(Invoer(p, 6551), ez ? 200 : 0) << geval << p;
            EXPECT_EQ(Invoer(p, 6586), sv ? 25000 : 0) << geval << p;
            EXPECT_EQ(Invoer(p, 6552), sv ? 1200 : 0) << geval << p;
            ControleerWinstgegevensPersoon(p);
            EXPECT_FALSE(WinstGegevens().Vlaggen[up][9]) << geval << p;
        }
        EXPECT_EQ(Invoer(0, g.ezInvoer ? 6700 : 6702), 1) << geval;
    }
    ResetWinstGegevens();
    ResetRekenGegevens();
    VrijPersoonRecords();
}

}  // namespace

namespace {

// The overview of empty annual accounts: the header, the three balance lines
// and the result, each amount in a column of 10, and no negative categories.
TEST_F(OndernemingsrecordAfleidingTest, OverzichtVanLegeJaarstukken)
{
    Ondernemingen().NieuweOnderneming();
    const QStringList zonder = JaarstukOverzichtRegels();
    ASSERT_EQ(zonder.size(), 8);
    EXPECT_EQ(zonder[0], QString(14, ' ') + "            Dit jaar          Vorig jaar");
    EXPECT_TRUE(zonder[2].startsWith("Activa        ")) << zonder[2].toStdString();
    EXPECT_EQ(zonder[2].size(), 14 + 4 * 10);
    EXPECT_TRUE(zonder[6].startsWith("Resultaat     "));
}

}  // namespace
