// The program as a process: its command line, and starts that must end with
// a message and a non-zero exit code instead of waiting on a dialog that
// nobody sees. Every run has a time limit; the program gets no display, so
// it takes its offscreen fallback.

#include "testsupport/testenv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

constexpr int kLimietMs = ibtest::KindLimietMs;

struct Uitkomst {
    bool klaar = false;
    int code = -1;
    QString uit;
    QString fout;
    qint64 ms = 0;
};

// A user of their own: home, data and settings folders below `home`.
Uitkomst Draai(const QString& home, const QStringList& args, std::function<void()> inKind = {})
{
    QProcessEnvironment env = ibtest::OmgevingMetHome(home);
    for (const char* naam : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(QString::fromLatin1(naam));
    QProcess p;
    p.setProcessEnvironment(env);
    // The program writes files into its working folder (a file return, its
    // annual accounts): the run's own home, never the build tree.
    p.setWorkingDirectory(home);
    if (inKind) p.setChildProcessModifier(inKind);
    QElapsedTimer klok;
    klok.start();
    p.start(QStringLiteral(IB_PROGRAMMA), args);
    Uitkomst u;
    u.klaar = p.waitForFinished(kLimietMs);
    u.ms = klok.elapsed();
    if (!u.klaar) {
        p.kill();
        p.waitForFinished();
    }
    u.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    u.uit = QString::fromLocal8Bit(p.readAllStandardOutput());
    u.fout = QString::fromLocal8Bit(p.readAllStandardError());
    return u;
}

QString Zoek(const QString& map, const QString& naam)
{
    QDirIterator it(map, {naam}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}

QByteArray Inhoud(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Schrijf(const QString& pad, const QByteArray& inhoud)
{
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(inhoud), inhoud.size());
}

constexpr QFileDevice::Permissions kAlleRechten =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
    QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther |
    QFileDevice::ExeOther;

class ProgrammaStart : public ::testing::Test {
protected:
    // One complete database, made by a first start of the program.
    static void SetUpTestSuite()
    {
        s_map = new QTemporaryDir();
        const Uitkomst u = Draai(s_map->path(), {});
        ASSERT_TRUE(u.klaar);
        ASSERT_EQ(u.code, 0) << u.fout.toStdString();
        s_database = new QByteArray(Inhoud(Zoek(s_map->path(), QStringLiteral("ib2021.db"))));
        ASSERT_GT(s_database->size(), 4096);
    }
    static void TearDownTestSuite()
    {
        delete s_database;
        delete s_map;
        s_database = nullptr;
        s_map = nullptr;
    }

    void SetUp() override
    {
        if (!s_database || s_database->isEmpty()) GTEST_SKIP() << "the first start failed";
        ASSERT_TRUE(home.isValid());
    }

    // The database file of the user of `home`, in the folder the program uses.
    QString DatabasePad()
    {
        const QString eerste = Zoek(s_map->path(), QStringLiteral("ib2021.db"));
        QString pad = eerste;
        pad.replace(s_map->path(), home.path());
        QDir().mkpath(QFileInfo(pad).absolutePath());
        return pad;
    }

    QTemporaryDir home;
    static QTemporaryDir* s_map;
    static QByteArray* s_database;
};

QTemporaryDir* ProgrammaStart::s_map = nullptr;
QByteArray* ProgrammaStart::s_database = nullptr;

TEST_F(ProgrammaStart, GebruiksTekstBijHelpEnOnbekendeOpties)
{
    const struct {
        QStringList args;
        bool opStdout;
        const char* melding;
    } gevallen[] = {
        {{QStringLiteral("--help")}, true, nullptr},
        {{QStringLiteral("--onbekend")}, false, "Onbekende optie: --onbekend"},
        {{QStringLiteral("bestand.ib")}, false, "Onbekende optie: bestand.ib"},
        // A bare document id belongs to "/s" only.
        {{QStringLiteral("/d1"), QStringLiteral("12")}, false, "Onbekende optie: 12"},
        {{QStringLiteral("--maak-database")}, false, nullptr},
        {{QStringLiteral("--maak-database"), QStringLiteral("a.ini"), QStringLiteral("b")}, false, nullptr},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.args.join(u' ').toStdString());
        const Uitkomst u = Draai(home.path(), g.args);
        ASSERT_TRUE(u.klaar);
        EXPECT_EQ(u.code, 2);
        EXPECT_TRUE((g.opStdout ? u.uit : u.fout).contains(QStringLiteral("Gebruik: ib2021"))) << u.uit.toStdString()
                                                                                                << u.fout.toStdString();
        if (g.melding) { EXPECT_TRUE(u.fout.contains(QString::fromUtf8(g.melding))) << u.fout.toStdString(); }
        // Without options the program starts on the database its settings
        // name, which is not always the embedded one.
        if (g.opStdout)
            EXPECT_TRUE(u.uit.contains(QStringLiteral("start op de database die de instellingen noemen"))) << u.uit.toStdString();
    }
    // Nothing was started: no database.
    EXPECT_TRUE(Zoek(home.path(), QStringLiteral("ib2021.db")).isEmpty());
}

// A damaged database file: the start ends with its message and the file is
// not touched.
TEST_F(ProgrammaStart, BeschadigdeDatabaseStoptMetMeldingEnBlijftOngemoeid)
{
    QByteArray kop = *s_database;
    for (int i = 0; i < 100; ++i) kop[i] = static_cast<char>(0xA5 ^ i);
    QByteArray rommel(16384, '\0');
    QRandomGenerator rng(7);
    for (auto& b : rommel) b = static_cast<char>(rng.generate());
    const struct {
        const char* naam;
        QByteArray bytes;
    } gevallen[] = {
        {"kop overschreven", kop},
        {"rommel", rommel},
        {"afgebroken", s_database->left(s_database->size() / 2)},
    };
    const QString pad = DatabasePad();
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Schrijf(pad, g.bytes);
        const Uitkomst u = Draai(home.path(), {});
        ASSERT_TRUE(u.klaar) << "the program did not end";
        EXPECT_EQ(u.code, 1);
        EXPECT_TRUE(u.fout.contains(QStringLiteral("beschadigd"))) << u.fout.toStdString();
        EXPECT_TRUE(Inhoud(pad) == g.bytes);
    }
}

// Another program holds the database locked: the start ends at once with
// its message instead of waiting.
TEST_F(ProgrammaStart, VergrendeldeDatabaseStoptMetMelding)
{
    const QString pad = DatabasePad();
    Schrijf(pad, *s_database);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("slot"));
        db.setDatabaseName(pad);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        const Uitkomst u = Draai(home.path(), {});
        q.exec(QStringLiteral("ROLLBACK"));
        db.close();
        ASSERT_TRUE(u.klaar) << "the program did not end";
        EXPECT_EQ(u.code, 1);
        EXPECT_TRUE(u.fout.contains(QStringLiteral("in gebruik door een ander programma"))) << u.fout.toStdString();
        EXPECT_LT(u.ms, 60000);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("slot"));
    EXPECT_TRUE(Inhoud(pad) == *s_database);
}

// A disk that is full while the first start makes the database (a file-size
// limit stands in for it): the start ends with a message.
TEST_F(ProgrammaStart, VolleSchijfStoptMetMelding)
{
    const Uitkomst u = Draai(home.path(), {}, [] {
        struct rlimit grens{};
        grens.rlim_cur = grens.rlim_max = 48 * 1024;
        ::setrlimit(RLIMIT_FSIZE, &grens);
        std::signal(SIGXFSZ, SIG_IGN);
    });
    ASSERT_TRUE(u.klaar) << "the program did not end";
    EXPECT_NE(u.code, 0);
    EXPECT_FALSE(u.fout.trimmed().isEmpty());
}

// A database file of 0 bytes, left by a first start that failed, becomes a
// new database with the rights of a new one, and the log says so; the log
// is for the user only.
TEST_F(ProgrammaStart, LeegDatabasebestandWordtNieuweDatabaseMetDeJuisteRechten)
{
    const QString pad = DatabasePad();
    Schrijf(pad, QByteArray());
    QFile::setPermissions(pad, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                   QFileDevice::ReadOther);
    const Uitkomst u = Draai(home.path(), {});
    ASSERT_TRUE(u.klaar);
    ASSERT_EQ(u.code, 0) << u.fout.toStdString();
    EXPECT_GT(QFileInfo(pad).size(), 4096);
    EXPECT_EQ(QFile::permissions(pad) & kAlleRechten, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ReadGroup | QFileDevice::WriteGroup);
    const QString log = Zoek(home.path(), QStringLiteral("ib2021.log"));
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(Inhoud(log).contains("was leeg (0 bytes)"));
    EXPECT_EQ(QFile::permissions(log) & kAlleRechten, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// A start without a display with "StartRVX=1" and a storage area that is
// not there: the message goes to stderr and the start ends instead of
// waiting on the storage-area window; the setting stays. Temporary files
// that killed saves left beside the settings are gone after the start.
TEST_F(ProgrammaStart, StartZonderSchermMetStartRvxEnAchtergelatenBestanden)
{
    const QString map = home.path() + QStringLiteral("/data/Tarvonik/Instellingen/");
    ASSERT_TRUE(QDir().mkpath(map));
    Schrijf(map + QStringLiteral("TarvonikLokaal.ini"),
            "[Bswkvk9661]\r\nStartRVX=1\r\n[Bapi]\r\nBapi_DIR=" + QFile::encodeName(home.path()) + "/geen/zendvalk/\r\n");
    const QString achtergelaten = map + QStringLiteral(".TarvonikLokaal.ini.k1LLd9");
    Schrijf(achtergelaten, "[Bswkvk9661]\r\n");
    const Uitkomst u = Draai(home.path(), {});
    ASSERT_TRUE(u.klaar) << "the program did not end";
    EXPECT_EQ(u.code, 0) << u.fout.toStdString();
    EXPECT_TRUE(u.fout.contains(QStringLiteral("Opslaggebied Zendvalk niet gevonden"))) << u.fout.toStdString();
    EXPECT_TRUE(Inhoud(map + QStringLiteral("TarvonikLokaal.ini")).contains("StartRVX=1"));
    EXPECT_FALSE(QFile::exists(achtergelaten));
}

// A second start hands over to the copy that runs (its socket in the user's
// runtime folder) and ends with 0 without building a main window; a socket
// left behind by a crashed copy does not stop the start.
TEST_F(ProgrammaStart, TweedeStartGeeftOverAanDeLopendeKopie)
{
    const QString pad = home.path() + QStringLiteral("/Bswkvk9661-") + QString::number(::getuid());
    QLocalServer eerste;
    ASSERT_TRUE(eerste.listen(pad));
    Uitkomst u = Draai(home.path(), {});
    ASSERT_TRUE(u.klaar);
    EXPECT_EQ(u.code, 0) << u.fout.toStdString();
    EXPECT_FALSE(u.uit.contains(QStringLiteral("start-up voltooid"))) << u.uit.toStdString();
    ASSERT_TRUE(eerste.waitForNewConnection(5000));
    QLocalSocket* verbinding = eerste.nextPendingConnection();
    ASSERT_NE(verbinding, nullptr);
    if (!verbinding->canReadLine()) verbinding->waitForReadyRead(2000);
    EXPECT_TRUE(verbinding->readLine().startsWith("activate"));
    eerste.close();

    // A socket file that nobody listens on any more.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un adres{};
    adres.sun_family = AF_UNIX;
    std::strncpy(adres.sun_path, pad.toLocal8Bit().constData(), sizeof(adres.sun_path) - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&adres), sizeof(adres)), 0);
    ::close(fd);
    u = Draai(home.path(), {});
    ASSERT_TRUE(u.klaar);
    EXPECT_EQ(u.code, 0) << u.fout.toStdString();
    EXPECT_TRUE(u.uit.contains(QStringLiteral("start-up voltooid"))) << u.uit.toStdString();
}

}  // namespace
