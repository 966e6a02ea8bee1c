/*
 * Runs the database list against a small table and checks what the user sees: sorting, the kept
 * row, searching, columns, export, keys and reading in chunks. A test makes a list with
 * MaakLijst(), sets options where needed and calls show(), which runs the query. Settings go to a
 * temporary ini file, and messages to a hook that records them and returns a preset answer, so
 * nothing waits for a user. A second list in the same test has the same object name and so finds
 * what the first one stored.
 */
#include "controls/dblijstzoekendialog.h"
#include "controls/persoonlijkeinstellingen.h"
#include "controls/tavdblijstform.h"
#include "controls/zetkolommendialog.h"
#include "database/tests/dbtestfixture.h"
#include "foundation/errormessage.h"
#include "foundation/tavinifile.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>
#include <QWheelEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Holds the table, settings file and message hook the tests share. The hooks capture this, so
// TearDown() must reset them before the members go away.
class DbLijstTest : public ibtest::DbTest {
protected:
    void SetUp() override
    {
        ibtest::DbTest::SetUp();
        // A fatal assertion or a skip in the base SetUp() only leaves that function, so this check
        // keeps the SQL below from running after a failed start.
        if (HasFatalFailure() || IsSkipped()) return;
        VoerUit(QStringLiteral("CREATE TABLE Lijst (ID INTEGER, Naam %1, Nummer INTEGER, Datum DATE)").arg(TekstKolom(40)));
        // The tests lean on these values: IDs 1 and 4 share a date, ID 3 has none, "Jansen" and
        // "Janssen" both begin with "ja", and "de Jager" has "jag" only in the middle.
        const char* rijen[] = {"(1, 'de Jager', 30, '2021-02-01')", "(2, 'Jansen', 10, '2021-03-05')",
                               "(3, 'Bakker', 20, NULL)", "(4, 'Janssen', 40, '2021-02-01')"};
        for (const char* r : rijen) VoerUit(QStringLiteral("INSERT INTO Lijst VALUES ") + QLatin1String(r));
        ini = std::make_unique<TTavIniFile>(tmp.filePath(QStringLiteral("gebruiker.ini")));
        PersoonlijkeInstellingenDiensten().gebruikersInstellingen = [this] { return ini.get(); };
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return antwoord;
        };
    }
    void TearDown() override
    {
        PersoonlijkeInstellingenDiensten() = {};
        HerstelFoutRoutineDiensten();
        ibtest::DbTest::TearDown();
    }
    // Gives a list that has not been shown, so a test can still change its options before the
    // first query. The object name is also the section in the ini file. ID starts hidden, and the
    // title "Klant_nummer" appears as "Klantnummer" in the column chooser.
    std::unique_ptr<TTavDbLijst> MaakLijst()
    {
        auto lijst = std::make_unique<TTavDbLijst>();
        lijst->setObjectName(QStringLiteral("dbLijst"));
        lijst->resize(500, 300);
        lijst->Caption = QStringLiteral("Klanten");
        lijst->VeldKlantNaam = QStringLiteral("Naam");
        lijst->OnSetSQLStr = [](QString& sql) { sql = QStringLiteral("SELECT ID, Naam, Nummer, Datum FROM Lijst"); };
        lijst->ZetKolommen({{QStringLiteral("ID"), 40, Qt::AlignRight, QStringLiteral("ID"), false},
                            {QStringLiteral("Naam"), 120, Qt::AlignLeft, QStringLiteral("Naam"), true},
                            {QStringLiteral("Nummer"), 60, Qt::AlignRight, QStringLiteral("Klant_nummer"), true},
                            {QStringLiteral("Datum"), 80, Qt::AlignLeft, QStringLiteral("Datum"), true}});
        return lijst;
    }
    QStringList Namen(const TTavDbLijst& l) const
    {
        QStringList n;
        for (int r = 0; r < l.RijAantal(); ++r) n << l.Waarde(r, QStringLiteral("Naam")).toString();
        return n;
    }
    QTemporaryDir tmp;
    std::unique_ptr<TTavIniFile> ini;
    QStringList meldingen;
    int antwoord = mr::Yes;
};

TEST_P(DbLijstTest, TitleClicksSortToggleAndAreStoredForTheNextStart)
{
    auto lijst = MaakLijst();
    lijst->show();
    ASSERT_EQ(lijst->RijAantal(), 4);
    const int naam = 1;
    lijst->KolomTitelGeklikt(naam);
    EXPECT_TRUE(lijst->LaatsteSQL().endsWith(QStringLiteral(" ORDER BY Naam ASC")));
    EXPECT_EQ(Namen(*lijst).first(), QStringLiteral("Bakker"));
    // A second click on the same title turns the order round. "Janssen" can only come first if the
    // database does not sort by character code, where the "d" of "de Jager" comes after "J".
    lijst->KolomTitelGeklikt(naam);
    EXPECT_TRUE(lijst->LaatsteSQL().endsWith(QStringLiteral(" ORDER BY Naam DESC")));
    EXPECT_EQ(Namen(*lijst).first(), QStringLiteral("Janssen"));
    EXPECT_EQ(ini->ReadString(QStringLiteral("dbLijst"), QStringLiteral("OrderBy"), {}), QStringLiteral("Naam"));
    // The stored "1" stands for descending; the default direction 2 used further on is ascending.
    EXPECT_EQ(ini->ReadString(QStringLiteral("dbLijst"), QStringLiteral("SortOrder"), {}), QStringLiteral("1"));
    lijst->hide();

    auto tweede = MaakLijst();
    tweede->show();
    EXPECT_EQ(tweede->OrderBy(), QStringLiteral(" ORDER BY Naam DESC"));
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(QLatin1Char('|')).toStdString();
}

TEST_P(DbLijstTest, StoredSortTextNeverReachesTheStatement)
{
    // A sort of a column that no longer exists, or any other text, is ignored.
    for (const char* opgeslagen : {"Plaats", "Naam; DELETE FROM Lijst", "Naam DESC, (SELECT 1)"}) {
        // The last text begins with a real column name, so matching only the start of the stored
        // text would let the rest through to the query.
        ini->WriteString(QStringLiteral("dbLijst"), QStringLiteral("OrderBy"), QString::fromLatin1(opgeslagen));
        auto lijst = MaakLijst();
        lijst->show();
        EXPECT_TRUE(lijst->OrderBy().isEmpty()) << opgeslagen;
        EXPECT_EQ(lijst->LaatsteSQL(), QStringLiteral("SELECT ID, Naam, Nummer, Datum FROM Lijst")) << opgeslagen;
        EXPECT_EQ(lijst->RijAantal(), 4);
    }
}

TEST_P(DbLijstTest, ARejectedSortShowsTheRowsUnsortedWithOneWarning)
{
    auto lijst = MaakLijst();
    // The hook replaces the field name used in ORDER BY, which makes the database refuse the
    // statement. The list then runs the query without a sort: four rows, an empty OrderBy() and
    // one message.
    lijst->OnSetVeldNaam = [](QString& veld) {
        if (veld == QStringLiteral("Naam")) veld = QStringLiteral("Achternaam");  // no such column
    };
    lijst->show();
    lijst->KolomTitelGeklikt(1);
    EXPECT_EQ(lijst->RijAantal(), 4);
    EXPECT_TRUE(lijst->OrderBy().isEmpty());
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("Sorteren < ORDER BY Achternaam ASC> niet gelukt. ")});
}

TEST_P(DbLijstTest, RowIsKeptAcrossRequeriesAndANeighbourTakesADeletedRow)
{
    auto lijst = MaakLijst();
    lijst->StandaardSortering = QStringLiteral("Nummer");
    lijst->StandaardRichting = 2;
    lijst->show();
    ASSERT_EQ(Namen(*lijst), (QStringList{"Jansen", "Bakker", "de Jager", "Janssen"}));
    // ID 1 is on row 2, with Nummer 30. The update to 5 makes it the lowest, so after the query it
    // must be found by its ID on row 0. OnthoudPositie() has to come before the query, which
    // replaces the rows.
    lijst->GaNaarID(1);
    lijst->OnthoudPositie();
    VoerUit(QStringLiteral("UPDATE Lijst SET Nummer = 5 WHERE ID = 1"));
    lijst->VoerQueryUit();
    EXPECT_EQ(lijst->GetHuidigID(), 1);
    EXPECT_EQ(lijst->HuidigeRij(), 0);

    // The order is now ID 1, 2, 3, 4 with Nummer 5, 10, 20, 40. Once ID 2 is deleted, its place on
    // row 1 falls to ID 3.
    lijst->GaNaarID(2);
    lijst->OnthoudPositie();
    VoerUit(QStringLiteral("DELETE FROM Lijst WHERE ID = 2"));
    lijst->VoerQueryUit();
    EXPECT_EQ(lijst->GetHuidigID(), 3);  // the row after it moved up
}

TEST_P(DbLijstTest, TypeAheadAndTheSearchDialog)
{
    auto lijst = MaakLijst();
    lijst->show();
    QTest::keyClick(lijst.get(), Qt::Key_J);
    EXPECT_EQ(lijst->GetHuidigID(), 2);  // "de Jager" does not begin with "j"
    QTest::keyClick(lijst.get(), Qt::Key_A);
    EXPECT_EQ(lijst->GetHuidigID(), 2);  // "ja" from the current row
    // The keys add up to one text: "j", "ja" and now "jag". No row from the current one down
    // contains it, so the search goes on at the top, on row 0.
    QTest::keyClick(lijst.get(), Qt::Key_G);
    EXPECT_EQ(lijst->GetHuidigID(), 1);  // three letters match anywhere: the search wraps to "de Jager"
    EXPECT_EQ(lijst->GeselecteerdeRijen(), QList<int>{0});

    TfrmDbLijstZoeken zoek(lijst.get());
    ASSERT_EQ(zoek.AantalKeuzes(), 4);
    zoek.SetZoekVeld(QStringLiteral("Nummer"));
    zoek.leZoekString->setText(QStringLiteral("12a"));
    EXPECT_FALSE(zoek.Zoek());
    EXPECT_EQ(meldingen.last(), QStringLiteral("U heeft geen geldig getal ingevoerd"));
    zoek.SetZoekVeld(QStringLiteral("Datum"));
    zoek.SetZoekRichting(0);
    // The date is read day first, rewritten as 01/02/2021 and matched with the 2021-02-01 of IDs 1
    // and 4. The first search may land on the current row, ID 1; the repeat must move past it.
    zoek.leZoekString->setText(QStringLiteral("1-2-21"));
    EXPECT_TRUE(zoek.Zoek());
    EXPECT_EQ(zoek.leZoekString->text(), QStringLiteral("01/02/2021"));
    EXPECT_EQ(lijst->GetHuidigID(), 1);
    EXPECT_TRUE(zoek.Zoek());  // a repeated "Alles" continues downwards
    EXPECT_EQ(lijst->GetHuidigID(), 4);
    zoek.SetZoekVeld(QStringLiteral("Naam"));
    zoek.leZoekString->setText(QStringLiteral("Pietersen"));
    meldingen.clear();
    EXPECT_FALSE(zoek.Zoek());
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("Naam \"Pietersen\" niet gevonden.")});
    EXPECT_EQ(lijst->GetHuidigID(), 4);  // the list stays on its row
}

TEST_P(DbLijstTest, ColumnChooserChangesTheGridAndTheSettingsAreKeptPerUser)
{
    auto lijst = MaakLijst();
    lijst->show();
    {
        TfrmZetKolommen dlg(lijst.get());
        ASSERT_EQ(dlg.CheckListBox1->count(), 4);
        EXPECT_EQ(dlg.CheckListBox1->item(2)->text(), QStringLiteral("Klantnummer"));
        EXPECT_EQ(dlg.CheckListBox1->item(0)->checkState(), Qt::Unchecked);
        EXPECT_TRUE(dlg.bbStandaardwaarden->isVisibleTo(&dlg));
        dlg.CheckListBox1->setCurrentRow(1);
        const struct {
            const char* tekst;
            int breedte;
            const char* melding;
        } gevallen[] = {{"5", 8, "Een kolom moet minimaal 8 pixels breed zijn"}, {"1200", 8, "Onjuiste waarde ingevuld"},
                        {"150", 150, nullptr}};
        // The width goes to the selected row, Naam, and the cases build on each other: "5" is
        // raised to the minimum of 8, "1200" is refused and leaves the width at 8, and "150" is
        // taken without a message.
        for (const auto& g : gevallen) {
            meldingen.clear();
            dlg.Edit1->setText(QString());
            QTest::keyClicks(dlg.Edit1, QString::fromLatin1(g.tekst));
            dlg.BreedteIngevuld();
            EXPECT_EQ(lijst->KolomBreedte(1), g.breedte) << g.tekst;
            EXPECT_EQ(meldingen, g.melding ? QStringList{QString::fromLatin1(g.melding)} : QStringList()) << g.tekst;
        }
        dlg.CheckListBox1->item(0)->setCheckState(Qt::Checked);  // the hidden ID gets the width of its title
        EXPECT_EQ(lijst->KolomBreedte(0), lijst->MinimaleKolomBreedte(0));
        dlg.CheckListBox1->item(3)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(lijst->KolomBreedte(3), 0);
        // Nummer is selected and moves from place 2 to 1. The selection goes with it, and Naam
        // ends up at place 2 with its width of 150.
        dlg.CheckListBox1->setCurrentRow(2);
        QTest::mouseClick(dlg.sbUp, Qt::LeftButton);
        EXPECT_EQ(dlg.CheckListBox1->currentRow(), 1);
        EXPECT_EQ(lijst->Kolommen()[1].VeldNaam, QStringLiteral("Nummer"));
    }
    lijst->hide();  // the form closes: the columns are stored
    EXPECT_EQ(ini->ReadString(QStringLiteral("dbLijst"), QStringLiteral("KolomNamen"), {}),
              QStringLiteral("ID;Nummer;Naam;Datum;"));

    auto tweede = MaakLijst();
    tweede->show();
    EXPECT_EQ(tweede->Kolommen()[1].VeldNaam, QStringLiteral("Nummer"));
    EXPECT_EQ(tweede->KolomBreedte(2), 150);
    EXPECT_EQ(tweede->KolomBreedte(3), 0);
    EXPECT_TRUE(tweede->isColumnHidden(3));
    tweede->HerstelBeginwaarden();
    EXPECT_EQ(tweede->Kolommen()[1].VeldNaam, QStringLiteral("Naam"));
    EXPECT_EQ(tweede->KolomBreedte(0), 0);
}

TEST_P(DbLijstTest, WheelColoursAndExport)
{
    auto lijst = MaakLijst();
    lijst->DorKleuren = true;
    lijst->VeldTypeKlant = QStringLiteral("Naam");  // the first letter picks the picture
    lijst->ZetKolommen({{QStringLiteral("Naam"), 120, Qt::AlignLeft, QStringLiteral("Naam"), true},
                        {QStringLiteral("Datum"), 80, Qt::AlignLeft, QStringLiteral("Datum"), true}});
    lijst->show();
    // The colour column is put in front of the given ones, so Naam is now column 1 and Datum
    // column 2.
    ASSERT_EQ(lijst->Kolommen().front().VeldNaam, QStringLiteral("TypeKlantKleur"));
    // "de Jager" gives the picture of "d", "Jansen" none.
    EXPECT_FALSE(lijst->model()->index(0, 0).data(Qt::DecorationRole).isNull());
    EXPECT_TRUE(lijst->model()->index(1, 0).data(Qt::DecorationRole).isNull());

    lijst->setCurrentIndex(lijst->model()->index(0, 1));
    lijst->selectionModel()->select(QItemSelection(lijst->model()->index(0, 0), lijst->model()->index(2, 2)),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(lijst->GeselecteerdeRijen().size(), 3);
    // A delta of -120 is one notch down. It must move the current row from 0 to 1 and reduce the
    // three selected rows to that one.
    QWheelEvent wiel(QPointF(10, 30), lijst->mapToGlobal(QPointF(10, 30)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(lijst->viewport(), &wiel);
    EXPECT_EQ(lijst->HuidigeRij(), 1);
    EXPECT_EQ(lijst->GeselecteerdeRijen(), QList<int>{1});

    antwoord = mr::No;
    lijst->ExcelExport();
    const QString map = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_FALSE(QFileInfo::exists(map + QStringLiteral("/Klanten.xlsx")));
    antwoord = mr::Yes;
    meldingen.clear();
    lijst->ExcelExport();
    EXPECT_TRUE(QFileInfo::exists(map + QStringLiteral("/Klanten.xlsx")));
    lijst->ExcelExport();  // a second export never overwrites the first
    EXPECT_TRUE(QFileInfo::exists(map + QStringLiteral("/Klanten (2).xlsx")));
    // The checks count on a Documents folder without these names, so both files are removed for
    // the next run.
    QFile::remove(map + QStringLiteral("/Klanten.xlsx"));
    QFile::remove(map + QStringLiteral("/Klanten (2).xlsx"));
}

TEST_P(DbLijstTest, KeysAndThePopupMenuFollowTheOwnersActions)
{
    auto lijst = MaakLijst();
    QStringList acties;
    lijst->OnDblClick = [&acties] { acties << QStringLiteral("open"); };
    lijst->OnDelPress = [&acties] { acties << QStringLiteral("del"); };
    lijst->show();
    QStringList menu;
    for (const QAction* a : lijst->PopupMenu()->actions())
        if (!a->isSeparator()) menu << a->text();
    EXPECT_EQ(menu, (QStringList{"Openen...", "Verwijderen...", "Afdrukken lijst...", "Kolommen kiezen...",
                                 "Excel export", "Zoeken..."}));

    QTest::keyClick(lijst.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(lijst->GeselecteerdeRijen(), (QList<int>{0, 1, 2, 3}));
    lijst->setCurrentIndex(lijst->model()->index(2, 1));
    QTest::keyClick(lijst.get(), Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(lijst->GeselecteerdeRijen(), (QList<int>{0, 1, 2}));
    // Row 2 stays the anchor although Shift+Home went up to row 0, so Shift+End selects 2 to 3 and
    // not 0 to 3.
    QTest::keyClick(lijst.get(), Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(lijst->GeselecteerdeRijen(), (QList<int>{2, 3}));
    QTest::keyClick(lijst.get(), Qt::Key_Return);
    QTest::keyClick(lijst.get(), Qt::Key_Delete);
    QTest::keyClick(lijst.get(), Qt::Key_Insert);  // no insert action: nothing
    EXPECT_EQ(acties, (QStringList{"open", "del"}));
}

// A long list read as it is shown: the first chunk at once, further rows
// where the user or the whole-list work reaches them, the same rows in the
// same order as read all at once, and other statements on the connection
// while rows are still unread.
TEST_P(DbLijstTest, ALongListIsReadAsItIsShown)
{
    // Two full chunks and 100 rows more, besides the four of the fixture, so there is still
    // something to read after the second chunk.
    const int aantal = 2 * TDbGridModel::kBronStap + 100;
    QStringList waarden;
    // The IDs follow on from the fixture's four. The names are padded to four digits so that
    // sorting by Naam gives the order of the IDs, as long as these stay below 10000.
    for (int i = 5; i < 5 + aantal; ++i) waarden << QStringLiteral("(%1, 'Naam%2', %1, NULL)").arg(i).arg(i, 4, 10, QLatin1Char('0'));
    VoerUit(QStringLiteral("INSERT INTO Lijst VALUES ") + waarden.join(QLatin1Char(',')));
    const int totaal = aantal + 4;
    auto alles = MaakLijst();
    alles->StandaardSortering = QStringLiteral("Naam");
    alles->StandaardRichting = 2;
    alles->show();
    ASSERT_EQ(alles->RijAantal(), totaal);

    auto lijst = MaakLijst();
    lijst->RijenBijTonen = true;
    lijst->StandaardSortering = QStringLiteral("Naam");
    lijst->StandaardRichting = 2;
    lijst->show();
    EXPECT_EQ(lijst->RijAantal(), TDbGridModel::kBronStap);
    EXPECT_EQ(lijst->GetHuidigID(), alles->GetHuidigID());
    // Another statement while rows are unread; the list reads on afterwards.
    VoerUit(QStringLiteral("UPDATE Lijst SET Nummer = 7 WHERE ID = 3"));
    const int verder = 5 + TDbGridModel::kBronStap + 50;  // a row of the second chunk
    // Sorted by name, ID n is on row n - 1 from ID 5 on. This ID is thus on row kBronStap + 54,
    // and the jump must read the second chunk but not the third.
    lijst->GaNaarID(verder);
    EXPECT_EQ(lijst->GetHuidigID(), verder);
    EXPECT_EQ(lijst->RijAantal(), 2 * TDbGridModel::kBronStap);
    lijst->OnthoudPositie();
    lijst->VoerQueryUit();  // the current row is found again beyond the first chunk
    EXPECT_EQ(lijst->GetHuidigID(), verder);
    EXPECT_EQ(lijst->GeselecteerdeRijen().size(), 1);
    lijst->GaNaarID(5);
    // Bakker is the first row, above the current one, so the search has to pass the unread rows
    // before it wraps.
    QTest::keyClick(lijst.get(), Qt::Key_B);  // type-ahead searches the whole list
    EXPECT_EQ(lijst->GetHuidigID(), 3);
    QTest::keyClick(lijst.get(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(lijst->RijAantal(), totaal);
    EXPECT_EQ(lijst->HuidigeRij(), totaal - 1);
    EXPECT_EQ(Namen(*lijst), Namen(*alles));

    // Here clear() also drops the current row. With no row to find again, the query stops after
    // the first chunk, and Ctrl+A then has to read the rest to select every row.
    lijst->selectionModel()->clear();
    lijst->OnthoudPositie();
    lijst->VoerQueryUit();
    EXPECT_EQ(lijst->RijAantal(), TDbGridModel::kBronStap);
    QTest::keyClick(lijst.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(lijst->GeselecteerdeRijen().size(), totaal);
}

IB_DB_TESTS(DbLijstTest);

}  // namespace
