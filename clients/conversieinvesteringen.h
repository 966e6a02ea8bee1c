#pragma once

// Converting the investment register of last year's return: the rows of
// earlier years (251..300) that still carry a depreciation are moved up to
// start at row 251, the other rows are emptied, and the enterprises' own rows
// are appended behind them while rows are left.

#include <cstdint>

class TInvesteringsregister;
class TInvesteringsRegel;
class TOnderneming;

// Row n of the person's register becomes a blank row with its number and
// person, carrying the source's description, texts and amounts; its book
// value (67) is the source's book value plus its depreciation of last year
// (103). The source may be row n itself.
void VoegInvesteringsregelToe(TInvesteringsregister& register_, int persoon, int n, const TInvesteringsRegel& bron);

// Renumbers the person's register; gives the last row used (250 when none
// is kept).
int HernummerInvesteringsregister(TInvesteringsregister& register_, int persoon);

// Appends the enterprise's rows 101..200 of the person that carry a
// depreciation (107) behind row n while rows are left (only when n is
// 250..299; n is then the last row used), and empties them all.
void NeemOndernemingsregelsOver(TInvesteringsregister& register_, TOnderneming& onderneming, int persoon, int& n);
