/*
 * Runs the basic Qt controls through small tests: check box, buttons, spin edit, list box, and the
 * helpers for focus direction and gradients. Each test builds its own widgets, drives them by
 * setters or by simulated keys and clicks, and then reads the state back. The input direction and
 * the registered button pictures live outside the widgets, so a test that registers something
 * there has to take it back itself.
 */
#include "controls/basiscontrolsform.h"
#include "controls/kleurschema.h"

#include "foundation/varbinding.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(BasisControls, CheckBoxWaardeEnAlleenLezen)
{
    HerstelBindingStatus();
    TTavCheckBox box;
    TWaardeRecord w;
    w.Type = valJN;
    w.Tekst = QStringLiteral("J");  // upper case is not a yes
    box.ZetWaarde(w);
    EXPECT_FALSE(box.isChecked());
    // An unchecked box gives an empty text for valJN, also when the text set before was a "J".
    EXPECT_TRUE(box.GeefWaarde().Tekst.isEmpty());
    w.Tekst = QStringLiteral("j");
    box.ZetWaarde(w);
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(box.GeefWaarde().Tekst, QStringLiteral("j"));
    // GeefWaarde answers in the type of the record set last: after valJN the box now holds a
    // valInt, with 0 as unchecked.
    TWaardeRecord getal;
    getal.Type = valInt;
    getal.Int = 0;
    box.ZetWaarde(getal);
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(box.GeefWaarde().Type, valInt);

    // The order matters: the disabled state from before read-only is what comes back after it, and
    // the request made in between is lost.
    box.SetEnabled(false);
    box.ZetAlleenLezen(true);
    box.SetEnabled(true);  // ignored while read-only, and not kept as a wish
    EXPECT_FALSE(box.isEnabled());
    box.ZetAlleenLezen(false);
    EXPECT_FALSE(box.isEnabled());
    box.SetEnabled(true);
    // With this set the box is exempt from read-only and stays enabled.
    box.SetNegeerAlleenLezen(true);
    box.ZetAlleenLezen(true);
    EXPECT_TRUE(box.isEnabled());
}

TEST(BasisControls, CheckBoxToetsen)
{
    TTavCheckBox box;
    box.show();
    struct Geval {
        Qt::Key toets;
        bool voor;
        bool na;
    };
    // J sets rather than toggles: a checked box stays checked.
    const Geval gevallen[] = {
        {Qt::Key_J, false, true}, {Qt::Key_J, true, true},        {Qt::Key_N, true, false},
        {Qt::Key_X, false, true}, {Qt::Key_Backspace, true, false},
    };
    for (const Geval& g : gevallen) {
        box.setChecked(g.voor);
        QTest::keyClick(&box, g.toets);
        EXPECT_EQ(box.isChecked(), g.na) << g.toets;
    }
}

TEST(BasisControls, BitBtnSpinEditEnLijst)
{
    // Geladen derives the glyph from the caption, and the "&" of the shortcut does not get in the
    // way. An English "Cancel" is also replaced by the Dutch caption.
    TTavBitBtn afdruk(QStringLiteral("&Afdrukken"));
    afdruk.Geladen();
    EXPECT_EQ(afdruk.GlyphSoort(), gsAfdrukken);
    EXPECT_EQ(GlyphIndex(afdruk.GlyphSoort()), 4);
    TTavBitBtn annuleer(QStringLiteral("Cancel"));
    annuleer.Geladen();
    EXPECT_EQ(annuleer.text(), QStringLiteral("Annuleren"));
    EXPECT_EQ(annuleer.GlyphSoort(), gsCancel);

    TTavSpinEdit spin;
    spin.setRange(1, 10);
    spin.setValue(5);
    // Emptying the inner edit line drops the 5 and falls back to the minimum of the range, 1.
    spin.findChild<QLineEdit*>()->clear();
    EXPECT_EQ(spin.value(), 1);
    EXPECT_EQ(spin.text(), QStringLiteral("1"));

    TTavListBox lijst;
    lijst.addItems({QStringLiteral("een"), QStringLiteral("twee")});
    QSignalSpy dubbel(&lijst, &TTavListBox::DubbelKlik);
    lijst.show();
    // Return counts as a double click, so the list can be used by keyboard; one press gives one
    // signal.
    QTest::keyClick(&lijst, Qt::Key_Return);
    EXPECT_EQ(dubbel.count(), 1);
}

TEST(BasisControls, FocusRichtingEnVerloop)
{
    QWidget form;
    auto* knop = new TTavButton(QStringLiteral("Knop"), &form);
    auto* na = new QLineEdit(&form);
    knop->setGeometry(0, 0, 80, 20);
    na->setGeometry(0, 30, 80, 20);
    form.show();
    QApplication::setActiveWindow(&form);
    // Qt gives keyboard focus only within the active window, so hasFocus would fail without this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    knop->setFocus();
    QTest::keyClick(knop, Qt::Key_Right);
    EXPECT_TRUE(na->hasFocus());
    EXPECT_EQ(InvoerRichting(), 1);

    QImage beeld(4, 10, QImage::Format_RGB32);
    beeld.fill(Qt::white);
    QPainter p(&beeld);
    // The top row is already one step of ten on its way: 255 - 25.5 gives 229 and, for blue, 255 -
    // 12.7 gives 242. The bottom row is exactly the end colour.
    TekenVerloop(p, QRect(0, 0, 4, 10), MaakKleur(255, 255, 255), MaakKleur(0, 0, 128));
    p.end();
    EXPECT_EQ(beeld.pixelColor(0, 9), QColor(0, 0, 128));
    EXPECT_EQ(beeld.pixelColor(2, 0), QColor(229, 229, 242));
}

TEST(BasisControls, CheckBoxOpGekleurdVlak)
{
    HerstelKleurSchema();
    QWidget vlak;
    QPalette p = vlak.palette();
    p.setColor(QPalette::Window, QColor(10, 20, 30));
    vlak.setPalette(p);
    TTavCheckBox box(QStringLiteral("Partner"), &vlak);
    EXPECT_EQ(box.palette().color(QPalette::Window), QColor(10, 20, 30));
    box.SetStaatOpTavVlak(true);
    EXPECT_EQ(box.palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_TRUE(box.autoFillBackground());
    // Switching off brings back the colour inherited from the parent, not a fixed default.
    box.SetStaatOpTavVlak(false);
    EXPECT_EQ(box.palette().color(QPalette::Window), QColor(10, 20, 30));
}

TEST(BasisControls, SpeedButtonVolgtActie)
{
    QWidget form;
    QAction actie(QStringLiteral("Omhoog"));
    int uitgevoerd = 0;
    QObject::connect(&actie, &QAction::triggered, [&] { ++uitgevoerd; });
    TTavSpeedButton metTekst(&form), zonderTekst(&form);
    // Whether a button has text before ZetActie decides if it takes over the action's caption,
    // then and at later changes.
    metTekst.setText(QStringLiteral("x"));
    metTekst.ZetActie(&actie);
    zonderTekst.ZetActie(&actie);
    EXPECT_EQ(metTekst.text(), QStringLiteral("Omhoog"));
    EXPECT_TRUE(zonderTekst.text().isEmpty());  // picture-only stays without text
    actie.setText(QStringLiteral("Omlaag"));
    actie.setEnabled(false);
    EXPECT_EQ(metTekst.text(), QStringLiteral("Omlaag"));
    EXPECT_FALSE(zonderTekst.isEnabled());
    actie.setEnabled(true);
    form.show();
    QTest::mouseClick(&zonderTekst, Qt::LeftButton);
    EXPECT_EQ(uitgevoerd, 1);
    metTekst.ZetActie(nullptr);
    QTest::mouseClick(&metTekst, Qt::LeftButton);
    EXPECT_EQ(uitgevoerd, 1);
}

TEST(BasisControls, BitBtnToontAfbeeldingUitDeLijst)
{
    TTavBitBtn zonderLijst(QStringLiteral("Stop"));
    zonderLijst.Geladen();
    zonderLijst.grab();
    EXPECT_TRUE(zonderLijst.icon().isNull());  // no image list: no picture

    QList<int> gevraagd;
    // The function captures a local list by reference, so it must be unregistered before this test
    // ends; a later button would otherwise write to a list that is gone.
    RegistreerKnopAfbeeldingen([&](int index) {
        gevraagd << index;
        return index == GlyphIndex(gsCancel) ? StandaardKnopAfbeelding(index) : QIcon();
    });
    TTavBitBtn annuleren(QStringLiteral("Annuleren"), nullptr, TKnopSoort::Cancel);
    annuleren.grab();
    EXPECT_FALSE(annuleren.icon().isNull());
    TTavBitBtn stop(QStringLiteral("Stop"));
    stop.Geladen();
    stop.grab();
    EXPECT_TRUE(stop.icon().isNull());  // an index beyond the list leaves the glyph
    EXPECT_TRUE(gevraagd.contains(GlyphIndex(gsStoppen)));
    RegistreerKnopAfbeeldingen(nullptr);
}
