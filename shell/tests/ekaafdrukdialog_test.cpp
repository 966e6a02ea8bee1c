// Operations on the copies selected in a list: the question for more than one
// row, the refresh afterwards, the rows whose status could not change, and
// the print question's rows and explanation choice.
#include "controls/tavdblijstform.h"
#include "database/aangifteinfo.h"
#include "database/aanslagen.h"
#include "database/klanten.h"
#include "database/tests/klantmetaangifte.h"
#include "shell/ekaafdrukdialog.h"
#include "shell/tests/modaalantwoord.h"
#include "shell/tests/shelldbtest.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Runs the delete, status and print operations on rows selected in a plain list over TavEKA,
// without the alert dialog around it. SetUp stores three copies and builds the list; a test
// selects rows, sets an answer in antwoorden or for the print question, and calls the operation,
// then checks meldingen, the captured results and the database. The list queries the test
// database, so it is built after the base SetUp and dropped before the base TearDown.
class EkaSelectieTest : public ShellDbTest {
protected:
    void SetUp() override
    {
        ShellDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // arg fills all the %1 places at once, so copy 2 gets number 123456782V01 and name Klant
        // 2, and a test can tell rows apart by name.
        for (int id : {1, 2, 3})
            VoerUit(QStringLiteral("INSERT INTO TavEKA (ID, KlantID, Aanslagnummer, Trefnaam, Status, Flag) "
                                   "VALUES (%1, 0, '12345678%1V01', 'Klant %1', 1, 1)")
                        .arg(id));
        FoutRoutineDiensten().toonResultatenMetKop = [this](const QStringList& r, const QString& kop, const QString&) {
            resultaten = r;
            resultaatKop = kop;
        };
        lijst = std::make_unique<TTavDbLijst>();
        lijst->OnSetSQLStr = [](QString& sql) {
            // The filter on Flag is what makes a deleted copy drop out of the list once the query
            // runs again.
            sql = QStringLiteral("SELECT ID, Aanslagnummer, Trefnaam AS Naam FROM TavEKA WHERE Flag = 1");
        };
        lijst->StandaardSortering = QStringLiteral("ID");
        lijst->ZetKolommen({{QStringLiteral("ID"), 40, Qt::AlignRight, QStringLiteral("ID"), false},
                            {QStringLiteral("Aanslagnummer"), 120, Qt::AlignLeft, QStringLiteral("Aanslagnummer"), true},
                            {QStringLiteral("Naam"), 120, Qt::AlignLeft, QStringLiteral("Naam"), true}});
        lijst->resize(400, 300);
        lijst->Initialiseer();
        lijst->VoerQueryUit();
    }
    void TearDown() override
    {
        lijst.reset();
        ShellDbTest::TearDown();
    }
    int Rijen() { return lijst->RijAantal(); }
    std::unique_ptr<TTavDbLijst> lijst;
    QStringList resultaten;
    QString resultaatKop;
};

TEST_P(EkaSelectieTest, DeletingSeveralRowsAsksFirstOneRowDoesNot)
{
    ASSERT_EQ(Rijen(), 3);
    // An independent window starts hidden in Qt, so finding it not hidden at the end shows that an
    // operation given the button has shown it.
    QWidget knop;
    lijst->selectAll();
    antwoorden = {mr::No};
    VerwijderGeselecteerdeEKAs(*lijst, {&knop});
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("Weet u zeker dat u deze 3 kopieen van aanslagen verwijderen? ")});
    EXPECT_EQ(Rijen(), 3);

    meldingen.clear();
    lijst->clearSelection();
    lijst->GaNaarID(2);
    VerwijderGeselecteerdeEKAs(*lijst, {&knop});
    EXPECT_TRUE(meldingen.isEmpty());
    EXPECT_EQ(Rijen(), 2);  // the list ran its query again
    EXPECT_FALSE(knop.isHidden());
}

TEST_P(EkaSelectieTest, RowsWhoseStatusCouldNotChangeAreListed)
{
    // Copy 2's assessment belongs to a return at task 900: it keeps its status.
    const TavKlantenRec k = ibtest::NieuwePriveKlant(Dm());
    const TTavAangifteRec r = ibtest::NieuweAangifteRij(Dm(), k.ID, 900);
    // The chain runs from copy 2 through EkaID to this assessment and through AangifteID to the
    // return at task 900; copies 1 and 3 have no assessment.
    TAanslagRec a;
    a.KlantID = k.ID;
    a.Jaar = 2021;
    a.BelastingSoort = 110;
    a.EkaID = 2;
    a.AangifteID = r.ID;
    BergAanslag(Dm(), a);

    lijst->selectAll();
    antwoorden = {mr::Yes};
    WijzigStatusGeselecteerdeEKAs(*lijst, {}, 5);
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].startsWith(QStringLiteral("Wilt u van deze 3 kopieen van aanslagen de status wijzigen in '")));
    ASSERT_EQ(resultaten.size(), 1);
    EXPECT_TRUE(resultaten[0].endsWith(QStringLiteral("Klant 2")));
    EXPECT_EQ(resultaten[0].indexOf(QStringLiteral("Klant")), 25);
    TTavEKARec eka;
    // Copies 1 and 3 go from status 1 to 5 and copy 2 stays at 1: a refused row does not stop the
    // row after it.
    for (const auto& [id, status] : {std::pair{1, 5}, {2, 1}, {3, 5}}) {
        ASSERT_TRUE(GetEKA(Dm(), id, eka, nullptr));
        EXPECT_EQ(eka.Status, status) << id;
    }
}

TEST_P(EkaSelectieTest, PrintQuestionListsTheRowsAndCancelPrintsNothing)
{
    lijst->selectAll();
    QStringList getoond;
    // The answer is set up before the call, because the question is modal and holds up the
    // printing until it closes; the text is copied out while the dialog still exists.
    Beantwoord<TdlgVrgEKAAfdruk>([&](TdlgVrgEKAAfdruk* d) {
        getoond = d->Memo1->toPlainText().split(QLatin1Char('\n'));
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Afdrukken EKA's"));
        d->btnAnnuleren->click();
    });
    DrukGeselecteerdeEKAsAf(*lijst, {});
    ASSERT_EQ(getoond.size(), 3);
    EXPECT_TRUE(getoond[2].endsWith(QStringLiteral("Klant 3")));
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(QLatin1Char('\n')).toStdString();
    TTavEKARec eka;
    ASSERT_TRUE(GetEKA(Dm(), 1, eka, nullptr));
    EXPECT_FALSE(eka.Gelezen);
}

IB_DB_TESTS(EkaSelectieTest);

}  // namespace
