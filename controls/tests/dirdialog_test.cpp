/*
 * Operates the folder dialog and the drive combo through their real widgets. VraagDir does not
 * return until the dialog closes, so a test first hands BijModaal the function that will work the
 * open dialog and then calls VraagDir. The fixture replaces two global services: settings go to an
 * ini file in a temporary folder, and messages are collected and answered with a preset button.
 * Through that ini file the history of chosen folders passes from one dialog to the next.
 */
#include "controls/dirdialog.h"
#include "controls/drivecomboform.h"
#include "controls/persoonlijkeinstellingen.h"
#include "foundation/errormessage.h"
#include "foundation/paden.h"
#include "foundation/systeeminfo.h"
#include "foundation/tavinifile.h"
#include "testsupport/bijmodaal.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class DirDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ini = std::make_unique<TTavIniFile>(tmp.filePath(QStringLiteral("gebruiker.ini")));
        PersoonlijkeInstellingenDiensten().gebruikersInstellingen = [this] { return ini.get(); };
        // The answer is looked up at the moment of asking, so a test can change antwoord while the
        // dialog is open.
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen << m;
            return antwoord;
        };
    }
    void TearDown() override
    {
        // Both services are global and hold functions that point to this fixture, so they must be
        // reset before it is destroyed.
        PersoonlijkeInstellingenDiensten() = {};
        HerstelFoutRoutineDiensten();
    }
    QString Map(const QString& naam)
    {
        const QString pad = tmp.filePath(naam);
        QDir().mkpath(pad);
        // Returned in the notation the dialog uses, so that paths can be compared as plain text.
        return UNCPadZonderBackslash(pad);
    }
    // Chooses the folder by typing it and pressing OK at once.
    bool KiesGetypt(const QString& map, QString& dir)
    {
        BijModaal<TDirDlg>([map](TDirDlg* d) {
            d->ESelectedDir->setText(map);
            QTest::mouseClick(d->OKBtn, Qt::LeftButton);
        });
        return VraagDir(QStringLiteral("Opslaggebied aangifte"), dir);
    }

    // Declared before ini, and therefore destroyed after it: the folder is still there when the
    // ini object goes.
    QTemporaryDir tmp;
    std::unique_ptr<TTavIniFile> ini;
    QStringList meldingen;
    int antwoord = mr::OK;
};

}  // namespace

TEST_F(DirDialogTest, StartsInTheWorkingDirectoryWithoutDefault)
{
    QString dir;
    QString huidig, titel;
    // Starts as true, so the check below fails if the function for the dialog never ran.
    bool knop = true;
    BijModaal<TDirDlg>([&](TDirDlg* d) {
        huidig = d->HuidigeMap();
        titel = d->windowTitle();
        knop = d->btnStandaardwaarde->isVisible();
        QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
    });
    // Cancel returns false and leaves dir as it was. The default folder does not exist, which is
    // why its button is hidden.
    EXPECT_FALSE(VraagDir(QString(), dir, tmp.filePath(QStringLiteral("niet/bereikbaar"))));
    EXPECT_EQ(dir, QString());
    EXPECT_EQ(huidig, UNCPadZonderBackslash(GeefHuidigeMap()));
    EXPECT_EQ(titel, QStringLiteral("Selecteer opslaggebied"));
    EXPECT_FALSE(knop);

    // A usable default: the button goes back to it.
    const QString standaard = Map(QStringLiteral("standaard"));
    dir = Map(QStringLiteral("begin"));
    BijModaal<TDirDlg>([&](TDirDlg* d) {
        EXPECT_TRUE(d->btnStandaardwaarde->isVisible());
        EXPECT_EQ(d->HuidigeMap(), dir);
        // The button only moves the tree; the dialog stays open and OK makes the choice.
        QTest::mouseClick(d->btnStandaardwaarde, Qt::LeftButton);
        EXPECT_EQ(d->BoomPad(), standaard);
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
    });
    EXPECT_TRUE(VraagDir(QStringLiteral("Opslaggebied verzendverslag"), dir, standaard));
    EXPECT_EQ(dir, standaard);
}

TEST_F(DirDialogTest, OkRemembersTenFoldersNewestFirst)
{
    QStringList mappen;
    // Eleven folders for ten places: number 0 drops out, leaving 10 down to 1.
    for (int i = 0; i < 11; ++i) {
        mappen << Map(QStringLiteral("aangiften%1").arg(i));
        QString dir;
        // What was typed is chosen, also before the timer took it over.
        ASSERT_TRUE(KiesGetypt(mappen.last(), dir));
        EXPECT_EQ(dir, mappen.last());
    }
    QString dir;
    // Choosing number 3 again moves it to the front without a second entry. The order becomes 3,
    // 10, 9, 8, 7, 6, 5, 4, 2, 1, so PrevDir1 is 10 and PrevDir9 is still 1.
    ASSERT_TRUE(KiesGetypt(mappen[3], dir));
    const QString sectie = QStringLiteral("Directories");
    EXPECT_EQ(ini->ReadString(sectie, QStringLiteral("PrevDir0"), {}), mappen[3]);
    EXPECT_EQ(ini->ReadString(sectie, QStringLiteral("PrevDir1"), {}), mappen[10]);
    EXPECT_EQ(ini->ReadString(sectie, QStringLiteral("PrevDir9"), {}), mappen[1]);

    // The history shows them; a click moves the tree and the edit line follows.
    QStringList getoond;
    QString boom, regel;
    BijModaal<TDirDlg>([&](TDirDlg* d) {
        // Everything is copied to local variables here, because the dialog may be gone once
        // VraagDir returns.
        for (int i = 0; i < d->lbHist->count(); ++i) getoond << d->lbHist->item(i)->text();
        QListWidgetItem* item = d->lbHist->item(2);
        // Item rectangles are in viewport coordinates, so the click has to go to the viewport and
        // not to the list itself.
        QTest::mouseClick(d->lbHist->viewport(), Qt::LeftButton, {}, d->lbHist->visualItemRect(item).center());
        boom = d->BoomPad();
        regel = d->ESelectedDir->text();
        QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
    });
    EXPECT_FALSE(VraagDir(QString(), dir));
    ASSERT_EQ(getoond.size(), 10);
    EXPECT_EQ(getoond.first(), mappen[3]);
    EXPECT_EQ(boom, getoond[2]);
    EXPECT_EQ(regel, getoond[2]);
}

TEST_F(DirDialogTest, MissingFolderIsCreatedOnRequest)
{
    // None of the three levels exists, so creating the folder must also create its parents.
    const QString nieuw = tmp.filePath(QStringLiteral("klanten/2021/jansen"));
    QString dir;
    antwoord = mr::Cancel;
    BijModaal<TDirDlg>([&](TDirDlg* d) {
        d->ESelectedDir->setText(nieuw);
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());  // stays open, the text unchanged
        EXPECT_EQ(d->ESelectedDir->text(), nieuw);
        // An empty line gives its own message and no question about creating a folder.
        d->ESelectedDir->clear();
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        // The same folder again, now with consent: it is created and the dialog closes.
        antwoord = mr::OK;
        d->ESelectedDir->setText(nieuw);
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
    });
    EXPECT_TRUE(VraagDir(QString(), dir));
    EXPECT_EQ(dir, nieuw);
    EXPECT_TRUE(QFileInfo(nieuw).isDir());
    EXPECT_EQ(meldingen, (QStringList{QStringLiteral("Map ") + nieuw + QStringLiteral(" bestaat niet. Map aanmaken?"),
                                      QStringLiteral("Geen geldig opslaggebied gekozen"),
                                      QStringLiteral("Map ") + nieuw + QStringLiteral(" bestaat niet. Map aanmaken?")}));
}

TEST_F(DirDialogTest, TreeAndEditLineFollowEachOther)
{
    // A name starting with a dot is hidden on Unix, so going there must make the tree show hidden
    // folders.
    const QString verborgen = Map(QStringLiteral(".verborgen/stukken"));
    const QString gewoon = Map(QStringLiteral("gewoon"));
    TDirDlg dlg;
    dlg.SetDirectory(gewoon);
    EXPECT_EQ(dlg.BoomPad(), gewoon);
    EXPECT_FALSE(dlg.ToontVerborgenMappen());

    // The spaces at the end are not part of the folder and have to be trimmed.
    dlg.ESelectedDir->setText(verborgen + QStringLiteral("  "));
    // Called directly in place of waiting for the timer, which takes the typed text over into the
    // tree.
    dlg.TimerTimer();
    EXPECT_EQ(dlg.HuidigeMap(), verborgen);
    EXPECT_EQ(dlg.BoomPad(), verborgen);
    EXPECT_TRUE(dlg.ToontVerborgenMappen());

    dlg.ESelectedDir->setText(tmp.filePath(QStringLiteral("nog niet")));
    dlg.TimerTimer();  // not usable: left alone
    EXPECT_EQ(dlg.HuidigeMap(), verborgen);

    // A pick in the tree changes the edit line at once; the current folder is checked after the
    // timer step.
    dlg.ZetBoomPad(gewoon);  // the user picks in the tree
    EXPECT_EQ(dlg.ESelectedDir->text(), gewoon);
    dlg.TimerTimer();
    EXPECT_EQ(dlg.HuidigeMap(), gewoon);
    EXPECT_EQ(dlg.lbHist->item(0)->text(), verborgen);  // the previous folder tops the history
}

TEST_F(DirDialogTest, DriveThatIsNotReadyIsRefused)
{
    TTavDriveCombo combo;
    combo.clear();
    // The last two entries name mount points that do not exist, which stands in for an empty
    // drive.
    combo.addItems({QDir::rootPath(), QStringLiteral("/media/ib2021-weg/"), QStringLiteral("/mnt/ib2021-ook-weg/")});
    combo.setCurrentIndex(0);
    emit combo.activated(0);
    // Emitting the signal imitates a pick by the user. A refused drive gives one message and
    // leaves the combo on the first entry.
    emit combo.activated(1);
    EXPECT_EQ(combo.currentIndex(), 0);
    emit combo.activated(2);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(meldingen, (QStringList{QStringLiteral("Station /media/ib2021-weg: is niet gereed"),
                                      QStringLiteral("Station /mnt/ib2021-ook-weg: is niet gereed")}));
    // A text set here replaces the standard message about the station.
    combo.YourMessage = QStringLiteral("Plaats de schijf");
    emit combo.activated(1);
    EXPECT_EQ(meldingen.last(), QStringLiteral("Plaats de schijf"));
}
