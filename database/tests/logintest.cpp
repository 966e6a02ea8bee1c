// Logging in by authentication kind, with the login question and the
// remembered login faked.
#include "database/login.h"
#include "database/modulestaat.h"
#include "database/serverfouten.h"
#include "database/databasemap.h"
#include "dbtestfixture.h"
#include "foundation/errormessage.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/inilocaties.h"
#include "foundation/inloggegevens.h"
#include "foundation/systeeminfo.h"
#include "foundation/tavinifile.h"
#include "foundation/tekstversluieren.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <map>
#include <memory>

#include <sys/stat.h>

namespace {

class GeheugenOpslag : public TGeheimenOpslag {
public:
    bool BewaarGeheim(const QString& sleutel, const QString& geheim) override
    {
        geheimen[sleutel] = geheim;
        return true;
    }
    bool LeesGeheim(const QString& sleutel, QString& geheim) override
    {
        const auto it = geheimen.find(sleutel);
        if (it == geheimen.end())
            return false;
        geheim = it->second;
        return true;
    }
    void VerwijderGeheim(const QString& sleutel) override { geheimen.erase(sleutel); }
    std::map<QString, QString> geheimen;
};

class LoginTest : public ibtest::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        HerstelFoutRoutineDiensten();
        FoutRoutineDiensten().toonMelding = [this](const QString& melding, TMsgDlgType soort, TMsgDlgButtons knoppen, int) {
            if (knoppen == (mb::Abort | mb::Retry)) {
                ++m_vragen;
                return m_antwoord;
            }
            return mr::OK;
        };
        RegistreerVraagDatabaseLogin([this](const QString& titel, QString& login, QString& wachtwoord) {
            m_titels << titel;
            m_voorgevuld << login;
            if (m_dialoogAntwoorden.isEmpty())
                return false;
            const auto [naam, ww] = m_dialoogAntwoorden.takeFirst();
            login = naam;
            wachtwoord = ww;
            return true;
        });
        m_netwerkIni = std::make_unique<TTavIniFile>(ibtest::TestHome() + QStringLiteral("/netwerk.ini"));
        THoofdFormDiensten diensten;
        diensten.netwerkIni = [this] { return m_netwerkIni.get(); };
        RegistreerHoofdFormDiensten(diensten);
        m_opslag = std::make_shared<GeheugenOpslag>();
        RegistreerGeheimenOpslag(m_opslag);
        BewaarInloggegevens(QStringLiteral("String73"), QStringLiteral("String31"), QString(), false, QString());
    }
    void TearDown() override
    {
        if (IsPostgres() && !IsSkipped()) {
            Herverbind();
            QSqlQuery(Dm().Verbinding()).exec(QStringLiteral("DROP ROLE IF EXISTS ") + EigenLogin());
        }
        RegistreerVraagDatabaseLogin({});
        RegistreerGeheimenOpslag(nullptr);
        VerwijderHoofdFormDiensten();
        HerstelFoutRoutineDiensten();
        DbTest::TearDown();
    }

    void ZetOnthoud(int waarde)
    {
        m_netwerkIni->WriteInteger(QStringLiteral("Algemeen"), QStringLiteral("OnthoudWachtwoord"), waarde);
    }

    // A module of this test's database with authentication kind 4, not yet
    // connected. It replaces the fixture's module: Dm() is not used after it.
    TTavDataModule& NieuweModule()
    {
        VrijDataModule();
        auto* dm = new TTavDataModule();
        Vul(dm->ConStrInfo());
        dm->ConStrInfo().Authenticatie = dbauth::Wachtwoord;
        return *dm;
    }

    // A login of its own without any administrator right.
    QString EigenLogin() const
    {
        return QStringLiteral("h12login_") + QString::number(QCoreApplication::applicationPid());
    }
    void MaakEigenLogin()
    {
        VoerUit(QStringLiteral("DROP ROLE IF EXISTS ") + EigenLogin());
        VoerUit(QStringLiteral("CREATE ROLE ") + EigenLogin() + QStringLiteral(" LOGIN PASSWORD 'Geheim-12'"));
        // An adviser of the program is a member of qx_user.
        VoerUit(QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'qx_user') THEN "
                               "CREATE ROLE qx_user NOLOGIN; END IF; END $$"));
        VoerUit(QStringLiteral("GRANT qx_user TO ") + EigenLogin());
    }

    // The remembered login moved to yesterday.
    void OnthoudenLoginVanGisteren()
    {
        TTavIniFile ini(LokaleIniNaam());
        QString waarde = ini.ReadString(QStringLiteral("Algemeen"), QStringLiteral("String73"), QString());
        ASSERT_EQ(waarde.size() > 8, true);
        const QDate gisteren = QDate::currentDate().addDays(-1);
        waarde = waarde.left(waarde.size() - 8) + gisteren.toString(QStringLiteral("ddMMyyyy"));
        ini.WriteString(QStringLiteral("Algemeen"), QStringLiteral("String73"), waarde);
    }

    bool Onthouden(QString& login, QString& wachtwoord)
    {
        return LeesInloggegevens(QStringLiteral("String73"), QStringLiteral("String31"), true, wachtwoord, login);
    }

    QStringList m_titels, m_voorgevuld;
    QList<std::pair<QString, QString>> m_dialoogAntwoorden;
    int m_vragen = 0;
    int m_antwoord = mr::Retry;
    std::unique_ptr<TTavIniFile> m_netwerkIni;
    std::shared_ptr<GeheugenOpslag> m_opslag;
};

TEST_P(LoginTest, AnnulerenVanDeDialoog)
{
    TTavDataModule& dm = NieuweModule();
    try {
        Inloggen(dm);
        ADD_FAILURE() << "geen ELoginCancelled";
    } catch (const ELoginCancelled& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("Login geannuleerd door gebruiker"));
    }
    EXPECT_EQ(m_titels, QStringList{QStringLiteral("Inloggen SQL-server")});
    EXPECT_FALSE(dm.IsVerbonden());
}

TEST_P(LoginTest, LoginNaamPerSoort)
{
    const QString windows = GeefWindowsGebruiker();
    // The file database connects whatever the kind; the server needs the
    // connection parameters of kind 1 (the shared login of the settings).
    const std::vector<std::pair<int, QString>> gevallen =
        IsPostgres() ? std::vector<std::pair<int, QString>>{{dbauth::Geen, windows}}
                     : std::vector<std::pair<int, QString>>{{0, QStringLiteral("Algemeen")},
                                                            {dbauth::Geintegreerd, GeefDomeinGebruiker()}};
    for (const auto& [soort, naam] : gevallen) {
        TTavDataModule& dm = NieuweModule();
        dm.ConStrInfo().Authenticatie = soort;
        EXPECT_TRUE(Inloggen(dm));
        EXPECT_EQ(ModuleStaat(dm).HuidigeGebruiker.Gebruikersnaam, naam) << soort;
    }
    EXPECT_TRUE(m_titels.isEmpty());
    if (IsPostgres())
        return;
    // The file database that a login creates is open to owner and group only.
    TTavDataModule& dm = NieuweModule();
    dm.ConStrInfo().Authenticatie = dbauth::Bestand;
    dm.ConStrInfo().DataSource = ibtest::TestHome() + QStringLiteral("/nieuwemap/klanten.sqlite");
    ASSERT_TRUE(Inloggen(dm));
    EXPECT_EQ(ModuleStaat(dm).HuidigeGebruiker.Gebruikersnaam, windows);
    const auto rechten = QFileInfo(dm.ConStrInfo().DataSource).permissions();
    EXPECT_FALSE(rechten & (QFileDevice::ReadOther | QFileDevice::WriteOther));
    EXPECT_TRUE(rechten & QFileDevice::WriteGroup);
    // The folder is the office group's, and so is every file made in it.
    struct stat map {};
    ASSERT_EQ(::stat(QFile::encodeName(ibtest::TestHome() + QStringLiteral("/nieuwemap")).constData(), &map), 0);
    EXPECT_EQ(map.st_mode & 07777, kDatabaseMapModus);
    EXPECT_EQ(kDatabaseMapModus, 02770u);
}

TEST_P(LoginTest, DrieKeerFoutWachtwoordMetOpnieuw)
{
    if (!IsPostgres())
        GTEST_SKIP() << "the file database has no logins";
    const QString gebruiker = ibtest::PgParameters().user;
    for (int i = 0; i < 3; ++i)
        m_dialoogAntwoorden << std::pair{gebruiker, QStringLiteral("fout-wachtwoord")};
    TTavDataModule& dm = NieuweModule();
    try {
        Inloggen(dm);
        ADD_FAILURE() << "verbonden met een fout wachtwoord";
    } catch (const ELoginCancelled&) {
        ADD_FAILURE() << "ELoginCancelled";
    } catch (const ETavFout& e) {
        EXPECT_TRUE(e.Melding().startsWith(QStringLiteral("Verbinding met database kon niet tot stand worden gebracht")));
    }
    EXPECT_EQ(m_titels.size(), 3);  // the first login and two retries
    EXPECT_EQ(m_vragen, 2);         // the third failure is raised without a question

    // Abort after the first failure raises that failure.
    m_titels.clear();
    m_vragen = 0;
    m_antwoord = mr::Abort;
    m_dialoogAntwoorden = {{gebruiker, QStringLiteral("fout-wachtwoord")}};
    TTavDataModule& dm2 = NieuweModule();
    EXPECT_THROW(Inloggen(dm2), ETavFout);
    EXPECT_EQ(m_titels.size(), 1);
    EXPECT_EQ(m_vragen, 1);
}

// The migration login of the network settings: both values scrambled, only
// both together count; on the server it logs in without the dialog, and the
// password found in the shared file is warned about in the log.
TEST_P(LoginTest, MigratieLoginUitDeNetwerkinstellingen)
{
    QString login, wachtwoord;
    const QString sectie = QStringLiteral("Migratie");
    // The section is this test's only: the other tests log in without it.
    struct Opruimen {
        TTavIniFile& ini;
        ~Opruimen() { ini.EraseSection(QStringLiteral("Migratie")); }
    } opruimen{*m_netwerkIni};
    m_netwerkIni->EraseSection(sectie);
    EXPECT_FALSE(LeesMigratieLogin(login, wachtwoord));
    m_netwerkIni->WriteString(sectie, QStringLiteral("User"), VercijferTekst(QStringLiteral("migrant")));
    EXPECT_FALSE(LeesMigratieLogin(login, wachtwoord));
    EXPECT_TRUE(login.isEmpty());
    m_netwerkIni->WriteString(sectie, QStringLiteral("Password"), VercijferTekst(QStringLiteral("Geheim12")));
    ASSERT_TRUE(LeesMigratieLogin(login, wachtwoord));
    EXPECT_EQ(login, QStringLiteral("migrant"));
    EXPECT_EQ(wachtwoord, QStringLiteral("Geheim12"));
    VerwijderHoofdFormDiensten();
    EXPECT_FALSE(LeesMigratieLogin(login, wachtwoord));
    if (!IsPostgres())
        return;
    THoofdFormDiensten diensten;
    diensten.netwerkIni = [this] { return m_netwerkIni.get(); };
    RegistreerHoofdFormDiensten(diensten);
    MaakEigenLogin();
    VoerUit(QStringLiteral("ALTER ROLE ") + EigenLogin() + QStringLiteral(" PASSWORD 'Geheim12'"));
    m_netwerkIni->WriteString(sectie, QStringLiteral("User"), VercijferTekst(EigenLogin()));
    TTavDataModule& dm = NieuweModule();
    ASSERT_TRUE(Inloggen(dm));
    EXPECT_EQ(ModuleStaat(dm).HuidigeGebruiker.Gebruikersnaam, EigenLogin());
    EXPECT_TRUE(m_titels.isEmpty());
    QFile logbestand(LogBestandsnaam());
    ASSERT_TRUE(logbestand.open(QIODevice::ReadOnly));
    const QString log = QString::fromLatin1(logbestand.readAll());
    EXPECT_TRUE(log.contains(QLatin1String("bevat in sectie \"Migratie\" een wachtwoord"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QLatin1String("Geheim12")));
}

TEST_P(LoginTest, OnthoudenLoginPerDag)
{
    if (!IsPostgres())
        GTEST_SKIP() << "logins are remembered only for a secured server database";
    MaakEigenLogin();
    ZetOnthoud(1);
    m_dialoogAntwoorden << std::pair{EigenLogin(), QStringLiteral("Geheim-12")};
    ASSERT_TRUE(Inloggen(NieuweModule()));
    QString login, wachtwoord;
    ASSERT_TRUE(Onthouden(login, wachtwoord));
    EXPECT_EQ(login, EigenLogin());
    EXPECT_EQ(wachtwoord, QStringLiteral("Geheim-12"));

    // The same day: no dialog.
    m_titels.clear();
    ASSERT_TRUE(Inloggen(NieuweModule()));
    EXPECT_TRUE(m_titels.isEmpty());

    // Stored yesterday: with 1 the dialog asks (with empty fields), with 2 it does not.
    OnthoudenLoginVanGisteren();
    m_dialoogAntwoorden << std::pair{EigenLogin(), QStringLiteral("Geheim-12")};
    ASSERT_TRUE(Inloggen(NieuweModule()));
    EXPECT_EQ(m_voorgevuld, QStringList{QString()});
    OnthoudenLoginVanGisteren();
    ZetOnthoud(2);
    m_titels.clear();
    ASSERT_TRUE(Inloggen(NieuweModule()));
    EXPECT_TRUE(m_titels.isEmpty());

    // 0 forgets the login at the next successful login.
    ZetOnthoud(0);
    m_dialoogAntwoorden << std::pair{EigenLogin(), QStringLiteral("Geheim-12")};
    ASSERT_TRUE(Inloggen(NieuweModule()));
    EXPECT_FALSE(Onthouden(login, wachtwoord));
}

// A login that is no member of qx_user is refused at the login with a Dutch
// message that names the role and the administrator, and stays disconnected;
// made a member, the same login connects.
TEST_P(LoginTest, LoginZonderQxUserWordtGeweigerd)
{
    if (!IsPostgres())
        GTEST_SKIP() << "the file database has no logins";
    MaakEigenLogin();
    VoerUit(QStringLiteral("REVOKE qx_user FROM ") + EigenLogin());
    m_dialoogAntwoorden << std::pair{EigenLogin(), QStringLiteral("Geheim-12")};
    TTavDataModule& dm = NieuweModule();
    try {
        Inloggen(dm);
        ADD_FAILURE() << "verbonden zonder qx_user";
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), GeenQxUserMelding(EigenLogin()));
        EXPECT_TRUE(e.Melding().contains(EigenLogin() + QStringLiteral(" is geen lid van de rol qx_user; vraag de beheerder")))
            << e.Melding().toStdString();
    }
    EXPECT_FALSE(dm.IsVerbonden());
    EXPECT_EQ(m_vragen, 0);  // no retry: another password does not help

    VrijDataModule();
    Herverbind();
    VoerUit(QStringLiteral("GRANT qx_user TO ") + EigenLogin());
    m_dialoogAntwoorden << std::pair{EigenLogin(), QStringLiteral("Geheim-12")};
    TTavDataModule& lid = NieuweModule();
    EXPECT_TRUE(Inloggen(lid));
}

TEST_P(LoginTest, SuperuserWordtNooitOnthouden)
{
    if (!IsPostgres())
        GTEST_SKIP() << "logins are remembered only for a secured server database";
    MaakEigenLogin();
    ZetOnthoud(2);
    m_dialoogAntwoorden << std::pair{EigenLogin(), QStringLiteral("Geheim-12")};
    ASSERT_TRUE(Inloggen(NieuweModule()));
    QString login, wachtwoord;
    ASSERT_TRUE(Onthouden(login, wachtwoord));
    // The test server's user is a superuser: its login removes the remembered one.
    TTavDataModule& dm = NieuweModule();
    ModuleStaat(dm).OnthoudGelezen = true;
    m_dialoogAntwoorden << std::pair{ibtest::PgParameters().user, ibtest::PgParameters().password};
    ASSERT_TRUE(Inloggen(dm));
    EXPECT_FALSE(Onthouden(login, wachtwoord));
}

TEST_P(LoginTest, ZonderGeheimenOpslagAlleenDeNaam)
{
    if (!IsPostgres())
        GTEST_SKIP() << "logins are remembered only for a secured server database";
    RegistreerGeheimenOpslag(nullptr);
    MaakEigenLogin();
    ZetOnthoud(2);
    m_dialoogAntwoorden << std::pair{EigenLogin(), QStringLiteral("Geheim-12")}
                        << std::pair{EigenLogin(), QStringLiteral("Geheim-12")};
    ASSERT_TRUE(Inloggen(NieuweModule()));
    ASSERT_TRUE(Inloggen(NieuweModule()));
    // The second login asks for the password with the remembered name filled in.
    EXPECT_EQ(m_voorgevuld, (QStringList{QString(), EigenLogin()}));
}

IB_DB_TESTS(LoginTest);

}  // namespace
