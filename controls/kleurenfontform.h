#pragma once

// Colours and font over a whole window: the pass that gives every control
// under a container the colours of the current scheme and the user's font,
// and the font sizes that keep number columns as wide as they were designed
// at 9 points.

#include "controls/kleurschema.h"

#include <QColor>
#include <QString>

#include <functional>

class QPalette;
class QWidget;

// A stored colour value 0x00BBGGRR as a QColor (and back).
inline QColor NaarQKleur(TKleur k) { return QColor(Rood(k), Groen(k), Blauw(k)); }
inline TKleur VanQKleur(const QColor& c) { return MaakKleur(c.red(), c.green(), c.blue()); }

// A control of a higher folder that takes the scheme colours and the font
// itself (the card box, for one). The pass hands it the font size and name
// and does not descend into it.
class TKleurOntvanger {
public:
    virtual ~TKleurOntvanger() = default;
    virtual void PasKleurenEnLettertypeToe(int grootte, const QString& naam) = 0;
};

// What the pass needs of the main window: the handler a label that carries a
// navigation target gets (empty while there is no main window).
struct TKleurenFontDiensten {
    std::function<std::function<void(const QString&)>()> labelNavigatie;
};
TKleurenFontDiensten& KleurenFontDiensten();

// Gives the widget the palette, unless the widget already has exactly that
// palette of its own: Qt would resolve it against the parent's palette only
// to find nothing changed, for every control of every pass over a window.
void ZetPalet(QWidget* w, const QPalette& p);

// Applies the current scheme and the font (size in points, name) to every
// control under the container, recursing into pages, panels, group boxes
// and frames; child windows of their own are left alone.
void PasKleurenEnLettertypeToe(QWidget* container, int grootte, const QString& naam);

// The largest size up to `grootte` at which the font draws "9999999999" no
// wider than the reference font (Arial, or Courier New for Courier New)
// does at 9 points, scaled to `grootte`; one pixel narrower above 9 points
// or off 96 pixels per inch.
int CalcFontSize(int grootte, const QString& naam);
// CalcFontSize for a new (size, name) pair; the last answer is kept.
int BepaalLettergrootte(int grootte, const QString& naam);
// CalcFontSize for "Courier New"; the last answer is kept.
int BepaalCourierGrootte(int grootte);
// Forgets the kept answers (tests).
void VergeetLettergroottes();

// The size a push button's font gets from the pass at size `grootte`.
int KnopLettergrootte(int huidig, bool vet, int grootte);
