#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/jaarstukdoostabel.h"
#include "annualaccounts/jaarstukkaarten.h"
#include "annualaccounts/jaarstukstaat.h"
#include "calc/fiscal/jaarstuktotalen.h"
#include "foundation/cp1252.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"
#include "print/tests/afdruktestbasis.h"
#include "voorbeeldregels.h"
#include "returndoc/kaartenbak.h"

namespace {

class JaarstukKaartenTest : public AfdrukTestBasis {
protected:
    void SetUp() override
    {
        AfdrukTestBasis::SetUp();
        ResetJaarstukGegevens();
        HerstelJaarstukStaatStaat();
        JaarstukDoostabel();
        JaarstukGegevens().Kaarten.Maak();
        AfdrukStaat().Linkermarge.clear();
        ZetVoorbeeldJob();
        OpenOutput();
    }
    void TearDown() override
    {
        SluitOutput();
        HerstelJaarstukStaatStaat();
        VrijJaarstukDoostabel();
        ResetJaarstukGegevens();
        AfdrukTestBasis::TearDown();
    }

    // Adds a used card (or one in another state) and answers its number.
    static TKaart& Kaart(const char* code, const char* omschrijving, std::initializer_list<int32_t> kolommen,
                         int16_t status = 1)
    {
        TKaartenbak& bak = JaarstukGegevens().Kaarten;
        const int slot = bak.VolgendeVrij();
        bak.ZetVolgendeVrij(slot + 1);
        bak.ZetStatus(slot, status);
        TKaart& k = bak.Kaart(slot);
        k.ZetCode(QString::fromLatin1(code));
        k.ZetOmschrijving(QString::fromLatin1(omschrijving));
        int kolom = 0;
        for (int32_t b : kolommen) k.ZetBedrag(++kolom, b);
        return k;
    }
    // The visible lines of the listing, trailing blanks removed, empty lines left out.
    static QStringList Regels()
    {
        LeegRegelBuffer();
        const QStringList regels = ZichtbareVoorbeeldRegels();
        AfdrukStaat().VoorbeeldRegels.clear();
        return regels;
    }
};

TEST_F(JaarstukKaartenTest, FiltersOpDeBedragkolommen)
{
    struct Geval {
        int filter;
        std::initializer_list<int32_t> kolommen;  // card columns 0, 1, 2, ...
        const char* omschrijving;
        bool voldoet;
    };
    const Geval gevallen[] = {
        {0, {}, "", true},
        {6, {0, 0, 0, 5}, "", true},
        {6, {0, 5}, "", true},
        {6, {0, 0, 0}, "Alleen tekst", true},
        {6, {1, 0, 0}, "Tekst met kolom 0", false},
        {6, {0, 0, 0}, "", false},
        {30, {0, 0, 0, 0, 0, 0, 0, 0, 0, 7}, "", true},
        {30, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}, "", true},
        {30, {7, 7, 7}, "", false},
        {40, {7}, "", true},
        {40, {0, 0, 0, 7}, "", true},
        {40, {0, 7, 7}, "", false},
    };
    for (const Geval& g : gevallen) {
        TKaart k;
        k.ZetOmschrijving(QString::fromLatin1(g.omschrijving));
        int kolom = 0;
        for (int32_t b : g.kolommen) k.ZetBedrag(++kolom, b);
        EXPECT_EQ(KaartVoldoetAanFilter(k, g.filter), g.voldoet) << g.filter << " " << g.omschrijving;
    }
}

// The cards of a box in card order under its title: description and second
// text as the label, the layout's columns, other codes and unused slots
// skipped.
TEST_F(JaarstukKaartenTest, KaartenVanEenCodeOnderDeTitel)
{
    Kaart("026.00", "Brand", {0, 0, 1500}).ZetOmschrijving2(QStringLiteral("Verzekeraar"));
    Kaart("101.00", "Andere code", {0, 0, 99});
    Kaart("026.00", "Oud", {0, 0, 77}, 0);
    Kaart("026.00", "Storm", {0, 0, 250}).ZetIndicator(QStringLiteral("j"));
    DrukCodeKaarten(QStringLiteral("026.00"), true, true, 0, 3, 55);
    EXPECT_EQ(JaarstukStaatStaat().GedrukteKaarten, 2);
    const QStringList r = Regels();
    ASSERT_EQ(r.size(), 3) << r.join('\n').toStdString();
    EXPECT_EQ(r[0], "Schadeloosstellingen buiten de winst");
    // The description padded to its column's width, then the second text.
    EXPECT_TRUE(r[1].startsWith("Brand" + QString(21, u' ') + "Verzekeraar")) << r[1].toStdString();
    EXPECT_TRUE(r[1].endsWith("1.500"));
    // The yes/no column just before the position minus 13.
    EXPECT_EQ(r[2].indexOf(u'j'), 42) << r[2].toStdString();
    EXPECT_TRUE(r[2].endsWith("250"));

    // A code without cards, or not in the box table, prints nothing.
    DrukCodeKaarten(QStringLiteral("038.00"), true, true, 0, 3, 55);
    DrukCodeKaarten(QStringLiteral("999.99"), true, true, 0, 3, 55);
    EXPECT_EQ(JaarstukStaatStaat().GedrukteKaarten, 0);
    EXPECT_TRUE(Regels().isEmpty());
    EXPECT_FALSE(GeenOmschrevenKaarten(QStringLiteral("026.00")));
    EXPECT_TRUE(GeenOmschrevenKaarten(QStringLiteral("038.00")));
    EXPECT_FALSE(GeenOmschrevenKaarten(QStringLiteral("999.99")));
    EXPECT_TRUE(BedragZonderOmschrijving(5, QStringLiteral("038.00")));
    EXPECT_FALSE(BedragZonderOmschrijving(0, QStringLiteral("038.00")));
}

// With a total and more than one card: addition rules and the box's item
// totals of the layout's columns. Filter 6 keeps a described card without
// amounts; filter 40 leaves it out, and a single card gets no total.
TEST_F(JaarstukKaartenTest, TotaalRegelOnderMeerdereKaarten)
{
    Kaart("1110.50", "Machine", {0, 100, 0, 40});
    Kaart("1110.50", "Auto", {0, 200, 0, 60});
    Kaart("1110.50", "Leeg", {});
    JaarstukTotaal(17697) = 300;
    JaarstukTotaal(17699) = 100;
    DrukCodeKaarten(QStringLiteral("1110.50"), false, true, 6, 12, 55);
    EXPECT_EQ(JaarstukStaatStaat().GedrukteKaarten, 3);
    QStringList r = Regels();
    ASSERT_EQ(r.size(), 5) << r.join('\n').toStdString();
    EXPECT_TRUE(r[0].startsWith("Machine") && r[0].endsWith("40         100")) << r[0].toStdString();
    EXPECT_TRUE(r[1].startsWith("Auto") && r[1].endsWith("60         200")) << r[1].toStdString();
    EXPECT_EQ(r[2], "Leeg");
    EXPECT_EQ(r[3].trimmed(), "+ --------- + ---------");
    EXPECT_TRUE(r[4].endsWith("100         300")) << r[4].toStdString();

    JaarstukGegevens().Kaarten.Kaart(2).ZetBedrag(4, 0);
    DrukCodeKaarten(QStringLiteral("1110.50"), false, true, 40, 40, 55);
    EXPECT_EQ(JaarstukStaatStaat().GedrukteKaarten, 1);
    r = Regels();
    ASSERT_EQ(r.size(), 1) << r.join('\n').toStdString();
    EXPECT_TRUE(r[0].startsWith("Machine") && r[0].endsWith(" 40")) << r[0].toStdString();
}

// A text box prints each card's text as a line; layout 35 prints a title
// line, the percentage, and only cards whose amounts do not cancel.
TEST_F(JaarstukKaartenTest, TekstvakEnAfschrijvingsLayout)
{
    Kaart("020.00", "Andere waardering van de voorraad", {});
    DrukCodeKaarten(QStringLiteral("020.00"), false, false, 0, 3, 55);
    EXPECT_EQ(Regels(), QStringList{"Andere waardering van de voorraad"});

    Kaart("1110.50", "Pand", {10, 500, 300});
    Kaart("1110.50", "Nul", {10, 500, -500});
    DrukCodeKaarten(QStringLiteral("1110.50"), false, false, 0, 35, 55);
    EXPECT_EQ(JaarstukStaatStaat().GedrukteKaarten, 2);
    const QStringList r = Regels();
    ASSERT_EQ(r.size(), 2) << r.join('\n').toStdString();
    EXPECT_TRUE(r[0].endsWith("Boekwst     Boekwrd")) << r[0].toStdString();
    EXPECT_TRUE(r[1].startsWith("Pand") && r[1].contains(" 10%") && r[1].endsWith("500         300")) << r[1].toStdString();
}

}  // namespace
