// The main window's parts without windows: the table of contents with its
// paths and history, the timing log, the settings access with the central
// file, and the single-instance guard.

#include "foundation/tarvonikini.h"
#include "foundation/tavfout.h"
#include "foundation/tests/instellingentest.h"
#include "shell/enkeleinstantie.h"
#include "shell/hoofdinstellingen.h"
#include "shell/startlog.h"
#include "shell/toclijst.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

TTocRec Rec(const QString& titel, int niveau, int pagina)
{
    TTocRec r;
    r.Titel = titel;
    r.Niveau = niveau;
    r.PaginaIndex = pagina;
    return r;
}

// The level texts persist between calls: a deeper record takes the path of
// the last record of each higher level, also of another section.
TEST(TocNavigatie, PadenBouwenOpDeLaatsteRecordsVanElkNiveau)
{
    TTocList eigen;
    TTocNavigatie nav;
    struct Geval {
        TTocRec rec;
        const char* pad;
    } gevallen[] = {
        {Rec("Algemeen", 1, -1), ""},  // a section record has no path
        {Rec("Start", 2, 0), "\\Algemeen\\Start"},
        {Rec("Box 1", 3, 0), "\\Algemeen\\Start\\Box 1"},
        {Rec("Persoon", 1, -1), ""},
        {Rec("Box 2", 3, 1), "\\Persoon\\Start\\Box 2"},  // level 2 text still from "Algemeen"
        {Rec("Adres", 2, 1), "\\Persoon\\Adres"},
    };
    for (auto& g : gevallen) {
        eigen.VoegToe(g.rec);
        nav.VoegTocRecToe(g.rec.Zelf, 4);
    }
    ASSERT_EQ(nav.Toc.Count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(nav.Toc.GetTocRec(i)->Pad, QString::fromLatin1(gevallen[i].pad)) << i;
        EXPECT_EQ(nav.Toc.GetTocRec(i)->SubFormIndex, 4);
        EXPECT_EQ(nav.Toc.GetTocRec(i), eigen.GetTocRec(i));  // the main list refers to the screen's copies
    }
    int index = -1;
    EXPECT_TRUE(nav.ZoekTocRecOpSleutel(QStringLiteral("\\Persoon"), index));
    EXPECT_EQ(index, 4);
    EXPECT_FALSE(nav.ZoekTocRecOpSleutel(QStringLiteral("\\persoon"), index));  // case counts
    EXPECT_TRUE(nav.ZoekTocIndex(4, 1, index, 0));
    EXPECT_EQ(index, 4);
    EXPECT_FALSE(nav.ZoekTocIndex(4, 7, index, 0));
    EXPECT_EQ(index, 6);
}

TEST(TocNavigatie, HistorieZonderHerhalingEnBegrensd)
{
    TTocList eigen;
    TTocNavigatie nav;
    for (int i = 0; i < 40; ++i) {
        TTocRec r = Rec(QStringLiteral("P%1").arg(i), 2, i);
        eigen.VoegToe(r);
    }
    auto rec = [&](int i) { return eigen.GetTocRec(i); };

    nav.NoteerInHistorie(rec(0));
    EXPECT_EQ(nav.StapTerug(), nullptr);  // one record: nothing happens
    EXPECT_EQ(nav.TocHistorie.Count(), 1);
    EXPECT_TRUE(nav.TocVooruit.IsLeeg());

    nav.NoteerInHistorie(rec(0));
    EXPECT_EQ(nav.TocHistorie.Count(), 1);  // never twice in a row
    for (int i = 1; i < 40; ++i) nav.NoteerInHistorie(rec(i));
    EXPECT_EQ(nav.TocHistorie.Count(), 25);
    EXPECT_EQ(nav.TocHistorie.GetTocRec(0), rec(39));

    // Back: the page that was left goes to the forward list; forward returns it.
    EXPECT_EQ(nav.StapTerug(), rec(38));
    EXPECT_EQ(nav.TocVooruit.GetTocRec(0), rec(39));
    EXPECT_EQ(nav.StapVerder(), rec(39));
    EXPECT_TRUE(nav.TocVooruit.IsLeeg());
    nav.NoteerInHistorie(rec(39));  // as showing the page does
    EXPECT_EQ(nav.StapVerder(), nullptr);

    for (int i = 0; i < 24; ++i) ASSERT_NE(nav.StapTerug(), nullptr);
    EXPECT_EQ(nav.TocVooruit.Count(), 20);
    EXPECT_EQ(nav.TocHistorie.Count(), 1);
}

TEST(StartLog, ElkeRegelDraagtDeTijdVanZijnStap)
{
    qint64 nu = 0;
    TStartLog log;
    log.ZetKlok([&] { return nu; });
    nu = 1'499'999;  // 1.5 ms rounds to 1
    log.LogStap(QStringLiteral("Stap een"));
    nu += 12'345'600'000;  // 12345.6 ms rounds to 12346
    log.LogStap(QStringLiteral("Stap twee"));
    nu += 2'500'000;
    log.LogStap(QString());
    EXPECT_EQ(log.LogLijst, (QStringList{QStringLiteral("       1  TTavHoofdForm.create"),
                                         QStringLiteral("   12346  Stap een"), QStringLiteral("       3  Stap twee"),
                                         QString()}));

    log.LogAan = false;
    log.LogStap(QStringLiteral("Uit"));
    EXPECT_EQ(log.LogLijst.size(), 4);
}

class HoofdInstellingenTest : public InstellingenTest {
protected:
    void SetUp() override
    {
        InstellingenTest::SetUp();
        centraal = programmaMap.path() + QStringLiteral("/TarvonikNetwerk.ini");
        Schrijf(centraal, QStringLiteral("[Bswkvk9661]\nGedeeld=centraal\nLeeg=\nGetal=12x\n"));
        inst.CreateIniBestanden(QStringLiteral("Bswkvk9661"));
        inst.MaakNetwerkIni(centraal);
    }
    QString centraal;
    THoofdInstellingen inst;
    const QString S = QStringLiteral("Bswkvk9661");
};

TEST_F(HoofdInstellingenTest, CentraleSleutelBlijftZonderSchrijfrecht)
{
    inst.NetwerkIniSchrijfbaar = false;
    const QString voor = Lees(centraal);
    inst.SchrijfIniTekst(S, QStringLiteral("Gedeeld"), QStringLiteral("lokaal"));
    inst.VerwijderIniWaarde(S, QStringLiteral("Gedeeld"));
    EXPECT_EQ(Lees(centraal), voor);
    EXPECT_FALSE(TTavIniFile(LokaleIniNaam()).ValueExists(S, QStringLiteral("Gedeeld")));
    EXPECT_EQ(inst.LeesIniTekst(S, QStringLiteral("Gedeeld"), QString()), QStringLiteral("centraal"));

    // A key the central file does not hold (or holds empty) is local.
    inst.SchrijfIniTekst(S, QStringLiteral("Eigen"), QStringLiteral("x"));
    EXPECT_EQ(TTavIniFile(LokaleIniNaam()).ReadString(S, QStringLiteral("Eigen"), QString()), QStringLiteral("x"));
    EXPECT_EQ(Lees(centraal), voor);
    inst.GetIniBestand().WriteString(S, QStringLiteral("Leeg"), QStringLiteral("lokaal"));
    EXPECT_EQ(inst.LeesIniTekst(S, QStringLiteral("Leeg"), QString()), QStringLiteral("lokaal"));
    EXPECT_EQ(inst.LeesIniGetal(S, QStringLiteral("Getal"), 7), 7);  // not a number: the default
}

TEST_F(HoofdInstellingenTest, MetSchrijfrechtInBeideBestanden)
{
    inst.NetwerkIniSchrijfbaar = true;
    inst.SchrijfIniGetal(S, QStringLiteral("Gedeeld"), 5);
    EXPECT_EQ(TTavIniFile(centraal).ReadInteger(S, QStringLiteral("Gedeeld"), 0), 5);
    EXPECT_EQ(TTavIniFile(LokaleIniNaam()).ReadInteger(S, QStringLiteral("Gedeeld"), 0), 5);
    inst.VerwijderIniWaarde(S, QStringLiteral("Gedeeld"));
    EXPECT_FALSE(TTavIniFile(centraal).ValueExists(S, QStringLiteral("Gedeeld")));
    EXPECT_FALSE(TTavIniFile(LokaleIniNaam()).ValueExists(S, QStringLiteral("Gedeeld")));
}

TEST(HoofdInstellingen, ZonderInibestandEenFout)
{
    THoofdInstellingen inst;
    try {
        inst.LeesIniTekst(QStringLiteral("A"), QStringLiteral("B"), QString());
        FAIL();
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("Inibestand nog niet gecreeerd"));
    }
}

// Runs the event loop until the condition holds or a second has passed.
template <class F>
bool WachtOp(F voorwaarde)
{
    QElapsedTimer klok;
    klok.start();
    while (!voorwaarde() && klok.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return voorwaarde();
}

TEST(EnkeleInstantie, TweedeStartVraagtDeEersteNaarVorenEnEindigt)
{
    const QString naam = QStringLiteral("ibtest-%1").arg(QCoreApplication::applicationPid());
    TEnkeleInstantie eerste;
    QStringList ontvangen;
    eerste.OpActiveren = [&](const QString& p) { ontvangen << p; };
    ASSERT_EQ(eerste.Bewaak(naam, QString()), TInstantieUitkomst::Eerste);
    EXPECT_EQ(QFile::permissions(TEnkeleInstantie::SocketPad(naam)) &
                  (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
              QFileDevice::Permissions());

    TEnkeleInstantie tweede;
    EXPECT_EQ(tweede.Bewaak(naam, QStringLiteral("/d 12")), TInstantieUitkomst::Tweede);
    ASSERT_TRUE(WachtOp([&] { return !ontvangen.isEmpty(); }));
    EXPECT_EQ(ontvangen, QStringList{QStringLiteral("/d 12")});

    // Nothing but the activate message is taken from the socket.
    QLocalSocket vreemd;
    vreemd.connectToServer(TEnkeleInstantie::SocketPad(naam));
    ASSERT_TRUE(vreemd.waitForConnected(1000));
    vreemd.write("migreer\t/x\n");
    vreemd.waitForBytesWritten(1000);
    WachtOp([] { return false; });
    EXPECT_EQ(ontvangen.size(), 1);
}

// A copy that crashed leaves its socket file behind; the next start takes over.
TEST(EnkeleInstantie, AchtergeblevenSocketHoudtDeStartNietTegen)
{
    const QString naam = QStringLiteral("ibtest-oud-%1").arg(QCoreApplication::applicationPid());
    const QByteArray pad = TEnkeleInstantie::SocketPad(naam).toLocal8Bit();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un adres{};
    adres.sun_family = AF_UNIX;
    std::strncpy(adres.sun_path, pad.constData(), sizeof(adres.sun_path) - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&adres), sizeof(adres)), 0);
    ::close(fd);  // the file stays, nobody listens
    ASSERT_TRUE(QFile::exists(QString::fromLocal8Bit(pad)));

    QElapsedTimer klok;
    klok.start();
    TEnkeleInstantie guard;
    EXPECT_EQ(guard.Bewaak(naam, QString()), TInstantieUitkomst::Eerste);
    EXPECT_LT(klok.elapsed(), 3000);
}

}  // namespace
