// The cloud account and server settings dialogs, driven as a user would.
#include "migration/vexilorpassdlgform.h"
#include "migration/vexilorsync.h"
#include "testsupport/bijmodaal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kStandaard = QStringLiteral("https://api.voorbeeld.nl/v2");

TEST(ServerUrlDialoog, ExportModeSwitchClearsOrRestoresTheEdit)
{
    TDlgServerUrl dlg(kStandaard);
    dlg.Vul(QStringLiteral("https://api.ander.nl"), false);
    // Children of a hidden window never count as visible, so without this the checks on the browse
    // button would say nothing.
    dlg.show();
    EXPECT_FALSE(dlg.sbBladeren->isVisible());
    dlg.cbxGebruikOpslaggebied->click();
    EXPECT_EQ(dlg.eURL->text(), "");
    EXPECT_EQ(dlg.LURL->text(), "Opslaggebied");
    EXPECT_TRUE(dlg.sbBladeren->isVisible());
    dlg.eURL->setText(QStringLiteral("/tmp/export"));
    dlg.cbxGebruikOpslaggebied->click();
    // Leaving export mode puts back the default address, not the other address that Vul had filled
    // in and not the folder typed meanwhile.
    EXPECT_EQ(dlg.eURL->text(), kStandaard);
    EXPECT_EQ(dlg.LURL->text(), "Server URL");
    // "Default" leaves export mode and puts the default address back.
    dlg.cbxGebruikOpslaggebied->click();
    dlg.SpeedButton1->click();
    EXPECT_FALSE(dlg.cbxGebruikOpslaggebied->isChecked());
    EXPECT_EQ(dlg.eURL->text(), kStandaard);
}

TEST(ServerUrlDialoog, AcceptsOnlyHttpsOrAUsableExportFolder)
{
    // Plain http to a remote host is refused and the dialog comes back; the user then cancels.
    int getoond = 0;
    // The handler is set before the dialog opens because ToonServerUrlDialoog only returns once
    // the user is done. The inner handler is set after the click on OK, so that it meets the
    // dialog that comes back.
    BijModaal<TDlgServerUrl>([&](TDlgServerUrl* d) {
        ++getoond;
        d->eURL->setText(QStringLiteral("http://api.voorbeeld.nl"));
        d->bbOK->click();
        BijModaal<TDlgServerUrl>([&](TDlgServerUrl* d2) {
            ++getoond;
            d2->bbAnnuleren->click();
        });
    });
    QString adres = kStandaard;
    bool exportModus = false;
    EXPECT_FALSE(ToonServerUrlDialoog(adres, exportModus, kStandaard));
    EXPECT_EQ(getoond, 2);
    // After cancelling, the caller's address is untouched, although another one was typed and
    // confirmed once.
    EXPECT_EQ(adres, kStandaard);

    QTemporaryDir map;
    // The temporary folder exists and can be written to, so export mode accepts it. The folder
    // then comes back in the same variable that otherwise holds the server address.
    BijModaal<TDlgServerUrl>([&](TDlgServerUrl* d) {
        d->cbxGebruikOpslaggebied->click();
        d->eURL->setText(map.path());
        d->bbOK->click();
    });
    EXPECT_TRUE(ToonServerUrlDialoog(adres, exportModus, kStandaard));
    EXPECT_TRUE(exportModus);
    EXPECT_EQ(adres, map.path());
}

TEST(VexilorInlogDialoog, EnterMovesOnAndConfirmsOnlyWhenFilled)
{
    TVexilorInlog inlog;
    inlog.StatusTekst = QStringLiteral("Ongeldige gebruikersnaam en/of wachtwoord");
    // The spaces around the name, like the one typed after the password below, must be gone from
    // the result.
    inlog.Gebruikersnaam = QStringLiteral(" kantoor1 ");
    BijModaal<TVexilorPassDlgForm>([](TVexilorPassDlgForm* d) {
        EXPECT_TRUE(d->LStatusCode->isVisible());
        EXPECT_FALSE(d->cmbKantoren->isEnabled());  // no second office
        // Enter in the name field moves to the password and does not confirm, even though a name
        // is already filled in.
        QTest::keyClick(d->eGebruikersnaam, Qt::Key_Return);
        EXPECT_EQ(d->focusWidget(), d->eWachtwoord);
        // Enter with an empty password does nothing.
        QTest::keyClick(d->eWachtwoord, Qt::Key_Return);
        // The dialog must still be open here; had Enter confirmed it, an empty password would have
        // been returned.
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->eWachtwoord->echoMode(), QLineEdit::Password);
        d->cbWachtwoordAantonen->click();
        EXPECT_EQ(d->eWachtwoord->echoMode(), QLineEdit::Normal);
        QTest::keyClicks(d->eWachtwoord, QStringLiteral("geheim "));
        d->cbxOnthoudUsernamePassword->click();
        // The same key as before now confirms, because both fields are filled. Without this the
        // dialog would stay open and ToonVexilorInlogDialoog would not return.
        QTest::keyClick(d->eWachtwoord, Qt::Key_Return);
    });
    ASSERT_TRUE(ToonVexilorInlogDialoog(inlog));
    EXPECT_EQ(inlog.Gebruikersnaam, "kantoor1");
    EXPECT_EQ(inlog.Wachtwoord, "geheim");
    EXPECT_TRUE(inlog.Onthouden);
}

}  // namespace
