/*
 * Drives the small helper dialogs through real Qt widgets, sending key presses and mouse clicks
 * and then checking what the caller gets back. Functions such as KiesDatum and MaakKeuze open
 * their dialog modally and return only once it closes, so each test first hands BijModaal a
 * callback that operates the dialog and then makes the call. Other dialogs are built directly and
 * inspected through their public widgets. Some tests touch state shared by the whole program,
 * namely the INI settings, the error routine services and the binding status; the last two are
 * restored at the end of the tests that change them.
 */
#include "controls/combokeuzedialog.h"
#include "controls/databaseinfodialog.h"
#include "controls/kiesdatumdialog.h"
#include "controls/labelsform.h"
#include "controls/maakkeuzedialog.h"
#include "controls/nietmeertonenform.h"
#include "controls/nieuwepartnerdialog.h"
#include "foundation/errormessage.h"
#include "foundation/tarvonikini.h"
#include "foundation/varbinding.h"
#include "testsupport/bijmodaal.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Looks the day grid up by the object name Qt gives it inside QCalendarWidget. Keys must go to
// this inner view, since it is the widget that has the focus when a user types. The result is null
// if no child has that name, which the first test checks before sending keys.
QWidget* KalenderView(TdlgKiesDatum* d)
{
    return d->MonthCalendar1->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview"));
}

}  // namespace

TEST(KiesDatumDialog, PageKeysStepMonthsAndEnterConfirms)
{
    TdlgKiesDatum dlg;
    dlg.show();
    QWidget* view = KalenderView(&dlg);
    ASSERT_NE(view, nullptr);
    struct Geval {
        QDate van;
        Qt::Key toets;
        QDate naar;
    };
    // A month step keeps the day number where it can and otherwise takes the last day of the new
    // month: 31 January 2021 plus a month gives 28 February. The last two cases show that the
    // arrow keys move by a week (5 to 12 January) and by a day (5 to 4 January).
    for (const Geval& g : {Geval{QDate(2021, 1, 31), Qt::Key_PageDown, QDate(2021, 2, 28)},
                           Geval{QDate(2021, 1, 15), Qt::Key_PageDown, QDate(2021, 2, 15)},
                           Geval{QDate(2021, 3, 31), Qt::Key_PageUp, QDate(2021, 2, 28)},
                           Geval{QDate(2024, 3, 15), Qt::Key_PageUp, QDate(2024, 2, 15)},
                           Geval{QDate(2024, 2, 15), Qt::Key_PageDown, QDate(2024, 3, 15)},
                           Geval{QDate(2021, 1, 5), Qt::Key_PageUp, QDate(2020, 12, 5)},
                           Geval{QDate(2021, 1, 5), Qt::Key_Down, QDate(2021, 1, 12)},
                           Geval{QDate(2021, 1, 5), Qt::Key_Left, QDate(2021, 1, 4)}}) {
        dlg.ZetDatum(g.van);
        QTest::keyClick(view, g.toets);
        EXPECT_EQ(dlg.Datum(), g.naar) << g.van.toString().toStdString();
    }

    QString tekst = QStringLiteral("01022021");
    BijModaal<TdlgKiesDatum>([](TdlgKiesDatum* d) { QTest::keyClick(KalenderView(d), Qt::Key_Return); });
    EXPECT_TRUE(KiesDatum(tekst, 255));
    EXPECT_EQ(tekst, QStringLiteral("01022021"));
    // Escape must throw away the month step made just before it, so the result is false and the
    // text still holds 1 February.
    BijModaal<TdlgKiesDatum>([](TdlgKiesDatum* d) {
        QTest::keyClick(KalenderView(d), Qt::Key_PageDown);
        QTest::keyClick(KalenderView(d), Qt::Key_Escape);
    });
    EXPECT_FALSE(KiesDatum(tekst, 255));
    EXPECT_EQ(tekst, QStringLiteral("01022021"));
    // PageDown moves 1 February to 1 March 2021, which is 01032021 in full. With a maximum length
    // of 6 the caller receives the first six characters, 010320.
    BijModaal<TdlgKiesDatum>([](TdlgKiesDatum* d) {
        QTest::keyClick(KalenderView(d), Qt::Key_PageDown);
        QTest::mouseClick(d->sbOk, Qt::LeftButton);
    });
    EXPECT_TRUE(KiesDatum(tekst, 6));
    EXPECT_EQ(tekst, QStringLiteral("010320"));
    QString fout = QStringLiteral("1234");
    // Four digits do not form a date, and this is reported by an exception, not by a false result,
    // which stands for a cancelled dialog.
    EXPECT_ANY_THROW(KiesDatum(fout, 255));
}

TEST(MaakKeuzeDialog, ForcedModeAndEmptyOptions)
{
    QString gekozen = QStringLiteral("vooraf");
    // In forced mode the preselection of -1 becomes option 0, so OK is enabled from the start and
    // there is no button to cancel with. Even reject() then yields option 0, and its text replaces
    // the earlier content of gekozen.
    BijModaal<TfrmMaakKeuze>([](TfrmMaakKeuze* d) {
        EXPECT_TRUE(d->bbAnnuleren->isHidden());
        EXPECT_TRUE(d->bbOk->isEnabled());
        EXPECT_EQ(d->Knoppen->checkedId(), 0);
        d->reject();  // Escape: still an answer
    });
    EXPECT_EQ(MaakKeuze(QStringLiteral("Het bestand is in gebruik."), QStringLiteral("Wat wilt u doen?"),
                        {QStringLiteral("Openen"), QStringLiteral("Niet openen")}, gekozen, -1, true),
              0);
    EXPECT_EQ(gekozen, QStringLiteral("Openen"));

    // Without forced mode nothing is preselected, and OK stays disabled until an option is
    // clicked. Button ids equal the option indexes, so id 1 is the empty second option, shown with
    // a substitute text.
    BijModaal<TfrmMaakKeuze>([](TfrmMaakKeuze* d) {
        EXPECT_FALSE(d->bbOk->isEnabled());
        ASSERT_EQ(d->Knoppen->buttons().size(), 2);
        EXPECT_EQ(d->Knoppen->button(1)->text(), QStringLiteral("(niet gekozen)"));
        // The click is aimed near the left edge, on the circle, because the centre of a wide radio
        // button can lie outside the area that reacts to the mouse.
        QTest::mouseClick(d->Knoppen->button(1), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(d->bbOk->isEnabled());
        QTest::mouseClick(d->bbOk, Qt::LeftButton);
    });
    EXPECT_EQ(MaakKeuze({}, QStringLiteral("Welke?"), {QStringLiteral("Eerste"), QString()}, gekozen, -1, false), 1);
    // The caller gets the substitute text that was on the button, not the empty string it passed
    // in.
    EXPECT_EQ(gekozen, QStringLiteral("(niet gekozen)"));

    // The options come from one text with a line per option. The blank middle line is skipped,
    // leaving two buttons, and the label for the empty message is hidden. Cancelling returns -1.
    BijModaal<TfrmMaakKeuze>([](TfrmMaakKeuze* d) {
        EXPECT_EQ(d->Knoppen->buttons().size(), 2);
        EXPECT_TRUE(d->TavEtiket1->isHidden());
        QTest::mouseClick(d->bbAnnuleren, Qt::LeftButton);
    });
    EXPECT_EQ(MaakKeuzeUitTekst({}, QStringLiteral("Vraag"), QStringLiteral("Bestand niet openen\r\n\r\nKopi\u00ebren"),
                                false),
              -1);
}

TEST(ComboKeuzeDialog, ChosenIdAndExplanation)
{
    TdlgComboKeuze dlg;
    dlg.Keuzes.AddID(QString(), 0);
    dlg.Keuzes.AddID(QStringLiteral("Standaardopslagtabel"), 4);
    dlg.Keuzes.AddID(QStringLiteral("Groep B"), 7);
    dlg.ZetTitel(QStringLiteral("Opslaggebied"));
    const int hoogte = dlg.height();
    // The explanation is split at its line breaks, and the dialog has to grow to make room for the
    // three lines.
    dlg.ZetToelichting(QStringLiteral("Regel een\r\nRegel twee\r\nRegel drie"));
    EXPECT_EQ(dlg.eeToelichting->Lines().size(), 3);
    EXPECT_GT(dlg.height(), hoogte);
    dlg.ZetGekozenID(7);
    EXPECT_EQ(dlg.ComboBox1->currentText(), QStringLiteral("Groep B"));
    EXPECT_EQ(dlg.GekozenID(), 7);
    // An id that is not in the list clears the selection. GekozenID then returns 0, the same value
    // as for the empty first entry, so callers cannot tell the two apart by id.
    dlg.ZetGekozenID(99);
    EXPECT_EQ(dlg.ComboBox1->currentIndex(), -1);
    EXPECT_EQ(dlg.GekozenID(), 0);
    dlg.show();
    dlg.ComboBox1->setFocus();
    QTest::keyClick(dlg.ComboBox1, Qt::Key_Down);
    EXPECT_EQ(dlg.GekozenID(), 0);  // the empty first entry
    QTest::keyClick(dlg.ComboBox1, Qt::Key_Down);
    EXPECT_EQ(dlg.GekozenID(), 4);
}

TEST(NietMeerTonenForm, TickedBoxIsRememberedOnlyUnderAKey)
{
    const QString sectie = QStringLiteral("Meldingen");
    // Opens the INI anew for each read, so it sees what the dialog has stored by then. A key that
    // was never written reads as "0".
    auto waarde = [&](const QString& sleutel) {
        TTarvonikINI ini;
        return ini.ReadString(sectie, sleutel, QStringLiteral("0"));
    };
    {
        // Sectie is left unset here, so ticking the box and pressing OK must leave nothing under
        // this key in the section. The inner block destroys the dialog before the setting is read.
        TfrmNietMeerTonen dlg;
        dlg.Regels = {QStringLiteral("Eerste regel"), QStringLiteral("Tweede regel")};
        dlg.Sleutel = QStringLiteral("ZonderSectie");
        dlg.show();
        EXPECT_EQ(dlg.TavEtiket1->Lines().size(), 2);
        QTest::mouseClick(dlg.cbxMeldingWeergeven, Qt::LeftButton, {}, QPoint(4, 4));
        EXPECT_TRUE(dlg.cbxMeldingWeergeven->isChecked());
        QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(waarde(QStringLiteral("ZonderSectie")), QStringLiteral("0"));
    {
        TfrmNietMeerTonen dlg;
        dlg.Regels = {QStringLiteral("Melding")};
        dlg.Sectie = sectie;
        dlg.Sleutel = QStringLiteral("PdfDriver");
        dlg.show();
        QTest::mouseClick(dlg.cbxMeldingWeergeven, Qt::LeftButton, {}, QPoint(4, 4));
        // Closing the window without pressing OK must store the ticked box too.
        dlg.close();
    }
    EXPECT_EQ(waarde(QStringLiteral("PdfDriver")), QStringLiteral("1"));
}

TEST(DatabaseInfoDialog, WithoutDataModuleItReportsAndCloses)
{
    QStringList meldingen;
    // The replacement handler collects messages instead of showing a box that would wait for a
    // user. It refers to the local list, so the services must be restored before this test
    // returns.
    FoutRoutineDiensten().toonMelding = [&](const QString& m, TMsgDlgType soort, TMsgDlgButtons, int) {
        EXPECT_EQ(soort, TMsgDlgType::mtError);
        meldingen << m;
        return mr::OK;
    };
    TfrmDatabaseInfo dlg;
    // If the dialog failed to close itself, exec() would return 99 and the check on Rejected would
    // fail instead of the test hanging.
    QTimer::singleShot(2000, &dlg, [&] { dlg.done(99); });  // a guard, should not be needed
    const int resultaat = dlg.exec();
    EXPECT_EQ(resultaat, QDialog::Rejected);
    EXPECT_EQ(meldingen, QStringList{QStringLiteral(
                             "Kan Databaseinformatie niet tonen:\r\nTavdatamodule is (nog) niet gecre\u00eberd.")});
    HerstelFoutRoutineDiensten();
}

TEST(NieuwePartnerDialog, OptionsChoiceAndChangedFlagKept)
{
    HerstelBindingStatus();
    // Both starting values are tried, because a dialog that simply set the flag to one fixed value
    // would pass with only one of them.
    for (bool gewijzigd : {true, false}) {
        BindingStatus().DocumentGewijzigd = gewijzigd;
        TNieuwePartnerKeuze keuze{true, 2};
        bool binnenGewist = false;
        BijModaal<TdlgNieuwePartner>([&](TdlgNieuwePartner* d) {
            // The flag must be off while the dialog is open. Setting it inside the callback then
            // proves that the old value is put back afterwards, not merely left alone.
            binnenGewist = !BindingStatus().DocumentGewijzigd;
            EXPECT_EQ(d->Opties->buttons().size(), 3);
            EXPECT_EQ(d->Opties->checkedId(), 2);
            BindingStatus().DocumentGewijzigd = true;  // whatever happens inside
            QTest::mouseClick(d->Opties->button(1), Qt::LeftButton, {}, QPoint(5, 5));
            QTest::mouseClick(d->bbOk, Qt::LeftButton);
        });
        EXPECT_EQ(DoeNieuwePartnerDialoog(keuze), QDialog::Accepted);
        EXPECT_TRUE(binnenGewist);
        EXPECT_EQ(keuze.Keuze, 1);
        EXPECT_EQ(BindingStatus().DocumentGewijzigd, gewijzigd);
    }

    // With false as the first field there is one option fewer, and cancelling must leave the
    // caller's choice at 1.
    TNieuwePartnerKeuze zonder{false, 1};
    BijModaal<TdlgNieuwePartner>([](TdlgNieuwePartner* d) {
        EXPECT_EQ(d->Opties->buttons().size(), 2);
        EXPECT_EQ(d->Opties->button(0)->text(), QStringLiteral("Kies de partner uit de personen in de database"));
        QTest::mouseClick(d->bbCancel, Qt::LeftButton);
    });
    EXPECT_EQ(DoeNieuwePartnerDialoog(zonder), QDialog::Rejected);
    EXPECT_EQ(zonder.Keuze, 1);
    HerstelBindingStatus();
}
