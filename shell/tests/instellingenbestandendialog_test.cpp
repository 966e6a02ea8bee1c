#include "controls/dirdialog.h"
#include "controls/maakkeuzedialog.h"
#include "foundation/inilocaties.h"
#include "foundation/mappen.h"
#include "foundation/tavinifile.h"
#include "shell/instellingenbestandendialog.h"
#include "testsupport/bijmodaal.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

class InstellingenbestandenDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const int nummer : {csidl::LokaleAppData, csidl::RoamingAppData, csidl::GedeeldeAppData})
            QDir(GeefSpecialeMap(nummer) + QStringLiteral("/Tarvonik")).removeRecursively();
        ResetInstellingenStaat(programmaMap.path());
        // A writable all-users file, so that only the login decides.
        const QString admin = AdminIniNaam();
        QDir().mkpath(QFileInfo(admin).absolutePath());
        TTavIniFile(admin).WriteString(QStringLiteral("Algemeen"), QStringLiteral("x"), QStringLiteral("1"));
    }
    void TearDown() override { ResetInstellingenStaat(); }
    QTemporaryDir programmaMap;
};

}  // namespace

// Only a database administrator may change the files; anyone else sees the
// login hint and finds the buttons of A and D and the check box disabled.
TEST_F(InstellingenbestandenDialogTest, AlleenDeBeheerderMagWijzigen)
{
    for (const bool beheerder : {false, true}) {
        TdlgIniInstellingen dlg(nullptr, beheerder);
        dlg.show();
        EXPECT_EQ(dlg.LLogin->isVisibleTo(&dlg), !beheerder);
        for (QWidget* w : {static_cast<QWidget*>(dlg.sbNieuw), static_cast<QWidget*>(dlg.sbWijzigIniLokaal),
                           static_cast<QWidget*>(dlg.sbCentraalINI), static_cast<QWidget*>(dlg.cbxXS4All)})
            EXPECT_EQ(w->isEnabled(), beheerder) << w->objectName().toStdString();
        dlg.cbxXS4All->setChecked(true);
        dlg.WerkKnoppenBij();
        // The programs-folder row needs the rights as well as the check.
        EXPECT_EQ(dlg.LprogDir->isVisibleTo(&dlg), beheerder);
        EXPECT_EQ(dlg.LLogin->text(), QStringLiteral(">> Login als DB-admin <<"));
    }
}

// Without a central file and without "nieuw...", OK closes without an end of
// the program; with a central file that may not be written, OK stays open.
TEST_F(InstellingenbestandenDialogTest, OkZonderCentraalSluitEnZonderRechtenBlijftOpen)
{
    {
        TdlgIniInstellingen dlg(nullptr, true);
        dlg.show();
        dlg.bbOkClick();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_FALSE(dlg.Herstart());
    }
    const QString centraal = QDir(programmaMap.path()).filePath(QStringLiteral("TarvonikNetwerk.ini"));
    TTavIniFile(centraal).WriteString(QStringLiteral("Algemeen"), QStringLiteral("DataSource"), QStringLiteral("a.db"));
    TdlgIniInstellingen dlg(nullptr, true);
    dlg.show();
    dlg.HuidigCentraal = dlg.GekozenCentraal = centraal;
    dlg.CentraalBestaat = true;
    dlg.CentraalSchrijfbaar = false;
    dlg.bbOkClick();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(dlg.Herstart());
}

// Choosing to replace an existing central file only marks it: the file is
// still there, unchanged, after the choice and after Annuleren.
TEST_F(InstellingenbestandenDialogTest, VervangenMarkeertAlleenEnAnnulerenLaatHetBestand)
{
    const QString map = QDir(programmaMap.path()).filePath(QStringLiteral("data"));
    QDir().mkpath(map);
    const QString centraal = QDir(map).filePath(QStringLiteral("TarvonikNetwerk.ini"));
    TTavIniFile(centraal).WriteString(QStringLiteral("Algemeen"), QStringLiteral("DataSource"), QStringLiteral("a.db"));

    TdlgIniInstellingen dlg(nullptr, true);
    dlg.show();
    BijModaal<TDirDlg>([map](TDirDlg* d) {
        d->ESelectedDir->setText(map);
        BijModaal<TfrmMaakKeuze>([](TfrmMaakKeuze* k) {
            k->Knoppen->buttons().at(1)->click();
            QTest::mouseClick(k->bbOk, Qt::LeftButton);
        });
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
    });
    dlg.sbNieuwClick();
    EXPECT_TRUE(dlg.NieuwCentraal);
    EXPECT_FALSE(dlg.CentraalBestaat);
    EXPECT_TRUE(dlg.LIniCentraal->text().endsWith(QStringLiteral(" (Nieuw aan te maken)")));
    EXPECT_TRUE(QFileInfo::exists(centraal));
    dlg.reject();
    EXPECT_EQ(TTavIniFile(centraal).ReadString(QStringLiteral("Algemeen"), QStringLiteral("DataSource"), QString()),
              QStringLiteral("a.db"));
}
