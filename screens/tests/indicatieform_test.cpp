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
