// The cloud API client against a local HTTP test server in this process:
// the token request and its body, bearer posts, the status question with
// an encoded session id, 401/403, the refusal of plain http elsewhere than
// on a loopback address, the log without secrets, and export mode.
#include "migration/vexilorsync.h"

#include "foundation/inilocaties.h"
#include "foundation/inloggegevens.h"
#include "foundation/tarvonikini.h"
#include "foundation/tests/instellingentest.h"
#include "migration/tests/testserver.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

namespace {

using ibtest::TTestServer;
using ibtest::TVerzoek;

// Each test has its own server and log folder. A TVexilorSync reads the base address and the
// upload mode in its constructor, so a test must store its settings before it makes the client.
// Answers are queued with server.Antwoord in the order in which the client will ask for them, and
// the requests are read back from server.Ontvangen.
class VexilorSyncTest : public InstellingenTest {
protected:
    void SetUp() override
    {
        InstellingenTest::SetUp();
        ASSERT_TRUE(logMap.isValid());
        // The hooks are one object for the whole process. Starting from an empty set leaves no
        // dialog of another test behind, and without a login hook the client treats a needed login
        // as cancelled.
        VexilorDiensten() = TVexilorDiensten();
        VexilorDiensten().logMap = [this] { return logMap.path(); };
        Zet(QStringLiteral("VexilorURL"), server.Adres());
        // VerbindingKlaar asks this address first and the API root second, so the connection check
        // stays inside this process as well. This is why tests that go through it queue two
        // answers ahead of the token.
        Zet(QStringLiteral("InternetTestURL"), server.Adres() + QStringLiteral("/internet"));
    }
    void TearDown() override
    {
        // The log hook holds a pointer to this fixture and would dangle once the fixture is
        // destroyed, so the hooks are emptied first.
        VexilorDiensten() = TVexilorDiensten();
        InstellingenTest::TearDown();
    }
    static void Zet(const QString& sleutel, const QString& waarde)
    {
        // The section must be the one the client reads (kSectie in vexilorsync.cpp); with another
        // name the client would fall back to its default addresses.
        TTarvonikINI ini;
        ini.WriteString(QStringLiteral("VexilorSync"), sleutel, waarde);
    }
    void Token(const char* access = "AT1", const char* refresh = "RT1")
    {
        // Queues a good answer to a token request. The refresh token comes before the access token
        // and blanks stand around one of the colons, so that the login depends on real JSON
        // parsing and not on a fixed text.
        server.Antwoord(200, "OK", QByteArray("{\"token_type\": \"bearer\", \"refresh_token\" : \"") + refresh +
                                       "\", \"access_token\": \"" + access + "\"}");
    }
    QTemporaryDir logMap;
    TTestServer server;
};

TEST_F(VexilorSyncTest, TokenVerzoekEnPostMetToken)
{
    TVexilorSync sync;
    Token();
    // The password holds characters that would break a form body: left as they are, the & would
    // start a new member. Encoded, p&s=1 2 becomes p%26s%3D1%202 in the body checked below.
    ASSERT_TRUE(sync.RequestAccessToken(QStringLiteral("kantoor@x.nl"), QStringLiteral("p&s=1 2")));
    ASSERT_EQ(server.Ontvangen.size(), 1u);
    const TVerzoek& t = server.Ontvangen[0];
    EXPECT_EQ(t.Methode, QStringLiteral("POST"));
    EXPECT_EQ(t.Pad, QStringLiteral("/token"));
    EXPECT_EQ(t.Kop.at("content-type"), QByteArray("application/x-www-form-urlencoded"));
    EXPECT_EQ(t.Inhoud, QByteArray("username=kantoor%40x.nl&password=p%26s%3D1%202&grant_type=password&client_id=orv&"
                                   "client_secret=qwmzpatrevu"));
    // Another member order and blanks around the colons are read as well.
    EXPECT_TRUE(sync.HeeftToegangsToken());

    server.Antwoord(200, "OK", "");
    EXPECT_TRUE(sync.PostWithToken(QStringLiteral("/klanten/persoon"), QStringLiteral("<klant/>")));
    const TVerzoek& p = server.Ontvangen.back();
    EXPECT_EQ(p.Pad, QStringLiteral("/klanten/persoon"));
    EXPECT_EQ(p.Kop.at("authorization"), QByteArray("bearer AT1"));
    EXPECT_EQ(p.Kop.at("content-type"), QByteArray("application/xml"));
    EXPECT_EQ(p.Inhoud, QByteArray("<klant/>"));

    // The status question carries the session id encoded.
    server.Antwoord(200, "OK", "{\"Status\": \"Finished\"}");
    QString status;
    EXPECT_TRUE(sync._RequestSmfStatus(QStringLiteral("a b&c=d"), status));
    EXPECT_EQ(status, QStringLiteral("Finished"));
    EXPECT_EQ(server.Ontvangen.back().Methode, QStringLiteral("GET"));
    EXPECT_EQ(server.Ontvangen.back().Pad, QStringLiteral("/GetSmfStatus?SmfSessionId=a%20b%26c%3Dd"));
    // A line feed in the session id is refused before a request is made: the client accepts no
    // control characters in it.
    EXPECT_FALSE(sync._RequestSmfStatus(QStringLiteral("a\nb"), status));

    // A status other than 200, 401 and 403 is raised to the caller.
    server.Antwoord(500, "Internal Server Error", "");
    EXPECT_THROW(sync.PostWithToken(QStringLiteral("/klanten/persoon"), QStringLiteral("<x/>")), std::exception);

    // Nothing secret reaches the log.
    const QString log = sync.Log().join(u'\n');
    // The first value is the start of the password in its encoded form, since that is how the
    // password stands in the body that the log shows masked.
    for (const char* geheim : {"p%26s", "qwmzpatrevu", "AT1", "RT1"})
        EXPECT_FALSE(log.contains(QLatin1String(geheim))) << geheim;
    EXPECT_TRUE(log.contains(QStringLiteral("password=***")));
    EXPECT_TRUE(log.contains(QStringLiteral(">>>> RequestAccessToken Start")));
}

TEST_F(VexilorSyncTest, OngeldigeLoginEnOnvolledigeTokens)
{
    // Both login refusals give the same text. The two 200 answers each lack one token; the client
    // takes both tokens or none, so an answer with just an access token still leaves
    // HeeftToegangsToken false.
    const struct {
        int status;
        QByteArray inhoud;
        const char* tekst;
    } gevallen[] = {
        {401, "", "Ongeldige gebruikersnaam en/of wachtwoord"},
        {403, "", "Ongeldige gebruikersnaam en/of wachtwoord"},
        {200, "{\"refresh_token\":\"R\"}", "acces_Token niet gevonden in JSON"},
        {200, "{\"access_token\":\"A\"}", "refresh_token niet gevonden in JSON"},
    };
    for (const auto& g : gevallen) {
        // A new client for each case, so that a text or token of the case before cannot make a
        // check pass.
        TVexilorSync sync;
        server.Antwoord(g.status, g.status == 200 ? "OK" : "Unauthorized", g.inhoud);
        EXPECT_FALSE(sync.RequestAccessToken(QStringLiteral("u"), QStringLiteral("p")));
        EXPECT_EQ(sync.GetStatusTekstRuw(), QLatin1String(g.tekst));
        EXPECT_FALSE(sync.HeeftToegangsToken());
    }
    TVexilorSync sync;
    // A user name of blanks is refused before the network is used, so the server still counts the
    // four requests of the loop.
    EXPECT_FALSE(sync.RequestAccessToken(QStringLiteral(" "), QStringLiteral("p")));
    EXPECT_EQ(server.Ontvangen.size(), 4u);
}

TEST_F(VexilorSyncTest, AlleenHttpsBuitenDezeMachine)
{
    EXPECT_TRUE(TVexilorSync::AdresToegestaan(QStringLiteral("https://api.voorbeeld.nl/v2")));
    EXPECT_TRUE(TVexilorSync::AdresToegestaan(QStringLiteral("http://127.0.0.1:8080")));
    EXPECT_TRUE(TVexilorSync::AdresToegestaan(QStringLiteral("http://localhost/x")));
    EXPECT_FALSE(TVexilorSync::AdresToegestaan(QStringLiteral("http://api.voorbeeld.nl")));
    // A loopback host alone is not enough: the scheme must be https, or http on this machine.
    EXPECT_FALSE(TVexilorSync::AdresToegestaan(QStringLiteral("ftp://127.0.0.1")));
    // Stored before the client is made, because the constructor reads it. The refusal falls in
    // Voer, ahead of sending, and comes back as a status text that names https.
    Zet(QStringLiteral("VexilorURL"), QStringLiteral("http://api.voorbeeld.nl"));
    TVexilorSync sync;
    EXPECT_FALSE(sync.RequestAccessToken(QStringLiteral("u"), QStringLiteral("p")));
    EXPECT_TRUE(sync.GetStatusTekstRuw().contains(QStringLiteral("https")));
    EXPECT_TRUE(server.Ontvangen.empty());
}

TEST_F(VexilorSyncTest, MislukteVerzendingSchrijftLogAlleenVoorDeEigenaar)
{
    TVexilorSync sync;
    // Without a login dialog the login is cancelled: nothing is posted.
    EXPECT_FALSE(sync.PostPersoon(QStringLiteral("<klant/>")));
    // Without a dialog hook InlogDialoog marks the login as cancelled, and GetResultaatTekst puts
    // that text before its others. The failed send also saves the log, which is looked for next.
    EXPECT_TRUE(sync.IsGeannuleerd());
    EXPECT_EQ(sync.GetResultaatTekst(), QStringLiteral("Login geannuleerd door gebruiker"));
    const QString pad = logMap.filePath(QStringLiteral("LogVexilor.txt"));
    ASSERT_TRUE(QFile::exists(pad));
    EXPECT_EQ(QFile::permissions(pad) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

    // With a dialog the post goes out with the new token.
    VexilorDiensten().inlogDialoog = [](TVexilorInlog& inlog) {
        inlog.Gebruikersnaam = QStringLiteral("u");
        inlog.Wachtwoord = QStringLiteral("geheim");
        return true;
    };
    TVexilorSync sync2;
    server.Antwoord(200, "OK", "");  // internet test
    server.Antwoord(200, "OK", "");  // API root
    Token("AT2", "RT2");
    EXPECT_TRUE(sync2.PostPersoon(QStringLiteral("<klant/>")));
    EXPECT_EQ(server.Ontvangen.back().Kop.at("authorization"), QByteArray("bearer AT2"));

    // A 503 of the API root stops every call until the next login.
    server.Antwoord(200, "OK", "");
    server.Antwoord(503, "Service Unavailable", "");
    TVexilorSync sync3;
    EXPECT_FALSE(sync3.VerbindingKlaar());
    EXPECT_EQ(sync3.GetStatusTekstRuw(), QStringLiteral("De API server is (nog) niet actief."));
    // Counted after the failed check. The client has given up by then, so PostPersoon must return
    // before even the internet test and the count must not change.
    const size_t aantal = server.Ontvangen.size();
    EXPECT_FALSE(sync3.PostPersoon(QStringLiteral("<klant/>")));
    EXPECT_EQ(server.Ontvangen.size(), aantal);
    ASSERT_FALSE(meldingen.isEmpty());
}

TEST_F(VexilorSyncTest, MigratiestatusEnUpload)
{
    VexilorDiensten().inlogDialoog = [](TVexilorInlog& inlog) {
        inlog.Gebruikersnaam = QStringLiteral("u");
        inlog.Wachtwoord = QStringLiteral("geheim");
        return true;
    };
    TVexilorSync sync;
    server.Antwoord(200, "OK", "");  // internet test
    server.Antwoord(200, "OK", "");  // API root
    Token();
    QBuffer smf;
    smf.setData("PK\x03\x04 inhoud");
    smf.open(QIODevice::ReadOnly);
    // Queued behind the token, because the upload is the fourth request: internet test, API root,
    // token, upload.
    server.Antwoord(200, "OK", "{\"SessionId\": \"S-1\"}");
    QString sessie;
    ASSERT_TRUE(sync.UploadSmf(QStringLiteral("/map/Jan de Vries.smf"), smf, sessie));
    EXPECT_EQ(sessie, QStringLiteral("S-1"));
    const TVerzoek& u = server.Ontvangen.back();
    EXPECT_EQ(u.Pad, QStringLiteral("/uploadSmf"));
    EXPECT_TRUE(u.Kop.at("content-type").startsWith("multipart/form-data"));
    // The part name keeps just the letters and digits of the path: /map/Jan de Vries.smf becomes
    // mapJandeVriessmf, 16 characters and so under the limit of 30.
    EXPECT_TRUE(u.Inhoud.contains("name=\"mapJandeVriessmf\""));
    EXPECT_TRUE(u.Inhoud.contains("PK\x03\x04 inhoud"));

    // Raar is answered with a 200 too, so the request itself succeeds; it is the translation into
    // a code that fails, with a message naming the text.
    const struct {
        const char* tekst;
        bool ok;
        int code;
    } gevallen[] = {{"Finished", true, 60}, {"KickedOff", true, 50}, {"Fail", true, 70}, {"Raar", false, 0}};
    for (const auto& g : gevallen) {
        // The client already holds a token, so one question takes three requests: internet test,
        // API root and the status itself.
        server.Antwoord(200, "OK", "");
        server.Antwoord(200, "OK", "");
        server.Antwoord(200, "OK", QByteArray("{\"Status\":\"") + g.tekst + "\"}");
        int code = 0;
        meldingen.clear();
        EXPECT_EQ(sync.VraagSmfStatus(QStringLiteral("S-1"), code), g.ok) << g.tekst;
        if (g.ok) EXPECT_EQ(code, g.code);
        else EXPECT_EQ(meldingen, QStringList{QStringLiteral("Onbekende migratiestatus: Raar")});
    }
}

// "Remember me" keeps the user name in the settings and the refresh token in
// the secret store; the password is stored nowhere.
TEST_F(VexilorSyncTest, OnthoudenBewaartGeenWachtwoord)
{
    // A secret store in memory, so that the test can see exactly what the client hands over for
    // keeping.
    struct TOpslag : TGeheimenOpslag {
        std::map<QString, QString> geheimen;
        bool BewaarGeheim(const QString& s, const QString& g) override { return geheimen[s] = g, true; }
        bool LeesGeheim(const QString& s, QString& g) override
        {
            if (!geheimen.count(s)) return false;
            g = geheimen[s];
            return true;
        }
        void VerwijderGeheim(const QString& s) override { geheimen.erase(s); }
    };
    auto opslag = std::make_shared<TOpslag>();
    RegistreerGeheimenOpslag(opslag);
    VexilorDiensten().inlogDialoog = [](TVexilorInlog& inlog) {
        inlog.Gebruikersnaam = QStringLiteral("kantoor1");
        inlog.Wachtwoord = QStringLiteral("Wachtwoord-42");
        inlog.Onthouden = true;
        return true;
    };
    {
        TVexilorSync sync;
        server.Antwoord(200, "OK", "");
        server.Antwoord(200, "OK", "");
        Token("AT1", "RT1");
        ASSERT_TRUE(sync.VerbindingKlaar());
    }
    QFile ini(LokaleIniNaam());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray inhoud = ini.readAll();
    EXPECT_TRUE(inhoud.contains("kantoor1"));
    EXPECT_FALSE(inhoud.contains("Wachtwoord-42"));
    // The login is saved twice, by RequestAccessToken and again by InlogDialoog once the office is
    // known. Both use the same keys, so one secret must remain.
    ASSERT_EQ(opslag->geheimen.size(), 1u);
    EXPECT_EQ(opslag->geheimen.begin()->second, QStringLiteral("RT1"));

    // The next run logs in with the refresh token, without the dialog.
    VexilorDiensten().inlogDialoog = nullptr;
    TVexilorSync sync;
    server.Antwoord(200, "OK", "");
    server.Antwoord(200, "OK", "");
    Token("AT2", "RT2");
    EXPECT_TRUE(sync.VerbindingKlaar());
    EXPECT_TRUE(server.Ontvangen.back().Inhoud.startsWith("grant_type=refresh_token&refresh_token=RT1&"));
    EXPECT_EQ(sync.GetGebruikersnaam(), QStringLiteral("kantoor1"));
    // The new refresh token must replace the used RT1 in the store, or the run after this one
    // would offer the old token again.
    EXPECT_EQ(opslag->geheimen.begin()->second, QStringLiteral("RT2"));
    RegistreerGeheimenOpslag(nullptr);
}

TEST_F(VexilorSyncTest, ExportModusSchrijftBestandenZonderNetwerk)
{
    QTemporaryDir export_;
    Zet(QStringLiteral("VexilorUpload"), QStringLiteral("n"));
    // In export mode the same setting holds a folder instead of a server address.
    Zet(QStringLiteral("VexilorURL"), export_.path());
    TVexilorSync sync;
    EXPECT_TRUE(sync.IsExportModus());
    EXPECT_TRUE(sync.PostPersoon(QStringLiteral("<klant/>")));
    // The file name is the API path /klanten/persoon without its slashes, followed by .xml.
    EXPECT_TRUE(QFile::exists(export_.filePath(QStringLiteral("klantenpersoon.xml"))));
    QBuffer smf;
    smf.setData("inhoud");
    smf.open(QIODevice::ReadOnly);
    // Filled beforehand to show that UploadSmf empties it: an export has no session.
    QString sessie = QStringLiteral("x");
    EXPECT_TRUE(sync.UploadSmf(QStringLiteral("/map/Jan.xml"), smf, sessie));
    EXPECT_TRUE(sessie.isEmpty());
    QFile f(export_.filePath(QStringLiteral("Jan.smf")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("inhoud"));
    EXPECT_FALSE(sync.RequestAccessToken(QStringLiteral("u"), QStringLiteral("p")));
    EXPECT_TRUE(server.Ontvangen.empty());
}

TEST_F(VexilorSyncTest, ServerSettingsSwitchToExportMode)
{
    QTemporaryDir export_;
    // The hook receives the client's current mode and the default address, changes both values and
    // returns true for accepted.
    VexilorDiensten().serverInstellingen = [&](QString& adres, bool& exportModus, const QString& standaard) {
        EXPECT_FALSE(exportModus);
        EXPECT_EQ(standaard, TVexilorSync::StandaardAdres());
        adres = export_.path();
        exportModus = true;
        return true;
    };
    TVexilorSync sync;
    sync.ToonServerInstellingen();
    VexilorDiensten().serverInstellingen = nullptr;
    EXPECT_TRUE(sync.IsExportModus());
    EXPECT_EQ(sync.BasisAdres(), export_.path());
    TTarvonikINI ini;
    EXPECT_EQ(ini.ReadString(QStringLiteral("VexilorSync"), QStringLiteral("VexilorUpload"), QString()), "n");
    EXPECT_EQ(ini.ReadString(QStringLiteral("VexilorSync"), QStringLiteral("VexilorURL"), QString()), export_.path());
}

// A redirect to another server is not followed: the password, the client
// secret, the token and the client's data never reach it. The log holds
// sizes, not the client's data or cookies.
TEST_F(VexilorSyncTest, RedirectIsNotFollowed)
{
    TTestServer ander;
    const QByteArray naarAnder = "Location: " + ander.Adres().toLatin1() + "/token\r\n";
    TVexilorSync sync;
    // The statuses 307 and 308 ask a client to repeat the same method and body at the new address,
    // so following them would hand over the password or the client's data.
    server.Antwoord(307, "Temporary Redirect", "", naarAnder);
    EXPECT_FALSE(sync.RequestAccessToken(QStringLiteral("u"), QStringLiteral("geheim")));
    Token();
    ASSERT_TRUE(sync.RequestAccessToken(QStringLiteral("u"), QStringLiteral("geheim")));
    server.Antwoord(308, "Permanent Redirect", "", naarAnder + "Set-Cookie: sessie=koekje\r\n");
    // PostWithToken lets the exception for a redirect through, whereas RequestAccessToken above
    // catches it and returns false.
    EXPECT_THROW(sync.PostWithToken(QStringLiteral("/klanten/persoon"), QStringLiteral("<bsn>123456782</bsn>")),
                 std::exception);
    // A followed redirect would arrive later, through the event loop. Handling events for a while
    // gives it the chance to show up before the other server is checked.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_TRUE(ander.Ontvangen.empty());
    EXPECT_EQ(server.Ontvangen.size(), 3u);
    sync.BewaarLog();
    QFile log(logMap.filePath(QStringLiteral("LogVexilor.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray inhoud = log.readAll();
    // The posted text is 5 + 9 + 6 = 20 bytes: the opening tag, the number and the closing tag.
    EXPECT_TRUE(inhoud.contains("postStr = (20 bytes)")) << inhoud.constData();
    for (const char* geheim : {"123456782", "koekje", "geheim", "AT1"}) EXPECT_FALSE(inhoud.contains(geheim)) << geheim;
    EXPECT_FALSE(sync.GetFoutTekst().contains(QStringLiteral("koekje")));
}

}  // namespace
