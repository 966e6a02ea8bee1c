#include "foundation/datums.h"
#include "foundation/inloggegevens.h"
#include "foundation/paden.h"
#include "foundation/systeeminfo.h"
#include "foundation/tarvonikini.h"
#include "foundation/tavfout.h"

#include "instellingentest.h"

#include <QMap>

namespace {

const QString A = QStringLiteral("Algemeen");

class TarvonikIniTest : public InstellingenTest {};

TEST_F(TarvonikIniTest, LeestDoorDeNiveausEnSchrijftLokaal)
{
    Schrijf(LokaleIniNaam(), QStringLiteral("[Algemeen]\nLeeg=\nLokaal=l\n[Alleen lokaal]\n"));
    Schrijf(AdminIniNaam(), QStringLiteral("[algemeen]\nleeg=admin\nGedeeld=Ja\nLokaal=a\n[Admin]\n"));
    TTarvonikINI ini;
    ASSERT_NE(ini.AdminIni(), nullptr);
    EXPECT_EQ(ini.ReadString(A, QStringLiteral("Leeg"), QStringLiteral("d")), QStringLiteral("admin"));
    EXPECT_EQ(ini.ReadString(A, QStringLiteral("Lokaal"), QStringLiteral("d")), QStringLiteral("l"));
    EXPECT_EQ(ini.ReadString(A, QStringLiteral("Geen"), QStringLiteral("d")), QStringLiteral("d"));

    // The all-users value (in other case) removes the local key; another value is written locally.
    ini.WriteString(A, QStringLiteral("Lokaal"), QStringLiteral("A"));
    EXPECT_FALSE(TTavIniFile(LokaleIniNaam()).ValueExists(A, QStringLiteral("Lokaal")));
    EXPECT_EQ(ini.ReadString(A, QStringLiteral("Lokaal"), QString()), QStringLiteral("a"));
    ini.WriteString(A, QStringLiteral("Gedeeld"), QStringLiteral("Nee"));
    EXPECT_EQ(ini.TTavIniFile::ReadString(A, QStringLiteral("Gedeeld"), QString()), QStringLiteral("Nee"));
    EXPECT_EQ(ini.AdminIni()->ReadString(A, QStringLiteral("Gedeeld"), QString()), QStringLiteral("Ja"));

    QStringList lijst;
    ini.ReadSection(QStringLiteral("ALGEMEEN"), lijst);
    EXPECT_EQ(lijst, (QStringList{QStringLiteral("Gedeeld"), QStringLiteral("Leeg"), QStringLiteral("Lokaal")}));
    ini.ReadSections(lijst);
    EXPECT_EQ(lijst, (QStringList{QStringLiteral("Admin"), QStringLiteral("Algemeen"), QStringLiteral("Alleen lokaal")}));
}

TEST_F(TarvonikIniTest, MapInstellingen)
{
    QTemporaryDir gedeeld;
    Schrijf(AdminIniNaam(), QStringLiteral("[Mappen]\nRetour=") + gedeeld.path() + QStringLiteral("\n"));
    Schrijf(LokaleIniNaam(), QStringLiteral("[Mappen]\nRetour=/bestaat/niet\n"));
    TTarvonikINI ini;
    // A local folder that does not exist falls through to the all-users folder.
    EXPECT_EQ(ReadDirectory(ini, QStringLiteral("Mappen"), QStringLiteral("Retour")), gedeeld.path() + QLatin1Char('/'));
    WriteDirectory(ini, QStringLiteral("Mappen"), QStringLiteral("Retour"), gedeeld.path() + QStringLiteral("/"));
    EXPECT_FALSE(TTavIniFile(LokaleIniNaam()).ValueExists(QStringLiteral("Mappen"), QStringLiteral("Retour")));
    QTemporaryDir eigen;
    WriteDirectory(ini, QStringLiteral("Mappen"), QStringLiteral("Retour"), eigen.path() + QStringLiteral("/sub/../"));
    EXPECT_EQ(ini.TTavIniFile::ReadString(QStringLiteral("Mappen"), QStringLiteral("Retour"), QString()),
              QFileInfo(eigen.path()).canonicalFilePath() + QLatin1Char('/'));
}

TEST_F(TarvonikIniTest, NetwerkIniNaamZonderGeldigBestand)
{
    Schrijf(LokaleIniNaam(), QStringLiteral("[Algemeen]\nTarvonikNetwerk.ini=/nergens/lokaal.ini\n"));
    Schrijf(AdminIniNaam(), QStringLiteral("[Algemeen]\nTarvonikNetwerk.ini=/nergens/admin.ini\n"));
    ResetInstellingenStaat(programmaMap.path());
    EXPECT_EQ(NetwerkIniNaam(), QStringLiteral("/nergens/admin.ini"));

    // Not searched again in the same run, even once a valid file is named.
    QTemporaryDir netwerk;
    const QString naam = netwerk.filePath(QStringLiteral("net.ini"));
    Schrijf(naam, QStringLiteral("[Algemeen]\nDataSource=x\nProvider=y\n"));
    Schrijf(AdminIniNaam(), QStringLiteral("[Algemeen]\nTarvonikNetwerk.ini=") + naam + QStringLiteral("\n"));
    EXPECT_EQ(NetwerkIniNaam(), QStringLiteral("/nergens/admin.ini"));

    QFile::remove(LokaleIniNaam());
    QFile::remove(AdminIniNaam());
    ResetInstellingenStaat(programmaMap.path());
    EXPECT_EQ(NetwerkIniNaam(), QString());
}

TEST_F(TarvonikIniTest, NetwerkBestandKiestDeGebruikersMap)
{
    QTemporaryDir netwerk;
    const QString naam = netwerk.filePath(QStringLiteral("net.ini"));
    Schrijf(naam, QStringLiteral("[Algemeen]\nDataSource=x\nProvider=y\nCSIDL=26\n"));
    const QString lokaal28 = LokaleIniNaam();
    Schrijf(lokaal28, QStringLiteral("[Algemeen]\nTarvonikNetwerk.ini=") + naam + QStringLiteral("\n"));
    ResetInstellingenStaat(programmaMap.path());

    EXPECT_EQ(GeefInstellingenMap(), GeefSpecialeMap(csidl::RoamingAppData) + QStringLiteral("/Tarvonik/Instellingen/"));
    EXPECT_EQ(NetwerkIniNaam(), QFileInfo(naam).canonicalFilePath());
    // The name is recorded in the program's own settings file.
    TTavIniFile programma(ProgrammaIniNaam());
    EXPECT_EQ(programma.ReadString(A, QStringLiteral("TarvonikNetwerk.ini"), QString()), NetwerkIniNaam());
    EXPECT_TRUE(LogBestandsnaam().startsWith(GeefSpecialeMap(csidl::RoamingAppData)));
}

// Users of one installation (one program folder), each with a home of his
// own below one folder of homes; the test's own user comes back at the end.
class TweeGebruikersTest : public TarvonikIniTest {
protected:
    void TearDown() override
    {
        qputenv("HOME", m_home);
        qputenv("XDG_DATA_HOME", m_data);
        qputenv("XDG_CONFIG_HOME", m_config);
        TarvonikIniTest::TearDown();
    }
    void WordGebruiker(const QString& wie)
    {
        const QString home = homes.filePath(wie);
        qputenv("HOME", home.toLocal8Bit());
        qputenv("XDG_DATA_HOME", (home + QStringLiteral("/data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toLocal8Bit());
        QDir().mkpath(home + QStringLiteral("/data/Tarvonik/Instellingen"));
        ResetInstellingenStaat(programmaMap.path());
    }
    static QString NaamIn(const QString& bestand)
    {
        return TTavIniFile(bestand).ReadString(A, QStringLiteral("TarvonikNetwerk.ini"), QString());
    }

    QTemporaryDir homes;
    const QString inhoud = QStringLiteral("[Algemeen]\nDataSource=x\nProvider=y\n");

private:
    QByteArray m_home = qgetenv("HOME"), m_data = qgetenv("XDG_DATA_HOME"), m_config = qgetenv("XDG_CONFIG_HOME");
};

// The first user's central file lies in his own settings folder: only his
// local settings name it, not the program's settings file nor the all-users
// file, which the second user reads too; the second user does not get it. A
// central file outside the homes is named in the program's settings file,
// and the second user finds it there.
TEST_F(TweeGebruikersTest, EigenCentraalBestandBlijftBijDeGebruiker)
{
    Schrijf(AdminIniNaam(), QStringLiteral("[Algemeen]\n"));

    WordGebruiker(QStringLiteral("piet"));
    const QString eigen = GeefInstellingenMap() + QStringLiteral("TarvonikNetwerk.ini");
    Schrijf(eigen, inhoud);
    SetTarvonikNetwerkIniNaam(eigen);
    EXPECT_EQ(NaamIn(LokaleIniNaam()), NaarUNCPad(eigen));
    // Found again through his local settings at his next start.
    ResetInstellingenStaat(programmaMap.path());
    EXPECT_EQ(NetwerkIniNaam(), NaarUNCPad(eigen));
    EXPECT_EQ(NaamIn(ProgrammaIniNaam()), QString());
    EXPECT_EQ(NaamIn(AdminIniNaam()), QString());

    WordGebruiker(QStringLiteral("jan"));
    EXPECT_EQ(NetwerkIniNaam(), QString());

    const QString gedeeld = programmaMap.filePath(QStringLiteral("kantoor/TarvonikNetwerk.ini"));
    Schrijf(gedeeld, inhoud);
    SetTarvonikNetwerkIniNaam(gedeeld);
    EXPECT_EQ(NaamIn(ProgrammaIniNaam()), NaarUNCPad(gedeeld));
    WordGebruiker(QStringLiteral("piet"));
    EXPECT_EQ(NetwerkIniNaam(), NaarUNCPad(gedeeld));
}

// A name that an older version left in the files every user reads (or
// copied into a user's own settings) and that points into another user's
// home is not taken for this user, nor copied into his settings; a shared
// central file in the office's own form (only "ProviderType") is taken.
TEST_F(TweeGebruikersTest, GedeeldeVerwijzingNaarEenThuismap)
{
    WordGebruiker(QStringLiteral("piet"));
    const QString vanPiet = GeefInstellingenMap() + QStringLiteral("TarvonikNetwerk.ini");
    Schrijf(vanPiet, inhoud);
    const QString gedeeld = programmaMap.filePath(QStringLiteral("kantoor/TarvonikNetwerk.ini"));
    Schrijf(gedeeld, QStringLiteral("[Algemeen]\nProviderType=SQLSERVER\nDataSource=server:5432\nInitialCatalog=kantoor\n"));

    const QString verwijzing = QStringLiteral("[Algemeen]\nTarvonikNetwerk.ini=") + vanPiet + u'\n';
    WordGebruiker(QStringLiteral("jan"));
    for (const QString& bestand : {ProgrammaIniNaam(), AdminIniNaam(), LokaleIniNaam()}) {
        Schrijf(bestand, verwijzing);
        ResetInstellingenStaat(programmaMap.path());
        EXPECT_EQ(NetwerkIniNaam(), QString()) << bestand.toStdString();
        if (bestand != LokaleIniNaam()) EXPECT_FALSE(QFileInfo::exists(LokaleIniNaam())) << bestand.toStdString();
        QFile::remove(bestand);
    }

    Schrijf(ProgrammaIniNaam(), QStringLiteral("[Algemeen]\nTarvonikNetwerk.ini=") + gedeeld + u'\n');
    ResetInstellingenStaat(programmaMap.path());
    EXPECT_EQ(NetwerkIniNaam(), NaarUNCPad(gedeeld));
    EXPECT_EQ(NaamIn(LokaleIniNaam()), NaarUNCPad(gedeeld));
}

TEST_F(TarvonikIniTest, KanSchrijvenInIni)
{
    const QString nieuw = programmaMap.filePath(QStringLiteral("nieuw.ini"));
    EXPECT_TRUE(KanSchrijvenInIni(nieuw));
    EXPECT_FALSE(QFileInfo::exists(nieuw));
    // An existing file (as an office typed it, LF line ends) is not touched.
    const QString bestaand = programmaMap.filePath(QStringLiteral("bestaand.ini"));
    {
        QFile f(bestaand);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[A]\nx=1\n");
    }
    EXPECT_TRUE(KanSchrijvenInIni(bestaand));
    EXPECT_EQ(Lees(bestaand), QStringLiteral("[A]\nx=1\n"));
    EXPECT_EQ(QDir(programmaMap.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("bestaand.ini")});
    QFile::setPermissions(bestaand, QFile::ReadOwner);
    EXPECT_FALSE(KanSchrijvenInIni(bestaand));
    EXPECT_FALSE(KanSchrijvenInIni(QStringLiteral("/bestaat/niet/x.ini")));
}

TEST_F(TarvonikIniTest, AlleGebruikersBestandEnHoofdvenster)
{
    EXPECT_FALSE(ZetInIniAdmin(A, QStringLiteral("x"), QStringLiteral("1")));
    Schrijf(AdminIniNaam(), QStringLiteral("[Algemeen]\n"));
    EXPECT_TRUE(ZetInIniAdmin(A, QStringLiteral("x"), QStringLiteral("1")));
    TTarvonikINI ini;
    EXPECT_EQ(ini.ReadString(A, QStringLiteral("X"), QString()), QStringLiteral("1"));
    EXPECT_EQ(GeefIniInformatie(ini).adminIni, AdminIniNaam());
    EXPECT_FALSE(GeefIniInformatie(ini).legacyBekend);

    EXPECT_THROW(GetVerzendVerslagDir(), ETavFout);
    ini.Constanten.ProgrammaSectie = QStringLiteral("IB2021");
    THoofdFormDiensten d;
    d.iniBestand = [&ini] { return &ini; };
    d.leesMap = [](const QString& s, const QString& k, const QString&) { return s + QLatin1Char('/') + k; };
    RegistreerHoofdFormDiensten(d);
    EXPECT_EQ(GetVerzendVerslagDir(), QStringLiteral("IB2021/Dir_Verzendverslag"));
    EXPECT_EQ(GeefIniBestand(), &ini);
    VrijIniBestand(&ini);
}

class NepKluis : public TGeheimenOpslag {
public:
    bool BewaarGeheim(const QString& s, const QString& g) override { geheimen[s] = g; return true; }
    bool LeesGeheim(const QString& s, QString& g) override
    {
        g = geheimen.value(s);
        return geheimen.contains(s);
    }
    void VerwijderGeheim(const QString& s) override { geheimen.remove(s); }
    QMap<QString, QString> geheimen;
};

TEST_F(TarvonikIniTest, Inloggegevens)
{
    auto kluis = std::make_shared<NepKluis>();
    RegistreerGeheimenOpslag(kluis);
    const QString s1 = QStringLiteral("String73"), s2 = QStringLiteral("String31");
    BewaarInloggegevens(s1, s2, QStringLiteral("jan"), true, QStringLiteral("Geheim!"));
    EXPECT_FALSE(Lees(LokaleIniNaam()).contains(QStringLiteral("Geheim!")));
    QString w1, w2;
    EXPECT_TRUE(LeesInloggegevens(s1, s2, false, w2, w1));
    EXPECT_EQ(w1, QStringLiteral("jan"));
    EXPECT_EQ(w2, QStringLiteral("Geheim!"));

    // Stored yesterday: only with the any-day flag.
    TTavIniFile lokaal(LokaleIniNaam());
    const QString opgeslagen = lokaal.ReadString(A, s1, QString());
    lokaal.WriteString(A, s1, QString(opgeslagen).replace(Vandaag(), VorigeDag(Vandaag())));
    EXPECT_FALSE(LeesInloggegevens(s1, s2, false, w2, w1));
    EXPECT_TRUE(LeesInloggegevens(s1, s2, true, w2, w1));
    // Stored by another system user.
    lokaal.WriteString(A, s1, QStringLiteral("iemand%20anders|jan|") + Vandaag());
    EXPECT_FALSE(LeesInloggegevens(s1, s2, true, w2, w1));
    // A value of another form counts as absent.
    lokaal.WriteString(A, s1, QStringLiteral("x7#kq"));
    EXPECT_FALSE(LeesInloggegevens(s1, s2, true, w2, w1));

    BewaarInloggegevens(s1, s2, QStringLiteral("jan"), false, QString());
    EXPECT_FALSE(lokaal.ValueExists(A, s1));
    EXPECT_TRUE(kluis->geheimen.isEmpty());

    // Without a secret store only the user name is remembered.
    RegistreerGeheimenOpslag(nullptr);
    BewaarInloggegevens(s1, s2, QStringLiteral("piet"), true, QStringLiteral("Geheim!"));
    EXPECT_FALSE(Lees(LokaleIniNaam()).contains(QStringLiteral("Geheim!")));
    EXPECT_TRUE(LeesInloggegevens(s1, s2, false, w2, w1));
    EXPECT_EQ(w1, QStringLiteral("piet"));
    EXPECT_EQ(w2, QString());
}

}  // namespace
