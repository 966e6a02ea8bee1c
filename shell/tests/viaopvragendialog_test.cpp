// The pre-filled-return request: the send and message it places, the
// refusals and questions on the stored authorisation, and the dialog's
// boxes by authorisation state (SQLite and PostgreSQL).
#include "calc/invoernummers.h"
#include "database/aanslagen.h"
#include "database/kantoren.h"
#include "database/klanten.h"
#include "shell/tests/shelldbtest.h"
#include "shell/viaopvragendialog.h"
#include "shell/viaverzoek.h"
#include "testsupport/testaangifte.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <memory>

namespace {

// Fixture with one client, Jansen, at a head office that has a trade-register number. The placing
// service is replaced, so a request ends in geplaatst, xml and brief, where the tests read it.
class ViaVerzoekTest : public ShellDbTest {
protected:
    void SetUp() override
    {
        ShellDbTest::SetUp();
        // Without this check a skipped or failed base SetUp would still go on to use the database.
        if (IsSkipped() || HasFatalFailure()) return;
        TTavKantoorRec kantoor;
        ASSERT_TRUE(GetKantoor(Dm(), GetHoofdkantoorID(Dm()), kantoor));
        // This number identifies the office in the message; the last step of WeigeringenEnVragen
        // empties it and is refused.
        kantoor.HandelsRegisterNummer = QStringLiteral("12345678");
        BergKantoor(Dm(), kantoor);
        jansen = Persoon(QStringLiteral("Jansen"), QStringLiteral("123456782"), kantoor.ID);
        // Stands in for the real placing: it keeps the record, joins the lines so that fragments
        // can be searched, and reports success by returning true.
        ViaDiensten().plaats = [this](TTavDataModule&, const TVerzendStatusRec& rec, const QStringList& xml,
                                      const QStringList& brief, QString&) {
            geplaatst = rec;
            this->xml = xml.join(QLatin1Char('\n'));
            this->brief = brief.join(QLatin1Char('\n'));
            return true;
        };
    }
    void TearDown() override
    {
        // Drops the lambda, which holds this, before the fixture goes away.
        ViaDiensten() = TViaDiensten();
        ShellDbTest::TearDown();
    }
    // Saves a new private client with its person and an empty address. The ID is read from the
    // record after SavePersoon, since a new client has none before.
    qint32 Persoon(const QString& achternaam, const QString& bsn, qint32 kantoor)
    {
        TavKlantenRec k;
        k.NieuweKlant = true;
        k.TypeKlant = QStringLiteral("p");
        k.Flag = 1;
        k.KantoorID = kantoor;
        TavPersonenRec p;
        p.NieuwPersoon = true;
        p.Achternaam = achternaam;
        p.SoFiNummer = bsn;
        TTavAdresRec a;
        a.Nieuw = true;
        SavePersoon(Dm(), k, p, a);
        return k.ID;
    }
    // Stores an authorisation for 2021 that fits the request in year, tax, service and office
    // number; tests vary the client's number and the state. The states used are 110 for rejected,
    // 120 for usable and 130 for withdrawn.
    void Machtiging(qint32 klant, const QString& nummer, int toestand, int muma = 0)
    {
        TTavSBAstatusRec r;
        r.KlantID = klant;
        r.Jaar = 2021;
        r.BelastingMiddel = 8;
        r.BelastingNummer = nummer;
        r.SBA_dienst = QStringLiteral("VIA_2021");
        r.HandelsRegisterNummer = QStringLiteral("12345678");
        r.MachtigingsToestand = toestand;
        r.MuMaStatus = muma;
        bergSBAstatus(Dm(), r);
    }
    qint32 jansen = 0;
    // KlantID stays 0 until the placing lambda runs, so 0 means that nothing was placed.
    TVerzendStatusRec geplaatst;
    QString xml, brief;
};

TEST_P(ViaVerzoekTest, GeplaatstVerzoekMetBerichtEnBrief)
{
    // State 120 with the client's own number goes through without a question, hence the empty
    // meldingen below.
    Machtiging(jansen, QStringLiteral("123456782"), 120);
    QString melding;
    ASSERT_TRUE(StuurVIAverzoek(Dm(), jansen, 2021, melding)) << melding.toStdString();
    EXPECT_EQ(melding, QStringLiteral("Opvraagverzoek VIA voor 123456782 gemaakt"));
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(geplaatst.KlantID, jansen);
    EXPECT_EQ(geplaatst.FiNummer, QStringLiteral("123456782"));
    EXPECT_EQ(geplaatst.Jaar, 2021);
    EXPECT_EQ(geplaatst.BelastingMiddel, 8);
    EXPECT_EQ(geplaatst.WelkProgramma, 113);
    EXPECT_EQ(geplaatst.VerzendMedium, QStringLiteral("d"));
    EXPECT_EQ(geplaatst.Runnummer, 1);
    EXPECT_EQ(geplaatst.VerzendStatus, 100);
    // Built from the client's number, "Haal_" and the service name: 123456782 + Haal_ + VIA_2021.
    EXPECT_EQ(geplaatst.BerichtGUID, QStringLiteral("123456782Haal_VIA_2021"));
    EXPECT_TRUE(xml.contains(QStringLiteral("<tns:machtiging xmlns:tns=\"") + ViaNamespace() + QStringLiteral("\">")));
    // The office appears as the authorised party under its HRN number and the client as the
    // represented one under PersNr. Only the presence of each fragment is checked, not the order.
    for (const char* deel : {"<tns:identiteitGemachtigde>", "<tns:nummer>12345678</tns:nummer>", "<tns:type>HRN</tns:type>",
                             "<tns:identiteitVertegenwoordigde>", "<tns:nummer>123456782</tns:nummer>",
                             "<tns:type>PersNr</tns:type>", "<tns:dienst>VIA_2021</tns:dienst>"})
        EXPECT_TRUE(xml.contains(QLatin1String(deel))) << deel;
    EXPECT_TRUE(brief.contains(QStringLiteral("Opvragen vooraf ingevulde aangifte")));
    EXPECT_TRUE(brief.contains(QStringLiteral("Handelsregisternummer")));
}

// The steps build on one another: first no authorisation, then a rejected one, then the same row
// made usable under another number, and last an office without its number.
TEST_P(ViaVerzoekTest, WeigeringenEnVragen)
{
    QString melding;
    // Client 0 is refused without a text, unlike a client whose authorisation is not found.
    EXPECT_FALSE(StuurVIAverzoek(Dm(), 0, 2021, melding));
    EXPECT_TRUE(melding.isEmpty());
    EXPECT_FALSE(StuurVIAverzoek(Dm(), jansen, 2021, melding));
    EXPECT_EQ(melding, QStringLiteral("Machtigingsverzoek voor Jansen niet gevonden"));

    // A rejected authorisation asks; No places nothing.
    Machtiging(jansen, QStringLiteral("123456782"), 110);
    // Answers the question that a rejected authorisation raises.
    antwoorden = {mr::No};
    EXPECT_FALSE(StuurVIAverzoek(Dm(), jansen, 2021, melding));
    EXPECT_EQ(melding, QStringLiteral("Uw machtigingsverzoek voor het ophalen van de VIA is afgekeurd"));
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].endsWith(QStringLiteral("Wilt u toch een VIA proberen op te halen voor Jansen? ")));
    EXPECT_EQ(geplaatst.KlantID, 0);

    // Stored under another number: asked, and on Yes the row takes the
    // client's number and the request is placed.
    meldingen.clear();
    // Changes the existing row, so the number is now the only difference. The question still lists
    // both pairs, which is why VIA_2021 <> VIA_2021 appears in it.
    VoerUit(QStringLiteral("UPDATE TavSBAstatus SET BelastingNummer = '111222333', MachtigingsToestand = 120"));
    EXPECT_TRUE(StuurVIAverzoek(Dm(), jansen, 2021, melding)) << melding.toStdString();
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].startsWith(
        QStringLiteral("Gegevens in opgeslagen VIA-machtiging wijken af: \r\n111222333 <> 123456782\r\nVIA_2021 <> VIA_2021")));
    TTavSBAstatusRec rec;
    // Read back from the database to show that the correction was stored and not just used for
    // this request.
    ASSERT_TRUE(GetSBAstatus(Dm(), jansen, 8, 2021, rec));
    EXPECT_EQ(rec.BelastingNummer, QStringLiteral("123456782"));
    EXPECT_EQ(geplaatst.KlantID, jansen);

    // Without the office's trade-register number nothing is placed.
    VoerUit(QStringLiteral("UPDATE TavKantoren SET HandelsRegisterNummer = ''"));
    // The authorisation was put right in the step above, so the missing office number is the only
    // reason left to refuse.
    EXPECT_FALSE(StuurVIAverzoek(Dm(), jansen, 2021, melding));
    EXPECT_TRUE(melding.startsWith(QStringLiteral("Het HandelsRegisterNummer is niet aanwezig")));
}

TEST_P(ViaVerzoekTest, DialoogToontRedenPerPersoon)
{
    EXPECT_EQ(ViaMachtigingReden(true, 95), QStringLiteral("Het machtigingsproces is nog niet afgerond"));
    EXPECT_EQ(ViaMachtigingReden(true, 100), QStringLiteral("De machtiging is nog niet geactiveerd"));
    EXPECT_EQ(ViaMachtigingReden(true, 7), QStringLiteral("Het machtigingsverzoek is niet verzonden"));

    auto aangifte = std::make_unique<ibtest::TTestAangifte>();
    aangifte->Aangever(QStringLiteral("01061980")).PersoonVeld(0, 10021, QStringLiteral("Jansen"));
    // Ties the declarant to the stored client, whose authorisation the dialog looks up.
    aangifte->Invoer(0, b_PersoonID, jansen);
    {
        // No record, no partner: only the declarant's box, switched off.
        TdlgViaOpvragen d;
        // isVisible is false for every child of a window that is not shown, so without this the
        // partner check would pass for any state.
        d.show();
        EXPECT_FALSE(d.cbxAangever->isEnabled());
        EXPECT_EQ(d.LRedenAang->text(), QStringLiteral("Geen machtiging aanwezig"));
        EXPECT_FALSE(d.cbxEchtgenoot->isVisible());
        // With no box that can be chosen there is nothing to request, so the button stays off.
        EXPECT_FALSE(d.btnAanmaken->isEnabled());
    }
    Machtiging(jansen, QStringLiteral("123456782"), 130);
    {
        // A new dialog per state. This one is not shown, yet its label is filled, so the state is
        // read during construction.
        TdlgViaOpvragen d;
        EXPECT_FALSE(d.cbxAangever->isEnabled());
        EXPECT_EQ(d.LRedenAang->text(), QStringLiteral("De machtiging is ingetrokken"));
    }
    VoerUit(QStringLiteral("UPDATE TavSBAstatus SET MachtigingsToestand = 120"));
    TdlgViaOpvragen d;
    d.show();
    EXPECT_EQ(d.cbxAangever->text(), QStringLiteral("Jansen"));
    // A usable authorisation ticks the box by itself; the test never clicks it.
    ASSERT_TRUE(d.cbxAangever->isChecked());
    ASSERT_TRUE(d.btnAanmaken->isEnabled());
    // The click runs the whole request through to the replaced placing service before it returns,
    // so the result can be checked directly.
    d.btnAanmaken->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(geplaatst.KlantID, jansen);
}

// Runs each TEST_P above once per database; without it none of them would run.
IB_DB_TESTS(ViaVerzoekTest);

}  // namespace
