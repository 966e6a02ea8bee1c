// The send medium of the persons, the message reference and run number of a
// new send, the send-file name and the send record.
#include "shell/verzendmedium.h"

#include "calc/invoernummers.h"
#include "calc/rekenvariabelen.h"
#include "database/klanten.h"
#include "database/tests/dbtestfixture.h"
#include "database/verzendinfo.h"
#include "filing/rvxmappen.h"
#include "foundation/tavfout.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "testsupport/testaangifte.h"

#include <QDir>

namespace {

void ZetMedium(int persoon, const char* m) { ZetPersoonAntwoord(persoon, pantw::P_AangifteMedium, QLatin1String(m)); }

TEST(VerzendMedium, SetsAndTestsOfTheReturn)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061980")).Partner(QStringLiteral("01061982")).Herbereken();
    // inSet0 is about the declarant alone, the other columns about the return as a whole, where
    // one person is enough. With "a" and "w" the declarant is outside the set, yet the partner
    // makes the return electronic and sent through the module; with "a" and "q" the partner alone
    // makes it paper.
    const struct {
        const char *aangever, *partner;
        bool inSet0, viaModule, papier, elektronisch;
    } gevallen[] = {
        {"", "", false, false, false, false},
        {"e", "a", true, true, false, true},
        {"i", "a", true, false, false, false},
        {"v", "g", true, false, false, true},
        {"a", "w", false, true, false, true},
        {"a", "q", false, false, true, false},
        {"z", "n", false, true, false, true},
    };
    for (const auto& g : gevallen) {
        ZetMedium(0, g.aangever);
        ZetMedium(1, g.partner);
        EXPECT_EQ(MediumInVerzendSet(0), g.inSet0) << g.aangever << g.partner;
        EXPECT_EQ(VerzendtViaCommunicatieModule(), g.viaModule) << g.aangever << g.partner;
        EXPECT_EQ(IsVerzendMediumPOfQ(), g.papier) << g.aangever << g.partner;
        // The same media count as electronic only while the RVX database is in use, so each pair
        // is tried with the switch on and then off.
        RvxStaat().UseRVXdatabase = true;
        EXPECT_EQ(VerzendtElektronisch(), g.elektronisch) << g.aangever << g.partner;
        RvxStaat().UseRVXdatabase = false;
        EXPECT_FALSE(VerzendtElektronisch());
        EXPECT_FALSE(MediumElektronisch(0));
    }
    // The RVX state is shared by the whole process and would otherwise carry over into later
    // tests.
    ResetRvxStaat();
    // Both media "a": nobody gets a send file.
    ZetMedium(0, "a");
    ZetMedium(1, "a");
    EXPECT_EQ(BepaalTeVerzenden(), (std::array<bool, 2>{false, false}));
    EXPECT_EQ(MeldingNietsTeVerzenden(true),
              QStringLiteral("Bij \"wijze van verzenden\" is aangegeven dat beide aangiften eerder zijn verstuurd. "
                             "\r\nEr worden geen nieuwe verzendbestanden of -verslagen aangemaakt. "));
    // Each person is judged separately: "d" gives the partner a send file while the declarant,
    // still on "a", gets none.
    ZetMedium(1, "d");
    EXPECT_EQ(BepaalTeVerzenden(), (std::array<bool, 2>{false, true}));
}

TEST(VerzendMedium, ReferenceAndSendFileName)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061980")).Herbereken();
    // The BSN is padded to nine digits and the run to two, so 12345678 with run 3 becomes
    // 012345678-03-21.
    EXPECT_EQ(MaakBerichtKenmerk(0, QStringLiteral("12345678"), 3), QStringLiteral("012345678-03-21"));

    const QString map = QDir::temp().filePath(QStringLiteral("verzend"));
    RvxStaat().BapiDir = map + u'/';
    // A usable reference has nine digits, then "-" or "W", a run of two or three digits and the
    // closing part. Eight digits, an empty text or path parts before or after it make it unusable,
    // and the file name then becomes "*".
    const struct {
        const char* kenmerk;
        bool geldig;
    } gevallen[] = {
        {"012345678W03-21", true},    {"012345678-123-21", true},  {"", false},
        {"../../etc/x", false},       {"012345678W03-21/..", false}, {"01234567W03-21", false},
    };
    for (const auto& g : gevallen) {
        ZetPersoonVeld(0, pveld::p_BerichtID, QLatin1String(g.kenmerk));
        const QString naam = VerzendBestandsnaam(0);
        if (g.geldig)
            EXPECT_EQ(naam, QDir(GetVerzendDir()).filePath(QLatin1String(g.kenmerk) + QStringLiteral(".xbrl"))) << g.kenmerk;
        else
            EXPECT_EQ(naam, QStringLiteral("*")) << g.kenmerk;
    }
    ResetRvxStaat();
}

TEST(VerzendMedium, SendRecordFollowsTheApprovalRoute)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061980")).Partner(QStringLiteral("01061982")).Herbereken();
    ZetPersoonVeld(0, pveld::P_Sofi, QStringLiteral("12345678"));
    ZetPersoonVeld(0, pveld::p_BerichtID, QStringLiteral("012345678-03-21"));
    ZetPersoonVeld(1, pveld::p_BerichtID, QStringLiteral("111222333-03-21"));
    Invoer(0, b_PersoonID) = 42;
    Invoer(0, b_EDIrun) = 3;
    // The route counts only while the return waits for approval: the second row has route "e" like
    // the first, but gets via 0 and status 100. The PIN mark goes with medium "n". The partner's
    // reference is filled for partner media "d" and "w" and stays empty for "g" and "a".
    const struct {
        const char *wacht, *route, *medium, *partnerMedium;
        int via, status;
        const char *pin, *partner;
    } gevallen[] = {
        {"j", "e", "n", "d", 120, 10, "j", "111222333-03-21"},
        {"", "e", "d", "g", 0, 100, "", ""},
        {"j", "h", "d", "a", 200, 10, "", ""},
        {"j", "a", "d", "w", 50, 10, "", "111222333-03-21"},
        {"j", "x", "d", "w", 100, 10, "", "111222333-03-21"},
    };
    for (const auto& g : gevallen) {
        ZetAlgemeenAntwoord(aantw::JN_wachtOpAkkoordKlant, QLatin1String(g.wacht));
        ZetAlgemeenAntwoord(aantw::Antw_HoeAkkoordKlant, QLatin1String(g.route));
        ZetMedium(0, g.medium);
        ZetMedium(1, g.partnerMedium);
        // Each row fills the same record again, so values of the row before must be overwritten:
        // the "j" and the partner reference of the first row have to be empty after the second. Of
        // the path only the file name is kept.
        VulVerzendStatusRec(0, 7, QStringLiteral("/map/jansen.ib1"));
        const TVerzendStatusRec& r = VerzendGegevens().VerzendStatusRecs[0];
        EXPECT_EQ(r.KlantAkkoordVia, g.via) << g.route;
        EXPECT_EQ(r.VerzendStatus, g.status) << g.route;
        EXPECT_EQ(r.JNPinCode, QLatin1String(g.pin)) << g.medium;
        EXPECT_EQ(r.PartnerGUID, QLatin1String(g.partner)) << g.partnerMedium;
        EXPECT_EQ(r.WelkProgramma, 204);
        EXPECT_EQ(r.Jaar, 2021);
        EXPECT_EQ(r.Periode, 40);
        EXPECT_EQ(r.FiNummer, QStringLiteral("012345678"));
        EXPECT_EQ(r.BerichtGUID, QStringLiteral("012345678-03-21"));
        EXPECT_EQ(r.Bestandsnaam, QStringLiteral("jansen.ib1"));
        EXPECT_EQ(r.KlantID, 42);
        EXPECT_EQ(r.GebruikerID, 7);
        EXPECT_EQ(r.Runnummer, 3);
    }
    // Puts back an empty record set, since the send data is shared with the other tests.
    VerzendGegevens() = TVerzendGegevens();
}

class RunnummerTest : public ibtest::VolledigeDbTest {};

// The runs are 1 and 2, so the search starts at 3. The declarant's reference with 03 is taken, and
// so is the partner's with 04; 5 is the first run that is free for both.
TEST_P(RunnummerTest, UsedReferencesMoveToTheNextRunSharedByBothPersons)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061980")).Partner(QStringLiteral("01061982")).Herbereken();
    ZetPersoonVeld(0, pveld::P_Sofi, QStringLiteral("123456782"));
    ZetPersoonVeld(1, pveld::P_Sofi, QStringLiteral("111222333"));
    Invoer(0, b_EDIrun) = 1;
    Invoer(1, b_EDIrun) = 2;
    TavKlantenRec klant;
    klant.NieuweKlant = true;
    klant.TypeKlant = QStringLiteral("p");
    klant.Flag = 1;
    // The client has to be stored first, because the send records below refer to it by klant.ID.
    BergKlant(Dm(), klant);
    VoerUit(QStringLiteral("INSERT INTO TavRVX (Omschrijving, Opslaggebied, BlobTabDocs, BlobTabCerts, ParamsID, Flag)"
                           " VALUES ('gebied', 'x', 'Standaardopslagtabel', 'Standaardopslagtabel', 0, 1)"));
    // One taken reference per person, at different runs, shows that a run is passed over even when
    // only one of the two has used it.
    for (const char* bezet : {"123456782-03-21", "111222333-04-21"}) {
        TVerzendStatusRec rec;
        rec.Nieuw = true;
        rec.BerichtGUID = QLatin1String(bezet);
        rec.Jaar = 2021;
        rec.KlantID = klant.ID;
        rec.BelastingMiddel = 1;
        rec.Periode = 40;
        rec.Blobtabel = QStringLiteral("Standaardopslagtabel");
        BergVerzendInfo(Dm(), rec);
    }
    KiesRunnummers(Dm());
    EXPECT_EQ(Invoer(0, b_EDIrun), 5);
    EXPECT_EQ(Invoer(1, b_EDIrun), 5);
    EXPECT_EQ(PersoonVeld(0, pveld::p_BerichtID), QStringLiteral("123456782-05-21"));
    EXPECT_EQ(PersoonVeld(1, pveld::p_BerichtID), QStringLiteral("111222333-05-21"));

    // The next run would be 1000, which does not fit the three digits of a reference, so an error
    // is expected instead of a new number. The partner's lower run 5 does not help, as the higher
    // one counts.
    Invoer(0, b_EDIrun) = 999;
    try {
        KiesRunnummers(Dm());
        // Reached only when nothing was raised; without it the test would pass silently in that
        // case.
        ADD_FAILURE() << "no error";
    } catch (const ETavFout& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("Runnummer > 999!"));
    }
}

IB_DB_TESTS(RunnummerTest);

}  // namespace
