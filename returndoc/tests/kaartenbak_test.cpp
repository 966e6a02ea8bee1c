/*
 * Checks the card record, the test whether a card is filled in, and the store that holds the
 * cards. Amounts and texts are written through the card's setters and read back through Getbedrag,
 * the raw bytes or the getters. KaartIsIngevuld judges a card against a table row, so most of its
 * cases keep the card and change the row. Getbedrag and ZetHuidigeKaart work on one shared current
 * card, which the fixture resets along with the store.
 */
#include "returndoc/kaartenbak.h"

#include "foundation/tavfout.h"

#include <gtest/gtest.h>

namespace {

class KaartenbakTest : public ::testing::Test {
protected:
    void SetUp() override { ResetKaartenbak(); }
    void TearDown() override { ResetKaartenbak(); }

    // A row of box 0941.00 that shows only the amount columns given.
    static TCode Rij(std::initializer_list<int> kolommen)
    {
        TCode r;
        InitCode(r);
        r.Code = "0941.00";
        for (int k : kolommen) r.KolomLengte[k] = 9;
        return r;
    }
};

TEST_F(KaartenbakTest, GetbedragReadsTheCurrentCard)
{
    HuidigeKaart().ZetBedrag(0, -7);
    HuidigeKaart().ZetBedrag(18, 123456789);
    EXPECT_EQ(Getbedrag(0), -7);
    EXPECT_EQ(Getbedrag(18), 123456789);
    EXPECT_EQ(HuidigeKaart().Int32(kb::OffBedrag0), -7);
    // Amounts 1 to 18 lie one after the other, four bytes each, so amount 18 starts 17 * 4 = 68
    // bytes after the first. Amount 0 has a place of its own.
    EXPECT_EQ(HuidigeKaart().Int32(kb::OffBedragen + 17 * 4), 123456789);
    for (int fout : {19, -1}) {
        try {
            Getbedrag(fout);
            FAIL() << fout;
        } catch (const ETavFout& e) {
            EXPECT_EQ(e.Melding(), QString("Foutieve aanroep van Getbedrag: I = %1").arg(fout));
        }
    }
    // Clearing sets every byte of the record to zero, not only the fields that have setters.
    LeegKaart(HuidigeKaart());
    EXPECT_EQ(HuidigeKaart().Bytes(), QByteArray(kb::KaartGrootte, '\0'));
}

TEST_F(KaartenbakTest, KaartIsIngevuldLooksOnlyAtFieldsTheBoxUses)
{
    TKaart kaart;
    // 256 has a zero low byte, so a check that looked at one byte of the amount would miss it.
    kaart.ZetBedrag(3, 256);
    EXPECT_FALSE(KaartIsIngevuld(kaart, Rij({3})));  // no code: never filled

    kaart.ZetCode("0941.00");
    EXPECT_TRUE(KaartIsIngevuld(kaart, Rij({3})));
    EXPECT_FALSE(KaartIsIngevuld(kaart, Rij({1, 2})));
    TCode verborgen = Rij({});
    // The column has length 0, but its item number is enough to make the amount count.
    verborgen.ItemNummers[3] = 1423;  // a hidden column that is totalled
    EXPECT_TRUE(KaartIsIngevuld(kaart, verborgen));

    // Texts count only where the row shows their column.
    TKaart tekst;
    tekst.ZetCode("0941.00");
    tekst.ZetOmschrijving2("NLD");
    TCode r = Rij({});
    EXPECT_FALSE(KaartIsIngevuld(tekst, r));
    r.TekstLengte = 3;
    EXPECT_TRUE(KaartIsIngevuld(tekst, r));
    tekst.ZetOmschrijving2("");
    tekst.ZetPlaats("Delft");
    EXPECT_FALSE(KaartIsIngevuld(tekst, r));
    // The place name was ignored a moment ago; a location kind other than 0 in the row makes it
    // count.
    r.Locatie = 1;
    EXPECT_TRUE(KaartIsIngevuld(tekst, r));

    // The first date column holds the second period text, the second date
    // column the first.
    TKaart datum;
    datum.ZetCode("0941.00");
    datum.ZetPeriode2("14032005");
    TCode d = Rij({});
    d.DatumSoort = 1;
    EXPECT_TRUE(KaartIsIngevuld(datum, d));
    d.DatumSoort = 0;
    d.Datum2Soort = 4;
    EXPECT_FALSE(KaartIsIngevuld(datum, d));
    datum.ZetPeriode2("");
    // One character is enough: the text need not be a complete date.
    datum.ZetPeriode1("T");
    EXPECT_TRUE(KaartIsIngevuld(datum, d));

    // Against a row without code any text or amount counts.
    TCode leeg;
    InitCode(leeg);
    // The code check is skipped for a row without code; two different codes, as below, throw.
    EXPECT_TRUE(KaartIsIngevuld(kaart, leeg));

    TCode ander = Rij({3});
    ander.Code = "0110.00";
    try {
        KaartIsIngevuld(kaart, ander);
        FAIL();
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), "KaartIsIngevuld: 0941.00 <> 0110.00");
    }
}

TEST_F(KaartenbakTest, StoreIsAllocatedClearedAndReleased)
{
    TKaartenbak& bak = Kaartenbak();
    // Before Maak there are no slots, so even slot 1 is out of range.
    EXPECT_THROW(bak.Kaart(1), ERangeError);
    bak.Maak();
    EXPECT_EQ(bak.Capaciteit(), 1600);
    EXPECT_EQ(bak.VolgendeVrij(), 1);
    bak.Kaart(1600).ZetCode("0110.00");
    bak.ZetStatus(1600, 1);
    // With the last slot taken the next free number is 1601, one past the capacity: a valid
    // number, but not a valid slot.
    bak.ZetVolgendeVrij(1601);
    EXPECT_THROW(bak.Kaart(1601), ERangeError);
    EXPECT_THROW(bak.Kaart(0), ERangeError);
    bak.Wis();
    EXPECT_EQ(bak.Status(1600), 0);
    EXPECT_TRUE(bak.Kaart(1600).Code().isEmpty());
    EXPECT_EQ(bak.VolgendeVrij(), 1);
    bak.Vrij();
    EXPECT_FALSE(bak.Aangemaakt());
}

TEST_F(KaartenbakTest, OldLayoutCardsAreConverted)
{
    TKaart bron;
    bron.ZetCode("0110.00");
    bron.ZetLetter("E");
    bron.ZetBedrag(2, 4000);
    bron.ZetIndicator("J");
    bron.ZetOmschrijving("Werkgever BV");
    bron.ZetOmschrijving2("tweede");
    // The old record is taken as the first part of the new one, so it lacks the fields that lie
    // beyond OudeKaartGrootte.
    const QByteArray oud = bron.Bytes().left(kb::OudeKaartGrootte);

    // Left in the current card to show that the conversion clears fields the old record does not
    // have.
    HuidigeKaart().ZetStraat("blijft niet");
    ZetHuidigeKaart(oud, 0);
    EXPECT_EQ(HuidigeKaart().Code(), "0110.00");
    EXPECT_EQ(HuidigeKaart().Letter(), "E");
    EXPECT_EQ(HuidigeKaart().Merk(), "*");
    EXPECT_EQ(Getbedrag(2), 4000);
    EXPECT_EQ(HuidigeKaart().Indicator(), "J");
    EXPECT_EQ(HuidigeKaart().Omschrijving(), "Werkgever BV");
    EXPECT_TRUE(HuidigeKaart().Straat().isEmpty());

    // A long text of a description-only box is taken whole.
    TKaart lang;
    lang.ZetCode("0801.00");
    const QString tekst = QString(70, u'x');
    lang.ZetLangeOmschrijving(tekst);
    ZetHuidigeKaart(lang.Bytes().left(kb::OudeKaartGrootte), 0);
    EXPECT_EQ(HuidigeKaart().LangeOmschrijving(), tekst);
    // In the annual-accounts variant 0801.00 is an ordinary box.
    ZetHuidigeKaart(lang.Bytes().left(kb::OudeKaartGrootte), 1);
    // Same bytes, other variant: the description is read as an ordinary field and stops at 40 of
    // the 70 characters.
    EXPECT_EQ(HuidigeKaart().Omschrijving(), QString(40, u'x'));
}

}  // namespace
