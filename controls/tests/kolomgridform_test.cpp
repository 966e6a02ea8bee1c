#include "controls/kolomgridform.h"
#include "controls/labelsform.h"

#include "foundation/errormessage.h"
#include "foundation/formhulp.h"
#include "foundation/tavberichten.h"
#include "foundation/tavform.h"
#include "foundation/varbinding.h"

#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {
// A form with a line edit, the grid (one heading row, three columns, two
// data rows) and a line edit after it.
class GridFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HerstelBindingStatus();
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen.append(m);
            return antwoord;
        };
        voor = new QLineEdit(&form);
        grid = new TKolomGrid(&form);
        na = new QLineEdit(&form);
        grid->Maten().SetFixedRows(1);
        grid->ZetAfmetingen(3, 2, 3, 2);
        grid->SetKolomKopRegel(0, QStringLiteral("Soort"));
        grid->SetKolomValidatie(0, valJN);
        grid->SetKolomKopRegel(1, QStringLiteral("Bedrag"));
        grid->Kolom(1).SetMinValueStr({});
        grid->Kolom(1).SetMaxValueStr({});
        grid->SetKolomKopRegel(2, QStringLiteral("Periode"));
        grid->SetKolomValidatie(2, valPeriode);
        grid->SetSizeGridGoed();
        voor->setGeometry(0, 0, 100, 20);
        grid->move(0, 30);
        na->setGeometry(0, 120, 100, 20);
        form.resize(400, 160);
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    void TearDown() override { HerstelFoutRoutineDiensten(); }

    void Typ(const QString& tekst) { QTest::keyClicks(QApplication::focusWidget(), tekst); }
    void Toets(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        QApplication::processEvents();
    }
    void Binnen()
    {
        voor->setFocus();
        QApplication::processEvents();
        Toets(Qt::Key_Tab);
    }

    QWidget form;
    QLineEdit* voor = nullptr;
    TKolomGrid* grid = nullptr;
    QLineEdit* na = nullptr;
    QStringList meldingen;
    int antwoord = mr::OK;
};
}  // namespace

TEST_F(GridFormTest, TabLooptDoorCellenEnVerlaatGridVooruit)
{
    Binnen();
    ASSERT_TRUE(grid->Editor()->hasFocus());
    EXPECT_EQ(grid->HuidigeKolom(), 0);
    EXPECT_EQ(grid->HuidigeRij(), 0);
    for (int i = 0; i < 5; ++i) Toets(Qt::Key_Tab);
    EXPECT_EQ(grid->HuidigeKolom(), 2);
    EXPECT_EQ(grid->HuidigeRij(), 1);
    EXPECT_TRUE(grid->Editor()->hasFocus());
    Toets(Qt::Key_Tab);
    EXPECT_TRUE(na->hasFocus());
    EXPECT_EQ(InvoerRichting(), 1);
    EXPECT_EQ(grid->HuidigeKolom(), 0);
    EXPECT_EQ(grid->HuidigeRij(), 0);

    // Shift+Tab into the grid starts on its last row; Shift+Tab in the first
    // body cell leaves it backwards.
    Toets(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(grid->Editor()->hasFocus());
    EXPECT_EQ(grid->HuidigeRij(), 1);
    Toets(Qt::Key_Up);
    Toets(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(voor->hasFocus());
    EXPECT_EQ(InvoerRichting(), 2);
    EXPECT_TRUE(meldingen.isEmpty());
}

TEST_F(GridFormTest, GeweigerdeCelHoudtFocus)
{
    Binnen();
    Toets(Qt::Key_Tab);
    Typ(QStringLiteral("1000000000"));
    Toets(Qt::Key_Tab);
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].startsWith(QStringLiteral("Het getal moet vallen binnen het bereik: ")));
    EXPECT_TRUE(meldingen[0].endsWith(QStringLiteral("-999.999.999 .. 999.999.999")));
    EXPECT_EQ(grid->HuidigeKolom(), 1);
    EXPECT_TRUE(grid->Editor()->hasFocus());

    // Leaving the grid from the refused cell keeps the focus, direction 0.
    meldingen.clear();
    grid->Maten().SetTabStop(2, false);
    Toets(Qt::Key_Down);
    Toets(Qt::Key_Tab);
    EXPECT_TRUE(grid->Editor()->hasFocus());
    EXPECT_EQ(InvoerRichting(), 0);
    EXPECT_FALSE(meldingen.isEmpty());
}

TEST_F(GridFormTest, RekentoetsenEnMinteken)
{
    QChar toets;
    QString tekst;
    RegistreerGridRekenmachine([&](QWidget*, QWidget*, QChar t, const QString& s) {
        toets = t;
        tekst = s;
        return false;
    });
    Binnen();
    Toets(Qt::Key_Tab);
    Typ(QStringLiteral("-"));
    EXPECT_EQ(grid->Editor()->text(), QStringLiteral("-"));
    EXPECT_TRUE(toets.isNull());
    grid->Editor()->clear();
    Typ(QStringLiteral("5*"));
    EXPECT_EQ(toets, QChar(u'*'));
    EXPECT_EQ(tekst, QStringLiteral("5"));
    Typ(QStringLiteral("-"));  // after a number "-" is an operator
    EXPECT_EQ(toets, QChar(u'-'));

    // A pasted result replaces the cell of a numeric column.
    RegistreerGridRekenmachine([&](QWidget*, QWidget* doel, QChar, const QString&) {
        RekenmachineUitkomst() = QStringLiteral("1234");
        QCoreApplication::postEvent(doel, new TTavBericht(408));
        return true;
    });
    Typ(QStringLiteral("+"));
    QApplication::processEvents();
    EXPECT_EQ(grid->Editor()->text(), QStringLiteral("1234"));
    EXPECT_EQ(grid->GeefWaarde(1, 0).Int, 1234);
    RegistreerGridRekenmachine({});
}

TEST_F(GridFormTest, JaNeeKolom)
{
    Binnen();
    Typ(QStringLiteral("nj"));
    EXPECT_EQ(grid->Editor()->text(), QStringLiteral("J"));
    Typ(QStringLiteral("x"));  // not allowed: refused
    EXPECT_EQ(grid->Editor()->text(), QStringLiteral("J"));
    Toets(Qt::Key_Tab);
    EXPECT_EQ(grid->GeefCel(0, 1), QStringLiteral("Ja"));
    EXPECT_EQ(grid->GeefWaarde(0, 0).Tekst, QStringLiteral("j"));
}

TEST_F(GridFormTest, PeriodeKolom)
{
    Binnen();
    Toets(Qt::Key_Tab);
    Toets(Qt::Key_Tab);
    Toets(Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(grid->GeefCel(2, 1), QStringLiteral("01/01-31/12"));
    grid->SetCel(2, 1, QStringLiteral("0101-0101"));
    antwoord = mr::No;
    Toets(Qt::Key_Down);
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].startsWith(QStringLiteral("U heeft een periode van maar 1 dag ingevuld.")));
    EXPECT_EQ(grid->HuidigeRij(), 0);
    meldingen.clear();
    grid->SetCel(2, 1, QStringLiteral("01/05-01/03"));
    Toets(Qt::Key_Down);
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].startsWith(CelMelding(6)));
}

TEST_F(GridFormTest, WaardenNaarScherm)
{
    grid->SetKolomValidatie(1, valExt);
    grid->Kolom(1).SetDecs(2);
    TWaardeRecord geheel;
    geheel.Type = valInt;
    geheel.Int = 5;
    try {
        grid->ZetWaarde(1, 0, geheel);
        FAIL() << "geen fout";
    } catch (const EGridFout& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("Type fout bij het brengen van waarden naar scherm."));
    }
    EXPECT_TRUE(grid->GeefCel(1, 1).isEmpty());
    TWaardeRecord bedrag;
    bedrag.Type = valExt;
    bedrag.Ext = 1234.5L;
    grid->ZetWaarde(1, 0, bedrag);
    EXPECT_EQ(grid->GeefCel(1, 1).trimmed(), QStringLiteral("1.234,50"));
    EXPECT_NEAR(static_cast<double>(grid->GeefWaarde(1, 0).Ext), 1234.5, 1e-9);

    // The edit form and the stored value agree on rounding.
    grid->SetCel(1, 2, QStringLiteral("1,2367"));
    EXPECT_NEAR(static_cast<double>(grid->GeefWaarde(1, 1).Ext), 1.24, 1e-9);
    grid->GaNaarCel(1, 1);
    EXPECT_EQ(StripString(grid->GeefCel(1, 2), grid->Kolom(1)), QStringLiteral("1,24"));

}

TEST_F(GridFormTest, BedragKolomRondtAfZoalsOpgeslagen)
{
    grid->SetKolomValidatie(1, valPosExt);
    grid->Kolom(1).SetDecs(2);
    Binnen();
    Toets(Qt::Key_Tab);
    Typ(QStringLiteral("1.23,67"));  // the point becomes a comma, a second comma is swallowed
    EXPECT_EQ(grid->Editor()->text(), QStringLiteral("1,2367"));
    Toets(Qt::Key_Tab);
    EXPECT_TRUE(meldingen.isEmpty());
    EXPECT_EQ(grid->GeefCel(1, 1).trimmed(), QStringLiteral("1,24"));
    EXPECT_NEAR(static_cast<double>(grid->GeefWaarde(1, 0).Ext), 1.24, 1e-9);
}

TEST_F(GridFormTest, DoorgaandeCursorEnMuis)
{
    Binnen();
    Toets(Qt::Key_Tab);
    Toets(Qt::Key_Tab);
    Toets(Qt::Key_Right);  // last column: nothing happens
    EXPECT_EQ(grid->HuidigeKolom(), 2);
    EXPECT_EQ(grid->HuidigeRij(), 0);
    grid->DoorgaandeCursor = true;
    Toets(Qt::Key_Right);
    EXPECT_EQ(grid->HuidigeKolom(), 0);
    EXPECT_EQ(grid->HuidigeRij(), 1);

    // A click on a column without tab stop is refused.
    grid->SetKolomReadonly(1, true);
    InvoerRichting() = 2;
    const QRect cel(grid->Maten().ColWidth(0) + 4, grid->Maten().RowHeight(0) + 4, 1, 1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cel.topLeft());
    EXPECT_EQ(grid->HuidigeKolom(), 0);
    EXPECT_EQ(InvoerRichting(), 2);
    // The screen-wide read-only switch locks the grid unless it ignores it.
    ZetAlleenLezenRecursief(&form, true);
    EXPECT_TRUE(grid->Vergrendeld());
    ZetAlleenLezenRecursief(&form, false);
    grid->SetNegeerAlleenLezen(true);
    ZetAlleenLezenRecursief(&form, true);
    EXPECT_FALSE(grid->Vergrendeld());
}

TEST_F(GridFormTest, InactiefGridGeeftFocusDoor)
{
    grid->SetActief(false);
    voor->setFocus();
    QApplication::processEvents();
    Toets(Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(na->hasFocus());
    grid->SetActief(true);
    grid->SetKolomReadonly(0, true);
    grid->SetKolomReadonly(1, true);
    grid->SetKolomReadonly(2, true);
    EXPECT_TRUE(grid->Vergrendeld());
    grid->SetKolomReadonly(1, false);
    EXPECT_FALSE(grid->Vergrendeld());
}

TEST(GridStrings, RowAndColumnViewsOfTheCellStore)
{
    QWidget form;
    auto* grid = new TKolomGrid(&form);
    grid->Maten().SetFixedRows(1);
    grid->ZetAfmetingen(3, 2, 3, 2);
    TKolomGridStrings& rij = grid->Rows(1);
    EXPECT_EQ(&rij, &grid->Rows(1));
    EXPECT_EQ(rij.Count(), 3);
    EXPECT_EQ(grid->Cols(0).Count(), 3);  // the heading row counts
    rij.Put(1, QStringLiteral("b"));
    EXPECT_EQ(grid->GeefCel(1, 1), QStringLiteral("b"));
    EXPECT_EQ(grid->Cols(1).Get(1), QStringLiteral("b"));
    EXPECT_EQ(rij.Add(QString()), 0);  // an empty text takes a blank
    EXPECT_EQ(grid->GeefCel(0, 1), QStringLiteral(" "));
    EXPECT_EQ(rij.Add(QStringLiteral("c")), 2);
    EXPECT_EQ(rij.Add(QStringLiteral("d")), -1);
    rij.PutObject(2, 42);
    grid->Rows(2).Assign(rij);
    EXPECT_EQ(grid->GeefCel(2, 2), QStringLiteral("c"));
    EXPECT_EQ(grid->Rows(2).Objects(2).toInt(), 42);
    rij.Clear();
    EXPECT_TRUE(grid->GeefCel(1, 1).isEmpty());
    EXPECT_FALSE(rij.Objects(2).isValid());
    EXPECT_THROW(rij.Insert(0, QStringLiteral("x")), EGridFout);
    EXPECT_THROW(rij.Delete(0), EGridFout);
}

TEST(GridScrollen, HiddenRowsAndColumnsScrollIntoView)
{
    QWidget form;
    auto* grid = new TKolomGrid(&form);
    grid->Maten().SetFixedRows(1);
    grid->ZetAfmetingen(5, 6, 2, 3);
    grid->SetSizeGridGoed();
    EXPECT_EQ(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 3);
    EXPECT_EQ(grid->verticalScrollBar()->maximum(), 3);
    form.show();
    grid->setFocus();
    for (int i = 0; i < 3; ++i) QTest::keyClick(grid->Editor(), Qt::Key_Tab);
    EXPECT_EQ(grid->HuidigeKolom(), 3);
    EXPECT_EQ(grid->Maten().LinkerKolom(), 2);  // the current cell shows
    EXPECT_EQ(grid->horizontalScrollBar()->value(), 2);
    EXPECT_TRUE(grid->Editor()->isVisible());
    for (int i = 0; i < 4; ++i) QTest::keyClick(grid->Editor(), Qt::Key_Down);
    EXPECT_EQ(grid->HuidigeRij(), 4);
    EXPECT_EQ(grid->verticalScrollBar()->value(), 2);

    // Scrolling back leaves the current cell (and its editor) out of view;
    // a click hits the cell that is shown.
    grid->horizontalScrollBar()->setValue(0);
    EXPECT_EQ(grid->Maten().LinkerKolom(), 0);
    EXPECT_EQ(grid->HuidigeKolom(), 3);
    EXPECT_FALSE(grid->viewport()->rect().intersects(grid->Editor()->geometry()));
    grid->verticalScrollBar()->setValue(0);
    const int w = grid->Maten().LijnBreedte();
    const QPoint tweedeKolomEersteRij(grid->Maten().ColWidth(0) + w + 4, grid->Maten().RowHeight(0) + w + 4);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, tweedeKolomEersteRij);
    EXPECT_EQ(grid->HuidigeKolom(), 1);
    EXPECT_EQ(grid->HuidigeRij(), 0);

    // Everything shown: no scroll bars.
    grid->ZetAfmetingen(2, 2, 2, 2);
    grid->SetSizeGridGoed();
    EXPECT_EQ(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// A grid of four amount columns with a total under each, too wide for
// its room: it shows the columns that fit and scrolls, the totals following.
TEST(GridScrollen, TooWideGridScrollsItsColumnsAndShowsThemAllAgainWhenWidened)
{
    QWidget form;
    auto* grid = new TKolomGrid(&form);
    grid->move(10, 10);
    grid->Maten().SetFixedRows(1);
    grid->ZetAfmetingen(4, 2, 4, 2);
    std::vector<TCalcLabel*> totalen;
    for (int k = 0; k < 4; ++k) {
        grid->SetKolomKopRegel(k, QStringLiteral("Bedrag"));
        grid->SetKolomValidatie(k, valExt);
        auto* totaal = new TCalcLabel(&form);
        totaal->move(0, 80);
        totaal->SetKolomGrid(grid);
        totaal->SetKolomNr(k);
        totalen.push_back(totaal);
    }
    grid->SetSizeGridGoed();
    const TGridMaten& m = grid->Maten();
    const int w = m.LijnBreedte();
    const QSize vol = grid->GelegdeMaat();
    // The right end of the total at place `plek` of the columns in view.
    auto eindOp = [&](int plek) {
        int x = grid->x() + w;
        for (int i = 0; i < plek; ++i) x += m.ColWidth(i) + w;
        return x + m.ColWidth(plek) - w;
    };
    // The screen hides the first total itself.
    totalen[0]->hide();

    grid->MaxBreedte = w + 2 * (m.ColWidth(0) + w) + 5;
    grid->SetSizeGridGoed();
    EXPECT_EQ(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 2);
    EXPECT_LT(grid->GelegdeMaat().width(), vol.width());
    EXPECT_EQ(totalen[1]->Eind(), eindOp(1));
    EXPECT_TRUE(totalen[2]->isHidden());
    EXPECT_TRUE(totalen[3]->isHidden());

    // Scrolled to the right end: the last two totals stand under the
    // columns in view; the first stays hidden when its column comes back.
    grid->horizontalScrollBar()->setValue(2);
    EXPECT_EQ(m.LinkerKolom(), 2);
    EXPECT_TRUE(totalen[1]->isHidden());
    EXPECT_FALSE(totalen[2]->isHidden());
    EXPECT_FALSE(totalen[3]->isHidden());
    EXPECT_EQ(totalen[2]->Eind(), eindOp(0));
    EXPECT_EQ(totalen[3]->Eind(), eindOp(1));
    grid->horizontalScrollBar()->setValue(0);
    EXPECT_TRUE(totalen[0]->isHidden());
    EXPECT_FALSE(totalen[1]->isHidden());
    grid->horizontalScrollBar()->setValue(2);

    // Room enough again: every column shows from the first on, without a
    // scroll bar, each total under its own column.
    grid->MaxBreedte = vol.width();
    grid->SetSizeGridGoed();
    EXPECT_EQ(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(grid->GelegdeMaat(), vol);
    EXPECT_EQ(m.LinkerKolom(), 0);
    EXPECT_TRUE(totalen[0]->isHidden());
    for (int k = 1; k < 4; ++k) {
        EXPECT_FALSE(totalen[static_cast<size_t>(k)]->isHidden()) << k;
        EXPECT_EQ(totalen[static_cast<size_t>(k)]->Eind(), eindOp(k)) << k;
    }
}

namespace {
// The centre of a cell of a grid that has not scrolled (physical row).
QPoint CelPunt(TKolomGrid* grid, int kolom, int rij)
{
    const TGridMaten& m = grid->Maten();
    int x = 0, y = 0;
    for (int i = 0; i < kolom; ++i) x += m.ColWidth(i) + m.LijnBreedte();
    for (int j = 0; j < rij; ++j) y += m.RowHeight(j) + m.LijnBreedte();
    return {x + m.ColWidth(kolom) / 2, y + m.RowHeight(rij) / 2};
}

void Sleep(TKolomGrid* grid, QPoint p)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(p), grid->viewport()->mapToGlobal(QPointF(p)), Qt::NoButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &e);
}
}  // namespace

TEST(GridSelectie, DeMuisSelecteertEenBlokEnScroltBuitenHetGrid)
{
    QWidget form;
    auto* grid = new TKolomGrid(&form);
    grid->Maten().SetFixedRows(1);
    grid->ZetAfmetingen(3, 8, 3, 3);
    grid->SetSizeGridGoed();
    grid->SetOptions(TGridOptions::Standaard);  // range selection, no editing
    form.resize(400, 200);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_FALSE(grid->Editor()->isVisible());

    // Drag from (0, 1) to (2, 2); Shift with a click moves only the anchor.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, CelPunt(grid, 0, 1));
    Sleep(grid, CelPunt(grid, 2, 2));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, CelPunt(grid, 2, 2));
    EXPECT_EQ(grid->Selection(), (TGridRect{0, 1, 2, 2}));
    EXPECT_EQ(grid->HuidigeKolom(), 0);
    EXPECT_EQ(grid->HuidigeRij(), 0);
    EXPECT_TRUE(grid->hasFocus());
    QTest::mousePress(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, CelPunt(grid, 1, 3));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, CelPunt(grid, 1, 3));
    EXPECT_EQ(grid->Selection(), (TGridRect{0, 1, 1, 3}));

    // Below the grid the timer takes the anchor down and scrolls; after the
    // release it stops.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, CelPunt(grid, 1, 2));
    const QPoint onder(CelPunt(grid, 1, 2).x(), grid->viewport()->height() + 20);
    Sleep(grid, onder);
    QTRY_VERIFY_WITH_TIMEOUT(grid->Selection().Bottom >= 6, 3000);
    EXPECT_GT(grid->Maten().BovensteRij(), 1);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, onder);
    const TGridRect losgelaten = grid->Selection();
    EXPECT_EQ(losgelaten.Top, 2);
    QTest::qWait(200);
    EXPECT_EQ(grid->Selection(), losgelaten);

    // The grid takes the keys itself; Shift with a moving key keeps the anchor.
    grid->verticalScrollBar()->setValue(0);
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid->Selection(), (TGridRect{0, 1, 0, 1}));
    QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 2, 1, 2}));

    // Row selection selects whole rows; End goes to the last row.
    grid->SetOptions(TGridOptions::Standaard | goRowSelect);
    EXPECT_EQ(grid->Selection(), (TGridRect{0, 2, 2, 2}));
    QTest::keyClick(grid, Qt::Key_End);
    EXPECT_EQ(grid->Selection(), (TGridRect{0, 8, 2, 8}));
    EXPECT_EQ(grid->Maten().BovensteRij(), 6);
}

TEST_F(GridFormTest, MetInvoerSelecteertDeMuisNietEnBlijftShiftHetAnker)
{
    Binnen();
    // With editing a drag only moves the current cell.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, CelPunt(grid, 1, 1));
    Sleep(grid, CelPunt(grid, 2, 2));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, CelPunt(grid, 2, 2));
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 1, 1}));
    EXPECT_TRUE(grid->Editor()->hasFocus());
    // Shift+Right in an empty cell leaves the anchor; Tab collapses the block.
    Toets(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 2, 1}));
    EXPECT_EQ(grid->HuidigeKolom(), 2);
    Toets(Qt::Key_Tab);
    EXPECT_EQ(grid->Selection(), (TGridRect{0, 2, 0, 2}));
}

// Without type-over a click puts the caret after the cell's value and typing
// adds to it. A joined value out of range is refused; the refused cell then
// shows its text selected, also after the focus came back from the message,
// so the next typing replaces the value instead of being refused again.
TEST_F(GridFormTest, GeweigerdeCelIsTeVerbeteren)
{
    FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
        meldingen.append(m);
        // The message takes the activation from the form, as a dialog does.
        QApplication::setActiveWindow(nullptr);
        QApplication::processEvents();
        return antwoord;
    };
    auto meldingDicht = [this] {
        QApplication::setActiveWindow(&form);
        QApplication::processEvents();
    };
    Binnen();
    Toets(Qt::Key_Tab);
    Typ(QStringLiteral("10000"));
    Toets(Qt::Key_Tab);
    ASSERT_EQ(grid->HuidigeKolom(), 2);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CelPunt(grid, 1, 1));
    ASSERT_EQ(grid->HuidigeKolom(), 1);
    EXPECT_EQ(grid->Editor()->cursorPosition(), grid->Editor()->text().size());
    Typ(QStringLiteral("12000"));
    EXPECT_EQ(grid->Editor()->text(), QStringLiteral("1000012000"));

    // Refused by Tab and by a click on another cell alike.
    for (const bool klik : {false, true}) {
        if (klik)
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CelPunt(grid, 2, 1));
        else
            Toets(Qt::Key_Tab);
        meldingDicht();
        ASSERT_EQ(meldingen.size(), klik ? 2 : 1);
        EXPECT_EQ(grid->HuidigeKolom(), 1) << klik;
        EXPECT_TRUE(grid->Editor()->hasFocus()) << klik;
        EXPECT_EQ(grid->Editor()->selectedText(), QStringLiteral("1000012000")) << klik;
    }
    Typ(QStringLiteral("12000"));
    EXPECT_EQ(grid->Editor()->text(), QStringLiteral("12000"));
    Toets(Qt::Key_Tab);
    EXPECT_EQ(meldingen.size(), 2);
    EXPECT_EQ(grid->HuidigeKolom(), 2);
    EXPECT_EQ(grid->GeefWaarde(1, 0).Int, 12000);
    // Accepted: the cell opens as usual again, with the caret after its value.
    Toets(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(grid->HuidigeKolom(), 1);
    EXPECT_TRUE(grid->Editor()->selectedText().isEmpty());
}

// A value beyond the 32-bit range is refused when the user clicks into
// another field or presses Enter: the cell keeps the focus with the refused
// text selected, so the correction replaces it there and never lands in the
// other field.
TEST_F(GridFormTest, GeweigerdeCelHaaltFocusTerugVanAnderVeld)
{
    grid->Kolom(1).SetMaxKars(10);
    grid->Kolom(1).SetMaxValueStr({});
    Binnen();
    Toets(Qt::Key_Tab);
    Typ(QStringLiteral("45000"));
    Toets(Qt::Key_Tab);
    ASSERT_EQ(grid->GeefWaarde(1, 0).Int, 45000);
    for (const bool enter : {false, true}) {
        meldingen.clear();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CelPunt(grid, 1, 1));
        ASSERT_EQ(grid->HuidigeKolom(), 1);
        grid->Editor()->selectAll();
        Typ(QStringLiteral("4500099999"));
        if (enter)
            Toets(Qt::Key_Return);
        else
            QTest::mouseClick(na, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(meldingen.size(), 1) << enter;
        EXPECT_TRUE(meldingen[0].startsWith(CelMelding(7))) << enter;
        EXPECT_TRUE(grid->Editor()->hasFocus()) << enter;
        EXPECT_EQ(grid->HuidigeKolom(), 1) << enter;
        EXPECT_EQ(grid->Editor()->selectedText(), QStringLiteral("4500099999")) << enter;
        Typ(QStringLiteral("46000"));
        EXPECT_TRUE(na->text().isEmpty()) << enter;
        Toets(Qt::Key_Tab);
        EXPECT_EQ(grid->GeefWaarde(1, 0).Int, 46000) << enter;
        Toets(Qt::Key_Backtab, Qt::ShiftModifier);
        Typ(QString());
        grid->Editor()->selectAll();
        Typ(QStringLiteral("45000"));
        Toets(Qt::Key_Tab);
    }
}

TEST(GridToetsen, CtrlScroltEnBladert)
{
    QWidget form;
    auto* grid = new TKolomGrid(&form);
    grid->Maten().SetFixedRows(1);
    grid->ZetAfmetingen(7, 6, 3, 3);
    grid->SetSizeGridGoed();
    form.show();
    grid->setFocus();
    // Ctrl+Down scrolls one row and leaves the current cell where it is.
    QTest::keyClick(grid->Editor(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(grid->Maten().BovensteRij(), 2);
    EXPECT_EQ(grid->HuidigeRij(), 0);
    QTest::keyClick(grid->Editor(), Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(grid->Editor(), Qt::Key_Up, Qt::ControlModifier);  // not above the first row
    EXPECT_EQ(grid->Maten().BovensteRij(), 1);
    // Ctrl+Right moves the cell and the left column one page (two columns).
    QTest::keyClick(grid->Editor(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(grid->HuidigeKolom(), 2);
    EXPECT_EQ(grid->Maten().LinkerKolom(), 2);
    QTest::keyClick(grid->Editor(), Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(grid->Editor(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(grid->HuidigeKolom(), 6);
    EXPECT_EQ(grid->Maten().LinkerKolom(), 4);  // the last full page
}

TEST(GridPlakken, BlockKeepsAccentsWhereTheColumnAllowsThem)
{
    QStringList meldingen;
    FoutRoutineDiensten().toonMelding = [&](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
        meldingen << m;
        return mr::OK;
    };
    QWidget form;
    auto* grid = new TKolomGrid(&form);
    grid->Maten().SetFixedRows(1);
    grid->ZetAfmetingen(3, 2, 3, 2);
    grid->SetKolomValidatie(0, valTekst);
    grid->Kolom(0).SetMaxKars(10);
    grid->SetKolomValidatie(1, valTekstMetAcc);
    grid->Kolom(1).SetMaxKars(10);
    grid->SetKolomValidatie(2, valDatumEE);
    grid->SetSizeGridGoed();
    form.show();
    grid->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("M\u00fcller\tM\u00fcller\t01022021\textra\r\n"
                                                         "Jansen\tJ\u00e9r\u00f4me\t31022021\r\n"
                                                         "Derde\trij\r\n"));
    QTest::keyClick(grid->Editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid->GeefCel(0, 1), QStringLiteral("Muller"));  // valTekst drops the accent
    EXPECT_EQ(grid->GeefCel(1, 1).trimmed(), QStringLiteral("M\u00fcller"));
    EXPECT_EQ(grid->GeefCel(1, 2).trimmed(), QStringLiteral("J\u00e9r\u00f4me"));
    EXPECT_EQ(grid->GeefCel(2, 1), QStringLiteral("01/02/2021"));
    EXPECT_TRUE(grid->GeefCel(2, 2).isEmpty());
    ASSERT_EQ(meldingen.size(), 1);  // the refused date, reported once after the paste
    EXPECT_EQ(grid->HuidigeKolom(), 0);
    EXPECT_EQ(grid->HuidigeRij(), 0);

    // One field goes into the current cell at the editor's selection.
    grid->GaNaarCel(1, 1);
    grid->Editor()->setText(QStringLiteral("Ab"));
    grid->Editor()->setCursorPosition(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("\u20ac\u00eb"));
    QTest::keyClick(grid->Editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid->Editor()->text(), QStringLiteral("A\u00ebb"));
    HerstelFoutRoutineDiensten();
}

// The main window's "Overtype" reaches every grid of a window through the
// grid setting: a cell's text is selected when the editor opens on it, so
// typing replaces it; without it the text is not selected.
TEST_F(GridFormTest, OvertypeVolgtDeGridInstelling)
{
    grid->SetCel(1, 1, QStringLiteral("12"));
    for (const uint8_t instelling : {uint8_t{1}, uint8_t{0}}) {
        ZetGridInstellingRecursief(&form, instelling);
        EXPECT_EQ(grid->OverwriteMode, instelling != 0);
        Binnen();
        Toets(Qt::Key_Tab);
        ASSERT_EQ(grid->HuidigeKolom(), 1);
        EXPECT_EQ(grid->Editor()->selectedText(), instelling ? QStringLiteral("12") : QString()) << int(instelling);
        voor->setFocus();
        QApplication::processEvents();
    }
}

// The year codes of the column headings are replaced, empty headings stay empty.
TEST_F(GridFormTest, JaarCodesInDeKolomkoppen)
{
    grid->SetKolomKopRegel(0, QStringLiteral("Toeslagen ####"));
    grid->SetKolomKopRegel(1, QStringLiteral("Indicatie ###+"));
    grid->SetKolomKopRegel(2, QString());
    VervangJaarCodesInControls(&form);
    EXPECT_EQ(grid->Kolom(0).KopRegel, QStringLiteral("Toeslagen 2021"));
    EXPECT_EQ(grid->Kolom(1).KopRegel, QStringLiteral("Indicatie 2022"));
    EXPECT_TRUE(grid->Kolom(2).KopRegel.isEmpty());
}

namespace {
// A screen with one bound amount cell (0 to 100) and a field after it.
class BedragForm : public TTavBasisForm {
public:
    BedragForm()
    {
        auto* layout = new QVBoxLayout(this);
        grid = new TKolomGrid(this);
        na = new QLineEdit(this);
        grid->Maten().SetFixedRows(1);
        grid->ZetAfmetingen(1, 1, 1, 1);
        grid->SetKolomKopRegel(0, QStringLiteral("Bedrag"));
        grid->SetKolomValidatie(0, valInt);
        grid->Kolom(0).SetMinValueStr(QStringLiteral("0"));
        grid->Kolom(0).SetMaxValueStr(QStringLiteral("100"));
        grid->SetSizeGridGoed();
        layout->addWidget(grid);
        layout->addWidget(na);
    }
    void KoppelVariabelen() override
    {
        TTavBasisForm::KoppelVariabelen();
        KoppelGridGetal(0, 0, grid, &bedrag);
    }
    TKolomGrid* grid = nullptr;
    QLineEdit* na = nullptr;
    int32_t bedrag = 0;
};
}  // namespace

// A refused cell keeps the screen's input unfinished: the action that
// finishes it (OK, save, another page) stops until the cell is corrected.
TEST(GridInvoerAfronden, GeweigerdeCelHoudtDeInvoerOpenTotDeCorrectie)
{
    HerstelBindingStatus();
    QStringList meldingen;
    FoutRoutineDiensten().toonMelding = [&](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
        meldingen.append(m);
        return static_cast<int>(mr::OK);
    };
    std::unique_ptr<BedragForm> form(MaakTavForm<BedragForm>());
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->grid->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(form->grid->Editor()->hasFocus());

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("500"));
    EXPECT_FALSE(RondInvoerAf(form.get()));
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].startsWith(CelMelding(8))) << meldingen[0].toStdString();
    EXPECT_EQ(form->bedrag, 0);
    QApplication::processEvents();
    EXPECT_TRUE(form->grid->Editor()->hasFocus());
    EXPECT_EQ(form->grid->HuidigeKolom(), 0);
    EXPECT_EQ(form->grid->HuidigeRij(), 0);

    // Escape brings back the stored amount: nothing is refused any more.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(RondInvoerAf(form.get()));
    EXPECT_EQ(form->bedrag, 0);
    EXPECT_EQ(meldingen.size(), 1);

    // Refused again, then corrected: the amount is stored and the input is finished.
    form->grid->Editor()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("500"));
    EXPECT_FALSE(RondInvoerAf(form.get()));
    ASSERT_EQ(meldingen.size(), 2);
    QApplication::processEvents();
    form->grid->Editor()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("50"));
    EXPECT_TRUE(RondInvoerAf(form.get()));
    EXPECT_EQ(form->bedrag, 50);
    EXPECT_EQ(meldingen.size(), 2);
    HerstelFoutRoutineDiensten();
}
