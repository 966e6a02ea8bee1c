// Linking annual accounts to the open return: the same document or file is
// never linked twice (the warning names it), a file stored in the database
// takes a name no active annual-accounts document has, and only files with
// the annual-accounts extension are taken.

#include "annualaccounts/jaarstukstart.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "database/documenten.h"
#include "returndoc/ondernemingen.h"
#include "shell/aangiftedocument.h"
#include "shell/openaangifte.h"
#include "shell/orvhoofdform.h"
#include "shell/tests/shelldbtest.h"
#include "testsupport/testaangifte.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

const QString kAlGekoppeld = QStringLiteral("Jaarstukkenbestand is al gekoppeld aan de aangifte:\r\n");

class JaarstukKoppelingTest : public ShellDbTest {
protected:
    void SetUp() override
    {
        ShellDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        a.Aangever(QStringLiteral("01061980")).Herbereken();
        ResetOndernemingen();
        HuidigeMap() = map.path();
        HuidigBestand() = map.filePath(QStringLiteral("jansen"));
        AangifteGewijzigd() = false;
    }
    void TearDown() override
    {
        ResetOndernemingen();
        AangifteGewijzigd() = false;
        ShellDbTest::TearDown();
    }
    QString Bestand(const QString& naam)
    {
        const QString pad = map.filePath(naam);
        QFile f(pad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("jaarstukken");
        return pad;
    }
    // Links the choice as the link button does after the chooser.
    bool Koppel(bool gekozen, const ib::TRecordBytes& link)
    {
        return gekozen && KoppelJaarstuk(link) != 0;
    }

    ibtest::TTestAangifte a;
    QTemporaryDir map;
};

TEST_P(JaarstukKoppelingTest, DatabaseDocumentNietTweeKeerGekoppeld)
{
    TOrvHoofdForm hoofd;
    hoofd.Databasedocument = true;
    TTavDocumentRec rec;
    rec.Bestandsnaam = QStringLiteral("bakker.a22w");
    rec.SoortDocument = kJaarstukDocumentSoort;
    rec.Flag = 1;
    BergDocumentUitStream(Dm(), QByteArray("jaarstukken"), rec);
    const auto id = static_cast<qint32>(rec.ID);

    ib::TRecordBytes eerste{ond::LinkRecordGrootte};
    ASSERT_TRUE(Koppel(hoofd.NeemGekozenJaarstukDocument(id, rec.Bestandsnaam, eerste), eerste));
    EXPECT_EQ(Ondernemingen().Aantal(), 1);
    EXPECT_EQ(eerste.Int32(olr::DocumentID), id);
    EXPECT_EQ(eerste.Byte(olr::Opslag), 1);
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();

    ib::TRecordBytes tweede{ond::LinkRecordGrootte};
    EXPECT_FALSE(hoofd.NeemGekozenJaarstukDocument(id, rec.Bestandsnaam, tweede));
    EXPECT_EQ(meldingen, QStringList{kAlGekoppeld + QStringLiteral("bakker.a22w")});
    EXPECT_EQ(Ondernemingen().Aantal(), 1);
}

// A file chosen through "Classic bestanden" becomes a new document; a name
// that is taken asks for another until one is free, or stops on Cancel.
TEST_P(JaarstukKoppelingTest, BestandWordtDocumentMetEenVrijeNaam)
{
    TOrvHoofdForm hoofd;
    hoofd.Databasedocument = true;
    const QString pad = Bestand(QStringLiteral("Bakker.a22w"));
    ib::TRecordBytes link{ond::LinkRecordGrootte};
    ASSERT_TRUE(hoofd.NeemGekozenJaarstukBestand(pad, link));
    TTavDocumentRec rec;
    ASSERT_TRUE(GetDocument(Dm(), link.Int32(olr::DocumentID), rec, false));
    EXPECT_EQ(rec.Bestandsnaam, QStringLiteral("Bakker.a22w"));
    EXPECT_EQ(rec.SoortDocument, kJaarstukDocumentSoort);
    EXPECT_EQ(rec.Flag, 1);
    EXPECT_EQ(link.Tekst(olr::Bestandsnaam, 40), QStringLiteral("Bakker.a22w"));

    // Taken: Cancel stops, nothing stored.
    antwoorden = {mr::Cancel};
    ib::TRecordBytes afgebroken{ond::LinkRecordGrootte};
    EXPECT_FALSE(hoofd.NeemGekozenJaarstukBestand(pad, afgebroken));
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen.at(0).startsWith(QStringLiteral("Een jaarstukkenbestand met de naam Bakker.a22w\r\n")));
    EXPECT_EQ(afgebroken.Int32(olr::DocumentID), 0);

    // OK: a new name, taken again, then a free one.
    QStringList namen = {QStringLiteral("bakker"), QStringLiteral("Bakker BV")};
    hoofd.OnVraagNieuweJaarstukNaam = [&namen](QString& naam) {
        naam = namen.takeFirst();
        return true;
    };
    meldingen.clear();
    antwoorden = {mr::OK, mr::OK};
    ib::TRecordBytes hernoemd{ond::LinkRecordGrootte};
    ASSERT_TRUE(hoofd.NeemGekozenJaarstukBestand(pad, hernoemd));
    EXPECT_EQ(meldingen.size(), 2);
    EXPECT_EQ(hernoemd.Tekst(olr::Bestandsnaam, 40), QStringLiteral("Bakker BV.a22w"));
    EXPECT_NE(hernoemd.Int32(olr::DocumentID), link.Int32(olr::DocumentID));

    meldingen.clear();
    EXPECT_FALSE(hoofd.NeemGekozenJaarstukBestand(Bestand(QStringLiteral("bakker.a21w")), link));
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("U mag alleen bestanden met de extentie .a22w kiezen")});
}

TEST_P(JaarstukKoppelingTest, BestandNietTweeKeerGekoppeld)
{
    TOrvHoofdForm hoofd;
    hoofd.Databasedocument = false;
    const QString pad = Bestand(QStringLiteral("bakker.a22w"));
    ib::TRecordBytes eerste{ond::LinkRecordGrootte};
    ASSERT_TRUE(Koppel(hoofd.NeemGekozenJaarstukBestand(pad, eerste), eerste));
    EXPECT_EQ(eerste.Byte(olr::Opslag), 0);
    EXPECT_EQ(eerste.Tekst(olr::Bestandsnaam, 40), QStringLiteral("bakker.a22w"));

    // The same file, named in another case.
    ib::TRecordBytes tweede{ond::LinkRecordGrootte};
    const QString anders = map.filePath(QStringLiteral("BAKKER.A22W"));
    EXPECT_FALSE(hoofd.NeemGekozenJaarstukBestand(anders, tweede));
    EXPECT_EQ(meldingen, QStringList{kAlGekoppeld + anders});
    EXPECT_EQ(Ondernemingen().Aantal(), 1);
}

}  // namespace

IB_DB_TESTS(JaarstukKoppelingTest);
