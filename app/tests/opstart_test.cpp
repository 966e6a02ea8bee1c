#include "app/opstart.h"
#include "database/databasemap.h"
#include "database/datamodule.h"
#include "database/schemaoperaties.h"
#include "foundation/mappen.h"
#include "testsupport/testenv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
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

// A document group that cannot be one is refused before anything is made:
// a database that did not exist is not made, an empty one gets no tables.
// Refused are the server's own roles and a group in
// name only that owns a database.
TEST(Opstart, GeweigerdeDocumentgroepMaaktNiets)
{
    IB_REQUIRE_PG();
    const ibtest::PgTestServer p = ibtest::PgParameters();
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString nieuw = QStringLiteral("ib_geweigerd_") + pid, leeg = QStringLiteral("ib_leeg_") + pid;
    const QString archief = QStringLiteral("ib_archief_") + pid;
    // The first value of a statement as the test server's superuser, or the error.
    const auto beheer = [&](const QString& sql, const QString& database = QString()) {
        QString uitkomst;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("opstart_beheer"));
            db.setHostName(p.host);
            db.setPort(p.port);
            db.setUserName(p.user);
            db.setPassword(p.password);
            db.setDatabaseName(database.isEmpty() ? p.database : database);
            db.setConnectOptions(QStringLiteral("sslmode=disable"));
            QSqlQuery q(db);
            if (!db.open())
                uitkomst = db.lastError().text();
            else if (!q.exec(sql))
                uitkomst = q.lastError().text();
            else if (q.next())
                uitkomst = q.value(0).toString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("opstart_beheer"));
        return uitkomst;
    };
    const auto opruimen = [&] {
        for (const QString& db : {nieuw, leeg, archief + QStringLiteral("_db")})
            beheer(QStringLiteral("DROP DATABASE IF EXISTS ") + db + QStringLiteral(" WITH (FORCE)"));
        beheer(QStringLiteral("DROP ROLE IF EXISTS ") + archief);
    };
    opruimen();
    ASSERT_EQ(beheer(QStringLiteral("CREATE ROLE ") + archief + QStringLiteral(" NOLOGIN")), QString());
    ASSERT_EQ(beheer(QStringLiteral("CREATE DATABASE ") + archief + QStringLiteral("_db OWNER ") + archief), QString());
    ASSERT_EQ(beheer(QStringLiteral("CREATE DATABASE ") + leeg), QString());
    QTemporaryDir map;
    ASSERT_TRUE(map.isValid());
    qputenv("PGPASSWORD", p.password.toUtf8());
    const struct {
        QString database, groep;
        const char* reden;
    } gevallen[] = {
        {nieuw, QStringLiteral("pg_read_all_data"), "begint met pg_"},
        {nieuw, archief, "is eigenaar van de database"},
        {leeg, archief, "is eigenaar van de database"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.database.toStdString() + " " + g.groep.toStdString());
        const QString ini = map.filePath(QStringLiteral("TarvonikNetwerk.ini"));
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("[Algemeen]\nProviderType=SQLSERVER\nDataSource=%1:%2\nInitialCatalog=%3\nUserID=%4\n"
                               "dbAuthentication=4\nSslMode=disable\nDocumentgroep=%5\n")
                    .arg(p.host)
                    .arg(p.port)
                    .arg(g.database, p.user, g.groep)
                    .toUtf8());
        f.close();
        QString reden;
        EXPECT_FALSE(MaakServerDatabase(ini, reden));
        VrijDataModule();
        EXPECT_TRUE(reden.startsWith(QStringLiteral("De documentgroep ") + g.groep)) << reden.toStdString();
        EXPECT_TRUE(reden.contains(QLatin1String(g.reden))) << reden.toStdString();
        EXPECT_EQ(beheer(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = '%1'").arg(nieuw)), QStringLiteral("0"));
    }
    qunsetenv("PGPASSWORD");
    EXPECT_EQ(beheer(QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"), leeg), QStringLiteral("0"));
    opruimen();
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

// Runs the work in a child process and brings its answer and reason back
// through a pipe: for a check as another user, or on a file system mounted
// for the child alone. {true, "kind mislukt"} when the child failed; a child
// that ends with code 4 could not prepare (the answer is then {true, "overgeslagen"}).
std::pair<bool, QString> InKind(const std::function<bool(QString&)>& werk)
{
    int pijp[2];
    if (::pipe(pijp) != 0) return {true, QStringLiteral("geen pijp")};
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::close(pijp[0]);
        ::alarm(60);
        QString reden;
        const bool goed = werk(reden);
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
    if (WIFEXITED(status) && WEXITSTATUS(status) == 4) return {true, QStringLiteral("overgeslagen")};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || in.isEmpty()) return {true, QStringLiteral("kind mislukt")};
    return {in.at(0) == '1', QString::fromUtf8(in.mid(1))};
}

// The check of an existing database, as a user who may read but not write:
// as root (who may write everywhere) in a child process that drops to the
// user "nobody" first.
std::pair<bool, QString> ControleerAlsGewoneGebruiker(const QString& pad)
{
    QString reden;
    if (::geteuid() != 0) {
        const bool goed = ControleerBestaandeDatabase(pad, reden);
        return {goed, reden};
    }
    return InKind([&](QString& waarom) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        return ControleerBestaandeDatabase(pad, waarom);
    });
}

// A database file in write-ahead-log mode, as the program keeps it; its bytes.
QByteArray MaakWalDatabase(const QString& pad)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("wal"));
        db.setDatabaseName(pad);
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
        EXPECT_TRUE(q.exec(QStringLiteral("CREATE TABLE t (x INTEGER)")));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("wal"));
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A read-only database file or folder is not called damaged: the reason
// says that it cannot be written, and why. The file is left as it was.
TEST(Opstart, AlleenLezenDatabaseIsNietBeschadigd)
{
    QTemporaryDir map;
    ASSERT_TRUE(map.isValid());
    const QString pad = map.filePath(QStringLiteral("ib2021.db"));
    const QByteArray inhoud = MaakWalDatabase(pad);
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

// A sound database on a full disk is not called damaged: the reason says
// that the disk is full, and the file is left as it was. The disk is a small
// file system mounted for a child process alone (as root; skipped where no
// file system can be mounted).
TEST(Opstart, VolleSchijfIsGeenBeschadigdeDatabase)
{
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    QTemporaryDir bron;
    ASSERT_TRUE(bron.isValid());
    const QByteArray inhoud = MaakWalDatabase(bron.filePath(QStringLiteral("ib2021.db")));
    ASSERT_FALSE(inhoud.isEmpty());
    const QString schijf = bron.filePath(QStringLiteral("schijf"));
    ASSERT_TRUE(QDir().mkpath(schijf));
    const QString pad = schijf + QStringLiteral("/ib2021.db");
    const auto [goed, reden] = InKind([&](QString& waarom) {
        const QByteArray doel = QFile::encodeName(schijf);
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", doel.constData(), "tmpfs", 0, "size=1m") != 0)
            ::_exit(4);
        {
            QFile f(pad);
            if (!f.open(QIODevice::WriteOnly) || f.write(inhoud) != inhoud.size()) ::_exit(5);
        }
        // Fill the disk to its last block.
        const int vul = ::open((doel + "/vul").constData(), O_WRONLY | O_CREAT, 0600);
        const QByteArray blok(4096, '\0');
        while (::write(vul, blok.constData(), static_cast<size_t>(blok.size())) > 0) {}
        ::close(vul);
        const bool antwoord = ControleerBestaandeDatabase(pad, waarom);
        QFile f(pad);
        if (!f.open(QIODevice::ReadOnly) || f.readAll() != inhoud) waarom += QStringLiteral(" [gewijzigd]");
        return antwoord;
    });
    if (reden == QLatin1String("overgeslagen")) GTEST_SKIP() << "no file system could be mounted";
    EXPECT_FALSE(goed);
    EXPECT_TRUE(reden.startsWith(QStringLiteral("Er is geen ruimte meer op de schijf"))) << reden.toStdString();
    EXPECT_FALSE(reden.contains(QStringLiteral("beschadigd"))) << reden.toStdString();
    EXPECT_FALSE(reden.contains(QStringLiteral("reservekopie"))) << reden.toStdString();
    EXPECT_FALSE(reden.contains(QStringLiteral("[gewijzigd]"))) << reden.toStdString();
}

// Only SQLite's own word for a damaged file calls it damaged; a full disk,
// a read-only file, a lock and a fault of the disk each get their reason.
TEST(Opstart, DatabaseFoutMeldingVolgtDeFoutcode)
{
    QTemporaryDir map;
    ASSERT_TRUE(map.isValid());
    const QString pad = map.filePath(QStringLiteral("ib2021.db"));
    const struct {
        const char* code;
        const char* begin;
    } gevallen[] = {
        {"5", "De database %1 is in gebruik door een ander programma"},
        {"517", "De database %1 is in gebruik door een ander programma"},  // busy, extended
        {"6", "De database %1 is in gebruik door een ander programma"},
        {"13", "Er is geen ruimte meer op de schijf van de database %1"},
        {"8", "De database %1 kan niet worden geschreven: het bestand, de map of de schijf is alleen-lezen"},
        {"1032", "De database %1 kan niet worden geschreven"},  // read-only, extended
        {"11", "Het databasebestand %1 is beschadigd"},
        {"26", "Het databasebestand %1 is beschadigd"},
        {"10", "De database %1 kon niet worden gelezen of geschreven door een fout van de schijf"},
        {"4874", "De database %1 kon niet worden gelezen of geschreven door een fout van de schijf"},
        {"14", "De database %1 kan niet worden geopend"},
        {"", "De database %1 kan niet worden geopend"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.code);
        const QString melding = DatabaseFoutMelding(
            pad, QSqlError(QStringLiteral("driver"), QStringLiteral("reden"), QSqlError::ConnectionError, QString::fromLatin1(g.code)));
        EXPECT_TRUE(melding.startsWith(QString::fromUtf8(g.begin).arg(pad))) << melding.toStdString();
        EXPECT_TRUE(melding.contains(QStringLiteral("reden"))) << melding.toStdString();
        EXPECT_EQ(melding.contains(QStringLiteral("reservekopie")), std::string_view(g.code) == "11" || std::string_view(g.code) == "26");
    }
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
