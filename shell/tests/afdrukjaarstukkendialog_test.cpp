// "Afdrukken jaarstukken": the enterprise chosen decides whose parts print,
// the preview gets the ticked parts of that person, and closing brings the
// enterprise that was current back and stores the report options.

#include "shell/afdrukjaarstukkendialog.h"

#include "filing/rapportageinstellingen.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/tests/instellingentest.h"
#include "print/afdrukonderdelen.h"
#include "print/jaarstukafdruk.h"
#include "returndoc/ondernemingen.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

class TestDialoog : public TfrmAfdrukJaarstukken {
public:
    std::array<TOnderdeelSet, 2> getoond{0, 0};
    int voorbeelden = 0;

protected:
    void ToonVoorbeeld() override
    {
        getoond = OnderdeelStaat().GekozenOnderdelen;
        ++voorbeelden;
    }
};

class AfdrukJaarstukkenDialoogTest : public InstellingenTest {
protected:
    void SetUp() override
    {
        InstellingenTest::SetUp();
        HerstelOnderdeelStaat();
        ResetOndernemingen();
        // Enterprises of the declarant, the partner and both.
        for (int eigenaar : {0, 1, 2}) {
            ib::TRecordBytes link(ond::LinkRecordGrootte);
            link.ZetInt32(ond::OffEigenaar, eigenaar);
            link.ZetTekst(ond::OffNaam, ond::NaamLengte, QStringLiteral("Bedrijf %1").arg(eigenaar));
            Ondernemingen().Onderneming(Ondernemingen().VoegToe(link)).KoppelStatus = ond::KoppelingGekoppeld;
        }
        Ondernemingen().ZetHuidigeIndex(0);
    }
    void TearDown() override
    {
        ResetOndernemingen();
        HerstelJaarstukAfdrukKeuze();
        HerstelOnderdeelStaat();
        RapportageOpties() = {};
        InstellingenTest::TearDown();
    }
    static QAbstractButton* Onderneming(TfrmAfdrukJaarstukken& d, int index)
    {
        return d.OndernemingKnoppen->button(index);
    }
};

TEST_F(AfdrukJaarstukkenDialoogTest, OndernemingVanDePartner)
{
    TestDialoog d;
    d.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(d.OndernemingKnoppen->buttons().size(), 3);
    EXPECT_EQ(d.OndernemingKnoppen->checkedId(), 0);
    EXPECT_FALSE(d.LPartner->isVisibleTo(&d));
    EXPECT_FALSE(d.ergVoorWie->isVisibleTo(&d));

    Onderneming(d, 1)->click();
    EXPECT_EQ(d.Persoon(), 1);
    EXPECT_EQ(Ondernemingen().HuidigeIndex(), 1);
    EXPECT_TRUE(d.LPartner->isVisibleTo(&d));
    EXPECT_FALSE(d.ergVoorWie->isVisibleTo(&d));

    // Nothing ticked: the message, no preview.
    d.sbVoorbeeld->click();
    EXPECT_EQ(meldingen, QStringList{"Geen onderdelen voor het afdrukvoorbeeld gemarkeerd."});
    EXPECT_EQ(d.voorbeelden, 0);
    d.CbxBalanscompact->click();
    d.sbVoorbeeld->click();
    EXPECT_EQ(d.getoond[0], 0u);
    EXPECT_EQ(d.getoond[1], 1u << onderdeel::Jaarrapport);

    // An enterprise of both prints for the person chosen under "Afdruk voor".
    Onderneming(d, 2)->click();
    EXPECT_TRUE(d.ergVoorWie->isVisibleTo(&d));
    EXPECT_EQ(d.Persoon(), 0);
    d.VoorWieKnoppen->button(1)->click();
    EXPECT_EQ(d.Persoon(), 1);

    d.CbxMetFor->click();
    d.bbTerug->click();
    EXPECT_EQ(Ondernemingen().HuidigeIndex(), 0);
    RapportageOpties() = {};
    LeesRapportageOpties();
    EXPECT_EQ(RapportageOpties().MetFor, 1);
    // The choices stay for the next time.
    EXPECT_TRUE(JaarstukAfdrukKeuze().Compact);
}

}  // namespace
