// The document list window driven as a user would: the buttons of its modes,
// releasing the chosen claimed documents, choosing one, and OK on an empty list.
#include "controls/tavdblijstform.h"
#include "database/documentclaims.h"
#include "database/documenten.h"
#include "database/modulestaat.h"
#include "database/tests/dbtestfixture.h"
#include "foundation/errormessage.h"
#include "shell/opendocumentdialog.h"
#include "shell/selectdocumentendialog.h"
#include "shell/tests/modaalantwoord.h"
#include "testsupport/veldinvoer.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QLineEdit>
#include <QTableWidget>

namespace {

// Calls the first-show step directly, so a test can set up the list and go on to click its
// buttons. The tests ask isHidden(), which tells whether a widget was itself hidden, whatever the
// state of the window around it.
class TestLijst : public TdlgOpenDocument {
public:
    // The dialog gets the address of the record and writes to it on later clicks, so rec must
    // outlive the clicks that a test makes.
    void Toon(TOpenDocumentRec& rec) { EersteKeerGetoond(&rec); }
};

class OpenDocumentDialogTest : public ibtest::VolledigeDbTest {
protected:
    void SetUp() override
    {
        VolledigeDbTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so without this
        // return the lines below would use a database that was not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        if (IsPostgres()) Dm().ConStrInfo().Authenticatie = dbauth::Geen;
        // Each message is recorded in order and answered with Yes, so a confirmation lets the
        // action go on without a box waiting for a user.
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return mr::Yes;
        };
        // The same user number with which the release test claims its documents.
        ModuleStaat(Dm()).HuidigeGebruiker.ID = 1;
    }
    void TearDown() override
    {
        // The message hook captures this fixture, so it is taken away before the fixture goes.
        HerstelFoutRoutineDiensten();
        VolledigeDbTest::TearDown();
    }
    // Stores a small document and answers its ID, which the storing call fills in on rec.
    qint64 Document(const QString& naam)
    {
        TTavDocumentRec rec;
        rec.Bestandsnaam = naam;
        rec.SoortDocument = QStringLiteral("Bswkvk9661");
        BergDocumentUitStream(Dm(), "inhoud", rec);
        return rec.ID;
    }
    QStringList meldingen;
};

TEST_P(OpenDocumentDialogTest, VrijgevenVanGekozenDocumenten)
{
    qint64 houder = 0;
    const qint64 a = Document(QStringLiteral("a.A22a"));
    const qint64 b = Document(QStringLiteral("b.A22a"));
    Document(QStringLiteral("vrij.A22a"));
    // Two of the three documents are claimed; "vrij.A22a" stays free and so must be missing from
    // the list.
    ASSERT_TRUE(LockDocument(Dm(), a, 1, houder));
    ASSERT_TRUE(LockDocument(Dm(), b, 1, houder));

    TOpenDocumentRec rec;
    rec.VrijgeefModus = true;
    rec.Caption = QStringLiteral("Vrijgeven aangiften");
    TestLijst lijst;
    lijst.Toon(rec);
    EXPECT_EQ(lijst.windowTitle(), QStringLiteral("Vrijgeven aangiften"));
    EXPECT_EQ(lijst.bbTerugplaatsen->text(), QStringLiteral("Vrijgeven"));
    EXPECT_FALSE(lijst.bbTerugplaatsen->isHidden());
    // The list's Enter item names what Enter does here.
    ASSERT_FALSE(lijst.Lijst->PopupMenu()->actions().isEmpty());
    EXPECT_EQ(lijst.Lijst->PopupMenu()->actions().first()->text(), QStringLiteral("Vrijgeven..."));
    EXPECT_TRUE(lijst.bbOk->isHidden());
    EXPECT_FALSE(lijst.bbSluiten->isHidden());
    EXPECT_TRUE(lijst.bbHelp->isHidden());
    ASSERT_EQ(lijst.Lijst->RijAantal(), 2);  // only the claimed ones
    EXPECT_EQ(lijst.StatusAantal->text(), QStringLiteral("2 documenten"));

    // Rows count from 0, so row 1 is the second claimed document, b; a must stay claimed and
    // listed.
    lijst.Lijst->selectRow(1);
    lijst.bbTerugplaatsen->click();
    // First the question, answered Yes by the hook, then the report of what was released.
    ASSERT_EQ(meldingen.size(), 2);
    EXPECT_EQ(meldingen.at(0), QStringLiteral("Weet u zeker dat u de geselecteerde \r\ndocumenten wilt vrijgeven?"));
    EXPECT_EQ(meldingen.at(1), QStringLiteral("De volgende documenten zijn vrijgegeven: \r\nb.A22a"));
    ASSERT_EQ(lijst.Lijst->RijAantal(), 1);
    EXPECT_EQ(lijst.Lijst->Waarde(0, QStringLiteral("Bestandsnaam")).toString(), QStringLiteral("a.A22a"));
    TTavDocumentRec na;
    // Reads the document back from the database, so the release is checked there and not just in
    // the list; 0 means that nobody holds the claim.
    ASSERT_TRUE(GetDocument(Dm(), b, na, true));
    EXPECT_EQ(na.LockGebruikerID, 0);
}

TEST_P(OpenDocumentDialogTest, KiezenEnLegeLijst)
{
    const qint64 a = Document(QStringLiteral("abc.A22a"));
    TOpenDocumentRec rec;
    rec.SelecteerModus = true;
    // Matches nothing in "abc.A22a", so the window starts with an empty list.
    rec.FilterBestandsnaam = QStringLiteral("xyz");
    TestLijst lijst;
    lijst.Toon(rec);
    EXPECT_FALSE(lijst.bbOk->isHidden());
    EXPECT_TRUE(lijst.bbSluiten->isHidden());
    EXPECT_FALSE(lijst.bbFilterUit->isHidden());
    EXPECT_EQ(lijst.StatusZoek->text(), QStringLiteral("Zoekvoorwaarden: Naam=xyz;"));
    lijst.bbOk->click();
    // Comparing the whole list also proves that this is the only message so far; the record keeps
    // document 0.
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("Geen document geselecteerd!")});
    EXPECT_EQ(rec.DocumentID, 0);

    // Switching the filter off clears it in the caller's record too and fills the list again. The
    // OK that follows takes the one row without the test selecting it.
    lijst.bbFilterUit->click();
    EXPECT_TRUE(rec.FilterBestandsnaam.isEmpty());
    ASSERT_EQ(lijst.Lijst->RijAantal(), 1);
    lijst.bbOk->click();
    EXPECT_EQ(rec.DocumentID, a);
    EXPECT_EQ(rec.Bestandsnaam, QStringLiteral("abc.A22a"));
    EXPECT_EQ(lijst.result(), 1);
}

// The search's dates are typed as a date is typed elsewhere: "1-7-2021" is
// 1 July and filters so. A date that does not exist keeps the search open
// with a message naming the field, instead of searching without it.
TEST_P(OpenDocumentDialogTest, ZoekdatumGetyptZoalsElkeDatum)
{
    TOpenDocumentRec rec;
    TestLijst dlg;
    dlg.Toon(rec);
    const auto typ = [](QLineEdit* veld, const char* tekst) { ibtest::TypInVeld(veld, QString::fromLatin1(tekst)); };
    int sluitingen = 0;
    // The answer is set up before the click on bbFilteren, because that click opens the modal
    // search window and comes back only once it is closed.
    Beantwoord<TdlgSelectDocumenten>([&](TdlgSelectDocumenten* zoek) {
        auto* sluiten = zoek->findChild<QPushButton*>(QStringLiteral("bbSluiten"));
        typ(zoek->GewijzigdVan, "32-13-2021");
        sluiten->click();
        // Counts the times the window is still open after the click on its close button: once, for
        // 32-13-2021.
        if (zoek->isVisible()) ++sluitingen;
        typ(zoek->GewijzigdVan, "1-7-2021");
        sluiten->click();
    });
    dlg.bbFilteren->click();
    EXPECT_EQ(sluitingen, 1);
    ASSERT_EQ(meldingen.size(), 1) << meldingen.join(u'|').toStdString();
    EXPECT_TRUE(meldingen.first().startsWith(QStringLiteral("Gewijzigd (van): "))) << meldingen.first().toStdString();
    // Day and month are padded to two digits and the dashes dropped: 1-7-2021 becomes 01072021.
    // The single message above shows that the second date raised none.
    EXPECT_EQ(rec.GewijzigdVan, QStringLiteral("01072021"));
}

IB_DB_TESTS(OpenDocumentDialogTest);

}  // namespace
