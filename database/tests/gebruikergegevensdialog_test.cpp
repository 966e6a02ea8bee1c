// "Gegevens gebruiker" as the user works it: the name parts typed in and
// confirmed go into his row; without a surname the dialog stays open.
#include "database/gebruikergegevensdialog.h"
#include "database/kantoren.h"
#include "database/tests/dbtestfixture.h"
#include "foundation/errormessage.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Works the dialog by simulated key presses on a complete test database, then reads the user's row
// back through GetGebruiker. The first Return must be refused with a message and leave the dialog
// open; after the name parts and e-mail address are typed, the second must close it as accepted.
class GebruikerGegevensDialoogTest : public ibtest::VolledigeDbTest {};

TEST_P(GebruikerGegevensDialoogTest, InvullenEnBevestigen)
{
    QStringList meldingen;
    // Messages are collected in the local list and answered with OK at once, so that the test can
    // compare their text.
    FoutRoutineDiensten().toonMelding = [&](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
        meldingen << m;
        return mr::OK;
    };
    TTavGebruikerRec rec;
    rec.Gebruikersnaam = QStringLiteral("piet");
    // Storing fills in rec.ID, by which the dialog finds the row.
    BergGebruiker(Dm(), rec);

    TdlgGebruikerGegevens dialoog(Dm(), rec.ID);
    dialoog.show();
    EXPECT_EQ(dialoog.windowTitle(), QStringLiteral("Gegevens gebruiker"));
    QTest::keyClick(&dialoog, Qt::Key_Return);
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("Vul uw achternaam in.")});
    EXPECT_TRUE(dialoog.isVisible());

    QTest::keyClicks(dialoog.Voorletters, QStringLiteral("P.J."));
    QTest::keyClicks(dialoog.Achternaam, QStringLiteral("Jansen"));
    QTest::keyClicks(dialoog.Email, QStringLiteral("piet@kantoor.nl"));
    if (const QString pad = qEnvironmentVariable("IB_SCHERMAFBEELDING_GEBRUIKER"); !pad.isEmpty())
        dialoog.grab().save(pad);
    QTest::keyClick(dialoog.Email, Qt::Key_Return);
    EXPECT_EQ(dialoog.result(), QDialog::Accepted);

    TTavGebruikerRec gelezen;
    ASSERT_TRUE(GetGebruiker(Dm(), rec.ID, gelezen));
    EXPECT_EQ(gelezen.GebrAchternaam, QStringLiteral("Jansen"));
    EXPECT_EQ(gelezen.Email, QStringLiteral("piet@kantoor.nl"));
    EXPECT_TRUE(gelezen.Naam.contains(QStringLiteral("Jansen"))) << gelezen.Naam.toStdString();
    EXPECT_EQ(gelezen.Gebruikersnaam, QStringLiteral("piet"));
    // The replaced routine refers to the local list, so it is put back before that list is gone.
    HerstelFoutRoutineDiensten();
}

IB_DB_TESTS(GebruikerGegevensDialoogTest);

}  // namespace
