// "Afdrukken" as the user meets it: the boxes per person, the remembered
// selection ticked again, the message when nothing is ticked, and the two
// buttons that close with the serial print and the letter merge results.

#include "onderdeeltestbasis.h"

#include "calc/nextyear/biljetsoorten.h"
#include "calc/rekenvariabelen.h"
#include "calc/rekenstappen.h"
#include "calc/steps/persoonsteksten.h"
#include "calc/steps/rekenvragen.h"
#include "print/afdrukdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class AfdrukDialoogTest : public OnderdeelTestBasis {
protected:
    void SetUp() override
    {
        OnderdeelTestBasis::SetUp();
        MaakRekenvariabelen();
        OnderdeelStaat().TekstenMap = map.path();
        AfdrukDialoogDiensten() = {};
        AfdrukDialoogDiensten().selectie = [this] { return selectie; };
        AfdrukDialoogDiensten().zetSelectie = [this](const QString& t) { selectie = t; };
    }
    void TearDown() override
    {
        AfdrukDialoogDiensten() = {};
        VrijRekenvariabelen();
        OnderdeelTestBasis::TearDown();
    }
    QString selectie;
};

TEST_F(AfdrukDialoogTest, VakjesEnOnthoudenSelectie)
{
    RekenToestand().PartnerAanwezig = true;
    selectie = QStringLiteral("E0F1O1");
    {
        TfrmAfdruk d;
        d.show();
        for (int o = 0; o < kKeuzeOnderdelen; ++o) {
            EXPECT_FALSE(d.Vakje(0, o)->isHidden()) << o;
            EXPECT_EQ(d.Vakje(1, o)->isHidden(), o <= 3 || o == 14) << o;
        }
        EXPECT_EQ(d.Vakje(0, 7)->text(), "VERZENDVERSLAG");
        EXPECT_TRUE(d.Vakje(0, 4)->isChecked());
        EXPECT_TRUE(d.Vakje(1, 5)->isChecked());
        EXPECT_FALSE(d.Vakje(1, 14)->isChecked());
        // No own-text file: part 13 cannot be chosen.
        EXPECT_FALSE(d.Vakje(0, 13)->isEnabled());
        QTest::mouseClick(d.Vakje(0, 8), Qt::LeftButton);
        d.hide();
    }
    EXPECT_EQ(selectie, "E0F1I0");

    // Without a partner the partner's boxes are disabled; with nothing
    // ticked printing only says so.
    RekenToestand().PartnerAanwezig = false;
    selectie.clear();
    TfrmAfdruk d;
    d.show();
    EXPECT_FALSE(d.Vakje(1, 5)->isEnabled());
    QTest::mouseClick(d.sbPrinter, Qt::LeftButton);
    EXPECT_EQ(meldingen, QStringList{"Geen onderdelen voor afdrukken gemarkeerd."});
}

// The calculation raised a form kind above the choice (item 673): the label
// names the chosen kind (item 5), per person; without a partner his stays hidden.
TEST_F(AfdrukDialoogTest, UitgebreidereAangifteDanGekozen)
{
    RekenToestand().PartnerAanwezig = true;
    Item(SectieVanPersoon(0), 0, 673) = 1;
    Item(SectieVanPersoon(0), 0, 5) = 3;
    {
        TfrmAfdruk d;
        d.show();
        EXPECT_EQ(d.LBiljetAang->text(), "Uitgebreidere aangifte (" + BiljetOmschrijving(3) + ")");
        EXPECT_FALSE(d.LBiljetAang->isHidden());
        EXPECT_TRUE(d.LBiljetEcht->isHidden());
    }
    Item(SectieVanPersoon(0), 0, 673) = 0;
    Item(SectieVanPersoon(1), 1, 673) = 1;
    Item(SectieVanPersoon(1), 1, 5) = 4;
    {
        TfrmAfdruk d;
        d.show();
        EXPECT_TRUE(d.LBiljetAang->isHidden());
        EXPECT_EQ(d.LBiljetEcht->text(), "Uitgebreidere aangifte dan gekozen (" + BiljetOmschrijving(4) + ")");
        EXPECT_FALSE(d.LBiljetEcht->isHidden());
    }
    RekenToestand().PartnerAanwezig = false;
    TfrmAfdruk d;
    d.show();
    EXPECT_TRUE(d.LBiljetEcht->isHidden());
}

TEST_F(AfdrukDialoogTest, SerieEnSamenvoegenSluitenMetHunResultaat)
{
    const struct {
        QPushButton* TfrmAfdruk::*knop;
        int resultaat;
    } gevallen[] = {{&TfrmAfdruk::sbSerieAfdrukken, 7720133}, {&TfrmAfdruk::sbAfdrukSamenvoegen, 5159767}};
    for (const auto& g : gevallen) {
        TfrmAfdruk d;
        d.show();
        QTest::mouseClick(d.*g.knop, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), g.resultaat);
    }
}

// The place typed and the date of Ctrl+D go with the first print, not one
// run later.
TEST_F(AfdrukDialoogTest, PlaatsEnDatumGaanMetDeEersteAfdrukMee)
{
    // The recalculation fills the return's texts from the person fields.
    RegistreerPersoonstekstStappen(RekenStappen());
    struct Herstel {
        ~Herstel() { ResetRekenStappen(); }
    } herstel;
    QStringList gedrukt;
    OnderdeelDiensten().inhoud[onderdeel::Aangifte] = [&] {
        gedrukt << AangifteTekst(pr::Aangever, at::PlaatsOndertekening) + u'|' +
                       AangifteTekst(pr::Aangever, at::DatumOndertekening);
    };
    // The list of files made is closed as soon as it shows.
    QTimer sluiter;
    sluiter.setInterval(20);
    QObject::connect(&sluiter, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    sluiter.start();
    TfrmAfdruk d;
    d.show();
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.Vakje(pr::Aangever, onderdeel::Aangifte)->setChecked(true);
    d.edPlaats->setFocus();
    QTest::keyClicks(d.edPlaats, QStringLiteral("Utrecht"));
    QTest::keyClick(d.edPlaats, Qt::Key_D, Qt::ControlModifier);
    const QString vandaag = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
    ASSERT_EQ(d.edDatum->text(), vandaag);
    QTest::mouseClick(d.sbBestand, Qt::LeftButton);
    EXPECT_EQ(gedrukt, QStringList{QStringLiteral("Utrecht|") + vandaag});
}

}  // namespace
