#include "app/opstart.h"
#include "database/datamodule.h"
#include "database/schemaoperaties.h"
#include "foundation/mappen.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// First start makes the embedded database complete and private to the user's
// group; a later start opens the same file and keeps its rows.
TEST(Opstart, EmbeddedDatabaseBijEersteEnLatereStart)
{
    VoerOpstartWerkUit();
    QString reden;
    ASSERT_TRUE(OpenEmbeddedDatabase(reden)) << reden.toStdString();
    EXPECT_TRUE(QFileInfo(GeefInstellingenMap()).isDir());
    const QString pad = EmbeddedDatabasePad();
    EXPECT_TRUE(QFileInfo::exists(pad));
    EXPECT_FALSE(QFile::permissions(pad) & QFileDevice::ReadOther);
    struct stat map {};
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(pad).absolutePath()).constData(), &map), 0);
    EXPECT_EQ(map.st_mode & 07777, 02770u);  // owner and group, files keep the group
    ASSERT_TRUE(TableExists(*GetDataModule(), QStringLiteral("TavDocumenten")));
    ASSERT_TRUE(GetDataModule()->ExecSQL(QStringLiteral("INSERT INTO TavFunctieCode (Code, Omschrijving, Flag) VALUES (900, 'Proef', 1)"), false));
    VrijDataModule();

    ASSERT_TRUE(OpenEmbeddedDatabase(reden)) << reden.toStdString();
    EXPECT_EQ(GetDataModule()->TelRecords(QStringLiteral("TavFunctieCode"), QStringLiteral("(Code = 900)")), 1);
    VrijDataModule();
}

TEST(Opstart, ServerDatabaseZonderInstellingenbestand)
{
    QString reden;
    EXPECT_FALSE(MaakServerDatabase(QStringLiteral("/bestaat/niet.ini"), reden));
    EXPECT_TRUE(reden.startsWith(QStringLiteral("Instellingenbestand niet gevonden")));
    VrijDataModule();
}

// A password in the shared settings file is read only with a warning that
// sends it to ~/.pgpass; without one there is no warning.
TEST(Opstart, WachtwoordInGedeeldBestandGeeftWaarschuwing)
{
    const QString map = QDir::tempPath() + QStringLiteral("/ib_maakdb_%1").arg(QCoreApplication::applicationPid());
    QDir().mkpath(map);
    const auto schrijf = [&](const QString& naam, const QByteArray& extra) {
        QFile f(map + QLatin1Char('/') + naam);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Algemeen]\nProviderType=SQLSERVER\nDataSource=127.0.0.1:1\nInitialCatalog=klanten\n"
                "UserID=beheer\ndbAuthentication=4\n" + extra);
        return f.fileName();
    };
    const struct {
        QString bestand;
        bool waarschuwing;
    } gevallen[] = {
        {schrijf(QStringLiteral("met.ini"), "PassWord=Geheim-9\n"), true},
        {schrijf(QStringLiteral("zonder.ini"), ""), false},
    };
    for (const auto& g : gevallen) {
        // Standard error goes to a file for the duration of the call.
        const QString uitvoer = map + QStringLiteral("/stderr.txt");
        fflush(stderr);
        const int bewaard = ::dup(2);
        const int bestand = ::open(QFile::encodeName(uitvoer).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(bestand, 2);
        QString reden;
        const bool gelukt = MaakServerDatabase(g.bestand, reden);
        fflush(stderr);
        ::dup2(bewaard, 2);
        ::close(bewaard);
        ::close(bestand);
        VrijDataModule();
        EXPECT_FALSE(gelukt);  // nothing listens on port 1
        QFile f(uitvoer);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString tekst = QString::fromUtf8(f.readAll());
        EXPECT_EQ(tekst.contains(WachtwoordInGedeeldBestandWaarschuwing(g.bestand)), g.waarschuwing) << tekst.toStdString();
        EXPECT_EQ(tekst.contains(QStringLiteral("~/.pgpass")), g.waarschuwing);
        EXPECT_FALSE(tekst.contains(QStringLiteral("Geheim")));
        EXPECT_FALSE(reden.contains(QStringLiteral("Geheim")));
    }
    QDir(map).removeRecursively();
}

}  // namespace
