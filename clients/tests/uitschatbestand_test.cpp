// The extension and estimate file: records read by their slots, a search by
// personal number, a missing file in a set folder, and an unset folder that
// must never receive a file.
#include "clients/uitschatbestand.h"
#include "foundation/errormessage.h"
#include "foundation/tarvonikini.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class UitSchatBestandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZetZonderScherm(true);
        ZetMap(map.path());
    }
    void TearDown() override
    {
        WisKadGegevens();
        TTarvonikINI().DeleteKey(QStringLiteral("Dorlin2022"), QStringLiteral("Dir_Uitstel"));
    }
    static void ZetMap(const QString& m)
    {
        TTarvonikINI().WriteString(QStringLiteral("Dorlin2022"), QStringLiteral("Dir_Uitstel"), m);
    }
    void SchrijfRecords(const QStringList& nummers)
    {
        QFile f(map.path() + QStringLiteral("/UitSchat.21"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QString& nr : nummers) {
            TUitSchatBestandRec rec;
            rec.ZetTekst(129, 87, QStringLiteral("Achternaam ") + nr);
            rec.ZetTekst(1935, 10, nr);
            rec.ZetGetal(1965, 3);
            f.write(rec.Data());
        }
    }
    QTemporaryDir map;
};

TEST_F(UitSchatBestandTest, ZoektOpGenormaliseerdNummer)
{
    // The slot holds at most 9 characters, separators included.
    // A record without a personal number is found by no one, not even by a
    // person whose number is empty.
    SchrijfRecords({QString(), QStringLiteral("111222333"), QStringLiteral("1234-5678"), QStringLiteral("23456789")});
    struct Geval {
        const char* gezocht;
        int32_t nr;
    };
    for (const Geval& g : {Geval{"012345678", 3}, Geval{"12345678", 3}, Geval{"023456789", 4}, Geval{"111222333", 2},
                           Geval{"999999990", 0}, Geval{"", 0}, Geval{" - ", 0}})
        EXPECT_EQ(ZoekInUitSchatBestand(QLatin1String(g.gezocht)), g.nr) << g.gezocht;
    // The match stays loaded: its slots read back.
    ASSERT_EQ(ZoekInUitSchatBestand(QStringLiteral("0123 45 678")), 3);
    EXPECT_EQ(HuidigUitSchatRecord().Tekst(129, 87), "Achternaam 1234-5678");
    EXPECT_EQ(HuidigUitSchatRecord().Getal(1965), 3);
    EXPECT_EQ(HuidigUitSchatRecord().Data().size(), 43025);
}

TEST_F(UitSchatBestandTest, OntbrekendBestandWordtLeegAangemaakt)
{
    const QString pad = map.path() + QStringLiteral("/UitSchat.21");
    ASSERT_FALSE(QFileInfo::exists(pad));
    EXPECT_EQ(ZoekInUitSchatBestand(QStringLiteral("123456782")), 0);
    EXPECT_TRUE(QFileInfo::exists(pad));
    EXPECT_EQ(QFileInfo(pad).size(), 0);
    EXPECT_EQ(OpenUitSchatBestand(7), -1);
}

TEST_F(UitSchatBestandTest, OnbekendeMapMaaktNooitEenBestand)
{
    // The working folder is where a file without a folder would land.
    const QString vorige = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(map.path()));
    for (const char* m : {"*", ""}) {
        ZetMap(QLatin1String(m));
        EXPECT_TRUE(UitSchatBestandsnaam().isEmpty());
        EXPECT_EQ(ZoekInUitSchatBestand(QStringLiteral("123456782")), -1) << m;
        EXPECT_EQ(OpenUitSchatBestand(0), -1);
    }
    EXPECT_TRUE(QDir(map.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    QDir::setCurrent(vorige);
}

TEST_F(UitSchatBestandTest, KorteTekstenBlijvenBinnenHunVak)
{
    TUitSchatBestandRec rec;
    rec.ZetTekst(1935, 10, QStringLiteral("12345678901234"));
    EXPECT_EQ(rec.SofiNummer(), "123456789");
    // A length byte that claims more than the slot holds is cut to the slot.
    QByteArray data(43025, 'x');
    data[1935] = char(200);
    EXPECT_EQ(TUitSchatBestandRec(data).SofiNummer().size(), 9);
    data[43020] = char(200);
    EXPECT_EQ(TUitSchatBestandRec(data).Tekst(43020).size(), 4);
}

}  // namespace
