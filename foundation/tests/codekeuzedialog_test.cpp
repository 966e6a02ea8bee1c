/*
 * Drives the combo boxes and the choice dialog for codes as a user would, with key presses, and
 * checks the rules for choosing a file. The modal dialog blocks its caller, so the key presses are
 * planned on a timer beforehand and run inside the event loop of the dialog. Messages to the user
 * are caught through a replaceable function.
 */
#include "foundation/codekeuzedialog.h"

#include "foundation/errormessage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QTest>
#include <QTimer>

namespace {

TEST(CodeKeuze, Combos)
{
    QComboBox combo;
    int index = -2;
    VulAangifteMediumCombo(&combo, "i", index);
    EXPECT_EQ(combo.count(), 12);
    EXPECT_EQ(index, 7);
    EXPECT_EQ(combo.currentText(), "Elektronisch (DigiD)");
    VulAangifteMediumCombo(&combo, "", index);
    EXPECT_EQ(index, -1);

    // The list ends with code 998, so one step up selects the row before it, code 600. The code is
    // read from the current selection.
    VulTakenCombo(&combo, 998, index, true);
    EXPECT_EQ(combo.count(), 7);
    EXPECT_EQ(combo.currentText(), "Ingediend");
    EXPECT_EQ(TaakCodeUitCombo(&combo), 998);
    QTest::keyClick(&combo, Qt::Key_Up);
    EXPECT_EQ(TaakCodeUitCombo(&combo), 600);
}

// The user picks the third remaining medium with the keyboard.
TEST(CodeKeuze, KiesVerzendwijzeMetToetsen)
{
    // Must be planned before the call that opens the dialog, since that call returns only after
    // the dialog closes.
    QTimer::singleShot(0, [] {
        auto* dialoog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialoog);
        auto* lijst = dialoog->findChild<QListWidget*>("keuzes");
        ASSERT_TRUE(lijst);
        EXPECT_EQ(lijst->currentItem()->text(), "Elektronisch (DigiPoort)");
        QTest::keyClick(lijst, Qt::Key_Down);
        QTest::keyClick(lijst, Qt::Key_Down);
        QTest::keyClick(dialoog, Qt::Key_Return);
    });
    QString gekozen;
    KiesVerzendwijze("d", "gaen", gekozen);
    EXPECT_EQ(gekozen, "i");

    // Closing without a choice gives back the letter passed in, replacing the "i" of the first
    // round.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    KiesVerzendwijze("d", "", gekozen);
    EXPECT_EQ(gekozen, "d");
}

TEST(CodeKeuze, KiesBestandMetVasteNaam)
{
    QStringList meldingen;
    // Refers to the local list, so it is reset at the end of the test, before that list
    // disappears.
    FoutRoutineDiensten().toonMelding = [&](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
        meldingen << m;
        return 1;
    };
    // The extension may be given with or without a dot; a fixed file name takes the place of the
    // pattern.
    EXPECT_EQ(KiesBestandFilter("", "Aangiften", ".ib"), "Aangiften (*.ib)");
    EXPECT_EQ(KiesBestandFilter("RVX.INI", "Instellingen", "ini"), "Instellingen (RVX.INI)");
    // Names are compared without regard to case, and just the refusal produces a message.
    EXPECT_TRUE(IsToegestaneKeuze("/map/rvx.ini", "RVX.INI"));
    EXPECT_FALSE(IsToegestaneKeuze("/map/ander.ini", "RVX.INI"));
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].contains("U kunt hier alleen het bestand RVX.INI selecteren."));
    HerstelFoutRoutineDiensten();
}

}  // namespace
