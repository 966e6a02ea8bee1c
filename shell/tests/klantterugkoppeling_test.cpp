// Recording the client's answer: the flags, dates and statuses of each
// person, the approval task and workflow line, the send row in database
// mode; and the approval flags that switch the main form's approval action.
#include "shell/klantterugkoppeling.h"

#include "calc/invoernummers.h"
#include "calc/rekenvariabelen.h"
#include "database/aangifteinfo.h"
#include "database/codetabellen.h"
#include "database/klanten.h"
#include "database/modulestaat.h"
#include "database/tavdataset.h"
#include "database/tests/dbtestfixture.h"
#include "database/tests/klantmetaangifte.h"
#include "database/verzendinfo.h"
#include "database/workflow.h"
#include "filing/klantakkoord.h"
#include "filing/rvxmappen.h"
#include "filing/statuslijst.h"
#include "foundation/errormessage.h"
#include "foundation/inloggegevens.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "shell/statusregels.h"
#include "shell/tests/klassiekemodule.h"
#include "shell/verzendbestanden.h"
#include "shell/verzendmedium.h"
#include "testsupport/testaangifte.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <memory>

namespace {

// Walks one status object through the codes without a database. 5000 raises the waiting flag, 5200
// adds the approval flag and leaves the waiting flag, and 5300 clears both. The object is kept
// between the steps because the flags depend on what was set before.
TEST(KlantTerugkoppeling, AkkoordVlaggenVolgenDeStatussen)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061980")).Herbereken();
    TStatusRegels s;
    // One status for each person; the second is 0 because this return has no partner.
    s.HuidigeStatus = {5000, 0};
    s.VolgAkkoordVlaggen();
    EXPECT_EQ(s.WachtOpKlantVlag, QStringLiteral("j"));
    EXPECT_TRUE(s.KlantAkkoordVlag.isEmpty());
    s.HuidigeStatus = {5200, 0};
    s.VolgAkkoordVlaggen();
    EXPECT_EQ(s.KlantAkkoordVlag, QStringLiteral("j"));
    EXPECT_EQ(s.WachtOpKlantVlag, QStringLiteral("j"));  // kept
    s.HuidigeStatus = {5300, 0};
    s.VolgAkkoordVlaggen();
    EXPECT_TRUE(s.KlantAkkoordVlag.isEmpty());
    EXPECT_TRUE(s.WachtOpKlantVlag.isEmpty());
    // Raised by hand, since 5300 has just cleared it and Reset would otherwise have nothing to do.
    s.WachtOpKlantVlag = QStringLiteral("j");
    s.Reset();
    EXPECT_TRUE(s.WachtOpKlantVlag.isEmpty());
}

// Works in database mode: a send is a row in TavVerzendInfo, tied to the return by the message id.
// Aangever() prepares return and row, ZetKlantTerugkoppeling records the answer, and
// PlaatsNaAkkoord comes after it to place an approved send. The tests read the row back by its
// message id to see what was stored.
class KlantTerugkoppelingTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        VulCodeTabellen(Dm());
        VoerUit(QStringLiteral("INSERT INTO TavGebruikers (ID, Gebruikersnaam, Naam, Flag) VALUES (7, 'g7', 'G', 1)"));
        VoerUit(QStringLiteral("INSERT INTO TavRVX (Opslaggebied, BlobTabDocs, BlobTabCerts, ParamsID, Flag) "
                               "VALUES ('o', 'd', 'c', 0, 1)"));
        ModuleStaat(Dm()).HuidigeGebruiker.ID = 7;
        RvxStaat().UseRVXdatabase = true;
        // Collects the messages and gives each the same answer. It holds this, so TearDown must
        // clear it.
        FoutRoutineDiensten().toonMelding = [this](const QString& melding, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << melding;
            return 1;
        };
    }
    void TearDown() override
    {
        FoutRoutineDiensten().toonMelding = nullptr;
        // Send data and module state are reached through free functions and outlive the fixture,
        // so they are put back for the next test.
        VerzendGegevens() = TVerzendGegevens();
        ResetRvxStaat();
        VolledigeDbTest::TearDown();
    }
    // A declarant with a client, a return row and a waiting send row.
    qint32 Aangever(ibtest::TTestAangifte& a, const QString& medium)
    {
        a.Aangever(QStringLiteral("01061980")).Herbereken();
        const TavKlantenRec k = ibtest::NieuwePriveKlant(Dm());
        const TTavAangifteRec r = ibtest::NieuweAangifteRij(Dm(), k.ID, 500);
        Invoer(0, b_PersoonID) = k.ID;
        ZetPersoonAntwoord(0, pantw::P_AangifteMedium, medium);
        // The same id goes into the send row below; if the two differed, the answer could not be
        // tied to this row.
        ZetPersoonVeld(0, pveld::p_BerichtID, QStringLiteral("012345678--01-21"));
        TVerzendStatusRec v;
        v.BerichtGUID = QStringLiteral("012345678--01-21");
        v.KlantID = k.ID;
        v.Jaar = 2021;
        v.Periode = 40;
        v.BelastingMiddel = 1;
        // Differs from both 40 and 50, so either outcome shows as a change.
        v.VerzendStatus = 10;
        v.VerzendMedium = medium;
        v.Flag = 1;
        BergVerzendInfo(Dm(), v);
        // The ID of the return row, not of the client: task and status line are looked up by it.
        return r.ID;
    }
    QStringList meldingen;
};

TEST_P(KlantTerugkoppelingTest, AkkoordEnWeigeringWordenVastgelegd)
{
    // Approval gives flag "j", code 5200, send status 40 and the send menu. Refusal gives "n",
    // code 5300, send status 50, no menu, and 5300 as error code in the send row.
    const struct {
        bool akkoord;
        int code, verzendStatus, foutCode;
        const char *vlag, *toonVerzendMenu;
    } gevallen[] = {
        {true, 5200, 40, 0, "j", "j"},
        {false, 5300, 50, 5300, "n", ""},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.code);
        ibtest::TTestAangifte a;
        const qint32 aangifte = Aangever(a, QStringLiteral("d"));
        TStatusRegels status;
        // The date text should turn up with the person, in the status line and, after an approval,
        // in the send row. The explanation goes to the send row.
        ZetKlantTerugkoppeling(Dm(), status, g.akkoord, QStringLiteral("via de telefoon"), QStringLiteral("04032022"));
        EXPECT_EQ(PersoonAntwoord(0, pantw::JN_AkkoordKlant), QLatin1String(g.vlag));
        EXPECT_EQ(PersoonVeld(0, pveld::Dat_AkkoordKlant), QStringLiteral("04032022"));
        EXPECT_EQ(AlgemeenAntwoord(aantw::J_ShowVerzendMenu), QLatin1String(g.toonVerzendMenu));
        // The status is checked in memory here and in the database further on, because both must
        // change together.
        EXPECT_EQ(VerzendGegevens().VerzendStatusRecs[0].VerzendStatus, g.verzendStatus);
        EXPECT_EQ(status.HuidigeStatus[0], g.code);
        EXPECT_TRUE(TaakInWorkflow(Dm(), aangifte, 500));
        // The result 0 stands for no line found. The 7 is the logged-in user, under whom the
        // answer is recorded.
        EXPECT_NE(ZoekStatusregel(Dm(), aangifte, g.code, 7, QStringLiteral("04032022")), 0);
        TVerzendStatusRec rij;
        ASSERT_TRUE(GetVerzendInfoOpGUID(Dm(), QStringLiteral("012345678--01-21"), rij));
        EXPECT_EQ(rij.VerzendStatus, g.verzendStatus);
        EXPECT_EQ(rij.Toelichting, QStringLiteral("via de telefoon"));
        EXPECT_EQ(rij.FoutCode, g.foutCode);
        // An approval date and the placing of the send apply only when the client agreed.
        if (g.akkoord) {
            EXPECT_EQ(DatumNaarTekst(rij.DatumAkkoord), QStringLiteral("04032022"));
            // The approved send row goes on to sending; the text shows nothing
            // more for a send the module takes from the database.
            EXPECT_TRUE(PlaatsNaAkkoord(Dm(), status, 0, QString(), nullptr).isEmpty());
            // Read again, since placing the send could have changed the row; it must still be at
            // 40.
            ASSERT_TRUE(GetVerzendInfoOpGUID(Dm(), QStringLiteral("012345678--01-21"), rij));
            EXPECT_EQ(rij.VerzendStatus, 40);
        }
        // Both rounds use the same message id, so the row has to go before the next one is saved.
        VoerUit(QStringLiteral("DELETE FROM TavVerzendInfo"));
    }
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
}

// A secret store in memory, as the desktop's store keeps secrets by key.
class TGeheugenOpslag : public TGeheimenOpslag {
public:
    bool BewaarGeheim(const QString& sleutel, const QString& geheim) override
    {
        geheimen[sleutel] = geheim;
        return true;
    }
    bool LeesGeheim(const QString& sleutel, QString& geheim) override
    {
        // An unknown key gives false and leaves geheim untouched, so a caller can tell it from a
        // stored empty secret.
        if (!geheimen.contains(sleutel)) return false;
        geheim = geheimen.value(sleutel);
        return true;
    }
    void VerwijderGeheim(const QString& sleutel) override { geheimen.remove(sleutel); }
    // Public, so the test can see directly whether a secret is left behind.
    QHash<QString, QString> geheimen;
};

// Approval by PIN: the PIN typed at the approval waits in the secret store
// under the message id, reaches the send row only in protected form, and is
// gone once the send is placed; without it the send is refused.
TEST_P(KlantTerugkoppelingTest, PincodeUitDeGeheimenOpslagTotDePlaatsing)
{
    // The test keeps its own share of the store, to look inside it after registration.
    auto opslag = std::make_shared<TGeheugenOpslag>();
    RegistreerGeheimenOpslag(opslag);
    const QString id = QStringLiteral("012345678--01-21");
    // The round without a PIN goes first, while the store is still empty, so its refusal cannot be
    // hidden by a PIN from the other round.
    for (const bool metPin : {false, true}) {
        SCOPED_TRACE(metPin);
        meldingen.clear();
        ibtest::TTestAangifte a;
        Aangever(a, QStringLiteral("n"));
        // A PIN that is too short is not stored, so in the first round the store holds nothing
        // when the send is placed.
        EXPECT_FALSE(BewaarPincode(id, QStringLiteral("1234")));  // four characters
        if (metPin) {
            ASSERT_TRUE(BewaarPincode(id, QStringLiteral("12345")));
        }
        // The typed PIN must not end up in the return itself, where it would be saved along with
        // it.
        EXPECT_TRUE(PersoonVeld(0, pveld::P_Pincode).isEmpty());
        TStatusRegels status;
        ZetKlantTerugkoppeling(Dm(), status, true, QString(), QStringLiteral("04032022"));
        // The approval is recorded in both rounds; a missing PIN shows in the message collected by
        // the time this call returns.
        PlaatsNaAkkoord(Dm(), status, 0, QString(), nullptr);
        TVerzendStatusRec rij;
        ASSERT_TRUE(GetVerzendInfoOpGUID(Dm(), id, rij));
        if (metPin) {
            EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
            EXPECT_EQ(rij.JNPinCode, QStringLiteral("j"));
            // The stored form still confirms the typed PIN, while the next line makes sure the
            // digits cannot be read in it.
            EXPECT_TRUE(PinCodeKlopt(rij.PinCode, QStringLiteral("12345")));
            EXPECT_FALSE(rij.PinCode.contains(QStringLiteral("12345")));
            // After placing the send the secret has served its purpose, and no key may remain.
            EXPECT_TRUE(opslag->geheimen.isEmpty());
        } else {
            ASSERT_EQ(meldingen.size(), 1);
            // The error dialog may add its own lines (a log it could not write).
            EXPECT_TRUE(meldingen[0].contains(id + QStringLiteral("- Pincode niet goed"))) << meldingen[0].toStdString();
        }
        VoerUit(QStringLiteral("DELETE FROM TavVerzendInfo"));
    }
    // A refusal forgets a PIN that was typed.
    ibtest::TTestAangifte a;
    Aangever(a, QStringLiteral("n"));
    // A new PIN, stored before the refusal, so that there is something to forget.
    ASSERT_TRUE(BewaarPincode(id, QStringLiteral("54321")));
    TStatusRegels status;
    ZetKlantTerugkoppeling(Dm(), status, false, QString(), QStringLiteral("04032022"));
    EXPECT_TRUE(BewaardePincode(id).isEmpty());
    // The registration outlives the test, so the store in memory is taken out again.
    RegistreerGeheimenOpslag(nullptr);
}

IB_DB_TESTS(KlantTerugkoppelingTest);

// Classic mode: the send files were made to wait for the client's approval
// through a signature service provider; once the client approved, the send
// reaches the module's waiting list as an approved send, whether its file
// was still there or had to be made again.
class KlassiekAkkoordTest : public KlantTerugkoppelingTest {
protected:
    void SetUp() override
    {
        KlantTerugkoppelingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The base SetUp switched to database mode. That state is cleared before the module is
        // installed and its folders are read from the INI file, after which database mode must be
        // off.
        ResetRvxStaat();
        ibtest::InstalleerKlassiekeModule(map.path() + QStringLiteral("/bapi/"));
        // An ASSERT inside the helper leaves only the helper, so its failure has to be picked up
        // here.
        if (HasFatalFailure()) return;
        QString fout;
        ASSERT_TRUE(HaalRVXdirsUitINI(fout)) << fout.toStdString();
        ASSERT_FALSE(RvxStaat().UseRVXdatabase);
        // The send file that went missing is made again.
        FoutRoutineDiensten().toonMelding = [this](const QString& melding, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << melding;
            return melding.startsWith(QStringLiteral("Het verzendbestand is niet gevonden")) ? mr::Yes : mr::OK;
        };
    }
    // Holds the module's folders for the whole test and removes them together with the fixture.
    QTemporaryDir map;
};

TEST_P(KlassiekAkkoordTest, GoedgekeurdeVerzendingKomtInDeWachtlijstZonderAkkoordroute)
{
    // The first round finds the send file in place; the second deletes it, so it has to be made
    // again.
    for (const bool bestandWeg : {false, true}) {
        SCOPED_TRACE(bestandWeg);
        meldingen.clear();
        // Starts each round without a waiting list, otherwise the second round would count the
        // first round's entry too.
        QFile::remove(StatusbestandWaiting());
        ibtest::TTestAangifte a;
        a.Aangever(QStringLiteral("01061980")).PersoonVeld(0, pveld::P_Achternaam, QStringLiteral("Jansen")).Herbereken();
        const TavKlantenRec k = ibtest::NieuwePriveKlant(Dm());
        ibtest::NieuweAangifteRij(Dm(), k.ID, 300);
        Invoer(0, b_PersoonID) = k.ID;
        ZetPersoonVeld(0, pveld::P_Sofi, QStringLiteral("123456782"));
        ZetPersoonAntwoord(0, pantw::P_AangifteMedium, QStringLiteral("d"));
        // With these two answers the send files are made as waiting for the client. The check on
        // KlantAkkoordVia below shows that this route is no longer in the placed entry.
        ZetAlgemeenAntwoord(aantw::JN_wachtOpAkkoordKlant, QStringLiteral("j"));
        ZetAlgemeenAntwoord(aantw::Antw_HoeAkkoordKlant, QStringLiteral("h"));
        TStatusRegels status;
        TVerzendbestanden(Dm(), status, {}).MaakVerzendbestanden({true, false});
        // Read after the files are made and kept, to find the same send again in the waiting list
        // and on disk.
        const QString kenmerk = PersoonVeld(0, pveld::p_BerichtID);
        ASSERT_TRUE(QFile::exists(VerzendBestandsnaam(0))) << VerzendBestandsnaam(0).toStdString();
        if (bestandWeg) ASSERT_TRUE(QFile::remove(VerzendBestandsnaam(0)));
        // With the data in memory gone, the placing has to manage with what the return and the
        // files hold.
        VerzendGegevens() = TVerzendGegevens();  // the return opened again later

        ZetKlantTerugkoppeling(Dm(), status, true, QString(), QStringLiteral("04032022"));
        // The callback lets PlaatsNaAkkoord have the file of one person made again, without
        // knowing TVerzendbestanden itself.
        const QString tekst = PlaatsNaAkkoord(Dm(), status, 0, QString(), [&](int p) {
            TVerzendbestanden(Dm(), status, {}).MaakVerzendbestandPersoon(p);
        });
        EXPECT_TRUE(tekst.endsWith(QStringLiteral(" - Aangifte ter verzending in Zendvalk geplaatst"))) << tekst.toStdString();
        // With the file gone there is exactly one message, the question whether to make it again;
        // with the file present there is none.
        EXPECT_EQ(meldingen.size(), bestandWeg ? 1 : 0) << meldingen.join(u'|').toStdString();

        rvx::TStatuslijst lijst;
        lijst.SetFileNaam(StatusbestandWaiting());
        ASSERT_TRUE(lijst.ReadLijst(rvx::TStatuslijst::AlleenLezen, true));
        // One entry and no more: a file that was made again must not add a second one.
        ASSERT_EQ(lijst.Count(), 1);
        EXPECT_EQ(lijst.Items(0).BerichtID(), kenmerk);
        EXPECT_EQ(lijst.Items(0).StatusIndex(), 1);
        EXPECT_EQ(lijst.Items(0).KlantAkkoordVia(), 0);
        QString pad;
        // Holds in both rounds, so the file that was made again can also be found under the
        // original message id.
        EXPECT_TRUE(ZoekVerzendbestand(kenmerk, pad));
    }
}

// The derived fixture is a suite of its own; the instantiation of its base class does not cover
// it.
IB_DB_TESTS(KlassiekAkkoordTest);

}  // namespace
