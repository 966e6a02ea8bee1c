// Helpers that take SQL text never run a second statement, and texts reach
// the database exactly as typed.
#include "database/datamodule.h"
#include "database/schemaoperaties.h"
#include "database/sqlbuilders.h"
#include "database/sqlexecutors.h"
#include "database/tavdataset.h"
#include "dbtestfixture.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

#include <functional>

namespace {

class SqlVeiligheidTest : public ibtest::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before a statement is run.
        if (IsSkipped() || HasFatalFailure())
            return;
        HerstelFoutRoutineDiensten();
        VoerUit("CREATE TABLE TavProef (ID" + SqlTypeAutoNummer + ", Naam" + TekstKolom(255) + ", Getal" +
                SqlTypeInteger + ", Notitie TEXT)");
    }
    // GoogleTest also calls this after a SetUp that skipped or failed, so it cannot count on
    // TavProef being there.
    void TearDown() override
    {
        HerstelFoutRoutineDiensten();
        DbTest::TearDown();
    }

    // Reads the names in ID order, which is the order of insertion. NULL gets a visible mark,
    // because its toString would be empty and look like an empty text.
    QStringList Namen()
    {
        QStringList namen;
        TTavDataSet q(cursorsoort::Vooruit, "SELECT Naam FROM TavProef ORDER BY ID");
        for (; !q.Eof(); q.Next())
            namen << (q.IsNull("Naam") ? QStringLiteral("<NULL>") : q.Waarde("Naam").toString());
        return namen;
    }
};

// Each helper is handed a second statement that would drop a canary table;
// each refuses before anything runs.
TEST_P(SqlVeiligheidTest, GeenTweedeOpdrachtViaEenHulproutine)
{
    VoerUit("CREATE TABLE Kanarie (ID" + SqlTypeInteger + ")");
    VoerUit("INSERT INTO TavProef (Naam, Getal) VALUES ('a', 1)");
    const QString drop = QStringLiteral("DROP TABLE Kanarie");
    const struct {
        const char* naam;
        // Refusal shows in two ways: TelRecords returns -1, the other cases throw ETavFout. Only
        // that type is caught, so another exception leaves the lambda and fails the test.
        std::function<bool()> geweigerd;  // true when refused
    } gevallen[] = {
        {"TelRecords conditie", [&] { return Dm().TelRecords("TavProef", "1=1; " + drop) == -1; }},
        {"TelRecords tabel", [&] { return Dm().TelRecords("TavProef; " + drop + "; SELECT 1 FROM TavProef", "") == -1; }},
        {"UpdateTabel conditie",
         [&] {
             try {
                 UpdateTabel("TavProef", "Getal = 2", "ID = 1; " + drop);
             } catch (const ETavFout&) {
                 return true;
             }
             return false;
         }},
        {"UpdateTabel setlijst",
         [&] {
             try {
                 // The trailing UPDATE would take up a WHERE clause placed after the set list, so
                 // the text stays well formed around the DROP.
                 UpdateTabel("TavProef", "Getal = 2; " + drop + "; UPDATE TavProef SET Getal = 3", "ID = 1");
             } catch (const ETavFout&) {
                 return true;
             }
             return false;
         }},
        {"UpdateTabelInt conditie",
         [&] {
             try {
                 UpdateTabelInt("TavProef", "Getal", 2, "ID = 1; " + drop);
             } catch (const ETavFout&) {
                 return true;
             }
             return false;
         }},
        {"MaakInConditie",
         [&] {
             try {
                 // MaakInConditie has to throw while the argument is being built, before
                 // TelRecords is entered; a -1 from TelRecords would not count as a refusal here.
                 Dm().TelRecords("TavProef", MaakInConditie("ID", "SELECT 1); " + drop + "; --"));
             } catch (const ETavFout&) {
                 return true;
             }
             return false;
         }},
        {"VulKeuzeLijst",
         [&] {
             QStringList lijst;
             try {
                 Dm().VulKeuzeLijst(lijst, "TavProef", {}, {"Naam FROM TavProef; " + drop + "; SELECT Naam"});
             } catch (const ETavFout&) {
                 return true;
             }
             return false;
         }},
        {"MaakOrderBy",
         [&] {
             try {
                 TTavDataSet q(cursorsoort::Vooruit, "SELECT ID FROM TavProef" + MaakOrderBy("ID; " + drop));
             } catch (const ETavFout&) {
                 return true;
             }
             return false;
         }},
    };
    for (const auto& g : gevallen) {
        EXPECT_TRUE(g.geweigerd()) << g.naam;
        // Checked per row so that the message names the helper. Once the table is gone, later rows
        // fail here too, so the first name reported is the one that matters.
        EXPECT_TRUE(TableExists(Dm(), "Kanarie")) << g.naam;
    }
    // The row still has Getal 1, so none of the UPDATE cases changed it to 2 or 3.
    EXPECT_EQ(Dm().TelRecords("TavProef", MaakIntGelijk("Getal", 1)), 1);
}

// Dutch place and family names keep their apostrophes; a text of two
// apostrophes is a text, not NULL; a note longer than the old limit is kept
// whole, by insert and by update.
TEST_P(SqlVeiligheidTest, TekstenZoalsGetypt)
{
    const QStringList namen = {"'s-Hertogenbosch", "'t Hart", "''", "'", "d'Ans'", " 's Gravenzande "};
    for (const QString& naam : namen)
        ASSERT_TRUE(InsertRecord("TavProef", {"Naam"}, {SqlTekstWaarde(naam, 255)})) << naam.toStdString();
    EXPECT_EQ(Namen(), namen);

    QString notitie;
    // Every line holds an apostrophe and marks that are refused outside a literal, so a literal
    // that ends too early does not go unnoticed.
    for (int i = 0; notitie.size() < 30000; ++i)
        notitie += QStringLiteral("Regel %1: 't is klaar; -- niet /* echt */\r\n").arg(i);
    // InsertRecord takes ready SQL values, so the text is quoted first; 1000000 lies far above its
    // length, so nothing is cut off.
    ASSERT_TRUE(InsertRecord("TavProef", {"Getal", "Notitie"}, {"7", SqlTekstWaarde(notitie, 1000000)}));
    // This helper gets the raw text, unlike InsertRecord. Naam was declared with TekstKolom(255),
    // so the test also fails if that length is enforced.
    ASSERT_EQ(UpdateTabelStr("TavProef", "Naam", notitie.left(25000), MaakIntGelijk("Getal", 7)), 1);
    TTavDataSet q(cursorsoort::Vooruit, "SELECT Naam, Notitie FROM TavProef" + MaakWhere(MaakIntGelijk("Getal", 7)));
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.Waarde("Notitie").toString(), notitie);
    EXPECT_EQ(q.Waarde("Naam").toString(), notitie.left(25000));
}

// An empty text is stored and found as an empty text, never as NULL.
TEST_P(SqlVeiligheidTest, LegeTekstIsGeenNull)
{
    // The value is written as the SQL literal itself, because SqlTekstWaarde returns nothing to
    // insert for an empty input.
    ASSERT_TRUE(InsertRecord("TavProef", {"Getal", "Naam"}, {"1", "''"}));
    ASSERT_TRUE(InsertRecord("TavProef", {"Getal"}, {"2"}));
    EXPECT_EQ(Dm().TelRecords("TavProef", "Naam = ''"), 1);
    EXPECT_EQ(Dm().TelRecords("TavProef", "(Naam = '' OR Naam IS NULL)"), 2);
    EXPECT_EQ(Dm().TelRecords("TavProef", "Naam IS NULL"), 1);
}

// A backslash in a search text matches itself on both engines; "%" stays a
// wildcard.
TEST_P(SqlVeiligheidTest, LikeMetBackslash)
{
    for (const char* naam : {"C:\\Klanten\\Jansen", "C:Klanten", "Kl_anten 50%"})
        ASSERT_TRUE(InsertRecord("TavProef", {"Naam"}, {SqlTekstWaarde(naam, 255)}));
    // The search texts have three characters or more, so they match anywhere in the name.
    // "Klanten" finds two, as the third name has an underscore inside it; "Kl%en" finds all three.
    const struct {
        const char* zoek;
        int aantal;
    } gevallen[] = {
        {"\\Klanten", 1},
        {"C:\\", 1},
        {"n\\J", 1},
        {"Klanten", 2},
        {"Kl%en", 3},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(Dm().TelRecords("TavProef", MaakLikeConditie("Naam", g.zoek)), g.aantal) << g.zoek;
}

IB_DB_TESTS(SqlVeiligheidTest);

}  // namespace
