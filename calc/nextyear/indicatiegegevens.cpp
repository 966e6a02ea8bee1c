/*
 * Holds the one set of indication figures that callers share through a reference, with
 * index-checked access to the values of a person and the common values.
 */
#include "calc/nextyear/indicatiegegevens.h"

#include "foundation/checkedint.h"

namespace {

TIndicatieGegevens& Eigenaar()
{
    static TIndicatieGegevens gegevens;
    return gegevens;
}

}  // namespace

int32_t& TIndicatieGegevens::Waarde(int persoon, int n)
{
    ib::ChkIndex(persoon, 0, 1);
    ib::ChkIndex(n, 0, ind::AantalWaarden - 1);
    return Waarden[static_cast<std::size_t>(persoon)][static_cast<std::size_t>(n)];
}

int32_t& TIndicatieGegevens::Gemeen(int n)
{
    ib::ChkIndex(n, 0, ind::AantalGemeenschappelijk - 1);
    return Gemeenschappelijk[static_cast<std::size_t>(n)];
}

TIndicatieGegevens& IndicatieGegevens() { return Eigenaar(); }

void InitIndicatie()
{
    TIndicatieGegevens& g = Eigenaar();
    g = TIndicatieGegevens{};
    // The reset before this loop zeroes the percentages too, so the order matters: 100 gives the
    // declarant the whole of a divisible item.
    for (int n = ind::EerstePercentage; n < ind::EerstePercentage + 16; ++n) g.Gemeen(n) = 100;
    g.Waarde(0, 91) = 100;
}

bool IndicatieIngevuld() { return !Eigenaar().Teksten[ind::TekstGeboorteAangever].trimmed().isEmpty(); }
