#pragma once

// The rules of the small painted controls without their windows: the shape
// of an arrow, the speed of the scrolling credits and the selection step of
// the mouse wheel in the news list.

#include <QList>
#include <QPoint>

#include <array>

// Arrow shapes; the name gives the direction of the shaft from its start,
// a second part the direction after the bend.
enum TArrowStyle {
    arDownRight, arDownLeft, arLeft, arRight, arUp, arDown,
    arUpRight, arUpLeft, arLeftDown, arRightDown, arLeftUp, arRightUp
};

// The pen width of an arrow: n when above 1, else 2.
int PijlLijnDikte(int n);
// The head size after a request for n: unchanged for n <= 0, otherwise n
// but at least twice the line width.
int PijlKopMaat(int huidig, int n, int lijnDikte);
// Fits the size to the style: both sides at least twice the head size; a
// horizontal arrow exactly that high, a vertical one exactly that wide.
void PasPijlMaatAan(TArrowStyle stijl, int kopMaat, int& breedte, int& hoogte);

struct TPijlVorm {
    QList<QPoint> Schacht;       // the shaft as a polyline
    std::array<QPoint, 3> Punt;  // the filled triangle
};
// The shape in a control of the size with head size H: the shaft, then a
// head in the square of 2H at the shaft's end, pointing in the arrow's
// last direction.
TPijlVorm PijlVorm(TArrowStyle stijl, int breedte, int hoogte, int kopMaat);

// The scroll speed of the credits, held within 1 to 500, and the timer
// interval in milliseconds at that speed.
int KredietSnelheid(int n);
inline int KredietInterval(int snelheid) { return 500 / KredietSnelheid(snelheid); }

// The selection after a wheel step: a step away from the user (delta of
// 0 or more) moves up, towards the user down; a result outside the list
// keeps the index.
int WielIndex(int index, int aantal, int delta);
