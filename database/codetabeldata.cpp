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

constexpr TAanslagCodeRij kAanslagCodes[] = {
    {"CALC", "berekende aanslag vlgs. Mazo Business software"},
    {"VRL", "Voorlopige aanslag"},
    {"VTG", "Voorlopige teruggaaf"},
    {"DEF", "Definitieve aanslag"},
    {"NAV", "Navorderingsaanslag"},
    {"BSG", "Beschikking"},
    {"UOB", "Uitspraak op bezwaarschrift"},
    {"KVV", "Kennisgeving n.a.v. verzoek vermind. voorl. aanslag"},
    {"VAI", "Verhogingsaanslag (inkomstenbelasting)"},
    {"NAH", "Naheffingsaanslag"},
    {"KNG", "Kennisgeving"},
    {"ASL", "Aanslag"},
    {"AMB", "Ambtshalve aanslag"},
    {"AVA", "Ambtshalve voorlopige aanslag"},
    {"CA", "Conserverende aanslag"},
    {"===", "Onbekende aanslagsoort"},
    {"---", "(geen aanslagsoort aanwezig)"},
    {"VRM", "Vermindering"},
    {"", ""},
    {"VIA", "Vooraf Ingevulde Aangifte"},
    {"SBT", "Service bericht toeslagen"},
    {"SBU", "Service bericht uitstel"},
    {"EVA", "Eerste voorlopige aanslag"},
    {"OVA", "Automatische voorlopige aanslag"},
};


}  // namespace

std::span<const TBelastingMiddelRij> BelastingMiddelRijen() { return kBelastingMiddelen; }
std::span<const TAanslagCodeRij> AanslagCodeRijen() { return kAanslagCodes; }
