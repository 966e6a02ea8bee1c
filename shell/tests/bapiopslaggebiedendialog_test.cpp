// The module's storage-areas window: the standard sub-folders follow the data
// folder, a root is refused for the exchange folders, OK stores the folders
// and the start option, and cancelling after a change asks first.
#include "filing/rvxformdll.h"
#include "filing/rvxmappen.h"
#include "foundation/errormessage.h"
#include "foundation/tarvonikini.h"
#include "foundation/tavinifile.h"
#include "controls/maakkeuzedialog.h"
#include "shell/bapiopslaggebiedendialog.h"
#include "shell/tests/klassiekemodule.h"
#include "shell/tests/modaalantwoord.h"
#include "shell/tests/shelldbtest.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Works on the folder model without a window. ZetRvxMap derives the sub-folders from the data
// folder, and a second call moves only those still in their standard place.
TEST(BapiOpslaggebieden, StandaardMappenVerhuizenMetDeGegevensmap)
{
    QTemporaryDir tmp;
    const QString oud = tmp.path() + QStringLiteral("/oud/");
    const QString nieuw = tmp.path() + QStringLiteral("/nieuw/");
    const QString elders = tmp.path() + QStringLiteral("/elders/");
    TBapiOpslaggebieden g;
    g.ZetRvxMap(oud);
    EXPECT_EQ(g.Map(rijUit), oud + QStringLiteral("Verzenden/EDIfact/"));
    EXPECT_EQ(g.Map(rijWeb), g.Map(rijUit));  // no separate web-service folder
    EXPECT_EQ(g.Map(rijIn), oud + QStringLiteral("EKA/"));
    // The reports sit elsewhere and stay there; the others move along.
    g.ZetMap(rijVerslag, elders);
    // The reports folder was set by hand outside the old data folder, so this move must leave it
    // alone.
    g.ZetRvxMap(nieuw);
    EXPECT_EQ(g.Map(rijData), nieuw);
    EXPECT_EQ(g.Map(rijUit), nieuw + QStringLiteral("Verzenden/EDIfact/"));
    EXPECT_EQ(g.Map(rijIn), nieuw + QStringLiteral("EKA/"));
    EXPECT_EQ(g.Map(rijVerslag), elders);

    // A separate send folder that is set stays where it is.
    g.ApartUit = g.ApartWeb = true;
    // With both flags set, the send and web-service folders are separate, so this changes rijUit
    // only and rijWeb does not follow.
    g.ZetUitMap(elders);
    g.ZetRvxMap(oud);
    EXPECT_EQ(g.Map(rijUit), elders);
    EXPECT_NE(g.Map(rijWeb), elders);
}

// Both checks return the message to show, and an empty text means approval. ControleerVoorOk
// reports one missing folder at a time, so the test fills them in step by step to reach the next
// message.
TEST(BapiOpslaggebieden, ControlesVoorOkEnGekozenMappen)
{
    QTemporaryDir tmp;
    TBapiOpslaggebieden g;
    // Every folder is still empty here, yet the program folder is reported first. The first
    // argument switches that check on, the second the one for received files.
    EXPECT_EQ(g.ControleerVoorOk(true, true), QStringLiteral("Opslaggebied programmabestanden RVX niet opgegeven"));
    EXPECT_EQ(g.ControleerVoorOk(false, true), QStringLiteral("Opslaggebied gegevens Zendvalk niet opgegeven"));
    g.ZetMap(rijData, tmp.path());
    // ZetMap sets just the one folder. Unlike ZetRvxMap it derives no sub-folders, so the folder
    // for received files is still empty.
    EXPECT_EQ(g.ControleerVoorOk(false, true), QStringLiteral("Opslaggebied ontvangen bestanden niet opgegeven"));
    EXPECT_TRUE(g.ControleerVoorOk(false, false).isEmpty());
    g.ApartUit = true;
    // An empty send folder is an error only once ApartUit asks for a separate one.
    EXPECT_EQ(g.ControleerVoorOk(false, false), QStringLiteral("Opslaggebied te verzenden bestanden niet opgegeven"));

    const QString root = QStringLiteral("U kunt niet de root kiezen als opslaggebied");
    EXPECT_EQ(TBapiOpslaggebieden::KeurGekozenMap(rijUit, QStringLiteral("/"), QStringLiteral("x")), root);
    EXPECT_EQ(TBapiOpslaggebieden::KeurGekozenMap(rijIn, QStringLiteral("/"), QStringLiteral("x")), root);
    EXPECT_TRUE(TBapiOpslaggebieden::KeurGekozenMap(rijUit, tmp.path(), QStringLiteral("x")).isEmpty());
    // For the program folder the third argument names a file that must be in it, and the temporary
    // folder is empty. For the send folder above, the missing "x" does not matter.
    EXPECT_TRUE(TBapiOpslaggebieden::KeurGekozenMap(rijProg, tmp.path(), QStringLiteral("RvxClassic.exe"))
                    .startsWith(QStringLiteral("Bestand niet gevonden:\r\n")));
}

// A classic module installed in a temporary folder.
class BapiOpslaggebiedenDialoogTest : public ::testing::Test {
protected:
    // Starts from a reset module state, then installs the module. Messages go to a handler that
    // records the text and returns the current value of antwoord, so a test can change its answer
    // between two clicks.
    void SetUp() override
    {
        ResetRvxStaat();
        bapi = tmp.path() + QStringLiteral("/bapi/");
        ibtest::InstalleerKlassiekeModule(bapi);
        // A fatal failure inside the install helper only leaves that helper, so it has to be
        // tested for here.
        if (HasFatalFailure()) return;
        FoutRoutineDiensten().toonMelding = [this](const QString& melding, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << melding;
            return antwoord;
        };
    }
    void TearDown() override
    {
        // The handler holds a pointer to this fixture and must be gone before the fixture is
        // destroyed.
        FoutRoutineDiensten().toonMelding = nullptr;
        ResetRvxStaat();
    }
    QTemporaryDir tmp;
    QString bapi;
    QStringList meldingen;
    int antwoord = mr::Yes;
};

// Follows one folder from a refused choice to the stored setting: the root is rejected and changes
// nothing, a real folder is taken over, and OK writes it out.
TEST_F(BapiOpslaggebiedenDialoogTest, RootGeweigerdEnOkSlaatOp)
{
    TfrmBapiOpslaggebieden d;
    d.SetStartRVX(true);
    d.show();
    EXPECT_EQ(d.Gebieden().Map(rijData), bapi);
    EXPECT_EQ(d.Gebieden().Map(rijUit), bapi + QStringLiteral("Verzenden/EDIfact/"));
    EXPECT_FALSE(d.Rijen[rijUit].Wijzigen->isEnabled());  // no separate send folder
    EXPECT_TRUE(d.btnZoekData->isVisibleTo(&d));          // classic edition

    d.cbxUitDir->setChecked(true);
    ASSERT_TRUE(d.Rijen[rijUit].Wijzigen->isEnabled());
    QString gekozen = QStringLiteral("/");
    // Stands in for the folder picker. It hands back gekozen through the reference parameter, and
    // since gekozen is captured by reference, a later assignment changes what the next click
    // picks. Returning true means a folder was chosen.
    d.MapKiezer = [&](const QString& caption, QString& map, const QString&) {
        EXPECT_EQ(caption, QStringLiteral("Opslaggebied met RVX te verzenden bestanden"));
        map = gekozen;
        return true;
    };
    d.Rijen[rijUit].Wijzigen->click();
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_EQ(meldingen.last(), QStringLiteral("U kunt niet de root kiezen als opslaggebied"));
    // The refused root leaves the earlier folder in place.
    EXPECT_EQ(d.Gebieden().Map(rijUit), bapi + QStringLiteral("Verzenden/EDIfact/"));

    gekozen = tmp.path() + QStringLiteral("/uit");
    QDir().mkpath(gekozen);
    d.Rijen[rijUit].Wijzigen->click();
    EXPECT_EQ(d.Gebieden().Map(rijUit), gekozen + QLatin1Char('/'));
    // Only the send folder was made separate, so the web-service folder still follows it. The
    // chosen path gains a closing slash.
    EXPECT_EQ(d.Gebieden().Map(rijWeb), gekozen + QLatin1Char('/'));
    EXPECT_TRUE(d.Gewijzigd());

    d.cbxOpstarten->setChecked(false);
    d.btnOK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted) << meldingen.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(GetUitDir(), gekozen + QLatin1Char('/'));
    TTarvonikINI ini;
    // The default is true, so false can only come from a value that OK stored.
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("Bswkvk9661"), QStringLiteral("StartRVX"), true));
    EXPECT_TRUE(QFileInfo(bapi + QStringLiteral("Status")).isDir());
}

// The picker changes the folder for received files, which makes Annuleren ask for confirmation.
// Answering No keeps the window open; answering Yes closes it as rejected.
TEST_F(BapiOpslaggebiedenDialoogTest, AnnulerenNaWijzigingVraagtEerst)
{
    TfrmBapiOpslaggebieden d;
    d.show();
    d.MapKiezer = [&](const QString&, QString& map, const QString&) {
        map = tmp.path();
        return true;
    };
    d.Rijen[rijIn].Wijzigen->click();
    antwoord = mr::No;
    d.btnAnnuleren->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(meldingen.last(), QStringLiteral("Wilt u dit scherm verlaten zonder de opslaggebieden te wijzigen?"));
    antwoord = mr::Yes;
    d.btnAnnuleren->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_FALSE(d.isVisible());
}

// The database edition picks the data folder from the module's active
// instances, after an empty first entry.
class BapiInstantieTest : public ShellDbTest {};

// Builds a database edition on disk and in the settings, adds two instances to TavRVX, and picks
// the data folder from the list the window offers.
TEST_P(BapiInstantieTest, GegevensmapUitActieveInstanties)
{
    ResetRvxStaat();
    QTemporaryDir tmp;
    const QString bapi = tmp.path() + QStringLiteral("/bapi/");
    // Creates the module folder and DLL in one go; opening a file for writing would not create
    // missing folders.
    QDir().mkpath(bapi + QStringLiteral("DLL"));
    QFile exe(bapi + QStringLiteral("DLL/RvxDb.exe"));
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    // The ini objects are temporaries that are gone at the end of their statement, before the
    // window is constructed.
    TTavIniFile(bapi + QStringLiteral("DLL/RVX.INI")).WriteString(QStringLiteral("RVX"), QStringLiteral("RvxMode"),
                                                                    QStringLiteral("db"));
    TTarvonikINI().WriteString(QStringLiteral("Bapi"), QStringLiteral("Bapi_DIR"), bapi);
    const QString actief = tmp.path() + QStringLiteral("/actief");
    QDir().mkpath(actief);
    // One instance has Flag 0 and one has Flag 1; only the second may appear in the choice list.
    for (const auto& [map, flag] : {std::pair{QStringLiteral("/weg"), 0}, std::pair{actief, 1}})
        VoerUit(QStringLiteral("INSERT INTO TavRVX (Opslaggebied, BlobTabDocs, BlobTabCerts, ParamsID, Flag) "
                               "VALUES ('%1', 'd', 'c', 0, %2)")
                    .arg(map)
                    .arg(flag));
    TfrmBapiOpslaggebieden d;
    d.show();
    EXPECT_FALSE(d.btnZoekData->isVisibleTo(&d));  // database edition
    QStringList opties;
    // The answer must be ready before the click below, because the choice window is modal and the
    // click returns only after it closes.
    Beantwoord<TfrmMaakKeuze>([&opties](TfrmMaakKeuze* w) {
        opties = w->Opties();
        w->Knoppen->buttons().last()->click();
        w->bbOk->click();
    });
    d.Rijen[rijData].Wijzigen->click();
    // Two options are the empty first entry and the active instance; a third would mean that
    // "/weg" was offered too.
    ASSERT_EQ(opties.size(), 2) << opties.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(opties.last().endsWith(actief)) << opties.last().toStdString();
    EXPECT_EQ(d.Gebieden().Map(rijData), actief + QLatin1Char('/'));
    // This fixture has no TearDown of its own to reset the module state, so the test does it
    // before the next one runs.
    ResetRvxStaat();
}

// TEST_P only defines a pattern; this line instantiates it so that the test runs.
IB_DB_TESTS(BapiInstantieTest);

}  // namespace
