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
#include "filing/rvxmappen.h"
#include "foundation/errormessage.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "shell/statusregels.h"
#include "shell/verzendmedium.h"
#include "testsupport/testaangifte.h"

namespace {

TEST(KlantTerugkoppeling, AkkoordVlaggenVolgenDeStatussen)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061980")).Herbereken();
    TStatusRegels s;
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
    s.WachtOpKlantVlag = QStringLiteral("j");
    s.Reset();
    EXPECT_TRUE(s.WachtOpKlantVlag.isEmpty());
}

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
        FoutRoutineDiensten().toonMelding = [this](const QString& melding, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << melding;
            return 1;
        };
    }
    void TearDown() override
    {
        FoutRoutineDiensten().toonMelding = nullptr;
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
        ZetPersoonVeld(0, pveld::p_BerichtID, QStringLiteral("012345678--01-21"));
        TVerzendStatusRec v;
        v.BerichtGUID = QStringLiteral("012345678--01-21");
        v.KlantID = k.ID;
        v.Jaar = 2021;
        v.Periode = 40;
        v.BelastingMiddel = 1;
        v.VerzendStatus = 10;
        v.VerzendMedium = medium;
        v.Flag = 1;
        BergVerzendInfo(Dm(), v);
        return r.ID;
    }
    QStringList meldingen;
};

TEST_P(KlantTerugkoppelingTest, AkkoordEnWeigeringWordenVastgelegd)
{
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
        ZetKlantTerugkoppeling(Dm(), status, g.akkoord, QStringLiteral("via de telefoon"), QStringLiteral("04032022"));
        EXPECT_EQ(PersoonAntwoord(0, pantw::JN_AkkoordKlant), QLatin1String(g.vlag));
        EXPECT_EQ(PersoonVeld(0, pveld::Dat_AkkoordKlant), QStringLiteral("04032022"));
        EXPECT_EQ(AlgemeenAntwoord(aantw::J_ShowVerzendMenu), QLatin1String(g.toonVerzendMenu));
        EXPECT_EQ(VerzendGegevens().VerzendStatusRecs[0].VerzendStatus, g.verzendStatus);
        EXPECT_EQ(status.HuidigeStatus[0], g.code);
        EXPECT_TRUE(TaakInWorkflow(Dm(), aangifte, 500));
        EXPECT_NE(ZoekStatusregel(Dm(), aangifte, g.code, 7, QStringLiteral("04032022")), 0);
        TVerzendStatusRec rij;
        ASSERT_TRUE(GetVerzendInfoOpGUID(Dm(), QStringLiteral("012345678--01-21"), rij));
        EXPECT_EQ(rij.VerzendStatus, g.verzendStatus);
        EXPECT_EQ(rij.Toelichting, QStringLiteral("via de telefoon"));
        EXPECT_EQ(rij.FoutCode, g.foutCode);
        if (g.akkoord) {
            EXPECT_EQ(DatumNaarTekst(rij.DatumAkkoord), QStringLiteral("04032022"));
            // The approved send row goes on to sending; the text shows nothing
            // more for a send the module takes from the database.
            EXPECT_TRUE(PlaatsNaAkkoord(Dm(), status, 0, QString(), nullptr).isEmpty());
            ASSERT_TRUE(GetVerzendInfoOpGUID(Dm(), QStringLiteral("012345678--01-21"), rij));
            EXPECT_EQ(rij.VerzendStatus, 40);
        }
        VoerUit(QStringLiteral("DELETE FROM TavVerzendInfo"));
    }
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
}

IB_DB_TESTS(KlantTerugkoppelingTest);

}  // namespace
