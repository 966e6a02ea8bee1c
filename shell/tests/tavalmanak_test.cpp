// The almanac link files: reading a well-formed file, and files that are cut
// short, lie about their lengths or hold a value of another kind, which are
// logged and kept as entries without topics instead of stopping the start.

#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "shell/tavalmanak.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// The typed values of a link file.
class TEalSchrijver {
public:
    TEalSchrijver& Kort(const QByteArray& tekst)
    {
        m_d.append(char(6)).append(char(tekst.size())).append(tekst);
        return *this;
    }
    TEalSchrijver& Lang(const QByteArray& tekst, qint32 lengte = -1)
    {
        m_d.append(char(12));
        Int32(lengte < 0 ? qint32(tekst.size()) : lengte);
        m_d.append(tekst);
        return *this;
    }
    TEalSchrijver& Utf8(const QByteArray& tekst)
    {
        m_d.append(char(20));
        Int32(qint32(tekst.size()));
        m_d.append(tekst);
        return *this;
    }
    TEalSchrijver& Getal(qint32 n)
    {
        if (n >= -128 && n <= 127) {
            m_d.append(char(2)).append(char(n));
        } else {
            m_d.append(char(4));
            Int32(n);
        }
        return *this;
    }
    TEalSchrijver& Datum()
    {
        m_d.append(char(17)).append(QByteArray(8, '\0'));
        return *this;
    }
    TEalSchrijver& Vlag(bool v)
    {
        m_d.append(char(v ? 9 : 8));
        return *this;
    }
    QByteArray Bytes() const { return m_d; }

private:
    void Int32(qint32 n)
    {
        for (int i = 0; i < 4; ++i) m_d.append(char((quint32(n) >> (8 * i)) & 0xFF));
    }
    QByteArray m_d;
};

// A link file with two program keys and two topics.
TEalSchrijver GoedBestand()
{
    TEalSchrijver s;
    s.Kort("EAL2").Kort("PS1").Datum().Kort("VQN2021").Kort("Vexilor IB Almanak").Kort("").Kort("IB-");
    s.Kort("").Kort("").Kort("").Getal(0x00E0F0).Getal(0).Getal(0);
    s.Getal(2).Kort("ib").Kort("vpb");
    s.Getal(2);
    s.Vlag(true).Kort("Eigen woning").Lang("Hypotheekrente").Kort("12").Kort("vraag").Kort("doc").Getal(2);
    s.Kort("eigen_woning").Kort("");
    s.Vlag(false).Utf8("Giften \xc3\xa9\xc3\xa9n").Kort("").Kort("13").Kort("").Kort("").Getal(2);
    s.Kort("giften").Kort("schenking");
    return s;
}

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
    for (const QByteArray& inhoud : kapot) {
        TEALInfo link;
        EXPECT_THROW(link.LeesInhoud(inhoud), ETavFout) << inhoud.size();
        EXPECT_TRUE(link.Records.empty());
        EXPECT_TRUE(link.ProgrammaSleutels.isEmpty());
    }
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

}  // namespace
