// Typing in an assessment by hand: the code follows kind and date, checks
// keep the dialog open, and the stored row comes back to the caller.
#include "database/aanslagen.h"
#include "database/klanten.h"
#include "foundation/codetabellen.h"
#include "database/datumwaarden.h"
#include "database/aangifteinfo.h"
#include "shell/kiesaanslagdialog.h"
#include "shell/nieuweaanslagdialog.h"
#include "shell/tests/modaalantwoord.h"
#include "shell/tests/shelldbtest.h"
#include "testsupport/veldinvoer.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

namespace {

// TdlgNieuweAanslag works on the fixture's own aanslag record: it is filled here as the starting
// point and written back when "Verder" succeeds, so the tests read the outcome, such as the new
// ID, from it.
class NieuweAanslagTest : public ShellDbTest {
protected:
    void SetUp() override
    {
        ShellDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so this one
        // must stop by itself before it uses the database.
        if (IsSkipped() || HasFatalFailure()) return;
        TavKlantenRec k;
        k.NieuweKlant = true;
        k.TypeKlant = QStringLiteral("p");
        k.Flag = 1;
        BergKlant(Dm(), k);
        aanslag.KlantID = k.ID;
        aanslag.Jaar = 2021;
        aanslag.BelastingSoort = 110;
        aanslag.Aanslagnummer = QStringLiteral("123456789");
    }
    void Kies(QComboBox* combo, const QString& tekst)
    {
        combo->setCurrentIndex(combo->findText(tekst));
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand for handlers that listen to it.
        emit combo->activated(combo->currentIndex());
    }
    TAanslagRec aanslag;
};

TEST_P(NieuweAanslagTest, ProvisionalIncomeTaxBeforeTheReturnIsStoredAsProvisional)
{
    TdlgNieuweAanslag dlg(aanslag);
    EXPECT_EQ(dlg.clAanslagnummer->text(), QStringLiteral("123456789") + MiddelcodeLetter(110) + "16.");
    dlg.edDatum->setText(QStringLiteral("10062021"));
    Kies(dlg.cmbSoortAanslag, AanslagSoortOmschrijving(QStringLiteral("VRL")));
    dlg.edVolgnr->setText(QStringLiteral("01"));
    dlg.btnVerder->click();
    EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The record went in with 110; kind VRL with a date of 10 June 2021, inside the tax year 2021
    // itself, turns it into 125.
    EXPECT_EQ(aanslag.BelastingSoort, 125);
    EXPECT_NE(aanslag.ID, 0);
    TAanslagRec opgeslagen;
    // Read back by the new ID, to show that the row in the database and the caller's record carry
    // the same number, ending in the "01" typed above.
    ASSERT_TRUE(GetAanslag(Dm(), aanslag.ID, opgeslagen));
    EXPECT_EQ(opgeslagen.Aanslagnummer, aanslag.Aanslagnummer);
    EXPECT_TRUE(opgeslagen.Aanslagnummer.endsWith(QStringLiteral("01")));
}

// The date is typed as a date is typed elsewhere: "1-7-2021" is 1 July and
// is stored so. Digits that make no date are refused by "Verder" with a
// message naming the field, and nothing is stored.
TEST_P(NieuweAanslagTest, DateTypedWithoutLeadingZerosIsStored)
{
    const auto typ = [](QLineEdit* veld, const char* tekst) { ibtest::TypInVeld(veld, QString::fromLatin1(tekst), Qt::Key_Tab); };
    {
        TdlgNieuweAanslag dlg(aanslag);
        dlg.show();
        // Qt gives keyboard focus only within the active window, and the date is entered as typing
        // rather than with setText.
        QApplication::setActiveWindow(&dlg);
        Kies(dlg.cmbSoortAanslag, AanslagSoortOmschrijving(QStringLiteral("DEF")));
        dlg.edVolgnr->setText(QStringLiteral("01"));
        typ(dlg.edDatum, "32-13-2021");
        dlg.btnVerder->click();
        ASSERT_EQ(meldingen.size(), 1) << meldingen.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(meldingen.first().startsWith(QStringLiteral("Datum: "))) << meldingen.first().toStdString();
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(aanslag.ID, 0);
        // Emptied so that the check after the second attempt sees only new messages; the same
        // dialog is still in use after the refusal.
        meldingen.clear();
        typ(dlg.edDatum, "1-7-2021");
        EXPECT_EQ(dlg.edDatum->text(), QStringLiteral("01-07-2021"));
        dlg.btnVerder->click();
        EXPECT_TRUE(meldingen.isEmpty()) << meldingen.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    TAanslagRec opgeslagen;
    ASSERT_TRUE(GetAanslag(Dm(), aanslag.ID, opgeslagen));
    EXPECT_EQ(DatumTijdNaarQDateTime(opgeslagen.Datum).date(), QDate(2021, 7, 1));
}

// A click in the empty date field, right of where a date ends, and the
// digits typed fill it from its first place; a click amid what is filled
// stays where it was made, to correct a digit.
TEST_P(NieuweAanslagTest, DateTypedAfterAClickFillsTheFieldFromItsStart)
{
    TdlgNieuweAanslag dlg(aanslag);
    dlg.show();
    QTest::mouseClick(dlg.edDatum, Qt::LeftButton, {}, QPoint(dlg.edDatum->width() - 4, dlg.edDatum->height() / 2));
    QTest::keyClicks(dlg.edDatum, QStringLiteral("10062021"));
    EXPECT_EQ(dlg.edDatum->text(), QStringLiteral("10-06-2021"));
    // Looks for the first pixel whose nearest cursor place is 1, between the two digits of the
    // day, so the test does not hang on font or style; the field's width bounds the search.
    int x = 0;
    while (x < dlg.edDatum->width() && dlg.edDatum->cursorPositionAt(QPoint(x, dlg.edDatum->height() / 2)) < 1) ++x;
    QTest::mouseClick(dlg.edDatum, Qt::LeftButton, {}, QPoint(x, dlg.edDatum->height() / 2));
    EXPECT_EQ(dlg.edDatum->cursorPosition(), 1);
}

TEST_P(NieuweAanslagTest, VatWithoutSubNumberIsRefused)
{
    aanslag.BelastingSoort = 300;
    TdlgNieuweAanslag dlg(aanslag);
    // The dialog is not shown in this test, so isVisible would be false whatever the kind of tax;
    // isHidden tells whether the field itself was hidden.
    EXPECT_FALSE(dlg.edSubnummer->isHidden());
    Kies(dlg.cmbSoortAanslag, AanslagSoortOmschrijving(QStringLiteral("NAV")));
    dlg.btnVerder->click();
    EXPECT_EQ(meldingen, QStringList{QStringLiteral("Subnummer niet aangegeven")});
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(aanslag.ID, 0);
}

TEST_P(NieuweAanslagTest, ChoiceListsTheReturnsAssessmentsAndCancelledNewGivesZero)
{
    TTavAangifteRec r;
    r.KlantID = aanslag.KlantID;
    r.Jaar = 2021;
    r.Periode = 99;
    r.BelastingMiddel = 1;
    BergAangifteInfo(Dm(), r);
    for (const char* code : {"DEF", "CALC"}) {
        // Each pass works on its own copy, so an ID given by one save does not carry over to the
        // next and the fixture's record stays as it was.
        TAanslagRec a = aanslag;
        a.AanslagCode = QLatin1String(code);
        a.Belasting = 1234;
        BergAanslag(Dm(), a);
    }
    qint32 gekozen = -1;
    {
        TdlgKiesAanslag dlg(r, gekozen);
        EXPECT_TRUE(dlg.lKop->text().endsWith(QStringLiteral(" - Va IB 2021"))) << dlg.lKop->text().toStdString();
        ASSERT_EQ(dlg.lvAanslagen->topLevelItemCount(), 1);  // computed assessments are left out
        EXPECT_EQ(dlg.lvAanslagen->topLevelItem(0)->text(4), QStringLiteral("1.234,00"));
        dlg.lvAanslagen->setCurrentItem(dlg.lvAanslagen->topLevelItem(0));
        dlg.btnOK->click();
        EXPECT_NE(gekozen, 0);
    }
    TdlgKiesAanslag dlg(r, gekozen);
    // Arranged before the click, because the click opens the new-assessment dialog and the answer,
    // Cancel, must be waiting for it.
    Beantwoord<TdlgNieuweAanslag>([](TdlgNieuweAanslag* d) { d->btnAnnuleren->click(); });
    dlg.btnNieuweAanslag->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // Cancelling the nested dialog still closes the choice with Accepted, so a caller must look at
    // the 0 in gekozen to know that no assessment was picked.
    EXPECT_EQ(gekozen, 0);
}

// TEST_P only defines the tests; they run once the suite is instantiated with parameters, which is
// left to this macro.
IB_DB_TESTS(NieuweAanslagTest);

}  // namespace
