// The storage-area search: the folders holding files of the kind, found
// breadth first without following a link back up the tree; stopping keeps
// what was found; no match leaves the choose button disabled.

#include "shell/zoekdirsform.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void Bestand(const QString& pad)
{
    QDir().mkpath(QFileInfo(pad).path());
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

QStringList Relatief(const QTemporaryDir& wortel, const QStringList& mappen)
{
    QStringList uit;
    for (const QString& m : mappen) uit << QDir(wortel.path()).relativeFilePath(m);
    return uit;
}

TEST(ZoekMappen, BreedteEersteZonderLussen)
{
    QTemporaryDir wortel;
    Bestand(wortel.filePath(QStringLiteral("b/c/y.A22A")));
    Bestand(wortel.filePath(QStringLiteral("a/x.a22a")));
    Bestand(wortel.filePath(QStringLiteral(".verborgen/z.a22a")));
    Bestand(wortel.filePath(QStringLiteral("d/anders.txt")));
    ASSERT_TRUE(QFile::link(wortel.path(), wortel.filePath(QStringLiteral("d/lus"))));
    TMappenZoeker zoeker;
    zoeker.Start(wortel.path(), ZoekMasker(QStringLiteral(".a22a")));
    int stappen = 0;
    while (zoeker.Stap()) ++stappen;
    EXPECT_EQ(stappen, 6);  // root, .verborgen, a, b, d, b/c
    EXPECT_EQ(Relatief(wortel, zoeker.Gevonden()),
              (QStringList{QStringLiteral(".verborgen"), QStringLiteral("a"), QStringLiteral("b/c")}));
}

TEST(ZoekDirsForm, ZoekenStoppenEnNiets)
{
    QTemporaryDir wortel;
    Bestand(wortel.filePath(QStringLiteral("a/x.a22a")));
    Bestand(wortel.filePath(QStringLiteral("b/y.a22a")));
    TfrmZoekDirs venster;
    venster.ZetStations({wortel.path()});
    venster.VoegProgrammaToe(QStringLiteral("Kalvor"), QStringLiteral("a22a"));
    venster.ZoekMappen();
    EXPECT_EQ(venster.lbMappen->count(), 2);
    EXPECT_EQ(venster.lStatus->text(), QStringLiteral("Gevonden opslaggebieden Kalvor in ") + wortel.path() + QLatin1Char(':'));
    EXPECT_TRUE(venster.bbKies->isEnabled());
    EXPECT_EQ(venster.GetGekozenMap(), wortel.filePath(QStringLiteral("a")));

    // Stop after the second folder: the first match stays.
    int mappen = 0;
    venster.NaMap = [&] {
        if (++mappen == 2) venster.bbStop->click();
    };
    venster.ZoekMappen();
    EXPECT_EQ(venster.lbMappen->count(), 1);

    TfrmZoekDirs leeg;
    EXPECT_EQ(leeg.lbMappen->count(), 1);  // the last result comes back
    leeg.ZetStations({wortel.path()});
    leeg.SetZoekMasker(QStringLiteral("*.xyz"));
    leeg.ZoekMappen();
    EXPECT_EQ(leeg.lStatus->text(), QStringLiteral("Geen opslaggebieden  in ") + wortel.path() + QStringLiteral(": gevonden."));
    EXPECT_FALSE(leeg.bbKies->isEnabled());
    EXPECT_EQ(leeg.GetGekozenMap(), QString());
}

}  // namespace
