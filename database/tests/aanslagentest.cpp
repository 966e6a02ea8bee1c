// Assessments, pre-fill status and VAT years on a complete client database.
#include "database/aanslagen.h"
#include "database/codetabellen.h"
#include "database/datumwaarden.h"
#include "database/klanten.h"
#include "database/tavdataset.h"
#include "dbtestfixture.h"
#include "foundation/tavfout.h"

#include <QDateTime>

namespace {

// The result is the amount as a whole number of units of the last decimal kept: 1234.565 with 4
// decimals gives 12345650. A tie goes to the even side, so 1234.5 gives 1234, 1235.5 gives 1236,
// and 0.00015 with 4 decimals is 1.5 units and gives 2. Decimals like these have no exact binary
// form, so a change in the scaling can tip these cases.
TEST(GeldBedragen, HalvesGoToTheEvenNeighbour)
{
    const struct {
        long double waarde;
        int decimalen;
        qint64 uit;
    } gevallen[] = {{1234.5L, 0, 1234},       {1235.5L, 0, 1236},      {-2.5L, 0, -2},
                    {1234.565L, 0, 1235},     {1234.565L, 4, 12345650}, {0.00005L, 4, 0},
                    {0.00015L, 4, 2},         {-0.00015L, 4, -2},       {2.675L, 2, 268}};
    for (const auto& g : gevallen)
        EXPECT_EQ(RondHalfEven(g.waarde, g.decimalen), g.uit) << static_cast<double>(g.waarde) << " " << g.decimalen;
    // A money column may arrive as text or as a floating-point number, and both must give the same
    // ten-thousandths: "812" gives 8120000, and 1234.565 gives 12345650.
    EXPECT_EQ(GeldVeldTienduizendsten(QVariant(QStringLiteral("-1234.5650"))), -12345650);
    EXPECT_EQ(GeldVeldTienduizendsten(QVariant(QStringLiteral("812"))), 8120000);
    EXPECT_EQ(GeldVeldTienduizendsten(QVariant(1234.565)), 12345650);
}

// Every test has one stored client to hang its rows on. The code tables are not filled here, so a
// test that needs them does that itself.
class AanslagenTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        TavKlantenRec k;
        k.NieuweKlant = true;
        BergKlant(Dm(), k);
        m_klant = k.ID;
    }
    // Reads one stored column directly, past GetAanslag, so that a test can tell NULL from 0 and
    // see what the store really wrote. The column name goes into the statement as it is, so pass
    // only fixed names.
    QVariant Kolom(const QString& kolom, qint32 id)
    {
        TTavDataSet d(cursorsoort::Vooruit,
                      QStringLiteral("SELECT ") + kolom + QStringLiteral(" FROM TavAanslagen WHERE ID = ") + QString::number(id));
        return d.Waarde(kolom);
    }
    // Builds a record that BergAanslag accepts but does not store it. The ID is left unset, so
    // each record made here becomes a new row when it is stored.
    TAanslagRec Aanslag(long double belastbaar)
    {
        TAanslagRec r;
        r.KlantID = m_klant;
        r.Jaar = 2021;
        r.BelastingSoort = 110;
        r.AanslagCode = QStringLiteral("CALC");
        r.BelastbaarBedragExt = belastbaar;
        return r;
    }
    qint32 m_klant = 0;
};

// The exact amount leads and the whole amount follows from it: 1234.565 writes 1235, and the tie
// 1234.5 writes 1234. 3000000000 does not fit in 32 bits, so the whole column stays NULL and the
// 77 given with it is dropped. With an exact amount of 0 the whole amount fills the money column,
// so 812 becomes 8120000 ten-thousandths.
TEST_P(AanslagenTest, AmountsAreStoredExactlyAndRoundedHalfToEven)
{
    const struct {
        long double ext;
        qint32 heel;
        QVariant heelKolom;  // null: not written
        qint64 geld;         // ten-thousandths in the money column
    } gevallen[] = {{1234.565L, 0, 1235, 12345650},
                    {1234.5L, 0, 1234, 12345000},
                    {3000000000.0L, 77, QVariant(), 30000000000000},
                    {0, 812, 812, 8120000}};
    for (const auto& g : gevallen) {
        TAanslagRec r = Aanslag(g.ext);
        // The taxable amount and the tax get the same input, so both money columns can be compared
        // with one expected value.
        r.BelastbaarBedrag = g.heel;
        r.BelastingExt = g.ext;
        r.Belasting = g.heel;
        BergAanslag(Dm(), r);
        const QVariant heel = Kolom(QStringLiteral("BelastbaarBedrag"), r.ID);
        EXPECT_EQ(heel.isNull(), g.heelKolom.isNull()) << static_cast<double>(g.ext);
        if (!g.heelKolom.isNull()) {
            EXPECT_EQ(heel.toLongLong(), g.heelKolom.toLongLong()) << static_cast<double>(g.ext);
        }
        EXPECT_EQ(GeldVeldTienduizendsten(Kolom(QStringLiteral("BelastbaarBedragExt"), r.ID)), g.geld);
        EXPECT_EQ(GeldVeldTienduizendsten(Kolom(QStringLiteral("BelastingExt"), r.ID)), g.geld);
        TAanslagRec gelezen;
        ASSERT_TRUE(GetAanslag(Dm(), r.ID, gelezen));
        // The amount is compared in ten-thousandths after reading, because a floating-point amount
        // read back need not equal the literal in its last bits.
        EXPECT_EQ(RondHalfEven(gelezen.BelastbaarBedragExt, 4), g.geld);
    }
    // A row of an older database without money values reads its whole amounts.
    TAanslagRec r = Aanslag(0);
    r.BelastbaarBedrag = 500;
    BergAanslag(Dm(), r);
    // The column has to be emptied after the store, because the store itself fills it from the
    // whole amount.
    VoerUit(QStringLiteral("UPDATE TavAanslagen SET BelastbaarBedragExt = NULL WHERE ID = ") + QString::number(r.ID));
    TAanslagRec gelezen;
    ASSERT_TRUE(GetAanslag(Dm(), r.ID, gelezen));
    EXPECT_EQ(static_cast<double>(gelezen.BelastbaarBedragExt), 500.0);
}

// The deleted mark follows from the assessment number, not from the Flag in the record: Flag 0
// alone is stored as 1 again, while the number "deleted" makes it 0. Other numbers lose their dots
// and spaces and become capitals, so "ab.12 3" is stored as AB123.
TEST_P(AanslagenTest, NumberKindAndDeletedMark)
{
    TAanslagRec r = Aanslag(0);
    r.Aanslagnummer = QStringLiteral("ab.12 3");
    BergAanslag(Dm(), r);
    EXPECT_EQ(Kolom(QStringLiteral("Aanslagnummer"), r.ID).toString(), QStringLiteral("AB123"));
    EXPECT_EQ(Kolom(QStringLiteral("Flag"), r.ID).toInt(), 1);
    EXPECT_TRUE(Kolom(QStringLiteral("EkaID"), r.ID).isNull());

    r.Flag = 0;
    BergAanslag(Dm(), r);
    EXPECT_EQ(Kolom(QStringLiteral("Flag"), r.ID).toInt(), 1);
    r.Aanslagnummer = QStringLiteral("deleted");
    BergAanslag(Dm(), r);
    EXPECT_EQ(Kolom(QStringLiteral("Flag"), r.ID).toInt(), 0);
    // A deleted row stays in the table. The last argument tells whether such a row counts as
    // existing.
    EXPECT_FALSE(AanslagBestaat(Dm(), r.ID, false));
    EXPECT_TRUE(AanslagBestaat(Dm(), r.ID, true));

    TAanslagRec soort = Aanslag(0);
    // 99 is just below the lowest kind accepted and 100 is the first that passes, so the pair pins
    // the boundary.
    soort.BelastingSoort = 99;
    try {
        BergAanslag(Dm(), soort);
        FAIL() << "geen fout";
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("BergAanslag: belastingsoort niet opgegeven"));
    }
    soort.BelastingSoort = 100;
    EXPECT_NO_THROW(BergAanslag(Dm(), soort));
}

// The rows are stored in the date order 1, 3, 9 and 2 May, so neither the last one stored nor the
// latest date gives the right answer. 9 May is marked deleted, which leaves 3 May as the newest
// active row.
TEST_P(AanslagenTest, ComputedAssessmentIsTheNewestActiveOne)
{
    const auto op = [&](int dag, long double bedrag, bool verwijderd) {
        TAanslagRec r = Aanslag(bedrag);
        r.Datum = QDateTimeNaarDatumTijd(QDateTime(QDate(2022, 5, dag), QTime()));
        if (verwijderd) {
            r.Flag = 0;
            // Flag 0 would be undone by the store without this number. It is accepted in capitals
            // as well as in small letters.
            r.Aanslagnummer = QStringLiteral("DELETED");
        }
        BergAanslag(Dm(), r);
        return r.ID;
    };
    op(1, 100, false);
    const qint32 nieuwste = op(3, 300, false);
    op(9, 900, true);
    op(2, 200, false);
    TAanslagRec r;
    ASSERT_TRUE(GetBerekendeAanslag(Dm(), m_klant, 2021, 110, r));
    EXPECT_EQ(r.ID, nieuwste);
    EXPECT_EQ(r.BelastbaarBedrag, 300);
    EXPECT_FALSE(GetBerekendeAanslag(Dm(), m_klant, 2021, 120, r));
}

TEST_P(AanslagenTest, PreFillStatusOfAnInactiveClientLeavesAnotherClientsNumber)
{
    TTavSBAstatusRec r;
    r.KlantID = m_klant;
    r.Jaar = 2021;
    r.BelastingMiddel = 1;
    r.SBA_dienst = QStringLiteral("VIA");
    // Eight digits are given on purpose: the store adds a leading zero and puts the nine-digit
    // number back in the record. The lookup below finds the row with the short form too.
    r.BelastingNummer = QStringLiteral("12345678");
    bergSBAstatus(Dm(), r);
    EXPECT_EQ(r.BelastingNummer, QStringLiteral("012345678"));
    TTavSBAstatusRec gelezen;
    ASSERT_TRUE(GetSBAstatusOpNummer(Dm(), QStringLiteral("12345678"), QStringLiteral("VIA"), gelezen));
    EXPECT_EQ(gelezen.KlantID, m_klant);

    TavKlantenRec k;
    k.NieuweKlant = true;
    k.TypeKlant = QStringLiteral("*");
    BergKlant(Dm(), k);
    // The client is made inactive directly in the table, after the normal store.
    VoerUit(QStringLiteral("UPDATE TavKlanten SET Flag = 0 WHERE ID = ") + QString::number(k.ID));
    // Copied after the first store, so it carries the nine-digit number that already belongs to
    // the first client. Storing it for the inactive client must neither fail nor take the number
    // away, so the lookup still returns the first client.
    TTavSBAstatusRec ander = r;
    ander.KlantID = k.ID;
    EXPECT_NO_THROW(bergSBAstatus(Dm(), ander));
    ASSERT_TRUE(GetSBAstatusOpNummer(Dm(), QStringLiteral("012345678"), QStringLiteral("VIA"), gelezen));
    EXPECT_EQ(gelezen.KlantID, m_klant);

    TTavSBAstatusRec fout;
    // Everything but the tax number is filled in, so the error can come only from the missing
    // number.
    fout.KlantID = m_klant;
    fout.Jaar = 2021;
    fout.BelastingMiddel = 1;
    fout.SBA_dienst = QStringLiteral("VIA");
    try {
        bergSBAstatus(Dm(), fout);
        FAIL() << "geen fout";
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("bergSBAstatus: Belastingnummer ontbreekt"));
    }
}

// A sub-number that was not set becomes 1, also in the caller's record. Storing a record that
// equals its row must leave DatumMutatie alone, while a real change moves it on.
TEST_P(AanslagenTest, VatYearSubNumberOneAndUnchangedKeepsItsStamp)
{
    VulCodeTabellen(Dm());
    TTavBtwJaarRec r;
    r.KlantID = m_klant;
    r.Jaar = 2021;
    r.HuidigeBTWperiode = 40;
    BergBtwJaar(Dm(), r);
    EXPECT_EQ(r.SubNummer, 1);
    TTavBtwJaarRec gelezen;
    ASSERT_TRUE(GetBtwJaar(Dm(), m_klant, 2021, 1, gelezen));
    EXPECT_EQ(gelezen.HuidigeBTWperiode, 40);
    // An old fixed stamp makes any rewrite visible. With the stamp of a moment ago, a wrong update
    // could fall in the same second and go unnoticed.
    VoerUit(QStringLiteral("UPDATE TavBtwJaar SET DatumMutatie = '2020-01-01 00:00:00'"));
    ASSERT_TRUE(GetBtwJaar(Dm(), m_klant, 2021, 1, gelezen));
    // The stamp is taken from a record read back from the table, so the comparison below is
    // between two values that took the same path.
    const TDatumTijd stempel = gelezen.DatumMutatie;
    BergBtwJaar(Dm(), gelezen);
    ASSERT_TRUE(GetBtwJaar(Dm(), m_klant, 2021, 1, gelezen));
    EXPECT_EQ(static_cast<double>(gelezen.DatumMutatie), static_cast<double>(stempel));
    gelezen.AccordantID = 0;
    gelezen.HuidigeICPperiode = 12345;  // unknown code: whole year
    BergBtwJaar(Dm(), gelezen);
    ASSERT_TRUE(GetBtwJaar(Dm(), m_klant, 2021, 1, gelezen));
    EXPECT_EQ(gelezen.HuidigeICPperiode, 40);
    EXPECT_GT(static_cast<double>(gelezen.DatumMutatie), static_cast<double>(stempel));

    TTavBtwJaarRec zonderKlant;
    zonderKlant.Jaar = 2021;
    EXPECT_THROW(BergBtwJaar(Dm(), zonderKlant), ETavFout);
}

// The repair takes over what the linked copy in TavEKA says: code CALC becomes VA, WijktAf gets
// the copy's status 2, and kind 150 becomes 180. The second assessment has no copy and an earlier
// year, and keeps kind 150.
TEST_P(AanslagenTest, RepairFollowsTheCopyAndFillsMoneyColumns)
{
    VoerUit(QStringLiteral("INSERT INTO TavEKA (KlantID, Aanslagsoort, BelastingCode, Status, Flag, FiNummer)"
                           " VALUES (%1, 'VA', 'ZO', 2, 1, '123456782')")
                .arg(m_klant));
    // PostgreSQL wants a real boolean literal here, while SQLite stores 1.
    VoerUit(QStringLiteral("INSERT INTO TavEkaStatus (Bestelnummer, BECONnr, FiNummer, OntvangtEKA, Flag)"
                           " VALUES (1, '123', '123456782', %1, 1)")
                .arg(IsPostgres() ? QStringLiteral("TRUE") : QStringLiteral("1")));
    EXPECT_TRUE(OntvangtEKA(Dm(), QStringLiteral("123456782")));
    EXPECT_FALSE(OntvangtEKA(Dm(), QStringLiteral("999999990")));
    TTavEKARec eka;
    // The copy inserted above is the first row of its table, so its ID is 1. The assessment below
    // is linked to it by the same number.
    ASSERT_TRUE(GetEKA(Dm(), 1, eka, nullptr));
    EXPECT_EQ(eka.Aanslagsoort, QStringLiteral("VA"));

    TAanslagRec r = Aanslag(0);
    r.BelastbaarBedrag = 700;
    r.EkaID = 1;
    r.BelastingSoort = 150;
    r.Jaar = 2007;
    BergAanslag(Dm(), r);
    TAanslagRec los = Aanslag(0);
    los.BelastingSoort = 150;
    los.Jaar = 2005;
    BergAanslag(Dm(), los);
    // Done after both stores, because storing fills the money column. The repair must then rebuild
    // it from the whole amount: 700 gives 7000000 ten-thousandths.
    VoerUit(QStringLiteral("UPDATE TavAanslagen SET BelastbaarBedragExt = NULL"));
    repareerAanslagen(Dm());
    EXPECT_EQ(Kolom(QStringLiteral("AanslagCode"), r.ID).toString(), QStringLiteral("VA"));
    EXPECT_EQ(Kolom(QStringLiteral("WijktAf"), r.ID).toInt(), 2);
    EXPECT_EQ(Kolom(QStringLiteral("BelastingSoort"), r.ID).toInt(), 180);
    EXPECT_EQ(Kolom(QStringLiteral("BelastingSoort"), los.ID).toInt(), 150);
    EXPECT_EQ(GeldVeldTienduizendsten(Kolom(QStringLiteral("BelastbaarBedragExt"), r.ID)), 7000000);
    TAanslagRec gelezen;
    ASSERT_TRUE(GetAanslagOpEkaID(Dm(), 1, gelezen));
    EXPECT_EQ(gelezen.ID, r.ID);
    EXPECT_EQ(GetEkaIDvanAanslag(Dm(), r.ID), 1);
}

IB_DB_TESTS(AanslagenTest);

}  // namespace
