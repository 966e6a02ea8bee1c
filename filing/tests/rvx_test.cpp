// The communication module's contract: its folders and settings, the
// send-status record and files, the list files with their lock, placing a
// send in classic mode and the send overview. The tests play the module's
// part by writing its files.
#include "database/datamodule.h"
#include "filing/plaatsinrvx.h"
#include "filing/rvxformdll.h"
#include "filing/rvxmappen.h"
#include "filing/rvxstandaard.h"
#include "filing/statuslijst.h"
#include "filing/verzendoverzicht.h"
#include "filing/verzendstatusrec.h"
#include "foundation/errormessage.h"
#include "foundation/inilocaties.h"
#include "foundation/tarvonikini.h"
#include "foundation/tavfout.h"
#include "foundation/tavinifile.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

void SchrijfBestand(const QString& pad, const QByteArray& inhoud)
{
    QDir().mkpath(QFileInfo(pad).path());
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhoud);
}

// A module installed in a temporary folder, in the given mode, with its data
// folder in the local settings.
class RvxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZetZonderScherm(true);
        ResetRvxStaat();
        bapi = map.path() + QStringLiteral("/bapi/");
        QDir().mkpath(bapi);
        Installeer(QStringLiteral("Classic"), QStringLiteral("913.3"));
        TTarvonikINI ini;
        ini.WriteString(QStringLiteral("Bapi"), QStringLiteral("Bapi_DIR"), bapi);
        for (const char* sleutel : {"Uit_dir", "Web_dir", "Dir_Verzendverslag", "In_Dir", "Bapi_DIR_PROG"})
            ini.DeleteKey(QStringLiteral("Bapi"), QLatin1String(sleutel));
    }
    void TearDown() override { ResetRvxStaat(); }

    void Installeer(const QString& modus, const QString& versie)
    {
        SchrijfBestand(bapi + QStringLiteral("DLL/RvxClassic.exe"), "x");
        QFile::remove(bapi + QStringLiteral("DLL/RVX.INI"));
        TTavIniFile ini(bapi + QStringLiteral("DLL/RVX.INI"));
        if (!modus.isNull()) ini.WriteString(QStringLiteral("RVX"), QStringLiteral("RvxMode"), modus);
        ini.WriteString(QStringLiteral("RVX"), QStringLiteral("Versie"), versie);
    }

    bool Lees()
    {
        QString fout;
        const bool ok = HaalRVXdirsUitINI(fout);
        EXPECT_TRUE(ok) << fout.toStdString();
        return ok;
    }

    QTemporaryDir map;
    QString bapi;
};

TEST_F(RvxTest, MappenEnStatuslijstenVolgenUitDir)
{
    ASSERT_TRUE(Lees());
    EXPECT_EQ(GetVerzendDir(), bapi + QStringLiteral("Verzenden/EDIfact/"));
    EXPECT_EQ(StatusbestandWaiting(), bapi + QStringLiteral("Status/Waiting.bpi"));
    EXPECT_EQ(GetBapiProgDir(), bapi + QStringLiteral("DLL/"));
    EXPECT_EQ(GetInDir(), bapi + QStringLiteral("EKA/"));

    const QString uit = map.path() + QStringLiteral("/uit/");
    ZetUitDir(uit, false);
    ASSERT_TRUE(Lees());
    EXPECT_EQ(GetVerzendDir(), uit);
    EXPECT_EQ(StatusbestandWaiting(), uit + QStringLiteral("Waiting2.bpi"));
    EXPECT_EQ(StatusbestandProcessing(), uit + QStringLiteral("Processing.bpi"));

    // The standard send folder is not stored: the key goes.
    ZetUitDir(GetEdifactDir(), false);
    ASSERT_TRUE(Lees());
    EXPECT_FALSE(HeeftUitDir());
    TTarvonikINI ini;
    EXPECT_TRUE(ini.ReadString(QStringLiteral("Bapi"), QStringLiteral("Uit_dir"), QString()).isEmpty());
}

TEST_F(RvxTest, ModusUitRvxIni)
{
    const struct {
        const char* modus;
        bool database;
    } gevallen[] = {{"Classic", false}, {"classic", false}, {"db", true}, {"onbekend", true}, {nullptr, true}};
    for (const auto& g : gevallen) {
        Installeer(g.modus ? QString::fromLatin1(g.modus) : QString(), QStringLiteral("12.7"));
        ASSERT_TRUE(Lees());
        EXPECT_EQ(RvxStaat().UseRVXdatabase, g.database) << (g.modus ? g.modus : "(geen)");
    }
    EXPECT_EQ(RvxStaat().VersieNummer, 127);
    EXPECT_EQ(RvxVersieNummer(QStringLiteral("12.7")), 127);
    EXPECT_EQ(RvxVersieNummer(QStringLiteral("13.35")), 133);
    EXPECT_EQ(RvxVersieNummer(QStringLiteral("13")), 0);
}

TEST_F(RvxTest, OntbrekendeModuleAlleenFoutAlsZeGestartWordt)
{
    QFile::remove(bapi + QStringLiteral("DLL/RVX.INI"));
    QString fout;
    EXPECT_FALSE(HaalRVXdirsUitINI(fout));
    EXPECT_TRUE(fout.startsWith(QStringLiteral("Bestand niet gevonden:\r\n"))) << fout.toStdString();
    QFile::remove(bapi + QStringLiteral("DLL/RvxClassic.exe"));
    EXPECT_FALSE(HaalRVXdirsUitINI(fout));
    EXPECT_TRUE(fout.startsWith(QStringLiteral("Zendvalk is niet gevonden"))) << fout.toStdString();
}

// A fresh installation gets the module's standard storage area once; an
// office's own storage area is never touched.
TEST_F(RvxTest, StandaardOpslaggebiedAlleenZonderEigen)
{
    const QString sectie = QStringLiteral("Bswkvk9661");
    const QString standaard = StandaardOpslaggebied();
    QString fout;
    EXPECT_FALSE(RichtStandaardOpslaggebiedIn(sectie, fout)) << fout.toStdString();
    EXPECT_FALSE(QFileInfo::exists(standaard));

    TTarvonikINI ini;
    ini.DeleteKey(QStringLiteral("Bapi"), QStringLiteral("Bapi_DIR"));
    ASSERT_TRUE(RichtStandaardOpslaggebiedIn(sectie, fout)) << fout.toStdString();
    EXPECT_TRUE(fout.isEmpty());
    for (const char* sub : {"Verzenden/EDIfact", "Status", "Verzendverslagen", "EKA"})
        EXPECT_TRUE(QFileInfo(standaard + QLatin1String(sub)).isDir()) << sub;
    EXPECT_FALSE(ini.ReadBool(sectie, QStringLiteral("StartRVX"), true));
    TTavIniFile moduleIni(standaard + QStringLiteral("DLL/RVX.INI"));
    EXPECT_EQ(moduleIni.ReadString(QStringLiteral("RVX"), QStringLiteral("RvxMode"), QString()), QStringLiteral("Classic"));

    EXPECT_EQ(ReadDirectory(ini, QStringLiteral("Bapi"), QStringLiteral("Bapi_DIR")), standaard);
    EXPECT_FALSE(RichtStandaardOpslaggebiedIn(sectie, fout));
}

TEST(VerzendStatusRec, IndelingEnTabellen)
{
    rvx::TVerzendStatusRec rec;
    EXPECT_EQ(rec.Grootte(), 753);
    rec.ZetProgramID(204);
    rec.ZetBerichtID(QStringLiteral("ABC"));
    rec.ZetNaam(QString(50, u'n'));
    EXPECT_EQ(ib::LeesInt32(rec.Data() + 541), 204);
    EXPECT_EQ(static_cast<uint8_t>(rec.Data()[659]), 3);
    EXPECT_EQ(QByteArray(rec.Data() + 660, 3), QByteArray("ABC"));
    EXPECT_EQ(static_cast<uint8_t>(rec.Data()[0]), 40);  // cut to the field

    EXPECT_EQ(rvx::VerzendStatusTekst(170), QStringLiteral("Geaccepteerd"));
    EXPECT_EQ(rvx::WorkflowCodeVoorVerzendStatus(55), 5000);
    EXPECT_EQ(rvx::WorkflowCodeVoorVerzendStatus(155), 6100);
    for (int32_t onbekend : {35, 999}) {
        EXPECT_TRUE(rvx::VerzendStatusTekst(onbekend).isEmpty());
        EXPECT_EQ(rvx::WorkflowCodeVoorVerzendStatus(onbekend), 999);
    }
    EXPECT_EQ(rvx::WorkflowCodeVoorAkkoord(0x80 | 4), 5200);
    EXPECT_EQ(rvx::VerzendStatusVanIndex(15), 144);
    EXPECT_EQ(rvx::VerzendStatusVanIndex(14), 155);
}

TEST_F(RvxTest, StatusbestandMetPincode)
{
    ASSERT_TRUE(Lees());
    const QString pad = map.path() + QStringLiteral("/a.sts");
    SchrijfBestand(pad, "[RvxStatus]\nBerichtID=ID1\nGebruikPin=j\nPinCode=X12345Q\nJaar=2021,5\nRunnummer=99999999999\n");
    rvx::TVerzendStatusRec rec;
    ASSERT_TRUE(rvx::LeesStatusbestand(pad, rec));
    EXPECT_EQ(rec.PinCode(), QStringLiteral("12345"));
    EXPECT_EQ(rec.Jaar(), 2021);
    EXPECT_EQ(rec.Runnummer(), 0);
    EXPECT_EQ(rec.StatusIndex(), 1);

    SchrijfBestand(pad, "[RvxStatus]\nBerichtID=ID1\nGebruikPin=n\nPinCode=X12345Q\n");
    ASSERT_TRUE(rvx::LeesStatusbestand(pad, rec));
    EXPECT_TRUE(rec.PinCode().isEmpty());
    SchrijfBestand(pad, "[RvxStatus]\nNaam=x\n");
    EXPECT_FALSE(rvx::LeesStatusbestand(pad, rec));

    // Written by the program: only owner and group may read it; the PIN is
    // framed by two letters A..Y.
    rec.ZetBerichtID(QStringLiteral("ID2"));
    rvx::SchrijfStatusbestand(rec, QStringLiteral("ID3"));
    const QString sts = rvx::StatusbestandNaam(QStringLiteral("ID2"));
    EXPECT_FALSE(QFileInfo(sts).permissions() & QFileDevice::ReadOther);
    rvx::SchrijfPincodeInStatusbestand(sts, QStringLiteral("54321"));
    TTavIniFile ini(sts);
    const QString pin = ini.ReadString(QStringLiteral("RvxStatus"), QStringLiteral("PinCode"), QString());
    ASSERT_EQ(pin.size(), 7);
    EXPECT_EQ(pin.mid(1, 5), QStringLiteral("54321"));
    EXPECT_TRUE(pin[0] >= u'A' && pin[0] <= u'Y' && pin[6] >= u'A' && pin[6] <= u'Y');
    EXPECT_EQ(ini.ReadString(QStringLiteral("RvxStatus"), QStringLiteral("BerichtIDPartner"), QString()), QStringLiteral("ID3"));

    // A message id that would leave the folder never becomes a path.
    for (const char* id : {"../x", "a/b", "c:d", "a\\b"}) EXPECT_THROW(rvx::StatusbestandNaam(QLatin1String(id)), ETavFout);
}

TEST_F(RvxTest, LijstbestandEnSlot)
{
    const QString lijst = map.path() + QStringLiteral("/Waiting.bpi");
    rvx::TVerzendStatusRec leeg, gevuld;
    gevuld.ZetProgramID(204);  // status index 0 but a message kind: kept
    SchrijfBestand(lijst, leeg.Bytes() + gevuld.Bytes());
    rvx::TStatuslijst l;
    l.SetFileNaam(lijst);
    ASSERT_TRUE(l.ReadLijst(rvx::TStatuslijst::AlleenLezen, true));
    EXPECT_EQ(l.Count(), 1);
    EXPECT_EQ(l.AantalLeeg(), 1);
    EXPECT_THROW(l.SchrijfLijst(), ETavFout);  // read without the lock

    // 1000 bytes hold one whole record; the rest is ignored.
    SchrijfBestand(lijst, gevuld.Bytes() + QByteArray(247, '\1'));
    ASSERT_TRUE(l.ReadLijst(rvx::TStatuslijst::AlleenLezen, true));
    EXPECT_EQ(l.Count(), 1);

    // A lock of another holder blocks; after two hours it counts as free.
    const QString slot = l.LockbestandNaam();
    EXPECT_EQ(slot, map.path() + QStringLiteral("/Waiting.inf"));
    QByteArray bezet(5, '\0');
    bezet[0] = 1;
    ib::SchrijfInt32(bezet.data() + 1, 7);
    SchrijfBestand(slot, bezet);
    EXPECT_FALSE(l.ReadLijst(rvx::TStatuslijst::LezenVoorBijwerken, true));
    QFile f(slot);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.setFileTime(QDateTime::currentDateTime().addSecs(-3 * 3600), QFileDevice::FileModificationTime);
    f.close();
    ASSERT_TRUE(l.ReadLijst(rvx::TStatuslijst::LezenVoorBijwerken, true));
    EXPECT_TRUE(l.InGebruik());
    l.SchrijfLijst();
    QFile s(slot);
    ASSERT_TRUE(s.open(QIODevice::ReadOnly));
    const QByteArray na = s.readAll();
    ASSERT_EQ(na.size(), 5);
    EXPECT_EQ(na[0], 0);
    EXPECT_EQ(ib::LeesInt32(na.constData() + 1), 8);

    // A list that does not exist is read for update: the lock is taken.
    QFile::remove(lijst);
    QFile::remove(slot);
    ASSERT_TRUE(l.ReadLijst(rvx::TStatuslijst::LezenVoorBijwerken, true));
    EXPECT_EQ(QFileInfo(slot).size(), 5);
}

// The lines of a send file as the instance builder gives them.
QStringList Instantie() { return {QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), QStringLiteral("<xbrli:xbrl/>")}; }

TEST_F(RvxTest, PlaatsenKlassiek)
{
    ASSERT_TRUE(Lees());
    TTavDataModule dm;
    TTavVerzendInfoRec rec;
    rec.BerichtGUID = QStringLiteral("run2");
    rec.FiNummer = QStringLiteral("123456789");
    rec.WelkProgramma = 210;  // payroll 2022: no return of the client database involved
    rec.BelastingMiddel = 2;
    rec.SubNummer = 3;
    rec.Jaar = 2022;
    rec.Periode = 40;
    rec.Runnummer = 2;
    rec.VerzendStatus = 100;
    rec.Naam = QString(30, u'a');
    QString uit;
    ASSERT_TRUE(PlaatsInRVX(dm, rec, Instantie(), QByteArray("{\\rtf1 verslag}"), uit)) << uit.toStdString();
    QString pad;
    ASSERT_TRUE(ZoekVerzendbestand(QStringLiteral("run2"), pad));
    ASSERT_TRUE(ZoekVerzendverslag(QStringLiteral("run2"), pad));

    // Run 3 of the same return replaces run 2 and deletes its files; status
    // 20 is placed as 100 with a remark.
    rec.BerichtGUID = QStringLiteral("run3");
    rec.Runnummer = 3;
    rec.VerzendStatus = 20;
    ASSERT_TRUE(PlaatsInRVX(dm, rec, Instantie(), QByteArray(), uit));
    EXPECT_EQ(uit, QStringLiteral("foutieve verzendStatus 20"));
    EXPECT_FALSE(ZoekVerzendbestand(QStringLiteral("run2"), pad));
    EXPECT_FALSE(ZoekVerzendverslag(QStringLiteral("run2"), pad));
    rvx::TStatuslijst lijst;
    lijst.SetFileNaam(StatusbestandWaiting());
    ASSERT_TRUE(lijst.ReadLijst(rvx::TStatuslijst::AlleenLezen, true));
    ASSERT_EQ(lijst.Count(), 1);
    EXPECT_EQ(lijst.Items(0).BerichtID(), QStringLiteral("run3"));
    EXPECT_EQ(lijst.Items(0).BelastingNummer(), QStringLiteral("123456789L03"));
    EXPECT_EQ(lijst.Items(0).VerzendMedium(), QStringLiteral("e"));

    // The overview of the waiting list: the name cut to 24, " Ok" without an error.
    QString titel;
    QStringList regels;
    VerzendOverzichtRegels(dm, titel, regels);
    EXPECT_EQ(titel, QStringLiteral("Voor verzending gereedstaande aangiften"));
    ASSERT_EQ(regels.size(), 3);
    EXPECT_EQ(regels[1], QString(65, u'-'));
    EXPECT_TRUE(regels[2].startsWith(QStringLiteral("Loon 2022  ") + QString(24, u'a') + QStringLiteral(" 123456789 ")));
    EXPECT_TRUE(regels[2].endsWith(QStringLiteral(" Ok")));

    // An id with a blank is placed but named; one that leaves the folder is refused.
    rec.BerichtGUID = QStringLiteral("run 4");
    rec.VerzendStatus = 100;
    EXPECT_TRUE(PlaatsInRVX(dm, rec, {QStringLiteral("<x/>")}, QByteArray(), uit));
    EXPECT_EQ(uit, QStringLiteral("Bericht identificatie niet Ok (run 4)"));
    rec.BerichtGUID = QStringLiteral("../run5");
    EXPECT_FALSE(PlaatsInRVX(dm, rec, {QStringLiteral("<x/>")}, QByteArray(), uit));
    EXPECT_FALSE(QFileInfo::exists(GetVerzendDir() + QStringLiteral("../run5.xml")));
    EXPECT_FALSE(PlaatsInRVX(dm, rec, {QStringLiteral("  ")}, QByteArray(), uit));
    EXPECT_TRUE(uit.endsWith(QStringLiteral("Verzendbestand niet gevuld")));
}

TEST(VerzendOverzicht, WeergaveModi)
{
    const std::pair<int32_t, int32_t> modi[] = {{5, 10}, {10, 20}, {30, 160}, {40, 170}, {20, 100}, {7, 100}};
    for (const auto& [modus, status] : modi) EXPECT_EQ(VerzendStatusVanDisplayMode(modus), status) << modus;
    const std::pair<int32_t, int32_t> groepen[] = {{10, 5}, {20, 10}, {60, 10}, {100, 20}, {140, 20}, {155, 30}, {170, 40}};
    for (const auto& [status, groep] : groepen) EXPECT_EQ(DisplayGroepVanStatus(status), groep) << status;
}

// Runs last: the central settings file stays known for the rest of the run.
TEST_F(RvxTest, CentraalBestandKrijgtVersieMetNegen)
{
    const QString netwerk = map.path() + QStringLiteral("/net/TarvonikNetwerk.ini");
    SchrijfBestand(netwerk, "[Algemeen]\nDataSource=x\nProvider=y\n[RVX]\nRvxMode=db\nVersie=9.5\n");
    // The program keeps a reference to the central file in the settings
    // file beside itself: here the test's own folder, not the build tree.
    ResetInstellingenStaat(map.path());
    SetTarvonikNetwerkIniNaam(netwerk);
    ASSERT_EQ(QFileInfo(NetwerkIniNaam()).canonicalFilePath(), QFileInfo(netwerk).canonicalFilePath());
    Installeer(QStringLiteral("Classic"), QStringLiteral("12.7"));
    ASSERT_TRUE(Lees());
    TTavIniFile ini(netwerk);
    EXPECT_EQ(ini.ReadString(QStringLiteral("RVX"), QStringLiteral("Versie"), QString()), QStringLiteral("912.7"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("RVX"), QStringLiteral("RvxMode"), QString()), QStringLiteral("Classic"));
    // Read back, 912.7 is 12.7 again; 9.5 stays 9.5.
    EXPECT_EQ(RvxVersieVoorNetwerkIni(QStringLiteral("9.5")), QStringLiteral("9.5"));
    QFile::remove(bapi + QStringLiteral("DLL/RVX.INI"));
    QString fout;
    HaalRVXdirsUitINI(fout);
    EXPECT_EQ(RvxStaat().VersieTekst, QStringLiteral("12.7"));
}

}  // namespace
