// The contents list of a section: the current page is selected, F3 leads to
// the search, Alt+F1 to the overview and a confirmed line to its page.

#include "foundation/errormessage.h"
#include "screens/doosinhouddialog.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(DoosInhoud, KeuzeEnToetsen)
{
    const QList<TInhoudRegel> regels = {{QStringLiteral("0100.00  Overzicht inkomen"), 0},
                                        {QStringLiteral("0110.00  Loon en ziektewetuitkeringen"), 1},
                                        {QStringLiteral("1100.00  Eigen woning"), 4}};
    const struct {
        Qt::Key toets;
        Qt::KeyboardModifiers mod;
        int resultaat;
    } gevallen[] = {{Qt::Key_F3, Qt::NoModifier, mr::Retry}, {Qt::Key_F1, Qt::AltModifier, mr::Yes}};
    for (const auto& g : gevallen) {
        TFrmDoosZoek d(regels, 4);
        EXPECT_EQ(d.lbDoosZoek->currentRow(), 2);
        EXPECT_EQ(d.GekozenPagina(), 4);
        QTimer::singleShot(0, &d, [&d, &g] { QTest::keyClick(d.lbDoosZoek, g.toets, g.mod); });
        EXPECT_EQ(d.exec(), g.resultaat);
    }
    TFrmDoosZoek d(regels, 0);
    QTimer::singleShot(0, &d, [&d] {
        d.lbDoosZoek->setCurrentRow(1);
        d.bbOk->click();
    });
    EXPECT_EQ(d.exec(), mr::OK);
    EXPECT_EQ(d.GekozenPagina(), 1);
    // Without a page of its own the list selects nothing.
    EXPECT_EQ(TFrmDoosZoek(regels, 7).GekozenPagina(), -1);
}

}  // namespace
