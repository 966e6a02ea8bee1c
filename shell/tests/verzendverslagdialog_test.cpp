// "Rapportageinstellingen": the letters missing from a return are filled
// when the dialog first shows, a choice is a change of the return, the
// partner's choices show only with a partner, and "Vervangen door
// standaardwaarden" takes back what "Gebruiken als standaardwaarden" stored.
#include "shell/verzendverslagdialog.h"

#include "calc/rekenvariabelen.h"
#include "filing/rapportageinstellingen.h"
#include "filing/verzendinstellingendialog.h"
#include "foundation/tests/instellingentest.h"
#include "returndoc/persoonrecords.h"
#include "shell/openaangifte.h"
#include "foundation/hoofdvensterdiensten.h"
#include "testsupport/testaangifte.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <memory>
#include <stdexcept>

namespace {

class VerzendverslagDialoogTest : public InstellingenTest {
protected:
    void SetUp() override
    {
        InstellingenTest::SetUp();
        aangifte.Aangever(QStringLiteral("01061980")).Herbereken();
        AangifteGewijzigd() = false;
    }
    void TearDown() override
    {
        dialoog.reset();
        RapportageOpties() = {};
        RekenToestand().PartnerAanwezig = false;
        AangifteGewijzigd() = false;
        InstellingenTest::TearDown();
    }
    Tdlgverzendverslag& Open()
    {
        dialoog.reset(MaakTavForm<Tdlgverzendverslag>());
        dialoog->show();
        QCoreApplication::processEvents();
        return *dialoog;
    }
    static void Kies(TLetterGroep* groep, const char* item)
    {
        for (QAbstractButton* knop : groep->Knoppen()->buttons())
            if (knop->text() == QLatin1String(item)) knop->click();
    }

    ibtest::TTestAangifte aangifte;
    std::unique_ptr<Tdlgverzendverslag> dialoog;
};

TEST_F(VerzendverslagDialoogTest, KeuzesVanDeAangifteEnDeStandaardwaarden)
{
    ZetPersoonAntwoord(0, 12044, QStringLiteral("a"));  // a valid letter of the return stays
    Tdlgverzendverslag& d = Open();
    // Filled from the standard values on the first showing.
    EXPECT_EQ(d.ergBiljet->Letter(), "n");
    EXPECT_EQ(AlgemeenAntwoord(11014), "n");
    EXPECT_EQ(d.ErgNultoerekening->Letter(), "n");
    EXPECT_EQ(d.ERgAfdrukzvw->Letter(), "a");
    EXPECT_FALSE(d.LGeenBiljet->isVisibleTo(&d));
    // Without a partner the partner's choices are not shown.
    EXPECT_FALSE(d.ergPRintJRE->Box()->isVisibleTo(&d));
    EXPECT_FALSE(d.LPartner->isVisibleTo(&d));

    // A choice is stored in the return at once and marks it changed.
    Kies(d.ErgNultoerekening, "Ja");
    EXPECT_EQ(PersoonAntwoord(0, 12088), "j");
    EXPECT_TRUE(AangifteGewijzigd());
    Kies(d.ergBiljet, "geen");
    EXPECT_TRUE(d.LGeenBiljet->isVisibleTo(&d));
    Kies(d.ergRapport, "Rapport");
    EXPECT_FALSE(d.LGeenBiljet->isVisibleTo(&d));

    // Stored as standard values after Yes, with its message.
    antwoord = mr::Yes;
    d.btnInstellen->click();
    ASSERT_EQ(meldingen.size(), 2);
    EXPECT_EQ(meldingen.at(0), "Wilt u de huidige instellingen opslaan en als standaardwaarden gebruiken?");
    EXPECT_EQ(meldingen.at(1), "De huidige instellingen zijn opgeslagen en worden als standaardwaarden gebruikt");

    // Other choices, then back to the standard values.
    Kies(d.ErgNultoerekening, "Nee");
    Kies(d.ergBiljet, "Engels ");
    antwoord = mr::No;
    d.btnStandaardwaarden->click();
    EXPECT_EQ(PersoonAntwoord(0, 12088), "n");
    antwoord = mr::Yes;
    d.btnStandaardwaarden->click();
    EXPECT_EQ(PersoonAntwoord(0, 12088), "j");
    EXPECT_EQ(d.ErgNultoerekening->Letter(), "j");
    EXPECT_EQ(d.ergBiljet->Letter(), "g");
    EXPECT_EQ(d.ergRapport->Letter(), "r");
}

// Settings that cannot be read: nothing is stored and no success is shown.
TEST_F(VerzendverslagDialoogTest, GeenSuccesmeldingAlsInstellingenNietGelezenWorden)
{
    Tdlgverzendverslag& d = Open();
    THoofdFormDiensten kapot;
    kapot.netwerkIni = []() -> TTavIniFile* { throw std::runtime_error("netwerk onbereikbaar"); };
    RegistreerHoofdFormDiensten(kapot);
    antwoord = mr::Yes;
    d.btnInstellen->click();
    VerwijderHoofdFormDiensten();
    ASSERT_EQ(meldingen.size(), 2);
    EXPECT_TRUE(meldingen.at(1).startsWith("Fout bij lezen verzendinstellingen")) << meldingen.at(1).toStdString();
    EXPECT_FALSE(meldingen.join('\n').contains("opgeslagen"));
}

TEST_F(VerzendverslagDialoogTest, PartnerKeuzesMetPartner)
{
    RekenToestand().PartnerAanwezig = true;
    Tdlgverzendverslag& d = Open();
    EXPECT_TRUE(d.ergPRintJRE->Box()->isVisibleTo(&d));
    EXPECT_TRUE(d.ERgAfdrukZvwE->Box()->isVisibleTo(&d));
    Kies(d.ergAfdrukInvestE, "Ja");
    EXPECT_EQ(PersoonAntwoord(1, 12104), "j");
    EXPECT_EQ(PersoonAntwoord(0, 12104), "n");
    // The report options live in the program, not in the return.
    d.CbxMetSpecs->click();
    Kies(d.ErgTypeAfdruk, "Model F");
    EXPECT_EQ(RapportageOpties(), (TRapportageOpties{0, 0, 1, 0, 2}));
}

}  // namespace
