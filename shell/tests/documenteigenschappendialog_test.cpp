// "Document eigenschappen": the state and duplicate lines, the users of the
// document, and the rename rules of OK (allowed characters only, the
// extension kept, a taken name refused, a change of case only accepted).

#include "database/documentclaims.h"
#include "database/documenten.h"
#include "database/tabelaanmaak.h"
#include "database/modulestaat.h"
#include "database/tavdataset.h"
#include "shell/documenteigenschappen.h"
#include "shell/documenteigenschappendialog.h"
#include "shell/tests/shelldbtest.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Pure text rules, run once without a database. The tests on the fixture below need a connection
// and run per database.
TEST(DocumentEigenschappen, NaamTekensEnRegels)
{
    // The dots go along with the slashes, colon, quotes, wildcards and the accented letter, so a
    // typed name can carry neither a path nor an extension of its own. The apostrophe, spaces,
    // brackets and the other signs stay.
    EXPECT_EQ(ToegestaneNaamTekens(QStringLiteral("Jan's/..\\map:\"x\"*?<>|é (2021)_v1+2;=@[]{}~!#")),
              QStringLiteral("Jan'smapx (2021)_v1+2;=@[]{}~!#"));
    EXPECT_EQ(DocumentNaamVeld(QStringLiteral("de Vries.a22")), QStringLiteral("de Vries"));
    // The typed text is filtered and trimmed to "Bakker"; the extension then comes from the old
    // name, giving "Bakker.a22".
    EXPECT_EQ(NieuweDocumentNaam(QStringLiteral("  ../Bakker  "), QStringLiteral("de Vries.a22")),
              QStringLiteral("Bakker.a22"));
    // A count of 1 is the document itself, so the line stays empty until there is a second one.
    EXPECT_EQ(DubbelTekst(1), QString());
    EXPECT_EQ(DubbelTekst(2), QStringLiteral("Komt 2x voor"));
    EXPECT_EQ(DocumentStatusTekst(3), QStringLiteral("Gemigreerd naar on-line"));
    // A flag without a text of its own is shown as its bare number.
    EXPECT_EQ(DocumentStatusTekst(7), QStringLiteral("FLAG = 7"));
}

// Gives each test a known current user and short helpers to store a document and to read its name
// back.
class DocumentEigenschappenTest : public ShellDbTest {
protected:
    void SetUp() override
    {
        ShellDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // checked here before the first statement reaches the database.
        if (IsSkipped() || HasFatalFailure()) return;
        VoerUit(QStringLiteral("INSERT INTO TavGebruikers (Gebruikersnaam, Naam, Flag) VALUES ('piet', 'Piet Jansen', 1)"));
        // The database hands out the ID, so it is read back before the user is made the current
        // one.
        TTavDataSet q(cursorsoort::Vooruit, QStringLiteral("SELECT ID FROM TavGebruikers WHERE Gebruikersnaam = 'piet'"));
        piet = q.Waarde(QStringLiteral("ID")).toLongLong();
        ModuleStaat(Dm()).HuidigeGebruiker.ID = piet;
    }
    // Stores a one-byte document and returns its ID, which storing fills in on the record. A flag
    // other than 1 is set afterwards with an UPDATE on that ID.
    qint32 Document(const QString& naam, int flag = 1)
    {
        TTavDocumentRec rec;
        rec.Bestandsnaam = naam;
        rec.SoortDocument = QStringLiteral("Bswkvk9661");
        BergDocumentUitStream(Dm(), QByteArray("x"), rec);
        if (flag != 1)
            VoerUit(QStringLiteral("UPDATE TavDocumenten SET Flag = %1 WHERE ID = %2").arg(flag).arg(rec.ID));
        return static_cast<qint32>(rec.ID);
    }
    // Reads the name from the database again, so that a test sees what was stored and not what a
    // record in memory holds.
    QString Naam(qint32 id)
    {
        TTavDocumentRec rec;
        GetDocument(Dm(), id, rec, true);
        return rec.Bestandsnaam;
    }
    qint64 piet = 0;
};

TEST_P(DocumentEigenschappenTest, HernoemenVolgensDeRegels)
{
    const qint32 jansen = Document(QStringLiteral("jansen.a22"));
    Document(QStringLiteral("jansen.a22"));
    Document(QStringLiteral("bakker.a22"));
    Document(QStringLiteral("visser.a22"), 0);  // in the recycle bin: not counted
    TTavDocumentRec rec;
    ASSERT_TRUE(GetDocument(Dm(), jansen, rec, true));

    EXPECT_EQ(NaamControleTekst(Dm(), rec, QString()), QStringLiteral(" << invullen"));
    // "Bakker" collides with the stored "bakker.a22": the comparison ignores case and takes the
    // extension into account.
    EXPECT_EQ(NaamControleTekst(Dm(), rec, QStringLiteral("Bakker")), QStringLiteral("Bestaat al"));
    EXPECT_EQ(NaamControleTekst(Dm(), rec, QStringLiteral("Visser")), QString());

    // Each refused attempt starts from a fresh copy, so nothing one call leaves in the record can
    // influence the next.
    TTavDocumentRec poging = rec;
    EXPECT_EQ(BergDocumentEigenschappen(Dm(), poging, QStringLiteral("Bakker"), QString()),
              QStringLiteral("De opgegeven nieuwe bestandsnaam bestaan al.\r\nKies een andere naam."));
    poging = rec;
    // Without the slash and the spaces nothing is left, which counts as no name at all.
    EXPECT_EQ(BergDocumentEigenschappen(Dm(), poging, QStringLiteral(" / "), QString()),
              QStringLiteral("U moet een bestandsnaam opgeven"));
    EXPECT_EQ(Naam(jansen), QStringLiteral("jansen.a22"));
    // Another case of a name that exists twice is no new name.
    poging = rec;
    EXPECT_EQ(BergDocumentEigenschappen(Dm(), poging, QStringLiteral("Jansen"), QStringLiteral("Eigen")), QString());
    EXPECT_EQ(Naam(jansen), QStringLiteral("Jansen.a22"));
    poging.ID = jansen;
    // The path characters drop out, so "../../Jansen 2" ends as "Jansen 2.a22".
    EXPECT_EQ(BergDocumentEigenschappen(Dm(), poging, QStringLiteral("../../Jansen 2"), QString()), QString());
    EXPECT_EQ(Naam(jansen), QStringLiteral("Jansen 2.a22"));
}

// The dialog as the user sees it: the lines, typing a taken name, then OK
// with a free one.
TEST_P(DocumentEigenschappenTest, DialoogToontEnBergt)
{
    qint32 id = Document(QStringLiteral("de Vries.a22"), 2);
    Document(QStringLiteral("de Vries.a22"));
    Document(QStringLiteral("Smit.a22"));
    RegistreerDocumentGebruik(Dm(), id, piet);
    std::unique_ptr<TdlgDocumentEigenschappen> d(MaakTavForm<TdlgDocumentEigenschappen>());
    // The dialog gets the address, not the number, so id must outlive its use there and be set
    // before the dialog is shown.
    d->ZetStartParameter(&id);
    d->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(d->edNaam->text(), QStringLiteral("de Vries"));
    EXPECT_EQ(d->LStatus->text(), QStringLiteral("Geconverteerd, nog niet in gebruik genomen"));
    // The converted one and the active one.
    EXPECT_EQ(d->LDubbel->text(), QString()) << "only flags 1 and 3 count";
    ASSERT_EQ(d->lbGebruikers->count(), 1);
    EXPECT_TRUE(d->lbGebruikers->item(0)->text().startsWith(QStringLiteral("Piet Jansen    ")));
    EXPECT_TRUE(d->lbGebruikers->item(0)->text().endsWith(QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"))));

    d->edNaam->selectAll();
    // The selected text is replaced key by key; the field itself refuses the slash, and the
    // duplicate line follows the typing without OK.
    QTest::keyClicks(d->edNaam, QStringLiteral("Smit/"));
    EXPECT_EQ(d->edNaam->text(), QStringLiteral("Smit"));
    EXPECT_EQ(d->LDubbel->text(), QStringLiteral("Bestaat al"));
    d->bbOk->click();
    EXPECT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(d->isVisible());
    // After the refusal the field still holds "Smit" with the cursor behind it, so these keys make
    // "Smit BV".
    QTest::keyClicks(d->edNaam, QStringLiteral(" BV"));
    d->bbOk->click();
    EXPECT_EQ(d->result(), 1);
    EXPECT_EQ(Naam(id), QStringLiteral("Smit BV.a22"));
}

// In a secured database OK with another document group and a name that is
// taken: the name is refused before anything is moved; with a free name the
// document moves and is renamed.
TEST_P(DocumentEigenschappenTest, GeweigerdeNaamVerplaatstNiets)
{
    if (!IsPostgres()) GTEST_SKIP() << "document groups belong to a secured database";
    ASSERT_TRUE(MaakOpslagtabel(Dm(), QStringLiteral("TavB_fiscaal"), false));
    qint32 id = Document(QStringLiteral("jansen.a22"));
    Document(QStringLiteral("bakker.a22"));
    // Password authentication and a current user equal to the connection's user must be in place
    // before the dialog is built; the group box is expected to be visible under these conditions.
    Dm().ConStrInfo().Authenticatie = dbauth::Wachtwoord;
    ModuleStaat(Dm()).HuidigeGebruiker.Gebruikersnaam = Dm().ConStrInfo().UserID;
    const auto groep = [this, &id] {
        TTavDocumentRec rec;
        GetDocument(Dm(), id, rec, true);
        return rec.Blobtabel;
    };
    const QString tabel = groep();
    std::unique_ptr<TdlgDocumentEigenschappen> d(MaakTavForm<TdlgDocumentEigenschappen>());
    d->ZetStartParameter(&id);
    d->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(d->cbDocumentgroep->isVisible()) << meldingen.join(u'|').toStdString();
    d->cbDocumentgroep->setCurrentIndex(d->cbDocumentgroep->findText(QStringLiteral("fiscaal")));
    // findText gives -1 for a group that is not listed; the test stops here then, as no move would
    // be tried.
    ASSERT_GE(d->cbDocumentgroep->currentIndex(), 0);
    // Cleared so that the comparison after OK sees only what that click reports.
    meldingen.clear();
    // Questions are answered with Yes, so a document that stays put was held back by the name and
    // not by a No.
    standaardAntwoord = mr::Yes;
    d->edNaam->selectAll();
    QTest::keyClicks(d->edNaam, QStringLiteral("Bakker"));
    d->bbOk->click();
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("De opgegeven nieuwe bestandsnaam bestaan al.\r\nKies een andere naam.")});
    EXPECT_TRUE(d->isVisible());
    // The order matters here: had the move come before the name check, the document would now be
    // in the other table under its old name.
    EXPECT_EQ(groep(), tabel);

    QTest::keyClicks(d->edNaam, QStringLiteral(" BV"));
    d->bbOk->click();
    EXPECT_EQ(d->result(), 1);
    // Compared in lower case, so the case in which the table name is recorded does not matter.
    EXPECT_EQ(groep().toLower(), QStringLiteral("tavb_fiscaal"));
    EXPECT_EQ(Naam(id), QStringLiteral("Bakker BV.a22"));
}

}  // namespace

IB_DB_TESTS(DocumentEigenschappenTest);
