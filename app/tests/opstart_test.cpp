#include "app/opstart.h"
#include "database/databasemap.h"
#include "database/datamodule.h"
#include "database/schemaoperaties.h"
#include "foundation/mappen.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

// The check of an existing database, as a user who may read but not write:
// as root (who may write everywhere) in a child process that drops to the
// user "nobody" first. The answer and the reason come back through a pipe.
std::pair<bool, QString> ControleerAlsGewoneGebruiker(const QString& pad)
{
    QString reden;
    if (::geteuid() != 0) {
        const bool goed = ControleerBestaandeDatabase(pad, reden);
        return {goed, reden};
    }
    int pijp[2];
    if (::pipe(pijp) != 0) return {true, QStringLiteral("geen pijp")};
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::close(pijp[0]);
        ::alarm(60);
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        const bool goed = ControleerBestaandeDatabase(pad, reden);
        const QByteArray uit = QByteArray(goed ? "1" : "0") + reden.toUtf8();
        qsizetype klaar = 0;
        while (klaar < uit.size()) {
            const ssize_t n = ::write(pijp[1], uit.constData() + klaar, static_cast<size_t>(uit.size() - klaar));
            if (n <= 0) break;
            klaar += n;
        }
        ::_exit(0);
    }
    ::close(pijp[1]);
    QByteArray in;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pijp[0], buffer, sizeof buffer)) > 0;) in.append(buffer, n);
    ::close(pijp[0]);
    int status = 0;
    ::waitpid(kind, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || in.isEmpty()) return {true, QStringLiteral("kind mislukt")};
    return {in.at(0) == '1', QString::fromUtf8(in.mid(1))};
}

// A read-only database file or folder is not called damaged: the reason
// says that it cannot be written, and why. The file is left as it was.
TEST(Opstart, AlleenLezenDatabaseIsNietBeschadigd)
{
    QTemporaryDir map;
    ASSERT_TRUE(map.isValid());
    const QString pad = map.filePath(QStringLiteral("ib2021.db"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("alleenlezen"));
        db.setDatabaseName(pad);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE t (x INTEGER)")));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("alleenlezen"));
    const QByteArray inhoud = [&] {
        QFile f(pad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(inhoud.isEmpty());

    const struct {
        const char* naam;
        mode_t mapModus, bestandModus;
        const char* waarom;
        const char* kop = "kan niet worden geschreven";
    } gevallen[] = {
        {"map alleen-lezen", 0555, 0666, "de map "},
        {"bestand alleen-lezen", 0777, 0444, "het bestand is alleen-lezen"},
        {"bestand alleen schrijfbaar", 0777, 0200, "niet leesbaar voor deze gebruiker", "kan niet worden gelezen"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        ASSERT_EQ(::chmod(QFile::encodeName(pad).constData(), g.bestandModus), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(map.path()).constData(), g.mapModus), 0);
        const auto [goed, reden] = ControleerAlsGewoneGebruiker(pad);
        ::chmod(QFile::encodeName(map.path()).constData(), 0700);
        EXPECT_FALSE(goed);
        EXPECT_TRUE(reden.contains(QString::fromUtf8(g.kop))) << reden.toStdString();
        EXPECT_TRUE(reden.contains(QString::fromUtf8(g.waarom))) << reden.toStdString();
        EXPECT_FALSE(reden.contains(QStringLiteral("beschadigd"))) << reden.toStdString();
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll() == inhoud);
    }

    // Writable again: the same file is sound.
    ASSERT_EQ(::chmod(QFile::encodeName(pad).constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(map.path()).constData(), 0777), 0);
    const auto [goed, reden] = ControleerAlsGewoneGebruiker(pad);
    EXPECT_TRUE(goed) << reden.toStdString();
    ::chmod(QFile::encodeName(map.path()).constData(), 0700);
}

// The database folder the user made himself keeps its mode: the start does
// not open it to a group.
TEST(Opstart, BestaandeDatabasemapHoudtZijnRechten)
{
    QTemporaryDir map;
    ASSERT_TRUE(map.isValid());
    const QString eigen = map.filePath(QStringLiteral("eigen"));
    ASSERT_TRUE(QDir().mkpath(eigen));
    ASSERT_EQ(::chmod(QFile::encodeName(eigen).constData(), 0500), 0);
    EXPECT_TRUE(MaakDatabaseMap(eigen));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(eigen).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0500u);
    const QString nieuw = map.filePath(QStringLiteral("nieuw/Database"));
    EXPECT_TRUE(MaakDatabaseMap(nieuw));
    ASSERT_EQ(::stat(QFile::encodeName(nieuw).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 02770u);
    ::chmod(QFile::encodeName(eigen).constData(), 0700);
}

}  // namespace
