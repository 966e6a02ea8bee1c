/*
 * Checks the list of recently chosen folders and the functions that pick a start folder and report
 * on a drive. The list goes through a real ini file in a temporary folder: folders are put on top,
 * written, moved, written again and read back into a second object. The other tests call plain
 * functions with folders that do and do not exist.
 */
#include "controls/mapkeuze.h"

#include "foundation/paden.h"
#include "foundation/systeeminfo.h"
#include "foundation/tavinifile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(MapKeuze, TenNewestFoldersKeptNewestFirst)
{
    QTemporaryDir tmp;
    TTavIniFile ini(tmp.filePath(QStringLiteral("gebruiker.ini")));
    TVorigeMappen vorige;
    QStringList mappen;
    // Each new folder goes on top, so the loop ends with map10 first and map0 last. The folders
    // are really made, because reading back drops those that do not exist.
    for (int i = 0; i < 11; ++i) {
        mappen << UNCPadZonderBackslash(tmp.filePath(QStringLiteral("map%1").arg(i)));
        QDir().mkpath(mappen.last());
        vorige.ZetBovenaan(mappen.last());
    }
    vorige.Schrijf(&ini);
    vorige.ZetBovenaan(mappen[5]);  // chosen again: moved up, not doubled
    EXPECT_EQ(vorige.Mappen().size(), 11);
    EXPECT_EQ(vorige.Mappen().first(), mappen[5]);
    vorige.Schrijf(&ini);

    const QString sectie = QStringLiteral("Directories");
    EXPECT_EQ(ini.ReadString(sectie, QStringLiteral("PrevDir0"), {}), mappen[5]);
    EXPECT_EQ(ini.ReadString(sectie, QStringLiteral("PrevDir1"), {}), mappen[10]);
    EXPECT_EQ(ini.ReadString(sectie, QStringLiteral("PrevDir9"), {}), mappen[1]);  // map0 pushed out
    EXPECT_FALSE(ini.ValueExists(sectie, QStringLiteral("PrevDir10")));

    // A folder that went away is left out when read back.
    QDir(mappen[10]).removeRecursively();
    TVorigeMappen terug;
    terug.Lees(&ini);
    // Ten paths were stored and map10 is gone from disk, so nine remain.
    EXPECT_EQ(terug.Mappen().size(), 9);
    EXPECT_EQ(terug.Mappen().first(), mappen[5]);
    EXPECT_FALSE(terug.Mappen().contains(mappen[10]));
    terug.Lees(nullptr);  // no main window: nothing
    EXPECT_TRUE(terug.Mappen().isEmpty());
}

TEST(MapKeuze, StartFolderAndDefault)
{
    QTemporaryDir tmp;
    const QString map = tmp.path();
    const QString weg = tmp.filePath(QStringLiteral("bestaat/niet"));
    // Whichever of the two exists is taken, in either position; with neither, the current folder
    // is the fallback.
    EXPECT_EQ(StartMap(map, weg), map);
    EXPECT_EQ(StartMap(weg, map), map);
    EXPECT_EQ(StartMap(weg, weg), GeefHuidigeMap());
    EXPECT_EQ(StartMap(QString(), QString()), GeefHuidigeMap());
    EXPECT_EQ(BruikbareStandaard(weg), QString());
    EXPECT_EQ(BruikbareStandaard(map), map);
}

TEST(MapKeuze, DriveNotReady)
{
    EXPECT_EQ(StationNietGereedMelding(QStringLiteral("C:"), {}), QStringLiteral("Station C: is niet gereed"));
    // The trailing slash gives way to the colon, while "C:" keeps the one it has.
    EXPECT_EQ(StationNietGereedMelding(QStringLiteral("/media/usb/"), {}),
              QStringLiteral("Station /media/usb: is niet gereed"));
    EXPECT_EQ(StationNietGereedMelding(QStringLiteral("/media/usb/"), QStringLiteral("Plaats de stick")),
              QStringLiteral("Plaats de stick"));
    EXPECT_TRUE(StationGereed(QDir::rootPath()));
    EXPECT_FALSE(StationGereed(QStringLiteral("/bestaat/niet/")));
}
