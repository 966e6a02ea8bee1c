#pragma once

// The rules of the program's own labels without their window: the look of
// each layout kind, the gap between the lines of a multi-line label, the
// sample text and value checks of a calc label and the thickness of a total
// rule.

#include "controls/kleurschema.h"
#include "foundation/tavfout.h"
#include "foundation/waardetypen.h"

#include <QString>

// A value that cannot be shown on its control.
class EvalFout : public ETavFout {
public:
    using ETavFout::ETavFout;
};

// The layout kind of a label; the number is the stored value.
enum TLabelOpmaak : uint8_t {
    loGeen = 0,
    loNormaal = 1,
    loGetal = 2,
    loGetalVet = 3,
    loGetalSize = 4,
    loGetalSizeVet = 5,
    loInfo = 6,
    loGroteKop = 7,
    loKleineKop = 8,
    loSubKop = 9,
    loHtml = 10,
    loTotaal = 11,
    loAttentie = 12,
    loAlarm = 13,
    loKlein = 14,
    loLijn = 15,
    loKolomKop = 16,
    loCustom = 17,
};

// The look a layout kind gives a label of font size `grootte` and font name
// `naam` (not for loCustom, which keeps the look it has).
struct TOpmaakLook {
    QString FontNaam;
    int FontGrootte = 9;
    TKleur Kleur = 0;
    bool Vet = false;
    bool Cursief = false;
    bool StijlOngewijzigd = false;  // loTotaal keeps its style
    bool Ondoorzichtig = false;     // only loAlarm paints its background
    TKleur Achtergrond = 0;
};
TOpmaakLook OpmaakLook(TLabelOpmaak soort, int grootte, const QString& naam, int standaardGrootte,
                       const TKleurSchema& schema);

// The gap in pixels between two lines of a multi-line label.
int RegelAfstand(int lineSpacing, int fontGrootte);

// The currency text of a calc label: empty, the screen's sign or its own text.
QString CalcValutaTekst(TValutaDisp disp, const QString& eigenTekst);
// The sample text of a calc label by kind (also its first caption).
QString CalcMaskerTekst(TvalType soort, int maxLength, int decimalen, TValutaDisp disp, const QString& valutaTekst);
// Whether a value record of kind `soort` may be shown on a calc label of kind `hetType`.
bool WaardeSoortPast(int soort, TvalType hetType);
// Calc labels of these kinds show numbers (right-aligned, currency apart).
bool IsGetalLabelSoort(TvalType soort);
// The layout of a calc label: the caption of a value record. Raises EvalFout
// when the record's kind does not fit.
QString CalcLabelTekst(const TWaardeRecord& waarde, TvalType hetType, int maxLength, int decimalen, TValutaDisp disp,
                       const QString& valutaTekst);
// The caption of a calc label for a kind of value that does not fit.
QString CalcTypeFoutMelding();

// The sign of a total rule.
enum TStreepStyle : uint8_t { ssGeen = 0, ssPlus = 1, ssMin = 2, ssMaal = 3, ssDeel = 4 };
inline int LijnDikte(bool vet) { return vet ? 8 : 7; }
// A total rule whose top lies just below (or just above) its grid's bottom snaps to it.
bool LijnSnaptNaarGrid(int top, int gridOnder);
