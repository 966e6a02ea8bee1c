// Client-year records on a complete client database.
#include "database/aangifteinfo.h"
#include "database/codetabellen.h"
#include "database/datamodule.h"
#include "database/klanten.h"
#include "database/rechten.h"
#include "database/sqldialect.h"
#include "database/tavdataset.h"
#include "database/uitschatvelden.h"
#include "dbtestfixture.h"
#include "foundation/tavfout.h"

namespace {

class UitSchatVeldenTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_klant = NieuweKlant(QStringLiteral("p"));
    }
    // Stores a client of the given type and returns the ID that BergKlant filled into the record.
    qint32 NieuweKlant(const QString& soort)
    {
        TavKlantenRec k;
        k.NieuweKlant = true;
        k.TypeKlant = soort;
        BergKlant(Dm(), k);
        return k.ID;
    }
    // First column of the first row, or an invalid value when there are no rows. Fields are read
    // by name, so the name is taken from the dataset itself.
    QVariant Waarde(const QString& sql)
    {
        TTavDataSet d(cursorsoort::Vooruit, sql);
        return d.Eof() ? QVariant() : d.Waarde(d.VeldNamen().first());
    }
    qint32 m_klant = 0;
};

TEST_P(UitSchatVeldenTest, ConvertingTakesOverLastYearsFiling)
{
    // Each case gives last year's filing date and medium, then the planned month and medium
    // expected for 2022. March 2022 gives 3, January 2023 counts on to 13, no date keeps last
    // year's planned month 7, and a date in 2019 gives 0. Media e and n become d, a becomes empty
    // and p stays.
    const struct {
        const char* verzonden;
        const char* medium;
        int planMaand;
        const char* nieuwMedium;
    } gevallen[] = {{"15032022", "e", 3, "d"},
                    {"10012023", "a", 13, ""},
                    {"", "n", 7, "d"},
                    {"01012019", "p", 0, "p"}};
    for (const auto& g : gevallen) {
        TUitschatveldenRec vorig;
        vorig.KlantID = m_klant;
        vorig.Jaar = 2021;
        vorig.PlanMaand = 7;
        vorig.AangifteVerzonden = QLatin1String(g.verzonden);
        vorig.AangifteMedium = QLatin1String(g.medium);
        vorig.OpmerkingUS = QStringLiteral("vaste klant");
        vorig.ZorgToeslagSitu = QStringLiteral("A");
        // Every round stores the same client and year again, so the conversion below reads the
        // values of the current case.
        BergUitSchatVelden(Dm(), vorig);

        TUitschatveldenRec r;
        r.KlantID = m_klant;
        r.Jaar = 2022;
        // Filled in beforehand to show that the conversion clears it; last year's record leaves
        // this field empty.
        r.UitstelTot = QStringLiteral("01052022");
        // The record for 2022 is not stored yet. The function finds the stored row of the year
        // before by client and year and fills r from it.
        ASSERT_TRUE(ConverteerUitschatveldenrec(Dm(), r, QStringLiteral("p")));
        EXPECT_EQ(r.PlanMaand, g.planMaand) << g.verzonden;
        EXPECT_EQ(r.AangifteMedium, QLatin1String(g.nieuwMedium)) << g.medium;
        EXPECT_EQ(r.OpmerkingUS, QStringLiteral("vaste klant"));
        EXPECT_EQ(r.UitstelTot, QString());
        EXPECT_EQ(r.UitstelRegeling, QStringLiteral("e"));
        // The book year is set to the calendar year of the new record, not copied from last
        // year's.
        EXPECT_EQ(r.BeginBoekJaar, QStringLiteral("01012022"));
        EXPECT_EQ(r.EindeBoekJaar, QStringLiteral("31122022"));
        EXPECT_EQ(r.ZorgToeslagSitu, QStringLiteral("A"));
    }

    TUitschatveldenRec r;
    r.KlantID = m_klant;
    r.Jaar = 2022;
    // Client type b is not converted, although a row for 2021 exists.
    EXPECT_FALSE(ConverteerUitschatveldenrec(Dm(), r, QStringLiteral("b")));
    r.InUitstelZichtbaar = QStringLiteral("j");
    r.SchattingsRegeling = QStringLiteral("j");
    r.InToeslagZichtbaar = QStringLiteral("j");
    // With these three fields already on j the conversion returns false and leaves the record
    // alone: UitstelRegeling is still empty, where a conversion would have set it to e.
    EXPECT_FALSE(ConverteerUitschatveldenrec(Dm(), r, QStringLiteral("p")));
    EXPECT_EQ(r.UitstelRegeling, QString());
}

TEST_P(UitSchatVeldenTest, StoringChecksKeysAndPostsOnlyChanges)
{
    TUitschatveldenRec r;
    r.KlantID = m_klant;
    r.Jaar = 1989;
    try {
        BergUitSchatVelden(Dm(), r);
        // Reached only when the invalid year was accepted. FAIL records this and ends the test.
        FAIL() << "geen fout";
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("Ongeldig Jaar"));
    }
    r.Jaar = 2021;
    r.Tabel = QStringLiteral("TavKlanten");  // another table is not used
    r.AccordantID = 0;
    r.BeginBoekJaar = QStringLiteral("31022021");  // no date: NULL
    r.OpmerkingUS = QStringLiteral("eerste");
    const QStringList regels{QStringLiteral("regel 1"), QStringLiteral("regel 2")};
    // The null pointer means that no stream is given, so this call stores the fields and the note
    // lines.
    BergUitSchatVeldenMetNotitie(Dm(), r, nullptr, &regels);
    // Storing updates the record itself: it now names the table really used and no longer counts
    // as new, so it can be stored again as it is.
    EXPECT_EQ(r.Tabel, QStringLiteral("TavUitSchatVelden"));
    EXPECT_FALSE(r.NieuwRecord);

    QStringList notities;
    QByteArray stream;
    TUitschatveldenRec gelezen;
    ASSERT_TRUE(GetUitSchatVeldenMetNotitie(Dm(), m_klant, 2021, notities, stream, gelezen));
    EXPECT_EQ(notities, (QStringList{QStringLiteral("regel 1"), QStringLiteral("regel 2")}));
    EXPECT_EQ(gelezen.BeginBoekJaar, QString());
    EXPECT_EQ(gelezen.OpmerkingUS, QStringLiteral("eerste"));

    // Unchanged: nothing is posted, the stamp stays.
    VoerUit(QStringLiteral("UPDATE TavUitSchatVelden SET DatumMutatie = '2020-01-01 00:00:00', LockGebruikerID = NULL"));
    // The stamp was set to a moment in 2020, so a newly written one cannot happen to equal it. The
    // lock was emptied as well, so there is none to release in this check.
    const QString stempel = QStringLiteral("SELECT DatumMutatie FROM TavUitSchatVelden");
    const QVariant oud = Waarde(stempel);
    // The record was read before the stamp was changed by hand, but its own fields are still equal
    // to the row.
    BergUitSchatVelden(Dm(), gelezen);
    EXPECT_EQ(Waarde(stempel), oud);
    gelezen.OpmerkingUS = QStringLiteral("tweede");
    BergUitSchatVelden(Dm(), gelezen);
    EXPECT_NE(Waarde(stempel), oud);
}

// Objection dates another program wrote in a form of its own read as the
// date they are; a save of the row for another change keeps the date, and a
// value that is no date, or could be two, is shown as it stands and stays as
// it is until a date is entered.
TEST_P(UitSchatVeldenTest, ObjectionDatesInOtherFormsSurviveASave)
{
    TUitschatveldenRec r;
    r.KlantID = m_klant;
    r.Jaar = 2021;
    r.BezwaarIn = QStringLiteral("01062022");
    BergUitSchatVelden(Dm(), r);
    // Loads the row, changes only the remark, stores it and loads it again. The remark must differ
    // from the stored one, because an unchanged record is not posted and the dates would then
    // survive without being tested. The checks are EXPECT and not ASSERT because the lambda
    // returns a value.
    auto bewaar = [&](const QString& opmerking) {
        TUitschatveldenRec rij;
        EXPECT_TRUE(GetUitSchatVelden(Dm(), m_klant, 2021, rij));
        rij.OpmerkingUS = opmerking;
        BergUitSchatVelden(Dm(), rij);
        EXPECT_TRUE(GetUitSchatVelden(Dm(), m_klant, 2021, rij));
        return rij;
    };
    // All three columns get the same value in each round, so a column that is treated differently
    // shows up.
    const QString kolommen[] = {QStringLiteral("BezwaarIn"), QStringLiteral("BeroepIn"), QStringLiteral("InCassatie")};
    // A timestamp column takes no such forms: there the date itself must
    // come through a save unchanged.
    const QStringList vormen = IsPostgres() ? QStringList{QStringLiteral("'2022-06-01 00:00:00'")}
                                            : QStringList{QStringLiteral("'01-06-2022'"), QStringLiteral("'1-6-2022'"),
                                                          QStringLiteral("'01/06/2022'"), QStringLiteral("20220601"),
                                                          QStringLiteral("'20220601'"), QStringLiteral("44713"),
                                                          QStringLiteral("44713.0")};
    int n = 0;
    // The forms are SQL literals that carry their own quotes, so both texts and plain numbers are
    // stored. The number 44713 counts days from 30 December 1899: 1 January 2022 is 44562, and 151
    // days later is 1 June 2022.
    for (const QString& vorm : vormen) {
        SCOPED_TRACE(vorm.toStdString());
        for (const QString& kolom : kolommen)
            VoerUit(QStringLiteral("UPDATE TavUitSchatVelden SET %1 = %2").arg(kolom, vorm));
        TUitschatveldenRec rij;
        ASSERT_TRUE(GetUitSchatVelden(Dm(), m_klant, 2021, rij));
        EXPECT_EQ(rij.BezwaarIn, QStringLiteral("01062022"));
        EXPECT_EQ(rij.BeroepIn, QStringLiteral("01062022"));
        EXPECT_EQ(rij.InCassatie, QStringLiteral("01062022"));
        // The counter gives every round a new remark, which forces a real post.
        rij = bewaar(QStringLiteral("opmerking %1").arg(++n));
        EXPECT_EQ(rij.OpmerkingUS, QStringLiteral("opmerking %1").arg(n));
        EXPECT_EQ(rij.BezwaarIn, QStringLiteral("01062022"));
        EXPECT_EQ(rij.BeroepIn, QStringLiteral("01062022"));
        EXPECT_EQ(rij.InCassatie, QStringLiteral("01062022"));
    }
    // The values below are loose numbers and texts that a timestamp column cannot hold.
    if (IsPostgres())
        return;
    // yyyymmdd dates before 2013 also read as ddmmyyyy in a year below 1800.
    VoerUit(QStringLiteral("UPDATE TavUitSchatVelden SET BezwaarIn = 20120601, BeroepIn = 20111231, "
                           "InCassatie = 20101010"));
    // Read as ddmmyyyy, 20120601 would be 20 December of the year 601 and 20111231 would be 20
    // November 1231. The year first is the only sensible reading. From 2013 on the clash is gone,
    // since the month would be 13 or more.
    TUitschatveldenRec rij = bewaar(QStringLiteral("vroeg"));
    EXPECT_EQ(rij.BezwaarIn, QStringLiteral("01062012"));
    EXPECT_EQ(rij.BeroepIn, QStringLiteral("31122011"));
    EXPECT_EQ(rij.InCassatie, QStringLiteral("10102010"));
    // Pairs of the literal to store and the text expected back, both in the record and in the
    // column.
    const struct {
        const char* sql;
        const char* getoond;
    } blijvend[] = {{"'juni 2022'", "juni 2022"}, {"10622", "10622"}};
    for (const auto& b : blijvend) {
        SCOPED_TRACE(b.sql);
        for (const QString& kolom : kolommen)
            VoerUit(QStringLiteral("UPDATE TavUitSchatVelden SET %1 = %2").arg(kolom, QLatin1String(b.sql)));
        rij = bewaar(QStringLiteral("blijft %1").arg(QLatin1String(b.sql)));
        EXPECT_EQ(rij.BezwaarIn, QLatin1String(b.getoond));
        // The column is also read directly, because the record could show the right text while the
        // save had rewritten the stored value.
        for (const QString& kolom : kolommen)
            EXPECT_EQ(Waarde(QStringLiteral("SELECT %1 FROM TavUitSchatVelden").arg(kolom)).toString(),
                      QLatin1String(b.getoond));
    }
    for (const QString& kolom : kolommen)
        VoerUit(QStringLiteral("UPDATE TavUitSchatVelden SET %1 = 'juni 2022'").arg(kolom));
    // The record now holds the unreadable text in all three date fields. Only BeroepIn is replaced
    // below, so the same save has to write one column and leave the other two alone.
    rij = bewaar(QStringLiteral("nog een"));
    // A date entered in its place replaces it.
    rij.BeroepIn = QStringLiteral("15062022");
    BergUitSchatVelden(Dm(), rij);
    ASSERT_TRUE(GetUitSchatVelden(Dm(), m_klant, 2021, rij));
    EXPECT_EQ(rij.BeroepIn, QStringLiteral("15062022"));
    EXPECT_EQ(Waarde(QStringLiteral("SELECT BezwaarIn FROM TavUitSchatVelden")).toString(), QStringLiteral("juni 2022"));
}

TEST_P(UitSchatVeldenTest, StreamWithoutBlobMakesAStampedBlobRow)
{
    TUitschatveldenRec r;
    r.KlantID = m_klant;
    r.Jaar = 2021;
    const QByteArray inhoud("inhoud van het jaar");
    // The record has no blob yet, so storing content makes a blob row and puts its table and ID
    // into r. The checks below and the second store depend on these two fields.
    BergUitSchatVeldenRec(Dm(), r, &inhoud);
    // The default storage table: "Standaardopslagtabel", or that of the
    // program's own group on a secured database.
    const QString opslag = GetStandaardOpslagtabel(Dm());
    EXPECT_EQ(r.Blobtabel, opslag);
    ASSERT_NE(r.BlobID, 0);
    // The table name differs per database, so it is quoted before it goes into the statement.
    const QString tabel = QuoteIdentifier(opslag, Soort());
    TTavDataSet blob(cursorsoort::Vooruit, QStringLiteral("SELECT KlantID, Jaar FROM ") + tabel +
                                               QStringLiteral(" WHERE ID = ") + QString::number(r.BlobID));
    ASSERT_FALSE(blob.Eof());
    EXPECT_EQ(blob.Waarde(QStringLiteral("KlantID")).toInt(), m_klant);
    EXPECT_EQ(blob.Waarde(QStringLiteral("Jaar")).toInt(), 2021);

    // A second store overwrites that blob rather than making another.
    const QByteArray nieuw("nieuwe inhoud");
    // r now carries the blob's ID, which is how the second store can find the row to overwrite.
    BergUitSchatVeldenRec(Dm(), r, &nieuw);
    // The count covers the whole storage table; this works because the test stores no other blob.
    EXPECT_EQ(Waarde(QStringLiteral("SELECT COUNT(*) FROM ") + tabel).toInt(), 1);
    QByteArray gelezen;
    TUitschatveldenRec rec;
    QStringList notities;
    ASSERT_TRUE(GetUitSchatVeldenMetNotitie(Dm(), m_klant, 2021, notities, gelezen, rec));
    EXPECT_EQ(gelezen, nieuw);
}

TEST_P(UitSchatVeldenTest, NewYearRowWithItsReturn)
{
    // The return made along with the year row refers to a task code, so the code tables have to be
    // filled first.
    VulCodeTabellen(Dm());
    // A client of type * gets no year row; the call returns false and nothing is left behind.
    const qint32 verwijderd = NieuweKlant(QStringLiteral("*"));
    EXPECT_FALSE(MaakUitSchatVeldenJaar(Dm(), verwijderd, 2022, QStringLiteral("TavUitSchatVelden")));
    EXPECT_FALSE(UitSchatVeldenBestaat(Dm(), verwijderd, 2022, QStringLiteral("TavUitSchatVelden")));

    ASSERT_TRUE(MaakUitSchatVeldenJaar(Dm(), m_klant, 2022, QStringLiteral("TavUitSchatVelden"))) << Dm().LaatsteFout().toStdString();
    TUitschatveldenRec r;
    ASSERT_TRUE(GetUitSchatVelden(Dm(), m_klant, 2022, r));
    EXPECT_EQ(r.InBeconRegeling, QStringLiteral("j"));
    // The caller gets only true or false back, so the return is looked up by its key. An ID of 0
    // means that it was not found.
    const qint32 aangifte = GetAangifteID(Dm(), m_klant, 2022, 40, 1, 0);
    ASSERT_NE(aangifte, 0);
    TTavAangifteRec info;
    ASSERT_TRUE(GetAangifteInfo(Dm(), aangifte, info));
    // A new return starts at task code 100, the same code whose absence makes the creation fail in
    // the last test.
    EXPECT_EQ(info.HuidigeTaakCode, 100);
    // Again: the existing return-info row is kept, not doubled.
    ASSERT_TRUE(MaakUitSchatVeldenJaar(Dm(), m_klant, 2022, QStringLiteral("TavUitSchatVelden")));
    EXPECT_EQ(Waarde(QStringLiteral("SELECT COUNT(*) FROM TavAangifte")).toInt(), 1);
}

TEST_P(UitSchatVeldenTest, StoringReleasesTheLockOfItsOwnRow)
{
    TUitschatveldenRec programma;
    programma.KlantID = m_klant;
    programma.Jaar = 2020;
    BergUitSchatVelden(Dm(), programma);
    // A copy with the same client and year but another table. The two rows differ only in the
    // table they are in, so releasing a lock by client and year alone is not enough.
    TUitschatveldenRec extra = programma;
    extra.Tabel = QStringLiteral("TavUitExtraJaar");
    BergUitSchatVelden(Dm(), extra);
    // Different user numbers in the two tables show which lock was released: after the first store
    // 6 is gone and 5 remains.
    VoerUit(QStringLiteral("UPDATE TavUitSchatVelden SET LockGebruikerID = 5"));
    VoerUit(QStringLiteral("UPDATE TavUitExtraJaar SET LockGebruikerID = 6"));

    extra.OpmerkingUS = QStringLiteral("gewijzigd");
    BergUitSchatVelden(Dm(), extra);
    EXPECT_TRUE(Waarde(QStringLiteral("SELECT LockGebruikerID FROM TavUitExtraJaar")).isNull());
    EXPECT_EQ(Waarde(QStringLiteral("SELECT LockGebruikerID FROM TavUitSchatVelden")).toInt(), 5);
    // This record has not changed since it was stored, yet its lock is released: that does not
    // depend on a changed field.
    BergUitSchatVelden(Dm(), programma);
    EXPECT_TRUE(Waarde(QStringLiteral("SELECT LockGebruikerID FROM TavUitSchatVelden")).isNull());
}

TEST_P(UitSchatVeldenTest, FailedReturnRowLeavesNoYearRow)
{
    // The return-info row cannot be inserted (its task code is missing), so
    // the year's row is rolled back and the failure named.
    VulCodeTabellen(Dm());
    // The status codes of task 100 go first, because their foreign key would block the delete of
    // the task code.
    VoerUit(QStringLiteral("DELETE FROM TavStatusCode WHERE TaakCode = 100"));
    VoerUit(QStringLiteral("DELETE FROM TavTaakCode WHERE Code = 100"));
    EXPECT_FALSE(MaakUitSchatVeldenJaar(Dm(), m_klant, 2022, QStringLiteral("TavUitSchatVelden")));
    // The message starts with the client and the year, so a caller that handles many clients can
    // tell which one failed. The cause follows after it.
    EXPECT_TRUE(Dm().LaatsteFout().startsWith(QStringLiteral("(KlantID=") + QString::number(m_klant) +
                                              QStringLiteral(", jaar=2022) ")))
        << Dm().LaatsteFout().toStdString();
    // The failed call must close its own transaction. A level left open would make the next start
    // an inner one, whose commit stores nothing.
    EXPECT_EQ(Dm().TransactieNiveau(), 0);
    // Neither of the two rows may remain, since a year row without its return would look like a
    // finished year.
    EXPECT_FALSE(UitSchatVeldenBestaat(Dm(), m_klant, 2022, QStringLiteral("TavUitSchatVelden")));
    EXPECT_EQ(Waarde(QStringLiteral("SELECT COUNT(*) FROM TavAangifte")).toInt(), 0);
}

IB_DB_TESTS(UitSchatVeldenTest);

}  // namespace
