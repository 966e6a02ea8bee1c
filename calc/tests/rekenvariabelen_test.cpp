/*
 * Pins down the memory layout, stream format, bounds checks and lifetime of the global calculation
 * stores. Items, inputs and code totals are reached through accessor functions that return
 * references, while the streams use their own element order and must convert on the way in and
 * out. The store has to be allocated before use, and the tests separate what a new allocation, a
 * clearing and a release each leave behind.
 */
#include "calc/rekenvariabelen.h"

#include "foundation/recordbytes.h"

#include <gtest/gtest.h>

namespace {

// The fixture resets but doesn't allocate, because some tests need to start without a store. A
// test that uses items calls MaakRekenvariabelen itself.
class RekenvariabelenTest : public ::testing::Test {
protected:
    void SetUp() override { ResetRekenGegevens(); }
    void TearDown() override { ResetRekenGegevens(); }
};

TEST_F(RekenvariabelenTest, LayoutEnAdressering)
{
    // 3 sections of 12 blocks with 1000 items of 4 bytes make 144000 bytes. In the same way 2
    // persons with 800 inputs take 6400 bytes, and 8 letters with 801 totals take 25632.
    EXPECT_EQ(sizeof(TRekenvariabelen), 144000u);
    EXPECT_EQ(rv::AantalBytes, 144000u);
    EXPECT_EQ(rv::InvoerBytes, 6400u);
    EXPECT_EQ(rv::CodetotalenBytes, 25632u);

    struct Geval {
        int s, b, n, index;
    };
    // In memory the item number varies slowest: the index is (n - 1) * 36 + s * 12 + b. For
    // section 2, block 3, item 399 that is 398 * 36 + 27.
    for (const Geval& g : {Geval{0, 0, 1, 0}, Geval{0, 0, 1000, 999 * 36}, Geval{0, 1, 1, 1}, Geval{1, 0, 1, 12},
                           Geval{2, 11, 1000, 35999}, Geval{2, 3, 399, 398 * 36 + 2 * 12 + 3}})
        EXPECT_EQ(TRekenvariabelen::Index(g.s, g.b, g.n), g.index) << g.s << "/" << g.b << "/" << g.n;

    // Inputs are laid out person by person, so person 1 starts at 800. Code totals run the other
    // way: the eight letters of one number lie together, and 1001 for letter 0 is at index 8.
    EXPECT_EQ(TInvoervariabelen::Index(0, 6001), 0);
    EXPECT_EQ(TInvoervariabelen::Index(1, 6001), 800);
    EXPECT_EQ(TInvoervariabelen::Index(1, 6800), 1599);
    EXPECT_EQ(TCodetotalen::Index(0, 1000), 0);
    EXPECT_EQ(TCodetotalen::Index(7, 1800), 6407);
    EXPECT_EQ(TCodetotalen::Index(1, 1000), 1);
    EXPECT_EQ(TCodetotalen::Index(0, 1001), 8);

    // The accessor writes the element the layout names.
    MaakRekenvariabelen();
    Item(1, 2, 3) = 42;
    EXPECT_EQ(Rekenvariabelen().Data()[2 * 36 + 12 + 2], 42);
    // The return stream keeps the order section, block, item.
    QByteArray stroom = Rekenvariabelen().NaarStroom();
    ASSERT_EQ(stroom.size(), 144000);
    EXPECT_EQ(stroom.count('\0'), 144000 - 1);
    // In the stream the item varies fastest, so item 3 of section 1, block 2 is element 12000 +
    // 2000 + 2. In memory the same item is element 86, so the raw array can't be written out as it
    // stands.
    EXPECT_EQ(stroom[4 * (12000 + 2000 + 2)], 42);
    stroom[4 * (12000 + 2000 + 2)] = 0;
    stroom[4 * (2 * 12000 + 11 * 1000 + 999) + 3] = 1;  // little-endian: 1 << 24
    Rekenvariabelen().UitStroom(stroom);
    EXPECT_EQ(Item(1, 2, 3), 0);
    EXPECT_EQ(Item(2, 11, 1000), 1 << 24);
    // The length is checked before anything is stored: after the failed read the item still has
    // its old value.
    EXPECT_THROW(Rekenvariabelen().UitStroom(stroom.left(100)), ERangeError);
    EXPECT_EQ(Item(2, 11, 1000), 1 << 24);

    // The code totals are stored owner letter by owner letter.
    Codetotaal(5, 1800) = 77;
    Codetotaal(0, 1001) = -2;
    QByteArray totalen = Codetotalen().NaarStroom();
    ASSERT_EQ(totalen.size(), 25632);
    // A letter takes 801 consecutive totals in the stream, so letter 5, number 1800 is element 5 *
    // 801 + 800.
    EXPECT_EQ(ib::LeesInt32(totalen.constData() + 4 * (5 * 801 + 800)), 77);
    EXPECT_EQ(ib::LeesInt32(totalen.constData() + 4 * 1), -2);
    totalen[4 * (3 * 801 + 7)] = 9;
    Codetotalen().UitStroom(totalen);
    EXPECT_EQ(Codetotaal(3, 1007), 9);
    EXPECT_EQ(Codetotaal(5, 1800), 77);
    Invoer(1, 6124) = 7;
    EXPECT_EQ(Invoervariabelen().Data()[800 + 123], 7);
}

TEST_F(RekenvariabelenTest, BuitenBereikGeeftBereikfout)
{
    MaakRekenvariabelen();
    struct Geval {
        int s, b, n;
    };
    // Each index needs its own check. Block 12 in section 0 would compute to index 12, a valid
    // element that belongs to section 1, block 0, so a test on the final index alone would miss
    // it.
    for (const Geval& g : {Geval{0, 0, 0}, Geval{0, 0, 1001}, Geval{0, 12, 1}, Geval{3, 0, 1}, Geval{-1, 0, 1},
                           Geval{0, -1, 1}})
        EXPECT_THROW(Item(g.s, g.b, g.n), ERangeError) << g.s << "/" << g.b << "/" << g.n;
    for (int i : {6000, 6801}) EXPECT_THROW(Invoer(0, i), ERangeError) << i;
    EXPECT_THROW(Invoer(2, 6001), ERangeError);
    EXPECT_THROW(Codetotaal(8, 1001), ERangeError);
    EXPECT_THROW(Codetotaal(0, 999), ERangeError);
    EXPECT_THROW(Codetotaal(0, 1801), ERangeError);

    // The error carries a Dutch message for the user action's error report.
    try {
        // The range error is caught here through ETavFout, so handlers for that base type also
        // cover bad indexes.
        Item(0, 12, 1);
        FAIL();
    } catch (const ETavFout& e) {
        EXPECT_TRUE(e.Melding().startsWith(QStringLiteral("Bereikfout"))) << e.what();
    }
}

TEST_F(RekenvariabelenTest, MaakBewaartInhoudEnWistBewaarArrays)
{
    EXPECT_FALSE(RekenvariabelenAangemaakt());
    MaakRekenvariabelen();
    ASSERT_TRUE(RekenvariabelenAangemaakt());
    EXPECT_EQ(Item(2, 11, 1000), 0);
    Item(0, 0, 3) = 10;
    RekenvariabelenKopie()(1, 1, 1) = 5;
    RekenGegevens().Bewaard.PersoonResultaat(2, 210) = 9;
    RekenGegevens().Bewaard.KgbMaand(1, 12, 9) = 4;
    RekenGegevens().Bewaard.OudZijblok[1799] = 1;

    // A second allocation call keeps the items and the copy but empties the saved arrays, so it is
    // not a call without effect.
    MaakRekenvariabelen();
    EXPECT_EQ(Item(0, 0, 3), 10);
    EXPECT_EQ(RekenvariabelenKopie()(1, 1, 1), 5);
    EXPECT_EQ(RekenGegevens().Bewaard.PersoonResultaat(2, 210), 0);
    EXPECT_EQ(RekenGegevens().Bewaard.KgbMaand(1, 12, 9), 0);
    EXPECT_EQ(RekenGegevens().Bewaard.OudZijblok[1799], 0);
}

TEST_F(RekenvariabelenTest, WisRekenvariabelenWistStoreEnZijArraysNietInvoer)
{
    MaakRekenvariabelen();
    TRekenGegevens& g = RekenGegevens();
    // Every element is made non-zero, so that a clearing which skips a part of the store can't
    // pass.
    std::fill_n(g.Store->Data(), rv::AantalElementen, 1);
    RekenvariabelenKopie()(0, 0, 1) = 3;
    Invoer(0, 6001) = 11;
    Codetotaal(0, 1001) = 12;
    g.Codetotalen.Leeftijd[0] = 40;
    g.Bewaard.KgbMaandbedrag(0, 1) = 1.5L;
    g.Zij.Percentage(2, 11, 10) = 0.5L;
    g.Zij.PremiePeriodes[1].Periode1 = QStringLiteral("0101-3112");
    g.Zij.VariantRij(2, 2).Actief = true;
    g.Zij.VariantLijst[3].Naam = QStringLiteral("Samen");
    g.Zij.SectieBlokKeuze(1, 2, 3) = 8;
    g.Zij.PrintBlokken.Buitenlandblok[1] = 9;
    g.Zij.Box3Methodeteksten[0] = QStringLiteral("= wet");
    g.Zij.Box3MethodeVlaggen[0] = true;
    g.Toestand.Verzilveringsvlag = true;
    g.Toestand.GecombineerdeCijfers = true;
    int werkArrayGewist = 0;
    // The callbacks count differently to tell the outcomes apart: 10 means the second replaced the
    // first under the same name, 11 would mean that both ran, and 1 that the first was kept.
    g.RegistreerWerkArrays(QStringLiteral("proef"), [&] { ++werkArrayGewist; });
    g.RegistreerWerkArrays(QStringLiteral("proef"), [&] { werkArrayGewist += 10; });

    WisRekenvariabelen();

    EXPECT_TRUE(std::all_of(g.Store->Data(), g.Store->Data() + rv::AantalElementen, [](int32_t v) { return v == 0; }));
    EXPECT_EQ(werkArrayGewist, 10);  // the second registration replaced the first
    EXPECT_EQ(g.Zij.Percentage(2, 11, 10), 0);
    EXPECT_TRUE(g.Zij.PremiePeriodes[1].Periode1.isEmpty());
    EXPECT_FALSE(g.Zij.VariantRij(2, 2).Actief);
    EXPECT_TRUE(g.Zij.VariantLijst[3].Naam.isEmpty());
    EXPECT_EQ(g.Zij.SectieBlokKeuze(1, 2, 3), 0);
    EXPECT_EQ(g.Zij.PrintBlokken.Buitenlandblok[1], 0);
    EXPECT_TRUE(g.Zij.Box3Methodeteksten[0].isEmpty());
    EXPECT_FALSE(g.Toestand.Verzilveringsvlag);
    EXPECT_FALSE(g.Toestand.GecombineerdeCijfers);
    // Not cleared by a recalculation.
    EXPECT_TRUE(g.Zij.Box3MethodeVlaggen[0]);
    EXPECT_EQ(RekenvariabelenKopie()(0, 0, 1), 3);
    EXPECT_EQ(Invoer(0, 6001), 11);
    EXPECT_EQ(Codetotaal(0, 1001), 12);
    EXPECT_EQ(g.Codetotalen.Leeftijd[0], 40);
    EXPECT_EQ(g.Bewaard.KgbMaandbedrag(0, 1), 1.5L);
}

TEST_F(RekenvariabelenTest, NietAangemaaktGeeftFoutZonderStoppen)
{
    // Clearing or reading a store that was never allocated raises an error for
    // the user action instead of ending the program.
    EXPECT_THROW(WisRekenvariabelen(), ETavFout);
    EXPECT_THROW(Item(0, 0, 1), ETavFout);
    EXPECT_THROW(RekenvariabelenKopie(), ETavFout);
    try {
        WisRekenvariabelen();
    } catch (const ETavFout& e) {
        EXPECT_TRUE(e.Melding().startsWith(QStringLiteral("WisRekenvariabelen"))) << e.what();
    }

    MaakRekenvariabelen();
    Item(0, 0, 1) = 1;
    // After the release the store counts as not allocated, and clearing it raises the same error
    // as before the first allocation.
    VrijRekenvariabelen();
    EXPECT_FALSE(RekenvariabelenAangemaakt());
    EXPECT_THROW(WisRekenvariabelen(), ETavFout);
    VrijRekenvariabelen();  // twice is harmless
    MaakRekenvariabelen();
    EXPECT_EQ(Item(0, 0, 1), 0);  // a new store starts empty
}

}  // namespace
