// The new-return wizard driven as a user would: the declarant's page, the
// personal-data dialog that is not there yet, the name page with its
// refusals and the choice for a client who already has a return.
#include "controls/maakkeuzedialog.h"
#include "database/aangifteinfo.h"
#include "database/codetabellen.h"
#include "database/documenten.h"
#include "database/documentkoppelingen.h"
#include "database/klanten.h"
#include "foundation/errormessage.h"
#include "shell/nieuwdbdialog.h"
#include "shell/tests/shelldbtest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

namespace {

class TestWizard : public TdlgNieuwDb {
public:
    void Toon(TNieuwDbParam& p)
    {
        SoortDocument = QStringLiteral("Bswkvk9661");
        DocumentBestandsnaam = [](const QString& naam) { return naam.toLower() + QStringLiteral(".a22a"); };
        EersteKeerGetoond(&p);
    }
};

class NieuwDbDialogTest : public ShellDbTest {
protected:
    void SetUp() override
    {
        standaardAntwoord = mr::No;
        ShellDbTest::SetUp();
    }
    void TearDown() override
    {
        RegistreerNawDialoog({});
        ShellDbTest::TearDown();
    }
    qint32 Persoon(const QString& achternaam)
    {
        TavKlantenRec k;
        k.NieuweKlant = true;
        BergKlant(Dm(), k);
        VoerUit(QStringLiteral("INSERT INTO TavPersonen (KlantID, SoFiNummer, Achternaam) VALUES (%1, '123456782', '%2')")
                    .arg(k.ID)
                    .arg(achternaam));
        return k.ID;
    }
    qint64 Aangifte(qint32 klant, const QString& naam)
    {
        TTavDocumentRec doc;
        doc.Bestandsnaam = naam;
        doc.SoortDocument = QStringLiteral("Bswkvk9661");
        BergDocumentUitStream(Dm(), QByteArray("inhoud"), doc);
        CreateKlantenDocumentenRec(Dm(), klant, doc.ID, QStringLiteral("A"));
        TTavAangifteRec rij;
        rij.Nieuw = true;
        rij.KlantID = klant;
        rij.Jaar = 2021;
        rij.Periode = 40;
        rij.BelastingMiddel = 1;
        rij.HuidigeTaakCode = 200;
        rij.DocumentID = static_cast<qint32>(doc.ID);
        BergAangifteInfo(Dm(), rij);
        return doc.ID;
    }
};

TEST_P(NieuwDbDialogTest, AangeverEnNaamVanDeNieuweAangifte)
{
    TNieuwDbParam p;
    p.KlantID = 9;
    p.Naam = QStringLiteral("oud");
    TestWizard w;
    w.show();
    w.Toon(p);
    EXPECT_EQ(p.KlantID, 0);
    EXPECT_TRUE(p.Naam.isEmpty());
    EXPECT_EQ(w.Paginas->currentIndex(), 0);
    EXPECT_TRUE(w.rbNieuwPersoon->isChecked());
    EXPECT_TRUE(w.bbVolgende->isVisible());
    EXPECT_FALSE(w.bbVoltooien->isVisible());
    EXPECT_FALSE(w.cbxOpslagtabel->isVisible());  // not a secured database

    // A new person needs the personal-data dialog; until it exists the wizard says so and stays.
    QTest::keyClick(&w, Qt::Key_PageDown);
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("Het venster Persoonlijke gegevens is in deze versie nog niet beschikbaar.")});
    EXPECT_EQ(w.Paginas->currentIndex(), 0);

    // The dialog gives a client: on to the name page, which shows the client.
    const qint32 jansen = Persoon(QStringLiteral("Jansen"));
    qint32 gevraagd = -1;
    RegistreerNawDialoog([&](QWidget*, qint32& klant) {
        gevraagd = klant;
        klant = jansen;
        return mr::OK;
    });
    w.bbVolgende->click();
    EXPECT_EQ(gevraagd, 0);
    ASSERT_EQ(w.Paginas->currentIndex(), 1);
    EXPECT_TRUE(w.LNaamaangever->text().contains(QStringLiteral("Jansen")));
    EXPECT_TRUE(w.bbVorige->isVisible());
    EXPECT_TRUE(w.bbVoltooien->isVisible());
    EXPECT_FALSE(w.bbVolgende->isVisible());

    // Back and on again: asked whether to edit Jansen; No starts the dialog empty.
    QTest::keyClick(&w, Qt::Key_PageUp);
    EXPECT_EQ(w.Paginas->currentIndex(), 0);
    EXPECT_TRUE(w.rbKiesPersoon->isChecked());
    w.rbNieuwPersoon->setChecked(true);
    meldingen.clear();
    w.bbVolgende->click();
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen.first().startsWith(QStringLiteral("Wilt u de gegevens van ")));
    EXPECT_TRUE(meldingen.first().endsWith(QStringLiteral(" bewerken?\r\n(kies Nee voor het invoeren van een nieuwe klant)")));
    EXPECT_EQ(gevraagd, 0);
    ASSERT_EQ(w.Paginas->currentIndex(), 1);

    // The name: no full stop or slash can be typed; empty and taken names are refused.
    meldingen.clear();
    w.kgNaamAangifte->setFocus();
    QTest::keyClicks(w.kgNaamAangifte, QStringLiteral("Jan.sen/2"));
    EXPECT_EQ(w.kgNaamAangifte->text(), QStringLiteral("Jansen2"));
    w.kgNaamAangifte->clear();
    w.bbVoltooien->click();
    Aangifte(Persoon(QStringLiteral("Ander")), QStringLiteral("bezet.a22a"));
    w.kgNaamAangifte->setText(QStringLiteral("Bezet"));
    w.bbVoltooien->click();
    EXPECT_EQ(meldingen, (QStringList{QStringLiteral("U moet een aangiftenaam opgeven"),
                                      QStringLiteral("Aangiftenaam bestaat al.\n\rKies een andere naam.")}));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Paginas->currentIndex(), 1);

    w.kgNaamAangifte->setText(QStringLiteral(" Jansen 2021 "));
    w.bbVoltooien->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), mr::OK);
    EXPECT_EQ(p.KlantID, jansen);
    EXPECT_EQ(p.Naam, QStringLiteral("Jansen 2021"));
    EXPECT_EQ(p.DocumentID, 0);
}

// A client with a return of 2021: going on with it closes the wizard with
// no client and that return's document.
TEST_P(NieuwDbDialogTest, VerderMetDeBestaandeAangifte)
{
    const qint32 jansen = Persoon(QStringLiteral("Jansen"));
    const qint64 bestaand = Aangifte(jansen, QStringLiteral("jansen.a22a"));
    RegistreerNawDialoog([&](QWidget*, qint32& klant) {
        klant = jansen;
        return mr::OK;
    });
    TNieuwDbParam p;
    TestWizard w;
    w.show();
    w.Toon(p);
    w.bbVolgende->click();
    ASSERT_EQ(w.Paginas->currentIndex(), 1);
    QString vraag;
    QTimer::singleShot(0, [&] {
        auto* keuze = qobject_cast<TfrmMaakKeuze*>(QApplication::activeModalWidget());
        if (!keuze) return;
        vraag = keuze->Opties().join(u'|');
        keuze->Knoppen->buttons().first()->click();
        keuze->bbOk->click();
    });
    w.bbVoltooien->click();
    EXPECT_TRUE(vraag.startsWith(QStringLiteral("Verder met de bestaande aangifte|"))) << vraag.toStdString();
    EXPECT_EQ(w.result(), mr::OK);
    EXPECT_EQ(p.KlantID, 0);
    EXPECT_EQ(p.DocumentID, bestaand);
}

IB_DB_TESTS(NieuwDbDialogTest);

}  // namespace
