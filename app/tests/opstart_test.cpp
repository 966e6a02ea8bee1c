#include "app/opstart.h"
#include "database/datamodule.h"
#include "database/schemaoperaties.h"
#include "foundation/mappen.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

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

}  // namespace
