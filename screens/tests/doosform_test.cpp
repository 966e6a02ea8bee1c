/*
 * Runs a card box in a live window and checks what loads, refreshes and typed keys do to the
 * cards, the code totals and the controls. A test passes a row to Open, which shows the form and
 * starts a load: LoonRegel appears as a grid, WoningRegel as a card frame with tabs. Typ and Toets
 * send keys to whatever widget has the focus, so a test first gives the box or a field the focus
 * and lets pending events run. The cards are in the global store, which the fixture prepares
 * before it makes the form and resets after deleting it.
 */
#include "screens/doosform.h"

#include "foundation/errormessage.h"
#include "foundation/tavberichten.h"
#include "foundation/tavform.h"
#include "foundation/varbinding.h"
#include "returndoc/doostabel.h"
#include "screens/doosdialog.h"
#include "screens/doosframeform.h"
#include "shell/hoofdberichten.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A form that holds a card box the way the box screen does: every load
// binds the box to the row, every refresh runs the box's local
// recalculation, a committed field followed by a move reloads, and the
// totals are bound to an array of code totals (item 1000 + i).
class DoosToetsForm : public TTavBasisForm {
public:
    DoosToetsForm()
    {
        kop = new TNewLabel(this);
        kop->move(10, 4);
        toelichting = new TTavEtiket(this);
        toelichting->move(10, 24);
        tweede = new TNewLabel(this);
        doos = new TDoos(this);
        doos->SetBounds(10, 60, 500, 200);
        // These labels belong to the form and the box only fills them; the tests read its heading,
        // note and hint back from here.
        doos->ZetControls(kop, nullptr, toelichting, tweede);
        // Created last, so it follows the box in the tab order. A test sees that the focus has
        // left the grid by finding it here.
        na = new QLineEdit(this);
        na->setGeometry(10, 420, 100, 20);
        resize(720, 460);
    }
    void KoppelVariabelen() override
    {
        TTavBasisForm::KoppelVariabelen();
        // As long as no row has been set there is nothing to bind, so a load before Open leaves
        // the box alone.
        if (!regel.Code.isEmpty()) doos->LaadCode(regel, letters);
    }
    void VoorVerversen() override
    {
        // Also called when a test sets no routine; the recalculation then has nothing of its own
        // to compute.
        if (!regel.Code.isEmpty()) doos->CalcDoosLokaal(routine);
    }
    void VerversVerzoek() override
    {
        if (UpdateStatus == formstatus::Afgerond) {
            // The status goes back before the load, so that the next request is treated as an
            // ordinary refresh and does not load again.
            UpdateStatus = formstatus::FocusActief;
            Laden();
            return;
        }
        TTavBasisForm::VerversVerzoek();
    }
    bool event(QEvent* e) override
    {
        if (IsTavBericht(e, tavbericht::KoppelCalcLabel)) {
            auto* b = static_cast<TTavBericht*>(e);
            // The low 16 bits of WParam carry the item number and LParam the control to bind. Item
            // 1004 goes to codeTotalen[4], so item numbers have to lie from 1000 to 1018.
            const int item = static_cast<int>(b->WParam & 0xFFFF);
            KoppelCalcLabel(reinterpret_cast<TBindbaarControl*>(b->LParam), &codeTotalen[item - 1000]);
            b->Resultaat = 1;
            return true;
        }
        return TTavBasisForm::event(e);
    }

    TCode regel;
    // The persons whose cards the box shows; a change takes effect at the next load.
    QString letters = QStringLiteral("A");
    TKaartRoutine routine;
    TDoos* doos = nullptr;
    TNewLabel* kop = nullptr;
    TTavEtiket* toelichting = nullptr;
    TNewLabel* tweede = nullptr;
    QLineEdit* na = nullptr;
    // Index 0 is the card's extra amount, 1 to 18 are its numbered amounts.
    int32_t codeTotalen[19] = {};
};

TCode LoonRegel()
{
    TCode r;
    InitCode(r);
    r.Code = r.KorteCode = QStringLiteral("0110.00");
    r.Soort = 1;
    r.Titel = QStringLiteral("Loon uit dienstbetrekking");
    r.OmschrijvingKop = QStringLiteral("Naam werkgever");
    r.OmschrijvingLengte = 30;
    r.Opmerking = QStringLiteral("Naam werkgever verplicht");
    // The line break matters: the note label is expected to hold two lines.
    r.Toelichting = QStringLiteral("Vul per werkgever een regel in.\r\nGrijze kolommen worden berekend.");
    r.ItemNummers[0] = 1000;  // the card's extra amount
    // Listed in natural order on purpose, so that the grid showing item 4 before item 1 is the
    // box's doing.
    const int items[] = {1, 4};
    const char* koppen[] = {"Loon", "Inh. LH"};
    for (int i = 0; i < 2; ++i) {
        r.KolomLengte[items[i]] = 8;
        r.ItemNummers[items[i]] = static_cast<uint16_t>(1000 + items[i]);
        r.KolomKop[items[i]].vast = QString::fromLatin1(koppen[i]);
    }
    return r;
}

TCode WoningRegel()
{
    TCode r;
    InitCode(r);
    r.Code = r.KorteCode = QStringLiteral("1110.00");
    r.Soort = doos::SoortKaartFrame;
    r.Titel = QStringLiteral("Eigenwoningforfait");
    r.OmschrijvingKop = QStringLiteral("Omschrijving");
    r.OmschrijvingLengte = 32;
    r.HeeftAdres = 1;
    r.Locatie = 2;
    r.KolomLengte[1] = 8;
    r.ItemNummers[1] = 1001;
    r.KolomKop[1].vast = QStringLiteral("WOZ-waarde");
    // Column 17 has a width but no item number: it becomes a field on the frame without a code
    // total.
    r.KolomLengte[17] = 8;
    r.KolomKop[17].vast = QStringLiteral("Veld 17");
    return r;
}

class DoosFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HerstelBindingStatus();
        ResetKaartenbak();
        Kaartenbak().Maak();
        FoutRoutineDiensten().toonMelding = [this](const QString& m, TMsgDlgType, TMsgDlgButtons, int) {
            meldingen.append(m);
            return mr::OK;
        };
        form = MaakTavForm<DoosToetsForm>();
        // The form's own row comes first and is read at the time of the call, so a test can open
        // an altered row, such as one with code 1471.00, without adding it here. An unknown code
        // gives an initialised row.
        form->doos->KoppelGegevens(&Kaartenbak(), [this](const QString& code, TCode& r) {
            if (code == form->regel.Code)
                r = form->regel;
            else if (code == LoonRegel().Code)
                r = LoonRegel();
            else if (code == WoningRegel().Code)
                r = WoningRegel();
            else
                InitCode(r);
        });
    }
    void TearDown() override
    {
        // The form goes first, while the store its box points to and the message routine are still
        // in place.
        delete form;
        HerstelFoutRoutineDiensten();
        HerstelBindingStatus();
        ResetKaartenbak();
    }
    void Open(const TCode& regel)
    {
        // Set before the load starts, because KoppelVariabelen skips the box when the code is
        // empty.
        form->regel = regel;
        form->show();
        QApplication::setActiveWindow(form);
        // Without an active window no widget has the focus and the keys would have nowhere to go.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        form->StartLaden();
        QApplication::processEvents();
    }
    // Does not process events itself; the tests follow it with a Toets, usually Tab, which commits
    // the text.
    void Typ(const QString& tekst) { QTest::keyClicks(QApplication::focusWidget(), tekst); }
    void Toets(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        QApplication::processEvents();
    }
    static void Schermafdruk(QWidget* w, const char* naam)
    {
        // Pictures are only written when this variable names a folder; no check depends on them.
        const QString map = qEnvironmentVariable("IB_SCHERMAFDRUKKEN");
        if (!map.isEmpty()) w->grab().save(map + u'/' + QString::fromLatin1(naam) + QStringLiteral(".png"));
    }

    DoosToetsForm* form = nullptr;
    QStringList meldingen;
};

}  // namespace

TEST_F(DoosFormTest, EmptyBoxShowsFourNewCardsInColumnOrderAndFreesThem)
{
    Open(LoonRegel());
    TDsGrid* grid = form->doos->Grid();
    EXPECT_TRUE(grid->isVisible());
    EXPECT_FALSE(form->doos->FrameDoos()->isVisible());
    // With no cards stored, the box is filled up to four rows with new cards. They take slots 1 to
    // 4, which makes 5 the next free slot.
    EXPECT_EQ(grid->RijCount(), 4);
    ASSERT_EQ(grid->KolomCount(), 3);
    EXPECT_EQ(grid->Kolom(0).KopRegel, QStringLiteral("Naam werkgever"));
    EXPECT_EQ(grid->Kolom(1).KopRegel, QStringLiteral("Inh. LH"));  // item 4 before item 1
    EXPECT_EQ(grid->Kolom(2).KopRegel, QStringLiteral("Loon"));
    EXPECT_EQ(form->kop->text(), QStringLiteral("0110.00  Loon uit dienstbetrekking"));
    // After the refresh's local recalculation the hint has no trailing blank.
    EXPECT_EQ(form->tweede->text(), QStringLiteral("Naam werkgever verplicht"));
    EXPECT_TRUE(form->tweede->isVisible());
    EXPECT_EQ(form->toelichting->Lines().size(), 2);
    EXPECT_EQ(Kaartenbak().VolgendeVrij(), 5);
    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_EQ(Kaartenbak().Status(slot), doos::StatusNieuw);
        EXPECT_EQ(Kaartenbak().Kaart(slot).Code(), QStringLiteral("0110.00"));
    }
    // Left without typing: the next clean-up frees them.
    form->doos->RuimKaartenOp();
    EXPECT_EQ(Kaartenbak().VolgendeVrij(), 1);
    EXPECT_EQ(Kaartenbak().Status(1), doos::StatusVrij);
    EXPECT_TRUE(meldingen.isEmpty());
}

TEST_F(DoosFormTest, TypedAmountsReachCardAndCodeTotalsAndAFilledLastRowAddsARow)
{
    // The box's routine: the extra amount is wage plus withholding.
    form->routine = [] { HuidigeKaart().ZetBedrag(0, HuidigeKaart().Bedrag(1) + HuidigeKaart().Bedrag(4)); };
    // The routine is set before the load, so the first refresh already uses it.
    Open(LoonRegel());
    TDsGrid* grid = form->doos->Grid();
    form->doos->SetFocus();
    // Lets the focus pass from the box to the grid's cell editor, which receives the typing.
    QApplication::processEvents();
    ASSERT_TRUE(grid->Editor()->hasFocus());
    Typ(QStringLiteral("Bakkerij"));
    Toets(Qt::Key_Tab);
    // Tab follows the order on screen, so the second cell is amount 4 and the third amount 1.
    Typ(QStringLiteral("300"));
    Toets(Qt::Key_Tab);
    Typ(QStringLiteral("1000"));
    Toets(Qt::Key_Tab);
    const TKaart& kaart = Kaartenbak().Kaart(1);
    EXPECT_EQ(kaart.Omschrijving(), QStringLiteral("Bakkerij"));
    EXPECT_EQ(kaart.Bedrag(4), 300);
    EXPECT_EQ(kaart.Bedrag(1), 1000);
    EXPECT_EQ(Kaartenbak().Status(1), doos::StatusInGebruik);
    EXPECT_EQ(form->codeTotalen[1], 1000);
    EXPECT_EQ(form->codeTotalen[4], 300);
    // Computed by the routine and not typed: 1000 + 300.
    EXPECT_EQ(form->codeTotalen[0], 1300);
    EXPECT_TRUE(form->doos->Totaal(1)->text().contains(QStringLiteral("1.000")));

    // Only row 0 is filled: leaving forwards from the last cell leaves the
    // grid and adds nothing.
    Toets(Qt::Key_End, Qt::ControlModifier);
    Toets(Qt::Key_Tab);
    EXPECT_TRUE(form->na->hasFocus());
    EXPECT_EQ(grid->RijCount(), 4);

    // With the last row filled the grid gets a row and keeps the focus.
    form->doos->SetFocus();
    QApplication::processEvents();
    Toets(Qt::Key_End, Qt::ControlModifier);
    Typ(QStringLiteral("50"));
    Toets(Qt::Key_Tab);
    EXPECT_EQ(grid->RijCount(), 5);
    EXPECT_TRUE(grid->Editor()->hasFocus());
    // Rows count from 0, so this is the fifth row, the one just added.
    EXPECT_EQ(grid->HuidigeRij(), 4);
    EXPECT_EQ(form->doos->Kaarten().AantalKaarten(), 5);
    EXPECT_EQ(Kaartenbak().Kaart(4).Bedrag(1), 50);
    // 1000 from the first row plus 50 from the fourth.
    EXPECT_EQ(form->codeTotalen[1], 1050);
    Schermafdruk(form, "kaartenbak");

    // Shift+F1 in the grid is swallowed.
    Toets(Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(grid->Editor()->hasFocus());
    EXPECT_TRUE(meldingen.isEmpty());
}

TEST_F(DoosFormTest, FullStoreShowsBothMessagesAndAddsNoRow)
{
    Open(LoonRegel());
    TDsGrid* grid = form->doos->Grid();
    form->doos->SetFocus();
    QApplication::processEvents();
    Toets(Qt::Key_End, Qt::ControlModifier);
    Typ(QStringLiteral("7"));
    // Only now is the store made full: the four rows already have their cards, and Tab from the
    // filled last row asks for a fifth.
    Kaartenbak().ZetVolgendeVrij(1600);
    Toets(Qt::Key_Tab);
    // The first text is the one NieuweKaart gives when it has no slot left; the short one comes on
    // top of it when the row cannot be added.
    EXPECT_EQ(meldingen, (QStringList{KaartenbakVolMelding(), KaartenbakVolKorteMelding()}));
    EXPECT_EQ(grid->RijCount(), 4);
    EXPECT_TRUE(grid->Editor()->hasFocus());
    EXPECT_EQ(Kaartenbak().Status(1600), doos::StatusVrij);
}

TEST_F(DoosFormTest, CardFrameAddsATabForAFilledCardAndTheListShowsTheSameCards)
{
    Open(WoningRegel());
    TFrameDoos* frame = form->doos->FrameDoos();
    ASSERT_TRUE(frame->isVisible());
    EXPECT_FALSE(form->doos->Grid()->isVisible());
    // No card is stored yet, so the single tab is that of a new, empty card.
    ASSERT_EQ(frame->AantalTabs(), 1);
    EXPECT_EQ(frame->TabTekst(0), QStringLiteral("1"));
    EXPECT_TRUE(frame->AdresGrid()->isVisible());
    EXPECT_TRUE(frame->KgLandCode()->isVisible());
    ASSERT_EQ(frame->VeldDefs().size(), 3u);  // description, amount 1, amount 17

    // Typing in the frame's fields, amount 17 included, fills the card.
    frame->VeldGrid(0)->setFocus();
    QApplication::processEvents();
    Typ(QStringLiteral("Dorpsstraat"));
    Toets(Qt::Key_Tab);
    Typ(QStringLiteral("250000"));
    Toets(Qt::Key_Tab);
    Typ(QStringLiteral("17"));
    Toets(Qt::Key_Tab);
    // The frame's HuidigeKaart gives a slot number, unlike the free function of that name, which
    // gives the card under calculation.
    const TKaart& kaart = Kaartenbak().Kaart(frame->HuidigeKaart());
    EXPECT_EQ(kaart.Omschrijving(), QStringLiteral("Dorpsstraat"));
    EXPECT_EQ(kaart.Bedrag(1), 250000);
    EXPECT_EQ(kaart.Bedrag(17), 17);
    // As soon as the only card is filled, a tab for the next new card appears.
    ASSERT_EQ(frame->AantalTabs(), 2);
    EXPECT_EQ(frame->TabTekst(1), QStringLiteral("2"));
    Schermafdruk(form, "kaartframe");

    // The list dialog shows the same card as a grid row.
    bool gezien = false;
    // ToonAlsLijst does not return until its dialog closes, so the checks are queued beforehand
    // and run inside the dialog's own event loop. If they do not run, gezien stays false and the
    // test fails.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<TfrmDoos*>(QApplication::activeModalWidget());
        if (!dlg) return;
        TDoos* lijst = dlg->Doos1();
        gezien = lijst->Grid()->isVisible() && !lijst->FrameDoos()->isVisible() &&
                 lijst->Kaarten().AantalKaarten() >= 1 &&
                 lijst->Grid()->GeefWaarde(0, 0).Tekst == QStringLiteral("Dorpsstraat");
        EXPECT_EQ(dlg->LTitel()->text(), QStringLiteral("1110.00  Eigenwoningforfait"));
        Schermafdruk(dlg, "kaartlijst");
        // Closes the dialog, which lets ToonAlsLijst return.
        dlg->accept();
    });
    form->doos->ToonAlsLijst();
    EXPECT_TRUE(gezien);
    // Back on the form the box is loaded again with its frame.
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->AantalTabs(), 2);
    EXPECT_TRUE(meldingen.isEmpty());
}

TEST_F(DoosFormTest, EachPersonReturnsToHisOwnTabOfTheCardFrame)
{
    // Stored before Open, so that the first load finds it: one tab for this card and one for a new
    // card.
    TKaart& kaart = Kaartenbak().Kaart(1);
    kaart.ZetCode(QStringLiteral("1110.00"));
    kaart.ZetLetter(QStringLiteral("A"));
    kaart.ZetOmschrijving(QStringLiteral("Hoofdwoning"));
    Kaartenbak().ZetStatus(1, doos::StatusInGebruik);
    Kaartenbak().ZetVolgendeVrij(2);
    Open(WoningRegel());
    TFrameDoos* frame = form->doos->FrameDoos();
    ASSERT_EQ(frame->AantalTabs(), 2);
    EXPECT_EQ(frame->HuidigeKaart(), 1);
    frame->TabControl1()->setCurrentIndex(1);  // as a click on tab "2"
    QApplication::processEvents();
    EXPECT_EQ(frame->TabIndex(), 1);
    EXPECT_EQ(Kaartenbak().Kaart(frame->HuidigeKaart()).Omschrijving(), QString());

    // E has no cards and gets a single empty tab. This must not disturb the tab remembered for A,
    // which is the second one again after switching back.
    form->letters = QStringLiteral("E");
    form->StartLaden();
    EXPECT_EQ(frame->AantalTabs(), 1);
    EXPECT_EQ(frame->TabIndex(), 0);
    form->letters = QStringLiteral("A");
    form->StartLaden();
    EXPECT_EQ(frame->AantalTabs(), 2);
    EXPECT_EQ(frame->TabIndex(), 1);
}

TEST_F(DoosFormTest, AColourChangeOfTheBoxReachesItsGridAndTheCardFrame)
{
    // The card frame lives beside the box, not in it: it only follows a
    // colour change the box passes on.
    Open(WoningRegel());
    TFrameDoos* frame = form->doos->FrameDoos();
    // If the frame were a child of the box, Qt would hand it the palette by itself and the last
    // check would prove nothing.
    ASSERT_NE(frame->parentWidget(), form->doos);
    QPalette p = form->doos->palette();
    const QColor kleur(10, 120, 30);
    p.setColor(QPalette::Window, kleur);
    form->doos->setPalette(p);
    EXPECT_EQ(form->doos->Grid()->palette().color(QPalette::Window), kleur);
    EXPECT_EQ(frame->palette().color(QPalette::Window), kleur);
}

// A box with more columns than its page is wide: the grid stays on the page
// by narrowing its description column, and a long description is still
// taken whole.
TEST_F(DoosFormTest, AWideBoxStaysOnItsPageAndKeepsTheWholeDescription)
{
    TCode r = LoonRegel();
    r.Code = r.KorteCode = QStringLiteral("1471.00");
    r.OmschrijvingKop = QStringLiteral("Omschrijving");
    r.OmschrijvingLengte = 40;
    const char* koppen[] = {"SBBI", "Overig", "Gift", "Cultureel", "Totaal", "Saldo"};
    // Fills columns 2 to 7. Column 4 of the wage row is overwritten and becomes "Gift", which
    // leaves seven amount columns of width 8 beside the description.
    for (int i = 0; i < 6; ++i) {
        r.KolomLengte[2 + i] = 8;
        r.ItemNummers[2 + i] = static_cast<uint16_t>(1002 + i);
        r.KolomKop[2 + i].vast = QString::fromLatin1(koppen[i]);
    }
    Open(r);
    TDsGrid* grid = form->doos->Grid();
    ASSERT_GT(grid->KolomCount(), 5);
    // The grid's right edge, converted to the form's coordinates, may not pass the form's width.
    EXPECT_LE(grid->mapTo(form, QPoint(grid->width(), 0)).x(), form->width());
    // Narrowing changes only the width on screen; the number of characters accepted stays at the
    // row's 40.
    EXPECT_EQ(grid->Kolom(0).MaxKars(), 40);
    form->doos->SetFocus();
    QApplication::processEvents();
    // Exactly the maximum length, so a limit that had shrunk along with the column would cut it
    // off.
    const QString lang(40, u'a');
    Typ(lang);
    Toets(Qt::Key_Tab);
    EXPECT_EQ(Kaartenbak().Kaart(1).Omschrijving(), lang);
}
