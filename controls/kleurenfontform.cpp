/*
 * Gives every control under a container the scheme's colours and a font, going down through plain
 * containers by recursion. PasKleurenEnLettertypeToe works out one measured size with
 * BepaalLettergrootte and hands it, next to the asked size, to PasToe, where a chain of type tests
 * picks the treatment of each child. CalcFontSize finds a size by measuring a row of nines, which
 * is slow enough that two static records keep the last answer. Those records are keyed on size and
 * font name, not on the screen's scale; VergeetLettergroottes empties them.
 */
#include "controls/kleurenfontform.h"

#include "controls/basiscontrolsform.h"
#include "controls/infobarform.h"
#include "controls/kolomgridform.h"
#include "controls/labelsform.h"
#include "foundation/errormessage.h"
#include "foundation/formhulp.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

const QString kCourierNew = QStringLiteral("Courier New");
const QString kArial = QStringLiteral("Arial");
const QString kNegens = QStringLiteral("9999999999");

int TekstBreedte(const QString& naam, int grootte)
{
    QFont f(naam);
    f.setPointSize(grootte);
    return QFontMetrics(f).horizontalAdvance(kNegens);
}

// The screen's pixels per inch: 96 scaled as the screen scales.
int SchermPpi() { return SchaalNaarScherm(96); }

void ZetKleur(QWidget* w, QPalette::ColorRole rol, TKleur kleur)
{
    QPalette p = w->palette();
    p.setColor(rol, NaarQKleur(kleur));
    ZetPalet(w, p);
}

// Qt draws the text of labels, input fields and buttons with three different roles, so setting one
// of them would leave some kinds of widget in their old colour.
void ZetTekstKleur(QWidget* w, TKleur kleur)
{
    QPalette p = w->palette();
    for (QPalette::ColorRole rol : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(rol, NaarQKleur(kleur));
    ZetPalet(w, p);
}

// A null name keeps the family the widget has, and a size of 0 or less keeps its size;
// setPointSize accepts only sizes above 0.
void ZetFont(QWidget* w, const QString* naam, int grootte)
{
    QFont f = w->font();
    if (naam) f.setFamily(*naam);
    if (grootte > 0) f.setPointSize(grootte);
    w->setFont(f);
}

void ZetInvoerKleur(QWidget* w, const TKleurSchema& s)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, NaarQKleur(s.KleurInvoer()));
    p.setColor(QPalette::Text, NaarQKleur(s.KleurTekst));
    ZetPalet(w, p);
}

// True for a box with at least one radio button and no other visible direct child. Hidden children
// of another kind are ignored, and an empty box gives false. Two radio buttons and a visible label
// give false, so PasToe then treats that box as an ordinary container.
bool IsRadioGroep(const QGroupBox* box)
{
    const QList<QWidget*> kinderen = box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    bool radio = false;
    for (const QWidget* k : kinderen) {
        if (qobject_cast<const QRadioButton*>(k)) radio = true;
        else if (!k->isHidden()) return false;
    }
    return radio;
}

// The grid draws its headings and cells in one font: Courier New's size for
// the size asked, whatever the user's font.
void PasKolomGridToe(TKolomGrid* grid, int grootte, const TKleurSchema& s)
{
    QFont f = grid->font();
    f.setPointSize(BepaalCourierGrootte(grootte));
    grid->setFont(f);
    ZetTekstKleur(grid, s.KleurTekst);
    grid->BorderColor = s.KleurRand;
    grid->Kleur = s.KleurInvoer();
    grid->ReadOnlyColor = s.KleurVlak;
    grid->FixedColor = s.KleurVast;
    // The layout measures its column widths with the grid's font, so it has to come after setFont.
    grid->SetSizeGridGoed();
    grid->update();
}

// The first test that matches decides, so a narrower type has to stand above a type it derives
// from. `grootte` is the asked size, `grootteAccent` the size measured for the font name; both go
// unchanged into the recursion.
void PasToe(QWidget* container, int grootte, const QString& naam, int grootteAccent)
{
    const TKleurSchema& s = KleurSchema();
    for (QWidget* w : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isWindow()) continue;
        if (auto* label = qobject_cast<TTavCustomLabel*>(w)) {
            label->PasOpmaakToe(label->LabelOpmaak(), grootteAccent, naam);
            // The service is a function that returns a handler, and either can be empty. Calling
            // an empty std::function throws, hence the test before the call; an empty handler
            // leaves the label's own one in place.
            if (!label->Hyperlink().isEmpty() && KleurenFontDiensten().labelNavigatie)
                if (auto handler = KleurenFontDiensten().labelNavigatie()) label->OnHyperlink = handler;
        } else if (qobject_cast<TInfoBar*>(w)) {
            // The info bar keeps the colours its window gives it.
        } else if (auto* eigen = dynamic_cast<TKleurOntvanger*>(w)) {
            // Gets the asked size rather than the measured one.
            eigen->PasKleurenEnLettertypeToe(grootte, naam);
        } else if (auto* grid = qobject_cast<TKolomGrid*>(w)) {
            PasKolomGridToe(grid, grootte, s);
        } else if (auto* box = qobject_cast<TTavCheckBox*>(w)) {
            if (box->StaatOpTavVlak()) ZetKleur(box, QPalette::Window, s.KleurVlak);
            ZetTekstKleur(box, s.KleurTekst);
            ZetFont(box, &naam, grootteAccent);
        } else if (auto* lijn = qobject_cast<TTavLijn*>(w)) {
            lijn->SetColor(s.KleurTekst);
        } else if (auto* menu = qobject_cast<QMenuBar*>(w)) {
            ZetFont(menu, &naam, grootteAccent);
        } else if (auto* knop = qobject_cast<QPushButton*>(w)) {
            ZetFont(knop, &naam, KnopLettergrootte(knop->font().pointSize(), knop->font().bold(), grootteAccent));
        } else if (auto* snel = qobject_cast<QToolButton*>(w)) {
            if (snel->autoRaise()) ZetTekstKleur(snel, s.KleurTekst);
            ZetFont(snel, &naam, KnopLettergrootte(snel->font().pointSize(), snel->font().bold(), grootteAccent));
        } else if (auto* vink = qobject_cast<QCheckBox*>(w)) {
            ZetTekstKleur(vink, s.KleurTekst);
            ZetFont(vink, &naam, grootteAccent);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            ZetInvoerKleur(combo, s);
            ZetFont(combo, &naam, grootteAccent);
        } else if (auto* groep = qobject_cast<QGroupBox*>(w)) {
            ZetTekstKleur(groep, s.KleurTekst);
            // The radio buttons are not visited: they take over the font set on their box through
            // Qt's font inheritance. Another box keeps its font family, and its children are
            // handled one by one.
            if (IsRadioGroep(groep)) {
                ZetFont(groep, &naam, grootteAccent);
            } else {
                ZetFont(groep, nullptr, grootteAccent);
                PasToe(groep, grootte, naam, grootteAccent);
            }
        } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
            ZetInvoerKleur(spin, s);
            ZetFont(spin, nullptr, grootteAccent);
        } else if (auto* lijst = qobject_cast<QListWidget*>(w)) {
            ZetInvoerKleur(lijst, s);
            ZetFont(lijst, nullptr, grootteAccent);
        } else if (auto* paneel = qobject_cast<TTavPanel*>(w)) {
            if (paneel->Gradient()) {
                paneel->SetColorHigh(s.KleurTabHoog());
                paneel->SetColorLow(s.KleurTabLaag());
            }
            PasToe(paneel, grootte, naam, grootteAccent);
        } else {
            // Pages, forms, notebooks, panels, frames, scroll boxes and tab
            // controls pass the pass on; other controls hold nothing it changes.
            PasToe(w, grootte, naam, grootteAccent);
        }
    }
}

// The size of -1 makes the first request for a real size miss, so that it is measured.
struct TLaatste {
    int grootte = -1;
    QString naam;
    int antwoord = 0;
};
TLaatste& LaatsteLettergrootte()
{
    static TLaatste l;
    return l;
}
TLaatste& LaatsteCourier()
{
    static TLaatste l;
    return l;
}

}  // namespace

TKleurenFontDiensten& KleurenFontDiensten()
{
    static TKleurenFontDiensten d;
    return d;
}

void ZetPalet(QWidget* w, const QPalette& p)
{
    const QPalette& huidig = w->palette();
    // setPalette marks the palette as the widget's own exactly when it sets a role.
    const bool eigen = p.resolveMask() != 0;
    // The masks are compared as well, because two palettes can be equal in colours and still
    // differ in which roles the widget sets itself and which it inherits.
    if (w->testAttribute(Qt::WA_SetPalette) == eigen && p.resolveMask() == huidig.resolveMask() && p == huidig) return;
    w->setPalette(p);
}

// A bold button gets one point less than asked. Another button can shrink but not grow: at 9
// points now, asking 11 gives 9 and asking 8 gives 8.
int KnopLettergrootte(int huidig, bool vet, int grootte)
{
    if (vet) return grootte - 1;
    return grootte < huidig ? grootte : huidig;
}

void PasKleurenEnLettertypeToe(QWidget* container, int grootte, const QString& naam)
{
    if (!container) return;
    PasToe(container, grootte, naam, BepaalLettergrootte(grootte, naam));
}

int CalcFontSize(int grootte, const QString& naam)
{
    try {
        const QString referentie = naam == kCourierNew ? kCourierNew : kArial;
        int w = TekstBreedte(referentie, 9);
        // The pixel is taken off before scaling. If the nines are 70 pixels wide at 9 points and
        // 12 is asked, w becomes 69 and the target 69 * 12 / 9 = 92 pixels.
        if (SchermPpi() != 96 || grootte > 9) w -= 1;
        const int doel = MulDiv(w, grootte, 9);
        // The search only goes down from the asked size and stops at 1, so a narrow font is not
        // enlarged to fill the target.
        int maat = grootte;
        while (maat > 1 && TekstBreedte(naam, maat) > doel) --maat;
        return maat;
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("CalcFontSize: ") + QString::fromUtf8(e.what()));
        // A failed measurement is reported and the asked size is used as it is, so the pass over
        // the window goes on.
        return grootte;
    }
}

int BepaalLettergrootte(int grootte, const QString& naam)
{
    TLaatste& l = LaatsteLettergrootte();
    // One pair is kept: two sizes or names asked in turn are measured again each time.
    if (l.grootte != grootte || l.naam != naam) {
        l.antwoord = CalcFontSize(grootte, naam);
        l.grootte = grootte;
        l.naam = naam;
    }
    return l.antwoord;
}

int BepaalCourierGrootte(int grootte)
{
    TLaatste& l = LaatsteCourier();
    if (l.grootte != grootte) {
        l.antwoord = CalcFontSize(grootte, kCourierNew);
        l.grootte = grootte;
    }
    return l.antwoord;
}

void VergeetLettergroottes()
{
    LaatsteLettergrootte() = TLaatste();
    LaatsteCourier() = TLaatste();
}
