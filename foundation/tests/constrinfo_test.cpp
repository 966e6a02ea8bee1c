/*
 * Tests how the database connection is read from settings files, checked, turned into connection
 * parameters and written back. A connection can come from a network file, the user's local file or
 * the file for all users, and a wrong source is passed over or repaired from a good one. The
 * fixture writes these files and registers the services through which the code reaches the main
 * window. Throughout, the password may be used to connect but must not appear in a connection
 * text, a message or a file that is written.
 */
#include "foundation/constrinfo.h"
#include "foundation/tarvonikini.h"
#include "foundation/tavfout.h"

#include "instellingentest.h"

namespace {

class ConStrInfoTest : public InstellingenTest {
protected:
    QString Bestand(const QString& regels)
    {
        // The counter gives each call its own file, so one test can have a source and a target
        // side by side.
        const QString pad = programmaMap.filePath(QStringLiteral("db%1.ini").arg(++teller));
        Schrijf(pad, QStringLiteral("[Algemeen]\n") + regels);
        return pad;
    }
    // A main window with its own layered settings and, optionally, a network file.
    void HoofdForm(TTavIniFile* netwerk, bool magWijzigen)
    {
        // Made anew at each call, so tests write their settings files first and call this
        // afterwards. The fixture keeps ownership; the registered functions hand out a plain
        // pointer.
        gelaagd = std::make_unique<TTarvonikINI>();
        THoofdFormDiensten d;
        d.iniBestand = [this] { return gelaagd.get(); };
        // The network file belongs to the caller and must stay alive as long as the connection is
        // being read.
        d.netwerkIni = [netwerk] { return netwerk; };
        d.magNetwerkIniWijzigen = [magWijzigen] { return magWijzigen; };
        RegistreerHoofdFormDiensten(d);
    }
    int teller = 0;
    std::unique_ptr<TTarvonikINI> gelaagd;
    // A complete and valid connection. It ends with a line break, so a test can add further keys
    // behind it.
    const QString server = QStringLiteral(
        "ProviderType=SQLSERVER\ndbAuthentication=4\nProvider=PG\nDataSource=db.kantoor:5433\n"
        "InitialCatalog=klanten\nUserID=jan\nPassWord=Geheim!\n");
};

TEST_F(ConStrInfoTest, LeesUitRedenen)
{
    QTemporaryDir map;
    const QString sqlite = map.filePath(QStringLiteral("klanten.db"));
    Schrijf(sqlite, QStringLiteral("x"));
    // Each case passes the earlier checks and fails at the next: type, kind of authentication,
    // whether the two go together, data source, database file, SSL mode. SQLite refuses
    // authentication 1 and takes 2, while PostgreSQL refuses 2. The last case succeeds, also with
    // the type in small letters, because the file exists.
    const struct {
        QString regels;
        QString reden;
    } gevallen[] = {
        {QString(), QStringLiteral("Verbindingsgegevens ontbreken")},
        {QStringLiteral("DataSource=x\n"), QStringLiteral("Providertype niet opgegeven")},
        {QStringLiteral("ProviderType=ORACLE\n"), QStringLiteral("Providertype niet goed (ORACLE)")},
        {QStringLiteral("ProviderType=S\ndbAuthentication=5\n"), QStringLiteral("Onbekend authenticatietype")},
        {QStringLiteral("ProviderType=JET\ndbAuthentication=1\n"), QStringLiteral("Authenticatietype voor SQLite onjuist")},
        {QStringLiteral("ProviderType=SQLSERVER\ndbAuthentication=2\n"), QStringLiteral("Authenticatietype voor PostgreSQL onjuist")},
        {QStringLiteral("ProviderType=SQLSERVER\ndbAuthentication=4\n"), QStringLiteral("Datasource ontbreekt")},
        {QStringLiteral("ProviderType=JET\ndbAuthentication=2\nDataSource=/geen.db\n"),
         QStringLiteral("SQLite database niet gevonden: \r\n/geen.db")},
        {QStringLiteral("ProviderType=S\ndbAuthentication=1\nDataSource=h\nSslMode=nooit\n"), QStringLiteral("SslMode niet goed (nooit)")},
        {QStringLiteral("ProviderType=jet\ndbAuthentication=2\nDataSource=") + sqlite + QLatin1Char('\n'), QString()},
    };
    // An empty reason stands for success, so this one value decides the result, the text and the
    // loaded mark.
    for (const auto& g : gevallen) {
        TTavIniFile ini(Bestand(g.regels));
        TConStrInfo info;
        QString reden;
        EXPECT_EQ(info.LeesUit(&ini, reden), g.reden.isEmpty()) << g.regels.toStdString();
        EXPECT_EQ(reden, g.reden);
        EXPECT_EQ(info.Geladen, g.reden.isEmpty());
    }
    TConStrInfo info;
    QString reden;
    // Without a settings file there is a reason too, not a crash.
    EXPECT_FALSE(info.LeesUit(nullptr, reden));
    EXPECT_EQ(reden, QStringLiteral("Ini niet assigned"));
}

TEST_F(ConStrInfoTest, VerbindingZonderWachtwoordInTekst)
{
    TTavIniFile ini(Bestand(server));
    TConStrInfo info;
    QString reden;
    ASSERT_TRUE(info.LeesUit(&ini, reden));
    // The text shows asterisks for the password, while the parameters below carry the real one.
    // The data source "db.kantoor:5433" is split into host and port there.
    EXPECT_EQ(info.ConnectieTekst(),
              QStringLiteral("Provider=\"PG\";Data Source=\"db.kantoor:5433\";Initial Catalog=\"klanten\";User ID=\"jan\";"
                             "Password=\"********\";Persist Security Info=\"False\";"));
    const TVerbindingsParameters p = info.VerbindingsParameters();
    EXPECT_EQ(p.Stuurprogramma, QStringLiteral("QPSQL"));
    EXPECT_EQ(p.Host, QStringLiteral("db.kantoor"));
    EXPECT_EQ(p.Poort, 5433);
    EXPECT_EQ(p.Database, QStringLiteral("klanten"));
    EXPECT_EQ(p.Gebruiker, QStringLiteral("jan"));
    EXPECT_EQ(p.Wachtwoord, QStringLiteral("Geheim!"));
    // The file names no SSL mode, so the strictest one, which also checks the host name, is the
    // default.
    EXPECT_EQ(p.Opties, QStringLiteral("sslmode=verify-full"));

    // Without a password its field is left out altogether, asterisks included.
    info.PassWord.clear();
    // The path holds a space and a quote: it is put between quotes and the quote inside gets a
    // backslash, or the option would end too early.
    info.SslRootCert = QStringLiteral("/etc/kantoor ca's.pem");
    EXPECT_FALSE(info.ConnectieTekst().contains(QStringLiteral("Password")));
    EXPECT_EQ(info.VerbindingsParameters().Opties,
              QStringLiteral("sslmode=verify-full;sslrootcert='/etc/kantoor ca\\'s.pem'"));
    // With integrated authentication the user name makes way for the security setting.
    info.Authenticatie = dbauth::Geintegreerd;
    EXPECT_EQ(info.ConnectieTekst(), QStringLiteral("Provider=\"PG\";Data Source=\"db.kantoor:5433\";Initial Catalog=\"klanten\";"
                                                    "Integrated Security=\"SSPI\";Persist Security Info=\"False\";"));
    EXPECT_EQ(info.VerbindingsParameters().Wachtwoord, QString());
}

TEST_F(ConStrInfoTest, WriteConStrSchrijftGeenWachtwoord)
{
    TTavIniFile bron(Bestand(server));
    TConStrInfo info;
    QString reden;
    ASSERT_TRUE(info.LeesUit(&bron, reden));
    // The target already has two keys. UserID is overwritten where it stands, the outdated
    // IntegratedSecurity is removed and the other keys follow behind. PassWord was read from the
    // source but must not be among them.
    const QString doel = Bestand(QStringLiteral("UserID=oud\nIntegratedSecurity=x\n"));
    info.WriteConStr(constrdoel::Bestand, doel);
    EXPECT_EQ(Lees(doel), QStringLiteral("[Algemeen]\r\nUserID=jan\r\nProviderType=SQLSERVER\r\ndbAuthentication=4\r\n"
                                         "PersistSecurityInfo=0\r\nProvider=PG\r\nDataSource=db.kantoor:5433\r\n"
                                         "InitialCatalog=klanten\r\n"));
    // Without a file name the user gets a message and no exception follows.
    info.WriteConStr(constrdoel::Bestand, QString());
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].contains(QStringLiteral("WriteConstr: NetwerkIniFile niet opgegeven")));
}

TEST_F(ConStrInfoTest, LeesEnControleer)
{
    TConStrInfo info;
    // Has to come before the first registration below, since this error appears only while there
    // is no main window.
    try {
        info.LeesEnControleer();
        FAIL();
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("Tavhoofdform bestaat niet"));
    }

    // Nothing anywhere.
    HoofdForm(nullptr, false);
    // FAIL is reached only when the call returns without an exception.
    try {
        info.LeesEnControleer();
        FAIL();
    } catch (const ETavFout& e) {
        EXPECT_TRUE(e.Melding().startsWith(QStringLiteral("De gegevens voor de verbinding met de database zijn")));
    }

    // Wrong local keys, right all-users keys: the local keys are removed.
    Schrijf(LokaleIniNaam(), QStringLiteral("[Algemeen]\nProviderType=X\nDataSource=oud\nAnder=1\n"));
    Schrijf(AdminIniNaam(), QStringLiteral("[Algemeen]\n") + server);
    HoofdForm(nullptr, false);
    info.LeesEnControleer();
    EXPECT_TRUE(info.Geladen);
    // Only the connection keys are gone from the local file; a key that has nothing to do with the
    // connection stays.
    EXPECT_EQ(Lees(LokaleIniNaam()), QStringLiteral("[Algemeen]\r\nAnder=1\r\n"));

    // A wrong network file: "No" gives its reason; "Yes" goes on and repairs it without the password.
    TTavIniFile netwerk(Bestand(QStringLiteral("ProviderType=Q\nDataSource=x\nPassWord=Oud\n")));
    HoofdForm(&netwerk, true);
    // Sets the answer to the question about the wrong network file. After "No" the reading stops
    // with the reason as exception.
    antwoord = mr::No;
    try {
        info.LeesEnControleer();
        FAIL();
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("Providertype niet goed (Q)"));
    }
    antwoord = mr::Yes;
    info.LeesEnControleer();
    // The type now comes from the file for all users, but the network file keeps its own old
    // password. The new password is just in memory, in info.
    EXPECT_EQ(netwerk.ReadString(QStringLiteral("Algemeen"), QStringLiteral("ProviderType"), QString()), QStringLiteral("SQLSERVER"));
    EXPECT_EQ(netwerk.ReadString(QStringLiteral("Algemeen"), QStringLiteral("PassWord"), QString()), QStringLiteral("Oud"));
    EXPECT_EQ(info.PassWord, QStringLiteral("Geheim!"));
    for (const QString& m : meldingen)
        EXPECT_FALSE(m.contains(QStringLiteral("Geheim!")));
}

// The local settings name a database and the all-users file none: the
// connection is copied into the all-users file, which every user of the
// computer reads; a database file or certificate in this user's own folders
// stays out of it.
TEST_F(ConStrInfoTest, AlleGebruikersKrijgenGeenEigenPad)
{
    const QString eigenDb = GeefGebruikersDataMap() + QStringLiteral("Database/ib2021.db");
    // The database file must exist, or the connection would be refused before the copying is
    // reached. The certificate is only a path here.
    Schrijf(eigenDb, QString());
    const QString eigenCert = QDir::homePath() + QStringLiteral("/.postgresql/root.crt");
    // The second field says whether the connection may reach the file for all users. One path
    // inside the home folder is enough to keep the whole connection out; a certificate in the
    // program folder is no obstacle.
    const struct {
        QString lokaal;
        bool naarAlleGebruikers;
    } gevallen[] = {
        {server, true},
        {QStringLiteral("ProviderType=JET\ndbAuthentication=2\nDataSource=") + eigenDb + u'\n', false},
        {server + QStringLiteral("SslRootCert=") + eigenCert + u'\n', false},
        {server + QStringLiteral("SslRootCert=") + programmaMap.filePath(QStringLiteral("root.crt")) + u'\n', true},
    };
    for (const auto& g : gevallen) {
        Schrijf(LokaleIniNaam(), QStringLiteral("[Algemeen]\n") + g.lokaal);
        // Written again for each case, so the connection copied in the case before is gone. It has
        // no connection keys, which is what leads to the copying.
        Schrijf(AdminIniNaam(), QStringLiteral("[Anders]\n"));
        HoofdForm(nullptr, false);
        TConStrInfo info;
        info.LeesEnControleer();
        EXPECT_TRUE(info.Geladen) << g.lokaal.toStdString();
        const QString admin = Lees(AdminIniNaam());
        EXPECT_EQ(admin.contains(QStringLiteral("ProviderType=")), g.naarAlleGebruikers) << g.lokaal.toStdString() << admin.toStdString();
        // The slash keeps a folder whose name merely begins like the home folder from being taken
        // for it.
        EXPECT_FALSE(admin.contains(QDir::homePath() + u'/')) << admin.toStdString();
    }
}

TEST_F(ConStrInfoTest, CheckConstrInfo)
{
    // One text serves both results: the reason on failure, and on success three lines with the
    // database type, the kind of authentication and the data source.
    QString tekst;
    EXPECT_FALSE(CheckConstrInfo(programmaMap.filePath(QStringLiteral("geen.ini")), tekst));
    EXPECT_EQ(tekst, QStringLiteral("Instellingenbestand niet gevonden"));
    EXPECT_TRUE(CheckConstrInfo(Bestand(server), tekst));
    EXPECT_EQ(tekst, QStringLiteral("PostgreSQL\r\nBeveiliging database met Username en Password\r\ndb.kantoor:5433"));
    EXPECT_FALSE(CheckConstrInfo(Bestand(QStringLiteral("ProviderType=SQLSERVER\ndbAuthentication=2\n")), tekst));
    EXPECT_EQ(tekst, QStringLiteral("Authenticatietype voor PostgreSQL onjuist"));
}

}  // namespace
