#include "foundation/errormessage.h"
#include "foundation/mappen.h"
#include "foundation/tavfout.h"
#include "foundation/tavinifile.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class TavIniFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(map.isValid());
        pad = map.filePath(QStringLiteral("test.ini"));
    }
    void Zet(const QByteArray& inhoud)
    {
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
    }
    QByteArray Inhoud()
    {
        QFile f(pad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir map;
    QString pad;
};

TEST_F(TavIniFileTest, LeestZonderHoofdlettersMetWindows1252)
{
    Zet("; opmerking\r\n[Algemeen]\r\n  Naam = \"Jan \x80\" \r\nnaam=tweede\r\n[ALGEMEEN]\r\nAnder=x\n[Leeg]\r\n");
    TTavIniFile ini(pad);
    EXPECT_EQ(ini.ReadString(QStringLiteral("algemeen"), QStringLiteral("NAAM"), QString()), QStringLiteral("Jan €"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Algemeen"), QStringLiteral("Ander"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Algemeen"), QStringLiteral("Naam"), 7), 7);
    QStringList lijst;
    ini.ReadSections(lijst);
    EXPECT_EQ(lijst, (QStringList{QStringLiteral("Algemeen"), QStringLiteral("Leeg")}));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("LEEG")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Leeg"), QStringLiteral("x")));
    EXPECT_EQ(TTavIniFile(map.filePath(QStringLiteral("ontbreekt.ini"))).ReadString(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("s")),
              QStringLiteral("s"));
}

TEST_F(TavIniFileTest, SchrijftInBestandsvolgordeMetCrLf)
{
    Zet("; kop\n[A]\nx=1\n\n[B]\ny=2\n");
    const QFile::Permissions rechten = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    QFile::setPermissions(pad, rechten);
    TTavIniFile ini(pad);
    ini.WriteString(QStringLiteral("a"), QStringLiteral("X"), QStringLiteral("€3"));
    ini.WriteString(QStringLiteral("A"), QStringLiteral("nieuw"), QStringLiteral("4"));
    ini.WriteString(QStringLiteral("C"), QStringLiteral("z"), QStringLiteral("5"));
    ini.DeleteKey(QStringLiteral("b"), QStringLiteral("Y"));
    EXPECT_EQ(Inhoud(), QByteArray("; kop\r\n[A]\r\nx=\x80" "3\r\nnieuw=4\r\n\r\n[B]\r\n[C]\r\nz=5\r\n"));
    EXPECT_EQ(QFile::permissions(pad), rechten);  // the rewrite keeps the file's rights
    ini.EraseSection(QStringLiteral("A"));
    EXPECT_EQ(Inhoud(), QByteArray("; kop\r\n[B]\r\n[C]\r\nz=5\r\n"));
    QStringList sleutels;
    ini.ReadSection(QStringLiteral("c"), sleutels);
    EXPECT_EQ(sleutels, QStringList{QStringLiteral("z")});
}

TEST_F(TavIniFileTest, AlleenLezenOfOngeldigeWaardeGeeftFout)
{
    Zet("[A]\r\nx=1\r\n");
    TTavIniFile ini(pad);
    EXPECT_THROW(ini.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("a\nb")), ETavFout);
    QFile::setPermissions(pad, QFile::ReadOwner | QFile::ReadUser);
    EXPECT_THROW(ini.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2")), ETavFout);
    EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("x"), QString()), QStringLiteral("1"));
}

// Names that would not read back as written are refused; the file stays as it was.
TEST_F(TavIniFileTest, NamenDieNietTerugTeLezenZijnWordenGeweigerd)
{
    Zet("[A]\r\nx=1\r\n");
    TTavIniFile ini(pad);
    const struct {
        const char* sectie;
        const char* sleutel;
    } gevallen[] = {
        {"A", "x\ny"},  {"A", "x\ry"}, {"A", "x]"},  {"A", "[x"},   {"A", " ;x"}, {"A", "x=y"},
        {"A\nB", "x"}, {"A]", "x"},    {"[A", "x"}, {";A", "x"}, {"A\r", "x"}, {" ", "x"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.sectie) + "/" + g.sleutel);
        EXPECT_THROW(ini.WriteString(QString::fromLatin1(g.sectie), QString::fromLatin1(g.sleutel), QStringLiteral("2")),
                     ETavFout);
        EXPECT_EQ(Inhoud(), QByteArray("[A]\r\nx=1\r\n"));
    }
    // Allowed elsewhere in a name: a "[" or ";" after the start, spaces.
    ini.WriteString(QStringLiteral("A b"), QStringLiteral("x[1;y"), QStringLiteral("3"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("a B"), QStringLiteral("X[1;Y"), QString()), QStringLiteral("3"));
}

// Blanks around a name do not count, as in the file's lines: a key or
// section written with them reads back, also without them, and a second
// write changes the same line.
TEST_F(TavIniFileTest, BlankoRondEenNaamTellenNiet)
{
    Zet("[A]\r\nx=1\r\n");
    TTavIniFile ini(pad);
    ini.WriteString(QStringLiteral("A"), QStringLiteral("\tsleutel "), QStringLiteral("2"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("\tsleutel "), QString()), QStringLiteral("2"));
    ini.WriteString(QStringLiteral(" B "), QStringLiteral("y"), QStringLiteral("3"));
    ini.WriteString(QStringLiteral("A "), QStringLiteral("sleutel"), QStringLiteral("4"));
    EXPECT_EQ(ini.ReadString(QStringLiteral(" b"), QStringLiteral(" Y"), QString()), QStringLiteral("3"));
    EXPECT_EQ(Inhoud(), QByteArray("[A]\r\nx=1\r\nsleutel=4\r\n[B]\r\ny=3\r\n"));
}

// Where no temporary file can be made beside the file (a folder the user may
// not write in, the file itself writable), the file is never rewritten in
// place: the save fails and the file stays whole.
TEST_F(TavIniFileTest, ZonderSchrijfrechtOpDeMapBlijftHetBestandZoals)
{
    Zet("[A]\r\nx=1\r\n");
    QFile::setPermissions(pad, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                                   QFile::ReadOther | QFile::WriteOther);
    const QFile::Permissions mapRechten = QFile::permissions(map.path());
    QFile::setPermissions(map.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::ExeOther);
    // The administrator passes every permission check: the file system acts
    // for an ordinary user for the duration of the write.
    const bool beheerder = ::geteuid() == 0;
    if (beheerder) ::setfsuid(65534);
    QFile proef(map.filePath(QStringLiteral("proef")));
    const bool mapSchrijfbaar = proef.open(QIODevice::WriteOnly);
    bool geweigerd = false;
    if (!mapSchrijfbaar) {
        try {
            TTavIniFile(pad).WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2"));
        } catch (const ETavFout&) {
            geweigerd = true;
        }
    }
    if (beheerder) ::setfsuid(0);
    QFile::setPermissions(map.path(), mapRechten);
    if (mapSchrijfbaar) GTEST_SKIP() << "the file system ignores the folder's rights";
    EXPECT_TRUE(geweigerd);
    EXPECT_EQ(Inhoud(), QByteArray("[A]\r\nx=1\r\n"));
}

// Bytes this process has read from files so far.
qint64 GelezenBytes()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& regel : io.readAll().split('\n'))
        if (regel.startsWith("rchar:")) return regel.mid(6).trimmed().toLongLong();
    return -1;
}

// Sets the file's modification time back, as a file last changed long ago.
void MaakOud(const QString& pad)
{
    const timespec tijden[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(pad).constData(), tijden, 0), 0);
}

// A settings file is read once and then kept: many reads of an unchanged
// file read none of its bytes again. Every change is seen at the next read:
// a file renamed into place by another process, and one written in place
// (also with the same size and its old modification time put back).
TEST_F(TavIniFileTest, LeestEenOngewijzigdBestandEenKeer)
{
    QByteArray vulling;
    for (int i = 0; i < 40; ++i) vulling += "Vulling" + QByteArray::number(i) + "=" + QByteArray(50000, 'v') + "\r\n";
    const auto inhoud = [&](const QByteArray& waarde) { return "[Algemeen]\r\nWaarde=" + waarde + "\r\n" + vulling; };
    const QByteArray groot = inhoud("1");
    Zet(groot);
    MaakOud(pad);
    TTavIniFile ini(pad);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Algemeen"), QStringLiteral("Waarde"), QString()), QStringLiteral("1"));
    const qint64 voor = GelezenBytes();
    ASSERT_GE(voor, 0);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(ini.ReadString(QStringLiteral("Algemeen"), QStringLiteral("Waarde"), QString()), QStringLiteral("1"));
        EXPECT_TRUE(TTavIniFile(pad).ValueExists(QStringLiteral("Algemeen"), QStringLiteral("Vulling7")));
    }
    EXPECT_LT(GelezenBytes() - voor, groot.size()) << "the file was read again";

    const struct {
        const char* naam;
        bool opZijnPlaats;
        QByteArray waarde;
    } wijzigingen[] = {
        {"vervangen", false, "2"},
        {"op zijn plaats, andere grootte", true, "33"},
        {"op zijn plaats, zelfde grootte", true, "44"},
    };
    for (const auto& w : wijzigingen) {
        SCOPED_TRACE(w.naam);
        ::usleep(20000);  // past the tick of the file system's clock
        const QByteArray nieuw = inhoud(w.waarde);
        if (w.opZijnPlaats) {
            Zet(nieuw);
        } else {
            const QString ander = map.filePath(QStringLiteral("ander.ini"));
            QFile f(ander);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(nieuw);
            f.close();
            ASSERT_EQ(::rename(QFile::encodeName(ander).constData(), QFile::encodeName(pad).constData()), 0);
        }
        MaakOud(pad);
        EXPECT_EQ(ini.ReadString(QStringLiteral("Algemeen"), QStringLiteral("Waarde"), QString()), QString::fromLatin1(w.waarde));
    }
    // The program's own write, and a change in place right after it that
    // keeps the size (as quick as a clock's tick).
    ini.WriteString(QStringLiteral("Algemeen"), QStringLiteral("Waarde"), QStringLiteral("5"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Algemeen"), QStringLiteral("Waarde"), QString()), QStringLiteral("5"));
    Zet(inhoud("6"));
    EXPECT_EQ(TTavIniFile(pad).ReadInteger(QStringLiteral("algemeen"), QStringLiteral("waarde"), 0), 6);
    // A value the file holds already is not written again.
    MaakOud(pad);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Algemeen"), QStringLiteral("Waarde"), QString()), QStringLiteral("6"));
    const qint64 naSchrijven = GelezenBytes();
    struct stat voorZelfde {}, naZelfde {};
    ASSERT_EQ(::stat(QFile::encodeName(pad).constData(), &voorZelfde), 0);
    ini.WriteString(QStringLiteral("Algemeen"), QStringLiteral("Waarde"), QStringLiteral("6"));
    ASSERT_EQ(::stat(QFile::encodeName(pad).constData(), &naZelfde), 0);
    EXPECT_EQ(voorZelfde.st_ino, naZelfde.st_ino);
    EXPECT_LT(GelezenBytes() - naSchrijven, groot.size());
    QFile::remove(pad);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Algemeen"), QStringLiteral("Waarde"), QStringLiteral("weg")), QStringLiteral("weg"));
}

// A value too long to be a setting reads as missing, with one line in the
// log however often it is read, and is not written.
TEST_F(TavIniFileTest, TeLangeWaardeWordtGeweigerd)
{
    QDir().mkpath(GeefInstellingenMap());  // where the log is
    QFile::remove(LogBestandsnaam());
    Zet("[A]\r\nLang=" + QByteArray(70000, 'x') + "\r\nKort=1\r\nGrens=" + QByteArray(65536, 'y') + "\r\n");
    TTavIniFile ini(pad);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("Lang"), QStringLiteral("standaard")), QStringLiteral("standaard"));
        EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("Grens"), QString()).size(), 65536);
        EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("Kort"), QString()), QStringLiteral("1"));
    }
    QFile log(LogBestandsnaam());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray regels = log.readAll();
    EXPECT_EQ(regels.count("is 70000 tekens lang (meer dan 65536) en wordt niet gebruikt"), 1) << regels.right(2000).constData();
    EXPECT_TRUE(regels.contains(QFile::encodeName(pad)));

    EXPECT_THROW(ini.WriteString(QStringLiteral("A"), QStringLiteral("Nieuw"), QString(65537, u'z')), ETavFout);
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("A"), QStringLiteral("Nieuw")));
}

// Temporary files that killed saves left beside a settings file are removed
// when the process first reads it; other files stay, and nothing is removed
// while another save holds the file's lock.
TEST_F(TavIniFileTest, AchtergelatenTijdelijkeBestandenVerdwijnen)
{
    Zet("[A]\r\nx=1\r\n");
    const QStringList achtergelaten{QStringLiteral(".test.ini.AbC123"), QStringLiteral(".test.ini.x9Y8z7")};
    const QStringList anders{QStringLiteral(".test.ini.kort"), QStringLiteral("test.ini.AbC123"), QStringLiteral(".ander.ini.AbC123"),
                             QStringLiteral("test.ini.lock.AbC123")};
    for (const QString& naam : achtergelaten + anders) {
        QFile f(map.filePath(naam));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Another copy of the file, whose lock is held: its leftovers stay for now.
    const QString bezet = map.filePath(QStringLiteral("bezet.ini"));
    QFile::copy(pad, bezet);
    QFile(map.filePath(QStringLiteral(".bezet.ini.Qw3Er4"))).open(QIODevice::WriteOnly);
    QLockFile slot(bezet + QStringLiteral(".lock"));
    ASSERT_TRUE(slot.tryLock(0));
    EXPECT_EQ(TTavIniFile(bezet).ReadString(QStringLiteral("A"), QStringLiteral("x"), QString()), QStringLiteral("1"));
    EXPECT_TRUE(QFile::exists(map.filePath(QStringLiteral(".bezet.ini.Qw3Er4"))));
    slot.unlock();

    EXPECT_EQ(TTavIniFile(pad).ReadString(QStringLiteral("A"), QStringLiteral("x"), QString()), QStringLiteral("1"));
    for (const QString& naam : achtergelaten) EXPECT_FALSE(QFile::exists(map.filePath(naam))) << naam.toStdString();
    for (const QString& naam : anders) EXPECT_TRUE(QFile::exists(map.filePath(naam))) << naam.toStdString();
    EXPECT_FALSE(QFile::exists(pad + QStringLiteral(".lock")));
}

// Run as a child process by the next test: writes keys to the file named in
// the environment.
TEST(TavIniFileKindProces, SchrijftSleutels)
{
    const QString opdracht = qEnvironmentVariable("IB_INI_KIND");
    if (opdracht.isEmpty()) GTEST_SKIP() << "runs only as the child of TweeProcessenVerliezenGeenSleutels";
    const QStringList delen = opdracht.split(QLatin1Char('|'));
    ASSERT_EQ(delen.size(), 3);
    TTavIniFile ini(delen[0]);
    for (int i = 0; i < delen[2].toInt(); ++i)
        ini.WriteInteger(QStringLiteral("Gedeeld"), delen[1] + QString::number(i), i);
}

// Two processes that write to one settings file keep every key of both.
TEST_F(TavIniFileTest, TweeProcessenVerliezenGeenSleutels)
{
    constexpr int aantal = 150;
    QProcess kinderen[2];
    for (int k = 0; k < 2; ++k) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("IB_INI_KIND"), pad + (k == 0 ? QStringLiteral("|a|") : QStringLiteral("|b|")) +
                                                       QString::number(aantal));
        kinderen[k].setProcessEnvironment(env);
        kinderen[k].setProcessChannelMode(QProcess::ForwardedErrorChannel);
        kinderen[k].start(QCoreApplication::applicationFilePath(),
                          {QStringLiteral("--gtest_filter=TavIniFileKindProces.SchrijftSleutels")});
    }
    for (auto& kind : kinderen) {
        ASSERT_TRUE(kind.waitForFinished(120000)) << "child did not finish";
        EXPECT_EQ(kind.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(kind.exitCode(), 0);
    }
    TTavIniFile ini(pad);
    QStringList sleutels;
    ini.ReadSection(QStringLiteral("Gedeeld"), sleutels);
    EXPECT_EQ(sleutels.size(), 2 * aantal);
    for (const char* voorvoegsel : {"a", "b"})
        for (int i = 0; i < aantal; ++i)
            EXPECT_EQ(ini.ReadInteger(QStringLiteral("Gedeeld"), QLatin1String(voorvoegsel) + QString::number(i), -1), i)
                << voorvoegsel << i;
    EXPECT_FALSE(QFile::exists(pad + QStringLiteral(".lock")));
}

}  // namespace
