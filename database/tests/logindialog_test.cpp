// The login dialog as the user works it: type a name and a password, then
// confirm or cancel.
#include "database/login.h"
#include "database/logindialog.h"
#include "foundation/errormessage.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

TEST(LoginDialog, InvullenEnBevestigen)
{
    RegistreerLoginDialog();
    // The dialog runs modally; the user's typing is played in once it shows.
    QTimer::singleShot(0, [] {
        auto* dialoog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialoog, nullptr);
        auto* login = static_cast<TLoginDialog*>(dialoog);
        EXPECT_EQ(login->windowTitle(), QStringLiteral("Login voor database"));
        auto* kop = login->findChild<QLabel*>(QStringLiteral("LTitel"));
        EXPECT_TRUE(kop && kop->isVisible() && kop->text() == QStringLiteral("Inloggen SQL-server"));
        EXPECT_EQ(login->LoginVeld()->text(), QStringLiteral("piet"));
        EXPECT_EQ(login->WachtwoordVeld()->echoMode(), QLineEdit::Password);
        QTest::keyClicks(login->WachtwoordVeld(), QStringLiteral("Geheim-12"));
        QTest::keyClick(login->WachtwoordVeld(), Qt::Key_Return);
    });
    QString naam = QStringLiteral("piet"), wachtwoord;
    EXPECT_TRUE(VraagDatabaseLogin(QStringLiteral("Inloggen SQL-server"), naam, wachtwoord));
    EXPECT_EQ(naam, QStringLiteral("piet"));
    EXPECT_EQ(wachtwoord, QStringLiteral("Geheim-12"));

    QTimer::singleShot(0, [] {
        auto* login = static_cast<TLoginDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(login, nullptr);
        QTest::keyClick(login, Qt::Key_Escape);
    });
    EXPECT_FALSE(VraagDatabaseLogin(QStringLiteral("Inloggen SQL-server"), naam, wachtwoord));
    RegistreerVraagDatabaseLogin({});
}

// OK with an empty field keeps the dialog open.
TEST(LoginDialog, BeideVeldenNodig)
{
    TLoginDialog dialoog(QStringLiteral("Login voor database"), QString());
    dialoog.show();
    QTest::keyClick(dialoog.LoginVeld(), Qt::Key_Return);
    EXPECT_TRUE(dialoog.isVisible());
    QTest::keyClicks(dialoog.LoginVeld(), QStringLiteral("piet"));
    QTest::keyClick(dialoog.LoginVeld(), Qt::Key_Return);
    EXPECT_TRUE(dialoog.isVisible());
    EXPECT_EQ(dialoog.result(), QDialog::Rejected);
    QTest::keyClicks(dialoog.WachtwoordVeld(), QStringLiteral("x"));
    QTest::keyClick(dialoog.WachtwoordVeld(), Qt::Key_Return);
    EXPECT_FALSE(dialoog.isVisible());
    EXPECT_EQ(dialoog.result(), QDialog::Accepted);
}

// Without a display nobody can answer: the question is cancelled at once,
// no dialog opens (one that does is closed, so a fault fails instead of hanging).
TEST(LoginDialog, ZonderSchermGeannuleerd)
{
    RegistreerLoginDialog();
    bool geopend = false;
    QTimer bewaker;
    QObject::connect(&bewaker, &QTimer::timeout, [&] {
        if (auto* dialoog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            geopend = true;
            dialoog->reject();
        }
    });
    bewaker.start(10);
    ZetZonderScherm(true);
    QString naam = QStringLiteral("piet"), wachtwoord = QStringLiteral("x");
    EXPECT_FALSE(VraagDatabaseLogin(QStringLiteral("Inloggen SQL-server"), naam, wachtwoord));
    ZetZonderScherm(false);
    EXPECT_FALSE(geopend);
    EXPECT_EQ(wachtwoord, QStringLiteral("x"));
    RegistreerVraagDatabaseLogin({});
}

}  // namespace
