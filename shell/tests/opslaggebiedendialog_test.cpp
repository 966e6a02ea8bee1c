// The storage folders dialog over a user's settings and a central network
// file: hidden, ticked and locked rows, and where OK stores each folder.
#include "shell/opslaggebiedendialog.h"

#include "foundation/inilocaties.h"
#include "foundation/tarvonikini.h"
#include "foundation/tavinifile.h"
#include "foundation/tests/instellingentest.h"
#include "shell/hoofdinstellingen.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class OpslaggebiedenTest : public InstellingenTest {
protected:
    void SetUp() override
    {
        InstellingenTest::SetUp();
        // Makes a real folder for each row, map0, map1 and so on, and gives the dialog pointers to
        // the strings. Storing therefore changes mappen itself, which the tests read afterwards.
        for (int i = 0; i < opslagrij::Aantal; ++i) {
            mappen[i] = programmaMap.path() + QStringLiteral("/map") + QString::number(i);
            QDir().mkpath(mappen[i]);
            bron.mappen[i] = &mappen[i];
        }
        inst.CreateIniBestanden(S);
        bron.instellingen = &inst;
        bron.sectie = S;
    }
    // Puts only Dir_Teksten in the central file, so that row alone starts as set for all users.
    // Call it before the dialog is made, since the tests expect the ticks and locks right after
    // construction; schrijfbaar decides whether they can be changed.
    void MetNetwerk(bool schrijfbaar)
    {
        centraal = programmaMap.path() + QStringLiteral("/TarvonikNetwerk.ini");
        Schrijf(centraal, QStringLiteral("[Bswkvk9661]\nDir_Teksten=") + mappen[opslagrij::Teksten] + QStringLiteral("\n"));
        inst.MaakNetwerkIni(centraal);
        inst.NetwerkIniSchrijfbaar = schrijfbaar;
    }
    const QString S = QStringLiteral("Bswkvk9661");
    THoofdInstellingen inst;
    // Holds pointers to inst and to the strings in mappen, so all three live together in the
    // fixture.
    TOpslaggebiedenBron bron;
    std::array<QString, opslagrij::Aantal> mappen;
    QString centraal;
};

TEST_F(OpslaggebiedenTest, ZonderNetwerkbestandAllesVoorDezeGebruiker)
{
    TdlgOpslaggebieden d(bron);
    // isVisibleTo answers whether the widget would show if the dialog did; the dialog itself is
    // never shown here.
    for (QCheckBox* c : d.AlleGebruikers) EXPECT_FALSE(c->isVisibleTo(&d));
    EXPECT_FALSE(d.lWaarschuwing->isVisibleTo(&d));
    EXPECT_TRUE(d.Label[opslagrij::Afdruk]->text().isEmpty());  // not set in the user's settings
    const QString nieuw = programmaMap.path() + QStringLiteral("/brieven2");
    QDir().mkpath(nieuw);
    // Stands in for the folder choice: the new folder goes back through the reference, and true
    // means that one was chosen.
    d.vraagDir = [&](const QString& caption, QString& map) {
        EXPECT_EQ(caption, QStringLiteral("Opslaggebied originelen brieven"));
        map = nieuw;
        return true;
    };
    d.KiesOpslaggebied(opslagrij::Brieven);
    d.Bewaar();
    EXPECT_EQ(mappen[opslagrij::Brieven], nieuw);
    // absolutePath() brings the stored text to one form, so a closing slash in the settings would
    // not matter to the comparison.
    EXPECT_EQ(QDir(ReadDirectory(inst.GetIniBestand(), S, QStringLiteral("Dir_Brieven"))).absolutePath(), nieuw);
}

TEST_F(OpslaggebiedenTest, AlleenLezenNetwerkbestandHoudtDeCentraleMapVast)
{
    MetNetwerk(false);
    // A copy, because the entry in mappen is overwritten below while the central file must still
    // hold this folder.
    const QString voor = mappen[opslagrij::Teksten];
    TdlgOpslaggebieden d(bron);
    EXPECT_TRUE(d.lWaarschuwing->isVisibleTo(&d));
    EXPECT_TRUE(d.AlleGebruikers[opslagrij::Teksten]->isChecked());
    EXPECT_FALSE(d.AlleGebruikers[opslagrij::Teksten]->isEnabled());
    EXPECT_FALSE(d.Wijzigen[opslagrij::Teksten]->isEnabled());
    EXPECT_TRUE(d.Wijzigen[opslagrij::Brieven]->isEnabled());
    mappen[opslagrij::Teksten] = QStringLiteral("/elders");  // would be overwritten if the row were stored
    d.Bewaar();
    EXPECT_EQ(mappen[opslagrij::Teksten], QStringLiteral("/elders"));
    // The locked row is skipped on both sides: the user's own file gets no key and the central one
    // keeps its old value.
    EXPECT_FALSE(TTavIniFile(LokaleIniNaam()).ValueExists(S, QStringLiteral("Dir_Teksten")));
    EXPECT_EQ(TTavIniFile(centraal).ReadString(S, QStringLiteral("Dir_Teksten"), QString()), voor);
}

TEST_F(OpslaggebiedenTest, UitvinkenVerwijdertDeSleutelUitHetNetwerkbestand)
{
    MetNetwerk(true);
    // Set before the dialog is made; in this mode the office row and its tick box are hidden.
    bron.databaseModus = true;
    TdlgOpslaggebieden d(bron);
    EXPECT_FALSE(d.Caption[opslagrij::Kantoor]->isVisibleTo(&d));
    EXPECT_FALSE(d.AlleGebruikers[opslagrij::Kantoor]->isVisibleTo(&d));
    ASSERT_TRUE(d.AlleGebruikers[opslagrij::Teksten]->isEnabled());
    // The two rows trade places: Teksten goes from the central file to the user's own, Brieven
    // from the user's to the central one.
    d.AlleGebruikers[opslagrij::Teksten]->setChecked(false);
    d.AlleGebruikers[opslagrij::Brieven]->setChecked(true);
    d.Bewaar();
    // The central key has to go, not just lose its tick: a key in that file is what makes the row
    // start ticked.
    EXPECT_FALSE(TTavIniFile(centraal).ValueExists(S, QStringLiteral("Dir_Teksten")));
    EXPECT_TRUE(TTavIniFile(LokaleIniNaam()).ValueExists(S, QStringLiteral("Dir_Teksten")));
    EXPECT_TRUE(TTavIniFile(centraal).ValueExists(S, QStringLiteral("Dir_Brieven")));
    // The hidden office row is stored all the same.
    EXPECT_TRUE(TTavIniFile(LokaleIniNaam()).ValueExists(S, QStringLiteral("Dir_Kantoor")));
}

}  // namespace
