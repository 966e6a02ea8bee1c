/*
 * Exercises the progress display, the busy note and the results window through their public
 * functions, and inspects the real widgets behind them. Everything about progress hangs on one
 * shared state object, so the fixture resets it before and after each of its tests. Message boxes
 * are replaced through the toonMelding service, and modal windows are closed by zero timers queued
 * beforehand, since the blocking call would otherwise not return.
 */
#include "controls/voortgangwindow.h"

#include "controls/labelsform.h"
#include "controls/resultatenwindow.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class VoortgangTest : public ::testing::Test {
protected:
    void SetUp() override { HerstelVoortgangStaat(); }
    void TearDown() override
    {
        HerstelVoortgangStaat();
        // The toonMelding lambdas in these tests capture locals by reference, so the service must
        // not keep them once a test ends.
        HerstelFoutRoutineDiensten();
    }
    // Dereferences the window, so it is usable only while a progress window exists, and not with
    // registered controls.
    QProgressBar* Balk() { return VoortgangStaat().VoortgangVenster->ProgressBar1; }
};

}  // namespace

TEST_F(VoortgangTest, WindowRangeStepsAndWidth)
{
    InitVoortgang(QStringLiteral("Bezig"), 3, false);
    TfrmShowVoortGang* v = VoortgangStaat().VoortgangVenster;
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isVisible());
    EXPECT_TRUE(v->bbStop->isHidden());
    EXPECT_EQ(v->width(), 224);  // a short message: never narrower
    // Position 0 means one step on from the current value, while a position such as the 5 below is
    // taken as the value itself. At the maximum another step stays at 3.
    for (int i = 0; i < 3; ++i) StapVoortgang(0);
    EXPECT_EQ(Balk()->value(), 3);
    StapVoortgang(0);
    EXPECT_EQ(Balk()->value(), 3);
    EXPECT_EQ(Balk()->maximum(), 3);

    InitVoortgang(QStringLiteral("Een veel langere melding over het bijwerken van alle klantgegevens in de database"),
                  0, true);
    EXPECT_EQ(Balk()->minimum(), 0);
    EXPECT_EQ(Balk()->maximum(), 1);
    EXPECT_FALSE(v->bbStop->isHidden());
    EXPECT_GT(v->width(), 412);
    // In the constructor the label ends at 12 + 327 = 339, which leaves 73 pixels of the 412 for
    // Stop and the margins. The limit of 80 checks that this room stays about the same as the
    // window grows with the text.
    EXPECT_GE(v->LMelding->x() + v->LMelding->width(), v->width() - 80);
    // A maximum of 100000 is capped at 65534, while the 0 above was raised to 1 so that the range
    // is not empty.
    InitVoortgang(QStringLiteral("Groot"), 100000, false);
    EXPECT_EQ(Balk()->maximum(), 65534);
    StapVoortgang(5);
    EXPECT_EQ(Balk()->value(), 5);

    EindeVoortgang();
    EXPECT_TRUE(VoortgangStaat().VoortgangVenster.isNull());
}

TEST_F(VoortgangTest, StopButtonAndAVanishedDisplayComesBack)
{
    // An action set while there is no window is dropped, so this FAIL must not run when Stop is
    // clicked later.
    ZetVoortgangStopActie([](QWidget*) { FAIL() << "no window yet"; });
    InitVoortgang(QStringLiteral("Inpakken"), 10, true);
    TfrmShowVoortGang* v = VoortgangStaat().VoortgangVenster;
    int gestopt = 0;
    ZetVoortgangStopActie([&](QWidget* knop) {
        EXPECT_EQ(knop, v->bbStop);
        ++gestopt;
        EindeVoortgang();  // the caller may end the display from its stop routine
    });
    StapVoortgang(4);
    QTest::mouseClick(v->bbStop, Qt::LeftButton);
    EXPECT_EQ(gestopt, 1);
    EXPECT_TRUE(VoortgangStaat().VoortgangVenster.isNull());
    // EindeVoortgang used deleteLater because it ran inside the Stop click. No event loop runs
    // here, so the deletion is carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // An inner display ends the outer one; the outer work's next step brings it back.
    InitVoortgang(QStringLiteral("Buiten"), 10, false);
    // The inner InitVoortgang reuses the window and remembers the outer text, 10 and 6. After the
    // inner end, StapVoortgang(0) finds no window, restores those values and sets 6: that step
    // restores and does not count.
    StapVoortgang(6);
    InitVoortgang(QStringLiteral("Binnen"), 2, false);
    EindeVoortgang();
    StapVoortgang(0);
    ASSERT_FALSE(VoortgangStaat().VoortgangVenster.isNull());
    EXPECT_EQ(VoortgangStaat().VoortgangVenster->LMelding->text(), QStringLiteral("Buiten"));
    EXPECT_EQ(Balk()->maximum(), 10);
    EXPECT_EQ(Balk()->value(), 6);
}

// A run's display: Stop only for more than one item, still there after an
// inner display ended the window, and the display ends with the run.
TEST_F(VoortgangTest, RunWithStop)
{
    {
        TVoortgangMetStop een(QStringLiteral("Bezig met conversie"), 1);
        ASSERT_FALSE(VoortgangStaat().VoortgangVenster.isNull());
        EXPECT_TRUE(VoortgangStaat().VoortgangVenster->bbStop->isHidden());
    }
    EXPECT_TRUE(VoortgangStaat().VoortgangVenster.isNull());

    TVoortgangMetStop run(QStringLiteral("Bezig met plaatsen in database"), 3);
    run.Stap();
    InitVoortgang(QStringLiteral("Binnen"), 2, false);
    EindeVoortgang();
    // The inner end destroyed the window together with its stop action. Stap() rebuilds the window
    // and attaches the action again, without which the click below would not reach run.
    run.Stap();
    TfrmShowVoortGang* v = VoortgangStaat().VoortgangVenster;
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->LMelding->text(), QStringLiteral("Bezig met plaatsen in database"));
    EXPECT_FALSE(run.Gestopt());
    QTest::mouseClick(v->bbStop, Qt::LeftButton);
    EXPECT_TRUE(run.Gestopt());
}

TEST_F(VoortgangTest, RegisteredControlsWinOverTheWindow)
{
    QWidget dialoog;
    auto* balk = new QProgressBar(&dialoog);
    auto* label = new TNewLabel(&dialoog);
    auto* stop = new QPushButton(QStringLiteral("Stop"), &dialoog);
    label->SetCaption(QStringLiteral("Klaar"));
    stop->hide();
    dialoog.show();
    ZetVoortgangControls(balk, label, stop);
    InitVoortgang(QStringLiteral("Klanten lezen"), 4, true);
    EXPECT_TRUE(VoortgangStaat().VoortgangVenster.isNull());
    EXPECT_EQ(label->text(), QStringLiteral("Klanten lezen"));
    EXPECT_TRUE(stop->isVisible());
    StapVoortgang(0);
    StapVoortgang(0);
    EXPECT_EQ(balk->value(), 2);
    EindeVoortgang();
    EXPECT_TRUE(balk->isHidden());
    EXPECT_TRUE(label->isHidden());
    EXPECT_TRUE(stop->isHidden());
    // EindeVoortgang only hides registered controls. They are taken out of the shared state here,
    // before dialoog goes out of scope and deletes them.
    WisVoortgangControls();
}

TEST_F(VoortgangTest, BusyNoteStaysHiddenUnderAModalDialog)
{
    ToonBezigMet(QStringLiteral("Bezig met opslaan"));
    ASSERT_FALSE(VoortgangStaat().BezigVenster.isNull());
    EXPECT_TRUE(VoortgangStaat().BezigVenster->isVisible());
    EXPECT_EQ(VoortgangStaat().BezigVenster->LMelding->text(), QStringLiteral("Bezig met opslaan"));
    SluitBezigMet();
    EXPECT_TRUE(VoortgangStaat().BezigVenster.isNull());

    QDialog modaal;
    bool verborgen = false, opgeruimd = false;
    // The timer fires inside exec(), when the dialog is already modal. The lambda only records
    // results, and reject() at its end lets exec() return. verborgen starts as false, so a lambda
    // that did not run fails the test.
    QTimer::singleShot(0, &modaal, [&] {
        ToonBezigMet(QStringLiteral("Bezig"));
        verborgen = VoortgangStaat().BezigVenster && !VoortgangStaat().BezigVenster->isVisible();
        SluitBezigMet();
        opgeruimd = VoortgangStaat().BezigVenster.isNull();
        // Without registered controls no progress window appears either.
        InitVoortgang(QStringLiteral("Tellen"), 5, false);
        verborgen = verborgen && VoortgangStaat().VoortgangVenster.isNull();
        modaal.reject();
    });
    modaal.exec();
    EXPECT_TRUE(verborgen);
    EXPECT_TRUE(opgeruimd);
}

TEST(ResultatenWindow, LinesCaptionCopyAndSize)
{
    QStringList meldingen;
    FoutRoutineDiensten().toonMelding = [&](const QString& m, TMsgDlgType soort, TMsgDlgButtons knoppen, int) {
        EXPECT_EQ(soort, TMsgDlgType::mtInformation);
        EXPECT_EQ(knoppen, mb::OK);
        meldingen << m;
        return mr::OK;
    };
    // A carriage return inside an entry splits it into two lines, and the control character after
    // c is dropped. The two headings come before the entries.
    std::unique_ptr<TfrmResults> venster(MaakResultatenVenster(
        {QStringLiteral("a\rb"), QStringLiteral("c\x07")}, QStringLiteral("Opstartresultaten"), QStringLiteral("Naam"),
        QStringLiteral("Resultaat")));
    EXPECT_EQ(venster->windowTitle(), QStringLiteral("Opstartresultaten"));
    EXPECT_EQ(venster->Regels(), (QStringList{QStringLiteral("Naam"), QStringLiteral("Resultaat"), QStringLiteral("a"),
                                              QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(venster->size(), QSize(400, 200));  // a short text: the minimum size
    QTest::mouseClick(venster->bbKopieren, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Naam\r\nResultaat\r\na\r\nb\r\nc"));
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("De gehele tekst is gekopieerd naar het klembord. U kunt deze "
                                                    "tekst \r\nplakken in een e-mail of ander tekstdocument "
                                                    "(sneltoets: Ctrl+V)")});

    // A text wider than the monitor: 80 pixels narrower than the monitor.
    const QRect scherm = QGuiApplication::primaryScreen()->geometry();
    std::unique_ptr<TfrmResults> breed(
        MaakResultatenVenster({QString(2000, QLatin1Char('x'))}, QStringLiteral("Breed"), {}, {}));
    EXPECT_EQ(breed->width(), scherm.width() - 80);
    HerstelFoutRoutineDiensten();
}

TEST(ResultatenWindow, ErrorRoutineAndTextFileShowTheWindow)
{
    RegistreerResultatenVenster();
    QStringList gezien;
    QString titel;
    // ToonResultatenMetKop does not return until its window closes, so this must be called first:
    // the queued lambda runs inside the modal loop, reads the lines and title, and clicks OK.
    auto sluitVenster = [&] {
        QTimer::singleShot(0, [&] {
            auto* v = qobject_cast<TfrmResults*>(QApplication::activeModalWidget());
            if (!v) return;
            gezien = v->Regels();
            titel = v->windowTitle();
            QTest::mouseClick(v->bbOk, Qt::LeftButton);
        });
    };
    sluitVenster();
    ToonResultatenMetKop({QStringLiteral("Regel")}, QStringLiteral("Fouten bij aanmaken XML-bestand"));
    EXPECT_EQ(titel, QStringLiteral("Resultaten"));
    EXPECT_EQ(gezien, (QStringList{QStringLiteral("Fouten bij aanmaken XML-bestand"), QStringLiteral("Regel")}));

    // The missing file must raise the error before a window opens, so no closing timer is queued
    // for this call.
    EXPECT_THROW(ToonTekstbestand(QStringLiteral("/niet/aanwezig.txt"), QStringLiteral("Log")), ETavFout);
    HerstelFoutRoutineDiensten();
}

// A message box shown during a run (a conversion's overwrite question) is not
// covered by the run's progress window: that steps aside while the box is
// open and comes back after it.
TEST_F(VoortgangTest, ProgressStepsAsideForAMessage)
{
    // Starts as true, so the test also fails when the replacement is not called. The replacement
    // has to be set before LaatVoortgangWijkenVoorMeldingen(), which wraps the routine present at
    // that moment.
    bool voortgangZichtbaar = true;
    FoutRoutineDiensten().toonMelding = [&](const QString&, TMsgDlgType, TMsgDlgButtons, int) {
        voortgangZichtbaar = VoortgangStaat().VoortgangVenster && VoortgangStaat().VoortgangVenster->isVisible();
        return mr::Yes;
    };
    LaatVoortgangWijkenVoorMeldingen();
    {
        TVoortgangMetStop voortgang(QStringLiteral("Bezig met conversie"), 2);
        ASSERT_TRUE(VoortgangStaat().VoortgangVenster && VoortgangStaat().VoortgangVenster->isVisible());
        EXPECT_EQ(ToonMelding(QStringLiteral("Bestand bestaat al. Overschrijven?"), TMsgDlgType::mtConfirmation,
                              mb::Yes | mb::No, 0),
                  mr::Yes);
        EXPECT_FALSE(voortgangZichtbaar);
        EXPECT_TRUE(VoortgangStaat().VoortgangVenster && VoortgangStaat().VoortgangVenster->isVisible());
    }
    HerstelFoutRoutineDiensten();
}
