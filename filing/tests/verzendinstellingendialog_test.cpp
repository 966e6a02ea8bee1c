// The send-settings dialog as a user drives it: the language choice stores
// exactly one flag, and always waiting without a report cannot be confirmed.
#include "filing/verzendinstellingendialog.h"
#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"
#include "foundation/tarvonikini.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

namespace {

// Read straight from the ini file, so the tests see what the dialog has stored and not what its
// controls show.
const QString kSectie = QStringLiteral("VerzendInstellingen");

class VerzendInstellingenDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZetZonderScherm(true);
        TTarvonikINI().EraseSection(kSectie);
    }
    void TearDown() override { TTarvonikINI().EraseSection(kSectie); }
    static QString Lees(const char* sleutel)
    {
        // The "?" stands for a key that is absent, which keeps "never written" apart from a stored
        // empty text or "0".
        return TTarvonikINI().ReadString(kSectie, QLatin1String(sleutel), QStringLiteral("?"));
    }
};

TEST_F(VerzendInstellingenDialogTest, TaalKeuzeBewaartEenVlag)
{
    TTarvonikINI ini;
    // Two language flags together is a state the dialog does not save itself. Loading settles it
    // by the order of the letters, so "n" wins over "d".
    ini.WriteString(kSectie, QStringLiteral("MetAanslag"), QStringLiteral("1"));
    ini.WriteString(kSectie, QStringLiteral("MetAanslagDE"), QStringLiteral("1"));
    TdlgVerzendInstellingen dlg;
    dlg.Laad();
    dlg.show();
    EXPECT_EQ(dlg.ergAanslagBerekening->Letter(), "n");
    EXPECT_TRUE(dlg.ergAanslagBerekening->Knoppen()->button(0)->isChecked());
    QTest::mouseClick(dlg.bbOK, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Lees("MetAanslag"), "1");
    // The flag that lost is overwritten with "0" and not left at "1". OK also writes keys that
    // were absent, such as MetAanslagGB and the default "v" of WachtOpAkkoord.
    EXPECT_EQ(Lees("MetAanslagDE"), "0");
    EXPECT_EQ(Lees("MetAanslagGB"), "0");
    EXPECT_EQ(Lees("WachtOpAkkoord"), "v");
}

// F1 opens the help topic of the send settings, also from a control inside.
TEST_F(VerzendInstellingenDialogTest, F1ToontHelpOnderwerp)
{
    QStringList getoond;
    // The hook is shared and keeps a reference to the local list, so it has to be restored before
    // this test returns.
    HelpDiensten().toonOnderwerp = [&getoond](const QString& o) { getoond << o; };
    TdlgVerzendInstellingen dlg;
    dlg.Laad();
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    // Handles the pending events of showing and activating the window before the key is sent.
    QCoreApplication::processEvents();
    QTest::keyClick(dlg.cbxVergrendel, Qt::Key_F1);
    HerstelHelpDiensten();
    EXPECT_EQ(getoond, QStringList{QStringLiteral("Verzendinstellingen")});
}

TEST_F(VerzendInstellingenDialogTest, AltijdAkkoordZonderVerslagBlijftOpen)
{
    TdlgVerzendInstellingen dlg;
    dlg.Laad();
    dlg.show();
    dlg.ergWachtOpAkkoord->Knoppen()->button(1)->click();  // "Altijd"
    // The report is on by default, so this click turns it off and creates the forbidden
    // combination with "a".
    dlg.cbxMaakVerzendverslag->click();
    dlg.ergAanslagBerekening->Knoppen()->button(1)->click();  // "Engels "
    EXPECT_EQ(dlg.Instellingen().WachtOpAkkoord, "a");
    EXPECT_EQ(dlg.Instellingen().MetVerzendVerslag, 0);
    QTest::mouseClick(dlg.bbOK, Qt::LeftButton);
    // The refusal leaves the window open, and the "?" shows that the key was not written.
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(Lees("WachtOpAkkoord"), "?");
    // Switching the report on again is enough. The other choices survived the refusal, including
    // the English flag set before it.
    dlg.cbxMaakVerzendverslag->click();
    QTest::mouseClick(dlg.bbOK, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(Lees("WachtOpAkkoord"), "a");
    EXPECT_EQ(Lees("MetAanslagGB"), "1");
    // Cancel writes nothing.
    TdlgVerzendInstellingen tweede;
    tweede.Laad();
    tweede.show();
    // Without a changed choice the check after Cancel would also pass if Cancel did save the
    // record.
    tweede.ergWachtOpAkkoord->Knoppen()->button(2)->click();
    QTest::mouseClick(tweede.bbAnnuleren, Qt::LeftButton);
    EXPECT_EQ(Lees("WachtOpAkkoord"), "a");
}

}  // namespace
