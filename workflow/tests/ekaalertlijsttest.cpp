// The alert list of assessment copies and its settings, on a complete client
// database (SQLite and PostgreSQL).
#include "database/aangifteinfo.h"
#include "database/aanslagen.h"
#include "database/codetabellen.h"
#include "database/datumwaarden.h"
#include "database/beheerderrechten.h"
#include "database/klanten.h"
#include "database/modulestaat.h"
#include "database/sqlbuilders.h"
#include "database/sqlparameters.h"
#include "database/tavdataset.h"
#include "database/tests/dbtestfixture.h"
#include "database/tests/geplantefuncties.h"
#include "database/tests/klantmetaangifte.h"
#include "foundation/errormessage.h"
#include "foundation/tavinifile.h"
#include "testsupport/testenv.h"
#include "workflow/ekaalertlijst.h"
#include "workflow/ekawaarschuwing.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {

// Counts back from a fixed day, 30 June 2021, so the colours do not depend on the day the test
// runs.
TDatumTijd Moment(int dagenGeleden, int uur = 0)
{
    return QDateTimeNaarDatumTijd(QDateTime(QDate(2021, 6, 30).addDays(-dagenGeleden), QTime(uur, 0)));
}

// With 10 days of warning on a term of 42, the alarm starts past 32 days. At 09:00 a copy from 32
// days ago at midnight is 32 days and 9 hours old and gets the alarm; one from noon that day is 31
// days and 21 hours old and does not. Past 42 days the row is grey whatever its status, and
// statuses 15 and 20 get no alarm.
TEST(EkaAlertLijst, RowColourByAgeAndStatus)
{
    const TDatumTijd nu = Moment(0, 9);
    const struct {
        int status, dagen, uur;
        TEkaRijKleur kleur;
    } gevallen[] = {
        {5, 33, 0, TEkaRijKleur::Alarm}, {5, 31, 0, TEkaRijKleur::Tekst},
        // The time of day counts: 32 days and nine hours is past the alarm.
        {5, 32, 0, TEkaRijKleur::Alarm}, {5, 32, 12, TEkaRijKleur::Tekst},
        {1, 40, 0, TEkaRijKleur::Alarm}, {9, 40, 0, TEkaRijKleur::Alarm},
        {15, 40, 0, TEkaRijKleur::Tekst}, {20, 40, 0, TEkaRijKleur::Tekst},
        {5, 43, 0, TEkaRijKleur::Grijs}, {20, 43, 0, TEkaRijKleur::Grijs},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(EkaAlertRijKleur(g.status, Moment(g.dagen, g.uur), nu, 10), g.kleur) << g.status << " " << g.dagen;
}

// The position of a choice is the number the list query works with: 0 for the personal client
// list, 1 for the office number, 2 for all copies. Changing the order here would change what a
// stored choice selects.
TEST(EkaAlertLijst, ChoicesOfCopiesDependOnRights)
{
    EXPECT_EQ(EkaSelectieItems(false, QStringLiteral("123456"), false),
              (QStringList{QStringLiteral("Klanten op de persoonlijke klantenlijst"), QStringLiteral("Beconnummer 123456")}));
    const QStringList beheerder = EkaSelectieItems(true, QStringLiteral("123456"), true);
    // Stops before the items are indexed, should the list be shorter.
    ASSERT_EQ(beheerder.size(), 3);
    EXPECT_EQ(beheerder[1], QStringLiteral("Beconnummer van het kantoor van de gebruiker"));
    EXPECT_EQ(beheerder[2], QStringLiteral("Alle SBA's "));
}

TEST(EkaAlertLijst, SettingsGoToTheUserOrToEveryone)
{
    const QString gPad = ibtest::TestHome() + QStringLiteral("/alert_gebruiker.ini");
    const QString nPad = ibtest::TestHome() + QStringLiteral("/alert_netwerk.ini");
    // Files left by an earlier run could hold old sections, and the checks below depend on
    // sections being absent.
    QFile::remove(gPad);
    QFile::remove(nPad);
    TTavIniFile gebruiker(gPad), netwerk(nPad);
    const QString s = QStringLiteral("EkaAlert");
    TEkaAlertKeuzes k;
    k.NieuweEKAs = true;
    k.DagenTermijn = QStringLiteral("7");
    k.WelkeEKAs = 1;
    BergEkaAlertKeuzes(k, &gebruiker, &netwerk);
    EXPECT_TRUE(gebruiker.ReadBool(s, QStringLiteral("NieuweEKAs"), false));
    // The defaults passed when reading differ from the stored values, so a key that was not
    // written cannot pass unnoticed.
    EXPECT_EQ(gebruiker.ReadInteger(s, QStringLiteral("DagenTermijn"), 10), 7);
    EXPECT_EQ(gebruiker.ReadInteger(s, QStringLiteral("WelkeEKAs"), 0), 1);
    EXPECT_FALSE(netwerk.SectionExists(s));

    // An emptied days field removes the key, so the default returns.
    k.DagenTermijn.clear();
    BergEkaAlertKeuzes(k, &gebruiker, nullptr);
    EXPECT_EQ(gebruiker.ReadInteger(s, QStringLiteral("DagenTermijn"), 10), 10);

    // For everyone: the network file alone holds the section.
    k.VoorIedereen = true;
    k.Termijnbewaking = true;
    // Saving for everyone also removes the section from the user file, and saving for the user
    // again removes it from the network file, so the settings never stay in both.
    BergEkaAlertKeuzes(k, &gebruiker, &netwerk);
    EXPECT_FALSE(gebruiker.SectionExists(s));
    EXPECT_TRUE(netwerk.ReadBool(s, QStringLiteral("Termijnbewaking"), false));
    k.VoorIedereen = false;
    BergEkaAlertKeuzes(k, &gebruiker, &netwerk);
    EXPECT_FALSE(netwerk.SectionExists(s));
    EXPECT_TRUE(gebruiker.SectionExists(s));
}

// Sets up two clients: m_eigen has a name and is on the list of user 7, m_ander has neither.
// Copies are added per test, and Lijst runs the real list query on them.
class EkaAlertLijstTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        // The base class may have skipped or failed, and that does not stop this function by
        // itself.
        if (IsSkipped() || HasFatalFailure()) return;
        VulCodeTabellen(Dm());
        ResetEKAwarning();
        FoutRoutineDiensten().toonMelding = [this](const QString& melding, TMsgDlgType, TMsgDlgButtons, int) {
            m_meldingen << melding;
            return 1;
        };
        // The link between user and client inserted below uses the same number, and Lijst passes
        // it to the query.
        ModuleStaat(Dm()).HuidigeGebruiker.ID = 7;
        VoerUit(QStringLiteral("INSERT INTO TavGebruikers (ID, Gebruikersnaam, Naam, Flag) VALUES (7, 'g7', 'G', 1)"));
        m_eigen = Klant();
        m_ander = Klant();
        VoerUit(QStringLiteral("INSERT INTO TavPersonen (KlantID, Achternaam, Voorvoegsels) VALUES (%1, 'Jansen', 'J.')")
                    .arg(m_eigen));
        VoerUit(QStringLiteral("INSERT INTO TavKlantenGebruikers (KlantID, GebruikerID, Relatie, Flag) VALUES (%1, 7, 'a', 1)")
                    .arg(m_eigen));
    }
    void TearDown() override
    {
        HerstelFoutRoutineDiensten();
        ResetEKAwarning();
        VolledigeDbTest::TearDown();
    }
    qint32 Klant()
    {
        return ibtest::NieuwePriveKlant(Dm()).ID;
    }
    // Stores one copy dated a number of days before today. The age must be relative here, because
    // Lijst compares with the current time and not with a fixed day.
    void Kopie(int id, qint32 klant, int dagen, int status, int soort = 1, const QString& becon = QString(),
               int flag = 1)
    {
        QSqlQuery q(Dm().Verbinding());
        q.prepare(QStringLiteral("INSERT INTO TavEKA (ID, KlantID, BelastingSoort, Aanslagnummer, Dagtekening, Gelezen, "
                                 "Status, BECONnr, Flag) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // The values are bound by position and must keep the order of the columns in the
        // statement.
        for (const QVariant& w :
             {QVariant(id), QVariant(klant), QVariant(soort), QVariant(QStringLiteral("123V%1").arg(id)),
              QVariant(QDateTime(QDate::currentDate().addDays(-dagen), QTime())), QVariant(false), QVariant(status),
              QVariant(becon), QVariant(flag)})
            q.addBindValue(BindWaarde(w, Dm().ProviderSoort()));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // Runs the list query and returns the IDs found, sorted so that the order of the query plays
    // no part. The names shown are kept per ID in m_namen for separate checks.
    QList<int> Lijst(const TEkaAlertLijstKeuze& keuze, int welke, const QString& becon = QString())
    {
        QVariantList waarden;
        const QString sql = EkaAlertLijstSQL(keuze, welke, false, becon, 7,
                                             QDateTimeNaarDatumTijd(QDateTime::currentDateTime()), waarden);
        TTavDataSet ds(cursorsoort::Statisch);
        // EkaAlertLijstSQL fills these values along with the text, and they must be set before the
        // query is opened.
        ds.ZetWaarden(waarden);
        QList<int> ids;
        try {
            ds.OpenSQL(sql);
        } catch (const std::exception& e) {
            // A query the database refuses is reported with its full text; the empty list returned
            // then fails the comparison as well.
            ADD_FAILURE() << e.what() << "\n" << sql.toStdString();
            return ids;
        }
        for (; !ds.Eof(); ds.Next()) {
            ids << ds.Waarde(QStringLiteral("ID")).toInt();
            m_namen[ids.last()] = ds.Waarde(QStringLiteral("Naam")).toString();
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    int Getal(const QString& sql)
    {
        QSqlQuery q(Dm().Verbinding());
        EXPECT_TRUE(q.exec(sql) && q.next()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return q.value(0).toInt();
    }
    qint32 m_eigen = 0, m_ander = 0;
    QHash<int, QString> m_namen;
    QStringList m_meldingen;
};

// The first six statuses, IDs 1 to 6, still await review; the last six, IDs 7 to 12, are left out
// by default. The first choice brings back 7 to 12, the second the copy of 50 days old. The
// prefilled-return message and the deleted copy stay out with either choice.
TEST_P(EkaAlertLijstTest, ReviewedOldDeletedAndPrefillCopiesStayOut)
{
    int id = 0;
    for (int status : {1, 3, 5, 7, 9, 15, 6, 10, 17, 20, 25, 999}) Kopie(++id, m_eigen, 3, status);
    Kopie(20, m_eigen, 3, 1, 8);                          // a prefilled-return message
    Kopie(21, m_eigen, 3, 1, 1, QString(), 0);            // deleted
    Kopie(22, m_eigen, 50, 1);                            // older than six weeks
    EXPECT_EQ(Lijst({}, 2), (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Lijst({true, false}, 2), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(Lijst({false, true}, 2), (QList<int>{1, 2, 3, 4, 5, 6, 22}));
    EXPECT_TRUE(m_namen.value(1).startsWith(QStringLiteral("Jansen, J."))) << m_namen.value(1).toStdString();
}

TEST_P(EkaAlertLijstTest, WhoseCopiesAreListed)
{
    Kopie(1, m_eigen, 3, 1, 1, QStringLiteral("222222"));
    Kopie(2, m_ander, 3, 1, 1, QStringLiteral("11'1"));
    Kopie(3, m_ander, 3, 1, 1, QString());
    // Choice 0 finds copy 1 alone because just that client is linked to user 7; the office number
    // plays no part.
    EXPECT_EQ(Lijst({}, 0), QList<int>{1});
    // The number is a bound value: a quote in it is just a character.
    EXPECT_EQ(Lijst({}, 1, QStringLiteral("11'1")), QList<int>{2});
    // An office without a number has no copies of its own, not everyone's.
    EXPECT_EQ(Lijst({}, 1, QString()), QList<int>{});
    // Choice 2 looks at neither the client list nor the number, so copy 3 without a number is
    // included.
    EXPECT_EQ(Lijst({}, 2), (QList<int>{1, 2, 3}));
}

// Functions of schema public that take the case-insensitive name columns
// exactly: the list's names are joined by the catalog's own operator.
TEST_P(EkaAlertLijstTest, GeenEigenFunctieVoorDeNaam)
{
    // The functions are added after the tables are filled and before the list is read, and only on
    // PostgreSQL; SQLite goes through the same checks without them.
    if (IsPostgres())
        for (const QString& sql : ibtest::GeplanteFuncties()) VoerUit(sql);
    Kopie(1, m_eigen, 3, 1);
    EXPECT_EQ(Lijst({}, 2), QList<int>{1});
    // The name must still be put together as usual, so a planted function that was picked instead
    // would show up here.
    EXPECT_TRUE(m_namen.value(1).startsWith(QStringLiteral("Jansen, J."))) << m_namen.value(1).toStdString();
}

IB_DB_TESTS(EkaAlertLijstTest);

}  // namespace
