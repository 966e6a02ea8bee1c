#include "foundation/bestandsvergrendeling.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <thread>
#include <vector>

namespace {

void SchrijfHouder(const QString& naam, const QByteArray& inhoud)
{
    QFile f(naam + "#");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhoud);
}

QByteArray Records(std::initializer_list<int32_t> waarden)
{
    QByteArray b;
    for (int32_t w : waarden)
        for (int i = 0; i < 4; ++i) b += char((uint32_t(w) >> (8 * i)) & 0xFF);
    return b;
}

TEST(Bestandsvergrendeling, NemenEnVrijgeven)
{
    QTemporaryDir map;
    const QString naam = map.filePath("klanten.db");
    EXPECT_EQ(VergrendelBestand(naam), 0);
    EXPECT_TRUE(QFile::exists(naam + "!"));
    QFile houder(naam + "#");
    ASSERT_TRUE(houder.open(QIODevice::ReadOnly));
    EXPECT_TRUE(houder.readAll().startsWith(Records({-1})));
    EXPECT_EQ(VergrendeldDoor(naam), EigenVergrendelaar());
    // Other users of the office (the group) can take the lock too.
    EXPECT_TRUE(QFile::permissions(naam + "#") & QFileDevice::WriteGroup);

    EXPECT_EQ(VergrendelBestand(naam), 5);
    EXPECT_EQ(OntgrendelBestand(naam), 0);
    EXPECT_EQ(QFile(naam + "#").size(), 0);
    EXPECT_EQ(VergrendeldDoor(naam), "");
    EXPECT_EQ(VergrendelBestand(naam), 0);
}

TEST(Bestandsvergrendeling, AndermansMerktekens)
{
    QTemporaryDir map;
    const QString naam = map.filePath("r");
    // 0, 0, -1 is locked; its holder is unknown, so only an administrator frees it.
    SchrijfHouder(naam, Records({0, 0, -1}));
    EXPECT_EQ(VergrendelBestand(naam), 5);
    EXPECT_EQ(OntgrendelBestand(naam), 5);
    EXPECT_EQ(VergrendelBestand(naam), 5);
    EXPECT_EQ(OntgrendelBestand(naam, true), 0);
    EXPECT_EQ(VergrendelBestand(naam), 0);

    // Another user's lock stays.
    SchrijfHouder(naam, Records({-1}) + QByteArray("piet@werkplek2:4711"));
    EXPECT_EQ(VergrendeldDoor(naam), "piet@werkplek2:4711");
    EXPECT_EQ(OntgrendelBestand(naam), 5);
    EXPECT_EQ(VergrendeldDoor(naam), "piet@werkplek2:4711");

    // A mark of another kind counts as locked and a release leaves it.
    SchrijfHouder(naam, Records({7}));
    EXPECT_EQ(VergrendelBestand(naam), 5);
    EXPECT_EQ(OntgrendelBestand(naam), 0);
    EXPECT_EQ(QFile(naam + "#").size(), 4);
}

TEST(Bestandsvergrendeling, OntbrekendeMapGeeftFoutcode)
{
    EXPECT_EQ(VergrendelBestand("/bestaat/niet/r"), 3);
    EXPECT_EQ(OntgrendelBestand("/bestaat/niet/r"), 3);
}

// A companion file that is a symbolic link is not followed: the file it
// points to is neither written nor locked, and the lock is not taken.
TEST(Bestandsvergrendeling, GezelAlsLinkWordtNietGevolgd)
{
    for (const char* teken : {"#", "!"}) {
        SCOPED_TRACE(teken);
        QTemporaryDir map;
        const QString naam = map.filePath("r");
        const QString ander = map.filePath("ander");
        {
            QFile f(ander);  // empty: a lock taken through the link would be written into it
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(QFile::link(ander, naam + teken));
        EXPECT_NE(VergrendelBestand(naam), 0);
        EXPECT_EQ(QFile(ander).size(), 0);
        EXPECT_NE(OntgrendelBestand(naam), 0);
    }
}

TEST(Bestandsvergrendeling, GelijktijdigNeemtPreciesEen)
{
    // Many takers at the same moment: the guard makes read-check-write one
    // step, so exactly one of them gets the lock.
    QTemporaryDir map;
    const QString naam = map.filePath("gedeeld");
    std::atomic<int> genomen{0}, bezet{0};
    std::vector<std::thread> draden;
    for (int i = 0; i < 8; ++i)
        draden.emplace_back([&] {
            const int r = VergrendelBestand(naam);
            if (r == 0) ++genomen;
            else if (r == 5) ++bezet;
        });
    for (auto& d : draden) d.join();
    EXPECT_EQ(genomen.load(), 1);
    EXPECT_EQ(bezet.load(), 7);
}

}  // namespace
