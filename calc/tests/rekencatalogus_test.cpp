/*
 * Checks the two lookup catalogues: one links input numbers to their names in both directions, the
 * other links item numbers to rows with a meaning. The whole tables are walked for rules that must
 * hold for each row, then chosen entries are compared literally. Adding or removing a row means
 * changing the expected table size too.
 */
#include "calc/invoernummers.h"
#include "calc/rekenitemcatalogus.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

TEST(InvoerCatalogusTest, ConstantenUitDeTabel)
{
    // These are compile-time checks: a shifted constant stops the build before any test runs.
    static_assert(b_econWaarde1 == 6001);
    static_assert(b_WekenBelRente == 6124);
    static_assert(b_DocVjID == 6388);
    static_assert(b_PersoonID == 6389);
    static_assert(b_md_Teruggaaf == 6421);
    static_assert(TOT_bedrag == 6800);

    const auto tabel = InvoerCatalogus();
    ASSERT_EQ(tabel.size(), 632u);
    // Rising, unique, inside the input range; the 168 numbers without a name are gaps.
    for (std::size_t i = 0; i < tabel.size(); ++i) {
        EXPECT_GE(tabel[i].nummer, 6001);
        EXPECT_LE(tabel[i].nummer, 6800);
        if (i > 0) { EXPECT_LT(tabel[i - 1].nummer, tabel[i].nummer); }
    }
    std::set<std::string> namen;
    // insert reports false for a name already in the set. A duplicate would make the lookup from
    // name to number ambiguous.
    for (const auto& r : tabel) EXPECT_TRUE(namen.insert(r.naam).second) << r.naam;

    struct Geval {
        int nummer;
        const char* naam;
    };
    for (const Geval& g : {Geval{6004, "B_leeg"}, Geval{6043, "Nb_Andertarief1"}, Geval{6015, "b_DuitslandVerschil"},
                           Geval{6555, "x2015b_UrenOuder"}, Geval{6763, "b_LevensloopAfkoopZVW"}}) {
        EXPECT_EQ(InvoerNaam(g.nummer), QLatin1String(g.naam));
        EXPECT_EQ(InvoerNummer(QLatin1String(g.naam)), g.nummer);
    }
    // The first four numbers are gaps within the range, the last two lie just outside it. Both
    // kinds give an empty name and no error.
    for (int zonderNaam : {6005, 6052, 6298, 6799, 6000, 6801}) EXPECT_TRUE(InvoerNaam(zonderNaam).isEmpty()) << zonderNaam;
    EXPECT_EQ(InvoerNummer(QStringLiteral("b_wekenbelrente")), 0);  // exact spelling only
}

TEST(ItemCatalogusTest, RijenEnMeerdereBetekenissen)
{
    const auto tabel = RekenItemCatalogus();
    ASSERT_EQ(tabel.size(), 439u);
    for (const auto& r : tabel) {
        const std::vector<int> items = ItemsVanRij(r);
        EXPECT_FALSE(items.empty()) << r.items;
        for (int n : items) {
            EXPECT_GE(n, 1) << r.items;
            EXPECT_LE(n, 1000) << r.items;
        }
        EXPECT_GT(std::strlen(r.betekenis), 0u);
    }

    EXPECT_EQ(ItemsVanRij(tabel[0]), std::vector<int>{1});
    // A range includes both ends, so 229 to 239 is 11 items.
    EXPECT_EQ(ItemsVanRij({"229 to 239", "", ""}).size(), 11u);
    // Items keep the order in which the row writes them and are not sorted: 608 follows 684.
    EXPECT_EQ(ItemsVanRij({"680 to 684, 608, 688", "", ""}), (std::vector<int>{680, 681, 682, 683, 684, 608, 688}));

    // Item 21: the self-employed deduction, and the figure for the combination credit.
    const auto item21 = ItemBetekenissen(21);
    // An item may occur in several rows. They are returned in table order, which the indexes below
    // depend on.
    ASSERT_EQ(item21.size(), 2u);
    EXPECT_STREQ(item21[0]->betekenis, "self-employed deduction");
    EXPECT_STREQ(item21[1]->items, "462, 243, 417, 21");
    EXPECT_STREQ(item21[1]->onderdeel, "heffingskortingen");
    // Item 325 has rows of the drivers and of the assessment.
    EXPECT_EQ(ItemBetekenissen(325).size(), 2u);
    EXPECT_TRUE(ItemBetekenissen(7).empty());
}

}  // namespace
