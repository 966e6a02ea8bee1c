/*
 * Keeps the records in one function-local static and hands out references into it, so a caller
 * edits the stored record directly; both indices are range-checked before the arrays are touched.
 */
#include "returndoc/alimentatieontvangers.h"

#include "foundation/checkedint.h"

#include <array>

namespace {
std::array<std::array<TAlimentatieOntvanger, 2>, 2>& Records()
{
    static std::array<std::array<TAlimentatieOntvanger, 2>, 2> r;
    return r;
}
}  // namespace

TAlimentatieOntvanger& AlimentatieOntvanger(int p, int i)
{
    return Records()[static_cast<std::size_t>(ib::ChkIndex(p, 0, 1))][static_cast<std::size_t>(ib::ChkIndex(i, 0, 1))];
}

void ResetAlimentatieOntvangers()
{
    for (auto& persoon : Records())
        for (auto& r : persoon) r = TAlimentatieOntvanger{};
}
