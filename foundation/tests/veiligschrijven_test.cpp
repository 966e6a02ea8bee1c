// The one safe writer: whole or not at all, never through a link, a
// read-only target refused, the rights of new and replaced files.
#include "foundation/veiligschrijven.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// The marker text keeps a file that can't be opened apart from an empty one, so a missing file
// fails a comparison clearly.
QByteArray Lees(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ontbreekt>");
}

mode_t Modus(const QString& pad)
{
    struct stat info {};
    // lstat looks at the path itself and not at what a link points to. The mask drops the file
    // type and keeps the permission bits; a failed call gives 0.
    return ::lstat(QFile::encodeName(pad).constData(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

TEST(VeiligSchrijven, KoppelingenEnAlleenLezen)
{
    QTemporaryDir map;
    const QString echt = map.filePath(QStringLiteral("echt")), link = map.filePath(QStringLiteral("link"));
    const QString los = map.filePath(QStringLiteral("los")), nergens = map.filePath(QStringLiteral("nergens"));
    QFile f(echt);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("oud");
    f.close();
    ASSERT_TRUE(QFile::link(echt, link));
    ASSERT_TRUE(QFile::link(nergens, los));
    // The link points to nothing, so a check that follows links would call the path free. PadBezet
    // counts the link itself as occupying the name.
    EXPECT_TRUE(PadBezet(los));
    EXPECT_FALSE(PadBezet(nergens));
    EXPECT_FALSE(IsAlleenLezenDoel(link));

    QString fout;
    // Writing to a link replaces the link by a regular file: the file it pointed to keeps "oud".
    ASSERT_TRUE(SchrijfBestandVeilig(link, "nieuw", TBestandsToegang::Prive, fout)) << qPrintable(fout);
    EXPECT_EQ(Lees(echt), QByteArray("oud"));
    EXPECT_EQ(Lees(link), QByteArray("nieuw"));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    ASSERT_TRUE(SchrijfBestandVeilig(los, "nieuw", TBestandsToegang::Prive, fout));
    // Writing through the dangling link would have created its target.
    EXPECT_FALSE(QFile::exists(nergens));

    ASSERT_EQ(::chmod(QFile::encodeName(echt).constData(), 0444), 0);
    EXPECT_FALSE(SchrijfBestandVeilig(echt, "nieuw", TBestandsToegang::Gedeeld, fout));
    EXPECT_EQ(fout, QStringLiteral("Kon bestaand bestand niet vervangen:\r\nHet bestand is alleen-lezen.\r\n") + echt);
    EXPECT_EQ(Lees(echt), QByteArray("oud"));
    // Exactly echt, link and los remain. Hidden and system entries are listed as well, so a
    // temporary file left behind by one of the writes would raise the count.
    EXPECT_EQ(QDir(map.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 3);
}

TEST(VeiligSchrijven, HeelOfNietsEnRechten)
{
    QTemporaryDir map;
    const QString doel = map.filePath(QStringLiteral("doel"));
    QString fout;
    ASSERT_TRUE(SchrijfBestandVeilig(doel, "eerste", TBestandsToegang::Prive, fout));
    EXPECT_EQ(Modus(doel), 0600u);
    // Not kept: the target stays as it was, and no temporary file is left.
    {
        // The block ends without the new content being confirmed, so the destructor has to discard
        // the half-written data.
        TVeiligBestand b(doel);
        ASSERT_TRUE(b.Open(fout));
        b.Apparaat().write("half");
    }
    EXPECT_EQ(Lees(doel), QByteArray("eerste"));
    EXPECT_EQ(QDir(map.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1);
    // A replaced file keeps the rights its user gave it.
    ASSERT_EQ(::chmod(QFile::encodeName(doel).constData(), 0640), 0);
    // Prive gave the new file 0600 above, but for an existing file the present rights win over the
    // requested access.
    ASSERT_TRUE(SchrijfBestandVeilig(doel, "tweede", TBestandsToegang::Prive, fout));
    EXPECT_EQ(Modus(doel), 0640u);
    EXPECT_EQ(Lees(doel), QByteArray("tweede"));
    // The umask is fixed at 022 so the expected 0644 doesn't depend on the environment. It holds
    // for the whole process, so the old value is put back right after the write.
    const mode_t masker = ::umask(022);
    ASSERT_TRUE(SchrijfBestandVeilig(map.filePath(QStringLiteral("gedeeld")), "x", TBestandsToegang::Gedeeld, fout));
    ::umask(masker);
    EXPECT_EQ(Modus(map.filePath(QStringLiteral("gedeeld"))), 0644u);
    // A missing folder is not made.
    EXPECT_FALSE(SchrijfBestandVeilig(map.filePath(QStringLiteral("weg/doel")), "x", TBestandsToegang::Prive, fout));
}

}  // namespace
