#include "controls/gridcopydialog.h"
#include "controls/kiesdatumdialog.h"
#include "controls/kolomgridform.h"
#include "controls/kolomwaarden.h"
#include "controls/rekenmachinedialog.h"

#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/formhulp.h"
#include "foundation/tavberichten.h"
#include "foundation/varbinding.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
// A heading row over three data rows of "Aantal" (whole numbers), "Bedrag"
// (whole numbers) and "Omschrijving" (text).
class GridMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HerstelBindingStatus();
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen.append(m);
            return mr::OK;
        };
        grid = new TKolomGrid(&form);
        grid->Maten().SetFixedRows(1);
        grid->ZetAfmetingen(3, 3, 3, 3);
        grid->SetKolomKopRegel(0, QStringLiteral("Aantal"));
        grid->SetKolomKopRegel(1, QStringLiteral("Bedrag"));
        grid->SetKolomKopRegel(2, QStringLiteral("Omschrijving"));
        grid->SetKolomValidatie(2, valTekst);
        grid->Kolom(2).SetMaxKars(20);
        grid->SetSizeGridGoed();
        grid->move(10, 10);
        form.resize(500, 200);
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        grid->Editor()->setFocus();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        grid->PopupMenu()->hide();
        HerstelFoutRoutineDiensten();
        RegistreerGridRekenmachine({});
    }

    void Vul(const QStringList& rijen)
    {
        for (int r = 0; r < rijen.size(); ++r) {
            const QStringList cellen = rijen[r].split(u'|');
            for (int k = 0; k < cellen.size(); ++k) grid->SetCel(k, r + 1, cellen[k]);
        }
    }
    QStringList Rijen() const
    {
        QStringList uit;
        for (int r = 1; r <= 3; ++r)
            uit << grid->GeefCel(0, r).trimmed() + u'|' + grid->GeefCel(1, r).trimmed() + u'|' +
                       grid->GeefCel(2, r).trimmed();
        return uit;
    }
    void Toets(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(grid->Editor(), k, m);
        QApplication::processEvents();
    }
    void Typ(const QString& tekst)
    {
        QTest::keyClicks(grid->Editor(), tekst);
        QApplication::processEvents();
    }
    void KlikCel(int kolom, int rij, Qt::MouseButton knop = Qt::LeftButton)
    {
        int x = 3, y = 3;
        for (int i = 0; i < kolom; ++i) x += grid->Maten().ColWidth(i) + 1;
        for (int j = 0; j < rij; ++j) y += grid->Maten().RowHeight(j) + 1;
        QTest::mouseClick(grid->viewport(), knop, {}, QPoint(x, y));
        QApplication::processEvents();
    }
    QStringList ZichtbareItems() const
    {
        QStringList uit;
        for (QAction* a : grid->PopupMenu()->actions())
            if (a->isVisible() && !a->isSeparator()) uit << a->text();
        return uit;
    }

    QWidget form;
    TKolomGrid* grid = nullptr;
    QStringList meldingen;
};

// Counts the refresh requests a window receives after bound changes.
class Venster : public QObject {
public:
    int verzoeken = 0;
    bool event(QEvent* e) override
    {
        if (IsTavBericht(e, tavbericht::VerversVerzoek)) ++verzoeken;
        return QObject::event(e);
    }
};

// Runs `stap` on the modal window as soon as it shows (checked every 10 ms,
// so that nothing waits while the key that opens it is still on its way).
template <typename T>
void BijModaal(std::function<void(T*)> stap)
{
    auto* klok = new QTimer;
    klok->setInterval(10);
    QObject::connect(klok, &QTimer::timeout, [klok, stap] {
        if (T* venster = qobject_cast<T*>(QApplication::activeModalWidget())) {
            klok->stop();
            klok->deleteLater();
            stap(venster);
        }
    });
    klok->start();
}
}  // namespace

TEST_F(GridMenuTest, RechterklikEnShiftF10OpenenHetMenuVoorDeCel)
{
    // On a read-only current column the menu offers nothing; a press on a
    // read-only cell does not move there but still opens the menu.
    grid->GaNaarCel(1, 0);
    grid->SetKolomReadonly(1, true);
    KlikCel(1, 2, Qt::RightButton);
    EXPECT_EQ(grid->HuidigeRij(), 0);
    EXPECT_TRUE(grid->PopupMenu()->isVisible());
    EXPECT_TRUE(ZichtbareItems().isEmpty());  // nothing on a read-only column
    grid->PopupMenu()->hide();

    // A right press first makes the cell under the mouse current.
    KlikCel(2, 2, Qt::RightButton);
    EXPECT_EQ(grid->HuidigeKolom(), 2);
    EXPECT_EQ(grid->HuidigeRij(), 1);
    EXPECT_EQ(ZichtbareItems(),
              (QStringList{"&Ongedaan maken", "&Kopieer", "&Plak", "K&nip", "&Invoegen blanco regel",
                           "&Leegmaken regel", "&Rekenmachine", "&Datum vandaag", "&Kalender",
                           "Kopieer/wis &meerdere cellen...", "&Doorkopieren"}));
    EXPECT_FALSE(grid->PopupMenu()->Item(piOngedaanMaken)->isEnabled());
    grid->PopupMenu()->hide();
    QApplication::processEvents();

    // Shift+F10 on the last row of a number column: the amount conversions,
    // no copying down.
    grid->GaNaarCel(0, 2);
    Toets(Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(grid->PopupMenu()->isVisible());
    const QStringList items = ZichtbareItems();
    EXPECT_TRUE(items.contains(QStringLiteral("&Euro naar gulden")));
    EXPECT_FALSE(items.contains(QStringLiteral("&Doorkopieren")));
    EXPECT_FALSE(items.contains(QStringLiteral("&Datum vandaag")));
    // Opening the menu is no leaving of the cell: nothing was checked.
    EXPECT_TRUE(meldingen.isEmpty());
    EXPECT_TRUE(grid->Editor()->hasFocus() || grid->PopupMenu()->isVisible());
}

TEST_F(GridMenuTest, LeegmakenEnInvoegenRegelMetOngedaanMaken)
{
    Vul({"1|10|een", "2|20|twee", "3|30|drie"});
    grid->GaNaarCel(1, 1);

    // "&Leegmaken regel" chosen in the menu by its letter.
    Toets(Qt::Key_F10, Qt::ShiftModifier);
    QTest::keyClick(grid->PopupMenu(), Qt::Key_L);
    QApplication::processEvents();
    EXPECT_EQ(Rijen(), (QStringList{"1|10|een", "||", "3|30|drie"}));
    EXPECT_EQ(grid->HuidigeKolom(), 1);  // the cell that was current
    EXPECT_EQ(grid->HuidigeRij(), 1);

    // One undo brings the whole row back.
    Toets(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Rijen(), (QStringList{"1|10|een", "2|20|twee", "3|30|drie"}));

    // Ctrl+Insert: the rows move down from the current row, the last drops
    // off; the window is asked once to recompute.
    Venster venster;
    ZetActieveForm(&venster);
    grid->GaNaarCel(2, 0);
    Toets(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(Rijen(), (QStringList{"||", "1|10|een", "2|20|twee"}));
    EXPECT_EQ(venster.verzoeken, 1);
    ZetActieveForm(nullptr);
    Toets(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Rijen(), (QStringList{"1|10|een", "2|20|twee", "3|30|drie"}));
    EXPECT_TRUE(meldingen.isEmpty());
}

TEST_F(GridMenuTest, GetypteWijzigingenOngedaanMaken)
{
    Vul({"1|10|een"});
    grid->GaNaarCel(1, 0);
    grid->Editor()->selectAll();
    Typ(QStringLiteral("99"));
    Toets(Qt::Key_Tab);
    EXPECT_EQ(grid->GeefCel(1, 1).trimmed(), QStringLiteral("99"));
    Toets(Qt::Key_Z, Qt::ControlModifier);  // from another cell
    EXPECT_EQ(grid->GeefCel(1, 1).trimmed(), QStringLiteral("10"));
    EXPECT_EQ(grid->GeefWaarde(1, 0).Int, 10);

    // Only the last 20 changes are kept: 21 pastes leave 20 records.
    GlobaleVarList()->UndoLijst().WisAlles();
    for (int i = 0; i < 21; ++i) grid->PlakTekst(QString::number(i) + QStringLiteral("\r\n"), true);
    EXPECT_EQ(GlobaleVarList()->UndoLijst().Count(), 20);

    // With nothing left to undo the editor undoes its own typing.
    GlobaleVarList()->UndoLijst().WisAlles();
    grid->GaNaarCel(2, 1);
    Typ(QStringLiteral("ab"));
    Toets(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(grid->Editor()->text(), QString());
    EXPECT_EQ(grid->GeefCel(2, 2), QString());
}

TEST_F(GridMenuTest, DoorkopierenValutaEnDatum)
{
    Vul({"1|100|x", "2|20|y", "3|30|z"});
    grid->GaNaarCel(1, 1);
    grid->PopupMenu()->BijPopup();
    EXPECT_TRUE(grid->PopupMenu()->Item(piDoorkopieren)->isVisible());
    grid->Doorkopieren();
    EXPECT_EQ(Rijen(), (QStringList{"1|100|x", "2|20|y", "3|20|z"}));

    // Ctrl+G converts from euros to guilders like Ctrl+F.
    grid->GaNaarCel(1, 0);
    Toets(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(grid->GeefWaarde(1, 0).Int, 220);
    Toets(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(grid->GeefWaarde(1, 0).Int, 100);

    // Ctrl+D writes today's date out in a text column.
    grid->GaNaarCel(2, 0);
    Toets(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(grid->GeefCel(2, 1), DatumVoluit(QDate::currentDate().toString(QStringLiteral("ddMMyyyy"))));
}

TEST_F(GridMenuTest, KalenderGeannuleerdLaatCelOngemoeid)
{
    grid->SetKolomValidatie(2, valDatumEE);
    grid->SetSizeGridGoed();
    grid->SetCel(2, 1, QStringLiteral("01/02/2021"));
    grid->GaNaarCel(2, 0);
    BijModaal<TdlgKiesDatum>([](TdlgKiesDatum* d) { d->reject(); });
    Toets(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(grid->GeefCel(2, 1), QStringLiteral("01/02/2021"));
    // Confirmed, the picked date (today) is written.
    BijModaal<TdlgKiesDatum>([](TdlgKiesDatum* d) { d->accept(); });
    Toets(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(grid->GeefCel(2, 1), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

TEST_F(GridMenuTest, MeerdereCellenKopierenEnWissen)
{
    Vul({"1|1.000|een", "2|2.000|twee", "3|30|drie"});
    grid->GaNaarCel(0, 0);
    BijModaal<TGridCopyDlg>([](TGridCopyDlg* d) {
        d->Grid1->clearSelection();
        d->Grid1->setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 2), true);
        d->bbKopieer->click();
    });
    Toets(Qt::Key_Down, Qt::ShiftModifier);
    // The edit forms, every row ended by a line break.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1\t1000\teen\r\n2\t2000\ttwee\r\n"));
    EXPECT_EQ(Rijen()[0], QStringLiteral("1|1.000|een"));

    BijModaal<TGridCopyDlg>([](TGridCopyDlg* d) {
        d->Grid1->clearSelection();
        d->Grid1->setRangeSelected(QTableWidgetSelectionRange(2, 1, 3, 2), true);
        QTest::keyClick(d->Grid1, Qt::Key_Delete);
    });
    Toets(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(Rijen(), (QStringList{"1|1.000|een", "2||", "3||"}));
    Toets(Qt::Key_Z, Qt::ControlModifier);
    // Back in one step; the current cell shows its edit form.
    EXPECT_EQ(Rijen(), (QStringList{"1|1.000|een", "2|2000|twee", "3|30|drie"}));
    EXPECT_EQ(grid->GeefWaarde(1, 1).Int, 2000);
}

// The cell shows its whole text: Qt's item view elides a text wider than
// the cell's text area less the focus margin on either side.
bool HeleTekstZichtbaar(QTableWidget* g, int rij, int kolom)
{
    const QTableWidgetItem* item = g->item(rij, kolom);
    QStyleOptionViewItem opt;
    opt.initFrom(g);
    opt.font = g->font();
    opt.fontMetrics = QFontMetrics(g->font());
    opt.rect = g->visualItemRect(item);
    opt.text = item->text();
    opt.features = QStyleOptionViewItem::HasDisplay;
    const QRect vlak = g->style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, g);
    const int marge = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    return opt.fontMetrics.horizontalAdvance(item->text()) <= vlak.width() - 2 * marge;
}

// The block dialog's columns are wide enough for the headings and the
// amounts with their currency sign, also where the grid's own column is
// narrower.
TEST_F(GridMenuTest, MeerdereCellenToontKoppenEnBedragenHeel)
{
    grid->SetKolomKopRegel(1, QStringLiteral("Loonheffing"));
    grid->Kolom(1).ValutaDisp = vdNormaal;
    grid->SetSizeGridGoed();
    // The amount as the grid shows it, with its currency sign.
    const QString bedrag = CelWeergave(QStringLiteral("1234567"), grid->Kolom(1));
    ASSERT_TRUE(bedrag.trimmed().endsWith(QStringLiteral("1.234.567"))) << bedrag.toStdString();
    Vul({"1|" + bedrag + "|een", "2|2.000|twee", "3|30|drie"});
    grid->GaNaarCel(0, 1);
    // A grid squeezed into its room shows its column narrower than its texts.
    grid->Maten().SetColWidth(1, 40);
    bool getoond = false;
    BijModaal<TGridCopyDlg>([&getoond](TGridCopyDlg* d) {
        getoond = true;
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(HeleTekstZichtbaar(d->Grid1, 0, k)) << d->Grid1->item(0, k)->text().toStdString();
            EXPECT_TRUE(HeleTekstZichtbaar(d->Grid1, 1, k)) << d->Grid1->item(1, k)->text().toStdString();
        }
        d->reject();
    });
    Toets(Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(getoond);
}

TEST_F(GridMenuTest, RekenmachinePlaktInDeCel)
{
    RegistreerGridRekenmachine(&OpenRekenmachine);
    grid->GaNaarCel(1, 0);
    BijModaal<TRekenMachine>([](TRekenMachine* r) {
        EXPECT_EQ(r->DisplayTekst(), QStringLiteral("5"));
        QTest::keyClicks(r->ButtonKopie, QStringLiteral("3"));
        QTest::keyClick(r->ButtonKopie, Qt::Key_Return);
    });
    Typ(QStringLiteral("5*"));
    QApplication::processEvents();
    EXPECT_EQ(grid->Editor()->text(), QStringLiteral("15"));
    EXPECT_EQ(grid->GeefWaarde(1, 0).Int, 15);

    // A calculator result replaces a filled cell; undo brings the old value back.
    BijModaal<TRekenMachine>([](TRekenMachine* r) {
        QTest::keyClicks(r->ButtonKopie, QStringLiteral("1P"));
    });
    Toets(Qt::Key_Tab);
    Toets(Qt::Key_Backtab, Qt::ShiftModifier);
    Typ(QStringLiteral("+"));
    QApplication::processEvents();
    EXPECT_EQ(grid->GeefWaarde(1, 0).Int, 16);
    Toets(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(grid->GeefWaarde(1, 0).Int, 15);

    // "Plak" on an error closes the calculator and empties the cell without
    // a result; undo from the next cell brings the value back.
    GlobaleVarList()->UndoLijst().WisAlles();
    BijModaal<TRekenMachine>([](TRekenMachine* r) { QTest::keyClicks(r->ButtonKopie, QStringLiteral("0P")); });
    Toets(Qt::Key_Tab);
    Toets(Qt::Key_Backtab, Qt::ShiftModifier);
    Typ(QStringLiteral("/"));
    QApplication::processEvents();
    EXPECT_EQ(grid->GeefCel(1, 1), QString());
    Toets(Qt::Key_Tab);
    Toets(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(grid->GeefCel(1, 1).trimmed(), QStringLiteral("15"));
    EXPECT_EQ(grid->GeefWaarde(1, 0).Int, 15);
}

TEST_F(GridMenuTest, KolommenVerplaatsenEnGrootteMetDeMuis)
{
    Vul({"1|10|een"});
    const int breedte = grid->Maten().ColWidth(0);
    // Without the option the heading line does not size the column.
    const QPoint lijn(breedte + 1, 8);
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, lijn);
    QTest::mouseMove(grid->viewport(), lijn + QPoint(20, 0));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, lijn + QPoint(20, 0));
    EXPECT_EQ(grid->Maten().ColWidth(0), breedte);

    grid->SetOptions(grid->Options().Bits | goColSizing | goColMoving);
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, lijn);
    QMouseEvent beweeg(QEvent::MouseMove, QPointF(lijn + QPoint(20, 0)), grid->viewport()->mapToGlobal(QPointF(lijn + QPoint(20, 0))),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &beweeg);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, lijn + QPoint(20, 0));
    EXPECT_EQ(grid->Maten().ColWidth(0), breedte + 20);

    // Dragging the heading of the first column onto the third moves its cells.
    const int x2 = grid->Maten().ColWidth(0) + grid->Maten().ColWidth(1) + grid->Maten().ColWidth(2) / 2;
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, QPoint(10, 8));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, QPoint(x2, 8));
    EXPECT_EQ(Rijen()[0], QStringLiteral("10|een|1"));
    EXPECT_EQ(grid->GeefCel(2, 0).trimmed(), QStringLiteral("Aantal"));
}

TEST(GridSchaal, RijhoogteEnLettertypeVolgenDeSchaal)
{
    TKolomGrid grid;
    grid.ZetAfmetingen(2, 3, 2, 3);
    grid.Maten().SetRowHeight(1, 30);
    grid.SchaalAan(120, 96);  // (17 + 1) * 120 / 96 - 1
    EXPECT_EQ(grid.Maten().DefaultRowHeight(), 22);
    EXPECT_EQ(grid.Maten().RowHeight(1), 22);  // own heights are dropped
    EXPECT_EQ(grid.font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(grid.height(), 3 * 22 + 4 + 1);
    grid.SchaalAan(16, 23);  // (22 + 1) * 16 / 23 - 1
    EXPECT_EQ(grid.Maten().DefaultRowHeight(), 15);
    EXPECT_EQ(grid.font().family(), QStringLiteral("MS Sans Serif"));
    grid.SchaalAan(96, 96);  // no change of scale
    EXPECT_EQ(grid.Maten().DefaultRowHeight(), 15);
}
