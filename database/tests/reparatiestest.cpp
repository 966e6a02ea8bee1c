// Repairs of damaged dates, client links of assessments and copies, and
// assessments without a date.
#include "database/codetabellen.h"
#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/reparaties.h"
#include "dbtestfixture.h"
#include "foundation/errormessage.h"
#include "foundation/voortgangdiensten.h"

namespace {

// Each test seeds clients, assessments or returns, some damaged and some sound, runs a repair
// routine on them and reads the rows back through SQL. The insert helpers find the new row's ID
// with MAX(ID), so no other insert into the same table may come between an insert and its lookup.
// Tests that hook the message or progress services collect what is shown in a local list and put
// the default services back at the end, because the hooks refer to that list.
class ReparatieTest : public ibtest::VolledigeDbTest {
protected:
    // A query that fails or finds no row records a failure, but the test goes on with an invalid
    // QVariant, which also counts as null. A row holding NULL passes the check, so callers can
    // test the result with isNull().
    QVariant Waarde(const QString& sql)
    {
        QSqlQuery q(Dm().Verbinding());
        EXPECT_TRUE(q.exec(sql) && q.next()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return q.value(0);
    }
    int Laatste(const QString& tabel) { return Waarde("SELECT MAX(ID) FROM " + tabel).toInt(); }
    // Dates go through bound values, so the driver and not the SQL text decides how they are
    // written. The ASSERT leaves only this helper; the calling test carries on after a failure.
    void Bind(const QString& sql, const QVariantList& waarden)
    {
        QSqlQuery q(Dm().Verbinding());
        ASSERT_TRUE(q.prepare(sql));
        for (const QVariant& w : waarden)
            q.addBindValue(w);
        ASSERT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    // A date as the program writes it.
    static QVariant Dag(int jaar, int maand, int dag) { return QDateTime(QDate(jaar, maand, dag), QTime()); }
    QString DatumVan(const QString& sql)
    {
        return DatumTijdNaarQDateTime(VeldNaarDatumTijd(Waarde(sql), "x")).date().toString("dd-MM-yyyy");
    }
    int Klant(int flag)
    {
        VoerUit(QString("INSERT INTO TavKlanten (Flag) VALUES (%1)").arg(flag));
        return Laatste("TavKlanten");
    }
    int Aanslag(int klant, int soort, int jaar = 2020)
    {
        VoerUit(QString("INSERT INTO TavAanslagen (KlantID, BelastingSoort, Jaar) VALUES (%1, %2, %3)").arg(klant).arg(soort).arg(jaar));
        return Laatste("TavAanslagen");
    }
};

TEST_P(ReparatieTest, AanslagenNaarPersoonOfBedrijf)
{
    for (const bool actief : {true, false}) {
        const int persoon = Klant(1);
        const int bedrijf = Klant(actief ? 1 : 0);
        // The same number on the person and the business is all that ties these two clients
        // together as a pair.
        VoerUit(QString("INSERT INTO TavPersonen (KlantID, SoFiNummer) VALUES (%1, '123456782')").arg(persoon));
        VoerUit(QString("INSERT INTO TavBedrijven (KlantID, FiNummer) VALUES (%1, '123456782')").arg(bedrijf));
        const int ib = Aanslag(bedrijf, 110);
        const int vpb = Aanslag(persoon, 300);
        RepareerEKAenAanslagenklantID(Dm());
        auto klantVan = [&](int id) { return Waarde(QString("SELECT KlantID FROM TavAanslagen WHERE ID = %1").arg(id)).toInt(); };
        // With both clients at Flag 1 the two assessments change places; with the business at Flag
        // 0 both stay where they were put.
        EXPECT_EQ(klantVan(ib), actief ? persoon : bedrijf);
        EXPECT_EQ(klantVan(vpb), actief ? bedrijf : persoon);
        // The next round uses the same number again, so this round's pair has to be gone or it
        // would still be there to match.
        VoerUit("DELETE FROM TavAanslagen");
        VoerUit("DELETE FROM TavPersonen");
        VoerUit("DELETE FROM TavBedrijven");
    }
}

TEST_P(ReparatieTest, AanslagenZonderDatum)
{
    const int klant = Klant(1);
    const int oud = Aanslag(klant, 110, 1930);
    const int metKopie = Aanslag(klant, 110, 2019);
    const int verzonden = Aanslag(klant, 110, 2018);
    const int niets = Aanslag(klant, 300, 2019);
    const int heeftDatum = Aanslag(klant, 110, 2017);
    Bind("INSERT INTO TavEKA (KlantID, Dagtekening) VALUES (?, ?)", {klant, Dag(2020, 3, 15)});
    VoerUit(QString("UPDATE TavAanslagen SET EkaID = %1 WHERE ID = %2").arg(Laatste("TavEKA")).arg(metKopie));
    // This row shares only client and year with the 2018 assessment; its AangifteVerzonden,
    // 01-05-2019, is the date expected there.
    Bind("INSERT INTO TavUitSchatVelden (KlantID, Jaar, AangifteVerzonden, DatumInvoer, DatumMutatie) "
         "VALUES (?, 2018, ?, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP)", {klant, Dag(2019, 5, 1)});
    Bind("UPDATE TavAanslagen SET Datum = ? WHERE ID = ?", {Dag(2018, 6, 1), heeftDatum});

    QStringList voortgang;
    VoortgangDiensten().init = [&voortgang](const QString& tekst, int maximum, bool) {
        voortgang << tekst + QStringLiteral(" (") + QString::number(maximum) + QLatin1Char(')');
    };
    VoortgangDiensten().einde = [&voortgang] { voortgang << QStringLiteral("einde"); };
    RepareerDatumInAanslagen(Dm());
    HerstelVoortgangDiensten();
    // Four of the five assessments lack a date, so both passes announce a maximum of 4, and each
    // is closed by its own "einde".
    EXPECT_EQ(voortgang, (QStringList{"Ophalen aanslagrecords (4)", "einde", "Bijwerken datum in aanslagrecords (4)", "einde"}));
    auto datum = [&](int id) { return DatumVan(QString("SELECT Datum FROM TavAanslagen WHERE ID = %1").arg(id)); };
    // Without another source the date becomes 1 January of the assessment year, as for 2019, but
    // the year 1930 comes out as 1950.
    EXPECT_EQ(datum(oud), "01-01-1950");
    EXPECT_EQ(datum(metKopie), "15-03-2020");
    EXPECT_EQ(datum(verzonden), "01-05-2019");
    EXPECT_EQ(datum(niets), "01-01-2019");
    EXPECT_EQ(datum(heeftDatum), "01-06-2018");
}

TEST_P(ReparatieTest, NuldatumsWordenLeeg)
{
    // One row holds both a zero date and a real one, so the repair has to judge each column by
    // itself.
    Bind("INSERT INTO TavKlanten (Flag, DatumKlantTot, DatumKlantSinds) VALUES (1, ?, ?)",
         {NulDatumTijd(), Dag(1999, 12, 30)});
    RepareerDatumTijd(Dm());
    EXPECT_TRUE(Waarde("SELECT DatumKlantTot FROM TavKlanten").isNull());
    EXPECT_EQ(DatumVan("SELECT DatumKlantSinds FROM TavKlanten"), "30-12-1999");
}

// The maintenance run puts a zero date and an assessment on the wrong client
// of a pair right, and reports nothing on a sound database.
TEST_P(ReparatieTest, OnderhoudsRun)
{
    QStringList meldingen;
    FoutRoutineDiensten().toonMelding = [&](const QString& melding, TMsgDlgType, TMsgDlgButtons, int) {
        meldingen << melding;
        return mr::OK;
    };
    // This client has the zero date and is also the person of the pair, so a single run has to
    // make both repairs.
    Bind("INSERT INTO TavKlanten (Flag, DatumKlantTot) VALUES (1, ?)", {NulDatumTijd()});
    const int persoon = Laatste("TavKlanten");
    const int bedrijf = Klant(1);
    VoerUit(QString("INSERT INTO TavPersonen (KlantID, SoFiNummer) VALUES (%1, '123456782')").arg(persoon));
    VoerUit(QString("INSERT INTO TavBedrijven (KlantID, FiNummer) VALUES (%1, '123456782')").arg(bedrijf));
    const int ib = Aanslag(bedrijf, 110);
    VoerOnderhoudUit(Dm());
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join("\n").toStdString();
    EXPECT_TRUE(Waarde(QString("SELECT DatumKlantTot FROM TavKlanten WHERE ID = %1").arg(persoon)).isNull());
    EXPECT_EQ(Waarde(QString("SELECT KlantID FROM TavAanslagen WHERE ID = %1").arg(ib)).toInt(), persoon);
    HerstelFoutRoutineDiensten();
}

// A 2011 return left at the provisional-assessment task without a send
// date goes back to the task of its newest other status line.
TEST_P(ReparatieTest, AangifteVan2011TerugVanVoorlopigeAanslag)
{
    VulCodeTabellen(Dm());
    QStringList meldingen;
    FoutRoutineDiensten().toonMelding = [&](const QString& melding, TMsgDlgType, TMsgDlgButtons, int) {
        meldingen << melding;
        return mr::OK;
    };
    const int klant = Klant(1);
    Bind("INSERT INTO TavUitSchatVelden (KlantID, Jaar, AangifteVerzonden, AangifteMedium, DatumInvoer, DatumMutatie) "
         "VALUES (?, 2011, ?, 'e', CURRENT_TIMESTAMP, CURRENT_TIMESTAMP)",
         {klant, Dag(2011, 6, 1)});
    // HuidigeStatusID starts at 0 because the status lines need this return's ID first; the UPDATE
    // below fills it in.
    VoerUit(QString("INSERT INTO TavAangifte (KlantID, Jaar, Periode, BelastingMiddel, SubNummer, HuidigeStatusID, "
                    "HuidigeTaakCode) VALUES (%1, 2011, 40, 1, 0, 0, 700)")
                .arg(klant));
    const int aangifte = Laatste("TavAangifte");
    // Both lines have the same dates, so only their IDs tell which is newer: 1000 with task 300
    // comes first, 6150 with task 700 is the current one.
    for (const auto& [status, taak] : {std::pair{1000, 300}, std::pair{6150, 700}})
        VoerUit(QString("INSERT INTO TavStatusRegel (AangifteID, Datum, StatusCode, GebruikerID, TaakCode, DatumInvoer, Flag) "
                        "VALUES (%1, '2011-05-01 00:00:00', %2, 0, %3, '2011-05-01 00:00:00', 1)")
                    .arg(aangifte)
                    .arg(status)
                    .arg(taak));
    // Relies on the two inserts above having received consecutive IDs.
    const int eerste = Laatste("TavStatusRegel") - 1;
    const int huidig = Laatste("TavStatusRegel");
    VoerUit(QString("UPDATE TavAangifte SET HuidigeStatusID = %1 WHERE ID = %2").arg(huidig).arg(aangifte));
    // PostgreSQL does not take the number 1 for a boolean column, hence the two spellings.
    VoerUit(QString("INSERT INTO TavTaken (AangifteID, TaakCode, InWorkFlow, StatusID) VALUES (%1, 700, %2, %3)")
                .arg(aangifte)
                .arg(IsPostgres() ? "TRUE" : "1")
                .arg(huidig));

    RepareerTaakIsVoorlopigeAanslag(Dm());
    EXPECT_EQ(meldingen, QStringList{"Uitgevoerde reparaties: \r\n1 datums aangepast\r\n1 aangifterecords aangepast"});
    // The 6150 line stays in the table with Flag 0 and the task lets go of it; the return moves
    // back to the line of status 1000 and takes that line's task, 300.
    EXPECT_EQ(Waarde(QString("SELECT Flag FROM TavStatusRegel WHERE ID = %1").arg(huidig)).toInt(), 0);
    EXPECT_TRUE(Waarde("SELECT StatusID FROM TavTaken").isNull());
    EXPECT_EQ(Waarde("SELECT HuidigeStatusID FROM TavAangifte").toInt(), eerste);
    EXPECT_EQ(Waarde("SELECT HuidigeTaakCode FROM TavAangifte").toInt(), 300);
    // Nothing left to repair: no dialog.
    meldingen.clear();
    RepareerTaakIsVoorlopigeAanslag(Dm());
    EXPECT_TRUE(meldingen.isEmpty());
    HerstelFoutRoutineDiensten();
}

IB_DB_TESTS(ReparatieTest);

}  // namespace
