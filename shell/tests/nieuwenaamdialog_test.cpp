// The name prompt for a new return: typing only allowed characters, the
// checks of OK in both modes, and the database check against active
// documents.

#include "database/documenten.h"
#include "shell/nieuwenaamdialog.h"
#include "shell/tests/shelldbtest.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

class NieuweNaamTest : public ShellDbTest {
protected:
    // Stores a small document and, for a flag other than 1, sets that flag afterwards with SQL,
    // using the ID found in rec after the save.
    void Document(const QString& naam, int flag)
    {
        TTavDocumentRec rec;
        rec.Bestandsnaam = naam;
        rec.SoortDocument = QStringLiteral("Bswkvk9661");
        BergDocumentUitStream(Dm(), QByteArray("x"), rec);
        if (flag != 1) VoerUit(QStringLiteral("UPDATE TavDocumenten SET Flag = %1 WHERE ID = %2").arg(flag).arg(rec.ID));
    }
};

TEST_P(NieuweNaamTest, DatabaseModus)
{
    Document(QStringLiteral("jansen.a22a"), 1);
    Document(QStringLiteral("visser.a22a"), 0);  // in the recycle bin: free
    TfrmNieuw dialoog;
    dialoog.SetDatabaseModus(true);
    // The extension goes in without a point here and with one in BestandsModus; both messages show
    // a single point, as in "Jansen.a22a".
    dialoog.SetExtensie(QStringLiteral("a22a"));
    dialoog.show();
    EXPECT_FALSE(dialoog.bbWijzigMap->isVisible());
    EXPECT_FALSE(dialoog.bbHelp->isVisible());

    dialoog.accept();
    // value() gives an empty string for a message that did not come, so a missing one fails the
    // check instead of reading past the list.
    EXPECT_EQ(meldingen.value(0), QStringLiteral("U dient een bestandsnaam op te geven"));

    QTest::keyClicks(dialoog.eNaam, QStringLiteral("Jan/sen:*"));
    EXPECT_EQ(dialoog.eNaam->text(), QStringLiteral("Jansen"));
    dialoog.accept();
    // The stored document is "jansen.a22a", so the comparison with active documents ignores letter
    // case.
    EXPECT_EQ(meldingen.value(1), QStringLiteral("Een document met de naam \"Jansen.a22a\" is al aanwezig.\r\n"
                                                 "Kies een andere naam."));
    EXPECT_TRUE(dialoog.isVisible());

    // Pasted text is cleaned on OK, and the user confirms once more.
    dialoog.eNaam->setText(QStringLiteral(" Visser?  "));
    // The first OK drops the question mark and the outer spaces, puts "Visser" back in the field
    // and does not yet accept it.
    dialoog.accept();
    EXPECT_EQ(meldingen.value(2), QStringLiteral("Ongeldige tekens uit de naam worden verwijderd."));
    EXPECT_EQ(dialoog.eNaam->text(), QStringLiteral("Visser"));
    dialoog.accept();
    // Still three messages: the second OK has nothing left to clean, and the stored "visser.a22a"
    // with flag 0 does not block the name.
    EXPECT_EQ(meldingen.size(), 3);
    EXPECT_EQ(dialoog.result(), QDialog::Accepted);
    EXPECT_EQ(dialoog.GetNaam(), QStringLiteral("Visser"));
}

TEST_P(NieuweNaamTest, BestandsModus)
{
    QTemporaryDir map;
    QFile bestaand(map.filePath(QStringLiteral("bakker.a22a")));
    // An empty file is enough to make the name taken.
    ASSERT_TRUE(bestaand.open(QIODevice::WriteOnly));
    bestaand.close();
    TfrmNieuw dialoog;
    dialoog.SetOpslaggebied(map.path());
    dialoog.SetDatabaseModus(false);
    dialoog.SetExtensie(QStringLiteral(".a22a"));
    dialoog.SetHelpOnderwerp(QStringLiteral("Nieuw_bestand"));
    dialoog.show();
    EXPECT_TRUE(dialoog.bbWijzigMap->isVisible());
    EXPECT_TRUE(dialoog.bbHelp->isVisible());
    dialoog.eNaam->setText(QStringLiteral("bakker"));
    dialoog.accept();
    EXPECT_EQ(meldingen.value(0), QStringLiteral("Een bestand met de naam \"bakker.a22a\" is al aanwezig.\r\n"
                                                 "Kies een andere naam."));
    // A space inside a name is allowed, unlike the outer spaces trimmed in the other mode.
    dialoog.eNaam->setText(QStringLiteral("de Boer"));
    dialoog.accept();
    EXPECT_EQ(dialoog.result(), QDialog::Accepted);
}

IB_DB_TESTS(NieuweNaamTest);

}  // namespace
