// The assessment-copy alert on a complete client database (SQLite and
// PostgreSQL): where its settings come from, and what its background check
// finds over a connection of its own.
#include "database/klanten.h"
#include "database/modulestaat.h"
#include "database/rechten.h"
#include "database/sqlparameters.h"
#include "database/tests/dbtestfixture.h"
#include "database/tests/klantmetaangifte.h"
#include "foundation/errormessage.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/tavinifile.h"
#include "testsupport/testenv.h"
#include "workflow/ekawaarschuwing.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <memory>

namespace {

class EkaWaarschuwingTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ResetEKAwarning();
        QFile::remove(ibtest::TestHome() + QStringLiteral("/eka_gebruiker.ini"));
        QFile::remove(ibtest::TestHome() + QStringLiteral("/eka_netwerk.ini"));
        m_gebruiker = std::make_unique<TTavIniFile>(ibtest::TestHome() + QStringLiteral("/eka_gebruiker.ini"));
        m_netwerk = std::make_unique<TTavIniFile>(ibtest::TestHome() + QStringLiteral("/eka_netwerk.ini"));
        EkaAlertDiensten() = {[this] { return m_dorlin; }, [this] { return m_gebruiker.get(); }};
        THoofdFormDiensten d;
        d.netwerkIni = [this] { return m_netwerk.get(); };
        RegistreerHoofdFormDiensten(d);
        FoutRoutineDiensten().toonMelding = [this](const QString& melding, TMsgDlgType, TMsgDlgButtons, int) {
            m_meldingen << melding;
            return 1;
        };
        ModuleStaat(Dm()).HuidigeGebruiker.ID = 7;
        VoerUit(QStringLiteral("INSERT INTO TavGebruikers (ID, Gebruikersnaam, Naam, Flag) VALUES (7, 'g7', 'G', 1)"));
        m_eigen = Klant();
        m_ander = Klant();
        // A secured database (the server) asks for rights on the office's
        // storage group for copies: the user's office keeps them in the
        // standard table.
        VoerUit(QStringLiteral("INSERT INTO TavKantoren (ID, Kantoornaam, BECONnr, EKAblobTabel) "
                               "VALUES (3, 'K', '111111', '%1')")
                    .arg(StandaardOpslagtabelNaam()));
        ModuleStaat(Dm()).HuidigeGebruiker.KantoorID = 3;
    }
    void TearDown() override
    {
        ResetEKAwarning();
        EkaAlertDiensten() = {};
        VerwijderHoofdFormDiensten();
        HerstelFoutRoutineDiensten();
        if (HeeftDm())
            ModuleStaat(Dm()).AutoFilter = false;
        VolledigeDbTest::TearDown();
    }
    qint32 Klant()
    {
        return ibtest::NieuwePriveKlant(Dm()).ID;
    }
    void Gebruiker(bool nieuw, bool termijn, int welke, int dagen = 10)
    {
        m_gebruiker->WriteBool(QStringLiteral("EkaAlert"), QStringLiteral("NieuweEKAs"), nieuw);
        m_gebruiker->WriteBool(QStringLiteral("EkaAlert"), QStringLiteral("Termijnbewaking"), termijn);
        m_gebruiker->WriteInteger(QStringLiteral("EkaAlert"), QStringLiteral("WelkeEKAs"), welke);
        m_gebruiker->WriteInteger(QStringLiteral("EkaAlert"), QStringLiteral("DagenTermijn"), dagen);
        TEKAwarning::HerlaadInstellingen();
    }
    // A copy dated `dagen` days ago.
    void Kopie(int id, qint32 klant, int dagen, bool gelezen, int status, const QString& becon = QString())
    {
        QSqlQuery q(Dm().Verbinding());
        q.prepare(QStringLiteral("INSERT INTO TavEKA (ID, KlantID, Aanslagnummer, Trefnaam, Dagtekening, Gelezen, "
                                 "Status, BECONnr, Flag) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1)"));
        for (const QVariant& w : {QVariant(id), QVariant(klant), QVariant(QStringLiteral("123V%1").arg(id)),
                                  QVariant(QStringLiteral("Klant")),
                                  QVariant(QDateTime(QDate::currentDate().addDays(-dagen), QTime())), QVariant(gelezen),
                                  QVariant(status), QVariant(becon)})
            q.addBindValue(BindWaarde(w, Dm().ProviderSoort()));  // as the program writes values
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // One check, as the frame's timer runs it; the two flags.
    std::pair<bool, bool> Controleer()
    {
        StartEKAwarning();
        WachtOpEKAwarning();
        EXPECT_FALSE(EKAwarningBezig());
        QString fout;
        EXPECT_FALSE(EKAwarningFout(fout)) << fout.toStdString();
        return {NieuweEKAsGevonden.load(), TermijnEKAsGevonden.load()};
    }
    bool m_dorlin = true;
    std::unique_ptr<TTavIniFile> m_gebruiker, m_netwerk;
    qint32 m_eigen = 0, m_ander = 0;
    QStringList m_meldingen;
};

TEST_P(EkaWaarschuwingTest, SettingsComeFromTheCentralSectionAlone)
{
    Gebruiker(true, false, 2, 5);
    EXPECT_TRUE(TEKAwarning::GetNieuweEKAs());
    EXPECT_EQ(TEKAwarning::GetDagenTermijn(), 5);
    EXPECT_EQ(TEKAwarning::GetWelkeEKAs(), 2);
    EXPECT_TRUE(TEKAwarning::HeeftEKArechten());  // an unsecured database
    // A central section, even one that lacks most keys, replaces the user's.
    m_netwerk->WriteBool(QStringLiteral("EkaAlert"), QStringLiteral("Termijnbewaking"), true);
    TEKAwarning::HerlaadInstellingen();
    EXPECT_FALSE(TEKAwarning::GetNieuweEKAs());
    EXPECT_TRUE(TEKAwarning::GetTermijnbewaking());
    EXPECT_EQ(TEKAwarning::GetDagenTermijn(), 10);
    EXPECT_EQ(TEKAwarning::GetWelkeEKAs(), 0);
    // Under the client-list filter only the own list counts.
    m_netwerk->EraseSection(QStringLiteral("EkaAlert"));
    ModuleStaat(Dm()).AutoFilter = true;
    TEKAwarning::HerlaadInstellingen();
    EXPECT_TRUE(TEKAwarning::GetNieuweEKAs());
    EXPECT_EQ(TEKAwarning::GetWelkeEKAs(), 0);
    // Without the sibling program the alert is off.
    m_dorlin = false;
    TEKAwarning::HerlaadInstellingen();
    EXPECT_FALSE(TEKAwarning::GetNieuweEKAs());
    EXPECT_FALSE(TEKAwarning::HeeftEKArechten());
    EXPECT_TRUE(m_meldingen.isEmpty()) << m_meldingen.join(QLatin1Char('\n')).toStdString();
}

TEST_P(EkaWaarschuwingTest, NewCopiesAndTermsRunningOut)
{
    const struct {
        int dagen;
        bool gelezen;
        int status;
        bool nieuw, termijn;
    } gevallen[] = {
        {41, false, 1, true, true},    // unread, the term ends tomorrow
        {42, false, 1, false, false},  // the term has ended
        {35, true, 5, false, true},    // seven days left: within the ten
        {30, true, 1, false, false},   // twelve days left
        {5, false, 3, true, false},
        {5, false, 10, false, false},  // in objection
        {35, false, 20, false, false}, // handled
        {35, false, 999, false, false},
    };
    Gebruiker(true, true, 2);
    int id = 100;
    for (const auto& g : gevallen) {
        ResetEKAwarning();
        VoerUit(QStringLiteral("DELETE FROM TavEKA"));
        Kopie(++id, m_eigen, g.dagen, g.gelezen, g.status);
        const auto [nieuw, termijn] = Controleer();
        EXPECT_EQ(nieuw, g.nieuw) << g.dagen << " " << g.status;
        EXPECT_EQ(termijn, g.termijn) << g.dagen << " " << g.status;
    }
}

TEST_P(EkaWaarschuwingTest, ACopyIsReportedOnceARun)
{
    Gebruiker(true, false, 2);
    Kopie(1, m_eigen, 3, false, 1);
    EXPECT_EQ(Controleer(), std::pair(true, false));
    // The user opened the list: the copy seen is not reported again.
    NieuweEKAsGevonden = false;
    EXPECT_EQ(Controleer(), std::pair(false, false));
    Kopie(2, m_eigen, 2, false, 1);
    EXPECT_EQ(Controleer(), std::pair(true, false));
    // An alert switched off clears its flag at the next check.
    Gebruiker(false, false, 2);
    EXPECT_EQ(Controleer(), std::pair(false, false));
}

TEST_P(EkaWaarschuwingTest, WhichCopiesAreChecked)
{
    // The own list: clients linked to the user, except those taken off it.
    VoerUit(QStringLiteral("INSERT INTO TavKlantenGebruikers (KlantID, GebruikerID, Relatie, Flag) VALUES (%1, 7, 'a', 1)")
                .arg(m_eigen));
    VoerUit(QStringLiteral("INSERT INTO TavKlantenGebruikers (KlantID, GebruikerID, Relatie, Flag) VALUES (%1, 7, 'n', 1)")
                .arg(m_ander));
    Gebruiker(true, false, 0);
    Kopie(1, m_ander, 3, false, 1, QStringLiteral("111111"));
    EXPECT_EQ(Controleer(), std::pair(false, false));
    Kopie(2, m_eigen, 3, false, 1, QStringLiteral("222222"));
    EXPECT_EQ(Controleer(), std::pair(true, false));

    // The office's copies by its intermediary number; an office without one
    // has none.
    VoerUit(QStringLiteral("INSERT INTO TavKantoren (ID, Kantoornaam, EKAblobTabel) VALUES (4, 'Zonder', '%1')")
                .arg(StandaardOpslagtabelNaam()));
    for (const auto& [kantoor, gevonden] : {std::pair{3, true}, {4, false}}) {
        ResetEKAwarning();
        ModuleStaat(Dm()).HuidigeGebruiker.KantoorID = kantoor;
        Gebruiker(true, false, 1);
        EXPECT_EQ(Controleer().first, gevonden) << kantoor;
    }
    // All copies.
    ResetEKAwarning();
    Gebruiker(true, false, 2);
    EXPECT_EQ(Controleer().first, true);
}

TEST_P(EkaWaarschuwingTest, TheCheckReadsOverAConnectionOfItsOwn)
{
    // A copy written in the window's open transaction is not the check's to
    // see until it is committed.
    Gebruiker(true, false, 2);
    Dm().StartTransactie();
    Kopie(1, m_eigen, 3, false, 1);
    EXPECT_EQ(Controleer(), std::pair(false, false));
    Dm().CommitTransactie();
    EXPECT_EQ(Controleer(), std::pair(true, false));
}

TEST_P(EkaWaarschuwingTest, AFailedCheckLeavesItsErrorForTheTimer)
{
    Gebruiker(true, false, 2);
    VoerUit(QStringLiteral("ALTER TABLE TavEKA RENAME TO TavEKAweg"));
    StartEKAwarning();
    WachtOpEKAwarning();
    QString fout;
    EXPECT_TRUE(EKAwarningFout(fout));
    EXPECT_FALSE(fout.isEmpty());
    EXPECT_FALSE(EKAwarningFout(fout));  // read once
    EXPECT_FALSE(EKAwarningBezig());
}

// The server cannot be reached by the check's own connection (it went down
// while the adviser works): the error the timer shows says so in Dutch, not
// in the driver's words.
TEST_P(EkaWaarschuwingTest, AnUnreachableServerIsToldInDutch)
{
    if (!IsPostgres()) GTEST_SKIP() << "the file database has no server";
    Gebruiker(true, false, 2);
    QSqlDatabase db = Dm().Verbinding();
    const int poort = db.port();
    db.setPort(1);  // the check's connection is a copy of these settings
    StartEKAwarning();
    WachtOpEKAwarning();
    db.setPort(poort);
    QString fout;
    EXPECT_TRUE(EKAwarningFout(fout));
    EXPECT_TRUE(fout.startsWith(QStringLiteral("De databaseserver is niet bereikbaar"))) << fout.toStdString();
    EXPECT_FALSE(fout.contains(QStringLiteral("Connection refused"))) << fout.toStdString();
}

IB_DB_TESTS(EkaWaarschuwingTest);

}  // namespace
