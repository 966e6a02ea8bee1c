// The conversion dialog as a user sees it: the levels by kind of source,
// the rows that show, the choices Start keeps, and a conversion whose
// reading is not there yet ending in a result text.
#include "clients/conversiebestand.h"
#include "foundation/errormessage.h"
#include "foundation/tests/instellingentest.h"
#include "shell/conversieform.h"
#include "shell/openaangifte.h"
#include "shell/orvhoofdform.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

TEST(ConversieForm, NiveausEnRijenPerBron)
{
    const struct {
        int bron;
        int items;
        int niveau;
        bool notities;
    } gevallen[] = {{0, 3, 1, true}, {1, 3, 2, false}, {2, 1, 0, false}, {10, 2, 1, false}};
    for (const auto& g : gevallen) {
        ConversieBron() = g.bron;
        TfrmConversie f;
        f.MeerdereGeselecteerd = g.bron == 1;
        f.show();
        ASSERT_EQ(f.Overnemen->buttons().size(), g.items) << g.bron;
        for (QAbstractButton* knop : f.Overnemen->buttons()) EXPECT_TRUE(knop->isVisible()) << g.bron;
        EXPECT_EQ(f.Niveau(), g.niveau) << g.bron;
        EXPECT_EQ(f.cbNotitiesOvernemen->isVisible(), g.notities) << g.bron;
        EXPECT_EQ(f.cbNotitiesOvernemen->isChecked(), g.notities) << g.bron;
        EXPECT_EQ(f.cbxOnderdrukFoutMeldingen->isVisible(), g.bron == 1) << g.bron;
        EXPECT_TRUE(f.rgOverschrijvenNAW->isVisible());
        EXPECT_FALSE(f.cbxKantoor->isVisible());
        EXPECT_FALSE(f.cbxOpslagtabel->isVisible());
        EXPECT_FALSE(f.bbOpslag->isVisible());
    }
    ConversieBron() = 0;
}

// One dialog serves several runs: each showing takes that run's selection
// and source, so a single return after a bulk run does not offer to
// suppress its errors, and a bulk run after a single return does.
TEST(ConversieForm, ElkeKeerTonenVolgtDeRun)
{
    TfrmConversie f;
    const struct {
        bool meerdere;
        int bron;
    } runs[] = {{true, 0}, {false, 10}, {true, 0}};
    for (const auto& r : runs) {
        ConversieBron() = r.bron;
        f.MeerdereGeselecteerd = r.meerdere;
        f.show();
        EXPECT_EQ(f.cbxOnderdrukFoutMeldingen->isVisible(), r.meerdere) << r.bron;
        EXPECT_EQ(f.cbNotitiesOvernemen->isVisible(), r.bron == 0) << r.bron;
        EXPECT_EQ(f.Overnemen->buttons().size(), r.bron == 0 ? 3 : 2) << r.bron;
        f.cbxOnderdrukFoutMeldingen->setChecked(true);
        f.bbStart->click();
        EXPECT_FALSE(f.isVisible());
    }
    ConversieBron() = 0;
}

TEST(ConversieForm, StartEnConversieZonderInlezen)
{
    QStringList meldingen;
    FoutRoutineDiensten().toonMelding = [&meldingen](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
        meldingen << m;
        return mr::OK;
    };
    ConversieBron() = 0;
    TfrmConversie f;
    f.show();
    f.Overnemen->button(2)->click();
    f.OverschrijvenNAW->button(2)->click();
    f.bbStart->click();
    EXPECT_EQ(f.result(), mr::OK);
    EXPECT_EQ(NawKeuzeBijConversie(), 2);
    EXPECT_EQ(f.Niveau(), 2);

    QString resultaat;
    int modus = overschrijfmodus::Vragen;
    EXPECT_FALSE(f.ConverteerBestand(QString(), QString(), QStringLiteral("12"), resultaat, modus, 0, QStringLiteral("Jansen")));
    EXPECT_EQ(resultaat,
              QStringLiteral(" FOUT - Het inlezen van de aangifte van vorig jaar is in deze versie nog niet beschikbaar."));
    EXPECT_TRUE(meldingen.isEmpty());
    NawKeuzeBijConversie() = 0;
    HerstelFoutRoutineDiensten();
}

// A main window that works with return files, where the conversion dialog
// asks for the folder the converted returns go to; its folder chooser
// answers with the test's folder.
class BestandenHoofdForm : public TOrvHoofdForm {
public:
    bool KiesOpslagMap(QString& map, const QString& sleutel, const QString& titel) override
    {
        Vragen << sleutel + u'|' + titel;
        map = Gekozen;
        return true;
    }
    void AanmakenTarvonikNetwerkIni() override {}
    QStringList Vragen;
    QString Gekozen;

protected:
    bool BepaalDatabaseMode() override
    {
        TOrvHoofdForm::BepaalDatabaseMode();
        return false;
    }
};

using ConversieMapTest = InstellingenTest;

// A click on the caption of the folder row or on the folder itself asks for
// the folder, as the button does, and the row shows the chosen one.
TEST_F(ConversieMapTest, KlikOpMapLabelKiestDeMap)
{
    BestandenHoofdForm hoofd;
    hoofd.BouwTav();
    const QString vorigeMap = HuidigeMap();
    for (int welk : {0, 1}) {
        SCOPED_TRACE(welk);
        hoofd.Vragen.clear();
        hoofd.Gekozen = programmaMap.filePath(QString::number(welk));
        TfrmConversie f(&hoofd);
        f.DoelMap = programmaMap.path();
        f.show();
        QLabel* label = welk == 0 ? f.LOpslaanin : f.lOpslag;
        ASSERT_TRUE(label->isVisible());
        QTest::mouseClick(label, Qt::LeftButton);
        EXPECT_EQ(hoofd.Vragen, QStringList{QStringLiteral("Dir_DitJaar|Opslaggebied geconverteerde aangiften:")});
        EXPECT_EQ(f.lOpslag->text(), hoofd.Gekozen);
    }
    HuidigeMap() = vorigeMap;
}

}  // namespace
