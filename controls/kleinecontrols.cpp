/*
 * Works out the geometry of arrows and the limits of scroll speed and wheel steps from the
 * arguments alone, with no state kept. For an arrow the values build on each other: the line width
 * bounds the head size, the head size bounds the control's size, and PijlVorm counts on that size
 * when it places shaft and head.
 */
#include "controls/kleinecontrols.h"

#include <algorithm>

int PijlLijnDikte(int n) { return n > 1 ? n : 2; }

int PijlKopMaat(int huidig, int n, int lijnDikte)
{
    if (n <= 0) return huidig;
    // With a line width of 3, a request for 4 gives 6.
    return std::max(n, 2 * lijnDikte);
}

void PasPijlMaatAan(TArrowStyle stijl, int kopMaat, int& breedte, int& hoogte)
{
    // With a head size of 4, a right arrow of 50 x 25 becomes 50 x 8, while a bent one keeps 50 x
    // 25. Applying this to its own result changes nothing.
    const int a = 2 * kopMaat;
    breedte = std::max(breedte, a);
    hoogte = std::max(hoogte, a);
    if (stijl == arLeft || stijl == arRight) hoogte = a;
    if (stijl == arUp || stijl == arDown) breedte = a;
}

namespace {

enum class TRichting { Links, Op, Neer, Rechts };

TRichting LaatsteRichting(TArrowStyle stijl)
{
    switch (stijl) {
    case arDownLeft:
    case arLeft:
    case arUpLeft: return TRichting::Links;
    case arUp:
    case arLeftUp:
    case arRightUp: return TRichting::Op;
    case arDown:
    case arLeftDown:
    case arRightDown: return TRichting::Neer;
    default: return TRichting::Rechts;
    }
}

}  // namespace

TPijlVorm PijlVorm(TArrowStyle stijl, int w, int ht, int h)
{
    // kop below is the top left corner of the head's square. The shaft's last stretch lies h from
    // the edge, the middle of that square, and stops at its border.
    const int a = 2 * h;
    TPijlVorm v;
    QPoint kop;
    switch (stijl) {
    case arDownRight:
        v.Schacht = {{h, 0}, {h, ht - h}, {w - a, ht - h}};
        kop = {w - a, ht - a};
        break;
    case arDownLeft:
        v.Schacht = {{w - h, 0}, {w - h, ht - h}, {a, ht - h}};
        kop = {0, ht - a};
        break;
    case arLeft:
        v.Schacht = {{w, h}, {a, h}};
        kop = {0, 0};
        break;
    case arRight:
        v.Schacht = {{0, h}, {w - a, h}};
        kop = {w - a, 0};
        break;
    case arUp:
        v.Schacht = {{h, ht}, {h, a}};
        kop = {0, 0};
        break;
    case arDown:
        v.Schacht = {{h, 0}, {h, ht - a}};
        kop = {0, ht - a};
        break;
    case arUpRight:
        v.Schacht = {{h, ht}, {h, h}, {w - a, h}};
        kop = {w - a, 0};
        break;
    case arUpLeft:
        v.Schacht = {{w - h, ht}, {w - h, h}, {a, h}};
        kop = {0, 0};
        break;
    case arLeftDown:
        v.Schacht = {{w, h}, {h, h}, {h, ht - a}};
        kop = {0, ht - a};
        break;
    case arRightDown:
        v.Schacht = {{0, h}, {w - h, h}, {w - h, ht - a}};
        kop = {w - a, ht - a};
        break;
    case arLeftUp:
        v.Schacht = {{w, ht - h}, {h, ht - h}, {h, a}};
        kop = {0, 0};
        break;
    case arRightUp:
        v.Schacht = {{0, ht - h}, {w - h, ht - h}, {w - h, a}};
        kop = {w - a, 0};
        break;
    }
    // The square, one pixel in on every side: corners (l, t) and (r, b).
    const int l = kop.x() + 1, t = kop.y() + 1, r = kop.x() + a - 1, b = kop.y() + a - 1;
    // For arRight in 50 x 8 with h 4, the shaft runs from (0, 4) to (42, 4), the corners are (43,
    // 1) and (49, 7), and the tip lands on (49, 4).
    const int mx = (l + r) / 2, my = (t + b) / 2;
    switch (LaatsteRichting(stijl)) {
    case TRichting::Links: v.Punt = {QPoint(r, t), QPoint(l, my), QPoint(r, b)}; break;
    case TRichting::Op: v.Punt = {QPoint(l, b), QPoint(mx, t), QPoint(r, b)}; break;
    case TRichting::Neer: v.Punt = {QPoint(r, t), QPoint(mx, b), QPoint(l, t)}; break;
    case TRichting::Rechts: v.Punt = {QPoint(l, t), QPoint(r, my), QPoint(l, b)}; break;
    }
    return v;
}

// The lower limit keeps KredietInterval from dividing by zero; the upper one keeps its result at 1
// ms or more.
int KredietSnelheid(int n) { return std::clamp(n, 1, 500); }

int WielIndex(int index, int aantal, int delta)
{
    // With nothing selected (-1), a step down selects entry 0 and a step up stays at -1.
    const int nieuw = delta >= 0 ? index - 1 : index + 1;
    return nieuw >= 0 && nieuw <= aantal - 1 ? nieuw : index;
}
