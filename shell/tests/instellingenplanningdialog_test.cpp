// The planning settings window: OK writes the shared settings, cancelling
// after a change asks and keeps the stored values, and without the right to
// change the network settings file everything is shown only.
#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"
#include "foundation/hoofdvensterdiensten.h"
#include "shell/instellingenplanningdialog.h"
#include "shell/openaangifte.h"
#include "workflow/planninginstellingen.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QApplication>

namespace {

// The planning settings are shared by the whole process and also stored, so both copies are put
// back to their defaults before and after each test.
class InstellingenPlanningDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlanningInstellingen() = TPlanningInstellingen();
        SchrijfPlanningInstellingen();
        // Records the message and answers at once, where a real message box would wait for a user.
        // The function holds a pointer to this fixture, so TearDown must remove it before the
        // fixture is gone.
        FoutRoutineDiensten().toonMelding = [this](const QString& melding, TMsgDlgType, TMsgDlgButtons, int) {
            m_meldingen << melding;
            return m_antwoord;
        };
    }
    void TearDown() override
    {
        FoutRoutineDiensten().toonMelding = nullptr;
        // Drops the services a test registered; otherwise the refusal in ZonderRechtenAlleenTonen
        // would carry over to later tests.
        VerwijderHoofdFormDiensten();
        PlanningInstellingen() = TPlanningInstellingen();
        SchrijfPlanningInstellingen();
    }
    QStringList m_meldingen;
    // Read at the moment a message is asked, so a test can change the answer between two clicks.
    int m_antwoord = mr::Yes;
};

TEST_F(InstellingenPlanningDialogTest, OkSchrijftAnnulerenHerstelt)
{
    // Set beforehand to show that the dialog uses this flag for its own changes: it is false while
    // the dialog is open, and the old value is back after the block.
    AangifteGewijzigd() = true;
    {
        TdlgInstellingenPlanning d;
        EXPECT_FALSE(AangifteGewijzigd());
        EXPECT_TRUE(d.ergAssAcc[2]->button(4)->isChecked());
        d.ergAssAcc[2]->button(3)->click();
        d.ergControleren->button(2)->click();
        d.btnOK->click();
    }
    EXPECT_TRUE(AangifteGewijzigd());
    // Clearing the values in memory first makes sure that the checks see what was stored, not what
    // the dialog left behind.
    PlanningInstellingen() = TPlanningInstellingen();
    LeesPlanningInstellingen();
    EXPECT_EQ(PlanningInstellingen().AssAccInstellingen[2], 3);
    EXPECT_EQ(PlanningInstellingen().InstellingControleren, QStringLiteral("n"));

    TdlgInstellingenPlanning d;
    d.show();
    d.ergAssAcc[0]->button(0)->click();
    // No means keep editing: the window stays open and the choice is not yet dropped.
    m_antwoord = mr::No;
    d.btnAnnuleren->click();
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(m_meldingen.size(), 1);
    EXPECT_TRUE(m_meldingen.first().startsWith(QStringLiteral("De gewijzigde gegevens worden NIET bewaard.")));
    m_antwoord = mr::Yes;
    d.btnAnnuleren->click();
    EXPECT_FALSE(d.isVisible());
    // Index 0 is back at 4, and index 2 still has the 3 saved by the first dialog, so cancelling
    // returns to the stored values and not to the defaults.
    EXPECT_EQ(PlanningInstellingen().AssAccInstellingen[0], 4);
    EXPECT_EQ(PlanningInstellingen().AssAccInstellingen[2], 3);
}

TEST_F(InstellingenPlanningDialogTest, ZonderRechtenAlleenTonen)
{
    THoofdFormDiensten diensten;
    diensten.magNetwerkIniWijzigen = [] { return false; };
    // Must come before the dialog is made, as the checks follow its construction directly. The
    // dialog is not shown, hence isHidden and not isVisible.
    RegistreerHoofdFormDiensten(diensten);
    TdlgInstellingenPlanning d;
    EXPECT_FALSE(d.LGeenRechten->isHidden());
    EXPECT_FALSE(d.btnOK->isEnabled());
    EXPECT_FALSE(d.ergAkkoordKlant->button(1)->isEnabled());
}

// "Help" and F1 open the dialog's topic, which it also carries for the
// program's help.
TEST_F(InstellingenPlanningDialogTest, HelpOpentInstellingenPlanning)
{
    QStringList getoond;
    HelpDiensten().toonOnderwerp = [&getoond](const QString& o) { getoond << o; };
    TdlgInstellingenPlanning d;
    EXPECT_EQ(d.property("helpOnderwerp").toString(), QStringLiteral("InstellingenPlanning"));
    ASSERT_NE(d.btnHelp, nullptr);
    d.btnHelp->click();
    d.show();
    // A key press needs a shown, active window, so the window is activated and pending events are
    // handled before F1 is sent.
    QApplication::setActiveWindow(&d);
    QCoreApplication::processEvents();
    QTest::keyClick(&d, Qt::Key_F1);
    d.hide();
    // One entry comes from the button and one from F1; a key handled twice would make the list too
    // long.
    EXPECT_EQ(getoond, QStringList(2, QStringLiteral("InstellingenPlanning")));
    HerstelHelpDiensten();
}

}  // namespace
