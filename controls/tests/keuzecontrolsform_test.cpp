/*
 * Tests the radio group, the combo box and the year code replacement on live widgets. Values go in
 * as a TWaardeRecord through ZetWaarde and come back through GeefWaarde, while keys and focus
 * changes play the user's part. Tests that depend on focus first show their form and wait until it
 * is active, since otherwise the focus checks could not hold. The combo box search reads its time
 * from a replaceable clock, and InvoerRichting is shared between controls, so tests that change it
 * set it back to 0.
 */
#include "controls/comboboxform.h"
#include "controls/keuzecontrols.h"
#include "controls/labelsform.h"
#include "controls/radiogroepform.h"

#include "foundation/formhulp.h"
#include "foundation/varbinding.h"

#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {
// Builds the value record the controls exchange. Text kinds can leave the number at 0, and the
// integer tests pass an empty text.
TWaardeRecord Waarde(TvalType soort, const QString& tekst, int getal = 0)
{
    TWaardeRecord w;
    w.Type = soort;
    w.Tekst = tekst;
    w.Int = getal;
    return w;
}

// Time for the combo box search, moved forward by hand so that a pause between keys needs no real
// waiting.
std::int64_t klok = 0;
std::int64_t TestKlok() { return klok; }
}  // namespace

TEST(RadioGroep, JaNeeWaardenEnLetters)
{
    TTavRadioGroup g;
    // This kind of group brings its own two items, so no SetItems call is needed, and "n" selects
    // the second one.
    g.SetSoortgroep(sgJaNee);
    EXPECT_EQ(g.width(), 120);
    g.ZetWaarde(Waarde(valJN, QStringLiteral("n")));
    EXPECT_EQ(g.ItemIndex(), 1);
    EXPECT_TRUE(g.Knop(1)->isChecked());
    EXPECT_EQ(g.GeefWaarde().Type, valJN);
    EXPECT_EQ(g.GeefWaarde().Tekst, QStringLiteral("n"));
    // Index -1 means that nothing is chosen, and the value then has an empty text.
    g.SetItemIndex(-1);
    EXPECT_TRUE(g.GeefWaarde().Tekst.isEmpty());

    // Letters after "&"; typing one selects its item.
    g.SetSoortgroep(sgGeen);
    g.SetItems({QStringLiteral("&Ja"), QStringLiteral("&Nee"), QStringLiteral("&Onbekend")});
    QTest::keyClick(&g, Qt::Key_O);
    EXPECT_EQ(g.ItemIndex(), 2);
    EXPECT_EQ(g.SelectedCh(), QStringLiteral("o"));
    // ReturnedChars replaces the letters by position: item 2 gives the third character, "3". It
    // works the other way as well, so "1" selects item 0.
    g.ReturnedChars = QStringLiteral("123");
    EXPECT_EQ(g.SelectedCh(), QStringLiteral("3"));
    g.SetSelectedCh(QStringLiteral("1"));
    EXPECT_EQ(g.ItemIndex(), 0);
}

TEST(RadioGroep, GetalMetOffsetEnMustBeSelected)
{
    TTavRadioGroup g;
    g.SetItems({QStringLiteral("Een"), QStringLiteral("Twee"), QStringLiteral("Drie")});
    // The offset is subtracted on the way in and added on the way out: value 2 selects index 1 and
    // is read back as 2.
    g.ZerobasedOffset = 1;
    g.ZetWaarde(Waarde(valInt, {}, 2));
    EXPECT_EQ(g.ItemIndex(), 1);
    EXPECT_EQ(g.GeefWaarde().Type, valInt);
    EXPECT_EQ(g.GeefWaarde().Int, 2);

    // With a choice required, clearing is not possible: both -1 and Backspace end at the first
    // item.
    g.MustBeSelected = true;
    g.SetItemIndex(-1);
    EXPECT_EQ(g.ItemIndex(), 0);
    g.SetItemIndex(2);
    QTest::keyClick(&g, Qt::Key_Backspace);
    EXPECT_EQ(g.ItemIndex(), 0);
    g.SetItemIndex(9);
    EXPECT_EQ(g.ItemIndex(), 2);  // beyond the last item: the last
}

TEST(RadioGroep, EnabledCharsWistKeuzeZonderMelding)
{
    TTavRadioGroup g;
    g.SetSoortgroep(sgJaNee);
    int meldingen = 0;
    g.OnDataModify = [&](TTavRadioGroup*) { ++meldingen; };
    g.SetItemIndex(1);
    EXPECT_EQ(meldingen, 1);
    // Only the item with letter J stays available. The chosen "Nee" is therefore cleared, but
    // without a call to OnDataModify, so the count stays at 1.
    g.SetEnabledChars(QStringLiteral("J"));
    EXPECT_FALSE(g.Knop(1)->isEnabled());
    EXPECT_EQ(g.ItemIndex(), -1);
    EXPECT_EQ(meldingen, 1);
    g.SetItemIndex(1);  // a disabled item cannot be chosen
    EXPECT_EQ(g.ItemIndex(), -1);
    // Read-only disables the "Ja" button too, although its letter is among the enabled ones.
    g.ZetAlleenLezen(true);
    EXPECT_FALSE(g.Knop(0)->isEnabled());
}

// A group switched off as a whole (locked data) still shows the value it is
// given; a button switched off on its own still refuses it.
TEST(RadioGroep, UitgeschakeldeGroepToontZijnWaarde)
{
    TTavRadioGroup g;
    g.SetItems({QStringLiteral("Man"), QStringLiteral("Vrouw")});
    g.setEnabled(false);
    // The letter "v" is matched with the item "Vrouw", regardless of case.
    g.ZetWaarde(Waarde(val1KarStr, QStringLiteral("v")));
    EXPECT_EQ(g.ItemIndex(), 1);
    EXPECT_TRUE(g.Knop(1)->isChecked());
    // Qt reports a child of a disabled parent as disabled, so this state alone does not show
    // whether the button itself was switched off.
    EXPECT_FALSE(g.Knop(1)->isEnabled());
    g.ZetWaarde(Waarde(val1KarStr, QStringLiteral("m")));
    EXPECT_EQ(g.ItemIndex(), 0);
    EXPECT_FALSE(g.Knop(1)->isChecked());
    EXPECT_EQ(g.GeefWaarde().Tekst, QStringLiteral("m"));
}

// A titled group in a layout: its buttons lie below the title, inside the group.
TEST(RadioGroep, KnoppenOnderDeTitel)
{
    QWidget venster;
    auto* rooster = new QGridLayout(&venster);
    auto* g = new TTavRadioGroup(&venster);
    g->setTitle(QStringLiteral("Veilige (afrondings)grens"));
    g->SetItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    g->ArrangeButtons(true);
    rooster->addWidget(g, 0, 0);
    venster.show();
    // The layout gives the group its final size only once the window is shown and its events are
    // handled, so the positions are measured after this.
    QCoreApplication::processEvents();
    const int titel = QFontMetrics(g->font()).height();
    for (int i = 0; i < g->KnopCount(); ++i) {
        EXPECT_GE(g->Knop(i)->y(), titel) << i;
        // QRect::bottom() is the last row inside the rectangle, hence the comparison with height -
        // 1.
        EXPECT_LE(g->Knop(i)->geometry().bottom(), g->height() - 1) << i;
    }
}

TEST(RadioGroep, VeelItemsHoudenHunLetter)
{
    QStringList items;
    // These items have no "&", so the first character serves as the letter. Twenty items, A to T,
    // put the letter t at index 19.
    for (char c = 'A'; c <= 'T'; ++c) items << QString(QChar(c)) + QStringLiteral("item");
    TTavRadioGroup g;
    g.SetItems(items);
    ASSERT_EQ(g.KnopCount(), 20);
    EXPECT_EQ(g.Letter(19), u't');
    QTest::keyClick(&g, Qt::Key_T);
    EXPECT_EQ(g.ItemIndex(), 19);
}

TEST(RadioGroep, RechtsNaarLinksGespiegeld)
{
    TTavRadioGroup g;
    g.SetOldHorzSizingMethod(false);
    g.SetItems({QStringLiteral("Een"), QStringLiteral("Twee")});
    // The left margin before mirroring must return as the right margin after it. QRect::right() is
    // the last column inside the button, which explains the extra 1 below.
    const int links = g.Knop(0)->x();
    g.setLayoutDirection(Qt::RightToLeft);
    EXPECT_GT(g.Knop(0)->x(), g.Knop(1)->x());
    EXPECT_EQ(g.Knop(0)->geometry().right(), g.width() - 1 - links);
}

TEST(RadioGroep, PijlenEnVerlaten)
{
    QWidget form;
    auto* g = new TTavRadioGroup(&form);
    // Created after the group, so it follows the group in the tab order and is where the focus
    // should go on leaving.
    auto* volgende = new QLineEdit(&form);
    volgende->move(0, 60);
    g->SetSoortgroep(sgJaNee);
    g->SetArrangement(baVertical);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    g->setFocus();
    // The first arrow goes to the group itself and selects item 0. Later keys go to whichever
    // widget has the focus by then, as a user's keys would.
    QTest::keyClick(g, Qt::Key_Right);
    EXPECT_EQ(g->ItemIndex(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(g->ItemIndex(), 1);
    // On the last item, Down leaves the group: the direction is recorded as 1 and the focus moves
    // to the next control.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(InvoerRichting(), 1);
    EXPECT_EQ(QApplication::focusWidget(), volgende);
    // The direction outlives this form, so it is set back for the tests that follow.
    InvoerRichting() = 0;
}

TEST(ComboBox, JaNeeKeuzelijst)
{
    TTavComboBox c;
    // The control's name is part of the error message checked below.
    c.setObjectName(QStringLiteral("cbGehuwd"));
    c.SetHetType(valJN);
    c.addItems({QStringLiteral("Ja"), QStringLiteral("Nee")});
    c.SetAlleenLezen(false);
    EXPECT_TRUE(c.AlleenLezen());  // a yes/no field is always a pick list
    c.ZetWaarde(Waarde(valJN, QStringLiteral("j")));
    EXPECT_EQ(c.currentText(), QStringLiteral("Ja"));
    EXPECT_EQ(c.GeefWaarde().Tekst, QStringLiteral("j"));
    EXPECT_EQ(c.GeefWaarde().Type, valJN);
    // A yes/no list takes each of the six shown kinds, but not a date.
    try {
        // The error is caught by hand so that its message can be compared; FAIL covers the case
        // where nothing is thrown. The refused date must leave the earlier choice "Ja" in place.
        c.ZetWaarde(Waarde(valDatum, QStringLiteral("01-01-2021")));
        FAIL() << "no error";
    } catch (const EEvalError& e) {
        EXPECT_EQ(e.Melding(), QStringLiteral("Verkeerd validatietype in SetWaarde bij cbGehuwd"));
    }
    EXPECT_EQ(c.currentText(), QStringLiteral("Ja"));
}

TEST(ComboBox, GetalBuitenLijstEnMustBeSelected)
{
    TTavComboBox c;
    c.SetHetType(valPosInt);
    // This type requires a choice, and switching the requirement off has no effect. The number 5
    // has no item in a list of three, so the first item is selected instead.
    c.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    EXPECT_TRUE(c.MustBeSelected());
    c.SetMustBeSelected(false);
    EXPECT_TRUE(c.MustBeSelected());
    c.ZetWaarde(Waarde(valPosInt, {}, 5));
    EXPECT_EQ(c.currentIndex(), 0);
    c.ZetWaarde(Waarde(valPosInt, {}, 2));
    EXPECT_EQ(c.GeefWaarde().Int, 2);
}

TEST(ComboBox, ZoekenMetToetsen)
{
    // The clock belongs to the class, not to one combo box, so it is set before any key is sent.
    TComboZoekBuffer::Klok = &TestKlok;
    QWidget form;
    auto* c = new TTavComboBox(&form);
    c->SetHetType(valJN);
    c->addItems({QStringLiteral("Ja"), QStringLiteral("Nee")});
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    c->setFocus();
    klok = 100000;
    QTest::keyClick(c, Qt::Key_N);
    // After 200 ms the E is added to the N, so the search is for "ne". After a further 4000 ms the
    // buffer has expired and J starts a new search.
    klok += 200;
    QTest::keyClick(c, Qt::Key_E);
    EXPECT_EQ(c->currentText(), QStringLiteral("Nee"));
    klok += 4000;
    QTest::keyClick(c, Qt::Key_J);
    EXPECT_EQ(c->currentText(), QStringLiteral("Ja"));
    // Backspace empties the choice; undo brings back the item of the focus moment.
    QTest::keyClick(c, Qt::Key_Backspace);
    EXPECT_EQ(c->currentIndex(), -1);
    EXPECT_TRUE(c->MenuStaat().OngedaanMaken);
    // Closes the list in case the typing has opened it, before the form is destroyed.
    c->hidePopup();
}

TEST(ComboBox, GeschiedenisBijVerlaten)
{
    QWidget form;
    auto* c = new TTavComboBox(&form);
    auto* ander = new QLineEdit(&form);
    // Free text needs a combo box that is not read-only, and GeschiedenisOpslaan makes it remember
    // what was typed.
    c->SetAlleenLezen(false);
    c->GeschiedenisOpslaan = true;
    c->addItems({QStringLiteral("Amsterdam")});
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    c->setFocus();
    c->setEditText(QStringLiteral("Utrecht "));
    // Leaving the field is what stores the entry. The trailing space is trimmed and "Utrecht"
    // comes first, which makes two items.
    ander->setFocus();
    EXPECT_EQ(c->itemText(0), QStringLiteral("Utrecht"));
    EXPECT_EQ(c->count(), 2);
    c->setFocus();
    c->setEditText(QStringLiteral("Amsterdam"));
    // A text already in the list is not added a second time, so the count stays at 2.
    ander->setFocus();
    EXPECT_EQ(c->count(), 2);
    EXPECT_EQ(c->GeefWaarde().Tekst, QStringLiteral("Amsterdam"));
    // Down in a closed list moves on to the next control.
    c->setFocus();
    QTest::keyClick(c, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), ander);
    InvoerRichting() = 0;
}

// The year codes in a radio group's caption and items and in the lines of a
// multi-line label are replaced; the chosen item stays chosen.
TEST(RadioGroep, JaarCodesInTitelItemsEnRegels)
{
    QWidget venster;
    auto* groep = new TTavRadioGroup(&venster);
    groep->setTitle(QStringLiteral("Situatie ####"));
    groep->SetItems({QStringLiteral("&1. Heel #### getrouwd"), QStringLiteral("&2. In ###- partner")});
    // The choice is made before the replacement, to show that putting in new item texts does not
    // lose it.
    groep->SetItemIndex(1);
    auto* etiket = new TTavEtiket(&venster);
    etiket->SetLines({QStringLiteral("Indicatie ###+"), QStringLiteral("zonder code")});
    // One call on the window reaches the controls inside it. The plain code gives 2021, the one
    // ending in a minus the year before and the one ending in a plus the year after; a line
    // without a code stays as it is.
    VervangJaarCodesInControls(&venster);
    EXPECT_EQ(groep->title(), QStringLiteral("Situatie 2021"));
    EXPECT_EQ(groep->Items(), QStringList({QStringLiteral("&1. Heel 2021 getrouwd"), QStringLiteral("&2. In 2020 partner")}));
    EXPECT_EQ(groep->Knop(0)->text(), QStringLiteral("&1. Heel 2021 getrouwd"));
    EXPECT_EQ(groep->ItemIndex(), 1);
    EXPECT_EQ(etiket->Lines(), QStringList({QStringLiteral("Indicatie 2022"), QStringLiteral("zonder code")}));
}
