// Placing or recording a person's send by its medium, the send report as a
// database document, a refused report and the withdrawal of an earlier send.
#include "shell/verzendplaatsing.h"

#include "calc/invoernummers.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "database/codetabellen.h"
#include "database/documenten.h"
#include "database/klanten.h"
#include "database/modulestaat.h"
#include "database/aangifteinfo.h"
#include "database/tests/dbtestfixture.h"
#include "database/tests/klantmetaangifte.h"
#include "database/tavdataset.h"
#include "foundation/errormessage.h"
#include "foundation/hoofdvensterdiensten.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "returndoc/verzendgegevens.h"
#include "shell/statusregels.h"
#include "shell/verzenddiensten.h"
#include "shell/verzendmedium.h"
#include "testsupport/testaangifte.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <vector>

namespace {

// The refusal acts on real files, so it runs against a temporary folder set as the send folder.
TEST(VerzendPlaatsing, ReportKindAndRefusedReport)
{
    // The extension decides the kind and its case does not matter. A bare "pdf" without a dot has
    // no extension, so it ends up as RTF-tekst like the .RTF file.
    EXPECT_EQ(VerzendverslagSoort(QStringLiteral("x.PDF")), QStringLiteral("PDF_tekst"));
    EXPECT_EQ(VerzendverslagSoort(QStringLiteral("x.pdf")), QStringLiteral("PDF_tekst"));
    EXPECT_EQ(VerzendverslagSoort(QStringLiteral("x.RTF")), QStringLiteral("RTF-tekst"));
    EXPECT_EQ(VerzendverslagSoort(QStringLiteral("pdf")), QStringLiteral("RTF-tekst"));

    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061980"));
    QTemporaryDir map;
    ZetVerzendbestandenMap(map.path());
    QFile f(QDir(map.path()).filePath(QStringLiteral("012345678-03-21.pdf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Closed before the refusal, because Windows does not let a file be renamed or removed while
    // this handle is open.
    f.close();
    // The name is set with a path that climbs out of the folder, yet the file that changes below
    // is the one inside map: the last part of the path counts, the folders before it do not.
    ZetVerzendverslagBestand(0, QStringLiteral("../../012345678-03-21.pdf"));
    KeurVerzendverslagAf(0);
    EXPECT_FALSE(f.exists());
    EXPECT_TRUE(QFile::exists(QDir(map.path()).filePath(QStringLiteral("AFGEKEURD-012345678-03-21.pdf"))));
    // The report name is program-wide state and would otherwise carry over into the next test.
    ResetVerzendgegevens();
}

// Fixture on the full test database with filled code tables, a current user and message boxes that
// are collected instead of shown.
class VerzendPersoonTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // checked here before Dm() is used.
        if (IsSkipped() || HasFatalFailure()) return;
        VulCodeTabellen(Dm());
        VoerUit(QStringLiteral("INSERT INTO TavGebruikers (ID, Gebruikersnaam, Naam, Flag) VALUES (7, 'g7', 'G', 1)"));
        // Matches the row inserted above, so the current user exists in TavGebruikers.
        ModuleStaat(Dm()).HuidigeGebruiker.ID = 7;
        // Answers each message with 1 at once, so no box waits for a click. The lambda holds this,
        // which ties it to the life of the fixture.
        FoutRoutineDiensten().toonMelding = [this](const QString& melding, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << melding;
            return 1;
        };
    }
    void TearDown() override
    {
        // Cleared while the fixture still exists; a later message would otherwise write to a
        // destroyed list.
        FoutRoutineDiensten().toonMelding = nullptr;
        VolledigeDbTest::TearDown();
    }
    QStringList meldingen;
};

TEST_P(VerzendPersoonTest, MediumDecidesTextStatusLineAndReportDocument)
{
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061980")).PersoonVeld(0, pveld::P_Achternaam, QStringLiteral("Jansen")).Herbereken();
    TTavDocumentRec hoofd;
    hoofd.Nieuw = true;
    hoofd.Bestandsnaam = QStringLiteral("jansen");
    hoofd.SoortDocument = QStringLiteral("PDF_tekst");
    hoofd.Blobtabel = QStringLiteral("Standaardopslagtabel");
    // Stored once before the loop; hoofd.ID then goes into each VerzendPersoon call.
    BergDocumentUitStream(Dm(), QByteArray("aangifte"), hoofd);
    // The three results vary separately: "a" stores the report without a status line, "g" and "p"
    // add a line, and "z" alone also sets the send date. An empty medium, "e" and "n" write
    // nothing here, but only the empty one returns an error text.
    const struct {
        const char* medium;
        const char* tekst;
        int status;  // 0: no line
        bool document;
        bool verzonden;  // the send date is set to today
    } gevallen[] = {
        {"", "Jansen - Fout: geen aangiftemedium gekozen", 0, false, false},
        {"a", "Jansen - Aangifte is eerder verzonden", 0, true, false},
        {"g", "Jansen - Aangifte niet verzenden", 6500, true, false},
        {"p", "Jansen - Inzenden op papier (Pdf-biljet)", 6000, true, false},
        {"z", "Jansen - Klant stuurt de aangifte zelf in.", 6600, true, true},
        {"e", "", 0, false, false},
        {"n", "", 0, false, false},
    };
    int verzonden = 0;
    // Counts the calls instead of setting a date. It refers to the local counter, so it is removed
    // after the loop.
    VerzendDiensten().zetVerzonddatumVandaag = [&](TTavDataModule&, int) { ++verzonden; };
    for (const auto& g : gevallen) {
        verzonden = 0;
        // A new client and return row per medium keep the queries below from finding rows of an
        // earlier case.
        const TavKlantenRec k = ibtest::NieuwePriveKlant(Dm());
        const TTavAangifteRec r = ibtest::NieuweAangifteRij(Dm(), k.ID, 500);
        Invoer(0, b_PersoonID) = k.ID;
        ZetPersoonAntwoord(0, pantw::P_AangifteMedium, QLatin1String(g.medium));
        ZetAlgemeenAntwoord(aantw::JN_Verzendverslag, QStringLiteral("j"));
        // The client ID makes the file name unique per case, and the upper-case extension must
        // still give PDF_tekst in the stored row.
        ZetVerzendverslagBestand(0, QStringLiteral("verslag-%1.PDF").arg(k.ID));
        // The report content is handed over in memory; the test makes no file of that name.
        VerzendGegevens().AfdrukStromen[0] = QByteArray("verslag");
        TStatusRegels status;
        EXPECT_EQ(VerzendPersoon(Dm(), status, 0, hoofd.ID), QLatin1String(g.tekst)) << g.medium;
        TTavDataSet regels(cursorsoort::Vooruit,
                           QStringLiteral("SELECT StatusCode FROM TavStatusRegel WHERE AangifteID = %1").arg(r.ID));
        // Eof is tested first, so a return without a line reads as 0, the table's mark for no
        // line.
        EXPECT_EQ(regels.Eof() ? 0 : regels.Waarde(QStringLiteral("StatusCode")).toInt(), g.status) << g.medium;
        TTavDataSet docs(cursorsoort::Vooruit,
                         QStringLiteral("SELECT SoortDocument FROM TavDocumenten WHERE Bestandsnaam = 'verslag-%1.PDF'").arg(k.ID));
        EXPECT_EQ(!docs.Eof(), g.document) << g.medium;
        EXPECT_EQ(verzonden, g.verzonden ? 1 : 0) << g.medium;
        if (!docs.Eof()) {
            EXPECT_EQ(docs.Waarde(QStringLiteral("SoortDocument")).toString(), QStringLiteral("PDF_tekst"));
        }
    }
    VerzendDiensten().zetVerzonddatumVandaag = nullptr;
    // Holds for the empty medium too: its error comes back as the returned text, not as a message
    // box.
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
    VerzendGegevens() = TVerzendGegevens();
    ResetVerzendgegevens();
}

// A converted return writes 2100 for both persons; a declarant taken over
// from the older program then also gets its lines: with a send date the
// line of the medium on that date, without one the start line.
TEST_P(VerzendPersoonTest, StatusNaConversie)
{
    // With status 2050 the declarant has medium "p" and a send date and gets 6400 after 2100; the
    // partner has no date and gets 3000. With 2000 both stop at 2100.
    const struct {
        int eerdereStatus;
        std::vector<int> aangever, partner;
    } gevallen[] = {
        {2050, {2100, 6400}, {2100, 3000}},
        {2000, {2100}, {2100}},
    };
    for (const auto& g : gevallen) {
        ibtest::TTestAangifte a;
        a.Aangever(QStringLiteral("01061980")).Partner(QStringLiteral("01061982")).Herbereken();
        // Global flag, set back to false at the end of the test.
        BerekeningsvariantGegevens().SituatieCompleet = true;
        std::array<int32_t, 2> aangifte{};
        for (int p = 0; p < 2; ++p) {
            const TavKlantenRec k = ibtest::NieuwePriveKlant(Dm());
            const TTavAangifteRec r = ibtest::NieuweAangifteRij(Dm(), k.ID, 200);
            Invoer(p, b_PersoonID) = k.ID;
            aangifte[p] = r.ID;
        }
        // Medium and date are set for person 0 only, which is what makes the two expected lists
        // differ.
        ZetPersoonAntwoord(0, pantw::P_AangifteMedium, QStringLiteral("p"));
        ZetPersoonVeld(0, pveld::p_DatumAfmeldenUitstel, QStringLiteral("01052022"));
        TStatusRegels status;
        // Only the declarant's slot is filled, yet the partner's lines depend on it as well.
        status.HuidigeStatus[0] = static_cast<qint16>(g.eerdereStatus);
        StatusNaConversie(Dm(), status);
        for (int p = 0; p < 2; ++p) {
            // Sorted by ID, so comparing the lists also checks that 2100 was written first.
            TTavDataSet regels(cursorsoort::Vooruit,
                               QStringLiteral("SELECT StatusCode, Datum FROM TavStatusRegel WHERE AangifteID = %1 ORDER BY ID")
                                   .arg(aangifte[p]));
            std::vector<int> codes;
            for (; !regels.Eof(); regels.Next()) {
                codes.push_back(regels.Waarde(QStringLiteral("StatusCode")).toInt());
                // The line carries the stored date, 01052022 read as day, month, year, and not the
                // day of the conversion.
                if (codes.back() == 6400) {
                    EXPECT_EQ(regels.Waarde(QStringLiteral("Datum")).toDate(), QDate(2022, 5, 1));
                }
            }
            EXPECT_EQ(codes, p == 0 ? g.aangever : g.partner) << g.eerdereStatus << " persoon " << p;
        }
        EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
    }
    BerekeningsvariantGegevens().SituatieCompleet = false;
}

// TEST_P bodies run only once the suite is instantiated, which happens here.
IB_DB_TESTS(VerzendPersoonTest);

}  // namespace
