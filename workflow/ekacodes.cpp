/*
 * Translates the codes on an assessment copy into names, tax codes and workflow statuses. The
 * functions are pure lookups without shared state, apart from one constant table that serves both
 * the long and the short name. EKAMiddelcode works from the copy's tax kind, its code and period
 * 99, and DefinitieveMiddelcode maps the provisional results back to their definitive ones.
 * EKAStatusNaarStatusCode uses 999 as its answer for "no status", though 999 is also one of the
 * review statuses it takes in.
 */
#include "workflow/ekacodes.h"

#include "database/aanslagen.h"
#include "foundation/codetabellen.h"

#include <array>

namespace {

struct TBelastingCode {
    const char* Code;
    const char* Omschrijving;
    const char* Afkorting;
};

// The size must equal the number of rows: a larger one compiles but leaves rows with null pointers
// at the end. Codes should stay unique, as the search stops at the first match.
constexpr std::array<TBelastingCode, 18> kBelastingCodes{{
    {"IB", "Inkomstenbelasting", "IB"},
    {"IP", "Inkomstenbelasting / premie volksverzekering", "IB/PV"},
    {"PV", "Premie volksverzekering", "PV"},
    {"VB", "Vermogensbelasting", "VrmB"},
    {"OB", "Omzetbelasting", "OB"},
    {"LB", "Loonbelasting", "LB"},
    {"VP", "Vennootschapsbelasting", "VpB"},
    {"WA", "Wet arbeidsongeschiktheidsverzekeringen zelfstandigen", "Waz"},
    {"ZF", "Ziekenfondswet", "Zfw"},
    {"ZW", "Ziekenfondswet", "Zfw"},
    {"CA", "Conserverende aanslag", "CA"},
    {"ZO", "Zorgverzekeringswet", "Zvw"},
    {"GH", "Gewijzigde heffingsgrondslag", "GH"},
    {"VI", "Voorlopige aanslag inkomstenbelasting", "VA-IB"},
    {"VZ", "Voorlopige aanslag zorgverzekeringswet", "VA-Zvw"},
    {"VIA", "Vooraf ingevulde aangifte", "VIA"},
    {"TS", "Toeslagen", "TSG"},
    {"SBU", "Service bericht uitstel", "SBU"},
}};

// The result points into the constant table, so it stays valid and is not to be freed; null means
// the code is unknown.
const TBelastingCode* ZoekBelastingCode(const QString& code)
{
    for (const TBelastingCode& r : kBelastingCodes)
        if (code == QLatin1String(r.Code)) return &r;
    return nullptr;
}

bool Is(const QString& code, const char* waarde) { return code.compare(QLatin1String(waarde), Qt::CaseInsensitive) == 0; }

}  // namespace

// Period 99 marks a provisional assessment, but it matters only for kinds 1, 4 and 6. Kind 1 with
// "IB" gives 125 in period 99 and 110 otherwise, while "vz" gives 190 in either case.
int EKAMiddelcode(const TTavEKARec& eka)
{
    const bool voorlopig = eka.Periode == 99;
    switch (eka.BelastingSoort) {
    case 1: {
        const QString& c = eka.BelastingCode;
        if (Is(c, "WA")) return 140;
        if (Is(c, "ZF") || Is(c, "ZW")) return 150;
        if (Is(c, "ZO")) return 180;
        if (Is(c, "VZ")) return 190;
        if (Is(c, "CA")) return 170;
        // Any other code of kind 1, an unknown or empty one included, counts as income tax.
        return voorlopig ? 125 : 110;
    }
    case 2: return 400;
    case 3: return 300;
    case 4: return voorlopig ? 210 : 200;
    case 5: return 310;
    case 6: return voorlopig ? 190 : 180;
    case 7: return 160;
    case 8: return 155;
    case 13: return 165;
    default: return 99;
    }
}

int DefinitieveMiddelcode(int code)
{
    switch (code) {
    case 125: return 110;
    case 190: return 180;
    case 210: return 200;
    default: return code;
    }
}

QString BelastingCodeOmschrijving(const QString& code)
{
    if (const TBelastingCode* r = ZoekBelastingCode(code)) return QString::fromUtf8(r->Omschrijving);
    return QStringLiteral("onbekende belastingsoort (") + code + QLatin1Char(')');
}

QString BelastingCodeAfkorting(const QString& code)
{
    if (const TBelastingCode* r = ZoekBelastingCode(code)) return QString::fromUtf8(r->Afkorting);
    return code;
}

// The assessment kind and the task pick the block, then the status picks the code within it. A
// provisional assessment at task 700 with status 6 gives 7600; at task 710 the first block no
// longer applies. The task limits keep a late copy from leading a return back to a stage it has
// passed.
int EKAStatusNaarStatusCode(int status, const QString& aanslagCode, int taakCode)
{
    const bool ontvangen = status == 1 || status == 3 || status == 5;
    const bool afgehandeld = status == 20 || status == 999;
    if (IsVoorlopigeAanslag(aanslagCode) && taakCode <= 700) {
        if (ontvangen) return 7100;  // Voorlopige aanslag ontvangen
        if (status == 6) return 7600;  // Voorlopige aanslag wijkt af, opnieuw inzenden
        if (afgehandeld) return 7200;  // Voorlopige aanslag conform verwachting
        // A status without a meaning in this block ends here; the later blocks are not tried.
        return 999;
    }
    if (IsDefinitieveAanslagSoort(aanslagCode) && taakCode <= 800) {
        if (ontvangen) return 8100;  // Definitieve aanslag ontvangen
        if (status == 6) return 8600;  // Definitieve aanslag wijkt af, opnieuw inzenden
        if (afgehandeld) return 8200;  // Definitieve aanslag conform verwachting
        return 999;
    }
    // A decision on an objection counts only under its exact code.
    if (aanslagCode == QLatin1String("UOB") && (taakCode == 800 || taakCode == 900) && ontvangen)
        return 9200;  // Uitspraak op bezwaar ontvangen
    return 999;
}
