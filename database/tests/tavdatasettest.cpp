/*
 * Checks reading and writing of rows through the datasets and the field helpers of the data
 * module, on a small table with three rows made for each test. Rows are read with a forward-only
 * or static cursor; changes go through an editable query that is put into edit or append mode,
 * given values by the helpers and then posted. The helpers raise the shared flag IsGewijzigd when
 * a value differs, and the tests lower it themselves before a new check. Stored results are read
 * back with a separate query.
 */
#include "database/datamodule.h"
#include "database/sqlbuilders.h"
#include "database/tavdataset.h"
#include "database/tests/dbtestfixture.h"
#include "foundation/tavfout.h"

namespace {

class DataSetTest : public ibtest::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The type texts are joined straight to the column names, so they have to bring their own
        // leading space.
        VoerUit("CREATE TABLE TavProef (ID" + SqlTypeAutoNummer + ", Naam" + TekstKolom(40) + ", Naam_A" +
                TekstKolom(40) + ", Getal" + SqlTypeInteger + ", Datum" + SqlTypeDatum + ", Memo" + SqlTypeBlob + ")");
        for (const char* naam : {"a", "b", "c"})
            VoerUit(QString("INSERT INTO TavProef (Naam, Getal) VALUES ('%1', 5)").arg(naam));
    }
    // Reads past the dataset under test. A missing row gives an invalid value, which also counts
    // as null.
    QVariant LeesDirect(const QString& veld, int id)
    {
        QSqlQuery q(Dm().Verbinding());
        q.exec("SELECT " + veld + " FROM TavProef WHERE ID = " + QString::number(id));
        return q.next() ? q.value(0) : QVariant();
    }
};

TEST_P(DataSetTest, AantalRijen)
{
    TTavDataSet vooruit(cursorsoort::Vooruit, "SELECT * FROM TavProef");
    // A forward-only cursor does not know its row count: it reports 100 while there are rows and 0
    // at the end, although the table has three.
    EXPECT_EQ(vooruit.RecordCount(), 100);
    for (int i = 0; i < 3; ++i)
        vooruit.Next();
    EXPECT_TRUE(vooruit.Eof());
    EXPECT_EQ(vooruit.RecordCount(), 0);

    TTavDataSet statisch(cursorsoort::Statisch, "SELECT * FROM TavProef ORDER BY ID");
    EXPECT_EQ(statisch.RecordCount(), 3);
    statisch.Last();
    EXPECT_EQ(statisch.Waarde("naam").toString(), "c");
    // A query that cannot run throws from the constructor, so no half-open dataset remains.
    EXPECT_THROW(TTavDataSet(cursorsoort::Vooruit, "SELECT * FROM Bestaatniet"), ETavFout);
}

TEST_P(DataSetTest, VooruitLezenBinnenTransactie)
{
    // Inside a transaction every statement runs under a savepoint; the rows of a
    // forward-only read must survive the release of that savepoint.
    Dm().StartTransactie();
    TTavDataSet vooruit(cursorsoort::Vooruit, "SELECT * FROM TavProef ORDER BY ID");
    int aantal = 0;
    for (; !vooruit.Eof(); vooruit.Next())
        ++aantal;
    Dm().CommitTransactie();
    EXPECT_EQ(aantal, 3);
}

TEST_P(DataSetTest, PostSchrijftAlleenGezetteVelden)
{
    TTavAdoQuery q(cursorsoort::Bewerkbaar);
    ASSERT_TRUE(Dm().SelecteerOpVeld(1, "ID", "TavProef", q));
    // Another writer changes the row after it was read.
    VoerUit("UPDATE TavProef SET Getal = 7, Naam = 'z' WHERE ID = 1");

    q.Edit();
    q.Post();  // nothing set: nothing written
    EXPECT_EQ(LeesDirect("Naam", 1).toString(), "z");

    Dm().IsGewijzigd = false;
    q.Edit();
    // ZetIntVeld stores 0 as NULL.
    Dm().ZetIntVeld(q, "Getal", 0);
    EXPECT_TRUE(Dm().IsGewijzigd);
    q.Post();
    EXPECT_TRUE(LeesDirect("Getal", 1).isNull());
    // Only Getal was written; a post of the whole row would have put back the old name 'a'.
    EXPECT_EQ(LeesDirect("Naam", 1).toString(), "z");
    EXPECT_TRUE(q.IsNull("Getal"));

    q.Append();
    Dm().ZetTekstWaarde(q, "Naam", "nieuw");
    q.Post();
    // The new ID is available right after the post: the fixture made rows 1 to 3, so this is 4.
    EXPECT_EQ(GetIntVeld(q, "ID"), 4);
    EXPECT_EQ(Dm().TelRecords("TavProef", QString()), 4);

    TTavAdoQuery lezen(cursorsoort::Lezen, "SELECT * FROM TavProef");
    EXPECT_THROW(lezen.Edit(), ETavFout);
}

TEST_P(DataSetTest, VeldHelpers)
{
    TTavAdoQuery q(cursorsoort::Bewerkbaar);
    ASSERT_TRUE(Dm().SelecteerOpVeld(2, "ID", "TavProef", q));
    // An ID of 0 selects nothing, and q must keep row 2, which is edited and posted below.
    EXPECT_FALSE(Dm().SelecteerOpVeldIndienNodig(0, "ID", "TavProef", q));
    q.Edit();

    Dm().IsGewijzigd = false;
    Dm().ZetDatumVeld(q, "Datum", 0.0);  // NULL stays NULL
    Dm().ZetIntWaarde(q, "Getal", 5);
    Dm().ZetTekstWaarde(q, "Naam", "b");
    EXPECT_FALSE(Dm().IsGewijzigd);
    Dm().ZetTekstWaarde(q, "Naam", "B");
    EXPECT_TRUE(Dm().IsGewijzigd);

    Dm().ZetDatumVeldUitTekst(q, "Datum", "15.03.2021");
    EXPECT_EQ(GetDatumVeld(q, "Datum"), "15032021");
    Dm().IsGewijzigd = false;
    Dm().ZetDatumVeldUitTekst(q, "Datum", "15032021");
    EXPECT_FALSE(Dm().IsGewijzigd);
    // 31 February does not exist and becomes NULL; it does not shift to March.
    Dm().ZetDatumVeldUitTekst(q, "Datum", "31-02-2021");
    EXPECT_TRUE(q.IsNull("Datum"));
    // 30 December 1899 is day 0 of the date count, and 0 is stored as NULL.
    Dm().ZetDatumVeld(q, "Datum", TekstNaarDatumTijd("30121899"));
    EXPECT_TRUE(q.IsNull("Datum"));

    // Surrounding blanks and the accent are removed from the plain column, while the accented text
    // can still be read back below.
    Dm().ZetTekstVeldMetAccenten(q, "Naam", " José ");
    EXPECT_EQ(q.Waarde("Naam").toString(), "Jose");
    Dm().ZetMemoVeld(q, "Memo", "regel één");
    q.Post();

    TTavDataSet lees(cursorsoort::Vooruit, "SELECT * FROM TavProef WHERE ID = 2");
    EXPECT_EQ(Dm().GetTekstVeldMetAccenten(lees, "Naam"), "José");
    EXPECT_EQ(Dm().GetMemoVeld(lees, "Memo"), "regel één");
    EXPECT_EQ(GetDatumVeld(lees, "Datum"), "");
    EXPECT_THROW(GetDatumVeld(lees, "Naam"), ETavFout);

    VoerUit("UPDATE TavProef SET Naam = 'Jan' WHERE ID = 2");
    TTavDataSet gewijzigd(cursorsoort::Vooruit, "SELECT * FROM TavProef WHERE ID = 2");
    // Naam was changed outside the helpers, so the older accented text no longer belongs to it and
    // the plain text is returned.
    EXPECT_EQ(Dm().GetTekstVeldMetAccenten(gewijzigd, "Naam"), "Jan");
}

TEST_P(DataSetTest, LeesHelpers)
{
    qint64 getal = -1;
    QString naam;
    EXPECT_TRUE(Dm().GetVeldOpID("TavProef", "Getal", getal, 3));
    EXPECT_EQ(getal, 5);
    EXPECT_TRUE(Dm().GetStrVeldOpID("TavProef", "Naam", naam, 1));
    EXPECT_EQ(naam, "a");
    EXPECT_FALSE(Dm().GetVeldOpID("TavProef", "Getal", getal, 0));
    EXPECT_FALSE(Dm().GetVeldOpID("TavProef", "Getal", getal, 99));

    QStringList lijst;
    Dm().VulKeuzeLijst(lijst, "TavProef", {3, -4}, {"Naam", "Getal"});
    // Three rows plus the empty first entry. Width 3 pads on the right and -4 on the left, with a
    // blank between: "a  ", " ", "   5".
    ASSERT_EQ(lijst.size(), 4);
    EXPECT_EQ(lijst[0], "");
    EXPECT_EQ(lijst[1], "a      5");

    EXPECT_EQ(Dm().TelRecords("TavProef", MaakLikeConditie("Naam", "A")), 1);
    // A failing count gives -1, so it cannot be taken for an empty result.
    EXPECT_EQ(Dm().TelRecords("TavProef", "(Bestaatniet = 1)"), -1);
}

IB_DB_TESTS(DataSetTest);

}  // namespace
