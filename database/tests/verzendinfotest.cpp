// Send records, storage areas and display modes on a complete client database.
#include "database/datumwaarden.h"
#include "database/klanten.h"
#include "database/tavdataset.h"
#include "database/verzendinfo.h"
#include "dbtestfixture.h"
#include "foundation/tavfout.h"

#include <QDateTime>

namespace {

// These tests store send records through BergVerzendInfo and read the result back, partly with the
// module's own functions and partly with plain SQL, so a fault in the reading functions can't hide
// one in the storing. SetUp adds one storage area and one client, and the tests build on those two
// IDs. Nieuw makes an unsaved record for that client, a test changes the fields it is about, and
// Kolom shows what reached the table. Several tests use literal IDs such as area 1, user 1 and
// message 1, so they count on tables without earlier rows.
class VerzendInfoTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so it is tested here;
        // otherwise the inserts below would run without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_rvx1 = NieuwGebied(QStringLiteral("/srv/rvx/gebied1"), 1);
        TavKlantenRec k;
        k.NieuweKlant = true;
        BergKlant(Dm(), k);  // no office, so no storage area of its own
        m_klant = k.ID;
    }
    // Inserts a storage area and returns the highest ID, which is the new row's as long as IDs
    // rise and nothing else inserts in between. Flag 0 makes an area that counts as removed, flag
    // 1 a live one.
    qint32 NieuwGebied(const QString& map, int flag)
    {
        VoerUit(QStringLiteral("INSERT INTO TavRVX (Omschrijving, Opslaggebied, BlobTabDocs, BlobTabCerts, ParamsID, Flag)"
                               " VALUES ('gebied', '%1', 'Standaardopslagtabel', 'Standaardopslagtabel', 0, %2)")
                    .arg(map)
                    .arg(flag));
        TTavDataSet d(cursorsoort::Vooruit, QStringLiteral("SELECT MAX(ID) AS M FROM TavRVX"));
        return d.Waarde(QStringLiteral("M")).toInt();
    }
    // Returns the raw column value, so a test can tell NULL from 0 or an empty text, a difference
    // that the record fields don't show.
    QVariant Kolom(const QString& kolom, qint32 id)
    {
        TTavDataSet d(cursorsoort::Vooruit,
                      QStringLiteral("SELECT ") + kolom + QStringLiteral(" FROM TavVerzendInfo WHERE ID = ") + QString::number(id));
        return d.Waarde(kolom);
    }
    // The record has no ID and no RvxID yet; BergVerzendInfo fills in both. Each call in a test
    // needs its own GUID, because a GUID already stored under another ID is refused.
    TVerzendStatusRec Nieuw(const QString& guid)
    {
        TVerzendStatusRec r;
        r.BerichtGUID = guid;
        r.KlantID = m_klant;
        r.FiNummer = QStringLiteral("123456782");
        r.Jaar = 2021;
        r.BelastingMiddel = 1;
        r.Periode = 40;
        r.VerzendMedium = QStringLiteral("e");
        r.Blobtabel = QStringLiteral("Standaardopslagtabel");
        return r;
    }
    qint32 m_rvx1 = 0;
    qint32 m_klant = 0;
};

TEST_P(VerzendInfoTest, NewRecordTakesAreaOneAndGuidIsTheKey)
{
    // The checks below compare with the literal 1, so the test stops here when the first area got
    // another ID.
    ASSERT_EQ(m_rvx1, 1);
    TVerzendStatusRec r = Nieuw(QStringLiteral("{A'B}"));
    r.DatumVerzonden = QDateTimeNaarDatumTijd(QDateTime(QDate(2022, 3, 15), QTime(10, 0)));
    BergVerzendInfo(Dm(), r);
    // The storing function writes the chosen area and the new ID back into the caller's record.
    EXPECT_EQ(r.RvxID, 1);
    EXPECT_NE(r.ID, 0);
    EXPECT_EQ(Kolom(QStringLiteral("RvxID"), r.ID).toInt(), 1);
    // A reference left unset is stored as NULL, not as 0.
    EXPECT_TRUE(Kolom(QStringLiteral("VerzendDocumentID"), r.ID).isNull());

    // The quote in the GUID is part of the value, not of the statement.
    TVerzendStatusRec gelezen;
    ASSERT_TRUE(GetVerzendInfoOpGUID(Dm(), QStringLiteral("{A'B}"), gelezen));
    EXPECT_EQ(gelezen.ID, r.ID);
    EXPECT_EQ(gelezen.FiNummer, QStringLiteral("123456782"));
    // The values count in days, so 1e-6 allows about 0.09 second for rounding in the database
    // column.
    EXPECT_NEAR(static_cast<double>(gelezen.DatumVerzonden), static_cast<double>(r.DatumVerzonden), 1e-6);
    EXPECT_EQ(gelezen.Flag, 1);

    // The same GUID under another ID is refused and changes nothing.
    TVerzendStatusRec ander = Nieuw(QStringLiteral("{A'B}"));
    ander.Naam = QStringLiteral("Anders");
    try {
        BergVerzendInfo(Dm(), ander);
        FAIL() << "geen fout";
    } catch (const ETavFout& e) {
        // The refused record was never stored, so its own ID in the message is still 0.
        EXPECT_EQ(e.Melding(), QStringLiteral("BergVerzendInfo: Unieke identificatie {A'B} aanwezig voor ID=0 en ID=") +
                                   QString::number(r.ID));
    }
    // An empty QString equals a null one, so this holds whether the column is NULL or empty; it
    // only has to differ from "Anders".
    EXPECT_EQ(Kolom(QStringLiteral("Naam"), r.ID).toString(), QString());
    // With the row's ID it updates the row.
    ander.ID = r.ID;
    BergVerzendInfo(Dm(), ander);
    EXPECT_EQ(ander.ID, r.ID);
    EXPECT_EQ(Kolom(QStringLiteral("Naam"), r.ID).toString(), QStringLiteral("Anders"));

    // A record with nothing filled in, its GUID included, is refused with an exception.
    TVerzendStatusRec leeg;
    EXPECT_THROW(BergVerzendInfo(Dm(), leeg), ETavFout);
}

TEST_P(VerzendInfoTest, OnlyADeletedMarkStoresFlagZero)
{
    // Flag 0 is stored only for g1, where the mark "deleted" and flag 0 come together. In g2 flag
    // 0 with an ordinary number is raised to 1, and in g3 flag 1 stays 1 although the number field
    // holds the mark in capitals.
    const struct {
        const char* guid;
        const char* fiNummer;
        int flag;
        int opgeslagen;
    } gevallen[] = {{"g1", "deleted", 0, 0}, {"g2", "123456782", 0, 1}, {"g3", "DELETED", 1, 1}};
    for (const auto& g : gevallen) {
        TVerzendStatusRec r = Nieuw(QLatin1String(g.guid));
        r.FiNummer = QLatin1String(g.fiNummer);
        r.Flag = g.flag;
        BergVerzendInfo(Dm(), r);
        EXPECT_EQ(Kolom(QStringLiteral("Flag"), r.ID).toInt(), g.opgeslagen) << g.guid;
    }
}

TEST_P(VerzendInfoTest, PinIsStoredOnlyAsSaltedHash)
{
    TVerzendStatusRec r = Nieuw(QStringLiteral("pin"));
    r.PinCode = QStringLiteral("48213");
    r.JNPinCode = QStringLiteral("J");
    BergVerzendInfo(Dm(), r);
    // The column is read as a memo field. The temporary data set lives until the end of the whole
    // statement, so it is still open while GetMemoVeld reads from it.
    const QString opgeslagen = Dm().GetMemoVeld(
        TTavDataSet(cursorsoort::Statisch, QStringLiteral("SELECT PinCode FROM TavVerzendInfo WHERE ID = ") +
                                               QString::number(r.ID)),
        QStringLiteral("PinCode"));
    EXPECT_FALSE(opgeslagen.contains(QStringLiteral("48213")));
    EXPECT_TRUE(IsBeschermdePinCode(opgeslagen));
    // Storing replaces the plain PIN in the caller's own record by the hash, so the caller can't
    // read the PIN back from it afterwards.
    EXPECT_EQ(r.PinCode, opgeslagen);

    TVerzendStatusRec gelezen;
    ASSERT_TRUE(GetVerzendInfo(Dm(), r.ID, gelezen));
    EXPECT_TRUE(PinCodeKlopt(gelezen.PinCode, QStringLiteral("48213")));
    EXPECT_FALSE(PinCodeKlopt(gelezen.PinCode, QStringLiteral("48214")));
    // Storing the same PIN again keeps the stored hash; no PIN gives NULL.
    gelezen.PinCode = QStringLiteral("48213");
    BergVerzendInfo(Dm(), gelezen);
    // A new hash would get a new salt and so another text; equality shows that the PIN was checked
    // against the stored hash and that hash was kept.
    EXPECT_EQ(gelezen.PinCode, opgeslagen);
    gelezen.PinCode.clear();
    BergVerzendInfo(Dm(), gelezen);
    EXPECT_TRUE(Kolom(QStringLiteral("PinCode"), r.ID).isNull());
}

TEST_P(VerzendInfoTest, StorageAreaByFolder)
{
    // This area has flag 0. The search by folder passes over it, and RvxBestaat counts it only
    // when its last argument is true, but GetRvxInfo still reads it by ID.
    const qint32 weg = NieuwGebied(QStringLiteral("/srv/rvx/oud"), 0);
    // A folder is found with or without a closing slash, although it was stored without one.
    EXPECT_EQ(ZoekRvxOpslaggebied(Dm(), QStringLiteral("/srv/rvx/gebied1/")), m_rvx1);
    EXPECT_EQ(ZoekRvxOpslaggebied(Dm(), QStringLiteral("/srv/rvx/gebied1")), m_rvx1);
    EXPECT_EQ(ZoekRvxOpslaggebied(Dm(), QStringLiteral("/srv/rvx/oud")), 0);
    EXPECT_EQ(ZoekRvxOpslaggebied(Dm(), QString()), 0);
    EXPECT_FALSE(RvxBestaat(Dm(), weg, false));
    EXPECT_TRUE(RvxBestaat(Dm(), weg, true));
    TTavRvxRec rec;
    ASSERT_TRUE(GetRvxInfo(Dm(), weg, rec));
    EXPECT_EQ(rec.Opslaggebied, QStringLiteral("/srv/rvx/oud"));
    EXPECT_EQ(rec.Flag, 0);

    // A received message of the area, with its result lines on request.
    VoerUit(QStringLiteral("INSERT INTO TavOntvangstInfo (RvxID, Blobtabel, SoortBericht, Gearchiveerd, Flag, Resultaten)"
                           " VALUES (1, 'Standaardopslagtabel', 7, %1, 1, NULL)")
                .arg(IsPostgres() ? QStringLiteral("FALSE") : QStringLiteral("0")));
    TTavOntvangstInfoRec ontvangen;
    // The list starts with an old line, so finding it empty proves that the call clears it even
    // when Resultaten is NULL.
    QStringList regels{QStringLiteral("oud")};
    ASSERT_TRUE(GetOntvangstInfo(Dm(), 1, ontvangen, &regels));
    EXPECT_EQ(ontvangen.SoortBericht, 7);
    EXPECT_TRUE(regels.isEmpty());
    EXPECT_FALSE(GetOntvangstInfo(Dm(), 2, ontvangen, nullptr));
}

TEST_P(VerzendInfoTest, DisplayModeRestampsOnlyAfterAnHour)
{
    VoerUit(QStringLiteral("INSERT INTO TavGebruikers (Gebruikersnaam, Flag) VALUES ('piet', 1)"));
    const qint32 gebruiker = 1;
    // User 0 or area 0 is refused with false instead of an exception.
    EXPECT_FALSE(BergRvxDispMode(Dm(), 0, 5, m_rvx1));
    EXPECT_FALSE(BergRvxDispMode(Dm(), gebruiker, 5, 0));
    ASSERT_TRUE(BergRvxDispMode(Dm(), gebruiker, 5, m_rvx1));

    // Sets the stamp of all rows back by the given minutes. The count of 1 also shows that a
    // repeated store changed the existing row and added no second one.
    const auto stempel = [&](int minutenGeleden) {
        const QDateTime moment = QDateTime::currentDateTime().addSecs(-60 * minutenGeleden);
        EXPECT_EQ(Dm().ExecSQLAantal(QStringLiteral("UPDATE TavRvxDispMode SET DatumMutatie = ?"), {moment}), 1);
    };
    // Checks mode and area on each read and returns the stamp. It uses EXPECT because the ASSERT
    // macros can't be used in a function that returns a value.
    const auto gelezen = [&] {
        qint32 modus = 0, rvx = 0;
        TDatumTijd mutatie = 0;
        EXPECT_TRUE(GetRvxDispMode(Dm(), gebruiker, modus, mutatie, rvx));
        EXPECT_EQ(modus, 5);
        EXPECT_EQ(rvx, m_rvx1);
        return mutatie;
    };
    TDatumTijd voor = 0;
    stempel(10);
    // The stamp is read back before the next store, so both compared values have passed through
    // the same database rounding.
    voor = gelezen();
    ASSERT_TRUE(BergRvxDispMode(Dm(), gebruiker, 5, m_rvx1));
    EXPECT_NEAR(static_cast<double>(gelezen()), static_cast<double>(voor), 1e-6);

    stempel(120);
    voor = gelezen();
    ASSERT_TRUE(BergRvxDispMode(Dm(), gebruiker, 5, m_rvx1));
    // The limit is 1.5 hours as a part of a day, 0.0625. The old stamp lies 120 minutes back, so a
    // renewed one moves by about 0.083, while an unchanged one moves by 0.
    EXPECT_GT(static_cast<double>(gelezen()) - static_cast<double>(voor), 1.5 / 24);
}

TEST_P(VerzendInfoTest, RepairsFillClientAndProvisionalPeriod)
{
    VoerUit(QStringLiteral("INSERT INTO TavPersonen (KlantID, SoFiNummer) VALUES (%1, '123456782')").arg(m_klant));
    TVerzendStatusRec zonder = Nieuw(QStringLiteral("zonder"));
    // Client 0 is stored as NULL, which is the gap that the repair below has to fill.
    zonder.KlantID = 0;
    zonder.WelkProgramma = 68;
    zonder.VerzendVerslagID = 5;
    BergVerzendInfo(Dm(), zonder);
    TVerzendStatusRec ander = Nieuw(QStringLiteral("ander"));
    ander.KlantID = 0;
    ander.BelastingMiddel = 4;  // a company number: not a person's
    BergVerzendInfo(Dm(), ander);
    EXPECT_TRUE(Kolom(QStringLiteral("KlantID"), zonder.ID).isNull());

    // The repair finds the client through the person row with the same number and returns how many
    // rows it changed. The record "ander" has that number too but stays NULL because of its
    // BelastingMiddel 4. The second run returns 0, so repeating the repair does no harm.
    EXPECT_EQ(VulKlantIDVerzendInfo(Dm()), 1);
    EXPECT_EQ(Kolom(QStringLiteral("KlantID"), zonder.ID).toInt(), m_klant);
    EXPECT_TRUE(Kolom(QStringLiteral("KlantID"), ander.ID).isNull());
    EXPECT_EQ(VulKlantIDVerzendInfo(Dm()), 0);

    TTavAdoQuery verslag(cursorsoort::Statisch);
    // Report 0 finds nothing; for report 5 the blob table has to match as well, as the last of
    // these three calls shows.
    EXPECT_EQ(SelectVerzendInfoOpVerslag(Dm(), verslag, 0, QStringLiteral("Standaardopslagtabel")), 0);
    EXPECT_EQ(SelectVerzendInfoOpVerslag(Dm(), verslag, 5, QStringLiteral("Standaardopslagtabel")), zonder.ID);
    EXPECT_EQ(SelectVerzendInfoOpVerslag(Dm(), verslag, 5, QStringLiteral("TavB_ander")), 0);

    // One of the two records changes from 40 to 99; they differ in WelkProgramma and
    // BelastingMiddel, and the other must keep 40.
    EXPECT_EQ(ZetPeriodeVoorlopigeAangifte(Dm()), 1);
    EXPECT_EQ(Kolom(QStringLiteral("Periode"), zonder.ID).toInt(), 99);
    EXPECT_EQ(Kolom(QStringLiteral("Periode"), ander.ID).toInt(), 40);
}

TEST_P(VerzendInfoTest, ColumnTypeChangeKeepsTheValues)
{
    // The column starts as NOT NULL on purpose: the later insert of NULL can succeed only when the
    // type change has dropped that rule.
    VoerUit(QStringLiteral("CREATE TABLE TavProef (ID INTEGER, Waarde INTEGER NOT NULL)"));
    VoerUit(QStringLiteral("INSERT INTO TavProef (ID, Waarde) VALUES (1, 42)"));
    ASSERT_TRUE(WijzigKolomType(Dm(), QStringLiteral("TavProef"), QStringLiteral("Waarde"), QStringLiteral("VARCHAR(20)")));
    VoerUit(QStringLiteral("INSERT INTO TavProef (ID, Waarde) VALUES (2, NULL)"));
    VoerUit(QStringLiteral("INSERT INTO TavProef (ID, Waarde) VALUES (3, 'tekst')"));
    TTavDataSet d(cursorsoort::Statisch, QStringLiteral("SELECT Waarde FROM TavProef ORDER BY ID"));
    EXPECT_EQ(d.Waarde(QStringLiteral("Waarde")).toString(), QStringLiteral("42"));
    d.Last();
    EXPECT_EQ(d.Waarde(QStringLiteral("Waarde")).toString(), QStringLiteral("tekst"));
    // Names and type texts are checked before anything runs.
    EXPECT_FALSE(WijzigKolomType(Dm(), QStringLiteral("TavProef"), QStringLiteral("Waarde"),
                                 QStringLiteral("INTEGER; DROP TABLE TavProef")));
    EXPECT_FALSE(WijzigKolomType(Dm(), QStringLiteral("TavProef x"), QStringLiteral("Waarde"), QStringLiteral("INTEGER")));
}


// Placing run 3 marks the earlier runs of the same return deleted, but only
// those never sent (status 10 or 100), and never another return's runs.
TEST_P(VerzendInfoTest, VorigeNietVerzondenRunsVervallen)
{
    // The new run is 3. Runs 1 and 2 with status 100 and 10 lapse; r2b has an earlier run too but
    // status 150, r4 is a later run and j20 belongs to 2020, so those three keep flag 1.
    const struct {
        const char* guid;
        int run;
        int status;
        int jaar;
        int flagNa;
    } rijen[] = {{"r1", 1, 100, 2021, 0}, {"r2", 2, 10, 2021, 0}, {"r2b", 2, 150, 2021, 1},
                 {"r4", 4, 100, 2021, 1}, {"j20", 1, 100, 2020, 1}};
    qint32 ids[5] = {};
    for (int i = 0; i < 5; ++i) {
        TVerzendStatusRec r = Nieuw(QLatin1String(rijen[i].guid));
        r.Runnummer = rijen[i].run;
        r.VerzendStatus = rijen[i].status;
        r.Jaar = rijen[i].jaar;
        r.WelkProgramma = 204;
        r.RvxID = m_rvx1;
        r.Flag = 1;
        BergVerzendInfo(Dm(), r);
        ids[i] = r.ID;
    }
    // This record is never stored; it only tells the marking function which return and run to
    // compare with.
    TVerzendStatusRec nieuw = Nieuw(QStringLiteral("r3"));
    nieuw.Runnummer = 3;
    nieuw.WelkProgramma = 204;
    nieuw.RvxID = m_rvx1;
    // A number with a quote stays a value of the statement.
    TVerzendStatusRec vreemd = nieuw;
    vreemd.FiNummer = QStringLiteral("1' OR '1'='1");
    // If the quote ended the literal, the OR part would match each row and clear flags. This call
    // comes first because after the real one some flags are 0 anyway.
    MarkeerVorigeNietVerzondenVerwijderd(Dm(), vreemd);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Kolom(QStringLiteral("Flag"), ids[i]).toInt(), 1) << rijen[i].guid;

    MarkeerVorigeNietVerzondenVerwijderd(Dm(), nieuw);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Kolom(QStringLiteral("Flag"), ids[i]).toInt(), rijen[i].flagNa) << rijen[i].guid;
}

IB_DB_TESTS(VerzendInfoTest);

}  // namespace
