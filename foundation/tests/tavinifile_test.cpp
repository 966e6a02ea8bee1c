#include "foundation/tavfout.h"
#include "foundation/tavinifile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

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

}  // namespace
