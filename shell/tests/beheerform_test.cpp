// The classic file manager window: the management mode's question about the
// storage folder on closing, the new-name dialog's character check, the
// deletion of a selected return, and the returns a conversion run takes.
#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"
#include "shell/fileform.h"
#include "shell/serieafdrukdialog.h"
#include "shell/openaangifte.h"
#include "shell/tests/modaalantwoord.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Drives the file manager window, its rename dialog and the series print dialog through clicks,
// key presses and direct calls, then checks the results, the messages and the files on disk. The
// fixture replaces the global message routine by one that stores the text in meldingen and returns
// antwoord, so a test sets antwoord before the action that asks. Tests that open the window work
// in temporary folders and set HuidigeMap() before constructing it, because the window takes its
// starting folder from there. TearDown removes the routine again, since it points into the fixture
// object.
class BeheerFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return antwoord;
        };
        HerstelOpenAangifte();
    }
    void TearDown() override
    {
        FoutRoutineDiensten().toonMelding = nullptr;
        HerstelOpenAangifte();
    }
    // Makes an empty file, or empties one that exists, as WriteOnly truncates. The function must
    // return void for ASSERT_TRUE to compile, and a failure there leaves this helper only; the
    // calling test runs on with the failure recorded.
    static void Leeg(const QString& pad)
    {
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QStringList meldingen;
    int antwoord = mr::Yes;
};

TEST_F(BeheerFormTest, SluitenInAndereMapVraagtEerst)
{
    QTemporaryDir oud, nieuw;
    HuidigeMap() = oud.path();
    {
        TfrmFile venster(nullptr, 0, 0);
        venster.show();
        EXPECT_EQ(venster.Map(), oud.path() + QLatin1Char('/'));
        EXPECT_TRUE(venster.bbKopieer->isVisibleTo(&venster));
        EXPECT_FALSE(venster.bbConverteren->isVisibleTo(&venster));
        // The window now stands in another folder than HuidigeMap(), which is the condition for
        // the question on closing. The answer has to be set before reject(), as the question is
        // asked inside that call.
        venster.ZetMap(nieuw.path());
        antwoord = mr::No;
        venster.reject();
    }
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_EQ(meldingen[0], QStringLiteral("Opslaggebied aangiften dit jaar wijzigen van \r\n") + oud.path() +
                                QStringLiteral("\r\nnaar\r\n") + nieuw.path() + QStringLiteral(" ?"));
    EXPECT_EQ(HuidigeMap(), oud.path());

    // After the refusal HuidigeMap() still holds the old folder, so a new window starts there and
    // the same change of folder raises the question again, now answered with Yes.
    TfrmFile venster(nullptr, 0, 0);
    venster.show();
    venster.ZetMap(nieuw.path());
    antwoord = mr::Yes;
    venster.reject();
    EXPECT_EQ(HuidigeMap(), nieuw.path());
}

TEST_F(BeheerFormTest, NieuweNaamMetVerbodenTekenBlijftOpen)
{
    TfrmRename d;
    d.show();
    d.edRename->setText(QStringLiteral("jan:sen"));
    d.bbOk->click();
    // The click has been handled completely when click() returns, so the refusal can be checked at
    // once. The same dialog is then used again, which shows that a refused name does not spoil a
    // later good one.
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].startsWith(QStringLiteral("De volgende tekens zijn niet toegestaan:\n\r")));
    d.edRename->setText(QStringLiteral("jansen"));
    d.bbOk->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(BeheerFormTest, VerwijderenEnConversieKeuze)
{
    QTemporaryDir map;
    // Three files give two rows: the name ending in $ marks vorig.A21a as in use and gets no row
    // of its own.
    for (const char* naam : {"oud.A21a", "vorig.A21a", "vorig.A21$"}) Leeg(map.filePath(QLatin1String(naam)));
    HuidigeMap() = map.path();
    // Conversion from last year's files: the folder comes from the setting
    // of the program, here the current one.
    TfrmFile venster(nullptr, 1, 0);
    venster.show();
    venster.ZetMap(map.path());
    ASSERT_EQ(venster.Lijst().Aantal(), 2);
    // In use, but selectable outside the management mode.
    EXPECT_FALSE(venster.Lijst().Rij(1).Uitgeschakeld);

    // Nothing is selected yet. The check below uses value(0), which gives an empty string when no
    // message came, so a missing message fails the comparison instead of reading outside the list.
    venster.bbConverteren->click();
    EXPECT_EQ(meldingen.value(0), QStringLiteral("Er zijn geen converteerbare aangiften geselecteerd"));

    venster.sgLijstOverzicht->selectRow(0);
    // The handler accepts a dialog of the general type QDialog, so it looks at the object name and
    // confirms just frmMemo.
    Beantwoord<QDialog>([](QDialog* memo) {
        if (memo->objectName() == QLatin1String("frmMemo")) memo->accept();
    });
    venster.Verwijderen();
    EXPECT_FALSE(QFileInfo::exists(map.filePath(QStringLiteral("oud.A21a"))));
    ASSERT_EQ(venster.Lijst().Aantal(), 1);

    // Only vorig.A21a is left, so selecting all rows gives one path. It is converted although it
    // is in use, which the enabled row above already allowed.
    venster.sgLijstOverzicht->selectAll();
    venster.bbConverteren->click();
    EXPECT_EQ(venster.result(), QDialog::Accepted);
    EXPECT_EQ(venster.GekozenBestanden, QStringList{QDir(map.path()).filePath(QStringLiteral("vorig.A21a"))});
}

// F1 in the list opens the help of the window's mode, by its keyword or
// else by its help context, as the help button does; Alt+F12 asks to print
// an image of the window and leaves it open.
TEST_F(BeheerFormTest, F1HelpEnAltF12AfdrukPerModus)
{
    QTemporaryDir map;
    HuidigeMap() = map.path();
    QStringList help;
    // Both hooks write to one list, the context number as text, so a single table column can hold
    // either a keyword or a number such as "2004".
    HelpDiensten().toonOnderwerp = [&help](const QString& o) { help << o; };
    HelpDiensten().toonContext = [&help](int c) { help << QString::number(c); };
    const struct {
        int modus, subModus;
        const char* help;
    } gevallen[] = {{1, 0, "2004"}, {1, 3, "2004"}, {4, 0, "Bestandsbeheer_database"},
                    {0, 0, "2021"}, {2, 0, "MeerdereVerzendbestandenClassic"}, {3, 0, "2005"}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::to_string(g.modus) + "/" + std::to_string(g.subModus));
        TfrmFile venster(nullptr, g.modus, g.subModus);
        venster.show();
        help.clear();
        QTest::keyClick(venster.sgLijstOverzicht, Qt::Key_F1);
        venster.bbHelp->click();
        // F1 and the help button must each add the same entry once, hence a list of two equal
        // texts. The list is cleared per case before the two actions.
        EXPECT_EQ(help, QStringList(2, QLatin1String(g.help)));
        meldingen.clear();
        antwoord = mr::Cancel;
        QTest::keyClick(venster.sgLijstOverzicht, Qt::Key_F12, Qt::AltModifier);
        ASSERT_EQ(meldingen.size(), 1);
        EXPECT_TRUE(meldingen[0].startsWith(QStringLiteral("Afdruk scherm naar ")));
        EXPECT_TRUE(venster.isVisible());
    }
    HerstelHelpDiensten();
}

// The series print starts with a part or a letter template, not without.
TEST_F(BeheerFormTest, SerieAfdrukAlleenMetOnderdeelOfTekst)
{
    TdlgSerieAfdruk d;
    d.show();
    EXPECT_FALSE(d.eDatum->isEnabled());
    d.bbStart->click();
    EXPECT_TRUE(d.isVisible());
    // A template name alone satisfies the start check; the test makes no such file. Keuze() then
    // reports no parts, a mask of 0.
    d.ZetSjablonen({QStringLiteral("/tmp/brief.rtf")});
    d.bbStart->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.Keuze().Onderdelen, 0u);

    TdlgSerieAfdruk a;
    a.show();
    a.cbAangifte->setChecked(true);
    EXPECT_TRUE(a.eDatum->isEnabled());
    a.cbRapport->setChecked(true);
    a.bbStart->click();
    EXPECT_EQ(a.result(), QDialog::Accepted);
    // Onderdelen is a bit mask in which the number of a part is its bit position, so two ticked
    // parts give two bits joined with OR.
    EXPECT_EQ(a.Keuze().Onderdelen, (1u << onderdeel::Aangifte) | (1u << onderdeel::Rapport));
}

// Copying leaves the return in its folder; moving takes it along, but not
// into the folder it is in.
TEST_F(BeheerFormTest, KopierenEnVerplaatsen)
{
    QTemporaryDir map, doel;
    Leeg(map.filePath(QStringLiteral("jan.A22a")));
    HuidigeMap() = map.path();
    TfrmFile venster(nullptr, 0, 0);
    venster.show();
    QString gekozen = doel.path();
    // The chooser takes its answer from gekozen by reference. Assigning gekozen later therefore
    // changes the next answer without setting the hook again.
    venster.MapKiezer = [&gekozen](const QString&, QString& m) {
        m = gekozen;
        return true;
    };
    ASSERT_EQ(venster.Lijst().Aantal(), 1);
    venster.sgLijstOverzicht->selectRow(0);
    venster.Kopieren();
    EXPECT_TRUE(QFileInfo::exists(doel.filePath(QStringLiteral("jan.A22a"))));
    ASSERT_EQ(venster.Lijst().Aantal(), 1);

    gekozen = map.path();
    venster.sgLijstOverzicht->selectRow(0);
    venster.Verplaatsen();
    EXPECT_EQ(meldingen.value(0), QStringLiteral("Bestanden staan al in ") + map.path());
    EXPECT_TRUE(QFileInfo::exists(map.filePath(QStringLiteral("jan.A22a"))));

    gekozen = doel.path();
    venster.sgLijstOverzicht->selectRow(0);
    venster.Verplaatsen();
    EXPECT_FALSE(QFileInfo::exists(map.filePath(QStringLiteral("jan.A22a"))));
    // The copy made earlier already occupies jan.A22a in the target folder, so the moved return
    // gets the name "jan - Kopie" instead of overwriting it.
    EXPECT_TRUE(QFileInfo::exists(doel.filePath(QStringLiteral("jan - Kopie.A22a"))));
    EXPECT_EQ(venster.Lijst().Aantal(), 0);
}

}  // namespace
