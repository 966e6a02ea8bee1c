// Return-info rows on a complete client database.
#include "database/aangifteinfo.h"
#include "database/codetabellen.h"
#include "database/klanten.h"
#include "database/tavdataset.h"
#include "dbtestfixture.h"
#include "foundation/tavfout.h"

namespace {

// Each test starts with filled code tables and one newly stored client, whose ID is kept in
// m_klant. The return rows that the tests add all hang on that client.
class AangifteInfoTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        // A skip or fatal failure in the base class ends only the base's own SetUp, so it has to
        // be tested again here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        VulCodeTabellen(Dm());
        TavKlantenRec k;
        k.NieuweKlant = true;
        BergKlant(Dm(), k);
        // The store writes the new client's ID back into the record, so it can be read only after
        // BergKlant.
        m_klant = k.ID;
    }
    // A 2021 return row of the client (task 300) added as a new row.
    bool VoegRijToe(int periode, int middel, int sub)
    {
        TTavAangifteRec r;
        r.KlantID = m_klant;
        r.Jaar = 2021;
        r.Periode = periode;
        r.BelastingMiddel = middel;
        r.SubNummer = sub;
        r.HuidigeTaakCode = 300;
        return VoegAangifteInfoToe(Dm(), r);
    }
    qint32 m_klant = 0;
};

// Year bounds are exclusive: 1980 and 2200 are refused, 1981 and 2199 pass. The sub-number rule
// depends on the tax: 0 passes for tax 1 but is refused for tax 3, and 99 passes where 100 does
// not.
TEST_P(AangifteInfoTest, KeyRangesAreChecked)
{
    const struct {
        int jaar, periode, middel, sub;
        const char* fout;  // nullptr: accepted
    } gevallen[] = {
        {1980, 40, 1, 0, "SelectAangifteInfo: Jaar (1980) onjuist"},
        {2200, 40, 1, 0, "SelectAangifteInfo: Jaar (2200) onjuist"},
        {1981, 40, 1, 0, nullptr},
        {2199, 40, 1, 0, nullptr},
        {2021, 0, 1, 0, "SelectAangifteInfo: Periode onjuist"},
        {2021, 100, 1, 0, "SelectAangifteInfo: Periode onjuist"},
        {2021, 40, 14, 0, "SelectAangifteInfo: Belastingmiddel (14) onjuist"},
        {2021, 21, 3, 0, "SelectAangifteInfo: Subnummer (0) Onjuist)"},
        {2021, 21, 2, 100, "SelectAangifteInfo: Subnummer (100) Onjuist)"},
        {2021, 21, 5, 99, nullptr},
    };
    for (const auto& g : gevallen) {
        TTavAdoQuery q(cursorsoort::Vooruit);
        try {
            SelectAangifteInfo(Dm(), q, m_klant, g.jaar, g.periode, g.middel, g.sub);
            // A refused key leaves through the exception, so reaching this line means the key was
            // accepted and no error text may be expected.
            EXPECT_EQ(g.fout, nullptr) << g.jaar << " " << g.periode << " " << g.middel << " " << g.sub;
        } catch (const ETavFout& e) {
            ASSERT_NE(g.fout, nullptr) << e.what();
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(g.fout));
        }
    }
    TTavAdoQuery q(cursorsoort::Vooruit);
    // Year 1 and period 0 lie outside the ranges above, so a plain false instead of an exception
    // shows that the client is looked at before the rest of the key.
    EXPECT_FALSE(SelectAangifteInfo(Dm(), q, 0, 1, 0, 99, 0));  // client 0: no test, no query
}

// Storing corrects the record: the unknown period 66 is read back as 40 with its description, and
// the task code that was not set as 100. A record that was read back carries its ID, so storing it
// again changes the same row.
TEST_P(AangifteInfoTest, StoreNewAndExistingRows)
{
    TTavAangifteRec rec;
    rec.KlantID = m_klant;
    rec.Jaar = 2021;
    rec.Periode = 66;  // not a period code
    rec.BelastingMiddel = 1;
    BergAangifteInfo(Dm(), rec);
    EXPECT_NE(rec.ID, 0);
    TTavAangifteRec gelezen;
    ASSERT_TRUE(GetAangifteInfo(Dm(), rec.ID, gelezen));
    EXPECT_EQ(gelezen.Periode, 40);
    EXPECT_EQ(gelezen.PeriodeTekst, QStringLiteral("Geheel jaar"));
    EXPECT_EQ(gelezen.HuidigeTaakCode, 100);
    EXPECT_EQ(gelezen.DocumentID, 0);

    gelezen.HuidigeTaakCode = 300;
    BergAangifteInfo(Dm(), gelezen);
    EXPECT_EQ(gelezen.ID, rec.ID);
    EXPECT_EQ(GetAangifteID(Dm(), m_klant, 2021, 40, 1, 0), rec.ID);
    // This holds only while the tax year is 2021. The argument order is client, tax, period, year
    // here, but client, year, period, tax in GetAangifteID.
    EXPECT_EQ(ZoekAangifteID(m_klant, 1, 40, 0, 0), rec.ID);  // year 0 is the tax year
    ASSERT_TRUE(GetAangifteInfoOpSleutel(Dm(), m_klant, 2021, 40, 1, 0, gelezen));
    EXPECT_EQ(gelezen.HuidigeTaakCode, 300);

    // A record without a client must be refused, even when its year is valid.
    TTavAangifteRec zonderKlant;
    zonderKlant.Jaar = 2021;
    EXPECT_THROW(BergAangifteInfo(Dm(), zonderKlant), ETavFout);
}

TEST_P(AangifteInfoTest, DuplicateRowsAreNotMergedByLookup)
{
    // Two VAT returns of one client: distinct returns, never one.
    for (int sub : {1, 2}) ASSERT_TRUE(VoegRijToe(21, 3, sub));
    const qint32 eerste = ZoekAangifteID(m_klant, 3, 21, 2021, 0);
    EXPECT_EQ(eerste, GetAangifteID(Dm(), m_klant, 2021, 21, 3, 1));
    // Counted after the lookup, because the lookup is the call that could have merged the rows.
    // Both sub-numbers must still be there.
    TTavDataSet d(cursorsoort::Vooruit, QStringLiteral("SELECT COUNT(*) AS n FROM TavAangifte WHERE SubNummer > 0"));
    EXPECT_EQ(d.Waarde(QStringLiteral("n")).toInt(), 2);
    EXPECT_NE(GetAangifteID(Dm(), m_klant, 2021, 21, 3, 2), eerste);
}

// Two income-tax rows of one client and year that differ only in sub-number
// are one return: the lookup keeps the first, and the second's status lines
// and notes join it.
TEST_P(AangifteInfoTest, DuplicateIncomeTaxRowIsMergedByLookup)
{
    for (int sub : {0, 1}) ASSERT_TRUE(VoegRijToe(40, 1, sub));
    qint32 ids[2] = {};
    {
        // Sorting by sub-number makes ids[0] the row with sub-number 0, which must survive, and
        // ids[1] the row that is merged into it. The block ends the dataset before the tables are
        // changed.
        TTavDataSet d(cursorsoort::Vooruit, QStringLiteral("SELECT ID FROM TavAangifte ORDER BY SubNummer"));
        for (qint32& id : ids) {
            ASSERT_FALSE(d.Eof());
            id = d.Waarde(QStringLiteral("ID")).toInt();
            d.Next();
        }
    }
    // The status line below names user 7, so that user is stored first.
    VoerUit(QStringLiteral("INSERT INTO TavGebruikers (ID, Gebruikersnaam, Naam, Flag) VALUES (7, 'g7', 'G7', 1)"));
    // The current time is spelled differently in PostgreSQL and SQLite. It goes into the
    // statements as an SQL expression, not as a quoted text.
    const QString nu = IsPostgres() ? QStringLiteral("CURRENT_TIMESTAMP") : QStringLiteral("datetime('now')");
    VoerUit(QStringLiteral("INSERT INTO TavStatusRegel (AangifteID, Datum, StatusCode, GebruikerID, TaakCode, "
                           "DatumInvoer, Flag) VALUES (%1, %2, 3000, 7, 300, %2, 1)")
                .arg(ids[1])
                .arg(nu));
    VoerUit(QStringLiteral("INSERT INTO TavNotitie (AangifteID, SubForm, Pagina, Kenmerk, DatumInvoer, DatumMutatie, "
                           "Severity) VALUES (%1, 'Persoon', 'Aangever', 1, %2, %2, 0)")
                .arg(ids[1])
                .arg(nu));
    const auto aantal = [](const QString& sql) {
        TTavDataSet d(cursorsoort::Vooruit, sql);
        return d.Waarde(QStringLiteral("n")).toInt();
    };

    // This lookup does the merging, so it has to run before the counts. Afterwards one return is
    // left, and the status line and the note that were attached to ids[1] are found under ids[0].
    EXPECT_EQ(ZoekAangifteID(m_klant, 1, 40, 2021, 0), ids[0]);
    EXPECT_EQ(aantal(QStringLiteral("SELECT COUNT(*) AS n FROM TavAangifte")), 1);
    EXPECT_EQ(aantal(QStringLiteral("SELECT COUNT(*) AS n FROM TavStatusRegel WHERE AangifteID = %1").arg(ids[0])), 1);
    EXPECT_EQ(aantal(QStringLiteral("SELECT COUNT(*) AS n FROM TavNotitie WHERE AangifteID = %1").arg(ids[0])), 1);
    EXPECT_EQ(GetAangifteID(Dm(), m_klant, 2021, 40, 1, 0), ids[0]);
}

}  // namespace

IB_DB_TESTS(AangifteInfoTest);
