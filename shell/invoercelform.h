#pragma once

// One-cell input grids and result labels of the program's small
// calculators; the grid keeps the size its layout gave it.

#include "foundation/waardetypen.h"

class QWidget;
class TKolomGrid;
class TCalcLabel;

TKolomGrid* MaakInvoerCel(QWidget* ouder, const char* naam, TvalType soort, int decimalen = 0, int maxKars = 0);
TCalcLabel* MaakUitkomstLabel(QWidget* ouder, const char* naam);
