// The return-screen base driven as a user drives it: the jump by number,
// switching person with F4 and the person tabs, the period bar of a box and
// the enterprise tabs.

#include "calc/rekenvariabelen.h"
#include "controls/labelsform.h"
#include "controls/tavheaderform.h"
#include "returndoc/ondernemingen.h"
#include "screens/orvschermlogica.h"
#include "screens/tests/schermtestform.h"

#include <gtest/gtest.h>

namespace {

class OrvSubFormTest : public SchermTest {
protected:
    void SetUp() override
    {
        SchermTest::SetUp();
        ResetRekenGegevens();
        ResetOndernemingen();
    }
    void TearDown() override
    {
        SchermTest::TearDown();
        ResetRekenGegevens();
        ResetOndernemingen();
    }
    TOrvSubForm* Scherm() const { return static_cast<TOrvSubForm*>(hoofd->ActieveSubForm()); }
    static void Klik(TTavHeader* balk, const QString& tab)
    {
        const int i = balk->ZoekTab(tab);
        ASSERT_GE(i, 0) << tab.toStdString();
        QTest::mouseClick(balk, Qt::LeftButton, Qt::NoModifier, balk->TabRect(i).center());
        QCoreApplication::processEvents();
    }
};

TEST_F(OrvSubFormTest, GaNaarNummerOpentOverzichtEnPaginas)
{
    SchermHoofdForm& h = Bouw();
    EXPECT_EQ(h.Waar(), QStringLiteral("Persoon/P0"));
    GaNaarNummer(20004);
    EXPECT_EQ(h.Waar(), QStringLiteral("Aanslagen/P4"));
    GaNaarNummer(99);
    GaNaarNummer(0);
    GaNaarNummer(50000);
    EXPECT_EQ(h.Waar(), QStringLiteral("Aanslagen/P4"));
    EXPECT_EQ(h.Overzichten, 0);
    GaNaarNummer(1);
    EXPECT_EQ(h.Overzichten, 1);
    GaNaarNummer(40002);
    EXPECT_EQ(h.Waar(), QStringLiteral("Persoon/P2"));
    // A page that does not exist starts the screen on its first valid page.
    GaNaarNummer(20040);
    EXPECT_EQ(h.Waar(), QStringLiteral("Aanslagen/P0"));
}

TEST_F(OrvSubFormTest, F4EnPersoonTabsWisselenAlleenMetPartner)
{
    SchermHoofdForm& h = Bouw();
    TOrvSubForm* scherm = Scherm();
    scherm->ToonPersoonTabs(true);
    EXPECT_TRUE(scherm->PersoonBalk()->isVisible());
    EXPECT_FALSE(scherm->LinkerMarkering()->isVisible());

    // Without a partner F4 changes nothing.
    Toets(Qt::Key_F4);
    EXPECT_EQ(h.HuidigePersoon(), 0);
    EXPECT_EQ(h.Herberekeningen, 0);

    RekenToestand().PartnerAanwezig = true;
    Toets(Qt::Key_F4);
    EXPECT_EQ(h.HuidigePersoon(), 1);
    EXPECT_EQ(h.Herberekeningen, 1);
    scherm->ToonPersoonTabs(true);
    EXPECT_EQ(scherm->PersoonBalk()->TabIndex(), 1);
    EXPECT_TRUE(scherm->LinkerMarkering()->isVisible());
    EXPECT_EQ(scherm->LinkerMarkering()->Kleur(), QColor(Qt::red));

    // The tab of the person on screen does nothing; the other one switches.
    Klik(scherm->PersoonBalk(), scherm->PersoonBalk()->Tabs()[1]);
    EXPECT_EQ(h.HuidigePersoon(), 1);
    Klik(scherm->PersoonBalk(), QStringLiteral("Aangever"));
    EXPECT_EQ(h.HuidigePersoon(), 0);
    EXPECT_EQ(h.Herberekeningen, 2);

    // While a dialog is linked to the main form nobody switches.
    QWidget dialoog;
    h.KoppelDialoog(&dialoog);
    scherm->ZetPersoon(1);
    EXPECT_EQ(h.HuidigePersoon(), 0);
    h.KoppelDialoog(nullptr);
}

TEST_F(OrvSubFormTest, PeriodeBalkVolgtDeLettersVanDeDoos)
{
    SchermHoofdForm& h = Bouw();
    TOrvSubForm* scherm = Scherm();
    scherm->ToonPersoonTabs(true);
    RekenToestand().IsMBiljet[0] = true;

    // Only "x": no period tab; the C-form note shows and the view is 0.
    h.ZetPeriodeWeergave(4);
    scherm->SetSchermBuitMogelijk(QStringLiteral("x"));
    EXPECT_FALSE(scherm->PeriodeBalk()->isVisible());
    EXPECT_TRUE(scherm->CBiljetNotitie()->isVisible());
    EXPECT_EQ(h.HuidigePeriode(), 0);

    scherm->SetSchermBuitMogelijk(QStringLiteral("M"));
    EXPECT_FALSE(scherm->CBiljetNotitie()->isVisible());
    EXPECT_TRUE(scherm->PeriodeBalk()->isVisible());
    EXPECT_EQ(scherm->PeriodeBalk()->Tabs(), (QStringList{PeriodeNaam(0), PeriodeNaam(4)}));
    EXPECT_EQ(scherm->PeriodeBalk()->ActiveTab(), PeriodeNaam(0));
    EXPECT_EQ(scherm->PersoonBalk()->width(), scherm->PersoonBalk()->parentWidget()->width() / 2);

    // A click on "NLD periode" recalculates and shows the Dutch period.
    const int herberekeningen = h.Herberekeningen;
    Klik(scherm->PeriodeBalk(), PeriodeNaam(4));
    EXPECT_EQ(h.HuidigePeriode(), 4);
    EXPECT_EQ(h.Herberekeningen, herberekeningen + 1);
    scherm->SetSchermBuitMogelijk(QStringLiteral("M"));
    EXPECT_EQ(scherm->PeriodeBalk()->ActiveTab(), PeriodeNaam(4));
    EXPECT_EQ(scherm->RechterMarkering()->Kleur(), QColor(Qt::green));

    // A box that does not offer the view falls back to its first tab.
    scherm->SetSchermBuitMogelijk(QStringLiteral("xC"));
    EXPECT_EQ(h.HuidigePeriode(), 2);
    EXPECT_EQ(scherm->RechterMarkering()->Kleur(), QColor(Qt::magenta));

    // Without letters the bar goes and the view is 0.
    scherm->SetSchermBuitMogelijk(QString());
    EXPECT_FALSE(scherm->PeriodeBalk()->isVisible());
    EXPECT_FALSE(scherm->RechterMarkering()->isVisible());
    EXPECT_EQ(h.HuidigePeriode(), 0);
    EXPECT_EQ(scherm->PersoonBalk()->width(), scherm->PersoonBalk()->parentWidget()->width());
}

TEST_F(OrvSubFormTest, OndernemingTabsPerOndernemingEnWisselen)
{
    SchermHoofdForm& h = Bouw();
    TOrvSubForm* scherm = Scherm();
    // The start's empty return has its one blank enterprise; these are the test's own.
    Ondernemingen().Leeg();
    auto voegToe = [](const QString& naam) {
        ib::TRecordBytes link(ond::LinkRecordGrootte);
        link.ZetTekst(ond::OffNaam, ond::NaamLengte, naam);
        Ondernemingen().VoegToe(link);
    };
    voegToe(QStringLiteral("Bakkerij De Gouden Korenaar en Banketbakkerij"));
    Ondernemingen().ZetHuidigeIndex(0);
    scherm->ToonOndernemingTabs(true);
    EXPECT_FALSE(scherm->OndernemingBalk()->isVisible());

    voegToe(QStringLiteral("Loodgietersbedrijf Van der Heijden Installaties"));
    voegToe(QStringLiteral("Schildersbedrijf Jansen"));
    scherm->ToonOndernemingTabs(true);
    ASSERT_TRUE(scherm->OndernemingBalk()->isVisible());
    ASSERT_EQ(scherm->OndernemingBalk()->Tabs().size(), 3);
    for (const QString& t : scherm->OndernemingBalk()->Tabs()) EXPECT_LE(t.size(), 32);
    EXPECT_EQ(scherm->OndernemingBalk()->TabIndex(), 0);

    Klik(scherm->OndernemingBalk(), scherm->OndernemingBalk()->Tabs()[1]);
    EXPECT_EQ(Ondernemingen().HuidigeIndex(), 1);
    EXPECT_EQ(h.Herberekeningen, 1);
}

}  // namespace
