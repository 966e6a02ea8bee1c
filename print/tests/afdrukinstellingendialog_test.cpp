/*
 * Drives the print settings dialog through its widgets and checks the values it shows without a
 * settings file, the moment a change takes effect, and what simplified printing hides. A change
 * reaches the shared AfdrukStaat() at once, but the ini file is written when the dialog closes.
 * The fixture resets the settings and points PrinterBestand() into an empty temporary folder, so a
 * test starts without stored values unless it writes them before the dialog is built.
 */
#include "afdruktestbasis.h"

#include "foundation/tavinifile.h"
#include "print/afdrukinstellingen.h"
#include "print/afdrukinstellingendialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

class AfdrukInstellingenDialogTest : public AfdrukTestBasis {
protected:
    void SetUp() override
    {
        AfdrukTestBasis::SetUp();
        // The reset comes before the folder and file name are set, so it cannot undo them.
        HerstelAfdrukInstellingen();
        AfdrukInstellingenOpslag().PrinterBestandMap = map.path();
        AfdrukInstellingenOpslag().PrinterBestandNaam = QStringLiteral("ib2021.prs");
    }
    void TearDown() override
    {
        HerstelAfdrukInstellingen();
        AfdrukTestBasis::TearDown();
    }
    QTemporaryDir map;
};

// A click on the round indicator of a radio button.
void KlikKeuze(QButtonGroup* groep, int id)
{
    // The id must belong to the group: button() returns null for an unknown id, and the height is
    // read from the result.
    QAbstractButton* knop = groep->button(id);
    QTest::mouseClick(knop, Qt::LeftButton, {}, QPoint(8, knop->height() / 2));
}

TEST_F(AfdrukInstellingenDialogTest, ZonderBestandDeStandaardwaarden)
{
    TfrmPrIns dialoog;
    dialoog.show();
    EXPECT_EQ(dialoog.kgLinkerM->value(), 8);
    EXPECT_EQ(dialoog.kgBovenM->value(), 4);
    EXPECT_EQ(dialoog.kgOnderM->value(), 4);
    EXPECT_EQ(dialoog.ergValuta->checkedId(), 2);
    EXPECT_EQ(dialoog.ergLijnen->checkedId(), 1);
    EXPECT_EQ(dialoog.ergRaster->checkedId(), 2);
    EXPECT_TRUE(dialoog.cbNulAfdruk->isChecked());
    EXPECT_TRUE(dialoog.cbNihilPrint->isChecked());
    EXPECT_EQ(dialoog.kgStandaardGrootte->value(), 10);
    EXPECT_EQ(dialoog.edRKopIB->text(), "Toelichting inkomen 2021");
    EXPECT_EQ(dialoog.lblOpslag->text(), "Bestand afdrukinstellingen (ib2021.prs)");
    EXPECT_EQ(AfdrukStaat().ArceerGrijs, 224);
    // The picture is saved only when the variable is set; the outcome of the test does not depend
    // on it.
    if (const QByteArray m = qgetenv("IB_SCHERMAFDRUK_MAP"); !m.isEmpty())
        dialoog.grab().save(QString::fromLocal8Bit(m) + "/afdrukinstellingen.png");
}

TEST_F(AfdrukInstellingenDialogTest, WijzigingGeldtMeteenEnWordtBijSluitenBewaard)
{
    TfrmPrIns dialoog;
    dialoog.show();
    // "Donker" shading and no rule under headings reach the engine at once.
    KlikKeuze(dialoog.ergRaster, 3);
    KlikKeuze(dialoog.ergLijnen, 0);
    EXPECT_EQ(AfdrukStaat().ArceerGrijs, 192);
    EXPECT_EQ(AfdrukStaat().LijnTeken, ' ');
    // Without the selection the typed digits would join the 8 already there instead of replacing
    // it.
    dialoog.kgLinkerM->selectAll();
    QTest::keyClicks(dialoog.kgLinkerM, "12");
    EXPECT_EQ(AfdrukStaat().Linkermarge, QByteArray(12, ' '));
    EXPECT_FALSE(QFileInfo::exists(PrinterBestand()));
    QTest::mouseClick(dialoog.btnOK, Qt::LeftButton);

    // The default -1 tells a missing key from a stored 0, which LijnSoort really holds here.
    TTavIniFile ini(PrinterBestand());
    EXPECT_EQ(ini.ReadInteger("Printer", "RasterZ", -1), 3);
    EXPECT_EQ(ini.ReadInteger("Printer", "LijnSoort", -1), 0);
    EXPECT_EQ(ini.ReadInteger("Printer", "LinkerM", -1), 12);
}

TEST_F(AfdrukInstellingenDialogTest, EenvoudigAfdrukkenToontAlleenWatGeldt)
{
    AfdrukStaat().EenvoudigAfdrukken = true;
    {
        // The inner block ends this ini object before the dialog is built and reads the same file.
        TTavIniFile ini(PrinterBestand());
        ini.WriteString("Printer", "HetFont", "Times New Roman");
        ini.WriteInteger("Printer", "Kop1Gr", 14);
    }
    TfrmPrIns dialoog;
    dialoog.show();
    EXPECT_TRUE(dialoog.gbLettertype->isHidden());
    EXPECT_TRUE(dialoog.gbRaster->isHidden());
    EXPECT_TRUE(dialoog.gbLijnen->isHidden());
    EXPECT_TRUE(dialoog.Kop1.groep->isHidden());
    EXPECT_FALSE(dialoog.gbValuta->isHidden());
    EXPECT_FALSE(dialoog.gbRapportKoppen->isHidden());
    EXPECT_EQ(AfdrukStaat().TotaalStreepTeken, '=');
    EXPECT_EQ(AfdrukStaat().ArceerGrijs, 255);
    KlikKeuze(dialoog.ergValuta, 1);
    dialoog.accept();

    // The hidden groups keep their keys; the groups are offered again afterwards.
    TTavIniFile ini(PrinterBestand());
    // The defaults differ from the values written above, so a key lost on closing would show.
    EXPECT_EQ(ini.ReadString("Printer", "HetFont", ""), "Times New Roman");
    EXPECT_EQ(ini.ReadInteger("Printer", "Kop1Gr", 0), 14);
    EXPECT_EQ(ini.ReadInteger("Printer", "ValSymAfdruk", -1), 1);
    EXPECT_TRUE(AfdrukInstellingenOpslag().Aangeboden.Lettertype);
}

}  // namespace
