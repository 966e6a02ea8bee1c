// The income-averaging screen: a new return opens on period d, a period
// choice rebinds the year inputs while the figures of the old years stay,
// and the figures go to the companion file and back through the main form.

#include "calc/middeling.h"
#include "controls/basiscontrolsform.h"
#include "controls/kolomgridform.h"
#include "controls/labelsform.h"
#include "controls/radiogroepform.h"
#include "returndoc/orvvjstream.h"
#include "returndoc/persoonrecords.h"
#include "screens/middelingform.h"
#include "screens/tests/schermtestform.h"
#include "shell/openaangifte.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The averaging block lives outside the main form, so the fixture resets it itself; otherwise
// figures written by one test would reach the next. The form is built by the first Open, not in
// SetUp.
class MiddelingSchermTest : public DoosSchermBasis {
protected:
    void SetUp() override
    {
        DoosSchermBasis::SetUp();
        InitMiddeling();
    }
    void TearDown() override
    {
        DoosSchermBasis::TearDown();
        // Runs after the base teardown, in the reverse order of SetUp.
        ResetMiddelingsblok();
    }
    TSubFrmMiddeling* Open()
    {
        // A second Open in the same test reuses the form that is already there; the registration
        // is handed to Bouw and runs only when a form is built.
        if (!hoofd) Bouw([] { RegistreerMiddelingScherm(); });
        hoofd->GaNaarSubForm(QStringLiteral("Middeling IB"));
        QCoreApplication::processEvents();
        // The cast checks nothing at run time, so the name must be that of the averaging screen. A
        // null result passes through, which is why each test asserts on it first.
        return static_cast<TSubFrmMiddeling*>(hoofd->GeefSubForm(QStringLiteral("Middeling IB")));
    }
};

TEST_F(MiddelingSchermTest, NieuweAangifteOpPeriodeDEnWisselVanPeriode)
{
    TSubFrmMiddeling* s = Open();
    ASSERT_NE(s, nullptr);
    // The index counts from 0: item 3 is period d, which starts three years after period a, so
    // 2016 + 3 = 2019 and the buttons run to 2021.
    EXPECT_EQ(s->ergPeriodeMiddeling->ItemIndex(), 3);
    EXPECT_EQ(s->ergPeriodeMiddeling->Items().first(), QStringLiteral("a. 2016-2018"));
    EXPECT_EQ(s->sbJaar[0]->text(), QStringLiteral("2019"));
    EXPECT_EQ(s->sbJaar[2]->text(), QStringLiteral("2021"));
    EXPECT_EQ(s->AlmanakTrefwoord(), QStringLiteral("Middelingen_en_uitsmeringen"));
    // 2019 is the first year of period d but the last of period b (2017-2019). The value must
    // therefore stay with its year and not with its position on the screen.
    Middelingsblok().Waarde(2019, 0, md::Inkomen) = 30000;

    s->ergPeriodeMiddeling->KlikOpKnop(1);
    QCoreApplication::processEvents();
    // The choice is kept as the letter of the period, not as the index of the button.
    EXPECT_EQ(PersoonAntwoord(0, md::AntwoordTijdvak), QStringLiteral("b"));
    EXPECT_EQ(s->Jaar1, 2017);
    EXPECT_EQ(s->sbJaar[0]->text(), QStringLiteral("2017"));
    EXPECT_TRUE(AangifteGewijzigd());
    EXPECT_EQ(Middelingsblok().Waarde(2019, 0, md::Inkomen), 30000);
}

TEST_F(MiddelingSchermTest, TotalenTonenHoeDeTeruggaafOntstaat)
{
    TSubFrmMiddeling* s = Open();
    ASSERT_NE(s, nullptr);
    // One high year between two low ones: the incomes average 110000 / 3, about 36667, and the
    // levied tax adds up to 1000 + 40000 + 1000 = 42000.
    for (int jaar = 2019; jaar <= 2021; ++jaar) {
        Middelingsblok().Waarde(jaar, 0, md::Inkomen) = jaar == 2020 ? 90000 : 10000;
        Middelingsblok().Waarde(jaar, 0, md::Geheven) = jaar == 2020 ? 40000 : 1000;
    }
    // The figures went straight into the block, past the grids, so the screen has to be asked to
    // refresh.
    s->VerversVerzoek();
    QCoreApplication::processEvents();
    // toInt gives 0 for a text that is not a plain number, so an empty label reads as 0.
    const auto getal = [](const TNewLabel* l) { return l->text().toInt(); };
    EXPECT_EQ(s->clGeheven->text(), QStringLiteral("42000"));
    int herrekend = 0;
    for (const TNewLabel* l : s->clHerrekend) herrekend += getal(l);
    // Without this the comparisons below would also hold if the labels were empty and read as 0.
    ASSERT_GT(herrekend, 0);
    EXPECT_EQ(getal(s->clHerrekendTot), herrekend);
    EXPECT_EQ(getal(s->clNaHerrekening), herrekend);
    EXPECT_EQ(getal(s->clInkomBelTot) + getal(s->clPremieTot), herrekend);
    // A refund never drops below zero. With 30000 recalculated and a threshold of 500, for
    // example, 42000 - 30000 - 500 leaves 11500.
    EXPECT_EQ(getal(s->clTeruggaaf), std::max(0, 42000 - herrekend - getal(s->clDrempel)));
}

TEST_F(MiddelingSchermTest, CijfersNaarHetTweedeBestandEnTerug)
{
    TSubFrmMiddeling* s = Open();
    ASSERT_NE(s, nullptr);
    QTemporaryDir map;
    HuidigBestand() = map.filePath(QStringLiteral("jansen.A22a"));
    Middelingsblok().Waarde(2020, 0, md::Geheven) = 4321;
    hoofd->SchrijfVolgjaarDocument();
    // The companion file keeps the base name; its extension is written in lower case and ends in v
    // instead of a.
    EXPECT_TRUE(QFile::exists(map.filePath(QStringLiteral("jansen.a22v"))));
    // Cleared between writing and reading, so that 4321 can only come back from the file.
    Middelingsblok().Waarde(2020, 0, md::Geheven) = 0;
    hoofd->LeesVolgjaarDocument();
    EXPECT_EQ(Middelingsblok().Waarde(2020, 0, md::Geheven), 4321) << meldingen.join(u'|').toStdString();
    // The path is global and its directory disappears with this test.
    HuidigBestand().clear();
}

// Marking the period as averaged already closes its years: their grids show
// their cells as read-only and take no input, their buttons are disabled;
// taking the mark away opens them again.
TEST_F(MiddelingSchermTest, AlGemiddeldePeriodeSluitDeJaren)
{
    TSubFrmMiddeling* s = Open();
    ASSERT_NE(s, nullptr);
    // The colour in the middle of the first input cell.
    const auto celKleur = [](TKolomGrid* g) {
        const TGridMaten& m = g->Maten();
        // Start past the outer grid line, then add each fixed column or row with its own line.
        // With lines of 1, one fixed column of 100 and an input column of 60, x is 1 + 101 + 30 =
        // 132.
        int x = m.LijnBreedte(), y = m.LijnBreedte();
        for (int k = 0; k < m.FixedCols(); ++k) x += m.ColWidth(k) + m.LijnBreedte();
        for (int r = 0; r < m.FixedRows(); ++r) y += m.RowHeight(r) + m.LijnBreedte();
        return g->viewport()->grab().toImage().pixelColor(x + m.ColWidth(m.FixedCols()) / 2,
                                                          y + m.RowHeight(m.FixedRows()) / 2);
    };
    // A TKleur holds red in its lowest byte, then green, then blue: 0x0000FF becomes QColor(255,
    // 0, 0).
    const auto kleur = [](TKleur k) { return QColor(k & 0xFF, (k >> 8) & 0xFF, (k >> 16) & 0xFF); };
    TKolomGrid* grid = s->kgInkomen[1];
    const QColor open = celKleur(grid);
    // If the open colour equalled the read-only colour, the colour checks below would prove
    // nothing.
    ASSERT_NE(open, kleur(grid->ReadOnlyColor));

    s->cbxMiddelingUitgevoerd->click();
    QCoreApplication::processEvents();
    for (std::size_t j = 0; j < 3; ++j) {
        for (TKolomGrid* g : {s->kgInkomen[j], s->kgGeheven[j], s->kgAftrekBuitInk[j]}) {
            EXPECT_FALSE(g->KanInvoeren()) << j;
            EXPECT_EQ(celKleur(g), kleur(g->ReadOnlyColor)) << j;
        }
        EXPECT_FALSE(s->sbGehevenBelasting[j]->isEnabled()) << j;
        EXPECT_FALSE(s->sbJaar[j]->isEnabled()) << j;
    }

    // The same click toggles the mark off; the colour must return to exactly the one measured at
    // the start.
    s->cbxMiddelingUitgevoerd->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(grid->KanInvoeren());
    EXPECT_EQ(celKleur(grid), open);
    EXPECT_TRUE(s->sbGehevenBelasting[1]->isEnabled());
}

}  // namespace
