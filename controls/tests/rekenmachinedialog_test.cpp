/*
 * Drives the calculator window as a user does, with keys and button clicks, and reads the display,
 * the button states and the dialog result. A small widget acts as paste target and counts the
 * messages it gets. Pasting has two halves, the result in RekenmachineUitkomst() and a message
 * posted to the target, so the event loop must run before the count is read.
 */
#include "controls/rekenmachinedialog.h"

#include "foundation/tavberichten.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {
// Receives the paste message of the calculator.
class PlakDoel : public QWidget {
public:
    int berichten = 0;

protected:
    bool event(QEvent* e) override
    {
        if (IsTavBericht(e, 408)) ++berichten;
        return QWidget::event(e);
    }
};
}  // namespace

TEST(RekenmachineVenster, ToetsenKnoppenEnInstelling)
{
    {
        // The inner block destroys this dialog before the next one is made, so the mode can only
        // come back from the settings.
        TRekenMachine r;
        r.show();
        EXPECT_FALSE(r.ButtonKopie->isEnabled());  // no paste target
        QTest::keyClicks(&r, QStringLiteral("7:2="));
        EXPECT_EQ(r.DisplayTekst(), QStringLiteral("3,5"));
        QTest::keyClick(&r, Qt::Key_Backspace);
        EXPECT_EQ(r.DisplayTekst(), QStringLiteral("3,"));

        // Buttons send their keys; the scientific box clears and switches mode.
        r.Wetenschappelijk1->click();
        // Scientific mode lets the 2+ wait for 3x4, so the result is 2 + 12 = 14 and not 20.
        for (const char* knop : {"2", "+", "3", "x"}) r.Knop(QString::fromLatin1(knop))->click();
        EXPECT_TRUE(r.Knop(QStringLiteral("x"))->isChecked());  // pending operator shown down
        QTest::keyClicks(&r, QStringLiteral("4="));
        EXPECT_EQ(r.DisplayTekst(), QStringLiteral("14"));
        EXPECT_FALSE(r.Knop(QStringLiteral("x"))->isChecked());

        EXPECT_FALSE(r.MR1->isEnabled());
        r.Knop(QStringLiteral("MS"))->click();
        EXPECT_TRUE(r.MR1->isEnabled());
        QTest::keyClicks(&r, QStringLiteral("100e"));
        EXPECT_EQ(r.DisplayTekst(), QStringLiteral("45,3780216"));
        QTest::keyClick(&r, Qt::Key_Delete);
        EXPECT_EQ(r.DisplayTekst(), QStringLiteral("0"));
        EXPECT_TRUE(r.findChild<QToolButton*>(QStringLiteral("ButFtoE"))->toolTip().endsWith(
            QStringLiteral("\r\nKoers = 1 / 2,20371")));
    }
    // The mode is kept in the settings.
    TRekenMachine weer;
    EXPECT_TRUE(weer.Wetenschappelijk1->isChecked());
    // Switches the stored mode off again, so that it does not carry over to a later dialog.
    weer.Wetenschappelijk1->setChecked(false);
}

TEST(RekenmachineVenster, PlakPostAlleenEenUitkomst)
{
    PlakDoel doel;
    TRekenMachine r;
    r.ZetPlakDoel(&doel);
    r.show();
    EXPECT_TRUE(r.ButtonKopie->isEnabled());
    r.ButtonKopie->click();  // display "0": closes without a message
    QApplication::processEvents();
    EXPECT_EQ(r.result(), QDialog::Accepted);
    EXPECT_EQ(doel.berichten, 0);

    TRekenMachine r2;
    r2.ZetPlakDoel(&doel);
    r2.ZetStartWaarde(u'*', QStringLiteral("12"));
    r2.show();
    // The keys go to the paste button and still reach the calculator; Return then works out 12 * 2
    // before pasting.
    QTest::keyClicks(r2.ButtonKopie, QStringLiteral("2"));
    QTest::keyClick(r2.ButtonKopie, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(r2.result(), QDialog::Accepted);
    EXPECT_EQ(doel.berichten, 1);
    EXPECT_EQ(RekenmachineUitkomst(), QStringLiteral("24"));

    TRekenMachine r3;
    r3.show();
    QTest::keyClick(&r3, Qt::Key_Escape);
    EXPECT_EQ(r3.result(), QDialog::Rejected);
}
