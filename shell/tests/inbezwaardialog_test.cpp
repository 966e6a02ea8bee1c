// The objection-and-appeal window driven as a user would: an assessment
// opens the objection, the pages follow the stage's record, the ruling is
// picked from the return's assessments, and closing stores the stages with
// their status lines and the planning of task 900.
#include "database/aangifteinfo.h"
#include "database/aanslagen.h"
#include "database/documentkoppelingen.h"
#include "database/modulestaat.h"
#include "database/tests/klantmetaangifte.h"
#include "database/workflow.h"
#include "foundation/datums.h"
#include "shell/inbezwaardialog.h"
#include "shell/kiesaanslagdialog.h"
#include "shell/tests/modaalantwoord.h"
#include "shell/tests/shelldbtest.h"
#include "workflow/aanslagvergelijking.h"
#include "workflow/ekawaarschuwing.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

// Each test starts from one client, one return and two assessments on it: a DEF dated 01-03-2021
// and a UOB dated 01-06-2021 that can serve as the ruling. Tests open and close the dialog on
// these rows and then read the database back, so what a second dialog shows has come through
// storage.
class InBezwaarDialogTest : public ShellDbTest {
protected:
    void SetUp() override
    {
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the database is used.
        ShellDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ResetEKAwarning();
        VoerUit(QStringLiteral("INSERT INTO TavGebruikers (ID, Gebruikersnaam, Naam, Flag) VALUES (7, 'g7', 'G', 1)"));
        // The current user must be set before a dialog is opened: the first test expects handler 7
        // on a stage that is answered with "Ja".
        ModuleStaat(Dm()).HuidigeGebruiker.ID = 7;
        klant = ibtest::NieuwePriveKlant(Dm()).ID;
        aangifte = ibtest::NieuweAangifteRij(Dm(), klant, 800).ID;
        aanslag = Aanslag(QStringLiteral("DEF"), QStringLiteral("01032021"), QStringLiteral("111111111"));
        uitspraak = Aanslag(QStringLiteral("UOB"), QStringLiteral("01062021"), QStringLiteral("222222222"));
    }
    // Stores an assessment on the shared return and gives back its ID, which is read from the
    // record after BergAanslag has run. The date is given as ddmmyyyy. WijktAf starts at 5, so
    // that a test can see the dialog change it.
    qint32 Aanslag(const QString& code, const QString& datum, const QString& nummer)
    {
        TAanslagRec a;
        a.KlantID = klant;
        a.Jaar = 2021;
        a.BelastingSoort = 110;
        a.AanslagCode = code;
        a.Aanslagnummer = nummer;
        a.Datum = TekstNaarDatumTijd(datum);
        a.AangifteID = aangifte;
        a.WijktAf = 5;
        a.Flag = 1;
        BergAanslag(Dm(), a);
        return a.ID;
    }
    // The return's status codes in list order. Tests compare the whole list, or use mid(2) to see
    // just what a later dialog added.
    QList<int> Regels() { return ibtest::StatusRegelCodes(Dm(), aangifte); }
    // setText does not emit editingFinished, so the signal is emitted by hand to make the dialog
    // take the value. This needs no focus or visible window; the test with real key presses goes
    // the other way.
    static void Typ(QLineEdit* veld, const QString& tekst)
    {
        veld->setText(tekst);
        emit veld->editingFinished();
    }
    qint32 klant = 0, aangifte = 0, aanslag = 0, uitspraak = 0;
    TBezwaarParams params;
};

// Follows one case through three dialogs: start an objection, file it and pick the ruling, then
// reopen from the ruling. Each dialog lives in its own block, so it is destroyed before the next
// one loads.
TEST_P(InBezwaarDialogTest, ObjectionThroughRulingIntoAppeal)
{
    {
        TdlgInBezwaar dlg(Dm(), params);
        dlg.SetAanslagID(aanslag);
        ASSERT_EQ(dlg.AangifteID(), aangifte);
        EXPECT_EQ(dlg.HuidigeFase(), 0);
        TdlgInBezwaar::TFasePagina& p = dlg.Fasen[0];
        // The assessment fills in the date and the deadline, and counts as loaded.
        EXPECT_EQ(p.kgDagtekening->text(), QStringLiteral("01-03-2021"));
        // The default deadline is 42 days after the assessment's date: 01-03-2021 plus 42 days is
        // 12-04-2021.
        EXPECT_EQ(p.kgDeadline->text(), QStringLiteral("12-04-2021"));
        EXPECT_TRUE(p.kgDagtekening->isReadOnly());
        EXPECT_TRUE(p.LAanslagNr->text().contains(QStringLiteral("111")));
        EXPECT_FALSE(FaseGewijzigd(dlg.Data().Origineel[0], dlg.Data().Huidig[0]));
        EXPECT_FALSE(p.kgProForma->isEnabled());
        // Nothing can be done on a stage that has no date yet.
        EXPECT_FALSE(dlg.Fasen[1].ErgGaanIn->button(1)->isEnabled());

        p.ErgGaanIn->button(1)->click();  // "Ja"
        EXPECT_TRUE(p.kgProForma->isEnabled());
        // The page opens step by step: "Ja" enables the filing fields, a filing date enables the
        // ruling, and a chosen ruling enables the result.
        EXPECT_FALSE(p.gbUitspraak->isEnabled());
        EXPECT_EQ(dlg.Data().Huidig[0].GebruikerID, 7);  // the default handler
        dlg.bbSluiten->click();
    }
    EXPECT_EQ(Regels(), (QList<int>{8400, 9000}));
    TTavTaakRec taak;
    ASSERT_TRUE(GetTaak(Dm(), aangifte, 900, taak));
    // The task is planned ten days before the deadline: 12-04-2021 gives 02-04-2021.
    EXPECT_EQ(taak.PlanningsDatum, QStringLiteral("02042021"));

    {
        TdlgInBezwaar dlg(Dm(), params);
        // This time the dialog is opened by the return instead of the assessment, and it must land
        // on the same first stage.
        dlg.SetAangifteID(aangifte);
        EXPECT_EQ(dlg.HuidigeFase(), 0);
        TdlgInBezwaar::TFasePagina& p = dlg.Fasen[0];
        Typ(p.kgIngediend, QStringLiteral("20032021"));
        // The expected ruling date is 42 days after the deadline of 12-04-2021, not after the
        // filing date: 20-03-2021 plus 42 days would give 01-05-2021.
        EXPECT_EQ(p.kgUitsprVoor->text(), QStringLiteral("24-05-2021"));
        EXPECT_TRUE(p.gbUitspraak->isEnabled());
        EXPECT_FALSE(p.gbResultaat->isEnabled());

        // The ruling is picked from the return's assessments.
        Beantwoord<TdlgKiesAanslag>([](TdlgKiesAanslag* kies) {
            for (int i = 0; i < kies->lvAanslagen->topLevelItemCount(); ++i)
                if (kies->lvAanslagen->topLevelItem(i)->text(0).contains(QStringLiteral("222")))
                    kies->lvAanslagen->setCurrentItem(kies->lvAanslagen->topLevelItem(i));
            kies->btnOK->click();
        });
        // The picker is modal, so this click returns only after it has closed. Its answer
        // therefore has to be registered before the click.
        p.btnKiesUitspraak->click();
        EXPECT_EQ(dlg.Data().Huidig[0].AanslagUitsprID, uitspraak);
        EXPECT_EQ(p.kgDatUitspraak->text(), QStringLiteral("01-06-2021"));
        EXPECT_TRUE(p.gbResultaat->isEnabled());
        p.erxResultaat->button(3)->click();  // continued in appeal
        p.mmNotitie->setPlainText(QStringLiteral("naar de rechter"));

        // Moving to the appeal page shows what the result "continued in appeal" passed on: the
        // ruling of stage 0 is now the contested assessment of stage 1, with its date, and the
        // appeal already stands on "Ja".
        dlg.pcFasen->setCurrentIndex(1);
        EXPECT_EQ(dlg.Data().Huidig[1].BezwaarStatus, QStringLiteral("j"));
        EXPECT_EQ(dlg.Data().Huidig[1].AanslagID, uitspraak);
        EXPECT_EQ(dlg.Fasen[1].kgDagtekening->text(), QStringLiteral("01-06-2021"));
        EXPECT_TRUE(dlg.Fasen[1].ErgGaanIn->button(1)->isChecked());
        dlg.bbSluiten->click();
    }
    // The first two codes were checked after the first dialog; the second one must have added
    // exactly these two behind them.
    EXPECT_EQ(Regels().mid(2), (QList<int>{9230, 9500}));
    TTavBezwaarRec bezwaar;
    ASSERT_TRUE(GetBezwaarVanAangifte(Dm(), aangifte, 60, bezwaar));
    EXPECT_EQ(bezwaar.Notitie, QStringLiteral("naar de rechter"));
    TAanslagRec a;
    ASSERT_TRUE(GetAanslag(Dm(), aanslag, a));
    // The fixture stored 5 here, so the 17 was written to the assessment itself by the dialogs,
    // not just to the objection's record.
    EXPECT_EQ(a.WijktAf, 17);

    // Opening the ruling shows the appeal it is contested in; closing unchanged adds nothing.
    {
        TdlgInBezwaar dlg(Dm(), params);
        dlg.SetAanslagID(uitspraak);
        EXPECT_EQ(dlg.HuidigeFase(), 1);
        dlg.bbSluiten->click();
    }
    EXPECT_EQ(Regels().size(), 4);
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(QLatin1Char('\n')).toStdString();
}

// A filing deadline the user typed over the assessment's default (an
// extension granted) is what the dialog shows again, what the assessment
// window's objection page shows, and what the planning of task 900 follows
// after a later change.
TEST_P(InBezwaarDialogTest, TypedDeadlineOutlivesReopening)
{
    {
        TdlgInBezwaar dlg(Dm(), params);
        dlg.SetAanslagID(aanslag);
        TdlgInBezwaar::TFasePagina& p = dlg.Fasen[0];
        p.ErgGaanIn->button(1)->click();  // "Ja"
        Typ(p.kgDeadline, QStringLiteral("30-04-2021"));
        dlg.bbSluiten->click();
    }
    TAanslagRec a;
    ASSERT_TRUE(GetAanslag(Dm(), aanslag, a));
    // The same deadline has three notations: 30/04/2021 on the assessment window's page,
    // 30-04-2021 in the dialog and 30042021 in the stored record.
    EXPECT_EQ(LeesBezwaarPagina(Dm(), a).IndienenVoor, QStringLiteral("30/04/2021"));
    {
        TdlgInBezwaar dlg(Dm(), params);
        dlg.SetAangifteID(aangifte);
        TdlgInBezwaar::TFasePagina& p = dlg.Fasen[0];
        EXPECT_EQ(p.kgDagtekening->text(), QStringLiteral("01-03-2021"));
        EXPECT_EQ(p.kgDeadline->text(), QStringLiteral("30-04-2021"));
        // An unrelated change makes the dialog store the stage again, which is the moment a typed
        // deadline could be overwritten by the default of 12-04-2021.
        Typ(p.kgProForma, QStringLiteral("05-03-2021"));
        dlg.bbSluiten->click();
    }
    TTavBezwaarRec bezwaar;
    ASSERT_TRUE(GetBezwaarVanAangifte(Dm(), aangifte, 60, bezwaar));
    EXPECT_EQ(bezwaar.IndienenVoor, QStringLiteral("30042021"));
    EXPECT_EQ(Regels(), (QList<int>{8400, 9000, 9050}));
    TTavTaakRec taak;
    ASSERT_TRUE(GetTaak(Dm(), aangifte, 900, taak));
    // Ten days before the typed 30-04-2021. Planning from the default deadline would have given
    // 02-04-2021.
    EXPECT_EQ(taak.PlanningsDatum, QStringLiteral("20042021"));

    // A corrected assessment date still carries the date and the default deadline along.
    a.Datum = TekstNaarDatumTijd(QStringLiteral("08032021"));
    // The record still carries the ID it was read with, so this changes the existing assessment
    // instead of adding one.
    BergAanslag(Dm(), a);
    {
        TdlgInBezwaar dlg(Dm(), params);
        dlg.SetAangifteID(aangifte);
        EXPECT_EQ(dlg.Fasen[0].kgDagtekening->text(), QStringLiteral("08-03-2021"));
        // Once the assessment's date changes, the typed 30-04-2021 gives way to the default again:
        // 08-03-2021 plus 42 days is 19-04-2021.
        EXPECT_EQ(dlg.Fasen[0].kgDeadline->text(), QStringLiteral("19-04-2021"));
    }
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(QLatin1Char('\n')).toStdString();
}

// The deadline typed on the objection page as the user types it: a text
// that is no date is refused by the field's name, and a deadline before the
// assessment's date is asked about; on No, and after a refusal, the deadline
// stays what it was, and so does the planning of task 900.
TEST_P(InBezwaarDialogTest, TypedDeadlineIsCheckedBeforeItIsTaken)
{
    TdlgInBezwaar dlg(Dm(), params);
    dlg.SetAanslagID(aanslag);
    // Key presses and focus changes need a shown, active window; without them Tab would not make
    // the field finish its editing.
    dlg.show();
    dlg.activateWindow();
    QCoreApplication::processEvents();
    TdlgInBezwaar::TFasePagina& p = dlg.Fasen[0];
    p.ErgGaanIn->button(1)->click();  // "Ja"
    // Replaces the field's text through real key events. selectAll makes the typing overwrite the
    // old date, and Tab moves the focus away, which triggers the check.
    const auto toetsen = [&p](const QString& tekst) {
        p.kgDeadline->setFocus();
        p.kgDeadline->selectAll();
        QTest::keyClicks(p.kgDeadline, tekst);
        QTest::keyClick(p.kgDeadline, Qt::Key_Tab);
        QCoreApplication::processEvents();
    };

    toetsen(QStringLiteral("30-04-2021x"));
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("Ongeldige datum bij \"Bezwaarschrift indienen vóór\": 30-04-2021x")});
    // After a refusal both sides must agree: the field shows the old date again and the record was
    // not touched.
    EXPECT_EQ(p.kgDeadline->text(), QStringLiteral("12-04-2021"));
    EXPECT_EQ(dlg.Data().Huidig[0].IndienenVoor, QStringLiteral("12042021"));

    meldingen.clear();
    // The reply has to be ready before the typing, because the question comes up while Tab is
    // being handled.
    antwoorden = {mr::No};
    toetsen(QStringLiteral("01-01-2020"));
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("De datum bij \"Bezwaarschrift indienen vóór\" (01-01-2020) ligt vóór "
                                                    "de datum bij \"Dagtekening aanslag\" (01-03-2021).\r\nToch deze "
                                                    "datum gebruiken?")});
    EXPECT_EQ(p.kgDeadline->text(), QStringLiteral("12-04-2021"));
    EXPECT_EQ(dlg.Data().Huidig[0].IndienenVoor, QStringLiteral("12042021"));

    // A later deadline (an extension) is taken without a question.
    meldingen.clear();
    // The messages were cleared just before, so an empty list here says something about this entry
    // alone.
    toetsen(QStringLiteral("30-04-2021"));
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dlg.Data().Huidig[0].IndienenVoor, QStringLiteral("30042021"));
    dlg.bbSluiten->click();
    TTavTaakRec taak;
    ASSERT_TRUE(GetTaak(Dm(), aangifte, 900, taak));
    EXPECT_EQ(taak.PlanningsDatum, QStringLiteral("20042021"));
}

// Covers what OpenBezwaarEnBeroep returns: the ID of the assessment whose number was clicked, or 0
// when it turns a calculated assessment away with a message. In between, an unknown return ID must
// raise ETavFout.
TEST_P(InBezwaarDialogTest, ClickedNumberIsHandedBackAndBadInputIsRefused)
{
    // The callback runs while OpenBezwaarEnBeroep below is waiting on its modal dialog, so it must
    // end with something that closes that dialog.
    Beantwoord<TdlgInBezwaar>([](TdlgInBezwaar* dlg) {
        // A date that is no date is refused and the field keeps its value.
        TdlgInBezwaar::TFasePagina& p = dlg->Fasen[1];
        p.kgDagtekening->setText(QStringLiteral("31022021"));
        emit p.kgDagtekening->editingFinished();
        EXPECT_TRUE(p.kgDagtekening->text().isEmpty());
        // A date is typed and shown as dd-mm-jjjj, and kept as ddmmyyyy.
        p.kgProForma->setText(QStringLiteral("15-06-2021"));
        emit p.kgProForma->editingFinished();
        EXPECT_EQ(dlg->Data().Huidig[1].DatumProForma, QStringLiteral("15062021"));
        EXPECT_EQ(p.kgProForma->text(), QStringLiteral("15-06-2021"));
        // Clicking the number closes the dialog. The link text is arbitrary: the caller gets the
        // stage's assessment ID back, not "x".
        emit dlg->Fasen[0].LAanslagNr->linkActivated(QStringLiteral("x"));
    });
    EXPECT_EQ(OpenBezwaarEnBeroep(aanslag, 0, nullptr), aanslag);
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("Ongeldige datum bij \"Dagtekening UOB of aanslag\": 31022021")});
    meldingen.clear();

    TdlgInBezwaar dlg(Dm(), params);
    // The inner catch checks the text and throws again, since EXPECT_THROW only sees an exception
    // that leaves the block.
    EXPECT_THROW(
        {
            try {
                dlg.SetAangifteID(999999);
            } catch (const ETavFout& e) {
                EXPECT_EQ(e.Melding(), QStringLiteral("TdlgInBezwaar.SetAangifteID ID=999999 niet gevonden"));
                throw;
            }
        },
        ETavFout);
    const qint32 berekend = Aanslag(QStringLiteral("CALC"), QStringLiteral("01032021"), QString());
    EXPECT_EQ(OpenBezwaarEnBeroep(berekend, 0, nullptr), 0);
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("KalkAanslag in Bezwaar en Beroep??")});
}

// A document's date comes from the file's modification time, so the test sets that to 05-03-2021
// and expects it in the pro forma field.
TEST_P(InBezwaarDialogTest, DocumentIsStoredFillsItsDateAndGoesToTheRecycleBin)
{
    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("proforma.txt"));
    {
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("pro forma");
    }
    {
        // The time is set in a second pass, after the first block has closed and flushed the file;
        // a later write would move it again. Append keeps the contents, where WriteOnly alone
        // would truncate them.
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::Append));
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2021, 3, 5), QTime(10, 0)), QFileDevice::FileModificationTime));
    }
    TDocumentKeuzeDiensten d;
    // Stands in for the file picker, so that adding a document returns this path without a window.
    d.kiesBestand = [pad](const QString&, const QString&, const QString&) { return pad; };
    RegistreerDocumentKeuzeDiensten(d);

    TdlgInBezwaar dlg(Dm(), params);
    dlg.SetAanslagID(aanslag);
    TdlgInBezwaar::TFasePagina& p = dlg.Fasen[0];
    p.ErgGaanIn->button(1)->click();
    // isHidden is used because the dialog is never shown: isVisible would be false for every
    // button, whatever the page decided.
    EXPECT_TRUE(p.Documenten[0].btnToon->isHidden());
    p.Documenten[0].btnVoegToe->click();
    const qint32 id = dlg.Data().Huidig[0].ProFormaBezwaarID;
    EXPECT_NE(id, 0);
    EXPECT_EQ(p.kgProForma->text(), QStringLiteral("05-03-2021"));
    EXPECT_FALSE(p.Documenten[0].btnToon->isHidden());

    p.Documenten[0].btnVerwijder->click();  // answered Yes
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("Weet u zeker dat u het document proforma.txt in de prullenbak "
                                                    "wilt plaatsten?")});
    EXPECT_EQ(dlg.Data().Huidig[0].ProFormaBezwaarID, 0);
    QSqlQuery q(Dm().Verbinding());
    // The row must still exist after removal: only its Flag drops to 0, while the stage lets go of
    // the ID.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Flag FROM TavDocumenten WHERE ID = %1").arg(id)) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    // The registration is not tied to the dialog, so it is emptied here; its path points into a
    // directory that disappears with this test.
    RegistreerDocumentKeuzeDiensten({});
}

// TEST_P bodies run only when the fixture is instantiated with parameters, so this line must stay
// with the tests above.
IB_DB_TESTS(InBezwaarDialogTest);

}  // namespace
