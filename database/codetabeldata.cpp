// The built-in rows of the code tables and the tax offices, in their fixed order.
#include "database/codetabellen.h"

namespace {

constexpr TBelastingMiddelRij kBelastingMiddelen[] = {
    {0, "", ""},
    {1, "IB", "Inkomstenbelasting"},
    {2, "LB", "Loonbelasting"},
    {3, "OB", "Omzetbelasting"},
    {4, "VpB", "Vennootschapbelasting"},
    {5, "ICP", "Intracommunautaire prestaties"},
    {6, "Zvw", "Zorgverzekering"},
    {7, "Toesl", "Toeslagen"},
    {8, "VIA", "Vooringevulde aangifte"},
    {9, "SUP", "OB Suppletie"},
    {10, "Schenk", "Schenkbelasting"},
    {11, "Erf", "Erfbelasting"},
    {12, "DivB", "Dividendbelasting"},
    {13, "Uitst", "Uitstelregeling"},
};

}  // namespace

std::span<const TBelastingMiddelRij> BelastingMiddelRijen() { return kBelastingMiddelen; }
