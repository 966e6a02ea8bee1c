// The next-year indication screen: the partner's controls follow the
// partner choice, the age and box-3 notes, the warning before taking over,
// and the optimise button that is only there when something can be divided.

#include "calc/nextyear/indicatiegegevens.h"
#include "controls/kolomgridform.h"
#include "controls/labelsform.h"
#include "controls/radiogroepform.h"
#include "screens/indicatieform.h"
#include "screens/tests/schermtestform.h"
#include "shell/openaangifte.h"
#include "testsupport/testaangifte.h"

#include <QFile>
#include <QRegularExpression>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class IndicatieSchermTest : public DoosSchermBasis {
protected:
    void SetUp() override
    {
        DoosSchermBasis::SetUp();
        InitIndicatie();
    }
    void TearDown() override
    {
        DoosSchermBasis::TearDown();
        InitIndicatie();
    }
    TsubfrmInd2003* Open(int pagina = 0)
    {
        if (!hoofd) Bouw([] { RegistreerIndicatieScherm(); });
        hoofd->GaNaarSubForm(QStringLiteral("Volgend jaar 2022"));
        QCoreApplication::processEvents();
        auto* s = static_cast<TsubfrmInd2003*>(hoofd->GeefSubForm(QStringLiteral("Volgend jaar 2022")));
        if (s && pagina) {
            s->ToonPagina(pagina);
            QCoreApplication::processEvents();
        }
        return s;
    }
    static TIndicatieGegevens& I() { return IndicatieGegevens(); }
    void Schermafdruk(const char* naam)
    {
        const QString map = qEnvironmentVariable("IB_SCHERMAFDRUKKEN");
        if (!map.isEmpty()) hoofd->grab().save(map + u'/' + QString::fromLatin1(naam) + QStringLiteral(".png"));
    }
};

TEST_F(IndicatieSchermTest, PartnerKeuzeToontDePartnerEnLeeftijden)
{
    TsubfrmInd2003* s = Open();
    ASSERT_NE(s, nullptr);
    I().Teksten[ind::TekstGeboorteAangever] = QStringLiteral("01012022");
    s->VerversVerzoek();
    QCoreApplication::processEvents();
    EXPECT_EQ(s->AlmanakTrefwoord(), QStringLiteral("Indicatie_2022"));
    EXPECT_EQ(s->nbSchatting->count(), 8);
    EXPECT_EQ(s->LLeeftijdAang->text(), QStringLiteral("Geboren in 2022"));
    EXPECT_FALSE(s->LLeeftijdEcht->isVisible());
    EXPECT_FALSE(s->LLeeftijdKind->isVisible());
    EXPECT_TRUE(s->findChild<TKolomGrid*>(QStringLiteral("kgLoonEcht"))->isHidden());

    s->ergGehuwd->KlikOpKnop(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(I().Teksten[ind::TekstPartners], QStringLiteral("j"));
    EXPECT_TRUE(I().Partners);
    EXPECT_TRUE(s->LLeeftijdEcht->isVisible());
    EXPECT_EQ(s->LLeeftijdEcht->text(), QStringLiteral(" << invullen "));
    EXPECT_FALSE(s->findChild<TKolomGrid*>(QStringLiteral("kgLoonEcht"))->isHidden());
    EXPECT_TRUE(AangifteGewijzigd());
    Schermafdruk("indicatie_situatie");
    for (int i = 0; i < 6; ++i) {
        s->VolgendePagina();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(s->HuidigePagina(), 6);
    EXPECT_EQ(s->findChild<TNewLabel*>(QStringLiteral("clTotaalbelasting"))->text(), QStringLiteral("€ 0"));
    Schermafdruk("indicatie_belasting");
}

// The computed amounts of the next-year screen show with thousands points.
TEST_F(IndicatieSchermTest, BedragenMetDuizendtallen)
{
    TsubfrmInd2003* s = Open();
    ASSERT_NE(s, nullptr);
    I().Waarde(0, 11) = 1234567;  // item 12: wages
    for (int i = 0; i < 6; ++i) {
        s->VolgendePagina();
        QCoreApplication::processEvents();
    }
    s->VerversVerzoek();
    QCoreApplication::processEvents();
    ASSERT_EQ(s->HuidigePagina(), 6);
    const QString belasting = s->findChild<TNewLabel*>(QStringLiteral("clTotaalbelasting"))->text();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^€ \\d{1,3}(\\.\\d{3})+$")).match(belasting).hasMatch())
        << "[" << belasting.toStdString() << "]";
}

TEST_F(IndicatieSchermTest, Box3NootEnOptimaliseerKnop)
{
    // A declarant alone: the limit is 31747.
    const struct {
        int32_t Bank;
        bool Partner;
        bool Noot;
    } gevallen[] = {{31747, false, false}, {31748, false, true}, {63494, true, false}, {63495, true, true}};
    for (const auto& g : gevallen) {
        I().Waarde(0, 71) = g.Bank;  // item 72: bank balances
        I().Teksten[ind::TekstPartners] = g.Partner ? QStringLiteral("j") : QStringLiteral("n");
        TsubfrmInd2003* s = Open(4);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(!s->lblGeenInkbox3WelAangifte->isHidden(), g.Noot) << g.Bank;
        // The divided basis has its caption only where it is divided.
        const QLabel* grondslag = nullptr;
        for (const QLabel* l : s->findChildren<QLabel*>())
            if (l->text() == QStringLiteral("Grondslag forfaitair rendement")) grondslag = l;
        ASSERT_NE(grondslag, nullptr);
        EXPECT_EQ(!grondslag->isHidden(), g.Partner);
    }
    TsubfrmInd2003* s = Open(6);
    EXPECT_FALSE(s->sbOptimalizeer->isEnabled());
    I().Gemeen(41) = 20000;  // a box-2 advantage to divide
    s->VerversVerzoek();
    QCoreApplication::processEvents();
    EXPECT_TRUE(s->sbOptimalizeer->isEnabled());
    s->sbOptimalizeer->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();
}

TEST_F(IndicatieSchermTest, OvernemenVraagtAlleenBijIngevuldeGegevens)
{
    TsubfrmInd2003* s = Open();
    ASSERT_NE(s, nullptr);
    s->sbOvernemen->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(u'|').toStdString();

    // Figures present and the answer No: nothing is overwritten.
    I().Waarde(0, 11) = 45000;  // item 12: wages
    I().Waarde(0, 43) = 45000;  // item 44: income from work and home
    antwoord = mr::No;
    s->SBKopieerAangifte->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen.first().startsWith(QStringLiteral("Bij het kopiëren van de aangifte")));
    EXPECT_EQ(I().Waarde(0, 11), 45000);

    antwoord = mr::Yes;
    s->SBKopieerAangifte->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(I().Waarde(0, 11), 0);
}

// An amount as a result label of the screen shows it ("€ 1.234", "€ -56").
int32_t Bedrag(const TsubfrmInd2003* s, const char* label)
{
    const TNewLabel* l = s->findChild<TNewLabel*>(QLatin1String(label));
    EXPECT_NE(l, nullptr) << label;
    if (!l) return 0;
    QString t = l->text();
    t.remove(QStringLiteral("€")).remove(u'.').remove(u' ');
    bool ok = false;
    const int32_t bedrag = t.toInt(&ok);
    EXPECT_TRUE(ok) << label << ": " << l->text().toStdString();
    return bedrag;
}

// "Kopieer aangifte" on a couple with two children and their own home, as
// the person screen and the box cards hold them: the youngest child's birth
// date on the person screen gives the partner, who earns less, the
// combination credit of 2022, and the home keeps its WOZ value (no value for
// the next year was given) for the notional rental value, beside its interest.
TEST_F(IndicatieSchermTest, KopierenNeemtJongsteKindEnWoningMee)
{
    // The program first, then the return it opens.
    Bouw([] { RegistreerIndicatieScherm(); });
    ibtest::TTestAangifte a;
    a.Aangever(QStringLiteral("01061980")).Partner(QStringLiteral("15031982"));
    a.PersoonVeld(0, 10037, QStringLiteral("T."));
    a.PersoonVeld(0, 10038, QStringLiteral("15052016"));  // "Geboortedatum jongste kind"
    a.Kaart(QStringLiteral("0110.00"), 0, {{2, 14000}, {3, 45000}});
    a.Kaart(QStringLiteral("0110.00"), 1, {{2, 4500}, {3, 28000}});
    a.Kaart(QStringLiteral("1110.00"), 0, {{1, 350000}, {2, 50}}, QStringLiteral("0101-3112"));
    a.Kaart(QStringLiteral("1110.00"), 1, {{1, 350000}, {2, 50}}, QStringLiteral("0101-3112"));
    a.Kaart(QStringLiteral("1150.00"), 0, {{1, 100000}, {3, 2000}, {4, 100000}});
    a.Kaart(QStringLiteral("1150.00"), 1, {{1, 100000}, {3, 2000}, {4, 100000}});
    a.Herbereken();

    TsubfrmInd2003* s = Open();
    ASSERT_NE(s, nullptr);
    // Paging as the user pages, to where the figure stands.
    const auto naarPagina = [&](int pagina) {
        while (s->HuidigePagina() != pagina) {
            const int voor = s->HuidigePagina();
            voor < pagina ? s->VolgendePagina() : s->VorigePagina();
            QCoreApplication::processEvents();
            if (s->HuidigePagina() == voor) break;
        }
        EXPECT_EQ(s->HuidigePagina(), pagina);
    };
    const auto kopieer = [&] {
        naarPagina(0);
        s->SBKopieerAangifte->click();
        QCoreApplication::processEvents();
    };
    const auto opPagina = [&](int pagina, const char* label) {
        naarPagina(pagina);
        return Bedrag(s, label);
    };
    antwoord = mr::Yes;  // overwrite the figures of the copy before
    kopieer();
    EXPECT_EQ(s->LLeeftijdKind->text().trimmed(), QStringLiteral("Leeftijd op 01-01-2022 is 5 jaar"));
    EXPECT_EQ(opPagina(3, "clHWF"), 1575);  // 0.45% of 350,000
    EXPECT_EQ(opPagina(3, "clInkWon"), 1575 - 4000);  // less the interest of both
    EXPECT_EQ(opPagina(5, "claanvcombaang"), 0);
    EXPECT_EQ(opPagina(5, "claanvcombecht"), 2534);
    const int32_t saldoMetKind = opPagina(6, "CLSaldoPartner");

    // A child of the child budget born later is the youngest.
    a.PersoonVeld(0, 10004, QStringLiteral("03032019"));
    kopieer();
    EXPECT_EQ(s->LLeeftijdKind->text().trimmed(), QStringLiteral("Leeftijd op 01-01-2022 is 2 jaar"));

    // Without any child the partner has no combination credit, and pays it.
    a.PersoonVeld(0, 10004, QString()).PersoonVeld(0, 10038, QString());
    kopieer();
    EXPECT_FALSE(s->LLeeftijdKind->isVisible());
    EXPECT_EQ(opPagina(5, "claanvcombecht"), 0);
    EXPECT_EQ(opPagina(6, "CLSaldoPartner") - saldoMetKind, 2534);
    EXPECT_EQ(meldingen.size(), 2u) << meldingen.join(u'|').toStdString();  // the two overwrite questions
}

// With only this screen opened, the indication still goes to the return's
// next-year file when the return is stored, and comes back when it is read.
TEST_F(IndicatieSchermTest, IndicatieGaatMetDeAangifteMee)
{
    ASSERT_NE(Open(), nullptr);
    QTemporaryDir map;
    HuidigBestand() = map.filePath(QStringLiteral("jansen.A22a"));
    I().Teksten[ind::TekstGeboorteAangever] = QStringLiteral("01061980");
    hoofd->SchrijfVolgjaarDocument();
    EXPECT_TRUE(QFile::exists(map.filePath(QStringLiteral("jansen.a22v"))));
    InitIndicatie();
    hoofd->LeesVolgjaarDocument();
    EXPECT_EQ(I().Teksten[ind::TekstGeboorteAangever], QStringLiteral("01061980"));
    HuidigBestand().clear();
}

}  // namespace
