// Recording a sent return in the client-year row, with its computed
// assessments linked to the yearly return row.
#include "clients/uitschatveldenopslag.h"
#include "database/aangifteinfo.h"
#include "database/aanslagen.h"
#include "database/codetabellen.h"
#include "database/documentclaims.h"
#include "database/klanten.h"
#include "database/tavdataset.h"
#include "database/tests/dbtestfixture.h"
#include "database/uitschatvelden.h"

namespace {

// Checks that the date and medium of a sent return and its computed assessments are stored
// together or not at all. SetUp makes a person client without a year row, and a test that needs
// the row adds it with MaakJaarRij. After each store the year row and the assessment are read back
// from the database, also after a store that must fail.
class UitSchatVeldenOpslagTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        VulCodeTabellen(Dm());
        TavKlantenRec k;
        k.NieuweKlant = true;
        k.TypeKlant = QStringLiteral("p");
        BergKlant(Dm(), k);
        // BergKlant fills in the ID of the new client, so it is taken after the store.
        m_klant = k.ID;
    }
    void MaakJaarRij()
    {
        TUitschatveldenRec rij;
        rij.KlantID = m_klant;
        rij.Jaar = 2021;
        rij.Tabel = QStringLiteral("TavUitSchatVelden");
        // A marker in a field that the store does not concern: it must still be there afterwards.
        rij.OpmerkingUS = QStringLiteral("blijft");
        BergUitSchatVelden(Dm(), rij);
    }
    qint32 m_klant = 0;
};

TEST_P(UitSchatVeldenOpslagTest, ZonderJaarRijMisluktHetGeheel)
{
    // No year row has been made, so tax kind 1 fails. Kind 6, further down, passes without that
    // row.
    EXPECT_THROW(ZetAangifteVerzonden(Dm(), m_klant, 2021, QStringLiteral("01032022"), QStringLiteral("d"), 1),
                 EIDnotFound);
    // The exception must not leave a transaction open.
    EXPECT_EQ(Dm().TransactieNiveau(), 0);
    // Other tax kinds are not recorded here.
    EXPECT_NO_THROW(ZetAangifteVerzonden(Dm(), m_klant, 2021, QStringLiteral("01032022"), QStringLiteral("d"), 6));
}

TEST_P(UitSchatVeldenOpslagTest, DatumMediumEnBerekendeAanslagen)
{
    MaakJaarRij();
    TAanslagWaardenIB ib;
    ib.Omschrijving = QStringLiteral("Berekend");
    // All amounts differ, so one that lands in the wrong column shows. Index 0 is read back as
    // Belasting, 4 as BelastbaarBedrag and 8 as AftrekEldersBlst.
    ib.Bedragen = {5000, 10, 20, 300, 40000, 50, 60, 7, 8};
    ib.Datum = QStringLiteral("01032022");
    TAanslagWaarden6 w6;
    // The date given here goes to the year row, apart from the assessment's own date of 01032022.
    // The medium webservice is stored as w.
    BijwerkenUitSchatVelden(Dm(), m_klant, 2021, QStringLiteral("02032022"), ib, w6, 123, 0, QStringLiteral("webservice"));
    TUitschatveldenRec rij;
    ASSERT_TRUE(GetUitSchatVelden(Dm(), m_klant, 2021, rij));
    EXPECT_EQ(rij.AangifteVerzonden, "02032022");
    EXPECT_EQ(rij.AangifteMedium, "w");
    EXPECT_EQ(rij.OpmerkingUS, "blijft");

    // The assessment belongs to the yearly return: period 40, sub-number 0;
    // no row with the numbers the other way round appears.
    const qint32 aangifte = GetAangifteID(Dm(), m_klant, 2021, 40, 1, 0);
    EXPECT_NE(aangifte, 0);
    TTavDataSet aantal(cursorsoort::Vooruit,
                       QStringLiteral("SELECT COUNT(*) AS n FROM TavAangifte WHERE KlantID = %1").arg(m_klant));
    EXPECT_EQ(aantal.Waarde(QStringLiteral("n")).toInt(), 1);
    TAanslagRec aanslag;
    ASSERT_TRUE(GetAanslagVanSoort(Dm(), m_klant, 2021, 110, QStringLiteral("CALC"), aanslag));
    EXPECT_EQ(aanslag.AangifteID, aangifte);
    EXPECT_EQ(aanslag.Belasting, 5000);
    EXPECT_EQ(aanslag.BelastbaarBedrag, 40000);
    EXPECT_EQ(aanslag.AftrekEldersBlst, 8);
    EXPECT_EQ(aanslag.Betaald, 123);
    EXPECT_EQ(aanslag.Flag, 1);
    // No tax kind 6 without amounts; a second run replaces the first.
    TAanslagRec leeg;
    EXPECT_FALSE(GetAanslagVanSoort(Dm(), m_klant, 2021, 180, QStringLiteral("CALC"), leeg));
    ib.Bedragen[0] = 6000;
    BijwerkenUitSchatVelden(Dm(), m_klant, 2021, QStringLiteral("03032022"), ib, w6, 0, 0, QStringLiteral("d"));
    TAanslagRec tweede;
    ASSERT_TRUE(GetAanslagVanSoort(Dm(), m_klant, 2021, 110, QStringLiteral("CALC"), tweede));
    // The same ID shows that the existing row was updated and no second one added.
    EXPECT_EQ(tweede.ID, aanslag.ID);
    EXPECT_EQ(tweede.Belasting, 6000);
    // An amount beyond 32 bits fails the whole store.
    ib.Bedragen[4] = 5'000'000'000LL;
    // 5,000,000,000 is above 2,147,483,647, the largest signed 32-bit number.
    EXPECT_ANY_THROW(
        BijwerkenUitSchatVelden(Dm(), m_klant, 2021, QStringLiteral("04032022"), ib, w6, 0, 0, QStringLiteral("e")));
    ASSERT_TRUE(GetUitSchatVelden(Dm(), m_klant, 2021, rij));
    // The date is still that of the second run, so 04032022 was undone together with the
    // assessment.
    EXPECT_EQ(rij.AangifteVerzonden, "03032022");
}

IB_DB_TESTS(UitSchatVeldenOpslagTest);

}  // namespace
