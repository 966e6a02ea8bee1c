// Making the send files of the open return: run numbers and references,
// the BSN rules per medium, the send file on disk, and the restore of the
// previous run when building fails.
#include "shell/verzendbestanden.h"
#include "shell/verzenddiensten.h"

#include "calc/invoernummers.h"
#include "calc/rekenvariabelen.h"
#include "database/codetabellen.h"
#include "database/modulestaat.h"
#include "database/tests/dbtestfixture.h"
#include "filing/rvxmappen.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/tavfout.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "shell/statusregels.h"
#include "shell/verzendmedium.h"
#include "testsupport/testaangifte.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <array>

namespace {

// Gives each test a filled database, a temporary folder for the send files and a list that catches
// the messages shown. The code under test works on process-wide state, so what SetUp changes there
// TearDown has to put back.
class VerzendbestandenTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the rest would go on with a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        VulCodeTabellen(Dm());
        // The hook holds a pointer to this fixture, so it may not outlive the test; TearDown
        // clears it.
        FoutRoutineDiensten().toonMelding = [this](const QString& melding, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << melding;
            return 1;
        };
        RvxStaat().UseRVXdatabase = false;
        // The closing slash is added because path() comes without one. The send files end up below
        // this folder, which QTemporaryDir removes together with the fixture.
        RvxStaat().BapiDir = map.path() + u'/';
    }
    void TearDown() override
    {
        FoutRoutineDiensten().toonMelding = nullptr;
        ResetRvxStaat();
        VerzendGegevens() = TVerzendGegevens();
        VolledigeDbTest::TearDown();
    }
    // Turns a raised ETavFout into its message, so that a test can compare it as text. An empty
    // result means that nothing was raised; other exceptions pass through and fail the test.
    QString Fout(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const ETavFout& e) {
            return e.Melding();
        }
        return QString();
    }
    QTemporaryDir map;
    QStringList meldingen;
};

// One return goes through the sends in turn, and each step starts from the run number and
// reference that the previous one left behind. The order of the blocks therefore matters.
TEST_P(VerzendbestandenTest, BsnRulesPerMediumAndRestoreOnFailure)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061980")).PersoonVeld(0, pveld::P_Achternaam, QStringLiteral("Jansen")).Herbereken();
    TStatusRegels status;
    TVerzendbestanden v(Dm(), status, {});
    Invoer(0, b_EDIrun) = 2;
    ZetPersoonVeld(0, pveld::p_BerichtID, QStringLiteral("012345678-02-21"));

    // Paper with an invalid BSN: this person is skipped without a word.
    ZetPersoonVeld(0, pveld::P_Sofi, QStringLiteral("12345678"));
    // Even for a skipped person the run moves on, from 2 to 3, and the reference with it from 02
    // to 03. The BSN of eight digits is stored back with a leading zero.
    ZetPersoonAntwoord(0, pantw::P_AangifteMedium, QStringLiteral("p"));
    v.MaakVerzendbestanden({true, false});
    EXPECT_EQ(Invoer(0, b_EDIrun), 3);
    EXPECT_EQ(PersoonVeld(0, pveld::p_BerichtID), QStringLiteral("012345678-03-21"));
    EXPECT_EQ(PersoonVeld(0, pveld::P_Sofi), QStringLiteral("012345678"));

    // Electronic with an invalid BSN: raised, and run 3 comes back.
    ZetPersoonAntwoord(0, pantw::P_AangifteMedium, QStringLiteral("d"));
    // 012345678 has nine digits but fails the eleven test: 8+14+18+20+20+18+14 is 112, less the
    // last digit 8 is 104, which is no multiple of 11.
    EXPECT_EQ(Fout([&] { v.MaakVerzendbestanden({true, false}); }),
              QStringLiteral("Jansen\r\nBSN niet correct (012345678)"));
    EXPECT_EQ(Invoer(0, b_EDIrun), 3);
    EXPECT_EQ(PersoonVeld(0, pveld::p_BerichtID), QStringLiteral("012345678-03-21"));

    // These media are refused when the file of one person is made, so that step is called
    // directly. For the empty medium *m is the closing zero, which picks the second text.
    for (const char* m : {"", "i"}) {
        ZetPersoonAntwoord(0, pantw::P_AangifteMedium, QLatin1String(m));
        EXPECT_EQ(Fout([&] { v.MaakVerzendbestandPersoon(0); }),
                  *m ? QStringLiteral("Verzending via DigiD vanaf IB2015 niet meer mogelijk")
                     : QStringLiteral("Aangiftemedium niet ingevuld"));
    }
    // The refusals above arrive as exceptions and the paper case stays silent, so the message hook
    // must not have been called at all.
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
}

TEST_P(VerzendbestandenTest, WaitingForApprovalWritesTheSendFileAndTheRecord)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061980")).PersoonVeld(0, pveld::P_Achternaam, QStringLiteral("Jansen")).Herbereken();
    // A BSN that passes the eleven test: 9+16+21+24+25+24+21+16 is 156, less 2 is 154, or 14 times
    // 11. Otherwise the electronic medium would raise an error before anything is written.
    ZetPersoonVeld(0, pveld::P_Sofi, QStringLiteral("123456782"));
    ZetPersoonAntwoord(0, pantw::P_AangifteMedium, QStringLiteral("d"));
    ZetAlgemeenAntwoord(aantw::JN_wachtOpAkkoordKlant, QStringLiteral("j"));
    ZetAlgemeenAntwoord(aantw::Antw_HoeAkkoordKlant, QStringLiteral("e"));
    // The computed assessment goes to the client's year row with today's
    // date and the medium.
    Invoer(0, b_PersoonID) = 5;
    QStringList opgeslagen;
    VerzendDiensten().slaBerekendeAanslagOp = [&](TTavDataModule&, int p, const QString& datum, const QString& medium,
                                                  bool bereken) {
        // Joins the arguments into one text, so that a single comparison checks both their values
        // and the number of calls. The bool is written as 1 or 0.
        opgeslagen << QStringLiteral("%1|%2|%3|%4").arg(p).arg(datum, medium).arg(bereken);
    };
    TStatusRegels status;
    TVerzendbestanden v(Dm(), status, {});
    v.MaakVerzendbestanden({true, false});
    // The hook refers to the local list opgeslagen, so it has to be gone before this test returns.
    VerzendDiensten().slaBerekendeAanslagOp = nullptr;
    EXPECT_EQ(opgeslagen, QStringList{QStringLiteral("0|%1|d|1").arg(Vandaag())});
    EXPECT_EQ(PersoonVeld(0, pveld::p_BerichtID), QStringLiteral("123456782-01-21"));
    const QString bestand = VerzendBestandsnaam(0);
    EXPECT_TRUE(bestand.startsWith(map.path())) << bestand.toStdString();
    QFile f(bestand);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << bestand.toStdString();
    EXPECT_TRUE(f.readAll().contains("xbrl"));
    const TVerzendStatusRec& rec = VerzendGegevens().VerzendStatusRecs[0];
    // Approval route "e" is recorded as 120. Status 10 goes with waiting for the client; without
    // that wait the record gets 100.
    EXPECT_EQ(rec.KlantAkkoordVia, 120);
    EXPECT_EQ(rec.VerzendStatus, 10);
    EXPECT_EQ(AlgemeenAntwoord(aantw::J_GereedVoorVerzending), QStringLiteral("j"));
}

// Declarant and partner share one run number; each gets a send file of his
// own that holds a well-formed XBRL instance.
TEST_P(VerzendbestandenTest, TwoPersonsGetOneRunAndAnInstanceEach)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061980")).Partner(QStringLiteral("01071982")).Herbereken();
    ASSERT_TRUE(AangifteMetPartner());
    const std::array<const char*, 2> bsn{"123456782", "111222333"};
    for (int p = 0; p <= 1; ++p) {
        ZetPersoonVeld(p, pveld::P_Sofi, QLatin1String(bsn[p]));
        ZetPersoonAntwoord(p, pantw::P_AangifteMedium, QStringLiteral("d"));
    }
    // Only the partner has a run here. The shared run follows the higher of the two, so both
    // persons go to 5 and not to 1 and 5.
    Invoer(1, b_EDIrun) = 4;
    ZetAlgemeenAntwoord(aantw::JN_wachtOpAkkoordKlant, QStringLiteral("j"));
    ZetAlgemeenAntwoord(aantw::Antw_HoeAkkoordKlant, QStringLiteral("a"));
    TStatusRegels status;
    TVerzendbestanden v(Dm(), status, {});
    v.MaakVerzendbestanden({true, true});
    for (int p = 0; p <= 1; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(Invoer(p, b_EDIrun), 5);
        EXPECT_EQ(PersoonVeld(p, pveld::p_BerichtID), QLatin1String(bsn[p]) + QStringLiteral("-05-21"));
        QFile f(VerzendBestandsnaam(p));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        QXmlStreamReader xml(&f);
        int elementen = 0;
        QString wortel;
        // Reads to the end, so that an error anywhere in the file is found. The counter is raised
        // only at a start element, because && stops earlier for other tokens, and the name is kept
        // for the first one, the root.
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && elementen++ == 0) wortel = xml.name().toString();
        // atEnd() is also true after a parse error, so the end of the loop alone does not prove a
        // well-formed file.
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_EQ(wortel, QStringLiteral("xbrl"));
        EXPECT_GT(elementen, 1);
        // The records refer to each other crosswise: person 0 holds the new 05 reference of person
        // 1 and the other way round.
        EXPECT_EQ(VerzendGegevens().VerzendStatusRecs[p].PartnerGUID, PersoonVeld(1 - p, pveld::p_BerichtID));
    }
}

IB_DB_TESTS(VerzendbestandenTest);

// The pair says who gets a file: one true gives the singular text, two the plural. The storage
// area "/m" is passed in the second case too, but shows up only where a report was made.
TEST(VerzendResultaatTekst, OneOrTwoPersonsWithReports)
{
    EXPECT_EQ(VerzendResultaatTekst({true, false}, false, true, QString(), false),
              QStringLiteral("Het verzendbestand is aangemaakt\r\n\r\nWacht met inzenden tot akkoord klant"));
    EXPECT_EQ(VerzendResultaatTekst({true, true}, false, false, QStringLiteral("/m"), true),
              QStringLiteral("De verzendbestanden zijn aangemaakt\r\n\r\nNadat de klant akkoord heeft gegeven wordt "
                             "de aangifte \r\nin de Communicatie Module geplaatst"));
    EXPECT_TRUE(VerzendResultaatTekst({false, true}, true, false, QStringLiteral("/m"), false)
                    .startsWith(QStringLiteral("Het verzendbestand en het verzendverslag zijn aangemaakt.\r\n\r\n"
                                               "Verzendverslag: \t\r\nOpslaggebied: \t/m")));
}

// Version 0.0 stands for a module that is not present and gives no message. The bound itself,
// 13.3, is enough; 13.2 is refused.
TEST(ZendvalkTeOudMelding, OnlyAPresentModuleBelowThirteenThreeStopsTheSend)
{
    EXPECT_EQ(ZendvalkTeOudMelding(13.2L),
              QStringLiteral("U heeft minimaal versie 13.3 van \r\nZendvalk nodig. \r\nU heeft versie 13.2.\r\n"
                             "Er worden géén verzendbestanden aangemaakt."));
    for (long double versie : {0.0L, 13.3L, 13.31L, 14.0L}) EXPECT_TRUE(ZendvalkTeOudMelding(versie).isEmpty()) << double(versie);
}

}  // namespace
