#include "controls/keuzecontrols.h"

#include "foundation/tavfout.h"

#include <gtest/gtest.h>

TEST(KeuzeControls, ItemLetter)
{
    EXPECT_EQ(ItemLetter(QStringLiteral("Ja")), u'j');
    EXPECT_EQ(ItemLetter(QStringLiteral("&Onbekend")), u'o');
    EXPECT_EQ(ItemLetter(QStringLiteral("Ge&huwd")), u'h');
    EXPECT_EQ(ItemLetter(QStringLiteral("\u00c9\u00e9n")), QChar(0xC9));  // only A to Z are lower-cased
    EXPECT_TRUE(ItemLetter(QString()).isNull());
}

TEST(KeuzeControls, GelijkeBreedtesHorizontaal)
{
    TRadioLayoutInvoer in;
    in.CaptionBreedtes = {20, 30, 40};
    in.GroepBreedte = 130;
    in.GroepHoogte = 20;
    in.TekstHoogte = 14;
    TRadioLayout uit = BerekenRadioLayout(in, false);
    ASSERT_EQ(uit.Knoppen.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(uit.Knoppen[i].x(), 8 + 40 * i);
        EXPECT_EQ(uit.Knoppen[i].width(), 40);
        EXPECT_EQ(uit.Knoppen[i].y(), 3);  // (20 - 14 + 1) div 2
    }
    EXPECT_FALSE(uit.Passen);  // nothing is refitted

    // Refitted, the group widens to the larger of the captions side by side
    // (8 + the sum of caption + 34) and n equal parts of the widest caption
    // with its circle (10 + n * (widest + circle)); a group wide enough keeps
    // its width; the height stays.
    const struct {
        int groep, rondje, breedte;
    } gevallen[] = {{130, 20, 8 + 90 + 3 * 34}, {130, 40, 10 + 3 * (40 + 40)}, {300, 20, 300}};
    for (const auto& g : gevallen) {
        in.GroepBreedte = g.groep;
        in.RondjeBreedte = g.rondje;
        uit = BerekenRadioLayout(in, true);
        EXPECT_TRUE(uit.Passen);
        EXPECT_EQ(uit.Maat, QSize(g.breedte, 20)) << g.groep << ' ' << g.rondje;
        const int w = (g.breedte - 10) / 3;
        EXPECT_EQ(uit.Knoppen[2], QRect(8 + 2 * w, 3, w, 14)) << g.groep << ' ' << g.rondje;
    }
}

TEST(KeuzeControls, KolommenEnTerugvalNaarHorizontaal)
{
    TRadioLayoutInvoer in;
    in.OldHorzSizingMethod = false;
    in.BreedteX = 5;
    in.HoogteMg = 10;
    in.GapHorz = 2;
    in.GapVert = 2;
    in.Arrangement = baThreeCols;
    in.CaptionBreedtes = {10, 10, 10};
    EXPECT_EQ(BerekenRadioLayout(in, true).Gebruikt, baHorizontal);  // three items in three columns
    in.CaptionBreedtes.assign(7, 10);
    TRadioLayout uit = BerekenRadioLayout(in, true);
    EXPECT_EQ(uit.Gebruikt, baThreeCols);
    // W = 10 + 2*5 + 12 + 2 = 34; columns of 3, 3 and 1 at x 2, 34 and 68.
    const int xs[] = {2, 2, 2, 34, 34, 34, 68};
    const int ys[] = {2, 14, 26, 2, 14, 26, 2};  // 1 + half the gap, then H + gap per row
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(uit.Knoppen[i].x(), xs[i]) << i;
        EXPECT_EQ(uit.Knoppen[i].y(), ys[i]) << i;
    }
    EXPECT_EQ(uit.Maat, QSize(2 + 3 * 34 + 1, 37 + 2 + 1));

    in.Arrangement = baTwoCols;
    in.CaptionBreedtes.assign(5, 10);
    uit = BerekenRadioLayout(in, true);
    EXPECT_EQ(uit.Knoppen[2].x(), 2);  // items 0 to (5 - 1) div 2
    EXPECT_EQ(uit.Knoppen[3].x(), 34);

    in.Arrangement = baHorizontal;
    in.CaptionBreedtes = {10, 10};
    in.GroepHoogte = 30;
    in.ItemTabbed = true;
    in.ItemTabs = {QString(), QStringLiteral("100")};
    uit = BerekenRadioLayout(in, true);
    EXPECT_EQ(uit.Knoppen[0], QRect(2, 10, 34, 10));
    EXPECT_EQ(uit.Knoppen[1], QRect(100, 10, 27, 10));  // the last: caption + X + 12
    EXPECT_EQ(uit.Maat, QSize(128, 14));
    in.RechtsNaarLinks = true;  // mirrored within the width the group takes
    uit = BerekenRadioLayout(in, true);
    EXPECT_EQ(uit.Knoppen[0], QRect(128 - 2 - 34, 10, 34, 10));
    EXPECT_EQ(uit.Knoppen[1], QRect(128 - 100 - 27, 10, 27, 10));
    in.GroepBreedte = 200;  // without refitting: within the group's own width
    EXPECT_EQ(BerekenRadioLayout(in, false).Knoppen[1].x(), 200 - 100 - 27);
    in.RechtsNaarLinks = false;

    in.Arrangement = static_cast<TArrangement>(7);
    EXPECT_THROW(BerekenRadioLayout(in, true), ETavFout);
}

TEST(KeuzeControls, ZoekenInKeuzelijst)
{
    const QStringList items = {QStringLiteral("Ja"), QStringLiteral("Nee"), QStringLiteral("Onbekend")};
    const struct {
        const char* zoek;
        int index;
        bool piep;
    } gevallen[] = {{"n", 1, false}, {"NE", 1, false}, {"j", 0, false}, {"k", 1, true}, {"q", 2, true}, {"nx", 2, true}};
    for (const auto& g : gevallen) {
        bool piep = false;
        EXPECT_EQ(ZoekComboItem(items, QString::fromLatin1(g.zoek), piep), g.index) << g.zoek;
        EXPECT_EQ(piep, g.piep) << g.zoek;
    }
    bool piep = false;
    EXPECT_EQ(ZoekComboItem(items, QString(), piep), -1);
}

namespace {
std::int64_t nu = 0;
std::int64_t TestKlok() { return nu; }
}  // namespace

TEST(KeuzeControls, ZoekBufferVerlooptNaDrieSeconden)
{
    TComboZoekBuffer::Klok = &TestKlok;
    TComboZoekBuffer b;
    nu = 10000;
    EXPECT_EQ(b.Toets(u'n'), QStringLiteral("n"));
    nu += 500;
    EXPECT_EQ(b.Toets(u'e'), QStringLiteral("ne"));
    nu += 4000;
    EXPECT_EQ(b.Toets(u'j'), QStringLiteral("j"));
    for (int i = 0; i < 12; ++i) b.Toets(u'a');
    EXPECT_LE(b.Buffer().size(), 10);
}
