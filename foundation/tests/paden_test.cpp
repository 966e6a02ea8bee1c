/*
 * Exercises the path helpers against real temporary folders: validating or creating a storage
 * folder, comparing and normalising paths, and querying folders and the system. Expected values
 * are built from the temporary path, because that differs per run. The display preference outlives
 * a call, so the test that changes it also puts it back.
 */
#include "foundation/paden.h"
#include "foundation/systeeminfo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(Paden, OKdir)
{
    QTemporaryDir tmp;
    const QString bestaand = tmp.path();
    const QString nieuw = tmp.filePath(QStringLiteral("a/b"));
    // The row order matters: the row that expects "bestaat niet" for the new folder must run
    // before the last row, which creates that same folder.
    const struct {
        QString map;
        bool moetBestaan;
        bool schrijfTest;
        QString fout;
    } gevallen[] = {
        {QString(), false, false, QStringLiteral("Het opslaggebied is niet opgegeven")},
        {QStringLiteral("/tmp/a*b"), false, false, QStringLiteral("Het opslaggebied (/tmp/a*b) is ongeldig")},
        {QStringLiteral("/tmp//a"), false, false, QStringLiteral("Het opslaggebied (/tmp//a) is ongeldig")},
        {QStringLiteral("relatief/map"), false, false, QStringLiteral("Station relatief/map kon niet worden benaderd: ")},
        {nieuw, true, false, QStringLiteral("Het opslaggebied (") + nieuw + QStringLiteral(") bestaat niet")},
        {bestaand, true, true, QString()},
        {nieuw, false, false, QString()},
    };
    for (const auto& g : gevallen) {
        QString fout;
        // Success is expected exactly when the row has no error text, so the table needs no
        // separate result column.
        EXPECT_EQ(OKdir(g.map, g.moetBestaan, g.schrijfTest, fout), g.fout.isEmpty()) << g.map.toStdString();
        EXPECT_EQ(fout, g.fout);
    }
    // The last row made a/b, including the parent folder a that did not exist either.
    EXPECT_TRUE(QFileInfo(nieuw).isDir());
    // The write test on the existing folder may not leave a file behind.
    EXPECT_EQ(QDir(bestaand).entryList(QDir::Files), QStringList());
}

TEST(Paden, ZelfdePadEnOpgeslagenVorm)
{
    QTemporaryDir tmp;
    // The temporary folder may itself be reached through a link. Since the functions below resolve
    // links, the expected paths must start from the resolved form.
    const QString echt = QFileInfo(tmp.path()).canonicalFilePath();
    QDir(echt).mkpath(QStringLiteral("map"));
    QFile::link(echt + QStringLiteral("/map"), echt + QStringLiteral("/link"));

    EXPECT_TRUE(ZelfdePad(echt + QStringLiteral("/map"), echt + QStringLiteral("/map/")));
    // Passes only if the link is followed and the backslash is read as a separator.
    EXPECT_TRUE(ZelfdePad(echt + QStringLiteral("/link"), echt + QStringLiteral("\\map")));
    EXPECT_FALSE(ZelfdePad(echt + QStringLiteral("/map"), echt + QStringLiteral("/MAP")));
    // Two empty paths do not count as the same path, although the strings are equal.
    EXPECT_FALSE(ZelfdePad(QString(), QString()));

    // Outer spaces go, backslashes turn into slashes and the link becomes its target, but the
    // closing separator stays.
    EXPECT_EQ(NaarUNCPad(QStringLiteral(" ") + echt + QStringLiteral("\\link\\ ")), echt + QStringLiteral("/map/"));
    // Neither x nor nieuw exists, yet the ".." step is still worked out.
    EXPECT_EQ(NaarUNCPad(echt + QStringLiteral("/x/../nieuw")), echt + QStringLiteral("/nieuw"));
    EXPECT_EQ(NaarUNCPad(QStringLiteral("/a/b?")), QStringLiteral("/a/b?"));
    EXPECT_EQ(NaarUNCPad(QString()), QString());

    // Keeps the current setting so that it can be restored below; EXPECT failures do not end the
    // test, so the restore is still reached.
    const int oud = PadWeergave();
    ZetPadWeergaveVoorkeur(1);
    EXPECT_EQ(DisplayPath(echt + QStringLiteral("/link")), echt + QStringLiteral("/map"));
    ZetPadWeergaveVoorkeur(0);
    EXPECT_EQ(DisplayPath(echt + QStringLiteral("/link")), echt + QStringLiteral("/link"));
    ZetPadWeergave(oud);
}

TEST(Paden, MappenEnInformatie)
{
    QTemporaryDir tmp;
    // The inner folder has a plain name; it counts as hidden because its parent starts with a dot.
    QDir(tmp.path()).mkpath(QStringLiteral(".verborgen/binnen"));
    EXPECT_TRUE(InVerborgenMap(tmp.filePath(QStringLiteral(".verborgen/binnen"))));
    EXPECT_FALSE(InVerborgenMap(tmp.path()));
    EXPECT_EQ(GeldigeMapMetBackslash(tmp.path()), tmp.path() + QLatin1Char('/'));
    EXPECT_EQ(GeldigeMapMetBackslash(tmp.filePath(QStringLiteral("geen"))), QString());
    EXPECT_EQ(PadZonderStation(QStringLiteral("/a/b/c.txt")), QStringLiteral("/a/b/"));

    // A leading 9 is dropped only when another digit follows: "92.1" loses it, while "9.1" and "9"
    // stay whole.
    EXPECT_EQ(VerwijderVoorloopNegen(QStringLiteral("92.1")), QStringLiteral("2.1"));
    EXPECT_EQ(VerwijderVoorloopNegen(QStringLiteral("9.1")), QStringLiteral("9.1"));
    EXPECT_EQ(VerwijderVoorloopNegen(QStringLiteral("9")), QStringLiteral("9"));
    EXPECT_FALSE(GeefWindowsGebruiker().isEmpty());
    EXPECT_LE(GeefComputernaam().size(), 15);
    QDir().mkpath(GeefMijnDocumentenMap() + QStringLiteral("/sub"));
    EXPECT_TRUE(IsGebruikersMap(GeefMijnDocumentenMap() + QStringLiteral("/sub/")));
    EXPECT_FALSE(IsGebruikersMap(tmp.path()));
}

}  // namespace
