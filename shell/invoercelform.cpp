/*
 * Creates the one-cell grids and right-aligned result labels for calculator forms; each is given
 * its parent, which owns it, and an object name by which it can be found.
 */
#include "shell/invoercelform.h"

#include "controls/kolomgridform.h"
#include "controls/labelsform.h"

TKolomGrid* MaakInvoerCel(QWidget* ouder, const char* naam, TvalType soort, int decimalen, int maxKars)
{
    auto* grid = new TKolomGrid(ouder);
    grid->setObjectName(QLatin1String(naam));
    grid->ZetAfmetingen(1, 1, 1, 1);
    grid->SetKolomValidatie(0, soort);
    // Zero, the default of both arguments, leaves the column's own setting alone.
    if (decimalen > 0) grid->Kolom(0).SetDecs(decimalen);
    if (maxKars > 0) grid->Kolom(0).SetMaxKars(maxKars);
    // Pins minimum and maximum to the current size, and skips the call when both already match.
    grid->NaLayout = [grid] {
        if (grid->minimumSize() != grid->size() || grid->maximumSize() != grid->size()) grid->setFixedSize(grid->size());
    };
    grid->SetSizeGridGoed();
    return grid;
}

TCalcLabel* MaakUitkomstLabel(QWidget* ouder, const char* naam)
{
    auto* label = new TCalcLabel(ouder);
    label->setObjectName(QLatin1String(naam));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(90);
    return label;
}
