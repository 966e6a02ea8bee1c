// The almanac link files: reading a well-formed file, and files that are cut
// short, lie about their lengths or hold a value of another kind, which are
// logged and kept as entries without topics instead of stopping the start.

#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/tavinifile.h"
#include "shell/tavalmanak.h"
#include "shell/tests/ealschrijver.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

class AlmanakTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program log exists, as the start makes sure.
        QDir().mkpath(QFileInfo(LogBestandsnaam()).absolutePath());
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return mr::OK;
        };
    }
    void TearDown() override { HerstelFoutRoutineDiensten(); }
    void Schrijf(const QString& naam, const QByteArray& inhoud)
    {
        QFile f(map.filePath(naam));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
    }
    QTemporaryDir map;
    QStringList meldingen;
};

TEST_F(AlmanakTest, GoedBestandGeeftOnderwerpenPerProgramma)
{
    TEALInfo link;
    ASSERT_TRUE(link.LeesInhoud(GoedBestand().Bytes()));
    EXPECT_EQ(link.Code, QStringLiteral("VQN2021"));
    EXPECT_EQ(link.Naam, QStringLiteral("Vexilor IB Almanak"));
    EXPECT_EQ(link.GroepPrefix, QStringLiteral("IB-"));
    EXPECT_EQ(link.Kleur, 0x00E0F0u);
    EXPECT_EQ(link.ProgrammaSleutels, (QStringList{QStringLiteral("ib"), QStringLiteral("vpb")}));
    ASSERT_EQ(link.Records.size(), 2u);
    EXPECT_TRUE(link.Records[0].Vlag);
    EXPECT_EQ(link.Records[0].Subtitel, QStringLiteral("Hypotheekrente"));
    EXPECT_EQ(link.Records[1].Volgnummer, 1);
    EXPECT_EQ(link.Records[1].Titel, QString::fromUtf8("Giften één"));
    EXPECT_EQ(link.Records[1].Trefwoorden.at(1), QStringLiteral("schenking"));
    // Without the signature the rest is not read.
    TEALInfo ander;
    TEalSchrijver zonder;
    zonder.Kort("EAL1").Kort("PS1");
    EXPECT_FALSE(ander.LeesInhoud(zonder.Bytes()));
    EXPECT_TRUE(ander.Records.empty());
    EXPECT_EQ(TTavAlmanak::ProgrammaSleutelVan(QStringLiteral("/opt/ib2021/ib2021")), QStringLiteral("ib"));
    EXPECT_EQ(TTavAlmanak::ProgrammaSleutelVan(QStringLiteral("Orv22.exe")), QStringLiteral("orv"));
}

// Every length and count is checked against the bytes that are there: a
// damaged file raises a read error and keeps no half list.
TEST_F(AlmanakTest, BeschadigdBestandGeeftLeesfoutZonderHalveLijst)
{
    const QByteArray goed = GoedBestand().Bytes();
    QList<QByteArray> kapot;
    for (const int lengte : {1, 6, 40, static_cast<int>(goed.size()) - 1}) kapot << goed.left(lengte);
    TEalSchrijver teLang;
    teLang.Kort("EAL2").Lang("x", 0x7FFFFFFF);
    kapot << teLang.Bytes();
    TEalSchrijver negatief;
    negatief.Kort("EAL2").Lang("x", -5);
    kapot << negatief.Bytes();
    TEalSchrijver teVeel;
    teVeel.Kort("EAL2").Kort("PS1").Datum().Kort("C").Kort("N").Kort("").Kort("G").Kort("").Kort("").Kort("");
    teVeel.Getal(0).Getal(0).Getal(0).Getal(0x40000000);
    kapot << teVeel.Bytes();
    TEalSchrijver soort;
    soort.Kort("EAL2").Getal(5);
    kapot << soort.Bytes();
    // Past the bound on the size: refused before anything is read.
    kapot << GoedBestand().Bytes() + QByteArray((8 << 20) - GoedBestand().Bytes().size() + 1, '\0');
    for (const QByteArray& inhoud : kapot) {
        TEALInfo link;
        EXPECT_THROW(link.LeesInhoud(inhoud), ETavFout) << inhoud.size();
        EXPECT_TRUE(link.Records.empty());
        EXPECT_TRUE(link.ProgrammaSleutels.isEmpty());
    }
}

// A 16-bit value is read low byte first, whatever order the compiler
// evaluates expressions in.
TEST_F(AlmanakTest, ZestienBitsGetalInVolgorde)
{
    TEalSchrijver s;
    s.Kort("EAL2").Kort("PS1").Datum().Kort("C").Kort("N").Kort("").Kort("G").Kort("").Kort("").Kort("");
    QByteArray bytes = s.Bytes();
    bytes.append(char(3)).append(char(0x34)).append(char(0x12));  // the colour
    TEalSchrijver rest;
    rest.Getal(0).Getal(0).Getal(0).Getal(0);
    bytes += rest.Bytes();
    TEALInfo link;
    ASSERT_TRUE(link.LeesInhoud(bytes));
    EXPECT_EQ(link.Kleur, 0x1234u);
}

// A damaged link file among good ones does not stop the reading of the
// others: it stays an entry without topics, and the error is logged only.
TEST_F(AlmanakTest, BeschadigdBestandStoptDeStartNiet)
{
    ASSERT_TRUE(map.isValid());
    Schrijf(QStringLiteral("a_goed.eal"), GoedBestand().Bytes());
    Schrijf(QStringLiteral("b_kapot.EAL"), GoedBestand().Bytes().left(30));
    Schrijf(QStringLiteral("c_leeg.eal"), QByteArray());
    Schrijf(QStringLiteral("d_anders.txt"), GoedBestand().Bytes());
    TTavAlmanak almanak;
    EXPECT_NO_THROW(almanak.LeesLinkBestanden(map.path()));
    ASSERT_EQ(almanak.Aantal(), 3);
    EXPECT_EQ(almanak.Sleutel(0), QStringLiteral("a_goed"));
    EXPECT_EQ(almanak.Link(0).Records.size(), 2u);
    EXPECT_EQ(almanak.Sleutel(1), QStringLiteral("b_kapot"));
    EXPECT_TRUE(almanak.Link(1).Records.empty());
    EXPECT_TRUE(almanak.Link(2).Records.empty());
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
    // The error is in the program log.
    QFile log(LogBestandsnaam());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("Fout bij lezen almanakkoppeling"));
}

// The topics of the page's keyword: compared without case and surrounding
// blanks, only in this program's column, without blank titles and with one
// row for the same title and subtitle (the first almanac's), sorted.
TEST_F(AlmanakTest, OnderwerpenVanHetTrefwoord)
{
    Schrijf(QStringLiteral("a.eal"),
            EalBestand("IBA2021", "Almanak A", {"vpb", "ib"},
                       {{"Eigen woning", "Hypotheekrente", {"x", " Eigen_Woning "}},
                        {"eigen WONING", "hypotheekRENTE", {"", "eigen_woning"}},
                        {"   ", "leeg", {"", "eigen_woning"}},
                        {"Aftrekposten", "", {"", "eigen_woning"}},
                        {"Giften", "", {"", "giften"}},
                        {"Kort", "", {"eigen_woning"}}}));
    Schrijf(QStringLiteral("b.eal"), EalBestand("IBB2021", "Almanak B", {"IB"},
                                                {{"Eigen woning", "Hypotheekrente", {"eigen_woning"}},
                                                 {"Bijleenregeling", "Eigen woning", {"EIGEN_WONING"}}}));
    Schrijf(QStringLiteral("c.eal"), EalBestand("VPB2021", "Almanak C", {"vpb"}, {{"Eigen woning", "", {"eigen_woning"}}}));
    TTavAlmanak almanak;
    almanak.ProgrammaSleutel = QStringLiteral("ib");
    almanak.LeesLinkBestanden(map.path());
    ASSERT_EQ(almanak.Aantal(), 3);
    const auto regels = [&](const QString& trefwoord, bool alles) {
        QStringList uit;
        for (const TDispInfo& d : AlmanakOnderwerpen(almanak, trefwoord, alles))
            uit << d.Regel + QStringLiteral(" @") + almanak.Link(d.Link).Naam;
        return uit;
    };
    EXPECT_EQ(regels(QStringLiteral("  EIGEN_woning "), false),
              (QStringList{QStringLiteral("Aftrekposten @Almanak A"), QStringLiteral("Bijleenregeling (Eigen woning) @Almanak B"),
                           QStringLiteral("Eigen woning (Hypotheekrente) @Almanak A")}));
    EXPECT_TRUE(regels(QString(), false).isEmpty());
    // "*" and "Alles tonen": every topic with a keyword for this program.
    const QStringList alle{QStringLiteral("Aftrekposten @Almanak A"), QStringLiteral("Bijleenregeling (Eigen woning) @Almanak B"),
                           QStringLiteral("Eigen woning (Hypotheekrente) @Almanak A"), QStringLiteral("Giften @Almanak A")};
    EXPECT_EQ(regels(QStringLiteral("*"), false), alle);
    EXPECT_EQ(regels(QString(), true), alle);
    // A long title is cut in the display text, the row keeps it whole.
    almanak.MaxLength = 5;
    const std::vector<TDispInfo> kort = AlmanakOnderwerpen(almanak, QStringLiteral("giften"), false);
    ASSERT_EQ(kort.size(), 1u);
    EXPECT_EQ(kort[0].Tekst, QStringLiteral("Gifte..."));
    EXPECT_EQ(kort[0].Regel, QStringLiteral("Giften"));
}

// A newer copy in the folder that the user's settings name for the almanac
// replaces the entry only when it is strictly newer; the first key present
// is used; a code that is not a plain file name is never looked up.
TEST_F(AlmanakTest, NieuwereKopieVervangtDeKoppeling)
{
    QTemporaryDir update;
    ASSERT_TRUE(update.isValid());
    QDir(update.path()).mkdir(QStringLiteral("sub"));
    const QDateTime oud = QDateTime::currentDateTime().addDays(-2);
    const auto zetTijd = [](const QString& pad, const QDateTime& tijd) {
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(tijd, QFileDevice::FileModificationTime));
    };
    const QList<TEalOnderwerp> een{{"Oud", "", {"x"}}};
    const QList<TEalOnderwerp> twee{{"Nieuw", "", {"x"}}, {"Nieuwer", "", {"x"}}};
    // name, code, whether the copy is newer, whether it is read
    struct Geval {
        const char* naam;
        const char* code;
        bool nieuwer;
        bool gelezen;
    };
    const QList<Geval> gevallen{{"a", "IBA2021", true, true},    {"b", "vqn2021x", true, true},
                                {"c", "IBC2021", true, false},   {"d", "IBD2021", false, false},
                                {"e", "../IBA2021", true, false}};
    for (const Geval& g : gevallen) {
        const QString eigen = map.filePath(QLatin1String(g.naam) + QStringLiteral(".eal"));
        Schrijf(QLatin1String(g.naam) + QStringLiteral(".eal"), EalBestand(g.code, "A", {"ib"}, een));
        zetTijd(eigen, oud);
        const QString kopie = QDir(update.path()).filePath(QString::fromLatin1(g.code).section(u'/', -1) + QStringLiteral(".eal"));
        QFile f(kopie);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(EalBestand(g.code, "A", {"ib"}, twee));
        f.close();
        zetTijd(kopie, g.nieuwer ? QDateTime::currentDateTime() : oud);
    }
    const QString ini = map.filePath(QStringLiteral("lokaal.ini"));
    TTavIniFile lokaal(ini);
    const QString sectie = QStringLiteral("XupPath");
    lokaal.WriteString(sectie, QStringLiteral("IBA2021"), update.path());
    lokaal.WriteString(sectie, QStringLiteral("wzr2021"), update.path());
    lokaal.WriteString(sectie, QStringLiteral("NET_IBC2021"), QString());
    lokaal.WriteString(sectie, QStringLiteral("IBC2021"), update.path());
    lokaal.WriteString(sectie, QStringLiteral("NET_IBD2021"), update.path());
    lokaal.WriteString(sectie, QStringLiteral("../IBA2021"), update.filePath(QStringLiteral("sub")));
    TTavAlmanak almanak;
    almanak.LeesLinkBestanden(map.path());
    ASSERT_EQ(almanak.Aantal(), gevallen.size());
    almanak.LeesNieuwereLinkBestanden(lokaal, map.path());
    for (int i = 0; i < almanak.Aantal(); ++i) {
        const Geval& g = gevallen.at(i);
        EXPECT_EQ(almanak.Link(i).Records.size(), g.gelezen ? 2u : 1u) << g.naam;
        EXPECT_EQ(almanak.Link(i).Bestandsnaam.startsWith(update.path()), g.gelezen) << g.naam;
    }
}

}  // namespace
