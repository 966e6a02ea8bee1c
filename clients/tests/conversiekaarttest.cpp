// Converting last year's box cards by code and take-over level.
#include "clients/conversiekaart.h"
#include "foundation/tavfout.h"
#include "returndoc/doostabel.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/tcode.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Builds a card with every tested text filled and 100 * n in columns 1 to 18, so that an amount on
// the new card points back to its old column.
TKaart OudeKaart(const char* code)
{
    TKaart k;
    k.ZetCode(QString::fromLatin1(code));
    k.ZetLetter(QStringLiteral("A"));
    k.ZetIndicator(QStringLiteral("x"));
    k.ZetOmschrijving(QStringLiteral("Omschrijving vorig jaar"));
    k.ZetOmschrijving2(QStringLiteral("Tweede tekst"));
    k.ZetPeriode2(QStringLiteral("0101-3112"));
    k.ZetStraat(QStringLiteral("Bank NV"));
    for (int n = 1; n <= 18; ++n)
        k.ZetBedrag(n, 100 * n);
    return k;
}

// Builds a box table row in which only the listed columns have a width, which counts as being in
// use. Texts may be 40 long, so the standard description is not cut.
TCode Rij(std::initializer_list<int> kolommen)
{
    TCode r;
    r.OmschrijvingLengte = 40;
    r.DatumSoort = 2;
    for (int n : kolommen)
        r.KolomLengte[n] = 10;
    return r;
}

// The total and the number of distinct codes are both 36; a code listed twice would leave the set
// smaller than the count. The set holds std::string so that codes are compared by content and not
// by pointer.
TEST(ConversieKaart, TabelIsCompleet)
{
    std::set<std::string> codes;
    int aantal = 0;
    for (const TKaartConversieRegel& r : KaartConversieRegels())
        for (const char* c : r.codes) {
            codes.insert(c);
            ++aantal;
        }
    EXPECT_EQ(KaartConversieRegels().size(), 12u);
    EXPECT_EQ(aantal, 36);
    EXPECT_EQ(codes.size(), 36u);  // no code in two rules
}

// Columns 1..8 of the new card per code and level; "-" = the card is dropped.
TEST(ConversieKaart, BedragenPerCodeEnNiveau)
{
    struct Geval {
        const char* code;
        int niveau;
        // Matters for codes that take over columns as they stand: 0941.00 with only 2 and 5 in use
        // keeps 200 and 500 and loses the rest.
        std::initializer_list<int> kolommenInGebruik;
        std::array<int32_t, 8> verwacht;  // columns 1..8
        bool weg;
    };
    // Code and level decide together. 0520.00 is dropped at level 1 but keeps its 100 at level 2,
    // and 3040.00 gains column 5 at level 2. Several codes fill columns although the row has none
    // in use, so their moves do not depend on the widths; 1110.00 puts 500 in column 1 and 100 in
    // column 4. 1471.00 keeps its card but no amounts.
    const Geval gevallen[] = {
        {"1450.00", 2, {}, {}, true},
        {"1450.00", 1, {}, {}, true},
        {"0520.00", 1, {}, {}, true},
        {"0520.00", 2, {1}, {100, 0, 0, 0, 0, 0, 0, 0}, false},
        {"0941.00", 1, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {100, 200, 300, 400, 500, 600, 700, 800}, false},
        {"0941.00", 1, {2, 5}, {0, 200, 0, 0, 500, 0, 0, 0}, false},
        {"0100.00", 1, {1, 2}, {0, 0, 0, 0, 0, 0, 0, 0}, false},
        {"3040.00", 1, {}, {0, 0, 0, 0, 0, 1100, 1200, 0}, false},
        {"3040.00", 2, {}, {0, 0, 0, 0, 500, 1100, 1200, 0}, false},
        {"3010.00", 2, {}, {100, 300, 0, 400, 0, 0, 0, 0}, false},
        {"1110.00", 1, {}, {500, 200, 0, 100, 0, 0, 0, 0}, false},
        {"4131.00", 1, {}, {0, 0, 0, 0, 0, 900, 1000, 0}, false},
        {"1150.00", 2, {}, {0, 200, 300, 100, 0, 0, 0, 0}, false},
        {"0820.10", 1, {}, {100, 0, 0, 400, 0, 0, 0, 800}, false},
        {"1471.00", 1, {}, {}, false},
    };
    for (const Geval& g : gevallen) {
        TKaart nieuw;
        const bool gehouden = ConverteerKaart(OudeKaart(g.code), Rij(g.kolommenInGebruik), g.niveau, nieuw);
        // A false result means the card is dropped; the new card is then not looked at.
        ASSERT_EQ(gehouden, !g.weg) << g.code << " niveau " << g.niveau;
        if (!gehouden)
            continue;
        for (int n = 1; n <= 8; ++n)
            EXPECT_EQ(nieuw.Bedrag(n), g.verwacht[n - 1]) << g.code << " niveau " << g.niveau << " kolom " << n;
        // Old column 11 held 1100. It may move, as 3040.00 shows with 1100 in column 6, but
        // nothing may stay in column 11 itself.
        EXPECT_EQ(nieuw.Bedrag(11), 0) << g.code;
        EXPECT_EQ(nieuw.Merk(), QStringLiteral("*"));
        EXPECT_EQ(nieuw.Letter(), QStringLiteral("A"));
        EXPECT_EQ(nieuw.Indicator(), QStringLiteral("x"));
    }
}

TEST(ConversieKaart, TekstenPeriodeEnRelatie)
{
    // The same target card is used for all conversions in this test, so an expected empty text
    // also shows that nothing of the previous result is left in it.
    TKaart nieuw;
    TKaart oud = OudeKaart("1110.00");
    oud.ZetPeriode2(QStringLiteral("0101-3006"));
    EXPECT_FALSE(ConverteerKaart(oud, Rij({}), 2, nieuw));  // a period not ending on 31 December
    oud.ZetPeriode2(QStringLiteral("0103-3112"));
    ASSERT_TRUE(ConverteerKaart(oud, Rij({}), 1, nieuw));
    // A period that starts later but runs to the end of the year is taken over as a full year:
    // 0103 becomes 0101.
    EXPECT_EQ(nieuw.Periode2(), QStringLiteral("0101-3112"));
    EXPECT_EQ(nieuw.Straat(), QStringLiteral("Bank NV"));

    // The description is cut to the width of the new row: five characters leave "Omsch".
    TCode kort = Rij({});
    kort.OmschrijvingLengte = 5;
    kort.TekstLengte = 30;
    ASSERT_TRUE(ConverteerKaart(OudeKaart("0100.00"), kort, 2, nieuw));
    EXPECT_EQ(nieuw.Omschrijving(), QStringLiteral("Omsch"));
    EXPECT_EQ(nieuw.Omschrijving2(), QStringLiteral("Tweede tekst"));
    EXPECT_EQ(nieuw.Straat(), QString());  // no relation for this code
    // The row is the same as for 0100.00, so it is the code that makes the second description
    // disappear here.
    ASSERT_TRUE(ConverteerKaart(OudeKaart("3022.00"), kort, 2, nieuw));
    EXPECT_EQ(nieuw.Omschrijving2(), QString());

    // The first date column holds the second period text, the second date
    // column the first: each is taken over only where the new row shows it.
    TKaart datums = OudeKaart("1433.00");
    datums.ZetPeriode1(QStringLiteral("T"));
    datums.ZetPeriode2(QStringLiteral("14032005"));
    TCode eenDatum = Rij({});
    eenDatum.DatumSoort = 1;
    ASSERT_TRUE(ConverteerKaart(datums, eenDatum, 1, nieuw));
    EXPECT_EQ(nieuw.Periode2(), QStringLiteral("14032005"));
    EXPECT_EQ(nieuw.Periode1(), QString());
    // The mirror image of the row above: no first date column, but a second one, so now only the
    // first period text may come along.
    TCode tweedeDatum = Rij({});
    tweedeDatum.DatumSoort = 0;
    tweedeDatum.Datum2Soort = 4;
    ASSERT_TRUE(ConverteerKaart(datums, tweedeDatum, 1, nieuw));
    EXPECT_EQ(nieuw.Periode1(), QStringLiteral("T"));
    EXPECT_EQ(nieuw.Periode2(), QString());

    // A take-over level of 3 is refused with an exception and not treated as the highest known
    // level.
    EXPECT_THROW(Converteerbedragen(3, QStringLiteral("0941.00")), ETavFout);
}

}  // namespace

namespace {

// Runs the conversion over the global card store, which needs the box table to look up the row of
// a code. Both are reset before and after, so no cards leak into other tests.
class ConversieKaartenbak : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetKaartenbak();
        Kaartenbak().Maak();
        BouwDoostabel();
    }
    void TearDown() override
    {
        ResetDoostabel();
        ResetKaartenbak();
    }
    // Puts a card in the next free slot and marks it as occupied. The free pointer has to be moved
    // on here, or the next card would land in the same slot.
    int Kaart(const char* code)
    {
        const int slot = Kaartenbak().VolgendeVrij();
        Kaartenbak().Kaart(slot) = OudeKaart(code);
        Kaartenbak().ZetStatus(slot, 1);
        Kaartenbak().ZetVolgendeVrij(slot + 1);
        return slot;
    }
};

// Level 1 empties the slot of a dropped code and of a code without a row in the box table, but
// leaves the kept card in its own slot without closing the gaps.
TEST_F(ConversieKaartenbak, SlotsPerNiveau)
{
    const int weg = Kaart("1450.00");
    const int onbekend = Kaart("9999.99");
    const int houden = Kaart("0941.00");
    ConverteerKaarten(1);
    EXPECT_EQ(Kaartenbak().Status(weg), 0);
    EXPECT_EQ(Kaartenbak().Kaart(weg).Code(), QString());
    EXPECT_EQ(Kaartenbak().Status(onbekend), 0);
    EXPECT_EQ(Kaartenbak().Status(houden), 1);
    EXPECT_EQ(Kaartenbak().Kaart(houden).Merk(), QStringLiteral("*"));

    // Level 0 takes over no cards at all: even the card just converted goes, and the free pointer
    // returns to 1, the first slot.
    ConverteerKaarten(0);
    EXPECT_EQ(Kaartenbak().Status(houden), 0);
    EXPECT_EQ(Kaartenbak().VolgendeVrij(), 1);
}

}  // namespace
