// "Aanmaken verzendbestanden": the wait row and its marks follow the send
// settings, a blocking warning disables making the send files, and the
// answers are checked before the dialog lets the send files be made.
#include "shell/maakverzendingdialog.h"

#include "controls/checklistform.h"
#include "filing/aangiftecontrole.h"
#include "filing/verzendinstellingen.h"
#include "filing/verzendinstellingendialog.h"
#include "foundation/tests/instellingentest.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "testsupport/testaangifte.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

class MaakVerzendingDialoogTest : public InstellingenTest {
protected:
    void SetUp() override
    {
        InstellingenTest::SetUp();
        aangifte.Aangever(QStringLiteral("01061980")).Herbereken();
        ZetPersoonAntwoord(0, pantw::P_AangifteMedium, QStringLiteral("d"));
    }
    void TearDown() override
    {
        WisControleRegels();
        AangifteControleDiensten().huidigeDocumentNaam = nullptr;
        InstellingenTest::TearDown();
    }
    void Standaard(const char* wachten)
    {
        TVerzendInstellingen rec;
        rec.WachtOpAkkoord = QLatin1String(wachten);
        rec.HoeAkkoordKlant = QStringLiteral("e");
        SchrijfVerzendInstellingen(rec);
    }
    ibtest::TTestAangifte aangifte;
};

// "Altijd" and "Nooit" replace the wait choice; the deviation mark shows
// when the return's answer goes against such a standard.
TEST_F(MaakVerzendingDialoogTest, WaitRowFollowsTheStandard)
{
    struct Geval {
        const char* standaard;
        const char* antwoord;
        bool keuzeZichtbaar;
        bool wijktAf;
    };
    for (const Geval& g : {Geval{"a", "n", false, true}, Geval{"a", "j", false, false}, Geval{"n", "j", false, true},
                           Geval{"v", "n", true, false}}) {
        SCOPED_TRACE(std::string(g.standaard) + g.antwoord);
        Standaard(g.standaard);
        ZetAlgemeenAntwoord(aantw::JN_wachtOpAkkoordKlant, QLatin1String(g.antwoord));
        TdlgMaakVerzending d;
        d.Laad();
        EXPECT_EQ(d.ergWachten->Box()->isVisibleTo(&d), g.keuzeZichtbaar);
        EXPECT_EQ(d.LDoeAkkoordKlant->isVisibleTo(&d), !g.keuzeZichtbaar);
        EXPECT_EQ(d.LWachtOpAkkoordWijktAF->isVisibleTo(&d), g.wijktAf);
        EXPECT_EQ(d.ergWachten->Letter(), QLatin1String(g.antwoord));
    }
}

// A kind-9 warning of the check is listed and forbids making send files.
TEST_F(MaakVerzendingDialoogTest, BlockingWarningDisablesMaking)
{
    Standaard("v");
    AangifteControleDiensten().huidigeDocumentNaam = [] { return QStringLiteral("Jansen"); };
    TdlgMaakVerzending d;
    d.Laad();
    EXPECT_TRUE(d.bbMaakVerzendbestanden->isEnabled());
    RegistreerControleRegel(TControleGroep::Systeemdatum, [](TAangifteControle& c) {
        c.VoegWaarschuwingToe(8, QStringLiteral("Let op"), QString(), QString(), 0);
        c.VoegWaarschuwingToe(9, QStringLiteral("Geen BSN"), QString(), QString(), 0);
    });
    d.Laad();
    ASSERT_EQ(d.TavCheckList1->Count(), 2);
    EXPECT_EQ(d.TavCheckList1->Item(0)->Tekst, QStringLiteral("Geen BSN"));
    EXPECT_FALSE(d.bbMaakVerzendbestanden->isEnabled());
}

// A warning with a page to go to is a link: following it closes the dialog
// with Cancel and names the page and the person it is about.
TEST_F(MaakVerzendingDialoogTest, FollowedLinkClosesWithCancel)
{
    Standaard("v");
    AangifteControleDiensten().huidigeDocumentNaam = [] { return QStringLiteral("Jansen"); };
    RegistreerControleRegel(TControleGroep::Systeemdatum, [](TAangifteControle& c) {
        c.VoegWaarschuwingToe(8, QStringLiteral("Geen tekst"), QString(), QString(), 0);
        c.VoegWaarschuwingToe(8, QStringLiteral("Controleer de partner"), QStringLiteral("Partner"), QString(), 1);
    });
    TdlgMaakVerzending d;
    d.Laad();
    ASSERT_EQ(d.TavCheckList1->Count(), 2);
    EXPECT_LT(d.TavCheckList1->Item(0)->ID, 0);
    const int id = d.TavCheckList1->Item(1)->ID;
    ASSERT_GE(id, 0);
    d.TavCheckList1->OnHyperLinkCall(id, QString());
    EXPECT_EQ(d.result(), mr::Cancel);
    EXPECT_EQ(d.GevolgdeLink().Tekst, QStringLiteral("Partner"));
    EXPECT_EQ(d.GevolgdeLink().Persoon, 1);
}

// The dialog opens centred over the window it belongs to, not at the
// screen's left edge.
TEST_F(MaakVerzendingDialoogTest, OpensCentredOverItsWindow)
{
    Standaard("v");
    QWidget eigenaar;
    const QRect werk = eigenaar.screen()->availableGeometry();
    eigenaar.setGeometry(werk.left() + werk.width() / 4, werk.top() + 40, werk.width() / 2, 300);
    eigenaar.show();
    QCoreApplication::processEvents();
    TdlgMaakVerzending d(&eigenaar);
    d.Laad();
    d.show();
    QCoreApplication::processEvents();
    const int breedte = d.frameGeometry().width();
    ASSERT_LT(breedte, werk.width());
    const int verwacht = std::clamp(eigenaar.frameGeometry().center().x() - breedte / 2, werk.left(), werk.right() + 1 - breedte);
    EXPECT_NEAR(d.frameGeometry().left(), verwacht, 2);
    EXPECT_GT(d.frameGeometry().left(), werk.left());
    d.reject();
}

// Waiting for approval by e-mail needs a send report; with one the dialog
// closes with Yes.
TEST_F(MaakVerzendingDialoogTest, MakingChecksTheAnswersFirst)
{
    Standaard("v");
    ZetAlgemeenAntwoord(aantw::JN_wachtOpAkkoordKlant, QStringLiteral("j"));
    ZetAlgemeenAntwoord(aantw::Antw_HoeAkkoordKlant, QStringLiteral("e"));
    ZetAlgemeenAntwoord(aantw::JN_Verzendverslag, QStringLiteral("n"));
    TdlgMaakVerzending d;
    d.Laad();
    d.MaakVerzendbestandenClick();
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("Voor het accorderen van de aangifte door de klant via email of via "
                                                    "\r\neen handtekening service provider is het verzendverslag "
                                                    "noodzakelijk.")});
    d.ergVerzendverslag->Knoppen()->button(0)->click();
    EXPECT_EQ(AlgemeenAntwoord(aantw::JN_Verzendverslag), QStringLiteral("j"));
    d.MaakVerzendbestandenClick();
    EXPECT_EQ(d.result(), mr::Yes);
}

}  // namespace
