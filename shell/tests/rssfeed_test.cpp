/*
 * Feeds literal RSS texts to LeesFeed and checks what comes out: items with a rewritten date and a
 * Tonen flag from the keyword filter, plus the version announced for a product key. BepaalRSSModus
 * then decides from those flags and the last seen title whether there is something to show.
 * IsNieuwsteVersie compares against RSSNieuwsteVersie, a process-wide value, so the tests that set
 * it clear it again.
 */
#include "shell/rssfeed.h"

#include <gtest/gtest.h>

namespace {

// Each item covers a different case: a version in the title, a keyword found only in the accented
// keyword code, and an item without a date.
const char* kFeed = R"(x<?xml version="1.0"?>
<rss version="2.0"><channel><title>Nieuws</title>
<item><title>Update 2022.10.1 kalvor</title><link>https://www.tarvonik.nl/a</link>
<pubDate>Tue, 05 Mar 2024 08:15:00 +0100</pubDate></item>
<item><title>Box 3 nieuws</title><link>javascript:alert(1)</link><trefwoordcode>Kalvör</trefwoordcode>
<pubDate>25-12-2022</pubDate></item>
<item><title>Overig</title><link>http://www.tarvonik.nl/b</link></item>
</channel></rss>)";

TEST(RssFeed, ItemsDatesAndAnnouncedVersion)
{
    const TRSSLeesUitkomst u = LeesFeed(QString::fromUtf8(kFeed), QString(), QStringLiteral("kalvor"));
    ASSERT_TRUE(u.Gelukt);  // the stray first character is skipped
    ASSERT_EQ(u.Items.size(), 3);
    // The day and month become Dutch abbreviations, and the seconds and zone are dropped without
    // shifting the hour: 08:15 +0100 stays 08:15.
    EXPECT_EQ(u.Items[0].Datum, QStringLiteral("Di 05 Maa 2024 08:15"));
    EXPECT_EQ(u.Items[1].Datum, QStringLiteral("25 dec 2022"));
    EXPECT_TRUE(u.Items[2].Datum.isEmpty());
    EXPECT_EQ(u.NieuwsteVersie, QStringLiteral("2022.10.1"));
    // The same announcement with a small "update" must be recognised too.
    EXPECT_EQ(LeesFeed(QStringLiteral("<rss><channel><item><title>update 2022.3.1 kalvor</title></item></channel></rss>"),
                       QString(), QStringLiteral("kalvor"))
                  .NieuwsteVersie,
              QStringLiteral("2022.3.1"));
    EXPECT_EQ(FormatRSSDatum(QStringLiteral("Sun, 25 Dec 2022 10:00:00 GMT")), QStringLiteral("Zo 25 Dec 2022 10:00"));
}

// The automatic check looks for the program's own name in an update title,
// without the maker's name in front of it.
TEST(RssFeed, UpdateOfTheProgramByItsDisplayName)
{
    const QString feed = QStringLiteral(
        "<rss><channel><item><title>Update 2022.4.2 ORV Programma 2022 Database</title></item></channel></rss>");
    for (const char* naam : {"Vexilor Desktop ORV Programma 2022 Database", "Tarvonik ORV Programma 2022 Database",
                             "ORV Programma 2022 Database"}) {
        // The key is trimmed and lowered before the search, while the title in the feed keeps its
        // capitals. The name without a maker in front must come through as well.
        const QString sleutel = RSSProductNaam(QString::fromUtf8(naam)).trimmed().toLower();
        EXPECT_EQ(LeesFeed(feed, QString(), sleutel).NieuwsteVersie, QStringLiteral("2022.4.2")) << naam;
    }
    RSSNieuwsteVersie() = QStringLiteral("2022.4.2");
    EXPECT_FALSE(IsNieuwsteVersie(QStringLiteral("2022.4.1")));
    // An empty value means no version is known, which makes every version count as the newest;
    // later tests rely on that start.
    RSSNieuwsteVersie().clear();
}

TEST(RssFeed, KeywordFilterOnTitleOrKeywordCode)
{
    const TRSSLeesUitkomst u = LeesFeed(QString::fromUtf8(kFeed), QStringLiteral("kalvor;iets"), QString());
    // Filtered items stay in the list and only lose their Tonen flag, so the count remains 3. One
    // matching keyword is enough: "iets" occurs nowhere.
    ASSERT_EQ(u.Items.size(), 3);
    EXPECT_TRUE(u.Items[0].Tonen);   // in the title
    EXPECT_TRUE(u.Items[1].Tonen);   // in the keyword code, accent ignored
    EXPECT_FALSE(u.Items[2].Tonen);
    // "Alles" switches the filter off; the word itself is not in this item.
    EXPECT_TRUE(LeesFeed(QString::fromUtf8(kFeed), QStringLiteral("Alles"), QString()).Items[2].Tonen);
}

TEST(RssFeed, BrokenOrForeignTextGivesNoItems)
{
    // In turn: empty text, no XML, another root element, and an rss root without a channel.
    for (const char* tekst : {"", "geen xml", "<html><body/></html>", "<rss><kanaal/></rss>"}) {
        const TRSSLeesUitkomst u = LeesFeed(QString::fromUtf8(tekst), QString(), QString());
        EXPECT_FALSE(u.Gelukt) << tekst;
        EXPECT_TRUE(u.Items.isEmpty()) << tekst;
    }
    // A document type with entities is not read at all.
    const TRSSLeesUitkomst u = LeesFeed(
        QStringLiteral("<!DOCTYPE rss [<!ENTITY x \"GEHEIM\">]><rss><channel><item><title>&x;</title></item></channel></rss>"),
        QString(), QString());
    EXPECT_TRUE(u.Items.isEmpty());
}

TEST(RssFeed, AutomaticCheckShowsAnItemOnlyOnce)
{
    QList<TRSSData> items{{QString(), QStringLiteral("Oud"), QString(), false}, {QString(), QStringLiteral("Nieuw"), QString(), true}};
    // The title seen last is compared with the first item that is shown, here the second in the
    // list, so the hidden "Oud" plays no part.
    EXPECT_EQ(BepaalRSSModus(items, true, QStringLiteral("Nieuw")).Modus, 0);
    const TRSSModus m = BepaalRSSModus(items, true, QStringLiteral("Eerder"));
    EXPECT_EQ(m.Modus, 3);
    EXPECT_EQ(m.LaatsteTitel, QStringLiteral("Nieuw"));
    // A request by the user gives a mode other than 0 even when the title was seen before; without
    // items it stays 0.
    EXPECT_EQ(BepaalRSSModus(items, false, QStringLiteral("Nieuw")).Modus, 2);
    EXPECT_EQ(BepaalRSSModus({}, false, QString()).Modus, 0);
}

TEST(RssFeed, VersionsCompareAsNumbersAndLinksOnlyWeb)
{
    RSSNieuwsteVersie() = QStringLiteral("2022.10");
    EXPECT_FALSE(IsNieuwsteVersie(QStringLiteral("2022.9")));  // 10 is above 9
    // A missing part counts as zero, so 2022.10.0 is not behind 2022.10.
    EXPECT_TRUE(IsNieuwsteVersie(QStringLiteral("2022.10.0")));
    RSSNieuwsteVersie().clear();
    EXPECT_TRUE(IsNieuwsteVersie(QStringLiteral("1.0")));
    EXPECT_TRUE(IsWebAdres(QStringLiteral("https://www.tarvonik.nl/feed")));
    for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", "/usr/bin/xterm", "mailto:a@b.nl"})
        EXPECT_FALSE(IsWebAdres(QLatin1String(link))) << link;
}

}  // namespace
