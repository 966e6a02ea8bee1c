/*
 * Stores a known schema row in a test database and checks what the information window makes of it.
 * The row travels through the DatabaseInfo record of the data module, which is cleared before the
 * window opens, so the values shown must come from the database.
 */
#include "controls/databaseinfodialog.h"

#include "controls/labelsform.h"
#include "database/beheerderrechten.h"
#include "database/databaseinfo.h"
#include "database/modulestaat.h"
#include "database/tests/dbtestfixture.h"

#include <QPlainTextEdit>

namespace {

// Adds nothing to its base; the separate type gives these tests a suite name of their own.
class DatabaseInfoVensterTest : public ibtest::VolledigeDbTest {};

TEST_P(DatabaseInfoVensterTest, ShowsTheSchemaRowAsStored)
{
    LeesDatabaseInfo(Dm());
    TDatabaseInfoRec& info = ModuleStaat(Dm()).DatabaseInfo;
    info.UpdateOk = false;
    info.Informatie = QStringLiteral("Kopie voor de test");
    SchrijfDatabaseInfo(Dm());
    // Copied first, because info refers to the shared record that the next line wipes.
    const int update = info.UpdateNummer;
    info = TDatabaseInfoRec();  // the window reads the row again

    TfrmDatabaseInfo dlg;
    dlg.show();
    EXPECT_EQ(dlg.LUpdateNr->text(), QString::number(update));
    EXPECT_TRUE(dlg.LupdateMislukt->isVisible());
    EXPECT_EQ(dlg.LupdateMislukt->LabelOpmaak(), loAlarm);
    EXPECT_EQ(dlg.Linfo->text(), QStringLiteral("Kopie voor de test"));
    EXPECT_FALSE(dlg.LGUID->text().isEmpty());
    const QStringList server = dlg.MServerNaam->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(server.size(), 2);
    // Provider kind 0 is settled first; the question whether the database is secured only arises
    // for the other kinds.
    const QString soort = Dm().ProviderSoort() == 0 ? QStringLiteral("MS Access db")
                          : IsBeveiligdeDatabase(Dm()) ? QStringLiteral("SQL Server (beveiligd)")
                                                       : QStringLiteral("SQL Server");
    EXPECT_EQ(server.at(0), soort + QLatin1Char(':'));
    EXPECT_EQ(server.at(1), Dm().ConStrInfo().DataSource);
    EXPECT_TRUE(dlg.LTarvonikNetwerk->text().isEmpty());  // no main window
    dlg.close();
}

IB_DB_TESTS(DatabaseInfoVensterTest);

}  // namespace
